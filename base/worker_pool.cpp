/*
 * Runs one job on several threads and waits for them, reusing the threads from round to round.
 * run() publishes the job, the busy count and a new round number under the mutex, then works as
 * index 0; serve() notices the new round, works outside the lock and counts itself off. This state
 * describes a single round, so calls of run() on one pool must not overlap or nest.
 */
#include "worker_pool.h"

#include <sched.h>

#include <cerrno>

#include <system_error>

int usableCpuCount()
{
#ifdef __linux__
    // The fixed-size set covers 1024 CPUs; larger machines need a larger set.
    for (int cpus = 1024; cpus <= (1 << 16); cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (!set)
            break;
        const std::size_t bytes = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(bytes, set);
        const int status = sched_getaffinity(0, bytes, set);
        const int count = status == 0 ? CPU_COUNT_S(bytes, set) : 0;
        CPU_FREE(set);
        if (status == 0)
            return count > 0 ? count : 1;
        // EINVAL means the set is smaller than the kernel's mask, so a larger one is tried; a
        // bigger set cures no other error.
        if (errno != EINVAL)
            break;
    }
#endif
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

WorkerPool::WorkerPool(int count)
{
    const int extra = count > 1 ? count - 1 : 0;
    threads.reserve(static_cast<std::size_t>(extra));
    try {
        for (int t = 1; t <= extra; ++t)
            threads.emplace_back([this, t] { serve(t); });
    } catch (const std::system_error&) {
        // Fewer threads than asked: the ones running do the work.
    }
}

WorkerPool::~WorkerPool()
{
    {
        // Without the lock, a thread that has just tested its condition but is not yet asleep
        // could miss the wake-up.
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
    }
    wake.notify_all();
    for (std::thread& t : threads)
        t.join();
}

void WorkerPool::serve(int index)
{
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return quit || round != seen; });
        if (quit)
            return;
        seen = round;
        const std::function<void(int)>* current = job;
        lock.unlock();
        (*current)(index);
        lock.lock();
        if (--busy == 0)
            done.notify_all();
    }
}

void WorkerPool::run(const std::function<void(int)>& work)
{
    if (threads.empty()) {
        work(0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A pointer is enough, because run() does not return or throw before busy is back to 0.
        job = &work;
        busy = static_cast<int>(threads.size());
        ++round;
    }
    wake.notify_all();
    auto waitForOthers = [&] {
        std::unique_lock<std::mutex> lock(mutex);
        done.wait(lock, [&] { return busy == 0; });
        job = nullptr;
    };
    try {
        work(0);
    } catch (...) {
        // Rethrowing at once could destroy `work` while other threads are still calling it.
        waitForOthers();
        throw;
    }
    waitForOthers();
}
