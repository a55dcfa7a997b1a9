// Attenuation plot: series built from the survey's amplitude records.
#include "plot_attenuation.h"

#include "amplitude_survey.h"
#include "tomodocument.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using amplitudes::Survey;

// A plain function with one signature, because the overloaded std::isnan could not be passed to
// std::all_of by name alone.
bool isNaN(double v) { return std::isnan(v); }

} // namespace

// One curve per shot is expected, holding the natural logarithm of the measured amplitudes against
// receiver position.
TEST(PlotAttenuation, AmplitudeSeriesPerShot)
{
    Survey s;
    s.doc.att_array[1].measured_amplitude[2] = pickstate::NoPick; // no pick: a gap
    s.doc.traceSets[2].trigger_channel_index = 0;    // the trigger is not a receiver
    plot_attenuation plot;
    EXPECT_EQ(plot.objectName(), "plot_attenuation");
    plot.document = &s.doc;
    plot.selectedShot = 1;
    plot.loadAmplitudeSeries();

    ASSERT_EQ(plot.shotSeries.size(), 3u);
    const PlotSeries& first = plot.shotSeries[0];
    EXPECT_EQ(first.x, (std::vector<double>{0, 10, 20, 30, 40}));
    EXPECT_DOUBLE_EQ(first.y[0], std::log(8.0));
    // An amplitude below 1 gives a negative value and is still plotted: ln 0.5 is about -0.69,
    // while ln 8 is about 2.08.
    EXPECT_DOUBLE_EQ(first.y[4], std::log(0.5));
    EXPECT_EQ(first.color, 0x444444);
    EXPECT_EQ(first.darkColor, 0x999999);
    EXPECT_EQ(first.width, 1);
    EXPECT_EQ(first.style, 0);

    const PlotSeries& selected = plot.shotSeries[1];
    EXPECT_EQ(selected.color, 0xff0000);
    EXPECT_EQ(selected.darkColor, 0xff0000);
    EXPECT_EQ(selected.width, 2);
    // A missing pick stays in the series as NaN, so x and y keep the same length and index 2 still
    // means the receiver at x = 20.
    EXPECT_TRUE(isNaN(selected.y[2]));

    // The trigger channel is handled differently from a missing pick: its position is dropped
    // altogether, which leaves four points starting at x = 10.
    EXPECT_EQ(plot.shotSeries[2].x, (std::vector<double>{10, 20, 30, 40}));

    // An index of -1 selects no shot. The colours are set while the series are built, so they are
    // loaded again before being checked.
    plot.selectedShot = -1;
    plot.loadAmplitudeSeries();
    for (const PlotSeries& ps : plot.shotSeries)
        EXPECT_EQ(ps.color, 0x444444);
}

TEST(PlotAttenuation, AttenuationSeriesMeasuredThenComputed)
{
    Survey s;
    s.doc.att_array[0].attenuation = {0, 0, 0, 0, 0};
    plot_attenuation plot;
    plot.document = &s.doc;
    plot.selectedShot = 2;
    plot.loadAttenuationSeries();
    // Three shots give two curves each, interleaved: the measured curve of shot i is at 2 * i and
    // its computed one at 2 * i + 1. Shot 2 therefore starts at index 4.
    ASSERT_EQ(plot.shotSeries.size(), 6u);

    // Shot 0: no positive attenuation, no measured curve; the computed one is red.
    EXPECT_TRUE(std::all_of(plot.shotSeries[0].y.begin(), plot.shotSeries[0].y.end(), isNaN));
    EXPECT_EQ(plot.shotSeries[0].color, 0x222222);
    EXPECT_EQ(plot.shotSeries[0].darkColor, 0xbbbbbb);
    EXPECT_EQ(plot.shotSeries[1].y, (std::vector<double>{0, 5, 11, 17, 23}));
    EXPECT_EQ(plot.shotSeries[1].color, 0xff0000);
    for (const PlotSeries& ps : plot.shotSeries)
        EXPECT_EQ(ps.style, 2);

    const PlotSeries& measured = plot.shotSeries[2];
    // The reference receiver has 0 dB relative to itself. Zero is not a positive attenuation, so
    // it becomes a gap, while the 6 dB of the next receiver passes unchanged.
    EXPECT_TRUE(isNaN(measured.y[0]));
    EXPECT_EQ(measured.y[1], 6.0);
    EXPECT_EQ(plot.shotSeries[4].color, 0xff0000); // the selected shot
}

TEST(PlotAttenuation, ReceiversOutOfTheAnalysisHaveNoMeasuredAttenuation)
{
    // Shot 0 loses receiver 3 (taken out with Shift) and receiver 4 (rejected
    // by quality control); shot 1 has lost its reference receiver. The stored
    // decibels stay in the records.
    Survey s;
    // The attenuation entries of these two receivers still hold 18 and 24 dB, so the gaps expected
    // below can come only from the marks in the amplitudes.
    s.doc.att_array[0].measured_amplitude[3] = pickstate::NoPick;
    s.doc.att_array[0].measured_amplitude[4] = pickstate::Rejected;
    s.doc.att_array[1].refReceiver = -1;
    plot_attenuation plot;
    plot.document = &s.doc;
    plot.loadAttenuationSeries();
    ASSERT_EQ(plot.shotSeries.size(), 6u);
    const std::vector<double>& first = plot.shotSeries[0].y;
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[1], 6.0);
    EXPECT_EQ(first[2], 12.0);
    EXPECT_TRUE(isNaN(first[3])) << first[3];
    EXPECT_TRUE(isNaN(first[4])) << first[4];
    // Without a reference receiver the whole measured curve of shot 1 is blank, although its
    // record still holds 6 to 24 dB.
    for (double dB : plot.shotSeries[2].y)
        EXPECT_TRUE(isNaN(dB)) << dB;
    // The computed curves stay: they are the model's.
    EXPECT_EQ(plot.shotSeries[1].y, (std::vector<double>{0, 5, 11, 17, 23}));
    EXPECT_EQ(plot.shotSeries[3].y, (std::vector<double>{0, 5, 11, 17, 23}));
}

TEST(PlotAttenuation, InconsistentRecordsNeverThrow)
{
    Survey s;
    s.doc.ttArray.pop_back();                          // shot 2 without its traveltime record
    s.doc.ttArray[1].indexStesa = 7;                   // a spread that does not exist
    s.doc.att_array[0].attenuation.resize(2);          // shorter than the amplitudes
    s.doc.att_array[0].computed_attenuation.clear();
    s.doc.traceSets.resize(1);                         // no trace set for shots 1 and 2
    plot_attenuation plot;
    plot.document = &s.doc;
    ASSERT_NO_THROW(plot.loadAttenuationSeries());
    // Broken records still take their two places, so the index arithmetic of 2 * i holds for the
    // shots after them.
    ASSERT_EQ(plot.shotSeries.size(), 6u);
    // The positions come from the spread and not from the shortened attenuation, so there are five
    // points and those without a value are NaN.
    EXPECT_EQ(plot.shotSeries[0].x.size(), 5u);
    EXPECT_TRUE(isNaN(plot.shotSeries[0].y[3]));
    EXPECT_TRUE(isNaN(plot.shotSeries[1].y[0]));
    // Shots 1 and 2 have no usable spread, one through its index and one through the lost record,
    // so their curves have no positions at all.
    EXPECT_TRUE(plot.shotSeries[2].x.empty());
    EXPECT_TRUE(plot.shotSeries[4].x.empty());
    ASSERT_NO_THROW(plot.loadAmplitudeSeries());
    EXPECT_EQ(plot.shotSeries.size(), 3u);
}

TEST(PlotAttenuation, WithoutDocumentKeepsTheLastSeries)
{
    plot_attenuation plot;
    PlotSeries kept;
    kept.x = {1, 2};
    kept.y = {3, 4};
    plot.shotSeries = {kept};
    plot.loadAmplitudeSeries();
    plot.loadAttenuationSeries();
    // With no document set, both loaders return without touching the series already there.
    EXPECT_EQ(plot.shotSeries.size(), 1u);

    // A document without shots is a different case from no document: here the old series are
    // replaced by none.
    TomoDocument empty;
    plot.document = &empty;
    plot.loadAmplitudeSeries();
    EXPECT_TRUE(plot.shotSeries.empty());
    plot.loadAttenuationSeries();
    EXPECT_TRUE(plot.shotSeries.empty());
}

TEST(PlotAttenuation, PaintDrawsTheSelectedShotInRed)
{
    Survey s;
    for (int mode : {0, 1}) {
        for (std::int64_t selected : {std::int64_t(-1), std::int64_t(1)}) {
            plot_attenuation plot;
            plot.document = &s.doc;
            plot.showAttenuation = mode;
            plot.selectedShot = selected;
            plot.resize(500, 300);
            QImage img(plot.size(), QImage::Format_ARGB32);
            // A new QImage holds undefined pixels, and stray red ones would be counted below.
            img.fill(Qt::white);
            plot.render(&img);
            EXPECT_TRUE(plot.autoYMin);
            // No loader is called before this, so painting itself builds the series: two per shot
            // for attenuation, one for amplitude.
            EXPECT_EQ(plot.series.size(), mode ? 6u : 3u);
            int red = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QRgb c = img.pixel(x, y);
                    // Pure red, 0xff0000, passes, while the grey 0x444444 has 68 in each channel
                    // and fails.
                    red += qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
                }
            // Amplitude mode without a selection has no red; every other case has
            // (the computed attenuation is always red).
            if (mode == 0 && selected < 0)
                EXPECT_EQ(red, 0);
            else
                EXPECT_GT(red, 20) << mode << " " << selected;
        }
    }
}
