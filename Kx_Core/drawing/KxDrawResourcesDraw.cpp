// KxDrawResources: the drawing of symbols (through the symbol drawing) and of hatch patterns.

#include "drawing/KxDrawResources.h"

#include "geometry/KxPoint.h"
#include "objects/KxPattern.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbolDC.h"
#include "platform/KxDC.h"

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QTransform>

void KxDrawResources::DrawSymbol(const KxSymbol* symbol, kxw::DC* dc, const QPoint& centre, double side, double angle,
                                 int simplified)
{
    if (!symbol || !dc || !dc->HasHandle() || side <= 0.0) return;
    auto* drawn = const_cast<KxSymbol*>(symbol);
    // A symbol outside a table draws through a drawing context of its own for this call.
    KxSymbolDC own(dc, dc->IsPrinting() ? 1 : 0);
    KxSymbolDC* symbolDC = drawn->GetSymbolDC();
    // A table's context is lent for this call only: the caller's device may be gone before the table draws again.
    kxw::DC* const lentFrom = symbolDC ? symbolDC->GetDC() : nullptr;
    const int lentCrossPoints = symbolDC ? symbolDC->GetCrossPoints() : 0;
    if (!symbolDC)
        drawn->SetSymbolDC(&own);
    else if (lentFrom != dc)
        symbolDC->SetDC(dc, dc->IsPrinting() ? 1 : 0);
    // One plan unit per pixel with the plan origin at the centre: the size and angle are the device's.
    const double view[5] = {-static_cast<double>(centre.x()), static_cast<double>(centre.y()), 1.0, 1.0, 0.0};
    drawn->Draw(KxPoint(0.0, 0.0), side, view, QPoint(), angle, simplified, nullptr, nullptr);
    if (!symbolDC)
        drawn->SetSymbolDC(nullptr);
    else if (lentFrom != dc)
        symbolDC->SetDC(lentFrom, lentCrossPoints);
}

void KxDrawResources::DrawPattern(KxPattern* pattern, kxw::DC* dc, const KxRect& rect, const double view[5],
                                  std::int64_t* timeBudget, std::uint32_t fillColour, double factor, double angle)
{
    if (!pattern || !dc) return;
    pattern->Draw(dc, rect, view, timeBudget, fillColour, factor, angle, KxPattern::kNoColour, 0);
}
