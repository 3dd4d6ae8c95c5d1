// KxDrawRender: rendering of areas and symbols.

#include "drawing/KxDrawRender.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawResources.h"
#include "geometry/KxRect.h"
#include "objects/KxLineTypes.h"
#include "platform/KxDC.h"
#include "platform/KxTrace.h"
#include "utilities/KxAngles.h"

#include <QPainter>
#include <QPoint>
#include <QPolygon>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
/// The plan rectangle around the vertices of an area.
KxRect RenderAreaBounds(const tagDRAWDESC* e)
{
    KxRect bounds;
    const double* d = KxDrawDesc::Slots(e);
    for (std::int64_t i = 0; i < KxDrawDesc::VertexCount(e); ++i)
        bounds.AddPoint(d[4 * i], d[4 * i + 1], i == 0);
    return bounds;
}

/// The view mapping moved so that its device points lie `shift` pixels further (the region of the area
/// is drawn shifted by the origin on printers and off-screen bitmaps).
void RenderAreaPatternView(const double view[5], const QPoint& shift, double out[5])
{
    std::copy(view, view + 5, out);
    if (shift.isNull()) return;
    const double r = view[4] / kRhoDeg;
    const double du = std::cos(r) * shift.x() - std::sin(r) * shift.y();
    const double dw = std::sin(r) * shift.x() + std::cos(r) * shift.y();
    out[0] -= du / view[2];
    out[1] += dw / view[3];
}
} // namespace

int KxDrawRender::GetAreaRegion(const tagDRAWDESC* e, const double view[5], const QPoint& origin, kxw::DC*,
                                QRegion* region)
{
    const auto count = static_cast<int>(KxDrawDesc::VertexCount(e));
    const double* d = KxDrawDesc::Slots(e);
    QPolygon polygon;
    polygon.reserve(count + 1);
    for (int i = 0; i < count; ++i)
        polygon << PlanToWorkspace(d[4 * i], d[4 * i + 1], view) - origin;
    if (polygon.isEmpty()) return 0;
    if (polygon.last() != polygon.first()) polygon << polygon.first();
    if (polygon.size() < 4) return 0;
    *region = QRegion(polygon, Qt::OddEvenFill);
    return 1;
}

void KxDrawRender::DrawArea(const tagDRAWDESC* e, KxLineTypes* lineTypes, const double view[5], const QPoint& origin,
                            int exact, std::uint32_t fillColour, const QRegion* clip, std::int64_t* timeBudget,
                            int offScreen, int, unsigned flags)
{
    const std::int64_t count = KxDrawDesc::VertexCount(e);
    if (count < 2) return;
    kxw::DC* dc = lineTypes ? lineTypes->GetDC() : nullptr;
    if (exact && count > 2) {
        QRegion region;
        if (!GetAreaRegion(e, view, origin, dc, &region)) return;
        QPainter* painter = dc ? dc->GetPainter() : nullptr;
        if (painter) {
            if (!dc->IsPrinting() && !offScreen) region.translate(origin);
            if (clip) region &= *clip;
            painter->setClipRegion(region);
            const QColor background = dc->GetBkColor();
            double patternView[5];
            RenderAreaPatternView(view, dc->IsPrinting() || offScreen ? -origin : QPoint(), patternView);
            KxDrawResources::DrawPattern(KxDrawAttributes::GetAreaPattern(e), dc, RenderAreaBounds(e), patternView,
                                         timeBudget, fillColour, KxDrawAttributes::GetPatternFactor(e),
                                         KxDrawDesc::Slots(e)[KxDrawDesc::LineFactorSlot(count) + 4]);
            if (clip)
                painter->setClipRegion(*clip);
            else
                painter->setClipping(false);
            dc->SetBkColor(background);
        }
    }
    const std::int64_t outline =
        *reinterpret_cast<const std::int64_t*>(KxDrawDesc::Slots(e) + KxDrawDesc::LineFactorSlot(count) + 1);
    if (outline == 1 || !exact) DrawPolyLine(e, lineTypes, view, exact, origin, clip, 0, flags);
}

void KxDrawRender::DrawSymbol(const tagDRAWDESC* e, KxSymbols* symbols, const double view[5], int exact, const QPoint&,
                              const QRegion*, kxw::DC* dc)
{
    kxw::Trace(QStringLiteral("DrawBase::DrawSymbol(): Start"));
    const double* d = KxDrawDesc::Slots(e);
    double size = d[3];
    if (size < 0.0) {
        if (dc && dc->IsPrinting()) return;
        size = std::fabs(size) * 8.0 / view[2];
    }
    if (size < 1e-6) return;
    auto* symbol = static_cast<KxSymbol*>(e->pResource);
    if (!symbol) symbol = KxDrawResources::GetSymbol(symbols, 99);
    kxw::Trace(QStringLiteral("DrawBase::DrawSymbol(): Symbol %p Style %p Pointer px %p"),
               reinterpret_cast<std::uintptr_t>(symbol), reinterpret_cast<std::uintptr_t>(symbols),
               reinterpret_cast<std::uintptr_t>(dc));
    if (!symbol) return;
    kxw::Trace(QStringLiteral("DrawBase::DrawSymbol(): Symbol Name %s"), KxDrawResources::SymbolName(symbol));
    kxw::Trace(QStringLiteral("DrawBase::DrawSymbol(): call symbol Draw"));
    // Without exact drawing built-in symbols take their simplified shapes.
    KxDrawResources::DrawSymbol(symbol, dc, PlanToWorkspace(d[0], d[1], view), size * view[2], d[4] + view[4],
                                exact ? 0 : 1);
}
