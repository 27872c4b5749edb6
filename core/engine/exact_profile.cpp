#include "engine/exact_profile.h"

#include "engine/profile_calculator.h"

#include <cmath>

ExactProfile::ExactProfile(const ProfileCalculator &calculator)
    : totalTime(calculator.ProfileSeries.TotalTime)
{
    const double *s = calculator.SegmentEnd;
    const double JA = calculator.AccJerk;
    const double JD = calculator.DecJerk;
    const double constantDeceleration = (s[4] - s[3]) * JD * -1.0;
    // Jerk, and the acceleration as origin, slope and offset, segment by
    // segment as the sampler writes them (its (s3 - t) * JA is (t - s3) * -JA
    // to the bit: a difference and a product change sign exactly).
    const struct {
        double jerk, origin, slope, offset;
    } shapes[SegmentCount] = {
        {JA, 0, JA, 0},
        {0, 0, 0, JA * s[0]},
        {JA * -1.0, s[2], -JA, 0},
        {0, 0, 0, 0},
        {JD * -1.0, s[3], -JD, 0},
        {0, 0, 0, constantDeceleration},
        {JD, s[5], JD, constantDeceleration},
    };

    double velocity = 0;
    double distance = 0;
    for (std::size_t k = 0; k < SegmentCount; ++k) {
        Piece &piece = pieces[k + 1];
        piece.lower = k == 0 ? 0 : s[k - 1];
        piece.upper = s[k];
        piece.origin = shapes[k].origin;
        piece.slope = shapes[k].slope;
        piece.offset = shapes[k].offset;
        piece.jerk = shapes[k].jerk;
        piece.start = piece.lower;
        const double acceleration = (piece.start - piece.origin) * piece.slope + piece.offset;
        piece.velocity = velocity;
        piece.distance = distance;
        piece.acceleration = acceleration;
        piece.halfAcc = acceleration * 0.5;
        piece.halfJerk = piece.jerk * 0.5;
        piece.sixthJerk = piece.jerk / 6;
        // Ends that touch can come out a rounding apart in the wrong order.
        const double duration = std::fmax(piece.upper - piece.lower, 0.0);
        segments[k] = {piece.start, duration, piece.jerk, acceleration, velocity, distance};
        const MotionState atEnd = InPiece(piece, piece.start + duration);
        velocity = atEnd.velocity;
        distance = atEnd.distance;
    }
    pieces[AtRestAfter].start = totalTime;
    pieces[AtRestAfter].distance = distance;
    for (std::size_t k = 1; k < SegmentCount; ++k)
        endsInOrder = endsInOrder && pieces[k].upper <= pieces[k + 1].upper;
}

inline std::size_t ExactProfile::PieceAt(double t) const
{
    // Rest up to 0 and from the total time on, also where the last segments
    // end at the total time (a deceleration rounded away in a long move); in
    // between the last segment that holds, as the sampler decides. With the
    // ends in order that is one more than the number of ends before t.
    // Selections rather than branches, so that times in any order cost the
    // same.
    const auto after = [t](double time) { return static_cast<std::size_t>(time < t); };
    std::size_t inMove = 1;
    if (endsInOrder) {
        for (std::size_t k = 1; k < SegmentCount; ++k)
            inMove += after(pieces[k].upper);
    } else {
        inMove = AtRestBefore;
        for (std::size_t k = 1; k <= SegmentCount; ++k) {
            const bool holds = pieces[k].lower < t && t <= pieces[k].upper;
            inMove = holds ? k : inMove;
        }
    }
    const std::size_t beforeEnd = t > 0 ? inMove : AtRestBefore;
    return t >= totalTime ? AtRestAfter : beforeEnd;
}

inline MotionState ExactProfile::InPiece(const Piece &piece, double t)
{
    const double tau = t - piece.start;
    const double acceleration = (t - piece.origin) * piece.slope + piece.offset;
    return {piece.jerk, acceleration,
            piece.velocity + tau * (piece.acceleration + tau * piece.halfJerk),
            piece.distance +
                tau * (piece.velocity + tau * (piece.halfAcc + tau * piece.sixthJerk))};
}

inline MotionState ExactProfile::StateAt(double t) const
{
    if (std::isnan(t))
        return {NAN, NAN, NAN, NAN};
    // Far outside the move the powers of the time would overflow; any time
    // there gives the same rest.
    const double after = totalTime + 1.0;
    const double near = t < -1.0 ? -1.0 : (t > after ? after : t);
    return InPiece(pieces[PieceAt(near)], near);
}

MotionState ExactProfile::At(double t) const { return StateAt(t); }

void ExactProfile::Evaluate(const double *times, std::size_t count, double *jerk,
                            double *acceleration, double *velocity, double *distance) const
{
    for (std::size_t i = 0; i < count; ++i) {
        const MotionState state = StateAt(times[i]);
        jerk[i] = state.jerk;
        acceleration[i] = state.acceleration;
        velocity[i] = state.velocity;
        distance[i] = state.distance;
    }
}

double ExactProfile::GridSize(double step) const
{
    if (!(step > 0) || std::isinf(step))
        return 0;
    // i * step < totalTime for i below the count; the quotient may round
    // either way, and the product too.
    double below = std::ceil(totalTime / step);
    if (below > 0 && (below - 1) * step >= totalTime)
        below -= 1;
    else if (below * step < totalTime)
        below += 1;
    return below + 1;
}

void ExactProfile::EvaluateGrid(double step, double *time, double *jerk, double *acceleration,
                                double *velocity, double *distance) const
{
    const auto below = static_cast<std::size_t>(GridSize(step)) - 1;
    for (std::size_t i = 0; i < below; ++i)
        time[i] = static_cast<double>(i) * step;
    time[below] = totalTime;
    Evaluate(time, below + 1, jerk, acceleration, velocity, distance);
}
