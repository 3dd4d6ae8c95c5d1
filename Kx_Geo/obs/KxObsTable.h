#pragma once
// KxObsTable: the network observations handed to the adjustment - records of KxNetObs kept in blocks by kind
// (lower kinds first), with the sizes of the direction sets of kind 4 beside them. Each direction set holds the
// directions of one station with one unknown orientation.

#include "obs/KxLoopGraph.h"
#include "api/KxNetObs.h"

#include <QHash>
#include <QList>
#include <cstdint>

class KxObsPoints;

class KxObsTable
{
public:
    /// Appends a record. set > 0 opens direction set number `set` (inserted before the set at set - 1), set < 0
    /// adds the record to set -set, 0 to no set. Returns the record's position.
    qsizetype Add(const KxNetObs& record, int set);
    qsizetype GetCount() const { return m_obs.size(); }
    const KxNetObs& GetObs(qsizetype position) const { return m_obs.at(position); }
    KxNetObs& GetObs(qsizetype position) { return m_obs[position]; }
    /// Removes the record at the position; with set != 0 it leaves direction set |set| too.
    void Delete(qsizetype position, int set);
    /// The records of a kind.
    qsizetype GetCountOf(int kind) const;
    /// The position of the kind's first record: the counts of the lower kinds added.
    qsizetype GetStartOf(int kind) const;
    /// The number of direction sets and the size of one (0-based).
    int GetStationCount() const { return static_cast<int>(m_setSizes.size()); }
    int GetSetSize(int set) const { return m_setSizes.at(set); }
    /// The position of the first record of direction set `set` (0-based); `size` (may be null) receives the
    /// set's size. -1 and size 0 for a set outside the table.
    qsizetype GetStationStart(int set, int* size = nullptr) const;
    /// The direction set (0-based) that holds the record at `position`, or -1 for a record outside every set.
    int GetStationIndex(qsizetype position) const;
    /// Removes direction set `set` (0-based) with its records.
    void DeleteStation(int set);
    /// Removes the observations of a point to itself (kinds 2 to 9; a direction leaves its set), then every
    /// direction set with fewer than two directions, which can give no orientation.
    void Clean();
    /// The orientation (gon) of direction set `set` (0-based): its records' directions from the station of its
    /// first record to their targets, fitted with the gross-error screen of factor 10 (KxObsOrientation). The
    /// records' point numbers less one are network numbers turned into point indices by `pointOfNet` (network number -> point index), or point
    /// indices without it. -999.999 when no target is placed (or for a set outside the table).
    double GetStationOrient(const KxObsPoints& points, int set, const QHash<std::int64_t, std::int64_t>* pointOfNet) const;
    /// Whether the block of the kind (all kinds 1 to 9 with 0) is in the order Sort gives: records ascending by
    /// from, then to; for directions the sets ascending by the from of their first record, in any order inside.
    bool IsSorted(int kind) const;
    /// Orders the records of each kind's block (of the kind given, or all with 0) by from, then to; the direction
    /// sets keep together and are ordered by the from of their first record.
    void Sort(int kind);

    /// The independent closed loops of the graph, and the traverses between its fixed nodes: fills `loops` with
    /// one loop per closing edge and returns their number (0 when memory fails). Nodes no edge uses are dropped
    /// (and fixed entries naming them or naming a node twice); every connected part without a fixed node gets its
    /// lowest node as root. Nodes are renumbered (fixed nodes first, then in the order a spanning tree reaches
    /// them: tree edge i attaches node roots + i) and edges reordered in place (tree edges first). A loop lists,
    /// ascending, the tree edges (i + 1, negated when the path from the closing edge's start to its end runs
    /// against the edge) and ends with its closing edge as -(position + 1): the signed sum of the edge values
    /// along a loop is its misclosure.
    static qsizetype BuildLoops(KxLoopGraph& graph, QList<QList<std::int64_t>>& loops);
    static void EmptyLoopArrays(QList<QList<std::int64_t>>& loops) { loops.clear(); }

private:
    void SortDirections(qsizetype start);
    bool IsKindSorted(int kind) const;
    bool AreSetsSorted() const;
    void DeleteSelfObservations();
    void DeleteSingleDirections();

    QList<KxNetObs> m_obs;
    QList<int> m_setSizes;
};
