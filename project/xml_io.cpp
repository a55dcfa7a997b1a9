// XML member helpers: numbers as C-locale text on cereal's XML archives.
#include "xml_io.h"

#include "number_text.h"

#include <istream>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace projectxml {

cereal::XMLOutputArchive::Options archiveOptions()
{
    return cereal::XMLOutputArchive::Options(17, true, false);
}

std::string readAll(std::istream& in)
{
    std::string text;
    // A stream that knows its length is read without growing the text.
    const std::streampos start = in.tellg();
    // tellg gives -1 on a stream that cannot seek, and the reservation is then skipped. It only
    // saves reallocations and does not decide how much is read.
    if (start != std::streampos(-1) && in.seekg(0, std::ios::end)) {
        const std::streampos stop = in.tellg();
        in.seekg(start);
        if (stop != std::streampos(-1) && stop > start)
            text.reserve(std::size_t(stop - start));
    }
    // A failed seek leaves failbit set, which would make the first read below return nothing. Only
    // that bit is dropped, so a bad stream stays bad.
    in.clear(in.rdstate() & ~std::ios::failbit);
    char chunk[1 << 16];
    // The last chunk is usually short: read then fails, yet gcount still holds the bytes it got.
    // For 70000 bytes the passes give 65536 and 4464, and a third with a count of 0 ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        text.append(chunk, std::size_t(in.gcount()));
    return text;
}

// The limits check must come before the archive is built, because cereal parses the whole text in
// its constructor. A refusal or a parse error leaves as an exception, so an InputFile that exists
// has a parsed archive.
InputFile::InputFile(std::istream& in)
{
    std::string text = readAll(in);
    // The parsed document takes about a hundred bytes per element: text packed
    // with far more elements than this program writes would cost many times
    // its size.
    if (const std::string refused = xmllimits::refusal(text); !refused.empty())
        throw std::runtime_error(refused);
    stream.str(std::move(text));
    ar = std::make_unique<cereal::XMLInputArchive>(stream);
    // The archive keeps its own copy of the text.
    stream.str(std::string());
}

// ---------------------------------------------------------------------------

void Out::text(const char* name, const std::string& value)
{
    // startNode takes the name set just before it, so this order is fixed. Each startNode needs
    // its finishNode, or later values would land inside this element.
    ar.setNextName(name);
    ar.startNode();
    ar.saveValue(value);
    ar.finishNode();
}

void Out::real(const char* name, double value) { text(name, numtext::toString(value, 17)); }
void Out::integer(const char* name, long long value) { text(name, numtext::toString(value)); }
void Out::uint32(const char* name, std::int64_t value)
{
    // The inner cast keeps the low 32 bits and the outer one widens them, so the number is printed
    // without a sign: -2 becomes 4294967294.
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
        ar.setNextName(nullptr);
        ar.startNode();
        ar.saveValue(numtext::toString(v));
        ar.finishNode();
    }
    ar.finishNode();
}

// ---------------------------------------------------------------------------

double parseReal(const std::string& text, const char* what)
{
    if (auto v = numtext::toDouble(text))
        return *v;
    throw std::invalid_argument(std::string("stod: not a number in ") + what + ": '" + text.substr(0, 40) + "'");
}

long long parseInteger(const std::string& text, const char* what)
{
    if (auto v = numtext::toInt64(text))
        return *v;
    throw std::invalid_argument(std::string("stoi: not an integer in ") + what + ": '" + text.substr(0, 40) + "'");
}

bool parseBoolean(const std::string& text, const char* what)
{
    if (auto v = numtext::toBool(text))
        return *v;
    throw std::invalid_argument(std::string("not a boolean in ") + what + ": '" + text.substr(0, 40) + "'");
}

void In::enter(const char* name)
{
    // A name that is not found throws before the caller has made its Leave, so finishNode runs
    // only for elements that were really entered.
    ar.setNextName(name);
    ar.startNode();
}

void In::enterNext()
{
    // Takes the next child in document order whatever its name; a loop must stop at childCount.
    ar.setNextName(nullptr);
    ar.startNode();
}

std::size_t In::childCount()
{
    std::size_t n = 0;
    ar.loadSize(n);
    return n;
}

std::string In::value()
{
    std::string s;
    ar.loadValue(s);
    return s;
}

double In::realValue() { return parseReal(value(), "value"); }

std::string In::text(const char* name)
{
    enter(name);
    Leave leave{ar};
    return value();
}

double In::real(const char* name) { return parseReal(text(name), name); }

int In::integer(const char* name)
{
    const long long v = parseInteger(text(name), name);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw std::out_of_range(std::string("stoi: out of range in ") + name);
    return static_cast<int>(v);
}

std::int32_t In::uint32(const char* name)
{
    const long long v = parseInteger(text(name), name);
    // The range covers the signed and the unsigned form, -2147483648 to 4294967295. Above
    // 2147483647 the casts wrap: 4000000000 comes back as -294967296.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::uint32_t>::max())
        throw std::out_of_range(std::string("stoul: out of range in ") + name);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

bool In::boolean(const char* name) { return parseBoolean(text(name), name); }

void In::reals(const char* name, std::vector<double>& values)
{
    // Values are converted in place, so if one fails the vector keeps its new size and the items
    // read before it.
    sequence(name, values, [this](double& v) { v = realValue(); });
}

void In::integers(const char* name, std::vector<int>& values)
{
    sequence(name, values, [this](int& v) {
        const long long x = parseInteger(value(), "value");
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
    Leave leave{ar};
    // vector<bool> has no bool& to hand to the item of sequence(), hence the separate loop. Old
    // contents are dropped, and after a failed item the rest stay false.
    values.assign(childCount(), false);
    for (std::size_t i = 0; i < values.size(); ++i) {
        enterNext();
        Leave leaveItem{ar};
        values[i] = parseBoolean(value(), "value");
    }
}

bool In::guarded(const std::function<void()>& body, std::string* error)
{
    // Only std::exception is turned into false; anything else thrown by body passes on to the
    // caller.
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return false;
    }
}

} // namespace projectxml
