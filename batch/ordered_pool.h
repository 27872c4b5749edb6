#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Runs work(i) for every i below count on `threads` threads (the calling
// thread and threads - 1 more) and hands each result to deliver(i, result) in
// the order of i, as soon as it and all before it are done: one call at a
// time, on whichever thread finds the result next in turn. A worker does not
// start item i before item i - window is handed over, so at most `window`
// results wait at a time whatever count is. With one thread everything runs
// on the caller's.
//
// No thread waits for another unless the window is full: the handing over
// goes to the thread that completes the run of finished results, so that the
// threads sleep and wake (system calls) only when one file takes much longer
// than the rest.
template <class Result, class Work, class Deliver>
void RunInOrder(std::size_t count, unsigned threads, std::size_t window, Work work, Deliver deliver)
{
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            deliver(i, work(i));
        return;
    }
    std::mutex mutex;
    std::condition_variable windowMoved;
    std::vector<std::optional<Result>> slots(window);
    std::size_t nextToStart = 0;
    std::size_t nextToDeliver = 0;
    bool delivering = false;

    // With the lock held: hands over every finished result that is next in
    // turn, unlocking around each delivery.
    auto deliverReady = [&](std::unique_lock<std::mutex> &lock) {
        delivering = true;
        for (;;) {
            std::optional<Result> &slot = slots[nextToDeliver % window];
            if (!slot)
                break;
            Result result = std::move(*slot);
            slot.reset();
            const std::size_t index = nextToDeliver++;
            lock.unlock();
            windowMoved.notify_all();
            deliver(index, std::move(result));
            lock.lock();
        }
        delivering = false;
    };
    auto worker = [&] {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            windowMoved.wait(
                lock, [&] { return nextToStart == count || nextToStart < nextToDeliver + window; });
            if (nextToStart == count)
                return;
            const std::size_t index = nextToStart++;
            lock.unlock();
            Result result = work(index);
            lock.lock();
            slots[index % window] = std::move(result);
            // A thread already handing over finds this result too, when its
            // turn comes: it looks again after every delivery.
            if (!delivering)
                deliverReady(lock);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread &thread : pool)
        thread.join();
}
