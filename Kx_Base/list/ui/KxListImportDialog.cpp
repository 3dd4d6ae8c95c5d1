/*
 * Lets the user choose a text file and map its elements to the list's columns. OnFile finds the
 * line end and the first data line, resets the separator and calls RefreshPreview, which splits
 * the sample line and refills the boxes from m_Assignment. A change of the sample line or the
 * separator leads to RefreshPreview again. m_bReady holds it back while the code itself fills the
 * fields, and OnOK finally reads the boxes and stores the assignment.
 */
#include "list/ui/KxListImportDialog.h"

#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "list/KxListImExFormat.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"

using namespace kxw;
using namespace kxw::tpl;

namespace
{
constexpr unsigned kNoDataLines = 2864;
constexpr unsigned kNoImport = 2865;
// Upper limit of the spin control only; RefreshPreview finds out by reading whether a line exists.
constexpr int kMaxSampleLine = 32000000;

// Empty lines and lines starting with '!' carry no data. This applies whatever the comment check
// box says.
bool IsDataLine(const QString& line)
{
    return !line.isEmpty() && !line.startsWith(u'!');
}

/// The first data line of the file (from 1), 0 when it has none or cannot be read.
int FirstDataLine(const QString& fileName, char16_t lineEnd)
{
    KxFile file;
    if (!file.Open(fileName, 1, lineEnd, 26))
        return 0;
    QString text;
    int first = 0;
    // Reading ends at the first data line or at the first negative result. For the lines "! x", ""
    // and "a|b" the result is 3.
    for (uint64_t line = 1; first == 0 && file.Read(text, line, 0) >= 0; ++line) {
        if (IsDataLine(text))
            first = int(line);
    }
    file.Close(1);
    return first;
}
} // namespace

KXW_REGISTER_RESOURCES(KxListImportDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(2860, u"Import von Datei").font(u"Microsoft Sans Serif", 8)
                    .button(2862, u"&Datei...").edit(2863, u"", Style(ws::EsReadOnly))
                    .check(2864, u"&Ignoriere Kommentarzeilen")
                    .label(-1, u"&Separator").dropList(2865, TabStop)
                    .group(2866, u"Zuordnung der Spalten")
                        .label(-1, u"&Zeile in Datei").edit(2867, u"", Disabled)
                        .spin(2813, Disabled | Style(ws::UdsSetBuddyInt | ws::UdsAlignRight | ws::UdsArrowKeys))
                        .label(2841, u"").dropList(2871, TabStop).end()
                    .check(2868, u"&Liste überschreiben")
                    .defButton(IDOK, u"OK").button(IDCANCEL, u"Abbrechen"));
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kNoDataLines),
                QStringLiteral("Die Datei ist entweder ganz leer oder sie enthält nur Kommentarzeilen."));
    r.AddString(module, int(kNoImport), QStringLiteral("Kein Import"));
}

KXW_MAP(KxListImportDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxListImExDialog::kFileButtonId, &KxListImportDialog::OnFile)
    .onControl(kxm::CBN_SELCHANGE, KxListImExDialog::kSeparatorComboId, &KxListImportDialog::OnSeparatorChange)
    .onControl(kxm::EN_CHANGE, KxListImExDialog::kLineFieldId, &KxListImportDialog::RefreshPreview);

// Replacing is preset only when the list has exactly one row.
KxListImportDialog::KxListImportDialog(Wnd* list, const QString& prompts, int columns, int rows, const QString& name)
    : KxListImExDialog(kTemplateId, list, prompts, columns, name + QStringLiteral("_Import"),
                       KxListImExFormat::kMaxElements),
      m_nRows(rows), m_bReplace(rows == 1 ? 1 : 0)
{
}

bool KxListImportDialog::OnInitDialog()
{
    PlaceAtList();
    KxDialog::OnInitDialog();
    MakeAssignmentBoxes();
    FillSeparators(0);
    // An empty list has nothing to replace, so the check box is disabled.
    if (Ctrl* replace = GetDlgItem(kReplaceCheckId))
        replace->EnableWindow(m_nRows > 0);
    if (auto* spin = GetDlgItemAs<SpinCtrl>(kLineSpinId)) {
        spin->SetRange(1, kMaxSampleLine);
        spin->SetPos(m_nSampleLine);
    }
    // Set last: filling the line field above announces a change, which must not reach
    // RefreshPreview before the dialog is complete.
    m_bReady = true;
    return true;
}

void KxListImportDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Text(dx, kFileNameId, m_strFileName);
    DDX_Check(dx, kCommentCheckId, m_nComment);
    DDX_Text(dx, kLineFieldId, m_nSampleLine);
    DDX_Check(dx, kReplaceCheckId, m_bReplace);
}

void KxListImportDialog::OnFile()
{
    KxFileDialog files(1, QString(), FullFileName(), 0, QString(), this);
    files.m_pTitle = GetWindowText();
    if (files.DoModal() != IDOK)
        return;
    const QString chosen = files.GetPathName();
    char16_t lineEnd = 13;
    // Called for the line end it can store in lineEnd; the result is not used.
    KxFileAPI::LinesInFile(chosen, &lineEnd, 1, 0);
    const int first = FirstDataLine(chosen, lineEnd);
    // The file is tested through local variables, so a file without data lines leaves the previous
    // choice untouched.
    if (first == 0) {
        QueryBox(QStringLiteral("ListCore"), kTemplateId, 1090, 0, kNoDataLines);
        return;
    }
    // Writing the line field would otherwise start RefreshPreview at once. It would detect and
    // select a separator, FillSeparators(0) would clear that selection again, and the later call
    // would not detect anew because m_cSeparator is no longer 0.
    m_bReady = false;
    m_strFileName = chosen;
    m_cLineEnd = lineEnd;
    m_nSampleLine = first;
    // 0 makes RefreshPreview detect the separator for the new file instead of keeping the old
    // file's.
    m_cSeparator = 0;
    for (int id : {kLineFieldId, kLineSpinId}) {
        if (Ctrl* control = GetDlgItem(id))
            control->EnableWindow(true);
    }
    SetTextOf(kFileNameId, m_strFileName);
    SetTextOf(kLineFieldId, QString::number(m_nSampleLine));
    FillSeparators(0);
    m_bReady = true;
    RefreshPreview();
    GotoDlgCtrl(IDOK, 0);
}

void KxListImportDialog::OnSeparatorChange()
{
    m_cSeparator = SelectedSeparator();
    RefreshPreview();
}

void KxListImportDialog::RefreshPreview()
{
    if (!m_bReady || m_strFileName.isEmpty())
        return;
    m_nSampleLine = int(GetInt(GetTextOf(kLineFieldId)));
    // The line number and the check box are read straight from the controls, because no UpdateData
    // has run at this point.
    m_nComment = GetCheckOf(kCommentCheckId);
    KxFile file;
    QString line;
    // The number is tested before the file is opened, so 0 or a negative value never reaches the
    // unsigned line argument.
    const bool read = m_nSampleLine > 0 && file.Open(m_strFileName, 0, m_cLineEnd, 26) &&
                      file.Read(line, uint64_t(m_nSampleLine), 0) >= 0;
    file.Close(1);
    if (!read)
        return;
    // A line without data only beeps; the boxes keep the elements of the last usable line.
    if (line.isEmpty() || (m_nComment && line.startsWith(u'!'))) {
        Beep::Current().MessageBeep(MB_ICONWARNING);
        return;
    }
    // Detection runs only while no separator is set, so a separator chosen by the user survives a
    // change of the sample line.
    if (m_cSeparator == 0) {
        m_cSeparator = KxListImExFormat::DetectSeparator(line);
        FillSeparators(m_cSeparator);
    }
    const QStringList elements = KxListImExFormat::SplitLine(line, m_cSeparator);
    QString none;
    StringTable::Load(kNoImport, none);
    for (int column = 0; column < m_nColumns; ++column) {
        ComboBox* combo = Combo(column);
        if (!combo)
            continue;
        combo->ResetContent();
        combo->AddString(none);
        // arg() applies to the suffix alone, so a "%1" inside the file's text is not replaced. The
        // elements "x" and "y" appear as "x (1)" and "y (2)", at indexes 1 and 2.
        for (int i = 0; i < elements.size(); ++i)
            combo->AddString(elements[i] + QStringLiteral(" (%1)").arg(i + 1));
        const int element = m_Assignment.value(column);
        // An element beyond this line shows as "Kein Import", but m_Assignment keeps it: element 5
        // is hidden by a line of three elements and comes back with a line of six.
        combo->SetCurSel(element <= elements.size() ? element : 0);
    }
}

void KxListImportDialog::OnOK()
{
    if (m_strFileName.isEmpty()) {
        OnFile();
        return;
    }
    if (!UpdateData(true))
        return;
    // The separator needs no reading here, since OnSeparatorChange and RefreshPreview keep
    // m_cSeparator current.
    ReadAssignment();
    SaveSettings();
    EndDialog(IDOK);
}
