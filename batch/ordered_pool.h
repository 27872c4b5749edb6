#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Runs work(i) for every i below count on `threads` threads and hands each
// result to deliver(i, result) on the calling thread, in the order of i, as
// soon as it and all before it are done. A worker does not start item i
// before item i - window is delivered, so at most `window` results wait at a
// time whatever count is. With one thread everything runs on the caller's.
template <class Result, class Work, class Deliver>
void RunInOrder(std::size_t count, unsigned threads, std::size_t window, Work work, Deliver deliver)
{
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            deliver(i, work(i));
        return;
    }
    std::mutex mutex;
    std::condition_variable delivered; // a slot of the window came free
    std::condition_variable finished;  // the result the caller waits for is there
    std::vector<std::optional<Result>> slots(window);
    std::size_t nextToStart = 0;
    std::size_t nextToDeliver = 0;

    auto worker = [&] {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            delivered.wait(
                lock, [&] { return nextToStart == count || nextToStart < nextToDeliver + window; });
            if (nextToStart == count)
                return;
            const std::size_t index = nextToStart++;
            lock.unlock();
            Result result = work(index);
            lock.lock();
            slots[index % window] = std::move(result);
            if (index == nextToDeliver)
                finished.notify_one();
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(worker);
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_lock<std::mutex> lock(mutex);
        std::optional<Result> &slot = slots[i % window];
        finished.wait(lock, [&] { return slot.has_value(); });
        Result result = std::move(*slot);
        slot.reset();
        ++nextToDeliver;
        lock.unlock();
        delivered.notify_all();
        deliver(i, std::move(result));
    }
    for (std::thread &thread : pool)
        thread.join();
}
