#pragma once
// KxObsLevelGraph: the levelled height differences of a store as a graph between named points - the connections
// with their count codes, the classification of the points by their neighbours, and the ordering of the
// connections into levelling lines that run from one known point to the next.
//
// Names are indices into the caller's name list. A connection's code counts the levellings recorded along it:
// tens from `from` to `to`, units back, each up to 9 (a new connection starts with 10). Results depend on the
// order of the connections ("the first in the current order"); the ordering keeps that order exactly and finds
// the next leg of a line through adjacency lists per name instead of scanning the remaining connections.

#include <QHash>
#include <QList>
#include <cstdint>

struct KxLevelConnection
{
    std::int64_t from = 0; ///< name index
    std::int64_t to = 0;   ///< name index
    std::int64_t code = 10;

    bool operator==(const KxLevelConnection&) const = default;
};

/// Node types of the names.
enum KxLevelNodeType : int
{
    kxLevelNoNeighbour = 0,
    kxLevelEnd = 1,
    kxLevelIntermediate = 2,
    kxLevelNode = 3, ///< three or more neighbours; after line ordering a known point
};

class KxObsLevelGraph
{
public:
    /// Adds one levelling from name a to name b: counts it on the connection of the two names (either way), or
    /// starts a new connection.
    void Add(std::int64_t a, std::int64_t b);
    QList<KxLevelConnection>& Connections() { return m_connections; }
    const QList<KxLevelConnection>& Connections() const { return m_connections; }

    /// The node type of each of nameCount names by its distinct neighbours (0, 1, 2, 3 for three or more); in a
    /// component of intermediate points only (a ring), the first two names in list order become end points.
    QList<int> Classify(std::int64_t nameCount) const;
    /// Orders the connections into lines between known names (known[name]); a line that ends at an unknown name
    /// with no connection to go on is dropped. Returns for each line the index one past its last connection.
    QList<std::int64_t> OrderLines(const QList<bool>& known);

private:
    QList<KxLevelConnection> m_connections;
    QHash<std::pair<std::int64_t, std::int64_t>, qsizetype> m_byPair; ///< (lower, higher name) -> connection
};
