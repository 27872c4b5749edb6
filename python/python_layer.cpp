/*
 * Keeps the types handed over by the Python layer and calls them to build results, errors and
 * warnings. The pointers start null and are set by _use_layer, which therefore has to run before
 * the other functions here are used.
 */
#include "python_layer.h"

namespace py = pybind11;

namespace {

// The layer's types; these references are never given back, so the types
// outlive any change to the package's attributes.
PyObject *profileErrorType = nullptr;
PyObject *parameterWarningType = nullptr;
PyObject *stateType = nullptr;
PyObject *segmentType = nullptr;
PyObject *samplesType = nullptr;
PyObject *mode1InputsType = nullptr;

// The copy adds a reference and release() lets go of it without dropping it, so the raw pointer
// owns one reference.
PyObject *Keep(const py::object &type) { return py::object(type).release().ptr(); }

} // namespace

void BindPythonLayer(py::module_ &module)
{
    module.def(
        "_use_layer",
        [](const py::object &profileError, const py::object &parameterWarning,
           const py::object &state, const py::object &segment, const py::object &samples,
           const py::object &mode1Inputs) {
            profileErrorType = Keep(profileError);
            parameterWarningType = Keep(parameterWarning);
            stateType = Keep(state);
            segmentType = Keep(segment);
            samplesType = Keep(samples);
            mode1InputsType = Keep(mode1Inputs);
        },
        "Takes the Python layer's types; the package calls it once when imported.");
}

void RaiseProfileError(const py::str &message, int code, const py::object &result)
{
    const py::handle type(profileErrorType);
    // Calling the type builds the exception with its three arguments; if that call fails, its own
    // error is thrown instead. error_already_set then picks up the error set here and carries it
    // through C++.
    PyErr_SetObject(type.ptr(), type(message, code, result).ptr());
    throw py::error_already_set();
}

// Returns normally when the warning was shown or ignored. A filter that makes it an error leaves a
// Python exception set, which is thrown on.
void WarnOfParameter(const std::string &message)
{
    // Level 2: past the layer's own function, in the code that called it.
    if (PyErr_WarnEx(parameterWarningType, message.c_str(), 2) != 0)
        throw py::error_already_set();
}

py::object MakeState(py::object jerk, py::object acceleration, py::object velocity,
                     py::object distance)
{
    return py::handle(stateType)(jerk, acceleration, velocity, distance);
}

py::object MakeSegment(const ProfileSegment &s)
{
    // The values are passed by position, so their order must match the fields of Segment.
    return py::handle(segmentType)(s.start, s.duration, s.jerk, s.acceleration, s.velocity,
                                   s.distance);
}

py::object MakeSamples(py::object time, py::object jerk, py::object acceleration,
                       py::object velocity, py::object distance)
{
    return py::handle(samplesType)(time, jerk, acceleration, velocity, distance);
}

py::object MakeMode1Inputs(const py::tuple &values)
{
    // The star unpacks the tuple: each entry becomes one positional argument.
    return py::handle(mode1InputsType)(*values);
}
