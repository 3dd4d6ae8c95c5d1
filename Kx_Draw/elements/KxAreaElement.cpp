// KxAreaElement: reading and writing the area record, the longest side and the marked pattern angle.

#include "elements/KxAreaElement.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxareaelement
{
/// Slots of the area record after the line factor: outline flag, pattern, pattern factor, pattern angle.
constexpr std::int64_t kVisibleSlot = 1;
constexpr std::int64_t kAngleSlot = 4;
constexpr double kFullCircle = 360.0;
constexpr double kHalfCircle = 180.0;
} // namespace kxareaelement

// Only consecutive vertices form a segment, so the side from the last vertex back to the first
// counts only when the outline repeats its first vertex at the end.
double GetLongestSegmentAngle(int flag, const double* vertices, std::int64_t count)
{
    if (!flag || !vertices || count < 3) return 0.0;
    // Starting below zero lets the first segment be taken even when its length is 0.
    double longest = -1.0;
    double angle = 0.0;
    for (std::int64_t i = 0; i + 1 < count; ++i) {
        const double* a = vertices + 4 * i;
        const double dx = a[4] - a[0];
        const double dy = a[5] - a[1];
        const double length = std::hypot(dx, dy);
        // A later segment must be strictly longer to win. In a 4 by 2 rectangle drawn from its
        // lower left corner, the bottom side at 0 degrees stays ahead of the equally long top side
        // at 180.
        if (length <= longest) continue;
        longest = length;
        angle = ArcTan(dy, dx, KxAngleDegree, 1);
    }
    return angle >= kxareaelement::kFullCircle ? 0.0 : angle;
}

KxAreaRecord KxAreaElement::Read(const tagDRAWDESC* area)
{
    using namespace kxareaelement;
    KxAreaRecord record;
    if (!area || area->nType != kDrawArea) return record;
    // The record lies behind the vertices, so its slots move with the vertex count and must be
    // worked out anew for each element.
    const std::int64_t base = KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(area));
    record.lineFactor = KxDrawBase::GetLineFactor(area);
    record.visible = *KxDrawDesc::IntSlot(const_cast<tagDRAWDESC*>(area), base + kVisibleSlot) != 0 ? 1 : 0;
    record.pattern = KxDrawBase::GetAreaPattern(area);
    record.patternFactor = KxDrawBase::GetPatternFactor(area);
    record.patternAngle = KxDrawDesc::Slots(area)[base + kAngleSlot];
    return record;
}

void KxAreaElement::Write(tagDRAWDESC* area, const KxAreaRecord& record)
{
    using namespace kxareaelement;
    if (!area || area->nType != kDrawArea) return;
    const std::int64_t base = KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(area));
    KxDrawBase::SetLineFactor(area, record.lineFactor);
    KxDrawBase::SetAreaPattern(area, record.pattern, record.visible ? 1 : 0);
    *KxDrawDesc::IntSlot(area, base + kVisibleSlot) = record.visible ? 1 : 0;
    KxDrawBase::SetPatternFactor(area, record.patternFactor);
    KxDrawDesc::Slots(area)[base + kAngleSlot] = record.patternAngle;
}

double KxAreaElement::LongestSideAngle(const tagDRAWDESC* element)
{
    if (!element || !KxDrawDesc::IsLine(element->nType)) return 0.0;
    return GetLongestSegmentAngle(1, KxDrawDesc::Slots(element), KxDrawDesc::VertexCount(element));
}

double KxAreaElement::PatternAngle(double typed, double longest, bool fromLongest)
{
    using namespace kxareaelement;
    double angle = typed + (fromLongest ? longest : 0.0);
    // The range is given as centre 180 with 180 to either side: 300 typed plus a side at 100 makes
    // 400, which becomes 40.
    AdaptCyclically(kHalfCircle, &angle, kFullCircle, kHalfCircle);
    return angle;
}

double KxAreaElement::MarkedAngle(double typed, double longest)
{
    double angle = PatternAngle(typed, longest, true);
    // Typed 45 with a side at 30 gives 75 and is stored as -285. The test includes zero, so a sum
    // of 0 is stored as -360 and keeps its negative mark.
    while (angle >= 0.0)
        angle -= kxareaelement::kFullCircle;
    return angle;
}

double KxAreaElement::TypedAngle(double stored, double longest, bool* fromLongest)
{
    const bool marked = stored < 0.0;
    if (fromLongest) *fromLongest = marked;
    if (!marked) return stored;
    // This undoes MarkedAngle only with the same side direction: -285 less 30 is -315, and adding
    // 360 gives back 45. A typed 360 comes back as 0.
    double angle = stored - longest;
    while (angle < 0.0)
        angle += kxareaelement::kFullCircle;
    return angle;
}
