#pragma once
// Helpers shared by the two automatic pickers of the survey document (the
// energy-ratio picker and the neural-network picker).

#include <vector>

struct Trace;

// A sample interval (seconds) that samples can be timed with: positive and finite.
bool isValidSampleInterval(double dt);

// A trace built from a pair of S-wave files (waveType 2) gets as samples the
// difference samplesSX - samplesDX, over the samples both hold; other traces
// are left alone.
void makeDifferenceTrace(Trace& trace);

// Unfiltered samples of the 25 ms that follow a pick (fewer at the end of the
// trace, none when the pick lies beyond it).
std::vector<double> pickAmplitudeWindow(const Trace& trace, int pickSample);
