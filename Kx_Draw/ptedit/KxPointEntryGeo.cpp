// KxPointEntryGeo: geographic and geocentric entries through the project's reference system.

#include "ptedit/KxPointEntryGeo.h"

#include "api/KxDatum.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxpointentrygeo
{
/// The geoid is always asked for: the system subtracts its height where it has one.
constexpr int kWithGeoid = 1;

double FieldNumber(const QStringList& fields, int column)
{
    const QString text = fields.value(column).trimmed();
    return text.isEmpty() ? 0.0 : GetDoubleExp(text, 0, 0, 1);
}

bool Given(const QStringList& fields, int column)
{
    return !fields.value(column).trimmed().isEmpty();
}

/// The second eccentricity squared of the WGS 84 ellipsoid.
double WgsSecondEccSq()
{
    // With b = a(1 - f) the result is (a*a - b*b) / (b*b), about 0.00674. RowToGrid and
    // GridToEntry both take it from here, so the two directions use the same ellipsoid.
    const KxDatum::Ellipsoid wgs = KxDatum::GetWgsEllipsoid();
    const double b = wgs.a * (1.0 - wgs.f);
    return (wgs.a * wgs.a - b * b) / (b * b);
}

bool AllFinite(const double v[3])
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}
} // namespace kxpointentrygeo

KxPointEntryGeo::KxPointEntryGeo(const KxDatum* datum, int kind, AngleReader readAngle)
    : m_datum(datum), m_kind(kind), m_readAngle(readAngle)
{}

bool KxPointEntryGeo::GeographicToGrid(double geo[3], double grid[3]) const
{
    // Mode 0 turns geo into grid although grid is the first argument; GridToEntry passes 1 for the
    // way back. The finite check keeps NaN or infinity out of the project.
    return m_datum->TerrestrialToGeo(grid, geo, 0, kxpointentrygeo::kWithGeoid, nullptr) == 1 &&
           kxpointentrygeo::AllFinite(grid);
}

bool KxPointEntryGeo::WgsToGrid(double wgs[3], double grid[3]) const
{
    return m_datum->TerrestrialToWgs(grid, wgs, 0, kxpointentrygeo::kWithGeoid, nullptr) == 1 &&
           kxpointentrygeo::AllFinite(grid);
}

bool KxPointEntryGeo::RowToGrid(const QStringList& fields, double grid[3]) const
{
    using namespace kxpointentrygeo;
    if (!m_datum || !m_readAngle) return false;
    if (IsGeographic(m_kind)) {
        // The west sign rule applies to the longitude alone. An empty height counts as an
        // ellipsoidal height of 0, since IsRowComplete accepts geographic rows without one.
        double geo[3] = {KxDatum::ModifyWestTurn(m_readAngle(fields.value(1))), m_readAngle(fields.value(2)),
                         FieldNumber(fields, 3)};
        if (m_kind == kLocalGeographic) return GeographicToGrid(geo, grid);
        const KxDatum::Ellipsoid wgs = KxDatum::GetWgsEllipsoid();
        double cartesian[3];
        if (!KxDatum::GeoToCartesian(geo, cartesian, wgs.a, WgsSecondEccSq(), 1)) return false;
        return WgsToGrid(cartesian, grid);
    }
    if (!IsCartesian(m_kind)) return false;
    double cartesian[3] = {FieldNumber(fields, 1), FieldNumber(fields, 2), FieldNumber(fields, 3)};
    if (m_kind == kWgsCartesian) return WgsToGrid(cartesian, grid);
    // Local X, Y, Z take a detour: -1 turns them into longitude, latitude and height on the
    // project's ellipsoid, and these go on to the grid.
    double geo[3];
    if (!m_datum->GeoToCartesian(geo, cartesian, -1)) return false;
    return GeographicToGrid(geo, grid);
}

bool KxPointEntryGeo::GridToEntry(const double gridIn[3], double entry[3]) const
{
    using namespace kxpointentrygeo;
    if (!m_datum) return false;
    // The conversions take a non-const grid because mode 0 writes to it, so the caller's const
    // values are copied.
    double grid[3] = {gridIn[0], gridIn[1], gridIn[2]};
    double geo[3];
    if (m_kind == kLocalGeographic || m_kind == kLocalCartesian) {
        if (m_datum->TerrestrialToGeo(grid, geo, 1, kWithGeoid, nullptr) != 1) return false;
        if (m_kind == kLocalCartesian) return m_datum->GeoToCartesian(geo, entry, 1) == 1;
    } else if (m_kind == kWgsGeographic || m_kind == kWgsCartesian) {
        double wgs[3];
        if (m_datum->TerrestrialToWgs(grid, wgs, 1, kWithGeoid, nullptr) != 1) return false;
        if (m_kind == kWgsCartesian) {
            std::copy(wgs, wgs + 3, entry);
            return true;
        }
        const KxDatum::Ellipsoid ellipsoid = KxDatum::GetWgsEllipsoid();
        if (!KxDatum::GeoToCartesian(geo, wgs, ellipsoid.a, WgsSecondEccSq(), -1)) return false;
    } else {
        return false;
    }
    // Both geographic kinds end here with geo filled; the cartesian kinds have returned above. The
    // longitude gets the sign rule of RowToGrid again, so that a shown value can be entered as it
    // stands.
    entry[0] = KxDatum::ModifyWestTurn(geo[0]);
    entry[1] = geo[1];
    entry[2] = geo[2];
    return true;
}

bool KxPointEntryGeo::IsRowComplete(const QStringList& fields) const
{
    using namespace kxpointentrygeo;
    if (!Given(fields, 0) || !Given(fields, 1) || !Given(fields, 2)) return false;
    return !IsCartesian(m_kind) || Given(fields, 3);
}

bool KxPointEntryGeo::CheckEntryLine(const QString& line) const
{
    using namespace kxpointentrygeo;
    const QStringList parts = line.split(u'|');
    if (!Given(parts, 0) || !Given(parts, 1) || !Given(parts, 2)) return false;
    if (!IsCartesian(m_kind)) return true;
    // "P1|3900000|600000|" is refused here, as its last part is empty; with a third number the
    // distance from the earth's surface decides.
    if (!Given(parts, 3)) return false;
    return KxDatum::CheckWgsCoords(FieldNumber(parts, 1), FieldNumber(parts, 2), FieldNumber(parts, 3)) == 1;
}
