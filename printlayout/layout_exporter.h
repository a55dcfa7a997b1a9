#pragma once
// Exports the pages of a print layout as PDF (one file or one per page), PNG,
// SVG, DOCX or ODT. Traces pages repeat once per shot; a spread-geometry table
// that is split across pages repeats its page until every row is printed.

#include "print_layout.h"

#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

namespace printlayout {

class LayoutRenderer;

// One page of output.
struct ExportPage {
    const LayoutPage* page = nullptr; // borrowed from the layout
    int shotIndex = -1;               // 0-based dataset of a traces page; -1 none
    int pageNumber = 0;               // 1-based position of the layout page
    int rowOffset = 0;                // first row of a split table
    int chunkIndex = 0;               // 0-based chunk of a split table
    int chunkCount = 1;               // chunks of the split table
};

namespace LayoutExporter {

// The pages to write, in output order: every page, or only `currentPage`.
std::vector<ExportPage> expandPages(const PrintLayout& layout, const LayoutRenderer& renderer, bool allPages,
                                    int currentPage, double dpi);
// File of one export page: the path itself for a single page, otherwise with
// "_pNN", "_shotNN" and "_tblNN" added to its base name.
QString exportFileName(const QString& path, const ExportPage& page, int pageCount);
// Elements drawn on an export page, in drawing order (stable by z).
std::vector<const LayoutElement*> pageElements(const LayoutPage& page, const PrintLayout* layout,
                                               const ExportPage& exportPage);
// Paints one export page from the painter's origin; `scale` in device units per mm.
void paintPage(QPainter& painter, const ExportPage& page, const LayoutRenderer& renderer, double scale,
               const PrintLayout* layout);

bool exportPdf(const PrintLayout& layout, LayoutRenderer& renderer, const QString& path,
               const std::vector<ExportPage>& pages, bool singleFile, double dpi, QString* error = nullptr);
// PNG (or another raster format named by the file suffix) or SVG ("svg");
// the number of files written, or -1 on failure.
int exportImages(const PrintLayout& layout, LayoutRenderer& renderer, const QString& path,
                 const std::vector<ExportPage>& pages, const QString& format, double dpi, QString* error = nullptr);
// A word-processor document: "odt" (any case) writes OpenDocument text, any
// other format DOCX. Pictures of data elements are rendered at `dpi`. DOCX
// pages larger than Word allows are scaled down, with a message in `warnings`.
// The file is replaced only when the whole document has been written.
bool exportDocument(const PrintLayout& layout, LayoutRenderer& renderer, const QString& path,
                    const std::vector<ExportPage>& pages, const QString& format, double dpi,
                    QString* error = nullptr, QStringList* warnings = nullptr);
// The writer of a format value: "pdf" (one file or one per page), "docx" and
// "odt" (documents), anything else images in that format ("png", "svg").
bool exportAs(const PrintLayout& layout, LayoutRenderer& renderer, const QString& path,
              const std::vector<ExportPage>& pages, const QString& format, double dpi, bool singlePdf,
              QString* error = nullptr, QStringList* warnings = nullptr);

} // namespace LayoutExporter

} // namespace printlayout
