// KxVermproFileDialog: the position status of a Verm/Pro save, its template and the dialog that answers the file's
// decision.

#include "vermpro/ui/KxVermproFileDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

namespace kxvermprofiledialog
{
kxw::Dlg Template()
{
    using D = KxVermproFileDialog;
    kxw::Dlg dialog = kxw::Dlg(D::kTemplateId, u"Verm/Pro speichern")
                          .font(u"Microsoft Sans Serif", 8)
                          .size(230, 66)
                          .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont);
    dialog.label(-1, u"Datei").at(7, 9, 40, 8).edit(D::kFile).at(50, 7, 173, 12);
    // The label has to stand directly before its edit: Windows sends the access key of a label to
    // the next control.
    dialog.label(-1, u"&Lagestatus").at(7, 27, 40, 8).edit(D::kStatus).at(50, 25, 40, 12);
    dialog.defButton(IDOK, u"OK").at(7, 45, 50, 14).button(IDCANCEL, u"Abbrechen").at(173, 45, 50, 14);
    return dialog;
}
} // namespace kxvermprofiledialog

KXW_REGISTER_RESOURCES(KxVermproFileDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxvermprofiledialog::Template());
}

KxVermproFileDialog::KxVermproFileDialog(KxVermproDecision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_decision(decision)
{
}

bool KxVermproFileDialog::OnInitDialog()
{
    // The key is tied to the decision's status before the section is read, so the stored value is
    // there when the edit is filled below.
    LoadINI(KxVermproDecision::Key(), &m_decision.status);
    LoadINI(KxVermproDecision::kSettingsScope, KxVermproDecision::Section());
    KxDialog::OnInitDialog();
    SetDlgItemText(kFile, m_decision.path);
    if (auto* file = GetDlgItemAs<kxw::Edit>(kFile))
        file->SetReadOnly(true);
    SetDlgItemText(kStatus, m_decision.status);
    GotoDlgCtrl(kStatus, 0);
    // False tells Windows that the focus has been set here; true would move it to the first
    // control.
    return false;
}

void KxVermproFileDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    // The status goes into the decision before SaveINI, which stores it from there. The path is
    // read-only and not read back.
    m_decision.status = GetDlgItemText(kStatus);
    SaveINI(1);
    EndDialog(IDOK);
}

// Links the decision type to this dialog, so the file class can ask without knowing any window.
// Any result but IDOK counts as refusal, and AskStatus then abandons the save.
void KxCoreInstallVermproFileDialog()
{
    KxDecisionDialogs::Install<KxVermproDecision>([](KxVermproDecision& decision) {
        KxVermproFileDialog dialog(decision, nullptr);
        return dialog.DoModal() == IDOK;
    });
}
