#pragma once
// Whether a stretch of a trace stands out of the noise before it: the tests
// the pickers and their checks share, each at one false-alarm rate, for
// Gaussian noise whose neighbouring samples are correlated (the coloured
// noise of field records) as well as for white noise.

#include <vector>

// Chance that noise alone passes one of these tests: one trace in a hundred,
// about one pick a shot, so that noise seldom moves an onset that is right.
constexpr double kLeaveFalseAlarm = 0.01;
// Neighbouring noise samples more alike than this are taken as this alike:
// beyond it the noise is a slow swell the quiet stretch does not measure.
constexpr double kLeaveMostCorrelation = 0.95;

// Lag-one correlation of samples[first, last) about their mean, the share of
// a noise sample's value the one before it carries: from 0 (white noise) up
// to kLeaveMostCorrelation; 0 for fewer than two samples or none that vary.
double noiseCorrelation(const std::vector<double>& samples, long long first, long long last);
// Whether a louder stretch of quiet-level noise with `correlation` (above)
// stands out of a quieter one by the ratio of their powers beyond what noise
// alone reaches at the false-alarm rate kLeaveFalseAlarm, shared among the
// `tries` places (samples) where the louder one was looked for. The ratio of
// the powers of n2 and n1 independent noise samples follows an F
// distribution with n2 and n1 degrees of freedom.
bool powerRatioBeyondNoise(double ratio, double quietSamples, double loudSamples, double tries, double correlation);
// Whether a correlation c of a trace with a wavelet over `samples` samples
// of it lies beyond what its noise (lag-one `correlation`) reaches by chance,
// either sign, at the false-alarm rate kLeaveFalseAlarm shared among the
// `tries` shifts it was the best of: over n independent samples, noise
// correlates with a wavelet as Student's t with n - 2 degrees of freedom
// says.
bool correlationBeyondNoise(double c, double samples, double tries, double correlation);
// How many independent samples the correlation of a wavelet with noise
// whose neighbouring samples correlate by r (the lag-one correlation of a
// first-order noise, r^d at lag d) rests on: for a wavelet `shape` of unit
// norm, its mean taken off, over n samples the correlation's variance on
// such noise is sum over lags d of r^|d| A(d) / n, A the wavelet's own
// autocorrelation, so n / that sum samples count as independent (n for
// white noise, fewer where the noise is as smooth as the wavelet); never
// more than n. The count correlationBeyondNoise takes with a correlation
// of 0.
double independentSamples(const std::vector<double>& shape, double r);
// Whether one sample `ratio` times the noise's power (its square over the
// mean square of `quietSamples` noise samples with lag-one `correlation`)
// lies beyond what the noise reaches at the false-alarm rate
// kLeaveFalseAlarm shared among the `tries` samples it was looked for in:
// the square of a Gaussian sample over that mean square follows an F
// distribution with 1 and the quiet samples' independent count as degrees.
bool sampleBeyondNoise(double ratio, double quietSamples, double tries, double correlation);
