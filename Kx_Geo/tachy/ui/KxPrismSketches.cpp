/*
 * Draws the three editor sketches with a QPainter: first the figure in the caller's pen, then at
 * most one dimension in red. The highlight comes last because HighlightPen replaces pen and font
 * without restoring them, so a highlighted sketch leaves the painter changed. DrawPrism and
 * DrawRod multiply design points by the scale just before drawing; DrawSubtenseBar uses the shared
 * arrow helper with a scale of 1.
 */
#include "tachy/ui/KxPrismSketches.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <utility>

namespace kxprismsketches
{
/// A line with arrow heads at both ends, in design units.
void DoubleArrow(QPainter& painter, double scale, QPointF a, QPointF b)
{
    const auto at = [scale](QPointF p) { return p * scale; };
    painter.drawLine(at(a), at(b));
    const QPointF along = b - a;
    // The lower bound keeps the division defined when both ends coincide; the heads then collapse
    // onto the tip. For (15,130) to (15,70) the length is 60, unit is (0,-1) and side (1,0), so
    // the head at the first end runs to (17,126) and (13,126).
    const double length = std::max(1e-9, std::hypot(along.x(), along.y()));
    const QPointF unit = along / length;
    const QPointF side(-unit.y(), unit.x());
    // The second pair carries the reversed direction, so both heads open towards the middle of the
    // line.
    for (const auto& [tip, back] : {std::pair{a, unit}, std::pair{b, -unit}}) {
        painter.drawLine(at(tip), at(tip + back * 4 + side * 2));
        painter.drawLine(at(tip), at(tip + back * 4 - side * 2));
    }
}

/// Red pen, red text in "Microsoft Sans Serif" of 10 points for the highlighted dimension.
void HighlightPen(QPainter& painter)
{
    painter.setPen(QPen(Qt::red, 1));
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setPointSize(10);
    painter.setFont(font);
}
} // namespace kxprismsketches

void KxPrismSketches::DrawPrism(QPainter& painter, double scale, int highlight, const QString& labels)
{
    using namespace kxprismsketches;
    const auto at = [scale](double x, double y) { return QPointF(x, y) * scale; };
    painter.drawLine(at(40, 130), at(40, 30));                        // holder
    painter.drawLine(at(34, 130), at(46, 130));                       // reference mark
    painter.drawRect(QRectF(at(26, 62), at(54, 78)));                 // target plate
    painter.drawLine(at(26, 70), at(54, 70));
    painter.drawLine(at(40, 30), at(56, 30));                         // prism arm
    painter.drawEllipse(at(56, 30), 8 * scale, 8 * scale);            // prism
    painter.drawPolygon(QPolygonF({at(50, 35), at(62, 35), at(56, 24)}));
    if (highlight < 1 || highlight > 3)
        return;
    HighlightPen(painter);
    struct Dimension
    {
        QPointF a, b, label;
    };
    const Dimension dims[] = {{{15, 130}, {15, 70}, {4, 100}},
                              {{22, 130}, {22, 30}, {10, 50}},
                              {{40, 12}, {56, 12}, {44, 9}}};
    // The range check above keeps the index within 0 to 2. Highlight 2 takes the second dimension
    // and section 1 of the labels, which is t2 in "t1|t2|t3".
    const Dimension& d = dims[highlight - 1];
    DoubleArrow(painter, scale, d.a, d.b);
    painter.drawText(d.label * scale, labels.section(u'|', highlight - 1, highlight - 1));
}

QPointF KxPrismSketches::RodPrism(int index, int prisms)
{
    // Prisms stand 100 / prisms apart from y = 20 down: three of them sit at 20, 53.3 and 86.7. A
    // count below 1 divides by 1.
    return {30, 20 + index * 100.0 / std::max(1, prisms)};
}

void KxPrismSketches::DrawRod(QPainter& painter, double scale, int prisms, int highlight)
{
    using namespace kxprismsketches;
    const auto at = [scale](double x, double y) { return QPointF(x, y) * scale; };
    painter.drawLine(at(28, 14), at(28, 140));
    painter.drawLine(at(32, 14), at(32, 140));
    painter.drawLine(at(28, 14), at(32, 14));
    painter.drawPolyline(QPolygonF({at(28, 140), at(30, 150), at(32, 140)})); // pointed foot
    for (int i = 0; i < prisms; ++i) {
        const QPointF p = RodPrism(i, prisms);
        painter.drawPolygon(QPolygonF({at(p.x() - 5, p.y() + 3), at(p.x() + 5, p.y() + 3), at(p.x(), p.y() - 5)}));
    }
    if (highlight == 1) {
        HighlightPen(painter);
        DoubleArrow(painter, scale, {30, 6}, {48, 6});
    } else if (highlight == 2) {
        HighlightPen(painter);
        painter.drawText(at(42, 74), QStringLiteral("n=?"));
    }
}

void KxPrismSketches::DrawSubtenseBar(QPainter& painter, int highlight)
{
    using namespace kxprismsketches;
    const QPointF instrument(12, 50);
    painter.drawEllipse(instrument, 4, 4);
    painter.fillRect(QRectF(108, 10, 4, 80), Qt::white); // the bar: a white stripe between two black lines
    painter.drawLine(QPointF(108, 10), QPointF(108, 90));
    painter.drawLine(QPointF(112, 10), QPointF(112, 90));
    painter.drawEllipse(QPointF(110, 10), 3, 3);
    painter.drawEllipse(QPointF(110, 90), 3, 3);
    // Kept so that each round, and the code after the loop, can return to it after a dashed
    // extension.
    const QPen solid = painter.pen();
    for (const double y : {10.0, 50.0, 90.0}) {
        const QPointF end(110, y);
        painter.setPen(solid);
        painter.drawLine(instrument, end);
        QPen dashed = solid;
        dashed.setStyle(Qt::DashLine);
        painter.setPen(dashed);
        // Extends the sight line by 12 % of its length: the middle one runs on from x = 110 to
        // 121.76.
        painter.drawLine(end, end + (end - instrument) * 0.12);
    }
    painter.setPen(solid);
    if (highlight == 1) {
        HighlightPen(painter);
        DoubleArrow(painter, 1.0, {124, 10}, {124, 90});
    } else if (highlight == 2) {
        HighlightPen(painter);
        DoubleArrow(painter, 1.0, {96, 56}, {110, 56});
    }
}
