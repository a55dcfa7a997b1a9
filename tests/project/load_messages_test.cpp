// A project that cannot be loaded says which of its files is at fault.
#include "project_fixture.h"
#include "shared_constants.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <zip.h>

using namespace projecttest;

namespace {

std::string textOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

} // namespace

TEST(ProjectLoadMessages, ASeismicMemberThatDoesNotReadIsNamed)
{
    QTemporaryDir tmp;
    const std::string root = tmp.path().toStdString();
    const std::string work = root + "/work/";
    QDir().mkpath(QString::fromStdString(work));
    QDir().mkpath(QString::fromStdString(root + "/data"));
    Project p;
    buildProject(p, Kind::Full, root + "/data", 3, 6, 50);
    ASSERT_EQ(saveOnThread(p, root + "/sound.vexa", work), 0);
    const std::string members = root + "/members/";
    QDir().mkpath(QString::fromStdString(members));
    projectReader unpack;
    ASSERT_EQ(unpack.read_ZIP(root + "/sound.vexa", members), 0);

    // Every seismic member in turn replaced by a few bytes of nothing.
    const QStringList names = QDir(QString::fromStdString(members)).entryList(QDir::Files);
    int damaged = 0;
    for (const QString& victim : names) {
        const std::string v = victim.toStdString();
        if (v == tomodocFileName || v == gridFileName || v == tracesFileName || v == palettesFileName
            || v == refractionFileName || v == boreholesFileName || v == layoutFileName)
            continue;
        SCOPED_TRACE(v);
        ++damaged;
        const std::string file = root + "/damaged.vexa";
        int error = 0;
        zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(z, nullptr);
        std::vector<std::string> contents;
        contents.reserve(std::size_t(names.size()));
        for (const QString& name : names) {
            contents.push_back(name == victim ? std::string("not a recording")
                                              : textOf(QString::fromStdString(members) + name));
            zip_source_t* src = zip_source_buffer(z, contents.back().data(), contents.back().size(), 0);
            ASSERT_GE(zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE), 0);
        }
        ASSERT_EQ(zip_close(z), 0);

        Project into;
        projectReader reader;
        EXPECT_NE(load(into, file, work, nullptr, nullptr, &reader), 0);
        EXPECT_NE(reader.errorMessage.find("'" + v + "'"), std::string::npos) << reader.errorMessage;
        // The open project is left as it was.
        EXPECT_TRUE(into.doc->traceSets.empty());
    }
    EXPECT_EQ(damaged, 3);
}
