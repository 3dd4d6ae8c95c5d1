#pragma once
// KxObsEditSession: the working copy behind the observation editor. Every station of the project's observations
// is copied into a row keyed by its index in the store plus one; stations added in the editor have key 0. Edits
// change only the rows; Apply hands the changes to the store as one undo group: removed rows remove their
// stations, changed rows replace theirs, new rows are inserted. The store stays in point-name order by inserting
// every station whose name moved at its place in that order, so that each undo record refers to the positions
// it was made at (sorting afterwards would move stations behind the records' backs).

#include "obs/KxObsStationRecord.h"
#include "obsmodel/KxObsStation.h"

#include <QList>
#include <QString>
#include <cstdint>

class KxFeedback;
class KxObsData;
class KxObsPoints;
class KxObsUndoLog;

class KxObsEditSession
{
public:
    /// Brings the store into point-name order and copies its stations; `points` (not owned) may be null.
    KxObsEditSession(KxObsData& data, const KxObsPoints* points);

    qsizetype RowCount() const { return m_rows.size(); }
    const KxObsStationRecord& Station(qsizetype row) const { return m_rows.at(row).station; }
    /// The store index plus one of the row's station, 0 for a station added here.
    std::int64_t Key(qsizetype row) const { return m_rows.at(row).key; }
    /// The row whose station bears the name (point-name rule), -1 when none.
    qsizetype FindRow(const QString& name) const;
    void Replace(qsizetype row, KxObsStationRecord station);
    void Remove(qsizetype row);
    void Append(KxObsStationRecord station);

    /// "T" when no target is levelled (also without targets), "N" when all are, "-" for both kinds.
    static QString TypeText(const KxObsStationRecord& station);
    /// Whether the station keeps a target of its own name.
    static bool HasOwnNameTarget(const KxObsStationRecord& station);

    /// What Apply did.
    struct Result
    {
        bool applied = false;        ///< false: a row keeps a target of its station's name (21273), nothing changed
        bool heightsChanged = false; ///< a replaced station changed an instrument or target height (21122 shown)
    };
    /// Takes the rows over into the store in one undo group (when `undo` is given) and leaves the session empty.
    /// Messages: 21273 for rows with a target of their own name, 21122 when heights changed, then the network
    /// note of the store when `hasNetwork`. A station whose rows equal the stored one within `tolerances` is kept.
    Result Apply(KxObsUndoLog* undo, bool hasNetwork, const KxObsStation::Tolerances& tolerances,
                 KxFeedback& feedback);

private:
    struct Row
    {
        KxObsStationRecord station;
        std::int64_t key = 0;
    };
    bool CheckNames(KxFeedback& feedback) const;
    /// The position in the store after the last station whose name sorts at or before the name.
    std::int64_t SortedPosition(const QString& name) const;

    KxObsData& m_data;
    const KxObsPoints* m_points;
    QList<Row> m_rows;
};
