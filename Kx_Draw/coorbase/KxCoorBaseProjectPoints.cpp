// KxCoorBase: the points of another open project taken into this one, transformed and corrected on the way.

#include "coorbase/KxCoorBase.h"

#include "coorbase/KxCoorBaseTexts.h"
#include "coorbase/KxCoorUndo.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <cstring>
#include <vector>

namespace kxprojectfilepoints
{
// The three low validity bits; a source point with none of them set is passed over by the load.
constexpr std::uint32_t kPositionHeight = 7;

/// Entry n + i of a correction block (n indices, then n doubles); 0 without a block.
double PointFileCorrection(const std::int64_t* block, std::int64_t n, std::int64_t i)
{
    if (!block) return 0.0;
    double value = 0.0;
    // The doubles lie bit for bit in the integer array, so the bytes are copied; a cast would
    // convert the integer's value. With n = 3 and i = 1 the value is in block[4].
    std::memcpy(&value, &block[n + i], sizeof value);
    return value;
}
} // namespace kxprojectfilepoints

// Collects the source indices, opens an undo group or clears the undo memory, then adds point by
// point. Returns 1 if at least one point was added, even when the loop ended early.
int KxCoorBase::LoadDatabase(KxCoorBase* source, int kind, const double* parameters,
                             const std::int64_t* const corrections[3], int undo, KxFeedback& feedback)
{
    KxPointArray* store = GetPointArray();
    KxPointArray* from = source ? source->GetPointArray() : nullptr;
    if (kind < 0 || !store || !from) return 0;
    std::int64_t listed = 0;
    std::unique_ptr<std::int64_t[]> chosen = source->GetSelIndices(kind, 0, &listed, 0, 0);
    // No list but a count above 0 is a failure; no list and a count of 0 means all points of the
    // source.
    if (!chosen && listed > 0) return 0;
    std::vector<std::int64_t> points;
    if (chosen && listed > 0)
        points.assign(chosen.get(), chosen.get() + listed);
    else
        for (std::int64_t i = 0; i < from->GetCount(); ++i)
            points.push_back(i);
    const auto n = static_cast<std::int64_t>(points.size());

    KxTransformation transformation;
    // Indexed by source point, not by position in the chosen list. Marks stay false without
    // parameters, so control points are skipped only when transforming.
    std::vector<bool> control(static_cast<std::size_t>(from->GetCount()), false);
    if (parameters) {
        transformation.SetParams(parameters, 8);
        KxIntArray own, other;
        store->FindControlPoints(from, &own, &other, 7);
        for (std::int64_t k = 0; k < other.GetSize(); ++k)
            if (other[k] >= 0 && other[k] < static_cast<std::int64_t>(control.size())) control[other[k]] = true;
    }
    KxCoorUndo* memory = undo ? GetUndo() : nullptr;
    const bool grouped = memory && memory->StartGroup(n, 0);
    // Without a group the undo memory must be cleared; if that fails, the load ends before the
    // view is locked or a point added.
    if (!grouped && !ClearUndo(feedback)) return 0;

    LockView(1);
    std::int64_t added = 0;
    int decision = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        char16_t name[17] = {};
        double x = 0.0, y = 0.0, z = 0.0;
        tag_OBJINFO info;
        const std::uint32_t validity = source->GetPoint(points[i], name, &x, &y, &z, &info);
        if (!(validity & kxprojectfilepoints::kPositionHeight)) continue;
        // Leaves by break, not return, so that the group is closed and the view unlocked below.
        if (GetObjTypeIndex(&info) < 0) break;
        if (parameters) {
            if (control[points[i]]) continue;
            double p[3] = {x, y, z};
            transformation.TransPoint(x, y, z, p, 3);
            if (validity & KxPointArray::kHeight) transformation.TransPoint(x, y, z, p, 4);
            x = p[0];
            y = p[1];
            z = p[2];
        }
        if (corrections) {
            // Corrections follow the transformation and go by list position i, so skipped points
            // still use up their entry.
            x += kxprojectfilepoints::PointFileCorrection(corrections[0], n, i);
            y += kxprojectfilepoints::PointFileCorrection(corrections[1], n, i);
            if (validity & KxPointArray::kHeight) z += kxprojectfilepoints::PointFileCorrection(corrections[2], n, i);
        }
        const std::uint32_t kept = validity & ~(KxPointArray::kDtmPoint | KxPointArray::kNetPoint);
        // decision lives outside the loop, so what one add leaves in it is passed to the next.
        if (AddNewPoint(name, x, y, z, kept, info, undo, &decision, 0, feedback) < 0) break;
        ++added;
    }
    if (added == 0) feedback.Ask(kxcoorbase::kModule, 0, 1050, 0, 1004u);
    if (grouped) memory->CloseGroup();
    LockView(0);
    return added > 0 ? 1 : 0;
}
