#pragma once

#include "calculation.h"

#include <pybind11/pybind11.h>

// The plain data of a result, for Profile.to_dict and Mode2Result.to_dict:
// "mode", "ok", "error", "code", then the core's figures of the calculation
// (ResultFigures, with the segments) in their layout, the batch tool's too.
// Only dicts, lists, str, int, float, bool and None: ready for json.dumps.
//
// view: 1 for a Profile (the Mode 1 move, with the Mode 1 values that made
// it), 2 for a Mode2Result (the Mode 2 inputs and the parameters found).
pybind11::dict ResultDict(const Calculation &calculation, int view);
