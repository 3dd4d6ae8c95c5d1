/*
 * Shows the export dialog, keeps a preview line up to date and writes the list's rows to a text
 * file. OnInitDialog fills one box per column so that the selection index equals the element
 * number. From then on the update handler compares the controls with m_cSeparator, m_nPreviewRow
 * and m_Assignment and renews the preview when one differs. OnOK reads the same controls once
 * more, checks the assignment, writes the file and saves the settings, in that order.
 */
#include "list/ui/KxListExportDialog.h"

#include "files/KxFile.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "list/KxListImExFormat.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <QDateTime>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
// String table ids. 2866, 2867 and 2869 are also control ids of the dialog below; strings and
// controls are looked up separately, so the numbers do not clash.
constexpr unsigned kNoExport = 2866;
constexpr unsigned kElementText = 2867;
constexpr unsigned kElementConflict = 2868;
constexpr unsigned kHeaderText = 2869;
constexpr int kDashes = 85;
/// Existing-file mode of the file dialog: ask "&Überschreiben", "&Daten anhängen" or "&Abbrechen".
constexpr int kExportExistMode = 2;

QString StringOfListExportDialog(unsigned id)
{
    QString text;
    StringTable::Load(id, text);
    return text;
}
} // namespace

KXW_REGISTER_RESOURCES(KxListExportDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(2861, u"Export auf Datei").font(u"Microsoft Sans Serif", 8)
                    .button(2862, u"&Datei...").edit(2863, u"", Style(ws::EsReadOnly))
                    .label(-1, u"&Separator").dropList(2865, TabStop)
                    .group(2866, u"Zuordnung der Spalten").label(2841, u"").dropList(2871, TabStop).end()
                    .label(2869, u"&Listenzeile").edit(2867, u"")
                    .spin(2813, Style(ws::UdsSetBuddyInt | ws::UdsAlignRight | ws::UdsArrowKeys))
                    .edit(2870, u"", Style(ws::EsReadOnly))
                    .check(2864, u"&Kommentarzeilen ausgeben")
                    .defButton(IDOK, u"OK").button(IDCANCEL, u"Abbrechen"));
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kNoExport), QStringLiteral("Kein Export"));
    r.AddString(module, int(kElementText), QStringLiteral("Dateielement (%d)"));
    r.AddString(module, int(kElementConflict),
                QStringLiteral("Das Dateielement Nummer (%d) wird von %d verschiedenen Spalten der Liste erzeugt. "
                               "Bitte bereinigen Sie den Widerspruch."));
    r.AddString(module, int(kHeaderText),
                QStringLiteral("! Folgende Daten wurden am %s um %s als Export einer Dialogliste erzeugt."));
}

KXW_MAP(KxListExportDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxListImExDialog::kFileButtonId, &KxListExportDialog::OnFile)
    .onUpdateUI(KxListExportDialog::kPreviewId, &KxListExportDialog::OnUpdatePreview);

// The preview row counts from 1: current row 4 gives 5, and -1 falls back to 1. The suffix
// "_Export" keeps this assignment apart from the import dialog's.
KxListExportDialog::KxListExportDialog(Wnd* list, const QString& prompts, int columns, const QStringList& rows,
                                       int currentRow, const QString& name, char16_t separator)
    : KxListImExDialog(kTemplateId, list, prompts, columns, name + QStringLiteral("_Export"), kMaxElements),
      m_Rows(rows), m_nPreviewRow(currentRow >= 0 ? currentRow + 1 : 1), m_cSeparator(separator)
{
}

bool KxListExportDialog::OnInitDialog()
{
    PlaceAtList();
    KxDialog::OnInitDialog();
    // Has to run before the loop, because Combo() can find the boxes of the later columns only
    // once they are made.
    MakeAssignmentBoxes();
    const QString none = StringOfListExportDialog(kNoExport);
    const QString element = StringOfListExportDialog(kElementText);
    for (int column = 0; column < m_nColumns; ++column) {
        ComboBox* combo = Combo(column);
        if (!combo)
            continue;
        // Entry 0 is "Kein Export" and entry i is element i, so ReadAssignment can take the
        // selection index as the element number: index 3 reads "Dateielement (3)".
        combo->AddString(none);
        for (int i = 1; i <= kMaxElements; ++i)
            combo->AddString(kxw::Format(element, i));
        combo->SetCurSel(m_Assignment.value(column));
    }
    FillSeparators(m_cSeparator);
    if (auto* spin = GetDlgItemAs<SpinCtrl>(kLineSpinId)) {
        spin->SetRange(1, int(m_Rows.size()));
        spin->SetPos(m_nPreviewRow);
    }
    // Forces the first preview. At this point the controls can match the members exactly, and the
    // handler would then leave the field empty.
    m_bChanged = true;
    return true;
}

void KxListExportDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Text(dx, kFileNameId, m_strFileName);
    DDX_Check(dx, kCommentCheckId, m_nComment);
}

void KxListExportDialog::OnUpdatePreview(CmdUI*)
{
    const char16_t separator = SelectedSeparator();
    if (separator == 0 || m_Rows.isEmpty())
        return;
    const int row = int(GetInt(GetTextOf(kLineFieldId)));
    // A number outside 1 to the row count keeps the last valid row: with 20 rows, typing 25 leaves
    // the preview where it was.
    const int previewRow = row >= 1 && row <= m_Rows.size() ? row : m_nPreviewRow;
    // ReadAssignment overwrites m_Assignment, so the old state is copied first for the comparison.
    const QList<int> before = m_Assignment;
    ReadAssignment();
    if (!m_bChanged && separator == m_cSeparator && previewRow == m_nPreviewRow && before == m_Assignment)
        return;
    m_bChanged = false;
    m_cSeparator = separator;
    m_nPreviewRow = previewRow;
    // Quoting is decided from all rows, not just the one shown, as WriteFile does it too; the
    // preview therefore matches the written line.
    m_bQuote = KxListImExFormat::NeedsQuotes(m_cSeparator, m_Rows, m_nColumns, m_Assignment) ? 1 : 0;
    SetTextOf(kPreviewId, KxListImExFormat::ExportLine(m_Rows[m_nPreviewRow - 1], m_Assignment, m_cSeparator, m_bQuote));
}

void KxListExportDialog::OnFile()
{
    KxFileDialog files(0, QString(), FullFileName(), KxFileDialog::kOverwritePrompt, QString(), this);
    files.m_pTitle = GetWindowText();
    files.m_ExistMode = kExportExistMode;
    if (files.DoModal() != IDOK)
        return;
    // Set only after IDOK, so cancelling keeps the former file and mode. WriteFile passes the mode
    // on to KxFile::Open.
    m_strFileName = files.GetPathName();
    m_nOpenMode = files.m_SaveMode;
    SetTextOf(kFileNameId, m_strFileName);
    GotoDlgCtrl(IDOK, 0);
}

int KxListExportDialog::CheckAssignment()
{
    // Starts at 1 because 0 means no export and may be given to several columns. An assignment of
    // 1, 2, 2 stops at element 2 with a count of 2.
    for (int element = 1; element <= kMaxElements; ++element) {
        const qsizetype count = m_Assignment.count(element);
        if (count > 1) {
            QueryBox(QStringLiteral("ListCore"), kTemplateId, 1090, 0, kElementConflict, element, int(count));
            return 0;
        }
    }
    return 1;
}

int KxListExportDialog::WriteFile()
{
    KxFile file;
    if (!file.Open(m_strFileName, m_nOpenMode, 13, 26))
        return 0;
    // Computed again because OnOK has just re-read the separator and the assignment, which may
    // differ from those of the last preview.
    m_bQuote = KxListImExFormat::NeedsQuotes(m_cSeparator, m_Rows, m_nColumns, m_Assignment) ? 1 : 0;
    bool written = true;
    if (m_nComment) {
        // The leading '!' is the mark by which the import dialog recognises comment lines.
        const QString dashes = u'!' + QString(kDashes, u'-');
        KxTime now;
        now.SetTimeValue(QDateTime::currentSecsSinceEpoch());
        // The chain stops at the first write that fails, and written then keeps the row loop from
        // starting.
        written = file.Write(dashes) && file.Write(kxw::Format(StringOfListExportDialog(kHeaderText), now.FormatDate(), now.FormatTime())) &&
                  file.Write(KxListImExFormat::ElementLine(m_Prompts, m_Assignment, m_cSeparator, m_bQuote)) &&
                  file.Write(dashes);
    }
    for (qsizetype row = 0; written && row < m_Rows.size(); ++row)
        written = file.Write(KxListImExFormat::ExportLine(m_Rows[row], m_Assignment, m_cSeparator, m_bQuote)) != 0;
    file.Close(1);
    return 1;
}

void KxListExportDialog::OnOK()
{
    // Without a file, OK only opens the file selection; writing takes a second OK.
    if (m_strFileName.isEmpty()) {
        OnFile();
        return;
    }
    if (!UpdateData(true))
        return;
    m_cSeparator = SelectedSeparator();
    ReadAssignment();
    if (m_cSeparator == 0) {
        QueryBox(QStringLiteral("ListCore"), kTemplateId, 1090, 0, QStringLiteral("Bitte wählen Sie einen Separator."));
        GotoDlgCtrl(kSeparatorComboId, 0);
        return;
    }
    // The check comes first so that a contradictory assignment does not open the file. If either
    // step returns 0, the dialog stays open and the settings are not saved.
    if (!CheckAssignment() || !WriteFile())
        return;
    SaveSettings();
    EndDialog(IDOK);
}
