/*
 * Finds the layer for a kind of plan element, answering repeated requests from the map of masked
 * names.
 */
#include "plangen/KxPlanBuild.h"

#include "sheet/KxDrawSheet.h"

QString KxPlanBuild::Layer(KxPlanSettings::Kind kind, KxPlanSettings::Mask mask, const QString& base) const
{
    // The range test comes first, so useMask is indexed only with kinds below Objects3D.
    if (kind >= KxPlanSettings::Objects3D || !settings.useMask[kind]) return base;
    const auto key = std::make_pair(int(mask), base);
    const auto found = maskedLayers.find(key);
    if (found != maskedLayers.end()) return found->second;
    const QString name = KxPlanTypeTables::GetMaskedLayerName(settings.masks[mask], base, 1, sheet.GetLayers());
    maskedLayers.emplace(key, name);
    return name;
}
