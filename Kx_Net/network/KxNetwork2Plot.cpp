// KxNetwork2: the plan of the plan network - points, elevations, distances, directions and gyro azimuths, ellipses,
// displacements and reliability rectangles, each a layer when its switch is on.

#include "network/KxNetwork2.h"

#include "network/KxNetPlot.h"

int KxNetwork2::BuildPlot(KxNetSheetTarget& target, const PlotRequest& r)
{
    m_plotParameters = {r.scale, r.ellipseScale, 0, r.displacementScale, 0, r.reliabilityScale, 0};
    KxNetPlot plot(*this, target);
    if (!plot.Start(r.scale, r.symbolSize, r.nameHeight, r.labelHeight, r.switches)) return 0;
    const auto on = [&r](std::size_t k) { return k < r.switches.size() && r.switches[k]; };
    const double s = r.symbolSize / 10;
    if (on(3) && r.labelHeight > 0.001) plot.PlotHeights(s, r.nameHeight / 10, r.labelHeight / 10, r.decimals);
    if (on(4)) plot.PlotDistances();
    if (on(5)) {
        plot.PlotDirections(s);
        plot.PlotAzimuths(s);
    }
    if (on(6)) plot.PlotEllipses(r.ellipseScale, 0);
    if (on(7)) plot.PlotDisplacements(r.displacementScale, s);
    if (on(8)) plot.PlotReliability(r.reliabilityScale);
    return plot.Finish() ? 1 : 0;
}
