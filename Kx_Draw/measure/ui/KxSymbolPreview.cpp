// KxSymbolPreview: background and symbol of the symbol sample box.

#include "measure/ui/KxSymbolPreview.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawResources.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "platform/KxImageStrip.h"
#include "sheet/KxDrawSheet.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

// Draws in a fixed order inside one save/restore pair: clip, background, then the symbol, so the
// caller gets its painter state back.
void KxSymbolPreview::Paint(QPainter& painter, const QRect& area, const KxDrawSheet* sheet, const KxSymbol* symbol,
                            double angle, std::uint32_t colour)
{
    // The sheet's own layers table wins over the application's; without either, the background is
    // white.
    KxLayers* layers = sheet && sheet->GetLayers() ? sheet->GetLayers() : KxCoreServices::Get().GetLayers();
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, kxw::ColorFromRef(layers ? layers->GetBkColor() : 0xFFFFFFu));
    if (symbol) {
        const QColor shown = kxw::ColorFromRef(colour);
        kxw::DC dc(&painter);
        dc.SelectPen(QPen(shown, 0));
        dc.SetDCBrushColor(shown);
        // A box of 40 x 30 pixels gives a symbol 28 pixels wide.
        KxDrawResources::DrawSymbol(symbol, &dc, area.center(), std::min(area.width(), area.height()) - 2, angle);
    }
    painter.restore();
}
