// Element frame and dispatch, the missing-data box, palettes, fonts,
// placeholders and the warnings of a layout.
#include "layout_renderer.h"
#include "layout_text.h"

#include "grid.h"
#include "tomodocument.h"
#include "units.h"

#include "borehole_register.h"
#include "marlixgui/colorpalette.h"
#include "refraction_data.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace printlayout {

using detail::tr;
using detail::utf8;
using detail::toColor;

// Folds a stored mode into the ones the other code draws. Everything below 2 or above 30, and 6,
// becomes 5, and 27 becomes 25, so the result lies in 2 to 5, 7 to 26 or 28 to 30. For example, 0
// and 31 both give 5.
int effectiveShowType(int showType)
{
    if (showType > 30 || showType < 2 || showType == 6)
        return 5;
    if (showType == 27)
        return 25;
    return showType;
}

// Expects a mode already passed through effectiveShowType: a raw 27 answers false here, although
// it folds to 25, which answers true.
bool isAiShowType(int mode) { return mode == 25 || mode == 26 || isAiDifferenceShowType(mode); }

bool isAiDifferenceShowType(int mode) { return mode >= 28 && mode <= 30; }

// Takes raw or folded modes alike. 27 lands in the same family as 25, and 6 and out-of-range
// values fall through to velocity, which is also the family of 5. A change to the folding in
// effectiveShowType has to keep the two in step.
SectionFamily sectionFamilyOf(int showType)
{
    if (showType >= 7 && showType <= 9)
        return FamilyVerticalGradient;
    if (showType >= 10 && showType <= 12)
        return FamilyNormalisedGradient;
    if (showType >= 13 && showType <= 15)
        return FamilyLaplacianGradient;
    if (showType >= 16 && showType <= 18)
        return FamilyRayDensity;
    if (showType >= 19 && showType <= 21)
        return FamilyAttenuation;
    if (showType >= 22 && showType <= 24)
        return FamilyQualityFactor;
    if (showType >= 25 && showType <= 27)
        return FamilyAiFiltered;
    if (showType >= 28 && showType <= 30)
        return FamilyAiDifference;
    return FamilyVelocity;
}

// The families left out are the normalised gradient, ray density, attenuation and quality factor.
// A family added to the enum counts as not velocity-valued until it is listed here.
bool isVelocityValuedFamily(SectionFamily family)
{
    return family == FamilyVelocity || family == FamilyVerticalGradient || family == FamilyLaplacianGradient ||
           family == FamilyAiFiltered || family == FamilyAiDifference;
}

// Pixel size for an off-screen picture of an area. Both sides shrink by one factor, so the
// proportions stay: with a longer side twice maxPictureSide, the factor is 0.5 and both sides are
// halved.
QSize pictureSize(const QSizeF& size)
{
    const double longer = std::max(size.width(), size.height());
    const double shrink = longer > maxPictureSide ? maxPictureSide / longer : 1.0;
    // The finite test comes before std::lround, whose result for NaN or infinity is unspecified.
    // The lower bound of 1 keeps the short side of a very long, thin area from rounding to 0,
    // which would make a null image.
    auto side = [&](double v) { return std::isfinite(v) ? int(std::max<long>(std::lround(v * shrink), 1)) : 1; };
    return QSize(side(size.width()), side(size.height()));
}

// ---- Frame and dispatch ----------------------------------------------------

void LayoutRenderer::drawElement(QPainter& painter, const LayoutElement& element, double scale,
                                 const PrintLayout* layout) const
{
    if (!element.visible)
        return;
    const QRectF rect(element.x * scale, element.y * scale, element.w * scale, element.h * scale);
    const double dpi = scale * 25.4;
    painter.save();
    // QPainter rotates about the origin, so the origin moves to the element's centre and back
    // again. Since `rect` itself stays unrotated, the element code can ignore the angle.
    if (std::abs(element.rotation) > 1e-6) {
        painter.translate(rect.center());
        painter.rotate(element.rotation);
        painter.translate(-rect.center());
    }
    const double opacity = element.style.opacity;
    // NaN is tested first because std::clamp would pass it through; it counts as fully opaque.
    painter.setOpacity(std::isnan(opacity) ? 1.0 : std::clamp(opacity, 0.0, 1.0));
    const ElementStyle& style = element.style;
    if (style.backgroundOn) {
        painter.fillRect(rect, toColor(style.backgroundColor));
    }
    renderElement(painter, element, rect, dpi, layout);
    if (style.borderOn) {
        QPen pen(toColor(style.borderColor));
        // The border width is in points: 1 pt at 254 dpi is about 3.5 units. The lower bound of
        // 0.5 keeps a thin border visible at low zoom. The pen is centred on the edge, so half of
        // it lies outside `rect`.
        pen.setWidthF(std::max(dpi * style.borderWidth / 72.0, 0.5));
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // A brush still set from the content would make drawRect fill the element and cover what
        // was just drawn.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
    }
    painter.restore();
}

// For a painter whose unit is the millimetre. Only the content is drawn: visibility, rotation,
// opacity, background and border are handled in drawElement and do not apply here.
void LayoutRenderer::renderElementMm(QPainter& painter, const LayoutElement& element, const QRectF& rect,
                                     const PrintLayout* layout) const
{
    // Font sizes and line widths are whole device units with lower bounds;
    // at one unit per millimetre they would round to whole millimetres.
    const double k = paperDpi / 25.4;
    painter.save();
    painter.translate(rect.topLeft());
    // The painter shrinks by 1/k while the rectangle grows by k, so the two cancel and the content
    // fills `rect` exactly. The translation comes first, because after the scaling it would be
    // counted in the small units.
    painter.scale(1.0 / k, 1.0 / k);
    renderElement(painter, element, QRectF(0.0, 0.0, rect.width() * k, rect.height() * k), paperDpi, layout);
    painter.restore();
}

// Draws the content into `rect`, in device units at `dpi`. Project pictures are rendered to an
// image first and replaced by a placeholder when there is no data; the other kinds are drawn
// straight onto the painter, with `dpi` handed on where sizes depend on it.
void LayoutRenderer::renderElement(QPainter& painter, const LayoutElement& element, const QRectF& rect,
                                   double dpi, const PrintLayout* layout) const
{
    // Written as a negated comparison so that NaN is rejected too; `width < 2.0` would be false
    // for NaN and let it through.
    if (!(rect.width() >= 2.0) || !(rect.height() >= 2.0))
        return;
    // For images with proportions of their own: the image is scaled to the largest size that fits
    // and centred. A 200 x 100 image in a 300 x 300 area is drawn 300 x 150, with 75 units free
    // above and below.
    auto fitted = [&](const QImage& image, const char* missing) {
        if (image.isNull()) {
            drawPlaceholder(painter, rect, tr(missing));
            return;
        }
        const QSizeF size = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
        const QRectF target(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2,
                            size.width(), size.height());
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(target, image);
        painter.restore();
    };
    // Limited by pictureSize, so on a very large element the picture has fewer pixels than the
    // area and is stretched when it is drawn.
    const QSize pixels = pictureSize(rect.size());
    switch (element.type) {
    case ElementTomoProfile:
        fitted(renderTomographyImage(element, int(std::lround(rect.width()))),
               QT_TRANSLATE_NOOP("QObject", "No tomographic result in the current project"));
        break;
    // Both kinds use the same painting routine and both need picks. The layer view also needs a
    // non-empty layer assignment, and only it passes the refraction data on.
    case ElementTraveltime:
    case ElementRefractionLayers: {
        const bool layers = element.type == ElementRefractionLayers;
        const bool picks = ctx.document && ctx.document->hasTravelTimes();
        const bool assigned = ctx.refraction && !ctx.refraction->ttLayer.empty();
        const char* missing = layers ? QT_TRANSLATE_NOOP("QObject", "No refraction layer assignment in the current project")
                                     : QT_TRANSLATE_NOOP("QObject", "No picks in the current project");
        // Stays null unless the data is there and the painting succeeds; the null image is what
        // selects the placeholder below.
        QImage image;
        if (picks && (!layers || assigned) && ctx.views) {
            image = QImage(pixels, QImage::Format_RGB32);
            // A new QImage holds uninitialised memory, so whatever the routine leaves unpainted
            // would otherwise show random pixels.
            image.fill(Qt::white);
            // This painter ends with the enclosing block, before the finished image is drawn onto
            // the page.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing, true);
            if (!ctx.views->paintTravelTimes(p, *ctx.document, layers ? ctx.refraction : nullptr, !layers, true,
                                             pixels))
                image = QImage();
        }
        if (image.isNull())
            drawPlaceholder(painter, rect, tr(missing));
        else
            painter.drawImage(rect, image);
        break;
    }
    case ElementTraces: {
        const QImage image = renderTracesImage(element, pixels);
        if (image.isNull())
            drawPlaceholder(painter, rect, tr("No seismic traces in the current project"));
        else
            painter.drawImage(rect, image);
        break;
    }
    case ElementColorBar: drawColorBar(painter, element, rect, dpi, layout); break;
    case ElementTitleBlock: drawTitleBlock(painter, element, rect, dpi, layout); break;
    case ElementText: drawText(painter, element, rect, dpi, layout); break;
    case ElementImage: drawImageElement(painter, element, rect); break;
    case ElementShape: drawShape(painter, element, rect, dpi); break;
    case ElementLegend: drawLegend(painter, element, rect, dpi, layout); break;
    case ElementGeometry: drawSpreadGeometry(painter, element, rect, dpi, layout); break;
    case ElementRefractionProfile:
        fitted(renderRefractionProfileImage(element, pixels),
               QT_TRANSLATE_NOOP("QObject", "No refraction result in the current project"));
        break;
    // A type value without a case of its own still shows a box with its name, so the element does
    // not vanish from the page.
    default: drawPlaceholder(painter, rect, elementTypeName(element.type)); break;
    }
}

// Renders the content alone, without frame or rotation, on a transparent ground. A null image
// comes back for a side under 2 pixels, a width that is not positive (NaN included) or a failed
// allocation.
QImage LayoutRenderer::renderToImage(const LayoutElement& element, QSize size, const PrintLayout* layout,
                                     double dpi) const
{
    if (size.width() < 2 || size.height() < 2 || !(element.w > 0.0))
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The unrounded size at `dpi`: 100 mm at 300 dpi is 1181.1 pixels, so an image 1181 pixels
    // wide gets a horizontal scale just below 1.
    const QSizeF exact(element.w * dpi / 25.4, element.h * dpi / 25.4);
    if (dpi > 0.0 && exact.width() >= 2.0 && exact.height() >= 2.0 && std::isfinite(exact.width()) &&
        std::isfinite(exact.height())) {
        // Laid out in the element's own size at the page's resolution, as the
        // page draws it, then fitted to the whole pixels: a resolution taken
        // from the rounded width rounds font sizes otherwise (9 pt at 300 dpi
        // is 37.5 pixels, 38 on the page and 37 just below 300 dpi), and
        // table rows drift from the page's by the last row.
        painter.scale(size.width() / exact.width(), size.height() / exact.height());
        renderElement(painter, element, QRectF(QPointF(0, 0), exact), dpi, layout);
        return image;
    }
    // Reached without a usable `dpi` or exact size. The resolution then follows from the width
    // alone: 200 pixels for 50 mm give 101.6 dpi.
    renderElement(painter, element, QRectF(0, 0, size.width(), size.height()), size.width() / element.w * 25.4,
                  layout);
    return image;
}

// Grey box with a dashed outline and a centred, wrapped message, standing in for content that
// cannot be drawn. It restores the painter, so callers can go on drawing.
void LayoutRenderer::drawPlaceholder(QPainter& painter, const QRectF& rect, const QString& message)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(rect, QColor(245, 245, 245, 255));
    QPen dashed(QColor(170, 170, 170, 255));
    dashed.setStyle(Qt::DashLine);
    // A cosmetic pen ignores the painter's scaling, which keeps the outline one device pixel wide
    // even under the strong reduction in renderElementMm.
    dashed.setCosmetic(true);
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(1, 1, -1, -1));
    QFont font = painter.font();
    // The text is 6 % of the height but at least 9: a height of 200 gives 12, while 100 would give
    // 6 and is raised to 9.
    font.setPixelSize(int(std::max(0.06 * rect.height(), 9.0)));
    painter.setFont(font);
    painter.setPen(QColor(120, 120, 120, 255));
    painter.drawText(rect.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, message);
    painter.restore();
}

// ---- Project look-ups ------------------------------------------------------

QStringList LayoutRenderer::paletteNames() const
{
    QStringList names;
    if (ctx.palettes)
        for (const ColorPalette& p : ctx.palettes->palettes)
            names << utf8(p.name);
    return names;
}

// Exact, case-sensitive match; of two palettes with the same name the first wins. The pointer
// leads into the context's list, so it must not be kept across a change of that list.
const ColorPalette* LayoutRenderer::findPalette(const std::string& name) const
{
    if (name.empty() || !ctx.palettes)
        return nullptr;
    for (const ColorPalette& p : ctx.palettes->palettes)
        if (p.name == name)
            return &p;
    return nullptr;
}

// Falls back from the palette named in the binding to the current one and then to the first. The
// result is null only when there is no palette at all, which collectWarnings relies on to tell a
// missing name from a missing list.
const ColorPalette* LayoutRenderer::paletteFor(const DataBinding& binding) const
{
    if (const ColorPalette* named = findPalette(binding.paletteName))
        return named;
    if (!ctx.palettes || ctx.palettes->palettes.empty())
        return nullptr;
    const auto& list = ctx.palettes->palettes;
    const int current = ctx.palettes->curr_palette;
    // With three palettes, a current index of -1 or 3 is out of range and leads to the first
    // palette.
    if (current >= 0 && current < int(list.size()))
        return &list[std::size_t(current)];
    return &list.front();
}

// A dataset counts only when it has both an entry in the pick array and a trace set: 5 of one and
// 3 of the other give 3, so an index below the count is valid in both.
int LayoutRenderer::datasetCount() const
{
    if (!ctx.document)
        return 0;
    return int(std::min(ctx.document->ttArray.size(), ctx.document->traceSets.size()));
}

// Compares the unit text with that of system 1; any other text, an empty one included, counts as
// system 0.
int LayoutRenderer::unitSystem() const { return ctx.units == units::lengthUnit(1) ? 1 : 0; }

// The tests run left to right, so the grid is asked for its cells only once the document and the
// grid are known to exist.
bool LayoutRenderer::tomographyAvailable() const
{
    return ctx.document && ctx.document->g && ctx.document->g->cellCount() > 0 && ctx.views &&
           ctx.views->hasModelGrid();
}

// Returns the family that will really be used, or an empty string when the name is neither
// installed nor a generic name that can be resolved. An empty name also gives an empty result, so
// callers test for that case first.
QString LayoutRenderer::installedFamily(const std::string& family)
{
    const QString name = utf8(family).trimmed();
    if (name.isEmpty())
        return {};
    if (QFontDatabase::hasFamily(name))
        return name;
    // Generic names ("Sans Serif" is the layouts' default) stand for the
    // family the system uses for them.
    static const QHash<QString, QFont::StyleHint> generic = {
        {QStringLiteral("sans serif"), QFont::SansSerif}, {QStringLiteral("sans-serif"), QFont::SansSerif},
        {QStringLiteral("sans"), QFont::SansSerif},       {QStringLiteral("serif"), QFont::Serif},
        {QStringLiteral("monospace"), QFont::Monospace},  {QStringLiteral("mono"), QFont::Monospace}};
    const auto hint = generic.constFind(name.toLower());
    if (hint == generic.constEnd())
        return {};
    // Tried in order of preference. The sans-serif names prefer the application's own font, the
    // monospace names the system's fixed font; a serif name has only the two general candidates
    // added below.
    QStringList candidates;
    if (*hint == QFont::SansSerif) {
        candidates << QGuiApplication::font().family()
                   << QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    } else if (*hint == QFont::Monospace) {
        candidates << QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }
    QFont probe;
    probe.setStyleHint(*hint);
    candidates << probe.defaultFamily() << QFontInfo(QFont(name)).family();
    // Each candidate is checked, because the system may report an alias or a name that the font
    // database does not list.
    for (const QString& candidate : candidates)
        if (!candidate.isEmpty() && QFontDatabase::hasFamily(candidate))
            return candidate;
    return {};
}

// An empty name gives the application's default font. An installed or generic name gives the real
// family; otherwise the requested name is kept, with a style hint that steers Qt's choice of
// substitute.
QFont LayoutRenderer::resolveFont(const std::string& family)
{
    if (family.empty())
        return QFont();
    const QString name = utf8(family);
    QFont font;
    const QString installed = installedFamily(family);
    if (!installed.isEmpty()) {
        font.setFamily(installed);
        return font;
    }
    font.setFamily(name);
    const QString lower = name.toLower();
    QFont::StyleHint hint = QFont::SansSerif;
    // The order matters: a name with both "sans" and "mono" is monospaced. "serif" counts only
    // without "sans", so that "Sans Serif" variants stay sans-serif, which is also the result for
    // names with no clue.
    if (lower.contains(QLatin1String("mono")) || lower.contains(QLatin1String("courier")) ||
        lower.contains(QLatin1String("consolas")))
        hint = QFont::Monospace;
    else if (lower.contains(QLatin1String("serif")) && !lower.contains(QLatin1String("sans")))
        hint = QFont::Serif;
    font.setStyleHint(hint, QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferQuality));
    return font;
}

// ---- Placeholders ----------------------------------------------------------

QString LayoutRenderer::expandPlaceholders(const QString& text, const PrintLayout* layout) const
{
    // The name may not hold braces or a dollar sign, so in "${${date}}" only the inner placeholder
    // matches and the outer characters remain.
    static const QRegularExpression pattern(QStringLiteral("\\$\\{([^{}$]*)\\}"));
    if (!text.contains(QLatin1String("${")))
        return text;
    const TomoDocument* doc = ctx.document;
    // Read once for the whole text, so a date and a time in the same text belong to the same
    // moment.
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    const int s = ctx.shotIndex;
    // The index counts from 0, the printed number from 1; a negative index is printed as 1. The
    // sum is made in 64 bits, so the largest int does not overflow.
    const QString shotNumber = QString::number(s < 0 ? 1 : qint64(s) + 1);
    // `known` separates a placeholder whose value is empty from a name that does not exist; the
    // empty string alone could not tell them apart.
    auto value = [&](const QString& name, bool* known) -> QString {
        *known = true;
        if (name == QLatin1String("project.title"))
            return doc ? utf8(doc->title) : QString();
        if (name == QLatin1String("project.file"))
            return QFileInfo(ctx.projectPath).fileName();
        if (name == QLatin1String("project.path"))
            return ctx.projectPath;
        if (name == QLatin1String("date"))
            return locale.toString(now.date(), QLocale::ShortFormat);
        if (name == QLatin1String("time"))
            return locale.toString(now.time(), QLocale::ShortFormat);
        if (name == QLatin1String("datetime"))
            return locale.toString(now, QLocale::ShortFormat);
        // The layout's own author takes precedence over the one in the context.
        if (name == QLatin1String("author"))
            return layout && !layout->author.empty() ? utf8(layout->author) : ctx.author;
        if (name == QLatin1String("layout.name"))
            return layout ? utf8(layout->name) : QString();
        if (name == QLatin1String("profile.rmse")) {
            if (!doc)
                return {};
            const double rmse = doc->RMSE_tomography;
            // A negative or NaN error prints as "-", since neither passes the comparison; 1.234
            // prints as 1.23.
            return rmse >= 0 ? QString::number(rmse, 'f', 2) : QStringLiteral("-");
        }
        if (name == QLatin1String("profile.rmse.ai"))
            return {};
        if (name == QLatin1String("units"))
            return ctx.units;
        if (name == QLatin1String("shot.index"))
            return shotNumber;
        if (name == QLatin1String("shot.count"))
            return QString::number(doc ? doc->traceSets.size() : 0);
        // The trace file's name without folder and last suffix: "line.07.dat" gives "line.07".
        // Without a matching trace set or a usable name, the shot number stands in. A negative
        // index takes the first set, in agreement with the number 1.
        if (name == QLatin1String("shot.id")) {
            const std::size_t set = s < 0 ? 0 : std::size_t(s);
            if (doc && set < doc->traceSets.size()) {
                const QString base = QFileInfo(utf8(doc->traceSets[set].filename)).completeBaseName();
                if (!base.isEmpty())
                    return base;
            }
            return shotNumber;
        }
        *known = false;
        return {};
    };
    // One pass over the text: a value that itself holds a placeholder (a title
    // with "${date}" in it) is printed as it is, not expanded again.
    QString out;
    // End of the last placeholder copied. In "No ${shot.index}/${shot.count}" it goes from 0 to 16
    // and then to 30; with index 2 and 5 trace sets the result is "No 3/5".
    qsizetype last = 0;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        bool known = false;
        const QString v = value(m.captured(1), &known);
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += known ? v : m.captured(0);
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

// ---- Warnings --------------------------------------------------------------

QStringList LayoutRenderer::collectWarnings(const PrintLayout& layout) const
{
    QStringList out;
    const int n = datasetCount();
    const TomoDocument* doc = ctx.document;
    const bool picks = doc && doc->hasTravelTimes();
    const bool assigned = ctx.refraction && !ctx.refraction->ttLayer.empty();
    const bool boreholes = ctx.boreholes && !ctx.boreholes->boreholes.empty();
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
        // The page number is added only when the layout has two or more pages.
        const QString prefix =
            layout.pages.size() >= 2 ? tr("Page %1 · ").arg(p + 1) : QString();
        for (const LayoutElement& e : layout.pages[p].elements) {
            const QString label = prefix + QStringLiteral("%1 [%2]").arg(elementTypeName(e.type), utf8(e.id));
            // Both values are filled at once, so a "%2" inside the label stays text.
            auto warn = [&](const char* text) { out << tr(text).arg(label); };
            auto warn2 = [&](const char* text, const QString& second) { out << tr(text).arg(label, second); };
            const int t = e.type;
            // Limited to the kinds listed here. An empty family means the default font and is no
            // cause for a warning.
            if ((t == ElementColorBar || t == ElementTitleBlock || t == ElementText || t == ElementLegend ||
                 t == ElementGeometry) &&
                !e.text.fontFamily.empty() && installedFamily(e.text.fontFamily).isEmpty())
                warn2(QT_TRANSLATE_NOOP("QObject", "%1: font \"%2\" is not installed on this system; a similar font is substituted."),
                      utf8(e.text.fontFamily));
            const QString paletteName = utf8(e.binding.paletteName);
            switch (t) {
            case ElementTomoProfile:
                if (!tomographyAvailable())
                    warn(QT_TRANSLATE_NOOP("QObject", "%1: no tomographic result in the current project."));
                // Independent of the test above: one element can report both a missing result and
                // a missing palette.
                if (!e.binding.paletteName.empty() && !findPalette(e.binding.paletteName))
                    warn2(QT_TRANSLATE_NOOP("QObject", "%1: palette \"%2\" not found; the current palette is used."),
                          paletteName);
                break;
            case ElementTraveltime:
                if (!picks)
                    warn(QT_TRANSLATE_NOOP("QObject", "%1: no picks in the current project."));
                break;
            case ElementTraces:
                if (n == 0)
                    warn(QT_TRANSLATE_NOOP("QObject", "%1: no seismic traces in the current project."));
                else if (e.binding.selectMode == 0 && (e.binding.datasetIndex < 0 || e.binding.datasetIndex >= n))
                    warn2(QT_TRANSLATE_NOOP("QObject", "%1: dataset %2 not present; the first dataset is used."),
                          QString::number(qint64(e.binding.datasetIndex) + 1));
                break;
            case ElementColorBar:
                // With no palettes at all, only that is reported; a missing name is worth a
                // message only when another palette takes its place.
                if (!paletteFor(e.binding))
                    warn(QT_TRANSLATE_NOOP("QObject", "%1: no palette available."));
                else if (!e.binding.paletteName.empty() && !findPalette(e.binding.paletteName))
                    warn2(QT_TRANSLATE_NOOP("QObject", "%1: palette \"%2\" not found; the current palette is used."),
                          paletteName);
                break;
            case ElementImage:
                if (e.image.base64.empty())
                    warn(QT_TRANSLATE_NOOP("QObject", "%1: no image loaded."));
                break;
            case ElementLegend: {
                const LegendContent& l = e.legend;
                if (!l.showGeophones && !l.showShots && !l.showRefraction && !l.showBoreholeLithology &&
                    !l.showBoreholeLogs)
                    warn(QT_TRANSLATE_NOOP("QObject", "%1: every entry is disabled."));
                if ((l.showBoreholeLithology || l.showBoreholeLogs) && !boreholes)
                    warn(QT_TRANSLATE_NOOP("QObject", "%1: no boreholes in the current project."));
                if (l.showRefraction && !ctx.refraction)
                    warn(QT_TRANSLATE_NOOP("QObject", "%1: no refraction data in the current project."));
                break;
            }
            case ElementGeometry:
                if (!e.geometry.showGeophones && !e.geometry.showShots)
                    warn(QT_TRANSLATE_NOOP("QObject", "%1: every entry is disabled."));
                else if (!doc || (doc->goephonesStringSet.empty() && doc->ttArray.empty()))
                    warn(QT_TRANSLATE_NOOP("QObject", "%1: no spread geometry in the current project."));
                break;
            case ElementRefractionProfile:
                if (!assigned)
                    warn(QT_TRANSLATE_NOOP("QObject", "%1: no refraction result in the current project."));
                break;
            case ElementRefractionLayers:
                // Missing picks hide the message about the assignment, so only the first obstacle
                // is reported.
                if (!picks)
                    warn(QT_TRANSLATE_NOOP("QObject", "%1: no picks in the current project."));
                else if (!assigned)
                    warn(QT_TRANSLATE_NOOP("QObject", "%1: no refraction layer assignment in the current project."));
                break;
            default: break;
            }
        }
    }
    return out;
}

// ---- Default view operations -----------------------------------------------

QColor LayoutViews::differenceColor(double t) const
{
    // Blue through white to red.
    const double v = std::isnan(t) ? 0.0 : std::clamp(t, -1.0, 1.0);
    if (v < 0)
        return QColor::fromRgbF(float(1 + v), float(1 + v), 1.0f);
    return QColor::fromRgbF(1.0f, float(1 - v), float(1 - v));
}

QString LayoutViews::aiWatermarkText() const { return tr("Enhanced with Quovera AI - Tarvik M3"); }

} // namespace printlayout
