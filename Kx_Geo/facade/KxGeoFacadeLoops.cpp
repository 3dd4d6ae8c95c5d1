// KxGeoFacade: the loop search of the observations offered to the network's loop lists.

#include "facade/KxGeoFacade.h"

#include "obs/KxLoopGraph.h"
#include "obs/KxObsTable.h"

#include <cstdlib>

// Entries of a returned loop are signed, one-based numbers of the caller's edges, where a negative
// sign means the edge is run from its end to its start. Nodes carry no point names here, so their
// numbers as text serve as names.
std::vector<std::vector<std::int64_t>> KxGeoFacade::FindLoops(std::int64_t nodes, const std::vector<std::int64_t>& from,
                                                              const std::vector<std::int64_t>& to,
                                                              const std::vector<std::int64_t>& fixed) const
{
    KxLoopGraph graph;
    for (std::int64_t n = 0; n < nodes; ++n)
        graph.names << QString::number(n);
    graph.from = QList<std::int64_t>(from.begin(), from.end());
    graph.to = QList<std::int64_t>(to.begin(), to.end());
    graph.fixed = QList<std::int64_t>(fixed.begin(), fixed.end());
    // The search reorders the edges; a column of their given indices travels with them.
    graph.columns = 1;
    // With one column the stride is the edge count, so an edge's given index is found by its
    // position alone.
    graph.stride = graph.from.size();
    for (std::size_t e = 0; e < from.size(); ++e)
        graph.values << static_cast<double>(e);
    QList<QList<std::int64_t>> found;
    KxObsTable::BuildLoops(graph, found);
    std::vector<std::vector<std::int64_t>> loops;
    for (const QList<std::int64_t>& loop : found) {
        std::vector<std::int64_t> edges;
        for (const std::int64_t entry : loop) {
            // Entries count from one because zero could carry no sign. If given edge 4 now stands
            // second, entry -2 reads values[1] = 4 and becomes -5.
            const auto given = static_cast<std::int64_t>(graph.values[static_cast<qsizetype>(std::llabs(entry) - 1)]);
            edges.push_back(entry > 0 ? given + 1 : -(given + 1));
        }
        loops.push_back(std::move(edges));
    }
    return loops;
}
