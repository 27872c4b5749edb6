#!/usr/bin/python3
"""Plot a move: jerk, acceleration, velocity and distance over time in four
panels, with the ends of its seven segments marked, into a PNG file.

    python3 plot_profile.py [PARAMETER-FILE] [-o profile.png]

Without a parameter file it plots the Mode 1 sample move (200 units at up to
1000 units/s). Needs kurvex and matplotlib (Debian: python3-matplotlib).
"""

import argparse

import matplotlib

matplotlib.use("Agg")  # draws into files; no display needed
import matplotlib.pyplot as plt

import kurvex

PANELS = [
    ("jerk", "jerk [units/s³]", "tab:purple"),
    ("acceleration", "acceleration [units/s²]", "tab:red"),
    ("velocity", "velocity [units/s]", "tab:blue"),
    ("distance", "distance [units]", "tab:green"),
]
PHASES = ["acceleration", "constant velocity", "deceleration"]


def calculate(parameter_file):
    if parameter_file:
        result = kurvex.load(parameter_file)
    else:
        result = kurvex.mode1(distance=200, velocity=1000, acceleration=40000,
                              deceleration=40000, acc_jerk=1e6, dec_jerk=1e6)
    return result.profile if isinstance(result, kurvex.Mode2Result) else result


def plot(profile, output):
    # The exact move every 0.125 ms, however long it takes.
    samples = profile.sample()
    figure, axes = plt.subplots(len(PANELS), 1, sharex=True, figsize=(8, 9))
    segment_ends = [s.start + s.duration for s in profile.segments if s.duration > 0]
    phase_ends = [profile.acc_time, profile.total_time - profile.dec_time]
    for ax, (name, label, colour) in zip(axes, PANELS):
        ax.plot(samples.time, getattr(samples, name), color=colour, linewidth=1.2)
        ax.set_ylabel(label)
        ax.grid(True, linewidth=0.3)
        for end in segment_ends:
            ax.axvline(end, color="grey", linewidth=0.5, linestyle=":")
        for end in phase_ends:
            ax.axvline(end, color="black", linewidth=0.8, linestyle="--")
    # Name the three phases above the top panel.
    bounds = [0.0, *phase_ends, profile.total_time]
    for phase, start, end in zip(PHASES, bounds, bounds[1:]):
        if end > start:
            axes[0].annotate(phase, ((start + end) / 2, 1.02), xycoords=("data", "axes fraction"),
                             ha="center", va="bottom", fontsize=8)
    axes[-1].set_xlabel("time [s]")
    figure.suptitle(f"{profile.to_dict()['inputs']['distance']:g} units in "
                    f"{profile.total_time:.4f} s (dashed: phase ends, dotted: segment ends)",
                    fontsize=10)
    figure.tight_layout()
    figure.savefig(output, dpi=100)
    plt.close(figure)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("parameter_file", nargs="?", help="a parameter file (.ini)")
    parser.add_argument("-o", "--output", default="profile.png", help="the PNG to write")
    arguments = parser.parse_args()
    plot(calculate(arguments.parameter_file), arguments.output)
    print(arguments.output)


if __name__ == "__main__":
    main()
