// KxUnZipDialog: target folder and unpacking.

#include "files/ui/KxUnZipDialog.h"

#include "files/KxZip.h"
#include "files/ui/KxFolderChoice.h"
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
// Unpacks archives into a folder the user types or picks, in a dialog that stays open as its own
// progress window. OnInitDialog loads the stored setting, UpdateData moves values between members
// and controls by way of DoDataExchange, and OnOK does the work. During the work the extraction
// calls Progress, which passes the percentage on to the dialog's ShowProcess and keeps a stop for
// the archives that follow.
constexpr int kProgressUnZipDialog = 1234;

/// The dialog's progress for several extractions in a row: remembers a stop, and leaves the process
/// running between the archives.
class Progress : public KxZipProgress
{
public:
    explicit Progress(KxUnZipDialog* dialog) : m_pDialog(dialog) {}
    int ShowProcess(double percent) override
    {
        // The flag is set here and never cleared, so after one refusal by the dialog every later
        // call answers 0, even if the dialog would agree again.
        if (!m_pDialog->ShowProcess(percent))
            m_bStopped = 1;
        return m_bStopped ? 0 : 1;
    }
    int IsStopped() const { return m_bStopped; }

private:
    KxUnZipDialog* m_pDialog;
    int m_bStopped = 0;
};
} // namespace

KXW_REGISTER_RESOURCES(KxUnZipDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxUnZipDialog::kTemplateId, u"Entpacke Datei(en)").font(u"Microsoft Sans Serif", 8).size(207, 62)
                    .button(KxUnZipDialog::kTargetButton, u"&Zielverzeichnis...").at(7, 7, 60, 14)
                    .edit(KxUnZipDialog::kTargetEdit).at(72, 7, 128, 14)
                    .check(KxUnZipDialog::kOverwriteCheck, u"bestehende Dateien überschreiben").at(7, 26, 150, 10)
                    .placeholder(kProgressUnZipDialog, Kind::Progress).at(7, 41, 138, 14)
                    .defButton(IDOK, u"OK").at(150, 41, 50, 14));
}

KxUnZipDialog::KxUnZipDialog(const QString& targetFolder, Wnd* centreOn, const QMap<QString, int>& selection,
                             KxZip* openArchive, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_strTarget(targetFolder), m_pCentreOn(centreOn), m_selection(selection),
      m_pArchive(openArchive)
{
}

bool KxUnZipDialog::OnInitDialog()
{
    // The key is tied to its member first and the section named second, both before the base class
    // call, so that m_bOverwrite holds the stored choice by then.
    LoadINI(QStringLiteral("OVERWRITE"), &m_bOverwrite);
    LoadINI(1, QStringLiteral("UnZipDialog"));
    KxDialog::OnInitDialog();
    if (m_pCentreOn)
        CenterWindow(*this, m_pCentreOn);
    if (m_progress.Create(kProgressUnZipDialog, this, 0))
        m_progress.ShowTimeEstimation(1);
    if (auto* edit = GetDlgItemAs<Edit>(kTargetEdit)) {
        GotoDlgCtrl(edit);
        edit->SetSel(0, -1);
    }
    // False says that the focus has been set here; with true the dialog would move it to its first
    // control.
    return false;
}

void KxUnZipDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Text(dx, kTargetEdit, m_strTarget);
    DDX_Check(dx, kOverwriteCheck, m_bOverwrite);
}

void KxUnZipDialog::OnTargetFolder()
{
    // Takes in the typed folder and the check box first, because UpdateData(false) below writes
    // both back and would undo a change not yet read.
    UpdateData(true);
    const QString chosen =
        KxChooseFolder(kxframework::Text(1261, QStringLiteral("Entpacken ins Ziel-Verzeichnis")), m_strTarget);
    if (chosen.isEmpty())
        return;
    m_strTarget = chosen;
    UpdateData(false);
}

int KxUnZipDialog::ShowProcess(double percent)
{
    m_progress.SetPos(percent);
    return KxDialog::ShowProcess(percent);
}

void KxUnZipDialog::OnOK()
{
    // The OK button doubles as the abort button during the work, so a second click enters here
    // again and must not start another extraction.
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    if (!UpdateData(true))
        return;
    SetTextOf(IDOK, kxframework::Text(1246, QStringLiteral("&Abbrechen")));
    StartProcess(kxframework::Text(1264, QStringLiteral("Soll das Entpacken abgebrochen werden?|&Ja|&Nein")), 0);
    Progress progress(this);
    if (m_pArchive) {
        // With an open archive the selection names entries inside it; in the loop below its keys
        // are archive files, and the null selection stands for the whole archive.
        m_pArchive->Extract(m_strTarget, &m_selection, m_bOverwrite, &progress);
    } else {
        // The stop is tested before each archive, so a stop during the first of three leaves the
        // other two unopened.
        for (auto it = m_selection.cbegin(); it != m_selection.cend() && !progress.IsStopped(); ++it) {
            KxZip archive(it.key());
            archive.SetFeedback(&KxFeedback::Default());
            archive.Extract(m_strTarget, nullptr, m_bOverwrite, &progress);
        }
    }
    EndProcess(0);
    SaveINI(1);
    // IDOK is also the result after a stopped extraction, so callers learn from it that the target
    // was confirmed, not that everything was unpacked.
    EndDialog(IDOK);
}

KXW_MAP(KxUnZipDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxUnZipDialog::kTargetButton, &KxUnZipDialog::OnTargetFolder);
