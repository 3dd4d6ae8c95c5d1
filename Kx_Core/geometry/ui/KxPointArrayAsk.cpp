// The point store asks the user: the decision on a name clash (with renaming until the name is free or the
// user decides otherwise), the area for height points without position and the zone to keep after a load.

#include "geometry/KxPointArray.h"

#include "app/ui/KxSelectDialog.h"
#include "geometry/ui/KxMultiPointDialog.h"
#include "geometry/ui/KxPointBoxDialog.h"
#include "platform/KxIds.h"
#include "utilities/KxServices.h"

#include <algorithm>

int KxPointArray::AskOldNew(char16_t* name, double* x, double* y, double* z, std::uint32_t* validity,
                            tag_OBJINFO* info, int* mode, const tagPTITEM& old)
{
    tagPTITEM fresh;
    std::copy(old.name, old.name + kNameLength, fresh.name);
    fresh.x = *x;
    fresh.y = *y;
    fresh.z = *z;
    fresh.validity = *validity;
    fresh.info = *info;
    tagPTITEM clash = old;
    for (;;) {
        KxMultiPointDialog dialog(clash.name, clash.x, clash.y, clash.z, clash.validity, &clash.info, *x, *y, *z,
                                  *validity, info, *mode);
        const bool confirmed = dialog.DoModal() == IDOK;
        *mode = dialog.GetFollowMode();
        if (!confirmed)
            return -1;
        const int decision = dialog.GetDecision();
        if (decision == KxMultiPointDialog::kRename) {
            dialog.GetResultPoint(name, x, y, z, info);
            const std::int64_t next = GetIndex(name);
            if (next < 0)
                break;
            // The new name is taken too: that point is the one to decide about now.
            GetPoint(next, &clash);
            std::copy(clash.name, clash.name + kNameLength, name);
            if (IsEqualPos(clash.x, clash.y, clash.z, clash.validity, *x, *y, *z, *validity))
                return ((clash.validity ^ *validity) & 0x7) == 0 ? 0 : 1;
            continue;
        }
        if (decision == KxMultiPointDialog::kTakeValues)
            *validity = dialog.GetResultPoint(name, x, y, z, info);
        const int result = decision == KxMultiPointDialog::kKeepOld ? 0
                           : decision == KxMultiPointDialog::kTakeValues ? 2
                                                                         : 1;
        if (!ReportSwitch())
            return result;
        if (result == 1) {
            ReportMergedPoint(name, nullptr, nullptr, fresh);
            return result;
        }
        tagPTITEM chosen = fresh;
        chosen.x = *x;
        chosen.y = *y;
        chosen.z = *z;
        chosen.validity = *validity;
        chosen.info = *info;
        ReportMergedPoint(name, &clash, &fresh, result == 0 ? clash : chosen);
        return result;
    }
    // Renamed to a free name: the new point goes in under it, the report names the old one.
    if (ReportSwitch())
        ReportMergedPoint(name, nullptr, nullptr, fresh);
    return 1;
}

void KxPointArray::AskProjectArea(KxRect* area, std::int64_t positioned)
{
    KxPointBoxDialog dialog(area, positioned);
    dialog.DoModal();
    dialog.GetRect(area);
}

int KxPointArray::ChooseZone(const QStringList& rows, unsigned helpId) const
{
    // Parented as before: to the main window of the application the store was made in, if it still runs.
    KxSelectDialog select(5415u, CoreServices() ? KxServices::Get().GetMainWindow() : nullptr);
    select.SetListTitle(5416u);
    select.SetInfoText(5417u);
    select.ShowButtonBar();
    select.SetHelpID(helpId);
    for (const QString& row : rows)
        select.AddItem(row);
    if (select.DoModal() != IDOK)
        return -1;
    const int row = select.GetSelIndex();
    return row > 0 ? row : 0;
}
