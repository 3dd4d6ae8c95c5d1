// The orientation list of a KxObsStation: the orientation with its sigma and, per direction to a placed point, the
// bearing from the coordinates against the oriented direction and the transverse offset this gives at the point.

#include "obsmodel/KxObsStation.h"

#include "app/KxReports.h"
#include "obs/KxObsPoints.h"

#include "utilities/KxNumbers.h"

namespace kxobsorientlist
{
// the rho of the transverse offset in the list (gon per radian, to 8 digits)
constexpr double kRho = 63.66197723;

/// The angle (gon) brought to the value of its period nearest `around`.
double Around(double around, double angle)
{
    AdaptCyclically(around, &angle, 400, 1e20);
    return angle;
}
} // namespace kxobsorientlist

bool KxObsStation::CalcOrientation(KxOrientationFit& fit, double factor, KxReports& reports, bool header) const
{
    if (!CalcOrientation(fit, factor)) return false;
    if (header && !reports.LoadTemplate(QStringLiteral("Geo.Orientation1"), 1)) return true;
    if (header && !reports.OutputList(1)) return true;
    if (!reports.LoadTemplate(QStringLiteral("Geo.Orientation2"), 0)) return true;
    const KxPoint3D station = m_points->Position(m_stationIndex);
    reports.SetListValue(QStringLiteral("$NAMES"), m_record.name);
    reports.SetListValue(QStringLiteral("EASTS"), station.x);
    reports.SetListValue(QStringLiteral("NORTHS"), station.y);
    reports.SetListValue(QStringLiteral("ORIENT"), fit.orientation);
    reports.SetListValue(QStringLiteral("SIGMA"), fit.sigma);
    for (const KxObsTarget& t : m_record.targets) {
        if (!t.Has(kxObsDirection) || !HasPlacedPoint(t.pointIndex)) continue;
        const KxPoint3D target = m_points->Position(t.pointIndex);
        const double bearing = BearingGon(station, target);
        const double oriented = kxobsorientlist::Around(200, t.hz + fit.orientation);
        const double diff = kxobsorientlist::Around(0, bearing - oriented);
        const double distance = station.DistTo(target);
        reports.SetListValue(QStringLiteral("$NAME"), t.name);
        reports.SetListValue(QStringLiteral("EAST"), target.x);
        reports.SetListValue(QStringLiteral("NORTH"), target.y);
        reports.SetListValue(QStringLiteral("BEAR"), bearing);
        reports.SetListValue(QStringLiteral("AZIM"), t.hz);
        reports.SetListValue(QStringLiteral("AZOR"), oriented);
        reports.SetListValue(QStringLiteral("DIFF"), diff);
        reports.SetListValue(QStringLiteral("DIST"), distance);
        reports.SetListValue(QStringLiteral("OFFSET"), diff / kxobsorientlist::kRho * distance);
    }
    reports.OutputList(1);
    return true;
}
