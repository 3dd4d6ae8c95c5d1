#pragma once
// KxViewNavigation: the arithmetic of scrolling and zooming a drawing window, apart from the window: the scroll-bar
// scale and default steps, clamping a scroll position, the line and page steps of the bars and keys, the range
// check of the wheel zoom, the zoom rectangle, and the fitting of a peephole focus (zoom about an anchor, fit to a
// rectangle, fit to three corners of a turned rectangle).
//
// Device positions are pixels of the whole scrollable area; plan values centimetres. A focus transformation carries
// a child-sheet point (x, y) into the frame sheet: X = x sx cos r - y sy sin r + tx, Y = x sx sin r + y sy cos r + ty
// (r in degrees, counter-clockwise).

#include <QPoint>
#include <QRect>
#include <QSize>

class KxRect;

/// The five values of a focus transformation: shift in frame-sheet units, scales, rotation in degrees.
struct KxFocusParams
{
    double shiftX = 0.0;
    double shiftY = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double rotation = 0.0;
};

class KxViewNavigation
{
public:
    /// The scroll codes with a step (the values of the scroll bars' SB_LINEUP ... SB_PAGEDOWN).
    enum ScrollCode : int
    {
        kLineUp = 0,
        kLineDown = 1,
        kPageUp = 2,
        kPageDown = 3,
    };
    /// Scroll-bar values stay below this many units; larger areas are scaled.
    static constexpr int kMaxBarUnits = 32000;

    /// Device pixels per scroll-bar unit: max(cx / 32000 + 1, cy / 32000 + 1).
    static int BarScale(QSize total);
    /// A page of 0 along an axis becomes a tenth of the total, then a line of 0 a tenth of the page.
    static void DefaultSteps(QSize total, QSize* page, QSize* line);
    /// One axis of a scroll position: when the total exceeds the client, kept within 0 .. total - client + 1;
    /// otherwise unchanged.
    static int ClampScroll(int position, int total, int client);
    /// The step of a scroll code along an axis of `extent` client pixels: a line 4 %, a page 80 % of it (whole
    /// pixels); codes other than line and page give 0 with a result of false.
    static bool ScrollStep(int code, int extent, int* step);
    /// 1 when every edge and both sides of the extents, times the pixel factor and the zooms, plus 0.5, give
    /// whole numbers strictly inside the 32-bit range (the wheel zoom is refused otherwise).
    static int FitsDeviceRange(const KxRect& extents, double pixelPerCm, double xZoom, double yZoom);

    /// The normalised rectangle spanned by two client points.
    static QRect SpanRect(QPoint p1, QPoint p2);
    /// The factor by which a zoom to the rectangle magnifies the view: the smaller of client width over rectangle
    /// width and client height over rectangle height (client sizes as right - left, bottom - top). 0 for a
    /// rectangle narrower or lower than one pixel, or a client without area: such a zoom is ignored.
    static double ZoomRectFactor(int clientWidth, int clientHeight, const QRect& rect);
    /// The scroll position that puts the rectangle's centre into the client's centre after a zoom to it: `scroll`
    /// the old scroll position, `oldFactor` the old cm-to-pixel factors (x, y), `factor` the new one, (L0, T0)
    /// the old and (L1, T1) the new plan origin.
    static QPoint ZoomRectScroll(int clientWidth, int clientHeight, const QRect& rect, QPoint scroll, double oldFactorX,
                                 double oldFactorY, double factor, double oldLeft, double oldTop, double newLeft,
                                 double newTop);

    /// The focus after a zoom about the child-sheet point (px, py): scales grow by the ratio of the new to the
    /// current pixel factors, the shift keeps the point's frame position.
    static KxFocusParams ZoomFocus(const KxFocusParams& focus, double px, double py, double scaleRatioX,
                                   double scaleRatioY);
    /// The focus that fits the child-sheet rectangle into the peephole box (frame units): mode 0 both axes with
    /// one scale, 1 horizontal only, 2 vertical only; rotation kept. False (focus unchanged) for a rectangle or
    /// box without width or height along an axis fitted.
    static bool FitFocusToRect(const KxRect& box, const KxRect& rect, int mode, KxFocusParams* focus);
    /// The focus that fits the turned rectangle of the three child-sheet corners (left bottom, right bottom,
    /// right top) into the peephole box, its centre on the box's centre; rotation kept. False (focus unchanged)
    /// when two corners coincide or the box has no area.
    static bool FitFocusToCorners(const KxRect& box, const double x[3], const double y[3], KxFocusParams* focus);
};
