#include "facade/ui/KxGeoUserFacade.h"

#include "api/KxProject.h"
#include "facade/KxGeoFacade.h"
#include "utilities/KxFeedback.h"

std::unique_ptr<KxCoorFacade> KxGeoUserFacade::Make(KxProject& project)
{
    auto facade = std::make_unique<KxGeoFacade>(project);
    facade->SetFeedback(&KxFeedback::Default());
    return facade;
}

void KxGeoInstallUserFacade()
{
    KxProject::SetFacadeMaker(KxCoorFacadeKind::Geo, &KxGeoUserFacade::Make);
}
