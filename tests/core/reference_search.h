#pragma once
// A shortest-path search written apart from the production one, on a graph
// written apart too: the edge lists are built here from the cells' side node
// lists (every pair of nodes on two different sides of a cell, both ways,
// cell by cell), and the search is an ordered set of (distance, node) pairs
// with removal of the stale pair on every improvement, replacing a
// predecessor only for a strictly shorter distance. The tests and the
// benchmark compare the production search with it.

#include "grid.h"

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace reference {

using Graph = std::vector<std::vector<DijkstraEdge>>;

// Outgoing edges of every node. Within a cell the pairs are joined in this
// order: top-left, top-right, top-bottom, bottom-left, right-left,
// right-bottom, each in both directions.
inline Graph cellGraph(const Grid& g)
{
    Graph out(g.nodes.size());
    auto join = [&](const std::vector<GridNode*>& from, const std::vector<GridNode*>& to, const GridCell& c) {
        for (const GridNode* a : from)
            for (const GridNode* b : to) {
                DijkstraEdge e;
                const double dx = b->x - a->x;
                const double dz = b->z - a->z;
                e.length = std::sqrt(dx * dx + dz * dz);
                e.weight = e.length * c.slowness;
                e.target = b->index;
                e.cell = c.cellIndex;
                out[a->index].push_back(e);
            }
    };
    auto both = [&](const std::vector<GridNode*>& p, const std::vector<GridNode*>& q, const GridCell& c) {
        join(p, q, c);
        join(q, p, c);
    };
    for (const GridCell& c : g.cells) {
        both(c.topNodes, c.leftNodes, c);
        both(c.topNodes, c.rightNodes, c);
        both(c.topNodes, c.bottomNodes, c);
        both(c.bottomNodes, c.leftNodes, c);
        both(c.rightNodes, c.leftNodes, c);
        both(c.rightNodes, c.bottomNodes, c);
    }
    return out;
}

inline void orderedSetSearch(int source, const Graph& graph, std::vector<int>& previous,
                             std::vector<DijkstraEdge>& incoming, std::vector<double>& dist)
{
    incoming.assign(graph.size(), DijkstraEdge{});
    dist.assign(graph.size(), std::numeric_limits<double>::infinity());
    previous.assign(graph.size(), -1);
    std::set<std::pair<double, int>> open;
    dist[source] = 0.0;
    open.insert({0.0, source});
    while (!open.empty()) {
        const auto [d, a] = *open.begin();
        open.erase(open.begin());
        for (const DijkstraEdge& e : graph[a])
            if (dist[e.target] > d + e.weight) {
                open.erase({dist[e.target], e.target});
                dist[e.target] = d + e.weight;
                incoming[e.target] = e;
                previous[e.target] = a;
                open.insert({dist[e.target], e.target});
            }
    }
}

inline std::vector<double> distances(const Grid& g, int source)
{
    std::vector<int> previous;
    std::vector<DijkstraEdge> incoming;
    std::vector<double> dist;
    orderedSetSearch(source, cellGraph(g), previous, incoming, dist);
    return dist;
}

} // namespace reference
