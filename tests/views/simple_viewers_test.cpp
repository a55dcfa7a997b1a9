// The simple trace viewer (wiggles, numbers, highlight, column clicks) and
// the wave type chooser.
#include "picture_checks.h"

#include "simpletraceviewer.h"
#include "ui_wave_type_chooser.h"
#include "wave_type_chooser.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Square wave that flips sign every five samples: 0 to 4 hold -amplitude, 5 to 9 +amplitude. An
// amplitude of 0 still yields n samples, unlike a default RawTrace{}.
RawTrace wiggle(double amplitude, int n = 50)
{
    RawTrace t;
    std::vector<double> samples;
    for (int i = 0; i < n; ++i)
        samples.push_back(amplitude * ((i / 5) % 2 ? 1 : -1));
    t.samples = std::move(samples);
    return t;
}

void press(QWidget& w, double x)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, 50), w.mapToGlobal(QPointF(x, 50)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the press before returning, so a spy can be read straight after.
    QCoreApplication::sendEvent(&w, &e);
}

// Covers columns x0 up to but not including x1, clamped to the image; rows above 45 are left out
// of every count.
int countColour(const QImage& img, int x0, int x1, bool (*match)(QColor))
{
    int n = 0;
    for (int y = 45; y < img.height(); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x)
            n += match(img.pixelColor(x, y));
    return n;
}

} // namespace

TEST(SimpleTraceViewer, ColumnsClicksAndHighlight)
{
    SimpleTraceViewer v;
    v.resize(300, 200);
    QSignalSpy spy(&v, &SimpleTraceViewer::triggerChannelChanged);
    press(v, 100);
    EXPECT_EQ(spy.count(), 0) << "no traces, no signal";
    const QImage empty = v.grab().toImage();
    EXPECT_EQ(countColour(empty, 0, 300, [](QColor c) { return c != QColor(Qt::white); }), 0);

    v.setTraces({wiggle(1.0), RawTrace{}, wiggle(0.0), wiggle(5.0)}, 3);
    struct Case {
        double x;
        int trace;
    };
    // Four traces share 300 pixels, so the index is x / 75: 74 and 75 straddle the first border,
    // 160 gives 2 and 299 gives 3.
    for (const Case& c : {Case{0, 0}, Case{74, 0}, Case{75, 1}, Case{160, 2}, Case{299, 3}}) {
        spy.clear();
        press(v, c.x);
        ASSERT_EQ(spy.count(), 1) << c.x;
        EXPECT_EQ(spy.at(0).at(0).toInt(), c.trace) << c.x;
    }
    EXPECT_EQ(v.selectedTrace(), 3) << "the viewer leaves the choice to its listener";

    const QImage img = v.grab().toImage();
    auto red = [](QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; };
    auto dark = [](QColor c) { return c.red() < 80 && c.green() < 80 && c.blue() < 80; };
    // Columns of 75 pixels; swings reach 0.8 of a column to each side.
    EXPECT_GT(countColour(img, 225, 300, red), 50) << "trace 4 highlighted";
    // Trace index 3 is centred on 262.5 and may swing 60 pixels, reaching left to 202.5, so this
    // range stops at 200.
    EXPECT_EQ(countColour(img, 0, 200, red), 0);
    EXPECT_GT(countColour(img, 0, 75, dark), 50);
    // Trace 0 may swing right to 97.5 and trace 2 runs near 187, so neither reaches columns 100 to
    // 179.
    EXPECT_EQ(countColour(img, 100, 180, dark), 0) << "an empty trace draws nothing";
    // All-zero samples: a straight line on the column's centre.
    EXPECT_GT(countColour(img, 186, 190, dark), 100);
    EXPECT_EQ(countColour(img, 155, 183, dark), 0);

    v.setSelected(-1);
    EXPECT_EQ(countColour(v.grab().toImage(), 0, 300, red), 0);
    // The valid indices are 0 to 3; one past the end must highlight nothing, just like -1.
    v.setSelected(9);
    EXPECT_EQ(countColour(v.grab().toImage(), 0, 300, red), 0);
}

TEST(WaveTypeChooser, OpensOnPWave)
{
    WaveTypeChooser d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Select your wave type."));
    EXPECT_TRUE(d.form()->wave_p_button->isChecked());
    EXPECT_FALSE(d.isSWave());
    d.form()->wave_s_button->setChecked(true);
    EXPECT_TRUE(d.isSWave());
    // show() returns at once, where exec() would block before the button could be clicked.
    d.show();
    d.form()->buttonBox->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // Cancel hid the dialog, so it is shown again for the second button.
    d.show();
    d.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}
