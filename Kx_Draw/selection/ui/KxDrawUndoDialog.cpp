// KxDrawUndoDialog: the plans that can replay the last action, their list with the greyed ones, and the replay.

#include "selection/ui/KxDrawUndoDialog.h"

#include "document/KxDrawDoc.h"
#include "engine/ui/KxDrawView.h"
#include "engine/ui/KxSheetView.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "selection/KxMultiPlanUndo.h"
#include "sheet/KxDrawSheet.h"
#include "api/KxProfileSet.h"
#include "utilities/KxStrings.h"

#include <vector>

namespace kxdrawundodialog
{
const QString kSection = QStringLiteral("KxDrawUndoDialog");

// The key is the sheet's address, so it is unique among the open sheets and has a meaning only
// while the sheet exists in this run.
std::uint64_t SheetKey(const KxDrawSheet* sheet)
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(sheet));
}
} // namespace kxdrawundodialog

KXW_REGISTER_RESOURCES(KxDrawUndoDialog)
{
    using namespace kxw::tpl;
    using D = KxDrawUndoDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Undo/Redo")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(200, 160)
                            .label(D::kExplanation, u"")
                            .at(5, 5, 190, 44)
                            .label(D::kPlanList, u"Plans")
                            .at(5, 52, 190, 76)
                            .label(D::kPlanCount, u"")
                            .at(5, 131, 120, 8)
                            .defButton(IDOK, u"OK")
                            .at(145, 141, 50, 14));
    // Strings split by "|" hold the undo wording first and the redo wording second; PartOf picks
    // by that position, so both parts must keep their order.
    r.AddString(module, int(D::kCaptionText), QStringLiteral("Aktion rückgängig machen|Aktion wiederherstellen"));
    r.AddString(module, int(D::kRequestText),
                QStringLiteral("Bitte markieren Sie alle Pläne, in denen die letzte Aktion %s werden soll."));
    r.AddString(module, int(D::kVerbText), QStringLiteral("rückgängig gemacht|wiederhergestellt"));
    r.AddString(module, int(D::kGreyedHintText),
                QStringLiteral("\n\nHinweis:\nIn den ausgegrauten Plänen wurde die aktuelle Aktion zwar ausgeführt. "
                               "Die Aktion kann aber jetzt nicht %s werden, weil anschließend weitere Aktionen "
                               "ausgeführt wurden.\nIn der letzten Spalte ist die Anzahl der weiteren Aktionen in "
                               "den einzelnen Plänen angegeben."));
}

// CountPlans calls CanProcessSheet, which compares against m_nActionID, so the id has to be read
// before plans are counted. Greyed plans count too: a start plan plus one plan holding the action
// under three later ones gives 2, and the window opens.
KxDrawUndoDialog::KxDrawUndoDialog(kxw::Wnd* view, KxDrawSheet* sheet, int undo)
    : KxDrawMultiDialog(view, sheet, kTemplateId), m_bUndo(undo ? 1 : 0)
{
    m_nActionID = KxMultiPlanUndo::GetUndoRecordID(sheet, m_bUndo);
    m_bMarkColumn = 1;
    if (CountPlans() <= 1) {
        // Only the start plan holds the action: no question, the task ends after the constructor returned.
        Replay(sheet);
        m_bDoneAtOnce = 1;
        if (view) view->PostMessage(kxm::TaskEnded, 0, 0);
        return;
    }
    Create(kTemplateId, view);
}

// The position that the step reports in x and y is not used here. A null sheet does nothing.
void KxDrawUndoDialog::Replay(KxDrawSheet* sheet) const
{
    if (!sheet) return;
    double x = 0.0;
    double y = 0.0;
    if (m_bUndo)
        sheet->EditUndo(&x, &y);
    else
        sheet->EditRedo(&x, &y);
}

// Without a document only the start plan is looked at, so the count is at most 1 and the
// constructor never opens the window.
int KxDrawUndoDialog::CountPlans()
{
    std::vector<KxDrawSheet*> sheets;
    if (m_pDoc)
        m_pDoc->GetAllSheets(&sheets, false);
    else if (m_pStartSheet)
        sheets.push_back(m_pStartSheet);
    int count = 0;
    for (KxDrawSheet* sheet : sheets) {
        int mark = 0;
        if (sheet && CanProcessSheet(sheet, &mark) == 1) ++count;
    }
    return count;
}

// A sheet without a next step returns 0 before `mark` is written, so callers set it to 0
// themselves. A distance of 0 means the action is next, a positive one that later actions lie
// above it, and a negative one leaves the sheet out.
int KxDrawUndoDialog::CanProcessSheet(KxDrawSheet* sheet, int* mark)
{
    if (m_bUndo ? !sheet->CanUndo() : !sheet->CanRedo()) return 0;
    if (mark) *mark = 0;
    // The event the step would replay decides where its records are; a plan with its own profile set takes part
    // only when that set is the start plan's or contiguous with it.
    if (sheet->GetUndoType(m_bUndo) == kUndoEventProfile) {
        // A missing profile set on either side also refuses the sheet.
        const KxProfileSet* set = sheet->GetProfileSet();
        const KxProfileSet* start = m_pStartSheet ? m_pStartSheet->GetProfileSet() : nullptr;
        if (!set || !start || (set != start && !set->IsContiguous(start))) return 0;
    }
    return KxMultiPlanUndo::GetActionDistance(sheet, m_bUndo, m_nActionID) >= 0 ? 1 : 0;
}

// A template without the list control counts as success (1); only a failed Create returns 0.
int KxDrawUndoDialog::InitPlanList()
{
    if (!GetDlgItem(int(kPlanList))) return 1;
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kPlanList, this, nullptr, 1)) return 0;
    m_pPlanList = std::move(list);
    m_pPlanList->SetTitle(kxw::LoadString(kPlanTitleText) + QStringLiteral("|+"), 1.0);
    m_pPlanList->SetListMode(1, 1);
    m_pPlanList->ShowTooltips(static_cast<const QString*>(nullptr), 1);

    m_nGreyedPlans = 0;
    auto* drawView = dynamic_cast<KxDrawView*>(GetOwnerWnd());
    KxSheetView* sheetList = drawView ? drawView->GetSheetList() : nullptr;
    const int sheets = m_pDoc ? m_pDoc->GetSheetCount(-1) : 0;
    // Rows are counted apart from the sheet index, so skipped sheets leave no gaps in the list.
    int row = 0;
    for (int i = 0; i < sheets; ++i) {
        KxDrawSheet* sheet = m_pDoc->GetSheet(i);
        int mark = 0;
        if (!sheet || CanProcessSheet(sheet, &mark) != 1) continue;
        // The condition groups as (start plan or ticked in the view's sheet list) ? 1 : 0. The
        // start plan is thus inserted ticked even when it is greyed, and OnOK has to look at the
        // enabled state as well.
        const int ticked = sheet == m_pStartSheet || (sheetList && sheetList->IsSheetChecked(sheet)) ? 1 : 0;
        const std::int64_t distance = KxMultiPlanUndo::GetActionDistance(sheet, m_bUndo, m_nActionID);
        // Name and distance form the two columns: a plan "A" with two later actions becomes "A|2"
        // and is greyed, while distance 0 leaves the second column empty and the row enabled.
        const QString text =
            sheet->GetName() + QStringLiteral("|") + (distance != 0 ? QString::number(distance) : QString());
        m_pPlanList->InsertItem(row++, text, kxdrawundodialog::SheetKey(sheet), ticked, -1, distance == 0 ? 1 : 0);
        if (distance != 0) ++m_nGreyedPlans;
    }
    // The index is negative when the start plan is not listed; then no row is selected here.
    if (const int start = GetPlanIndex(m_pStartSheet); start >= 0) m_pPlanList->SetCurSel(start);
    UpdatePlanCount();
    return 1;
}

QString KxDrawUndoDialog::PartOf(unsigned stringId) const
{
    return StrPart(kxw::LoadString(stringId), m_bUndo ? 0 : 1, u'|');
}

bool KxDrawUndoDialog::OnInitDialog()
{
    LoadINI(1, kxdrawundodialog::kSection);
    // The explanation is put together after the base initialisation because m_nGreyedPlans,
    // counted in InitPlanList, decides whether the hint is added.
    const bool result = KxDrawMultiDialog::OnInitDialog();
    SetWindowText(PartOf(kCaptionText));
    const QString verb = PartOf(kVerbText);
    // The verb fills the %s of both texts; for an undo the request ends in "rückgängig gemacht
    // werden soll."
    QString explanation = kxw::Format(kxw::LoadString(kRequestText), verb);
    if (m_nGreyedPlans) explanation += kxw::Format(kxw::LoadString(kGreyedHintText), verb);
    SetDlgItemText(int(kExplanation), explanation);
    return result;
}

// Replays the action in each row that is both enabled and ticked. With no such row the task
// reports that and returns without FinishDone.
void KxDrawUndoDialog::OnOK()
{
    if (!UpdateData(true)) return;
    int done = 0;
    for (int row = 0; row < GetPlanCount(); ++row) {
        if (!m_pPlanList || m_pPlanList->GetEnabled(row) != 1 || m_pPlanList->GetCheck(row) != 1) continue;
        Replay(GetPlanAt(row));
        ++done;
    }
    if (!done) {
        ReportNothingDone();
        return;
    }
    FinishDone();
}
