#include "profile_evaluation.h"

#include "python_layer.h"
#include "text/number_text.h"

#include <pybind11/numpy.h>

#include <string>

namespace py = pybind11;

namespace {

// A grid of more times than this is refused: 50 million samples are 2 GB of
// arrays, and a step a thousand times too small is more likely a slip of
// units than a wish.
constexpr double kMaxGridSize = 50e6;

using Times = py::array_t<double, py::array::c_style | py::array::forcecast>;

const ExactProfile &ExactOf(const Profile &profile)
{
    const std::optional<ExactProfile> &exact = profile.calculation->Exact();
    if (!exact)
        throw py::value_error("the calculation failed: there is no move to evaluate");
    return *exact;
}

// count arrays of the given shape in one block, which NumPy's allocator
// reuses from call to call where separate arrays would each take fresh pages
// from the system.
py::array_t<double> Block(py::ssize_t count, const py::ssize_t *shape, py::ssize_t dimensions)
{
    std::vector<py::ssize_t> blockShape{count};
    blockShape.insert(blockShape.end(), shape, shape + dimensions);
    return py::array_t<double>(blockShape);
}

py::object AtTimes(const ExactProfile &exact, const Times &times)
{
    py::array_t<double> block = Block(4, times.shape(), times.ndim());
    const auto count = static_cast<std::size_t>(times.size());
    const double *t = times.data();
    double *results = block.mutable_data();
    {
        py::gil_scoped_release release;
        exact.Evaluate(t, count, results, results + count, results + 2 * count,
                       results + 3 * count);
    }
    return MakeState(block[py::int_(0)], block[py::int_(1)], block[py::int_(2)],
                     block[py::int_(3)]);
}

// A float, an int or a NumPy scalar is one time; anything else that NumPy
// takes as an array of numbers is an array of times.
bool IsOneTime(const py::handle &t)
{
    return PyFloat_Check(t.ptr()) || PyLong_Check(t.ptr()) ||
           py::isinstance(t, py::module_::import("numpy").attr("number"));
}

py::object At(const Profile &self, const py::object &t)
{
    const ExactProfile &exact = ExactOf(self);
    if (IsOneTime(t)) {
        const MotionState state = exact.At(t.cast<double>());
        return MakeState(py::float_(state.jerk), py::float_(state.acceleration),
                         py::float_(state.velocity), py::float_(state.distance));
    }
    const std::string refusal =
        "t must be a number or an array of numbers, not " + std::string(Py_TYPE(t.ptr())->tp_name);
    // NumPy would read a text as the number it spells and None as NaN.
    if (t.is_none() || PyUnicode_Check(t.ptr()) || PyBytes_Check(t.ptr()))
        throw py::type_error(refusal);
    const Times times = Times::ensure(t);
    if (!times)
        throw py::type_error(refusal);
    return AtTimes(exact, times);
}

std::string GridRefusal(double step, double size, double totalTime)
{
    return "a step of " + FormatGeneral(step) + " s gives " + FormatFixed(size, 0) +
           " samples over the move's " + FormatGeneral(totalTime) + " s; at most " +
           FormatFixed(kMaxGridSize, 0) + " are made";
}

py::object Sample(const Profile &self, double step)
{
    const ExactProfile &exact = ExactOf(self);
    if (!(step > 0) || std::isinf(step))
        throw py::value_error("step must be a positive number of seconds, not " +
                              FormatGeneral(step));
    const double size = exact.GridSize(step);
    if (size > kMaxGridSize)
        throw py::value_error(GridRefusal(step, size, exact.TotalTime()));
    const auto count = static_cast<py::ssize_t>(size);
    py::array_t<double> block = Block(5, &count, 1);
    double *results = block.mutable_data();
    const auto n = static_cast<std::size_t>(count);
    {
        py::gil_scoped_release release;
        exact.EvaluateGrid(step, results, results + n, results + 2 * n, results + 3 * n,
                           results + 4 * n);
    }
    return MakeSamples(block[py::int_(0)], block[py::int_(1)], block[py::int_(2)],
                       block[py::int_(3)], block[py::int_(4)]);
}

py::tuple Segments(const Profile &self)
{
    const std::optional<ExactProfile> &exact = self.calculation->Exact();
    if (!exact)
        return py::tuple();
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

void BindProfileEvaluation(py::class_<Profile> &profile)
{
    using namespace pybind11::literals;
    // Documented by the Python layer's Profile.at and Profile.sample.
    profile.def("_at", &At, "t"_a);
    profile.def("_sample", &Sample, "step"_a);
    profile.def_property_readonly("segments", &Segments, kSegmentsDoc);
}
