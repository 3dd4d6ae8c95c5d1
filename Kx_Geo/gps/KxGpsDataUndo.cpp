// KxGpsDataUndo: the undo log of the GNSS data, and KxGpsData's undo and redo of its groups.

#include "gps/KxGpsDataUndo.h"

#include "gps/KxGpsData.h"

#include <algorithm>

namespace kxgpsundo
{
/// The mark an index of a station removed by the record takes.
std::int64_t RemovedMark(const KxGpsUndoRecord& record)
{
    return -(record.id + 2);
}

bool IsInsertion(const KxGpsUndoRecord& r)
{
    return r.kind == kxGpsUndoStation && r.second < 0;
}

bool IsRemoval(const KxGpsUndoRecord& r)
{
    return r.kind == kxGpsUndoStation && r.second >= 0 && r.third < 0;
}
} // namespace kxgpsundo

void KxGpsDataUndo::ForEachStationIndex(const std::function<void(std::int64_t&)>& fn)
{
    for (KxGpsUndoRecord& r : m_records) {
        if (r.kind == kxGpsUndoStation) {
            fn(r.first);
            if (r.second >= 0 || r.second < -1) fn(r.second);
            if (r.third >= 0 || r.third < -1) fn(r.third);
        } else if (r.kind == kxGpsUndoDeletePoints) {
            fn(r.first);
        } else if (r.kind == kxGpsUndoTarget) {
            fn(r.third);
        }
    }
}

void KxGpsDataUndo::ShiftForSave(const KxGpsUndoRecord& saved)
{
    if (kxgpsundo::IsInsertion(saved)) {
        const std::int64_t at = saved.third;
        ForEachStationIndex([at](std::int64_t& v) {
            if (v >= at) ++v;
        });
    } else if (kxgpsundo::IsRemoval(saved)) {
        const std::int64_t at = saved.first, mark = kxgpsundo::RemovedMark(saved);
        ForEachStationIndex([at, mark](std::int64_t& v) {
            if (v == at)
                v = mark;
            else if (v > at)
                --v;
        });
    }
}

void KxGpsDataUndo::ShiftForUndo(const KxGpsUndoRecord& undone)
{
    if (kxgpsundo::IsInsertion(undone)) {
        const std::int64_t at = undone.third;
        ForEachStationIndex([at](std::int64_t& v) {
            if (v > at) --v;
        });
    } else if (kxgpsundo::IsRemoval(undone)) {
        const std::int64_t at = undone.first, mark = kxgpsundo::RemovedMark(undone);
        ForEachStationIndex([at, mark](std::int64_t& v) {
            if (v == mark)
                v = at;
            else if (v >= at)
                ++v;
        });
    }
}

void KxGpsDataUndo::Save(KxGpsUndoRecord record)
{
    record.id = m_nextId++;
    ShiftForSave(record);
    record.group = m_openGroup ? m_openGroup : ++m_groups;
    const int group = record.group;
    const int kind = record.kind;
    m_records.push_back(std::move(record));
    m_modified = 1;
    if (group == m_recordedGroup) return;
    m_recordedGroup = group;
    if (m_recorder) m_recorder(group, kind);
}

void KxGpsDataUndo::PutBack(KxGpsUndoRecord record)
{
    ShiftForSave(record);
    m_records.push_back(std::move(record));
    m_modified = 1;
}

std::optional<KxGpsUndoRecord> KxGpsDataUndo::TakeLastOf(int group)
{
    if (m_records.empty() || m_records.back().group != group) return std::nullopt;
    KxGpsUndoRecord last = std::move(m_records.back());
    m_records.pop_back();
    return last;
}

KxGpsUndoRecord KxGpsData::Revert(KxGpsUndoRecord record)
{
    KxGpsUndoRecord inverse = record;
    switch (record.kind) {
    case kxGpsUndoStation:
        if (record.second < 0) {
            // An insertion: the station inserted goes again.
            inverse.station = ReplaceStation(record.third, std::nullopt, -1, false);
            inverse.first = record.third;
            inverse.second = record.third;
            inverse.third = -1;
        } else if (record.third < 0) {
            // A removal: the station comes back where it stood.
            ReplaceStation(-1, record.station, record.first, false);
            inverse.station.reset();
            inverse.second = -1;
            inverse.third = record.first;
        } else {
            inverse.station = ReplaceStation(record.first, record.station, -1, false);
        }
        break;
    case kxGpsUndoDeletePoints:
        ReplaceIndices(record.first, inverse.indices.data(), inverse.indices.size());
        break;
    case kxGpsUndoTarget:
        ReplaceTarget(record.first, -static_cast<int>(record.second), inverse.target, record.third, false);
        inverse.second = -record.second;
        if (record.second > 0) inverse.target = record.target;
        break;
    default:
        break;
    }
    return inverse;
}

bool KxGpsData::UndoGroup(int group, std::vector<KxGpsUndoRecord>& taken, std::vector<KxGpsUndoRecord>& redo)
{
    if (!m_undo || m_undo->GetLastGroup() != group || group == 0) return false;
    while (std::optional<KxGpsUndoRecord> record = m_undo->TakeLastOf(group)) {
        redo.push_back(Revert(*record));
        m_undo->ShiftForUndo(*record);
        taken.push_back(std::move(*record));
    }
    m_positionsValid = false;
    return true;
}

void KxGpsData::RedoGroup(std::vector<KxGpsUndoRecord>& taken, std::vector<KxGpsUndoRecord>& redo)
{
    for (auto it = redo.rbegin(); it != redo.rend(); ++it)
        Revert(std::move(*it));
    if (m_undo)
        for (auto it = taken.rbegin(); it != taken.rend(); ++it)
            m_undo->PutBack(std::move(*it));
    taken.clear();
    redo.clear();
    m_positionsValid = false;
}
