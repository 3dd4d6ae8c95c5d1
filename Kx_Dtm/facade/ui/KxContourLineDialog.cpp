/*
 * Asks for the level, point-name mask, line name and object type of a contour. OnInitDialog fills
 * the members from defaults, stored settings and the decision's height range; OnOK checks them,
 * stores the settings and closes. The decision is held const, so the caller takes the results
 * through the getters after IDOK.
 */
#include "facade/ui/KxContourLineDialog.h"

#include "api/KxProject.h"
#include "facade/KxDtmContourLineDecision.h"
#include "facade/ui/KxDtmLineTypeField.h"
#include "framework/ui/KxQueryBox.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"

#include <cmath>

namespace kxcontourlinedialog
{
// Takes the entered level, the lowest and the highest height, in this order and as double.
const char16_t* const kOutside = u"Das Niveau der Höhenlinie %.3f liegt außerhalb des DGM-Höhenbereiches %.3f ... %.3f.";
const char16_t* const kNoPlaces =
    u"Die Punktnamen brauchen Platzhalter (# oder *) für die laufende Nummer der Punkte.";
} // namespace kxcontourlinedialog

KXW_REGISTER_RESOURCES(KxContourLineDialog)
{
    using namespace kxw::tpl;
    using D = KxContourLineDialog;
    kxw::Dlg d(D::kTemplateId, u"Höhenlinie generieren");
    d.font(u"Microsoft Sans Serif", 8).size(200, 116);
    d.label(-1, u"&Höhe (m)").at(7, 9, 80, 8).edit(D::kLevel).at(90, 7, 100, 12);
    d.label(-1, u"&Punktnamen").at(7, 27, 80, 8).edit(D::kMask).at(90, 25, 100, 12);
    d.label(-1, u"&Name der Linie").at(7, 45, 80, 8).edit(D::kName).at(90, 43, 100, 12);
    d.button(D::kObjectType, u"&Objektart...", TabStop).at(7, 61, 80, 14);
    d.label(D::kObjectTypeText, QString()).at(90, 64, 100, 8);
    d.label(D::kLineSample, QString()).at(90, 76, 100, 8);
    d.defButton(IDOK, u"OK", Group).at(40, 94, 50, 14).button(IDCANCEL, u"Abbrechen").at(110, 94, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxContourLineDialog, KxDialog).onCommand(KxContourLineDialog::kObjectType, &KxContourLineDialog::OnObjectType);

KxContourLineDialog::KxContourLineDialog(const KxDtmContourLineDecision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_decision(decision)
{}

// Defined here, where KxDtmLineTypeField is complete: the header only declares that type, and
// unique_ptr needs the full type to delete it.
KxContourLineDialog::~KxContourLineDialog() = default;

bool KxContourLineDialog::OnInitDialog()
{
    m_mask = QStringLiteral("HL1-***#");
    m_name = QStringLiteral("HL1");
    LoadINI(QStringLiteral("MASK"), &m_mask);
    LoadINI(QStringLiteral("NAME"), &m_name);
    LoadINI(QStringLiteral("CODE"), &m_code);
    LoadINI(1, QStringLiteral("ContourToLineDialog"));
    KxDtmLineTypeField::FromCode(m_code, m_info);
    // The mean times 100 is 50 * (lowest + highest), so rounding that and dividing by 100 leaves
    // two decimals: 101.237 and 104.5 give 10286.85, then 10287, then 102.87.
    m_level = std::round(50.0 * (m_decision.lowest + m_decision.highest)) / 100.0;
    KxDialog::OnInitDialog();
    for (const int id : {kMask, kName})
        if (auto* edit = GetDlgItemAs<kxw::Edit>(id)) edit->SetLimitText(KxPointArray::kNameLength);
    if (auto* button = GetDlgItem(kObjectType)) button->EnableWindow(m_decision.project != nullptr);
    m_type = std::make_unique<KxDtmLineTypeField>(*this, kObjectTypeText, kLineSample);
    m_type->Show(m_info);
    return true;
}

void KxContourLineDialog::OnObjectType()
{
    // Reads the name from the control, since m_name does not follow the typing until the next data
    // exchange.
    if (m_type) m_type->Choose(m_decision.project, GetDlgItemText(kName), m_info);
}

void KxContourLineDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kLevel, m_level);
    kxw::DDX_Text(dx, kMask, m_mask);
    kxw::DDX_Text(dx, kName, m_name);
}

void KxContourLineDialog::OnOK()
{
    if (!UpdateData(true)) return;
    if (m_level < m_decision.lowest || m_level > m_decision.highest) {
        QueryBox(QStringLiteral("LineDlg"), kTemplateId, 1085, 0, QString::fromUtf16(kxcontourlinedialog::kOutside),
                 m_level, m_decision.lowest, m_decision.highest);
        return;
    }
    // Builds a trial name for number 1; an empty result means that the mask cannot take a running
    // number.
    if (KxDtmContourLineDecision::PointName(m_mask, 1).isEmpty()) {
        QueryBox(QStringLiteral("LineDlg"), kTemplateId, 1085, 0, QString::fromUtf16(kxcontourlinedialog::kNoPlaces));
        return;
    }
    m_name = m_name.trimmed();
    // SaveINI is handed no values, so m_name and m_code must hold their final text before it runs.
    m_code = KxObjectTypes::ObjInfoToString(m_info);
    SaveINI(1);
    EndDialog(IDOK);
}
