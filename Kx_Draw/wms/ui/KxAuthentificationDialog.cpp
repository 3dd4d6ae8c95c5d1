// KxAuthentificationDialog: user name, masked password and the keep flag of a map service.

#include "wms/ui/KxAuthentificationDialog.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxAuthentificationDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(KxAuthentificationDialog::kTemplateId, u"Authentifizierung")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(155, 82)
                    .label(11915, u"Benutzername")
                    .at(7, 9, 50, 8)
                    .edit(KxAuthentificationDialog::kUser)
                    .at(60, 7, 88, 12)
                    .label(12035, u"Passwort")
                    .at(7, 26, 50, 8)
                    .edit(KxAuthentificationDialog::kPassword, QString(), kxw::Opt{kxw::ws::EsPassword, 0})
                    .at(60, 24, 88, 12)
                    .check(KxAuthentificationDialog::kKeep, u"Zugangsdaten mit dem Plan speichern")
                    .at(7, 43, 141, 10)
                    .defButton(IDOK, u"OK")
                    .at(52, 61, 50, 14));
}

KxAuthentificationDialog::KxAuthentificationDialog(kxw::Wnd* parent) : KxDialog(kTemplateId, parent)
{
}

bool KxAuthentificationDialog::OnInitDialog()
{
    m_nKeep = 0;
    LoadINI(QStringLiteral("SAVEAUTH"), &m_nKeep);
    LoadINI(1, QStringLiteral("AuthentDialog"));
    KxDialog::OnInitDialog();
    return true;
}

void KxAuthentificationDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    SaveINI(1);
    EndDialog(IDOK);
}

void KxAuthentificationDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kUser, m_strUser);
    kxw::DDX_Text(dx, kPassword, m_strPassword);
    kxw::DDX_Check(dx, kKeep, m_nKeep);
}

KxWmsCapabilities::AskCredentials KxAuthentificationDialog::Asker(kxw::Wnd* parent)
{
    return [parent](KxWmsCapabilities::Credentials& credentials) {
        KxAuthentificationDialog dialog(parent);
        if (dialog.DoModal() != IDOK)
            return false;
        credentials.user = dialog.GetUser();
        credentials.password = dialog.GetPassword();
        credentials.keep = dialog.GetSaveAuth();
        return true;
    };
}
