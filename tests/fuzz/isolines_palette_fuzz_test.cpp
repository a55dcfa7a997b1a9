// Mutated isolines files of the contour-lines dialog and palette files: read
// or refused, never a crash; what an isolines file gives is finite and within
// its caps, and a palette that fails to read leaves the target as it was.

#include "isolines_file.h"
#include "marlixgui/colorpalette.h"
#include "text_mutation.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace {

using fuzztext::readBytes;
using fuzztext::writeBytes;

std::string mutate(const std::string& text, std::mt19937& rng)
{
    return fuzztext::mutate(text, rng, {";", " ", "\t", "\n", "-", "+", ".", "e", "1e999", "nan", "inf", "0x1p3", "<",
                                        "</", "<a>", "\"", "&"},
                            {"1", ";", "\n", "<a>"}, 600);
}

} // namespace

TEST(IsolinesPaletteFuzz, MutatedIsolinesFilesGiveFiniteValuesOrAMessage)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("levels.csv"));
    ASSERT_TRUE(isolines::write(path, {1500, 2250.5, -0.125, 1e-7, 1234.5678}, QStringLiteral(";")));
    const std::string seed = readBytes(path);
    std::mt19937 rng(4404);
    int noticed = 0;
    for (int round = 0; round < 600; ++round) {
        writeBytes(path, mutate(seed, rng));
        for (const QString& separator : {QStringLiteral(";"), QStringLiteral(" ")}) {
            std::vector<double> values;
            QString error;
            QStringList skipped;
            testing::internal::CaptureStdout(); // the reader echoes every value
            const bool ok = isolines::read(path, separator, values, &error, &skipped);
            testing::internal::GetCapturedStdout();
            if (ok) {
                EXPECT_LE(int(values.size()), isolines::maxLevels) << round;
                for (double v : values)
                    EXPECT_TRUE(std::isfinite(v)) << round;
                // Every line left out is named by its number.
                for (const QString& line : skipped)
                    EXPECT_TRUE(line.startsWith(QStringLiteral("line "))) << round << ": " << line.toStdString();
                noticed += skipped.isEmpty() ? 0 : 1;
            } else {
                ++noticed;
                EXPECT_TRUE(error.contains(path)) << round << ": " << error.toStdString();
            }
        }
    }
    EXPECT_GT(noticed, 0);
}

TEST(IsolinesPaletteFuzz, MutatedPaletteFilesReadOrLeaveThePaletteAlone)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("palette.xml"));
    ColorPalette original = ColorPalette::fromPreset(1);
    original.name = "Seed";
    ASSERT_TRUE(ColorPalette::writeFile(path, original));
    const std::string seed = readBytes(path);
    std::mt19937 rng(4405);
    int read = 0;
    for (int round = 0; round < 300; ++round) {
        std::string text = mutate(seed, rng);
        if (round % 50 == 0) { // nested far deeper than a parser's stack allows
            std::string deep;
            for (int i = 0; i < 20000; ++i)
                deep += "<a>";
            text.insert(std::min(text.size(), text.rfind("</")), deep);
        }
        writeBytes(path, text);
        ColorPalette target;
        target.name = "untouched";
        if (ColorPalette::readFile(path, target))
            ++read;
        else
            EXPECT_EQ(target.name, "untouched") << round;
    }
    EXPECT_GT(read, 0);
}
