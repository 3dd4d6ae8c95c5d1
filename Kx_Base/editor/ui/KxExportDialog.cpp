#include "editor/ui/KxExportDialog.h"

#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCore.h"
#include "files/KxFileAPI.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "utilities/KxFrameworkText.h"

#include <cmath>

using namespace kxw;
using namespace kxw::tpl;

namespace KxExportDialogNames
{
constexpr int kHistoryEntries = 16;
/// Existing-file mode of the file dialog: ask overwrite, append or cancel.
constexpr int kAskOverwriteOrAppend = 2;
/// The editor's range flags of the three choices.
constexpr unsigned kRangeFlags[] = {0, 3, 16};

QString AbortQuestion()
{
    return kxframework::Text(2264, QStringLiteral("Soll der Daten-Export abgebrochen werden?|&Ja|&Nein"));
}
} // namespace KxExportDialogNames

KXW_REGISTER_RESOURCES(KxExportDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxExportDialog::kTemplateId, u"Datei-Export").font(u"Microsoft Sans Serif", 8).size(260, 182)
                    .group(-1, u"Exportieren").at(7, 4, 246, 50)
                        .radio(KxExportDialog::kWholeId, u"&Ganze Datei", Group | TabStop).at(14, 15, 232, 10)
                        .radio(KxExportDialog::kAreaId, u"&Markierter Bereich").at(14, 27, 232, 10)
                        .radio(KxExportDialog::kLinesId, u"Markierte &Zeilen").at(14, 39, 232, 10).end()
                    .label(-1, u"Export auf &Datei:").at(7, 60, 100, 9)
                    .combo(KxExportDialog::kFileNameId, TabStop).at(7, 71, 190, 100)
                    .button(KxExportDialog::kFileButtonId, u"&Datei...", TabStop).at(203, 70, 50, 14)
                    .group(-1, u"Vorhandene Datei").at(7, 89, 246, 26)
                        .radio(KxExportDialog::kOverwriteId, u"&Überschreiben", Group | TabStop).at(14, 100, 100, 10)
                        .radio(KxExportDialog::kAppendId, u"&Anhängen").at(130, 100, 100, 10).end()
                    .check(KxExportDialog::kBinaryId, u"&Binäre Ausgabe (Zeilenende original)", Group | TabStop)
                    .at(7, 120, 246, 10)
                    .check(KxExportDialog::kCutId, u"E&xportierten Text ausschneiden", TabStop).at(7, 132, 246, 10)
                    .placeholder(KxExportDialog::kProgressId, Kind::Progress).at(7, 146, 246, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(149, 162, 50, 14)
                    .button(IDCANCEL, u"Abbrechen", TabStop).at(203, 162, 50, 14));
}

KXW_MAP(KxExportDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxExportDialog::kFileButtonId, &KxExportDialog::OnFile)
    .onControlRange(kxm::BN_CLICKED, KxExportDialog::kWholeId, KxExportDialog::kLinesId,
                    &KxExportDialog::OnRangeChanged)
    .onControl(kxm::CBN_EDITCHANGE, KxExportDialog::kFileNameId, &KxExportDialog::OnFileNameChanged)
    .onControl(kxm::CBN_SELCHANGE, KxExportDialog::kFileNameId, &KxExportDialog::OnFileNameChanged);

KxExportDialog::KxExportDialog(KxEditCore* editor, Wnd* parent, Exporter exporter)
    : KxDialog(kTemplateId, parent), m_pEditor(editor), m_exporter(std::move(exporter))
{
    m_strHistory = DefaultFileName() + QChar(KxEditBox::kLabelEnd);
    LoadINI(QStringLiteral("FILENAME"), &m_strHistory);
    LoadINI(QStringLiteral("BINARY"), &m_nBinary);
    LoadINI(QStringLiteral("CUTMODE"), &m_nCutMode);
    LoadINI(QStringLiteral("SELTYPE"), &m_nSelType);
    LoadINI(1, QStringLiteral("ImExDialog"));
}

KxExportDialog::~KxExportDialog() = default;

QString KxExportDialog::DefaultFileName()
{
    return KxFileAPI::GetDefaultDir() + QStringLiteral("A.TMP");
}

int KxExportDialog::Run(KxEditCore& editor, Wnd* parent, Exporter exporter)
{
    KxEditBase* base = editor.GetEditBase();
    if (!base) return 0;
    if (base->CharsInDoc() == 0) {
        editor.WarningBeep();
        return 0;
    }
    KxExportDialog dialog(&editor, parent, std::move(exporter));
    return dialog.DoModal() == IDOK ? 1 : 0;
}

bool KxExportDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    m_FileBox.Create(kFileNameId, this);
    m_FileBox.SetLexicalSort();
    m_FileBox.SetAllLabels(m_strHistory, KxExportDialogNames::kHistoryEntries, 0);
    m_Progress.Create(kProgressId, this, 0);
    ShowSelectionChoices();
    ChooseAvailableRange();
    UpdateRangeOptions();
    UpdateOpenState();
    GotoDlgCtrl(kFileNameId, 0);
    return false; // the focus is on the file name
}

void KxExportDialog::ShowSelectionChoices()
{
    KxEditCore::SelRecord record;
    m_nSelFlags = m_pEditor ? m_pEditor->GetSelFlags(&record) : 0;
    const unsigned kind = m_nSelFlags & 3u;
    m_bAreaAvailable = kind != 0;
    m_bLinesAvailable = (m_nSelFlags & 16u) != 0;
    if (kind == 1)
        SetTextOf(kAreaId, kxw::Format(kxframework::Text(2261, QStringLiteral("&Markierter Block (Zeile %Id - %Id)")),
                                       record.line1 + 1, record.line2 + 1));
    else if (kind == 2)
        SetTextOf(kAreaId,
                  kxw::Format(kxframework::Text(2266, QStringLiteral("&Markierte Spalte (Zeile %Id - %Id: Breite %d)")),
                              record.line1 + 1, record.line2 + 1, int(record.col2 - record.col1)));
    if (m_bLinesAvailable)
        SetTextOf(kLinesId, kxw::Format(kxframework::Text(2262, QStringLiteral("Markierte &Zeilen (%Id)")),
                                        record.markedLines));
    if (Wnd* area = GetDlgItem(kAreaId)) area->EnableWindow(m_bAreaAvailable != 0);
    if (Wnd* lines = GetDlgItem(kLinesId)) lines->EnableWindow(m_bLinesAvailable != 0);
}

void KxExportDialog::ChooseAvailableRange()
{
    const bool available[] = {true, m_bAreaAvailable != 0, m_bLinesAvailable != 0};
    int choice = m_nSelType;
    if (choice <= 0 || choice > 2 || !available[choice]) choice = m_bLinesAvailable ? 2 : m_bAreaAvailable ? 1 : 0;
    m_nSelType = choice;
    for (int i = 0; i < 3; ++i) SetCheckOf(kWholeId + i, i == choice ? 1 : 0);
}

int KxExportDialog::ChosenRange() const
{
    const int choice = GetRadioOf(kWholeId);
    return choice >= 0 && choice <= 2 ? choice : 0;
}

void KxExportDialog::UpdateRangeOptions()
{
    const int range = ChosenRange();
    const bool lineBlock = range == 1 && (m_nSelFlags & 3u) == 1;
    Wnd* binary = GetDlgItem(kBinaryId);
    if (binary && binary->IsWindowEnabled() && !lineBlock) m_nBinary = GetCheckOf(kBinaryId);
    SetCheckOf(kBinaryId, lineBlock ? m_nBinary : range == 0 ? 1 : 0);
    if (binary) binary->EnableWindow(lineBlock);
    SetCheckOf(kCutId, range == 1 ? m_nCutMode : 0);
    if (Wnd* cut = GetDlgItem(kCutId)) cut->EnableWindow(range == 1);
}

void KxExportDialog::UpdateOpenState()
{
    const bool exists = KxFileAPI::SizeOf(m_FileBox.GetWindowText().trimmed()) > 0;
    const bool append = !exists || m_nOpenMode == kAppend;
    SetCheckOf(kAppendId, append ? 1 : 0);
    SetCheckOf(kOverwriteId, append ? 0 : 1);
    for (const int id : {kAppendId, kOverwriteId})
        if (Wnd* choice = GetDlgItem(id)) choice->EnableWindow(exists);
}

void KxExportDialog::OnRangeChanged(unsigned /*id*/)
{
    if (GetDlgItem(kCutId) && GetDlgItem(kCutId)->IsWindowEnabled()) m_nCutMode = GetCheckOf(kCutId);
    UpdateRangeOptions();
}

void KxExportDialog::OnFileNameChanged()
{
    UpdateOpenState();
}

void KxExportDialog::OnFile()
{
    const QString name = m_FileBox.GetWindowText().trimmed();
    kxw::Trace(QStringLiteral("ExpoDlg::OnFile: FileName=%s"), name);
    KxFileDialog files(0, QString(), name, KxFileDialog::kOverwritePrompt, QString(), this);
    files.m_pTitle = kxframework::Text(2265, QStringLiteral("Export auf Datei"));
    files.m_ExistMode = KxExportDialogNames::kAskOverwriteOrAppend;
    if (m_pEditor && m_pEditor->GetEditBase()) files.m_Encoding = m_pEditor->GetEditBase()->GetEncoding();
    if (files.DoModal() != IDOK) return;
    m_FileBox.SetWindowText(files.GetPathName());
    m_nOpenMode = files.m_SaveMode == KxFileDialog::kSaveOverwrite ? kCreate : kAppend;
    UpdateOpenState();
}

KxExportDialog::Request KxExportDialog::CurrentRequest() const
{
    Request request;
    const int range = ChosenRange();
    request.flags = KxExportDialogNames::kRangeFlags[range];
    request.path = m_FileBox.GetWindowText().trimmed();
    request.openMode = GetCheckOf(kOverwriteId) ? kCreate : kAppend;
    request.withLineEnds = GetCheckOf(kBinaryId);
    request.deleteAfter = range == 1 ? GetCheckOf(kCutId) : 0;
    return request;
}

void KxExportDialog::OnOK()
{
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    const Request request = CurrentRequest();
    if (request.path.isEmpty()) {
        OnFile();
        return;
    }
    m_nSelType = ChosenRange();
    if (GetDlgItem(kBinaryId)->IsWindowEnabled()) m_nBinary = request.withLineEnds;
    if (m_nSelType == 1) m_nCutMode = request.deleteAfter;
    m_nAppend = request.openMode == kAppend ? 1 : 0;
    m_strHistory = m_FileBox.GetAllLabels();
    SetTextOf(IDOK, kxframework::Text(2263, QStringLiteral("&Abbrechen")));
    StartProcess(KxExportDialogNames::AbortQuestion(), 0);
    if (m_exporter) {
        KxDialogFeedback progress(this);
        m_exporter(request, progress);
    }
    EndProcess(0);
    SaveINI(1);
    EndDialog(IDOK);
}

int KxExportDialog::ShowProcess(double percent)
{
    if (m_Progress.IsWindow()) m_Progress.SetPos(std::round(percent));
    return KxDialog::ShowProcess(percent);
}
