/*
 * Draws two compared files as scaled bars and turns mouse actions on them into moves of the two
 * text views. Setup supplies the views and the comparison, Measure derives the geometry, and Y and
 * LineAt convert between lines and pixels for both painting and hit testing. Refresh takes over
 * caret and scroll positions and repaints when they changed. Mouse actions move one view, look up
 * the partner line, let the other view follow and then call Refresh.
 */
#include "KxCompView.h"

#include "KxFileCompare.h"
#include "TaveroView.h"
#include "editor/KxEditBase.h"
#include "platform/KxTrace.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace KxCompViewNs
{
QColor FromColorRef(std::uint32_t color)
{
    // Red sits in the lowest byte, as in a Windows COLORREF: 0x0000FF gives pure red.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

std::uint32_t Complement(std::uint32_t color)
{
    // Applied twice this gives the colour back, so Setup can undo the views' complement: 0x00FFFF
    // becomes 0xFF0000. The mask keeps the unused top byte zero.
    return ~color & 0xFFFFFF;
}

int Round(double value)
{
    // Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3.
    return int(value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5));
}

std::int64_t LinesOf(const TaveroView* view)
{
    return view && view->GetBase() ? view->GetBase()->LinesInDoc() + 1 : 1;
}
} // namespace KxCompViewNs

KxCompView::KxCompView(kxw::Wnd* frame) : m_pFrame(frame)
{
    // Without tracking, Qt reports moves only while a button is down, and the cursor could not
    // change on hovering.
    setMouseTracking(true);
    setMinimumWidth(40);
}

KxCompView::~KxCompView() = default;

// The shapes of the cursors 30681 (a visible area) and 30682 (a caret marker) are the platform's.
void KxCompView::OnInitialUpdate()
{
    m_bArmed = false;
    m_areaCursor = QCursor(Qt::SizeVerCursor);
    m_caretCursor = QCursor(Qt::SplitVCursor);
}

void KxCompView::Setup(TaveroView* oldView, std::uint32_t oldColor, TaveroView* newView, std::uint32_t newColor,
                       KxFileCompare* compare)
{
    m_pOldView = oldView;
    m_pNewView = newView;
    m_pCompare = compare;
    m_oldColor = KxCompViewNs::FromColorRef(KxCompViewNs::Complement(oldColor));
    m_newColor = KxCompViewNs::FromColorRef(KxCompViewNs::Complement(newColor));
    m_oldCaret = m_newCaret = m_oldFirst = m_newFirst = -1;
    m_iMove = 0;
    m_lastDragLine = -1;
    // Makes the next Refresh pass its "nothing changed" test whatever the positions are.
    m_bForce = true;
    const bool wasArmed = m_bArmed;
    m_bArmed = true;
    ReadViews();
    Measure();
    // The first Setup only arms the view and leaves the positions at -1 until Refresh is called; a
    // later one shows the new comparison at once.
    if (wasArmed)
        Refresh(true);
}

void KxCompView::Detach()
{
    // m_bArmed stays set; painting and mouse handling stop on the null comparison instead, and a
    // following Setup repaints at once.
    m_pCompare = nullptr;
    m_pOldView = m_pNewView = nullptr;
    update();
}

void KxCompView::ReadViews()
{
    m_oldLines = KxCompViewNs::LinesOf(m_pOldView);
    m_newLines = KxCompViewNs::LinesOf(m_pNewView);
    m_oldVisible = m_pOldView ? m_pOldView->VisibleLines() : 0;
    m_newVisible = m_pNewView ? m_pNewView->VisibleLines() : 0;
}

void KxCompView::Measure()
{
    // A 100 x 400 window gives m_top 12, m_bottom 387, bars 22 wide and left edges 17 and 61, so
    // one bar width lies between the bars. With 750 lines in the longer file the scale is 375 /
    // 750 = 0.5 pixels per line.
    const QRect area = rect().adjusted(2, 2, -2, -2);
    m_top = area.top() + 10;
    m_bottom = area.bottom() - 10;
    m_barWidth = (area.width() - 30) / 3;
    m_oldLeft = area.left() + 15;
    m_newLeft = m_oldLeft + 2 * m_barWidth;
    m_scale = double(m_bottom - m_top) / double(std::max<std::int64_t>(1, std::max(m_oldLines, m_newLines)));
}

void KxCompView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Measure();
}

int KxCompView::Y(std::int64_t line) const
{
    return m_top + KxCompViewNs::Round(double(line) * m_scale);
}

std::int64_t KxCompView::LineAt(int y) const
{
    return m_scale > 0 ? KxCompViewNs::Round(double(y - m_top) / m_scale) : 0;
}

QRect KxCompView::VisibleArea(int left, std::int64_t first, std::int64_t visible, std::int64_t count) const
{
    const int top = Y(first) - 1;
    const int bottom = std::max(top + 2, Y(std::min(count, first + visible - 1)) + 3);
    return QRect(QPoint(left - 1, top), QPoint(left + m_barWidth + 1, bottom));
}

QRect KxCompView::CaretArea(int left, std::int64_t caret) const
{
    const int y = Y(caret);
    int top = y - 3;
    int bottom = y + 3;
    if (caret > 0 && y - Y(caret - 1) <= 1)
        top = std::min(top, Y(caret - 1));
    if (Y(caret + 1) - y <= 1)
        bottom = std::max(bottom, Y(caret + 1));
    return QRect(QPoint(left - 10, top), QPoint(left, bottom));
}

void KxCompView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect().adjusted(2, 2, -2, -2);
    painter.fillRect(area, Qt::white);
    if (!m_bArmed || !m_pCompare)
        return;
    // Line counts and window heights may have changed since the last paint, so the scale is worked
    // out afresh before anything is placed.
    ReadViews();
    Measure();
    const auto bar = [&](int left, std::int64_t count) {
        const QRect shape(QPoint(left, m_top - 2), QPoint(left + m_barWidth, Y(count) + 1));
        painter.fillRect(shape.adjusted(0, 1, 0, 0), QColor(220, 220, 220));
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(shape);
    };
    bar(m_oldLeft, m_oldLines);
    bar(m_newLeft, m_newLines);
    const QRect oldArea = VisibleArea(m_oldLeft, m_oldFirst, m_oldVisible, m_oldLines);
    const QRect newArea = VisibleArea(m_newLeft, m_newFirst, m_newVisible, m_newLines);
    painter.fillRect(oldArea, QColor(128, 255, 255));
    painter.fillRect(newArea, QColor(128, 255, 255));
    for (const auto& [left, caret] : {std::pair{m_oldLeft, m_oldCaret}, std::pair{m_newLeft, m_newCaret}}) {
        const int y = Y(caret);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::red);
        painter.drawPolygon(QPolygon({QPoint(left - 2, y), QPoint(left - 7, y - 5), QPoint(left - 7, y + 5)}));
    }
    int lastOld = -1, lastNew = -1;
    for (std::int64_t i = 0; i < std::max(m_oldLines, m_newLines); ++i) {
        const int y = Y(i);
        if (i < m_oldLines && y != lastOld && m_pCompare->IsUnmatched(1, i)) {
            painter.setPen(m_oldColor);
            painter.drawLine(m_oldLeft + 1, y, m_oldLeft + m_barWidth - 1, y);
            lastOld = y;
        }
        if (i < m_newLines && y != lastNew && m_pCompare->IsUnmatched(2, i)) {
            painter.setPen(m_newColor);
            painter.drawLine(m_newLeft + 1, y, m_newLeft + m_barWidth - 1, y);
            lastNew = y;
        }
    }
    // The outlines come after the difference lines, which would otherwise cross them; the fills
    // came before, so the differences stay visible inside the areas.
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(oldArea);
    painter.drawRect(newArea);
}

void KxCompView::Refresh(bool whole)
{
    if (!m_pOldView || !m_pNewView)
        return;
    const std::int64_t oldCaret = m_pOldView->GetCurrentLine(nullptr);
    const std::int64_t newCaret = m_pNewView->GetCurrentLine(nullptr);
    const std::int64_t oldFirst = m_pOldView->GetFirstVisibleLine();
    const std::int64_t newFirst = m_pNewView->GetFirstVisibleLine();
    // Frequent calls cost no repaint while both carets and both first lines stand still.
    if (!m_bForce && oldCaret == m_oldCaret && newCaret == m_newCaret && oldFirst == m_oldFirst &&
        newFirst == m_newFirst && !whole)
        return;
    m_oldCaret = oldCaret;
    m_newCaret = newCaret;
    m_oldFirst = oldFirst;
    m_newFirst = newFirst;
    m_bForce = false;
    repaint();
}

int KxCompView::HitTest(QPoint point) const
{
    if (!m_pCompare)
        return 0;
    // The order decides where shapes overlap: visible areas win over caret markers, and the old
    // file over the new one.
    if (VisibleArea(m_oldLeft, m_oldFirst, m_oldVisible, m_oldLines).contains(point))
        return 1;
    if (VisibleArea(m_newLeft, m_newFirst, m_newVisible, m_newLines).contains(point))
        return 2;
    if (CaretArea(m_oldLeft, m_oldCaret).contains(point))
        return 3;
    if (CaretArea(m_newLeft, m_newCaret).contains(point))
        return 4;
    return 0;
}

int KxCompView::BarAt(int x) const
{
    // The ranges reach left of the bars to take in the caret markers. With left edges 17 and 61
    // and width 22, x from 2 to 39 is the old file, 50 to 83 the new one, and the gap between
    // belongs to neither.
    if (x >= m_oldLeft - 15 && x <= m_oldLeft + m_barWidth)
        return 1;
    if (x >= m_newLeft - m_barWidth / 2 && x <= m_newLeft + m_barWidth)
        return 2;
    return 0;
}

void KxCompView::GotoLine(int side, std::int64_t line)
{
    TaveroView* view = side == 1 ? m_pOldView : m_pNewView;
    TaveroView* other = side == 1 ? m_pNewView : m_pOldView;
    if (!view || !m_pCompare)
        return;
    view->GotoLineCol(std::max<std::int64_t>(0, line), 0, 1, 0);
    // The caret line is read back because the requested line may lie past the end of the file. A
    // negative partner means there is none, and the other view stays where it is.
    const std::int64_t partner = m_pCompare->GetPartnerLine(view->GetCurrentLine(nullptr), side, 0);
    if (partner >= 0)
        other->GotoLineCol(partner, 0, 1, 0);
}

void KxCompView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pCompare)
        return;
    kxw::Trace(QStringLiteral("FileComp.OnLButtonDown"));
    const QPoint point = event->position().toPoint();
    // Shapes are tested before the bars they lie on; otherwise a press on a visible area would
    // jump instead of starting a drag.
    if (const int hit = HitTest(point)) {
        m_iMove = hit;
        m_lastDragLine = LineAt(point.y());
        // With the mouse grabbed, the drag goes on when the pointer leaves the narrow window.
        grabMouse();
        return;
    }
    if (const int side = BarAt(point.x())) {
        GotoLine(side, LineAt(point.y()));
        Refresh(true);
    }
}

void KxCompView::mouseReleaseEvent(QMouseEvent*)
{
    if (m_iMove)
        releaseMouse();
    m_iMove = 0;
}

void KxCompView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // During a drag the cursor keeps to what was grabbed, whatever the pointer passes over.
    const int over = m_iMove ? m_iMove : HitTest(point);
    if (over == 1 || over == 2)
        setCursor(m_areaCursor);
    else if (over)
        setCursor(m_caretCursor);
    else
        unsetCursor();
    if (!m_iMove || !m_pCompare)
        return;
    const std::int64_t line = LineAt(point.y());
    // Moves within the same line do nothing, and neither do positions above the bar.
    if (line < 0 || line == m_lastDragLine)
        return;
    kxw::Trace(QStringLiteral("FileComp.OnMouseMove: m_iMove=%d"), m_iMove);
    Drag(line);
    // Stored only after Drag, which needs the previous line to work out how far to scroll.
    m_lastDragLine = line;
    Refresh(false);
}

void KxCompView::Drag(std::int64_t line)
{
    const int side = m_iMove == 1 || m_iMove == 3 ? 1 : 2;
    TaveroView* view = side == 1 ? m_pOldView : m_pNewView;
    TaveroView* other = side == 1 ? m_pNewView : m_pOldView;
    if (m_iMove >= 3) {
        GotoLine(side, line);
        return;
    }
    view->LineScroll(line - m_lastDragLine, 0, 1, 0);
    const std::int64_t partner = m_pCompare->GetPartnerLine(view->GetFirstVisibleLine(), side, 1);
    if (partner >= 0)
        other->LineScroll(partner - other->GetFirstVisibleLine(), 0, 1, 0);
}

void KxCompView::wheelEvent(QWheelEvent* event)
{
    const int side = m_pCompare ? BarAt(int(event->position().x())) : 0;
    if (!side) {
        event->ignore();
        return;
    }
    kxw::Trace(QStringLiteral("FileComp.OnMouseWheel"));
    TaveroView* view = side == 1 ? m_pOldView : m_pNewView;
    const std::int64_t count = side == 1 ? m_oldLines : m_newLines;
    // One wheel step is 120 units and turning up is positive: with 750 lines, one step up gives 7
    // * -1, so the caret goes up 7 lines.
    const std::int64_t step = (count / 100) * (-event->angleDelta().y() / 120);
    GotoLine(side, std::max<std::int64_t>(0, view->GetCurrentLine(nullptr) + step));
    Refresh(true);
}
