#include "python_layer.h"

#include "kurvex_api_source.h"

namespace py = pybind11;

namespace {

// The layer's types; these references are never given back, so the types
// outlive any change to the module's attributes.
PyObject *profileErrorType = nullptr;
PyObject *parameterWarningType = nullptr;
PyObject *stateType = nullptr;
PyObject *segmentType = nullptr;
PyObject *samplesType = nullptr;

PyObject *Keep(const py::object &namespace_, const char *name)
{
    return py::object(namespace_[name]).release().ptr();
}

} // namespace

void RunPythonLayer(py::module_ &module)
{
    const py::object namespace_ = module.attr("__dict__");
    // Compiled under a name of its own, so that tracebacks say where they are.
    const py::module_ builtins = py::module_::import("builtins");
    builtins.attr("exec")(builtins.attr("compile")(kKurvexApiSource, "<kurvex_api.py>", "exec"),
                          namespace_);
    profileErrorType = Keep(namespace_, "ProfileError");
    parameterWarningType = Keep(namespace_, "ParameterWarning");
    stateType = Keep(namespace_, "State");
    segmentType = Keep(namespace_, "Segment");
    samplesType = Keep(namespace_, "Samples");
}

void RaiseProfileError(const py::str &message, int code, const py::object &result)
{
    const py::handle type(profileErrorType);
    PyErr_SetObject(type.ptr(), type(message, code, result).ptr());
    throw py::error_already_set();
}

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
    return py::handle(segmentType)(s.start, s.duration, s.jerk, s.acceleration, s.velocity,
                                   s.distance);
}

py::object MakeSamples(py::object time, py::object jerk, py::object acceleration,
                       py::object velocity, py::object distance)
{
    return py::handle(samplesType)(time, jerk, acceleration, velocity, distance);
}
