#include "engine/profile_calculator.h"

#include "engine/profile_math.h"

int ProfileCalculator::SampleProfile()
{
    ::ProfileSeries &series = ProfileSeries;
    const SampleGrid grid = ComputeSampleGrid(series.TotalTime);
    series.SampleStep = grid.step;
    series.SampleCount = grid.count;
    if (AllocateSeries() == 0)
        return 0;

    const double s1 = SegmentEnd[0];
    const double s2 = SegmentEnd[1];
    const double s3 = SegmentEnd[2];
    const double s4 = SegmentEnd[3];
    const double s5 = SegmentEnd[4];
    const double s6 = SegmentEnd[5];
    const double s7 = SegmentEnd[6];
    const double JA = AccJerk;
    const double JD = DecJerk;
    const double step = series.SampleStep;
    double *time = series.SampleTime.data();
    double *jerk = series.SampleJerk.data();
    double *acceleration = series.SampleAcceleration.data();
    double *velocity = series.SampleVelocity.data();
    double *distance = series.SampleDistance.data();

    const int n = series.SampleCount;
    for (int i = 1; i < n; ++i) {
        const double t = i * step;
        time[i] = t;
        // Each segment is its own test: at a boundary where two hold, the later
        // one's values stand. Outside all seven the sample stays at zero.
        if (t <= s1) {
            jerk[i] = JA;
            acceleration[i] = t * JA;
            velocity[i] = acceleration[i] * step + velocity[i - 1];
        }
        if (s1 < t && t <= s2) {
            jerk[i] = 0;
            acceleration[i] = JA * s1;
            velocity[i] = acceleration[i] * step + velocity[i - 1];
        }
        if (s2 < t && t <= s3) {
            jerk[i] = JA * -1.0;
            acceleration[i] = (s3 - t) * JA;
            velocity[i] = acceleration[i] * step + velocity[i - 1];
        }
        if (s3 < t && t <= s4) {
            jerk[i] = 0;
            acceleration[i] = 0;
            velocity[i] = series.PeakVelocity;
        }
        if (s4 < t && t <= s5) {
            jerk[i] = JD * -1.0;
            acceleration[i] = (t - s4) * JD * -1.0;
            velocity[i] = acceleration[i] * step + velocity[i - 1];
        }
        if (s5 < t && t <= s6) {
            jerk[i] = 0;
            acceleration[i] = (s5 - s4) * JD * -1.0;
            velocity[i] = acceleration[i] * step + velocity[i - 1];
        }
        if (s6 < t && t <= s7) {
            jerk[i] = JD;
            acceleration[i] = (t - s6) * JD + (s5 - s4) * JD * -1.0;
            velocity[i] = acceleration[i] * step + velocity[i - 1];
        }
        if (velocity[i] < 0)
            velocity[i] = 0;
        distance[i] = step * velocity[i] + distance[i - 1];
    }

    // The closing sample is the end of the move: at rest, at the distance.
    time[n] = series.TotalTime;
    jerk[n] = 0;
    acceleration[n] = 0;
    velocity[n] = 0;
    distance[n] = Way;
    return 1;
}
