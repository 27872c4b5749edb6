#pragma once

#include <pybind11/pybind11.h>

// Adds mode1, mode2 and coordinate to the module: functions of the vectorcall
// protocol that read and check their arguments in C++ with Python's own
// messages, calculate (coordinate with the GIL released) and return a
// Profile, a Mode2Result or a Coordination, or raise ProfileError. Their docstrings
// carry their signatures for help() and inspect.signature().
void AddCalculateFunctions(pybind11::module_ &module);
