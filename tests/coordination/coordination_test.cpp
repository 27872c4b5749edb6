#include "coordination/axis_trial.h"
#include "coordination/coordinated_inputs.h"
#include "coordination/coordinated_parameter_file.h"
#include "coordination/coordination.h"
#include "coordination/fitted_split.h"
#include "coordination/path_deviation.h"
#include "engine/exact_profile.h"

#include "engine/calculator_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

namespace {

// The drive's jerk step: Mode 2 raises every jerk to the next multiple of it
// and one unit beyond.
constexpr double kJerkStep = 1.25e8 / 8388608;
// Times of one move agree to this (s): sums of a few products of doubles.
constexpr double kTimeTolerance = 1e-9;
// Velocities and accelerations of a result against a limit, relative: the
// acceleration Mode 2 finds is a root computed in doubles.
constexpr double kLimitTolerance = 1e-12;
// Small seeded sets for CI; raise by hand for a long run.
constexpr int kSets = 60;

std::string Describe(const std::vector<Mode1Inputs> &axes)
{
    std::ostringstream text;
    text.precision(17);
    for (const Mode1Inputs &a : axes) {
        text << "{" << a.way << ", " << a.velocity << ", " << a.acceleration << ", "
             << a.deceleration << ", " << a.accJerk << ", " << a.decJerk << ", "
             << a.unitsPerRevolution << "} ";
    }
    return text.str();
}

// An axis of a gantry or a pick-and-place unit, in millimetres: 50 to 1000
// of them at 50 to 2000 mm/s, each with accelerations and jerks of its own
// (the deceleration and its jerk within a factor of two of the
// acceleration's), in whole numbers as the program's table holds them.
Mode1Inputs GeneratedAxis(std::mt19937_64 &random)
{
    Mode1Inputs axis;
    axis.unitsPerRevolution = LogUniform(random, 1, 20);
    axis.way = LogUniform(random, 50, 1000);
    axis.velocity = std::round(LogUniform(random, 50, 2000));
    axis.acceleration = std::round(LogUniform(random, 500, 40000));
    axis.deceleration = std::round(axis.acceleration * LogUniform(random, 0.5, 2));
    axis.accJerk = std::round(LogUniform(random, 1e4, 2e6));
    axis.decJerk = std::round(axis.accJerk * LogUniform(random, 0.5, 2));
    return axis;
}

bool MovesAlone(const Mode1Inputs &axis)
{
    ProfileCalculator alone;
    axis.ApplyTo(alone);
    return alone.CalculateMode1() == 1;
}

// Every axis of a set passes Mode 1 alone.
std::vector<Mode1Inputs> GeneratedSet(std::mt19937_64 &random, std::size_t count)
{
    std::vector<Mode1Inputs> axes;
    while (axes.size() < count) {
        const Mode1Inputs axis = GeneratedAxis(random);
        if (MovesAlone(axis))
            axes.push_back(axis);
    }
    return axes;
}

struct AloneMove {
    double time;     // s
    double accTime;  // s
    double decTime;  // s
};

AloneMove MoveAlone(const Mode1Inputs &axis)
{
    ProfileCalculator c;
    axis.ApplyTo(c);
    EXPECT_EQ(c.CalculateMode1(), 1);
    return {c.ProfileSeries.TotalTime, c.ProfileSeries.AccTime, c.ProfileSeries.DecTime};
}

// The ramp time of a phase: its constant acceleration over its jerk.
double Ramp(double acceleration, double jerk) { return acceleration / jerk; }

// How far an axis's distance can depart from the leading axis's scaled copy
// when the two follow the same phase times but their ramps differ.
//
// Within an accelerating phase of length t that reaches v, an S-curve with
// ramps of x·t (jerk up, constant acceleration v / ((1 - x)·t), jerk down)
// is point-symmetric about (t/2, v/2), so two of them cover the same
// distance v·t/2 over the phase and differ most at its middle, where the
// distance travelled is v·t·f(x), f(x) = (1/8 - x/4 + x²/6) / (1 - x). Its
// derivative, (-1/8 + x/3 - x²/6) / (1 - x)², lies in [-1/8, 0] for x in
// [0, 1/2], so two ramps r1 and r2 part by at most v·|r1 - r2|/8. The
// constant phase adds nothing (both have left the phase with the same
// distance), and the decelerating phase is the same argument again.
double RampBound(double velocity, double ramp1, double ramp2)
{
    return velocity * std::fabs(ramp1 - ramp2) / 8;
}

double DeviationExplainedByRounding(const ProfileCalculator &leading,
                                    const ProfileCalculator &axis, double scale)
{
    const double v = scale * leading.ResultVelocity;
    const double acc = RampBound(v, Ramp(axis.ResultAcceleration, axis.ResultAccJerk),
                                 Ramp(leading.ResultAcceleration, leading.ResultAccJerk));
    const double dec = RampBound(v, Ramp(axis.ResultDecceleration, axis.ResultDecJerk),
                                 Ramp(leading.ResultDecceleration, leading.ResultDecJerk));
    return std::max(acc, dec);
}

// The largest departure on a dense grid, from nothing but the two moves.
double SampledDeviation(const ExactProfile &leading, const ExactProfile &axis, double scale)
{
    constexpr int kPoints = 20000;
    const double end = std::max(leading.TotalTime(), axis.TotalTime());
    double largest = 0;
    for (int i = 0; i <= kPoints; ++i) {
        const double t = end * i / kPoints;
        largest = std::max(largest, std::fabs(axis.At(t).distance - scale * leading.At(t).distance));
    }
    return largest;
}

// The axis's Mode 2 parameter file, run as the program runs it through its
// table, gives the very move of the coordination.
void ExpectTheParameterFileGivesTheMove(const CoordinatedAxis &axis)
{
    ParameterFileRun run;
    ASSERT_EQ(run.RunLoaded(CoordinatedParameterFile(axis.mode2, "axis.ini", "axis")), 1);
    const ProfileCalculator &file = run.Calculator();
    const ProfileCalculator &coordinated = *axis.calculator;
    EXPECT_EQ(file.ResultVelocity, coordinated.ResultVelocity);
    EXPECT_EQ(file.ResultAcceleration, coordinated.ResultAcceleration);
    EXPECT_EQ(file.ResultDecceleration, coordinated.ResultDecceleration);
    EXPECT_EQ(file.ResultAccJerk, coordinated.ResultAccJerk);
    EXPECT_EQ(file.ResultDecJerk, coordinated.ResultDecJerk);
    EXPECT_EQ(file.ProfileSeries.SampleDistance, coordinated.ProfileSeries.SampleDistance);
}

void ExpectWithinOwnLimits(const CoordinatedAxis &axis)
{
    const ProfileSeries &move = axis.calculator->ProfileSeries;
    const Mode1Inputs &limits = axis.mode1;
    EXPECT_LE(move.PeakVelocity, limits.velocity * (1 + kLimitTolerance));
    EXPECT_LE(move.PeakAcceleration, limits.acceleration * (1 + kLimitTolerance));
    EXPECT_LE(move.PeakDecceleration, limits.deceleration * (1 + kLimitTolerance));
    EXPECT_LE(axis.calculator->AccJerk, limits.accJerk + kJerkStep + 1);
    EXPECT_LE(axis.calculator->DecJerk, limits.decJerk + kJerkStep + 1);
}

void ExpectCoordinated(const std::vector<Mode1Inputs> &inputs, const Coordination &c)
{
    ASSERT_TRUE(c.time && c.leadingAxis);
    std::vector<AloneMove> alone;
    for (const Mode1Inputs &axis : inputs)
        alone.push_back(MoveAlone(axis));
    const auto slowest = static_cast<std::size_t>(
        std::max_element(alone.begin(), alone.end(),
                         [](const AloneMove &a, const AloneMove &b) { return a.time < b.time; }) -
        alone.begin());
    EXPECT_EQ(*c.leadingAxis, slowest);
    const double timeMs = c.axes[slowest].mode2.posTime;
    EXPECT_EQ(timeMs, std::round(timeMs)) << "whole milliseconds";
    EXPECT_NEAR(*c.time * 1000, timeMs, 1e-9);
    if (!c.raisedBy)
        EXPECT_EQ(timeMs, std::ceil(alone[slowest].time * 1000));
    else
        EXPECT_GT(timeMs, std::ceil(alone[slowest].time * 1000));

    const CoordinatedAxis &leading = c.axes[slowest];
    ASSERT_TRUE(leading.joined) << leading.refusal;
    for (std::size_t k = 0; k < c.axes.size(); ++k) {
        SCOPED_TRACE("axis " + std::to_string(k));
        const CoordinatedAxis &axis = c.axes[k];
        if (!axis.joined)
            continue;
        EXPECT_GE(*c.time, alone[k].time);
        const ProfileSeries &move = axis.calculator->ProfileSeries;
        // Started together, the axes arrive together and change phase together.
        EXPECT_NEAR(move.TotalTime, *c.time, kTimeTolerance);
        EXPECT_NEAR(move.AccTime, leading.calculator->ProfileSeries.AccTime, kTimeTolerance);
        EXPECT_NEAR(move.DecTime, leading.calculator->ProfileSeries.DecTime, kTimeTolerance);
        ExpectWithinOwnLimits(axis);
        ExpectTheParameterFileGivesTheMove(axis);

        const double scale = axis.mode1.way / leading.mode1.way;
        const ExactProfile reference(*leading.calculator);
        const ExactProfile own(*axis.calculator);
        ASSERT_TRUE(axis.pathDeviation);
        const double sampled = SampledDeviation(reference, own, scale);
        const double rounding = 1e-9 * axis.mode1.way;
        EXPECT_GE(*axis.pathDeviation, sampled - rounding);
        EXPECT_LE(*axis.pathDeviation, sampled * 1.01 + rounding);
        EXPECT_LE(*axis.pathDeviation,
                  DeviationExplainedByRounding(*leading.calculator, *axis.calculator, scale) +
                      rounding);
    }
}

TEST(Coordination, GeneratedSetsOfTwoToSixAxesStartArriveAndChangePhaseTogether)
{
    std::mt19937_64 random(26);
    int joinedSets = 0;
    for (int set = 0; set < kSets; ++set) {
        const std::vector<Mode1Inputs> inputs =
            GeneratedSet(random, 2 + static_cast<std::size_t>(set % 5));
        SCOPED_TRACE(Describe(inputs));
        const Coordination c = CoordinateAxes(inputs);
        ExpectCoordinated(inputs, c);
        joinedSets += c.AllJoined() ? 1 : 0;
        if (HasFatalFailure())
            return;
    }
    // The sets are realistic: most of them move as one.
    EXPECT_GT(joinedSets, kSets * 3 / 4);
}

// An axis whose limits are those of leading scaled to its distance, or wider:
// it can follow the leading axis exactly.
Mode1Inputs Follower(std::mt19937_64 &random, const Mode1Inputs &leading)
{
    std::uniform_real_distribution<double> share(0.05, 1);
    std::uniform_real_distribution<double> wider(1, 3);
    for (;;) {
        const double scale = share(random);
        Mode1Inputs axis = leading;
        axis.way = leading.way * scale;
        axis.velocity = std::ceil(leading.velocity * scale * wider(random));
        axis.acceleration = std::ceil(leading.acceleration * scale * wider(random));
        axis.deceleration = std::ceil(leading.deceleration * scale * wider(random));
        axis.accJerk = std::ceil(leading.accJerk * scale * wider(random));
        axis.decJerk = std::ceil(leading.decJerk * scale * wider(random));
        if (MovesAlone(axis))
            return axis;
    }
}

TEST(Coordination, AxesThatCanFollowTheLeadingOneStayOnTheStraightLine)
{
    std::mt19937_64 random(2026);
    for (int set = 0; set < kSets; ++set) {
        std::vector<Mode1Inputs> inputs = GeneratedSet(random, 1);
        for (int k = 0; k < set % 5 + 1; ++k)
            inputs.push_back(Follower(random, inputs.front()));
        SCOPED_TRACE(Describe(inputs));
        const Coordination c = CoordinateAxes(inputs);
        ASSERT_TRUE(c.AllJoined());
        ExpectCoordinated(inputs, c);
        if (HasFatalFailure())
            return;
    }
}

// A gantry: X 400 mm, Y 150 mm, each alone in its own time.
const std::vector<Mode1Inputs> kGantry = {
    {400, 800, 8000, 8000, 200000, 200000, 10},
    {150, 600, 6000, 6000, 150000, 150000, 5},
};

// Whether the leading axis of axes (alone: the first) moves in timeMs with
// none of its choices of maximum acceleration, in its own split or in one
// fitted to all the axes.
bool LeadingRefusedAt(const std::vector<Mode1Inputs> &axes, double timeMs)
{
    const AloneMove alone = MoveAlone(axes[0]);
    const CoordinatedInputs inputs(axes[0], alone.accTime, alone.decTime, alone.time);
    std::vector<PhaseSplit> splits{inputs.LeadingSplit(timeMs)};
    if (const std::optional<PhaseSplit> fitted = FitSplit(axes, timeMs))
        splits.push_back(*fitted);
    for (const PhaseSplit &split : splits) {
        for (double maximum : inputs.MaxAccelerations(axes[0], std::nullopt)) {
            if (TryAxis(axes[0], inputs.For(axes[0], split, maximum)).joined)
                return false;
        }
    }
    return true;
}

TEST(Coordination, TheSlowestAxisSetsTheTimeAndTheSplitInWholeMilliseconds)
{
    const Coordination c = CoordinateAxes(kGantry);
    ASSERT_TRUE(c.AllJoined());
    // X alone: 0.1 + 0.04 s accelerating, 400 / 800 - 0.14 s constant and
    // 0.14 s decelerating, 0.64 s; Y alone: 0.1 + 0.04, 150 / 600 - 0.14 and
    // 0.14 s, 0.39 s. X leads.
    EXPECT_EQ(c.leadingAxis, 0u);
    const double timeMs = *c.time * 1000;
    // 640 ms, unless X's own Mode 2 refuses that: its velocity then comes out
    // a rounding above its 800 units/s.
    if (timeMs > 640) {
        EXPECT_EQ(c.raisedBy, 0u);
        EXPECT_TRUE(LeadingRefusedAt(kGantry, timeMs - 1));
    }
    // Every axis accelerates and decelerates for 0.14 / 0.64 of the time,
    // rounded up to a whole millisecond; Mode 2 is given the middle of that
    // millisecond as a share with six decimals.
    const double phaseMs = std::ceil(7 * timeMs / 32); // 0.14 / 0.64 = 7 / 32
    const double share = std::round((phaseMs + 0.5) / timeMs * 1e8) / 1e6;
    for (const CoordinatedAxis &axis : c.axes) {
        EXPECT_EQ(axis.mode2.posTime, timeMs);
        EXPECT_EQ(axis.mode2.periodOfAcc, share);
        EXPECT_EQ(axis.mode2.periodOfDec, share);
        EXPECT_EQ(axis.mode2.wayNumerator, axis.mode1.unitsPerRevolution);
        EXPECT_EQ(axis.mode2.wayDenominator, 1);
    }
    // Y follows X at 150 / 400 of its acceleration and velocity: a scaled copy.
    EXPECT_EQ(c.axes[0].mode2.maxAcceleration, 8000);
    EXPECT_EQ(c.axes[1].mode2.maxAcceleration, 3000);
    EXPECT_DOUBLE_EQ(c.axes[1].calculator->ResultVelocity,
                     c.axes[0].calculator->ResultVelocity * 150 / 400);
    EXPECT_EQ(c.axes[0].pathDeviation, 0);
}

TEST(Coordination, AnAsymmetricLeadingMoveRaisesTheTimeAsLittleAsItMust)
{
    // The leading axis decelerates at a quarter of its acceleration, but Mode
    // 2 has one limit for both: at its own time its accelerating phase cannot
    // reach the velocity with 250 units/s².
    const std::vector<Mode1Inputs> axes = {
        {100, 100, 1000, 250, 100000, 100000, 1},
        {50, 100, 1000, 1000, 100000, 100000, 1},
    };
    const Coordination c = CoordinateAxes(axes);
    ASSERT_TRUE(c.AllJoined());
    EXPECT_EQ(c.leadingAxis, 0u);
    EXPECT_EQ(c.raisedBy, 0u);
    ExpectCoordinated(axes, c);
    // One millisecond less and the leading axis still wants more time.
    EXPECT_TRUE(LeadingRefusedAt(axes, *c.time * 1000 - 1));
}

// What each axis of a coordination says, to compare two of them.
std::vector<double> Outcome(const Coordination &c, const std::vector<std::size_t> &axes)
{
    std::vector<double> figures{*c.time};
    for (std::size_t k : axes) {
        const ProfileCalculator &r = *c.axes[k].calculator;
        figures.insert(figures.end(), {r.ResultVelocity, r.ResultAcceleration, r.ResultAccJerk,
                                       r.ResultDecceleration, r.ResultDecJerk,
                                       r.ProfileSeries.TotalTime, *c.axes[k].pathDeviation});
    }
    return figures;
}

TEST(Coordination, AnAxisThatCannotJoinIsNamedAndLeavesTheOthersAsTheyWere)
{
    // A slow axis of 100 units at 1 unit/s: about 100 s.
    const std::vector<Mode1Inputs> slow = {{100, 1, 10, 10, 1000, 1000, 1},
                                           {50, 1, 10, 10, 1000, 1000, 1}};
    const struct {
        const char *name;
        std::vector<Mode1Inputs> others;
        Mode1Inputs axis;
        std::vector<int> codes;
        const char *refusal;
    } cases[] = {
        // 3000 units/s is beyond the drive's 2000 for 1 unit per revolution.
        {"Mode 1 refuses it alone", kGantry, {100, 3000, 8000, 8000, 200000, 200000, 1}, {-11},
         "velocity 3000 > 2000.00 (J6 - Limit)"},
        // 0.0001 units over 100 s wants a jerk far below the 50 units/s³
        // Mode 2 sets at least, which no ramp of 1 ms or more reaches.
        {"too little to move in the time", slow, {0.0001, 1, 100, 100, 10000, 10000, 1},
         {ProfileCalculator::NoAccelerationJerk}, "Calculating acceleration jerk"},
        // Its own jerk is 30 units/s³, 45.7 rounded up to the drive's jerk
        // step, and Mode 2 sets no jerk below 50, however long the time.
        {"a jerk Mode 2 cannot set", kGantry, {0.01, 1, 1, 1, 30, 30, 0.01},
         {AxisTrial::AccJerkAboveAxisLimit}, "acceleration jerk "},
        // Such an axis leading, the slowest alone: at its own time Mode 2
        // finds no jerk of 50 or more for one of its phases.
        {"the slowest cannot join", kGantry, {0.5, 1, 1, 1, 30, 30, 0.01},
         {ProfileCalculator::NoAccelerationJerk, ProfileCalculator::NoDecelerationJerk},
         "Calculating "},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        const Coordination without = CoordinateAxes(test.others);
        std::vector<Mode1Inputs> axes = test.others;
        axes.insert(axes.begin() + 1, test.axis);
        const Coordination c = CoordinateAxes(axes);
        EXPECT_FALSE(c.AllJoined());
        const CoordinatedAxis &refused = c.axes[1];
        EXPECT_FALSE(refused.joined);
        EXPECT_NE(std::find(test.codes.begin(), test.codes.end(), refused.failureCode),
                  test.codes.end())
            << refused.failureCode;
        EXPECT_EQ(refused.refusal.rfind(test.refusal, 0), 0u) << refused.refusal;
        EXPECT_FALSE(refused.pathDeviation);
        EXPECT_NE(refused.calculator, nullptr) << "its Mode 2, for the record";
        EXPECT_TRUE(c.axes[0].joined && c.axes[2].joined);
        EXPECT_EQ(c.leadingAxis, 0u);
        EXPECT_EQ(Outcome(c, {0, 2}), Outcome(without, {0, 1}));
    }
}

TEST(Coordination, WithoutAnyAxisThatMovesAloneThereIsNoCommonTime)
{
    const Coordination c = CoordinateAxes({{0, 800, 8000, 8000, 200000, 200000, 1}});
    EXPECT_FALSE(c.time);
    EXPECT_FALSE(c.leadingAxis);
    ASSERT_EQ(c.axes.size(), 1u);
    EXPECT_FALSE(c.axes[0].joined);
    EXPECT_EQ(c.axes[0].refusal, "distance <= 0");
    EXPECT_EQ(c.axes[0].calculator, nullptr);
    EXPECT_TRUE(CoordinateAxes({}).axes.empty());
}

ExactProfile Mode1Move(const Mode1Inputs &inputs, ProfileCalculator &c)
{
    inputs.ApplyTo(c);
    EXPECT_EQ(c.CalculateMode1(), 1);
    return ExactProfile(c);
}

TEST(PathDeviation, IsZeroForAScaledCopyAndTheMidPhaseGapOfTwoRamps)
{
    // Twice the distance with every limit doubled: the same times, twice the
    // distance at every moment.
    ProfileCalculator c1, c2, c3;
    const ExactProfile move = Mode1Move({200, 100, 1000, 1000, 10000, 10000, 1}, c1);
    const ExactProfile doubled = Mode1Move({400, 200, 2000, 2000, 20000, 20000, 1}, c2);
    EXPECT_NEAR(PathDeviation(move, doubled, 2), 0, 1e-12);
    EXPECT_NEAR(PathDeviation(doubled, move, 0.5), 0, 1e-12);

    // The same velocity 100 reached in the same 0.2 s, once with ramps of
    // half the phase (x = 1/2: jerk 10000, acceleration 1000) and once with
    // ramps of a quarter (x = 1/4: acceleration 100 / 0.15, jerk 4 / 0.2
    // times that); the deceleration is the same. At the middle of the phase
    // they are v·t·(f(1/4) - f(1/2)) = 100 · 0.2 · (7/72 - 6/72) apart.
    const double a = 100 / 0.15;
    const ExactProfile quarterRamps = Mode1Move({200, 100, a, 1000, a / 0.05, 10000, 1}, c3);
    EXPECT_NEAR(PathDeviation(move, quarterRamps, 1), 100 * 0.2 / 72, 1e-9);
}

} // namespace
