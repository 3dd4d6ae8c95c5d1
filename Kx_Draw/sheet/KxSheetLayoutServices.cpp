/*
 * Keeps one process-wide pointer to the installed services and falls back to a shared default
 * object, whose methods ignore their arguments and return fixed results.
 */
#include "sheet/KxSheetLayoutServices.h"

namespace
{
KxSheetLayoutServices* g_pInstalledSheetLayoutServices = nullptr;
} // namespace

int KxSheetLayoutServices::SavePlanFrameParams(KxDrawSheet*)
{
    return 0;
}

int KxSheetLayoutServices::SaveProfileLayoutParams(KxDrawSheet*, KxProfParam*, tagDRAWDESC*, tagDRAWDESC*, unsigned)
{
    return 0;
}

int KxSheetLayoutServices::CountLayoutBands(const QString&)
{
    return -1;
}

int KxSheetLayoutServices::ResolvePlaceholder(tagDRAWDESC**, KxDrawSheet*, double, double, const QString&,
                                              const QString&, KxProfile*, double*, double*, double*)
{
    return 0;
}

KxSheetLayoutServices& KxSheetLayoutServices::Get()
{
    static KxSheetLayoutServices defaults;
    // The choice is made at each call, so a reference kept from earlier does not follow a later
    // Install.
    return g_pInstalledSheetLayoutServices ? *g_pInstalledSheetLayoutServices : defaults;
}

KxSheetLayoutServices* KxSheetLayoutServices::Install(KxSheetLayoutServices* services)
{
    // Null here means the defaults were active; passing it back to Install restores them.
    KxSheetLayoutServices* previous = g_pInstalledSheetLayoutServices;
    g_pInstalledSheetLayoutServices = services;
    return previous;
}
