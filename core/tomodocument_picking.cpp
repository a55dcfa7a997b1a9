// The timing of samples for the pickers, first-arrival picking of one trace
// with the energy-ratio picker, and the storing of automatic picks shared
// with the neural-network picker.
#include "automatic_picking.h"
#include "energy_ratio_picker.h"
#include "onset_refinement.h"
#include "pick_states.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <string>

namespace {

// The stretch after a pick whose amplitudes the attenuation record keeps
// (ms): a few periods of a first break; the same for both pickers whatever
// window the document sets for its own amplitude sampling.
constexpr double kAmplitudeWindowMs = 25.0;
// Sample intervals above this (s) are no recording's: a guard against
// headers that hold garbage.
constexpr double kLongestSampleInterval = 1e6;
// Sample indices beyond this are no trace's, and would lose their last digits
// as doubles.
constexpr double kLargestSampleIndex = 1e15;

} // namespace

bool isValidSampleInterval(double dt) { return dt > 0.0 && std::isfinite(dt) && dt < kLongestSampleInterval; }

long long samplesSpanning(double span, double dt)
{
    return static_cast<long long>(std::ceil(span / dt - kWholeSampleTolerance));
}

bool sameSampleInterval(double a, double b) { return std::fabs(a - b) <= kWholeSampleTolerance * b; }

double pickAgreementFloor(double sampleInterval)
{
    const double dt = isValidSampleInterval(sampleInterval) ? sampleInterval : 0.0;
    return std::max(kPickAgreement, kPickAgreementSamples * dt);
}

void makeDifferenceTrace(Trace& trace)
{
    if (trace.waveType != 2)
        return;
    const std::size_t n = std::min(trace.samplesSX.size(), trace.samplesDX.size());
    std::vector<double> difference(n);
    for (std::size_t i = 0; i < n; ++i)
        difference[i] = trace.samplesSX[i] - trace.samplesDX[i];
    trace.samples = std::move(difference);
}

std::size_t firstSampleAfterShot(const Trace& trace, std::size_t sampleCount)
{
    // A trace that cannot be timed is not cut; storing its pick refuses it.
    if (!isValidSampleInterval(trace.sampleInterval) || !std::isfinite(trace.delay) || trace.delay >= 0.0)
        return 0;
    // A sample within a millionth of an interval of time 0 is the shot's own sample.
    const double first = std::ceil(traceSampleOfTime(trace, 0.0) - kWholeSampleTolerance);
    return first >= static_cast<double>(sampleCount) ? sampleCount : static_cast<std::size_t>(first);
}

std::vector<double> samplesAfterShot(const Trace& trace, const TraceSamples& samples)
{
    const std::size_t first = firstSampleAfterShot(trace, samples.size());
    // Straight from the storage, every value as TraceSamples reads it.
    const std::size_t n = samples.size();
    if (const double* d = samples.doubles())
        return {d + first, d + n};
    if (const float* f = samples.floats())
        return {f + first, f + n};
    if (const std::int16_t* s = samples.shorts())
        return {s + first, s + n};
    return {};
}

long long sampleIndexAtTime(const Trace& trace, double time)
{
    const double at = traceSampleOfTime(trace, time);
    const double nearest = std::round(at);
    const double index = std::fabs(at - nearest) < kWholeSampleTolerance ? nearest : std::floor(at);
    if (!std::isfinite(index) || std::fabs(index) > kLargestSampleIndex)
        return index < 0 ? -1 : std::numeric_limits<long long>::max();
    return static_cast<long long>(index);
}

std::vector<double> pickedSamples(const Trace& trace, bool useFiltered)
{
    return (useFiltered && !trace.filtered.empty() ? trace.filtered : trace.samples).toVector();
}

std::vector<double> pickAmplitudeWindow(const Trace& trace, int pickSample)
{
    const std::size_t n = trace.samples.size();
    if (pickSample < 0 || static_cast<std::size_t>(pickSample) >= n || !isValidSampleInterval(trace.sampleInterval))
        return {};
    const double span = std::trunc(kAmplitudeWindowMs / (trace.sampleInterval * 1000.0));
    const std::size_t first = static_cast<std::size_t>(pickSample);
    const std::size_t available = n - first;
    const std::size_t count = span >= static_cast<double>(available) ? available : static_cast<std::size_t>(span);
    return {trace.samples.begin() + static_cast<std::ptrdiff_t>(first),
            trace.samples.begin() + static_cast<std::ptrdiff_t>(first + count)};
}

int TomoDocument::shotIndexForTraceSet(int traceSet) const
{
    if (traceSet < 0)
        return -1;
    for (std::size_t i = 0; i < ttArray.size(); ++i)
        if (ttArray[i].traceSetID == traceSet)
            return static_cast<int>(i);
    return -1;
}

bool TomoDocument::storeAutomaticPick(int traceSet, int trace, int sampleIndex, std::string* error)
{
    return storeAutomaticPickAt(traceSet, trace, static_cast<double>(sampleIndex), error);
}

bool TomoDocument::storeAutomaticPickAt(int traceSet, int trace, double samplePlace, std::string* error)
{
    auto refuse = [error](std::string message) {
        if (error)
            *error = std::move(message);
        return false;
    };
    if (traceSet < 0 || static_cast<std::size_t>(traceSet) >= traceSets.size())
        return refuse("Trace set " + std::to_string(traceSet) + " does not exist.");
    const TraceSet& set = traceSets[static_cast<std::size_t>(traceSet)];
    if (trace < 0 || static_cast<std::size_t>(trace) >= set.traces.size())
        return refuse("Trace " + std::to_string(trace) + " does not exist.");
    const int shot = shotIndexForTraceSet(traceSet);
    if (shot < 0)
        return refuse("No shot record belongs to trace set " + std::to_string(traceSet) + ".");

    if (std::isnan(samplePlace) || samplePlace > static_cast<double>(std::numeric_limits<int>::max()))
        return refuse("Trace " + std::to_string(trace) + " has no sample at the place given.");

    TravelTime& tt = ttArray[static_cast<std::size_t>(shot)];
    const auto receiver = static_cast<std::size_t>(trace);
    // The trigger (time-break) trace records the shot, not an arrival: its
    // slot keeps its mark, which keeps it out of the data.
    if (trace == set.trigger_channel_index ||
        (receiver < tt.ttMisurati.size() && pickstate::isTriggerMark(tt.ttMisurati[receiver])))
        return true;
    if (samplePlace < 0.0) {
        if (receiver < tt.ttMisurati.size())
            tt.ttMisurati[receiver] = pickstate::NoPick;
        return true;
    }
    const Trace& picked = set.traces[receiver];
    if (!isValidSampleInterval(picked.sampleInterval))
        return refuse("Trace " + std::to_string(trace) + " has no valid sample interval.");
    if (!std::isfinite(picked.delay))
        return refuse("Trace " + std::to_string(trace) + " has no valid start time.");
    // A first arrival comes after the shot: a sample at or before it (the
    // shot's own sample, or the pre-trigger part) is no pick.
    const double time = traceTimeOfSample(picked, samplePlace);
    if (!(time > 0.0)) {
        if (receiver < tt.ttMisurati.size())
            tt.ttMisurati[receiver] = pickstate::NoPick;
        return true;
    }
    if (receiver < tt.ttMisurati.size())
        tt.ttMisurati[receiver] = time;
    setPickAmplitude(static_cast<unsigned>(shot), static_cast<unsigned>(trace),
                     pickAmplitudeWindow(picked, static_cast<int>(std::lround(samplePlace))));
    return true;
}

int TomoDocument::autoPickTrace(int trace, int traceSet, bool useFiltered)
{
    if (traceSets.empty()) {
        std::cerr << "[ERROR] No trace exists. " << std::endl;
        return -1;
    }
    if (traceSet < 0 || static_cast<std::size_t>(traceSet) >= traceSets.size()) {
        std::cerr << "[ERROR] Trace set " << traceSet << " does not exist." << std::endl;
        return -1;
    }
    TraceSet& set = traceSets[static_cast<std::size_t>(traceSet)];
    if (trace < 0 || static_cast<std::size_t>(trace) >= set.traces.size()) {
        std::cerr << "[ERROR] Trace " << trace << " does not exist." << std::endl;
        return -1;
    }
    if (shotIndexForTraceSet(traceSet) < 0) {
        std::cerr << "[ERROR] No shot record belongs to trace set " << traceSet << "." << std::endl;
        return -1;
    }

    Trace& current = set.traces[static_cast<std::size_t>(trace)];
    makeDifferenceTrace(current);
    // A trace that has not been filtered is picked on its samples, as the
    // network picker does; picking an empty vector would overwrite a pick.
    const TraceSamples& samples = useFiltered && !current.filtered.empty() ? current.filtered : current.samples;
    // Only the part after the shot is searched; the pick is an index of the whole trace.
    const std::vector<double> searched = samplesAfterShot(current, samples);
    // The energy ratio finds the arrival to within its window; the onset
    // itself is placed by the refinement around it.
    int pick = energyRatioPick(searched, sampleMean(searched), kEnergyWindowSamples);
    pick = refineOnsetByAic(searched, pick, kOnsetRefineBefore, kOnsetRefineAfter);
    if (pick >= 0)
        pick += static_cast<int>(samples.size() - searched.size());

    std::string error;
    if (!storeAutomaticPick(traceSet, trace, pick, &error)) {
        std::cerr << "[ERROR] " << error << std::endl;
        return -1;
    }
    return pick < 0 ? -1 : pick;
}
