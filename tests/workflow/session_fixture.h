#pragma once
// A main-window session in a temporary home folder that is also the working
// folder (the crash and debug log is written there), with a second temporary
// folder for the files the session writes.

#include "../app/app_fixture.h"

#include "setgeographydialog.h"

#include <QColor>
#include <QDir>
#include <QLineEdit>

#include <cstdlib>

class SessionTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(files.isValid());
        savedDir = QDir::currentPath();
        QDir::setCurrent(home.path());
    }

    void TearDown() override
    {
        QDir::setCurrent(savedDir);
        AppTest::TearDown();
    }

    // The main window shown at a fixed size, picking with the AI picker on
    // every shot when asked to, without the AI filter and without a pick
    // right after New.
    std::unique_ptr<Quovera_MainWindows> startShown() { return AppTest::startShown(true, true); }

    // Runs a menu action, which must be enabled at this point of the session.
    static void triggerEnabled(QAction* action)
    {
        ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        action->trigger();
    }

    QTemporaryDir files;
    QString savedDir;
};

// Answers the geographic coordinates dialog for the example survey: the
// line runs east from the first to the last geophone (46 m), UTM zone 32N.
inline int placeExampleLine(setGeographyDialog& geography)
{
    geography.findChild<QLineEdit*>("estFstGeoph")->setText("512000");
    geography.findChild<QLineEdit*>("estLstGeoph")->setText("512046");
    geography.findChild<QLineEdit*>("northFstGeoph")->setText("4612000");
    geography.findChild<QLineEdit*>("northLstGeoph")->setText("4612000");
    geography.findChild<QLineEdit*>("epsgEdit")->setText("32632");
    geography.on_buttonBox_accepted();
    return geography.result();
}

// Sum of the absolute differences of the red, green and blue components.
inline int colourDistance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}
