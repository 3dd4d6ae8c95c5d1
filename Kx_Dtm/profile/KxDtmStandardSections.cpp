// KxDtmStandardSections: the catalogue link of the standard cross sections over KxProfileSCSCat and the alignments.

#include "profile/KxDtmStandardSections.h"

#include "api/KxCoorFacade.h"
#include "api/KxProfileSet.h"
#include "api/KxProject.h"
#include "api/KxSCS.h"
#include "axis/KxAxis.h"
#include "profile/KxProfileSCSCat.h"
#include "profile/KxProfileSCSCatChoice.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxSurface.h"

KxStandardSections::Owned KxDtmStandardSections::Select(const QString& name, kxw::Wnd* parent,
                                                        KxFeedback* feedback, KxObjectTypes* types) const
{
    // The result is handed from one owner type to the other in a single expression, so the section
    // has one owner throughout; an empty result becomes an empty Owned.
    return KxStandardSections::Owned(KxProfileSCSCatChoice::SelectSCSProfile(name, parent, feedback, types).release());
}

std::unique_ptr<KxData> KxDtmStandardSections::OpenCatalogue(KxFeedback* feedback, KxObjectTypes* types) const
{
    return std::make_unique<KxProfileSCSCat>(feedback, types);
}

int KxDtmStandardSections::StoreInCatalogue(KxData& catalogue, const KxSCS& scs, int scope) const
{
    // A catalogue of another class is answered with 0 and nothing is stored.
    auto* sections = dynamic_cast<KxProfileSCSCat*>(&catalogue);
    return sections ? sections->StoreSection(scs, scope) : 0;
}

void KxDtmStandardSections::GetPlanElevations(const KxProfileSet& set, std::optional<double>& axis,
                                              std::optional<double>& gradient) const
{
    const KxAxis* best = set.GetBestAxis();
    double elevation = 0.0;
    // Leaves both values as the caller set them when there is no best alignment or it has no
    // elevation at the station.
    if (!best || !best->GetElevation(set.GetStation(), &elevation)) return;
    // Set before the projects are searched, so the axis elevation stands even if no road surface
    // is found.
    axis = elevation;
    for (KxProject* project : KxProject::GetOpenProjects()) {
        auto* profiles =
            project ? dynamic_cast<KxProfilesFacade*>(project->GetFacade(KxCoorFacadeKind::Profiles)) : nullptr;
        const KxSurface* surface = profiles ? profiles->GetSurface(best) : nullptr;
        // A surface without a positive offset at this station does not end the search; the next
        // open project may hold a usable one.
        if (!surface || surface->GetVtOffset(set.GetStation(), 1) <= 0.0) continue;
        // The rise is relative to the axis: elevation 100.00 and rise -0.05 give 99.95. The first
        // project that fits decides.
        gradient = elevation + surface->GetVtRise(set.GetStation(), 1);
        return;
    }
}

void KxDtmStandardSections::Install()
{
    // Static, because its address is handed over and has to stay valid after Install returns; a
    // repeated call hands over the same object.
    static const KxDtmStandardSections link;
    KxStandardSections::SetCatalogueLink(&link);
}
