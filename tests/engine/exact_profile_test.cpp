#include "engine/exact_profile.h"

#include "calculator_fixture.h"
#include "engine/profile_calculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// Relative to the largest value of the quantity in the move.
constexpr double kRelativeTolerance = 1e-9;
// Small seeded sweeps for CI; raise kRandomMoves by hand for a long run.
constexpr int kRandomMoves = 300;

struct Mode1Move {
    const char *name;
    double way, velocity, acceleration, deceleration, accJerk, decJerk;
};

// Every shape of the seven segments: trapezoidal and triangular phases, with
// and without a constant velocity, unequal phases, a bisected peak velocity.
const Mode1Move kMoves[] = {
    {"sample values: triangular, constant velocity", 200, 1000, 40000, 40000, 1e6, 1e6},
    {"trapezoidal both", 5000, 1000, 20000, 30000, 1e6, 2e6},
    {"trapezoidal acceleration, triangular deceleration", 3000, 800, 5000, 40000, 1e6, 1e6},
    {"short move: bisected peak, triangular", 1, 1000, 40000, 40000, 1e6, 1e6},
    {"short move: bisected peak, trapezoidal", 40, 1000, 2000, 3000, 1e6, 1e6},
    {"long slow move", 100000, 1000, 40000, 40000, 1e6, 1e6},
};

void SetMove(ProfileCalculator &c, const Mode1Move &move)
{
    SetSampleValues(c);
    c.Way = move.way;
    c.Velocity = move.velocity;
    c.Acceleration = move.acceleration;
    c.Decceleration = move.deceleration;
    c.AccJerk = move.accJerk;
    c.DecJerk = move.decJerk;
}

struct Scales {
    double acceleration, velocity, distance;
};

Scales ScalesOf(const ProfileCalculator &c)
{
    const ProfileSeries &p = c.ProfileSeries;
    return {std::max(p.PeakAcceleration, p.PeakDecceleration), p.PeakVelocity, c.Way};
}

void ExpectJerkAndAccelerationOfTheSamples(const ProfileCalculator &c, const ExactProfile &exact)
{
    const ProfileSeries &p = c.ProfileSeries;
    for (int i = 0; i <= p.SampleCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const MotionState state = exact.At(p.SampleTime[index]);
        ASSERT_EQ(state.jerk, p.SampleJerk[index]) << "sample " << i;
        ASSERT_EQ(state.acceleration, p.SampleAcceleration[index]) << "sample " << i;
    }
}

// Each segment starts where the one before ends.
void ExpectSegmentsJoin(const ProfileCalculator &c, const ExactProfile &exact)
{
    const Scales scale = ScalesOf(c);
    const auto &segments = exact.Segments();
    double time = 0;
    for (std::size_t k = 0; k < segments.size(); ++k) {
        SCOPED_TRACE("segment " + std::to_string(k + 1));
        const ProfileSegment &segment = segments[k];
        EXPECT_GE(segment.duration, 0);
        EXPECT_NEAR(segment.start, time, kRelativeTolerance * c.ProfileSeries.TotalTime);
        time = segment.start + segment.duration;
        if (k == 0)
            continue;
        const ProfileSegment &before = segments[k - 1];
        // The segment before, evaluated at its end by its own closed form: the
        // end time belongs to it ((start, end]) unless it is empty.
        if (before.duration == 0)
            continue;
        const MotionState end = exact.At(before.start + before.duration);
        EXPECT_NEAR(end.acceleration, segment.acceleration,
                    kRelativeTolerance * scale.acceleration);
        EXPECT_NEAR(end.velocity, segment.velocity, kRelativeTolerance * scale.velocity);
        EXPECT_NEAR(end.distance, segment.distance, kRelativeTolerance * scale.distance);
    }
    EXPECT_NEAR(time, c.ProfileSeries.TotalTime, kRelativeTolerance * c.ProfileSeries.TotalTime);
}

// What the phases must come to, whatever the closed forms: the peak velocity
// at the end of the acceleration, half of it on average over each ramp phase,
// rest at the distance asked for.
void ExpectPhaseEnds(const ProfileCalculator &c, const ExactProfile &exact)
{
    const ProfileSeries &p = c.ProfileSeries;
    const Scales scale = ScalesOf(c);
    const MotionState accelerated = exact.At(p.AccTime);
    EXPECT_NEAR(accelerated.velocity, p.PeakVelocity, kRelativeTolerance * scale.velocity);
    EXPECT_NEAR(accelerated.distance, p.PeakVelocity * p.AccTime / 2,
                kRelativeTolerance * scale.distance);
    const MotionState atRest = exact.At(p.TotalTime);
    EXPECT_EQ(atRest.velocity, 0);
    EXPECT_EQ(atRest.acceleration, 0);
    EXPECT_EQ(atRest.jerk, 0);
    // Without a constant velocity the peak is bisected until the distance is
    // met within the engine's tolerance; what is left stretches the last
    // deceleration segment, by a little in these moves.
    const double tolerance = ExactProfile::RelativeEndRounding * scale.distance +
                             (c.HasConstVelocity == 1 ? 0 : 2 * c.WayTolerance);
    EXPECT_NEAR(exact.EndDistance(), c.Way, tolerance);
    EXPECT_NEAR(exact.At(p.TotalTime - p.DecTime).distance,
                exact.EndDistance() - p.PeakVelocity * p.DecTime / 2,
                kRelativeTolerance * scale.distance + tolerance);
}

// Central differences of the closed forms at times inside the segments: the
// distance changes with the velocity, the velocity with the acceleration and
// the acceleration with the jerk. The tolerances allow for the cubic's own
// error of the difference (h² times the jerk) and for the rounding of values
// far from zero divided by a short span.
void ExpectDerivatives(const ProfileCalculator &c, const ExactProfile &exact,
                       std::mt19937_64 &random)
{
    constexpr double kRounding = 1e-14;
    const Scales scale = ScalesOf(c);
    for (const ProfileSegment &segment : exact.Segments()) {
        if (segment.duration == 0)
            continue;
        const double h = segment.duration * 1e-3;
        std::uniform_real_distribution<double> inside(segment.start + 2 * h,
                                                      segment.start + segment.duration - 2 * h);
        for (int i = 0; i < 5; ++i) {
            const double t = inside(random);
            // The times as the doubles hold them: their difference is exact.
            const double earlier = t - h;
            const double later = t + h;
            const double span = later - earlier;
            const MotionState before = exact.At(earlier);
            const MotionState at = exact.At(t);
            const MotionState after = exact.At(later);
            SCOPED_TRACE("t = " + std::to_string(t));
            EXPECT_EQ(at.jerk, segment.jerk);
            EXPECT_NEAR((after.acceleration - before.acceleration) / span, at.jerk,
                        1e-9 * std::fabs(at.jerk) + kRounding * scale.acceleration / span);
            EXPECT_NEAR((after.velocity - before.velocity) / span, at.acceleration,
                        1e-9 * scale.acceleration + kRounding * scale.velocity / span);
            EXPECT_NEAR((after.distance - before.distance) / span, at.velocity,
                        h * h * std::fabs(at.jerk) + 1e-9 * scale.velocity +
                            kRounding * scale.distance / span);
        }
    }
}

// The sampled profile adds rectangles: its velocity trails the exact one by
// at most a step's worth of the peak acceleration per ramp, plus the steps' sum.
void ExpectNearTheSamples(const ProfileCalculator &c, const ExactProfile &exact)
{
    const ProfileSeries &p = c.ProfileSeries;
    const Scales scale = ScalesOf(c);
    const double velocityBound = 8 * p.SampleStep * scale.acceleration;
    const double distanceBound = velocityBound * p.TotalTime + 2 * p.SampleStep * scale.velocity;
    for (int i = 1; i < p.SampleCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const MotionState state = exact.At(p.SampleTime[index]);
        ASSERT_NEAR(state.velocity, p.SampleVelocity[index], velocityBound) << "sample " << i;
        ASSERT_NEAR(state.distance, p.SampleDistance[index], distanceBound) << "sample " << i;
    }
}

void ExpectExactProfileOf(const ProfileCalculator &c, std::mt19937_64 &random)
{
    const ExactProfile exact(c);
    ExpectJerkAndAccelerationOfTheSamples(c, exact);
    ExpectSegmentsJoin(c, exact);
    ExpectPhaseEnds(c, exact);
    ExpectDerivatives(c, exact, random);
    ExpectNearTheSamples(c, exact);
}

TEST(ExactProfile, FollowsEachShapeOfTheSevenSegments)
{
    std::mt19937_64 random(1);
    for (const Mode1Move &move : kMoves) {
        SCOPED_TRACE(move.name);
        ProfileCalculator c;
        SetMove(c, move);
        ASSERT_EQ(c.CalculateMode1(), 1) << c.ErrorText;
        ExpectExactProfileOf(c, random);
    }
}

TEST(ExactProfile, HasTheSegmentsOfTheSampleValues)
{
    ProfileCalculator c;
    SetMove(c, kMoves[0]);
    ASSERT_EQ(c.CalculateMode1(), 1);
    const ExactProfile exact(c);
    const auto &s = exact.Segments();
    const double ramp = std::sqrt(1000 / 1e6); // half of ta = 2 sqrt(v / J)
    const double jerks[] = {1e6, 0, -1e6, 0, -1e6, 0, 1e6};
    const double durations[] = {ramp, 0, ramp, c.ProfileSeries.ConstTime, ramp, 0, ramp};
    for (std::size_t k = 0; k < s.size(); ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(s[k].jerk, jerks[k]);
        EXPECT_NEAR(s[k].duration, durations[k], 1e-15);
    }
    EXPECT_NEAR(s[1].acceleration, 1e6 * ramp, 1e-9);
    EXPECT_NEAR(s[3].velocity, 1000, 1e-9);
    EXPECT_NEAR(s[3].distance, 1000 * ramp, 1e-9);
    EXPECT_EQ(s[0].acceleration, 0);
    EXPECT_EQ(s[0].velocity, 0);
    EXPECT_EQ(s[0].distance, 0);
}

// A move whose segment ends come a rounding apart in the wrong order: the
// constant acceleration's end before its start, and the jerk into the
// deceleration's end before the constant velocity's, a sample step apart, so
// that samples fall between.
void OverlapEnds(ProfileCalculator &c)
{
    const double step = c.ProfileSeries.SampleStep;
    c.SegmentEnd[1] = c.SegmentEnd[0] - 3.5 * step;
    c.SegmentEnd[4] = c.SegmentEnd[3] - 2.5 * step;
    ASSERT_EQ(c.SampleProfile(), 1);
}

TEST(ExactProfile, RestsBeforeTheStartAndAfterTheEnd)
{
    const struct {
        const char *name;
        Mode1Move move;
        bool overlapping;
    } cases[] = {
        {"ends in order", kMoves[1], false},
        {"ends overlapping", kMoves[1], true},
        // 1e17 s at constant velocity: the deceleration's ramps (0.03 s) round
        // away, and its segments end at the total time.
        {"deceleration rounded away", {"long", 1e20, 1000, 40000, 40000, 1e6, 1e6}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProfileCalculator calculator;
        SetMove(calculator, c.move);
        ASSERT_EQ(calculator.CalculateMode1(), 1);
        if (c.overlapping)
            OverlapEnds(calculator);
        const ExactProfile exact(calculator);
        const double T = calculator.ProfileSeries.TotalTime;
        ASSERT_GT(exact.EndDistance(), 0);
        for (const double t : {-HUGE_VAL, -1.0, -1e-300, 0.0}) {
            SCOPED_TRACE(t);
            const MotionState state = exact.At(t);
            EXPECT_EQ(state.jerk, 0);
            EXPECT_EQ(state.acceleration, 0);
            EXPECT_EQ(state.velocity, 0);
            EXPECT_EQ(state.distance, 0);
        }
        for (const double t : {T, std::nextafter(T, HUGE_VAL), T + 1, 2 * T + 1, HUGE_VAL}) {
            SCOPED_TRACE(t);
            const MotionState state = exact.At(t);
            EXPECT_EQ(state.jerk, 0);
            EXPECT_EQ(state.acceleration, 0);
            EXPECT_EQ(state.velocity, 0);
            EXPECT_EQ(state.distance, exact.EndDistance());
        }
        EXPECT_TRUE(std::isnan(exact.At(NAN).distance));
        // Just inside the move it is still under way.
        EXPECT_GT(exact.At(T * 0.5).velocity, 0);
        EXPECT_EQ(exact.At(1e-12).jerk, calculator.AccJerk);
    }
}

// A bisected peak velocity leaves a little of the distance as constant-
// velocity time (here 2.4e-8 s) that no segment holds; the constant
// deceleration lasts that much longer instead, as in the samples, and the end
// misses the distance by more than the bisection's tolerance (1.09e-5 units).
TEST(ExactProfile, GivesTheLeftOverTimeOfABisectionToTheLastDecelerationSegment)
{
    ProfileCalculator c;
    SetMove(c, {"bisected", 10, 1000, 40000, 40000, 1e6, 12139536});
    ASSERT_EQ(c.CalculateMode1(), 1);
    ASSERT_EQ(c.HasConstVelocity, 0);
    ASSERT_GT(c.ProfileSeries.ConstTime, 0);
    const ExactProfile exact(c);
    std::mt19937_64 random(5);
    ExpectExactProfileOf(c, random);
    EXPECT_EQ(exact.Segments()[3].duration, 0);
    double total = 0;
    for (const ProfileSegment &segment : exact.Segments())
        total += segment.duration;
    EXPECT_NEAR(total, c.ProfileSeries.TotalTime, 1e-15);
    // The constant deceleration (segment 6) holds the left-over time tc.
    const double ramp = c.Decceleration / c.DecJerk;
    const double tc = c.ProfileSeries.ConstTime;
    EXPECT_NEAR(exact.Segments()[5].duration, c.ProfileSeries.DecTime - 2 * ramp + tc, 1e-15);
    // The phases miss the distance by tc at the peak velocity; decelerating
    // tc longer at the velocity D ramp / 2 gains D ramp tc / 2 and the last
    // ramp, D tc slower, loses D tc ramp: 9.3e-6 + 1.6e-6 units in all.
    const double missed = tc * c.ProfileSeries.PeakVelocity + c.Decceleration * tc * ramp / 2;
    EXPECT_NEAR(exact.EndDistance(), c.Way - missed, 1e-9);
    EXPECT_GT(missed, c.WayTolerance);
}

TEST(ExactProfile, EvaluatesArraysOfTimesInAnyOrderAsOneByOne)
{
    ProfileCalculator c;
    SetMove(c, kMoves[2]);
    ASSERT_EQ(c.CalculateMode1(), 1);
    const ExactProfile exact(c);
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> time(-0.1, c.ProfileSeries.TotalTime + 0.1);
    std::vector<double> times(1000);
    std::generate(times.begin(), times.end(), [&] { return time(random); });
    times[7] = NAN;
    std::vector<double> jerk(times.size()), acceleration(times.size()), velocity(times.size()),
        distance(times.size());
    exact.Evaluate(times.data(), times.size(), jerk.data(), acceleration.data(), velocity.data(),
                   distance.data());
    for (std::size_t i = 0; i < times.size(); ++i) {
        SCOPED_TRACE(times[i]);
        const MotionState state = exact.At(times[i]);
        if (std::isnan(times[i])) {
            EXPECT_TRUE(std::isnan(distance[i]));
            continue;
        }
        EXPECT_EQ(jerk[i], state.jerk);
        EXPECT_EQ(acceleration[i], state.acceleration);
        EXPECT_EQ(velocity[i], state.velocity);
        EXPECT_EQ(distance[i], state.distance);
    }
}

// Ends a rounding apart in the wrong order make two segments hold at once for
// the times between them; the later one's values stand, as in the samples.
TEST(ExactProfile, TakesTheLaterSegmentWhereEndsOverlap)
{
    ProfileCalculator c;
    SetMove(c, kMoves[1]);
    ASSERT_EQ(c.CalculateMode1(), 1);
    OverlapEnds(c);
    const ExactProfile exact(c);
    ExpectJerkAndAccelerationOfTheSamples(c, exact);
    EXPECT_EQ(exact.Segments()[1].duration, 0);
    EXPECT_EQ(exact.Segments()[4].duration, 0);
}

TEST(ExactProfile, FitsGeneratedMode1Moves)
{
    std::mt19937_64 random(20261216);
    for (int i = 0; i < kRandomMoves; ++i) {
        ProfileCalculator c;
        SetRandomMode1Inputs(random, c);
        if (c.CalculateMode1() == 0)
            continue; // refused by the drive's limits
        SCOPED_TRACE(DescribeMode1(c));
        ExpectExactProfileOf(c, random);
        if (HasFailure())
            return;
    }
}

TEST(ExactProfile, FitsGeneratedMode2Moves)
{
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> share(0, 60);
    int calculated = 0;
    for (int i = 0; i < kRandomMoves; ++i) {
        ProfileCalculator c;
        SetSampleValues(c);
        c.PosTime = LogUniform(random, 10, 1e5);
        c.Distance = LogUniform(random, 1e-2, 1e4);
        c.MaxVel = LogUniform(random, 1e-1, 2000);
        c.MaxAcc = LogUniform(random, 10, 1e6);
        c.PeriodOfAcc = share(random);
        c.PeriodOfDec = share(random);
        if (c.CalculateMode2() == 0)
            continue;
        ++calculated;
        SCOPED_TRACE(DescribeMode1(c));
        ExpectExactProfileOf(c, random);
        if (HasFailure())
            return;
    }
    EXPECT_GT(calculated, kRandomMoves / 10) << "too few generated moves were calculated";
}

} // namespace
