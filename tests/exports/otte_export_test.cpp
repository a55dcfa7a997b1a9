/*
 * Writes the fixture's document to disk and reads it back with the program's reader, comparing
 * spreads, shot records and times. Beyond that round trip it looks at the raw bytes for a wrongly
 * printed missing index, and checks that a refused document leaves the target file as it was. The
 * writer returns false on refusal and gives the reason through an optional string; the reader
 * returns 0 on success.
 */
#include "export_fixture.h"

#include "otte_export.h"
#include "traveltime_readers.h"

#include <QFile>

using namespace exporttest;

namespace {

class OtteExportTest : public ExportDocTest {};

TEST_F(OtteExportTest, ReadsBackWithIdenticalPicksAndEachRecordsOwnShotPosition)
{
    // Record 1 has no trace set and record 2 names trace set 1: neither may
    // borrow another record's shot position.
    doc.ttArray[0].ttMisurati = {0.25, 0.1, 0.0123456789};
    const std::string file = path(QStringLiteral("picks.otte")).toStdString();
    std::string why;
    ASSERT_TRUE(otteexport::writeDocument(file, doc, &why)) << why;

    std::vector<OtteShotRecord> shots;
    std::vector<GeophoneSet> spreads;
    std::vector<OttePosition> positions;
    ASSERT_EQ(readOtteTravelTimes(file, shots, spreads, positions, &why), 0) << why;
    ASSERT_EQ(spreads, doc.goephonesStringSet);
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(shots.size(), doc.ttArray.size());
    for (std::size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].setIndex, doc.ttArray[i].indexStesa) << i;
        EXPECT_EQ(shots[i].sourceX, doc.ttArray[i].shotPos2d.x) << i;
        EXPECT_EQ(shots[i].sourceZ, doc.ttArray[i].shotPos2d.z) << i;
        // The doubles are compared exactly, so the text must carry enough digits to give back
        // 0.0123456789 unchanged.
        EXPECT_EQ(shots[i].times, doc.ttArray[i].ttMisurati) << i;
    }
}

TEST_F(OtteExportTest, NoIndexIsWrittenAsAnUnsignedWrapAround)
{
    const std::string file = path(QStringLiteral("p.otte")).toStdString();
    ASSERT_TRUE(otteexport::writeDocument(file, doc));
    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // An index of -1 printed through an unsigned 32-bit type would come out as 4294967295.
    EXPECT_FALSE(text.contains("4294967295"));
    EXPECT_TRUE(text.startsWith("otte\n1.0\n2\n2\n"));
}

TEST_F(OtteExportTest, RefusesWhatWouldNotReadBackAndKeepsTheOldFile)
{
    const std::string file = path(QStringLiteral("keep.otte")).toStdString();
    {
        // The inner scope closes the file, so "old" is on disk before the writer runs.
        QFile f(QString::fromStdString(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    struct Case {
        const char* name;
        std::function<void(TomoDocument&)> spoil;
    };
    const Case cases[] = {
        {"spread without geophones", [](TomoDocument& d) { d.goephonesStringSet[1].clear(); }},
        {"record on a missing spread", [](TomoDocument& d) { d.ttArray[1].indexStesa = 7; }},
        {"record without times", [](TomoDocument& d) { d.ttArray[0].ttMisurati.clear(); }},
        {"no record", [](TomoDocument& d) { d.ttArray.clear(); }},
    };
    for (const Case& c : cases) {
        // Runs the fixture's set-up again, so one case's damage does not carry over into the next.
        SetUp();
        c.spoil(doc);
        std::string why;
        EXPECT_FALSE(otteexport::writeDocument(file, doc, &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
        QFile f(QString::fromStdString(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // A refusal must come before the target is truncated or replaced.
        EXPECT_EQ(f.readAll(), QByteArray("old")) << c.name;
    }
}

} // namespace
