// KxEditCore: the cursor shapes over the regions of the window. Every cursor message first gives the
// window the chance to ask about a document file that another program changed.

#include "editor/ui/KxEditCore.h"

#include <QBitmap>
#include <QCursor>
#include <QEvent>
#include <QHoverEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace KxEditCoreCursorNames
{
constexpr int kRulerEdge = 10; ///< pixels at the right end of the ruler that keep the text cursor
constexpr int kMarginEdge = 4; ///< pixels left of the text that count as ruler edge

/// A 32 x 32 cursor: the polygon filled with fill and outlined with line, the rest transparent.
QCursor MakeCursor(const QPolygon& shape, Qt::GlobalColor fill, Qt::GlobalColor line, QPoint hotSpot)
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(line);
    painter.setBrush(fill);
    painter.drawPolygon(shape);
    painter.end();
    return QCursor(picture, hotSpot.x(), hotSpot.y());
}

/// The standard arrow mirrored: white with a black outline, pointing up and to the right.
const QCursor& MarginCursor()
{
    static const QCursor cursor = MakeCursor(QPolygon({QPoint(11, 1), QPoint(11, 17), QPoint(7, 13), QPoint(4, 19),
                                                       QPoint(2, 18), QPoint(5, 12), QPoint(0, 12)}),
                                             Qt::white, Qt::black, QPoint(11, 1));
    return cursor;
}

/// A black arrow with a white outline, pointing down.
const QCursor& RulerCursor()
{
    static const QCursor cursor = MakeCursor(QPolygon({QPoint(14, 10), QPoint(18, 10), QPoint(18, 21), QPoint(22, 21),
                                                       QPoint(16, 29), QPoint(10, 21), QPoint(14, 21)}),
                                             Qt::black, Qt::white, QPoint(16, 29));
    return cursor;
}
} // namespace KxEditCoreCursorNames

int KxEditCore::OnSetCursor(QPoint point)
{
    using namespace KxEditCoreCursorNames;
    ReloadChangedDoc();
    const int left = m_LeftMargin;
    const int top = m_TopMargin;
    int kind = kTextCursor;
    if (point.x() >= left)
        kind = point.y() < top && point.x() < ClientRight() - kRulerEdge ? kRulerCursor : kTextCursor;
    else if (point.x() >= left - kMarginEdge)
        kind = kRulerCursor;
    else
        kind = point.y() < top ? kNoCursor : kMarginCursor;
    switch (kind) {
    case kRulerCursor:
        setCursor(RulerCursor());
        break;
    case kMarginCursor:
        setCursor(MarginCursor());
        break;
    case kNoCursor:
        setCursor(Qt::ForbiddenCursor);
        break;
    default:
        setCursor(Qt::IBeamCursor);
        break;
    }
    return kind;
}

bool KxEditCore::event(QEvent* event)
{
    if (event->type() == QEvent::HoverMove || event->type() == QEvent::HoverEnter)
        OnSetCursor(static_cast<QHoverEvent*>(event)->position().toPoint());
    return QWidget::event(event);
}
