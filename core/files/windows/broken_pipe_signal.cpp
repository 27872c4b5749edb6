#include "files/broken_pipe_signal.h"

// Nothing to hold: a write to a pipe whose reader has gone fails with an
// error on Windows, and ends no process.
HeldBrokenPipeSignal::HeldBrokenPipeSignal() = default;

HeldBrokenPipeSignal::~HeldBrokenPipeSignal() = default;
