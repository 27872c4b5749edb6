#pragma once

#include <csignal>

// SIGTERM and SIGINT for a run without an event loop (the unattended run
// without a display): while the object lives they are noted, and the run goes
// on to its end, as the window's loop takes them once its work is done; only
// a read of an input file ends at once (InterruptFileReads), so that a file
// that reads slowly or without end cannot hold the program. The run then ends
// with 128 + the signal's number. A second signal of the same kind ends the
// program at once, as without the handlers. One object at a time; it
// restores the previous handlers when it goes.
class NotedTerminationSignals
{
  public:
    NotedTerminationSignals();
    ~NotedTerminationSignals();
    NotedTerminationSignals(const NotedTerminationSignals &) = delete;
    NotedTerminationSignals &operator=(const NotedTerminationSignals &) = delete;

    // The signal that came (or waits, blocked since the program started),
    // 0 while none has.
    int Received() const;

  private:
    static void Note(int signal);

    struct sigaction previousTerm {
    };
    struct sigaction previousInt {
    };
};

// What every handler of SIGTERM and SIGINT does first, safe in a signal
// handler: the signal is noted in noted and reads of input files end
// (InterruptFileReads); but a second signal of the kind already noted ends
// the program as without the handler, once the handler returns, which it
// should do at once: then false.
bool NoteTerminationSignal(volatile std::sig_atomic_t &noted, int signal);
