// The message of an isolines file that holds a value that is not a number.
#include "isolines_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(IsolinesFileMessage, NamesTheFileAndTheLineInSentencesOfTheirOwn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("levels.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1500;true\n1600;true\nx1700;true\n");
    f.close();
    std::vector<double> values;
    QString error;
    EXPECT_FALSE(isolines::read(path, QStringLiteral(";"), values, &error));
    EXPECT_EQ(error, QStringLiteral("Cannot load file %1. Invalid value at line 3, or wrong CSV separator.").arg(path));
}
