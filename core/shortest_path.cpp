#include "shortest_path.h"

#include <limits>
#include <utility>

namespace {

// A binary min-heap of (distance, node) keys that knows where each node sits,
// so that an improved node moves up in place instead of being queued twice.
// Keys are unique (the node index breaks ties), so the pop order is the
// order of an ordered set of the same pairs.
class NodeHeap {
public:
    explicit NodeHeap(std::size_t nodeCount) : position(nodeCount, -1) { entries.reserve(1024); }

    bool empty() const { return entries.empty(); }

    // Inserts the node, or moves it to its new, smaller distance.
    void push(int node, double distance)
    {
        int i = position[node];
        if (i < 0) {
            i = static_cast<int>(entries.size());
            entries.push_back({distance, node});
        } else {
            entries[i].distance = distance;
        }
        siftUp(i);
    }

    std::pair<double, int> pop()
    {
        const Entry top = entries.front();
        position[top.node] = -1;
        const Entry last = entries.back();
        entries.pop_back();
        if (!entries.empty()) {
            entries[0] = last;
            siftDown(0);
        }
        return {top.distance, top.node};
    }

private:
    struct Entry {
        double distance;
        int node;
    };

    static bool before(const Entry& a, const Entry& b)
    {
        return a.distance < b.distance || (a.distance == b.distance && a.node < b.node);
    }

    void place(int i, const Entry& e)
    {
        entries[i] = e;
        position[e.node] = i;
    }

    void siftUp(int i)
    {
        const Entry e = entries[i];
        while (i > 0) {
            const int parent = (i - 1) / 2;
            if (!before(e, entries[parent]))
                break;
            place(i, entries[parent]);
            i = parent;
        }
        place(i, e);
    }

    void siftDown(int i)
    {
        const Entry e = entries[i];
        const int n = static_cast<int>(entries.size());
        for (;;) {
            int child = 2 * i + 1;
            if (child >= n)
                break;
            if (child + 1 < n && before(entries[child + 1], entries[child]))
                ++child;
            if (!before(entries[child], e))
                break;
            place(i, entries[child]);
            i = child;
        }
        place(i, e);
    }

    std::vector<Entry> entries;
    std::vector<int> position;
};

} // namespace

void DijkstraComputePaths(int source, const std::vector<GridNode>& nodes, std::vector<int>& previous,
                          std::vector<DijkstraEdge>& incoming, std::vector<double>* distances)
{
    const std::size_t n = nodes.size();
    incoming.resize(n);
    std::vector<double> localDistances;
    std::vector<double>& dist = distances ? *distances : localDistances;
    dist.assign(n, std::numeric_limits<double>::infinity());
    previous.assign(n, -1);
    if (source < 0 || static_cast<std::size_t>(source) >= n)
        return;

    dist[source] = 0.0;
    NodeHeap heap(n);
    heap.push(source, 0.0);
    while (!heap.empty()) {
        const auto [d, a] = heap.pop();
        for (const DijkstraEdge& e : nodes[a].edges) {
            const int b = e.target;
            const double candidate = d + e.weight;
            if (dist[b] > candidate) {
                dist[b] = candidate;
                incoming[b] = e;
                previous[b] = a;
                heap.push(b, candidate);
            }
        }
    }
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
