// KxOkstraLoadPlanPageLines: the template and the row layout of the lines page of the OKSTRA plan import.

#include "imex/ui/KxOkstraLoadPlanPageLines.h"

#include "imex/ui/KxOkstraPlanListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"

// Registers the template of the lines page and converts the selected row to control settings and
// back. The page has no edit fields of its own, so the boxes carry all its properties and it adds
// nothing to the data exchange. FormatRow and ShowRow share the column order: layer 3, line type
// 4, colour 5, weight 6.
KXW_REGISTER_RESOURCES(KxOkstraLoadPlanPageLines)
{
    using P = KxOkstraLoadPlanPageLines;
    kxw::Dlg d(P::kTemplateId, u"Linien");
    P::AddCommonControls(d);
    P::AddField(d, P::kLabel1, QStringLiteral("L&inienart"), P::kLineTypeBox, true, 13, 118, 40, 90);
    d.label(P::kLineTypePreview, u"", kxw::tpl::Hidden).at(147, 118, 60, 12);
    P::AddColourRow(d, P::kLabel2, 13, 132, 40);
    P::AddField(d, P::kLabel3, QString::fromUtf8("&Strichstärke"), P::kWeightBox, true, 165, 132, 50, 60);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxOkstraLoadPlanPageLines::KxOkstraLoadPlanPageLines() : KxOkstraLoadPlanPage(kTemplateId) {}

KxOkstraLoadPlanPageLines::~KxOkstraLoadPlanPageLines() = default;

bool KxOkstraLoadPlanPageLines::OnInitDialog()
{
    AddFeatureBands({{{kLayerLabel, 0}, {kLayerBox, 2}, {kBar, 0}},
                     {{kLabel1, 0}, {kLineTypeBox, 2}, {kLineTypePreview, 0}},
                     {{kLabel2, 0}, {kColourBox, 2}, {kSwatch, 0}, {kLabel3, 0}, {kWeightBox, 2}}});
    return InitFeaturePage({kList, kGroup, kLayerLabel, kLayerBox, kBar, kLabel1, kLineTypeBox, kLabel2, kColourBox,
                            kLabel3, kWeightBox});
}

QString KxOkstraLoadPlanPageLines::FormatRow()
{
    return kxw::Format(QStringLiteral("%s|%s|%s|%d|%s"), RowHead(), m_strLayer, LineTypeText(), GetColourCode(),
                       WeightText());
}

void KxOkstraLoadPlanPageLines::ShowRow()
{
    if (SelectedRow() < 0) return;
    SelectLayer(Cell(3));
    // A row without a line type of its own holds "Von Layer", as LineTypeText writes it, and this
    // call turns that text back into no selection.
    SelectLineType(Cell(4));
    SetColourCode(Cell(5).toUInt());
    FillColourBox();
    // A weight text the box does not list selects the nearest standard weight, so the box can
    // differ from the row.
    SelectWeight(Cell(6));
    ShowMembers();
}
