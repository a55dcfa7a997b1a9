// Page sizes, repeated elements and the element type table of the layout model.
#include "print_layout.h"

#include <QCoreApplication>

#include <algorithm>

namespace printlayout {

// Answers basic questions about the layout model: how large a page is, what an element type is
// called and which elements a page takes over from others. The name and prefix tables are indexed
// directly by type code, so their order must follow ElementType. Both repeatedElementsFor
// overloads share one template and return pointers into the layout itself, not copies.
QSizeF PageSetup::pageSizeMm(const PageSetup& setup)
{
    double w = 210.0;
    double h = 297.0;
    switch (setup.paperSize) {
    case PaperA3: w = 297.0; h = 420.0; break;
    case PaperA2: w = 420.0; h = 594.0; break;
    case PaperA1: w = 594.0; h = 841.0; break;
    case PaperA0: w = 841.0; h = 1189.0; break;
    case PaperLetter: w = 215.9; h = 279.4; break;
    case PaperCustom: w = setup.customWidth; h = setup.customHeight; break;
    default: break;
    }
    // A3 in landscape turns from 297 x 420 into 420 x 297. An unknown paper code has kept the A4
    // size by now and is swapped too.
    if (setup.orientation == 1 && setup.paperSize != PaperCustom)
        std::swap(w, h);
    // A size that is not a number counts as too small; a huge one is capped so that
    // no view or export allocates for an absurd sheet.
    auto bounded = [](double v) { return v >= 10.0 ? std::min(v, maxPaperSideMm) : 10.0; };
    return QSizeF(bounded(w), bounded(h));
}

QString elementTypeName(int type)
{
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("QObject", "Tomographic profile"),
        QT_TRANSLATE_NOOP("QObject", "Traveltime diagram"),
        QT_TRANSLATE_NOOP("QObject", "Seismic traces"),
        QT_TRANSLATE_NOOP("QObject", "Color bar"),
        QT_TRANSLATE_NOOP("QObject", "Title block"),
        QT_TRANSLATE_NOOP("QObject", "Text"),
        QT_TRANSLATE_NOOP("QObject", "Image"),
        QT_TRANSLATE_NOOP("QObject", "Shape"),
        QT_TRANSLATE_NOOP("QObject", "Legend"),
        QT_TRANSLATE_NOOP("QObject", "Spread geometry"),
        QT_TRANSLATE_NOOP("QObject", "Refraction profile"),
        QT_TRANSLATE_NOOP("QObject", "Refraction layer assignment"),
    };
    if (type < 0 || type >= int(std::size(names)))
        return QCoreApplication::translate("QObject", "Element");
    // Translated at each call, so the name follows the translators installed at that moment.
    return QCoreApplication::translate("QObject", names[type]);
}

const char* elementIdPrefix(int type)
{
    static const char* const prefixes[] = {"tomo", "dromo", "traces", "cbar", "cart", "text",
                                           "img",  "shape", "elem",   "geom", "refprof", "rtt"};
    if (type < 0 || type >= int(std::size(prefixes)))
        return "elem";
    return prefixes[type];
}

namespace {

// The element type is const for a const layout, which lets one body serve both overloads. The
// pointers last only while the page and element vectors are not resized.
template <class Layout, class Element>
std::vector<Element*> repeatedOn(Layout& layout, const LayoutPage& page)
{
    std::vector<Element*> result;
    for (auto& other : layout.pages) {
        // Pages are compared by address, so the argument must be a page inside this layout; a copy
        // would get its own repeated elements back.
        if (&other == &page)
            continue;
        for (auto& element : other.elements) {
            if (!element.repeatOnAllPages)
                continue;
            // Suppression is held by the receiving page and matched by id, so elements of other
            // pages that share an id are hidden together.
            const auto& hidden = page.suppressedRepeats;
            if (std::find(hidden.begin(), hidden.end(), element.id) != hidden.end())
                continue;
            result.push_back(&element);
        }
    }
    return result;
}

} // namespace

std::vector<LayoutElement*> PrintLayout::repeatedElementsFor(PrintLayout& layout, const LayoutPage& page)
{
    return repeatedOn<PrintLayout, LayoutElement>(layout, page);
}

std::vector<const LayoutElement*> PrintLayout::repeatedElementsFor(const PrintLayout& layout,
                                                                   const LayoutPage& page)
{
    return repeatedOn<const PrintLayout, const LayoutElement>(layout, page);
}

void PrintLayout::ensurePage(PrintLayout& layout)
{
    // A layout that already has pages is left alone, so repeated calls add nothing.
    if (layout.pages.empty())
        layout.pages.emplace_back();
}

} // namespace printlayout
