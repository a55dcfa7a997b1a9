// AGS4 files: groups, boreholes, styles and logs, units, and the export round trip.
#include "ags4_reader.h"
#include "borehole_export.h"
#include "borehole_files.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace boreholefiles;

namespace {

// Checks the path from AGS4 text to boreholes and back. Reading tests write a text into a
// temporary folder, parse it with readAgs4File into Ags4Groups and pass the groups to
// buildBoreholesFromAgs4, whose boreholes, layers, logs and warnings are compared. Export tests
// start from Borehole values built in memory, let exportBoreholes write them, then read AGS files
// back through the same two calls or compare CSV text line by line. The fixture owns the folder,
// and siteFile is the broad input that mixes good rows with rows the builder has to refuse.
const char* siteFile = R"("GROUP","PROJ"
"HEADING","PROJ_ID","PROJ_NAME"
"UNIT","",""
"TYPE","ID","X"
"DATA","P1","Test site"

"group","Loca"
"HEADING","LOCA_ID","LOCA_TYPE","LOCA_GL","LOCA_NATE","LOCA_NATN","LOCA_FDEP"
"UNIT","","","m","m","m","m"
"DATA","BH1","CP","101.5","500100.25","4800200.75","12"
"DATA","BH2","CP","99,25","500300","","8.5"
"DATA","","CP","1","","",""
"DATA","BH1","CP","1","1","1","20"

"GROUP","GEOL"
"HEADING","LOCA_ID","GEOL_TOP","GEOL_BASE","GEOL_DESC","GEOL_LEG"
"UNIT","","m","m","",""
"DATA","BH1","3.0","7.5","Firm grey CLAY","CL"
"DATA","BH1","0.0","3.0","Brown ""silty"" SAND, loose","SM"
"DATA","BH2","0","4","Stiff clay","CL"
"DATA","BH2","4","4","Zero thickness","GR"
"DATA","BH2","4","","No base","GR"
"DATA","BH3","1","2","Made ground",""
"DATA","BH3","2","3","made ground",""

"GROUP","ISPT"
"HEADING","LOCA_ID","ISPT_TOP","ISPT_NVAL"
"UNIT","","m",""
"DATA","BH1","4.5","22"
"DATA","BH1","1.5","10"
"DATA","BH1","3.0","nan"
"DATA","BH4","2","inf"

"GROUP","SCPT"
"HEADING","LOCA_ID","SCPT_DPTH","SCPT_RES"
"UNIT","","m","kPa"
"DATA","BH2","0.5","1200"
"DATA","BH2","0.2","800"

"GROUP",""
"HEADING","LOCA_ID","GEOL_TOP","GEOL_BASE"
"DATA","BH1","50","60"
)";

// GoogleTest constructs a new fixture for every test, so each test has its own folder and fixed
// names such as f.ags cannot clash between tests.
class Ags4 : public ::testing::Test {
protected:
    // Must stay declared before dir: members are initialised in declaration order and dir takes
    // its path from tmp. The folder is deleted when the fixture goes away.
    QTemporaryDir tmp;
    QDir dir{tmp.path()};

    // Runs text through the file reader and the builder, as a real file would go. Every call
    // rewrites the same f.ags, so a test may call it repeatedly, but only the last text remains on
    // disk. Passing no warnings pointer is allowed.
    std::vector<Borehole> read(const QByteArray& text, QStringList* warnings = nullptr)
    {
        Ags4Groups groups;
        QString error;
        // EXPECT and not ASSERT, because a fatal assertion returns void and cannot be used in a
        // function with a result. After a failed read the builder still runs on whatever groups
        // holds.
        EXPECT_TRUE(readAgs4File(groups, writeText(dir, QStringLiteral("f.ags"), text), error))
            << error.toStdString();
        return buildBoreholesFromAgs4(groups, warnings);
    }
};

} // namespace

TEST_F(Ags4, SiteFileGivesBoreholesStrataStylesAndLogs)
{
    QStringList warnings;
    const std::vector<Borehole> b = read(siteFile, &warnings);
    EXPECT_TRUE(warnings.isEmpty());
    // BH1 and BH2 come from LOCA and BH3 from GEOL alone. The LOCA row with an empty id adds
    // nothing, nor does the group with an empty name.
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].id, "BH1");
    EXPECT_EQ(b[1].id, "BH2");
    EXPECT_EQ(b[2].id, "BH3");

    // The second BH1 row keeps the first row's elevation and coordinates and
    // raises the final depth.
    EXPECT_DOUBLE_EQ(b[0].z, 101.5);
    // The two BH1 rows give 12 and 20, and the larger one wins.
    EXPECT_DOUBLE_EQ(b[0].totalDepth, 20.0);
    EXPECT_TRUE(b[0].hasWorldCoords);
    EXPECT_DOUBLE_EQ(b[0].east, 500100.25);
    EXPECT_DOUBLE_EQ(b[0].north, 4800200.75);
    // The file has "99,25": a decimal comma is read like a decimal point.
    EXPECT_DOUBLE_EQ(b[1].z, 99.25);
    EXPECT_FALSE(b[1].hasWorldCoords); // easting without northing
    EXPECT_DOUBLE_EQ(b[2].z, 0.0);     // named only in GEOL
    // Easting and northing go to east and north only; x, the position along the section, is not
    // derived from them.
    EXPECT_DOUBLE_EQ(b[0].x, 0.0);

    // Layers sorted by top; the legend code decides the style across boreholes.
    ASSERT_EQ(b[0].layers.size(), 2u);
    // Inside a quoted field a doubled quote stands for one quote, and the comma does not end the
    // field.
    EXPECT_EQ(b[0].layers[0].description, "Brown \"silty\" SAND, loose");
    EXPECT_EQ(b[0].layers[0].code, "SM");
    // The file lists the 3.0 to 7.5 layer before the 0.0 to 3.0 one, so this fails if the rows
    // keep file order.
    EXPECT_DOUBLE_EQ(b[0].layers[1].top, 3.0);
    ASSERT_EQ(b[1].layers.size(), 1u); // zero thickness and missing base skipped
    // The descriptions differ ("Firm grey CLAY" and "Stiff clay"), but both rows carry CL, so all
    // four style values must agree.
    const BoreholeStratLayer& cl1 = b[0].layers[1];
    const BoreholeStratLayer& cl2 = b[1].layers[0];
    EXPECT_EQ(std::tie(cl1.red, cl1.green, cl1.blue, cl1.pattern), std::tie(cl2.red, cl2.green, cl2.blue, cl2.pattern));
    int r, g, bl, p;
    defaultStratumStyle(0, r, g, bl, p); // CL is the first distinct key
    EXPECT_EQ(std::tie(cl1.red, cl1.green, cl1.blue, cl1.pattern), std::tie(r, g, bl, p));
    // Style numbers follow the order in which keys first appear in the file, not depth. SM is met
    // second and so has style 1, although its layer is the uppermost after sorting.
    defaultStratumStyle(1, r, g, bl, p);
    EXPECT_EQ(b[0].layers[0].red, r);
    // No code: the description, upper-cased, is the key.
    ASSERT_EQ(b[2].layers.size(), 2u);
    // "Made ground" and "made ground" have no legend code and differ only in case, so they share
    // one key and one style.
    EXPECT_EQ(b[2].layers[0].pattern, b[2].layers[1].pattern);
    EXPECT_EQ(b[2].layers[0].red, b[2].layers[1].red);

    // SPT sorted by depth, non-numbers refused; "inf" does not create BH4.
    ASSERT_EQ(b[0].logs.size(), 1u);
    // Of the three BH1 rows, the one at 3.0 holds "nan" and is dropped; the others arrive as 4.5
    // then 1.5 and must come out in rising depth.
    const BoreholeLog& spt = b[0].logs[0];
    EXPECT_EQ(spt.name, "SPT N");
    EXPECT_EQ(spt.unit, "blows");
    EXPECT_EQ(spt.style, 0);
    EXPECT_EQ((std::vector<BoreholeLogSample>{{1.5, 10}, {4.5, 22}}), spt.samples);

    ASSERT_EQ(b[1].logs.size(), 1u);
    const BoreholeLog& cpt = b[1].logs[0];
    EXPECT_EQ(cpt.name, "CPT qc");
    EXPECT_EQ(cpt.unit, "kPa");
    EXPECT_EQ(cpt.style, 1);
    EXPECT_EQ(std::tie(cpt.red, cpt.green, cpt.blue), std::make_tuple(30, 80, 180));
    // The rows are given as 0.5 then 0.2. Values stay in the unit of the file, kPa here, and are
    // not converted on reading.
    EXPECT_EQ((std::vector<BoreholeLogSample>{{0.2, 800}, {0.5, 1200}}), cpt.samples);
}

TEST_F(Ags4, OtherLengthUnitsAreConvertedOrRefused)
{
    // Units belong to single columns, so top and base of the same layer can differ in unit. The
    // cases are convertible lengths (ft, mm, cm) and units that are no length at all (kPa, s).
    const char* text = R"("GROUP","LOCA"
"HEADING","LOCA_ID","LOCA_GL","LOCA_FDEP"
"UNIT","","ft","kPa"
"DATA","A","100","7"
"GROUP","GEOL"
"HEADING","LOCA_ID","GEOL_TOP","GEOL_BASE","GEOL_DESC"
"UNIT","","mm","cm",""
"DATA","A","500","150","sand"
"GROUP","SCPT"
"HEADING","LOCA_ID","SCPT_DPTH","SCPT_RES"
"UNIT","","s",""
"DATA","A","1","5"
)";
    QStringList warnings;
    const std::vector<Borehole> b = read(text, &warnings);
    ASSERT_EQ(b.size(), 1u);
    // 100 ft times 0.3048 is 30.48 m.
    EXPECT_DOUBLE_EQ(b[0].z, 30.48);
    EXPECT_DOUBLE_EQ(b[0].totalDepth, 0.0); // kPa is not a depth
    ASSERT_EQ(b[0].layers.size(), 1u);
    // 500 mm is 0.5 m and 150 cm is 1.5 m. Conversion has to come before the thickness check: as
    // raw numbers the base of 150 would lie above the top of 500.
    EXPECT_DOUBLE_EQ(b[0].layers[0].top, 0.5);
    EXPECT_DOUBLE_EQ(b[0].layers[0].base, 1.5);
    EXPECT_TRUE(b[0].logs.empty()); // depths in seconds
    // One warning for each refused column. The columns in ft, mm and cm are converted silently.
    EXPECT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings.join(QLatin1Char('\n')).contains(QStringLiteral("LOCA_FDEP")));
    EXPECT_TRUE(warnings.join(QLatin1Char('\n')).contains(QStringLiteral("SCPT_DPTH")));
}

TEST_F(Ags4, DepthsAboveGroundAreLeftOutWithAWarning)
{
    // There are no UNIT records here, so depths count as metres. The first GEOL row of A runs from
    // -1 to 2, crossing the ground surface, to show what happens to a layer that is only partly
    // valid.
    const char* text = R"("GROUP","LOCA"
"HEADING","LOCA_ID","LOCA_GL","LOCA_FDEP"
"DATA","A","100","-7"
"DATA","B","90","5"
"GROUP","GEOL"
"HEADING","LOCA_ID","GEOL_TOP","GEOL_BASE","GEOL_DESC"
"DATA","A","-1","2","fill"
"DATA","A","2","4","sand"
"DATA","B","-3","-1","air"
"GROUP","ISPT"
"HEADING","LOCA_ID","ISPT_TOP","ISPT_NVAL"
"DATA","A","-0.5","12"
"DATA","A","1.5","14"
"GROUP","SCPT"
"HEADING","LOCA_ID","SCPT_DPTH","SCPT_RES"
"DATA","B","0","3"
)";
    QStringList warnings;
    const std::vector<Borehole> b = read(text, &warnings);
    ASSERT_EQ(b.size(), 2u);
    // The depth of -7 is refused, but borehole A itself is kept with its elevation and later rows.
    EXPECT_DOUBLE_EQ(b[0].totalDepth, 0.0);
    EXPECT_DOUBLE_EQ(b[1].totalDepth, 5.0);
    // The layer from -1 to 2 is left out whole, not cut to start at 0.
    ASSERT_EQ(b[0].layers.size(), 1u);
    EXPECT_EQ(b[0].layers[0].description, "sand");
    EXPECT_TRUE(b[1].layers.empty());
    ASSERT_EQ(b[0].logs.size(), 1u);
    EXPECT_EQ(b[0].logs[0].samples, (std::vector<BoreholeLogSample>{{1.5, 14}}));
    ASSERT_EQ(b[1].logs.size(), 1u); // a depth of 0 is the ground itself
    // Compares the complete texts and their order: one warning per affected group, with the rows
    // counted over all boreholes. GEOL counts 2, one row of A and one of B. SCPT has none.
    EXPECT_EQ(warnings, (QStringList{
                            "1 rows of group LOCA give a depth above ground level (below 0): they were left out.",
                            "2 rows of group GEOL give a depth above ground level (below 0): they were left out.",
                            "1 rows of group ISPT give a depth above ground level (below 0): they were left out.",
                        }));
}

TEST_F(Ags4, ManyBoreholesEachGetTheirOwnRows)
{
    // Rows reach their borehole through the id, whatever the order of the
    // groups' rows: layers, samples and repeated LOCA rows land where they belong.
    QByteArray text = "\"GROUP\",\"LOCA\"\n\"HEADING\",\"LOCA_ID\",\"LOCA_FDEP\"\n";
    const int count = 3000;
    // Gives BHi a final depth of i % 10, so neighbouring boreholes differ and a row given to the
    // wrong one shows up.
    for (int i = 0; i < count; ++i)
        text += "\"DATA\",\"BH" + QByteArray::number(i) + "\",\"" + QByteArray::number(i % 10) + "\"\n";
    text += "\"DATA\",\"BH7\",\"30\"\n"; // deepens BH7 only
    text += "\"GROUP\",\"GEOL\"\n\"HEADING\",\"LOCA_ID\",\"GEOL_TOP\",\"GEOL_BASE\"\n";
    // Counts down from 2999 to 0, the reverse of the LOCA rows, so matching rows by position
    // instead of by id would fail. The base i + 1 identifies the owner and never makes a layer of
    // zero thickness.
    for (int i = count; i-- > 0;)
        text += "\"DATA\",\"BH" + QByteArray::number(i) + "\",\"0\",\"" + QByteArray::number(i + 1) + "\"\n";
    // An id absent from LOCA makes a new borehole, placed after all those LOCA named; hence count
    // + 1 below.
    text += "\"DATA\",\"NEW\",\"0\",\"1\"\n";
    text += "\"GROUP\",\"ISPT\"\n\"HEADING\",\"LOCA_ID\",\"ISPT_TOP\",\"ISPT_NVAL\"\n";
    // Only even numbers get a sample, so the odd boreholes must end up with no log at all, not an
    // empty one.
    for (int i = 0; i < count; i += 2)
        text += "\"DATA\",\"BH" + QByteArray::number(i) + "\",\"1\",\"" + QByteArray::number(i) + "\"\n";
    const std::vector<Borehole> b = read(text);
    ASSERT_EQ(b.size(), std::size_t(count + 1));
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        // These checks are fatal because the lines after them index into the layers and logs.
        ASSERT_EQ(b[std::size_t(i)].id, "BH" + std::to_string(i));
        // BH7 would have 7 from its first row; the repeated row raises it to 30.
        EXPECT_DOUBLE_EQ(b[std::size_t(i)].totalDepth, i == 7 ? 30.0 : i % 10);
        ASSERT_EQ(b[std::size_t(i)].layers.size(), 1u);
        EXPECT_DOUBLE_EQ(b[std::size_t(i)].layers[0].base, i + 1.0);
        ASSERT_EQ(b[std::size_t(i)].logs.size(), i % 2 == 0 ? 1u : 0u);
        if (i % 2 == 0) {
            EXPECT_DOUBLE_EQ(b[std::size_t(i)].logs[0].samples.at(0).value, i);
        }
    }
    EXPECT_EQ(b.back().id, "NEW");
}

TEST_F(Ags4, RecordsAndFailures)
{
    // Heading names are case-sensitive: no LOCA_ID, no borehole.
    EXPECT_TRUE(read("\"GROUP\",\"LOCA\"\n\"HEADING\",\"loca_id\"\n\"DATA\",\"X\"\n").empty());
    // Without a UNIT record the cone resistance is in MPa.
    const std::vector<Borehole> mpa =
        read("\"GROUP\",\"SCPT\"\n\"HEADING\",\"LOCA_ID\",\"SCPT_DPTH\",\"SCPT_RES\"\n\"DATA\",\"C1\",\"1\",\"2\"\n");
    // C1 appears in SCPT only, which is enough to create a borehole.
    ASSERT_EQ(mpa.size(), 1u);
    EXPECT_EQ(mpa[0].logs.at(0).unit, "MPa");

    Ags4Groups groups;
    QString error;
    // GROUP records alone do not make a valid file: with no HEADING or DATA record after them it
    // is refused.
    const QString onlyGroups = writeText(dir, QStringLiteral("g.ags"), "\"GROUP\",\"LOCA\"\n\"GROUP\",\"GEOL\"\n");
    EXPECT_FALSE(readAgs4File(groups, onlyGroups, error));
    EXPECT_EQ(error, QStringLiteral("%1 is not a valid AGS4 file (no GROUP records found)").arg(onlyGroups));
    const QString missing = dir.filePath(QStringLiteral("missing.ags"));
    // Uses the same groups and error as the failed read above, so the message must be replaced,
    // not kept or appended to.
    EXPECT_FALSE(readAgs4File(groups, missing, error));
    EXPECT_EQ(error, QStringLiteral("Cannot open file %1").arg(missing));
}

TEST_F(Ags4, GroupsInAnyOrderAndSplitAcrossTheFile)
{
    // Layers before their locations, a group given in two parts and records
    // of other groups between them: built as if each group came whole, in the
    // order LOCA, GEOL, ISPT.
    const char* text = R"("GROUP","GEOL"
"HEADING","LOCA_ID","GEOL_TOP","GEOL_BASE","GEOL_DESC"
"DATA","B","0","2","sand"
"GROUP","ISPT"
"HEADING","LOCA_ID","ISPT_TOP","ISPT_NVAL"
"DATA","C","1","9"
"GROUP","LOCA"
"HEADING","LOCA_ID","LOCA_GL"
"DATA","A","10"
"GROUP","PROJ"
"HEADING","PROJ_ID"
"DATA","P"
"GROUP","GEOL"
"DATA","A","1","3","clay"
"DATA","B","2","5","clay"
"GROUP","LOCA"
"DATA","B","20"
)";
    const std::vector<Borehole> b = read(text);
    // First mentions in the file run B, C, A. Building LOCA first gives A and B, and C follows
    // from ISPT.
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].id, "A");
    EXPECT_EQ(b[1].id, "B");
    EXPECT_EQ(b[2].id, "C");
    EXPECT_DOUBLE_EQ(b[0].z, 10.0);
    EXPECT_DOUBLE_EQ(b[1].z, 20.0);
    ASSERT_EQ(b[0].layers.size(), 1u);
    EXPECT_EQ(b[0].layers[0].description, "clay");
    // The second GEOL part has no HEADING record of its own, so its rows must use the headings of
    // the first part. B then has 0 to 2 from one part and 2 to 5 from the other.
    ASSERT_EQ(b[1].layers.size(), 2u);
    EXPECT_EQ(b[1].layers[0].description, "sand");
    EXPECT_DOUBLE_EQ(b[1].layers[1].base, 5.0);
    ASSERT_EQ(b[2].logs.size(), 1u);
    EXPECT_EQ(b[2].logs[0].samples, (std::vector<BoreholeLogSample>{{1, 9}}));
}

TEST_F(Ags4, LineEndsByteOrderMarksAndEncodings)
{
    const QByteArray head = "\"GROUP\",\"LOCA\"\r\n\"HEADING\",\"LOCA_ID\",\"LOCA_GL\"\r\n";
    // An id long enough that its last letter straddles the first 64 KiB of
    // the file, which is not where UTF-8 text may be taken for another encoding.
    const QByteArray dataHead = "\"DATA\",\"";
    // Head, data start and padding add up to 65535 bytes, offsets 0 to 65534. The first byte of
    // the two-byte letter (C3) is then the last of the first 64 KiB and its second byte (A0) opens
    // the next. Changing head or dataHead keeps this, as the length is computed from them.
    const QByteArray padding(65535 - head.size() - dataHead.size(), 'x');
    // The expected id is UTF-8 in all cases, so the single Latin-1 byte E0 must arrive as the same
    // letter as the UTF-8 pair C3 A0. The byte order mark must not stick to the first record, or
    // its GROUP would not be recognised.
    const struct {
        const char* what;
        QByteArray text;
        std::string id;
    } cases[] = {
        {"CRLF", head + "\"DATA\",\"Località\",\"5\"\r\n", "Località"},
        {"LF with a byte order mark", "\xef\xbb\xbf" + head + "\"DATA\",\"Località\",\"5\"\n", "Località"},
        {"Latin-1", head + "\"DATA\",\"Localit\xe0\",\"5\"\r\n", "Località"},
        {"no line end at the end", head + "\"DATA\",\"A\",\"5\"", "A"},
        {"a letter across 64 KiB", head + dataHead + padding + "\xc3\xa0\",\"5\"\r\n",
         std::string(padding.constData(), std::size_t(padding.size())) + "à"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Borehole> b = read(c.text);
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ(b[0].id, c.id);
        EXPECT_DOUBLE_EQ(b[0].z, 5.0);
    }
}

namespace {

// Boreholes for the export tests, with values that are hard to write: quotes in an id, quotes and
// a comma in a description, and numbers with many digits. The second borehole has neither layers
// nor logs nor world coordinates.
std::vector<Borehole> exportSample()
{
    Borehole a;
    a.id = "BH \"1\"";
    a.x = 12.3456789012345;
    a.z = 101.23456789012;
    // Deliberately less than the contents: a layer reaches 12 and a cone sample 15. The exports
    // write the greatest of these, 15.
    a.totalDepth = 10;
    a.hasWorldCoords = true;
    a.east = 500123.123456789;
    a.north = 4800321.987654321;
    BoreholeStratLayer l1;
    l1.top = 0;
    l1.base = 1.23456789;
    l1.description = "Sand, \"loose\"";
    l1.code = "SM";
    BoreholeStratLayer l2 = l1;
    l2.top = 1.23456789;
    l2.base = 12;
    l2.description = "Clay";
    l2.code = "CL";
    a.layers = {l1, l2};
    BoreholeLog spt;
    spt.name = "SPT N";
    spt.unit = "blows";
    spt.samples = {{1.5, 12}, {3.0000001, 35}};
    BoreholeLog cpt; // a histogram-style cone log is still cone resistance
    cpt.name = "CPT qc";
    cpt.unit = "kPa";
    cpt.style = 0;
    cpt.samples = {{0.2, 812.5}, {15, 1234567.25}};
    BoreholeLog vs;
    vs.name = "Vs";
    vs.unit = "m/s";
    vs.style = 1;
    vs.samples = {{1, 180}};
    // The last log has no name, unit or samples, and it must leave no trace in either export.
    a.logs = {spt, cpt, vs, BoreholeLog{}};
    Borehole b;
    b.id = "BH2";
    b.z = 99.5;
    return {a, b};
}

} // namespace

TEST_F(Ags4, ExportReadsBackWithEqualValues)
{
    const std::vector<Borehole> original = exportSample();
    // The ending picks the format whatever its case: .AGS gives an AGS4 file, while .txt and .csv
    // in later tests give CSV.
    const QString path = dir.filePath(QStringLiteral("out.AGS"));
    QString error;
    ASSERT_TRUE(exportBoreholes(path, original, error)) << error.toStdString();

    Ags4Groups groups;
    ASSERT_TRUE(readAgs4File(groups, path, error));
    for (const char* required : {"PROJ", "TRAN", "UNIT", "TYPE", "LOCA", "GEOL", "ISPT", "SCPT"})
        EXPECT_TRUE(groups.contains(QString::fromLatin1(required))) << required;
    ASSERT_NE(groups.find(QStringLiteral("SCPT")), nullptr);
    // One entry per column. The id has no unit, and kPa is kept because the only cone log of the
    // sample uses it.
    EXPECT_EQ(groups.find(QStringLiteral("SCPT"))->units, (QStringList{"", "m", "kPa"}));
    // Every unit used by a group is listed in the UNIT group.
    QStringList listed;
    const Ags4Group* unitGroup = groups.find(QStringLiteral("UNIT"));
    ASSERT_NE(unitGroup, nullptr);
    for (std::size_t i = 0; i < unitGroup->rows.size(); ++i)
        listed.append(groups.row(*unitGroup, i).value(0));
    // Goes over all groups, UNIT itself included, so a new export column with a new unit fails
    // here until that unit is listed.
    for (const QString& name : groups.names())
        for (const QString& unit : groups.find(name)->units)
            if (!unit.isEmpty())
                EXPECT_TRUE(listed.contains(unit)) << unit.toStdString();
    // Every group has a TYPE record (the reader does not keep it).
    const QByteArray text = readFile(path);
    // The comma in the pattern matters: the record naming the TYPE group ends its line right after
    // "TYPE", so it is counted as a GROUP record but not as a TYPE record.
    EXPECT_EQ(text.count("\"TYPE\","), text.count("\"GROUP\","));
    EXPECT_TRUE(text.contains("\r\n"));

    const std::vector<Borehole> back = buildBoreholesFromAgs4(groups);
    ASSERT_EQ(back.size(), 2u);
    const Borehole& a = back[0];
    EXPECT_EQ(a.id, original[0].id);
    // EXPECT_EQ asks for exactly the same double, where EXPECT_DOUBLE_EQ would accept a few
    // last-place steps. The file must therefore hold enough digits to restore the number.
    EXPECT_EQ(a.z, original[0].z);
    // Reads back 15, the depth of the deepest cone sample, not the stored totalDepth of 10.
    EXPECT_EQ(a.totalDepth, original[0].maxDepth());
    EXPECT_TRUE(a.hasWorldCoords);
    EXPECT_EQ(a.east, original[0].east);
    EXPECT_EQ(a.north, original[0].north);
    ASSERT_EQ(a.layers.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(a.layers[i].top, original[0].layers[i].top);
        EXPECT_EQ(a.layers[i].base, original[0].layers[i].base);
        EXPECT_EQ(a.layers[i].description, original[0].layers[i].description);
        EXPECT_EQ(a.layers[i].code, original[0].layers[i].code);
    }
    // Logs by quantity: SPT and cone resistance come back, Vs is not written.
    ASSERT_EQ(a.logs.size(), 2u);
    EXPECT_EQ(a.logs[0].name, "SPT N");
    EXPECT_EQ(a.logs[0].samples, original[0].logs[0].samples);
    EXPECT_EQ(a.logs[1].name, "CPT qc");
    EXPECT_EQ(a.logs[1].unit, "kPa");
    EXPECT_EQ(a.logs[1].samples, original[0].logs[1].samples);
    EXPECT_EQ(back[1].id, "BH2");
    EXPECT_TRUE(back[1].layers.empty());
}

TEST_F(Ags4, ConeLogsInDifferentUnitsAreWrittenInMegapascal)
{
    // The sample holds a cone log in kPa and the added borehole one in MPa. A column has a single
    // UNIT entry, so the values need a common unit. The added log is called just "qc", which must
    // also be recognised as cone resistance.
    std::vector<Borehole> boreholes = exportSample();
    Borehole c;
    c.id = "C";
    BoreholeLog qc;
    qc.name = "qc";
    qc.unit = "MPa";
    qc.samples = {{1, 2.5}};
    c.logs = {qc};
    boreholes.push_back(c);
    const QString path = dir.filePath(QStringLiteral("mixed.ags"));
    QString error;
    ASSERT_TRUE(exportBoreholes(path, boreholes, error));
    Ags4Groups groups;
    ASSERT_TRUE(readAgs4File(groups, path, error));
    const std::vector<Borehole> back = buildBoreholesFromAgs4(groups);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].logs[1].unit, "MPa");
    // 812.5 kPa divided by 1000 is 0.8125 MPa.
    EXPECT_DOUBLE_EQ(back[0].logs[1].samples[0].value, 0.8125);
    EXPECT_DOUBLE_EQ(back[2].logs[0].samples[0].value, 2.5);
}

TEST_F(Ags4, CsvExportWritesOneRowPerBoreholeLayerAndSample)
{
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    QString error;
    ASSERT_TRUE(exportBoreholes(path, exportSample(), error));
    const QStringList lines = QString::fromUtf8(readFile(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The id, position, elevation and depth that open every row of the first borehole after the
    // record type. Quotes in the id are doubled and the depth is the computed 15.
    const QString common = QStringLiteral("\"BH \"\"1\"\"\",12.3456789012345,101.23456789012,15");
    // Every row has 13 columns, with those that do not apply left empty so values stay under their
    // headings. Unlike the AGS4 export, this one keeps the Vs log.
    const QStringList expected = {
        QStringLiteral("record,id,x_m,elevation_m,total_depth_m,top_m,base_m,description,log_name,unit,style,"
                       "sample_depth_m,value"),
        QStringLiteral("borehole,") + common + QStringLiteral(",,,,,,,,"),
        QStringLiteral("layer,") + common + QStringLiteral(",0,1.23456789,\"Sand, \"\"loose\"\"\",,,,,"),
        QStringLiteral("layer,") + common + QStringLiteral(",1.23456789,12,\"Clay\",,,,,"),
        QStringLiteral("log,") + common + QStringLiteral(",,,,\"SPT N\",\"blows\",histogram,1.5,12"),
        QStringLiteral("log,") + common + QStringLiteral(",,,,\"SPT N\",\"blows\",histogram,3.0000001,35"),
        QStringLiteral("log,") + common + QStringLiteral(",,,,\"CPT qc\",\"kPa\",histogram,0.2,812.5"),
        QStringLiteral("log,") + common + QStringLiteral(",,,,\"CPT qc\",\"kPa\",histogram,15,1234567.25"),
        QStringLiteral("log,") + common + QStringLiteral(",,,,\"Vs\",\"m/s\",line,1,180"),
        QStringLiteral("borehole,\"BH2\",0,99.5,0,,,,,,,,"),
    };
    EXPECT_EQ(lines, expected);

    // The parent folders do not exist; the export reports failure and does not create them.
    const QString unwritable = dir.filePath(QStringLiteral("no/such/folder/x.csv"));
    EXPECT_FALSE(exportBoreholes(unwritable, exportSample(), error));
    EXPECT_EQ(error, QStringLiteral("Cannot write file %1").arg(unwritable));
}

TEST_F(Ags4, TextsWithLineBreaksStayOneRecordInBothExports)
{
    Borehole b;
    b.id = "BH1";
    b.layers = {{.top = 0, .base = 1.5, .description = "Made ground", .code = ""},
                {.top = 1.5, .base = 3, .description = "Line one\r\nline two, \"quoted\";\n\u00dcn\u00efcode",
                 .code = "CL"}};
    // A CR LF pair becomes one space, not two, and a lone LF also becomes one. Quotes, the
    // semicolon and the accented letters stay as they are.
    const std::string oneLine = "Line one line two, \"quoted\"; \u00dcn\u00efcode";

    QString error;
    const QString ags = dir.filePath(QStringLiteral("breaks.ags"));
    ASSERT_TRUE(exportBoreholes(ags, {b}, error)) << error.toStdString();
    Ags4Groups groups;
    ASSERT_TRUE(readAgs4File(groups, ags, error));
    const std::vector<Borehole> back = buildBoreholesFromAgs4(groups);
    ASSERT_EQ(back.size(), 1u);
    ASSERT_EQ(back[0].layers.size(), 2u);
    EXPECT_EQ(back[0].layers[1].description, oneLine);
    EXPECT_EQ(back[0].layers[1].code, "CL");

    const QString csv = dir.filePath(QStringLiteral("breaks.csv"));
    ASSERT_TRUE(exportBoreholes(csv, {b}, error)) << error.toStdString();
    const QStringList lines = QString::fromUtf8(readFile(csv)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A line break left inside the description would split its row and raise this count.
    ASSERT_EQ(lines.size(), 4); // heading, borehole, two layers
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("layer,"))) << lines[3].toStdString();
    // The CSV text doubles the quotes, so the expected text is changed the same way before the
    // search.
    EXPECT_TRUE(lines[3].contains(QString::fromStdString(oneLine).replace(QStringLiteral("\""), QStringLiteral("\"\""))))
        << lines[3].toStdString();
}

TEST_F(Ags4, EachBoreholeGivesEachLogGroupOneLog)
{
    // The samples are taken by value and moved into the log, so callers can pass a braced list.
    const auto makeLog = [](const char* name, const char* unit, std::vector<BoreholeLogSample> samples) {
        BoreholeLog log;
        log.name = name;
        log.unit = unit;
        log.samples = std::move(samples);
        return log;
    };
    Borehole c;
    c.id = "CPT1";
    // The sleeve friction comes first: the log named for qc is the one written.
    c.logs = {makeLog("CPT fs", "kPa", {{1, 50}, {2, 60}}), makeLog("CPT qc", "MPa", {{1, 5}, {2, 6}}),
              makeLog("SPT N", "blows", {{1.5, 12}}), makeLog("SPT N60", "blows", {{1.5, 9}})};
    QString error;
    QStringList leftOut;
    const QString path = dir.filePath(QStringLiteral("logs.ags"));
    ASSERT_TRUE(exportBoreholes(path, {c}, error, &leftOut)) << error.toStdString();
    // Entries read "id: name [unit]", in the order of the borehole's logs. Both are left out
    // although their units match the chosen logs, so the unit alone does not decide.
    EXPECT_EQ(leftOut, (QStringList{"CPT1: CPT fs [kPa]", "CPT1: SPT N60 [blows]"}));

    Ags4Groups groups;
    ASSERT_TRUE(readAgs4File(groups, path, error));
    const std::vector<Borehole> back = buildBoreholesFromAgs4(groups);
    ASSERT_EQ(back.size(), 1u);
    ASSERT_EQ(back[0].logs.size(), 2u);
    // 12 is the value of "SPT N"; 9 would mean that "SPT N60" at the same depth had been written,
    // and two samples that the logs were merged.
    EXPECT_EQ(back[0].logs[0].samples, (std::vector<BoreholeLogSample>{{1.5, 12}}));
    EXPECT_EQ(back[0].logs[1].name, "CPT qc");
    EXPECT_EQ(back[0].logs[1].samples, (std::vector<BoreholeLogSample>{{1, 5}, {2, 6}}));
}
