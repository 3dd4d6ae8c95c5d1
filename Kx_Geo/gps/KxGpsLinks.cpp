#include "KxGpsLinks.h"

#include "gps/KxGpsData.h"
#include "obs/KxObsPoints.h"

#include <QHash>
#include <algorithm>
#include <numeric>

namespace KxGpsLinksSteps
{
constexpr double kUnset = 1e99;

bool Holds(std::uint32_t validity, std::uint32_t mask)
{
    return (validity & mask) == mask;
}

/// The smallest label magnitude of each connected group (baselines sharing a point name).
struct LabelUnion
{
    explicit LabelUnion(qsizetype n) : parent(static_cast<std::size_t>(n))
    {
        std::iota(parent.begin(), parent.end(), 0);
    }
    qsizetype Find(qsizetype i)
    {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    }
    void Join(qsizetype a, qsizetype b)
    {
        a = Find(a), b = Find(b);
        if (a != b) parent[std::max(a, b)] = std::min(a, b);
    }
    std::vector<qsizetype> parent;
};
} // namespace KxGpsLinksSteps

KxGpsLinks::KxGpsLinks(const KxGpsData& data) : m_data(data) {}

std::uint32_t KxGpsLinks::Validity(const KxObsPoints& points, std::int64_t index)
{
    using namespace KxGpsLinksSteps;
    if (index < 0 || index >= points.PointCount()) return 0;
    const KxPoint3D p = points.Position(index);
    return (p.x < kUnset ? 1u : 0u) | (p.y < kUnset ? 2u : 0u) | (p.z < kUnset ? 4u : 0u);
}

bool KxGpsLinks::CheckLink(std::int64_t count, std::uint32_t mask) const
{
    const KxObsPoints* points = m_data.GetPoints();
    if (!points || points->PointCount() < count) return false;
    QSet<std::int64_t> counted;
    const auto take = [&](const QString& name) {
        const std::int64_t index = points->FindPoint(name);
        if (index < 0 || counted.contains(index) || !KxGpsLinksSteps::Holds(Validity(*points, index), mask))
            return false;
        counted.insert(index);
        return static_cast<std::int64_t>(counted.size()) >= count;
    };
    for (const KxGpsStation& station : m_data.GetStations()) {
        if (!station.IsKnown()) continue;
        if (take(station.GetName())) return true;
        for (const KxGpsTarget& t : station.GetTargets())
            if (take(t.name)) return true;
    }
    return false;
}

std::int64_t KxGpsLinks::SeekTraverse(const QStringList& names, const QList<std::uint32_t>& validity,
                                      const QSet<qsizetype>& given, std::uint32_t mask, QList<std::uint32_t>& out) const
{
    using namespace KxGpsLinksSteps;
    out.clear();
    if (names.size() <= 2) return 0;
    QHash<QString, qsizetype> index;
    for (qsizetype i = 0; i < names.size(); ++i)
        index.insert(names[i], i);
    const auto valid = [&](qsizetype i) { return i >= 0 && i < validity.size() ? validity[i] : 0u; };
    QList<Baseline> baselines;
    std::int64_t k = 0;
    for (const KxGpsStation& station : m_data.GetStations()) {
        const qsizetype from = index.value(station.GetName(), -1);
        for (const KxGpsTarget& t : station.GetTargets()) {
            Baseline b{from, index.value(t.name, -1), 0};
            ++k;
            const bool gFrom = given.contains(b.from), gTo = given.contains(b.to);
            if (gFrom && gTo)
                b.label = k;
            else if ((gFrom && Holds(valid(b.to), mask)) || (gTo && Holds(valid(b.from), mask)))
                b.label = -k;
            baselines.append(b);
        }
    }
    // Labelled baselines sharing a point name take the smallest magnitude of their group, each keeping its sign.
    LabelUnion groups(baselines.size());
    QHash<qsizetype, qsizetype> firstAt;
    for (qsizetype i = 0; i < baselines.size(); ++i) {
        if (baselines[i].label == 0) continue;
        for (qsizetype end : {baselines[i].from, baselines[i].to}) {
            const auto it = firstAt.constFind(end);
            if (it == firstAt.constEnd())
                firstAt.insert(end, i);
            else
                groups.Join(*it, i);
        }
    }
    for (Baseline& b : baselines)
        if (b.label != 0) {
            const std::int64_t g = std::abs(baselines[groups.Find(&b - baselines.data())].label);
            b.label = b.label > 0 ? g : -g;
        }
    std::int64_t length = 0;
    for (std::int64_t g = 1; g <= static_cast<std::int64_t>(baselines.size()); ++g) {
        QList<Baseline> group;
        QSet<qsizetype> marked, usable;
        int positive = 0, other = 0;
        for (const Baseline& b : baselines) {
            if (std::abs(b.label) != g) continue;
            group.append(b);
            (b.label > 0 ? positive : other) += 1;
            marked.insert(b.from), marked.insert(b.to);
        }
        for (qsizetype p : marked)
            if (Holds(valid(p), mask)) usable.insert(p);
        if (positive < 1 || other <= 1 || usable.size() <= 1) continue;
        for (const Baseline& start : group) {
            if (start.label != -g) continue;
            const std::int64_t found = ChainFrom(group, start, usable, out);
            length = out.size();
            if (found > 0) return found;
        }
    }
    return length;
}

std::int64_t KxGpsLinks::ChainFrom(const QList<Baseline>& group, const Baseline& start, const QSet<qsizetype>& usable,
                                   QList<std::uint32_t>& out) const
{
    out.clear();
    const bool fromFirst = usable.contains(start.from);
    out.append(static_cast<std::uint32_t>((fromFirst ? start.from : start.to) + 1));
    out.append(static_cast<std::uint32_t>((fromFirst ? start.to : start.from) + 1));
    for (;;) {
        qsizetype pending = -1;
        for (const Baseline& b : group) {
            const auto last = static_cast<qsizetype>(out.last()) - 1;
            qsizetype other = -1;
            if (b.from == last)
                other = b.to;
            else if (b.to == last)
                other = b.from;
            if (other < 0 || out.contains(static_cast<std::uint32_t>(other + 1))) continue;
            if (out.size() == 2 && b.label <= 0) continue;
            if (usable.contains(other)) {
                out.append(static_cast<std::uint32_t>(other + 1));
                return out.size();
            }
            if (pending < 0) pending = other;
        }
        if (pending < 0) return 0;
        out.append(static_cast<std::uint32_t>(pending + 1));
    }
}

bool KxGpsLinks::SelectStation(std::int64_t station, bool select) const
{
    const KxObsPoints* points = m_data.GetPoints();
    const KxGpsStation* s = m_data.GetStation(station);
    if (!points || !s) return false;
    bool changed = false;
    const std::int64_t own = points->FindPoint(s->GetName());
    for (const KxGpsTarget& t : s->GetTargets()) {
        for (std::int64_t index : {own, points->FindPoint(t.name)})
            if (index >= 0 && points->SetSelected(index, select)) changed = true;
    }
    return changed;
}

bool KxGpsLinks::SelectByObs(int select) const
{
    bool changed = false;
    for (std::int64_t s = 0; s < m_data.GetStationCount(); ++s)
        changed = SelectStation(s, select == 1) || changed;
    return changed;
}

bool KxGpsLinks::SelectByStation(std::int64_t station, int select) const
{
    if (station < 0 || station >= m_data.GetStationCount()) return false;
    return SelectStation(station, select == 1);
}
