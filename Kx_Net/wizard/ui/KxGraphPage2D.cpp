#include "wizard/ui/KxGraphPage2D.h"

#include "network/KxNetwork2.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxGraphPage2D)
{
    KxGraphPageLayers::AddTemplate(r, KxGraphPage2D::kTemplate, KxGraphPage2D::Layers());
}

std::span<const KxGraphPageLayers::Layer> KxGraphPage2D::Layers()
{
    using F = Figure;
    static const Layer layers[] = {
        {u"Scale", true, F::None, {}},
        {u"Point symbols", true, F::None, {}},
        {u"Point names", true, F::None, {}},
        {u"Point elevations", false, F::None, {}},
        {u"Horizontal distances", true, F::None, {}},
        {u"Horizontal directions", true, F::None, {}},
        {u"Error- / Confidence-ellipses", true, F::Ellipses, {28297, 28298, 28299}},
        {u"Control point displacements", true, F::Displacements, {28300, 28301, 28302}},
        {u"Reliability rectangles", false, F::Reliability, {28303, 28304, 28305}},
    };
    return layers;
}

KxGraphPage2D::KxGraphPage2D()
    : KxGraphPageLayers(kTemplate, QStringLiteral("NetPlan2D"), QStringLiteral("PlanDlg/GraphPage2D.OnCancel: pDlg=%p"),
                        Layers())
{}

int KxGraphPage2D::DrawPlan(KxNetSheetTarget& sheets)
{
    auto* plan = dynamic_cast<KxNetwork2*>(Network());
    if (!plan) return 0;
    KxNetwork2::PlotRequest request;
    request.scale = PlanScale();
    request.ellipseScale = FigureScale(6);
    request.displacementScale = FigureScale(7);
    request.reliabilityScale = FigureScale(8);
    request.symbolSize = Size(kSymbol);
    request.nameHeight = Size(kNameFont);
    request.labelHeight = Size(kHeightFont);
    request.decimals = Decimals();
    request.switches = Switches();
    return plan->BuildPlot(sheets, request);
}
