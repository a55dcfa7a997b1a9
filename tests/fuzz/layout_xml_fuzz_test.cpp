// Feeds truncated and randomly mutated layout documents to the layout reader: a
// document that is not XML fails in the parse; anything the parse accepts
// loads without an exception and leaves a layout with at least one page.

#include <gtest/gtest.h>

#include "xml_archive.h"

#include <random>
#include <sstream>

#include "print_layout.h"

namespace {

using namespace printlayout;

std::string sampleDocument()
{
    PrintLayout layout;
    layout.name = "Fuzz";
    layout.pages.resize(1);
    for (int p = 0; p < 1; ++p) {
        LayoutPage& page = layout.pages[size_t(p)];
        page.page.paperSize = PaperCustom;
        page.page.customWidth = 420.5;
        page.suppressedRepeats = {"text-1"};
        for (int type : {0, 3, 4, 6, 7, 8}) {
            LayoutElement e;
            e.type = type;
            e.id = std::string(elementIdPrefix(type)) + "-" + std::to_string(p * 12 + type + 1);
            e.titleBlockFields = {{"Label", "${project.title}"}};
            e.text.content = " x < y & z ";
            page.elements.push_back(e);
        }
    }
    std::ostringstream out;
    {
        cereal::XMLOutputArchive archive(out, cereal::XMLOutputArchive::Options(17, false, false));
        xmlio::Out writer(archive);
        PrintLayout::save(layout, writer);
    }
    return out.str();
}

// Returns false when the parse refused the bytes; the layout read otherwise
// goes to `loaded` (when given).
bool loadsSafely(const std::string& bytes, PrintLayout* loaded = nullptr)
{
    std::unique_ptr<xmlio::InputFile> file;
    try {
        file = std::make_unique<xmlio::InputFile>(bytes);
    } catch (const xmlio::Error&) {
        return false;
    }
    PrintLayout layout;
    QStringList warnings;
    EXPECT_NO_THROW(PrintLayout::load(layout, file->reader(), &warnings));
    EXPECT_FALSE(layout.pages.empty());
    if (loaded)
        *loaded = layout;
    return true;
}

} // namespace

TEST(LayoutXmlFuzz, TheIntactDocumentLoadsWhole)
{
    PrintLayout layout;
    ASSERT_TRUE(loadsSafely(sampleDocument(), &layout));
    EXPECT_EQ(layout.name, "Fuzz");
    ASSERT_EQ(layout.pages.size(), 1u);
    EXPECT_EQ(layout.pages[0].page.customWidth, 420.5);
    EXPECT_EQ(layout.pages[0].suppressedRepeats, std::vector<std::string>{"text-1"});
    ASSERT_EQ(layout.pages[0].elements.size(), 6u);
    EXPECT_EQ(layout.pages[0].elements[5].text.content, " x < y & z ");
    EXPECT_EQ(layout.pages[0].elements[0].titleBlockFields.size(), 1u);
}

TEST(LayoutXmlFuzz, TruncatedDocuments)
{
    // A document cut before the end of its root element is no longer XML.
    const std::string doc = sampleDocument();
    const size_t rootEnd = doc.rfind("</cereal>") + std::string("</cereal>").size();
    const size_t step = doc.size() / 100 + 1;
    for (size_t length = 0; length < doc.size(); length += step)
        EXPECT_EQ(loadsSafely(doc.substr(0, length)), length >= rootEnd) << "cut at " << length << " of " << doc.size();
}

TEST(LayoutXmlFuzz, MutatedDocuments)
{
    const std::string doc = sampleDocument();
    const std::string alphabet = "<>/=\"&;.-+0123456789eEnaivxyz \n";
    std::mt19937 rng(20261217);
    std::uniform_int_distribution<int> edits(1, 8);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    int accepted = 0;
    for (int round = 0; round < 200; ++round) {
        std::string bytes = doc;
        for (int e = edits(rng); e > 0 && !bytes.empty(); --e) {
            std::uniform_int_distribution<size_t> at(0, bytes.size() - 1);
            const size_t i = at(rng);
            switch (kind(rng)) {
            case 0: bytes[i] = alphabet[pick(rng)]; break;
            case 1: bytes.erase(i, 1 + i % 7); break;
            case 2: bytes.insert(i, 1, alphabet[pick(rng)]); break;
            default: bytes[i] = char(rng() & 0xff); break;
            }
        }
        accepted += loadsSafely(bytes) ? 1 : 0;
    }
    // Many mutations hit only values or spacing and still parse as XML.
    EXPECT_GT(accepted, 20);
}
