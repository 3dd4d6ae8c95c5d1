/*
 * Builds cylinders from a record, a copy or a best fit through points with offsets, and draws,
 * measures, reports and transforms them. The origin is the start of the axis and w its direction;
 * together with the radius and length they fix the body, and the end point is derived from them on
 * demand. The fit estimates the axis from the points, lets the feedback settle the start values
 * and then hands over to KxGeometry. Plan work builds the outline from two end ellipses and two
 * side lines. Angles are in gon throughout.
 */
#include "objects3d/KxO3Dcylinder.h"

#include "api/KxGeometry.h"
#include "app/KxReports.h"
#include "drawing/KxDrawBase.h"
#include "geometry/KxRect.h"
#include "objects3d/KxO3DCylinderStart.h"
#include "objects3d/KxO3DTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include "platform/KxDC.h"
#include "platform/KxImageStrip.h"

#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// 200 / pi, as 200 gon are half a turn; dividing by it turns gon into the radians that sin and cos
// expect.
constexpr double kCylinderGonPerRadian = 63.66197723;

/// The points moved towards the axis of the parameters by their offsets; a point on the axis stays.
void CylinderMovePoints(const double* x, const double* y, const double* z, const double* offsets,
                        const double* weights, std::size_t count, const double p[8], std::vector<double>& cx,
                        std::vector<double>& cy, std::vector<double>& cz)
{
    // Azimuth counts from north towards east, zenith from the vertical: azimuth 0 and zenith 100
    // give the axis (0, 1, 0), azimuth 100 and zenith 100 give (1, 0, 0), and zenith 0 gives (0,
    // 0, 1).
    const double alpha = p[3] / kCylinderGonPerRadian, zeta = p[4] / kCylinderGonPerRadian;
    const double axis[3] = {std::sin(alpha) * std::sin(zeta), std::cos(alpha) * std::sin(zeta), std::cos(zeta)};
    for (std::size_t i = 0; i < count; ++i) {
        cx[i] = x[i];
        cy[i] = y[i];
        cz[i] = z[i];
        // Runs after the copy above, so a point without weight still has its own coordinates in
        // the output.
        if (weights[i] < 1e-6) continue;
        // t is the point's position along the axis, and f below leads from the point to its foot
        // on the axis. A point 5.1 from the axis with offset 0.1 ends up 5.0 from it; a negative
        // offset moves it outwards.
        const double t = (x[i] - p[0]) * axis[0] + (y[i] - p[1]) * axis[1] + (z[i] - p[2]) * axis[2];
        const double f[3] = {p[0] + t * axis[0] - x[i], p[1] + t * axis[1] - y[i], p[2] + t * axis[2] - z[i]};
        const double distance = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
        // A point on the axis has no direction to move in, and the division below would fail.
        if (distance == 0.0) continue;
        cx[i] += f[0] * offsets[i] / distance;
        cy[i] += f[1] * offsets[i] / distance;
        cz[i] += f[2] * offsets[i] / distance;
    }
}
} // namespace

KxO3Dcylinder::KxO3Dcylinder(const QString& record, KxFeedback* feedback)
{
    const Fields fields = SplitRecord(record);
    if (!ExtractData(fields, kCylinder, feedback)) return;
    m_radius = FieldDouble(fields, 8);
    m_length = FieldDouble(fields, 9);
    SetType(kCylinder);
}

KxO3Dcylinder::KxO3Dcylinder(const KxO3Dcylinder& other)
    : KxObject3D(other), m_radius(other.m_radius), m_length(other.m_length)
{
    SetType(kCylinder);
    CalculateAxes(kCylinder);
}

// The name is given only to a successful fit; after a failed one the type, radius and length have
// not been set by it either.
KxO3Dcylinder::KxO3Dcylinder(const double* x, const double* y, const double* z, const double* offsets,
                             const double* weights, std::int64_t count, double tolerance, KxFeedback& feedback)
{
    if (CalcBestFit(x, y, z, offsets, weights, count, tolerance, feedback))
        SetName(QStringLiteral("BestFit"), nullptr);
}

// Works in stages: weighted centroid, axis direction in plan, its zenith angle, start values from
// the feedback, then the fit itself, repeated if there are offsets. Answers 1 on success and 0 for
// too few points, a cancelled start, a failed fit or no convergence. Position, angles, radius and
// length change only on success, whereas the accuracy array and m_fits can change before a
// failure.
int KxO3Dcylinder::CalcBestFit(const double* x, const double* y, const double* z, const double* offsets,
                               const double* weights, std::int64_t count, double tolerance, KxFeedback& feedback)
{
    // A negative count becomes 0 and then ends at the test for six points.
    const auto n = static_cast<std::size_t>(std::max<std::int64_t>(count, 0));
    int used = 0;
    double sw = 0.0, sx = 0.0, sy = 0.0, sz = 0.0, so = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (weights[i] < 1e-6) continue;
        ++used;
        sw += weights[i];
        sx += weights[i] * x[i];
        sy += weights[i] * y[i];
        sz += weights[i] * z[i];
        so += weights[i] * offsets[i];
    }
    // A cylinder without ends has five unknowns: two for the direction, two for the position
    // across it and the radius. Six points leave one to spare, and they also make sw positive for
    // the divisions below.
    if (used < 6) return 0;
    const double c[3] = {sx / sw, sy / sw, sz / sw};
    double sxy = 0.0, sdiff = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (weights[i] < 1e-6) continue;
        const double dx = x[i] - c[0], dy = y[i] - c[1];
        sxy += weights[i] * 2.0 * dx * dy;
        sdiff += weights[i] * (dy * dy - dx * dx);
    }
    // Half the angle of the doubled mixed sum against the difference of squares is the direction
    // in which the points spread most. Points running north-east have dx = dy, so sdiff is 0, the
    // full angle 100 and alpha0 50 gon.
    double alpha0 = 0.5 * ArcTan(sxy / sw, sdiff / sw, KxAngleGon, 1);
    AdaptCyclically(200.0, &alpha0, 400.0, 200.0);
    const double sa = std::sin(alpha0 / kCylinderGonPerRadian), ca = std::cos(alpha0 / kCylinderGonPerRadian);
    double shz = 0.0, szh = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (weights[i] < 1e-6) continue;
        // h is the distance from the centroid along alpha0, so the azimuth has to be settled
        // before this pass. The zenith angle then follows from h and dz by the same half-angle
        // rule: a spread purely in height gives 0.
        const double h = (x[i] - c[0]) * sa + (y[i] - c[1]) * ca, dz = z[i] - c[2];
        shz += weights[i] * 2.0 * h * dz;
        szh += weights[i] * (dz * dz - h * h);
    }
    double zeta0 = 0.5 * ArcTan(shz / sw, szh / sw, KxAngleGon, 1);
    AdaptCyclically(200.0, &zeta0, 200.0, 100.0);
    KxO3DCylinderStart start(alpha0, zeta0, 1.0);
    // The estimated angles and a radius of 1 are only a proposal: the fit starts from what start
    // holds after this call.
    feedback.Decide(start);
    if (start.cancelled) return 0;
    // Order of the parameters: a point on the axis, azimuth, zenith, the two ends measured along
    // the axis from that point, and the radius.
    double p[8] = {c[0], c[1], c[2], start.azimuth, start.zenith, 0.0, 100.0, start.radius};
    m_fits = 0;
    if (std::fabs(so) < 1e-8) {
        ++m_fits;
        if (!KxGeometry::BestFitCylinder(x, y, z, weights, count, p, m_accuracy)) return 0;
    } else {
        std::vector<double> cx(n), cy(n), cz(n);
        // The offsets can only be applied towards an axis, and the axis comes from the shifted
        // points, so the two are repeated in turn. Each round shifts the original points afresh
        // with the latest axis, as shifting moved points again would add up the offsets, while p
        // carries on as the next start.
        for (int counter = 0;; ++counter) {
            const double before[4] = {p[0], p[1], p[2], p[7]};
            CylinderMovePoints(x, y, z, offsets, weights, n, p, cx, cy, cz);
            ++m_fits;
            if (!KxGeometry::BestFitCylinder(cx.data(), cy.data(), cz.data(), weights, count, p, m_accuracy))
                return 0;
            // The axis point's y takes part too: an axis along the easting moves in y alone.
            const double change = std::fabs(p[0] - before[0]) + std::fabs(p[1] - before[1]) +
                                  2.0 * std::fabs(p[2] - before[2]) + std::fabs(p[7] - before[3]);
            // With a tolerance of 0.001 the limit is 0.003: changes of 0.0005 in x, y, z and
            // radius add up to 0.0025, as z counts twice, and end the loop. A tolerance of 0 is
            // never met.
            if (change < 3.0 * tolerance) break;
            // Gives up after the 102nd round, counted from 0; that round may still pass the test
            // above.
            if (counter > 100) return 0;
        }
    }
    const double params[5] = {p[0], p[1], p[2], p[3], p[4]};
    SetType(kCylinder);
    // Axes and axis point must be in place before LocalToGlobal can find the start. With p[5] = -2
    // and p[6] = 3 the origin then moves back by 2 along the axis and the length becomes 5.
    SetBaseParameters(params, GetAxesMode());
    double origin[3];
    LocalToGlobal(0.0, 0.0, p[5], &origin[0], &origin[1], &origin[2]);
    SetOrigin(origin[0], origin[1], origin[2]);
    m_length = p[6] - p[5];
    m_radius = p[7];
    return 1;
}

// Radius and length follow the base fields in this order because the record constructor reads them
// as fields 8 and 9.
QString KxO3Dcylinder::Format(const KxO3DPrecision& precision) const
{
    const int distance = precision.decimals[2];
    return KxObject3D::Format(precision) + Number(m_radius, distance) + u'|' + Number(m_length, distance) + u'|';
}

// Encloses a square of the full radius around each end. From (0, 0) to (10, 0) with radius 2 the
// box runs from -2 to 12 and from -2 to 2; a tilted end fills less of it.
int KxO3Dcylinder::GetMinMaxBox(KxRect* box) const
{
    double end[3];
    GetEndPoint(end);
    *box = KxRect(m_x - m_radius, m_y - m_radius, m_x + m_radius, m_y + m_radius);
    box->AddPoint(end[0] - m_radius, end[1], 0);
    box->AddPoint(end[0] + m_radius, end[1], 0);
    box->AddPoint(end[0], end[1] - m_radius, 0);
    box->AddPoint(end[0], end[1] + m_radius, 0);
    return 1;
}

QString KxO3Dcylinder::GetToolTip() const
{
    return kxo3d::Text(24535) + QStringLiteral(": ") + GetName();
}

int KxO3Dcylinder::IsEqual(const KxObject3D& other, const KxO3DPrecision& precision) const
{
    if (!KxObject3D::IsEqual(other, precision)) return 0;
    // Relies on the base comparison above having turned away other types.
    const auto& cylinder = static_cast<const KxO3Dcylinder&>(other);
    const double tolerance = precision.tolerances[2];
    return std::fabs(m_radius - cylinder.m_radius) <= tolerance && std::fabs(m_length - cylinder.m_length) <= tolerance
               ? 1
               : 0;
}

// Compares five parts of the plan picture: both end ellipses, both side lines and the axis. The
// start ellipse sets the first best value, and on a tie the part tried earlier stays.
double KxO3Dcylinder::GetNearestPos(double x, double y, double* nx, double* ny) const
{
    double end[3];
    GetEndPoint(end);
    const double b = std::fabs(m_radius * m_w[2]), bearing = Azimuth() + 100.0;
    double best, bx, by, fx, fy;
    best = KxObject3D::GetNearestPos(m_x, m_y, m_radius, b, bearing, x, y, &bx, &by);
    // The call in the argument fills fx and fy before the body runs, so they belong to the
    // distance being tested.
    const auto consider = [&](double distance) {
        if (distance < best) {
            best = distance;
            bx = fx;
            by = fy;
        }
    };
    consider(KxObject3D::GetNearestPos(end[0], end[1], m_radius, b, bearing, x, y, &fx, &fy));
    // u = r and u = -r are the ends of the ellipses' long axis, where the sides of the body appear
    // in plan.
    for (const double side : {m_radius, -m_radius}) {
        double p[3], q[3];
        LocalToGlobal(side, 0.0, 0.0, &p[0], &p[1], &p[2]);
        LocalToGlobal(side, 0.0, m_length, &q[0], &q[1], &q[2]);
        consider(KxObject3D::GetNearestPos(p[0], p[1], q[0], q[1], x, y, &fx, &fy));
    }
    consider(KxObject3D::GetNearestPos(m_x, m_y, end[0], end[1], x, y, &fx, &fy));
    return Answer(best, bx, by, nx, ny);
}

double KxO3Dcylinder::Transform(const KxTransformation& transformation, int withScale)
{
    // The base answers the scale, which applies to radius and length alike so that the body keeps
    // its shape.
    const double scale = KxObject3D::Transform(transformation, withScale);
    if (withScale) {
        m_radius *= scale;
        m_length *= scale;
    }
    return 0.0;
}

// Positive outside the surface, negative inside: local a = 3, b = 4 with radius 4.5 gives 0.5. The
// position along the axis goes to t if wanted, and it is not limited to the length, so points
// beyond the ends are measured too.
double KxO3Dcylinder::GetRadialDeviation(double x, double y, double z, double* t) const
{
    double a, b, c;
    GlobalToLocal(x, y, z, &a, &b, &c);
    if (t) *t = c;
    return std::hypot(a, b) - m_radius;
}

// The counterpart of GetRadialDeviation: t runs along the axis and d is added to the radius. Theta
// turns from v towards u, so 0 lies on v and 100 on u.
void KxO3Dcylinder::GetPointOnSurface(double t, double theta, double d, double* x, double* y, double* z) const
{
    const double angle = theta / kCylinderGonPerRadian;
    LocalToGlobal((m_radius + d) * std::sin(angle), (m_radius + d) * std::cos(angle), t, x, y, z);
}

void KxO3Dcylinder::GetStartingPoint(double xyz[3]) const
{
    xyz[0] = m_x;
    xyz[1] = m_y;
    xyz[2] = m_z;
}

void KxO3Dcylinder::GetEndPoint(double xyz[3]) const
{
    LocalToGlobal(0.0, 0.0, m_length, &xyz[0], &xyz[1], &xyz[2]);
}

// Copies seven values, so the caller's array must have room for them.
void KxO3Dcylinder::GetAccuracy(double accuracy[7]) const
{
    std::copy(m_accuracy, m_accuracy + 7, accuracy);
}

// The end point is read first, as it depends on the old origin and axes. Azimuth 50 and zenith 80
// become 250 and 120, which is the opposite direction; the axes are then formed anew from these
// angles, while radius and length stay.
void KxO3Dcylinder::Reverse()
{
    double end[3];
    GetEndPoint(end);
    SetOrigin(end[0], end[1], end[2]);
    SetAngles(Azimuth() + 200.0, 200.0 - Zenith());
    CalculateAxes(kCylinder);
}

void KxO3Dcylinder::Draw(kxw::DC& dc, const KxO3DView& view, std::uint32_t colour, const KxRect* clip,
                         double axisSize, std::int64_t index) const
{
    double start[3], end[3];
    GetStartingPoint(start);
    GetEndPoint(end);
    const QPen previous = dc.SelectPen(DottedPen(view, colour, index));
    DrawSegment(dc, view, start, end);
    // Puts back the caller's pen, so that the dotted one serves the axis alone.
    dc.SelectPen(previous);
    KxRect box;
    GetMinMaxBox(&box);
    if (clip && !box.IsOverlappedBy(*clip)) return;
    const double b = std::fabs(m_radius * m_w[2]);
    // The lower end shows the half under the body dotted.
    if (end[2] > start[2]) {
        DrawEllipse(dc, start[0], start[1], m_radius, b, Azimuth() - 100.0, view, colour, index, 1);
        DrawEllipse(dc, end[0], end[1], m_radius, b, Azimuth() - 100.0, view, colour, -1, 0);
    } else {
        DrawEllipse(dc, start[0], start[1], m_radius, b, Azimuth() + 100.0, view, colour, -1, 0);
        DrawEllipse(dc, end[0], end[1], m_radius, b, Azimuth() + 100.0, view, colour, index, 1);
    }
    for (const double side : {m_radius, -m_radius}) {
        double from[3], to[3];
        LocalToGlobal(side, 0.0, 0.0, &from[0], &from[1], &from[2]);
        LocalToGlobal(side, 0.0, m_length, &to[0], &to[1], &to[2]);
        DrawSegment(dc, view, from, to);
    }
    DrawAxes(dc, view, axisSize, colour, index);
}

// Stops with 0 at the first vertex or circle that fails; what went to the sheet before stays
// there.
int KxO3Dcylinder::Draw(KxDrawBase& sheet, const QString* layer) const
{
    BeginSheet(sheet, layer, 3);
    double start[3], end[3];
    GetStartingPoint(start);
    GetEndPoint(end);
    if (!AddVertex(sheet, start, 0) || !AddVertex(sheet, end, 1)) return 0;
    // Exactly one circle gets the 1 of the lower end; at equal heights it is the end point, as on
    // the screen.
    const bool startLower = start[2] < end[2];
    if (!DrawSheetCircle(sheet, m_radius, 0.0, startLower ? 1 : 0)) return 0;
    if (!DrawSheetCircle(sheet, m_radius, m_length, startLower ? 0 : 1)) return 0;
    // Set after the circles, so it applies to the side lines that follow.
    sheet.SetLineStyle(1, 1.0);
    for (const double side : {m_radius, -m_radius}) {
        double from[3], to[3];
        LocalToGlobal(side, 0.0, 0.0, &from[0], &from[1], &from[2]);
        LocalToGlobal(side, 0.0, m_length, &to[0], &to[1], &to[2]);
        if (!AddVertex(sheet, from, 0) || !AddVertex(sheet, to, 1)) return 0;
    }
    return 1;
}

int KxO3Dcylinder::Report(KxReports& reports, std::uint64_t number, int withHeader) const
{
    if (!BeginReport(reports, QStringLiteral("Cylinder"), number, withHeader)) return 0;
    double end[3];
    GetEndPoint(end);
    // The end point is handed over as well, since a cylinder, unlike a circle, has two positions
    // to report.
    ReportPosition(reports, end);
    reports.SetListValue(QStringLiteral("RADIUS"), m_radius);
    reports.SetListValue(QStringLiteral("LENGTH"), m_length);
    ReportNormal(reports);
    return reports.OutputList(1);
}

QString KxO3Dcylinder::GetInfo(unsigned item, const KxO3DPrecision& precision) const
{
    return Information(item, 24552, 24556, m_radius, precision);
}

// Draws the surface line at angle theta, parallel to the axis from start to end; both points use d
// = 0 and so lie on the surface. The caller's pen is put back at the end.
void KxO3Dcylinder::DrawGenerator(kxw::DC& dc, const KxO3DView& view, std::uint32_t colour, double theta,
                                  std::int64_t index) const
{
    QPen solid(kxw::ColorFromRef(ContrastColour(view, colour, index)));
    solid.setWidth(1);
    const QPen previous = dc.SelectPen(solid);
    double from[3], to[3];
    GetPointOnSurface(0.0, theta, 0.0, &from[0], &from[1], &from[2]);
    GetPointOnSurface(m_length, theta, 0.0, &to[0], &to[1], &to[2]);
    DrawSegment(dc, view, from, to);
    dc.SelectPen(previous);
}
