// KxLayerSamples: the colour field and the line-type sample.

#include "objects/ui/KxLayerSamples.h"

#include "objects/KxLayer.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypeDC.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawResources.h"
#include "geometry/KxRect.h"
#include "geometry/KxPoint.h"
#include "platform/KxDC.h"
#include "platform/KxImageStrip.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

// The contrast colour is worked out before the test for an empty field, so callers get a usable
// colour even when nothing is painted.
QColor KxLayerSamples::PaintColorField(QPainter& painter, const QRect& field, std::uint32_t colour,
                                       std::uint32_t background, Qt::BrushStyle style)
{
    const QColor contrast = kxw::ColorFromRef(KxLayer::GetContrast(colour, background));
    if (field.isEmpty()) return contrast;
    painter.fillRect(field, kxw::ColorFromRef(background));
    // The background remains as a frame of 5 pixels at the sides and 3 above and below: a field of
    // 40 by 20 at the origin leaves 30 by 14 at (5, 3).
    const QRect inner = field.adjusted(5, 3, -5, -3);
    painter.fillRect(inner, QBrush(kxw::ColorFromRef(colour), style));
    painter.setPen(QPen(contrast, 1));
    // One past the last column, since QRect::right() would be one less. In that example it is 35,
    // and the two contrast lines stand at x 29 and 31.
    const int right = inner.left() + inner.width();
    for (int offset : {6, 4})
        painter.drawLine(right - offset, inner.top(), right - offset, inner.top() + inner.height() - 1);
    return contrast;
}

void KxLayerSamples::PaintLineType(QPainter& painter, const QRect& box, KxLineTypes* table, KxLineType* lineType,
                                   const QColor& colour, std::uint32_t background, int inset, double cmToPixel)
{
    if (!table || !lineType || box.isEmpty()) return;
    // Saved because the clip to the box must not affect what the caller paints next.
    painter.save();
    painter.setClipRect(box);
    painter.fillRect(box, kxw::ColorFromRef(background));
    kxw::DC dc(&painter);
    const int y = box.top() + box.height() / 2;
    // The sample is a horizontal line at half height: a box of 32 by 12 at the origin with an
    // inset of 5 gives (5, 6) to (27, 6).
    const QPoint points[2] = {QPoint(box.left() + inset, y), QPoint(box.left() + box.width() - inset, y)};
    const QPen oldPen = dc.SelectPen(QPen(colour, 1));
    // A scale of 0 or less means that the table's own scale is used and nothing has to be put
    // back.
    KxLineTypeDC* lineDC = cmToPixel > 0.0 ? table->GetLineTypeDC() : nullptr;
    const double previousScale = lineDC ? lineDC->GetCmToPixel() : 0.0;
    if (lineDC) lineDC->SetCmToPixel(cmToPixel);
    table->SetDC(&dc);
    lineType->Draw(points, 2, QPoint(), 1.0, nullptr, 1);
    // The table is shared: it lets go of this device context and goes back to its scale.
    table->SetDC(nullptr);
    if (lineDC) lineDC->SetCmToPixel(previousScale);
    dc.SelectPen(oldPen);
    painter.restore();
}

QPixmap KxLayerSamples::SymbolPicture(const QSize& size, KxSymbol* symbol, const QColor& colour,
                                      std::uint32_t background, int margin, double rotation)
{
    QPixmap picture(size);
    // A new pixmap has undefined content; filling it first also makes it a valid plain picture for
    // the return without a symbol.
    picture.fill(kxw::ColorFromRef(background));
    KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
    if (!symbol || !symbols) return picture;
    QPainter painter(&picture);
    kxw::DC dc(&painter);
    dc.SelectPen(QPen(colour, 0));
    dc.SetDCBrushColor(colour);
    symbols->SetDC(&dc, 0);
    // One device pixel per unit: the plan point (x, -y) lands on the device point (x, y).
    const double view[5] = {0.0, 0.0, 1.0, 1.0, 0.0};
    const QPointF centre = QRectF(QPointF(), QSizeF(size)).center();
    // The shorter side decides, so the symbol fits both ways: 32 by 32 with a margin of 4 gives an
    // extent of 28 around the plan point (16, -16).
    const double extent = std::min(size.width(), size.height()) - margin;
    symbol->Draw(KxPoint(centre.x(), -centre.y()), extent, view, QPoint(0, 0), rotation, 0, nullptr, nullptr);
    // The table is shared: it lets go of this device context.
    symbols->SetDC(nullptr, 0);
    return picture;
}

void KxLayerSamples::PaintPattern(QPainter& painter, const QRect& box, KxPattern* pattern, std::uint32_t colour,
                                  std::uint32_t background, double scale, double rotation, bool outline)
{
    if (box.isEmpty()) return;
    painter.save();
    painter.setClipRect(box);
    painter.fillRect(box, kxw::ColorFromRef(background));
    kxw::DC dc(&painter);
    const QColor shown = kxw::ColorFromRef(colour);
    const QPen oldPen = dc.SelectPen(QPen(shown, 1));
    const QBrush oldBrush = dc.SelectBrush(QBrush(shown));
    if (outline) {
        painter.setPen(QPen(shown, 1));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline covers one column and one row more than its rectangle, so without
        // the reduction its right and bottom edges would fall outside the clip.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    // One plan unit per pixel with the y axis up: the device box is the plan rectangle mirrored.
    const double view[5] = {0.0, 0.0, 1.0, 1.0, 0.0};
    // Negating y swaps top and bottom: a box at (10, 20) of 30 by 15 becomes x 10 to 40 and y -35
    // to -20, lower edge first.
    const KxRect plan(box.left(), -(box.top() + box.height()), box.left() + box.width(), -box.top());
    KxDrawResources::DrawPattern(pattern, &dc, plan, view, nullptr, colour, scale, rotation);
    // The brush and pen go back while the painter's state is still the one saved above; restore()
    // then ends the clip.
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
    painter.restore();
}
