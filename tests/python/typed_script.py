"""A script that uses every function and type of kurvex with the types its
stub declares: test_typing.py runs it, and checks it with mypy --strict."""

import math
import pathlib
import sys
import tempfile
import warnings
from typing import Optional

import numpy as np
import numpy.typing as npt

import kurvex

Floats = npt.NDArray[np.float64]


def mode1_profiles() -> list[kurvex.Profile]:
    by_position = kurvex.mode1(200.0, 1000.0, 40000.0, 40000.0, 1e6, 1e6)
    by_older_name = kurvex.mode1(
        way=200, velocity=1000, acceleration=40000, deceleration=40000, acc_jerk=1e6, dec_jerk=1e6
    )
    inputs = kurvex.Mode1Inputs(200.0, 1000.0, 40000.0, 40000.0, 1e6, 1e6)
    return [by_position, by_older_name, kurvex.mode1(*inputs)]


def read_profile(p: kurvex.Profile) -> float:
    times: tuple[float, ...] = (p.total_time, p.acc_time, p.const_time, p.dec_time, p.sample_step)
    peaks: tuple[float, ...] = (p.peak_velocity, p.peak_acceleration, p.peak_deceleration)
    count: int = p.sample_count
    limits: dict[str, float] = p.drive_limits
    arrays: list[Floats] = [p.time, p.jerk, p.acceleration, p.velocity, p.distance]
    one: kurvex.State = p.at(0.1)
    distance: float = one.distance
    many: Floats = p.at(np.linspace(0, p.total_time, 11)).velocity
    listed: Floats = p.at([0.0, 0.05]).jerk
    reached: float = p.time_at(100.0)
    cams: Floats = p.time_at(np.array([10.0, 20.0]))
    grid: kurvex.Samples = p.sample(0.001)
    first: kurvex.Segment = p.segments[0]
    data = p.to_dict(arrays=True)
    assert p == p and count > 0 and limits and len(arrays) == 5 and len(data) > 5
    return sum(times) + sum(peaks) + distance + float(many.sum() + listed.sum() + cams.sum()) + (
        reached + float(grid.time[-1]) + first.duration
    )


def read_mode2(r: kurvex.Mode2Result) -> float:
    figures = (r.velocity, r.acceleration, r.deceleration, r.acc_jerk, r.dec_jerk, r.distance)
    assert r == r and r.to_dict()["mode"] == 2
    return sum(figures) + r.profile.total_time


def coordinated() -> kurvex.Coordination:
    x = kurvex.Mode1Inputs(400.0, 800.0, 8000.0, 8000.0, 200000.0, 200000.0, 10.0)
    y = dict(distance=150.0, velocity=600.0, acceleration=6000.0, deceleration=6000.0,
             acc_jerk=150000.0, dec_jerk=150000.0, units_per_revolution=5.0)
    c = kurvex.coordinate([x, y])
    time: float = c.time
    axes: tuple[kurvex.Mode2Result, ...] = c.axes
    leading: int = c.leading_axis
    raised: Optional[int] = c.raised_by
    deviations: tuple[float, ...] = c.path_deviation
    refusals: tuple[Optional[str], ...] = c.refusals
    again: tuple[kurvex.Mode1Inputs, ...] = c.inputs
    assert c == kurvex.coordinate(again) and c.to_dict()["time"] == time
    assert len(axes) == len(deviations) == len(refusals) == 2 and leading in (0, 1)
    assert raised is None or raised in (0, 1)
    return c


def refused() -> int:
    try:
        kurvex.mode2(10.646, 200.0, 20.0, 4000.0, 50.0, 50.0)
    except kurvex.ProfileError as error:
        result: Optional[object] = error.result
        assert result is not None
        return error.code
    return 0


def through_files(folder: pathlib.Path) -> bytes:
    parameters = folder / "move.ini"
    parameters.write_text("[input]\nCalcMode=1\n[MODE1]\nWay=2,5\n")
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always", kurvex.ParameterWarning)
        loaded = kurvex.load(parameters)
    assert caught
    kurvex.export_csv(loaded, folder / "move.csv", decimal_point=",")
    return (folder / "move.csv").read_bytes()


def main() -> int:
    total = sum(read_profile(p) for p in mode1_profiles())
    total += read_mode2(kurvex.mode2(10646.0, 200.0, 20.0, 4000.0, 50.0, 50.0))
    total += coordinated().time + refused()
    with tempfile.TemporaryDirectory() as folder:
        exported = through_files(pathlib.Path(folder))
    print(kurvex.__version__, math.isfinite(total), len(exported) > 0)
    return 0


if __name__ == "__main__":
    sys.exit(main())
