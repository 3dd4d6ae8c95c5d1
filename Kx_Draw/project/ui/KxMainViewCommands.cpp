// KxMainView: the message map of the main view with the commands on the active item, snapping, object selection
// and the messages of the object pick list.

#include "project/ui/KxMainView.h"

#include "coorbase/KxCoorBase.h"
#include "data/KxOverFrameLink.h"
#include "platform/KxCmdUI.h"
#include "platform/KxMessages.h"
#include "project/KxCoorContextMenu.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxOverFrame.h"
#include "api/ui/KxTaskDialog.h"
#include "utilities/KxFeedback.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPixmap>
#include <QWidget>

// Connects command ids and messages to the main view's handlers. The command handlers are thin:
// they pass on to the view's operations, adding the program's feedback or a screen position where
// one is needed. The update handlers enable an item by asking the matching Can... query, and some
// also set its check mark. The three pick list messages come from KxElementsDialog, the two task
// messages from a running task's dialog. Undo, redo and escape have no update handler in this map,
// and the selection rectangle has only an update handler.
KXW_MAP(KxMainView, kxw::Wnd)
    .onCommand(KxCoorContextMenu::kView, &KxMainView::OnViewCommand)
    .onCommand(KxCoorContextMenu::kEdit, &KxMainView::OnEditCommand)
    .onCommand(KxCoorContextMenu::kRename, &KxMainView::OnRenameCommand)
    .onCommand(KxCoorContextMenu::kDelete, &KxMainView::OnDeleteCommand)
    .onCommand(KxCoorContextMenu::kUndo, &KxMainView::OnUndoCommand)
    .onCommand(KxCoorContextMenu::kRedo, &KxMainView::OnRedoCommand)
    .onCommand(KxCoorContextMenu::kEscape, &KxMainView::OnEscapeCommand)
    .onCommand(KxCoorContextMenu::kSelectElements, &KxMainView::OnSelectElementsCommand)
    .onCommand(KxCoorContextMenu::kSnapPoint, &KxMainView::OnSnapPointCommand)
    .onCommand(KxCoorContextMenu::kSnapType, &KxMainView::OnSnapTypeCommand)
    .onCommand(KxCoorContextMenu::kProfile, &KxMainView::OnProfileCommand)
    .onCommand(KxCoorContextMenu::kCopy, &KxMainView::OnCopyCommand)
    .onCommand(KxCoorContextMenu::kCopyActive, &KxMainView::OnCopyActiveCommand)
    .onCommand(KxCoorContextMenu::kCopySelection, &KxMainView::OnCopySelectionCommand)
    .onCommand(KxCoorContextMenu::kPaste, &KxMainView::OnPasteCommand)
    .onCommand(KxCoorContextMenu::kDuplicate, &KxMainView::OnDuplicateCommand)
    .onUpdateUI(KxCoorContextMenu::kView, &KxMainView::OnUpdateViewUI)
    .onUpdateUI(KxCoorContextMenu::kEdit, &KxMainView::OnUpdateEditUI)
    .onUpdateUI(KxCoorContextMenu::kDelete, &KxMainView::OnUpdateDeleteUI)
    .onUpdateUI(KxCoorContextMenu::kRename, &KxMainView::OnUpdateRenameUI)
    .onUpdateUI(KxCoorContextMenu::kSelectElements, &KxMainView::OnUpdateElementsUI)
    .onUpdateUI(KxCoorContextMenu::kSnapPoint, &KxMainView::OnUpdateSnapPointUI)
    .onUpdateUI(KxCoorContextMenu::kSnapType, &KxMainView::OnUpdateSnapTypeUI)
    .onUpdateUI(KxCoorContextMenu::kProfile, &KxMainView::OnUpdateProfileUI)
    .onUpdateUI(KxCoorContextMenu::kCopy, &KxMainView::OnUpdateCopyUI)
    .onUpdateUI(KxCoorContextMenu::kCopyActive, &KxMainView::OnUpdateCopyActiveUI)
    .onUpdateUI(KxCoorContextMenu::kCopySelection, &KxMainView::OnUpdateCopySelectionUI)
    .onUpdateUI(KxCoorContextMenu::kPaste, &KxMainView::OnUpdatePasteUI)
    .onUpdateUI(KxCoorContextMenu::kDuplicate, &KxMainView::OnUpdateDuplicateUI)
    .onUpdateUI(kSelectInRectangle, &KxMainView::UpdateSelRectUI)
    .onUpdateUI(KxCoorFrame::kPositionPane, &KxMainView::OnUpdatePositionUI)
    .onUpdateUI(KxCoorFrame::kScalePane, &KxMainView::OnUpdateScaleUI)
    .onUpdateUI(KxCoorFrame::kMessagePane, &KxMainView::OnUpdateIdleUI)
    .on(kElementsRedrawMessage, &KxMainView::OnElementsRedraw)
    .on(kElementsPickedMessage, &KxMainView::OnElementsPicked)
    .on(kElementsEndedMessage, &KxMainView::OnElementsEnded)
    .on(kxm::TaskDraw, &KxMainView::OnPrepareTaskDraw)
    .on(kxm::TaskEnded, &KxMainView::OnEndTaskDialog);

void KxMainView::ViewToClipboard()
{
    QWidget* widget = GetWidget();
    QClipboard* clipboard = QApplication::clipboard();
    if (!widget || !clipboard) return;
    // The picture is taken before the clipboard is cleared, and without a widget the method has
    // returned already, so the old content is lost only when there is a new picture to replace it.
    const QImage picture = widget->grab(GetClientRect()).toImage();
    clipboard->clear();
    clipboard->setImage(picture);
}

// Questions go to the program's feedback, not to the one set with SetTaskFeedback; deleting,
// pasting and duplicating do the same.
void KxMainView::OnRenameCommand()
{
    OnRename(KxFeedback::Default());
}

void KxMainView::OnDeleteCommand()
{
    OnDelete(KxFeedback::Default());
}

void KxMainView::OnPasteCommand()
{
    OnPaste(KxFeedback::Default());
}

void KxMainView::OnDuplicateCommand()
{
    // The box opens at the centre of the main view.
    QWidget* widget = GetWidget();
    // The centre is converted from widget to screen coordinates, as the box isn't placed relative
    // to the view. Without a widget the point is (0, 0).
    const QPoint centre = widget ? widget->mapToGlobal(widget->rect().center()) : QPoint();
    OnDuplicate(centre, KxFeedback::Default());
}

// The argument has to match the one OnCopyCommand gives to OnCopy: 0 here, 1 for the active item
// and 2 for the selection. Otherwise an item would be enabled by the test for another kind of
// copy.
void KxMainView::OnUpdateCopyUI(kxw::CmdUI* ui)
{
    ui->Enable(CanCopy(0) != 0);
}

void KxMainView::OnUpdateCopyActiveUI(kxw::CmdUI* ui)
{
    ui->Enable(CanCopy(1) != 0);
}

void KxMainView::OnUpdateCopySelectionUI(kxw::CmdUI* ui)
{
    ui->Enable(CanCopy(2) != 0);
}

void KxMainView::OnUpdatePasteUI(kxw::CmdUI* ui)
{
    ui->Enable(CanPaste() != 0);
}

void KxMainView::OnUpdateDuplicateUI(kxw::CmdUI* ui)
{
    ui->Enable(CanDuplicate() != 0);
}

void KxMainView::OnUpdateViewUI(kxw::CmdUI* ui)
{
    ui->Enable(CanViewActive() != 0);
}

void KxMainView::OnUpdateEditUI(kxw::CmdUI* ui)
{
    ui->Enable(CanEditActive() != 0);
}

void KxMainView::OnUpdateDeleteUI(kxw::CmdUI* ui)
{
    ui->Enable(CanViewActive() != 0);
}

void KxMainView::OnUpdateRenameUI(kxw::CmdUI* ui)
{
    ui->Enable(CanRenameActive() != 0);
}

void KxMainView::OnUpdateElementsUI(kxw::CmdUI* ui)
{
    ui->Enable(true);
    // The command stays available even without a project; the check mark then stays off. With one
    // it shows the project's own setting, so it can differ between project windows.
    ui->SetCheck(m_pBase && m_pBase->GetElementsSel() ? 1 : 0);
}

void KxMainView::OnUpdateSnapPointUI(kxw::CmdUI* ui)
{
    ui->Enable(CanSnapPoint() != 0);
    // Enabling and checking are independent: the mark shows the snap mode even while snapping
    // isn't possible.
    ui->SetCheck(GetSnapMode() ? 1 : 0);
}

void KxMainView::OnUpdateSnapTypeUI(kxw::CmdUI* ui)
{
    ui->Enable(CanSnapType() != 0);
}

void KxMainView::OnUpdateProfileUI(kxw::CmdUI* ui)
{
    ui->Enable(CanShowProfile() != 0);
}

void KxMainView::UpdateSelRectUI(kxw::CmdUI* ui)
{
    const int points = CanSelectInRectangle();
    ui->Enable(points != 0);
    // The mark needs both: points to select in this view and a running task with the rectangle's
    // id. Another running task leaves it off, and the test for a dialog comes first because there
    // may be none.
    ui->SetCheck(points && GetTaskDialog() && GetTaskDialog()->GetTaskID() == kSelectInRectangle ? 1 : 0);
}

long KxMainView::OnElementsRedraw(unsigned keep)
{
    // keep is 0 while the user moves through the pick list, and 1 after OK or cancel.
    PrepareElementsDraw(keep);
    return 0;
}

long KxMainView::OnElementsPicked()
{
    // Handled before the end message, so the pick list dialog and its choice still exist when the
    // running task is informed.
    InformTaskDialog();
    return 0;
}

long KxMainView::OnElementsEnded()
{
    // The dialog posts this message instead of sending it, so its own handlers have returned by
    // the time it is ended here.
    EndElementsDialog(1);
    return 0;
}

void KxMainView::OnUpdateIdleUI(kxw::CmdUI* ui)
{
    // The message pane shows the help text of the task chosen on the task bar.
    if (auto* frame = dynamic_cast<KxOverFrame*>(KxOverFrameLink::Get())) ui->SetText(frame->GetIdleMessage());
}
