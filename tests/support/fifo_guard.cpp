/*
 * Makes the FIFO and starts a thread that sleeps until HadToRelease sets stopping or the grace
 * period runs out. HadToRelease joins that thread before reading released, so the read needs no
 * lock; a second call, such as the destructor's, finds nothing to join and gives the same answer.
 */
#include "support/fifo_guard.h"

#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

FifoGuard::FifoGuard(std::string fifoPath, int graceSeconds) : path(std::move(fifoPath))
{
    // An existing path makes mkfifo fail, so the path must be new.
    if (::mkfifo(path.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make a FIFO at " + path);
    watcher = std::thread(&FifoGuard::Watch, this, graceSeconds);
}

FifoGuard::~FifoGuard() { HadToRelease(); }

bool FifoGuard::HadToRelease()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    stopped.notify_all();
    if (watcher.joinable())
        watcher.join();
    return released;
}

void FifoGuard::Watch(int graceSeconds)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (stopped.wait_for(lock, std::chrono::seconds(graceSeconds), [this] { return stopping; }))
        return;
    // Opening for writing without blocking succeeds only while a reader waits.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        released = true;
        ::close(fd);
    }
}
