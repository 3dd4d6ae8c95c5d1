#include "project/KxBatchLineDC.h"

#include <QPainter>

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
    painter->drawLines(m_lines.data(), static_cast<int>(m_lines.size()));
    painter->restore();
    m_lines.clear();
}

void KxBatchLineDC::DrawLine(QPoint from, QPoint to)
{
    const QPen& pen = GetPen();
    if (!GetPainter() || pen.style() != Qt::SolidLine || pen.color().alpha() != 255) {
        Flush();
        kxw::DC::DrawLine(from, to);
        return;
    }
    if (from == to) return;
    if (!m_lines.empty() && pen != m_linePen) Flush();
    if (m_lines.empty()) m_linePen = pen;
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
