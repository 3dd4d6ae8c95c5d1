// KxRightView: the element clipboard of the plan view and the spline command on its selection, both on the sheet
// the view shows.

#include "engine/ui/KxRightView.h"

#include "data/KxDrawData.h"
#include "framework/ui/KxDialogFeedback.h"
#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"
#include "platform/KxCmdUI.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/ui/KxDrawClipboard.h"

void KxRightView::CopyElements(int global, int cut)
{
    KxDrawSheet* sheet = m_pSheet;
    if (!sheet || sheet->GetSelectedCount(nullptr, 0, 0) == 0) return;
    KxDialogFeedback feedback;
    if (!cut) {
        KxDrawClipboard::CopyElements(*sheet, global);
        return;
    }
    if (KxDrawClipboard::CutElements(*sheet, global, feedback)) RefreshView(kHintContents, 0, nullptr);
}

void KxRightView::PasteElements(int global)
{
    KxDrawSheet* sheet = m_pSheet;
    if (!sheet) return;
    KxRect view;
    GetVisibleRect(&view);
    int moved = 0;
    KxPoint position;
    KxDialogFeedback feedback;
    // The element block first, then the point text of a project, then its polylines.
    if (KxDrawClipboard::PasteElements(*sheet, view, &moved, &position, global, 0.0, 0.0, 0, feedback) ||
        KxDrawClipboard::PastePoints(*sheet, &moved) || KxDrawClipboard::PasteLine(*sheet, &moved))
        RefreshView(kHintContents, 0, nullptr);
}

void KxRightView::OnUpdateEditCopy(kxw::CmdUI* ui)
{
    const KxDrawSheet* sheet = m_pSheet;
    ui->Enable(sheet && sheet->GetSelectedCount(nullptr, 0, 0) > 0);
}

void KxRightView::OnUpdateEditPasteGlobal(kxw::CmdUI* ui)
{
    ui->Enable(m_pSheet && KxDrawClipboard::CanPaste(1));
}

void KxRightView::OnUpdateEditPasteSheet(kxw::CmdUI* ui)
{
    ui->Enable(m_pSheet && KxDrawClipboard::CanPaste(0));
}

void KxRightView::OnSplines()
{
    KxDrawSheet* sheet = m_pSheet;
    KxDialogFeedback feedback;
    // A running task holds the sheet's lock, under which the sheet changes nothing: it ends first.
    if (!sheet || !CloseTaskDialog(feedback) || !sheet->HasSelType(kDrawPolyline)) return;
    KxDrawData* data = GetDrawData();
    if (data) data->StartTask(33130);
    if (sheet->GenerateSplines(feedback) == 1) RefreshView(kHintContents, 1, nullptr);
    if (data) data->CloseTask(33130);
}

void KxRightView::OnUpdateSplines(kxw::CmdUI* ui)
{
    const KxDrawSheet* sheet = m_pSheet;
    ui->Enable(sheet && sheet->HasSelType(kDrawPolyline));
}
