#include "plangen/KxPlanBuild.h"

#include "sheet/KxDrawSheet.h"

QString KxPlanBuild::Layer(KxPlanSettings::Kind kind, KxPlanSettings::Mask mask, const QString& base) const
{
    if (kind >= KxPlanSettings::Objects3D || !settings.useMask[kind]) return base;
    return KxPlanTypeTables::GetMaskedLayerName(settings.masks[mask], base, 1, sheet.GetLayers());
}
