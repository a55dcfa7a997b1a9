#pragma once
// The plausibility check of the energy-ratio picker's picks: which of them can
// be first arrivals at all, judged on each side of a shot from what first
// arrivals do.

#include <vector>

class TomoDocument;

// Quality control of picks that tend to come late (the energy-ratio picker
// takes the strongest rise of energy, often a later phase such as the ground
// roll): checks each side of every given shot against what first arrivals can
// do, and marks the picks that fail `pickstate::Rejected` (time and measured amplitude).
// The slowness of the ground at a shot comes from its nearest picks (at least
// the typical one of the shots on its spread, checked or not, so that a shot
// whose nearest picks came early does not judge the others by them). A pick
// fails when
// - it comes later than the direct wave at that slowness, with a margin for a
//   top layer that changes along the line;
// - neither the shot nor a pick within a few receiver spacings lines up with
//   it (two first arrivals: the farther one later, at most by the direct
//   wave between them);
// - it comes clearly later than a pick farther out that is as well supported
//   (or lines up with two others): first arrivals come later with offset;
// - seen from the shot outwards, it lies far beyond the slope of the standing
//   picks before it: the slope of first arrivals does not grow with offset
//   but for what dipping layers, the topography and slower zones bend it.
// Each test judges all standing picks of a side at once, in a few rounds.
// Returns the number of picks rejected; bad shot or spread indices are skipped.
int rejectImplausibleArrivals(TomoDocument& document, const std::vector<int>& shots);
