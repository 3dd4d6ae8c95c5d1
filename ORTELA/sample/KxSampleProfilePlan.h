#pragma once
// KxSampleProfilePlan: the profile plan of the sample job, the drawing "Profilplan.M" beside the project, made by the
// drawing document as the profile-plan wizards make it (the standard layout): the long profile of A1 on its
// alignment, then the cross sections of A1 at the stations 100 and 200 m, one sheet each.

#include <QString>

class KxCoorBase;
class KxFeedback;

class KxSampleProfilePlan
{
public:
    /// Draws the plans of the project's profiles and writes the drawing into the folder. False when a plan could not
    /// be drawn or the drawing not written.
    static bool Write(KxCoorBase& project, const QString& folder, KxFeedback& feedback);
};
