// Automatic first-arrival picks of field-like shots, before and after the
// auto-pick action's quality control, for both pickers: on synthetic shots
// with a 0.2 s pre-trigger, ground roll, an air wave, noise that grows with
// offset, a dead, a reversed and a clipped channel and one velocity inversion,
// on synthetic lines of 96 channels at 2 m sampled every 0.125 and 1 ms with
// an up-dip fast refractor and a weak first break (the 1 ms line also picked
// with its shot positions first wrong, then imported), all against the true
// arrivals, and on real surveys against a person's
// picks (the two surveys kept with the tests, and any other survey folder
// named on the command line: SEG-2 shots "*.dat" and their "picks.sgt").
// After the check it counts the good picks it removed and the late ones it
// kept, and lists any trigger fault the geometry check then reports.
// FIELD_PICKING_TRACES=1 in the environment lists every trace as well.
// With --noises N it picks instead, with the network only, the synthetic
// shots and lines again under N other draws of their noise: records that no
// constant was chosen on.
//
//   bench_field_picking [survey folder ...]
//   bench_field_picking --noises N
#include "auto_pick_run.h"
#include "pick_scoring.h"
#include "decimated_traces.h"
#include "synthetic_field_shot.h"
#include "tomodocument.h"

#include <QDir>
#include <QStringList>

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

// The table, printed once everything has run (the readers write to the
// console).
std::string table;
std::string triggerWarnings;

// Good picks as made (within 2 ms of the reference) that the rejection
// removed, late picks (more than 5 ms late) it kept, and kept picks on traces
// without a reference (a synthetic shot's dead channel, a trace the person
// left unpicked).
void countRejection(const std::vector<double>& asPicked, const std::vector<double>& kept,
                    const std::vector<double>& truth, int& goodRejected, int& lateKept, int& unreferenced)
{
    goodRejected = lateKept = unreferenced = 0;
    for (std::size_t i = 0; i < truth.size(); ++i) {
        if (!(truth[i] > 0.0)) {
            unreferenced += kept[i] > 0.0;
            continue;
        }
        goodRejected += asPicked[i] > 0.0 && std::fabs(asPicked[i] - truth[i]) <= 0.002 && !(kept[i] > 0.0);
        lateKept += kept[i] > 0.0 && kept[i] - truth[i] > 0.005;
    }
}

void printRow(const char* name, const char* picker, const char* stage, const PickScore& s, int goodRejected = -1,
              int lateKept = -1, int unreferenced = -1)
{
    char line[256];
    std::snprintf(line, sizeof line, "%-28s %-13s %-15s %4d/%-4d %5.1f%% %8.2f %8.2f %8.2f", name, picker, stage,
                  s.picked, s.reference, 100.0 * s.coverage(), 1000.0 * s.median, 1000.0 * s.p90, 1000.0 * s.max);
    table += line;
    if (goodRejected >= 0) {
        std::snprintf(line, sizeof line, " %8d %8d %8d", goodRejected, lateKept, unreferenced);
        table += line;
    }
    table += "\n";
}

void printTable()
{
    std::printf("\nPick errors |picked - reference| over the traces that have a "
                "reference pick; "
                "cover = picked / reference;\ngood rejected = picks as made within 2 ms of the reference that the "
                "rejection removed; late kept = kept picks more than 5 ms late;\nno ref = kept picks on traces without a "
                "reference (a synthetic dead channel, a trace the person left unpicked).\n\n");
    std::printf("%-28s %-13s %-15s %9s %6s %8s %8s %8s %8s %8s %8s\n", "shots", "picker", "stage", "picked", "cover",
                "median", "P90", "max", "good", "late", "no ref");
    std::printf("%-28s %-13s %-15s %9s %6s %8s %8s %8s %8s %8s %8s\n", "", "", "", "", "", "ms", "ms", "ms", "rejected",
                "kept", "kept");
    std::fputs(table.c_str(), stdout);
    std::printf("\nTrigger warnings of the geometry check after picking: %s\n%s",
                triggerWarnings.empty() ? "none" : "", triggerWarnings.c_str());
}

// One picker's run on a document and its rows; reference[shot][receiver] (0: none).
void runOne(const char* name, TomoDocument& doc, AutoPicker picker, const std::vector<std::vector<double>>& reference)
{
    {
        const AutoPickRunResult run = pickAll(doc, picker);
        const std::vector<std::vector<double>>& raw = run.asPicked;
        std::vector<double> asPicked, kept, truth;
        for (std::size_t set = 0; set < doc.traceSets.size(); ++set) {
            const int shot = doc.shotIndexForTraceSet(static_cast<int>(set));
            const std::vector<double>& ref = reference[static_cast<std::size_t>(shot)];
            const std::vector<double>& after = doc.ttArray[static_cast<std::size_t>(shot)].ttMisurati;
            for (std::size_t r = 0; r < ref.size() && r < after.size(); ++r) {
                truth.push_back(ref[r]);
                asPicked.push_back(raw[set][r]);
                kept.push_back(after[r]);
            }
        }
        const char* label = picker == AutoPicker::Network ? "network" : "energy-ratio";
        if (std::getenv("FIELD_PICKING_TRACES")) {
            std::size_t k = 0;
            for (std::size_t set = 0; set < doc.traceSets.size(); ++set) {
                const int shot = doc.shotIndexForTraceSet(static_cast<int>(set));
                const TravelTime& tt = doc.ttArray[static_cast<std::size_t>(shot)];
                const auto& spread = doc.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
                for (std::size_t r = 0; r < reference[static_cast<std::size_t>(shot)].size(); ++r, ++k)
                    std::printf("TRACE %s %s shot %d off %7.1f ref %8.2f raw %8.2f kept %8.2f\n", name, label, shot,
                                spread[r].x - tt.shotPos2d.x, 1000 * truth[k], 1000 * asPicked[k], 1000 * kept[k]);
            }
        }
        printRow(name, label, "as picked", scorePicks(asPicked, truth));
        // The geometry check after picking must not take pick errors for
        // trigger faults.
        for (const std::string& warning : run.geometryWarnings)
            if (warning.find("trigger") != std::string::npos)
                triggerWarnings += std::string(name) + ", " + label + ": " + warning + "\n";
        int goodRejected = 0, lateKept = 0, unreferenced = 0;
        countRejection(asPicked, kept, truth, goodRejected, lateKept, unreferenced);
        printRow(name, label, "after rejection", scorePicks(kept, truth), goodRejected, lateKept, unreferenced);
    }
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
// seed moved by `draw` (0: as specified); their true arrivals.
std::vector<std::vector<double>> addSyntheticShots(TomoDocument& doc, std::vector<FieldShotSpec> specs,
                                                   std::uint64_t draw = 0)
{
    std::vector<std::vector<double>> truth;
    for (FieldShotSpec& spec : specs) {
        spec.seed += draw;
        truth.push_back(addSyntheticFieldShot(doc, spec));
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

// The network's run on the synthetic shots and lines under `count` other
// draws of their noise.
void runOtherNoises(int count)
{
    // Far from the specified seeds, so that no draw repeats one of them.
    constexpr std::uint64_t kDrawStep = 1000;
    for (int k = 1; k <= count; ++k) {
        const struct {
            const char* name;
            std::vector<FieldShotSpec> specs;
        } sets[] = {{"synthetic", fieldPickingShots()},
                    {"line 0.125 ms", fieldLineShots(0.000125)},
                    {"line 1 ms", fieldLineShots(0.001)},
                    {"line 0.125 ms, 1 ms noise", fineLineUnderCoarseNoise()}};
        for (const auto& set : sets) {
            TomoDocument doc;
            const auto truth = addSyntheticShots(doc, set.specs, kDrawStep * static_cast<std::uint64_t>(k));
            runOne((std::string(set.name) + " #" + std::to_string(k)).c_str(), doc, AutoPicker::Network, truth);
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
    runBoth("synthetic (4 shots)", synthetic, truth);

    // Lines like the field lines the pickers were not tuned on, at the finest
    // and a coarse common sampling.
    for (double dt : {0.000125, 0.001}) {
        TomoDocument line;
        const auto lineTruth = addSyntheticShots(line, fieldLineShots(dt));
        char name[64];
        std::snprintf(name, sizeof name, "line %.3g ms (3 shots)", dt * 1000.0);
        runBoth(name, line, lineTruth);
        if (dt == 0.001)
            runBothBeforeAndAfterImport("line 1 ms", line, 0.5, lineTruth);
    }
    {
        TomoDocument line;
        const auto lineTruth = addSyntheticShots(line, fineLineUnderCoarseNoise());
        runBoth("line 0.125 ms, 1 ms noise", line, lineTruth);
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
