// KxSampleProfiles: the profiles of the sample job (see the header).

#include "KxSampleProfiles.h"

#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxDtmFacade.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "utilities/KxFeedback.h"

#include <memory>
#include <vector>

namespace
{
/// The model lines the cuts take points at: outer borders, holes, breaklines, ordinary lines.
constexpr int kSampleProfilesBreaklines[4] = {0, 0, 1, 0};
constexpr int kSampleProfilesAllLines[4] = {1, 1, 1, 1};
/// MergeProfile's mode that merges a profile into the one of the same identity without asking.
constexpr int kSampleProfilesMerge = 1;

std::vector<double> SampleProfilesSteps(double from, double to, double step)
{
    std::vector<double> values;
    for (double value = from; value <= to + 1e-9; value += step)
        values.push_back(value);
    return values;
}

/// Files the profile into the project's profiles (merged into the one of its identity). False when it was refused.
bool SampleProfilesFile(KxProfilesFacade& profiles, std::unique_ptr<KxProfile> profile, KxFeedback& feedback)
{
    if (!profile) return false;
    bool filed = false;
    return profiles.MergeProfile(profile, kSampleProfilesMerge, 0, feedback, filed) >= 0 && filed;
}
} // namespace

bool KxSampleProfiles::Build(KxCoorBase& project, KxFeedback& feedback)
{
    auto* dtm = dynamic_cast<KxDtmFacade*>(project.GetDtm(0));
    auto* axes = dynamic_cast<KxAxesFacade*>(project.GetAxes(0));
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project.GetProfiles(1));
    const KxAxis* street = axes ? axes->GetAxis(QStringLiteral("A1")) : nullptr;
    const KxAxis* access = axes ? axes->GetAxis(QStringLiteral("A2")) : nullptr;
    if (!dtm || !profiles || !street || !access) return false;
    // The horizons' object types are made as the profiles need them; the generator has nobody to edit them.
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    const int editing = types->EditNewObjectTypes(0);
    tag_OBJINFO terrain, formation;
    KxObjectTypes::GetHorizonCode(kTerrain, &terrain, 0);
    KxObjectTypes::GetHorizonCode(kFormation, &formation, 0);
    types->EditNewObjectTypes(editing);
    const std::vector<double> offsets = SampleProfilesSteps(-15.0, 15.0, 5.0);
    for (const double station : SampleProfilesSteps(20.0, 320.0, 20.0))
        for (const auto& [info, shift] : {std::pair{&terrain, 0.0}, {&formation, -kFormationDepth}})
            if (!SampleProfilesFile(*profiles,
                                    dtm->InterpolateCrossSection(axes, *street, station, station, offsets,
                                                                 kSampleProfilesBreaklines, 0, info, shift, 0, feedback,
                                                                 0.0, 100.0),
                                    feedback))
                return false;
    for (const KxAxis* axis : {street, access}) {
        double first = 0.0, last = 0.0;
        axis->GetMinMaxStation(&first, &last, 1);
        int ok = 1;
        if (!SampleProfilesFile(*profiles,
                                dtm->InterpolateProfile(axes, *axis, SampleProfilesSteps(first, last, 20.0), 0.0,
                                                        kSampleProfilesAllLines, 0, &terrain, 0.0, 0, feedback, 0.0,
                                                        100.0, &ok),
                                feedback) ||
            !ok)
            return false;
    }
    // Named when all horizons are in, so that the points of one profile have names of their own.
    for (std::int64_t i = 0; i < profiles->GetCount(); ++i)
        profiles->GetProfile(i)->RenamePoints();
    return true;
}
