// The worker count follows the CPUs a thread may run on (as `taskset` sets
// them), and the thread pool that runs the shots runs each round's job once
// on every thread, round after round.

#include "raytracing.h"
#include "worker_pool.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

std::vector<int> allowedCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set))
            cpus.push_back(c);
    return cpus;
}

TEST(WorkerCount, FollowsTheAffinityMaskOfTheThread)
{
    const std::vector<int> cpus = allowedCpus();
    ASSERT_FALSE(cpus.empty());
    EXPECT_EQ(usableCpuCount(), static_cast<int>(cpus.size()));
    EXPECT_EQ(raytracing::hardwareWorkerCount(), static_cast<int>(cpus.size()));

    // On a thread of its own, so that the test's main thread keeps its mask
    // whatever happens; the mask is put back all the same.
    std::thread([&] {
        cpu_set_t original;
        CPU_ZERO(&original);
        ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
        const std::size_t sizes[] = {1, 2, 3, cpus.size()};
        for (std::size_t n : sizes) {
            if (n > cpus.size())
                continue;
            SCOPED_TRACE(n);
            cpu_set_t narrow;
            CPU_ZERO(&narrow);
            for (std::size_t i = 0; i < n; ++i)
                CPU_SET(cpus[cpus.size() - 1 - i], &narrow); // the last ones, not merely CPU 0 upwards
            ASSERT_EQ(sched_setaffinity(0, sizeof narrow, &narrow), 0);
            EXPECT_EQ(usableCpuCount(), static_cast<int>(n));
            EXPECT_EQ(raytracing::hardwareWorkerCount(), static_cast<int>(n));
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
        EXPECT_EQ(usableCpuCount(), static_cast<int>(cpus.size()));
    }).join();
    EXPECT_EQ(usableCpuCount(), static_cast<int>(cpus.size()));
}

TEST(WorkerPool, EveryThreadRunsEachRoundOnce)
{
    for (int threads : {1, 2, 5}) {
        SCOPED_TRACE(threads);
        WorkerPool pool(threads);
        ASSERT_EQ(pool.size(), threads);
        // Many short rounds: a thread that missed a wake-up, or ran a round
        // twice, shows in the counts.
        std::vector<std::atomic<int>> calls(static_cast<std::size_t>(threads));
        std::mutex m;
        std::set<std::thread::id> ids;
        const int rounds = 300;
        for (int r = 0; r < rounds; ++r) {
            std::atomic<int> inRound{0};
            pool.run([&](int t) {
                calls[static_cast<std::size_t>(t)]++;
                inRound++;
                std::lock_guard<std::mutex> lock(m);
                ids.insert(std::this_thread::get_id());
            });
            // run() returns only once every thread has finished the round.
            ASSERT_EQ(inRound.load(), threads) << "round " << r;
        }
        for (int t = 0; t < threads; ++t)
            EXPECT_EQ(calls[static_cast<std::size_t>(t)].load(), rounds) << "thread " << t;
        EXPECT_EQ(ids.size(), static_cast<std::size_t>(threads));
        EXPECT_EQ(ids.count(std::this_thread::get_id()), 1u); // thread 0 is the caller
    }
}

TEST(WorkerPool, ErrorOnTheCallingThreadWaitsForTheOthers)
{
    WorkerPool pool(3);
    std::atomic<int> finished{0};
    EXPECT_THROW(pool.run([&](int t) {
        if (t == 0)
            throw std::runtime_error("caller failed");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        finished++;
    }),
                 std::runtime_error);
    EXPECT_EQ(finished.load(), 2);
    // The pool still works after the error.
    std::atomic<int> calls{0};
    pool.run([&](int) { calls++; });
    EXPECT_EQ(calls.load(), 3);
}

} // namespace
