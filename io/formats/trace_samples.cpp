/*
 * Keeps a trace's values in the narrowest form that loses nothing when built from doubles.
 * fitsInFloats makes the choice, and the constructor and assign then fill either narrow_ or wide_,
 * leaving the other vectors empty. Reading back and comparing depend on at most one vector holding
 * values.
 */
#include "trace_samples.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

bool fitsInFloats(const double* p, std::size_t count)
{
    // Bits compared, so that -0.0 stays -0.0 and a NaN keeps its payload.
    bool exact = true;
    // The early exit is tested once per block, so a mismatch costs at most the rest of its 256
    // values. 0.5 survives the round trip; 16777217 comes back as 16777216 and fails.
    constexpr std::size_t kBlock = 256;
    for (std::size_t first = 0; first < count && exact; first += kBlock) {
        const std::size_t last = std::min(count, first + kBlock);
        for (std::size_t i = first; i < last; ++i) {
            const double back = double(float(p[i]));
            std::uint64_t a, b;
            std::memcpy(&a, &p[i], sizeof a);
            std::memcpy(&b, &back, sizeof b);
            exact &= a == b;
        }
    }
    return exact;
}

TraceSamples::TraceSamples(std::vector<double>&& values)
{
    if (fitsInFloats(values.data(), values.size())) {
        narrow_.assign(values.begin(), values.end());
        std::vector<double>().swap(values); // taken: the caller keeps nothing
    } else {
        wide_ = std::move(values);
    }
}

void TraceSamples::assign(const double* p, std::size_t count)
{
    if (fitsInFloats(p, count)) {
        // The new vector is built before the old ones are freed, because p may point into wide_.
        std::vector<float> narrow(p, p + count);
        std::vector<double>().swap(wide_);
        std::vector<std::int16_t>().swap(short_);
        narrow_ = std::move(narrow);
    } else {
        std::vector<double> wide(p, p + count);
        std::vector<float>().swap(narrow_);
        std::vector<std::int16_t>().swap(short_);
        wide_ = std::move(wide);
    }
}

std::vector<double> TraceSamples::toVector() const
{
    if (!wide_.empty())
        return wide_;
    if (!short_.empty())
        return std::vector<double>(short_.begin(), short_.end());
    return std::vector<double>(narrow_.begin(), narrow_.end());
}

bool operator==(const TraceSamples& a, const TraceSamples& b)
{
    if (a.size() != b.size())
        return false;
    // One side wide and the other not means unequal without comparing values.
    if (!a.wide_.empty() || !b.wide_.empty())
        // Doubles are kept only for a value no float equals.
        return !a.wide_.empty() && !b.wide_.empty() && a.wide_ == b.wide_;
    if (!a.short_.empty() && !b.short_.empty())
        return a.short_ == b.short_;
    // Floats, or floats and 16-bit integers: by value.
    return std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const TraceSamples& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::equal(b.begin(), b.end(), a.begin());
}
