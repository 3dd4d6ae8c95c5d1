// KxGeoFacade: the number of independent loops that the loop search gives the network's height and GNSS loop
// lists - E - V + C for a graph of E edges, V nodes and C connected parts, and with fixed nodes the traverses
// between them on top (the loops of the graph with one more node joined to every fixed node) - and the loops are
// independent (their edge sets are linearly independent over GF(2)).
//
// Reference counts: python3-networkx 3.6.1, for each graph below (same nodes and edges)
//   G = nx.Graph(); G.add_nodes_from(range(n)); G.add_edges_from(edges)
//   E - V + C = G.number_of_edges() - G.number_of_nodes() + nx.number_connected_components(G)
//   len(nx.cycle_basis(G)); with fixed nodes len(nx.cycle_basis(H)), H = G plus a node "fixed" joined to each
// gave: 2 2 | 9 9 | 1936 1936 | 4900 4900 | 6 6 | 3 3 | 0 0 | 1 1, joined 2 | 0 0, joined 2 (the rows of the
// table, in order; the grids also as nx.grid_2d_graph(45, 45) and (71, 71)).

#include "facade/KxGeoFacade.h"

#include "KxGeoFacadeTestProject.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace kxgeoloopcounttest
{
/// The rank over GF(2) of the loops' edge sets (edges numbered from 1, at most 64 of them).
int Rank(const std::vector<std::vector<std::int64_t>>& loops)
{
    std::vector<std::uint64_t> rows;
    for (const auto& loop : loops) {
        std::uint64_t mask = 0;
        for (const std::int64_t e : loop)
            mask ^= std::uint64_t{1} << (std::llabs(e) - 1);
        rows.push_back(mask);
    }
    int rank = 0;
    for (int bit = 0; bit < 64; ++bit) {
        const std::uint64_t b = std::uint64_t{1} << bit;
        std::size_t pivot = static_cast<std::size_t>(rank);
        while (pivot < rows.size() && !(rows[pivot] & b))
            ++pivot;
        if (pivot == rows.size()) continue;
        std::swap(rows[pivot], rows[static_cast<std::size_t>(rank)]);
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (r != static_cast<std::size_t>(rank) && (rows[r] & b)) rows[r] ^= rows[static_cast<std::size_t>(rank)];
        ++rank;
    }
    return rank;
}

std::vector<std::pair<std::int64_t, std::int64_t>> Grid(int side)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> edges;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c + 1 < side; ++c)
            edges.emplace_back(r * side + c, r * side + c + 1);
    for (int r = 0; r + 1 < side; ++r)
        for (int c = 0; c < side; ++c)
            edges.emplace_back(r * side + c, (r + 1) * side + c);
    return edges;
}

std::vector<std::pair<std::int64_t, std::int64_t>> Complete(int n)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> edges;
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            edges.emplace_back(a, b);
    return edges;
}

TEST(KxGeoLoopCountTest, TheSearchGivesAsManyIndependentLoopsAsTheGraphHas)
{
    auto k4AndPath = Complete(4);
    k4AndPath.insert(k4AndPath.end(), {{4, 5}, {5, 6}});
    const struct
    {
        const char* what;
        std::int64_t nodes;
        std::vector<std::pair<std::int64_t, std::int64_t>> edges;
        std::vector<std::int64_t> fixed;
        int loops; // networkx, see the head of this file
    } cases[] = {
        {"triangle and square sharing an edge, a spur, a second part",
         8,
         {{0, 1}, {1, 2}, {2, 0}, {1, 3}, {3, 4}, {4, 2}, {4, 5}, {6, 7}},
         {},
         2},
        {"levelling grid 4 x 4", 16, Grid(4), {}, 9},
        {"levelling grid 45 x 45", 45 * 45, Grid(45), {}, 1936},
        {"levelling grid 71 x 71", 71 * 71, Grid(71), {}, 4900},
        {"baselines between all of 5 receivers", 5, Complete(5), {}, 6},
        {"complete 4 and a separate path", 7, k4AndPath, {}, 3},
        {"a tree", 5, {{0, 1}, {1, 2}, {1, 3}, {3, 4}}, {}, 0},
        {"fixed ends of a traverse and a loop", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 1}}, {0, 3}, 2},
        {"three fixed points in a tree", 5, {{0, 1}, {1, 2}, {1, 3}, {3, 4}}, {0, 2, 4}, 2},
    };
    KxGeoFacadeTestProject project;
    const KxGeoFacade geo(project);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::int64_t> from, to;
        for (const auto& [a, b] : c.edges) {
            from.push_back(a);
            to.push_back(b);
        }
        const auto loops = geo.FindLoops(c.nodes, from, to, c.fixed);
        EXPECT_EQ(static_cast<int>(loops.size()), c.loops);
        if (c.fixed.empty() && c.edges.size() <= 64) {
            EXPECT_EQ(Rank(loops), c.loops) << "independent loops";
        }
    }
}
} // namespace kxgeoloopcounttest
