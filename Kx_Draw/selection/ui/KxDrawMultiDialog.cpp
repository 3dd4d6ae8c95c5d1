// KxDrawMultiDialog: the plan list, its notifications, the walk over the ticked plans and the end of the
// multi-plan drawing tasks.

#include "selection/ui/KxDrawMultiDialog.h"

#include "api/KxDatum.h"
#include "document/KxDrawDoc.h"
#include "engine/ui/KxDrawView.h"
#include "engine/ui/KxSheetView.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "selection/KxMultiPlanRules.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

namespace kxdrawmultidialog
{
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDoneText = 1004;

// The address of the sheet is the row key, so a sheet finds its row by key and GetPlanAt can cast
// the key back. The sheets must therefore outlive the rows.
std::uint64_t KeyOf(const KxDrawSheet* sheet)
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(sheet));
}
} // namespace kxdrawmultidialog

KXW_REGISTER_RESOURCES(KxDrawMultiDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(KxDrawMultiDialog::kPlanTitleText), QStringLiteral("Pläne    "));
    r.AddString(module, int(KxDrawMultiDialog::kPlanCountText), QStringLiteral("%d Pläne ausgewählt"));
}

// A derived class with a second list maps the same two messages to its own handlers and passes on
// those of the plan list.
KXW_MAP(KxDrawMultiDialog, KxDrawDialog)
    .on(kxm::ListClick, &KxDrawMultiDialog::OnPlanSelChanged)
    .on(kxm::ListCheck, &KxDrawMultiDialog::OnPlanCheckChanged);

KxDrawMultiDialog::KxDrawMultiDialog(kxw::Wnd* view, KxDrawSheet* sheet, unsigned templateId)
    : KxDrawDialog(templateId, view), m_pStartSheet(sheet)
{
    SetSheet(sheet);
    // With another kind of view m_pDoc stays null: the list then holds at most the start sheet,
    // and RestoreSheet does nothing.
    if (auto* drawView = dynamic_cast<KxDrawView*>(view)) m_pDoc = drawView->GetDocument();
    m_bMultiDialog = 1;
}

KxDrawMultiDialog::~KxDrawMultiDialog()
{
    if (m_pPlanList) m_pPlanList->DeleteAllItems();
    m_pPlanList.reset();
}

KxFeedback& KxDrawMultiDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

void KxDrawMultiDialog::DoDataExchange(kxw::DataExchange&) {}

// False means that the list window could not be made. A template without the placeholder still
// gives true.
bool KxDrawMultiDialog::OnInitDialog()
{
    KxDrawDialog::OnInitDialog();
    return InitPlanList() != 0;
}

void KxDrawMultiDialog::OnOK()
{
    RestoreSheet();
    PostNcDestroy();
}

void KxDrawMultiDialog::OnCancel()
{
    RestoreSheet();
    PostNcDestroy();
}

void KxDrawMultiDialog::ChangeSheet(KxDrawSheet* sheet)
{
    if (!sheet || sheet == m_pSheet) return;
    const int row = GetPlanIndex(sheet);
    if (row < 0) return;
    // Set before SelectPlan, which calls ChangeSheet again: the test for the current sheet at the
    // top then ends the recursion.
    m_pSheet = sheet;
    m_pPlanList->SetCurSel(row);
    SelectPlan(sheet);
}

// ---- The plan list ---------------------------------------------------------------------------------------------

QString KxDrawMultiDialog::PlanTitle() const
{
    QString title = kxw::LoadString(kPlanTitleText);
    // "|" separates the columns, so the title gets a second, narrow column headed "+".
    if (m_bMarkColumn) title += QStringLiteral("|+");
    return title;
}

int KxDrawMultiDialog::InitPlanList()
{
    // Not an error: m_pPlanList stays null, and the row methods then answer for the start sheet
    // alone.
    if (!GetDlgItem(int(kPlanList))) return 1;
    auto list = std::make_unique<KxListCtrl>();
    // The list is held locally until its window exists. After a failure m_pPlanList is still null,
    // which the other methods test for.
    if (!list->Create(kPlanList, this, nullptr, 1)) return 0;
    m_pPlanList = std::move(list);
    m_pPlanList->SetTitle(PlanTitle(), 1.0);
    m_pPlanList->SetListMode(1, 1);
    m_pPlanList->ShowTooltips(static_cast<const QString*>(nullptr), 1);
    m_pPlanList->SetSortModus(0, 2, 1);
    m_pPlanList->AllowDragging();
    FillPlanRows();
    // Needs the rows, since the start sheet is found by its key. It may be missing when
    // CanProcessSheet refused it.
    if (const int start = GetPlanIndex(m_pStartSheet); start >= 0) m_pPlanList->SetCurSel(start);
    // Called directly, because OnPlanCheckChanged ignores tick messages as long as m_nInitialised
    // is 0.
    UpdatePlanCount();
    return 1;
}

// With the mark column a plan "A" becomes "A|+" when marked and "A|" when not. The empty second
// column is what FirstUnmarkedCheckedRow looks for.
QString KxDrawMultiDialog::RowText(const KxDrawSheet* sheet, int mark) const
{
    if (!m_bMarkColumn) return sheet->GetName();
    return sheet->GetName() + (mark ? QStringLiteral("|+") : QStringLiteral("|"));
}

void KxDrawMultiDialog::FillPlanRows()
{
    std::vector<KxDrawSheet*> sheets;
    if (m_pDoc)
        m_pDoc->GetAllSheets(&sheets, false);
    else if (m_pStartSheet)
        sheets.push_back(m_pStartSheet);
    KxSheetView* sheetList = SheetList();
    int row = 0;
    for (KxDrawSheet* sheet : sheets) {
        int mark = 0;
        // Exactly 1 lists the sheet; other results leave it out. The row number advances for
        // listed sheets alone, so rows have no gaps.
        if (!sheet || CanProcessSheet(sheet, &mark) != 1) continue;
        // The whole "or" is the condition: the start sheet is ticked in any case, another one when
        // it is ticked in the frame's sheet list.
        const int ticked = sheet == m_pStartSheet || (sheetList && sheetList->IsSheetChecked(sheet)) ? 1 : 0;
        m_pPlanList->InsertItem(row++, RowText(sheet, mark), kxdrawmultidialog::KeyOf(sheet), ticked, -1, 1);
    }
}

int KxDrawMultiDialog::CanProcessSheet(KxDrawSheet*, int*)
{
    return 0;
}

KxSheetView* KxDrawMultiDialog::SheetList() const
{
    auto* view = dynamic_cast<KxDrawView*>(GetOwnerWnd());
    return view ? view->GetSheetList() : nullptr;
}

// ---- Rows ------------------------------------------------------------------------------------------------------

int KxDrawMultiDialog::GetPlanCount() const
{
    return m_pPlanList ? m_pPlanList->GetItemCount() : 1;
}

int KxDrawMultiDialog::GetCheckedCount() const
{
    if (!m_pPlanList) return 1;
    int count = 0;
    for (int row = 0; row < m_pPlanList->GetItemCount(); ++row)
        if (m_pPlanList->GetCheck(row) == 1) ++count;
    return count;
}

KxDrawSheet* KxDrawMultiDialog::GetPlanAt(int row) const
{
    if (!m_pPlanList || row < 0 || row >= m_pPlanList->GetItemCount()) return nullptr;
    return reinterpret_cast<KxDrawSheet*>(static_cast<std::uintptr_t>(m_pPlanList->GetKey(row)));
}

int KxDrawMultiDialog::GetPlanIndex(const KxDrawSheet* sheet) const
{
    if (!m_pPlanList || !sheet) return -1;
    return m_pPlanList->SeekIndexOfKey(kxdrawmultidialog::KeyOf(sheet));
}

// m_pSheet is the cursor of the walk, so the caller must not change it between calls. With rows A
// ticked, B not and C ticked, the first call gives A, the next starts at row 1, skips B and gives
// C, and the third gives null.
KxDrawSheet* KxDrawMultiDialog::GetNextSheet(bool first, bool redraw)
{
    if (!m_pPlanList) return first ? m_pStartSheet : nullptr;
    int row = 0;
    if (!first) {
        const int current = GetPlanIndex(m_pSheet);
        // When the current sheet has no row, the walk starts at the top.
        row = current >= 0 ? current + 1 : 0;
    }
    KxDrawSheet* found = nullptr;
    for (; row < m_pPlanList->GetItemCount(); ++row)
        if (m_pPlanList->GetCheck(row) == 1) {
            found = GetPlanAt(row);
            // Assigned directly and not through ChangeSheet, so the walk neither moves the list's
            // selection nor switches the document's sheet.
            m_pSheet = found;
            break;
        }
    // UpdateWindow paints at once, before the caller starts its work on the plan; Invalidate alone
    // would wait for the message loop.
    if (redraw) {
        m_pPlanList->Invalidate();
        m_pPlanList->UpdateWindow();
    }
    return found;
}

std::vector<KxDrawSheet*> KxDrawMultiDialog::CheckedSheets()
{
    KxDrawSheet* current = m_pSheet;
    std::vector<KxDrawSheet*> sheets;
    for (KxDrawSheet* sheet = GetNextSheet(true, false); sheet; sheet = GetNextSheet(false, false))
        sheets.push_back(sheet);
    // The walk leaves the last plan current; the view still shows the one the user chose.
    m_pSheet = current;
    return sheets;
}

void KxDrawMultiDialog::SelectPlan(KxDrawSheet* sheet)
{
    // The document goes first. If its change of sheet comes back as a ChangeSheet call, the call
    // below finds the sheet already current and ends.
    if (m_pDoc && sheet) m_pDoc->SetSheetIndex(m_pDoc->GetSheetIndex(sheet), 1, nullptr, 1);
    ChangeSheet(sheet);
}

void KxDrawMultiDialog::RestoreSheet()
{
    if (!m_pDoc || !m_pStartSheet) return;
    const int index = m_pDoc->GetSheetIndex(m_pStartSheet);
    if (index < 0) return;
    if (KxSheetView* sheetList = SheetList()) {
        // The frame's sheet list is keyed by the document's sheet index, unlike the plan list,
        // which is keyed by address.
        const int row = sheetList->SeekIndexOfKey(static_cast<std::uint64_t>(index));
        if (row >= 0) sheetList->SetSheetIndex(row);
        return;
    }
    // Reached without a sheet list alone; otherwise the switch is left to that list.
    m_pDoc->SetSheetIndex(index, 1, nullptr, 1);
}

// ---- Count and the only-selected check box ---------------------------------------------------------------------

int KxDrawMultiDialog::FirstUnmarkedCheckedRow() const
{
    for (int row = 0; row < m_pPlanList->GetItemCount(); ++row)
        if (m_pPlanList->GetCheck(row) == 1 && m_pPlanList->GetItemText(row, 1).isEmpty()) return row;
    return -1;
}

void KxDrawMultiDialog::UpdatePlanCount()
{
    SetDlgItemText(int(kPlanCount), kxw::Format(kxw::LoadString(kPlanCountText), GetCheckedCount()));
    kxw::Wnd* onlySelected = GetDlgItem(int(kOnlySelected));
    if (!m_bMarkColumn || !onlySelected || !m_pPlanList) return;
    if (FirstUnmarkedCheckedRow() < 0) {
        onlySelected->EnableWindow(true);
        return;
    }
    // One ticked plan without a mark is enough to block the option. If it was ticked, it is also
    // taken back, with a beep.
    onlySelected->EnableWindow(false);
    if (!IsDlgButtonChecked(int(kOnlySelected))) return;
    kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
    // Reads all controls into their members first, so that UpdateData(false) below writes back
    // what the user has entered and changes nothing else.
    UpdateData(true);
    m_bOnlySelected = 0;
    CheckDlgButton(int(kOnlySelected), 0);
    UpdateData(false);
}

// ---- Notifications ---------------------------------------------------------------------------------------------

void KxDrawMultiDialog::OnPlanSelChanged(kxw::WPARAM, kxw::LPARAM lParam)
{
    // lParam carries the window handle of the sending list; messages of another list in the same
    // dialog are ignored.
    if (!m_pPlanList || lParam != m_pPlanList->GetSafeHwnd().toLParam()) return;
    const int row = m_pPlanList->GetCurSel();
    if (KxDrawSheet* sheet = GetPlanAt(row)) SelectPlan(sheet);
    m_pPlanList->SetFocus(-1);
}

void KxDrawMultiDialog::OnPlanCheckChanged(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (!m_nInitialised || !m_pPlanList || lParam != m_pPlanList->GetSafeHwnd().toLParam()) return;
    const int start = GetPlanIndex(m_pStartSheet);
    if (start >= 0 && m_pPlanList->GetCheck(start) != 1) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        // Held at 0 while the tick is restored, so that the message SetCheck may cause returns at
        // the guard above and does not enter this handler again.
        m_nInitialised = 0;
        m_pPlanList->SetCheck(start, 1);
        m_nInitialised = 1;
    }
    // The last decimal digit of wParam decides: 30 leaves the count alone, 31 renews it.
    if (wParam % 10 != 0) UpdatePlanCount();
}

// ---- Undo group ids and the end of a task ----------------------------------------------------------------------

std::uint64_t KxDrawMultiDialog::GetUndoGroupID() const
{
    return GetUndoGroupID(GetCheckedCount());
}

std::uint64_t KxDrawMultiDialog::GetUndoGroupID(std::int64_t count)
{
    return KxMultiPlanRules::GetUndoGroupID(count);
}

double KxDrawMultiDialog::GetVertexBisectorAngle(std::int64_t index, const std::vector<tagPOLYVERTEX>& vertices)
{
    return KxMultiPlanRules::GetVertexBisectorAngle(index, vertices);
}

void KxDrawMultiDialog::FinishDone()
{
    SaveINI(1);
    RestoreSheet();
    EndTask();
    PostNcDestroy();
}

void KxDrawMultiDialog::ReportNothingDone()
{
    Feedback().Ask(Module(), 0, kxdrawmultidialog::kNothingDonePicture, 0, kxdrawmultidialog::kNothingDoneText);
}

bool KxDrawMultiDialog::ForEachCheckedSheet(const std::function<bool(KxDrawSheet* sheet, std::uint64_t group)>& apply)
{
    // Taken once before the walk, so that all plans get the same id. When `apply` refuses a plan,
    // the plans before it keep what was done to them.
    const std::uint64_t group = GetUndoGroupID();
    for (KxDrawSheet* sheet = GetNextSheet(true, true); sheet; sheet = GetNextSheet(false, true))
        if (!apply(sheet, group)) return false;
    return true;
}

void KxDrawMultiDialog::PresetCorrection()
{
    // Both 1 and 2 enable the definition button, but the correction itself can be preset at 2
    // alone.
    const int reduce = m_pSheet ? m_pSheet->CanReduce() : 0;
    m_bReduce = reduce == 2 && KxDatum::PresetReduction() ? 1 : 0;
    if (kxw::Wnd* button = GetDlgItem(kDatumButton)) button->EnableWindow(reduce == 1 || reduce == 2);
}

void KxDrawMultiDialog::UpdateCorrection()
{
    bool any = false;
    if (CorrectionApplies())
        for (int row = 0; row < GetPlanCount(); ++row) {
            // Without a list GetPlanCount is 1, and that single pass looks at the current sheet,
            // which counts as ticked.
            KxDrawSheet* sheet = GetPlanList() ? GetPlanAt(row) : m_pSheet;
            const bool checked = !GetPlanList() || GetPlanList()->GetCheck(row);
            any = any || (sheet && checked && sheet->CanReduce() == 2);
        }
    // Cleared even when the template has no check box, so the option cannot stay on when no ticked
    // plan can correct.
    if (!any) m_bReduce = 0;
    if (kxw::Wnd* check = GetDlgItem(kReduceCheck)) {
        check->EnableWindow(any);
        if (auto* box = GetDlgItemAs<kxw::Button>(kReduceCheck)) box->SetCheck(m_bReduce);
    }
}

void KxDrawMultiDialog::EnableDefinition()
{
    if (kxw::Wnd* button = GetDlgItem(kDatumButton)) {
        const unsigned kind = m_pSheet ? m_pSheet->GetType() : 0;
        button->EnableWindow(m_pSheet == GetStartSheet() && (kind == 0 || kind == 3));
    }
}

void KxDrawMultiDialog::OnDefinition()
{
    // The definition can change what CanReduce answers, so the correction is worked out after it,
    // and the preview is told last.
    OnDatum(Feedback());
    UpdateCorrection();
    NotifyChanged(0, nullptr);
}
