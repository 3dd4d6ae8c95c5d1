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

class CUmformung;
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
    int Reformat(unsigned flags, CUmformung& recipe, KxFeedback* progress, double start, double span,
                 int interactive);

    KxEditCore& m_core;
    KxFeedback& m_feedback;
    KxUmformData* m_definitions;
};
