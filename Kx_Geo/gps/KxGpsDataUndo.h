#pragma once
// KxGpsDataUndo: the undo records of the GNSS data of a project and their modified state. A record keeps what a
// change took away, so that undoing it gives the data back as it was:
//   34 a station replaced, inserted or removed (index, old index, insert position, the previous station);
//   35 points deleted from a station (station index, the old point indices: station first, then baselines);
//   36 a baseline replaced, inserted or removed (baseline index, mode -1/0/1, station index, the record given).
// The modified state is the log's: set by every saved record, cleared after a load or save. Records saved between
// StartGroup and CloseGroup share a group, any other record has one of its own. A recorder, when set, hears of
// each group as its first record is saved, with the record's kind (the geodetic part then saves a record of that
// kind into the project's undo memory, so that the memory's modified state of the kinds 34 to 36 follows it).

#include "gps/KxGpsStation.h"

#include <QList>
#include <functional>
#include <optional>
#include <vector>

enum KxGpsUndoKind : int
{
    kxGpsUndoStation = 34,
    kxGpsUndoDeletePoints = 35,
    kxGpsUndoTarget = 36,
};

struct KxGpsUndoRecord
{
    int kind = kxGpsUndoStation;
    std::int64_t first = -1;  ///< 34: the index (insert position when inserting); 35, 36: station / baseline index
    std::int64_t second = -1; ///< 34: the index, -1 when inserting; 35: saved index count; 36: mode -1, 0, 1
    std::int64_t third = -1;  ///< 34: the insert position, -1 when removing; 36: the station index
    std::optional<KxGpsStation> station; ///< 34: the station the change took away, none for an insertion
    QList<std::int64_t> indices;         ///< 35: the old point indices
    KxGpsTarget target;                  ///< 36: the record given (after a swap: the old baseline)
    int group = 0;
    std::int64_t id = 0; ///< running number of the record (marks older records of a removed station)
};

class KxGpsDataUndo
{
public:
    void Save(KxGpsUndoRecord record);
    /// Puts a record taken out back with its group, without telling the recorder.
    void PutBack(KxGpsUndoRecord record);
    /// After `undone` was taken out and reverted: the older records' station indices as before it was saved.
    void ShiftForUndo(const KxGpsUndoRecord& undone);
    /// Applies fn to every station index of the records (marks and "none" values included).
    void ForEachStationIndex(const std::function<void(std::int64_t&)>& fn);
    void SetRecorder(std::function<void(int group, int kind)> recorder) { m_recorder = std::move(recorder); }
    void StartGroup() { m_openGroup = ++m_groups; }
    void CloseGroup() { m_openGroup = 0; }
    /// Takes the last record out when it belongs to the group; none otherwise.
    std::optional<KxGpsUndoRecord> TakeLastOf(int group);
    std::size_t GetCount() const { return m_records.size(); }
    const KxGpsUndoRecord& GetRecord(std::size_t i) const { return m_records.at(i); }
    KxGpsUndoRecord& GetRecord(std::size_t i) { return m_records.at(i); }
    /// The number of the last group saved, 0 when none.
    int GetLastGroup() const { return m_records.empty() ? 0 : m_records.back().group; }
    void Clear() { m_records.clear(); }
    unsigned GetModified() const { return m_modified; }
    void SetModified(int modified) { m_modified = modified ? 1u : 0u; }

private:
    /// Before `saved` is appended: the older records' station indices as the list is after it.
    void ShiftForSave(const KxGpsUndoRecord& saved);

    std::vector<KxGpsUndoRecord> m_records;
    std::int64_t m_nextId = 0;
    unsigned m_modified = 0;
    int m_groups = 0;
    int m_openGroup = 0;
    int m_recordedGroup = 0;
    std::function<void(int group, int kind)> m_recorder;
};
