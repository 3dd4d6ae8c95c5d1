/*
 * Turns one observation into pen strokes: whole or half lines between the two end pixels, and
 * marks placed just before the middle. The marks are offsets along and across a Frame, so they
 * turn with the sight. Nothing is kept between calls; the caller sets the pen and chooses the pass
 * through the mode.
 */
#include "obsmodel/KxObsPainter.h"

#include "platform/KxDialogUnits.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace kxobspainter {
constexpr int kMinMarkLength = 32;

/// The frame of a segment: length L, along-vector k·u and across-vector k·p with p = (u.y, -u.x), both in whole
/// pixels (k · d / L rounded half away from zero).
struct Frame
{
    QPoint d;
    int length;
    QPoint mid;

    Frame(QPoint from, QPoint to)
        : d(to - from),
          length(int(std::trunc(std::hypot(double(d.x()), double(d.y())) + 0.5))),
          mid(from + QPoint(d.x() / 2, d.y() / 2))
    {
    }
    // Divides by length, so the segment must not be empty; both drawing methods return below
    // kMinMarkLength before they use it. With d = (30, 40) the length is 50, Along(10) is (6, 8)
    // and Across(10) is (8, -6).
    QPoint Along(int k) const { return {kxw::MulDiv(k, d.x(), length), kxw::MulDiv(k, d.y(), length)}; }
    QPoint Across(int k) const { return {kxw::MulDiv(k, d.y(), length), -kxw::MulDiv(k, d.x(), length)}; }
};

void Marks(QPainter& painter, const Frame& f, int n, int mode, unsigned flags, bool levelled)
{
    const int w = std::max(n, 2);
    bool marked = false;
    if ((mode & 1) && (flags & 1) && !levelled) {
        const int t = kxw::MulDiv(3, n, 2);
        painter.drawLine(f.mid - f.Along(w) + f.Across(t), f.mid - f.Along(w) - f.Across(t));
        marked = true;
    }
    if ((mode & 2) && (flags & 2)) {
        // v differs from n only at n = 1, where an arrow after a tick grows to the size for 2.
        const int v = marked ? w : n;
        const QPolygon arrow({f.mid - f.Along(w), f.mid - f.Along(w + 5 * v) - f.Across(v),
                              f.mid - f.Along(w + 5 * v) + f.Across(v)});
        painter.drawPolygon(arrow);
        marked = true;
    }
    if ((mode & 4) && (flags & 4) && !levelled) {
        const int v = marked ? w : n;
        const int t = kxw::MulDiv(v, 3, 2);
        const int h = kxw::MulDiv(t, 3, 4);
        const int w2 = std::max(v, 2);
        // For n = 4, t is 6 and h is 5 (4.5 rounded): the long stroke lies on the distance tick's
        // line, and an arm of 5 pixels runs from one end back towards the station.
        const QPolygon hook({f.mid - f.Along(h + w2) + f.Across(t), f.mid - f.Along(w2) + f.Across(t),
                             f.mid - f.Along(w2) - f.Across(t)});
        painter.drawPolyline(hook);
    }
}
} // namespace kxobspainter

void KxObsPainter::DrawObsSymbol(QPainter& painter, QPoint from, QPoint to, double size, int mode, unsigned flags,
                                 bool levelled)
{
    const QPoint half((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
    if (mode >= kSecondPass) {
        const unsigned k = unsigned(mode - kSecondPass) & flags;
        // The levelled line covers the whole sight, so it replaces the far half.
        if (levelled && (k & 4))
            painter.drawLine(from, to);
        else if ((k & 2) || (k & 8))
            painter.drawLine(half, to);
        return;
    }
    const unsigned f = unsigned(mode) & flags;
    if (f & (2 | 8))
        painter.drawLine(from, half);
    const kxobspainter::Frame frame(from, to);
    const int n = int(std::trunc(2 * size));
    if (n <= 0 || frame.length < kxobspainter::kMinMarkLength)
        return;
    kxobspainter::Marks(painter, frame, n, mode, flags, levelled);
}

void KxObsPainter::DrawObsLine(QPainter& painter, QPoint from, QPoint to, double size)
{
    painter.drawLine(from, to);
    const int n = int(std::trunc(2 * size));
    const kxobspainter::Frame f(from, to);
    if (n <= 0 || f.length < kxobspainter::kMinMarkLength)
        return;
    const int w = std::max(n, 2);
    painter.drawLine(f.mid - f.Along(w - n) + f.Across(2 * n), f.mid - f.Along(n + w) - f.Across(2 * n));
}
