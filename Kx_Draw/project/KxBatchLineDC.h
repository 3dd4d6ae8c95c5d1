#pragma once
// KxBatchLineDC: a device context that gathers the plain lines drawn with one opaque solid pen and draws them in one
// painter call, for passes that draw hundreds of thousands of short lines (polylines and point markers of a plan).
//
// Lines of one opaque solid pen without antialiasing give the same pixels in any order and in one call as one by
// one, so only the order against other drawing matters: every other primitive, a change of the pen and Flush draw
// the gathered lines first. Whoever draws on the painter directly calls Flush before.

#include "platform/KxDC.h"

#include <QLine>

#include <vector>

class KxBatchLineDC : public kxw::DC
{
public:
    explicit KxBatchLineDC(QPainter* painter);
    ~KxBatchLineDC() override;
    KxBatchLineDC(const KxBatchLineDC&) = delete;
    KxBatchLineDC& operator=(const KxBatchLineDC&) = delete;

    /// Draws the gathered lines.
    void Flush();

protected:
    void DrawLine(QPoint from, QPoint to) override;
    void DrawShapePolygon(const QPolygon& points) override;
    void DrawShapeEllipse(const QRect& rect) override;
    void DrawShapeArc(ArcKind kind, const QRect& rect, QPoint start, QPoint end) override;
    void FillRect(const QRect& rect, const QColor& color) override;
    void DrawText(QPoint topLeft, unsigned options, const QRect& rect, const QString& text) override;
    void DrawPolygon(const QPolygon& points, const QColor& color, Qt::FillRule rule) override;

private:
    /// Sets the pixels of the short gathered lines that the painter's device allows straight and keeps the others.
    void SetShortLines(QPainter& painter);

    std::vector<QLine> m_lines;
    QPen m_linePen;
};
