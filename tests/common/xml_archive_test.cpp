// The XML layer reads every text as cereal's archive (and the rapidxml parser
// inside it) reads it: the same elements, names and values, the same texts
// refused, the same keys found. cereal stays the reference here; the program
// reads through the layer.
#include "xml_archive.h"

#include <gtest/gtest.h>

#include <cereal/archives/xml.hpp>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace rx = cereal::rapidxml;

// The tree below <cereal> as text: name=value, then the children in braces.
void dumpReference(const rx::xml_node<>* node, std::string& out)
{
    out += std::string(node->name(), node->name_size()) + "=" + std::string(node->value()) + "{";
    for (const rx::xml_node<>* c = node->first_node(); c; c = c->next_sibling())
        dumpReference(c, out);
    out += "}";
}

void dumpLayer(const xmlio::Document& doc, xmlio::Document::Index node, std::string& out)
{
    out += std::string(doc.name(node)) + "=" + std::string(doc.value(node)) + "{";
    for (auto c = doc.firstChild(node); c != xmlio::Document::none; c = doc.nextSibling(c))
        dumpLayer(doc, c, out);
    out += "}";
}

// The tree as cereal's archive parses it, or "refused".
std::string referenceTree(const std::string& text)
{
    std::vector<char> data(text.begin(), text.end());
    data.push_back('\0');
    rx::xml_document<> document;
    try {
        document.parse<rx::parse_trim_whitespace | rx::parse_no_data_nodes | rx::parse_declaration_node>(
            data.data());
    } catch (const rx::parse_error&) {
        return "refused";
    }
    const rx::xml_node<>* root = document.first_node("cereal");
    if (!root)
        return "refused";
    std::string out;
    dumpReference(root, out);
    return out;
}

std::string layerTree(const std::string& text)
{
    try {
        const xmlio::Document doc(text);
        std::string out;
        dumpLayer(doc, doc.root(), out);
        return out;
    } catch (const xmlio::Error&) {
        return "refused";
    }
}

struct TreeCase {
    const char* what;
    std::string text;
    std::string tree; // as both read it
};

std::string root(const std::string& inner) { return "<cereal>" + inner + "</cereal>"; }

const std::vector<TreeCase>& treeCases()
{
    static const std::vector<TreeCase> cases{
        {"a file as the program writes it",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cereal>\n\t<n>2</n>\n\t<list size=\"dynamic\">\n"
         "\t\t<value0>1.5</value0>\n\t\t<value1>-2</value1>\n\t</list>\n</cereal>\n",
         "cereal={n=2{}list={value0=1.5{}value1=-2{}}}"},
        {"references", root("<a>x &amp; &lt;y&gt; &quot;&apos; &#65;&#x42;&#xe9;&#8364;&#x1F600;</a>"),
         "cereal={a=x & <y> \"' AB\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80{}}"},
        {"an upper-case X starts no hexadecimal reference", root("<a>&#X41;</a>"), "refused"},
        {"unknown names and a bare ampersand stay", root("<a>&foo; &amp R&D &</a>"), "cereal={a=&foo; &amp R&D &{}}"},
        {"blanks around a value dropped", root("<a> \t\n v  w \r\n</a>"), "cereal={a=v  w{}}"},
        {"blanks kept with xml:space", root("<a xml:space=\"preserve\">  v  </a>"), "cereal={a=  v  {}}"},
        {"kept blanks around a reference", root("<a xml:space='preserve'> a &amp; b </a>"), "cereal={a= a & b {}}"},
        {"only blanks, kept", root("<a xml:space=\"preserve\">   </a>"), "cereal={a=   {}}"},
        {"only blanks, dropped", root("<a>   </a>"), "cereal={a={}}"},
        {"other xml:space value", root("<a xml:space=\"default\">  v  </a>"), "cereal={a=v{}}"},
        {"first xml:space counts", root("<a xml:space=\"x\" xml:space=\"preserve\"> v </a>"), "cereal={a=v{}}"},
        {"comments, CDATA, instructions and DOCTYPE are skipped",
         "<!DOCTYPE cereal [<!ENTITY e \"v\">]><!-- c --><cereal><?pi x?><a><!-- <b/> -->1<![CDATA[<z>]]></a>"
         "<!other></cereal>",
         "cereal={a=1{}}"},
        {"a declaration inside counts as a child", root("<?xml version='1.0'?><a>1</a>"), "cereal={={}a=1{}}"},
        {"text around a child: the first text is the value", root("<a>first<b>in</b>second</a>"),
         "cereal={a=first{b=in{}}}"},
        {"a value ends at a NUL character", root("<a>x&#0;y</a><b>&#0;<c/>later</b>"),
         "cereal={a=x{}b=later{c={}}}"},
        {"byte order mark", "\xEF\xBB\xBF<cereal><a>1</a></cereal>", "cereal={a=1{}}"},
        {"closing names are not compared", "<cereal><a>1</b></cereal>", "cereal={a=1{}}"},
        {"attributes with quotes, blanks and '>' inside", root("<a k = 'x>\"y' m=\"&lt;\"  >1</a><b k='1'/>"),
         "cereal={a=1{}b={}}"},
        {"text after a NUL is not read", root("<a>1</a>") + std::string(1, '\0') + "garbage<", "cereal={a=1{}}"},
        {"the first of several roots", "<other/><cereal><a>1</a></cereal><cereal><b/></cereal>",
         "cereal={a=1{}}"},
        {"no root", "<other><a>1</a></other>", "refused"},
        {"empty text", "", "refused"},
        {"unclosed element", "<cereal><a>1</a>", "refused"},
        {"text outside the elements", "x<cereal/>", "refused"},
        {"character beyond Unicode", root("<a>&#x110000;</a>"), "refused"},
        {"character reference without ';'", root("<a>&#65 </a>"), "refused"},
        {"attribute without quotes", root("<a k=1>1</a>"), "refused"},
        {"attribute without value", root("<a k>1</a>"), "refused"},
        {"blank inside an empty-element tag", root("<a / >"), "refused"},
        {"tag without name", root("< a>1</a>"), "refused"},
        {"unclosed comment", root("<!-- x"), "refused"},
        {"unclosed CDATA", root("<a><![CDATA[x</a>"), "refused"},
    };
    return cases;
}

class XmlTree : public ::testing::TestWithParam<TreeCase> {};

TEST_P(XmlTree, ReadsAsTheArchiveReads)
{
    const TreeCase& c = GetParam();
    EXPECT_EQ(referenceTree(c.text), c.tree) << c.what;
    EXPECT_EQ(layerTree(c.text), c.tree) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlTree, ::testing::ValuesIn(treeCases()));

// Texts made by cutting, repeating and changing pieces of the cases above read
// the same as the archive reads them, or are refused by both.
TEST(XmlLayer, MutatedTextsReadAsTheArchiveReadsThem)
{
    std::vector<std::string> seeds;
    for (const TreeCase& c : treeCases())
        seeds.push_back(c.text);
    const std::string alphabet = "<>/!?&;#x=\"' \t\nab019[]-CDATAcerealxml:space=preserve";
    std::mt19937 rng(53);
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text = seeds[rng() % seeds.size()];
        const int edits = 1 + int(rng() % 4);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = rng() % text.size();
            switch (rng() % 4) {
            case 0:
                text[at] = alphabet[rng() % alphabet.size()];
                break;
            case 1:
                text.erase(at, 1 + rng() % 4);
                break;
            case 2:
                text.insert(at, seeds[rng() % seeds.size()].substr(0, rng() % 24));
                break;
            default:
                text.insert(at, 1, alphabet[rng() % alphabet.size()]);
                break;
            }
        }
        const std::string expected = referenceTree(text);
        ASSERT_EQ(layerTree(text), expected) << "text: " << text;
        accepted += expected != "refused";
    }
    // The edits must leave enough texts readable to compare trees, not only refusals.
    EXPECT_GT(accepted, 2000);
}

// Keys are found as the archive finds them: the next unread child first, then
// the first child of that name; reading goes on after the child found.
TEST(XmlLayer, KeysAreFoundAsTheArchiveFindsThem)
{
    const std::string text = root("<a>1</a><b>2</b><a>3</a><c><d>4</d><e/><d>5</d></c><b>6</b>");
    // A key, nullptr for the next child, "-" to leave.
    const std::vector<std::vector<const char*>> scripts{
        {"a", "-", "a", "-", "a", "-"},         // a, then the second a, then the first a again
        {"b", "-", "a", "-", "c", "d", "-", "d", "-", "d", "-", "-"},
        {"c", "-", nullptr, "-", nullptr},  // after c the next children in order
        {"c", "e", "-", nullptr, "-", "-", "b", "-"},
        {"x", "a", "-", "b", "-"},
    };
    for (const auto& script : scripts) {
        std::istringstream in(text);
        cereal::XMLInputArchive archive(in);
        xmlio::InputFile file(text);
        xmlio::Reader& reader = file.reader();
        std::string expected, got;
        for (const char* key : script) {
            if (key && std::string(key) == "-") {
                archive.finishNode();
                reader.leave();
                continue;
            }
            if (!key && archive.getNodeName() == nullptr) {
                expected += "[none]";
            } else {
                try {
                    archive.setNextName(key);
                    archive.startNode();
                    std::string v;
                    archive.loadValue(v);
                    expected += "[" + v + "]";
                } catch (const cereal::Exception&) {
                    archive.setNextName(nullptr);
                    expected += "[missing]";
                }
            }
            if (key ? reader.enter(key) : reader.enterNext())
                got += "[" + std::string(reader.value()) + "]";
            else
                got += key ? "[missing]" : "[none]";
        }
        EXPECT_EQ(got, expected) << "script starting " << (script[0] ? script[0] : "next");
    }
}

// Texts that would cost too much are refused with a message naming the limit.
TEST(XmlLayer, TextsBeyondTheLimitsAreRefusedWithTheReason)
{
    struct Limit {
        std::string text;
        std::size_t maxElements;
        const char* message;
    };
    std::string deep;
    for (int i = 0; i < xmllimits::maxDepth; ++i)
        deep = "<a>" + deep + "</a>";
    const std::vector<Limit> cases{
        {root(deep), 0, "nested deeper than 64"},
        {root(std::string(2000, ' ') + "<a/><a/><a/>"), 3, "4 elements in"},
    };
    for (const Limit& c : cases) {
        try {
            xmlio::Document doc(c.text, c.maxElements);
            ADD_FAILURE() << "read: " << c.message;
        } catch (const xmlio::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // One level less and the limit itself are read.
    EXPECT_NO_THROW(xmlio::Document(root(deep.substr(3, deep.size() - 7)), 0));
    EXPECT_NO_THROW(xmlio::Document(root("<a/><a/><a/>"), 4));
}

// The strict reader names what is missing or unreadable and always leaves
// what it entered, so a caller that goes on reads the right keys.
TEST(XmlLayer, StrictReadsNameTheKeyAndKeepTheirPlace)
{
    xmlio::InputFile file(root("<n>x1</n><r><v>1.5</v></r><big>4294967295</big><k>true</k>"));
    xmlio::In in(file.reader());
    try {
        in.integer("n");
        ADD_FAILURE() << "read an integer from x1";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("in n: 'x1'"), std::string::npos) << e.what();
    }
    try {
        in.record("r", [&] { in.real("missing"); });
        ADD_FAILURE() << "read a missing key";
    } catch (const xmlio::Error& e) {
        EXPECT_NE(std::string(e.what()).find("(missing) not found"), std::string::npos) << e.what();
    }
    EXPECT_EQ(in.uint32("big"), -1);
    EXPECT_TRUE(in.boolean("k"));
    EXPECT_THROW(in.integer("big"), std::out_of_range);
}

} // namespace
