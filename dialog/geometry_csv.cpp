#include "geometry_csv.h"

#include "number_text.h"
#include "text_line_helpers.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace geometrycsv {

const char* const BlankChoice = "(blank space)";
const char* const TabChoice = "(tab)";

namespace {

// Geometry files hold a few hundred lines; anything far larger is not one.
constexpr qint64 MaxFileBytes = 64LL * 1024 * 1024;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Calls field(text) for every field of a line, as splitFields cuts it, until
// it returns false; false then.
template <class Field>
bool forEachField(std::string_view text, char separator, Field&& field)
{
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == separator) {
            ++i;
            continue;
        }
        if (text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            if (close != std::string_view::npos) {
                if (!field(text.substr(i + 1, close - i - 1)))
                    return false;
                i = close + 1;
                continue;
            }
        }
        const std::size_t end = std::min(text.find(separator, i), text.size());
        if (!field(text.substr(i, end - i)))
            return false;
        i = end;
    }
    return true;
}

bool numberOf(std::string_view text, char separator, double* value)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return false;
    std::string withPoint;
    if (separator != ',') {
        const std::size_t comma = text.find(',');
        if (comma != std::string_view::npos && text.find(',', comma + 1) == std::string_view::npos
            && text.find('.') == std::string_view::npos) {
            withPoint.assign(text);
            withPoint[comma] = '.';
            text = withPoint;
        }
    }
    const auto parsed = numtext::toDouble(text);
    if (!parsed || !std::isfinite(*parsed))
        return false;
    *value = *parsed;
    return true;
}

// The lines of a file, read a block at a time: only the line being read is
// held, never the whole text.
class LineReader {
public:
    // False (with the reason) when the file cannot be opened or is too large
    // to be a geometry file.
    bool open(const std::string& path, ReadReport& report)
    {
        file.setFileName(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly)) {
            report.error = "cannot open the file";
            return false;
        }
        if (file.size() > MaxFileBytes) {
            report.error = "the file is too large to be a geometry file";
            return false;
        }
        size = std::size_t(std::max<qint64>(file.size(), 0));
        block.resize(std::size_t(1) << 16);
        return true;
    }
    std::size_t sizeAtOpening() const { return size; }

    // The next line without its line feed; false at the end of the file or
    // (with the reason) when it cannot be read or grew too large. A UTF-8 byte
    // order mark at the start of the file is not part of the first line.
    bool next(std::string_view& line, ReadReport& report)
    {
        const bool found = nextInFile(line, report);
        if (found && first)
            dropUtf8Mark(line);
        first = false;
        return found;
    }
    bool failed = false;

private:
    bool nextInFile(std::string_view& line, ReadReport& report)
    {
        text.clear();
        for (;;) {
            const void* feed = std::memchr(block.data() + at, '\n', filled - at);
            if (feed) {
                const std::size_t end = std::size_t(static_cast<const char*>(feed) - block.data());
                line = joined(end);
                at = end + 1;
                return true;
            }
            text.append(block.data() + at, filled - at);
            at = filled = 0;
            const qint64 got = ended ? 0 : file.read(block.data(), qint64(block.size()));
            if (got < 0) {
                report.error = "the file cannot be read";
                failed = true;
                return false;
            }
            total += std::size_t(got);
            if (total > std::size_t(MaxFileBytes)) {
                report.error = "the file is too large to be a geometry file";
                failed = true;
                return false;
            }
            if (got == 0) {
                ended = true;
                line = text;
                return !text.empty();
            }
            filled = std::size_t(got);
        }
    }

    // The line ending at block[end]: in the block alone, or after the text
    // carried over from the blocks before.
    std::string_view joined(std::size_t end)
    {
        if (text.empty())
            return std::string_view(block.data() + at, end - at);
        text.append(block.data() + at, end - at);
        return text;
    }

    QFile file;
    std::vector<char> block;
    std::size_t at = 0, filled = 0, total = 0, size = 0;
    bool ended = false;
    bool first = true;
    std::string text; // a line that runs over blocks
};

bool fail(ReadReport* out, ReadReport& report, int line, const std::string& error)
{
    report.line = line;
    report.error = error;
    if (out)
        *out = report;
    return false;
}

std::string quotedIfNeeded(const std::string& id, char separator)
{
    if (id.find(separator) == std::string::npos && id.find('"') == std::string::npos && !id.empty())
        return id;
    std::string out = "\"";
    for (char c : id)
        if (c != '"') // a quote cannot be part of a file name anywhere it matters
            out += c;
    return out + "\"";
}

bool writeText(const std::string& path, const std::string& text)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QByteArray bytes = QByteArray::fromStdString(text);
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

} // namespace

std::vector<std::string> separatorChoices() { return {BlankChoice, ";", ",", TabChoice}; }

char separatorOf(const std::string& choice)
{
    if (choice == BlankChoice)
        return ' ';
    if (choice == TabChoice)
        return '\t';
    if (choice == ";" || choice == ",")
        return choice[0];
    return '\0';
}

std::vector<std::string> splitFields(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    forEachField(line, separator, [&](std::string_view field) {
        fields.emplace_back(field);
        return true;
    });
    return fields;
}

bool parseNumber(const std::string& field, char separator, double* value)
{
    return numberOf(field, separator, value);
}

std::string formatNumber(double value) { return numtext::toString(value); }

namespace {

// The reading loop of both files: with an identifier, the first field of a
// line names the record and the values follow it.
int readRecords(const std::string& path, const std::string& choice, std::vector<std::string>* identifiers,
                Rows& rows, ReadReport* out)
{
    rows.clear();
    if (identifiers)
        identifiers->clear();
    ReadReport report;
    const char separator = separatorOf(choice);
    if (separator == '\0') {
        fail(out, report, 0, "unknown separator");
        return 1;
    }
    LineReader lines;
    if (!lines.open(path, report)) {
        fail(out, report, 0, report.error);
        return 1;
    }
    // Room for as many rows and values as the file's size allows (a value
    // takes two bytes with its separator, a row four), taken from the system
    // only as it is written.
    const std::size_t bytes = lines.sizeAtOpening() + 1;
    rows.reserve(bytes / (identifiers ? 6 : 4), bytes / 2);
    if (identifiers)
        identifiers->reserve(bytes / 6);
    const std::size_t firstValue = identifiers ? 1 : 0;
    bool seenData = false;
    std::string_view line;
    for (int lineNumber = 1; lines.next(line, report); ++lineNumber) {
        std::size_t fieldCount = 0;
        bool anyNumber = false;
        forEachField(line, separator, [&](std::string_view field) {
            double v = 0.0;
            anyNumber = fieldCount++ >= firstValue && numberOf(field, separator, &v);
            return !anyNumber;
        });
        if (fieldCount == 0)
            continue;
        if (!seenData && !anyNumber) {
            seenData = true; // a header line of column names
            continue;
        }
        seenData = true;
        std::size_t index = 0;
        const bool numbers = forEachField(line, separator, [&](std::string_view field) {
            if (index++ < firstValue) {
                if (identifiers)
                    identifiers->emplace_back(field);
                return true;
            }
            double v = 0.0;
            if (!numberOf(field, separator, &v))
                return false;
            rows.addValue(v);
            return true;
        });
        if (!numbers) {
            rows.dropOpenRow();
            if (identifiers && !identifiers->empty() && identifiers->size() > rows.size())
                identifiers->pop_back();
            fail(out, report, lineNumber, "a value of line " + std::to_string(lineNumber) + " is not a number");
            return 1;
        }
        if (rows.openValues() < 2) {
            rows.dropOpenRow();
            fail(out, report, lineNumber, "line " + std::to_string(lineNumber) + " does not hold both x and z");
            return 1;
        }
        rows.closeRow();
        report.rowsRead = rows.size();
    }
    if (lines.failed) {
        fail(out, report, 0, report.error);
        return 1;
    }
    if (out)
        *out = report;
    return 0;
}

} // namespace

std::vector<std::vector<double>> Rows::toVectors() const
{
    std::vector<std::vector<double>> out;
    out.reserve(size());
    for (std::size_t i = 0; i < size(); ++i)
        out.emplace_back((*this)[i], (*this)[i] + columns(i));
    return out;
}

void Rows::clear()
{
    values_.clear();
    ends_.clear();
}

void Rows::reserve(std::size_t rows, std::size_t values)
{
    ends_.reserve(rows);
    values_.reserve(values);
}

int readGeometryCSV(const std::string& path, const std::string& choice, Rows& rows, ReadReport* out)
{
    return readRecords(path, choice, nullptr, rows, out);
}

namespace {

// The readers take numbers only: a value that is none ("nan", "inf") would
// make a file that cannot be read back as written, so none is written.
bool allFinite(const std::vector<std::vector<double>>& rows)
{
    for (const std::vector<double>& row : rows)
        for (double v : row)
            if (!std::isfinite(v))
                return false;
    return true;
}

} // namespace

int writeGeometryCSV(const std::string& path, const std::string& choice, const std::vector<std::vector<double>>& rows)
{
    const char separator = separatorOf(choice);
    if (separator == '\0' || !allFinite(rows))
        return 1;
    std::string text;
    for (const std::vector<double>& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += separator;
            text += formatNumber(row[i]);
        }
        text += '\n';
    }
    return writeText(path, text) ? 0 : 1;
}

int readShotsCSV(const std::string& path, const std::string& choice, std::vector<std::string>& identifiers,
                 Rows& rows, ReadReport* out)
{
    return readRecords(path, choice, &identifiers, rows, out);
}

int writeShotsCSV(const std::string& path, const std::string& choice, const std::vector<std::string>& identifiers,
                  const std::vector<std::vector<double>>& rows)
{
    if (identifiers.size() != rows.size() || !allFinite(rows))
        return 1;
    const char separator = separatorOf(choice);
    if (separator == '\0')
        return 1;
    std::string text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        text += quotedIfNeeded(identifiers[r], separator);
        for (double v : rows[r]) {
            text += separator;
            text += formatNumber(v);
        }
        text += '\n';
    }
    return writeText(path, text) ? 0 : 1;
}

} // namespace geometrycsv
