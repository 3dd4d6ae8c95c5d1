// KxStandardSections: the standard cross section's face for the drawing, over KxSCS and its lines.

#include "api/KxStandardSections.h"

#include "api/KxCoorFacade.h"
#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "profile/KxProfileSCSCat.h"
#include "profile/KxProfileSCSCatChoice.h"
#include "profile/KxProfilesFacade.h"
#include "profile/KxSCS.h"
#include "profile/KxSCSP.h"
#include "surface/KxSurface.h"

namespace kxdtmstandardsections
{
// Presents standard cross sections to the drawing by passing its calls on to KxSCS, its lines and
// the section catalogue. Sections leave here as Owned pointers from Create or Select, and a static
// initializer installs the function below as the line adder. The line functions hand their index
// straight on, so it must lie between 0 and GetLineCount() - 1. OpenCatalogue returns the
// catalogue as plain KxData, which StoreInCatalogue casts back to its real type.
void AddSectionLine(KxSCS& scs, const QString& key, const QString& project, std::unique_ptr<KxProfile> points)
{
    scs.AddLine(key, project, std::move(points));
}

// The drawing's AddLine goes through this adder. It is installed as soon as this source is linked: the source makes
// every section (Create, Select), so no section exists without it.
[[maybe_unused]] const bool kLineAdderInstalled = (KxStandardSections::SetLineAdder(&AddSectionLine), true);
} // namespace kxdtmstandardsections

// Defined here because delete needs the complete type KxSCS; with a mere forward declaration the
// destructor would not be run properly.
void KxStandardSections::Deleter::operator()(KxSCS* scs) const
{
    delete scs;
}

KxStandardSections::Owned KxStandardSections::Select(const QString& name, kxw::Wnd* parent, KxFeedback* feedback)
{
    // release() moves the ownership into Owned, which deletes through its own Deleter; a null
    // choice becomes an empty Owned.
    return Owned(KxProfileSCSCatChoice::SelectSCSProfile(name, parent, feedback).release());
}

KxStandardSections::Owned KxStandardSections::Create(const QString& name)
{
    Owned scs(new KxSCS());
    scs->SetName(name);
    return scs;
}

QString KxStandardSections::GetName(const KxSCS& scs)
{
    return scs.GetName();
}

int KxStandardSections::GetLineCount(const KxSCS& scs)
{
    return scs.GetProfileCount();
}

QString KxStandardSections::GetLineKey(const KxSCS& scs, int line)
{
    return scs.GetProfile(line)->GetKey();
}

QString KxStandardSections::GetLineProject(const KxSCS& scs, int line)
{
    return scs.GetProfile(line)->GetName();
}

void KxStandardSections::SetLineProject(KxSCS& scs, int line, const QString& project)
{
    scs.GetProfile(line)->SetName(project);
}

KxProfile* KxStandardSections::GetLineProfile(const KxSCS& scs, int line)
{
    return scs.GetProfile(line)->GetProfile();
}

void KxStandardSections::DeleteLine(KxSCS& scs, int line)
{
    scs.DeleteProfile(line);
}

std::unique_ptr<KxData> KxStandardSections::OpenCatalogue(KxFeedback* feedback)
{
    return std::make_unique<KxProfileSCSCat>(feedback);
}

int KxStandardSections::StoreInCatalogue(KxData& catalogue, const KxSCS& scs, int scope)
{
    // Data that is no section catalogue makes the cast null, so nothing is stored and the result
    // is 0.
    auto* sections = dynamic_cast<KxProfileSCSCat*>(&catalogue);
    return sections ? sections->StoreSection(scs, scope) : 0;
}

const QString& KxStandardSections::CatalogueModule()
{
    return KxProfileSCSCat::Module();
}

void KxStandardSections::GetPlanElevations(const KxProfileSet& set, std::optional<double>& axis,
                                           std::optional<double>& gradient)
{
    // Both results are emptied first, so values from an earlier call cannot survive the early
    // return below.
    axis.reset();
    gradient.reset();
    const KxAxis* best = set.GetBestAxis();
    double elevation = 0.0;
    if (!best || !best->GetElevation(set.GetStation(), &elevation)) return;
    axis = elevation;
    for (KxProject* project : KxProject::GetOpenProjects()) {
        auto* profiles =
            project ? dynamic_cast<KxProfilesFacade*>(project->GetFacade(KxCoorFacadeKind::Profiles)) : nullptr;
        const KxSurface* surface = profiles ? profiles->GetSurface(best) : nullptr;
        // A project without a surface for this axis, or with an offset not above 0 at the station,
        // is passed over; the first one that qualifies ends the search. With an axis elevation of
        // 100.0 and a rise of 0.5 the gradient is 100.5.
        if (!surface || surface->GetVtOffset(set.GetStation(), 1) <= 0.0) continue;
        gradient = elevation + surface->GetVtRise(set.GetStation(), 1);
        return;
    }
}
