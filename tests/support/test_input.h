#pragma once
// Small helpers for tests that type into widgets or look through message lines.

#include <QAbstractSpinBox>
#include <QString>
#include <QTest>

#include <string>
#include <vector>

namespace testsupport {

// Types text into a spin box the way a user does: select what it shows, type,
// press Return.
inline void typeInto(QAbstractSpinBox* box, const char* typed)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(typed));
    QTest::keyClick(box, Qt::Key_Return);
}

// Whether any of the lines holds the text.
inline bool anyLineMentions(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace testsupport
