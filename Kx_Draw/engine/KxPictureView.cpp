// KxPictureView: zoom, scroll ranges and the shown part of a picture preview.

#include "engine/KxPictureView.h"

#include <algorithm>
#include <cstdint>

namespace kxpictureview
{
/// Zoom change per wheel unit and the smallest zoom kept.
constexpr double kZoomPerUnit = 0.001;
constexpr double kSmallestZoom = 0.01;

int Largest(int size, double page)
{
    return std::max(int(size - page), 0);
}

/// Start of the shown stretch along one axis: the scroll position, or centred when the stretch is longer.
double Start(int position, int size, double length)
{
    return length > size ? double(int((size - length) / 2.0)) : double(position);
}
} // namespace kxpictureview

void KxPictureView::Reset()
{
    m_dZoom = 1.0;
    m_nHPos = m_nHMax = m_nVPos = m_nVMax = 0;
    m_bRecalc = 1;
}

int KxPictureView::Wheel(int delta)
{
    const double zoom = m_dZoom - delta * kxpictureview::kZoomPerUnit;
    if (zoom <= kxpictureview::kSmallestZoom) return 0;
    m_dZoom = zoom;
    m_bRecalc = 1;
    return 1;
}

void KxPictureView::Layout(const QSize& picture, const QSize& client)
{
    m_nHMax = kxpictureview::Largest(picture.width(), client.width() * m_dZoom);
    m_nHPos = std::min(m_nHPos, m_nHMax);
    m_nVMax = kxpictureview::Largest(picture.height(), client.height() * m_dZoom);
    m_nVPos = std::min(m_nVPos, m_nVMax);
    m_bRecalc = 0;
}

QRectF KxPictureView::SourceRect(const QSize& picture, const QSize& client) const
{
    const double width = client.width() * m_dZoom;
    const double height = client.height() * m_dZoom;
    return QRectF(kxpictureview::Start(m_nHPos, picture.width(), width),
                  kxpictureview::Start(m_nVPos, picture.height(), height), width, height);
}

int KxPictureView::Scroll(bool horizontal, int code, int thumb, int extent)
{
    int& position = horizontal ? m_nHPos : m_nVPos;
    const int largest = horizontal ? m_nHMax : m_nVMax;
    // The step is 8/10 of the extent as the platform's 16-bit value.
    const int step = std::int16_t(extent * 8 / 10);
    int target = position;
    switch (code) {
    case kThumbPosition:
    case kThumbTrack: target = thumb; break;
    case kLineUp: target -= step / 20; break;
    case kLineDown: target += step / 20; break;
    case kPageUp: target -= step; break;
    case kPageDown: target += step; break;
    default: break;
    }
    target = std::clamp(target, 0, largest);
    if (target == position) return 0;
    position = target;
    return 1;
}
