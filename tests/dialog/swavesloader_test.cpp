// The S-wave loading dialog: loading DX and SX files with their shots and
// geometries, duplicates refused, locking, removing, the pairing check that
// OK runs before closing, and unreadable rows.
#include "seg2_shot_file.h"

#include "scripted_prompt_service.h"
#include "swavesloader.h"
#include "ui_swavesloader.h"
#include "units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The prompt service is replaced for the length of each test, so a message the dialog raises is
// recorded and can be read back instead of waiting for a user. The prompter is declared before the
// scope that points to it and therefore outlives it, because members are destroyed in reverse
// order. The files written by shot() live in dir, which QTemporaryDir deletes at the end of the
// test.
struct SWaves : ::testing::Test {
    ScriptedPromptService prompter;
    ScopedPromptService scope{&prompter};
    QTemporaryDir dir;

    // Gives back the full path, which the tests pass to loadFiles and later compare with the
    // dialog's messages and file lists. Positions are in metres.
    QString shot(const char* name, const std::vector<double>& xs, double sourceX)
    {
        return writeSeg2(dir, name, xs, sourceX);
    }

    // Column 2 holds the shot position editor. The result is null for a row whose file could not
    // be read, so use it on readable rows.
    static QDoubleSpinBox* shotX(SWavesLoader& d, SWavesLoader::Side s, int row)
    {
        return qobject_cast<QDoubleSpinBox*>(d.table(s)->cellWidget(row, 2));
    }
    // Column 4 holds the geometry choice, whose current index is the position in d.geometries.
    static QComboBox* geometry(SWavesLoader& d, SWavesLoader::Side s, int row)
    {
        return qobject_cast<QComboBox*>(d.table(s)->cellWidget(row, 4));
    }
    // Ticks the box in column 0 as a user would; the change signal is what lets the remove button
    // follow.
    static void check(SWavesLoader& d, SWavesLoader::Side s, int row)
    {
        qobject_cast<QCheckBox*>(d.table(s)->cellWidget(row, 0))->setChecked(true);
    }
};

} // namespace

TEST_F(SWaves, FilesBecomeRowsSharingGeometriesAndDuplicatesAreRefused)
{
    // The first two files have the same geophone positions and must share geometry 0, while the
    // third has others and must create geometry 1.
    const QString a = shot("a.sg2", {0, 2, 4}, -1);
    const QString b = shot("b.sg2", {0, 2, 4}, 10);
    const QString c = shot("c.sg2", {5, 7}, 3);
    SWavesLoader d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Load S Waves"));
    EXPECT_FALSE(d.form()->button_lock_DX->isEnabled());
    d.loadFiles(SWavesLoader::DX, {a, b});
    ASSERT_EQ(d.table(SWavesLoader::DX)->rowCount(), 2);
    EXPECT_EQ(d.geometries.size(), 1u);
    EXPECT_EQ(d.form()->tableWidget_geophones->rowCount(), 1);
    EXPECT_EQ(geometry(d, SWavesLoader::DX, 1)->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(shotX(d, SWavesLoader::DX, 1)->value(), 10.0);
    // Locked side: the row's editors are disabled; the lock button now works.
    EXPECT_FALSE(shotX(d, SWavesLoader::DX, 0)->isEnabled());
    EXPECT_TRUE(d.form()->button_lock_DX->isEnabled());
    // Loading left the side locked, so a single click unlocks it.
    d.form()->button_lock_DX->click();
    EXPECT_FALSE(d.dxLocked);
    EXPECT_TRUE(shotX(d, SWavesLoader::DX, 0)->isEnabled());

    // A new geometry reaches every row's combo box.
    d.loadFiles(SWavesLoader::SX, {c});
    // The DX rows were built when one geometry existed, yet their combo boxes must now offer both.
    EXPECT_EQ(d.geometries.size(), 2u);
    EXPECT_EQ(geometry(d, SWavesLoader::DX, 0)->count(), 2);
    EXPECT_EQ(geometry(d, SWavesLoader::SX, 0)->currentIndex(), 1);
    EXPECT_EQ(qobject_cast<QLabel*>(d.form()->tableWidget_geophones->cellWidget(1, 2))->text(),
              QStringLiteral("5 7"));

    struct Case {
        SWavesLoader::Side side;
        QString path;
        QString text;
    };
    // By now a sits on the DX side and c on the SX side. The same side gives the plain refusal,
    // the other side the one that asks for removal first.
    const Case cases[] = {
        {SWavesLoader::DX, a, a + " is already in. \nIgnored."},
        {SWavesLoader::SX, a, a + " is already in, but as an opposite wave. \nRemove it before loading it again."},
        {SWavesLoader::DX, c, c + " is already in, but as an opposite wave. \nRemove it before loading it again."},
    };
    for (const Case& k : cases) {
        // Forgets the previous case's message, so that the count below belongs to this load alone.
        prompter.clear();
        const int rows = d.table(k.side)->rowCount();
        d.loadFiles(k.side, {k.path});
        // Fatal on purpose, since the next lines index the first call.
        ASSERT_EQ(prompter.calls().size(), 1u);
        EXPECT_EQ(prompter.calls()[0].title, QStringLiteral("Error"));
        EXPECT_EQ(prompter.calls()[0].text, k.text);
        EXPECT_EQ(d.table(k.side)->rowCount(), rows);
    }
}

TEST_F(SWaves, PairingCheckRunsBeforeOkCloses)
{
    // The SX files are loaded in the opposite shot order: row 0 has 20 and row 1 has 10. Pairing
    // therefore has to go by position and not by row number.
    const QString dx1 = shot("dx1.sg2", {0, 2, 4}, 10);
    const QString dx2 = shot("dx2.sg2", {0, 2, 4}, 20);
    const QString sx1 = shot("sx1.sg2", {0, 2, 4}, 20);
    const QString sx2 = shot("sx2.sg2", {0, 2, 4}, 10);
    SWavesLoader d;
    d.loadFiles(SWavesLoader::DX, {dx1, dx2});
    d.loadFiles(SWavesLoader::SX, {sx1, sx2});
    d.show();
    d.form()->buttons_ok_cancel->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.valid);
    EXPECT_EQ(d.dxFiles, (std::vector<std::string>{dx1.toStdString(), dx2.toStdString()}));
    // The SX list follows the DX order: shot 10 takes sx2 and shot 20 takes sx1, so equal indices
    // in the result lists belong together.
    EXPECT_EQ(d.sxFiles, (std::vector<std::string>{sx2.toStdString(), sx1.toStdString()}));
    EXPECT_EQ(d.shotX, (std::vector<double>{10, 20}));
    EXPECT_EQ(d.geometryIds, (std::vector<int>{0, 0}));

    // A mismatch keeps the dialog open and says why.
    d.setResult(QDialog::Rejected);
    // The result was reset above because Accepted from the first OK would otherwise still be there
    // to read.
    d.form()->button_lock_SX->click();
    // SX row 0 moves from 20 to 12, which leaves the DX shot at 20 without a partner.
    shotX(d, SWavesLoader::SX, 0)->setValue(12);
    d.form()->buttons_ok_cancel->button(QDialogButtonBox::Ok)->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.valid);
    EXPECT_EQ(d.errorMessage, QStringLiteral("Shots or geophone IDs do not match (DX <--> SX)."));
    EXPECT_TRUE(prompter.anyTextContains(d.errorMessage));

    shotX(d, SWavesLoader::SX, 0)->setValue(10); // both SX rows at 10 now
    // DX shot 20 still has no partner, so the mismatch message would fit as well; the duplicate
    // must be the one reported.
    EXPECT_FALSE(d.checkPairs());
    EXPECT_EQ(d.errorMessage, QStringLiteral("Multiple SX Traces have the same shot."));
}

TEST_F(SWaves, CountsAndUnreadableRows)
{
    const QString dx = shot("dx.sg2", {0, 2}, 1);
    const QString sx = shot("sx.sg2", {0, 2}, 1);
    // The name looks like the other shot files; it is the content that cannot be read.
    QFile junk(dir.path() + "/junk.sg2");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a seismic file");
    // Closing flushes the text to disk before the dialog opens the file.
    junk.close();

    SWavesLoader d;
    // Both tables are empty here, and the SX side is the one reported.
    EXPECT_FALSE(d.checkPairs());
    EXPECT_EQ(d.errorMessage, QStringLiteral("No SX Traces."));
    d.loadFiles(SWavesLoader::SX, {sx});
    EXPECT_FALSE(d.checkPairs());
    EXPECT_EQ(d.errorMessage, QStringLiteral("No DX Traces."));
    // The unreadable file still takes a row, which makes it two DX rows against one SX row.
    d.loadFiles(SWavesLoader::DX, {dx, junk.fileName()});
    EXPECT_FALSE(d.checkPairs());
    EXPECT_EQ(d.errorMessage, QStringLiteral("The number of DX and SX Traces does not match."));

    // A row of an unreadable file has no shot cells: the check names it.
    ASSERT_EQ(d.table(SWavesLoader::DX)->rowCount(), 2);
    EXPECT_EQ(d.table(SWavesLoader::DX)->cellWidget(1, 2), nullptr);
    // A second SX row makes the counts equal, so the check gets past them and reaches the rows
    // themselves.
    d.loadFiles(SWavesLoader::SX, {shot("sx2.sg2", {0, 2}, 5)});
    EXPECT_FALSE(d.checkPairs());
    EXPECT_TRUE(d.errorMessage.contains(junk.fileName()));

    // Removing the checked rows, highest first; the buttons follow the checks.
    EXPECT_FALSE(d.form()->button_remove_DX->isEnabled());
    // Row 1 is the unreadable file, which has a check box even without shot cells and can be
    // removed like the others.
    check(d, SWavesLoader::DX, 1);
    EXPECT_TRUE(d.form()->button_remove_DX->isEnabled());
    d.form()->button_remove_DX->click();
    EXPECT_EQ(d.table(SWavesLoader::DX)->rowCount(), 1);
    EXPECT_FALSE(d.form()->button_remove_DX->isEnabled());
    // This drops sx2 with its shot at 5. What remains is one file on each side, both with the shot
    // at 1.
    check(d, SWavesLoader::SX, 1);
    d.form()->button_remove_SX->click();
    EXPECT_TRUE(d.checkPairs());
    EXPECT_EQ(d.dxFiles.size(), 1u);
}

TEST_F(SWaves, ShotPositionsInFeetAreStoredInMetres)
{
    // The unit system is shared by the whole process, so it is put back below. The checks before
    // that are non-fatal; a failing ASSERT would return and leave feet set for later tests.
    const int saved = units::unitSystem();
    units::setUnitSystem(1);
    const QString dx = shot("dx.sg2", {0, 2}, 10);
    const QString sx = shot("sx.sg2", {0, 2}, 10);
    SWavesLoader d;
    d.loadFiles(SWavesLoader::DX, {dx});
    d.loadFiles(SWavesLoader::SX, {sx});
    // 10 m is 32.808 ft, and the box keeps two decimals.
    EXPECT_NEAR(shotX(d, SWavesLoader::DX, 0)->value(), 32.81, 1e-9);
    EXPECT_EQ(shotX(d, SWavesLoader::DX, 0)->suffix(), QStringLiteral(" ft"));
    EXPECT_TRUE(d.checkPairs());
    // The stored value comes from the rounded box, so it is about 10.0005 m and not exactly 10.
    EXPECT_NEAR(d.shotX[0], 32.81 / 3.28083989501312, 1e-12);
    EXPECT_EQ(positionsToQString({Point2D{2.5, 0}}), QStringLiteral("8.2"));
    units::setUnitSystem(saved);
    EXPECT_EQ(positionsToQString({}), QString());
    // Just the x coordinates are listed: the height of 1 on the middle point leaves no trace.
    EXPECT_EQ(positionsToQString({Point2D{0, 0}, Point2D{2.5, 1}, Point2D{5, 0}}), QStringLiteral("0 2.5 5"));
}
