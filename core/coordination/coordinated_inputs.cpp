#include "coordination/coordinated_inputs.h"

#include "tables/cell_numbers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kShortestTime = 3; // ms: 1 ms for each phase

// The share (percent, six decimals) whose phase time Mode 2 rounds down to
// phaseMs: aimed at the middle of that millisecond, so that neither the six
// decimals nor Mode 2's products can tip it over an edge.
double Percent(double phaseMs, double timeMs)
{
    return std::nearbyint((phaseMs + 0.5) / timeMs * 1e8) / 1e6;
}

// A value as the program's table holds it in a cell of real numbers: six
// decimals, as a parameter file gives it to the drive.
double AsTableHoldsIt(double value) { return ParseCellNumber(RealNumberText(value)); }

} // namespace

CoordinatedInputs::CoordinatedInputs(const Mode1Inputs &leading, double accTime, double decTime,
                                     double totalTime)
    : leadingDistance(leading.way), accShare(accTime / totalTime), decShare(decTime / totalTime),
      startTime(std::max(PhaseSplit::WholeMillisecondsUp(totalTime * 1000), kShortestTime))
{
}

PhaseSplit CoordinatedInputs::LeadingSplit(double timeMs) const
{
    return PhaseSplit::Of(timeMs, accShare * timeMs, decShare * timeMs);
}

std::vector<double> CoordinatedInputs::MaxAccelerations(const Mode1Inputs &axis,
                                                        std::optional<double> leadingMaximum) const
{
    const double lower = std::floor(std::min(axis.acceleration, axis.deceleration));
    const double higher = std::floor(std::max(axis.acceleration, axis.deceleration));
    std::vector<double> choices;
    if (leadingMaximum) {
        const double scaled = std::ceil(*leadingMaximum * (axis.way / leadingDistance));
        if (scaled <= higher)
            choices.push_back(scaled);
    }
    for (double own : {lower, higher}) {
        if (std::find(choices.begin(), choices.end(), own) == choices.end())
            choices.push_back(own);
    }
    return choices;
}

Mode2Inputs CoordinatedInputs::For(const Mode1Inputs &axis, const PhaseSplit &split,
                                   double maxAcceleration) const
{
    Mode2Inputs inputs;
    inputs.posTime = split.time;
    inputs.distance = AsTableHoldsIt(axis.way);
    inputs.maxVelocity = AsTableHoldsIt(axis.velocity);
    inputs.maxAcceleration = maxAcceleration;
    inputs.periodOfAcc = Percent(split.acc, split.time);
    inputs.periodOfDec = Percent(split.dec, split.time);
    inputs.unitsPerRevolution = AsTableHoldsIt(axis.unitsPerRevolution);
    // The travel distance per revolution is the axis's units per revolution.
    inputs.wayNumerator = inputs.unitsPerRevolution;
    inputs.wayDenominator = 1;
    return inputs;
}
