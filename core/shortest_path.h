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
#include <cstdint>
#include <vector>

// The search with its buffers: one object serves any number of searches (on
// any grid) and keeps its memory between them, so a worker tracing shot after
// shot allocates once. About 32 bytes per node plus the open set.
class ShortestPathSearch {
public:
    // Distances from `source` to every node of `grid`. A source outside the
    // node list reaches nothing.
    void run(const Grid& grid, int source);
    // The same, stopping once every node of `targets` is settled (indices
    // outside the node list are ignored): the distances, predecessors and
    // incoming cells of the targets and of every node on their paths are those
    // of the full search; other nodes may keep provisional values.
    void run(const Grid& grid, int source, const std::vector<int>& targets);

    // Per node, from the last run: the distance (+infinity when unreached),
    // the predecessor (-1 for the source and unreached nodes) and the cell the
    // last edge of its path crosses (-1 likewise).
    double distance(int node) const { return state[slotOf(node)].distance; }
    int previous(int node) const { return state[slotOf(node)].previous; }
    int incomingCell(int node) const { return state[slotOf(node)].cell; }
    // The node path from the source to `target` (see DijkstraExtractPath).
    std::vector<int> pathTo(int target) const;
    // The same for every node at once.
    std::vector<double> distances() const;
    std::vector<int> previous() const;
    std::vector<int> incomingCells() const;

    // Bytes held by the buffers.
    std::size_t memoryBytes() const;

    // The search keeps its nodes in an order of its own (slots): the grid's,
    // but for the interior nodes of the vertical lines of each row band, which
    // come line by line, so that the nodes of every cell side lie side by
    // side. Ties are still settled in grid index order.
    int slotOf(int node) const
    {
        if (bandSize == 0)
            return node;
        const int r = node / bandSize;
        const int v = node - r * bandSize - lineSize;
        if (v < 0)
            return node;
        const int j = v / lineCount;
        return r * bandSize + lineSize + (v - j * lineCount) * sideSize + j;
    }
    int nodeOf(int slot) const
    {
        if (bandSize == 0)
            return slot;
        const int r = slot / bandSize;
        return r * bandSize + gridOffset[slot - r * bandSize];
    }

private:
    // Everything the search reads or writes per node in one record: the
    // position (for edge lengths), the distance and how it was reached.
    struct NodeState {
        double x;
        double z;
        double distance;
        int previous;
        int cell;
    };
    struct Entry {
        double distance;
        int node;
    };
    // The edges of the nodes at one offset within a row band, cell by cell as
    // Grid::edgeRuns gives them, relative to the band's first slot and first
    // cell: per cell the counter (4 * cell + side, see `open`) of the side the
    // node lies on, and per run the counter of its side and its first slot.
    // The count follows from the side; the slots of a run are consecutive.
    struct RunShape {
        int counter;
        int first;
    };
    struct CellShape {
        int own;
        RunShape run[3];
    };
    void shapeRuns(const Grid& grid);
    void push(int node, double distance, double previousDistance);
    void pushLate(int node, double distance);
    bool pop(Entry& out);
    void sortCurrent();
    void search(const Grid& grid, int source, const std::vector<int>* targets);
    void startQueue(double bucketWidth);
    void growRing(std::int64_t span);
    std::int64_t bucketOf(double distance) const;
    bool isSettled(int node) const { return settled[node / 64] >> (node % 64) & 1; }
    template <typename T>
    std::vector<T> everyNode(T NodeState::*field) const;

    std::vector<NodeState> state;
    std::vector<double> slowness;        // of every cell, contiguous
    std::vector<std::uint8_t> open;      // unsettled nodes of every side of every cell
    std::vector<std::uint64_t> wanted;   // one bit per node: a target not settled yet
    std::vector<std::uint64_t> settled;  // one bit per node

    // The cells of the nodes at band offset o are shapes[shapeStart[o]] to
    // shapes[shapeStart[o + 1] - 1], the first shapeAbove[o] of them above the
    // node's grid line; made for grids of shapeSize rows, columns and nodes
    // per side.
    std::vector<CellShape> shapes;
    std::vector<int> shapeStart;
    std::vector<std::uint8_t> shapeAbove;
    int shapeSize[3] = {0, 0, 0};
    // The grid offset within its band of each slot offset, and the sizes
    // slotOf() and nodeOf() use (a band of 0 for the grid's own order).
    std::vector<int> gridOffset;
    int bandSize = 0;
    int lineSize = 0;
    int lineCount = 0;
    int sideSize = 0;
    template <typename F>
    void forEachSlot(F&& f) const;

    // The open set: a ring of buckets of width 1 / inverseWidth along the
    // distance axis holding nodes, filled lazily (a node improved into an
    // earlier bucket is queued again and its older entries are dropped when
    // met; one improved within its bucket keeps its entry), and the bucket
    // being settled: its entries sorted on (distance, node) when it opens,
    // read from `next` on, beside a binary heap of the nodes improved into it
    // since.
    std::vector<std::vector<int>> ring;
    std::int64_t ringMask = 0; // ring size - 1, a power of two
    std::vector<Entry> current;
    std::size_t next = 0;
    std::vector<Entry> late;
    std::vector<Entry> spare;             // sortCurrent's buffers
    std::vector<std::size_t> sliceStart;
    std::int64_t currentBucket = 0;
    std::size_t ringEntries = 0;
    double inverseWidth = 0.0;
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
