#pragma once
// KxSampleDesign: the engineering part of the sample job - the terrain models, the alignments, the profiles and
// what the site plan shows of them - added to the village's project before it is saved.

#include <QString>

class KxCoorBase;
class KxFeedback;

class KxSampleDesign
{
public:
    /// Adds the parts to the project (saved with it) and writes the files of their own into the folder. False when a
    /// part failed; the reason is on stderr.
    static bool Add(KxCoorBase& project, const QString& folder, KxFeedback& feedback);
};
