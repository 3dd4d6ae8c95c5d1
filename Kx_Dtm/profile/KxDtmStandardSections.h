#pragma once
// KxDtmStandardSections: this library's answer to the drawing's questions about standard cross sections
// (KxStandardSections::CatalogueLink): the choice from the catalogue "SCSProf.DAT" (KxProfileSCSCatChoice), the
// catalogue itself (KxProfileSCSCat) and a cross-section plan's reference elevations from its best alignment and
// the open projects' road surfaces. Install puts the one link in place.
//
// UI thread only.

#include "api/KxStandardSections.h"

class KxDtmStandardSections : public KxStandardSections::CatalogueLink
{
public:
    KxStandardSections::Owned Select(const QString& name, kxw::Wnd* parent, KxFeedback* feedback,
                                     KxObjectTypes* types) const override;
    std::unique_ptr<KxData> OpenCatalogue(KxFeedback* feedback, KxObjectTypes* types) const override;
    int StoreInCatalogue(KxData& catalogue, const KxSCS& scs, int scope) const override;
    void GetPlanElevations(const KxProfileSet& set, std::optional<double>& axis,
                           std::optional<double>& gradient) const override;

    /// Installs the link of this library.
    static void Install();
};
