// KxDatum: the local system (code 7) placed by GNSS points: a plane similarity between the local coordinates and
// an auxiliary transverse Mercator projection about the points' mean longitude.

#include "api/KxDatum.h"

#include "api/KxGeo.h"
#include "api/KxNet.h"
#include "api/KxProject.h"
#include "datum/KxDatumPool.h"
#include "points/KxPointArray.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr double kLocalGon = 200.0 / std::numbers::pi;
constexpr double kLocalDegree = std::numbers::pi / 180.0;

// One common point in both systems. The differences between g and local give the candidates for
// shift and rotation.
struct LocalPoint
{
    double g[3];     // auxiliary projection: east, north, ellipsoidal height
    double local[3]; // project: east, north, height
    bool hasHeight;
};
} // namespace

// Drops the placement and sets the pending flag, so that the next CanValidateLocal asks the
// project's facades again instead of giving its remembered answer.
void KxDatum::InvalidateLocal()
{
    m_hasLocal = false;
    m_local = {};
    m_localPending = true;
    m_localPossible = false;
    ClearCache();
}

// The answer is remembered, a negative one too: the facades are asked only while m_localPending is
// set, and without a project both pointers are null and the answer is 0.
int KxDatum::CanValidateLocal() const
{
    if (!m_localPending) return m_localPossible ? 1 : 0;
    m_localPending = false;
    auto* geo = m_project ? dynamic_cast<KxGeo*>(m_project->GetFacade(KxCoorFacadeKind::Geo)) : nullptr;
    auto* net = m_project ? dynamic_cast<KxNet*>(m_project->GetFacade(KxCoorFacadeKind::Net)) : nullptr;
    m_localPossible = (geo && geo->HasData(3) && geo->CheckGpsLink(2, 3)) || (net && net->CanBuildWgs());
    return m_localPossible ? 1 : 0;
}

int KxDatum::ValidateLocal() const
{
    if (!CanValidateLocal()) return 0;
    // Cleared before the attempt, so that a failed one is not repeated on each conversion; the
    // overload sets it again once it has a placement.
    m_localPossible = false;
    auto* geo = dynamic_cast<KxGeo*>(m_project->GetFacade(KxCoorFacadeKind::Geo));
    auto* net = dynamic_cast<KxNet*>(m_project->GetFacade(KxCoorFacadeKind::Net));
    // The network's WGS 84 positions come first; the GNSS data stand in without a network that can give them.
    KxPointArray wgs(1000, 0);
    const int built = net && net->CanBuildWgs() == 1 ? net->BuildWgsNet(wgs) : geo ? geo->BuildWgsNet(wgs) : 0;
    KxPointArray* projectPoints = m_project->GetPointArray();
    if (!built || wgs.GetCount() < 2 || !projectPoints) return 0;
    return ValidateLocal(wgs, *projectPoints);
}

// The eight values are the shift in east, north and height, the 2 x 2 matrix by rows, and a
// closing 1. On false params stays as it was.
bool KxDatum::GetLocalPlacement(double params[8]) const
{
    if (!m_hasLocal) return false;
    std::copy(m_local.begin(), m_local.end(), params);
    return true;
}

// Returns 0 only if no WGS point converts to geographic. Without a common point it returns 1 but
// sets no placement, so callers test m_hasLocal, as LocalToGeo does.
int KxDatum::ValidateLocal(const KxPointArray& wgsPoints, KxPointArray& projectPoints) const
{
    std::vector<std::array<double, 3>> geo;
    std::vector<std::int64_t> indices;
    double sumSin = 0.0, sumCos = 0.0;
    for (std::int64_t i = 0; i < wgsPoints.GetCount(); ++i) {
        double cartesian[3] = {}, g[3] = {};
        wgsPoints.GetPoint(i, &cartesian[0], &cartesian[1], &cartesian[2]);
        if (!GeoToCartesian(g, cartesian, 0)) continue;
        geo.push_back({g[0], g[1], g[2]});
        indices.push_back(i);
        // Summing sines and cosines averages across the date line: 179 and -179 degrees give 180,
        // where a plain mean would give 0.
        sumSin += std::sin(g[0] * kLocalDegree);
        sumCos += std::cos(g[0] * kLocalDegree);
    }
    if (geo.empty()) return 0;
    m_refLongitude = std::atan2(sumSin, sumCos) / kLocalDegree;
    m_refLatitude = 0.0;
    std::vector<LocalPoint> points;
    for (std::size_t k = 0; k < geo.size(); ++k) {
        const std::u16string name = wgsPoints.GetName(indices[k]).toStdU16String();
        const std::int64_t index = projectPoints.GetIndex(name.c_str());
        double x = 0.0, y = 0.0, z = 0.0;
        const std::uint32_t validity = index >= 0 ? projectPoints.GetPoint(index, &x, &y, &z) : 0;
        if ((validity & KxPointArray::kPosition) != KxPointArray::kPosition) continue;
        // The difference is wrapped to at most half a turn: 179.9 against a reference of -179.9
        // degrees is 359.8 and becomes -0.2.
        double relative[3] = {std::remainder(geo[k][0] - m_refLongitude, 360.0), geo[k][1], geo[k][2]};
        LocalPoint p{{}, {x, y, z}, (validity & KxPointArray::kHeight) != 0};
        if (ConformalToGeo(p.g, relative, nullptr, -2)) points.push_back(p);
    }
    // The values are scale, rotation in gon, and shift east and north. The rotation tolerance is
    // 0.002 radians turned into gon, 0.002 * 200 / pi.
    KxDatumPool similarity({0.002, 0.12732395446, 0.002, 0.002}), shifts({1.0, 1.0}), heights({1.0});
    double previous = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const LocalPoint& pi = points[i];
        shifts.Add({pi.local[0] - pi.g[0], pi.local[1] - pi.g[1]}, 1.0);
        if (pi.hasHeight) heights.Add({pi.local[2] - pi.g[2]}, 1.0);
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            const LocalPoint& pj = points[j];
            const double dE = pj.g[0] - pi.g[0], dN = pj.g[1] - pi.g[1];
            const double DE = pj.local[0] - pi.local[0], DN = pj.local[1] - pi.local[1];
            const double d2 = dE * dE + dN * dN;
            // This also keeps coincident points out of the division by d2.
            if (d2 <= 1.0) continue;
            // Solves DE = a dE + b dN and DN = a dN - b dE. For dN = 100, dE = 0 and DE = 100, DN
            // = 0 it gives a = 0, b = 1, so m = 1 and alpha = 100 gon.
            const double a = (dN * DN + dE * DE) / d2, b = (dN * DE - dE * DN) / d2, m = std::hypot(a, b);
            if (std::fabs(m - 1.0) >= 0.02) continue;
            double alpha = std::atan2(b, a) * kLocalGon;
            // Angles are carried on from the previous one, since the pools average plain numbers:
            // after 199.95 an angle of -199.98 becomes 200.02.
            if (!similarity.IsEmpty()) alpha = previous + std::remainder(alpha - previous, 400.0);
            previous = alpha;
            // Dividing a and b by m leaves a pure rotation in the shifts. The squared local
            // distance as weight lets long baselines dominate the mean.
            similarity.Add({m, alpha, pi.local[0] - (a * pi.g[0] + b * pi.g[1]) / m,
                            pi.local[1] + (b * pi.g[0] - a * pi.g[1]) / m},
                           DE * DE + DN * DN);
        }
    }
    double alpha = 0.0, tx = 0.0, ty = 0.0, tz = 0.0;
    if (!similarity.IsEmpty()) {
        const std::vector<double> mean = similarity.LargestMean();
        alpha = mean[1] / kLocalGon, tx = mean[2], ty = mean[3];
    } else if (!shifts.IsEmpty()) {
        const std::vector<double> mean = shifts.LargestMean();
        tx = mean[0], ty = mean[1];
        if (!heights.IsEmpty()) tz = heights.LargestMean()[0];
    } else {
        return 1;
    }
    // The factor lifts the plane from the ellipsoid to the zero level: a level of 637.1 on a
    // radius of 6371000 gives 1.0001. It multiplies shifts and matrix alike, so the plane is
    // scaled as a whole.
    const double f = (m_earthRadius + m_zeroLevel) / m_earthRadius;
    m_local = {f * tx, f * ty, tz, f * std::cos(alpha), f * std::sin(alpha), -f * std::sin(alpha), f * std::cos(alpha), 1.0};
    m_hasLocal = true;
    m_localPending = false;
    m_localPossible = true;
    ClearCache();
    return 1;
}

int KxDatum::LocalToGeo(double grid[3], double geo[3], int toGeo) const
{
    // The placement is computed on first use.
    if (!m_hasLocal && CanValidateLocal()) ValidateLocal();
    if (!m_hasLocal) return 0;
    const std::array<double, 8>& t = m_local;
    if (toGeo) {
        // Inverts the 2 x 2 matrix by its determinant, which is f squared for a placement built
        // above.
        const double dx = grid[0] - t[0], dy = grid[1] - t[1], det = t[3] * t[6] - t[4] * t[5];
        double g[3] = {(t[6] * dx - t[4] * dy) / det, (-t[5] * dx + t[3] * dy) / det, grid[2] - t[2]};
        if (!ConformalToGeo(g, geo, nullptr, 2)) return 0;
        geo[0] = std::remainder(geo[0] + m_refLongitude, 360.0);
        return 1;
    }
    // A relative copy is converted, so the caller's geo keeps its longitude.
    double relative[3] = {std::remainder(geo[0] - m_refLongitude, 360.0), geo[1], geo[2]}, g[3] = {};
    if (!ConformalToGeo(g, relative, nullptr, -2)) return 0;
    grid[0] = t[0] + t[3] * g[0] + t[4] * g[1];
    grid[1] = t[1] + t[5] * g[0] + t[6] * g[1];
    grid[2] = g[2] + t[2];
    return 1;
}
