// Truncations and random mutations of valid traveltime files: every reader must
// return 0 or 1, never crash, hang or leave partial output behind a failure.

#include "../formats/traveltime_samples.h"
#include "traveltime_readers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

namespace {

using Reader = std::function<int(const std::string&, TravelTimeFileContent&)>;

// Pairs a reader with the valid text its cases are cut and mutated from. The name also goes into
// the file name and the failure trace.
struct Subject {
    const char* name;
    const char* sample;
    Reader read;
};

// The lambdas bring readers with different parameter lists to one signature, so a single loop can
// drive them; the csv reader also needs its separator.
const Subject subjects[] = {
    {"otte", ttsamples::otte,
     [](const std::string& p, TravelTimeFileContent& c) {
         return readOtteTravelTimes(p, c.shots, c.spreads, c.positions);
     }},
    {"csv", ttsamples::csv,
     [](const std::string& p, TravelTimeFileContent& c) {
         return readCsvTravelTimes(p, ";", c.shots, c.spreads, c.positions);
     }},
    {"txt", ttsamples::geogiga,
     [](const std::string& p, TravelTimeFileContent& c) {
         return readTxtTravelTimes(p, c.shots, c.spreads, c.positions);
     }},
    {"xyz", ttsamples::xyz,
     [](const std::string& p, TravelTimeFileContent& c) {
         return readXyzTravelTimes(p, c.shots, c.spreads, c.positions);
     }},
};

// Bytes that matter to these formats, and some that should not appear.
const std::string interesting = ";:, \t\r\n-+.eE0123456789x\xff";

std::string mutate(std::string text, std::mt19937& rng)
{
    std::uniform_int_distribution<int> kind(0, 5);
    const int edits = 1 + static_cast<int>(rng() % 4);
    // Edits build on each other's result. An erase can empty the text, and the loop must then
    // stop, because the remainder by text.size() would divide by zero.
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at = rng() % text.size();
        const char c = interesting[rng() % interesting.size()];
        switch (kind(rng)) {
        case 0: text[at] = c; break;
        case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c); break;
        case 2: text.erase(at, 1 + rng() % 8); break;
        // rng() is at most 4294967295, so the product stays below 4.3e15, fits a long long and
        // inserts up to 16 digits.
        case 3: text.insert(at, std::to_string(static_cast<long long>(rng()) * 1000003LL)); break;
        case 4: text.insert(at, text.substr(rng() % text.size(), rng() % 40)); break;
        default: text[at] = static_cast<char>(rng() & 0xff); break;
        }
    }
    return text;
}

// Each case gets a file of its own: rewriting one truncated file makes some
// file systems flush it every time.
void check(const Subject& s, const std::string& folder, const std::string& content)
{
    // Shared by all subjects, so no file name repeats within a run.
    static int serial = 0;
    const std::string path = folder + "/" + s.name + std::to_string(++serial);
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the reader opens the file. Binary mode keeps CR and LF as mutated.
    std::ofstream(path, std::ios::binary) << content;
    // Deletes the file on every return, including the early one of a failed ASSERT.
    struct Remove {
        const std::string& p;
        ~Remove() { std::remove(p.c_str()); }
    } remove{path};
    TravelTimeFileContent c;
    const int rc = s.read(path, c);
    ASSERT_TRUE(rc == 0 || rc == 1) << s.name;
    if (rc == 0) {
        // What a successful read hands over is consistent.
        for (const OtteShotRecord& shot : c.shots) {
            ASSERT_GE(shot.positionIndex, 0);
            ASSERT_LT(static_cast<std::size_t>(shot.positionIndex), c.positions.size());
        }
    } else {
        ASSERT_TRUE(c.shots.empty()) << s.name;
    }
}

} // namespace

TEST(TravelTimeReadersFuzz, TruncationsAndMutationsNeverCrash)
{
    QTemporaryDir dir;
    // The fixed seed repeats the same draws. One generator serves all subjects, so a changed
    // sample or round count shifts the mutations of those after it.
    std::mt19937 rng(20261217u);
    for (const Subject& s : subjects) {
        SCOPED_TRACE(s.name);
        const std::string path = dir.path().toStdString();
        const std::string sample = s.sample;
        // Runs from the empty file up to and including the whole sample.
        for (std::size_t n = 0; n <= sample.size(); ++n)
            check(s, path, sample.substr(0, n));
        for (int i = 0; i < 600; ++i)
            check(s, path, mutate(sample, rng));
    }
}
