// KxPlanAreasDialog: saving and loading the table, closing, and the frame parameters and paper formats of a cut.

#include "sheet/ui/KxPlanAreasDialog.h"

#include "app/KxCoreServices.h"
#include "document/KxSheetCutOverview.h"
#include "app/KxReports.h"
#include "files/KxFile.h"
#include "files/ui/KxFileDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/ui/KxPAreasOverviewDlg.h"
#include "sheet/KxParams.h"
#include "sheet/KxPlanAreasFile.h"
#include "utilities/KxFeedback.h"

namespace kxplanareasdialogfile
{
const QString kModule = QStringLiteral("FrameDlg");
const QString kTableFilter = QStringLiteral("Tabelle der Planausschnitte (*.PA)|*.PA||");
const QString kParamsFilter = QStringLiteral("Rahmenparameter (*.FRM)|*.FRM||");
// The button captions follow the question after the bars; OnLoad and MayEnd both take the answer 1
// as the wish to save.
const QString kModifiedQuestion =
    QStringLiteral("Die Tabelle wurde verändert. Möchten Sie die Änderungen speichern?|&Ja|&Nein");
// These are parameter numbers handed to Param(), not sizes. The four margin numbers are repeated
// in the namespace of the dialog's plan part, and the two sets must stay equal.
constexpr int kRightMargin = 1;
constexpr int kLeftMargin = 2;
constexpr int kTopMargin = 5;
constexpr int kBottomMargin = 6;
constexpr int kFoldLength = 8;
constexpr int kPunchMargin = 11;
} // namespace kxplanareasdialogfile

// ---- Saving -----------------------------------------------------------------------------------------------------

bool KxPlanAreasDialog::CheckRows()
{
    QString errors;
    // The last row is left out of the check: with four rows only rows 0 to 2 are tested, so an
    // incomplete last row does not block saving.
    for (int row = 0; row + 1 < GetRowCount(); ++row) {
        const QString text = GetRow(row);
        // Each failing row adds a line break and its first field, the text before the first bar,
        // so one message lists them all. An empty string therefore means no errors.
        if (!KxPlanAreasFile::IsCompleteRow(text)) errors += u'\n' + text.section(u'|', 0, 0);
    }
    if (errors.isEmpty()) return true;
    Feedback().Ask(kxplanareasdialogfile::kModule, 0, 0, 0,
                   QStringLiteral("In der Tabelle wurden bei folgenden Blattschnitten Fehler entdeckt:\n%s"), errors);
    Redraw();
    return false;
}

// Returns what SaveTable reports; a result of zero or less counts as not written.
int KxPlanAreasDialog::SaveTo(const QString& path)
{
    const int written = KxPlanAreasFile::SaveTable(path, Rows(), Feedback());
    // A file that could not be written keeps the table marked as changed.
    if (written > 0) m_modified = false;
    return written;
}

// The result is false only when CheckRows finds incomplete rows. A cancelled dialog or a failed
// write still returns true, so a caller that must know whether the table reached the disk has to
// look at m_modified, as MayEnd does.
bool KxPlanAreasDialog::Save()
{
    if (!CheckRows()) return false;
    KxFileDialog dialog(0, QString(), m_lastFile, KxFileDialog::kOverwritePrompt, kxplanareasdialogfile::kTableFilter,
                        this);
    dialog.m_pTitle = QStringLiteral("Blattschnitte speichern");
    dialog.m_nFilterIndex = 1;
    if (dialog.DoModal() == IDOK) {
        // The chosen path has to be stored first, because SaveTo is then called with m_lastFile.
        StoreLastFile(dialog.GetPathName());
        SaveTo(m_lastFile);
        ShowValues();
    }
    ResetClickMode();
    return true;
}

void KxPlanAreasDialog::OnSave()
{
    Save();
}

// ---- Loading ----------------------------------------------------------------------------------------------------

int KxPlanAreasDialog::LoadFrom(const QString& path)
{
    KxPlanAreasFile::LoadContext context;
    context.sheetScaleNumber = SheetScaleNumber();
    for (const KxPlanAreasTable::PaperFormat& format : m_formats)
        context.formatNames << format.name;
    // LoadTable works on a local copy of the rows. The list is filled from it only after at least
    // one valid row was reported, so a failed load leaves the shown table and m_modified as they
    // were.
    QStringList rows = Rows();
    const KxPlanAreasFile::Load load = KxPlanAreasFile::LoadTable(path, rows, context, Feedback());
    if (load.chooseAgain) {
        Redraw();
        // The command of the load button is posted instead of calling OnLoad directly. The running
        // OnLoad can finish its redraw and click mode reset before the file dialog opens again,
        // and repeated choices do not nest.
        PostMessage(kxm::WM_COMMAND, kLoadButton, 0);
        return 0;
    }
    if (load.valid <= 0) return 0;
    // The list must be filled before ReadRow, which takes the current row of the new table.
    FillList(rows, load.current);
    ReadRow();
    Enable(kSaveButton, true);
    Enable(kOverviewButton, true);
    if (!m_locked) SetLocked(true);
    ShowValues();
    if (load.showReport)
        if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->ShowErrorReport();
    // Cleared last, so that the freshly loaded table counts as unchanged whatever the steps above
    // did to the flag.
    m_modified = false;
    return load.valid;
}

void KxPlanAreasDialog::OnLoad()
{
    if (m_modified) {
        if (Feedback().Ask(kxplanareasdialogfile::kModule, 0, 0, 0, kxplanareasdialogfile::kModifiedQuestion) == 1) {
            Redraw();
            Save();
        }
        m_modified = false;
    }
    KxFileDialog dialog(1, QString(), m_lastFile, KxFileDialog::kFileMustExist, kxplanareasdialogfile::kTableFilter,
                        this);
    dialog.m_pTitle = QStringLiteral("Blattschnitte laden");
    dialog.m_nFilterIndex = 1;
    if (dialog.DoModal() == IDOK) {
        StoreLastFile(dialog.GetPathName());
        LoadFrom(m_lastFile);
    }
    Redraw();
    ResetClickMode();
}

// ---- Closing ----------------------------------------------------------------------------------------------------

int KxPlanAreasDialog::MayEnd(KxFeedback& feedback)
{
    // The result 1 lets the dialog end and 0 keeps it open. Any answer other than 1 gives up the
    // changes and also lets it end.
    if (!m_modified) return 1;
    if (feedback.Ask(kxplanareasdialogfile::kModule, 0, 0, 0, kxplanareasdialogfile::kModifiedQuestion) != 1) return 1;
    Save();
    // A refused or cancelled save leaves the table changed: it stays with the task.
    return m_modified ? 0 : 1;
}

void KxPlanAreasDialog::OnClose()
{
    if (!MayEnd(Feedback())) return;
    // The factor is fetched from the list before the task ends and before SaveINI runs.
    if (m_pList) m_factor = m_pList->GetFactor();
    EndTask();
    SaveINI(1);
    // The qualified call goes straight to the base class. An unqualified one would reach the
    // override below, which calls OnClose again without end.
    KxDrawDialog::OnCancel();
}

void KxPlanAreasDialog::OnCancel()
{
    // Cancelling takes the same way as closing, so the question about unsaved changes is asked
    // here too.
    OnClose();
}

// ---- Overview plan ----------------------------------------------------------------------------------------------

void KxPlanAreasDialog::OnOverview()
{
    ResetClickMode();
    KxPAreasOverviewDlg dialog(this);
    const std::intptr_t result = dialog.DoModal();
    kxw::Trace(QStringLiteral("KxPAreasOverviewDlg: Res=%Id"), static_cast<long long>(result));
    if (result != IDOK || !m_pDocument || !m_pSheet) return;
    KxSheetCutOverview::Options options;
    options.name = dialog.GetName();
    options.scaleNumber = dialog.GetScale();
    options.textHeightMm = dialog.GetTextSize();
    // The names stand 3.7 pixels of the last preview from the first corner (at 10 pixels per cm without one).
    const double pixels = m_view[2] + m_view[3] > 0.0 ? m_view[2] + m_view[3] : 20.0;
    // 7.4 is twice 3.7 because the divisor is the sum of two view factors. With the fallback of 20
    // the offset is 7.4 / 20 = 0.37 before it is converted to a world length.
    options.labelOffset = m_pSheet->PlanToUtmLength(7.4 / pixels);
    // The message below appears only after a successful build; a failure ends the method without
    // one.
    if (!KxSheetCutOverview::Build(*m_pDocument, m_pSheet->GetLayers(), Cuts(), options)) return;
    Feedback().Ask(kxplanareasdialogfile::kModule, 0, 0, 0,
                   QStringLiteral("Es wurde ein Übersichtsplan der Blattschnitte erstellt.\n\nNach dem Beenden des "
                                  "Dialogs steht der Übersichtsplan '%s' in der Planliste zur Verfügung."),
                   options.name);
}

// ---- Frame parameters -------------------------------------------------------------------------------------------

bool KxPlanAreasDialog::LoadFrameParams(const QString& path)
{
    if (!m_pParams || path.isEmpty()) return false;
    {
        // The file is opened and closed again only to learn whether it can be read. This comes
        // before the reset, so an unreadable file leaves the current parameters and
        // m_lastParamsFile untouched.
        KxFile probe;
        if (!probe.Open(path, 0, 13, 26)) return false;
        probe.Close(1);
    }
    m_pParams->InitParameters(0, 0);
    m_pParams->SetFileName(path, 0);
    // The second initialisation runs once the file name is known; the name must be set between the
    // two calls.
    m_pParams->InitParameters(0, 1);
    m_lastParamsFile = path;
    return true;
}

// Undoes what the other parameter modes lock: width, height and fold become usable again, the
// format controls do not. It neither shows the values nor writes the row, which is left to the
// caller.
void KxPlanAreasDialog::ResetParams()
{
    m_paramsMode = kNoParams;
    if (m_pParams) m_pParams->InitParameters(0, 0);
    m_outerFormat = false;
    Enable(kWidthId, true);
    Enable(kHeightId, true);
    Enable(kOuterFormatCheck, false);
    Enable(kFormatBox, false);
    EnableFold(true);
}

void KxPlanAreasDialog::OnParamMode()
{
    if (m_setting || !m_ready) return;
    TakeValues();
    m_paramsMode = IsDlgButtonChecked(kFileParamsRadio)   ? kFileParams
                   : IsDlgButtonChecked(kAutoParamsRadio) ? kAutoParams
                                                          : kNoParams;
    // The set is cleared for each mode first, so nothing of the former mode remains; file mode
    // then loads its own values.
    if (m_pParams) m_pParams->InitParameters(0, 0);
    if (m_paramsMode == kNoParams) {
        ResetParams();
    } else if (m_paramsMode == kAutoParams) {
        Enable(kOuterFormatCheck, true);
        ApplyOuterFormatState();
    } else if (!LoadFrameParams(m_lastParamsFile)) {
        // Without a loadable last file the mode falls back to none, and ShowValues brings the
        // controls in line with that.
        m_paramsMode = kNoParams;
        ShowValues();
        return;
    } else {
        m_paramsFile = m_lastParamsFile;
        ApplyFixedSizes();
    }
    ShowValues();
    WriteRow();
    Redraw();
}

void KxPlanAreasDialog::OnParamsFile()
{
    KxFileDialog dialog(1, QString(), m_lastParamsFile, KxFileDialog::kFileMustExist,
                        kxplanareasdialogfile::kParamsFilter, this);
    dialog.m_pTitle = QStringLiteral("Rahmenparameter laden");
    dialog.m_nFilterIndex = 1;
    if (dialog.DoModal() != IDOK) return;
    TakeValues();
    if (!LoadFrameParams(dialog.GetPathName())) return;
    m_paramsMode = kFileParams;
    m_paramsFile = m_lastParamsFile;
    ApplyFixedSizes();
    ShowValues();
    WriteRow();
    Redraw();
}

// ---- Paper formats ----------------------------------------------------------------------------------------------

void KxPlanAreasDialog::SelectFormat(const QString& name)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kFormatBox);
    if (!box) return;
    for (int i = 0; i < box->GetCount(); ++i)
        if (box->GetLBText(i) == name) {
            box->SetCurSel(i);
            return;
        }
}

void KxPlanAreasDialog::OnOuterFormat()
{
    if (m_setting || !m_ready) return;
    TakeValues();
    m_outerFormat = IsDlgButtonChecked(kOuterFormatCheck) != 0;
    // A paper format and a size entered by hand exclude each other: the format list is usable only
    // with the check set and at least one format known, while width, height and fold are usable
    // only without it.
    Enable(kFormatBox, m_outerFormat && !m_formats.empty());
    Enable(kWidthId, !m_outerFormat);
    Enable(kHeightId, !m_outerFormat);
    EnableFold(!m_outerFormat);
    ResetClickMode();
    // Either way: switching the format off keeps the format's size.
    ApplyFormat();
}

void KxPlanAreasDialog::OnFormatSelected()
{
    if (m_setting || !m_ready) return;
    TakeValues();
    ApplyFormat();
}

void KxPlanAreasDialog::ApplyFormat()
{
    using namespace kxplanareasdialogfile;
    auto* box = GetDlgItemAs<kxw::ComboBox>(kFormatBox);
    // The position in the box is used directly as index into m_formats, so both must keep the same
    // order. A missing box or an empty selection gives -1 and changes nothing.
    const int selection = box ? box->GetCurSel() : -1;
    if (selection < 0 || selection >= static_cast<int>(m_formats.size())) return;
    const KxPlanAreasTable::PaperFormat& format = m_formats[std::size_t(selection)];
    double width = 0.0;
    double height = 0.0;
    // The net size goes into local variables first. If the margins leave no room, the cut keeps
    // its size and the box returns to the last format that was accepted.
    if (!KxPlanAreasTable::NetSize(format, Param(kRightMargin), Param(kLeftMargin), Param(kTopMargin),
                                   Param(kBottomMargin), width, height)) {
        Feedback().Ask(kModule, 0, 0, 0, QStringLiteral("Die Rahmenparameter übertreffen bereits das gewünschte Format!"));
        SelectFormat(m_formatName);
        return;
    }
    m_formatName = format.name;
    m_cut.width = width;
    m_cut.height = height;
    ShowValues();
    WriteRow();
    Redraw();
}

void KxPlanAreasDialog::OnFold()
{
    using namespace kxplanareasdialogfile;
    TakeValues();
    // The cut's width is passed as the last argument and adjusted there; when no fold width
    // results, nothing is shown or written.
    if (!KxPlanAreasTable::FoldWidth(Param(kRightMargin), Param(kLeftMargin), Param(kFoldLength), Param(kPunchMargin),
                                     m_cut.width))
        return;
    ShowValues();
    WriteRow();
    Redraw();
}
