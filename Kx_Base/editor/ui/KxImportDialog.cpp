/*
 * Asks for a file and has KxEditLineExec import it into the editor. The constructor loads the
 * stored names and the end-of-file choice, OnInitDialog shows them, and OnOK reads them back,
 * imports and saves. The caret position passed in serves only the info line here. OK is open or
 * grey according to the named file, which is looked at again after each change of the name.
 */
#include "editor/ui/KxImportDialog.h"

#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxEditLineExec.h"
#include "editor/ui/KxExportDialog.h"
#include "files/KxFileAPI.h"
#include "files/ui/KxFileDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

using namespace kxw;
using namespace kxw::tpl;

namespace KxImportDialogNames
{
constexpr int kHistoryEntries = 16;
} // namespace KxImportDialogNames

KXW_REGISTER_RESOURCES(KxImportDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxImportDialog::kTemplateId, u"Datei-Import").font(u"Microsoft Sans Serif", 8).size(260, 96)
                    .label(KxImportDialog::kInfoId, QString()).at(7, 7, 246, 9)
                    .label(-1, u"Import von &Datei:").at(7, 22, 100, 9)
                    .combo(KxImportDialog::kFileNameId, Group | TabStop).at(7, 33, 190, 100)
                    .button(KxImportDialog::kFileButtonId, u"&Datei...", TabStop).at(203, 32, 50, 14)
                    .check(KxImportDialog::kRemoveEofId, u"&EOF (ASCII 26) automatisch entfernen", Group | TabStop)
                    .at(7, 52, 246, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(149, 76, 50, 14)
                    .button(IDCANCEL, u"Abbrechen", TabStop).at(203, 76, 50, 14));
}

KXW_MAP(KxImportDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxImportDialog::kFileButtonId, &KxImportDialog::OnFile)
    .onControl(kxm::CBN_EDITCHANGE, KxImportDialog::kFileNameId, &KxImportDialog::OnFileNameChanged)
    .onControl(kxm::CBN_SELCHANGE, KxImportDialog::kFileNameId, &KxImportDialog::OnFileNameChanged);

KxImportDialog::KxImportDialog(int64 line, int64 column, KxEditCore* editor, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pEditor(editor), m_nLine(line), m_nColumn(column)
{
    // Set before the loading calls, so the default name remains when no history is stored. Each
    // entry needs its end mark, also a single one.
    m_strHistory = KxExportDialog::DefaultFileName() + QChar(KxEditBox::kLabelEnd);
    LoadINI(QStringLiteral("FILENAME"), &m_strHistory);
    LoadINI(QStringLiteral("EOFMODE"), &m_nRemoveEof);
    LoadINI(1, QStringLiteral("ImExDialog"));
}

bool KxImportDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    SetTextOf(kInfoId, Format(kxframework::Text(2281, QStringLiteral("Einfügestelle: Zeile %Id vor Spalte %Id")),
                              m_nLine + 1, m_nColumn + 1));
    m_FileBox.Create(kFileNameId, this);
    m_FileBox.SetLexicalSort();
    m_FileBox.SetAllLabels(m_strHistory, KxImportDialogNames::kHistoryEntries, 0);
    // The first entry of the history, up to its end mark, becomes the proposed name.
    m_FileBox.SetWindowText(m_strHistory.section(QChar(KxEditBox::kLabelEnd), 0, 0));
    SetCheckOf(kRemoveEofId, m_nRemoveEof ? 1 : 0);
    if (Ctrl* ok = GetDlgItem(IDOK)) ok->EnableWindow(KxFileAPI::IsExisting(m_FileBox.GetWindowText().trimmed()) != 0);
    return true;
}

void KxImportDialog::OnFileNameChanged()
{
    // Half a byte as the limit means that the file must hold at least 1 byte; a size of 0 or a
    // negative result greys OK.
    if (Ctrl* ok = GetDlgItem(IDOK)) ok->EnableWindow(KxFileAPI::SizeOf(m_FileBox.GetWindowText().trimmed()) > 0.5);
}

void KxImportDialog::OnFile()
{
    const QString name = m_FileBox.GetWindowText().trimmed();
    kxw::Trace(QStringLiteral("ImpoDlg::OnFile: FileName=%s"), name);
    KxFileDialog files(1, QString(), name, 0, QString(), this);
    files.m_pTitle = kxframework::Text(2282, QStringLiteral("Import von Datei"));
    if (files.DoModal() != IDOK) return;
    m_FileBox.SetWindowText(files.GetPathName());
    // The name was set by code and not typed, so the state of OK is brought up to date directly
    // instead of waiting for a notification.
    OnFileNameChanged();
}

// The history and the check box are read before the import and saved after it. IDOK says that the
// dialog was confirmed, not that text was inserted; without an editor nothing is imported.
void KxImportDialog::OnOK()
{
    m_strHistory = m_FileBox.GetAllLabels();
    m_nRemoveEof = GetCheckOf(kRemoveEofId);
    const QString name = m_FileBox.GetWindowText().trimmed();
    if (m_pEditor) KxEditLineExec(*m_pEditor, KxFeedback::Default()).ExecuteImport(name, m_nRemoveEof);
    SaveINI(1);
    EndDialog(IDOK);
}
