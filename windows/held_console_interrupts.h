#pragma once

// Ctrl+C and Ctrl+Break wait, for the life of the object, until the file has
// run, as SIGINT waits in the program on Linux: the program then ends with
// status 130, as a shell reports a run ended by SIGINT. Closing the console
// window still ends the program at once (the system allows a few seconds
// only); the file it was writing is then the old one, whole.
class HeldConsoleInterrupts
{
  public:
    HeldConsoleInterrupts();
    ~HeldConsoleInterrupts();
    HeldConsoleInterrupts(const HeldConsoleInterrupts &) = delete;
    HeldConsoleInterrupts &operator=(const HeldConsoleInterrupts &) = delete;

    // Whether an interrupt came meanwhile.
    bool Received() const;

    static constexpr int InterruptedStatus = 130;
};
