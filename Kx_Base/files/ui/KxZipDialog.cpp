// KxZipDialog: archive path, format and strength, packing with progress.

#include "files/ui/KxZipDialog.h"

#include "files/KxCopyTarget.h"
#include "files/KxFileAPI.h"
#include "files/KxZip.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxModalLoop.h"
#include "platform/KxPlaceWindow.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFrameworkText.h"

#include <QFileDialog>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
// Packs a selection of files and folders into one archive while the dialog itself receives the
// progress. OnInitDialog restores format and strength and derives the proposed path; from then on
// the format list and the file chooser both change m_strArchive, each reading the controls before
// and writing them back after. OnOK brings path and format into line, checks the folder and an
// existing archive, and hands the expanded file list to KxZip, which calls back into ShowProcess.
const QString kTagZipDialog = QStringLiteral("FileAPI");

void Fill(ComboBox* box, const QString& entries, int selected)
{
    if (!box)
        return;
    box->ResetContent();
    // The position in the text becomes the list index that is stored and used later, so a
    // translated text must keep the order: in "7z|zip" the index 0 is 7z and 1 is zip.
    for (const QString& entry : entries.split(QLatin1Char('|')))
        box->AddString(entry);
    box->SetCurSel(selected);
}
} // namespace

KXW_REGISTER_RESOURCES(KxZipDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxZipDialog::kTemplateId, u"Packe Datei(en)").font(u"Microsoft Sans Serif", 8).size(207, 83)
                    .button(KxZipDialog::kArchiveButton, u"&Archiv...").at(7, 7, 60, 14)
                    .edit(KxZipDialog::kPathEdit).at(72, 7, 128, 14)
                    .label(-1, u"Format").at(7, 29, 75, 8)
                    .dropList(KxZipDialog::kFormatList, TabStop).at(80, 26, 55, 50)
                    .label(-1, u"Kompression").at(7, 47, 70, 8)
                    .dropList(KxZipDialog::kStrengthList, TabStop).at(80, 45, 55, 100)
                    .picture(1270, ws::SsBlackFrame, Hidden).at(140, 26, 25, 25)
                    .placeholder(KxZipDialog::kProgress, Kind::Progress).at(7, 64, 138, 14)
                    .defButton(IDOK, u"OK").at(150, 64, 50, 14));
}

// The source folder is brought into full form once here, since every later split of a bare archive
// name relies on it. m_strArchive stays empty until OnInitDialog proposes a path.
KxZipDialog::KxZipDialog(const QString& sourceFolder, Wnd* centreOn, const KxArchiveName::Selection& selection,
                         const QString& targetFolder, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_strSource(KxCopyTarget::FullFolder(QString(), sourceFolder)),
      m_strTarget(targetFolder), m_pCentreOn(centreOn), m_selection(selection)
{
}

QString KxZipDialog::GetArchiveFolder() const
{
    QString folder, name;
    // The result of Split is not needed here, as OnOK checks it before packing; the folder comes
    // from the current m_strArchive and so follows every change of the path.
    KxArchiveName::Split(m_strSource, m_strArchive, folder, name);
    return folder;
}

bool KxZipDialog::OnInitDialog()
{
    // These values stand when the section holds no setting yet, so they must be assigned before
    // the load.
    m_nFormat = 0;
    m_nStrength = 1;
    LoadINI(QStringLiteral("FORMAT"), &m_nFormat);
    LoadINI(QStringLiteral("STRENGTH"), &m_nStrength);
    LoadINI(1, QStringLiteral("ZipDialog"));
    // The format is used as a list index and for the proposed path, so a stored value such as 5
    // falls back to 0.
    if (m_nFormat < 0 || m_nFormat > 1)
        m_nFormat = 0;
    KxDialog::OnInitDialog();
    if (m_pCentreOn)
        CenterWindow(*this, m_pCentreOn);
    if (m_progress.Create(kProgress, this, 0))
        m_progress.ShowTimeEstimation(1);
    // The lists are filled after the base class call, because GetDlgItemAs finds the controls only
    // once the dialog has them.
    Fill(GetDlgItemAs<ComboBox>(kFormatList), kxframework::Text(1269, QStringLiteral("7z|zip")), m_nFormat);
    Fill(GetDlgItemAs<ComboBox>(kStrengthList),
         kxframework::Text(1270, QStringLiteral("Keine|Schnellste|Schnell|Normal|Maximum|Ultra")), m_nStrength);
    // Needs the checked format. The UpdateData that follows is what brings the proposal into the
    // edit field.
    m_strArchive = KxArchiveName::ProposePath(m_strSource, m_strTarget, m_selection, m_nFormat);
    UpdateData(false);
    if (auto* edit = GetDlgItemAs<Edit>(kPathEdit)) {
        GotoDlgCtrl(edit);
        edit->SetSel(0, -1);
    }
    return false;
}

void KxZipDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Text(dx, kPathEdit, m_strArchive);
    // The format list is left out of the exchange on purpose of its side effect: a new format also
    // changes the path, which OnFormatChanged handles.
    DDX_CBIndex(dx, kStrengthList, m_nStrength);
}

void KxZipDialog::OnFormatChanged()
{
    UpdateData(true);
    const int format = GetIndexOf(kFormatList);
    // A negative index means that nothing is selected; the previous format then stays in force.
    if (format >= 0)
        m_nFormat = format;
    m_strArchive = KxArchiveName::WithFormat(m_strArchive, m_nFormat);
    UpdateData(false);
}

void KxZipDialog::OnArchive()
{
    UpdateData(true);
    QString folder, name;
    // Splitting the typed path lets the file chooser open where the user already points, with the
    // current name filled in.
    KxArchiveName::Split(m_strSource, m_strArchive, folder, name);
    FileDialogRecord record;
    record.kind = FileDialogRecord::Kind::Save;
    record.caption = kxframework::Text(1268, QStringLiteral("Packen ins Ziel-Verzeichnis"));
    record.directory = folder;
    record.fileName = name;
    const bool chosen = ModalLoop::FileDialog(record, [&record] {
        // The record is captured by reference, so fileName goes in as a bare name and comes out as
        // the chosen path, or empty after a cancel. Folder and name are joined directly, which
        // requires the folder to end in a separator.
        record.fileName = QFileDialog::getSaveFileName(nullptr, record.caption, record.directory + record.fileName);
        return !record.fileName.isEmpty();
    });
    if (!chosen || record.fileName.isEmpty())
        return;
    m_strArchive = KxCopyTarget::FullFolder(folder, record.fileName);
    // FullFolder ends its result with a separator, which has to go before the text can serve as a
    // file path.
    m_strArchive.chop(1);  // a file, not a folder
    UpdateData(false);
}

std::vector<QString> KxZipDialog::FileList() const
{
    std::vector<QString> files;
    for (const auto& [path, type] : m_selection) {
        // The folder itself goes into the list before its contents, so an empty folder is still
        // packed. A folder "/a/b" of type -4 and a file "/a/c" give "/a/b", the items found in it,
        // then "/a/c".
        files.push_back(path);
        if (type != -4)
            continue;
        KxStringArray inside;
        KxFileAPI::ListItemsInDir(path, inside);
        for (int64_t i = 0; i < inside.GetSize(); ++i)
            files.push_back(inside[i]);
    }
    return files;
}

void KxZipDialog::OnOK()
{
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    // Reads the controls and fits the path to the format once more, since a path typed or chosen
    // after the last format change has not been adapted yet. The checks below must see this final
    // path.
    OnFormatChanged();
    QString folder, name;
    if (!KxArchiveName::Split(m_strSource, m_strArchive, folder, name)) {
        QueryBox(kTagZipDialog, GetHelpID(), 1090, 1,
                 kxframework::Text(1244, QStringLiteral("Das Ziel-Verzeichnis %s ist entweder (noch) nicht da, "
                                                        "oder es kann nicht geöffnet werden")),
                 folder);
        return;
    }
    // The answers count the buttons in the text from 1, so 1 is overwrite; any other answer
    // returns to the open dialog with nothing written.
    if (KxFileAPI::IsExisting(m_strArchive) == 1
        && QueryBox(kTagZipDialog, GetHelpID(), 1090, 1,
                    kxframework::Text(1272, QStringLiteral("Das Zielarchiv %s gibt es bereits.|&Überschreiben|&Abbrechen")),
                    m_strArchive)
               != 1)
        return;
    SetTextOf(IDOK, kxframework::Text(1246, QStringLiteral("&Abbrechen")));
    StartProcess(kxframework::Text(1271, QStringLiteral("Soll das Packen abgebrochen werden?|&Ja|&Nein")), 0);
    KxZip zip(m_strArchive);
    zip.SetFeedback(&KxFeedback::Default());
    // The file list is complete before Pack starts, so files that Pack itself creates cannot get
    // into it.
    zip.Pack(m_strSource, FileList(), GetCompressionLevel(), this);  // reports its own failures
    EndProcess(0);
    SaveINI(1);
    EndDialog(IDOK);
}

int KxZipDialog::ShowProcess(double percent)
{
    m_progress.SetPos(percent);
    return KxDialog::ShowProcess(percent);
}

// The strength list needs no handler, because its index is read with the next UpdateData(true).
KXW_MAP(KxZipDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxZipDialog::kArchiveButton, &KxZipDialog::OnArchive)
    .onControl(kxm::CBN_SELENDOK, KxZipDialog::kFormatList, &KxZipDialog::OnFormatChanged);
