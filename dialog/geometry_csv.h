#pragma once
// Delimited text files of the geometry dialogs: the geophone file (x and z of
// one geophone per line) and the shot file (an identifier, x and z of one shot
// per line), with the separator the user picks in SelectCSVDelimiterDialog.
// Positions are metres in both files, whatever the display units.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace geometrycsv {

// The texts the separator dialog offers, in its order.
extern const char* const BlankChoice; // "(blank space)"
extern const char* const TabChoice;   // "(tab)"
std::vector<std::string> separatorChoices();

// The separator character of a choice text: blank, tab, ';' or ','. An
// unknown text gives '\0'.
char separatorOf(const std::string& choice);

// Fields of a line: the non-empty runs between separators (runs of separators
// count as one, separators at either end give nothing). A trailing carriage
// return is dropped first. A field that starts with a double quote runs to the
// closing quote and may hold the separator; the quotes are removed.
std::vector<std::string> splitFields(const std::string& line, char separator);

// The number a field holds: the whole field (blanks around it allowed) must be
// a decimal number. When the separator is not a comma, a single decimal comma
// is read as a decimal point ("1,5" is 1.5). False when the field is no number.
bool parseNumber(const std::string& field, char separator, double* value);

// Text of a value in a file: the shortest text that reads back to the same
// double, with a decimal point.
std::string formatNumber(double value);

// Rows of numbers as a reader gives them, held compactly: the values of every
// row in one block (a short line of a file costs about its size, not the
// hundred bytes a list per row would).
class Rows {
public:
    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    // The values of row i, columns(i) of them.
    const double* operator[](std::size_t i) const { return values_.data() + start(i); }
    std::size_t columns(std::size_t i) const { return ends_[i] - start(i); }
    std::vector<std::vector<double>> toVectors() const;

    void clear();
    void reserve(std::size_t rows, std::size_t values);
    // A row is built value by value, then closed or dropped.
    void addValue(double v) { values_.push_back(v); }
    std::size_t openValues() const { return values_.size() - (ends_.empty() ? 0 : ends_.back()); }
    void closeRow() { ends_.push_back(std::uint32_t(values_.size())); }
    void dropOpenRow() { values_.resize(ends_.empty() ? 0 : ends_.back()); }

private:
    std::size_t start(std::size_t i) const { return i == 0 ? 0 : ends_[i - 1]; }
    std::vector<double> values_;
    std::vector<std::uint32_t> ends_; // a file holds far fewer than 2^32 values
};

// Outcome of a reader: on failure `error` says why and `rowsRead` counts the
// lines accepted before it.
struct ReadReport {
    std::size_t rowsRead = 0;
    int line = 0; // 1-based line of the failure, 0 when the file could not be read
    std::string error;
};

// Geophone file. Every line with fields must hold at least two numbers (more are
// kept in the row); a first line without any number is a header and skipped.
// Returns 0 on success, 1 on failure (rows keeps what was read before it).
int readGeometryCSV(const std::string& path, const std::string& choice, Rows& rows,
                    ReadReport* report = nullptr);
// One line per row, values joined by the separator. 0 on success, 1 when the
// file cannot be written or the choice is unknown.
int writeGeometryCSV(const std::string& path, const std::string& choice, const std::vector<std::vector<double>>& rows);

// Shot file: identifier then at least two numbers per line; a first line whose
// value fields hold no number is a header and skipped. 0 on success, 1 on
// failure (both outputs keep what was read before it).
int readShotsCSV(const std::string& path, const std::string& choice, std::vector<std::string>& identifiers,
                 Rows& rows, ReadReport* report = nullptr);
// Identifier, separator, values; an identifier holding the separator or a
// quote is written between double quotes. 1 when the two lists differ in
// length (nothing written), the file cannot be written or the choice is unknown.
int writeShotsCSV(const std::string& path, const std::string& choice, const std::vector<std::string>& identifiers,
                  const std::vector<std::vector<double>>& rows);

} // namespace geometrycsv
