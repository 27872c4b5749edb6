#include "platform/termination_signals.h"

#include "files/small_file.h"
#include "platform/noted_termination_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The handler reaches the pipe through these; only one object installs it.
volatile std::sig_atomic_t writeEnd = -1;
volatile std::sig_atomic_t pending = 0;

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // without a pipe the signals keep their default: ending at once
    writeEnd = pipeEnds[1];
    notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::ReadPipe);
    struct sigaction action {
    };
    action.sa_handler = &TerminationSignals::Handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &previousTerm);
    ::sigaction(SIGINT, &action, &previousInt);
}

TerminationSignals::~TerminationSignals()
{
    if (pipeEnds[0] < 0)
        return;
    ::sigaction(SIGTERM, &previousTerm, nullptr);
    ::sigaction(SIGINT, &previousInt, nullptr);
    writeEnd = -1;
    pending = 0;
    AllowFileReads();
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

// The loop takes the signal once its work is done; a read of an input file
// (which could be slow, or endless) is not waited for.
void TerminationSignals::Handle(int signal)
{
    if (!NoteTerminationSignal(pending, signal))
        return;
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &number, 1);
    errno = savedErrno;
}

void TerminationSignals::ReadPipe()
{
    unsigned char number = 0;
    while (::read(pipeEnds[0], &number, 1) == 1) {
        receivedSignal = number;
        emit received(number);
    }
}
