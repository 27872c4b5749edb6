"""Refused calculations and bad arguments: ProfileError with the check's code
and the program's message, TypeError for what is not a number."""

import math
from fractions import Fraction

import numpy as np
import pytest

import kurvex
from conftest import MODE1_SAMPLE, MODE2_SAMPLE

INF = math.inf
NAN = math.nan


@pytest.mark.parametrize(
    "change, code, message",
    [
        ({"distance": 0.0}, -1, "distance <= 0"),
        ({"deceleration": -5.0}, -3, "decceleration <= 0"),
        ({"velocity": 3000.0}, -11, "velocity 3000 > 2000.00 (J6 - Limit)"),
        ({"velocity": 10.0}, -21, "acceleration 40000 > 20000.00 (J6 - Limit)"),
        ({"dec_jerk": 20.0}, -50, "decceleration jerk 20 < 29.80 (J6 - Limit)"),
        ({"units_per_revolution": 0.1}, -11, "velocity 1000 > 200.00 (J6 - Limit)"),
        ({"distance": INF}, -7, "distance is not a finite number"),
        ({"acc_jerk": NAN}, -7, "acceleration jerk is not a finite number"),
        ({"units_per_revolution": NAN}, -7, "units per revolution is not a finite number"),
    ],
)
def test_mode1_refusals_carry_the_code_and_message(change, code, message):
    with pytest.raises(kurvex.ProfileError) as raised:
        kurvex.mode1(**dict(MODE1_SAMPLE, **change))
    assert isinstance(raised.value, ValueError)
    assert raised.value.code == code
    assert str(raised.value) == message
    assert isinstance(raised.value.result, kurvex.Profile)
    assert raised.value.result.sample_count == 0
    assert len(raised.value.result.velocity) == 0


def test_a_drive_limit_refusal_shows_the_limits_it_checked():
    with pytest.raises(kurvex.ProfileError) as raised:
        kurvex.mode1(**dict(MODE1_SAMPLE, velocity=4000.0, units_per_revolution=1.5))
    assert raised.value.result.drive_limits["velocity_max"] == 1.5 * 2000


@pytest.mark.parametrize(
    "change, code, message",
    [
        ({"period_of_acc": 0.5}, 1, "period of acceleration to low"),
        ({"period_of_dec": 0.5}, 2, "period of decceleration to low"),
        ({"period_of_acc": 60.0, "period_of_dec": 60.0}, 3,
         "period of acc- / decceleration to high"),
        ({"pos_time": 10000.0}, 4,
         "distance to long too reach with velocity\nVelocity must be greater than 20.00 units/s"),
        ({"period_of_acc": 25.0, "period_of_dec": 25.0}, 5,
         "reached velocity higher than max. velocity\nVelocity has to be at least 25.05 units/s"),
        # MaxAcc 10: v = 20 within 0.646 s needs at least 30.96 units/s².
        ({"max_acceleration": 10.0}, 11,
         "Velocity can not be reached with this acceleration time\n"
         "Acceleration has to be at least 30.96 units/s²"),
        ({"pos_time": INF}, -7, "positioning time is not a finite number"),
        ({"way_denominator": NAN}, -7, "way denominator is not a finite number"),
        # Finite values so far out that no positioning time would do.
        ({"max_acceleration": 1e308}, 15,
         "max. acceleration 1e+308 is out of range (no positioning time is long enough)"),
        ({"max_acceleration": 1e-308}, 15,
         "max. acceleration 1e-308 is out of range (no positioning time is long enough)"),
        ({"max_acceleration": 0.0}, 15,
         "max. acceleration 0 is out of range (no positioning time is long enough)"),
        ({"pos_time": 0.0}, 15, "positioning time 0 is out of range (no velocity is high enough)"),
        # The Mode 1 stage's drive-limit check: the velocity limit is 2 units/s.
        ({"units_per_revolution": 0.001}, -11, "velocity 20 > 2.00 (J6 - Limit)"),
    ],
)
def test_mode2_refusals_carry_the_code_and_message(change, code, message):
    with pytest.raises(kurvex.ProfileError) as raised:
        kurvex.mode2(**dict(MODE2_SAMPLE, **change))
    assert raised.value.code == code
    assert str(raised.value) == message
    assert isinstance(raised.value.result, kurvex.Mode2Result)


@pytest.mark.parametrize("bad", ["200", None, [200.0], 10**400, 1j, True, np.bool_(True)])
def test_arguments_that_are_not_numbers_raise_type_error(bad):
    with pytest.raises(TypeError, match="argument 'distance' "):
        kurvex.mode1(**dict(MODE1_SAMPLE, distance=bad))
    with pytest.raises(TypeError, match="argument 'distance' "):
        kurvex.mode2(**dict(MODE2_SAMPLE, distance=bad))


@pytest.mark.parametrize("number", [200, 200.0, np.float32(200), np.int64(200), Fraction(200)])
def test_every_kind_of_real_number_is_taken(number):
    assert kurvex.mode1(**dict(MODE1_SAMPLE, distance=number)) == kurvex.mode1(**MODE1_SAMPLE)


def without(arguments, name):
    return {k: v for k, v in arguments.items() if k != name}


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda: kurvex.mode1(**MODE1_SAMPLE, velcity=1.0),
         "mode1() got an unexpected keyword argument 'velcity'"),
        (lambda: kurvex.mode1(**without(MODE1_SAMPLE, "dec_jerk")),
         "mode1() missing required argument: 'dec_jerk'"),
        (lambda: kurvex.mode1(200.0, 1000.0),
         "mode1() missing required arguments: 'acceleration', 'deceleration', 'acc_jerk', "
         "'dec_jerk'"),
        (lambda: kurvex.mode1(**dict(MODE1_SAMPLE, velocity="fast")),
         "mode1() argument 'velocity' must be a number, not str"),
        (lambda: kurvex.mode1(**dict(MODE1_SAMPLE, distance=True)),
         "mode1() argument 'distance' must be a number, not bool"),
        (lambda: kurvex.mode1(200.0, **MODE1_SAMPLE),
         "mode1() got multiple values for argument 'distance'"),
        (lambda: kurvex.mode1(*[1.0] * 8), "mode1() takes at most 7 positional arguments (8 given)"),
        (lambda: kurvex.mode1(**MODE1_SAMPLE, way=200.0),
         "mode1() got both 'distance' and its older name 'way'"),
        (lambda: kurvex.mode2(**MODE2_SAMPLE, max_motor_velocity=20.0),
         "mode2() got an unexpected keyword argument 'max_motor_velocity'"),
        (lambda: kurvex.mode2(**without(MODE2_SAMPLE, "pos_time")),
         "mode2() missing required argument: 'pos_time'"),
        (lambda: kurvex.mode2(**dict(MODE2_SAMPLE, pos_time=10**400)),
         "mode2() argument 'pos_time' is too large for a float"),
        (lambda: kurvex.load(file="x.ini"), "load() got an unexpected keyword argument 'file'"),
        (lambda: kurvex.export_csv(None, "x.csv", decimal=","),
         "export_csv() got an unexpected keyword argument 'decimal'"),
        (lambda: kurvex.mode1(**MODE1_SAMPLE).sample(stp=0.1),
         "Profile.sample() got an unexpected keyword argument 'stp'"),
        (lambda: kurvex.mode1(**MODE1_SAMPLE).sample("0.1"),
         "sample() argument 'step' must be a number, not str"),
        (lambda: kurvex.mode1(**MODE1_SAMPLE).at(), "Profile.at() missing 1 required positional "
         "argument: 't'"),
    ],
)
def test_a_wrong_or_missing_argument_is_named_in_the_message(call, message):
    with pytest.raises(TypeError) as raised:
        call()
    assert str(raised.value) == message


def test_way_is_the_older_name_of_the_distance():
    by_way = kurvex.mode1(**without(MODE1_SAMPLE, "distance"), way=MODE1_SAMPLE["distance"])
    by_distance = kurvex.mode1(**MODE1_SAMPLE)
    assert by_way.total_time == by_distance.total_time
    assert by_way.distance.tobytes() == by_distance.distance.tobytes()
    # A way of 0 is a distance of 0, not one left out; None is none given.
    with pytest.raises(kurvex.ProfileError, match="^distance <= 0$"):
        kurvex.mode1(**without(MODE1_SAMPLE, "distance"), way=0.0)
    assert kurvex.mode1(**MODE1_SAMPLE, way=None) == by_distance


def test_a_positioning_time_given_in_seconds_gets_a_hint():
    # 10.646 ms where 10.646 s was meant: the distance would need 18786 units/s.
    with pytest.raises(kurvex.ProfileError) as raised:
        kurvex.mode2(**dict(MODE2_SAMPLE, pos_time=10.646))
    assert raised.value.code == 4
    assert str(raised.value) == (
        "distance to long too reach with velocity\nVelocity must be greater than 18786.40 units/s"
        "\n(pos_time is in milliseconds: for 10.646 s give pos_time=10646)"
    )
    # No hint where milliseconds would not help, nor for a time of 100 ms or more.
    for change in ({"pos_time": 10.646, "max_velocity": 1e-3}, {"pos_time": 1000.0}):
        with pytest.raises(kurvex.ProfileError) as raised:
            kurvex.mode2(**dict(MODE2_SAMPLE, **change))
        assert "milliseconds" not in str(raised.value)


def test_profile_error_takes_its_fields_when_raised_by_scripts():
    error = kurvex.ProfileError("velocity too low", 7)
    assert (str(error), error.code, error.result) == ("velocity too low", 7, None)
