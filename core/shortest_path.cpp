#include "shortest_path.h"

#include <cmath>
#include <limits>

namespace {

// Keys are unique (the node index breaks ties), so any heap pops them in the
// order of an ordered set of the same pairs.
inline bool before(double da, int a, double db, int b)
{
    return da < db || (da == db && a < b);
}

} // namespace

std::size_t ShortestPathSearch::memoryBytes() const
{
    return dist.capacity() * sizeof(double) + prev.capacity() * sizeof(int) + cell.capacity() * sizeof(int) +
           slowness.capacity() * sizeof(double) + position.capacity() * sizeof(int) +
           heap.capacity() * sizeof(Entry);
}

void ShortestPathSearch::siftUp(int i, Entry e)
{
    while (i > 0) {
        const int parent = (i - 1) >> 2;
        const Entry p = heap[parent];
        if (!before(e.distance, e.node, p.distance, p.node))
            break;
        heap[i] = p;
        position[p.node] = i;
        i = parent;
    }
    heap[i] = e;
    position[e.node] = i;
}

void ShortestPathSearch::siftDown(int i, Entry e)
{
    const int n = static_cast<int>(heap.size());
    for (;;) {
        const int first = 4 * i + 1;
        if (first >= n)
            break;
        int best = first;
        const int last = first + 4 < n ? first + 4 : n;
        for (int c = first + 1; c < last; ++c)
            if (before(heap[c].distance, heap[c].node, heap[best].distance, heap[best].node))
                best = c;
        if (!before(heap[best].distance, heap[best].node, e.distance, e.node))
            break;
        heap[i] = heap[best];
        position[heap[i].node] = i;
        i = best;
    }
    heap[i] = e;
    position[e.node] = i;
}

void ShortestPathSearch::push(int node, double distance)
{
    int i = position[node];
    if (i < 0) {
        i = static_cast<int>(heap.size());
        heap.push_back({distance, node});
    }
    siftUp(i, {distance, node});
}

ShortestPathSearch::Entry ShortestPathSearch::pop()
{
    const Entry top = heap.front();
    position[top.node] = -1;
    const Entry last = heap.back();
    heap.pop_back();
    if (!heap.empty())
        siftDown(0, last);
    return top;
}

void ShortestPathSearch::run(const Grid& grid, int source)
{
    const std::size_t n = grid.nodes.size();
    dist.assign(n, std::numeric_limits<double>::infinity());
    prev.assign(n, -1);
    cell.assign(n, -1);
    position.assign(n, -1);
    heap.clear();
    if (source < 0 || static_cast<std::size_t>(source) >= n || !grid.isValid())
        return;
    // A cell with a negative or undefined slowness cannot be crossed: negative
    // weights would let the search run around a cycle for ever.
    slowness.resize(grid.cells.size());
    for (std::size_t i = 0; i < grid.cells.size(); ++i) {
        const double s = grid.cells[i].slowness;
        slowness[i] = s >= 0.0 ? s : std::numeric_limits<double>::infinity();
    }

    const GridNode* nodes = grid.nodes.data();
    double* const d = dist.data();
    dist[source] = 0.0;
    push(source, 0.0);
    while (!heap.empty()) {
        const Entry top = pop();
        const int a = top.node;
        const double da = top.distance;
        const double ax = nodes[a].x;
        const double az = nodes[a].z;
        grid.forEachEdge(a, [&](int b, int c) {
            // Settled nodes, and any node already as close as a, cannot improve.
            if (d[b] <= da)
                return;
            const double dx = nodes[b].x - ax;
            const double dz = nodes[b].z - az;
            const double candidate = da + std::sqrt(dx * dx + dz * dz) * slowness[c];
            if (d[b] > candidate) {
                d[b] = candidate;
                prev[b] = a;
                cell[b] = c;
                push(b, candidate);
            }
        });
    }
}

void DijkstraComputePaths(int source, const Grid& grid, std::vector<int>& previous,
                          std::vector<DijkstraEdge>& incoming, std::vector<double>* distances)
{
    ShortestPathSearch search;
    search.run(grid, source);
    const std::size_t n = grid.nodes.size();
    previous = search.previous();
    incoming.resize(n);
    const std::vector<int>& cells = search.incomingCells();
    for (std::size_t b = 0; b < n; ++b) {
        if (cells[b] < 0)
            continue;
        DijkstraEdge& e = incoming[b];
        e.length = grid.edgeLength(previous[b], static_cast<int>(b));
        e.weight = e.length * grid.cells[cells[b]].slowness;
        e.target = static_cast<int>(b);
        e.cell = cells[b];
    }
    if (distances)
        *distances = search.distances();
}

std::vector<int> DijkstraExtractPath(int target, const std::vector<int>& previous)
{
    std::vector<int> path;
    if (target < 0 || static_cast<std::size_t>(target) >= previous.size())
        return path;
    // A predecessor chain visits each node once, so it is never longer than the node count.
    for (int v = target; v != -1 && path.size() <= previous.size(); v = previous[v])
        path.push_back(v);
    return std::vector<int>(path.rbegin(), path.rend());
}
