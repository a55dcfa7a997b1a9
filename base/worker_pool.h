#pragma once
// A fixed set of threads that stay alive between jobs, so that work split
// into many short rounds (the solver passes of an inversion) does not pay for
// starting and ending threads each round.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Number of CPUs the calling thread may run on (its affinity mask, which
// `taskset` and cgroup cpusets narrow), at least 1; what the hardware reports
// when the mask cannot be read.
int usableCpuCount();

class WorkerPool {
public:
    // `threads` counts the calling thread too; fewer are used when the system
    // refuses to start more. At least 1.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int size() const { return static_cast<int>(threads.size()) + 1; }

    // Calls job(t) once on every thread t of the pool (0 is the calling
    // thread) and returns when every call has returned. `job` must not throw
    // on the pool's own threads; an exception on the calling thread is passed
    // on after the others have finished.
    void run(const std::function<void(int)>& job);

private:
    void serve(int index);

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    const std::function<void(int)>* job = nullptr;
    std::uint64_t round = 0;
    int busy = 0;
    bool quit = false;
    std::vector<std::thread> threads;
};
