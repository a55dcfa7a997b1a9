#pragma once
// The XML files of the program (project members, print layouts, palettes,
// the user settings): one layer that reads and writes them.
//
// Reading. Document parses a whole text kept in one buffer. Names and values
// stay in that buffer (references such as &amp; are decoded in place); each
// element costs one small record, so a document takes about the size of its
// text plus 24 bytes an element. A text nested deeper than xmllimits::maxDepth
// or with more elements than its size allows is refused before parsing.
// Values are read as the files were always read: blanks around a value are
// dropped unless its element says xml:space="preserve", CDATA sections and
// comments are skipped, and a value ends at a NUL character.
//
// Reader walks a document: a key is looked up as the next unread child first,
// then as the first child of that name, and reading goes on after the child
// found. In reads through a Reader and throws on missing keys or bad numbers;
// Out writes through cereal's XML output archive, so written files keep their
// exact bytes.

#include "xml_limits.h"

#include <cereal/archives/xml.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class QString;

namespace xmlio {

// A text that is refused or not well-formed, a missing root, a missing key.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// precision 17, indentation, no type attributes.
cereal::XMLOutputArchive::Options archiveOptions();

// The whole remaining content of a stream, in a buffer sized once when the
// stream knows its length.
std::string readAll(std::istream& in);
// The whole content of a file (any path QFile opens), in a buffer sized once;
// false when it cannot be read whole, or when it holds more than maxBytes
// (refused before it is read, and a device of no known size is read no
// further). Throws nothing.
bool readFile(const QString& path, std::string& text, std::size_t maxBytes = SIZE_MAX);

class Document {
public:
    using Index = std::uint32_t;
    static constexpr Index none = 0xffffffffu;

    // Takes the text over and parses it. Throws Error when the text is refused
    // by the limits (maxElements 0: the limit of the program's own files), is
    // not well-formed, or has no <cereal> root element.
    explicit Document(std::string text, std::size_t maxElements = 0);
    Document(Document&&) noexcept = default;
    Document& operator=(Document&&) noexcept = default;

    // The <cereal> root element.
    Index root() const { return rootIndex; }
    std::string_view name(Index node) const;
    std::string_view value(Index node) const;
    Index firstChild(Index node) const { return nodes[node].first; }
    Index nextSibling(Index node) const { return nodes[node].next; }
    std::size_t childCount(Index node) const;
    // The first child of `node` called `name`, or none.
    Index child(Index node, std::string_view name) const;

    // Bytes held: the text and the element records.
    std::size_t memoryBytes() const { return text.capacity() + nodes.capacity() * sizeof(Node); }

private:
    struct Node {
        std::uint32_t nameAt = 0;
        std::uint32_t nameSize = 0;
        std::uint32_t valueAt = 0;
        std::uint32_t valueSize = 0;
        Index first = none;
        Index next = none;
    };
    class Parser;

    std::string text;
    std::vector<Node> nodes; // nodes[0] is the document itself
    Index rootIndex = none;
};

// A position in a document: the element entered last and, for each element
// entered, its next unread child.
class Reader {
public:
    explicit Reader(const Document& document);

    // Enters the child `name` of the current element; false when it has none.
    bool enter(const char* name);
    // Enters the next unread child, whatever its name; false when none is left.
    bool enterNext();
    // Back to the parent, whose next unread child is the one after the child left.
    void leave();
    // Children of the current element.
    std::size_t childCount() const { return doc->childCount(levels.back().node); }
    // Text of the current element.
    std::string_view value() const { return doc->value(levels.back().node); }
    // Whether an unread child is left.
    bool hasNext() const { return levels.back().next != Document::none; }

private:
    struct Level {
        Document::Index node;
        Document::Index next;
    };
    const Document* doc;
    std::vector<Level> levels;
};

// A document read from a stream or a text, with a reader at its root.
class InputFile {
public:
    explicit InputFile(std::istream& in, std::size_t maxElements = 0);
    explicit InputFile(std::string text, std::size_t maxElements = 0);
    // The reader points into the document.
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    Reader& reader() { return position; }
    const Document& document() const { return doc; }

private:
    Document doc;
    Reader position;
};

class Out {
public:
    explicit Out(cereal::XMLOutputArchive& archive) : ar(archive) {}

    void text(const char* name, const std::string& value);
    void real(const char* name, double value);
    void integer(const char* name, long long value);
    // A 32-bit unsigned field: negative values are written in their unsigned
    // 32-bit form (-1 as 4294967295).
    void uint32(const char* name, std::int64_t value);
    void boolean(const char* name, bool value);

    template <class Body>
    void record(const char* name, Body&& body)
    {
        ar.setNextName(name);
        ar.startNode();
        body();
        ar.finishNode();
    }

    // A container: element with size="dynamic", items named value0, value1, ...
    // `item` writes the content of one item (inside its element).
    template <class T, class Item>
    void sequence(const char* name, const std::vector<T>& items, Item&& item)
    {
        ar.setNextName(name);
        ar.startNode();
        elements(items, item);
        ar.finishNode();
    }
    // The same inside the current element (a container nested in a container).
    template <class T, class Item>
    void elements(const std::vector<T>& items, Item&& item)
    {
        ar.appendAttribute("size", "dynamic");
        for (const T& v : items) {
            ar.setNextName(nullptr);
            ar.startNode();
            item(v);
            ar.finishNode();
        }
    }
    void reals(const char* name, const std::vector<double>& values);
    void integers(const char* name, const std::vector<int>& values);
    void texts(const char* name, const std::vector<std::string>& values);
    void booleans(const char* name, const std::vector<bool>& values);

    // Raw content of the current element (inside sequence items).
    void value(const std::string& v) { ar.saveValue(v); }
    void realValue(double v);
    cereal::XMLOutputArchive& archive() { return ar; }

private:
    cereal::XMLOutputArchive& ar;
};

class In {
public:
    explicit In(Reader& reader) : r(reader) {}

    // Each throws on a missing key (Error) or on text that does not convert
    // (std::invalid_argument naming the key).
    std::string text(const char* name);
    double real(const char* name);
    int integer(const char* name);
    // Accepts the unsigned 32-bit form as well as plain ints: 4294967295 gives -1.
    std::int32_t uint32(const char* name);
    bool boolean(const char* name);

    template <class Body>
    void record(const char* name, Body&& body)
    {
        enter(name);
        Leave leave{r};
        body();
    }

    // Resizes `items` to the number of children (new items value-constructed)
    // and reads each in place with item(T&).
    template <class T, class Item>
    void sequence(const char* name, std::vector<T>& items, Item&& item)
    {
        enter(name);
        Leave leave{r};
        elements(items, item);
    }
    // The same for the children of the current element.
    template <class T, class Item>
    void elements(std::vector<T>& items, Item&& item)
    {
        items.resize(r.childCount());
        for (T& v : items) {
            enterNext();
            Leave leaveItem{r};
            item(v);
        }
    }
    void reals(const char* name, std::vector<double>& values);
    void integers(const char* name, std::vector<int>& values);
    void texts(const char* name, std::vector<std::string>& values);
    void booleans(const char* name, std::vector<bool>& values);

    // Content of the current element.
    std::string value() { return std::string(r.value()); }
    std::string_view view() const { return r.value(); }
    double realValue();

    // Runs body; a std::exception it raises is caught and returned as its
    // text (empty when nothing was raised).
    static bool guarded(const std::function<void()>& body, std::string* error = nullptr);

    Reader& reader() { return r; }

private:
    struct Leave {
        Reader& r;
        ~Leave() { r.leave(); }
    };
    void enter(const char* name);
    void enterNext();

    Reader& r;
};

// Whole-field C-locale conversions that throw std::invalid_argument naming `what`.
double parseReal(std::string_view text, const char* what);
long long parseInteger(std::string_view text, const char* what);
bool parseBoolean(std::string_view text, const char* what);

} // namespace xmlio
