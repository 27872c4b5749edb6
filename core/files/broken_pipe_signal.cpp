/*
 * The constructor notes whether SIGPIPE is already pending, then blocks it; the destructor uses
 * that note before restoring the saved mask.
 */
#include "files/broken_pipe_signal.h"

#include <pthread.h>

#include <ctime>

namespace {

bool BrokenPipePending()
{
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, SIGPIPE) == 1;
}

} // namespace

HeldBrokenPipeSignal::HeldBrokenPipeSignal()
{
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pendingBefore = BrokenPipePending();
    pthread_sigmask(SIG_BLOCK, &brokenPipe, &previous);
}

HeldBrokenPipeSignal::~HeldBrokenPipeSignal()
{
    // Must run before the mask is restored, or the pending signal would be delivered at once.
    if (!pendingBefore && BrokenPipePending()) {
        const timespec now = {0, 0};
        sigtimedwait(&brokenPipe, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}
