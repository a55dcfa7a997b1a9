#pragma once
// A shortest-path search written apart from the production one: an ordered
// set of (distance, node) pairs with removal of the stale pair on every
// improvement, replacing a predecessor only for a strictly shorter distance.
// The tests and the benchmark compare the production search with it.

#include "grid.h"

#include <limits>
#include <set>
#include <vector>

namespace reference {

inline void orderedSetSearch(int source, const std::vector<GridNode>& nodes, std::vector<int>& previous,
                             std::vector<DijkstraEdge>& incoming, std::vector<double>& dist)
{
    incoming.assign(nodes.size(), DijkstraEdge{});
    dist.assign(nodes.size(), std::numeric_limits<double>::infinity());
    previous.assign(nodes.size(), -1);
    std::set<std::pair<double, int>> open;
    dist[source] = 0.0;
    open.insert({0.0, source});
    while (!open.empty()) {
        const auto [d, a] = *open.begin();
        open.erase(open.begin());
        for (const DijkstraEdge& e : nodes[a].edges)
            if (dist[e.target] > d + e.weight) {
                open.erase({dist[e.target], e.target});
                dist[e.target] = d + e.weight;
                incoming[e.target] = e;
                previous[e.target] = a;
                open.insert({dist[e.target], e.target});
            }
    }
}

inline std::vector<double> distances(const std::vector<GridNode>& nodes, int source)
{
    std::vector<int> previous;
    std::vector<DijkstraEdge> incoming;
    std::vector<double> dist;
    orderedSetSearch(source, nodes, previous, incoming, dist);
    return dist;
}

} // namespace reference
