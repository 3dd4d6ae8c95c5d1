/*
 * Paints the sketch and the mark of the current highlight, which is fetched through a callback at
 * paint time, so a new selection shows with the next repaint.
 */
#include "tachy/ui/KxInstrumentSketchCtrl.h"

#include "tachy/ui/KxInstrumentSketch.h"

#include <QPainter>

namespace
{
void DrawInstrumentWithMark(QPainter& painter, double scale, int highlight)
{
    KxInstrumentSketch::Draw(painter, QPoint(0, 0), scale);
    const int mark = KxInstrumentSketch::MarkOfHighlight(highlight);
    if (mark == 0)
        return;
    // Set after Draw, so that only the mark turns red and the figure keeps the painter's pen.
    painter.setPen(QPen(Qt::red, 1));
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setPointSize(10);
    painter.setFont(font);
    KxInstrumentSketch::DrawHeightMark(painter, QPoint(0, 0), scale, mark);
}
} // namespace

KxInstrumentSketchCtrl::KxInstrumentSketchCtrl(std::function<int()> highlight)
    : KxSketchCtrl([highlight = std::move(highlight)](QPainter& painter, double scale) {
          // An empty callback counts as highlight 0, which has no mark.
          DrawInstrumentWithMark(painter, scale, highlight ? highlight() : 0);
      })
{
}
