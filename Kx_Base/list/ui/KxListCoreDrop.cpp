// KxListCore: drag and drop. A row dragged onto another row of the same list moves in front of it (two
// undo steps: the deletion and the insertion); files and texts dropped on a link column become links.
//
// The row drag carries a private MIME type naming the process, the list and the row; plain text is
// never read as a row drag, so a text such as "LIST3" from another program or list cannot move rows.

#include "list/ui/KxListCore.h"

#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListUndo.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDir>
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
const QString kModuleListCoreDrop = QStringLiteral("ListCore");
constexpr int kDragDelayMs = 200;

QByteArray RowPayload(std::int64_t pid, quintptr list, int row)
{
    return QByteArray::number(pid) + ' ' + QByteArray::number(list) + ' ' + QByteArray::number(row);
}

/// The drop target and drag starter of one list: watches the list's viewport.
class KxListDropTarget : public QObject
{
public:
    KxListDropTarget(KxListCore* list, QWidget* viewport) : QObject(viewport), m_pList(list), m_pViewport(viewport) {}

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_pViewport)
            return false;
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: return OnDrag(static_cast<QDragMoveEvent*>(e), e->type() == QEvent::DragEnter);
        case QEvent::Drop: return OnDrop(static_cast<QDropEvent*>(e));
        case QEvent::MouseButtonPress: OnPress(static_cast<QMouseEvent*>(e)); return false;
        case QEvent::MouseMove: OnMove(static_cast<QMouseEvent*>(e)); return false;
        case QEvent::MouseButtonRelease: m_bPending = false; return false;
        default: return false;
        }
    }

private:
    QPoint Client(const QPointF& position) const
    {
        return m_pViewport->mapTo(m_pList->GetWidget(), position.toPoint());
    }

    static Qt::DropAction ActionOf(unsigned effect)
    {
        if (effect & KxListCore::kDropMove)
            return Qt::MoveAction;
        if (effect & KxListCore::kDropLink)
            return Qt::LinkAction;
        return effect & KxListCore::kDropCopy ? Qt::CopyAction : Qt::IgnoreAction;
    }

    bool OnDrag(QDragMoveEvent* e, bool enter)
    {
        const QPoint point = Client(e->position());
        if (enter)
            m_pList->OnDragEnter(e->mimeData(), 0, point);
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
        m_bPending = e->button() == Qt::LeftButton && m_pList->CanDrag(Client(e->position()));
        m_PressPoint = Client(e->position());
        if (!m_bPending)
            return;
        // A press held still for the delay starts the drag too.
        QTimer::singleShot(kDragDelayMs, this, [this] { StartPending(); });
    }

    void OnMove(QMouseEvent* e)
    {
        if (m_bPending && (e->buttons() & Qt::LeftButton))
            StartPending();
    }

    void StartPending()
    {
        if (!m_bPending)
            return;
        m_bPending = false;
        m_pList->StartDragDrop(m_PressPoint);
    }

    KxListCore* m_pList;
    QWidget* m_pViewport;
    bool m_bPending = false;
    QPoint m_PressPoint;
};
} // namespace

void KxListCore::RegisterDropTarget()
{
    auto* area = qobject_cast<QAbstractScrollArea*>(GetWidget());
    if (!area || area->viewport()->findChild<KxListDropTarget*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    area->setAcceptDrops(true);
    area->viewport()->setAcceptDrops(true);
    area->viewport()->installEventFilter(new KxListDropTarget(this, area->viewport()));
}

void KxListCore::AllowDragging()
{
    m_bAllowDrag = 1;
    RegisterDropTarget();
}

// ---- drag ----------------------------------------------------------------------------------------------

QMimeData* KxListCore::MakeRowDragData(int row) const
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kRowMimeType),
                  RowPayload(QCoreApplication::applicationPid(), reinterpret_cast<quintptr>(this), row));
    return data;
}

int KxListCore::DraggedRowOf(const QMimeData* data) const
{
    if (!data || !data->hasFormat(QString::fromLatin1(kRowMimeType)))
        return -1;
    const QList<QByteArray> fields = data->data(QString::fromLatin1(kRowMimeType)).split(' ');
    if (fields.size() != 3 || fields[0] != QByteArray::number(QCoreApplication::applicationPid())
        || fields[1] != QByteArray::number(reinterpret_cast<quintptr>(this)))
        return -1;
    bool ok = false;
    const int row = fields[2].toInt(&ok);
    return ok ? row : -1;
}

int KxListCore::CanDrag(const QPoint& point)
{
    if (!m_bAllowDrag || IsDataWindowMode() || GetSelectedCount() != 1)
        return 0;
    const int row = GetCurSel();
    if (row < 0 || row != HitTest(point))
        return 0;
    for (int column = 0; column < m_nColumns; ++column)
        if (!GetItemText(row, column).isEmpty())
            return 1;
    return 0;
}

int KxListCore::StartDragDrop(const QPoint& point)
{
    if (!CanDrag(point))
        return 0;
    auto* drag = new QDrag(GetWidget());
    drag->setMimeData(MakeRowDragData(GetCurSel()));
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    return 1;
}

unsigned KxListCore::OnDragEnter(const QMimeData*, unsigned, const QPoint& point)
{
    if (!CanDrag(point))
        return kDropNone;
    m_nDragOverItem = -1;
    return kDropCopy | kDropMove;
}

unsigned KxListCore::OnDragOver(const QMimeData* data, unsigned, const QPoint& point)
{
    m_dwDropEffect = 0;
    const int row = HitTest(point);
    if (m_bAllowDrag && DraggedRowOf(data) >= 0 && row >= 0)
        m_dwDropEffect = kDropMove;
    if (m_dwDropEffect == 0)
        return kDropLink;
    if (row != m_nDragOverItem) {
        const int multiSel = m_bMultiSel;
        m_bMultiSel = 1;
        SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
        m_bMultiSel = multiSel;
        EnsureVisible(row, false);
        Invalidate(false);
        m_nDragOverItem = row;
    }
    return kDropMove;
}

// ---- drop ----------------------------------------------------------------------------------------------

int KxListCore::MoveRow(int from, int onto)
{
    if (IsDataWindowMode() || from < 0 || from == onto || from >= GetItemCount() || onto < 0)
        return 0;
    // A list without editing gets an undo memory and edit mode 1 for the move, so that it can be undone.
    const int editMode = m_nEditMode;
    if (editMode == 0) {
        UndoMemory();
        m_nEditMode = 1;
    }
    SetCurSel(from);
    EditCopy();
    EditDelete();
    const int target = from < onto ? onto - 1 : onto;
    SetCurSel(target);
    EditPaste(-1);
    SetCurSel(target);
    Invalidate(false);
    m_nEditMode = editMode;
    return 1;
}

QString KxListCore::DroppedFilesLink(const QList<QUrl>& urls, int* frameKind) const
{
    const QString base = LinkBaseFolder(false, frameKind);
    QStringList names;
    for (const QUrl& url : urls) {
        QString name = url.isLocalFile() ? url.toLocalFile() : url.toString();
        if (m_nLinkOption && !base.isEmpty() && url.isLocalFile() && QDir::isAbsolutePath(name))
            name = QDir(base).relativeFilePath(name);
        names << name;
    }
    return names.join(QLatin1Char('>'));
}

int KxListCore::DropLink(QString link, int row, int column)
{
    if (!IsHyperlinkColumn(column))
        return 1;
    if (link.indexOf(QLatin1Char('@')) > 0 && !link.startsWith(QLatin1String("mailto:")))
        link.prepend(QLatin1String("mailto:"));
    const int selected = GetSelectedCount();
    if (selected > 0 && !(selected == 1 && IsSelected(row))) {
        const std::int64_t answer =
            QueryBox(kModuleListCoreDrop, 0, 1075, 1,
                     QStringLiteral("Wohin soll der Text '%s' eingefügt werden?|&Zelle|&Markierung|&Abbruch"), link);
        if (answer == -2) {
            SetLinkOnSelection(link, column);
            return 1;
        }
        if (answer != 1)
            return 1;
    }
    if (!GetEnabled(row) || !LinkUndo())
        return 1;
    if (!IsSelected(row))
        SetCurSel(row);
    m_pUndo->StartGroup(1, 0);
    NewHyperlinkSet(link, row, column, 1);
    FinishLinkChange();
    return 1;
}

int KxListCore::EndDragDrop(const QMimeData* data, unsigned, const QPoint& point)
{
    const int row = HitTest(point);
    if (!data || row < 0)
        return 0;
    if (data->hasFormat(QString::fromLatin1(kRowMimeType)))
        return MoveRow(DraggedRowOf(data), row);
    QString link;
    QList<QUrl> files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files << url;
    if (!files.isEmpty()) {
        int frameKind = -1;
        link = DroppedFilesLink(files, &frameKind);
        if (frameKind == 1)
            return 1;
    } else if (data->hasText()) {
        link = data->text();
    }
    if (link.isEmpty())
        return 0;
    return DropLink(link, row, GetColumn(point));
}
