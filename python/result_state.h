#pragma once

#include "calculation.h"
#include "engine/mode1_inputs.h"

#include <pybind11/pybind11.h>

#include <memory>
#include <string>
#include <vector>

// What a pickled Profile, Mode2Result or Coordination keeps: how its
// calculation was made, so that unpickling makes it again, bit for bit. A
// tuple of plain values: ("mode1", inputs), ("mode2", inputs), or ("file",
// path, mode, inputs, remark) for a parameter file's run, with what it loaded
// from the file (the file is not read again); ("coordination", axes) with the
// Mode 1 inputs of each axis.
pybind11::tuple CalculationState(const Calculation &calculation);
pybind11::tuple CoordinationState(const std::vector<Mode1Inputs> &axes);

// The calculation again. A state is outside input (a pickle may come from
// anywhere): one this module did not make raises ValueError saying what is
// wrong with it, and so does a file's state with values that no parameter
// file gives.
std::shared_ptr<const Calculation> CalculationFromState(const pybind11::handle &state);
std::vector<Mode1Inputs> CoordinationFromState(const pybind11::handle &state);
