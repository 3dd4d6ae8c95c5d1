#pragma once
// Strings of the plan frame builder (sheet edge, margin texts, grid, frame files): their ids in the string table; the
// texts are in the library's strings.txt.

#include "sheet/KxDrawSheetTexts.h"
#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxframetexts
{
inline constexpr unsigned kStampLayer = 12503;     ///< "STEMPEL"
inline constexpr unsigned kFrameFor = 12507;       ///< "Rahmen für: "
inline constexpr unsigned kPlanScale = 12508;      ///< "Plan im Maßstab %s"
inline constexpr unsigned kStandardParams = 12509; ///< "Parameter = Standard / bearbeitet"
inline constexpr unsigned kFileParams = 12510;     ///< "Parameter von Datei %s / bearbeitet"
inline constexpr unsigned kEasting = 12513;        ///< "R=%.3f"
inline constexpr unsigned kNorthing = 12514;       ///< "H=%.3f"
inline constexpr unsigned kRotation = 12515;       ///< "D=%s"

/// String `id` of the string table (the library's strings.txt).
inline QString Text(unsigned id)
{
    switch (id) {
    case kStampLayer:
        return kxframework::Text(id);
    case kFrameFor:
        return kxframework::Text(id);
    case kPlanScale:
        return kxframework::Text(id);
    case kStandardParams:
        return kxframework::Text(id);
    case kFileParams:
        return kxframework::Text(id);
    case kEasting:
        return kxframework::Text(id);
    case kNorthing:
        return kxframework::Text(id);
    case kRotation:
        return kxframework::Text(id);
    default:
        return kxsheet::Text(id);
    }
}
} // namespace kxframetexts
