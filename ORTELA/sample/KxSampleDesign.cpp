// KxSampleDesign: the engineering part of the sample job (see the header).

#include "KxSampleDesign.h"

#include "KxSampleAlignments.h"
#include "KxSamplePavement.h"
#include "KxSampleProfilePlan.h"
#include "KxSampleProfiles.h"
#include "KxSampleSheetCuts.h"
#include "KxSampleTerrain.h"

#include <cstdio>

// Runs the steps in a fixed order and stops at the first that fails. Nothing is rolled back: what
// earlier steps added to the project or wrote into the folder stays there, so after false the
// project holds only part of the design.
bool KxSampleDesign::Add(KxCoorBase& project, const QString& folder, KxFeedback& feedback)
{
    if (!KxSampleTerrain::Build(project, folder, feedback)) {
        std::fprintf(stderr, "the terrain models failed\n");
        return false;
    }
    if (!KxSampleAlignments::Build(project)) {
        std::fprintf(stderr, "the alignments failed\n");
        return false;
    }
    if (!KxSamplePavement::Build(project)) {
        std::fprintf(stderr, "the pavement book failed\n");
        return false;
    }
    if (!KxSampleProfiles::Build(project, feedback)) {
        std::fprintf(stderr, "the profiles failed\n");
        return false;
    }
    if (!KxSampleProfilePlan::Write(project, folder, feedback)) {
        std::fprintf(stderr, "the profile plan failed\n");
        return false;
    }
    // Gets the folder but not the project, so its result exists only as files.
    if (!KxSampleSheetCuts::Write(folder, feedback)) {
        std::fprintf(stderr, "the sheet cuts failed\n");
        return false;
    }
    return true;
}
