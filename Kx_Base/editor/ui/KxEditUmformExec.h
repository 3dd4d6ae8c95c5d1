#pragma once
// KxEditUmformExec: how an editor window reformats the lines of a range with a line reformatting recipe
// (CUmformung). It works out the range (whole text, selection or marked lines), builds every output line as wide
// as the recipe's highest target column first, then replaces the lines, all as one undo step; a stop during the
// first pass leaves the text unchanged. A replayed event names its recipe, which is looked up in the
// definitions (message 1944 when it does not exist).
//
// Messages go through the feedback handed in; progress, when a progress feedback is given, from start to
// start + span percent.
//
// UI thread only.

#include <cstdint>
#include <vector>

class CUmformung;
class KxEditBase;
class KxEditCore;
class KxFeedback;
class KxUmfEvent;
class KxUmformData;

class KxEditUmformExec
{
public:
    using int64 = std::int64_t;

    /// definitions: the recipes a replayed event is looked up in (null: the application's "EdiUmf.DAT").
    KxEditUmformExec(KxEditCore& core, KxFeedback& feedback, KxUmformData* definitions = nullptr);

    /// flags: 0 whole text, 3 selection, 16 marked lines; with an event its recipe and range are taken instead.
    /// 1 on success or for an empty range in an interactive call, else 0.
    int ExecuteLineUmform(unsigned flags, CUmformung* recipe, KxFeedback* progress, double start, double span,
                          int interactive, const KxUmfEvent* event);

    /// The range flags of an event's range code (0 whole text, 1 selection, 2 marked lines).
    static unsigned RangeFlags(int64 rangeCode);

private:
    /// The new texts of the lines: each run of neighbouring lines is one text, their own line ends kept between the
    /// new lines, so that it replaces the run at once (one replacement per line would move the text behind it a
    /// million times).
    struct Runs;

    int Reformat(unsigned flags, CUmformung& recipe, KxFeedback* progress, double start, double span, int interactive);
    /// The runs of the lines with room for their new texts, each line `width` characters wide.
    static Runs LayOutRuns(KxEditBase& base, const std::vector<int64>& lines, int64 width);
    /// Writes the new text of every line into the runs; false when the user stopped.
    bool ReformatLines(CUmformung& recipe, const std::vector<int64>& lines, int64 width, int64 first, Runs& runs,
                       KxFeedback* progress, double start, double span);
    /// Replaces each run of lines by its new text; false when the user stopped.
    bool ReplaceRuns(const std::vector<int64>& lines, const Runs& runs, KxFeedback* progress, double start,
                     double span);

    KxEditCore& m_core;
    KxFeedback& m_feedback;
    KxUmformData* m_definitions;
};
