// KxNetwork: the proposed scale of a network plot and the ground extent that a plot at given figure scales covers -
// the points with their error ellipses, the displacement vectors the project's geodetic part holds, and the
// reliability figures, each drawn v x 100 / f centimetres long for a figure of v metres at figure scale f; and the
// section plans that plan and spatial networks do not have.

#include "network/KxNetwork.h"

#include "api/KxProject.h"
#include "drawing/KxDrawBase.h"
#include "geometry/KxRect.h"

#include <algorithm>
#include <cmath>

namespace kxnetworkplot
{
constexpr double kRho = 63.66197723;

/// v drawn at figure scale f (cm); v itself when f is not above 1e-10.
double Figure(double v, double f)
{
    return f > 1e-10 ? v * 100 / f : v;
}

/// The paper half-sizes of a point's figures (cm): across east and west, below and above it.
struct HalfSizes
{
    double wide = 0;
    double below = 0;
    double above = 0;
};
} // namespace kxnetworkplot

double KxNetwork::GetPlotScale(double& width, double& height, bool force)
{
    width = 0;
    height = 0;
    if (m_netPointCount == 0) return 0;
    if (m_plotScale >= 0 && !force) return m_plotScale;
    KxRect extent;
    CalcPlotExtent({0.001, 0, 0, 0, 0, 0, 0}, extent);
    const double w = std::max(0.0, extent.right - extent.left);
    const double h = std::max(0.0, extent.top - extent.bottom);
    const double margin = 2 * std::max(1.0, (w + h) * 0.05 * 0.5);
    const double number = KxDrawBase::AdaptScaleNo(std::sqrt(4 * (w + margin) * (h + margin)), 0);
    m_plotScale = 1 / number;
    width = w + margin;
    height = h + margin;
    return m_plotScale;
}

bool KxNetwork::GetPlotExtent(KxRect& /*extent*/) const
{
    return false;
}

bool KxNetwork::CalcPlotExtent(const PlotParameters& p, KxRect& extent) const
{
    using namespace kxnetworkplot;
    extent.SetRectEmpty();
    const auto* geo = dynamic_cast<const KxGeo*>(m_project.GetFacade(KxCoorFacadeKind::Geo));
    const bool vectors = geo && geo->GetVectorCount() > 0;
    const bool plan = m_kind != kVertical;
    const bool heights = m_kind != kPlan;
    bool any = false;
    for (std::int64_t i = 0; i < m_netPointCount; ++i) {
        double x = 0, y = 0, z = 0;
        GetNetPointCoords(i, &x, &y, &z);
        HalfSizes s;
        if (const std::int64_t k = FindEllipse(i); k >= 0) {
            const NETELLIPSE& e = m_ellipses[static_cast<std::size_t>(k)];
            const double a = plan ? Figure(e.major, p[1]) : e.major;
            const double b = plan ? Figure(e.minor, p[1]) : e.minor;
            const double hgt = heights ? Figure(e.heightError, p[2]) : e.heightError;
            const double t = e.bearing / kRho;
            s.below = std::fabs(a * std::cos(t)) + std::fabs(b * std::sin(t));
            s.wide = std::fabs(b * std::cos(t)) + std::fabs(a * std::sin(t));
            s.above = std::max(s.below, hgt);
        }
        if (const std::int64_t v = vectors ? geo->GetVectorIndex(GetPointIndex(i)) : -1; v >= 0) {
            double dx = 0, dy = 0, dz = 0;
            std::uint32_t flags = 0;
            if (geo->GetVector(v, &dx, &dy, &dz, &flags) >= 0) {
                if (flags != 0 && plan) {
                    dx = Figure(dx, p[3]);
                    dy = Figure(dy, p[3]);
                }
                if (flags != 0 && heights) dz = Figure(dz, p[4]);
                s.below = std::max(s.below, std::fabs(dy));
                s.wide = std::max(s.wide, std::fabs(dx));
                s.above = std::max({s.above, std::fabs(dy), std::fabs(dz)});
            }
        }
        if (m_reliability.size() == static_cast<std::size_t>(m_netPointCount)) {
            const NETRELIABILITY& r = m_reliability[static_cast<std::size_t>(i)];
            const double e = plan && r.planObs > 0 && r.plan < 1e100 && p[5] > 1e-10 ? r.plan * 100 / p[5] : 0;
            const double vertical =
                heights && r.verticalObs > 0 && r.vertical < 1e100 && p[6] > 1e-10 ? r.vertical * 100 / p[6] : 0;
            s.below = std::max(s.below, e);
            s.wide = std::max(s.wide, e);
            s.above = std::max({s.above, e, vertical});
        }
        // Paper centimetres to ground metres at the plot scale.
        const double k = p[0] * 100;
        const double corners[2][2] = {{x - s.wide / k, y - s.below / k}, {x + s.wide / k, y + s.above / k}};
        for (const auto& c : corners) {
            if (!any) {
                extent.SetRect(c[0], c[1], c[0], c[1]);
                any = true;
                continue;
            }
            extent.left = std::min(extent.left, c[0]);
            extent.right = std::max(extent.right, c[0]);
            extent.bottom = std::min(extent.bottom, c[1]);
            extent.top = std::max(extent.top, c[1]);
        }
    }
    return any;
}

std::int64_t KxNetwork::PrepareSectionPlan(const std::vector<bool>*, const std::vector<bool>*)
{
    return m_kind == kPlan || m_kind == kSpatial ? 1 : 0;
}
