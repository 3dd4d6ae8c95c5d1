/*
 * Builds a profile plan in stages: the layout, then a bare plan with its services, ID and place,
 * then matching profiles gathered project by project. Make is handed to the pool as a function
 * pointer by Install, so it keeps no state between calls.
 */
#include "profile_plans/KxProfileSetMaker.h"

#include "api/KxProfParam.h"
#include "api/KxProfilePool.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxDtmProfileSet.h"

#include <memory>
#include <vector>

namespace kxprofilesetmaker
{
std::vector<KxProject*> ProjectsOf(const KxProfileSetRequest& request)
{
    // A list that is present but empty yields no projects, so a request not marked empty then ends
    // in null.
    if (!request.projects) return KxProject::GetOpenProjects();
    return {request.projects->begin(), request.projects->end()};
}

bool HasAlignment(const KxProject& project, const QString& name)
{
    const auto* axes = dynamic_cast<const KxAxesFacade*>(project.GetFacade(KxCoorFacadeKind::Axes));
    return axes && axes->GetAxis(name) != nullptr;
}
} // namespace kxprofilesetmaker

KxProfileSet* KxProfileSetMaker::Make(KxProfilePool& pool, const KxProfileSetRequest& request)
{
    // Checked before the empty case, so even an empty plan needs a layout.
    const KxProfParam* layout = pool.GetProfParam(request.type, request.layoutFile, request.layout);
    if (!layout) return nullptr;
    // Owned here until release, so the null return at the end also frees the plan.
    auto plan = std::make_unique<KxDtmProfileSet>(layout, request.flag, request.type);
    plan->SetServices(request.services);
    if (request.numbers) plan->SetID(static_cast<int>(*request.numbers));
    plan->SetPlace(request.name, request.value);
    // Must precede the profile count check, which would turn this plan into null.
    if (request.empty) return plan.release();
    const unsigned profileType = KxDtmProfileSet::TypeToProfType(request.type);
    const bool needsAlignment = request.type == KxDtmProfileSet::kTypeLongitudinal ||
                                request.type == KxDtmProfileSet::kTypeCrossSection;
    for (KxProject* project : kxprofilesetmaker::ProjectsOf(request)) {
        if (!project) continue;
        const auto* profiles = dynamic_cast<const KxProfilesFacade*>(project->GetFacade(KxCoorFacadeKind::Profiles));
        if (!profiles) continue;
        // Skips the whole project, even if it holds profiles at the position.
        if (needsAlignment && !kxprofilesetmaker::HasAlignment(*project, request.name)) continue;
        for (KxProfile* profile : profiles->GetProfilesAt(request.name, profileType, request.value, kTolerance))
            plan->AddProfPtr(profile);
    }
    if (plan->GetProfileCount() == 0) return nullptr;
    return plan.release();
}

void KxProfileSetMaker::Install()
{
    KxProfilePool::SetMaker(&KxProfileSetMaker::Make);
}
