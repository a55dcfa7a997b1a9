/*
 * Exercises the survey document and the small types it holds: its defaults, index checks, pick
 * counting, reset, ownership of raw pointers, debug output and segmentation parameters. Most tests
 * build a document in place, filling its public arrays with shots from one helper, then compare
 * results with literal values. Ownership is checked through the global operator new and delete
 * replaced at the end, which pass each freed address to whichever watch object is active. Tests
 * that read the debug log first switch the working folder to a temporary one, because the log is
 * looked up there.
 */
#include "tomodocument.h"

#include "Splines.h"
#include "grid.h"
#include "logger.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <new>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace {

// Watches up to four heap blocks and records which were given back, so a test
// sees whether an owner deletes what it owns. A block is forgotten once it is
// deleted (its address may be handed out again). The global operator new and
// delete of this executable, at the end of the file, feed it.
class DeleteWatch {
public:
    // One watch may be alive at a time: a second would take over the pointer, and its destructor
    // would leave null, so the first would hear of no further deletions.
    DeleteWatch() { active().store(this); }
    ~DeleteWatch() { active().store(nullptr); }
    void watch(const void* block)
    {
        // The first empty slot is taken, which gives deletions() its watch order. A fifth block
        // finds no empty slot and is silently not watched, and watching null leaves the slot
        // empty.
        for (auto& slot : blocks) {
            if (slot.load() == nullptr) {
                slot.store(block);
                return;
            }
        }
    }
    // 1 for each watched block deleted so far, 0 otherwise, in watch order.
    std::array<int, 4> deletions() const
    {
        // Each entry is a flag rather than a tally, so 1 means the block was given back and a slot
        // that was never filled stays 0.
        std::array<int, 4> counts{};
        for (std::size_t i = 0; i < counts.size(); ++i)
            counts[i] = freed[i].load();
        return counts;
    }
    // Runs inside each operator delete of the program, possibly on other threads and before or
    // after main. It therefore must not throw, allocate or free, which would lead back into the
    // allocation functions; it does nothing but atomic loads and stores.
    static void note(const void* block) noexcept
    {
        DeleteWatch* w = active().load();
        // Without an active watch there is nothing to record. A null block has to be turned away
        // as well, since it would match the empty slots, which also hold null.
        if (!w || !block)
            return;
        for (std::size_t i = 0; i < w->blocks.size(); ++i)
            if (w->blocks[i].load() == block) {
                // The address of the watch's own array replaces the freed one. It never comes from
                // the heap, so a later block at the same address cannot match, and being non-null
                // it keeps watch() from reusing the slot and its flag.
                w->blocks[i].store(&w->blocks);
                w->freed[i].store(1);
            }
    }

private:
    static std::atomic<DeleteWatch*>& active()
    {
        // Initialised with a constant, so the pointer is already null for deletions that happen
        // while other globals are still being constructed.
        static std::atomic<DeleteWatch*> current{nullptr};
        return current;
    }
    std::array<std::atomic<const void*>, 4> blocks{};
    std::array<std::atomic<int>, 4> freed{};
};

// Builds a shot whose computed times are zeros, as many as its picks, with no geometry and trace
// set -1. Tests that need arrays of unequal length overwrite one afterwards.
TravelTime shot(int spread, std::vector<double> picks)
{
    TravelTime t;
    t.indexStesa = spread;
    t.traceSetID = -1;
    // Has to come before the move below, after which the size of picks can no longer be relied on.
    t.ttCalcolati.assign(picks.size(), 0.0);
    t.ttMisurati = std::move(picks);
    return t;
}

// Runs a block with the working folder set to a fresh temporary folder, so that
// the crash/debug log written there can be read back.
class InTempDir {
public:
    // The temporary folder is declared before previous and so exists by the time this body enters
    // it.
    InTempDir() : previous(QDir::currentPath()) { QDir::setCurrent(dir.path()); }
    // Leaves the folder before the members are destroyed, because some platforms refuse to remove
    // a directory that is still the working one.
    ~InTempDir() { QDir::setCurrent(previous); }
    // Gives an empty string when no log was written, so a search for expected text then fails
    // instead of crashing.
    std::string crashLog() const
    {
        std::ifstream in(dir.filePath("quovera_crash_debug.log").toStdString());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    QTemporaryDir dir;
    QString previous;
};

} // namespace

TEST(TomoDocument, NewDocumentHasDefaultsAndNothingToWorkOn)
{
    TomoDocument doc;
    EXPECT_EQ(doc.logger, nullptr);
    EXPECT_FALSE(doc.hasTravelTimes());
    EXPECT_FALSE(doc.hasEnoughPicks());
    EXPECT_EQ(doc.getTravelTimeCount(), 0u);
    EXPECT_EQ(doc.g, nullptr);
    EXPECT_EQ(doc.spEl, nullptr);
    EXPECT_DOUBLE_EQ(doc.minimumVelocity, 250.0);
    EXPECT_DOUBLE_EQ(doc.maximumVelocity, 3500.0);
    EXPECT_DOUBLE_EQ(doc.relaxationFactor, 0.8);
    EXPECT_DOUBLE_EQ(doc.smoothingSize, 4.0);
    EXPECT_DOUBLE_EQ(doc.Q_freq, -2.0);
    EXPECT_DOUBLE_EQ(doc.uncertainty, 2.0);
    EXPECT_DOUBLE_EQ(doc.amplitudeWindow_ms, 15.0);
    EXPECT_EQ(doc.aiFilterProjectPref, -1);
    EXPECT_DOUBLE_EQ(doc.RMSE_tomography_ai, -1.0);
    EXPECT_EQ(doc.geoCoord.CRS, -1);
    EXPECT_EQ(doc.geoCoord.mEastFstGeoph, std::numeric_limits<double>::max());
    EXPECT_EQ(doc.segmentationParameters.numLayers, 2);
    // ASSERT ends the test here on a wrong size, so the index 1 below cannot run past the vector.
    ASSERT_EQ(doc.segmentationParameters.velocityRanges.size(), 2u);
    EXPECT_DOUBLE_EQ(doc.segmentationParameters.velocityRanges[1].maxVelocity, 3000.0);
}

TEST(TomoDocument, AccessorsRejectIndicesOutOfRange)
{
    TomoDocument doc;
    doc.goephonesStringSet = {{{0.0, 1.0}, {2.0, 1.5}}};
    doc.ttArray = {shot(0, {0.1, 0.2})};
    doc.att_array = {signal_decay(2, nullptr)};
    doc.traceSets.resize(1);
    doc.traceSets[0].traces.resize(2);

    EXPECT_DOUBLE_EQ(doc.getGeophoneX(0, 1), 2.0);
    // Comparing addresses instead of values proves that the accessor hands out the stored element
    // and not a copy, so callers can modify the document through it.
    EXPECT_EQ(&doc.getTravelTime(0), &doc.ttArray[0]);
    EXPECT_EQ(&doc.getSignalDecay(0), &doc.att_array[0]);
    EXPECT_EQ(&doc.getTraceSet(0).getTrace(1), &doc.traceSets[0].traces[1]);

    EXPECT_THROW(doc.getGeophoneX(0, 2), std::out_of_range);
    EXPECT_THROW(doc.getGeophoneX(1, 0), std::out_of_range);
    EXPECT_THROW(doc.getTravelTime(1), std::out_of_range);
    EXPECT_THROW(doc.getSignalDecay(1), std::out_of_range);
    EXPECT_THROW(doc.getGeophoneSet(1), std::out_of_range);
    EXPECT_THROW(doc.getTraceSet(1), std::out_of_range);
    EXPECT_THROW(doc.getTraceSet(0).getTrace(2), std::out_of_range);
    // A huge index (a negative int passed by a caller) is rejected too.
    EXPECT_THROW(doc.getTravelTime(static_cast<std::uint32_t>(-1)), std::out_of_range);
}

TEST(TomoDocument, SetMisuratoGuardsShotAndIgnoresBadReceiver)
{
    TomoDocument doc;
    doc.ttArray = {shot(0, {0.0, 0.0, 0.0})};
    doc.setMisurato(0, 1, 0.025);
    EXPECT_DOUBLE_EQ(doc.ttArray[0].ttMisurati[1], 0.025);
    doc.setMisurato(0, 3, 0.5); // receiver == length: nothing changes
    EXPECT_EQ(doc.ttArray[0].ttMisurati, (std::vector<double>{0.0, 0.025, 0.0}));
    EXPECT_THROW(doc.setMisurato(1, 0, 0.5), std::out_of_range);
}

TEST(TomoDocument, PickCountsTreatEveryNonZeroValueAsPicked)
{
    struct Case {
        std::vector<std::vector<double>> shots;
        bool hasTravelTimes;
        bool hasEnoughPicks;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Picks and receivers are summed over all shots before the comparison with half. In the case
    // with NaN, one pick stands against 1 + 2 = 3 receivers; NaN counts because it differs from 0,
    // and so do negative marks.
    const Case cases[] = {
        {{}, false, false},
        {{{}}, false, false},
        {{{0.0, 0.0, 0.0}}, false, false},
        {{{-2.0, -2.0, -2.0, 0.0, 0.0}}, true, true},  // 3 > 5 / 2
        {{{0.01, 0.02, 0.0, 0.0}}, true, false},      // 2 is not > 4 / 2
        {{{nan, 0.0}, {0.0}}, true, false},           // 1 is not > 3 / 2
        {{{pickstate::Rejected, 0.0}, {0.3}}, true, true}, // 2 > 3 / 2
    };
    for (const Case& c : cases) {
        TomoDocument doc;
        for (const auto& picks : c.shots)
            doc.ttArray.push_back(shot(0, picks));
        EXPECT_EQ(doc.hasTravelTimes(), c.hasTravelTimes) << doc.ttArray.size();
        EXPECT_EQ(doc.hasEnoughPicks(), c.hasEnoughPicks) << doc.ttArray.size();
    }
}

// A pick the inversion can use: a finite time > 0 at a receiver of the
// shot's own spread. Missing, rejected and infinite times are none.
TEST(TomoDocument, PicksForInversionAreFiniteTimesAtReceiversOfTheShotsSpread)
{
    struct Case {
        const char* what;
        std::size_t spreadSize; // of spread 0, the only one
        int spread;             // of the shot
        std::vector<double> picks;
        bool expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each false case breaks one condition. With "time beyond the spread", three picks meet a
    // spread of two geophones, and the one positive time sits at index 2, where no geophone
    // exists.
    const Case cases[] = {
        {"one time among marks", 3, 0, {pickstate::NoPick, 0.012, pickstate::Rejected}, true},
        {"only marks", 3, 0, {pickstate::NoPick, pickstate::Missing, pickstate::Rejected}, false},
        {"never picked", 3, 0, {0.0, 0.0, 0.0}, false},
        {"infinite times", 3, 0, {inf, inf, pickstate::NoPick}, false},
        {"not a number", 3, 0, {nan, pickstate::NoPick, 0.0}, false},
        {"the largest finite time", 3, 0, {std::numeric_limits<double>::max(), 0.0, 0.0}, true},
        {"time beyond the spread", 2, 0, {pickstate::NoPick, pickstate::NoPick, 0.02}, false},
        {"spread that does not exist", 3, 1, {0.01, 0.02, 0.03}, false},
        {"no spread", 3, -1, {0.01, 0.02, 0.03}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TomoDocument doc;
        doc.goephonesStringSet.push_back(std::vector<Point2D>(c.spreadSize));
        // A leading shot without usable picks makes the check go on past the first shot to reach
        // the one under test.
        doc.ttArray.push_back(shot(0, {pickstate::NoPick, pickstate::NoPick}));
        doc.ttArray.push_back(shot(c.spread, c.picks));
        EXPECT_EQ(doc.hasPicksForInversion(), c.expected);
    }
    EXPECT_FALSE(TomoDocument().hasPicksForInversion());
}

TEST(TomoDocument, ResetClearsTheSurveyButKeepsReferenceAndAiObjects)
{
    TomoDocument doc;
    Logger log("unused.log");
    doc.setGeographicCoordinates(500000.0, 500100.0, 5000000.0, 5000010.0, 32632);
    EXPECT_TRUE(doc.geoCoord_isSet);
    // These fields are moved away from their defaults first; otherwise the checks after reset()
    // would pass even if it did nothing.
    doc.modified = doc.has_tomographic_info = doc.has_attenuation = true;
    doc.minimumVelocity = 100.0;
    doc.xOffset = 7.0;
    doc.RMSE_tomography = 3.0;
    doc.RMSE_tomography_ai = 4.0;
    doc.suggestedCellSizes = {0.5};
    doc.ttArray = {shot(0, {0.1})};
    doc.att_array = {signal_decay(1, nullptr)};
    doc.goephonesStringSet = {{{0.0, 0.0}}};
    doc.title = "Line 1";
    doc.speedLayers = {{0.0, 300.0, 5.0, 800.0}};
    doc.segmentationParameters.setDefaultRanges(3);
    doc.spEl = new Splines::LinearSpline();
    doc.bottomSpline = new Splines::BesselSpline();
    doc.g = new Grid(2, 3, 3, 1.0);
    doc.modelBackup.righe = 3;
    doc.modelBackup.slowness = {1.0};
    doc.hasModelBackup = true;

    doc.reset(&log);

    EXPECT_EQ(doc.logger, &log);
    // The flag geoCoord_isSet is cleared although the coordinates themselves survive, as checked
    // further down; code that reads them after a reset cannot go by the flag.
    EXPECT_FALSE(doc.modified || doc.has_tomographic_info || doc.has_attenuation || doc.geoCoord_isSet);
    EXPECT_DOUBLE_EQ(doc.minimumVelocity, 250.0);
    EXPECT_DOUBLE_EQ(doc.xOffset, 0.0);
    EXPECT_DOUBLE_EQ(doc.RMSE_tomography, -1.0);
    EXPECT_TRUE(doc.ttArray.empty() && doc.att_array.empty() && doc.goephonesStringSet.empty());
    EXPECT_TRUE(doc.title.empty() && doc.speedLayers.empty());
    EXPECT_EQ(doc.spEl, nullptr);
    EXPECT_EQ(doc.bottomSpline, nullptr);
    EXPECT_EQ(doc.g, nullptr);
    EXPECT_FALSE(doc.hasModelBackup);
    EXPECT_EQ(doc.modelBackup.righe, 0);
    EXPECT_TRUE(doc.modelBackup.slowness.empty());
    EXPECT_EQ(doc.segmentationParameters.numLayers, 2);
    // Kept across the reset.
    EXPECT_DOUBLE_EQ(doc.geoCoord.mEastFstGeoph, 500000.0);
    EXPECT_DOUBLE_EQ(doc.geoCoord.mNorthLstGeoph, 5000010.0);
    EXPECT_EQ(doc.geoCoord.CRS, 32632);
    EXPECT_DOUBLE_EQ(doc.RMSE_tomography_ai, 4.0);
    EXPECT_EQ(doc.suggestedCellSizes, std::vector<double>{0.5});
}

// The grid and the two splines belong to the document: its destructor and
// reset() delete each of them, and reset() leaves null pointers behind.
TEST(TomoDocument, DestructorReleasesOwnedObjects)
{
    // Gives the document a grid and both splines, watched in this order.
    auto own = [](TomoDocument& doc, DeleteWatch& watch) {
        doc.g = new Grid(2, 2, 2, 1.0);
        doc.spEl = new Splines::LinearSpline();
        doc.bottomSpline = new Splines::BesselSpline();
        watch.watch(doc.g);
        watch.watch(doc.spEl);
        watch.watch(doc.bottomSpline);
    };
    // Three objects are watched, so the fourth slot stays 0.
    const std::array<int, 4> onceEach = {1, 1, 1, 0};
    {
        // The watch is declared outside the inner block so that it is still active when the
        // document's destructor runs at the end of that block.
        DeleteWatch watch;
        {
            TomoDocument doc;
            own(doc, watch);
            EXPECT_EQ(watch.deletions(), (std::array<int, 4>{}));
        }
        EXPECT_EQ(watch.deletions(), onceEach) << "grid, elevation spline, bottom spline";
    }
    {
        DeleteWatch watch;
        TomoDocument doc;
        own(doc, watch);
        // Deletions are read while the document is still alive, so they can be due to reset()
        // alone. The null pointers it leaves also keep the destructor from deleting the same
        // objects again.
        doc.reset(nullptr);
        EXPECT_EQ(watch.deletions(), onceEach) << "grid, elevation spline, bottom spline";
        EXPECT_EQ(doc.g, nullptr);
        EXPECT_EQ(doc.spEl, nullptr);
        EXPECT_EQ(doc.bottomSpline, nullptr);
    }
}

TEST(TravelTime, OutOfRangeReadsReturnTheRejectMarkerAndReport)
{
    InTempDir tmp;
    TravelTime t = shot(0, {0.1, 0.2, 0.3, 0.4, 0.5});
    // With five picks but one computed time, index 1 is valid for the first array and out of range
    // for the second, which shows that each getter checks its own array.
    t.ttCalcolati = {0.11};
    EXPECT_DOUBLE_EQ(t.getMisurato(4), 0.5);
    EXPECT_DOUBLE_EQ(t.getCalcolato(0), 0.11);

    testing::internal::CaptureStderr();
    EXPECT_DOUBLE_EQ(t.getMisurato(7), pickstate::Rejected);
    EXPECT_DOUBLE_EQ(t.getCalcolato(1), pickstate::Rejected);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[TravelTime] getMisurato out of range idx=7 size=5\n"), std::string::npos);
    EXPECT_NE(err.find("[TravelTime] getCalcolato out of range idx=1 size=1\n"), std::string::npos);
    EXPECT_NE(tmp.crashLog().find("[TravelTime] getMisurato out of range idx=7 size=5"), std::string::npos);
}

TEST(TomoDocument, DebugDumpListsFirstFiveSpreadsAndTenShots)
{
    InTempDir tmp;
    TomoDocument doc;
    // Spread i gets i + 1 geophones, so the dumped sizes identify the spread: geophone[4] must
    // report size 5. Shots cycle through the seven spreads, so tt[9] belongs to spread 9 % 7 = 2.
    for (int i = 0; i < 7; ++i)
        doc.goephonesStringSet.push_back(std::vector<Point2D>(static_cast<std::size_t>(i + 1)));
    for (int i = 0; i < 12; ++i)
        doc.ttArray.push_back(shot(i % 7, std::vector<double>(3, 0.0)));
    doc.debugDumpIndices("checkpoint");
    const std::string log = tmp.crashLog();
    EXPECT_NE(log.find("checkpoint : geophones=7 traceSets=0 travelTimes=12\n"), std::string::npos);
    EXPECT_NE(log.find("geophone[4] size=5\n"), std::string::npos);
    EXPECT_EQ(log.find("geophone[5]"), std::string::npos);
    EXPECT_NE(log.find("tt[9] stesa=2 tsID=-1 misurati=3 calcolati=3\n"), std::string::npos);
    EXPECT_EQ(log.find("tt[10]"), std::string::npos);
}

TEST(TomographyModelBackup, ClearEmptiesEverything)
{
    TomographyModelBackup b;
    b.righe = 2;
    b.col = 3;
    b.nV = 4;
    b.aLato = 1.5;
    b.slowness = {1, 2};
    b.to_be_draw = {true};
    b.has_ai_filtered = true;
    b.ai_filtered_values = {1.0};
    b.clear();
    EXPECT_EQ(b.righe + b.col + b.nV, 0);
    EXPECT_DOUBLE_EQ(b.aLato, 0.0);
    EXPECT_FALSE(b.has_ai_filtered);
    // Zero capacity is a stricter demand than an empty vector: a plain vector clear() keeps its
    // memory, whereas the backup has to give it back.
    EXPECT_EQ(b.slowness.capacity(), 0u);
    EXPECT_TRUE(b.to_be_draw.empty() && b.ai_filtered_values.empty());
}

TEST(GrmSegmentationParameters, DefaultRangesAndValidity)
{
    GrmSegmentationParameters p;
    EXPECT_TRUE(p.isValid());
    p.setDefaultRanges(3);
    ASSERT_EQ(p.velocityRanges.size(), 3u);
    EXPECT_DOUBLE_EQ(p.velocityRanges[2].minVelocity, 2000.0);
    EXPECT_DOUBLE_EQ(p.velocityRanges[2].maxVelocity, 3500.0);
    EXPECT_TRUE(p.isValid());
    // A layer count of 4 is ignored, leaving the three ranges set before.
    p.setDefaultRanges(4); // unchanged
    EXPECT_EQ(p.numLayers, 3);
    p.velocityRanges[0].minVelocity = 0.0;
    EXPECT_FALSE(p.isValid());
    VelocityRange grown;
    EXPECT_DOUBLE_EQ(grown.minVelocity, 300.0);
    EXPECT_DOUBLE_EQ(grown.maxVelocity, 3000.0);
}

// Replaceable global allocation functions of this test executable: plain
// malloc/free, with every deletion shown to the active DeleteWatch. The array
// forms forward to these by default; the no-throw form is given here as well,
// since a sanitizer's own would not come from malloc.
void* operator new(std::size_t size)
{
    // A request for 0 bytes is raised to 1, since malloc(0) may return null, which would be
    // mistaken here for exhausted memory.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc(size ? size : 1);
}

void operator delete(void* p) noexcept
{
    // Reported before the memory is freed, because afterwards another thread could already receive
    // the same address.
    DeleteWatch::note(p);
    std::free(p);
}

// Compilers may call this sized form when the type's size is known, so it has to report as well or
// such deletions would go unseen. The size is not needed, as free() works from the pointer.
void operator delete(void* p, std::size_t) noexcept
{
    DeleteWatch::note(p);
    std::free(p);
}
