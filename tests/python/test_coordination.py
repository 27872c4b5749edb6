"""kurvex.coordinate: axes that start and arrive together, each within its own
limits, as Mode 2 results a drive takes; the refusal of an axis that cannot
join; the ways to give the axes; pickling, copies, plain data."""

import copy
import json
import math
import pickle

import numpy as np
import pytest

import kurvex
from conftest import EXAMPLES

GANTRY = [EXAMPLES / "gantry" / "x_axis.ini", EXAMPLES / "gantry" / "y_axis.ini"]
# The drive's jerk step: Mode 2 raises each jerk to the next multiple and 1 beyond.
JERK_STEP = 125e6 / 2**23
TIME_TOLERANCE = 1e-9


def gantry_inputs():
    return [kurvex.load(path).to_dict()["inputs"] for path in GANTRY]


def test_the_gantry_of_the_readme_moves_both_axes_in_the_time_of_the_slower():
    x, y = gantry_inputs()
    c = kurvex.coordinate([x, y])
    # X alone: 0.15 + 0.025 s to 1500 mm/s and back, 262.5 mm on the ramps,
    # 137.5 mm at 1500 mm/s: 0.44167 s; Y alone: 0.12 + 0.025 s ramps,
    # 63 mm at 600 mm/s: 0.395 s. X leads; its time rounded up: 442 ms.
    assert c.leading_axis == 0 and c.raised_by is None
    assert c.time == pytest.approx(0.442, abs=1e-12)
    for axis in c.axes:
        assert axis.profile.total_time == pytest.approx(c.time, abs=TIME_TOLERANCE)
        assert axis.profile.acc_time == pytest.approx(c.axes[0].profile.acc_time, abs=1e-12)
        assert axis.to_dict()["inputs"]["pos_time"] == 442
    # Y follows X at 150 / 400 of its velocity and acceleration: its curve
    # is X's scaled, up to the rounding of the jerks.
    assert c.axes[1].velocity == pytest.approx(c.axes[0].velocity * 150 / 400, rel=1e-12)
    assert c.axes[1].to_dict()["inputs"]["max_acceleration"] == 10000 * 150 / 400
    assert c.path_deviation[0] == 0
    assert 0 < c.path_deviation[1] < 0.001
    assert c.refusals == (None, None)


def test_the_path_deviation_is_the_largest_gap_to_the_scaled_leading_axis():
    c = kurvex.coordinate(gantry_inputs())
    x, y = (axis.profile for axis in c.axes)
    times = np.linspace(0, c.time, 20001)
    gaps = np.abs(y.at(times).distance - 150 / 400 * x.at(times).distance)
    # A dense grid gets close to the exact largest gap, never beyond it.
    assert gaps.max() <= c.path_deviation[1] + 1e-12
    assert gaps.max() == pytest.approx(c.path_deviation[1], rel=1e-3)


def generated_axes(rng, count):
    axes = []
    while len(axes) < count:
        units = float(rng.uniform(1, 20))
        inputs = kurvex.Mode1Inputs(
            distance=float(rng.uniform(50, 1000)),
            velocity=float(round(rng.uniform(50, 2000))),
            acceleration=float(round(rng.uniform(500, 40000))),
            deceleration=float(round(rng.uniform(500, 40000))),
            acc_jerk=float(round(rng.uniform(1e4, 2e6))),
            dec_jerk=float(round(rng.uniform(1e4, 2e6))),
            units_per_revolution=units,
        )
        try:
            kurvex.mode1(*inputs)
        except kurvex.ProfileError:
            continue
        axes.append(inputs)
    return axes


@pytest.mark.parametrize("count", [2, 3, 4, 5, 6])
def test_generated_axes_that_join_arrive_together_within_their_limits(count):
    rng = np.random.default_rng(count)
    for _ in range(4):
        inputs = generated_axes(rng, count)
        try:
            c = kurvex.coordinate(inputs)
        except kurvex.ProfileError as error:
            c = error.result
        own_times = [kurvex.mode1(*axis).total_time for axis in inputs]
        assert c.leading_axis == own_times.index(max(own_times))
        assert c.time >= max(own_times) - TIME_TOLERANCE
        for axis, result, refusal in zip(inputs, c.axes, c.refusals):
            if refusal is not None:
                continue
            p = result.profile
            assert p.total_time == pytest.approx(c.time, abs=TIME_TOLERANCE)
            assert p.peak_velocity <= axis.velocity * (1 + 1e-12)
            assert p.peak_acceleration <= axis.acceleration * (1 + 1e-12)
            assert p.peak_deceleration <= axis.deceleration * (1 + 1e-12)
            assert result.acc_jerk <= axis.acc_jerk + JERK_STEP + 1
            assert result.dec_jerk <= axis.dec_jerk + JERK_STEP + 1


def test_axes_are_given_as_mode1_inputs_dicts_or_sequences_in_any_iterable():
    x, y = gantry_inputs()
    by_dicts = kurvex.coordinate([x, y])
    as_inputs = [kurvex.Mode1Inputs(**x), kurvex.Mode1Inputs(**y)]
    y_by_older_name = dict(y, way=y["distance"])
    del y_by_older_name["distance"]
    for axes in (
        as_inputs,
        (tuple(as_inputs[0]), list(as_inputs[1])),
        (axis for axis in as_inputs),
        [x, y_by_older_name],
        by_dicts.inputs,
    ):
        assert kurvex.coordinate(axes) == by_dicts
    assert by_dicts.inputs == tuple(as_inputs)


@pytest.mark.parametrize(
    "axes, error, message",
    [
        ([], ValueError, "coordinate() needs at least one axis"),
        (5, TypeError, "'int' object is not iterable"),
        (["x"], TypeError, "coordinate() axes[0] must be a kurvex.Mode1Inputs, a dict"),
        ([(400.0, 800.0)], TypeError,
         "coordinate() axes[0]: missing required arguments: 'acceleration', 'deceleration', "
         "'acc_jerk', 'dec_jerk'"),
        ([dict(distance=1.0, velocty=2.0)], TypeError,
         "coordinate() axes[0]: got an unexpected keyword argument 'velocty'"),
        ([(1.0,) * 6, (1.0, 1.0, 1.0, 1.0, 1.0, True)], TypeError,
         "coordinate() axes[1]: argument 'dec_jerk' must be a number, not bool"),
    ],
)
def test_axes_that_are_not_as_described_are_refused_by_index(axes, error, message):
    with pytest.raises(error) as raised:
        kurvex.coordinate(axes)
    assert str(raised.value).startswith(message)


def test_an_axis_that_cannot_join_is_named_and_the_others_are_as_without_it():
    x, y = gantry_inputs()
    too_fast = dict(x, velocity=3000.0, units_per_revolution=1.0)
    with pytest.raises(kurvex.ProfileError) as raised:
        kurvex.coordinate([x, too_fast, y])
    error = raised.value
    assert str(error) == "axes[1] cannot join: velocity 3000 > 2000.00 (J6 - Limit)"
    assert error.code == -11
    c = error.result
    assert isinstance(c, kurvex.Coordination)
    assert c.refusals == (None, "velocity 3000 > 2000.00 (J6 - Limit)", None)
    assert math.isnan(c.path_deviation[1])
    without = kurvex.coordinate([x, y])
    assert c.time == without.time
    assert (c.axes[0], c.axes[2]) == without.axes
    assert c.to_dict()["axes"][1]["joined"] is False
    # A refused coordination pickles as it is.
    again = pickle.loads(pickle.dumps(error))
    assert again.result == c and str(again) == str(error)


def test_without_any_axis_that_can_move_there_is_no_coordination():
    x, _ = gantry_inputs()
    with pytest.raises(kurvex.ProfileError) as raised:
        kurvex.coordinate([dict(x, distance=0.0), dict(x, acc_jerk=-1.0)])
    assert str(raised.value) == (
        "axes[0] cannot join: distance <= 0\naxes[1] cannot join: acceleration jerk <= 0"
    )
    assert raised.value.code == -1 and raised.value.result is None


def test_a_coordination_pickles_copies_and_gives_plain_data():
    c = kurvex.coordinate(gantry_inputs())
    again = pickle.loads(pickle.dumps(c))
    assert type(again) is kurvex.Coordination and again == c
    assert copy.deepcopy(c) == c and copy.copy(c) is c
    data = c.to_dict()
    assert json.loads(json.dumps(data, allow_nan=False)) == data
    assert list(data) == ["time", "leading_axis", "raised_by", "axes"]
    axis = data["axes"][1]
    assert (axis["joined"], axis["refusal"], axis["path_deviation"]) == (
        True, None, c.path_deviation[1])
    assert axis["inputs"] == c.axes[1].to_dict()["inputs"]
    assert "samples" in c.to_dict(arrays=True)["axes"][0]
    assert c != kurvex.coordinate(gantry_inputs()[:1])
    assert repr(c) == (
        f"<kurvex.Coordination time=0.442 s axes=2 leading_axis=0 "
        f"path_deviation=(0, {c.path_deviation[1]:g}) units>"
    )


def test_each_axis_exports_as_its_mode2_parameter_file_would(tmp_path):
    c = kurvex.coordinate(gantry_inputs())
    for k, axis in enumerate(c.axes):
        again = kurvex.mode2(**axis.to_dict()["inputs"])
        assert again.to_dict()["mode2"] == axis.to_dict()["mode2"]
        kurvex.export_csv(axis, tmp_path / f"axis{k}.csv")
        exported = (tmp_path / f"axis{k}.csv").read_bytes()
        assert b"positioning (complete) time;442.000000;ms;" in exported
