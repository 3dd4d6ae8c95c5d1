/*
 * Describes the plan page of a spatial network by one layer table and hands the figure scales to
 * the network's plan routine. The dialog template and the page object are both built from that
 * table, and DrawPlan picks figure scales by row position in it, so table and row numbers must
 * change together.
 */
#include "wizard/ui/KxGraphPage3D.h"

#include "network/KxNetwork3.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxGraphPage3D)
{
    KxGraphPageLayers::AddTemplate(r, KxGraphPage3D::kTemplate, KxGraphPage3D::Layers());
}

std::span<const KxGraphPageLayers::Layer> KxGraphPage3D::Layers()
{
    using F = Figure;
    // WithPointRows puts four rows in front, so "Strecken" is row 4 and the ellipses are row 7.
    // The table is static because the page keeps only a span onto it.
    static const std::vector<Layer> layers = WithPointRows({
        {u"Strecken", true, F::None, {}},
        {u"Richtungen", true, F::None, {}},
        {u"GNSS-Basislinien", true, F::None, {}},
        {u"Fehler- / Konfidenzellipsen", true, F::Ellipses, {28311, 28312, 28313}},
        {u"Höhenfehler", false, F::HeightErrors, {28314, 28315, 28316}},
        {u"Verschiebungen der Anschlusspunkte", true, F::Displacements, {28317, 28318, 28319}},
        {u"Verschiebungen der Höhenanschlusspunkte", false, F::HeightDisplacements, {28320, 28321, 28322}},
        {u"Zuverlässigkeitsrechtecke", false, F::Reliability, {28303, 28304, 28305}},
        {u"Zuverlässigkeit der Höhe", false, F::VerticalReliability, {28323, 28324, 28325}},
    });
    return layers;
}

KxGraphPage3D::KxGraphPage3D()
    : KxGraphPageLayers(kTemplate, QStringLiteral("NetPlan3D"), QStringLiteral("PlanDlg/GraphPage3D.OnCancel: pDlg=%p"),
                        Layers())
{}

int KxGraphPage3D::DrawPlan(KxNetSheetTarget& sheets)
{
    using R = KxNetwork3::PlotRequest;
    // Each number is a row of Layers(), 4 plus the position in the list there. A row inserted
    // before the ellipses would shift all six.
    return PlotInto<KxNetwork3>(sheets, {{&R::ellipseScale, 7},
                                         {&R::heightErrorScale, 8},
                                         {&R::displacementScale, 9},
                                         {&R::heightDisplacementScale, 10},
                                         {&R::reliabilityScale, 11},
                                         {&R::verticalReliabilityScale, 12}});
}
