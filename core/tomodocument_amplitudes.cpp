// Amplitude and attenuation records of the survey: one signal_decay per shot,
// amplitudes sampled just after each pick, a reference receiver near the shot
// and the attenuation of the others relative to it.
#include "automatic_picking.h"
#include "document_messages.h"
#include "pick_states.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

// Maintains the records in att_array, matched to ttArray by position; a shot's traceSetID and
// indexStesa lead to its traces and its geophones. The records must exist before references are
// set or amplitudes sampled. sampleAmplitudes walks shots and receivers, sending a picked
// receiver's window to setPickAmplitude and an unpicked receiver to setMeasuredAmplitude. Unless
// they stop early, both change one slot, let updateReference choose the reference again by
// horizontal distance, and recompute the attenuation where a reference allows it.
static_assert(signal_decay::kNoPick == pickstate::NoPick &&
                  signal_decay::kRejected == pickstate::Rejected,
              "amplitude marks follow the pick states of their receivers");

namespace {

// Stands for "no reference yet". Being the largest double, it exceeds ordinary distances, so the
// first eligible receiver passes the d < refDistance test.
constexpr double kUnset = std::numeric_limits<double>::max();

// Moves the reference to the nearest receiver with a usable amplitude. A
// reference that is still usable is only replaced by a nearer receiver; one
// whose amplitude is gone (no pick, rejected, zero) is dropped first, so the
// attenuation is never taken relative to a zero or missing amplitude.
// distances[i] is the distance of receiver i from the shot (NaN when unknown).
void updateReference(signal_decay& record, const std::vector<double>& distances, bool allowZeroDistance)
{
    if (!record.hasMeasuredReference()) {
        record.refReceiver = -1;
        record.refDistance = kUnset;
        record.refAmplitude = kUnset;
    }
    // The distances come from traces or geophones, whose number may differ from the record's
    // slots; only receivers present in both are considered.
    const std::size_t n = std::min(distances.size(), record.measured_amplitude.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double a = record.measured_amplitude[i];
        const double d = distances[i];
        const bool distanceOk = allowZeroDistance ? d >= 0.0 : d > 0.0;
        // The strict comparison keeps the earlier receiver on a tie: with no reference and usable
        // amplitudes at distances 4, 2 and 2, receiver 0 is taken, receiver 1 replaces it and
        // receiver 2 does not. A NaN distance fails the tests and is skipped.
        if (signal_decay::isAmplitude(a) && distanceOk && d < record.refDistance) {
            record.refDistance = d;
            record.refReceiver = static_cast<int>(i);
            record.refAmplitude = a;
        }
    }
}

// The geophones of a shot's spread, or null when the shot names no spread.
const std::vector<Point2D>* shotGeophones(const TomoDocument& document, unsigned shot)
{
    if (shot >= document.ttArray.size())
        return nullptr;
    const int spread = document.ttArray[shot].indexStesa;
    if (spread < 0 || static_cast<std::size_t>(spread) >= document.goephonesStringSet.size())
        return nullptr;
    // Points into the document's own storage, so the result must not be kept across a change to
    // goephonesStringSet.
    return &document.goephonesStringSet[static_cast<std::size_t>(spread)];
}

} // namespace

// Appends one record per shot without clearing att_array. The other methods use the same index for
// both arrays, so att_array has to be empty on entry for record i to belong to shot i.
void TomoDocument::initAttenuationArray()
{
    for (const TravelTime& t : ttArray) {
        signal_decay record(static_cast<unsigned>(t.ttMisurati.size()), logger);
        record.indexStesa = t.indexStesa;
        record.shotPos2d = t.shotPos2d;
        record.computed_attenuation.resize(t.ttCalcolati.size(), 0.0);
        record.traceSetID = t.traceSetID;
        att_array.push_back(std::move(record));
    }
}

// Sets references from the receiver positions held in the traces, using amplitudes already in the
// records. It computes no attenuation itself, and has_attenuation becomes true as soon as one
// trace set is loaded.
void TomoDocument::initAttenuationReferences()
{
    if (traceSets.empty()) {
        has_attenuation = false;
        return;
    }
    has_attenuation = true;
    const std::size_t shots = std::min(att_array.size(), ttArray.size());
    for (std::size_t i = 0; i < shots; ++i) {
        // The traces of the shot's own trace set, not of the set at the same position.
        const int setIndex = ttArray[i].traceSetID;
        if (setIndex < 0 || static_cast<std::size_t>(setIndex) >= traceSets.size())
            continue;
        const std::vector<Trace>& traces = traceSets[static_cast<std::size_t>(setIndex)].traces;
        const double shotX = ttArray[i].shotPos2d.x;
        std::vector<double> distances(traces.size());
        for (std::size_t j = 0; j < traces.size(); ++j)
            distances[j] = std::fabs(shotX - traces[j].receiverX);
        // A receiver at the shot's own x cannot become the reference here, whereas the two methods
        // that store amplitudes accept distance zero.
        updateReference(att_array[i], distances, false);
    }
}

// Returns how many receivers hold a usable amplitude after being sampled. Shots or receivers that
// cannot be sampled are reported and skipped, without ending the run.
std::size_t TomoDocument::sampleAmplitudes(double window_ms)
{
    amplitudeWindow_ms = window_ms;
    std::size_t measured = 0;
    for (std::size_t i = 0; i < ttArray.size(); ++i) {
        const TravelTime& tt = ttArray[i];
        const int setIndex = tt.traceSetID;
        if (setIndex < 0 || static_cast<std::size_t>(setIndex) >= traceSets.size() ||
            traceSets[static_cast<std::size_t>(setIndex)].traces.empty()) {
            reportDocumentError(logger, "TomoDocument::sampleAmplitudes: shot " + std::to_string(i) +
                                            " has no traces; its amplitudes are not sampled.");
            continue;
        }
        const std::vector<Trace>& traces = traceSets[static_cast<std::size_t>(setIndex)].traces;
        for (std::size_t j = 0; j < tt.ttMisurati.size(); ++j) {
            const double t = tt.getMisurato(static_cast<std::uint32_t>(j));
            // Tested before the trace is looked up, so a receiver without a pick has its old
            // amplitude replaced even when it has no trace.
            if (!pickstate::isMeasured(t)) {
                setMeasuredAmplitude(static_cast<unsigned>(i), static_cast<unsigned>(j), pickstate::NoPick);
                continue;
            }
            if (j >= traces.size()) {
                reportDocumentError(logger, "TomoDocument::sampleAmplitudes: shot " + std::to_string(i) +
                                                " has no trace for receiver " + std::to_string(j) + ".");
                continue;
            }
            // Each trace is timed by its own start and interval, as its pick was.
            const Trace& trace = traces[j];
            if (!isValidSampleInterval(trace.sampleInterval)) {
                reportDocumentError(logger, "TomoDocument::sampleAmplitudes: shot " + std::to_string(i) +
                                                " receiver " + std::to_string(j) + " has no valid sample interval.");
                continue;
            }
            const TraceSamples& samples = trace.samples;
            // Whole samples in the window: 10 ms at 0.0003 s per sample gives 33.3, truncated to
            // 33. Kept as a double until it is capped, because a very long window might not fit an
            // integer.
            const double span = std::trunc((window_ms / 1000.0) / trace.sampleInterval);
            const long long first = sampleIndexAtTime(trace, t);
            std::vector<double> window;
            // The sign is checked before the cast, since a negative index would turn into a huge
            // unsigned one. A pick outside the trace, or a window shorter than one sample, leaves
            // the window empty, and it is still passed on.
            if (first >= 0 && static_cast<unsigned long long>(first) < samples.size() && span > 0.0) {
                const auto s = static_cast<std::size_t>(first);
                const std::size_t available = samples.size() - s;
                // Cuts the window at the end of the trace: with 33 samples wanted and 20 left from
                // the pick, 20 are used.
                const std::size_t count =
                    span >= static_cast<double>(available) ? available : static_cast<std::size_t>(span);
                window.assign(samples.begin() + static_cast<std::ptrdiff_t>(s),
                              samples.begin() + static_cast<std::ptrdiff_t>(s + count));
            }
            setPickAmplitude(static_cast<unsigned>(i), static_cast<unsigned>(j), window);
            if (i < att_array.size()) {
                att_array[i].setSamplingWindow(static_cast<unsigned>(j), window_ms);
                // Counts by what the slot holds after the call, not by the number of windows
                // passed on.
                if (j < att_array[i].measured_amplitude.size() &&
                    signal_decay::isAmplitude(att_array[i].measured_amplitude[j]))
                    ++measured;
            }
        }
    }
    return measured;
}

void TomoDocument::setPickAmplitude(unsigned shot, unsigned receiver, const std::vector<double>& window)
{
    const std::string caller = "TomoDocument::setPickAmplitude: ";
    if (shot >= ttArray.size() || shot >= att_array.size()) {
        reportDocumentError(logger, caller + "no amplitude record for shot " + std::to_string(shot) + ".");
        return;
    }
    const TravelTime& tt = ttArray[shot];
    if (tt.traceSetID < 0 || static_cast<std::size_t>(tt.traceSetID) >= traceSets.size()) {
        reportDocumentError(logger, caller + "shot " + std::to_string(shot) + " has no trace set.");
        return;
    }
    std::vector<Trace>& traces = traceSets[static_cast<std::size_t>(tt.traceSetID)].traces;
    // Ends without a message; sampleAmplitudes has already reported such a shot before it would
    // call this.
    if (traces.empty())
        return;
    signal_decay& record = att_array[shot];
    if (receiver >= record.measured_amplitude.size() || receiver >= record.freqs.size()) {
        reportDocumentError(logger, caller + "shot " + std::to_string(shot) + " has no receiver " +
                                        std::to_string(receiver) + ".");
        return;
    }
    const double dt = traces.front().sampleInterval;
    if (!isValidSampleInterval(dt)) {
        reportDocumentError(logger, caller + "shot " + std::to_string(shot) + " has no valid sample interval.");
        return;
    }
    // Has to precede updateReference, which reads the record's measured amplitudes.
    record.computeSpectrum(receiver, window, 1.0 / dt);

    const std::vector<Point2D>* geophones = shotGeophones(*this, shot);
    // Copies the geophone's x into the trace, so a later initAttenuationReferences measures from
    // the same position as this method.
    if (geophones && receiver < geophones->size() && receiver < traces.size())
        traces[receiver].receiverX = (*geophones)[receiver].x;

    std::vector<double> distances;
    // Without a spread the list stays empty: updateReference can then drop a lost reference but
    // cannot find a new one.
    if (geophones)
        for (const Point2D& p : *geophones)
            distances.push_back(std::fabs(tt.shotPos2d.x - p.x));
    updateReference(record, distances, true);

    // Stored before the attenuation is computed; setMeasuredAmplitude also requires these
    // positions before it recomputes.
    if (geophones)
        record.receiverPositions = *geophones;
    if (record.hasMeasuredReference())
        record.computeMeasuredAttenuation();
}

// Writes an amplitude or a pick-state mark directly into a slot, with no window or spectrum.
// Without a spread only the slot changes, and the reference stays as it was.
void TomoDocument::setMeasuredAmplitude(unsigned shot, unsigned receiver, double value)
{
    if (shot >= ttArray.size() || shot >= att_array.size() ||
        receiver >= att_array[shot].measured_amplitude.size()) {
        reportDocumentError(logger, "TomoDocument::setMeasuredAmplitude: no amplitude slot for shot " +
                                        std::to_string(shot) + ", receiver " + std::to_string(receiver) + ".");
        return;
    }
    signal_decay& record = att_array[shot];
    record.measured_amplitude[receiver] = value;
    // Overwritten together with the amplitude, so a frequency from an earlier window does not
    // outlive it.
    if (receiver < record.freqs.size())
        record.freqs[receiver] = 50.0;

    const std::vector<Point2D>* geophones = shotGeophones(*this, shot);
    const std::size_t n = geophones ? std::min(geophones->size(), ttArray[shot].ttMisurati.size()) : 0;
    if (n == 0)
        return;
    std::vector<double> distances(n);
    for (std::size_t i = 0; i < n; ++i)
        distances[i] = std::fabs(ttArray[shot].shotPos2d.x - (*geophones)[i].x);
    // Read after the new value is stored, so that clearing the reference receiver itself counts as
    // a loss, and before updateReference, which may already install a replacement and hide that
    // loss.
    const bool referenceLost = !record.hasMeasuredReference();
    updateReference(record, distances, true);
    // The attenuation was relative to an amplitude that is gone: redo it against the new reference.
    if (referenceLost && record.hasMeasuredReference() && !record.receiverPositions.empty())
        record.computeMeasuredAttenuation();
}
