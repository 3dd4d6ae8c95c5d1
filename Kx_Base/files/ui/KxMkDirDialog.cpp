// KxMkDirDialog: name of a new folder.

#include "files/ui/KxMkDirDialog.h"

#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxMkDirDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxMkDirDialog::kTemplateId, u"Neues Verzeichnis").font(u"Microsoft Sans Serif", 8).size(173, 59)
                    .label(-1, u"Name des Verzeichnisses").at(7, 5, 159, 8)
                    .edit(KxMkDirDialog::kNameEdit).at(7, 16, 159, 14)
                    .defButton(IDOK, u"Verzeichnis anlegen").at(45, 38, 86, 14));
}

KxMkDirDialog::KxMkDirDialog(Wnd* parent) : KxDialog(kTemplateId, parent) {}

bool KxMkDirDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("NEWDIR"), &m_strName);
    LoadINI(1, QStringLiteral("MkDir"));
    KxDialog::OnInitDialog();
    GotoDlgCtrl(GetDlgItem(kNameEdit));
    OnNameChanged();
    return false;
}

void KxMkDirDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Text(dx, kNameEdit, m_strName);
}

void KxMkDirDialog::OnNameChanged()
{
    UpdateData(true);
    if (m_strName.contains(QLatin1Char(':')) || m_strName.contains(QLatin1Char('/'))
        || m_strName.contains(QLatin1Char('\\'))) {
        QueryBox(QStringLiteral("FileAPI"), GetHelpID(), 1085, 1,
                 kxframework::Text(1222, QStringLiteral("Absolute Pfadangaben sind hier nicht erlaubt (es wird ein "
                                                        "Unterverzeichnis erstellt)")),
                 m_strName);
        return;
    }
    if (Wnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!m_strName.isEmpty());
}

void KxMkDirDialog::OnOK()
{
    UpdateData(true);
    SaveINI(1);
    EndDialog(IDOK);
}

KXW_MAP(KxMkDirDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, KxMkDirDialog::kNameEdit, &KxMkDirDialog::OnNameChanged);
