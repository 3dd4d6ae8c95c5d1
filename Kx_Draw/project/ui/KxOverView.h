#pragma once
// KxOverView: the overview of a project window (bottom left pane): a KxCoorView without scroll bars, wheel or
// panning that shows the whole project and, as an overlay, the window of the project's main view (the focus
// rectangle). Dragging the rectangle scrolls the main view; scrolling the main view moves the rectangle. A small
// rectangle is crossed by two purple bands so that it can be found, and its hit area is widened.
//
// The picture of the project is cached; changes of the project (hints 4 and 6) are coalesced and redrawn once after
// a short delay, the rectangle and the bands are drawn over the cached picture in every paint.
//
// UI thread only.

#include "project/ui/KxCoorView.h"

#include <QPoint>
#include <QRect>

#include <cstdint>

class QTimer;

class KxOverView : public KxCoorView
{
public:
    /// Delay of a coalesced redraw after a change of the project.
    static constexpr int kRedrawDelayMs = 150;
    /// The smallest hit area of the rectangle per axis.
    static constexpr int kMinHitSize = 10;
    /// Bands are shown while the rectangle's larger side is at most this many pixels.
    static constexpr int kBandLimit = 60;
    /// Colour (0x00BBGGRR) the bands are inverted with.
    static constexpr std::uint32_t kBandColour = 0x800080u;

    KxOverView();
    ~KxOverView() override;

    /// Takes the first main view of the document as the peer and draws the project.
    void OnInitialUpdate();
    /// Hints 4 and 6 redraw the project (coalesced), hint 2 moves the rectangle; others do nothing.
    void RefreshView(long hint, int flag, const KxRect* rect) override;
    /// The cached project, the bands and the rectangle.
    void OnDraw(QPainter& painter, const QRect& invalid) override;
    /// Takes the main view's window as the rectangle (rect null) or the given rectangle, and the bands for it.
    void DrawViewRect(const QRect* rect);
    /// Bands through the rectangle when its larger side is at most kBandLimit pixels; none for the empty and the
    /// unit rectangle.
    void DrawBands(const QRect& rect);
    /// Whether the client point lies in the rectangle's hit area (at least kMinHitSize square).
    int IsInViewRect(const QPoint& point) const;

    void OnLButtonDown(unsigned flags, const QPoint& client) override;
    void OnMouseMove(unsigned flags, const QPoint& client) override;
    void OnLButtonUp(unsigned flags, const QPoint& client) override;
    /// Double click and right button only beep.
    void OnLButtonDblClk(unsigned flags, const QPoint& client);
    void OnRButtonDown(unsigned flags, const QPoint& client);
    /// The cursor over the client point: pan inside the rectangle, normal elsewhere.
    Qt::CursorShape GetCursorShape(const QPoint& client) const;

    QRect GetShownRect() const { return m_rcShown; }
    QRect GetMovingRect() const { return m_rcMoving; }
    QRect GetBandsRect() const { return m_rcBands; }
    int HasBands() const { return m_bBands; }
    int IsDragging() const { return m_bDragging; }
    /// Whether a coalesced redraw waits for its timer.
    int IsRedrawPending() const;

private:
    /// Fits the overview again when the project's extent changed; 0 when the fit failed.
    int FitToExtent();
    /// The main view's window in overview pixels.
    QRect MainViewRect() const;
    /// The shift of the moving rectangle that keeps it on the extent (inside, or covering a smaller one).
    QPoint KeepOnExtent(const QRect& moving) const;
    void RedrawNow();

    int m_bDragging = 0;
    QPoint m_ptDrag;
    int m_bRectReset = 1;
    QRect m_rcShown;
    QRect m_rcMoving;
    QRect m_rcBands;
    int m_bBands = 0;
    QTimer* m_pRedrawTimer = nullptr;
};
