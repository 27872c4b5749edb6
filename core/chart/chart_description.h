#pragma once

#include "chart/chart_readout.h"
#include "chart/profile_chart.h"

#include <string>

// The chart in words, for those who do not see it and for printed plots.
// Texts are Windows-1252, as the chart's own.

// A curve's name as the diagram writes it, without the blanks that place it
// there: "Jerk [units/s\xB3]" (curves 0 jerk to 3 distance); empty before the
// chart has its names.
std::string CurveTitle(const ProfileChart &chart, int curve);

// What the chart of a table of the mode (1 or 2, 0 none) shows: "Profile
// diagram of Mode 1: the move takes 0.263246 s (ta 0.063246 s, tc ...).
// Largest values: Jerk 1e+06 units/s\xB3, .... Shown: Acceleration, Speed.",
// or that it shows no profile.
std::string ChartTextAlternative(const ProfileChart &chart, int mode);

// A readout said in one line: "0.1316 s: Jerk 0 units/s\xB3, Acceleration
// 40000 units/s\xB2, Speed 526.491201 units/s, Distance 50.000000 units".
std::string SpokenReadout(const ProfileChart &chart, const ChartReadout &readout);
