/*
 * Turns the GRM interpretation into a report of text, figures and a results table, and saves it as
 * PDF or ODT. The plots arrive as paint callbacks: reportFigureSize derives a pixel size from the
 * line length and depths, and renderReportFigure paints a callback at a given size. buildGrmReport
 * then fills a QTextDocument from top to bottom through one cursor, taking the images, the shot
 * count and the record from its input. The two write functions expect a document already built
 * that way. The record is read here and not changed.
 */
#include "refraction_report.h"

#include "pick_states.h"
#include "refraction_data.h"
#include "tomodocument.h"
#include "units.h"
#include "whole_file.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// A4 width of 595 points less two margins of 20 mm.
constexpr double kFigureWidth = 481.61417322834643;

// Looks a text up in the GrmReportTexts context, the same one the QT_TRANSLATE_NOOP entries below
// are marked with; a text marked under another context would stay untranslated.
QString tr(const char* text) { return GrmReportTexts::tr(text); }

QTextCharFormat charFormat(double points, bool bold, bool italic)
{
    QTextCharFormat f;
    f.setFontPointSize(points);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    return f;
}

// New paragraphs with a plain block format (no page break carried over).
void blocks(QTextCursor& c, int n)
{
    // The first block ends the current paragraph and the others are empty lines: blocks(c, 2)
    // after a heading leaves one blank line, and the next text goes into the second block.
    for (int i = 0; i < n; ++i)
        c.insertBlock(QTextBlockFormat());
}

// The next text starts a new page.
void pageBreak(QTextCursor& c)
{
    QTextBlockFormat f;
    f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.insertBlock(f);
}

// Writes into the paragraph the cursor is in, so directly after pageBreak the heading takes that
// block's break and becomes the first line of the new page.
void heading(QTextCursor& c, const QString& text)
{
    c.insertText(text, charFormat(16, true, false));
    blocks(c, 2);
}

void body(QTextCursor& c, const QString& text) { c.insertText(text, charFormat(11, false, false)); }

// Places an image at the full text width with its proportions kept: 2400 x 1500 pixels become
// about 481.6 x 301 points. The name links the inserted picture to its resource, so two images of
// one document need different names.
void figure(QTextDocument& doc, QTextCursor& c, const QImage& image, const QString& name)
{
    // A null image has width 0, which the height below divides by; the document is left as it was.
    if (image.isNull())
        return;
    doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(kFigureWidth);
    f.setHeight(kFigureWidth * image.height() / image.width());
    c.insertImage(f);
}

// Reads the clock at the call, so the two times printed in one report can differ by the time spent
// between them.
QString now() { return QDateTime::currentDateTime().toString(Qt::TextDate); }

// Inserts the table at the cursor, a header and then one row per position. Needs a record that
// passes hasGrmResults, because phnt_A[0] and cData[0] are read without a check. The cells are
// filled through their own cursors, so c is left inside the table.
void resultsTable(QTextCursor& c, const refractionDataStructure& record)
{
    const auto& out = record.refractData;
    const auto& pos = record.phnt_A[0].pos;
    // Takes the place of a second refractor that has no entry: its lists are empty, so value() and
    // millis() answer N/A for its columns.
    static const refractionDataStructure::processingData::computedData none;
    const auto& first = out.cData[0];
    const auto& second = out.cData.size() > 1 ? out.cData[1] : none;
    const int rows = static_cast<int>(first.z.size()) + 1;

    QTextTableFormat format;
    format.setCellPadding(4);
    format.setCellSpacing(0);
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // Each column has room for its numbers and for its header's unit.
    QList<QTextLength> widths;
    // Percentages of the table width, one per column in header order; they add up to 100, so
    // widening one column means narrowing another.
    for (double w : {10, 11, 10, 10, 8, 8, 8, 8, 9, 9, 9})
        widths << QTextLength(QTextLength::PercentageLength, w);
    format.setColumnWidthConstraints(widths);
    QTextTable* table = c.insertTable(rows, 11, format);

    const QString len = units::lengthUnitLabel(QLatin1Char('('), QLatin1Char(')'));
    const QString vel = units::velocityUnitLabel(QLatin1Char('('), QLatin1Char(')'));
    QStringList header{tr("X %1").arg(len),  tr("Elev %1").arg(len), tr("Z1 %1").arg(len), tr("Z2 %1").arg(len),
                       tr("Tv1 (ms)"),        tr("Tv2 (ms)"),         tr("Tg1 (ms)"),        tr("Tg2 (ms)"),
                       tr("V1 %1").arg(vel),  tr("V2 %1").arg(vel),   tr("V3 %1").arg(vel)};
    // Each quantity above its unit: a unit is never broken, not at the "/"
    // of a velocity either.
    for (QString& text : header) {
        // The last space is the one replaced, so a label of several words stays on one line above
        // its unit: "Tv1 (ms)" is cut at index 3. A line separator breaks the line without
        // starting a new paragraph, which keeps the cell's alignment for both lines. Without a
        // space the index is -1 and the text stays as it is.
        const qsizetype space = text.lastIndexOf(QLatin1Char(' '));
        if (space > 0)
            text[space] = QChar::LineSeparator;
    }
    // One table row: vertically centred cells, a 9 pt text.
    auto fillRow = [&](int row, const QStringList& texts, bool isHeader) {
        // Expects 11 texts, one per column. Header cells are bold, grey and centred, while numbers
        // are right-aligned so that their digits line up.
        const QTextCharFormat text = charFormat(9, isHeader, false);
        for (int col = 0; col < 11; ++col) {
            QTextTableCell cell = table->cellAt(row, col);
            // Starts from the cell's present format and writes back the changed copy, so
            // properties not touched here survive.
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            if (isHeader)
                cf.setBackground(QColor(240, 240, 240));
            cf.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            cell.setFormat(cf);
            QTextCursor cc = cell.firstCursorPosition();
            QTextBlockFormat bf;
            bf.setAlignment(isHeader ? Qt::AlignHCenter : Qt::AlignRight);
            cc.setBlockFormat(bf);
            cc.insertText(texts[col], text);
        }
    };
    fillRow(0, header, true);
    // A value the GRM did not compute (none at that position, or not a
    // number) is shown as not available.
    const QString na = tr("N/A");
    // Covers NaN as well as infinity, which would otherwise be printed as words or symbols among
    // the numbers.
    auto number = [&](double v, int quantity, int decimals) {
        return std::isfinite(v) ? units::formatValue(v, quantity, decimals, false) : na;
    };
    // The index is checked before the access, since the lists can differ in length: v2 and v3 may
    // be empty while the depths of the first refractor are there.
    auto value = [&](const std::vector<double>& v, std::size_t j, int quantity, int decimals) {
        return j < v.size() ? number(v[j], quantity, decimals) : na;
    };
    // Times are stored in seconds and shown in milliseconds with two decimals: 0.01234 becomes
    // 12.34. The C locale keeps the decimal point whatever the user's language.
    auto millis = [&](const std::vector<double>& v, std::size_t j) {
        if (j >= v.size() || !std::isfinite(v[j]))
            return na;
        return QLocale::c().toString(v[j] * 1000.0, 'f', 2);
    };
    // Stops at the shorter of the two lists, as both are read at j.
    for (std::size_t j = 0; j < first.z.size() && j < pos.size(); ++j) {
        // The order must match the header's. V1 is a single mean value and so repeats in every
        // row, while V2 and V3 are looked up per position.
        const QStringList cells{units::formatValue(pos[j].x, units::Length, 2, false),
                                units::formatValue(pos[j].z, units::Length, 2, false),
                                value(first.z, j, units::Length, 3),
                                value(second.z, j, units::Length, 3),
                                millis(first.tV, j),
                                millis(second.tV, j),
                                millis(first.tG, j),
                                millis(second.tG, j),
                                number(out.v1, units::Velocity, 0),
                                value(out.v2, j, units::Velocity, 0),
                                value(out.v3, j, units::Velocity, 0)};
        // Row 0 holds the header, so position j goes into row j + 1.
        fillRow(static_cast<int>(j) + 1, cells, false);
    }
}

} // namespace

// Stacks the two plots into one image of 1500 x 1666 pixels, velocity above profile. A missing
// callback leaves its half white, and the other plot keeps its place.
QImage composeRefractionImage(const PlotPainter& velocity, const PlotPainter& profile)
{
    constexpr int W = 1500;
    constexpr int H = 833;
    QImage result(W, 2 * H, QImage::Format_RGB32);
    result.fill(Qt::white);
    // Each plot is painted on its own canvas first, so whatever it draws past its edge, or changes
    // in its painter, cannot reach the other half. The canvas is used twice and therefore filled
    // white again before each plot.
    QImage part(W, H, QImage::Format_RGB32);
    QPainter out(&result);
    if (velocity) {
        part.fill(Qt::white);
        QPainter p(&part);
        velocity(p, W, H);
        // Painting has to be finished before the canvas is copied into the result.
        p.end();
        out.drawImage(0, 0, part);
    }
    if (profile) {
        part.fill(Qt::white);
        QPainter p(&part);
        profile(p, W, H);
        p.end();
        out.drawImage(0, H, part);
    }
    return result;
}

// Pixel size that gives line length and depth the same scale, within 2400 x 1800. Without
// positions or results it is 2400 x 1500. Depth is that of the first refractor alone.
QSizeF reportFigureSize(const refractionDataStructure* record, double smallestHeight)
{
    if (!record || record->phnt_A.empty() || record->refractData.cData.empty() || record->phnt_A[0].pos.empty())
        return QSizeF(2400, 1500);
    const auto& pos = record->phnt_A[0].pos;
    double lo = pos.front().x;
    double hi = pos.front().x;
    for (const Point2D& p : pos) {
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
    }
    // Length and depth are taken as at least 1 m, so a single position or a refractor at the
    // surface does not lead to a division by zero or an empty figure.
    const double L = std::max(hi - lo, 1.0);
    double D = 1.0;
    // Depths the GRM could not compute are skipped; an infinite one would otherwise decide the
    // size.
    for (double z : record->refractData.cData[0].z)
        if (std::isfinite(z))
            D = std::max(D, std::fabs(z));
    // Height at the full width of 2400. With L = 240 and D = 30 it is 300, which smallestHeight
    // may raise; the vertical scale is then no longer bound to the horizontal one.
    const double h0 = D * 2400.0 / L;
    if (h0 <= 1800.0)
        return QSizeF(2400.0, std::max(h0, smallestHeight));
    // Too deep for the full width, so the height is fixed and the width shrinks: L = 100 and D =
    // 80 would need a height of 1920, and become 2250 x 1800. At exactly 1800 both branches give a
    // width of 2400.
    return QSizeF(1800.0 * L / D, 1800.0);
}

QImage renderReportFigure(const PlotPainter& plot, QSizeF size)
{
    // Fractions are cut off, and at least one pixel remains because a painter cannot work on an
    // empty image.
    const int w = std::max(1, static_cast<int>(size.width()));
    const int h = std::max(1, static_cast<int>(size.height()));
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (plot) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Flat figures keep their full height for the plot's margins and legend.
        const double factor = std::clamp(h / 500.0, 1.0, 2.0);
        p.scale(factor, factor);
        // The plot is told the size in scaled units, so that it fills the image while its text and
        // lines grow by the factor. For 2400 x 1500 the factor is 2 and the plot lays itself out
        // on 1200 x 750; for 2400 x 300 it is 1 and the plot gets all 300.
        plot(p, static_cast<int>(w / factor), static_cast<int>(h / factor));
    }
    return image;
}

// Sums the per-layer counts; pickStatistics enters no layer below 1 there, so unassigned picks are
// left out.
long PickStatistics::assigned() const
{
    long n = 0;
    for (const auto& [layer, count] : perLayer)
        n += count;
    return n;
}

long PickStatistics::total() const { return assigned() + unassigned; }

// Share of assigned picks in percent, without the sign: 150 assigned and 50 unassigned give 75.0.
// Without picks there is no share to divide out, and a text is returned.
QString PickStatistics::successRate() const
{
    if (total() == 0)
        return GrmReportTexts::tr("n/a");
    return QLocale::c().toString(assigned() * 100.0 / total(), 'f', 1);
}

PickStatistics pickStatistics(const refractionDataStructure& record)
{
    // The record keeps a layer slot for every receiver of a shot, picked or
    // not; with the survey at hand only the slots holding a pick count.
    const TomoDocument* doc = record.tomoDoc;
    // Decides whether a slot counts. Without a document every slot does. With one, shot and slot
    // must both exist in the survey, which may be shorter than the record's lists, and the time
    // must be a measured one.
    const auto isPick = [doc](std::size_t shot, std::size_t slot) {
        if (!doc)
            return true;
        if (shot >= doc->ttArray.size())
            return false;
        const std::vector<double>& times = doc->ttArray[shot].ttMisurati;
        return slot < times.size() && pickstate::isMeasured(times[slot]);
    };
    PickStatistics s;
    for (std::size_t i = 0; i < record.ttLayer.size(); ++i) {
        const std::vector<std::int32_t>& layers = record.ttLayer[i].layer;
        for (std::size_t j = 0; j < layers.size(); ++j) {
            if (!isPick(i, j))
                continue;
            // Layer 0 and negative values count as unassigned. A layer gets its entry with its
            // first pick, so the report has no line for a layer without picks.
            if (layers[j] < 1)
                ++s.unassigned;
            else
                ++s.perLayer[layers[j]];
        }
    }
    return s;
}

// The condition for writing the results table. The order matters: each list is found non-empty
// before its first element is read, and a null record answers false.
bool hasGrmResults(const refractionDataStructure* record)
{
    // The second refractor is only ever computed under the first.
    return record && !record->phnt_A.empty() && !record->phnt_A[0].pos.empty() &&
           !record->refractData.cData.empty() && !record->refractData.cData[0].z.empty();
}

// The sentence buildGrmReport puts in place of the table when hasGrmResults is false.
QString noGrmResultsText() { return tr("No refraction data available for table generation."); }

// Replaces whatever the document held. The sections follow the order of the calls, since
// everything is inserted at the one cursor c; moving a call moves its section.
void buildGrmReport(QTextDocument& doc, const GrmReportInput& in)
{
    doc.clear();
    // A4 in points, the unit of the font sizes and of kFigureWidth. Setting a page height also
    // divides the document into pages, which the page breaks below rely on.
    doc.setPageSize(QSizeF(595, 842));
    // Words and numbers are never broken: a table column too narrow for its
    // widest one widens, where it would otherwise break it letter by letter.
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(option);
    QTextCursor c(&doc);
    c.insertText(tr("GRM Refraction Analysis Report"), charFormat(24, true, false));
    blocks(c, 2);
    c.insertText(tr("Generated on: %1").arg(now()), charFormat(12, false, true));
    blocks(c, 2);
    heading(c, tr("Introduction to the Generalized Reciprocal Method (GRM)"));
    // The macro marks the texts for translation and leaves them in English; the translation is
    // looked up in the loop below, at run time, so it follows the language in use.
    const char* method[] = {
        QT_TRANSLATE_NOOP("GrmReportTexts",
                          "The Generalized Reciprocal Method (GRM) is a powerful seismic refraction interpretation "
                          "technique developed to overcome the limitations of conventional delay time methods. The "
                          "GRM provides a robust framework for determining subsurface velocity structure and "
                          "interface geometry in complex geological settings."),
        QT_TRANSLATE_NOOP("GrmReportTexts",
                          "Key advantages of the GRM include:\n"
                          "\u2022 Ability to handle irregular topography and weathering variations\n"
                          "\u2022 Improved resolution of velocity boundaries\n"
                          "\u2022 Reduced dependence on the assumption of planar interfaces\n"
                          "\u2022 Enhanced accuracy in areas with significant lateral velocity variations"),
        QT_TRANSLATE_NOOP("GrmReportTexts", "Mathematical Foundation:\nThe GRM is based on fundamental seismic "
                                            "refraction principles with the following key equations:"),
        QT_TRANSLATE_NOOP("GrmReportTexts",
                          "1) Reciprocal Time Equation:\n   t_AB = t_A(B) + t_B(A) - 2t_0\n   where:\n"
                          "   - t_AB is the reciprocal time between shots A and B\n"
                          "   - t_A(B) is the arrival time from shot A recorded at shot point B\n"
                          "   - t_B(A) is the arrival time from shot B recorded at shot point A\n"
                          "   - t_0 is the intercept time"),
        QT_TRANSLATE_NOOP("GrmReportTexts",
                          "2) Time Delay Function (Tg):\n"
                          "   Tg(x) = 0.5 \u00d7 [t_A(x+xy) + t_B(x-xy) - t_AB - xy/V_1]\n"
                          "   This function represents the delay time caused by the refractor geometry."),
        QT_TRANSLATE_NOOP("GrmReportTexts",
                          "3) Depth Calculation:\n"
                          "   Z(x) = Tg(x) \u00d7 V_1 \u00d7 V_2 / \u221a(V_2\u00b2 - V_1\u00b2)\n"
                          "   where:\n   - Z(x) is the depth to the refractor at position x\n"
                          "   - V_2 is the refractor velocity\n"
                          "   - V_1 \u00d7 V_2 / \u221a(V_2\u00b2 - V_1\u00b2) is the velocity factor"),
        QT_TRANSLATE_NOOP("GrmReportTexts", "4) Critical Angle Relationship:\n   sin(\u03b8_c) = V_1/V_2\n"
                                            "   where \u03b8_c is the critical angle for total internal reflection."),
        QT_TRANSLATE_NOOP("GrmReportTexts", "5) Layer Velocity Determination:\n   V_n = 1/slope_n\n"
                                            "   where slope_n is the apparent slowness of the n-th layer segment."),
        QT_TRANSLATE_NOOP("GrmReportTexts",
                          "The automatic segmentation algorithm uses these equations with velocity constraints to "
                          "ensure physically meaningful layer assignments and monotonic velocity increase with depth."),
    };
    QString intro;
    for (const char* text : method)
        intro += tr(text) + QStringLiteral("\n\n");
    // insertText turns each line feed into a new paragraph, so the whole introduction can go in as
    // one string.
    body(c, intro);
    blocks(c, 1);

    heading(c, tr("Project Data Summary"));
    // Without a record, or with a negative shot count, the heading stands alone. A count of 0 is
    // still reported.
    if (in.record && in.shotCount >= 0) {
        const PickStatistics stats = pickStatistics(*in.record);
        body(c, tr("Total number of shots: %1\nTotal number of travel time picks: %2\nProcessing date: %3\n\n")
                    .arg(in.shotCount)
                    .arg(stats.total())
                    .arg(now()));
        QString text = tr("Layer Assignment Statistics:\n");
        for (const auto& [layer, count] : stats.perLayer)
            text += tr("Layer %1: %2 picks\n").arg(layer).arg(count);
        text += tr("Unassigned picks: %1\n").arg(stats.unassigned);
        text += tr("Assignment success rate: %1%\n\n").arg(stats.successRate());
        body(c, text);
    }

    // A figure page opens with a page break and its title. With a null image the title stays and
    // the picture is left out. The blocks after the picture have a plain format, so what follows
    // does not begin another page.
    auto figurePage = [&](const QString& title, const QImage& image, const QString& name) {
        pageBreak(c);
        heading(c, title);
        figure(doc, c, image, name);
        blocks(c, 2);
    };
    figurePage(tr("Velocity Profile"), in.velocityFigure, QStringLiteral("velocity.png"));
    figurePage(tr("Refraction Profile"), in.profileFigure, QStringLiteral("profile.png"));
    figurePage(tr("Travel Times"), in.travelTimeFigure, QStringLiteral("traveltimes.png"));

    // No page break here: the table section continues below the travel-time figure.
    heading(c, tr("Results Data Table"));
    const refractionDataStructure* r = in.record;
    if (hasGrmResults(r)) {
        resultsTable(c, *r);
        // insertTable leaves the cursor in the first cell; without this move the notes would be
        // written into the table.
        c.movePosition(QTextCursor::End);
        blocks(c, 2);
        body(c, tr("Table Notes:"));
        blocks(c, 1);
        const QStringList notes{
            tr("\u2022 X: Horizontal position along the survey line, shown in %1").arg(units::lengthUnit()),
            tr("\u2022 Elev: Ground elevation at each position, shown in %1").arg(units::lengthUnit()),
            tr("\u2022 Z1, Z2: Calculated depths to layer interfaces, shown in %1").arg(units::lengthUnit()),
            tr("\u2022 Tv1, Tv2: Velocity functions for each layer (in milliseconds)"),
            tr("\u2022 Tg1, Tg2: Time delay functions for each layer (in milliseconds)"),
            tr("\u2022 V1, V2, V3: Layer velocities, shown in %1").arg(units::velocityUnit())};
        // One block puts the next note on the following line; the last note gets two, which leaves
        // an empty line after the list.
        for (int i = 0; i < notes.size(); ++i) {
            body(c, notes[i]);
            blocks(c, i + 1 == notes.size() ? 2 : 1);
        }
    } else {
        body(c, noGrmResultsText());
        blocks(c, 2);
    }
}

// Chooses the format and completes the file name. A suffix typed by the user wins over the filter:
// report.odt stays ODT with the PDF filter selected. Any other suffix is kept and extended, so
// report.v2 becomes report.v2.pdf.
GrmReportFormat reportFormatForPath(QString& path, const QString& selectedFilter, bool* added)
{
    // Set before the early returns, so the caller's flag is defined on every path. True means that
    // path now differs from the name that was passed in.
    if (added)
        *added = false;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return GrmReportFormat::Pdf;
    if (suffix == QLatin1String("odt"))
        return GrmReportFormat::Odt;
    // PDF is the default; ODT needs a filter that names *.odt and not *.pdf, so a filter listing
    // both, or neither, gives PDF.
    GrmReportFormat format = GrmReportFormat::Pdf;
    if (!selectedFilter.contains(QLatin1String("*.pdf")) && selectedFilter.contains(QLatin1String("*.odt")))
        format = GrmReportFormat::Odt;
    const QString ext = format == GrmReportFormat::Pdf ? QStringLiteral(".pdf") : QStringLiteral(".odt");
    if (!path.endsWith(ext, Qt::CaseInsensitive)) {
        path += ext;
        if (added)
            *added = true;
    }
    return format;
}

// Both reports are put together in memory and then saved whole, so that a
// full disk or a pulled stick is reported and leaves an earlier report at the
// name as it was, with no half file beside it. (The PDF writer does not check
// what its device takes, and the ODT's zip writer closes its device, which a
// save file must not be before its commit.)
bool writeGrmReportPdf(QTextDocument& doc, const QString& path, QString* error)
{
    QByteArray pdf;
    {
        // Writer and buffer live in an inner block, so both are gone before the bytes are tested
        // and saved.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                         QPageLayout::Millimeter));
        writer.setTitle(tr("GRM Refraction Analysis Report"));
        // The document already has its pages from the page size set in buildGrmReport, and print
        // takes them over as they are.
        doc.print(&writer);
    }
    // print returns no result, so an empty buffer is the sign of failure available here. The file
    // at path has not been touched at this point.
    if (pdf.isEmpty()) {
        if (error)
            *error = tr("The PDF file was not written.");
        return false;
    }
    return saveWholeFile(path, pdf, error);
}

bool writeGrmReportOdt(QTextDocument& doc, const QString& path, QString* error)
{
    QByteArray package;
    {
        QBuffer buffer(&package);
        buffer.open(QIODevice::WriteOnly);
        // The format is named outright, because a buffer has no file name from which the writer
        // could tell it.
        QTextDocumentWriter writer(&buffer, "ODT");
        // On failure the function returns before saveWholeFile, so an incomplete package never
        // reaches the path.
        if (!writer.write(&doc)) {
            if (error)
                *error = buffer.errorString();
            return false;
        }
    }
    return saveWholeFile(path, package, error);
}
