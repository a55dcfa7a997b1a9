#pragma once
// The tomography grid of a survey document: what the grid dialog proposes,
// the grid built on the geometry from the values the user chose, and the
// grid of a project rebuilt from its stored cells. The main window's grid
// actions, the project load, the tests and the benchmarks all go through
// these, so that they build the same grid.

#include <cstddef>
#include <memory>
#include <string>

class Grid;
class TomoDocument;
struct TomographyModelBackup;
namespace Splines {
class Spline;
}

// Columns and rows of a grid of square cells under a line.
struct GridCellCounts {
    int columns = 0;
    int rows = 0;
};

// The one rule for the cell counts: the columns are the line length over the
// cell side truncated toward zero (the line length already holds a margin of
// a metre at each end, so the last partial cell is left out), the rows the
// depth over the cell side to the nearest integer, halves away from zero.
// Both are 0 for a cell side that is not positive.
GridCellCounts gridCellCounts(double lineLength, double maxDepth, double cellSide);

// What the grid dialog starts from.
struct GridProposal {
    double lineLength = 0.0;
    double cellSide = 0.0;
    int nodesPerSide = 0;
};

// The cell side the dialog proposes when the document suggests none.
constexpr double defaultCellSide = 0.5;

// The line length of the current geometry and the values of the current grid
// (none: 0 nodes and, like after a geometry edit, the cell side the geometry
// suggests). Measuring the line leaves the topography of the current grid as
// it was; of the suggested cell sizes only the one for this geometry stays.
GridProposal proposeGrid(TomoDocument& doc, bool geometryEdited);

// The values accepted in the grid dialog (metres).
struct GridChoice {
    double cellSide = 0.0;
    double maxDepth = 0.0;
    int nodesPerSide = 0;
};

// Replaces the document's grid by one on the current geometry: the old grid,
// its topography, the inversion result computed on it and the model saved
// before that inversion (the restore point) go, the line is measured again and
// the grid is built with the cell counts of gridCellCounts. Its cells take the
// document's starting model (startingmodel::apply of its layers), or the
// default model when the document has no usable layer. Logs the steps and the
// document's record counts. A build that yields no grid, or one without cells,
// leaves the document without a grid and without layers (logged as an error).
// True when a grid was built.
bool buildGridOnGeometry(TomoDocument& doc, const GridChoice& choice);

// The largest grid a project may ask for, in cells. A cell with its node
// lists and its share of the nodes takes a few hundred bytes at 4 nodes per
// side, more at 6, so that 90 million cells would need tens of gigabytes: no
// grid this program built on a workstation comes near it, and a larger count
// is a damaged or hostile file, refused before anything is allocated.
constexpr std::size_t maxStoredGridCells = 90000000;

// A stored model as a grid on the given topography; throws what the grid's
// constructor throws. The caller checks Grid::isValid.
std::unique_ptr<Grid> gridFromModel(const TomographyModelBackup& model, const Splines::Spline& topography);

enum class StoredGridResult {
    Rebuilt,     // the document holds the stored grid
    NoGrid,      // the project stores no grid
    TooLarge,    // more than maxStoredGridCells cells
    OutOfMemory, // the grid could not be allocated
    Failed,      // the stored values do not make a grid (error says why)
};

struct StoredGridOutcome {
    StoredGridResult result = StoredGridResult::NoGrid;
    std::string error;
};

// After a project load: rebuilds the topography from the loaded geometry and
// the grid from the stored model. Without a grid afterwards the document's
// tomography results are dropped (they cannot be shown without their cells).
StoredGridOutcome rebuildStoredGrid(TomoDocument& doc, const TomographyModelBackup& stored);

// After an edit of the geometry that keeps the grid: the cells of `cells` (the
// record of the document's grid) placed on the edited geometry exactly as a
// project load places a stored grid (rebuildStoredGrid), so that the project
// saved now opens with its model where it is shown. The cell values stay. When
// that fails the document keeps its grid, topography and offset as they were.
StoredGridOutcome placeGridOnGeometry(TomoDocument& doc, const TomographyModelBackup& cells);
