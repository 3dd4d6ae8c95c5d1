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
        {u"Maßstab", true, F::None, {}},
        {u"Punktsymbole", true, F::None, {}},
        {u"Punktnamen", true, F::None, {}},
        {u"Punkthöhen", false, F::None, {}},
        {u"Horizontalstrecken", true, F::None, {}},
        {u"Richtungen", true, F::None, {}},
        {u"Fehler- / Konfidenzellipsen", true, F::Ellipses, {28297, 28298, 28299}},
        {u"Verschiebungen der Anschlusspunkte", true, F::Displacements, {28300, 28301, 28302}},
        {u"Zuverlässigkeitsrechtecke", false, F::Reliability, {28303, 28304, 28305}},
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
    FillPlotRequest(request);
    request.ellipseScale = FigureScale(6);
    request.displacementScale = FigureScale(7);
    request.reliabilityScale = FigureScale(8);
    return plan->BuildPlot(sheets, request);
}
