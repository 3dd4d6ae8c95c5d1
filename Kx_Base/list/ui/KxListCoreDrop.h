#pragma once
// KxListCoreDrop: drag and drop on a list. A row dragged onto another row of the same list moves in front of
// it (two undo steps: the deletion and the insertion); files and texts dropped on a link column become links
// (KxListCoreLinks). It holds whether rows may be dragged, the row under a row drag and the last drop effect.
// A family base of KxListCore: the list owns it and is reached through m_list.
//
// The row drag carries a private MIME type naming the process, the list and the row; plain text is never read
// as a row drag, so a text such as "LIST3" from another program or list cannot move rows.

#include <QPoint>

class KxListCore;
class QMimeData;

class KxListCoreDrop
{
public:
    /// Drop effects (DROPEFFECT_*).
    static constexpr unsigned kDropNone = 0, kDropCopy = 1, kDropMove = 2, kDropLink = 4;
    /// MIME type of a row drag: "<process id> <list> <row>"; accepted only by the list it came from.
    static constexpr const char* kRowMimeType = "application/x-kx-list-row";

    explicit KxListCoreDrop(KxListCore& list) : m_list(list) {}
    virtual ~KxListCoreDrop() = default;
    KxListCoreDrop(const KxListCoreDrop&) = delete;
    KxListCoreDrop& operator=(const KxListCoreDrop&) = delete;

    /// Rows may be moved by dragging them onto another row; there is no way back.
    void AllowDragging();
    /// The data of a drag of row (the caller owns it).
    QMimeData* MakeRowDragData(int row) const;
    /// The row of a row drag started in this list, -1 for any other data.
    int DraggedRowOf(const QMimeData* data) const;
    /// 1 when a row drag may start at point (client coordinates): dragging allowed, one row selected,
    /// the current row under the point and not all its texts empty.
    int CanDrag(const QPoint& point);
    /// Runs the drag of the current row from point; 1 when a drag took place.
    int StartDragDrop(const QPoint& point);
    virtual unsigned OnDragEnter(const QMimeData* data, unsigned keys, const QPoint& point);
    /// kDropMove over a row for this list's own row drag (the row gets the focus), else kDropLink.
    virtual unsigned OnDragOver(const QMimeData* data, unsigned keys, const QPoint& point);
    /// The drop at point: a row move, or files and texts as links in a link column. 0 when nothing
    /// could be dropped there.
    int EndDragDrop(const QMimeData* data, unsigned effect, const QPoint& point);

private:
    friend class KxListCoreLinks;

    /// Installs the drop target on the list's viewport (once).
    void RegisterDropTarget();
    /// Moves row from in front of row onto: two undo steps; 1 when moved.
    int MoveRow(int from, int onto);

    KxListCore& m_list;
    int m_bAllowDrag = 0;
    int m_nDragOverItem = -1;
    unsigned m_dwDropEffect = 0;
};
