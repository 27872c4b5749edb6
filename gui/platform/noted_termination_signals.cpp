#include "platform/noted_termination_signals.h"

#include "files/small_file.h"

namespace {

volatile std::sig_atomic_t noted = 0;

} // namespace

// Without SA_RESTART, so that a read that waits returns at once.
NotedTerminationSignals::NotedTerminationSignals()
{
    noted = 0;
    struct sigaction action {
    };
    action.sa_handler = &NotedTerminationSignals::Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    ::sigaction(SIGTERM, &action, &previousTerm);
    ::sigaction(SIGINT, &action, &previousInt);
}

NotedTerminationSignals::~NotedTerminationSignals()
{
    ::sigaction(SIGTERM, &previousTerm, nullptr);
    ::sigaction(SIGINT, &previousInt, nullptr);
    AllowFileReads();
}

// A signal that whoever started the program keeps blocked is never
// delivered, but it was sent all the same.
int NotedTerminationSignals::Received() const
{
    if (noted != 0)
        return noted;
    sigset_t pending;
    sigpending(&pending);
    for (const int signal : {SIGTERM, SIGINT}) {
        if (sigismember(&pending, signal) == 1)
            return signal;
    }
    return 0;
}

void NotedTerminationSignals::Note(int signal) { NoteTerminationSignal(noted, signal); }

bool NoteTerminationSignal(volatile std::sig_atomic_t &noted, int signal)
{
    if (noted == signal) {
        // The program has not ended: the user insists.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return false;
    }
    noted = signal;
    InterruptFileReads();
    return true;
}
