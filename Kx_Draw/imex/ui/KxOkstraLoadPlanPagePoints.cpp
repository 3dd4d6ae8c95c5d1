// KxOkstraLoadPlanPagePoints: the template and the row layout of the points page of the OKSTRA plan import.

#include "imex/ui/KxOkstraLoadPlanPagePoints.h"

#include "imex/ui/KxOkstraPlanListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"

// Registers the template of the points page and moves the symbol, colour, size and rotation
// between the selected row and the controls. Edits pass through DoDataExchange into inherited
// string members, from which FormatRow builds the row text; ShowRow goes the opposite way. A new
// property needs its place in the template, the bands, the hidden list and both row methods.
KXW_REGISTER_RESOURCES(KxOkstraLoadPlanPagePoints)
{
    using P = KxOkstraLoadPlanPagePoints;
    kxw::Dlg d(P::kTemplateId, u"Punkte");
    P::AddCommonControls(d);
    // The preview is 34 high and starts at 104, so it reaches down to 138, beside the rows at 118
    // and 132.
    d.label(P::kSymbolPreview, u"", kxw::tpl::Hidden).at(270, 104, 34, 34);
    P::AddField(d, P::kLabel1, QStringLiteral("&Symbol"), P::kSymbolBox, true, 13, 118, 40, 90);
    P::AddColourRow(d, P::kLabel2, 13, 132, 40);
    P::AddField(d, P::kLabel3, QString::fromUtf8("&Größe (mm)"), P::kSizeEdit, false, 165, 118, 50, 40);
    P::AddField(d, P::kLabel4, QString::fromUtf8("&Drehung (°)"), P::kRotationEdit, false, 165, 132, 50, 40);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxOkstraLoadPlanPagePoints::KxOkstraLoadPlanPagePoints() : KxOkstraLoadPlanPage(kTemplateId) {}

KxOkstraLoadPlanPagePoints::~KxOkstraLoadPlanPagePoints() = default;

void KxOkstraLoadPlanPagePoints::DoDataExchange(kxw::DataExchange& dx)
{
    KxOkstraLoadPlanPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kSizeEdit, m_strSymbolSize);
    kxw::DDX_Text(dx, kRotationEdit, m_strSymbolRotation);
}

bool KxOkstraLoadPlanPagePoints::OnInitDialog()
{
    AddFeatureBands({{{kSymbolPreview, 0}, {kLayerLabel, 0}, {kLayerBox, 2}, {kBar, 0}},
                     {{kLabel1, 0}, {kSymbolBox, 2}, {kLabel3, 0}, {kSizeEdit, 0}},
                     {{kLabel2, 0}, {kColourBox, 2}, {kSwatch, 2}, {kLabel4, 0}, {kRotationEdit, 0}}});
    return InitFeaturePage({kList, kGroup, kLayerLabel, kLayerBox, kBar, kLabel1, kSymbolBox, kLabel2, kColourBox,
                            kLabel3, kSizeEdit, kLabel4, kRotationEdit});
}

QString KxOkstraLoadPlanPagePoints::FormatRow()
{
    // The size and rotation go in as text, without conversion to numbers, so the row keeps their
    // notation.
    return kxw::Format(QStringLiteral("%s|%s|%s|%d|%s|%s"), RowHead(), m_strLayer, m_strSymbol, GetColourCode(),
                       m_strSymbolSize, m_strSymbolRotation);
}

void KxOkstraLoadPlanPagePoints::ShowRow()
{
    if (SelectedRow() < 0) return;
    SelectLayer(Cell(3));
    SelectSymbol(Cell(4));
    // Bit 30 decides: 1073742079 (0x400000FF) gives individual red, while 255 means the layer's
    // colour. An empty cell converts to 0 and so also means the layer's colour.
    SetColourCode(Cell(5).toUInt());
    FillColourBox();
    m_strSymbolSize = Cell(6);
    m_strSymbolRotation = Cell(7);
    ShowMembers();
}
