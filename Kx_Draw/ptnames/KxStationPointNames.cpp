#include "ptnames/KxStationPointNames.h"

#include "api/KxCorridorPath.h"
#include "points/KxPointArray.h"
#include "ptnames/KxStationNameMask.h"

#include <algorithm>

namespace kxstationpointnames
{
/// Rounding of a foot computed right at an end of the reference still counts as on it (m).
constexpr double kEndTolerance = 1e-9;
} // namespace kxstationpointnames

bool KxStationPointNames::CanIncrement(const QString& mask)
{
    return !mask.contains(u'*') && !mask.contains(u'#') && !mask.contains(QStringLiteral("S.s"));
}

void KxStationPointNames::Compute(KxCorridorPath& path, const KxPointArray& store,
                                  const std::vector<std::int64_t>& points, Limits limits, const QString& mask,
                                  bool increment)
{
    m_renaming.Clear();
    m_stations.clear();
    std::vector<Kept> kept = KeepPointsOnPath(path, store, points, limits);
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.station < b.station; });
    NameKeptPoints(kept, store, mask, increment && CanIncrement(mask));
}

std::vector<KxStationPointNames::Kept> KxStationPointNames::KeepPointsOnPath(KxCorridorPath& path,
                                                                             const KxPointArray& store,
                                                                             const std::vector<std::int64_t>& points,
                                                                             Limits limits) const
{
    std::vector<Kept> kept;
    double first = 0.0;
    double last = 0.0;
    if (!path.GetStationRange(&first, &last) || !path.Prepare(first, last, limits.left, limits.right)) return kept;
    const KxCorridorBox box = path.GetBox();
    const bool all = points.empty();
    const std::int64_t count = all ? store.GetCount() : static_cast<std::int64_t>(points.size());
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t point = all ? k : points[static_cast<std::size_t>(k)];
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        const std::uint32_t validity = store.GetPoint(point, &x, &y, &z);
        if ((validity & KxPointArray::kPosition) != KxPointArray::kPosition || !box.Contains(x, y)) continue;
        double foot[2] = {0.0, 0.0};
        if (!path.FindFoot(x, y, foot)) continue;
        const double offset = foot[0];
        const double station = foot[1];
        if (station < first - kxstationpointnames::kEndTolerance || station > last + kxstationpointnames::kEndTolerance)
            continue;
        if (offset < limits.left || offset > limits.right) continue;
        kept.push_back({point, station});
    }
    return kept;
}

void KxStationPointNames::NameKeptPoints(const std::vector<Kept>& kept, const KxPointArray& store, const QString& mask,
                                         bool increment)
{
    const int maxLength = KxPointArray::GetNameMaxLen();
    QString next = mask;
    long long number = 0;
    for (const Kept& k : kept) {
        const QString present = store.GetName(k.point).trimmed();
        QString name;
        if (increment) {
            name = next;
            next = KxStationNameMask::Convert(next, present, 0.0, 0, true, maxLength);
        } else {
            name = KxStationNameMask::Convert(mask, present, k.station, number, false, maxLength);
        }
        ++number;
        m_renaming.Add(k.point, name);
        m_stations.push_back(k.station);
    }
}
