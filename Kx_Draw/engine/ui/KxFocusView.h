#pragma once
// KxFocusView: the overview of a plan window (bottom left pane). It always shows the whole current sheet,
// simplified (polylines, symbols, areas and slopes in black, the outlines of the viewports), and over it the part
// that the plan view shows as an inverted one-pixel frame, the focus rectangle. Dragging the rectangle with the left
// button scrolls the plan view; the plan view's scrolling moves the rectangle. A rectangle of at most 60 pixels is
// crossed by two bands inverted in purple, so that it can be found.
//
// The engine runs in overview mode: the sheet is fitted into the window, no scroll bars, no zoom rectangle, no pan,
// no wheel zoom, nothing written back into the sheet's stored view.
//
// Screen picture: the window shows m_imgScreen, the last full paint with every inversion drawn since. The frame and
// the bands are inverted (XOR) into that picture and the window repaints from it, so drawing the same frame twice
// restores the picture and moving them never draws the sheet again. A full paint (after SetSheet, a contents
// refresh, a resize or the redraw command) draws the sheet into a new picture with the frame in it.
//
// Rectangles in client pixels have GDI semantics: right and bottom lie outside (width = right - left).
//
// UI thread only.

#include "engine/ui/KxDrawView.h"
#include "geometry/KxRect.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>

class KxFocusViewInput;
class QPainter;

class KxFocusView : public KxDrawView
{
public:
    /// The redraw command ("&Neu zeichnen").
    static constexpr unsigned kRedrawCommand = 33104;
    /// Bands cross a focus rectangle whose larger side is at most this many pixels.
    static constexpr int kBandLimit = 60;
    /// A focus rectangle narrower or lower than this is widened to it for the hit test.
    static constexpr int kHitSize = 10;
    /// Colour of the bands (COLORREF, purple).
    static constexpr std::uint32_t kBandColour = 0x800080;

    KxFocusView();
    ~KxFocusView() override;

    /// Creates the view's window (no scroll bars) as a child of parent and wires its input.
    bool CreateView(kxw::Wnd* parent, int id);

    // ---- Hooks of the view ---------------------------------------------------------------------------------

    /// The drawing view's pairing, then the document's first plan view becomes the partner.
    void OnInitialUpdate() override;
    void OnUpdate(KxDocView* sender, long hint, void* hintObject) override;
    /// Paints the window: a full paint draws the sheet; otherwise the screen picture is shown again.
    void OnDraw(kxw::DC* dc) override;
    /// Hint 4: the engine's refresh and the focus frame; hint 2: the focus frame; others nothing.
    void RefreshView(std::intptr_t hint, int all, const KxRect* rect) override;
    /// Every invalidation of the engine asks for a full paint.
    void InvalidateClient(const QRect* rect, int updateNow) override;

    // ---- Overview operations -------------------------------------------------------------------------------

    /// Shows the sheet (or none): the focus state is reset and the next paint fits the sheet anew.
    void SetSheet(KxDrawSheet* sheet);
    /// Draws the focus frame at rect (null: the plan view's visible area, computed here) into dc (null: the
    /// window), erasing the frame drawn last; a given rect is made at least one pixel wide and high in place.
    void DrawFocusRect(QRect* rect, kxw::DC* dc);
    /// Erases the bands drawn last and crosses a small rect with new ones.
    void DrawBands(const QRect& rect, kxw::DC* dc);
    void ResetFocusRect();
    /// 1 when the client point lies in the shown focus rectangle, widened to kHitSize pixels when smaller.
    int IsInFocusRect(const QPoint& point) const;

    // ---- Message handlers ----------------------------------------------------------------------------------

    void OnLButtonDown(unsigned flags, const QPoint& point);
    void OnMouseMove(unsigned flags, const QPoint& point);
    void OnLButtonUp(unsigned flags, const QPoint& point);
    /// Sets the cursor for the hit-test code: the move cursor over the focus rectangle, else the draw cursor.
    /// 0 without a sheet or outside the client area.
    int OnSetCursor(int hitTest);
    /// Only a beep: the overview has no context menu.
    void OnRButtonDown(unsigned flags, const QPoint& point);
    /// Command 33104: the sheet is drawn anew; enabled when the sheet holds elements or peepholes.
    void OnRedraw();
    void OnUpdateRedraw(kxw::CmdUI* ui);

    /// What the window shows (null before the first full paint).
    const QImage& GetScreenImage() const { return m_imgScreen; }

    KXW_DECLARE_MAP();

    // ---- Fields --------------------------------------------------------------------------------------------

    int m_bDragFocus = 0;
    QPoint m_ptDrag;
    /// No focus frame is on the screen: the next frame is drawn without erasing one.
    int m_bRectReset = 1;
    QRect m_rcShown;
    QRect m_rcMoving;
    QRect m_rcBands;
    /// A one-pixel rectangle at the client origin that stands in for the absent frame in the drag steps.
    QRect m_rcDot{0, 0, 1, 1};
    int m_bBands = 0;
    /// The sheet extents with margin (plan centimetres) for which the overview was fitted last.
    KxRect m_rcExtents;

private:
    /// The client rectangle with right and bottom not reduced (the window's, else m_rcClient).
    QRect ClientRectUnreduced() const;
    /// Fits the whole sheet into the client and sets scroll sizes that never scroll.
    void FitOverview();
    /// The plan view's visible area in client pixels of the overview.
    QRect PlanViewArea() const;
    /// Draws the simplified sheet and the viewport outlines into the painter's device.
    void DrawOverviewSheet(kxw::DC* dc);
    /// Inverts the one-pixel frame of rect and, when given, that of erase (pixels in both stay).
    static void DragFrameStep(QPainter* painter, const QRect& rect, const QRect* erase);
    /// Inverts the vertical and the horizontal band through rect in the band colour.
    void InvertBands(QPainter* painter, const QRect& rect) const;
    /// Runs draw on a painter over the screen picture and repaints the window from it (the client DC).
    template <class Draw>
    void OnScreen(Draw draw);

    QImage m_imgScreen;
    /// A full paint is due.
    int m_bNeedPicture = 1;
    KxFocusViewInput* m_pFocusInput = nullptr;
};
