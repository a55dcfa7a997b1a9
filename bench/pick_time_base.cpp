// Pick errors of both automatic pickers of the survey document (energy ratio
// and onset network) on synthetic shots recorded with a 0.2 s pre-trigger,
// beside the very same shots recorded from the shot instant. Picks are timed
// from the shot, so the two tables must be equal; the pre-trigger part holds
// noise and a strong earlier event that no picker may take.
//
//   bench_pick_time_base [traces per SNR, default 120]
#include "pick_statistics.h"
#include "synthetic_trace.h"
#include "tomodocument.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Builds each synthetic shot once, stores it in one document as two records, with and without the
// 800 pre-trigger samples, and runs both pickers over both. For each SNR the path is makeShot,
// addRecord twice, picking, then summarize into one Row per picker and record; the tables are
// printed once every SNR is done. Both records share the samples from the shot on, so a difference
// between their tables points to the handling of the earlier part and its delay. The exit code is
// 0 for equal tables, 2 for different ones and 1 when the network picker reports an error.
constexpr double kDt = 0.00025;
constexpr std::size_t kAfterShot = 1000;  // samples from the shot on
constexpr std::size_t kPreTrigger = 800;  // 0.2 s
constexpr int kTracesPerShot = 24;
const double kSnrs[] = {3, 5, 7, 10, 15, 20, 30, 50};

// One table line. The defaulted comparison is exact and includes the count of missing picks, so it
// relies on the figures having been rounded by shown first.
struct Row {
    double snr = 0;
    double medianAbs = 0, mean = 0, p90 = 0;
    double within2 = 0;
    int missing = 0;
    bool operator==(const Row&) const = default;
};

// Rounded as printed, so that equal tables compare equal.
double shown(double v, double scale) { return std::round(v * scale) / scale; }

// Errors are in samples and cover found picks only; missing ones are just counted. With no errors
// at all the four figures become NaN instead of dividing by zero.
Row summarize(double snr, const std::vector<double>& errors, int missing)
{
    Row row;
    row.snr = snr;
    row.missing = missing;
    std::vector<double> absolute;
    double sum = 0.0;
    int close = 0;
    for (double e : errors) {
        absolute.push_back(std::fabs(e));
        sum += e;
        close += std::fabs(e) <= 2.0 + 1e-9;
    }
    // The scales 10 and 100 match the one and two decimals printTable prints. With 120 errors the
    // median is the sorted value at index 60.
    row.medianAbs = shown(percentile(absolute, 0.5), 10);
    row.p90 = shown(percentile(absolute, 0.9), 10);
    row.mean = shown(errors.empty() ? NAN : sum / double(errors.size()), 100);
    row.within2 = shown(errors.empty() ? NAN : 100.0 * close / double(errors.size()), 10);
    return row;
}

struct Shot {
    std::vector<std::vector<double>> afterShot; // samples from the shot on
    std::vector<std::vector<double>> before;    // the pre-trigger part
    std::vector<double> onsets;                 // seconds after the shot
};

// The order of the random draws is part of the result: onset, frequency, trace noise, then the
// pre-trigger part, for one trace after another. Reordering them changes every later trace.
Shot makeShot(double snr, std::mt19937_64& rng)
{
    std::uniform_int_distribution<int> onsetDist(150, 700);
    std::uniform_real_distribution<double> freqDist(30.0, 120.0);
    Shot shot;
    for (int r = 0; r < kTracesPerShot; ++r) {
        SyntheticTraceSpec spec;
        spec.samples = kAfterShot;
        spec.sampleInterval = kDt;
        spec.onset = static_cast<std::size_t>(onsetDist(rng));
        spec.frequency = freqDist(rng);
        spec.snr = snr;
        shot.afterShot.push_back(makeSyntheticOnsetTrace(spec, rng));
        shot.onsets.push_back(double(spec.onset) * kDt);
        // Noise of the same level before the shot, with the tail of an earlier shot.
        SyntheticTraceSpec before = spec;
        before.samples = kPreTrigger;
        // 800 / 3 gives sample 266, so the earlier event starts 66.5 ms into the pre-trigger part,
        // 133.5 ms before the shot.
        before.onset = kPreTrigger / 3;
        before.amplitude = 3.0;
        shot.before.push_back(makeSyntheticOnsetTrace(before, rng));
    }
    return shot;
}

// Appends one record to the document's parallel arrays. The first call on an empty document makes
// record 0 and the second record 1, the numbers main picks by.
void addRecord(TomoDocument& doc, const Shot& shot, bool preTrigger)
{
    TraceSet set;
    std::vector<Point2D> spread;
    for (std::size_t r = 0; r < shot.afterShot.size(); ++r) {
        Trace t;
        t.waveType = 3;
        t.sampleInterval = kDt;
        // Time of the first sample relative to the shot: -800 * 0.00025 = -0.2 s. Sample 800 of
        // the longer record therefore lies at time 0, like sample 0 of the shorter one.
        t.delay = preTrigger ? -double(kPreTrigger) * kDt : 0.0;
        std::vector<double> samples;
        if (preTrigger)
            samples = shot.before[r];
        samples.insert(samples.end(), shot.afterShot[r].begin(), shot.afterShot[r].end());
        t.samples = std::move(samples);
        t.sourceX = 0.0;
        t.receiverX = 2.0 * double(r + 1);
        set.traces.push_back(std::move(t));
        spread.push_back({2.0 * double(r + 1), 0.0});
    }
    doc.goephonesStringSet.push_back(spread);
    doc.traceSets.push_back(std::move(set));
    TravelTime tt;
    // Both indices refer to the entries just pushed, so the spread and the trace set must be added
    // before this.
    tt.indexStesa = int(doc.goephonesStringSet.size()) - 1;
    tt.traceSetID = int(doc.traceSets.size()) - 1;
    // One slot per receiver, which main reads by trace number after picking.
    tt.ttMisurati.assign(spread.size(), 0.0);
    tt.ttCalcolati.assign(spread.size(), 0.0);
    doc.ttArray.push_back(tt);
    doc.att_array.emplace_back(static_cast<unsigned>(spread.size()), nullptr);
}

void printTable(const char* title, const std::vector<Row>& rows)
{
    std::printf("\n%s\n%6s %10s %10s %10s %10s %10s\n", title, "SNR", "median|e|", "mean e", "p90|e|", "<=2 smp %",
                "no pick");
    for (const Row& r : rows)
        std::printf("%6.0f %10.1f %10.2f %10.1f %10.1f %10d\n", r.snr, r.medianAbs, r.mean, r.p90, r.within2,
                    r.missing);
}

} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number counts as 0 and is raised to 24, one full shot.
    const int tracesPerSnr = argc > 1 ? std::max(kTracesPerShot, std::atoi(argv[1])) : 120;
    // Rounds up to whole shots: 100 traces give 123 / 24 = 5 shots, that is 120 traces.
    const int shotsPerSnr = (tracesPerSnr + kTracesPerShot - 1) / kTracesPerShot;
    std::printf("Pick error e = picked time - onset time, in samples of %.2f ms; %d traces of %zu samples after the "
                "shot per SNR,\nonset uniform in 150..700 samples, damped-sine wavelet 30..120 Hz; pre-trigger "
                "records hold %zu samples more (0.2 s) with an earlier event\n",
                kDt * 1000.0, shotsPerSnr * kTracesPerShot, kAfterShot, kPreTrigger);

    // The fixed seed repeats the same shots on each run. One generator serves all SNRs, so another
    // trace count also changes the shots of the later SNRs.
    std::mt19937_64 rng(20261217);
    std::vector<Row> rows[2][2]; // [picker: energy, network][record: pre-trigger, from the shot]
    double seconds[2] = {0, 0};
    for (double snr : kSnrs) {
        std::vector<double> errors[2][2];
        int missing[2][2] = {{0, 0}, {0, 0}};
        for (int s = 0; s < shotsPerSnr; ++s) {
            const Shot shot = makeShot(snr, rng);
            // A new document for each shot keeps the record numbers at 0 and 1.
            TomoDocument doc;
            addRecord(doc, shot, true);
            addRecord(doc, shot, false);
            for (int picker = 0; picker < 2; ++picker)
                for (int record = 0; record < 2; ++record) {
                    const auto start = std::chrono::steady_clock::now();
                    for (int r = 0; r < kTracesPerShot; ++r) {
                        QString error;
                        const int pick = picker == 0 ? doc.autoPickTrace(r, record, false)
                                                     : doc.aiAutoPickTrace(r, record, false, &error);
                        // A negative pick without an error text is an ordinary miss and is counted
                        // below; with a text the whole run ends.
                        if (picker == 1 && pick < 0 && !error.isEmpty()) {
                            std::fprintf(stderr, "network picker: %s\n", qPrintable(error));
                            return 1;
                        }
                        // The pick's own value is used only for its sign; the time comes from the
                        // document, measured from the shot for both records. A time of 0.1005 s
                        // for an onset at 0.1 s is an error of 2 samples.
                        const double time = doc.ttArray[std::size_t(record)].ttMisurati[std::size_t(r)];
                        if (pick < 0)
                            ++missing[picker][record];
                        else
                            errors[picker][record].push_back(std::round((time - shot.onsets[std::size_t(r)]) / kDt));
                    }
                    seconds[picker] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                }
        }
        for (int picker = 0; picker < 2; ++picker)
            for (int record = 0; record < 2; ++record)
                rows[picker][record].push_back(summarize(snr, errors[picker][record], missing[picker][record]));
    }

    const char* pickers[2] = {"Energy-ratio picker", "Onset network picker"};
    bool allEqual = true;
    for (int picker = 0; picker < 2; ++picker) {
        printTable((std::string(pickers[picker]) + ", records with a 0.2 s pre-trigger").c_str(), rows[picker][0]);
        printTable((std::string(pickers[picker]) + ", the same records from the shot instant").c_str(),
                   rows[picker][1]);
        const bool equal = rows[picker][0] == rows[picker][1];
        allEqual = allEqual && equal;
        // The time covers both records, hence the factor 2: by default 2 * 5 * 24 * 8 = 1920 picks
        // per picker.
        std::printf("%s: tables %s; %.2f ms per trace\n", pickers[picker], equal ? "EQUAL" : "DIFFERENT",
                    1000.0 * seconds[picker] / (2.0 * shotsPerSnr * kTracesPerShot * std::size(kSnrs)));
    }
    return allEqual ? 0 : 2;
}
