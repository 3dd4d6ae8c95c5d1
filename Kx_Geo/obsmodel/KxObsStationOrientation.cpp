// Orientation and placement of a KxObsStation: the orientation from directions to known points with a gross-error
// screen, the station on its point or as a free station fitted by a plane similarity transformation, the plan
// points of targets and the nearest sight.

#include "obsmodel/KxObsStation.h"

#include "geometry/KxLine.h"
#include "obs/KxObsPoints.h"
#include "obs/KxObsSet.h"
#include "obsmodel/KxPlaneHelmert.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kxobsorient {
constexpr double kFullCircle = 400;
constexpr double kScreenFactor = 10;
constexpr double kHelmertLimit = 0.1;
// Length given to a sight whose distance was not observed, so that GetNearestTarget still has a
// line to measure against.
constexpr double kUnknownDistance = 1000;

} // namespace kxobsorient

double KxObsStation::BearingGon(const KxPoint& from, const KxPoint& to)
{
    return KxObsOrientation::BearingGon(from, to);
}

// Bearings run clockwise from the y axis, so the sine belongs to x: a distance of 50 at 100 gon
// moves the point by 50 in x and by 0 in y.
KxPoint KxObsStation::PolarGon(const KxPoint& from, double distance, double bearing)
{
    const double radians = bearing * std::numbers::pi / 200;
    return {from.x + distance * std::sin(radians), from.y + distance * std::cos(radians)};
}

KxOrientationFit KxObsStation::CalcOrientation(const KxObsPoints& points, const KxPoint& station,
                                               const QList<std::int64_t>& targets, const QList<double>& directions,
                                               const QList<double>* sigmas, double factor)
{
    return KxObsOrientation::Fit(points, station, targets, directions, sigmas, factor);
}

// The link and the index are tested before the position is read. There is no upper bound here, so
// the index must belong to m_points.
bool KxObsStation::HasPlacedPoint(std::int64_t index) const
{
    return m_points && index >= 0 && m_points->Position(index).ValidXY();
}

// Unlike GetOrientation it stores nothing in the station and asks for more than one direction.
// When it returns false before the fit, the caller's fit keeps its old content.
bool KxObsStation::CalcOrientation(KxOrientationFit& fit, double factor) const
{
    if (GetAzimuthCount() <= 1 || !HasPlacedPoint(m_stationIndex))
        return false;
    QList<std::int64_t> targets;
    QList<double> directions;
    QList<double> sigmas;
    for (const KxObsTarget& t : m_record.targets) {
        if (!t.Has(kxObsDirection) || !HasPlacedPoint(t.pointIndex))
            continue;
        targets.append(t.pointIndex);
        directions.append(t.hz);
        sigmas.append(t.sigmaHz);
    }
    if (targets.isEmpty())
        return false;
    fit = CalcOrientation(*m_points, m_points->Position(m_stationIndex), targets, directions, &sigmas, factor);
    // An orientation of -999 or below stands for a failed fit.
    return fit.orientation > -999;
}

// Computes the orientation on first need and keeps it; once there is one, factor has no effect. A
// single direction to a placed point is enough to try. A failed result is stored as well, so
// callers test for a value above -999.
double KxObsStation::GetOrientation(double factor)
{
    if (HasOrient() || !HasPlacedPoint(m_stationIndex))
        return m_orientation;
    QList<std::int64_t> targets;
    QList<double> directions;
    QList<double> sigmas;
    for (const KxObsTarget& t : m_record.targets) {
        if (t.Has(kxObsDirection) && HasPlacedPoint(t.pointIndex)) {
            targets.append(t.pointIndex);
            directions.append(t.hz);
            sigmas.append(t.sigmaHz);
        }
    }
    m_orientation =
        CalcOrientation(*m_points, m_points->Position(m_stationIndex), targets, directions, &sigmas, factor)
            .orientation;
    return m_orientation;
}

void KxObsStation::PlaceOnPoint()
{
    if (!HasPlacedPoint(m_stationIndex))
        return;
    // The position is taken over even when the orientation cannot be fitted, in which case the
    // earlier orientation stays.
    m_position = m_points->Position(m_stationIndex);
    m_positionValid = true;
    KxOrientationFit fit;
    if (CalcOrientation(fit, kxobsorient::kScreenFactor))
        m_orientation = fit.orientation;
}

// Fits the local polar positions onto the linked project points. On failure it returns before the
// first assignment, so position and orientation stay as they were.
bool KxObsStation::PlaceFree()
{
    // Only targets with distance and direction have a local position; a direction alone would put the target
    // on the station.
    KxPlaneHelmert helmert;
    for (const KxObsTarget& t : m_record.targets) {
        if (t.Has(kxObsDistance) && t.Has(kxObsDirection) && HasPlacedPoint(t.pointIndex))
            helmert.Add(PolarGon(KxPoint(0, 0), t.e, t.hz), m_points->Position(t.pointIndex));
    }
    // A plane similarity transformation has four unknowns and each point gives two equations, so
    // two points are the least that can determine it.
    if (helmert.GetCount() < 2 || !helmert.SolveChecked(kxobsorient::kHelmertLimit))
        return false;
    // The station is the origin of the local positions, so its place in the project is simply the
    // image of (0, 0).
    m_position = helmert.Apply(KxPoint(0, 0));
    m_orientation = helmert.RotationGon();
    m_positionValid = true;
    return true;
}

// A linked station is set on its point, an unlinked one is fitted freely. A missing position is
// computed even if only the level was asked for. The result says whether the station has a
// position, which can be one from before the call.
bool KxObsStation::Reposition(unsigned mode)
{
    if ((mode & kPlan) != 0 || !m_positionValid) {
        if (m_stationIndex < 0)
            PlaceFree();
        else
            PlaceOnPoint();
    }
    if ((mode & kLevel) != 0) {
        // The old level is declared invalid before GetLevel is asked. The local value is dropped;
        // the call is made for what it does to the station.
        m_levelValid = false;
        double level = 0;
        GetLevel(level);
    }
    // The rectangle depends on position and orientation, so it is renewed after both.
    m_rect = GetRect();
    return m_positionValid;
}

void KxObsStation::SetPosition(const double values[3], unsigned mode, double orientation)
{
    if ((mode & kPlan) != 0) {
        m_position = KxPoint(values[0], values[1]);
        m_positionValid = true;
    }
    if ((mode & kLevel) != 0) {
        m_level = values[2];
        m_levelValid = true;
    }
    // Set whatever the mode is, so a caller that changes only the level must pass the present
    // orientation.
    m_orientation = orientation;
    m_rect = GetRect();
}

// Returns a default point, which callers test with Valid(), when position, orientation or
// direction is missing.
KxPoint KxObsStation::GetTargPoint(qsizetype index) const
{
    const KxObsTarget& t = GetTarget(index);
    if (!m_positionValid || !HasOrient() || !t.Has(kxObsDirection))
        return {};
    const double bearing = m_orientation + t.hz;
    if (t.Has(kxObsDistance))
        return PolarGon(m_position, t.e, bearing);
    if (!HasPlacedPoint(t.pointIndex))
        return {};
    // Without an observed distance the length comes from the linked point but the bearing from the
    // observation. The gap between this point and the linked one then shows the error of the
    // direction.
    return PolarGon(m_position, m_position.DistTo(m_points->Position(t.pointIndex)), bearing);
}

// Gives the index of the sight that passes closest to the given place and its offset in distance,
// which keeps its sign. With no match the result is -1 and distance stays 1e20.
qsizetype KxObsStation::GetNearestTarget(double east, double north, double& distance) const
{
    distance = 1e20;
    if (m_stationIndex < 0 || !m_positionValid)
        return -1;
    qsizetype nearest = -1;
    for (qsizetype i = 0; i < m_record.targets.size(); ++i) {
        const KxObsTarget& t = m_record.targets[i];
        if (!t.Has(kxObsDirection))
            continue;
        const double length = t.Has(kxObsDistance) && t.e > 1e-7 ? t.e : kxobsorient::kUnknownDistance;
        const KxLine sight(m_position, PolarGon(m_position, length, m_orientation + t.hz));
        const KxPoint offset = sight.OffsetPoint(east, north, 1);
        // Offsets can be negative, so their sizes are compared; at equal size the earlier target
        // stays.
        if (offset.Valid() && std::fabs(offset.x) < std::fabs(distance)) {
            distance = offset.x;
            nearest = i;
        }
    }
    return nearest;
}

// Orients the station first if needed, then uses the first direction to a target of that name. The
// outputs are not written when it returns false.
bool KxObsStation::GetBearing(const QString& name, double& bearing, double& sigma)
{
    if (GetOrientation(kxobsorient::kScreenFactor) <= -999)
        return false;
    for (const KxObsTarget& t : m_record.targets) {
        if (t.Has(kxObsDirection) && t.name == name) {
            bearing = KxObsOrientation::IntoCircle(t.hz + m_orientation);
            sigma = t.sigmaHz;
            return true;
        }
    }
    return false;
}

// Joins the directions of several stations in one set. The first call, with start, puts in the
// readings as they are, so that station fixes the zero direction; later calls turn theirs to fit.
// result receives the rotation and its sigma.
bool KxObsStation::Orient(JointSet& set, bool start, double result[2]) const
{
    const auto find = [&set](const QString& name) -> qsizetype {
        // The binary search needs set.names in ascending order.
        const auto it = std::lower_bound(set.names.begin(), set.names.end(), name);
        return it != set.names.end() && *it == name ? it - set.names.begin() : -1;
    };
    const qsizetype n = set.names.size();
    set.counts.resize(n);
    set.directions.resize(n);
    set.sigmas.resize(n);
    if (start) {
        std::fill(set.counts.begin(), set.counts.end(), 0);
        std::fill(set.directions.begin(), set.directions.end(), 0.0);
        std::fill(set.sigmas.begin(), set.sigmas.end(), 0.0);
        for (const KxObsTarget& t : m_record.targets) {
            const qsizetype i = t.Has(kxObsDirection) ? find(t.name) : -1;
            if (i >= 0) {
                set.counts[i] = 1;
                set.directions[i] = t.hz;
                set.sigmas[i] = t.sigmaHz;
            }
        }
        result[0] = result[1] = 0;
        return true;
    }
    KxObsSet common(5, kxobsorient::kFullCircle);
    for (const KxObsTarget& t : m_record.targets) {
        const qsizetype i = t.Has(kxObsDirection) ? find(t.name) : -1;
        // Only targets already in the set can show the rotation: a reading of 80 against 50 in the
        // set gives a difference of 30. Both sigmas enter, since both directions are uncertain.
        if (i >= 0 && set.counts[i] > 0)
            common.Add(t.hz - set.directions[i], std::hypot(set.sigmas[i], t.sigmaHz));
    }
    if (common.GetCount() == 0)
        return false;
    // The sigma is read before the screen for gross errors, the mean after it, so the order of
    // these lines matters.
    result[1] = common.GetMeanSigma();
    common.NeutralizeMistakes(kxobsorient::kScreenFactor);
    // The sign turns the difference into a correction: with a mean of 30 the rotation is -30, and
    // a new target read at 100 enters the set at 70.
    result[0] = -common.GetMean();
    const bool scatter = common.GetObsSigma() > 0;
    for (const KxObsTarget& t : m_record.targets) {
        const qsizetype i = t.Has(kxObsDirection) ? find(t.name) : -1;
        if (i < 0)
            continue;
        const double oriented = KxObsOrientation::IntoCircle(t.hz + result[0]);
        // A target new to the set is taken over as it is. A known one is averaged only if the
        // common directions show scatter; otherwise its value stays and just its count rises.
        if (set.counts[i] == 0) {
            set.directions[i] = oriented;
            set.sigmas[i] = t.sigmaHz;
        } else if (scatter) {
            KxObsSet pair(2, kxobsorient::kFullCircle);
            pair.Add(set.directions[i], set.sigmas[i]);
            pair.Add(oriented, std::hypot(set.sigmas[i], t.sigmaHz));
            // The mean is brought back into the circle, since later calls subtract it from new
            // readings.
            set.directions[i] = KxObsOrientation::IntoCircle(pair.GetMean());
            set.sigmas[i] = pair.GetMeanSigma();
        }
        ++set.counts[i];
    }
    return true;
}

// Gives the readings in the order of names, not yet turned by the orientation. Names without a
// direction keep kNoOrientation and make the result false, but the values found are still handed
// over.
bool KxObsStation::GetAzimuths(const QStringList& names, QList<double>& directions, QList<double>& sigmas) const
{
    directions = QList<double>(names.size(), kNoOrientation);
    sigmas = QList<double>(names.size(), 0.0);
    QList<bool> filled(names.size(), false);
    for (const KxObsTarget& t : m_record.targets) {
        if (!t.Has(kxObsDirection))
            continue;
        for (qsizetype i = 0; i < names.size(); ++i) {
            // A filled place is passed over, so a name listed twice takes the first two directions
            // to that target, one after the other.
            if (!filled[i] && names[i] == t.name) {
                filled[i] = true;
                directions[i] = t.hz;
                sigmas[i] = t.sigmaHz;
                break;
            }
        }
    }
    return !filled.contains(false);
}

// Counts the station and the targets that can take part in a fit of the given kind. In plan, a
// direction without a distance counts only if the station has plan coordinates: with a placed
// station, one full polar target and one bare direction make 3, with an unplaced one 1.
qsizetype KxObsStation::GetLinkedCount(unsigned mask) const
{
    const auto validity = [this](std::int64_t index) -> unsigned {
        if (!m_points || index < 0)
            return 0;
        const KxPoint3D p = m_points->Position(index);
        return (p.ValidXY() ? 3u : 0u) | (p.ValidZ() ? 4u : 0u);
    };
    const unsigned station = validity(m_stationIndex);
    qsizetype count = (station & mask) != 0 ? 1 : 0;
    for (const KxObsTarget& t : m_record.targets) {
        if ((validity(t.pointIndex) & mask) == 0)
            continue;
        if (mask == kPlan)
            count += (t.Has(kxObsDistance) && t.Has(kxObsDirection)) ||
                     (t.Has(kxObsDirection) && !t.Has(kxObsDistance) && (station & mask) != 0);
        else
            count += t.Has(kxObsHeight);
    }
    return count;
}

// No points give an empty rectangle, a single point one of zero size. The corners come from the
// minima and maxima, so width and height are never negative.
QRectF KxObsStation::Enclose(const QList<KxPoint>& points)
{
    if (points.isEmpty())
        return {};
    double minX = points.front().x, maxX = minX, minY = points.front().y, maxY = minY;
    for (const KxPoint& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

// Unlike GetRect it adds no margin and uses the polar positions even for linked targets. It
// returns true as soon as there are targets, so box can still be empty when the station has no
// position.
bool KxObsStation::GetMinMaxBox(QRectF& box) const
{
    box = QRectF();
    if (m_record.targets.isEmpty())
        return false;
    QList<KxPoint> points;
    if (m_positionValid)
        points.append(m_position);
    for (qsizetype i = 0; i < m_record.targets.size(); ++i) {
        const KxPoint p = GetTargPoint(i);
        if (p.Valid())
            points.append(p);
    }
    box = Enclose(points);
    return true;
}
