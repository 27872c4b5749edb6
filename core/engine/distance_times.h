#pragma once

#include <cstddef>

class ExactProfile;

// The inverse of a move's distance: the first time at which it has travelled a
// distance, for cam tables and trigger points. The distance never falls, so
// the time is the smallest one at which ExactProfile::At reaches the
// distance asked for, to the last bit: found by Newton's method on the
// segment's closed form and checked against At().
class DistanceTimes
{
  public:
    // arrival: the distance the move was calculated for (its Way), which the
    // end may miss by the calculation's tolerance; profile must outlive this.
    DistanceTimes(const ExactProfile &profile, double arrival);

    // s from the start: 0 for a distance of 0 or less; the total time for one
    // from where the move comes to rest up to arrival (a move whose peak was
    // bisected may pass its resting point by a rounding before it settles);
    // NaN for a distance the move never reaches, or NaN.
    double TimeAt(double distance) const;

    // TimeAt of count distances into times.
    void Evaluate(const double *distances, std::size_t count, double *times) const;

  private:
    std::size_t SegmentReaching(double distance) const;
    double TimeInSegment(std::size_t segment, double distance) const;
    // The first time At() reaches the distance, by halving the move.
    double TimeByBisection(double distance) const;

    const ExactProfile &profile;
    double arrival;
};
