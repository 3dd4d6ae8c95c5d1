// KxDrawResources: the drawing of symbols and patterns until their tables exist.

#include "drawing/KxDrawResources.h"

#include "platform/KxDC.h"

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QTransform>

void KxDrawResources::DrawSymbol(const KxSymbol* symbol, kxw::DC* dc, const QPoint& centre, double side, double angle)
{
    QPainter* painter = dc ? dc->GetPainter() : nullptr;
    if (!symbol || !painter || side <= 0.0) return;
    painter->save();
    painter->translate(centre);
    painter->rotate(-angle);
    painter->fillRect(QRectF(-side / 2.0, -side / 2.0, side, side), dc->GetPen().color());
    painter->restore();
}

void KxDrawResources::DrawPattern(const KxPattern* pattern, kxw::DC* dc, std::uint32_t fillColour)
{
    QPainter* painter = dc ? dc->GetPainter() : nullptr;
    if (!pattern || !painter || !painter->hasClipping()) return;
    const QColor colour(static_cast<int>(fillColour & 0xFF), static_cast<int>((fillColour >> 8) & 0xFF),
                        static_cast<int>((fillColour >> 16) & 0xFF));
    painter->fillRect(painter->clipBoundingRect(), colour);
}
