#pragma once

// Shortest paths on the node graph of the tomography grid.
//
// The search settles nodes in increasing (distance, node index) order, so of
// two nodes at the same distance the lower index goes first, and a node's
// predecessor changes only for a strictly shorter distance: the first of two
// equally short paths stays.

#include "grid.h"

#include <vector>

// Distances from `source` over `nodes`. `previous` is refilled with -1 and
// gets the predecessor of every reached node but the source; `incoming` is
// resized to the node count (new entries default) and gets the edge through
// which each node was last improved. When `distances` is given it receives the
// distance of every node (+infinity when unreached). A source outside the node
// list reaches nothing.
void DijkstraComputePaths(int source, const std::vector<GridNode>& nodes, std::vector<int>& previous,
                          std::vector<DijkstraEdge>& incoming, std::vector<double>* distances = nullptr);

// The node path from the source to `target` (just the target when it was never
// reached). A target outside `previous` gives an empty path.
std::vector<int> DijkstraExtractPath(int target, const std::vector<int>& previous);
