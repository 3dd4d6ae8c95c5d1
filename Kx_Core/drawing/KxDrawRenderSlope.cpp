// KxDrawRender: rendering of slope hatchings - the two border lines and the hatch strokes between them.

#include "drawing/KxDrawRender.h"

#include "drawing/KxDrawBase.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace
{
struct RenderSlopeFree
{
    void operator()(tagDRAWDESC* e) const { KxDrawBase::FreeElement(e); }
};
using RenderSlopeRecord = std::unique_ptr<tagDRAWDESC, RenderSlopeFree>;
} // namespace

void KxDrawRender::DrawSlope(const tagDRAWDESC* e, KxLineTypes* lineTypes, const double view[5], int exact,
                             const QPoint& origin, const QRegion* clip, int noArrows, unsigned flags)
{
    using namespace KxDrawDesc;
    if (!e || e->nType != kDrawSlope) return;
    const double* d = Slots(e);
    if (d[3] == 1.0) {
        for (int which = 1; which <= 2; ++which) {
            RenderSlopeRecord border(KxDrawBase::GetSlopeLine(e, which));
            if (border) DrawPolyLine(border.get(), lineTypes, view, exact, origin, clip, noArrows, flags);
        }
    }
    const auto ih = static_cast<std::int64_t>(d[kSlopeIHSlot]);
    const std::int64_t strokes = std::max<std::int64_t>(0, static_cast<std::int64_t>(d[ih]));
    if (strokes == 0) return;
    RenderSlopeRecord stroke(KxDrawRecords::AllocElement(kDrawPolyline, 2));
    if (!stroke) return;
    KxDrawRecords::SetVertexCount(stroke.get(), 2);
    stroke->pLayer = e->pLayer;
    stroke->dwPen = e->dwPen;
    stroke->pResource = e->pResource;
    double* s = Slots(stroke.get());
    s[LineFactorSlot(2)] = KxDrawAttributes::GetSlopeFactor(e);
    for (std::int64_t i = 0; i < strokes; ++i) {
        const double* h = d + ih + 1 + 6 * i;
        std::copy(h, h + 3, s);
        std::copy(h + 3, h + 6, s + 4);
        DrawPolyLine(stroke.get(), lineTypes, view, exact, origin, clip, noArrows, 0);
    }
}
