// KxDrawResources: the drawing of symbols (until their table exists) and of hatch patterns.

#include "drawing/KxDrawResources.h"

#include "objects/KxPattern.h"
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

void KxDrawResources::DrawPattern(KxPattern* pattern, kxw::DC* dc, const KxRect& rect, const double view[5],
                                  std::int64_t* timeBudget, std::uint32_t fillColour, double factor, double angle)
{
    if (!pattern || !dc) return;
    pattern->Draw(dc, rect, view, timeBudget, fillColour, factor, angle, KxPattern::kNoColour, 0);
}
