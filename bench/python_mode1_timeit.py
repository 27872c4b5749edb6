#!/usr/bin/python3
"""Time of one kurvex.mode1 call with the Mode 1 sample values, from Python,
with all five sample arrays read, against the same calculation in C++
(core_bench's BM_CalculateMode1), in turns in the same run, so that both see
the same machine: the medians in µs and their ratio. Both are CPU times of
their process, so that other work on a shared machine does not count.

    PYTHONPATH=build/test/python /usr/bin/python3 bench/python_mode1_timeit.py \\
        [build/test/bench/core_bench]

Goal: the Python call costs at most 1.5 times the C++ one.
"""

import json
import pathlib
import statistics
import subprocess
import sys
import time
import timeit

import kurvex

SAMPLE = dict(distance=200.0, velocity=1000.0, acceleration=40000.0, deceleration=40000.0,
              acc_jerk=1e6, dec_jerk=1e6)
GOAL_RATIO = 1.5
CALLS_PER_REPEAT = 2000
REPEATS = 20
TURNS = 5
CORE_BENCH = pathlib.Path(__file__).resolve().parents[1] / "build/test/bench/core_bench"


# A statement, not a function: timeit runs it in its own loop, so that no call
# of a Python function around it is counted, as the C++ side counts none.
CALCULATE_WITH_ARRAYS = (
    "profile = kurvex.mode1(**SAMPLE); "
    "profile.time; profile.jerk; profile.acceleration; profile.velocity; profile.distance"
)


def python_us():
    totals = timeit.repeat(CALCULATE_WITH_ARRAYS, timer=time.process_time,
                           number=CALLS_PER_REPEAT, repeat=REPEATS, globals=globals())
    return [total / CALLS_PER_REPEAT * 1e6 for total in totals]


def core_us(core_bench):
    report = subprocess.run(
        [core_bench, "--benchmark_filter=^BM_CalculateMode1$", "--benchmark_format=json",
         f"--benchmark_repetitions={REPEATS}", "--benchmark_min_time=0.01"],
        capture_output=True, text=True, check=True,
    ).stdout
    runs = json.loads(report)["benchmarks"]
    return [run["cpu_time"] / 1000 for run in runs if run.get("run_type") == "iteration"]


def main():
    core_bench = sys.argv[1] if len(sys.argv) > 1 else str(CORE_BENCH)
    exec(CALCULATE_WITH_ARRAYS)  # warm up: the first call imports NumPy
    python, core = [], []
    for _ in range(TURNS):
        python += python_us()
        core += core_us(core_bench)
    ratio = statistics.median(python) / statistics.median(core)
    print(f"kurvex.mode1 with arrays: median {statistics.median(python):.2f} us "
          f"(min {min(python):.2f}); C++ CalculateMode1: median {statistics.median(core):.2f} us "
          f"(min {min(core):.2f}); ratio {ratio:.2f} (goal {GOAL_RATIO})")
    return 0 if ratio <= GOAL_RATIO else 1


if __name__ == "__main__":
    sys.exit(main())
