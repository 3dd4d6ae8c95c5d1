// The drawing-element items of the drawing tables' family (KxDataSetTable.h): they live beside the drawing
// store, whose records they are.

#include "objects/KxDataSetTable.h"

#include "drawing/KxDrawBase.h"

tagDRAWDESC* KxMakeTablePolyline(const std::vector<double>& points)
{
    const auto count = static_cast<std::int64_t>(points.size() / 2);
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, count);
    if (!e) return nullptr;
    KxDrawBase::SetVertexCount(e, static_cast<int>(count));
    double* d = KxDrawDesc::Slots(e);
    for (std::int64_t i = 0; i < count; ++i) {
        d[4 * i] = points[static_cast<std::size_t>(2 * i)];
        d[4 * i + 1] = points[static_cast<std::size_t>(2 * i + 1)];
    }
    d[KxDrawDesc::LineFactorSlot(count)] = 1.0;
    return e;
}

void KxResetTableItems(tagDRAWDESC* items, KxLayer* layer, KxLineType* solid)
{
    for (tagDRAWDESC* e = items; e; e = e->pNext) {
        e->dwPen = 0;
        e->pLayer = layer;
        if (KxDrawDesc::IsLine(e->nType)) e->pResource = solid;
    }
}

tagDRAWDESC* KxMakeTableSymbolItem(KxSymbol* symbol, double x, double y, double size, double rotation)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, 0);
    if (!e) return nullptr;
    e->pResource = symbol;
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = y;
    d[3] = size;
    d[4] = rotation;
    return e;
}
