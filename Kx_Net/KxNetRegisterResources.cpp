#include "KxNetRegisterResources.h"

#include "KxCoreRegisterResources.h"


void KxNetRegisterResources()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    KxCoreRegisterResources();
}
