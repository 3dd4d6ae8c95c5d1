#include "KxDtmRegisterComputationResources.h"

#include "api/KxDrawRegisterComputationResources.h"
#include "api/KxDtm.h"
#include "api/KxDtmVisAll.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxDtmAxisLink.h"
#include "facade/KxDtmFacade.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/KxDtmStandardSections.h"
#include "profile/KxProfileCatChoice.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxDtmLayoutSample.h"
#include "profile_plans/KxProfileSetMaker.h"

#define KXW_RESOURCE_SOURCE(name) void name##RegisterResources(kxw::ResourceRegistry& r);
#define KXW_UI_RESOURCE_SOURCE(name)
#include "KxDtmResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE

void KxDtmRegisterComputationResources()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    KxDrawRegisterComputationResources();
    // Every project makes its terrain model with this library's facade.
    KxProject::SetFacadeMaker(KxCoorFacadeKind::Dtm, KxDtmFacade::Make);
    // The geoid code of the reference systems makes its models of undulations with it too.
    KxDtm::SetGeoidMaker(KxDtmFacade::MakeGeoidModel);
    // The projects offer the export to VIS-All while this library finds it installed.
    KxDtm::SetVisAllProbe(&KxDtmVisAll::IsInstalled);
    // And its alignments with the alignment facade.
    KxProject::SetFacadeMaker(KxCoorFacadeKind::Axes, KxAxesFacade::Make);
    // And its profiles and pavement books with the profile collection.
    KxProject::SetFacadeMaker(KxCoorFacadeKind::Profiles, KxProfilesFacade::Make);
    // The profiles tie their plan geometry to their alignments through this library.
    KxProfile::InstallAxisTie();
    // The drawing document's profile pool makes its profile plans with this library's plan.
    KxProfileSetMaker::Install();
    // The pool's copies of alignments and the new cross-section plans read single alignments through its link.
    KxDtmAxisLink::Install();
    // The layout dialogs draw their sample plan with this library's plan too.
    KxDtmLayoutSample::Install();
    // The profile editing dialogs take their standard profiles from this library's catalogue.
    KxProfiles::SetStdProfileChooser(&KxProfileCatChoice::SelectStdProfile);
    KxProfiles::SetStdProfileSaver(&KxProfileCatChoice::AddStdProfile);
    // And the drawing's standard cross sections from its catalogue of sections and its alignments.
    KxDtmStandardSections::Install();
    // The strings of the computations first, so that the sources registered below find them.
    kxw::StringTable::LoadModuleTable(QStringLiteral(KXW_MODULE_NAME));
    [[maybe_unused]] kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
#define KXW_RESOURCE_SOURCE(name) name##RegisterResources(registry);
#define KXW_UI_RESOURCE_SOURCE(name)
#include "KxDtmResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE
}
