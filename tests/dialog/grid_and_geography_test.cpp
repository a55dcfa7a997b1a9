/*
 * Drives the grid and geography dialogs through their widgets and accept handlers, without running
 * exec, and checks what they show and what they store. A grid test hands metre values to
 * setParameters, edits the named boxes, calls on_buttonBox_accepted and reads the public result
 * fields, which stay in metres whatever unit is displayed. The geography test checks the static
 * parser by itself first and then the dialog around it. The unit system is shared state outside
 * the dialogs, so tests that change it do so before building one, and messages go to a prompter
 * the test can query.
 */
#include "default_locale.h"
#include "griddialog.h"
#include "grid_setup.h"
#include "length_spin_box.h"
#include "scripted_prompt_service.h"
#include "setgeographydialog.h"
#include "units.h"
#include "test_input.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class GridAndGeography : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends a test early, so an imperial case cannot leak feet into the
    // next test.
    void TearDown() override { units::setUnitSystem(0); }
    ScriptedPromptService prompter;
    // Declared after the prompter it points to, so it is destroyed first and never outlives it.
    ScopedPromptService scope{&prompter};
};

TEST(GridSize, ColumnsTruncateAndRowsRound)
{
    // The fields run length, cell, depth, while gridCellCounts takes length, depth, cell; keep the
    // two orders apart when adding a row.
    struct Case {
        double length, cell, depth;
        int columns, rows;
    };
    // Columns drop the remainder: 47.3 / 0.5 = 94.6 gives 94. Rows round: 12.25 / 0.5 = 24.5 gives
    // 25, and 1.4 / 3 = 0.47 gives 0. A cell of 0 yields no columns and no rows instead of a
    // division.
    const std::vector<Case> cases = {
        {47.3, 0.5, 12.25, 94, 25}, {48.0, 1.0, 24.0, 48, 24}, {10.0, 3.0, 1.4, 3, 0}, {10.0, 0.0, 5.0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(gridCellCounts(c.length, c.depth, c.cell).columns, c.columns) << c.length;
        EXPECT_EQ(gridCellCounts(c.length, c.depth, c.cell).rows, c.rows) << c.depth;
    }
}

TEST_F(GridAndGeography, GridDialogPresetsAndAcceptance)
{
    gridDialog dialog;
    dialog.setParameters(48.0, 0.5, 8);
    auto* depth = dialog.findChild<LengthSpinBox*>("maxProf_edit");
    auto* cell = dialog.findChild<LengthSpinBox*>("celSize_edit");
    auto* nodes = dialog.findChild<QSpinBox*>("numNode_edit");
    EXPECT_EQ(dialog.findChild<QLabel*>("rangeLabel")->text(), "48.00");
    EXPECT_EQ(dialog.findChild<QLabel*>("label_2")->text(), "Max. depth (m)");
    // The proposed depth is half the array length, 48 / 2 = 24, and the full length is the upper
    // limit.
    EXPECT_DOUBLE_EQ(depth->value(), 24.0);
    EXPECT_DOUBLE_EQ(depth->maximum(), 48.0);

    // A depth of 0 is refused and the dialog stays open.
    depth->setValue(0.0);
    dialog.on_buttonBox_accepted();
    // A dialog that was never closed also reports Rejected, so the warning counted next is what
    // proves the refusal.
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
    EXPECT_TRUE(prompter.anyTextContains("Invalid parameter"));

    depth->setValue(12.0);
    nodes->setValue(16);
    dialog.on_buttonBox_accepted();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    // The memory message does not block acceptance: the result is Accepted and the fields below
    // are filled.
    EXPECT_TRUE(prompter.anyTextContains("Memory warning"));
    EXPECT_DOUBLE_EQ(dialog.maxDepth, 12.0);
    EXPECT_DOUBLE_EQ(dialog.cellSize, 0.5);
    EXPECT_EQ(dialog.nodesPerSide, 16.0);
    (void)cell;
}

TEST_F(GridAndGeography, GridDialogImperialKeepsTheProposedCellSize)
{
    units::setUnitSystem(1);
    gridDialog dialog;
    dialog.setParameters(48.0, 0.5, 0);
    auto* cell = dialog.findChild<LengthSpinBox*>("celSize_edit");
    EXPECT_EQ(dialog.findChild<QLabel*>("rangeLabel")->text(), "157.48");
    // 0.5 m is 1.6404 ft, shown as 1.64. Converting 1.64 back would give 0.49987 m, so an
    // untouched box has to return the metres it was given.
    EXPECT_NEAR(cell->value(), 1.64, 1e-9);
    EXPECT_NEAR(cell->minimum(), 0.33, 1e-9);
    // A node count of 0 passed to setParameters ends up as 6 in the box.
    EXPECT_EQ(dialog.findChild<QSpinBox*>("numNode_edit")->value(), 6);
    dialog.on_buttonBox_accepted();
    EXPECT_DOUBLE_EQ(dialog.cellSize, 0.5);
    EXPECT_DOUBLE_EQ(dialog.maxDepth, 24.0);
    // Once the box is edited, the shown number is the source: 3.28 ft becomes 0.99974 m, not a
    // rounded 1 m.
    cell->setValue(3.28);
    dialog.on_buttonBox_accepted();
    EXPECT_NEAR(dialog.cellSize, 3.28 / units::FEET_PER_METRE, 1e-12);
}

// A cell the box cannot show (it holds at most 99.99 display units) is the
// clamped number it shows, not the larger one it was opened with; a cell it
// shows is kept to the last digit.
TEST_F(GridAndGeography, GridDialogBuildsTheCellSizeItShows)
{
    struct Case {
        const char* what;
        int system;
        // In feet, 40 m would be 131.23, so the box stops at 99.99 and the result is 30.477 m. 30
        // m is 98.43 ft, which fits, so the exact 30 comes back.
        double proposedMetres, shown, keptMetres;
    } cases[] = {
        {"40 m in feet", 1, 40.0, 99.99, 99.99 / units::FEET_PER_METRE},
        {"150 m in metres", 0, 150.0, 99.99, 99.99},
        {"30 m in feet fits", 1, 30.0, 98.43, 30.0},
        {"0.123 m in metres, shown rounded", 0, 0.123, 0.12, 0.123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        units::setUnitSystem(c.system);
        gridDialog dialog;
        dialog.setParameters(400.0, c.proposedMetres, 8);
        auto* cell = dialog.findChild<LengthSpinBox*>("celSize_edit");
        ASSERT_NE(cell, nullptr);
        EXPECT_NEAR(cell->value(), c.shown, 1e-9);
        dialog.on_buttonBox_accepted();
        ASSERT_EQ(dialog.result(), int(QDialog::Accepted));
        EXPECT_NEAR(dialog.cellSize, c.keptMetres, 1e-9);
    }
}

// Under a decimal-comma locale (the interface in Italian) a length typed with
// a point, the way the dialog's own label writes the array length, keeps its
// decimals; the comma form reads too.
TEST_F(GridAndGeography, GridDialogTakesALengthTypedWithAPointUnderADecimalComma)
{
    // A widget takes the default locale when it is created, so this has to be in place before the
    // dialogs in the loop are built.
    ScopedDefaultLocale italian{QLocale(QStringLiteral("it"))};
    struct Case {
        const char* depth;
        const char* cell;
        double depthMetres, cellMetres;
    } cases[] = {
        {"12.5", "2.5", 12.5, 2.5},
        {"12,5", "2,5", 12.5, 2.5},
        {"100.25", "0.75", 100.25, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        gridDialog dialog;
        dialog.setParameters(300.0, 1.0, 8);
        EXPECT_EQ(dialog.findChild<QLabel*>("rangeLabel")->text(), QStringLiteral("300.00"));
        for (const auto& [name, text] : {std::pair{"maxProf_edit", c.depth}, std::pair{"celSize_edit", c.cell}}) {
            auto* box = dialog.findChild<LengthSpinBox*>(QLatin1String(name));
            ASSERT_NE(box, nullptr);
            testsupport::typeInto(box, text);
        }
        dialog.on_buttonBox_accepted();
        ASSERT_EQ(dialog.result(), int(QDialog::Accepted));
        EXPECT_DOUBLE_EQ(dialog.maxDepth, c.depthMetres);
        EXPECT_DOUBLE_EQ(dialog.cellSize, c.cellMetres);
        // Input accepts both separators, but the box rewrites the number in the current locale, so
        // "12.5" reads back as "12,50 m".
        EXPECT_EQ(dialog.findChild<LengthSpinBox*>("maxProf_edit")->text().toStdString(),
                  (QLocale().toString(c.depthMetres, 'f', 2) + QStringLiteral(" m")).toStdString());
    }
}

TEST_F(GridAndGeography, GeographyValuesAreCheckedBeforeTheyAreStored)
{
    struct Case {
        const char* east;
        const char* code;
        bool ok;
        double value;
    };
    const std::vector<Case> cases = {
        {"512345.678912", "32632", true, 512345.678912},
        {"1234,5", "32632", true, 1234.5},
        {"abc", "32632", false, 0},
        {"", "32632", false, 0},
        {"1000", "-1", false, 0},
        {"1000", "32632a", false, 0},
        {"1000", "", false, 0},
        {"1000", "0", false, 0},
        {"1000", "999999", false, 0},
        {"1000", "4326", false, 0}, // longitude and latitude, not a projected system
    };
    for (const Case& c : cases) {
        // The starting values differ from the results expected below, so a successful parse has to
        // have written both outputs.
        double values[4] = {-1, -1, -1, -1};
        unsigned code = 7;
        const QString error = setGeographyDialog::parseValues(c.east, "2", "3", "4", c.code, values, &code);
        EXPECT_EQ(error.isEmpty(), c.ok) << c.east << " " << c.code << " " << error.toStdString();
        if (c.ok) {
            EXPECT_EQ(values[0], c.value);
            EXPECT_EQ(code, 32632u);
        }
    }

    double values[4] = {0, 0, 0, 0};
    unsigned feet = 0;
    // Whatever the two calls print to stderr is captured and dropped. GoogleTest allows one stderr
    // capture at a time, so GetCapturedStderr must follow before another begins.
    testing::internal::CaptureStderr();
    const QString feetError =
        setGeographyDialog::parseValues("6460000", "6460300", "1850000", "1850000", "2229", values, &feet);
    // The arguments are both eastings and then both northings, the same order setValues uses.
    const QString degreesError =
        setGeographyDialog::parseValues("-118.3", "-118.2", "34.06", "34.06", "4326", values, &feet);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(feetError, QString());
    EXPECT_EQ(feet, 2229u);
    EXPECT_TRUE(degreesError.contains("not a projected coordinate reference system")) << degreesError.toStdString();

    setGeographyDialog dialog;
    EXPECT_TRUE(dialog.findChild<QLabel*>("epsg_label")->text().contains("spatialreference.org/ref/epsg/"));
    dialog.setValues(512345.678912, 512445.5, 4612345.25, 4612300.0, 32632);
    dialog.on_buttonBox_accepted();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    // Compared exactly: a coordinate cut to fewer decimals on its way through the dialog would
    // fail here.
    EXPECT_EQ(dialog.eastFirst, 512345.678912);
    EXPECT_EQ(dialog.northLast, 4612300.0);
    EXPECT_EQ(dialog.epsg, 32632u);

    setGeographyDialog refused;
    refused.setValues(1, 2, 3, 4, 32632);
    refused.findChild<QLineEdit*>("northFstGeoph")->setText("north");
    refused.on_buttonBox_accepted();
    EXPECT_EQ(refused.result(), int(QDialog::Rejected));
    // A refused entry leaves the field at the 3.0 that setValues stored.
    EXPECT_EQ(refused.northFirst, 3.0);
    EXPECT_TRUE(prompter.anyTextContains("is not a number"));
}

} // namespace
