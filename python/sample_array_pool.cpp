#include "sample_array_pool.h"

#include "engine/profile_series.h"

#include <array>
#include <mutex>
#include <vector>

namespace {

// Enough for a few threads calculating at once.
constexpr std::size_t kKeptSets = 8;

using SampleArrays = std::array<std::vector<double>, 5>;

std::array<std::vector<double> *, 5> ArraysOf(ProfileSeries &series)
{
    return {&series.SampleTime, &series.SampleJerk, &series.SampleAcceleration,
            &series.SampleVelocity, &series.SampleDistance};
}

std::mutex poolMutex;
std::vector<SampleArrays> &Kept()
{
    static std::vector<SampleArrays> kept;
    return kept;
}

} // namespace

void BorrowSampleArrays(ProfileSeries &series)
{
    SampleArrays arrays;
    {
        const std::lock_guard<std::mutex> lock(poolMutex);
        if (Kept().empty())
            return;
        arrays = std::move(Kept().back());
        Kept().pop_back();
    }
    const auto target = ArraysOf(series);
    for (std::size_t k = 0; k < arrays.size(); ++k)
        target[k]->swap(arrays[k]);
}

void ReturnSampleArrays(ProfileSeries &series)
{
    SampleArrays arrays;
    const auto source = ArraysOf(series);
    for (std::size_t k = 0; k < arrays.size(); ++k)
        source[k]->swap(arrays[k]);
    const std::lock_guard<std::mutex> lock(poolMutex);
    if (Kept().size() < kKeptSets)
        Kept().push_back(std::move(arrays));
}

void ForgetSamples(ProfileSeries &series)
{
    for (std::vector<double> *array : ArraysOf(series))
        array->clear();
}
