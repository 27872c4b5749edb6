#include "engine/profile_calculator.h"

#include "engine/profile_math.h"
#include "text/number_text.h"

#include <cmath>

namespace {

// Jerks below this cannot be set on the drive (units/s³).
constexpr double kMinJerk = 50;
// A jerk ramp shorter than this (s) is not accepted by the jerk bisection.
constexpr double kMinRampTime = 0.001;
constexpr int kMaxBisectionPasses = 100;

struct Mode2Input {
    double value;
    const char *name;
};

// Of two inputs whose quotient is beyond the double range, the numerator is
// the one out of range when it lies farther from 1 (on a logarithmic scale)
// than the denominator.
bool NumeratorOutOfRange(double numerator, double denominator)
{
    return std::fabs(numerator) * std::fabs(denominator) >= 1;
}

Mode2Input OutOfRangeInput(const Mode2Input &numerator, const Mode2Input &denominator)
{
    return NumeratorOutOfRange(numerator.value, denominator.value) ? numerator : denominator;
}

// The input that puts the minimum positioning time beyond the double range:
// P grows with MaxAcc / K, Q with Distance / MaxAcc, and the jerk limit K with
// the way numerator over the way denominator.
Mode2Input MinimumTimeOutOfRange(const ProfileCalculator &c, double P, double K)
{
    const Mode2Input maxAcc{c.MaxAcc, "max. acceleration"};
    if (std::isfinite(P * 0.5 * (P * 0.5)))
        return OutOfRangeInput({c.Distance, "distance"}, maxAcc);
    if (NumeratorOutOfRange(c.MaxAcc, K))
        return maxAcc;
    return OutOfRangeInput({c.WayDenominator, "way denominator"},
                           {c.WayNumerator, "way numerator"});
}

// Finite inputs whose quotient overflows make a limit that no finite input
// can meet; the message names the input instead of an infinite figure.
std::string OutOfRange(const Mode2Input &input, const char *consequence)
{
    return std::string(input.name) + ' ' + FormatGeneral(input.value) + " is out of range (" +
           consequence + ')';
}

} // namespace

// Every expression keeps the order of operations in which the calculation is
// defined, so that results agree to the bit with any calculation of the same
// steps; comparisons are exact.
int ProfileCalculator::CalculateMode2()
{
    // Stage 1: preparation.
    CalcOk = 0;
    Mode2ParametersFound = 0;
    DriveLimitsChecked = 0;
    const double K = std::fabs(WayNumerator) * 20000000 / std::fabs(WayDenominator);
    const double Tp = std::fabs(PosTime) * 0.001;
    if (PeriodOfAcc < 1 && PeriodOfAcc != 0)
        return Fail(AccPeriodTooLow, "period of acceleration to low");
    if (PeriodOfDec < 1 && PeriodOfDec != 0)
        return Fail(DecPeriodTooLow, "period of decceleration to low");
    // Infinite or undefined inputs end here, before they can reach the
    // divisions and bisections below.
    const Mode2Input inputs[] = {
        {PosTime, "positioning time"},
        {WayNumerator, "way numerator"},
        {WayDenominator, "way denominator"},
        {Distance, "distance"},
        {MaxVel, "max. velocity"},
        {MaxAcc, "max. acceleration"},
        {PeriodOfAcc, "period of acceleration"},
        {PeriodOfDec, "period of decceleration"},
    };
    for (const Mode2Input &input : inputs) {
        if (!std::isfinite(input.value))
            return Fail(NotFiniteInput, std::string(input.name) + " is not a finite number");
    }
    double pA = PeriodOfAcc * 0.01;
    double pD = PeriodOfDec * 0.01;
    double ta = std::floor(pA * Tp * 1000) * 0.001;
    double td = std::floor(Tp * pD * 1000) * 0.001;

    // Stage 2: a phase time left open takes the rest of the positioning time.
    if (ta == 0 && td == 0) {
        ta = Tp * 0.5;
        td = Tp * 0.5;
        pA = 0.5;
        pD = 0.52;
    }
    if (ta == 0 && td != 0) {
        ta = Tp - td;
        pA = 1 - pD;
    }
    if (ta != 0 && td == 0) {
        td = Tp - ta;
        pD = 1 - pA;
    }
    const double sigma = ta + td;
    if (sigma > Tp)
        return Fail(PeriodsTooHigh, "period of acc- / decceleration to high");

    // Stage 3: the velocity that covers the distance in the positioning time.
    if (Tp * MaxVel <= Distance) {
        const double lowestVelocity = Distance / Tp;
        if (std::isinf(lowestVelocity))
            return Fail(InputOutOfRange, OutOfRange(OutOfRangeInput({Distance, "distance"},
                                                                    {PosTime, "positioning time"}),
                                                    "no velocity is high enough"));
        return Fail(DistanceTooLong,
                    "distance to long too reach with velocity\nVelocity must be greater than " +
                        FormatFixed(lowestVelocity, 2) + " units/s");
    }
    double v = 0;
    if (sigma < Tp) {
        v = Distance / (Tp - ta * 0.5 - td * 0.5);
        if (v > MaxVel)
            return Fail(VelocityAboveMax,
                        "reached velocity higher than max. velocity\nVelocity has to be at least " +
                            FormatFixed(v, 2) + " units/s");
    }
    if (td == ta && sigma == Tp) {
        v = Distance / Tp * 2;
        if (v > MaxVel) {
            v = MaxVel;
            ta = Tp - Distance / MaxVel;
            if (ta < 0)
                return Fail(MaxVelocityTooLow, "maximum velocity too low");
            td = ta;
        }
    }
    if (ta + td == Tp) {
        v = Distance / (ta * 0.5 + td * 0.5);
        if (v > MaxVel) {
            v = MaxVel;
            ta = Tp - Distance / MaxVel;
            if (ta < 0)
                return Fail(VelocityTooLow, "velocity too low");
            td = ta;
        }
    }

    // Stage 4: the shortest positioning time, the positive root of
    // T² + P·T + Q = 0.
    const double p = ta < td ? pA : pD;
    double P = 0;
    double Q = 0;
    if (ta + td < Tp) {
        const double M = 2 * p - (pA + pD) * p;
        P = (pA + pD - 2) * MaxAcc * 2 / (M * K);
        Q = Distance * -2 / (M * MaxAcc);
    } else {
        P = MaxAcc * -1 / (p * K);
        Q = Distance * -2 / (p * MaxAcc);
    }
    const double Tmin = std::sqrt(P * 0.5 * (P * 0.5) - Q) - P * 0.5;
    if (std::isinf(Tmin))
        return Fail(InputOutOfRange, OutOfRange(MinimumTimeOutOfRange(*this, P, K),
                                                "no positioning time is long enough"));
    const bool tooShort = Tmin > PosTime * 0.001;

    // Stage 5: the smallest accelerations that reach v within the phase times
    // at the jerk limit: a solves a * (t - a / K) = v.
    bool accTooSmall = false;
    bool decTooSmall = false;
    double aMinA = 0;
    double aMinD = 0;
    const double tj = MaxAcc / K;
    if ((ta - tj) * MaxAcc < v) {
        const double h = ta * K * 0.5;
        aMinA = h - std::sqrt(h * h - v * K);
        accTooSmall = true;
    }
    if ((td - tj) * MaxAcc < v) {
        const double h = K * td * 0.5;
        aMinD = h - std::sqrt(h * h - v * K);
        decTooSmall = true;
    }
    if (accTooSmall && decTooSmall) {
        if (aMinA > aMinD)
            decTooSmall = false;
        if (aMinD > aMinA)
            accTooSmall = false;
    }

    // Stage 6: verdict.
    const std::string atLeastAcceleration = "Acceleration has to be at least ";
    if (tooShort && accTooSmall)
        return Fail(TimeAndAccelerationTooLow,
                    "Positioning time must be higher than " + FormatFixed(Tmin, 2) + " s\n" +
                        atLeastAcceleration + FormatFixed(aMinA, 2) + " units/s\xB2");
    if (tooShort && decTooSmall)
        return Fail(TimeAndDecelerationTooLow,
                    "Positioning time must be higher than " + FormatFixed(Tmin, 2) + " s\n" +
                        atLeastAcceleration + FormatFixed(aMinD, 2) + " units/s\xB2");
    if (tooShort)
        return Fail(PositioningTimeTooShort,
                    "Positioning time must be higher than " + FormatFixed(Tmin, 2) + " s");
    if (accTooSmall)
        return Fail(AccelerationTooLow,
                    "Velocity can not be reached with this acceleration time\n" +
                        atLeastAcceleration + FormatFixed(aMinA, 2) + " units/s\xB2");
    if (decTooSmall)
        return Fail(DecelerationTooLow,
                    "Velocity can not be slowed down with this decceleration time\n"
                    "Decceleration has to be at least " +
                        FormatFixed(aMinD, 2) + " units/s\xB2");

    // Stage 7: the jerks of triangular phases, or of trapezoidal ones where
    // the triangle's peak would exceed MaxAcc; jerks below the drive's minimum
    // are raised by lowering the acceleration.
    double jA = v * 4 / (ta * ta);
    double aA = jA * ta * 0.5;
    if (aA > MaxAcc) {
        jA = MaxAcc / (ta - v / MaxAcc);
        aA = MaxAcc;
    }
    double jD = v * 4 / (td * td);
    double dD = jD * td * 0.5;
    if (dD > MaxAcc) {
        jD = MaxAcc / (td - v / MaxAcc);
        dD = MaxAcc;
    }
    if (jA < kMinJerk && !RaiseJerk(v, ta, jA, aA))
        return Fail(NoAccelerationJerk, "Calculating acceleration jerk");
    if (jD < kMinJerk && !RaiseJerk(v, td, jD, dD))
        return Fail(NoDecelerationJerk, "Calculating Decceleration jerk");

    // Stage 8: each jerk moves up to the next whole multiple of the jerk step
    // and one unit beyond; the acceleration is then the one that reaches v
    // within the phase time at that jerk.
    jA = RoundedUpJerk(jA);
    double h = jA * ta * 0.5;
    aA = h - std::sqrt(h * h - jA * v);
    jD = RoundedUpJerk(jD);
    h = jD * td * 0.5;
    dD = h - std::sqrt(h * h - jD * v);

    // Stage 9: hand-over to Mode 1.
    ResultAccJerk = jA;
    ResultAcceleration = aA;
    ResultDecJerk = jD;
    ResultDecceleration = dD;
    ResultVelocity = v;
    ResultDistance = Distance;
    Mode2ParametersFound = 1;
    DecJerk = jD;
    AccJerk = jA;
    Decceleration = dD;
    Acceleration = aA;
    Velocity = v;
    Way = Distance;
    return CalculateMode1();
}

// Bisects the acceleration of a phase of length t downwards from its start
// value until the jerk that reaches v within t is at least the drive's minimum
// with a ramp of at least 1 ms. Returns false after 100 passes.
bool ProfileCalculator::RaiseJerk(double v, double t, double &jerk, double &acceleration)
{
    double high = acceleration;
    double low = 0;
    for (int pass = 0; pass < kMaxBisectionPasses; ++pass) {
        const double r = v / acceleration;
        bool up = r == t;
        if (!up) {
            jerk = acceleration / (t - r);
            up = jerk < 0 || acceleration / jerk < kMinRampTime;
            if (!up && jerk >= kMinJerk)
                return true;
        }
        if (up) {
            low = acceleration;
            acceleration = (acceleration + high) * 0.5;
        } else {
            high = acceleration;
            acceleration = (acceleration + low) * 0.5;
        }
    }
    return false;
}
