#pragma once
// The data of the velocity section: one point per grid cell, at the cell's
// centre, in a vtkStructuredGrid, with one named value array per kind of
// section (velocity, gradients, ray density, attenuation, Q factor, AI
// layers) and the value range of each array for colour mapping.
//
// Points of cells outside the imaged model are blanked. Every array held
// here has exactly one value per point of the current grid: a builder whose
// input is missing drops its array, and a new grid drops the arrays of a
// grid with another cell count, so an array is never drawn over a grid it
// was not built for.

#include "section_modes.h"

#include <vtkDoubleArray.h>
#include <vtkSmartPointer.h>
#include <vtkStructuredGrid.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TomoDocument;
struct GridCell;
class vtkDoubleArray;
class vtkStructuredGrid;

// A (min, max) pair that starts empty (min above max) and widens with each
// finite value.
struct ValueRange {
    static constexpr double emptyMin = 3.4028234663852886e38;
    double min = emptyMin;
    double max = -emptyMin;

    bool isEmpty() const { return min > max; }
    void reset() { *this = ValueRange(); }
    void widen(double v);
};

class SectionData {
public:
    SectionData();

    // The structured grid, its points, the inside mask and the velocity array.
    void buildVelocityGrid(const TomoDocument* doc);
    void buildVerticalGradientValues(const TomoDocument* doc);
    void buildNormalizedVerticalGradientValues(const TomoDocument* doc);
    void buildLaplacianValues(const TomoDocument* doc);
    void buildInformationDensityValues(const TomoDocument* doc);
    void buildAttenuationValues(const TomoDocument* doc);
    void buildQFactorValues(const TomoDocument* doc);
    void buildAiFilteredValues(const TomoDocument* doc);
    void buildAiDifferenceValues(const TomoDocument* doc);
    // Velocity grid and every derived array but the Q factor, then the
    // velocity as the active scalars.
    void buildAllValues(const TomoDocument* doc);
    // Velocity grid and every derived array, the Q factor included.
    void buildEverything(const TomoDocument* doc);
    // No grid and no array, as before the first build.
    void clear();

    // Null until a velocity grid was built.
    vtkStructuredGrid* grid() const { return structuredGrid; }
    vtkSmartPointer<vtkStructuredGrid> gridPointer() const { return structuredGrid; }
    // The array of a kind; null when it was never built or was dropped.
    vtkDoubleArray* array(SectionArray a) const;
    const ValueRange& range(SectionArray a) const { return ranges[static_cast<int>(a)]; }
    // The range over drawn cells without sentinel values (magnitudes beyond
    // 1e300, such as the velocity of a zero slowness): what a palette can be
    // stretched over. Empty when no such value exists.
    ValueRange usableRange(SectionArray a) const;
    // One flag per cell: the cell lies inside the imaged model.
    const std::vector<bool>& cellInside() const { return inside; }
    int pointCount() const;
    // The side of the grid's cells (metres); the model reaches half of it
    // beyond the outer cell centres. 0 without a grid.
    double cellSide() const { return side; }
    // Grows with every change of the grid or of an array (never with a change
    // of the active scalars): geometry derived from the data is current while
    // the generation it was made from is.
    std::uint64_t generation() const { return changes; }

    // Makes the array of a kind the grid's active point scalars; false (the
    // active scalars unset) when that array does not exist.
    bool activate(SectionArray a);

private:
    // One value per cell from `valueOf`, ranged over the drawn cells; the
    // array is dropped when `available` is false.
    void buildFromCells(const TomoDocument* doc, SectionArray a, bool available,
                        const std::function<double(const GridCell&)>& valueOf);
    // One value per cell from the cell velocities (value of cell i).
    void buildFromVelocities(const TomoDocument* doc, SectionArray a,
                             const std::function<double(const std::vector<double>&, int)>& valueOf);
    void store(SectionArray a, vtkSmartPointer<vtkDoubleArray> values);
    void drop(SectionArray a);
    vtkSmartPointer<vtkDoubleArray> newArray(SectionArray a, int n) const;

    vtkSmartPointer<vtkStructuredGrid> structuredGrid;
    std::array<vtkSmartPointer<vtkDoubleArray>, sectionArrayCount> arrays;
    std::array<ValueRange, sectionArrayCount> ranges;
    std::vector<bool> inside;
    double side = 0.0;
    std::uint64_t changes = 0;
};

