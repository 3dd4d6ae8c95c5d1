#pragma once
// KxScrollView: a scroll view for documents whose extent in pixels exceeds what a scroll bar carries.
//
// Scroll messages carry thumb positions as 16-bit values, so every bar range is kept below 32000 by
// dividing the extents by a scale factor (SetScrollSizes); thumb positions are multiplied back and
// the view's own position is held in full document pixels. A page is 80 % and a line 4 % of the
// window, whatever sizes were given. A left button held beyond the window's edge scrolls (timer
// 2660 every 100 ms, margin 10 %).
//
// Beside the view, static operations that other windows use without being scroll views: wheel
// scrolling after the user's wheel setting, auto-scrolling while the mouse is held beyond a window's
// edge (one auto-scroll per process), and three picture operations that keep, draw back and shift a
// copy of a window's picture for fast panning.
//
// Scroll messages are WM_HSCROLL / WM_VSCROLL with the SB_* code in the low word of wParam and the
// thumb position (scroll-bar units) in the high word. UI thread only.

#include "platform/KxWnd.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

class KxWinApp;
class QPainter;
class QAbstractScrollArea;

class KxScrollView : public kxw::Wnd
{
public:
    static constexpr uint kAutoScrollTimer = 2660;
    static constexpr uint kAutoScrollPeriodMs = 100;
    static constexpr int kAutoScrollMargin = 10;  ///< percent of the window
    static constexpr int kMaxBarRange = 32000;
    static constexpr uint kHelpCommand = 57669;
    static constexpr uint kHelpTotalCommand = 57670;

    KxScrollView();
    ~KxScrollView() override;

    /// Creates the view's window (a scroll area) as a child of parent.
    bool CreateView(kxw::Wnd* parent, int id = 0);

    /// Sets the extents in document pixels (the mapping mode is not used: always plain pixels). The
    /// scale becomes max(width / 32000 + 1, height / 32000 + 1); the bars get the extents divided by it.
    void SetScrollSizes(int mapMode, QSize total, QSize page = QSize(), QSize line = QSize());
    /// Scrolls to a point in document pixels, kept within the extent (a document narrower than the
    /// window ends at a negative position).
    void ScrollToPosition(QPoint point);
    QPoint GetScrollPosition() const { return m_HugePos; }
    QSize GetTotalSize() const { return m_TotalSize; }
    int GetScale() const { return m_Scale; }
    /// The document pixel of a scroll-bar position.
    int GetHugePos(unsigned barPos) const { return int(barPos) * m_Scale; }
    /// The largest position of the horizontal (vertical) bar, in bar units.
    int GetScrollLimit(bool vertical) const;
    /// The client area of the view (the viewport, without the bars).
    QSize ClientSize() const;

    /// Moves the painter's origin to the negated scroll position; a printing painter keeps (0, 0).
    virtual void OnPrepareDC(QPainter* painter, bool printing);
    /// Draws the document in document pixels (the painter is prepared).
    virtual void OnDraw(QPainter* painter);

    void OnHScroll(int code, unsigned thumbPos);
    void OnVScroll(int code, unsigned thumbPos);

    void SetHelpID(unsigned helpId) { m_HelpID = helpId; }
    unsigned GetHelpID() const { return m_HelpID; }
    /// The help at the view's topic (commands 57669 and 57670); F1 on the window: the same, 1.
    void OnHelp();
    int OnHelpInfo();

    /// Auto-scroll of the view itself: set-up with its client rectangle, timer 2660.
    void OnLButtonDown();
    void OnLButtonUp();
    void OnTimer(uint id);

    // ---- operations for other windows -------------------------------------------------------------

    /// The scroll code (SB_LINEUP ... SB_THUMBTRACK) of a scroll bar's slider action; -1 for other actions.
    static int ScrollCodeOfAction(int sliderAction);
    /// Wheel scrolling: posts WM_VSCROLL to `wnd` (lines by the user's setting, 0 taken as 3; pages
    /// for the setting -1 or with MK_CONTROL in keyFlags). Without a window the message goes to the
    /// window under `screenPoint`, else to the window with the focus; never to other programs.
    /// 0 when not handled (the caller's default handling takes over), else 1.
    static int ProcessMouseWheel(unsigned keyFlags, short delta, QPoint screenPoint, kxw::Wnd* wnd);
    /// The same with the wheel setting given: lines per notch, -1 a page per notch.
    static int ProcessMouseWheel(unsigned keyFlags, short delta, QPoint screenPoint, kxw::Wnd* wnd, int wheelLines);
    /// Auto-scroll. Set-up call (rect given, screen coordinates): 0 when the cursor is outside, else
    /// stores rect, cursor, window (when given) and margin (when above 0) and answers 1. Tick call
    /// (rect null): posts scroll messages by the cursor's distance beyond the inner rectangle;
    /// 0 when it is inside.
    static int ProcessAutoScroll(const QRect* rect, kxw::Wnd* wnd, int marginPercent);

    /// Copies part of the source picture into the bitmap at part - whole.topLeft(); when the part
    /// covers the whole, the bitmap becomes a new copy of the whole area. Rectangles are in the
    /// source's coordinates.
    static void MakeCopy(const QImage* source, QImage* bitmap, const QRect& whole, const QRect& part);
    /// Draws the bitmap's area at part - whole.topLeft() (part's size) at the part's position.
    static void DrawCopy(const QImage* bitmap, QPainter* painter, const QRect& whole, const QRect& part);
    /// Shifts the bitmap's picture by offset within the whole's size; the uncovered strip keeps its
    /// old pixels. Nothing for a zero offset, an offset of the whole's size or more, or a part that
    /// covers the whole.
    static void MoveCopy(QImage* bitmap, const QRect& whole, const QRect& part, QPoint offset);

    KXW_DECLARE_MAP();

private:
    class Area;
    void OnHScrollMsg(kxw::WPARAM wParam);
    void OnVScrollMsg(kxw::WPARAM wParam);
    void OnBarAction(bool vertical, int action);
    /// The new coordinate of a scroll code along one axis (client extent `window`).
    static int ScrollStep(int pos, int code, int window);
    template <class... A>
    void Trace(const QString& format, const A&... args) const;

    int m_Scale = 0;
    QSize m_TotalSize{0, 0};
    QSize m_PageSize{0, 0};
    QSize m_LineSize{0, 0};
    QPoint m_HugePos{0, 0};
    unsigned m_HelpID = 0;
    KxWinApp* m_pApp = nullptr;
    Area* m_area = nullptr;
};
