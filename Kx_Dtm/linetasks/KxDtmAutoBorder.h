#pragma once
// KxDtmAutoBorder: the run of the task "Randdreiecke ausgrenzen". Every outer border of the terrain model (or the
// model's envelope when it has none) is narrowed once by the border walk (KxDtmBase::ExcludeNarrowTriangles): by
// triangle quality (1.5 x twice the area / sum of the squared sides not above the threshold) or by the length of
// the border edge (above the threshold, metres). A changed ring replaces its border with undo and the model outside
// it is hidden. The questions ("Die Dreiecksgüte ist sehr hoch.", "Die Dreiecksseite ist sehr kurz.") and the
// notice that nothing was excluded go through the feedback, which also shows the walk's progress and may stop it.

#include "dtm/KxDtmPoint.h"

#include <cstdint>
#include <vector>

class KxDtmBase;
class KxDtmFacade;
class KxFeedback;

class KxDtmAutoBorder
{
public:
    /// The criteria of the task (its radio group).
    enum Mode : int
    {
        kQuality = 0,
        kLength = 1
    };
    static constexpr unsigned kHighQuality = 16321;
    static constexpr unsigned kShortSide = 16322;
    static constexpr unsigned kNothingExcluded = 16328;
    /// A quality threshold above this is asked for.
    static constexpr double kQualityLimit = 0.1;

    KxDtmAutoBorder(KxDtmFacade& dtm, KxFeedback& feedback);

    /// Three times the mean point spacing of the model: 3 sqrt(W H) / (sqrt(N) - 1) over the extent W x H of its N
    /// points; 0 with fewer than two points or points on one line.
    static double DefaultLength(KxDtmBase& model);
    /// Whether the threshold may be used: a quality above 0.1, or a length below half the default length (not
    /// asked when there is no default length), is asked for first. True when no question came or it was answered
    /// "&Ja".
    bool ConfirmThreshold(int mode, double threshold, double defaultLength);
    /// Narrows every outer border (or the envelope) inside one undo group of the project. The number of borders
    /// that changed; with none the user is told.
    int Run(int mode, double threshold);

private:
    /// Narrows the border through the 0-based row (any row without border); true when it changed.
    bool NarrowBorder(std::int64_t row, int mode, double threshold, int borders);
    /// The first 0-based outer-border row not yet handled; -1 when none is left.
    std::int64_t NextBorderRow(KxDtmBase& model) const;
    /// Marks the rows along the ring as handled, or the row itself when the ring is empty.
    void MarkHandled(KxDtmBase& model, std::int64_t row);

    KxDtmFacade& m_dtm;
    KxFeedback& m_feedback;
    std::vector<char> m_handled;
    /// The ring of the border handled last.
    std::vector<KxDtmPoint> m_ring;
};
