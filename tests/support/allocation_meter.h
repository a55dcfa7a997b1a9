#pragma once
// Measures the heap a piece of code takes through operator new: the bytes held
// at most while it ran, above what was held when the measurement started.
//
// An executable that uses it defines QUOVERA_COUNTING_ALLOCATOR in exactly one
// of its source files before including this header; that file then carries the
// replacement global operator new and delete that feed the meter.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace testsupport {

class AllocationMeter {
public:
    AllocationMeter() { c().base = c().held.load(), c().peak = c().held.load(); }
    // Largest number of bytes held above the starting level so far.
    std::size_t peak() const { return c().peak.load() - c().base.load(); }

    // Makes operator new throw std::bad_alloc while the bytes held would rise
    // more than `budget` above the level held now; 0 lifts the limit.
    static void failBeyond(std::size_t budget) { c().ceiling = budget ? c().held.load() + budget : 0; }
    // True when an allocation of n bytes is to fail.
    static bool refuses(std::size_t n)
    {
        const std::size_t top = c().ceiling.load();
        return top != 0 && c().held.load() + n > top;
    }

    static void add(std::size_t n)
    {
        const std::size_t now = c().held.fetch_add(n) + n;
        std::size_t top = c().peak.load();
        while (now > top && !c().peak.compare_exchange_weak(top, now)) {
        }
    }
    static void remove(std::size_t n) { c().held.fetch_sub(n); }

private:
    struct Counters {
        std::atomic<std::size_t> held{0}, peak{0}, base{0}, ceiling{0};
    };
    static Counters& c()
    {
        static Counters counters;
        return counters;
    }
};

} // namespace testsupport

#ifdef QUOVERA_COUNTING_ALLOCATOR
namespace testsupport::detail {
// Each block carries its size in front of what the caller receives.
constexpr std::size_t kSizePrefix = alignof(std::max_align_t);
} // namespace testsupport::detail

void* operator new(std::size_t size)
{
    using testsupport::detail::kSizePrefix;
    if (testsupport::AllocationMeter::refuses(size))
        throw std::bad_alloc();
    auto* block = static_cast<unsigned char*>(std::malloc(size + kSizePrefix));
    if (!block)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    testsupport::AllocationMeter::add(size);
    return block + kSizePrefix;
}

void* operator new[](std::size_t size) { return ::operator new(size); }
// The non-throwing forms carry the prefix too, so that any delete can free
// any block (the standard library's own forms may come from elsewhere, as
// under a sanitizer).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }

void operator delete(void* p) noexcept
{
    using testsupport::detail::kSizePrefix;
    if (!p)
        return;
    auto* block = static_cast<unsigned char*>(p) - kSizePrefix;
    testsupport::AllocationMeter::remove(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

void operator delete[](void* p) noexcept { ::operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
#endif
