#pragma once
// Merging imported boreholes into a register without doubling what it holds.

#include "borehole_register.h"

#include <vector>

// As mergeBoreholeById, except that a layer equal in top, base, description
// and code to a layer the borehole already has, and a log equal in name, unit
// and samples to one it already has, are not added again: importing the same
// file twice leaves the register as the first import did.
void mergeImportedBorehole(std::vector<Borehole>& boreholes, const Borehole& incoming);

// Sorts the layers by top and every log's samples by depth (stable).
void sortLayersAndSamples(Borehole& borehole);
