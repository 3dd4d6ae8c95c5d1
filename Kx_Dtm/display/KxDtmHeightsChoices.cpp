/*
 * Reads the project once per dialog opening and fills the decision's opening values, leaving the
 * answer fields alone. Each Fill looks up the active point and then counts in one pass over the
 * points, testing validity bits through the shared helpers.
 */
#include "display/KxDtmHeightsChoices.h"

#include "api/KxProject.h"
#include "points/KxPointArray.h"

#include <algorithm>

namespace kxdtmheightschoices
{
/// The project's item type of an active point.
constexpr unsigned kActivePointKind = 0;

/// The index of the project's active point; -1 when the active item is none or no point.
std::int64_t ActivePointOf(const KxProject& project)
{
    unsigned kind = 0;
    const std::int64_t active = project.GetActiveItem(&kind);
    // The active item may be of another kind or its index out of range; both end as -1, so callers
    // need only test the sign.
    if (kind != kActivePointKind || active < 0 || active >= project.GetPointCount()) return -1;
    return active;
}

bool HasPosition(std::uint32_t validity)
{
    // Compares with the whole mask, so a point with just part of the position bits does not pass.
    return (validity & KxPointArray::kPosition) == KxPointArray::kPosition;
}

bool IsPointWithHeight(std::uint32_t validity)
{
    return (validity & KxPointArray::kHeight) && !(validity & KxPointArray::kDtmPoint);
}
} // namespace kxdtmheightschoices

void KxDtmHeightsChoices::Fill(KxDtmPlaneHeightsDecision& decision, const KxProject& project, bool bordered)
{
    using namespace kxdtmheightschoices;
    const std::int64_t active = ActivePointOf(project);
    decision.activePoint = active >= 0 ? project.GetPointName(active, 0).trimmed() : QString();
    decision.allCount = decision.selectedCount = decision.selectedMatching = 0;
    for (std::int64_t index = 0; index < project.GetPointCount(); ++index) {
        const std::uint32_t validity = project.GetPointValidity(index);
        const bool withoutHeight = !(validity & KxPointArray::kHeight);
        // Only this count asks for a position: a selected point with neither position nor height
        // adds to selectedMatching but not to allCount.
        if (HasPosition(validity) && withoutHeight) ++decision.allCount;
        if (!project.IsSelPoint(index)) continue;
        ++decision.selectedCount;
        if (withoutHeight) ++decision.selectedMatching;
    }
    decision.bordered = bordered;
}

void KxDtmHeightsChoices::Fill(KxDtmHeightDiffDecision& decision, const KxProject& project, std::int64_t modelPoints,
                               bool bordered)
{
    using namespace kxdtmheightschoices;
    const std::int64_t active = ActivePointOf(project);
    const bool activeUsable = active >= 0 && IsPointWithHeight(project.GetPointValidity(active));
    decision.activePoint = activeUsable ? project.GetPointName(active, 0).trimmed() : QString();
    std::int64_t withHeight = 0;
    decision.selectedCount = decision.selectedMatching = 0;
    for (std::int64_t index = 0; index < project.GetPointCount(); ++index) {
        const std::uint32_t validity = project.GetPointValidity(index);
        if (HasPosition(validity) && (validity & KxPointArray::kHeight)) ++withHeight;
        if (!project.IsSelPoint(index)) continue;
        ++decision.selectedCount;
        if (IsPointWithHeight(validity)) ++decision.selectedMatching;
    }
    // withHeight includes the model's own points, so they are taken off: 120 points with height
    // and 100 in the model leave 20. The lower limit of 0 covers a model with more points than
    // were counted.
    decision.allCount = std::max<std::int64_t>(0, withHeight - modelPoints);
    decision.bordered = bordered;
}
