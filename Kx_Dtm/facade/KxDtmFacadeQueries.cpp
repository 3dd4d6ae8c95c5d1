// KxDtmFacade: the model's small queries for the other parts - a model point, the height range, the nearest line
// among the kinds the view shows and the foot on it.

#include "facade/KxDtmFacade.h"

#include "model/KxDtmBase.h"
#include "objects/KxObjectType.h"

QString KxDtmFacade::GetPoint(std::int64_t index, double* x, double* y, double* z, tag_OBJINFO* info, int) const
{
    if (!m_pBase || index < 0 || index >= m_pBase->GetPointCount(0)) return QString();
    char16_t name[17] = {};
    m_pBase->GetPoint(index, x, y, z, name, info);
    return QString::fromUtf16(name).left(16);
}

int KxDtmFacade::GetMinMaxHeight(double* minimum, double* maximum) const
{
    KxDtmBase* base = ValidBase();
    return base ? base->GetMinMaxElevation(minimum, maximum) : 0;
}

std::int64_t KxDtmFacade::GetNearestLine(double x, double y, double tolerance, int type, std::int64_t start) const
{
    KxDtmBase* base = ValidBase();
    if (!base) return -1;
    // The view's five line kinds in the order border, holes, breaklines, other lines, hidden lines.
    static constexpr unsigned kKinds[5] = {KxDtmBase::kShowBorder, KxDtmBase::kShowHole, KxDtmBase::kShowBreakLine,
                                           KxDtmBase::kShowOther, KxDtmBase::kShowHidden};
    unsigned shown = 0;
    for (int k = 0; k < 5; ++k)
        if (m_view.lineShown[k]) shown |= kKinds[k];
    return base->GetNearestLine(x, y, tolerance, type, start, type == 2 ? KxDtmBase::kShowAll : shown);
}

double KxDtmFacade::GetNearestPos(std::int64_t row, double x, double y, double* footX, double* footY) const
{
    KxDtmBase* base = ValidBase();
    return base ? base->GetNearestPos(row, x, y, footX, footY) : 0.0;
}
