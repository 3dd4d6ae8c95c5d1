#pragma once
// KxOverView: the overview of a project window (bottom left pane): a KxCoorView without scroll bars, wheel or
// panning that shows the whole project and, as an overlay, the window of the project's main view (the focus
// rectangle). Dragging the rectangle scrolls the main view; scrolling the main view moves the rectangle. A small
// rectangle is crossed by two purple bands so that it can be found, and its hit area is widened.
//
// The project is drawn simplified: polylines and point symbols in the colours of their object types (hidden object
// types too), alignments and 3D objects; no labels, terrain model, profiles, back scenes or contrast colours. Point
// symbols are drawn once per pixel and draw group and polylines on one pixel are passed over, so that a project of
// millions of points stays cheap; the picture is the same as without these shortcuts.
//
// The picture of the project is cached; changes of the project (hints 4 and 6) are coalesced and redrawn once after
// a short delay, the rectangle and the bands are drawn over the cached picture in every paint.
//
// A fixed overview (KxCoorBase::IsFixedOverview, stored in the project file) keeps the extent it showed when it was
// fixed, or its first extent when the project was opened fixed: later changes of the project neither refit nor
// redraw it; only a new window size draws the kept extent anew.
//
// UI thread only.

#include "project/KxOverViewCells.h"
#include "project/ui/KxCoorView.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>

class KxBatchLineDC;
class KxOverViewInput;
class QTimer;
namespace kxw
{
class DC;
}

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
    /// Size of the point symbols (m) before the size factor.
    static constexpr double kSymbolSize = 2.0;
    /// View items whose colours the alignments and the 3D objects take.
    static constexpr unsigned kAxesItem = 12;
    static constexpr unsigned kObjects3DItem = 15;

    KxOverView();
    ~KxOverView() override;

    /// Creates the view's window (KxCoorView::CreateView) and adds the overview's own mouse handling: double
    /// click and right button beep, no context menu, the pan cursor over the rectangle.
    bool CreateView(kxw::Wnd* parent, int id, KxCoorBase* base);

    /// Takes the first main view of the document as the peer (keeps the peer set before when the document has
    /// none) and draws the project.
    void OnInitialUpdate();
    /// Hints 4 and 6 redraw the project (coalesced), hint 2 moves the rectangle; others do nothing.
    void RefreshView(long hint, int flag, const KxRect* rect) override;
    /// The cached project (drawn anew when it changed, once for a fixed overview), the bands and the rectangle.
    /// Nothing while the main view draws: the main view repaints the overview when it has finished.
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
    void OnLButtonDblClk(unsigned flags, const QPoint& client) override;
    void OnRButtonDown(unsigned flags, const QPoint& client) override;
    /// The pan cursor over the main view's rectangle and while it is dragged; the default without a project.
    int OnSetCursor(const QPoint& client) override;
    /// The cursor over the client point: pan inside the rectangle and while dragging, normal elsewhere.
    Qt::CursorShape GetCursorShape(const QPoint& client) const;
    /// The extent to show: the project's, or the kept one while the overview is fixed (kinds 0 and 1, grown).
    int GetMinMaxBox(KxRect* rect, int grow, int flags, unsigned what) override;
    /// Whether the project's overview is fixed.
    int IsFixed() const;

    QRect GetShownRect() const { return m_rcShown; }
    QRect GetMovingRect() const { return m_rcMoving; }
    QRect GetBandsRect() const { return m_rcBands; }
    int HasBands() const { return m_bBands; }
    int IsDragging() const { return m_bDragging; }
    /// The cached picture of the project, without the rectangle and the bands.
    const QImage& GetPicture() const { return m_bmpCopy; }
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

    /// The simplified picture of the whole project into the cached image, sized to the client.
    void DrawSimple();
    /// The polylines of the current draw group with the mapping (plan x, y of pixel (0, 0), pixels per metre x, y,
    /// rotation 0); lines on one pixel are passed over.
    void DrawSimpleLines(kxw::DC& dc, const double view[5], double lineFactor);
    /// The points of the current draw group: symbols of the size (m), at most one per pixel, dots where a symbol
    /// is below two pixels or missing; the dots go to the painter after the lines gathered in dc.
    void DrawSimplePoints(QPainter& painter, KxBatchLineDC& dc, const double view[5], double size);
    /// Alignments and 3D objects in the colours of their view items.
    void DrawSimpleLayers(kxw::DC& dc, const KxRect& extent, const double view[5]);
    /// Whether the project's picture is to be drawn anew in this paint (a fixed overview keeps its picture).
    bool NeedsSimplePicture() const;
    /// Forgets the kept extent of a fixed overview (the overview was released).
    void ReleaseFixedExtent();

    int m_bDragging = 0;
    QPoint m_ptDrag;
    int m_bRectReset = 1;
    QRect m_rcShown;
    QRect m_rcMoving;
    QRect m_rcBands;
    int m_bBands = 0;
    QTimer* m_pRedrawTimer = nullptr;
    KxOverViewCells m_cells;
    KxOverViewInput* m_pOverInput = nullptr;
    /// The kept extents of a fixed overview (all parts, points only) and whether they are kept.
    KxRect m_rcFixedArea[2];
    int m_bFixedKept[2] = {0, 0};
    /// The overview was fitted anew and its picture is to be drawn, fixed or not.
    int m_bNewFit = 0;
    /// The client size of the last fit: the overview shows the whole extent at every size of its pane.
    QSize m_fitSize;
};
