#include "trace_samples.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::uint64_t bitsOf(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

double fromBits(std::uint64_t b)
{
    double v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

} // namespace

// Every value reads back with its own bits; a trace keeps floats only when
// every one of its values converts to a float and back unchanged.
TEST(TraceSamples, KeepsFloatsOnlyWhenEveryValueIsExact)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        std::vector<double> values;
        bool floats;
    } cases[] = {
        {"16-bit integers", {0.0, -32768.0, 32767.0, 12.0}, true},
        {"24-bit integers and 2^24", {8388607.0, -8388608.0, 16777216.0}, true},
        {"single-precision values", {double(0.1f), double(-3.4e38f), double(1e-45f)}, true},
        {"signed zero and infinities", {-0.0, inf, -inf}, true},
        {"a quiet NaN", {std::numeric_limits<double>::quiet_NaN(), 1.0}, true},
        {"one decimal fraction among integers", {1.0, 2.0, 0.1}, false},
        {"an odd integer above 2^24", {16777217.0}, false},
        {"beyond the float range", {1e300}, false},
        {"below the smallest float", {1e-310}, false},
        {"a NaN whose payload a float loses", {fromBits(0x7FF8000000000001ull)}, false},
        {"no values", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool moved : {false, true}) {
            std::vector<double> copy = c.values;
            const TraceSamples s = moved ? TraceSamples(std::move(copy)) : TraceSamples(c.values);
            ASSERT_EQ(s.size(), c.values.size());
            if (!c.values.empty()) {
                EXPECT_EQ(s.floats() != nullptr, c.floats);
                EXPECT_EQ(s.doubles() != nullptr, !c.floats);
                EXPECT_EQ(s.storageBytes(), c.values.size() * (c.floats ? sizeof(float) : sizeof(double)));
            }
            const std::vector<double> back = s.toVector();
            std::size_t i = 0;
            for (double v : s) {
                EXPECT_EQ(bitsOf(v), bitsOf(c.values[i])) << "value " << i;
                EXPECT_EQ(bitsOf(s[i]), bitsOf(c.values[i]));
                EXPECT_EQ(bitsOf(back[i]), bitsOf(c.values[i]));
                ++i;
            }
            EXPECT_EQ(i, c.values.size());
        }
    }
}

TEST(TraceSamples, EditingComparingAndCopying)
{
    TraceSamples s = {1.0, 2.0, 3.0};
    ASSERT_NE(s.floats(), nullptr);
    EXPECT_EQ(s, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_NE(s, (std::vector<double>{1.0, 2.0}));

    // An edit that needs doubles widens the trace; one back to integers narrows it.
    s.modify([](std::vector<double>& v) { v[1] = 0.3; });
    ASSERT_NE(s.doubles(), nullptr);
    EXPECT_EQ(s.at(1), 0.3);
    const TraceSamples wide = s;
    s.modify([](std::vector<double>& v) { v[1] = 5.0; v.push_back(6.0); });
    ASSERT_NE(s.floats(), nullptr);
    EXPECT_EQ(s, (std::vector<double>{1.0, 5.0, 3.0, 6.0}));
    EXPECT_EQ(wide, (std::vector<double>{1.0, 0.3, 3.0}));
    EXPECT_THROW(s.at(4), std::out_of_range);

    // Equal values compare equal whatever their storage.
    const TraceSamples narrowSame(std::vector<double>{1.0, 5.0, 3.0, 6.0});
    EXPECT_EQ(s, narrowSame);
    EXPECT_NE(s, wide);

    // Values taken from a vector leave nothing behind in it, and a copy holds
    // only the storage of what it copies.
    std::vector<double> given(1000, 2.0);
    TraceSamples taken(std::move(given));
    EXPECT_EQ(given.capacity(), 0u);
    TraceSamples target(std::vector<double>(1000, 0.1));
    target = taken;
    EXPECT_EQ(target.storageBytes(), 1000 * sizeof(float));
    EXPECT_EQ(target, taken);

    s.assign(3, 0.25);
    EXPECT_EQ(s, (std::vector<double>(3, 0.25)));
    s.clear();
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.storageBytes(), 0u);
}

// 16-bit integers as recorders write them keep 2 bytes a sample and read,
// compare, copy and edit as the same values held any other way.
TEST(TraceSamples, SixteenBitIntegersKeepTwoBytesAndReadAsTheirValues)
{
    const std::vector<std::int16_t> values = {0, 1, -1, 32767, -32768, 1234};
    const std::vector<double> asDoubles(values.begin(), values.end());
    TraceSamples s(std::vector<std::int16_t>(values.begin(), values.end()));
    ASSERT_NE(s.shorts(), nullptr);
    EXPECT_EQ(s.floats(), nullptr);
    EXPECT_EQ(s.doubles(), nullptr);
    EXPECT_EQ(s.size(), values.size());
    EXPECT_EQ(s.storageBytes(), values.size() * 2);
    EXPECT_EQ(s.front(), 0.0);
    EXPECT_EQ(s.back(), 1234.0);
    EXPECT_EQ(s.at(4), -32768.0);
    EXPECT_EQ(s.toVector(), asDoubles);
    EXPECT_EQ(s, asDoubles);
    EXPECT_EQ(s, TraceSamples(asDoubles)); // held as floats
    EXPECT_EQ(TraceSamples(asDoubles), s);
    EXPECT_NE(s, TraceSamples(std::vector<double>{0, 1, -1, 32767, -32768, 1234.5}));

    const TraceSamples copy = s;
    ASSERT_NE(copy.shorts(), nullptr);
    EXPECT_EQ(copy, s);

    // An edit keeps the result as any other values (floats where they fit).
    s.modify([](std::vector<double>& v) { v[1] = 0.5; });
    EXPECT_NE(s.floats(), nullptr);
    EXPECT_EQ(s.shorts(), nullptr);
    EXPECT_EQ(s.at(1), 0.5);
    EXPECT_NE(s, copy);
    s.assign(2, 0.1);
    EXPECT_EQ(s.shorts(), nullptr);
    EXPECT_EQ(s.size(), 2u);
    TraceSamples cleared = copy;
    cleared.clear();
    EXPECT_TRUE(cleared.empty());
    EXPECT_EQ(cleared.storageBytes(), 0u);
}
