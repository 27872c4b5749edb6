/*
 * Reads an argument that may be one number or an array of numbers and refuses what is neither. The
 * constructor tries the single number first and passes the rest to ReadArray, which checks type,
 * then size, then NaN, and leaves the values in points as doubles in C order. The point limit is
 * shared by the whole process and held in an atomic, so it can be read and changed from several
 * threads.
 */
#include "point_arguments.h"

#include "call_arguments.h"
#include "text/number_text.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

namespace py = pybind11;

namespace {

std::atomic<double> pointLimit{50e6};

// NumPy's kinds of arrays that hold real numbers: signed and unsigned
// integers and floats.
bool HoldsRealNumbers(const py::array &array)
{
    const char kind = array.dtype().kind();
    return kind == 'i' || kind == 'u' || kind == 'f';
}

py::object MaskedArrayType()
{
    // The reference is released into the static and never given back, so each call can borrow from
    // it.
    static PyObject *const type =
        py::object(py::module_::import("numpy.ma").attr("MaskedArray")).release().ptr();
    return py::reinterpret_borrow<py::object>(type);
}

} // namespace

double PointLimit() { return pointLimit.load(); }

// exchange sets the new limit and returns the old one in a single step, so a test can put the old
// one back.
double SetPointLimit(double limit) { return pointLimit.exchange(limit); }

PointArguments::PointArguments(const py::handle &value, const char *function, const char *name,
                               const char *noun)
    : function(function), name(name), noun(noun)
{
    one = CallArguments::ToDouble(value.ptr(), number, function, name);
    // False means not a real number, with no Python error pending, so the value can still be tried
    // as an array.
    if (!one) {
        ReadArray(value);
        return;
    }
    // Only NaN is refused; an infinity passes both here and in an array.
    if (std::isnan(number))
        throw py::value_error(std::string(function) + " argument '" + name + "' is not a number");
}

void PointArguments::RefuseType(const std::string &what) const
{
    throw py::type_error(std::string(function) + " argument '" + name +
                         "' must be a number or an array of numbers, not " + what);
}

void PointArguments::ReadArray(const py::handle &value)
{
    // NumPy would read a text as the number it spells and None as NaN.
    if (value.is_none() || PyUnicode_Check(value.ptr()) || PyBytes_Check(value.ptr()) ||
        PyBool_Check(value.ptr()))
        RefuseType(CallArguments::TypeName(value.ptr()));
    // Has to come before asarray, which would return the plain data without the mask.
    if (py::isinstance(value, MaskedArrayType()))
        RefuseType("a masked array");
    const bool isArray = py::isinstance<py::array>(value);
    const py::array array = py::module_::import("numpy").attr("asarray")(value);
    if (!HoldsRealNumbers(array)) {
        const std::string dtype = py::str(array.dtype()).cast<std::string>();
        // A list such as ["a"] becomes an array with ndim 1 and is named by its dtype, while 1j
        // becomes one with ndim 0 and is named by its own type, complex.
        RefuseType(isArray || array.ndim() > 0 ? "an array of " + dtype
                                               : CallArguments::TypeName(value.ptr()));
    }
    // Checked before the conversion to float64, so an array over the limit is not copied first.
    // Exactly the limit is accepted.
    if (static_cast<double>(array.size()) > PointLimit()) {
        throw py::value_error(std::string(function) + " argument '" + name + "' holds " +
                              std::to_string(array.size()) + " " + noun + "; at most " +
                              FormatFixed(PointLimit(), 0) + " are evaluated at once");
    }
    // An array that is already float64 and C-contiguous is used without a copy, so points may
    // share the caller's memory.
    points = Array::ensure(py::module_::import("numpy").attr("asarray")(array, "float64"));
    if (!points)
        throw py::error_already_set();
    // One pass without a branch a time, which the compiler vectorises; the
    // place is looked for only when there is one.
    const double *data = points.data();
    const auto size = static_cast<std::size_t>(points.size());
    bool anyNaN = false;
    // NaN is the only value that differs from itself.
    for (std::size_t i = 0; i < size; ++i)
        anyNaN |= data[i] != data[i];
    if (anyNaN) {
        const std::size_t at =
            static_cast<std::size_t>(std::find_if(data, data + size, [](double x) {
                                         return std::isnan(x);
                                     }) -
                                     data);
        // The index counts through the flattened array: in shape (2, 3), a NaN at [1, 0] is
        // reported at index 3.
        throw py::value_error(std::string(function) + " argument '" + name +
                              "' holds a value that is not a number at index " +
                              std::to_string(at) + " (in C order)");
    }
}
