// KxScrollView's operations for other windows: wheel scrolling, auto-scroll and the picture copies.

#include "framework/ui/KxScrollView.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxCursor.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxMessages.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdlib>

using namespace kxw;

namespace
{
/// The auto-scroll of the process: one at a time.
struct AutoScrollState
{
    QRect rect;          ///< watched rectangle, screen coordinates
    QPoint start;        ///< cursor when the auto-scroll began
    Handle wnd;          ///< receiver of the scroll messages
    int margin = 0;      ///< percent
};

AutoScrollState& AutoScroll()
{
    static AutoScrollState state;
    return state;
}

template <class... A>
void TraceAppScrollViewOps(const QString& format, const A&... args)
{
    KxWinApp* app = KxWinApp::Current();
    if (app && app->GetTraceMode())
        app->Trace(format, args...);
}

void PostScroll(Wnd* wnd, uint message, int code, int count)
{
    for (int i = 0; wnd && i < count; ++i)
        wnd->PostMessage(message, MakeWParam(uint(code), 0));
}

/// Lines (or, from four on, pages) for a distance beyond the inner rectangle along one axis.
void ScrollBy(int distance, int extent, int margin, uint message, int codeBack, int codeOn, bool vertical)
{
    int count = std::abs(distance) * 200 / std::max(1, extent * margin);
    int code = distance > 0 ? codeOn : codeBack;
    if (count < 1)
        count = 1;
    if (count >= 4) {
        code += kxm::SB_PAGEUP - kxm::SB_LINEUP;
        count /= 4;
    }
    if (vertical)
        TraceAppScrollViewOps(QStringLiteral("ScrlView.ProcessAutoScroll: UpDown=%d Count=%d SB=%d"), distance, count, code);
    else
        TraceAppScrollViewOps(QStringLiteral("ScrlView.ProcessAutoScroll: Count=%d SB=%d"), count, code);
    PostScroll(Wnd::FromHandle(AutoScroll().wnd), message, code, count);
}

/// The distance of v beyond [low, high], 0 inside.
int Beyond(int v, int low, int high)
{
    return v < low ? v - low : (v > high ? v - high : 0);
}
} // namespace

int KxScrollView::ProcessMouseWheel(unsigned keyFlags, short delta, QPoint screenPoint, Wnd* wnd)
{
    return ProcessMouseWheel(keyFlags, delta, screenPoint, wnd, QApplication::wheelScrollLines());
}

int KxScrollView::ProcessMouseWheel(unsigned keyFlags, short delta, QPoint screenPoint, Wnd* wnd, int wheelLines)
{
    KxWinApp* app = KxWinApp::Current();
    if (app && app->GetVersionInfo(2) == 1)
        return 0;
    int lines = wheelLines;
    if (lines == 0)
        lines = 3;
    if (MulDiv(std::abs(int(delta)), lines, 120) == -1)
        return 0;
    int code = 0;
    int count = 1;
    if (lines == -1 || (keyFlags & kxm::MK_CONTROL)) {
        code = delta > 0 ? kxm::SB_PAGEUP : kxm::SB_PAGEDOWN;
    } else {
        code = delta > 0 ? kxm::SB_LINEUP : kxm::SB_LINEDOWN;
        count = lines;
        if (count <= 0)
            return 1;
    }
    // Without a window: the window under the cursor, else the one with the focus (never a broadcast).
    if (!wnd)
        wnd = Wnd::FromWidgetOrAncestor(QApplication::widgetAt(screenPoint));
    if (!wnd)
        wnd = Wnd::GetFocus();
    if (!wnd)
        return 0;
    PostScroll(wnd, kxm::WM_VSCROLL, code, count);
    return 1;
}

int KxScrollView::ProcessAutoScroll(const QRect* rect, Wnd* wnd, int marginPercent)
{
    AutoScrollState& state = AutoScroll();
    const QPoint cursor = Cursor::GetCursorPos();
    if (rect) {
        if (!rect->contains(cursor))
            return 0;
        state.rect = *rect;
        state.start = cursor;
        if (wnd)
            state.wnd = wnd->GetSafeHwnd();
        if (marginPercent > 0)
            state.margin = marginPercent;
        return 1;
    }
    const int w = state.rect.width();
    const int h = state.rect.height();
    // Inner rectangle (right and bottom outside), extended to hold the start point.
    int left = state.rect.left() + state.margin * w / 100;
    int right = state.rect.left() + w - state.margin * w / 100;
    int top = state.rect.top() + state.margin * h / 100;
    int bottom = state.rect.top() + h - state.margin * h / 100;
    left = std::min(left, state.start.x());
    right = std::max(right, state.start.x());
    top = std::min(top, state.start.y());
    bottom = std::max(bottom, state.start.y());

    const int dy = Beyond(cursor.y(), top, bottom);
    const int dx = Beyond(cursor.x(), left, right);
    if (dx == 0 && dy == 0)
        return 0;
    if (dy != 0)
        ScrollBy(dy, h, state.margin, kxm::WM_VSCROLL, kxm::SB_LINEUP, kxm::SB_LINEDOWN, true);
    if (dx != 0)
        ScrollBy(dx, w, state.margin, kxm::WM_HSCROLL, kxm::SB_LINEUP, kxm::SB_LINEDOWN, false);
    return 1;
}

void KxScrollView::MakeCopy(const QImage* source, QImage* bitmap, const QRect& whole, const QRect& part)
{
    if (!source || !bitmap || source->isNull())
        return;
    if (part.width() < whole.width() || part.height() < whole.height()) {
        if (bitmap->isNull())
            return;
        QPainter painter(bitmap);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(part.topLeft() - whole.topLeft(), *source, part);
        return;
    }
    *bitmap = source->copy(whole);
}

void KxScrollView::DrawCopy(const QImage* bitmap, QPainter* painter, const QRect& whole, const QRect& part)
{
    if (!bitmap || !painter || bitmap->isNull())
        return;
    painter->drawImage(part.topLeft(), *bitmap, QRect(part.topLeft() - whole.topLeft(), part.size()));
}

void KxScrollView::MoveCopy(QImage* bitmap, const QRect& whole, const QRect& part, QPoint offset)
{
    if (!bitmap || bitmap->isNull() || offset.isNull())
        return;
    if (std::abs(offset.x()) >= whole.width() || std::abs(offset.y()) >= whole.height())
        return;
    if (part.width() >= whole.width() && part.height() >= whole.height())
        return;
    const QRect area(QPoint(0, 0), whole.size());
    const QImage old = bitmap->copy(area);
    QPainter painter(bitmap);
    painter.setClipRect(area);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(offset, old);
}
