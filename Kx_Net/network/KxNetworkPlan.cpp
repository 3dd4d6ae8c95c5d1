// KxNetwork: a planned network from the design stations - observations whose values come from the coordinates.

#include "network/KxNetwork.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "network/KxDesignStation.h"
#include "points/KxPointArray.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

namespace
{
constexpr double kPlanGonPerRadian = 200.0 / 3.14159265358979323846;

struct PlanPoint
{
    double x = 0, y = 0, z = 0;
    std::uint32_t validity = 0;
    bool Position() const { return (validity & 3u) == 3u; }
    bool Height() const { return (validity & 4u) != 0; }
};

double PlanBearing(const PlanPoint& a, const PlanPoint& b)
{
    const double t = std::atan2(b.x - a.x, b.y - a.y) * kPlanGonPerRadian;
    return t < 0 ? t + 400.0 : t;
}
} // namespace

int KxNetwork::CreatePlan(const std::vector<KxDesignStation>& stations, const QString& title,
                          const std::vector<KxPlanControl>& controls)
{
    if (!m_pPoints)
        return 0;
    std::vector<std::int64_t> points;
    for (const KxDesignStation& s : stations) {
        points.push_back(s.point);
        for (const KxDesignTarget& t : s.targets)
            points.push_back(t.point);
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    std::erase_if(points, [this](std::int64_t p) { return p < 0 || p >= m_pPoints->GetCount(); });
    SetNetPoints(points.data(), static_cast<std::int64_t>(points.size()));
    auto at = [this](std::int64_t store) {
        PlanPoint p;
        p.validity = m_pPoints->GetPoint(store, &p.x, &p.y, &p.z);
        return p;
    };
    std::vector<KxNetObs> table;
    std::vector<unsigned> sets;
    try {
        for (const KxPlanControl& c : controls) {
            const std::int64_t index = GetNetIndexOfPoint(c.point);
            if (index >= 0 && c.component >= 1 && c.component <= 3 && AcceptControlMark(c.component))
                table.push_back({kxNetFixed, 0, index + 1, c.component, 0.0, static_cast<double>(c.micrometres) * 1e-6});
        }
        KxDatum* datum = m_project.GetDatum();
        const bool wgs = datum && datum->IsValid(1);
        for (const KxDesignStation& s : stations) {
            const std::int64_t from = GetNetIndexOfPoint(s.point);
            if (from < 0)
                continue;
            const PlanPoint a = at(s.point);
            unsigned directions = 0;
            for (const KxDesignTarget& t : s.targets) {
                const std::int64_t to = GetNetIndexOfPoint(t.point);
                if (to < 0 || to == from)
                    continue;
                const PlanPoint b = at(t.point);
                const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
                const double horizontal = std::hypot(dx, dy);
                auto plan = [&](int type, KxDesignTarget::Planned kind, double value, bool possible) {
                    if (possible && t.Plans(kind) && IsObsTypeOfKind(type, 0))
                        table.push_back({type, t.group, from + 1, to + 1, value, t.sigmas[kind]});
                    return possible && t.Plans(kind) && IsObsTypeOfKind(type, 0);
                };
                const bool plane = a.Position() && b.Position();
                const bool heights = a.Height() && b.Height();
                plan(kxNetSlopeDistance, KxDesignTarget::kSlopeDistance, std::hypot(horizontal, dz), plane && heights);
                plan(kxNetDistance, KxDesignTarget::kDistance, horizontal, plane);
                directions += plan(kxNetDirection, KxDesignTarget::kDirection, plane ? PlanBearing(a, b) : 0, plane);
                plan(kxNetBearing, KxDesignTarget::kBearing, plane ? PlanBearing(a, b) : 0, plane);
                plan(kxNetLevelled, KxDesignTarget::kLevelled, dz, heights);
                plan(kxNetHeight, KxDesignTarget::kHeight, dz, heights);
                plan(kxNetZenith, KxDesignTarget::kZenith, std::atan2(horizontal, dz) * kPlanGonPerRadian,
                     plane && heights);
                double wa[3] = {}, wb[3] = {};
                const bool baseline = wgs && plane && heights && t.Plans(KxDesignTarget::kBaselineX) &&
                                      t.Plans(KxDesignTarget::kBaselineY) && t.Plans(KxDesignTarget::kBaselineZ) &&
                                      IsObsTypeOfKind(kxNetBaseline, 0) &&
                                      datum->TerrestrialToWgs(a.x, a.y, a.z, wa, 1) &&
                                      datum->TerrestrialToWgs(b.x, b.y, b.z, wb, 1);
                for (int k = 0; baseline && k < 3; ++k)
                    table.push_back({kxNetBaseline, t.group, from + 1, to + 1, wb[k] - wa[k],
                                     t.sigmas[KxDesignTarget::kBaselineX + k]});
            }
            if (directions)
                sets.push_back(directions);
        }
    } catch (const std::bad_alloc&) {
        m_pPoints->NetSubset().ClearFlags();
        return 0;
    }
    // The direction records stand in set order; TakeTable keeps their order when it groups by kind.
    TakeTable(std::move(table), std::move(sets));
    if (m_table.empty()) {
        m_pPoints->NetSubset().ClearFlags();
        return 0;
    }
    SortObs(0, nullptr);
    CleanObs(nullptr);
    SetMeasured(0);
    SetTitle(title);
    m_state = kReady;
    return 1;
}

// ---- Merging two networks --------------------------------------------------------------------------------------

QStringList KxNetwork::GetNetPointNames() const
{
    QStringList names;
    for (std::int64_t i = 0; i < m_netPointCount; ++i)
        names.append(GetNetPointName(i));
    return names;
}

bool KxNetwork::Merge(const QStringList& firstNames, const KxNetwork& first, const QStringList& secondNames,
                      const KxNetwork& second)
{
    if (!m_pPoints)
        return false;
    // The project point of every name of both networks; a name the project lost stops the merge.
    auto stores = [this](const QStringList& names, std::vector<std::int64_t>& out) {
        for (const QString& name : names) {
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
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    SetNetPoints(all.data(), static_cast<std::int64_t>(all.size()));
    std::vector<KxNetObs> table;
    std::vector<unsigned> sets;
    std::vector<std::array<std::int64_t, 3>> pairs;
    try {
        auto take = [&](const KxNetwork& from, const std::vector<std::int64_t>& map) {
            auto renumber = [&](std::int64_t d) {
                return d >= 1 && d <= static_cast<std::int64_t>(map.size())
                           ? GetNetIndexOfPoint(map[static_cast<std::size_t>(d - 1)]) + 1
                           : 0;
            };
            for (std::int64_t i = 0; i < from.GetObsCount(); ++i) {
                KxNetObs r = from.GetObs(i);
                r.from = renumber(r.from);
                if (r.type != kxNetFixed)
                    r.to = renumber(r.to);
                table.push_back(r);
            }
            sets.insert(sets.end(), from.GetSetSizes().begin(), from.GetSetSizes().end());
            for (std::int64_t k = 0; k < from.GetDistancePairCount(); ++k) {
                std::int64_t s = 0, t = 0;
                const unsigned kind = from.GetDistancePair(k, &s, &t);
                pairs.push_back({renumber(s), renumber(t), kind});
            }
        };
        take(first, a);
        take(second, b);
    } catch (const std::bad_alloc&) {
        m_pPoints->NetSubset().ClearFlags();
        return false;
    }
    TakeTable(std::move(table), std::move(sets));
    for (const auto& [s, t, kind] : pairs)
        AddDistancePair(s, t, static_cast<unsigned>(kind));
    if (m_title.isEmpty())
        m_title = first.m_title;
    return Setup();
}
