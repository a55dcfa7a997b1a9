#pragma once
// Tables of borehole data read as rows of text cells: delimited text (CSV,
// TXT, any other suffix), XLSX workbooks and ODS spreadsheets. The reader
// knows nothing about boreholes; callers decide what each column means.
//
// Every reading function returns true on success; on failure it sets `error`
// to a translated message and the rows must not be used. Cells are trimmed and
// blank rows are never part of a table.

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

// Rows of text cells, held compactly: the cells of all rows as UTF-8 in one
// block, with a mark after each cell, and a run of empty cells as one count,
// so that a sparse row stays small however wide it is. A row is handed out as
// a QStringList built when it is asked for.
class BoreholeTable {
public:
    // Walks the rows in order.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = QStringList;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = QStringList;

        const_iterator() = default;
        const_iterator(const BoreholeTable* table, std::size_t offset) : table(table), offset(offset) {}
        QStringList operator*() const { return table->rowAt(offset); }
        const_iterator& operator++()
        {
            offset = table->nextRow(offset);
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.offset == b.offset; }
        friend bool operator!=(const const_iterator& a, const const_iterator& b) { return a.offset != b.offset; }

    private:
        const BoreholeTable* table = nullptr;
        std::size_t offset = 0;
    };

    BoreholeTable() = default;
    BoreholeTable(std::initializer_list<QStringList> rows);

    qsizetype size() const { return count; }
    bool isEmpty() const { return count == 0; }
    // Row `row` (0 to size() - 1).
    QStringList at(qsizetype row) const;
    QStringList first() const { return at(0); }
    QStringList last() const { return at(count - 1); }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, cells.size()}; }

    void append(const QStringList& row);
    void clear();
    // Room for about `bytes` bytes of cell text.
    void reserve(std::size_t bytes) { cells.reserve(bytes); }
    // Gives back the room reserved beyond what the rows take.
    void squeeze();
    // Bytes held for the rows.
    std::size_t storageBytes() const
    {
        return cells.capacity() + index.capacity() * sizeof(std::size_t);
    }

    friend bool operator==(const BoreholeTable& a, const BoreholeTable& b)
    {
        return a.count == b.count && a.cells == b.cells;
    }
    friend bool operator!=(const BoreholeTable& a, const BoreholeTable& b) { return !(a == b); }

private:
    QStringList rowAt(std::size_t offset) const;
    std::size_t nextRow(std::size_t offset) const;

    std::string cells;               // every row's cells, each followed by its mark
    std::vector<std::size_t> index;  // where every indexStep-th row starts
    qsizetype count = 0;
};

// Largest archive member the spreadsheet readers unpack, in bytes.
constexpr qint64 boreholeTableMaxEntryBytes = 64LL * 1024 * 1024;
// Largest number of cells (padding included) a spreadsheet may expand to.
constexpr qint64 boreholeTableMaxCells = 4LL * 1024 * 1024;
// Columns of a worksheet: A to XFD; also the most fields a line of delimited
// text may hold.
constexpr int boreholeTableMaxColumns = 16384;
// Largest number of elements one XML part of a spreadsheet may hold: three
// for each cell of the budget (c, is and t, or table-cell, p and a span) and
// one for each row a worksheet can have.
constexpr qint64 boreholeTableMaxPartElements = 3 * boreholeTableMaxCells + 1048576;

// Chooses the reader by suffix (case-insensitive): "xlsx", "ods", otherwise
// delimited text with `delimiter` (a null QChar detects it). `note` (when
// given) receives a translated remark on how a text file was decoded when it
// was not UTF-8 (see readTextLines), and is left as it was otherwise.
bool readBoreholeTable(const QString& path, BoreholeTable& rows, QString& error, QChar delimiter = QChar(),
                       QString* note = nullptr);
bool readDelimitedTextTable(const QString& path, BoreholeTable& rows, QString& error, QChar delimiter = QChar(),
                            QString* note = nullptr);
bool readXlsxTable(const QString& path, BoreholeTable& rows, QString& error);
bool readOdsTable(const QString& path, BoreholeTable& rows, QString& error);

// The lines of a UTF-8 text file (line ends stripped); files larger than
// boreholeTableMaxEntryBytes are refused before they are read. A file that is
// not valid UTF-8 is read in the system's 8-bit encoding (Latin-1 where the
// system's is UTF-8, as on Linux and macOS), and `note` (when given) says so.
bool readTextLines(const QString& path, QStringList& lines, QString& error, QString* note = nullptr);

// A text file held as its bytes, one copy of the file, and taken line by line:
// each line is decoded when it is asked for, which costs far less memory than
// the decoded lines of the whole file. The encoding is that of readTextLines,
// chosen for the whole file; carriage returns are dropped and lines end at
// '\n'. A line is named by the offset where it starts; offsets fit in 32 bits.
class TextFileLines {
public:
    // False with a translated message when the file cannot be opened or is
    // larger than boreholeTableMaxEntryBytes.
    bool read(const QString& path, QString& error);
    // The text is not UTF-8 and is read in the system's 8-bit encoding.
    bool isFallbackEncoding() const { return fallback; }
    // Name of the 8-bit encoding used for text that is not UTF-8.
    static QString fallbackEncodingName();

    // Offset of the first line; lines run while the offset is below end().
    qsizetype first() const { return begin; }
    qsizetype end() const { return bytes.size(); }
    // Offset of the line after the one at `at`.
    qsizetype next(qsizetype at) const;
    // The line at `at`, decoded, without its line end; empty for an offset
    // outside the text.
    QString line(qsizetype at) const;

private:
    qsizetype lineEnd(qsizetype at) const;

    QByteArray bytes;
    qsizetype begin = 0; // after a UTF-8 byte order mark
    bool fallback = false;
};

// One member of a zip archive, read whole; members larger than
// boreholeTableMaxEntryBytes are refused before anything is allocated.
bool readZipEntry(const QString& archivePath, const QString& entryName, QByteArray& bytes, QString& error);
// Name of the member starting with `prefix` and ending with `suffix` that is
// smallest in case-sensitive order; empty when none (or no archive).
QString findFirstZipEntry(const QString& archivePath, const QString& prefix, const QString& suffix);
// Member name of the first worksheet in the workbook's own sheet order, from
// xl/workbook.xml and its relationships; findFirstZipEntry when those parts
// are missing or do not name an existing worksheet.
QString firstXlsxWorksheet(const QString& archivePath);

// Fields of one line: double quotes group text and are removed (two in a row
// inside quotes give one), fields are trimmed, a run of spaces is one space
// delimiter. Always at least one field; splitting stops after
// boreholeTableMaxColumns + 1 fields, so a longer list marks a line that holds
// more fields than a row may.
QStringList splitDelimitedLine(const QString& line, QChar delimiter);

// The number in `text` ('.' decimal point, exponent allowed; a ',' decimal
// separator is accepted too), or NaN. Infinities and NaN written in the text
// are refused like any other non-number.
double parseTableNumber(const QString& text, bool* ok = nullptr);
// The number of a table cell that was written as QString::number(stored,
// format, precision): `stored` itself, unrounded, while the cell still reads
// so; otherwise parseTableNumber of the text as typed.
double tableCellNumber(const QString& text, double stored, char format, int precision, bool* ok = nullptr);
