#include "geometry_csv.h"

#include "number_text.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>
#include <fstream>

namespace geometrycsv {

const char* const BlankChoice = "(blank space)";
const char* const TabChoice = "(tab)";

namespace {

// Geometry files hold a few hundred lines; anything far larger is not one.
constexpr qint64 MaxFileBytes = 64LL * 1024 * 1024;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string trimmed(const std::string& s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Reads the whole file into lines. False (with the reason) when it cannot be
// opened or is too large to be a geometry file.
bool readLines(const std::string& path, std::vector<std::string>& lines, ReadReport& report)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        report.error = "cannot open the file";
        return false;
    }
    if (file.size() > MaxFileBytes) {
        report.error = "the file is too large to be a geometry file";
        return false;
    }
    const QByteArray all = file.readAll();
    std::string line;
    for (char c : all) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return true;
}

// Values of fields[first..]; false at the first field that is no number.
bool numbersOf(const std::vector<std::string>& fields, std::size_t first, char separator, std::vector<double>& out)
{
    out.clear();
    for (std::size_t i = first; i < fields.size(); ++i) {
        double v = 0.0;
        if (!parseNumber(fields[i], separator, &v))
            return false;
        out.push_back(v);
    }
    return true;
}

bool anyNumber(const std::vector<std::string>& fields, std::size_t first, char separator)
{
    for (std::size_t i = first; i < fields.size(); ++i) {
        double v = 0.0;
        if (parseNumber(fields[i], separator, &v))
            return true;
    }
    return false;
}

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
    std::string text = line;
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == separator) {
            ++i;
            continue;
        }
        if (text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            if (close != std::string::npos) {
                fields.push_back(text.substr(i + 1, close - i - 1));
                i = close + 1;
                continue;
            }
        }
        const std::size_t end = std::min(text.find(separator, i), text.size());
        fields.push_back(text.substr(i, end - i));
        i = end;
    }
    return fields;
}

bool parseNumber(const std::string& field, char separator, double* value)
{
    std::string text = trimmed(field);
    if (separator != ',') {
        const std::size_t comma = text.find(',');
        if (comma != std::string::npos && text.find(',', comma + 1) == std::string::npos
            && text.find('.') == std::string::npos)
            text[comma] = '.';
    }
    if (text.empty())
        return false;
    const auto parsed = numtext::toDouble(text);
    if (!parsed || !std::isfinite(*parsed))
        return false;
    *value = *parsed;
    return true;
}

std::string formatNumber(double value) { return numtext::toString(value); }

namespace {

// The reading loop of both files: with an identifier, the first field of a
// line names the record and the values follow it.
int readRecords(const std::string& path, const std::string& choice, std::vector<std::string>* identifiers,
                std::vector<std::vector<double>>& rows, ReadReport* out)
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
    std::vector<std::string> lines;
    if (!readLines(path, lines, report)) {
        fail(out, report, 0, report.error);
        return 1;
    }
    const std::size_t firstValue = identifiers ? 1 : 0;
    bool seenData = false;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const int lineNumber = int(n) + 1;
        const std::vector<std::string> fields = splitFields(lines[n], separator);
        if (fields.empty())
            continue;
        if (!seenData && !anyNumber(fields, firstValue, separator)) {
            seenData = true; // a header line of column names
            continue;
        }
        seenData = true;
        std::vector<double> values;
        if (!numbersOf(fields, firstValue, separator, values)) {
            fail(out, report, lineNumber, "a value of line " + std::to_string(lineNumber) + " is not a number");
            return 1;
        }
        if (identifiers)
            identifiers->push_back(fields[0]);
        if (values.size() < 2) {
            fail(out, report, lineNumber, "line " + std::to_string(lineNumber) + " does not hold both x and z");
            return 1;
        }
        rows.push_back(values);
        report.rowsRead = rows.size();
    }
    if (out)
        *out = report;
    return 0;
}

} // namespace

int readGeometryCSV(const std::string& path, const std::string& choice, std::vector<std::vector<double>>& rows,
                    ReadReport* out)
{
    return readRecords(path, choice, nullptr, rows, out);
}

int writeGeometryCSV(const std::string& path, const std::string& choice, const std::vector<std::vector<double>>& rows)
{
    const char separator = separatorOf(choice);
    if (separator == '\0')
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
                 std::vector<std::vector<double>>& rows, ReadReport* out)
{
    return readRecords(path, choice, &identifiers, rows, out);
}

int writeShotsCSV(const std::string& path, const std::string& choice, const std::vector<std::string>& identifiers,
                  const std::vector<std::vector<double>>& rows)
{
    if (identifiers.size() != rows.size())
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
