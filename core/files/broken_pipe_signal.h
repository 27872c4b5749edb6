#pragma once

#include <csignal>

// Holds SIGPIPE in the calling thread while the object lives, so that a write
// to a pipe or socket whose reader has gone (`j6_kurvex p.ini /dev/stdout |
// head -c 10`) fails with EPIPE, to be reported like any failed write,
// instead of ending the process. A SIGPIPE the writes raised meanwhile is
// taken back when the object goes; one that was pending before stays.
class HeldBrokenPipeSignal
{
  public:
    HeldBrokenPipeSignal();
    ~HeldBrokenPipeSignal();
    HeldBrokenPipeSignal(const HeldBrokenPipeSignal &) = delete;
    HeldBrokenPipeSignal &operator=(const HeldBrokenPipeSignal &) = delete;

  private:
    sigset_t brokenPipe;
    sigset_t previous;
    bool pendingBefore = false;
};
