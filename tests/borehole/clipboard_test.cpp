// Layers, logs and samples through the clipboard, and the samples editor.
#include "borehole_clipboard.h"
#include "borehole_manager_dialog.h"
#include "borehole_sample_table.h"
#include "scripted_prompt_service.h"
#include "shell_hooks.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Exercises the text that layers, logs and samples take through the clipboard, and the editor for
// a log's samples. The plain tests call the parsing, formatting and table functions directly. The
// fixture tests open the manager dialog on two boreholes, press its buttons and then read the
// dialog's own boreholes, while a hook runs the dialogs it opens and a scripted prompt service
// records its messages. The clipboard is shared by the whole application, so each test that pastes
// first puts its own text there.
QStringList column(const QTableWidget& t, int c)
{
    QStringList texts;
    for (int r = 0; r < t.rowCount(); ++r)
        texts.append(t.item(r, c) ? t.item(r, c)->text() : QStringLiteral("<none>"));
    return texts;
}

// The table takes ownership of the items. A row with fewer than two texts leaves its other cells
// without an item.
void fill(QTableWidget& t, const QList<QStringList>& rows)
{
    t.setColumnCount(2);
    t.setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            t.setItem(r, c, new QTableWidgetItem(rows[r][c]));
}

void setClipboard(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

class ManagerClipboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda looks up runner at each call, so a test can replace it between two dialogs.
        // While none is set, a dialog counts as cancelled.
        shellhooks::setDialogRunner([this](QDialog& d) { return runner ? runner(d) : int(QDialog::Rejected); });
        BoreholeStratLayer sand{0, 1.5, "Sand", "SM", 10, 20, 30, 12};
        BoreholeStratLayer clay{1.5, 3, "Clay", "CL", 40, 50, 60, 9};
        Borehole a;
        a.id = "A";
        a.layers = {sand, clay};
        BoreholeLog spt;
        spt.name = "SPT N";
        spt.unit = "blows";
        // From here on the fields differ from a new log's defaults (style 0, red 180, width 3,
        // visible), so a copy that loses one no longer compares equal.
        spt.style = 1;
        spt.red = 1;
        spt.plotWidth = 5;
        spt.valueMax = 60;
        spt.barSpacing = 0.3;
        spt.visible = false;
        spt.samples = {{1.5, 12}, {3, 40}};
        BoreholeLog other;
        other.name = "Vs";
        a.logs = {spt, other};
        Borehole b;
        b.id = "B";
        // B has no layers or logs, which makes it the target for pasting what was copied from A.
        set.boreholes = {a, b};
    }
    // The hook captures the fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { shellhooks::setDialogRunner({}); }

    QTableWidget* table(BoreholeManagerDialog& d, const char* name)
    {
        // Widgets are found by object name, so renaming one in the dialog means changing the tests
        // too.
        return d.findChild<QTableWidget*>(QLatin1String(name));
    }
    void click(BoreholeManagerDialog& d, const char* name)
    {
        d.findChild<QPushButton*>(QLatin1String(name))->click();
    }
    // Row 0 is borehole A and row 1 is B, in the order of the set.
    void select(BoreholeManagerDialog& d, int row) { d.findChild<QListWidget*>()->setCurrentRow(row); }

    BoreholeSet set;
    ScriptedPromptService prompter;
    // Declared after prompter because it holds its address: members are destroyed in reverse
    // order, so the scope ends while the service still exists.
    ScopedPromptService scope{&prompter};
    std::function<int(QDialog&)> runner;
};

} // namespace

TEST(ClipboardText, ParsesTabsSemicolonsAndBlanks)
{
    // All three line ends count, a trailing tab gives an empty last cell, a blank line inside the
    // text stays as an empty row and blank lines at the end are dropped. The comma in "2,5" does
    // not split, since it may be a decimal comma.
    EXPECT_EQ(parseClipboardTable(QStringLiteral("a\tb\t\r\n\r\n 1;2,5 \r3   4  x\n\n\n")),
              (QList<QStringList>{{"a", "b", ""}, {}, {"1", "2,5"}, {"3", "4", "x"}}));
    EXPECT_TRUE(parseClipboardTable(QString()).isEmpty());

    QString name, unit;
    struct Case {
        const char* cell;
        const char* name;
        const char* unit;
    };
    // Only the last pair of brackets is the unit, so "a (b) (c)" keeps "a (b)" as its name.
    const Case cases[] = {{"SPT N (blows)", "SPT N", "blows"},
                          {"qc (MPa) ", "qc", "MPa"},
                          {"a (b) (c)", "a (b)", "c"},
                          {" Vs ", "Vs", ""},
                          {"(m/s)", "", "m/s"}};
    for (const Case& c : cases) {
        parseLogHeader(QString::fromUtf8(c.cell), name, unit);
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.cell;
        EXPECT_EQ(unit, QString::fromUtf8(c.unit)) << c.cell;
    }
}

TEST(ClipboardText, LogColumnsBlocksAndTexts)
{
    // A value column without numbers gives no log; names keep their columns.
    const std::vector<BoreholeLog> gap =
        parseLogColumns(parseClipboardTable(QStringLiteral("2\tx\t5\n1\ty\t4\nnot\t1\t1\n")));
    ASSERT_EQ(gap.size(), 1u);
    EXPECT_EQ(gap[0].name, "Log 2");
    EXPECT_EQ((std::vector<BoreholeLogSample>{{1, 4}, {2, 5}}), gap[0].samples);

    // The blank line starts a new block with its own heading: two logs from the first block and
    // one from the second.
    const std::vector<BoreholeLog> blocks = parseLogBlocks(parseClipboardTable(
        QStringLiteral("depth\tSPT N (blows)\tqc (MPa)\n1\t10\t2,5\n\ndepth\tVs\n0.5\t180\n")));
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].name, "SPT N");
    EXPECT_EQ(blocks[0].unit, "blows");
    EXPECT_EQ(blocks[1].name, "qc");
    EXPECT_DOUBLE_EQ(blocks[1].samples[0].value, 2.5);
    EXPECT_EQ(blocks[2].name, "Vs");
    EXPECT_TRUE(blocks[2].unit.empty());

    BoreholeLog log;
    log.name = "SPT N";
    log.unit = "blows";
    log.samples = {{1.5, 12}, {0.123456789012, 1e-7}};
    // Samples are written in stored order, not sorted, and long numbers are shortened, so this
    // text alone cannot give back the exact depth.
    EXPECT_EQ(logToClipboardText(log), QStringLiteral("depth\tSPT N (blows)\n1.5\t12\n0.123456789\t1e-07"));
    // Only top, base and description are written, without a heading; code, colours and pattern are
    // not part of the text.
    EXPECT_EQ(layersToClipboardText({{.top = 0, .base = 1.5, .description = "Sand"}, {.top = 1.5, .base = 3, .description = "Clay"}}), QStringLiteral("0\t1.5\tSand\n1.5\t3\tClay"));
}

TEST_F(ManagerClipboard, LayersKeepTheirStyleUnlessTheTextChanged)
{
    BoreholeManagerDialog d(set, {});
    table(d, "layerTable")->selectAll();
    click(d, "copyLayersButton");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("0\t1.5\tSand\n1.5\t3\tClay"));
    select(d, 1);
    click(d, "pasteLayersButton");
    ASSERT_EQ(d.boreholes[1].layers.size(), 2u);
    // The text holds neither code nor style, yet the pasted layers equal the originals in full.
    EXPECT_EQ(d.boreholes[1].layers, d.boreholes[0].layers);
    EXPECT_EQ(table(d, "layerTable")->selectionModel()->selectedRows().size(), 2);

    // One blank after Clay is enough to make this differ from the copied text, so the layers are
    // now read from the text alone.
    setClipboard(QStringLiteral("0\t1.5\tSand\n1.5\t3\tClay "));
    click(d, "pasteLayersButton");
    ASSERT_EQ(d.boreholes[1].layers.size(), 4u);
    int r, g, b, p;
    // A layer read from text takes the default style of its position in the borehole: index 2
    // gives red 160 and pattern 14, not the 10 and 12 of the copied Sand.
    defaultStratumStyle(2, r, g, b, p);
    EXPECT_EQ(std::tie(d.boreholes[1].layers[2].red, d.boreholes[1].layers[2].pattern), std::tie(r, p));
    EXPECT_TRUE(d.boreholes[1].layers[2].code.empty());

    // The heading and the row with a lone 7 give no layer, so two are added to the four. Tabs and
    // semicolons may be mixed between lines.
    setClipboard(QStringLiteral("Top\tBase\tDescription\n4\t5\tGravel\n7\n0;1,5;Sand\n"));
    click(d, "pasteLayersButton");
    ASSERT_EQ(d.boreholes[1].layers.size(), 6u);
    EXPECT_EQ(d.boreholes[1].layers[4].description, "Gravel");
    EXPECT_DOUBLE_EQ(d.boreholes[1].layers[5].base, 1.5);

    setClipboard(QStringLiteral("nothing here"));
    click(d, "pasteLayersButton");
    EXPECT_EQ(prompter.calls().back().title, QStringLiteral("Paste layers"));
    // Text without a usable row brings a message and leaves the layers as they were.
    EXPECT_EQ(d.boreholes[1].layers.size(), 6u);
}

TEST_F(ManagerClipboard, CopyAndPasteKeysOfTheLayerTable)
{
    BoreholeManagerDialog d(set, {});
    d.show();
    // Key events go to the widget with the focus in the active window, so the dialog is shown and
    // activated before the table gets the focus.
    QApplication::setActiveWindow(&d);
    QTableWidget* layers = table(d, "layerTable");
    layers->setFocus();
    layers->selectRow(1);
    QTest::keySequence(layers, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1.5\t3\tClay"));
    QTest::keySequence(layers, QKeySequence::Paste);
    ASSERT_EQ(d.boreholes[0].layers.size(), 3u);
    // The pasted layer goes to the end and keeps its style, as it does with the buttons.
    EXPECT_EQ(d.boreholes[0].layers[2], d.boreholes[0].layers[1]);
}

TEST_F(ManagerClipboard, LogsKeepEverythingOrAreNumberedAndColoured)
{
    BoreholeManagerDialog d(set, {});
    // The current cell is enough to choose the log to copy; only that one arrives in B.
    table(d, "logTable")->setCurrentCell(0, 0);
    click(d, "copyLogsButton");
    select(d, 1);
    click(d, "pasteLogsButton");
    ASSERT_EQ(d.boreholes[1].logs.size(), 1u);
    EXPECT_EQ(d.boreholes[1].logs[0], d.boreholes[0].logs[0]);

    select(d, 0); // two logs already
    setClipboard(QStringLiteral("1\t10\t2\n2\t20\t3\n"));
    click(d, "pasteLogsButton");
    ASSERT_EQ(d.boreholes[0].logs.size(), 4u);
    // Logs without a heading are numbered on from those present: with two in the borehole, the new
    // ones are 3 and 4, and each gets its own colour.
    EXPECT_EQ(d.boreholes[0].logs[2].name, "Log 3");
    EXPECT_EQ(d.boreholes[0].logs[3].name, "Log 4");
    EXPECT_EQ(std::tie(d.boreholes[0].logs[2].red, d.boreholes[0].logs[2].green), std::make_tuple(40, 140));
    EXPECT_EQ(std::tie(d.boreholes[0].logs[3].red, d.boreholes[0].logs[3].green), std::make_tuple(200, 120));

    // Parsed alone, this text names its log "Log 2", because the first value column has no number.
    // In a borehole with four logs it becomes the fifth.
    setClipboard(QStringLiteral("1\tx\t5\n"));
    click(d, "pasteLogsButton");
    ASSERT_EQ(d.boreholes[0].logs.size(), 5u);
    EXPECT_EQ(d.boreholes[0].logs[4].name, "Log 5"); // renumbered without the gap

    setClipboard(QString());
    click(d, "pasteLogsButton");
    EXPECT_EQ(prompter.calls().back().title, QStringLiteral("Paste logs"));
}

TEST_F(ManagerClipboard, SamplesEditorDropsUnusableRowsAndSorts)
{
    BoreholeManagerDialog d(set, {});
    table(d, "logTable")->setCurrentCell(0, 0);
    QString title;
    // Called when the dialog opens its editor: it works on the live widgets and returns the result
    // that closing the editor would give.
    runner = [&](QDialog& editor) {
        title = editor.windowTitle();
        auto* t = editor.findChild<QTableWidget*>(QStringLiteral("samplesTable"));
        EXPECT_EQ(column(*t, 0), (QStringList{"1.5", "3"}));
        // Four rows are added below the two samples, at indexes 2 to 5. The first three are filled
        // in below and the last stays blank.
        editor.findChild<QPushButton*>(QStringLiteral("addSampleButton"))->click();
        editor.findChild<QPushButton*>(QStringLiteral("addSampleButton"))->click();
        editor.findChild<QPushButton*>(QStringLiteral("addSampleButton"))->click();
        editor.findChild<QPushButton*>(QStringLiteral("addSampleButton"))->click();
        // A negative depth is refused, as is the value "n/a" in the next row; "0,5" with a decimal
        // comma is accepted.
        t->setItem(2, 0, new QTableWidgetItem(QStringLiteral("-1")));
        t->setItem(2, 1, new QTableWidgetItem(QStringLiteral("5")));
        t->setItem(3, 0, new QTableWidgetItem(QStringLiteral("2")));
        t->setItem(3, 1, new QTableWidgetItem(QStringLiteral("n/a")));
        t->setItem(4, 0, new QTableWidgetItem(QStringLiteral("0,5")));
        t->setItem(4, 1, new QTableWidgetItem(QStringLiteral("7")));
        return int(QDialog::Accepted);
    };
    click(d, "editSamplesButton");
    EXPECT_EQ(title, QStringLiteral("Log samples - SPT N"));
    // The sample at 0.5 was typed last but comes first, since the samples are sorted by depth on
    // OK.
    EXPECT_EQ((std::vector<BoreholeLogSample>{{0.5, 7}, {1.5, 12}, {3, 40}}), d.boreholes[0].logs[0].samples);
    // The rows left out are named; the blank row is not.
    ASSERT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
    const QString warning = prompter.calls().back().text;
    // The message counts rows from 1, so the row at index 2 is "Row 3" and the blank one would be
    // "Row 6".
    EXPECT_TRUE(warning.contains(QStringLiteral("Row 3: depth \"-1\", value \"5\""))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("Row 4: depth \"2\", value \"n/a\""))) << warning.toStdString();
    EXPECT_FALSE(warning.contains(QStringLiteral("Row 6"))) << warning.toStdString();

    runner = [](QDialog& editor) {
        // The emptied table must have no effect after Cancel: all three samples stay.
        editor.findChild<QTableWidget*>(QStringLiteral("samplesTable"))->setRowCount(0);
        return int(QDialog::Rejected);
    };
    click(d, "editSamplesButton");
    EXPECT_EQ(d.boreholes[0].logs[0].samples.size(), 3u);
}

// The editor prints six digits; the rows left as they are come back as
// stored, after OK alone or after a sort, and only the cells typed are read.
TEST_F(ManagerClipboard, SamplesEditorKeepsTheSamplesNotEdited)
{
    // More digits than the editor shows: read back from the cells, 1234.5678 would return as
    // 1234.57.
    const std::vector<BoreholeLogSample> samples{{0.123456789, 3.33333333}, {1.0, 10.0}, {1234.5678, 12345.678}};
    set.boreholes[0].logs[0].samples = samples;
    BoreholeManagerDialog d(set, {});
    table(d, "logTable")->setCurrentCell(0, 0);
    runner = [](QDialog&) { return int(QDialog::Accepted); };
    click(d, "editSamplesButton");
    EXPECT_EQ(d.boreholes[0].logs[0].samples, samples);

    runner = [](QDialog& editor) {
        auto* t = editor.findChild<QTableWidget*>(QStringLiteral("samplesTable"));
        t->item(1, 0)->setText(QStringLiteral("2000")); // 1 m moves below the last one
        t->item(1, 1)->setText(QStringLiteral("11.5"));
        // Sorting moves the rows, so each stored sample has to travel with its row; matched by row
        // number, the exact values would end up at the wrong depth.
        editor.findChild<QPushButton*>(QStringLiteral("sortSamplesButton"))->click();
        return int(QDialog::Accepted);
    };
    click(d, "editSamplesButton");
    EXPECT_EQ(d.boreholes[0].logs[0].samples,
              (std::vector<BoreholeLogSample>{samples[0], samples[2], {2000.0, 11.5}}));
    EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 0u);
}

TEST(SampleTable, SortCopyAndPaste)
{
    QTableWidget t;
    // The blank row disappears, the depth that is no number goes last, and the two rows at depth 2
    // keep their order, c before d.
    fill(t, {{"5", "a"}, {"x", "b"}, {"2", "c"}, {" ", ""}, {"2", "d"}});
    sortSampleRows(&t);
    EXPECT_EQ(column(t, 0), (QStringList{"2", "2", "5", "x"}));
    EXPECT_EQ(column(t, 1), (QStringList{"c", "d", "a", "b"}));

    t.setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 1), true);
    copySampleCells(&t);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("2\td\n5\ta"));

    struct Case {
        int row, column;
        QStringList depths, values;
    };
    // Without a current cell the rows are added at the end; otherwise they overwrite from that
    // cell on. From row 1, column 1, the depths 7 and 8 land in the value column, what lies
    // further right is dropped, and the row added below has no depth item.
    const Case cases[] = {
        {-1, -1, {"1", "2", "7", "8"}, {"10", "20", "70", "80"}},
        {0, 0, {"7", "8"}, {"70", "80"}},
        {1, 1, {"1", "2", "<none>"}, {"10", "7", "8"}},
    };
    for (const Case& c : cases) {
        QTableWidget target;
        fill(target, {{"1", "10"}, {"2", "20"}});
        target.setCurrentCell(c.row, c.column);
        // The heading and the blank line are skipped, and the third cell, 700, falls outside the
        // two columns.
        setClipboard(QStringLiteral("depth\tvalue\n7\t70\t700\n\n8\t80\n"));
        pasteSampleCells(&target);
        EXPECT_EQ(column(target, 0), c.depths) << c.row;
        EXPECT_EQ(column(target, 1), c.values) << c.row;
    }
}
