#pragma once
// Peak memory of a piece of work, measured in a child process: the largest
// resident size the child reached, less that of a child that does nothing.
// Unlike a count of operator new, it sees the memory Qt's containers take
// from malloc.

#include <functional>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace boreholefiles {

// AddressSanitizer pads every block and holds freed ones back for a while, so
// in a sanitized build the resident size says nothing of what a reader costs.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool residentPeakMeasured = false;
#else
inline constexpr bool residentPeakMeasured = true;
#endif

inline long childPeakKb(const std::function<void()>& work)
{
    // Heap the test freed before goes back to the system first: a child
    // would otherwise reuse those pages without its resident size growing.
    ::malloc_trim(0);
    const auto peakOf = [](const std::function<void()>& body) {
        const pid_t child = ::fork();
        if (child == 0) {
            body();
            ::_exit(0);
        }
        int status = 0;
        rusage usage{};
        ::wait4(child, &status, 0, &usage);
        return usage.ru_maxrss;
    };
    return peakOf(work) - peakOf([] {});
}

} // namespace boreholefiles
