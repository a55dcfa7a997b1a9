#pragma once

// Shortest paths on the node graph of the tomography grid.
//
// The search settles nodes in increasing (distance, node index) order, so of
// two nodes at the same distance the lower index goes first, and a node's
// predecessor changes only for a strictly shorter distance: the first of two
// equally short paths stays (edges are tried in Grid::forEachEdge order).
// Edge weights are the straight length times the crossed cell's slowness at
// the time of the search; a cell of negative or undefined slowness is not
// crossed at all.

#include "grid.h"

#include <cstddef>
#include <vector>

// The search with its buffers: one object serves any number of searches (on
// any grid) and keeps its memory between them, so a worker tracing shot after
// shot allocates once. About 20 bytes per node plus the open set.
class ShortestPathSearch {
public:
    // Distances from `source` to every node of `grid`. A source outside the
    // node list reaches nothing.
    void run(const Grid& grid, int source);

    // Per node, from the last run: the distance (+infinity when unreached),
    // the predecessor (-1 for the source and unreached nodes) and the cell the
    // last edge of its path crosses (-1 likewise).
    const std::vector<double>& distances() const { return dist; }
    const std::vector<int>& previous() const { return prev; }
    const std::vector<int>& incomingCells() const { return cell; }

    // Bytes held by the buffers.
    std::size_t memoryBytes() const;

private:
    struct Entry {
        double distance;
        int node;
    };
    void push(int node, double distance);
    Entry pop();
    void siftUp(int i, Entry e);
    void siftDown(int i, Entry e);

    std::vector<double> dist;
    std::vector<int> prev;
    std::vector<int> cell;
    std::vector<double> slowness;  // of every cell, contiguous
    std::vector<int> position;     // of every node in the heap, -1 when outside
    std::vector<Entry> heap;       // 4-ary min-heap on (distance, node)
};

// Distances from `source` on `grid`. `previous` is refilled with -1 and gets
// the predecessor of every reached node but the source; `incoming` is resized
// to the node count (new entries default) and gets the edge through which each
// node was last improved. When `distances` is given it receives the distance
// of every node (+infinity when unreached). A source outside the node list
// reaches nothing.
void DijkstraComputePaths(int source, const Grid& grid, std::vector<int>& previous,
                          std::vector<DijkstraEdge>& incoming, std::vector<double>* distances = nullptr);

// The node path from the source to `target` (just the target when it was never
// reached). A target outside `previous` gives an empty path.
std::vector<int> DijkstraExtractPath(int target, const std::vector<int>& previous);
