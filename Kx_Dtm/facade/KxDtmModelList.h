#pragma once
// KxDtmModelList: the list of a terrain model in up to three sections - its points with the height statistics
// ("Dtm.ListDtm1"), its lines with their kind and visibility ("Dtm.ListDtm2") and its triangles with their visible
// number ("Dtm.ListDtm3"). The first section written opens a new list, each later one continues it; a template
// that does not load skips its section. UI thread only.

#include <cstdint>

class KxDtmBase;
class KxFeedback;
class KxReports;

class KxDtmModelList
{
public:
    /// The sections and the order of the points: 0 name, 1 east (the model's own order), 2 north, 3 height.
    struct Options
    {
        bool points = true;
        bool lines = true;
        bool triangles = false;
        int sort = 1;
    };

    /// Writes the sections chosen, with progress through the feedback. 1 when at least one section was written;
    /// 0 when none was or the user stopped (the section under way is dropped, the list is not to be shown).
    static int Write(KxReports& reports, KxDtmBase& model, const Options& options, KxFeedback& feedback);

private:
    /// Each writes its section when its template loads (open: a new list); false when the user stopped.
    static bool WritePoints(KxReports& reports, KxDtmBase& model, int sort, int open, KxFeedback& feedback,
                            bool* written);
    static bool WriteLines(KxReports& reports, KxDtmBase& model, int open, KxFeedback& feedback, bool* written);
    static bool WriteTriangles(KxReports& reports, KxDtmBase& model, int open, KxFeedback& feedback, bool* written);
};
