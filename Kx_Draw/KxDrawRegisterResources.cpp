#include "KxDrawRegisterResources.h"

#include "KxCoreRegisterResources.h"

void KxDrawRegisterResources()
{
    KxCoreRegisterResources();
}
