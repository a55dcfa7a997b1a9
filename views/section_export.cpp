/*
 * Writes the section as PNG, SVG or DXF, with the pixels coming from off-screen VTK rendering. For
 * SVG and DXF, renderRaster draws the section without axes or bar and reports two things: a plan
 * with the pixel sizes, and a frame with the model rectangle those pixels show. The two writers
 * map model positions through both to place axes, contour labels and the scale bar around the
 * picture. PNG instead captures the complete scene and adds a title band above it. Rendering
 * changes settings of the scene, which are put back afterwards. The writers return an empty string
 * on success and a message otherwise.
 */
#include "section_export.h"

#include "dxf_writer.h"
#include "section_scene.h"
#include "tomodocument.h"
#include "units.h"
#include "refraction_data.h"
#include "borehole_register.h"

#include <QCoreApplication>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCellArray.h>
#include <vtkColorTransferFunction.h>
#include <vtkContourFilter.h>
#include <vtkDoubleArray.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkStripper.h>
#include <vtkStructuredGrid.h>
#include <vtkWindowToImageFilter.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

QString noGridMessage()
{
    return QCoreApplication::translate("SectionExport", "There is no velocity section to export: build the grid first.");
}

// Two zero-padded hexadecimal digits for each channel, alpha dropped: (255, 128, 0) becomes
// #FF8000.
QString colourText(const QColor& c)
{
    return QStringLiteral("#%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// QString::number ignores the locale, so the decimal separator is a point, as SVG requires.
QString num(double v) { return QString::number(v, 'g', 10); }

// A label of the contour lines: model position and value.
struct ContourLabel {
    double x, y, value;
};

// Where the section's cells are drawn, empty extents widened to 1.
RasterFrame gridBounds(const SectionScene& scene)
{
    RasterFrame out;
    double b[6];
    if (scene.drawnBounds(b))
        out = {b[0], b[1], b[2], b[3]};
    // The extents are divisors when positions are mapped to the page, so a flat one must not stay
    // at zero.
    if (std::abs(out.xmax - out.xmin) < 1e-9)
        out.xmax = out.xmin + 1.0;
    if (std::abs(out.ymax - out.ymin) < 1e-9)
        out.ymax = out.ymin + 1.0;
    return out;
}

// Middle points of the labelled contour polylines of an isoline mode.
std::vector<ContourLabel> contourLabels(SectionScene& scene, int mode)
{
    std::vector<ContourLabel> out;
    vtkStructuredGrid* grid = scene.getGrid();
    double lo = 0, hi = 0;
    vtkDoubleArray* values = scene.getValuesForType(mode, lo, hi);
    // Other modes, and a scene without grid or values, give an empty list, so the writers can call
    // this for whatever mode they export.
    if (!isIsolineType(mode) || !grid || !values)
        return out;
    const ValueRange range = drawableRange(scene.rangeOf(arrayForMode(mode)), scene.currentPalette());
    auto filter = vtkSmartPointer<vtkContourFilter>::New();
    // Labels where the lines are drawn: over the model's body.
    filter->SetInputData(scene.contourGrid());
    // The array is picked by name, so the grid's active scalars need not be those of the exported
    // mode.
    filter->SetInputArrayToProcess(0, 0, 0, vtkDataObject::FIELD_ASSOCIATION_POINTS, values->GetName());
    // Repeats the levels of the view's own filter, so that the labels fall on lines it draws.
    // Without such levels ten are spread evenly over the drawable range.
    if (scene.contourFilter && scene.contourFilter->GetNumberOfContours() > 0) {
        const int n = static_cast<int>(scene.contourFilter->GetNumberOfContours());
        filter->SetNumberOfContours(n);
        for (int i = 0; i < n; ++i)
            filter->SetValue(i, scene.contourFilter->GetValue(i));
    } else {
        filter->GenerateValues(10, range.min, range.max);
    }
    // The contour filter emits separate two-point segments. The stripper joins them into
    // polylines, which is what gives a line a middle where a label can stand.
    auto stripper = vtkSmartPointer<vtkStripper>::New();
    stripper->SetInputConnection(filter->GetOutputPort());
    stripper->Update();
    vtkPolyData* poly = stripper->GetOutput();
    vtkCellArray* lines = poly->GetLines();
    if (!lines)
        return out;
    vtkDataArray* scalars = poly->GetPointData()->GetScalars();
    // counts[i] is the length of polylines[i], and the two must stay parallel: contourLabelPoints
    // sees the lengths alone and answers with a line index and a point index, used below as
    // subscripts into polylines.
    std::vector<std::vector<vtkIdType>> polylines;
    std::vector<int> counts;
    auto ids = vtkSmartPointer<vtkIdList>::New();
    lines->InitTraversal();
    while (lines->GetNextCell(ids)) {
        std::vector<vtkIdType> line(static_cast<std::size_t>(ids->GetNumberOfIds()));
        for (vtkIdType i = 0; i < ids->GetNumberOfIds(); ++i)
            line[static_cast<std::size_t>(i)] = ids->GetId(i);
        counts.push_back(static_cast<int>(line.size()));
        polylines.push_back(std::move(line));
    }
    for (const auto& [line, point] : scene.contourLabelPoints(counts)) {
        const vtkIdType id = polylines[static_cast<std::size_t>(line)][static_cast<std::size_t>(point)];
        double p[3];
        poly->GetPoint(id, p);
        const double v = scalars ? scalars->GetTuple1(id) : 0.0;
        out.push_back({p[0], p[1], v});
    }
    return out;
}

// Range of the scale bar: symmetric for the AI difference, the palette's otherwise.
void barRange(SectionScene& scene, int mode, double& lo, double& hi)
{
    const ColorPalette& palette = scene.currentPalette();
    if (isAiDifferenceType(mode)) {
        double a = 0, b = 0;
        scene.getValuesForType(mode, a, b);
        const ValueRange r = drawableRange(scene.rangeOf(arrayForMode(mode)), palette);
        // The AI colours are mirrored around zero and the bar has to match them: values from -120
        // to 80 give a bar from -120 to 120.
        const double s = symmetricRange(r.min, r.max);
        lo = -s;
        hi = s;
        return;
    }
    lo = palette.min_db;
    hi = palette.max_db;
}

// Scale-bar values are converted for every mode whose values are velocities.
int barQuantity(int mode) { return isVelocityValuedMode(mode) ? units::Velocity : 0; }

QString fmt(double v, int quantity, int decimals, int system)
{
    return units::formatValue(v, quantity, decimals, system, true);
}

// Returns the reason why the scene cannot be rendered, or an empty string. It has to pass before
// planFor is called, which uses the grid without a test of its own.
QString checkScene(SectionScene& scene)
{
    vtkStructuredGrid* grid = scene.getGrid();
    // The velocity array is required whatever the mode, because renderRaster falls back to it when
    // the mode's own array is missing.
    if (!grid || grid->GetNumberOfPoints() == 0 || !scene.sectionArrays().array(SectionArray::Velocity))
        return noGridMessage();
    int dims[3];
    grid->GetDimensions(dims);
    if (dims[0] <= 0 || dims[1] <= 0)
        return noGridMessage();
    if (!SectionScene::displayAvailable())
        return QCoreApplication::translate("SectionExport", "No display is available to render the section.");
    return QString();
}

RasterPlan planFor(SectionScene& scene, int width)
{
    int dims[3];
    scene.getGrid()->GetDimensions(dims);
    // The shape is taken from the cell counts, which equals the section's proportions in metres as
    // long as the cells are square.
    return planRaster(width, dims[0], dims[1]);
}

// The section raster of the drawings, with its size and the model
// rectangle it shows; null with `problem` set when there is nothing to
// render or rendering failed.
QImage sectionRaster(SectionScene& scene, const SectionExportOptions& o, bool transparent, double textScale,
                     RasterPlan& plan, RasterFrame& frame, QString& problem)
{
    // Overwrites whatever the caller had in problem, so a usable image comes with an empty string.
    problem = checkScene(scene);
    if (!problem.isEmpty())
        return QImage();
    QImage raster = scene.renderRaster(o.mode, o.width, o.background, transparent, &plan, &frame, textScale);
    if (raster.isNull())
        problem = QCoreApplication::translate("SectionExport", "The section could not be rendered.");
    return raster;
}

} // namespace

// ---------------------------------------------------------------------------

std::vector<double> niceTickValues(double a, double b, int count)
{
    std::vector<double> out;
    if (!std::isfinite(a) || !std::isfinite(b))
        return out;
    if (a > b)
        std::swap(a, b);
    // A range without length gets one rounded value, and the logarithm below is spared a zero.
    if (b - a < 1e-9)
        return {std::round(a)};
    // Ticks numbering count leave count - 1 gaps; counting at least 3 ticks keeps the divisor at 2
    // or more.
    double raw = (b - a) / (std::max(count, 3) - 1);
    if (!std::isfinite(raw) || raw <= 0)
        raw = 1;
    // Splits the raw step into a power of ten and a factor, then rounds the factor up to 1, 2, 5
    // or 10. For 0 to 100 with 7 ticks, raw is 16.67, p is 10 and f is 1.667, so the step is 20
    // and the ticks are 0, 20, 40, 60, 80 and 100.
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / p;
    const double nice = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
    // The ticks are rounded to whole numbers, so a step below 1 would repeat values.
    const double step = std::max(nice * p, 1.0);
    // Half a step of slack keeps the last tick when repeated additions have drifted slightly above
    // it.
    const double last = std::floor(b / step) * step + step / 2;
    // The size limit also ends the loop where v is so large that adding the step no longer changes
    // it.
    for (double v = std::ceil(a / step) * step; v <= last && out.size() < 100000; v += step)
        out.push_back(std::round(v));
    // A short range can lie between two multiples of the step: 0.2 to 0.8 contains no whole
    // number, so its rounded ends 0 and 1 are used.
    if (out.empty()) {
        out.push_back(std::round(a));
        if (std::abs(std::round(b) - std::round(a)) > 1e-9)
            out.push_back(std::round(b));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

QString exportModeTitle(int mode)
{
    const QString t = modeTitle(mode);
    return t.isEmpty() ? QCoreApplication::translate("vtkViewer", "Tomographic Profile") : t;
}

QString exportTitle(SectionScene& scene, int mode)
{
    const double rmse = scene.rmseForType(mode);
    const QString misfit = rmse >= 0 ? QString::number(rmse, 'g', 6) : QStringLiteral("-");
    QString title = exportModeTitle(mode) + QStringLiteral(" - RMSE ") + misfit + QStringLiteral(" %");
    if (TomoDocument* doc = scene.document())
        title = QString::fromStdString(doc->title) + QStringLiteral(" - ") + title;
    return title;
}

// Splits a picture into a window of moderate size and a whole-number magnification, whose product
// is the capture. A request of 4096 with spans 2 to 1 gives m = 4, a window 1024 wide and a
// magnification of 4; the wanted height of 2048 then takes 512 window rows.
RasterPlan planRaster(int requestedWidth, double spanX, double spanY)
{
    RasterPlan p;
    p.width = std::max(512, requestedWidth);
    // Empty, negative or non-finite spans fall back to a picture half as high as it is wide.
    const double shape = spanX > 0 && spanY > 0 && std::isfinite(spanX / spanY) ? spanY / spanX : 0.5;
    const int m = std::max(1, (p.width + 1023) / 1024);
    p.windowWidth = std::max(512, p.width / m);
    p.magnification = std::max(1, p.width / p.windowWidth);
    // The height is a whole number of magnified window rows, so that the
    // capture needs no stretching in either direction.
    const double wanted = std::clamp(p.width * shape, 256.0, 16384.0);
    // Rounds up to whole window rows. The 1e-9 keeps a quotient that is whole except for rounding
    // error from gaining an extra row.
    p.windowHeight = std::max(1, int(std::ceil(wanted / p.magnification - 1e-9)));
    p.height = p.windowHeight * p.magnification;
    return p;
}

QString writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and puts it in place in commit, so a failed export
    // leaves an earlier file of that name intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QCoreApplication::translate("SectionExport", "Cannot write %1: %2").arg(path, file.errorString());
    // A short write counts as a failure. Leaving without commit discards the temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return QCoreApplication::translate("SectionExport", "Cannot write %1: %2").arg(path, file.errorString());
    return QString();
}

QByteArray encodePng(const QImage& image)
{
    // An empty array stands for failure, for a null image as well as for a failed save; callers
    // test for it instead of getting a message.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Light zlib compression: large flat-coloured pictures shrink almost as
    // much as with the default level, in a fraction of the time.
    if (image.isNull() || !image.save(&buffer, "PNG", 80))
        return QByteArray();
    return bytes;
}

QString saveImageAtomically(const QImage& image, const QString& path)
{
    const QByteArray bytes = encodePng(image);
    if (bytes.isEmpty())
        return QCoreApplication::translate("SectionExport", "Cannot encode the picture for %1.").arg(path);
    return writeFileAtomically(path, bytes);
}

// ---------------------------------------------------------------------------
// Raster of the section alone

QImage SectionScene::renderRaster(int mode, int requestedWidth, const QColor& background, bool transparent,
                                  RasterPlan* planOut, RasterFrame* frameOut, double textScale)
{
    // Draws the section and its overlays into a window of its own, without axes, title or scale
    // bar. The overlay methods belong to the scene and work with its members, so the members are
    // switched to the export's settings, used, and restored before the image is post-processed.
    vtkStructuredGrid* grid = sectionData.grid();
    if (!grid || grid->GetNumberOfPoints() == 0 || !displayAvailable())
        return QImage();
    // From here to the restore below there is no early return. One added in between would leave
    // the view with the export's mode, fonts and colour function.
    const int shownMode = showType;
    const bool wasShown = profileShown;
    auto savedFunction = colorFunction;
    auto savedModel = modelActor;
    double lo = 0, hi = 0;
    getValuesForType(mode, lo, hi);
    // The raster is in model metres whatever unit the view shows.
    profileShown = false;
    showType = mode;
    // Lines widened with the picture; borehole labels and the legend in the
    // sizes of the page's own texts.
    const bool wasScreenshotFonts = screenshotFontMode;
    const double oldFontScale = fontScale;
    screenshotFontMode = true;
    // The plan's width depends on the requested width alone, so spans of 1 are enough here.
    fontScale = pageTextScale(planRaster(requestedWidth, 1.0, 1.0).width);
    // A zero, negative or non-finite text scale makes the borehole texts follow the line scale.
    const double boreholeTextScale = textScale > 0 && std::isfinite(textScale) ? textScale : fontScale;

    auto renderer = vtkSmartPointer<vtkRenderer>::New();
    renderer->SetBackground(background.redF(), background.greenF(), background.blueF());
    renderer->SetBackgroundAlpha(background.alphaF());
    // The overlays are built on a renderer that already belongs to its
    // window, as on screen: labels and legends lay themselves out for it.
    auto renderWindow = vtkSmartPointer<vtkRenderWindow>::New();
    renderWindow->SetOffScreenRendering(1);
    // Multisampling would blend the section's edge pixels with the background. They would no
    // longer equal the key colour in the transparent pass and would remain as a fringe.
    renderWindow->SetMultiSamples(0);
    renderWindow->AddRenderer(renderer);
    {
        // About its final size already: the borehole legend wraps its rows to it.
        const RasterFrame g = gridBounds(*this);
        const RasterPlan guess = planRaster(requestedWidth, g.dx(), g.dy());
        // This size is provisional. The plan is made again further down, once the bounds of the
        // overlays are known.
        renderWindow->SetSize(guess.windowWidth, guess.windowHeight);
    }
    const SectionArray shown = arrayForMode(mode);
    const ValueRange range = sectionData.range(shown);
    colorFunction = isAiDifferenceType(mode) ? buildAiDifferenceColorFunction(range, measurementUnits)
                                             : buildSectionColorFunction(palette, mode, range, measurementUnits);
    // The view's surface, coloured by name: the view's active array stays as it is.
    vtkDoubleArray* values = sectionData.array(shown);
    // A mode whose array was dropped is drawn with the velocity values. sectionRaster has already
    // confirmed through checkScene that these exist.
    if (!values)
        values = sectionData.array(SectionArray::Velocity);
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputData(sectionSurface());
    mapper->SetScalarModeToUsePointFieldData();
    mapper->SelectColorArray(values->GetName());
    mapper->ScalarVisibilityOn();
    mapper->SetLookupTable(colorFunction);
    // The colour range comes from the colour function itself and not from a range set on the
    // mapper, so the two cannot disagree.
    mapper->UseLookupTableScalarRangeOn();
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    actor->GetProperty()->SetPointSize(1.0);
    // Lighting would shade the surface, and its colours would no longer match the scale bar.
    actor->GetProperty()->LightingOff();
    renderer->AddActor(actor);
    if (showGeophones) {
        addShots(renderer);
        addGeophones(renderer);
    }
    // Tested from the outside in, because front() on an empty list is undefined.
    if (showRefraction && refractionData && !refractionData->refractData.cData.empty() &&
        !refractionData->refractData.cData.front().z.empty())
        addRefractionLine(renderer);
    const bool boreholesDrawn = showBoreholes && boreholes && !boreholes->boreholes.empty();
    if (showBoreholes) {
        // The borehole texts take their own scale through the shared member, which is set around
        // this one call. Rays and contours, added afterwards, see the line scale again.
        const double lines = fontScale;
        fontScale = boreholeTextScale;
        addBoreholes(renderer);
        fontScale = lines;
    }
    if (isRayType(mode))
        addRays(renderer);
    else if (isIsolineType(mode) && contourFilter)
        addContourActor(renderer, mode, nullptr, false);

    // What is drawn: the grid and every overlay drawn beyond it, such as the
    // symbols standing on the crest.
    RasterFrame content = gridBounds(*this);
    vtkPropCollection* props = renderer->GetViewProps();
    for (int i = 0; i < props->GetNumberOfItems(); ++i) {
        auto* a = vtkActor::SafeDownCast(props->GetItemAsObject(i));
        // Props that are not a vtkActor cast to null and are passed over, as are hidden actors, so
        // neither enlarges the frame.
        if (!a || !a->GetVisibility())
            continue;
        const double* b = a->GetBounds();
        // An actor without geometry reports inverted bounds, and an infinite bound would make the
        // frame useless; both are skipped.
        if (!b || !(b[0] <= b[1]) || !std::isfinite(b[0]) || !std::isfinite(b[1]) || !std::isfinite(b[2]) ||
            !std::isfinite(b[3]))
            continue;
        content.xmin = std::min(content.xmin, b[0]);
        content.xmax = std::max(content.xmax, b[1]);
        content.ymin = std::min(content.ymin, b[2]);
        content.ymax = std::max(content.ymax, b[3]);
    }
    // Room for line widths at the edges (window pixels) and, over the
    // boreholes, for their labels (identifier and log names stacked, in
    // pixels of the picture).
    const RasterPlan widthPlan = planRaster(requestedWidth, 1.0, 1.0);
    // Model length covered by one window pixel, estimated from the content before padding is
    // added.
    const double metresPerPixel = content.dx() / std::max(1, widthPlan.windowWidth);
    double labelRoom = 0;
    if (boreholesDrawn) {
        int rows = 1;
        // The tallest stack decides: one row for the identifier plus one for each visible log that
        // has samples.
        for (const Borehole& b : boreholes->boreholes) {
            int logs = 0;
            for (const BoreholeLog& l : b.logs)
                logs += l.visible && !l.samples.empty() ? 1 : 0;
            rows = std::max(rows, 1 + logs);
        }
        const double s = boreholeTextScale;
        // At a scale of 1 with two such logs, rows is 3 and the room is (4 + 3 * (14 + 3)) * 1.2 =
        // 66 pixels.
        labelRoom = (std::max(3, int(4 * s)) + rows * (std::max(10, int(14 * s)) + std::max(2, int(3 * s)))) * 1.2;
    }
    const double pad = 4 * metresPerPixel;
    content.xmin -= pad;
    content.xmax += pad;
    content.ymin -= pad;
    // Texts keep their pixel size when the capture is magnified.
    content.ymax += pad + labelRoom * metresPerPixel / std::max(1, widthPlan.magnification);

    // Metres across and down at one scale: the raster's shape is the
    // content's, and the frame grows around the content to the window's
    // exact shape.
    const RasterPlan plan = planRaster(requestedWidth, content.dx(), content.dy());
    // Taken from the rounded window and not from the content, because row rounding and the height
    // limits can make them differ.
    const double aspect = double(plan.windowWidth) / plan.windowHeight;
    RasterFrame frame{content.xmin, content.xmax, content.ymin, content.ymax};
    const double cx = 0.5 * (content.xmin + content.xmax), cy = 0.5 * (content.ymin + content.ymax);
    double fw = content.dx(), fh = content.dy();
    // The direction that is too short grows around the centre. Content of 1000 by 10 at a width of
    // 1024 hits the minimum height of 256, so the aspect is 4 and the frame becomes 1000 by 250.
    if (fw / fh > aspect)
        fh = fw / aspect;
    else
        fw = fh * aspect;
    frame = {cx - fw / 2, cx + fw / 2, cy - fh / 2, cy + fh / 2};

    vtkCamera* camera = renderer->GetActiveCamera();
    // A parallel projection gives one scale for the entire picture, which the linear mapping from
    // model to page in the SVG and DXF writers depends on.
    camera->ParallelProjectionOn();
    camera->SetFocalPoint(cx, cy, 0.0);
    // Far above the section, so that the raised overlays stay in front of the camera.
    camera->SetPosition(cx, cy, 1.0 + 10.0 * std::max(fw, fh));
    camera->SetViewUp(0.0, 1.0, 0.0);
    // The parallel scale is half of the visible height in model units. The visible width follows
    // from the window's aspect, which the frame was just given.
    camera->SetParallelScale(fh / 2.0);
    renderer->ResetCameraClippingRange();

    renderWindow->SetSize(plan.windowWidth, plan.windowHeight);
    renderWindow->Render();
    auto grab = vtkSmartPointer<vtkWindowToImageFilter>::New();
    grab->SetInput(renderWindow);
    // The filter captures the window enlarged by this factor in both directions, so the picture
    // can be larger than the window.
    grab->SetScale(std::max(1, plan.magnification));
    grab->SetInputBufferTypeToRGB();
    grab->ReadFrontBufferOff();
    grab->Update();
    QImage image = imageDataToQImage(grab->GetOutput());
    renderer->RemoveAllViewProps();

    // Everything after this works on the image alone, so the scene's settings can go back now.
    showType = shownMode;
    profileShown = wasShown;
    screenshotFontMode = wasScreenshotFonts;
    fontScale = oldFontScale;
    colorFunction = savedFunction;
    modelActor = savedModel;
    // The sizes can differ by a few pixels: a width of 1025 is captured as 2 * 512 = 1024 and
    // stretched here to what the plan promised.
    if (!image.isNull() && image.size() != QSize(plan.width, plan.height))
        image = image.scaled(plan.width, plan.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (transparent && !image.isNull()) {
        // Rendered on the background and keyed out afterwards: texts blended
        // over an empty framebuffer would keep too little of their opacity.
        // A pixel of exactly the background colour shows the page behind it,
        // which has that same colour.
        image = image.convertToFormat(QImage::Format_ARGB32);
        // Alpha is masked off on both sides so that colour alone is compared. This has to follow
        // the scaling: smooth scaling blends pixels at the edges, and those no longer match the
        // key and stay opaque.
        const QRgb key = background.rgb() & 0xFFFFFF;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] & 0xFFFFFF) == key)
                    line[x] = 0;
        }
    }
    if (planOut)
        *planOut = plan;
    if (frameOut)
        *frameOut = frame;
    return image;
}

// ---------------------------------------------------------------------------
// PNG

namespace {

// The scene's settings that a picture changes while it renders, put back
// when it is done.
class PictureSettings {
public:
    // Copies the settings when created, and the destructor writes them back however the block is
    // left. The scene is held by reference and must outlive this object.
    explicit PictureSettings(SectionScene& scene)
        : scene(scene), showTitle(scene.showTitle), showScalarBar(scene.showScalarBar),
          horizontal(scene.horizontalScalarBar), equidistant(scene.equidistantBarLabels), fontScale(scene.fontScale)
    {
    }
    ~PictureSettings()
    {
        scene.showTitle = showTitle;
        scene.showScalarBar = showScalarBar;
        scene.horizontalScalarBar = horizontal;
        scene.equidistantBarLabels = equidistant;
        scene.fontScale = fontScale;
    }
    // A copy would restore the settings a second time, possibly over later changes.
    PictureSettings(const PictureSettings&) = delete;
    PictureSettings& operator=(const PictureSettings&) = delete;

private:
    SectionScene& scene;
    bool showTitle, showScalarBar, horizontal, equidistant;
    double fontScale;
};

} // namespace

QRect pictureContentBox(const QImage& image, const QColor& background)
{
    // Channels are compared in hundredths, so that the smooth edges of a
    // scaled capture that hardly differ from the background do not count.
    const auto hundredths = [](int c) { return int(std::ceil(c / 255.0 * 100.0 - 1e-9)); };
    // The background is rounded the same way as the pixels. On white, 253 rounds up to 100
    // hundredths like 255 and counts as background, while 252 gives 99 and counts as content.
    const int br = hundredths(background.red()), bg = hundredths(background.green()),
              bb = hundredths(background.blue());
    // Each edge starts beyond the opposite side, so the first content pixel sets all four. A right
    // edge still at -1 afterwards means that there was none.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            if (hundredths(qRed(c)) == br && hundredths(qGreen(c)) == bg && hundredths(qBlue(c)) == bb)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return QRect();
    // A QRect made from two corners includes both, so a single content pixel gives a box of 1 by
    // 1.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage cropToContent(const QImage& picture, const QColor& background, int width, int height)
{
    constexpr int margin = 60;
    // pictureContentBox reads the scan lines as 32-bit pixels, so the format has to be converted
    // before it is called.
    QImage content = picture.convertToFormat(QImage::Format_RGB32);
    const QRect box = pictureContentBox(content, background);
    // A picture of nothing but background keeps its whole frame.
    if (box.isValid())
        content = content.copy(box);
    // For 1000 by 800 the room is 880 by 680. Content of 400 by 200 grows to 880 by 440, and the
    // result with its margins is 1000 by 560: the width is filled and the height follows the
    // content.
    const QSize room(std::max(1, width - 2 * margin), std::max(1, height - 2 * margin));
    content = content.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage out(content.width() + 2 * margin, content.height() + 2 * margin, QImage::Format_RGB32);
    out.fill(background);
    QPainter painter(&out);
    painter.drawImage(margin, margin, content);
    painter.end();
    return out;
}

namespace {

// The size follows the square root of the width within limits. With a font scale of 1, a width of
// 4096 gives 18, while at 16384 the root of 2 is cut to 1.6 and gives 28.
int titleFontSize(const SectionExportOptions& o)
{
    const double f = std::clamp(o.fontScale, 0.5, 2.0);
    const double s = std::clamp(std::sqrt(std::max(1, o.width) / 4096.0), 0.9, 1.6);
    return std::max(12, static_cast<int>(12 * 1.5 * s * f));
}

// The band's font as it is measured (the new writer measures it plain and draws it bold).
QFont titleFont(const SectionExportOptions& o)
{
    QFont font(o.newEngine ? QStringLiteral("Helvetica") : QStringLiteral("Times"));
    font.setPixelSize(titleFontSize(o));
    font.setBold(!o.newEngine);
    return font;
}

int titleMargin(const SectionExportOptions& o)
{
    const int size = titleFontSize(o);
    // A font size of 18 gives a margin of 18 with the new engine, and with the other one 12, since
    // half of it falls below the minimum.
    return o.newEngine ? std::max(12, std::min(size, 32)) : std::max(12, size / 2);
}

} // namespace

int sectionTitleBandHeight(const SectionExportOptions& o)
{
    // Built from the same font and margin helpers as renderSectionPicture, so a height asked for
    // beforehand agrees with the band that is painted.
    return QFontMetrics(titleFont(o)).height() + 2 * titleMargin(o);
}

QImage renderSectionPicture(SectionScene& scene, const SectionExportOptions& o, QString* error)
{
    const QString problem = checkScene(scene);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return QImage();
    }
    const RasterPlan plan = planFor(scene, o.width);
    // The plan supplies the proportions alone. The width stays the requested one, even below the
    // plan's minimum of 512.
    const int w = std::max(1, o.width);
    const int h = std::max(1, static_cast<int>(double(w) * plan.height / plan.width));
    const int m = std::max(1, (w + 1023) / 1024);
    int ww = w / m, wh = h / m, mag = m;
    // A narrow picture is rendered in a window 512 wide and scaled down afterwards. For a width of
    // 300 the magnification is 1 and the capture of 512 is reduced to 300.
    if (ww < 512) {
        ww = 512;
        wh = std::max(1, static_cast<int>(512.0 * h / w));
        mag = std::max(1, w / 512);
    }
    const double f = std::clamp(o.fontScale, 0.5, 2.0);
    QImage picture;
    {
        // Lives for this block alone, so the scene has its settings back before the band is
        // painted and also when rendering throws.
        PictureSettings keep(scene);
        // The title goes into the band above the picture, never into the scene as well.
        scene.showTitle = false;
        // The bar is forced on for the older engine; with the new one the scene's own setting
        // decides.
        if (!o.newEngine)
            scene.showScalarBar = true;
        scene.horizontalScalarBar = o.horizontalColorBar;
        scene.equidistantBarLabels = o.equidistantLabels;
        scene.fontScale = f;
        // Both writers frame the section as the view does: it fills the
        // width that the axes and the scale bar leave.
        picture = scene.renderImage(o.mode, QSize(ww, std::max(1, wh)), nullptr, mag, o.background);
    }
    if (picture.isNull()) {
        if (error)
            *error = QCoreApplication::translate("SectionExport", "The section could not be rendered.");
        return QImage();
    }
    // Integer division can lose pixels: a width of 3001 with m = 3 renders 3 * 1000 and is
    // stretched by one pixel here.
    if (picture.size() != QSize(w, h))
        picture = picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (o.newEngine)
        picture = cropToContent(picture, o.background, w, h);

    QFont font = titleFont(o);
    const QFontMetrics metrics(font);
    const int margin = titleMargin(o);
    const int band = sectionTitleBandHeight(o);
    // Cropping may have changed the size, so the band is added to the picture's own dimensions and
    // not to w and h.
    QImage out(picture.width(), picture.height() + band, QImage::Format_RGB32);
    out.fill(o.background);
    QPainter painter(&out);
    painter.drawImage(0, band, picture);
    painter.setPen(Qt::black);
    font.setBold(true);
    painter.setFont(font);
    const QRect rect(margin, 0, out.width() - 2 * margin, band);
    const QString text = metrics.elidedText(exportModeTitle(o.mode), Qt::ElideRight, rect.width());
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.end();
    return out;
}

QString writeSectionPng(SectionScene& scene, const QString& path, const SectionExportOptions& options)
{
    QString error;
    const QImage image = renderSectionPicture(scene, options, &error);
    // Each path of renderSectionPicture that returns a null image has set the message before.
    if (image.isNull())
        return error;
    return saveImageAtomically(image, path);
}

// ---------------------------------------------------------------------------
// SVG

double pageTextScale(int sectionWidth)
{
    // Stays at 1 up to a width of 1600, then grows in proportion to 3 at 4800; 3200 gives 2.
    return std::clamp(sectionWidth / 1600.0, 1.0, 3.0);
}

QString writeSectionSvg(SectionScene& scene, const QString& path, const SectionExportOptions& o)
{
    const int mode = o.mode;
    RasterPlan plan;
    RasterFrame frame;
    QString problem;
    // Borehole labels in the raster as large as the tick labels beside it.
    const double f = o.fontScale;
    // A font scale of 2 gives tick texts of 26, and dividing by the base of 13 passes 2 to the
    // raster as the scale of its borehole texts.
    const int tickSize = std::max(10, int(f * 13));
    const QImage raster = sectionRaster(scene, o, true, tickSize / 13.0, plan, frame, problem);
    if (raster.isNull())
        return problem;
    // One page unit is one raster pixel, so the picture is placed at its own size.
    const int W = plan.width, H = plan.height;
    const QByteArray png = encodePng(raster);
    if (png.isEmpty())
        return QCoreApplication::translate("SectionExport", "Cannot encode the picture for %1.").arg(path);

    const std::vector<ContourLabel> labels = contourLabels(scene, mode);
    const int units = scene.measurementUnits;
    // Texts, and the room around the section for them, in pixels of the page.
    const double k = 1.0;
    const auto px = [k](double base) { return int(base * k); };
    const bool vertical = !o.horizontalColorBar;
    // L and T are the room left of the section and above it. The room to the right and below
    // depends on where the bar stands: a raster of 1000 by 500 with a vertical bar makes a page of
    // 1310 by 670.
    const int L = px(110), T = px(90);
    const int docW = vertical ? W + L + px(200) : W + L + px(40);
    const int docH = vertical ? H + T + px(80) : H + T + px(150);
    const QString family = QStringLiteral("Arial, Helvetica, sans-serif");
    const QString black = QStringLiteral("#000000");
    // Model position to page position.
    const auto pageX = [&](double x) { return L + W * (x - frame.xmin) / frame.dx(); };
    // SVG counts y downwards and the model upwards, so the fraction is flipped: frame.ymax lands
    // on T and frame.ymin on T + H.
    const auto pageY = [&](double y) { return T + H * (1 - (y - frame.ymin) / frame.dy()); };

    QByteArray bytes;
    QXmlStreamWriter x(&bytes);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("svg"));
    x.writeAttribute(QStringLiteral("xmlns"), QStringLiteral("http://www.w3.org/2000/svg"));
    x.writeAttribute(QStringLiteral("xmlns:xlink"), QStringLiteral("http://www.w3.org/1999/xlink"));
    x.writeAttribute(QStringLiteral("xmlns:inkscape"), QStringLiteral("http://www.inkscape.org/namespaces/inkscape"));
    x.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    x.writeAttribute(QStringLiteral("width"), QString::number(docW));
    x.writeAttribute(QStringLiteral("height"), QString::number(docH));
    x.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2").arg(docW).arg(docH));
    // SVG paints in document order, so the background has to come before everything else.
    x.writeEmptyElement(QStringLiteral("rect"));
    x.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
    x.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
    x.writeAttribute(QStringLiteral("width"), QString::number(docW));
    x.writeAttribute(QStringLiteral("height"), QString::number(docH));
    x.writeAttribute(QStringLiteral("fill"), colourText(o.background));

    // Opens a group that Inkscape shows as a layer. It stays open until the matching
    // writeEndElement, so whatever is written in between belongs to it.
    const auto layer = [&](const char* id, const char* label) {
        x.writeStartElement(QStringLiteral("g"));
        x.writeAttribute(QStringLiteral("id"), QLatin1String(id));
        x.writeAttribute(QStringLiteral("inkscape:groupmode"), QStringLiteral("layer"));
        x.writeAttribute(QStringLiteral("inkscape:label"), QLatin1String(label));
    };
    const auto line = [&](double x1, double y1, double x2, double y2, double width) {
        x.writeEmptyElement(QStringLiteral("line"));
        x.writeAttribute(QStringLiteral("x1"), num(x1));
        x.writeAttribute(QStringLiteral("y1"), num(y1));
        x.writeAttribute(QStringLiteral("x2"), num(x2));
        x.writeAttribute(QStringLiteral("y2"), num(y2));
        x.writeAttribute(QStringLiteral("stroke"), black);
        x.writeAttribute(QStringLiteral("stroke-width"), QString::number(width * k, 'g', 4));
    };
    // A null anchor or weight and an empty transform leave their attribute out. writeCharacters
    // escapes characters such as & and <, so titles and units can be passed as they are.
    const auto text = [&](double tx, double ty, int size, const char* anchor, const QString& content,
                          const char* weight = nullptr, const QString& transform = QString()) {
        x.writeStartElement(QStringLiteral("text"));
        x.writeAttribute(QStringLiteral("x"), num(tx));
        x.writeAttribute(QStringLiteral("y"), num(ty));
        x.writeAttribute(QStringLiteral("font-family"), family);
        x.writeAttribute(QStringLiteral("font-size"), QString::number(size));
        if (weight)
            x.writeAttribute(QStringLiteral("font-weight"), QLatin1String(weight));
        if (anchor)
            x.writeAttribute(QStringLiteral("text-anchor"), QLatin1String(anchor));
        if (!transform.isEmpty())
            x.writeAttribute(QStringLiteral("transform"), transform);
        x.writeAttribute(QStringLiteral("fill"), black);
        x.writeCharacters(content);
        x.writeEndElement();
    };

    layer("layer-title", "Title");
    text(L, px(50), px(std::max(14, int(f * 20))), nullptr, exportTitle(scene, mode), "700");
    x.writeEndElement();

    layer("layer-profile-raster", "Profile Raster");
    x.writeEmptyElement(QStringLiteral("image"));
    x.writeAttribute(QStringLiteral("x"), QString::number(L));
    x.writeAttribute(QStringLiteral("y"), QString::number(T));
    x.writeAttribute(QStringLiteral("width"), QString::number(W));
    x.writeAttribute(QStringLiteral("height"), QString::number(H));
    x.writeAttribute(QStringLiteral("preserveAspectRatio"), QStringLiteral("none"));
    // The picture is embedded as base64 text, so the SVG needs no second file.
    x.writeAttribute(QStringLiteral("xlink:href"),
                     QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
    x.writeEndElement();

    if (!labels.empty()) {
        layer("layer-contour-labels", "Contour Labels");
        const int size = px(std::max(12, int(std::clamp(f, 0.6, 2.5) * 16)));
        const int decimals = contourLabelDecimals(mode);
        for (const ContourLabel& l : labels) {
            x.writeStartElement(QStringLiteral("text"));
            x.writeAttribute(QStringLiteral("x"), QString::number(pageX(l.x), 'g', 6));
            x.writeAttribute(QStringLiteral("y"), QString::number(pageY(l.y), 'g', 6));
            x.writeAttribute(QStringLiteral("font-family"), family);
            x.writeAttribute(QStringLiteral("font-size"), QString::number(size));
            x.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("700"));
            x.writeAttribute(QStringLiteral("text-anchor"), QStringLiteral("middle"));
            x.writeAttribute(QStringLiteral("dominant-baseline"), QStringLiteral("central"));
            x.writeAttribute(QStringLiteral("fill"), black);
            x.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#FFFFFF"));
            x.writeAttribute(QStringLiteral("stroke-width"), QString::number(3 * k, 'g', 4));
            // Paints the white outline beneath the fill, so it surrounds the digits without
            // thinning them and keeps them readable on dark colours.
            x.writeAttribute(QStringLiteral("paint-order"), QStringLiteral("stroke"));
            x.writeCharacters(fmt(l.value, unitQuantity(mode), decimals, units));
            x.writeEndElement();
        }
        x.writeEndElement();
    }

    layer("layer-axes-text", "Axes And Labels");
    const int t = px(std::max(10, int(f * 13)));
    line(L, H + T, W + L, H + T, 2);
    line(L, H + T, L, T, 2);
    // Seven ticks a sixth of the section's extent apart, from its one end to
    // the other, each where its value lies in the picture.
    const RasterFrame grid = gridBounds(scene);
    for (int i = 0; i <= 6; ++i) {
        const double v = grid.xmin + grid.dx() * i / 6;
        const double tx = pageX(v);
        line(tx, H + T, tx, H + T + px(8), 1.5);
        text(tx, H + T + px(12) + t, t, "middle", units::formatValue(v, units::Length, 1, units, true));
    }
    // A section lying wholly at or below 0 reads depths, positive downwards.
    const bool depths = grid.ymin <= 0 && grid.ymax <= 0;
    for (int i = 0; i <= 6; ++i) {
        const double v = grid.ymin + grid.dy() * i / 6;
        const double ty = pageY(v);
        line(L, ty, L - px(8), ty, 1.5);
        // The label's sign changes and the tick's position does not: y = -12 reads 12 at the same
        // height. A third of the text size lowers the baseline so that the digits centre on the
        // tick.
        text(L - px(14), ty + t / 3, t, "end", units::formatValue(depths ? -v : v, units::Length, 1, units, true));
    }
    text(L + W / 2, H + T + 2 * t + px(16), t, "middle", units::lengthUnit(units), "600");
    const int yc = T + H / 2;
    // The rotation is about the text's own anchor point, so the caption keeps its place and reads
    // upwards.
    text(px(40), yc, t, "middle", units::lengthUnit(units), "600",
         QStringLiteral("rotate(-90 %1 %2)").arg(px(40)).arg(yc));
    x.writeEndElement();

    layer("layer-scalarbar", "ScalarBar");
    const int bsize = px(std::max(10, int(f * 12)));
    double lo = 0, hi = 1;
    barRange(scene, mode, lo, hi);
    const int stops = static_cast<int>(scene.currentPalette().color_gradient.size());
    // A range of one value is labelled once, at the middle of the bar.
    const int n = lo == hi ? 1 : o.equidistantLabels ? std::max(2, stops) : 6;
    const int q = barQuantity(mode);
    const QString caption = scene.unitLabel(mode);
    // The bar is at least 220 high and centred on the section, so on a low one it sticks out both
    // ways: with H = 100, hb is 220 and yt is 30, above T at 90.
    const int hb = std::max(px(220), H - px(40)), wbar = px(28), xb = W + L + px(70), yt = (H - hb) / 2 + T;
    const int wb = int(W * 0.58), xl = (W - wb) / 2 + L, yh = H + T + px(70), hh = px(24);
    const auto rect = [&](int rx, int ry, int rw, int rh, const QString& fill, bool frameLine) {
        x.writeEmptyElement(QStringLiteral("rect"));
        x.writeAttribute(QStringLiteral("x"), QString::number(rx));
        x.writeAttribute(QStringLiteral("y"), QString::number(ry));
        x.writeAttribute(QStringLiteral("width"), QString::number(rw));
        x.writeAttribute(QStringLiteral("height"), QString::number(rh));
        x.writeAttribute(QStringLiteral("fill"), fill);
        x.writeAttribute(QStringLiteral("stroke"), frameLine ? black : QStringLiteral("none"));
        if (frameLine)
            x.writeAttribute(QStringLiteral("stroke-width"), QString::number(k, 'g', 4));
    };
    for (int i = 0; i < 160; ++i) {
        if (vertical) {
            // Both edges of a strip are computed from its index instead of adding up rounded
            // heights, so neighbouring strips meet without gaps. Strip 0 is at the top and takes
            // the highest value, hence 1 - i / 160 for its colour.
            const int y0 = int(hb * i / 160.0 + yt), y1 = int(hb * (i + 1) / 160.0 + yt);
            rect(xb, y0, wbar, std::max(1, y1 - y0), colourText(scene.colorForValue(mode, 1 - i / 160.0)), false);
        } else {
            const int x0 = int(wb * i / 160.0 + xl), x1 = int(wb * (i + 1) / 160.0 + xl);
            rect(x0, yh, std::max(1, x1 - x0), hh, colourText(scene.colorForValue(mode, i / 160.0)), false);
        }
    }
    // The outline follows the strips so that it is painted over them.
    if (vertical)
        rect(xb, yt, wbar, hb, QStringLiteral("none"), true);
    else
        rect(xl, yh, wb, hh, QStringLiteral("none"), true);
    for (int i = 0; i < n; ++i) {
        const double u = n > 1 ? double(i) / (n - 1) : 0.5;
        const QString label = fmt(lo + (hi - lo) * u, q, 1, units);
        if (vertical) {
            // u grows with the value while the page's y grows downwards, so the position is
            // counted from the bar's lower end.
            const int ty = int(yt + hb - hb * u);
            line(xb + wbar, ty, xb + wbar + px(7), ty, 1);
            text(xb + wbar + px(12), ty + bsize / 3, bsize, "start", label);
        } else {
            const int tx = int(wb * u + xl);
            line(tx, yh + hh, tx, yh + hh + px(7), 1);
            text(tx, yh + hh + px(10) + bsize, bsize, "middle", label);
        }
    }
    if (!caption.isEmpty()) {
        if (vertical)
            text(xb + wbar / 2, yt - px(10), bsize + px(1), "middle", caption, "700");
        else
            text(xl + wb / 2, yh - px(10), bsize + px(1), "middle", caption, "700");
    }
    // The first call closes the scale bar's layer, the second the svg element.
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return writeFileAtomically(path, bytes);
}

// ---------------------------------------------------------------------------
// DXF

QString writeSectionDxf(SectionScene& scene, const QString& path, const SectionExportOptions& o)
{
    const int mode = o.mode;
    // The texts grow with the drawing's area, the room around the section
    // with its width.
    const auto textScaleOf = [](double w, double h) { return std::clamp(std::sqrt(w * h / 840000.0), 0.9, 2.2); };
    // The result is never below 9. A base of 14 at a font scale of 1 stays 14 on a drawing of 1400
    // by 600, whose area of 840000 gives a scale of 1.
    const auto heightAt = [&o](double base, double scale) {
        return std::max(9.0, std::clamp(o.fontScale, 0.7, 2.8) * base * scale);
    };
    RasterPlan plan;
    RasterFrame frame;
    QString problem;
    // Needed ahead of planFor, which uses the grid before sectionRaster makes the same check.
    if (QString why = checkScene(scene); !why.isEmpty())
        return why;
    // Borehole labels in the raster as large as the tick labels beside it,
    // for about the drawing's size (the grid's, before the framing).
    const RasterPlan before = planFor(scene, o.width);
    // The raster stays opaque here, and the tick height divided by its base of 14 becomes the
    // scale of the borehole texts.
    const QImage raster = sectionRaster(scene, o, false, heightAt(14, textScaleOf(before.width, before.height)) / 14,
                                        plan, frame, problem);
    if (raster.isNull())
        return problem;
    // Drawing units are raster pixels, with the origin at the section's lower left corner and y
    // upwards. Whatever stands below or left of the section therefore has negative coordinates.
    const double W = plan.width, H = plan.height;
    const double k = pageTextScale(plan.width);
    const double textScale = textScaleOf(W, H);
    const auto height = [&](double base) { return heightAt(base, textScale); };

    // Scale-bar frame in drawing units.
    const bool horizontal = o.horizontalColorBar;
    const double barLength = horizontal ? 0.58 * W : 24 * k;
    const double barHeight = horizontal ? 20 * k : std::max(H - 40 * k, 220 * k);
    const double barX = horizontal ? (W - 0.58 * W) / 2 : W + 80 * k;
    // Below the x axis, its labels, its caption and the bar's own caption.
    const double ht = height(14), tick = 0.5 * ht, hc = height(16), hcap = height(13);
    // With text heights of 14, 16 and 13 and k = 1, the horizontal bar starts at -(7 + 25.2 + 25.6
    // + 19.5) - 20 = -97.3. The vertical bar is centred on the section's height instead.
    const double barY = horizontal ? -(tick + 1.8 * ht + 1.6 * hc + 1.5 * hcap) - barHeight : (H - barHeight) / 2;
    // The bar's picture needs whole pixels, at least 32 each way, while its place in the drawing
    // keeps the unrounded size.
    const int bw = std::max(32, int(std::lround(barLength))), bh = std::max(32, int(std::lround(barHeight)));
    QImage bar(bw, bh, QImage::Format_RGB32);
    bar.fill(o.background);
    {
        QPainter p(&bar);
        p.setRenderHint(QPainter::Antialiasing);
        // The vertical gradient starts at the bottom row, so position 0, the lowest value, lies at
        // the lower end.
        QLinearGradient g = horizontal ? QLinearGradient(0, 0, bw, 0) : QLinearGradient(0, bh, 0, 0);
        for (int i = 0; i <= 32; ++i)
            g.setColorAt(i / 32.0, scene.colorForValue(mode, i / 32.0));
        p.fillRect(bar.rect(), g);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel beyond the given width and height, so without the - 1
        // the right and bottom lines would fall outside the picture.
        p.drawRect(0, 0, bw - 1, bh - 1);
    }

    // The drawing refers to these pictures by name, so both are written before it. A failure ends
    // the export before a drawing without its pictures is written.
    const QStringList pictures = sectionDxfCompanions(path);
    QString error = saveImageAtomically(raster, pictures[0]);
    if (error.isEmpty())
        error = saveImageAtomically(bar, pictures[1]);
    if (!error.isEmpty())
        return error;

    const auto X = [&](double x) { return W * (x - frame.xmin) / frame.dx(); };
    // Unlike on the SVG page, y is not flipped, since it grows upwards in the drawing as it does
    // in the model.
    const auto Y = [&](double y) { return H * (y - frame.ymin) / frame.dy(); };
    const int units = scene.measurementUnits;

    DxfWriter dxf(W, H);
    // Each picture gets its path, position and size in drawing units, and then its size in pixels.
    dxf.setImages({pictures[0], 0, 0, W, H, raster.width(), raster.height()},
                  {pictures[1], barX, barY, barLength, barHeight, bw, bh});
    // Round values in metres over the section's extent, each where it lies
    // in the picture; the labels in the unit shown.
    const RasterFrame grid = gridBounds(scene);
    for (double v : niceTickValues(grid.xmin, grid.xmax, 7)) {
        const double px = X(v);
        dxf.addLine(px, 0, px, -tick);
        dxf.addText(px, -(tick + 0.4 * ht + ht), ht, units::formatValue(v, units::Length, 1, units, true), 1);
    }
    // A section lying wholly at or below 0 reads depths, positive downwards.
    const bool depths = grid.ymin <= 0 && grid.ymax <= 0;
    // Counts characters while the labels are written. The caption left of the axis is placed from
    // it afterwards, so it has to follow the loop.
    int longest = 1;
    for (double v : niceTickValues(grid.ymin, grid.ymax, 7)) {
        const double py = Y(v);
        const QString label = units::formatValue(depths ? -v : v, units::Length, 1, units, true);
        longest = std::max<int>(longest, label.size());
        dxf.addLine(0, py, -tick, py);
        dxf.addText(-(tick + 0.4 * ht), py - 0.35 * ht, ht, label, 2);
    }
    dxf.addLine(0, 0, W, 0);
    dxf.addLine(0, 0, 0, H);
    dxf.addText(W / 2, -(tick + 1.8 * ht + hc), hc, units::lengthUnit(units), 1);
    // Left of the longest y label (glyphs about 0.6 of their height wide).
    dxf.addText(-(tick + 0.4 * ht + 0.6 * ht * longest + 0.6 * hc), H / 2, hc, units::lengthUnit(units), 1, 90);
    const double hT = height(20);
    dxf.addText(W / 2, H + 0.8 * hT, hT, exportTitle(scene, mode), 1);

    double lo = 0, hi = 1;
    barRange(scene, mode, lo, hi);
    const int stops = static_cast<int>(scene.currentPalette().color_gradient.size());
    // A wish and not a fixed count, as niceTickValues prefers round steps: 7 ticks asked for over
    // 0 to 100 come back as 6.
    const int n = o.equidistantLabels ? std::max(2, stops) : 6;
    const double hb = height(12);
    for (double level : niceTickValues(lo, hi, n)) {
        // Fraction of the bar's length: 1000 on a bar from 500 to 2500 gives 0.25. A bar of one
        // value puts its tick in the middle instead of dividing by zero.
        const double t = hi > lo ? (level - lo) / (hi - lo) : 0.5;
        const QString label = fmt(level, barQuantity(mode), 1, units);
        if (horizontal) {
            const double x = barX + t * barLength;
            dxf.addLine(x, barY, x, barY - 7 * k);
            dxf.addText(x, barY - 7 * k - 0.4 * hb - hb, hb, label, 1);
        } else {
            const double y = barY + t * barHeight;
            dxf.addLine(barX + barLength, y, barX + barLength + 7 * k, y);
            dxf.addText(barX + barLength + 12 * k, y - 0.35 * hb, hb, label, 0);
        }
    }
    const QString caption = scene.unitLabel(mode);
    if (!caption.isEmpty()) {
        if (horizontal)
            dxf.addText(barX + barLength / 2, barY + barHeight + 0.5 * hcap, hcap, caption, 1);
        else
            dxf.addText(barX, barY + barHeight + 0.5 * hcap, hcap, caption, 0);
    }
    const int decimals = contourLabelDecimals(mode);
    // Contour labels become texts of the drawing, placed through the same X and Y mapping as the
    // ticks, so they sit on the lines in the raster.
    const double hl = height(15);
    for (const ContourLabel& l : contourLabels(scene, mode))
        dxf.addText(X(l.x), Y(l.y) - 0.35 * hl, hl, fmt(l.value, unitQuantity(mode), decimals, units), 1);
    return writeFileAtomically(path, dxf.toBytes());
}

QStringList sectionDxfCompanions(const QString& path)
{
    const QFileInfo info(path);
    // completeBaseName removes the last suffix alone: line.v2.dxf leads to line.v2_profile.png and
    // line.v2_scalarbar.png in the same folder. The order counts, since writeSectionDxf takes
    // index 0 for the section and 1 for the bar.
    const QString base = info.absoluteDir().absolutePath() + QLatin1Char('/') + info.completeBaseName();
    return {base + QStringLiteral("_profile.png"), base + QStringLiteral("_scalarbar.png")};
}

// ---------------------------------------------------------------------------
// The formats of the Export menu

const std::vector<SectionFileFormat>& sectionFileFormats()
{
    // Built once on first use and constant afterwards, so pointers to its entries stay valid. The
    // texts are marked for translation but stored untranslated, so whoever shows them has to
    // translate them. The last field is null for a format without companion files and must be
    // tested before it is called.
    static const std::vector<SectionFileFormat> formats = {
        {"actionDXF", QT_TRANSLATE_NOOP("Quovera_MainWindows", "DXF..."),
         QT_TRANSLATE_NOOP("Quovera_MainWindows", "Save DXF"),
         QT_TRANSLATE_NOOP("Quovera_MainWindows", "AutoCAD DXF (*.dxf);;All Files (*)"), ".dxf", writeSectionDxf,
         sectionDxfCompanions},
        {"actionSVG", QT_TRANSLATE_NOOP("Quovera_MainWindows", "SVG..."),
         QT_TRANSLATE_NOOP("Quovera_MainWindows", "Save SVG"),
         QT_TRANSLATE_NOOP("Quovera_MainWindows", "Scalable Vector Graphics (*.svg);;All Files (*)"), ".svg",
         writeSectionSvg, nullptr},
    };
    return formats;
}

const SectionFileFormat* sectionFileFormat(const QString& action)
{
    // The action has to match exactly, case included. An unknown one gives null, which the caller
    // has to check.
    for (const SectionFileFormat& format : sectionFileFormats())
        if (action == QLatin1String(format.action))
            return &format;
    return nullptr;
}

QString withSectionFileSuffix(const SectionFileFormat& format, const QString& name)
{
    const QString suffix = QString::fromLatin1(format.suffix);
    // Case does not matter, so line.DXF is kept as it is, while another suffix is not replaced:
    // line.svg saved as DXF becomes line.svg.dxf.
    return name.endsWith(suffix, Qt::CaseInsensitive) ? name : name + suffix;
}
