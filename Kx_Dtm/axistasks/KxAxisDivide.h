#pragma once
// KxAxisDivide: the click task "Teilen" without its window: an alignment is divided at the element boundary
// nearest to a click into two alignments. The nearest element within three catch distances is found; a foot in
// its first half divides before it, one in its second half after it; the alignment's start and end are no
// boundaries. The first part keeps the elements up to the boundary, the second the rest; with a gradient each part
// keeps one vertical element beyond the division. The second part takes the collection's next free name when its
// name is taken; then the alignment becomes the first part and the second is added (KxAxesFacade::ReplaceAxes of
// kind 6, one undo step per project).
//
// UI thread only.

#include <cstdint>
#include <memory>

class KxAxesFacade;
class KxAxis;
class KxFeedback;

class KxAxisDivide
{
public:
    /// What a click ended in.
    enum Result : int
    {
        kRefused = 0, ///< no element near the click, or the boundary is the start or end: the task goes on
        kFailed = -1, ///< the parts could not be made or stored: nothing changed
        kDivided = 1, ///< the collection holds both parts
    };

    /// Where an alignment is divided: after element `after`, the click's foot at `station`.
    struct Cut
    {
        std::int64_t after = -1;
        double station = 0.0;
    };

    /// The feedback of the change in the collections (not owned).
    explicit KxAxisDivide(KxFeedback& feedback) : m_feedback(feedback) {}

    /// The boundary nearest to the click within three catch distances (m); false when there is none or it is the
    /// alignment's start or end.
    static bool FindCut(const KxAxis& axis, double x, double y, double catchDistance, Cut& cut);
    /// The two parts (copies with gradient); false when a copy fails.
    static bool Split(const KxAxis& axis, const Cut& cut, std::unique_ptr<KxAxis>& first,
                      std::unique_ptr<KxAxis>& second);
    /// Gives the part the collection's next free name while its name is taken.
    static void NameSecond(const KxAxesFacade& axes, KxAxis& second);

    /// Divides the alignment of the collection at the click.
    Result Divide(KxAxesFacade& axes, const KxAxis& axis, double x, double y, double catchDistance) const;

private:
    KxFeedback& m_feedback;
};
