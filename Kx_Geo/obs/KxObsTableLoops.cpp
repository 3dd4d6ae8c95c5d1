// The loop search of KxObsTable: independent closed loops and traverses between fixed points of a graph.

#include "obs/KxObsTable.h"

#include <algorithm>
#include <new>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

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
/// Each step takes the first edge, in the edges' current order from the tree edges on, that joins a node of the
/// tree to one outside it: the edges that cross are kept in an ordered set of their positions, renewed at the
/// edges of each node that joins, so that a step costs the edges of that node instead of a scan of all edges.
qsizetype BuildTree(KxLoopGraph& g, Numbering& numbering, std::int64_t roots, std::int64_t nodes)
{
    const qsizetype edges = g.from.size();
    std::vector<qsizetype> slot(static_cast<std::size_t>(edges));   // position of edge id
    std::vector<qsizetype> edgeAt(static_cast<std::size_t>(edges)); // edge id at position
    std::iota(slot.begin(), slot.end(), 0);
    std::iota(edgeAt.begin(), edgeAt.end(), 0);
    std::vector<std::vector<qsizetype>> incident(static_cast<std::size_t>(nodes));
    for (qsizetype e = 0; e < edges; ++e) {
        incident[static_cast<std::size_t>(g.from[e])].push_back(e);
        if (g.to[e] != g.from[e]) incident[static_cast<std::size_t>(g.to[e])].push_back(e);
    }
    std::vector<char> inside(static_cast<std::size_t>(nodes), 0);
    for (std::int64_t p = 0; p < roots; ++p)
        inside[static_cast<std::size_t>(numbering.at[p])] = 1;
    const auto crosses = [&](qsizetype position) {
        return inside[static_cast<std::size_t>(g.from[position])] != inside[static_cast<std::size_t>(g.to[position])];
    };
    std::set<qsizetype> crossing;
    for (qsizetype e = 0; e < edges; ++e)
        if (crosses(e)) crossing.insert(e);
    qsizetype tree = 0;
    for (std::int64_t last = roots - 1; last + 1 < nodes && !crossing.empty(); ++last) {
        const qsizetype found = *crossing.begin();
        const std::int64_t node = inside[static_cast<std::size_t>(g.from[found])] ? g.to[found] : g.from[found];
        numbering.Exchange(numbering.position[node], last + 1);
        crossing.erase(crossing.begin());
        // The edge at the tree's end goes to the found one's place; it does not cross (else it had been found).
        ExchangeEdges(g, found, tree);
        std::swap(edgeAt[static_cast<std::size_t>(found)], edgeAt[static_cast<std::size_t>(tree)]);
        slot[static_cast<std::size_t>(edgeAt[static_cast<std::size_t>(found)])] = found;
        slot[static_cast<std::size_t>(edgeAt[static_cast<std::size_t>(tree)])] = tree;
        ++tree;
        inside[static_cast<std::size_t>(node)] = 1;
        for (const qsizetype id : incident[static_cast<std::size_t>(node)]) {
            const qsizetype position = slot[static_cast<std::size_t>(id)];
            if (position < tree) continue;
            if (crosses(position))
                crossing.insert(position);
            else
                crossing.erase(position);
        }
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

/// The depth of every node in the tree: tree edge i attaches node roots + i below a node that joined before it.
std::vector<std::int64_t> TreeDepths(const KxLoopGraph& g, std::int64_t roots, qsizetype tree, std::int64_t nodes)
{
    std::vector<std::int64_t> depth(static_cast<std::size_t>(std::max<std::int64_t>(nodes, 0)), 0);
    for (qsizetype i = 0; i < tree; ++i) {
        const std::int64_t node = roots + i;
        const std::int64_t parent = g.from[i] == node ? g.to[i] : g.from[i];
        depth[static_cast<std::size_t>(node)] = depth[static_cast<std::size_t>(parent)] + 1;
    }
    return depth;
}

/// The signed tree edges of the loop that a closing edge from b to a makes: the paths from a (side 1) and from b
/// (side -1) up to the node where they meet, or up to their roots when they meet nowhere below them; the edges
/// above the meeting node would cancel out. A tree edge is signed -1 when it starts at the node it attaches.
void LoopPath(const KxLoopGraph& g, std::int64_t roots, const std::vector<std::int64_t>& depth, std::int64_t a,
              std::int64_t b, std::vector<std::pair<std::int64_t, int>>& path)
{
    const auto up = [&](std::int64_t& node, int side) {
        const qsizetype i = node - roots;
        path.emplace_back(i, side * (g.from[i] == node ? -1 : 1));
        node = g.from[i] == node ? g.to[i] : g.from[i];
    };
    const auto deep = [&depth](std::int64_t node) { return depth[static_cast<std::size_t>(node)]; };
    while (deep(a) > deep(b))
        up(a, 1);
    while (deep(b) > deep(a))
        up(b, -1);
    while (a != b && a >= roots) {
        up(a, 1);
        up(b, -1);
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
        const std::vector<std::int64_t> depth = kxobsloops::TreeDepths(graph, roots, tree, nodes);
        std::vector<std::pair<std::int64_t, int>> path;
        for (qsizetype j = 0; j < closing; ++j) {
            path.clear();
            kxobsloops::LoopPath(graph, roots, depth, graph.to[tree + j], graph.from[tree + j], path);
            std::sort(path.begin(), path.end());
            for (const auto& [i, sign] : path)
                loops[j].append(sign * (i + 1));
            loops[j].append(-(tree + j + 1));
        }
        return closing;
    } catch (const std::bad_alloc&) {
        EmptyLoopArrays(loops);
        return 0;
    }
}
