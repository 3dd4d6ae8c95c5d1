// KxDtmFacade: cross sections and long profiles of the terrain model along the project's alignments.

#include "facade/KxDtmFacade.h"

#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmSections.h"

namespace
{
// Interpolates cross sections and long profiles from the terrain model by handing a short-lived
// KxDtmSections the model, the feedback and the progress range. This helper packs the four line
// kinds and the hidden switch into the one structure that both interpolations take. Both return a
// null pointer when there is no valid model.
KxDtmSectionLines SectionLinesOf(const int kinds[4], int hidden)
{
    KxDtmSectionLines lines;
    // Reads exactly four entries, so the caller's array must hold at least that many.
    for (int k = 0; k < 4; ++k)
        lines.kinds[k] = kinds[k];
    lines.hidden = hidden;
    return lines;
}
} // namespace

std::unique_ptr<KxProfile> KxDtmFacade::InterpolateCrossSection(KxAxes* axes, const KxAxis& axis, double station,
                                                                double profileStation,
                                                                const std::vector<double>& offsets,
                                                                const int kinds[4], int hidden,
                                                                const tag_OBJINFO* info, double shift, int mode,
                                                                KxFeedback& feedback, double start, double span)
{
    KxDtmBase* base = ValidBase();
    if (!base)
        return nullptr;
    KxDtmSections sections(*base, feedback, start, span);
    return sections.CrossSection(axes, axis, station, profileStation, offsets, SectionLinesOf(kinds, hidden),
                                 {info, shift, mode});
}

std::unique_ptr<KxProfile> KxDtmFacade::InterpolateProfile(KxAxes* axes, const KxAxis& axis,
                                                           const std::vector<double>& stations, double offset,
                                                           const int kinds[4], int hidden, const tag_OBJINFO* info,
                                                           double shift, int mode, KxFeedback& feedback,
                                                           double start, double span, int* success)
{
    KxDtmBase* base = ValidBase();
    // This exit leaves success unwritten, so a caller has to test the returned pointer before
    // reading it.
    if (!base)
        return nullptr;
    KxDtmSections sections(*base, feedback, start, span);
    // Only the long profile is given a tolerance, taken from the core services at the time of the
    // call.
    return sections.LongProfile(axes, axis, stations, offset, SectionLinesOf(kinds, hidden), {info, shift, mode},
                                Services().GetTolerance(0, 0), success);
}
