/*
 * Defines the Python exception class ProfileError from source text and raises it from C++.
 * RegisterProfileError has to run before the first RaiseProfileError, because it fills the static
 * class pointer that the latter calls. The class passes just the message to ValueError and keeps
 * code and result as instance attributes, which is why __init__ gives both a default: pickle calls
 * the class with the message alone and then restores the attributes.
 */
#include "profile_error.h"

#include <pybind11/eval.h>

namespace py = pybind11;

namespace {

// Written in Python, so that it takes its arguments, pickles and prints as any
// exception class of the language does.
constexpr const char *kDefinition = R"py(
class ProfileError(ValueError):
    """A calculation refused its inputs; the text is the program's message.

    code: which check refused the inputs. Negative: the drive-limit check
    (-1 to -6 an input <= 0: distance, velocity, deceleration, acceleration,
    acceleration jerk, deceleration jerk; -10/-11 velocity below/above the
    drive's limit, -20/-21 acceleration, -30/-31 deceleration, -40/-41
    acceleration jerk, -50/-51 deceleration jerk), -7 an input that is not a
    finite number, -8 a move too long for the time grid. 1 to 15: the Mode 2
    check, in the order they run: 1/2 acceleration/deceleration share below
    1 %, 3 shares above 100 %, 4 distance beyond max. velocity times
    positioning time, 5 velocity above the max. velocity, 6/7 max. velocity
    too low, 8/9 positioning time too short and acceleration/deceleration too
    small, 10 positioning time too short, 11/12 acceleration/deceleration too
    small, 13/14 no acceleration/deceleration jerk found, 15 an input so far
    out of range (max_acceleration 0 or 1e308, pos_time 0, ...) that no
    positioning time or velocity would do; the message names it. 0 for a
    parameter file that names no calculation mode.

    result: the Profile or Mode2Result as the program shows it after the
    refusal (zero times, empty arrays, the drive's limits as checked); for
    kurvex.load, export_csv(error.result, path) writes the program's error
    export.
    """

    def __init__(self, message, code=0, result=None):
        super().__init__(message)
        self.code = code
        self.result = result
)py";

// The class object; this reference is never given back, so the class outlives
// any change to the module's attributes.
PyObject *profileErrorType = nullptr;

} // namespace

void RegisterProfileError(py::module_ &module)
{
    py::dict scope;
    // The class statement takes __module__ from this entry, and pickle looks the class up by that
    // name.
    scope["__name__"] = module.attr("__name__");
    py::exec(kDefinition, scope);
    py::object type = scope["ProfileError"];
    module.attr("ProfileError") = type;
    // release() hands the reference to the static pointer without dropping it.
    profileErrorType = type.release().ptr();
}

void RaiseProfileError(const py::str &message, int code, const py::object &result)
{
    const py::handle type(profileErrorType);
    // Calls the class to build the instance and sets that as the error, so code and result are
    // already on the exception a script catches. If the call itself fails, its own Python error is
    // thrown instead.
    PyErr_SetObject(type.ptr(), type(message, code, result).ptr());
    // Takes over the error just set and carries it through the C++ frames; pybind11 hands it back
    // to Python at the binding's edge.
    throw py::error_already_set();
}
