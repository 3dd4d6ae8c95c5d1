// The reports of a point store ask the user: the parameters of the search for points at equal positions and
// the template of the point list.

#include "points/KxPointReports.h"

#include "platform/KxIds.h"
#include "points/ui/KxEqualPointDialog.h"
#include "points/ui/KxListPointDialog.h"

std::int64_t KxPointReports::GetNearPosPoints(KxPointArray* result)
{
    KxEqualPointDialog dialog(&m_points);
    if (dialog.DoModal() != IDOK)
        return -1;
    return GetNearPosPoints(dialog.GetPlanTolerance(), dialog.GetHeightTolerance(), result, dialog.IsSelectedOnly(),
                            dialog.IsSameTypeOnly());
}

void KxPointReports::Report(int markedOnly, const QString& base, const QString& referenceSystem, int ask)
{
    if (!ask) {
        ListPoints(markedOnly, 0, base, referenceSystem);
        return;
    }
    KxListPointDialog dialog(&m_points, base, referenceSystem);
    dialog.DoModal();
}
