#pragma once
// KxComparePtDecision: the comparison of the project's points with those of another open project (dialog 12900
// "Vergleiche Punkte"). The dialog the user interface installs for it pairs the points, lists, draws and selects
// them and may give the paired points their partners' names; those new names come back as a block of point
// changes (n new names, n old names, n point indices: the layout of undo kind 8) that the caller then owns.
// Nobody deciding means no comparison and no change.

#include "utilities/KxDecision.h"

#include <cstdint>
#include <memory>

class KxCoorBase;
class KxGeo;

class KxComparePtDecision : public KxDecision
{
public:
    KxComparePtDecision(KxCoorBase& project, KxGeo* geo, int slot, int renameAllowed)
        : KxDecision(12900, QStringLiteral("Vergleiche Punkte")), project(project), geo(geo), slot(slot),
          renameAllowed(renameAllowed)
    {
    }

    /// The project whose points are compared, its geodetic facade (keeps the difference vectors), the user slot
    /// that keeps the pairing and whether renaming may be offered.
    KxCoorBase& project;
    KxGeo* geo = nullptr;
    int slot = 2;
    int renameAllowed = 1;

    /// The answer: the block of point changes (null when no point got a new name) and its entry count.
    std::unique_ptr<std::uint64_t[]> changes;
    std::int64_t count = 0;
};
