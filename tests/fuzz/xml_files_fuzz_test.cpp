// Mutated layout templates and settings files, nested deeper than a parser's
// stack allows among them, and mutated number texts. Templates and settings
// load or fail with a message and never crash; a number text reads by the same
// rule whether or not it is written with an exponent.

#include "layout_template_library.h"
#include "number_text.h"
#include "text_mutation.h"
#include "user_settings.h"
#include "xml_limits.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using namespace printlayout;
namespace lib = printlayout::LayoutTemplateLibrary;
using fuzztext::readBytes;
using fuzztext::writeBytes;

// Deep nesting and runs of elements among the edits.
std::string mutate(const std::string& text, std::mt19937& rng)
{
    return fuzztext::mutate(text, rng, {"<", ">", "</", "<a>", "</a>", "<a/>", "\"", "&", "-", "1e999", "0.", "00000"},
                            {"<a>", "</a>", "<a/>"}, 20000);
}

} // namespace

TEST(XmlFilesFuzz, MutatedTemplatesLoadOrFailWithAMessage)
{
    QTemporaryDir tmp;
    const QString seedPath = tmp.filePath(QStringLiteral("seed.vexalayout"));
    PrintLayout seed;
    seed.name = "Seed";
    seed.pages.resize(2);
    seed.pages[1].name = "second";
    ASSERT_TRUE(lib::saveToFile(seed, seedPath));
    const std::string seedText = readBytes(seedPath);
    ASSERT_FALSE(seedText.empty());

    std::mt19937 rng(44);
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string text = mutate(seedText, rng);
        const QString path = tmp.filePath(QStringLiteral("fuzz.vexalayout"));
        writeBytes(path, text);
        PrintLayout target = seed;
        QString error;
        if (lib::loadFromFile(target, path, &error)) {
            EXPECT_FALSE(target.pages.empty()) << round;
            EXPECT_LE(xmllimits::depth(text), xmllimits::maxDepth) << round;
        } else {
            ++refused;
            EXPECT_FALSE(error.isEmpty()) << round;
            EXPECT_EQ(target, seed) << round << ": a failed load changes nothing";
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 300);
}

TEST(XmlFilesFuzz, MutatedSettingsFilesLoadOrCountAsAFirstRun)
{
    QTemporaryDir tmp;
    const std::string path = tmp.filePath(QStringLiteral("Quovera_settings.xml")).toStdString();
    UserSettings written(path);
    written.language = "it";
    written.agcWindowLength_ms = 123.25;
    ASSERT_TRUE(written.save());
    const std::string seedText = readBytes(QString::fromStdString(path));
    ASSERT_FALSE(seedText.empty());

    std::mt19937 rng(4401);
    int loaded = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string text = mutate(seedText, rng);
        writeBytes(QString::fromStdString(path), text);
        UserSettings s(path);
        testing::internal::CaptureStdout();
        const bool ok = s.load();
        testing::internal::GetCapturedStdout();
        if (ok) {
            ++loaded;
            EXPECT_LE(xmllimits::depth(text), xmllimits::maxDepth) << round;
        }
    }
    EXPECT_GT(loaded, 0);
}

TEST(XmlFilesFuzz, NumberTextsReadByTheirMagnitude)
{
    // Seeds at the edges of the range of a double, with and without exponents.
    const std::string seeds[] = {"1e-400", "0.000000000000000000000000000001e-300", "1e308", "179769313486231570" + std::string(292, '0'),
                                 "2.5e-324", "-4.9e-324", "1e-320", "123.456"};
    std::mt19937 rng(4402);
    static const char digits[] = "0123456789";
    for (int round = 0; round < 3000; ++round) {
        std::string text = seeds[std::size_t(round) % std::size(seeds)];
        for (int e = int(rng() % 4); e > 0; --e) {
            const std::size_t at = rng() % (text.size() + 1);
            switch (rng() % 3) {
            case 0: text.insert(at, std::string(1 + rng() % 300, digits[rng() % 10])); break;
            case 1: text.insert(at, std::string(1 + rng() % 300, '0')); break;
            default: if (at < text.size()) text.erase(at, 1 + rng() % 4); break;
            }
        }
        if (text.empty())
            continue;
        const std::optional<double> v = numtext::toDouble(text);
        // The C library's reading of the same text decides the magnitude:
        // beyond the largest double is infinite, below the smallest is zero
        // or the subnormal it reads.
        char* end = nullptr;
        const double reference = std::strtod(text.c_str(), &end);
        if (!v) {
            EXPECT_NE(*end, '\0') << text.substr(0, 60);
            continue;
        }
        ASSERT_EQ(*end, '\0') << text.substr(0, 60);
        if (std::isinf(reference)) {
            EXPECT_EQ(*v, reference) << text.substr(0, 60);
        } else if (std::fabs(reference) < 2.3e-308) {
            EXPECT_TRUE(*v == 0.0 || *v == reference) << text.substr(0, 60) << " read as " << *v;
            EXPECT_EQ(std::signbit(*v), std::signbit(reference)) << text.substr(0, 60);
        } else {
            EXPECT_EQ(*v, reference) << text.substr(0, 60);
        }
    }
}
