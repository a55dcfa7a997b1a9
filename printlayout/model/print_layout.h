#pragma once
// The print layout document: pages of paper, each carrying positioned elements
// that draw project data by reference (which dataset, palette or display mode).
// Plain value types: copies are deep and complete. Geometry is in millimetres
// from the top-left corner of the paper, y downwards; angles in degrees; texts
// are UTF-8 byte strings.

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace xmlio {
class Out;
class Reader;
} // namespace xmlio

namespace printlayout {

struct RgbaColor {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 255;
    bool operator==(const RgbaColor&) const = default;
};

// Paper size codes of PageSetup::paperSize.
enum PaperSize { PaperA4 = 0, PaperA3 = 1, PaperA2 = 2, PaperA1 = 3, PaperA0 = 4, PaperLetter = 5, PaperCustom = 6 };

struct PageSetup {
    int paperSize = PaperA4;
    int orientation = 1; // 0 portrait, 1 landscape
    int unit = 0;
    double customWidth = 297.0;
    double customHeight = 210.0;
    double marginLeft = 10.0;
    double marginTop = 10.0;
    double marginRight = 10.0;
    double marginBottom = 10.0;
    RgbaColor background{255, 255, 255, 255};

    // Paper size as laid out (landscape swaps the standard sizes, a custom size
    // is used as entered); each side is kept between 10 mm and maxPaperSideMm.
    static QSizeF pageSizeMm(const PageSetup& setup);
    bool operator==(const PageSetup&) const = default;
};

// Largest paper side the program lays out, in millimetres.
constexpr double maxPaperSideMm = 5000.0;

enum ElementType {
    ElementTomoProfile = 0,
    ElementTraveltime = 1,
    ElementTraces = 2,
    ElementColorBar = 3,
    ElementTitleBlock = 4,
    ElementText = 5,
    ElementImage = 6,
    ElementShape = 7,
    ElementLegend = 8,
    ElementGeometry = 9,
    ElementRefractionProfile = 10,
    ElementRefractionLayers = 11
};

// Translated display name of an element type ("Element" for unknown codes).
QString elementTypeName(int type);
// Prefix of the ids of new elements of a type ("elem" for unknown codes).
const char* elementIdPrefix(int type);

struct ElementStyle {
    bool borderOn = false;
    RgbaColor borderColor{0, 0, 0, 255};
    double borderWidth = 1.0;
    bool backgroundOn = false;
    RgbaColor backgroundColor{255, 255, 255, 255};
    double opacity = 1.0;
    bool operator==(const ElementStyle&) const = default;
};

struct DataBinding {
    int showType = 0;
    std::string paletteName;
    bool showRays = false;
    bool showContours = false;
    bool showGeophones = true;
    bool showAxes = true;
    double axisFontScale = 1.0;
    int selectMode = 2; // 0 dataset, 1 current dataset, 2 first available, 3 shot of the page
    int datasetIndex = 0;
    int barOrientation = 0; // 0 vertical, 1 horizontal
    bool colorbarInheritRange = true;
    double colorbarMin = 0.0;
    double colorbarMax = 0.0;
    std::string linkElementId;
    bool equidistantLabels = false;
    int numLabels = 5;
    bool operator==(const DataBinding&) const = default;
};

struct TextContent {
    std::string content;
    std::string fontFamily = "Sans Serif";
    double fontSize = 12.0;
    bool bold = false;
    bool italic = false;
    RgbaColor color{0, 0, 0, 255};
    int align = 0; // 0 left, 1 centre, 2 right
    bool wordWrap = true;
    bool operator==(const TextContent&) const = default;
};

struct TitleBlockField {
    std::string label;
    std::string valueTemplate;
    bool operator==(const TitleBlockField&) const = default;
};

struct ImageContent {
    std::string base64;
    std::string format = "PNG";
    bool keepAspectRatio = true;
    bool operator==(const ImageContent&) const = default;
};

struct ShapeContent {
    int kind = 0; // 0 rectangle, 1 ellipse, 2 line
    bool fillOn = false;
    RgbaColor fillColor{255, 255, 255, 255};
    RgbaColor lineColor{0, 0, 0, 255};
    double lineWidth = 1.0;
    bool operator==(const ShapeContent&) const = default;
};

struct LegendContent {
    bool showGeophones = true;
    bool showShots = true;
    bool showRefraction = false;
    bool showBoreholeLithology = true;
    bool showBoreholeLogs = false;
    int columns = 1;
    double symbolScale = 1.0;
    double rowSpacing = 1.0;
    int titleAlignment = 1;
    bool operator==(const LegendContent&) const = default;
};

struct GeometryContent {
    int displayMode = 0; // 0 image, 1 table
    bool showGeophones = true;
    bool showShots = true;
    bool showAxes = true;
    int columns = 1;
    bool splitAcrossPages = false;
    bool operator==(const GeometryContent&) const = default;
};

struct RefractionProfileContent {
    bool proportionalAxes = true;
    bool showVelocityLegend = true;
    bool showBoreholes = true;
    bool operator==(const RefractionProfileContent&) const = default;
};

struct LayoutElement {
    int type = ElementText;
    std::string id;
    double x = 10.0;
    double y = 10.0;
    double w = 80.0;
    double h = 60.0;
    double rotation = 0.0;
    int z = 0;
    bool visible = true;
    bool repeatOnAllPages = false;
    ElementStyle style;
    DataBinding binding;
    TextContent text;
    std::vector<TitleBlockField> titleBlockFields;
    ImageContent image;
    ShapeContent shape;
    LegendContent legend;
    GeometryContent geometry;
    RefractionProfileContent refractionProfile;
    bool operator==(const LayoutElement&) const = default;
};

struct LayoutPage {
    std::string name;
    int kind = 0; // 0 normal, 1 traces page (one per shot at export)
    PageSetup page;
    std::vector<LayoutElement> elements;
    bool shotRangeOn = false;
    int shotFrom = 1;
    int shotTo = 9999;
    std::vector<std::string> suppressedRepeats;
    bool operator==(const LayoutPage&) const = default;
};

struct PrintLayout {
    int formatVersion = 1;
    std::string name;
    std::string author;
    std::string created;
    std::string modified;
    std::vector<LayoutPage> pages;

    bool operator==(const PrintLayout&) const = default;

    // Elements of the other pages that are also drawn on `page` (repeated on all
    // pages and not suppressed there), in page order then element order.
    static std::vector<LayoutElement*> repeatedElementsFor(PrintLayout& layout, const LayoutPage& page);
    static std::vector<const LayoutElement*> repeatedElementsFor(const PrintLayout& layout,
                                                                 const LayoutPage& page);
    // Appends one default page when the layout has none.
    static void ensurePage(PrintLayout& layout);

    // Writes the layout's keys into the current (root) element.
    static void save(const PrintLayout& layout, xmlio::Out& out);
    // Reads a layout tolerantly from the reader's current (root) element: missing keys keep
    // the layout's values, an unreadable or out-of-range value keeps the previous
    // value and adds a message to `warnings` (when given), and the result always
    // has at least one page. An older single-page file (page and elements at the
    // root, no pages) loads as a one-page layout. Never throws for bad content.
    static void load(PrintLayout& layout, xmlio::Reader& reader, QStringList* warnings = nullptr);
};

} // namespace printlayout
