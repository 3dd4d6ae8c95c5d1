// KxListCoreDrop: drag and drop of rows within a list, and drops of files and texts on link columns.

#include "list/ui/KxListCoreDrop.h"

#include "list/ui/KxListCore.h"

#include "list/ui/KxListUndo.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

using namespace kxw;

namespace
{
constexpr int kDragDelayMs = 200;

QByteArray RowPayload(std::int64_t pid, quintptr list, int row)
{
    // The list's address tells lists of one process apart, and the process id is needed because
    // another process can have the same address. DraggedRowOf splits at the spaces and relies on
    // exactly three fields in this order.
    return QByteArray::number(pid) + ' ' + QByteArray::number(list) + ' ' + QByteArray::number(row);
}

/// The drop target and drag starter of one list: watches the list's viewport.
class KxListDropTarget : public QObject
{
public:
    // The viewport is the parent, so the filter is deleted together with the widget it watches.
    KxListDropTarget(KxListCore* list, QWidget* viewport) : QObject(viewport), m_pList(list), m_pViewport(viewport) {}

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_pViewport) return false;
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            return OnDrag(static_cast<QDragMoveEvent*>(e), e->type() == QEvent::DragEnter);
        case QEvent::Drop:
            return OnDrop(static_cast<QDropEvent*>(e));
        case QEvent::MouseButtonPress:
            // Mouse events are only observed: returning false lets the list still select rows and
            // handle clicks. Drag and drop events are consumed.
            OnPress(static_cast<QMouseEvent*>(e));
            return false;
        case QEvent::MouseMove:
            OnMove(static_cast<QMouseEvent*>(e));
            return false;
        case QEvent::MouseButtonRelease:
            // Releasing the button before the delay ends cancels the drag; the timer still fires,
            // but StartPending then finds nothing pending.
            m_bPending = false;
            return false;
        default:
            return false;
        }
    }

private:
    QPoint Client(const QPointF& position) const
    {
        // Events arrive in viewport coordinates, while the list's methods expect coordinates of
        // the list widget, which differ by the header or frame around the viewport.
        return m_pViewport->mapTo(m_pList->GetWidget(), position.toPoint());
    }

    static Qt::DropAction ActionOf(unsigned effect)
    {
        // When several effects are set, a move wins over a link and a link over a copy.
        if (effect & KxListCoreDrop::kDropMove) return Qt::MoveAction;
        if (effect & KxListCoreDrop::kDropLink) return Qt::LinkAction;
        return effect & KxListCoreDrop::kDropCopy ? Qt::CopyAction : Qt::IgnoreAction;
    }

    bool OnDrag(QDragMoveEvent* e, bool enter)
    {
        const QPoint point = Client(e->position());
        // The result of OnDragEnter is not used; the action shown comes from OnDragOver, which
        // also runs on entry.
        if (enter) m_pList->OnDragEnter(e->mimeData(), 0, point);
        const Qt::DropAction action = ActionOf(m_pList->OnDragOver(e->mimeData(), 0, point));
        if (action == Qt::IgnoreAction) {
            e->ignore();
            return true;
        }
        e->setDropAction(action);
        e->accept();
        return true;
    }

    bool OnDrop(QDropEvent* e)
    {
        const int done = m_pList->EndDragDrop(e->mimeData(), 0, Client(e->position()));
        if (done)
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }

    void OnPress(QMouseEvent* e)
    {
        // CanDrag is asked before the list itself has handled this press, so the row must already
        // be the selected current row.
        m_bPending = e->button() == Qt::LeftButton && m_pList->CanDrag(Client(e->position()));
        m_PressPoint = Client(e->position());
        if (!m_bPending) return;
        // A press held still for the delay starts the drag too.
        QTimer::singleShot(kDragDelayMs, this, [this] { StartPending(); });
    }

    void OnMove(QMouseEvent* e)
    {
        // There is no minimum distance: the first move with the left button down starts the drag.
        if (m_bPending && (e->buttons() & Qt::LeftButton)) StartPending();
    }

    void StartPending()
    {
        if (!m_bPending) return;
        // Cleared before the drag starts, because the drag runs until the drop and events may
        // arrive meanwhile; a late timer or mouse move must not start a second one.
        m_bPending = false;
        // The drag belongs to the row that was pressed, so the press point is passed, not the
        // present position.
        m_pList->StartDragDrop(m_PressPoint);
    }

    KxListCore* m_pList;
    QWidget* m_pViewport;
    bool m_bPending = false;
    QPoint m_PressPoint;
};
} // namespace

void KxListCoreDrop::RegisterDropTarget()
{
    auto* area = qobject_cast<QAbstractScrollArea*>(m_list.GetWidget());
    if (!area || area->viewport()->findChild<KxListDropTarget*>(QString(), Qt::FindDirectChildrenOnly)) return;
    area->setAcceptDrops(true);
    area->viewport()->setAcceptDrops(true);
    area->viewport()->installEventFilter(new KxListDropTarget(&m_list, area->viewport()));
}

void KxListCoreDrop::AllowDragging()
{
    m_bAllowDrag = 1;
    RegisterDropTarget();
}

// ---- drag ----------------------------------------------------------------------------------------------

QMimeData* KxListCoreDrop::MakeRowDragData(int row) const
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kRowMimeType),
                  RowPayload(QCoreApplication::applicationPid(), reinterpret_cast<quintptr>(&m_list), row));
    return data;
}

int KxListCoreDrop::DraggedRowOf(const QMimeData* data) const
{
    // Every mismatch, from a missing format to a foreign process or list, gives -1. The address is
    // only compared as text and never turned back into a pointer.
    if (!data || !data->hasFormat(QString::fromLatin1(kRowMimeType))) return -1;
    const QList<QByteArray> fields = data->data(QString::fromLatin1(kRowMimeType)).split(' ');
    if (fields.size() != 3 || fields[0] != QByteArray::number(QCoreApplication::applicationPid()) ||
        fields[1] != QByteArray::number(reinterpret_cast<quintptr>(&m_list)))
        return -1;
    bool ok = false;
    const int row = fields[2].toInt(&ok);
    return ok ? row : -1;
}

int KxListCoreDrop::CanDrag(const QPoint& point)
{
    if (!m_bAllowDrag || m_list.IsDataWindowMode() || m_list.GetSelectedCount() != 1) return 0;
    const int row = m_list.GetCurSel();
    if (row < 0 || row != m_list.HitTest(point)) return 0;
    // One non-empty text is enough; a row whose columns are all empty cannot be dragged.
    for (int column = 0; column < m_list.m_nColumns; ++column)
        if (!m_list.GetItemText(row, column).isEmpty()) return 1;
    return 0;
}

int KxListCoreDrop::StartDragDrop(const QPoint& point)
{
    // Checked again because the selection or the current row may have changed between the press
    // and the delayed start.
    if (!CanDrag(point)) return 0;
    auto* drag = new QDrag(m_list.GetWidget());
    // The QDrag takes ownership of the data, so it is not deleted here.
    drag->setMimeData(MakeRowDragData(m_list.GetCurSel()));
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    return 1;
}

unsigned KxListCoreDrop::OnDragEnter(const QMimeData*, unsigned, const QPoint& point)
{
    if (!CanDrag(point)) return kDropNone;
    // No row number equals -1, so the next OnDragOver over a row always moves the focus there.
    m_nDragOverItem = -1;
    return kDropCopy | kDropMove;
}

unsigned KxListCoreDrop::OnDragOver(const QMimeData* data, unsigned, const QPoint& point)
{
    m_dwDropEffect = 0;
    const int row = m_list.HitTest(point);
    if (m_bAllowDrag && DraggedRowOf(data) >= 0 && row >= 0) m_dwDropEffect = kDropMove;
    // Everything but this list's own row drag over a row is answered with a link, even beside the
    // rows; whether it can really be dropped is decided in EndDragDrop.
    if (m_dwDropEffect == 0) return kDropLink;
    // Drag moves arrive continuously, so focus, scrolling and repainting are done only when the
    // row changes.
    if (row != m_nDragOverItem) {
        const int multiSel = m_list.m_bMultiSel;
        // Multiple selection is switched on just for this one call and then put back, so the list
        // keeps its own mode.
        m_list.m_bMultiSel = 1;
        m_list.SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
        m_list.m_bMultiSel = multiSel;
        m_list.EnsureVisible(row, false);
        m_list.Invalidate(false);
        m_nDragOverItem = row;
    }
    return kDropMove;
}

// ---- drop ----------------------------------------------------------------------------------------------

int KxListCoreDrop::MoveRow(int from, int onto)
{
    // The -1 that DraggedRowOf gives for foreign data is refused here by from < 0.
    if (m_list.IsDataWindowMode() || from < 0 || from == onto || from >= m_list.GetItemCount() || onto < 0) return 0;
    // A list without editing gets an undo memory and edit mode 1 for the move, so that it can be undone.
    const int editMode = m_list.m_nEditMode;
    // Must precede the copy: EditCopy and EditPaste do nothing in edit mode 0, and CanPaste also
    // needs the undo memory. The mode is put back at the end.
    if (editMode == 0) {
        m_list.UndoMemory();
        m_list.m_nEditMode = 1;
    }
    m_list.SetCurSel(from);
    // The row travels through the list's own clipboard, so a move replaces the rows copied there
    // before.
    m_list.EditCopy();
    m_list.EditDelete();
    // Deleting a row above the target shifts the target up by one. Moving row 2 onto 5 inserts at
    // 4, where the old row 5 now stands; moving 5 onto 2 inserts at 2.
    const int target = from < onto ? onto - 1 : onto;
    m_list.SetCurSel(target);
    // The -1 stands for the current row, so the SetCurSel just before decides where the row goes.
    m_list.EditPaste(-1);
    m_list.SetCurSel(target);
    m_list.Invalidate(false);
    m_list.m_nEditMode = editMode;
    return 1;
}

int KxListCoreDrop::EndDragDrop(const QMimeData* data, unsigned, const QPoint& point)
{
    const int row = m_list.HitTest(point);
    if (!data || row < 0) return 0;
    // Checked before files and texts, so a row drag from another list ends with 0 and is never
    // turned into a link.
    if (data->hasFormat(QString::fromLatin1(kRowMimeType))) return MoveRow(DraggedRowOf(data), row);
    QString link;
    QList<QUrl> files;
    // Only local files count. A web address leaves the list empty, and the drop then falls back to
    // its text.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files << url;
    if (!files.isEmpty()) {
        int frameKind = -1;
        link = m_list.DroppedFilesLink(files, &frameKind);
        // Frame kind 1 counts as a finished drop, so no link is entered in the row.
        if (frameKind == 1) return 1;
    } else if (data->hasText()) {
        link = data->text();
    }
    if (link.isEmpty()) return 0;
    // The column under the pointer is passed along with the row, and the result of DropLink tells
    // the drop target whether to accept.
    return m_list.DropLink(link, row, m_list.GetColumn(point));
}
