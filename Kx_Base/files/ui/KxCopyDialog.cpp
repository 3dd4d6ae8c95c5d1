// KxCopyDialog: target of a copy or move, handed to NKADMIN.

#include "files/ui/KxCopyDialog.h"

#include "files/KxCopyTarget.h"
#include "files/KxFileName.h"
#include "files/KxPathName.h"
#include "files/ui/KxFolderChoice.h"
#include "framework/KxNKCommand.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxPlaceWindow.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

using namespace kxw;
using namespace kxw::tpl;

namespace
{
// Collects the target folder and file mask for a copy or move and sends them, with the selected
// paths, as a command; the dialog copies nothing itself. The target text is the shared state: it
// is filled before the controls are set up, reread from the edit field by SplitTarget, and
// rewritten by the folder button and by OK. OK sends only after the folder and mask have passed
// their checks.
constexpr int kStartEdit = 1231;
constexpr int kSummary = 1232;
constexpr int kTargetEdit = 1233;
constexpr int kTargetButton = 1171;
const QString kTag = QStringLiteral("FileAPI");
} // namespace

KXW_REGISTER_RESOURCES(KxCopyDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxCopyDialog::kTemplateId, u"Kopiere Datei(en)").font(u"Microsoft Sans Serif", 8).size(216, 113)
                    .label(-1, u"Startverzeichnis").at(7, 10, 62, 8)
                    .edit(kStartEdit, {}, Style(ws::EsReadOnly)).at(71, 7, 138, 14)
                    .label(-1, u"Zu kopieren").at(7, 22, 62, 8)
                    .label(kSummary, u"Info").at(71, 23, 138, 45)
                    .button(kTargetButton, u"&Zielverzeichnis...").at(7, 73, 59, 14)
                    .edit(kTargetEdit).at(71, 73, 138, 14)
                    .defButton(IDOK, u"OK").at(83, 93, 50, 14));
}

KxCopyDialog::KxCopyDialog(const QString& startFolder, const KxViewSelection& selection, int move, int files,
                           const QString& summary, const QString& proposedTarget, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_strStart(startFolder), m_selection(selection), m_nMove(move),
      m_nFiles(files), m_strSummary(summary), m_strProposed(proposedTarget)
{
}

bool KxCopyDialog::OnInitDialog()
{
    m_strStart = KxCopyTarget::FullFolder(QString(), m_strStart);
    // Later steps take precedence: this default comes first, then the settings are loaded, and a
    // proposed target replaces both.
    m_strTarget = m_strStart + QStringLiteral("*.*");
    LoadINI(QStringLiteral("LASTMASK"), &m_strTarget);
    LoadINI(1, QStringLiteral("FileCopy"));
    if (!m_strProposed.isEmpty())
        m_strTarget = KxCopyTarget::FullFolder(QString(), m_strProposed) + QStringLiteral("*.*");
    // No UpdateData(false) follows in this method, so the target text has to be final before this
    // call.
    KxDialog::OnInitDialog();
    if (m_selection.list)
        CenterWindow(*this, m_selection.list);
    SetWindowText(m_nMove ? kxframework::Text(1241, QStringLiteral("Bewege Datei(en)"))
                          : kxframework::Text(1240, QStringLiteral("Kopiere Datei(en)")));
    KxPathName start(m_strStart);
    SetTextOf(kStartEdit, start.GetName(-1, 0, 34));
    SetTextOf(kSummary, m_strSummary);
    GotoDlgCtrl(GetDlgItem(kTargetEdit));
    // False tells the dialog manager that the focus has already been set, here to the target
    // field; true would move it to the default control.
    return false;
}

void KxCopyDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Text(dx, kTargetEdit, m_strTarget);
}

int KxCopyDialog::SplitTarget(QString& folder, QString& mask)
{
    // Fetches what the user has typed first; otherwise the split would work on the text of the
    // last exchange.
    UpdateData(true);
    return KxCopyTarget::Split(m_strStart, m_strTarget, folder, mask);
}

void KxCopyDialog::OnTargetFolder()
{
    QString folder, mask;
    // The result is not checked here, because the folder only serves as the starting point of the
    // choice.
    SplitTarget(folder, mask);
    const QString caption = m_nMove ? kxframework::Text(1243, QStringLiteral("Bewegen ins Ziel-Verzeichnis"))
                                    : kxframework::Text(1242, QStringLiteral("Kopieren ins Ziel-Verzeichnis"));
    const QString chosen = KxChooseFolder(caption, folder);
    if (chosen.isEmpty())
        return;
    // Folder and mask are joined without a separator, so the chosen folder has to end in one. The
    // mask typed before survives: "*.txt" stays "*.txt" under the new folder.
    m_strTarget = chosen + mask;
    UpdateData(false);
}

void KxCopyDialog::OnOK()
{
    QString folder, mask;
    if (!SplitTarget(folder, mask)) {
        QueryBox(kTag, GetHelpID(), 1090, 1,
                 kxframework::Text(1244, QStringLiteral("Das Ziel-Verzeichnis %s ist entweder (noch) nicht da, "
                                                        "oder es kann nicht geöffnet werden")),
                 KxPathName(folder).GetName(-1, 1, 48));
        return;
    }
    // Several files cannot share one plain name. With 3 files a target such as "all.txt" is
    // refused and the dialog stays open, while a single file may be given a new name this way.
    if (m_nFiles > 1 && !KxFileName(mask).IsMask()) {
        QueryBox(kTag, GetHelpID(), 1090, 1,
                 kxframework::Text(1248, QStringLiteral("Bitte benutzen Sie die neue Funktion Dateien zusammenfügen")));
        return;
    }
    KxNKCommand command = KxNKCommand::Copy(m_selection.viewTag, m_selection.viewWindow, m_nMove ? 1 : 0, m_strStart,
                                            folder, mask);
    for (const QString& path : std::as_const(m_selection.paths))
        command.AddPath(path);
    command.Send(KxFeedback::Default());
    // Stored before SaveINI, so the text kept is the folder and mask as resolved by the split, not
    // the raw input.
    m_strTarget = folder + mask;
    SaveINI(1);
    EndDialog(IDOK);
}

KXW_MAP(KxCopyDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, kTargetButton, &KxCopyDialog::OnTargetFolder);
