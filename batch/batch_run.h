#pragma once

#include "batch/batch_options.h"

// Runs a batch as the options ask: calculates and exports every file (in
// parallel, reporting in the order of the files), prints the JSON lines on
// standard output and the problems on standard error, makes the written
// exports durable and returns the exit status: 0 all calculated and exported,
// 1 all exported but some without a profile, 2 something not read or written.
int RunBatch(const BatchOptions &options);
