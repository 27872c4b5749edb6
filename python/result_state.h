#pragma once

#include "calculation.h"

#include <pybind11/pybind11.h>

#include <memory>

// What a pickled Profile or Mode2Result keeps: how its calculation was made,
// so that unpickling makes it again, bit for bit. A tuple of plain values:
// ("mode1", inputs), ("mode2", inputs), or ("file", path, mode, inputs,
// remark) for a parameter file's run, with what it loaded from the file (the
// file is not read again).
pybind11::tuple CalculationState(const Calculation &calculation);

// The calculation again; ValueError for a state this module did not make.
std::shared_ptr<const Calculation> CalculationFromState(const pybind11::tuple &state);
