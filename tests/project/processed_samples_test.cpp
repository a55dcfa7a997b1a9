// The processed samples a project keeps in traces.xml: every value, NaNs of
// any sign and payload included, reads back bit for bit, and reading the
// member holds the samples, not its text.
#include "allocation_meter.h"

#include "member_forms.h"
#include "number_text.h"
#include "survey_records.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

double fromBits(std::uint64_t b)
{
    double v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

std::uint64_t bitsOf(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// NaNs a processing step may leave: both signs, quiet and signalling, payloads
// high and low.
const std::uint64_t nanBits[] = {
    0x7FF8000000000000u, 0xFFF8000000000000u, 0x7FF8000000000001u, 0xFFF80000DEADBEEFu,
    0x7FF0000000000001u, 0xFFF7FFFFFFFFFFFFu, 0x7FFFFFFFFFFFFFFFu, 0x7FFC000000000000u,
};

std::vector<TraceSet> setsWith(const std::vector<double>& values)
{
    std::vector<TraceSet> sets(2);
    sets[0].traces.resize(2);
    sets[0].traces[1].filtered = values;
    sets[1].traces.resize(1);
    sets[1].traces[0].filtered = {1.5, -0.0, std::numeric_limits<double>::infinity()};
    return sets;
}

projectxml::TracesMetadata metaFor(std::size_t sets)
{
    projectxml::TracesMetadata meta;
    for (std::size_t i = 0; i < sets; ++i) {
        meta.filenames.push_back("shot" + std::to_string(i) + ".sg2");
        meta.shot_pos.push_back(double(i));
        meta.trigger_channel_indices.push_back(-1);
    }
    return meta;
}

std::vector<std::uint64_t> bitsOfTrace(const TraceSamples& t)
{
    std::vector<std::uint64_t> bits;
    for (double v : t)
        bits.push_back(bitsOf(v));
    return bits;
}

} // namespace

TEST(ProcessedSamples, NaNsKeepTheirBitsThroughTheFileWhicheverWayItIsRead)
{
    std::vector<double> values = {0.25};
    for (std::uint64_t b : nanBits)
        values.push_back(fromBits(b));
    values.push_back(-3.0);
    const std::vector<TraceSet> sets = setsWith(values);
    const projectxml::TracesMetadata meta = metaFor(sets.size());

    std::ostringstream streamed, viaArchive;
    projectxml::writeTracesDocument(streamed, meta, sets);
    {
        cereal::XMLOutputArchive ar(viaArchive, xmlio::archiveOptions());
        xmlio::Out out(ar);
        projectxml::saveTraces(out, meta, sets);
    }
    ASSERT_EQ(streamed.str(), viaArchive.str());

    // The scan of the program's own layout, and the archive for a layout the
    // scan does not take.
    const std::string text = streamed.str();
    std::string edited = text;
    edited.insert(edited.find("<traceSet"), "<!-- edited -->");
    for (const std::string& t : {text, edited}) {
        projectxml::TracesMetadata m;
        std::vector<projectxml::TraceSetRecord> records;
        projectxml::readTracesText(t, m, records);
        ASSERT_EQ(records.size(), 2u);
        ASSERT_EQ(records[0].filtered.size(), 2u);
        EXPECT_EQ(bitsOfTrace(records[0].filtered[1]), bitsOfTrace(sets[0].traces[1].filtered));
        EXPECT_EQ(bitsOfTrace(records[1].filtered[0]), bitsOfTrace(sets[1].traces[0].filtered));
    }
}

TEST(ProcessedSamples, NanTextReadsAsWrittenByEarlierVersionsToo)
{
    const struct {
        const char* text;
        std::uint64_t bits;
    } cases[] = {
        // As earlier versions wrote them: the sign kept, the default payload.
        {"nan", 0x7FF8000000000000u},
        {"-nan", 0xFFF8000000000000u},
        {" nan\n", 0x7FF8000000000000u},
        // With the fraction bits.
        {"nan(0x1)", 0x7FF0000000000001u},
        {"-nan(0x8000000000001)", 0xFFF8000000000001u},
        {"nan(0xfffffffffffff)", 0x7FFFFFFFFFFFFFFFu},
        // Bits a NaN cannot have read as the plain NaN of that sign.
        {"nan(0x0)", 0x7FF8000000000000u},
        {"-nan(0x10000000000000)", 0xFFF8000000000000u},
        // Numbers as ever.
        {"1.5", 0x3FF8000000000000u},
        {"-0", 0x8000000000000000u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = numtext::toDoubleKeepingNan(c.text);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(bitsOf(*v), c.bits);
    }
    for (const char* bad : {"nan(0x", "nan(0x1", "nanx", "", "0x1"})
        EXPECT_FALSE(numtext::toDoubleKeepingNan(bad).has_value()) << bad;
    // Only NaNs other than the plain one carry their bits in the text.
    EXPECT_EQ(numtext::toStringKeepingNan(fromBits(0x7FF8000000000000u), 17), "nan");
    EXPECT_EQ(numtext::toStringKeepingNan(fromBits(0xFFF8000000000000u), 17), "-nan");
    EXPECT_EQ(numtext::toStringKeepingNan(fromBits(0xFFF0000000000002u), 17), "-nan(0x2)");
    EXPECT_EQ(numtext::toStringKeepingNan(0.1, 17), "0.10000000000000001");
}

TEST(ProcessedSamples, ReadingTheFileHoldsTheSamplesNotTheText)
{
    // 40 traces of 20,000 processed samples that fit floats: about 29 MB of
    // text for 3.2 MB of samples.
    std::vector<TraceSet> sets(2);
    for (TraceSet& set : sets) {
        set.traces.resize(20);
        for (std::size_t t = 0; t < set.traces.size(); ++t) {
            std::vector<float> v(20000);
            for (std::size_t i = 0; i < v.size(); ++i)
                v[i] = float(std::sin(0.001 * double(i + 7 * t))) * 1234.567f;
            set.traces[t].filtered = TraceSamples(std::move(v));
        }
    }
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("traces.xml")).toStdString();
    {
        std::ofstream out(path, std::ios::binary);
        projectxml::writeTracesDocument(out, metaFor(sets.size()), sets);
    }
    const std::size_t textBytes = std::size_t(QFileInfo(QString::fromStdString(path)).size());
    ASSERT_GT(textBytes, std::size_t(20) << 20);

    projectxml::TracesMetadata meta;
    std::vector<projectxml::TraceSetRecord> records;
    std::size_t peak = 0;
    {
        testsupport::AllocationMeter meter;
        ASSERT_TRUE(projectxml::readTracesFile(path, meta, records));
        peak = meter.peak();
    }
    ASSERT_EQ(records.size(), 2u);
    std::size_t samplesBytes = 0;
    for (std::size_t s = 0; s < sets.size(); ++s) {
        ASSERT_EQ(records[s].filtered.size(), sets[s].traces.size());
        for (std::size_t t = 0; t < sets[s].traces.size(); ++t) {
            EXPECT_EQ(records[s].filtered[t], sets[s].traces[t].filtered);
            ASSERT_NE(records[s].filtered[t].floats(), nullptr); // as floats, like the samples written
            samplesBytes += records[s].filtered[t].storageBytes();
        }
    }
    // The samples, a trace's values as doubles while it is read, and a
    // window of the text: far less than the text.
    EXPECT_LT(peak, samplesBytes + (4u << 20)) << "peak " << peak << " for " << textBytes << " bytes of text";
    EXPECT_FALSE(projectxml::readTracesFile(dir.filePath(QStringLiteral("missing.xml")).toStdString(), meta, records));
}
