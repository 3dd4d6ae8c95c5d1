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
    static const std::vector<Layer> layers = WithPointRows({
        {u"Horizontalstrecken", true, F::None, {}},
        {u"Richtungen", true, F::None, {}},
        {u"Fehler- / Konfidenzellipsen", true, F::Ellipses, {28297, 28298, 28299}},
        {u"Verschiebungen der Anschlusspunkte", true, F::Displacements, {28300, 28301, 28302}},
        {u"Zuverlässigkeitsrechtecke", false, F::Reliability, {28303, 28304, 28305}},
    });
    return layers;
}

KxGraphPage2D::KxGraphPage2D()
    : KxGraphPageLayers(kTemplate, QStringLiteral("NetPlan2D"), QStringLiteral("PlanDlg/GraphPage2D.OnCancel: pDlg=%p"),
                        Layers())
{}

int KxGraphPage2D::DrawPlan(KxNetSheetTarget& sheets)
{
    using R = KxNetwork2::PlotRequest;
    return PlotInto<KxNetwork2>(sheets,
                                {{&R::ellipseScale, 6}, {&R::displacementScale, 7}, {&R::reliabilityScale, 8}});
}
