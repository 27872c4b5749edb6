#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// A FIFO made for a test of code that must not wait on one. Should some
// reader still wait in its open when the grace period ends, the guard opens
// the FIFO for writing once, so that reader goes on and the test can fail
// (HadToRelease) instead of hanging.
class FifoGuard
{
  public:
    explicit FifoGuard(std::string path, int graceSeconds = 5);
    ~FifoGuard();
    FifoGuard(const FifoGuard &) = delete;
    FifoGuard &operator=(const FifoGuard &) = delete;

    const std::string &Path() const { return path; }
    // Ends the watch; true when a reader had to be released.
    bool HadToRelease();

  private:
    void Watch(int graceSeconds);

    std::string path;
    std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    bool released = false;
    std::thread watcher;
};
