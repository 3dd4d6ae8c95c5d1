// KxOkstraLoadPlanPageAreas: the template and the row layout of the areas page of the OKSTRA plan import.

#include "imex/ui/KxOkstraLoadPlanPageAreas.h"

#include "imex/ui/KxOkstraPlanListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"

// Registers the dialog template of the areas page and translates between the selected list row and
// the controls. ShowRow spreads the row's columns over the boxes and inherited members, and
// FormatRow joins the same columns again from those members. Both must keep one column order,
// because a value is known only by its position. OnInitDialog registers the layout bands before it
// starts the shared page initialisation.
KXW_REGISTER_RESOURCES(KxOkstraLoadPlanPageAreas)
{
    using P = KxOkstraLoadPlanPageAreas;
    kxw::Dlg d(P::kTemplateId, QString::fromUtf8("Flächen"));
    P::AddCommonControls(d);
    P::AddField(d, P::kLabel1, QStringLiteral("L&inienart"), P::kLineTypeBox, true, 13, 118, 40, 90);
    P::AddColourRow(d, P::kLabel2, 13, 132, 40);
    P::AddField(d, P::kLabel3, QString::fromUtf8("&Strichstärke"), P::kWeightBox, true, 13, 146, 40, 70);
    d.label(P::kLineTypePreview, u"", kxw::tpl::Hidden).at(127, 146, 18, 12);
    P::AddField(d, P::kLabel4, QString::fromUtf8("Füll&muster"), P::kPatternBox, true, 165, 104, 45, 70);
    d.label(P::kPatternPreview, u"", kxw::tpl::Hidden).at(284, 104, 20, 12);
    P::AddField(d, P::kLabel5, QStringLiteral("Fak&tor"), P::kFactorEdit, false, 165, 118, 45, 40);
    P::AddField(d, P::kLabel6, QString::fromUtf8("&Drehung (°)"), P::kPatternRotationEdit, false, 165, 132, 45, 40);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxOkstraLoadPlanPageAreas::KxOkstraLoadPlanPageAreas() : KxOkstraLoadPlanPage(kTemplateId) {}

KxOkstraLoadPlanPageAreas::~KxOkstraLoadPlanPageAreas() = default;

void KxOkstraLoadPlanPageAreas::DoDataExchange(kxw::DataExchange& dx)
{
    KxOkstraLoadPlanPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kFactorEdit, m_strPatternFactor);
    kxw::DDX_Text(dx, kPatternRotationEdit, m_strPatternRotation);
}

bool KxOkstraLoadPlanPageAreas::OnInitDialog()
{
    AddFeatureBands({{{kLayerLabel, 0}, {kLayerBox, 2}, {kBar, 0}},
                     {{kLabel1, 0}, {kLineTypeBox, 2}, {kLabel4, 0}, {kPatternBox, 0}, {kPatternPreview, 0}},
                     {{kLabel2, 0}, {kColourBox, 2}, {kSwatch, 0}, {kLabel5, 0}, {kFactorEdit, 0}},
                     {{kLabel3, 0}, {kWeightBox, 2}, {kLabel6, 0}, {kPatternRotationEdit, 0}},
                     {{kLineTypePreview, 2}}});
    // Without counts these controls are hidden, so a control added to the template belongs in this
    // list too. The line type and pattern previews are left out because the template already
    // creates them hidden.
    return InitFeaturePage({kList, kGroup, kLayerLabel, kLayerBox, kBar, kLabel1, kLineTypeBox, kLabel2, kColourBox,
                            kLabel3, kWeightBox, kLabel4, kPatternBox, kLabel5, kFactorEdit, kLabel6,
                            kPatternRotationEdit});
}

QString KxOkstraLoadPlanPageAreas::FormatRow()
{
    // RowHead fills columns 0 to 2, so the layer lands in column 3 and the pattern rotation in
    // column 9, where ShowRow looks for them.
    return kxw::Format(QStringLiteral("%s|%s|%s|%d|%s|%s|%s|%s"), RowHead(), m_strLayer, LineTypeText(),
                       GetColourCode(), WeightText(), m_strPattern, m_strPatternFactor, m_strPatternRotation);
}

void KxOkstraLoadPlanPageAreas::ShowRow()
{
    // Without a row, Cell returns empty text, which would blank the factor and rotation below.
    if (SelectedRow() < 0) return;
    SelectLayer(Cell(3));
    SelectLineType(Cell(4));
    SetColourCode(Cell(5).toUInt());
    FillColourBox();
    SelectWeight(Cell(6));
    SelectPattern(Cell(7));
    // These two values reach their edits only through ShowMembers, which therefore comes last.
    m_strPatternFactor = Cell(8);
    m_strPatternRotation = Cell(9);
    ShowMembers();
}
