#pragma once
// KxAxisJoin: "Achse erweitern" without its window: a second alignment is appended to the end of a reference
// alignment. A copy of the chosen alignment (with gradient) is the preview; it is moved so that it starts at the
// reference's end point (continuous position) and turned so that its start bearing continues the reference's end
// bearing (continuous direction), always from its present place, so the switches can go back and forth. The join
// stations the copy from the reference's end station (its gradient moves with it, without asking: it belongs to
// that alignment), appends its elements, joins the gradients - elements shared by both appear once, differing
// gradients ask which to give up (16883) - and replaces the reference by the joined alignment while the appended
// alignment leaves the collection (KxAxesFacade::ReplaceAxes of kind 5, one undo step per project).
//
// Questions go through the feedback handed in (module tag "AxisDlg", help id 16880). UI thread only.

#include <QString>

#include <cstdint>
#include <memory>

class KxAxesFacade;
class KxAxis;
class KxFeedback;

class KxAxisJoin
{
public:
    static constexpr unsigned kHelpId = 16880;
    static constexpr unsigned kGradientsDifferText = 16883;
    /// CheckGradientOverlap: nothing of the appended gradient is added; the gradients differ.
    static constexpr int kNothingToAdd = -1;
    static constexpr int kGradientsDiffer = -2;
    static const QString& Module();

    /// What Apply ended in.
    enum Result : int
    {
        kStayOpen = 0, ///< refused or cancelled: nothing changed, the dialog stays open
        kJoined = 1,   ///< the reference holds the joined alignment
    };

    explicit KxAxisJoin(KxFeedback& feedback);
    ~KxAxisJoin();
    KxAxisJoin(const KxAxisJoin&) = delete;
    KxAxisJoin& operator=(const KxAxisJoin&) = delete;

    /// The index of the alignment (the reference included) whose first element starts nearest to the end of the
    /// reference's last element (the first of equals); -1 when the reference or the collection has no element.
    static std::int64_t FindNearestStart(const KxAxesFacade& axes, const KxAxis& reference);

    /// Takes a copy (with gradient) of the alignment to append (not owned, must outlive the join) and places it;
    /// false, with no copy, when it has no element or cannot be copied.
    bool Take(const KxAxis& appended, const KxAxis& reference, bool continuousPosition, bool continuousDirection);
    /// Moves and turns the copy from its present place: its start to the reference's end point (else back to its
    /// own start), its start bearing to the reference's end bearing (else back to its own); stations unchanged.
    void Place(const KxAxis& reference, bool continuousPosition, bool continuousDirection);
    /// The placed copy (the preview), or null.
    const KxAxis* Appended() const { return m_copy.get(); }
    /// The alignment the copy was made from, or null.
    const KxAxis* Chosen() const { return m_chosen; }

    /// How the appended gradient continues the reference's: kNothingToAdd (it has none, or lies wholly in the
    /// reference's), n >= 0 (its elements from n on are added: the reference's rest from its first element equal
    /// to the appended first one matches the appended start), or kGradientsDiffer.
    static int CheckGradientOverlap(const KxAxis& reference, const KxAxis& appended);

    /// The joined alignment (the reference's name); null when there is no placed copy, the reference has no
    /// element, or the user closed question 16883.
    std::unique_ptr<KxAxis> Join(const KxAxis& reference) const;
    /// Join, then the change in the collection of the reference (and the other open projects the user agrees to).
    int Apply(KxAxesFacade& axes, const KxAxis& reference) const;

private:
    /// Resolves differing gradients by the user's answer; false when the question was closed.
    bool ResolveDiffering(KxAxis& joined, const KxAxis& appended) const;

    KxFeedback& m_feedback;
    std::unique_ptr<KxAxis> m_copy;
    const KxAxis* m_chosen = nullptr;
    double m_startX = 0.0;
    double m_startY = 0.0;
    double m_startBearing = 0.0;
};
