// Delimited text, XLSX and ODS tables of borehole data.
#include "borehole_table_reader.h"

#include "xml_limits.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

QString tr(const char* text)
{
    // The context is a fixed string because these are free functions without a class to supply
    // one. Translations are looked up under this name, so changing it loses them.
    return QCoreApplication::translate("BoreholeTableReader", text);
}

// Closes a libzip archive on every path.
struct ZipArchive {
    zip_t* archive = nullptr;
    explicit ZipArchive(const QString& path)
    {
        int error = 0;
        // The error code is not kept: a failed open leaves `archive` null, and that is what users
        // of this struct have to test before they call libzip with it.
        archive = zip_open(path.toUtf8().constData(), ZIP_RDONLY, &error);
    }
    ~ZipArchive()
    {
        // The archive is opened read-only, so there is nothing to write back; zip_discard frees
        // the handle without attempting to save.
        if (archive)
            zip_discard(archive);
    }
    // A copy would hold the same handle, and both destructors would release it.
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
};

// Cells of a table as it grows, counted against boreholeTableMaxCells or a
// smaller limit.
class CellBudget {
public:
    explicit CellBudget(qint64 limit = boreholeTableMaxCells) : limit(std::min(limit, boreholeTableMaxCells)) {}
    // The count also grows when the answer is false, so a spent budget stays spent. With a limit
    // of 10, taking 6 succeeds, taking 5 more makes 11 and fails, and so does every later request.
    bool take(qint64 cells)
    {
        used += cells;
        return used <= limit;
    }

private:
    qint64 limit;
    qint64 used = 0;
};

QString rowTooWide(qsizetype row, const QString& path)
{
    // All three texts go into one arg() call, which fills the places in a single pass. With
    // chained calls, a "%3" inside the path would be taken for a placeholder.
    return tr("Row %1 of %2 holds more than %3 cells")
        .arg(QString::number(row), path, QString::number(boreholeTableMaxColumns));
}

QString lineTooWide(qsizetype line, const QString& path)
{
    return tr("Line %1 of %2 holds more than %3 fields")
        .arg(QString::number(line), path, QString::number(boreholeTableMaxColumns));
}

// Appends a row to the table unless the cell budget is spent.
bool keepRow(BoreholeTable& rows, const QStringList& row, CellBudget& budget, const QString& path, QString& error)
{
    // The cells are charged before the row is stored, so the row that breaks the limit never
    // reaches the table. Earlier rows stay in it; clearing them is up to the caller.
    if (!budget.take(row.size())) {
        error = tr("File %1 holds more cells than can be imported").arg(path);
        return false;
    }
    rows.append(row);
    return true;
}

// Column index of a cell reference such as "C7" (A = 0); -1 when the reference
// has no leading letters, -2 when it lies beyond column XFD.
int columnOfReference(QStringView reference)
{
    // The letters are read as a base-26 number with digits 1 to 26, and the final minus one makes
    // it zero-based. "C7" gives 3, stops at the 7 and returns 2; "AA1" gives 1, then 1 * 26 + 1 =
    // 27, and returns 26. Small letters count like capitals.
    qint64 column = 0;
    int letters = 0;
    for (QChar c : reference) {
        const QChar u = c.toUpper();
        if (u < QLatin1Char('A') || u > QLatin1Char('Z'))
            break;
        column = column * 26 + (u.unicode() - 'A' + 1);
        ++letters;
        // Testing inside the loop, after each letter, also keeps a very long run of letters from
        // overflowing the number.
        if (column > boreholeTableMaxColumns)
            return -2;
    }
    return letters == 0 ? -1 : int(column - 1);
}

// The strings of a shared-strings part; false when its XML is damaged.
bool sharedStringsOf(const QByteArray& xml, QStringList& strings)
{
    QXmlStreamReader reader(xml);
    QString current;
    bool inItem = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (reader.name() == QLatin1String("si")) {
                current.clear();
                inItem = true;
            } else if (inItem && reader.name() == QLatin1String("t")) {
                // One item may spread its text over several "t" elements, as formatted runs do, so
                // the pieces are joined. readElementText also moves the reader past the closing
                // tag.
                current += reader.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("si")) {
            // An item without text is appended too. Cells refer to these strings by position, so
            // leaving one out would shift all that follow.
            strings.append(current);
            current.clear();
            inItem = false;
        }
    }
    // The loop also ends at the first XML error, so reaching the end says nothing by itself about
    // whether the part was complete.
    return !reader.hasError();
}

// One XML part of a workbook, refused when it is nested too deeply or holds
// more elements than a sheet may.
bool readXmlPart(const QString& path, const QString& entry, QByteArray& xml, QString& error)
{
    // readZipEntry limits the size of the part; the check below then looks at its structure before
    // a QXmlStreamReader gets to see it. An empty answer from refusal() means the part is
    // accepted.
    if (!readZipEntry(path, entry, xml, error))
        return false;
    const std::string refused = xmllimits::refusal(std::string_view(xml.constData(), std::size_t(xml.size())),
                                                   std::size_t(boreholeTableMaxPartElements));
    if (refused.empty())
        return true;
    xml.clear();
    error = tr("Entry %1 in %2 cannot be read: %3").arg(entry, path, QString::fromStdString(refused));
    return false;
}

// Target of the relationship `id` in a .rels part, as a member name below "xl/".
QString relationshipTarget(const QByteArray& rels, const QString& id)
{
    QXmlStreamReader reader(rels);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("Relationship")
            || reader.attributes().value(QLatin1String("Id")) != id)
            continue;
        const QString target = reader.attributes().value(QLatin1String("Target")).toString();
        // Archive members carry no leading slash. "/xl/worksheets/sheet1.xml" loses its slash,
        // while "worksheets/sheet1.xml" is relative to the workbook's folder and gets "xl/" in
        // front; both name the same member.
        return target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
    }
    return {};
}

// A repeat count of an ODS row or cell: 1 when missing, not a number or below
// 1; a count beyond `cap` is cut to cap + 1, which still trips the cap when
// the copies are kept.
qint64 repeatAttribute(const QXmlStreamReader& reader, QLatin1String name, qint64 cap)
{
    bool ok = false;
    const qint64 n = reader.attributes().value(name).toLongLong(&ok);
    // With a cap of 100, a count of 5000 becomes 101. The callers can then add and loop over the
    // number without overflow, and their own limit still sees that it is too large.
    return !ok || n < 1 ? 1 : std::min(n, cap + 1);
}

bool zipHasEntry(const QString& archivePath, const QString& name)
{
    // Opens the archive anew for this one question and closes it on return. A file that cannot be
    // opened counts as not holding the entry; with flags 0 the name must match in case and full
    // path.
    ZipArchive zip(archivePath);
    return zip.archive && zip_name_locate(zip.archive, name.toUtf8().constData(), 0) >= 0;
}

} // namespace

// ---------------------------------------------------------------------------
// BoreholeTable. Three bytes never occur in UTF-8 text and mark the
// structure: cellEnd after a cell that more cells of its row follow, rowEnd
// after the last cell of a row, and emptyRun in front of the decimal count of
// a run of empty cells (which then ends with its own cell or row mark). A row
// of no cells is a run of none.

namespace {

// The casts to char matter: where char is signed, an element of `cells` holds a negative value and
// would never equal the plain integer 0xFF.
constexpr char cellEnd = char(0xFF);
constexpr char rowEnd = char(0xFE);
constexpr char emptyRun = char(0xFD);
// Rows between two entries of the row index.
constexpr qsizetype indexStep = 16;

// Returns the position of the next cell or row mark at or after `from`, or the size of the text
// when there is none. An emptyRun byte does not stop it, because the run's count still belongs to
// the same piece.
std::size_t markAfter(const std::string& cells, std::size_t from)
{
    while (from < cells.size() && cells[from] != cellEnd && cells[from] != rowEnd)
        ++from;
    return from;
}

} // namespace

BoreholeTable::BoreholeTable(std::initializer_list<QStringList> rows)
{
    for (const QStringList& row : rows)
        append(row);
}

// The row a, empty, empty, b is stored as a, cellEnd, emptyRun, 2, cellEnd, b, rowEnd. Each piece
// is first closed with cellEnd, and the last of these marks is turned into rowEnd at the end.
void BoreholeTable::append(const QStringList& row)
{
    // Noted before anything of the row is written, so the entry is the offset of the row's first
    // byte. Rows 0, 16, 32 and so on get one, and at() depends on exactly this spacing.
    if (count % indexStep == 0)
        index.push_back(cells.size());
    qsizetype empties = 0;
    const auto endRun = [&] {
        // Writes out the empty cells counted so far. A single one is just its mark with no text in
        // front; only two or more are worth a count.
        if (empties > 1) {
            cells += emptyRun;
            cells += std::to_string(empties);
            cells += cellEnd;
        } else if (empties == 1) {
            cells += cellEnd;
        }
        empties = 0;
    };
    for (const QString& cell : row) {
        if (cell.isEmpty()) {
            ++empties;
            continue;
        }
        endRun();
        const QByteArray text = cell.toUtf8();
        cells.append(text.constData(), std::size_t(text.size()));
        cells += cellEnd;
    }
    // A row without cells has to differ from a row with one empty cell. The first is stored as a
    // run of 0, the second as a bare mark, and rowAt() gives back no cell and one cell
    // respectively.
    if (row.isEmpty()) {
        cells += emptyRun;
        cells += '0';
        cells += cellEnd;
    }
    // Empty cells at the end of the row have no text after them to trigger the write, so they are
    // flushed here. After this at least one mark has been written, which the next line relies on.
    endRun();
    cells.back() = rowEnd; // the last cell's mark ends the row
    ++count;
}

void BoreholeTable::clear()
{
    // Swapping with a temporary gives the memory back; clear() on the string and the vector would
    // usually keep their capacity.
    std::string().swap(cells);
    std::vector<std::size_t>().swap(index);
    count = 0;
}

void BoreholeTable::squeeze()
{
    cells.shrink_to_fit();
    index.shrink_to_fit();
}

std::size_t BoreholeTable::nextRow(std::size_t offset) const
{
    // Text cannot contain the row mark, so the end of a row is found by a plain byte search
    // without decoding its cells. If no mark follows, the result is the end of the data.
    const void* end = std::memchr(cells.data() + offset, static_cast<unsigned char>(rowEnd), cells.size() - offset);
    return end ? std::size_t(static_cast<const char*>(end) - cells.data()) + 1 : cells.size();
}

QStringList BoreholeTable::rowAt(std::size_t offset) const
{
    QStringList row;
    while (offset < cells.size()) {
        const std::size_t mark = markAfter(cells, offset);
        // The first byte of a piece tells what it is: emptyRun means the digits up to the mark are
        // a number of empty cells, and anything else is the text of one cell, possibly of length
        // zero.
        if (cells[offset] == emptyRun) {
            const qsizetype n = std::stoll(cells.substr(offset + 1, mark - offset - 1));
            for (qsizetype i = 0; i < n; ++i)
                row.append(QString());
        } else {
            row.append(QString::fromUtf8(cells.data() + offset, qsizetype(mark - offset)));
        }
        // The mark behind the piece decides whether another cell follows. After rowEnd the next
        // byte already belongs to the following row.
        if (mark >= cells.size() || cells[mark] == rowEnd)
            break;
        offset = mark + 1;
    }
    return row;
}

QStringList BoreholeTable::at(qsizetype row) const
{
    if (row < 0 || row >= count)
        throw std::out_of_range("borehole table row out of range");
    // Jumps to the nearest indexed row at or before the wanted one and skips forward from there.
    // Row 35 starts from entry 2, which is row 32, and takes three steps; there are never more
    // than 15.
    std::size_t offset = index[std::size_t(row / indexStep)];
    for (qsizetype r = row - row % indexStep; r < row; ++r)
        offset = nextRow(offset);
    return rowAt(offset);
}

double parseTableNumber(const QString& text, bool* ok)
{
    const QString trimmed = text.trimmed();
    // Group separators are rejected so that "1,234" is not read as 1234. It fails here and is read
    // as 1.234 in the second attempt, with the comma as decimal mark. "1.234,5" becomes "1.234.5"
    // there and is no number.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool converted = false;
    double value = c.toDouble(trimmed, &converted);
    if (!converted) {
        QString commas = trimmed;
        commas.replace(QLatin1Char(','), QLatin1Char('.'));
        value = c.toDouble(commas, &converted);
    }
    // The conversion accepts words such as "inf" and "nan"; for a table cell they count as not
    // being a number.
    if (converted && !std::isfinite(value))
        converted = false;
    if (ok)
        *ok = converted;
    return converted ? value : std::numeric_limits<double>::quiet_NaN();
}

double tableCellNumber(const QString& text, double stored, char format, int precision, bool* ok)
{
    // A cell shows a rounded number. If its text is still what `stored` prints as, the full value
    // is returned: 12.3456 shown as 12.35 with format 'f' and precision 2 stays 12.3456. Text that
    // differs is parsed.
    if (std::isfinite(stored) && text == QString::number(stored, format, precision)) {
        if (ok)
            *ok = true;
        return stored;
    }
    return parseTableNumber(text, ok);
}

// Walks the line once, with `quoted` telling whether a delimiter is ordinary text. With a
// semicolon as delimiter, the line a;"b;c";"d""e" gives the fields a, b;c and d"e. A quote that is
// never closed takes in the rest of the line.
QStringList splitDelimitedLine(const QString& line, QChar delimiter)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"')) {
            // Inside quotes, two quote characters stand for one in the text; the second is skipped
            // so that it does not end the quoted part.
            if (quoted && i + 1 < n && line.at(i + 1) == QLatin1Char('"')) {
                field += QLatin1Char('"');
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == delimiter && !quoted) {
            // A copy of exactly the field's size; the buffer is used again.
            fields.append(QStringView(field).trimmed().toString());
            field.resize(0);
            // Stops splitting as soon as the line is too wide. The result then has one field more
            // than allowed, which is how the caller recognises it, so the test there must stay
            // "greater than".
            if (fields.size() > boreholeTableMaxColumns)
                return fields;
            // Columns aligned with several spaces count as separated once: "1   2" gives two
            // fields. Other delimiters are not merged, so two semicolons in a row enclose an empty
            // field.
            if (delimiter == QLatin1Char(' '))
                while (i + 1 < n && line.at(i + 1) == QLatin1Char(' '))
                    ++i;
        } else {
            field += c;
        }
    }
    // The last field has no delimiter behind it and is added here, so even an empty line yields
    // one empty field.
    fields.append(QStringView(field).trimmed().toString());
    return fields;
}

bool TextFileLines::read(const QString& path, QString& error)
{
    // State from an earlier file is reset first, so one object can read several files in turn and
    // is left empty when opening fails.
    bytes.clear();
    begin = 0;
    fallback = false;
    // Read as bytes: a text-mode read would drop the carriage returns out of
    // UTF-16 text and shift every character after them; line() drops them.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = tr("Cannot open file %1").arg(path);
        return false;
    }
    if (file.size() > boreholeTableMaxEntryBytes) {
        error = tr("File %1 is too large to be imported").arg(path);
        return false;
    }
    bytes = file.readAll();
    if (bytes.size() > boreholeTableMaxEntryBytes) { // a device that did not tell its size
        bytes.clear();
        error = tr("File %1 is too large to be imported").arg(path);
        return false;
    }
    // Text with a UTF-16 or UTF-32 byte order mark (a spreadsheet's "Unicode
    // text") is decoded whole and kept as UTF-8.
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    // A UTF-8 mark needs no conversion and is stepped over further down.
    if (marked && *marked != QStringConverter::Utf8) {
        const bool utf32 = *marked == QStringConverter::Utf32 || *marked == QStringConverter::Utf32LE ||
                           *marked == QStringConverter::Utf32BE;
        QStringDecoder wide(*marked);
        const QString text = wide.decode(bytes);
        // UTF-16 text comes in units of 2 bytes and UTF-32 in units of 4, so a length that is no
        // multiple of the unit means that the file ends within one.
        if (wide.hasError() || bytes.size() % (utf32 ? 4 : 2) != 0) { // also a character cut at the end
            bytes.clear();
            error = tr("File %1 starts as Unicode text but is not readable as such").arg(path);
            return false;
        }
        // From here on the bytes are UTF-8 in this case too, so line breaks can be searched for as
        // single bytes, which would not work in UTF-16.
        bytes = text.toUtf8();
    }
    // Decoded a piece at a time into a scratch buffer, only to learn whether
    // the whole text is UTF-8.
    constexpr qsizetype piece = 1 << 16;
    // One decoder serves all pieces because it remembers an unfinished character: a multi-byte
    // sequence cut by the 65,536-byte boundary is completed by the next piece and not taken for an
    // error.
    QStringDecoder utf8(QStringConverter::Utf8);
    std::vector<QChar> scratch(std::size_t(utf8.requiredSpace(piece)));
    for (qsizetype at = 0; at < bytes.size() && !utf8.hasError(); at += piece)
        utf8.appendToBuffer(scratch.data(), QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
    // The choice holds for the whole file: a single invalid sequence makes line() decode every
    // line with the 8-bit encoding, so one file is never read in two encodings.
    fallback = utf8.hasError();
    if (!fallback && bytes.startsWith("\xEF\xBB\xBF"))
        begin = 3;
    return true;
}

// The name is shown to the user, so its two branches must agree with the decoding that line() does
// under the same condition.
QString TextFileLines::fallbackEncodingName()
{
#ifdef Q_OS_WIN
    return tr("the system's 8-bit encoding");
#else
    return QStringLiteral("Latin-1 (ISO 8859-1)");
#endif
}

qsizetype TextFileLines::lineEnd(qsizetype at) const
{
    const qsizetype end = bytes.indexOf('\n', at);
    // The last line may lack a newline; it then ends where the bytes end.
    return end < 0 ? bytes.size() : end;
}

qsizetype TextFileLines::next(qsizetype at) const
{
    const qsizetype end = lineEnd(at);
    // Steps over the newline if there is one. After the last line the result is the size of the
    // bytes in either case, so a newline at the end of the file does not start another line.
    return end < bytes.size() ? end + 1 : end;
}

QString TextFileLines::line(qsizetype at) const
{
    // An offset equal to the size is accepted and gives an empty line; anything beyond would make
    // sliced() read outside the data.
    if (at < 0 || at > bytes.size())
        return QString();
    QByteArrayView text = QByteArrayView(bytes).sliced(at, lineEnd(at) - at);
    // Files with CR LF line ends leave the carriage return at the end of the line. Just one is
    // removed, and only there.
    if (text.endsWith('\r'))
        text.chop(1);
    if (!fallback) {
        // A byte order mark inside the text is a character like any other;
        // the one in front of the file is skipped by first().
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return utf8(text);
    }
#ifdef Q_OS_WIN
    QStringDecoder local(QStringConverter::System);
    return local(text);
#else
    return QString::fromLatin1(text);
#endif
}

bool readTextLines(const QString& path, QStringList& lines, QString& error, QString* note)
{
    TextFileLines text;
    if (!text.read(path, error))
        return false;
    // The note is written only when the fallback was used and is otherwise left as it was, so a
    // caller can test it for text afterwards. A null pointer means that nobody wants it.
    if (text.isFallbackEncoding() && note)
        *note = tr("%1 is not UTF-8 text: it was read as %2.").arg(path, TextFileLines::fallbackEncodingName());
    lines.clear();
    for (qsizetype at = text.first(); at < text.end(); at = text.next(at))
        lines.append(text.line(at));
    return true;
}

bool readDelimitedTextTable(const QString& path, BoreholeTable& rows, QString& error, QChar delimiter, QString* note)
{
    // The lines are decoded one at a time from the file's bytes: the table
    // holds the only other copy of the text.
    TextFileLines text;
    if (!text.read(path, error))
        return false;
    if (text.isFallbackEncoding() && note)
        *note = tr("%1 is not UTF-8 text: it was read as %2.").arg(path, TextFileLines::fallbackEncodingName());

    // A null delimiter asks for detection: the candidate that occurs most often in the sample
    // lines is taken. Any other character is used as given.
    if (delimiter.isNull()) {
        QStringList sample; // the first ten lines that are not blank
        for (qsizetype at = text.first(); at < text.end() && sample.size() < 10; at = text.next(at)) {
            QString line = text.line(at);
            if (!line.trimmed().isEmpty())
                sample.append(std::move(line));
        }
        const QChar candidates[] = {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('\t'), QLatin1Char(' ')};
        // Starting below zero lets the first candidate win even with no occurrence. Since a later
        // one must be strictly more frequent, ties go to the earlier: one semicolon and one comma
        // give the semicolon, and a file with none of the four is read as a single column.
        qint64 best = -1;
        delimiter = candidates[0];
        for (QChar candidate : candidates) {
            qint64 count = 0;
            for (const QString& line : sample)
                count += line.count(candidate);
            if (count > best) {
                best = count;
                delimiter = candidate;
            }
        }
    }

    rows.clear();
    // Sized from the bytes of the text so that the table need not be moved again and again while
    // it grows; squeeze() gives back what was not needed.
    rows.reserve(std::size_t(text.end() - text.first()));
    CellBudget budget;
    qsizetype lineNumber = 0;
    for (qsizetype at = text.first(); at < text.end(); at = text.next(at)) {
        // Blank lines are counted before they are skipped, so the number in an error message is
        // the line's number in the file.
        ++lineNumber;
        const QString line = text.line(at);
        if (line.trimmed().isEmpty())
            continue;
        const QStringList row = splitDelimitedLine(line, delimiter);
        if (row.size() > boreholeTableMaxColumns) {
            error = lineTooWide(lineNumber, path);
            // A failed import leaves no half-filled table behind; the cell limit below is treated
            // the same way.
            rows.clear();
            return false;
        }
        if (!keepRow(rows, row, budget, path, error)) {
            rows.clear();
            return false;
        }
    }
    rows.squeeze();
    // Reached when the file has no bytes as well as when all its lines are blank.
    if (rows.isEmpty()) {
        error = tr("File %1 is empty").arg(path);
        return false;
    }
    return true;
}

bool readZipEntry(const QString& archivePath, const QString& entryName, QByteArray& bytes, QString& error)
{
    ZipArchive zip(archivePath);
    if (!zip.archive) {
        error = tr("Cannot open %1 as an archive").arg(archivePath);
        return false;
    }
    const QByteArray name = entryName.toUtf8();
    const zip_int64_t index = zip_name_locate(zip.archive, name.constData(), 0);
    zip_stat_t st;
    zip_stat_init(&st);
    // The index is tested first: a negative one means that the name was not found, and cast to
    // unsigned it would become a huge position.
    if (index < 0 || zip_stat_index(zip.archive, zip_uint64_t(index), 0, &st) != 0) {
        error = tr("Entry %1 not found in %2").arg(entryName, archivePath);
        return false;
    }
    // The declared size is checked before the buffer is allocated, so a small archive cannot
    // demand an enormous one. An entry whose size is not known is refused as well.
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > zip_uint64_t(boreholeTableMaxEntryBytes)) {
        error = tr("Entry %1 in %2 is too large to be read").arg(entryName, archivePath);
        return false;
    }
    zip_file_t* entry = zip_fopen_index(zip.archive, zip_uint64_t(index), 0);
    if (!entry) {
        error = tr("Cannot read %1 from %2").arg(entryName, archivePath);
        return false;
    }
    bytes.resize(qsizetype(st.size));
    zip_uint64_t done = 0;
    bool ok = true;
    while (done < st.size) {
        const zip_int64_t got = zip_fread(entry, bytes.data() + done, st.size - done);
        // A read may deliver less than was asked for, hence the loop. Zero means that the data
        // ended before the declared size and a negative value is an error; both fail. An entry of
        // size 0 never enters the loop and succeeds.
        if (got <= 0) {
            ok = false;
            break;
        }
        done += zip_uint64_t(got);
    }
    // Closed before the result is looked at, so that both outcomes release the entry, and ahead of
    // the archive it belongs to.
    zip_fclose(entry);
    if (!ok) {
        bytes.clear();
        error = tr("Error while reading %1 from %2").arg(entryName, archivePath);
        return false;
    }
    return true;
}

QString findFirstZipEntry(const QString& archivePath, const QString& prefix, const QString& suffix)
{
    ZipArchive zip(archivePath);
    if (!zip.archive)
        return {};
    QString best;
    const zip_int64_t count = zip_get_num_entries(zip.archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(zip.archive, zip_uint64_t(i), 0);
        if (!raw)
            continue;
        const QString name = QString::fromUtf8(raw);
        // The smallest name wins, whatever the order inside the archive. Names are compared as
        // text, so "sheet10.xml" comes before "sheet2.xml". No match gives an empty string.
        if (name.startsWith(prefix) && name.endsWith(suffix) && (best.isEmpty() || name < best))
            best = name;
    }
    return best;
}

QString firstXlsxWorksheet(const QString& archivePath)
{
    QByteArray workbook, rels;
    QString ignored;
    // Follows the workbook's own order: the first "sheet" element gives a relationship id, and the
    // relationships part turns it into a member name. Errors are dropped on purpose, because any
    // step that fails leads to the search by name at the end.
    if (readXmlPart(archivePath, QStringLiteral("xl/workbook.xml"), workbook, ignored)
        && readXmlPart(archivePath, QStringLiteral("xl/_rels/workbook.xml.rels"), rels, ignored)) {
        QXmlStreamReader reader(workbook);
        QString firstId;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("sheet")) {
                // Only the local name is compared, so the prefix that the file uses for the
                // relationship namespace does not matter. The attribute "sheetId" has another name
                // and is not picked up.
                for (const QXmlStreamAttribute& a : reader.attributes())
                    if (a.name() == QLatin1String("id"))
                        firstId = a.value().toString();
                break;
            }
        }
        if (!firstId.isEmpty()) {
            const QString target = relationshipTarget(rels, firstId);
            // The target is used only if the archive really holds it; otherwise the search by name
            // gets its chance.
            if (!target.isEmpty() && zipHasEntry(archivePath, target))
                return target;
        }
    }
    return findFirstZipEntry(archivePath, QStringLiteral("xl/worksheets/"), QStringLiteral(".xml"));
}

bool readXlsxTable(const QString& path, BoreholeTable& rows, QString& error)
{
    // The temporary closes the archive again at once. It is opened just to tell a file that is no
    // archive from a workbook without a worksheet.
    if (!ZipArchive(path).archive) {
        error = tr("Cannot open %1 as an archive").arg(path);
        return false;
    }
    // A workbook without a shared-strings part reads its shared-string cells
    // as empty; a part that is there must be read whole and right.
    const QString sharedPart = QStringLiteral("xl/sharedStrings.xml");
    QStringList shared;
    const bool hasShared = zipHasEntry(path, sharedPart);
    if (hasShared) {
        QByteArray bytes;
        if (!readXmlPart(path, sharedPart, bytes, error))
            return false;
        if (!sharedStringsOf(bytes, shared)) {
            error = tr("Invalid XLSX content in %1: %2 is damaged").arg(path, sharedPart);
            return false;
        }
    }
    const QString sheet = firstXlsxWorksheet(path);
    if (sheet.isEmpty()) {
        error = tr("No worksheet found in %1").arg(path);
        return false;
    }
    QByteArray xml;
    if (!readXmlPart(path, sheet, xml, error))
        return false;
    // Up to here a failure leaves the caller's table untouched. Later ones may leave it partly
    // filled, so its content counts only when the function returns true.
    rows.clear();

    CellBudget budget;
    QXmlStreamReader reader(xml);
    QStringList row;
    QString type, value, inlineText, reference;
    int column = -1;
    bool inValue = false, inText = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = reader.name();
            if (name == QLatin1String("row")) {
                row.clear();
            } else if (name == QLatin1String("c")) {
                reference = reader.attributes().value(QLatin1String("r")).left(24).toString();
                // A cell without a reference follows the one before it. A reference without
                // letters gives -1, and such a cell is read but not stored.
                column = reference.isEmpty() ? int(row.size()) : columnOfReference(reference);
                if (column >= boreholeTableMaxColumns) {
                    error = rowTooWide(rows.size() + 1, path);
                    return false;
                }
                if (column == -2) {
                    error = tr("Cell reference %1 in %2 lies beyond the last column").arg(reference, path);
                    return false;
                }
                type = reader.attributes().value(QLatin1String("t")).toString();
                // Both texts are emptied for each cell; otherwise a cell without a value would
                // take over that of the cell before it.
                value.clear();
                inlineText.clear();
            } else if (name == QLatin1String("v")) {
                inValue = true;
            } else if (name == QLatin1String("t")) {
                inText = true;
            }
        } else if (token == QXmlStreamReader::Characters) {
            // Only text inside "v" and "t" is collected, so formulas and the white space between
            // elements are ignored. It is appended because the reader may deliver one text in
            // several pieces.
            if (inValue)
                value += reader.text();
            else if (inText)
                inlineText += reader.text();
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringView name = reader.name();
            if (name == QLatin1String("v")) {
                inValue = false;
            } else if (name == QLatin1String("t")) {
                inText = false;
            } else if (name == QLatin1String("c")) {
                QString text;
                if (type == QLatin1String("s") && hasShared) {
                    bool ok = false;
                    // The value of such a cell is a position in the shared strings, counted from
                    // 0. With three strings, "2" gives the last one and "3" is an error, as is an
                    // empty or non-numeric value.
                    const uint index = value.trimmed().toUInt(&ok);
                    if (!ok || index >= uint(shared.size())) {
                        error = tr("Cell %1 in %2 names shared string %3, but %4 holds %5 strings")
                                    .arg(reference.isEmpty() ? tr("of row %1").arg(rows.size() + 1) : reference,
                                         path, value.trimmed().left(24), sharedPart, QString::number(shared.size()));
                        return false;
                    }
                    text = shared.at(qsizetype(index));
                } else if (type == QLatin1String("s")) {
                    text.clear();
                } else if (type == QLatin1String("inlineStr")) {
                    text = inlineText;
                } else {
                    text = value;
                }
                if (column >= 0) {
                    // Sheets leave out empty cells, so gaps are filled to keep the columns
                    // aligned: if D follows A, the row grows from one cell to four, with B and C
                    // empty.
                    while (row.size() <= column)
                        row.append(QString());
                    row[column] = text.trimmed();
                }
            } else if (name == QLatin1String("row")) {
                // Rows in which no cell has text are left out, so a row's position in the table is
                // not its row number in the sheet.
                bool any = false;
                for (const QString& cell : row)
                    any = any || !cell.isEmpty();
                if (any && !keepRow(rows, row, budget, path, error))
                    return false;
                row.clear();
            }
        }
    }
    // Damaged XML ends the loop like the normal end of the part does, so the two are told apart
    // only here.
    if (reader.hasError()) {
        error = tr("Invalid XLSX content in %1: %2").arg(path, reader.errorString());
        return false;
    }
    if (rows.isEmpty()) {
        error = tr("File %1 contains no data").arg(path);
        return false;
    }
    return true;
}

bool readOdsTable(const QString& path, BoreholeTable& rows, QString& error)
{
    QByteArray xml;
    if (!readXmlPart(path, QStringLiteral("content.xml"), xml, error))
        return false;
    rows.clear();

    // Repeated rows and cells expand a few bytes into many cells: the table
    // may hold one cell per eight bytes of the content, and 65,536 more. A
    // sheet that repeats nothing takes far more bytes than that per cell.
    CellBudget budget(65536 + xml.size() / 8);
    QXmlStreamReader reader(xml);
    // The loop keeps its place in these variables: a cell's text is gathered in `cell`, finished
    // cells go to `row`, and `pendingEmpty` holds the empty cells that have been seen but not yet
    // written.
    bool inTable = false, inCell = false;
    QStringList row;
    QString cell;
    qint64 repeat = 1, rowRepeat = 1;
    qint64 pendingEmpty = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = reader.name();
            if (name == QLatin1String("table")) {
                inTable = true;
            } else if (!inTable) {
                continue;
            } else if (name == QLatin1String("table-row")) {
                row.clear();
                pendingEmpty = 0;
                // The attribute is looked up by its name with prefix, as it stands in the file,
                // whereas the element names compared in this loop come without theirs.
                rowRepeat = repeatAttribute(reader, QLatin1String("table:number-rows-repeated"), boreholeTableMaxCells);
            } else if (name == QLatin1String("table-cell") || name == QLatin1String("covered-table-cell")) {
                // A cell covered by a merged one keeps its column, empty.
                cell.clear();
                repeat = repeatAttribute(reader, QLatin1String("table:number-columns-repeated"),
                                         boreholeTableMaxColumns);
                // Stays false for a covered cell, so neither its value nor its paragraphs are
                // picked up and it is counted as empty.
                inCell = name == QLatin1String("table-cell");
                const QStringView officeValue = reader.attributes().value(QLatin1String("office:value"));
                // The stored number is preferred to the displayed paragraph, which may be rounded
                // or written in a local format. Once it is set, `cell` is no longer empty and the
                // paragraphs are passed over.
                if (inCell && !officeValue.isEmpty())
                    cell = officeValue.toString();
            } else if (name == QLatin1String("p") && inCell && cell.isEmpty()) {
                cell = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (token == QXmlStreamReader::EndElement && inTable) {
            const QStringView name = reader.name();
            if (name == QLatin1String("table-cell") || name == QLatin1String("covered-table-cell")) {
                // Empty cells are only counted until a cell with text follows
                // them: the empty tail of a row costs nothing.
                const QString trimmed = cell.trimmed();
                if (trimmed.isEmpty()) {
                    // Cut to one more than a row may hold, so the sum cannot grow without end but
                    // still trips the width test if a cell with text follows.
                    pendingEmpty = std::min(pendingEmpty + repeat, qint64(boreholeTableMaxColumns) + 1);
                } else {
                    // Checked before any copy is made. A row of 1 cell with 2 empty ones pending
                    // and a text repeated 3 times needs 1 + 2 + 3 = 6 cells.
                    if (row.size() + pendingEmpty + repeat > boreholeTableMaxColumns) {
                        error = rowTooWide(rows.size() + 1, path);
                        return false;
                    }
                    for (qint64 i = 0; i < pendingEmpty; ++i)
                        row.append(QString());
                    pendingEmpty = 0;
                    for (qint64 i = 0; i < repeat; ++i)
                        row.append(trimmed);
                }
                inCell = false;
                cell.clear();
            } else if (name == QLatin1String("table-row")) {
                while (!row.isEmpty() && row.last().isEmpty())
                    row.removeLast();
                // Each copy of a repeated row is charged to the budget separately, so a large
                // count stops at the limit. A row without text is not stored at all, however often
                // it is repeated.
                for (qint64 i = 0; i < rowRepeat && !row.isEmpty(); ++i)
                    if (!keepRow(rows, row, budget, path, error))
                        return false;
            } else if (name == QLatin1String("table")) {
                // Only the first sheet is read; the rest of the content is not even parsed, so the
                // error check below covers just the part up to here.
                break;
            }
        }
    }
    if (reader.hasError()) {
        error = tr("Invalid ODS content in %1: %2").arg(path, reader.errorString());
        return false;
    }
    if (rows.isEmpty()) {
        error = tr("File %1 contains no data").arg(path);
        return false;
    }
    return true;
}

bool readBoreholeTable(const QString& path, BoreholeTable& rows, QString& error, QChar delimiter, QString* note)
{
    // The format is chosen by the file's extension alone, in any case: "Data.XLSX" is read as a
    // workbook, and everything that is neither xlsx nor ods is read as text. `delimiter` and
    // `note` matter only for text; workbooks leave the note untouched.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return readXlsxTable(path, rows, error);
    if (suffix == QLatin1String("ods"))
        return readOdsTable(path, rows, error);
    return readDelimitedTextTable(path, rows, error, delimiter, note);
}
