// KxNetwork: sorting, renumbering, removing points, the clean-up, the fixing of unobserved coordinates and the
// temporary mode.

#include "network/KxNetwork.h"

#include "api/KxProject.h"
#include "framework/KxUndoMemory.h"
#include "network/KxNetworkTexts.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
const QString kUpkeepModule = QStringLiteral("Network");

// Pairs compare by station first and target second, so (2, 9) stands before (3, 1).
std::pair<std::int64_t, std::int64_t> UpkeepKey(const KxNetObs& obs)
{
    return {obs.from, obs.to};
}

/// Control marks 3 and 4 both stand for the height.
std::int64_t UpkeepMark(std::int64_t mark)
{
    // Used for comparing alone; the record keeps the mark it has. A height fixed once with 3 and
    // once with 4 is thereby recognised as the same coordinate.
    return mark == 4 ? 3 : mark;
}
} // namespace

// ---- Sorting ---------------------------------------------------------------------------------------------------

bool KxNetwork::IsSorted(int type) const
{
    // Direction sets are compared by station alone; the order of the directions within a set is
    // not examined. Several sets on one station are in order.
    if (type == kxNetDirection) {
        std::int64_t previous = 0;
        for (std::int64_t s = 0; s < GetSetCount(); ++s) {
            const std::int64_t station = GetObs(GetSetStart(s, nullptr)).from;
            if (station < previous)
                return false;
            previous = station;
        }
        return true;
    }
    std::int64_t count = 0;
    const std::int64_t start = GetObsBlock(type, &count);
    for (std::int64_t i = start + 1; i < start + count; ++i) {
        // Equal keys count as sorted, and an empty block or one with a single record never enters
        // the loop.
        if (UpkeepKey(GetObs(i)) < UpkeepKey(GetObs(i - 1)))
            return false;
    }
    return true;
}

// A selection sort, because every exchange goes through SwapObs and can be recorded for undo. It
// needs at most one exchange per position, which keeps the undo memory short.
void KxNetwork::SortBlock(int type, KxUndoMemory* undo)
{
    std::int64_t count = 0;
    const std::int64_t start = GetObsBlock(type, &count);
    // A baseline occupies three successive records and is moved as a unit, addressed by its first
    // record: the positions visited are start, start + 3, start + 6 and so on.
    const std::int64_t step = type == kxNetBaseline ? 3 : 1;
    for (std::int64_t p = start; p + step <= start + count; p += step) {
        std::int64_t best = -1;
        for (std::int64_t q = p + step; q + step <= start + count; q += step) {
            const auto key = UpkeepKey(GetObs(q));
            // Compares with the smallest key found so far, or with position p while there is none.
            // If `best` stays -1 the record already stands right and nothing is logged.
            if (key < UpkeepKey(GetObs(best < 0 ? p : best)))
                best = q;
        }
        if (best >= 0)
            SwapObs(type, p, best, undo);
    }
}

// Selection sort over whole direction sets, ordered by station.
void KxNetwork::SortSets(KxUndoMemory* undo)
{
    for (std::int64_t s = 0; s < GetSetCount(); ++s) {
        std::int64_t best = -1;
        std::int64_t bestStation = GetObs(GetSetStart(s, nullptr)).from;
        for (std::int64_t t = s + 1; t < GetSetCount(); ++t) {
            const std::int64_t station = GetObs(GetSetStart(t, nullptr)).from;
            if (station < bestStation) {
                best = t;
                bestStation = station;
            }
        }
        if (best >= 0)
            SwapObs(kxNetDirection, GetSetStart(s, nullptr), GetSetStart(best, nullptr), undo);
    }
}

// Type 0 sorts all nine types. A block already in order is passed over and leaves no undo record.
void KxNetwork::SortObs(int type, KxUndoMemory* undo)
{
    for (int t = 1; t <= 9; ++t) {
        if ((type != 0 && t != type) || IsSorted(t))
            continue;
        if (t == kxNetDirection)
            SortSets(undo);
        else
            SortBlock(t, undo);
    }
}

// ---- Renumbering -----------------------------------------------------------------------------------------------

std::int64_t KxNetwork::RenumberIndex(std::int64_t d, std::int64_t b, std::int64_t c) const
{
    // Maps index d when the point at b moves to c and the points between close up. For b = 2, c =
    // 5 the index 2 becomes 5, and 3, 4, 5 become 2, 3, 4; for b = 5, c = 2 the index 5 becomes 2,
    // and 2, 3, 4 become 3, 4, 5. Indices outside the range stay.
    if (d == b)
        return c;
    if (b < c)
        return d > b && d <= c ? d - 1 : d;
    return d >= c && d < b ? d + 1 : d;
}

void KxNetwork::ShiftTable(std::int64_t b, std::int64_t c)
{
    for (KxNetObs& obs : m_table) {
        obs.from = RenumberIndex(obs.from, b, c);
        // In a control record `to` is a mark and must not be renumbered as a point.
        if (obs.type != kxNetFixed)
            obs.to = RenumberIndex(obs.to, b, c);
    }
}

void KxNetwork::ShiftPairs(std::int64_t b, std::int64_t c)
{
    // Runs backwards so that erasing an entry does not move those still to be visited. The three
    // vectors are parallel and have to lose the same position together.
    for (std::size_t k = m_pairKinds.size(); k-- > 0;) {
        if (b < c && (m_pairStations[k] == b || m_pairTargets[k] == b)) {
            m_pairStations.erase(m_pairStations.begin() + static_cast<std::ptrdiff_t>(k));
            m_pairTargets.erase(m_pairTargets.begin() + static_cast<std::ptrdiff_t>(k));
            m_pairKinds.erase(m_pairKinds.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        m_pairStations[k] = RenumberIndex(m_pairStations[k], b, c);
        m_pairTargets[k] = RenumberIndex(m_pairTargets[k], b, c);
    }
    if (b < c && m_wgsPoint == b)
        m_wgsPoint = 0;
    else if (m_wgsPoint != 0)
        m_wgsPoint = RenumberIndex(m_wgsPoint, b, c);
}

// Changes the network's numbering: b = 0 takes the stored point in, c = 0 takes it out, and two
// positive values move it from b to c. Indices count from 1. Both special cases are turned into a
// move from or to the place behind the last point, so one renumbering serves all three.
void KxNetwork::ShiftIndices(std::int64_t point, std::int64_t b, std::int64_t c, KxUndoMemory* undo)
{
    if (b == c || !m_pPoints)
        return;
    if (b == 0) {
        if (!m_pPoints->NetSubset().SetFlag(point, 1))
            return;
        // The place behind the old last point, taken before the count is refreshed. With 4 points
        // and a new one that lands at 3, b = 5 and c = 3 turn the old 3 and 4 into 4 and 5.
        b = m_netPointCount + 1;
        m_netPointCount = m_pPoints->NetSubset().GetCount();
        c = GetNetIndexOfPoint(point) + 1;
        // Logged after the point is in, since c is known only now. The 0 marks an insertion, so
        // undoing calls back with c = 0 and removes the point.
        LogRecord(undo, static_cast<std::uint64_t>(point), 0, c, nullptr, kUndoIndices);
    } else if (c == 0) {
        LogRecord(undo, static_cast<std::uint64_t>(point), b, 0, nullptr, kUndoIndices);
        // Must follow the logging, which needs the 0, and precede the new count. Removing point 2
        // of 5 gives c = 6, so 3, 4, 5 become 2, 3, 4. A record still naming point 2 would be sent
        // to 6, which is why RemovePoint deletes its observations first.
        c = m_netPointCount + 1;
        m_pPoints->NetSubset().SetFlag(point, 0);
        m_netPointCount = m_pPoints->NetSubset().GetCount();
    } else {
        LogRecord(undo, static_cast<std::uint64_t>(point), b, c, nullptr, kUndoIndices);
    }
    ShiftTable(b, c);
    ShiftPairs(b, c);
    Discard();
}

bool KxNetwork::ConnectPoint(std::int64_t point, KxUndoMemory* undo)
{
    // The -1 is a placeholder: the real place is found once the point is in. It must differ from
    // 0, or ShiftIndices would return at b == c.
    ShiftIndices(point, 0, -1, undo);
    return true;
}

bool KxNetwork::RemoveObsOfPoint(std::int64_t k, KxUndoMemory* undo)
{
    // Runs from the end so that a deletion does not move records still to be examined. For control
    // records `to` is ignored, because it is a mark that may happen to equal k.
    for (std::int64_t i = GetObsCount() - 1; i >= 0; --i) {
        const KxNetObs& obs = GetObs(i);
        if (obs.from != k && (obs.to != k || obs.type == kxNetFixed))
            continue;
        if (obs.type != kxNetDirection) {
            if (!DeleteObs(i, 0, undo))
                return false;
            continue;
        }
        const std::int64_t set = GetSetOfObs(i);
        std::int64_t size = 0;
        const std::int64_t start = GetSetStart(set, &size);
        // A set never stays behind with one direction or none.
        if (!DeleteObs(i, size <= 1 ? set + 1 : -(set + 1), undo))
            return false;
        // Of two directions one is gone, and the other now stands at the set's start, so it is
        // deleted there. With a set at 10 and 11 and i = 11, both go and i becomes 10; the loop
        // then goes on at 9 and does not pass over the record before the set.
        if (size == 2) {
            if (!DeleteObs(start, set + 1, undo))
                return false;
            i = std::min(i, start);
        }
    }
    return true;
}

bool KxNetwork::RemovePoint(std::int64_t k, KxUndoMemory* undo)
{
    if (!RemoveObsOfPoint(k, undo))
        return false;
    // The observations have to be gone before this renumbering. k counts from 1, GetPointIndex
    // from 0.
    ShiftIndices(GetPointIndex(k - 1), k, 0, undo);
    return true;
}

// ---- Clean-up --------------------------------------------------------------------------------------------------

void KxNetwork::CleanSelfAndTiny(KxUndoMemory* undo)
{
    // Type 1, the control records, is left out: their `to` is a mark, and point 3 fixed with mark
    // 3 would look like a sight to itself.
    for (int type = 9; type >= 2; --type) {
        std::int64_t count = 0;
        const std::int64_t start = GetObsBlock(type, &count);
        for (std::int64_t i = start + count - 1; i >= start; --i) {
            KxNetObs obs = GetObs(i);
            // Height differences from a point to itself are kept; the other types need two
            // different points.
            const bool heightDifference = type == kxNetLevelled || type == kxNetHeight;
            if (obs.from == obs.to && !heightDifference) {
                std::int64_t setArg = 0;
                if (type == kxNetDirection) {
                    const std::int64_t set = GetSetOfObs(i);
                    std::int64_t size = 0;
                    GetSetStart(set, &size);
                    // The set number counts from 1 and is negative while other directions remain
                    // in the set, positive when this was its last one.
                    setArg = size <= 1 ? set + 1 : -(set + 1);
                }
                DeleteObs(i, setArg, undo);
                continue;
            }
            if (std::abs(obs.sigma) < kMinSigma) {
                // The sign of the standard error is preserved while its size is raised to the
                // minimum; a value of 0 becomes positive.
                obs.sigma = obs.sigma < 0 ? -kMinSigma : kMinSigma;
                ReplaceObs(i, obs, undo, true);
            }
        }
    }
}

// Keeps one control record per point and mark. As it runs backwards, the last record of a
// duplicate survives: point 7 fixed with mark 3 and later with mark 4 keeps the second.
void KxNetwork::CleanControls(KxUndoMemory* undo)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> taken;
    for (std::int64_t i = m_typeCounts[0] - 1; i >= 0; --i) {
        const KxNetObs& obs = GetObs(i);
        const std::pair<std::int64_t, std::int64_t> key{obs.from, UpkeepMark(obs.to)};
        if (std::find(taken.begin(), taken.end(), key) == taken.end()) {
            taken.push_back(key);
            continue;
        }
        // The note comes before the deletion, because `obs` refers into the table.
        Feedback().Note(kUpkeepModule, kxw::Format(kxnetwork::Text(29470), GetNetPointName(obs.from - 1).trimmed(),
                                                   static_cast<int>(key.second)));
        DeleteObs(i, 0, undo);
    }
}

// The order counts: removing sights to the own station can leave sets with fewer than two
// directions, which the loop then deletes.
void KxNetwork::CleanObs(KxUndoMemory* undo)
{
    CleanSelfAndTiny(undo);
    for (std::int64_t s = GetSetCount() - 1; s >= 0; --s) {
        std::int64_t size = 0;
        GetSetStart(s, &size);
        if (size < 2)
            DeleteSet(s, undo);
    }
    CleanControls(undo);
}

void KxNetwork::AppendFixed(std::int64_t station, std::int64_t mark, KxUndoMemory* undo)
{
    KxNetObs record;
    record.type = kxNetFixed;
    record.from = station;
    record.to = mark;
    // Control records form the first block of the table, so their count is also the position just
    // behind the last of them.
    InsertObs(m_typeCounts[0], record, 0, undo);
}

void KxNetwork::FixPoint(std::int64_t point, bool plan, KxUndoMemory* undo)
{
    const QString name = GetNetPointName(point).trimmed();
    if (plan) {
        AppendFixed(point + 1, 1, undo);
        AppendFixed(point + 1, 2, undo);
        Feedback().Note(kUpkeepModule, kxw::Format(kxnetwork::Text(29471), name));
        return;
    }
    AppendFixed(point + 1, 3, undo);
    Feedback().Note(kUpkeepModule, kxw::Format(kxnetwork::Text(29472), name));
}

// Fixes the coordinates that no observation reaches and that are not yet controlled; left free,
// they could not be determined by the adjustment. Position and height are followed separately.
void KxNetwork::FixUnobservedCoordinates(KxUndoMemory* undo)
{
    const auto n = static_cast<std::size_t>(m_netPointCount);
    std::vector<char> position(n, 0);
    std::vector<char> height(n, 0);
    const auto mark = [n](std::vector<char>& flags, std::int64_t k) {
        // Indices below 1 or beyond the number of points are ignored, so they cannot write outside
        // the flags.
        if (k >= 1 && static_cast<std::size_t>(k) <= n) flags[static_cast<std::size_t>(k - 1)] = 1;
    };
    for (const KxNetObs& obs : m_table) {
        if (obs.type == kxNetFixed) {
            mark(UpkeepMark(obs.to) == 3 ? height : position, obs.from);
            continue;
        }
        // Slope distances and baselines count for position and height alike, zenith angles and
        // height differences for height, and the remaining sights for position.
        const bool plan = obs.type == kxNetSlopeDistance || obs.type == kxNetBaseline ||
                          obs.type == kxNetDistance || obs.type == kxNetDirection || obs.type == kxNetBearing;
        const bool vertical = obs.type == kxNetSlopeDistance || obs.type == kxNetBaseline ||
                              obs.type == kxNetLevelled || obs.type == kxNetHeight || obs.type == kxNetZenith;
        if (plan) mark(position, obs.from), mark(position, obs.to);
        if (vertical) mark(height, obs.from), mark(height, obs.to);
    }
    bool fixed = false;
    // Runs after the survey of the table is complete, because FixPoint inserts into the table that
    // the loop above walks through.
    for (std::size_t p = 0; p < n; ++p) {
        if (m_kind != kVertical && !position[p]) {
            FixPoint(static_cast<std::int64_t>(p), true, undo);
            fixed = true;
        }
        if (m_kind != kPlan && !height[p]) {
            FixPoint(static_cast<std::int64_t>(p), false, undo);
            fixed = true;
        }
    }
    if (!fixed)
        return;
    // The new records went to the end of the control block; the block stays in order of point and mark.
    SortObs(kxNetFixed, undo);
    Feedback().Note(kUpkeepModule, kxnetwork::Text(29473));
}

// ---- Temporary mode --------------------------------------------------------------------------------------------

void KxNetwork::SetTemporaryMode(bool on, bool undoFirst)
{
    // Taken back before the new mode is set, since the replay switches m_temporary off and
    // restores its former value.
    if (undoFirst)
        UndoTemporaryChanges(true);
    m_temporary = on;
}

void KxNetwork::UndoTemporaryChanges(bool keepLists)
{
    if (m_temporaryCount <= 0)
        return;
    KxUndoMemory* memory = m_project.GetUndoMemory();
    const std::int64_t count = m_temporaryCount;
    m_temporaryCount = 0;
    // The replay must not count again what it takes back; the edits it replays discard the lists, which the
    // caller may want to keep.
    const bool temporary = m_temporary;
    m_temporary = false;
    // Copied before the replay, which empties the originals.
    std::vector<NETELLIPSE> ellipses = m_ellipses;
    std::vector<NETRELIABILITY> reliability = m_reliability;
    // The project may be locked for the analysis that made the changes: open while they are taken back.
    const int locked = m_project.LockEdit(0);
    // One step for each counted change; EndCorrection counts a whole undo group as one.
    for (std::int64_t k = 0; memory && k < count; ++k)
        memory->Undo();
    m_project.LockEdit(locked);
    m_temporary = temporary;
    if (keepLists) {
        m_ellipses = std::move(ellipses);
        m_reliability = std::move(reliability);
    }
    FreeResults();
    FreeProvisionalCoordinates();
    InvalidateResults(keepLists, false);
}

// Adds corrections along one axis (0 easting, 1 northing, 2 height) as one undo group, so that
// UndoTemporaryChanges can take it back in a single step. Returns the number of points moved; null
// or empty input opens no group.
std::int64_t KxNetwork::CorrectValues(int axis, const double* pairs, std::int64_t n)
{
    if (!pairs || n <= 0 || !m_pPoints) return 0;
    m_project.StartUndoGroup(n, 0);
    const std::int64_t changed = MovePoints(axis, pairs, n);
    m_project.CloseUndoGroup();
    EndCorrection();
    return changed;
}

std::int64_t KxNetwork::CorrectPointValues(const double* x, const double* y, const double* z, std::int64_t n)
{
    if ((!x && !y && !z) || n <= 0 || !m_pPoints) return 0;
    // One group spans the three axes, matching the single count in EndCorrection. An axis without
    // an array is passed over.
    m_project.StartUndoGroup(3 * n, 0);
    std::int64_t changed = 0;
    const double* axes[3] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis)
        if (axes[axis]) changed += MovePoints(axis, axes[axis], n);
    m_project.CloseUndoGroup();
    EndCorrection();
    return changed;
}

std::int64_t KxNetwork::MovePoints(int axis, const double* pairs, std::int64_t n)
{
    const std::uint32_t needs = axis == 2 ? KxPointArray::kHeight : KxPointArray::kPosition;
    const std::int64_t count = m_pPoints->GetCount();
    std::int64_t changed = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t index = static_cast<std::int64_t>(pairs[i]);
        if (index < 0 || index >= count) continue;
        double at[3] = {};
        const std::uint32_t validity = m_pPoints->GetPoint(index, &at[0], &at[1], &at[2]);
        // A coordinate that is not valid cannot be corrected: a height needs the height flag,
        // easting and northing the position flag.
        if ((validity & needs) != needs) continue;
        at[axis] += pairs[n + i];
        if (m_project.SetTaskPointCoordinates(index, KxPoint3D(at[0], at[1], at[2]), validity, Feedback())) ++changed;
    }
    return changed;
}

// The results belong to the coordinates before the change, so they are dropped, and the finished
// group is counted for UndoTemporaryChanges.
void KxNetwork::EndCorrection()
{
    FreeResults();
    FreeProvisionalCoordinates();
    InvalidateResults(false, false);
    ++m_temporaryCount;
}
