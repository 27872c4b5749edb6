#include "sample_array_pool.h"

#include "engine/profile_series.h"

#include <array>
#include <vector>

namespace {

// Enough for the results a thread drops while it makes the next ones.
constexpr std::size_t kKeptSets = 4;

using SampleArrays = std::array<std::vector<double>, 5>;

std::array<std::vector<double> *, 5> ArraysOf(ProfileSeries &series)
{
    return {&series.SampleTime, &series.SampleJerk, &series.SampleAcceleration,
            &series.SampleVelocity, &series.SampleDistance};
}

// Each thread keeps its own: threads that calculate at once never wait for
// each other, and a thread's arrays are freed when it ends.
std::vector<SampleArrays> &Kept()
{
    thread_local std::vector<SampleArrays> kept;
    return kept;
}

} // namespace

void BorrowSampleArrays(ProfileSeries &series)
{
    std::vector<SampleArrays> &kept = Kept();
    if (kept.empty())
        return;
    const auto target = ArraysOf(series);
    for (std::size_t k = 0; k < target.size(); ++k)
        target[k]->swap(kept.back()[k]);
    kept.pop_back();
}

void ReturnSampleArrays(ProfileSeries &series)
{
    std::vector<SampleArrays> &kept = Kept();
    if (kept.size() >= kKeptSets)
        return;
    SampleArrays &arrays = kept.emplace_back();
    const auto source = ArraysOf(series);
    for (std::size_t k = 0; k < arrays.size(); ++k)
        source[k]->swap(arrays[k]);
}

void ForgetSamples(ProfileSeries &series)
{
    for (std::vector<double> *array : ArraysOf(series))
        array->clear();
}
