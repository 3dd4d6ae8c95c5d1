/*
 * Looks for a traverse, a chain of selected points leading from one known point to another, and
 * writes it to result as name indices plus one. SeekTraverse passes a pure height request to
 * SeekHeightTraverse and other requests to TraverseDescent, which advances link by link through
 * CheckTraverseLink and steps back at dead ends. The states, set by the descent and read by
 * CheckTraverseLink, tell which names are still free. The height search instead groups the height
 * connections into connected components and walks through those with enough known points.
 */
#include "obsanalysis/KxTraverseSearch.h"

#include "obs/KxObsData.h"
#include "obsanalysis/KxBestPoint.h"
#include "obsanalysis/KxObsNameTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxArrays.h"

#include <algorithm>

namespace
{
constexpr std::int64_t kTraverseMaxNames = 1000;
constexpr std::int64_t kTraverseMaxTargets = 1000;
// The allowance grows with the depth: at three levels up to 150 tests are accepted.
constexpr std::int64_t kTraverseBudgetPerLevel = 50;

bool TraverseKnown(KxPointArray& points, const QString& name, unsigned required)
{
    // One plan bit is enough to demand both: required 1 becomes 3, and 5 becomes 7.
    const std::uint32_t need = ((required & 3u) != 0 ? 3u : 0u) | (required & 4u);
    return (KxBestPoint::GetPointValidity(points, name) & need) == need;
}

/// The flags of the targets named `back` at the stations named `name`, one entry per such target.
QList<std::uint32_t> TraverseBackFlags(const KxObsData& store, const QString& name, const QString& back,
                                       const KxObsNameTable& names)
{
    QList<std::uint32_t> flags;
    const std::int64_t key = names.Find(back);
    for (const KxObsStationRecord& station : store.GetStations()) {
        if (names.Find(station.name) != names.Find(name))
            continue;
        for (const KxObsTarget& t : station.targets) {
            if (names.Find(t.name) == key)
                flags.append(t.flags);
        }
    }
    return flags;
}

// Tests the link to a known end point. The station's own sight may be enough, so the end point
// need not be occupied. Otherwise a back sight can add distance or height, but the direction must
// come from the station: direction forward and distance back meet a demand for both.
bool TraverseEndLink(const KxObsData& store, const QString& station, const KxObsTarget& t,
                     const KxObsNameTable& names, unsigned required)
{
    if ((t.flags & required) == required)
        return true;
    if (!t.Has(kxObsDirection))
        return false;
    for (const std::uint32_t back : TraverseBackFlags(store, t.name, station, names)) {
        const std::uint32_t have = ((t.flags | back) & (kxObsDistance | kxObsHeight)) | kxObsDirection;
        if ((have & required) == required)
            return true;
    }
    return false;
}

// Tests the link between two stations. Without a back sight it fails, however complete the forward
// sight is. Distance and height may come from either end, while a direction counts only when
// measured at both.
bool TraverseStationLink(const KxObsData& store, const QString& station, const KxObsTarget& t,
                         const KxObsNameTable& names, unsigned required)
{
    for (const std::uint32_t back : TraverseBackFlags(store, t.name, station, names)) {
        std::uint32_t have = (t.flags | back) & (kxObsDistance | kxObsHeight);
        if (t.Has(kxObsDirection) && (back & kxObsDirection) != 0)
            have |= kxObsDirection;
        if ((have & required) == required)
            return true;
    }
    return false;
}

/// The stations of every name of the table, in store order.
QList<QList<std::int64_t>> TraverseStationsByName(const KxObsData& store, const KxObsNameTable& names)
{
    QList<QList<std::int64_t>> byName(names.GetCount());
    const QList<KxObsStationRecord>& stations = store.GetStations();
    for (qsizetype s = 0; s < stations.size(); ++s) {
        const std::int64_t n = names.Find(stations[s].name);
        if (n >= 0)
            byName[n].append(s);
    }
    return byName;
}

/// One level of the descent: the name, which of its stations is tested and from which target on.
struct TraverseLevel
{
    std::int64_t name;
    qsizetype stationOfName;
    // The first target still to be tested, so that a return to this level goes on from there.
    std::int64_t target;
};

/// The depth-first descent of a traverse search with its budget of link tests.
class TraverseDescent
{
public:
    TraverseDescent(const KxObsData& store, KxPointArray& points, const KxObsNameTable& names, unsigned required,
                    KxTraverseSearch::States& states, KxUIntArray& result)
        : m_store(store), m_points(points), m_names(names), m_required(required), m_states(states),
          m_result(result), m_byName(TraverseStationsByName(store, names))
    {
    }

    // Tries the free names as starts in table order. A name used as start or entered on the way
    // keeps state -1 even over a restart, so each restart has fewer free names and the outer loop
    // comes to an end.
    std::int64_t Run()
    {
        bool restart = true;
        while (restart) {
            restart = false;
            // The count, which includes the tests of StartPoint, runs on over the start names and
            // is cleared only for a new round.
            m_tests = 0;
            for (std::int64_t c = 0; c < m_names.GetCount() && !restart; ++c) {
                for (qsizetype k = 0; k < m_byName[c].size() && m_states[c] == 1; ++k) {
                    const std::int64_t end = StartPoint(m_byName[c][k]);
                    if (end < 0)
                        continue;
                    // The path opens with the known point and the start station; during the
                    // descent it has one entry more than there are levels.
                    m_result.RemoveAll();
                    m_result.Add(static_cast<std::uint64_t>(end + 1));
                    m_result.Add(static_cast<std::uint64_t>(c + 1));
                    m_states[c] = -1;
                    const int outcome = Descend({c, k, 0});
                    if (outcome == 2)
                        return m_result.GetSize();
                    restart = outcome == 1;
                    break;
                }
            }
        }
        m_result.RemoveAll();
        return 0;
    }

private:
    /// The known point of the first pass-1 link of the station, -1 when none.
    std::int64_t StartPoint(std::int64_t station)
    {
        ++m_tests;
        const KxObsStationRecord& s = m_store.GetStations()[station];
        for (const KxObsTarget& t : s.targets) {
            const std::int64_t n = m_names.Find(t.name);
            if (n >= 0 && TraverseKnown(m_points, t.name, m_required) &&
                TraverseEndLink(m_store, s.name, t, m_names, m_required))
                return n;
        }
        return -1;
    }

    /// 2 when an end point was reached, 1 when the budget asks for a restart, 0 when this start is abandoned.
    int Descend(TraverseLevel first)
    {
        QList<TraverseLevel> levels{first};
        while (!levels.isEmpty()) {
            // The reference holds only until the list changes; after append or removeLast the
            // level has to be fetched anew.
            TraverseLevel& level = levels.last();
            const std::int64_t station = m_byName[level.name][level.stationOfName];
            std::int64_t target = level.target;
            ++m_tests;
            if (m_tests > kTraverseBudgetPerLevel * levels.size())
                return 1;
            // The first level looks only for links to further stations, so a path found has at
            // least four entries: a known point, two stations and a known point.
            const int link = KxTraverseSearch::CheckTraverseLink(m_store, m_points, m_names, m_states, station,
                                                                 target, levels.size() == 1 ? 1 : 0, m_required);
            if (link == 0) {
                if (++level.stationOfName < m_byName[level.name].size()) {
                    level.target = 0;
                    continue;
                }
                // Path and levels shrink together, and the level above goes on behind the target
                // that led here. The name given up keeps state -1 and is not entered again.
                m_result.RemoveAt(m_result.GetSize() - 1);
                levels.removeLast();
                if (!levels.isEmpty())
                    ++levels.last().target;
                continue;
            }
            level.target = target;
            const std::int64_t point = m_names.Find(m_store.GetStations()[station].targets[target].name);
            // The traverse has to end at another known point than the one it came from. Without
            // the step to the next target the same link would be found again.
            if (point + 1 == static_cast<std::int64_t>(m_result.GetAt(0))) {
                ++level.target;
                continue;
            }
            m_result.Add(static_cast<std::uint64_t>(point + 1));
            if (link == 2)
                return 2;
            m_states[point] = -1;
            // The loop reads the first station of a level unchecked, so a name without stations
            // must not become a level.
            if (m_byName[point].isEmpty())
                return 0;
            levels.append({point, 0, 0});
        }
        return 0;
    }

    const KxObsData& m_store;
    KxPointArray& m_points;
    const KxObsNameTable& m_names;
    unsigned m_required;
    KxTraverseSearch::States& m_states;
    KxUIntArray& m_result;
    QList<QList<std::int64_t>> m_byName;
    std::int64_t m_tests = 0;
};
} // namespace

// Searches the station's targets from target on. Returns 2 for a link to a known end point, 1 for
// a link to a free station and 0 for none; target moves to the hit and is unchanged on 0.
int KxTraverseSearch::CheckTraverseLink(const KxObsData& store, KxPointArray& points, const KxObsNameTable& names,
                                        const States& states, std::int64_t station, std::int64_t& target,
                                        int firstPass, unsigned required)
{
    const KxObsStationRecord& s = store.GetStations()[station];
    // With firstPass 0 an end point anywhere in the remaining targets is preferred to a further
    // station; with 1 end points are not looked for.
    for (int pass = firstPass + 1; pass <= 2; ++pass) {
        for (std::int64_t j = std::max<std::int64_t>(target, 0); j < s.targets.size(); ++j) {
            const KxObsTarget& t = s.targets[j];
            const std::int64_t n = names.Find(t.name);
            if (n < 0)
                continue;
            const bool linked = pass == 1 ? TraverseKnown(points, t.name, required) &&
                                                TraverseEndLink(store, s.name, t, names, required)
                                          : states[n] == 1 && TraverseStationLink(store, s.name, t, names, required);
            if (linked) {
                target = j;
                return pass == 1 ? 2 : 1;
            }
        }
    }
    return 0;
}

std::int64_t KxTraverseSearch::SeekTraverse(const KxObsData& store, KxPointArray& points, const KxObsNameTable& names,
                                            const KxIntArray& selection, unsigned required, KxUIntArray& result)
{
    result.RemoveAll();
    if (names.GetCount() < 3)
        return 0;
    // Both limits must be exceeded to refuse: 1500 names with 800 targets are still searched.
    if (names.GetCount() > kTraverseMaxNames && store.CountTargets(false) > kTraverseMaxTargets)
        return 0;
    if (required == kxObsHeight)
        return SeekHeightTraverse(store, points, names, selection, result);
    // 0 is a name that may not be entered as a station, 1 a free station and -1 one already used.
    States states(names.GetCount(), 0);
    for (std::int64_t k = 0; k < selection.GetSize(); ++k) {
        const std::int64_t n = selection.GetAt(k);
        // Indices outside the table are ignored, and so are selected names without a station, from
        // which the path could not go on.
        if (n >= 0 && n < names.GetCount() && store.FindStation(names.GetName(n)) >= 0)
            states[n] = 1;
    }
    return TraverseDescent(store, points, names, required, states, result).Run();
}

namespace
{
/// One height connection of a height traverse: its end points (name indices) and its label (see below).
struct HeightLink
{
    std::int64_t station;
    std::int64_t target;
    std::int64_t label;
};

// Finds the root and shortens the way for later calls by linking visited entries to their
// grandparent: in the chain 3, 2, 1, 0 a call for 3 leaves it pointing at 1.
std::int64_t HeightRoot(QList<std::int64_t>& parent, std::int64_t i)
{
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

/// The walk of one start: from the outside connection's known point into the component until a second known point.
bool HeightWalk(const QList<HeightLink>& component, const HeightLink& start, const QList<bool>& hasHeight,
                const QList<bool>& selected, KxUIntArray& result)
{
    result.RemoveAll();
    // A start has a negative label, so exactly one of its ends is selected; the other is the known
    // point the walk comes from.
    const std::int64_t outside = selected[start.station] ? start.target : start.station;
    const std::int64_t inside = outside == start.station ? start.target : start.station;
    QList<std::int64_t> path{outside, inside};
    for (;;) {
        // Keeps the first point that leads on, but the scan continues, because a later connection
        // may reach a point with a height and end the walk at once.
        std::int64_t next = -1;
        for (qsizetype i = 0; i < component.size(); ++i) {
            const HeightLink& c = component[i];
            kxw::Trace(QStringLiteral("ObsData.SeekHeightTraverse-03: i=%Id st=%Id tg=%Id"), static_cast<std::int64_t>(i),
                       c.station, c.target);
            const std::int64_t last = path.last();
            if (c.station != last && c.target != last)
                continue;
            const std::int64_t other = c.station == last ? c.target : c.station;
            // The first step from the inside point must use a connection between selected points:
            // with A and B known and only P selected, A, P, B is not accepted.
            if (path.contains(other) || (path.size() == 2 && c.label < 0))
                continue;
            if (hasHeight[other]) {
                path.append(other);
                for (const std::int64_t p : path)
                    result.Add(static_cast<std::uint64_t>(p + 1));
                return true;
            }
            if (next < 0)
                next = other;
        }
        if (next < 0)
            break;
        path.append(next);
    }
    for (const std::int64_t p : path)
        result.Add(static_cast<std::uint64_t>(p + 1));
    return false;
}
} // namespace

// The labels: +(m + 1) for a connection between two selected points, -(m + 1) from a selected point to an
// unselected one with a height, 0 otherwise; connections that share a point take the smallest absolute label of
// their component (a union-find in place of relabelling pair by pair), each keeping its sign.
std::int64_t KxTraverseSearch::SeekHeightTraverse(const KxObsData& store, KxPointArray& points,
                                                  const KxObsNameTable& names, const KxIntArray& selection,
                                                  KxUIntArray& result)
{
    result.RemoveAll();
    const std::int64_t count = names.GetCount();
    QList<bool> selected(count, false);
    for (std::int64_t k = 0; k < selection.GetSize(); ++k) {
        if (selection.GetAt(k) >= 0 && selection.GetAt(k) < count)
            selected[selection.GetAt(k)] = true;
    }
    QList<bool> hasHeight(count, false);
    for (std::int64_t n = 0; n < count; ++n)
        hasHeight[n] = (KxBestPoint::GetPointValidity(points, names.GetName(n)) & 4u) != 0;
    QList<HeightLink> links;
    std::int64_t m = 0;
    for (const KxObsStationRecord& station : store.GetStations()) {
        const std::int64_t s = names.Find(station.name);
        for (const KxObsTarget& target : station.targets) {
            // Counted before the names are checked, so the number is the target's place in the
            // store. It starts at 1 because the sign tells the kind of connection.
            ++m;
            const std::int64_t t = names.Find(target.name);
            if (s < 0 || t < 0)
                continue;
            if (selected[s] && selected[t])
                links.append({s, t, m});
            else if ((selected[s] && hasHeight[t]) || (selected[t] && hasHeight[s]))
                links.append({s, t, -m});
        }
    }
    QList<std::int64_t> parent(count);
    for (std::int64_t n = 0; n < count; ++n)
        parent[n] = n;
    // Known points outside the selection join as well, so two groups touching the same known point
    // become one component.
    for (const HeightLink& c : links)
        parent[HeightRoot(parent, c.station)] = HeightRoot(parent, c.target);
    QList<std::int64_t> smallest(count, 0);
    for (const HeightLink& c : links) {
        std::int64_t& label = smallest[HeightRoot(parent, c.station)];
        // 0 stands for no label yet. Labels 4, -2 and 5 in one component give 2.
        label = label == 0 ? std::abs(c.label) : std::min(label, std::abs(c.label));
    }
    QList<std::int64_t> components;
    for (const HeightLink& c : links)
        components.append(smallest[HeightRoot(parent, c.station)]);
    // Each target has its own number, so two components cannot share a smallest label; sorting
    // puts the component with the earliest connection first.
    QList<std::int64_t> order = components;
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    for (const std::int64_t a : order) {
        QList<HeightLink> component;
        QList<std::int64_t> pointsOf;
        std::int64_t inner = 0;
        std::int64_t outer = 0;
        for (qsizetype i = 0; i < links.size(); ++i) {
            if (components[i] != a)
                continue;
            const HeightLink& c = links[i];
            kxw::Trace(QStringLiteral("ObsData.SeekHeightTraverse-01: m=%Id st=%Id tg=%Id"), std::abs(c.label) - 1,
                       c.station, c.target);
            component.append(c);
            (c.label > 0 ? inner : outer) += 1;
            for (const std::int64_t p : {c.station, c.target}) {
                if (!pointsOf.contains(p))
                    pointsOf.append(p);
            }
        }
        const auto known = std::count_if(pointsOf.cbegin(), pointsOf.cend(), [&](std::int64_t p) { return hasHeight[p]; });
        // With A and B as the only known points, A to P, P to Q and Q to B just pass: one inner
        // and two outer connections. If both outer ones lead to A, one known point remains and the
        // component is skipped.
        if (inner < 1 || outer < 2 || known < 2)
            continue;
        for (const HeightLink& start : component) {
            if (start.label > 0)
                continue;
            kxw::Trace(QStringLiteral("ObsData.SeekHeightTraverse-02: m=%Id st=%Id tg=%Id"), -start.label - 1,
                       start.station, start.target);
            // The first walk that reaches a second known point decides; in the example above it
            // gives A, P, Q, B.
            if (HeightWalk(component, start, hasHeight, selected, result))
                return result.GetSize();
        }
    }
    return result.GetSize();
}
