/*
 * Runs 500 numbered items through RunInOrder for several thread counts and windows. The work
 * callback returns a square and records how far the started items run ahead of the delivered ones;
 * the delivery callback notes the order and catches overlapping calls. Once RunInOrder has
 * returned, the test checks that order and the largest lead.
 */
#include "batch/ordered_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace {

TEST(RunInOrder, DeliversEveryResultInOrderWithAtMostAWindowWaiting)
{
    constexpr std::size_t kCount = 500;
    for (unsigned threads : {1u, 2u, 3u, 8u}) {
        for (std::size_t window : {std::size_t{1}, std::size_t{4}, std::size_t{64}}) {
            SCOPED_TRACE(testing::Message() << threads << " threads, window " << window);
            std::atomic<std::size_t> started{0};
            std::atomic<std::size_t> deliveredCount{0};
            std::atomic<std::size_t> mostAhead{0};
            std::atomic<bool> delivering{false};
            std::vector<std::size_t> order;
            RunInOrder<std::size_t>(
                kCount, threads, window,
                [&](std::size_t i) {
                    // Counts this item too, and an item in delivery until deliveredCount rises:
                    // window 4 allows 5, one thread only 1.
                    const std::size_t ahead = ++started - deliveredCount;
                    std::size_t seen = mostAhead;
                    // A failed exchange reloads seen, so the loop ends once another thread has
                    // stored an equal or larger lead.
                    while (ahead > seen && !mostAhead.compare_exchange_weak(seen, ahead)) {
                    }
                    // Uneven work, so that later items often finish first.
                    if (i % 7 == 0)
                        std::this_thread::sleep_for(std::chrono::microseconds(200));
                    return i * i;
                },
                [&](std::size_t i, std::size_t result) {
                    // One delivery at a time, whichever thread makes it.
                    EXPECT_FALSE(delivering.exchange(true));
                    EXPECT_EQ(result, i * i);
                    order.push_back(i);
                    ++deliveredCount;
                    delivering = false;
                });
            // Stops here on a wrong count, since the loop below indexes order up to kCount.
            ASSERT_EQ(order.size(), kCount);
            for (std::size_t i = 0; i < kCount; ++i)
                ASSERT_EQ(order[i], i);
            // The window, and the one result being handed over.
            EXPECT_LE(mostAhead, threads == 1 ? 1 : window + 1);
        }
    }
}

} // namespace
