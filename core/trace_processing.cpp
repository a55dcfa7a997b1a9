/*
 * Replaces the processed samples of whole trace sets, either by gain control or by automatic
 * improvement. For gain, gainSet turns the setting into a target for each trace, runs applyAGC on
 * a copy of the recorded samples and leaves any scaling to its caller. The preview path scales by
 * the peaks of one set, while the document path needs the peaks of every listed set before it can
 * scale and store anything. Recorded samples are only read.
 */
#include "trace_processing.h"

#include "agc.h"
#include "tomodocument.h"
#include "trace_filter_chain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Mean absolute value for method 1, root mean square otherwise: {3, -4} gives 3.5 or about 3.54. A
// non-finite sample adds nothing to the sum but still counts in the divisor.
double referenceLevel(const std::vector<double>& s, int method)
{
    if (s.empty())
        return 0.0;
    double acc = 0.0;
    for (double x : s)
        acc += method == 1 ? std::fabs(finiteOrZero(x)) : finiteOrZero(x) * finiteOrZero(x);
    acc /= static_cast<double>(s.size());
    return method == 1 ? acc : std::sqrt(acc);
}

// One rate in Hz for the whole set, taken from its first trace: 0.002 s gives 500. An empty set, a
// zero, negative or NaN interval, or one so small that its reciprocal overflows falls back to
// 1000.
double rateOf(const TraceSet& set)
{
    if (set.traces.empty())
        return 1000.0;
    const double dt = set.traces.front().sampleInterval;
    return dt > 0.0 && std::isfinite(1.0 / dt) ? 1.0 / dt : 1000.0;
}

// Target level of a trace: the setting times the trace's own level.
double traceTarget(const std::vector<double>& in, const AGCParameters& p)
{
    const double ref = referenceLevel(in, p.type == 1 ? 1 : 0);
    // With a setting of 2, a trace of level 0.5 aims at 1. A practically silent trace has no
    // usable level, so the setting itself becomes the target.
    return ref > 1e-12 ? p.targetLevel * ref : p.targetLevel;
}

// Gains every trace of a set (traces side by side); the debug line of its
// first trace when asked.
void gainSet(const TraceSet& set, const AGCParameters& p, std::vector<std::vector<double>>& out,
             std::string* debug)
{
    const double rate = rateOf(set);
    const long long n = static_cast<long long>(set.traces.size());
    // Sized before the parallel loop, so each iteration writes only its own element and the outer
    // vector never reallocates under another thread.
    out.assign(set.traces.size(), {});
#pragma omp parallel for schedule(dynamic)
    for (long long i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::vector<double> in = set.traces[k].samples.toVector();
        // A private copy per iteration: the target differs from trace to trace, and p must keep
        // the plain setting.
        AGCParameters o = p;
        o.targetLevel = traceTarget(in, p);
        applyAGC(in, out[k], rate, o);
    }
    if (!debug || n == 0)
        return;
    const std::vector<double> in = set.traces.front().samples.toVector();
    const std::vector<double>& gained = out.front();
    double diff = 0.0;
    for (std::size_t k = 0; k < std::min(in.size(), gained.size()); ++k)
        diff = std::max(diff, std::fabs(gained[k] - in[k]));
    // Window length in samples, at least 1 and at most the trace length: 250 ms at 500 Hz gives
    // 125.
    const double samples = std::max(1.0, std::min(double(in.size()), p.windowLength_ms * rate / 1000.0));
    char line[512];
    std::snprintf(line, sizeof line,
                  "AGC debug: Fs=%fHz window=%fms (%lld samples) refAmp=%f target=%f max|in|=%f max|out|=%f "
                  "max|diff|=%f",
                  rate, p.windowLength_ms, static_cast<long long>(samples), referenceLevel(in, p.type == 1 ? 1 : 0),
                  traceTarget(in, p), peakAmplitude(in), peakAmplitude(gained), diff);
    *debug = line;
}

} // namespace

void gainControlTraces(const TraceSet& set, const AGCParameters& p, std::vector<std::vector<double>>& out)
{
    gainSet(set, p, out, nullptr);
    if (!p.preserveRelative)
        return;
    double g = 0.0, m = 0.0;
    for (std::size_t i = 0; i < set.traces.size(); ++i) {
        g = std::max(g, peakAmplitude(set.traces[i].samples));
        m = std::max(m, peakAmplitude(out[i]));
    }
    // Recorded peak 8 and gained peak 2 multiply everything by 4. Near-silent input or output is
    // left unscaled, which also avoids dividing by zero.
    if (g > 1e-10 && m > 1e-10)
        for (std::vector<double>& v : out)
            for (double& x : v)
                x *= g / m;
}

GainControlReport applyGainControl(TomoDocument& doc, const std::vector<int>& sets, const AGCParameters& p)
{
    GainControlReport report;
    for (int s : sets)
        if (s >= 0 && static_cast<std::size_t>(s) < doc.traceSets.size())
            report.processedSets.push_back(s);

    // The old processed samples are replaced anyway: free them before the
    // new ones of every set are held together.
    for (int s : report.processedSets)
        for (Trace& t : doc.traceSets[static_cast<std::size_t>(s)].traces)
            t.filtered.clear();
    // Results of all sets are held until the last peak is known, because one factor must apply to
    // every trace.
    std::vector<std::vector<std::vector<double>>> results(report.processedSets.size());
    double g = 0.0, m = 0.0;
    for (std::size_t k = 0; k < report.processedSets.size(); ++k) {
        const TraceSet& set = doc.traceSets[static_cast<std::size_t>(report.processedSets[k])];
        gainSet(set, p, results[k], k == 0 ? &report.firstTraceDebug : nullptr);
        for (std::size_t i = 0; i < set.traces.size(); ++i) {
            g = std::max(g, peakAmplitude(set.traces[i].samples));
            m = std::max(m, peakAmplitude(results[k][i]));
        }
    }
    if (p.preserveRelative && g > 1e-10 && m > 1e-10)
        report.sharedFactor = g / m;
    for (std::size_t k = 0; k < report.processedSets.size(); ++k) {
        TraceSet& set = doc.traceSets[static_cast<std::size_t>(report.processedSets[k])];
        for (std::size_t i = 0; i < set.traces.size(); ++i) {
            std::vector<double>& out = results[k][i];
            if (report.sharedFactor != 1.0)
                for (double& x : out)
                    x *= report.sharedFactor;
            set.traces[i].filtered = std::move(out);
        }
        set.hasFiltered = true;
    }
    return report;
}

std::vector<int> autoImproveSets(TomoDocument& doc, const std::vector<int>& sets)
{
    std::vector<int> done;
    for (int s : sets) {
        if (s < 0 || static_cast<std::size_t>(s) >= doc.traceSets.size())
            continue;
        for (Trace& t : doc.traceSets[static_cast<std::size_t>(s)].traces) {
            // Each trace uses its own interval here, with no fallback rate as in rateOf: an
            // unusable interval skips the trace.
            const double rate = t.sampleInterval > 0.0 ? 1.0 / t.sampleInterval : 0.0;
            if (!(rate > 0.0) || !std::isfinite(rate))
                continue;
            std::vector<double> improved;
            autoImproveSamples(t.samples.toVector(), rate, improved);
            t.filtered = std::move(improved);
        }
        TraceSet& set = doc.traceSets[static_cast<std::size_t>(s)];
        set.hasFiltered = true;
        set.showFiltered = true;
        done.push_back(s);
    }
    return done;
}
