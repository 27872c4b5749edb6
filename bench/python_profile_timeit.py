#!/usr/bin/python3
"""Profile.at over 1,000,000 times and Profile.sample at the drive's 0.125 ms
step of a 10 s move (80,507 samples), from Python: the median of many
repeats.

    PYTHONPATH=build/test/python /usr/bin/python3 bench/python_profile_timeit.py

Goals: Profile.at 10 ns a time or less; Profile.sample 1 ms or less.
"""

import statistics
import sys
import timeit

import numpy as np

import kurvex

# 10000 units at 1000 units/s with the Mode 1 sample ramps: 10.06 s.
TEN_SECONDS = dict(distance=10000.0, velocity=1000.0, acceleration=40000.0,
                   deceleration=40000.0, acc_jerk=1e6, dec_jerk=1e6)
TIMES = 1_000_000
AT_GOAL_NS = 10.0
SAMPLE_GOAL_MS = 1.0
REPEATS = 50


def median_seconds(call, number):
    call()  # warm up
    totals = timeit.repeat(call, number=number, repeat=REPEATS)
    return statistics.median(total / number for total in totals)


def main():
    profile = kurvex.mode1(**TEN_SECONDS)
    ordered = np.linspace(-0.5, profile.total_time + 0.5, TIMES)
    shuffled = np.random.default_rng(1).permutation(ordered)
    at_ordered = median_seconds(lambda: profile.at(ordered), 1) / TIMES * 1e9
    at_shuffled = median_seconds(lambda: profile.at(shuffled), 1) / TIMES * 1e9
    sample_ms = median_seconds(profile.sample, 10) * 1e3
    print(f"Profile.at, 1,000,000 times in order: median {at_ordered:.2f} ns a time "
          f"(goal {AT_GOAL_NS:.0f} ns)")
    print(f"Profile.at, 1,000,000 times shuffled: median {at_shuffled:.2f} ns a time")
    print(f"Profile.sample(), {len(profile.sample().time)} samples: median {sample_ms:.3f} ms "
          f"(goal {SAMPLE_GOAL_MS:.0f} ms)")
    return 0 if at_ordered <= AT_GOAL_NS and sample_ms <= SAMPLE_GOAL_MS else 1


if __name__ == "__main__":
    sys.exit(main())
