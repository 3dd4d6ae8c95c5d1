// KxDeleteDialog: confirmation of a deletion, handed to NKADMIN.

#include "files/ui/KxDeleteDialog.h"

#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "framework/KxNKCommand.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxBeep.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxPlaceWindow.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

#include <QDir>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
constexpr int kFolderEdit = 1231;
constexpr int kSummaryDeleteDialog = 1232;
constexpr int kPictureFrame = 1252;
const QString kTagDeleteDialog = QStringLiteral("FileAPI");

/// Whether `inner` is `folder` or lies below it (both full paths).
bool LiesIn(const QString& inner, const QString& folder)
{
    const QString a = QDir::cleanPath(inner) + QLatin1Char('/');
    const QString b = QDir::cleanPath(folder) + QLatin1Char('/');
    return a.startsWith(b);
}
} // namespace

KXW_REGISTER_RESOURCES(KxDeleteDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxDeleteDialog::kTemplateId, u"Dateien und Verzeichnisse löschen").font(u"Microsoft Sans Serif", 8)
                    .size(206, 95)
                    .label(-1, u"Verzeichnis").at(6, 7, 49, 8)
                    .edit(kFolderEdit, {}, Style(ws::EsReadOnly)).at(57, 4, 143, 14)
                    .label(-1, u"Zu löschen").at(6, 20, 49, 8)
                    .label(kSummaryDeleteDialog, u"Info").at(57, 21, 143, 34)
                    .picture(kPictureFrame, ws::SsBlackFrame, Hidden).at(15, 33, 20, 20)
                    .check(KxDeleteDialog::kRecycleCheck, u"&In den Papierkorb verschieben").at(57, 61, 143, 10)
                    .defButton(IDOK, u"OK").at(78, 76, 50, 14));
}

KxDeleteDialog::KxDeleteDialog(const QString& folder, const KxViewSelection& selection, const Counts& counts,
                               const QString& summary, int items, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_strFolder(folder), m_selection(selection), m_counts(counts),
      m_strSummary(summary), m_nItems(items)
{
}

int KxDeleteDialog::CanRecycle(const QString& folder)
{
    return KxFileAPI::IsRemoteDir(folder) || KxFileAPI::IsNetworkDrive(folder) || KxFileAPI::IsRemovableDrive(folder)
               ? 0
               : 1;
}

bool KxDeleteDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("DELMOVE"), &m_bRecycle);
    LoadINI(1, QStringLiteral("DeleteDialog"));
    KxDialog::OnInitDialog();
    if (m_selection.list)
        CenterWindow(*this, m_selection.list);
    m_bCanRecycle = CanRecycle(m_strFolder);
    if (!m_bCanRecycle)
        GetDlgItem(kRecycleCheck)->ShowWindow(kxm::SW_HIDE);
    SetTextOf(kFolderEdit, m_strFolder);
    SetTextOf(kSummaryDeleteDialog, m_strSummary);
    if (m_counts.subfolders > 0 || m_counts.systemFiles > 0)
        Beep::Current().MessageBeep(MB_ICONEXCLAMATION);
    GotoDlgCtrl(GetDlgItem(IDOK));
    return false;
}

void KxDeleteDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Check(dx, kRecycleCheck, m_bRecycle);
}

void KxDeleteDialog::ReleaseCurrentDir(const QString& deletedFolder) const
{
    KxWinApp* app = KxWinApp::Current();
    KxFolders* folders = app ? app->GetFolders() : nullptr;
    const QString processDir = QDir::currentPath();
    if (!LiesIn(processDir, deletedFolder))
        return;
    const QString working = folders ? folders->GetCurrentDir(0, 1) : QString();
    if (working.size() <= 1 || LiesIn(working, deletedFolder)) {
        QDir::setCurrent(QDir::homePath());  // never keep the folder open, even without a working folder
        return;
    }
    folders->SetCurrentDir(working, 1);
}

void KxDeleteDialog::OnOK()
{
    if (m_counts.systemFiles > 0) {
        const QString text = kxframework::Text(
            1278, QStringLiteral("In dem zu löschenden Verzeichnis sind %d Systemdateien. Nach dem Löschvorgang ergeben "
                                 "sich möglicherweise schwere Mängel. Sind Sie sicher, dass Sie auch diese Dateien "
                                 "löschen wollen?|&Ja|&Abbrechen"));
        if (QueryBox(kTagDeleteDialog, GetHelpID(), 1090, 10, text, m_counts.systemFiles) != 1)
            return;
    } else if (m_counts.readOnlyFiles > 0) {
        const QString text = kxframework::Text(
            1279, QStringLiteral("In dem zu löschenden Verzeichnis sind %d schreibgeschützte Dateien. Sind Sie sicher, "
                                 "dass Sie diese Dateien löschen wollen?|&Ja|&Abbrechen"));
        if (QueryBox(kTagDeleteDialog, GetHelpID(), 1090, 10, text, m_counts.readOnlyFiles) != 1)
            return;
    }
    if (!UpdateData(true))
        return;
    const int lastIndex = m_selection.indices.isEmpty() ? 0 : m_selection.indices.back();
    KxNKCommand command = KxNKCommand::Delete(m_selection.viewTag, m_selection.viewWindow,
                                              m_bCanRecycle && m_bRecycle ? 1 : 0, m_counts.files, lastIndex,
                                              m_strFolder, m_nItems);
    for (const QString& path : std::as_const(m_selection.paths)) {
        if (KxFileAPI::IsDirectory(path, 0))
            ReleaseCurrentDir(path);
        command.AddPath(path);
    }
    command.Send(KxFeedback::Default());
    SaveINI(1);
    EndDialog(IDOK);
}
