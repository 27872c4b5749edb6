#pragma once

#include "engine/exact_profile.h"

#include <pybind11/pybind11.h>

#include <string>

// The module's Python layer (kurvex_api.py, built into the module): its
// public functions, which check and name their arguments as Python does and
// call the private functions of the C++ part, the exception ProfileError, the
// warning ParameterWarning and the named tuples State, Segment and Samples.

// Runs the layer in the module's namespace; call after the C++ part is bound.
void RunPythonLayer(pybind11::module_ &module);

// Raises ProfileError(message, code, result) in Python; call with the GIL held.
[[noreturn]] void RaiseProfileError(const pybind11::str &message, int code,
                                    const pybind11::object &result);

// Warns with ParameterWarning(message) in the Python code that called the
// module's function; raises what a warnings filter makes of it.
void WarnOfParameter(const std::string &message);

// State(jerk, acceleration, velocity, distance): four floats or four arrays.
pybind11::object MakeState(pybind11::object jerk, pybind11::object acceleration,
                           pybind11::object velocity, pybind11::object distance);

pybind11::object MakeSegment(const ProfileSegment &segment);

// Samples(time, jerk, acceleration, velocity, distance), five arrays.
pybind11::object MakeSamples(pybind11::object time, pybind11::object jerk,
                             pybind11::object acceleration, pybind11::object velocity,
                             pybind11::object distance);
