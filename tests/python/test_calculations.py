"""mode1 and mode2 with the program's sample values, and the profile's arrays."""

import gc
import math
import weakref

import numpy as np
import pytest

import kurvex
from conftest import MODE1_SAMPLE, MODE2_SAMPLE

# The drive's jerk step: 1.25 * 10^8 / 2^23 units/s³.
JERK_STEP = 125e6 / 2**23
TOLERANCE = 1e-9


def test_mode1_sample_values_give_the_programs_figures():
    p = kurvex.mode1(**MODE1_SAMPLE)
    # 1600 units/s reached by a full jerk ramp exceed the 1000 wanted, so the
    # ramps meet: ta = 2 sqrt(v / J); the rest of the way at constant velocity.
    ramp = 2 * math.sqrt(1000 / 1e6)
    assert p.acc_time == pytest.approx(ramp, abs=TOLERANCE)
    assert p.dec_time == pytest.approx(ramp, abs=TOLERANCE)
    assert p.const_time == pytest.approx((200 - 1000 * ramp) / 1000, abs=TOLERANCE)
    assert p.total_time == pytest.approx(2 * ramp + p.const_time, abs=TOLERANCE)
    assert p.peak_velocity == 1000
    assert p.peak_acceleration == pytest.approx(1e6 * ramp / 2)
    assert p.peak_deceleration == pytest.approx(1e6 * ramp / 2)
    # 0.125 ms would need more than 2000 samples; 0.25 ms needs 1052.
    assert p.sample_step == 0.00025
    assert p.sample_count == math.floor(p.total_time / 0.00025) == 1052
    assert p.drive_limits == {
        "velocity_min": 2000 * 814453 / 2**47,
        "velocity_max": 2000,
        "acceleration_min": 1e6 / 2**22,
        "acceleration_max": 1e6,
        "acc_jerk_min": 1.25e8 / 2**22,
        "acc_jerk_max": 40000 * 2000,
        "dec_jerk_min": 1.25e8 / 2**22,
        "dec_jerk_max": 40000 * 2000,
    }


def test_mode2_sample_values_give_the_programs_figures():
    r = kurvex.mode2(**MODE2_SAMPLE)
    # v = 2 * 200 / 10.646 exceeds 20, so v = 20 and ta = td = 10.646 - 10.
    ta = 0.646
    jerk = 13 * JERK_STEP + 1  # 4 * 20 / ta² = 191.7 rounded up a step, plus 1
    h = jerk * ta / 2
    assert r.velocity == 20
    assert r.acc_jerk == pytest.approx(jerk, rel=1e-15)
    assert r.dec_jerk == pytest.approx(jerk, rel=1e-15)
    assert r.acceleration == pytest.approx(h - math.sqrt(h * h - jerk * 20), rel=1e-12)
    assert r.deceleration == pytest.approx(r.acceleration, rel=1e-15)
    assert r.distance == 200
    p = r.profile
    assert p.total_time == pytest.approx(10.646, abs=TOLERANCE)
    assert p.acc_time == pytest.approx(ta, abs=TOLERANCE)
    assert p.sample_step == 0.008
    assert p.sample_count == math.floor(10.646 / 0.008) == 1330


def test_mode2_defaults_are_the_tables_start_values():
    given = kurvex.mode2(**MODE2_SAMPLE, units_per_revolution=1.0, way_numerator=1.0,
                         way_denominator=1.0)
    defaulted = kurvex.mode2(**MODE2_SAMPLE)
    assert defaulted.acc_jerk == given.acc_jerk
    # Open shares split the time in halves.
    halves = dict(MODE2_SAMPLE, period_of_acc=0.0, period_of_dec=0.0)
    assert kurvex.mode2(**halves).acc_jerk == given.acc_jerk
    del halves["period_of_acc"], halves["period_of_dec"]
    assert kurvex.mode2(**halves).acc_jerk == given.acc_jerk


def test_mode1_takes_the_values_as_given_without_the_tables_rounding():
    # The table would truncate the jerk to 999999 units/s³.
    p = kurvex.mode1(**dict(MODE1_SAMPLE, acc_jerk=999999.75))
    assert p.acc_time == pytest.approx(2 * math.sqrt(1000 / 999999.75), abs=1e-15)


@pytest.mark.parametrize("name", ["time", "jerk", "acceleration", "velocity", "distance"])
def test_arrays_are_read_only_views_from_start_to_end_of_the_move(name):
    p = kurvex.mode1(**MODE1_SAMPLE)
    array = getattr(p, name)
    assert array.dtype == np.float64
    assert array.shape == (p.sample_count + 1,)
    assert not array.flags.writeable
    with pytest.raises(ValueError):
        array[0] = 1.0
    with pytest.raises(ValueError):
        array.setflags(write=True)
    # Two reads view the same memory: the calculation's own data, not copies.
    assert np.shares_memory(array, getattr(p, name))


def test_arrays_start_at_rest_and_end_at_the_total_time_and_the_distance():
    for p in (kurvex.mode1(**MODE1_SAMPLE), kurvex.mode2(**MODE2_SAMPLE).profile):
        assert p.time[0] == 0 and p.distance[0] == 0 and p.velocity[0] == 0
        assert p.time[-1] == p.total_time
        assert p.distance[-1] == 200
        assert p.velocity[-1] == 0 and p.acceleration[-1] == 0 and p.jerk[-1] == 0
        inner = p.time[1:-1]
        np.testing.assert_allclose(inner, np.arange(1, p.sample_count) * p.sample_step)
        assert np.all(np.diff(p.distance) >= 0)
        assert p.velocity.max() <= p.peak_velocity


def test_arrays_keep_their_calculation_alive():
    p = kurvex.mode1(**MODE1_SAMPLE)
    expected = p.distance.copy()
    distance = p.distance
    del p
    for _ in range(3):
        gc.collect()
    kurvex.mode1(**dict(MODE1_SAMPLE, distance=50.0))  # reuse of freed memory would show here
    np.testing.assert_array_equal(distance, expected)
    assert isinstance(distance.base, kurvex.Profile)


def test_a_profile_is_made_by_the_module_only_and_goes_with_its_last_reference():
    with pytest.raises(TypeError, match="kurvex.Profile"):
        kurvex.Profile()
    p = kurvex.mode1(**MODE1_SAMPLE)
    gone = weakref.ref(p)
    velocity = p.velocity
    del p
    assert gone() is not None  # the array holds it
    del velocity
    assert gone() is None


def test_repr_shows_the_phase_times_and_the_sample_count():
    p = kurvex.mode1(**MODE1_SAMPLE)
    text = repr(p)
    for name in ("acc_time", "const_time", "dec_time", "total_time"):
        assert f"{name}={getattr(p, name):g} s" in text
    assert f"sample_count={p.sample_count}" in text
    r = kurvex.mode2(**MODE2_SAMPLE)
    assert f"velocity={r.velocity:g}" in repr(r)
    assert repr(r.profile) in repr(r)
