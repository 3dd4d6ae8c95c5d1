#pragma once
// KxPointClashDecision: what to do when a point comes in under the name of a point of the store (the multiple
// point dialog, template 5430): keep the old point, add the new one under another name, take values of either,
// or keep both. It shows the point there and the new values; the answer is the choice, the mode for the
// following clashes and, for a new name or taken values, the resulting point. Nobody deciding cancels.

#include "points/KxPointArray.h"
#include "utilities/KxDecision.h"

#include <algorithm>

class KxPointClashDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 5430;
    /// The choices; kUndecided until the user confirmed.
    enum Choice { kUndecided = -1, kKeepOld = 0, kRename = 1, kTakeValues = 2, kKeepBoth = 3 };

    /// clash: the point of the store; the new point's values under its name; mode: the caller's decision mode.
    KxPointClashDecision(const tagPTITEM& clash, double x, double y, double z, std::uint32_t validity,
                         const tag_OBJINFO& info, int mode)
        : KxDecision(kDialogId, QString::fromUtf16(clash.name, KxPointArray::kNameLength).trimmed()),
          old(clash), followMode(mode)
    {
        std::copy(clash.name, clash.name + KxPointArray::kNameLength, fresh.name);
        fresh.x = x;
        fresh.y = y;
        fresh.z = z;
        fresh.validity = validity;
        fresh.info = info;
        result = fresh;
    }

    tagPTITEM old;
    tagPTITEM fresh;
    /// The mode for the following clashes (the caller's, + 1 keep old, + 2 take new, 3 keep both, + 4 cancel).
    int followMode;
    int choice = kUndecided;
    /// The name typed (stored form); with kTakeValues also the values and validity chosen.
    tagPTITEM result;
};
