// The borehole import dialog: column guesses, building boreholes from tables
// and AGS4 files, every warning, and merging a second import.
#include "borehole_export.h"
#include "borehole_files.h"
#include "borehole_import_dialog.h"
#include "borehole_merge.h"
#include "scripted_prompt_service.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace boreholefiles;

namespace {

// Fixture for the import tests. Tests drive the dialog through its object names without showing
// it, and prompts go to the scripted service instead of the screen.
class ImportDialog : public ::testing::Test {
protected:
    // Must stay before dir, which takes its path from tmp when the members are initialised in
    // order of declaration.
    QTemporaryDir tmp;
    QDir dir{tmp.path()};
    ScriptedPromptService prompter;
    // Declared after prompter, so it is destroyed first and the service it points to is still
    // alive at that moment.
    ScopedPromptService scope{&prompter};

    // EXPECT_NE only records the failure, since an ASSERT_ macro cannot be used in a function that
    // returns a value. A null pointer still goes back to the caller, so the name has to match the
    // widget's object name exactly.
    template <typename T>
    static T* child(QObject& dialog, const char* name)
    {
        T* w = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Entry 0 of a column combo stands for "not mapped", so the file's first column sits at index
    // 1. Subtracting one gives the zero-based column, or -1 when nothing is mapped: "Da" as the
    // second column is index 2 and gives 1.
    static int mapped(QObject& d, const char* combo) { return child<QComboBox>(d, combo)->currentIndex() - 1; }

    // Presses OK; the warning shown, or empty when the dialog accepted.
    QString pressOk(BoreholeImportDialog& d)
    {
        // Drops the calls of an earlier press, so that back() below can only be a prompt raised by
        // this one.
        prompter.clear();
        d.onAccept();
        // The result of an accepted dialog stays Accepted, so a dialog is pressed a second time
        // only after it has refused.
        if (d.result() == QDialog::Accepted)
            return {};
        // The marker keeps a dialog that stayed open in silence apart from an accepted one, which
        // returns an empty string.
        return prompter.calls().empty() ? QStringLiteral("<no warning>") : prompter.calls().back().text;
    }
};

} // namespace

TEST_F(ImportDialog, GuessesTheColumnsOfItalianAndEnglishHeaders)
{
    // Expected zero-based columns, with -1 for a combo left unmapped. The kind is the index in
    // contentCombo: 0 for stratigraphy, 1 for a numeric log.
    struct Case {
        const char* content;
        int id, x, elevation, top, base, description, depth, value, kind;
    };
    // The rows cover semicolon and comma files, and headers with and without an id. A depth column
    // beside a value column turns the kind to 1. In the last row "ida" and "xx" merely contain the
    // known names "id" and "x", and must map to nothing, so a guess needs more than a common
    // beginning.
    const Case cases[] = {
        {"Sondaggio;Da;A;Descrizione\nS1;0;2;sabbia\n", 0, -1, -1, 1, 2, 3, -1, -1, 0},
        {"Borehole ID,Chainage,Ground level,From,To,Lithology\nB1,10,100,0,1,sand\n", 0, 1, 2, 3, 4, 5, -1, -1, 0},
        {"Name;Distance;Quota;Top;Bottom;Material\nB1;10;100;0;1;x\n", 0, 1, 2, 3, 4, 5, -1, -1, 0},
        {"Hole;X;Z;Depth;N_SPT\nH;1;2;1.5;12\n", 0, 1, 2, -1, -1, -1, 3, 4, 1},
        {"Prof;Vs\n1;180\n", -1, -1, -1, -1, -1, -1, 0, 1, 1},
        {"ida;xx;gla\n1;2;3\n", -1, -1, -1, -1, -1, -1, -1, -1, 0},
    };
    for (const Case& c : cases) {
        BoreholeImportDialog d({});
        d.loadFile(writeText(dir, QStringLiteral("m.csv"), c.content));
        SCOPED_TRACE(c.content);
        EXPECT_EQ(mapped(d, "idCombo"), c.id);
        EXPECT_EQ(mapped(d, "xCombo"), c.x);
        EXPECT_EQ(mapped(d, "elevationCombo"), c.elevation);
        EXPECT_EQ(mapped(d, "topCombo"), c.top);
        EXPECT_EQ(mapped(d, "baseCombo"), c.base);
        EXPECT_EQ(mapped(d, "descriptionCombo"), c.description);
        EXPECT_EQ(mapped(d, "depthCombo"), c.depth);
        EXPECT_EQ(mapped(d, "valueCombo"), c.value);
        EXPECT_EQ(child<QComboBox>(d, "contentCombo")->currentIndex(), c.kind);
    }

    // For a numeric log the value column's header also becomes the log name, and the plot style is
    // preselected. The dialog is never shown, so isVisible() would be false for all its widgets;
    // isVisibleTo() tells whether a combo would appear once the dialog does.
    BoreholeImportDialog vs({});
    vs.loadFile(writeText(dir, QStringLiteral("vs.csv"), "Prof;Vs\n1;180\n"));
    EXPECT_EQ(child<QLineEdit>(vs, "logNameEdit")->text(), QStringLiteral("Vs"));
    EXPECT_EQ(child<QComboBox>(vs, "plotAsCombo")->currentIndex(), 1);
    EXPECT_FALSE(child<QComboBox>(vs, "topCombo")->isVisibleTo(&vs));
    EXPECT_TRUE(child<QComboBox>(vs, "depthCombo")->isVisibleTo(&vs));
}

TEST_F(ImportDialog, BuildsStratigraphyFromMappedColumns)
{
    BoreholeImportDialog d({});
    // S2 comes first and with its deeper layer first, and depths use both decimal comma and
    // decimal point. Of the S1 rows only 0-2 has a thickness. The S3 row has no readable top, so
    // it yields a borehole but no layer.
    d.loadFile(writeText(dir, QStringLiteral("strata.csv"),
                         "Sondaggio;X;Da;A;Descrizione\n"
                         "S2;10;1,5;3;Argilla\n"
                         "S2;12;0;1.5;Sabbia\n"
                         "S1;;0;2;argilla\n"
                         "S1;;5;5;zero\n"
                         "S1;;6;;no base\n"
                         "S3;;x;1;new id only\n"));
    EXPECT_EQ(pressOk(d), QString());
    const std::vector<Borehole>& b = d.importedBoreholes;
    ASSERT_EQ(b.size(), 3u);
    // Boreholes come in the order their ids first appear in the file, not sorted by name: S2, S1,
    // S3.
    EXPECT_EQ(b[0].id, "S2");
    EXPECT_DOUBLE_EQ(b[0].x, 12.0); // the later row's X
    ASSERT_EQ(b[0].layers.size(), 2u);
    EXPECT_EQ(b[0].layers[0].description, "Sabbia"); // sorted by top
    EXPECT_DOUBLE_EQ(b[0].layers[1].top, 1.5);
    // Styles by description, upper-cased: Argilla and argilla share one.
    int r, g, bl, p;
    // Style numbers are given in file order, before the layers are sorted. Argilla is read first
    // and gets style 0, Sabbia gets style 1, though Sabbia ends up as the upper layer.
    defaultStratumStyle(0, r, g, bl, p);
    EXPECT_EQ(std::tie(b[0].layers[1].red, b[0].layers[1].pattern), std::tie(r, p));
    EXPECT_EQ(std::tie(b[1].layers[0].red, b[1].layers[0].pattern), std::tie(r, p));
    defaultStratumStyle(1, r, g, bl, p);
    EXPECT_EQ(b[0].layers[0].pattern, p);
    EXPECT_EQ(b[1].layers.size(), 1u); // zero thickness and missing base skipped
    EXPECT_EQ(b[2].id, "S3");
    EXPECT_TRUE(b[2].layers.empty());
}

TEST_F(ImportDialog, DefaultIdDefaultXAndTopography)
{
    // The file has neither an id nor a position column, so both must come from the default fields.
    // Its depths are out of order, 1, 2, 1.5, to show that the samples get sorted.
    const QString path = writeText(dir, QStringLiteral("log.txt"), "depth;nspt;quota\n1;10;50\n2;20;50\n1.5;15;50\n");
    struct Case {
        QString defaultId;
        double defaultX;
        bool topographyOn;
        std::string id;
        double z;
    };
    // With topography on, the ground function wins over the quota column: 100 + 0.1 * 25 = 102.5,
    // not 50. With it off the column's 50 stands. An id made of blanks counts as none and becomes
    // S1.
    const Case cases[] = {
        {QStringLiteral("P7"), 25.0, true, "P7", 102.5},
        {QStringLiteral("  "), 40.0, false, "S1", 50.0},
    };
    for (const Case& c : cases) {
        BoreholeImportDialog d([](double x) { return 100.0 + 0.1 * x; });
        d.loadFile(path);
        child<QLineEdit>(d, "defaultIdEdit")->setText(c.defaultId);
        child<QDoubleSpinBox>(d, "defaultXSpin")->setValue(c.defaultX);
        // Has to follow loadFile, because loading a file with an elevation column clears this
        // tick.
        child<QCheckBox>(d, "topographyCheck")->setChecked(c.topographyOn);
        EXPECT_EQ(pressOk(d), QString());
        ASSERT_EQ(d.importedBoreholes.size(), 1u);
        const Borehole& b = d.importedBoreholes[0];
        EXPECT_EQ(b.id, c.id);
        EXPECT_DOUBLE_EQ(b.x, c.defaultX);
        EXPECT_DOUBLE_EQ(b.z, c.z);
        ASSERT_EQ(b.logs.size(), 1u);
        EXPECT_EQ(b.logs[0].name, "nspt");
        EXPECT_EQ(b.logs[0].style, 0);
        // Each value moves with its depth when sorting: 15 belongs to 1.5 and lands between 10 and
        // 20.
        EXPECT_EQ((std::vector<BoreholeLogSample>{{1, 10}, {1.5, 15}, {2, 20}}), b.logs[0].samples);
    }
    // Without topography the check box is off and disabled.
    BoreholeImportDialog none({});
    EXPECT_FALSE(child<QCheckBox>(none, "topographyCheck")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(none, "topographyCheck")->isChecked());
}

TEST_F(ImportDialog, WarningsKeepTheDialogOpen)
{
    BoreholeImportDialog empty({});
    EXPECT_EQ(pressOk(empty), QStringLiteral("Select a file to import first."));

    BoreholeImportDialog log({});
    log.loadFile(writeText(dir, QStringLiteral("a.csv"), "Sondaggio;Da;A\nS1;0;1\n"));
    // The file has no depth or value column, so switching to the numeric log leaves its required
    // columns unmapped.
    child<QComboBox>(log, "contentCombo")->setCurrentIndex(1);
    EXPECT_TRUE(pressOk(log).startsWith(QStringLiteral("Numeric log import requires")));
    child<QComboBox>(log, "contentCombo")->setCurrentIndex(0);
    // Entry 0 takes the base column away, so the stratigraphy that could have been built a moment
    // ago now lacks a required column.
    child<QComboBox>(log, "baseCombo")->setCurrentIndex(0);
    EXPECT_TRUE(pressOk(log).startsWith(QStringLiteral("Stratigraphy import requires")));

    // Here the columns map well but there are no data rows, so the refusal comes from the empty
    // result and not from the mapping check.
    BoreholeImportDialog headerOnly({});
    headerOnly.loadFile(writeText(dir, QStringLiteral("h.csv"), "Sondaggio;Da;A\n"));
    EXPECT_EQ(pressOk(headerOnly), QStringLiteral("No borehole could be built from the selected file."));

    BoreholeImportDialog unreadable({});
    // A file that cannot be opened does not count as loaded: the status label tells why, and OK
    // gives the same warning as a dialog with no file at all.
    unreadable.loadFile(dir.filePath(QStringLiteral("missing.csv")));
    EXPECT_TRUE(child<QLabel>(unreadable, "statusLabel")->text().startsWith(QStringLiteral("Cannot open file")));
    EXPECT_EQ(pressOk(unreadable), QStringLiteral("Select a file to import first."));

    BoreholeImportDialog noAgs({});
    // The file is readable AGS4 but holds only a PROJ group. The warning on OK then speaks of an
    // AGS4 file, unlike the one for tables.
    noAgs.loadFile(writeText(dir, QStringLiteral("p.ags"), "\"GROUP\",\"PROJ\"\n\"HEADING\",\"PROJ_ID\"\n"));
    EXPECT_EQ(child<QLabel>(noAgs, "statusLabel")->text(),
              QStringLiteral("No borehole found in the AGS4 file (missing LOCA/GEOL/ISPT/SCPT groups)"));
    EXPECT_EQ(pressOk(noAgs), QStringLiteral("Select an AGS4 file to import first."));
    EXPECT_EQ(prompter.calls().back().title, QStringLiteral("Import boreholes"));
}

TEST_F(ImportDialog, KeepsTheContentChosenByHandUntilANewFile)
{
    BoreholeImportDialog d({});
    const QString path = writeText(dir, QStringLiteral("k.csv"), "Sondaggio;Da;A\nS1;0;1\n");
    d.loadFile(path);
    auto* content = child<QComboBox>(d, "contentCombo");
    // The headers suggest stratigraphy, index 0, so index 1 can only be the choice made by hand.
    content->setCurrentIndex(1);
    // Changing the delimiter parses the file again, which must not run the content guess over the
    // user's choice.
    child<QComboBox>(d, "delimiterCombo")->setCurrentIndex(1);
    EXPECT_EQ(content->currentIndex(), 1);
    EXPECT_EQ(mapped(d, "topCombo"), 1); // the mapping survives the reload
    // Loading through loadFile starts afresh even for the same path, so the guess puts the content
    // back to 0.
    d.loadFile(path);
    EXPECT_EQ(content->currentIndex(), 0);
}

TEST_F(ImportDialog, Ags4RowsArePlacedCheckedAndEdited)
{
    // Three holes with ground levels 10, 20 and 30; only A has a layer, and the file gives no
    // final depth or position for any of them.
    const QString path = writeText(dir, QStringLiteral("site.ags"),
                                   "\"GROUP\",\"LOCA\"\n\"HEADING\",\"LOCA_ID\",\"LOCA_GL\"\n"
                                   "\"DATA\",\"A\",\"10\"\n\"DATA\",\"B\",\"20\"\n\"DATA\",\"C\",\"30\"\n"
                                   "\"GROUP\",\"GEOL\"\n\"HEADING\",\"LOCA_ID\",\"GEOL_TOP\",\"GEOL_BASE\"\n"
                                   "\"DATA\",\"A\",\"0\",\"4\"\n");
    BoreholeImportDialog d([](double x) { return 200.0 + x; });
    d.loadFile(path);
    auto* table = child<QTableWidget>(d, "agsTable");
    ASSERT_EQ(table->rowCount(), 3);
    // The depth shown comes from the deepest layer base, 4, as the file states no depth of its
    // own.
    EXPECT_EQ(table->item(0, 4)->text(), QStringLiteral("4.00"));
    EXPECT_EQ(table->item(0, 5)->text(), QStringLiteral("1 layers"));
    EXPECT_FALSE(table->item(0, 1)->flags() & Qt::ItemIsEditable);

    // The rows start checked, so all three are cleared to reach the warning about an empty
    // selection.
    for (int i = 0; i < 3; ++i)
        table->item(i, 0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(pressOk(d), QStringLiteral("No borehole selected for import."));

    table->item(0, 0)->setCheckState(Qt::Checked);
    // Text that is no number does not stop the import: A is placed at 0 and keeps its ground level
    // of 10 from the file.
    table->item(0, 2)->setText(QStringLiteral("abc"));
    table->item(2, 0)->setCheckState(Qt::Checked);
    // A decimal comma is accepted in the position cell. Column 3 is the elevation, so the typed 31
    // replaces the 30 of the file.
    table->item(2, 2)->setText(QStringLiteral("35,5"));
    table->item(2, 3)->setText(QStringLiteral("31"));
    EXPECT_EQ(pressOk(d), QString());
    ASSERT_EQ(d.importedBoreholes.size(), 2u);
    EXPECT_EQ(d.importedBoreholes[0].id, "A");
    EXPECT_DOUBLE_EQ(d.importedBoreholes[0].x, 0.0);
    EXPECT_DOUBLE_EQ(d.importedBoreholes[0].z, 10.0);
    // B stayed unchecked, so C follows A directly and has index 1 here, though its table row is 2.
    EXPECT_DOUBLE_EQ(d.importedBoreholes[1].x, 35.5);
    EXPECT_DOUBLE_EQ(d.importedBoreholes[1].z, 31.0);

    BoreholeImportDialog topo([](double x) { return 200.0 + x; });
    topo.loadFile(path);
    // Ticked before the position is typed, so the elevation must follow the later edit: 200 + 7 =
    // 207 for B instead of the 20 in the file.
    child<QCheckBox>(topo, "agsTopographyCheck")->setChecked(true);
    child<QTableWidget>(topo, "agsTable")->item(1, 2)->setText(QStringLiteral("7"));
    EXPECT_EQ(pressOk(topo), QString());
    EXPECT_DOUBLE_EQ(topo.importedBoreholes[1].z, 207.0);
}

namespace {

// Boreholes as the manager holds them: layers and samples in depth order.
std::vector<Borehole> roundTripSample()
{
    Borehole a;
    // Quotes in the id, and a comma with quotes in the sand description, break the columns on the
    // way back unless the export escapes them.
    a.id = "B \"1\"";
    a.x = 12.5;
    // Eight decimals, so a format that rounds elevations to centimetres would fail the exact
    // comparison.
    a.z = 101.23456789;
    // Deeper than the last layer base (12) and the last sample (14), so the depth cannot be
    // recovered from either and has to be in the file.
    a.totalDepth = 15;
    BoreholeStratLayer sand;
    sand.base = 1.5;
    sand.description = "Sand, \"loose\"";
    sand.code = "SM";
    BoreholeStratLayer clay;
    clay.top = 1.5;
    clay.base = 12;
    clay.description = "Clay";
    clay.code = "CL";
    a.layers = {sand, clay};
    BoreholeLog spt;
    spt.name = "SPT N";
    spt.unit = "blows";
    spt.samples = {{1.5, 12}, {3, 35}};
    BoreholeLog cpt;
    cpt.name = "CPT qc";
    cpt.unit = "MPa";
    cpt.style = 1;
    cpt.samples = {{0.2, 2.5}, {14, 18.75}};
    BoreholeLog vs;
    vs.name = "Vs";
    vs.unit = "m/s";
    vs.style = 1;
    vs.samples = {{1, 180}, {6, 420}};
    // Vs must stay last. The AGS4 case expects only two logs back and compares them by index with
    // the first two here.
    a.logs = {spt, cpt, vs};
    // This hole has no layers or logs, so it survives only if the export writes the borehole
    // itself.
    Borehole b;
    b.id = "B2";
    b.x = 80;
    b.z = 95.5;
    b.totalDepth = 8;
    return {a, b};
}

} // namespace

TEST_F(ImportDialog, OwnExportImportsBackEqual)
{
    struct Case {
        const char* file;
        bool positions; // the format holds the position along the line
        int logs;       // logs the format holds
    };
    // CSV carries everything in the sample. AGS4 loses the position along the line and the Vs log,
    // so the expectations below are lowered for it.
    const Case cases[] = {{"boreholes.csv", true, 3}, {"boreholes.ags", false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<Borehole> original = roundTripSample();
        // Positions are set to 0 before the export, because 0 is what an AGS4 import gives to a
        // hole without one.
        if (!c.positions)
            for (Borehole& b : original)
                b.x = 0;
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        QString error;
        QStringList leftOut;
        ASSERT_TRUE(exportBoreholes(path, original, error, &leftOut)) << error.toStdString();
        EXPECT_EQ(leftOut, c.logs == 3 ? QStringList() : QStringList{QStringLiteral("B \"1\": Vs [m/s]")});

        // The survey's ground lies far from the stored elevations.
        BoreholeImportDialog d([](double) { return 500.0; });
        d.loadFile(path);
        if (c.positions) {
            // The exported table also has the hole's total depth, in column 4. The depth combo
            // must settle on the sample depth in column 11 instead.
            EXPECT_EQ(mapped(d, "xCombo"), 2);
            EXPECT_EQ(mapped(d, "elevationCombo"), 3);
            EXPECT_EQ(mapped(d, "depthCombo"), 11);
            EXPECT_FALSE(child<QCheckBox>(d, "topographyCheck")->isChecked());
        }
        ASSERT_EQ(pressOk(d), QString());
        const std::vector<Borehole>& back = d.importedBoreholes;
        ASSERT_EQ(back.size(), original.size());
        for (std::size_t i = 0; i < back.size(); ++i) {
            // Compared with EXPECT_EQ and no tolerance on purpose: the file must hold enough
            // digits to give back the same doubles.
            EXPECT_EQ(back[i].id, original[i].id);
            EXPECT_EQ(back[i].x, original[i].x);
            EXPECT_EQ(back[i].z, original[i].z);
            EXPECT_EQ(back[i].maxDepth(), original[i].maxDepth());
            ASSERT_EQ(back[i].layers.size(), original[i].layers.size());
            for (std::size_t k = 0; k < back[i].layers.size(); ++k) {
                EXPECT_EQ(back[i].layers[k].top, original[i].layers[k].top);
                EXPECT_EQ(back[i].layers[k].base, original[i].layers[k].base);
                EXPECT_EQ(back[i].layers[k].description, original[i].layers[k].description);
            }
        }
        // An ASSERT, since the loop below indexes the logs and would run past the end if one were
        // missing.
        ASSERT_EQ(back[0].logs.size(), std::size_t(c.logs));
        for (int k = 0; k < c.logs; ++k) {
            EXPECT_EQ(back[0].logs[k].name, original[0].logs[k].name);
            EXPECT_EQ(back[0].logs[k].unit, original[0].logs[k].unit);
            EXPECT_EQ(back[0].logs[k].style, original[0].logs[k].style);
            EXPECT_EQ(back[0].logs[k].samples, original[0].logs[k].samples);
        }
        // Exporting what came back writes the same file again.
        const QString again = dir.filePath(QStringLiteral("again_") + QString::fromLatin1(c.file));
        // Compares the bytes of both files, which also catches changes that the field checks above
        // don't look at, such as the order of rows.
        ASSERT_TRUE(exportBoreholes(again, back, error));
        EXPECT_EQ(readFile(again), readFile(path));
    }
}

TEST_F(ImportDialog, GroundOfTheProfileOnlyWithoutAnElevationColumn)
{
    struct Case {
        QByteArray content;
        bool ticked;
        double z;
    };
    // The tick follows the elevation column. Without one the hole at x = 10 gets 200 + 10 = 210;
    // with one the file's 55 is kept.
    const Case cases[] = {
        {"id;x;top;base\nA;10;0;2\n", true, 210.0},
        {"id;x;elev;top;base\nA;10;55;0;2\n", false, 55.0},
    };
    for (const Case& c : cases) {
        BoreholeImportDialog d([](double x) { return 200.0 + x; });
        d.loadFile(writeText(dir, QStringLiteral("t.csv"), c.content));
        EXPECT_EQ(child<QCheckBox>(d, "topographyCheck")->isChecked(), c.ticked);
        ASSERT_EQ(pressOk(d), QString());
        ASSERT_EQ(d.importedBoreholes.size(), 1u);
        EXPECT_DOUBLE_EQ(d.importedBoreholes[0].z, c.z);
    }
    // Mapping the elevation column away by hand brings the ground back.
    BoreholeImportDialog d([](double x) { return 200.0 + x; });
    d.loadFile(writeText(dir, QStringLiteral("t.csv"), cases[1].content));
    // Entry 0 means no column, so the dialog is in the state of the first case and has to tick the
    // box by itself.
    child<QComboBox>(d, "elevationCombo")->setCurrentIndex(0);
    EXPECT_TRUE(child<QCheckBox>(d, "topographyCheck")->isChecked());
}

TEST(ImportMerge, ImportingTheSameBoreholesTwiceAddsNothing)
{
    Borehole b;
    b.id = "S1";
    b.x = 5;
    BoreholeStratLayer l1{0, 1, "sand", "", 1, 2, 3, 1};
    BoreholeStratLayer l2{1, 2, "clay", "", 1, 2, 3, 1};
    // Given with the deeper layer first, so recognising a repeated layer cannot depend on the
    // order in which layers arrive.
    b.layers = {l2, l1};
    BoreholeLog spt;
    spt.name = "SPT N";
    spt.samples = {{1, 10}};
    b.logs = {spt};
    std::vector<Borehole> set;
    // The first merge into the empty set adds the hole; the second finds its id and must recognise
    // both layers and the log as already there.
    mergeImportedBorehole(set, b);
    mergeImportedBorehole(set, b);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].layers.size(), 2u);
    EXPECT_EQ(set[0].logs.size(), 1u);

    // New layers and changed logs of a known id still arrive; its place stays.
    Borehole more = b;
    more.x = 99;
    // One new layer and one known layer: only gravel may be added, which makes 2 + 1 = 3.
    more.layers = {BoreholeStratLayer{2, 3, "gravel", "", 1, 2, 3, 1}, l1};
    // With a second sample the log no longer equals the stored one of the same name, so it is
    // added beside it and nothing measured is overwritten.
    more.logs[0].samples.push_back({2, 20});
    mergeImportedBorehole(set, more);
    ASSERT_EQ(set[0].layers.size(), 3u);
    EXPECT_EQ(set[0].layers[2].description, "gravel");
    EXPECT_EQ(set[0].logs.size(), 2u);
    EXPECT_DOUBLE_EQ(set[0].x, 5.0);
}
