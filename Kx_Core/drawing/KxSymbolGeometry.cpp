// KxSymbol: box, distance, base point and fitting into the unit square.

#include "objects/KxSymbol.h"

#include "drawing/KxDrawBase.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kSymbolFar = 1e20;
constexpr double kSymbolSmallestFit = 1e-6;

/// The union of the extents of the chain's elements; empty without elements.
KxRect SymbolChainExtent(const tagDRAWDESC* items)
{
    KxRect box;
    for (const tagDRAWDESC* e = items; e; e = e->pNext) {
        KxRect extent;
        KxDrawBase::GetMinMaxOfElement(e, &extent, 0.0);
        if (!extent.IsRectEmpty()) box.AddRect(extent);
    }
    return box;
}
} // namespace

int KxSymbol::EnterWalk(unsigned kind) const
{
    if (m_walking & kind) return 0;
    m_walking |= kind;
    return 1;
}

void KxSymbol::GetBoundingBox(KxRect* box) const
{
    if (!m_boxDirty || IsInternal()) {
        box->SetRect(m_box);
        return;
    }
    if (!EnterWalk(kWalkBox)) {
        box->SetRectEmpty();
        return;
    }
    m_box = SymbolChainExtent(m_pItems);
    m_boxDirty = 0;
    LeaveWalk(kWalkBox);
    box->SetRect(m_box);
}

double KxSymbol::GetMinDist(double x, double y) const
{
    if (IsInternal()) {
        const KxPoint centre = m_box.IsRectEmpty() ? KxPoint(0.0, 0.0) : m_box.Center();
        return std::min(std::hypot(x, y), std::hypot(x - centre.x, y - centre.y));
    }
    if (!EnterWalk(kWalkDistance)) return kSymbolFar;
    double best = kSymbolFar;
    for (const tagDRAWDESC* e = m_pItems; e; e = e->pNext) {
        double distance = kSymbolFar;
        switch (e->nType) {
        case kDrawPolyline:
        case kDrawArea:
            distance = KxDrawBase::GetDistToLine(x, y, KxDrawDesc::Slots(e), KxDrawDesc::VertexCount(e), nullptr);
            break;
        case kDrawSymbol:
            distance = KxDrawBase::GetDistToSymbol(x, y, e, 0.0, 0);
            break;
        case kDrawText:
            distance = KxDrawBase::GetDistToText(x, y, e);
            break;
        default:
            break;
        }
        best = std::min(best, distance);
    }
    LeaveWalk(kWalkDistance);
    return best;
}

void KxSymbol::SetBasePoint(double x, double y, double z)
{
    m_baseX = x;
    m_baseY = y;
    m_baseZ = z;
}

void KxSymbol::GetBasePoint(double* x, double* y, double* z) const
{
    *x = m_baseX;
    *y = m_baseY;
    *z = m_baseZ;
}

void KxSymbol::ShiftToBase()
{
    if (m_baseX == 0.0 && m_baseY == 0.0) return;
    for (tagDRAWDESC* e = m_pItems; e; e = e->pNext)
        KxDrawBase::ShiftElement(e, -m_baseX, -m_baseY, 0.0, 0, 0);
    m_baseX = 0.0;
    m_baseY = 0.0;
    m_boxDirty = 1;
}

void KxSymbol::Adjust()
{
    const KxRect box = SymbolChainExtent(m_pItems);
    if (box.IsRectEmpty()) return;
    double dx = 0.0;
    double dy = 0.0;
    double extent = 0.0;
    if (box.left <= 0.0 && box.right >= 0.0 && box.bottom <= 0.0 && box.top >= 0.0) {
        // Around the origin: the insertion point stays where it is.
        extent = 2.0 * std::max({std::fabs(box.left), box.right, std::fabs(box.bottom), box.top});
    } else {
        const KxPoint centre = box.Center();
        dx = -centre.x;
        dy = -centre.y;
        extent = std::max(box.Width(), box.Height());
    }
    if (extent < kSymbolSmallestFit) return;
    const double factor = 1.0 / extent;
    for (tagDRAWDESC* e = m_pItems; e; e = e->pNext) {
        KxDrawBase::ShiftElement(e, dx, dy, 0.0, 0, 0);
        KxDrawBase::ScaleElement(e, factor);
        switch (e->nType) {
        case kDrawPolyline:
            KxDrawBase::ScaleLine(e, factor);
            break;
        case kDrawSymbol:
            KxDrawBase::ScaleSymbol(e, factor);
            break;
        case kDrawText:
            KxDrawBase::ScaleText(e, 0, factor);
            break;
        case kDrawArea:
            KxDrawBase::ScaleArea(e, factor);
            break;
        case kDrawImage:
            KxDrawBase::ScaleImage(e, factor, 0);
            break;
        default:
            break;
        }
    }
    m_boxDirty = 1;
}
