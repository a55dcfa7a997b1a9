/*
 * Checks how trace amplitudes per receiver are measured and turned into attenuation in decibels. A
 * signal_decay object keeps parallel vectors indexed by receiver: computeSpectrum() writes the
 * peak amplitude and its frequency for one receiver, and computeMeasuredAttenuation() compares the
 * amplitudes with that of refReceiver. The second step reads the amplitudes, positions and
 * reference fields as they stand, so these must be set before it. The tests write the public
 * fields directly and reuse one object, so later expectations depend on the values left by earlier
 * calls.
 */
#include "signal_decay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

TEST(SignalDecay, ConstructorsSizeThePerReceiverVectors)
{
    signal_decay empty;
    EXPECT_EQ(empty.indexStesa, -1);
    EXPECT_EQ(empty.refReceiver, -1);
    EXPECT_EQ(empty.refDistance, std::numeric_limits<double>::max());
    EXPECT_TRUE(empty.measured_amplitude.empty());

    signal_decay d(3, nullptr);
    // The start value -2 stands for a receiver without an amplitude; computeMeasuredAttenuation()
    // passes over such a receiver.
    EXPECT_EQ(d.measured_amplitude, std::vector<double>(3, -2.0));
    EXPECT_EQ(d.sampling_window, std::vector<double>(3, 25.0));
    EXPECT_EQ(d.freqs, std::vector<double>(3, 50.0));
    EXPECT_EQ(d.attenuation, std::vector<double>(3, 0.0));
    EXPECT_EQ(d.computed_attenuation, std::vector<double>(3, 0.0));
    EXPECT_TRUE(d.receiverPositions.empty());

    // The length follows measured_amplitude and the values start again at 25: five entries shrink
    // to three here, and four amplitudes give four windows below.
    d.sampling_window.resize(5, 7.0);
    d.resizeSamplingWindow();
    EXPECT_EQ(d.sampling_window, std::vector<double>(3, 25.0));
    d.measured_amplitude.resize(4, 1.0);
    d.resizeSamplingWindow();
    EXPECT_EQ(d.sampling_window.back(), 25.0);
    d.setSamplingWindow(1, 12.0);
    d.setSamplingWindow(9, 12.0); // ignored
    EXPECT_EQ(d.sampling_window[1], 12.0);
    EXPECT_EQ(d.sampling_window.size(), 4u);
}

TEST(SignalDecay, SpectrumPeakBelow150Hz)
{
    signal_decay d(2, nullptr);
    d.computeSpectrum(0, {}, 1000.0);
    // An empty trace still writes its result, replacing the start values -2 and 50 by zeros.
    EXPECT_DOUBLE_EQ(d.measured_amplitude[0], 0.0);
    EXPECT_DOUBLE_EQ(d.freqs[0], 0.0);

    d.computeSpectrum(1, {1, 1, 1}, 1000.0); // N = 4: DC 0.75; 250 Hz is beyond the limit
    // The sum 3 is divided by the padded length 4, not by the 3 samples given.
    EXPECT_DOUBLE_EQ(d.measured_amplitude[1], 0.75);
    EXPECT_DOUBLE_EQ(d.freqs[1], 0.0);

    // 125 Hz cosine over 8 samples at 1000 Hz: bin 1, magnitude 0.5.
    std::vector<double> wave(8);
    for (int i = 0; i < 8; ++i)
        wave[i] = std::cos(2 * std::numbers::pi * 125.0 * i / 1000.0);
    d.computeSpectrum(0, wave, 1000.0);
    // A real cosine splits its amplitude between the positive and the negative frequency, so one
    // bin holds half of it.
    EXPECT_NEAR(d.measured_amplitude[0], 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(d.freqs[0], 125.0);

    // A 250 Hz wave is not seen at all: only bins 0 and 1 are below 150 Hz.
    for (int i = 0; i < 8; ++i)
        wave[i] = std::cos(2 * std::numbers::pi * 250.0 * i / 1000.0);
    d.computeSpectrum(0, wave, 1000.0);
    EXPECT_NEAR(d.measured_amplitude[0], 0.0, 1e-12);

    // An index equal to the receiver count throws here, whereas setSamplingWindow() ignores a bad
    // index.
    EXPECT_THROW(d.computeSpectrum(2, {1.0}, 1000.0), std::out_of_range);
}

TEST(SignalDecay, MeasuredAttenuationRelativeToTheReference)
{
    signal_decay d(4, nullptr);
    d.shotPos2d = {0.0, 0.0};
    d.receiverPositions = {{2, 0}, {5, 0}, {10, 0}, {20, 0}};
    d.measured_amplitude = {4.0, 8.0, 1.0, -2.0};
    d.attenuation = {0.5, 0.5, 0.5, 0.5};
    // The reference amplitude, 4.0, comes from this receiver. The distance limit is a separate
    // field: receiver 0 lies at 2, well inside the limit of 5.
    d.refReceiver = 0;
    d.refDistance = 5.0;
    d.computeMeasuredAttenuation();
    EXPECT_DOUBLE_EQ(d.attenuation[0], 0.5);                 // inside the reference distance
    EXPECT_DOUBLE_EQ(d.attenuation[1], 0.5);                 // exactly at it
    EXPECT_NEAR(d.attenuation[2], 20 * std::log10(4.0), 1e-12); // about 12.04 dB
    EXPECT_DOUBLE_EQ(d.attenuation[3], 0.5);                 // no amplitude

    d.measured_amplitude[0] = 0.0; // reference amplitude 0: minus infinity, no message
    testing::internal::CaptureStderr();
    d.computeMeasuredAttenuation();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(std::isinf(d.attenuation[2]) && d.attenuation[2] < 0);

    d.measured_amplitude[0] = -1.0; // negative reference: NaN and the "nan" text
    testing::internal::CaptureStderr();
    d.computeMeasuredAttenuation();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "nan");
    EXPECT_TRUE(std::isnan(d.attenuation[2]));

    // Neither one past the end nor the unset value -1 is accepted as a reference.
    d.refReceiver = 4;
    EXPECT_THROW(d.computeMeasuredAttenuation(), std::out_of_range);
    d.refReceiver = -1;
    EXPECT_THROW(d.computeMeasuredAttenuation(), std::out_of_range);

    // Attenuation grows to the amplitude count; receivers beyond the known positions keep their value.
    signal_decay e(2, nullptr);
    // Cleared so that the growth to two entries can be seen. Receiver 0 is not beyond distance 0
    // and receiver 1 has no position, so both new entries stay at zero.
    e.attenuation.clear();
    e.measured_amplitude = {2.0, 1.0};
    e.receiverPositions = {{0, 0}};
    e.refReceiver = 0;
    e.refDistance = 0.0;
    e.computeMeasuredAttenuation();
    EXPECT_EQ(e.attenuation, (std::vector<double>{0.0, 0.0}));
}
