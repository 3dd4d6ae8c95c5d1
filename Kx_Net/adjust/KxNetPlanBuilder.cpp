// KxNetPlanBuilder: the records of a planned network from the design stations (see the header).

#include "adjust/KxNetPlanBuilder.h"

#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxnetplanbuilder
{
/// The kinds in the order they are appended, with the slot of each.
struct KindSlot
{
    int kind;
    KxNetPlanTarget::Slot slot;
};
// Build appends its records in this order and CountObservations reads the same table, so a kind
// added here enters both. The GNSS components are absent because a baseline needs its three slots
// together.
constexpr KindSlot kKinds[] = {{kxNetSlopeDistance, KxNetPlanTarget::kD}, {kxNetDistance, KxNetPlanTarget::kE},
                               {kxNetDirection, KxNetPlanTarget::kR},     {kxNetBearing, KxNetPlanTarget::kK},
                               {kxNetLevelled, KxNetPlanTarget::kL},      {kxNetHeight, KxNetPlanTarget::kH},
                               {kxNetZenith, KxNetPlanTarget::kV}};

/// The value the plan would observe between the coordinates of station s and target t.
double PlannedValue(int kind, const std::array<double, 3>& s, const std::array<double, 3>& t)
{
    const double de = t[0] - s[0];
    const double dn = t[1] - s[1];
    const double dh = t[2] - s[2];
    const double hd = std::hypot(de, dn);
    switch (kind) {
    case kxNetSlopeDistance:
        return std::hypot(hd, dh);
    case kxNetDistance:
        return hd;
    case kxNetDirection:
    case kxNetBearing:
        // The direction is planned as the plain bearing, that is with an orientation of zero.
        return ArcTan(de, dn, KxAngleGon, 1);
    case kxNetLevelled:
    case kxNetHeight:
        return dh;
    case kxNetZenith:
        // Horizontal distance over height difference measures the angle from the vertical, so a
        // level sight gives 100 gon.
        return ArcTan(hd, dh, KxAngleGon, 1);
    default:
        return 0;
    }
}
} // namespace kxnetplanbuilder

bool KxNetPlanTarget::IsPlanned(Slot slot) const
{
    // The range is checked before the slot serves as an array index. The comparison is strict: a
    // standard error of exactly 1e-6, zero or a negative one leaves the slot unplanned.
    return slot >= 0 && slot < kSlots && sigma[static_cast<std::size_t>(slot)] > kPlanned;
}

bool KxNetPlanTarget::IsBaselinePlanned() const
{
    return IsPlanned(kDX) && IsPlanned(kDY) && IsPlanned(kDZ);
}

std::vector<std::int64_t> KxNetPlanBuilder::NetworkPoints(std::span<const KxNetPlanStation> stations)
{
    std::vector<std::int64_t> points;
    for (const KxNetPlanStation& station : stations) {
        points.push_back(station.point);
        for (const KxNetPlanTarget& target : station.targets)
            points.push_back(target.target);
    }
    // std::unique drops only neighbouring duplicates, so the sort must come first: 7, 3, 7 becomes
    // 3, 7, 7 and then 3, 7.
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

std::int64_t KxNetPlanBuilder::CountObservations(std::span<const KxNetPlanStation> stations)
{
    // Counted from the standard errors alone, without control records. Network indices and the WGS
    // 84 conversion are not consulted, so Build may return fewer observations.
    std::int64_t count = 0;
    for (const KxNetPlanStation& station : stations)
        for (const KxNetPlanTarget& target : station.targets) {
            for (const auto& kind : kxnetplanbuilder::kKinds)
                count += target.IsPlanned(kind.slot) ? 1 : 0;
            count += target.IsBaselinePlanned() ? 3 : 0;
        }
    return count;
}

std::vector<KxNetPlanBuilder::Record> KxNetPlanBuilder::Build(std::span<const KxNetPlanStation> stations,
                                                              std::span<const KxNetPlanControl> controls,
                                                              const Project& project)
{
    std::vector<Record> records;
    for (const KxNetPlanControl& control : controls) {
        const std::int64_t index = project.networkIndex(control.point);
        if (index < 0) continue;
        // Records number the points from 1, hence index + 1. The mark takes the place of the
        // target point, and 5000 micrometres become 0.005 m.
        records.push_back(
            {{kxNetFixed, 0, index + 1, control.mark, 0.0, static_cast<double>(control.micrometres) * 1e-6}, 0});
    }
    std::int64_t sets = 0;
    for (const auto& kind : kxnetplanbuilder::kKinds) {
        std::int64_t lastStation = -1;
        int lastGroup = -1;
        for (const KxNetPlanStation& station : stations) {
            const std::int64_t from = project.networkIndex(station.point);
            const std::array<double, 3> s = project.coordinates(station.point);
            for (const KxNetPlanTarget& target : station.targets) {
                const std::int64_t to = project.networkIndex(target.target);
                // Skipped targets do not touch the set state below, so they neither open a set nor
                // split one.
                if (from < 0 || to < 0 || !target.IsPlanned(kind.slot)) continue;
                const double value = kxnetplanbuilder::PlannedValue(kind.kind, s, project.coordinates(target.target));
                std::int64_t setArg = 0;
                if (kind.kind == kxNetDirection) {
                    // Only the previous direction is compared, so a group that returns later opens
                    // a new set: groups 0, 0, 1, 0 at one station give the set arguments 1, -1, 2,
                    // 3.
                    const bool opens = station.point != lastStation || target.group != lastGroup;
                    sets += opens ? 1 : 0;
                    setArg = opens ? sets : -sets;
                    lastStation = station.point;
                    lastGroup = target.group;
                }
                records.push_back({{kind.kind, target.group, from + 1, to + 1, value,
                                    target.sigma[static_cast<std::size_t>(kind.slot)]},
                                   setArg});
            }
        }
    }
    if (!project.toWgs) return records;
    for (const KxNetPlanStation& station : stations) {
        const std::int64_t from = project.networkIndex(station.point);
        const std::array<double, 3> s = project.coordinates(station.point);
        double ws[3];
        // A station that cannot be converted loses all its baselines, while its other records
        // stay.
        if (from < 0 || !project.toWgs(s.data(), ws)) continue;
        for (const KxNetPlanTarget& target : station.targets) {
            const std::int64_t to = project.networkIndex(target.target);
            const std::array<double, 3> t = project.coordinates(target.target);
            double wt[3];
            if (to < 0 || !target.IsBaselinePlanned() || !project.toWgs(t.data(), wt)) continue;
            // The three components must stay consecutive and in the order X, Y, Z, because the
            // baseline list reads them in steps of three. kDX + k relies on the neighbouring slots
            // of the enumeration.
            for (std::size_t k = 0; k < 3; ++k)
                records.push_back({{kxNetBaseline, target.group, from + 1, to + 1, wt[k] - ws[k],
                                    target.sigma[KxNetPlanTarget::kDX + k]},
                                   0});
        }
    }
    return records;
}

std::int64_t KxNetPlanBuilder::SetCount(std::span<const Record> records)
{
    // Joining directions carry a negative argument and other records 0, so only the openers count.
    return std::count_if(records.begin(), records.end(), [](const Record& r) { return r.setArg > 0; });
}
