// KxDrawSheet: the list of the hyperlink markers drawn in the last pass, for tips and double clicks.

#include "sheet/KxDrawSheet.h"

#include "drawing/KxDrawDesc.h"

#include <cmath>

void KxDrawSheet::AddHypSymbol(const tagDRAWDESC* symbol, double x, double y)
{
    if (!symbol) return;
    tagDRAWDESC* copy = CopyElement(symbol, 0);
    if (!copy) return;
    double* d = KxDrawDesc::Slots(copy);
    d[0] = x;
    d[1] = y;
    copy->pNext = nullptr;
    copy->pPrev = m_pLastLink;
    if (m_pLastLink)
        m_pLastLink->pNext = copy;
    else
        m_pFirstLink = copy;
    m_pLastLink = copy;
}

void KxDrawSheet::DeleteHypDrawElements()
{
    DeleteDrawItems(m_pFirstLink, 1);
    m_pFirstLink = nullptr;
    m_pLastLink = nullptr;
}

tagDRAWDESC* KxDrawSheet::GetHypSymbol(double x, double y, double tolerance) const
{
    tagDRAWDESC* nearest = nullptr;
    double best = tolerance;
    for (tagDRAWDESC* e = m_pFirstLink; e; e = e->pNext) {
        const double* d = KxDrawDesc::Slots(e);
        const double distance = std::hypot(d[0] - x, d[1] - y);
        // Within the tolerance, the first that is strictly nearer than those before.
        if (distance > best || (nearest && distance >= best)) continue;
        nearest = e;
        best = distance;
    }
    return nearest;
}
