// KxLineAzimDialog: one polyline's lengths and its list of bearings and distances.

#include "linecons/ui/KxLineAzimDialog.h"

#include "api/KxProject.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxNumberField.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

KXW_REGISTER_RESOURCES(KxLineAzimDialog)
{
    using D = KxLineAzimDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"RiWi und Strecke einer Polylinie")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(200, 150)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont)
                    .dropList(D::kLines)
                    .at(7, 7, 186, 120)
                    .group(0, u"Methode")
                    .at(7, 24, 186, 44)
                    .radio(D::kRunning, u"&Fortlaufend")
                    .at(14, 35, 80, 10)
                    .radio(D::kStationing, u"&Stationierend")
                    .at(14, 50, 80, 10)
                    .end()
                    .label(0, u"&Anfangs-Station (m)")
                    .at(100, 36, 86, 9)
                    .edit(D::kStart)
                    .at(100, 48, 86, 13)
                    .group(0, u"Ergebnis")
                    .at(7, 72, 186, 52)
                    .check(D::kCorrection, u"&Korrektion")
                    .at(14, 84, 80, 10)
                    .button(D::kDefinition, u"&Definition...")
                    .at(126, 82, 60, 14)
                    .label(0, u"Länge (horizontal / 3D)")
                    .at(14, 104, 90, 9)
                    .label(D::kHorizontal, u"")
                    .at(106, 104, 40, 9)
                    .label(D::kSpace, u"")
                    .at(148, 104, 40, 9)
                    .end()
                    .button(D::kReport, u"&Protokoll...")
                    .at(133, 130, 60, 14));
}

// Both method buttons and every edit of the start station share one handler, because each of them
// can make a new report worthwhile.
KXW_MAP(KxLineAzimDialog, KxLineTaskDialog)
    .onControl(kxm::CBN_SELENDOK, KxLineAzimDialog::kLines, &KxLineAzimDialog::OnLineChange)
    .onControl(kxm::BN_CLICKED, KxLineAzimDialog::kRunning, &KxLineAzimDialog::OnReportState)
    .onControl(kxm::BN_CLICKED, KxLineAzimDialog::kStationing, &KxLineAzimDialog::OnReportState)
    .onControl(kxm::EN_CHANGE, KxLineAzimDialog::kStart, &KxLineAzimDialog::OnReportState)
    .onControl(kxm::BN_CLICKED, KxLineAzimDialog::kCorrection, &KxLineAzimDialog::OnCorrection)
    .onControl(kxm::BN_CLICKED, KxLineAzimDialog::kDefinition, &KxLineAzimDialog::OnDefinitionClicked)
    .onControl(kxm::BN_CLICKED, KxLineAzimDialog::kReport, &KxLineAzimDialog::OnReportClicked);

KxLineAzimDialog::KxLineAzimDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxLineTaskDialog(kTemplateId, parent, base)
{
    Create(kTemplateId, parent);
}

bool KxLineAzimDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("METHOD"), &m_nMethod);
    LoadINI(QStringLiteral("START"), &m_strStart);
    LoadINI(1, QStringLiteral("LineAzimDialog"));
    KxTaskDialog::OnInitDialog();
    KxProject* project = GetProject();
    kxw::ComboBox* lines = LineBox();
    if (!project || !lines) return true;
    // The project's line index is kept as item data, so a list position need not equal a line
    // index. SelectedLine and SelectLine translate between the two.
    for (std::int64_t k = 0; k < project->GetLineCount(0); ++k) {
        const int item = lines->AddString(project->GetLineName(k).trimmed());
        if (item < 0) break;
        lines->SetItemData(item, k);
    }
    // SelectLine fails for a negative index or a line that is not listed; the first entry is taken
    // then. An empty list stays without a selection.
    if (!SelectLine(project->GetActiveLineIndex()) && lines->GetCount() > 0) lines->SetCurSel(0);
    CheckDlgButton(kRunning, m_nMethod == 0);
    CheckDlgButton(kStationing, m_nMethod == 1);
    SetDlgItemText(kStart, m_strStart);
    SetUpCorrection();
    ShowLengths(SelectedLine());
    // No list position equals -1, so a selected line counts as changed and the report button
    // starts enabled.
    m_nRemembered = -1;
    EvaluateReport();
    return true;
}

kxw::ComboBox* KxLineAzimDialog::LineBox() const
{
    return dynamic_cast<kxw::ComboBox*>(GetDlgItem(kLines));
}

int KxLineAzimDialog::SelectedItem() const
{
    const kxw::ComboBox* lines = LineBox();
    return lines ? lines->GetCurSel() : -1;
}

std::int64_t KxLineAzimDialog::SelectedLine() const
{
    // A non-negative item proves that the list box exists, so the second LineBox call needs no
    // null check.
    const int item = SelectedItem();
    return item < 0 ? -1 : LineBox()->GetItemData(item);
}

bool KxLineAzimDialog::SelectLine(std::int64_t line)
{
    kxw::ComboBox* lines = LineBox();
    if (!lines || line < 0) return false;
    for (int item = 0; item < lines->GetCount(); ++item) {
        if (lines->GetItemData(item) != line) continue;
        lines->SetCurSel(item);
        return true;
    }
    return false;
}

int KxLineAzimDialog::Method() const
{
    // Running is the fallback: when neither button is checked, for example after a stored method
    // of 2, the result is 0.
    return IsDlgButtonChecked(kStationing) ? 1 : 0;
}

// Compares the controls with the state stored by the previous call and then replaces the method
// and start text. The remembered line is left to the callers, so a line they have not yet
// remembered keeps counting as a change.
void KxLineAzimDialog::EvaluateReport()
{
    const int item = SelectedItem();
    const int method = Method();
    const QString start = GetDlgItemText(kStart);
    if (kxw::Wnd* edit = GetDlgItem(kStart)) edit->EnableWindow(method == 1);
    // The start station is compared as text and only while stationing: going from "0" to "0.0"
    // counts as a change, while the same edit with the running method does not.
    const bool changed =
        item != m_nRemembered || method != m_nStoredMethod || (method == 1 && start != m_strStoredStart);
    EnableReport(changed);
    m_nStoredMethod = method;
    m_strStoredStart = start;
}

void KxLineAzimDialog::OnLineChange()
{
    const int item = SelectedItem();
    // Picking the same entry again must not recalculate, activate the line or notify once more.
    if (item == m_nRemembered) return;
    ShowLengths(SelectedLine());
    // This has to run before the new item is remembered; in the reverse order the change of line
    // would go unnoticed here.
    EvaluateReport();
    m_nRemembered = item;
    if (KxProject* project = GetProject()) project->ActivateLineAt(SelectedLine());
    NotifyChanged(0, nullptr);
}

void KxLineAzimDialog::OnReportState()
{
    EvaluateReport();
}

void KxLineAzimDialog::OnCorrection()
{
    ShowLengths(SelectedLine());
    // EvaluateReport does not look at the correction box. Forgetting the line makes it report a
    // change, so the list can be written again with the other kind of distances.
    m_nRemembered = -1;
    EvaluateReport();
}

void KxLineAzimDialog::OnDefinitionClicked()
{
    if (!RunDefinition()) return;
    ShowLengths(SelectedLine());
    EvaluateReport();
}

void KxLineAzimDialog::OnReportClicked()
{
    // Letters in the start station would station the line from 0.
    KxDialogFeedback feedback(this);
    // The field is checked only when stationing, so an unreadable start station does not hold up a
    // running report.
    if (Method() == 1 && !KxNumberField::Take(*this, kStart, m_strStart, feedback, 0, kTemplateId)) return;
    m_nRemembered = SelectedItem();
    KxProject* project = GetProject();
    const std::int64_t line = SelectedLine();
    if (!project || line < 0) return;
    const double start = GetDouble(GetDlgItemText(kStart));
    double lengths[2] = {};
    int is3D = 0;
    // The list is shown only when the calculation returns 1. The button goes off in either case
    // and comes back when EvaluateReport finds a change.
    if (project->CalculateLineLength(line, lengths, &is3D, Correction() ? 1 : 0, 1, Method(), start) == 1) ShowList();
    EnableReport(false);
}

// Takes over a line given by its project index. Unlike CatchCoords, it neither activates the line
// in the project nor sends a notification; 0 means the index is negative or not in the list.
int KxLineAzimDialog::CatchLine(std::int64_t index)
{
    if (index < 0 || !SelectLine(index)) return 0;
    EvaluateReport();
    SetFocus();
    ShowLengths(index);
    return 1;
}

int KxLineAzimDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    KxProject* project = GetProject();
    // Only a flags value of exactly 1 is handled; other values return 0 before the project is
    // searched.
    if (flags != 1 || !project) return 0;
    const std::int64_t line = project->FindNearestLine(x, y, tolerance);
    // A hit needs both a line within the tolerance and an entry for it in the list. Otherwise the
    // selection and the active line stay as they were.
    if (line < 0 || !SelectLine(line)) return 0;
    project->ActivateLineAt(line);
    NotifyChanged(0, nullptr);
    SetFocus();
    ShowLengths(line);
    EvaluateReport();
    return 1;
}

void KxLineAzimDialog::OnCancel()
{
    // m_nMethod is not kept up to date while the dialog is open, so it is read from the buttons
    // here, before the settings are saved and the base class handles the cancel.
    m_nMethod = Method();
    // The setting keeps the last start station that was a number.
    if (KxNumberField::IsNumber(GetDlgItemText(kStart))) m_strStart = GetDlgItemText(kStart);
    SaveINI(1);
    KxTaskDialog::OnCancel();
}
