// The point store asks the user through its feedback: the decision on a name clash (with renaming until the name
// is free or the user decides otherwise). The questions after a load are KxPointLoadCheck's. The dialog feedback
// shows the dialogs (points/ui/KxPointDecisionDialogs.cpp).

#include "points/KxPointArray.h"

#include "points/KxPointClashDecision.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

KxFeedback& KxPointArray::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Silent();
}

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
        KxPointClashDecision decision(clash, *x, *y, *z, *validity, *info, *mode);
        const bool confirmed = Feedback().Decide(decision);
        *mode = decision.followMode;
        if (!confirmed)
            return -1;
        const int choice = decision.choice;
        if (choice == KxPointClashDecision::kRename || choice == KxPointClashDecision::kTakeValues)
            std::copy(decision.result.name, decision.result.name + kNameLength, name);
        if (choice == KxPointClashDecision::kRename) {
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
        if (choice == KxPointClashDecision::kTakeValues) {
            *x = decision.result.x;
            *y = decision.result.y;
            *z = decision.result.z;
            *info = decision.result.info;
            *validity = decision.result.validity;
        }
        const int result = choice == KxPointClashDecision::kKeepOld ? 0
                           : choice == KxPointClashDecision::kTakeValues ? 2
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
