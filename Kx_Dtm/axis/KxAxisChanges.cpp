// KxAxisChanges: copies, reversals and cuts of whole alignments.

#include "axis/KxAxisChanges.h"

#include "axis/KxAxis.h"
#include "axis/KxAxisCopies.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"

#include <algorithm>

namespace kxaxischanges
{
/// Within this distance (m) an element ends at or starts after the cut.
constexpr double kCutTolerance = 0.001;
/// The curvature law that is linear in length.
constexpr int kLinearLaw = 1;

const KxAxisFollowing* g_following = nullptr;

/// The two halves of the element at c, both of law 1: [s1, c] and [c, s2]; false when c cannot be evaluated.
bool DivideHz(const KxHzElement& element, double c, std::unique_ptr<KxHzElement>& first,
              std::unique_ptr<KxHzElement>& second)
{
    KxPoint start;
    KxPoint startTangent;
    const double phi1 = element.GetStart(&start, &startTangent);
    KxPoint point;
    KxPoint tangent;
    double curvature = 0.0;
    if (element.GetPoint(c, point, tangent, &curvature) != 0) return false;
    const double phiC = element.GetDirection(c);
    first = std::make_unique<KxHzElement>();
    second = std::make_unique<KxHzElement>();
    return first->SetParams(start.x, start.y, phi1, element.GetStartStation(), c, element.GetStartCurvature(),
                            curvature, kLinearLaw) &&
           second->SetParams(point.x, point.y, phiC, c, element.GetEndStation(), curvature, element.GetEndCurvature(),
                             kLinearLaw);
}

/// The index of the first element that ends after c; the count when none.
std::int64_t FirstAfter(const KxAxis& axis, double c)
{
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i)
        if (axis.GetHzElement(i)->GetEndStation() > c + kCutTolerance) return i;
    return axis.GetHzElementCount();
}

/// The first gradient element whose station range holds c, -1 when none.
std::int64_t VtAt(const KxAxis& axis, double c)
{
    for (std::int64_t i = 0; i < axis.GetVtElementCount(); ++i) {
        double s1 = 0.0;
        double s2 = 0.0;
        axis.GetVtElementMinMaxStation(i, &s1, &s2);
        if (s1 <= c && c <= s2) return i;
    }
    return -1;
}

/// The gradient of the axis around c is shared: the part gets copies of the elements before, at and after c and
/// the later ones themselves.
void CutGradient(KxAxis& axis, double c, KxAxis& part)
{
    const std::int64_t at = VtAt(axis, c);
    if (at < 0) return;
    for (std::int64_t i = std::max<std::int64_t>(at - 1, 0); i <= at + 1 && i < axis.GetVtElementCount(); ++i)
        part.AddVtElement(axis.CopyVtElement(i));
    while (axis.GetVtElementCount() > at + 2)
        part.AddVtElement(axis.RemoveVtElement(at + 2));
    axis.ReorderVt();
    part.ReorderVt();
}
} // namespace kxaxischanges

std::unique_ptr<KxAxis> KxAxisChanges::Copy(const KxAxis& axis, bool withGradient)
{
    return KxAxisCopies::CopyAxis(axis, withGradient ? 1 : 0, 0.0);
}

std::unique_ptr<KxAxis> KxAxisChanges::Reversed(const KxAxis& axis)
{
    std::unique_ptr<KxAxis> reversed = Copy(axis, true);
    if (reversed) KxAxisCopies(*reversed).Reverse(1);
    return reversed;
}

std::unique_ptr<KxAxis> KxAxisChanges::CutAt(KxAxis& axis, double c)
{
    using namespace kxaxischanges;
    const std::int64_t first = FirstAfter(axis, c);
    if (first >= axis.GetHzElementCount()) return nullptr;
    auto part = std::make_unique<KxAxis>(axis.GetName());
    part->SetDescription(axis.GetDescription());
    part->SetGradientArc(axis.GetGradientArc());
    const KxHzElement* element = axis.GetHzElement(first);
    std::unique_ptr<KxHzElement> kept;
    std::unique_ptr<KxHzElement> moved;
    const bool divide = element->GetStartStation() < c - kCutTolerance;
    if (divide && !DivideHz(*element, c, kept, moved)) return nullptr;
    if (divide) {
        axis.DeleteHzElement(first);
        part->AddHzElement(std::move(moved));
    }
    while (axis.GetHzElementCount() > first)
        part->AddHzElement(axis.RemoveHzElement(first));
    if (divide) axis.AddHzElement(std::move(kept));
    axis.ReorderHz();
    part->ReorderHz();
    CutGradient(axis, c, *part);
    return part;
}

void KxAxisChanges::SetFollowing(const KxAxisFollowing* following)
{
    kxaxischanges::g_following = following;
}

const KxAxisFollowing* KxAxisChanges::Following()
{
    return kxaxischanges::g_following;
}
