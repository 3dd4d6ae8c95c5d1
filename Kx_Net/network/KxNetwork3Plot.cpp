// KxNetwork3: the plan of the spatial network - the layers of the plan network with height errors, vertical
// reliability, slope distances, GNSS baselines and the height displacements.

#include "network/KxNetwork3.h"

#include "api/KxGeo.h"
#include "api/KxNetObs.h"
#include "api/KxProject.h"
#include "drawing/KxDrawBase.h"
#include "network/KxNetPlot.h"

#include <algorithm>
#include <cmath>
#include <map>

// The figure scales are stored before Start, so they are replaced even when the plot cannot be
// started. Layers are drawn between Start and Finish. Sizes arrive in millimetres and are divided
// by 10 for centimetres on paper: a 3 mm symbol gives s = 0.3.
int KxNetwork3::BuildPlot(KxNetSheetTarget& target, const PlotRequest& r)
{
    m_plotParameters = {r.scale,           r.ellipseScale,     r.heightErrorScale,          r.displacementScale,
                        r.heightDisplacementScale, r.reliabilityScale, r.verticalReliabilityScale};
    KxNetPlot plot(*this, target);
    if (!plot.Start(r.scale, r.symbolSize, r.nameHeight, r.labelHeight, r.switches)) return 0;
    // A switch list shorter than thirteen entries leaves the missing layers off.
    const auto on = [&r](std::size_t k) { return k < r.switches.size() && r.switches[k]; };
    const double s = r.symbolSize / 10;
    if (on(3) && r.labelHeight > 0.001) plot.PlotHeights(s, r.nameHeight / 10, r.labelHeight / 10, r.decimals);
    if (on(4)) {
        plot.PlotDistances();
        PlotSlopeDistances(plot);
    }
    if (on(5)) {
        plot.PlotDirections(s);
        plot.PlotAzimuths(s);
    }
    if (on(6)) PlotBaselines(plot, s);
    // One call serves both layers; a scale of 0 stands for the one switched off.
    if (on(7) || on(8)) plot.PlotEllipses(on(7) ? r.ellipseScale : 0, on(8) ? r.heightErrorScale : 0);
    if (on(9)) plot.PlotDisplacements(r.displacementScale, s);
    if (on(10)) PlotHeightDisplacements(plot, r.heightDisplacementScale, s);
    if (on(11)) plot.PlotReliability(r.reliabilityScale);
    if (on(12)) plot.PlotVerticalReliability(r.verticalReliabilityScale);
    return plot.Finish() ? 1 : 0;
}

void KxNetwork3::PlotSlopeDistances(KxNetPlot& plot) const
{
    plot.Layer(QStringLiteral("DISTANCES"), 0, 0);
    plot.ForEachLeg(kxNetSlopeDistance, 0.01, [&plot](const KxNetPlot::Leg& leg) {
        // The tick sits 0.025 from the middle, against leg.u, so a leg whose u points the other
        // way gets its tick on the other side of the middle.
        const QPointF c = (leg.from + leg.to) / 2 - 0.025 * leg.u;
        const QPointF across(leg.u.y(), -leg.u.x());
        plot.Line({c + 0.1 * across, c - 0.1 * across});
    });
}

void KxNetwork3::PlotBaselines(KxNetPlot& plot, double w) const
{
    std::int64_t count = 0;
    const std::int64_t start = GetObsBlock(kxNetBaseline, &count);
    if (count <= 0) return;
    plot.Layer(QStringLiteral("BASELINES"), 0, 0);
    const double y = plot.NextLegendRow();
    plot.AddLegend([y](KxDrawBase& page) {
        page.AddText(3, y, 0.35, QStringLiteral("GNSS baselines:"));
        page.AddSymbol(1, 7.5, y, 0.2, 0);
        page.AddSymbol(1, 12, y, 0.2, 0);
        page.AddToLine(7.6, y, 0);
        page.AddToLine(11.9, y, 1);
        page.Close();
        page.AddToLine(9.4, y - 0.1, 0);
        page.AddToLine(9.6, y + 0.1, 1);
        page.Close();
    });
    std::map<std::pair<std::int64_t, std::int64_t>, int> met;
    for (std::int64_t k = start; k + 2 < start + count; k += 3) {
        const KxNetObs& obs = GetObs(k);
        // The pair is ordered, so both observing directions share one count and one line
        // direction. It must be copied into values within this expression: std::minmax returns
        // references to the two temporaries, which auto would leave dangling.
        const std::pair<std::int64_t, std::int64_t> pair = std::minmax(obs.from - 1, obs.to - 1);
        const int n = ++met[pair];
        const QPointF from = plot.Paper(pair.first), to = plot.Paper(pair.second);
        const double l = std::hypot(to.x() - from.x(), to.y() - from.y());
        if (l <= 0.01) continue;
        const QPointF u = (to - from) / l;
        if (n == 1) plot.Line({from + u * w / 2, to - u * w / 2});
        // Repeated baselines fan out alternately from the middle: n = 1, 2, 3, 4 gives b = 0, 1,
        // -2, 3, hence ticks at 0, 0.05, -0.10 and 0.15 along the line, none on top of another.
        const double b = (n - 1) * (n % 2 == 0 ? 1.0 : -1.0);
        const QPointF at = (from + to) / 2 + 0.05 * b * u;
        const QPointF normal(-u.y(), u.x());
        plot.Line({at + 0.025 * u + 0.1 * normal, at - 0.025 * u - 0.1 * normal});
    }
}

void KxNetwork3::PlotHeightDisplacements(KxNetPlot& plot, double a, double b) const
{
    // Guards the division by the scale below.
    if (a < 1e-6) return;
    const auto* geo = dynamic_cast<const KxGeo*>(GetProject().GetFacade(KxCoorFacadeKind::Geo));
    if (!geo || geo->GetVectorCount() <= 0) return;
    plot.Layer(QStringLiteral("DISPLACEMENTS"), 5, 0);
    plot.NextLegendRow();
    plot.AddLegendText(QStringLiteral("Height displacements:"));
    plot.AddLegendScaleBar(a);
    for (std::int64_t v = 0; v < geo->GetVectorCount(); ++v) {
        double dx = 0, dy = 0, dz = 0;
        std::uint32_t flags = 0;
        const std::int64_t store = geo->GetVector(v, &dx, &dy, &dz, &flags);
        const std::int64_t point = store < 0 ? -1 : GetNetIndexOfPoint(store);
        // Bit 4 marks a vector with a height component; the vectors of a levelling network carry 3
        // instead and are not drawn here.
        if (point < 0 || !(flags & 4)) continue;
        // Metres become centimetres at the figure scale: dz = 0.02 with a = 2 gives d = 1, drawn
        // from the symbol's edge b / 2 to 1. A result that stays within the symbol is skipped.
        const double d = dz * 100 / a;
        if (std::abs(d) <= b / 2) continue;
        const QPointF p = plot.Paper(point);
        plot.Line({p + QPointF(0, d > 0 ? b / 2 : -b / 2), p + QPointF(0, d)});
    }
}
