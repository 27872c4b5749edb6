/*
 * Blocks SIGPIPE in the calling thread while the object lives, so that a write to a broken pipe
 * returns EPIPE, and takes back the signal it left pending.
 */
#include "files/broken_pipe_signal.h"

#include <pthread.h>

#include <csignal>
#include <ctime>

namespace {

sigset_t BrokenPipe()
{
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    return brokenPipe;
}

bool BrokenPipePending()
{
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, SIGPIPE) == 1;
}

} // namespace

HeldBrokenPipeSignal::HeldBrokenPipeSignal()
{
    const sigset_t brokenPipe = BrokenPipe();
    sigset_t previous;
    pendingBefore = BrokenPipePending();
    pthread_sigmask(SIG_BLOCK, &brokenPipe, &previous);
    heldBefore = sigismember(&previous, SIGPIPE) == 1;
}

HeldBrokenPipeSignal::~HeldBrokenPipeSignal()
{
    const sigset_t brokenPipe = BrokenPipe();
    // A signal pending before the hold is not ours to consume; the zero timeout keeps sigtimedwait
    // from waiting.
    if (!pendingBefore && BrokenPipePending()) {
        const timespec now = {0, 0};
        sigtimedwait(&brokenPipe, nullptr, &now);
    }
    if (!heldBefore)
        pthread_sigmask(SIG_UNBLOCK, &brokenPipe, nullptr);
}
