// KxTransSelDialog: template, pair list, estimate, preview, clicks and the commit of the control-point fit task.

#include "elements/ui/KxTransSelDialog.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxPlacementTexts.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QPolygon>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kxtransseldialog
{
// Runs a modeless task in which the user pairs actual with target points, estimates a fit from
// them, previews it and applies it to the sheet's selection. Typed text and clicks both end in the
// four entry edits, and WriteFieldsToRow copies those into the current list row m_nRow. The list
// holds the pairs; OnCompute reads them back as numbers and hands them to m_pFit. m_bComputed
// tells whether the estimate still matches the list: a change to the input clears it through
// DropEstimate, and UpdateCommands must follow to set the buttons and residual cells. OnOK applies
// the fit only while the flag is set.
const QString kSection = QStringLiteral("KxTransSelDialog");
// Bars separate the six columns: 0 to 3 hold actual east, actual north, target east and target
// north, 4 and 5 the residuals. IsComplete, PairOf and kEditLimits rely on this order.
const QString kColumns = QStringLiteral("Rechts (Ist)    |Hoch (Ist)   |Rechts (Soll)|Hoch (Soll)  |dRechts|dHoch  ");
const QString kTips = QStringLiteral("Passpunkt hinzufügen|Passpunkt löschen");
constexpr unsigned kLockedCheck = 10508;
// Values of the flags argument of CatchCoords: a click arrives as a press followed by a release, a
// plain movement as 0.
constexpr int kPress = 1;
constexpr int kRelease = 2;
constexpr int kMove = 0;
// In device units. An arrow must be longer than this to be drawn, because its head alone takes 20
// units.
constexpr int kArrowGap = 20;
constexpr int kResidualEast = 4;
constexpr int kResidualNorth = 5;
/// The coordinates can be edited in place, the residuals cannot.
constexpr int kEditLimits[6] = {15, 15, 15, 15, 0, 0};
/// The name under which the pair list is exported and imported.
const QString kExchangeName = QStringLiteral("DrawTransPoints");
} // namespace kxtransseldialog

KXW_REGISTER_RESOURCES(KxTransSelDialog)
{
    using namespace kxw::tpl;
    using D = KxTransSelDialog;
    // The list is only a placeholder in the template; OnInitDialog creates the real KxListCtrl
    // under the same id kList.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Ausgewählte Elemente einpassen")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(300, 226)
                    .placeholder(D::kList, Kind::ListView)
                    .at(7, 7, 286, 90)
                    .label(12090, u"Ist")
                    .at(7, 104, 30, 8)
                    .edit(D::kActualEast)
                    .at(40, 102, 70, 12)
                    .edit(D::kActualNorth)
                    .at(114, 102, 70, 12)
                    .label(12091, u"Soll")
                    .at(7, 120, 30, 8)
                    .edit(D::kTargetEast)
                    .at(40, 118, 70, 12)
                    .edit(D::kTargetNorth)
                    .at(114, 118, 70, 12)
                    .defButton(D::kAddPair, u"&>>")
                    .at(190, 102, 24, 14)
                    .button(D::kDeletePair, u"&X")
                    .at(190, 118, 24, 14)
                    .button(D::kCompute, u"&Berechnen")
                    .at(222, 102, 70, 14)
                    .label(D::kResult, QString())
                    .at(222, 120, 70, 20)
                    .check(D::kFixScale, u"&Maßstab festhalten")
                    .at(7, 140, 100, 10)
                    .edit(D::kScaleField)
                    .at(114, 138, 70, 12)
                    .check(D::kProperties, u"&Symbole, Texte, Linienmuster und Füllmuster skalieren / drehen")
                    .at(7, 156, 286, 10)
                    .check(D::kFixedImages, u"Auch &fixierte Bilder einpassen")
                    .at(7, 170, 200, 10)
                    .check(D::kPreview, u"&Vorschau")
                    .at(7, 184, 100, 10)
                    .button(IDOK, u"&Übernehmen")
                    .at(190, 204, 54, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(248, 204, 44, 14));
}

// The four coordinate edits share one change handler and one focus handler, so these find out for
// themselves which edit is meant. EN_CHANGE also arrives when the program sets a text, which is
// why such writes are bracketed by m_bWriting.
KXW_MAP(KxTransSelDialog, KxDrawDialog)
    .onCommand(KxTransSelDialog::kAddPair, &KxTransSelDialog::OnAddPair)
    .onCommand(KxTransSelDialog::kDeletePair, &KxTransSelDialog::OnDeletePair)
    .onCommand(KxTransSelDialog::kCompute, &KxTransSelDialog::OnCompute)
    .onCommand(KxTransSelDialog::kProperties, &KxTransSelDialog::OnOptionChanged)
    .onCommand(KxTransSelDialog::kFixedImages, &KxTransSelDialog::OnOptionChanged)
    .onCommand(KxTransSelDialog::kPreview, &KxTransSelDialog::OnPreview)
    .onCommand(KxTransSelDialog::kFixScale, &KxTransSelDialog::OnFixScale)
    .onControl(kxm::EN_CHANGE, KxTransSelDialog::kScaleField, &KxTransSelDialog::OnScaleChange)
    .onControl(kxm::EN_CHANGE, KxTransSelDialog::kActualEast, &KxTransSelDialog::OnPointChange)
    .onControl(kxm::EN_CHANGE, KxTransSelDialog::kActualNorth, &KxTransSelDialog::OnPointChange)
    .onControl(kxm::EN_CHANGE, KxTransSelDialog::kTargetEast, &KxTransSelDialog::OnPointChange)
    .onControl(kxm::EN_CHANGE, KxTransSelDialog::kTargetNorth, &KxTransSelDialog::OnPointChange)
    .onControl(kxm::EN_SETFOCUS, KxTransSelDialog::kActualEast, &KxTransSelDialog::OnPointFocus)
    .onControl(kxm::EN_SETFOCUS, KxTransSelDialog::kActualNorth, &KxTransSelDialog::OnPointFocus)
    .onControl(kxm::EN_SETFOCUS, KxTransSelDialog::kTargetEast, &KxTransSelDialog::OnPointFocus)
    .onControl(kxm::EN_SETFOCUS, KxTransSelDialog::kTargetNorth, &KxTransSelDialog::OnPointFocus)
    .on(kxm::ListClick, &KxTransSelDialog::OnListClick)
    .on(kxm::ListCheck, &KxTransSelDialog::OnListCheck)
    .on(kxm::ListChanged, &KxTransSelDialog::OnListChanged);

// The settings are loaded before Create, because OnInitDialog already needs them: m_dFactor for
// the list title, the switches and the scale text for the controls. Moving Create up would show
// the member defaults instead.
KxTransSelDialog::KxTransSelDialog(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback)
    : KxDrawDialog(kTemplateId, view), m_feedback(feedback), m_pFit(std::make_unique<KxSelectionFit>(feedback))
{
    SetSheet(sheet);
    m_nWanted = 2;
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    KxDialog::LoadINI(QStringLiteral("PROPS"), &m_bProperties);
    KxDialog::LoadINI(QStringLiteral("IMGFIX"), &m_bFixedImages);
    KxDialog::LoadINI(QStringLiteral("FIXSCALE"), &m_bFixScale);
    KxDialog::LoadINI(QStringLiteral("SCALE"), &m_strScale);
    LoadINI(1, kxtransseldialog::kSection);
    Create(kTemplateId, view);
}

KxTransSelDialog::~KxTransSelDialog()
{
    // The preview elements are raw copies owned by this dialog, so they have to be freed by hand.
    ClearPreview();
    if (m_pList) m_pList->DeleteAllItems();
}

std::unique_ptr<KxTransSelDialog> KxTransSelDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback)
{
    // At least one element must be selected, since the fit is applied to the selection; otherwise
    // no dialog is created and the caller gets null.
    if (!sheet || sheet->GetSelectedCount(nullptr, 0, 0) < 1) return nullptr;
    auto task = std::make_unique<KxTransSelDialog>(view, sheet, feedback);
    task->SetTaskID(kTaskId);
    return task;
}

bool KxTransSelDialog::OnInitDialog()
{
    KxDrawDialog::OnInitDialog();
    // The pairs are world coordinates whatever the sheet shows.
    m_bPlanCor = 0;
    // Keeps the texts set below from running OnPointChange, which would copy half-initialised
    // edits into the first row and check it.
    m_bWriting = true;
    auto list = std::make_unique<KxListCtrl>();
    if (list->Create(unsigned(kList), this, nullptr)) {
        m_pList = std::move(list);
        m_pList->SetTitle(kxtransseldialog::kColumns, m_dFactor);
        m_pList->SetListMode(1, 1);
        m_pList->SetDisplayStyle(1);
        m_pList->EnableEdit(kxtransseldialog::kColumns, kxtransseldialog::kEditLimits, 2, 1, 0);
        m_pList->AllowFileImEx(kxtransseldialog::kExchangeName, u'|', 3);
    }
    // From here on the list keeps at least one row, so m_nRow has a row to point at. The handlers
    // that can empty the list insert a fresh row at once.
    InsertEmptyRow(0);
    for (int id : {kActualEast, kActualNorth, kTargetEast, kTargetNorth, kResult})
        SetDlgItemText(id, QString());
    UpdateData(false);
    m_bWriting = false;
    // The two option boxes are enabled only if an unlocked selected element could be affected by
    // them. One unlocked polyline enables kProperties but not kFixedImages; an image needs a
    // non-zero nInfo for the latter. If all selected elements are locked, both stay disabled.
    bool properties = false;
    bool fixedImages = false;
    const std::int64_t n = m_pSheet ? m_pSheet->GetSelectedCount(nullptr, 0, 0) : 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const tagDRAWDESC* e = m_pSheet->GetSelectedElement(i);
        if (!e || m_pSheet->IsLockedItem(e)) continue;
        const unsigned type = e->nType;
        // The range test depends on the numeric order of the type constants: whatever lies between
        // kDrawPolyline and kDrawArea counts, and kDrawSlope lies outside and is tested by itself.
        properties = properties || (type >= kDrawPolyline && type <= kDrawArea) || type == kDrawSlope;
        fixedImages = fixedImages || (type == kDrawImage && e->nInfo != 0);
    }
    if (kxw::Wnd* box = GetDlgItem(kProperties)) box->EnableWindow(properties);
    if (kxw::Wnd* box = GetDlgItem(kFixedImages)) box->EnableWindow(fixedImages);
    if (kxw::Wnd* field = GetDlgItem(kScaleField)) field->EnableWindow(m_bFixScale != 0);
    UpdateCommands();
    GotoCtrl(kActualEast);
    m_nTarget = kActualTarget;
    // Posted rather than called, so that the command is handled after the initialisation has
    // returned.
    PostMessage(kxm::WM_COMMAND, kxtransseldialog::kLockedCheck, 0);
    return true;
}

// UpdateData(true) moves the controls into these members, UpdateData(false) the members into the
// controls. The four coordinate edits are left out on purpose of this exchange: their text is read
// directly and lives in the list, not in members.
void KxTransSelDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kProperties, m_bProperties);
    kxw::DDX_Check(dx, kFixedImages, m_bFixedImages);
    kxw::DDX_Check(dx, kPreview, m_bPreview);
    kxw::DDX_Check(dx, kFixScale, m_bFixScale);
    kxw::DDX_Text(dx, kScaleField, m_strScale);
}

int KxTransSelDialog::OnNeedTipText(unsigned id, QString& text)
{
    const QStringList tips = kxtransseldialog::kTips.split(u'|');
    if (id == unsigned(kAddPair)) text = tips.value(0);
    if (id == unsigned(kDeletePair)) text = tips.value(1);
    // A return of 1 reports that the text was supplied; other ids are left to the base class.
    if (id == unsigned(kAddPair) || id == unsigned(kDeletePair)) return 1;
    return KxDrawDialog::OnNeedTipText(id, text);
}

// ---- Rows -----------------------------------------------------------------------------------------------------

int KxTransSelDialog::RowCount() const
{
    // Gives 0 without a list, so loops over the rows need no null test of their own.
    return m_pList ? m_pList->GetItemCount() : 0;
}

// A row is complete when its four coordinate cells hold more than blanks; the residual cells do
// not count. An index out of range or a missing list gives false, so callers may pass a row
// unchecked.
bool KxTransSelDialog::IsComplete(int row) const
{
    if (!m_pList || row < 0 || row >= RowCount()) return false;
    for (int column = 0; column < 4; ++column)
        if (m_pList->GetItemText(row, column).trimmed().isEmpty()) return false;
    return true;
}

// Needs a list and a valid row, which callers ensure by asking IsComplete first. The check mark
// becomes pair.used, so an unchecked pair can be handed to the fit without taking part in it.
KxFitPair KxTransSelDialog::PairOf(int row) const
{
    const auto number = [this, row](int column) { return GetDouble(m_pList->GetItemText(row, column)); };
    KxFitPair pair;
    pair.actual = KxPoint(number(0), number(1));
    pair.target = KxPoint(number(2), number(3));
    pair.used = m_pList->GetCheck(row) != 0;
    return pair;
}

void KxTransSelDialog::InsertEmptyRow(int row)
{
    if (!m_pList) return;
    // Five bars make six empty cells, one per column. The new row becomes the current one, but the
    // entry edits keep their old text; a caller that wants them empty clears them itself.
    m_pList->InsertItem(row, QStringLiteral("|||||"), 0, 1);
    m_nRow = row;
    m_pList->SetCurSel(row);
}

// Makes the row current and loads its coordinates into the edits. An invalid index changes
// nothing, so m_nRow keeps its old value.
void KxTransSelDialog::ShowRow(int row)
{
    if (!m_pList || row < 0 || row >= RowCount()) return;
    m_nRow = row;
    m_pList->SetCurSel(row);
    // Without the flag, setting the first edit would run WriteFieldsToRow at once and copy the
    // three edits not yet updated, still showing the previous pair, into the new row.
    m_bWriting = true;
    SetDlgItemText(kActualEast, m_pList->GetItemText(row, 0));
    SetDlgItemText(kActualNorth, m_pList->GetItemText(row, 1));
    SetDlgItemText(kTargetEast, m_pList->GetItemText(row, 2));
    SetDlgItemText(kTargetNorth, m_pList->GetItemText(row, 3));
    m_bWriting = false;
}

bool KxTransSelDialog::EntryFieldsFilled() const
{
    for (int id : {kActualEast, kActualNorth, kTargetEast, kTargetNorth})
        if (GetDlgItemText(id).trimmed().isEmpty()) return false;
    return true;
}

// Copies the edits into row m_nRow, cell by cell, and touches only cells whose text differs.
// Writing the same texts again therefore leaves a valid estimate standing, while one changed cell
// drops it.
void KxTransSelDialog::WriteFieldsToRow()
{
    if (!m_pList) return;
    if (RowCount() == 0) InsertEmptyRow(0);
    const int ids[4] = {kActualEast, kActualNorth, kTargetEast, kTargetNorth};
    bool changed = false;
    for (int column = 0; column < 4; ++column) {
        const QString text = GetDlgItemText(ids[column]).trimmed();
        if (m_pList->GetItemText(m_nRow, column) == text) continue;
        m_pList->SetItemText(m_nRow, column, text);
        changed = true;
    }
    m_pList->SetCheck(m_nRow, 1);
    if (changed) DropEstimate();
    UpdateCommands();
    NotifyChanged(0, nullptr);
}

void KxTransSelDialog::OnPointChange()
{
    // Typing reaches this on each change of text, so the row follows the edits at once and needs
    // no separate confirmation.
    if (m_bWriting) return;
    WriteFieldsToRow();
}

void KxTransSelDialog::OnPointFocus()
{
    OnFocus();
    // The focused edit decides where the next click in the drawing goes: either actual edit
    // selects the actual point, either target edit the target point.
    if (HasFocus(kActualEast) || HasFocus(kActualNorth))
        m_nTarget = kActualTarget;
    else if (HasFocus(kTargetEast) || HasFocus(kTargetNorth))
        m_nTarget = kTargetTarget;
    else
        m_nTarget = kNoTarget;
}

// Moves on to the next pair rather than storing the current one, which WriteFieldsToRow has
// already done. With three rows and row 0 current, row 1 is shown; with row 2 current, an empty
// row 3 is appended and the edits are cleared. Nothing happens while an edit is blank.
void KxTransSelDialog::OnAddPair()
{
    if (!m_pList || !EntryFieldsFilled()) return;
    if (RowCount() == 0) InsertEmptyRow(0);
    if (!IsComplete(m_nRow)) {
        GotoCtrl(kActualEast);
        m_nTarget = kActualTarget;
        return;
    }
    const int next = m_nRow + 1;
    if (next < RowCount()) {
        ShowRow(next);
    } else {
        InsertEmptyRow(next);
        // Clearing the first edit unguarded would write the other three old texts into the row
        // just added.
        m_bWriting = true;
        for (int id : {kActualEast, kActualNorth, kTargetEast, kTargetNorth})
            SetDlgItemText(id, QString());
        m_bWriting = false;
    }
    GotoCtrl(kActualEast);
    m_nTarget = kActualTarget;
    UpdateCommands();
    NotifyChanged(0, nullptr);
}

void KxTransSelDialog::OnDeletePair()
{
    if (!m_pList || RowCount() == 0) return;
    // Has to be read before the deletion, as m_nRow names a different row afterwards. A pair that
    // was unchecked or incomplete had no part in the fit, so removing it keeps the estimate.
    const bool used = IsComplete(m_nRow) && m_pList->GetCheck(m_nRow);
    m_pList->DeleteItem(m_nRow);
    if (RowCount() == 0) InsertEmptyRow(0);
    // The following row moves up into the gap. Deleting the last of three rows leaves m_nRow at 2
    // with two rows, and the minimum then selects row 1.
    ShowRow(std::min(m_nRow, RowCount() - 1));
    m_nTarget = kActualTarget;
    if (used) DropEstimate();
    UpdateCommands();
    NotifyChanged(0, nullptr);
}

void KxTransSelDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    const int row = click.row;
    if (row < 0 || row >= RowCount()) return;
    // A click on an unfinished last row starts that pair afresh: with rows 0 and 1 complete and
    // row 2 empty, row 2 is deleted, row 1 shown, and OnAddPair appends a new row 2, clears the
    // edits and puts the focus on the first one. Row 0 is excluded because it has no predecessor
    // to return to.
    if (row == RowCount() - 1 && row >= 1 && !IsComplete(row)) {
        m_pList->DeleteItem(row);
        m_nRow = row - 1;
        ShowRow(m_nRow);
        OnAddPair();
        return;
    }
    ShowRow(row);
}

void KxTransSelDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM)
{
    // The message packs the row in the hundreds: 305 means row 3, and the remainder is not needed
    // here.
    const int row = static_cast<int>(wParam / 100);
    // Toggling an incomplete row cannot alter the fit, so only a complete one drops the estimate.
    if (IsComplete(row)) DropEstimate();
    if (row >= 0 && row < RowCount()) ShowRow(row);
    UpdateCommands();
    NotifyChanged(0, nullptr);
}

void KxTransSelDialog::OnListChanged(kxw::WPARAM, kxw::LPARAM)
{
    // A cell edited in place, an imported file or rows deleted in the list: the entry edits show the current row
    // again and the estimate no longer holds.
    if (RowCount() == 0) InsertEmptyRow(0);
    // m_nRow may lie behind the end after rows were deleted. The empty row is inserted first so
    // that the upper bound is not -1, for which std::clamp is undefined.
    ShowRow(std::clamp(m_nRow, 0, RowCount() - 1));
    DropEstimate();
    UpdateCommands();
    NotifyChanged(0, nullptr);
}

// ---- Estimate -------------------------------------------------------------------------------------------------

void KxTransSelDialog::DropEstimate()
{
    // Resets the flag, preview and result text only. The buttons and residual cells follow in
    // UpdateCommands, which each caller runs afterwards.
    m_bComputed = false;
    ClearPreview();
    SetDlgItemText(kResult, QString());
}

void KxTransSelDialog::UpdateCommands()
{
    int used = 0;
    for (int row = 0; row < RowCount(); ++row)
        if (IsComplete(row) && m_pList->GetCheck(row)) ++used;
    // Two pairs are the minimum, because they give four equations for the four unknowns of a plane
    // similarity: two shifts, rotation and scale. While an estimate stands, the button is off and
    // OK is on.
    if (kxw::Wnd* button = GetDlgItem(kCompute)) button->EnableWindow(used >= 2 && !m_bComputed);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(m_bComputed);
    // Residuals belong to an estimate: they stay while it is valid and are emptied in all rows as
    // soon as it is not.
    if (m_bComputed || !m_pList) return;
    for (int row = 0; row < RowCount(); ++row) {
        m_pList->SetItemText(row, kxtransseldialog::kResidualEast, QString());
        m_pList->SetItemText(row, kxtransseldialog::kResidualNorth, QString());
    }
}

void KxTransSelDialog::OnCompute()
{
    if (m_bComputed || !m_pList) return;
    // Fetches the scale switch and the scale text, which are used below from their members.
    UpdateData(true);
    std::vector<KxFitPair> pairs;
    // Unchecked complete pairs are passed too, marked as not used.
    for (int row = 0; row < RowCount(); ++row)
        if (IsComplete(row)) pairs.push_back(PairOf(row));
    // Zero stands for a free scale that the fit estimates itself.
    const double fixedScale = m_bFixScale ? GetDouble(m_strScale) : 0.0;
    // On failure nothing has been written yet, so the dialog stays as it was, without an estimate
    // and with OK disabled.
    if (!m_pFit->Compute(pairs, fixedScale)) return;
    for (int row = 0; row < RowCount(); ++row) {
        // An incomplete row shows a question mark in both residual cells; Draw knows this mark and
        // draws no residual for it.
        QString east = QStringLiteral("?");
        QString north = QStringLiteral("?");
        if (IsComplete(row)) {
            const KxPoint residual = m_pFit->Residual(PairOf(row));
            east = FormatDouble(residual.x, 3);
            north = FormatDouble(residual.y, 3);
        }
        m_pList->SetItemText(row, kxtransseldialog::kResidualEast, east);
        m_pList->SetItemText(row, kxtransseldialog::kResidualNorth, north);
    }
    SetDlgItemText(kResult, m_pFit->ResultText());
    // A free scale is shown in the field for information. A fixed one is the user's input and must
    // not be overwritten.
    if (!m_bFixScale) {
        m_strScale = FormatDouble(m_pFit->Scale(), 6);
        m_bWriting = true;
        SetDlgItemText(kScaleField, m_strScale);
        m_bWriting = false;
    }
    // Must be set before the two calls that follow: UpdateCommands would otherwise erase the
    // residuals just written, and BuildPreview would return without building.
    m_bComputed = true;
    UpdateCommands();
    ClearPreview();
    BuildPreview();
    NotifyChanged(0, nullptr);
}

void KxTransSelDialog::OnFixScale()
{
    UpdateData(true);
    if (kxw::Wnd* field = GetDlgItem(kScaleField)) field->EnableWindow(m_bFixScale != 0);
    // Both directions of the switch change the result, so the estimate goes in either case.
    DropEstimate();
    UpdateCommands();
}

void KxTransSelDialog::OnScaleChange()
{
    // With a free scale the field merely shows the last result, and a change of its text has no
    // influence on the fit.
    if (m_bWriting || !IsDlgButtonChecked(kFixScale)) return;
    UpdateData(true);
    DropEstimate();
    UpdateCommands();
}

// ---- Preview --------------------------------------------------------------------------------------------------

void KxTransSelDialog::ClearPreview()
{
    // The vector owns its elements; clearing it right after freeing them leaves no pointer that
    // could be freed twice.
    for (tagDRAWDESC* e : m_preview)
        KxDrawBase::FreeElement(e);
    m_preview.clear();
}

// Transforms copies of the selected elements, so the sheet itself stays unchanged until OnOK. An
// existing preview is kept as it is; a caller that needs a new one has to run ClearPreview first.
void KxTransSelDialog::BuildPreview()
{
    const KxTransformation* t = m_pFit->Transformation();
    if (!m_bComputed || !t || !m_bPreview || !m_preview.empty() || !m_pSheet) return;
    const std::int64_t n = m_pSheet->GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < n; ++i) {
        const tagDRAWDESC* e = m_pSheet->GetSelectedElement(i);
        if (!e || e->nType == kDrawWMS) continue;
        tagDRAWDESC* copy = KxDrawBase::CopyElement(e, 0);
        if (!copy) continue;
        // Each copy stands alone in m_preview and must not lead on to a further element.
        copy->pNext = nullptr;
        m_pSheet->TransformElement(copy, *t, m_bFixedImages, m_bProperties);
        if (copy->nType == kDrawSlope) {
            // A slope is derived again from its transformed copy. The result replaces the copy,
            // which is freed here; if there is none, the transformed copy itself is shown.
            if (tagDRAWDESC* slope = KxDrawSheet::ReCalcSlope(copy)) {
                KxDrawBase::FreeElement(copy);
                copy = slope;
            }
        }
        m_preview.push_back(copy);
    }
}

// The two options change how elements are transformed, not the transformation. So the estimate
// stays valid and only the preview is built anew.
void KxTransSelDialog::OnOptionChanged()
{
    UpdateData(true);
    ClearPreview();
    BuildPreview();
    NotifyChanged(0, nullptr);
}

// Switching the preview off keeps the copies and Draw merely skips them, so switching it on again
// reuses them.
void KxTransSelDialog::OnPreview()
{
    UpdateData(true);
    BuildPreview();
    NotifyChanged(0, nullptr);
}

// ---- Clicks and drawing ---------------------------------------------------------------------------------------

void KxTransSelDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                   tagDRAWDESC* element)
{
    using namespace kxtransseldialog;
    // While an import dialog is open, the coordinates go to the base class and leave the pairs
    // alone.
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    if (flags == kPress) {
        ++m_nPresses;
        // Both edits of the point are filled under the guard and then written once, so the row
        // does not pass through a state with the new east and the old north.
        m_bWriting = true;
        if (m_nTarget == kActualTarget) PointToCtrl(KxPoint(x, y), kActualEast, kActualNorth);
        if (m_nTarget == kTargetTarget) PointToCtrl(KxPoint(x, y), kTargetEast, kTargetNorth);
        m_bWriting = false;
        WriteFieldsToRow();
        return;
    }
    if (flags == kMove) {
        m_cursor = KxPoint(x, y);
        NotifyChanged(0, nullptr);
        return;
    }
    if (flags != kRelease || m_nPresses != 1) return;
    m_nPresses = 0;
    // Leads the user through a pair: a click for the actual point moves on to the target edits,
    // the next click to the add button. The target is set by hand for the button, because
    // OnPointFocus listens only to the four edits.
    if (m_nTarget == kActualTarget) {
        GotoCtrl(kTargetEast);
        m_nTarget = kTargetTarget;
    } else {
        GotoCtrl(kAddPair);
        m_nTarget = kNoTarget;
    }
    WriteFieldsToRow();
}

void KxTransSelDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                            const QRegion* clip)
{
    if (m_bPreview && m_bComputed && m_pSheet) {
        for (tagDRAWDESC* e : m_preview)
            if (!m_pSheet->IsLockedItem(e)) DrawElement(e, dc, view, origin, colour, clip);
    }
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    const QColor normal = kxw::ColorFromRef(colour);
    const QColor selected = layers ? kxw::ColorFromRef(layers->GetSelColor()) : normal;
    // Collected anew on each drawing from the end points of the arrows actually drawn.
    m_rcMinMax.SetRectEmpty();
    for (int row = 0; m_pSheet && row < RowCount(); ++row) {
        if (!IsComplete(row) || !m_pList->GetCheck(row)) continue;
        const KxFitPair pair = PairOf(row);
        // The list holds world coordinates, while GetDrawPoint expects plan coordinates.
        const KxPoint actual = m_pSheet->UtmToPlan(pair.actual.x, pair.actual.y);
        const KxPoint target = m_pSheet->UtmToPlan(pair.target.x, pair.target.y);
        const QPoint from = GetDrawPoint(actual, view) - origin;
        const QPoint to = GetDrawPoint(target, view) - origin;
        const double dx = to.x() - from.x();
        const double dy = to.y() - from.y();
        const double length = std::hypot(dx, dy);
        const QColor shown = row == m_nRow ? selected : normal;
        if (length > kxtransseldialog::kArrowGap) {
            const QPen pen = dc->SelectPen(QPen(shown, 2));
            dc->MoveTo(from);
            dc->LineTo(to);
            const double ux = dx / length;
            const double uy = dy / length;
            QPolygon head;
            // The head has its tip at the target and its base 20 units back, 5 to either side. For
            // an arrow from (0,0) to (100,0) the unit vector is (1,0) and the base corners are
            // (80,5) and (80,-5).
            head << to << QPoint(to.x() - int(20 * ux + 5 * uy), to.y() - int(20 * uy - 5 * ux))
                 << QPoint(to.x() - int(20 * ux - 5 * uy), to.y() - int(20 * uy + 5 * ux));
            dc->FillPolygon(head, shown);
            dc->SelectPen(pen);
            m_rcMinMax.AddPoint(actual, 1);
            m_rcMinMax.AddPoint(target, 1);
        }
        const QString east = m_pList->GetItemText(row, kxtransseldialog::kResidualEast);
        const QString north = m_pList->GetItemText(row, kxtransseldialog::kResidualNorth);
        if (!east.isEmpty() && !north.isEmpty() && east != u"?" && north != u"?") {
            // Target minus residual is the place where the fit puts the actual point. With a
            // target east of 1000 and a residual of 0.250 the line ends at 999.750. It is drawn
            // even if the arrow was too short to show.
            const KxPoint placed =
                m_pSheet->UtmToPlan(pair.target.x - GetDouble(east), pair.target.y - GetDouble(north));
            const QPen pen = dc->SelectPen(QPen(selected, 0));
            dc->MoveTo(to);
            dc->LineTo(GetDrawPoint(placed, view) - origin);
            dc->SelectPen(pen);
        }
    }
    // While a target point is awaited, a thin line follows the cursor from the actual point in the
    // edits.
    if (m_nTarget == kTargetTarget && m_pSheet && !GetDlgItemText(kActualEast).isEmpty() &&
        !GetDlgItemText(kActualNorth).isEmpty()) {
        const KxPoint actual =
            m_pSheet->UtmToPlan(GetDouble(GetDlgItemText(kActualEast)), GetDouble(GetDlgItemText(kActualNorth)));
        const QPen pen = dc->SelectPen(QPen(normal, 0));
        dc->MoveTo(GetDrawPoint(actual, view) - origin);
        dc->LineTo(GetDrawPoint(m_cursor, view) - origin);
        dc->SelectPen(pen);
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

// ---- Commit ---------------------------------------------------------------------------------------------------

void KxTransSelDialog::OnOK()
{
    // Without a valid estimate the user gets a message and the dialog stays open.
    if (!m_bComputed || !m_pFit->IsComputed() || !m_pSheet) {
        Feedback().Ask(kxplacementtexts::Module(), kTemplateId, kxplacementtexts::kStopPicture, 0,
                       kxplacementtexts::kFitFailed);
        return;
    }
    UpdateData(true);
    // If the fit cannot be applied, the task goes on with its pairs and estimate intact.
    if (!m_pFit->Apply(*m_pSheet, m_bFixedImages, m_bProperties)) return;
    EndTask();
    // An estimated scale belongs to this selection only, so 1 is saved in its place; a fixed scale
    // is kept for the next start.
    if (!m_bFixScale) m_strScale = QStringLiteral("1.000000");
    if (m_pList) m_dFactor = m_pList->GetFactor();
    // The only place where the settings are written, so cancelling leaves the stored ones
    // untouched.
    SaveINI(1);
    KxDrawDialog::OnOK();
}
