#pragma once

#include "engine/mode2_inputs.h"
#include "run/parameter_file_run.h"

#include <string>

// What the Mode 2 parameter file of a coordinated axis gives a run
// (ParameterFileRun::RunLoaded): its Mode 2 inputs in the file's order, the
// maximum motor velocity (which no calculation reads) set to the maximum
// velocity, and the remark. path: the file's name, empty for none.
ParameterFileRun::Loaded CoordinatedParameterFile(const Mode2Inputs &inputs,
                                                  const std::string &path,
                                                  const std::string &remark);
