// The loop search of KxObsTable: independent closed loops and traverses between fixed points of a graph.

#include "obs/KxObsTable.h"

#include <QHash>
#include <algorithm>
#include <new>
#include <numeric>

namespace kxobsloops {
/// Node numbering with exchanges: `at[position]` is the node at a position, `position[node]` its inverse.
struct Numbering
{
    QList<std::int64_t> at;
    QList<std::int64_t> position;

    explicit Numbering(std::int64_t n) : at(n), position(n)
    {
        std::iota(at.begin(), at.end(), 0);
        std::iota(position.begin(), position.end(), 0);
    }
    void Exchange(std::int64_t a, std::int64_t b)
    {
        std::swap(at[a], at[b]);
        position[at[a]] = a;
        position[at[b]] = b;
    }
};

std::int64_t Root(QList<std::int64_t>& parent, std::int64_t node)
{
    while (parent[node] != node) {
        parent[node] = parent[parent[node]];
        node = parent[node];
    }
    return node;
}

/// Drops the nodes no edge uses; returns the number of nodes left.
std::int64_t Compact(KxLoopGraph& g)
{
    QList<std::int64_t> renumber(g.names.size(), -1);
    for (qsizetype e = 0; e < g.from.size(); ++e)
        renumber[g.from[e]] = renumber[g.to[e]] = 0;
    std::int64_t used = 0;
    QList<QString> names;
    for (qsizetype n = 0; n < renumber.size(); ++n) {
        if (renumber[n] < 0)
            continue;
        renumber[n] = used++;
        names.append(g.names.value(n));
    }
    g.names = names;
    for (qsizetype e = 0; e < g.from.size(); ++e) {
        g.from[e] = renumber[g.from[e]];
        g.to[e] = renumber[g.to[e]];
    }
    QList<std::int64_t> fixed;
    for (std::int64_t f : g.fixed) {
        const std::int64_t n = f >= 0 && f < renumber.size() ? renumber[f] : -1;
        if (n >= 0 && !fixed.contains(n))
            fixed.append(n);
    }
    g.fixed = fixed;
    return used;
}

/// Appends the first node of every connected part without a fixed node, parts in the order of their first edge.
void AddRoots(KxLoopGraph& g, std::int64_t nodes)
{
    QList<std::int64_t> parent(nodes);
    std::iota(parent.begin(), parent.end(), 0);
    for (qsizetype e = 0; e < g.from.size(); ++e) {
        const std::int64_t a = Root(parent, g.from[e]);
        const std::int64_t b = Root(parent, g.to[e]);
        parent[std::max(a, b)] = std::min(a, b);
    }
    QList<bool> rooted(nodes, false);
    for (std::int64_t f : g.fixed)
        rooted[Root(parent, f)] = true;
    for (qsizetype e = 0; e < g.from.size(); ++e) {
        const std::int64_t part = Root(parent, g.from[e]);
        if (rooted[part])
            continue;
        rooted[part] = true;
        g.fixed.append(part); // the part's lowest node is its union root
    }
}

void ExchangeEdges(KxLoopGraph& g, qsizetype a, qsizetype b)
{
    if (a == b)
        return;
    std::swap(g.from[a], g.from[b]);
    std::swap(g.to[a], g.to[b]);
    for (int c = 0; c < g.columns; ++c)
        std::swap(g.values[a + c * g.stride], g.values[b + c * g.stride]);
}

/// Places the tree edges first; returns their number. Edge ends stay in the original numbering until the end.
qsizetype BuildTree(KxLoopGraph& g, Numbering& numbering, std::int64_t roots, std::int64_t nodes)
{
    qsizetype tree = 0;
    for (std::int64_t last = roots - 1; last + 1 < nodes; ++last) {
        qsizetype found = -1;
        std::int64_t fresh = -1;
        for (qsizetype e = tree; e < g.from.size() && found < 0; ++e) {
            const std::int64_t a = numbering.position[g.from[e]];
            const std::int64_t b = numbering.position[g.to[e]];
            if ((a <= last) != (b <= last)) {
                found = e;
                fresh = a <= last ? b : a;
            }
        }
        if (found < 0)
            break;
        numbering.Exchange(fresh, last + 1);
        ExchangeEdges(g, found, tree);
        ++tree;
    }
    return tree;
}

void Renumber(KxLoopGraph& g, const Numbering& numbering)
{
    QList<QString> names(g.names.size());
    for (qsizetype p = 0; p < names.size(); ++p)
        names[p] = g.names[numbering.at[p]];
    g.names = names;
    for (qsizetype e = 0; e < g.from.size(); ++e) {
        g.from[e] = numbering.position[g.from[e]];
        g.to[e] = numbering.position[g.to[e]];
    }
}

/// The signed tree edges from a node up to its root: tree edge i attaches node roots + i; its sign is -1 when it
/// starts at that node.
void PathToRoot(const KxLoopGraph& g, std::int64_t roots, std::int64_t node, QHash<std::int64_t, int>& signs,
                int side)
{
    while (node >= roots) {
        const qsizetype i = node - roots;
        const int s = g.from[i] == node ? -1 : 1;
        const int sign = side * s;
        auto it = signs.find(i);
        if (it == signs.end())
            signs.insert(i, sign);
        else
            signs.erase(it); // shared by both paths: not in the loop
        node = g.from[i] == node ? g.to[i] : g.from[i];
    }
}
} // namespace kxobsloops

qsizetype KxObsTable::BuildLoops(KxLoopGraph& graph, QList<QList<std::int64_t>>& loops)
{
    EmptyLoopArrays(loops);
    const qsizetype nodeCount = graph.names.size();
    const auto outside = [nodeCount](std::int64_t n) { return n < 0 || n >= nodeCount; };
    if (graph.from.size() != graph.to.size() || std::any_of(graph.from.begin(), graph.from.end(), outside) ||
        std::any_of(graph.to.begin(), graph.to.end(), outside) ||
        graph.values.size() < graph.stride * std::max(graph.columns, 0) ||
        (graph.columns > 0 && graph.stride < graph.from.size()))
        return 0;
    try {
        const std::int64_t nodes = kxobsloops::Compact(graph);
        kxobsloops::AddRoots(graph, nodes);
        const std::int64_t roots = graph.fixed.size();
        kxobsloops::Numbering numbering(nodes);
        for (std::int64_t k = 0; k < roots; ++k) {
            const std::int64_t p = graph.fixed[k];
            numbering.Exchange(p, k);
            for (std::int64_t& f : graph.fixed) {
                if (f == p)
                    f = k;
                else if (f == k)
                    f = p;
            }
        }
        const qsizetype tree = kxobsloops::BuildTree(graph, numbering, roots, nodes);
        kxobsloops::Renumber(graph, numbering);
        std::iota(graph.fixed.begin(), graph.fixed.end(), 0);
        const qsizetype closing = graph.from.size() - tree;
        loops.resize(closing);
        for (qsizetype j = 0; j < closing; ++j) {
            QHash<std::int64_t, int> signs;
            kxobsloops::PathToRoot(graph, roots, graph.to[tree + j], signs, 1);
            kxobsloops::PathToRoot(graph, roots, graph.from[tree + j], signs, -1);
            QList<std::int64_t> edges = signs.keys();
            std::sort(edges.begin(), edges.end());
            for (std::int64_t i : edges)
                loops[j].append(signs.value(i) * (i + 1));
            loops[j].append(-(tree + j + 1));
        }
        return closing;
    } catch (const std::bad_alloc&) {
        EmptyLoopArrays(loops);
        return 0;
    }
}
