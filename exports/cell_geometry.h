#pragma once
// Where a model cell lies and what it holds, as the data exports need it:
// centre position along the line, centre depth, velocity and attenuation.

#include <optional>

class Grid;
class TomoDocument;
struct GridCell;

namespace exportcells {

// Centre of the cell in grid coordinates: x (survey position + xOffset) from
// its top edge, z (downwards) from its top-left and bottom-right nodes.
// Empty when the cell has no placed nodes.
std::optional<double> centreX(const GridCell& cell);
std::optional<double> centreZ(const GridCell& cell);

// 1 / slowness; empty for a slowness of 0 or one that is not a finite
// positive-or-negative number (such a cell has no defined velocity).
std::optional<double> velocity(const GridCell& cell);

// Smallest geophone x over all spreads; empty when there is no geophone.
std::optional<double> firstGeophoneX(const TomoDocument& doc);

// True when the document has a grid with at least one cell.
bool hasCells(const TomoDocument& doc);

} // namespace exportcells
