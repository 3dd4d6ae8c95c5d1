/*
 * Builds the daylight line in two passes over one shared KxDtmDaylightLine. The vertex pass finds
 * where the slope planes at a base vertex meet at a target height and sends a ray there to hit the
 * terrain. The segment pass then inserts points between neighbouring vertex points, so it must
 * come second and needs exactly one point per vertex. Each sloping ray reads the model's whole
 * line table to form a terrain profile. The mode decides whether a failure ends the work and
 * whether the result is tested for crossings.
 */
#include "model/KxDtmSlopeSection.h"

#include "geometry/KxRect.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmSlopeTexts.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kSlopeUnset = 1e100;
// 200 / pi: angles here are in gon, 400 to the full circle, and are divided by this before sin and
// cos.
constexpr double kSlopeGonPerRadian = 63.66197723675813;
/// Rounding allowed on the parameters 0 and 1 of a crossing, so that a hit on a model point is not lost.
constexpr double kSlopeParameterRounding = 1e-9;

using SlopePoint = KxDtmSlopeGeometry::Point3;

bool SlopePointExists(const SlopePoint& p)
{
    // Testing x is enough because a missing point is stored with all three coordinates unset.
    return p.x != kSlopeUnset;
}

double SlopeSpaceDistance(const SlopePoint& a, const SlopePoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

SlopePoint SlopeDaylightAt(const KxDtmDaylightLine& line, std::size_t i)
{
    return {line.x[i], line.y[i], line.z[i]};
}

void SlopeAppend(KxDtmDaylightLine& line, const SlopePoint& p)
{
    line.x.push_back(p.x);
    line.y.push_back(p.y);
    line.z.push_back(p.z);
}

/// The signed plan offset of p from the line a -> b, positive to the right.
double SlopeOffset(const SlopePoint& a, const SlopePoint& b, const SlopePoint& p)
{
    // This is the offset multiplied by the plan length of a -> b, so callers use only its sign.
    // For a (0, 0), b (0, 10) and p (2, 5) it is 20: p lies to the right.
    return (p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x);
}

/// The plan position of p along the line a -> b (metres from a).
double SlopeAlong(const SlopePoint& a, const SlopePoint& b, const SlopePoint& p)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    return length > 0.0 ? ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / length : 0.0;
}

bool SlopeIsSet(double g, double limit)
{
    // The unset value is far above the limit, so it has to be excluded by itself. The comparison
    // is exact, which means an unset gradient must be passed on unchanged, without a change of
    // sign.
    return std::fabs(g) > limit && g != kSlopeUnset;
}
} // namespace

// Both references are kept, so the model and the feedback must outlive this object.
KxDtmSlopeSection::KxDtmSlopeSection(KxDtmBase& model, KxFeedback& feedback) : m_model(model), m_feedback(feedback)
{
}

KxDtmSlopeSection::Point3 KxDtmSlopeSection::Vertex(const KxDtmSlopeBase& base, std::int64_t i) const
{
    Point3 p;
    m_model.GetPointArray()->GetPoint(base.points[static_cast<std::size_t>(i)], &p.x, &p.y, &p.z);
    return p;
}

bool KxDtmSlopeSection::TerrainHeight(double x, double y, double* z)
{
    const int found = m_model.InterpolateElevation(x, y, z, 0.001);
    // Both 0 and 1 count, so a height in a hidden triangle is accepted here; callers that care
    // about visibility test it separately.
    return found == 0 || found == 1;
}

int KxDtmSlopeSection::IntersectRay(double* x, double* y, double* z, double bearing, double zenith,
                                    std::vector<double>& distances, std::vector<double>& heights, double shift)
{
    distances.clear();
    heights.clear();
    const double sinZ = std::sin(zenith / kSlopeGonPerRadian);
    const double cosZ = std::cos(zenith / kSlopeGonPerRadian);
    double hitX = *x;
    double hitY = *y;
    // A nearly vertical ray has no usable bearing: the profile stays empty and the terrain is
    // taken at the start's own plan position.
    if (std::fabs(sinZ) > 1e-4) {
        const double bx = std::sin(bearing / kSlopeGonPerRadian);
        const double by = std::cos(bearing / kSlopeGonPerRadian);
        std::int64_t count = 0;
        const std::int64_t* table = m_model.GetLineTable(&count);
        std::vector<std::pair<double, double>> profile;
        for (std::int64_t r = 0; r < count; ++r) {
            Point3 a, b;
            // The line table holds five values per row, the first two being point numbers counted
            // from 1, hence the - 1.
            m_model.GetPoint(table[5 * r] - 1, &a.x, &a.y, &a.z, nullptr, nullptr);
            m_model.GetPoint(table[5 * r + 1] - 1, &b.x, &b.y, &b.z, nullptr, nullptr);
            const double ex = b.x - a.x, ey = b.y - a.y;
            const double den = ey * bx - ex * by;
            if (std::fabs(den) <= 1e-5)
                continue;
            const double wx = *x - a.x, wy = *y - a.y;
            // t is the place on the model line and s below the signed distance along the bearing;
            // negative s lies behind the start. Lines almost parallel to the bearing were skipped
            // above, as den would be close to zero.
            const double t = (wy * bx - wx * by) / den;
            if (t < -kSlopeParameterRounding || t > 1.0 + kSlopeParameterRounding)
                continue;
            const double s = (ex * wy - ey * wx) / den;
            profile.emplace_back(s, a.z + t * (b.z - a.z) + shift);
        }
        // The rows arrive in table order. The search below interpolates between neighbours, and
        // callers read distances as ascending, so the profile must be sorted by distance.
        std::sort(profile.begin(), profile.end());
        for (const auto& [s, h] : profile) {
            distances.push_back(s);
            heights.push_back(h);
        }
        double best = kSlopeUnset;
        for (std::size_t k = 1; k < profile.size(); ++k) {
            const double d1 = profile[k - 1].first, h1 = profile[k - 1].second;
            const double ds = profile[k].first - d1, dh = profile[k].second - h1;
            // A ray through a model point meets several lines at the same distance; such a pair
            // has no length to interpolate over.
            if (ds <= 0.0)
                continue;
            const double den = dh * sinZ - ds * cosZ;
            if (std::fabs(den) <= 1e-5)
                continue;
            // Sets the profile height equal to the ray height, multiplied by sinZ to avoid a
            // division. Example: a level ray at z 10 over a profile from 8 at 20 m to 12 at 30 m
            // gives u = 2 / 4 = 0.5 and a hit at 25 m.
            const double u = ((*z - h1) * sinZ + d1 * cosZ) / den;
            if (u < -kSlopeParameterRounding || u > 1.0 + kSlopeParameterRounding)
                continue;
            const double s = d1 + u * ds;
            // Compares absolute distances, so a hit behind the start wins when it is nearer.
            // Callers that want only one side have to check the result.
            if (std::fabs(s) < std::fabs(best))
                best = s;
        }
        if (best == kSlopeUnset)
            return 0;
        hitX = *x + best * bx;
        hitY = *y + best * by;
    }
    double height = 0.0;
    // The height is read from the terrain at the hit, not from the ray. Up to here x, y and z are
    // untouched, so a return of 0 leaves the start as it was.
    if (!TerrainHeight(hitX, hitY, &height))
        return 0;
    std::int64_t hit[3] = {0, 0, 0};
    m_model.GetTriangle(hitX, hitY, hit, 1e-6);
    if (!hit[0])
        return 0;
    *x = hitX;
    *y = hitY;
    *z = height + shift;
    // The hit has already been stored, so after -2 the caller holds a valid point and can decide
    // for itself whether hidden terrain counts.
    if (hit[2] && m_model.IsInvisibleTriangle(hit[0], hit[1], hit[2]) > 0)
        return -2;
    return 1;
}

bool KxDtmSlopeSection::RayTowards(const Point3& start, const Point3& target, int hidden, Point3* hit)
{
    const double dx = target.x - start.x, dy = target.y - start.y;
    // atan2 takes x before y because bearings run clockwise from north: a target due east gives
    // 100 gon. The zenith below is 0 for a target straight above.
    const double bearing = std::atan2(dx, dy) * kSlopeGonPerRadian;
    const double zenith = std::atan2(std::hypot(dx, dy), target.z - start.z) * kSlopeGonPerRadian;
    *hit = start;
    std::vector<double> distances, heights;
    const int found = IntersectRay(&hit->x, &hit->y, &hit->z, bearing, zenith, distances, heights, 0.0);
    return found == 1 || (found == -2 && !hidden);
}

bool KxDtmSlopeSection::FarPoint(const KxDtmSlopeBase& base, std::int64_t i, const std::vector<double>& gradients,
                                 double target, Point3* far) const
{
    const std::int64_t n = static_cast<std::int64_t>(base.points.size());
    const bool closed = n > 2 && base.points.front() == base.points.back();
    // The closing vertex repeats the first, so it is not counted. For the last counted vertex, i +
    // 1 still reaches that repeated entry and gives the closing segment.
    const std::int64_t vertices = closed ? n - 1 : n;
    const Point3 v = Vertex(base, i);
    const double l = gradients[static_cast<std::size_t>(i)];
    const double h = target - v.z;
    double dx = 0.0, dy = 0.0;
    if (closed || (i > 0 && i < n - 1)) {
        const std::int64_t before = i > 0 ? i - 1 : vertices - 1;
        // A gradient belongs to the segment that leaves its vertex, so the one before governs the
        // segment arriving here.
        const double b = gradients[static_cast<std::size_t>(before)];
        double d1x = 0.0, d1y = 0.0;
        // The arriving segment is taken backwards from v. Reversing it and negating its gradient
        // describe the same plane, with the level direction pointing the other way.
        if (std::fabs(b) <= 1e-5 || std::fabs(l) <= 1e-5 ||
            !KxDtmSlopeGeometry::GetSlopeDirection(v, Vertex(base, before), -b, &d1x, &d1y) ||
            !KxDtmSlopeGeometry::GetSlopeDirection(v, Vertex(base, i + 1), l, &dx, &dy))
            return false;
        // The far point lies on both slope planes at the target height: on the right normal of each level
        // direction at the run the height difference needs.
        const double f = dx * d1y - dy * d1x;
        // Example: a base going north and turning east at v, both gradients 1 and h 2, has d1 (0,
        // -1) and d (1, 0). Then det is 1, u is 2 and w is -2: two metres to the right of both
        // segments.
        if (std::fabs(f) > 1e-6) {
            const double det = -f;
            const double u = (h * dx / b + h * d1x / l) / det;
            const double w = (h * d1y / l + h * dy / b) / det;
            *far = {v.x + u, v.y + w, target};
            return true;
        }
        // The level directions are parallel, as on a straight run. Planes of different gradient
        // then share no point at the target height; with equal gradients one normal serves for
        // both.
        if (std::fabs(b - l) > 1e-5)
            return false;
        *far = {v.x + (h / l) * dy, v.y - (h / l) * dx, target};
        return true;
    }
    double run = 0.0;
    if (i == 0) {
        if (!KxDtmSlopeGeometry::GetSlopeDirection(v, Vertex(base, 1), l, &dx, &dy))
            return false;
        // The absolute value keeps the far point on the right even when the target lies against
        // the gradient's sign; VertexPoint rejects that case for a fixed height.
        run = std::fabs(h / l);
    } else {
        // The last vertex of an open line has no segment leaving it, so direction and run come
        // from the segment before. VertexPass and VertexPoint still read the vertex's own entry
        // for its sign.
        const double b = gradients[static_cast<std::size_t>(i - 1)];
        if (!KxDtmSlopeGeometry::GetSlopeDirection(Vertex(base, i - 1), v, b, &dx, &dy))
            return false;
        run = std::fabs(h / b);
    }
    // A quarter turn clockwise of the level direction: the right side.
    *far = {v.x + run * dy, v.y - run * dx, target};
    return true;
}

bool KxDtmSlopeSection::VertexPoint(const KxDtmSlopeBase& base, std::int64_t i, const std::vector<double>& gradients,
                                    double target, Point3* point, Point3* far, bool* hasFar)
{
    *hasFar = FarPoint(base, i, gradients, target, far);
    // hasFar stays true when only the steps after this one fail, which lets VertexPass tell a
    // slope that missed the terrain from one that could not be laid.
    if (!*hasFar)
        return false;
    const Point3 v = Vertex(base, i);
    const double l = gradients[static_cast<std::size_t>(i)];
    if (base.hasFixedHeight) {
        *point = *far;
        // The fixed height must lie the way the slope goes: a gradient of 0.5 from 10 m never
        // reaches 8 m, since -2 * 0.5 is negative.
        return (target - v.z) * l > 0.0;
    }
    if (!RayTowards(v, *far, base.hidden, point))
        return false;
    // The ray may have hit behind the vertex, where a rising slope is lower and a falling one
    // higher; the height test drops such hits. Terrain exactly at the vertex height counts as cut,
    // not as embankment.
    return l >= 0.0 ? point->z >= v.z : point->z < v.z;
}

bool KxDtmSlopeSection::VertexPass(const KxDtmSlopeBase& base, int mode, KxDtmDaylightLine& line)
{
    double lowest = 1e20, highest = -1e20;
    if (base.hasFixedHeight)
        lowest = highest = base.fixedHeight;
    else
        m_model.GetMinMaxElevation(&lowest, &highest);
    const std::int64_t n = static_cast<std::int64_t>(base.points.size());
    const bool closed = n > 2 && base.points.front() == base.points.back();
    const std::int64_t vertices = closed ? n - 1 : n;
    for (std::int64_t i = 0; i < vertices; ++i) {
        bool found = false;
        bool embankmentMissed = false;
        Point3 far, missedFar;
        // Cut is tried first and the embankment only when it finds nothing, so a vertex gets at
        // most one point.
        for (const std::vector<double>* gradients : {&base.first, &base.second}) {
            if (gradients->empty() || found)
                continue;
            // Here the gradients are used with the signs given. The target is the model's extreme
            // height in the slope's direction, so the far point lies beyond the terrain to be met.
            const double target = (*gradients)[static_cast<std::size_t>(i)] > 0.0 ? highest : lowest;
            Point3 point;
            bool hasFar = false;
            found = VertexPoint(base, i, *gradients, target, &point, &far, &hasFar);
            if (found)
                SlopeAppend(line, point);
            else if (gradients == &base.second && hasFar) {
                embankmentMissed = true;
                missedFar = far;
            }
        }
        if (found)
            continue;
        line.failing.push_back(static_cast<int>(i));
        if (mode == kBuild || mode == kCheck)
            return false;
        // Without a far point there is nothing to place, so the vertex adds no point and the line
        // comes out short; the size test at the end catches this.
        if (!embankmentMissed)
            continue;
        if (mode == kVerticesOnly) {
            SlopeAppend(line, {kSlopeUnset, kSlopeUnset, kSlopeUnset});
            continue;
        }
        const Point3 v = Vertex(base, i);
        double height = missedFar.z;
        // The substitute lies on the missed slope at the height the terrain has at the vertex.
        // Example: vertex 10, terrain 8 and far point 5 give k = -2 / -5 = 0.4.
        if (!TerrainHeight(v.x, v.y, &height))
            height = missedFar.z;
        const double k = missedFar.z != v.z ? (height - v.z) / (missedFar.z - v.z) : 0.0;
        SlopeAppend(line, {v.x + (missedFar.x - v.x) * k, v.y + (missedFar.y - v.y) * k, height});
    }
    // Repeats the first daylight point for the closing vertex, so that a closed line also has one
    // point per entry of base.points.
    if (closed && !line.x.empty())
        SlopeAppend(line, SlopeDaylightAt(line, 0));
    if (mode == kVerticesOnly)
        return false;
    // SegmentPass reads the points at o and o + 1 by vertex order. With a point missing, the pairs
    // would shift and the last one would run past the end.
    return line.x.size() == static_cast<std::size_t>(n);
}

bool KxDtmSlopeSection::InsertPoint(const Point3& point, double position, double baseHeight, int kind,
                                    KxDtmDaylightLine& line, std::size_t o, std::vector<double>& positions)
{
    // positions[j] belongs to the daylight point at o + j. Staying strictly between the ends keeps
    // both vertex points in place and at - 1 valid; if the ends are in reverse order, nothing
    // passes.
    if (!(position > positions.front() && position < positions.back()))
        return false;
    // The place is that of the first larger position: 6 among 0, 4 and 10 gives 2, so the point
    // goes in front of the one at 10.
    const std::size_t place =
        static_cast<std::size_t>(std::upper_bound(positions.begin(), positions.end(), position) - positions.begin());
    const std::size_t at = o + place;
    if (kind != 2 && SlopeSpaceDistance(point, SlopeDaylightAt(line, at)) <= 0.01)
        return false;
    if ((kind == 1 && baseHeight > point.z) || (kind == 2 && !(baseHeight > point.z)))
        return false;
    if (SlopeSpaceDistance(point, SlopeDaylightAt(line, at)) < 0.001 ||
        SlopeSpaceDistance(point, SlopeDaylightAt(line, at - 1)) < 0.001)
        return false;
    // The position and the three coordinates are inserted together; leaving one out would break
    // the pairing for each later insertion.
    positions.insert(positions.begin() + static_cast<std::ptrdiff_t>(place), position);
    line.x.insert(line.x.begin() + static_cast<std::ptrdiff_t>(at), point.x);
    line.y.insert(line.y.begin() + static_cast<std::ptrdiff_t>(at), point.y);
    line.z.insert(line.z.begin() + static_cast<std::ptrdiff_t>(at), point.z);
    return true;
}

bool KxDtmSlopeSection::CutModelLines(const Point3& p1, const Point3& p2, double g, double target, bool isFirst,
                                      KxDtmDaylightLine& line, std::size_t o, std::vector<double>& positions,
                                      int hidden, double* rangeLow, double* rangeHigh)
{
    double dx = 0.0, dy = 0.0;
    if (!KxDtmSlopeGeometry::GetSlopeDirection(p1, p2, g, &dx, &dy))
        return false;
    const Point3 d1 = SlopeDaylightAt(line, o);
    // Counted from positions.size(), because an earlier cut may have inserted points and moved the
    // second vertex's point.
    const Point3 d2 = SlopeDaylightAt(line, o + positions.size() - 1);
    // A daylight point that came from the other gradient usually lies off this plane and also
    // gives the unset station; the range then falls back to -1000 or 1000 on that side.
    const double s1 = SlopePointExists(d1) ? KxDtmSlopeGeometry::GetSlopeStation(p1, dx, dy, g, d1) : kSlopeUnset;
    const double s2 = SlopePointExists(d2) ? KxDtmSlopeGeometry::GetSlopeStation(p1, dx, dy, g, d2) : kSlopeUnset;
    *rangeLow = std::min(s1 == kSlopeUnset ? -1000.0 : s1, s2 == kSlopeUnset ? 1000.0 : s2);
    *rangeHigh = std::max(s1 == kSlopeUnset ? -1000.0 : s1, s2 == kSlopeUnset ? 1000.0 : s2);
    // Where each end's slope reaches the target height: along its daylight point, else along the fall line.
    const auto reach = [&](const Point3& v, const Point3& d) {
        if (SlopePointExists(d) && std::fabs(d.z - v.z) > 1e-9) {
            // Extends the line from the vertex through its daylight point to the target height.
            // The results only widen the rectangle that limits the search, or stand in for a
            // missing side.
            const double k = (target - v.z) / (d.z - v.z);
            return Point3{v.x + (d.x - v.x) * k, v.y + (d.y - v.y) * k, target};
        }
        const double run = (target - v.z) / g;
        return Point3{v.x + run * dy, v.y - run * dx, target};
    };
    const Point3 e1 = reach(p1, d1);
    const Point3 e2 = reach(p2, d2);
    KxRect rect;
    rect.AddPoint(p1.x, p1.y, 1);
    rect.AddPoint(p2.x, p2.y, 0);
    rect.AddPoint(e1.x, e1.y, 0);
    rect.AddPoint(e2.x, e2.y, 0);
    std::int64_t first = 0, last = 0;
    m_model.GetPointRange(rect, &first, &last);
    const Point3 side1 = SlopePointExists(d1) ? d1 : e1;
    const Point3 side2 = SlopePointExists(d2) ? d2 : e2;
    const double length = std::hypot(p2.x - p1.x, p2.y - p1.y);
    std::int64_t count = 0;
    const std::int64_t* table = m_model.GetLineTable(&count);
    for (std::int64_t r = 0; r < count; ++r) {
        const std::int64_t* row = table + 5 * r;
        // Leaving the loop here relies on the rows ascending by their first point number; in
        // another order, lines would be lost.
        if (row[0] - 1 >= last)
            break;
        if (row[1] - 1 <= first || (hidden && (row[4] & 0x30)))
            continue;
        Point3 a, b;
        m_model.GetPoint(row[0] - 1, &a.x, &a.y, &a.z, nullptr, nullptr);
        m_model.GetPoint(row[1] - 1, &b.x, &b.y, &b.z, nullptr, nullptr);
        double t = 0.0;
        if (!KxDtmSlopeGeometry::IntersectLineWithSlope(p1, dx, dy, g, a, b, rect.bottom, rect.top, &t))
            continue;
        const Point3 cut{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
        const double station = KxDtmSlopeGeometry::GetSlopeStation(p1, dx, dy, g, cut);
        if (!(station > *rangeLow && station < *rangeHigh))
            continue;
        // Keeps cuts to the right of the base and between the two side lines. For p1 (0, 0), side1
        // (5, 0) and cut (2, 4) the offset is -20, which is on the p2 side and stays.
        if (!(SlopeOffset(p1, p2, cut) > 0.0) || SlopeOffset(p1, side1, cut) > 0.0 ||
            SlopeOffset(p2, side2, cut) < 0.0)
            continue;
        // The length cannot be zero, because GetSlopeDirection has already refused segments that
        // short.
        const double f = std::clamp(station / length, 0.0, 1.0);
        const Point3 foot{p1.x + f * (p2.x - p1.x), p1.y + f * (p2.y - p1.y), p1.z + f * (p2.z - p1.z)};
        Point3 hit;
        // The ray must find the cut itself as its nearest hit. A hit elsewhere means that the
        // slope meets other terrain sooner, so this cut is not daylight.
        if (!RayTowards(foot, cut, hidden, &hit) || SlopeSpaceDistance(hit, cut) > 1e-5)
            continue;
        InsertPoint(cut, SlopeAlong(p1, p2, cut), KxDtmSlopeGeometry::GetSlopeHeight(p1, p2, dx, dy, g, station),
                    isFirst ? 1 : 2, line, o, positions);
    }
    return true;
}

void KxDtmSlopeSection::CutBaseSegment(const Point3& p1, const Point3& p2, double first, double second,
                                       const double ranges[4], KxDtmDaylightLine& line, std::size_t o,
                                       std::vector<double>& positions, int hidden)
{
    const double plan = std::hypot(p2.x - p1.x, p2.y - p1.y);
    const double space = SlopeSpaceDistance(p1, p2);
    if (plan <= 0.0)
        return;
    const double bearing = std::atan2(p2.x - p1.x, p2.y - p1.y) * kSlopeGonPerRadian;
    const double zenith = std::atan2(plan, p2.z - p1.z) * kSlopeGonPerRadian;
    Point3 hit = p1;
    std::vector<double> distances, heights;
    const int found = IntersectRay(&hit.x, &hit.y, &hit.z, bearing, zenith, distances, heights, 0.0);
    // The hit only decides whether to go on; the crossings are worked out again from the profile,
    // since the segment may pass through the terrain more than once.
    if (found != 1 && !(found == -2 && !hidden))
        return;
    const double m = (p2.z - p1.z) / plan;
    double dx1 = 0.0, dy1 = 0.0, dx2 = 0.0, dy2 = 0.0;
    const bool hasFirst = KxDtmSlopeGeometry::GetSlopeDirection(p1, p2, first, &dx1, &dy1);
    const bool hasSecond = KxDtmSlopeGeometry::GetSlopeDirection(p1, p2, second, &dx2, &dy2);
    for (std::size_t k = 1; k < distances.size(); ++k) {
        const double s1 = distances[k - 1], h1 = heights[k - 1];
        const double ds = distances[k] - s1, dh = heights[k] - h1;
        // The profile covers the whole bearing line, also outside the segment. This is a rough
        // filter, as space is never less than plan; InsertPoint sets the exact limits.
        if (ds <= 0.0 || distances[k] < 0.0 || s1 > space)
            continue;
        const double den = dh - ds * m;
        if (den == 0.0)
            continue;
        // Example: a level base at 10 over a profile from 8 at 0 m to 12 at 4 m gives u = 2 / 4 =
        // 0.5, a crossing 2 m from p1.
        const double u = (p1.z + s1 * m - h1) / den;
        if (u < -kSlopeParameterRounding || u > 1.0 + kSlopeParameterRounding)
            continue;
        const double s = (s1 + u * ds) / plan;
        const Point3 point{p1.x + s * (p2.x - p1.x), p1.y + s * (p2.y - p1.y), h1 + u * dh};
        const double st1 = hasFirst ? KxDtmSlopeGeometry::GetSlopeStation(p1, dx1, dy1, first, point) : kSlopeUnset;
        const double st2 =
            hasSecond ? KxDtmSlopeGeometry::GetSlopeStation(p1, dx2, dy2, second, point) : kSlopeUnset;
        const bool inFirst = st1 != kSlopeUnset && st1 > ranges[0] && st1 < ranges[1];
        const bool inSecond = st2 != kSlopeUnset && st2 > ranges[2] && st2 < ranges[3];
        // Kind 0 skips the base height test, so the 0.0 is not used: the point lies on the base
        // itself.
        if (inFirst || inSecond)
            InsertPoint(point, SlopeAlong(p1, p2, point), 0.0, 0, line, o, positions);
    }
}

int KxDtmSlopeSection::IntersectPlane(const Point3& p1, const Point3& p2, double first, double highest,
                                      double second, double lowest, KxDtmDaylightLine& line, std::size_t o,
                                      std::int64_t* inserted, int hidden)
{
    *inserted = 0;
    if (m_model.GetLineCount() <= 2)
        return 0;
    const Point3 d1 = SlopeDaylightAt(line, o);
    const Point3 d2 = SlopeDaylightAt(line, o + 1);
    if (SlopePointExists(d1) && SlopePointExists(d2)) {
        const double ux = d2.x - d1.x, uy = d2.y - d1.y, uz = d2.z - d1.z;
        const double vx = p2.x - p1.x, vy = p2.y - p1.y, vz = p2.z - p1.z;
        const double lu = std::hypot(ux, uy, uz), lv = std::hypot(vx, vy, vz);
        // A cosine below -0.7 means that the daylight line runs against its base segment by more
        // than about 134 degrees. Lengths up to 1 mm are left out, as their direction means
        // little.
        if (lu > 0.001 && lv > 0.001 && (ux * vx + uy * vy + uz * vz) / (lu * lv) < -0.7)
            return 2;
    }
    // Missing ends get positions far outside, so cuts can still be inserted on that side.
    std::vector<double> positions{SlopePointExists(d1) ? SlopeAlong(p1, p2, d1) : -1000.0,
                                  SlopePointExists(d2) ? SlopeAlong(p1, p2, d2) : 1000.0};
    double ranges[4] = {-1000.0, 1000.0, -1000.0, 1000.0};
    if (SlopeIsSet(first, 0.001) &&
        !CutModelLines(p1, p2, first, highest, true, line, o, positions, hidden, &ranges[0], &ranges[1]))
        return 0;
    // A 0 from here leaves the first gradient's points in the line while inserted is still 0, so
    // the caller must stop and not carry on counting indices.
    if (SlopeIsSet(second, 0.001) &&
        !CutModelLines(p1, p2, second, lowest, false, line, o, positions, hidden, &ranges[2], &ranges[3]))
        return 0;
    // Runs last because it needs the station ranges that both cuts above have written.
    if (SlopeIsSet(first, 1e-5) && SlopeIsSet(second, 1e-5))
        CutBaseSegment(p1, p2, first, second, ranges, line, o, positions, hidden);
    *inserted = static_cast<std::int64_t>(positions.size()) - 2;
    return 1;
}

bool KxDtmSlopeSection::SegmentPass(const KxDtmSlopeBase& base, int mode, KxDtmDaylightLine& line)
{
    double lowest = 1e20, highest = -1e20;
    m_model.GetMinMaxElevation(&lowest, &highest);
    line.vertexPoints.assign(1, 0);
    for (std::size_t i = 1; i < base.points.size(); ++i) {
        const Point3 p1 = Vertex(base, static_cast<std::int64_t>(i - 1));
        const Point3 p2 = Vertex(base, static_cast<std::int64_t>(i));
        const std::size_t o = line.vertexPoints.back();
        std::int64_t inserted = 0;
        if (base.hasFixedHeight) {
            const double h = base.fixedHeight;
            // The base itself passes through the fixed height, so the line touches it there. From
            // 4 to 8 with h 5, k is 0.25. Equal heights are excluded, as they would divide by
            // zero.
            if (p1.z != p2.z && h >= std::min(p1.z, p2.z) && h <= std::max(p1.z, p2.z)) {
                const double k = (h - p1.z) / (p2.z - p1.z);
                const auto at = static_cast<std::ptrdiff_t>(o + 1);
                line.x.insert(line.x.begin() + at, p1.x + k * (p2.x - p1.x));
                line.y.insert(line.y.begin() + at, p1.y + k * (p2.y - p1.y));
                line.z.insert(line.z.begin() + at, h);
                inserted = 1;
            }
        } else {
            // The signs are forced here, cut positive and embankment negative, to match the
            // targets highest and lowest.
            const double first = base.first.empty() ? kSlopeUnset : std::fabs(base.first[i - 1]);
            const double second = base.second.empty() ? kSlopeUnset : -std::fabs(base.second[i - 1]);
            const int result =
                IntersectPlane(p1, p2, first, highest, second, lowest, line, o, &inserted, base.hidden);
            if (result == 0)
                return false;
            // In preview the folded segment is kept with nothing inserted, and the pass goes on.
            if (result == 2 && (mode == kBuild || mode == kCheck)) {
                line.failing.push_back(static_cast<int>(i));
                return false;
            }
        }
        // The next vertex point has moved by the number of insertions: two points in the first
        // segment give 0, 3, and an untouched second segment then gives 4.
        line.vertexPoints.push_back(static_cast<unsigned>(o + static_cast<std::size_t>(inserted) + 1));
    }
    return true;
}

int KxDtmSlopeSection::GetSlopeSection(const KxDtmSlopeBase& base, int mode, KxDtmDaylightLine& line)
{
    line = KxDtmDaylightLine();
    const std::size_t n = base.points.size();
    // The arrays need an entry for every listed point, the closing one included, because the
    // passes index them without further checks.
    if (n < 2 || (!base.first.empty() && base.first.size() < n) || (!base.second.empty() && base.second.size() < n))
        return 0;
    if (!VertexPass(base, mode, line))
        return 0;
    if (!SegmentPass(base, mode, line))
        return 0;
    // Preview ends with 0 as well, so its caller has to read the line and the failing list, not
    // the result.
    if (mode != kBuild && mode != kCheck)
        return 0;
    // The test joins the vertex points by straight lines and ignores the inserted ones. With a
    // fixed height a crossing ends here without a message, with its place in failing.
    if (base.hasFixedHeight && !KxDtmSlopeGeometry::CheckPolylineCrossing(line.vertexPoints, line.x, line.y,
                                                                           &line.failing))
        return 0;
    if (mode != kBuild)
        return 0;
    // Reached with a crossing only when the slopes end on the terrain; the user is told, but
    // failing gets no entry.
    if (!KxDtmSlopeGeometry::CheckPolylineCrossing(line.vertexPoints, line.x, line.y, nullptr)) {
        m_feedback.Ask(QStringLiteral("Dtm"), kxdtmslope::kHelpSlope, kxdtmslope::kPictureWarning, 0,
                       kxdtmslope::kCrossing);
        return 0;
    }
    return 1;
}
