/*
 * Runs the travel time dialog on a small in-memory survey and checks what its table shows, what OK
 * writes back, and how paste, copy and file loading treat bad input; the last test covers the grid
 * export dialog. The fixture fills the document first and then hands it to the dialog, which shows
 * seconds as milliseconds, one column per shot and one row per geophone of the stacked spreads.
 * Edits stay in the table until on_buttonBox_accepted() carries them over, so a test that changes
 * the document must call setTomoDoc() again before it reads cells. Prompts go to a scripted
 * service.
 */
#include "exportgriddialog.h"
#include "scripted_prompt_service.h"
#include "shell_hooks.h"
#include "tomodocument.h"
#include "traveltime_table.h"
#include "traveltimes_table_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Two spreads of 24 and 12 geophones; shots 0 and 1 on spread 0, shot 2 on spread 1.
class TravelTimeTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        std::vector<Point2D> a(24), b(12);
        for (int i = 0; i < 24; ++i)
            a[std::size_t(i)] = {double(i), 0.0};
        for (int i = 0; i < 12; ++i)
            b[std::size_t(i)] = {30.0 + i, 0.0};
        doc.goephonesStringSet = {a, b};
        for (int s = 0; s < 3; ++s) {
            TravelTime tt;
            tt.indexStesa = s < 2 ? 0 : 1;
            tt.shotPos2d = {s == 0 ? 12.5 : 40.0 + s, 0.0};
            // 0.01234 s appears as "12.34" in the table, the text by which later tests recognise
            // an untouched cell.
            tt.ttMisurati.assign(s < 2 ? 24 : 12, 0.01234);
            tt.ttCalcolati.assign(tt.ttMisurati.size(), 0.5);
            doc.ttArray.push_back(tt);
        }
        // Has to be set before setTomoDoc(), which fills the cells from the picks. Row 3 of column
        // 1 then shows "-2".
        doc.ttArray[1].ttMisurati[3] = pickstate::NoPick;
        dialog.setTomoDoc(&doc);
    }

    QString text(int row, int column) const
    {
        // A position outside the shot's spread has no item. The marker keeps it apart from a cell
        // with empty text, which is a valid entry meaning no pick.
        const QTableWidgetItem* it = dialog.tableWidget->item(row, column);
        return it ? it->text() : QStringLiteral("<none>");
    }

    QStringList snapshot() const
    {
        QStringList all;
        for (int r = 0; r < dialog.tableWidget->rowCount(); ++r)
            for (int c = 0; c < dialog.tableWidget->columnCount(); ++c)
                all << text(r, c);
        return all;
    }

    // Each call overwrites the same t.csv, so only the latest content exists. The file is flushed
    // and closed when f goes out of scope, before the caller uses the path.
    QString writeFile(const QByteArray& content)
    {
        const QString path = dir.filePath(QStringLiteral("t.csv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        return path;
    }

    // A table file of 36 lines, every field `value`; one line of `extraLine`.
    QByteArray csv(const QByteArray& value, char sep, int lines = 36)
    {
        // Three fields per line match the three shot columns, and the default of 36 lines matches
        // the 24 + 12 rows.
        QByteArray out;
        for (int n = 0; n < lines; ++n)
            out += value + sep + value + sep + value + "\n";
        return out;
    }

    // Members are destroyed in reverse order: the dialog goes before the document it was given a
    // pointer to, and the prompt scope before the service it refers to.
    QTemporaryDir dir;
    ScriptedPromptService prompter;
    ScopedPromptService scope{&prompter};
    TomoDocument doc;
    traveltimes_table_Dialog dialog;
};

// Text typed into a cell and the value OK stores for it.
struct TypedPick {
    // Position in the table, where the rows of spread 1 start at 24.
    int row, column;
    const char* typed;
    // Position in the document, where picks count from 0 within the shot's own spread: table row
    // 26 of column 2 is pick 26 - 24 = 2 of shot 2.
    int shot, pick;
    double stored;
};

TEST_F(TravelTimeTableTest, StacksTheSpreadsAndLeavesOtherSpreadsEmpty)
{
    ASSERT_EQ(dialog.tableWidget->rowCount(), 36);
    ASSERT_EQ(dialog.tableWidget->columnCount(), 3);
    EXPECT_EQ(dialog.tableWidget->horizontalHeaderItem(0)->text(), QStringLiteral("12.5 m"));
    EXPECT_EQ(text(0, 0), QStringLiteral("12.34"));
    EXPECT_EQ(text(3, 1), QStringLiteral("-2"));
    // Row 24 is the first geophone of spread 1, which shot 0 did not record; row 23 in column 2 is
    // the reverse case.
    EXPECT_EQ(text(24, 0), QStringLiteral("<none>"));
    EXPECT_EQ(text(0, 2), QStringLiteral("<none>"));
    EXPECT_EQ(text(23, 2), QStringLiteral("<none>"));
    EXPECT_EQ(text(24, 2), QStringLiteral("12.34"));
    EXPECT_EQ(text(35, 2), QStringLiteral("12.34"));
}

TEST_F(TravelTimeTableTest, OkWritesMillisecondsBackAsSecondsIntoTheRightShot)
{
    // A decimal comma reads like a point, blanks around a number are ignored, and 0 is a real
    // time. Negative or empty text both store NoPick.
    const TypedPick cases[] = {
        {0, 0, "15", 0, 0, 0.015},      {1, 0, "-1", 0, 1, pickstate::NoPick},     {2, 0, "12,5", 0, 2, 0.0125},
        {26, 2, "7.5", 2, 2, 0.0075},   {5, 1, "", 1, 5, pickstate::NoPick},      {6, 1, " 0 ", 1, 6, 0.0},
    };
    for (const auto& c : cases)
        dialog.tableWidget->item(c.row, c.column)->setText(QString::fromLatin1(c.typed));
    dialog.on_buttonBox_accepted();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(doc.ttArray[std::size_t(c.shot)].ttMisurati[std::size_t(c.pick)], c.stored) << c.typed;
    // OK changes measured times only. The pick that was already NoPick shows as "-2" and must come
    // through unchanged as well.
    EXPECT_DOUBLE_EQ(doc.ttArray[0].ttCalcolati[0], 0.5);
    EXPECT_DOUBLE_EQ(doc.ttArray[1].ttMisurati[3], pickstate::NoPick);
}

// The table shows every mark as -2 and times to 6 significant digits; a cell
// left as it was shown keeps the stored value, an edited one takes the typed.
TEST_F(TravelTimeTableTest, OkKeepsTheStoredValueOfEveryCellLeftAsItWasShown)
{
    doc.ttArray[0].ttMisurati[0] = pickstate::TriggerChannel;
    doc.ttArray[0].ttMisurati[4] = pickstate::Rejected;
    doc.ttArray[0].ttMisurati[7] = pickstate::Missing;
    // Shown with six digits as 12.3457, so reading the cell back would store 0.0123457 and lose
    // the rest. The exact comparison below catches that.
    doc.ttArray[1].ttMisurati[9] = 0.0123456789;
    doc.ttArray[2].ttMisurati[0] = pickstate::Rejected;
    doc.ttArray[2].ttMisurati[1] = pickstate::Rejected;
    // The cells still hold the values from SetUp(), so the table is filled again to show the new
    // marks.
    dialog.setTomoDoc(&doc);
    std::vector<std::vector<double>> before;
    for (const TravelTime& shot : doc.ttArray)
        before.push_back(shot.ttMisurati);

    dialog.on_buttonBox_accepted();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Accepting without an edit must not report a change, even though several marks share the text
    // "-2".
    EXPECT_FALSE(dialog.changedPicks());
    for (std::size_t i = 0; i < doc.ttArray.size(); ++i)
        EXPECT_EQ(doc.ttArray[i].ttMisurati, before[i]) << "shot " << i;

    const TypedPick edits[] = {
        {24, 2, "20", 2, 0, 0.02},                 // a rejected pick given a time
        {25, 2, "-99", 2, 1, pickstate::NoPick},   // typing a negative still means no pick
        {9, 1, "12.35", 1, 9, 0.01235},            // a time given fewer digits
    };
    // Starts the second round from freshly shown texts, since an edit is recognised by its
    // difference from what was shown.
    dialog.setTomoDoc(&doc);
    for (const auto& e : edits)
        dialog.tableWidget->item(e.row, e.column)->setText(QString::fromLatin1(e.typed));
    // Typed again exactly as shown: no edit.
    dialog.tableWidget->item(0, 0)->setText(QStringLiteral("-2"));
    dialog.on_buttonBox_accepted();
    EXPECT_TRUE(dialog.changedPicks());
    for (const auto& e : edits)
        EXPECT_DOUBLE_EQ(doc.ttArray[std::size_t(e.shot)].ttMisurati[std::size_t(e.pick)], e.stored) << e.typed;
    // Cell (0, 0) holds a trigger mark. Had the retyped "-2" counted as an edit, it would have
    // become NoPick.
    EXPECT_EQ(doc.ttArray[0].ttMisurati, before[0]);
}

TEST_F(TravelTimeTableTest, TheTriggerChannelTakesNoTimeFromATableFileOrTyping)
{
    doc.ttArray[0].ttMisurati[0] = pickstate::TriggerChannel;
    doc.ttArray[1].ttMisurati[0] = pickstate::TriggerChannel;
    dialog.setTomoDoc(&doc);
    // Only the trigger cell is locked against typing; its neighbour in the same column stays
    // editable.
    EXPECT_FALSE(dialog.tableWidget->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(dialog.tableWidget->item(1, 0)->flags() & Qt::ItemIsEditable);
    // A table file with a time in every cell, the trigger rows as well, and a
    // time put into the other shot's trigger cell.
    ASSERT_EQ(dialog.loadTableFromCsv(writeFile(csv("15", ';')), QLatin1Char(';'), 0), 0);
    // setText() ignores the item flags, so this gets past the editing lock and shows that OK
    // itself protects the mark.
    dialog.tableWidget->item(0, 1)->setText(QStringLiteral("3"));
    dialog.on_buttonBox_accepted();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(doc.ttArray[0].ttMisurati[0], pickstate::TriggerChannel);
    EXPECT_EQ(doc.ttArray[1].ttMisurati[0], pickstate::TriggerChannel);
    EXPECT_DOUBLE_EQ(doc.ttArray[0].ttMisurati[1], 0.015); // the other cells take the file's times
}

TEST_F(TravelTimeTableTest, TextThatIsNoNumberKeepsTheDialogOpenAndTheDocumentUnchanged)
{
    // A valid edit placed before the bad one. It must not reach the document either, so the texts
    // have to be checked before anything is written.
    dialog.tableWidget->item(0, 0)->setText(QStringLiteral("15"));
    dialog.tableWidget->item(30, 2)->setText(QStringLiteral("1,2,3"));
    dialog.on_buttonBox_accepted();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
    EXPECT_DOUBLE_EQ(doc.ttArray[0].ttMisurati[0], 0.01234);
    // Row 30 is pick 30 - 24 = 6 of shot 2.
    EXPECT_DOUBLE_EQ(doc.ttArray[2].ttMisurati[6], 0.01234);
}

TEST_F(TravelTimeTableTest, PasteFillsTheBlockOrRefusesItWhole)
{
    struct Case {
        const char* name;
        int row, column;
        const char* clipboard;
        bool pasted;
    };
    // The final line break of the first clipboard adds no third row. The refused blocks reach row
    // 37 of 0 to 35, column 3 of 0 to 2, and row 24 of column 1, where shot 1 has no cell.
    const Case cases[] = {
        {"inside", 0, 0, "1\t2\r\n3\t4\r\n", true},
        {"past the last row", 35, 2, "1\n2\n3", false},
        {"past the last column", 0, 2, "1\t2", false},
        {"onto cells of another spread", 22, 1, "1\t2\n3\t4\n5\t6", false},
    };
    for (const Case& c : cases) {
        // Undoes the paste of the case before; clearing the prompter likewise makes the message
        // count that of one case.
        dialog.setTomoDoc(&doc);
        prompter.clear();
        QApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        // The current cell is the top left corner of the pasted block.
        dialog.tableWidget->setCurrentCell(c.row, c.column);
        const QStringList before = snapshot();
        EXPECT_EQ(dialog.tableWidget->paste(), c.pasted) << c.name;
        EXPECT_EQ(dialog.tableWidget->rowCount(), 36) << c.name;
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), c.pasted ? 0u : 1u) << c.name;
        // Checks both directions: a refused paste changes no cell, and an accepted one changes at
        // least one.
        EXPECT_EQ(snapshot() == before, !c.pasted) << c.name;
    }
    dialog.setTomoDoc(&doc);
    QApplication::clipboard()->setText(QStringLiteral("1\t2\r\n3\t4\r\n"));
    dialog.tableWidget->setCurrentCell(4, 0);
    ASSERT_TRUE(dialog.tableWidget->paste());
    EXPECT_EQ(text(4, 0), QStringLiteral("1"));
    EXPECT_EQ(text(4, 1), QStringLiteral("2"));
    EXPECT_EQ(text(5, 0), QStringLiteral("3"));
    EXPECT_EQ(text(5, 1), QStringLiteral("4"));
    // The row below the block keeps its time, so the trailing line break did not blank it.
    EXPECT_EQ(text(6, 0), QStringLiteral("12.34"));
}

TEST_F(TravelTimeTableTest, CopyJoinsCellsByTabsAndRowsByLines)
{
    dialog.tableWidget->item(0, 0)->setText(QStringLiteral("1"));
    dialog.tableWidget->item(0, 1)->setText(QStringLiteral("2"));
    dialog.tableWidget->item(1, 0)->setText(QStringLiteral("3"));
    dialog.tableWidget->item(1, 1)->setText(QStringLiteral("4"));
    // The range is top, left, bottom, right. The copied text has no line break after its last row.
    dialog.tableWidget->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    dialog.tableWidget->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\t2\n3\t4"));
}

TEST_F(TravelTimeTableTest, LoadingAFileFillsThePicksOrLeavesTheTableAsItWas)
{
    struct Case {
        const char* name;
        QByteArray content;
        char separator;
        int status;
        const char* cell00;
    };
    QByteArray extraField = csv("5", ';');
    // Each line "5;5;5" takes 6 bytes, so offset 40 lies in the seventh line, which becomes
    // "5;5;;95" with four fields. Six good lines come before it and must not be kept.
    extraField.replace(40, 0, ";9"); // a field more on a later line
    // Status 0 means loaded and 1 refused. Fewer lines than rows are accepted, but 37 lines for 36
    // rows are not. After a refusal cell (0, 0) still shows the document's 12.34.
    const Case cases[] = {
        {"semicolons", csv("5", ';'), ';', 0, "5"},
        {"tabs", csv("6", '\t'), '\t', 0, "6"},
        {"fewer lines than rows", csv("7", ',', 10), ',', 0, "7"},
        {"a field more on one line", extraField, ';', 1, "12.34"},
        {"a line more than rows", csv("8", ';', 37), ';', 1, "12.34"},
        {"wrong separator", csv("9", ';'), ',', 1, "12.34"},
    };
    for (const Case& c : cases) {
        dialog.setTomoDoc(&doc);
        const QString file = writeFile(c.content);
        EXPECT_EQ(dialog.loadTableFromCsv(file, QLatin1Char(c.separator), 0), c.status) << c.name;
        EXPECT_EQ(text(0, 0), QLatin1String(c.cell00)) << c.name;
        // Even a file with a value for this position creates no cell there, because shot 2 does
        // not use spread 0.
        EXPECT_EQ(text(0, 2), QStringLiteral("<none>")) << c.name;
    }
    EXPECT_EQ(dialog.loadTableFromCsv(dir.filePath(QStringLiteral("missing.csv")), QLatin1Char(';'), 0), 1);
}

TEST_F(TravelTimeTableTest, LoadButtonReportsAnInvalidFile)
{
    const QString file = writeFile("1;2\n");
    // Both answers must be in place before the click: the file name comes from the prompter, and
    // the runner accepts the dialog without showing it.
    prompter.answerFile(file);
    shellhooks::setDialogRunner([](QDialog&) { return int(QDialog::Accepted); });
    dialog.on_pushButton_clicked();
    // The runner is set through a free function and would otherwise stay in force for later tests.
    shellhooks::setDialogRunner({});
    EXPECT_TRUE(prompter.anyTextContains(QStringLiteral("Invalid traveltimes file.")));
    EXPECT_EQ(text(0, 0), QStringLiteral("12.34"));
}

TEST(ExportGridDialog, ChecksTheFirstAvailableQuantity)
{
    // The flags are in argument order and the first true one decides the selection: false, true,
    // true gives 1. With none available the selection still reads 0, so the disabled button is
    // what tells the two cases apart.
    const struct {
        bool v, a, q;
        int selected;
        bool velocityEnabled;
    } cases[] = {{true, true, true, 0, true}, {false, true, true, 1, false}, {false, false, true, 2, false},
                 {false, false, false, 0, false}};
    for (const auto& c : cases) {
        ExportGridDialog d;
        d.setAvailableDataTypes(c.v, c.a, c.q);
        EXPECT_EQ(d.selectedDataType(), c.selected);
        EXPECT_EQ(d.radioVelocity->isEnabled(), c.velocityEnabled);
    }
}

} // namespace
