#pragma once
// The air wave among a shot's picks. Sound leaves the shot through the air at
// 331-355 m/s (0-40 degrees C); where the ground near the surface is slower
// than that, the air wave reaches the near receivers first, and a picker that
// takes the first thing the trace shows takes it for the first break. An
// arrival on the sound line through the shot is no first ground arrival where
// a later arrival on the ground branch follows it on the trace.

#include "first_break_stack.h"

#include <vector>

class TomoDocument;

// When a pick counts as the air wave, where the ground arrival after it is
// looked for, and when the pick goes.
struct AirWaveOptions {
    // The sound line through the shot, times from distance / soundFastest to
    // distance / soundSlowest, widened by the agreement of two picks (1 ms,
    // or three samples) for where the picker places an onset: the gap fill's
    // (air at 0-40 degrees C carries sound at 331-355 m/s).
    double soundSlowest = GapFillOptions{}.soundSlowest;
    double soundFastest = GapFillOptions{}.soundFastest;
    // No ground arrival is looked for later than an average speed from the
    // shot below the gap fill's slowest first arrival (ground roll comes
    // later).
    double slowestArrival = GapFillOptions{}.slowestArrival;
    // A pick on the sound line is judged only where the ground branch there
    // comes more than this later (s): closer than that, the air wave's onset
    // lies as near the ground's first break as a person's pick does (5 ms),
    // and at near offsets, where slow ground and air arrive together, or at
    // the crossover, where the refracted arrival crosses the sound line, the
    // pick stands.
    double groundLead = 0.005;
    // What the ground picks of the pick's side (those off the sound line)
    // tell of the ground arrival there comes from this many of them, the
    // nearest beyond it: three, the fewest whose line a single stray pick
    // does not tilt by more than its own error. Each chord from the shot to
    // one of them bounds the ground's curve from below (the curve only bends
    // towards faster ground), and the line through them bounds it from above.
    int branchPicks = 3;
    // The farthest the nearest of them may lie beyond the pick (m): 8, which
    // spans the stretch from the offsets where the air wave of a slow top
    // layer comes more than 5 ms early to where the refracted arrival
    // overtakes it (3 to 6 m for 250 m/s over 900 m/s); beyond that the line
    // through the ground picks says little of the curve (docs/picking-tuning.md).
    double branchReach = 8.0;
    // The stretch a swing of the trace is compared with (s): 10 ms, a cycle
    // of any air wave or first break of 100 Hz and more, so that the air
    // wave's coda, which dies away, stays below its own earlier swings.
    double codaSpan = 0.01;
    // A later arrival leaves the coda where a swing exceeds the largest of
    // the codaSpan before it by this factor, once the air wave has died away
    // a little: 1.3, as a dying coda never grows from one cycle to the next,
    // while a ground arrival as strong as the air wave passes a third more
    // within a quarter period of its onset (docs/picking-tuning.md).
    double leaveCoda = 1.3;
    // The line bounding the ground's curve from above is fitted through every
    // ground pick of a stretch beyond the nearest one this many times as long
    // as the distance it is carried back to the pick (never fewer than
    // branchPicks): 2, so that the scatter of the picks (a sample or two each)
    // moves the line where it is read by no more than their own error. A
    // first-arrival curve only flattens with distance, so a slope taken
    // farther out is no steeper, and the line stays above the curve; three
    // picks a metre apart carried back six metres would move it by six times
    // their scatter. The line is read the agreement of two picks later (the
    // picks scatter about it by that much), and the later of it and the line
    // through the nearest branchPicks bounds the curve. 0: the nearest
    // branchPicks alone.
    double lineBasePerCarry = 2.0;
};

// Moves each pick of the shot that lies on the sound line through the shot,
// where the ground branch of its side may come more than options.groundLead
// later, to the later ground arrival: the start of the first swing that
// leaves the air wave's coda (see AirWaveOptions::leaveCoda) more than
// options.groundLead after the pick, no earlier than the ground's curve can
// come there and no later than options.groundLead after the line through the
// ground picks beyond (see AirWaveOptions::lineBasePerCarry), nor than an
// arrival at options.slowestArrival. Where
// the trace shows none the pick stays, unless the ground's curve surely comes
// more than options.groundLead after it: it is then removed (marked
// rejected). Picks with no ground pick within options.branchReach beyond them
// stay. Returns the number of picks moved or removed.
int movePicksOffTheAirWave(TomoDocument& document, int shot, bool useFiltered, const AirWaveOptions& options = {});
