#pragma once
// KxNetSymbols: the figures of the network elements in a view - control points, distance ticks, directions and
// gyro azimuths with their arrowheads, height differences, levelling triangles, zenith lines, GNSS baselines,
// error ellipses, height-error bars and reliability figures. Each draws with the pen and brush the caller selected
// in the device context; lines leave out their end pixel (kxw::DC::LineTo).
//
// Line figures take the screen points P1 (station) and P2 (target): M is their midpoint by integer halves,
// d = P2 - P1, L = |d| to the nearest pixel, u = d / L along the line and w = (dy, -dx) / L across it; a
// product a * u is (a dx / L, a dy / L) with each component rounded (MulDiv). s is the symbol size factor and
// n = floor(2 s) pixels; lines shorter than kMinMarkedLength pixels and n <= 0 get no mark. Sizes in cm become
// pixels by the display's pixels per cm times s; bearings are in gon; clip rectangles are in pixels.

#include <QPoint>
#include <QRect>

namespace kxw
{
class DC;
}

class KxNetSymbols
{
public:
    /// Lines shorter than this (pixels) get no mark.
    static constexpr int kMinMarkedLength = 32;
    /// Reliability values above this (cm) count as infinite and are drawn as kInfiniteSize cm.
    static constexpr double kInfiniteValue = 99999.9;
    static constexpr double kInfiniteSize = 10.0;
    /// The most chords of an ellipse, and the longest chord wanted (pixels).
    static constexpr int kMaxChords = 400;
    static constexpr double kChordPixels = 4.0;

    /// A control point's part: component 1 the filled left half of an upright triangle, 2 the right half, 3 the
    /// outlined triangle with a bar under it.
    static void DrawNetControlSymbol(kxw::DC& dc, QPoint centre, int component, double s);
    /// The tick across a distance before its midpoint (the line itself is not drawn).
    static void DrawNetDistanceTick(kxw::DC& dc, QPoint p1, QPoint p2, double s);
    /// Mode 1: P1 to M with a filled arrowhead before M; other modes: M to P2.
    static void DrawNetDirection(kxw::DC& dc, QPoint p1, QPoint p2, double s, int mode);
    /// As DrawNetDirection with a notched arrowhead (gyro azimuths).
    static void DrawNetAzimuth(kxw::DC& dc, QPoint p1, QPoint p2, double s, int mode);
    /// With the line flag the line P1 to P2; a stroke across before M, without the line flag hooked back.
    static void DrawNetHeightDiff(kxw::DC& dc, QPoint p1, QPoint p2, double s, bool line);
    static void DrawNetLine(kxw::DC& dc, QPoint p1, QPoint p2);
    /// A filled triangle beside M (levelled height differences).
    static void DrawNetLevelling(kxw::DC& dc, QPoint p1, QPoint p2, double s);
    /// Mode 1: P1 to M; other modes: M to P2.
    static void DrawNetZenith(kxw::DC& dc, QPoint p1, QPoint p2, int mode);
    /// The line with a slanted stroke at M.
    static void DrawNetBaseline(kxw::DC& dc, QPoint p1, QPoint p2, double s);
    /// The error ellipse of semi-axes a and b (cm) with its major axis along the bearing; the number of chords
    /// drawn, 0 when the ellipse's square misses the clip rectangle (null: not tested).
    static int DrawNetEllipse(kxw::DC& dc, QPoint centre, double a, double b, double s, double bearing,
                              const QRect* clip, double pixelsPerCm);
    /// A filled bar upward of the height error (cm); with half only its left half. 1 drawn, 0 too small.
    static int DrawNetHeightError(kxw::DC& dc, QPoint centre, double value, double s, bool half, double pixelsPerCm);
    /// The horizontal reliability: a rectangle of half length a along the bearing and half width b, pointed
    /// along the bearing when a is infinite, a cross when b is infinite. 1 drawn, 0 outside the clip.
    static int DrawNetReliability(kxw::DC& dc, QPoint centre, double a, double b, double s, double bearing,
                                  const QRect* clip, double pixelsPerCm);
    /// The vertical reliability: a filled bar upward (with half only its right half), a chevron on top when the
    /// value is infinite. 1 drawn, 0 too small.
    static int DrawNetHeightReliability(kxw::DC& dc, QPoint centre, double value, double s, bool half,
                                        double pixelsPerCm);

    /// a * b / c rounded half away from zero (the platform's MulDiv); -1 for c = 0.
    static int MulDiv(int a, int b, int c);
};
