// One linear scan over an XML text for its depth and element count.
#include "xml_limits.h"

namespace xmllimits {

// Bounds what an XML text may cost before it is parsed, working on raw characters without building
// a tree. The two-argument refusal runs the depth scan first and the element count second, and
// returns the message for the first limit exceeded, or an empty string. The element limit grows
// with the text size unless the caller passes its own.
int depth(std::string_view s)
{
    int level = 0;
    int deepest = 0;
    const std::size_t n = s.size();
    // A missing end marker gives n, which ends the main loop.
    auto skipTo = [&](std::size_t from, std::string_view end) {
        const std::size_t at = s.find(end, from);
        return at == std::string_view::npos ? n : at + end.size();
    };
    std::size_t i = 0;
    while (i < n) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        // Comments and CDATA come before other '<!' markup because they may contain '>', where the
        // simpler branch below would stop too early.
        if (s.compare(i, 4, "<!--") == 0) {
            i = skipTo(i + 4, "-->");
        } else if (s.compare(i, 9, "<![CDATA[") == 0) {
            i = skipTo(i + 9, "]]>");
        } else if (i + 1 < n && (s[i + 1] == '?' || s[i + 1] == '!')) {
            i = skipTo(i + 2, ">");
        } else if (i + 1 < n && s[i + 1] == '/') {
            --level;
            i = skipTo(i + 2, ">");
        } else {
            // An opening tag: find its end outside quoted attribute values.
            char quote = 0;
            std::size_t j = i + 1;
            for (; j < n; ++j) {
                const char c = s[j];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            // An empty element leaves level and deepest alone, so <a><b/></a> has depth 1; a tag
            // cut off by the end of the text counts as open.
            const bool selfClosing = j < n && j > i + 1 && s[j - 1] == '/';
            if (!selfClosing) {
                ++level;
                if (level > deepest)
                    deepest = level;
            }
            i = j < n ? j + 1 : n;
        }
    }
    return deepest;
}

std::size_t elementCount(std::string_view text)
{
    std::size_t n = 0;
    for (std::size_t i = text.find('<'); i != std::string_view::npos && i + 1 < text.size();
         i = text.find('<', i + 1)) {
        const char next = text[i + 1];
        // Adds 1 or 0 from the character after '<' alone: <a><b/></a> gives 2.
        n += next != '/' && next != '!' && next != '?';
    }
    return n;
}

// For example, 800 bytes allow 64 + 100 = 164 elements; the constant part keeps very short texts
// acceptable.
std::size_t maxElementsFor(std::size_t textBytes) { return 64 + textBytes / 8; }

std::string refusal(std::string_view text, std::size_t maxElements)
{
    if (depth(text) > maxDepth)
        return "XML Parsing failed - elements nested deeper than " + std::to_string(maxDepth) + " levels";
    const std::size_t elements = elementCount(text);
    if (elements > maxElements)
        return "XML Parsing failed - " + std::to_string(elements) + " elements in " + std::to_string(text.size())
               + " bytes";
    return {};
}

std::string refusal(std::string_view text) { return refusal(text, maxElementsFor(text.size())); }

} // namespace xmllimits
