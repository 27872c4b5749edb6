/*
 * Brackets the common time between one that a member wants longer and one that none does, then
 * bisects. Each time passes through Try, which settles the split, TrySplit, which tries the
 * leading axis first because the others scale its maximum acceleration, and TryAxisAt, which
 * settles one axis's maximum acceleration. Members wanting more time steer the search; other
 * refusals are left in the trials for the caller to sort out.
 */
#include "coordination/common_time_search.h"

#include "coordination/fitted_split.h"

#include <algorithm>
#include <cmath>

namespace {

// The search gives up beyond this (about 31 years): an axis that still wants
// more is one no time serves.
constexpr double kLongestTime = 1e12; // ms

AxisTrial Chosen(std::vector<AxisTrial> trials)
{
    const auto joined = std::find_if(trials.begin(), trials.end(),
                                     [](const AxisTrial &trial) { return trial.joined; });
    if (joined != trials.end())
        return std::move(*joined);
    const auto wanting = std::find_if(trials.begin(), trials.end(),
                                      [](const AxisTrial &trial) { return trial.wantsMoreTime; });
    // With neither kind present the first trial stands for the refusal, so trials must not be
    // empty.
    return std::move(wanting != trials.end() ? *wanting : trials.front());
}

} // namespace

std::optional<std::size_t> CommonTimeSearch::Attempt::WantingMoreTime() const
{
    for (std::size_t k = 0; k < trials.size(); ++k) {
        if (trials[k].wantsMoreTime)
            return k;
    }
    return std::nullopt;
}

CommonTimeSearch::CommonTimeSearch(const std::vector<Mode1Inputs> &axes, std::size_t leading,
                                   const CoordinatedInputs &inputs)
    : axes(axes), leading(leading), inputs(inputs)
{
}

CommonTimeSearch::Outcome CommonTimeSearch::Find(const std::vector<std::size_t> &members) const
{
    const double start = inputs.StartTime();
    Attempt shorter = Try(members, start);
    if (!shorter.WantingMoreTime())
        return {std::move(shorter), std::nullopt};
    Attempt longer;
    // The step counts from start, not from the last time tried. If 106 ms is needed from a start
    // of 100, then 101, 102 and 104 fail and 108 passes; the halving then tries 106, which passes,
    // and 105, which fails, leaving 106.
    for (double step = 1;; step *= 2) {
        if (start + step > kLongestTime)
            return {std::move(shorter), std::nullopt};
        longer = Try(members, start + step);
        if (!longer.WantingMoreTime())
            break;
        shorter = std::move(longer);
    }
    // A gap above 1 puts the floored middle strictly between two whole milliseconds, so each pass
    // narrows the interval.
    while (longer.split.time - shorter.split.time > 1) {
        Attempt middle = Try(members, std::floor((shorter.split.time + longer.split.time) * 0.5));
        (middle.WantingMoreTime() ? shorter : longer) = std::move(middle);
    }
    const std::optional<std::size_t> raisedBy = shorter.WantingMoreTime();
    return {std::move(longer), raisedBy};
}

AxisTrial CommonTimeSearch::TryAxisAt(std::size_t axis, const PhaseSplit &split,
                                      std::optional<double> leadingMaximum) const
{
    std::vector<AxisTrial> trials;
    // MaxAccelerations gives at least the axis's own lower value, so Chosen receives at least one
    // trial.
    for (double maximum : inputs.MaxAccelerations(axes[axis], leadingMaximum)) {
        trials.push_back(TryAxis(axes[axis], inputs.For(axes[axis], split, maximum)));
        if (trials.back().joined)
            break;
    }
    return Chosen(std::move(trials));
}

CommonTimeSearch::Attempt CommonTimeSearch::Try(const std::vector<std::size_t> &members,
                                                double time) const
{
    const PhaseSplit leadingSplit = inputs.LeadingSplit(time);
    Attempt attempt = TrySplit(members, leadingSplit);
    if (!attempt.WantingMoreTime())
        return attempt;
    std::vector<Mode1Inputs> memberInputs;
    for (std::size_t axis : members)
        memberInputs.push_back(axes[axis]);
    const std::optional<PhaseSplit> fitted = FitSplit(memberInputs, time);
    if (!fitted || *fitted == leadingSplit)
        return attempt;
    Attempt refitted = TrySplit(members, *fitted);
    // When the fitted split fails too, the trials at the leading split are the ones returned.
    return refitted.WantingMoreTime() ? std::move(attempt) : std::move(refitted);
}

CommonTimeSearch::Attempt CommonTimeSearch::TrySplit(const std::vector<std::size_t> &members,
                                                     const PhaseSplit &split) const
{
    // The leading axis must be among members: its trial is made ahead of the loop and moved into
    // its place there, which keeps trials in the order of members.
    AxisTrial leadingTrial = TryAxisAt(leading, split, std::nullopt);
    // The maximum the leading axis takes, which the others scale.
    Attempt attempt{split, leadingTrial.calculator->MaxAcc, {}};
    for (std::size_t axis : members) {
        attempt.trials.push_back(axis == leading
                                     ? std::move(leadingTrial)
                                     : TryAxisAt(axis, split, attempt.leadingMaximum));
    }
    return attempt;
}
