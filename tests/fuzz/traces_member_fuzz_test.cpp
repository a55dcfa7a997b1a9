// traces.xml read as it streams in against the whole document read through
// the archive: on the saved projects of tests/data, on texts damaged where the
// two could part, and on randomly mutated texts, the streamed read gives what
// the whole read gives, or refuses the member with a message naming it.

#include "member_forms.h"
#include "text_mutation.h"
#include "test_support.h"
#include "xml_archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <zip.h>

namespace {

using projectxml::TraceSetRecord;
using projectxml::TracesMetadata;

std::string memberOf(const QString& archive, const char* name)
{
    const QByteArray path = archive.toLocal8Bit();
    int error = 0;
    zip_t* z = zip_open(path.constData(), ZIP_RDONLY, &error);
    if (!z)
        return {};
    std::string text;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, name, 0)) {
            text.resize(std::size_t(st.size));
            if (zip_fread(f, text.data(), st.size) != zip_int64_t(st.size))
                text.clear();
            zip_fclose(f);
        }
    }
    zip_close(z);
    return text;
}

std::uint64_t bitsOf(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Every value as its bits, so that NaNs compare too.
std::string describe(const TracesMetadata& m, const std::vector<TraceSetRecord>& sets)
{
    std::ostringstream out;
    const auto texts = [&](const char* what, const std::vector<std::string>& v) {
        out << what << ':';
        for (const std::string& s : v)
            out << s.size() << '=' << s << ';';
        out << '\n';
    };
    texts("filenames", m.filenames);
    texts("dx", m.filenames_DX);
    texts("sx", m.filenames_SX);
    out << "wave " << m.wave_type << "\nshots:";
    for (double v : m.shot_pos)
        out << bitsOf(v) << ';';
    out << "\ntriggers:";
    for (int v : m.trigger_channel_indices)
        out << v << ';';
    out << '\n';
    for (const TraceSetRecord& set : sets) {
        out << "set " << set.trigger_channel_index << ':';
        for (const TraceSamples& trace : set.filtered) {
            out << '[';
            for (double v : trace)
                out << bitsOf(v) << ',';
            out << ']';
        }
        out << '\n';
    }
    return out.str();
}

struct Outcome {
    bool read = false;
    std::string error;
    std::string records;
};

Outcome wholeRead(const std::string& text)
{
    Outcome o;
    try {
        xmlio::InputFile file(text);
        xmlio::In in(file.reader());
        TracesMetadata m;
        std::vector<TraceSetRecord> sets;
        projectxml::loadTraces(in, m, sets);
        o.records = describe(m, sets);
        o.read = true;
    } catch (const std::exception& e) {
        o.error = e.what();
    }
    return o;
}

// The streamed read alone: a text it leaves to the whole read is refused as
// too large, as a member beyond the document limit would be.
Outcome streamedRead(const std::string& text)
{
    Outcome o;
    try {
        TracesMetadata m;
        std::vector<TraceSetRecord> sets;
        projectxml::readTracesText(text, m, sets, text.empty() ? 0 : text.size() - 1);
        o.records = describe(m, sets);
        o.read = true;
    } catch (const std::exception& e) {
        o.error = e.what();
    }
    return o;
}

// The streamed read gives the whole read's records or refuses the member by
// name; true when it read the text itself.
bool expectSameReading(const std::string& text, const std::string& what)
{
    const Outcome whole = wholeRead(text);
    const Outcome streamed = streamedRead(text);
    if (streamed.read) {
        EXPECT_TRUE(whole.read) << what << ": the whole read refuses it (" << whole.error << ")";
        EXPECT_EQ(streamed.records, whole.records) << what;
        return true;
    }
    EXPECT_NE(streamed.error.find("traces.xml"), std::string::npos) << what << ": " << streamed.error;
    return false;
}

// The traces.xml of the saved project, and of the project edited by hand
// (whose comment leaves it to the whole read).
std::vector<std::string> seeds()
{
    std::vector<std::string> texts;
    for (const char* name : {"xml/project_saved.qvr", "xml/project_edited.qvr"})
        texts.push_back(memberOf(testsupport::realData(QString::fromLatin1(name)), "traces.xml"));
    return texts;
}

} // namespace

TEST(TracesMemberFuzz, SavedProjectsAreScannedAsTheyStreamIn)
{
    const std::vector<std::string> texts = seeds();
    for (const std::string& text : texts) {
        ASSERT_NE(text.find("<traceSet size=\"dynamic\">"), std::string::npos);
        EXPECT_TRUE(wholeRead(text).read);
    }
    EXPECT_TRUE(expectSameReading(texts[0], "saved project")) << "a saved file left to the whole read";
    expectSameReading(texts[1], "edited project");
}

// Damage where the streamed read parted from the whole read: trace sets that
// a stray end tag leaves outside the root, text after the root, fewer trace
// sets than file names.
TEST(TracesMemberFuzz, DamageThatPartedTheTwoReads)
{
    const std::string seed = seeds().front();
    const std::size_t firstSet = seed.find("<traceSet");
    const std::size_t rootEnd = seed.rfind("</cereal>");
    ASSERT_NE(firstSet, std::string::npos);
    ASSERT_NE(rootEnd, std::string::npos);

    std::string outside = seed;
    outside.insert(firstSet, "</x><y>");
    std::string junk = seed + "x";
    std::string junkElement = seed + "<a/>";
    // The file names of three more shots than there are trace sets.
    std::string fewer = seed;
    const std::size_t names = fewer.find("<filenames size=\"dynamic\">");
    ASSERT_NE(names, std::string::npos);
    const std::size_t namesEnd = fewer.find("</filenames>", names);
    fewer.insert(namesEnd, "<value7>a.sg2</value7><value8>b.sg2</value8><value9>c.sg2</value9>");

    for (const auto& [what, text] : {std::pair<const char*, const std::string&>{"sets outside the root", outside},
                                     {"text after the root", junk},
                                     {"an element after the root", junkElement},
                                     {"fewer trace sets than file names", fewer}}) {
        SCOPED_TRACE(what);
        expectSameReading(text, what);
    }
    // The whole read leaves the sets outside the root out, refuses text after
    // the root, and repeats trace sets from the first one.
    EXPECT_TRUE(wholeRead(outside).read);
    EXPECT_FALSE(wholeRead(junk).read);
    EXPECT_TRUE(expectSameReading(fewer, "fewer"));
}

TEST(TracesMemberFuzz, MutatedTextsReadAsTheWholeDocumentReads)
{
    std::vector<std::string> texts = seeds();
    // The edited project without its comment is scanned too.
    const std::size_t comment = texts[1].find("<!--");
    ASSERT_NE(comment, std::string::npos);
    texts.push_back(texts[1]);
    texts.back().erase(comment, texts[1].find("-->") + 3 - comment);
    ASSERT_TRUE(expectSameReading(texts.back(), "edited project without its comment"));
    std::mt19937 rng(72);
    const std::vector<std::string> plants = {"<", ">", "</", "</x>", "<y>", "</cereal>", "<traceSet size=\"dynamic\"/>",
                                             "<value0>1</value0>", "x", " ", "\n", "\r", std::string(1, '\0'),
                                             "<!-- c -->", "&amp;", "nan", "-", "1e999"};
    int streamed = 0, refused = 0;
    for (int round = 0; round < 6000; ++round) {
        const std::string& seed = texts[std::size_t(round) % texts.size()];
        // Edits anywhere, or only around the trace sets (where the metadata
        // ends and after the root), which the scan otherwise rarely sees.
        const std::size_t setsBegin = seed.find("<traceSet");
        const std::size_t setsEnd = seed.rfind("</trigger_channel_index>") + std::strlen("</trigger_channel_index>");
        std::string text;
        const auto edited = [&](const std::string& part) {
            return fuzztext::mutate(part, rng, plants, {"<a>", "</a>", "<traceSet"}, 40);
        };
        switch (round % 3) {
        case 0: text = edited(seed); break;
        case 1: text = edited(seed.substr(0, setsBegin)) + seed.substr(setsBegin); break;
        default: text = seed.substr(0, setsEnd) + edited(seed.substr(setsEnd)); break;
        }
        if (expectSameReading(text, "round " + std::to_string(round)))
            ++streamed;
        else
            ++refused;
        if (::testing::Test::HasFailure())
            break;
    }
    // Both ways out are taken.
    EXPECT_GT(streamed, 100);
    EXPECT_GT(refused, 100);
}
