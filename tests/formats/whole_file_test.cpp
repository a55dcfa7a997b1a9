#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <functional>

#include "file_size_limit.h"
#include "test_support.h"
#include "whole_file.h"

// A disk that fills up while a small file is written: the failure is
// reported with the system's reason, and the earlier file at that name keeps
// its bytes with no temporary file beside it. With room on the disk the same
// content is written whole.
TEST(WholeFile, FullDiskKeepsTheEarlierFileAndSaysWhy)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "file size limits need a Unix system";
#else
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.otte"));
    const QByteArray earlier = "an earlier file, still good\n";
    const QByteArray content(300, 'x'); // far below any write buffer
    // The reason as the system words it for a file past its limit.
    const std::string tooLarge = std::strerror(EFBIG);

    struct Case {
        const char* name;
        std::function<bool(std::string& reason)> save;
        bool namesThePath;
    };
    const Case cases[] = {
        {"UTF-8 path",
         [&](std::string& reason) { return saveWholeFile(path.toStdString(), content, &reason); }, true},
        {"Qt path",
         [&](std::string& reason) {
             QString error;
             const bool saved = saveWholeFile(path, content, &error);
             reason = error.toStdString();
             return saved;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testsupport::writeFile(path, earlier));
        std::string reason;
        bool saved = true;
        {
            testsupport::FileSizeLimit full(16);
            ASSERT_TRUE(full.active());
            saved = c.save(reason);
        }
        EXPECT_FALSE(saved);
        EXPECT_NE(reason.find(tooLarge), std::string::npos) << reason;
        EXPECT_EQ(reason.find(path.toStdString()) != std::string::npos, c.namesThePath) << reason;
        EXPECT_EQ(testsupport::readFile(path), earlier);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.otte")});

        ASSERT_TRUE(c.save(reason)) << reason;
        EXPECT_EQ(testsupport::readFile(path), content);
    }
#endif
}
