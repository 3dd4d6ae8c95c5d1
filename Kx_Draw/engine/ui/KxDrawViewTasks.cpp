// KxDrawView: the task commands of a drawing view that work without a task dialog of its own - renaming a symbol,
// transforming the shown sheet and the plan text fields.

#include "engine/ui/KxDrawView.h"

#include "api/KxGeo.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "engine/KxDrawViewTexts.h"
#include "engine/KxSymbolRename.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "geometry/KxRect.h"
#include "plangen/ui/KxPlanVarsDialog.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCursor.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "profile/ui/KxProfileLayoutDialog.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"

#include <vector>

namespace kxdrawviewtasks
{
/// The prompt and the help of the rename box.
const QString kNewName = QStringLiteral("Neuer Name");
constexpr unsigned kRenameHelp = 10000;

// Walks the selection in its own order and returns the first entry that is not null and is a
// symbol, or null when there is none. The count is read once, so the selection must not change
// during the walk.
tagDRAWDESC* FirstSelectedSymbol(KxDrawSheet* sheet)
{
    const std::int64_t n = sheet->GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < n; ++i)
        if (tagDRAWDESC* e = sheet->GetSelectedElement(i); e && e->nType == kDrawSymbol) return e;
    return nullptr;
}
} // namespace kxdrawviewtasks

void KxDrawView::OnPlanVars()
{
    KxPlanVarsDialog::Run(this, &TaskFeedback());
}

void KxDrawView::OnProfileLayout()
{
    KxFeedback& feedback = TaskFeedback();
    // The running task dialog has to give way first. When it does not close, the command ends and
    // the running one stays in m_pTaskDialog.
    if (!GetDocument() || !CloseTaskDialog(feedback)) return;
    std::unique_ptr<KxProfileLayoutDialog> task = KxProfileLayoutDialog::Start(this, GetDocument(), feedback);
    // A null result from Start leaves m_pTaskDialog as CloseTaskDialog left it.
    if (task) m_pTaskDialog = std::move(task);
}

void KxDrawView::OnRenameSymbol()
{
    using namespace kxdrawviewtasks;
    KxDrawSheet* sheet = m_pSheet;
    // The two counts together demand a selection of exactly one element that is a symbol. A symbol
    // selected with a polyline gives 2 for the first count and ends the command.
    if (!sheet || sheet->GetSelectedCount(nullptr, 0, 0) != 1 || sheet->GetSelectedCount(kDrawSymbol) != 1) return;
    KxDialogFeedback feedback;
    if (!CloseTaskDialog(feedback)) return;
    // Looked up after the task dialog has closed, not before, so a selection emptied by the
    // closing yields null here and nothing is renamed.
    tagDRAWDESC* symbol = FirstSelectedSymbol(sheet);
    if (!symbol) return;
    const QString name = KxSymbolRename::NameOf(symbol);
    KxMiniDialog box(kxw::Cursor::GetCursorPos(), kNewName, name, this, KxPointArray::GetNameMaxLen());
    box.SetHelpID(kRenameHelp);
    if (box.DoModal() != IDOK) return;
    const QString entered = box.GetText();
    // A name that CompareName takes for equal ends the command without a replacement or a refresh.
    if (KxPointArray::CompareName(entered, name) == 0) return;
    tagDRAWDESC* renamed = KxSymbolRename::Renamed(symbol, entered);
    if (!renamed) return;
    // The symbol is exchanged for the renamed element at its place after the predecessor, which is
    // looked up while the symbol is still in the sheet.
    sheet->EditReplace(sheet->GetPrevOfElement(symbol), symbol, renamed, 1);
    RefreshView(kHintContents, 0, nullptr);
}

// ---- Transforming the shown sheet ----------------------------------------------------------------------------

void KxDrawView::OnUpdateTransformUI(kxw::CmdUI* ui)
{
    ui->Enable(m_pSheet && (m_pSheet->GetType() == kSheetSitePlan || m_pSheet->GetType() == kSheetDrawing));
}

void KxDrawView::TransformShownSheet(int mode)
{
    KxDrawSheet* sheet = m_pSheet;
    if (!sheet) return;
    KxDialogFeedback feedback;
    if (!CloseTaskDialog(feedback)) return;
    // Tested before the undo group and the edit lock are opened, so that the refusal leaves
    // nothing to close.
    if (IsInPeepholes(sheet)) {
        QueryBox(kxdrawview::kModule, 0, kxdrawview::kStopPicture, 0, kxdrawview::Text(kxdrawview::kSheetInPeephole));
        return;
    }
    // The geodetic part belongs to a project: an empty one lends it for the run.
    KxCoorBase project;
    KxGeo* geo = project.GetGeo(1);
    if (!geo) return;
    KxDrawUndo* undo = sheet->GetUndo(1);
    if (undo) undo->StartGroup(0, 0);
    // The value returned here goes back into LockEdit after the run. No return lies between the
    // two calls, nor between StartGroup and CloseGroup, so lock and group are balanced whatever
    // TransDrawSheet reports.
    const int locked = sheet->LockEdit(0);
    // The refit also runs under the lock and inside the undo group. A result other than 1 skips it
    // and leaves zoom, selection and scroll position alone.
    if (geo->TransDrawSheet(*sheet, mode, feedback) == 1) FitTransformedSheet(sheet, feedback);
    sheet->LockEdit(locked);
    if (undo) undo->CloseGroup();
}

int KxDrawView::IsInPeepholes(const KxDrawSheet* sheet) const
{
    // A sheet with viewports of its own counts as well as one that is shown in a viewport of
    // another sheet. Without a document just the first case can be tested.
    if (sheet->GetPeepholeCount() > 0) return 1;
    KxDrawDoc* doc = GetDocument();
    if (!doc) return 0;
    std::vector<KxDrawSheet*> sheets;
    const int count = doc->GetSheetCount(-1);
    for (int i = 0; i < count; ++i)
        if (KxDrawSheet* other = doc->GetSheet(i)) sheets.push_back(other);
    return sheet->IsUsedInViewPort(sheets);
}

void KxDrawView::FitTransformedSheet(KxDrawSheet* sheet, KxFeedback& feedback)
{
    KxRect extent;
    // Without elements there is no extent to fit the area to.
    const int exceeds = sheet->ExceedArea(&extent);
    // The order matters from here on: the stored view is marked invalid, the area is fitted to the
    // extent filled in above, and then the zoom factors, the scroll sizes and the position follow
    // from the new area.
    sheet->SetValidView(0);
    if (exceeds || sheet->HasElements(0)) sheet->FitEntireArea(extent, 0, 1, feedback);
    CalcZoomFactors();
    sheet->ClearSelection();
    UpdateScrollSizes();
    ScrollToPosition(QPoint(0, 0), 0, 1);
    RefreshView(kHintContents, 1, nullptr);
}
