#include "KxGeoRegisterComputationResources.h"

#include "api/KxDrawRegisterComputationResources.h"
#include "api/KxProject.h"
#include "datumtrans/KxRefSysTableLink.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxObjects3DFacade.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#define KXW_RESOURCE_SOURCE(name) void name##RegisterResources(kxw::ResourceRegistry& r);
#define KXW_UI_RESOURCE_SOURCE(name)
#include "KxGeoResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE

void KxGeoRegisterComputationResources()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    KxDrawRegisterComputationResources();
    // The strings of the computations first, so that the sources registered below find them.
    kxw::StringTable::LoadModuleTable(QStringLiteral(KXW_MODULE_NAME));
    kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
#define KXW_RESOURCE_SOURCE(name) name##RegisterResources(registry);
#define KXW_UI_RESOURCE_SOURCE(name)
#include "KxGeoResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE
    // The coordinate reference systems of the drawing library reach the reference systems table through this link.
    KxRefSysTableLink::Install();
    // Projects make their geodetic part with the facade of this library.
    KxProject::SetFacadeMaker(KxCoorFacadeKind::Geo, &KxGeoFacade::Make);
    // and their 3D objects with the container of this library.
    KxProject::SetFacadeMaker(KxCoorFacadeKind::Objects3D, &KxObjects3DFacade::Make);
}
