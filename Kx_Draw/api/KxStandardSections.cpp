// KxStandardSections: the section's data over KxSCS and its lines, the catalogue's operations through the installed
// link.

#include "api/KxStandardSections.h"

#include "api/KxProfile.h"
#include "api/KxSCS.h"
#include "api/KxSCSP.h"
#include "files/KxData.h"

#include <utility>

namespace kxstandardsections
{
// Calls on a section act directly on the KxSCS passed in, while choosing a section, opening or
// storing the catalogue and reading plan elevations are forwarded through this one shared pointer.
// It starts null and does not own its target, so an installed link must outlive its use here. Each
// forwarding call tests it first and falls back to an empty result.
const KxStandardSections::CatalogueLink* catalogueLink = nullptr;
}

void KxStandardSections::Deleter::operator()(KxSCS* scs) const
{
    // Needs the full class included above; the header forward-declares it, so holders of an Owned
    // can destroy a section without seeing KxSCS.
    delete scs;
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
    // The pointer is borrowed: the line keeps ownership, so it must not be used after the line is
    // deleted.
    return scs.GetProfile(line)->GetProfile();
}

void KxStandardSections::AddLine(KxSCS& scs, const QString& key, const QString& project,
                                 std::unique_ptr<KxProfile> points)
{
    scs.AddLine(key, project, std::move(points));
}

void KxStandardSections::DeleteLine(KxSCS& scs, int line)
{
    scs.DeleteProfile(line);
}

// ---- Through the catalogue link -----------------------------------------------------------------------------------

KxStandardSections::Owned KxStandardSections::Select(const QString& name, kxw::Wnd* parent, KxFeedback* feedback,
                                                     KxObjectTypes* types)
{
    using kxstandardsections::catalogueLink;
    return catalogueLink ? catalogueLink->Select(name, parent, feedback, types) : Owned();
}

std::unique_ptr<KxData> KxStandardSections::OpenCatalogue(KxFeedback* feedback, KxObjectTypes* types)
{
    using kxstandardsections::catalogueLink;
    return catalogueLink ? catalogueLink->OpenCatalogue(feedback, types) : nullptr;
}

int KxStandardSections::StoreInCatalogue(KxData& catalogue, const KxSCS& scs, int scope)
{
    using kxstandardsections::catalogueLink;
    // Without a link the 0 matches a failed write, but no catalogue has reported a reason.
    return catalogueLink ? catalogueLink->StoreInCatalogue(catalogue, scs, scope) : 0;
}

const QString& KxStandardSections::CatalogueModule()
{
    static const QString module = QStringLiteral("ProfCat");
    return module;
}

void KxStandardSections::GetPlanElevations(const KxProfileSet& set, std::optional<double>& axis,
                                           std::optional<double>& gradient)
{
    // Cleared before the link is tested, so values left by an earlier call cannot pass for this
    // plan's elevations.
    axis.reset();
    gradient.reset();
    if (kxstandardsections::catalogueLink) kxstandardsections::catalogueLink->GetPlanElevations(set, axis, gradient);
}

const KxStandardSections::CatalogueLink* KxStandardSections::SetCatalogueLink(const CatalogueLink* link)
{
    // Returning the old pointer lets a caller install a link temporarily and put the earlier one
    // back.
    return std::exchange(kxstandardsections::catalogueLink, link);
}
