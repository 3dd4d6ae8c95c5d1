#include "obs/KxObsLevelGraph.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <queue>
#include <utility>
#include <vector>

namespace
{
constexpr std::int64_t kxLevelMaxCount = 9;

/// The connection turned round: ends exchanged and the two digits of its code with them.
void LevelTurn(KxLevelConnection& c)
{
    std::swap(c.from, c.to);
    c.code = (c.code % 10) * 10 + c.code / 10;
}

std::int64_t LevelRoot(std::vector<std::int64_t>& parent, std::int64_t i)
{
    while (parent[static_cast<size_t>(i)] != i) {
        parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
        i = parent[static_cast<size_t>(i)];
    }
    return i;
}

using KxLevelEntry = std::pair<std::int64_t, qsizetype>; ///< (order key, connection)
using KxLevelHeap = std::priority_queue<KxLevelEntry, std::vector<KxLevelEntry>, std::greater<>>;

/// The connections not yet placed, in their current order: each has an order key, and a connection that comes
/// back to the front of the remaining ones gets a key below every other. Heaps per name and of the connections
/// with a known end find the first remaining one in that order; entries whose key changed are skipped.
struct KxLevelRemaining
{
    const QList<KxLevelConnection>& connections;
    const QList<bool>& known;
    std::vector<std::int64_t> key;
    std::vector<bool> remaining;
    std::vector<KxLevelHeap> byName;
    KxLevelHeap withKnownEnd;
    std::int64_t frontKey = -1;

    KxLevelRemaining(const QList<KxLevelConnection>& c, const QList<bool>& k)
        : connections(c), known(k), key(static_cast<size_t>(c.size())), remaining(static_cast<size_t>(c.size()), true),
          byName(static_cast<size_t>(k.size()))
    {
        for (qsizetype i = 0; i < c.size(); ++i) {
            key[static_cast<size_t>(i)] = i;
            Push(i);
        }
    }
    bool IsKnown(std::int64_t name) const { return name >= 0 && name < known.size() && known[name]; }
    void Push(qsizetype c)
    {
        const KxLevelEntry entry{key[static_cast<size_t>(c)], c};
        const KxLevelConnection& conn = connections[c];
        for (const std::int64_t name : {conn.from, conn.to}) {
            if (name >= 0 && name < known.size())
                byName[static_cast<size_t>(name)].push(entry);
        }
        if (IsKnown(conn.from) || IsKnown(conn.to))
            withKnownEnd.push(entry);
    }
    /// Takes the first remaining connection of the heap; -1 when there is none.
    qsizetype Take(KxLevelHeap& heap)
    {
        while (!heap.empty()) {
            const KxLevelEntry top = heap.top();
            heap.pop();
            if (remaining[static_cast<size_t>(top.second)] && key[static_cast<size_t>(top.second)] == top.first) {
                remaining[static_cast<size_t>(top.second)] = false;
                return top.second;
            }
        }
        return -1;
    }
    /// The connections go back to the front of the remaining ones, in the order given.
    void PutInFront(const std::vector<qsizetype>& legs)
    {
        for (auto it = legs.rbegin(); it != legs.rend(); ++it) {
            key[static_cast<size_t>(*it)] = frontKey--;
            remaining[static_cast<size_t>(*it)] = true;
            Push(*it);
        }
    }
};
} // namespace

void KxObsLevelGraph::Add(std::int64_t a, std::int64_t b)
{
    if (a == b)
        return;
    const auto pair = std::minmax(a, b);
    const auto it = m_byPair.constFind({pair.first, pair.second});
    if (it == m_byPair.cend()) {
        m_byPair.insert({pair.first, pair.second}, m_connections.size());
        m_connections.append({a, b, 10});
        return;
    }
    KxLevelConnection& c = m_connections[*it];
    if (c.from == a && c.code / 10 < kxLevelMaxCount)
        c.code += 10;
    else if (c.from == b && c.code % 10 < kxLevelMaxCount)
        c.code += 1;
}

QList<int> KxObsLevelGraph::Classify(std::int64_t nameCount) const
{
    QList<int> types(nameCount, kxLevelNoNeighbour);
    std::vector<std::int64_t> parent(static_cast<size_t>(nameCount));
    std::iota(parent.begin(), parent.end(), 0);
    for (const KxLevelConnection& c : m_connections) {
        types[c.from] = std::min(types[c.from] + 1, int(kxLevelNode));
        types[c.to] = std::min(types[c.to] + 1, int(kxLevelNode));
        const std::int64_t ra = LevelRoot(parent, c.from);
        const std::int64_t rb = LevelRoot(parent, c.to);
        parent[static_cast<size_t>(std::max(ra, rb))] = std::min(ra, rb);
    }
    // A component of intermediate points only is a ring without ends: cut it at its first two names.
    std::vector<bool> ring(static_cast<size_t>(nameCount), true);
    for (std::int64_t i = 0; i < nameCount; ++i) {
        if (types[i] != kxLevelNoNeighbour && types[i] != kxLevelIntermediate)
            ring[static_cast<size_t>(LevelRoot(parent, i))] = false;
    }
    std::vector<int> cut(static_cast<size_t>(nameCount), 0);
    for (std::int64_t i = 0; i < nameCount; ++i) {
        const auto root = static_cast<size_t>(LevelRoot(parent, i));
        if (types[i] == kxLevelIntermediate && ring[root] && cut[root] < 2) {
            types[i] = kxLevelEnd;
            ++cut[root];
        }
    }
    return types;
}

QList<std::int64_t> KxObsLevelGraph::OrderLines(const QList<bool>& known)
{
    QList<std::int64_t> lineEnds;
    KxLevelRemaining rest(m_connections, known);
    std::vector<qsizetype> order;
    order.reserve(static_cast<size_t>(m_connections.size()));
    for (qsizetype start = rest.Take(rest.withKnownEnd); start >= 0; start = rest.Take(rest.withKnownEnd)) {
        if (!rest.IsKnown(m_connections[start].from))
            LevelTurn(m_connections[start]);
        std::vector<qsizetype> line{start};
        std::int64_t end = m_connections[start].to;
        while (!rest.IsKnown(end)) {
            const bool named = end >= 0 && end < known.size();
            const qsizetype next = named ? rest.Take(rest.byName[static_cast<size_t>(end)]) : -1;
            if (next < 0)
                break;
            if (m_connections[next].from != end)
                LevelTurn(m_connections[next]);
            line.push_back(next);
            end = m_connections[next].to;
        }
        if (rest.IsKnown(end)) {
            order.insert(order.end(), line.begin(), line.end());
            lineEnds.append(static_cast<std::int64_t>(order.size()));
            continue;
        }
        // No leg goes on from an unknown point: the line is dropped; its first connection stays where it was
        // put, the others are the next ones to look at.
        order.push_back(start);
        rest.PutInFront(std::vector<qsizetype>(line.begin() + 1, line.end()));
    }
    std::vector<qsizetype> left;
    for (qsizetype i = 0; i < m_connections.size(); ++i) {
        if (rest.remaining[static_cast<size_t>(i)])
            left.push_back(i);
    }
    std::sort(left.begin(), left.end(), [&rest](qsizetype a, qsizetype b) {
        return rest.key[static_cast<size_t>(a)] < rest.key[static_cast<size_t>(b)];
    });
    order.insert(order.end(), left.begin(), left.end());
    QList<KxLevelConnection> ordered;
    ordered.reserve(m_connections.size());
    for (const qsizetype i : order)
        ordered.append(m_connections[i]);
    m_connections = std::move(ordered);
    m_byPair.clear();
    for (qsizetype i = 0; i < m_connections.size(); ++i) {
        const auto pair = std::minmax(m_connections[i].from, m_connections[i].to);
        m_byPair.insert({pair.first, pair.second}, i);
    }
    return lineEnds;
}
