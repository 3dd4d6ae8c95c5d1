/*
 * Runs a modeless dialog that computes the height of one point from rows of reference point,
 * height difference, direction and sigma. The list control is the single store of the rows. The
 * edit fields mirror its current row: a field change goes through UpdateCurrentRow into the list,
 * LoadRow brings a row back, and m_nHoldUpdate stops programmatic field changes from being written
 * back as edits. CalcAltitude reads the rows from the list and sets m_dHeight and m_bResultValid,
 * which decide the enabled buttons and what Draw shows. A change of the input passes through
 * ClearResult, so OnTakeOver stores only a height that belongs to the current rows.
 */
#include "ptcalc/ui/KxAltitudeDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "framework/ui/KxNumberField.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QPen>
#include <cmath>
#include <utility>

namespace
{
using AltDlg = KxAltitudeDialog;
constexpr unsigned kAltitudeBadNumberPicture = 1085;

// The red part sits in the lowest byte: 0x0000FF gives (255, 0, 0) and 0xFF0000 gives (0, 0, 255).
QColor AltitudeColour(std::uint32_t colour)
{
    return QColor::fromRgb(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

/// A height difference or sigma as the fields show it (metres, the application's decimals).
QString AltitudeNumber(double value)
{
    return KxStdFile::FormatDeltaH(value, 0, u'.', 0);
}
} // namespace

KXW_REGISTER_RESOURCES(KxAltitudeDialog)
{
    kxw::Dlg d(AltDlg::kTemplate, u"Punkthöhe");
    d.font(u"Microsoft Sans Serif", 8).size(250, 196);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    // Reserves the place only; OnInitDialog creates the KxListCtrl under the same id.
    d.placeholder(AltDlg::kList, kxw::Kind::ListView).at(7, 7, 236, 96);
    d.label(-1, u"&Anschlusspunkt").at(7, 110, 60, 8);
    d.label(-1, u"Delta-H (m)").at(70, 110, 50, 8);
    d.label(-1, u"Std.abw. (m)").at(124, 110, 50, 8);
    d.edit(AltDlg::kReference).at(7, 120, 60, 12);
    d.edit(AltDlg::kHeightDiff).at(70, 120, 50, 12);
    d.edit(AltDlg::kSigma).at(124, 120, 50, 12);
    d.defButton(AltDlg::kNextEntry, u">>").at(180, 119, 28, 14);
    d.button(AltDlg::kDeleteRow, u"X").at(212, 119, 28, 14);
    // The caption with %s is never filled from here: OnInitDialog replaces it with text 22933,
    // formatted with the point's name.
    d.check(AltDlg::kForward, u"&Hin (AP -> %s)").at(7, 138, 160, 10);
    d.button(AltDlg::kCompute, u"&Berechnen").at(7, 174, 54, 14);
    d.button(AltDlg::kResult, u"&Ergebnis...").at(66, 174, 54, 14);
    d.button(AltDlg::kTakeOver, u"&Übernehmen").at(125, 174, 54, 14);
    d.button(IDCANCEL, u"Schließen").at(189, 174, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The three fields and the direction box share one handler, because UpdateCurrentRow rebuilds the
// whole row from the controls whichever of them changed.
KXW_MAP(KxAltitudeDialog, KxTaskDialog)
    .onControl(kxm::EN_CHANGE, AltDlg::kReference, &AltDlg::UpdateCurrentRow)
    .onControl(kxm::EN_CHANGE, AltDlg::kHeightDiff, &AltDlg::UpdateCurrentRow)
    .onControl(kxm::EN_CHANGE, AltDlg::kSigma, &AltDlg::UpdateCurrentRow)
    .onControl(kxm::BN_CLICKED, AltDlg::kForward, &AltDlg::UpdateCurrentRow)
    .onControl(kxm::BN_CLICKED, AltDlg::kDeleteRow, &AltDlg::OnDeleteRow)
    .onControl(kxm::BN_CLICKED, AltDlg::kNextEntry, &AltDlg::OnNextEntry)
    .onControl(kxm::BN_CLICKED, AltDlg::kCompute, &AltDlg::CalcAltitude)
    .onControl(kxm::BN_CLICKED, AltDlg::kResult, &AltDlg::OnResult)
    .onControl(kxm::BN_CLICKED, AltDlg::kTakeOver, &AltDlg::OnTakeOver)
    .on(kxm::ListClick, &AltDlg::OnListClick)
    .on(kxm::ListCheck, &AltDlg::OnListCheck)
    .onNotify(AltDlg::kList, kxm::LVN_ITEMCHANGED, &AltDlg::OnListItemChanged);

// The base is set before GetProject is asked for the point's name, and the window is created last,
// so OnInitDialog finds point, name and geodetic part in place. Without a project the name stays
// empty.
KxAltitudeDialog::KxAltitudeDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo, std::int64_t point)
    : KxTaskDialog(kTemplate, parent), m_geo(geo), m_nPoint(point)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    if (KxProject* project = GetProject()) m_pointName = project->GetPointName(point, 0);
    Create(kTemplate, parent);
}

KxAltitudeDialog::~KxAltitudeDialog()
{
    // The list window is taken down while its object still exists; the unique_ptr frees the object
    // after this body.
    if (m_pList) m_pList->DestroyWindow();
}

// Builds a new task on each call, so the tolerances are read afresh from the services and nothing
// is cached between calls. The project is dereferenced here, so a project must be open when this
// is called.
KxAltitudeTask KxAltitudeDialog::Task()
{
    return KxAltitudeTask(*GetProject(), m_geo, Feedback(), m_nPoint, KxPtCalcTolerances::Of(KxCoreServices::Get()));
}

bool KxAltitudeDialog::OnInitDialog()
{
    m_bForward = 1;
    KxTaskDialog::OnInitDialog();
    SetWindowText(kxw::Format(kxptcalc::Text(22931), m_pointName));
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(kList, this, nullptr)) {
        m_pList->SetTitle(kxptcalc::Text(22932), 1.0);
        m_pList->SetListMode(1, 0);
        m_pList->EnableEdit(kxptcalc::Text(22932), nullptr, 2, 1, 1);
    }
    // No row exists yet, so the direction box is set up under the hold and does not reach
    // UpdateCurrentRow.
    ++m_nHoldUpdate;
    SetDlgItemText(kForward, kxw::Format(kxptcalc::Text(22933), m_pointName));
    CheckDlgButton(kForward, 1);
    --m_nHoldUpdate;
    const QList<KxAltitudeTask::Row> stored = Task().LoadRows();
    for (const KxAltitudeTask::Row& row : stored) {
        // Stored rows are entered the way a user would type them: OnNextEntry completes the row
        // before and opens the next one. For the first stored row the list is empty, so there is
        // nothing to complete.
        OnNextEntry();
        // The hold covers the four controls together, so the list row is written once, from a
        // complete set of values, and not from a mixture of the old and the new row.
        ++m_nHoldUpdate;
        SetDlgItemText(kReference, row.reference);
        SetDlgItemText(kHeightDiff, AltitudeNumber(row.heightDiff));
        SetDlgItemText(kSigma, AltitudeNumber(row.sigma));
        CheckDlgButton(kForward, row.forward ? 1 : 0);
        --m_nHoldUpdate;
        // Has to follow the release of the hold, since UpdateCurrentRow returns at once while the
        // counter is positive.
        UpdateCurrentRow();
        if (m_pList) m_pList->SetCheck(CurrentRow(), 1);
    }
    // A point without stored height differences starts with one empty row to type into; otherwise
    // the result is computed at once and the first row selected.
    if (stored.isEmpty()) {
        OnNextEntry();
    } else {
        CalcAltitude();
        if (m_pList) m_pList->SetCurSel(0);
    }
    m_tips.Create(this);
    const QString tips = kxptcalc::Text(22936);
    // The order matters: part k of the text, split at "|", becomes the tip of entry k, so part 0
    // belongs to the height difference and part 3 to ">>".
    const unsigned tipped[4] = {kHeightDiff, kSigma, kDeleteRow, kNextEntry};
    for (int k = 0; k < 4; ++k) {
        const QString tip = StrPart(tips, k, u'|');
        if (kxw::Wnd* ctrl = GetDlgItem(int(tipped[k])))
            m_tips.AddWindowTool(ctrl, reinterpret_cast<const char16_t*>(tip.utf16()));
    }
    // Needed when there were no stored rows or the computation failed: result and take-over must
    // not be available without a valid height.
    EnableItem(kResult, m_bResultValid != 0);
    EnableItem(kTakeOver, m_bResultValid != 0);
    LoadRow(0);
    FocusField(kReference);
    InitDraw(0);
    // False tells the dialog code that the focus has already been placed, so the default focus
    // does not replace it.
    return false;
}

int KxAltitudeDialog::CurrentRow() const
{
    return m_pList ? m_pList->GetCurSel() : -1;
}

// Part 0 of the text is the backward marker and part 1 the forward one; RowAt relies on the same
// order when it compares with the first character.
QString KxAltitudeDialog::Marker(bool forward)
{
    return StrPart(kxptcalc::Text(22935), forward ? 1 : 0, u'|');
}

// A counter and not a flag, so a call made inside another hold does not end that hold early.
void KxAltitudeDialog::SetField(unsigned id, const QString& text)
{
    ++m_nHoldUpdate;
    SetDlgItemText(int(id), text);
    --m_nHoldUpdate;
}

void KxAltitudeDialog::FocusField(unsigned id)
{
    if (kxw::Wnd* ctrl = GetDlgItem(int(id))) GotoDlgCtrl(ctrl);
}

void KxAltitudeDialog::EnableItem(unsigned id, bool enable)
{
    if (kxw::Wnd* ctrl = GetDlgItem(int(id))) ctrl->EnableWindow(enable);
}

// The order of the parts is the column order RowAt reads: 0 reference, 1 height difference, 2
// marker, 3 sigma. A forward row reads, for example, "A1|1.234|H|0.01".
QString KxAltitudeDialog::CurrentRowText() const
{
    const bool forward = IsDlgButtonChecked(kForward) != 0;
    return GetDlgItemText(kReference).trimmed() + u'|' + GetDlgItemText(kHeightDiff).trimmed() + u'|' +
           Marker(forward) + u'|' + GetDlgItemText(kSigma).trimmed();
}

// Needs an existing list and a valid row. Text that is no number raises no error here, which is
// why CalcAltitude calls TickedRowsHoldNumbers before it uses the rows.
KxAltitudeTask::Row KxAltitudeDialog::RowAt(int row) const
{
    KxAltitudeTask::Row result;
    result.reference = m_pList->GetItemText(row, 0).trimmed();
    result.heightDiff = GetDouble(m_pList->GetItemText(row, 1).trimmed());
    // A row is backward when its marker begins with the first character of "R|H".
    const QString marker = m_pList->GetItemText(row, 2).trimmed();
    // An empty marker counts as forward, so a fresh row "|||" is a forward row.
    result.forward = marker.isEmpty() || marker.at(0) != kxptcalc::Text(22935).at(0);
    const QString sigma = m_pList->GetItemText(row, 3).trimmed();
    // An empty sigma counts as 0.01 m, the same value OnNextEntry writes into the field when a row
    // is completed.
    result.sigma = sigma.isEmpty() ? 0.01 : GetDouble(sigma);
    result.used = m_pList->GetCheck(row) == 1;
    return result;
}

QList<KxAltitudeTask::Row> KxAltitudeDialog::Rows() const
{
    QList<KxAltitudeTask::Row> rows;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        rows.append(RowAt(row));
    return rows;
}

// Does nothing under a hold. Otherwise the result is cleared even when no row is current, because
// a field has changed.
void KxAltitudeDialog::UpdateCurrentRow()
{
    if (m_nHoldUpdate > 0 || !m_pList) return;
    const int row = CurrentRow();
    if (row >= 0) {
        m_pList->EditReplace(row, CurrentRowText());
        m_pList->Invalidate();
    }
    ClearResult();
}

// The flag is reset before the redraw is requested, so Draw goes back from the bars to the
// connecting lines.
void KxAltitudeDialog::ClearResult()
{
    EnableItem(kCompute, true);
    EnableItem(kResult, false);
    EnableItem(kTakeOver, false);
    m_bResultValid = 0;
    InitDraw(0);
}

void KxAltitudeDialog::LoadRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    const KxAltitudeTask::Row values = RowAt(row);
    // With an unusable reference the fields keep the text they had; callers cannot take it that
    // the fields show the row after this call.
    if (Task().UsableReference(values) < 0) return;
    ++m_nHoldUpdate;
    SetDlgItemText(kReference, values.reference);
    // Height difference and sigma are copied as text, not from the parsed values, so an empty
    // sigma stays empty instead of appearing as 0.01.
    SetDlgItemText(kHeightDiff, m_pList->GetItemText(row, 1).trimmed());
    SetDlgItemText(kSigma, m_pList->GetItemText(row, 3).trimmed());
    CheckDlgButton(kForward, values.forward ? 1 : 0);
    --m_nHoldUpdate;
}

// A stored rise of 1.25 m is shown as 1.25 in a forward row and as -1.25 in a backward one. Both
// fields are set under a hold, so the explicit UpdateCurrentRow is what carries them into the
// list.
bool KxAltitudeDialog::LookUpHeightDiff()
{
    const bool forward = IsDlgButtonChecked(kForward) != 0;
    const std::optional<KxAltitudeTask::StoredRise> stored =
        Task().LookUpRise(GetDlgItemText(kReference).trimmed(), true);
    if (!stored) return false;
    // The stored value runs from the reference point to the point; a backward row holds the reverse.
    SetField(kHeightDiff, AltitudeNumber(forward ? stored->value : -stored->value));
    SetField(kSigma, AltitudeNumber(stored->sigma));
    UpdateCurrentRow();
    return true;
}

// The && stops at the first bad field, so the user gets one message and the focus stays on that
// field. The text taken is not used further.
bool KxAltitudeDialog::FieldsHoldNumbers()
{
    QString text;
    return KxNumberField::Take(*this, kHeightDiff, text, Feedback(), 0, kTemplate) &&
           KxNumberField::Take(*this, kSigma, text, Feedback(), 0, kTemplate);
}

bool KxAltitudeDialog::TickedRowsHoldNumbers()
{
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        // Rows that are not ticked may hold anything, since they are not checked here.
        if (m_pList->GetCheck(row) != 1) continue;
        for (const auto& [column, id] : {std::pair{1, kHeightDiff}, std::pair{3, kSigma}}) {
            if (KxNumberField::IsNumber(m_pList->GetItemText(row, column))) continue;
            // The row is selected and loaded before the message, so the field that gets the focus
            // belongs to the bad row.
            m_pList->SetCurSel(row);
            LoadRow(row);
            Feedback().Ask(QStringLiteral("Dialog"), kTemplate, kAltitudeBadNumberPicture, 0,
                             kxw::DataExchange::MsgNumber());
            FocusField(id);
            return false;
        }
    }
    return true;
}

// Works in two steps: it completes and ticks the current row, then moves to the next or appends
// one. A missing piece ends the call with the focus on the field concerned and the row unticked by
// this call. With three rows, leaving row 1 loads row 2; leaving row 2 gives 3, which is past the
// end, so a row is appended.
void KxAltitudeDialog::OnNextEntry()
{
    if (!m_pList) return;
    int row = CurrentRow();
    if (m_pList->GetItemCount() > 0 && row >= 0) {
        const QString reference = GetDlgItemText(kReference).trimmed();
        if (Task().UsableReference(RowAt(row)) < 0) {
            Feedback().Ask(kxptcalc::PointModule(), kTemplate, 1085, 0, 22937u, reference);
            FocusField(kReference);
            return;
        }
        if (!FieldsHoldNumbers()) return;
        // An empty height difference is looked up in the stored observations, which also fills
        // sigma; the default below is for a typed difference without one.
        if (GetDlgItemText(kHeightDiff).trimmed().isEmpty() && !LookUpHeightDiff()) {
            FocusField(kHeightDiff);
            return;
        }
        if (GetDlgItemText(kSigma).trimmed().isEmpty()) {
            SetField(kSigma, QStringLiteral("0.01"));
            UpdateCurrentRow();
        }
        m_pList->SetCheck(row, 1);
    }
    ++row;
    if (row < m_pList->GetItemCount()) {
        m_pList->SetCurSel(row);
        LoadRow(row);
    } else {
        row = m_pList->InsertItem(m_pList->GetItemCount(), QStringLiteral("|||"));
        m_pList->SetCurSel(row);
        // The fields are emptied under a hold, so the new row stays "|||" until the user types.
        // The direction box is left alone, so the new row takes over the direction of the one
        // before with its first edit.
        for (unsigned id : {unsigned(kReference), unsigned(kHeightDiff), unsigned(kSigma)})
            SetField(id, QString());
    }
    InitDraw(0);
    FocusField(kReference);
}

void KxAltitudeDialog::OnDeleteRow()
{
    const int row = CurrentRow();
    if (!m_pList || row < 0 || !m_pList->DeleteItem(row)) return;
    // The row that moved up is selected, or the new last one: deleting row 2 of three leaves two
    // rows and selects min(2, 1) = 1. Deleting the only row gives -1, and nothing is selected.
    const int next = std::min(row, m_pList->GetItemCount() - 1);
    if (next >= 0) {
        m_pList->SetCurSel(next);
        LoadRow(next);
    }
    ClearResult();
}

void KxAltitudeDialog::CalcAltitude()
{
    if (!m_pList || m_pList->GetItemCount() == 0) return;
    // The old result goes first, so each early return below leaves the dialog without a result to
    // take over.
    ClearResult();
    if (!TickedRowsHoldNumbers()) return;
    const QList<KxAltitudeTask::Row> rows = Rows();
    const KxAltitudeTask task = Task();
    double height = 0, meanSigma = 0;
    QList<KxAltitude::RowResult> results;
    int failedRow = -1;
    if (!task.Compute(rows, height, meanSigma, results, failedRow)) {
        // A failure tied to a row (failedRow of 0 or more) gives no message at this place.
        if (failedRow < 0) Feedback().Ask(kxptcalc::PointModule(), 0, 1050, 0, 1004u);
        return;
    }
    m_dHeight = height;
    m_bResultValid = 1;
    // The report is optional: without the report service or the template the computed height is
    // still valid and can be taken over.
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) {
        reports->OpenTmpList(1, 0);
        if (reports->LoadTemplate(QStringLiteral("Geo.CalcAltitude"), 1)) {
            task.Report(*reports, rows, height, meanSigma, results);
            reports->OutputList(1);
        }
    }
    EnableItem(kCompute, false);
    EnableItem(kResult, true);
    EnableItem(kTakeOver, true);
    InitDraw(0);
}

void KxAltitudeDialog::OnResult()
{
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->ShowListReport();
}

void KxAltitudeDialog::OnTakeOver()
{
    KxProject* project = GetProject();
    if (!m_bResultValid || !project) return;
    if (!project->StartUndoGroup(0, 0)) return;
    if (m_geo) m_geo->GetUndo().StartGroup();
    const int changed = project->SetTaskPointHeight(m_nPoint, m_dHeight, Feedback());
    if (changed && m_geo) m_geo->AddUserStation(Task().UserStation(Rows(), QString()), true);
    // Both groups are closed before the outcome is looked at, the inner one first, so a refused
    // height leaves no group open. The dialog then stays open with its result still valid.
    if (m_geo) m_geo->GetUndo().CloseGroup();
    project->CloseUndoGroup();
    if (!changed) return;
    m_bResultValid = 0;
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(1);
    GotoPoint(m_nPoint);
    OnOK();
}

void KxAltitudeDialog::OnOK()
{
    EndTask();
    KxTaskDialog::OnOK();
}

void KxAltitudeDialog::OnCancel()
{
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(0);
    KxTaskDialog::OnCancel();
}

// Every path returns 1, also for a refused or ignored point. Since SetField holds the update back,
// UpdateCurrentRow is called explicitly to write the new reference into the row.
int KxAltitudeDialog::CatchPoint(std::int64_t index)
{
    KxProject* project = GetProject();
    if (!project || index == m_nPoint) return 1;
    if (!(project->GetPointValidity(index) & 4u)) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return 1;
    }
    SetField(kReference, project->GetPointName(index, 0));
    FocusField(kHeightDiff);
    UpdateCurrentRow();
    return 1;
}

kxw::LRESULT KxAltitudeDialog::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    LoadRow(click.row);
    return 0;
}

kxw::LRESULT KxAltitudeDialog::OnListCheck(kxw::ListCheck, kxw::LPARAM)
{
    // A row ticked or unticked changes the input as an edit does.
    ClearResult();
    return 0;
}

// Loading happens under a hold, so moving through the list does not discard a result; the redraw
// is needed because the current row's line has its own colour.
void KxAltitudeDialog::OnListItemChanged()
{
    LoadRow(CurrentRow());
    InitDraw(0);
}

void KxAltitudeDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                            std::uint32_t colour, double size)
{
    KxProject* project = GetProject();
    if (!dc || !project || !m_pList || m_pList->GetItemCount() == 0) return;
    std::uint32_t active = colour;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) active = layers->GetActiveColor(colour);
    const QPoint at = GetDrawPoint(project->GetPoint3D(m_nPoint), pixelX, orgX, pixelY, orgY);
    const KxAltitudeTask task = Task();
    const int current = CurrentRow();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const KxAltitudeTask::Row values = RowAt(row);
        const std::int64_t reference = values.used ? task.UsableReference(values) : -1;
        if (reference < 0) continue;
        const QPoint ref = GetDrawPoint(project->GetPoint3D(reference), pixelX, orgX, pixelY, orgY);
        if (!m_bResultValid) {
            // For other rows the present pen is kept and merely remembered, so the restore below
            // works the same way in both cases.
            const QPen previous = row == current ? dc->SelectPen(QPen(AltitudeColour(active), 1)) : dc->GetPen();
            dc->MoveTo(at);
            dc->LineTo(ref);
            dc->SelectPen(previous);
            continue;
        }
        // (height - the row's height) in metres, drawn at one screen centimetre per centimetre.
        const double deviation = m_dHeight - KxAltitude::RowHeight({project->GetPoint3D(reference).z,
                                                                    values.heightDiff, values.forward, values.sigma});
        // A deviation of 0.02 m at 40 pixels per centimetre and size 1 gives 0.02 * 100 * 40 = 80
        // pixels. The bar goes up from the reference point when the result is higher than the
        // row's height, and down when it is lower.
        const int length = int(std::lround(deviation * 100.0 * m_dPixelPerCM * size));
        const QPen previous = dc->SelectPen(QPen(AltitudeColour(active), 3));
        dc->MoveTo(ref);
        dc->LineTo(ref - QPoint(0, length));
        dc->SelectPen(previous);
    }
}
