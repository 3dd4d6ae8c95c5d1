#include "axistasks/KxAxisBestFit.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxObjectType.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kxaxisbestfit
{
const QString kModule = QStringLiteral("AxisDlg");
constexpr unsigned kWarning = 1085;
constexpr unsigned kStop = 1090;
constexpr double kRho = 200.0 / std::numbers::pi;
constexpr double kNoOffsets = 1e-8;
constexpr int kTrialRounds = 2;
constexpr int kFinalRounds = 100;
constexpr int kSolverPasses = 100;
/// The spacing (m) of the local origins of the circle's iteration.
constexpr double kLocalGrid = 1024.0;
constexpr std::uint32_t kCentreValidity = 3;
constexpr unsigned kAxisItem = 12;
/// How many rows ahead the gathering of the used rows fetches.
constexpr std::size_t kPrefetchAhead = 24;

QString Message(unsigned id)
{
    return kxframework::Text(id);
}

/// The bearing (gon, 0 to 400) of the direction (de, dn).
double Bearing(double de, double dn)
{
    double gon = std::atan2(de, dn) * kRho;
    if (gon < 0.0) gon += 400.0;
    return gon;
}

/// Solves the symmetric system a·x = b of size n (2 or 3) and gives the inverse; false when singular.
bool Solve(int n, const double a[3][3], const double b[3], double x[3], double inverse[3][3])
{
    double m[3][6] = {};
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            m[i][j] = a[i][j];
        m[i][n + i] = 1.0;
    }
    double scale = 0.0;
    for (int i = 0; i < n; ++i)
        scale = std::max(scale, std::fabs(a[i][i]));
    if (scale <= 0.0) return false;
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
        if (std::fabs(m[pivot][c]) < 1e-14 * scale) return false;
        for (int j = 0; j < 2 * n; ++j)
            std::swap(m[c][j], m[pivot][j]);
        const double p = m[c][c];
        for (int j = 0; j < 2 * n; ++j)
            m[c][j] /= p;
        for (int r = 0; r < n; ++r) {
            if (r == c) continue;
            const double f = m[r][c];
            for (int j = 0; j < 2 * n; ++j)
                m[r][j] -= f * m[c][j];
        }
    }
    for (int i = 0; i < n; ++i) {
        x[i] = 0.0;
        for (int j = 0; j < n; ++j) {
            inverse[i][j] = m[i][n + j];
            x[i] += inverse[i][j] * b[j];
        }
    }
    return true;
}

/// The used rows in list order, gathered once per computation so that the fits stream over compact arrays
/// instead of the rows.
struct Support
{
    std::vector<double> x, y;
    /// Whether any used offset is other than 0; without, the points are fitted where they are and the offsets
    /// are not kept.
    bool moved = false;
    std::vector<double> offset;
    /// The sum of the absolute offsets, and the sums of the coordinates (in list order, as the line's centroid
    /// adds them).
    double offsets = 0.0;
    double sumX = 0.0, sumY = 0.0;
    std::size_t Count() const { return x.size(); }
};

/// The arrays of the fits, kept from one computation to the next on this thread: a large fit would otherwise
/// fault in fresh pages for every copy of its points.
struct Buffers
{
    Support support;
    std::vector<double> movedX, movedY;
};

Buffers& ThreadBuffers()
{
    thread_local Buffers buffers;
    return buffers;
}

/// Gathers the used rows into the thread's support arrays in one pass over the rows.
const Support& Gather(const std::vector<KxBestFitRow>& rows)
{
    Support& s = ThreadBuffers().support;
    s.x.clear();
    s.y.clear();
    s.offset.clear();
    s.moved = false;
    s.offsets = 0.0;
    s.sumX = s.sumY = 0.0;
    s.x.reserve(rows.size());
    s.y.reserve(rows.size());
    const std::size_t count = rows.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The rows are far larger than what is read of them: fetching ahead keeps the memory busy.
        if (i + kPrefetchAhead < count) __builtin_prefetch(&rows[i + kPrefetchAhead]);
        const KxBestFitRow& row = rows[i];
        if (!row.used) continue;
        if (row.offset != 0.0 && !s.moved) {
            s.moved = true;
            s.offset.assign(s.x.size(), 0.0);
        }
        s.x.push_back(row.x);
        s.y.push_back(row.y);
        if (s.moved) s.offset.push_back(row.offset);
        s.offsets += std::fabs(row.offset);
        s.sumX += row.x;
        s.sumY += row.y;
    }
    return s;
}

/// The points the fit sees: the used rows, moved by their offsets (a view on the support or on the moved copy).
struct Points
{
    const double* x = nullptr;
    const double* y = nullptr;
    std::size_t n = 0;
    /// Whether the sums of the coordinates are known (the points are the support itself).
    bool summed = false;
    double sumX = 0.0, sumY = 0.0;
    std::size_t Count() const { return n; }
};

/// The support moved by its offsets: across the line's direction (cosine and sine of its bearing), or towards the
/// circle's centre when a centre is known. Without offsets the support itself.
Points MovedPoints(const Support& s, bool line, const double centre[2], double cosRho, double sinRho)
{
    const std::size_t n = s.Count();
    if (!s.moved) return {s.x.data(), s.y.data(), n, true, s.sumX, s.sumY};
    std::vector<double>& mx = ThreadBuffers().movedX;
    std::vector<double>& my = ThreadBuffers().movedY;
    mx.resize(n);
    my.resize(n);
    const bool fromCentre = !std::isnan(centre[0]);
    for (std::size_t i = 0; i < n; ++i) {
        double x = s.x[i], y = s.y[i];
        const double offset = s.offset[i];
        if (line) {
            x -= offset * cosRho;
            y += offset * sinRho;
        } else if (fromCentre && offset != 0.0) {
            const double dx = centre[0] - x, dy = centre[1] - y, d = std::hypot(dx, dy);
            if (d > 0.0) {
                x += offset * dx / d;
                y += offset * dy / d;
            }
        }
        mx[i] = x;
        my[i] = y;
    }
    return {mx.data(), my.data(), n, false, 0.0, 0.0};
}

/// The principal axis of the points: centroid and unit direction (de, dn).
bool PrincipalAxis(const Points& p, double& cx, double& cy, double& de, double& dn)
{
    const std::size_t n = p.Count();
    if (n < 2) return false;
    cx = p.sumX;
    cy = p.sumY;
    for (std::size_t i = 0; i < n && !p.summed; ++i) {
        cx += p.x[i];
        cy += p.y[i];
    }
    cx /= double(n);
    cy /= double(n);
    double sxx = 0.0, syy = 0.0, sxy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = p.x[i] - cx, dy = p.y[i] - cy;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    if (sxx + syy < 1e-18) return false;
    const double theta = 0.5 * std::atan2(2.0 * sxy, sxx - syy);
    de = std::cos(theta);
    dn = std::sin(theta);
    return true;
}

/// In one pass over the points: the root mean square across the axis through (cx, cy) in the direction (de, dn)
/// and the stations of the outermost points from (cx, cy).
void AlongAndAcross(const Points& p, double cx, double cy, double de, double dn, double& sigma, double range[2])
{
    const std::size_t n = p.Count();
    double sum = 0.0, low = 1e300, high = -1e300;
    for (std::size_t i = 0; i < n; ++i) {
        const double ex = p.x[i] - cx, ey = p.y[i] - cy;
        const double q = ex * dn - ey * de, t = ex * de + ey * dn;
        sum += q * q;
        low = std::min(low, t);
        high = std::max(high, t);
    }
    sigma = n > 2 ? std::sqrt(sum / double(n - 2)) : 0.0;
    range[0] = low;
    range[1] = high;
}

/// The algebraic circle x² + y² + D·x + E·y + F = 0 of the points: centre and radius; false when singular.
bool AlgebraicCircle(const Points& p, double circle[3])
{
    const std::size_t n = p.Count();
    double ox = 0.0, oy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        ox += p.x[i] / double(n);
        oy += p.y[i] / double(n);
    }
    double a[3][3] = {}, b[3] = {};
    for (std::size_t i = 0; i < n; ++i) {
        const double x = p.x[i] - ox, y = p.y[i] - oy, row[3] = {x, y, 1.0}, rhs = -(x * x + y * y);
        for (int r = 0; r < 3; ++r) {
            b[r] += row[r] * rhs;
            for (int c = 0; c < 3; ++c)
                a[r][c] += row[r] * row[c];
        }
    }
    double s[3], inverse[3][3];
    if (!Solve(3, a, b, s, inverse)) return false;
    const double cx = -s[0] / 2.0, cy = -s[1] / 2.0, r2 = cx * cx + cy * cy - s[2];
    if (!(r2 > 0.0)) return false;
    circle[0] = ox + cx;
    circle[1] = oy + cy;
    circle[2] = std::sqrt(r2);
    return true;
}

/// Gauss-Newton on the geometric distances from the start in circle (free radius: three unknowns, else the centre
/// with the radius fixed at target). sigma: the standard deviation of the fit and those of centre east, north and
/// radius (0 for the fixed radius, all 0 without redundancy).
bool GeometricCircle(const Points& p, double target, double circle[3], double sigma[4])
{
    const int u = target > 0.0 ? 2 : 3;
    if (target > 0.0) circle[2] = target;
    const std::size_t n = p.Count();
    if (n == 0) return false;
    // The centre is solved for relative to a whole multiple of 1024 m near the first point: grid coordinates with a
    // zone number (tens of millions of metres) would otherwise hide steps below their own rounding and never let the
    // iteration converge. Near the origin the multiple is 0 and nothing changes.
    const double ox = std::round(p.x[0] / kLocalGrid) * kLocalGrid, oy = std::round(p.y[0] / kLocalGrid) * kLocalGrid;
    circle[0] -= ox;
    circle[1] -= oy;
    double inverse[3][3] = {};
    bool converged = false;
    for (int pass = 0; pass < kSolverPasses && !converged; ++pass) {
        double a[3][3] = {}, b[3] = {};
        for (std::size_t i = 0; i < n; ++i) {
            const double dx = (p.x[i] - ox) - circle[0], dy = (p.y[i] - oy) - circle[1], d = std::hypot(dx, dy);
            if (d < 1e-12) return false;
            const double j[3] = {-dx / d, -dy / d, -1.0}, r = d - circle[2];
            for (int k = 0; k < u; ++k) {
                b[k] -= j[k] * r;
                for (int l = 0; l < u; ++l)
                    a[k][l] += j[k] * j[l];
            }
        }
        double step[3] = {};
        if (!Solve(u, a, b, step, inverse)) return false;
        for (int k = 0; k < u; ++k)
            circle[k] += step[k];
        converged = std::fabs(step[0]) + std::fabs(step[1]) + std::fabs(step[2]) < 1e-11 * (1.0 + circle[2]);
    }
    if (!converged || !(circle[2] > 0.0)) return false;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double r = std::hypot((p.x[i] - ox) - circle[0], (p.y[i] - oy) - circle[1]) - circle[2];
        sum += r * r;
    }
    circle[0] += ox;
    circle[1] += oy;
    const double s0 = n > std::size_t(u) ? std::sqrt(sum / double(n - std::size_t(u))) : 0.0;
    sigma[0] = s0;
    for (int k = 0; k < 3; ++k)
        sigma[k + 1] = k < u ? s0 * std::sqrt(std::max(0.0, inverse[k][k])) : 0.0;
    return true;
}
} // namespace kxaxisbestfit

/// One fit: the estimate it started from, and its outcome (line: direction, centroid, station range; circle:
/// centre and radius), with its standard deviations.
struct KxAxisBestFit::Fit
{
    double direction = 0.0; ///< line (gon)
    double centre[2] = {0.0, 0.0};
    double radius = 0.0;
    double range[2] = {0.0, 0.0}; ///< line: stations of the outermost points from the centroid
    double sigma[4] = {0.0, 0.0, 0.0, 0.0};
};

KxAxisBestFit::KxAxisBestFit(Shape shape, const Tolerances& tolerances, KxFeedback& feedback)
    : m_shape(shape), m_feedback(feedback), m_tolerance(tolerances.iteration), m_zeroTolerance(tolerances.zero)
{}

KxAxisBestFit::~KxAxisBestFit() = default;

unsigned KxAxisBestFit::Fail(unsigned id, unsigned picture)
{
    using namespace kxaxisbestfit;
    const unsigned help = m_shape == kLine ? kLineTemplate : kCircleTemplate;
    if (id == kLineTooFew)
        m_feedback.Ask(kModule, help, picture, 0, Message(id), MinimumPoints());
    else if (id == kTooManyPoints)
        m_feedback.Ask(kModule, help, picture, 0, Message(id), m_projectPoints);
    else
        m_feedback.Ask(kModule, help, picture, 0, Message(id));
    return id;
}

unsigned KxAxisBestFit::CheckStart(std::int64_t selected, std::int64_t projectPoints, std::int64_t rows)
{
    using namespace kxaxisbestfit;
    m_projectPoints = projectPoints;
    if (!UsesSelection(selected) && projectPoints > kMaxUnselected) return Fail(kTooManyPoints, kWarning);
    if (rows >= MinimumPoints()) return 0;
    return Fail(m_shape == kLine ? kLineFailed : kCircleFailed, kWarning);
}

void KxAxisBestFit::SetTargetRadius(bool on, double radius)
{
    m_targetOn = on;
    m_typedTarget = radius;
    m_target = radius;
}

void KxAxisBestFit::SetReduction(KxDatum* datum)
{
    m_pDatum = datum;
    DropResult();
}

double KxAxisBestFit::ToCoordinates(double natural) const
{
    if (!m_pDatum || natural == 0.0) return natural;
    return std::copysign(m_pDatum->ReduceDist(m_reductionPlace, std::fabs(natural), 0.0, 1), natural);
}

double KxAxisBestFit::ToNatural(double coordinates) const
{
    if (!m_pDatum || coordinates == 0.0 || std::isnan(coordinates)) return coordinates;
    return std::copysign(m_pDatum->ReduceDist(m_reductionPlace, std::fabs(coordinates), 0.0, 0), coordinates);
}

void KxAxisBestFit::PlaceReduction(const std::vector<KxBestFitRow>& rows)
{
    if (!m_pDatum) return;
    double low[3] = {1e300, 1e300, 1e300}, high[3] = {-1e300, -1e300, -1e300};
    for (const KxBestFitRow& row : rows) {
        if (!row.used) continue;
        const double at[3] = {row.x, row.y, row.z};
        for (int k = 0; k < (row.hasHeight ? 3 : 2); ++k) {
            low[k] = std::min(low[k], at[k]);
            high[k] = std::max(high[k], at[k]);
        }
    }
    for (int k = 0; k < 2; ++k)
        m_reductionPlace[k] = low[k] <= high[k] ? 0.5 * (low[k] + high[k]) : 0.0;
    m_reductionPlace[2] = low[2] <= high[2] ? 0.5 * (low[2] + high[2]) : m_pDatum->GetSiteLevel();
}

std::vector<KxBestFitRow> KxAxisBestFit::OnCoordinates(const std::vector<KxBestFitRow>& rows) const
{
    std::vector<KxBestFitRow> converted = rows;
    for (KxBestFitRow& row : converted)
        row.offset = ToCoordinates(row.offset);
    return converted;
}

void KxAxisBestFit::DropResult()
{
    m_result.reset();
}

int KxAxisBestFit::Compute(const std::vector<KxBestFitRow>& typed, const QString& name)
{
    DropResult();
    m_fits = 0;
    PlaceReduction(typed);
    // Without reduction the rows are taken as they are (no copy of a large list).
    std::vector<KxBestFitRow> converted;
    if (m_pDatum) converted = OnCoordinates(typed);
    const std::vector<KxBestFitRow>& rows = m_pDatum ? converted : typed;
    m_target = ToCoordinates(m_typedTarget);
    const Support& support = kxaxisbestfit::Gather(rows);
    if (std::int64_t(support.Count()) < MinimumPoints()) {
        Fail(m_shape == kLine ? kLineTooFew : kCircleFailed, kxaxisbestfit::kWarning);
        return 0;
    }
    if (m_shape == kCircle && m_targetOn && !(m_target > 1e-6)) {
        Fail(kNoTargetRadius, kxaxisbestfit::kWarning);
        return 0;
    }
    Fit fit;
    const bool ok = support.offsets < kxaxisbestfit::kNoOffsets ? Direct(support, fit) : Iterate(support, fit);
    if (!ok) {
        Fail(m_shape == kLine ? kLineFailed : kCircleFailed,
             m_shape == kLine ? kxaxisbestfit::kWarning : kxaxisbestfit::kStop);
        return 0;
    }
    MakeResult(fit, name);
    return 1;
}

bool KxAxisBestFit::Direct(const Support& support, Fit& fit)
{
    if (m_shape == kLine) {
        // The line points from the first towards the last used row.
        const std::size_t last = support.Count() - 1;
        fit.direction = kxaxisbestfit::Bearing(support.x[last] - support.x[0], support.y[last] - support.y[0]);
    } else {
        fit.centre[0] = std::numeric_limits<double>::quiet_NaN();
    }
    return FitMoved(support, fit);
}

bool KxAxisBestFit::FitMoved(const Support& support, Fit& fit)
{
    using namespace kxaxisbestfit;
    ++m_fits;
    const double rho = fit.direction / kRho;
    const double cosRho = std::cos(rho), sinRho = std::sin(rho);
    const bool fromCentre = !std::isnan(fit.centre[0]);
    const Points p = MovedPoints(support, m_shape == kLine, fit.centre, cosRho, sinRho);
    if (m_shape == kLine) {
        double cx = 0.0, cy = 0.0, de = 0.0, dn = 0.0;
        if (!PrincipalAxis(p, cx, cy, de, dn)) return false;
        // Within half a turn of the estimate (turning the axis leaves the distances across it as they were).
        if (de * sinRho + dn * cosRho < 0.0) {
            de = -de;
            dn = -dn;
        }
        fit.centre[0] = cx;
        fit.centre[1] = cy;
        AlongAndAcross(p, cx, cy, de, dn, fit.sigma[0], fit.range);
        fit.direction = Bearing(de, dn);
        return true;
    }
    double circle[3];
    const double target = m_targetOn ? m_target : 0.0;
    if (fromCentre) {
        double mean = 0.0;
        for (std::size_t i = 0; i < p.Count(); ++i)
            mean += std::hypot(p.x[i] - fit.centre[0], p.y[i] - fit.centre[1]) / double(p.Count());
        circle[0] = fit.centre[0];
        circle[1] = fit.centre[1];
        circle[2] = mean;
    } else if (!AlgebraicCircle(p, circle)) {
        return false;
    }
    if (!GeometricCircle(p, target, circle, fit.sigma)) return false;
    fit.centre[0] = circle[0];
    fit.centre[1] = circle[1];
    fit.radius = circle[2];
    return true;
}

KxAxisBestFit::RunEnd KxAxisBestFit::Run(const Support& support, Fit& fit, int limit)
{
    using namespace kxaxisbestfit;
    for (int round = 0;; ++round) {
        const Fit before = fit;
        if (!FitMoved(support, fit)) {
            fit = before;
            return round == 0 ? RunEnd::NoFit : RunEnd::Failed;
        }
        bool done = false;
        if (m_shape == kLine) {
            double change = fit.direction - before.direction;
            while (change > 200.0)
                change -= 400.0;
            while (change < -200.0)
                change += 400.0;
            done = std::fabs(change / kRho) * std::max(100.0, fit.range[1] - fit.range[0]) < m_tolerance;
        } else {
            // Centre in both coordinates and radius: a fit still moving north must not stop.
            done = std::fabs(fit.centre[0] - before.centre[0]) < m_tolerance &&
                   std::fabs(fit.centre[1] - before.centre[1]) < m_tolerance &&
                   std::fabs(fit.radius - before.radius) < m_tolerance;
        }
        if (done) return RunEnd::Converged;
        if (round > limit) return RunEnd::Failed;
    }
}

bool KxAxisBestFit::Iterate(const Support& support, Fit& fit)
{
    const int used = int(support.Count());
    const double meanX = support.sumX / used, meanY = support.sumY / used, meanOffset = support.offsets / used;
    const double d = 2.0 * meanOffset + (m_targetOn && m_target > kxaxisbestfit::kNoOffsets ? m_target : 1.0);
    const double signs[4][2] = {{-1.0, -1.0}, {1.0, -1.0}, {1.0, 1.0}, {-1.0, 1.0}};
    bool found = false;
    Fit best;
    for (int trial = 0; trial < 4; ++trial) {
        Fit start;
        start.direction = 100.0 * trial;
        start.centre[0] = meanX + signs[trial][0] * d;
        start.centre[1] = meanY + signs[trial][1] * d;
        Fit attempt = start;
        // A trial that stops early still offers its last fit as a start.
        if (Run(support, attempt, kxaxisbestfit::kTrialRounds) == RunEnd::NoFit) continue;
        if (!found || attempt.sigma[0] < best.sigma[0]) {
            best = attempt;
            found = true;
        }
    }
    if (!found) return false;
    fit = best;
    return Run(support, fit, kxaxisbestfit::kFinalRounds) == RunEnd::Converged;
}

void KxAxisBestFit::MakeResult(const Fit& fit, const QString& name)
{
    using namespace kxaxisbestfit;
    auto axis = std::make_unique<KxAxis>(name);
    std::copy(fit.sigma, fit.sigma + 4, m_sigma);
    if (m_shape == kLine) {
        const double rho = fit.direction / kRho;
        m_direction = fit.direction;
        m_cosDirection = std::cos(rho);
        m_sinDirection = std::sin(rho);
        m_start[0] = fit.centre[0] + fit.range[0] * std::sin(rho);
        m_start[1] = fit.centre[1] + fit.range[0] * std::cos(rho);
        m_length = fit.range[1] - fit.range[0];
        axis->AddHzElement(m_start[0], m_start[1], m_direction, 0.0, m_length, 0.0, 0.0, 1);
    } else {
        m_centre[0] = fit.centre[0];
        m_centre[1] = fit.centre[1];
        m_radius = fit.radius;
        m_direction = 100.0;
        m_start[0] = m_centre[0];
        m_start[1] = m_centre[1] + m_radius;
        m_length = 2.0 * std::numbers::pi * m_radius;
        const double k = 1.0 / m_radius;
        axis->AddHzElement(m_start[0], m_start[1], 100.0, 0.0, m_length, k, k, 1);
    }
    m_result = std::move(axis);
}

double KxAxisBestFit::Deviation(const KxBestFitRow& row) const
{
    double value = 0.0;
    if (m_shape == kLine) {
        const double x = row.x - row.offset * m_cosDirection, y = row.y + row.offset * m_sinDirection;
        value = (x - m_start[0]) * m_cosDirection - (y - m_start[1]) * m_sinDirection;
    } else {
        const double dx = m_centre[0] - row.x, dy = m_centre[1] - row.y, d = std::hypot(dx, dy);
        value = m_radius - (d - row.offset);
    }
    if (value < 0.0 && value > -m_zeroTolerance) value = 0.0;
    return value;
}

std::vector<double> KxAxisBestFit::Deviations(const std::vector<KxBestFitRow>& rows) const
{
    std::vector<double> values(rows.size(), std::numeric_limits<double>::quiet_NaN());
    if (!m_result) return values;
    std::vector<KxBestFitRow> converted;
    if (m_pDatum) converted = OnCoordinates(rows);
    const std::vector<KxBestFitRow>& on = m_pDatum ? converted : rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].used) values[i] = ToNatural(Deviation(on[i]));
    return values;
}

double KxAxisBestFit::CircleStation(double x, double y) const
{
    double angle = std::atan2(x - m_centre[0], y - m_centre[1]);
    if (angle < 0.0) angle += 2.0 * std::numbers::pi;
    return angle * m_radius;
}

int KxAxisBestFit::WriteReport(KxReports& reports, const std::vector<KxBestFitRow>& rows, double startStation,
                               const QString& axisName, const QString& centreName, bool reduced) const
{
    if (!m_result) return 0;
    const bool line = m_shape == kLine;
    if (!reports.LoadTemplate(line ? QStringLiteral("Axis.CreateLine") : QStringLiteral("Axis.CreateCircle"), 1))
        return 0;
    const double rho = m_direction / kxaxisbestfit::kRho;
    double smallest = 1e300, largest = -1e300;
    double smallestCoor = 0.0, largestCoor = 0.0;
    std::int64_t count = 0;
    for (const KxBestFitRow& typed : rows) {
        if (!typed.used) continue;
        ++count;
        KxBestFitRow row = typed;
        row.offset = ToCoordinates(typed.offset);
        // At the scale of the coordinates ("...COOR") and in the observation horizon.
        double along = 0.0, lateral = 0.0, dist = 0.0;
        if (line) {
            along = (row.x - m_start[0]) * std::sin(rho) + (row.y - m_start[1]) * std::cos(rho);
            lateral = (row.x - m_start[0]) * std::cos(rho) - (row.y - m_start[1]) * std::sin(rho);
            dist = lateral - row.offset;
        } else {
            const double dx = m_centre[0] - row.x, dy = m_centre[1] - row.y, d = std::hypot(dx, dy);
            const double mx = d > 0.0 ? row.x + row.offset * dx / d : row.x;
            const double my = d > 0.0 ? row.y + row.offset * dy / d : row.y;
            along = CircleStation(mx, my);
            dist = Deviation(row);
            lateral = row.offset - dist;
        }
        const double naturalLateral = line ? ToNatural(lateral) : typed.offset - ToNatural(dist);
        const double naturalDist = line ? naturalLateral - typed.offset : ToNatural(dist);
        const double extreme = line ? naturalDist : naturalLateral;
        if (extreme < smallest) {
            smallest = extreme;
            smallestCoor = line ? dist : lateral;
        }
        if (extreme > largest) {
            largest = extreme;
            largestCoor = line ? dist : lateral;
        }
        reports.SetListValue(QStringLiteral("$NAME"), row.name);
        reports.SetListValue(QStringLiteral("EAST"), QString::number(row.x, 'f', 3));
        reports.SetListValue(QStringLiteral("NORTH"), QString::number(row.y, 'f', 3));
        reports.SetListValue(QStringLiteral("OFFSET"), typed.offset);
        reports.SetListValue(QStringLiteral("OFFSETCOOR"), row.offset);
        reports.SetListValue(QStringLiteral("STATION"), startStation + ToNatural(along));
        reports.SetListValue(QStringLiteral("STATIONCOOR"), startStation + along);
        reports.SetListValue(QStringLiteral("LATERAL"), naturalLateral);
        reports.SetListValue(QStringLiteral("LATERALCOOR"), lateral);
        reports.SetListValue(QStringLiteral("DIST"), naturalDist);
        reports.SetListValue(QStringLiteral("DISTCOOR"), dist);
        reports.SetListValue(QStringLiteral("WEIGHT"), 1);
    }
    reports.SetListValue(QStringLiteral("$REDUCE"),
                         reduced ? QStringLiteral("Korrektion (aus Koordinaten -> in den Beobachtungshorizont)")
                                 : QStringLiteral("Keine Korrektion (alle Strecken direkt aus Koordinaten)"));
    reports.SetListValue(QStringLiteral("$AXIS"), axisName);
    reports.SetListValue(QStringLiteral("EASTA"), m_start[0]);
    reports.SetListValue(QStringLiteral("NORTHA"), m_start[1]);
    reports.SetListValue(QStringLiteral("START"), startStation);
    reports.SetListValue(QStringLiteral("AZIMUTH"), m_direction);
    reports.SetListValue(QStringLiteral("SIGMA"), m_sigma[0]);
    reports.SetListValue(QStringLiteral("PTCOUNT"), count);
    if (!line) {
        reports.SetListValue(QStringLiteral("RADIUS"), NaturalRadius());
        reports.SetListValue(QStringLiteral("RADIUSCOOR"), m_radius);
        reports.SetListValue(QStringLiteral("ECENTER"), m_centre[0]);
        reports.SetListValue(QStringLiteral("NCENTER"), m_centre[1]);
        reports.SetListValue(QStringLiteral("$CNAME"), centreName);
        reports.SetListValue(QStringLiteral("SIGMAE"), m_sigma[1]);
        reports.SetListValue(QStringLiteral("SIGMAN"), m_sigma[2]);
        reports.SetListValue(QStringLiteral("SIGMAR"), m_sigma[3]);
        reports.SetListValue(QStringLiteral("$RADIUS"), m_targetOn ? QStringLiteral("Gegebener Soll-Radius")
                                                                   : QStringLiteral("Ausgeglichener Radius"));
        reports.SetListValue(QStringLiteral("$RADAST"), m_targetOn ? QStringLiteral("*") : QString());
    }
    reports.SetListValue(QStringLiteral("MIN"), smallest);
    reports.SetListValue(QStringLiteral("MAX"), largest);
    reports.SetListValue(QStringLiteral("MINCOOR"), smallestCoor);
    reports.SetListValue(QStringLiteral("MAXCOOR"), largestCoor);
    return reports.OutputList(1);
}

std::int64_t KxAxisBestFit::Store(KxProject& project, KxAxesFacade& axes, const QString& name, double startStation,
                                  bool toProject, bool centre, const QString& centreName)
{
    if (!m_result || (!toProject && !(centre && m_shape == kCircle))) return -1;
    const bool group = m_shape == kCircle;
    const int lock = project.LockEdit(0);
    if (group) project.StartUndoGroup(0, 0);
    if (group && centre) {
        tag_OBJINFO info{};
        int mode = 0;
        project.AddTaskPoint(centreName.left(16), KxPoint3D(m_centre[0], m_centre[1], 0.0),
                             kxaxisbestfit::kCentreValidity, info, &mode, m_feedback);
    }
    std::int64_t index = -1;
    if (toProject) {
        std::unique_ptr<KxAxis> axis = std::move(m_result);
        axis->SetName(name);
        axis->SetStartStation(startStation, 0);
        const KxAxis* stored = axis.get();
        axes.ReplaceAxis(-1, std::move(axis), -1, 1, nullptr, nullptr, m_feedback);
        index = axes.GetAxis(stored);
        project.SetShowOfItem(kxaxisbestfit::kAxisItem, 1);
        if (index >= 0) project.ActivateAxis(index);
    }
    if (group) project.CloseUndoGroup();
    project.LockEdit(lock);
    m_result.reset();
    return index;
}
