"""Profile.at, Profile.segments and Profile.sample: the move at any time, checked
against an independent numerical integration of its jerk on many generated
moves of both modes."""

import math

import numpy as np
import pytest

import kurvex
from conftest import MODE1_SAMPLE, MODE2_SAMPLE

RELATIVE = 1e-9
# Substeps per segment of the numerical integration.
SUBSTEPS = 400
MOVES_PER_MODE = 40
# The calculation bisects a peak velocity it cannot reach until the distance
# is met within this many units.
WAY_TOLERANCE = 1e-5


def log_uniform(rng, low, high):
    return float(10 ** rng.uniform(math.log10(low), math.log10(high)))


def generated_mode1_moves(seed, count):
    rng = np.random.default_rng(seed)
    moves = []
    while len(moves) < count:
        units = log_uniform(rng, 1e-2, 1e2)
        inputs = dict(
            distance=log_uniform(rng, 1e-3, 1e6),
            velocity=log_uniform(rng, 1e-2, 2000) * units,
            acceleration=log_uniform(rng, 1, 2e5) * units,
            deceleration=log_uniform(rng, 1, 2e5) * units,
            acc_jerk=log_uniform(rng, 50, 1e7) * units,
            dec_jerk=log_uniform(rng, 50, 1e7) * units,
            units_per_revolution=units,
        )
        try:
            moves.append((inputs, kurvex.mode1(**inputs)))
        except kurvex.ProfileError:
            pass  # outside the drive's limits
    return moves


def generated_mode2_moves(seed, count):
    rng = np.random.default_rng(seed)
    moves = []
    while len(moves) < count:
        inputs = dict(
            pos_time=log_uniform(rng, 10, 1e5),
            distance=log_uniform(rng, 1e-2, 1e4),
            max_velocity=log_uniform(rng, 1e-1, 2000),
            max_acceleration=log_uniform(rng, 10, 1e6),
            period_of_acc=float(rng.uniform(0, 60)),
            period_of_dec=float(rng.uniform(0, 60)),
        )
        try:
            result = kurvex.mode2(**inputs)
        except kurvex.ProfileError:
            continue
        moves.append((dict(distance=inputs["distance"], velocity=result.velocity), result.profile))
    return moves


MOVES = generated_mode1_moves(1, MOVES_PER_MODE) + generated_mode2_moves(2, MOVES_PER_MODE)
SAMPLE_MOVES = [
    (dict(distance=200.0, velocity=1000.0), kurvex.mode1(**MODE1_SAMPLE)),
    (dict(distance=200.0, velocity=20.0), kurvex.mode2(**MODE2_SAMPLE).profile),
]


def reaches_velocity(move):
    inputs, profile = move
    return profile.peak_velocity == inputs["velocity"]


def move_id(move):
    inputs, _ = move
    return ",".join(f"{k}={v:.6g}" for k, v in inputs.items())


def integrate(segments):
    """Times and the acceleration, velocity and distance at them, integrated
    numerically from nothing but each segment's start, duration and jerk: the
    acceleration as the jerk's integral, the velocity by the trapezoidal rule
    and the distance by Simpson's rule with the velocity at the substeps'
    midpoints. What each segment adds is summed exactly (math.fsum), so that a
    long segment does not carry the rounding of the ones before it."""
    times, accelerations, velocities, distances = [np.zeros(1)] * 4
    added = {"acceleration": [0.0], "velocity": [0.0], "distance": [0.0]}
    for segment in segments:
        if segment.duration == 0:
            continue
        a0, v0, s0 = (math.fsum(added[name]) for name in ("acceleration", "velocity", "distance"))
        h = segment.duration / SUBSTEPS
        steps = np.arange(1, SUBSTEPS + 1) * h
        a = a0 + segment.jerk * steps
        a_before = np.concatenate(([a0], a[:-1]))
        a_mid = a_before + segment.jerk * h / 2
        v_steps = (a_before + a) / 2 * h
        v = v0 + np.cumsum(v_steps)
        v_before = np.concatenate(([v0], v[:-1]))
        v_mid = v_before + (a_before + a_mid) / 2 * (h / 2)
        s_steps = (v_before + 4 * v_mid + v) / 6 * h
        s = s0 + np.cumsum(s_steps)
        times = np.concatenate((times, times[-1] + steps))
        accelerations = np.concatenate((accelerations, a))
        velocities = np.concatenate((velocities, v))
        distances = np.concatenate((distances, s))
        added["acceleration"].append(segment.jerk * segment.duration)
        added["velocity"].extend(v_steps)
        added["distance"].extend(s_steps)
    return times, accelerations, velocities, distances


def scales(profile):
    return (
        max(profile.peak_acceleration, profile.peak_deceleration),
        profile.peak_velocity,
        float(profile.distance[-1]),
    )


def tolerances(profile, times):
    """Per quantity (acceleration, velocity, distance): RELATIVE of its
    largest value, and what the rounding of times moves it by. Times and
    segment ends are doubles, a few 1e-11 s apart far into a long move: there
    the jerk turns them into an acceleration off by as much times the jerk,
    which the velocity and the distance integrate over a phase. Early on, the
    ramps' ends are rounded much finer, but what they leave of the
    acceleration (jerk times that) is integrated over the whole move."""
    acceleration, velocity, distance = scales(profile)
    jerk = max(abs(s.jerk) for s in profile.segments)
    phase = max(profile.acc_time, profile.dec_time)
    T = profile.total_time
    late = 4 * np.spacing(np.maximum(np.abs(times), T))
    early = 4 * np.spacing(phase)
    return (
        RELATIVE * acceleration + jerk * late,
        RELATIVE * velocity + (acceleration + jerk * phase) * late + jerk * early * T,
        RELATIVE * distance + (velocity + jerk * phase * phase) * late + jerk * early * T * T,
    )


def deceleration_slack(profile):
    """How much longer (or shorter) the deceleration segments last than the
    deceleration time: a bisected move leaves the remainder of its distance,
    below 0.00001 units at the peak velocity, to them."""
    return profile.total_time - profile.segments[4].start - profile.dec_time


@pytest.mark.parametrize("move", MOVES + SAMPLE_MOVES, ids=move_id)
def test_at_follows_the_numerical_integral_of_the_jerk(move):
    _, profile = move
    times, accelerations, velocities, distances = integrate(profile.segments)
    # Inside the move, where the times of the integration lie between the
    # segment ends they were built from.
    inside = times < profile.total_time
    state = profile.at(times[inside])
    expected = (accelerations[inside], velocities[inside], distances[inside])
    allowed = tolerances(profile, times[inside])
    for name, value, tolerance in zip(("acceleration", "velocity", "distance"), expected, allowed):
        difference = np.abs(getattr(state, name) - value)
        assert np.all(difference <= tolerance), (name, np.max(difference / tolerance))


@pytest.mark.parametrize("move", MOVES + SAMPLE_MOVES, ids=move_id)
def test_acceleration_velocity_and_distance_are_continuous_at_every_segment_end(move):
    _, profile = move
    ends = np.array([s.start + s.duration for s in profile.segments[:-1]])
    before = profile.at(np.nextafter(ends, -np.inf))
    after = profile.at(np.nextafter(ends, np.inf))
    for name, tolerance in zip(("acceleration", "velocity", "distance"), tolerances(profile, ends)):
        difference = np.abs(getattr(after, name) - getattr(before, name))
        assert np.all(difference <= tolerance), (name, np.max(difference / tolerance))


@pytest.mark.parametrize("move", MOVES + SAMPLE_MOVES, ids=move_id)
def test_the_move_ends_at_rest_at_the_distance_asked_for(move):
    inputs, profile = move
    end = profile.at(profile.total_time)
    assert (end.jerk, end.acceleration, end.velocity) == (0, 0, 0)
    # At constant velocity the distance is met exactly, up to rounding; a
    # bisected peak velocity meets it within the calculation's tolerance.
    tolerance = RELATIVE * inputs["distance"] + (0 if reaches_velocity(move) else WAY_TOLERANCE)
    assert end.distance == pytest.approx(inputs["distance"], abs=tolerance)
    # Just before the end it has come to rest, up to what the deceleration
    # makes of a bisected move's remainder.
    near_end = profile.at(np.nextafter(profile.total_time, 0))
    slack = profile.peak_deceleration * abs(deceleration_slack(profile))
    _, velocity_tolerance, _ = tolerances(profile, profile.total_time)
    assert near_end.velocity == pytest.approx(0, abs=velocity_tolerance + slack)


@pytest.mark.parametrize("move", MOVES + SAMPLE_MOVES, ids=move_id)
def test_jerk_and_acceleration_equal_the_sample_arrays(move):
    _, profile = move
    state = profile.at(profile.time)
    np.testing.assert_array_equal(state.jerk, profile.jerk)
    np.testing.assert_array_equal(state.acceleration, profile.acceleration)


@pytest.mark.parametrize("move", MOVES + SAMPLE_MOVES, ids=move_id)
def test_the_segments_follow_the_phase_times(move):
    _, profile = move
    segments = profile.segments
    assert len(segments) == 7
    assert all(isinstance(s, kurvex.Segment) for s in segments)
    ends = np.cumsum([s.duration for s in segments])
    starts = np.array([s.start for s in segments])
    T = profile.total_time
    np.testing.assert_allclose(starts[1:], ends[:-1], rtol=0, atol=RELATIVE * T)
    assert ends[-1] == pytest.approx(T, rel=RELATIVE)
    assert starts[3] == pytest.approx(profile.acc_time, rel=RELATIVE)
    remainder_time = 0 if reaches_velocity(move) else WAY_TOLERANCE / profile.peak_velocity
    assert abs(deceleration_slack(profile)) <= RELATIVE * T + remainder_time
    assert [math.copysign(1, s.jerk) if s.jerk else 0 for s in segments] == [
        1, 0, -1, 0, -1, 0, 1
    ]
    # Each segment's start state is the closed form of the one before at its end.
    for before, segment in zip(segments, segments[1:]):
        if before.duration == 0:
            continue
        end_time = before.start + before.duration
        end = profile.at(end_time)
        allowed = tolerances(profile, end_time)
        for name, tolerance in zip(("acceleration", "velocity", "distance"), allowed):
            assert getattr(end, name) == pytest.approx(getattr(segment, name), abs=tolerance)


def test_segments_the_move_leaves_out_keep_their_place():
    # The sample values: the ramps meet, so neither phase has a constant
    # acceleration; the segments stay seven, with those two empty.
    segments = kurvex.mode1(**MODE1_SAMPLE).segments
    assert [s.duration == 0 for s in segments] == [False, True, False, False, False, True, False]
    assert segments[1].start == segments[2].start
    assert segments[0] == (0.0, segments[0].duration, 1e6, 0.0, 0.0, 0.0)
    start, duration, jerk, acceleration, velocity, distance = segments[3]
    assert velocity == pytest.approx(1000, rel=1e-15) and acceleration == 0 and jerk == 0


def test_exact_values_differ_from_the_rectangle_rule_of_the_arrays_by_the_stated_bound():
    p = kurvex.mode1(**MODE1_SAMPLE)
    exact = p.at(p.time[1:-1])
    step_of_velocity = p.sample_step * p.peak_acceleration
    assert np.max(np.abs(exact.velocity - p.velocity[1:-1])) <= step_of_velocity
    assert np.max(np.abs(exact.distance - p.distance[1:-1])) <= step_of_velocity * p.total_time
    # The arrays do not hold the exact values: that is what at() is for.
    assert np.max(np.abs(exact.velocity - p.velocity[1:-1])) > 0


def test_at_rests_before_the_start_and_after_the_end():
    p = kurvex.mode1(**MODE1_SAMPLE)
    end = p.at(p.total_time).distance
    for t in (-math.inf, -1.0, -1e-300, 0.0):
        assert p.at(t) == (0.0, 0.0, 0.0, 0.0)
    for t in (p.total_time, p.total_time + 1e-9, 1e300, math.inf):
        assert p.at(t) == (0.0, 0.0, 0.0, end)
    assert p.at(1e-12).jerk == 1e6


def test_at_takes_one_number_or_an_array_of_any_shape():
    p = kurvex.mode1(**MODE1_SAMPLE)
    one = p.at(0.1)
    assert isinstance(one, kurvex.State)
    assert all(type(x) is float for x in one)
    jerk, acceleration, velocity, distance = one
    assert (jerk, acceleration) == (0.0, 0.0)
    assert velocity == pytest.approx(1000)
    # An int and NumPy scalars are one time too.
    assert p.at(np.float32(0.125)) == p.at(0.125)
    assert p.at(0) == p.at(0.0)
    times = np.linspace(-0.01, 0.3, 24).reshape(2, 3, 4)
    arrays = p.at(times)
    for array in arrays:
        assert array.shape == (2, 3, 4) and array.dtype == np.float64
    for index in np.ndindex(times.shape):
        assert tuple(float(a[index]) for a in arrays) == p.at(float(times[index]))
    # Lists, and times in any order.
    listed = p.at([0.2, 0.01, 0.1])
    np.testing.assert_array_equal(listed.velocity, [p.at(t).velocity for t in (0.2, 0.01, 0.1)])
    assert p.at(np.array([])).distance.shape == (0,)


NOT_NUMBERS = [
    ("a text", "0.1"),
    ("bytes", b"0.1"),
    ("None", None),
    ("a bool", True),
    ("a complex number", 0.1 + 0j),
    ("a date", np.datetime64("2026-01-01")),
    ("an object", object()),
]


@pytest.mark.parametrize("method, name", [("at", "t"), ("time_at", "distance")])
@pytest.mark.parametrize("what, bad", NOT_NUMBERS, ids=[what for what, _ in NOT_NUMBERS])
def test_at_and_time_at_refuse_what_is_no_number_alone_and_in_an_array(method, name, what, bad):
    evaluate = getattr(kurvex.mode1(**MODE1_SAMPLE), method)
    arguments = [bad, [bad], np.array([bad, bad])]
    # NumPy reads a bool among floats as 1.0; the elements are not looked at.
    if not isinstance(bad, bool):
        arguments.append([[0.1, bad]])
    for argument in arguments:
        with pytest.raises(TypeError, match=f"^{method}\\(\\) argument '{name}' must be a number"):
            evaluate(argument)


@pytest.mark.parametrize("method", ["at", "time_at"])
def test_at_and_time_at_refuse_a_masked_array_a_nan_and_an_int_beyond_floats(method):
    evaluate = getattr(kurvex.mode1(**MODE1_SAMPLE), method)
    with pytest.raises(TypeError, match="not a masked array"):
        evaluate(np.ma.masked_array([0.1, 0.2], mask=[False, True]))
    for nan in (math.nan, np.float32("nan"), [0.1, math.nan], np.full((2, 2), math.nan)):
        with pytest.raises(ValueError, match="not a number"):
            evaluate(nan)
    with pytest.raises(TypeError, match="too large for a float"):
        evaluate(10**400)


@pytest.fixture
def point_limit():
    """A limit of 1000 points and samples per call, instead of 50 million."""
    before = kurvex._kurvex._set_sample_limit(1000)
    yield 1000
    kurvex._kurvex._set_sample_limit(before)


def test_the_point_limit_holds_at_exactly_its_count_for_at_time_at_and_sample(point_limit):
    p = kurvex.mode1(**MODE1_SAMPLE)
    assert p.at(np.zeros(point_limit)).distance.shape == (point_limit,)
    assert p.time_at(np.zeros((10, point_limit // 10))).shape == (10, point_limit // 10)
    # 999 grid times below the total time and the total time itself.
    step = p.total_time / (point_limit - 1.5)
    assert len(p.sample(step).time) == point_limit
    for evaluate in (p.at, p.time_at):
        with pytest.raises(ValueError, match=f"holds {point_limit + 1} .*at most {point_limit}"):
            evaluate(np.zeros(point_limit + 1))
    with pytest.raises(ValueError, match=f"gives {point_limit + 1} samples.*at most {point_limit}"):
        p.sample(p.total_time / (point_limit - 0.5))


def test_an_int_time_gives_floats():
    for value in kurvex.mode1(**MODE1_SAMPLE).at(0):
        assert type(value) is float


def test_time_at_gives_the_first_time_a_distance_is_reached():
    p = kurvex.mode1(**MODE1_SAMPLE)
    for t in np.linspace(0.001, p.total_time - 0.001, 37):
        distance = p.at(t).distance
        reached = p.time_at(distance)
        assert type(reached) is float
        assert reached == pytest.approx(t, abs=1e-12)
        assert p.at(reached).distance >= distance > p.at(np.nextafter(reached, 0)).distance
    times = np.linspace(0, p.total_time, 12).reshape(3, 4)
    np.testing.assert_allclose(p.time_at(p.at(times).distance), times, rtol=0, atol=1e-12)
    # Before the start and from the end on the move is at rest.
    assert p.time_at(0) == p.time_at(-5.0) == 0.0
    assert p.time_at(200) == p.total_time
    with pytest.raises(ValueError, match="never reaches the distance 201"):
        p.time_at(201.0)
    with pytest.raises(ValueError, match="never reaches"):
        p.time_at([1.0, 250.0])


def test_sample_gives_the_exact_move_on_the_drives_grid_without_the_limit_of_2000():
    # 10000 units at 1000 units/s: 10.06 s, 80,506 grid times below the end.
    p = kurvex.mode1(**dict(MODE1_SAMPLE, distance=10000.0))
    samples = p.sample()
    assert isinstance(samples, kurvex.Samples)
    count = math.ceil(p.total_time / 0.000125)
    assert len(samples.time) == count + 1 > 2000
    np.testing.assert_array_equal(samples.time[:-1], np.arange(count) * 0.000125)
    assert samples.time[-1] == p.total_time
    exact = p.at(samples.time)
    for name in ("jerk", "acceleration", "velocity", "distance"):
        np.testing.assert_array_equal(getattr(samples, name), getattr(exact, name))
    for array in samples:
        assert array.shape == samples.time.shape and array.dtype == np.float64


@pytest.mark.parametrize("step", [0.001, 0.25, 0.2632455532033676, 1.0, 1e6])
def test_sample_ends_at_the_total_time_whatever_the_step(step):
    p = kurvex.mode1(**MODE1_SAMPLE)
    time = p.sample(step).time
    assert time[0] == 0 and time[-1] == p.total_time
    assert np.all(np.diff(time) > 0)
    assert np.all(time[:-1] == np.arange(len(time) - 1) * step)


def test_sample_refuses_more_than_50_million_samples_naming_the_count():
    p = kurvex.mode2(**MODE2_SAMPLE).profile
    with pytest.raises(ValueError, match=r"gives 10646000001 samples.*at most 50000000"):
        p.sample(1e-9)


@pytest.mark.parametrize("step", [0.0, -0.001, math.nan, math.inf])
def test_sample_refuses_a_step_that_is_no_positive_number(step):
    with pytest.raises(ValueError, match="step"):
        kurvex.mode1(**MODE1_SAMPLE).sample(step)


def test_a_failed_calculation_has_no_move_to_evaluate():
    with pytest.raises(kurvex.ProfileError) as raised:
        kurvex.mode1(**dict(MODE1_SAMPLE, velocity=3000.0))
    failed = raised.value.result
    assert failed.segments == ()
    for evaluate in (lambda: failed.at(0.1), lambda: failed.time_at(1.0), failed.sample):
        with pytest.raises(ValueError, match="failed"):
            evaluate()
