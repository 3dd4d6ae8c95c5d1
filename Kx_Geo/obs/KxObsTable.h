#pragma once
// KxObsTable: the network observations handed to the adjustment - records of KxNetObs kept in blocks by kind
// (lower kinds first), with the sizes of the direction sets of kind 4 beside them. Each direction set holds the
// directions of one station with one unknown orientation.

#include "obs/KxNetObs.h"

#include <QList>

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
    /// Orders the records of each kind's block (of the kind given, or all with 0) by from, then to; the direction
    /// sets keep together and are ordered by the from of their first record.
    void Sort(int kind);

private:
    void SortDirections(qsizetype start);

    QList<KxNetObs> m_obs;
    QList<int> m_setSizes;
};
