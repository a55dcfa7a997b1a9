// The whole GRM run on surveys whose first arrivals are computed here from
// closed-form traveltimes, and its choice of reciprocal shots.
#include "grm_processor.h"
#include "grm_survey.h"
#include "segmentation_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace grmsurvey;
using Status = GrmRunResult::Status;

// 48 geophones every 2 m (x = 0 .. 94), shots off both ends and inside.
const std::vector<double> standardShots{-2.0, 23.0, 47.0, 71.0, 96.0};

// The declaration order matters: record takes the address of doc, and grm takes the addresses of
// both. The warning callback set in the constructor captures this, so an object must stay where it
// was built.
struct Survey {
    TomoDocument doc;
    refractionDataStructure record{&doc};
    GrmProcessor grm{&doc, &record};
    std::vector<QString> warnings;
    std::vector<int> askedLayers;

    Survey(const ArrivalModel& model, const std::vector<double>& shots = standardShots)
    {
        // The three set-up steps depend on each other. The record is rebuilt from the filled
        // document, and only then are there layer lists for assignTrueLayers to write into, which
        // it indexes by shot and trace.
        fillDocument(doc, 48, 2.0, shots, model);
        record.rebuildFromDocument();
        assignTrueLayers(doc, record, model);
        grm.onWarning = [this](const QString& w) { warnings.push_back(w); };
    }
    // Results such as v2 and z are indexed like these positions, so a test can turn a result index
    // into an x through them.
    const std::vector<Point2D>& positions() const { return record.phnt_A[0].pos; }
};

// The truth must be positive: zero would divide by zero, and a negative one would give a negative
// error that passes every upper bound. A NaN value gives a NaN error, which fails EXPECT_LT.
double relativeError(double value, double truth) { return std::abs(value - truth) / truth; }

} // namespace

TEST(GrmRun, TwoLayersFlatRefractor)
{
    // The head wave starts 2 * 5 * 0.968 / 500 = 0.0194 s late and gains 0.0015 s per metre on the
    // direct wave, so it arrives first beyond about 12.9 m. From the shot at x = -2, the geophone
    // at x = 10 is still layer 1 and the one at x = 12 is layer 2.
    Survey r(twoLayerFlat(500.0, 2000.0, 5.0));
    const GrmRunResult result = r.grm.run();
    ASSERT_EQ(result.status, Status::FirstRefractor);
    // The expected reciprocal pair is the two shots off the ends, x = -2 and x = 96, whose rays
    // cross the whole line in opposite directions.
    EXPECT_EQ(r.record.indexA, 0);
    EXPECT_EQ(r.record.indexR, 4);
    const auto& out = r.record.refractData;
    EXPECT_LT(relativeError(out.v1, 500.0), 0.02);
    ASSERT_EQ(out.v2.size(), 48u);
    ASSERT_EQ(out.cData[0].z.size(), 48u);
    EXPECT_EQ(out.cData[0].tVs.size(), 9u);
    for (size_t i = 0; i < 48; ++i) {
        EXPECT_LT(relativeError(out.v2[i], 2000.0), 0.02) << i;
        EXPECT_LT(relativeError(out.cData[0].z[i], 5.0), 0.02) << i;
    }
    // No pick carries layer 3 in this model, so the run has nothing to compute for the second
    // refractor and its results must stay empty.
    EXPECT_TRUE(out.cData[1].z.empty());
    EXPECT_TRUE(out.v3.empty());
    // The streamed front() is evaluated only when the expectation fails, which means the list has
    // an element to show.
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front().toStdString();
}

TEST(GrmRun, DippingRefractor)
{
    // Vertical depth 4 m under x = 0 to 8 m under x = 94.
    Survey r(twoLayerDipping(500.0, 2000.0, 4.0, 8.0, 94.0));
    ASSERT_EQ(r.grm.run().status, Status::FirstRefractor);
    const auto& z = r.record.refractData.cData[0].z;
    int checked = 0;
    for (size_t i = 0; i < z.size(); ++i) {
        const double x = r.positions()[i].x;
        // The ends of the line are left out of the comparison. Geophones at x = 10 to 84 remain,
        // which is 38 of the 48.
        if (x < 10.0 || x > 84.0)
            continue;
        // The depth is the vertical one, interpolated along the line: at x = 46 it is 4 + 4 * 46 /
        // 94 = 5.96 m.
        const double truth = 4.0 + 4.0 * x / 94.0;
        EXPECT_LT(relativeError(z[i], truth), 0.05) << "x = " << x << " z = " << z[i];
        ++checked;
    }
    // Without this count the test would pass on an empty z, since the loop would then check
    // nothing.
    EXPECT_GT(checked, 30);
}

TEST(GrmRun, ThreeLayers)
{
    // With these values layer 2 arrives first from about 11.3 m and layer 3 from about 27.3 m. The
    // shot at x = -2 therefore has layer-3 picks from the geophone at x = 26 onwards.
    Survey r(threeLayerFlat(500.0, 1500.0, 3500.0, 4.0, 12.0));
    const GrmRunResult result = r.grm.run();
    ASSERT_EQ(result.status, Status::BothRefractors);
    EXPECT_EQ(r.record.indexA_3, 0);
    EXPECT_EQ(r.record.indexR_3, 4);
    const auto& out = r.record.refractData;
    ASSERT_EQ(out.cData[1].z.size(), 48u);
    for (size_t i = 0; i < 48; ++i) {
        EXPECT_LT(relativeError(out.cData[0].z[i], 4.0), 0.05) << i;
        // The second depth is measured from the ground, not from the first refractor: 12 m,
        // although the middle layer is only 8 m thick.
        EXPECT_LT(relativeError(out.cData[1].z[i], 12.0), 0.05) << i;
    }
    EXPECT_LT(relativeError(result.meanV2, 1500.0), 0.02);
    EXPECT_LT(relativeError(result.meanV3, 3500.0), 0.02);
}

TEST(GrmRun, AsksForReciprocalShotsInsteadOfReusingAStaleOne)
{
    // Shots only off the left end and inside: the search finds no reverse shot.
    Survey r(twoLayerFlat(500.0, 2000.0, 5.0), {-2.0, 23.0, 47.0, 71.0, 93.0});
    // The pair is planted in the record so that the test can tell a fresh search result from a
    // leftover.
    r.record.indexA = 0;
    r.record.indexR = 3; // left over from an earlier run
    int offeredA = -9, offeredR = -9;
    // The two indices are passed by reference: on entry they hold the run's suggestion, and on
    // return the user's choice. Returning false declines the layer.
    r.grm.chooseReciprocalShots = [&](int layer, const QString& message, int& a, int& rr) {
        r.askedLayers.push_back(layer);
        EXPECT_TRUE(message.contains(QLatin1String("second layer")));
        offeredA = a;
        offeredR = rr;
        return false;
    };
    EXPECT_EQ(r.grm.run().status, Status::Declined);
    EXPECT_EQ(r.askedLayers, std::vector<int>{2});
    EXPECT_EQ(offeredA, 0);
    // The leftover shot 3 may be offered as a suggestion, but the run must not compute with it
    // unless the user agrees.
    EXPECT_EQ(offeredR, 3);
    EXPECT_TRUE(r.record.refractData.cData[0].tV.empty());
    // A declined run still leaves one entry per refractor, so cData[0] and cData[1] can be indexed
    // afterwards.
    ASSERT_EQ(r.record.refractData.cData.size(), 2u);

    // The user picks shots 0 and 4 (x = 93, inside the line but usable).
    r.grm.chooseReciprocalShots = [&](int, const QString&, int& a, int& rr) {
        a = 0;
        rr = 4;
        return true;
    };
    EXPECT_EQ(r.grm.run().status, Status::FirstRefractor);
    EXPECT_EQ(r.record.indexR, 4);

    // Without anyone to ask the run stops.
    r.grm.chooseReciprocalShots = nullptr;
    // The record still holds the pair 0 and 4 accepted a moment ago. The run must stop all the
    // same, because a stored pair does not stand in for an answer.
    EXPECT_EQ(r.grm.run().status, Status::Declined);
}

TEST(GrmRun, SecondRefractorWithOnlyOneShotFoundIsNotDroppedSilently)
{
    Survey r(threeLayerFlat(500.0, 1500.0, 3500.0, 4.0, 12.0));
    // Layer 3 only on the left shot: the search finds one end only.
    for (size_t s = 1; s < r.record.ttLayer.size(); ++s)
        for (int& l : r.record.ttLayer[s].layer)
            if (l == 3)
                l = 0;
    std::vector<std::pair<int, int>> offered;
    r.grm.chooseReciprocalShots = [&](int layer, const QString&, int& a, int& rr) {
        // The callback declines every question, but only those about the second refractor are
        // recorded, so the count below concerns layer 3 alone.
        if (layer == 3)
            offered.emplace_back(a, rr);
        return false;
    };
    EXPECT_EQ(r.grm.run().status, Status::FirstRefractor);
    ASSERT_EQ(offered.size(), 1u);
    // The end that was found is offered as it is, and -1 marks the one that was not.
    EXPECT_EQ(offered[0], (std::pair<int, int>{0, -1}));
    EXPECT_FALSE(r.record.refractData.cData[0].z.empty());

    // Nobody to ask: the user is told.
    r.grm.chooseReciprocalShots = nullptr;
    // Cleared so that the count below covers this run alone and not the one before it.
    r.warnings.clear();
    EXPECT_EQ(r.grm.run().status, Status::FirstRefractor);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_TRUE(r.warnings[0].contains(QLatin1String("second refractor")));
}

TEST(GrmRun, LayerThreeOnADisabledShotIsIgnoredAndStaleResultsGo)
{
    Survey r(threeLayerFlat(500.0, 1500.0, 3500.0, 4.0, 12.0));
    // This first run fills the second refractor's results, which gives the later run something
    // stale to remove.
    ASSERT_EQ(r.grm.run().status, Status::BothRefractors);
    EXPECT_FALSE(r.record.refractData.v3.empty());
    // Now every shot but a disabled one loses its layer-3 picks.
    for (size_t s = 0; s < r.record.ttLayer.size(); ++s)
        for (int& l : r.record.ttLayer[s].layer)
            if (l == 3 && s != 2)
                l = 2;
    // Shot 2 is now the only one with layer-3 picks. Once it is disabled they must not count, so
    // the run ends as a two-layer one and empties what the first run stored.
    r.record.ttLayer[2].enabled = false;
    EXPECT_EQ(r.grm.run().status, Status::FirstRefractor);
    EXPECT_TRUE(r.record.refractData.cData[1].z.empty());
    EXPECT_TRUE(r.record.refractData.v3.empty());
}

// A run keeps only the phantoms it builds: a refractor it no longer computes,
// or every refractor of a run the user declines, holds no phantom time of the
// previous run (what the record stores is the value of no phantom).
TEST(GrmRun, PhantomsOfTheRefractorsARunDoesNotComputeAreCleared)
{
    struct Case {
        const char* name;
        std::function<void(Survey&)> change;
        Status status;
    };
    // Two of the cases below capture this by reference, so it has to outlive the table.
    const auto decline = [](int, const QString&, int&, int&) { return false; };
    const Case cases[] = {
        {"no layer-3 picks left",
         [](Survey& r) {
             for (auto& shot : r.record.ttLayer)
                 for (int& l : shot.layer)
                     if (l == 3)
                         l = 2;
         },
         Status::FirstRefractor},
        {"second refractor's shots declined", [&](Survey& r) { r.grm.chooseReciprocalShots = decline; },
         Status::FirstRefractor},
        {"first refractor's shots declined",
         [&](Survey& r) {
             r.record.ttLayer[4].enabled = false; // no shot beyond the right end: the run asks
             r.grm.chooseReciprocalShots = decline;
         },
         Status::Declined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own survey, since the change it makes to layers, shots or callback
        // would otherwise carry over to the next one.
        Survey r(threeLayerFlat(500.0, 1500.0, 3500.0, 4.0, 12.0));
        ASSERT_EQ(r.grm.run().status, Status::BothRefractors);
        ASSERT_TRUE(r.record.hasPhantomTimes(0));
        ASSERT_TRUE(r.record.hasPhantomTimes(1));
        c.change(r);
        ASSERT_EQ(r.grm.run().status, c.status);
        const bool firstComputed = c.status != Status::Declined;
        EXPECT_EQ(r.record.hasPhantomTimes(0), firstComputed);
        // The loop visits just the refractors the second run left out: k = 1 if the first was
        // computed, both if the run was declined.
        for (std::size_t k = firstComputed ? 1 : 0; k < 2; ++k) {
            for (const auto* p : {&r.record.phnt_A[k], &r.record.phnt_R[k]}) {
                // Clearing resets the values but not the sizes: 48 times equal to noPhantomTime,
                // zero coefficients and still 48 positions, so code that pairs times with
                // positions keeps working.
                EXPECT_EQ(p->time, std::vector<double>(48, refractionDataStructure::noPhantomTime))
                    << "refractor " << k;
                EXPECT_EQ(p->a, 0.0);
                EXPECT_EQ(p->b, 0.0);
                EXPECT_EQ(p->TAB, 0.0);
                EXPECT_EQ(p->pos.size(), 48u);
            }
        }
    }
}

TEST(GrmRun, NothingWithoutDocumentOrRecord)
{
    TomoDocument doc;
    // Either pointer may be null. The run has to report NoRecord through its status instead of
    // reading through it.
    GrmProcessor noRecord(&doc, nullptr);
    EXPECT_EQ(noRecord.run().status, Status::NoRecord);
    refractionDataStructure record(&doc);
    GrmProcessor noDoc(nullptr, &record);
    EXPECT_EQ(noDoc.run().status, Status::NoRecord);
}

TEST(GrmRun, AfterAutomaticSegmentation)
{
    // Layers from the segmentation instead of the model; in the second run the
    // last ten traces of shot 1 (x = 23) were never picked (time 0).
    const ArrivalModel model = twoLayerFlat(500.0, 2000.0, 5.0);
    std::vector<std::int32_t> allPickedLayersOfShot1;
    // The order matters: the pass with 0 unpicked traces stores the layers that the pass with 10
    // is compared against.
    for (const std::size_t unpicked : {std::size_t(0), std::size_t(10)}) {
        TomoDocument doc;
        fillDocument(doc, 48, 2.0, standardShots, model);
        // With 10 unpicked this covers traces 38 to 47; with 0 the loop starts at 48 and does
        // nothing.
        for (std::size_t j = 48 - unpicked; j < 48; ++j)
            doc.ttArray[1].ttMisurati[j] = pickstate::NeverPicked;
        refractionDataStructure record(&doc);
        record.rebuildFromDocument();
        // The segmentation writes its layers into the same record, so it has to run after the
        // rebuild and before the GRM run that reads them.
        ASSERT_EQ(runConstrainedSegmentation(&doc, &record, GrmSegmentationParameters{}, nullptr).status,
                  SegmentationRunResult::Status::Done);
        GrmProcessor grm(&doc, &record);
        ASSERT_EQ(grm.run().status, Status::FirstRefractor) << unpicked;
        const auto& out = record.refractData;
        EXPECT_LT(relativeError(out.v1, 500.0), 0.02) << unpicked;
        ASSERT_EQ(out.v2.size(), 48u);
        for (size_t i = 0; i < out.v2.size(); ++i) {
            EXPECT_LT(relativeError(out.v2[i], 2000.0), 0.02) << unpicked << " " << i;
            EXPECT_LT(relativeError(out.cData[0].z[i], 5.0), 0.02) << unpicked << " " << i;
        }
        // The picked traces keep the layers they have with every trace picked.
        const std::vector<std::int32_t>& layers = record.ttLayer[1].layer;
        if (unpicked == 0)
            allPickedLayersOfShot1 = layers;
        ASSERT_EQ(layers.size(), 48u);
        for (std::size_t j = 0; j < 48 - unpicked; ++j)
            EXPECT_EQ(layers[j], allPickedLayersOfShot1[j]) << unpicked << " " << j;
    }
}

TEST(GrmRun, TwoSpreadsListingTheSameReceiversAHairApart)
{
    // Shots 2 and 3 record on a second spread over the same geophones, whose
    // positions came from elsewhere: rounded differently, or pegged a centimetre off.
    const ArrivalModel model = twoLayerFlat(500.0, 2000.0, 5.0);
    struct Case {
        const char* name;
        double (*moved)(double);
    };
    // At x = 0 a step back gives a tiny negative position, so the cases also cover two spreads
    // that disagree on the sign of a coordinate.
    const Case cases[] = {
        {"identical", [](double x) { return x; }},
        {"one rounding step", [](double x) { return std::nextafter(x, 1e9); }},
        {"one rounding step back", [](double x) { return std::nextafter(x, -1e9); }},
        {"1 cm", [](double x) { return x + 0.01; }},
    };
    for (const Case& c : cases) {
        TomoDocument doc;
        fillDocument(doc, 48, 2.0, {-2.0, 23.0, 71.0, 96.0}, model);
        std::vector<Point2D> second = doc.goephonesStringSet[0];
        for (Point2D& p : second)
            p.x = c.moved(p.x);
        doc.goephonesStringSet.push_back(second);
        // Shots 2 and 3 (x = 71 and 96) move to the second spread, so the outermost pair, shots 0
        // and 3, has one shot on each. Their times stay those computed for the unmoved geophones.
        doc.ttArray[2].indexStesa = 1;
        doc.ttArray[3].indexStesa = 1;
        refractionDataStructure record(&doc);
        record.rebuildFromDocument();
        assignTrueLayers(doc, record, model);
        GrmProcessor grm(&doc, &record);
        ASSERT_EQ(grm.run().status, Status::FirstRefractor) << c.name;
        const auto& out = record.refractData;
        // Near-equal receivers must merge: 48 positions are expected, not the 96 that two separate
        // spreads would give.
        ASSERT_EQ(record.phnt_A[0].pos.size(), 48u) << c.name;
        ASSERT_EQ(out.cData[0].z.size(), 48u) << c.name;
        for (size_t i = 0; i < 48; ++i) {
            EXPECT_LT(relativeError(out.v2[i], 2000.0), 0.02) << c.name << " " << i;
            EXPECT_LT(relativeError(out.cData[0].z[i], 5.0), 0.02) << c.name << " " << i;
        }
    }
}

TEST(GrmRun, ProfileLinesLeaveGapsWhereThereIsNoDepth)
{
    Survey r(threeLayerFlat(500.0, 1500.0, 3500.0, 4.0, 12.0));
    ASSERT_EQ(r.grm.run().status, Status::BothRefractors);
    auto& z = r.record.refractData.cData[0].z;
    // Three depths are made unusable: a NaN and a negative one for the first refractor, and a NaN
    // for the second.
    z[3] = std::nan("");
    z[4] = -1.0;
    r.record.refractData.cData[1].z[5] = std::nan("");
    const GrmProfileLines lines = grmProfileLines(r.record);
    EXPECT_EQ(lines.x.size(), 48u);
    EXPECT_EQ(lines.v3.size(), 48u);
    EXPECT_EQ(lines.v1, std::vector<double>(48, r.record.refractData.v1));
    // The ground line drops the same two geophones as the first refractor, 48 - 2 = 46 points, so
    // the two lines stay paired. The second refractor loses just one, and x and v3 keep all 48.
    ASSERT_EQ(lines.ground.size(), 46u);
    ASSERT_EQ(lines.firstRefractor.size(), 46u);
    EXPECT_EQ(lines.secondRefractor.size(), 47u);
    // Geophones 3 and 4 were dropped, so the point at index 3 belongs to geophone 5, at x = 10.
    EXPECT_EQ(lines.ground[3].x, r.positions()[5].x);
    // The lines hold elevations, not depths: with the ground at 0, a depth of 4 m becomes -4.
    EXPECT_NEAR(lines.firstRefractor[0].z, -4.0, 0.2);
    EXPECT_NEAR(lines.secondRefractor[0].z, -12.0, 0.6);

    // A record whose phantoms were never built: the run refuses with a message.
    refractionDataStructure empty(&r.doc);
    GrmProcessor grm(&r.doc, &empty);
    std::vector<QString> warnings;
    grm.onWarning = [&](const QString& w) { warnings.push_back(w); };
    EXPECT_EQ(grm.run().status, Status::NoRecord);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(GrmRun, SurveyAndRecordOutOfStepDoNotBreakTheRun)
{
    const ArrivalModel model = twoLayerFlat(500.0, 2000.0, 5.0);
    struct Case {
        const char* name;
        std::function<void(TomoDocument&, refractionDataStructure&)> spoil;
    };
    const Case cases[] = {
        {"shot added after the rebuild",
         [](TomoDocument& d, refractionDataStructure&) { d.ttArray.push_back(d.ttArray[1]); }},
        {"more picks than receivers",
         [](TomoDocument& d, refractionDataStructure&) { d.ttArray[2].ttMisurati.resize(60, 0.05); }},
        {"spread that does not exist", [](TomoDocument& d, refractionDataStructure&) { d.ttArray[3].indexStesa = 7; }},
        {"layer list shorter than the picks",
         [](TomoDocument&, refractionDataStructure& r) { r.ttLayer[0].layer.resize(10); }},
        {"missing picks everywhere",
         [](TomoDocument& d, refractionDataStructure&) {
             for (TravelTime& tt : d.ttArray)
                 tt.ttMisurati.assign(tt.ttMisurati.size(), pickstate::NoPick);
         }},
    };
    for (const Case& c : cases) {
        TomoDocument doc;
        fillDocument(doc, 48, 2.0, standardShots, model);
        refractionDataStructure record(&doc);
        record.rebuildFromDocument();
        // The change comes after the rebuild, so the document and the record disagree when the
        // segmentation and the GRM run start.
        c.spoil(doc, record);
        const SegmentationRunResult seg =
            runConstrainedSegmentation(&doc, &record, GrmSegmentationParameters{}, nullptr);
        EXPECT_EQ(seg.status, SegmentationRunResult::Status::Done) << c.name;
        GrmProcessor grm(&doc, &record);
        std::vector<QString> warnings;
        grm.onWarning = [&](const QString& w) { warnings.push_back(w); };
        const GrmRunResult result = grm.run();
        // How far the run gets is left open, since it depends on the case. What must hold is that
        // it accepts the record and that every stored layer stays within 0 to 3.
        EXPECT_NE(result.status, Status::NoRecord) << c.name;
        for (const auto& entry : record.ttLayer)
            for (int l : entry.layer)
                EXPECT_TRUE(l >= 0 && l <= 3) << c.name;
    }
}
