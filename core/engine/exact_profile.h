#pragma once

#include <array>
#include <cstddef>

class ProfileCalculator;

// One of the seven segments of a move: constant jerk for its duration.
struct ProfileSegment {
    double start = 0;        // s from the start of the move
    double duration = 0;     // s; 0 for a segment the move leaves out
    double jerk = 0;         // units/s³
    double acceleration = 0; // units/s² at the start
    double velocity = 0;     // units/s at the start
    double distance = 0;     // units at the start
};

// Jerk, acceleration, velocity and distance at one moment of a move.
struct MotionState {
    double jerk = 0;         // units/s³
    double acceleration = 0; // units/s²
    double velocity = 0;     // units/s
    double distance = 0;     // units
};

// The move of a Mode 1 calculation at any time, from the closed forms of its
// seven segments: jerk up, constant acceleration, jerk down, constant
// velocity, jerk into the deceleration, constant deceleration, jerk out of it.
//
// Jerk and acceleration are those of the sampled profile at every sample time,
// to the bit: a segment holds for times in (start, end], the later one where
// two hold, and the acceleration is the sampler's expression. Velocity and
// distance integrate them exactly (each segment starts where the one before
// ends), where the sampled profile adds rectangles of one sample step. Before
// and at time 0 the move is at rest at 0; from the total time on it is at
// rest where the last segment ends, also where the deceleration's segments
// end at the total time (in a move so long that their durations round away).
//
// Where the end lies: a move that reaches its velocity (HasConstVelocity 1)
// comes to rest at the distance asked for within RelativeEndRounding of it
// (the segment ends are times as long as the move, and the constant
// deceleration their difference, rounded). Where the peak velocity was
// bisected instead, the phases cover the distance within WayTolerance, but
// the calculation reports the distance still missing over the velocity as
// its constant-velocity time and gives that time no segment of its own: the
// move goes straight into the deceleration, and its last segment lasts that
// much longer. The samples, and so this profile, end off the distance by
// what that longer segment does: 1.09e-5 units in a move of 10 units
// (constant deceleration), 0.015 units in a move of 0.0004 units whose last
// jerk ramp, steep for its slow velocity, runs 0.018 s too long.
class ExactProfile
{
  public:
    static constexpr std::size_t SegmentCount = 7;

    // The move of the calculator's last successful Mode 1 calculation
    // (SegmentEnd, AccJerk, DecJerk, TotalTime).
    explicit ExactProfile(const ProfileCalculator &calculator);

    const std::array<ProfileSegment, SegmentCount> &Segments() const { return segments; }
    double TotalTime() const { return totalTime; } // s
    // Of the distance, for a move that reaches its velocity: the most by
    // which EndDistance() misses it (within the drive's limits a jerk ramp
    // lasts at least 0.5 ms, which bounds what the rounding of the segment
    // ends can do; 4e-10 is the most seen).
    static constexpr double RelativeEndRounding = 1e-8;

    // Where the move comes to rest, units.
    double EndDistance() const { return pieces[AtRestAfter].distance; }

    MotionState At(double t) const;

    // At() of count times into four arrays of count entries each. Touches no
    // shared state: any number of threads may evaluate one profile at once.
    void Evaluate(const double *times, std::size_t count, double *jerk, double *acceleration,
                  double *velocity, double *distance) const;

    // How many times the grid of a step (s, positive) has: 0, step, 2 step, ...
    // below the total time, and the total time itself. A double, since a tiny
    // step gives more than any count holds; 0 for a step that is not positive.
    double GridSize(double step) const;
    // The grid's GridSize(step) times into time, and the move at them into the
    // other four arrays.
    void EvaluateGrid(double step, double *time, double *jerk, double *acceleration,
                      double *velocity, double *distance) const;

  private:
    // The acceleration of a segment is (t - origin) * slope + offset: each of
    // the sampler's seven expressions has this form, with the same roundings.
    // Rest before and after the move are pieces too, with everything 0 but
    // the distance at the end.
    struct Piece {
        double lower = 0; // a segment holds for lower < t <= upper
        double upper = 0;
        double origin = 0;
        double slope = 0;
        double offset = 0;
        double start = 0;
        double acceleration = 0; // at start
        double velocity = 0;     // at start
        double distance = 0;     // at start
        double halfAcc = 0;      // acceleration / 2
        double halfJerk = 0;     // jerk / 2
        double sixthJerk = 0;    // jerk / 6
        double jerk = 0;
    };
    static constexpr std::size_t AtRestBefore = 0;
    static constexpr std::size_t AtRestAfter = SegmentCount + 1;

    std::size_t PieceAt(double t) const;
    static MotionState InPiece(const Piece &piece, double t);
    MotionState StateAt(double t) const;

    std::array<Piece, SegmentCount + 2> pieces;
    std::array<ProfileSegment, SegmentCount> segments;
    double totalTime = 0;
    bool endsInOrder = true;
};
