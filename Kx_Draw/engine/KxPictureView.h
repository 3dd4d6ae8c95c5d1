#pragma once
// KxPictureView: the zoom and scroll state of a picture preview - how many picture pixels one window pixel
// shows, the scroll positions and their largest values in picture pixels, and the part of the picture that fills
// the window. A picture smaller than the window along an axis is centred along it.
//
// Plain computation, no window.

#include <QRectF>
#include <QSize>

class KxPictureView
{
public:
    /// Scroll requests of a bar (the platform's SB_ codes).
    enum ScrollCode
    {
        kLineUp = 0,
        kLineDown = 1,
        kPageUp = 2,
        kPageDown = 3,
        kThumbPosition = 4,
        kThumbTrack = 5,
    };

    /// A new picture: zoom 1, positions 0, the ranges computed again at the next layout.
    void Reset();
    /// Wheel turn `delta` (120 a notch, positive away from the user): the zoom falls by delta x 0.001; a turn
    /// that would bring it to 0.01 or below is ignored (0), else 1.
    int Wheel(int delta);
    /// Computes the largest positions for the picture and client sizes (pixels) and keeps the positions within.
    void Layout(const QSize& picture, const QSize& client);
    /// The part of the picture (picture pixels) that fills the client area.
    QRectF SourceRect(const QSize& picture, const QSize& client) const;
    /// The position of a bar after a scroll request (`extent` the client width for the horizontal bar, height
    /// for the vertical one; `thumb` the thumb's position), within 0 .. its largest position; 1 when it changed.
    int Scroll(bool horizontal, int code, int thumb, int extent);

    double GetZoom() const { return m_dZoom; }
    int GetHPos() const { return m_nHPos; }
    int GetVPos() const { return m_nVPos; }
    int GetHMax() const { return m_nHMax; }
    int GetVMax() const { return m_nVMax; }
    /// The page of a bar in picture pixels (client extent x zoom, truncated).
    int Page(int extent) const { return int(extent * m_dZoom); }
    int NeedsLayout() const { return m_bRecalc; }

private:
    double m_dZoom = 1.0;
    int m_nHPos = 0;
    int m_nHMax = 0;
    int m_nVPos = 0;
    int m_nVMax = 0;
    int m_bRecalc = 1;
};
