// KxOverView: the fixed overview: while the project's overview is fixed, the overview keeps the extent it showed
// (or the first extent it finds), so that neither a growing project nor a refit moves its picture.

#include "project/ui/KxOverView.h"

#include "coorbase/KxCoorBase.h"

int KxOverView::IsFixed() const
{
    return m_pBase && m_pBase->IsFixedOverview() ? 1 : 0;
}

void KxOverView::ReleaseFixedExtent()
{
    m_bFixedKept[0] = m_bFixedKept[1] = 0;
}

int KxOverView::GetMinMaxBox(KxRect* rect, int grow, int flags, unsigned what)
{
    if (!IsFixed()) ReleaseFixedExtent();
    // Only the grown extents of everything (0) and of the points (1) fit the overview; they are the ones kept.
    if (!IsFixed() || grow != 1 || what > 1) return KxCoorView::GetMinMaxBox(rect, grow, flags, what);
    if (!m_bFixedKept[what]) {
        KxRect kept;
        if (what == 0 && HasScale() && !m_rcArea.IsRectEmpty())
            kept = m_rcArea;
        else if (!KxCoorView::GetMinMaxBox(&kept, grow, flags, what)) {
            // Nothing to keep yet: the first extent the project has is kept.
            *rect = kept;
            return 0;
        }
        m_rcFixedArea[what] = kept;
        m_bFixedKept[what] = 1;
    }
    *rect = m_rcFixedArea[what];
    return 1;
}
