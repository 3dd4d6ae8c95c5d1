#include "OrtelaRegisterResources.h"

#include "KxDrawRegisterResources.h"
#include "KxDtmRegisterResources.h"
#include "KxGeoRegisterResources.h"
#include "KxNetRegisterResources.h"
#include "platform/KxResourceRegistry.h"

void OrtelaTextsRegisterResources(kxw::ResourceRegistry& r);
void KxSelectSessionDialogRegisterResources(kxw::ResourceRegistry& r);

void OrtelaRegisterResources()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    KxDrawRegisterResources();
    KxDtmRegisterResources();
    KxGeoRegisterResources();
    KxNetRegisterResources();
    kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
    registry.RegisterModule(QStringLiteral(KXW_MODULE_NAME), kxw::ResourceRegistry::ModuleKind::Program);
    OrtelaTextsRegisterResources(registry);
    KxSelectSessionDialogRegisterResources(registry);
}
