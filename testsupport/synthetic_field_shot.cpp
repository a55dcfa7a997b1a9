/*
 * Builds synthetic refraction shot gathers with known arrival times and stores them in a document.
 * A FieldShotSpec goes in; travel times come from the layered ground, and every channel is then
 * summed from coloured noise, a first-break wavelet, ground roll and an air wave. One random
 * generator, seeded from the spec, feeds both the receiver statics and the noise, so the order and
 * number of draws decide the record. The stand-out measure relies on this: it builds the same shot
 * with and without noise and subtracts. The remaining functions prepare sets of specs, and the
 * last one rescales shot positions in a finished document.
 */
#include "synthetic_field_shot.h"

#include "first_break_stack.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <random>

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Sound in air outruns the ground roll: at 34 m the air wave starts at 0.1 s and the ground roll
// at about 0.18 s.
constexpr double kAirVelocity = 340.0;
constexpr double kGroundRollVelocity = 190.0;

// A wave train that starts at zero at time 0 with its steepest slope and dies
// away over a few periods.
double wavelet(double tau, double frequency, double cycles)
{
    // Callers pass t minus the onset directly, so silence before the arrival depends on this test.
    if (tau < 0.0)
        return 0.0;
    const double period = 1.0 / frequency;
    // The envelope falls by a factor e every `cycles` periods, which at 50 Hz and 1.5 cycles is
    // 0.03 s. Because it already decays during the first quarter period, the peak is about 0.85
    // and not 1 for 1.5 cycles.
    return std::sin(kTwoPi * frequency * tau) * std::exp(-tau / (cycles * period));
}

// A later arrival that starts at `onset` (s), swells over `rise` (s) and then
// dies away over `length` (s).
double packet(double t, double onset, double rise, double length, double frequency)
{
    const double tau = t - onset;
    if (tau < 0.0)
        return 0.0;
    // The sine's argument runs from 0 to a quarter turn over `rise`. Squared below, it gives 0.5
    // halfway and 1 at the end, where the decay takes over without a step.
    const double swell = tau < rise ? std::sin(0.5 * kTwoPi * 0.5 * tau / rise) : 1.0;
    return swell * swell * std::exp(-std::max(0.0, tau - rise) / length) * std::sin(kTwoPi * frequency * tau);
}

} // namespace

namespace {

// First-arrival time of the layered ground alone, at an absolute offset.
double layeredArrival(const FieldShotSpec& spec, double x)
{
    // A spec without layers gives time 0 at every offset; the test also keeps front() off an empty
    // vector.
    if (spec.velocities.empty())
        return 0.0;
    // The direct wave through the top layer is the time to beat.
    double best = x / spec.velocities.front();
    // Head wave along layer n, when it is faster than every layer above it.
    for (std::size_t n = 1; n < spec.velocities.size(); ++n) {
        // A head wave needs a layer faster than each one above it; otherwise the square root below
        // would get a negative argument. With 450 over 1600 m/s and 3 m of cover the intercept is
        // 0.0128 s, so at 40 m the head wave takes 0.0378 s against 0.0889 s for the direct wave.
        const double vn = spec.velocities[n];
        bool fastest = true;
        double intercept = 0.0;
        for (std::size_t k = 0; k < n; ++k) {
            const double vk = spec.velocities[k];
            if (!(vk < vn)) {
                fastest = false;
                break;
            }
            // A layer without a listed thickness counts as 0 m and adds nothing to the intercept.
            const double h = k < spec.thicknesses.size() ? spec.thicknesses[k] : 0.0;
            intercept += 2.0 * h * std::sqrt(1.0 / (vk * vk) - 1.0 / (vn * vn));
        }
        if (fastest)
            best = std::min(best, x / vn + intercept);
    }
    // The extra time starts from zero at inversionOffset, so the curve bends there but does not
    // jump.
    if (spec.inversionOffset > 0.0 && x > spec.inversionOffset)
        best += spec.inversionSlowness * (x - spec.inversionOffset);
    return best;
}

} // namespace

double defaultNoiseCorner(double sampleInterval)
{
    // This is the inverse of the `keep` formula used for the noise filter, so feeding the result
    // back gives exp(ln 0.6) = 0.6 at any interval.
    return -std::log(0.6) / (kTwoPi * sampleInterval);
}

double fieldShotFirstArrival(const FieldShotSpec& spec, double offset)
{
    const double x = std::fabs(offset);
    // The stretch counts only with a positive length and speed. Written as negated comparisons,
    // the first two tests also send NaN values to the plain layered curve.
    if (!(spec.fastTo > spec.fastFrom) || !(spec.fastVelocity > 0.0) || x <= spec.fastFrom)
        return layeredArrival(spec, x);
    // Along the fast stretch the time grows at the fast refractor's slowness;
    // beyond it the ground's own curve goes on from where the stretch ends.
    const double start = layeredArrival(spec, spec.fastFrom);
    // Capping x at fastTo limits the fast part to the stretch itself: 20 m at 8000 m/s adds 2.5
    // ms.
    const double along = (std::min(x, spec.fastTo) - spec.fastFrom) / spec.fastVelocity;
    if (x <= spec.fastTo)
        return start + along;
    // At x = fastTo the two layered terms cancel, so the curve joins the end of the stretch
    // without a step.
    return start + along + layeredArrival(spec, x) - layeredArrival(spec, spec.fastTo);
}

std::vector<double> addSyntheticFieldShot(TomoDocument& doc, const FieldShotSpec& spec)
{
    std::mt19937_64 rng(spec.seed);
    std::normal_distribution<double> gauss(0.0, 1.0);
    const double dt = spec.sampleInterval;
    // Both spans are rounded to whole samples. With the default spec that is 800 samples before
    // the shot and 2000 after it, 2800 in total.
    const auto before = static_cast<std::size_t>(std::lround(spec.preTrigger / dt));
    const auto total = before + static_cast<std::size_t>(std::lround(spec.afterShot / dt));

    std::vector<Point2D> spread;
    double farthest = 0.0;
    int nearest = 0;
    for (int c = 0; c < spec.channels; ++c) {
        const double x = spec.firstReceiverX + spec.spacing * c;
        spread.push_back({x, 0.0});
        farthest = std::max(farthest, std::fabs(x - spec.sourceX));
        // The strict comparison keeps the lower channel on a tie: a source at 47.5 m between
        // receivers at 47 and 48 m picks the one at 47 m. The receiver has to be in `spread`
        // already, since channel 0 is compared with itself.
        if (std::fabs(x - spec.sourceX) < std::fabs(spread[static_cast<std::size_t>(nearest)].x - spec.sourceX))
            nearest = c;
    }
    // Spherical spreading and absorption: the first arrival weakens with offset.
    const double reference = 3.0 * spec.spacing;
    // Strength is 1 at the source and 0.5 to the power 1.4, about 0.38, at the reference distance
    // of three receiver spacings.
    auto strength = [&](double x) { return std::pow(reference / (reference + x), 1.4); };
    // The noise is measured against the first break, weak or not.
    const double firstBreakShare = spec.weakLead > 0.0 ? spec.weakShare : 1.0;
    // One noise level for the whole spread, set at the farthest trace. The defaults give a
    // strength of about 0.0192 at 95 m and, divided by 2.5, a noise RMS of about 0.0077.
    const double farNoiseRms = firstBreakShare * strength(farthest) / spec.farSnr;
    std::uniform_real_distribution<double> shift(-spec.staticScatter, spec.staticScatter);

    TraceSet set;
    std::vector<double> truth;
    for (int c = 0; c < spec.channels; ++c) {
        const double x = std::fabs(spread[static_cast<std::size_t>(c)].x - spec.sourceX);
        // The static is drawn only when scatter is on, so a spec without it spends no random
        // number here; turning it on changes the noise that follows too.
        const double arrival =
            fieldShotFirstArrival(spec, x) + (spec.staticScatter > 0.0 ? shift(rng) : 0.0);
        const double amplitude = strength(x);
        double noiseRms = spec.evenSnr ? firstBreakShare * amplitude / spec.farSnr : farNoiseRms;
        // The remainder test starts half a group in: with noisyEvery = 5 the noisy channels are 2,
        // 7, 12 and so on.
        if (spec.noisyEvery > 0 && c % spec.noisyEvery == spec.noisyEvery / 2)
            noiseRms *= spec.noiseBoost;
        // Higher frequencies die first.
        const double frequency =
            (95.0 - 55.0 * x / std::max(farthest, 1.0)) * (spec.alternateFrequency && c % 2 == 1 ? 0.5 : 1.0);
        const double rollOnset = x / kGroundRollVelocity;
        // The smaller exponent makes ground roll fade more slowly than the first break. At 95 m
        // with 2 m spacing it is about 0.55 against 0.019, so a picker meets a far larger event
        // later in the trace.
        const double rollAmplitude = 4.0 * std::pow(reference / (reference + x), 0.7);
        const double airOnset = x / kAirVelocity;
        const bool dead = c == spec.deadChannel;

        Trace trace;
        trace.waveType = 3;
        trace.sampleInterval = dt;
        // Time of the first sample: 800 samples of 0.25 ms before the shot give -0.2 s.
        trace.delay = -static_cast<double>(before) * dt;
        trace.sourceX = spec.sourceX;
        trace.receiverX = spread[static_cast<std::size_t>(c)].x;
        std::vector<double> samples(total);
        // Coloured noise: white noise through a one-pole low-pass, scaled back to
        // its RMS.
        double smooth = 0.0;
        const double corner = spec.noiseCorner > 0.0 ? spec.noiseCorner : defaultNoiseCorner(dt);
        const double keep = std::exp(-kTwoPi * corner * dt);
        // This gain holds the filtered noise at unit variance, since keep² + gain² = 1; 0.6 goes
        // with 0.8. The filter starts from zero, so the first few samples are slightly quieter.
        const double gain = std::sqrt(1.0 - keep * keep);
        for (std::size_t k = 0; k < total; ++k) {
            // The draw happens even when the noise is left out. Skipping it would shift the
            // generator and give later channels other statics than in the noisy record.
            smooth = keep * smooth + gain * gauss(rng);
            const double t = traceTimeOfSample(trace, static_cast<double>(k));
            double value = spec.withNoise ? noiseRms * smooth : 0.0;
            if (!dead) {
                if (spec.weakLead > 0.0 && spec.weakHalfCycle) {
                    // Half a period is the lead of the weak half cycle: 5.3 ms at 95 Hz and 12.5
                    // ms at 40 Hz.
                    const double half = 0.5 / frequency;
                    const double tau = t - arrival;
                    if (tau >= 0.0 && tau < half)
                        value += spec.weakShare * amplitude * std::sin(kTwoPi * frequency * tau);
                    // The sine is back at zero when the half cycle ends, so the inverted strong
                    // train continues from it without a step.
                    value -= amplitude * wavelet(t - arrival - half, frequency, 1.5);
                } else if (spec.weakLead > 0.0) {
                    // The weak train keeps ringing after weakLead, so the two wavelets overlap and
                    // add.
                    value += spec.weakShare * amplitude * wavelet(t - arrival, frequency, 1.5);
                    value += amplitude * wavelet(t - arrival - spec.weakLead, frequency, 1.5);
                } else {
                    value += amplitude * wavelet(t - arrival, frequency, 1.5);
                }
                // Ground roll spreads out as it travels.
                value += rollAmplitude * packet(t, rollOnset, 0.02, 0.04 + x / 2000.0, 14.0);
                value += 0.5 * amplitude * packet(t, airOnset, 0.002, 0.004, 120.0);
            }
            samples[k] = value;
        }
        // The sign change covers the whole trace, noise included, as swapped wires would do.
        if (c == spec.reversedChannel)
            for (double& s : samples)
                s = -s;
        // Clipping needs the finished trace, because its level is a fifth of the largest swing
        // anywhere in it, later waves included.
        if (spec.clipNearest && c == nearest) {
            double peak = 0.0;
            for (double s : samples)
                peak = std::max(peak, std::fabs(s));
            const double level = 0.2 * peak;
            for (double& s : samples)
                s = std::clamp(s, -level, level);
        }
        trace.samples = std::move(samples);
        set.traces.push_back(std::move(trace));
        // The stored truth includes the receiver's static, so it is the onset actually drawn in
        // the trace.
        truth.push_back(dead ? 0.0 : arrival);
    }

    doc.goephonesStringSet.push_back(spread);
    doc.traceSets.push_back(std::move(set));
    TravelTime tt;
    // The indices point at the last entries, so the spread and the trace set must be appended
    // before this record is filled.
    tt.indexStesa = static_cast<int>(doc.goephonesStringSet.size()) - 1;
    tt.traceSetID = static_cast<int>(doc.traceSets.size()) - 1;
    tt.shotPos2d = {spec.sourceX, 0.0};
    tt.ttMisurati.assign(spread.size(), 0.0);
    tt.ttCalcolati.assign(spread.size(), 0.0);
    doc.ttArray.push_back(tt);
    // Added together with the shot record, so ttArray and att_array each grow by one per shot.
    doc.att_array.emplace_back(static_cast<unsigned>(spread.size()), nullptr);
    return truth;
}

std::vector<double> firstBreakStandOut(const FieldShotSpec& spec, double within)
{
    FieldShotSpec noisy = spec;
    // Clipping is not linear: with it, the difference of the two records would no longer be the
    // noise alone.
    noisy.clipNearest = false;
    FieldShotSpec clean = noisy;
    clean.withNoise = false;
    TomoDocument recorded, noiseFree;
    const std::vector<double> arrivals = addSyntheticFieldShot(recorded, noisy);
    // The same seed and draws give the same arrivals here, so the returned times of the first call
    // serve both records.
    addSyntheticFieldShot(noiseFree, clean);
    const std::vector<Trace>& withIt = recorded.traceSets.front().traces;
    const std::vector<Trace>& without = noiseFree.traceSets.front().traces;
    std::vector<double> standOut(withIt.size(), -1.0);
    for (std::size_t c = 0; c < withIt.size(); ++c) {
        if (static_cast<int>(c) == spec.deadChannel)
            continue;
        const double dt = withIt[c].sampleInterval;
        const std::vector<double> a(withIt[c].samples.begin(), withIt[c].samples.end());
        const std::vector<double> b(without[c].samples.begin(), without[c].samples.end());
        std::vector<double> noise(a.size());
        for (std::size_t k = 0; k < a.size(); ++k)
            noise[k] = a[k] - b[k];
        noise = smoothedByGaussian(noise, dt, kFirstBreakBandSpread);
        const std::vector<double> signal = smoothedByGaussian(b, dt, kFirstBreakBandSpread);
        // Index of the arrival sample: 0.05 s in a trace starting at -0.2 s with 0.25 ms sampling
        // is sample 1000.
        const auto at = static_cast<std::size_t>(std::max(0.0, std::round((arrivals[c] - withIt[c].delay) / dt)));
        const auto end = std::min(signal.size(), at + static_cast<std::size_t>(std::round(within / dt)) + 1);
        // With fewer than two samples of noise ahead of the arrival, or an arrival past the
        // record's end, the channel keeps -1.
        if (at < 2 || at >= end)
            continue;
        double power = 0.0;
        for (std::size_t k = 0; k < at; ++k)
            power += noise[k] * noise[k];
        const double rms = std::sqrt(power / static_cast<double>(at));
        double swing = 0.0;
        for (std::size_t k = at; k < end; ++k)
            swing = std::max(swing, std::fabs(signal[k]));
        // A record without noise has zero RMS and gives infinity in place of a division by zero.
        standOut[c] = rms > 0.0 ? swing / rms : std::numeric_limits<double>::infinity();
    }
    return standOut;
}

// Fields not set here keep the spec's defaults; the first shot, for instance, uses the default
// three layers.
std::vector<FieldShotSpec> fieldPickingShots()
{
    std::vector<FieldShotSpec> shots;
    FieldShotSpec a; // end shot, three layers
    a.channels = 48;
    a.spacing = 2.0;
    a.sourceX = -1.0;
    a.deadChannel = 17;
    a.reversedChannel = 30;
    a.seed = 11;
    shots.push_back(a);

    FieldShotSpec b; // centre shot on 96 channels at 1 m, slow top layer
    b.channels = 96;
    b.spacing = 1.0;
    b.sourceX = 47.5;
    b.velocities = {380.0, 1400.0};
    b.thicknesses = {2.5};
    b.deadChannel = 70;
    b.reversedChannel = 12;
    b.seed = 12;
    shots.push_back(b);

    FieldShotSpec c; // 72 channels at 5 m with a zone of lower velocity at the far end
    c.channels = 72;
    c.spacing = 5.0;
    c.sourceX = -2.5;
    c.velocities = {600.0, 2000.0, 4000.0};
    c.thicknesses = {5.0, 25.0};
    c.afterShot = 0.6;
    // Channels 40 to 71, at offsets of 202.5 to 357.5 m, come late; the last one by 157.5 / 1500 =
    // 0.105 s.
    c.inversionOffset = 200.0;
    c.inversionSlowness = 1.0 / 1500.0;
    c.deadChannel = 5;
    c.reversedChannel = 50;
    c.seed = 13;
    shots.push_back(c);

    FieldShotSpec d; // off-end shot from the far side, 60 channels at 3 m
    d.channels = 60;
    d.spacing = 3.0;
    // The last receiver stands at 177 m, so even the nearest trace is 10 m from the shot.
    d.sourceX = 187.0;
    d.velocities = {500.0, 1800.0, 2600.0};
    d.thicknesses = {4.0, 15.0};
    d.deadChannel = 40;
    d.reversedChannel = 8;
    d.farSnr = 2.0;
    d.seed = 14;
    shots.push_back(d);
    return shots;
}

std::vector<FieldShotSpec> fieldLineShots(double sampleInterval)
{
    std::vector<FieldShotSpec> shots;
    // Receivers run from 0 to 190 m: the outer shots lie 1 m beyond the ends, the middle one
    // halfway between channels 47 and 48.
    const double sources[] = {-1.0, 95.0, 191.0};
    for (std::size_t k = 0; k < std::size(sources); ++k) {
        FieldShotSpec s;
        s.channels = 96;
        s.spacing = 2.0;
        s.sourceX = sources[k];
        s.sampleInterval = sampleInterval;
        s.preTrigger = 0.01;
        s.afterShot = 0.25;
        s.velocities = {420.0, 1500.0, 2600.0};
        s.thicknesses = {2.5, 10.0};
        // The fast refractor comes up towards the surface 40 to 60 m from the shot.
        s.fastFrom = 40.0;
        s.fastTo = 60.0;
        s.fastVelocity = 8000.0;
        // The middle shot: a weak first break ahead of a strong swing.
        if (k == 1) {
            s.weakLead = 0.004;
            s.weakShare = 0.2;
        }
        // Dead channels are 20, 45 and 70 and reversed ones 70, 50 and 30, so the two faults do
        // not meet on one channel of a shot.
        s.deadChannel = 20 + 25 * static_cast<int>(k);
        s.reversedChannel = 70 - 20 * static_cast<int>(k);
        s.seed = 31 + k;
        shots.push_back(s);
    }
    return shots;
}

namespace {

// Two shots, at sources[0] and sources[1], into a spread of `channels`
// receivers `spacing` m apart from x = 0, on the layered ground given,
// recorded from `preTrigger` s before the shot to `afterShot` s after it,
// without a dead channel; their seeds `seed` and seed + 1 moved by `draw`.
std::vector<FieldShotSpec> twoShots(int channels, double spacing, const double (&sources)[2], double preTrigger,
                                    double afterShot, std::vector<double> velocities, std::vector<double> thicknesses,
                                    std::uint64_t seed, std::uint64_t draw)
{
    std::vector<FieldShotSpec> shots(2);
    for (std::size_t k = 0; k < shots.size(); ++k) {
        FieldShotSpec& s = shots[k];
        s.channels = channels;
        s.spacing = spacing;
        s.sourceX = sources[k];
        s.preTrigger = preTrigger;
        s.afterShot = afterShot;
        s.velocities = velocities;
        s.thicknesses = thicknesses;
        s.deadChannel = -1;
        // The two shots get neighbouring seeds: base 501 with draw 0 gives 501 and 502.
        s.seed = seed + k + draw;
    }
    return shots;
}

} // namespace

std::vector<FieldShotSpec> weakHalfCycleShots(std::uint64_t draw)
{
    std::vector<FieldShotSpec> shots = twoShots(60, 1.0, {-1.0, 59.0}, 0.2, 0.25, {350.0, 1300.0, 2400.0}, {2.0, 9.0}, 501, draw);
    for (FieldShotSpec& s : shots) {
        s.weakLead = 1.0;
        s.weakHalfCycle = true;
        // With farSnr 4 and evenSnr, the noise RMS is 0.05 / 4 = 0.0125 of the strong swing's
        // amplitude on every trace.
        s.weakShare = 0.05;
        s.farSnr = 4.0;
        s.evenSnr = true;
        s.clipNearest = false;
    }
    return shots;
}

// At 250 m/s the direct wave is slower than sound in air, so the air wave leads until the 900 m/s
// head wave overtakes it at about 10.5 m.
std::vector<FieldShotSpec> slowTopLayerShots(std::uint64_t draw)
{
    std::vector<FieldShotSpec> shots = twoShots(72, 1.0, {-0.5, 35.5}, 0.2, 0.3, {250.0, 900.0, 2000.0}, {2.5, 8.0}, 601, draw);
    for (FieldShotSpec& s : shots)
        s.farSnr = 3.0;
    return shots;
}

std::vector<FieldShotSpec> bendingFarBranchShots(double sampleInterval, std::uint64_t draw)
{
    std::vector<FieldShotSpec> shots =
        twoShots(96, 2.0, {-1.0, 191.0}, 0.02, 0.25, {500.0, 1400.0, 4000.0}, {3.0, 16.0}, 701, draw);
    for (FieldShotSpec& s : shots) {
        s.sampleInterval = sampleInterval;
        // Up to 1.5 ms either way exceeds the step between neighbours on the 4000 m/s branch, 2 m
        // / 4000 = 0.5 ms, so a farther trace can break earlier than the one before it.
        s.staticScatter = 0.0015;
        s.farSnr = 3.0;
    }
    return shots;
}

std::vector<FieldShotSpec> cycleApartNeighbourShots(std::uint64_t draw)
{
    std::vector<FieldShotSpec> shots = twoShots(48, 3.0, {-1.5, 70.5}, 0.1, 0.3, {550.0, 1700.0, 3000.0}, {4.0, 12.0}, 801, draw);
    for (FieldShotSpec& s : shots) {
        s.alternateFrequency = true;
        s.noisyEvery = 5;
        // On a boosted channel the ratio drops fivefold; at the farthest offset that would be 4 /
        // 5 = 0.8.
        s.noiseBoost = 5.0;
        s.farSnr = 4.0;
    }
    return shots;
}

// Shot records and trace headers are scaled together so that they keep agreeing on the source. The
// change is made in place, so a second call multiplies again.
void scaleShotPositions(TomoDocument& doc, double scale)
{
    for (TravelTime& tt : doc.ttArray)
        tt.shotPos2d.x *= scale;
    for (TraceSet& set : doc.traceSets)
        for (Trace& trace : set.traces)
            trace.sourceX *= scale;
}
