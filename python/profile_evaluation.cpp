/*
 * Evaluates a calculated move at given times, at given distances or on an even grid of times, and
 * lists its segments. The three evaluating functions share one path: they check the argument,
 * fetch the exact profile through ExactOf, allocate the NumPy result, and fill it through raw
 * pointers with the GIL released. The results are wrapped by the Python layer's types, so these
 * must have been handed over before a call. A failed calculation has no exact profile: the
 * evaluating functions then raise ValueError, while the segments come back as an empty tuple.
 */
#include "profile_evaluation.h"

#include "call_arguments.h"
#include "point_arguments.h"
#include "python_layer.h"

#include "engine/distance_times.h"
#include "text/number_text.h"

#include <pybind11/numpy.h>

#include <cmath>
#include <string>
#include <vector>

namespace py = pybind11;

namespace {

// Turns the null pointer of a failed calculation into a ValueError, so callers can use the
// reference without a check of their own.
const ExactProfile &ExactOf(const Profile &profile)
{
    const ExactProfile *exact = profile.calculation->Exact();
    if (!exact)
        throw py::value_error("the calculation failed: there is no move to evaluate");
    return *exact;
}

// count arrays of the given shape in one block, which NumPy's allocator
// reuses from call to call where separate arrays would each take fresh pages
// from the system.
py::array_t<double> Block(py::ssize_t count, const py::ssize_t *shape, py::ssize_t dimensions)
{
    // The count becomes a new first axis: 4 arrays of shape (2, 3) make a block of shape (4, 2,
    // 3). The block is in C order, so row k starts k times the number of points into the data.
    std::vector<py::ssize_t> blockShape{count};
    blockShape.insert(blockShape.end(), shape, shape + dimensions);
    return py::array_t<double>(blockShape);
}

py::object At(const Profile &self, const py::handle &t)
{
    const ExactProfile &exact = ExactOf(self);
    const PointArguments times(t, "at()", "t", "times");
    // A single time gives four Python floats and makes no array.
    if (times.IsOne()) {
        const MotionState state = exact.At(times.One());
        return MakeState(py::float_(state.jerk), py::float_(state.acceleration),
                         py::float_(state.velocity), py::float_(state.distance));
    }
    const PointArguments::Array &points = times.Points();
    // For 3 times the block holds 12 numbers: jerk at 0 to 2, acceleration at 3 to 5, velocity at
    // 6 to 8, distance at 9 to 11. The pointers passed to Evaluate follow this order.
    py::array_t<double> block = Block(4, points.shape(), points.ndim());
    const auto count = static_cast<std::size_t>(points.size());
    // The raw pointers are taken while the GIL is held, because the evaluation below must not
    // touch Python objects.
    const double *t0 = points.data();
    double *results = block.mutable_data();
    {
        py::gil_scoped_release release;
        exact.Evaluate(t0, count, results, results + count, results + 2 * count,
                       results + 3 * count);
    }
    // Indexing the first axis gives views into the block, not copies, so each array keeps the
    // whole block alive. It needs the GIL, which the end of the scope above took back.
    return MakeState(block[py::int_(0)], block[py::int_(1)], block[py::int_(2)],
                     block[py::int_(3)]);
}

// The first distance a move never reaches, as a refusal.
[[noreturn]] void RefuseUnreached(double distance, const ExactProfile &exact)
{
    throw py::value_error("the move never reaches the distance " + FormatGeneral(distance) +
                          " (it comes to rest at " + FormatGeneral(exact.EndDistance()) + ")");
}

py::object TimeAt(const Profile &self, const py::handle &distance)
{
    const ExactProfile &exact = ExactOf(self);
    const DistanceTimes times(exact, self.calculation->Calculator().Way);
    const PointArguments distances(distance, "time_at()", "distance", "distances");
    if (distances.IsOne()) {
        const double time = times.TimeAt(distances.One());
        // NaN is the sign for a distance without a time; it is turned into an error here and does
        // not reach the script.
        if (std::isnan(time))
            RefuseUnreached(distances.One(), exact);
        return py::float_(time);
    }
    const PointArguments::Array &points = distances.Points();
    // The times take the shape of the distances: a 2 by 3 array gives a 2 by 3 array.
    py::array_t<double> result(std::vector<py::ssize_t>(points.shape(),
                                                        points.shape() + points.ndim()));
    const auto count = static_cast<std::size_t>(points.size());
    const double *d = points.data();
    double *t = result.mutable_data();
    {
        py::gil_scoped_release release;
        times.Evaluate(d, count, t);
    }
    // The scan runs in array order after the whole evaluation, so the error names the first
    // unreached distance, and one such distance refuses the whole array.
    for (std::size_t i = 0; i < count; ++i) {
        if (std::isnan(t[i]))
            RefuseUnreached(d[i], exact);
    }
    return std::move(result);
}

std::string GridRefusal(double step, double size, double totalTime)
{
    return "a step of " + FormatGeneral(step) + " s gives " + FormatFixed(size, 0) +
           " samples over the move's " + FormatGeneral(totalTime) + " s; at most " +
           FormatFixed(PointLimit(), 0) + " are made";
}

py::object Sample(const Profile &self, const py::handle &stepArgument)
{
    double step = 0;
    if (!CallArguments::ToDouble(stepArgument.ptr(), step, "sample()", "step"))
        throw py::type_error("sample() argument 'step' must be a number, not " +
                             CallArguments::TypeName(stepArgument.ptr()));
    const ExactProfile &exact = ExactOf(self);
    // Written as a negation so that NaN is refused too: every comparison with NaN is false. Zero
    // and negative steps fail the same test, and infinity needs its own.
    if (!(step > 0) || std::isinf(step))
        throw py::value_error("step must be a positive number of seconds, not " +
                              FormatGeneral(step));
    const double size = exact.GridSize(step);
    // The size is compared as a double, before the cast and the allocation: a tiny step can give a
    // number too large for an integer type, and casting that is undefined.
    if (size > PointLimit())
        throw py::value_error(GridRefusal(step, size, exact.TotalTime()));
    const auto count = static_cast<py::ssize_t>(size);
    // Five rows of count entries: time, jerk, acceleration, velocity, distance. With 100 samples
    // the velocities start at entry 300.
    py::array_t<double> block = Block(5, &count, 1);
    double *results = block.mutable_data();
    const auto n = static_cast<std::size_t>(count);
    {
        py::gil_scoped_release release;
        // No count is passed, so the rows must have the length GridSize gave for this same step.
        exact.EvaluateGrid(step, results, results + n, results + 2 * n, results + 3 * n,
                           results + 4 * n);
    }
    return MakeSamples(block[py::int_(0)], block[py::int_(1)], block[py::int_(2)],
                       block[py::int_(3)], block[py::int_(4)]);
}

py::tuple Segments(const Profile &self)
{
    // Asks for the exact profile directly instead of through ExactOf, since a failed calculation
    // is no error here.
    const ExactProfile *exact = self.calculation->Exact();
    if (!exact)
        return py::tuple();
    // A tuple made by size starts with unset slots, so the loop has to fill every one before the
    // tuple is returned.
    py::tuple segments(ExactProfile::SegmentCount);
    for (std::size_t k = 0; k < ExactProfile::SegmentCount; ++k)
        segments[k] = MakeSegment(exact->Segments()[k]);
    return segments;
}

constexpr const char *kSegmentsDoc =
    R"doc(The seven segments of the move in order, as Segment named tuples (start s,
duration s, jerk units/s³, and acceleration units/s², velocity units/s,
distance units at the start): jerk up, constant acceleration, jerk down,
constant velocity, jerk into the deceleration, constant deceleration, jerk
out of it. A segment the move leaves out has duration 0 and stays in its
place, so the indices never shift. Empty when the calculation failed.
)doc";

} // namespace

void BindProfileEvaluation(NativeClass &profile)
{
    using namespace pybind11::literals;
    // Documented by the Python layer's Profile.at, time_at and sample.
    profile.def("_at", &At, "t"_a);
    profile.def("_time_at", &TimeAt, "distance"_a);
    profile.def("_sample", &Sample, "step"_a);
    profile.def_property_readonly("segments", &Segments, kSegmentsDoc);
}
