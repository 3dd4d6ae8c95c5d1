#include "linetasks/ui/KxLineSaveDialog.h"

#include "api/KxProject.h"
#include "facade/KxDtmLineNameDecision.h"
#include "facade/ui/KxDtmLineTypeField.h"
#include "framework/ui/KxDialogFeedback.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"

KXW_REGISTER_RESOURCES(KxLineSaveDialog)
{
    using namespace kxw::tpl;
    using D = KxLineSaveDialog;
    kxw::Dlg d(D::kTemplateId, u"Linie ins Projekt");
    d.font(u"Microsoft Sans Serif", 8).size(200, 84);
    d.label(-1, u"&Name").at(7, 9, 70, 8).edit(D::kName, QString(), TabStop).at(80, 7, 110, 12);
    d.button(D::kObjectType, u"&Objektart...", TabStop).at(7, 25, 70, 14);
    d.label(D::kTypeText, QString()).at(80, 28, 110, 8);
    d.label(D::kLineSample, QString()).at(80, 42, 110, 8);
    d.defButton(IDOK, u"OK", Group).at(40, 62, 50, 14).button(IDCANCEL, u"Abbrechen").at(110, 62, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxLineSaveDialog, KxDialog).onCommand(KxLineSaveDialog::kObjectType, &KxLineSaveDialog::OnObjectType);

KxLineSaveDialog::KxLineSaveDialog(const KxDtmLineNameDecision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_decision(decision)
{
    if (decision.project) m_name = decision.project->ProposeLineName();
    LoadINI(QStringLiteral("CODE"), &m_code);
    LoadINI(1, QStringLiteral("LineSaveDialog"));
    KxDtmLineTypeField::FromCode(m_code, m_info);
}

KxLineSaveDialog::~KxLineSaveDialog() = default;

bool KxLineSaveDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    if (auto* edit = GetDlgItemAs<kxw::Edit>(kName)) edit->SetLimitText(KxPointArray::GetNameMaxLen());
    if (kxw::Wnd* button = GetDlgItem(kObjectType)) button->EnableWindow(m_decision.project != nullptr);
    m_type = std::make_unique<KxDtmLineTypeField>(*this, kTypeText, kLineSample);
    m_type->Show(m_info);
    return true;
}

void KxLineSaveDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kName, m_name);
}

void KxLineSaveDialog::OnObjectType()
{
    if (m_type) m_type->Choose(m_decision.project, GetDlgItemText(kName), m_info);
}

void KxLineSaveDialog::OnOK()
{
    if (!UpdateData(true)) return;
    m_name = m_name.trimmed();
    KxDialogFeedback feedback(this);
    if (m_decision.project && !m_decision.project->CheckLineName(m_name, feedback)) {
        GotoDlgCtrl(GetDlgItem(kName));
        return;
    }
    m_code = KxObjectTypes::ObjInfoToString(m_info);
    SaveINI(1);
    EndDialog(IDOK);
}
