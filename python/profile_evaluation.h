#pragma once

#include "native_class.h"
#include "result_objects.h"

#include <pybind11/pybind11.h>

// Profile.at, Profile.sample and Profile.segments: the move at any time, from
// the closed forms of its seven segments (the core's ExactProfile).
void BindProfileEvaluation(NativeClass &profile);
