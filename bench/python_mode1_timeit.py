#!/usr/bin/python3
"""Time of one kurvex.mode1 call with the Mode 1 sample values, from Python,
with all five sample arrays read: the median of many repeats, in µs.

    PYTHONPATH=build/test/python /usr/bin/python3 bench/python_mode1_timeit.py

Goal: a median of 30 µs or less.
"""

import statistics
import sys
import timeit

import kurvex

SAMPLE = dict(way=200.0, velocity=1000.0, acceleration=40000.0, deceleration=40000.0,
              acc_jerk=1e6, dec_jerk=1e6)
GOAL_US = 30.0
CALLS_PER_REPEAT = 200
REPEATS = 100


def calculate_with_arrays():
    profile = kurvex.mode1(**SAMPLE)
    return (profile.time, profile.jerk, profile.acceleration, profile.velocity,
            profile.distance)


def main():
    calculate_with_arrays()  # warm up: the first call imports NumPy
    totals = timeit.repeat(calculate_with_arrays, number=CALLS_PER_REPEAT, repeat=REPEATS)
    per_call_us = sorted(total / CALLS_PER_REPEAT * 1e6 for total in totals)
    median = statistics.median(per_call_us)
    print(f"kurvex.mode1 with arrays: median {median:.1f} us, "
          f"min {per_call_us[0]:.1f} us, max {per_call_us[-1]:.1f} us "
          f"({REPEATS} x {CALLS_PER_REPEAT} calls; goal {GOAL_US:.0f} us)")
    return 0 if median <= GOAL_US else 1


if __name__ == "__main__":
    sys.exit(main())
