// One pass over a text decoded in place, the records of its elements, and the
// field helpers that read and write the program's XML files.
#include "xml_archive.h"

#include "number_text.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstring>
#include <new>
#include <istream>
#include <limits>
#include <stdexcept>

namespace xmlio {

namespace {

const char* const malformed = "XML Parsing failed - likely due to invalid characters or invalid naming";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Characters of element names: anything but blanks, '/', '>', '?' and NUL.
bool isNameChar(char c) { return c != 0 && !isBlank(c) && c != '/' && c != '>' && c != '?'; }
// Attribute names also stop at '!', '<' and '='.
bool isAttributeNameChar(char c) { return isNameChar(c) && c != '!' && c != '<' && c != '='; }

// Value of a hexadecimal digit, or -1.
int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Like the other scans of the parser, this one takes no end pointer: the std::string ends in a
// NUL, which is not a blank and stops it.
void skipBlanks(char*& p)
{
    while (isBlank(*p))
        ++p;
}

// Tags that may start an element or a declaration: an upper bound of the
// records a text needs.
std::size_t tagCount(std::string_view text)
{
    std::size_t n = 0;
    // A '<' that is the last character is not counted, since no name can follow it. One inside a
    // comment or an attribute may be counted too, which only makes the reserve larger.
    for (std::size_t i = text.find('<'); i != std::string_view::npos && i + 1 < text.size();
         i = text.find('<', i + 1)) {
        const char next = text[i + 1];
        // Setting bit 0x20 turns an ASCII capital into its small letter, so "<?XML " counts like
        // "<?xml ". For "<?xml version='1.0'?><a><b/></a>" the result is 3: the declaration, a and
        // b.
        if (next == '?')
            n += i + 5 < text.size() && (text[i + 2] | 0x20) == 'x' && (text[i + 3] | 0x20) == 'm'
                 && (text[i + 4] | 0x20) == 'l' && isBlank(text[i + 5]);
        else
            n += next != '/' && next != '!';
    }
    return n;
}

} // namespace

// ---------------------------------------------------------------------------
// Parsing

class Document::Parser {
public:
    explicit Parser(Document& d) : doc(d) {}

    // Parses with one moving pointer. The document is record 0 and the bottom entry of `open`, so
    // top-level elements are linked to it just as nested ones are to their parent. An empty text
    // leaves only that record, and the constructor then reports the missing root.
    void run()
    {
        char* p = doc.text.data();
        // The tests stop at the first mismatch, so a text shorter than three bytes is not read
        // past its NUL.
        if (static_cast<unsigned char>(p[0]) == 0xEF && static_cast<unsigned char>(p[1]) == 0xBB
            && static_cast<unsigned char>(p[2]) == 0xBF)
            p += 3;
        doc.nodes.emplace_back(); // the document
        open.push_back({0, none, false});
        for (;;) {
            skipBlanks(p);
            if (*p == 0)
                break;
            if (*p != '<')
                fail();
            ++p;
            if (startNode(p))
                contents(p);
        }
    }

private:
    // An element whose closing tag has not been reached. `last` lets append() link the next child
    // without walking the ones before it.
    struct Open {
        Index node;
        Index last; // its last child so far
        bool preserve; // xml:space="preserve": blanks around the value are kept
    };

    [[noreturn]] static void fail() { throw Error(malformed); }

    // Records hold 32-bit offsets into the text instead of pointers; the constructor refuses a
    // text too long for them.
    std::uint32_t at(const char* p) const { return std::uint32_t(p - doc.text.data()); }

    // Links a new record at the end of the parent's list: the first child goes into the parent's
    // `first`, a later one into the `next` of the child before it. Records are addressed by index
    // because push_back() may move them.
    Index append(Open& parent, const char* name, std::size_t nameSize)
    {
        const Index index = Index(doc.nodes.size());
        Node node;
        node.nameAt = at(name);
        node.nameSize = std::uint32_t(nameSize);
        doc.nodes.push_back(node);
        if (parent.last == none)
            doc.nodes[parent.node].first = index;
        else
            doc.nodes[parent.last].next = index;
        parent.last = index;
        return index;
    }

    void setValue(Index node, const char* begin, std::size_t size)
    {
        // A value ends at a NUL character, as it always did.
        doc.nodes[node].valueAt = at(begin);
        doc.nodes[node].valueSize = std::uint32_t(strnlen(begin, size));
    }

    // Puts the UTF-8 form of a character reference at dest.
    static void putCode(char*& dest, unsigned long code)
    {
        // Each further byte carries six bits. Code 233 takes two bytes: 233 >> 6 is 3, giving
        // 0xC3, and the low six bits are 0x29, giving 0xA9.
        if (code < 0x80) {
            *dest++ = char(code);
        } else if (code < 0x800) {
            *dest++ = char(0xC0 | (code >> 6));
            *dest++ = char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            *dest++ = char(0xE0 | (code >> 12));
            *dest++ = char(0x80 | ((code >> 6) & 0x3F));
            *dest++ = char(0x80 | (code & 0x3F));
        } else if (code < 0x110000) {
            *dest++ = char(0xF0 | (code >> 18));
            *dest++ = char(0x80 | ((code >> 12) & 0x3F));
            *dest++ = char(0x80 | ((code >> 6) & 0x3F));
            *dest++ = char(0x80 | (code & 0x3F));
        } else {
            fail();
        }
    }

    // Decodes the references of the text from p up to a character `more`
    // refuses, in place; p ends there, and the decoded text ends at the result.
    template <class More>
    static char* decode(char*& p, More more)
    {
        // Up to the first '&' nothing has to move, so text without references is only scanned.
        while (more(*p) && *p != '&')
            ++p;
        // From here on dest trails src. A reference is longer than the bytes it stands for, so
        // writing never overtakes reading: "a&lt;b" becomes "a<b" in the first three bytes, and
        // old characters remain between the result and p.
        char* src = p;
        char* dest = p;
        while (more(*src)) {
            if (*src == '&') {
                // On a mismatch neither src nor dest moves, which lets the calls below be chained
                // with ||.
                const auto named = [&](const char* entity, char c) {
                    const std::size_t n = std::strlen(entity);
                    if (std::strncmp(src + 1, entity, n) != 0)
                        return false;
                    *dest++ = c;
                    src += n + 1;
                    return true;
                };
                if (named("amp;", '&') || named("apos;", '\'') || named("quot;", '"') || named("gt;", '>')
                    || named("lt;", '<'))
                    continue;
                // An '&' that starts neither one of the five names nor a numeric reference is
                // copied as ordinary text.
                if (src[1] == '#') {
                    const bool hex = src[2] == 'x';
                    src += hex ? 3 : 2;
                    // For "&#x41;" src skips three characters, the digits give 4 * 16 + 1 = 65,
                    // and putCode() writes 'A'. The loop stops at the ';' because it is no digit.
                    unsigned long code = 0;
                    for (int d; (d = digitValue(*src)) >= 0; ++src)
                        code = code * (hex ? 16 : 10) + unsigned(d);
                    putCode(dest, code);
                    if (*src != ';')
                        fail();
                    ++src;
                    continue;
                }
            }
            *dest++ = *src++;
        }
        // Leaves p on the character that ended the text, so the caller can tell a closing quote or
        // '<' from the end of the input.
        p = src;
        return dest;
    }

    // Attributes of a tag; only xml:space matters to the readers.
    static void attributes(char*& p, bool* preserve)
    {
        bool spaceSeen = false;
        while (isAttributeNameChar(*p)) {
            const char* name = p;
            while (isAttributeNameChar(*p))
                ++p;
            const std::string_view attribute(name, std::size_t(p - name));
            skipBlanks(p);
            if (*p != '=')
                fail();
            ++p;
            skipBlanks(p);
            const char quote = *p;
            if (quote != '\'' && quote != '"')
                fail();
            ++p;
            const char* value = p;
            const char* end = decode(p, [quote](char c) { return c != 0 && c != quote; });
            if (*p != quote)
                fail();
            ++p;
            // `preserve` is null for a declaration, whose attributes are only checked for form. In
            // an element the first xml:space decides and a repeated one is ignored.
            if (preserve && !spaceSeen && attribute == "xml:space") {
                spaceSeen = true;
                *preserve = std::string_view(value, std::size_t(end - value)) == "preserve";
            }
            skipBlanks(p);
        }
    }

    static void skipPast(char*& p, const char* end)
    {
        const std::size_t n = std::strlen(end);
        // strncmp() stops at a NUL, so the comparison does not run past the end of the text; the
        // test below then reports the missing end mark.
        while (std::strncmp(p, end, n) != 0) {
            if (*p == 0)
                fail();
            ++p;
        }
        p += n;
    }

    // The node after a '<' (not a closing tag), appended to the open element;
    // true when it is an element with contents, which is then open.
    bool startNode(char*& p)
    {
        if (*p == '?') {
            ++p;
            if ((p[0] == 'x' || p[0] == 'X') && (p[1] == 'm' || p[1] == 'M') && (p[2] == 'l' || p[2] == 'L')
                && isBlank(p[3])) {
                // A declaration counts as a child without name or value.
                p += 4;
                // The empty name keeps the declaration from being found by an ordinary name, but
                // childCount() counts it and enterNext() can step onto it.
                append(open.back(), p, 0);
                skipBlanks(p);
                attributes(p, nullptr);
                if (p[0] != '?' || p[1] != '>')
                    fail();
                p += 2;
            } else {
                // Other processing instructions leave no record. The same holds for comments,
                // CDATA sections and DOCTYPE below, so the text of a CDATA section never reaches a
                // value.
                skipPast(p, "?>");
            }
            return false;
        }
        if (*p == '!') {
            if (std::strncmp(p + 1, "--", 2) == 0) {
                p += 3;
                skipPast(p, "-->");
            } else if (std::strncmp(p + 1, "[CDATA[", 7) == 0) {
                p += 8;
                skipPast(p, "]]>");
            } else if (std::strncmp(p + 1, "DOCTYPE", 7) == 0 && isBlank(p[8])) {
                p += 9;
                while (*p != '>') {
                    if (*p == 0)
                        fail();
                    if (*p == '[') {
                        ++p;
                        // A '>' between the brackets does not end the DOCTYPE. Brackets are
                        // counted, so the scan stops just after the ']' that matches the first
                        // '['.
                        for (int depth = 1; depth > 0; ++p) {
                            if (*p == 0)
                                fail();
                            depth += *p == '[' ? 1 : *p == ']' ? -1 : 0;
                        }
                    } else {
                        ++p;
                    }
                }
                ++p;
            } else {
                ++p;
                while (*p != '>') {
                    if (*p == 0)
                        fail();
                    ++p;
                }
                ++p;
            }
            return false;
        }
        const char* name = p;
        while (isNameChar(*p))
            ++p;
        if (p == name)
            fail();
        const Index node = append(open.back(), name, std::size_t(p - name));
        skipBlanks(p);
        bool preserve = false;
        attributes(p, &preserve);
        if (*p == '>') {
            ++p;
            // Pushed only after the attributes are read, since `preserve` comes from them.
            open.push_back({node, none, preserve});
            return true;
        }
        if (*p != '/' || p[1] != '>')
            fail();
        // An element closed by "/>" never enters `open`, so it gets neither children nor a value.
        p += 2;
        return false;
    }

    // The contents of the open elements, up to the closing tag of the one
    // opened last before the call.
    void contents(char*& p)
    {
        // The nesting is kept in `open` instead of in recursive calls, so deep nesting does not
        // use up the call stack. startNode() pushes an element, a closing tag pops one, and the
        // loop ends when the element that was on top at the call is gone.
        const std::size_t base = open.size() - 1;
        while (open.size() > base) {
            // Start of this stretch with its blanks, needed if the element turns out to preserve
            // them.
            char* start = p;
            skipBlanks(p);
            char next = *p;
            for (;;) {
                if (next == '<') {
                    if (p[1] == '/') {
                        const Open closed = open.back();
                        char* end = p;
                        p += 2;
                        while (isNameChar(*p))
                            ++p;
                        skipBlanks(p);
                        if (*p != '>')
                            fail();
                        ++p;
                        // A preserved value is the last text before the closing tag, blanks and all.
                        if (closed.preserve && end != start)
                            setValue(closed.node, start, std::size_t(end - start));
                        open.pop_back();
                    } else {
                        ++p;
                        startNode(p);
                    }
                    break;
                }
                // The input ended while an element was still open.
                if (next == 0)
                    fail();
                next = text(p);
            }
        }
    }

    // Text inside the open element: its value unless it has one. Returns the
    // character after the text.
    char text(char*& p)
    {
        Open& element = open.back();
        char* value = p;
        char* end = decode(p, [](char c) { return c != 0 && c != '<'; });
        // Leading blanks were skipped by contents(), so "  a b  " becomes "a b". For a preserving
        // element the value set here is replaced at the closing tag.
        if (!element.preserve)
            while (end > value && isBlank(end[-1]))
                --end;
        // The first text that is not empty wins: in "<a>x<b/>y</a>" the value of a is "x".
        if (doc.nodes[element.node].valueSize == 0)
            setValue(element.node, value, std::size_t(end - value));
        // The text ends here for a preserved value read later from its start.
        if (end != p)
            *end = 0;
        return *p;
    }

    Document& doc;
    // A stack: the document lies at the bottom, and the top entry receives the next child or text.
    std::vector<Open> open;
};

Document::Document(std::string source, std::size_t maxElements) : text(std::move(source))
{
    if (text.size() >= std::size_t(none))
        throw Error("XML Parsing failed - a text of " + std::to_string(text.size())
                    + " bytes is larger than the 4 GiB an XML file may have");
    // Checked on the raw text, before memory for the records is reserved. A maxElements of 0
    // leaves the limit to xmllimits.
    const std::string refused =
        maxElements ? xmllimits::refusal(text, maxElements) : xmllimits::refusal(text);
    if (!refused.empty())
        throw Error(refused);
    // One record per counted tag and one for the document, so the vector need not grow during the
    // parse.
    nodes.reserve(tagCount(text) + 1);
    Parser(*this).run();
    rootIndex = child(0, "cereal");
    if (rootIndex == none)
        throw Error("Could not detect cereal root node - likely due to empty or invalid input");
}

// The views returned here and by value() point into the document's own text and are valid only as
// long as it is.
std::string_view Document::name(Index node) const
{
    return std::string_view(text.data() + nodes[node].nameAt, nodes[node].nameSize);
}

std::string_view Document::value(Index node) const
{
    return std::string_view(text.data() + nodes[node].valueAt, nodes[node].valueSize);
}

std::size_t Document::childCount(Index node) const
{
    std::size_t n = 0;
    for (Index c = nodes[node].first; c != none; c = nodes[c].next)
        ++n;
    return n;
}

// Searches direct children only; of several with the same name the first is returned.
Document::Index Document::child(Index node, std::string_view childName) const
{
    for (Index c = nodes[node].first; c != none; c = nodes[c].next)
        if (name(c) == childName)
            return c;
    return none;
}

// ---------------------------------------------------------------------------

Reader::Reader(const Document& document) : doc(&document)
{
    levels.push_back({document.root(), document.firstChild(document.root())});
}

// Fields read in the order they were written match the next child at once; otherwise all children
// are searched from the first. With children a, b and c, entering c and leaving it still allows a
// to be entered, after which b is next. A failed search changes nothing.
bool Reader::enter(const char* name)
{
    Level& top = levels.back();
    Document::Index found = top.next;
    if (found == Document::none || doc->name(found) != name) {
        found = doc->child(top.node, name);
        if (found == Document::none)
            return false;
        // Set before the push below, which may move the levels and leave `top` dangling. leave()
        // goes on from the child found here.
        top.next = found;
    }
    levels.push_back({found, doc->firstChild(found)});
    return true;
}

// Takes the next child whatever its name, which suits the items of a sequence.
bool Reader::enterNext()
{
    const Document::Index next = levels.back().next;
    if (next == Document::none)
        return false;
    levels.push_back({next, doc->firstChild(next)});
    return true;
}

void Reader::leave()
{
    if (levels.size() < 2)
        return; // the root is never left
    levels.pop_back();
    // The parent moves on here and not on entering, so while a child is open the parent's `next`
    // still points to it.
    Level& parent = levels.back();
    if (parent.next != Document::none)
        parent.next = doc->nextSibling(parent.next);
}

// ---------------------------------------------------------------------------

cereal::XMLOutputArchive::Options archiveOptions() { return cereal::XMLOutputArchive::Options(17, true, false); }

std::string readAll(std::istream& in)
{
    std::string text;
    // A stream that knows its length is read without growing the text.
    const std::streampos start = in.tellg();
    if (start != std::streampos(-1) && in.seekg(0, std::ios::end)) {
        const std::streampos stop = in.tellg();
        in.seekg(start);
        if (stop != std::streampos(-1) && stop > start)
            text.reserve(std::size_t(stop - start));
    }
    // A stream that cannot seek has failbit set by the attempt, and the reads below would then all
    // fail. Other error bits are kept.
    in.clear(in.rdstate() & ~std::ios::failbit);
    char chunk[1 << 16];
    // The last read usually comes up short and sets failbit although it delivered characters;
    // gcount() still takes them in, and the following read delivers none and ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        text.append(chunk, std::size_t(in.gcount()));
    return text;
}

bool readFile(const QString& path, std::string& text, std::size_t maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    try {
        // Filled apart from `text` and moved there at the end, so a failure leaves the caller's
        // text unchanged.
        std::string bytes;
        if (!file.isSequential()) {
            // A negative size becomes 0 first, as it would turn into a huge number when cast to
            // unsigned.
            const auto size = std::uint64_t(std::max<qint64>(file.size(), 0));
            if (size > maxBytes)
                return false;
            bytes.reserve(std::size_t(size));
        }
        char chunk[1 << 16];
        for (;;) {
            const qint64 n = file.read(chunk, sizeof chunk);
            if (n < 0)
                return false;
            if (n == 0)
                break;
            // Checked again per chunk, because a sequential file was not measured and another may
            // grow while it is read. With a limit of 100 and 90 bytes held, a chunk of 20 is
            // refused. bytes.size() never exceeds maxBytes, so the subtraction cannot wrap.
            if (std::size_t(n) > maxBytes - bytes.size())
                return false;
            bytes.append(chunk, std::size_t(n));
        }
        text = std::move(bytes);
        return true;
    } catch (const std::bad_alloc&) {
        return false; // no room for the whole file
    } catch (const std::length_error&) {
        return false;
    }
}

InputFile::InputFile(std::istream& in, std::size_t maxElements) : InputFile(readAll(in), maxElements) {}

InputFile::InputFile(std::string text, std::size_t maxElements)
    : doc(std::move(text), maxElements), position(doc)
{
}

// ---------------------------------------------------------------------------

void Out::text(const char* name, const std::string& value)
{
    // The name applies to the node started next, so it has to be set before startNode().
    ar.setNextName(name);
    ar.startNode();
    ar.saveValue(value);
    ar.finishNode();
}

void Out::real(const char* name, double value) { text(name, numtext::toString(value, 17)); }
void Out::integer(const char* name, long long value) { text(name, numtext::toString(value)); }
void Out::uint32(const char* name, std::int64_t value)
{
    // Wraps to 32 bits: -1 is written as 4294967295, which In::uint32() turns back into -1.
    text(name, numtext::toString(static_cast<long long>(static_cast<std::uint32_t>(value))));
}
void Out::boolean(const char* name, bool value) { text(name, numtext::toString(value)); }
void Out::realValue(double v) { ar.saveValue(numtext::toString(v, 17)); }

void Out::reals(const char* name, const std::vector<double>& values)
{
    sequence(name, values, [this](double v) { realValue(v); });
}
void Out::integers(const char* name, const std::vector<int>& values)
{
    sequence(name, values, [this](int v) { ar.saveValue(numtext::toString(v)); });
}
void Out::texts(const char* name, const std::vector<std::string>& values)
{
    sequence(name, values, [this](const std::string& v) { ar.saveValue(v); });
}
void Out::booleans(const char* name, const std::vector<bool>& values)
{
    ar.setNextName(name);
    ar.startNode();
    ar.appendAttribute("size", "dynamic");
    for (bool v : values) {
        // With a null name cereal numbers the items itself: value0, value1 and so on.
        ar.setNextName(nullptr);
        ar.startNode();
        ar.saveValue(numtext::toString(v));
        ar.finishNode();
    }
    ar.finishNode();
}

// ---------------------------------------------------------------------------

namespace {

// At most 40 characters are quoted, so a long value does not swell the error message.
std::string quoted(std::string_view text) { return "'" + std::string(text.substr(0, 40)) + "'"; }

} // namespace

double parseReal(std::string_view text, const char* what)
{
    if (auto v = numtext::toDouble(text))
        return *v;
    throw std::invalid_argument(std::string("stod: not a number in ") + what + ": " + quoted(text));
}

long long parseInteger(std::string_view text, const char* what)
{
    if (auto v = numtext::toInt64(text))
        return *v;
    throw std::invalid_argument(std::string("stoi: not an integer in ") + what + ": " + quoted(text));
}

bool parseBoolean(std::string_view text, const char* what)
{
    if (auto v = numtext::toBool(text))
        return *v;
    throw std::invalid_argument(std::string("not a boolean in ") + what + ": " + quoted(text));
}

// Throws where Reader::enter() returns false, so the code after a call can count on the element
// being open.
void In::enter(const char* name)
{
    if (!r.enter(name))
        throw Error("XML Parsing failed - provided NVP (" + std::string(name) + ") not found");
}

void In::enterNext()
{
    if (!r.enterNext())
        throw Error("XML Parsing failed - no element left to read");
}

double In::realValue() { return parseReal(r.value(), "value"); }

std::string In::text(const char* name)
{
    enter(name);
    // Created only after enter() has succeeded: a missing element throws before this, and nothing
    // is left that was not entered.
    Leave leave{r};
    return value();
}

double In::real(const char* name)
{
    enter(name);
    Leave leave{r};
    return parseReal(r.value(), name);
}

int In::integer(const char* name)
{
    long long v = 0;
    {
        enter(name);
        Leave leave{r};
        v = parseInteger(r.value(), name);
    }
    // The value is parsed as long long so that one too large for int is reported instead of cut:
    // 3000000000 throws here.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw std::out_of_range(std::string("stoi: out of range in ") + name);
    return static_cast<int>(v);
}

std::int32_t In::uint32(const char* name)
{
    long long v = 0;
    {
        enter(name);
        Leave leave{r};
        v = parseInteger(r.value(), name);
    }
    // Both the signed and the unsigned form of a 32-bit value are accepted: -1 and 4294967295 both
    // return -1.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::uint32_t>::max())
        throw std::out_of_range(std::string("stoul: out of range in ") + name);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

bool In::boolean(const char* name)
{
    enter(name);
    Leave leave{r};
    return parseBoolean(r.value(), name);
}

void In::reals(const char* name, std::vector<double>& values)
{
    sequence(name, values, [this](double& v) { v = realValue(); });
}

void In::integers(const char* name, std::vector<int>& values)
{
    sequence(name, values, [this](int& v) {
        const long long x = parseInteger(r.value(), "value");
        if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
            throw std::out_of_range("stoi: value out of range");
        v = static_cast<int>(x);
    });
}

void In::texts(const char* name, std::vector<std::string>& values)
{
    sequence(name, values, [this](std::string& v) { v = value(); });
}

void In::booleans(const char* name, std::vector<bool>& values)
{
    enter(name);
    Leave leave{r};
    // The number of child elements sets the length. A std::vector<bool> has no bool& to hand out,
    // so the items are assigned by index.
    values.assign(r.childCount(), false);
    for (std::size_t i = 0; i < values.size(); ++i) {
        enterNext();
        Leave leaveItem{r};
        values[i] = parseBoolean(r.value(), "value");
    }
}

// Turns an exception from `body`, such as those thrown by the readers above, into false and its
// message. Whatever `body` stored before the throw stays stored, and `error` is untouched on
// success.
bool In::guarded(const std::function<void()>& body, std::string* error)
{
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return false;
    }
}

} // namespace xmlio
