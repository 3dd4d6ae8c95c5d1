// KxTachyPage2: labels, constants and decimals of the coordinates.

#include "stdfile/ui/KxTachyPage2.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/ui/KxPageControls.h"
#include "utilities/KxFrameworkText.h"

#include <QWidget>

using namespace kxw;
using namespace kxw::tpl;

// Shows labels, constants and decimals held in public members and adapts the controls once, in
// OnInitDialog. The type, the writing flag, the editable flags and the condition header must be in
// place before that, because later changes to them are not looked at again. The constants travel
// through the exchange as plain text and are not parsed here.
KXW_REGISTER_RESOURCES(KxTachyPage2)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(5640, u"Koordinaten").font(u"Microsoft Sans Serif", 8)
                    .label(5641, u"Label").label(5642, u"Bedingung")
                    .edit(5643).edit(5644).edit(5645).edit(5646).edit(5647)
                    .edit(5648).edit(5649).edit(5650)
                    .label(5651, u"Nachkommastellen").edit(5652).spin(5653));
}

// Both headers have a default text, which the owner can replace before the page is shown. An empty
// condition header is the switch that hides the condition column.
KxTachyPage2::KxTachyPage2()
    : KxPropertyPage(kTemplateId)
    , m_strLabelHeader(kxframework::Text(5641, QStringLiteral("Label")))
    , m_strConditionHeader(kxframework::Text(5642, QStringLiteral("Bedingung")))
{
}

KxTachyPage2::~KxTachyPage2() = default;

void KxTachyPage2::SetFormat(int type, int writing)
{
    m_nType = type;
    m_bWriting = writing;
}

bool KxTachyPage2::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    if (m_strConditionHeader.isEmpty()) {
        kxpages::ShowControl(*this, kConditionHeaderId, false);
        kxpages::ShowControl(*this, kNumberConditionId, false);
    }
    // The order must match m_nEditable: point number, easting, northing, height. The flags start
    // at 0, so a label stays read-only unless the owner sets its flag.
    const int labels[] = {kNumberLabelId, kEastLabelId, kNorthLabelId, kHeightLabelId};
    for (int k = 0; k < 4; ++k) {
        if (auto* edit = dynamic_cast<Edit*>(GetDlgItem(labels[k])))
            edit->SetReadOnly(!m_nEditable[k]);
    }
    const QString constantTip = QStringLiteral("Die Konstanten werden beim Import addiert, beim Export subtrahiert.");
    for (int id : {kConstantXId, kConstantYId, kConstantZId})
        if (Wnd* edit = GetDlgItem(id))
            edit->GetWidget()->setToolTip(constantTip);
    // Decimals apply only when writing type 15 or 18; otherwise label, edit and spin disappear
    // together.
    const bool decimals = m_bWriting && (m_nType == 15 || m_nType == 18);
    for (int id : {kDecimalsLabelId, kDecimalsId, kDecimalsSpinId})
        kxpages::ShowControl(*this, id, decimals);
    // Type 18 gets 3 to 4 and other types 0 to 5, even while the spin is hidden. The default of 3
    // decimals lies in both ranges.
    if (auto* spin = dynamic_cast<SpinCtrl*>(GetDlgItem(kDecimalsSpinId)))
        spin->SetRange(m_nType == 18 ? 3 : 0, m_nType == 18 ? 4 : 5);
    return result;
}

void KxTachyPage2::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, kLabelHeaderId, m_strLabelHeader);
    DDX_Text(dx, kConditionHeaderId, m_strConditionHeader);
    DDX_Text(dx, kNumberLabelId, m_strNumberLabel);
    DDX_Text(dx, kNumberConditionId, m_strNumberCondition);
    DDX_Text(dx, kEastLabelId, m_strEastLabel);
    DDX_Text(dx, kNorthLabelId, m_strNorthLabel);
    DDX_Text(dx, kHeightLabelId, m_strHeightLabel);
    DDX_Text(dx, kConstantXId, m_strConstantX);
    DDX_Text(dx, kConstantYId, m_strConstantY);
    DDX_Text(dx, kConstantZId, m_strConstantZ);
    DDX_Text(dx, kDecimalsId, m_nDecimals);
}

