#!/usr/bin/python3
"""Coordinate the axes of a gantry: the Mode 2 parameters that make them start
and arrive together, on a straight line, printed as a table and plotted:
the distance of each axis over time, and the path in the X-Y plane of the
first two axes, against each axis moving alone in its own Mode 1 time.

    python3 coordinate_axes.py [MODE1-FILE...] [-o coordinated.png]

Without files it coordinates gantry/x_axis.ini and gantry/y_axis.ini beside
this script. Needs kurvex and matplotlib (Debian: python3-kurvex,
python3-matplotlib). j6_kurvex_batch --coordinate writes the same axes'
Mode 2 parameter files.
"""

import argparse
import math
import pathlib

import matplotlib

matplotlib.use("Agg")  # draws into files; no display needed
import matplotlib.pyplot as plt
import numpy as np

import kurvex

GANTRY = pathlib.Path(__file__).resolve().parent / "gantry"
POINTS = 2000


def off_the_line(x, y, x_end, y_end):
    """Distance of the points (x, y) from the straight line to (x_end, y_end)."""
    return np.abs(x * y_end - y * x_end) / math.hypot(x_end, y_end)


def report(files, coordination, alone):
    print(f"common time {coordination.time:g} s; leading axis "
          f"{files[coordination.leading_axis].name}")
    print(f"{'axis':<14}{'distance':>10}{'alone s':>10}{'velocity':>10}{'accel.':>10}"
          f"{'acc_jerk':>11}{'deviation':>11}")
    for file, axis, own, deviation in zip(files, coordination.axes, alone,
                                          coordination.path_deviation):
        print(f"{file.name:<14}{axis.distance:>10g}{own.total_time:>10.4f}{axis.velocity:>10.2f}"
              f"{axis.acceleration:>10.2f}{axis.acc_jerk:>11.0f}{deviation:>11.3g}")


def plot(files, coordination, alone, output):
    figure, (over_time, plane) = plt.subplots(1, 2, figsize=(11, 4.5))
    end = max(coordination.time, *(p.total_time for p in alone))
    times = np.linspace(0, end, POINTS)
    for file, axis, own in zip(files, coordination.axes, alone):
        line, = over_time.plot(times, axis.profile.at(times).distance, label=file.stem)
        over_time.plot(times, own.at(times).distance, color=line.get_color(), linestyle="--",
                       linewidth=0.8)
    over_time.set_xlabel("time [s]")
    over_time.set_ylabel("distance [units]")
    over_time.set_title("each axis (dashed: alone, in its own time)", fontsize=9)
    over_time.legend()
    over_time.grid(True, linewidth=0.3)
    if len(files) >= 2:
        coordinated = [axis.profile.at(times).distance for axis in coordination.axes[:2]]
        separate = [own.at(times).distance for own in alone[:2]]
        plane.plot(*separate, linestyle="--", color="grey", label="alone")
        plane.plot(*coordinated, color="tab:blue", label="coordinated")
        plane.set_xlabel(f"{files[0].stem} [units]")
        plane.set_ylabel(f"{files[1].stem} [units]")
        plane.set_aspect("equal", adjustable="datalim")
        off = off_the_line(*separate, separate[0][-1], separate[1][-1]).max()
        plane.set_title(f"path: off the straight line by {off:.1f} units alone, "
                        f"{max(coordination.path_deviation[:2]):.2g} coordinated", fontsize=9)
        plane.legend()
        plane.grid(True, linewidth=0.3)
    figure.suptitle(f"{len(files)} axes in {coordination.time:g} s")
    figure.tight_layout()
    figure.savefig(output, dpi=100)
    print(output)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("files", nargs="*", type=pathlib.Path,
                        default=[GANTRY / "x_axis.ini", GANTRY / "y_axis.ini"])
    parser.add_argument("-o", "--output", default="coordinated.png")
    arguments = parser.parse_args()
    alone = [kurvex.load(file) for file in arguments.files]
    coordination = kurvex.coordinate(p.to_dict()["inputs"] for p in alone)
    report(arguments.files, coordination, alone)
    plot(arguments.files, coordination, alone, arguments.output)


if __name__ == "__main__":
    main()
