// The curvature laws of KxHzElement: the power series of the tangent for the linear and the two quadratic laws,
// the Bloss curve from the series of its heading, and the two cubic parabolas from their closed forms.
//
// Series: with k(u) = ka + λu + μu² the unit tangent obeys T' = k·N(T), N turning a vector a right angle
// clockwise. Its derivatives at the start follow D(n+1) = ka·N(Dn) + nλ·N(D(n−1)) + n(n−1)μ·N(D(n−2)); the
// series is summed in the scaled terms En = Dn·u^n/n!, for which the recursion reads
// E(n+1) = [ka·u·N(En) + λu²·N(E(n−1)) + μu³·N(E(n−2))]/(n+1), so no power or factorial grows out of range.
// The position term of En is En·u/(n+1). The series stops when the last three position terms add up to less than
// 1e-5 m and the last three tangent terms to less than 1e-9; the position bound alone would leave the direction off
// by up to (n + 1)/u times it (some 1e-5 gon on a 100 m element).
//
// The cubic parabola over the abscissa, when laid from its end (the larger radius at the start), turns from the
// start tangent by σ(T − τ(b)), T its total turn and τ(b) the parabola's tangent angle at the abscissa b counted
// from the end: the element leaves its start in the start direction.

#include "axis/KxHzElement.h"

#include "utilities/KxNumbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace kxhzlaws
{
constexpr double kRhoToGon = 63.66197723;
constexpr double kRhoToDeg = 57.2957795;
constexpr double kSameCurvature = 1e-9;
/// The series also runs on until its last three tangent terms add up to less than this (about 6e-8 gon), so that
/// directions are good to 1e-6 gon and not only positions to 1e-5 m.
constexpr double kTangentBound = 1e-9;
/// The series stops once its last three position terms add up to less than this (m), and the tangent terms too.
constexpr double kPositionBound = 1e-5;

enum class SeriesMode
{
    Linear,
    FirstHalf,
    SecondHalf,
};

/// (v_north, −v_east): v turned a right angle clockwise.
inline void TurnRight(double vx, double vy, double& nx, double& ny)
{
    nx = vy;
    ny = -vx;
}

double NormaliseGon(double angle)
{
    AdaptCyclically(200.0, &angle, 400.0, 200.0);
    return angle;
}

/// The coefficients λ and μ of the curvature k(u) = ka + λu + μu² over [sa, sb] with curvatures ka, kb; false for an
/// element shorter than 1 mm.
bool SeriesLaw(double ka, double kb, double sa, double sb, SeriesMode mode, double& lambda, double& mu)
{
    lambda = 0.0;
    mu = 0.0;
    const double length = sb - sa;
    if (length < 0.001) return false;
    const double c = (kb - ka) / length;
    if (mode == SeriesMode::Linear) {
        lambda = c;
    } else if (mode == SeriesMode::FirstHalf) {
        mu = c / length;
    } else {
        lambda = 2.0 * c;
        mu = -c / length;
    }
    return true;
}

/// The curvature at u from the start of the law (ka for an element shorter than 1 mm), as IntegrateSeries gives it.
double SeriesCurvature(double ka, double kb, double sa, double sb, double s, SeriesMode mode)
{
    double lambda = 0.0, mu = 0.0;
    if (!SeriesLaw(ka, kb, sa, sb, mode, lambda, mu)) return ka;
    const double u = s - sa;
    return ka + lambda * u + mu * u * u;
}

/// Whether the summed tangent has the length 1 within 0.002; a square within 0.003 of 1 is decided without the root.
bool IsUnitTangent(double tx, double ty)
{
    const double square = tx * tx + ty * ty;
    return std::fabs(square - 1.0) <= 0.003 || !(std::fabs(std::hypot(tx, ty) - 1.0) > 0.002);
}

/// Whether the series surely runs on: one of its last three tangent terms alone, by the square q of its size, lies
/// clearly above the bound of their sum, and no sum can come near the overflow bound at the distance u. The squares
/// stray from the squared sizes by a few units of the last place only.
bool RunsOn(double q0, double q1, double q2, double u)
{
    constexpr double kClearly = 1.0 + 1e-9;
    // A size that is not a number, or near the overflow bound, is left to the sums themselves.
    if (!(q0 < 1e100 && q1 < 1e100 && q2 < 1e100 && std::fabs(u) < 1e100)) return false;
    return std::max({q0, q1, q2}) >= kTangentBound * kTangentBound * kClearly;
}

/// Sums the tangent series from (x0, y0, tangent tx0, ty0) over [sa, sb] with curvatures ka, kb up to s.
int IntegrateSeries(double x0, double y0, double tx0, double ty0, double ka, double kb, double sa, double sb, double s,
                    SeriesMode mode, KxPoint& point, KxPoint& tangent, double& curvature)
{
    point = KxPoint(x0, y0);
    tangent = KxPoint(tx0, ty0);
    curvature = SeriesCurvature(ka, kb, sa, sb, s, mode);
    double lambda = 0.0, mu = 0.0;
    if (!SeriesLaw(ka, kb, sa, sb, mode, lambda, mu)) return kHzInvalid;
    const double u = s - sa;

    // Scaled terms E(n−2), E(n−1), E(n).
    double e2x = 0.0, e2y = 0.0;
    double e1x = 0.0, e1y = 0.0;
    double ex = tx0, ey = ty0;
    double tx = tx0, ty = ty0;
    double px = x0 + tx0 * u, py = y0 + ty0 * u;
    // E1 = ka·u·N(E0).
    double nx, ny;
    TurnRight(ex, ey, nx, ny);
    e1x = ex;
    e1y = ey;
    ex = ka * u * nx;
    ey = ka * u * ny;
    tx += ex;
    ty += ey;
    px += ex * u / 2.0;
    py += ey * u / 2.0;
    if (std::fabs(u) <= 1e-5) {
        point = KxPoint(px, py);
        tangent = KxPoint(tx, ty);
        return kHzOnElement;
    }
    const double lu2 = lambda * u * u;
    const double mu3 = mu * u * u * u;
    const double kau = ka * u;
    // On a straight every term after E0 is zero: the series ends at its second step, as the bounds below find,
    // without measuring the terms.
    const bool straight = ka == 0.0 && lambda == 0.0 && mu == 0.0 && std::fabs(u) <= 1e255;
    // Adding those zero terms changes no sum that is not zero itself, so the steps are left out then.
    if (straight && px != 0.0 && py != 0.0 && tx != 0.0 && ty != 0.0) {
        point = KxPoint(px, py);
        tangent = KxPoint(tx, ty);
        return IsUnitTangent(tx, ty) ? kHzOnElement : kHzNoConvergence;
    }
    // The sizes of the last three position and tangent terms, oldest first.
    const double firstSize = std::hypot(ex, ey);
    double last0 = 0.0, last1 = std::fabs(u), last2 = firstSize * std::fabs(u) / 2.0;
    double lastTangent0 = 0.0, lastTangent1 = 1.0, lastTangent2 = firstSize;
    // The squares of the sizes of the last three tangent terms (those before the loop's own are not used).
    double square0 = 0.0, square1 = 0.0, square2 = 0.0;
    int result = kHzNoConvergence;
    for (int n = 1; n < 200; ++n) {
        double n0x, n0y, n1x, n1y, n2x, n2y;
        TurnRight(ex, ey, n0x, n0y);
        TurnRight(e1x, e1y, n1x, n1y);
        TurnRight(e2x, e2y, n2x, n2y);
        const double fx = (kau * n0x + lu2 * n1x + mu3 * n2x) / (n + 1);
        const double fy = (kau * n0y + lu2 * n1y + mu3 * n2y) / (n + 1);
        e2x = e1x;
        e2y = e1y;
        e1x = ex;
        e1y = ey;
        ex = fx;
        ey = fy;
        tx += ex;
        ty += ey;
        const double factor = u / (n + 2);
        px += ex * factor;
        py += ey * factor;
        if (straight) {
            if (n < 2) continue;
            result = kHzOnElement;
            break;
        }
        // From the third step on the last three terms are the loop's own, whose sizes can be taken again: as long
        // as one of them alone lies clearly above its bound the series runs on, and their sizes need not be taken.
        square0 = square1;
        square1 = square2;
        square2 = ex * ex + ey * ey;
        if (n >= 3 && RunsOn(square0, square1, square2, u)) continue;
        if (n >= 3) {
            lastTangent0 = std::hypot(e2x, e2y);
            lastTangent1 = std::hypot(e1x, e1y);
            last0 = lastTangent0 * std::fabs(u / n);
            last1 = lastTangent1 * std::fabs(u / (n + 1));
        } else {
            last0 = last1;
            last1 = last2;
            lastTangent0 = lastTangent1;
            lastTangent1 = lastTangent2;
        }
        const double size = std::hypot(ex, ey);
        last2 = size * std::fabs(factor);
        lastTangent2 = size;
        const double sum = last0 + last1 + last2;
        if (!(sum <= 1e255)) break;
        if (sum < kPositionBound && lastTangent0 + lastTangent1 + lastTangent2 < kTangentBound) {
            result = kHzOnElement;
            break;
        }
    }
    point = KxPoint(px, py);
    tangent = KxPoint(tx, ty);
    if (result == kHzOnElement && !IsUnitTangent(tx, ty)) result = kHzNoConvergence;
    return result;
}

/// Coefficients (index = power) of a polynomial of degree up to 32: the eighth power of the Bloss heading.
using BlossPolynomial = std::array<double, 33>;

/// p times the heading k1·u + d·u³ + e·u⁴ (degree of p at most 28).
BlossPolynomial TimesHeading(const BlossPolynomial& p, double k1, double d, double e)
{
    BlossPolynomial product{};
    for (std::size_t i = 0; i + 4 < product.size(); ++i) {
        if (p[i] == 0.0) continue;
        product[i + 1] += p[i] * k1;
        product[i + 3] += p[i] * d;
        product[i + 4] += p[i] * e;
    }
    return product;
}

/// The terms of the Bloss series: the powers 1 to 8 of the heading.
constexpr std::size_t kBlossTerms = 8;
constexpr std::size_t kBlossCoefficients = std::tuple_size_v<BlossPolynomial>;

/// The bits of the heading's coefficients, which decide its powers.
std::array<std::uint64_t, 3> BlossKey(double k1, double d, double e)
{
    return {std::bit_cast<std::uint64_t>(k1), std::bit_cast<std::uint64_t>(d), std::bit_cast<std::uint64_t>(e)};
}

/// ∫0^u of each of the powers (`kBlossTerms` polynomials one after the other) into `sums`, summed power by power
/// of u in ascending order as for a single polynomial.
template <std::size_t... N>
void IntegratePowers(const double* powers, double u, double* sums, std::index_sequence<N...>)
{
    ((sums[N] = 0.0), ...);
    double power = u;
    for (std::size_t m = 0; m < kBlossCoefficients; ++m) {
        const double divisor = static_cast<double>(m + 1);
        ((sums[N] += powers[N * kBlossCoefficients + m] * power / divisor), ...);
        power *= u;
    }
}

/// ∫0^u of power N from its coefficients at u^First and on, term by term as `IntegratePowers` adds them: `power`
/// is u^(First + 1) as that forms it, each next power the one before times u. The coefficients are copied at once:
/// the instrumented build checks each access through a pointer several times over.
template <std::size_t N, std::size_t First, std::size_t... M>
double IntegratePower(const double* powers, double power, double u, std::index_sequence<M...>)
{
    double coefficients[sizeof...(M)];
    std::memcpy(coefficients, powers + N * kBlossCoefficients + First, sizeof coefficients);
    double sum = 0.0;
    ((sum += coefficients[M] * power / static_cast<double>(First + M + 1), power *= u), ...);
    return sum;
}

/// The sums of `IntegratePowers`. The power n (1 to 8) of the heading k1·u + d·u³ + e·u⁴ has coefficients at u^n
/// to u^4n only; the zeros beside them add a zero to each sum while every power of u is finite (a sum that starts
/// at +0 never turns −0), so they are passed over then. The terms are spelt out: a search evaluates an element
/// some hundred thousand times.
template <std::size_t... N>
void IntegrateHeadingPowers(const double* powers, double u, double* sums, std::index_sequence<N...> terms)
{
    // u^(m + 1) for m = 0 to 32, the last deciding whether all are finite.
    double rising[kBlossCoefficients];
    double power = u;
    for (double& r : rising) {
        r = power;
        power *= u;
    }
    if (!std::isfinite(rising[kBlossCoefficients - 1])) {
        IntegratePowers(powers, u, sums, terms);
        return;
    }
    ((sums[N] = IntegratePower<N, N + 1>(powers, rising[N + 1], u, std::make_index_sequence<3 * N + 4>())), ...);
}
} // namespace kxhzlaws

const double* KxHzElement::BlossPowers(double d, double e) const
{
    // The powers depend on the element alone; a search or an extent evaluates the same element thousands of times.
    using namespace kxhzlaws;
    const std::array<std::uint64_t, 3> key = BlossKey(m_k1, d, e);
    if (!m_blossPowers.empty() && key == m_blossKey) return m_blossPowers.data();
    m_blossPowers.assign(kBlossTerms * kBlossCoefficients, 0.0);
    BlossPolynomial power{};
    power[0] = 1.0;
    for (std::size_t n = 0; n < kBlossTerms; ++n) {
        power = TimesHeading(power, m_k1, d, e);
        std::copy(power.begin(), power.end(),
                  m_blossPowers.begin() + static_cast<std::ptrdiff_t>(n * kBlossCoefficients));
    }
    m_blossKey = key;
    return m_blossPowers.data();
}

double KxHzElement::CurvatureOnElement(double s) const
{
    using namespace kxhzlaws;
    if (std::fabs(m_k2 - m_k1) < kSameCurvature || m_type == kHzLinear)
        return SeriesCurvature(m_k1, m_k2, m_s1, m_s2, s, SeriesMode::Linear);
    if (m_type == kHzSFirstHalf) return SeriesCurvature(m_k1, m_k2, m_s1, m_s2, s, SeriesMode::FirstHalf);
    if (m_type == kHzSSecondHalf) return SeriesCurvature(m_k1, m_k2, m_s1, m_s2, s, SeriesMode::SecondHalf);
    KxPoint point, tangent;
    double curvature = 0.0;
    EvaluateOnElement(s, point, tangent, curvature);
    return curvature;
}

int KxHzElement::EvaluateOnElement(double s, KxPoint& point, KxPoint& tangent, double& curvature) const
{
    using namespace kxhzlaws;
    if (std::fabs(m_k2 - m_k1) < kSameCurvature || m_type == kHzLinear)
        return IntegrateSeries(m_start.x, m_start.y, m_startTangent.x, m_startTangent.y, m_k1, m_k2, m_s1, m_s2, s,
                               SeriesMode::Linear, point, tangent, curvature);
    switch (m_type) {
    case kHzSShape:
        return EvaluateSShape(s, point, tangent, curvature);
    case kHzSFirstHalf:
        return IntegrateSeries(m_start.x, m_start.y, m_startTangent.x, m_startTangent.y, m_k1, m_k2, m_s1, m_s2, s,
                               SeriesMode::FirstHalf, point, tangent, curvature);
    case kHzSSecondHalf:
        return IntegrateSeries(m_start.x, m_start.y, m_startTangent.x, m_startTangent.y, m_k1, m_k2, m_s1, m_s2, s,
                               SeriesMode::SecondHalf, point, tangent, curvature);
    case kHzBloss:
        return EvaluateBloss(s, point, tangent, curvature);
    case kHzCubicArc:
        return EvaluateCubicArc(s, point, tangent, curvature);
    default:
        return EvaluateCubicAbscissa(s, point, tangent, curvature);
    }
}

int KxHzElement::EvaluateSShape(double s, KxPoint& point, KxPoint& tangent, double& curvature) const
{
    using namespace kxhzlaws;
    double split = (m_s1 + m_s2) / 2.0;
    double splitCurvature = (m_k1 + m_k2) / 2.0;
    if (std::fabs(m_k1) > 1e-9 && std::fabs(m_k2) > 1e-9 && m_k1 * m_k2 < 0.0) {
        split = m_s1 + (m_s2 - m_s1) * m_k1 / (m_k1 - m_k2);
        splitCurvature = 0.0;
    }
    if (s <= split)
        return IntegrateSeries(m_start.x, m_start.y, m_startTangent.x, m_startTangent.y, m_k1, splitCurvature, m_s1,
                               split, s, SeriesMode::FirstHalf, point, tangent, curvature);
    KxPoint splitPoint, splitTangent;
    const int result = IntegrateSeries(m_start.x, m_start.y, m_startTangent.x, m_startTangent.y, m_k1, splitCurvature,
                                       m_s1, split, split, SeriesMode::FirstHalf, splitPoint, splitTangent, curvature);
    if (result != kHzOnElement) {
        point = splitPoint;
        tangent = splitTangent;
        return result;
    }
    return IntegrateSeries(splitPoint.x, splitPoint.y, splitTangent.x, splitTangent.y, splitCurvature, m_k2, split,
                           m_s2, s, SeriesMode::SecondHalf, point, tangent, curvature);
}

int KxHzElement::EvaluateBloss(double s, KxPoint& point, KxPoint& tangent, double& curvature) const
{
    using namespace kxhzlaws;
    point = m_start;
    tangent = m_startTangent;
    curvature = m_k1;
    const double u = s - m_s1;
    if (std::fabs(u) <= 1e-5) return kHzOnElement;
    const double length = m_s2 - m_s1;
    if (std::fabs(length) < 0.001) return kHzInvalid;
    const double d = (m_k2 - m_k1) / (length * length);
    const double e = (m_k1 - m_k2) / (2.0 * length * length * length);
    const double theta = m_k1 * u + d * u * u * u + e * u * u * u * u;
    curvature = m_k1 + 3.0 * d * u * u + 4.0 * e * u * u * u;
    const double phi = m_phi1 / kRhoToGon + theta;
    tangent = KxPoint(std::sin(phi), std::cos(phi));

    // ∫sin θ and ∫cos θ from eight terms of their series in the powers of the heading polynomial.
    double integrals[kBlossTerms];
    IntegrateHeadingPowers(BlossPowers(d, e), u, integrals, std::make_index_sequence<kBlossTerms>());
    double lateral = 0.0;
    double along = u;
    double factorial = 1.0;
    for (int n = 1; n <= static_cast<int>(kBlossTerms); ++n) {
        factorial *= n;
        const double term = integrals[n - 1] / factorial;
        switch (n % 4) {
        case 1:
            lateral += term;
            break;
        case 2:
            along -= term;
            break;
        case 3:
            lateral -= term;
            break;
        default:
            along += term;
            break;
        }
    }
    const double east = m_startTangent.x, north = m_startTangent.y;
    point = KxPoint(m_start.x + along * east + lateral * north, m_start.y + along * north - lateral * east);
    return kHzOnElement;
}

void KxHzElement::EvalCubicParabola(double a, double s, double* x, double* y, double* curvature, double* psi) const
{
    using namespace kxhzlaws;
    const double c = (a * s * s) * (a * s * s);
    const double bigX = s * (1.0 - 0.9 * c + 5.175 * c * c - 43.1948 * c * c * c + 426.0564 * c * c * c * c);
    *x = bigX;
    *y = a * bigX * bigX * bigX;
    double k = std::fabs(6.0 * a * bigX / std::pow(1.0 + 9.0 * a * a * bigX * bigX * bigX * bigX, 1.5));
    if ((m_frameState > 0 && a > 0.0) || (m_frameState <= 0 && a <= 0.0)) k = -k;
    if (s < 0.0) k = -k;
    *curvature = k;
    *psi = std::atan(3.0 * a * bigX * bigX) * kRhoToGon;
    if (m_frameState == -1) *psi += 200.0;
}

int KxHzElement::FitCubicArcFrame() const
{
    using namespace kxhzlaws;
    const double length = m_s2 - m_s1;
    double h = (m_s1 * m_k2 - m_s2 * m_k1) / (m_k2 - m_k1);
    double o = 0.0, r = 0.0;
    bool negative = false;
    int state = 0;
    if (std::fabs(m_k2) > std::fabs(m_k1)) {
        state = 1;
        o = 0.99 * (m_s2 - h);
        r = -1.299038106 * o * std::fabs(m_k2);
        negative = m_k2 >= 0.0;
    } else {
        state = -1;
        o = 0.99 * (h - m_s1);
        r = -1.299038106 * o * std::fabs(m_k1);
        negative = m_k1 <= 0.0;
    }
    if (std::fabs(r) > 1.05) return kHzInvalid;
    const double rho =
        1.154700538 * std::cos((std::acos(std::clamp(r, -1.0, 1.0)) * kRhoToDeg / 3.0 + 240.0) / kRhoToDeg);
    if (std::fabs(rho) > 1.05) return kHzInvalid;
    double a = std::fabs(std::tan(std::asin(std::clamp(rho, -1.0, 1.0))) / (3.0 * o * o));
    if (negative) a = -a;
    m_frameState = state;

    // Curvature residuals at both ends for a vertex station and a coefficient.
    const auto residuals = [&](double vertex, double coefficient, double& r1, double& r2) {
        const double arc1 = state > 0 ? m_s1 - vertex : vertex - m_s1;
        const double arc2 = state > 0 ? m_s2 - vertex : vertex - m_s2;
        double x, y, psi, k;
        EvalCubicParabola(coefficient, arc1, &x, &y, &k, &psi);
        r1 = k - m_k1;
        EvalCubicParabola(coefficient, arc2, &x, &y, &k, &psi);
        r2 = k - m_k2;
    };
    // Below the bound of 1e-9 a few more corrections are taken while they still gain: a residual of 1e-9 over
    // the element would leave its directions some 1e-6 gon off.
    double bestResidual = 1e300, bestH = h, bestA = a;
    int polish = 0;
    for (int corrections = 0;; ++corrections) {
        double r1, r2;
        residuals(h, a, r1, r2);
        const double residual = std::max(std::fabs(r1), std::fabs(r2));
        if (residual < bestResidual) {
            bestResidual = residual;
            bestH = h;
            bestA = a;
        } else if (bestResidual <= 1e-9) {
            break;
        }
        if (bestResidual <= 1e-9 && (residual <= 1e-15 || ++polish > 5)) break;
        if (corrections > 100) {
            m_frameState = 0;
            return kHzNoConvergence;
        }
        const double da = 0.01 * a;
        const double dh = 0.001 * length;
        double ra1, ra2, rh1, rh2;
        residuals(h, a + da, ra1, ra2);
        residuals(h + dh, a, rh1, rh2);
        const double j11 = (rh1 - r1) / dh, j12 = (ra1 - r1) / da;
        const double j21 = (rh2 - r2) / dh, j22 = (ra2 - r2) / da;
        const double det = j11 * j22 - j12 * j21;
        if (std::fabs(det) <= 1e-9) continue;
        h -= (r1 * j22 - j12 * r2) / det;
        a -= (j11 * r2 - r1 * j21) / det;
    }
    h = bestH;
    a = bestA;
    m_frameVertex = h;
    m_frameA = a;
    double x0, y0, k0, psi0;
    EvalCubicParabola(a, state > 0 ? m_s1 - h : h - m_s1, &x0, &y0, &k0, &psi0);
    m_frameTheta = m_phi1 - (100.0 - psi0);
    const double theta = m_frameTheta / kRhoToGon;
    const double ct = std::cos(theta), st = std::sin(theta);
    m_frameOrigin = KxPoint(m_start.x - (x0 * ct + y0 * st), m_start.y - (-x0 * st + y0 * ct));
    return kHzOnElement;
}

int KxHzElement::EvaluateCubicArc(double s, KxPoint& point, KxPoint& tangent, double& curvature) const
{
    using namespace kxhzlaws;
    point = m_start;
    tangent = m_startTangent;
    curvature = m_k1;
    if (m_frameState == 0) {
        const int fit = FitCubicArcFrame();
        if (fit != kHzOnElement) return fit;
    }
    const double arc = m_frameState > 0 ? s - m_frameVertex : m_frameVertex - s;
    double x, y, psi;
    EvalCubicParabola(m_frameA, arc, &x, &y, &curvature, &psi);
    const double theta = m_frameTheta / kRhoToGon;
    const double ct = std::cos(theta), st = std::sin(theta);
    point = KxPoint(m_frameOrigin.x + x * ct + y * st, m_frameOrigin.y - x * st + y * ct);
    const double direction = (m_frameTheta + 100.0 - psi) / kRhoToGon;
    tangent = KxPoint(std::sin(direction), std::cos(direction));
    return kHzOnElement;
}

int KxHzElement::EvaluateCubicAbscissa(double s, KxPoint& point, KxPoint& tangent, double& curvature) const
{
    using namespace kxhzlaws;
    point = m_start;
    tangent = m_startTangent;
    curvature = m_k1;
    double b = s - m_s1;
    const bool atStart = std::fabs(b) <= 1e-5;
    const double length = m_s2 - m_s1;
    const double rho1 = m_k1 != 0.0 ? 1.0 / m_k1 : 0.0;
    const double rho2 = m_k2 != 0.0 ? 1.0 / m_k2 : 0.0;
    const bool valid = std::fabs(length) >= 0.001 && rho1 * rho2 >= 0.0;
    const double a2 = std::fabs(rho2 - rho1) * length; // A²
    const double sigma = (rho1 > 0.0 || rho2 > 0.0) ? 1.0 : -1.0;
    const bool fromEnd = std::fabs(rho1) > std::fabs(rho2);
    if (fromEnd) b = std::fabs(s - m_s2);
    // Curvature of y = b³/(6A²) at the abscissa, signed as the element turns.
    const double slope = b * b / (2.0 * a2);
    const double parabolaCurvature = sigma * (b / a2) / std::pow(1.0 + slope * slope, 1.5);
    if (atStart) {
        if (valid) curvature = parabolaCurvature;
        return kHzOnElement;
    }
    if (!valid) return kHzInvalid;
    const double tau = sigma * ArcTan(b * b, 2.0 * a2, KxAngleGon, 0);
    double lateral = sigma * b * b * b / (6.0 * a2);
    double along = b;
    double turn = tau;
    if (fromEnd) {
        const double total = ArcTan(length * length, 2.0 * a2, KxAngleGon, 0);
        const double psi = NormaliseGon(sigma * total + 200.0) / kRhoToGon;
        const double lateralFromStart = lateral - sigma * length * length * length / (6.0 * a2);
        along = lateralFromStart * std::sin(psi) + (b - length) * std::cos(psi);
        lateral = (b - length) * std::sin(psi) - lateralFromStart * std::cos(psi);
        turn = sigma * total - tau;
    }
    curvature = parabolaCurvature;
    const double east = m_startTangent.x, north = m_startTangent.y;
    point = KxPoint(m_start.x + along * east + lateral * north, m_start.y + along * north - lateral * east);
    const double direction = (m_phi1 + turn) / kRhoToGon;
    tangent = KxPoint(std::sin(direction), std::cos(direction));
    return kHzOnElement;
}
