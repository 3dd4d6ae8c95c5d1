// KxNetwork: a planned network from the design stations - observations whose values come from the coordinates.

#include "network/KxNetwork.h"

#include "api/KxProject.h"
#include "network/KxDesignStation.h"
#include "points/KxPointArray.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

namespace kxnetworkplan
{
/// The design wizard's target in the builder's slots.
KxNetPlanTarget PlanTarget(const KxDesignTarget& t)
{
    KxNetPlanTarget p;
    p.target = t.point;
    p.group = t.group;
    // Pairing by name keeps the two enumerations independent of each other's order. A planned
    // quantity without a row here would leave its slot at the default sigma, so a new kind needs a
    // row as well.
    const std::pair<KxNetPlanTarget::Slot, KxDesignTarget::Planned> mapping[] = {
        {KxNetPlanTarget::kE, KxDesignTarget::kDistance},   {KxNetPlanTarget::kR, KxDesignTarget::kDirection},
        {KxNetPlanTarget::kK, KxDesignTarget::kBearing},    {KxNetPlanTarget::kL, KxDesignTarget::kLevelled},
        {KxNetPlanTarget::kH, KxDesignTarget::kHeight},     {KxNetPlanTarget::kD, KxDesignTarget::kSlopeDistance},
        {KxNetPlanTarget::kV, KxDesignTarget::kZenith},     {KxNetPlanTarget::kDX, KxDesignTarget::kBaselineX},
        {KxNetPlanTarget::kDY, KxDesignTarget::kBaselineY}, {KxNetPlanTarget::kDZ, KxDesignTarget::kBaselineZ}};
    for (const auto& [slot, planned] : mapping)
        p.sigma[static_cast<std::size_t>(slot)] = t.sigmas[static_cast<std::size_t>(planned)];
    return p;
}
} // namespace kxnetworkplan

// Fixes the network's points first, lets the builder derive records from their coordinates,
// filters these by network kind and then runs the usual preparation of a loaded table. False means
// no points object, no memory or no record left after filtering.
bool KxNetwork::BuildPlannedNetwork(std::span<const KxNetPlanStation> stations, const QString& title,
                                    std::span<const KxNetPlanControl> controls)
{
    if (!m_pPoints) return false;
    std::vector<std::int64_t> points = KxNetPlanBuilder::NetworkPoints(stations);
    // Stations can name points the project does not hold. These are dropped before the network
    // numbering is set up, since GetPoint is later called with store indices.
    std::erase_if(points, [this](std::int64_t p) { return p < 0 || p >= m_pPoints->GetCount(); });
    // This defines the network numbering that the networkIndex callback looks up, so it has to
    // come before the build.
    SetNetPoints(points.data(), static_cast<std::int64_t>(points.size()));
    const std::int64_t wanted =
        KxNetPlanBuilder::CountObservations(stations) + static_cast<std::int64_t>(controls.size()) + kGrowth;
    std::vector<KxNetObs> table;
    std::vector<unsigned> sets;
    try {
        // A refused allocation is turned into bad_alloc so that it shares the cleanup in the
        // handler below.
        if (!AllocObsTable(wanted)) throw std::bad_alloc();
        KxNetPlanBuilder::Project project;
        project.networkIndex = [this](std::int64_t store) { return GetNetIndexOfPoint(store); };
        project.coordinates = [this](std::int64_t store) {
            std::array<double, 3> at{};
            m_pPoints->GetPoint(store, &at[0], &at[1], &at[2]);
            return at;
        };
        project.toWgs = GridToWgs(true);
        for (const KxNetPlanBuilder::Record& r : KxNetPlanBuilder::Build(stations, controls, project)) {
            const bool control = r.obs.type == kxNetFixed;
            // A control record carries its coordinate component in "to", not a point, and so is
            // checked by component; the others are checked by type against the network's kind.
            if (control ? !AcceptControlMark(r.obs.to) : !IsObsTypeOfKind(r.obs.type, 0)) continue;
            table.push_back(r.obs);
            // A positive setArg opens a direction set, a negative one extends the last set, and
            // zero touches none: +1, -1, -1 gives one set of size 3. Counting after the filter
            // keeps the sizes equal to the records really taken.
            if (r.setArg > 0) sets.push_back(1);
            if (r.setArg < 0 && !sets.empty()) ++sets.back();
        }
    } catch (const std::bad_alloc&) {
        // SetNetPoints has already chosen the points, so the subset flags are cleared again when
        // no network comes about.
        m_pPoints->NetSubset().ClearFlags();
        return false;
    }
    // The records come grouped by kind, the directions in set order: TakeTable keeps that order.
    TakeTable(std::move(table), std::move(sets));
    if (m_table.empty()) {
        m_pPoints->NetSubset().ClearFlags();
        return false;
    }
    CheckPointsAfterLoad();
    SortObs(0, nullptr);
    FixUnobservedCoordinates(nullptr);
    CleanObs(nullptr);
    SetMeasured(0);
    SetTitle(title);
    // The state changes last, after the table has been checked, sorted and completed.
    m_state = kReady;
    return true;
}

// Translates the wizard's stations and control marks into the builder's structures and answers 1
// or 0 for the result of BuildPlannedNetwork.
int KxNetwork::CreatePlan(const std::vector<KxDesignStation>& stations, const QString& title,
                          const std::vector<KxPlanControl>& controls)
{
    std::vector<KxNetPlanStation> plan;
    for (const KxDesignStation& s : stations) {
        KxNetPlanStation& station = plan.emplace_back();
        station.point = s.point;
        for (const KxDesignTarget& t : s.targets)
            station.targets.push_back(kxnetworkplan::PlanTarget(t));
    }
    std::vector<KxNetPlanControl> marks;
    for (const KxPlanControl& c : controls)
        marks.push_back({c.point, c.component, c.micrometres});
    return BuildPlannedNetwork(plan, title, marks) ? 1 : 0;
}

// ---- Merging two networks --------------------------------------------------------------------------------------

QStringList KxNetwork::GetNetPointNames() const
{
    // The position in this list is the network index, so record number d belongs to entry d - 1.
    // Merge relies on that relation for the name lists it receives.
    QStringList names;
    for (std::int64_t i = 0; i < m_netPointCount; ++i)
        names.append(GetNetPointName(i));
    return names;
}

namespace kxnetworkplan
{
/// The groups of the second network's records of the types 2 to 9 in a merge: per type, the groups the first
/// network does not use form an ascending list, and each group the second network uses, in ascending order, is
/// given the first group still in that list, group 9 once the list is used up.
using GroupMap = std::array<std::array<std::int32_t, 10>, 10>;

// If the first network uses groups 0 and 1 of a type and the second uses 0 and 3, then 0 becomes 2
// and 3 stays 3. Groups the second network does not use map to themselves.
GroupMap SecondGroups(const KxNetwork& first, const KxNetwork& second)
{
    std::array<std::array<bool, 10>, 10> firstUses{};
    std::array<std::array<bool, 10>, 10> secondUses{};
    auto note = [](const KxNetwork& network, std::array<std::array<bool, 10>, 10>& uses) {
        for (std::int64_t i = 0; i < network.GetObsCount(); ++i) {
            const KxNetObs& r = network.GetObs(i);
            if (r.type >= 2 && r.type <= 9 && r.group >= 0 && r.group <= 9)
                uses[static_cast<std::size_t>(r.type)][static_cast<std::size_t>(r.group)] = true;
        }
    };
    note(first, firstUses);
    note(second, secondUses);
    GroupMap map{};
    for (std::size_t type = 0; type < 10; ++type) {
        std::size_t free = 0;
        for (std::size_t group = 0; group < 10; ++group) {
            map[type][group] = static_cast<std::int32_t>(group);
            if (!secondUses[type][group]) continue;
            while (free < 10 && firstUses[type][free])
                ++free;
            map[type][group] = free < 10 ? static_cast<std::int32_t>(free++) : 9;
        }
    }
    return map;
}
} // namespace kxnetworkplan

// Finds the points of both networks by name, numbers their union anew and appends the second
// network's records to the first's. The name lists must be in the order of the point numbers in
// the records.
bool KxNetwork::Merge(const QStringList& firstNames, const KxNetwork& first, const QStringList& secondNames,
                      const KxNetwork& second)
{
    if (!m_pPoints)
        return false;
    // The project point of every name of both networks; a name the project lost stops the merge.
    auto stores = [this](const QStringList& names, std::vector<std::int64_t>& out) {
        for (const QString& name : names) {
            // Names are compared in a zero-filled buffer of 16 characters plus terminator; longer
            // names are cut to 16.
            char16_t stored[17] = {};
            for (int k = 0; k < 16 && k < name.size(); ++k)
                stored[k] = name.at(k).unicode();
            std::int64_t range[2] = {-1, -1};
            const std::int64_t index = m_pPoints->GetIndex(stored, range);
            if (index < 0)
                return false;
            out.push_back(index);
        }
        return true;
    };
    std::vector<std::int64_t> a;
    std::vector<std::int64_t> b;
    if (!stores(firstNames, a) || !stores(secondNames, b))
        return false;
    std::vector<std::int64_t> all = a;
    all.insert(all.end(), b.begin(), b.end());
    // Sorting and removing duplicates gives a point that occurs in both networks a single number
    // in the merged one.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    SetNetPoints(all.data(), static_cast<std::int64_t>(all.size()));
    std::vector<KxNetObs> table;
    std::vector<unsigned> sets;
    std::vector<std::array<std::int64_t, 3>> pairs;
    try {
        const kxnetworkplan::GroupMap groups = kxnetworkplan::SecondGroups(first, second);
        auto take = [&](const KxNetwork& from, const std::vector<std::int64_t>& map, bool regroup) {
            // Leads from an old one-based number through the project point to the new one-based
            // number. With merged points 10, 40, 55, an old number whose project point is 40
            // becomes 2; a number outside the list becomes 0.
            auto renumber = [&](std::int64_t d) {
                return d >= 1 && d <= static_cast<std::int64_t>(map.size())
                           ? GetNetIndexOfPoint(map[static_cast<std::size_t>(d - 1)]) + 1
                           : 0;
            };
            for (std::int64_t i = 0; i < from.GetObsCount(); ++i) {
                KxNetObs r = from.GetObs(i);
                r.from = renumber(r.from);
                // In a control record "to" is the coordinate component and must survive the
                // renumbering unchanged.
                if (r.type != kxNetFixed)
                    r.to = renumber(r.to);
                if (regroup && r.type >= 2 && r.type <= 9 && r.group >= 0 && r.group <= 9)
                    r.group = groups[static_cast<std::size_t>(r.type)][static_cast<std::size_t>(r.group)];
                table.push_back(r);
            }
            // The set sizes are appended in the same network order as the records, so the first
            // network's sets stay ahead of the second's.
            sets.insert(sets.end(), from.GetSetSizes().begin(), from.GetSetSizes().end());
            for (std::int64_t k = 0; k < from.GetDistancePairCount(); ++k) {
                std::int64_t s = 0, t = 0;
                const unsigned kind = from.GetDistancePair(k, &s, &t);
                pairs.push_back({renumber(s), renumber(t), kind});
            }
        };
        take(first, a, false);
        take(second, b, true);
    } catch (const std::bad_alloc&) {
        m_pPoints->NetSubset().ClearFlags();
        return false;
    }
    TakeTable(std::move(table), std::move(sets));
    for (const auto& [s, t, kind] : pairs)
        AddDistancePair(s, t, static_cast<unsigned>(kind));
    // A title already present is kept; otherwise the first network's title is taken over.
    if (m_title.isEmpty())
        m_title = first.m_title;
    return Setup();
}
