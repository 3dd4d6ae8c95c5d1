#include "display/KxDtmSlopeShading.h"

#include "display/KxDtmDrawArea.h"
#include "display/KxDtmTriangleWalk.h"
#include "display/KxDtmViewSettings.h"
#include "model/KxDtmBase.h"
#include "platform/KxDC.h"
#include "utilities/KxBitmap.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace
{
/// The gradient (rise over run) of a sine of an inclination; 1e300 for a vertical one.
double SlopeGradient(double sine)
{
    const double c = 1.0 - sine * sine;
    return c > 0.0 ? sine / std::sqrt(c) : 1e300;
}

/// Plan and surface area of the triangle.
void SlopeTriangleAreas(const double x[3], const double y[3], const double z[3], double* plan, double* surface)
{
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
    for (const KxDtmSlopeClass& slope : settings.slopeClasses) {
        m_classBounds.push_back(slope.inclination);
        m_classColors.push_back(slope.color);
    }
}

std::uint32_t KxDtmSlopeShading::GetSlopeColor(double x, int* klass, std::int64_t color) const
{
    const std::uint32_t working = color == -1 ? m_base : static_cast<std::uint32_t>(color) & 0xFFFFFF;
    if (x < 0.0)
        return working;
    if (m_mode == 1 && color == -1) {
        const double gradient = SlopeGradient(x);
        for (std::size_t k = 0; k < m_classBounds.size(); ++k) {
            if (m_classBounds[k] >= gradient) {
                if (klass)
                    *klass = static_cast<int>(k);
                return m_classColors[k] < 0 ? 0u : static_cast<std::uint32_t>(m_classColors[k]) & 0xFFFFFF;
            }
        }
        return 0;
    }
    const double b = m_exaggeration;
    const double exaggerated = b * x / std::sqrt((b * b - 1.0) * x * x + 1.0);
    const int k = exaggerated >= 0.0 ? std::min(998, static_cast<int>(std::min(1.0, exaggerated) * 999.0)) : 0;
    std::uint32_t result = 0;
    for (const int shift : {0, 8, 16}) {
        const int v = static_cast<int>((working >> shift) & 0xFF);
        const int shaded = std::clamp(v - static_cast<int>(v * (k + 0.5) / 999.0), 0, 255);
        result |= static_cast<std::uint32_t>(shaded) << shift;
    }
    if (klass)
        *klass = k;
    return KxBitmap::CheckColor(result);
}

int KxDtmSlopeShading::Draw(KxDtmBase& model, KxDtmDrawArea& area) const
{
    kxw::DC& dc = area.Dc();
    return area.DrawTriangles(model, true, [&](const std::int64_t*, const double* x, const double* y, const double* z) {
        double normal[3];
        const double value =
            KxDtmBase::GetPlaneSlope(x[0], y[0], z[0], x[1], y[1], z[1], x[2], y[2], z[2], normal, m_mode);
        const QPolygon polygon{area.Map(x[0], y[0]), area.Map(x[1], y[1]), area.Map(x[2], y[2])};
        dc.FillPolygon(polygon, KxBitmap::ToQColor(GetSlopeColor(value, nullptr, -1)));
        if (m_mode != 2)
            DrawArrow(area, x, y, normal);
    });
}

void KxDtmSlopeShading::DrawArrow(KxDtmDrawArea& area, const double x[3], const double y[3],
                                  const double normal[3]) const
{
    const double up = normal[2] < 0.0 ? -1.0 : 1.0;
    const double nx = up * normal[0];
    const double ny = up * normal[1];
    const double nz = up * normal[2];
    const double h = std::hypot(nx, ny);
    if (nz < 1e-6 || h / nz < 1e-6)
        return;
    const double cx = (x[0] + x[1] + x[2]) / 3.0;
    const double cy = (y[0] + y[1] + y[2]) / 3.0;
    double m = 1e12;
    for (int k = 0; k < 3; ++k) {
        const int j = (k + 1) % 3;
        const double length = std::hypot(x[j] - x[k], y[j] - y[k]);
        if (length > 0.0)
            m = std::min(m, std::fabs((x[j] - x[k]) * (cy - y[k]) - (y[j] - y[k]) * (cx - x[k])) / length);
    }
    if (static_cast<int>(m * area.XScale() + 0.5) <= 4)
        return;
    // The normal turned upward points downhill in plan.
    const QPoint from = area.Map(cx - m * nx / h, cy - m * ny / h);
    const QPoint to = area.Map(cx + m * nx / h, cy + m * ny / h);
    const QPoint centre = area.Map(cx, cy);
    kxw::DC& dc = area.Dc();
    const QColor color = KxBitmap::ToQColor(GetSlopeColor(-1.0, nullptr, -1));
    const QPen before = dc.SelectPen(QPen(color, 1));
    dc.MoveTo(from);
    dc.LineTo(to);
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
        if (walk.Invisible(tri) != 0)
            continue;
        const double sine = KxDtmBase::GetPlaneSlope(x[0], y[0], z[0], x[1], y[1], z[1], x[2], y[2], z[2], nullptr, 0);
        const double gradient = SlopeGradient(sine);
        const auto k = static_cast<std::size_t>(std::lower_bound(bounds.begin(), bounds.end(), gradient) - bounds.begin());
        double plan = 0.0;
        double surface = 0.0;
        SlopeTriangleAreas(x, y, z, &plan, &surface);
        areas[k].triangles += 1;
        areas[k].plan += plan;
        areas[k].surface += surface;
    }
    return areas;
}
