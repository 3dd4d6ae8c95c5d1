#pragma once
// Strings of the plan frame builder (sheet edge, margin texts, grid, frame files): their ids in the string table and
// the system's own texts used while the table does not hold them.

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

/// String `id` of the table, else the system's own text for it (empty for an unknown id).
inline QString Text(unsigned id)
{
    switch (id) {
    case kStampLayer:
        return kxframework::Text(id, QStringLiteral("STEMPEL"));
    case kFrameFor:
        return kxframework::Text(id, QString::fromUtf8("Rahmen für: "));
    case kPlanScale:
        return kxframework::Text(id, QString::fromUtf8("Plan im Maßstab %s"));
    case kStandardParams:
        return kxframework::Text(id, QStringLiteral("Parameter = Standard / bearbeitet"));
    case kFileParams:
        return kxframework::Text(id, QStringLiteral("Parameter von Datei %s / bearbeitet"));
    case kEasting:
        return kxframework::Text(id, QStringLiteral("R=%.3f"));
    case kNorthing:
        return kxframework::Text(id, QStringLiteral("H=%.3f"));
    case kRotation:
        return kxframework::Text(id, QStringLiteral("D=%s"));
    default:
        return kxsheet::Text(id);
    }
}
} // namespace kxframetexts
