#pragma once

#include <pybind11/pybind11.h>

// kurvex.ProfileError, the exception of a refused calculation: a ValueError
// whose text is the program's message, with .code (which check refused it) and
// .result (the result as the program then shows it).

// Adds ProfileError to the module.
void RegisterProfileError(pybind11::module_ &module);

// Raises ProfileError(message, code, result) in Python; call with the GIL held.
[[noreturn]] void RaiseProfileError(const pybind11::str &message, int code,
                                    const pybind11::object &result);
