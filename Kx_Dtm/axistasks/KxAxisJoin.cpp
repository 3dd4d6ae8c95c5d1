/*
 * Appends one alignment to the end of another, working on copies until the collection is changed
 * at the end. Take has to succeed first: it copies the chosen alignment, remembers the start point
 * and bearing it had there, and lets Place move the copy. Place can then run again whenever the
 * switches change. Join builds the result from fresh copies of the reference and of the placed
 * copy, so a cancelled question leaves both as they were. Apply hands that result to the
 * collection and reports a join only if the replacement succeeded.
 */
#include "axistasks/KxAxisJoin.h"

#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <limits>

namespace kxaxisjoin
{
constexpr unsigned kQuestionPicture = 1095;
/// The answers of question 16883: which gradient is given up.
constexpr std::int64_t kDropReference = 1;
// ResolveDiffering treats every answer other than these three as a closed question, which cancels
// the join.
constexpr std::int64_t kDropAppended = -2;
constexpr std::int64_t kDropBoth = -3;

/// The end point and end bearing (gon) of the alignment's last element.
double EndOf(const KxAxis& axis, KxPoint& point)
{
    // Needs at least one element, because a count of 0 would ask for index -1; the callers test
    // the count first.
    return axis.GetElementEnd(axis.GetHzElementCount() - 1, &point, nullptr, nullptr);
}

/// Appends copies of the appended alignment's vertical elements from `first` on.
void AddVertical(KxAxis& joined, const KxAxis& appended, std::int64_t first)
{
    for (std::int64_t i = first; i < appended.GetVtElementCount(); ++i)
        joined.AddVtElement(appended.CopyVtElement(i));
}
} // namespace kxaxisjoin

KXW_REGISTER_RESOURCES(KxAxisJoin)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxAxisJoin::kGradientsDifferText,
                QString::fromUtf8("Bei der Überprüfung der TS-Punkte wurden Unterschiede zwischen beiden Gradienten "
                                  "festgestellt.\n\nAuf welche Gradiente möchten Sie verzichten?|Gradiente 1|"
                                  "Gradiente 2|Beide"));
}

const QString& KxAxisJoin::Module()
{
    static const QString module = QStringLiteral("AxisDlg");
    return module;
}

KxAxisJoin::KxAxisJoin(KxFeedback& feedback) : m_feedback(feedback) {}

KxAxisJoin::~KxAxisJoin() = default;

std::int64_t KxAxisJoin::FindNearestStart(const KxAxesFacade& axes, const KxAxis& reference)
{
    if (reference.GetHzElementCount() == 0) return -1;
    KxPoint end;
    kxaxisjoin::EndOf(reference, end);
    std::int64_t nearest = -1;
    // Starting at infinity lets the first alignment with elements win. Squared distances rank the
    // same as distances, and the strict comparison below keeps the earlier index on a tie.
    double least = std::numeric_limits<double>::infinity();
    for (std::int64_t i = 0; i < axes.GetCount(); ++i) {
        const KxAxis* axis = axes.GetAxis(i);
        if (axis->GetHzElementCount() == 0) continue;
        KxPoint start;
        axis->GetElementStart(0, &start, nullptr, nullptr);
        const double dx = start.x - end.x, dy = start.y - end.y;
        const double squared = dx * dx + dy * dy;
        if (squared < least) {
            least = squared;
            nearest = i;
        }
    }
    return nearest;
}

bool KxAxisJoin::Take(const KxAxis& appended, const KxAxis& reference, bool continuousPosition,
                      bool continuousDirection)
{
    // The old copy and choice go first, so a failed Take leaves nothing of the previous one for
    // Join or Apply to use.
    m_copy.reset();
    m_chosen = nullptr;
    if (appended.GetHzElementCount() == 0) return false;
    m_copy = KxAxis::CopyAxis(appended, 1, 0.0);
    if (!m_copy) return false;
    m_chosen = &appended;
    KxPoint start;
    // Read before Place moves the copy: these values are the way back when a continuity switch is
    // turned off.
    m_startBearing = m_copy->GetElementStart(0, &start, nullptr, nullptr);
    m_startX = start.x;
    m_startY = start.y;
    Place(reference, continuousPosition, continuousDirection);
    return true;
}

void KxAxisJoin::Place(const KxAxis& reference, bool continuousPosition, bool continuousDirection)
{
    if (!m_copy || reference.GetHzElementCount() == 0) return;
    KxPoint end;
    const double endBearing = kxaxisjoin::EndOf(reference, end);
    const KxPoint wanted = continuousPosition ? end : KxPoint(m_startX, m_startY);
    const double wantedBearing = continuousDirection ? endBearing : m_startBearing;
    KxPoint present;
    // The turn is relative to the present bearing, so repeated calls do not add up. With a present
    // bearing of 50 gon and 120 wanted the copy turns by 70; a second call with the same switches
    // turns it by 0.
    const double presentBearing = m_copy->GetElementStart(0, &present, nullptr, nullptr);
    m_copy->Transform(present.x, present.y, wanted.x, wanted.y, wantedBearing - presentBearing, 0.0, 0);
}

int KxAxisJoin::CheckGradientOverlap(const KxAxis& reference, const KxAxis& appended)
{
    const std::int64_t a = appended.GetVtElementCount();
    const std::int64_t r = reference.GetVtElementCount();
    if (a == 0) return kNothingToAdd;
    if (r == 0) return 0;
    std::int64_t m = 0;
    // Looks for the reference element equal to the first appended one; the overlap can only begin
    // there.
    while (m < r && !reference.GetVtElement(m)->IsEqual(*appended.GetVtElement(std::int64_t{0})))
        ++m;
    if (m == r) return kGradientsDiffer;
    std::int64_t n = 0;
    while (n < a && m + n < r && reference.GetVtElement(m + n)->IsEqual(*appended.GetVtElement(n)))
        ++n;
    // Tested before the next case, since an appended gradient that ends together with the
    // reference's meets both conditions and must add nothing.
    if (n == a) return kNothingToAdd;
    // The match ran to the reference's last element. Reference A B C with appended C D gives m = 2
    // and n = 1, so D alone is added; reference A B C with appended B X stops at n = 1 while r - m
    // is 2, so the gradients differ.
    if (n == r - m) return int(n);
    return kGradientsDiffer;
}

bool KxAxisJoin::ResolveDiffering(KxAxis& joined, const KxAxis& appended) const
{
    using namespace kxaxisjoin;
    const std::int64_t answer = m_feedback.Ask(Module(), kHelpId, kQuestionPicture, 0, kGradientsDifferText);
    if (answer == kDropReference) {
        joined.FreeVtTable();
        AddVertical(joined, appended, 0);
        return true;
    }
    // Nothing to do: joined began as a copy of the reference and still holds its gradient.
    if (answer == kDropAppended) return true;
    if (answer == kDropBoth) {
        joined.FreeVtTable();
        return true;
    }
    return false;
}

std::unique_ptr<KxAxis> KxAxisJoin::Join(const KxAxis& reference) const
{
    if (!m_copy || reference.GetHzElementCount() == 0) return nullptr;
    std::unique_ptr<KxAxis> joined = KxAxis::CopyAxis(reference, 1, 0.0);
    std::unique_ptr<KxAxis> appended = KxAxis::CopyAxis(*m_copy, 1, 0.0);
    if (!joined || !appended) return nullptr;
    const double endStation = reference.GetHzElement(reference.GetHzElementCount() - 1)->GetEndStation();
    // Must come before the elements are copied out, so that they enter the joined alignment with
    // stations continuing from the reference's end.
    appended->SetStartStation(endStation, 1);
    for (std::int64_t i = 0; i < appended->GetHzElementCount(); ++i)
        joined->AddHzElement(appended->CopyHzElement(i));
    joined->ReorderHz();
    const int overlap = CheckGradientOverlap(*joined, *appended);
    if (overlap >= 0) kxaxisjoin::AddVertical(*joined, *appended, overlap);
    // With kNothingToAdd neither branch acts and the reference's gradient stays as it is.
    if (overlap == kGradientsDiffer && !ResolveDiffering(*joined, *appended)) return nullptr;
    joined->ReorderVt();
    return joined;
}

int KxAxisJoin::Apply(KxAxesFacade& axes, const KxAxis& reference) const
{
    // The reference is looked up by its address, so it must be the collection's own object and not
    // a copy of it.
    const std::int64_t index = axes.GetAxis(&reference);
    if (index < 0 || !m_chosen) return kStayOpen;
    std::unique_ptr<KxAxis> joined = Join(reference);
    if (!joined) return kStayOpen;
    const int changed =
        axes.ReplaceAxes(KxAxesFacade::kChangeJoin, index, joined.get(), -1, 1, m_chosen, 0.0, m_feedback);
    return changed == 1 ? kJoined : kStayOpen;
}
