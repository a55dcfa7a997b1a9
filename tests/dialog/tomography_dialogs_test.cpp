// The dialogs of a tomography run: settings, progress, the starting model with
// its layer rows and profile preview, and the AI busy indicator.

#include "aibusydialog.h"
#include "draw1dvelocityprofile.h"
#include "grid.h"
#include "progresstomography_dialog.h"
#include "runtomography_dialog.h"
#include "scripted_prompt_service.h"
#include "select_speed_dialog.h"
#include "setvelocitywidget.h"
#include "starting_model.h"
#include "tomodocument.h"
#include "units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Looks through all descendants of w for a widget of type T with exactly this object name. A miss
// is reported with the name and then returned as null, since EXPECT does not end the test.
template <typename T>
T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Keeps the process-wide unit system for one test.
struct UnitSystem {
    // Create it before the dialog or widget under test, so that the widget is built in these units
    // and is gone again before they change back.
    explicit UnitSystem(int system) { units::setUnitSystem(system); }
    // Goes back to metres, not to the system found at the start. As a destructor it also runs when
    // an ASSERT leaves the test early.
    ~UnitSystem() { units::setUnitSystem(0); }
};

// Goes through the real button, so the dialog's own handling of OK runs, including any refusal to
// close.
void clickOk(QDialog& d)
{
    child<QDialogButtonBox>(d, "buttonBox")->button(QDialogButtonBox::Ok)->click();
}

void clickCancel(QDialog& d)
{
    child<QDialogButtonBox>(d, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
}

// ---------------------------------------------------------------------------
// Settings

TEST(TomographySettings, ImperialVelocitiesMakeAStableRoundTrip)
{
    UnitSystem feet(1);
    double minimum = 250.0;
    double maximum = 3500.0;
    // Each cycle feeds the accepted values into a new dialog. 250 m/s is 820.2 ft/s and shows as
    // 820, which reads back as 249.94 m/s and shows as 820 again. 3500 m/s is 11482.9 ft/s and
    // must be rounded to 11483; cutting off the decimals would give 11482.
    for (int cycle = 0; cycle < 10; ++cycle) {
        runTomography_Dialog d;
        d.setVelocityRange(minimum, maximum);
        EXPECT_EQ(child<QSpinBox>(d, "minVelEdit")->value(), 820) << cycle;
        EXPECT_EQ(child<QSpinBox>(d, "maxVelEdit")->value(), 11483) << cycle;
        EXPECT_EQ(child<QSpinBox>(d, "minVelEdit")->suffix(), " ft/s");
        clickOk(d);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        minimum = d.minVelocity;
        maximum = d.maxVelocity;
        // The first accept moves the value from 250 to 249.94, and later cycles must not move it
        // further.
        EXPECT_NEAR(minimum, 249.94, 0.005) << cycle;
    }
}

TEST(TomographySettings, RangeIsShownAsGivenAndCrossChecksHoldTheOrder)
{
    runTomography_Dialog d;
    auto* minBox = child<QSpinBox>(d, "minVelEdit");
    auto* maxBox = child<QSpinBox>(d, "maxVelEdit");
    d.setVelocityRange(4000, 6000);
    EXPECT_EQ(minBox->value(), 4000);
    EXPECT_EQ(maxBox->value(), 6000);
    // The new maximum of 200 is below the old minimum of 4000. A setter that let the cross check
    // act between its two boxes would have one of the values changed.
    d.setVelocityRange(100, 200); // both below the previous minimum
    EXPECT_EQ(minBox->value(), 100);
    EXPECT_EQ(maxBox->value(), 200);

    d.setVelocityRange(250, 3500);
    minBox->setValue(4000);
    // The box being edited gives way: 4000 is pulled down to the maximum, and the maximum stays.
    EXPECT_EQ(minBox->value(), 3500);
    // The minimum now stands at 3500, so the range is set again before the other direction is
    // tried.
    d.setVelocityRange(250, 3500);
    maxBox->setValue(200);
    EXPECT_EQ(maxBox->value(), 250);
    maxBox->setValue(250); // equal values are allowed
    minBox->setValue(250);
    EXPECT_EQ(minBox->value(), 250);
    EXPECT_EQ(maxBox->value(), 250);
}

TEST(TomographySettings, SmoothingLengthLabel)
{
    // The label shows cells times cell size in the current unit, with at most two decimals in
    // these cases and no trailing zeros. Four cells of 1 m are 4 m, or 13.123 ft, shown as 13.12
    // ft. A cell size of zero gives "0 m".
    struct Case {
        int system;
        double cells;
        double cellSize;
        const char* shown;
    };
    const Case cases[] = {
        {0, 3, 0.25, "0.75 m"}, {0, 3, 0.0, "0 m"}, {1, 4, 1.0, "13.12 ft"}, {0, 5, 0.5, "2.5 m"}};
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so the dialog after the loop is back in metres.
        UnitSystem system(c.system);
        runTomography_Dialog d;
        d.setCellSize(c.cellSize);
        d.setSmoothingSize(c.cells);
        EXPECT_EQ(child<QLabel>(d, "label_8")->text(), QString::fromLatin1(c.shown)) << c.shown;
    }
    runTomography_Dialog d;
    d.setCellSize(1.0);
    child<QSpinBox>(d, "smooth_Edit")->setValue(7); // the label follows the box
    EXPECT_EQ(child<QLabel>(d, "label_8")->text(), "7 m");
}

TEST(TomographySettings, AcceptHandsBackTheForm)
{
    runTomography_Dialog d;
    d.setRelaxationFactor(0.55);
    // A fractional size loses its decimals: 4.9 is handed back as 4, not 5.
    d.setSmoothingSize(4.9);
    d.setAiFilter(true);
    // The order matters. Symmetric smoothing is ticked first, and ticking horizontal layering must
    // then clear it, as the two exclude each other.
    child<QCheckBox>(d, "symmetricSmoothCBox")->setChecked(true);
    child<QCheckBox>(d, "horizontal_layer_checkBox")->setChecked(true);
    EXPECT_FALSE(child<QCheckBox>(d, "symmetricSmoothCBox")->isChecked());
    // This box is the one that ends up in singleThread.
    child<QCheckBox>(d, "checkBox")->setChecked(true);
    child<QSpinBox>(d, "extIter_edit")->setValue(3);
    clickOk(d);
    EXPECT_EQ(d.externalIterations, 3);
    // Not touched above, so this is the form's own starting value.
    EXPECT_EQ(d.solverIterations, 20);
    EXPECT_EQ(d.smoothingSize, 4);
    EXPECT_EQ(d.smoothingType, 3); // untouched combo: ray based
    EXPECT_DOUBLE_EQ(d.relaxationFactor, 0.55);
    EXPECT_TRUE(d.aiFilter);
    EXPECT_TRUE(d.horizontalLayering);
    EXPECT_FALSE(d.symmetricSmoothing);
    EXPECT_TRUE(d.singleThread);
}

TEST(TomographySettings, CancelStoresNothing)
{
    runTomography_Dialog d;
    child<QSpinBox>(d, "extIter_edit")->setValue(2);
    child<QCheckBox>(d, "aiFilterCheckBox")->setChecked(true);
    clickCancel(d);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // The box said 2, but the member keeps its initial 10, because the form is copied to the
    // members on accept and not while editing.
    EXPECT_EQ(d.externalIterations, 10);
    EXPECT_FALSE(d.aiFilter);
}

// ---------------------------------------------------------------------------
// Progress

TEST(TomographyProgress, PercentIsTruncatedAndEachIterationHasItsLine)
{
    // With totals of 3 and 7 most steps are not whole percentages: 2 of 3 is 66.7 and must show
    // 66, where rounding would show 67.
    for (int total : {3, 5, 7}) {
        ProgressTomography_Dialog d;
        d.setTotalIterations(total);
        std::string expectedText;
        for (int i = 1; i <= total; ++i) {
            // The caller advances the counter, and it has to do so first, because the line written
            // next carries the counter's new value.
            d.completedIterations += 1.0;
            d.writeCompletedIteration();
            d.updateProgress();
            EXPECT_EQ(child<QProgressBar>(d, "progressBar")->value(), i * 100 / total) << total << " " << i;
            // The counter is a floating-point number but is logged without decimals, one line per
            // iteration.
            expectedText += "Completed iteration " + std::to_string(i) + "\n";
        }
        EXPECT_EQ(d.logText, expectedText);
        EXPECT_EQ(child<QTextBrowser>(d, "textBrowser")->toPlainText().toStdString(), expectedText);
    }
}

TEST(TomographyProgress, OnlyCancelAsksToStop)
{
    ProgressTomography_Dialog d;
    // Connected before the first click, so it counts the signals of all three ways of closing.
    QSignalSpy stops(&d, &ProgressTomography_Dialog::stopped);
    d.show();
    clickOk(d);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(stops.count(), 0);
    d.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key at once, with no event loop needed. Escape closes the dialog but
    // must not be taken for Cancel, so the run goes on.
    QCoreApplication::sendEvent(&d, &escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(stops.count(), 0);
    d.show();
    clickCancel(d);
    EXPECT_FALSE(d.isVisible());
    // One signal in total, and it came from the Cancel button.
    EXPECT_EQ(stops.count(), 1);
}

// ---------------------------------------------------------------------------
// Starting model

// A flat line of 21 geophones every 1 m with a grid of 20 rows of 1 m.
std::unique_ptr<TomoDocument> flatSurvey()
{
    auto doc = std::make_unique<TomoDocument>();
    std::vector<Point2D> spread;
    // The end is inclusive: 21 points span 20 m, all at height 100.
    for (int i = 0; i <= 20; ++i)
        spread.push_back({double(i), 100.0});
    doc->goephonesStringSet.push_back(spread);
    TravelTime shot;
    // Index 0 refers to the spread stored just above.
    shot.indexStesa = 0;
    shot.shotPos2d = {0.0, 100.0};
    // Both time lists need one entry per geophone; zeros will do, since these tests do not look at
    // times.
    shot.ttMisurati.assign(spread.size(), 0.0);
    shot.ttCalcolati.assign(spread.size(), 0.0);
    doc->ttArray.push_back(shot);
    // The geometry is prepared first because the length it returns sets the width of the grid.
    const double length = doc->prepareGridGeometry();
    EXPECT_TRUE(doc->initGrid(static_cast<int>(length), 20, 1.0, 4));
    return doc;
}

// flatSurvey with the layers applied; null when they were refused.
std::unique_ptr<TomoDocument> flatSurveyWithModel(const std::vector<speedLayer>& layers)
{
    auto doc = flatSurvey();
    std::string error;
    // ASSERT macros can't be used in a function that returns a value, so the failure is recorded
    // by hand. Callers must check for null before using the document.
    if (!startingmodel::apply(*doc, layers, &error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    return doc;
}

TEST(StartingModel, TwoLayersGiveStraightLinesBetweenTheirEnds)
{
    auto doc = flatSurvey();
    // The flags and a ray are set by hand, so that the checks after apply can see them cleared.
    doc->has_tomographic_info = true;
    doc->has_tomographic_attenuation = true;
    doc->rays = {{0, 1}};
    // A layer is written as top depth, top velocity, bottom depth, bottom velocity.
    const std::vector<speedLayer> layers = {{0, 300, 10, 1400}, {10, 1400, 20, 2500}};
    std::string error;
    ASSERT_TRUE(startingmodel::apply(*doc, layers, &error)) << error;
    const Grid& g = *doc->g;
    EXPECT_EQ(g.righe, 20);
    // Cells are stored row by row, so row times g.col plus column finds one. Row 5 lies halfway
    // down the first layer: 300 + 5 * 110 = 850 m/s, kept as its inverse.
    EXPECT_NEAR(g.cells[5 * g.col].slowness, 1.0 / 850.0, 1e-9);
    EXPECT_NEAR(g.cells[5 * g.col + 3].slowness, 1.0 / 850.0, 1e-9);
    EXPECT_NEAR(g.cells[0].slowness, 1.0 / 300.0, 1e-9);
    // Five metres into the second layer: 1400 + 5 * 110 = 1950.
    EXPECT_NEAR(g.cells[15 * g.col].slowness, 1.0 / 1950.0, 1e-9);
    EXPECT_EQ(doc->speedLayers.size(), 2u);
    EXPECT_FALSE(doc->has_tomographic_info);
    EXPECT_FALSE(doc->has_tomographic_attenuation);
    EXPECT_TRUE(doc->rays.empty()) << "rays traced through the model replaced";

    // Each layer gives a point for its top and one for its bottom, so the shared depth of 10
    // appears twice. That is how a step can be held at a single depth.
    const startingmodel::VelocityProfile profile(layers);
    EXPECT_EQ(profile.depths, (std::vector<double>{0, 10, 10, 20}));
    EXPECT_EQ(profile.velocities, (std::vector<double>{300, 1400, 1400, 2500}));
}

// The velocity of a row's top edge: within a layer on the straight line from
// its top to its bottom, across a gap on the line from one layer's bottom to
// the next one's top, above the first layer its top velocity and below the
// last its bottom velocity. A step between layers stays a step.
TEST(StartingModel, EachRowTakesTheLineOfTheLayerHoldingItsDepth)
{
    struct Probe {
        int row; // the depth of its top edge in metres, on 1 m cells
        double velocity;
    };
    struct Case {
        const char* what;
        std::vector<speedLayer> layers;
        std::vector<Probe> probes;
    };
    // At a shared depth the lower layer wins, so row 5 has 1500 in the first case. Across the gap
    // the velocity climbs 800 over 4 m, which puts 600 at 5 m. Where layers overlap, the upper one
    // holds down to its bottom: at 9 m it gives 1200 although the lower one would give 1300, and
    // from 10 m the lower one takes over with 1400.
    const Case cases[] = {
        {"faster below a step at 5 m",
         {{0, 300, 5, 300}, {5, 1500, 20, 1500}},
         {{0, 300}, {1, 300}, {2, 300}, {4, 300}, {5, 1500}, {6, 1500}, {13, 1500}, {19, 1500}}},
        {"slower below a step at 5 m",
         {{0, 1500, 5, 1500}, {5, 500, 20, 500}},
         {{1, 1500}, {4, 1500}, {5, 500}, {9, 500}, {16, 500}, {19, 500}}},
        {"two gradients meeting at 10 m",
         {{0, 300, 10, 1400}, {10, 1400, 20, 2500}},
         {{3, 630}, {7, 1070}, {9, 1290}, {11, 1510}, {12, 1620}, {17, 2170}}},
        {"the same layers listed bottom first",
         {{10, 1400, 20, 2500}, {0, 300, 10, 1400}},
         {{3, 630}, {12, 1620}}},
        {"a gap from 4 to 8 m",
         {{0, 400, 4, 400}, {8, 1200, 20, 1200}},
         {{2, 400}, {4, 400}, {5, 600}, {6, 800}, {7, 1000}, {8, 1200}, {15, 1200}}},
        {"one layer from 3 to 12 m",
         {{3, 600, 12, 1500}},
         {{0, 600}, {2, 600}, {3, 600}, {6, 900}, {11, 1400}, {12, 1500}, {19, 1500}}},
        {"a layer reaching into the next",
         {{0, 300, 10, 1300}, {6, 1000, 16, 2000}},
         {{5, 800}, {9, 1200}, {10, 1400}, {13, 1700}, {18, 2000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = flatSurveyWithModel(c.layers);
        ASSERT_NE(doc, nullptr);
        const Grid& g = *doc->g;
        // The probes use the row number as the depth, which holds as long as cells are 1 m high.
        ASSERT_DOUBLE_EQ(g.aLato, 1.0);
        // The first, middle and last columns are compared, because the model must not change along
        // the line.
        for (const Probe& p : c.probes)
            for (int column : {0, g.col / 2, g.col - 1}) {
                const double velocity = 1.0 / g.cells[std::size_t(p.row * g.col + column)].slowness;
                EXPECT_NEAR(velocity, p.velocity, 1e-6) << "row " << p.row << ", column " << column;
            }
    }
}

TEST(StartingModel, BadLayersNeverCostTheGrid)
{
    struct Case {
        const char* what;
        std::vector<speedLayer> layers;
        bool applied;
    };
    // A layer is unusable when its bottom is not below its top, its top is negative or a velocity
    // is zero. Such a layer is skipped, and the whole list is refused when no usable layer is
    // left. That is why the zero velocity fails alone but passes beside a good layer.
    const Case cases[] = {
        {"no usable row", {{10, 300, 10, 900}, {12, 300, 8, 900}}, false},
        {"negative top", {{-1, 300, 5, 900}}, false},
        {"zero velocity", {{0, 0, 20, 2500}}, false},
        {"zero velocity beside a good layer", {{0, 0, 5, 900}, {5, 900, 20, 2500}}, true},
        {"layers thinner than 1 cm", {{0, 300, 0.005, 320}, {0.005, 320, 0.008, 330}, {0.008, 400, 20, 2000}}, true},
        {"overlapping layers", {{0, 300, 15, 1500}, {5, 600, 20, 2500}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = flatSurvey();
        // An earlier layer list gives a refusal something to preserve.
        doc->speedLayers = {{0, 500, 20, 1000}};
        // Both the address and the values are kept: after a refusal the document must hold the
        // same Grid object with the same content.
        const Grid* before = doc->g;
        const std::vector<double> slowness = before->getSlowness();
        std::string error;
        EXPECT_EQ(startingmodel::apply(*doc, c.layers, &error), c.applied);
        ASSERT_NE(doc->g, nullptr);
        EXPECT_TRUE(doc->g->isValid());
        if (!c.applied) {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(doc->g, before);
            EXPECT_EQ(doc->g->getSlowness(), slowness);
            ASSERT_EQ(doc->speedLayers.size(), 1u);
            EXPECT_EQ(doc->speedLayers[0].v1, 500);
            continue;
        }
        // The accepted cases have layer velocities from 300 to 2500, and the small margin allows
        // for rounding in the inverse. A zero velocity that slipped through would show up as an
        // infinite slowness.
        for (const double s : doc->g->getSlowness()) {
            EXPECT_TRUE(std::isfinite(s));
            EXPECT_GT(s, 0.0);
            // Never beyond the layers' own velocities (the curve does not overshoot).
            EXPECT_GE(1.0 / s, 299.999);
            EXPECT_LE(1.0 / s, 2500.001);
        }
    }
}

TEST(StartingModel, WithoutAGridOnlyTheLayersAreStored)
{
    // A new document has no grid. Apply still succeeds and keeps the layers.
    TomoDocument doc;
    std::string error;
    EXPECT_TRUE(startingmodel::apply(doc, {{0, 300, 10, 900}}, &error));
    EXPECT_EQ(doc.g, nullptr);
    EXPECT_EQ(doc.speedLayers.size(), 1u);
}

TEST(StartingModelDialog, OpensWithTheDefaultLayerAndCancelWritesNothing)
{
    auto doc = flatSurvey();
    const std::vector<double> slowness = doc->g->getSlowness();
    select_speed_Dialog d;
    d.setTomoDoc(doc.get());
    EXPECT_EQ(d.windowTitle(), "Define Model Velocity");
    // The document has no layers yet, so the dialog offers one of its own. Its bottom is the model
    // depth, 20 rows of 1 m.
    ASSERT_EQ(d.layerRows.size(), 1u);
    const speedLayer shown = d.layerRows[0]->getValues();
    EXPECT_EQ(shown.d1, 0);
    EXPECT_EQ(shown.v1, 300);
    EXPECT_EQ(shown.d2, 20);
    EXPECT_EQ(shown.v2, 2500);
    clickCancel(d);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(doc->speedLayers.empty());
    EXPECT_EQ(doc->g->getSlowness(), slowness);
}

TEST(StartingModelDialog, AddSplitsTheLastRowAndRemoveRebuildsTheList)
{
    auto doc = flatSurvey();
    select_speed_Dialog d;
    d.setTomoDoc(doc.get());
    child<QPushButton>(d, "addButton")->click();
    ASSERT_EQ(d.layerRows.size(), 2u);
    const std::vector<speedLayer> split = d.layers();
    // The last row is cut at its middle: 0 to 20 m splits at 10, and the velocity there is (300 +
    // 2500) / 2 = 1400. Both halves carry that value, so the split does not change the profile.
    EXPECT_EQ(split[0].d2, 10);
    EXPECT_EQ(split[0].v2, 1400);
    EXPECT_EQ(split[1].d1, 10);
    EXPECT_EQ(split[1].v1, 1400);
    EXPECT_EQ(split[1].d2, 20);
    EXPECT_EQ(split[1].v2, 2500);

    // Removing the first row: the remaining one starts at 0 and ends at the model depth.
    d.layerRows[0]->findChild<QCheckBox*>("checkBox")->setChecked(true);
    // The box is looked up inside its own row, since each row has one of the same name.
    child<QPushButton>(d, "removeButton")->click();
    ASSERT_EQ(d.layerRows.size(), 1u);
    // The remaining row used to start at 10 m. Its top moves up to 0 so the model has no hole,
    // while its velocities stay as they were.
    EXPECT_EQ(d.layers()[0].d1, 0);
    EXPECT_EQ(d.layers()[0].v1, 1400);
    EXPECT_EQ(d.layers()[0].d2, 20);

    // Removing every row leaves the default layer.
    d.layerRows[0]->findChild<QCheckBox*>("checkBox")->setChecked(true);
    child<QPushButton>(d, "removeButton")->click();
    ASSERT_EQ(d.layerRows.size(), 1u);
    EXPECT_EQ(d.layers()[0].v1, 300);
    EXPECT_EQ(d.layers()[0].v2, 2500);
    EXPECT_TRUE(doc->speedLayers.empty()); // only OK writes the document
}

TEST(StartingModelDialog, OkAppliesTheRowsAndRefusesAnUnusableList)
{
    // With the scripted service in place the refusal's warning is recorded, so no message box
    // waits for a click.
    ScriptedPromptService prompter;
    ScopedPromptService scope(&prompter);
    auto doc = flatSurvey();
    // Assigned directly and not applied, so the grid does not have these velocities yet. The check
    // of row 5 after OK shows that the dialog laid them.
    doc->speedLayers = {{0, 300, 10, 1400}, {10, 1400, 20, 2500}};
    {
        select_speed_Dialog d;
        d.setTomoDoc(doc.get());
        clickOk(d);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_NEAR(doc->g->cells[5 * doc->g->col].slowness, 1.0 / 850.0, 1e-9);
    }
    // Read after the first OK, because applying a model may replace the grid.
    const Grid* before = doc->g;
    select_speed_Dialog d;
    d.setTomoDoc(doc.get());
    // Top and bottom are both 5 m in each row, so no layer has any thickness and the list as a
    // whole is unusable.
    for (setVelocityWidget* row : d.layerRows)
        row->setValues(5, 300, 5, 900);
    clickOk(d);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
    EXPECT_EQ(doc->g, before);
    // The two layers of the first OK are still there; the refused rows were not written.
    EXPECT_EQ(doc->speedLayers.size(), 2u);
}

// A run's restore point is taken on one starting model, another is applied,
// and the restore gives back the first: the dialog then shows the layers the
// grid was laid from.
TEST(StartingModelDialog, RestoreShowsTheLayersOfTheRestoredModel)
{
    auto doc = flatSurvey();
    const std::vector<speedLayer> first = {{0, 400, 8, 400}, {8, 900, 20, 1600}};
    const std::vector<speedLayer> second = {{0, 1800, 20, 1800}};
    std::string error;
    ASSERT_TRUE(startingmodel::apply(*doc, first, &error)) << error;
    // Taken between the two models, so the restore point holds the first one together with its
    // layers.
    doc->backup_tomography_model();
    ASSERT_TRUE(startingmodel::apply(*doc, second, &error)) << error;
    EXPECT_TRUE(doc->hasModelBackup) << "a new starting model keeps the restore point";
    doc->restore_tomography_model();
    // Restoring uses up the restore point.
    ASSERT_FALSE(doc->hasModelBackup);
    // At 3 m the first model has 400 m/s and the second 1800, so this value tells which of them is
    // in the grid.
    EXPECT_NEAR(1.0 / doc->g->cells[3 * doc->g->col].slowness, 400.0, 1e-6);

    select_speed_Dialog d;
    d.setTomoDoc(doc.get());
    // The grid and the layer list must come back together. Otherwise pressing OK here would lay
    // the second model again.
    EXPECT_EQ(d.layers(), first);
    EXPECT_EQ(doc->speedLayers, first);
}

TEST(StartingModelDialog, ImperialRowsConvertToMetres)
{
    UnitSystem feet(1);
    setVelocityWidget row;
    row.findChild<QDoubleSpinBox*>("d1Edit")->setValue(0);
    row.findChild<QDoubleSpinBox*>("d2Edit")->setValue(10);
    row.findChild<QSpinBox*>("v1Edit")->setValue(1000);
    row.findChild<QSpinBox*>("v2Edit")->setValue(1000);
    const speedLayer l = row.getValues();
    // 10 ft are 3.048 m. Depths keep their decimals, while velocities are whole numbers: 1000 ft/s
    // is 304.8 m/s and becomes 305.
    EXPECT_NEAR(l.d2, 3.048, 1e-9);
    EXPECT_EQ(l.v1, 305);
    EXPECT_EQ(row.findChild<QSpinBox*>("v1Edit")->suffix(), " ft/s");
    // The division makes the value to show 300.5 ft/s, right between two whole numbers.
    row.setValues(0, 300.5 / units::FEET_PER_METRE, 1, 0);
    EXPECT_EQ(row.findChild<QSpinBox*>("v1Edit")->value(), 301); // halves away from zero
}

// ---------------------------------------------------------------------------
// Profile preview

TEST(VelocityProfilePreview, TickSteps)
{
    // major and minor are the distances between ticks, in the unit of the span. In each row below
    // the minor step divides the major one evenly, so minor ticks meet the major ones.
    struct Case {
        double span;
        double major;
        int minor;
    };
    const Case depths[] = {{9, 2, 1}, {20, 5, 1}, {100, 10, 2}, {300, 50, 10}, {600, 60, 12}};
    for (const Case& c : depths) {
        EXPECT_EQ(draw1DVelocityProfile::depthTicks(c.span).major, c.major) << c.span;
        EXPECT_EQ(draw1DVelocityProfile::depthTicks(c.span).minor, c.minor) << c.span;
    }
    // Spans of 2000 and 2500 share a major step of 500, but the minor step doubles from 50 to 100.
    // At 3000 the major step is a fifth of the span.
    const Case velocities[] = {{80, 25, 5}, {300, 100, 20}, {800, 250, 25}, {2000, 500, 50}, {2500, 500, 100},
                               {3000, 600, 120}};
    for (const Case& c : velocities) {
        EXPECT_EQ(draw1DVelocityProfile::velocityTicks(c.span).major, c.major) << c.span;
        EXPECT_EQ(draw1DVelocityProfile::velocityTicks(c.span).minor, c.minor) << c.span;
    }
}

TEST(VelocityProfilePreview, ScalesCurveAndAxisThatNeverShrinks)
{
    draw1DVelocityProfile w;
    w.resize(600, 400);
    w.setProfile(20, {{0, 300, 20, 2500}});
    // The image has the size of the widget, so widget coordinates can be used as pixel positions.
    QImage image(600, 400, QImage::Format_ARGB32);
    w.render(&image);
    // A margin of 30 pixels on each side leaves 540 by 340 for the plot, and each axis runs 10 %
    // past its largest value: 2750 m/s and 22 m.
    EXPECT_DOUBLE_EQ(w.velocityScale, 540.0 / 2750.0);
    EXPECT_DOUBLE_EQ(w.depthScale, 340.0 / 22.0);
    // The curve's end point (2500 m/s at 20 m) is drawn black; the plot's far corner stays white.
    const int x = 30 + int(2500 * w.velocityScale);
    // The end point falls at x = 30 + 490 = 520 and y = 30 + 309 = 339.
    const int y = 30 + int(20 * w.depthScale);
    bool dark = false;
    // Searches a 5 by 5 block, as rounding and smoothing may move the line by a pixel or so.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            dark = dark || qGray(image.pixel(x + dx, y + dy)) < 128;
    EXPECT_TRUE(dark);
    // Still inside the plot, whose corner is at 570, 370, but beyond the end of the curve.
    EXPECT_EQ(image.pixel(560, 360), qRgb(255, 255, 255));

    w.setProfile(20, {{0, 300, 20, 1500}});
    // The new profile stops at 1500, yet the axis keeps the largest velocity it has had, so curves
    // stay comparable while the layers are edited.
    EXPECT_EQ(w.maxAxisVelocity, 2500);
    // No depth: nothing to scale, painting still works.
    w.setProfile(0, {});
    w.render(&image);
    // A depth of zero gives a scale of zero, with no division by it.
    EXPECT_EQ(w.depthScale, 0.0);
}

// The preview draws, at the depth of each row, the velocity the row's cells
// took from the same layers, and no other velocity there.
TEST(VelocityProfilePreview, DrawsTheVelocitiesTheCellsTake)
{
    struct Case {
        const char* what;
        std::vector<speedLayer> layers;
        double elsewhere; // a velocity the curve does not reach at the rows sampled
    };
    // In the first case 900 m/s is passed just in the jump at 5 m, which is not sampled; in the
    // second, 2000 is above every layer.
    const Case cases[] = {
        {"a step at 5 m", {{0, 300, 5, 300}, {5, 1500, 20, 1500}}, 900},
        {"a gap from 4 to 8 m, nothing below 15 m", {{0, 400, 4, 400}, {8, 1200, 15, 1200}}, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = flatSurveyWithModel(c.layers);
        ASSERT_NE(doc, nullptr);
        const Grid& g = *doc->g;
        draw1DVelocityProfile w;
        w.resize(600, 400);
        // The model depth is given apart from the layers. In the second case they end at 15 m, and
        // the curve must go on below at 1200.
        w.setProfile(startingmodel::modelDepth(*doc), c.layers);
        // Set by hand after the profile, so that 2000 m/s also has its place inside the plot.
        // Otherwise the check that nothing is drawn there could look outside it.
        w.maxAxisVelocity = 2500;
        QImage image(600, 400, QImage::Format_ARGB32);
        w.render(&image);
        // Looks one pixel to the left and right but not up or down, so a line at the right
        // velocity and the wrong depth does not count.
        auto darkNear = [&](double velocity, double depth) {
            const int x = 30 + int(velocity * w.velocityScale);
            const int y = 30 + int(depth * w.depthScale);
            for (int dx = -1; dx <= 1; ++dx)
                if (qGray(image.pixel(x + dx, y)) < 128)
                    return true;
            return false;
        };
        // Rows away from the steps, where the curve is not drawn across.
        for (int row : {1, 2, 3, 6, 7, 9, 13, 16, 19}) {
            // The expected velocity is read from the grid and not written out, so this compares
            // the preview with the cells themselves. In the second case rows 6 and 7 lie in the
            // gap and have 800 and 1000.
            const double velocity = 1.0 / g.cells[std::size_t(row * g.col)].slowness;
            EXPECT_TRUE(darkNear(velocity, row)) << "row " << row << ": the cells have " << velocity << " m/s";
            EXPECT_FALSE(darkNear(c.elsewhere, row)) << "row " << row;
        }
    }
}

// ---------------------------------------------------------------------------
// AI busy indicator

TEST(AiBusyIndicator, ColourRampElapsedTimeAndNoWayToCloseIt)
{
    EXPECT_EQ(busyColorRamp(0.25).rgb(), qRgb(102, 162, 255));
    EXPECT_EQ(busyColorRamp(0.75).rgb(), qRgb(197, 90, 227));
    // The optional second argument is the alpha value.
    EXPECT_EQ(busyColorRamp(0.0, 60).alpha(), 60);
    // Seconds are padded to two digits, minutes are not.
    EXPECT_EQ(AiBusyDialog::elapsedText(65), "Elapsed time: 1:05");
    EXPECT_EQ(AiBusyDialog::elapsedText(9), "Elapsed time: 0:09");

    AiBusyDialog d;
    EXPECT_EQ(d.size(), QSize(460, 280));
    EXPECT_TRUE(d.isModal());
    d.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&d, &escape);
    EXPECT_TRUE(d.isVisible());
    // close() returns false when the dialog ignores the close event, which keeps the indicator up
    // while the work runs.
    EXPECT_FALSE(d.close());
    EXPECT_TRUE(d.isVisible());

    // Half a bar, and a full one for a value beyond the total.
    struct Case {
        int value, maximum;
        bool farEndFilled;
        bool middleFilled;
    };
    // 5 of 10 fills the bar to its middle, so x = 200 is lit and x = 390 is not. 12 of 10 is held
    // at the full width and lights both.
    for (const Case c : {Case{5, 10, false, true}, Case{12, 10, true, true}}) {
        d.setProgress(c.value, c.maximum);
        QImage image(460, 280, QImage::Format_ARGB32);
        d.render(&image);
        // Row 214 runs through the bar, and the grey level separates the filled part from the
        // darker rest.
        const auto lit = [&](int x) { return qGray(image.pixel(x, 214)) > 80; };
        EXPECT_EQ(lit(390), c.farEndFilled) << c.value;
        EXPECT_EQ(lit(200), c.middleFilled) << c.value;
    }
    // Neither Escape nor close() takes the dialog down, so the test hides it directly.
    d.hide();
}

} // namespace
