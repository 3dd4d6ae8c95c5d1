// Reductions of a KxObsStation: distances and directions to the projection of the project's reference system,
// the linear scaling of distances and the normal-height reduction of a height difference.

#include "obsmodel/KxObsStation.h"

#include "api/KxDatum.h"
#include "obs/KxObsOrtho.h"
#include "obs/KxObsPoints.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxobsreduce {
constexpr double kNoDistance = 1000;
constexpr double kMinSigma = 1e-7;

bool HasHeightDifference(const KxObsTarget& t)
{
    return t.Has(kxObsHeight) && !t.Has(kxObsZenith);
}
} // namespace kxobsreduce

/// What the reduction of one target needs: reference position, orientation, level and whether the direction's
/// distance may come from the target's point.
struct KxObsStation::Reduction
{
    KxDatum* datum;
    KxPoint reference;
    double orientation;
    bool levelValid;
    double level;
    bool distanceToPoint;
};

KxPoint KxObsStation::PointsCentre() const
{
    double minX = 1e100, minY = 1e100, maxX = -1e100, maxY = -1e100;
    for (std::int64_t i = 0; m_points && i < m_points->PointCount(); ++i) {
        const KxPoint3D p = m_points->Position(i);
        if (!p.ValidXY())
            continue;
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return minX > maxX ? KxPoint(0, 0) : KxPoint((minX + maxX) / 2, (minY + maxY) / 2);
}

void KxObsStation::ReduceTarget(KxObsTarget& t, const Reduction& r)
{
    const std::int64_t pointIndex = m_points ? m_points->FindPoint(t.name) : -1;
    const KxPoint3D point = pointIndex >= 0 ? m_points->Position(pointIndex) : KxPoint3D();
    const bool dH = kxobsreduce::HasHeightDifference(t);
    double height = r.datum->GetSiteLevel();
    if (r.levelValid)
        height = dH ? r.level + t.dH / 2 : point.ValidZ() ? (r.level + point.z) / 2 : r.level;
    else if (point.ValidZ())
        height = dH ? point.z - t.dH / 2 : point.z;
    double at[3] = {r.reference.x, r.reference.y, height};
    if (t.Has(kxObsDistance)) {
        double bearing = 0;
        if (t.Has(kxObsDirection) && HasOrient())
            bearing = r.orientation + t.hz;
        else if (m_positionValid && point.ValidXY())
            bearing = BearingGon(m_position, point);
        t.e = r.datum->ReduceDist(at, t.e, bearing, 1);
    }
    if (t.Has(kxObsDirection)) {
        double distance = kxobsreduce::kNoDistance;
        if (t.Has(kxObsDistance))
            distance = t.e;
        else if (r.distanceToPoint && point.ValidXY())
            distance = r.reference.DistTo(point);
        double hz = r.datum->ReduceBearing(at, r.orientation + t.hz, distance, 1) - r.orientation;
        AdaptCyclically(t.hz, &hz, 400, 1e20);
        t.hz = hz;
    }
}

bool KxObsStation::Reduce()
{
    KxDatum* datum = m_points ? m_points->Datum() : nullptr;
    if (!datum || !datum->CanReduce())
        return false;
    if (m_reduced)
        return true; // reducing twice would apply the corrections twice
    const double orientation = GetOrientation(10);
    double level = 0;
    const bool levelValid = GetLevel(level);
    const Reduction r{datum, m_positionValid ? m_position : PointsCentre(), HasOrient() ? orientation : 0,
                      levelValid, level, false};
    for (KxObsTarget& t : m_record.targets)
        ReduceTarget(t, r);
    m_reduced = true;
    return true;
}

KxObsTarget KxObsStation::GetReduced(qsizetype index)
{
    KxObsTarget t = GetTarget(index);
    KxDatum* datum = m_points ? m_points->Datum() : nullptr;
    if (!t.Has(kxObsDistance | kxObsDirection) || !datum || !datum->CanReduce())
        return t;
    KxPoint reference = PointsCentre();
    if (m_positionValid)
        reference = m_position;
    else if (HasPlacedPoint(m_stationIndex))
        reference = m_points->Position(m_stationIndex);
    else if (HasPlacedPoint(t.pointIndex))
        reference = m_points->Position(t.pointIndex);
    const double orientation = GetOrientation(10);
    double level = 0;
    const bool levelValid = GetLevel(level);
    ReduceTarget(t, {datum, reference, HasOrient() ? orientation : 0, levelValid, level, true});
    return t;
}

bool KxObsStation::ScaleDistances(double scale, double addition, bool forward)
{
    if (!HasObsType(3) || (!forward && std::fabs(scale) < 1e-12))
        return false;
    for (KxObsTarget& t : m_record.targets) {
        if (!t.Has(kxObsDistance) || t.sigmaE < kxobsreduce::kMinSigma)
            continue;
        t.e = forward ? t.e * scale + addition : (t.e - addition) / scale;
    }
    return true;
}

double KxObsStation::CalcOrthoReduction(int gravityType, double dH, const KxPoint3D& station,
                                        const KxPoint3D& target, double stationGravity, double targetGravity,
                                        const double coefficients[4], const KxDatum* datum, double terms[2])
{
    const double gravity[2] = {stationGravity, targetGravity};
    double normal[2] = {981, 981};
    if (gravityType == 1 && datum) {
        const double p1[3] = {station.x, station.y, station.z};
        const double p2[3] = {target.x, target.y, target.z};
        normal[0] = datum->CalcNormalGravity(p1);
        normal[1] = datum->CalcNormalGravity(p2);
    }
    double f = 0;
    double e = 0;
    KxObsOrtho::Terms(gravityType, dH, target.y - station.y, (station.z + target.z) / 2, gravity, normal,
                      coefficients, &f, &e);
    if (terms) {
        terms[0] = f;
        terms[1] = e;
    }
    return dH + f + e;
}

KxObsOrtho::Result KxObsStation::ReduceOrtho(qsizetype index, const KxObsOrtho::Params& params) const
{
    const KxObsTarget& t = GetTarget(index);
    if (!m_points || !kxobsreduce::HasHeightDifference(t)) {
        KxObsOrtho::Result unchanged;
        unchanged.value = t.dH;
        return unchanged;
    }
    return KxObsOrtho::Reduce(*m_points, m_points->FindPoint(m_record.name), m_points->FindPoint(t.name), t.dH,
                              params);
}

void KxObsStation::ReduceOrtho(const KxObsOrtho::Params& params)
{
    for (qsizetype i = 0; i < m_record.targets.size(); ++i) {
        if (kxobsreduce::HasHeightDifference(m_record.targets[i]))
            m_record.targets[i].dH = ReduceOrtho(i, params).value;
    }
}
