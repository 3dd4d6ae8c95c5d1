/*
 * Runs the two library registrations on its first call; later calls return at once.
 */
#include "NkRegisterResources.h"

#include "KxBaseRegisterResources.h"
#include "KxGeoRegisterComputationResources.h"

void NkRegisterResources()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    KxBaseRegisterResources();
    KxGeoRegisterComputationResources();
}
