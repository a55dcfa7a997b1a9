#pragma once
// The tomography model as a Surfer 6 binary grid ("DSBB"): a regular lattice
// of 32-bit floats over the section plane, x along the line (survey
// position), y the elevation. Lattice nodes without a value carry the Surfer
// blank value.

#include <QByteArray>

#include <cstdint>
#include <string>

class Grid;

namespace surfergrid {

enum class Quantity { Velocity = 0, Attenuation = 1, QFactor = 2 };

// The float Surfer reads as "no value" (bit pattern 0x7effffee).
float blankValue();

// Header fields of the file.
struct Header {
    int nx = 0;
    int ny = 0;
    double xlo = 0.0, xhi = 0.0, ylo = 0.0, yhi = 0.0, zlo = 0.0, zhi = 0.0;
};

// Bytes of the grid file. xOffset shifts the grid's x back to survey
// positions. A cell gives a value only when it is drawn and its quantity is a
// finite number that fits a float (a cell of zero slowness has no velocity;
// the Q factor needs qFreq > 0 and a positive attenuation). Empty, with the
// reason, when the grid has no cells or the lattice does not fit the format.
QByteArray gridBytes(const Grid& grid, double xOffset, Quantity quantity, double qFreq,
                     Header* header = nullptr, std::string* why = nullptr);

// The file name with ".grd" appended unless it already ends so (any case).
std::string withGrdSuffix(const std::string& path);

// Writes the file through a temporary one; false with the reason when the
// grid is refused or the file cannot be written (the target then stays as it was).
bool writeGrid(const std::string& path, const Grid& grid, double xOffset, Quantity quantity, double qFreq,
               std::string* why = nullptr);

} // namespace surfergrid
