/*
 * Runs each axis alone in Mode 1, then works in rounds on those that passed: the slowest leads, a
 * common time is searched, and members that did not join are dropped. A round either drops at
 * least one member or ends the work, so the loop terminates. The closing round moves its trials
 * into the result, tries the axes still without a calculation at the time found, and measures the
 * deviations from the calculators kept.
 */
#include "coordination/coordination.h"

#include "coordination/common_time_search.h"
#include "coordination/path_deviation.h"
#include "engine/exact_profile.h"

#include <algorithm>

namespace {

// Each axis's own Mode 1 move: its time, or why Mode 1 refuses it.
void CalculateAlone(Coordination &coordination, std::vector<ProfileCalculator> &alone)
{
    for (std::size_t k = 0; k < coordination.axes.size(); ++k) {
        CoordinatedAxis &axis = coordination.axes[k];
        axis.mode1.ApplyTo(alone[k]);
        if (alone[k].CalculateMode1() == 1) {
            axis.mode1Time = alone[k].ProfileSeries.TotalTime;
        } else {
            // Held here until CoordinateAxes copies it back over the outcome of the axis's Mode 2
            // trial.
            axis.failureCode = alone[k].FailureCode;
            axis.refusal = alone[k].ErrorText;
        }
    }
}

std::optional<std::size_t> Slowest(const std::vector<CoordinatedAxis> &axes,
                                   const std::vector<std::size_t> &members)
{
    std::optional<std::size_t> slowest;
    for (std::size_t k : members) {
        // Members have a Mode 1 time, so the dereference holds. The strict comparison gives a tie
        // to the earlier member: of 2.0, 3.5 and 3.5 s the second leads.
        if (!slowest || *axes[k].mode1Time > *axes[*slowest].mode1Time)
            slowest = k;
    }
    return slowest;
}

void Keep(CoordinatedAxis &axis, AxisTrial trial)
{
    // The inputs are read back before the next line moves the calculator out of the trial.
    axis.mode2 = Mode2Inputs::Of(*trial.calculator);
    axis.calculator = std::move(trial.calculator);
    axis.joined = trial.joined;
    axis.failureCode = trial.failureCode;
    axis.refusal = std::move(trial.refusal);
}

void MeasureDeviations(Coordination &coordination)
{
    const CoordinatedAxis &leading = coordination.axes[*coordination.leadingAxis];
    if (!leading.joined)
        return;
    const ExactProfile reference(*leading.calculator);
    for (CoordinatedAxis &axis : coordination.axes) {
        if (axis.joined) {
            // For an axis way of 50 units and a leading way of 200 the scale is 0.25; the leading
            // axis itself is measured at scale 1.
            axis.pathDeviation = PathDeviation(reference, ExactProfile(*axis.calculator),
                                               axis.mode1.way / leading.mode1.way);
        }
    }
}

} // namespace

bool Coordination::AllJoined() const
{
    return std::all_of(axes.begin(), axes.end(),
                       [](const CoordinatedAxis &axis) { return axis.joined; });
}

Coordination CoordinateAxes(const std::vector<Mode1Inputs> &inputs)
{
    Coordination coordination;
    coordination.axes.resize(inputs.size());
    for (std::size_t k = 0; k < inputs.size(); ++k)
        coordination.axes[k].mode1 = inputs[k];
    std::vector<ProfileCalculator> alone(inputs.size());
    CalculateAlone(coordination, alone);
    std::vector<std::size_t> members;
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        if (coordination.axes[k].mode1Time)
            members.push_back(k);
    }
    // An axis that cannot join leaves, and the others are coordinated again
    // without it, since it may have raised their time: a leading axis with
    // the reason it gave, the others with what they say at the others' time.
    for (;;) {
        const std::optional<std::size_t> leading = Slowest(coordination.axes, members);
        // No axis is left, or none was given: time and leadingAxis stay unset.
        if (!leading)
            return coordination;
        const ProfileSeries &leadingMove = alone[*leading].ProfileSeries;
        const CoordinatedInputs coordinated(inputs[*leading], leadingMove.AccTime,
                                            leadingMove.DecTime, leadingMove.TotalTime);
        const CommonTimeSearch search(inputs, *leading, coordinated);
        CommonTimeSearch::Outcome outcome = search.Find(members);
        // Trials are indexed by position in members, not by axis number.
        const auto leadingMember = static_cast<std::size_t>(
            std::find(members.begin(), members.end(), *leading) - members.begin());
        if (!outcome.found.trials[leadingMember].joined) {
            // Storing the trial also sets the axis's calculator, by which the closing loop over
            // all inputs knows to skip it.
            Keep(coordination.axes[*leading], std::move(outcome.found.trials[leadingMember]));
            members.erase(members.begin() + static_cast<std::ptrdiff_t>(leadingMember));
            continue;
        }
        std::vector<std::size_t> joined;
        for (std::size_t k = 0; k < members.size(); ++k) {
            if (outcome.found.trials[k].joined)
                joined.push_back(members[k]);
        }
        // The dropped axes leave without a Keep, so the closing loop finds no calculator from this
        // round and tries them at the final time. The leading axis has joined here, so members
        // does not become empty.
        if (joined.size() < members.size()) {
            members = std::move(joined);
            continue;
        }
        coordination.leadingAxis = leading;
        const PhaseSplit &split = outcome.found.split;
        coordination.time = split.time / 1000;
        if (outcome.raisedBy)
            coordination.raisedBy = members[*outcome.raisedBy];
        for (std::size_t k = 0; k < members.size(); ++k)
            Keep(coordination.axes[members[k]], std::move(outcome.found.trials[k]));
        // The axes refused by Mode 1 or left out: their Mode 2 at the common
        // time, for what it says (one left out that fits it after all joins);
        // Mode 1's refusal stands.
        for (std::size_t k = 0; k < inputs.size(); ++k) {
            CoordinatedAxis &axis = coordination.axes[k];
            if (axis.calculator)
                continue;
            AxisTrial trial = search.TryAxisAt(k, split, outcome.found.leadingMaximum);
            if (!axis.mode1Time) {
                trial.joined = false;
                trial.failureCode = axis.failureCode;
                trial.refusal = axis.refusal;
            }
            Keep(axis, std::move(trial));
        }
        // Comes after the loop because that can still turn a left-out axis into a joined one,
        // which then needs its deviation too.
        MeasureDeviations(coordination);
        return coordination;
    }
}
