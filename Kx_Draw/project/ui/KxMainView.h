#pragma once
// KxMainView: the main plan view of a project window (right pane): a KxCoorView with what the project window uses
// of it: ending the running task before an edit, preparing the task's drawing, and the texts of the window's
// status panes.
//
// UI thread only.

#include "platform/KxMessageMap.h"
#include "project/ui/KxCoorView.h"

#include <QString>
#include <memory>

class KxFeedback;

namespace kxw
{
class CmdUI;
}

class KxMainView : public KxCoorView
{
public:
    KxMainView();
    ~KxMainView() override;

    /// Ends the running task: a visible task dialog asks first (11466, "&Ja" ends it); 1 when none is left
    /// running.
    int ClearTask() override;
    /// Ends the running task without a question (deleteIt: the view deletes its dialog, else the caller took it
    /// over) and refreshes the views with the project's watched hint (4 without one). Entered again while it
    /// runs, it does nothing.
    void EndTaskDialog(int deleteIt);
    /// The dialog becomes the running task under the task id (0: no id), owned by the view; null ends the running
    /// task; the running task handed over again only takes the id. (A dialog handed over with SetTaskDialog stays its
    /// caller's.)
    void SetRunningTask(KxTaskDialog* dialog, unsigned taskId);
    /// The colour command of the view bar: the alignments (item 12) show their view settings as the running task
    /// (the alignments' "AskViewColors" with the project's alignment colour as argument), the other kinds their
    /// colour dialogs (SetColor).
    void EditItemColors(KxFeedback& feedback);
    /// 1 while the running task has the id.
    int IsRunningTask(unsigned id) const;
    /// The running task's dialog ended (message 1045 to the view, or to the main frame that handed it over): the
    /// view forgets it and refreshes; the dialog is deleted later, never inside its own message.
    void TaskDialogEnded();
    /// The feedback of the view's questions (null: the program's).
    void SetTaskFeedback(KxFeedback* feedback) { m_pTaskFeedback = feedback; }
    KxFeedback& GetTaskFeedback() const;
    /// A redraw request of the running task (message 1044): its hot point or place is made visible; mode 0 repaints
    /// the overlay, 1 the whole plan, 2 refreshes plan and point list (hint 6); the rectangle (plan metres; null:
    /// the window) is repainted.
    void PrepareTaskDraw(int mode, const KxRect* rect);
    /// The text of the active item (status pane 1).
    QString GetActiveText();

    // ---- Interaction commands ----------------------------------------------------------------------------

    KXW_DECLARE_MAP();
    /// Messages of the object pick list: 1055 redraw its highlight, 1056 an item was picked, 1057 it ended.
    static constexpr unsigned kElementsRedrawMessage = 1055;
    static constexpr unsigned kElementsPickedMessage = 1056;
    static constexpr unsigned kElementsEndedMessage = 1057;
    /// The task of the selection rectangle.
    static constexpr unsigned kSelectInRectangle = 34002;

    /// The picture of the view's client area put on the clipboard (command "Auf Zwischenablage").
    void ViewToClipboard();

    // Drawing and the overview

    /// The plan with the drawing flag set; an overview that wanted to draw meanwhile is repainted afterwards.
    void OnDraw(QPainter& painter, const QRect& invalid) override;

private:
    // Interaction commands.
    void OnViewCommand() { OnView(); }
    void OnEditCommand() { OnEdit(); }
    void OnRenameCommand();
    void OnDeleteCommand();
    void OnUndoCommand() { Undo(); }
    void OnRedoCommand() { Redo(); }
    void OnEscapeCommand() { OnEscape(); }
    void OnSelectElementsCommand() { OnSelectElements(); }
    void OnSnapPointCommand() { OnSnapPoint(); }
    void OnSnapTypeCommand() { OnSnapType(); }
    void OnProfileCommand() { OnProfile(); }
    void OnCopyCommand() { OnCopy(0); }
    void OnCopyActiveCommand() { OnCopy(1); }
    void OnCopySelectionCommand() { OnCopy(2); }
    void OnPasteCommand();
    void OnDuplicateCommand();
    void OnUpdateCopyUI(kxw::CmdUI* ui);
    void OnUpdateCopyActiveUI(kxw::CmdUI* ui);
    void OnUpdateCopySelectionUI(kxw::CmdUI* ui);
    void OnUpdatePasteUI(kxw::CmdUI* ui);
    void OnUpdateDuplicateUI(kxw::CmdUI* ui);
    void OnUpdateViewUI(kxw::CmdUI* ui);
    void OnUpdateEditUI(kxw::CmdUI* ui);
    void OnUpdateDeleteUI(kxw::CmdUI* ui);
    void OnUpdateRenameUI(kxw::CmdUI* ui);
    void OnUpdateElementsUI(kxw::CmdUI* ui);
    void OnUpdateSnapPointUI(kxw::CmdUI* ui);
    void OnUpdateSnapTypeUI(kxw::CmdUI* ui);
    void OnUpdateProfileUI(kxw::CmdUI* ui);
    void UpdateSelRectUI(kxw::CmdUI* ui);
    /// The message pane: the help text of the task chosen on the task bar.
    void OnUpdateIdleUI(kxw::CmdUI* ui);
    long OnElementsRedraw(unsigned keep);
    long OnElementsPicked();
    long OnElementsEnded();
    /// Message 1044 with the redraw mode and a KxRect* or 0.
    long OnPrepareTaskDraw(unsigned mode, kxw::LPARAM rect);
    /// Message 1045: TaskDialogEnded.
    long OnEndTaskDialog();

    KxFeedback* m_pTaskFeedback = nullptr;
    int m_bEndingTask = 0;
    /// The running task's dialog when the view owns it.
    std::unique_ptr<KxTaskDialog> m_pOwnedTask;
    /// A dialog that ended itself: deleted at the next task or with the view, never inside its own message.
    std::unique_ptr<KxTaskDialog> m_pEndedTask;
    /// Forgets the running task, deleting it when the view owns it and deleteIt is set.
    void DropTask(int deleteIt);
};
