#pragma once
// The borehole register drawn over the velocity section: stratigraphic
// columns with hatch marks, log strips, billboard labels and a raster legend
// of the lithologies. Coordinates are the section's (x along the line,
// y elevation, metres times the unit factor); fills lie at z 0.2, lines and
// labels at z 0.3.

#include "borehole_register.h"

#include <QImage>
#include <QString>

#include <vtkSmartPointer.h>
#include <vtkType.h>

#include <vector>

class vtkActor;
class vtkBillboardTextActor3D;
class vtkCellArray;
class vtkPoints;
class vtkRenderer;
class vtkUnsignedCharArray;

// One batch of coloured primitives: points, cells and one RGB tuple per cell.
struct BoreholeGeometryBuffer {
    BoreholeGeometryBuffer();
    vtkSmartPointer<vtkPoints> points;
    vtkSmartPointer<vtkCellArray> cells;
    vtkSmartPointer<vtkUnsignedCharArray> colors;
    vtkIdType cellCount() const;
};

struct BoreholeLegendEntry {
    std::string text;
    int red = 0, green = 0, blue = 0, pattern = 1;
};

// Positions along the line that the section covers (metres); boreholes
// outside it are not drawn. With `hasBottom`, the legend stands inside the
// section's lower-left corner (xMin, yMin, elevation in metres), clear of the
// axes' labels around it, and follows the section as the camera moves.
// Boreholes up to `reach` beyond xMin and xMax count as inside (the model
// reaches half a cell beyond its outer cell centres).
struct BoreholeSectionRange {
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0;
    bool hasBottom = false;
    double reach = 0.0;
};

// Adds the props of every visible borehole to `renderer`, in this order: the
// fill batch, the thin-line batch, the thick-line batch (each only when not
// empty), the labels, then the legend when the set asks for it.
// `unitScale` multiplies every length (3.28083989501312 for feet), `textScale`
// enlarges the label fonts, `labelOffset` (m) lifts the labels above the
// collar; `section`, when given, skips boreholes outside it.
void addBoreholeActors(vtkSmartPointer<vtkRenderer> renderer, const BoreholeSet& boreholeSet, double unitScale,
                       double textScale, double labelOffset, const BoreholeSectionRange* section = nullptr);

void addColoredLine(BoreholeGeometryBuffer& buffer, double x1, double y1, double x2, double y2, int red, int green,
                    int blue, double z);
void addColoredQuad(BoreholeGeometryBuffer& buffer, double x1, double y1, double x2, double y2, int red, int green,
                    int blue, double z);
// Hatch marks of a layer rectangle (left x0, bottom y0, right x1, top y1) for
// a Qt brush-style pattern: lines to lineBuffer, dots to fillBuffer.
void addHatchPattern(BoreholeGeometryBuffer& lineBuffer, BoreholeGeometryBuffer& fillBuffer, int pattern, double x0,
                     double y0, double x1, double y1, int red, int green, int blue);
vtkSmartPointer<vtkActor> makeBoreholeActor(const BoreholeGeometryBuffer& buffer, bool asLines, double lineWidth);
vtkSmartPointer<vtkBillboardTextActor3D> makeBoreholeLabel(const std::string& text, double x, double y, int fontSize,
                                                          bool bold, bool leftAligned);

// Lithologies of the visible boreholes (within `section` when given), one
// entry per code and style.
std::vector<BoreholeLegendEntry> boreholeLegendEntries(const BoreholeSet& boreholeSet,
                                                       const BoreholeSectionRange* section = nullptr);
// The legend picture for a view `viewportHeight` pixels high (600 when not
// positive); a null image when there is no entry. `scale` enlarges the whole
// legend (texts, swatches, spacing) as the view's other texts are enlarged.
QImage boreholeLegendImage(const std::vector<BoreholeLegendEntry>& entries, int viewportHeight,
                           double scale = 1.0);
// Adds the legend as a 2-D image 12 pixels (times `scale`) from the lower-left
// corner of the section when `section` has its bottom (lengths there times
// `unitScale`), else of the view.
void addBoreholeLegend(vtkSmartPointer<vtkRenderer> renderer, const BoreholeSet& boreholeSet,
                       const BoreholeSectionRange* section = nullptr, double scale = 1.0, double unitScale = 1.0);
