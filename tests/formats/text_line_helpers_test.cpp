/*
 * Checks how splitString cuts text into fields and how getlineTrimCR cleans each line it takes
 * from a stream.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "text_line_helpers.h"

namespace {

struct SplitCase {
    std::string text;
    std::string separators;
    std::vector<std::string> expected;
};

TEST(SplitString, CutsAtEverySeparatorByteAndDropsEmptyFields)
{
    const std::vector<SplitCase> cases = {
        {";a;;b;", ";", {"a", "b"}},
        {"1.5 \t2.0", " \t", {"1.5", "2.0"}},
        {"", ";", {}},
        {";;;", ";", {}},
        {"whole text", "", {"whole text"}},
        {"", "", {}},
        {"a,b;c d", ",;", {"a", "b", "c d"}},
        {"x", ";", {"x"}},
        // A two-byte UTF-8 separator separates at each of its bytes.
        {"a\xC2\xB0" "b", "\xC2\xB0", {"a", "b"}},
        {"a\xC2x", "\xC2\xB0", {"a", "x"}},
    };
    for (const SplitCase& c : cases) {
        // The stale entry must vanish even where the result is empty, so old fields never mix with
        // new ones.
        std::vector<std::string> fields = {"stale"};
        splitString(c.text, fields, c.separators);
        EXPECT_EQ(fields, c.expected) << "text '" << c.text << "'";
    }
}

TEST(GetlineTrimCR, CleansLineEndsAndLeadingSpacesOnly)
{
    // Only one carriage return goes per line, so "end\r\r\n" keeps one. Leading spaces go, but a
    // leading tab and trailing spaces stay.
    std::istringstream in("first\r\n  x y  \n\tkeep tab\nend\r\r\nlast");
    std::string line;
    const std::vector<std::string> expected = {"first", "x y  ", "\tkeep tab", "end\r", "last"};
    for (const std::string& e : expected) {
        getlineTrimCR(in, line);
        EXPECT_EQ(line, e);
    }
    // The last line has no newline: reading it meets the end but still succeeds, and only the next
    // call fails.
    EXPECT_TRUE(in.eof());
    getlineTrimCR(in, line);
    EXPECT_TRUE(line.empty());
    EXPECT_TRUE(in.fail());
}

} // namespace
