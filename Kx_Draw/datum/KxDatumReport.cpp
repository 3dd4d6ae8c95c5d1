// KxDatum: the definition report: the template of the projection filled with the reference system, the levels,
// the codes and the projection's parameters (angles in gon); and the centre point of the data.

#include "api/KxDatum.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "datum/KxDatumTexts.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// One hook shared by all KxDatum objects, created on first use and returned by reference so that
// SetGeoidReporter can replace it.
KxDatum::GeoidReporter& RptGeoidReporter()
{
    static KxDatum::GeoidReporter reporter;
    return reporter;
}

/// Degrees in gon.
double RptGon(double degrees)
{
    return degrees / 0.9;
}

/// The extent of the project's points with a position (west, south, east, north); west above east without one.
std::array<double, 4> RptProjectExtent(const KxProject& project)
{
    // Starts inside out, so that the first point sets all four sides and an empty project leaves
    // west above east, which GetCenterPoint tests.
    std::array<double, 4> r{1e20, 1e20, -1e20, -1e20};
    for (std::int64_t i = 0, n = project.GetPointCount(); i < n; ++i) {
        if ((project.GetPointValidity(i) & 3u) != 3u) continue;
        const KxPoint3D p = project.GetPoint3D(i);
        r = {std::min(r[0], p.x), std::min(r[1], p.y), std::max(r[2], p.x), std::max(r[3], p.y)};
    }
    return r;
}

// The code picks the template and, in Report, the values set; both must change together, since the
// names set there have to fit the template loaded here.
QString RptTemplate(int code, bool placed)
{
    switch (code) {
    case 0:
    case 1: return QStringLiteral("Datum.ReportUTM");
    case 2: return QStringLiteral("Datum.ReportSoldner");
    case 3: return QStringLiteral("Datum.ReportLambert");
    case 4: return QStringLiteral("Datum.ReportLambert2");
    case 5:
    case 8: return QStringLiteral("Datum.ReportStereo");
    case 6: return QStringLiteral("Datum.ReportStereo2");
    case 7: return placed ? QStringLiteral("Datum.ReportLocal2") : QStringLiteral("Datum.ReportLocal1");
    default: return QStringLiteral("Datum.ReportFlatEarth");
    }
}
} // namespace

// Prints once per object: later calls return 1 without output unless force is set. Returns 0 for a
// code outside 0..9, a template that does not load or a failed output.
int KxDatum::Report(KxReports& reports, const QString& title, int force)
{
    if (force) m_reported = 0;
    else if (m_reported) return 1;
    if (m_code < 0 || m_code > 9 || !reports.LoadTemplate(RptTemplate(m_code, m_hasLocal), 0)) return 0;
    reports.SetListValue(QStringLiteral("$TITLE"), title.isEmpty() ? kxdatum::Text(23560) : title);
    reports.SetListValue(QStringLiteral("$NAME"), m_system.name);
    reports.SetListValue(QStringLiteral("$ELLI"), m_system.ellipsoidName);
    reports.SetListValue(QStringLiteral("LEVEL0"), m_zeroLevel);
    reports.SetListValue(QStringLiteral("MEANZ"), GetSiteLevel());
    reports.SetListValue(QStringLiteral("RADIUS"), m_earthRadius);
    reports.SetListValue(QStringLiteral("REFRA"), m_refraction);
    reports.SetListValue(QStringLiteral("$EPSG"),
                         m_epsg[0] > 0 ? QStringLiteral("%1; %2").arg(m_epsg[0]).arg(m_epsg[1]) : QString());
    reports.SetListValue(QStringLiteral("$HZINFO"), m_info[0]);
    reports.SetListValue(QStringLiteral("$VTINFO"), m_info[1]);
    // The layout of the block depends on the code: code 4 starts with the longitude at b[0], while
    // the codes in the last branch have it at b[1].
    const double* b = m_block.v;
    const auto set = [&reports](const char* name, double value) {
        reports.SetListValue(QString::fromLatin1(name), value);
    };
    // The reference longitude is passed as both longitudes, so the zone printed is that of the
    // reference meridian. The northing goes through GetFalseNorthingDef, which adds the arc up to
    // the base latitude again and so shows the value as defined, not the one used in computing.
    if (m_code == 0 || m_code == 1) {
        double centralMeridian = 0.0;
        set("ZONE", ZoneNumber(CalculateZone(m_tm.base, m_tm.width, m_refLongitude, m_refLongitude, &centralMeridian)));
        set("LONG", RptGon(ModifyWestTurn(m_refLongitude)));
        set("LONG0", RptGon(ModifyWestTurn(m_tm.base)));
        set("STRIP", RptGon(m_tm.width));
        set("DEGREE", m_tm.width);
        set("FACTOR", m_tm.k0);
        set("EAST", m_tm.falseEast);
        set("NORTH", GetFalseNorthingDef(m_tm.falseNorth, m_tm.latitude, m_tm.k0));
        set("BETA0", RptGon(m_tm.latitude));
    } else if (m_code == 7) {
        if (m_hasLocal) {
            // The placement read the other way: from the local system into the auxiliary projection.
            const double f = std::hypot(m_local[3], m_local[4]), alpha = std::atan2(m_local[4], m_local[3]);
            // Inverse of a rotation with scale: m_local[3] = 0 and m_local[4] = 2 give f = 2 and
            // alpha = 90 degrees, hence SCALE 0.5, ANGLE 300, c = 0 and s = -0.5. Shifts of 100
            // and 200 then become ESHIFT 100 and NSHIFT -50.
            const double c = std::cos(-alpha) / f, s = std::sin(-alpha) / f;
            set("SCALE", 1.0 / f);
            set("ANGLE", std::fmod(-alpha * 200.0 / std::numbers::pi + 400.0, 400.0));
            set("ESHIFT", -(c * m_local[0] + s * m_local[1]));
            set("NSHIFT", -(-s * m_local[0] + c * m_local[1]));
            set("LONG", RptGon(ModifyWestTurn(m_refLongitude)));
        }
    } else if (m_code == 4) {
        set("LONG", RptGon(ModifyWestTurn(b[0])));
        set("LAT", RptGon(b[1]));
        set("LAT1", RptGon(b[2]));
        set("LAT2", RptGon(b[3]));
        set("EAST", b[4]);
        set("NORTH", b[5]);
    } else {
        set("LONG", RptGon(ModifyWestTurn(b[1])));
        set("LAT", RptGon(b[2]));
        set("EAST", b[3]);
        set("NORTH", b[4]);
        // This cone has a single standard parallel, so both latitudes show the same value and the
        // scale factor is reported beside them.
        if (m_code == 3) {
            set("LAT1", RptGon(b[2]));
            set("LAT2", RptGon(b[2]));
            set("K0", b[0]);
        }
        if (m_code == 5 || m_code == 8) set("SCALE", b[0]);
    }
    if (!reports.OutputList(1)) return 0;
    // Set only after a successful output, so a failed report is tried again on the next call. It
    // precedes the geoid part, whose result is returned but does not reopen the report.
    m_reported = 1;
    if (IsValidGeoid() && RptGeoidReporter()) return RptGeoidReporter()(reports, m_geoidText, *this);
    return 1;
}

// Applies to every KxDatum object; an empty function switches the geoid part off.
void KxDatum::SetGeoidReporter(GeoidReporter reporter)
{
    RptGeoidReporter() = std::move(reporter);
}

// Takes the centre of the data, else with useOrigin the projection's origin, and returns 0 when
// neither is available. A negative maxWidth turns the width check off. A 0 can also come from a
// failed conversion after point was already written, so callers must test the result.
int KxDatum::GetCenterPoint(double point[2], int useOrigin, double maxWidth, int keepSource,
                            KxFeedback& feedback) const
{
    std::array<double, 4> r = m_sourceRect;
    if (m_project) r = RptProjectExtent(*m_project);
    // The project's extent counts from one point on; a source rectangle must have an area.
    bool found = m_project ? r[2] >= r[0] && r[3] >= r[1] : r[2] > r[0] && r[3] > r[1];
    // Data 400000 wide with maxWidth 300000 brings the message and drops the centre; a width
    // exactly equal to maxWidth drops it silently.
    if (found && m_project && maxWidth >= 0.0 && maxWidth <= r[2] - r[0]) {
        // A zone narrower than the data cannot hold it: the caller proposes its own centre.
        if (maxWidth < r[2] - r[0]) feedback.Ask(kxdatum::Module(), 0, 0, 0, 23580u);
        found = false;
    }
    if (found) point[0] = (r[0] + r[2]) / 2.0, point[1] = (r[1] + r[3]) / 2.0;
    // The default of 12 degrees east, 50 north is overwritten as far as the code supplies an
    // origin: codes 0 and 1 replace only the longitude, code 7 nothing. The result is already in
    // this system, so the source conversion below is skipped.
    if (!found && useOrigin) {
        double geo[3] = {12.0, 50.0, 0.0}, grid[3] = {};
        if (m_code == 0 || m_code == 1) geo[0] = m_refLongitude;
        else if (m_code == 4) geo[0] = m_block.v[0], geo[1] = m_refLatitude;
        else if (m_code >= 2 && m_code <= 9 && m_code != 7) geo[0] = m_block.v[1], geo[1] = m_block.v[2];
        if (!TerrestrialToGeo(grid, geo, 0, 0, nullptr)) return 0;
        point[0] = grid[0], point[1] = grid[1];
        return 1;
    }
    if (!found) return 0;
    // The centre lies in the source system here and comes over by way of WGS coordinates;
    // keepSource has no influence on this path.
    if (m_source) {
        double grid[3] = {point[0], point[1], 0.0}, wgs[3] = {}, here[3] = {};
        if (!m_source->TerrestrialToWgs(grid, wgs, 1, 0, nullptr) || !TerrestrialToWgs(here, wgs, 0, 0, nullptr)) return 0;
        point[0] = here[0], point[1] = here[1];
        return 1;
    }
    if (keepSource) return 1;
    // Only a test whether this projection can hold the point: geo is discarded and point keeps its
    // grid values.
    double grid[3] = {point[0], point[1], 0.0}, geo[3] = {};
    return TerrestrialToGeo(grid, geo, 1, 0, nullptr);
}
