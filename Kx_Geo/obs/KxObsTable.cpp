/*
 * Holds network observations in one flat list, with the sizes of the direction sets kept beside
 * it. A set's place follows from the number of records of lower type plus the sizes of the sets
 * before it. This works only while records lie in ascending type order and the sizes match the
 * directions, so adding or deleting a direction must pass its set. Add and Delete number sets from
 * 1, the other methods from 0.
 */
#include "obs/KxObsTable.h"

#include "obs/KxObsOrientation.h"
#include "obs/KxObsPoints.h"

#include <algorithm>
#include <cstdlib>

namespace
{
bool ObsTableByPoints(const KxNetObs& a, const KxNetObs& b)
{
    return a.from != b.from ? a.from < b.from : a.to < b.to;
}
} // namespace

qsizetype KxObsTable::Add(const KxNetObs& record, int set)
{
    // A positive number opens a new set of one record, clamped to the next free place; a negative
    // one enlarges an existing set, and 0 leaves the sizes alone. The record itself goes to the
    // end of the list in each case.
    if (set > 0)
        m_setSizes.insert(std::min<qsizetype>(set - 1, m_setSizes.size()), 1);
    else if (set < 0 && -set <= m_setSizes.size())
        ++m_setSizes[-set - 1];
    m_obs.append(record);
    return m_obs.size() - 1;
}

void KxObsTable::Delete(qsizetype position, int set)
{
    m_obs.removeAt(position);
    // The sign of the number does not matter here. When a set runs empty its entry goes, and the
    // numbers of later sets drop by one.
    const int s = std::abs(set);
    if (s == 0 || s > m_setSizes.size()) return;
    if (--m_setSizes[s - 1] == 0) m_setSizes.removeAt(s - 1);
}

qsizetype KxObsTable::GetCountOf(int kind) const
{
    return std::count_if(m_obs.cbegin(), m_obs.cend(), [kind](const KxNetObs& r) { return r.type == kind; });
}

qsizetype KxObsTable::GetStartOf(int kind) const
{
    return std::count_if(m_obs.cbegin(), m_obs.cend(), [kind](const KxNetObs& r) { return r.type < kind; });
}

qsizetype KxObsTable::GetStationStart(int set, int* size) const
{
    if (set < 0 || set >= GetStationCount()) {
        if (size)
            *size = 0;
        return -1;
    }
    // With 5 records of lower type and sets of 3, 2 and 4, set 2 starts at 5 + 3 + 2 = 10.
    qsizetype first = GetStartOf(kxNetDirection);
    for (int s = 0; s < set; ++s)
        first += m_setSizes[s];
    if (size)
        *size = m_setSizes[set];
    return first;
}

int KxObsTable::GetStationIndex(qsizetype position) const
{
    qsizetype end = GetStartOf(kxNetDirection);
    if (position < end)
        return -1;
    for (int set = 0; set < GetStationCount(); ++set) {
        end += m_setSizes[set];
        if (position < end)
            return set;
    }
    return -1;
}

void KxObsTable::DeleteStation(int set)
{
    // The size is taken beforehand, as the stored one shrinks during the loop. Later records move
    // up after each deletion, so the same position is deleted each time; an invalid set gives size
    // 0 and nothing happens.
    int size = 0;
    const qsizetype first = GetStationStart(set, &size);
    // The set leaves the set sizes with its last record.
    for (int i = 0; i < size; ++i)
        Delete(first, -(set + 1));
}

void KxObsTable::Clean()
{
    // Must run first: removing a self-observation can leave a set with one direction, which the
    // second step then takes out.
    DeleteSelfObservations();
    DeleteSingleDirections();
}

void KxObsTable::DeleteSelfObservations()
{
    // Backwards, so that a deletion moves only records already visited.
    for (qsizetype i = m_obs.size() - 1; i >= 0; --i) {
        const KxNetObs& r = m_obs[i];
        // a fixed coordinate's target number is its coordinate mark
        if (r.type < kxNetSlopeDistance || r.type > kxNetBaseline || r.to != r.from)
            continue;
        const int set = r.type == kxNetDirection ? GetStationIndex(i) : -1;
        Delete(i, set < 0 ? 0 : -(set + 1));
    }
}

void KxObsTable::DeleteSingleDirections()
{
    // From the last set down, because deleting a set renumbers those after it.
    for (int set = GetStationCount() - 1; set >= 0; --set) {
        if (m_setSizes[set] < 2)
            DeleteStation(set);
    }
}

bool KxObsTable::IsSorted(int kind) const
{
    if (kind != 0)
        return IsKindSorted(kind);
    for (int k = kxNetFixed; k <= kxNetBaseline; ++k) {
        if (!IsKindSorted(k))
            return false;
    }
    return true;
}

bool KxObsTable::IsKindSorted(int kind) const
{
    if (kind == kxNetDirection)
        return AreSetsSorted();
    const qsizetype start = GetStartOf(kind);
    const qsizetype end = start + GetCountOf(kind);
    for (qsizetype i = start + 1; i < end; ++i) {
        if (ObsTableByPoints(m_obs[i], m_obs[i - 1]))
            return false;
    }
    return true;
}

bool KxObsTable::AreSetsSorted() const
{
    qsizetype first = GetStartOf(kxNetDirection);
    for (int set = 1; set < GetStationCount(); ++set) {
        const qsizetype previous = first;
        first += m_setSizes[set - 1];
        if (first >= m_obs.size() || m_obs[first].from < m_obs[previous].from)
            return false;
    }
    return true;
}

void KxObsTable::Sort(int kind)
{
    qsizetype start = 0;
    // Each run of one type is sorted by itself, so the order of the types stays as it is.
    while (start < m_obs.size()) {
        const int type = m_obs[start].type;
        qsizetype end = start;
        while (end < m_obs.size() && m_obs[end].type == type)
            ++end;
        if (kind == 0 || kind == type) {
            if (type == kxNetDirection)
                SortDirections(start);
            else
                std::stable_sort(m_obs.begin() + start, m_obs.begin() + end, ObsTableByPoints);
        }
        start = end;
    }
}

void KxObsTable::SortDirections(qsizetype start)
{
    struct Set
    {
        QList<KxNetObs> records;
        int size;
    };
    QList<Set> sets;
    qsizetype at = start;
    for (const int size : m_setSizes) {
        Set s{m_obs.mid(at, size), size};
        std::stable_sort(s.records.begin(), s.records.end(), ObsTableByPoints);
        sets.append(std::move(s));
        at += size;
    }
    // Whole sets move, by the station of their first record, so no set may be empty. Stations 7
    // and 4 with sizes 3 and 2 become 4 and 7 with sizes 2 and 3; the sizes are therefore
    // rewritten together with the records.
    std::stable_sort(sets.begin(), sets.end(),
                     [](const Set& a, const Set& b) { return a.records.front().from < b.records.front().from; });
    at = start;
    for (qsizetype i = 0; i < sets.size(); ++i) {
        m_setSizes[i] = sets[i].size;
        for (const KxNetObs& r : sets[i].records)
            m_obs[at++] = r;
    }
}

double KxObsTable::GetStationOrient(const KxObsPoints& points, int set,
                                    const QHash<std::int64_t, std::int64_t>* pointOfNet) const
{
    KxOrientationFit none;
    int size = 0;
    const qsizetype first = GetStationStart(set, &size);
    if (first < 0) return none.orientation;
    // Record numbers count from 1; less one they are point indices, or network indices that the
    // hash translates, with -1 for those it lacks.
    const auto point = [pointOfNet](std::int64_t number) {
        return pointOfNet ? pointOfNet->value(number - 1, -1) : number - 1;
    };
    QList<std::int64_t> targets;
    QList<double> directions;
    for (qsizetype i = first; i < first + size && i < m_obs.size(); ++i) {
        const std::int64_t target = point(m_obs[i].to);
        if (target < 0 || target >= points.PointCount()) continue;
        targets.append(target);
        directions.append(m_obs[i].value);
    }
    if (targets.isEmpty() || first >= m_obs.size()) return none.orientation;
    const std::int64_t station = point(m_obs[first].from);
    if (station < 0 || station >= points.PointCount()) return none.orientation;
    return KxObsOrientation::Fit(points, points.Position(station), targets, directions, nullptr, 10).orientation;
}
