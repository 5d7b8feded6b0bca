#include "media/MediaWorker.h"

#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

// Many workers (a class of played streams) run their jobs on a few shared threads, each
// worker's jobs one at a time and in the order posted.
TEST(MediaWorker, ManyWorkersShareAFewThreadsAndKeepTheirOrder)
{
    constexpr int workers = 40;
    constexpr int jobs = 25;
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::vector<std::vector<int>> order(workers);
    std::vector<std::unique_ptr<std::atomic<int>>> running;
    std::atomic<int> overlaps = 0;
    std::atomic<int> done = 0;
    std::vector<std::unique_ptr<MediaWorker>> pool;
    for (int w = 0; w < workers; ++w) {
        pool.push_back(std::make_unique<MediaWorker>());
        running.push_back(std::make_unique<std::atomic<int>>(0));
    }
    for (int j = 0; j < jobs; ++j) {
        for (int w = 0; w < workers; ++w) {
            pool[size_t(w)]->post([&, w, j] {
                if (running[size_t(w)]->fetch_add(1) != 0)
                    ++overlaps;
                {
                    const std::lock_guard lock(mutex);
                    threads.insert(std::this_thread::get_id());
                    order[size_t(w)].push_back(j);
                }
                running[size_t(w)]->fetch_sub(1);
                ++done;
            });
        }
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return done == workers * jobs; }));
    EXPECT_EQ(overlaps, 0);
    EXPECT_GE(threads.size(), 1u);
    EXPECT_LE(threads.size(), 4u);
    for (const std::vector<int>& got : order) {
        ASSERT_EQ(got.size(), size_t(jobs));
        for (int j = 0; j < jobs; ++j)
            EXPECT_EQ(got[size_t(j)], j);
    }
}

// A worker that goes drops the jobs not started, waits for its running job and takes no
// more, while the other workers' jobs go on.
TEST(MediaWorker, DestructionDropsTheRestAndWaitsForTheRunningJob)
{
    std::atomic<bool> started = false;
    std::atomic<bool> release = false;
    std::atomic<bool> finished = false;
    std::atomic<int> later = 0;
    const auto token = std::make_shared<int>(0);
    auto worker = std::make_unique<MediaWorker>();
    worker->post([&] {
        started = true;
        while (!release)
            std::this_thread::yield();
        finished = true;
    });
    for (int i = 0; i < 5; ++i)
        worker->post([&later, token] { ++later; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return started.load(); }));
    MediaWorker other;
    std::atomic<bool> otherRan = false;
    other.post([&] { otherRan = true; });
    EXPECT_TRUE(testsupport::waitUntil([&] { return otherRan.load(); }));
    // The running job ends once the jobs behind it are gone.
    std::thread releaser([&] {
        while (token.use_count() > 1)
            std::this_thread::yield();
        release = true;
    });
    worker.reset();
    EXPECT_TRUE(finished);
    EXPECT_EQ(later, 0);
    releaser.join();
}
