/*
 * Checks that travel times and survey geometry written by writeOtteTravelTimes come back unchanged
 * through readOtteTravelTimes. A small survey fixes the bytes of the file and, spoiled in one way
 * at a time, shows what the writer refuses; a larger random one makes the round trip. The text of
 * a single time is tested by itself, since the file holds milliseconds and the program seconds.
 * Both functions return 0 on success, and the writer returns 1 when it refuses or fails.
 */
#include "converter_test_support.h"
#include "otte_writer.h"
#include "traveltime_text.h"
#include "traveltime_readers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace {

TravelTimeFileContent example()
{
    TravelTimeFileContent c;
    c.spreads = {{{0, 100}, {5, 100.5}, {10, 101}}};
    c.positions = {{-2.5, 100, ""}, {12.5, 101, ""}};
    OtteShotRecord shot;
    // Set 0 and position 1 are the last valid indexes here, so the 1 and 2 put in by the refusal
    // test lie just past the end.
    shot.setIndex = 0;
    shot.positionIndex = 1;
    shot.times = {0.012, 0.0105, 0.009};
    c.shots = {shot};
    return c;
}

} // namespace

TEST(OtteWriter, ExampleFileByteForByte)
{
    ConverterFiles files;
    const TravelTimeFileContent c = example();
    const std::string out = files.path("example.otte");
    ASSERT_EQ(writeOtteTravelTimes(out, c.shots, c.spreads, c.positions), 0);
    // Coordinates come as a row of x and a row of z, first for the geophones, then for the
    // positions; times turn from seconds to milliseconds, 0.0105 to 10.5.
    EXPECT_EQ(ConverterFiles::read(out), "otte\n1.0\n2\n1\n0;5;10;\n100;100.5;101;\n-2.5;12.5;\n100;101;\n0\n1\n"
                                         "12;10.5;9;\n");
}

TEST(OtteWriter, MillisecondsTextIsShortAndReadsBackEqual)
{
    EXPECT_EQ(ttio::millisecondsText(0.0123456), "12.3456");
    EXPECT_EQ(ttio::millisecondsText(0.1), "100");
    EXPECT_EQ(ttio::millisecondsText(0.0), "0");
    EXPECT_EQ(ttio::millisecondsText(-0.002), "-2");
    // Small values can take either form: 2e-9 s is written with an exponent, 1.25e-7 s in plain
    // digits.
    EXPECT_EQ(ttio::millisecondsText(2e-9), "2e-6");
    EXPECT_EQ(ttio::millisecondsText(1.25e-7), "0.000125");
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> seconds(0.0, 2.0);
    std::uniform_int_distribution<int> scale(-12, 8);
    for (int i = 0; i < 20000; ++i) {
        const double s = seconds(rng) * std::pow(10.0, scale(rng));
        const std::string text = ttio::millisecondsText(s);
        // No s is negative, so a value left unset cannot pass for the right one.
        double back = -1.0;
        ASSERT_TRUE(ttio::millisecondsWhole(text, back)) << text;
        EXPECT_EQ(back, s) << text;
    }
}

// Survey coordinates (UTM-sized, many digits) and times of every size read back
// equal with the main program's reader.
TEST(OtteWriter, EverythingReadsBackEqual)
{
    ConverterFiles files;
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> easting(400000.0, 800000.0), height(-50.0, 3000.0), t(0.0, 0.5);
    TravelTimeFileContent c;
    for (int g = 0; g < 3; ++g) {
        GeophoneSet set;
        // Sets of 24, 25 and 26 geophones, so that a mix-up of sets shows in their sizes.
        for (int j = 0; j < 24 + g; ++j)
            set.push_back({easting(rng), height(rng)});
        c.spreads.push_back(set);
    }
    c.positions = {{12345.67, 1e-5, ""}, {1500000.25, -7.125, ""}, {easting(rng), height(rng), ""}};
    for (int s = 0; s < 9; ++s) {
        OtteShotRecord shot;
        // Over the shots the set runs 0, 1, 2 and the position 0, 2, 1, so swapped indexes would
        // not compare equal.
        shot.setIndex = s % 3;
        shot.positionIndex = (s * 2) % 3;
        // One time per geophone of the shot's own set; geophones 0, 7, 14 and 21 get a negative
        // time, which must survive too.
        for (std::size_t j = 0; j < c.spreads[static_cast<std::size_t>(shot.setIndex)].size(); ++j)
            shot.times.push_back(j % 7 == 0 ? -0.002 : t(rng));
        shot.sourceX = c.positions[static_cast<std::size_t>(shot.positionIndex)].x;
        shot.sourceZ = c.positions[static_cast<std::size_t>(shot.positionIndex)].z;
        c.shots.push_back(shot);
    }
    const std::string out = files.path("roundtrip.otte");
    ASSERT_EQ(writeOtteTravelTimes(out, c.shots, c.spreads, c.positions), 0);
    TravelTimeFileContent back;
    ASSERT_EQ(readOtteTravelTimes(out, back.shots, back.spreads, back.positions), 0);
    EXPECT_EQ(back.spreads, c.spreads);
    EXPECT_EQ(back.positions, c.positions);
    EXPECT_EQ(back.shots, c.shots);
}

// What the reader could not read back as written is refused, and a refused or
// failed write leaves an existing file as it was.
TEST(OtteWriter, UnreadableContentIsRefusedWithoutTouchingTheTarget)
{
    ConverterFiles files;
    const std::string out = files.write("kept.otte", "previous content");
    struct Case {
        const char* name;
        std::function<void(TravelTimeFileContent&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"empty set", [](TravelTimeFileContent& c) { c.spreads.push_back({}); }, "has no geophone"},
        {"no positions", [](TravelTimeFileContent& c) { c.positions.clear(); }, "no source position"},
        {"no times", [](TravelTimeFileContent& c) { c.shots[0].times.clear(); }, "has no traveltime"},
        {"bad set", [](TravelTimeFileContent& c) { c.shots[0].setIndex = 1; }, "designates no geophone set"},
        {"bad position", [](TravelTimeFileContent& c) { c.shots[0].positionIndex = 2; }, "no source position"},
        {"nan time", [](TravelTimeFileContent& c) { c.shots[0].times[1] = NAN; }, "not a number"},
        {"inf x", [](TravelTimeFileContent& c) { c.spreads[0][1].x = INFINITY; }, "not a number"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh survey for each case, so that the changes do not add up.
        TravelTimeFileContent c = example();
        k.spoil(c);
        std::string why;
        EXPECT_EQ(writeOtteTravelTimes(out, c.shots, c.spreads, c.positions, &why), 1);
        EXPECT_NE(why.find(k.reason), std::string::npos) << why;
        EXPECT_EQ(ConverterFiles::read(out), "previous content");
    }
    // The content is valid here, so only the target can make the write fail.
    const TravelTimeFileContent c = example();
    std::string why;
    EXPECT_EQ(writeOtteTravelTimes(files.path("no/such/folder/x.otte"), c.shots, c.spreads, c.positions, &why), 1);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(writeOtteTravelTimes("", c.shots, c.spreads, c.positions), 1);
}
