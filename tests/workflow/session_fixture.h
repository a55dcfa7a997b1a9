#pragma once
// A main-window session in a temporary home folder that is also the working
// folder (the crash and debug log is written there), with a second temporary
// folder for the files the session writes.

#include "../app/app_fixture.h"

#include <QColor>
#include <QDir>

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

    QTemporaryDir files;
    QString savedDir;
};

// Sum of the absolute differences of the red, green and blue components.
inline int colourDistance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}
