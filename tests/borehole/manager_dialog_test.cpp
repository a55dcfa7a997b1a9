// The borehole manager: interval checks, list operations, field and table
// edits, import, export, and the accept question.
#include "borehole_clipboard.h"
#include "borehole_files.h"
#include "borehole_import_dialog.h"
#include "borehole_manager_dialog.h"
#include "scripted_prompt_service.h"
#include "shell_hooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace boreholefiles;

namespace {

// Builds a layer with its colours and pattern left at the struct's defaults, as the interval
// checks need only the depths.
BoreholeStratLayer layer(double top, double base, const std::string& description = {})
{
    BoreholeStratLayer l;
    l.top = top;
    l.base = base;
    l.description = description;
    return l;
}

Borehole borehole(const std::string& id, std::vector<BoreholeStratLayer> layers = {})
{
    Borehole b;
    b.id = id;
    b.layers = std::move(layers);
    return b;
}

// Fixture for the manager tests. Besides prompts it intercepts the dialogs the manager opens, so
// that no test waits for a user.
class Manager : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stands in for running a dialog modally. Each one opened is noted by its class name, then
        // handed to the test's runner, or rejected when the test has set none.
        shellhooks::setDialogRunner([this](QDialog& d) {
            opened.push_back(d.metaObject()->className());
            return runner ? runner(d) : int(QDialog::Rejected);
        });
    }
    // The hook captures this fixture, so it must be removed before the fixture is destroyed or a
    // later dialog would call into freed memory.
    void TearDown() override { shellhooks::setDialogRunner({}); }

    template <typename T>
    static T* child(QObject& parent, const char* name)
    {
        T* w = parent.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Goes through the real button, so a disabled one does nothing, just as for a user.
    static void click(QObject& parent, const char* name) { child<QPushButton>(parent, name)->click(); }

    QTemporaryDir tmp;
    QDir dir{tmp.path()};
    ScriptedPromptService prompter;
    // Follows prompter in the class, so it is destroyed before the service it points to.
    ScopedPromptService scope{&prompter};
    // Set by tests that need to answer a dialog. It often captures the test's locals by reference,
    // so it may be called only while the test body runs.
    std::function<int(QDialog&)> runner;
    std::vector<std::string> opened;
};

} // namespace

TEST(Stratigraphy, ConflictMessagesAndCells)
{
    using Cells = QList<QPair<int, int>>;
    // Cells are pairs of row and column, with column 0 for the top and 1 for the base. Each
    // conflict has one message and one list of cells, at the same index in both lists.
    struct Case {
        std::vector<BoreholeStratLayer> layers;
        QStringList messages;
        QList<Cells> cells;
    };
    // An overlap marks the upper layer's base and the lower layer's top: 0-2 against 1.5-3 gives 2
    // - 1.5 = 0.50 m. Layers that only touch are fine, and so is a difference of 0.0000005 m, at a
    // boundary or above the collar. A layer without thickness, 3-3, raises nothing. For 5-8 and
    // 0-6 the pair is ordered by depth while the numbers stay those of the rows, so layer 2 is
    // named first.
    const Case cases[] = {
        {{layer(0, 2), layer(1.5, 3)},
         {"Layer 1 (0.00 - 2.00 m) overlaps layer 2 (1.50 - 3.00 m) by 0.50 m."},
         {{{0, 1}, {1, 0}}}},
        {{layer(0, 2), layer(2, 3)}, {}, {}},
        {{layer(0, 2), layer(1.9999995, 3)}, {}, {}},
        {{layer(0, 2), layer(3, 3)}, {}, {}},
        {{layer(3, 2)}, {"Layer 1: the base (2.00 m) is above the top (3.00 m)."}, {{{0, 0}, {0, 1}}}},
        {{layer(5, 8), layer(0, 6)},
         {"Layer 2 (0.00 - 6.00 m) overlaps layer 1 (5.00 - 8.00 m) by 1.00 m."},
         {{{1, 1}, {0, 0}}}},
        {{layer(-3, -1)},
         {"Layer 1: the top (-3.00 m) is above the collar.", "Layer 1: the base (-1.00 m) is above the collar."},
         {{{0, 0}}, {{0, 1}}}},
        {{layer(0, 1), layer(-0.5, -2)},
         {"Layer 2: the top (-0.50 m) is above the collar.", "Layer 2: the base (-2.00 m) is above the collar.",
          "Layer 2: the base (-2.00 m) is above the top (-0.50 m)."},
         {{{1, 0}}, {{1, 1}}, {{1, 0}, {1, 1}}}},
        {{layer(-0.0000005, 1)}, {}, {}},
        {{layer(4, 1), layer(2, 6)},
         {"Layer 1: the base (1.00 m) is above the top (4.00 m).",
          "Layer 1 (4.00 - 1.00 m) overlaps layer 2 (2.00 - 6.00 m) by 2.00 m."},
         {{{0, 0}, {0, 1}}, {{0, 1}, {1, 0}}}},
    };
    for (const Case& c : cases) {
        // An inverted layer still takes part in the overlap check with its ends swapped. In the
        // last case 4-1 counts as 1-4, which shares 2-4 with 2-6, hence 2.00 m. Its own error
        // comes before the overlap. A layer can also raise several at once: -0.5 to -2 has both
        // ends above the collar and is inverted, three messages in the order top, base, inversion.
        const QList<StratigraphyConflict> conflicts = validateStratigraphy(borehole("B", c.layers));
        QStringList messages;
        QList<Cells> cells;
        for (const StratigraphyConflict& conflict : conflicts) {
            messages.append(conflict.message);
            cells.append(conflict.cells);
        }
        // Lists are compared as a whole, so an extra conflict or another order fails as well as a
        // wrong text.
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(cells, c.cells);
    }
}

TEST_F(Manager, EmptyRegisterDisablesTheFieldsAndAcceptsAtOnce)
{
    BoreholeManagerDialog d(BoreholeSet{}, {});
    EXPECT_EQ(child<QListWidget>(d, "boreholeList")->count(), 0);
    EXPECT_FALSE(child<QLineEdit>(d, "idEdit")->isEnabled());
    // With nothing selected the fields show neutral values, 0 for the position and 1 for the
    // width.
    EXPECT_EQ(child<QDoubleSpinBox>(d, "xSpin")->value(), 0.0);
    EXPECT_EQ(child<QDoubleSpinBox>(d, "widthSpin")->value(), 1.0);
    EXPECT_FALSE(child<QCheckBox>(d, "visibleCheck")->isChecked());
    EXPECT_FALSE(child<QPushButton>(d, "exportButton")->isEnabled());
    // Without conflicts there is nothing to ask, so accepting must not open a box; the empty list
    // of opened dialogs proves it.
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(opened.empty());
}

TEST_F(Manager, MarksConflictsAndAsksBeforeAcceptingThem)
{
    BoreholeSet set;
    // S1 overlaps by 0.5 m and S2 is sound, so the marks can be checked for falling on the right
    // hole only.
    set.boreholes = {borehole("S1", {layer(0, 2), layer(1.5, 3)}), borehole("S2", {layer(0, 1)})};
    BoreholeManagerDialog d(set, {});
    auto* table = child<QTableWidget>(d, "layerTable");
    // Only the two depths that collide are marked: the base of the first row and the top of the
    // second. The first row's top has no part in the overlap.
    EXPECT_FALSE(table->item(0, 1)->toolTip().isEmpty());
    EXPECT_FALSE(table->item(1, 0)->toolTip().isEmpty());
    EXPECT_TRUE(table->item(0, 0)->toolTip().isEmpty());
    EXPECT_TRUE(child<QWidget>(d, "conflictBanner")->isVisibleTo(&d));
    EXPECT_TRUE(child<QLabel>(d, "conflictLabel")->text().contains(QStringLiteral("overlaps layer 2")));
    auto* list = child<QListWidget>(d, "boreholeList");
    EXPECT_FALSE(list->item(0)->icon().isNull());
    EXPECT_TRUE(list->item(1)->icon().isNull());

    QString details;
    for (const char* answer : {"backButton", "keepButton"}) {
        // Called while accept() waits for the answer. The button's click closes the box and sets
        // its result, which goes back to the manager as if a user had chosen.
        runner = [&](QDialog& box) {
            details = static_cast<QMessageBox&>(box).detailedText();
            box.findChild<QPushButton*>(QLatin1String(answer))->click();
            return box.result();
        };
        // Starts each answer from the same result, so Accepted can only come from the accept()
        // below.
        d.setResult(QDialog::Rejected);
        d.accept();
        // Wrapped in std::string to compare the text; two char pointers would compare addresses.
        EXPECT_EQ(d.result(), std::string(answer) == "keepButton" ? QDialog::Accepted : QDialog::Rejected) << answer;
    }
    // Only the hole with a conflict is listed, with its messages indented below its name. S2 does
    // not appear.
    EXPECT_EQ(details, QStringLiteral("Borehole \"S1\":\n    Layer 1 (0.00 - 2.00 m) overlaps layer 2 (1.50 - 3.00 m) "
                                      "by 0.50 m."));

    // Fixing the base in the table clears the marks.
    table->item(0, 1)->setText(QStringLiteral("1,5"));
    EXPECT_DOUBLE_EQ(d.boreholes[0].layers[0].base, 1.5);
    EXPECT_FALSE(child<QWidget>(d, "conflictBanner")->isVisibleTo(&d));
    EXPECT_TRUE(list->item(0)->icon().isNull());
}

TEST_F(Manager, AddDuplicateAndRemoveBoreholes)
{
    BoreholeSet set;
    set.boreholes = {borehole("S1"), borehole("S2"), borehole("S4")};
    // A new hole starts at x = 0, so its elevation from this ground function is 77.
    BoreholeManagerDialog d(set, [](double x) { return 77.0 + x; });
    // Three holes would suggest S4 as the next name; as that id is in the set, the number goes on
    // to S5.
    click(d, "addBoreholeButton");
    ASSERT_EQ(d.boreholes.size(), 4u);
    EXPECT_EQ(d.boreholes[3].id, "S5"); // S4 is taken
    EXPECT_DOUBLE_EQ(d.boreholes[3].z, 77.0);
    auto* list = child<QListWidget>(d, "boreholeList");
    EXPECT_EQ(list->currentRow(), 3);

    list->setCurrentRow(0);
    click(d, "duplicateButton");
    // A copy becomes the selected hole, so S1 must be selected again; otherwise the second click
    // would copy S1_copy.
    list->setCurrentRow(0);
    click(d, "duplicateButton");
    EXPECT_EQ(d.boreholes[4].id, "S1_copy");
    EXPECT_EQ(d.boreholes[5].id, "S1_copy2");

    // The answer has to be scripted before the click, because the question is asked and answered
    // inside it. A refusal leaves all six holes.
    prompter.answerButton(PromptService::No);
    click(d, "removeButton");
    EXPECT_EQ(d.boreholes.size(), 6u);
    EXPECT_EQ(prompter.calls().back().text, QStringLiteral("Remove borehole S1_copy2?"));
    prompter.answerButton(PromptService::Yes);
    click(d, "removeButton");
    EXPECT_EQ(d.boreholes.size(), 5u);
    // Row 5 was removed and no longer exists, so the selection falls back to row 4.
    EXPECT_EQ(list->currentRow(), 4); // the new last one

    BoreholeSet one;
    one.boreholes = {borehole("A")};
    BoreholeManagerDialog single(one, {});
    // Removing the only hole leaves no row to select, and the fields must go back to the disabled
    // state of an empty set.
    prompter.answerButton(PromptService::Yes);
    click(single, "removeButton");
    EXPECT_TRUE(single.boreholes.empty());
    EXPECT_EQ(child<QListWidget>(single, "boreholeList")->currentRow(), -1);
    EXPECT_FALSE(child<QLineEdit>(single, "idEdit")->isEnabled());
}

TEST_F(Manager, EditingOneFieldLeavesTheOthersAsStored)
{
    BoreholeSet set;
    Borehole b = borehole("S1");
    // Values with many digits, so that any field written back from its rounded display would show
    // up in the comparisons.
    b.x = 12.3456789;
    b.z = 100.987654;
    b.totalDepth = 20.125;
    b.columnWidth = 1.333;
    set.boreholes = {b};
    BoreholeManagerDialog d(set, {});
    // Must store the depth alone. Reading all the fields at each change would cut 12.3456789 down
    // to what the position box shows.
    child<QDoubleSpinBox>(d, "depthSpin")->setValue(25.5);
    EXPECT_DOUBLE_EQ(d.boreholes[0].totalDepth, 25.5);
    EXPECT_DOUBLE_EQ(d.boreholes[0].x, 12.3456789);
    EXPECT_DOUBLE_EQ(d.boreholes[0].z, 100.987654);
    EXPECT_DOUBLE_EQ(d.boreholes[0].columnWidth, 1.333);

    auto* id = child<QLineEdit>(d, "idEdit");
    id->setText(QString());
    // setText() does not emit editingFinished, which Qt sends on Enter or when the field loses
    // focus, so the test sends it itself.
    emit id->editingFinished();
    // An empty id is refused and the old one kept, as merging an import finds a hole by its id.
    EXPECT_EQ(d.boreholes[0].id, "S1");
    // Blanks around the name are trimmed, and the list entry has to follow the new id.
    id->setText(QStringLiteral("  B2 "));
    emit id->editingFinished();
    EXPECT_EQ(d.boreholes[0].id, "B2");
    EXPECT_EQ(child<QListWidget>(d, "boreholeList")->item(0)->text(), QStringLiteral("B2"));
    EXPECT_DOUBLE_EQ(d.boreholes[0].x, 12.3456789);

    child<QCheckBox>(d, "visibleCheck")->setChecked(false);
    EXPECT_FALSE(d.boreholes[0].visible);
    // Unlike visibility, the legend is one setting of the whole dialog and not a value of the
    // selected hole.
    child<QCheckBox>(d, "legendCheck")->setChecked(true);
    EXPECT_TRUE(d.showStratigraphyLegend);
}

TEST_F(Manager, LayerAboveTheCollarIsMarkedAndAskedAbout)
{
    BoreholeSet set;
    // The two layers don't overlap, so the marks can only come from depths above the collar, where
    // negative values lie.
    set.boreholes = {borehole("S1", {layer(-3, -1), layer(0, 2)})};
    BoreholeManagerDialog d(set, {});
    auto* table = child<QTableWidget>(d, "layerTable");
    EXPECT_EQ(table->item(0, 0)->toolTip(), QStringLiteral("Layer 1: the top (-3.00 m) is above the collar."));
    EXPECT_EQ(table->item(0, 1)->toolTip(), QStringLiteral("Layer 1: the base (-1.00 m) is above the collar."));
    EXPECT_TRUE(table->item(1, 0)->toolTip().isEmpty());
    EXPECT_FALSE(child<QListWidget>(d, "boreholeList")->item(0)->icon().isNull());

    QString details;
    runner = [&](QDialog& box) {
        details = static_cast<QMessageBox&>(box).detailedText();
        box.findChild<QPushButton*>(QStringLiteral("backButton"))->click();
        return box.result();
    };
    d.accept();
    // The question about overlaps also covers this kind of conflict, and going back must leave the
    // manager open.
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(details.contains(QStringLiteral("    Layer 1: the top (-3.00 m) is above the collar."))) << details.toStdString();

    // Depths typed below the collar clear the marks and the dialog accepts.
    table->item(0, 0)->setText(QStringLiteral("2"));
    table->item(0, 1)->setText(QStringLiteral("4"));
    EXPECT_FALSE(child<QWidget>(d, "conflictBanner")->isVisibleTo(&d));
    // The runner would still press the back button, so an accepted result shows that no question
    // was asked.
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// The tables print depths with two decimals, widths and full scales with
// one and bar spacings with six digits: a change of one cell must not store
// what the other cells print.
TEST_F(Manager, EditingOneCellLeavesTheOtherCellsAsStored)
{
    // None of these values survives printing: 1.255 and 3.3333 lose digits at two decimals. A
    // rounded base beside an unrounded top could also open a gap or an overlap between the two
    // layers.
    Borehole b = borehole("S1", {layer(0, 1.255, "sand"), layer(1.255, 3.3333, "clay")});
    BoreholeLog spt;
    spt.name = "SPT N";
    spt.plotWidth = 2.25;
    spt.valueMax = 0.04; // printed 0.0, which would mean autoscale
    spt.barSpacing = 0.123456789;
    BoreholeLog cone;
    cone.name = "qc";
    cone.plotWidth = 3.14159;
    cone.valueMax = 12.34;
    b.logs = {spt, cone};
    BoreholeSet set;
    set.boreholes = {b};
    BoreholeManagerDialog d(set, {});
    // These references follow the edits made inside the dialog. They hold as long as no borehole
    // is added or removed.
    const std::vector<BoreholeStratLayer>& layers = d.boreholes[0].layers;
    const std::vector<BoreholeLog>& logs = d.boreholes[0].logs;

    auto* layerTable = child<QTableWidget>(d, "layerTable");
    layerTable->item(1, 2)->setText(QStringLiteral("silty clay"));
    EXPECT_EQ(layers[1].description, "silty clay");
    EXPECT_EQ(std::make_tuple(layers[0].top, layers[0].base, layers[1].top, layers[1].base),
              std::make_tuple(0.0, 1.255, 1.255, 3.3333));
    // Of the row only this cell is parsed: the base becomes 3.5 while the top keeps its 1.255.
    layerTable->item(1, 1)->setText(QStringLiteral("3,5")); // the cell typed is read
    EXPECT_EQ(std::make_tuple(layers[0].base, layers[1].top, layers[1].base), std::make_tuple(1.255, 1.255, 3.5));
    EXPECT_FALSE(child<QWidget>(d, "conflictBanner")->isVisibleTo(&d));

    auto* logTable = child<QTableWidget>(d, "logTable");
    // The three numbers of a log that its table prints shortened, read from the stored log and not
    // from the cells.
    auto stored = [&](size_t i) { return std::make_tuple(logs[i].plotWidth, logs[i].valueMax, logs[i].barSpacing); };
    logTable->item(0, 0)->setText(QStringLiteral("N60"));
    EXPECT_EQ(logs[0].name, "N60");
    EXPECT_EQ(stored(0), std::make_tuple(2.25, 0.04, 0.123456789));
    // The cone log's row was not touched, so its values must stay too; its bar spacing of 0 is the
    // default, shown as auto.
    EXPECT_EQ(stored(1), std::make_tuple(3.14159, 12.34, 0.0));
    logTable->item(1, 7)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(logs[1].visible);
    EXPECT_EQ(stored(0), std::make_tuple(2.25, 0.04, 0.123456789));
    EXPECT_EQ(stored(1), std::make_tuple(3.14159, 12.34, 0.0));
    // Here the 0 is typed and not just the way 0.04 is printed, so autoscale is really stored.
    logTable->item(0, 5)->setText(QStringLiteral("0"));
    EXPECT_EQ(logs[0].valueMax, 0.0);
    logTable->item(0, 4)->setText(QStringLiteral("2.5"));
    // Width is the one value that changes now; the full scale keeps the 0 set before and the
    // spacing all its digits.
    EXPECT_EQ(stored(0), std::make_tuple(2.5, 0.0, 0.123456789));
}

TEST_F(Manager, LayerAndLogTables)
{
    BoreholeSet set;
    Borehole b = borehole("S1", {layer(0, 4.5, "sand")});
    // The combo shows Solid because it has no entry for 2, but showing it must not store that
    // choice. The log style 5 is treated alike and appears as Histogram.
    b.layers[0].pattern = 2; // not offered in the list
    BoreholeLog log;
    log.name = "SPT N";
    log.style = 5;
    b.logs = {log};
    set.boreholes = {b, borehole("S2")};
    BoreholeManagerDialog d(set, {});

    auto* layers = child<QTableWidget>(d, "layerTable");
    auto* pattern = qobject_cast<QComboBox*>(layers->cellWidget(0, 4));
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->currentText(), QStringLiteral("Solid"));
    EXPECT_EQ(d.boreholes[0].layers[0].pattern, 2);
    // The new layer starts at the base of the last one and is 1 m thick: 4.5 to 5.5. One layer
    // exists already, so it takes default style 1.
    click(d, "addLayerButton");
    ASSERT_EQ(d.boreholes[0].layers.size(), 2u);
    // Refers into the layer vector, so it is used only up to the next change in the number of
    // layers; later checks index again.
    const BoreholeStratLayer& added = d.boreholes[0].layers[1];
    EXPECT_DOUBLE_EQ(added.top, 4.5);
    EXPECT_DOUBLE_EQ(added.base, 5.5);
    int r, g, bl, p;
    defaultStratumStyle(1, r, g, bl, p);
    EXPECT_EQ(std::tie(added.red, added.pattern), std::tie(r, p));
    // Text that is no number is ignored and the stored top stays.
    layers->item(1, 0)->setText(QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(d.boreholes[0].layers[1].top, 4.5);
    layers->item(1, 2)->setText(QStringLiteral("clay"));
    EXPECT_EQ(d.boreholes[0].layers[1].description, "clay");
    // The combo holds a selection of patterns, so its index is not the pattern number: entry 2
    // stores 9.
    qobject_cast<QComboBox*>(layers->cellWidget(1, 4))->setCurrentIndex(2);
    EXPECT_EQ(d.boreholes[0].layers[1].pattern, 9);
    prompter.answerColor(QColor(1, 2, 3));
    // Column 3 opens the colour choice. The answer was queued on the line before, and red 1 with
    // blue 3 shows that the channels are not swapped.
    emit layers->cellDoubleClicked(1, 3);
    EXPECT_EQ(std::tie(d.boreholes[0].layers[1].red, d.boreholes[0].layers[1].blue), std::make_tuple(1, 3));
    // Removal acts on the current row, so the row has to be chosen first.
    layers->setCurrentCell(0, 0);
    click(d, "removeLayerButton");
    EXPECT_EQ(d.boreholes[0].layers.size(), 1u);

    auto* logs = child<QTableWidget>(d, "logTable");
    EXPECT_EQ(qobject_cast<QComboBox*>(logs->cellWidget(0, 2))->currentText(), QStringLiteral("Histogram"));
    EXPECT_EQ(d.boreholes[0].logs[0].style, 5);
    EXPECT_EQ(logs->item(0, 6)->text(), QStringLiteral("auto"));
    struct Edit {
        int column;
        const char* text;
        std::function<bool(const BoreholeLog&)> check;
    };
    // The edits run in turn on the same log. An empty name is refused but an empty unit is
    // allowed. A width of 0 leaves 3.0. Negative numbers end as 0, meaning autoscale for the full
    // scale and auto for the bar spacing. 0.3 is typed before -1 so that the return to 0 is a real
    // change.
    const Edit edits[] = {
        {0, "", [](const BoreholeLog& l) { return l.name == "SPT N"; }},
        {1, "", [](const BoreholeLog& l) { return l.unit.empty(); }},
        {4, "0", [](const BoreholeLog& l) { return l.plotWidth == 3.0; }},
        {4, "2,5", [](const BoreholeLog& l) { return l.plotWidth == 2.5; }},
        {5, "0", [](const BoreholeLog& l) { return l.valueMax == 0.0; }},
        {5, "-3", [](const BoreholeLog& l) { return l.valueMax == 0.0; }},
        {6, "0.15", [](const BoreholeLog& l) { return l.barSpacing == 0.15; }},
        {6, "auto", [](const BoreholeLog& l) { return l.barSpacing == 0.0; }},
        {6, "0.3", [](const BoreholeLog& l) { return l.barSpacing == 0.3; }},
        {6, "-1", [](const BoreholeLog& l) { return l.barSpacing == 0.0; }},
    };
    for (const Edit& e : edits) {
        logs->item(0, e.column)->setText(QString::fromUtf8(e.text));
        EXPECT_TRUE(e.check(d.boreholes[0].logs[0])) << e.column << " " << e.text;
    }
    logs->item(0, 7)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(d.boreholes[0].logs[0].visible);
    click(d, "addLogButton");
    EXPECT_EQ(d.boreholes[0].logs.back().name, "Log 2");
}

TEST_F(Manager, ImportMergesByIdAndExportWritesTheWorkingCopy)
{
    BoreholeSet set;
    // Its layer starts at 2 m, so the imported sand from 0 to 2 fits above it and tests that
    // merged layers are sorted.
    Borehole s1 = borehole("S1", {layer(2, 3, "clay")});
    s1.x = 10;
    s1.totalDepth = 3;
    set.boreholes = {s1};
    BoreholeManagerDialog d(set, {});
    // No position column: S1 is known and S9 is new, so one import covers both the merge and the
    // plain addition.
    const QString csv = writeText(dir, QStringLiteral("in.csv"), "id;top;base;desc\nS1;0;2;sand\nS9;0;1;fill\n");
    runner = [&](QDialog& dialog) {
        // Drives the import dialog the way its own tests do, by loading a file and pressing OK.
        // Any other dialog is rejected.
        auto* import = dynamic_cast<BoreholeImportDialog*>(&dialog);
        if (!import)
            return int(QDialog::Rejected);
        import->loadFile(csv);
        import->onAccept();
        return import->result();
    };
    click(d, "importButton");
    click(d, "importButton"); // the same file again adds nothing
    ASSERT_EQ(d.boreholes.size(), 2u);
    ASSERT_EQ(d.boreholes[0].layers.size(), 2u);
    EXPECT_EQ(d.boreholes[0].layers[0].description, "sand");
    // The file gives S1 no position, and the default of the import must not replace the stored 10.
    EXPECT_DOUBLE_EQ(d.boreholes[0].x, 10.0);
    EXPECT_EQ(d.boreholes[1].id, "S9");
    // After importing, the new hole is selected, not the one whose layers were merged.
    EXPECT_EQ(child<QListWidget>(d, "boreholeList")->currentRow(), 1);

    const QString out = dir.filePath(QStringLiteral("out.csv"));
    prompter.answerFile(out);
    click(d, "exportButton");
    const QByteArray written = readFile(out);
    // The row reads kind, id, position 10, elevation 0, total depth 3, top 0, base 2, description.
    // The manager was not accepted, so the imported sand can only come from its working copy.
    EXPECT_TRUE(written.contains("layer,\"S1\",10,0,3,0,2,\"sand\""));
    EXPECT_TRUE(written.contains("borehole,\"S9\""));

    // The folder does not exist, so the file cannot be opened for writing. The warning has to name
    // the full path.
    const QString bad = dir.filePath(QStringLiteral("missing/out.ags"));
    prompter.answerFile(bad);
    click(d, "exportButton");
    EXPECT_EQ(prompter.calls().back().kind, PromptService::Kind::Warning);
    EXPECT_EQ(prompter.calls().back().text, QStringLiteral("Cannot write file %1").arg(bad));
}

// The AGS4 file type chosen in the save dialog gives a name typed without an
// extension ".ags"; with the CSV type the name is written as typed. A typed
// extension decides the format itself. An AGS4 file holds only groups with
// DATA rows.
TEST_F(Manager, ExportTypeChosenInTheDialogNamesTheFile)
{
    BoreholeSet set;
    set.boreholes = {borehole("S1", {layer(0, 2, "clay")})};
    BoreholeManagerDialog d(set, {});
    const QString csvFilter = QStringLiteral("CSV table (*.csv)");
    const QString agsFilter = QStringLiteral("AGS4 geotechnical file (*.ags)");
    struct Case {
        const char* typed;
        QString filter;
        const char* written;
        bool ags4;
    };
    // Only a name without any extension takes the AGS4 ending. "notes.txt" and "given.csv" are
    // written as CSV despite the AGS4 filter, while "upper.AGS" is AGS4 despite the CSV filter, so
    // case does not matter.
    const Case cases[] = {
        {"plain", agsFilter, "plain.ags", true},
        {"table", csvFilter, "table", false},
        {"notes.txt", agsFilter, "notes.txt", false},
        {"given.csv", agsFilter, "given.csv", false},
        {"upper.AGS", csvFilter, "upper.AGS", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clears the earlier calls, so the count of warnings below belongs to this export alone.
        prompter.clear();
        prompter.answerFile(dir.filePath(QString::fromLatin1(c.typed)), c.filter);
        click(d, "exportButton");
        EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 0u);
        const QString written = dir.filePath(QString::fromLatin1(c.written));
        ASSERT_TRUE(QFile::exists(written));
        // When an ending was added, no second file may be left under the typed name.
        if (QString::fromLatin1(c.typed) != QString::fromLatin1(c.written))
            EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromLatin1(c.typed))));
        for (const char* ending : {".csv", ".ags"})
            EXPECT_FALSE(QFile::exists(written + QLatin1String(ending))) << "nothing added to " << c.written;
        const QByteArray text = readFile(written);
        EXPECT_EQ(text.startsWith("\"GROUP\",\"PROJ\""), c.ags4) << text.left(40).toStdString();
        if (!c.ags4)
            continue;
        // No logs: no SPT or cone group, and every group written has rows.
        EXPECT_FALSE(text.contains("\"ISPT\"")) << text.toStdString();
        EXPECT_FALSE(text.contains("\"SCPT\"")) << text.toStdString();
        EXPECT_FALSE(text.contains("\"MPa\"")) << text.toStdString();
        // Counts the DATA rows of the current group. It starts at -1 so that the first GROUP line,
        // with no group before it, passes the check; each GROUP line then sets it to 0.
        int rows = -1;
        for (const QByteArray& line : text.split('\n')) {
            if (line.startsWith("\"GROUP\"")) {
                EXPECT_NE(rows, 0) << "a group without DATA rows before " << line.toStdString();
                rows = 0;
            } else if (line.startsWith("\"DATA\"")) {
                ++rows;
            }
        }
        // The last group has no GROUP line after it to trigger the check in the loop, so it is
        // checked here.
        EXPECT_GT(rows, 0);
        EXPECT_TRUE(text.contains("\"GROUP\",\"GEOL\""));
    }
}

TEST_F(Manager, Ags4ExportNamesTheLogsItCannotHold)
{
    // One log that AGS4 has a group for, one it has none for, and one without samples, which must
    // not be reported as lost.
    BoreholeSet set;
    Borehole b = borehole("B1", {layer(0, 3, "clay")});
    BoreholeLog spt;
    spt.name = "SPT N";
    spt.unit = "blows";
    spt.samples = {{1, 10}};
    BoreholeLog vs;
    vs.name = "Vs";
    vs.unit = "m/s";
    vs.style = 1;
    vs.samples = {{1, 180}};
    BoreholeLog empty; // nothing to lose
    empty.name = "Gamma";
    b.logs = {spt, vs, empty};
    set.boreholes = {b};
    BoreholeManagerDialog d(set, {});

    struct Case {
        const char* file;
        bool warned;
    };
    // The same set is written in both formats. The CSV table holds every log, so only the AGS4
    // file may raise a warning.
    for (const Case& c : {Case{"out.ags", true}, Case{"out.csv", false}}) {
        prompter.clear();
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        prompter.answerFile(path);
        click(d, "exportButton");
        // The warning does not cancel the export: the file is there in both cases, without Vs in
        // the AGS4 one.
        EXPECT_TRUE(QFile::exists(path)) << c.file;
        EXPECT_EQ(prompter.count(PromptService::Kind::Warning), c.warned ? 1u : 0u) << c.file;
        if (c.warned) {
            const QString text = prompter.calls().back().text;
            // The entry gives hole, log and unit, so the user can find what was left out. The SPT
            // log was written and is not named.
            EXPECT_TRUE(text.contains(QStringLiteral("B1: Vs [m/s]"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("SPT N"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("Gamma"))) << text.toStdString();
        }
    }
}
