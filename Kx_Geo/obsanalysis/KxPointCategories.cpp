/*
 * Sorts the points named in the observations into reference stations, stations, linking and polar
 * points, and numbers the connected networks they form. Examine collects the admitted names into a
 * table and then walks the same stations again to set categories, count links and join networks;
 * the per-point lists share the table's indices. Join and Root work on a union-find that
 * NumberNetworks resolves into final numbers and then drops. ExamineNodes builds on the names of
 * the last Examine, and Release clears everything.
 */
#include "obsanalysis/KxPointCategories.h"

#include "gps/KxGpsData.h"
#include "obs/KxObsData.h"
#include "obs/KxObsPoints.h"
#include "obsanalysis/KxObsAnalysisTexts.h"

#include <QStringList>
#include <algorithm>

namespace
{
/// The validity word of the named project point (3 plan position, 4 height, 0x100 network point), 0 when none.
unsigned CategoryProjectValidity(const KxObsPoints& project, const QString& name)
{
    const std::int64_t index = project.FindPoint(name);
    if (index < 0)
        return 0;
    const KxPoint3D p = project.Position(index);
    unsigned validity = 0;
    // A network point with both plan position and height ends up as 3 + 4 + 0x100 = 0x107.
    if (p.ValidXY())
        validity |= 3u;
    if (p.ValidZ())
        validity |= 4u;
    if (project.NetIndex(index) >= 0)
        validity |= 0x100u;
    return validity;
}
} // namespace

bool KxPointCategories::PassesFilter(const KxObsTarget& target, unsigned what)
{
    switch (what) {
    case kxObsPartPlan:
        return target.Has(kxObsDistance | kxObsDirection);
    case kxObsPartHeight:
        return target.Has(kxObsHeight);
    case kxObsPartBoth:
        return target.Has(kxObsValueFlags);
    default:
        return true;
    }
}

namespace
{
/// One station of the table: its name, whether it is a GNSS reference station, and the names of its targets that
/// pass the filter.
struct CategoryStation
{
    QString name;
    bool reference = false;
    QStringList targets;
};

QList<CategoryStation> CategoryStations(const KxObsData& store, unsigned what, const KxGpsData* gnss)
{
    QList<CategoryStation> stations;
    for (const KxObsStationRecord& station : store.GetStations()) {
        CategoryStation s{station.name, false, {}};
        for (const KxObsTarget& target : station.targets)
            if (KxPointCategories::PassesFilter(target, what)) s.targets.append(target.name);
        stations.append(s);
    }
    // GNSS stations come after the terrestrial ones, and their targets are taken without regard to
    // the filter.
    if (gnss)
        for (const KxGpsStation& station : gnss->GetStations()) {
            CategoryStation s{station.GetName(), true, {}};
            for (const KxGpsTarget& target : station.GetTargets())
                s.targets.append(target.name);
            stations.append(s);
        }
    return stations;
}
} // namespace

std::int64_t KxPointCategories::Examine(const KxObsData& store, const KxObsPoints* project, unsigned validity,
                                        unsigned what, bool strict, const KxGpsData* gnss)
{
    Release();
    // Validity 0 admits any name, even without a project. Otherwise every bit asked must be
    // present: 7 turns away a point that has just a plan position (3).
    const auto admitted = [&](const QString& name) {
        if (validity == 0)
            return true;
        return project && (CategoryProjectValidity(*project, name) & validity) == validity;
    };
    const QList<CategoryStation> stations = CategoryStations(store, what, gnss);
    // A station's own name is entered from inside the target loop, so a station with no target
    // left by the filter adds nothing.
    for (const CategoryStation& station : stations)
        for (const QString& target : station.targets) {
            if (admitted(station.name))
                m_names.Add(station.name);
            if (admitted(target))
                m_names.Add(target);
        }
    m_names.Finish();
    const std::int64_t count = m_names.GetCount();
    if (count == 0)
        return 0;
    m_categories = QList<int>(count, kNone);
    m_networks = QList<std::int64_t>(count, 0);
    m_links = QList<std::int64_t>(count, 0);
    m_parent = QList<std::int64_t>(count, -1);
    QList<std::int64_t> firstStation(count, -1);
    for (qsizetype si = 0; si < stations.size(); ++si) {
        const std::int64_t s = m_names.Find(stations[si].name);
        // A station overrides what the name was as a target, and a reference station is never
        // lowered to a plain one. As targets change only kNone and kPolar below, a station's
        // category also survives being sighted later.
        if (s >= 0 && m_categories[s] != kReference)
            m_categories[s] = stations[si].reference ? kReference : kStation;
        for (const QString& target : stations[si].targets) {
            const std::int64_t t = m_names.Find(target);
            if (t < 0)
                continue;
            // A polar point becomes linking when a second station entry sights it. With strict a
            // repeated sight from the same entry is enough: a point sighted twice from one set-up
            // stays polar without strict and turns linking with it. Two set-ups of one name are
            // separate entries.
            if (m_categories[t] == kPolar && (strict || firstStation[t] != si)) {
                m_categories[t] = kLinking;
            } else if (m_categories[t] == kNone) {
                m_categories[t] = kPolar;
                firstStation[t] = si;
            }
            // The station index may be -1 here when its name was not admitted; Join then numbers
            // the target's network alone.
            Join(s, t);
            // Counts sights, not distinct neighbours: a target repeated in a station adds to both
            // ends each time.
            ++m_links[t];
            if (s >= 0)
                ++m_links[s];
        }
    }
    NumberNetworks();
    return count;
}

std::int64_t KxPointCategories::Root(std::int64_t index)
{
    // Halves the path on the way up by hanging a point onto its grandparent, which keeps later
    // searches short. A root has parent -1.
    while (m_parent[index] >= 0 && m_parent[m_parent[index]] >= 0) {
        m_parent[index] = m_parent[m_parent[index]];
        index = m_parent[index];
    }
    return m_parent[index] >= 0 ? m_parent[index] : index;
}

// The numbers follow the described rule - a new number for two unnumbered names, the one number when one end has
// it, the smaller when both have one - kept on the roots of a union-find, so that renumbering the larger network
// costs nothing. A station outside the table numbers its target alone.
void KxPointCategories::Join(std::int64_t station, std::int64_t target)
{
    const std::int64_t rt = Root(target);
    if (station < 0 || Root(station) == rt) {
        if (m_networks[rt] == 0)
            m_networks[rt] = ++m_issued;
        return;
    }
    const std::int64_t rs = Root(station);
    // With 2 and 5 the joined network gets 2. With 0 and 4 the minimum is 0, so the maximum 4 is
    // taken; 0 and 0 draw a new number.
    std::int64_t number = std::min(m_networks[rs], m_networks[rt]);
    if (number == 0)
        number = std::max(m_networks[rs], m_networks[rt]);
    if (number == 0)
        number = ++m_issued;
    // Only a root's number is valid from now on; the one left at the former root is out of date,
    // so numbers must be read through Root.
    m_parent[rt] = rs;
    m_networks[rs] = number;
}

void KxPointCategories::NumberNetworks()
{
    const std::int64_t count = m_names.GetCount();
    QList<std::int64_t> issued(count);
    // Gathered in a separate list because the loop below overwrites the root numbers that other
    // points still need.
    for (std::int64_t i = 0; i < count; ++i)
        issued[i] = m_networks[Root(i)];
    QList<std::int64_t> used = issued;
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    used.removeAll(0);
    // Joins leave gaps in the issued numbers, which are closed here: 1, 3, 3, 0 becomes 1, 2, 2,
    // 0, where 0 means no network.
    for (std::int64_t i = 0; i < count; ++i) {
        m_networks[i] =
            issued[i] == 0 ? 0 : std::lower_bound(used.cbegin(), used.cend(), issued[i]) - used.cbegin() + 1;
    }
    m_networkCount = used.size();
    // Without the parents Root and Join cannot run again until Examine sets up new ones.
    m_parent.clear();
}

int KxPointCategories::Release()
{
    const bool had = m_names.GetCount() > 0;
    ReleaseNodes();
    m_names = KxObsNameTable();
    m_categories.clear();
    m_networks.clear();
    m_links.clear();
    m_parent.clear();
    m_issued = 0;
    m_networkCount = 0;
    return had ? 1 : 0;
}

int KxPointCategories::GetPointCategory(std::int64_t index) const
{
    // -1 is accepted so that the result of a failed name search can be passed straight in; any
    // other index must lie within the table.
    return index == -1 ? kNone : m_categories.at(index);
}

int KxPointCategories::GetPointCategory(std::int64_t index, QString& text) const
{
    const int category = GetPointCategory(index);
    // The category is the position in the list of words separated by bars; a list that is too
    // short gives an empty text.
    text = category == kNone ? QString() : kxobsanalysis::Text(21250).split(QLatin1Char('|')).value(category);
    return category;
}

std::int64_t KxPointCategories::ExamineNodes(const KxObsData& store)
{
    // The nodes are found for the names of the table, so Examine has to come first; without names
    // the result is 0.
    ReleaseNodes();
    if (m_names.GetCount() == 0)
        return 0;
    store.DetectHeightNodes(m_names.GetNames(), m_nodes, nullptr, true);
    return m_names.GetCount();
}

int KxPointCategories::ReleaseNodes()
{
    const bool had = !m_nodes.isEmpty();
    m_nodes.clear();
    return had ? 1 : 0;
}

std::vector<std::int64_t> KxPointCategories::PointsOfCategories(const KxObsData& store, const KxObsPoints& project,
                                                                bool references, bool stations, bool linking,
                                                                bool polar)
{
    const bool asked[4] = {references, stations, linking, polar};
    std::vector<std::int64_t> points;
    // Uses this object's own table, so the result of an earlier Examine is lost and nothing is
    // kept afterwards.
    Examine(store, &project, 0, kxObsPartAll, false);
    // Runs over the project's points, so observed names unknown to the project drop out and the
    // indices come back in ascending order.
    for (std::int64_t i = 0; i < project.PointCount(); ++i) {
        const int category = GetPointCategory(GetPointIndex(project.PointName(i)));
        if (category >= kReference && category <= kPolar && asked[category])
            points.push_back(i);
    }
    Release();
    return points;
}
