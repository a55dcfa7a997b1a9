#pragma once
// Reading and writing the XML members of a project through cereal's XML
// archives. Every number goes through the archive as text in the C locale
// (numtext), so the files never depend on the user's locale. Reading looks a
// key up by name (the next child first, then any child of that name); nodes that
// are entered are always left, even when a read inside them fails, so a
// tolerant key never shifts the reads that follow.

#include "xml_limits.h"

#include <cereal/archives/xml.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace projectxml {

// precision 17, indentation, no type attributes.
cereal::XMLOutputArchive::Options archiveOptions();

// The whole remaining content of a stream.
std::string readAll(std::istream& in);

// An input archive over a file's whole text. Throws std::runtime_error (the
// archive's own errors) for malformed or too deeply nested XML or a missing root.
class InputFile {
public:
    // Reads the text from an open stream.
    explicit InputFile(std::istream& in);
    cereal::XMLInputArchive& archive() { return *ar; }

private:
    std::istringstream stream;
    std::unique_ptr<cereal::XMLInputArchive> ar;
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
    explicit In(cereal::XMLInputArchive& archive) : ar(archive) {}

    // Each throws on a missing key (the archive's error) or on text that does
    // not convert (std::invalid_argument naming the key).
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
        Leave leave{ar};
        body();
    }

    // Resizes `items` to the number of children (new items value-constructed)
    // and reads each in place with item(T&).
    template <class T, class Item>
    void sequence(const char* name, std::vector<T>& items, Item&& item)
    {
        enter(name);
        Leave leave{ar};
        elements(items, item);
    }
    // The same for the children of the current element.
    template <class T, class Item>
    void elements(std::vector<T>& items, Item&& item)
    {
        items.resize(childCount());
        for (T& v : items) {
            enterNext();
            Leave leaveItem{ar};
            item(v);
        }
    }
    void reals(const char* name, std::vector<double>& values);
    void integers(const char* name, std::vector<int>& values);
    void texts(const char* name, std::vector<std::string>& values);
    void booleans(const char* name, std::vector<bool>& values);

    // Content of the current element.
    std::string value();
    double realValue();

    // Runs body; a std::exception it raises is caught and returned as its
    // text (empty when nothing was raised).
    static bool guarded(const std::function<void()>& body, std::string* error = nullptr);

    cereal::XMLInputArchive& archive() { return ar; }

private:
    struct Leave {
        cereal::XMLInputArchive& ar;
        ~Leave() { ar.finishNode(); }
    };
    void enter(const char* name);
    void enterNext();
    std::size_t childCount();

    cereal::XMLInputArchive& ar;
};

// Whole-field C-locale conversions that throw std::invalid_argument naming `what`.
double parseReal(const std::string& text, const char* what);
long long parseInteger(const std::string& text, const char* what);
bool parseBoolean(const std::string& text, const char* what);

} // namespace projectxml
