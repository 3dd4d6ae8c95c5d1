// KxObsData: a target's distance and direction reduced into the projection of the project's reference system, and
// the level of a station that the reduction takes as height.

#include "obs/KxObsData.h"

#include "api/KxDatum.h"
#include "obs/KxObsPoints.h"

#include <cmath>

namespace
{
constexpr double kxReduceUnset = 1e99;
/// The length a direction without a distance is reduced for (m).
constexpr double kxReduceDirectionLength = 1000;
constexpr double kxReduceGonPerRadian = 200 / 3.14159265358979323846;

bool ReduceHasPlan(const KxPoint3D& p)
{
    return p.x < kxReduceUnset && p.y < kxReduceUnset;
}
} // namespace

std::optional<double> KxObsData::StationLevel(const KxObsStationRecord& station) const
{
    const std::int64_t sp = m_points->FindPoint(station.name);
    double sum = 0;
    int count = 0;
    const auto add = [&](double value) {
        sum += value;
        ++count;
    };
    if (sp >= 0 && m_points->Position(sp).z < kxReduceUnset)
        add(m_points->Position(sp).z);
    // Heights of the targets less their height differences; without any, every target with a height (its third
    // value as stored; a zenith reading is no height difference and gives nothing).
    for (const bool levelledOnly : {true, false}) {
        for (const KxObsTarget& t : count ? QList<KxObsTarget>() : station.targets) {
            const std::int64_t tp = m_points->FindPoint(t.name);
            const double z = tp < 0 ? 1e100 : m_points->Position(tp).z;
            if (z < kxReduceUnset && (levelledOnly ? t.Has(kxObsHeight) : !t.Has(kxObsZenith)))
                add(z - t.dH);
        }
    }
    if (count == 0)
        return std::nullopt;
    return sum / count;
}

KxObsTarget KxObsData::GetReduced(const KxObsStationRecord& station, qsizetype index) const
{
    KxObsTarget t = station.targets.at(index);
    KxDatum* datum = m_points ? m_points->Datum() : nullptr;
    if (!(t.Has(kxObsDistance) || t.Has(kxObsDirection)) || !datum || !datum->CanReduce())
        return t;
    const std::int64_t sp = m_points->FindPoint(station.name);
    const std::int64_t tp = m_points->FindPoint(t.name);
    const KxPoint3D at = sp < 0 ? KxPoint3D(1e100, 1e100, 1e100) : m_points->Position(sp);
    const KxPoint3D to = tp < 0 ? KxPoint3D(1e100, 1e100, 1e100) : m_points->Position(tp);
    // The reference point: the station's point, else the target's, else the middle of the project's points.
    KxPoint3D ref = ReduceHasPlan(at) ? at : (ReduceHasPlan(to) ? to : PointsCentre());
    double orientation = 0;
    bool oriented = false;
    if (const std::optional<double> o = ReduceHasPlan(at) ? StationOrientation(station, at.x, at.y) : std::nullopt) {
        orientation = *o;
        oriented = true;
    }
    double bearing = 0;
    if (t.Has(kxObsDirection) && oriented)
        bearing = orientation + t.hz;
    else if (ReduceHasPlan(at) && ReduceHasPlan(to))
        bearing = std::atan2(to.x - at.x, to.y - at.y) * kxReduceGonPerRadian;
    // The height of the sight: from the station's level and the height difference or the target's height.
    const std::optional<double> level = StationLevel(station);
    const bool targetHeight = to.z < kxReduceUnset;
    const bool rise = t.Has(kxObsHeight);
    if (level)
        ref.z = rise ? *level + t.dH / 2 : (targetHeight ? (*level + to.z) / 2 : *level);
    else
        ref.z = targetHeight ? to.z - (rise ? t.dH / 2 : 0) : datum->GetSiteLevel();
    const double point[3] = {ref.x, ref.y, ref.z};
    const double length = t.Has(kxObsDistance)                     ? t.e
                          : ReduceHasPlan(to) && ReduceHasPlan(ref) ? std::hypot(to.x - ref.x, to.y - ref.y)
                                                                    : kxReduceDirectionLength;
    if (t.Has(kxObsDistance))
        t.e = datum->ReduceDist(point, t.e, bearing, 1);
    if (t.Has(kxObsDirection)) {
        double hz = datum->ReduceBearing(point, orientation + t.hz, length, 1) - orientation;
        // The whole turn nearest the recorded direction.
        hz -= 400 * std::round((hz - t.hz) / 400);
        t.hz = hz;
    }
    return t;
}

KxPoint3D KxObsData::PointsCentre() const
{
    double lo[2] = {1e100, 1e100};
    double hi[2] = {-1e100, -1e100};
    for (std::int64_t i = 0; i < m_points->PointCount(); ++i) {
        const KxPoint3D p = m_points->Position(i);
        if (!ReduceHasPlan(p))
            continue;
        lo[0] = std::min(lo[0], p.x);
        lo[1] = std::min(lo[1], p.y);
        hi[0] = std::max(hi[0], p.x);
        hi[1] = std::max(hi[1], p.y);
    }
    if (lo[0] > hi[0])
        return KxPoint3D(0, 0, 0);
    return KxPoint3D((lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, 0);
}
