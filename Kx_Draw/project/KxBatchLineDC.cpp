#include "project/KxBatchLineDC.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace
{
/// Lines up to this many pixels long in x and y are set from the table of their pixels.
constexpr int kBatchShortReach = 6;
constexpr int kBatchShortSide = 2 * kBatchShortReach + 1;
/// Fewer gathered lines go to the painter as they are: finding the clip would cost more than it saves.
constexpr std::size_t kBatchDirectMinimum = 64;

/// The pixels, relative to its start, that the painter sets for a line of a one-pixel solid cosmetic pen without
/// antialiasing, by the offset of its end: taken once from the painter's own drawing, so that they are its pixels.
struct KxBatchShortLinePixels
{
    std::array<std::array<QPoint, kBatchShortSide>, kBatchShortSide * kBatchShortSide> pixels{};
    std::array<int, kBatchShortSide * kBatchShortSide> counts{};

    static int Slot(QPoint offset)
    {
        return (offset.y() + kBatchShortReach) * kBatchShortSide + offset.x() + kBatchShortReach;
    }

    KxBatchShortLinePixels()
    {
        const int side = 4 * kBatchShortSide;
        const QPoint start(side / 2, side / 2);
        QImage image(side, side, QImage::Format_RGB32);
        for (int dy = -kBatchShortReach; dy <= kBatchShortReach; ++dy)
            for (int dx = -kBatchShortReach; dx <= kBatchShortReach; ++dx) {
                image.fill(Qt::white);
                {
                    QPainter painter(&image);
                    painter.setRenderHint(QPainter::Antialiasing, false);
                    painter.setPen(QPen(Qt::black, 0));
                    const QLine line(start, start + QPoint(dx, dy));
                    painter.drawLines(&line, 1);
                }
                const int slot = Slot(QPoint(dx, dy));
                // The box of both ends (QRect::normalized would shrink a box drawn right to left or upwards).
                const QRect box(QPoint(start.x() + std::min(dx, 0), start.y() + std::min(dy, 0)),
                                QPoint(start.x() + std::max(dx, 0), start.y() + std::max(dy, 0)));
                for (int y = 0; y < side; ++y)
                    for (int x = 0; x < side; ++x)
                        if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                            // A pixel outside the line's box or more than it can have: the table is not used for it.
                            if (counts[slot] < 0 || counts[slot] == kBatchShortSide || !box.contains(x, y)) {
                                counts[slot] = -1;
                                continue;
                            }
                            pixels[slot][counts[slot]++] = QPoint(x, y) - start;
                        }
            }
    }
};

const KxBatchShortLinePixels& BatchShortLinePixels()
{
    static const KxBatchShortLinePixels table;
    return table;
}
} // namespace

KxBatchLineDC::KxBatchLineDC(QPainter* painter) : kxw::DC(painter) {}

KxBatchLineDC::~KxBatchLineDC()
{
    Flush();
}

void KxBatchLineDC::Flush()
{
    QPainter* painter = GetPainter();
    if (m_lines.empty() || !painter) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(m_linePen);
    if (m_lines.size() >= kBatchDirectMinimum) SetShortLines(*painter);
    if (!m_lines.empty()) painter->drawLines(m_lines.data(), static_cast<int>(m_lines.size()));
    painter->restore();
    m_lines.clear();
}

void KxBatchLineDC::SetShortLines(QPainter& painter)
{
    // Where the painter draws into a 32-bit image without transform, translucency or a pattern, the pixels of the
    // short lines that lie wholly inside one clip rectangle are set straight; the rest go to the painter.
    QPaintDevice* device = painter.device();
    QImage* image = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    if (!image || (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied))
        return;
    if (!painter.deviceTransform().isIdentity() || painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0 || m_linePen != QPen(m_linePen.color(), 0) || m_linePen.color().alpha() != 255)
        return;
    const QRegion clip = painter.hasClipping() ? painter.clipRegion() & image->rect() : QRegion(image->rect());
    const std::vector<QRect> parts(clip.begin(), clip.end());
    const KxBatchShortLinePixels& table = BatchShortLinePixels();
    const QRgb value = m_linePen.color().rgba();
    uchar* const bits = image->bits();
    const qsizetype bytesPerLine = image->bytesPerLine();
    std::size_t kept = 0;
    for (const QLine& line : m_lines) {
        const QPoint offset = line.p2() - line.p1();
        const bool shortLine = std::abs(offset.x()) <= kBatchShortReach && std::abs(offset.y()) <= kBatchShortReach;
        const int slot = shortLine ? KxBatchShortLinePixels::Slot(offset) : 0;
        const int left = std::min(line.x1(), line.x2()), right = std::max(line.x1(), line.x2());
        const int top = std::min(line.y1(), line.y2()), bottom = std::max(line.y1(), line.y2());
        const bool inside =
            shortLine && table.counts[slot] > 0 && std::any_of(parts.begin(), parts.end(), [&](const QRect& part) {
                return part.left() <= left && right <= part.right() && part.top() <= top && bottom <= part.bottom();
            });
        if (!inside) {
            m_lines[kept++] = line;
            continue;
        }
        for (int i = 0; i < table.counts[slot]; ++i) {
            const QPoint pixel = line.p1() + table.pixels[slot][i];
            reinterpret_cast<QRgb*>(bits + pixel.y() * bytesPerLine)[pixel.x()] = value;
        }
    }
    m_lines.resize(kept);
}

void KxBatchLineDC::DrawLine(QPoint from, QPoint to)
{
    const QPen& pen = SelectedPen();
    // The pen of the gathered lines passed the tests when they began: the same pen again needs none of them.
    if (m_lines.empty() || pen != m_linePen) {
        if (!GetPainter() || pen.style() != Qt::SolidLine || pen.color().alpha() != 255) {
            Flush();
            kxw::DC::DrawLine(from, to);
            return;
        }
        if (from == to) return;
        Flush();
        m_linePen = pen;
    } else if (from == to) {
        return;
    }
    // GDI leaves out the end point; for axis-parallel lines that is one pixel short of it (as the base class).
    QPoint end = to;
    if (from.y() == to.y())
        end.rx() += from.x() < to.x() ? -1 : 1;
    else if (from.x() == to.x())
        end.ry() += from.y() < to.y() ? -1 : 1;
    m_lines.emplace_back(from, end);
}

void KxBatchLineDC::DrawShapePolygon(const QPolygon& points)
{
    Flush();
    kxw::DC::DrawShapePolygon(points);
}

void KxBatchLineDC::DrawShapeEllipse(const QRect& rect)
{
    Flush();
    kxw::DC::DrawShapeEllipse(rect);
}

void KxBatchLineDC::DrawShapeArc(ArcKind kind, const QRect& rect, QPoint start, QPoint end)
{
    Flush();
    kxw::DC::DrawShapeArc(kind, rect, start, end);
}

void KxBatchLineDC::FillRect(const QRect& rect, const QColor& color)
{
    Flush();
    kxw::DC::FillRect(rect, color);
}

void KxBatchLineDC::DrawText(QPoint topLeft, unsigned options, const QRect& rect, const QString& text)
{
    Flush();
    kxw::DC::DrawText(topLeft, options, rect, text);
}

void KxBatchLineDC::DrawPolygon(const QPolygon& points, const QColor& color, Qt::FillRule rule)
{
    Flush();
    kxw::DC::DrawPolygon(points, color, rule);
}
