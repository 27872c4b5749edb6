#!/usr/bin/python3
"""Sweep the velocity limit of a move and plot the positioning time it gives.

    python3 sweep_velocity.py [-o sweep.png]

The move is 100 units with the Mode 1 sample ramps (40000 units/s², 1000000
units/s³); the velocity limit runs from 50 to 2000 units/s, the drive's limit
at one unit per revolution. Prints a table of the limit, the time and the
velocity reached, and writes the plot. Needs kurvex and matplotlib (Debian:
python3-matplotlib).
"""

import argparse

import matplotlib

matplotlib.use("Agg")  # draws into files; no display needed
import matplotlib.pyplot as plt
import numpy as np

import kurvex

MOVE = dict(distance=100, acceleration=40000, deceleration=40000, acc_jerk=1e6, dec_jerk=1e6)


def sweep(limits):
    rows = []
    for limit in limits:
        try:
            profile = kurvex.mode1(velocity=limit, **MOVE)
        except kurvex.ProfileError as error:
            print(f"{limit:10.1f}  refused: {error}")
            continue
        rows.append((limit, profile.total_time, profile.peak_velocity))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-o", "--output", default="sweep.png", help="the PNG to write")
    arguments = parser.parse_args()

    rows = sweep(np.linspace(50, 2000, 40))
    print(f"{'limit [units/s]':>16}  {'time [s]':>10}  {'reached [units/s]':>18}")
    for limit, time, reached in rows:
        print(f"{limit:16.1f}  {time:10.5f}  {reached:18.3f}")

    limits, times, reached = np.array(rows).T
    figure, ax = plt.subplots(figsize=(7, 4))
    ax.plot(limits, times, marker="o", markersize=3)
    # From where the move no longer reaches its limit, a higher one gains nothing.
    capped = reached < limits
    if capped.any():
        ax.axvline(limits[capped][0], color="grey", linestyle="--", linewidth=0.8,
                   label="limit no longer reached")
        ax.legend()
    ax.set_xlabel("velocity limit [units/s]")
    ax.set_ylabel("positioning time [s]")
    ax.set_title(f"{MOVE['distance']} units, {MOVE['acceleration']:g} units/s², "
                 f"{MOVE['acc_jerk']:g} units/s³")
    ax.grid(True, linewidth=0.3)
    figure.tight_layout()
    figure.savefig(arguments.output, dpi=100)
    plt.close(figure)
    print(arguments.output)


if __name__ == "__main__":
    main()
