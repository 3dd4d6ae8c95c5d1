// KxDatum: the projections other than transverse Mercator: Soldner, Lambert with one and two standard parallels,
// the stereographic series, the Swiss double projection, the oblique stereographic projection on the conformal
// sphere and the Plattkarte. Each converts geographic to grid for direction <= 0 and back otherwise.

#include "api/KxDatum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double kPrjDegree = std::numbers::pi / 180.0;
constexpr double kPrjQuarterPi = std::numbers::pi / 4.0;

// Wraps degrees to -180..180: 190 becomes -170. Halves round away from zero, so 180 becomes -180
// and -180 becomes 180.
double PrjNormalise180(double value)
{
    return value - 360.0 * std::round(value / 360.0);
}

/// The cone of a Lambert projection: n, K and the radius at the origin.
struct PrjCone
{
    // For a southern cone all three are negative, so rho / k stays positive under the logarithm of
    // the inverse. The inverse divides by n, and the callers refuse an n near 0 before they use
    // the cone.
    double n = 0.0, k = 0.0, rho0 = 0.0;
};

/// The radius of a parallel on a cone, K / exp(n q). The pole on the cone's side is its apex (rho = 0), which the
/// isometric latitude cannot give there (tan(pi/2) is finite in doubles); the other pole and beyond have none.
bool PrjConeRadius(const PrjCone& cone, double latitude, double e, double* rho)
{
    // Written as a negation so that NaN is refused as well.
    if (!(std::fabs(latitude) <= 90.0)) return false;
    if (std::fabs(latitude) == 90.0) {
        *rho = 0.0;
        // With n = 0.7 latitude 90 is the apex, while -90 gives a negative product and is refused.
        return latitude * cone.n > 0.0;
    }
    *rho = cone.k / std::exp(cone.n * KxDatum::GeoToIsoPhi(latitude, e));
    return true;
}

/// Grid of a cone: rho of the latitude, theta = n (lambda - lambda0).
bool PrjConeForward(const PrjCone& cone, const double block[5], double e, double grid[3], const double geo[3])
{
    // Of block only three entries are read: the central longitude at 0 and the false east and
    // north at 3 and 4.
    double rho = 0.0;
    if (!PrjConeRadius(cone, geo[1], e, &rho)) return false;
    // The difference is wrapped before n scales it, because a full turn of longitude is not a full
    // turn of theta. A point at 179 with the centre at -179 degrees lies 2 degrees west, not 358
    // east.
    const double theta = cone.n * PrjNormalise180(geo[0] - block[0]) * kPrjDegree;
    grid[0] = block[3] + rho * std::sin(theta);
    grid[1] = block[4] + cone.rho0 - rho * std::cos(theta);
    grid[2] = geo[2];
    return true;
}

/// Geographic of a cone; rho takes the sign of n, so that southern cones (n < 0) invert too.
void PrjConeInverse(const PrjCone& cone, const double block[5], double e, const double grid[3], double geo[3])
{
    // Forward gives dx = rho sin(theta) and dy = rho cos(theta) with a negative rho in the south;
    // without the sign atan2 would return theta turned by 180 degrees.
    const double sign = cone.n < 0.0 ? -1.0 : 1.0;
    const double dx = grid[0] - block[3], dy = cone.rho0 - (grid[1] - block[4]);
    const double theta = std::atan2(sign * dx, sign * dy);
    const double rho = sign * std::hypot(dx, dy);
    geo[0] = PrjNormalise180(theta / cone.n / kPrjDegree + block[0]);
    // Solves rho = K / exp(n q) for q. At the apex the logarithm is minus infinity, and
    // IsoToGeoPhi turns the infinite q into the pole on the cone's side.
    geo[1] = KxDatum::IsoToGeoPhi(-std::log(rho / cone.k) / cone.n, e);
    geo[2] = grid[2];
}

// Only the two plane or angular values are tested; the height is passed through unchecked.
bool PrjFinite(const double v[3])
{
    return std::isfinite(v[0]) && std::isfinite(v[1]);
}
} // namespace

// Takes degrees and returns the isometric latitude, the Mercator northing for a unit radius. The
// second logarithm is the ellipsoid's part and vanishes for e = 0.
double KxDatum::GeoToIsoPhi(double latitude, double e)
{
    const double phi = latitude * kPrjDegree, es = e * std::sin(phi);
    return std::log(std::tan(kPrjQuarterPi + phi / 2.0)) - e / 2.0 * std::log((1.0 + es) / (1.0 - es));
}

double KxDatum::IsoToGeoPhi(double q, double e)
{
    // The start is the exact answer for a sphere. Each round then puts the eccentricity term of
    // the last latitude into the closed formula, which shrinks the error by roughly e squared.
    double phi = 2.0 * std::atan(std::exp(q)) - std::numbers::pi / 2.0;
    for (int i = 0; i < 100; ++i) {
        const double es = e * std::sin(phi);
        const double next = 2.0 * std::atan(std::pow((1.0 + es) / (1.0 - es), e / 2.0) * std::exp(q)) -
                            std::numbers::pi / 2.0;
        const double change = std::fabs(next - phi);
        phi = next;
        // 1.6e-11 radians is about 0.1 mm on the ground. After 100 rounds the last value is
        // returned even if this was not met.
        if (change <= 1.6e-11) break;
    }
    return phi / kPrjDegree;
}

// Only the forward series is coded; the inverse searches for the latitude and longitude whose
// forward image meets the grid point, so both directions agree to 1e-6. The block gives the
// central longitude, the origin latitude and the false east and north at 1 to 4.
int KxDatum::SoldnerToGeo(double grid[3], double geo[3], int direction) const
{
    if (!HasRefSystem()) return 0;
    const double* b = m_block.v;
    const double lat0 = b[2] * kPrjDegree;
    // Works in radians and without the false origin; the northing counts from the parallel lat0,
    // as the difference of two meridian arcs.
    const auto forward = [&](double phi, double l, double* x, double* y) {
        const double n = Normal(phi), s = std::sin(phi), c = std::cos(phi), t = std::tan(phi);
        const double t2 = t * t, eta2 = SecondEccSq() * c * c, l2 = l * l;
        *x = n * c * l * (1.0 - s * s * l2 / 6.0 - s * s * c * c * (8.0 - t2) * l2 * l2 / 120.0);
        *y = Arc(phi) - Arc(lat0) + n / 2.0 * s * c * l2 * (1.0 + (5.0 - t2 + 5.0 * eta2) * c * c * l2 / 12.0);
    };
    if (direction <= 0) {
        if (!std::isfinite(geo[1]) || std::fabs(geo[1]) > 90.0) return 0;
        double x = 0.0, y = 0.0;
        forward(geo[1] * kPrjDegree, PrjNormalise180(geo[0] - b[1]) * kPrjDegree, &x, &y);
        grid[0] = x + b[3], grid[1] = y + b[4], grid[2] = geo[2];
        return PrjFinite(grid) ? 1 : 0;
    }
    const double tx = grid[0] - b[3], ty = grid[1] - b[4];
    // The fixed radius only sets the start value; the rounds below correct it with the ellipsoid's
    // own radius. The large limit lets the first residual pass the divergence test.
    double phi = lat0 + ty / 6371000.0, l = 0.0, limit = 1e20;
    for (int round = 0; round < 100; ++round) {
        double x = 0.0, y = 0.0;
        forward(phi, l, &x, &y);
        const double dx = tx - x, dy = ty - y, residual = std::hypot(dx, dy);
        if (residual <= 1e-6) {
            geo[0] = PrjNormalise180(b[1] + l / kPrjDegree), geo[1] = phi / kPrjDegree, geo[2] = grid[2];
            return 1;
        }
        // The residual may grow up to tenfold from one round to the next; after 0.5 a residual of
        // 5.1 ends the search.
        if (!std::isfinite(residual) || residual > 10.0 * limit) return 0;
        limit = residual;
        const double n = Normal(phi);
        // The longitude is corrected first, with the latitude at which dx was computed. Using n
        // for the north step as well, instead of the meridian radius, makes it slightly short,
        // which costs a few rounds but not accuracy.
        l += dx / (n * std::cos(phi));
        phi += dy / n;
        if (std::fabs(phi) > std::numbers::pi / 2.0) return 0;
    }
    return 0;
}

// The block holds the scale, the central longitude, the standard parallel and the false east and
// north. The inverse is computed from the cone directly, with iteration only in IsoToGeoPhi.
int KxDatum::LambertToGeo(double grid[3], double geo[3], int direction) const
{
    if (!HasRefSystem()) return 0;
    const double* b = m_block.v;
    const double e = std::sqrt(SecondEccSq() / (1.0 + SecondEccSq()));
    const double phi0 = b[2] * kPrjDegree, s0 = std::sin(phi0);
    if (std::fabs(s0) < 1e-12) return 0; // no cone on the equator
    PrjCone cone;
    // The cone touches at phi0, and k is chosen so that PrjConeRadius returns rho0 there. At -30
    // degrees n is -0.5, and tan(phi0) makes rho0 and k negative too.
    cone.n = s0;
    cone.rho0 = b[0] * (m_system.a / std::sqrt(1.0 - e * e * s0 * s0)) / std::tan(phi0);
    cone.k = cone.rho0 * std::exp(cone.n * GeoToIsoPhi(b[2], e));
    // Brings the block into the order that the cone functions read.
    const double shifted[5] = {b[1], 0.0, 0.0, b[3], b[4]};
    if (direction <= 0) return PrjConeForward(cone, shifted, e, grid, geo) && PrjFinite(grid) ? 1 : 0;
    PrjConeInverse(cone, shifted, e, grid, geo);
    return PrjFinite(geo) ? 1 : 0;
}

int KxDatum::Lambert2ToGeo(double grid[3], double geo[3], int direction) const
{
    if (!HasRefSystem()) return 0;
    const double* b = m_block.v; // longitude, mean parallel, first, second parallel, FE, FN
    const double e = std::sqrt(SecondEccSq() / (1.0 + SecondEccSq()));
    // The radius of the parallel circle, N cos(phi), which the cone must reproduce on both
    // standard parallels.
    const auto m = [&](double latitude) {
        const double phi = latitude * kPrjDegree, s = std::sin(phi);
        return m_system.a / std::sqrt(1.0 - e * e * s * s) * std::cos(phi);
    };
    const double q1 = GeoToIsoPhi(b[2], e), q2 = GeoToIsoPhi(b[3], e);
    PrjCone cone;
    // Either order of the parallels and either hemisphere: a southern cone has n < 0.
    cone.n = std::fabs(q2 - q1) < 1e-15 ? std::sin(b[2] * kPrjDegree) : std::log(m(b[2]) / m(b[3])) / (q2 - q1);
    // Parallels symmetric to the equator, such as 30 and -30 degrees, have equal radii and give n
    // = 0: that is a cylinder, not a cone.
    if (std::fabs(cone.n) < 1e-12) return 0;
    // By the choice of n both parallels give the same K; the mean only evens out rounding. K takes
    // the sign of n.
    cone.k = (std::exp(cone.n * q2) * m(b[3]) / cone.n + std::exp(cone.n * q1) * m(b[2]) / cone.n) / 2.0;
    // The northing counts from the parallel m_refLatitude. A reference at the pole opposite the
    // cone's apex has no radius and fails here.
    if (!PrjConeRadius(cone, m_refLatitude, e, &cone.rho0)) return 0;
    const double shifted[5] = {b[0], 0.0, 0.0, b[4], b[5]};
    if (direction <= 0) return PrjConeForward(cone, shifted, e, grid, geo) && PrjFinite(grid) ? 1 : 0;
    PrjConeInverse(cone, shifted, e, grid, geo);
    return PrjFinite(geo) ? 1 : 0;
}

// Both directions are power series about the origin, to the fifth order, with no iteration. They
// are separate truncated series, so a round trip closes only as well as the terms left out allow,
// and worse with distance from the origin.
int KxDatum::StereoToGeo(double grid[3], double geo[3], int direction) const
{
    if (!HasRefSystem()) return 0;
    const double* b = m_block.v;
    const double k0 = b[0], phi0 = b[2] * kPrjDegree, c0 = std::cos(phi0), t0 = std::tan(phi0);
    // h and v02 are the usual eta squared and V squared at the origin, and n0 is the normal radius
    // of curvature there.
    const double h = SecondEccSq() * c0 * c0, v02 = 1.0 + h;
    const double n0 = m_system.a * std::sqrt(1.0 + SecondEccSq()) / std::sqrt(v02);
    const double t02 = t0 * t0, t04 = t02 * t02, h2 = h * h, c02 = c0 * c0, c03 = c02 * c0, c05 = c03 * c02;
    if (direction <= 0) {
        const double dp = geo[1] * kPrjDegree - phi0, dl = (geo[0] - b[1]) * kPrjDegree;
        const double e2 = t0 * n0 / 24.0, f2 = n0 / 240.0;
        const double dp2 = dp * dp, dl2 = dl * dl;
        // Every term of x is odd in dl and every term of y even, so points mirrored at the central
        // meridian get opposite x and equal y. A changed term has to keep this.
        const double x =
            c0 * n0 * dl + (2 * h - 2 - 2 * h2) * (c0 * t0 * n0 / 2) * dp * dl +
            (3 * h - 3 - 18 * t02 * h - 3 * h2 + 36 * t02 * h2) * (c0 * n0 / 12) * dp2 * dl +
            (1 - 2 * t02 + h) * (c03 * n0 / 12) * dl2 * dl + (-2 - 10 * h + 12 * t02 * h) * e2 * c0 * dp2 * dp * dl +
            (4 * t02 - 8 - 16 * h - 4 * t02 * h) * e2 * c03 * dp * dl2 * dl - 10 * f2 * c0 * dp2 * dp2 * dl +
            (70 * t02 - 20) * f2 * c03 * dp2 * dl2 * dl + (2 - 11 * t02 + 2 * t04) * f2 * c05 * dl2 * dl2 * dl;
        const double y =
            (1 - h + h2 - h2 * h) * n0 * dp + ((3 * h - 6 * h2) * dp2 + c02 * dl2) * (t0 * n0 / 2) +
            (1 + 4 * h - 6 * t02 * h - 9 * h2 + 42 * t02 * h2) * (n0 / 12) * dp2 * dp +
            (3 - 6 * t02 + 6 * t02 * h - 6 * t02 * h2) * (c02 * n0 / 12) * dp * dl2 - 3 * h * e2 * dp2 * dp2 +
            (-9 - 6 * h - 18 * t02 * h) * e2 * c02 * dp2 * dl2 + (2 - t02 + 6 * h) * e2 * c02 * c02 * dl2 * dl2 +
            2 * f2 * dp2 * dp2 * dp + (-10 - 10 * t02) * f2 * c02 * dp2 * dp * dl2 +
            (10 - 55 * t02 + 10 * t04) * f2 * c02 * c02 * dp * dl2 * dl2;
        grid[0] = b[3] + k0 * x, grid[1] = b[4] + k0 * y, grid[2] = geo[2];
        return PrjFinite(grid) ? 1 : 0;
    }
    // The false origin and the scale come off first, since the coefficients below hold for scale
    // 1.
    const double x = (grid[0] - b[3]) / k0, y = (grid[1] - b[4]) / k0;
    const double n02 = n0 * n0, n03 = n02 * n0, n04 = n03 * n0, n05 = n04 * n0;
    // t0 and the divisions by c0 grow without bound towards a pole, so the series needs an origin
    // away from the poles.
    const double e1 = 1 / (12 * n03), f1 = t0 / (24 * n04), g1 = t0 / (240 * n05 * c0), h1 = 1 / (240 * n05);
    const double x2 = x * x, y2 = y * y;
    // The same symmetry as forward: lambda is odd in x and phi is even.
    const double lambda = (x + x * y * t0 / n0) / (c0 * n0) + (3 + 12 * t02 + 3 * h) * (e1 / c0) * y2 * x +
                          (-1 - 4 * t02 - h) * (e1 / c0) * x2 * x + (12 + 24 * t02 - 4 * h) * (f1 / c0) * y2 * y * x +
                          (-12 - 24 * t02 + 4 * h) * (f1 / c0) * y * x2 * x +
                          (15 + 180 * t02 + 240 * t04) * g1 * y2 * y2 * x +
                          (-30 - 360 * t02 - 480 * t04) * g1 * y2 * x2 * x + (3 + 36 * t02 + 48 * t04) * g1 * x2 * x2 * x;
    const double phi = phi0 + v02 * y / n0 + (t0 / (2 * n02)) * ((-3 * h - 3 * h2) * y2 + (-1 - h) * x2) +
                       (-1 - 8 * h + 6 * t02 * h - 13 * h2 + 36 * t02 * h2) * e1 * y2 * y +
                       (-3 - 6 * t02 - 6 * h + 12 * t02 * h - 3 * h2 + 18 * t02 * h2) * e1 * y * x2 +
                       18 * h * f1 * y2 * y2 + (-6 - 12 * t02 + 48 * h + 6 * t02 * h) * f1 * y2 * x2 +
                       (3 + 3 * t02 + 2 * h - 6 * t02 * h) * f1 * x2 * x2 + 3 * y2 * y2 * y / (240 * n05) +
                       (-90 * t02 - 120 * t04) * h1 * y2 * y * x2 + (15 + 90 * t02 + 90 * t04) * h1 * y * x2 * x2;
    geo[0] = b[1] + lambda / kPrjDegree, geo[1] = phi / kPrjDegree, geo[2] = grid[2];
    return PrjFinite(geo) ? 1 : 0;
}

// Forward runs in three steps: the ellipsoid conformally onto a sphere, a rotation that brings the
// origin to the equator, then a Mercator projection of the rotated sphere. The inverse undoes them
// in reverse order.
int KxDatum::SwissDpToGeo(double grid[3], double geo[3], int direction) const
{
    if (!HasRefSystem()) return 0;
    const double* b = m_block.v;
    const double ep2 = SecondEccSq(), e = std::sqrt(ep2 / (1.0 + ep2));
    const double phi0 = b[2] * kPrjDegree, c0 = std::cos(phi0), s0 = std::sin(phi0);
    // alpha stretches longitudes on the sphere, b0 is the origin's latitude there, and k is the
    // constant that makes sphere(phi0) return b0.
    const double alpha = std::sqrt(1.0 + ep2 * c0 * c0 * c0 * c0);
    const double b0 = std::asin(s0 / alpha);
    const double k = std::tan(kPrjQuarterPi + b0 / 2.0) / std::pow(std::tan(kPrjQuarterPi + phi0 / 2.0), alpha) *
                     std::pow((1.0 + e * s0) / (1.0 - e * s0), alpha * e / 2.0);
    // The radius of the sphere is the geometric mean of the two principal radii of curvature at
    // the origin.
    const double r = m_system.a * std::sqrt(1.0 + ep2) / (1.0 + ep2 * c0 * c0);
    const auto sphere = [&](double phi) {
        const double es = e * std::sin(phi);
        return 2.0 * std::atan(k * std::pow(std::tan(kPrjQuarterPi + phi / 2.0), alpha) *
                               std::pow((1.0 - es) / (1.0 + es), alpha * e / 2.0)) -
               std::numbers::pi / 2.0;
    };
    if (direction <= 0) {
        const double bs = sphere(geo[1] * kPrjDegree), l = alpha * PrjNormalise180(geo[0] - b[1]) * kPrjDegree;
        // At the origin l = 0 and bs = b0, so lb and bb are both 0 and the grid gets just the
        // false east and north. The atan limits lb to a quarter turn either side.
        const double lb = std::atan(std::sin(l) / (std::sin(b0) * std::tan(bs) + std::cos(b0) * std::cos(l)));
        const double bb = std::asin(std::cos(b0) * std::sin(bs) - std::sin(b0) * std::cos(bs) * std::cos(l));
        grid[0] = b[3] + r * lb, grid[1] = b[4] + r * std::log(std::tan(kPrjQuarterPi + bb / 2.0)), grid[2] = geo[2];
        return PrjFinite(grid) ? 1 : 0;
    }
    const double bb = 2.0 * std::atan(std::exp((grid[1] - b[4]) / r)) - std::numbers::pi / 2.0;
    const double lb = (grid[0] - b[3]) / r;
    // The rotation back is the forward one with the sign of b0 reversed.
    const double bs = std::asin(std::cos(b0) * std::sin(bb) + std::sin(b0) * std::cos(bb) * std::cos(lb));
    const double l = std::atan(std::sin(lb) / (std::cos(b0) * std::cos(lb) - std::tan(bb) * std::sin(b0)));
    double phi = bs;
    // The spherical latitude differs little from the ellipsoidal one, so adding the remaining
    // difference converges quickly. The limit of 1e-12 radians is a few micrometres on the ground.
    for (int i = 0; i < 100; ++i) {
        const double correction = bs - sphere(phi);
        phi += correction;
        if (std::fabs(correction) <= 1e-12) break;
    }
    geo[0] = b[1] + l / alpha / kPrjDegree, geo[1] = phi / kPrjDegree, geo[2] = grid[2];
    return PrjFinite(geo) ? 1 : 0;
}

// The ellipsoid is mapped to a conformal sphere, which is then projected stereographically about
// the origin. The inverse repeats the forward mapping until it meets the grid point, and leaves
// geo untouched if it fails.
int KxDatum::Stereo2ToGeo(double grid[3], double geo[3], int direction) const
{
    if (!HasRefSystem()) return 0;
    const double* b = m_block.v;
    const double ep2 = SecondEccSq(), e2 = ep2 / (1.0 + ep2), e = std::sqrt(e2);
    const double phi0 = b[2] * kPrjDegree, s0 = std::sin(phi0), c0 = std::cos(phi0);
    const double r = m_system.a * std::sqrt(1.0 + ep2) / (1.0 + ep2 * c0 * c0); // sqrt(M0 N0)
    // The same exponent as alpha in SwissDpToGeo, written with the first eccentricity.
    const double n = std::sqrt(1.0 + e2 * c0 * c0 * c0 * c0 / (1.0 - e2));
    const auto w = [&](double phi) {
        const double s = std::sin(phi);
        return std::pow(std::pow((1.0 - e * s) / (1.0 + e * s), e) * (1.0 + s) / (1.0 - s), n);
    };
    const double w0 = w(phi0), sChi = (w0 - 1.0) / (w0 + 1.0);
    // c fixes the sphere's latitude: c * w0 reduces to (n + s0) / (n - s0), so sin(chi0) is s0 /
    // n, as for b0 in the Swiss projection.
    const double c = (n + s0) * (1.0 - sChi) / ((n - s0) * (1.0 + sChi));
    const double chi0 = std::asin((c * w0 - 1.0) / (c * w0 + 1.0));
    const double scale = 2.0 * r * b[0];
    const auto forward = [&](double lambda, double phi, double* east, double* north) {
        // At the north pole w is infinite: chi takes its limit pi/2 there.
        const double cw = c * w(phi);
        // Infinity divided by infinity would otherwise give NaN.
        const double chi = std::isinf(cw) ? std::numbers::pi / 2.0 : std::asin((cw - 1.0) / (cw + 1.0));
        const double l = n * PrjNormalise180(lambda - b[1]) * kPrjDegree;
        // One plus the cosine of the angular distance from the origin: 2 at the origin, where the
        // scale is thus r * b[0], and falling to 0 at the opposite point, where the projection has
        // no image.
        const double bb = 1.0 + std::sin(chi) * std::sin(chi0) + std::cos(chi) * std::cos(chi0) * std::cos(l);
        *east = b[3] + scale * std::cos(chi) * std::sin(l) / bb;
        *north = b[4] + scale * (std::sin(chi) * std::cos(chi0) - std::cos(chi) * std::sin(chi0) * std::cos(l)) / bb;
    };
    if (direction <= 0) {
        if (!(std::fabs(geo[1]) <= 90.0)) return 0;
        forward(geo[0], geo[1] * kPrjDegree, &grid[0], &grid[1]);
        grid[2] = geo[2];
        return PrjFinite(grid) ? 1 : 0;
    }
    // Starts as if the surface were flat around the origin, ignoring the scale b[0]; the rounds
    // take up the difference.
    double lambda = b[1] + (grid[0] - b[3]) / (r * c0) / kPrjDegree, phi = phi0 + (grid[1] - b[4]) / r;
    // The corrections stop below 1e-7 m, so that round trips hold to the micrometre.
    for (int round = 0; round <= 500; ++round) {
        double east = 0.0, north = 0.0;
        forward(lambda, phi, &east, &north);
        const double de = grid[0] - east, dn = grid[1] - north;
        if (std::fabs(de) <= 1e-7 && std::fabs(dn) <= 1e-7) {
            geo[0] = PrjNormalise180(lambda), geo[1] = phi / kPrjDegree, geo[2] = grid[2];
            return 1;
        }
        // NaN would fail the test above in every round, so it ends the search here.
        if (!std::isfinite(de) || !std::isfinite(dn)) return 0;
        // A correction past a pole stops at the pole: beyond it the formulas would mirror the latitude.
        phi = std::clamp(phi + dn / r, -std::numbers::pi / 2.0, std::numbers::pi / 2.0);
        // The steps keep the origin's radii rather than the local derivatives, so points far from
        // the origin take more rounds.
        lambda += de / (r * c0) / kPrjDegree;
    }
    return 0;
}

int KxDatum::FlatEarthToGeo(double grid[3], double geo[3], int direction) const
{
    if (!HasRefSystem()) return 0;
    const double* b = m_block.v;
    // One radian of longitude has the same length at every latitude, that of the parallel phi0.
    // The northing is the true meridian arc from phi0.
    const double phi0 = b[2] * kPrjDegree, factor = Normal(phi0) * std::cos(phi0);
    const double arc0 = Arc(phi0);
    if (direction <= 0) {
        if (!std::isfinite(geo[1]) || std::fabs(geo[1]) > 90.0) return 0;
        grid[0] = b[3] + factor * PrjNormalise180(geo[0] - b[1]) * kPrjDegree;
        grid[1] = b[4] + Arc(geo[1] * kPrjDegree) - arc0;
        grid[2] = geo[2];
        return PrjFinite(grid) ? 1 : 0;
    }
    // The longitude follows directly; the latitude is the meridian arc's, found by corrections below 1e-7 m.
    const double n0 = Normal(phi0);
    double phi = phi0 + (grid[1] - b[4]) / n0;
    for (int round = 0; round < 100; ++round) {
        // Arc is not inverted directly; its misclosure in length, divided by the fixed n0,
        // corrects phi.
        const double dn = grid[1] - (b[4] + Arc(phi) - arc0);
        if (std::fabs(dn) <= 1e-7) {
            geo[0] = PrjNormalise180(b[1] + (grid[0] - b[3]) / factor / kPrjDegree);
            geo[1] = phi / kPrjDegree, geo[2] = grid[2];
            return 1;
        }
        phi += dn / n0;
        // A northing beyond the pole's arc drives phi past 90 degrees and is refused.
        if (!std::isfinite(phi) || std::fabs(phi) > std::numbers::pi / 2.0) return 0;
    }
    return 0;
}
