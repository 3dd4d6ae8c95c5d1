// Comparing a KxObsStation's observations with the coordinates of the project: computed against observed
// distances and oriented directions, and the point probably meant when a target misses its own.

#include "obsmodel/KxObsStation.h"

#include "obs/KxObsPoints.h"

#include <cmath>

namespace kxobscompare {
// Gon per radian, 200 / pi. An angle in gon divided by it and multiplied by a distance gives the
// sideways offset: 0.1 gon at a distance of 100 is about 0.157.
constexpr double kRho = 63.66197723;
constexpr double kMissLimit = 0.2;
constexpr double kMeantTolerance = 10;

// Brings an angle in gon into the range from -200 up to but not including 200: 390 becomes -10 and
// -250 becomes 150. The correction inside is needed because fmod keeps the sign of a negative
// argument.
double Centered(double angle)
{
    angle = std::fmod(angle + 200, 400);
    return (angle < 0 ? angle + 400 : angle) - 200;
}
} // namespace kxobscompare

// With distance and direction the measure is the gap to the polar point; with one of them it is
// the miss in that value alone. Returns -1 when the station is not placed, neither flag is set or
// nothing lies within the tolerance.
std::int64_t KxObsStation::GetNearestPoint(double distance, double bearing, unsigned flags, double tolerance) const
{
    const bool hasDistance = (flags & kxObsDistance) != 0;
    const bool hasDirection = (flags & kxObsDirection) != 0;
    if (!HasPlacedPoint(m_stationIndex) || !m_positionValid || (!hasDistance && !hasDirection))
        return -1;
    const KxPoint polar = PolarGon(m_position, distance, bearing);
    std::int64_t best = -1;
    double bestMeasure = 0;
    for (std::int64_t i = 0; i < m_points->PointCount(); ++i) {
        const KxPoint3D p = m_points->Position(i);
        // With a single value the station itself is no candidate. With both values it stays one,
        // since the polar point can fall close to it.
        if (!p.ValidXY() || (!(hasDistance && hasDirection) && i == m_stationIndex))
            continue;
        double measure = polar.DistTo(p);
        if (!(hasDistance && hasDirection)) {
            const double d = m_position.DistTo(p);
            // A direction miss is turned into a length at the candidate's own distance, so that it
            // can be held against the same tolerance: 2 gon at a distance of 300 is about 9.4 and
            // passes a tolerance of 10.
            measure = hasDistance ? std::fabs(d - distance)
                                  : d * std::fabs(kxobscompare::Centered(BearingGon(m_position, p) - bearing)) /
                                        kxobscompare::kRho;
        }
        const bool within = hasDistance && hasDirection ? measure <= tolerance : measure < tolerance;
        // The comparison is strict, so of two equally near points the one with the lower index is
        // kept.
        if (within && (best < 0 || measure < bestMeasure)) {
            best = i;
            bestMeasure = measure;
        }
    }
    return best;
}

QList<KxObsStation::Comparison> KxObsStation::CompareWithPoints(bool reduce)
{
    QList<Comparison> rows;
    if (!HasPlacedPoint(m_stationIndex))
        return rows;
    const KxPoint station = m_points->Position(m_stationIndex);
    // GetOrientation may compute and store the orientation, which is why this method is not const.
    // Values of -999 and below mean that none was found, and the directions are then compared
    // unturned.
    const double orientation = HasOrient() || GetOrientation(10) > -999 ? m_orientation : 0;
    for (qsizetype i = 0; i < m_record.targets.size(); ++i) {
        const KxObsTarget& stored = m_record.targets[i];
        if (!stored.Has(kxObsDistance | kxObsDirection) || !HasPlacedPoint(stored.pointIndex))
            continue;
        const KxPoint point = m_points->Position(stored.pointIndex);
        Comparison c;
        c.target = stored.name;
        double computed = 0;
        if (stored.Has(kxObsDistance) && stored.sigmaE > 0) {
            // The reduction works on a copy; the stored target keeps its observed distance.
            const KxObsTarget t = reduce ? GetReduced(i) : stored;
            c.hasDistance = true;
            c.computedDistance = computed = station.DistTo(point);
            c.distance = t.e;
        }
        if (stored.Has(kxObsDirection)) {
            c.hasDirection = true;
            c.bearing = BearingGon(station, point);
            c.direction = stored.hz;
            // The inner fmod can be negative, so a circle is added and the remainder taken again:
            // 350 + 100 gives 50, and 10 - 40 gives 370.
            c.oriented = std::fmod(std::fmod(stored.hz + orientation, 400) + 400, 400);
            // Centring keeps the difference small across the zero direction: a bearing of 399.99
            // against 0.01 gives -0.02 and not 399.98.
            c.angleDiff = kxobscompare::Centered(c.bearing - c.oriented);
            c.offset = std::fabs(c.angleDiff) / kxobscompare::kRho * computed;
        }
        if (std::fabs(c.distance - c.computedDistance) > kxobscompare::kMissLimit || c.offset > kxobscompare::kMissLimit) {
            const std::int64_t meant =
                GetNearestPoint(c.distance, c.oriented, stored.flags, kxobscompare::kMeantTolerance);
            // A name is offered only when the search leads to another point than the linked one.
            if (meant >= 0 && meant != stored.pointIndex)
                c.meant = m_points->PointName(meant);
        }
        rows.append(c);
    }
    return rows;
}
