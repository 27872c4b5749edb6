"""Threads that calculate at once get what one thread gets."""

from concurrent.futures import ThreadPoolExecutor

import kurvex
from conftest import EXAMPLES, MODE1_SAMPLE, MODE2_SAMPLE

ARRAYS = ("time", "jerk", "acceleration", "velocity", "distance")


def calculate(index):
    """A different move for each index, of both modes and from both files."""
    kind = index % 3
    if kind == 0:
        return kurvex.mode1(**dict(MODE1_SAMPLE, distance=50.0 + index))
    if kind == 1:
        return kurvex.mode2(**dict(MODE2_SAMPLE, distance=150.0 + index)).profile
    return kurvex.load(EXAMPLES / ("mode1.ini" if index % 2 else "mode2.ini"))


def figures(result):
    profile = result.profile if isinstance(result, kurvex.Mode2Result) else result
    return (
        profile.total_time,
        profile.peak_velocity,
        profile.sample_count,
        [getattr(profile, name).tobytes() for name in ARRAYS],
    )


def test_threads_give_the_results_of_one_thread():
    indices = range(60)
    alone = [figures(calculate(i)) for i in indices]
    with ThreadPoolExecutor(max_workers=4) as pool:
        together = list(pool.map(lambda i: figures(calculate(i)), indices))
    assert together == alone
    assert len({f[0] for f in alone}) > 3  # the moves do differ

