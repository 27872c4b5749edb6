#pragma once

// Holds SIGPIPE in the calling thread while the object lives, so that a write
// to a pipe or socket whose reader has gone (`j6_kurvex p.ini /dev/stdout |
// head -c 10`) fails with EPIPE, to be reported like any failed write,
// instead of ending the process. A SIGPIPE the writes raised meanwhile is
// taken back when the object goes; one that was pending before stays.
// Windows has no such signal: a write to a closed pipe fails there as it is.
class HeldBrokenPipeSignal
{
  public:
    HeldBrokenPipeSignal();
    ~HeldBrokenPipeSignal();
    HeldBrokenPipeSignal(const HeldBrokenPipeSignal &) = delete;
    HeldBrokenPipeSignal &operator=(const HeldBrokenPipeSignal &) = delete;

  private:
    bool heldBefore = false;
    bool pendingBefore = false;
};
