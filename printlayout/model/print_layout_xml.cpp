// XML form of the print layout, as stored in the project ("layout.xml") and in
// template files. Values are written and parsed here as text in the C locale, so
// the result never depends on the user's locale. Reading is tolerant: a missing
// key keeps the target's value; an unreadable or out-of-range value keeps it too
// and is reported. Every element that is entered is also left, whatever
// happens inside, so one bad value never shifts the reads that follow.
#include "print_layout.h"

#include "number_text.h"
#include "xml_archive.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>
#include <optional>

namespace printlayout {

namespace {

// Largest magnitude accepted for a position or size on the paper, in mm.
constexpr double maxCoordinateMm = 100000.0;
// Largest sequences accepted from a file.
constexpr size_t maxPages = 1000;
constexpr size_t maxElementsPerPage = 100000;
constexpr size_t maxTitleRows = 10000;


// ---------------------------------------------------------------------------
// Writing. The range arguments of the field functions only matter when reading.

constexpr int anyInt = std::numeric_limits<int>::max();
constexpr double anyReal = std::numeric_limits<double>::max();

class Writer {
public:
    explicit Writer(xmlio::Out& out) : out(out) {}

    void text(const char* name, const std::string& value) { out.text(name, value); }
    bool integer(const char* name, int value, int = -anyInt, int = anyInt)
    {
        out.integer(name, value);
        return true;
    }
    void real(const char* name, double value, double = -anyReal, double = anyReal) { out.real(name, value); }
    void boolean(const char* name, bool value) { out.boolean(name, value); }
    void value(const std::string& v) { out.value(v); }

    // A record: an element holding named fields.
    template <class Body>
    void record(const char* name, Body&& body)
    {
        out.record(name, body);
    }

    // A sequence: an element marked size="dynamic" whose items are named value0, value1, ...
    template <class Item, class WriteItem>
    void sequence(const char* name, const std::vector<Item>& items, size_t, WriteItem&& writeItem)
    {
        out.sequence(name, items, writeItem);
    }

private:
    xmlio::Out& out;
};

// ---------------------------------------------------------------------------
// Reading

class Reader {
public:
    Reader(xmlio::Reader& reader, QStringList* warnings) : r(reader), warnings(warnings) {}

    // Enters the child element `name` of the current element; false when there is none.
    bool enter(const char* name)
    {
        if (!r.enter(name))
            return false;
        path.push_back(QString::fromLatin1(name));
        return true;
    }
    // Enters the next unread child, whatever its name; false when none is left.
    bool enterNext(int index)
    {
        if (!r.enterNext())
            return false;
        path.push_back(QStringLiteral("value%1").arg(index));
        return true;
    }
    void leave()
    {
        r.leave();
        path.pop_back();
    }
    size_t childCount() { return r.childCount(); }

    // Reads the text of child `name`; nothing when the key is missing.
    std::optional<std::string> rawText(const char* name)
    {
        if (!enter(name))
            return std::nullopt;
        std::string value(r.value());
        leave();
        return value;
    }

    void text(const char* name, std::string& target)
    {
        if (auto value = rawText(name))
            target = std::move(*value);
    }

    // Integers; a value outside [lo, hi] is refused. Returns true when read.
    bool integer(const char* name, int& target, int lo = std::numeric_limits<int>::min(),
                 int hi = std::numeric_limits<int>::max())
    {
        const auto raw = rawText(name);
        if (!raw)
            return false;
        const std::optional<int> parsed = numtext::toInt(*raw);
        if (!parsed) {
            unreadable(name, *raw);
            return false;
        }
        const int value = *parsed;
        if (value < lo || value > hi) {
            outOfRange(name, *raw, QString::number(lo), QString::number(hi));
            return false;
        }
        target = value;
        return true;
    }

    // Finite floating-point values within [lo, hi]; anything else is refused.
    void real(const char* name, double& target, double lo, double hi)
    {
        const auto raw = rawText(name);
        if (!raw)
            return;
        const std::optional<double> parsed = numtext::toDouble(*raw);
        if (!parsed) {
            unreadable(name, *raw);
            return;
        }
        const double value = *parsed;
        if (!std::isfinite(value) || value < lo || value > hi) {
            outOfRange(name, *raw, QString::number(lo), QString::number(hi));
            return;
        }
        target = value;
    }
    void real(const char* name, double& target)
    {
        real(name, target, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    }

    void boolean(const char* name, bool& target)
    {
        const auto raw = rawText(name);
        if (!raw)
            return;
        if (const std::optional<bool> parsed = numtext::toBool(*raw))
            target = *parsed;
        else
            unreadable(name, *raw);
    }

    template <class Body>
    void record(const char* name, Body&& body)
    {
        if (!enter(name))
            return;
        body();
        leave();
    }

    // Resizes `items` to the number of children of element `name` (new items are
    // default-constructed) and reads each item from the next child in order.
    // A sequence longer than `maxItems` is refused whole (memory for it is never taken).
    template <class Item, class ReadItem>
    void sequence(const char* name, std::vector<Item>& items, size_t maxItems, ReadItem&& readItem)
    {
        if (!enter(name))
            return;
        const size_t count = childCount();
        if (count > maxItems) {
            if (warnings)
                warnings->push_back(QCoreApplication::translate("QObject",
                                        "%1 in the layout holds %2 items, more than %3; it is ignored.")
                                        .arg(path.join(QLatin1Char('/')))
                                        .arg(count)
                                        .arg(maxItems));
            leave();
            return;
        }
        items.resize(count);
        for (size_t i = 0; i < items.size(); ++i) {
            if (!enterNext(int(i)))
                break;
            readItem(items[i]);
            leave();
        }
        leave();
    }

    // Text of the current element (items of a sequence of texts).
    void value(std::string& target) { target = r.value(); }

private:
    QString where(const char* name) const
    {
        QStringList parts = path;
        parts.push_back(QString::fromLatin1(name));
        return parts.join(QLatin1Char('/'));
    }
    void unreadable(const char* name, const std::string& raw)
    {
        if (warnings)
            warnings->push_back(QCoreApplication::translate("QObject",
                                    "Unreadable value \"%1\" for %2 in the layout; the previous value is kept.")
                                    .arg(QString::fromStdString(raw).left(40), where(name)));
    }
    void outOfRange(const char* name, const std::string& raw, const QString& lo, const QString& hi)
    {
        if (warnings)
            warnings->push_back(
                QCoreApplication::translate("QObject",
                                            "Value %1 for %2 in the layout is outside %3 to %4; "
                                            "the previous value is kept.")
                    .arg(QString::fromStdString(raw).left(40), where(name), lo, hi));
    }

    xmlio::Reader& r;
    QStringList* warnings;
    QStringList path;
};

// ---------------------------------------------------------------------------
// The fields of each record, in file order, for both directions: `io` is a Writer
// (with const records) or a Reader (with records to fill).

// The components are taken in order; with a Reader the first missing or bad one ends the group.
template <class IO, class Color>
void colorFields(IO& io, const char* name, Color& c)
{
    io.record(name, [&] {
        io.integer("r", c.r, 0, 255) && io.integer("g", c.g, 0, 255) && io.integer("b", c.b, 0, 255)
            && io.integer("a", c.a, 0, 255);
    });
}

template <class IO, class Setup>
void pageSetupFields(IO& io, const char* name, Setup& p)
{
    io.record(name, [&] {
        io.integer("paperSize", p.paperSize);
        io.integer("orientation", p.orientation);
        io.integer("unit", p.unit);
        io.real("customWidth", p.customWidth, 0.0, maxPaperSideMm);
        io.real("customHeight", p.customHeight, 0.0, maxPaperSideMm);
        io.real("marginLeft", p.marginLeft, 0.0, maxPaperSideMm);
        io.real("marginTop", p.marginTop, 0.0, maxPaperSideMm);
        io.real("marginRight", p.marginRight, 0.0, maxPaperSideMm);
        io.real("marginBottom", p.marginBottom, 0.0, maxPaperSideMm);
        colorFields(io, "background", p.background);
    });
}

template <class IO, class Element>
void elementFields(IO& io, Element& e)
{
    io.integer("type", e.type);
    io.text("id", e.id);
    io.real("x", e.x, -maxCoordinateMm, maxCoordinateMm);
    io.real("y", e.y, -maxCoordinateMm, maxCoordinateMm);
    io.real("w", e.w, -maxCoordinateMm, maxCoordinateMm);
    io.real("h", e.h, -maxCoordinateMm, maxCoordinateMm);
    io.real("rotation", e.rotation, -1.0e6, 1.0e6);
    io.integer("z", e.z);
    io.boolean("visible", e.visible);
    io.boolean("repeatOnAllPages", e.repeatOnAllPages);
    io.record("style", [&] {
        auto& s = e.style;
        io.boolean("borderOn", s.borderOn);
        colorFields(io, "borderColor", s.borderColor);
        io.real("borderWidth", s.borderWidth, 0.0, 1000.0);
        io.boolean("backgroundOn", s.backgroundOn);
        colorFields(io, "backgroundColor", s.backgroundColor);
        io.real("opacity", s.opacity);
    });
    io.record("binding", [&] {
        auto& b = e.binding;
        io.integer("showType", b.showType);
        io.text("paletteName", b.paletteName);
        io.boolean("showRays", b.showRays);
        io.boolean("showContours", b.showContours);
        io.boolean("showGeophones", b.showGeophones);
        io.boolean("showAxes", b.showAxes);
        io.real("axisFontScale", b.axisFontScale, 0.0, 100.0);
        io.integer("selectMode", b.selectMode);
        io.integer("datasetIndex", b.datasetIndex);
        io.integer("barOrientation", b.barOrientation);
        io.boolean("colorbarInheritRange", b.colorbarInheritRange);
        io.real("colorbarMin", b.colorbarMin);
        io.real("colorbarMax", b.colorbarMax);
        io.text("linkElementId", b.linkElementId);
        io.boolean("equidistantLabels", b.equidistantLabels);
        io.integer("numLabels", b.numLabels);
    });
    io.record("text", [&] {
        auto& t = e.text;
        io.text("content", t.content);
        io.text("fontFamily", t.fontFamily);
        io.real("fontSize", t.fontSize, 0.1, 2000.0);
        io.boolean("bold", t.bold);
        io.boolean("italic", t.italic);
        colorFields(io, "color", t.color);
        io.integer("align", t.align);
        io.boolean("wordWrap", t.wordWrap);
    });
    io.sequence("titleBlockFields", e.titleBlockFields, maxTitleRows, [&](auto& f) {
        io.text("label", f.label);
        io.text("valueTemplate", f.valueTemplate);
    });
    io.record("image", [&] {
        io.text("base64", e.image.base64);
        io.text("format", e.image.format);
        io.boolean("keepAspectRatio", e.image.keepAspectRatio);
    });
    io.record("shape", [&] {
        auto& s = e.shape;
        io.integer("kind", s.kind);
        io.boolean("fillOn", s.fillOn);
        colorFields(io, "fillColor", s.fillColor);
        colorFields(io, "lineColor", s.lineColor);
        io.real("lineWidth", s.lineWidth, 0.0, 1000.0);
    });
    io.record("legend", [&] {
        auto& l = e.legend;
        io.boolean("showGeophones", l.showGeophones);
        io.boolean("showShots", l.showShots);
        io.boolean("showRefraction", l.showRefraction);
        io.boolean("showBoreholeLithology", l.showBoreholeLithology);
        io.boolean("showBoreholeLogs", l.showBoreholeLogs);
        io.integer("columns", l.columns, 1, 100);
        io.real("symbolScale", l.symbolScale, 0.0, 100.0);
        io.real("rowSpacing", l.rowSpacing, 0.0, 100.0);
        io.integer("titleAlignment", l.titleAlignment);
    });
    io.record("geometry", [&] {
        auto& g = e.geometry;
        io.integer("displayMode", g.displayMode);
        io.boolean("showGeophones", g.showGeophones);
        io.boolean("showShots", g.showShots);
        io.boolean("showAxes", g.showAxes);
        io.integer("columns", g.columns, 1, 100);
        io.boolean("splitAcrossPages", g.splitAcrossPages);
    });
    io.record("refractionProfile", [&] {
        auto& r = e.refractionProfile;
        io.boolean("proportionalAxes", r.proportionalAxes);
        io.boolean("showVelocityLegend", r.showVelocityLegend);
        io.boolean("showBoreholes", r.showBoreholes);
    });
}

template <class IO, class Elements>
void elementsFields(IO& io, const char* name, Elements& items)
{
    io.sequence(name, items, maxElementsPerPage, [&](auto& e) { elementFields(io, e); });
}

template <class IO, class Page>
void pageFields(IO& io, Page& p)
{
    io.text("name", p.name);
    io.integer("kind", p.kind);
    pageSetupFields(io, "page", p.page);
    elementsFields(io, "elements", p.elements);
    io.boolean("shotRangeOn", p.shotRangeOn);
    io.integer("shotFrom", p.shotFrom);
    io.integer("shotTo", p.shotTo);
    io.sequence("suppressedRepeats", p.suppressedRepeats, maxElementsPerPage, [&](auto& id) { io.value(id); });
}

// The root keys; with a Reader, the legacy page is read from the single-page keys.
template <class IO, class Layout, class Page>
void layoutFields(IO& io, Layout& layout, Page& firstPage)
{
    io.integer("formatVersion", layout.formatVersion);
    io.text("name", layout.name);
    io.text("author", layout.author);
    io.text("created", layout.created);
    io.text("modified", layout.modified);
    pageSetupFields(io, "page", firstPage.page);
    elementsFields(io, "elements", firstPage.elements);
    io.sequence("pages", layout.pages, maxPages, [&](auto& p) { pageFields(io, p); });
}

} // namespace

void PrintLayout::save(const PrintLayout& layout, xmlio::Out& out)
{
    Writer w(out);
    // The first page is written again in the older single-page form, for older readers.
    static const LayoutPage defaultPage;
    layoutFields(w, layout, layout.pages.empty() ? defaultPage : layout.pages.front());
}

void PrintLayout::load(PrintLayout& layout, xmlio::Reader& reader, QStringList* warnings)
{
    Reader r(reader, warnings);
    LayoutPage legacy;
    layout.pages.clear();
    layoutFields(r, layout, legacy);
    if (layout.pages.empty())
        layout.pages.push_back(std::move(legacy));
}

} // namespace printlayout
