// Palette editor: handles, dragging, adding, recolouring and deleting stops.
#include "marlixgui/widgets/colorpalettewidget.h"

#include "prompt_service.h"
#include "scripted_prompt_service.h"
#include "shared_constants.h"

#include <QApplication>
#include <QImage>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QGroupBox>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Drives a palette editor widget directly and checks that its sliders, range boxes, labels and
// colour bar stay in step with the palette it holds. Helpers build a palette from stop positions,
// show the widget, send it synthetic mouse events and answer the modal add-stop dialog. The tests
// then change a range, drag, add, recolour or delete a stop, and compare the slider values with
// the stored positions. Sliders count in hundredths of a display unit, so 30 on a 0 to 100 range
// is 3000, while stops are stored as fractions of the range.
ColorPalette paletteWith(std::vector<double> positions, double min, double max, bool editable = true)
{
    ColorPalette p;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Colours run from blue to red by index, not by position: three stops give t = 0, 0.5 and
        // 1, whatever their positions. A lone stop takes t = 0, which avoids dividing zero by
        // zero.
        const double t = positions.size() > 1 ? double(i) / double(positions.size() - 1) : 0.0;
        p.color_gradient.push_back(GradientColorPoint(t, 0.0, 1.0 - t, positions[i]));
    }
    p.min_db = min;
    p.max_db = max;
    p.is_editable = editable;
    p.name = "test";
    return p;
}

// A shown widget, so handles have their real geometry.
struct ShownEditor {
    ColorPaletteWidget w;
    explicit ShownEditor(const ColorPalette& p)
    {
        w.resize(700, 160);
        w.setPalette(p);
        w.show();
        // Lets the pending show and layout events run before a test asks for knob centres or sends
        // mouse events.
        QApplication::processEvents();
    }
};

// Sends the event straight to the editor, not to the child under the point, so the editor's own
// hit test decides which knob was meant. sendEvent delivers synchronously and takes no ownership,
// so an event on the stack is enough and the result can be checked as soon as this returns.
void press(ColorPaletteWidget& w, QPoint at)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), QPointF(w.mapToGlobal(at)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

void dragTo(ColorPaletteWidget& w, QPoint at)
{
    // A move is caused by no button, hence NoButton first; the held left button goes in the second
    // argument, and that is what makes this a drag. The handle that moves is the one already
    // selected, so a press or a direct write to selectedHandle has to come first.
    QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(w.mapToGlobal(at)), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// Runs `action` (which opens the add-stop dialog) and handles the dialog with
// `answer` once it shows; the dialog is rejected if `answer` leaves it open.
void withAddDialog(const std::function<void()>& action, const std::function<void(AddHandleDialog&)>& answer,
                   bool* seen = nullptr)
{
    // Reset before anything runs, so a caller can start with true and still learn that no dialog
    // came up.
    if (seen)
        *seen = false;
    // The action blocks inside the dialog's own event loop, so the answer has to come from a timer
    // that this loop serves. The lambda captures locals by reference, which holds because the
    // timer is a local too and is gone when the function returns.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<AddHandleDialog*>(top);
            if (d && d->isVisible()) {
                // Stopped before the answer runs, so that events handled during the answer cannot
                // fire the poll again on the same dialog.
                poll.stop();
                if (seen)
                    *seen = true;
                answer(*d);
                // An answer that only inspects the dialog would otherwise leave the action blocked
                // and the test hanging.
                if (d->isVisible())
                    d->reject();
                return;
            }
        }
    });
    poll.start();
    action();
    // Needed when no dialog appeared, since the timer is then still running.
    poll.stop();
}

// Reads the stored palette, not the sliders, so a test comparing both notices when they drift
// apart.
std::vector<double> positions(const ColorPaletteWidget& w)
{
    std::vector<double> out;
    for (const GradientColorPoint& s : w.palette.color_gradient)
        out.push_back(s.mval);
    return out;
}

} // namespace

TEST(ColorPaletteWidget, ShowsOneHandlePerStop)
{
    ColorPaletteWidget w;
    w.setPalette(ColorPalette::fromPreset(0));
    ASSERT_EQ(w.handles.size(), 2u);
    // The slider range is the palette range times 100: 0 to 99.99 becomes 0 to 9999.
    EXPECT_EQ(w.handles[0]->minimum(), 0);
    EXPECT_EQ(w.handles[0]->maximum(), 9999);
    EXPECT_EQ(w.handles[0]->value(), 0);
    EXPECT_EQ(w.handles[1]->value(), 9999);
    EXPECT_EQ(w.handles[1]->index, 1);
    EXPECT_FALSE(w.editable);
    // isHidden rather than isVisible: this widget is not shown, so isVisible would be false for
    // its children whether or not they had been hidden.
    EXPECT_TRUE(w.addButton->isHidden());
    EXPECT_TRUE(w.selectedHandleBox->isHidden());
    EXPECT_EQ(w.minValueBox->value(), 0.0);
    EXPECT_EQ(w.maxValueBox->value(), 99.99);

    // The colour bar: one stop per gradient point with its colour name.
    EXPECT_TRUE(w.gradientPreview->styleSheet().endsWith(
        "qlineargradient( x1: 0, y1: 0, x2: 1, y2: 0, stop:0 #000000, stop:1 #ffffff);"));

    w.setPalette(paletteWith({0.0, 0.5, 1.0}, 0.0, 99.99));
    ASSERT_EQ(w.handles.size(), 3u);
    EXPECT_EQ(w.handles[1]->value(), 4999); // trunc(49.995 * 100)
    EXPECT_FALSE(w.addButton->isHidden());
    EXPECT_EQ(w.handles[1]->styleSheet(),
              "QSlider::handle:horizontal {background-color:" + w.handles[1]->color.name() + ";}");
}

TEST(ColorPaletteWidget, RangeChangesKeepPositionsAndRefuseInversions)
{
    ColorPaletteWidget w;
    w.setPalette(paletteWith({0.0, 0.5, 1.0}, 0.0, 99.99));
    QSignalSpy modified(&w, &ColorPaletteWidget::modified);

    w.maxValueBox->setValue(200.0);
    EXPECT_EQ(w.palette.max_db, 200.0);
    EXPECT_EQ(w.handles[1]->position, 0.5);
    EXPECT_EQ(w.handles[1]->maximum(), 20000);
    // The fraction stays and the slider value follows the new range: 0.5 * 200 * 100 = 10000.
    EXPECT_EQ(w.handles[1]->value(), 10000);
    EXPECT_EQ(w.palette.color_gradient[1].mval, 0.5);
    EXPECT_EQ(modified.count(), 1);

    w.minValueBox->setValue(1000.0); // above the maximum: refused
    EXPECT_EQ(w.palette.min_db, 0.0);
    EXPECT_EQ(w.minValueBox->value(), 0.0);

    w.setPalette(paletteWith({0.0, 1.0}, 0.0, 100.7));
    // 100.5 is still below the real maximum of 100.7, yet it is refused because the comparison
    // also uses the whole-number part.
    w.minValueBox->setValue(100.5); // above the maximum cut to 100
    EXPECT_EQ(w.palette.min_db, 0.0);

    w.setPalette(paletteWith({0.0, 1.0}, -0.9, -0.5));
    // Cutting -0.5 gives 0, and -0.3 lies below that, so the cut value alone would let this
    // through; the uncut maximum has to be compared as well.
    w.minValueBox->setValue(-0.3); // above a negative maximum (whose cut is 0)
    EXPECT_EQ(w.palette.min_db, -0.9);
    w.maxValueBox->setValue(-1.0); // below the minimum
    EXPECT_EQ(w.palette.max_db, -0.5);

    w.setPalette(paletteWith({0.0, 0.5, 1.0}, 250.0, 3500.0));
    // Labels carry two significant digits: a quarter of the way is 250 + 3250 / 4 = 1062.5, shown
    // as 1.1e+03. In the last case below, 62.4 becomes 62.
    EXPECT_EQ(w.quarterLabel->text(), "1.1e+03");
    EXPECT_EQ(w.middleLabel->text(), "1.9e+03");
    EXPECT_EQ(w.threeQuarterLabel->text(), "2.7e+03");
    w.setPalette(paletteWith({0.0, 1.0}, 0.0, 124.8));
    EXPECT_EQ(w.middleLabel->text(), "62");
}

// A range of small values (a gradient or density layer) is shown with the
// digits it needs and kept as given: loading it is no edit of it, nor is a
// refused bound.
TEST(ColorPaletteWidget, SmallRangesAreShownAndKeptAsGiven)
{
    const struct {
        double min, max;
        const char* minText;
        const char* maxText;
    } cases[] = {
        {0.0, 2.0 / 3.0, "0.000000", "0.666667"},
        {0.004, 0.036, "0.00400", "0.03600"},
        {0.0071, 0.0213, "0.00710", "0.02130"},
        {300.0, 3000.0, "300.00", "3000.00"},
    };
    ColorPaletteWidget w;
    // Created before the loop, so the final count covers each load and each refused bound.
    QSignalSpy modified(&w, &ColorPaletteWidget::modified);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxText);
        w.setPalette(paletteWith({0.0, 0.5, 1.0}, c.min, c.max));
        EXPECT_EQ(w.palette.min_db, c.min);
        // Compared exactly on purpose: 2/3 is displayed as 0.666667, and writing that rounded text
        // back into the palette would fail here.
        EXPECT_EQ(w.palette.max_db, c.max);
        EXPECT_EQ(w.minValueBox->cleanText(), QString::fromLatin1(c.minText));
        EXPECT_EQ(w.maxValueBox->cleanText(), QString::fromLatin1(c.maxText));
        w.maxValueBox->setValue(c.min - 1.0); // below the minimum: refused
        EXPECT_EQ(w.palette.max_db, c.max);
        EXPECT_EQ(w.maxValueBox->cleanText(), QString::fromLatin1(c.maxText));
    }
    EXPECT_EQ(modified.count(), 0);
}

TEST(ColorPaletteWidget, SelectingAndDraggingKeepStopsBetweenTheirNeighbours)
{
    ShownEditor e(paletteWith({0.0, 0.3, 0.6, 1.0}, 0.0, 100.0));
    ColorPaletteWidget& w = e.w;
    ASSERT_EQ(w.handles[1]->value(), 3000);
    ASSERT_EQ(w.handles[2]->value(), 6000);
    QSignalSpy modified(&w, &ColorPaletteWidget::modified);

    // End stops never move and cannot be deleted from the button.
    press(w, w.knobCentre(0));
    ASSERT_EQ(w.selectedHandle, 0);
    EXPECT_FALSE(w.deleteButton->isEnabled());
    dragTo(w, QPoint(w.width() / 2, w.knobCentre(0).y()));
    // The end stops hold the ends of the range, so a drag leaves them alone and emits nothing; the
    // modified count further down relies on that.
    EXPECT_EQ(w.handles[0]->value(), 0);
    press(w, w.knobCentre(3));
    ASSERT_EQ(w.selectedHandle, 3);
    EXPECT_FALSE(w.deleteButton->isEnabled());
    dragTo(w, QPoint(0, w.knobCentre(3).y()));
    EXPECT_EQ(w.handles[3]->value(), 10000);

    press(w, w.knobCentre(2));
    ASSERT_EQ(w.selectedHandle, 2);
    EXPECT_TRUE(w.deleteButton->isEnabled());
    EXPECT_TRUE(w.colorButton->isEnabled());
    EXPECT_TRUE(w.handles[2]->styleSheet().contains("border: 8px solid"));

    dragTo(w, QPoint(0, w.knobCentre(2).y())); // onto and past the left neighbour
    // A dragged stop halts 50 slider units from its neighbour: 3000 + 50 = 3050, stored as 3050 /
    // 10000 = 0.305. To the right it is 10000 - 50 = 9950, stored as 0.995.
    EXPECT_EQ(w.handles[2]->value(), 3050);
    EXPECT_DOUBLE_EQ(w.palette.color_gradient[2].mval, 0.305);
    EXPECT_EQ(modified.count(), 1);

    dragTo(w, QPoint(w.width() - 1, w.knobCentre(2).y())); // past the right neighbour
    EXPECT_EQ(w.handles[2]->value(), 9950);
    EXPECT_EQ(positions(w), (std::vector<double>{0.0, 0.3, 0.995, 1.0}));

    // A click away from every knob keeps the selection.
    press(w, QPoint(w.knobCentre(1).x(), 0));
    EXPECT_EQ(w.selectedHandle, 2);
}

TEST(ColorPaletteWidget, TightNeighboursAreNeverPassed)
{
    // Neighbours 30 slider units apart: the 50-unit gap would jump past them.
    ShownEditor e(paletteWith({0.0, 0.3, 0.301, 0.303, 1.0}, 0.0, 100.0));
    ColorPaletteWidget& w = e.w;
    press(w, w.knobCentre(2));
    w.selectedHandle = 2; // knobs this close overlap; make sure the middle one is selected
    dragTo(w, QPoint(0, w.knobCentre(2).y()));
    const int prev = w.handles[1]->value(), mine = w.handles[2]->value(), next = w.handles[3]->value();
    EXPECT_LT(prev, mine);
    EXPECT_LT(mine, next);
    const std::vector<double> pos = positions(w);
    EXPECT_TRUE(std::is_sorted(pos.begin(), pos.end()));
}

TEST(ColorPaletteWidget, EqualMinimumAndMaximumGiveNoNaN)
{
    ShownEditor e(paletteWith({0.0, 0.5, 1.0}, 50.0, 50.0));
    ColorPaletteWidget& w = e.w;
    // With no range, (value - min) / (max - min) would be 0 / 0. A NaN would also upset later
    // ordering, since it compares false with everything.
    for (const SliderHandle* h : w.handles)
        EXPECT_FALSE(std::isnan(h->position));
    w.selectedHandle = 1;
    dragTo(w, QPoint(10, w.knobCentre(1).y()));
    for (double p : positions(w))
        EXPECT_FALSE(std::isnan(p));
    // With nowhere to move, the drag must leave the stored fractions exactly as loaded rather than
    // recompute them.
    EXPECT_EQ(positions(w), (std::vector<double>{0.0, 0.5, 1.0}));

    // No room for a stop between the ends: a message, no dialog, nothing added.
    ScriptedPromptService script;
    // Declared after the script so that it is destroyed first, while the object it points to still
    // exists.
    ScopedPromptService scope(&script);
    bool seen = true;
    // The answer accepts, so a dialog that did open would add a stop and fail the size checks as
    // well.
    withAddDialog([&] { w.addHandle(); }, [](AddHandleDialog& d) { d.accept(); }, &seen);
    EXPECT_FALSE(seen);
    EXPECT_EQ(script.count(PromptService::Kind::Warning), 1u);
    EXPECT_EQ(w.handles.size(), 3u);
    EXPECT_EQ(w.palette.color_gradient.size(), 3u);
}

TEST(ColorPaletteWidget, AddStopProposalsAndResults)
{
    ColorPaletteWidget w;
    ColorPalette p = paletteWith({0.0, 1.0}, 250.0, 3500.0);
    w.setPalette(p);
    QSignalSpy modified(&w, &ColorPaletteWidget::modified);

    int proposed = 0;
    int lo = 0, hi = 0;
    withAddDialog([&] { w.addHandle(); },
                  [&](AddHandleDialog& d) {
                      proposed = d.valueBox->value();
                      lo = d.valueBox->minimum();
                      hi = d.valueBox->maximum();
                      d.reject();
                  });
    // Proposals keep 50 display units from each end: 250 + 50 = 300 and 3500 - 50 = 3450.
    EXPECT_EQ(proposed, 300);
    EXPECT_EQ(lo, 300);
    EXPECT_EQ(hi, 3450);
    // Cancelled: nothing added, nothing signalled.
    EXPECT_EQ(w.handles.size(), 2u);
    EXPECT_EQ(w.palette.color_gradient.size(), 2u);
    EXPECT_EQ(modified.count(), 0);

    // Confirmed: the stop goes in order, coloured by the gradient there, and is selected.
    withAddDialog([&] { w.addHandle(); }, [&](AddHandleDialog& d) { d.accept(); });
    ASSERT_EQ(w.handles.size(), 3u);
    EXPECT_EQ(w.selectedHandle, 1);
    // The dialog works in whole display units, so 300 becomes slider value 30000. Its stored
    // fraction is 5000 / 325000, about 0.0154.
    EXPECT_EQ(w.handles[1]->value(), 30000);
    EXPECT_DOUBLE_EQ(w.palette.color_gradient[1].mval, (30000.0 - 25000.0) / (350000.0 - 25000.0));
    EXPECT_EQ(w.handles[2]->index, 2);
    EXPECT_EQ(modified.count(), 1);
    EXPECT_TRUE(w.deleteButton->isEnabled());

    // With a stop at 300 selected the proposal is 350; without a selection 301.
    withAddDialog([&] { w.addHandle(); },
                  [&](AddHandleDialog& d) {
                      proposed = d.valueBox->value();
                      d.reject();
                  });
    // The proposal starts from the selected stop, 300 + 50. Without a selection it is 300 again,
    // which is now taken, hence 301.
    EXPECT_EQ(proposed, 350);
    w.selectedHandle = -1;
    withAddDialog([&] { w.addHandle(); },
                  [&](AddHandleDialog& d) {
                      proposed = d.valueBox->value();
                      // A used value disables OK with the message.
                      d.valueBox->setValue(300);
                      EXPECT_FALSE(d.buttonBox->button(QDialogButtonBox::Ok)->isEnabled());
                      EXPECT_EQ(d.errorLabel->text(), "ERROR. Color already set for this value.");
                      d.valueBox->setValue(1000);
                      EXPECT_TRUE(d.buttonBox->button(QDialogButtonBox::Ok)->isEnabled());
                      EXPECT_TRUE(d.errorLabel->text().isEmpty());
                      d.accept();
                  });
    EXPECT_EQ(proposed, 301);
    ASSERT_EQ(w.handles.size(), 4u);
    // 1000 falls between 300 and 3500, so the new stop lands at index 2 and the end stop moves to
    // index 3.
    EXPECT_EQ(w.handles[2]->value(), 100000);
    const std::vector<double> pos = positions(w);
    EXPECT_TRUE(std::is_sorted(pos.begin(), pos.end()));
}

TEST(ColorPaletteWidget, RecolourThroughThePromptService)
{
    ColorPaletteWidget w;
    w.setPalette(paletteWith({0.0, 0.5, 1.0}, 0.0, 100.0));
    ScriptedPromptService script;
    ScopedPromptService scope(&script);
    QSignalSpy modified(&w, &ColorPaletteWidget::modified);

    w.updateHandleColor(); // nothing selected: no prompt
    EXPECT_EQ(script.count(PromptService::Kind::Color), 0u);

    w.selectedHandle = 1;
    // A copy, not a reference, because the comparison after the cancelled prompt needs the earlier
    // value.
    const GradientColorPoint before = w.palette.color_gradient[1];
    // Answers are queued before the call that asks for them, since the prompt is answered within
    // that call.
    script.answerCancel();
    w.updateHandleColor();
    EXPECT_EQ(script.count(PromptService::Kind::Color), 1u);
    EXPECT_EQ(w.palette.color_gradient[1], before);
    EXPECT_EQ(modified.count(), 0);

    script.answerColor(QColor(255, 128, 0));
    w.updateHandleColor();
    EXPECT_EQ(w.handles[1]->color, QColor(255, 128, 0));
    // Channels are stored as fractions of 255, so 128 becomes about 0.502, and the colour bar
    // writes the same value as hex 80.
    EXPECT_DOUBLE_EQ(w.palette.color_gradient[1].mg, 128 / 255.0);
    EXPECT_EQ(w.palette.color_gradient[1].mval, 0.5);
    EXPECT_EQ(modified.count(), 1);
    EXPECT_TRUE(w.gradientPreview->styleSheet().contains("stop:0.5 #ff8000"));
}

TEST(ColorPaletteWidget, DeleteAndStaleSelection)
{
    ColorPaletteWidget w;
    w.setPalette(paletteWith({0.0, 0.25, 0.5, 0.75, 1.0}, 0.0, 100.0));
    QSignalSpy modified(&w, &ColorPaletteWidget::modified);
    w.selectedHandle = 2;
    w.deleteHandle();
    // Index 2 now belongs to the stop at 0.75, so keeping the selection would make a second delete
    // remove a stop the user did not pick.
    EXPECT_EQ(w.selectedHandle, -1);
    EXPECT_FALSE(w.deleteButton->isEnabled());
    EXPECT_FALSE(w.colorButton->isEnabled());
    EXPECT_EQ(positions(w), (std::vector<double>{0.0, 0.25, 0.75, 1.0}));
    ASSERT_EQ(w.handles.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.handles[static_cast<std::size_t>(i)]->index, i);
    // The trailing space ends the number, so a stop such as 0.55 would not match.
    EXPECT_FALSE(w.gradientPreview->styleSheet().contains("stop:0.5 "));
    EXPECT_EQ(modified.count(), 1);
    w.deleteHandle(); // nothing selected
    EXPECT_EQ(w.handles.size(), 4u);

    // A selection kept across palettes is dropped when the new one has no such stop.
    w.selectedHandle = 3;
    w.setPalette(paletteWith({0.0, 1.0}, 0.0, 100.0));
    EXPECT_EQ(w.selectedHandle, -1);
    // Written past the check in setPalette, so each operation has to test the index itself before
    // using it on the two remaining handles.
    w.selectedHandle = 7; // stale even so: every operation ignores it
    ScriptedPromptService script;
    ScopedPromptService scope(&script);
    w.deleteHandle();
    w.updateHandleColor();
    dragTo(w, QPoint(5, 5));
    EXPECT_EQ(w.handles.size(), 2u);
    EXPECT_EQ(script.calls().size(), 0u);

    // A selection the new palette does have is kept.
    w.setPalette(paletteWith({0.0, 0.5, 1.0}, 0.0, 100.0));
    w.selectedHandle = 1;
    w.setPalette(paletteWith({0.0, 0.4, 1.0}, 0.0, 100.0));
    // The selection is kept by index, not by position: stop 1 stays selected although it moved
    // from 0.5 to 0.4.
    EXPECT_EQ(w.selectedHandle, 1);
}

TEST(ColorPaletteWidget, ReadOnlyPaletteIgnoresClicks)
{
    ShownEditor e(paletteWith({0.0, 0.5, 1.0}, 0.0, 100.0, false));
    press(e.w, e.w.knobCentre(1));
    EXPECT_EQ(e.w.selectedHandle, -1);
}

TEST(ColorPaletteWidget, ButtonIconsComeFromTheResources)
{
    for (const std::string& path : {addIconPath, deleteIconPath, colorIconPath}) {
        // Loaded as an image because a QIcon built from a file name is not null even when the file
        // is missing, so the icon checks below cannot prove that the resource exists.
        const QImage image(QString::fromStdString(path));
        EXPECT_FALSE(image.isNull()) << path;
        EXPECT_GE(image.width(), 16) << path;
    }
    ColorPaletteWidget w;
    EXPECT_FALSE(w.addButton->icon().isNull());
    EXPECT_FALSE(w.deleteButton->icon().isNull());
    EXPECT_FALSE(w.colorButton->icon().isNull());
    EXPECT_EQ(w.addButton->text(), "Add Slider ");
    EXPECT_EQ(w.colorButton->text(), "Set Selected Slider Color ");
    EXPECT_EQ(w.deleteButton->text(), "Delete Selected Slider ");
    EXPECT_EQ(w.selectedHandleBox->title(), "Selected Handle");
}
