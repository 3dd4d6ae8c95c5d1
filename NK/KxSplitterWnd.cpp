/*
 * Builds a QSplitter whose bars swallow mouse and hover events while a lock value is set.
 * QSplitter gets its bars from createHandle, and each bar asks its owner for the value at every
 * such event, so SetLocked has just the cursors to change.
 */
#include "KxSplitterWnd.h"

#include <QMouseEvent>
#include <QSplitterHandle>

namespace kxsplitterwnd
{
/// A bar that passes no mouse event to the splitter while the splitter is locked.
class LockableHandle : public QSplitterHandle
{
public:
    LockableHandle(Qt::Orientation orientation, KxSplitterWnd* parent) : QSplitterHandle(orientation, parent), m_pOwner(parent) {}

protected:
    bool event(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::MouseButtonDblClick:
        case QEvent::HoverMove:
        case QEvent::HoverEnter:
            if (m_pOwner->IsLocked()) {
                // Returning true ends the event here, before QSplitterHandle can start a drag or
                // highlight the bar.
                event->accept();
                return true;
            }
            break;
        default: break;
        }
        return QSplitterHandle::event(event);
    }

private:
    KxSplitterWnd* m_pOwner;
};
} // namespace kxsplitterwnd

KxSplitterWnd::KxSplitterWnd(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {}

void KxSplitterWnd::SetLocked(int locked)
{
    m_Locked = locked;
    for (int i = 0; i < count(); ++i) {
        if (locked)
            handle(i)->setCursor(Qt::ArrowCursor);
        else
            handle(i)->setCursor(orientation() == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
    }
}

QSplitterHandle* KxSplitterWnd::createHandle()
{
    return new kxsplitterwnd::LockableHandle(orientation(), this);
}
