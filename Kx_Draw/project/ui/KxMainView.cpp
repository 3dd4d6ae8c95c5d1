// KxMainView: the plan view pane of a project window.

#include "project/ui/KxMainView.h"

#include "api/KxTaskCall.h"

#include "api/KxAxes.h"

#include "api/ui/KxTaskDialog.h"
#include "coorbase/KxCoorBase.h"
#include "project/KxTaskPolygon.h"
#include "project/KxTaskTexts.h"
#include "utilities/KxFeedback.h"

#include <QRect>
#include <QWidget>

// Manages the running task of the plan view: starting it, ending it with or without a question,
// and redrawing for it. The base view holds the pointer to the running dialog, while m_pOwnedTask
// says whether this view must delete it. Every way of ending passes through DropTask, which clears
// both. A dialog that ends itself is parked in m_pEndedTask until the next SetRunningTask or the
// view's end.
KxMainView::KxMainView() = default;

KxMainView::~KxMainView() = default;

void KxMainView::DropTask(int deleteIt)
{
    KxTaskDialog* dialog = GetTaskDialog();
    // The pointer is cleared before the dialog is deleted, so nothing called from its destructor
    // finds it as the running task. A dialog that the view doesn't own is merely forgotten.
    SetTaskDialog(nullptr);
    if (dialog != m_pOwnedTask.get()) return;
    if (deleteIt)
        m_pOwnedTask.reset();
    else
        (void)m_pOwnedTask.release();
}

KxFeedback& KxMainView::GetTaskFeedback() const
{
    return m_pTaskFeedback ? *m_pTaskFeedback : KxFeedback::Default();
}

int KxMainView::ClearTask()
{
    KxTaskDialog* dialog = GetTaskDialog();
    if (!dialog) return 1;
    // A hidden dialog ends without a question. Any answer but 1 keeps the task and returns 0,
    // which tells the caller to give up its edit.
    if (!dialog->IsHidden() &&
        GetTaskFeedback().Ask(kxtasktext::kModule, 0, kxtasktext::kClearPicture, 0, kxtasktext::kEndRunning) != 1)
        return 0;
    DropTask(1);
    if (GetWidget()) Invalidate(true);
    return 1;
}

void KxMainView::EndTaskDialog(int deleteIt)
{
    KxTaskDialog* dialog = GetTaskDialog();
    if (!dialog || m_bEndingTask) return;
    // Selecting points may put a question to the user; the flag turns away a second end that
    // arrives meanwhile.
    m_bEndingTask = 1;
    // A selection task's polygon selects the points inside it; else the refresh follows what the task changed.
    const int selected = m_pBase
                             ? KxTaskPolygon::SelectInside(*m_pBase, dialog->GetTaskID(), dialog->GetPolygonPoints(),
                                                           dialog->GetPolygonVertices(), GetTaskFeedback())
                             : 0;
    const unsigned watched = m_pBase ? m_pBase->HasWatched() : 0;
    // The selection's hint wins, then the watched one, then 4: with selected 0 and watched 6 the
    // hint is 6. It is worked out before DropTask, as the polygon belongs to the dialog.
    const long hint = selected ? selected : watched ? long(watched) : 4;
    DropTask(deleteIt);
    m_bEndingTask = 0;
    RefreshView(hint, watched != 0, nullptr);
}

void KxMainView::SetRunningTask(KxTaskDialog* dialog, unsigned taskId)
{
    m_pEndedTask.reset();
    if (!dialog) {
        EndTaskDialog(1);
        return;
    }
    // A dialog that a starter already made the running task keeps running.
    if (dialog != m_pOwnedTask.get()) {
        // The former task is dropped without the polygon selection and refresh that EndTaskDialog
        // does.
        DropTask(1);
        m_pOwnedTask.reset(dialog);
        SetTaskDialog(dialog);
    }
    if (taskId && dialog->GetTaskID() != taskId) dialog->SetTaskID(taskId);
}

void KxMainView::EditItemColors(KxFeedback& feedback)
{
    constexpr int kAxesItem = 12;
    KxAxes* axes = m_pBase && GetItemForView() == kAxesItem ? m_pBase->GetAxes(0) : nullptr;
    // Without any alignment there is nothing to set up as a task, so the plain colour dialog
    // serves.
    if (!axes || axes->GetCount() == 0) {
        SetColor(feedback);
        return;
    }
    KxTaskCall call;
    call.function = QStringLiteral("AskViewColors");
    call.arg = static_cast<int>(m_pBase->GetColor(kAxesItem) & 0xFFFFFFu);
    call.project = m_pBase;
    call.view = static_cast<kxw::Wnd*>(this);
    call.feedback = &feedback;
    if (KxTaskDialog* dialog = axes->RunTask(call)) SetRunningTask(dialog, 0);
}

int KxMainView::IsRunningTask(unsigned id) const
{
    return GetTaskDialog() && GetTaskDialog()->GetTaskID() == id ? 1 : 0;
}

void KxMainView::TaskDialogEnded()
{
    if (!GetTaskDialog() || m_bEndingTask) return;
    // The dialog's own handler is still on the stack: an owned dialog is deleted later.
    if (GetTaskDialog() == m_pOwnedTask.get()) m_pEndedTask = std::move(m_pOwnedTask);
    EndTaskDialog(0);
}

long KxMainView::OnEndTaskDialog()
{
    TaskDialogEnded();
    return 0;
}

void KxMainView::PrepareTaskDraw(int mode, const KxRect* rect)
{
    KxTaskDialog* task = GetTaskDialog();
    if (!m_pBase || !task) return;
    // The task's hot point becomes the active, visible point; else its hot place is made visible.
    double x = 0.0;
    double y = 0.0;
    // Index 0 is a valid point; only a negative value means that the task has no hot point.
    if (const std::int64_t hot = task->GetHotPoint(); hot >= 0) {
        m_pBase->ActivatePoint(hot);
        const KxPoint point = m_pBase->GetPoint(hot);
        EnsureVisible(point.x, point.y, 0);
    } else if (task->GetHotPlace(&x, &y) == 1) {
        EnsureVisible(x, y, 0);
    }
    if (mode == 2) {
        RefreshView(6, 0, rect);
        return;
    }
    m_bRealInvalid = mode;
    QWidget* widget = GetWidget();
    if (!widget) return;
    if (!rect) {
        widget->update();
        return;
    }
    // The two corners may come out swapped on the screen, as plan y and pixel y run in opposite
    // directions; normalized() restores a positive width and height.
    widget->update(QRect(UtmToClient(rect->left, rect->top), UtmToClient(rect->right, rect->bottom)).normalized());
}

long KxMainView::OnPrepareTaskDraw(unsigned mode, kxw::LPARAM rect)
{
    // The rectangle travels as a bare pointer, so the sender has to keep it alive until the
    // message is handled.
    if (GetTaskDialog()) PrepareTaskDraw(int(mode), reinterpret_cast<const KxRect*>(rect));
    return 0;
}

QString KxMainView::GetActiveText()
{
    return m_pBase ? m_pBase->GetActiveText() : QString();
}

void KxMainView::OnDraw(QPainter& painter, const QRect& invalid)
{
    m_bDrawing = 1;
    KxCoorView::OnDraw(painter, invalid);
    m_bDrawing = 0;
    if (!m_bOverviewPending) return;
    // Cleared before the overview is invalidated, so one postponed request leads to one repaint.
    m_bOverviewPending = 0;
    if (m_peerView && m_peerView->GetWidget()) m_peerView->Invalidate(false);
}
