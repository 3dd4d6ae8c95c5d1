/*
 * Describes a plane by an origin, a frame u, v, w with w as normal, four corners held as u, v
 * pairs and an optional track, a line of constant v. Corners are local, so moving the origin moves
 * the outline; methods that change the frame but keep the outline in place take the corners to
 * global coordinates first and bring them back afterwards. The track's u range derives from the
 * corners and its v, so CalcTrack must follow a change of either. Intersections solve small linear
 * systems with PlaneDet, and IntersectObservation builds on IntersectLine.
 */
#include "objects3d/KxO3Dplane.h"

#include "api/KxGeoO3Dline.h"
#include "api/KxGeometry.h"
#include "app/KxReports.h"
#include "drawing/KxDrawBase.h"
#include "geometry/KxRect.h"
#include "app/KxReports.h"
#include "obs/KxObsTarget.h"
#include "objects3d/KxO3DTexts.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
// Gon per radian, 200/π: multiplying turns radians into gon, dividing turns gon into radians.
constexpr double kPlaneGonPerRadian = 63.66197723;

// The determinant with a, b and c as columns, equal to a · (b × c). Exchanging two arguments flips
// the sign, so numerator and denominator must keep the same order in the quotients below.
double PlaneDet(const double a[3], const double b[3], const double c[3])
{
    return a[0] * (b[1] * c[2] - b[2] * c[1]) - b[0] * (a[1] * c[2] - a[2] * c[1]) + c[0] * (a[1] * b[2] - a[2] * b[1]);
}

// out must not be the same array as a or b, since its first elements are written while the inputs
// are still being read.
void PlaneCross(const double a[3], const double b[3], double out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

double PlaneDot(const double a[3], const double b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
} // namespace

KxO3Dplane::KxO3Dplane(const QString& record, KxFeedback* feedback)
{
    const Fields fields = SplitRecord(record);
    if (!ExtractData(fields, kPlane, feedback)) return;
    // Fields 8 to 15 are the corners as u, v pairs, 16 the track switch and 17 the track's v.
    // CalcTrack needs them all in place.
    for (int i = 0; i < 8; ++i) m_corners[i] = FieldDouble(fields, 8 + i);
    m_showTrack = FieldInt(fields, 16);
    m_trackV = FieldDouble(fields, 17);
    CalcTrack();
    SetType(kPlane);
}

// The track's u range is worked out afresh from the copied corners; the accuracy of a best fit is
// not taken over.
KxO3Dplane::KxO3Dplane(const KxO3Dplane& other)
    : KxObject3D(other), m_showTrack(other.m_showTrack), m_trackV(other.m_trackV)
{
    std::copy(other.m_corners, other.m_corners + 8, m_corners);
    SetType(kPlane);
    CalculateAxes(kPlane);
    CalcTrack();
}

// Sets position and axes only; the outline keeps its initial values until SetCorners is called.
KxO3Dplane::KxO3Dplane(const double params[5], const QString* name, int axesMode, KxFeedback* feedback)
{
    Define(kPlane, params, name, axesMode, feedback);
}

KxO3Dplane::KxO3Dplane(const double* x, const double* y, const double* z, const double* weights, std::int64_t count)
{
    if (CalcBestFit(x, y, z, weights, count)) SetName(QStringLiteral("BestFit"), nullptr);
}

// Fits the plane, then lays a rectangle parallel to u and v around the points used and moves the
// origin to its centre. On failure 0 is returned before position or corners change.
int KxO3Dplane::CalcBestFit(const double* x, const double* y, const double* z, const double* weights,
                            std::int64_t count)
{
    double result[5];
    if (!KxGeometry::BestFitPlane(x, y, z, weights, count, result, m_accuracy)) return 0;
    SetType(kPlane);
    SetBaseParameters(result, GetAxesMode());
    KxRect box;
    int first = 1;
    for (std::int64_t i = 0; i < count; ++i) {
        // Points of negligible weight must not widen the outline. The flag first is cleared only
        // after a point has been used, so the box starts correctly even if the leading points are
        // skipped.
        if (std::fabs(weights[i]) < 1e-6) continue;
        double a, b, c;
        GlobalToLocal(x[i], y[i], z[i], &a, &b, &c);
        box.AddPoint(a, b, first);
        first = 0;
    }
    const double cu = 0.5 * (box.left + box.right), cv = 0.5 * (box.bottom + box.top);
    // Left bottom, right bottom, right top, left top: ClipLine depends on this order when it picks
    // its edges by index.
    const double corners[8] = {box.left, box.bottom, box.right, box.bottom, box.right, box.top, box.left, box.top};
    double centre[3];
    LocalToGlobal(cu, cv, 0.0, &centre[0], &centre[1], &centre[2]);
    SetOrigin(centre[0], centre[1], centre[2]);
    for (int i = 0; i < 8; i += 2) {
        // The corners are made relative to the new origin; without this the outline would be
        // displaced by (cu, cv). With u from 2 to 10 and v from -1 to 3 the centre is (6, 1), and
        // the corners become (-4, -2), (4, -2), (4, 2) and (-4, 2).
        m_corners[i] = corners[i] - cu;
        m_corners[i + 1] = corners[i + 1] - cv;
    }
    m_showTrack = 0;
    m_trackV = 0.0;
    CalcTrack();
    return 1;
}

QString KxO3Dplane::Format(const KxO3DPrecision& precision) const
{
    const int distance = precision.decimals[2];
    QString record = KxObject3D::Format(precision);
    for (const double corner : m_corners) record += Number(corner, distance) + u'|';
    return record + QString::number(m_showTrack) + u'|' + Number(m_trackV, distance) + u'|';
}

void KxO3Dplane::CornersToGlobal(double global[4][3]) const
{
    for (int i = 0; i < 4; ++i)
        LocalToGlobal(m_corners[2 * i], m_corners[2 * i + 1], 0.0, &global[i][0], &global[i][1], &global[i][2]);
}

// The counterpart of CornersToGlobal, for use after the frame has changed. The component along w
// is dropped, so a corner off the new plane is replaced by its foot on it.
void KxO3Dplane::CornersFromGlobal(const double global[4][3])
{
    for (int i = 0; i < 4; ++i) {
        double c;
        GlobalToLocal(global[i][0], global[i][1], global[i][2], &m_corners[2 * i], &m_corners[2 * i + 1], &c);
    }
}

int KxO3Dplane::GetMinMaxBox(KxRect* box) const
{
    double global[4][3];
    CornersToGlobal(global);
    for (const auto& corner : global) box->AddPoint(corner[0], corner[1], 0);
    return 1;
}

QString KxO3Dplane::GetToolTip() const
{
    return kxo3d::Text(24533) + QStringLiteral(": ") + GetName();
}

int KxO3Dplane::IsEqual(const KxObject3D& other, const KxO3DPrecision& precision) const
{
    if (!KxObject3D::IsEqual(other, precision)) return 0;
    const auto& plane = static_cast<const KxO3Dplane&>(other);
    const double tolerance = precision.tolerances[2];
    // Corners are compared one by one in their stored order, so the same outline begun at another
    // corner generally counts as different.
    for (int i = 0; i < 8; ++i)
        if (std::fabs(m_corners[i] - plane.m_corners[i]) > tolerance) return 0;
    if (std::fabs(m_trackV - plane.m_trackV) > tolerance) return 0;
    return m_showTrack == plane.m_showTrack ? 1 : 0;
}

// Measures in plan to the edges, and to the track if shown, not to the area. A point in the middle
// of a horizontal rectangle of 10 by 4 thus gets the distance 2, not 0.
double KxO3Dplane::GetNearestPos(double x, double y, double* nx, double* ny) const
{
    double global[4][3];
    CornersToGlobal(global);
    double best = 1e100, bx = 0.0, by = 0.0;
    const auto consider = [&](const double* p, const double* q) {
        double fx, fy;
        const double distance = KxObject3D::GetNearestPos(p[0], p[1], q[0], q[1], x, y, &fx, &fy);
        if (distance < best) {
            best = distance;
            bx = fx;
            by = fy;
        }
    };
    for (int i = 0; i < 4; ++i) consider(global[i], global[(i + 1) % 4]);
    if (m_showTrack) {
        double p[3], q[3];
        LocalToGlobal(m_trackUMin, m_trackV, 0.0, &p[0], &p[1], &p[2]);
        LocalToGlobal(m_trackUMax, m_trackV, 0.0, &q[0], &q[1], &q[2]);
        consider(p, q);
    }
    return Answer(best, bx, by, nx, ny);
}

// The corners are taken to global coordinates while the old frame still holds, transformed as
// points and brought into the new frame. The track is not carried along: it is switched off and
// its v set to 0.
double KxO3Dplane::Transform(const KxTransformation& transformation, int withScale)
{
    double global[4][3];
    CornersToGlobal(global);
    KxObject3D::Transform(transformation, withScale);
    double moved[4][3];
    for (int i = 0; i < 4; ++i) transformation.TransPoint(global[i][0], global[i][1], global[i][2], moved[i], 7);
    CornersFromGlobal(moved);
    m_showTrack = 0;
    m_trackV = 0.0;
    CalcTrack();
    return 0.0;
}

// Shifts the plane by d along its normal, positive to the side w points to. The corners are local
// and move with it.
void KxO3Dplane::SetParallel(double d)
{
    double x, y, z;
    LocalToGlobal(0.0, 0.0, d, &x, &y, &z);
    SetOrigin(x, y, z);
}

// Solves origin + a · u + b · v = q + t · d for a and b by Cramer's rule and returns them as local
// coordinates. The ray counts as an endless line in both directions, and the outline does not
// limit the result.
KxPoint KxO3Dplane::IntersectLine(const KxObject3D& ray) const
{
    double q[5], d[3];
    ray.GetBaseParameters(q);
    ray.GetMainVector(d);
    const double D = PlaneDet(m_u, m_v, d);
    KxPoint result;
    // D equals w · d, which goes to 0 as the ray becomes parallel to the plane. The default point
    // is then returned, and callers test it with Valid().
    if (std::fabs(D) <= 1e-8) return result;
    const double r[3] = {q[0] - m_x, q[1] - m_y, q[2] - m_z};
    return KxPoint(PlaneDet(r, m_v, d) / D, PlaneDet(m_u, r, d) / D);
}

// Turns the frame about the origin while the corners keep their global places, as far as they lie
// in the new plane. The vectors are normalised but not squared to each other, so they must come in
// at right angles. Zero or parallel vectors leave the plane unchanged.
void KxO3Dplane::SetAxes(double ux, double uy, double uz, double vx, double vy, double vz)
{
    double u[3] = {ux, uy, uz}, v[3] = {vx, vy, vz}, w[3];
    const double lu = std::sqrt(PlaneDot(u, u)), lv = std::sqrt(PlaneDot(v, v));
    if (lu == 0.0 || lv == 0.0) return;
    for (int i = 0; i < 3; ++i) {
        u[i] /= lu;
        v[i] /= lv;
    }
    PlaneCross(u, v, w);
    if (std::sqrt(PlaneDot(w, w)) < 1e-8) return;
    double global[4][3];
    CornersToGlobal(global);
    const double hw = std::hypot(w[0], w[1]), hv = std::hypot(v[0], v[1]);
    // The normal of a nearly horizontal plane has almost no direction in plan, so the azimuth is
    // taken from v when v has the longer plan component.
    const double azimuth = hw >= hv ? ArcTan(w[0], w[1], KxAngleGon, 1) : ArcTan(v[0], v[1], KxAngleGon, 1);
    SetAngles(azimuth, ArcTan(hw, w[2], KxAngleGon, 1));
    SetFrame(u, v, w);
    CornersFromGlobal(global);
    // The track keeps its v as a number, now counted in the new frame, so its u range has to be
    // found again.
    CalcTrack();
}

// The test runs in u and v, and the distance from the plane is ignored: a point above or below is
// judged by its foot.
int KxO3Dplane::GetPosToOutline(double x, double y, double z, double tolerance) const
{
    double a, b, c;
    GlobalToLocal(x, y, z, &a, &b, &c);
    KxDoubleArray ringU, ringV;
    for (int i = 0; i < 4; ++i) {
        ringU.Add(m_corners[2 * i]);
        ringV.Add(m_corners[2 * i + 1]);
    }
    return KxGeometry::GetPosToRing(a, b, ringU, ringV, tolerance);
}

// Returns the line common to both planes after each is shifted along its normal by its offset,
// long enough to span both outlines. Nearly parallel planes give nullptr, and angle is then not
// written.
std::unique_ptr<KxO3Dline> KxO3Dplane::IntersectPlane(const KxO3Dplane& other, double offset1, double offset2,
                                                      double* angle) const
{
    double d[3];
    PlaneCross(m_w, other.m_w, d);
    const double length = std::sqrt(PlaneDot(d, d));
    if (length < 1e-4) return nullptr;
    // With d at unit length, the stations t0 and t1 below are true distances from point.
    for (double& component : d) component /= length;
    // The point common to both shifted planes nearest this plane's origin: n·X = n·O1 + a, m·X = m·O2 + b,
    // d·X = d·O1.
    const double o1[3] = {m_x, m_y, m_z};
    double o2[5];
    other.GetBaseParameters(o2);
    const double rhs[3] = {PlaneDot(m_w, o1) + offset1, PlaneDot(other.m_w, o2) + offset2, PlaneDot(d, o1)};
    const double* rows[3] = {m_w, other.m_w, d};
    // The equations supply rows while PlaneDet takes columns, so the matrix is turned over first.
    // Cramer's rule then puts rhs in place of column k to obtain coordinate k.
    double columns[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) columns[c][r] = rows[r][c];
    const double D = PlaneDet(columns[0], columns[1], columns[2]);
    if (std::fabs(D) < 1e-7) return nullptr;
    double point[3];
    for (int k = 0; k < 3; ++k) {
        double replaced[3][3];
        std::copy(&columns[0][0], &columns[0][0] + 9, &replaced[0][0]);
        std::copy(rhs, rhs + 3, replaced[k]);
        point[k] = PlaneDet(replaced[0], replaced[1], replaced[2]) / D;
    }
    const KxO3Dline chord(point[0], point[1], point[2], point[0] + d[0], point[1] + d[1], point[2] + d[2], nullptr,
                          0, nullptr);
    double aMin = 0.0, aMax = 0.0, bMin = 0.0, bMax = 0.0;
    ClipLine(chord, &aMin, &aMax);
    other.ClipLine(chord, &bMin, &bMax);
    // The outer limits of both ranges are used, not their overlap: -3 to 5 on this plane and 1 to
    // 8 on the other give -3 to 8.
    const double t0 = std::min(aMin, bMin), t1 = std::max(aMax, bMax);
    // Equal normals would stand for 200 gon, and normals 50 gon apart give 150. The clamp keeps
    // rounding from pushing the product outside the range acos accepts.
    if (angle) *angle = 200.0 - std::acos(std::clamp(PlaneDot(m_w, other.m_w), -1.0, 1.0)) * kPlaneGonPerRadian;
    return std::make_unique<KxO3Dline>(point[0] + t0 * d[0], point[1] + t0 * d[1], point[2] + t0 * d[2],
                                       point[0] + t1 * d[0], point[1] + t1 * d[1], point[2] + t1 * d[2], nullptr, 0,
                                       nullptr);
}

// Finds the stations where the line crosses two opposite edges of the outline, in units of its
// main vector. The line must run parallel to the plane but may lie off it; otherwise 0 is returned
// and the outputs stay untouched. The outline is taken as a rectangle along u and v in the corner
// order set by CalcBestFit.
int KxO3Dplane::ClipLine(const KxO3Dline& line, double* tMin, double* tMax) const
{
    double s[5], dir[3];
    line.GetBaseParameters(s);
    line.GetMainVector(dir);
    double uS, vS, wS, uE, vE, wE;
    GlobalToLocal(s[0], s[1], s[2], &uS, &vS, &wS);
    GlobalToLocal(s[0] + dir[0], s[1] + dir[1], s[2] + dir[2], &uE, &vE, &wE);
    if (std::fabs(wE - wS) > 1e-6) return 0;
    const double du = uE - uS, dv = vE - vS;
    double t1, t2;
    // The pair of edges is chosen by the larger component, which keeps the divisor away from zero.
    // With edges at u = -4 and 4, a start at u = 1 and du = 0.8, the stations are -6.25 and 3.75.
    if (std::fabs(du) > std::fabs(dv)) {
        t1 = (m_corners[0] - uS) / du;
        t2 = (m_corners[2] - uS) / du;
    } else {
        t1 = (m_corners[1] - vS) / dv;
        t2 = (m_corners[5] - vS) / dv;
    }
    *tMin = std::min(t1, t2);
    *tMax = std::max(t1, t2);
    return 1;
}

// The ninth value is the track's v, and the return value tells whether the track is shown.
int KxO3Dplane::GetCorners(double corners[9]) const
{
    std::copy(m_corners, m_corners + 8, corners);
    corners[8] = m_trackV;
    return m_showTrack;
}

void KxO3Dplane::SetCorners(const double corners[9], int showTrack)
{
    std::copy(corners, corners + 8, m_corners);
    m_trackV = corners[8];
    m_showTrack = showTrack;
    CalcTrack();
}

// Converts a height into the track's v. With the origin at height 100 and v rising by 0.8 per
// unit, 104 gives 5. The result holds along the whole track when u is horizontal. If v itself is
// nearly horizontal, no height fixes v and h is returned unchanged.
double KxO3Dplane::HeightToTrack(double h) const
{
    return std::fabs(m_v[2]) > 1e-4 ? (h - m_z) / m_v[2] : h;
}

// Intersects the line v = m_trackV with the four edges, each extended beyond its corners, so a v
// outside the outline yields a range too. Corners (-4, -2), (4, -2), (4, 2), (-4, 2) and v = 1
// give -4 to 4.
void KxO3Dplane::CalcTrack()
{
    m_trackUMin = 1e20;
    m_trackUMax = -1e20;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const double u1 = m_corners[2 * i], v1 = m_corners[2 * i + 1];
        const double u2 = m_corners[2 * j], v2 = m_corners[2 * j + 1];
        // An edge of constant v has no single crossing and would divide by zero. If all four are
        // skipped, the minimum stays above the maximum, which Draw recognises as an empty range.
        if (v2 == v1) continue;
        const double u = u1 + (m_trackV - v1) * (u2 - u1) / (v2 - v1);
        m_trackUMin = std::min(m_trackUMin, u);
        m_trackUMax = std::max(m_trackUMax, u);
    }
}

void KxO3Dplane::GetAccuracy(double accuracy[3]) const
{
    std::copy(m_accuracy, m_accuracy + 3, accuracy);
}

void KxO3Dplane::Draw(kxw::DC& dc, const KxO3DView& view, std::uint32_t colour, const KxRect* /*clip*/,
                      double axisSize, std::int64_t index) const
{
    double global[4][3];
    CornersToGlobal(global);
    for (int i = 0; i < 4; ++i) DrawSegment(dc, view, global[i], global[(i + 1) % 4]);
    DrawAxes(dc, view, axisSize, colour, index);
    if (!m_showTrack || m_trackUMin > m_trackUMax) return;
    double from[3], to[3];
    LocalToGlobal(m_trackUMin, m_trackV, 0.0, &from[0], &from[1], &from[2]);
    LocalToGlobal(m_trackUMax, m_trackV, 0.0, &to[0], &to[1], &to[2]);
    DrawSegment(dc, view, from, to);
}

int KxO3Dplane::Draw(KxDrawBase& sheet, const QString* layer) const
{
    BeginSheet(sheet, layer, 1);
    double global[4][3];
    CornersToGlobal(global);
    // The fifth vertex repeats the first to close the outline.
    for (int i = 0; i <= 4; ++i)
        if (!AddVertex(sheet, global[i % 4], i == 0 ? 0 : 1)) return 0;
    return 1;
}

int KxO3Dplane::Report(KxReports& reports, std::uint64_t number, int withHeader) const
{
    if (!BeginReport(reports, QStringLiteral("Plane"), number, withHeader)) return 0;
    ReportPosition(reports, nullptr);
    ReportNormal(reports);
    return reports.OutputList(1);
}

QString KxO3Dplane::GetInfo(unsigned item, const KxO3DPrecision& precision) const
{
    return Information(item, 24543, 0, 0.0, precision);
}

// Intersects the sight to a target with the plane and returns the local u, v. The code reads the
// zenith angle from dH and the refraction coefficient from sigmaE. Without a direction, or when
// the sight misses the plane, the point returned is not valid and no report is written.
KxPoint KxO3Dplane::IntersectObservation(const KxObsTarget& target, double x, double y, double z,
                                         double orientation, int withCurvature, double earthRadius,
                                         KxReports* reports) const
{
    if (!target.Has(kxObsDirection)) return KxPoint();
    const double offset = target.ih - target.th, zenith = target.dH, k = target.sigmaE;
    double bearing = orientation + target.hz;
    // The sight starts at z + ih - th, so the result is the point below the target by its height
    // th. The length of 100 has no influence, since IntersectLine uses just origin and direction.
    const auto meet = [&](double zeta) {
        const double params[5] = {x, y, z + offset, bearing, zeta};
        return IntersectLine(KxO3Dline(params, 100.0, nullptr, 0, nullptr));
    };
    KxPoint met = meet(zenith);
    if (!met.Valid()) return met;
    double p[3];
    LocalToGlobal(met.x, met.y, 0.0, &p[0], &p[1], &p[2]);
    // The first intersection supplies the distances that the correction for curvature and
    // refraction depends on, hence the two passes.
    const double s = std::hypot(p[0] - x, p[1] - y), l = std::hypot(s, p[2] - z);
    const double rise = p[2] - (z + offset);
    double corrected = zenith, rc = 0.0, kc = 0.0, hc = 0.0;
    if (withCurvature && earthRadius > 0.0 && l > 0.0) {
        // The arc's cosine is kept within [-1, 1]: a very long sight would leave it.
        const double cosine = std::cos(zenith / kPlaneGonPerRadian) + s * s / (2.0 * l * earthRadius) * (1.0 - k);
        // At s = l = 1000 m, a radius of 6371 km and k = 0.13 the cosine grows by 0.0000683, which
        // turns a zenith of 100 gon into about 99.99565.
        corrected = std::acos(std::clamp(cosine, -1.0, 1.0)) * kPlaneGonPerRadian;
        // Splits the change of zenith into curvature (rc) and refraction (kc), which add up to the
        // whole: -0.00435 gon at k = 0.13 gives about -0.00500 and +0.00065. Near k = 1 the
        // divisor vanishes, and both parts stay 0.
        if (std::fabs(1.0 - k) > 0.01) {
            rc = (corrected - zenith) / (1.0 - k);
            kc = -(corrected - zenith) * k / (1.0 - k);
        }
        const KxPoint again = meet(corrected);
        if (!again.Valid()) return again;
        met = again;
        double q[3];
        LocalToGlobal(met.x, met.y, 0.0, &q[0], &q[1], &q[2]);
        // The height change has to be taken before p is overwritten with the corrected point. rise
        // still refers to the first intersection, so rise + hc is the final rise.
        hc = q[2] - p[2];
        std::copy(q, q + 3, p);
    }
    if (reports && reports->LoadTemplate(QStringLiteral("O3D.IntersectPlaneObs3"), 0) == 1) {
        // Brings the sum of orientation and direction back into one turn for the report, so that
        // 450 becomes 50. Both intersections have already used the bearing by then.
        AdaptCyclically(200.0, &bearing, 400.0, 200.0);
        const std::pair<const char*, double> values[] = {
            {"AZIMUTH", target.hz}, {"BEARING", bearing},   {"ZENITH1", zenith},   {"RCORR", rc},
            {"KCORR", kc},          {"ZCORR", rc + kc},     {"ZENITH2", corrected}, {"IMINT", offset},
            {"IH", target.ih},      {"TH", target.th},      {"REFRA", k},          {"RISE", rise},
            {"HCORR", hc},          {"CRISE", rise + hc},   {"EAST", p[0]},        {"NORTH", p[1]},
            {"HEIGHT", p[2]},       {"DIST2D", std::hypot(p[0] - x, p[1] - y)},
            {"DIST3D", std::sqrt((p[0] - x) * (p[0] - x) + (p[1] - y) * (p[1] - y) + (p[2] - z) * (p[2] - z))},
            {"UVALUE", met.x},      {"VVALUE", met.y}};
        reports->SetListValue(QStringLiteral("$NAME"), target.name);
        for (const auto& [name, value] : values) reports->SetListValue(QString::fromLatin1(name), value);
        reports->OutputList(1);
    }
    return met;
}
