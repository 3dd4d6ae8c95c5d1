// KxObjectTypes: the drawn previews of an object type - its colour, symbol, line sample or pattern painted into a
// device rectangle, with the application's drawing tables bound to the device context for the call.

#include "objects/KxObjectTypes.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawResources.h"
#include "geometry/KxRect.h"
#include "objects/KxLayer.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypeDC.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbols.h"
#include "platform/KxDC.h"
#include "platform/KxImageStrip.h"

#include <QPainter>
#include <QPen>
#include <QRect>
#include <algorithm>

namespace kxobjtypespreview
{
void DrawSymbol(const KxObjectType& type, kxw::DC& dc, const QRect& rect, KxSymbols* symbols)
{
    double size = 0.0, rotation = 0.0;
    const QString name = type.GetSymbol(&size, &rotation);
    const KxSymbol* symbol = name.isEmpty() || !symbols ? nullptr : symbols->GetSymbol(name, 0);
    const double side = std::min(rect.width(), rect.height()) - 2;
    KxDrawResources::DrawSymbol(symbol, &dc, rect.center(), side, rotation);
}

void DrawPattern(const KxObjectType& type, kxw::DC& dc, const QRect& rect, std::uint32_t colour, double cmToPixel,
                 KxPatterns* patterns)
{
    double factor = 1.0, rotation = 0.0;
    const QString name = type.GetPattern(&factor, &rotation);
    KxPattern* pattern = name.isEmpty() || !patterns ? nullptr : patterns->GetPattern(name, 0, -1);
    // One plan unit per pixel with the y axis up: the device rectangle is the plan rectangle mirrored.
    const double view[5] = {0.0, 0.0, 1.0, 1.0, 0.0};
    const KxRect plan(rect.left(), -(rect.top() + rect.height()), rect.left() + rect.width(), -rect.top());
    // The hatch covers whole lines: the rectangle clips them.
    QPainter* painter = dc.GetPainter();
    painter->save();
    painter->setClipRect(rect, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    KxDrawResources::DrawPattern(pattern, &dc, plan, view, nullptr, colour, cmToPixel * factor, rotation);
    painter->restore();
}
} // namespace kxobjtypespreview

void KxObjectTypes::DrawPreview(const KxObjectType* type, kxw::DC& dc, const QRect& rect, int mode, double cmToPixel,
                                KxCoreServices& core)
{
    if (!type || mode < 5 || mode > 8 || rect.isEmpty() || !dc.HasHandle() || !KxCoreServices::IsInstalled()) return;
    const std::uint32_t colour = GetPreviewColor(type);
    const QColor qColour = kxw::ColorFromRef(colour);
    const QPen oldPen = dc.SelectPen(QPen(qColour, 1));
    const QBrush oldBrush = dc.SelectBrush(QBrush(qColour));
    switch (mode) {
    case 5: dc.FillSolidRect(rect, qColour); break;
    case 6: kxobjtypespreview::DrawSymbol(*type, dc, rect, core.GetSymbols()); break;
    case 7: {
        KxLineType* lineType = type->GetLineType(1);
        KxLineTypes* lineTypes = core.GetLineTypes();
        DrawLineSample(lineType || !lineTypes ? lineType : lineTypes->GetLineType(1, 0), dc, rect, colour, cmToPixel,
                       lineTypes);
        break;
    }
    default: kxobjtypespreview::DrawPattern(*type, dc, rect, colour, cmToPixel, core.GetPatterns()); break;
    }
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

void KxObjectTypes::DrawLineSample(KxLineType* lineType, kxw::DC& dc, const QRect& rect, std::uint32_t colour,
                                   double cmToPixel, KxLineTypes* lineTypes)
{
    if (!lineType || !lineTypes || rect.isEmpty() || !dc.HasHandle()) return;
    const int y = rect.top() + rect.height() / 2;
    const QPoint points[2] = {QPoint(rect.left() + 2, y), QPoint(rect.left() + rect.width() - 2, y)};
    const QPen oldPen = dc.SelectPen(QPen(kxw::ColorFromRef(colour), 1));
    KxLineTypeDC* lineDC = lineTypes->GetLineTypeDC();
    const double previousScale = lineDC ? lineDC->GetCmToPixel() : 0.0;
    if (lineDC) lineDC->SetCmToPixel(cmToPixel);
    kxw::DC* previousDC = lineTypes->GetDC();
    lineTypes->SetDC(&dc);
    lineType->Draw(points, 2, QPoint(), 1.0, nullptr, 1);
    // The table is shared: it goes back to the device context and the scale it had.
    lineTypes->SetDC(previousDC);
    if (lineDC) lineDC->SetCmToPixel(previousScale);
    dc.SelectPen(oldPen);
}
