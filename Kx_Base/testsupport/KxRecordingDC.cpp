// kxw::RecordingDC: records the primitives instead of painting them.

#include "testsupport/KxRecordingDC.h"

#include <QPen>

namespace kxw
{
// Turns each drawing call into one Op appended to m_ops, copying the pen, brush and text state of
// that moment, so later changes to the DC do not alter what was recorded. Lines, fills and texts
// fill their Op directly, while the shapes take their colours from ShapeOp and add only geometry.
// Text extents come from the fixed cell size alone.
RecordingDC::RecordingDC(int charWidth, int charHeight, int charAscent)
    : m_charWidth(charWidth), m_charHeight(charHeight), m_charAscent(charAscent)
{
}

QList<RecordingDC::Op> RecordingDC::OpsOf(Op::Kind kind) const
{
    QList<Op> ops;
    for (const Op& op : m_ops) {
        if (op.kind == kind)
            ops.append(op);
    }
    return ops;
}

QSize RecordingDC::GetTextExtent(const QString& text) const
{
    // Counts UTF-16 units, so a surrogate pair is two cells wide. With the default cells "abc"
    // measures 18 × 13, and an empty text 0 × 13.
    return QSize(m_charWidth * static_cast<int>(text.size()), m_charHeight);
}

void RecordingDC::DrawLine(QPoint from, QPoint to)
{
    Op op;
    op.kind = Op::Line;
    op.color = GetPen().color();
    op.penStyle = GetPen().style();
    op.from = from;
    op.to = to;
    m_ops.append(op);
}

void RecordingDC::FillRect(const QRect& rect, const QColor& color)
{
    Op op;
    op.kind = Op::Fill;
    op.rect = rect;
    op.color = color;
    m_ops.append(op);
}

void RecordingDC::DrawText(QPoint topLeft, unsigned options, const QRect& rect, const QString& text)
{
    Op op;
    op.kind = Op::Text;
    op.rect = rect;
    op.color = GetTextColor();
    op.bkColor = GetBkColor();
    op.from = topLeft;
    op.options = options;
    op.escapement = GetTextEscapement();
    op.text = text;
    m_ops.append(op);
}
RecordingDC::Op RecordingDC::ShapeOp(Op::Kind kind, bool filled) const
{
    Op op;
    op.kind = kind;
    // An invalid colour stands for no pen, which keeps a missing outline distinct from a black
    // one.
    op.color = GetPen().style() == Qt::NoPen ? QColor() : GetPen().color();
    if (filled && GetBrush().style() != Qt::NoBrush)
        op.brushColor = GetBrush().color();
    return op;
}

void RecordingDC::DrawShapePolygon(const QPolygon& points)
{
    Op op = ShapeOp(Op::Polygon, true);
    op.points = points;
    m_ops.append(op);
}

void RecordingDC::DrawShapePolyline(const QPolygon& points)
{
    Op op = ShapeOp(Op::Polyline, false);
    op.points = points;
    m_ops.append(op);
}

void RecordingDC::DrawShapeEllipse(const QRect& rect)
{
    Op op = ShapeOp(Op::Ellipse, true);
    op.rect = rect;
    m_ops.append(op);
}

void RecordingDC::DrawShapeArc(ArcKind kind, const QRect& rect, QPoint start, QPoint end)
{
    // Only a pie takes the brush; an arc leaves brushColor invalid even when a brush is selected.
    Op op = ShapeOp(kind == ArcKind::Pie ? Op::Pie : Op::Arc, kind == ArcKind::Pie);
    op.rect = rect;
    op.from = start;
    op.to = end;
    m_ops.append(op);
}
} // namespace kxw
