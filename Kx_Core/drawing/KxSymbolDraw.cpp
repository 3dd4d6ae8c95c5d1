// KxSymbol: drawing a symbol on a device context - the point marker, a built-in shape or the draw items of a
// user-defined symbol.

#include "objects/KxSymbol.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "geometry/KxPoint.h"
#include "objects/KxDrawFont.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbolDC.h"
#include "objects/KxSymbols.h"
#include "platform/KxDC.h"
#include "utilities/KxTime.h"

#include <QBrush>
#include <QPoint>
#include <QSize>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
/// Symbols whose draw items are being drawn, outermost first: a symbol met again among its own items is
/// not entered again, so that symbols referring to each other cannot recurse without end.
std::vector<const KxSymbol*>& SymbolDrawStack()
{
    static std::vector<const KxSymbol*> stack;
    return stack;
}

/// Keeps the symbol on the drawing stack while its items are drawn.
class SymbolDrawGuard
{
public:
    explicit SymbolDrawGuard(const KxSymbol* symbol) { SymbolDrawStack().push_back(symbol); }
    ~SymbolDrawGuard() { SymbolDrawStack().pop_back(); }
    SymbolDrawGuard(const SymbolDrawGuard&) = delete;
    SymbolDrawGuard& operator=(const SymbolDrawGuard&) = delete;
};

std::uint32_t SymbolDrawColourRef(const QColor& colour)
{
    return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

/// Symbol units to plan units: position plus size times the point turned by the symbol's rotation.
struct SymbolDrawPlacement
{
    double px;
    double py;
    double size;
    double cosine;
    double sine;
    double rotation;

    void Place(double* x, double* y) const
    {
        const double u = *x;
        const double v = *y;
        *x = px + size * (u * cosine - v * sine);
        *y = py + size * (u * sine + v * cosine);
    }
};

/// Moves the copy of a draw item from symbol units into plan units.
void SymbolDrawTransform(tagDRAWDESC* e, const SymbolDrawPlacement& placement)
{
    double* d = KxDrawDesc::Slots(e);
    switch (e->nType) {
    case kDrawPolyline:
    case kDrawArea: {
        const std::int64_t count = KxDrawDesc::VertexCount(e);
        for (std::int64_t i = 0; i < count; ++i)
            placement.Place(d + 4 * i, d + 4 * i + 1);
        if (e->nType == kDrawArea) KxDrawBase::SetPatternFactor(e, KxDrawBase::GetPatternFactor(e) * placement.size);
        break;
    }
    case kDrawSymbol:
        placement.Place(d, d + 1);
        d[3] *= placement.size;
        d[4] += placement.rotation;
        break;
    case kDrawText:
        placement.Place(d + KxDrawDesc::kTextX, d + KxDrawDesc::kTextX + 1);
        d[KxDrawDesc::kTextHeight] *= placement.size;
        d[KxDrawDesc::kTextAngle] += placement.rotation;
        placement.Place(d + KxDrawDesc::kTextRefX, d + KxDrawDesc::kTextRefX + 1);
        break;
    default:
        break;
    }
}

/// The draw items of a user-defined symbol, each copied into plan units and drawn by the drawing store.
int SymbolDrawItems(const KxSymbol& symbol, const KxPoint& position, double size, const double view[5],
                    const QPoint& offset, double rotation, int simplified, const QRegion* clip, int* deviceFont)
{
    const tagDRAWDESC* items = symbol.GetDrawItems();
    if (!items) return 0;
    std::vector<const KxSymbol*>& stack = SymbolDrawStack();
    if (std::find(stack.begin(), stack.end(), &symbol) != stack.end()) return 1;
    const SymbolDrawGuard guard(&symbol);
    KxSymbolDC* symbolDC = symbol.GetSymbolDC();
    kxw::DC* device = symbolDC->GetDC();
    if (!device) return 1;
    KxCoreServices& services = KxCoreServices::Get();
    KxLineTypes* lineTypes = services.GetLineTypes();
    KxDrawFont* fonts = services.GetDrawFonts();
    const int backMode = device->SetBkMode(kxw::TRANSPARENT);
    const double radians = rotation / 57.2957795;
    const SymbolDrawPlacement placement = {position.x,        position.y,        size,
                                           std::cos(radians), std::sin(radians), rotation};
    for (const tagDRAWDESC* item = items; item; item = item->pNext) {
        tagDRAWDESC* copy = KxDrawBase::CopyElement(item, 1);
        if (!copy) continue;
        SymbolDrawTransform(copy, placement);
        switch (copy->nType) {
        case kDrawPolyline:
            KxDrawBase::DrawPolyLine(copy, lineTypes, view, !simplified, offset, clip, 0, 0);
            break;
        case kDrawSymbol:
            // The table is asked only for an item without symbol, which takes its symbol "99".
            KxDrawBase::DrawSymbol(copy, copy->pResource ? nullptr : services.GetSymbols(), view, !simplified, offset,
                                   clip, device);
            break;
        case kDrawText:
            if (!simplified && fonts) {
                if (deviceFont && fonts->IsDeviceFont(static_cast<int>(KxDrawBase::GetFontOfText(copy, nullptr))))
                    *deviceFont = 1;
                const unsigned align = device->GetTextAlign();
                KxDrawBase::DrawTextW(copy, fonts, view, 0, SymbolDrawColourRef(device->GetTextColor()), false);
                fonts->ResetDCW();
                device->SetTextAlign(align);
            }
            break;
        case kDrawArea: {
            std::int64_t budget[2] = {KxTime::GetProcessTime(), 250};
            KxDrawBase::DrawArea(copy, lineTypes, view, offset, !simplified,
                                 SymbolDrawColourRef(symbolDC->GetDCBrushColour()), clip, budget, 0, 0, 0);
            break;
        }
        default:
            break;
        }
        KxDrawBase::FreeElement(copy);
    }
    device->SetBkMode(backMode);
    return 1;
}
} // namespace

int KxSymbol::Draw(const KxPoint& position, double size, const double view[5], const QPoint& offset, double rotation,
                   int simplified, const QRegion* clip, int* deviceFont)
{
    KxSymbolDC* symbolDC = m_pSymbolDC;
    if (!symbolDC) return 0;
    const int w = static_cast<int>(view[2] * size + 0.5);
    const int h = static_cast<int>(view[3] * size + 0.5);
    const QPoint centre = KxDrawBase::PlanToWorkspace(position, view);
    symbolDC->SetCenter(centre);
    int n = m_number;
    if (std::abs(n) == kPointNumber) {
        DrawPoint(symbolDC, centre);
        return 1;
    }
    const int builtIn = IsInternal();
    if (builtIn && simplified) n = GetSimplifiedNumber(n);
    if (builtIn && std::abs(w) <= symbolDC->GetMinWidth() && std::abs(h) <= symbolDC->GetMinHeight()) {
        DrawPoint(symbolDC, centre);
        return 1;
    }
    if (n >= 1 && n <= kBuiltInCount && HasCenter(n)) DrawPoint(symbolDC, centre);
    if (std::abs(n) < 100) {
        kxw::DC* device = symbolDC->GetDC();
        if (!device) return 1;
        const QBrush previous = device->SelectBrush(QBrush(symbolDC->GetDCBrushColour()));
        DrawBaseSymbol(symbolDC, n, centre, QSize(w, h), rotation + view[4]);
        device->SelectBrush(previous);
        return 1;
    }
    return SymbolDrawItems(*this, position, size, view, offset, rotation, simplified, clip, deviceFont);
}
