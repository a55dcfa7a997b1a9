#include "shortest_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Order of the open set: by distance, then by grid node index. Keys are
// unique, so settling in this order is the order of an ordered set of the
// same pairs. Entries hold slots, mapped to nodes on ties only.
template <typename Search>
struct Later {
    const Search* search;
    template <typename E>
    bool operator()(const E& a, const E& b) const
    {
        return a.distance > b.distance ||
               (a.distance == b.distance && search->nodeOf(a.node) > search->nodeOf(b.node));
    }
};
template <typename Search>
Later(const Search*) -> Later<Search>;

// Bucket numbers stop here: far beyond any ring, and exact in a double.
constexpr double lastBucket = 4.0e18;
// Most buckets in the ring: past this the buckets widen instead.
constexpr double mostBuckets = 65536.0;

// Candidate distances through one cell from the node at `from` (x, z) with
// distance `base`: base + length * slowness, the length computed as
// sqrt(dx * dx + dz * dz). Two at a time give the very same numbers as one at
// a time: square roots are correctly rounded either way, and no product is
// fused into a sum (the baseline x86-64 build has no fused multiply-add, and
// this file is compiled without contraction on any target).
struct Relaxation {
    const double* from;
    double base;
    double slowness;

    double one(const double* to) const
    {
        const double dx = to[0] - from[0];
        const double dz = to[1] - from[1];
        return base + std::sqrt(dx * dx + dz * dz) * slowness;
    }

    void pair(const double* p, const double* q, double out[2]) const
    {
#if defined(__SSE2__)
        const __m128d a = _mm_loadu_pd(from);
        const __m128d u = _mm_sub_pd(_mm_loadu_pd(p), a);  // dx, dz of p
        const __m128d v = _mm_sub_pd(_mm_loadu_pd(q), a);  // dx, dz of q
        const __m128d uu = _mm_mul_pd(u, u);
        const __m128d vv = _mm_mul_pd(v, v);
        const __m128d squares = _mm_add_pd(_mm_unpacklo_pd(uu, vv), _mm_unpackhi_pd(uu, vv));
        const __m128d length = _mm_sqrt_pd(squares);
        _mm_storeu_pd(out, _mm_add_pd(_mm_set1_pd(base), _mm_mul_pd(length, _mm_set1_pd(slowness))));
#else
        out[0] = one(p);
        out[1] = one(q);
#endif
    }
};

// The path from the source to `target` along the predecessors of n nodes,
// empty for a target outside them.
template <typename Previous>
std::vector<int> chainTo(int target, std::size_t n, Previous previousOf)
{
    std::vector<int> path;
    if (target < 0 || static_cast<std::size_t>(target) >= n)
        return path;
    // A predecessor chain visits each node once, so it is never longer than the node count.
    for (int v = target; v != -1 && path.size() <= n; v = previousOf(v))
        path.push_back(v);
    return std::vector<int>(path.rbegin(), path.rend());
}

} // namespace

std::size_t ShortestPathSearch::memoryBytes() const
{
    std::size_t bytes = state.capacity() * sizeof(NodeState) + wanted.capacity() * sizeof(std::uint64_t) +
                        slowness.capacity() * sizeof(double) + open.capacity() +
                        (current.capacity() + late.capacity() + spare.capacity()) * sizeof(Entry) +
                        sliceStart.capacity() * sizeof(std::size_t) + ring.capacity() * sizeof(std::vector<int>) +
                        settled.capacity() * sizeof(std::uint64_t) + shapes.capacity() * sizeof(CellShape) +
                        (shapeStart.capacity() + gridOffset.capacity()) * sizeof(int) + shapeAbove.capacity();
    for (const std::vector<int>& b : ring)
        bytes += b.capacity() * sizeof(int);
    return bytes;
}

std::vector<int> ShortestPathSearch::pathTo(int target) const
{
    return chainTo(target, state.size(), [this](int v) { return previous(v); });
}

template <typename F>
void ShortestPathSearch::forEachSlot(F&& f) const
{
    const int n = static_cast<int>(state.size());
    if (bandSize == 0) {
        for (int i = 0; i < n; ++i)
            f(i, i);
        return;
    }
    for (int start = 0; start < n; start += bandSize)
        for (int o = 0; o < bandSize && start + o < n; ++o)
            f(start + o, start + gridOffset[o]);
}

template <typename T>
std::vector<T> ShortestPathSearch::everyNode(T NodeState::*field) const
{
    std::vector<T> out(state.size());
    forEachSlot([&](int slot, int node) { out[node] = state[slot].*field; });
    return out;
}

std::vector<double> ShortestPathSearch::distances() const
{
    return everyNode(&NodeState::distance);
}

std::vector<int> ShortestPathSearch::previous() const
{
    return everyNode(&NodeState::previous);
}

std::vector<int> ShortestPathSearch::incomingCells() const
{
    return everyNode(&NodeState::cell);
}

inline std::int64_t ShortestPathSearch::bucketOf(double distance) const
{
    // Monotone in the distance: a later bucket never holds a shorter one.
    const double q = distance * inverseWidth;
    return q < lastBucket ? static_cast<std::int64_t>(q) : static_cast<std::int64_t>(lastBucket);
}

void ShortestPathSearch::startQueue(double bucketWidth)
{
    inverseWidth = (std::isnormal(bucketWidth) && std::isfinite(1.0 / bucketWidth)) ? 1.0 / bucketWidth : 0.0;
    currentBucket = 0;
    ringEntries = 0;
    current.clear();
    late.clear();
    next = 0;
    for (std::vector<int>& b : ring)
        b.clear();
    if (ring.empty())
        ring.resize(64);
    ringMask = static_cast<std::int64_t>(ring.size()) - 1;
    settled.assign(state.size() / 64 + 1, 0);
}

void ShortestPathSearch::growRing(std::int64_t span)
{
    std::size_t size = ring.size();
    while (static_cast<std::int64_t>(size) <= span)
        size *= 2;
    std::vector<std::vector<int>> old(size);
    old.swap(ring);
    ringMask = static_cast<std::int64_t>(ring.size()) - 1;
    ringEntries = 0;
    for (std::vector<int>& b : old)
        for (int node : b) {
            // A node whose distance falls in the bucket being settled has its
            // entry there already; this one is left over.
            const std::int64_t k = bucketOf(state[node].distance);
            if (!isSettled(node) && k > currentBucket) {
                ring[k & ringMask].push_back(node);
                ++ringEntries;
            }
        }
}

void ShortestPathSearch::pushLate(int node, double distance)
{
    late.push_back({distance, node});
    std::push_heap(late.begin(), late.end(), Later{this});
}

inline void ShortestPathSearch::push(int node, double distance, double previousDistance)
{
    const std::int64_t k = bucketOf(distance);
    if (k <= currentBucket) {
        pushLate(node, distance);
        return;
    }
    // A ring entry is read when its bucket opens, so a node improved within
    // the future bucket it is queued in already needs no second entry. Its
    // earlier distance was finite, so it was queued, and that bucket was not
    // opened since (it is still ahead of the current one).
    if (bucketOf(previousDistance) == k && previousDistance < std::numeric_limits<double>::infinity())
        return;
    if (k - currentBucket > ringMask)
        growRing(k - currentBucket);
    ring[k & ringMask].push_back(node);
    ++ringEntries;
}

bool ShortestPathSearch::pop(Entry& out)
{
    // An improvement queues its node once more unless the node's entry waits
    // in the same bucket already; a node comes out first through its shortest
    // entry, and its other entries are dropped when met. The bucket being
    // settled is the merge of its sorted entries and the heap of late ones.
    for (;;) {
        while (next < current.size() || !late.empty()) {
            if (late.empty() || (next < current.size() && Later{this}(late.front(), current[next]))) {
                out = current[next++];
            } else {
                std::pop_heap(late.begin(), late.end(), Later{this});
                out = late.back();
                late.pop_back();
            }
            if (!isSettled(out.node)) {
                settled[out.node / 64] |= std::uint64_t(1) << (out.node % 64);
                return true;
            }
        }
        if (ringEntries == 0)
            return false;
        do
            ++currentBucket;
        while (ring[currentBucket & ringMask].empty());
        // A ring entry holds only its node: the node's distance now is the
        // shortest it was queued with, and it lies in this bucket unless the
        // node was settled from an earlier one.
        std::vector<int>& b = ring[currentBucket & ringMask];
        ringEntries -= b.size();
        // Without a branch on the settled bit, which is hard to foresee: every
        // entry is written and only the live ones are kept.
        current.resize(b.size());
        next = 0;
        std::size_t live = 0;
        for (int node : b) {
            current[live] = {state[node].distance, node};
            live += !isSettled(node);
        }
        current.resize(live);
        b.clear();
        sortCurrent();
    }
}

void ShortestPathSearch::sortCurrent()
{
    const auto earlier = [this](const Entry& a, const Entry& e) { return Later{this}(e, a); };
    const std::size_t m = current.size();
    if (m < 32) {
        std::sort(current.begin(), current.end(), earlier);
        return;
    }
    // Larger buckets are first spread over about as many equal slices of the
    // bucket, counting sort fashion, and then each slice is sorted. The slice
    // of a distance never decreases as the distance grows, so the slices in
    // turn give the order of the whole bucket.
    std::size_t slices = 64;
    while (slices < m)
        slices *= 2;
    const double base = static_cast<double>(currentBucket);
    const double scale = static_cast<double>(slices);
    const std::int64_t last = static_cast<std::int64_t>(slices) - 1;
    auto sliceOf = [&](double distance) {
        const std::int64_t j = static_cast<std::int64_t>((distance * inverseWidth - base) * scale);
        return static_cast<std::size_t>(std::clamp<std::int64_t>(j, 0, last));
    };
    sliceStart.assign(slices + 1, 0);
    for (const Entry& e : current)
        ++sliceStart[sliceOf(e.distance) + 1];
    for (std::size_t j = 1; j <= slices; ++j)
        sliceStart[j] += sliceStart[j - 1];
    spare.resize(m);
    for (const Entry& e : current)
        spare[sliceStart[sliceOf(e.distance)]++] = e;
    // Each start has moved on to the end of its slice.
    current.swap(spare);
    std::size_t from = 0;
    for (std::size_t j = 0; j < slices; ++j) {
        const std::size_t to = sliceStart[j];
        if (to - from > 1)
            std::sort(current.begin() + from, current.begin() + to, earlier);
        from = to;
    }
}

void ShortestPathSearch::shapeRuns(const Grid& grid)
{
    if (shapeSize[0] == grid.righe && shapeSize[1] == grid.col && shapeSize[2] == grid.nV && !shapeStart.empty())
        return;
    const int bandNodes = grid.bandNodeCount();
    const int lineNodes = grid.lineNodeCount();
    shapes.clear();
    shapeStart.assign(1, 0);
    shapeAbove.assign(bandNodes, 0);
    gridOffset.resize(bandNodes);
    for (int o = 0; o < bandNodes; ++o)
        gridOffset[slotOf(o)] = o;
    Grid::EdgeRun runs[Grid::mostEdgeRuns];
    // The runs three to a cell, relative to band `row`.
    auto add = [&](int node, int row) {
        const int n = grid.edgeRuns(node, runs);
        for (int k = 0; k + 2 < n; k += 3) {
            CellShape cell;
            const int base = 4 * (runs[k].cell - row * grid.col);
            // The side of the node is the one of the four missing from the three.
            cell.own = base + 6 - runs[k].side - runs[k + 1].side - runs[k + 2].side;
            for (int j = 0; j < 3; ++j)
                cell.run[j] = {base + runs[k + j].side, slotOf(runs[k + j].first) - row * bandNodes};
            shapes.push_back(cell);
        }
        return n / 3;
    };
    for (int o = 0; o < bandNodes; ++o) {
        // A node on a grid line reaches the cells above it as one on the
        // last line does and those below as one on the first line does.
        const int g = gridOffset[o];
        if (g < lineNodes)
            shapeAbove[o] = static_cast<std::uint8_t>(add(grid.righe * bandNodes + g, grid.righe));
        add(g, 0);
        shapeStart.push_back(static_cast<int>(shapes.size()));
    }
    shapeSize[0] = grid.righe;
    shapeSize[1] = grid.col;
    shapeSize[2] = grid.nV;
}

void ShortestPathSearch::run(const Grid& grid, int source)
{
    search(grid, source, nullptr);
}

void ShortestPathSearch::run(const Grid& grid, int source, const std::vector<int>& targets)
{
    search(grid, source, &targets);
}

void ShortestPathSearch::search(const Grid& grid, int source, const std::vector<int>* targets)
{
    const std::size_t n = grid.nodes.size();
    const bool valid = grid.isValid();
    bandSize = valid ? grid.bandNodeCount() : 0;
    lineSize = valid ? grid.lineNodeCount() : 0;
    lineCount = grid.col + 1;
    sideSize = grid.nV - 2;
    if (valid)
        shapeRuns(grid);
    state.resize(n);
    forEachSlot([&](int slot, int i) {
        state[slot] = {grid.nodes[i].x, grid.nodes[i].z, std::numeric_limits<double>::infinity(), -1, -1};
    });
    startQueue(0.0);
    if (source < 0 || static_cast<std::size_t>(source) >= n || !grid.isValid())
        return;
    // A cell with a negative or undefined slowness cannot be crossed: negative
    // weights would let the search run around a cycle for ever.
    slowness.resize(grid.cells.size());
    double least = std::numeric_limits<double>::infinity();
    double most = 0.0;
    for (std::size_t i = 0; i < grid.cells.size(); ++i) {
        const double s = grid.cells[i].slowness;
        slowness[i] = s >= 0.0 ? s : std::numeric_limits<double>::infinity();
        if (s > 0.0 && s < least)
            least = s;
        if (s > most && std::isfinite(s))
            most = s;
    }
    // Buckets as wide as the cheapest step between two nodes: the nodes of
    // one bucket seldom reach each other, and a node improved again before
    // its bucket comes is often queued there already. Fewer and wider ones
    // when the slowness varies too much for a ring of that many.
    const double spacing = grid.aLato / (grid.nV - 1);
    double width = spacing * least;
    const double longest = 2.0 * grid.aLato * most;
    if (longest / mostBuckets > width || !std::isfinite(width))
        width = longest / mostBuckets;
    startQueue(width);

    // Nodes not settled yet on each side of each cell: once a side has none
    // left, no edge to it can shorten anything, and it is passed over whole.
    // One byte a side keeps the counts close together; sides too long for a
    // byte are never passed over.
    const bool countSides = grid.nV <= 255;
    open.assign(countSides ? 4 * grid.cells.size() : 0, 0);
    for (std::size_t i = 0; i < open.size(); i += 4) {
        open[i + Grid::TopSide] = open[i + Grid::BottomSide] = static_cast<std::uint8_t>(grid.nV);
        open[i + Grid::LeftSide] = open[i + Grid::RightSide] = static_cast<std::uint8_t>(grid.nV - 2);
    }
    std::size_t targetsLeft = 0;
    if (targets) {
        wanted.assign(n / 64 + 1, 0);
        for (int t : *targets)
            if (t >= 0 && static_cast<std::size_t>(t) < n) {
                const int slot = slotOf(t);
                if (!(wanted[slot / 64] >> (slot % 64) & 1)) {
                    wanted[slot / 64] |= std::uint64_t(1) << (slot % 64);
                    ++targetsLeft;
                }
            }
    }

    NodeState* const node = state.data();
    const double* const s = slowness.data();
    std::uint8_t* const unsettled = open.data();
    auto improve = [&](int b, int a, int c, double candidate) {
        NodeState& t = node[b];
        if (t.distance > candidate) {
            const double before = t.distance;
            t.distance = candidate;
            t.previous = a;
            t.cell = c;
            push(b, candidate, before);
        }
    };
    node[slotOf(source)].distance = 0.0;
    push(slotOf(source), 0.0, std::numeric_limits<double>::infinity());
    const int bandNodes = bandSize;
    const int count[4] = {grid.nV, grid.nV - 2, grid.nV - 2, grid.nV};
    Entry top;
    while (pop(top)) {
        const int a = top.node;
        const double da = top.distance;
        if (targets && (wanted[a / 64] >> (a % 64) & 1)) {
            wanted[a / 64] &= ~(std::uint64_t(1) << (a % 64));
            // Every node of a target's path was settled before it.
            if (--targetsLeft == 0)
                break;
        }
        const int r = a / bandNodes;
        const int o = a - r * bandNodes;
        const CellShape* cell = shapes.data() + shapeStart[o];
        const CellShape* const end = r == grid.righe ? cell + shapeAbove[o] : shapes.data() + shapeStart[o + 1];
        if (r == 0)
            cell += shapeAbove[o];
        const std::ptrdiff_t counterBase = std::ptrdiff_t(4) * r * grid.col;
        const int nodeBase = r * bandNodes;
        const int origin = nodeBase + gridOffset[o];
        const double* const from = &node[a].x;
        for (; cell != end; ++cell) {
            const std::ptrdiff_t own = counterBase + cell->own;
            const int c = static_cast<int>(own >> 2);
            if (countSides)
                --unsettled[own];
            // A settled node, or one as close as a already, fails the test in
            // improve() too (candidates are never below da), so every target
            // is tried without a branch on its state.
            const Relaxation relax{from, da, s[c]};
            for (const RunShape& run : cell->run) {
                const std::ptrdiff_t side = counterBase + run.counter;
                if (countSides && unsettled[side] == 0)
                    continue;
                const int n = count[side & 3];
                int i = 0;
                int b = nodeBase + run.first;
                for (; i + 2 <= n; i += 2, b += 2) {
                    double candidate[2];
                    relax.pair(&node[b].x, &node[b + 1].x, candidate);
                    improve(b, origin, c, candidate[0]);
                    improve(b + 1, origin, c, candidate[1]);
                }
                if (i < n)
                    improve(b, origin, c, relax.one(&node[b].x));
            }
        }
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
    for (std::size_t b = 0; b < n; ++b) {
        const int c = search.incomingCell(static_cast<int>(b));
        if (c < 0)
            continue;
        DijkstraEdge& e = incoming[b];
        e.length = grid.edgeLength(previous[b], static_cast<int>(b));
        e.weight = e.length * grid.cells[c].slowness;
        e.target = static_cast<int>(b);
        e.cell = c;
    }
    if (distances)
        *distances = search.distances();
}

std::vector<int> DijkstraExtractPath(int target, const std::vector<int>& previous)
{
    return chainTo(target, previous.size(), [&](int v) { return previous[v]; });
}
