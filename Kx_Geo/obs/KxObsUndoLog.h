#pragma once
// KxObsUndoLog: the undo records of the observation store and the modified state of the observations. A record
// keeps what a change took away, so that undoing it gives the store back as it was:
//   30 a station replaced, inserted or removed (index, old index, insert position, the previous station);
//   31 points deleted from a station, 32 a target replaced, 33 distances scaled (the previous station).
// The store's modified state is the log's: set by every saved record, cleared after a load or save.
// Every record belongs to a group: those saved between StartGroup and CloseGroup share one, any other record has
// one of its own. A recorder, when set, hears of each group as its first record is saved (the geodetic part
// saves a record of its own into the project's undo memory then).

#include "obs/KxObsStationRecord.h"

#include <functional>
#include <optional>
#include <vector>

/// Record kinds of the observation store.
enum KxObsUndoKind : int
{
    kxObsUndoStation = 30,
    kxObsUndoDeletePoints = 31,
    kxObsUndoTarget = 32,
    kxObsUndoScale = 33,
};

struct KxObsUndoRecord
{
    int kind = kxObsUndoStation;
    /// Where the change happened: the index replaced or removed, or for an insertion the insert position.
    std::int64_t index = -1;
    std::int64_t oldIndex = -1;  ///< the index given to the change, -1 for an insertion
    std::int64_t insertPos = -1; ///< where the new station stands, -1 when the entry was removed
    std::optional<KxObsStationRecord> previous; ///< the station the change took away, none for an insertion
    double scale[2] = {1, 0}; ///< kind 33: the scale factor and constant (m) that were applied
    int group = 0;            ///< records of one group are undone together
};

class KxObsUndoLog
{
public:
    void Save(KxObsUndoRecord record)
    {
        record.group = m_openGroup ? m_openGroup : ++m_groups;
        const int group = record.group;
        m_records.push_back(std::move(record));
        m_modified = 1;
        if (group == m_recordedGroup)
            return;
        m_recordedGroup = group;
        if (m_recorder)
            m_recorder(group);
    }
    /// Puts a record taken out (TakeLastOf) back with its group, without telling the recorder.
    void PutBack(KxObsUndoRecord record)
    {
        m_records.push_back(std::move(record));
        m_modified = 1;
    }
    void SetRecorder(std::function<void(int group)> recorder) { m_recorder = std::move(recorder); }
    /// The records saved until CloseGroup are undone as one.
    void StartGroup() { m_openGroup = ++m_groups; }
    void CloseGroup() { m_openGroup = 0; }
    /// Takes the last record out of the log; none when the log is empty.
    std::optional<KxObsUndoRecord> TakeLast()
    {
        if (m_records.empty())
            return std::nullopt;
        KxObsUndoRecord last = std::move(m_records.back());
        m_records.pop_back();
        return last;
    }
    /// Takes the last record out when it belongs to the group; none otherwise.
    std::optional<KxObsUndoRecord> TakeLastOf(int group)
    {
        if (m_records.empty() || m_records.back().group != group)
            return std::nullopt;
        return TakeLast();
    }
    std::size_t GetCount() const { return m_records.size(); }
    const KxObsUndoRecord& GetRecord(std::size_t i) const { return m_records.at(i); }
    /// Forgets every record (after a load: nothing before it can be undone).
    void Clear() { m_records.clear(); }
    unsigned GetModified() const { return m_modified; }
    void SetModified(int modified) { m_modified = modified ? 1u : 0u; }

private:
    std::vector<KxObsUndoRecord> m_records;
    unsigned m_modified = 0;
    int m_groups = 0;
    int m_openGroup = 0;
    int m_recordedGroup = 0;
    std::function<void(int group)> m_recorder;
};
