#include "sheet/KxFrameGeometry.h"

#include "drawing/KxPolyVertex.h"
#include "geometry/KxRect.h"
#include "sheet/KxParams.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace kxframegeometry
{
constexpr std::uint32_t kNotDrawn = 0xFFFFFFFFu;

/// R(number) as a length or size (index number - 1).
double R(const KxParams& params, int number)
{
    double value = 0.0;
    params.GetValue(number - 1, &value);
    return value;
}

std::uint32_t Pen(const KxParams& params, int number)
{
    std::uint32_t pen = kNotDrawn;
    params.GetValue(number - 1, &pen);
    return pen;
}

int Integer(const KxParams& params, int number)
{
    int value = 0;
    params.GetValue(number - 1, &value);
    return value;
}

struct Point
{
    double x;
    double y;
};

/// The frame's rectangle and its four corners after the insets.
struct Outline
{
    double m, o, r, t;
    Point leftBottom, leftTop, rightTop, rightBottom;
};

Outline FrameOutline(const KxParams& params, int which)
{
    const int margin = KxFrameGeometry::HasGridMargin(params);
    const double w = std::fabs(R(params, 21)) + (margin ? R(params, 28) + R(params, 29) : 0.0);
    const double h = std::fabs(R(params, 22)) + (margin ? R(params, 26) + R(params, 27) : 0.0);
    Outline frame{};
    frame.m = R(params, 4) + R(params, 2);
    frame.o = frame.m + w;
    frame.r = R(params, 7) + R(params, 6);
    frame.t = frame.r + h;
    double lu = R(params, 46);
    double lo = R(params, 47);
    double ru = R(params, 48);
    double ro = R(params, 49);
    if (which == KxFrameGeometry::kInnerFrame && margin) {
        const double bottom = R(params, 27);
        const double top = h - R(params, 26);
        const double innerLu = KxFrameGeometry::SlopeFrameWidth(lu, lo, h, bottom);
        const double innerLo = KxFrameGeometry::SlopeFrameWidth(lu, lo, h, top);
        const double innerRu = KxFrameGeometry::SlopeFrameWidth(ru, ro, h, bottom);
        ro = KxFrameGeometry::SlopeFrameWidth(ru, ro, h, top);
        lu = innerLu;
        lo = innerLo;
        ru = innerRu;
        frame.m += R(params, 28);
        frame.o -= R(params, 29);
        frame.r += R(params, 27);
        frame.t -= R(params, 26);
    }
    frame.leftBottom = {frame.m, frame.r};
    frame.leftTop = {frame.m + lo - lu, frame.t};
    frame.rightTop = {frame.o - lu - ro, frame.t};
    frame.rightBottom = {frame.o - lu - ru, frame.r};
    return frame;
}

/// 1 when the stamp field of R53 = 1 to 4 fits into the frame and its side has no positive raw inset.
int StampFits(const KxParams& params, const Outline& frame, int position)
{
    const double width = R(params, 54);
    const double height = R(params, 55);
    if (position < 1 || position > 4 || width <= 0.0 || height <= 0.0) return 0;
    if (width > std::fabs(frame.o - frame.m) || height > std::fabs(frame.t - frame.r)) return 0;
    const bool left = position <= 2;
    const double first = R(params, left ? 46 : 48);
    const double second = R(params, left ? 47 : 49);
    return first <= 0.0 && second <= 0.0;
}

std::vector<Point> StampPolygon(const Outline& f, int position, double width, double height, bool full)
{
    const Point lb = f.leftBottom;
    const Point lt = f.leftTop;
    const Point rt = f.rightTop;
    const Point rb = f.rightBottom;
    std::vector<Point> points;
    switch (position) {
    case 1:
        if (!full) points.push_back({f.m + width, f.r});
        points.insert(points.end(), {{f.m + width, f.r + height}, {f.m, f.r + height}, lt, rt});
        if (!full) points.push_back(rb);
        break;
    case 2:
        points.insert(points.end(), {lb, {lt.x, f.t - height}, {lt.x + width, f.t - height}});
        if (!full) points.insert(points.end(), {{lt.x + width, f.t}, rt});
        points.push_back(rb);
        break;
    case 3:
        points.push_back(lb);
        if (!full) points.insert(points.end(), {lt, {rt.x - width, f.t}});
        points.insert(points.end(), {{rt.x - width, f.t - height}, {rt.x, f.t - height}, rb});
        break;
    default:
        if (!full) points.push_back(lb);
        points.insert(points.end(), {lt, rt, {rb.x, f.r + height}, {rb.x - width, f.r + height}});
        if (!full) points.push_back({rb.x - width, f.r});
        break;
    }
    return points;
}
} // namespace kxframegeometry

int KxFrameGeometry::IsFixedWidth(const KxParams& params)
{
    return kxframegeometry::R(params, 21) < -0.1 ? 1 : 0;
}

int KxFrameGeometry::IsFixedHeight(const KxParams& params)
{
    return kxframegeometry::R(params, 22) < -0.1 ? 1 : 0;
}

int KxFrameGeometry::HasGridMargin(const KxParams& params)
{
    using kxframegeometry::kNotDrawn;
    if (kxframegeometry::Integer(params, 61) == 1) return 0;
    return kxframegeometry::Pen(params, 31) != kNotDrawn || kxframegeometry::Pen(params, 32) != kNotDrawn ? 1 : 0;
}

int KxFrameGeometry::HasGrid(const KxParams& params)
{
    using kxframegeometry::kNotDrawn;
    using kxframegeometry::Pen;
    using kxframegeometry::R;
    const bool crosses = R(params, 33) > 0.001 && Pen(params, 35) != kNotDrawn;
    const bool numbers = R(params, 38) > 0.001 && Pen(params, 37) != kNotDrawn;
    return crosses || numbers ? 1 : 0;
}

KxRect KxFrameGeometry::GetClipRect(int wholeSheet, const KxRect& rect, const KxParams& params)
{
    using kxframegeometry::R;
    const int margin = HasGridMargin(params);
    const double g = R(params, 4) + R(params, 2) + (margin ? R(params, 28) : 0.0);
    const double a = R(params, 4) + R(params, 1) + (margin ? R(params, 29) : 0.0);
    const double f = R(params, 7) + R(params, 6) + (margin ? R(params, 27) : 0.0);
    const double b = R(params, 7) + R(params, 5) + (margin ? R(params, 26) : 0.0);
    const double width = IsFixedWidth(params) ? std::fabs(R(params, 21)) : rect.Width();
    const double height = IsFixedHeight(params) ? std::fabs(R(params, 22)) : rect.Height();
    if (wholeSheet) return KxRect(0.0, 0.0, width + g + a, height + f + b);
    return KxRect(g, f, g + width, f + height);
}

void KxFrameGeometry::GetFrameVertices(const KxParams& params, KxPolyVertexArray& vertices, int which, int closed)
{
    using kxframegeometry::Point;
    const kxframegeometry::Outline frame = kxframegeometry::FrameOutline(params, which);
    const int position = kxframegeometry::Integer(params, 53);
    std::vector<Point> points{frame.leftBottom, frame.leftTop, frame.rightTop, frame.rightBottom};
    if (kxframegeometry::StampFits(params, frame, position)) {
        const double width = kxframegeometry::R(params, 54);
        const bool full = frame.o - (frame.m + width) < 0.001;
        points = kxframegeometry::StampPolygon(frame, position, width, kxframegeometry::R(params, 55), full);
    }
    if (closed && !points.empty()) points.push_back(points.front());
    for (const Point& point : points) {
        auto* vertex = new tagPOLYVERTEX;
        vertex->x = point.x;
        vertex->y = point.y;
        vertices.Add(vertex);
    }
}

double KxFrameGeometry::SlopeFrameWidth(double a, double b, double c, double d)
{
    if (std::fabs(c) < 1e-12) return a;
    return a + (b - a) * d / c;
}

void KxFrameGeometry::GetPlanShift(double* dx, double* dy, const KxParams& params, const KxRect& adapted,
                                   const KxRect& placement, const double* place, int viewport)
{
    const KxRect clip = GetClipRect(0, adapted, params);
    if (!viewport) {
        *dx = clip.left - adapted.left;
        *dy = clip.bottom - adapted.bottom;
        return;
    }
    const double theta = place[3] * M_PI / 180.0;
    const double cosine = std::cos(theta);
    const double sine = std::sin(theta);
    const double ax = adapted.left - placement.left;
    const double ay = adapted.bottom - placement.bottom;
    *dx = cosine * clip.left - sine * clip.bottom - (placement.left + ax * cosine - ay * sine);
    *dy = sine * clip.left + cosine * clip.bottom - (placement.bottom + ax * sine + ay * cosine);
}
