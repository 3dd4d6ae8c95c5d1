// KxAxisChanges: copies, reversals and cuts of whole alignments.

#include "axis/KxAxisChanges.h"

#include "axis/KxAxis.h"
#include "axis/KxAxisCopies.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "transform/KxTransformation.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace kxaxischanges
{
/// Within this distance (m) an element ends at or starts after the cut.
constexpr double kCutTolerance = 0.001;
/// The curvature law that is linear in length.
constexpr int kLinearLaw = 1;

// Holds a bare pointer that is null until SetFollowing stores one; this code neither copies nor
// frees the table, so its owner must keep it alive while it is installed.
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
    // Point, direction and curvature at c are all read from the undivided element, so the two
    // halves join without a step. On an element whose curvature grows linearly from 0 to 0.01 over
    // 100 m, a cut 40 m in gives both halves 0.004 at the joint.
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
    // An element that ends at 100.0005 counts as finished for c = 100, so no sliver below a
    // millimetre is split off. CutAt moves everything from the returned index on, which relies on
    // the table being in station order.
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
        // Both ends are inclusive, so at a station shared by two elements the earlier one is
        // returned.
        if (s1 <= c && c <= s2) return i;
    }
    return -1;
}

/// The gradient of the axis around c is shared: the part gets copies of the elements before, at and after c and
/// the later ones themselves.
void CutGradient(KxAxis& axis, double c, KxAxis& part)
{
    // With six elements and c in number 3, the part receives copies of 2, 3 and 4 and then element
    // 5 itself, while the axis keeps 0 to 4. Without a gradient element at c both gradients stay
    // as they are.
    const std::int64_t at = VtAt(axis, c);
    if (at < 0) return;
    for (std::int64_t i = std::max<std::int64_t>(at - 1, 0); i <= at + 1 && i < axis.GetVtElementCount(); ++i)
        part.AddVtElement(axis.CopyVtElement(i));
    // The index stays at + 2 because each removal shifts the later elements down by one.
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
    // The reversal works in place, so it is applied to the fresh copy and the given axis keeps its
    // direction.
    if (reversed) KxAxisCopies(*reversed).Reverse(1);
    return reversed;
}

std::unique_ptr<KxAxis> KxAxisChanges::CutAt(KxAxis& axis, double c)
{
    using namespace kxaxischanges;
    // Example with elements 0-100, 100-200 and 200-300 cut at 150: first is 1, the axis ends up
    // with 0-100 and 100-150, and the part with 150-200 and 200-300.
    const std::int64_t first = FirstAfter(axis, c);
    if (first >= axis.GetHzElementCount()) return nullptr;
    auto part = std::make_unique<KxAxis>(axis.GetName());
    part->SetDescription(axis.GetDescription());
    part->SetGradientArc(axis.GetGradientArc());
    const KxHzElement* element = axis.GetHzElement(first);
    std::unique_ptr<KxHzElement> kept;
    std::unique_ptr<KxHzElement> moved;
    // When the element starts within a millimetre of c it moves over whole and nothing is divided.
    const bool divide = element->GetStartStation() < c - kCutTolerance;
    // The division is computed before the axis is touched, so a failure here returns null with the
    // alignment unchanged.
    if (divide && !DivideHz(*element, c, kept, moved)) return nullptr;
    if (divide) {
        // The divided element leaves the table here, so the pointer to it must not be used from
        // this line on; its successor now has the index first.
        axis.DeleteHzElement(first);
        part->AddHzElement(std::move(moved));
    }
    while (axis.GetHzElementCount() > first)
        part->AddHzElement(axis.RemoveHzElement(first));
    // The front half goes back only after the loop above; added earlier, it would raise the count
    // and the loop could carry an element too many into the part.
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

// ---- Transforming a whole alignment ---------------------------------------------------------------------------

namespace kxaxischanges
{
/// The transformation types whose height part the gradient follows: height transformation, Helmert 2D with
/// heights, scaling and shift.
bool MovesHeights(unsigned type)
{
    return type == 1 || type == 3 || type == 9;
}

// Plan part of a transformation: a 2x2 matrix with a shift, plus the scale and rotation that
// Transformed derives from the first matrix row. One scale and one rotation describe the matrix
// only when it is a similarity.
struct PlanMap
{
    double params[KxTransformation::kParamCount] = {};
    double scale = 1.0;
    double rotation = 0.0; ///< gon

    KxPoint Map(double x, double y) const
    {
        return KxPoint(
            params[KxTransformation::kA11] * x + params[KxTransformation::kA12] * y + params[KxTransformation::kTx],
            params[KxTransformation::kA21] * x + params[KxTransformation::kA22] * y + params[KxTransformation::kTy]);
    }
};

// Rewrites the elements in place, with the first element's start as the fixed point of all
// scaling. A refused element leaves the earlier ones already changed, so the caller has to discard
// the axis on false.
bool TransformHorizontal(KxAxis& axis, const PlanMap& map, bool scaleStations)
{
    const std::int64_t count = axis.GetHzElementCount();
    if (count <= 0) return true;
    KxPoint firstMapped;
    double firstStation = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        KxHzElement* element = axis.GetHzElement(i);
        KxPoint start;
        double k1 = 0.0;
        const double phi = element->GetStart(&start, nullptr, &k1);
        double s1 = element->GetStartStation();
        double s2 = element->GetEndStation();
        double k2 = element->GetEndCurvature();
        KxPoint mapped = map.Map(start.x, start.y);
        if (i == 0) {
            firstMapped = mapped;
            firstStation = s1;
        }
        // With a first station of 100 and scale 2, an element from 150 to 200 becomes 200 to 300,
        // and a curvature of 0.01 becomes 0.005 because the radius doubles.
        if (scaleStations) {
            s1 = firstStation + (s1 - firstStation) * map.scale;
            s2 = firstStation + (s2 - firstStation) * map.scale;
            k1 /= map.scale;
            k2 /= map.scale;
        } else {
            // Dividing the offset from the first mapped point by the scale leaves only rotation
            // and shift, which matches the unchanged lengths and curvatures.
            mapped = KxPoint(firstMapped.x + (mapped.x - firstMapped.x) / map.scale,
                             firstMapped.y + (mapped.y - firstMapped.y) / map.scale);
        }
        if (!element->SetParams(mapped.x, mapped.y, phi + map.rotation, s1, s2, k1, k2, element->GetType()))
            return false;
    }
    return true;
}

void TransformVertical(KxAxis& axis, double heightScale, double heightShift)
{
    for (std::int64_t i = 0; i < axis.GetVtElementCount(); ++i) {
        KxVtElement* element = axis.GetVtElement(i);
        const double h1 = element->GetStartElevation();
        const double h2 = element->GetEndElevation();
        // The element takes a difference, so the old elevation is subtracted from the new one: 100
        // with scale 1.5 and shift 10 should become 160, hence 60 is added.
        element->AddToStartElevation(h1 * heightScale + heightShift - h1);
        element->AddToEndElevation(h2 * heightScale + heightShift - h2);
    }
}
} // namespace kxaxischanges

std::unique_ptr<KxAxis> KxAxisChanges::Transformed(const KxAxis& axis, const KxTransformation& transformation,
                                                   bool scaleStations)
{
    using namespace kxaxischanges;
    std::unique_ptr<KxAxis> copy = Copy(axis, true);
    if (!copy) return nullptr;
    PlanMap map;
    transformation.GetParams(map.params, 8);
    const double a11 = map.params[KxTransformation::kA11];
    const double a12 = map.params[KxTransformation::kA12];
    map.scale = std::sqrt(a11 * a11 + a12 * a12);
    // A zero first row stops here, since TransformHorizontal divides by the scale.
    if (map.scale <= 0.0) return nullptr;
    map.rotation = ArcTan(a12, a11, KxAngleGon, 0);
    if (!TransformHorizontal(*copy, map, scaleStations)) return nullptr;
    if (MovesHeights(transformation.GetType()))
        TransformVertical(*copy, map.params[KxTransformation::kA33], map.params[KxTransformation::kTz]);
    return copy;
}
