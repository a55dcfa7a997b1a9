#pragma once
// Synthetic refraction shots that behave like field records, for measuring the
// automatic pickers and their quality control: a recording that starts before
// the shot, first arrivals of a layered ground whose amplitude falls with
// offset, ground roll and an air wave after them, noise that leaves the far
// traces at a low signal-to-noise ratio, and the usual faults of a spread (a
// dead channel, a channel wired the wrong way round, a clipped near trace).

#include <cstdint>
#include <vector>

class TomoDocument;

struct FieldShotSpec {
    int channels = 48;
    double spacing = 2.0;        // m between receivers
    double firstReceiverX = 0.0; // m
    double sourceX = -1.0;       // m
    double sampleInterval = 0.00025;
    double preTrigger = 0.2; // s recorded before the shot
    double afterShot = 0.5;  // s recorded from the shot on
    // Horizontal layers from the top: one velocity more than thicknesses (m/s,
    // m).
    std::vector<double> velocities{450.0, 1600.0, 3200.0};
    std::vector<double> thicknesses{3.0, 12.0};
    // Beyond inversionOffset (m, 0 for none) every metre adds inversionSlowness
    // (s/m): a zone of lower velocity whose far traces arrive later and later.
    double inversionOffset = 0.0;
    double inversionSlowness = 0.0;
    // An up-dip fast refractor: from fastFrom to fastTo (m of offset, fastTo
    // above fastFrom for one) the first arrivals come along at fastVelocity
    // (m/s), a nearly flat stretch of the curve; beyond it the curve goes on
    // with the ground's own slope.
    double fastFrom = 0.0, fastTo = 0.0, fastVelocity = 8000.0;
    // A weak first break: when weakLead (s) is above 0, the first break is
    // weakShare of a strong swing that follows it weakLead later.
    double weakLead = 0.0, weakShare = 0.2;
    // With weakHalfCycle the weak first break is one half cycle only, and the
    // strong swing starts with a trough as that half cycle ends (weakLead is
    // then only the switch: the lead is the half period).
    bool weakHalfCycle = false;
    double farSnr = 2.5;      // first-arrival peak over noise RMS at the farthest trace
    // With evenSnr every trace's first break stands farSnr over its own noise.
    bool evenSnr = false;
    // Each receiver's arrival moves by a uniform draw within +-staticScatter
    // (s): what the ground under it adds, which makes a branch scatter and bend.
    double staticScatter = 0.0;
    // Every noisyEvery-th channel (0: none) records noiseBoost times the noise.
    int noisyEvery = 0;
    double noiseBoost = 4.0;
    // The odd channels record their wavelet at half the frequency, so that
    // neighbours' wavelets differ by a cycle a few periods on.
    bool alternateFrequency = false;
    // Corner (Hz) of the noise's one-pole low-pass, or 0 for a pole that keeps
    // 0.6 of each noise sample in the next whatever the interval (see
    // defaultNoiseCorner). A recorder's noise keeps its spectrum at every
    // sampling rate; set a corner to compare rates on one noise.
    double noiseCorner = 0.0;
    // false: the shot without its noise (the same draws otherwise), to
    // measure what the noise leaves of it.
    bool withNoise = true;
    int deadChannel = -1;     // records noise only
    int reversedChannel = -1; // recorded with the wrong polarity
    bool clipNearest = true;  // the trace nearest the source saturates
    std::uint64_t seed = 1;
};

// Corner (Hz) of the noise a shot sampled every `sampleInterval` gets when its
// spec names none: -ln(0.6) / (2 pi dt), 81 Hz at 1 ms and 650 Hz at 0.125 ms.
// Finer sampling thus spreads the same noise power over a wider band and puts
// less of it among the first breaks (40-95 Hz): 27 % of it at 1 ms, 6 % at
// 0.125 ms.
double defaultNoiseCorner(double sampleInterval);

// First-arrival time (s) at an offset (m, either sign) of the shot's ground.
double fieldShotFirstArrival(const FieldShotSpec& spec, double offset);

// Appends the shot to the document: a spread, a trace set and a shot record
// (never picked) that point at each other, and an attenuation record. Returns
// the true first-arrival time of every channel, 0 for the dead channel.
std::vector<double> addSyntheticFieldShot(TomoDocument& doc, const FieldShotSpec& spec);

// How far each channel's first break stands out of its noise within `within`
// (s) of the arrival: the largest swing of the channel's noise-free trace
// over that span, over the RMS of its noise before the arrival, both first
// smoothed to the band of the first breaks (a Gaussian of
// kFirstBreakBandSpread). A picker held to `within` can find the break by the trace alone only
// where this stands well above the few RMS noise reaches over a search
// window. -1 for the dead channel; the near trace is measured unclipped.
std::vector<double> firstBreakStandOut(const FieldShotSpec& spec, double within);

// The shots the field-picking benchmark and tests run: 48 to 96 channels at 1
// to 5 m, end and centre shots, a slow top layer, a velocity inversion in one
// shot, and each with one dead and one reversed channel and a clipped near
// trace.
std::vector<FieldShotSpec> fieldPickingShots();

// A line of shots like the field lines the pickers met without being tuned on
// them: 96 channels at 2 m sampled every `sampleInterval`, shots at both ends
// and in the middle, an up-dip fast refractor (about 8 km/s over 20 m) on one
// side, and on the middle shot a weak first break a fifth of the swing 4 ms
// after it.
std::vector<FieldShotSpec> fieldLineShots(double sampleInterval);

// The rows made for the ways the network run failed on real lines, with noise
// draws and parameters no step was tuned on; `draw` moves every seed.
// (a) a weak first half-cycle a twentieth of the swing, 3-5 times the noise,
// before a strong trough;
std::vector<FieldShotSpec> weakHalfCycleShots(std::uint64_t draw = 0);
// (b) a top layer at 250 m/s under an air wave that arrives first near the shot;
std::vector<FieldShotSpec> slowTopLayerShots(std::uint64_t draw = 0);
// (c) a far branch that flattens and bends: a 4 km/s refractor beyond about
// 60 m and receiver statics, at the given sampling;
std::vector<FieldShotSpec> bendingFarBranchShots(double sampleInterval, std::uint64_t draw = 0);
// (d) noisy traces between neighbours whose wavelets differ by a cycle.
std::vector<FieldShotSpec> cycleApartNeighbourShots(std::uint64_t draw = 0);

// Moves every shot of the document to `scale` times its x, receivers left
// where they are, as headers that number the shots instead of placing them
// would (the traces keep their samples); scale 1 leaves them.
void scaleShotPositions(TomoDocument& doc, double scale);
