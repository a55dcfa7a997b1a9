// Peak memory of reading crafted and sound files with every reader that takes
// a file from the user: SEG-2 recordings, borehole tables (delimited text,
// XLSX, ODS), AGS4 files, layout templates, palettes, the settings file,
// isolines files and the geometry dialogs' CSV files. Every read runs in a
// child process; its peak resident size, less that of a child that reads a
// tiny file of the same kind with the same reader (so that what a reader sets
// up once, such as a compiled regular expression, is not counted), is printed
// with its ratio to the input: the
// file's size, or for a zip archive the size of the members the reader unpacks
// when that is larger. A plain program, not run by CI.

#include "ags4_reader.h"
#include "borehole_table_reader.h"
#include "contourlines_dialog.h"
#include "geometry_csv.h"
#include "layout_template_library.h"
#include "palettedialog.h"
#include "project_reader.h"
#include "../tests/support/repeated_text.h"
#include "seg2_reader.h"
#include "tomodocument.h"
#include "user_settings.h"
#include "xml_limits.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <iostream>
#include <streambuf>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Stores the low `bytes` bytes of `v`, least significant first, so 0x4422 in two bytes becomes 22
// 44. Higher bytes are dropped and the array isn't grown here: the caller must have sized it to at
// least `at + bytes`.
void putLE(QByteArray& b, qsizetype at, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A SEG-2 file of `traces` trace pointers and `blocks` trace blocks of
// `samples` 32-bit float samples each; pointer i names block i % blocks.
QByteArray seg2(int traces, int blocks, std::uint32_t samples)
{
    // Room for a 32-byte header and four bytes per pointer; the trace blocks are appended behind
    // it. With 64 traces the first block therefore starts at 32 + 256 = 288.
    QByteArray file(32 + 4 * qsizetype(traces), '\0');
    file[0] = char(0x55);
    file[1] = char(0x3A);
    // The count gets two bytes, so 65535 is the largest number of traces that fits.
    putLE(file, 6, std::uint64_t(traces), 2);
    std::vector<std::uint32_t> offsets;
    for (int b = 0; b < blocks; ++b) {
        // Taken before the append, when the file's size is still the position at which this block
        // will start.
        offsets.push_back(std::uint32_t(file.size()));
        // The whole block is filled with ones and its first 32 bytes are then cleared, which
        // leaves a zeroed header followed by non-zero samples.
        QByteArray block(32 + 4 * qsizetype(samples), '\1');
        block.replace(0, 32, QByteArray(32, '\0'));
        putLE(block, 0, 0x4422, 2);
        putLE(block, 2, 32, 2);
        putLE(block, 8, samples, 4);
        block[12] = 4;
        file.append(block);
    }
    // The pointers are filled in last because the offsets are known only once the blocks are in
    // place. `blocks` must be at least 1 for the modulo. With 65535 traces and one block, every
    // pointer holds the offset 262172: a file of about 1 MB then describes 65535 x 190000 samples.
    for (int i = 0; i < traces; ++i)
        putLE(file, 32 + 4 * qsizetype(i), offsets[std::size_t(i % blocks)], 4);
    return file;
}

using testsupport::repeated;

// Opens `depth` elements and then closes them all, so the XML stays well formed at any depth:
// nested(2) is <a><a></a></a>. A level costs 7 bytes, which makes nested(8 << 20) 58720256 bytes
// long.
std::string nested(std::size_t depth)
{
    return repeated("<a>", depth) + repeated("</a>", depth);
}

// Replaces any file already at the path. If it can't be opened nothing is written and nothing is
// reported here.
void writeBytes(const QString& path, const std::string& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes.data(), qint64(bytes.size()));
}

using Members = std::vector<std::pair<std::string, std::string>>;

void writeZip(const QString& path, const Members& members)
{
    int error = 0;
    zip_t* z = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return;
    // The final 0 tells libzip not to take ownership of the buffer. It doesn't copy the data
    // either, so the strings in `members` must stay alive and unchanged until zip_close has run.
    for (const auto& [name, data] : members)
        zip_file_add(z, name.c_str(), zip_source_buffer(z, data.data(), data.size(), 0), ZIP_FL_OVERWRITE);
    // The members are read, compressed and written to disk only here; the calls above merely queue
    // them.
    zip_close(z);
}

std::string xlsxSheet(const std::string& rows)
{
    return R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + rows
           + "</sheetData></worksheet>";
}

// The root declares the office, table and text prefixes that the rows use. The rows are inserted
// as raw XML without escaping, so a caller can put any elements inside the table.
std::string odsContent(const std::string& rows)
{
    return R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
           R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
           R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>)"
           R"(<table:table>)"
           + rows + "</table:table></office:spreadsheet></office:body></office:document-content>";
}

// Ten consecutive rows share an id, and their layers are 1 thick and join end to end. Row 23 gives
// id S2, x 287.500000, top 3.00 and base 4.00.
std::string soundCsv(int rows)
{
    std::string text = "id;x;z;top;base;description\n";
    for (int r = 0; r < rows; ++r)
        text += "S" + std::to_string(r / 10) + ";" + std::to_string(12.5 * r) + ";101.25;" + std::to_string(r % 10)
                + ".00;" + std::to_string(r % 10 + 1) + ".00;Sandy clay with gravel\n";
    return text;
}

// Columns A and D hold indices into the table of soundShared, not text: 0 to 49 for the ids and 50
// to 57 for the descriptions. Row 53 has A = 3 (S3), B = 3.5, C = 4.5 and D = 55 (Sandy clay 5).
// Rows count from 1 because the cell references do.
std::string soundXlsxRows(int rows)
{
    std::string text;
    for (int r = 1; r <= rows; ++r) {
        const std::string n = std::to_string(r);
        text += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"s\"><v>" + std::to_string(r % 50) + "</v></c><c r=\"B" + n
                + "\"><v>" + std::to_string(r % 10) + ".5</v></c><c r=\"C" + n + "\"><v>" + std::to_string(r % 10 + 1)
                + ".5</v></c><c r=\"D" + n + "\" t=\"s\"><v>" + std::to_string(50 + r % 8) + "</v></c></row>";
    }
    return text;
}

// The order is what gives the strings their indices: the 50 ids first, then the 8 descriptions.
// Changing either count or the order means changing the indices written by soundXlsxRows as well.
std::string soundShared()
{
    std::string text = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
    for (int i = 0; i < 50; ++i)
        text += "<si><t>S" + std::to_string(i) + "</t></si>";
    for (int i = 0; i < 8; ++i)
        text += "<si><t>Sandy clay " + std::to_string(i) + "</t></si>";
    return text + "</sst>";
}

// The number cell carries its value twice, as a spreadsheet with a decimal comma would: 3.5 in the
// attribute and 3,5 in the displayed text. With one row it also serves as the tiny ODS input.
std::string soundOdsRows(int rows)
{
    std::string text;
    for (int r = 1; r <= rows; ++r)
        text += "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>S" + std::to_string(r % 50)
                + "</text:p></table:table-cell><table:table-cell office:value-type=\"float\" office:value=\""
                + std::to_string(r % 10) + ".5\"><text:p>" + std::to_string(r % 10)
                + ",5</text:p></table:table-cell><table:table-cell office:value-type=\"string\"><text:p>Sandy clay"
                  "</text:p></table:table-cell></table:table-row>";
    return text;
}

// Writes one LOCA record per borehole and, with `layers`, one GEOL record for each of them as a
// second group.
std::string ags4Boreholes(int count, bool layers)
{
    std::string text = "\"GROUP\",\"LOCA\"\r\n\"HEADING\",\"LOCA_ID\",\"LOCA_FDEP\"\r\n\"UNIT\",\"\",\"m\"\r\n";
    for (int i = 0; i < count; ++i)
        text += "\"DATA\",\"BH" + std::to_string(i) + "\",\"10\"\r\n";
    if (!layers)
        return text;
    text += "\"GROUP\",\"GEOL\"\r\n\"HEADING\",\"LOCA_ID\",\"GEOL_TOP\",\"GEOL_BASE\"\r\n";
    // The layers come in the opposite order to the boreholes: for a count of 3 they name BH2, BH1,
    // BH0. A lookup that scans from the first borehole thus has the longest way to go for the
    // first layer. Testing before decrementing also ends the loop properly for a count of 0.
    for (int i = count; i-- > 0;)
        text += "\"DATA\",\"BH" + std::to_string(i) + "\",\"0\",\"5\"\r\n";
    return text;
}

// Swallows what is written to it. Returning anything but end-of-file reports success, so a stream
// that uses this buffer doesn't go into a failed state.
struct Discard : std::streambuf {
    int overflow(int c) override { return traits_type::not_eof(c); }
};

// Peak resident kilobytes of a child that runs `read`, and whether the read
// succeeded.
long childPeakKb(const std::function<bool()>& read, bool* ok)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // The readers' messages would break up the printed table, so the child drops them. It
        // leaves through _exit, which runs no destructors and flushes no stdio buffers: the
        // parent's temporary directory stays in place and table lines still waiting in the copied
        // buffer aren't printed twice.
        Discard sink;
        std::cout.rdbuf(&sink);
        std::cerr.rdbuf(&sink);
        ::_exit(read() ? 0 : 1);
    }
    // wait4 returns the usage of this one child. The children's total from getrusage would instead
    // keep the largest peak of all those that had ended before.
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    // A child that is killed by a signal or aborts on an uncaught exception counts as not having
    // succeeded, just like one whose reader returned false.
    if (ok)
        *ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Linux gives this figure in kilobytes. It includes what the child inherited from the parent,
    // which is why main subtracts the peak of a warm-up child.
    return usage.ru_maxrss;
}

// One line of the printed table. Both callables run long after the block that made them has ended,
// so they must hold their paths or bytes by value.
struct Case {
    std::string what;
    qint64 fileBytes;
    qint64 unpackedBytes; // members read from an archive; 0 for plain files
    std::function<bool()> read;
    std::function<bool()> warmUp; // the same reader on a tiny file
};

} // namespace

// Works in two stages: all inputs are made and listed in `cases` first, then each case is measured
// in fresh children. Making inputs between the measurements would change the heap the children
// start from.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    std::vector<Case> cases;
    const auto file = [&](const char* name, const std::string& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        writeBytes(path, bytes);
        return path;
    };
    // Sets `unpacked` to the summed size of the members on each call, so one variable can serve
    // archive after archive; `add` takes its value as it stands at that moment.
    const auto archive = [&](const char* name, const Members& members, qint64* unpacked) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        writeZip(path, members);
        *unpacked = 0;
        for (const auto& m : members)
            *unpacked += qint64(m.second.size());
        return path;
    };
    // Only stores the path; the file is opened when the returned function runs. It therefore
    // doesn't matter whether the file is written before or after this call within one argument
    // list.
    const auto table = [](const QString& path) {
        return [path] {
            BoreholeTable rows;
            QString error;
            return readBoreholeTable(path, rows, error);
        };
    };
    // Takes the file's size immediately, so the file must have been written by the time this is
    // called.
    const auto add = [&](const std::string& what, const QString& path, qint64 unpacked, std::function<bool()> read,
                         std::function<bool()> warmUp) {
        cases.push_back({what, QFile(path).size(), unpacked, std::move(read), std::move(warmUp)});
    };
    qint64 ignored = 0;
    const auto tinyCsv = table(file("tiny.csv", "id;top\nS1;1\n"));
    const auto tinyXlsx = table(archive("tiny.xlsx", {{"xl/sharedStrings.xml", "<sst><si><t>S</t></si></sst>"},
                                                     {"xl/worksheets/sheet1.xml",
                                                      xlsxSheet(R"(<row><c t="s"><v>0</v></c></row>)")}},
                                        &ignored));
    const auto tinyOds = table(archive("tiny.ods", {{"content.xml", odsContent(soundOdsRows(1))}}, &ignored));

    // These inputs are read from memory and have no path, so they go into `cases` directly instead
    // of through `add`.
    for (const auto& [what, bytes] : {std::pair<std::string, QByteArray>{"SEG-2: 65535 pointers to one block", seg2(65535, 1, 190000)},
                                      {"SEG-2: 64 pointers to 8 blocks", seg2(64, 8, 30000)},
                                      {"SEG-2: 24 traces of 10000 samples (sound)", seg2(24, 24, 10000)}}) {
        const auto readOf = [](const QByteArray& held) {
            // The copy keeps the bytes alive after the loop's temporary list is gone.
            return [held] {
                std::vector<RawTrace> traces;
                return readSeg2Bytes(held, "bench", traces) == 0;
            };
        };
        cases.push_back({what, qint64(bytes.size()), 0, readOf(bytes), readOf(seg2(1, 1, 10))});
    }

    add("CSV: 20000 layer rows (sound)", file("sound.csv", soundCsv(20000)), 0, table(dir.filePath("sound.csv")),
        tinyCsv);
    {
        std::string letters;
        // Exactly what the loop fills: 4194304 lines of two bytes each.
        letters.reserve(8 << 20);
        for (int i = 0; i < (4 << 20); ++i)
            letters += char('a' + i % 26), letters += '\n';
        add("CSV: 4 M lines of one letter", file("letters.csv", letters), 0, table(dir.filePath("letters.csv")),
            tinyCsv);
    }
    // The first line has two fields, the second 34603009 empty ones, so the width of the table
    // comes from a line without any content.
    add("CSV: one line of 33 M semicolons", file("wide.csv", "a;b\n" + std::string(33 << 20, ';')), 0,
        table(dir.filePath("wide.csv")), tinyCsv);

    qint64 unpacked = 0;
    QString path = archive("sound.xlsx", {{"xl/sharedStrings.xml", soundShared()},
                                          {"xl/worksheets/sheet1.xml", xlsxSheet(soundXlsxRows(20000))}},
                           &unpacked);
    add("XLSX: 20000 rows (sound)", path, unpacked, table(path), tinyXlsx);
    {
        // XFD is column 16384, the last of an XLSX sheet. Each row holds a single cell, but
        // filling the rows up to it would make 256 x 16384 = 4194304 cells.
        std::string rows;
        for (int r = 1; r <= 256; ++r)
            rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"XFD" + std::to_string(r) + "\"><v>1</v></c></row>";
        path = archive("far.xlsx", {{"xl/worksheets/sheet1.xml", xlsxSheet(rows)}}, &unpacked);
        add("XLSX: a cell in column XFD on 256 rows", path, unpacked, table(path), tinyXlsx);
    }
    path = archive("deep.xlsx", {{"xl/worksheets/sheet1.xml", xlsxSheet(nested(8 << 20))}}, &unpacked);
    add("XLSX: sheet nested 8 M levels", path, unpacked, table(path), tinyXlsx);
    // The nesting sits inside one string item, and the sheet has a cell that refers to it by index
    // 0.
    path = archive("deepshared.xlsx",
                   {{"xl/sharedStrings.xml", "<sst><si>" + nested(8 << 20) + "</si></sst>"},
                    {"xl/worksheets/sheet1.xml", xlsxSheet(R"(<row><c t="s"><v>0</v></c></row>)")}},
                   &unpacked);
    add("XLSX: shared strings nested 8 M levels", path, unpacked, table(path), tinyXlsx);
    // The counterpart of the nested sheet: 15728640 sibling elements, 60 MiB of text, with no
    // depth.
    path = archive("dense.xlsx", {{"xl/worksheets/sheet1.xml", xlsxSheet(repeated("<a/>", 15 << 20))}}, &unpacked);
    add("XLSX: sheet of 15 M empty elements", path, unpacked, table(path), tinyXlsx);

    path = archive("sound.ods", {{"content.xml", odsContent(soundOdsRows(20000))}}, &unpacked);
    add("ODS: 20000 rows (sound)", path, unpacked, table(path), tinyOds);
    path = archive("deep.ods", {{"content.xml", odsContent(nested(8 << 20))}}, &unpacked);
    add("ODS: content nested 8 M levels", path, unpacked, table(path), tinyOds);
    // Taken literally, the two repeat counts turn one cell into 2e9 x 16384 cells. The 50000 empty
    // rows after it make the reader go on past the repeated row.
    path = archive("rows.ods",
                   {{"content.xml", odsContent("<table:table-row table:number-rows-repeated=\"2000000000\">"
                                               "<table:table-cell table:number-columns-repeated=\"16384\">"
                                               "<text:p>7</text:p></table:table-cell></table:table-row>"
                                               + repeated("<table:table-row/>", 50000))}},
                   &unpacked);
    add("ODS: a full row repeated 2e9 times", path, unpacked, table(path), tinyOds);

    {
        // With a count given, the read succeeds only if exactly that many boreholes are built, so
        // a partly read file shows as refused.
        const auto ags = [](const QString& p, std::size_t boreholes) {
            // 0 boreholes: the records are read and no borehole is built.
            return [p, boreholes] {
                Ags4Groups groups;
                QString error;
                return readAgs4File(groups, p, error)
                       && (boreholes == 0 || buildBoreholesFromAgs4(groups).size() == boreholes);
            };
        };
        const auto tinyAgs = ags(file("tiny.ags", ags4Boreholes(1, false)), 1);
        path = file("many.ags", ags4Boreholes(240000, false));
        add("AGS4: 240000 boreholes, one line each", path, 0, ags(path, 240000), tinyAgs);
        // Reads the same file as the case before, so the difference between the two peaks is the
        // cost of building the boreholes.
        add("AGS4: the same, records only (no boreholes)", path, 0, ags(path, 0), tinyAgs);
        path = file("layers.ags", ags4Boreholes(240000, true));
        add("AGS4: 240000 boreholes with a layer each", path, 0, ags(path, 240000), tinyAgs);
        // The heading record has 8388609 fields, all of them empty but the first.
        path = file("wide.ags", "\"GROUP\",\"LOCA\"\n\"HEADING\"" + repeated(",", 8 << 20) + "\n");
        add("AGS4: a record of 8 M fields", path, 0, ags(path, 0), tinyAgs);
    }

    {
        printlayout::PrintLayout layout;
        layout.pages.resize(40);
        for (auto& page : layout.pages)
            page.elements.resize(20);
        path = dir.filePath("sound.vexalayout");
        printlayout::LayoutTemplateLibrary::saveToFile(layout, path);
        const auto load = [](const QString& p) {
            return [p] {
                printlayout::PrintLayout target;
                return printlayout::LayoutTemplateLibrary::loadFromFile(target, p);
            };
        };
        // An empty layout written by the library itself, so the warm-up goes through a file the
        // reader knows.
        const QString tiny = dir.filePath("tiny.vexalayout");
        printlayout::LayoutTemplateLibrary::saveToFile(printlayout::PrintLayout(), tiny);
        add("Layout template: 40 pages of 20 elements (sound)", path, 0, load(path), load(tiny));
        path = file("deep.vexalayout", "<?xml version=\"1.0\"?><cereal>" + nested(100000) + "</cereal>");
        add("Layout template: nested 100000 levels", path, 0, load(path), load(tiny));
        // As many elements as the reader takes from 8 MB: the shortest
        // elements a document can have, each with a value.
        const std::size_t bytes = 8 << 20;
        // Two fewer than the limit for this size, which leaves room for the root element.
        const std::size_t elements = xmllimits::maxElementsFor(bytes) - 2;
        std::string dense = "<?xml version=\"1.0\"?><cereal>" + repeated("<a>1</a>", elements);
        // Pads with spaces so that the text is exactly `bytes` long, the size the element limit
        // was computed for; the 9 is the length of the closing tag. The comparison keeps the
        // unsigned subtraction from wrapping around when the elements already fill the space.
        dense += std::string(bytes > dense.size() + 9 ? bytes - dense.size() - 9 : 0, ' ') + "</cereal>";
        path = file("dense.vexalayout", dense);
        add("Layout template: 8 MB at the element limit", path, 0, load(path), load(tiny));
        path = file("dense_palette.xml", dense);
        const auto readPalette = [](const QString& p) {
            return [p] {
                ColorPalette palette;
                return PaletteDialog::readPaletteFile(p, palette);
            };
        };
        const QString tinyPalette = dir.filePath("tiny_palette0.xml");
        PaletteDialog::writePaletteFile(tinyPalette, ColorPalette::fromPreset(1));
        add("Palette: 8 MB at the element limit", path, 0, readPalette(path), readPalette(tinyPalette));
        // A project member and the settings file read the same text.
        const auto readMember = [](const QString& p) {
            return [p] {
                TomoDocument doc;
                projectReader reader;
                // An exception that left this function would abort the child; caught, it ends as
                // an ordinary refusal.
                try {
                    return reader.readTomoDocument_XML(p.toStdString(), &doc) == 0;
                } catch (const std::exception&) {
                    return false; // the keys of a document are missing
                }
            };
        };
        // Whether a warm-up succeeds isn't looked at, only its peak is, so this file can serve
        // even a reader that misses its keys in it. The dense settings case uses it too.
        const QString tinyMember = file("tiny_tomodoc.xml", "<?xml version=\"1.0\"?><cereal><a>1</a></cereal>");
        path = file("dense_tomodoc.xml", dense);
        add("Project member: 8 MB at the element limit", path, 0, readMember(path), readMember(tinyMember));
        const auto readSettings = [](const QString& p) {
            return [p] { return UserSettings(p.toStdString()).load(); };
        };
        path = file("dense_settings.xml", dense);
        add("Settings file: 8 MB at the element limit", path, 0, readSettings(path), readSettings(tinyMember));
    }
    {
        const auto readPalette = [](const QString& p) {
            return [p] {
                ColorPalette palette;
                return PaletteDialog::readPaletteFile(p, palette);
            };
        };
        const QString tiny = dir.filePath("tiny_palette.xml");
        PaletteDialog::writePaletteFile(tiny, ColorPalette::fromPreset(1));
        path = file("deep_palette.xml", "<?xml version=\"1.0\"?><cereal>" + nested(1 << 20) + "</cereal>");
        add("Palette: nested 1 M levels", path, 0, readPalette(path), readPalette(tiny));
    }
    {
        path = dir.filePath("Quovera_settings.xml");
        UserSettings(path.toStdString()).save();
        const auto readSettings = [](const QString& p) {
            return [p] { return UserSettings(p.toStdString()).load(); };
        };
        // Keeps the saved file's path for the warm-up, since `path` is reassigned on the next
        // line.
        const QString sound = path;
        path = file("deep_settings.xml", "<?xml version=\"1.0\"?><cereal>" + nested(1 << 20) + "</cereal>");
        add("Settings file: nested 1 M levels", path, 0, readSettings(path), readSettings(sound));
    }
    {
        const auto readLevels = [](const QString& p) {
            return [p] {
                std::vector<double> values;
                return contourlines_dialog::readIsolines(p, QStringLiteral(";"), values);
            };
        };
        std::string levels;
        // Writes as many levels as maxIsolineLevels allows, from 1000.125 upwards in steps of 1.
        for (int i = 0; i < contourlines_dialog::maxIsolineLevels; ++i)
            levels += std::to_string(1000 + i) + ".125;true\n";
        const auto tiny = readLevels(file("tiny_levels.csv", "1500;true\n\n"));
        path = file("levels.csv", levels + "\n");
        add("Isolines: 1000 levels (sound)", path, 0, readLevels(path), tiny);
        // The value is a number of a million digits, far beyond the range of a double.
        path = file("long.csv", std::string(1000000, '1') + ";true\n");
        add("Isolines: one line of 1 MB", path, 0, readLevels(path), tiny);
    }

    {
        // Geometry files of the geometry dialogs: a sound geophone file, 60 MB
        // of the shortest rows either file takes, and one long line.
        const auto geophones = [](const QString& p) {
            return [p] {
                geometrycsv::Rows rows;
                return geometrycsv::readGeometryCSV(p.toStdString(), ";", rows) == 0;
            };
        };
        const auto shots = [](const QString& p) {
            return [p] {
                std::vector<std::string> ids;
                geometrycsv::Rows rows;
                return geometrycsv::readShotsCSV(p.toStdString(), ";", ids, rows) == 0;
            };
        };
        const auto tinyGeophones = geophones(file("tiny_geophones.csv", "1;2\n"));
        const auto tinyShots = shots(file("tiny_shots.csv", "s;1;2\n"));
        std::string sound = "x;z\n";
        for (int i = 0; i < 2000; ++i)
            sound += std::to_string(2.5 * i) + ";" + std::to_string(100.0 + 0.01 * i) + "\n";
        path = file("geophones.csv", sound);
        add("Geometry CSV: 2000 geophones (sound)", path, 0, geophones(path), tinyGeophones);
        // This file and the two after it are all 62914560 bytes long (4 x 15 Mi, 6 x 10 Mi and 2 x
        // 30 Mi), so their peaks can be compared directly.
        path = file("short_rows.csv", repeated("1;2\n", 15 << 20));
        add("Geometry CSV: 15 M rows of '1;2'", path, 0, geophones(path), tinyGeophones);
        path = file("short_shots.csv", repeated("s;1;2\n", 10 << 20));
        add("Shot CSV: 10 M rows of 's;1;2'", path, 0, shots(path), tinyShots);
        path = file("long_row.csv", repeated("1;", 30 << 20) + "\n");
        add("Geometry CSV: one row of 30 M values", path, 0, geophones(path), tinyGeophones);
    }

    // What making the inputs took goes back to the system, so that every
    // child starts from the same small heap.
    ::malloc_trim(0);
    // The column widths must match those of the row format in the loop below.
    std::printf("%-48s %12s %12s %8s %10s %8s %8s\n", "reader and input", "file bytes", "unpacked", "result",
                "peak KB", "ratio", "ms");
    for (const Case& c : cases) {
        // The warm-up is repeated for each case, even where cases share one, so both children are
        // forked from nearly the same parent state.
        const long idle = childPeakKb(c.warmUp, nullptr);
        bool ok = false;
        QElapsedTimer timer;
        timer.start();
        const long used = childPeakKb(c.read, &ok);
        const qint64 ms = timer.elapsed();
        const double input = double(std::max(c.fileBytes, c.unpackedBytes));
        // Two runs can differ by a few pages, so a reader that needs hardly any memory could come
        // out below zero.
        const long peak = std::max(0L, used - idle);
        // The factor 1024 turns kilobytes into bytes: a peak of 2048 KB for an input of 1048576
        // bytes prints 2.00. A child that crashed is listed as refused too.
        std::printf("%-48s %12lld %12lld %8s %10ld %8.2f %8lld\n", c.what.c_str(), static_cast<long long>(c.fileBytes),
                    static_cast<long long>(c.unpackedBytes), ok ? "read" : "refused", peak, 1024.0 * peak / input,
                    static_cast<long long>(ms));
    }
    return 0;
}
