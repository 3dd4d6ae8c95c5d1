/*
 * Cuts one alignment in two by copying it whole twice and deleting from each copy what belongs to
 * the other. Divide turns the click into a cut index, trims the copies, gives the second a free
 * name and stores both with a single ReplaceAxes call. The source alignment is only read, so a
 * refusal before that call leaves the collection as it was.
 */
#include "axistasks/KxAxisDivide.h"

#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"

#include <QString>

namespace kxaxisdivide
{
/// The reach of a click in catch distances.
constexpr double kReachFactor = 3.0;
/// More names than a collection can hold: the search for a free one gives up then.
constexpr int kNameTries = 100000;
} // namespace kxaxisdivide

bool KxAxisDivide::FindCut(const KxAxis& axis, double x, double y, double catchDistance, Cut& cut)
{
    std::int64_t element = -1;
    int firstHalf = 0;
    double station = 0.0;
    if (!axis.GetNearestHzElement(x, y, kxaxisdivide::kReachFactor * catchDistance, &element, &firstHalf, &station))
        return false;
    // With five elements, a foot in the first half of element 3 gives after = 2, one in its second
    // half after = 3. Valid cuts are 0 to 3; -1 would be the start and 4 the end.
    const std::int64_t after = firstHalf ? element - 1 : element;
    if (after < 0 || after >= axis.GetHzElementCount() - 1) return false;
    cut.after = after;
    cut.station = station;
    return true;
}

bool KxAxisDivide::Split(const KxAxis& axis, const Cut& cut, std::unique_ptr<KxAxis>& first,
                         std::unique_ptr<KxAxis>& second)
{
    first = KxAxis::CopyAxis(axis, 1, 0.0);
    second = KxAxis::CopyAxis(axis, 1, 0.0);
    if (!first || !second) return false;
    while (first->GetHzElementCount() > cut.after + 1)
        first->DeleteHzElement(first->GetHzElementCount() - 1);
    // Index 0 is deleted each time because the remaining elements move up.
    for (std::int64_t i = 0; i <= cut.after; ++i)
        second->DeleteHzElement(0);
    first->ReorderHz();
    second->ReorderHz();
    std::int64_t vertical = -1;
    int firstHalf = 0;
    if (axis.GetVtElementCount() == 0 || !axis.GetNearestVtElement(cut.station, &vertical, &firstHalf)) return true;
    // From here vertical is the last grade before the division. A foot in the first half of grade
    // 3 gives 2: the first part keeps grades 0 to 3, the second starts at grade 2, so both hold 2
    // and 3.
    if (firstHalf) --vertical;
    // Each part keeps one grade beyond the division.
    while (first->GetVtElementCount() > vertical + 2)
        first->DeleteVtElement(first->GetVtElementCount() - 1);
    for (std::int64_t i = 0; i < vertical; ++i)
        second->DeleteVtElement(0);
    first->ReorderVt();
    second->ReorderVt();
    return true;
}

void KxAxisDivide::NameSecond(const KxAxesFacade& axes, KxAxis& second)
{
    if (!axes.GetAxis(second.GetName())) return;
    QString name = axes.GetNextAxisName();
    for (int i = 0; axes.GetAxis(name) && i < kxaxisdivide::kNameTries; ++i)
        KxAxesFacade::GetNextAxisName(name);
    second.SetName(name);
}

KxAxisDivide::Result KxAxisDivide::Divide(KxAxesFacade& axes, const KxAxis& axis, double x, double y,
                                          double catchDistance) const
{
    Cut cut;
    if (!FindCut(axis, x, y, catchDistance, cut)) return kRefused;
    const std::int64_t index = axes.GetAxis(&axis);
    std::unique_ptr<KxAxis> first;
    std::unique_ptr<KxAxis> second;
    if (index < 0 || !Split(axis, cut, first, second)) return kFailed;
    NameSecond(axes, *second);
    const int changed =
        axes.ReplaceAxes(KxAxesFacade::kChangeDivide, index, first.get(), -1, 1, second.get(), 0.0, m_feedback);
    return changed == 1 ? kDivided : kFailed;
}
