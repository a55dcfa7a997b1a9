#pragma once
// Limits every XML text read by the program is checked against before it is
// parsed: the nesting depth (a parser that recurses per level would exhaust
// its stack on deeper input, and a streaming one keeps a record per open
// element) and the number of elements (each costs the parser memory and time).
// The checks scan the text once and allocate nothing.

#include <cstddef>
#include <string>
#include <string_view>

namespace xmllimits {

// Largest element nesting accepted from a file.
constexpr int maxDepth = 64;

// Deepest element nesting of an XML text (comments, CDATA, declarations and
// quoted attribute values skipped).
int depth(std::string_view text);

// Opening (and empty) element tags of an XML text, comments and declarations
// left out; an approximation good enough to bound what parsing it costs.
std::size_t elementCount(std::string_view text);

// Most elements a file of textBytes bytes written by this program may hold:
// it writes each element on a line of its own, ten bytes and more with its
// name, value and indentation.
std::size_t maxElementsFor(std::size_t textBytes);

// Why the text must not be parsed, or an empty text when it may: nested deeper
// than maxDepth, or more than `maxElements` elements.
std::string refusal(std::string_view text, std::size_t maxElements);
// The same with the element limit of the program's own files (maxElementsFor).
std::string refusal(std::string_view text);

} // namespace xmllimits
