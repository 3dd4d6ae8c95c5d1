// KxDatum: reductions of distances, bearings and areas between the terrain and the coordinate plane: the height
// reduction to the zero level and the projection reduction from the polar-reduction station.

#include "api/KxDatum.h"

#include "app/KxReports.h"
#include "datum/KxDatumTexts.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr double kRedDegree = std::numbers::pi / 180.0;
constexpr double kRedGon = 200.0 / std::numbers::pi;

// Brings an angle into the range from low up to, not including, low + 400 gon: -50 with low 0
// gives floor(-0.125) = -1 and so 350, and 399 with low -200 gives -1.
double RedNormalise(double gon, double low)
{
    return gon - 400.0 * std::floor((gon - low) / 400.0);
}
} // namespace

// Takes degrees; out receives the distance on the ellipsoid, the azimuth at point 1 and the
// azimuth from point 2 back to point 1, in gon. The series stops after the second-order terms, so
// it suits short lines. The azimuths may lie slightly outside 0..400; ReducePolar normalises after
// taking differences.
void KxDatum::GeoToPolar(double lambda1, double phi1, double lambda2, double phi2, double out[3]) const
{
    // Gauss's mid-latitude formulas.
    const double phim = (phi1 + phi2) / 2.0 * kRedDegree, t = std::tan(phim), c = std::cos(phim), s = std::sin(phim);
    const double eta2 = SecondEccSq() * c * c, v2 = 1.0 + eta2, v4 = v2 * v2;
    const double n = m_system.a * std::sqrt((1.0 + SecondEccSq()) / v2);
    // The remainder takes the short way round: from 179.9 to -179.9 degrees it gives 0.2, not
    // -359.8.
    const double dl = std::remainder(lambda2 - lambda1, 360.0) * kRedDegree, dp = (phi2 - phi1) * kRedDegree;
    const double dl2 = dl * dl, dp2 = dp * dp;
    const double sSin = n * c * dl * (1.0 - dl2 * s * s / 24.0 + (v2 - 9.0 * eta2 * t * t) * dp2 / (24.0 * v4));
    const double sCos = n / v2 * dp * std::cos(dl / 2.0) *
                        (1.0 + (1.0 - 2.0 * eta2) * dl2 * c * c / 24.0 + (1.0 - t * t) * eta2 * dp2 / (8.0 * v4));
    const double azimuth = RedNormalise(std::atan2(sSin, sCos) * kRedGon, 0.0);
    // Half the convergence of the meridians between the points: the middle azimuth less da holds
    // at point 1, plus da at point 2.
    const double da = (1.0 + v2 * dl2 * c * c / 12.0 + (3.0 + 8.0 * eta2) * dp2 / (24.0 * v4)) * dl * s / 2.0 * kRedGon;
    out[0] = std::hypot(sSin, sCos);
    out[1] = azimuth - da;
    out[2] = azimuth + da + 200.0;
}

// Works in two calls: op 0 stores src as the station, another op compares src with that station,
// so op 0 must have returned 1 before. dst may be null for op 0; otherwise it receives grid minus
// ellipsoid, as a distance and a bearing in gon. The station members change although the method is
// const.
int KxDatum::ReducePolar(const double src[2], double dst[2], int op) const
{
    // No projection or a local system: success with zero corrections, which leaves the callers the
    // height reduction alone.
    if (m_code < 0 || m_code == 7) {
        if (dst) dst[0] = dst[1] = 0.0;
        return 1;
    }
    double grid[3] = {src[0], src[1], 0.0}, geo[3] = {};
    if (!TerrestrialToGeo(grid, geo, 1, 0, nullptr)) return 0;
    if (op == 0) {
        m_station = {src[0], src[1], 0.0};
        m_stationGeo = {geo[0], geo[1], 0.0};
        // A second point 150 north on the grid yields the azimuth of grid north. Without
        // subtracting it below, the meridian convergence would enter the bearing correction.
        double north[3] = {src[0], src[1] + 150.0, 0.0}, northGeo[3] = {};
        if (!TerrestrialToGeo(north, northGeo, 1, 0, nullptr)) return 0;
        GeoToPolar(geo[0], geo[1], northGeo[0], northGeo[1], m_stationNorth.data());
        return 1;
    }
    double polar[3] = {};
    GeoToPolar(m_stationGeo[0], m_stationGeo[1], geo[0], geo[1], polar);
    const double dx = src[0] - m_station[0], dy = src[1] - m_station[1];
    dst[0] = std::hypot(dx, dy) - polar[0];
    // A correction lies around zero, hence the range from -200: a raw difference of -399.999
    // becomes 0.001.
    dst[1] = RedNormalise(std::atan2(dx, dy) * kRedGon - (polar[1] - m_stationNorth[1]), -200.0);
    return 1;
}

// Returns the amount to add, negative above the zero level: h = 500, radius 6371000 and distance
// 1000 give about -0.078.
double KxDatum::ReduceDist(double height, double distance, double zeroLevel, double radius, double undulation)
{
    const double h = height - zeroLevel + undulation;
    return -h / (h + radius) * distance;
}

// The sign of the distance is dropped. Both directions use corrections computed from the given
// length, so going there and back agrees only approximately.
double KxDatum::ReduceDist(const double point[3], double distance, double bearing, int toGrid)
{
    const double s = std::fabs(distance);
    double correction[2] = {};
    if (ReducePolar(point, nullptr, 0)) {
        const double target[2] = {point[0] + s * std::sin(bearing / kRedGon), point[1] + s * std::cos(bearing / kRedGon)};
        if (!ReducePolar(target, correction, 1)) correction[0] = 0.0;
    }
    // Must run before m_zeroLevel is read, since the user's answer may set it to 0.
    CheckZeroLevel();
    const double dh = ReduceDist(point[2], s, m_zeroLevel, m_earthRadius, 0.0);
    return toGrid ? s + dh + correction[0] : s - correction[0] - dh;
}

double KxDatum::ReduceBearing(const double point[3], double bearing, double distance, int toGrid)
{
    double correction[2] = {};
    if (ReducePolar(point, nullptr, 0)) {
        const double target[2] = {point[0] + distance * std::sin(bearing / kRedGon),
                                  point[1] + distance * std::cos(bearing / kRedGon)};
        if (!ReducePolar(target, correction, 1)) correction[1] = 0.0;
    }
    return RedNormalise(toGrid ? bearing + correction[1] : bearing - correction[1], 0.0);
}

// Treats the area as a square and corrects its side, measured northwards from the point: area
// 10000 with side[0] = -0.04 gives 100.04 squared, about 10008. Missing reports or a template that
// does not load only suppress the output.
double KxDatum::ReduceArea(const double point[2], double area, double border, int mode, double height,
                           KxReports* reports)
{
    const double f = std::sqrt(std::fabs(area));
    double side[2] = {}, edge[2] = {};
    if (ReducePolar(point, nullptr, 0)) {
        const double sideEnd[2] = {point[0], point[1] + f}, edgeEnd[2] = {point[0], point[1] + border};
        if (!ReducePolar(sideEnd, side, 1)) side[0] = 0.0;
        if (!ReducePolar(edgeEnd, edge, 1)) edge[0] = 0.0;
    }
    if (mode == 1) {
        const double reduced = (f - side[0]) * (f - side[0]);
        if (reports && reports->LoadTemplate(QStringLiteral("Geo.ReduceArea"), 1)) {
            reports->SetListValue(QStringLiteral("AREA"), reduced);
            reports->SetListValue(QStringLiteral("BORDER"), border - edge[0]);
            reports->SetListValue(QStringLiteral("$DATUM"), kxw::Format(kxdatum::Text(23575), GetInfo(3)));
            reports->OutputList(1);
        }
        return reduced;
    }
    CheckZeroLevel();
    const double level = height > -9999.0 ? height : GetSiteLevel();
    const double dh = ReduceDist(level, f, m_zeroLevel, m_earthRadius, 0.0);
    const double reduced = (f - side[0] - dh) * (f - side[0] - dh);
    if (reports && reports->LoadTemplate(QStringLiteral("Geo.ReduceArea0"), 1)) {
        reports->SetListValue(QStringLiteral("ELEVA"), level);
        reports->SetListValue(QStringLiteral("AREA"), reduced);
        reports->SetListValue(QStringLiteral("BORDER"),
                              border - edge[0] - ReduceDist(level, border, m_zeroLevel, m_earthRadius, 0.0));
        reports->OutputList(1);
    }
    return reduced;
}

bool KxDatum::GetGeoid()
{
    if (!IsValidGeoid()) return false;
    if (IsValid(1)) return true;
    KxFeedback& feedback = m_feedback ? *m_feedback : KxFeedback::Silent();
    feedback.Ask(kxdatum::Module(), 0, 0, 0, 23579u);
    m_geoidText.clear();
    return false;
}

void KxDatum::CheckZeroLevel()
{
    if (m_zeroChecked) return;
    // Set before the tests, so the question is not repeated by every later reduction, whatever the
    // answer.
    m_zeroChecked = 1;
    if (!GetGeoid() || std::fabs(m_zeroLevel) <= 1.0) return;
    KxFeedback& feedback = m_feedback ? *m_feedback : KxFeedback::Silent();
    if (feedback.Ask(kxdatum::Module(), 0, 0, 0, 23578u, m_zeroLevel) == 1) m_zeroLevel = 0.0;
}
