#include "engine/profile_calculator.h"

#include <cmath>

// Every expression keeps the order of operations in which the profile is
// defined, so that results agree to the bit with any calculation of the same
// steps; the build forbids fused multiply-adds for the same reason.
int ProfileCalculator::CalculateMode1()
{
    ProfileSeries.TotalTime = 0;
    ProfileSeries.AccTime = 0;
    ProfileSeries.DecTime = 0;
    ProfileSeries.ConstTime = 0;
    ProfileSeries.PeakVelocity = 0;
    ProfileSeries.PeakAcceleration = 0;
    ProfileSeries.PeakDecceleration = 0;
    CalcOk = 0;
    ProfileSeries.SampleStep = 0.000125;

    if (CheckDriveLimits() != 0)
        return 0;

    const double S = Way;
    const double A = Acceleration;
    const double D = Decceleration;
    const double JA = AccJerk;
    const double JD = DecJerk;
    const double rA = 1 / JA;
    const double rD = 1 / JD;
    // Velocity gained by a full jerk ramp up to the acceleration and back to 0.
    const double vA = A * A * rA;
    const double vD = D * D * rD;

    double v = Velocity;
    double vHigh = Velocity;
    double vLow = 0;
    double ta = 0;
    double td = 0;
    double s = 0;
    // Without a constant-velocity segment the peak velocity is bisected until
    // acceleration and deceleration cover the distance within WayTolerance, or
    // until the bounds are neighbouring doubles: for distances so large that
    // their spacing exceeds the tolerance it could not be met otherwise.
    for (int pass = 0;; ++pass) {
        AccHasConstPhase = vA < v ? 1 : 0;
        DecHasConstPhase = vD < v ? 1 : 0;
        ta = AccHasConstPhase == 1 ? v / A + rA * A : 2 * std::sqrt(rA * v);
        td = DecHasConstPhase == 1 ? v / D + rD * D : 2 * std::sqrt(rD * v);
        s = v * ta * 0.5 + v * td * 0.5;
        if (pass == 0) {
            HasConstVelocity = s < S ? 1 : 0;
            if (HasConstVelocity == 1)
                break;
        }
        if (std::fabs(s - S) < WayTolerance)
            break;
        if (s - S > 0)
            vHigh = v;
        else
            vLow = v;
        const double mid = (vHigh + vLow) * 0.5;
        if (mid == vHigh || mid == vLow)
            break;
        v = mid;
    }

    double tc = (S - s) / v;
    const double T = tc + td + ta;
    if (tc < 0)
        tc = 0;
    // Finite inputs at the far ends of their ranges can still give a move time
    // beyond the double range, which no time grid can sample.
    if (!std::isfinite(T))
        return Fail(MoveTimeNotFinite, "total time is not a finite number");

    if (AccHasConstPhase == 1) {
        SegmentEnd[0] = rA * A;
        SegmentEnd[1] = ta - SegmentEnd[0];
    } else {
        SegmentEnd[0] = ta * 0.5;
        SegmentEnd[1] = ta * 0.5;
    }
    SegmentEnd[2] = ta;
    SegmentEnd[3] = HasConstVelocity == 1 ? ta + tc : ta;
    if (DecHasConstPhase == 1) {
        SegmentEnd[4] = rD * D + SegmentEnd[3];
        SegmentEnd[5] = T - rD * D;
    } else {
        SegmentEnd[4] = td * 0.5 + SegmentEnd[3];
        SegmentEnd[5] = td * 0.5 + SegmentEnd[3];
    }
    SegmentEnd[6] = T;

    ProfileSeries.TotalTime = T;
    ProfileSeries.AccTime = ta;
    ProfileSeries.DecTime = td;
    ProfileSeries.ConstTime = tc;
    ProfileSeries.PeakVelocity = v;
    ProfileSeries.PeakAcceleration = SegmentEnd[0] * JA;
    ProfileSeries.PeakDecceleration = (SegmentEnd[4] - SegmentEnd[3]) * JD;

    if (SampleProfile() == 0)
        return 0;
    CalcOk = 1;
    return 1;
}
