// Save / load round trips of whole projects, numbers bit for bit (also under a
// decimal-comma locale), the writer's and the reader's signals, and files of
// older versions.
#include "project_fixture.h"

#include "document_fields.h"
#include "member_forms.h"
#include "shared_constants.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <clocale>
#include <cmath>
#include <limits>
#include <sstream>
#include <cstring>

using namespace projecttest;

namespace {

// Compares the stored bytes, which tells -0.0 from 0.0 and lets a NaN equal an identical NaN; ==
// does neither.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void expectSameReals(const std::vector<double>& a, const std::vector<double>& b, const std::string& what)
{
    // Stops this function on unequal sizes, so the loop cannot index past the end of b. The
    // calling test goes on.
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(sameBits(a[i], b[i])) << what << "[" << i << "]: " << a[i] << " vs " << b[i];
}

// Bit-for-bit equality of every type a persisted document field has: a
// field of a new type does not compile here until its type has one.
bool same(double a, double b) { return sameBits(a, b); }
// Flags, integers and strings have no hidden differences between equal values, so == is enough for
// them, unlike for doubles.
bool same(bool a, bool b) { return a == b; }
bool same(int a, int b) { return a == b; }
bool same(const std::string& a, const std::string& b) { return a == b; }
bool same(const Point2D& a, const Point2D& b) { return same(a.x, b.x) && same(a.z, b.z); }
bool same(const VelocityRange& a, const VelocityRange& b)
{
    return same(a.minVelocity, b.minVelocity) && same(a.maxVelocity, b.maxVelocity);
}
// Declared before the vector form, which compares their lists.
bool same(const TravelTime& a, const TravelTime& b);
bool same(const signal_decay& a, const signal_decay& b);
// Calls itself for nested lists: goephonesStringSet is compared spread by spread, and each spread
// point by point through the Point2D form.
template <class T>
bool same(const std::vector<T>& a, const std::vector<T>& b)
{
    // Checked first, so that b[i] stays in range.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!same(a[i], b[i]))
            return false;
    return true;
}
bool same(const TravelTime& a, const TravelTime& b)
{
    return a.indexStesa == b.indexStesa && a.traceSetID == b.traceSetID && same(a.shotPos2d, b.shotPos2d)
           && same(a.ttMisurati, b.ttMisurati) && same(a.ttCalcolati, b.ttCalcolati);
}
// Two empty lists count as equal, so a lost list is noticed only if the original had values in it;
// setEveryField fills the three that buildProject leaves alone.
bool same(const signal_decay& a, const signal_decay& b)
{
    return a.indexStesa == b.indexStesa && a.traceSetID == b.traceSetID && same(a.shotPos2d, b.shotPos2d)
           && same(a.measured_amplitude, b.measured_amplitude) && same(a.computed_attenuation, b.computed_attenuation)
           && same(a.attenuation, b.attenuation) && same(a.sampling_window, b.sampling_window)
           && same(a.freqs, b.freqs);
}
bool same(const geographicsCoord& a, const geographicsCoord& b)
{
    return same(a.mEastFstGeoph, b.mEastFstGeoph) && same(a.mEastLstGeoph, b.mEastLstGeoph)
           && same(a.mNorthFstGeoph, b.mNorthFstGeoph) && same(a.mNorthLstGeoph, b.mNorthLstGeoph) && a.CRS == b.CRS;
}
bool same(const GrmSegmentationParameters& a, const GrmSegmentationParameters& b)
{
    return a.numLayers == b.numLayers && a.minPointsPerLayer == b.minPointsPerLayer
           && same(a.velocityRanges, b.velocityRanges);
}

// Gives every persisted field that the fixture leaves at a new document's
// value one of its own, so that a field dropped anywhere shows.
void setEveryField(TomoDocument& d)
{
    d.has_tomographic_attenuation = true;
    d.has_attenuation = true;
    d.segmentationParameters.minPointsPerLayer = 4;
    // Needs the records made by buildProject, so it must run after it. The lists take the length
    // of the measured amplitudes, and each has its own constant, so two swapped lists would show.
    for (signal_decay& a : d.att_array) {
        a.computed_attenuation.assign(a.measured_amplitude.size(), 1.0 / 9.0);
        a.attenuation.assign(a.measured_amplitude.size(), -3.25);
        a.freqs.assign(a.measured_amplitude.size(), 61.5);
    }
}

// The arguments are not interchangeable: a is the saved document and b the loaded one. Described
// fields are visited through their member pointers; trace sets are compared separately below.
void expectSameDocument(const TomoDocument& a, const TomoDocument& b)
{
    // Every field of the document member, as the field description lists them.
    documentfields::forEachDocumentField([&](const auto& f) {
        // A field that is not written cannot carry its old value over, so only the loaded side is
        // checked, against the default in the description.
        if (f.written)
            EXPECT_TRUE(same(a.*f.member, b.*f.member)) << f.key;
        else
            EXPECT_TRUE(same(b.*f.member, f.missing)) << f.key << " is not written: the file gives its default";
    });
    // The size checks are ASSERTs because the loops index both sides with the same counter.
    ASSERT_EQ(a.traceSets.size(), b.traceSets.size());
    for (std::size_t s = 0; s < a.traceSets.size(); ++s) {
        const TraceSet& x = a.traceSets[s];
        const TraceSet& y = b.traceSets[s];
        EXPECT_EQ(x.trigger_channel_index, y.trigger_channel_index);
        EXPECT_EQ(x.hasFiltered, y.hasFiltered);
        ASSERT_EQ(x.traces.size(), y.traces.size());
        for (std::size_t t = 0; t < x.traces.size(); ++t) {
            // Processed samples are compared as well as raw ones. A trace without them must come
            // back with an empty list, as the size check in expectSameReals demands.
            expectSameReals(x.traces[t].samples.toVector(), y.traces[t].samples.toVector(), "samples");
            expectSameReals(x.traces[t].filtered.toVector(), y.traces[t].filtered.toVector(), "filtered");
        }
    }
}

// The name becomes the end of the test's name, so it must be unique and made of letters, digits
// and underscores.
struct RoundTripCase {
    const char* name;
    Kind kind;
    bool decimalComma;
};

class ProjectRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Takes one project through a save and a load into a new Project, then compares the two part by
// part and checks the signals of both sides.
TEST_P(ProjectRoundTrip, SavedProjectLoadsBackEqual)
{
    const RoundTripCase c = GetParam();
    // Deleted with its contents when the test ends, also when an ASSERT leaves early.
    QTemporaryDir tmp;
    const std::string root = tmp.path().toStdString();
    // The work folder is created before the save and its path ends with '/'.
    const std::string work = root + "/work/";
    QDir().mkpath(QString::fromStdString(work));
    Project original;
    buildProject(original, c.kind, root);
    if (c.kind == Kind::Full) {
        setEveryField(*original.doc);
        // Checks the test data itself: a written field that still equals a new document's value
        // would pass the comparison below even if it never reached the file.
        const TomoDocument fresh;
        documentfields::forEachDocumentField([&](const auto& f) {
            if (f.written)
                EXPECT_FALSE(same((*original.doc).*f.member, fresh.*f.member)) << f.key << " is left at its default";
        });
    }
    const std::string file = root + "/p.vexa";

    // With a null argument setlocale only reports the current setting. The text is copied because
    // a later call may overwrite the buffer it returns.
    std::string savedLocale = std::setlocale(LC_NUMERIC, nullptr);
    // The numeric locale belongs to the whole process, so it also holds for the threads that save
    // and load. If the locale is not installed, the call returns null and changes nothing, and the
    // test stops here.
    if (c.decimalComma)
        ASSERT_NE(std::setlocale(LC_NUMERIC, "it_IT.UTF-8"), nullptr) << "scripts/setup.sh generates it_IT.UTF-8";

    SignalLog saveLog;
    const int saved = saveOnThread(original, file, work, &saveLog);
    // Filled by the load alone: buildProject is not called for it, so nothing of the original can
    // be there beforehand.
    Project loaded;
    SignalLog loadLog;
    projectxml::GridRecord grid;
    projectReader reader;
    const int status = load(loaded, file, work, &grid, &loadLog, &reader);
    // Restored before the first ASSERT on the results. A failing ASSERT returns from the test at
    // once and would leave the decimal comma active for the tests that follow.
    std::setlocale(LC_NUMERIC, savedLocale.c_str());

    // The statuses come first: after a failed save or load the comparisons below would only add
    // noise.
    ASSERT_EQ(saved, 0);
    ASSERT_EQ(status, 0) << reader.errorMessage;
    EXPECT_TRUE(reader.warnings.empty());
    expectSameDocument(*original.doc, *loaded.doc);
    // buildProject makes a grid only for the full project, so the other kinds check that a missing
    // grid is read back as such.
    EXPECT_EQ(grid, projectxml::gridRecordOf(original.doc->g));
    if (c.kind == Kind::Full) {
        // 3 rows by 4 columns, the defaults of buildProject.
        EXPECT_EQ(grid.cellCount(), 12u);
        EXPECT_TRUE(grid.has_ai_filtered);
    }
    EXPECT_EQ(loaded.refraction, original.refraction);
    EXPECT_EQ(loaded.boreholes, original.boreholes);
    if (c.kind == Kind::Full) // a layout without elements is not stored
        EXPECT_EQ(loaded.layout, original.layout);
    // The user palettes are appended to the built-in catalogue of the loading side.
    const std::size_t builtIn = ColorPaletteList::defaultCatalogue().palettes.size();
    // Both projects start from the same catalogue, so equal sizes mean that the built-in palettes
    // were not added twice. A full project has one more, and for the other kinds the loop below
    // does not run.
    ASSERT_EQ(loaded.palettes.palettes.size(), original.palettes.palettes.size());
    for (std::size_t i = builtIn; i < loaded.palettes.palettes.size(); ++i) {
        EXPECT_EQ(loaded.palettes.palettes[i].name, original.palettes.palettes[i].name);
        EXPECT_EQ(loaded.palettes.palettes[i].color_gradient, original.palettes.palettes[i].color_gradient);
        EXPECT_TRUE(sameBits(loaded.palettes.palettes[i].max_db, original.palettes.palettes[i].max_db));
    }

    // Signals: every member reported once, completion last.
    const std::vector<std::string> s = saveLog.names();
    // back() on an empty list is undefined, so this has to stop the test.
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back(), "saved_completed");
    // These signals are expected for the empty project too: a member with nothing in it is still
    // reported.
    for (const char* name : {"saved_tomo_xml", "saved_grid", "saved_traces", "saved_palettes", "saved_refraction",
                             "saved_compressed"})
        EXPECT_TRUE(saveLog.has(name)) << name;
    // The layout and the boreholes are reported only when there are some, and buildProject adds
    // them only to the full project.
    EXPECT_EQ(saveLog.has("saved_layout"), c.kind == Kind::Full);
    EXPECT_EQ(saveLog.has("saved_boreholes"), c.kind == Kind::Full);
    for (const std::string& n : s)
        EXPECT_EQ(n.rfind("error_", 0), std::string::npos) << n;
    for (const char* name : {"read_compressed", "read_tomo_xml", "read_grid", "read_traces", "read_palettes",
                             "read_refraction"})
        EXPECT_TRUE(loadLog.has(name)) << name;
    // The reader must agree with the writer: a member that was not stored is neither reported as
    // read nor, by the loop below, as an error.
    EXPECT_EQ(loadLog.has("read_layout"), c.kind == Kind::Full);
    EXPECT_EQ(loadLog.has("read_boreholes"), c.kind == Kind::Full);
    for (const std::string& n : loadLog.names())
        EXPECT_EQ(n.rfind("error_", 0), std::string::npos) << n;

    // Nothing is left behind by the save; the load keeps its extraction folder only.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file + ".tmp")));
    EXPECT_EQ(QDir(QString::fromStdString(work)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

// The decimal-comma run uses the full project, which has the most real numbers to get wrong.
INSTANTIATE_TEST_SUITE_P(Projects, ProjectRoundTrip,
                         ::testing::Values(RoundTripCase{"empty", Kind::Empty, false},
                                           RoundTripCase{"traveltimes", Kind::TravelTimes, false},
                                           RoundTripCase{"full", Kind::Full, false},
                                           RoundTripCase{"full_decimal_comma", Kind::Full, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentFields, ResetRestoresEveryFieldButTheKeptOnes)
{
    QTemporaryDir tmp;
    Project project;
    buildProject(project, Kind::Full, tmp.path().toStdString());
    setEveryField(*project.doc);
    // Receives the described fields one by one through their member pointers, so reset() can then
    // change the project's document without touching these values.
    TomoDocument before; // the values before the reset, field by field
    documentfields::forEachDocumentField([&](const auto& f) { before.*f.member = (*project.doc).*f.member; });

    project.doc->reset(nullptr);
    const TomoDocument fresh;
    documentfields::forEachDocumentField([&](const auto& f) {
        // Fields marked Keep must hold what they had before the reset, the others what a new
        // document has. setEveryField made the two differ for the written fields, so a wrong
        // choice shows.
        const auto& expected = f.onReset == documentfields::OnReset::Keep ? before.*f.member : fresh.*f.member;
        EXPECT_TRUE(same((*project.doc).*f.member, expected)) << f.key;
    });
    // The coordinates survive the reset but their flag does not, so the next project has the old
    // values at hand without counting them as set.
    EXPECT_TRUE(same(project.doc->geoCoord, before.geoCoord)) << "kept for the next project";
    EXPECT_FALSE(project.doc->geoCoord_isSet);
}

TEST(DocumentFields, AFileWithOnlyTheMandatoryKeysGivesEveryDefault)
{
    // Every tolerant key missing: each field takes the value its description
    // gives (the attenuation records are built from the picks).
    const std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cereal>\n"
                             "\t<goephonesStringSet size=\"dynamic\"/>\n"
                             "\t<ttArray size=\"dynamic\">\n\t\t<value0>\n"
                             "\t\t\t<indexStesa>0</indexStesa>\n"
                             "\t\t\t<shotPos2d><x>1.5</x><z>2</z></shotPos2d>\n"
                             "\t\t\t<ttMisurati size=\"dynamic\"><value0>0.01</value0></ttMisurati>\n"
                             "\t\t\t<ttCalcolati size=\"dynamic\"><value0>0</value0></ttCalcolati>\n"
                             "\t\t\t<traceSetID>4294967295</traceSetID>\n"
                             "\t\t</value0>\n\t</ttArray>\n</cereal>\n";
    // The text is complete apart from the tolerant keys. Its traceSetID of 4294967295 is -1 in the
    // unsigned 32-bit form that the writer uses.
    xmlio::InputFile file(text);
    xmlio::In reader(file.reader());
    TomoDocument doc;
    // Set to true beforehand, so the check below proves that loading clears the flag and not
    // merely that a new document starts without it.
    doc.geoCoord_isSet = true;
    projectxml::loadDocument(reader, doc);
    ASSERT_EQ(doc.ttArray.size(), 1u);
    // The text has no attenuation list, yet one record with one amplitude is expected, matching
    // its one shot with one pick.
    ASSERT_EQ(doc.att_array.size(), 1u);
    EXPECT_EQ(doc.att_array[0].measured_amplitude.size(), 1u);
    EXPECT_EQ(doc.att_array[0].indexStesa, 0);
    EXPECT_FALSE(doc.geoCoord_isSet);
    EXPECT_TRUE(doc.title.empty());
    documentfields::forEachDocumentField([&](const auto& f) {
        // Mandatory fields are in the text, and fields with a whenMissing rule do not simply take
        // f.missing, so both are left out here.
        if (!f.mandatory && !f.whenMissing)
            EXPECT_TRUE(same(doc.*f.member, f.missing)) << f.key;
    });
    // A missing info_density gives a single entry of 1.0, not an empty list.
    EXPECT_EQ(doc.info_density, std::vector<double>{1.0});
}

TEST(ProjectXml, NumbersAreWrittenWithPointAndSeventeenDigits)
{
    std::ostringstream text;
    {
        // The archive finishes its document in its destructor, so the inner block must close
        // before the text is taken from the stream.
        cereal::XMLOutputArchive ar(text, xmlio::archiveOptions());
        xmlio::Out out(ar);
        out.real("v", 0.1);
        // -1 wraps to 2^32 - 1 = 4294967295 in the unsigned form.
        out.uint32("u", -1);
        out.reals("empty", {});
        out.boolean("b", true);
    }
    const std::string s = text.str();
    // 0.1 is not exact in binary, so seventeen significant digits show a final 1. That many digits
    // are enough to get the same double back.
    EXPECT_NE(s.find("<v>0.10000000000000001</v>"), std::string::npos) << s;
    EXPECT_NE(s.find("<u>4294967295</u>"), std::string::npos) << s;
    EXPECT_NE(s.find("<empty size=\"dynamic\"/>"), std::string::npos) << s;
    EXPECT_NE(s.find("<b>true</b>"), std::string::npos) << s;
}

// Same values, not-a-number and infinities included, bit for bit.
void expectSameValues(const std::vector<double>& a, const std::vector<double>& b, const std::string& what)
{
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The word nan carries neither sign nor payload, so any NaN is accepted for a NaN.
        // Infinities and finite values must agree in their bits.
        if (std::isnan(a[i]))
            EXPECT_TRUE(std::isnan(b[i])) << what << "[" << i << "]: " << b[i];
        else
            EXPECT_TRUE(sameBits(a[i], b[i])) << what << "[" << i << "]: " << a[i] << " vs " << b[i];
    }
}

// Mixes NaN, inf and -inf with ordinary numbers in the scalars and in the plain and nested lists,
// so a special value is met alone, between numbers and at the end of a list.
refractionDataStructure refractionRecordWithoutNumbers()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    refractionDataStructure r;
    refractionDataStructure::phantom p;
    p.pos = {{0.0, 0.0}, {2.0, 0.0}};
    p.time = {0.01, nan};
    p.a = nan;
    p.b = -inf;
    p.TAB = inf;
    r.phnt_A = {p};
    r.phnt_R = {p};
    // The second element gets only a tVs row and keeps its other lists as they are, so sparse
    // elements are covered too.
    r.refractData.cData.resize(2);
    r.refractData.cData[0].z = {5.0, nan, -inf};
    r.refractData.cData[0].tG = {0.002, nan, 0.003};
    r.refractData.cData[0].tV = {nan, 0.01, inf};
    // Rows of different length, two values and then one, so a reader that assumed a rectangular
    // table would fail.
    r.refractData.cData[0].tGs = {{nan, 0.001}, {-inf}};
    r.refractData.cData[1].tVs = {{inf}};
    r.refractData.v1 = nan;
    r.refractData.v2 = {2000.0, inf, nan};
    r.refractData.v3 = {-inf, 3000.0};
    r.ttLayer.resize(1);
    r.ttLayer[0].layer = {2, 2};
    r.ttLayer[0].trasla = {nan, 0.001};
    return r;
}

// Goes value by value through expectSameValues, since == on doubles finds a NaN different from
// itself.
void expectSameRefraction(const refractionDataStructure& a, const refractionDataStructure& b)
{
    ASSERT_EQ(a.phnt_A.size(), b.phnt_A.size());
    for (std::size_t k = 0; k < a.phnt_A.size(); ++k) {
        expectSameValues(a.phnt_A[k].time, b.phnt_A[k].time, "phantom time");
        // The scalars are wrapped in short lists so that they follow the same NaN rule as the
        // lists.
        expectSameValues({a.phnt_A[k].a, a.phnt_A[k].b, a.phnt_A[k].TAB},
                         {b.phnt_A[k].a, b.phnt_A[k].b, b.phnt_A[k].TAB}, "phantom a, b, TAB");
    }
    ASSERT_EQ(a.refractData.cData.size(), b.refractData.cData.size());
    for (std::size_t k = 0; k < a.refractData.cData.size(); ++k) {
        const auto& x = a.refractData.cData[k];
        const auto& y = b.refractData.cData[k];
        expectSameValues(x.z, y.z, "z");
        expectSameValues(x.tG, y.tG, "tG");
        expectSameValues(x.tV, y.tV, "tV");
        ASSERT_EQ(x.tGs.size(), y.tGs.size());
        for (std::size_t d = 0; d < x.tGs.size(); ++d)
            expectSameValues(x.tGs[d], y.tGs[d], "tGs");
        ASSERT_EQ(x.tVs.size(), y.tVs.size());
        for (std::size_t d = 0; d < x.tVs.size(); ++d)
            expectSameValues(x.tVs[d], y.tVs[d], "tVs");
    }
    expectSameValues({a.refractData.v1}, {b.refractData.v1}, "v1");
    expectSameValues(a.refractData.v2, b.refractData.v2, "v2");
    expectSameValues(a.refractData.v3, b.refractData.v3, "v3");
    ASSERT_EQ(a.ttLayer.size(), b.ttLayer.size());
    for (std::size_t k = 0; k < a.ttLayer.size(); ++k)
        expectSameValues(a.ttLayer[k].trasla, b.ttLayer[k].trasla, "trasla");
}

// Parses the text with the same input classes and loader as a project member, but without an
// archive or a file on disk.
refractionDataStructure readRefractionText(const std::string& text)
{
    std::istringstream in(text);
    xmlio::InputFile file(in);
    xmlio::In reader(file.reader());
    refractionDataStructure back;
    projectxml::loadRefraction(reader, back);
    return back;
}

// Values the GRM could not compute are written as nan, inf and -inf and read
// back as the same values.
TEST(ProjectXml, RefractionValuesThatAreNotNumbersReadBackAsWritten)
{
    const refractionDataStructure r = refractionRecordWithoutNumbers();
    std::ostringstream text;
    {
        cereal::XMLOutputArchive ar(text, xmlio::archiveOptions());
        xmlio::Out out(ar);
        projectxml::saveRefraction(out, r);
    }
    const std::string s = text.str();
    // Looks at the words themselves, because a writer and a reader sharing the same mistake would
    // still pass the comparison below.
    for (const char* element : {"<v1>nan</v1>", "<a>nan</a>", "<b>-inf</b>", "<TAB>inf</TAB>"})
        EXPECT_NE(s.find(element), std::string::npos) << element << "\n" << s;
    expectSameRefraction(r, readRefractionText(s));
}

// A file whose missing values were written as numbers (-1 depths, 0 elsewhere,
// the no-phantom mark) reads those numbers unchanged.
TEST(ProjectXml, RefractionFileWithMissingValuesAsNumbersReadsThoseNumbers)
{
    refractionDataStructure r = refractionRecordWithoutNumbers();
    // Replaces only what is not finite and keeps the rest: z of 5, nan, -inf with fallback -1
    // becomes 5, -1, -1.
    auto numbersOnly = [](std::vector<double>& v, double fallback) {
        for (double& x : v)
            if (!std::isfinite(x))
                x = fallback;
    };
    // Both phantoms are changed through pointers; a loop over copies would leave r as it was.
    for (auto* p : {&r.phnt_A[0], &r.phnt_R[0]}) {
        numbersOnly(p->time, refractionDataStructure::noPhantomTime);
        p->a = p->b = p->TAB = 0.0;
    }
    for (auto& c : r.refractData.cData) {
        numbersOnly(c.z, -1.0);
        numbersOnly(c.tG, 0.0);
        numbersOnly(c.tV, 0.0);
        for (auto* m : {&c.tGs, &c.tVs})
            for (auto& row : *m)
                numbersOnly(row, 0.0);
    }
    r.refractData.v1 = 0.0;
    numbersOnly(r.refractData.v2, 0.0);
    numbersOnly(r.refractData.v3, 0.0);
    numbersOnly(r.ttLayer[0].trasla, 0.0);
    std::ostringstream text;
    {
        cereal::XMLOutputArchive ar(text, xmlio::archiveOptions());
        xmlio::Out out(ar);
        projectxml::saveRefraction(out, r);
    }
    // Searches the whole text, element names included, to prove that the replacement above missed
    // no value.
    for (const char* word : {"nan", "inf"})
        EXPECT_EQ(text.str().find(word), std::string::npos) << word;
    const refractionDataStructure back = readRefractionText(text.str());
    expectSameRefraction(r, back);
    // Written out by hand, so these two checks do not depend on what numbersOnly did to r.
    EXPECT_EQ(back.refractData.cData[0].z, (std::vector<double>{5.0, -1.0, -1.0}));
    EXPECT_EQ(back.refractData.v2, (std::vector<double>{2000.0, 0.0, 0.0}));
}

TEST(ProjectXml, PaletteIsWrittenAscendingWithoutDuplicatePositions)
{
    ColorPalette p;
    p.name = "p";
    // Given in descending order with two colours at 0.5, red before blue, so both sorting and the
    // choice between duplicates are tested.
    p.color_gradient = {{0, 0, 0, 1.0}, {1, 0, 0, 0.5}, {0, 0, 1, 0.5}, {0, 1, 0, 0.0}};
    std::stringstream text;
    {
        cereal::XMLOutputArchive ar(text, xmlio::archiveOptions());
        xmlio::Out out(ar);
        // Saved inside the block, so that the archive has written its end before the same stream
        // is read below.
        EXPECT_TRUE(ColorPalette::save(p, out));
    }
    ColorPalette back;
    xmlio::InputFile file(text);
    xmlio::In in(file.reader());
    ASSERT_TRUE(ColorPalette::load(back, in));
    // Four points become three, since only one of the two at 0.5 is written.
    ASSERT_EQ(back.color_gradient.size(), 3u);
    EXPECT_EQ(back.color_gradient[0].mval, 0.0);
    EXPECT_EQ(back.color_gradient[1], GradientColorPoint(1, 0, 0, 0.5)); // the first of the two at 0.5
    EXPECT_EQ(back.color_gradient[2].mval, 1.0);
    // Saving sorts and drops points only in the output; the palette in memory keeps its four.
    EXPECT_EQ(p.color_gradient.size(), 4u);
}

TEST(ProjectXml, TooDeeplyNestedXmlIsRefusedBeforeParsing)
{
    std::string deep = "<?xml version=\"1.0\"?><cereal>";
    // None of the 100000 elements is closed. The exception has to come from the InputFile
    // constructor, before any reader exists.
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    std::istringstream in(deep);
    EXPECT_THROW(xmlio::InputFile file(in), std::runtime_error);
    // The outer element is level 1, and b and c inside it are both level 2. The slash and bracket
    // inside the quoted attribute must not be taken for the end of the tag.
    EXPECT_EQ(xmllimits::depth("<a x=\"/>\"><b/><c>t</c></a>"), 2);
}

} // namespace

namespace {

TEST(ProjectXml, StreamedTracesDocumentIsTheArchiveText)
{
    projectxml::TracesMetadata meta;
    meta.filenames = {"a.sg2", " b c.sgy"};
    meta.filenames_DX = {"d<x>.sg2"};
    meta.shot_pos = {0.1, -2.0};
    meta.trigger_channel_indices = {-1, 3};
    // Three sets for two file names: the third must not come back as a record.
    std::vector<TraceSet> sets(3);
    sets[0].traces.resize(2);
    // Only the second trace has processed samples, so the first must still be kept as an empty
    // entry for the positions to match.
    sets[0].traces[1].filtered = {0.1, 1e-300, -7.25, 1.0 / 3.0};
    sets[1].trigger_channel_index = 4;
    sets[2].traces.resize(1);
    std::ostringstream viaArchive, streamed;
    {
        cereal::XMLOutputArchive ar(viaArchive, xmlio::archiveOptions());
        xmlio::Out out(ar);
        projectxml::saveTraces(out, meta, sets);
    }
    projectxml::writeTracesDocument(streamed, meta, sets);
    // Character-for-character equality ties the two writers together: a change to the form of one
    // has to be made in the other.
    EXPECT_EQ(streamed.str(), viaArchive.str());

    // Read back by the direct scan, and by the archive for a layout the scan
    // does not take (a comment): the same records either way.
    std::string text = streamed.str();
    std::string odd = text;
    // Placed before the first trace set, where it alters the layout but none of the data.
    odd.insert(odd.find("<traceSet"), "<!-- edited by hand -->");
    // Both texts must pass the same checks, so the faster scan and the fallback cannot drift
    // apart.
    for (const std::string& t : {text, odd}) {
        projectxml::TracesMetadata m;
        std::vector<projectxml::TraceSetRecord> records;
        projectxml::readTracesText(t, m, records);
        EXPECT_EQ(m.filenames, meta.filenames);
        EXPECT_EQ(m.trigger_channel_indices, meta.trigger_channel_indices);
        ASSERT_EQ(records.size(), 2u); // one record per file name
        // Two entries for two traces, the first of them empty, so the processed samples are found
        // at index 1.
        ASSERT_EQ(records[0].filtered.size(), 2u);
        EXPECT_EQ(records[0].filtered[1], sets[0].traces[1].filtered);
        // The second set has no traces, yet its record exists and keeps its trigger channel, which
        // is checked next.
        EXPECT_EQ(records[1].filtered.size(), 0u);
        EXPECT_EQ(records[1].trigger_channel_index, 4);
    }
}

} // namespace
