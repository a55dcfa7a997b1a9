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
    AllocationMeter() { base().store(held().load()); peakHeld().store(held().load()); }
    // Largest number of bytes held above the starting level so far.
    std::size_t peak() const { return peakHeld().load() - base().load(); }

    // Makes operator new throw std::bad_alloc while the bytes held would rise
    // more than `budget` above the level held now; 0 lifts the limit.
    static void failBeyond(std::size_t budget) { ceiling().store(budget ? held().load() + budget : 0); }
    // True when an allocation of n bytes is to fail.
    static bool refuses(std::size_t n)
    {
        const std::size_t top = ceiling().load();
        return top != 0 && held().load() + n > top;
    }

    static void add(std::size_t n)
    {
        const std::size_t now = held().fetch_add(n) + n;
        std::size_t top = peakHeld().load();
        while (now > top && !peakHeld().compare_exchange_weak(top, now)) {
        }
    }
    static void remove(std::size_t n) { held().fetch_sub(n); }

private:
    static std::atomic<std::size_t>& held()
    {
        static std::atomic<std::size_t> v{0};
        return v;
    }
    static std::atomic<std::size_t>& peakHeld()
    {
        static std::atomic<std::size_t> v{0};
        return v;
    }
    static std::atomic<std::size_t>& ceiling()
    {
        static std::atomic<std::size_t> v{0};
        return v;
    }
    static std::atomic<std::size_t>& base()
    {
        static std::atomic<std::size_t> v{0};
        return v;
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
#endif
