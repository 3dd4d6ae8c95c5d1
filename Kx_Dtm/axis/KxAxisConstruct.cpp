/*
 * Builds horizontal alignments from points or cross lines: fitted lines and circles, a smooth
 * curve through points, a tangent polygon with arcs, and elements between cross lines. The KxAxis
 * members wrap themselves in a short-lived KxAxisConstruct, which computes the geometry and
 * appends the resulting elements to that same axis. Coordinates are x east and y north, and
 * directions go to the elements as bearings in gon, clockwise from north, while the trigonometry
 * runs in radians. The fits mark rejected points by zeroing the caller's weights. Elements
 * appended before a later failure stay in the axis. The installed angle writer is the one
 * changeable state shared between calls.
 */
#include "axis/KxAxisConstruct.h"

#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "platform/KxTrace.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxAngles.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kxaxisconstruct
{
const QString kModule = QStringLiteral("Axis");
constexpr double kPi = std::numbers::pi;
// Points with a weight at or below this take no part in a fit; rejection uses the same mechanism
// by setting the weight to 0.
constexpr double kUsedWeight = 1e-6;
// This is 2π rounded up in the eighth decimal, so a full circle of radius 1000 m comes out about 3
// µm longer than the exact circumference.
constexpr double kFullTurn = 6.28318531;
// In radians, about 114.6 gon. It limits both the turn at a point that passes without a question
// and the closing correction ComputeBeam accepts in one pass.
constexpr double kMaxDeflection = 1.8;
constexpr unsigned kBeamHelp = 16810;
constexpr unsigned kBeamPicture = 1085;
constexpr unsigned kQuestionPicture = 1080;
constexpr int kDirectionPasses = 50;
// A change of curvature by 0.001 per metre, the trial step with which FitEndDirections measures
// how an end direction reacts.
constexpr double kCurvatureProbe = 0.001;
/// The installed writer of user angles (null: gon).
KxAxisConstruct::AngleText g_angleText = nullptr;

QString ConstructText(unsigned id)
{
    return kxframework::Text(id);
}

/// The angle (radians) brought into -π..π.
double NormalisedPi(double angle)
{
    while (angle > kPi)
        angle -= 2.0 * kPi;
    while (angle < -kPi)
        angle += 2.0 * kPi;
    return angle;
}

/// The angle (gon) brought into -200..200.
double NormalisedGon(double gon)
{
    // Used for differences of bearings, where the short way round counts: from 390 to 10 gon the
    // raw difference is -380, which becomes a right turn of 20.
    while (gon > 200.0)
        gon -= 400.0;
    while (gon < -200.0)
        gon += 400.0;
    return gon;
}

double Normalised400(double gon)
{
    // The range is half open, so 400 becomes 0 and -10 becomes 390.
    while (gon >= 400.0)
        gon -= 400.0;
    while (gon < 0.0)
        gon += 400.0;
    return gon;
}

/// Bearing (radians, clockwise from north) of the vector (east, north).
double BearingRad(double east, double north)
{
    // East comes first in atan2, which puts zero at north and counts clockwise: the vector (1, 0)
    // gives π/2, that is 100 gon.
    return std::atan2(east, north);
}

/// Solves the 3x3 system a·x = b by elimination with pivoting; false when it is singular (a pivot below 1e-12 of
/// the largest entry).
bool Solve3(double a[3][3], double b[3], double x[3])
{
    // The largest entry serves as the yardstick for the pivots, so the singularity test does not
    // depend on the units of the matrix. Both a and b are overwritten by the elimination.
    double scale = 0.0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            scale = std::max(scale, std::fabs(a[r][c]));
    for (int c = 0; c < 3; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 3; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        // Written as a negated comparison so that a NaN pivot and an all-zero matrix are refused
        // too.
        if (!(std::fabs(a[pivot][c]) > 1e-12 * scale)) return false;
        std::swap(a[c], a[pivot]);
        std::swap(b[c], b[pivot]);
        for (int r = c + 1; r < 3; ++r) {
            const double f = a[r][c] / a[c][c];
            for (int k = c; k < 3; ++k)
                a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    // Back substitution from the last row up; each row uses the unknowns already solved below it.
    for (int r = 2; r >= 0; --r) {
        double s = b[r];
        for (int k = r + 1; k < 3; ++k)
            s -= a[r][k] * x[k];
        x[r] = s / a[r][r];
    }
    return true;
}

/// The weighted principal axis of the used points: centroid, unit direction (east, north); false when the points
/// span no line.
bool PrincipalAxis(const double* x, const double* y, const double* w, std::int64_t n, double& cx, double& cy,
                   double& de, double& dn)
{
    // The first pass finds the weighted centroid, the second the second moments about it. Working
    // relative to the centroid keeps large plan coordinates from swamping the small differences
    // between points.
    double sw = 0.0, sx = 0.0, sy = 0.0;
    for (std::int64_t i = 0; i < n; ++i) {
        if (w[i] <= kUsedWeight) continue;
        sw += w[i];
        sx += w[i] * x[i];
        sy += w[i] * y[i];
    }
    if (sw <= 0.0) return false;
    cx = sx / sw;
    cy = sy / sw;
    double sxx = 0.0, syy = 0.0, sxy = 0.0;
    for (std::int64_t i = 0; i < n; ++i) {
        if (w[i] <= kUsedWeight) continue;
        const double dx = x[i] - cx, dy = y[i] - cy;
        sxx += w[i] * dx * dx;
        syy += w[i] * dy * dy;
        sxy += w[i] * dx * dy;
    }
    // Practically coincident points have no spread and therefore no direction.
    if (sxx + syy <= 1e-24) return false;
    // Half of the doubled angle gives the axis of greatest spread. For (0, 0) and (2, 2) all three
    // moments are 2, atan2(4, 0) is π/2, and the axis lies at π/4. Which of the two ways it points
    // is arbitrary, so FitLine orients it afterwards.
    const double angle = 0.5 * std::atan2(2.0 * sxy, sxx - syy);
    de = std::cos(angle);
    dn = std::sin(angle);
    return true;
}

std::int64_t UsedCount(const double* w, std::int64_t n)
{
    return std::count_if(w, w + n, [](double weight) { return weight > kUsedWeight; });
}

/// Removes the used point of the largest residual beyond the tolerance (weight 0); false when none lies beyond.
bool RejectWorst(double* w, const std::vector<double>& residuals, double tolerance)
{
    // One point is dropped per call because each refit changes the other residuals. The search
    // starts at the tolerance, so a residual equal to it stays, and of equal residuals the first
    // is taken. The weight of a point does not influence the choice.
    std::int64_t worst = -1;
    double largest = tolerance;
    for (std::size_t i = 0; i < residuals.size(); ++i)
        if (w[i] > kUsedWeight && std::fabs(residuals[i]) > largest) {
            largest = std::fabs(residuals[i]);
            worst = static_cast<std::int64_t>(i);
        }
    if (worst < 0) return false;
    w[worst] = 0.0;
    return true;
}

double RootMeanSquare(const double* w, const std::vector<double>& residuals, std::int64_t unknowns)
{
    double sum = 0.0;
    std::int64_t used = 0;
    for (std::size_t i = 0; i < residuals.size(); ++i)
        if (w[i] > kUsedWeight) {
            sum += w[i] * residuals[i] * residuals[i];
            ++used;
        }
    // Divides by the redundancy, not by the number of points: four points of weight 1 with
    // residuals of 0.01 and two unknowns give sqrt(0.0004 / 2), about 0.014. Without redundancy
    // the result is 0.
    return used > unknowns ? std::sqrt(sum / static_cast<double>(used - unknowns)) : 0.0;
}

/// The algebraic circle x² + y² + D·x + E·y + F = 0 of the used points, relative to (ox, oy); false when singular.
bool AlgebraicCircle(const double* x, const double* y, const double* w, std::int64_t n, double ox, double oy,
                     double circle[3])
{
    double a[3][3] = {}, b[3] = {};
    for (std::int64_t i = 0; i < n; ++i) {
        if (w[i] <= kUsedWeight) continue;
        // Coordinates are taken relative to (ox, oy), because squares of full plan coordinates
        // would cost most of the available precision. The circle equation is linear in D, E and F,
        // so one 3x3 system of normal equations solves it without a start value.
        const double u = x[i] - ox, v = y[i] - oy, z = u * u + v * v;
        const double row[3] = {u, v, 1.0};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                a[r][c] += w[i] * row[r] * row[c];
            b[r] -= w[i] * row[r] * z;
        }
    }
    double d[3];
    if (!Solve3(a, b, d)) return false;
    // The centre is (-D/2, -E/2) and the squared radius is the centre's squared distance from the
    // origin minus F: D = -6, E = -8, F = 0 gives centre (3, 4) and radius 5. A squared radius
    // that is not positive describes no real circle.
    const double cu = -0.5 * d[0], cv = -0.5 * d[1];
    const double r2 = cu * cu + cv * cv - d[2];
    if (!(r2 > 0.0)) return false;
    circle[0] = ox + cu;
    circle[1] = oy + cv;
    circle[2] = std::sqrt(r2);
    return true;
}

/// Gauss-Newton on the orthogonal distances |P - C| - R from the start circle; false without convergence.
bool GeometricCircle(const double* x, const double* y, const double* w, std::int64_t n, double circle[3])
{
    // Refines the circle passed in, which must already be a reasonable approximation; FitCircle
    // supplies the algebraic one. The array is updated in every pass, so after a false return it
    // holds an intermediate state.
    for (int pass = 0; pass < 100; ++pass) {
        double a[3][3] = {}, b[3] = {};
        for (std::int64_t i = 0; i < n; ++i) {
            if (w[i] <= kUsedWeight) continue;
            const double dx = x[i] - circle[0], dy = y[i] - circle[1];
            const double d = std::hypot(dx, dy);
            // At the centre itself the direction to the point is undefined and the row below would
            // divide by zero.
            if (d < 1e-12) return false;
            // Derivatives of the residual by centre x, centre y and radius: moving the centre
            // towards the point shortens the distance, and a larger radius lowers the residual one
            // to one.
            const double row[3] = {-dx / d, -dy / d, -1.0};
            const double r = d - circle[2];
            for (int p = 0; p < 3; ++p) {
                for (int q = 0; q < 3; ++q)
                    a[p][q] += w[i] * row[p] * row[q];
                b[p] -= w[i] * row[p] * r;
            }
        }
        double step[3];
        if (!Solve3(a, b, step)) return false;
        for (int k = 0; k < 3; ++k)
            circle[k] += step[k];
        if (!(circle[2] > 0.0) || !std::isfinite(circle[2])) return false;
        // The limit grows with the radius: at 999 m the three steps together must fall to 1e-10.
        if (std::fabs(step[0]) + std::fabs(step[1]) + std::fabs(step[2]) <= 1e-13 * (1.0 + circle[2])) return true;
    }
    return false;
}

/// The end of a trial element laid from (x, y) with direction phi (gon); false when it cannot be evaluated.
bool LayElement(KxHzElement& scratch, double x, double y, double phi, double length, double k1, double k2, KxPoint& end,
                double& endPhi)
{
    // The trial runs from station 0 to length, with curvature changing from k1 to k2 under law 1.
    // The scratch element is reused between calls and never enters the axis.
    if (!scratch.SetParams(x, y, phi, 0.0, length, k1, k2, 1)) return false;
    endPhi = scratch.GetEnd(&end);
    return true;
}

/// Where two lines meet (unbounded); false for parallel lines.
bool MeetLines(const KxPoint& a1, const KxPoint& a2, const KxPoint& b1, const KxPoint& b2, KxPoint& meet)
{
    const double ux = a2.x - a1.x, uy = a2.y - a1.y, vx = b2.x - b1.x, vy = b2.y - b1.y;
    const double cross = ux * vy - uy * vx;
    // Dividing the cross product by both lengths gives the sine of the angle between the lines, so
    // the limit of 1e-9 holds for short and long lines alike. A line of zero length also ends
    // here.
    if (std::fabs(cross) <= 1e-9 * std::hypot(ux, uy) * std::hypot(vx, vy)) return false;
    // Position of the meeting point in lengths of the first line, which may lie outside 0 to 1.
    // For (0,0)-(2,0) and (5,-1)-(5,1) it is 2.5, and the lines meet at (5, 0).
    const double t = ((b1.x - a1.x) * vy - (b1.y - a1.y) * vx) / cross;
    meet = KxPoint(a1.x + t * ux, a1.y + t * uy);
    return true;
}

/// The signed distance of the point to the right of the line (m).
double RightOf(const KxLine& line, const KxPoint& p)
{
    const KxPoint s = line.Start(), e = line.End();
    const double length = line.Length();
    if (length <= 0.0) return 0.0;
    // Positive to the right of the direction from start to end: for a line from (0, 0) to (0, 10)
    // the point (3, 5) gives 3, and (-3, 5) gives -3.
    return ((e.y - s.y) * (p.x - s.x) - (e.x - s.x) * (p.y - s.y)) / length;
}

/// The distance along the line from its start of the foot of the point (m).
double AlongLine(const KxLine& line, const KxPoint& p)
{
    const KxPoint s = line.Start(), e = line.End();
    const double length = line.Length();
    if (length <= 0.0) return 0.0;
    // Projection on the direction of the line; a foot before the start gives a negative value, and
    // one beyond the end gives more than the length.
    return ((e.x - s.x) * (p.x - s.x) + (e.y - s.y) * (p.y - s.y)) / length;
}
} // namespace kxaxisconstruct

// ---- The forwarding members of KxAxis ------------------------------------------------------------------------

int KxAxis::CreateLine(const double* x, const double* y, double* weights, std::int64_t n, double startStation,
                       double* statistics, double tolerance)
{
    // The temporary only holds a reference to this axis, so what it appends remains after it is
    // gone.
    return KxAxisConstruct(*this).CreateLine(x, y, weights, n, startStation, statistics, tolerance);
}

int KxAxis::CreateCircle(const double* x, const double* y, double* weights, std::int64_t n, double startStation,
                         const QString& name, double* statistics, double tolerance)
{
    return KxAxisConstruct(*this).CreateCircle(x, y, weights, n, startStation, name, statistics, tolerance);
}

int KxAxis::CreateSpline(const double* x, const double* y, std::int64_t n, const double parameters[3], int ask)
{
    // The array of three selects the overload that takes the start station and the two end
    // directions together, not the one with given end curvatures.
    return KxAxisConstruct(*this).CreateSpline(x, y, n, parameters, ask);
}

int KxAxis::CreateTangentLine(const double* x, const double* y, const double* radii, std::int64_t n,
                              double startStation, const QString& name, std::int64_t* failedVertex)
{
    return KxAxisConstruct(*this).CreateTangentLine(x, y, radii, n, startStation, name, failedVertex);
}

double KxAxis::CreateFromCrossLines(const std::vector<KxLine>& lines, const std::vector<double>& stations,
                                    double startStation, double startDistance, int* check, KxReports* reports)
{
    return KxAxisConstruct(*this).CreateFromCrossLines(lines, stations, startStation, startDistance, check, reports);
}

// ---- KxAxisConstruct -------------------------------------------------------------------------------------------

void KxAxisConstruct::SetAngleText(AngleText text)
{
    kxaxisconstruct::g_angleText = text;
}

KxAxisConstruct::AngleText KxAxisConstruct::GetAngleText()
{
    return kxaxisconstruct::g_angleText;
}

KxAxisConstruct::KxAxisConstruct(KxAxis& axis) : m_axis(axis) {}

// Fits by refitting after every rejected point. The result holds the centroid, the smallest and
// largest distance of a used point from it along the line, and the bearing in gon. A failure
// returns 0, but weights zeroed up to then stay zeroed.
int KxAxisConstruct::FitLine(const double* x, const double* y, double* weights, std::int64_t n, double result[5],
                             double* statistics, double tolerance)
{
    using namespace kxaxisconstruct;
    std::vector<double> residuals(static_cast<std::size_t>(std::max<std::int64_t>(n, 0)), 0.0);
    double cx = 0.0, cy = 0.0, de = 0.0, dn = 0.0;
    for (;;) {
        if (UsedCount(weights, n) < 2 || !PrincipalAxis(x, y, weights, n, cx, cy, de, dn)) return 0;
        // Perpendicular offset from the line through the centroid, so errors in x and y count
        // alike and steep lines need no special case.
        for (std::int64_t i = 0; i < n; ++i)
            residuals[i] = (x[i] - cx) * dn - (y[i] - cy) * de;
        // A tolerance below 1e-6 switches rejection off. Two remaining points fix the line
        // exactly, so nothing is rejected then.
        if (tolerance < 1e-6 || UsedCount(weights, n) <= 2 || !RejectWorst(weights, residuals, tolerance)) break;
    }
    std::int64_t firstIndex = -1, lastIndex = -1;
    for (std::int64_t i = 0; i < n; ++i)
        if (weights[i] > kUsedWeight) {
            if (firstIndex < 0) firstIndex = i;
            lastIndex = i;
        }
    // The direction follows the input order, from the first used point to the last, which makes
    // the alignment run the way the points were given.
    if ((x[lastIndex] - x[firstIndex]) * de + (y[lastIndex] - y[firstIndex]) * dn < 0.0) {
        de = -de;
        dn = -dn;
    }
    double smallest = 1e300, largest = -1e300;
    for (std::int64_t i = 0; i < n; ++i) {
        if (weights[i] <= kUsedWeight) continue;
        const double t = (x[i] - cx) * de + (y[i] - cy) * dn;
        smallest = std::min(smallest, t);
        largest = std::max(largest, t);
    }
    result[0] = cx;
    result[1] = cy;
    result[2] = smallest;
    result[3] = largest;
    // The bearing is taken only after the direction has been turned round if needed; the range
    // above uses that same direction, so result[2] is the start of the line.
    result[4] = Normalised400(BearingRad(de, dn) * kRhoGon);
    if (statistics) statistics[0] = RootMeanSquare(weights, residuals, 2);
    return 1;
}

int KxAxisConstruct::FitCircle(const double* x, const double* y, double* weights, std::int64_t n, double result[3],
                               double* statistics, double tolerance)
{
    using namespace kxaxisconstruct;
    std::vector<double> residuals(static_cast<std::size_t>(std::max<std::int64_t>(n, 0)), 0.0);
    double circle[3];
    for (;;) {
        double cx = 0.0, cy = 0.0, de = 0.0, dn = 0.0;
        // Only the centroid is used further here, as the origin for the algebraic circle; the call
        // also refuses coincident points.
        if (UsedCount(weights, n) < 3 || !PrincipalAxis(x, y, weights, n, cx, cy, de, dn)) return 0;
        // The algebraic fit needs no start value but favours some points over others by its
        // squared terms; it therefore only provides the start for the fit on true distances.
        if (!AlgebraicCircle(x, y, weights, n, cx, cy, circle) || !GeometricCircle(x, y, weights, n, circle)) return 0;
        for (std::int64_t i = 0; i < n; ++i)
            residuals[i] = std::hypot(x[i] - circle[0], y[i] - circle[1]) - circle[2];
        // The same rule as for the line, with three points as the minimum because they determine a
        // circle exactly.
        if (tolerance < 1e-6 || UsedCount(weights, n) <= 3 || !RejectWorst(weights, residuals, tolerance)) break;
    }
    std::copy(circle, circle + 3, result);
    if (statistics) statistics[0] = RootMeanSquare(weights, residuals, 3);
    return 1;
}

int KxAxisConstruct::CreateLine(const double* x, const double* y, double* weights, std::int64_t n, double startStation,
                                double* statistics, double tolerance)
{
    double fit[5];
    if (!FitLine(x, y, weights, n, fit, statistics, tolerance)) return 0;
    const double rho = fit[4] / kRhoGon;
    // Goes from the centroid along the bearing by the smallest distance, which is negative, so the
    // start lies behind it. Centroid (0, 50), bearing 0 and a range from -50 to 50 give the start
    // (0, 0) and the length 100.
    const double startX = fit[0] + fit[2] * std::sin(rho), startY = fit[1] + fit[2] * std::cos(rho);
    return m_axis.AddHzElement(startX, startY, fit[4], startStation, startStation + (fit[3] - fit[2]), 0.0, 0.0, 1);
}

int KxAxisConstruct::CreateCircle(const double* x, const double* y, double* weights, std::int64_t n,
                                  double startStation, const QString& name, double* statistics, double tolerance)
{
    double fit[3];
    if (!FitCircle(x, y, weights, n, fit, statistics, tolerance)) return 0;
    // The name is taken over only after a successful fit, so a failed one leaves the axis as it
    // was.
    if (!name.isEmpty()) m_axis.SetName(name);
    const double k = 1.0 / fit[2];
    // The circle starts at its northernmost point heading east, 100 gon, and turns right with
    // positive curvature. Centre (0, 0) and radius 50 give the start (0, 50), curvature 0.02 and a
    // length of about 314.16.
    return m_axis.AddHzElement(fit[0], fit[1] + fit[2], 100.0, startStation,
                               startStation + kxaxisconstruct::kFullTurn * fit[2], k, k, 1);
}

// ---- Elastic beam ----------------------------------------------------------------------------------------------

int KxAxisConstruct::CheckBeamPoints(const double* x, const double* y, std::int64_t n, int ask,
                                     std::vector<double>& chords, std::vector<double>& bearings,
                                     std::vector<double>& deflections) const
{
    using namespace kxaxisconstruct;
    KxFeedback& feedback = m_axis.Feedback();
    // The count is tested first so that the last index is valid. The end points must differ
    // because ComputeBeam aligns the whole curve on the bearing from the first to the last point.
    if (n < 2 || std::hypot(x[n - 1] - x[0], y[n - 1] - y[0]) < 0.01) {
        if (ask) feedback.Ask(kModule, kBeamHelp, kBeamPicture, 0, ConstructText(16027));
        return 0;
    }
    const std::size_t count = static_cast<std::size_t>(n);
    chords.assign(count - 1, 0.0);
    bearings.assign(count - 1, 0.0);
    // One deflection per point, with the ends left at 0; ComputeBeam reads these zeros as the
    // neighbours of the outermost inner points.
    deflections.assign(count, 0.0);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const double dx = x[i + 1] - x[i], dy = y[i + 1] - y[i];
        chords[i] = std::hypot(dx, dy);
        // Neighbouring points closer than a millimetre give no usable bearing. The message counts
        // points from 1, hence the added 1 and 2.
        if (chords[i] < 0.001) {
            if (ask)
                feedback.Ask(kModule, kBeamHelp, kBeamPicture, 0, ConstructText(16028),
                             static_cast<std::int64_t>(i + 1), static_cast<std::int64_t>(i + 2));
            return 0;
        }
        bearings[i] = BearingRad(dx, dy);
    }
    for (std::size_t i = 1; i + 1 < count; ++i) {
        deflections[i] = NormalisedPi(bearings[i] - bearings[i - 1]);
        // With ask at 0 sharp turns pass without a question, which lets FitEndDirections recompute
        // the curve without asking again.
        if (std::fabs(deflections[i]) <= kMaxDeflection || !ask) continue;
        const double gon = std::fabs(deflections[i]) * kRhoGon;
        const AngleText text = GetAngleText();
        const QString angle = text ? text(gon, 4, 1) : QStringLiteral("%1 gon").arg(gon, 0, 'f', 4);
        const std::int64_t answer = feedback.Ask(kModule, kBeamHelp, kQuestionPicture, 0, ConstructText(16041),
                                                 static_cast<std::int64_t>(i + 1), x[i], y[i], angle);
        if (answer != 1) return 0;
    }
    return 1;
}

int KxAxisConstruct::ComputeBeam(const double* x, const double* y, std::int64_t n, const double endCurvatures[2],
                                 int ask, Beam& beam) const
{
    using namespace kxaxisconstruct;
    std::vector<double> g, beta, alpha;
    if (!CheckBeamPoints(x, y, n, ask, g, beta, alpha)) return 0;
    const kxw::WaitCursor wait;
    const std::size_t m = static_cast<std::size_t>(n) - 1; // elements
    std::vector<double> length(m), k(m + 1, 0.0);
    // First guess for the element lengths, slightly longer than the chord because the curve bends.
    // Deflections of 0.2 at both ends of a 100 m chord give the factor 1 + 0.16 / 48 and about
    // 100.33 m.
    for (std::size_t i = 0; i < m; ++i)
        length[i] = (1.0 + (alpha[i] + alpha[i + 1]) * (alpha[i] + alpha[i + 1]) / 48.0) * g[i];
    // First guess for the curvature at each inner point, from its own turn reduced by a quarter of
    // its neighbours' turns. A single turn of 0.2 between two 100 m chords gives roughly 0.003.
    for (std::size_t i = 1; i < m; ++i)
        k[i] = 3.0 * (alpha[i] - (alpha[i - 1] + alpha[i + 1]) / 4.0) /
               ((1.0 + alpha[i] * alpha[i] / 64.0) * (g[i - 1] + g[i]));
    // The two end curvatures are boundary values; the iteration below corrects only those of the
    // inner points.
    k[0] = endCurvatures[0];
    k[m] = endCurvatures[1];
    const double target = BearingRad(x[m] - x[0], y[m] - y[0]);
    double theta = target;
    KxHzElement scratch;
    // Each pass lays the whole chain from the first point, compares it with the given points and
    // corrects lengths, inner curvatures and start direction for the next pass.
    for (std::int64_t counter = 1;; ++counter) {
        KxPoint start(x[0], y[0]), end;
        double phi = theta * kRhoGon, endPhi = 0.0, error = 0.0, previousChord = 0.0;
        for (std::size_t i = 0; i < m; ++i) {
            if (!LayElement(scratch, start.x, start.y, phi, length[i], k[i], k[i + 1], end, endPhi)) {
                ReportBeamFailure(ask ? static_cast<int>(counter) : 0);
                return 0;
            }
            const double chord = start.DistTo(end);
            const double chordBearing = BearingRad(end.x - start.x, end.y - start.y);
            error += end.DistTo(x[i + 1], y[i + 1]);
            // An element whose chord came out 1 % too long is shortened by 1 %. The change takes
            // effect in the next pass, since this element has already been laid.
            length[i] *= 2.0 - chord / g[i];
            if (i > 0) {
                const double delta = NormalisedPi(chordBearing - previousChord);
                // Approximate change of the turn between two chords per unit of curvature at their
                // common point. For two 100 m elements it is near 66.7, so a missing 0.001 rad
                // raises the curvature by about 0.000015.
                const double stiffness =
                    (length[i] + length[i - 1]) / 3.0 -
                    (k[i + 1] * k[i + 1] * std::pow(length[i], 3) + k[i - 1] * k[i - 1] * std::pow(length[i - 1], 3)) /
                        3000.0;
                k[i] += (alpha[i] - delta) / stiffness;
                // Curvatures flatter than a radius of 1e9 m become exactly 0.
                if (std::fabs(k[i]) < 1e-9) k[i] = 0.0;
            }
            previousChord = chordBearing;
            start = end;
            phi = endPhi;
        }
        // The distances of all laid ends from their given points are summed; for four points the
        // sum must be at most 0.00002 m. The corrections of this last pass are already in length
        // and k and go into the accepted curve.
        if (error <= std::sqrt(static_cast<double>(n)) * 1e-5) break;
        // Turning the start direction by this angle swings the whole chain about the first point
        // until its end lies on the bearing to the last given point.
        const double dw = NormalisedPi(target - BearingRad(end.x - x[0], end.y - y[0]));
        // Gives up after about ten passes per point, or when the chain would have to swing so far
        // that the iteration is evidently not closing in.
        if (counter > 10 * n || std::fabs(dw) >= kMaxDeflection) {
            if (ask)
                m_axis.Feedback().Ask(kModule, kBeamHelp, kBeamPicture, 0, ConstructText(16029),
                                      static_cast<int>(counter));
            return 0;
        }
        kxw::Trace(QStringLiteral("Axis.CreateSpline: iter=%Id dw=%.6f"), counter, dw);
        theta += dw;
    }
    // The accepted curve: each element from its given point, the direction carried on.
    beam.pieces.assign(m, Piece());
    double phi = Normalised400(theta * kRhoGon);
    beam.startDirection = phi;
    for (std::size_t i = 0; i < m; ++i) {
        // Neighbouring pieces share the curvature value at their common point, so curvature has no
        // step there. Starting at the given point keeps small closing errors from adding up along
        // the curve.
        beam.pieces[i] = Piece{x[i], y[i], phi, length[i], k[i], k[i + 1]};
        KxPoint end;
        double endPhi = phi;
        if (!LayElement(scratch, x[i], y[i], phi, length[i], k[i], k[i + 1], end, endPhi)) return 0;
        phi = endPhi;
    }
    beam.endDirection = phi;
    return 1;
}

void KxAxisConstruct::ReportBeamFailure(int counter) const
{
    using namespace kxaxisconstruct;
    // Zero means stay silent; callers pass it when no messages are wanted, otherwise the pass
    // count for the text.
    if (!counter) return;
    m_axis.Feedback().Ask(kModule, kBeamHelp, kBeamPicture, 0, ConstructText(16029), counter);
}

int KxAxisConstruct::AppendPiece(const Piece& piece, double* station)
{
    // The station moves on only after the axis accepts the element, so consecutive pieces join
    // without a gap in stationing.
    if (!m_axis.AddHzElement(piece.x, piece.y, piece.phi, *station, *station + piece.length, piece.k1, piece.k2, 1))
        return 0;
    *station += piece.length;
    return 1;
}

int KxAxisConstruct::AppendPieces(const std::vector<Piece>& pieces, double startStation)
{
    double station = startStation;
    // Stops at the first piece the axis refuses; those before it remain.
    for (const Piece& piece : pieces)
        if (!AppendPiece(piece, &station)) return 0;
    return 1;
}

int KxAxisConstruct::CreateSpline(const double* x, const double* y, std::int64_t n, double startStation,
                                  const double endCurvatures[2], int ask)
{
    Beam beam;
    // The whole curve is computed before anything is appended, so a beam that fails leaves the
    // axis without new elements.
    if (!ComputeBeam(x, y, n, endCurvatures, ask, beam)) return 0;
    return AppendPieces(beam.pieces, startStation);
}

int KxAxisConstruct::FitEndDirections(const double* x, const double* y, std::int64_t n, const double parameters[3],
                                      int ask, Beam& beam) const
{
    using namespace kxaxisconstruct;
    // A direction counts as given only when it exceeds kFreeDirection; otherwise that end keeps
    // curvature 0 and takes whatever direction results.
    const bool withStart = parameters[1] > kFreeDirection, withEnd = parameters[2] > kFreeDirection;
    double curvatures[2] = {0.0, 0.0};
    const auto failed = [&]() {
        if (ask) m_axis.Feedback().Ask(kModule, kBeamHelp, kBeamPicture, 0, ConstructText(16079));
        return 0;
    };
    // One end: probe the sensitivity of its direction to its curvature and correct the curvature.
    const auto correct = [&](int end, double given, bool& corrected) {
        // The probe changes only the one end; the other keeps the curvature reached so far.
        double probe[2] = {curvatures[0], curvatures[1]};
        probe[end] += kCurvatureProbe;
        Beam trial;
        if (!ComputeBeam(x, y, n, probe, 0, trial)) return failed();
        const double current = end == 0 ? beam.startDirection : beam.endDirection;
        const double s = NormalisedGon((end == 0 ? trial.startDirection : trial.endDirection) - current);
        // If the direction hardly reacts to the curvature, the division below would yield a
        // meaningless jump, so the fit ends instead.
        if (std::fabs(s) < 1e-4) return 0;
        const double e = NormalisedGon(given - current);
        if (std::fabs(e) <= 1e-4) return 1;
        // One linear step: if the probe of 0.001 turned the end by 2 gon and 0.5 gon are missing,
        // the curvature rises by 0.00025.
        curvatures[end] += kCurvatureProbe * e / s;
        Beam next;
        if (!ComputeBeam(x, y, n, curvatures, 0, next)) return failed();
        // The accepted beam is replaced only once the new one has been computed, so it always
        // matches the curvatures in use for the next comparison.
        beam = std::move(next);
        corrected = true;
        return 1;
    };
    // Correcting one end also shifts the direction at the other, so both are treated in turn until
    // a pass finds neither more than 0.0001 gon off.
    for (int pass = 0; pass < kDirectionPasses; ++pass) {
        bool corrected = false;
        if (withStart && !correct(0, parameters[1], corrected)) return 0;
        if (withEnd && !correct(1, parameters[2], corrected)) return 0;
        if (!corrected) return 1;
    }
    ReportBeamFailure(ask ? kDirectionPasses : 0);
    return 1;
}

int KxAxisConstruct::CreateSpline(const double* x, const double* y, std::int64_t n, const double parameters[3], int ask)
{
    // Free ends carry no curvature, like a rod that is not clamped. Given directions are then
    // reached by bending these ends in FitEndDirections.
    const double free[2] = {0.0, 0.0};
    Beam beam;
    if (!ComputeBeam(x, y, n, free, ask, beam)) return 0;
    if ((parameters[1] > kFreeDirection || parameters[2] > kFreeDirection) &&
        !FitEndDirections(x, y, n, parameters, ask, beam))
        return 0;
    return AppendPieces(beam.pieces, parameters[0]);
}

// ---- Tangent polygon -------------------------------------------------------------------------------------------

int KxAxisConstruct::CreateTangentLine(const double* x, const double* y, const double* radii, std::int64_t n,
                                       double startStation, const QString& name, std::int64_t* failedVertex)
{
    using namespace kxaxisconstruct;
    if (!name.isEmpty()) m_axis.SetName(name);
    const auto fail = [failedVertex](std::int64_t vertex) {
        if (failedVertex) *failedVertex = vertex;
        return 0;
    };
    // The vertices walked: each farther than 0.01 from the one kept before it.
    std::vector<std::int64_t> kept{0};
    // The distance is measured from the last vertex kept, not from the direct predecessor: of
    // points at 0, 0.006 and 0.012 m the second is dropped and the third stays. The original
    // indices are stored because radii and the reported vertex refer to them.
    for (std::int64_t i = 1; i < n; ++i)
        if (std::hypot(x[i] - x[kept.back()], y[i] - y[kept.back()]) > 0.01) kept.push_back(i);
    if (n < 2 || kept.size() < 2) return fail(0);
    const auto point = [&](std::int64_t i) { return KxPoint(x[i], y[i]); };
    const auto bearingOf = [](const KxPoint& from, const KxPoint& to) {
        return Normalised400(BearingRad(to.x - from.x, to.y - from.y) * kRhoGon);
    };
    double station = startStation;
    const std::int64_t firstElement = m_axis.GetHzElementCount();
    KxPoint current = point(0);
    // Length at the start of the current leg already used by the arc at the previous vertex; 0
    // after a corner without an arc.
    double previousT = 0.0;
    // The turn at vertex v between the legs from `from` and to `to`: deflection (rad), signed radius, tangent.
    struct Turn
    {
        double tau = 0.0, radius = 0.0, tangent = 0.0, incoming = 0.0, outgoing = 0.0;
        KxPoint a, b;
    };
    // Needs both legs longer than zero, which the thinning of the vertices ensures for neighbours
    // in the kept list.
    const auto turnAt = [&](const KxPoint& from, const KxPoint& v, const KxPoint& to, double radius) {
        Turn t;
        t.incoming = from.DistTo(v);
        t.outgoing = v.DistTo(to);
        t.a = KxPoint((v.x - from.x) / t.incoming, (v.y - from.y) / t.incoming);
        t.b = KxPoint((to.x - v.x) / t.outgoing, (to.y - v.y) / t.outgoing);
        // Sine of the turn, positive to the right: from north (0, 1) to east (1, 0) it is 1.
        const double f = t.a.y * t.b.x - t.a.x * t.b.y;
        t.tau = std::atan2(f, t.a.x * t.b.x + t.a.y * t.b.y);
        // The sign of the given radius is ignored and taken from the turn. Where the legs are
        // practically in line there is no arc, because it would have no length.
        t.radius = std::fabs(f) <= 1.5e-7 ? 0.0 : std::copysign(std::fabs(radius), f);
        // Distance from the vertex to either end of the arc. Deflection and radius share their
        // sign, so it is positive: a right angle with radius 50 gives 50, and the arc is about
        // 78.54 long.
        if (std::fabs(t.radius) > 0.001) t.tangent = std::tan(t.tau / 2.0) * t.radius;
        return t;
    };
    const auto straight = [&](const KxPoint& from, const KxPoint& direction, double length) {
        Piece piece{from.x, from.y, Normalised400(BearingRad(direction.x, direction.y) * kRhoGon), length, 0.0, 0.0};
        return AppendPiece(piece, &station);
    };
    if (kept.size() == 2) {
        const KxPoint a = point(kept[0]), b = point(kept[1]);
        Piece piece{a.x, a.y, bearingOf(a, b), a.DistTo(b), 0.0, 0.0};
        return AppendPiece(piece, &station) ? 1 : fail(kept[1]);
    }
    for (std::size_t j = 1; j + 1 < kept.size(); ++j) {
        const std::int64_t i = kept[j];
        const Turn t = turnAt(point(kept[j - 1]), point(i), point(kept[j + 1]), radii[i]);
        if (std::fabs(t.radius) > 0.001) {
            // Straight left between the previous arc and this one: a 100 m leg with 30 used before
            // and a tangent of 50 leaves 20. Arcs that touch or overlap are refused with this
            // vertex reported.
            const double before = t.incoming - previousT - t.tangent;
            if (before <= 0.0 || t.outgoing <= t.tangent) return fail(i);
            const KxPoint arcStart(x[i] - t.tangent * t.a.x, y[i] - t.tangent * t.a.y);
            Piece arc{arcStart.x,       arcStart.y,     Normalised400(BearingRad(t.a.x, t.a.y) * kRhoGon),
                      t.tau * t.radius, 1.0 / t.radius, 1.0 / t.radius};
            if (!straight(current, t.a, before) || !AppendPiece(arc, &station)) return fail(i);
            current = KxPoint(x[i] + t.tangent * t.b.x, y[i] + t.tangent * t.b.y);
            previousT = t.tangent;
        } else {
            if (!straight(current, t.a, t.incoming - previousT)) return fail(i);
            current = point(i);
            previousT = 0.0;
        }
    }
    const std::int64_t last = kept.back();
    const KxPoint lastPoint = point(last), beforeLast = point(kept[kept.size() - 2]);
    // The ring is closed with an arc only when the last point repeats the first within a
    // millimetre, survived the thinning, and the first vertex carries a radius.
    const bool closed =
        n >= 3 && std::hypot(x[n - 1] - x[0], y[n - 1] - y[0]) < 0.001 && last == n - 1 && std::fabs(radii[0]) > 0.001;
    if (closed) {
        const Turn t = turnAt(beforeLast, point(0), point(kept[1]), radii[0]);
        const double before = t.incoming - previousT - t.tangent;
        const KxHzElement* first = m_axis.GetHzElement(firstElement);
        const double firstLength = first->GetLength();
        if (std::fabs(t.radius) > 0.001) {
            // The closing arc also takes its tangent from the first straight, which was laid from
            // the first vertex at full extent, so that straight must be longer.
            if (before <= 0.0 || t.tangent >= t.outgoing || t.tangent >= firstLength) return fail(0);
            const KxPoint arcStart(x[0] - t.tangent * t.a.x, y[0] - t.tangent * t.a.y);
            Piece arc{arcStart.x,       arcStart.y,     Normalised400(BearingRad(t.a.x, t.a.y) * kRhoGon),
                      t.tau * t.radius, 1.0 / t.radius, 1.0 / t.radius};
            if (!straight(current, t.a, before) || !AppendPiece(arc, &station)) return fail(0);
            KxPoint start, tangent;
            const double phi = first->GetStart(&start, &tangent);
            // The first straight loses its front part: its start moves forward by the tangent, its
            // start station by the same amount, and its end stays. The alignment therefore begins
            // at startStation plus the tangent, just where the closing arc ends in plan.
            const double s1 = first->GetStartStation() + t.tangent, s2 = first->GetEndStation();
            m_axis.GetHzElement(firstElement)
                ->SetParams(start.x + t.tangent * tangent.x, start.y + t.tangent * tangent.y, phi, s1, s2, 0.0, 0.0, 1);
            // The element was reshaped through its own SetParams and not through an axis method,
            // hence the separate call on the axis.
            m_axis.TouchHz();
            return 1;
        }
    }
    // What remains from the end of the last arc, or the last corner, to the final point; a nearly
    // straight closing vertex comes here as well.
    const double rest = current.DistTo(lastPoint);
    if (!straight(current, KxPoint((lastPoint.x - current.x) / rest, (lastPoint.y - current.y) / rest), rest))
        return fail(last);
    return 1;
}

// ---- From cross lines ------------------------------------------------------------------------------------------

double KxAxisConstruct::CreateFromCrossLines(const std::vector<KxLine>& lines, const std::vector<double>& stations,
                                             double startStation, double startDistance, int* check, KxReports* reports)
{
    using namespace kxaxisconstruct;
    const std::size_t count = std::min(lines.size(), stations.size());
    // The check only reports the first finding and does not stop the computation: 1 when the
    // distance between centres departs by more than half from the station difference, 2 when both
    // line ends lie left of the connection of the centres.
    if (check) {
        *check = 0;
        for (std::size_t i = 0; i + 1 < count && *check == 0; ++i) {
            const KxPoint c1 = lines[i].CenterPoint(), c2 = lines[i + 1].CenterPoint();
            const double ratio = c1.DistTo(c2) / std::fabs(stations[i + 1] - stations[i]);
            const KxLine centres(c1, c2);
            // The negated form also catches the undefined ratio of two coinciding centres with
            // equal stations.
            if (!(ratio >= 0.5 && ratio <= 1.5))
                *check = 1;
            else if (RightOf(centres, lines[i].End()) < 0.0 && RightOf(centres, lines[i + 1].End()) < 0.0)
                *check = 2;
        }
    }
    const bool report = reports && reports->LoadTemplate(QStringLiteral("Axis.CreateFromCrossLines1"), 1);
    if (report) reports->SetListValue(QStringLiteral("$AXIS"), m_axis.GetName());
    m_axis.FreeHzTable();
    double s = startStation, c = startDistance, sum = 0.0;
    KxPoint p;
    double azimuth = 0.0;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const KxLine& li = lines[i];
        const KxLine& next = lines[i + 1];
        const double bi = Normalised400(li.Bearing(2, 1)), bn = Normalised400(next.Bearing(2, 1));
        const double delta = NormalisedGon(bn - bi);
        const KxPoint ls = li.Start(), le = li.End();
        const double length = li.Length();
        // The axis crosses the line c metres from its start; c is the given distance on the first
        // line and on later ones the place where the previous element arrived.
        p = KxPoint(ls.x + c * (le.x - ls.x) / length, ls.y + c * (le.y - ls.y) / length);
        // The axis runs square to the cross line, which points to its right: a line bearing 100
        // gon gives a direction of 0, north.
        azimuth = Normalised400(bi - 100.0);
        KxPoint meet, end;
        double curvature = 0.0, elementLength = 0.0;
        const bool arc = MeetLines(ls, le, next.Start(), next.End(), meet) && meet.DistTo(p) > 0.001;
        if (arc) {
            // Both cross lines are radii of the arc, so their meeting point is its centre. A
            // difference of 10 gon at a distance of 100 m gives a length of about 15.71, and the
            // sign of the difference decides between a right and a left curve.
            const double rho = meet.DistTo(p);
            curvature = std::copysign(1.0 / rho, delta);
            elementLength = std::fabs(delta) / kRhoGon * rho;
            const double bnRad = bn / kRhoGon;
            // Steps from the centre along the next line by the signed radius; the sign makes the
            // same formula serve right curves, whose centre lies ahead along the line, and left
            // ones.
            end = KxPoint(meet.x - std::sin(bnRad) / curvature, meet.y - std::cos(bnRad) / curvature);
        } else {
            // Parallel lines have no centre, so the element is straight and as long as the next
            // line's centre is away from this line.
            elementLength = std::fabs(RightOf(li, next.CenterPoint()));
            const double endDir = ((bi + bn) / 2.0 - 100.0) / kRhoGon;
            end = KxPoint(p.x + elementLength * std::sin(endDir), p.y + elementLength * std::cos(endDir));
        }
        if (!m_axis.AddHzElement(p.x, p.y, azimuth, s, s + elementLength, curvature, curvature, 1)) break;
        if (report) {
            reports->SetListValue(QStringLiteral("STATPR"), stations[i]);
            reports->SetListValue(QStringLiteral("STATAX"), s);
            reports->SetListValue(QStringLiteral("SDIFF"), s - stations[i]);
            reports->SetListValue(QStringLiteral("EAST1"), ls.x);
            reports->SetListValue(QStringLiteral("NORTH1"), ls.y);
            reports->SetListValue(QStringLiteral("EAST2"), le.x);
            reports->SetListValue(QStringLiteral("NORTH2"), le.y);
            reports->SetListValue(QStringLiteral("DIST"), c);
            reports->SetListValue(QStringLiteral("EAST"), p.x);
            reports->SetListValue(QStringLiteral("NORTH"), p.y);
            reports->SetListValue(QStringLiteral("$RADIUS"),
                                  arc ? QString::number(1.0 / curvature, 'f', 5) : QString());
            reports->SetListValue(QStringLiteral("LENGTH"), elementLength);
            reports->SetListValue(QStringLiteral("AZIMUTH"), azimuth);
            reports->SetListValue(QStringLiteral("ANGLE"), delta);
        }
        // Carrying the arrival point over as the distance on the next line makes the following
        // element start where this one ended.
        c = AlongLine(next, end);
        // The deviation belongs to line i, so it is added before the station advances; the last
        // line's deviation enters after the loop.
        sum += (s - stations[i]) * (s - stations[i]);
        s += elementLength;
        p = end;
    }
    const double lastGiven = count > 0 ? stations[count - 1] : startStation;
    // Root mean square of computed minus given stations over all lines: deviations of 0, 0.03 and
    // 0.04 give sqrt(0.0025 / 3), about 0.029.
    const double sigma = count > 0 ? std::sqrt(((s - lastGiven) * (s - lastGiven) + sum) / count) : 0.0;
    if (report) {
        reports->OutputList(1);
        // The last line starts no element and so gets its own record. The count is checked because
        // an empty input has no such line.
        if (reports->LoadTemplate(QStringLiteral("Axis.CreateFromCrossLines2"), 1) && count > 0) {
            const KxLine& lastLine = lines[count - 1];
            reports->SetListValue(QStringLiteral("STATPR"), lastGiven);
            reports->SetListValue(QStringLiteral("STATAX"), s);
            reports->SetListValue(QStringLiteral("SDIFF"), s - lastGiven);
            reports->SetListValue(QStringLiteral("EAST1"), lastLine.Start().x);
            reports->SetListValue(QStringLiteral("NORTH1"), lastLine.Start().y);
            reports->SetListValue(QStringLiteral("EAST2"), lastLine.End().x);
            reports->SetListValue(QStringLiteral("NORTH2"), lastLine.End().y);
            reports->SetListValue(QStringLiteral("DIST"), c);
            reports->SetListValue(QStringLiteral("EAST"), p.x);
            reports->SetListValue(QStringLiteral("NORTH"), p.y);
            reports->SetListValue(QStringLiteral("AZIMUTH"), azimuth);
            reports->SetListValue(QStringLiteral("SIGMA"), sigma);
            reports->OutputList(1);
        }
    }
    return sigma;
}
