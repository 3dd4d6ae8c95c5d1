// KxPathsDialog: the folders of the installation and the choice of the project settings folder.

#include "files/ui/KxPathsDialog.h"

#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxPathsDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxPathsDialog::kTemplateId, u"Datenverzeichnisse").font(u"Microsoft Sans Serif", 8).size(300, 206)
                    .check(3008, u"Programmverzeichnis").at(7, 7, 150, 10).edit(3001).at(7, 18, 286, 13)
                    .check(3009, u"&Globale Daten").at(7, 36, 150, 10).edit(3002).at(7, 47, 286, 13)
                    .check(3010, u"&Regionale Daten").at(7, 65, 150, 10).edit(3003).at(7, 76, 286, 13)
                    .check(3011, u"&Benutzerprofil").at(7, 94, 150, 10).edit(3004).at(7, 105, 286, 13)
                    .button(KxPathsDialog::kProjectButton, u"&Projekteinstellungen...").at(7, 122, 100, 14)
                    .edit(KxPathsDialog::kProjectEdit).at(7, 138, 286, 13)
                    .check(3012, u"&Arbeitsverzeichnis").at(7, 156, 150, 10).edit(3005).at(7, 167, 286, 13)
                    .defButton(IDOK, u"OK").at(243, 186, 50, 14));
}

namespace
{
const QString kPathsModule = QStringLiteral("Folders");
const QString kPathsSection = QStringLiteral("FolderPathsDialog");

QString PathWithoutSeparator(const QString& folder)
{
    return folder.size() > 1 && folder.endsWith(QLatin1Char('/')) ? folder.left(folder.size() - 1) : folder;
}
} // namespace

KXW_MAP(KxPathsDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxPathsDialog::kProjectButton, &KxPathsDialog::OnProjectFolder);

KxPathsDialog::KxPathsDialog(KxFolders* folders, Wnd* parent) : KxDialog(kTemplateId, parent), m_pFolders(folders)
{
}

KxPathsDialog::~KxPathsDialog() = default;

bool KxPathsDialog::OnInitDialog()
{
    if (m_pFolders) {
        m_ExeFolder = m_pFolders->GetExeFolder(0);
        m_DatFolder = m_pFolders->GetDatFolder(0);
        m_RegFolder = m_pFolders->GetRegFolder(0);
        m_UsrFolder = m_pFolders->GetUsrFolder(0);
        m_CurFolder = m_pFolders->GetCurFolder(0, 0);
        m_SettingsBase = m_pFolders->GetSettingsBase(0);
        m_IniFolder = m_pFolders->GetCurFolder(1, 0);
    }
    m_OldIniFolder = m_IniFolder;
    LoadINI(QStringLiteral("FAVCUR"), &m_bFavCur);
    LoadINI(QStringLiteral("FAVDAT"), &m_bFavDat);
    LoadINI(QStringLiteral("FAVREG"), &m_bFavReg);
    LoadINI(QStringLiteral("FAVUSR"), &m_bFavUsr);
    LoadINI(QStringLiteral("FAVEXE"), &m_bFavExe);
    LoadINI(1, kPathsSection);
    KxDialog::OnInitDialog();
    for (int id = 3001; id <= 3005; ++id) {
        if (auto* edit = dynamic_cast<Edit*>(GetDlgItem(id)))
            edit->SetReadOnly(true);
    }
    GotoDlgCtrl(GetDlgItem(kProjectEdit));
    return false;
}

void KxPathsDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Check(dx, 3008, m_bFavExe);
    DDX_Text(dx, 3001, m_ExeFolder);
    DDX_Check(dx, 3009, m_bFavDat);
    DDX_Text(dx, 3002, m_DatFolder);
    DDX_Check(dx, 3010, m_bFavReg);
    DDX_Text(dx, 3003, m_RegFolder);
    DDX_Check(dx, 3011, m_bFavUsr);
    DDX_Text(dx, 3004, m_UsrFolder);
    DDX_Text(dx, kProjectEdit, m_IniFolder);
    DDX_Check(dx, 3012, m_bFavCur);
    DDX_Text(dx, 3005, m_CurFolder);
}

void KxPathsDialog::OnProjectFolder()
{
    KxFileDialog dialog(1, QString(), QString(), 0, QString(), this);
    dialog.m_bFolderMode = 1;
    dialog.m_pTitle = kxframework::Text(3001, QStringLiteral("Verzeichnis der Projekteinstellungen"));
    dialog.m_pInitialDir = GetTextOf(kProjectEdit);
    if (dialog.DoModal() == IDOK)
        SetTextOf(kProjectEdit, PathWithoutSeparator(dialog.GetFolderName()));
}

bool KxPathsDialog::EnsureProjectFolder()
{
    if (KxFileAPI::IsDirectory(m_IniFolder, 1))
        return true;
    GotoDlgCtrl(GetDlgItem(kProjectEdit));
    const std::int64_t answer =
        QueryBox(kPathsModule, kTemplateId, 1090, 0,
                 kxframework::Text(3002, QStringLiteral("Das Verzeichnis der Projekteinstellungen %s existiert (noch) "
                                                        "nicht. Soll es neu angelegt werden?|&Ja|&Nein")),
                 m_IniFolder);
    return answer == 1 && KxFileAPI::CreateFolder(m_IniFolder, 1, KxFeedback::Default());
}

bool KxPathsDialog::WriteRedirection()
{
    const QString redirection = m_SettingsBase + QStringLiteral("/_Config.DIR");
    if (KxFileAPI::IsEqualDir(m_IniFolder, m_SettingsBase))
        return KxFileAPI::SizeOf(redirection) < 0.5 ||
               KxFileAPI::DeleteTheFile(redirection, 0, 1, KxFeedback::Default());
    KxFile file;
    if (!file.Open(redirection, 4, 13, 26))
        return false;
    const QString comment = kxframework::Text(
        3007, QStringLiteral("!=============================== NICHT LÖSCHEN =================================\n"
                             "! Die Einstellungen zu diesem Projektordner finden Sie im folgenden Verzeichnis:\n"
                             "!==============================================================================="));
    int written = 1;
    for (const QString& line : comment.split(QLatin1Char('\n')))
        written = written && file.Write(line, 0);
    written = written && file.Write(m_IniFolder, 0);
    return file.Close(1) && written;
}

void KxPathsDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    m_IniFolder = m_IniFolder.trimmed();
    if (!EnsureProjectFolder())
        return;
    if (!KxFileAPI::IsEqualDir(m_IniFolder, m_OldIniFolder)) {
        if (!WriteRedirection())
            return;
        m_bChanged = 1;
    }
    SaveINI(1);
    EndDialog(IDOK);
}
