#include "dialogsetgeometry.h"
#include "editgeomedit.h"
#include "editgeomwidget.h"
#include "geometry_csv.h"
#include "geomtextwidget.h"
#include "length_spin_box.h"
#include "scripted_prompt_service.h"
#include "shell_hooks.h"
#include "shoteditdialog.h"
#include "shoteditwidget.h"
#include "showgeometry.h"
#include "survey_geometry_painter.h"
#include "units.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

// Restores the metric unit system and the default dialog runner after a test.
class GeometryDialogs : public ::testing::Test {
protected:
    // Also runs when an ASSERT ends the test body early, so a test that stops while feet are set
    // does not change what the next one sees.
    void TearDown() override
    {
        units::setUnitSystem(0);
        shellhooks::setDialogRunner({});
    }
    // The separator dialog is answered with the given choice (index in its list).
    void answerSeparator(int index)
    {
        // The index is captured by value because the runner is called long after this function has
        // returned. A dialog without a child named comboBox is rejected, so an unexpected dialog
        // acts as if it had been cancelled.
        shellhooks::setDialogRunner([index](QDialog& d) {
            if (auto* combo = d.findChild<QComboBox*>("comboBox")) {
                combo->setCurrentIndex(index);
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
    }
    std::string file(const char* name) const { return (dir.path() + "/" + name).toStdString(); }

    // The fixture is built anew for each test, so files of the same name written by two tests do
    // not meet.
    QTemporaryDir dir;
    ScriptedPromptService prompter;
    // Holds the address of prompter, so it must be declared after it: members are destroyed in
    // reverse order and the scope has to end first.
    ScopedPromptService scope{&prompter};
};

// Compares the stored bytes, which is stricter than ==: it tells 0.0 from -0.0, and it catches a
// change in the last bit that EXPECT_DOUBLE_EQ would let pass.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Gives each set three traces, to match the three receivers of oneSpread and the three picks of
// shots(). The number in the file name shows which set is left after a removal.
std::vector<TraceSet> traceSets(int n)
{
    std::vector<TraceSet> sets(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        sets[std::size_t(i)].filename = "/data/shot" + std::to_string(i) + ".sg2";
        Trace t;
        t.waveType = 3;
        sets[std::size_t(i)].traces.assign(3, t);
    }
    return sets;
}

// Shot i stands at x = 10 * i - 1, so four shots lie at -1, 9, 19 and 29, all on spread 0. With
// withSets, shot i refers to trace set i, so the caller must pass at least n sets along with it;
// -1 means no set.
std::vector<TravelTime> shots(int n, bool withSets)
{
    std::vector<TravelTime> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        out[std::size_t(i)].indexStesa = 0;
        out[std::size_t(i)].traceSetID = withSets ? i : -1;
        out[std::size_t(i)].shotPos2d = Point2D{i * 10.0 - 1.0, 100.0};
        out[std::size_t(i)].ttMisurati.assign(3, 0.01 * (i + 1));
    }
    return out;
}

const std::vector<std::vector<Point2D>> oneSpread = {{{0, 100}, {5, 101}, {10, 102}}};

// A row reports a selection only when the state really changes, and reports a click only once it
// has an index to send with it.
TEST_F(GeometryDialogs, RowSignals)
{
    geomTextWidget row;
    QSignalSpy changed(&row, &geomTextWidget::changed_selection_status);
    QSignalSpy clicked(&row, &geomTextWidget::clicked);
    // A new row is already unchecked, so this is no change and must stay silent.
    row.setChecked(false);
    EXPECT_EQ(changed.count(), 0);
    row.setChecked(true);
    EXPECT_EQ(changed.count(), 1);
    // No index has been set yet, so the press has nothing to report.
    QTest::mousePress(&row, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(clicked.count(), 0);
    row.setIndex(3);
    QTest::mousePress(&row, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 3);
    auto* text = row.findChild<QTextEdit*>("textEdit");
    // A QTextEdit gets its mouse events through its viewport and covers much of the row, so a
    // press there has to reach the row as well.
    QTest::mousePress(text->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked.count(), 2);
}

// Autofill carries on the step between the first two rows, and the channel count field decides how
// many rows there are.
TEST_F(GeometryDialogs, AutofillAndChannelCount)
{
    struct Case {
        std::vector<double> x;
        std::vector<double> expected;
    };
    // In {0, 2, 9} the step is 2, so the 9 is overwritten by 4. In {5, 3, 0, 0} the step is -2 and
    // the rest becomes 1 and -1. Two rows leave nothing to fill.
    const std::vector<Case> cases = {
        {{0, 2, 9}, {0, 2, 4}}, {{0, 2}, {0, 2}}, {{5, 3, 0, 0}, {5, 3, 1, -1}}};
    for (const Case& c : cases) {
        std::vector<Point2D> spread;
        for (double x : c.x)
            spread.push_back({x, 1.0});
        editGeomEdit editor;
        editor.setGeometry(spread);
        editor.on_pushButton_2_clicked();
        ASSERT_EQ(editor.rows.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_DOUBLE_EQ(editor.rows[i]->x(), c.expected[i]);
    }

    editGeomEdit editor;
    auto* count = editor.findChild<QLineEdit*>("lineEdit");
    // The order matters: "abc" and "-3" must create no rows in an empty editor, "4" creates four,
    // and the "0" after it must take those four away again.
    for (const char* text : {"abc", "-3", "4", "0"}) {
        count->setText(text);
        editor.on_setButton_clicked();
        EXPECT_EQ(editor.rows.size(), std::strcmp(text, "4") == 0 ? 4u : 0u) << text;
    }
    count->setText("2");
    editor.on_setButton_clicked();
    // The positions vector is read from the rows on accept; new rows start at (0, 0).
    editor.on_buttonBox_accepted();
    EXPECT_EQ(editor.positions, (std::vector<Point2D>{{0, 0}, {0, 0}}));
}

TEST_F(GeometryDialogs, AnUntouchedRowHandsBackAnUnknownPosition)
{
    // Positions not known are held as the largest double (or NaN); a shot or
    // geophone row the user does not touch must give them back, not a clamped
    // 1e9 m that counts as a real place on the line.
    const double unknown = std::numeric_limits<double>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // System 0 shows metres and 1 shows feet. Both are tried because the conversion to the display
    // unit is one more place where an unknown value could be altered.
    for (int system : {0, 1}) {
        units::setUnitSystem(system);
        for (double given : {unknown, -unknown, nan}) {
            shotEditWidget shot(QStringLiteral("shot"), given, given);
            editGeomWidget geophone;
            geophone.setValues(QStringLiteral("ID#0"), given, given);
            for (double back : {shot.shotX(), shot.shotZ(), geophone.x(), geophone.z()}) {
                // NaN is unequal to itself, so EXPECT_EQ could not confirm that it came back.
                if (std::isnan(given))
                    EXPECT_TRUE(std::isnan(back)) << system << " gave " << back;
                else
                    EXPECT_EQ(back, given) << system;
            }
        }
        // A finite length beyond a narrower box is still taken as shown.
        LengthSpinBox box;
        // The range is in the display unit. The 150 m are cut to 99.99 as shown, which reads back
        // as 99.99 m in system 0 and about 30.48 m in system 1.
        box.setRange(0.0, 99.99);
        box.setMetres(150.0);
        EXPECT_NEAR(box.metres(), units::toMetres(99.99, system), 1e-9) << system;
    }
    units::setUnitSystem(0);
}

TEST_F(GeometryDialogs, EditorsKeepValuesAtFullPrecision)
{
    // Both values have more decimals than the boxes show, so an editor that read its own text back
    // would change them.
    const double utmX = 512345.678912345;
    const double utmZ = 12345.6789012;
    for (int system : {0, 1}) {
        units::setUnitSystem(system);
        editGeomEdit editor;
        editor.setGeometry({{utmX, utmZ}, {10.0, -10000.5}});
        editor.setChannelsLocked(true);
        // Accepting without touching a row must give back the original doubles and not the rounded
        // text, hence the bit comparison below.
        editor.on_buttonBox_accepted();
        ASSERT_EQ(editor.positions.size(), 2u);
        EXPECT_TRUE(sameBits(editor.positions[0].x, utmX)) << system;
        EXPECT_TRUE(sameBits(editor.positions[0].z, utmZ)) << system;
        EXPECT_TRUE(sameBits(editor.positions[1].x, 10.0)) << system;
        EXPECT_TRUE(sameBits(editor.positions[1].z, -10000.5)) << system;

        const std::vector<TravelTime> records = {TravelTime{0, -1, {utmX, utmZ}, {}, {}}};
        // The record has trace set ID -1, so the editor has to cope with a null pointer for the
        // trace sets.
        shotEditDialog shotEditor(&oneSpread, &records, nullptr);
        shotEditor.setSelectedShots({0});
        shotEditor.buildRows();
        // The rows are built from the selected indices, so setSelectedShots and buildRows must
        // both come before the accept.
        shotEditor.on_buttonBox_accepted();
        EXPECT_TRUE(sameBits(shotEditor.ttArray[0].shotPos2d.x, utmX)) << system;
        EXPECT_TRUE(sameBits(shotEditor.ttArray[0].shotPos2d.z, utmZ)) << system;
    }
    // A value the user types is taken in the display unit.
    units::setUnitSystem(1);
    editGeomWidget row;
    row.setValues("ID#0", 10.0, 0.0);
    // 10 m is about 32.808 ft, shown with two decimals as 32.81.
    EXPECT_NEAR(row.findChild<LengthSpinBox*>("xEdit")->value(), 32.81, 1e-9);
    // Converting 32.81 ft back would give about 10.0005 m. As the shown value is the same as
    // before, the row must keep its exact 10.0.
    row.findChild<LengthSpinBox*>("xEdit")->setValue(32.81);
    EXPECT_DOUBLE_EQ(row.x(), 10.0); // unchanged text: the exact value stays
    // A different value does replace the stored one: 65.62 ft is about 20.001 m.
    row.findChild<LengthSpinBox*>("xEdit")->setValue(65.62);
    EXPECT_NEAR(row.x(), 65.62 / units::FEET_PER_METRE, 1e-12);
}

// Rows come in the order of the given indices, while the edits are written back to the records
// under their own index.
TEST_F(GeometryDialogs, ShotEditorRowsFollowTheGivenIndices)
{
    std::vector<TravelTime> records = shots(4, true);
    records[2].indexStesa = 7; // names no spread
    const std::vector<TraceSet> sets = traceSets(4);
    shotEditDialog editor(&oneSpread, &records, &sets);
    // Index 9 is past the four records and gets no row, so two rows remain: shot 3 first, then
    // shot 2.
    editor.setSelectedShots({3, 2, 9});
    editor.buildRows();
    ASSERT_EQ(editor.editRows.size(), 2u);
    EXPECT_EQ(editor.editRows[0]->findChild<QLabel*>("label")->text(), "/data/shot3.sg2");
    // Spread 7 does not exist, so the combo box has no current entry.
    EXPECT_EQ(editor.editRows[1]->findChild<QComboBox*>("comboBox")->currentIndex(), -1);
    editor.editRows[0]->findChild<LengthSpinBox*>("lineEdit")->setValue(42.5);
    editor.on_buttonBox_accepted();
    EXPECT_DOUBLE_EQ(editor.ttArray[3].shotPos2d.x, 42.5);
    // Accepting a row whose combo box has no current entry writes spread 0 to that shot.
    EXPECT_EQ(editor.ttArray[2].indexStesa, 0);
    // Shot 0 was not among the selected indices, so it keeps its position.
    EXPECT_EQ(editor.ttArray[0].shotPos2d, records[0].shotPos2d);

    // No shots are selected here, so accepting changes no record, and shot 2 keeps its 7, unlike
    // above where its row was accepted.
    shotEditDialog empty(&oneSpread, &records, &sets);
    empty.buildRows();
    empty.on_buttonBox_accepted();
    EXPECT_TRUE(empty.editRows.empty());
    EXPECT_EQ(empty.ttArray[2].indexStesa, 7);
}

TEST_F(GeometryDialogs, GeophoneFileLoadChecksTheChannelCount)
{
    QFile f(QString::fromStdString(file("geom.csv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A header line, then three receivers with semicolons between the fields; the comma in "1,5"
    // is a decimal comma. The separator chosen by index 1 has to fit this.
    f.write("x;z\n1,5;2\n3;4\n5;6\n");
    f.close();
    answerSeparator(1);

    editGeomEdit editor;
    // Two rows against three receivers in the file: the load must be refused as a whole, with a
    // warning and the rows left as they were.
    editor.setGeometry({{0, 0}, {0, 0}});
    prompter.answerFile(QString::fromStdString(file("geom.csv")));
    editor.on_load_geometry_button_clicked();
    ASSERT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
    EXPECT_TRUE(prompter.anyTextContains("Invalid geometry file. 3"));
    EXPECT_EQ(editor.rows[0]->x(), 0.0);

    editGeomEdit three;
    three.setGeometry({{0, 0}, {0, 0}, {0, 0}});
    // The answer is queued again because the load slot asks for a file each time it runs.
    prompter.answerFile(QString::fromStdString(file("geom.csv")));
    three.on_load_geometry_button_clicked();
    // The prompter counts over the whole test, so a count that is still 1 means the second load
    // gave no warning.
    EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
    // Shows that the decimal comma was understood: "1,5" became 1.5.
    EXPECT_DOUBLE_EQ(three.rows[0]->x(), 1.5);
    EXPECT_DOUBLE_EQ(three.rows[2]->z(), 6.0);

    // Saving adds the suffix; a cancelled separator leaves no file.
    prompter.answerFile(QString::fromStdString(file("out.CSV")));
    three.on_save_geometry_button_clicked();
    // A suffix in capitals does not count as one, so out.CSV is saved as out.CSV.csv.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(file("out.CSV.csv"))));
    shellhooks::setDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
    prompter.answerFile(QString::fromStdString(file("none.csv")));
    three.on_save_geometry_button_clicked();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file("none.csv"))));
}

TEST_F(GeometryDialogs, SurveyDialogRowsButtonsAndRemoval)
{
    const std::vector<TravelTime> records = shots(4, true);
    const std::vector<TraceSet> sets = traceSets(4);
    DialogSetGeometry dialog(oneSpread, records, sets);
    // Fills shotRows and geometryRows, which are read from here on.
    dialog.refreshLists();
    ASSERT_EQ(dialog.shotRows.size(), 4u);
    ASSERT_EQ(dialog.geometryRows.size(), 1u);
    EXPECT_TRUE(dialog.shotRows[1]->html().contains("/data/shot1.sg2"));
    EXPECT_TRUE(dialog.geometryRows[0]->html().contains("0 5 10"));
    auto* remove = dialog.findChild<QPushButton*>("removeShotButton");
    auto* edit = dialog.findChild<QPushButton*>("editShotButton");
    auto* spreadEdit = dialog.findChild<QPushButton*>("pushGeomEditButton");
    // With nothing checked, the buttons that act on a selection stay disabled.
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(spreadEdit->isEnabled());
    dialog.shotRows[1]->setChecked(true);
    dialog.shotRows[2]->setChecked(true);
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_TRUE(edit->isEnabled());
    dialog.on_selectAllStesaButton_clicked();
    EXPECT_TRUE(spreadEdit->isEnabled());

    // Shots 1 and 2 are checked, so they go together with their trace sets, and the references of
    // the remaining shots must be renumbered.
    dialog.on_removeShotButton_clicked();
    ASSERT_EQ(dialog.ttArray.size(), 2u);
    ASSERT_EQ(dialog.traceSets.size(), 2u);
    // Maps each remaining shot to its index in the records given at the start: the second one was
    // shot 3.
    EXPECT_EQ(dialog.shotOrigin, (std::vector<int>{0, 3}));
    // Trace set 3 moved to place 1 when sets 1 and 2 were removed, so the ID must follow it. The
    // file name below proves that it points to the same set.
    EXPECT_EQ(dialog.ttArray[1].traceSetID, 1);
    EXPECT_EQ(dialog.traceSets[std::size_t(dialog.ttArray[1].traceSetID)].filename, "/data/shot3.sg2");
    EXPECT_EQ(dialog.goephonesStringSet.size(), 1u);
    // The rebuilt rows start unchecked, so the buttons must go back to disabled.
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(dialog.shotRows.size(), 2u);
}

// OK without an edit leaves the survey as it was (a receiver without a
// position included); any edit makes it differ: a receiver or a shot moved
// along the line or in elevation, a shot put on another spread, a spread
// added, a shot removed.
TEST_F(GeometryDialogs, SurveyDialogTellsWhetherItsGeometryDiffers)
{
    std::vector<std::vector<Point2D>> spreads = oneSpread;
    // NaN compared with == differs from itself. The "nothing" case therefore passes only if
    // differsFrom treats two missing positions as equal.
    spreads[0][1].x = std::nan("");
    const std::vector<TravelTime> records = shots(3, true);
    const std::vector<TraceSet> sets = traceSets(3);
    struct Case {
        const char* name;
        std::function<void(DialogSetGeometry&)> edit;
        bool differs;
    };
    const Case cases[] = {
        {"nothing", [](DialogSetGeometry&) {}, false},
        {"receiver elevation", [](DialogSetGeometry& d) { d.goephonesStringSet[0][2].z += 0.01; }, true},
        {"receiver placed", [](DialogSetGeometry& d) { d.goephonesStringSet[0][1].x = 5.0; }, true},
        {"shot along the line", [](DialogSetGeometry& d) { d.ttArray[0].shotPos2d.x += 0.5; }, true},
        {"shot elevation", [](DialogSetGeometry& d) { d.ttArray[1].shotPos2d.z -= 0.5; }, true},
        {"spread added", [](DialogSetGeometry& d) { d.goephonesStringSet.push_back(oneSpread[0]); }, true},
        {"shot on another spread",
         [](DialogSetGeometry& d) {
             // The spread is copied first so that index 1 names an existing spread when the shot
             // is moved to it.
             d.goephonesStringSet.push_back(d.goephonesStringSet[0]);
             d.ttArray[2].indexStesa = 1;
         },
         true},
        {"shot removed",
         [](DialogSetGeometry& d) {
             // Removal works on the checked rows, which exist because refreshLists ran before the
             // edit.
             d.shotRows[0]->setChecked(true);
             d.on_removeShotButton_clicked();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case keeps one edit from carrying over into the next.
        DialogSetGeometry dialog(spreads, records, sets);
        dialog.refreshLists();
        c.edit(dialog);
        EXPECT_EQ(dialog.differsFrom(spreads, records, sets), c.differs);
    }
}

TEST_F(GeometryDialogs, SurveyDialogShotFiles)
{
    DialogSetGeometry dialog(oneSpread, shots(3, false), {});
    dialog.refreshLists();
    // Without a trace set there is no file name to show, so the row falls back to a shot ID.
    EXPECT_TRUE(dialog.shotRows[2]->html().contains("Shot ID"));
    answerSeparator(2);
    prompter.answerFile(QString::fromStdString(file("shots")));
    dialog.on_saveShotsButton_clicked();
    QFile saved(QString::fromStdString(file("shots.csv")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file has no header; each line is a name, x and z. The name given had no suffix, yet the
    // file is found as shots.csv.
    EXPECT_EQ(saved.readAll(), QByteArray("shot_id_0,-1,100\nshot_id_1,9,100\nshot_id_2,19,100\n"));

    // Two lines for three shots: only the first two move.
    QFile two(QString::fromStdString(file("two.csv")));
    ASSERT_TRUE(two.open(QIODevice::WriteOnly));
    two.write("a,1.25,2\nb,3,4\n");
    two.close();
    prompter.answerFile(two.fileName());
    dialog.on_loadShotsButton_clicked();
    EXPECT_EQ(dialog.ttArray[0].shotPos2d, (Point2D{1.25, 2}));
    EXPECT_EQ(dialog.ttArray[1].shotPos2d, (Point2D{3, 4}));
    EXPECT_EQ(dialog.ttArray[2].shotPos2d, (Point2D{19, 100}));
    EXPECT_TRUE(dialog.shotRows[0]->html().contains("1.25"));

    // An invalid file changes nothing.
    ASSERT_TRUE(two.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The first line is valid and the second lacks its coordinates. Shot 0 must not move to (7,
    // 7), so the file has to be checked in full before any shot is changed.
    two.write("a,7,7\nb\n");
    two.close();
    prompter.answerFile(two.fileName());
    dialog.on_loadShotsButton_clicked();
    EXPECT_TRUE(prompter.anyTextContains("Invalid shot file. 1"));
    EXPECT_EQ(dialog.ttArray[0].shotPos2d, (Point2D{1.25, 2}));
}

TEST_F(GeometryDialogs, PreviewDrawsSymbolsAtThePositions)
{
    const std::vector<std::vector<Point2D>> spreads = {{{0, 100}, {20, 110}, {40, 100}}, {{60, 105}}};
    const std::vector<TravelTime> records = {TravelTime{0, -1, {30, 90}, {}, {}}};
    showGeometry view;
    // With neither spreads nor shots set, the picture stays transparent, even in its middle.
    EXPECT_EQ(view.render(1400, 300).pixelColor(700, 150).alpha(), 0); // nothing to draw
    // The view takes pointers, so both vectors have to outlive the drawing.
    view.spreads = &spreads;
    view.shots = &records;
    const QImage image = view.render(1400, 300);
    // 1400 - 1320 and 300 - 220 both leave 80 pixels for the margins.
    EXPECT_EQ(view.plotWidth, 1320.0);
    EXPECT_EQ(view.plotHeight, 220.0);
    SurveyGeometryPainter mapping;
    // Repeats the mapping of the view with the bounds that render worked out, so it must come
    // after render. toPlot counts from the corner of the plot area, hence the Margin added in the
    // lambda.
    mapping.setBounds(view.minX, view.maxX, view.minZ, view.maxZ, view.plotWidth, view.plotHeight);
    auto at = [&](double x, double z) {
        const QPointF p = mapping.toPlot(x, z) + QPointF(showGeometry::Margin, showGeometry::Margin);
        return image.pixelColor(p.toPoint());
    };
    for (const auto& spread : spreads)
        for (const Point2D& g : spread) {
            // Receivers are drawn in blue and shots in red. The limits are loose so that the test
            // does not depend on the exact shade.
            const QColor c = at(g.x, g.z);
            EXPECT_GT(c.blue(), 150) << g.x;
            EXPECT_LT(c.red(), 100) << g.x;
        }
    const QColor shot = at(30, 90);
    EXPECT_GT(shot.red(), 150);
    EXPECT_LT(shot.blue(), 100);
    EXPECT_EQ(image.pixelColor(200, 20), QColor(Qt::white)); // background above the plot

    // The picture export writes PNG data whatever the name.
    prompter.answerFile(QString::fromStdString(file("preview")));
    view.export_geometry_to_png();
    // The file name has no suffix, so the format is named for the reader.
    QImage back(QString::fromStdString(file("preview")), "PNG");
    EXPECT_EQ(back.size(), QSize(1400, 300));
}

// Positions not known (the largest double, or not a number) are neither
// drawn nor stretch the axes: the others keep their places apart.
TEST_F(GeometryDialogs, PreviewLeavesOutPositionsNotKnown)
{
    const double unknown = std::numeric_limits<double>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One bad coordinate is enough to drop a receiver: if the fourth were kept for its valid x,
    // the axis would reach 60 and not 40.
    const std::vector<std::vector<Point2D>> spreads = {{{0, 100}, {20, 110}, {40, 100}, {60, unknown}, {nan, 105}}};
    std::vector<TravelTime> records(3);
    records[0].shotPos2d = {30, 90};
    // The z of 0 belongs to a shot without a known x, so it must not pull the lower bound down
    // from 90, which comes from the shot at (30, 90).
    records[1].shotPos2d = {unknown, 0};
    records[2].shotPos2d = {-unknown, nan};
    showGeometry view;
    view.spreads = &spreads;
    view.shots = &records;
    const QImage image = view.render(1400, 300);
    EXPECT_EQ(view.minX, 0.0);
    EXPECT_EQ(view.maxX, 40.0);
    EXPECT_EQ(view.minZ, 90.0);
    EXPECT_EQ(view.maxZ, 110.0);
    SurveyGeometryPainter mapping;
    mapping.setBounds(view.minX, view.maxX, view.minZ, view.maxZ, view.plotWidth, view.plotHeight);
    for (const Point2D& g : {Point2D{0, 100}, Point2D{20, 110}, Point2D{40, 100}}) {
        const QColor c = image.pixelColor((mapping.toPlot(g.x, g.z) +
                                           QPointF(showGeometry::Margin, showGeometry::Margin)).toPoint());
        EXPECT_GT(c.blue(), 150) << g.x;
        EXPECT_LT(c.red(), 100) << g.x;
    }
}

// A file the editors would write with a value that is no number could not be
// read back as written: nothing is written and the save says so.
TEST_F(GeometryDialogs, GeometryFilesAreNotWrittenWithValuesThatAreNoNumbers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The bad value is once in the first row and once in the last, after valid ones, so a writer
    // that stopped halfway would leave a file behind and fail here.
    for (const std::vector<std::vector<double>>& rows :
         {std::vector<std::vector<double>>{{nan, nan}, {9, 100}}, {{0, 100}, {9, inf}}}) {
        const std::string geophones = file("geophones.csv"), shotsFile = file("shots.csv");
        // The CSV functions return 0 on success; the 1 here reports the refusal.
        EXPECT_EQ(geometrycsv::writeGeometryCSV(geophones, ";", rows), 1);
        EXPECT_EQ(geometrycsv::writeShotsCSV(shotsFile, ";", {"a", "b"}, rows), 1);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(geophones)));
        EXPECT_FALSE(QFile::exists(QString::fromStdString(shotsFile)));
    }
    // The unknown mark is a number and comes back as written.
    const std::vector<std::vector<double>> marked = {{std::numeric_limits<double>::max(), 100}, {9, 100}};
    ASSERT_EQ(geometrycsv::writeGeometryCSV(file("marked.csv"), ";", marked), 0);
    geometrycsv::Rows back;
    // The comparison below is exact, so the largest double has to be written with enough digits to
    // be read back as the same number.
    ASSERT_EQ(geometrycsv::readGeometryCSV(file("marked.csv"), ";", back), 0);
    EXPECT_EQ(back.toVectors(), marked);
}

// A paint device that keeps the texts drawn on it, as the painter hands them over.
class TextRecorder : public QPaintDevice {
public:
    // The engine only stores the pointer, so it can be given one to a recorder that is still being
    // built.
    TextRecorder(int width, int height) : engine(this), width(width), height(height) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    QStringList texts;

protected:
    // QPainter asks the device for its size and resolution through this. The fixed 96 dpi and
    // pixel ratio of 1 keep the layout independent of the screen.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return width;
        case PdmHeight: return height;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // Claims all features so that QPainter has no reason to emulate some of them before
        // handing over the drawing.
        explicit Engine(TextRecorder* owner) : QPaintEngine(QPaintEngine::AllFeatures), owner(owner) {}
        // Returning false would make QPainter fail to start on this device.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        // The one call that keeps something: the text goes to the owner, while the shapes above
        // are dropped.
        void drawTextItem(const QPointF&, const QTextItem& item) override { owner->texts << item.text(); }
        Type type() const override { return QPaintEngine::User; }

    private:
        TextRecorder* owner;
    };
    // paintEngine() is const but has to return a pointer to a non-const engine, hence mutable.
    mutable Engine engine;
    int width, height;
};

TEST_F(GeometryDialogs, PreviewAxisLabelsAreRoundNumbersWithoutRoundingNoise)
{
    // Lines whose ticks fall at tenths, hundreds and halves, some crossing 0
    // where summing the steps used to leave 1e-16 behind.
    const struct {
        std::vector<Point2D> spread;
        QString expectedX, expectedZ;
    } cases[] = {
        {{{-0.7, 0.35}, {0.7, -0.35}}, QStringLiteral("0.0 m"), QStringLiteral("0.0")},
        {{{-0.73, 10.2}, {0.61, 10.9}}, QStringLiteral("-0.3 m"), QStringLiteral("10.6")},
        {{{7555.4, 120}, {7557.4, 121.5}}, QStringLiteral("7556.0 m"), QStringLiteral("121.0")},
        {{{0, 0}, {2400, 35}}, QStringLiteral("1000 m"), QStringLiteral("20")},
    };
    // Up to three decimals and an optional unit. A label such as 1e-16 or one with a long tail of
    // digits does not match.
    const QRegularExpression plainNumber(QStringLiteral("^-?[0-9]+(\\.[0-9]{1,3})?( m)?$"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedX.toStdString());
        const std::vector<std::vector<Point2D>> spreads = {c.spread};
        showGeometry view;
        view.spreads = &spreads;
        TextRecorder device(1400, 300);
        {
            QPainter painter(&device);
            view.paint(painter);
        }
        // Without this check, the loop below would pass on an empty list.
        ASSERT_GE(device.texts.size(), 4);
        for (const QString& t : device.texts)
            EXPECT_TRUE(plainNumber.match(t).hasMatch()) << t.toStdString();
        EXPECT_TRUE(device.texts.contains(c.expectedX)) << device.texts.join('|').toStdString();
        EXPECT_TRUE(device.texts.contains(c.expectedZ)) << device.texts.join('|').toStdString();
    }
}

// Needs no fixture, as tickValues and tickText are static and use no dialog.
TEST(SurveyGeometryTicks, ValuesAreMultiplesOfTheStepCountedFromTheFirst)
{
    // Both ends belong to the range. In doubles 0.3 / 0.1 is just below 3 and 3 * 0.1 just above
    // 0.3, yet "0.3" must appear. From -0.77 the first multiple of 0.1 is -0.7, and a range that
    // runs backwards, 5 to 1, has no ticks.
    const struct {
        double from, to, step;
        std::vector<QString> texts;
    } cases[] = {
        {-0.77, 0.77, 0.1, {"-0.7", "-0.6", "-0.5", "-0.4", "-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3", "0.4",
                            "0.5", "0.6", "0.7"}},
        {0.3, 1.0, 0.1, {"0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}},
        {7555.3, 7557.1, 0.5, {"7555.5", "7556.0", "7556.5", "7557.0"}},
        {-120, 260, 100, {"-100", "0", "100", "200"}},
        {0.011, 0.05, 0.01, {"0.02", "0.03", "0.04", "0.05"}},
        {5, 1, 1, {}},
    };
    for (const auto& c : cases) {
        std::vector<QString> texts;
        // The step sets the number of decimals: none for 100, one for 0.5 and two for 0.01.
        for (double v : SurveyGeometryPainter::tickValues(c.from, c.to, c.step))
            texts.push_back(SurveyGeometryPainter::tickText(v, c.step));
        EXPECT_EQ(texts, c.texts) << c.from << " .. " << c.to << " by " << c.step;
    }
}

} // namespace

#include "seg2_shot_file.h"
#include "trigger_aware_geometry_dialog.h"

namespace {


TEST_F(GeometryDialogs, AddedSeismicFilesShareSpreadsByReceiverPositions)
{
    // The first two files have the same receivers and different shot positions; the third has
    // other receivers.
    const QString a = writeSeg2(dir, "a.sg2", {0, 2, 4}, -1);
    const QString b = writeSeg2(dir, "b.sg2", {0, 2, 4}, 5);
    const QString c = writeSeg2(dir, "c.sg2", {10, 12, 14}, 9);
    QFile bad(dir.path() + "/bad.sg2");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Content that cannot be read as a seismic file, placed between valid ones: it must be skipped
    // without stopping the rest.
    bad.write("not seismic");
    bad.close();
    DialogSetGeometry dialog(oneSpread, shots(1, false), {});
    prompter.answerFiles({a, bad.fileName(), b, c});
    dialog.addSeismicFiles();
    // Three readable files add three shots to the one present. The spreads become three: the given
    // one, one shared by the first two files, and one for the last.
    ASSERT_EQ(dialog.traceSets.size(), 3u);
    ASSERT_EQ(dialog.ttArray.size(), 4u);
    ASSERT_EQ(dialog.goephonesStringSet.size(), 3u);
    EXPECT_EQ(dialog.ttArray[1].indexStesa, 1);
    EXPECT_EQ(dialog.ttArray[2].indexStesa, 1);
    EXPECT_EQ(dialog.ttArray[3].indexStesa, 2);
    // The skipped file leaves no gap in the trace set numbers, so the second readable file gets
    // set 1.
    EXPECT_EQ(dialog.ttArray[2].traceSetID, 1);
    EXPECT_EQ(dialog.ttArray[2].shotPos2d, (Point2D{5, 0}));
    EXPECT_EQ(dialog.ttArray[3].ttMisurati.size(), 3u);
    // Added shots have no counterpart in the records given at the start, which is marked by -1.
    EXPECT_EQ(dialog.shotOrigin, (std::vector<int>{0, -1, -1, -1}));
    EXPECT_EQ(dialog.shotRows.size(), 4u);
    EXPECT_EQ(dialog.traceSets[0].traces[0].waveType, 3);

    // The trigger-aware dialog finds the auxiliary trace of a file it adds.
    const QString d = writeSeg2(dir, "d.sg2", {0, 2, 4, 6}, 0, 2);
    TriggerAwareGeometryDialog trigger({}, {}, {});
    prompter.answerFiles({d});
    trigger.on_pushButton_2_clicked();
    ASSERT_EQ(trigger.model.ttArray.size(), 1u);
    // The channel is counted from 0 here and from 1 in the row text, so index 2 reads "Ch 3".
    EXPECT_EQ(trigger.model.triggerChannelOf(0), 2);
    // The pick of the trigger trace holds a marker instead of a time.
    EXPECT_EQ(trigger.model.ttArray[0].ttMisurati[2], pickstate::TriggerChannel);
    EXPECT_TRUE(trigger.shotRows[0]->html().contains("Ch 3 (Auto)"));
}

// A spread edited in the trigger-aware dialog keeps its new positions when a
// trigger channel is chosen afterwards (the choice splits the spreads again).
TEST_F(GeometryDialogs, TriggerDialogKeepsAnEditedSpreadThroughATriggerChoice)
{
    std::vector<Point2D> spread;
    for (int i = 0; i < 4; ++i)
        spread.push_back({i * 2.0, 0.0});
    std::vector<TraceSet> sets(1);
    sets[0].traces.resize(4);
    // No trigger is known at first, so the choice made further down is what changes it.
    sets[0].trigger_channel_index = -1;
    std::vector<TravelTime> records(1);
    records[0].indexStesa = 0;
    records[0].traceSetID = 0;
    records[0].ttMisurati.assign(4, 0.05);
    TriggerAwareGeometryDialog dialog({spread}, records, sets);
    // The spreads go through the split once before the edit, so the edit is made on what an
    // earlier split left and has to survive the next one.
    dialog.model.applyTriggersToGeometries();
    dialog.refreshLists();
    ASSERT_EQ(dialog.geometryRows.size(), 1u);
    dialog.geometryRows[0]->setChecked(true);
    // Plays the user: moves the second receiver from 2 to 50 and accepts. Any other dialog is
    // rejected.
    shellhooks::setDialogRunner([](QDialog& d) {
        auto* editor = qobject_cast<editGeomEdit*>(&d);
        if (!editor)
            return int(QDialog::Rejected);
        editor->rows[1]->setX(50.0);
        editor->on_buttonBox_accepted();
        return int(QDialog::Accepted);
    });
    dialog.on_pushGeomEditButton_clicked();
    // Confirms that the edit reached the model, so a failure at the end can be put down to the
    // trigger choice.
    ASSERT_EQ(dialog.model.goephonesStringSet[0][1].x, 50.0);
    // The trigger slot takes only a channel, so the shot has to be made current first.
    dialog.on_shotClicked(0);
    prompter.answerButton(PromptService::No);
    dialog.on_triggerChannelChanged(3);
    EXPECT_EQ(dialog.model.goephonesStringSet[0][1].x, 50.0);
}

TEST_F(GeometryDialogs, SpreadEditorsKeepTheGeophoneCount)
{
    std::vector<std::vector<Point2D>> spreads = oneSpread;
    spreads.push_back({{20, 0}, {22, 0}});
    DialogSetGeometry dialog(spreads, shots(2, false), {});
    dialog.refreshLists();
    std::vector<std::size_t> opened;
    // The first editor is accepted and the second cancelled. Each call adds to opened before it is
    // checked, so its size is 1 in the first call and 2 in the second.
    shellhooks::setDialogRunner([&opened](QDialog& d) {
        auto& editor = dynamic_cast<editGeomEdit&>(d);
        opened.push_back(editor.rows.size());
        EXPECT_TRUE(editor.channelsLocked);
        editor.rows[0]->setX(-5.0);
        // Called in both cases, so the cancelled editor has its new positions filled in too; only
        // the return code may decide whether the dialog takes them.
        editor.on_buttonBox_accepted();
        return opened.size() == 1 ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    dialog.on_selectAllStesaButton_clicked();
    dialog.on_pushGeomEditButton_clicked();
    // One editor opens per checked spread, in order, with as many rows as the spread has
    // receivers.
    EXPECT_EQ(opened, (std::vector<std::size_t>{3, 2}));
    EXPECT_EQ(dialog.goephonesStringSet[0][0].x, -5.0);
    EXPECT_EQ(dialog.goephonesStringSet[0].size(), 3u);
    EXPECT_EQ(dialog.goephonesStringSet[1][0].x, 20.0); // cancelled
    EXPECT_TRUE(dialog.geometryRows[0]->html().contains("-5 5 10"));

    // A new spread gets the next index; shots keep theirs.
    shellhooks::setDialogRunner([](QDialog& d) {
        auto& editor = dynamic_cast<editGeomEdit&>(d);
        // A new spread has no shots yet that depend on its size, so the channel count may be
        // changed.
        EXPECT_FALSE(editor.channelsLocked);
        editor.findChild<QLineEdit*>("lineEdit")->setText("4");
        editor.on_setButton_clicked();
        editor.rows[1]->setX(3.0);
        // Rows 0 and 1 stand at 0 and 3, so autofill puts the other two at 6 and 9.
        editor.on_pushButton_2_clicked();
        editor.on_buttonBox_accepted();
        return int(QDialog::Accepted);
    });
    dialog.on_addStesa_clicked();
    ASSERT_EQ(dialog.goephonesStringSet.size(), 3u);
    EXPECT_EQ(dialog.goephonesStringSet[2], (std::vector<Point2D>{{0, 0}, {3, 0}, {6, 0}, {9, 0}}));
    EXPECT_EQ(dialog.geometryRows.size(), 3u);
    EXPECT_EQ(dialog.ttArray[1].indexStesa, 0);
}

} // namespace
