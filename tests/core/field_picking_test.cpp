// Automatic picking of field-like records as the auto-pick action runs it:
// every trace picked, each shot checked for picks that disagree with their
// neighbours, and (network run) the gaps picked again near the kept picks.
// Measured on synthetic shots with the faults of real spreads and on a real
// survey against a person's picks.
#include "auto_pick_run.h"
#include "automatic_picking.h"
#include "decimated_traces.h"
#include "pick_quality.h"
#include "pick_scoring.h"
#include "synthetic_field_shot.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace {

// Picks every trace of every shot through the auto-pick action's run.
// asPicked (may be null) receives every shot's picks as made, before the
// checks, indexed by shot.
void pickLikeTheMenu(TomoDocument& doc, AutoPicker picker, std::vector<std::vector<double>>* asPicked = nullptr)
{
    AutoPickRunOptions options;
    options.picker = picker;
    options.traceSets = allTraceSets(doc);
    const AutoPickRunResult run = runAutoPick(doc, options);
    ASSERT_TRUE(run.firstError.isEmpty()) << run.firstError.toStdString();
    ASSERT_EQ(run.pickedSets.size(), doc.traceSets.size());
    if (asPicked)
        asPicked->assign(doc.ttArray.size(), {});
    for (std::size_t k = 0; k < run.pickedSets.size(); ++k) {
        const int shot = doc.shotIndexForTraceSet(run.pickedSets[k]);
        ASSERT_GE(shot, 0);
        if (asPicked)
            (*asPicked)[static_cast<std::size_t>(shot)] = run.asPicked[k];
    }
}

// What the check did to the picks as made: good ones (within 2 ms of the
// reference) it removed, and late ones (more than `late` after it) it kept.
struct CheckOutcome {
    int goodRejected = 0, lateKept = 0, good = 0;
};

CheckOutcome checkOutcome(const std::vector<double>& asPicked, const std::vector<double>& kept,
                          const std::vector<double>& reference, double late)
{
    CheckOutcome o;
    for (std::size_t i = 0; i < reference.size() && i < asPicked.size() && i < kept.size(); ++i) {
        if (!(reference[i] > 0.0))
            continue;
        const bool good = asPicked[i] > 0.0 && std::fabs(asPicked[i] - reference[i]) <= 0.002;
        o.good += good;
        o.goodRejected += good && !(kept[i] > 0.0);
        o.lateKept += kept[i] > 0.0 && kept[i] - reference[i] > late;
    }
    return o;
}

} // namespace

TEST(FieldPicking, SyntheticShotsAsPickedAndAfterTheCheck)
{
    // Per shot, the network run: the steps after the network's pick keep
    // nearly every correct pick it made (they lose at most a twentieth of the
    // traces' correct picks, the branch check's few mistakes) and take off
    // wrong ones, keeping no more than it made.
    const std::vector<FieldShotSpec> shots = fieldPickingShots();
    for (std::size_t k = 0; k < shots.size(); ++k) {
        for (AutoPicker picker : {AutoPicker::Network, AutoPicker::EnergyRatio}) {
            TomoDocument doc;
            const std::vector<double> truth = addSyntheticFieldShot(doc, shots[k]);
            std::vector<std::vector<double>> asPicked;
            ASSERT_NO_FATAL_FAILURE(pickLikeTheMenu(doc, picker, &asPicked));
            const std::vector<double>& picks = doc.ttArray[0].ttMisurati;
            const PickScore score = scorePicks(picks, truth);
            EXPECT_EQ(score.reference, shots[k].channels - 1) << "the dead channel has no first break";
            if (picker == AutoPicker::Network) {
                const PickScore own = scorePicks(asPicked[0], truth);
                EXPECT_GE(score.correctShare(), own.correctShare() - 0.05) << "shot " << k;
                EXPECT_LT(score.wrongShare(), own.wrongShare()) << "shot " << k;
            } else {
                // The energy-ratio picker takes the ground roll on most
                // traces, a line slower than the near traces show: the check
                // keeps every pick on the first break and nothing late.
                const CheckOutcome o = checkOutcome(asPicked[0], picks, truth, 0.0035);
                EXPECT_GT(o.good, 0) << "shot " << k;
                EXPECT_EQ(o.goodRejected, 0) << "shot " << k;
                EXPECT_EQ(o.lateKept, 0) << "shot " << k;
            }
            // Neither run leaves a pick on the dead channel near a first break
            // it does not have, nor a pick before the shot.
            for (double t : picks)
                EXPECT_TRUE(t > 0.0 || t == -2.0 || t == -99.0) << t;
        }
    }
}

TEST(FieldPicking, BranchCheckKeepsAgreeingRunsAndRemovesPicksFarOutside)
{
    // An end shot from a receiver's own place (receiver 0) over a line with an
    // up-dip fast refractor (8 km/s from 40 to 60 m) and a slow top layer,
    // every trace picked on its true first break (-2.0 on the dead channel);
    // then one pick changed. The check of the network run keeps every pick
    // on the curve, the flat stretch and the bends included, and removes the
    // changed pick when it lies far outside the branch.
    struct Case {
        const char* what;
        std::size_t receiver;
        double time; // s: the pick; negative: a shift of the true time; -1: no change
        bool removed;
    };
    const Case cases[] = {
        {"every pick on the curve", 0, -1.0, false},
        {"a later phase at the shot's own receiver", 0, 0.63675, true},
        {"a pick at the shot's receiver at about 0", 0, 0.0004, false},
        {"noise picked far out, 3 ms after the shot", 80, 0.003, true},
        {"noise picked 20 ms early beyond the flat stretch", 40, -0.020, true},
        {"a pick 60 ms late in the middle", 50, 0.060, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldShotSpec spec = fieldLineShots(0.000125).front();
        spec.sourceX = 0.0;
        TomoDocument doc;
        const std::vector<double> truth = addSyntheticFieldShot(doc, spec);
        TravelTime& tt = doc.ttArray[0];
        for (std::size_t r = 0; r < truth.size(); ++r)
            tt.ttMisurati[r] = truth[r] > 0.0 || r == 0 ? truth[r] : -2.0;
        const bool changed = c.time != -1.0;
        if (c.time > 0.0)
            tt.ttMisurati[c.receiver] = c.time;
        else if (changed)
            tt.ttMisurati[c.receiver] = truth[c.receiver] + c.time; // shifted from the true time
        const std::vector<double> before = tt.ttMisurati;
        doc.aiRejectRefractionOutliers(0);
        for (std::size_t r = 0; r < truth.size(); ++r) {
            if (changed && r == c.receiver)
                EXPECT_EQ(tt.ttMisurati[r] == -99.0, c.removed) << "receiver " << r << " at " << before[r];
            else
                EXPECT_EQ(tt.ttMisurati[r], before[r]) << "receiver " << r;
        }
    }
}

TEST(FieldPicking, BranchCheckNeverRemovesARunOfAgreeingPicksWhole)
{
    // Shots of a line of 96 receivers at 2 m, every trace picked on its true
    // first break (-2.0 on the dead channel). Beyond a receiver the picks may
    // be noise a few ms after the shot, as the network makes on weak far
    // traces; the shot may stand where headers that number the shots put it,
    // half its true place, so that one side holds a V. The check keeps every
    // pick on the curve and removes every noise pick.
    struct Case {
        const char* what;
        std::size_t shot;      // of the line
        double positionScale;  // of the stated source place
        std::size_t noiseFrom; // first receiver picked on noise; 96 for none
        std::size_t noiseAtStated = 0; // receivers nearest the stated place picked on noise
    };
    const Case cases[] = {
        {"an end shot, noise picked beyond a good run", 0, 1.0, 60},
        {"a centre shot, noise picked on the far traces of one side", 1, 1.0, 80},
        {"a centre shot stated half way to its place", 1, 0.5, 96},
        {"an end shot stated in the middle of the line", 2, 0.5, 96},
        {"a centre shot stated half way, noise on the far traces", 1, 0.5, 84},
        // Noise just after the shot on traces around the wrong place, where
        // the true arrivals come tens of ms later, as if a source there sent them.
        {"an end shot stated in the middle, noise around the stated place", 2, 0.5, 96, 3},
        {"a centre shot stated half way, noise around the stated place", 1, 0.5, 96, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TomoDocument doc;
        const std::vector<double> truth = addSyntheticFieldShot(doc, fieldLineShots(0.001)[c.shot]);
        TravelTime& tt = doc.ttArray[0];
        for (std::size_t r = 0; r < truth.size(); ++r) {
            tt.ttMisurati[r] = truth[r] > 0.0 ? truth[r] : -2.0;
            // Noise 2 to 8 ms after the shot, in no order along the receivers.
            if (r >= c.noiseFrom && truth[r] > 0.0)
                tt.ttMisurati[r] = 0.002 + 0.006 * static_cast<double>((r * 37) % 11) / 10.0;
        }
        scaleShotPositions(doc, c.positionScale);
        const std::vector<Point2D>& spread = doc.goephonesStringSet[0];
        std::vector<std::size_t> nearStated;
        for (std::size_t r = 0; r < truth.size(); ++r)
            if (truth[r] > 0.0)
                nearStated.push_back(r);
        std::sort(nearStated.begin(), nearStated.end(), [&](std::size_t a, std::size_t b) {
            return std::fabs(spread[a].x - tt.shotPos2d.x) < std::fabs(spread[b].x - tt.shotPos2d.x);
        });
        nearStated.resize(std::min(nearStated.size(), c.noiseAtStated));
        for (std::size_t k = 0; k < nearStated.size(); ++k)
            tt.ttMisurati[nearStated[k]] = 0.002 + 0.0005 * static_cast<double>(k);
        const auto noise = [&](std::size_t r) {
            return r >= c.noiseFrom || std::find(nearStated.begin(), nearStated.end(), r) != nearStated.end();
        };
        const std::vector<double> before = tt.ttMisurati;
        doc.aiRejectRefractionOutliers(0);
        int keptOnCurve = 0, curve = 0;
        for (std::size_t r = 0; r < truth.size(); ++r) {
            if (!(truth[r] > 0.0))
                continue;
            if (noise(r)) {
                EXPECT_EQ(tt.ttMisurati[r], pickstate::Rejected) << "noise at receiver " << r << ": " << before[r];
                continue;
            }
            ++curve;
            keptOnCurve += tt.ttMisurati[r] == before[r];
        }
        EXPECT_EQ(keptOnCurve, curve);
    }
}

TEST(FieldPicking, TheCheckDecidesWhereTheBranchesMeetForTheRefillAfterIt)
{
    // An end shot stated in the middle of the line, every trace picked on its
    // true first break: the check finds the branches meeting near the true
    // source. When the picks then change (here all but the last few taken
    // off, from which alone no place can be told), they still meet there;
    // once the shot is moved, the place is found afresh.
    TomoDocument doc;
    const FieldShotSpec spec = fieldLineShots(0.001)[2];
    const std::vector<double> truth = addSyntheticFieldShot(doc, spec);
    TravelTime& tt = doc.ttArray[0];
    for (std::size_t r = 0; r < truth.size(); ++r)
        tt.ttMisurati[r] = truth[r] > 0.0 ? truth[r] : -2.0;
    scaleShotPositions(doc, 0.5);
    const double stated = tt.shotPos2d.x;
    ASSERT_GT(std::fabs(stated - spec.sourceX), 10 * spec.spacing);

    doc.aiRejectRefractionOutliers(0);
    const double decided = shotArrivalApex(doc, 0);
    EXPECT_LT(std::fabs(decided - spec.sourceX), 1.5 * spec.spacing);

    const std::size_t far = spec.sourceX < stated ? truth.size() - 4 : 4;
    for (std::size_t r = 0; r < truth.size(); ++r)
        if (spec.sourceX < stated ? r < far : r >= far)
            tt.ttMisurati[r] = pickstate::Rejected;
    EXPECT_EQ(shotArrivalApex(doc, 0), decided);
    EXPECT_TRUE(shotBranchOutliers(doc, 0).apexMoved);

    tt.shotPos2d.x = stated + spec.spacing;
    EXPECT_EQ(shotArrivalApex(doc, 0), stated + spec.spacing);
}

TEST(FieldPicking, TheNetworkRunPicksAWronglyPlacedLineAsWellAsAPlacedOne)
{
    // The 1 ms line picked twice through the menu's run: once with its shots
    // where headers that number them put them (half their places), once where
    // they are. The checks find where each shot's branches meet from its picks
    // and keep that place for the refill, so the wrong places lose next to no
    // picks and let no more error in.
    PickScore scores[2];
    for (int placed = 0; placed < 2; ++placed) {
        TomoDocument doc;
        std::vector<double> truth;
        for (const FieldShotSpec& spec : fieldLineShots(0.001)) {
            const std::vector<double> shot = addSyntheticFieldShot(doc, spec);
            truth.insert(truth.end(), shot.begin(), shot.end());
        }
        if (!placed)
            scaleShotPositions(doc, 0.5);
        ASSERT_NO_FATAL_FAILURE(pickLikeTheMenu(doc, AutoPicker::Network));
        std::vector<double> picks;
        for (const TravelTime& tt : doc.ttArray)
            picks.insert(picks.end(), tt.ttMisurati.begin(), tt.ttMisurati.end());
        scores[placed] = scorePicks(picks, truth);
    }
    EXPECT_GE(scores[0].coverage(), scores[1].coverage() - 0.03);
    EXPECT_LE(scores[0].median, scores[1].median + 0.0005);
    EXPECT_LE(scores[0].p90, scores[1].p90 + 0.001);
}

namespace {

// `all` without the steps it runs a second time (each run of a step after
// its first), or with `onlyOne` without the second run of `only` alone.
std::vector<NetworkPickStep> withoutSecondRuns(const std::vector<NetworkPickStep>& all, bool onlyOne = false,
                                               NetworkPickStep only = NetworkPickStep::AirWave)
{
    std::vector<NetworkPickStep> kept;
    for (std::size_t k = 0; k < all.size(); ++k) {
        const bool again = std::find(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(k), all[k]) !=
                           all.begin() + static_cast<std::ptrdiff_t>(k);
        if (!again || (onlyOne && all[k] != only))
            kept.push_back(all[k]);
    }
    return kept;
}

// `steps` without every run of `step`.
std::vector<NetworkPickStep> withoutStep(std::vector<NetworkPickStep> steps, NetworkPickStep step)
{
    steps.erase(std::remove(steps.begin(), steps.end(), step), steps.end());
    return steps;
}

// Appends the field line's shots sampled every `sampleInterval` at each of
// the noise draws `draws` (seed offsets), under the noise of a line sampled
// every `noiseInterval` where that is given.
void addLineDraws(std::vector<FieldShotSpec>& specs, double sampleInterval, std::initializer_list<std::uint64_t> draws,
                  double noiseInterval = 0.0)
{
    for (const std::uint64_t draw : draws)
        for (FieldShotSpec spec : fieldLineShots(sampleInterval)) {
            if (noiseInterval > 0.0)
                spec.noiseCorner = defaultNoiseCorner(noiseInterval);
            spec.seed += draw;
            specs.push_back(spec);
        }
}

// The synthetic shots under each of `draws` other draws of their noise.
void addSyntheticDraws(std::vector<FieldShotSpec>& specs, std::initializer_list<std::uint64_t> draws)
{
    for (const std::uint64_t draw : draws)
        for (FieldShotSpec spec : fieldPickingShots()) {
            spec.seed += draw;
            specs.push_back(spec);
        }
}

// The network run's stored picks of `specs`' shots with `steps`, scored
// against their true first breaks.
PickScore scoreNetworkRun(const std::vector<FieldShotSpec>& specs, const NetworkPickOptions& network)
{
    TomoDocument doc;
    std::vector<double> truth;
    for (const FieldShotSpec& spec : specs) {
        const std::vector<double> shot = addSyntheticFieldShot(doc, spec);
        truth.insert(truth.end(), shot.begin(), shot.end());
    }
    AutoPickRunOptions options;
    options.traceSets = allTraceSets(doc);
    options.network = network;
    const AutoPickRunResult run = runAutoPick(doc, options);
    EXPECT_TRUE(run.firstError.isEmpty()) << run.firstError.toStdString();
    std::vector<double> picks;
    for (const TravelTime& tt : doc.ttArray)
        picks.insert(picks.end(), tt.ttMisurati.begin(), tt.ttMisurati.end());
    return scorePicks(picks, truth);
}

PickScore scoreNetworkRun(const std::vector<FieldShotSpec>& specs, const std::vector<NetworkPickStep>& steps,
                          NetworkPickOptions network = {})
{
    network.steps = steps;
    return scoreNetworkRun(specs, network);
}

// The list without the last run of `step`, where that run comes after the
// walk by stacks; empty where there is none.
std::vector<NetworkPickStep> withoutItsLastRun(std::vector<NetworkPickStep> steps, NetworkPickStep step)
{
    const auto stack = std::find(steps.begin(), steps.end(), NetworkPickStep::StackBeyondPicks);
    const auto at = std::find(steps.rbegin(), std::make_reverse_iterator(stack), step);
    if (stack == steps.end() || at == std::make_reverse_iterator(stack))
        return {};
    steps.erase(std::next(at).base());
    return steps;
}

// `specs` picked with `with` against `without`: at least `least` more
// correct picks and no more wrong ones.
void expectGains(const std::vector<FieldShotSpec>& specs, const NetworkPickOptions& without,
                 const NetworkPickOptions& with, int least)
{
    const PickScore before = scoreNetworkRun(specs, without);
    const PickScore after = scoreNetworkRun(specs, with);
    EXPECT_GE(after.correct, before.correct + least) << before.correct << " -> " << after.correct;
    EXPECT_LE(after.picked - after.correct, before.picked - before.correct)
        << before.picked - before.correct << " -> " << after.picked - after.correct;
}

// The same with the list `with` against the list `without`.
void expectListGains(const std::vector<FieldShotSpec>& specs, const std::vector<NetworkPickStep>& without,
                     const std::vector<NetworkPickStep>& with, int least, const NetworkPickOptions& base = {})
{
    NetworkPickOptions before = base, after = base;
    before.steps = without;
    after.steps = with;
    expectGains(specs, before, after, least);
}

// The default list against itself without the last run of `step` on
// `specs` (expectListGains). Gives the list without that run.
std::vector<NetworkPickStep> expectItsLastRunGains(const std::vector<FieldShotSpec>& specs, NetworkPickStep step,
                                                   int least, const NetworkPickOptions& base = {})
{
    const std::vector<NetworkPickStep> all = NetworkPickOptions{}.steps;
    const std::vector<NetworkPickStep> without = withoutItsLastRun(all, step);
    EXPECT_FALSE(without.empty());
    if (!without.empty())
        expectListGains(specs, without, all, least, base);
    return without;
}

} // namespace

TEST(FieldPicking, EachSecondRunOfAStepGainsOnTheShotsItIsFor)
{
    // The default list against itself without a step's second run (or
    // without every second run), on shots where that run matters: the
    // 0.125 ms line under the 1 ms line's noise, whose far traces stop the
    // first walk where the picks before them scatter (walked again once the
    // alignment evened them out); the synthetic shots of their first other
    // noise draw, where the fill refused traces between picks that line up
    // only once evened out; and a top layer at 250 m/s under an air wave
    // (draw 431), where the walks and the alignment leave picks on the sound
    // line before the ground arrival. Each second run picks more traces
    // right and keeps no more wrong ones (the air wave's, fewer: 6 -> 3).
    std::vector<FieldShotSpec> noisyLine = fieldLineShots(0.000125);
    for (FieldShotSpec& spec : noisyLine)
        spec.noiseCorner = defaultNoiseCorner(0.001);
    std::vector<FieldShotSpec> synthetic = fieldPickingShots();
    for (FieldShotSpec& spec : synthetic)
        spec.seed += 1000;
    const struct {
        const char* what;
        bool every;
        NetworkPickStep step;
        std::vector<FieldShotSpec> specs;
        int moreCorrect; // at least (measured 7, 3 and 3)
        int fewerWrong;  // at least
    } cases[] = {
        {"every second run, on the noisy line", true, NetworkPickStep::CorrelationReach, noisyLine, 3, 0},
        {"the fill again, on synthetic draw 1", false, NetworkPickStep::FillGapsBetweenPicks, synthetic, 2, 0},
        {"the air wave again, on (b) draw 431", false, NetworkPickStep::AirWave, slowTopLayerShots(431000), 2, 2},
    };
    // Without the walk by stacks at the end, which picks past a side's last
    // picks some of the traces a second run would (on synthetic draw 1 one
    // of the fill's), in both lists.
    const std::vector<NetworkPickStep> all = withoutStep(NetworkPickOptions{}.steps, NetworkPickStep::StackBeyondPicks);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<NetworkPickStep> without = withoutSecondRuns(all, !c.every, c.step);
        ASSERT_LT(without.size(), all.size()) << "no second run";
        const PickScore before = scoreNetworkRun(c.specs, without);
        const PickScore after = scoreNetworkRun(c.specs, all);
        EXPECT_GE(after.correct, before.correct + c.moreCorrect);
        EXPECT_LE(after.picked - after.correct, before.picked - before.correct - c.fewerWrong);
    }
}

TEST(FieldPicking, TheEarlyRunsJudgedBeforeTheSecondWalkGainOnTheShotsTheyAreFor)
{
    // Records whose far picks sit early together on the noise before a weak
    // break where the second walk draws its window through them: the 1 ms
    // line under its second noise draw, the 0.125 ms line under its fourth
    // and the bending far branch at 0.125 ms under its first and fourth.
    // The default list judges such runs by their stacked traces after the
    // alignment, before the second walk, as well as last; against the list
    // that judges them last alone it picks more traces right and no more
    // wrong (measured over these records 7 more correct, wrong the same).
    std::vector<FieldShotSpec> specs;
    const auto addLine = [&](double interval, std::uint64_t draw) {
        for (FieldShotSpec spec : fieldLineShots(interval)) {
            spec.seed += draw;
            specs.push_back(spec);
        }
    };
    addLine(0.001, 2000);
    addLine(0.000125, 4000);
    for (const std::uint64_t draw : {1000u, 4000u})
        for (const FieldShotSpec& spec : bendingFarBranchShots(0.000125, draw))
            specs.push_back(spec);
    // The walk by stacks after the last early-run step, and what follows it,
    // left out of both.
    const std::vector<NetworkPickStep> steps = NetworkPickOptions{}.steps;
    const std::vector<NetworkPickStep> all(steps.begin(),
                                           std::find(steps.begin(), steps.end(), NetworkPickStep::StackBeyondPicks));
    ASSERT_EQ(std::count(all.begin(), all.end(), NetworkPickStep::EarlyRunToBreak), 2);
    ASSERT_EQ(all.back(), NetworkPickStep::EarlyRunToBreak);
    std::vector<NetworkPickStep> lastAlone;
    for (std::size_t k = 0; k + 1 < all.size(); ++k)
        if (all[k] != NetworkPickStep::EarlyRunToBreak)
            lastAlone.push_back(all[k]);
    lastAlone.push_back(all.back());
    const PickScore before = scoreNetworkRun(specs, lastAlone);
    const PickScore after = scoreNetworkRun(specs, all);
    EXPECT_GE(after.correct, before.correct + 5);
    EXPECT_LE(after.picked - after.correct, before.picked - before.correct);
}

TEST(FieldPicking, TheNetworkRunPicksAWeakFirstBreakNotTheSwingAfterIt)
{
    // The middle shot of the 0.125 ms line: its first break is a fifth of the
    // swing 4 ms after it, and on its far traces it hardly stands out of the
    // noise. Trace by trace the run took that swing on about a fifth of the
    // traces (19 picks more than 3 ms late); with the neighbours of each pick
    // read together, a few stay late and none comes early.
    const FieldShotSpec spec = fieldLineShots(0.000125)[1];
    ASSERT_GT(spec.weakLead, 0.0);
    TomoDocument doc;
    const std::vector<double> truth = addSyntheticFieldShot(doc, spec);
    ASSERT_NO_FATAL_FAILURE(pickLikeTheMenu(doc, AutoPicker::Network));
    const std::vector<double>& picks = doc.ttArray[0].ttMisurati;
    int late = 0, early = 0;
    for (std::size_t k = 0; k < truth.size(); ++k)
        if (truth[k] > 0.0 && picks[k] > 0.0) {
            late += picks[k] > truth[k] + 0.003 ? 1 : 0;
            early += picks[k] < truth[k] - 0.003 ? 1 : 0;
        }
    const PickScore score = scorePicks(picks, truth);
    EXPECT_GE(score.coverage(), 0.9);
    EXPECT_LE(late, 9) << "of " << score.picked;
    EXPECT_EQ(early, 0);
}

TEST(FieldPicking, TheNetworkRunLeavesANoiseOnlyChannelUnpicked)
{
    // Each shot of the line has a dead channel among traces with arrivals (on
    // the middle shot 5 m from the shot, between two strong ones). Its noise
    // swells here and there as a weak arrival would; whatever the network
    // makes of it, no pick stays there. Noise whose band reaches down to the
    // first breaks' (a 200 Hz corner, the same at both rates) gives a short
    // stretch of it the look of an arrival at any sampling; a second draw of
    // the noise puts a burst of it elsewhere.
    for (double dt : {0.000125, 0.001}) {
        for (double corner : {0.0, 200.0}) {
            for (std::uint64_t draw : {0, 1}) {
            for (FieldShotSpec spec : fieldLineShots(dt)) {
                spec.noiseCorner = corner;
                spec.seed += 100 * draw;
                SCOPED_TRACE(testing::Message() << "dt " << dt << " noise corner " << corner << " draw " << draw
                                                << " source " << spec.sourceX);
                ASSERT_GE(spec.deadChannel, 1);
                TomoDocument doc;
                addSyntheticFieldShot(doc, spec);
                ASSERT_NO_FATAL_FAILURE(pickLikeTheMenu(doc, AutoPicker::Network));
                const std::vector<double>& picks = doc.ttArray[0].ttMisurati;
                EXPECT_FALSE(picks[static_cast<std::size_t>(spec.deadChannel)] > 0.0)
                    << picks[static_cast<std::size_t>(spec.deadChannel)];
            }
            }
        }
    }
}

TEST(FieldPicking, TheFillTakesNoHeatMapPeakOnADeadChannel)
{
    // Two noise draws on which the network's heat map peaks on a dead
    // channel inside the fill's window and the noise there lines up with
    // both neighbours' wavelets: the fill's heat-map candidate must also
    // rise out of its noise as the neighbours' traces rise at their picks,
    // or the run stores a pick on noise alone.
    struct Case {
        const char* name;
        std::vector<FieldShotSpec> specs;
        std::uint64_t draw;
    };
    std::vector<FieldShotSpec> fineUnderCoarse = fieldLineShots(0.000125);
    for (FieldShotSpec& spec : fineUnderCoarse)
        spec.noiseCorner = defaultNoiseCorner(0.001);
    const Case cases[] = {{"synthetic shots", fieldPickingShots(), 3000},
                          {"0.125 ms line under 1 ms noise", fineUnderCoarse, 12000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TomoDocument doc;
        std::vector<int> dead;
        for (FieldShotSpec spec : c.specs) {
            spec.seed += c.draw;
            addSyntheticFieldShot(doc, spec);
            dead.push_back(spec.deadChannel);
        }
        ASSERT_NO_FATAL_FAILURE(pickLikeTheMenu(doc, AutoPicker::Network));
        for (std::size_t shot = 0; shot < dead.size(); ++shot)
            if (dead[shot] >= 0)
                EXPECT_FALSE(doc.ttArray[shot].ttMisurati[static_cast<std::size_t>(dead[shot])] > 0.0)
                    << "shot " << shot << " picked at "
                    << doc.ttArray[shot].ttMisurati[static_cast<std::size_t>(dead[shot])];
    }
}

// A real survey kept with the tests: 24-channel shots with a person's picks.
struct RealSurvey {
    TomoDocument doc;
    std::vector<std::vector<double>> reference;

    // The shot files of a folder of tests/data, in shooting order, and the
    // number of picks its "picks.sgt" holds.
    void load(const char* folder, const QStringList& shots, std::size_t pickCount)
    {
        const QDir dir(QStringLiteral(QUOVERA_REALDATA_DIR "/") + QLatin1String(folder));
        QStringList files;
        for (const QString& shot : shots)
            files << dir.filePath(shot);
        ASSERT_EQ(doc.loadTraces_PWaves(files), 0);
        ASSERT_TRUE(doc.initGeometryFromTraceSets());
        doc.initAttenuationArray();
        ReferencePicks picks;
        std::string error;
        ASSERT_TRUE(readReferencePicks(dir.filePath(QStringLiteral("picks.sgt")), picks, &error)) << error;
        ASSERT_EQ(picks.picks.size(), pickCount);
        for (std::size_t shot = 0; shot < doc.ttArray.size(); ++shot)
            reference.push_back(referenceTimesForShot(doc, static_cast<int>(shot), picks));
    }

    PickScore score() const
    {
        std::vector<double> all, ref;
        for (std::size_t shot = 0; shot < doc.ttArray.size(); ++shot) {
            all.insert(all.end(), doc.ttArray[shot].ttMisurati.begin(), doc.ttArray[shot].ttMisurati.end());
            ref.insert(ref.end(), reference[shot].begin(), reference[shot].end());
        }
        return scorePicks(all, ref);
    }
};

const QStringList survey1Shots = {"2001.dat", "2002.dat", "2003.dat", "2004.dat", "2005.dat"};
const QStringList survey2Shots = {"1.dat", "3.dat", "4.dat", "5.dat", "6.dat",
                                  "7.dat", "8.dat", "9.dat", "10.dat"};

TEST(FieldPicking, RealSurveysNetworkRunMeetsThePersonsPicks)
{
    // Both surveys: five shots at 4 m on flat ground, and nine at 5 m over
    // sloping ground whose far traces hold weak first breaks ahead of strong
    // later arrivals; also once the records are decimated to 1 ms, where each
    // pick carries up to half a sample more against the person's, made at
    // 0.125 and 0.25 ms. Most traces a person picked carry a correct pick
    // (within kCorrectPickWithin of theirs), few a wrong one, and the steps
    // after the network's pick leave no fewer correct picks than the network
    // made. Measured: correct 95.0, 80.7, 95.8 and 84.1 % (the network's own
    // pick 93.3, 76.8, 89.2 and 80.7 %), wrong 0.8, 3.9, 1.7 and 4.3 %; the
    // bounds leave four to six traces of room.
    struct Case {
        const char* folder;
        QStringList shots;
        std::size_t picks;
        double interval; // s the records are decimated to; 0 as recorded
        double correct, wrong; // least correct and most wrong share
    };
    const Case cases[] = {
        {"refraction-survey1", survey1Shots, 120, 0.0, 0.91, 0.05},
        {"refraction-survey2", survey2Shots, 207, 0.0, 0.78, 0.065},
        {"refraction-survey1", survey1Shots, 120, 0.001, 0.91, 0.06},
        {"refraction-survey2", survey2Shots, 207, 0.001, 0.81, 0.07},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.folder << " at " << c.interval << " s");
        RealSurvey s;
        ASSERT_NO_FATAL_FAILURE(s.load(c.folder, c.shots, c.picks));
        ASSERT_EQ(s.doc.ttArray.size(), static_cast<std::size_t>(c.shots.size()));
        if (c.interval > 0.0) {
            const double recorded = s.doc.traceSets[0].traces[0].sampleInterval;
            ASSERT_GT(c.interval, recorded);
            decimateTraces(s.doc, static_cast<int>(std::lround(c.interval / recorded)));
            ASSERT_NEAR(s.doc.traceSets[0].traces[0].sampleInterval, c.interval, 1e-9);
        }
        std::vector<std::vector<double>> asPicked;
        ASSERT_NO_FATAL_FAILURE(pickLikeTheMenu(s.doc, AutoPicker::Network, &asPicked));
        const PickScore score = s.score();
        EXPECT_EQ(score.reference, static_cast<int>(c.picks));
        EXPECT_GE(score.correctShare(), c.correct) << score.correct << " of " << score.reference;
        EXPECT_LE(score.wrongShare(), c.wrong) << score.picked - score.correct << " of " << score.reference;
        std::vector<double> own, reference;
        for (std::size_t shot = 0; shot < asPicked.size(); ++shot) {
            own.insert(own.end(), asPicked[shot].begin(), asPicked[shot].end());
            reference.insert(reference.end(), s.reference[shot].begin(), s.reference[shot].end());
        }
        EXPECT_GE(score.correct, scorePicks(own, reference).correct);
    }
}

TEST(FieldPicking, BothRunsPickTheSameWhateverUnitTheRecorderWritesIn)
{
    // Recorders write counts of 16 to 32 bits or volts, so one arrival comes
    // in amplitudes apart by twelve orders of magnitude and more. Every test
    // of the runs compares amplitudes with the trace's own noise or signal,
    // never with a fixed level: the same records scaled by a power of two
    // (exact in floating point, so any difference is a fixed level somewhere)
    // give the same picks, to the last bit. Survey 2 is taken for its far
    // traces, where the fills and walks after the network's pick do most.
    for (AutoPicker picker : {AutoPicker::Network, AutoPicker::EnergyRatio}) {
        SCOPED_TRACE(picker == AutoPicker::Network ? "network" : "energy ratio");
        std::vector<std::vector<double>> asRecorded;
        for (int power : {0, -40, 40}) {
            SCOPED_TRACE(testing::Message() << "samples times 2^" << power);
            RealSurvey s;
            ASSERT_NO_FATAL_FAILURE(s.load("refraction-survey2", survey2Shots, 207));
            for (TraceSet& set : s.doc.traceSets)
                for (Trace& trace : set.traces) {
                    std::vector<double> scaled(trace.samples.begin(), trace.samples.end());
                    for (double& v : scaled)
                        v = std::ldexp(v, power);
                    trace.samples = TraceSamples(std::move(scaled));
                }
            ASSERT_NO_FATAL_FAILURE(pickLikeTheMenu(s.doc, picker));
            std::vector<std::vector<double>> picks;
            for (const TravelTime& tt : s.doc.ttArray)
                picks.push_back(tt.ttMisurati);
            if (power == 0) {
                asRecorded = picks;
                EXPECT_GT(s.score().correct, 80) << "the records as recorded are picked";
                continue;
            }
            ASSERT_EQ(picks.size(), asRecorded.size());
            for (std::size_t shot = 0; shot < picks.size(); ++shot)
                EXPECT_EQ(picks[shot], asRecorded[shot]) << "shot " << shot;
        }
    }
}

TEST(FieldPicking, RealSurveyEnergyRatioRunLosesItsLatePicks)
{
    RealSurvey s;
    ASSERT_NO_FATAL_FAILURE(s.load("refraction-survey1", survey1Shots, 120));
    std::vector<std::vector<double>> asPicked;
    ASSERT_NO_FATAL_FAILURE(pickLikeTheMenu(s.doc, AutoPicker::EnergyRatio, &asPicked));
    const PickScore score = s.score();
    // The picker takes the largest energy ratio of the 2 s record, often a
    // later phase; what stays lies on the first breaks.
    EXPECT_GE(score.picked, 36);
    EXPECT_LE(score.median, 0.0015);
    EXPECT_LE(score.p90, 0.010);
    // Every pick within 2 ms of the person's stays, none more than 5 ms late.
    CheckOutcome all;
    for (std::size_t shot = 0; shot < asPicked.size(); ++shot) {
        const CheckOutcome o =
            checkOutcome(asPicked[shot], s.doc.ttArray[shot].ttMisurati, s.reference[shot], 0.005);
        all.good += o.good;
        all.goodRejected += o.goodRejected;
        all.lateKept += o.lateKept;
    }
    EXPECT_GE(all.good, 30);
    EXPECT_EQ(all.goodRejected, 0);
    EXPECT_EQ(all.lateKept, 0);
    // What stays tells no trigger fault that is not there.
    for (const std::string& warning : s.doc.checkFieldGeometry())
        EXPECT_EQ(warning.find("trigger"), std::string::npos) << warning;
}

TEST(FieldPicking, NetworkRunPicksTheSameAtEveryCommonSampleInterval)
{
    // One synthetic shot (an end shot of a line with an up-dip fast
    // refractor) and one real shot, both recorded every 0.125 ms, picked as
    // recorded and resampled to 0.25, 0.5 and 1 ms. Of the traces two rates
    // both pick, seven in ten agree within a sample of the coarsest rate (83
    // to 100 % do) and nine in ten within two, as two picks each off by up to
    // a sample of their own do; no more than two traces differ by half a
    // period of a 100 Hz first break (on the synthetic shot the clipped trace
    // next to the shot, which the network picks 7 ms late at 1 ms, and a far
    // one 5.2 ms apart at 0.5 and 1 ms). Against the synthetic shot's true first breaks every rate
    // picks alike: half the picks within 2 ms (1.1 to 1.5 ms) and nine in ten
    // correct (within 3.5 to 4.0 ms). The resampling's low-pass lets
    // an arrival in up to a sample before it comes, and so puts the 1 ms
    // picks a little before the finer ones.
    // No rate loses more than a fifth of the picks of the finest (at 1 ms the
    // real shot keeps 20 of 23).
    struct Case {
        const char* name;
        // Adds the shot; returns its true first breaks, none for a real one.
        std::function<std::vector<double>(TomoDocument&)> load;
    };
    const Case cases[] = {
        {"synthetic end shot",
         [](TomoDocument& doc) { return addSyntheticFieldShot(doc, fieldLineShots(0.000125).front()); }},
        {"refraction-survey1 2001.dat",
         [](TomoDocument& doc) {
             const QDir dir(QStringLiteral(QUOVERA_REALDATA_DIR "/refraction-survey1"));
             EXPECT_EQ(doc.loadTraces_PWaves({dir.filePath(QStringLiteral("2001.dat"))}), 0);
             EXPECT_TRUE(doc.initGeometryFromTraceSets());
             doc.initAttenuationArray();
             return std::vector<double>{};
         }},
    };
    const double coarsest = 0.001;
    const double longestMiss = 0.005;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<double>> picks;
        for (int factor : {1, 2, 4, 8}) {
            TomoDocument doc;
            const std::vector<double> truth = c.load(doc);
            ASSERT_FALSE(doc.traceSets.empty());
            ASSERT_NEAR(doc.traceSets[0].traces[0].sampleInterval, 0.000125, 1e-9);
            decimateTraces(doc, factor);
            ASSERT_NO_FATAL_FAILURE(pickLikeTheMenu(doc, AutoPicker::Network));
            picks.push_back(doc.ttArray[0].ttMisurati);
            if (!truth.empty()) {
                const PickScore score = scorePicks(picks.back(), truth);
                EXPECT_LE(score.median, 0.002) << "every " << factor << " samples";
                EXPECT_LE(score.p90, kCorrectPickWithin) << "every " << factor << " samples";
            }
        }
        auto count = [](const std::vector<double>& t) {
            return std::count_if(t.begin(), t.end(), [](double v) { return v > 0.0; });
        };
        const auto finest = count(picks[0]);
        EXPECT_GT(finest, static_cast<long>(picks[0].size() * 3 / 4));
        for (std::size_t a = 0; a < picks.size(); ++a) {
            EXPECT_GE(count(picks[a]), 0.8 * static_cast<double>(finest)) << "rate " << a;
            for (std::size_t b = a + 1; b < picks.size(); ++b) {
                std::vector<double> misses;
                int far = 0;
                for (std::size_t r = 0; r < picks[a].size(); ++r)
                    if (picks[a][r] > 0.0 && picks[b][r] > 0.0) {
                        misses.push_back(std::fabs(picks[a][r] - picks[b][r]));
                        far += misses.back() > longestMiss;
                    }
                EXPECT_LE(far, 2) << "rates " << a << " and " << b;
                ASSERT_FALSE(misses.empty());
                const auto within = [&](double bound) {
                    return static_cast<double>(std::count_if(misses.begin(), misses.end(),
                                                             [bound](double m) { return m <= bound + 1e-9; })) /
                           static_cast<double>(misses.size());
                };
                EXPECT_GE(within(coarsest), 0.7) << "rates " << a << " and " << b;
                EXPECT_GE(within(2 * coarsest), 0.9) << "rates " << a << " and " << b;
            }
        }
    }
}

TEST(ReferencePicks, ReadsTheUnifiedFormatAndRefusesWhatItCannotRead)
{
    QTemporaryDir dir;
    struct Case {
        const char* text;
        bool ok;
        std::size_t positions, picks;
    };
    const Case cases[] = {
        {"3 # points\n#x y\n0 0\n4 0\n-2 0\n2 # picks\n#s g t\n3 1 0.012\n3 2 "
         "0.02\n",
         true, 3, 2},
        {"2\n0 0\n4 0\n0\n", true, 2, 0},
        {"", false, 0, 0},
        {"3\n0 0\n4 0\n", false, 0, 0},              // a position short
        {"2\n0 0\n4 0\n1\n3 1 0.01\n", false, 0, 0}, // source beyond the positions
        {"2\n0 0\n4 0\n2\n1 2 0.01\n", false, 0, 0}, // a pick short
    };
    int k = 0;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("p%1.sgt").arg(k++));
        std::ofstream(path.toStdString()) << c.text;
        ReferencePicks picks;
        std::string error;
        EXPECT_EQ(readReferencePicks(path, picks, &error), c.ok) << c.text;
        EXPECT_EQ(error.empty(), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(picks.positions.size(), c.positions);
            EXPECT_EQ(picks.picks.size(), c.picks);
        }
    }
    ReferencePicks none;
    std::string error;
    EXPECT_FALSE(readReferencePicks(dir.filePath(QStringLiteral("missing.sgt")), none, &error));
}

TEST(ReferencePicks, ScoresOnlyTracesThatHaveAReference)
{
    // References 0 (none) are left out; -2 and -99 are traces left unpicked.
    const PickScore s = scorePicks({0.010, 0.021, -2.0, 0.5, -99.0, 0.030}, {0.010, 0.020, 0.03, 0.0, 0.04, 0.034});
    EXPECT_EQ(s.reference, 5);
    EXPECT_EQ(s.picked, 3);
    EXPECT_NEAR(s.median, 0.001, 1e-12);
    EXPECT_NEAR(s.max, 0.004, 1e-12);
    EXPECT_DOUBLE_EQ(s.coverage(), 0.6);
    const PickScore empty = scorePicks({}, {});
    EXPECT_EQ(empty.reference, 0);
    EXPECT_EQ(empty.coverage(), 0.0);
}

// What the noise leaves of a synthetic shot's first breaks: measured against
// the noise alone (the same draws at a quarter of the noise stand out four
// times as far), against the noise inside the first breaks' band (the same
// noise power spread far above it hides less), weaker far out than near, and
// nothing on the dead channel.
TEST(SyntheticFieldShot, FirstBreakStandOutMeasuresTheNoiseOfTheFirstBreaksBand)
{
    const FieldShotSpec spec = fieldLineShots(0.000125).front();
    ASSERT_GE(spec.deadChannel, 0);
    const std::vector<double> asRecorded = firstBreakStandOut(spec, 0.005);
    ASSERT_EQ(asRecorded.size(), static_cast<std::size_t>(spec.channels));
    EXPECT_EQ(asRecorded[static_cast<std::size_t>(spec.deadChannel)], -1.0);

    FieldShotSpec quieter = spec;
    quieter.farSnr *= 4.0;
    const std::vector<double> quarterNoise = firstBreakStandOut(quieter, 0.005);
    FieldShotSpec inBand = spec;
    inBand.noiseCorner = defaultNoiseCorner(0.001);
    const std::vector<double> bandNoise = firstBreakStandOut(inBand, 0.005);
    int inBandLower = 0, measured = 0;
    double shareInBand = 0.0;
    for (std::size_t c = 0; c < asRecorded.size(); ++c) {
        if (static_cast<int>(c) == spec.deadChannel)
            continue;
        ++measured;
        ASSERT_GT(asRecorded[c], 0.0) << c;
        EXPECT_NEAR(quarterNoise[c] / asRecorded[c], 4.0, 1e-6) << c;
        inBandLower += bandNoise[c] < 0.8 * asRecorded[c];
        shareInBand += bandNoise[c] / asRecorded[c];
    }
    EXPECT_EQ(inBandLower, measured);
    EXPECT_LT(shareInBand / measured, 0.6);
    // Spreading and absorption: the far end stands out several times less
    // than the traces a few metres from the shot.
    const std::size_t farthest = std::fabs(spec.firstReceiverX - spec.sourceX) >
                                         std::fabs(spec.firstReceiverX + spec.spacing * (spec.channels - 1) - spec.sourceX)
                                     ? 0
                                     : static_cast<std::size_t>(spec.channels - 1);
    const std::size_t near = farthest == 0 ? static_cast<std::size_t>(spec.channels - 3) : 2;
    EXPECT_GT(asRecorded[near], 4.0 * asRecorded[farthest]);
}

TEST(FieldPicking, TheFillBesideTheOnsetPicksGainsOnTheShotsItIsFor)
{
    // Records where the fill by onset picks a trace of a two-trace gap and
    // leaves its neighbour between two first breaks before the early steps
    // move the picks the later fills go by: the 0.125 ms line under the 1
    // ms line's noise at its 7th noise draw, the synthetic shots at their
    // 16th, the weak half-cycles at their 807th and 819th and the
    // cycle-apart neighbours at their 836th. The default list runs the fill
    // between picks once more right after the fill by onset; against the
    // list without that run it picks more traces right and keeps no more
    // wrong ones (measured over these records 6 more correct, wrong the
    // same).
    std::vector<FieldShotSpec> specs;
    for (FieldShotSpec spec : fieldLineShots(0.000125)) {
        spec.noiseCorner = defaultNoiseCorner(0.001);
        spec.seed += 7000;
        specs.push_back(spec);
    }
    for (FieldShotSpec spec : fieldPickingShots()) {
        spec.seed += 16000;
        specs.push_back(spec);
    }
    for (const std::uint64_t draw : {807000u, 819000u})
        for (const FieldShotSpec& spec : weakHalfCycleShots(draw))
            specs.push_back(spec);
    for (const FieldShotSpec& spec : cycleApartNeighbourShots(836000))
        specs.push_back(spec);
    const std::vector<NetworkPickStep> all = NetworkPickOptions{}.steps;
    const auto onset = std::find(all.begin(), all.end(), NetworkPickStep::FillByOnset);
    ASSERT_TRUE(onset != all.end() && onset + 1 != all.end() && onset[1] == NetworkPickStep::FillGapsBetweenPicks);
    std::vector<NetworkPickStep> without = all;
    without.erase(without.begin() + (onset - all.begin()) + 1);
    expectListGains(specs, without, all, 3);
}

TEST(FieldPicking, TheStepsAfterTheWalkByStacksGainOnTheShotsTheyAreFor)
{
    // Records whose far ends the walk by stacks picks into gaps the fill can
    // then bridge, or beside runs early together: the bending far branch at
    // 1 ms under its 61st and 64th noise draws and the 1 ms line under its
    // 65th and 67th. The default list runs the fill between picks and the
    // early-run step once more after the walk by stacks; against the list
    // that ends with the walk it picks more traces right and keeps no more
    // wrong ones (measured over these records 13 more correct and 1 fewer
    // wrong). The fill by onset after them is left out of both lists.
    std::vector<FieldShotSpec> specs;
    for (const std::uint64_t draw : {61000u, 64000u})
        for (const FieldShotSpec& spec : bendingFarBranchShots(0.001, draw))
            specs.push_back(spec);
    for (const std::uint64_t draw : {65000u, 67000u})
        for (FieldShotSpec spec : fieldLineShots(0.001)) {
            spec.seed += draw;
            specs.push_back(spec);
        }
    const std::vector<NetworkPickStep> all = NetworkPickOptions{}.steps;
    const auto stack = std::find(all.begin(), all.end(), NetworkPickStep::StackBeyondPicks);
    ASSERT_TRUE(stack != all.end() && stack + 1 != all.end());
    ASSERT_GE(all.end() - stack, 3);
    const std::vector<NetworkPickStep> endingWithTheWalk(all.begin(), stack + 1);
    const std::vector<NetworkPickStep> withTheStepsAfter(all.begin(), stack + 3);
    expectListGains(specs, endingWithTheWalk, withTheStepsAfter, 4);
}

TEST(FieldPicking, TheLastFillByOnsetGainsAndLeavesTheStrongSwingAfterAWeakHalfCycle)
{
    // Near its end the default list runs the fill by onset once more, on
    // the gaps the walk by stacks and the early steps leave beside the picks
    // they stored or moved: the synthetic shots at their 800th and 806th noise draws and
    // the cycle-apart neighbours at their 801st and 829th, against the list
    // without that run, pick more traces right and no more wrong (measured
    // 661 -> 673 correct, 2 wrong either way). On the
    // weak half-cycles at their 852nd draw the run picks a trace between a
    // neighbour late on the strong swing and one on its first break; without
    // its look at the smoothed trace before the power's split it takes that
    // swing, 9 ms late (measured 3 -> 4 wrong), and with it the trace stays
    // as it was.
    std::vector<FieldShotSpec> specs;
    addSyntheticDraws(specs, {800000u, 806000u});
    for (const std::uint64_t draw : {801000u, 829000u})
        for (const FieldShotSpec& spec : cycleApartNeighbourShots(draw))
            specs.push_back(spec);
    // Judged without the last fill's chord rules, which now take a few of
    // these traces before the fill by onset reaches them (640 -> 648 with
    // the first).
    NetworkPickOptions noChord;
    noChord.chordFromFill = 0;
    noChord.agreeingChordFromFill = 0;
    const std::vector<NetworkPickStep> without = expectItsLastRunGains(specs, NetworkPickStep::FillByOnset, 9, noChord);
    ASSERT_FALSE(without.empty());
    const std::vector<NetworkPickStep> all = NetworkPickOptions{}.steps;

    const std::vector<FieldShotSpec> weak = weakHalfCycleShots(852000);
    NetworkPickOptions unguarded;
    unguarded.onsetQuietSmoothedAfterFirst = false;
    const PickScore weakBefore = scoreNetworkRun(weak, without);
    const PickScore weakAfter = scoreNetworkRun(weak, all);
    const PickScore weakUnguarded = scoreNetworkRun(weak, all, unguarded);
    EXPECT_EQ(weakUnguarded.picked - weakUnguarded.correct, weakBefore.picked - weakBefore.correct + 1);
    EXPECT_EQ(weakAfter.picked - weakAfter.correct, weakBefore.picked - weakBefore.correct);
    EXPECT_GE(weakAfter.correct, weakBefore.correct);
}

TEST(FieldPicking, TheLastRestoreGainsWithoutPuttingPicksOnTheNoise)
{
    // Records where the traces the branch check emptied lie, once every
    // other step is done, between kept picks whose line places their first
    // breaks: the 0.125 ms line under the 1 ms line's noise at its 799th,
    // 806th, 808th, 816th and 821st noise draws. The default list ends with
    // the restore of removed picks; against the list without it it picks
    // more traces right and keeps no more wrong ones (measured over these
    // records 1111 -> 1118 correct when it was built, 1 wrong either way;
    // now 1150 -> 1155 as judged below; the bound asks two thirds of the
    // gain).
    std::vector<FieldShotSpec> specs;
    for (const std::uint64_t draw : {799000u, 806000u, 808000u, 816000u, 821000u})
        for (FieldShotSpec spec : fieldLineShots(0.000125)) {
            spec.noiseCorner = defaultNoiseCorner(0.001);
            spec.seed += draw;
            specs.push_back(spec);
        }
    // Judged without the last fill's chord rules and the walk's wider stack
    // past a side's end, which now take a few of these traces before the
    // last restore reaches them.
    NetworkPickOptions noChord;
    noChord.chordFromFill = 0;
    noChord.agreeingChordFromFill = 0;
    noChord.stackReach.widerStackWhereNoBreak = 0;
    expectItsLastRunGains(specs, NetworkPickStep::RestoreRemovedPicks, 3, noChord);

    // The bending far branch at 1 ms under its 848th draw: a far trace
    // between two picks early together on their noise, whose own samples
    // break 8 ms after the place their line gives it (its first break, 6.7
    // ms after it). Without the test of its own break the last restore
    // picks it there, wrong (measured 162 correct either way, 5 wrong with
    // the test, 6 without).
    const std::vector<FieldShotSpec> far = bendingFarBranchShots(0.001, 848000);
    NetworkPickOptions untested;
    untested.removedOwnBreakAfterRuns = 0.0;
    const PickScore guarded = scoreNetworkRun(far, NetworkPickOptions{});
    const PickScore unguarded = scoreNetworkRun(far, untested);
    EXPECT_LT(guarded.picked - guarded.correct, unguarded.picked - unguarded.correct);
    EXPECT_GE(guarded.correct, unguarded.correct);

    // The 0.125 ms line at its 62nd draw: the heat map peaks on the line
    // across a dead channel, whose trace shows no break after that place;
    // without the refusal of such a place the last restore picks it.
    const auto deadPicks = [](const NetworkPickOptions& network) {
        TomoDocument doc;
        std::vector<int> dead;
        for (FieldShotSpec spec : fieldLineShots(0.000125)) {
            spec.seed += 62000;
            addSyntheticFieldShot(doc, spec);
            dead.push_back(spec.deadChannel);
        }
        AutoPickRunOptions options;
        options.traceSets = allTraceSets(doc);
        options.network = network;
        runAutoPick(doc, options);
        int picked = 0;
        for (std::size_t shot = 0; shot < dead.size() && shot < doc.ttArray.size(); ++shot)
            if (dead[shot] >= 0)
                picked += doc.ttArray[shot].ttMisurati[static_cast<std::size_t>(dead[shot])] > 0.0;
        return picked;
    };
    NetworkPickOptions noBreakTaken;
    noBreakTaken.removedPicks.noBreakRefused = false;
    EXPECT_EQ(deadPicks(NetworkPickOptions{}), 0);
    EXPECT_EQ(deadPicks(noBreakTaken), 1);
}

TEST(FieldPicking, TheLastFillTakesTheHeatMapsPeakWhereTheTraceBreaksJustAfterIt)
{
    // Records whose traces between kept picks the network withheld or the
    // check emptied, where the heat map still peaks on the first break: the
    // cycle-apart neighbours at their 806th and 840th noise draws and the
    // 1 ms line at its 835th and 855th. The fill between picks after the
    // walk by stacks takes that peak where it stands out of what the heat
    // map gives the trace's noise and the trace's own samples break just
    // after it; without that (heatOwnBreakFromFill 0) fewer traces are
    // picked right and none fewer wrong (measured 647 -> 662 correct, one
    // wrong fewer; the bound asks about half the gain).
    std::vector<FieldShotSpec> specs;
    for (const std::uint64_t draw : {806000u, 840000u})
        for (const FieldShotSpec& spec : cycleApartNeighbourShots(draw))
            specs.push_back(spec);
    addLineDraws(specs, 0.001, {835000u, 855000u});
    NetworkPickOptions without;
    without.heatOwnBreakFromFill = 0;
    expectGains(specs, without, NetworkPickOptions{}, 7);
}

TEST(FieldPicking, TheLastFillTakesTheHeatMapsPeakWithoutTheWaveletTestWhereFourKeptPicksAgree)
{
    // The 1 ms line at its 796th, 847th and 855th noise draws and the
    // bending far branch at 1 ms at its 851st: traces between kept picks
    // where the heat map peaks on the first break and the trace breaks just
    // after it, but its weak wavelet under the noise matches no neighbour's
    // beyond what that noise reaches. Where two kept picks on each side lie
    // within the agreement of two picks of their line, the last fill takes
    // the peak all the same; with the wavelet test always asked
    // (heatOwnBreakWhereAgreeing off) fewer traces are picked right and none
    // fewer wrong (measured 13 more correct, one wrong fewer; the bound asks
    // about two thirds of the gain).
    std::vector<FieldShotSpec> specs = bendingFarBranchShots(0.001, 851000);
    addLineDraws(specs, 0.001, {796000u, 847000u, 855000u});
    NetworkPickOptions without;
    without.gapFill.heatOwnBreakWhereAgreeing = false;
    expectGains(specs, without, NetworkPickOptions{}, 8);
}

TEST(FieldPicking, TheLastFillJudgesThePeaksBreakAlsoByTheNoiseSinceTheEarliestArrivalAtCoarseSampling)
{
    // The bending far branch at 1 ms at its 793rd, 813th and 830th noise
    // draws and the 1 ms line at its 794th and 845th: weak far breaks between
    // kept picks where the heat map peaks on the break, but 25 ms of noise
    // (25 samples) leave the power test of the trace's own break after the
    // peak too few degrees of freedom to pass it. Judged also against the
    // noise since the earliest arrival, the last fill takes more of those
    // peaks right; with the 25 ms alone (heatOwnNoiseSinceEarliest off)
    // fewer are picked right and none fewer wrong (measured 994 -> 1005
    // correct, one wrong fewer; the bound asks about two thirds of the gain).
    std::vector<FieldShotSpec> specs;
    for (const std::uint64_t draw : {793000u, 813000u, 830000u})
        for (const FieldShotSpec& spec : bendingFarBranchShots(0.001, draw))
            specs.push_back(spec);
    addLineDraws(specs, 0.001, {794000u, 845000u});
    NetworkPickOptions without;
    without.gapFill.heatOwnNoiseSinceEarliest = false;
    expectGains(specs, without, NetworkPickOptions{}, 7);
}

TEST(FieldPicking, TheLastStepsPutNoPickAheadOfASidesEarlyLastPick)
{
    // Far traces beside picks that are early on the noise before weak
    // breaks: the 0.125 ms line under 1 ms noise at its 2883rd draw, where
    // the far stacks confirm a break 1.75 ms ahead of the pick before it
    // (5.0 ms early of the true break), and the synthetic shots at their
    // 2903rd, where the last fill's heat-map peak lies on the chord to a
    // side's last pick 6 ms early (5.5 ms early). Without the two refusals
    // (confirmedNotEarlier, heatTwoPicksEachSide) each record has one wrong
    // pick more; with them neither loses a correct one. And the 1 ms line at
    // its 3112th draw, where an 11-trace gap ends at a side's last kept pick
    // 8 ms early: the walk by stacks picks three of the gap's traces
    // correctly by the long-gap rules, later than that pick by more than
    // the walk past the side's end lets a last pick lead the one before.
    // Judged with them in its trail, the walk past the end stops there, the
    // traces beyond stay unpicked and the early-run step, with no picks
    // beside it, leaves the early pick wrong; judged without them
    // (endTrailWithoutGapRulePicks) it goes on, and the early pick moves to
    // its break. And the same line at its 2967th draw, where the walk picks
    // three traces of a 9-trace gap correctly by those rules and stops,
    // leaving five traces to the kept pick after the gap, 6.6 ms early and
    // 2 ms ahead of the walk's last pick: the fill then bridges that falling
    // stretch with a pick ahead of both (81 ms against 86.29); with the
    // walk's three picks withdrawn there (gapRulesLeaveNoFallingStretch) the
    // gap stays too long for the fill, which costs those three.
    struct Case {
        const char* what;
        std::vector<FieldShotSpec> specs;
        void (*without)(NetworkPickOptions&);
        int mayLose; // correct picks the rule gives up with the wrong one
    };
    std::vector<FieldShotSpec> noisyLine = fieldLineShots(0.000125);
    for (FieldShotSpec& spec : noisyLine) {
        spec.noiseCorner = defaultNoiseCorner(0.001);
        spec.seed += 2883000u;
    }
    std::vector<FieldShotSpec> synthetic = fieldPickingShots();
    for (FieldShotSpec& spec : synthetic)
        spec.seed += 2903000u;
    std::vector<FieldShotSpec> coarseLine;
    addLineDraws(coarseLine, 0.001, {3112000u});
    std::vector<FieldShotSpec> fallingStretch;
    addLineDraws(fallingStretch, 0.001, {2967000u});
    const std::vector<Case> cases{
        {"far stacks ahead of the pick before", noisyLine,
         [](NetworkPickOptions& o) { o.stackReach.confirmedNotEarlier = false; }, 0},
        {"heat-map peak beside a side's last pick", synthetic,
         [](NetworkPickOptions& o) { o.gapFill.heatTwoPicksEachSide = false; }, 0},
        {"long gap's picks after a side's early last pick", coarseLine,
         [](NetworkPickOptions& o) { o.stackReach.endTrailWithoutGapRulePicks = false; }, 0},
        {"long gap's picks leaving a falling stretch to the fill", fallingStretch,
         [](NetworkPickOptions& o) { o.stackReach.gapRulesLeaveNoFallingStretch = false; }, 3},
    };
    for (const Case& c : cases) {
        NetworkPickOptions without;
        c.without(without);
        const PickScore before = scoreNetworkRun(c.specs, without);
        const PickScore after = scoreNetworkRun(c.specs, NetworkPickOptions{});
        EXPECT_LT(after.picked - after.correct, before.picked - before.correct) << c.what;
        EXPECT_GE(after.correct, before.correct - c.mayLose) << c.what;
    }
}

TEST(FieldPicking, TheWalkByStacksCrossesGapsLongerThanTheFillBridges)
{
    // Records with gaps of seven traces and more between kept picks, whose
    // first breaks stand two or three RMS out of the noise: the 0.125 ms
    // line under 1 ms noise at its 797th, 821st and 827th noise draws, the
    // 1 ms line at its 845th and 864th and the bending far branch at 1 ms at
    // its 847th. Where the trail before such a gap lies flat to the sampling
    // the chord to the pick after it stands for the trail's line, and the
    // gap's own stacks confirm one another as past a side's end; without
    // either (chordWhereFlat, confirmsInLongGaps off) the walk stops at the
    // gap's first trace (measured 32 fewer correct and one wrong more; the
    // bound asks about four fifths of the gain).
    std::vector<FieldShotSpec> specs = bendingFarBranchShots(0.001, 847000);
    addLineDraws(specs, 0.000125, {797000u, 821000u, 827000u}, 0.001);
    addLineDraws(specs, 0.001, {845000u, 864000u});
    NetworkPickOptions without;
    without.stackReach.chordWhereFlat = false;
    without.stackReach.confirmsInLongGaps = false;
    without.stackReach.endTrailWithoutGapRulePicks = false;
    without.stackReach.gapRulesLeaveNoFallingStretch = false;
    expectGains(specs, without, NetworkPickOptions{}, 25);
}

TEST(FieldPicking, TheWalkByStacksJudgesAFarTracesNoiseFromItsEarliestArrivalOverTheWholeStretch)
{
    // The 0.125 ms line under 1 ms noise at its 7th and 12th draws: past a
    // side's last kept pick the stacks break on the first breaks, but the
    // first trace's slow noise passes five RMS of its 15 ms quiet stretch
    // well before that stretch (its RMS there a half to two thirds of the
    // whole stretch's), and the walk stopped there. Judged from the earliest
    // arrival and over the whole stretch (noiseFromEarliestArrival) the walk
    // goes on; without it fewer traces are picked right and none fewer
    // wrong (measured 714 -> 734 correct over the three records, no wrong
    // pick more; the bound asks about two thirds of the gain). The 1 ms
    // line at its 2780th draw holds a far trace whose noise passes its quiet
    // level before the quiet stretch and whose stacks break 3 ms ahead of
    // the pick before it (5 ms early): let through on the whole stretch's
    // noise and not held to the walk's bound on a pick's lead, it is picked
    // wrong.
    std::vector<FieldShotSpec> specs;
    addLineDraws(specs, 0.000125, {7000u, 12000u}, 0.001);
    addLineDraws(specs, 0.001, {2780000u});
    NetworkPickOptions without;
    without.stackReach.noiseFromEarliestArrival = false;
    expectGains(specs, without, NetworkPickOptions{}, 13);
}

TEST(FieldPicking, TheLastFillTakesTheChordWhereTheTraceSharesBothSidesWavelets)
{
    // Weak first breaks one or two traces between kept picks, which no sample
    // of five RMS, no split of the trace's power and no heat-map peak picks:
    // the synthetic shots at their 794th and 801st noise draws, the 0.125 ms
    // line at its 795th and under the 1 ms line's noise at its 800th. Their
    // samples from the chord on share both neighbours' wavelets over the
    // first swing of the slowest first break beyond what their noise
    // reaches, and the last fill takes them there (chordFromFill); without
    // it they stay unpicked (measured 10 more correct, no wrong more; the
    // bound asks for two thirds of that).
    std::vector<FieldShotSpec> specs;
    addSyntheticDraws(specs, {794000u, 801000u});
    addLineDraws(specs, 0.000125, {795000u});
    addLineDraws(specs, 0.000125, {800000u}, 0.001);
    NetworkPickOptions without;
    without.chordFromFill = 0;
    expectGains(specs, without, NetworkPickOptions{}, 7);
}

// Records the rule of each case is for, the default options, and the same
// without that rule: with it, more traces picked right and no wrong one more.
struct RuleGainCase {
    const char* what;
    std::vector<FieldShotSpec> specs;
    NetworkPickOptions without;
    int least; // the fewest more correct picks asked, about two thirds of the gain
};

void expectEachRuleGains(const std::vector<RuleGainCase>& cases)
{
    for (const RuleGainCase& c : cases) {
        SCOPED_TRACE(c.what);
        expectGains(c.specs, c.without, NetworkPickOptions{}, c.least);
    }
}

TEST(FieldPicking, TheLastFillTakesTheChordBetweenTwoPairsOfPicksOnOneStraightStretch)
{
    // Weak first breaks between kept picks that lie, two on each side,
    // within a millisecond of one rising line. The traces are quiet up to
    // the chord and record the arrival after it, but their noise, low-passed
    // as the first breaks are, leaves no test of the trace alone able to
    // place the break; the last fill takes them on the chord.
    std::vector<RuleGainCase> cases(2);
    // The 0.125 ms line under the 1 ms line's noise at its 795th, 801st and
    // 808th noise draws: one or two traces in a row (agreeingChordFromFill;
    // measured 681 -> 692 correct when it was built, now 687 -> 698, no
    // wrong more).
    cases[0].what = "one or two traces between the pairs";
    addLineDraws(cases[0].specs, 0.000125, {795000u, 801000u, 808000u}, 0.001);
    cases[0].without.agreeingChordFromFill = 0;
    cases[0].least = 7;
    // The same line at its 829th, 836th and 850th draws: gaps of three to six
    // traces. The chord of such picks stays on their straight stretch however
    // many traces lie between them (agreeingChordOverLongestGap); held to the
    // wavelet chord's two traces they stay unpicked (measured 680 -> 691, no
    // wrong more).
    cases[1].what = "three to six traces between the pairs";
    addLineDraws(cases[1].specs, 0.000125, {829000u, 836000u, 850000u}, 0.001);
    cases[1].without.gapFill.agreeingChordOverLongestGap = false;
    cases[1].least = 7;
    expectEachRuleGains(cases);
}

TEST(FieldPicking, TheWalkByStacksGoesOnWhereWeakFarBreaksStoppedIt)
{
    // Past a side's last kept pick, where the far first breaks are weak, the
    // walk stopped for want of evidence its rules now take; without each
    // rule those traces stay unpicked.
    std::vector<RuleGainCase> cases(3);
    // The synthetic shots at their 818th and 862nd noise draws and the
    // 0.125 ms line under the 1 ms line's noise at its 843rd: the candidate
    // lines' stacks break a millisecond or two apart about one swing of the
    // far first breaks, more than two picks agree. Taken as agreeing within
    // half the period of a 100 Hz first break (middleWithinHalfPeriod) the
    // walk goes on (measured 696 -> 765, no wrong more; about half asked).
    cases[0].what = "candidates within half a period";
    addSyntheticDraws(cases[0].specs, {818000u, 862000u});
    addLineDraws(cases[0].specs, 0.000125, {843000u}, 0.001);
    cases[0].without.stackReach.middleWithinHalfPeriod = false;
    cases[0].least = 33;
    // The 0.125 ms line under the 1 ms line's noise at its 821st, 835th and
    // 843rd draws: no candidate's stack of four traces breaks at the
    // record's chance, nor do two such stacks confirm one another. Stacked
    // over eight traces (widerStackWhereNoBreak) the far breaks stand out
    // (measured 703 -> 747, no wrong more).
    cases[1].what = "eight traces stacked where four do not break";
    addLineDraws(cases[1].specs, 0.000125, {821000u, 835000u, 843000u}, 0.001);
    cases[1].without.stackReach.widerStackWhereNoBreak = 0;
    cases[1].least = 29;
    // The 1 ms line at its 812th and 857th draws, the bending far branch at
    // 1 ms at its 834th and the 0.125 ms line under the 1 ms line's noise at
    // its 844th: the three picks before a trace rise by less than their
    // scatter, or at 1 ms lie on one sample. Along a flat line through their
    // mean (flatTrailPastEnd) the walk goes on (measured 884 -> 940, no
    // wrong more).
    cases[2].what = "a trail that does not rise";
    cases[2].specs = bendingFarBranchShots(0.001, 834000);
    addLineDraws(cases[2].specs, 0.001, {812000u, 857000u});
    addLineDraws(cases[2].specs, 0.000125, {844000u}, 0.001);
    cases[2].without.stackReach.flatTrailPastEnd = false;
    cases[2].least = 37;
    expectEachRuleGains(cases);
}
