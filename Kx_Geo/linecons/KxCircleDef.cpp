// KxCircleDef: a circle from points of the project in six kinds, with the reduction of typed radii.

#include "linecons/KxCircleDef.h"

#include "api/KxProject.h"
#include "linecons/KxLineDefReduction.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxcircledef
{
/// The suite's π of the angle conversions.
constexpr double kPi = 3.141592653;
// 200 gon are half a turn, so 100 gon give about 1.5708.
constexpr double kGonToRad = kPi / 200.0;

struct Vec3
{
    double x, y, z;
};
Vec3 Minus(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Norm(const Vec3& a)
{
    return std::sqrt(Dot(a, a));
}
Vec3 Of(const KxCircleDef::Point& p)
{
    return {p.x, p.y, p.z};
}
// The magnitude of value with the sign of the second argument; a sign of zero counts as positive.
// (3, -2) gives -3.
double WithSignOf(double value, double sign)
{
    return sign < 0.0 ? -std::abs(value) : std::abs(value);
}
} // namespace kxcircledef

KxCircleDef::KxCircleDef(KxLineDefReduction& reduction, double tolerance, KxFeedback& feedback)
    : m_reduction(reduction), m_tolerance(tolerance), m_feedback(feedback)
{}

// Runs the construction of the chosen kind. A construction that cannot be done has already told
// the user through Fail and returns a default Circle.
KxCircleDef::Circle KxCircleDef::Compute(const Input& input)
{
    // Cleared first, so that a row number from an earlier failure does not outlive the next run.
    m_failedRow = 0;
    switch (input.kind) {
    case Kind::ThreeSpacePoints:
        return ThreeSpacePoints(input);
    case Kind::ThreePoints:
        return ThreePoints(input);
    case Kind::TwoPointsRadius:
        return TwoPointsRadius(input);
    case Kind::TwoPointsTangent:
        return TwoPointsTangent(input);
    case Kind::PointTangentRadius:
        return PointTangentRadius(input);
    case Kind::CentreRadius:
        return CentreRadius(input);
    }
    return {};
}

// Copies the first count points of the input into points, packed from index 0. On false the
// message has been given, so callers just return an empty circle.
bool KxCircleDef::Resolve(const Input& input, int count, std::array<Point, 3>& points)
{
    for (int row = 0; row < count; ++row) {
        // Kind 3 reads its second point from row 3.
        const int from = input.kind == Kind::TwoPointsTangent && row == 1 ? 2 : row;
        if (!input.rows[from]) {
            Fail(kNotFound, from + 1);
            return false;
        }
        points[row] = *input.rows[from];
    }
    return true;
}

// Returns an empty circle so that a construction can end with "return Fail(...)". Rows count from
// 1; 0 means that no single row is to blame, as with coincident points.
KxCircleDef::Circle KxCircleDef::Fail(unsigned textId, int row)
{
    m_failedRow = row;
    m_feedback.Ask(QString::fromLatin1(kModule), 0, kPicture, 0, textId);
    return {};
}

// Averages only the points that have a height: 100, none and 104 give 102. When none has one,
// HeightOr supplies the value.
double KxCircleDef::MeanHeight(const Point* points, int count) const
{
    double sum = 0.0;
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (!points[i].HasHeight()) continue;
        sum += points[i].z;
        ++n;
    }
    return m_reduction.HeightOr(n > 0 ? std::optional<double>(sum / n) : std::nullopt);
}

// Brings a typed radius into the plane of the coordinates. The sign tells the side of the centre
// and is no part of the length, so the magnitude alone is reduced and the sign put back.
double KxCircleDef::ReduceTyped(double x, double y, double height, double distance) const
{
    const double at[3] = {x, y, height};
    return kxcircledef::WithSignOf(m_reduction.ReduceDist(at, std::abs(distance), 0.0, 1), distance);
}

// The way back from ReduceTyped: a radius found from coordinates becomes the one in the measuring
// horizon.
double KxCircleDef::CorrectFromCoords(double x, double y, double height, double distance) const
{
    const double at[3] = {x, y, height};
    return kxcircledef::WithSignOf(m_reduction.ReduceDist(at, std::abs(distance), 0.0, 0), distance);
}

KxCircleDef::Circle KxCircleDef::TwoPointsRadius(const Input& input)
{
    std::array<Point, 3> p;
    if (!Resolve(input, 2, p)) return {};
    const double d = input.radius;
    if (std::abs(d) < m_tolerance) return Fail(kNoRadius, 3);
    const double dx = p[1].x - p[0].x, dy = p[1].y - p[0].y;
    const double c = std::hypot(dx, dy);
    if (c < m_tolerance) return Fail(kCoincident, 0);
    Circle circle;
    // The centre right of point 1 -> point 2 for a positive radius, left for a negative one.
    const auto centreFor = [&](double radius) {
        // Square of the distance from the chord's midpoint to the centre. For (0,0), (6,0) and
        // radius 5 it is 25 - 9 = 16, so the centre lies 4 to the right at (3,-4); radius -5 gives
        // (3,4).
        const double q = radius * radius - c * c / 4.0;
        // The radius must exceed half the chord: a chord of 6 with radius 3 is refused too,
        // because the centre on the chord has no side.
        if (q <= 0.0) return false;
        const double t = kxcircledef::WithSignOf(std::sqrt(q) / c, radius);
        circle.x = p[0].x + dx / 2.0 + t * dy;
        circle.y = p[0].y + dy / 2.0 - t * dx;
        return true;
    };
    // The centre for the typed radius comes first because the reduction needs a position. The
    // reduced radius then moves the centre, and this can fail in its turn when it has become too
    // short for the chord.
    if (!centreFor(d)) return Fail(kNoCircle, 0);
    double reduced = d;
    circle.reductionHeight = MeanHeight(p.data(), 2);
    if (input.reduce) {
        reduced = ReduceTyped(circle.x, circle.y, circle.reductionHeight, d);
        if (!centreFor(reduced)) return Fail(kNoCircle, 0);
    }
    circle.radius = std::abs(reduced);
    circle.signedRadius = reduced;
    circle.radiusObs = std::abs(d);
    circle.state = kPlane;
    return circle;
}

// The tangent is a bearing in gon at the first point. The centre lies square to it at the signed
// distance m, right for positive, where both points are equally far away. Points (0,0) and (4,2)
// with tangent 0 give f = 4 and m = 20 / 2 / 4 = 2.5, so the centre is (2.5,0).
KxCircleDef::Circle KxCircleDef::TwoPointsTangent(const Input& input)
{
    std::array<Point, 3> p;
    if (!Resolve(input, 2, p)) return {};
    const double dx = p[1].x - p[0].x, dy = p[1].y - p[0].y;
    const double c = std::hypot(dx, dy);
    if (c < m_tolerance) return Fail(kCoincident, 0);
    const double s = std::sin(input.tangent * kxcircledef::kGonToRad);
    const double k = std::cos(input.tangent * kxcircledef::kGonToRad);
    // The chord's component across the tangent: none when the tangent runs along the chord.
    const double f = k * dx - s * dy;
    if (std::abs(f) < m_tolerance) return Fail(kNoCircle, 0);
    const double m = c * c / 2.0 / f;
    Circle circle;
    circle.x = p[0].x + k * m;
    circle.y = p[0].y - s * m;
    circle.radius = std::abs(m);
    circle.signedRadius = m;
    circle.reductionHeight = MeanHeight(p.data(), 2);
    circle.radiusObs = input.reduce ? CorrectFromCoords(circle.x, circle.y, circle.reductionHeight, circle.radius) : m;
    circle.state = kPlane;
    return circle;
}

// The centre lies at a right angle to the tangent, right for a positive radius: at (0,0) with
// tangent 100 gon and radius 10 it is (0,-10).
KxCircleDef::Circle KxCircleDef::PointTangentRadius(const Input& input)
{
    std::array<Point, 3> p;
    if (!Resolve(input, 1, p)) return {};
    const double d = input.radius;
    if (std::abs(d) < m_tolerance) return Fail(kNoRadius, 3);
    const double s = std::sin(input.tangent * kxcircledef::kGonToRad);
    const double k = std::cos(input.tangent * kxcircledef::kGonToRad);
    Circle circle;
    circle.x = p[0].x + k * d;
    circle.y = p[0].y - s * d;
    circle.reductionHeight = MeanHeight(p.data(), 1);
    double reduced = d;
    if (input.reduce) {
        // The reduction is taken at the provisional centre; the centre is then set again from the
        // point, so that the circle still touches the tangent there.
        reduced = ReduceTyped(circle.x, circle.y, circle.reductionHeight, d);
        circle.x = p[0].x + k * reduced;
        circle.y = p[0].y - s * reduced;
    }
    circle.radius = std::abs(reduced);
    circle.signedRadius = reduced;
    circle.radiusObs = std::abs(d);
    circle.state = kPlane;
    return circle;
}

KxCircleDef::Circle KxCircleDef::CentreRadius(const Input& input)
{
    std::array<Point, 3> p;
    if (!Resolve(input, 1, p)) return {};
    const double d = input.radius;
    if (std::abs(d) < m_tolerance) return Fail(kNoRadius, 2);
    Circle circle;
    circle.x = p[0].x;
    circle.y = p[0].y;
    circle.reductionHeight = MeanHeight(p.data(), 1);
    // One pass is enough, since the given centre does not depend on the radius.
    const double reduced = input.reduce ? ReduceTyped(circle.x, circle.y, circle.reductionHeight, d) : d;
    circle.radius = std::abs(reduced);
    circle.signedRadius = reduced;
    circle.radiusObs = std::abs(d);
    circle.state = kPlane;
    return circle;
}

// Starts at the middle of points 1 and 2 and goes k times along their perpendicular until point 3
// is equally far. For (0,0), (4,0), (4,2): det = -8, k = -0.25, centre (2,1). No side is given, so
// the signed radius is positive.
KxCircleDef::Circle KxCircleDef::ThreePoints(const Input& input)
{
    std::array<Point, 3> p;
    if (!Resolve(input, 3, p)) return {};
    const double ax = p[1].x - p[0].x, ay = p[1].y - p[0].y;
    const double bx = p[2].x - p[1].x, by = p[2].y - p[1].y;
    // Point 3 equal to point 1 is not caught here but by the next test, since det is then zero.
    if (std::hypot(ax, ay) < m_tolerance || std::hypot(bx, by) < m_tolerance) return Fail(kCoincident, 0);
    const double det = bx * ay - by * ax;
    // The determinant is twice the area of the triangle, up to its sign; near zero the points lie
    // on one line and the division below would fail.
    if (std::abs(det) < 1e-8) return Fail(kNoCircle, 0);
    const double k = ((by + ay) * by + (bx + ax) * bx) / 2.0 / det;
    Circle circle;
    circle.x = p[0].x + ax / 2.0 + k * ay;
    circle.y = p[0].y + ay / 2.0 - k * ax;
    circle.radius = std::hypot(circle.x - p[0].x, circle.y - p[0].y);
    circle.signedRadius = circle.radius;
    circle.reductionHeight = MeanHeight(p.data(), 3);
    circle.radiusObs =
        input.reduce ? CorrectFromCoords(circle.x, circle.y, circle.reductionHeight, circle.radius) : circle.radius;
    circle.state = kPlane;
    return circle;
}

// Solves the circle in the plane through the points and carries the centre back into space. It
// checks the rows itself instead of calling Resolve because each point also needs a height.
KxCircleDef::Circle KxCircleDef::ThreeSpacePoints(const Input& input)
{
    using namespace kxcircledef;
    std::array<Point, 3> p;
    for (int row = 0; row < 3; ++row) {
        if (!input.rows[row]) return Fail(kNotFound, row + 1);
        if (!input.rows[row]->HasHeight()) return Fail(kNoHeight, row + 1);
        p[row] = *input.rows[row];
    }
    const Vec3 a = Minus(Of(p[1]), Of(p[0]));
    const Vec3 b = Minus(Of(p[2]), Of(p[1]));
    if (Norm(a) < m_tolerance || Norm(b) < m_tolerance) return Fail(kCoincident, 0);
    Vec3 n = Cross(a, b);
    const double length = Norm(n);
    if (length < 1e-8) return Fail(kCoincident, 0);
    // The normal of the plane, turned upwards.
    const double up = n.z < 0.0 ? -1.0 : 1.0;
    // Taking the points in reverse order flips the cross product; turning the normal upwards gives
    // a sloping plane the same axes, and so the same azimuth and zenith, for either order.
    n = {up * n.x / length, up * n.y / length, up * n.z / length};
    const double hn = std::hypot(n.x, n.y);
    // u is the horizontal direction within the plane. A level plane has no single one and hn would
    // be a zero divisor, so the x axis is taken.
    const Vec3 u = hn > m_tolerance ? Vec3{n.y / hn, -n.x / hn, 0.0} : Vec3{1.0, 0.0, 0.0};
    // The cross product of n and u, shortened because u has no z. In a sloping plane it runs down
    // the steepest slope: n = (0.6, 0, 0.8) gives u = (0,-1,0) and v = (0.8, 0, -0.6).
    const Vec3 v{-n.z * u.y, n.z * u.x, n.x * u.y - n.y * u.x};
    const double s1 = Dot(a, u), t1 = Dot(a, v), s2 = Dot(b, u), t2 = Dot(b, v);
    const double det = s2 * t1 - t2 * s1;
    if (std::abs(det) < 1e-8) return Fail(kNoCircle, 0);
    // The formula of ThreePoints, with s in place of x and t in place of y.
    const double k = ((t2 + t1) * t2 + (s2 + s1) * s2) / 2.0 / det;
    const double ps = s1 / 2.0 + k * t1;
    const double qt = t1 / 2.0 - k * s1;
    Circle circle;
    circle.x = p[0].x + ps * u.x + qt * v.x;
    circle.y = p[0].y + ps * u.y + qt * v.y;
    // u is horizontal, so only the share along v changes the height.
    circle.z = p[0].z + qt * v.z;
    circle.azimuth = ArcTan(u.x, u.y, 2, 0);
    circle.zenith = ArcTan(v.z, std::hypot(v.x, v.y), 2, 0);
    const double rh = std::hypot(circle.x - p[0].x, circle.y - p[0].y);
    const double rv = p[0].z - circle.z;
    circle.radius = std::hypot(rh, rv);
    circle.signedRadius = circle.radius;
    circle.reductionHeight = circle.z;
    circle.radiusObs = circle.radius;
    // Only the horizontal part of the radius, measured at point 1, is corrected; the vertical part
    // is joined unchanged, as KxCheckDist does with height differences.
    if (input.reduce) circle.radiusObs = std::hypot(CorrectFromCoords(circle.x, circle.y, circle.z, rh), rv);
    circle.state = kSpace;
    return circle;
}

double KxCircleDef::TangentBearing(const Circle& circle, double x, double y)
{
    if (circle.radius <= 0.0) return 0.0;
    // The direction from the centre to the point, turned a quarter clockwise: a point straight
    // above the centre in y gets the tangent along +x.
    return ArcTan((y - circle.y) / circle.radius, -(x - circle.x) / circle.radius, 2, 1);
}

// The full circle as one element of constant curvature, starting at its highest y. Radius 10 gives
// an end station of about 62.83 and a curvature of 0.1. Circles in space have no such alignment.
std::optional<KxCircleDef::Alignment> KxCircleDef::AlignmentOf(const Circle& circle)
{
    if (circle.state != kPlane || circle.radius <= 0.0) return std::nullopt;
    Alignment alignment;
    alignment.startX = circle.x;
    alignment.startY = circle.y + circle.radius;
    alignment.endStation = kTwoPi * circle.radius;
    alignment.startCurvature = 1.0 / circle.radius;
    alignment.endCurvature = 1.0 / circle.radius;
    return alignment;
}

std::optional<KxCircleDef::Point> KxCircleDef::PointOf(const KxProject& project, std::int64_t index)
{
    if (index < 0 || index >= project.GetPointCount()) return std::nullopt;
    const std::uint32_t validity = project.GetPointValidity(index);
    // Both plane coordinates must be set: validity 7 gives a point with its height, 3 one without,
    // and 5 gives none.
    if ((validity & 3u) != 3u) return std::nullopt;
    const KxPoint3D at = project.GetPoint3D(index);
    Point point;
    point.x = at.x;
    point.y = at.y;
    // The 0.0 only fills the field; the validity copied below tells that there is no height.
    point.z = (validity & 4u) ? at.z : 0.0;
    point.validity = validity;
    point.index = index;
    point.name = project.GetPointName(index, 0);
    return point;
}
