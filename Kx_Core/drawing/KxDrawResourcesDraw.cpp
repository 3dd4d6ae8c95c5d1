// KxDrawResources: the drawing of symbols (through the symbol drawing) and of patterns until their table
// exists.

#include "drawing/KxDrawResources.h"

#include "geometry/KxPoint.h"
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
    if (!symbolDC)
        drawn->SetSymbolDC(&own);
    else if (symbolDC->GetDC() != dc)
        symbolDC->SetDC(dc, dc->IsPrinting() ? 1 : 0);
    // One plan unit per pixel with the plan origin at the centre: the size and angle are the device's.
    const double view[5] = {-static_cast<double>(centre.x()), static_cast<double>(centre.y()), 1.0, 1.0, 0.0};
    drawn->Draw(KxPoint(0.0, 0.0), side, view, QPoint(), angle, simplified, nullptr, nullptr);
    if (!symbolDC) drawn->SetSymbolDC(nullptr);
}

void KxDrawResources::DrawPattern(const KxPattern* pattern, kxw::DC* dc, std::uint32_t fillColour)
{
    QPainter* painter = dc ? dc->GetPainter() : nullptr;
    if (!pattern || !painter || !painter->hasClipping()) return;
    const QColor colour(static_cast<int>(fillColour & 0xFF), static_cast<int>((fillColour >> 8) & 0xFF),
                        static_cast<int>((fillColour >> 16) & 0xFF));
    painter->fillRect(painter->clipBoundingRect(), colour);
}
