#include "NkRegisterResources.h"

#include "KxBaseRegisterResources.h"
#include "KxGeoRegisterComputationResources.h"
#include "platform/KxStringTable.h"

void NkRegisterResources()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    KxBaseRegisterResources();
    KxGeoRegisterComputationResources();
    kxw::StringTable::LoadModuleTable(QStringLiteral(KXW_MODULE_NAME));
}
