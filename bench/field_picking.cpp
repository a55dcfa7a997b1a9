// Automatic first-arrival picks of field-like shots against their true or a
// person's picks, for both pickers: correct (within kCorrectPickWithin) and
// wrong picks as shares of the traces with a reference, of the picker's own
// picks and of what the run stores, and for the network run what each step
// after its pick did (picks it made correct or wrong, correct and wrong picks
// it lost). Rows: synthetic shots with a 0.2 s pre-trigger, ground roll, an
// air wave, noise that grows with offset, a dead, a reversed and a clipped
// channel and one velocity inversion; synthetic lines of 96 channels at 2 m
// sampled every 0.125 and 1 ms with an up-dip fast refractor and a weak first
// break (the 1 ms line also picked with its shot positions first wrong, then
// imported); the rows made for the failures met on real lines (a weak first
// half-cycle before a strong trough, a 250 m/s top layer under an air wave, a
// far branch that flattens and bends at 0.125 and 1 ms, noisy traces between
// neighbours whose wavelets differ by a cycle), with the weak half-cycle
// again under the noise draw where late picks near a side's end once led a
// walk astray; and the two real surveys kept
// with the tests (as recorded and decimated to 1 ms), and any other survey
// folder named on the command line (SEG-2 shots "*.dat" and their
// "picks.sgt"). It lists any trigger fault the geometry check then reports.
// FIELD_PICKING_TRACES=1 in the environment lists every trace as well,
// FIELD_PICKING_WHY=1 every trace left without a pick with why the fill
// refused it (and, for those the branch check emptied, why the restore step
// left them), FIELD_PICKING_CHANGES=1 every pick a step changed the class
// of, FIELD_PICKING_WRONG=1 every wrong pick kept with what its trace,
// the network's heat map and its neighbours show at the reference, and
// FIELD_PICKING_REACH=1 every trace left without a pick with where it lies
// on its side, how far it stands out of its noise at the reference and where
// the network's heat map peaks, and (DETECT lines) whether a matched filter
// on its neighbours' true first breaks sees it and what the walk by wavelet
// correlation made of it, FIELD_PICKING_OFF=1 every kept pick more than
// 2 ms off its reference with where its trace leaves its noise about it,
// FIELD_PICKING_STACK_WHY=1 (STACKWHY lines) the first trace of each stretch
// the walk by stacks meets on the final picks, with the first of its
// conditions that refuses it, where it would pick past those that leave a
// place to pick and the window its candidate lines search there,
// FIELD_PICKING_BURIED=1 (BURIED lines) how many of each row's unpicked
// traces show their arrival on their own at the reference time (=2: and a
// BURIEDTRACE line for each);
// FIELD_PICKING_STEPS names the network steps to run instead of the default
// list (comma-separated, as the step table names them; empty for none),
// FIELD_PICKING_WALK_AGAIN=0 the default list without the steps it runs a
// second time (the walk after the alignment and the checks after it),
// FIELD_PICKING_ALIGN_EARLIER=1 lets the alignment move a pick earlier
// though its trace stays in its noise past it, FIELD_PICKING_LEAVE_NEIGHBOURS=N
// judges the leaving-noise step's moves by N pairs of neighbours along their
// side of the shot (0: every move stays, as before that judgement) and
// FIELD_PICKING_LEAVE_AGREEING=M keeps a move only where M of their lines
// have the pick come nearer (1 unless given);
// FIELD_PICKING_EARLY_BREAK sets how far after an early pick on its noise
// its break is looked for (ms; 0 drops the step, as the list was without
// it), FIELD_PICKING_EARLY_SAMPLES=0 moves such picks only past a swell;
// FIELD_PICKING_LATE_FROM_SHOT=0 drops the late-break step's bound from the
// shot on the pick nearest it;
// FIELD_PICKING_AIR_LINE_BASE=0 has the air-wave step read the ground's line
// through the three nearest ground picks alone;
// FIELD_PICKING_EARLY_RUN=N stacks the traces of N kept picks to each side of
// a pick in the early-run step (0 drops the step, as the list was without it),
// FIELD_PICKING_EARLY_RUN_AFTER_WALKS=0 runs it last alone, not after the
// alignment as well, FIELD_PICKING_EARLY_RUN_TO_STACK=0 moves its picks only
// to their own traces' breaks, never to the stack's, and judges the stack's
// noise by its own correlation (FIELD_PICKING_EARLY_RUN_OWN_CORRELATION=0
// that alone);
// FIELD_PICKING_CORRELATE_KEPT_LINE=0 stops the walk by wavelet correlation
// where the picks before a trace past a side's last pick scatter, instead of
// taking the line through the side's kept picks, and
// FIELD_PICKING_CORRELATE_KEPT_WINDOW sets that line's widest window (ms; 0:
// no cap), FIELD_PICKING_KEPT_LINE_AFTER_RUNS=0 takes that line in the first
// walk too, not in the walk after the early-run step alone;
// FIELD_PICKING_RESTORE_LAST=0 drops the restore of removed picks at the end
// of the list, FIELD_PICKING_RESTORE_OWN_BREAK=0 has that restore put picks
// back whatever their traces show after them;
// FIELD_PICKING_HEAT_OWN_FROM=0 has no fill take the heat map's peak where
// the trace breaks just after it (FIELD_PICKING_FILL_HEAT_OWN="S,W,E" sets
// that rule's constants) and FIELD_PICKING_HEAT_WINDOW=1 (HEATWIN and
// HEATDEAD lines) lists, for every trace left without a pick and every dead
// channel, the heat map's peak in the window about the kept picks' line
// around it against its level on the trace's noise, and what the trace's
// own samples show after it;
// FIELD_PICKING_CHECK_NEAREST=0 has the branch check bound a pick by two of
// its three nearest witnesses alone, not also by the nearest standing pick;
// FIELD_PICKING_FILL, FIELD_PICKING_AIR, FIELD_PICKING_BEYOND,
// FIELD_PICKING_CORRELATE, FIELD_PICKING_SKIP, FIELD_PICKING_LATE and
// FIELD_PICKING_RESTORE set the gap fill's, the air-wave step's, the bounds
// of the walks past a side's last pick, the walk by wavelet correlation's, the
// cycle-skip step's, the late-break step's and the restore step's
// thresholds for tuning (FIELD_PICKING_CORRELATE_WHY=1 lists every trace
// that walk reached with what it made of it, and about each pick of it that
// is wrong the picks within six receivers and their traces about the
// reference in RMS of their noise).
// With --noises N it picks instead, with the network only, the synthetic
// shots, lines and failure rows again under N other draws of their noise:
// records that no constant was chosen on (FIELD_PICKING_FIRST_DRAW=K starts
// at draw K, to look again at a few).
//
//   bench_field_picking [survey folder ...]
//   bench_field_picking --noises N
#include "auto_pick_run.h"
#include "automatic_picking.h"
#include "early_break_picks.h"
#include "first_break_stack.h"
#include "noise_statistics.h"
#include "onset_refinement.h"
#include "pick_quality.h"
#include "pick_scoring.h"
#include "shot_branches.h"
#include "survey_records.h"
#include "decimated_traces.h"
#include "synthetic_field_shot.h"
#include "tomodocument.h"

#include <QDir>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <map>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Picks every trace of every shot of the document with one picker through
// the auto-pick action's run.
AutoPickRunResult pickAll(TomoDocument& doc, AutoPicker picker)
{
    AutoPickRunOptions options;
    options.picker = picker;
    options.traceSets = allTraceSets(doc);
    const AutoPickRunResult run = runAutoPick(doc, options);
    if (!run.firstError.isEmpty())
        std::fprintf(stderr, "network picker: %s\n", qPrintable(run.firstError));
    return run;
}

// The reference of a synthetic trace that records noise alone (a dead
// channel): no reference, as 0 is, but a pick there is counted.
constexpr double kNoArrival = -1.0;

// Picks on such traces, the network's own and stored, per row and over the
// held-out rows.
struct NoArrivalTally {
    int traces = 0, own = 0, stored = 0;
};
std::string noArrivalTable;
NoArrivalTally noArrivalHeldOut;

// The tables, printed once everything has run (the readers write to the
// console).
std::string table;
std::string stepTable;
std::string triggerWarnings;

// What the noise leaves of the synthetic rows' first breaks, per row (the
// draws of --noises summed under the row's name without its " #k"): the
// traces with an arrival, how many of them stand out of their noise within
// kCorrectPickWithin at least kStandOutLevels times its RMS
// (firstBreakStandOut), and the stored picks of the network run that are
// correct there, so that each row's stored share can be read against what
// its traces show.
constexpr double kStandOutLevels[] = {3.0, 4.0, 5.0};
struct StandOutTally {
    int traces = 0;
    int standing[std::size(kStandOutLevels)] = {};
    int storedCorrect = 0, reference = 0;
};
std::vector<std::pair<std::string, StandOutTally>> standOut;

std::string rowFamily(const std::string& name)
{
    return name.substr(0, name.find(" #"));
}

// Counts the traces of `specs` (their seeds already moved to the draw) for
// the row `name`.
void addStandOut(const std::string& name, const std::vector<FieldShotSpec>& specs)
{
    const std::string family = rowFamily(name);
    auto it = std::find_if(standOut.begin(), standOut.end(), [&](const auto& row) { return row.first == family; });
    if (it == standOut.end())
        it = standOut.insert(standOut.end(), {family, StandOutTally{}});
    // Each shot is drawn twice; the shots of a row are measured side by side.
    std::vector<std::vector<double>> ratios(specs.size());
#pragma omp parallel for schedule(dynamic)
    for (std::size_t k = 0; k < specs.size(); ++k)
        ratios[k] = firstBreakStandOut(specs[k], kCorrectPickWithin);
    for (const std::vector<double>& shot : ratios)
        for (double ratio : shot) {
            if (ratio < 0.0)
                continue;
            ++it->second.traces;
            for (std::size_t k = 0; k < std::size(kStandOutLevels); ++k)
                it->second.standing[k] += ratio >= kStandOutLevels[k];
        }
}

// What one step did to the picks of a row, against the reference: picks that
// became correct (added, or moved to within kCorrectPickWithin), picks that
// became wrong (added, or moved off further), correct picks it lost (removed or
// moved off) and wrong ones it lost (removed or moved on).
struct StepTally {
    int gainedCorrect = 0, gainedWrong = 0, lostCorrect = 0, lostWrong = 0;
    void add(const StepTally& o)
    {
        gainedCorrect += o.gainedCorrect;
        gainedWrong += o.gainedWrong;
        lostCorrect += o.lostCorrect;
        lostWrong += o.lostWrong;
    }
};

// Every step's tally summed over the rows no constant was chosen on (the
// failure rows, the real surveys for the constants chosen on the other, and
// every noise draw of --noises), in the order the steps first ran.
std::vector<std::pair<std::string, StepTally>> heldOut;

// Whether a row counts as held out (see heldOut).
bool isHeldOut(const std::string& name)
{
    return name.rfind('(', 0) == 0 || name.rfind("refraction", 0) == 0 || name.find(" #") != std::string::npos;
}

enum class PickClass { None, Correct, Wrong };

PickClass classify(double pick, double truth)
{
    if (!(pick > 0.0))
        return PickClass::None;
    return std::fabs(pick - truth) <= kCorrectPickWithin ? PickClass::Correct : PickClass::Wrong;
}

void tally(const PickChange& change, double truth, StepTally& t)
{
    if (!(truth > 0.0))
        return;
    const PickClass was = classify(change.before, truth), is = classify(change.after, truth);
    if (was == is)
        return;
    t.gainedCorrect += is == PickClass::Correct;
    t.gainedWrong += is == PickClass::Wrong;
    t.lostCorrect += was == PickClass::Correct;
    t.lostWrong += was == PickClass::Wrong;
}

void printRow(const char* name, const char* picker, const PickScore& own, const PickScore& kept)
{
    char line[256];
    std::snprintf(line, sizeof line, "%-30s %-13s %7.1f%% %7.1f%% %7.1f%% %5d %8.2f %8.2f\n", name, picker,
                  100.0 * own.correctShare(), 100.0 * kept.correctShare(), 100.0 * kept.wrongShare(), kept.reference,
                  1000.0 * kept.median, 1000.0 * kept.p90);
    table += line;
    if (std::string(picker) == "network") {
        const std::string family = rowFamily(name);
        for (auto& [row, t] : standOut)
            if (row == family) {
                t.storedCorrect += static_cast<int>(std::lround(kept.correctShare() * kept.reference));
                t.reference += kept.reference;
            }
    }
}

void printTable()
{
    std::printf("\nCorrect = within %g ms of the reference pick, wrong = further off, both as shares of the traces\n"
                "with a reference; own = the picker's own pick before the steps after it, stored = what the run\n"
                "stores; median and P90 of |stored - reference| over the stored picks.\n\n",
                1000.0 * kCorrectPickWithin);
    std::printf("%-30s %-13s %8s %8s %8s %5s %8s %8s\n", "shots", "picker", "own", "stored", "stored", "refs",
                "median", "P90");
    std::printf("%-30s %-13s %8s %8s %8s %5s %8s %8s\n", "", "", "correct", "correct", "wrong", "", "ms", "ms");
    std::fputs(table.c_str(), stdout);
    std::printf("\nWhat each step of the network run did, in its order: picks that became correct or wrong\n"
                "(added, or moved within or beyond %g ms of the reference) and correct or wrong picks it lost\n"
                "(removed, or moved off or on).\n\n",
                1000.0 * kCorrectPickWithin);
    std::printf("%-30s %-18s %8s %8s %8s %8s\n", "shots", "step", "+correct", "+wrong", "-correct", "-wrong");
    std::fputs(stepTable.c_str(), stdout);
    std::printf("\nThe same, summed over the held-out rows (the failure rows, the real surveys, other noise draws):\n\n");
    std::printf("%-30s %-18s %8s %8s %8s %8s\n", "", "step", "+correct", "+wrong", "-correct", "-wrong");
    for (const auto& [step, t] : heldOut)
        std::printf("%-30s %-18s %8d %8d %8d %8d\n", "held out", step.c_str(), t.gainedCorrect, t.gainedWrong,
                    t.lostCorrect, t.lostWrong);
    std::printf("\nPicks on the synthetic rows' dead channels (noise alone), network run: traces, the network's own\n"
                "picks there, picks stored there:\n\n%s%-30s %8d %8d %8d\n",
                noArrivalTable.c_str(), "held out", noArrivalHeldOut.traces, noArrivalHeldOut.own,
                noArrivalHeldOut.stored);
    std::printf("\nTrigger warnings of the geometry check after picking: %s\n%s",
                triggerWarnings.empty() ? "none" : "", triggerWarnings.c_str());
    std::printf("\nWhat the noise leaves of the synthetic rows' first breaks: the share of the traces with an\n"
                "arrival whose noise-free trace swings within %g ms of it to at least 3, 4 and 5 times the RMS\n"
                "of its noise, both smoothed to the first breaks' band; beside it the network run's stored\n"
                "correct share. A trace alone tells its break only where it stands well above the few RMS\n"
                "its noise reaches over a search window.\n\n",
                1000.0 * kCorrectPickWithin);
    std::printf("%-30s %6s %8s %8s %8s %8s\n", "shots", "traces", ">= 3 RMS", ">= 4 RMS", ">= 5 RMS", "stored");
    for (const auto& [row, t] : standOut) {
        if (t.traces == 0)
            continue;
        std::printf("%-30s %6d", row.c_str(), t.traces);
        for (int n : t.standing)
            std::printf(" %7.1f%%", 100.0 * n / t.traces);
        std::printf(" %7.1f%%\n", t.reference > 0 ? 100.0 * t.storedCorrect / t.reference : 0.0);
    }
}

// One picker's run on a document and its rows; reference[shot][receiver] (0: none).
// The name the tables give the k-th step of `steps`: its own, with
// " again" where the list ran the same step once before it, " a third
// time" where it ran it twice and " a fourth time" three times.
std::string stepLabel(const std::vector<NetworkPickStep>& steps, std::size_t k)
{
    const auto before = std::count(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(k), steps[k]);
    static const char* const times[] = {"", " again", " a third time", " a fourth time"};
    return std::string(networkPickStepName(steps[k])) +
           (before < 4 ? times[before] : " run " + std::to_string(before + 1));
}

// The network steps to run: FIELD_PICKING_STEPS in the environment names
// them, comma-separated, as the step table prints them (" again" may follow
// a name; an empty list runs the network's own picks alone); otherwise the
// default list.
std::vector<NetworkPickStep> networkSteps()
{
    const char* listed = std::getenv("FIELD_PICKING_STEPS");
    if (!listed) {
        // FIELD_PICKING_WALK_AGAIN=0: the default list without the steps it
        // runs a second time (the walk after the alignment and the checks
        // after it, the air wave's among them).
        std::vector<NetworkPickStep> all = NetworkPickOptions{}.steps;
        // FIELD_PICKING_FILL_AFTER_ONSET=0: no fill between picks right
        // after the fill by onset.
        if (const char* after = std::getenv("FIELD_PICKING_FILL_AFTER_ONSET"); after && std::atoi(after) == 0)
            for (std::size_t k = 0; k + 1 < all.size(); ++k)
                if (all[k] == NetworkPickStep::FillByOnset && all[k + 1] == NetworkPickStep::FillGapsBetweenPicks) {
                    all.erase(all.begin() + static_cast<std::ptrdiff_t>(k + 1));
                    break;
                }
        // FIELD_PICKING_ONSET_LAST=0: no fill by onset after the walk by
        // stacks; FIELD_PICKING_RESTORE_LAST=0: no restore of removed picks
        // after it.
        for (const auto& [variable, dropped] :
             {std::pair{"FIELD_PICKING_ONSET_LAST", NetworkPickStep::FillByOnset},
              std::pair{"FIELD_PICKING_RESTORE_LAST", NetworkPickStep::RestoreRemovedPicks}}) {
            const char* last = std::getenv(variable);
            if (!last || std::atoi(last) != 0)
                continue;
            const auto stack = std::find(all.begin(), all.end(), NetworkPickStep::StackBeyondPicks);
            const auto at = std::find(std::make_reverse_iterator(all.end()), std::make_reverse_iterator(stack), dropped);
            if (at != std::make_reverse_iterator(stack))
                all.erase(std::next(at).base());
        }
        // FIELD_PICKING_AFTER_STACK=0: nothing after the walk by stacks.
        if (const char* after = std::getenv("FIELD_PICKING_AFTER_STACK"); after && std::atoi(after) == 0) {
            const auto stack = std::find(all.begin(), all.end(), NetworkPickStep::StackBeyondPicks);
            if (stack != all.end())
                all.erase(stack + 1, all.end());
        }
        const char* again = std::getenv("FIELD_PICKING_WALK_AGAIN");
        if (!again || std::atoi(again) != 0)
            return all;
        std::vector<NetworkPickStep> once;
        for (std::size_t k = 0; k < all.size(); ++k)
            if (stepLabel(all, k) == networkPickStepName(all[k]))
                once.push_back(all[k]);
        return once;
    }
    std::vector<NetworkPickStep> steps;
    for (const QString& name : QString::fromUtf8(listed).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool found = false;
        QString named = name.trimmed();
        if (named.endsWith(QStringLiteral(" again")))
            named.chop(6);
        else if (named.endsWith(QStringLiteral(" a third time")))
            named.chop(13);
        else if (named.endsWith(QStringLiteral(" a fourth time")))
            named.chop(14);
        for (NetworkPickStep step : allNetworkPickSteps())
            if (named == QString::fromUtf8(networkPickStepName(step))) {
                steps.push_back(step);
                found = true;
            }
        if (!found)
            std::fprintf(stderr, "no network step named %s\n", qPrintable(name));
    }
    return steps;
}

// The numbers a tuning variable of the environment gives, comma-separated:
// none where it is not set or gives another count than `count` (said so).
std::vector<double> tuningNumbers(const char* variable, int count)
{
    const char* given = std::getenv(variable);
    if (!given)
        return {};
    const QStringList parts = QString::fromUtf8(given).split(QLatin1Char(','));
    if (parts.size() != count) {
        std::fprintf(stderr, "%s needs %d numbers\n", variable, count);
        return {};
    }
    std::vector<double> numbers;
    for (const QString& part : parts)
        numbers.push_back(part.toDouble());
    return numbers;
}

// The gap fill's thresholds: FIELD_PICKING_FILL in the environment gives
// them as "longest gap,window spreads,widest half window (ms),departure RMS"
// for tuning, FIELD_PICKING_FILL_HEAT=0 turns its heat-map candidates off,
// FIELD_PICKING_ONSET sets how far past the window the fill by onset's split
// may fall and whether it looks back, FIELD_PICKING_ONSET_LINE=0 turns its
// pick of a noisy trace on its neighbours' line off; otherwise the defaults.
GapFillOptions gapFillOptions()
{
    GapFillOptions fill;
    if (const char* heat = std::getenv("FIELD_PICKING_FILL_HEAT"))
        fill.heatMapCandidates = std::atoi(heat) != 0;
    // FIELD_PICKING_ONSET="past the window (ms),look back (0 or 1)" for the
    // fill by onset's split.
    if (const std::vector<double> onset = tuningNumbers("FIELD_PICKING_ONSET", 2); !onset.empty()) {
        fill.onsetLateMost = onset[0] / 1000.0;
        fill.onsetLooksBack = onset[1] != 0.0;
    }
    // FIELD_PICKING_ONSET_LINE=0: the fill by onset leaves a noisy trace
    // between two picks unpicked instead of picking it on their line.
    if (const char* line = std::getenv("FIELD_PICKING_ONSET_LINE"))
        fill.noisyOnTheLine = std::atoi(line) != 0;
    // FIELD_PICKING_ONSET_LINE_AGAIN=0: the noisy trace's rule as before;
    // bit 1 (1) judges again a noisy trace the fill by onset's own picks
    // leave alone between two picks, bit 2 (2) caps the chord's scatter,
    // not the picks'; 3 (both) is the default.
    if (const char* againText = std::getenv("FIELD_PICKING_ONSET_LINE_AGAIN")) {
        const int again = std::atoi(againText);
        fill.noisyBesideOnsetPicks = (again & 1) != 0;
        fill.noisyChordSpread = (again & 2) != 0;
    }
    // FIELD_PICKING_AGREEING_CHORD_GAP=0: the chord between two pairs of
    // agreeing picks bridges no more traces than the wavelet chord
    // (chordLongestGap, main 11f63c1's picks).
    if (const char* gap = std::getenv("FIELD_PICKING_AGREEING_CHORD_GAP"))
        fill.agreeingChordOverLongestGap = std::atoi(gap) != 0;
    // FIELD_PICKING_ONSET_BEYOND=0: the fill by onset does not walk past a
    // side's last pick.
    if (const char* beyond = std::getenv("FIELD_PICKING_ONSET_BEYOND"))
        fill.onsetPastLastPick = std::atoi(beyond) != 0;
    // FIELD_PICKING_FILL_SMOOTHED=0: the fill by onset does not judge a
    // trace alone between two picks on itself smoothed to the first breaks'
    // band.
    if (const char* smoothed = std::getenv("FIELD_PICKING_FILL_SMOOTHED"))
        fill.smoothedDeparture = std::atoi(smoothed) != 0;
    // FIELD_PICKING_FILL_PAST_NEAREST=0: a side of a gap whose nearest pick
    // lines up with the candidate only at the farthest shift is not judged
    // by its next pick instead.
    if (const char* past = std::getenv("FIELD_PICKING_FILL_PAST_NEAREST"))
        fill.linedUpPastNearest = std::atoi(past) != 0;
    // FIELD_PICKING_FILL_STEPS=0: a trace alone between two picks that
    // drifts out of its noise is not judged again on its steps.
    if (const char* steps = std::getenv("FIELD_PICKING_FILL_STEPS"))
        fill.swellOnSteps = std::atoi(steps) != 0;
    // FIELD_PICKING_FILL_LONG_NOISE=0: a neighbour whose trace passes five
    // RMS of its quiet stretch anywhere before its pick's window is no first
    // break, however loud the record's noise before that stretch.
    if (const char* longer = std::getenv("FIELD_PICKING_FILL_LONG_NOISE"))
        fill.neighbourNoiseOverLongStretch = std::atoi(longer) != 0;
    // FIELD_PICKING_FILL_SLOWNESS=H: the half periods a drift lasts at least;
    // FIELD_PICKING_FILL_SWELL_NEAR=0: no retry beside a drifting neighbour.
    if (const char* slow = std::getenv("FIELD_PICKING_FILL_SLOWNESS"))
        fill.swellSlowness = std::atof(slow);
    if (const char* near = std::getenv("FIELD_PICKING_FILL_SWELL_NEAR"))
        fill.swellNeighbours = std::atoi(near) != 0;
    // FIELD_PICKING_FILL_HEAT_OWN="S,W,E": the heat-map peak taken where
    // the trace breaks just after it stands out S times, the break at most
    // W ms after it, the peak at most E ms before the line (which runs of
    // the fill take it: FIELD_PICKING_HEAT_OWN_FROM).
    if (const std::vector<double> own = tuningNumbers("FIELD_PICKING_FILL_HEAT_OWN", 3); !own.empty()) {
        fill.heatStandOut = own[0];
        fill.heatOwnBreakWithin = own[1] / 1000.0;
        fill.heatEarlyMost = own[2] / 1000.0;
    }
    // FIELD_PICKING_HEAT_OWN_AGREE=0: that peak always needs the wavelet
    // test, also where the kept picks around the trace agree on their line
    // (main 94d1f36's picks).
    if (const char* agree = std::getenv("FIELD_PICKING_HEAT_OWN_AGREE"))
        fill.heatOwnBreakWhereAgreeing = std::atoi(agree) != 0;
    // FIELD_PICKING_HEAT_TWO_EACH_SIDE=0: the peak also beside a single kept pick on a side.
    if (const char* v = std::getenv("FIELD_PICKING_HEAT_TWO_EACH_SIDE"))
        fill.heatTwoPicksEachSide = std::atoi(v) != 0;
    // FIELD_PICKING_HEAT_OWN_NOISE=0: the trace's own break after that peak
    // judged against the 25 ms of noise before it alone (main a43cbfe).
    if (const char* v = std::getenv("FIELD_PICKING_HEAT_OWN_NOISE"))
        fill.heatOwnNoiseSinceEarliest = std::atoi(v) != 0;
    // FIELD_PICKING_CHORD_SPAN=S, FIELD_PICKING_CHORD_GAP=N: the span the
    // chord's wavelets are compared over (s) and the most traces in a row.
    if (const char* v = std::getenv("FIELD_PICKING_CHORD_SPAN"))
        fill.chordLikeSpan = std::atof(v);
    if (const char* v = std::getenv("FIELD_PICKING_CHORD_GAP"))
        fill.chordLongestGap = std::atoi(v);
    const std::vector<double> given = tuningNumbers("FIELD_PICKING_FILL", 4);
    if (given.empty())
        return fill;
    fill.longestGap = static_cast<int>(given[0]);
    fill.windowSpreads = given[1];
    fill.windowMost = given[2] / 1000.0;
    fill.departureRms = given[3];
    return fill;
}

// The air-wave step's thresholds: FIELD_PICKING_AIR in the environment gives
// them as "branch reach (m),leave coda" for tuning; otherwise the defaults.
AirWaveOptions airWaveOptions()
{
    AirWaveOptions air;
    // FIELD_PICKING_AIR_LINE_BASE=K fits the air-wave step's upper line over
    // K times the distance it is carried (0: the three nearest picks alone).
    if (const char* base = std::getenv("FIELD_PICKING_AIR_LINE_BASE"))
        air.lineBasePerCarry = std::atof(base);
    const std::vector<double> given = tuningNumbers("FIELD_PICKING_AIR", 2);
    if (given.empty())
        return air;
    air.branchReach = given[0];
    air.leaveCoda = given[1];
    return air;
}

// The cycle-skip step's threshold: FIELD_PICKING_SKIP in the environment
// gives "least skip (ms)" for tuning; otherwise the default.
CycleSkipOptions cycleSkipOptions()
{
    CycleSkipOptions skip;
    const std::vector<double> given = tuningNumbers("FIELD_PICKING_SKIP", 1);
    if (!given.empty())
        skip.leastSkip = given[0] / 1000.0;
    return skip;
}

// The bounds of the walks past a side's last pick: FIELD_PICKING_BEYOND in
// the environment gives "trail picks,fastest ground (m/s),widest window (ms)"
// for tuning; otherwise the defaults.
BranchReachOptions branchReachOptions()
{
    BranchReachOptions reach;
    const std::vector<double> given = tuningNumbers("FIELD_PICKING_BEYOND", 3);
    if (given.empty())
        return reach;
    reach.trailPicks = static_cast<int>(given[0]);
    reach.fastestGround = given[1];
    reach.widestWindow = given[2] / 1000.0;
    return reach;
}

// The walk by wavelet correlation: FIELD_PICKING_CORRELATE in the environment
// gives "template picks,template periods,longest pass" for tuning (its
// fastest ground is FIELD_PICKING_BEYOND's), and
// FIELD_PICKING_CORRELATE_BOTH=0 turns its judgement on both sides of a gap
// off, FIELD_PICKING_CORRELATE_AFTER=0 that judgement where the picks before
// a trace refused it, FIELD_PICKING_CORRELATE_LONG=N sets its longest line
// past the last pick (0: three picks only); otherwise the defaults.
CorrelationReachOptions correlationReachOptions()
{
    CorrelationReachOptions correlation;
    const std::vector<double> given = tuningNumbers("FIELD_PICKING_CORRELATE", 3);
    if (!given.empty()) {
        correlation.templatePicks = static_cast<int>(given[0]);
        correlation.templatePeriods = given[1];
        correlation.longestPass = static_cast<int>(given[2]);
    }
    if (const char* after = std::getenv("FIELD_PICKING_CORRELATE_AFTER"))
        correlation.bothSidesAfterRefusal = std::atoi(after) != 0;
    if (const char* longer = std::getenv("FIELD_PICKING_CORRELATE_LONG"))
        correlation.longTrailPicks = std::atoi(longer);
    // FIELD_PICKING_CORRELATE_KEPT_LINE=N: past the last pick, where the
    // picks before a trace scatter, the line through up to N kept picks.
    if (const char* keptLine = std::getenv("FIELD_PICKING_CORRELATE_KEPT_LINE"))
        correlation.keptLinePicks = std::atoi(keptLine);
    // FIELD_PICKING_CORRELATE_KEPT_WINDOW=ms: the kept line's widest window
    // (0: no cap).
    if (const char* keptWindow = std::getenv("FIELD_PICKING_CORRELATE_KEPT_WINDOW"))
        correlation.keptLineMostWindow = 0.001 * std::atof(keptWindow);
    if (const char* both = std::getenv("FIELD_PICKING_CORRELATE_BOTH"))
        correlation.bothSides = std::atoi(both) != 0;
    // FIELD_PICKING_CORRELATE_INWARD=0 turns the inward walk from a gap's far
    // end off, =2 keeps it off the traces the outward walk refused,
    // FIELD_PICKING_CORRELATE_RISE=0 lets it start where the gap's end picks
    // leave the curve no room to rise.
    if (const char* inward = std::getenv("FIELD_PICKING_CORRELATE_INWARD")) {
        correlation.inwardFromGapEnds = std::atoi(inward) != 0;
        correlation.inwardRejudges = std::atoi(inward) != 2;
    }
    if (const char* rise = std::getenv("FIELD_PICKING_CORRELATE_RISE"))
        correlation.inwardEndsRise = std::atoi(rise) != 0;
    // FIELD_PICKING_CORRELATE_INWARD_MS=X walks inward only where the
    // agreement of two picks is at most X ms (large: at every sampling).
    if (const char* most = std::getenv("FIELD_PICKING_CORRELATE_INWARD_MS"))
        correlation.inwardAgreementMost = std::atof(most) / 1000.0;
    // FIELD_PICKING_CORRELATE_FAR_BREAKS=0 keeps the inward walk at coarser
    // sampling off even where the far pick stands at its first break.
    if (const char* far = std::getenv("FIELD_PICKING_CORRELATE_FAR_BREAKS"))
        correlation.inwardFromFarBreaks = std::atoi(far) != 0;
    // FIELD_PICKING_CORRELATE_INWARD_ALIGNED=1 lets the alignment move the
    // inward walk's picks and line the others up with them.
    if (const char* aligned = std::getenv("FIELD_PICKING_CORRELATE_INWARD_ALIGNED"))
        correlation.inwardLeftAsWalked = std::atoi(aligned) == 0;
    // FIELD_PICKING_CORRELATE_REVERSED=0 takes no trace as one of reversed
    // polarity, =2 also where a trace is judged on the picks before it alone.
    if (const char* reversed = std::getenv("FIELD_PICKING_CORRELATE_REVERSED")) {
        correlation.reversedChannels = std::atoi(reversed) != 0;
        correlation.reversedOneSided = std::atoi(reversed) == 2;
    }
    return correlation;
}

// FIELD_PICKING_QUIET_FROM=V judges whether a trace stayed in its noise
// before a pick (the fill's, the restore's and the walk's tests) from its
// distance at V m/s after the shot (0: from the shot itself); otherwise the
// default (GapFillOptions::quietFromFastest).
GapFillOptions withQuietFrom(GapFillOptions fill)
{
    if (const char* from = std::getenv("FIELD_PICKING_QUIET_FROM"))
        fill.quietFromFastest = std::atof(from);
    return fill;
}

// The late-break step's threshold: FIELD_PICKING_LATE in the environment
// gives "least late (ms)" for tuning; otherwise the default.
LateBreakOptions lateBreakOptions()
{
    LateBreakOptions late;
    const std::vector<double> given = tuningNumbers("FIELD_PICKING_LATE", 1);
    if (!given.empty())
        late.leastLate = given[0] / 1000.0;
    // FIELD_PICKING_LATE_FROM_SHOT=0: no bound from the shot on the nearest
    // pick of each side.
    if (const char* fromShot = std::getenv("FIELD_PICKING_LATE_FROM_SHOT"))
        late.boundFromShot = std::atoi(fromShot) != 0;
    return late;
}

// The branch check: FIELD_PICKING_CHECK_LEAVE in the environment gives the
// span (ms) after an early pick within which its trace must leave the noise
// for the check to keep it, for tuning (0 keeps none); otherwise the default.
BranchCheckOptions branchCheckOptions()
{
    BranchCheckOptions check;
    const std::vector<double> given = tuningNumbers("FIELD_PICKING_CHECK_LEAVE", 1);
    if (!given.empty())
        check.leavesNoiseWithin = given[0] / 1000.0;
    // FIELD_PICKING_CHECK_BEFORE=0 spares where the trace leaves the noise
    // after the pick, whether or not it had left it before.
    if (const char* before = std::getenv("FIELD_PICKING_CHECK_BEFORE"))
        check.inNoiseBefore = std::atoi(before) != 0;
    // FIELD_PICKING_CHECK_RUN_MOST gives the most (ms) a pick of a run may
    // lie off the line through the others (0: runSpreads spreads alone).
    if (const char* most = std::getenv("FIELD_PICKING_CHECK_RUN_MOST"))
        check.runMost = std::atof(most) / 1000.0;
    // FIELD_PICKING_CHECK_MOVE=ms: the span after an early pick within which
    // it moves to where its trace breaks (0: no pick moves).
    if (const char* move = std::getenv("FIELD_PICKING_CHECK_MOVE"))
        check.movesToBreakWithin = std::atof(move) / 1000.0;
    // FIELD_PICKING_CHECK_NEAREST=0: no pick is bounded by the nearest
    // standing pick before it alone (BranchCheckOptions::nearestWitnessBounds).
    if (const char* nearest = std::getenv("FIELD_PICKING_CHECK_NEAREST"))
        check.nearestWitnessBounds = std::atoi(nearest) != 0;
    return check;
}

// The step that puts back removed picks: FIELD_PICKING_RESTORE in the
// environment gives "most early (ms),most late (ms),lined up (0 or 1)" for
// tuning, FIELD_PICKING_RESTORE_LINE=0 turns its picks on the kept picks'
// line off; otherwise the defaults.
RemovedPickOptions removedPickOptions()
{
    RemovedPickOptions restore;
    if (const char* line = std::getenv("FIELD_PICKING_RESTORE_LINE"))
        restore.onTheLine = std::atoi(line) != 0;
    const std::vector<double> given = tuningNumbers("FIELD_PICKING_RESTORE", 3);
    if (given.empty())
        return restore;
    restore.mostEarly = given[0] / 1000.0;
    restore.mostLate = given[1] / 1000.0;
    restore.linedUp = given[2] != 0.0;
    return restore;
}

// Every trace with a reference that the run left without a pick: why the
// fill refused it, and whether the network's heat map or the first departure
// from the noise inside the window the neighbours predict would be correct.
void explainUnpicked(const char* name, TomoDocument& doc, const AutoPickRunResult& run,
                     const std::vector<std::vector<double>>& reference, const AutoPickRunOptions& options)
{
    for (std::size_t p = 0; p < run.pickedSets.size(); ++p) {
        const int set = run.pickedSets[p];
        const int shot = doc.shotIndexForTraceSet(set);
        const std::vector<double>& ref = reference[static_cast<std::size_t>(shot)];
        for (const GapFillJudgement& j : judgeGapFills(doc, shot, options.useFiltered, options.network.gapFill)) {
            const std::size_t r = static_cast<std::size_t>(j.receiver);
            if (r >= ref.size() || !(ref[r] > 0.0))
                continue;
            const Trace& trace = doc.traceSets[static_cast<std::size_t>(set)].traces[r];
            const double dt = trace.sampleInterval;
            const double half = j.half > 0.0 ? j.half : 0.005;
            double heatAt = 0.0, departAt = 0.0;
            if (j.predicted > 0.0) {
                const std::vector<double> heat = doc.aiHeatMapOfTrace(static_cast<int>(r), set, options.useFiltered);
                const std::vector<double> samples = pickedSamples(trace, options.useFiltered);
                const long long first = std::max(0LL, sampleIndexAtTime(trace, j.predicted - half));
                const long long last = std::min(static_cast<long long>(samples.size()) - 1,
                                                sampleIndexAtTime(trace, j.predicted + half));
                double best = -1.0;
                for (long long s = first; s <= last && s < static_cast<long long>(heat.size()); ++s)
                    if (heat[static_cast<std::size_t>(s)] > best) {
                        best = heat[static_cast<std::size_t>(s)];
                        heatAt = trace.delay + static_cast<double>(s) * dt;
                    }
                const long long quiet = samplesSpanning(0.015, dt);
                if (first - 2 * quiet >= 0) {
                    double sum = 0.0;
                    for (long long s = first - 2 * quiet; s < first - quiet; ++s)
                        sum += samples[static_cast<std::size_t>(s)] * samples[static_cast<std::size_t>(s)];
                    const double level = 5.0 * std::sqrt(sum / static_cast<double>(quiet));
                    for (long long s = first; s <= last; ++s)
                        if (std::fabs(samples[static_cast<std::size_t>(s)]) > level) {
                            departAt = trace.delay + static_cast<double>(s) * dt;
                            break;
                        }
                }
            }
            auto mark = [&](double t) {
                return !(t > 0.0) ? "-" : std::fabs(t - ref[r]) <= kCorrectPickWithin ? "C" : "W";
            };
            std::printf("WHY %s | shot %d rec %zu off %6.1f | %-20s | own %s | ref %7.2f pred %7.2f half %4.2f | "
                        "fill %s heat %s depart %s\n",
                        name, shot, r, j.offset, gapFillVerdictName(j.verdict), mark(run.asPicked[p][r]),
                        1000 * ref[r], 1000 * j.predicted, 1000 * half,
                        mark(j.at >= 0 ? trace.delay + static_cast<double>(j.at) * dt : 0.0), mark(heatAt),
                        mark(departAt));
        }
    }
}

// The walk by stacks judged once more on the run's final picks: for the
// first trace it meets on each stretch, the first of its conditions that
// refuses it and where it would pick past the soft ones.
void explainStackReach(const char* name, TomoDocument& doc, const AutoPickRunResult& run,
                       const std::vector<std::vector<double>>& reference, const AutoPickRunOptions& options)
{
    static const char* const names[] = {"picked", "short gap", "trail short", "last earlier", "last later",
                                        "not rising", "stack small", "slowest<=fastest", "sound line", "no break",
                                        "middle apart", "later than after", "noise before", "no own break", "gap falls", "below chord", "own after",
                                        "confirmed earlier"};
    for (const int set : run.pickedSets) {
        const int shot = doc.shotIndexForTraceSet(set);
        const std::vector<double>& ref = reference[static_cast<std::size_t>(shot)];
        const std::vector<double> saved = doc.ttArray[static_cast<std::size_t>(shot)].ttMisurati;
        std::vector<StackReachJudgement> why;
        pickBeyondByStacks(doc, shot, options.useFiltered, options.network.gapFill, options.network.stackReach, &why);
        doc.ttArray[static_cast<std::size_t>(shot)].ttMisurati = saved;
        const TravelTime& tt = doc.ttArray[static_cast<std::size_t>(shot)];
        const auto& spread = doc.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
        for (const StackReachJudgement& j : why) {
            const std::size_t r = static_cast<std::size_t>(j.receiver);
            const double rt = r < ref.size() ? ref[r] : 0.0;
            const char* mark = !(j.target > 0.0) ? "-" : std::fabs(j.target - rt) <= kCorrectPickWithin ? "C" : "W";
            std::printf("STACKWHY %s | shot %d rec %zu off %7.1f | %-16s | %s | ref %8.2f at %8.2f %s win %8.2f %8.2f\n", name, shot, r,
                        spread[r].x - tt.shotPos2d.x, names[static_cast<int>(j.reason)], j.inGap ? "gap" : "end",
                        1000 * rt, 1000 * j.target, rt > 0.0 ? mark : "n", 1000 * j.lo, 1000 * j.hi);
        }
    }
}

// What the listings read of one picked shot of a run: the shot, its picks,
// its reference picks, its traces and its receivers.
struct PickedShot {
    int shot;
    const TravelTime& tt;
    const std::vector<double>& ref;
    const std::vector<Trace>& traces;
    const std::vector<Point2D>& spread;
};
PickedShot pickedShot(const TomoDocument& doc, int set, const std::vector<std::vector<double>>& reference)
{
    const int shot = doc.shotIndexForTraceSet(set);
    const TravelTime& tt = doc.ttArray[static_cast<std::size_t>(shot)];
    return {shot, tt, reference[static_cast<std::size_t>(shot)], doc.traceSets[static_cast<std::size_t>(set)].traces,
            doc.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)]};
}

// The first n receivers of one side of a shot's arrival apex, nearest
// first: (distance from the apex, receiver).
std::vector<std::pair<double, std::size_t>> receiversOfSide(const std::vector<Point2D>& spread, std::size_t n,
                                                           double apex, int side)
{
    std::vector<std::pair<double, std::size_t>> rs;
    for (std::size_t k = 0; k < n; ++k)
        if ((spread[k].x - apex) * side > 0.0)
            rs.push_back({(spread[k].x - apex) * side, k});
    std::sort(rs.begin(), rs.end());
    return rs;
}

// The errors (ms) of the three kept picks with a reference nearest to the
// i-th receiver of a side, those nearer the shot first, then " /" and those
// beyond.
std::string nearPickErrors(const std::vector<std::pair<double, std::size_t>>& rs, std::size_t i,
                           const std::vector<double>& picks, const std::vector<double>& ref)
{
    std::string errors;
    for (int dir : {-1, 1}) {
        int found = 0;
        for (long long q = static_cast<long long>(i) + dir; q >= 0 && q < static_cast<long long>(rs.size()) && found < 3;
             q += dir) {
            const std::size_t rq = rs[static_cast<std::size_t>(q)].second;
            if (!(picks[rq] > 0.0) || !(ref[rq] > 0.0))
                continue;
            errors += QString::asprintf(" %+.1f", 1000 * (picks[rq] - ref[rq])).toStdString();
            ++found;
        }
        errors += dir < 0 ? " /" : "";
    }
    return errors;
}

// FIELD_PICKING_REACH=1: every trace with a reference the run left without a
// pick, with where it lies on its side (before the first kept pick, in a gap
// of how many traces, or how many traces beyond the last kept pick), how far
// its trace stands out of the noise at the reference (largest sample within
// 3 ms after it over the RMS of 15 ms a stretch earlier), the network's
// heat-map maximum over the trace (its withheld pick) and its value, and,
// beyond the last pick, whether the reference lies between the last pick's
// time and the line through the last two (the bounds a first-arrival curve
// that only bends towards faster ground leaves there). A DETECT line each
// says how plainly a matched filter sees its first break at best: the
// wavelets of the two nearest traces of the side stacked at their references
// as the walk by wavelet correlation stacks its template, its lag search and
// noise tests within the agreement of two picks of the reference
// (judgeWaveletNear); what that walk made of the trace (`walked`, "not
// reached" where it stopped before it); and the errors of the kept picks
// nearest it on either side.
void explainReach(const char* name, TomoDocument& doc, const AutoPickRunResult& run,
                  const std::vector<std::vector<double>>& reference, const AutoPickRunOptions& options,
                  const std::map<std::pair<int, int>, CorrelationVerdict>& walked)
{
    const bool useFiltered = options.useFiltered;
    for (std::size_t p = 0; p < run.pickedSets.size(); ++p) {
        const int set = run.pickedSets[p];
        const auto [shot, tt, ref, traces, spread] = pickedShot(doc, set, reference);
        const double apex = shotArrivalApex(doc, shot);
        const std::size_t n = std::min({ref.size(), tt.ttMisurati.size(), traces.size(), spread.size()});
        for (int side : {-1, 1}) {
            const auto rs = receiversOfSide(spread, n, apex, side);
            const std::size_t m = rs.size();
            for (std::size_t i = 0; i < m; ++i) {
                const std::size_t r = rs[i].second;
                if (tt.ttMisurati[r] > 0.0 || !(ref[r] > 0.0))
                    continue;
                long long prev = -1, next = -1, prev2 = -1;
                for (long long j = static_cast<long long>(i) - 1; j >= 0; --j)
                    if (tt.ttMisurati[rs[static_cast<std::size_t>(j)].second] > 0.0) {
                        if (prev < 0)
                            prev = j;
                        else {
                            prev2 = j;
                            break;
                        }
                    }
                for (std::size_t j = i + 1; j < m; ++j)
                    if (tt.ttMisurati[rs[j].second] > 0.0) {
                        next = static_cast<long long>(j);
                        break;
                    }
                char where[64];
                if (prev < 0)
                    std::snprintf(where, sizeof where, "before first");
                else if (next < 0)
                    std::snprintf(where, sizeof where, "beyond %lld", static_cast<long long>(i) - prev);
                else
                    std::snprintf(where, sizeof where, "gap %lld", next - prev - 1);
                const Trace& trace = traces[r];
                const double dt = trace.sampleInterval;
                const std::vector<double> samples = pickedSamples(trace, useFiltered);
                const long long size = static_cast<long long>(samples.size());
                const long long at = sampleIndexAtTime(trace, ref[r]);
                const long long quiet = samplesSpanning(0.015, dt);
                double rms = 0.0, most = 0.0, within = 0.0;
                if (at - 2 * quiet >= 0 && at < size) {
                    for (long long s = at - 2 * quiet; s < at - quiet; ++s)
                        rms += samples[static_cast<std::size_t>(s)] * samples[static_cast<std::size_t>(s)];
                    rms = std::sqrt(rms / static_cast<double>(quiet));
                    for (long long s = at; s < std::min(size, at + samplesSpanning(0.003, dt)); ++s)
                        most = std::max(most, std::fabs(samples[static_cast<std::size_t>(s)]));
                    for (long long s = at; s < std::min(size, at + samplesSpanning(kCorrectPickWithin, dt)); ++s)
                        within = std::max(within, std::fabs(samples[static_cast<std::size_t>(s)]));
                }
                const std::vector<double> heat = doc.aiHeatMapOfTrace(static_cast<int>(r), set, useFiltered);
                long long best = -1;
                const long long from = static_cast<long long>(firstSampleAfterShot(trace, heat.size()));
                for (long long s = from; s < static_cast<long long>(heat.size()); ++s)
                    if (best < 0 || heat[static_cast<std::size_t>(s)] > heat[static_cast<std::size_t>(best)])
                        best = s;
                const double heatTime = best >= 0 ? traceTimeOfSample(trace, static_cast<double>(best)) : 0.0;
                double lower = 0.0, upper = 0.0;
                if (prev >= 0 && next < 0 && prev2 >= 0) {
                    const double x1 = rs[static_cast<std::size_t>(prev)].first, x2 = rs[static_cast<std::size_t>(prev2)].first;
                    const double t1 = tt.ttMisurati[rs[static_cast<std::size_t>(prev)].second];
                    const double t2 = tt.ttMisurati[rs[static_cast<std::size_t>(prev2)].second];
                    lower = t1;
                    upper = t1 + (t1 - t2) / (x1 - x2) * (rs[i].first - x1);
                }
                // A matched filter at its best: the wavelets of the two
                // nearest traces of the side at their references stacked as
                // the walk stacks its template, the window the reference
                // plus or minus the agreement of two picks.
                std::vector<std::pair<double, std::size_t>> near;
                for (std::size_t q = 0; q < m; ++q)
                    if (q != i && ref[rs[q].second] > 0.0)
                        near.push_back({std::fabs(rs[q].first - rs[i].first), rs[q].second});
                std::sort(near.begin(), near.end());
                std::vector<std::pair<int, double>> truePicks;
                for (const auto& [d, q] : near)
                    truePicks.push_back({static_cast<int>(q), ref[q]});
                const CorrelationJudgement seen =
                    judgeWaveletNear(doc, shot, static_cast<int>(r), ref[r], truePicks, pickAgreementFloor(dt),
                                     useFiltered, options.network.gapFill, options.network.correlation);
                const auto walk = walked.find({shot, static_cast<int>(r)});
                // The errors of the kept picks nearest it on either side (ms).
                const std::string nearErrors = nearPickErrors(rs, i, tt.ttMisurati, ref);
                std::printf("DETECT %s | shot %d rec %zu off %6.1f | %-13s | %5.1f RMS at ref %5.1f within 5 ms | "
                            "matched %-17s best %.3f noise %.3f period %5.2f | walk %s | picks before / beyond%s\n",
                            name, shot, r, rs[i].first, where, rms > 0.0 ? most / rms : 0.0,
                            rms > 0.0 ? within / rms : 0.0, correlationVerdictName(seen.verdict), seen.best,
                            seen.noiseBest, 1000 * seen.period,
                            walk == walked.end() ? "not reached" : correlationVerdictName(walk->second),
                            nearErrors.c_str());
                std::printf("REACH %s | shot %d rec %zu off %6.1f | %-13s | own %s | ref %7.2f | out of noise %6.1f RMS (%6.1f within 5 ms) | "
                            "heat max %7.2f (%+7.2f) %.3f | bounds %7.2f %7.2f %s\n",
                            name, shot, r, rs[i].first, where, run.asPicked[p][r] > 0.0 ? "removed" : "withheld",
                            1000 * ref[r], rms > 0.0 ? most / rms : 0.0, rms > 0.0 ? within / rms : 0.0, 1000 * heatTime, 1000 * (heatTime - ref[r]),
                            best >= 0 ? heat[static_cast<std::size_t>(best)] : 0.0, 1000 * lower, 1000 * upper,
                            upper > 0.0 ? (ref[r] >= lower - 0.001 && ref[r] <= upper + 0.001 ? "in" : "out") : "-");
            }
        }
    }
}

// FIELD_PICKING_BURIED=1: a BURIED line per row that says how many of the
// traces left unpicked (with a reference) show their arrival at all, judged at
// the reference time itself, so that no pick's error enters: the power over
// the longest period from there against the noise from 100 to 8 ms before
// (the onset's rise, at the chance of one test), and a sample 5 RMS of that
// noise out within 25 ms. The same for the traces picked correct, to show how
// often such a test misses an arrival a pick did find.
void explainBuried(const char* name, TomoDocument& doc, const AutoPickRunResult& run,
                   const std::vector<std::vector<double>>& reference, bool useFiltered)
{
    struct Tally {
        int traces = 0, rises = 0, departs = 0, either = 0;
    } unpicked, correct;
    const bool listTraces = std::atoi(std::getenv("FIELD_PICKING_BURIED")) > 1;
    for (int set : run.pickedSets) {
        const int shot = doc.shotIndexForTraceSet(set);
        const std::vector<double>& ref = reference[static_cast<std::size_t>(shot)];
        const std::vector<double>& kept = doc.ttArray[static_cast<std::size_t>(shot)].ttMisurati;
        const std::vector<Trace>& traces = doc.traceSets[static_cast<std::size_t>(set)].traces;
        for (std::size_t r = 0; r < ref.size() && r < kept.size() && r < traces.size(); ++r) {
            if (!(ref[r] > 0.0))
                continue;
            const bool picked = kept[r] > 0.0;
            if (picked && std::fabs(kept[r] - ref[r]) > kCorrectPickWithin)
                continue;
            Tally& tally = picked ? correct : unpicked;
            const Trace& trace = traces[r];
            const double dt = trace.sampleInterval;
            const std::vector<double> samples = pickedSamples(trace, useFiltered);
            const long long at = sampleIndexAtTime(trace, ref[r]);
            const PowerRise rise = powerRiseAt(samples, at, dt);
            const bool rises = rise.valid && powerRatioBeyondNoise(rise.ratio, rise.quietSamples, rise.loudSamples,
                                                                   1.0, rise.correlation);
            bool departs = false;
            if (rise.valid) {
                const long long quietEnd = at - samplesSpanning(kLeaveLookBackMost, dt);
                const long long quietStart = std::max(0LL, at - samplesSpanning(2.0 * kLeaveLongestPeriod, dt));
                const double noise =
                    rmsOf(samples, static_cast<std::size_t>(quietStart), static_cast<std::size_t>(quietEnd));
                const long long end =
                    std::min(static_cast<long long>(samples.size()), at + samplesSpanning(0.025, dt));
                for (long long s = std::max(0LL, at); s < end && !departs; ++s)
                    departs = std::fabs(samples[static_cast<std::size_t>(s)]) > 5.0 * noise;
            }
            if (!picked && listTraces)
                std::printf("BURIEDTRACE %s | shot %d rec %zu ref %8.2f | %s\n", name, shot, r, 1000 * ref[r],
                            rises || departs ? "shows" : "buried");
            ++tally.traces;
            tally.rises += rises ? 1 : 0;
            tally.departs += departs ? 1 : 0;
            tally.either += rises || departs ? 1 : 0;
        }
    }
    std::printf("BURIED %-30s unpicked %4d rise %4d depart %4d either %4d | correct %4d rise %4d depart %4d "
                "either %4d\n",
                name, unpicked.traces, unpicked.rises, unpicked.departs, unpicked.either, correct.traces,
                correct.rises, correct.departs, correct.either);
}

// FIELD_PICKING_OFF=1: an OFF line for every kept pick more than 2 ms off its
// reference: the noise RMS of 15 ms ending 3 ms before the earlier of pick
// and reference, the largest sample over the millisecond before the pick in
// that RMS, the first samples from there on beyond 3 and 5 RMS and the best
// power split up to 5 ms past the later of the two (ms from the reference),
// and the errors of the three kept picks nearest on either side.
void explainOffPicks(const char* name, TomoDocument& doc, const AutoPickRunResult& run,
                     const std::vector<std::vector<double>>& reference, bool useFiltered)
{
    for (int set : run.pickedSets) {
        const auto [shot, tt, ref, traces, spread] = pickedShot(doc, set, reference);
        const double apex = shotArrivalApex(doc, shot);
        const std::size_t n = std::min({ref.size(), tt.ttMisurati.size(), traces.size(), spread.size()});
        for (int side : {-1, 1}) {
            const auto rs = receiversOfSide(spread, n, apex, side);
            for (std::size_t i = 0; i < rs.size(); ++i) {
                const std::size_t r = rs[i].second;
                const double pick = tt.ttMisurati[r];
                if (!(pick > 0.0) || !(ref[r] > 0.0) || std::fabs(pick - ref[r]) <= 0.002)
                    continue;
                const Trace& trace = traces[r];
                const double dt = trace.sampleInterval;
                const std::vector<double> x = pickedSamples(trace, useFiltered);
                const long long size = static_cast<long long>(x.size());
                const long long quiet = samplesSpanning(0.015, dt);
                const long long end = sampleIndexAtTime(trace, std::min(pick, ref[r]) - 0.003);
                const long long last = std::min(size, sampleIndexAtTime(trace, std::max(pick, ref[r]) + 0.005));
                if (end - quiet < 0 || last <= end)
                    continue;
                const double rms = rmsOf(x, static_cast<std::size_t>(end - quiet), static_cast<std::size_t>(end));
                if (!(rms > 0.0))
                    continue;
                const long long p = sampleIndexAtTime(trace, pick);
                double before = 0.0;
                for (long long s = std::max(0LL, p - samplesSpanning(0.001, dt)); s <= p && s < size; ++s)
                    before = std::max(before, std::fabs(x[static_cast<std::size_t>(s)]) / rms);
                auto firstBeyond = [&](double level) {
                    for (long long s = end; s < last; ++s)
                        if (std::fabs(x[static_cast<std::size_t>(s)]) > level * rms)
                            return 1000 * (traceTimeOfSample(trace, static_cast<double>(s)) - ref[r]);
                    return 99.0;
                };
                const std::vector<double> squares = squaresAboutQuietLevel(x, end - quiet, end, last);
                const QuietLoudSplit split = splitQuietFromLoud(squares, static_cast<std::size_t>(quiet),
                                                                squares.size() - 1, rms * rms * 1e-12);
                const double splitAt =
                    split.at >= 0
                        ? 1000 * (traceTimeOfSample(trace, static_cast<double>(end - quiet + split.at)) - ref[r])
                        : 99.0;
                const std::string nearErrors = nearPickErrors(rs, i, tt.ttMisurati, ref);
                std::printf("OFF %s | shot %d rec %zu off %6.1f | err %+6.2f dt %.3f | before pick %5.1f RMS | "
                            "3 RMS %+6.2f 5 RMS %+6.2f split %+6.2f ratio %6.1f | near%s\n",
                            name, shot, r, rs[i].first, 1000 * (pick - ref[r]), 1000 * dt, before, firstBeyond(3.0),
                            firstBeyond(5.0), splitAt, split.ratio, nearErrors.c_str());
            }
        }
    }
}

// FIELD_PICKING_CHANGES=1 in the environment lists every pick a network step
// made correct or wrong or lost, with its offset and the reference.
const bool listChanges = std::getenv("FIELD_PICKING_CHANGES") != nullptr;

const char* className(PickClass c)
{
    return c == PickClass::Correct ? "correct" : c == PickClass::Wrong ? "wrong" : "none";
}

void listChange(const char* row, const TomoDocument& doc, int shot, const char* step, const PickChange& c,
                double truth)
{
    const TravelTime& tt = doc.ttArray[static_cast<std::size_t>(shot)];
    const auto& spread = doc.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
    const double offset = static_cast<std::size_t>(c.receiver) < spread.size()
                              ? spread[static_cast<std::size_t>(c.receiver)].x - tt.shotPos2d.x
                              : 0.0;
    std::printf("CHANGE %s | %s | shot %d receiver %d off %7.1f | ref %8.2f | %8.2f %s -> %8.2f %s\n", row, step,
                shot, c.receiver, offset, 1000.0 * truth, 1000.0 * c.before, className(classify(c.before, truth)),
                1000.0 * c.after, className(classify(c.after, truth)));
}

// Every trace with a reference whose pick the branch check removed and that
// the run leaves without one: what the step that puts such picks back made
// of it, and whether the network's pick was correct.
void explainRemovedUnpicked(const char* name, TomoDocument& doc, const AutoPickRunResult& run,
                            const std::vector<std::vector<double>>& reference, const AutoPickRunOptions& options)
{
    // Judged as the restore after the early-run step judges them.
    RemovedPickOptions lastRestore = options.network.removedPicks;
    lastRestore.ownBreakLaterMost = options.network.removedOwnBreakAfterRuns;
    for (std::size_t p = 0; p < run.pickedSets.size(); ++p) {
        const int shot = doc.shotIndexForTraceSet(run.pickedSets[p]);
        const std::vector<double>& ref = reference[static_cast<std::size_t>(shot)];
        for (const RemovedPickJudgement& j : judgeRemovedPicks(doc, shot, options.useFiltered, options.network.gapFill,
                                                               lastRestore)) {
            const std::size_t r = static_cast<std::size_t>(j.receiver);
            if (r >= ref.size() || !(ref[r] > 0.0))
                continue;
            std::printf("REMOVED %s | shot %d rec %zu off %6.1f | %-18s | fill %-18s | network %s %+6.2f ms off, "
                        "%+6.2f ms off the line, half %.2f\n",
                        name, shot, r, j.offset, removedPickVerdictName(j.verdict), gapFillVerdictName(j.fill),
                        className(classify(j.candidate, ref[r])), 1000 * (j.candidate - ref[r]),
                        j.predicted > 0.0 ? 1000 * (j.candidate - j.predicted) : 0.0, 1000 * j.half);
        }
    }
}

// FIELD_PICKING_CHECK_WHY=1 in the environment: every pick the branch check
// took off, with the rule that took it (branchCheckRules on the picks as the
// check saw them, about where it had the branches meet), and for a correct
// one the picks of its branch around it as the check saw them and as stored.
void explainBranchCheck(const char* name, TomoDocument& doc, const AutoPickRunResult& run,
                        const std::vector<std::vector<double>>& reference, const AutoPickRunOptions& options)
{
    const auto check = std::find(options.network.steps.begin(), options.network.steps.end(), NetworkPickStep::BranchCheck);
    if (check == options.network.steps.end())
        return;
    const auto before = static_cast<std::size_t>(check - options.network.steps.begin());
    for (std::size_t p = 0; p < run.pickedSets.size(); ++p) {
        const int shot = doc.shotIndexForTraceSet(run.pickedSets[p]);
        const std::vector<double>& ref = reference[static_cast<std::size_t>(shot)];
        const TravelTime& tt = doc.ttArray[static_cast<std::size_t>(shot)];
        const auto& spread = doc.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
        std::vector<double> seen = run.asPicked[p];
        for (std::size_t k = 0; k < before && k < run.steps[p].size(); ++k)
            for (const PickChange& c : run.steps[p][k].changes)
                if (static_cast<std::size_t>(c.receiver) < seen.size())
                    seen[static_cast<std::size_t>(c.receiver)] = c.after;
        for (const double side : {-1.0, 1.0}) {
            std::vector<std::pair<double, std::size_t>> order;
            for (std::size_t r = 0; r < seen.size() && r < spread.size(); ++r) {
                const double offset = (spread[r].x - tt.arrivalApexX) * side;
                if (seen[r] > 0.0 && offset > 0.0)
                    order.push_back({offset, r});
            }
            std::sort(order.begin(), order.end());
            std::vector<OffsetTime> points;
            for (const auto& [offset, r] : order)
                points.push_back({offset, seen[r]});
            const auto& traces = doc.traceSets[static_cast<std::size_t>(run.pickedSets[p])].traces;
            std::vector<char> leaves;
            for (const auto& [offset, r] : order)
                leaves.push_back(options.network.branchCheck.leavesNoiseWithin > 0.0 && r < traces.size() &&
                                 traceBreaksAt(pickedSamples(traces[r], options.useFiltered), traces[r].sampleInterval,
                                               sampleIndexAtTime(traces[r], seen[r]), options.network.branchCheck,
                                               static_cast<double>(shotReceiverCount(doc, shot))));
            std::vector<double> breaks;
            for (std::size_t i = 0; i < order.size(); ++i) {
                const std::size_t r = order[i].second;
                const long long at = leaves[i] || r >= traces.size()
                                         ? -1
                                         : traceBreakAfter(pickedSamples(traces[r], options.useFiltered),
                                                           traces[r].sampleInterval, sampleIndexAtTime(traces[r], seen[r]),
                                                           options.network.branchCheck.movesToBreakWithin,
                                                           static_cast<double>(shotReceiverCount(doc, shot)));
                breaks.push_back(at >= 0 ? traceTimeOfSample(traces[r], static_cast<double>(at))
                                         : std::numeric_limits<double>::quiet_NaN());
            }
            BranchCheckBounds bounds;
            const std::vector<BranchCheckRule> rules = branchCheckRules(
                points, shotSampleInterval(doc, shot), options.network.branchCheck, &bounds, leaves, breaks);
            for (std::size_t i = 0; i < rules.size(); ++i) {
                const std::size_t r = order[i].second;
                if (rules[i] == BranchCheckRule::MovedToBreak && r < ref.size() && ref[r] > 0.0)
                    std::printf("CHECK-MOVED %s | shot %d rec %zu off %6.1f | %s %+6.2f ms off, moved to %s %+6.2f ms off | "
                                "moved %.2f ms, %+.2f ms past the earliest\n",
                                name, shot, r, side * order[i].first, className(classify(seen[r], ref[r])),
                                1000 * (seen[r] - ref[r]), className(classify(bounds.movedTo[i], ref[r])),
                                1000 * (bounds.movedTo[i] - ref[r]), 1000 * (bounds.movedTo[i] - seen[r]),
                                1000 * (bounds.movedTo[i] - bounds.earliest[i]));
                if (rules[i] == BranchCheckRule::Kept || rules[i] == BranchCheckRule::MovedToBreak || r >= ref.size() ||
                    !(ref[r] > 0.0))
                    continue;
                const PickClass c = classify(seen[r], ref[r]);
                const double earliest = bounds.earliest[i];
                std::printf("CHECK %s | shot %d rec %zu off %6.1f | %-26s | %s %+6.2f ms off | spread %.2f ms | "
                            "%+6.2f ms past the earliest\n",
                            name, shot, r, side * order[i].first, branchCheckRuleName(rules[i]), className(c),
                            1000 * (seen[r] - ref[r]), 1000 * bounds.spread,
                            std::isfinite(earliest) ? 1000 * (seen[r] - earliest) : 0.0);
                if (c != PickClass::Correct)
                    continue;
                for (std::size_t j = i >= 4 ? i - 4 : 0; j < rules.size() && j <= i + 4; ++j) {
                    const std::size_t q = order[j].second;
                    const double stored = tt.ttMisurati[q];
                    std::printf("CHECK-NB   %s off %6.1f ref %7.2f seen %7.2f (%+6.2f) %-26s stored %8.2f\n",
                                j == i ? "*" : " ", side * order[j].first, 1000 * ref[q], 1000 * seen[q],
                                ref[q] > 0.0 ? 1000 * (seen[q] - ref[q]) : 0.0, branchCheckRuleName(rules[j]),
                                1000 * stored);
                }
            }
        }
    }
}

// FIELD_PICKING_HEAT_WINDOW=1: for every trace without a pick (HEATWIN, with
// a reference) and every dead channel (HEATDEAD), the network's heat map
// inside the window about the line through the kept picks around it (the
// chord and the fill's window in a gap the fill bridges; past a side's last
// pick or across a longer gap, the line through the three kept picks
// before it, the same half window), where its largest value there lies and
// whether it peaks over the window's width either side, against the heat
// map's largest value over the trace's noise (from the earliest arrival at
// 6000 m/s up to 5 ms before the reference, or the window on a dead
// channel), and the trace's largest swing within 3 ms after that place in
// RMS of the 15 ms before the window.
void explainHeatWindow(const char* name, TomoDocument& doc, const AutoPickRunResult& run,
                       const std::vector<std::vector<double>>& reference, bool useFiltered)
{
    for (std::size_t p = 0; p < run.pickedSets.size(); ++p) {
        const int set = run.pickedSets[p];
        const auto [shot, tt, ref, traces, spread] = pickedShot(doc, set, reference);
        const double apex = shotArrivalApex(doc, shot);
        const std::size_t n = std::min({ref.size(), tt.ttMisurati.size(), traces.size(), spread.size()});
        const std::vector<double>& times = tt.ttMisurati;
        for (int side : {-1, 1}) {
            const auto rs = receiversOfSide(spread, n, apex, side);
            const std::size_t m = rs.size();
            for (std::size_t i = 0; i < m; ++i) {
                const std::size_t r = rs[i].second;
                const bool dead = ref[r] == kNoArrival;
                if (times[r] > 0.0 || !(dead || ref[r] > 0.0))
                    continue;
                std::vector<std::size_t> before, after;
                for (long long j = static_cast<long long>(i) - 1; j >= 0 && before.size() < 3; --j)
                    if (times[rs[static_cast<std::size_t>(j)].second] > 0.0)
                        before.push_back(static_cast<std::size_t>(j));
                for (std::size_t j = i + 1; j < m && after.size() < 2; ++j)
                    if (times[rs[j].second] > 0.0)
                        after.push_back(j);
                if (before.empty())
                    continue;
                const Trace& trace = traces[r];
                const double dt = trace.sampleInterval;
                const double agreement = pickAgreementFloor(dt);
                const double x = rs[i].first;
                const char* where = "beyond";
                double predicted = 0.0, spreadOf = 0.0;
                if (!after.empty() && static_cast<int>(after.front() - before.front()) - 1 <= 6) {
                    where = "short";
                    const std::size_t a = before.front(), b = after.front();
                    const double xa = rs[a].first, xb = rs[b].first, ta = times[rs[a].second], tb = times[rs[b].second];
                    predicted = ta + (tb - ta) * (x - xa) / (xb - xa);
                    std::vector<std::pair<double, double>> pts;
                    for (std::size_t q = 0; q < std::min<std::size_t>(2, before.size()); ++q)
                        pts.push_back({rs[before[q]].first, times[rs[before[q]].second]});
                    for (std::size_t q : after)
                        pts.push_back({rs[q].first, times[rs[q].second]});
                    const TrailLine l = lineThrough(pts);
                    spreadOf = l.valid ? l.spread : 0.0;
                } else {
                    if (!after.empty())
                        where = "long";
                    if (before.size() < 3)
                        continue;
                    std::vector<std::pair<double, double>> pts;
                    for (std::size_t q : before)
                        pts.push_back({rs[q].first, times[rs[q].second]});
                    const TrailLine l = lineThrough(pts);
                    if (!l.valid)
                        continue;
                    predicted = l.at(x);
                    spreadOf = l.spread;
                }
                const double half = std::min(0.005, std::max(agreement, 4.0 * spreadOf));
                const std::vector<double> heat = doc.aiHeatMapOfTrace(static_cast<int>(r), set, useFiltered);
                const std::vector<double> samples = pickedSamples(trace, useFiltered);
                const long long size = std::min(static_cast<long long>(heat.size()), static_cast<long long>(samples.size()));
                const long long afterShot = static_cast<long long>(firstSampleAfterShot(trace, samples.size()));
                const long long first = std::max(afterShot, sampleIndexAtTime(trace, predicted - half));
                const long long last = std::min(size - 1, sampleIndexAtTime(trace, predicted + half));
                if (last <= first)
                    continue;
                long long best = first;
                for (long long s = first; s <= last; ++s)
                    if (heat[static_cast<std::size_t>(s)] > heat[static_cast<std::size_t>(best)])
                        best = s;
                const long long beside = last - first;
                bool peak = true;
                for (long long s = std::max(afterShot, first - beside); s < std::min(size, last + beside + 1); ++s)
                    if (heat[static_cast<std::size_t>(s)] > heat[static_cast<std::size_t>(best)])
                        peak = false;
                const double distance = std::fabs(spread[r].x - tt.shotPos2d.x);
                const long long earliest = std::max(afterShot, sampleIndexAtTime(trace, distance / 6000.0));
                const long long noiseEnd = dead ? first : std::min(first, sampleIndexAtTime(trace, ref[r] - 0.005));
                double noiseHeat = 0.0;
                for (long long s = earliest; s < noiseEnd && s < size; ++s)
                    noiseHeat = std::max(noiseHeat, heat[static_cast<std::size_t>(s)]);
                // The same over the trace before the window alone, what a
                // rule may measure.
                double beforeHeat = 0.0;
                for (long long s = earliest; s < first && s < size; ++s)
                    beforeHeat = std::max(beforeHeat, heat[static_cast<std::size_t>(s)]);
                double trace3 = 0.0, traceMax = 0.0;
                for (long long s = afterShot; s < size; ++s)
                    traceMax = std::max(traceMax, heat[static_cast<std::size_t>(s)]);
                const long long quiet = samplesSpanning(0.015, dt);
                double rms = 0.0;
                if (first - quiet >= 0) {
                    for (long long s = first - quiet; s < first; ++s)
                        rms += samples[static_cast<std::size_t>(s)] * samples[static_cast<std::size_t>(s)];
                    rms = std::sqrt(rms / static_cast<double>(quiet));
                }
                for (long long s = best; s < std::min(size, best + samplesSpanning(0.003, dt)); ++s)
                    trace3 = std::max(trace3, std::fabs(samples[static_cast<std::size_t>(s)]));
                const bool inNoise = noiseLevelBefore(samples, earliest, best, quiet, 5.0) > 0.0;
                const long long own = traceBreakAfter(samples, dt, best, 0.010, 1.0);
                const double ownAfter = own >= 0 ? 1000.0 * dt * static_cast<double>(own - best) : -1.0;
                const double at = traceTimeOfSample(trace, static_cast<double>(best));
                std::printf("%s %s | shot %d rec %zu off %6.1f | %-6s | %s | ref %7.2f pred %7.2f half %4.2f | "
                            "heat %.4f at %7.2f (%+6.2f) %s peak %d | noise %.4f trace max %.4f before %.4f | swing %5.1f RMS noise-before %d own %5.2f\n",
                            dead ? "HEATDEAD" : "HEATWIN", name, shot, r, x, where,
                            run.asPicked[p][r] > 0.0 ? "removed" : run.asPicked[p][r] < -1.5 && run.asPicked[p][r] > -10.0 ? "withheld" : "other",
                            dead ? 0.0 : 1000 * ref[r], 1000 * predicted, 1000 * half, heat[static_cast<std::size_t>(best)],
                            1000 * at, dead ? 0.0 : 1000 * (at - ref[r]),
                            dead ? "D" : std::fabs(at - ref[r]) <= kCorrectPickWithin ? "C" : "W", peak ? 1 : 0, noiseHeat,
                            traceMax, beforeHeat, rms > 0.0 ? trace3 / rms : 0.0, inNoise ? 1 : 0, ownAfter);
            }
        }
    }
}

// Every wrong pick the run kept, with what its trace shows at the
// reference: the error in periods of the trace's wavelet there (from the
// first zero crossings after the reference), how far the trace stands out of
// the noise before it within 3 ms after the reference (in RMS), the
// network's heat map at the reference against its value at the pick, and how
// alike the wavelet at the reference is to each neighbour's at its pick.
void explainWrong(const char* name, TomoDocument& doc, const AutoPickRunResult& run,
                  const std::vector<std::vector<double>>& reference, bool useFiltered)
{
    for (int set : run.pickedSets) {
        const auto [shot, tt, ref, traces, spread] = pickedShot(doc, set, reference);
        for (std::size_t r = 0; r < ref.size() && r < tt.ttMisurati.size() && r < traces.size(); ++r) {
            const double kept = tt.ttMisurati[r];
            if (!(ref[r] > 0.0) || !(kept > 0.0) || std::fabs(kept - ref[r]) <= kCorrectPickWithin)
                continue;
            const Trace& trace = traces[r];
            const double dt = trace.sampleInterval;
            const std::vector<double> samples = pickedSamples(trace, useFiltered);
            const long long at = sampleIndexAtTime(trace, ref[r]), pick = sampleIndexAtTime(trace, kept);
            const long long size = static_cast<long long>(samples.size());
            if (at < 0 || at >= size || pick < 0 || pick >= size)
                continue;
            // Period: twice the mean of the first three half cycles after the reference.
            std::vector<long long> crossings;
            for (long long s = at + 1; s < size && crossings.size() < 4; ++s)
                if (samples[static_cast<std::size_t>(s)] * samples[static_cast<std::size_t>(s - 1)] < 0.0)
                    crossings.push_back(s);
            const double period =
                crossings.size() == 4 ? 2.0 * static_cast<double>(crossings[3] - crossings[0]) * dt / 3.0 : 0.0;
            const long long quiet = samplesSpanning(0.015, dt);
            double rms = 0.0, most = 0.0;
            if (at - 2 * quiet >= 0) {
                for (long long s = at - 2 * quiet; s < at - quiet; ++s)
                    rms += samples[static_cast<std::size_t>(s)] * samples[static_cast<std::size_t>(s)];
                rms = std::sqrt(rms / static_cast<double>(quiet));
                for (long long s = at; s < std::min(size, at + samplesSpanning(0.003, dt)); ++s)
                    most = std::max(most, std::fabs(samples[static_cast<std::size_t>(s)]));
            }
            const std::vector<double> heat = doc.aiHeatMapOfTrace(static_cast<int>(r), set, useFiltered);
            double heatRef = 0.0, heatPick = 0.0;
            const long long within = samplesSpanning(kCorrectPickWithin, dt);
            for (long long s = std::max(0LL, at - within); s <= at + within && s < static_cast<long long>(heat.size()); ++s)
                heatRef = std::max(heatRef, heat[static_cast<std::size_t>(s)]);
            if (pick < static_cast<long long>(heat.size()))
                heatPick = heat[static_cast<std::size_t>(pick)];
            std::printf("WRONG %s | shot %d off %6.1f | ref %7.2f kept %7.2f | err %+6.2f ms = %+5.2f periods (%.1f ms)"
                        " | out of noise %5.1f RMS | heat at ref / at pick %.3g / %.3g |",
                        name, shot, spread[r].x - tt.shotPos2d.x, 1000 * ref[r], 1000 * kept, 1000 * (kept - ref[r]),
                        period > 0.0 ? (kept - ref[r]) / period : 0.0, 1000 * period, rms > 0.0 ? most / rms : 0.0,
                        heatRef, heatPick);
            for (long long j : {static_cast<long long>(r) - 1, static_cast<long long>(r) + 1}) {
                if (j < 0 || j >= static_cast<long long>(traces.size()) || !(tt.ttMisurati[static_cast<std::size_t>(j)] > 0.0)) {
                    std::printf(" nb -");
                    continue;
                }
                const Trace& other = traces[static_cast<std::size_t>(j)];
                const double theirs = tt.ttMisurati[static_cast<std::size_t>(j)];
                const bool right = ref.size() > static_cast<std::size_t>(j) && ref[static_cast<std::size_t>(j)] > 0.0 &&
                                   std::fabs(theirs - ref[static_cast<std::size_t>(j)]) <= kCorrectPickWithin;
                std::printf(" nb %s %.2f", right ? "C" : "W",
                            waveletLikeness(pickedSamples(other, useFiltered), sampleIndexAtTime(other, theirs),
                                            samples, at, dt));
            }
            std::printf("\n");
        }
    }
}


void copyDocument(const TomoDocument& source, TomoDocument& doc);

// FIELD_PICKING_CORRELATE_WHY=1: every trace the walk by wavelet correlation
// reaches on a copy of the document run up to it, with what it made of the
// trace, the window, the template's period, the best correlation and the
// best on the noise before the window, against the reference; about a pick
// it made wrong, the picks of the traces within six receivers (the walk's
// own included) and each trace from 4 ms before its reference to 8 ms after.
// Returns what the walk made of each trace it reached, by (shot, receiver);
// prints only where `print`.
std::map<std::pair<int, int>, CorrelationVerdict> explainCorrelation(const char* name, const TomoDocument& source,
                                                                     const AutoPickRunOptions& options,
                                                                     const std::vector<std::vector<double>>& reference,
                                                                     bool print)
{
    std::map<std::pair<int, int>, CorrelationVerdict> verdicts;
    const auto& steps = options.network.steps;
    const auto at = std::find(steps.begin(), steps.end(), NetworkPickStep::CorrelationReach);
    if (at == steps.end())
        return verdicts;
    TomoDocument doc;
    copyDocument(source, doc);
    AutoPickRunOptions upTo = options;
    upTo.network.steps.assign(steps.begin(), at);
    const AutoPickRunResult run = runAutoPick(doc, upTo);
    for (int set : run.pickedSets) {
        const int shot = doc.shotIndexForTraceSet(set);
        std::vector<CorrelationJudgement> judged;
        pickByWaveletCorrelation(doc, shot, options.useFiltered, options.network.gapFill, options.network.reach,
                                 options.network.correlation, &judged);
        const std::vector<double>& ref = reference[static_cast<std::size_t>(shot)];
        for (const CorrelationJudgement& j : judged) {
            verdicts[{shot, j.receiver}] = j.verdict;
            if (!print)
                continue;
            const std::size_t r = static_cast<std::size_t>(j.receiver);
            const double truth = r < ref.size() ? ref[r] : 0.0;
            const Trace& trace = doc.traceSets[static_cast<std::size_t>(set)].traces[r];
            const double pick = j.at >= 0 ? traceTimeOfSample(trace, static_cast<double>(j.at)) : 0.0;
            std::printf("CORRELATE %s | shot %d rec %zu off %6.1f | %-18s | ref %7.2f | window %7.2f %7.2f period %5.2f"
                        " | best %.3f noise %.3f%s | pick %7.2f %s%s%s\n",
                        name, shot, r, j.offset, correlationVerdictName(j.verdict), 1000 * truth, 1000 * j.lower,
                        1000 * j.upper, 1000 * j.period, j.best, j.noiseBest,
                        j.between ? qPrintable(QString::asprintf(" | both sides, far %.3f, lags %.2f %.2f", j.bestBeyond,
                                                                 j.nearAt >= 0 ? 1000 * traceTimeOfSample(trace, static_cast<double>(j.nearAt)) : 0.0,
                                                                 j.farAt >= 0 ? 1000 * traceTimeOfSample(trace, static_cast<double>(j.farAt)) : 0.0))
                                  : "",
                        1000 * pick,
                        className(classify(pick, truth)), j.inward ? " | inward" : "", j.reversed ? " | reversed" : "");
            // A wrong pick: the picks about it once the walk has run.
            if (j.at >= 0 && classify(pick, truth) == PickClass::Wrong) {
                const TravelTime& tt = doc.ttArray[static_cast<std::size_t>(shot)];
                const auto& spread = doc.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
                for (std::size_t q = r >= 6 ? r - 6 : 0; q <= r + 6 && q < ref.size() && q < tt.ttMisurati.size(); ++q) {
                    std::printf("CORRELATE-NB %s | shot %d rec %zu off %7.1f | ref %7.2f | pick %8.2f | %+6.2f ms\n", name,
                                shot, q, spread[q].x - tt.shotPos2d.x, 1000 * ref[q], 1000 * tt.ttMisurati[q],
                                tt.ttMisurati[q] > 0.0 ? 1000 * (tt.ttMisurati[q] - ref[q]) : 0.0);
                    // The trace from 4 ms before its reference to 8 ms after, 1 ms a step, in RMS of its noise
                    // 40 to 10 ms before the reference.
                    const Trace& tq = doc.traceSets[static_cast<std::size_t>(set)].traces[q];
                    const std::vector<double> xs = pickedSamples(tq, options.useFiltered);
                    double rms = 0.0;
                    int count = 0;
                    for (double t = ref[q] - 0.040; t < ref[q] - 0.010; t += tq.sampleInterval) {
                        const long long s = sampleIndexAtTime(tq, t);
                        if (s >= 0 && s < static_cast<long long>(xs.size())) {
                            rms += xs[static_cast<std::size_t>(s)] * xs[static_cast<std::size_t>(s)];
                            ++count;
                        }
                    }
                    rms = count > 0 ? std::sqrt(rms / count) : 0.0;
                    std::printf("   trace from ref-4 ms:");
                    for (int m = -4; m <= 8; ++m) {
                        const long long s = sampleIndexAtTime(tq, ref[q] + 0.001 * m);
                        std::printf(" %5.1f", s >= 0 && s < static_cast<long long>(xs.size()) && rms > 0.0
                                                  ? xs[static_cast<std::size_t>(s)] / rms : 0.0);
                    }
                    std::printf("\n");
                }
            }
        }
    }
    return verdicts;
}

void runOne(const char* name, TomoDocument& doc, AutoPicker picker, const std::vector<std::vector<double>>& reference)
{
    AutoPickRunOptions options;
    options.picker = picker;
    options.network.steps = networkSteps();
    options.network.gapFill = withQuietFrom(gapFillOptions());
    options.network.airWave = airWaveOptions();
    options.network.cycleSkip = cycleSkipOptions();
    options.network.reach = branchReachOptions();
    options.network.correlation = correlationReachOptions();
    options.network.lateBreak = lateBreakOptions();
    options.network.removedPicks = removedPickOptions();
    // FIELD_PICKING_HEAT_OWN_FROM=N: the fill between picks takes the heat
    // map's peak where the trace breaks just after it from its N-th run on
    // (0: in none, main 19dbc3b's picks; 4 unless given).
    if (const char* v = std::getenv("FIELD_PICKING_HEAT_OWN_FROM"))
        options.network.heatOwnBreakFromFill = std::atoi(v);
    // FIELD_PICKING_CHORD=0: no fill takes the chord where the trace shares
    // both sides' wavelets (main e0e8544's picks); FIELD_PICKING_CHORD=N:
    // from the N-th fill on.
    if (const char* v = std::getenv("FIELD_PICKING_CHORD"))
        options.network.chordFromFill = std::atoi(v);
    // FIELD_PICKING_AGREEING_CHORD=0: no fill takes the chord between two
    // pairs of kept picks that agree on one straight stretch (main a9b24a6's
    // picks); FIELD_PICKING_AGREEING_CHORD=N: from the N-th fill on.
    if (const char* v = std::getenv("FIELD_PICKING_AGREEING_CHORD"))
        options.network.agreeingChordFromFill = std::atoi(v);
    // FIELD_PICKING_RESTORE_OWN_BREAK=0: the restore after the early-run
    // step puts picks back whatever their own traces show after them.
    if (const char* own = std::getenv("FIELD_PICKING_RESTORE_OWN_BREAK"); own && std::atoi(own) == 0)
        options.network.removedOwnBreakAfterRuns = 0.0;
    // FIELD_PICKING_RESTORE_NO_BREAK=0: that restore refuses a place only
    // where its trace breaks too late after it, not where it shows no break.
    if (const char* none = std::getenv("FIELD_PICKING_RESTORE_NO_BREAK"); none && std::atoi(none) == 0)
        options.network.removedPicks.noBreakRefused = false;
    options.network.branchCheck = branchCheckOptions();
    // FIELD_PICKING_ALIGN_EARLIER=1 lets the alignment move a pick earlier
    // though its trace stays in its noise past it.
    if (const char* earlier = std::getenv("FIELD_PICKING_ALIGN_EARLIER"))
        options.network.alignNotEarlierInNoise = std::atoi(earlier) == 0;
    // FIELD_PICKING_LEAVE_NEIGHBOURS=N judges the leaving-noise step's moves
    // by N pairs of neighbours along their side (0: every move stays).
    if (const char* pairs = std::getenv("FIELD_PICKING_LEAVE_NEIGHBOURS"))
        options.network.leaveNeighbourPairs = std::atoi(pairs);
    // FIELD_PICKING_LEAVE_AGREEING=M keeps a move only where M of those
    // pairs' lines have it come nearer.
    if (const char* agreeing = std::getenv("FIELD_PICKING_LEAVE_AGREEING"))
        options.network.leavePairsAgreeing = std::atoi(agreeing);
    // FIELD_PICKING_EARLY_BREAK: the span (ms) after an early pick its break
    // is looked for; 0 runs the list without the step.
    // FIELD_PICKING_EARLY_SAMPLES=0: only past a swell, on the change.
    if (const char* samples = std::getenv("FIELD_PICKING_EARLY_SAMPLES"))
        options.network.earlyBreak.samplesBreak = std::atoi(samples) != 0;
    if (const char* early = std::getenv("FIELD_PICKING_EARLY_BREAK")) {
        options.network.earlyBreak.within = 0.001 * std::atof(early);
        if (!(options.network.earlyBreak.within > 0.0))
            options.network.steps.erase(std::remove(options.network.steps.begin(), options.network.steps.end(),
                                                    NetworkPickStep::EarlyToBreak),
                                        options.network.steps.end());
    }
    // FIELD_PICKING_EARLY_RUN=N: the receivers to each side whose traces a
    // run's stack takes; 0 runs the list without that step. _RUN_DELAY,
    // _RUN_SEARCH, _RUN_OWN (ms) and _RUN_LEAST set its other constants.
    if (const char* run = std::getenv("FIELD_PICKING_EARLY_RUN")) {
        options.network.earlyBreak.runReceivers = std::atoi(run);
        if (options.network.earlyBreak.runReceivers <= 0)
            options.network.steps.erase(std::remove(options.network.steps.begin(), options.network.steps.end(),
                                                    NetworkPickStep::EarlyRunToBreak),
                                        options.network.steps.end());
    }
    // FIELD_PICKING_EARLY_RUN_AFTER_WALKS=0: the early-run step at the end
    // of the list alone.
    if (const char* v = std::getenv("FIELD_PICKING_EARLY_RUN_AFTER_WALKS"); v && std::atoi(v) == 0) {
        auto& steps = options.network.steps;
        const auto last = std::find(steps.rbegin(), steps.rend(), NetworkPickStep::EarlyRunToBreak);
        if (last != steps.rend()) {
            const std::size_t keep = static_cast<std::size_t>(std::distance(steps.begin(), last.base()) - 1);
            std::vector<NetworkPickStep> kept;
            for (std::size_t k = 0; k < steps.size(); ++k)
                if (steps[k] != NetworkPickStep::EarlyRunToBreak || k == keep)
                    kept.push_back(steps[k]);
            steps = kept;
        }
    }
    // FIELD_PICKING_KEPT_LINE_AFTER_RUNS=0: the kept line in both walks, not
    // in the walk after the early-run step alone.
    if (const char* v = std::getenv("FIELD_PICKING_KEPT_LINE_AFTER_RUNS"))
        options.network.keptLineAfterRuns = std::atoi(v) != 0;
    // FIELD_PICKING_ONSET_QUIET=0: the fill by onset's later runs split the
    // trace's power as its first does, with no look at the smoothed trace;
    // 2: every run looks.
    if (const char* v = std::getenv("FIELD_PICKING_ONSET_QUIET")) {
        options.network.onsetQuietSmoothedAfterFirst = std::atoi(v) != 0;
        options.network.gapFill.onsetQuietSmoothed = std::atoi(v) == 2;
    }
    if (const char* v = std::getenv("FIELD_PICKING_EARLY_RUN_DELAY"))
        options.network.earlyBreak.runLeastDelay = 0.001 * std::atof(v);
    if (const char* v = std::getenv("FIELD_PICKING_EARLY_RUN_SEARCH"))
        options.network.earlyBreak.runSearch = 0.001 * std::atof(v);
    if (const char* v = std::getenv("FIELD_PICKING_EARLY_RUN_OWN"))
        options.network.earlyBreak.runOwnWindow = 0.001 * std::atof(v);
    if (const char* v = std::getenv("FIELD_PICKING_EARLY_RUN_NOISE"))
        options.network.earlyBreak.runNoiseSamples = std::atof(v);
    if (const char* v = std::getenv("FIELD_PICKING_EARLY_RUN_LEAST"))
        options.network.earlyBreak.runLeast = std::atoi(v);
    // FIELD_PICKING_EARLY_RUN_TO_STACK=0: a run's pick moves only to its own
    // trace's break, never to the stack's where its trace shows none, and the
    // stack's noise is judged by its own correlation (main's step).
    if (const char* v = std::getenv("FIELD_PICKING_EARLY_RUN_TO_STACK")) {
        options.network.earlyBreak.runToStackBreak = std::atoi(v) != 0;
        options.network.earlyBreak.runOwnNoiseCorrelation = std::atoi(v) != 0;
    }
    // FIELD_PICKING_EARLY_RUN_OWN_CORRELATION=0: the stack's noise judged by
    // its own correlation, not its traces'.
    if (const char* v = std::getenv("FIELD_PICKING_EARLY_RUN_OWN_CORRELATION"))
        options.network.earlyBreak.runOwnNoiseCorrelation = std::atoi(v) != 0;
    // FIELD_PICKING_STACK_REACH=N: the traces the walk by stacks past a
    // side's last picks stacks; 0 runs the list without that step (main's
    // picks). _STACK_REACH_TO_STACK=0 refuses a trace whose own samples show
    // no break about the stack's; _STACK_REACH_OWN (ms) sets that window,
    // _STACK_REACH_LEAST the fewest traces stacked, _STACK_REACH_EARLIER the
    // last pick's most lead over the one before (agreements),
    // _STACK_REACH_SEARCH (ms) how far after a candidate line.
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH")) {
        options.network.stackReach.traces = std::atoi(v);
        if (options.network.stackReach.traces <= 0)
            options.network.steps.erase(std::remove(options.network.steps.begin(), options.network.steps.end(),
                                                    NetworkPickStep::StackBeyondPicks),
                                        options.network.steps.end());
    }
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_TO_STACK"))
        options.network.stackReach.toStackBreak = std::atoi(v) != 0;
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_OWN"))
        options.network.stackReach.ownWindow = 0.001 * std::atof(v);
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_LEAST"))
        options.network.stackReach.leastTraces = std::atoi(v);
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_EARLIER"))
        options.network.stackReach.lastEarlierMost = std::atof(v);
    // _STACK_REACH_LATER: the last pick's most lag behind the line through
    // the picks before it (agreements; 0: no bound).
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_LATER"))
        options.network.stackReach.lastLaterMost = std::atof(v);
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_FALLING"))
        options.network.stackReach.trailPicksWhereFalling = std::atoi(v);
    // _STACK_REACH_LATER_SPREAD=0 bounds the last pick's lag by the
    // agreement alone (the walk of c42695b).
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_LATER_SPREAD"))
        options.network.stackReach.lastLaterBySpread = std::atoi(v) != 0;
    // _STACK_REACH_GAPS=0 leaves the gaps the fill bridges to the fills (the
    // walk of 19dbc3b); _STACK_REACH_GAPS_OWN_AFTER=0 lets a trace in such a
    // gap be picked at its own break later than the pick after the gap.
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_GAPS"))
        options.network.stackReach.inShortGaps = std::atoi(v) != 0;
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_GAPS_OWN_AFTER"))
        options.network.stackReach.ownBreakNotAfterGap = std::atoi(v) != 0;
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_SEARCH"))
        options.network.stackReach.search = 0.001 * std::atof(v);
    // _STACK_REACH_FAR=0: past a side's end no stack of the traces after
    // the stack confirms a candidate (the walk of 19dbc3b).
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_FAR"))
        options.network.stackReach.farStackConfirms = std::atoi(v) != 0;
    // _STACK_REACH_FAR_SETTLES=0: not where the candidates disagree.
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_FAR_SETTLES"))
        options.network.stackReach.farStackSettles = std::atoi(v) != 0;
    // _STACK_REACH_LATE_FAR=0: no walk past a side's end from a last pick
    // late of its trail's line (the walk of 94d1f36).
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_LATE_FAR"))
        options.network.stackReach.lastLaterByFarTrail = std::atoi(v) != 0;
    // _STACK_REACH_CONFIRMED_EARLIER=0: a confirmed candidate's pick may lead
    // the pick before it.
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_CONFIRMED_EARLIER"))
        options.network.stackReach.confirmedNotEarlier = std::atoi(v) != 0;
    // _STACK_REACH_LONG_GAPS=0: in a gap longer than the fill bridges, a
    // trail that does not rise stops the walk and no stack of the traces
    // after the stack confirms a candidate (the walk of a43cbfe);
    // _STACK_REACH_FLAT_CHORD=0 / _STACK_REACH_GAP_CONFIRMS=0 each alone.
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_LONG_GAPS")) {
        options.network.stackReach.chordWhereFlat = std::atoi(v) != 0;
        options.network.stackReach.confirmsInLongGaps = std::atoi(v) != 0;
        options.network.stackReach.endTrailWithoutGapRulePicks = std::atoi(v) != 0;
        options.network.stackReach.gapRulesLeaveNoFallingStretch = std::atoi(v) != 0;
    }
    // _STACK_REACH_GAP_WITHDRAW=0: the long-gap rules' picks stay where they
    // leave a falling stretch for the fill.
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_GAP_WITHDRAW"))
        options.network.stackReach.gapRulesLeaveNoFallingStretch = std::atoi(v) != 0;
    // _STACK_REACH_END_TRAIL=0: past a side's end the trail keeps the picks
    // only the long-gap rules made.
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_END_TRAIL"))
        options.network.stackReach.endTrailWithoutGapRulePicks = std::atoi(v) != 0;
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_FLAT_CHORD"))
        options.network.stackReach.chordWhereFlat = std::atoi(v) != 0;
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_GAP_CONFIRMS"))
        options.network.stackReach.confirmsInLongGaps = std::atoi(v) != 0;
    // _STACK_REACH_NOISE_EARLIEST=0: the trace's noise judged from the shot
    // on its quiet stretch alone (the walk of a43cbfe).
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_NOISE_EARLIEST"))
        options.network.stackReach.noiseFromEarliestArrival = std::atoi(v) != 0;
    // _STACK_REACH_LATE_BEFORE=0: no walk from a last pick that leads the
    // pick before it, however the picks beyond lie (the walk of d13ce28).
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_LATE_BEFORE"))
        options.network.stackReach.lastEarlierPastLatePick = std::atoi(v) != 0;
    // _STACK_REACH_MIDDLE_HALF_PERIOD=0: the middle half of the candidates
    // must put the trace within the agreement of two picks (main 11f63c1).
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_MIDDLE_HALF_PERIOD"))
        options.network.stackReach.middleWithinHalfPeriod = std::atoi(v) != 0;
    // _STACK_REACH_WIDER=N: where no stack breaks past a side's end, the end
    // is walked again stacking N traces (0: not, main df522a4).
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_WIDER"))
        options.network.stackReach.widerStackWhereNoBreak = std::atoi(v);
    // _STACK_REACH_FLAT_END=0: past a side's end a trail that does not rise
    // stops the walk (main a59a660).
    if (const char* v = std::getenv("FIELD_PICKING_STACK_REACH_FLAT_END"))
        options.network.stackReach.flatTrailPastEnd = std::atoi(v) != 0;
    options.traceSets = allTraceSets(doc);
    std::map<std::pair<int, int>, CorrelationVerdict> walked;
    if ((std::getenv("FIELD_PICKING_CORRELATE_WHY") || std::getenv("FIELD_PICKING_REACH")) &&
        picker == AutoPicker::Network)
        walked = explainCorrelation(name, doc, options, reference, std::getenv("FIELD_PICKING_CORRELATE_WHY") != nullptr);
    const AutoPickRunResult run = runAutoPick(doc, options);
    if (!run.firstError.isEmpty())
        std::fprintf(stderr, "network picker: %s\n", qPrintable(run.firstError));
    std::vector<double> asPicked, kept, truth;
    std::vector<StepTally> steps(options.network.steps.size());
    for (std::size_t p = 0; p < run.pickedSets.size(); ++p) {
        const int shot = doc.shotIndexForTraceSet(run.pickedSets[p]);
        const std::vector<double>& ref = reference[static_cast<std::size_t>(shot)];
        const std::vector<double>& after = doc.ttArray[static_cast<std::size_t>(shot)].ttMisurati;
        for (std::size_t r = 0; r < ref.size() && r < after.size(); ++r) {
            truth.push_back(ref[r]);
            asPicked.push_back(run.asPicked[p][r]);
            kept.push_back(after[r]);
        }
        for (std::size_t k = 0; k < run.steps[p].size() && k < steps.size(); ++k)
            for (const PickChange& c : run.steps[p][k].changes)
                if (static_cast<std::size_t>(c.receiver) < ref.size()) {
                    const double refTime = ref[static_cast<std::size_t>(c.receiver)];
                    tally(c, refTime, steps[k]);
                    if (std::getenv("FIELD_PICKING_WHY") &&
                        (options.network.steps[k] == NetworkPickStep::FillGapsBetweenPicks ||
                         options.network.steps[k] == NetworkPickStep::FillByOnset) &&
                        std::fabs(c.after - refTime) > kCorrectPickWithin)
                        std::printf("WRONGFILL %s shot %d rec %d ref %.2f fill %.2f\n", name, shot, c.receiver,
                                    1000 * refTime, 1000 * c.after);
                    if (listChanges && refTime > 0.0 && classify(c.before, refTime) != classify(c.after, refTime))
                        listChange(name, doc, shot, stepLabel(options.network.steps, k).c_str(), c, refTime);
                }
    }
    const char* label = picker == AutoPicker::Network ? "network" : "energy-ratio";
    if (std::getenv("FIELD_PICKING_TRACES")) {
        std::size_t k = 0;
        for (int set : run.pickedSets) {
            const int shot = doc.shotIndexForTraceSet(set);
            const TravelTime& tt = doc.ttArray[static_cast<std::size_t>(shot)];
            const auto& spread = doc.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
            for (std::size_t r = 0; r < reference[static_cast<std::size_t>(shot)].size(); ++r, ++k)
                std::printf("TRACE %s %s shot %d off %7.1f ref %8.2f raw %8.2f kept %8.2f\n", name, label, shot,
                            spread[r].x - tt.shotPos2d.x, 1000 * truth[k], 1000 * asPicked[k], 1000 * kept[k]);
        }
    }
    if (std::getenv("FIELD_PICKING_WHY") && picker == AutoPicker::Network) {
        explainUnpicked(name, doc, run, reference, options);
        explainRemovedUnpicked(name, doc, run, reference, options);
    }
    if (std::getenv("FIELD_PICKING_STACK_WHY") && picker == AutoPicker::Network)
        explainStackReach(name, doc, run, reference, options);
    if (std::getenv("FIELD_PICKING_CHECK_WHY") && picker == AutoPicker::Network)
        explainBranchCheck(name, doc, run, reference, options);
    if (std::getenv("FIELD_PICKING_REACH") && picker == AutoPicker::Network)
        explainReach(name, doc, run, reference, options, walked);
    if (std::getenv("FIELD_PICKING_BURIED") && picker == AutoPicker::Network)
        explainBuried(name, doc, run, reference, options.useFiltered);
    if (std::getenv("FIELD_PICKING_OFF") && picker == AutoPicker::Network)
        explainOffPicks(name, doc, run, reference, options.useFiltered);
    if (std::getenv("FIELD_PICKING_WRONG") && picker == AutoPicker::Network)
        explainWrong(name, doc, run, reference, options.useFiltered);
    if (std::getenv("FIELD_PICKING_HEAT_WINDOW") && picker == AutoPicker::Network)
        explainHeatWindow(name, doc, run, reference, options.useFiltered);
    printRow(name, label, scorePicks(asPicked, truth), scorePicks(kept, truth));
    if (picker == AutoPicker::Network) {
        NoArrivalTally dead;
        for (std::size_t k = 0; k < truth.size(); ++k)
            if (truth[k] == kNoArrival) {
                ++dead.traces;
                dead.own += asPicked[k] > 0.0 ? 1 : 0;
                dead.stored += kept[k] > 0.0 ? 1 : 0;
            }
        if (dead.traces > 0) {
            char line[128];
            std::snprintf(line, sizeof line, "%-30s %8d %8d %8d\n", name, dead.traces, dead.own, dead.stored);
            noArrivalTable += line;
            if (isHeldOut(name)) {
                noArrivalHeldOut.traces += dead.traces;
                noArrivalHeldOut.own += dead.own;
                noArrivalHeldOut.stored += dead.stored;
            }
        }
        for (std::size_t k = 0; k < steps.size(); ++k) {
            char line[256];
            std::snprintf(line, sizeof line, "%-30s %-18s %8d %8d %8d %8d\n", name,
                          stepLabel(options.network.steps, k).c_str(), steps[k].gainedCorrect,
                          steps[k].gainedWrong, steps[k].lostCorrect, steps[k].lostWrong);
            stepTable += line;
            if (!isHeldOut(name))
                continue;
            const std::string step = stepLabel(options.network.steps, k);
            auto at = std::find_if(heldOut.begin(), heldOut.end(), [&](const auto& e) { return e.first == step; });
            if (at == heldOut.end())
                heldOut.push_back({step, steps[k]});
            else
                at->second.add(steps[k]);
        }
    }
    // The geometry check after picking must not take pick errors for
    // trigger faults.
    for (const std::string& warning : run.geometryWarnings)
        if (warning.find("trigger") != std::string::npos)
            triggerWarnings += std::string(name) + ", " + label + ": " + warning + "\n";
}

// A copy of a document's traces, positions and records.
void copyDocument(const TomoDocument& source, TomoDocument& doc)
{
    doc.traceSets = source.traceSets;
    doc.goephonesStringSet = source.goephonesStringSet;
    doc.ttArray = source.ttArray;
    doc.att_array = source.att_array;
}

// Both pickers on copies of one document.
void runBoth(const char* name, const TomoDocument& source, const std::vector<std::vector<double>>& reference)
{
    for (AutoPicker picker : {AutoPicker::Network, AutoPicker::EnergyRatio}) {
        TomoDocument doc;
        copyDocument(source, doc);
        runOne(name, doc, picker, reference);
    }
}

// Both pickers on a line whose headers put every shot at `scale` times its
// place: picked so, then picked again once the true positions are imported
// into the same document.
void runBothBeforeAndAfterImport(const std::string& name, const TomoDocument& source, double scale,
                                 const std::vector<std::vector<double>>& reference)
{
    for (AutoPicker picker : {AutoPicker::Network, AutoPicker::EnergyRatio}) {
        TomoDocument doc;
        copyDocument(source, doc);
        scaleShotPositions(doc, scale);
        runOne((name + " header pos.").c_str(), doc, picker, reference);
        scaleShotPositions(doc, 1.0 / scale);
        runOne((name + " imported").c_str(), doc, picker, reference);
    }
}

// A survey's shots with its person's picks, as recorded or, for `interval`
// (s) above 0, decimated to it.
bool runSurvey(const QString& folder, double interval = 0.0)
{
    QDir dir(folder);
    QStringList files;
    for (const QString& f : dir.entryList({QStringLiteral("*.dat")}, QDir::Files))
        files << dir.filePath(f);
    // Shots in their number order (1, 3, ..., 10), as a person lists them.
    std::sort(files.begin(), files.end(), [](const QString& l, const QString& r) {
        const QString a = QFileInfo(l).completeBaseName(), b = QFileInfo(r).completeBaseName();
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    TomoDocument doc;
    ReferencePicks picks;
    std::string error;
    if (files.isEmpty() || doc.loadTraces_PWaves(files) != 0 || !doc.initGeometryFromTraceSets() ||
        !readReferencePicks(dir.filePath(QStringLiteral("picks.sgt")), picks, &error)) {
        std::fprintf(stderr, "cannot load the survey in %s %s\n", qPrintable(folder), error.c_str());
        return false;
    }
    doc.initAttenuationArray();
    std::string rate;
    if (interval > 0.0 && !doc.traceSets.empty() && !doc.traceSets[0].traces.empty()) {
        decimateTraces(doc, static_cast<int>(std::lround(interval / doc.traceSets[0].traces[0].sampleInterval)));
        char text[32];
        std::snprintf(text, sizeof text, " at %g ms", interval * 1000.0);
        rate = text;
    }
    std::vector<std::vector<double>> reference;
    for (std::size_t shot = 0; shot < doc.ttArray.size(); ++shot)
        reference.push_back(referenceTimesForShot(doc, static_cast<int>(shot), picks));
    const std::string name =
        QDir(folder).dirName().toStdString() + (rate.empty() ? " (" + std::to_string(files.size()) + " shots)" : rate);
    runBoth(name.c_str(), doc, reference);
    return true;
}

// The shots of `specs` added to `doc`, each with its noise drawn from its
// seed moved by `draw` (0: as specified); their true arrivals, and
// kNoArrival on a dead channel.
std::vector<std::vector<double>> addSyntheticShots(TomoDocument& doc, std::vector<FieldShotSpec> specs,
                                                   std::uint64_t draw = 0)
{
    std::vector<std::vector<double>> truth;
    for (FieldShotSpec& spec : specs) {
        spec.seed += draw;
        truth.push_back(addSyntheticFieldShot(doc, spec));
        if (spec.deadChannel >= 0 && static_cast<std::size_t>(spec.deadChannel) < truth.back().size())
            truth.back()[static_cast<std::size_t>(spec.deadChannel)] = kNoArrival;
    }
    return truth;
}

// The 0.125 ms line under the noise of the 1 ms one: the fixture's noise
// otherwise spreads over a band that widens with the sampling rate, and the
// finer line's first breaks meet less of it.
std::vector<FieldShotSpec> fineLineUnderCoarseNoise()
{
    std::vector<FieldShotSpec> specs = fieldLineShots(0.000125);
    for (FieldShotSpec& spec : specs)
        spec.noiseCorner = defaultNoiseCorner(0.001);
    return specs;
}

struct Row {
    const char* name;
    std::vector<FieldShotSpec> specs;
};

// The rows made for the failures met on real lines, their noise drawn from
// their seeds moved by `draw`.
std::vector<Row> failureRows(std::uint64_t draw)
{
    return {{"(a) weak half-cycle", weakHalfCycleShots(draw)},
            {"(b) 250 m/s top, air wave", slowTopLayerShots(draw)},
            {"(c) bending far 0.125 ms", bendingFarBranchShots(0.000125, draw)},
            {"(c) bending far 1 ms", bendingFarBranchShots(0.001, draw)},
            {"(d) cycle-apart neighbours", cycleApartNeighbourShots(draw)}};
}

// The network's run on the synthetic shots and lines under `count` other
// draws of their noise.
void runOtherNoises(int count)
{
    // Far from the specified seeds, so that no draw repeats one of them.
    constexpr std::uint64_t kDrawStep = 1000;
    // FIELD_PICKING_FIRST_DRAW=N skips the draws before N (to look at a few).
    const char* firstDraw = std::getenv("FIELD_PICKING_FIRST_DRAW");
    for (int k = firstDraw ? std::max(1, std::atoi(firstDraw)) : 1; k <= count; ++k) {
        const struct {
            const char* name;
            std::vector<FieldShotSpec> specs;
        } sets[] = {{"synthetic", fieldPickingShots()},
                    {"line 0.125 ms", fieldLineShots(0.000125)},
                    {"line 1 ms", fieldLineShots(0.001)},
                    {"line 0.125 ms, 1 ms noise", fineLineUnderCoarseNoise()}};
        for (const auto& set : sets) {
            TomoDocument doc;
            const std::uint64_t draw = kDrawStep * static_cast<std::uint64_t>(k);
            const auto truth = addSyntheticShots(doc, set.specs, draw);
            std::vector<FieldShotSpec> drawn = set.specs;
            for (FieldShotSpec& spec : drawn)
                spec.seed += draw;
            addStandOut(set.name, drawn);
            runOne((std::string(set.name) + " #" + std::to_string(k)).c_str(), doc, AutoPicker::Network, truth);
        }
        for (const Row& row : failureRows(kDrawStep * static_cast<std::uint64_t>(k))) {
            TomoDocument doc;
            const auto truth = addSyntheticShots(doc, row.specs);
            addStandOut(row.name, row.specs);
            runOne((std::string(row.name) + " #" + std::to_string(k)).c_str(), doc, AutoPicker::Network, truth);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--noises") {
        const int count = std::atoi(argv[2]);
        if (count < 1) {
            std::fprintf(stderr, "--noises needs a count of 1 or more\n");
            return 2;
        }
        runOtherNoises(count);
        printTable();
        return 0;
    }
    TomoDocument synthetic;
    const auto truth = addSyntheticShots(synthetic, fieldPickingShots());
    addStandOut("synthetic (4 shots)", fieldPickingShots());
    runBoth("synthetic (4 shots)", synthetic, truth);

    // Lines like the field lines the pickers were not tuned on, at the finest
    // and a coarse common sampling.
    for (double dt : {0.000125, 0.001}) {
        TomoDocument line;
        const auto lineTruth = addSyntheticShots(line, fieldLineShots(dt));
        char name[64];
        std::snprintf(name, sizeof name, "line %.3g ms (3 shots)", dt * 1000.0);
        addStandOut(name, fieldLineShots(dt));
        runBoth(name, line, lineTruth);
        if (dt == 0.001)
            runBothBeforeAndAfterImport("line 1 ms", line, 0.5, lineTruth);
    }
    {
        TomoDocument line;
        const auto lineTruth = addSyntheticShots(line, fineLineUnderCoarseNoise());
        addStandOut("line 0.125 ms, 1 ms noise", fineLineUnderCoarseNoise());
        runBoth("line 0.125 ms, 1 ms noise", line, lineTruth);
    }

    // The rows made for the failures met on real lines (noise draws and
    // parameters no step was tuned on).
    for (const auto& row : failureRows(0)) {
        TomoDocument doc;
        const auto rowTruth = addSyntheticShots(doc, row.specs);
        addStandOut(row.name, row.specs);
        runBoth(row.name, doc, rowTruth);
    }
    // Row (a) under the noise draw where the network picks the strong trough
    // on a run of traces near a side's end and the check keeps them: a walk
    // outward from those late picks once picked seven traces past them a
    // half cycle late.
    {
        const std::vector<FieldShotSpec> specs = weakHalfCycleShots(4831000);
        TomoDocument doc;
        const auto rowTruth = addSyntheticShots(doc, specs);
        addStandOut("(a) weak half-cycle #4831", specs);
        runBoth("(a) weak half-cycle #4831", doc, rowTruth);
    }

    bool ok = runSurvey(QStringLiteral(QUOVERA_SOURCE_DIR "/tests/data/refraction-survey1"));
    ok = runSurvey(QStringLiteral(QUOVERA_SOURCE_DIR "/tests/data/refraction-survey2")) && ok;
    // The surveys again as a recorder set to 1 ms would have written them.
    ok = runSurvey(QStringLiteral(QUOVERA_SOURCE_DIR "/tests/data/refraction-survey1"), 0.001) && ok;
    ok = runSurvey(QStringLiteral(QUOVERA_SOURCE_DIR "/tests/data/refraction-survey2"), 0.001) && ok;
    for (int i = 1; i < argc; ++i)
        ok = runSurvey(QString::fromLocal8Bit(argv[i])) && ok;
    printTable();
    return ok ? 0 : 1;
}
