// Reading borehole tables: an XLSX sheet of 20 000 rows (shared strings and
// numbers), the same rows as ODS (with the trailing repeated empty cells that
// spreadsheet programs write) and as CSV, and an AGS4 file of 20 000 layers
// in 200 boreholes.

#include "ags4_reader.h"
#include "borehole_table_reader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zip.h>

#include <string>

namespace {

// Times readers on table files that are written once into a temporary directory and then read
// again on each iteration. The first call of files() builds the files from one loop, so the table
// formats carry the same depths and texts and their times compare directly. The XLSX, ODS and CSV
// cases share readTable, which also checks the row count; the AGS4 case times parsing plus the
// grouping into boreholes. The generated row count, that check and the reported rates all rest on
// the constant below.
constexpr int kRows = 20000;

QString writeZip(const QString& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    // zip_source_buffer with a last argument of 0 neither copies nor frees the bytes, and libzip
    // reads them only in zip_close, so `entries` must outlive that call.
    int error = 0;
    zip_t* z = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, content] : entries)
        zip_file_add(z, name.c_str(), zip_source_buffer(z, content.data(), content.size(), 0), ZIP_FL_OVERWRITE);
    zip_close(z);
    return path;
}

struct Files {
    // Declared first, so it is destroyed after the paths; its destructor removes the directory
    // with the files in it.
    QTemporaryDir dir;
    QString xlsx, ods, csv, ags;
    Files()
    {
        // Text cells of the sheet hold an index into this list: 0 gives S1, 1 gives Argilla
        // limosa.
        std::string shared = "<sst><si><t>S1</t></si><si><t>Argilla limosa</t></si></sst>";
        std::string sheet = "<worksheet><sheetData>";
        std::string content = "<document-content xmlns:office=\"o\" xmlns:table=\"t\"><body><spreadsheet><table:table>";
        std::string csvText, agsText = "\"GROUP\",\"GEOL\"\n\"HEADING\",\"LOCA_ID\",\"GEOL_TOP\",\"GEOL_BASE\","
                                       "\"GEOL_DESC\"\n\"UNIT\",\"\",\"m\",\"m\",\"\"\n";
        for (int r = 0; r < kRows; ++r) {
            // Layers are 0.5 thick and std::to_string writes six decimals: row 3 runs from
            // 1.500000 to 2.000000.
            const std::string top = std::to_string(r * 0.5), base = std::to_string(r * 0.5 + 0.5);
            sheet += "<row><c t=\"s\"><v>0</v></c><c><v>" + top + "</v></c><c><v>" + base
                     + "</v></c><c t=\"s\"><v>1</v></c></row>";
            // Four filled cells and one cell repeated 1020 times make each row 1024 columns wide.
            content += "<table:table-row><table:table-cell><p>S1</p></table:table-cell><table:table-cell "
                       "office:value=\"" + top + "\"/><table:table-cell office:value=\"" + base
                       + "\"/><table:table-cell><p>Argilla limosa</p></table:table-cell>"
                         "<table:table-cell table:number-columns-repeated=\"1020\"/></table:table-row>";
            csvText += "S1;" + top + ";" + base + ";Argilla limosa\n";
            // Boreholes take turns: BH0 gets rows 0, 200, 400 and so on, 100 layers in all, with
            // tops at 0, 100, 200.
            agsText += "\"DATA\",\"BH" + std::to_string(r % 200) + "\",\"" + top + "\",\"" + base + "\",\"Clay\"\n";
        }
        sheet += "</sheetData></worksheet>";
        content += "</table:table></spreadsheet></body></document-content>";
        xlsx = writeZip(dir.filePath("b.xlsx"), {{"xl/sharedStrings.xml", shared}, {"xl/worksheets/sheet1.xml", sheet}});
        ods = writeZip(dir.filePath("b.ods"), {{"content.xml", content}});
        csv = dir.filePath("b.csv");
        // The QFile objects close, and so flush, when the constructor returns, before a reader
        // opens the paths.
        QFile c(csv);
        c.open(QIODevice::WriteOnly);
        c.write(csvText.data(), qint64(csvText.size()));
        ags = dir.filePath("b.ags");
        QFile a(ags);
        a.open(QIODevice::WriteOnly);
        a.write(agsText.data(), qint64(agsText.size()));
    }
};

Files& files()
{
    // Built on first use and kept until the process exits, so later benchmarks reuse the files.
    static Files f;
    return f;
}

void readTable(benchmark::State& state, const QString& path)
{
    // The caller evaluates files() for `path` before this loop, so building the files is not timed
    // here.
    for (auto _ : state) {
        BoreholeTable rows;
        QString error;
        // A reader that succeeds but returns another number of rows fails as well; `error` may
        // then be empty.
        if (!readBoreholeTable(path, rows, error) || rows.size() != kRows)
            state.SkipWithError(error.toUtf8().constData());
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ReadXlsx(benchmark::State& state) { readTable(state, files().xlsx); }
void BM_ReadOds(benchmark::State& state) { readTable(state, files().ods); }
void BM_ReadCsv(benchmark::State& state) { readTable(state, files().csv); }

void BM_ReadAgs4(benchmark::State& state)
{
    for (auto _ : state) {
        Ags4Groups groups;
        QString error;
        readAgs4File(groups, files().ags, error);
        const std::vector<Borehole> b = buildBoreholesFromAgs4(groups);
        benchmark::DoNotOptimize(b.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

BENCHMARK(BM_ReadXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAgs4)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
