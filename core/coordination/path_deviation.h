#pragma once

class ExactProfile;

// How far an axis's move departs from the straight line of a coordinated
// move: the largest |axis(t) - scale * reference(t)| over all times, with
// axis(t) and reference(t) the distances travelled (units of the axis) and
// scale the axis's distance over the reference's. Exact up to rounding: the
// difference is a cubic between the segment ends of the two moves, whose
// extremes lie at those ends or where the velocities' difference, a
// quadratic, is zero.
double PathDeviation(const ExactProfile &reference, const ExactProfile &axis, double scale);
