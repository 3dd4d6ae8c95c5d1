#pragma once
// kxw::RecordingDC: a device context for tests. It paints nothing and records every primitive with
// the state it was drawn with, so owner-drawn controls are tested by what they draw (which rectangle in
// which colour, which text where and clipped to what). Text is measured with fixed cells.

#include "platform/KxDC.h"

#include <QList>

namespace kxw
{
class RecordingDC : public DC
{
public:
    struct Op
    {
        enum Kind { Fill, Line, Text, Polygon, Polyline, Ellipse, Arc, Pie };
        Kind kind = Fill;
        QRect rect;        ///< Fill: the rectangle; Text: the ExtTextOut rectangle; Ellipse, Arc, Pie: the GDI one
        QColor color;      ///< Fill: the colour; Line and shapes: the pen colour; Text: the text colour
        Qt::PenStyle penStyle = Qt::SolidLine; ///< Line: the pen's style (dotted lines are Qt::DotLine)
        QColor brushColor; ///< Polygon, Ellipse, Pie: the colour of the selected brush (invalid: no brush)
        QPolygon points;   ///< Polygon, Polyline: the points
        QColor bkColor;    ///< Text: the background colour
        QPoint from, to;   ///< Line: the two ends (to excluded); Text: from is the text cell's top left; Arc,
                           ///< Pie: the start and end point
        unsigned options = 0; ///< Text: ETO_*
        int escapement = 0;   ///< Text: the text direction (tenths of a degree counter-clockwise)
        QString text;
    };

    /// Text cells of charWidth × charHeight pixels; the base line charAscent below the top.
    explicit RecordingDC(int charWidth = 6, int charHeight = 13, int charAscent = 10);

    const QList<Op>& Ops() const { return m_ops; }
    /// The recorded operations of one kind, in order.
    QList<Op> OpsOf(Op::Kind kind) const;
    void Clear() { m_ops.clear(); }

    QSize GetTextExtent(const QString& text) const override;

protected:
    void DrawLine(QPoint from, QPoint to) override;
    void FillRect(const QRect& rect, const QColor& color) override;
    void DrawText(QPoint topLeft, unsigned options, const QRect& rect, const QString& text) override;
    int Ascent() const override { return m_charAscent; }
    bool HasHandle() const override { return true; }
    void DrawShapePolygon(const QPolygon& points) override;
    void DrawShapePolyline(const QPolygon& points) override;
    void DrawShapeEllipse(const QRect& rect) override;
    void DrawShapeArc(ArcKind kind, const QRect& rect, QPoint start, QPoint end) override;

private:
    Op ShapeOp(Op::Kind kind, bool filled) const;

    int m_charWidth;
    int m_charHeight;
    int m_charAscent;
    QList<Op> m_ops;
};
} // namespace kxw
