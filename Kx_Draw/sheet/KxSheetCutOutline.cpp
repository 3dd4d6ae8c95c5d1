// KxSheetCutOutline: the trapezoid fit and the bounding box of an outline taken over as a sheet cut.

#include "sheet/KxSheetCutOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kxsheetcutoutline
{
/// The last vertex closes the outline within this distance (m).
constexpr double kClosed = 1e-6;
/// An edge's line meets another edge this far inside it to count as crossing.
constexpr double kCrossing = 1e-7;
/// A corner this far from the rectangle's end counts as indented.
constexpr double kAtEnd = 1e-8;

double Round3(double value)
{
    return std::round(value * 1000.0) / 1000.0;
}

double SignedArea(const std::vector<KxPoint>& ring)
{
    double sum = 0.0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
        sum += ring[i].x * ring[i + 1].y - ring[i + 1].x * ring[i].y;
    return sum / 2.0;
}

/// A corner in the rectangle's frame: t from the lower-left end along the base, o up from the base.
struct Local
{
    double t = 0.0;
    double o = 0.0;
};

/// Where the line through a and b meets the height `o`; false for a line parallel to it.
bool MeetsHeight(const Local& a, const Local& b, double o, double& t)
{
    if (std::abs(b.o - a.o) < 1e-12) return false;
    t = a.t + (b.t - a.t) * (o - a.o) / (b.o - a.o);
    return true;
}
} // namespace kxsheetcutoutline

bool KxSheetCutOutline::Crosses(const std::vector<KxPoint>& ring)
{
    const std::size_t edges = ring.size() < 2 ? 0 : ring.size() - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        const KxPoint& a = ring[i];
        const KxPoint& b = ring[i + 1];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length <= 0.0) continue;
        for (std::size_t j = i + 1; j < edges; ++j) {
            const KxPoint& c = ring[j];
            const KxPoint& d = ring[j + 1];
            // The later edge's line c + mu (d - c) against the earlier edge a + lambda (b - a).
            const double ex = b.x - a.x, ey = b.y - a.y, fx = d.x - c.x, fy = d.y - c.y;
            const double denominator = ex * fy - ey * fx;
            if (std::abs(denominator) < 1e-15) continue;
            const double lambda = ((c.x - a.x) * fy - (c.y - a.y) * fx) / denominator;
            const double along = lambda * length;
            if (along > kxsheetcutoutline::kCrossing && along < length - kxsheetcutoutline::kCrossing) return true;
        }
    }
    return false;
}

bool KxSheetCutOutline::TakeOverOutline(const std::vector<KxPoint>& vertices, double near, Result& result)
{
    using namespace kxsheetcutoutline;
    const std::size_t n = vertices.size();
    if (n < 2) return false;
    const bool closed = std::hypot(vertices.back().x - vertices.front().x, vertices.back().y - vertices.front().y) <=
                        kClosed;
    Result cut;
    if (!closed || (n != 4 && (n != 5 || Crosses(vertices)))) {
        cut = BoundingBox(vertices);
    } else {
        std::vector<KxPoint> ring = vertices;
        // A clockwise ring (or one without area) is taken in reverse, starting at the same vertex.
        if (SignedArea(ring) <= 0.0) std::reverse(ring.begin() + 1, ring.end() - 1);
        const KxPoint corners[4] = {ring[0], ring[1], ring[2], n == 4 ? ring[2] : ring[3]};
        cut = Trapezoid(corners, near);
    }
    if (!(cut.width > 0.0 && cut.height > 0.0)) return false;
    result = cut;
    return true;
}

KxSheetCutOutline::Result KxSheetCutOutline::BoundingBox(const std::vector<KxPoint>& vertices)
{
    double minX = vertices.front().x, maxX = minX, minY = vertices.front().y, maxY = minY;
    for (const KxPoint& v : vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    using kxsheetcutoutline::Round3;
    Result result;
    result.point = KxPoint(Round3(minX), Round3(minY));
    result.width = Round3(maxX - minX);
    result.height = Round3(maxY - minY);
    return result;
}

KxSheetCutOutline::Result KxSheetCutOutline::Trapezoid(const KxPoint corners[4], double near)
{
    using namespace kxsheetcutoutline;
    const KxPoint& first = corners[0];
    const KxPoint& second = corners[1];
    const double base = std::hypot(first.x - second.x, first.y - second.y);
    Result result;
    if (base <= 0.0) return result;
    // e runs along the base from the second corner towards the first, n into the outline.
    const double ex = (first.x - second.x) / base, ey = (first.y - second.y) / base;
    const double nx = ey, ny = -ex;
    double s[4], o[4];
    for (int i = 0; i < 4; ++i) {
        s[i] = (corners[i].x - second.x) * ex + (corners[i].y - second.y) * ey;
        o[i] = (corners[i].x - second.x) * nx + (corners[i].y - second.y) * ny;
    }
    const double sMin = std::min({s[0], s[1], s[2], s[3]});
    const double sMax = std::max({s[0], s[1], s[2], s[3]});
    const double oMax = std::max({o[0], o[1], o[2], o[3]});
    const double width = sMax - sMin;
    Local v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = Local{sMax - s[i], o[i]};
    const auto nearTop = [&](int i) { return std::abs(o[i] - oMax) < near; };
    const auto nearBase = [&](int i) { return o[i] < near; };

    // LO and RO: where the lines from the lower corners through V3 and V2 meet the top edge.
    double lo = 0.0, ro = 0.0, t = 0.0;
    if (MeetsHeight(Local{0.0, 0.0}, v[3], oMax, t)) lo = t;
    if (MeetsHeight(Local{width, 0.0}, v[2], oMax, t)) ro = width - t;

    double lu = 0.0;
    const bool leftIndented = sMax - s[0] > kAtEnd;
    if (leftIndented && nearTop(3) && !nearBase(3)) {
        lu = sMax - s[0];
    } else if (leftIndented && nearTop(2) && !nearTop(3) && !nearBase(3)) {
        double meet = 0.0;
        const bool right = MeetsHeight(v[2], v[3], 0.0, meet) && v[0].t > meet;
        lu = right && MeetsHeight(Local{0.0, oMax}, v[3], 0.0, t) ? t : sMax - s[0];
    } else if (nearBase(3) && !nearTop(3)) {
        lu = 0.0;
        lo = sMax - s[2];
    } else {
        lu = s[3] < s[0] && s[0] < s[2] ? sMax - s[0] : 0.0;
    }

    double ru = 0.0;
    const bool rightIndented = s[1] - sMin > kAtEnd;
    if (rightIndented && nearTop(2) && !nearBase(2)) {
        ru = s[1] - sMin;
    } else if (rightIndented && nearTop(3) && !nearTop(2) && !nearBase(2)) {
        double meet = 0.0;
        const bool right = MeetsHeight(v[3], v[2], 0.0, meet) && meet > v[1].t;
        ru = right && MeetsHeight(Local{width, oMax}, v[2], 0.0, t) ? width - t : s[1] - sMin;
    } else if (nearBase(2) && !nearTop(2)) {
        ru = 0.0;
        ro = s[3] - sMin;
    } else {
        ru = s[3] < s[1] && s[1] < s[2] ? s[1] - sMin : 0.0;
    }

    const double rotation = std::atan2(second.y - first.y, second.x - first.x) * 180.0 / std::numbers::pi;
    result.point = KxPoint(Round3(second.x + sMax * ex), Round3(second.y + sMax * ey));
    result.rotation = Round3(rotation < 0.0 ? rotation + 360.0 : rotation);
    result.width = Round3(width);
    result.height = Round3(oMax);
    result.lo = Round3(lo);
    result.lu = Round3(lu);
    result.ro = Round3(ro);
    result.ru = Round3(ru);
    if (result.lo + result.ro > result.width) result.lo = result.width - result.ro;
    if (result.lu + result.ru > result.width) result.lu = result.width - result.ru;
    return result;
}
