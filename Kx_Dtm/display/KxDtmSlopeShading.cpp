/*
 * Turns the steepness of terrain triangles into colours, downhill arrows and area sums.
 * GetSlopeColor is the shared step: Draw feeds it the slope value of each triangle handed over by
 * the draw area, and ShadeTriangle that of each sub-triangle SubdivideTriangle has just appended.
 * Mode, colours and classes are copied from the settings at construction, so a later change of the
 * settings needs a new object. ClassAreas uses none of this state and sums areas over its own walk
 * of the visible triangles.
 */
#include "display/KxDtmSlopeShading.h"

#include "display/KxDtmDrawArea.h"
#include "display/KxDtmTriangleWalk.h"
#include "display/KxDtmViewSettings.h"
#include "model/KxDtmBase.h"
#include "platform/KxDC.h"
#include "utilities/KxBitmap.h"
#include "utilities/KxNumbers.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace
{
/// The gradient (rise over run) of a sine of an inclination; 1e300 for a vertical one.
double SlopeGradient(double sine)
{
    // With the sine s the cosine is sqrt(1 - s²), so the tangent is s / sqrt(1 - s²): 0.6 gives
    // 0.6 / 0.8 = 0.75. A sine of 1, or slightly above it by rounding, would divide by zero or
    // take the root of a negative number.
    const double c = 1.0 - sine * sine;
    return c > 0.0 ? sine / std::sqrt(c) : 1e300;
}

/// Plan and surface area of the triangle.
void SlopeTriangleAreas(const double x[3], const double y[3], const double z[3], double* plan, double* surface)
{
    // Half the length of the cross product of two sides is the surface area, half its z component
    // the plan area. Corners (0,0,0), (4,0,3), (0,2,0) give n = (-6,0,8), so plan 4 and surface 5.
    const double u[3] = {x[1] - x[0], y[1] - y[0], z[1] - z[0]};
    const double v[3] = {x[2] - x[0], y[2] - y[0], z[2] - z[0]};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    *plan = 0.5 * std::fabs(n[2]);
    *surface = 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}
} // namespace

KxDtmSlopeShading::KxDtmSlopeShading(const KxDtmViewSettings& settings)
    : m_mode(settings.shadingMode), m_base(static_cast<std::uint32_t>(settings.slopeColor) & 0xFFFFFF),
      m_exaggeration(settings.exaggeration < 0.0 ? 1.0 : settings.exaggeration)
{
    // Both vectors grow together, so one index addresses the bound and the colour of a class.
    // GetSlopeColor takes the first bound that fits, which makes the order of the settings'
    // classes matter.
    for (const KxDtmSlopeClass& slope : settings.slopeClasses) {
        m_classBounds.push_back(slope.inclination);
        m_classColors.push_back(slope.color);
    }
}

std::uint32_t KxDtmSlopeShading::GetSlopeColor(double x, int* klass, std::int64_t color) const
{
    const std::uint32_t working = color == -1 ? m_base : static_cast<std::uint32_t>(color) & 0xFFFFFF;
    // DrawArrow passes -1.0 to fetch the plain base colour this way. klass is left untouched here.
    if (x < 0.0) return working;
    if (m_mode == 1 && color == -1) {
        const double gradient = SlopeGradient(x);
        // The bounds are gradients while x is a sine, hence the conversion first. A gradient equal
        // to a bound still belongs to that class.
        for (std::size_t k = 0; k < m_classBounds.size(); ++k) {
            if (m_classBounds[k] >= gradient) {
                if (klass) *klass = static_cast<int>(k);
                return m_classColors[k] < 0 ? 0u : static_cast<std::uint32_t>(m_classColors[k]) & 0xFFFFFF;
            }
        }
        // Steeper than the last bound, or no classes at all: black, and klass keeps the caller's
        // value.
        return 0;
    }
    const double b = m_exaggeration;
    // This multiplies the gradient by b and turns it back into a sine. With b = 2 and x = 0.6 the
    // gradient goes from 0.75 to 1.5, and the result is 1.2 / sqrt(2.08) = 0.832.
    const double exaggerated = b * x / std::sqrt((b * b - 1.0) * x * x + 1.0);
    // The cap at 998 keeps x' = 1 in the last step instead of opening a step 999. An exaggeration
    // of 0 with x = 1 gives 0 / 0; the comparison is then false and the step becomes 0.
    const int k = exaggerated >= 0.0 ? std::min(998, static_cast<int>(std::min(1.0, exaggerated) * 999.0)) : 0;
    std::uint32_t result = 0;
    for (const int shift : {0, 8, 16}) {
        const int v = static_cast<int>((working >> shift) & 0xFF);
        // For x' = 0.5 the step is 499, so a channel of 200 loses 200 * 499.5 / 999 = 100. Even in
        // step 998 a channel of 255 loses 254 and keeps 1.
        const int shaded = std::clamp(v - static_cast<int>(v * (k + 0.5) / 999.0), 0, 255);
        result |= static_cast<std::uint32_t>(shaded) << shift;
    }
    if (klass) *klass = k;
    return KxBitmap::CheckColor(result);
}

int KxDtmSlopeShading::Draw(KxDtmBase& model, KxDtmDrawArea& area) const
{
    kxw::DC& dc = area.Dc();
    // The lambda runs once per triangle delivered, and fill and arrow are done together, so a
    // neighbour filled later is painted after this arrow. The arrow stays inside its own triangle.
    return area.DrawTriangles(model, true, [&](const std::int64_t*, const double* x, const double* y, const double* z) {
        double normal[3];
        const double value =
            KxDtmBase::GetPlaneSlope(x[0], y[0], z[0], x[1], y[1], z[1], x[2], y[2], z[2], normal, m_mode);
        const QPolygon polygon{area.Map(x[0], y[0]), area.Map(x[1], y[1]), area.Map(x[2], y[2])};
        dc.FillPolygon(polygon, KxBitmap::ToQColor(GetSlopeColor(value, nullptr, -1)));
        if (m_mode != 2) DrawArrow(area, x, y, normal);
    });
}

void KxDtmSlopeShading::DrawArrow(KxDtmDrawArea& area, const double x[3], const double y[3],
                                  const double normal[3]) const
{
    // The corner order decides whether the normal points up or down; turning it upward makes (nx,
    // ny) the downhill direction in either case.
    const double up = normal[2] < 0.0 ? -1.0 : 1.0;
    const double nx = up * normal[0];
    const double ny = up * normal[1];
    const double nz = up * normal[2];
    const double h = std::hypot(nx, ny);
    // Near-vertical triangles have no usable plan direction and near-level ones no downhill side;
    // the first test also protects the division by nz.
    if (nz < 1e-6 || h / nz < 1e-6) return;
    const double cx = (x[0] + x[1] + x[2]) / 3.0;
    const double cy = (y[0] + y[1] + y[2]) / 3.0;
    // m becomes the shortest distance from the centroid to a side, the radius of a circle that
    // fits inside the triangle. A shaft of m to both sides of the centroid therefore cannot leave
    // it.
    double m = 1e12;
    for (int k = 0; k < 3; ++k) {
        const int j = (k + 1) % 3;
        const double length = std::hypot(x[j] - x[k], y[j] - y[k]);
        if (length > 0.0)
            m = std::min(m, std::fabs((x[j] - x[k]) * (cy - y[k]) - (y[j] - y[k]) * (cx - x[k])) / length);
    }
    // The distance is rounded to whole pixels first: 4.4 gives no arrow, 4.5 does.
    if (static_cast<int>(m * area.XScale() + 0.5) <= 4) return;
    // The normal turned upward points downhill in plan.
    const QPoint from = area.Map(cx - m * nx / h, cy - m * ny / h);
    const QPoint to = area.Map(cx + m * nx / h, cy + m * ny / h);
    const QPoint centre = area.Map(cx, cy);
    kxw::DC& dc = area.Dc();
    const QColor color = KxBitmap::ToQColor(GetSlopeColor(-1.0, nullptr, -1));
    const QPen before = dc.SelectPen(QPen(color, 1));
    dc.MoveTo(from);
    dc.LineTo(to);
    // A tenth of the shaft, turned by 90 degrees, gives half the width of the head's base at the
    // centroid. A shaft of (40, 0) puts the base corners 4 pixels to either side and the tip 20
    // pixels ahead.
    const int dx = (to.x() - from.x()) / 10;
    const int dy = (to.y() - from.y()) / 10;
    dc.FillPolygon(QPolygon{to, centre + QPoint(-dy, dx), centre + QPoint(dy, -dx)}, color);
    dc.SelectPen(before);
}

std::vector<KxDtmSlopeClassArea> KxDtmSlopeShading::ClassAreas(KxDtmBase& model, const std::vector<double>& bounds)
{
    std::vector<KxDtmSlopeClassArea> areas(bounds.size() + 1);
    KxDtmTriangleWalk walk(model);
    std::int64_t tri[3];
    double x[3], y[3], z[3];
    while (walk.Next(tri, x, y, z)) {
        // Any nonzero answer excludes the triangle, including -1 for a missing side.
        if (walk.Invisible(tri) != 0) continue;
        const double sine = KxDtmBase::GetPlaneSlope(x[0], y[0], z[0], x[1], y[1], z[1], x[2], y[2], z[2], nullptr, 0);
        const double gradient = SlopeGradient(sine);
        // The binary search needs ascending bounds. With bounds 0.1 and 0.5 a gradient of 0.5 goes
        // to entry 1, and 0.6 to entry 2, the open class.
        const auto k =
            static_cast<std::size_t>(std::lower_bound(bounds.begin(), bounds.end(), gradient) - bounds.begin());
        double plan = 0.0;
        double surface = 0.0;
        SlopeTriangleAreas(x, y, z, &plan, &surface);
        areas[k].triangles += 1;
        areas[k].plan += plan;
        areas[k].surface += surface;
    }
    return areas;
}

std::int64_t KxDtmSlopeShading::SubdivideTriangle(KxDtmBase& model, const std::int64_t tri[3], double tolerance,
                                                  const double form[8], KxDtmShadedTriangle& out)
{
    // CalcTriangle gets a copy, so the caller's tri stays as it is; the code below reads the
    // corners from this copy, after the call.
    std::int64_t corners[3] = {tri[0], tri[1], tri[2]};
    double dx[2], dy[2], len[2], ratio = 0.0;
    double n = form[0];
    if (model.CalcTriangle(tolerance, corners, dx, dy, len, &ratio) != 0) n = 1.0;
    const std::int64_t k = std::max<std::int64_t>(1, IntOfDouble(n));
    // Node (i, j) at the third corner + i / n of the side to the second + j / n of the side to the first.
    const KxPoint origin = model.GetPoint(corners[2] - 1);
    std::vector<double> nx, ny, nz;
    for (std::int64_t i = 0; i <= k; ++i) {
        for (std::int64_t j = 0; j <= k; ++j) {
            const double x = origin.x + static_cast<double>(i) / n * dx[0] + static_cast<double>(j) / n * dx[1];
            const double y = origin.y + static_cast<double>(i) / n * dy[0] + static_cast<double>(j) / n * dy[1];
            double z = 0.0;
            // Point numbers start at 1, so 0 can mean "not a corner". Corners take their stored
            // height rather than a smoothed one, so that neighbouring triangles meet there.
            const std::int64_t corner = (i == 0 && j == 0)             ? corners[2]
                                        : (i == k && j == 0 && k == n) ? corners[1]
                                        : (i == 0 && j == k && k == n) ? corners[0]
                                                                       : 0;
            if (corner)
                model.GetPoint(corner - 1, nullptr, nullptr, &z, nullptr, nullptr);
            else if (i + j <= k)
                model.InterpolateElevation(x, y, &z, tolerance, n, form[1], form[2], form[3]);
            nx.push_back(x);
            ny.push_back(y);
            nz.push_back(z);
        }
    }
    const auto node = [&](std::int64_t i, std::int64_t j) { return static_cast<std::size_t>(i * (k + 1) + j); };
    const auto addSub = [&](std::size_t a, std::size_t b, std::size_t c) {
        for (const std::size_t p : {a, b, c}) {
            out.x.push_back(nx[p]);
            out.y.push_back(ny[p]);
            out.z.push_back(nz[p]);
        }
        out.ends.push_back(static_cast<std::uint32_t>(out.x.size()));
    };
    std::int64_t count = 0;
    for (std::int64_t i = 0; i < k; ++i) {
        for (std::int64_t j = 0; i + j < k; ++j) {
            addSub(node(i, j), node(i + 1, j), node(i, j + 1));
            ++count;
            // The second triangle of a cell exists only if its far node (i + 1, j + 1) is still
            // within the triangle. For k = 3 the rows give 5, 3 and 1 triangles, 9 = k² in all.
            if (i + j + 2 <= k) {
                addSub(node(i + 1, j), node(i, j + 1), node(i + 1, j + 1));
                ++count;
            }
        }
    }
    return count;
}

std::int64_t KxDtmSlopeShading::ShadeTriangle(KxDtmBase& model, const std::int64_t tri[3], const double form[8],
                                              KxDtmShadedTriangle& out) const
{
    // Emptying out first is what lets sub-triangle t start at point 3 * t below, since
    // SubdivideTriangle only appends.
    out = KxDtmShadedTriangle();
    const bool breaklinesOff = form[6] < 0.5;
    // The evaluation mode belongs to the model, so it must be set before the heights are
    // interpolated and is put to 1 again straight after.
    if (breaklinesOff) model.SetEvaluation(0);
    const std::int64_t count = SubdivideTriangle(model, tri, 0.001, form, out);
    if (breaklinesOff) model.SetEvaluation(1);
    for (std::int64_t t = 0; t < count; ++t) {
        const auto p = static_cast<std::size_t>(3 * t);
        const double value =
            KxDtmBase::GetPlaneSlope(out.x[p], out.y[p], out.z[p], out.x[p + 1], out.y[p + 1], out.z[p + 1],
                                     out.x[p + 2], out.y[p + 2], out.z[p + 2], nullptr, m_mode);
        // Reset per sub-triangle, because GetSlopeColor does not write a class for a negative
        // value or when no class fits.
        int klass = 0;
        out.colors.push_back(GetSlopeColor(value, &klass, -1));
        out.classes.push_back(klass);
    }
    double x[3], y[3], z[3];
    for (int c = 0; c < 3; ++c) {
        model.GetPoint(tri[c] - 1, &x[c], &y[c], &z[c], nullptr, nullptr);
        out.triangle[c] = x[c];
        out.triangle[3 + c] = y[c];
    }
    const double u[3] = {x[1] - x[0], y[1] - y[0], z[1] - z[0]};
    const double v[3] = {x[2] - x[0], y[2] - y[0], z[2] - z[0]};
    double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    // The floor avoids a division by zero for a triangle without area, whose stored normal is then
    // close to zero instead of unit length.
    const double length = std::max(1e-6, std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]));
    const double up = n[2] < 0.0 ? -1.0 : 1.0;
    for (int c = 0; c < 3; ++c)
        out.triangle[6 + c] = up * n[c] / length;
    return count;
}
