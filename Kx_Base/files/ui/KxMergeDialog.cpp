// KxMergeDialog: joins the selected files into one.

#include "files/ui/KxMergeDialog.h"

#include "files/KxCopyTarget.h"
#include "files/KxFileAPI.h"
#include "files/KxFullName.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxPlaceWindow.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

#include <QFileInfo>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
constexpr int kSummaryMergeDialog = 1232;
constexpr int kProgress = 1234;
const QString kTagMergeDialog = QStringLiteral("FileAPI");

/// Whether both names lead to the same file (also through a link or another spelling).
bool IsSameFile(const QString& a, const QString& b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return KxFullName(a).IsEqualName(b) || (!canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath());
}

QString Shortened(const QString& path)
{
    return KxFullName(path).GetName(48, 1);
}
} // namespace

KXW_REGISTER_RESOURCES(KxMergeDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxMergeDialog::kTemplateId, u"Dateien zusammenfügen").font(u"Microsoft Sans Serif", 8).size(216, 93)
                    .label(-1, u"Übersicht").at(7, 7, 62, 8)
                    .label(kSummaryMergeDialog, u"Info").at(71, 7, 138, 45)
                    .label(-1, u"Neue Datei").at(7, 58, 62, 8)
                    .edit(KxMergeDialog::kNameEdit).at(71, 55, 138, 14)
                    .defButton(IDOK, u"OK").at(7, 74, 59, 14)
                    .placeholder(kProgress, Kind::Progress).at(71, 74, 138, 14));
}

KxMergeDialog::KxMergeDialog(const QString& folder, const KxViewSelection& selection, int files, double totalSize,
                             const QString& summary, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_strFolder(KxCopyTarget::FullFolder(QString(), folder)),
      m_selection(selection), m_nFiles(files), m_dTotalSize(totalSize), m_strSummary(summary)
{
}

bool KxMergeDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("NEWFILE"), &m_strName);
    LoadINI(1, QStringLiteral("FileMerge"));
    KxDialog::OnInitDialog();
    if (m_selection.list)
        CenterWindow(*this, m_selection.list);
    SetTextOf(kSummaryMergeDialog, m_strSummary);
    if (m_progress.Create(kProgress, this, 0))
        m_progress.ShowTimeEstimation(1);
    GotoDlgCtrl(GetDlgItem(kNameEdit));
    return false;
}

void KxMergeDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Text(dx, kNameEdit, m_strName);
}

int KxMergeDialog::ShowProcess(double percent)
{
    m_progress.SetPos(percent);
    return KxDialog::ShowProcess(percent);
}

void KxMergeDialog::Merge(const QString& newFile)
{
    // The progress model: files, total bytes, and six running values.
    double record[8] = {double(m_nFiles), m_dTotalSize < 0.5 ? 1.0 : m_dTotalSize, 0, 0, 0, 0, 0, 0};
    KxFileProgressOf<KxMergeDialog> progress(this);
    bool first = true;
    for (const QString& source : std::as_const(m_selection.paths)) {
        if (!GetContinueFlag() || KxFileAPI::IsDirectory(source, 0))
            continue;
        if (IsSameFile(source, newFile)) {
            const QString text = kxframework::Text(1245, QStringLiteral("Die Datei %s kann nicht auf sich selbst kopiert "
                                                                        "(oder verschoben) werden.|&Nächste Datei|&Abbrechen"));
            if (QueryBox(kTagMergeDialog, GetHelpID(), 1090, 1, text, Shortened(source)) != 1)
                return;
            continue;
        }
        int mode = 5;
        if (first && KxFileAPI::SizeOf(newFile) > 0.1) {
            const QString text = kxframework::Text(
                2092, QStringLiteral("Die Quelldatei %s soll auf die bereits existierende Zieldatei %s kopiert "
                                     "werden.|&Überschreiben|&Anhängen|A&bbrechen"));
            const auto answer = QueryBox(kTagMergeDialog, 0, 1080, 0, text, Shortened(source), Shortened(newFile));
            if (answer != 1 && answer != -2)
                return;
            mode = answer == 1 ? 4 : 5;
        }
        first = false;
        KxFileAPI::CopyTheFile(source, newFile, mode, 0, 1, 0, &progress, record, 1, KxFeedback::Default());
    }
}

void KxMergeDialog::OnOK()
{
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    if (!UpdateData(true))
        return;
    if (m_strName.trimmed().isEmpty()) {
        NothingDone(kTagMergeDialog);
        return;
    }
    SetTextOf(IDOK, kxframework::Text(1246, QStringLiteral("&Abbrechen")));
    StartProcess(kxframework::Text(1247, QStringLiteral("Soll die Datei-Kopie abgebrochen werden?| &Ja | &Nein")), 0);
    Merge(m_strFolder + m_strName);
    EndProcess(0);
    SaveINI(1);
    EndDialog(IDOK);
}
