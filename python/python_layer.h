#pragma once

#include "engine/exact_profile.h"

#include <pybind11/pybind11.h>

#include <string>

// The types of the package's Python layer (kurvex/__init__.py) that the C++
// part makes or raises: the exception ProfileError, the warning
// ParameterWarning and the named tuples State, Segment, Samples and
// Mode1Inputs. The layer hands them over once, when the package is imported.

// Adds _use_layer(ProfileError, ParameterWarning, State, Segment, Samples,
// Mode1Inputs) to the module.
void BindPythonLayer(pybind11::module_ &module);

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

// Mode1Inputs of seven floats.
pybind11::object MakeMode1Inputs(const pybind11::tuple &values);
