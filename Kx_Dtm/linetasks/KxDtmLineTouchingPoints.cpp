/*
 * Extends a list of model point numbers by the points that lie on its legs. Insert walks the legs
 * and copies the list into a new one; for a leg without a model line AppendLegPoints asks the
 * point subset for candidates in the boxes from PieceBoxes, measures them against the leg and adds
 * those that touch it.
 */
#include "linetasks/KxDtmLineTouchingPoints.h"

#include "geometry/KxRect.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmSpacedAlong.h"
#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>
#include <utility>

void KxDtmLineTouchingPoints::Insert(KxDtmBase& model, std::vector<std::int64_t>& sequence, double tolerance)
{
    if (model.GetLineCount() == 0 || sequence.empty()) return;
    if (tolerance < 0.0) tolerance = 1e-6;
    std::vector<std::pair<std::int64_t, std::int64_t>> legs;
    legs.reserve(sequence.size() - 1);
    for (std::size_t k = 1; k < sequence.size(); ++k)
        legs.emplace_back(sequence[k - 1], sequence[k]);
    // Entry k - 1 belongs to the leg from sequence[k - 1] to sequence[k]; 0 means no line there.
    const std::vector<std::int64_t> modelLines = model.GetLineIndices(legs);
    std::vector<std::int64_t> completed{sequence.front()};
    for (std::size_t k = 1; k < sequence.size(); ++k) {
        const std::int64_t a = sequence[k - 1], b = sequence[k];
        const KxPoint pa = model.GetPoint(a - 1), pb = model.GetPoint(b - 1);
        const double length = std::hypot(pb.x - pa.x, pb.y - pa.y);
        // The length test also keeps AppendLegPoints from dividing by zero, as the tolerance is
        // not negative here.
        if (modelLines[k - 1] == 0 && length > tolerance) AppendLegPoints(model, a, b, length, tolerance, completed);
        completed.push_back(b);
    }
    sequence = std::move(completed);
}

std::vector<KxRect> KxDtmLineTouchingPoints::PieceBoxes(const KxPoint& pa, const KxPoint& pb, double length,
                                                        double tolerance)
{
    // A leg of 25 m gives 3 pieces of 8.33 m; beyond 100 km the count stays at 10000 and the
    // pieces grow.
    const auto pieces = static_cast<int>(std::clamp(std::ceil(length / kPieceLength), 1.0, double(kMostPieces)));
    std::vector<KxRect> boxes;
    boxes.reserve(std::size_t(pieces));
    for (int k = 0; k < pieces; ++k) {
        const double from = double(k) / pieces, to = double(k + 1) / pieces;
        const double x1 = pa.x + from * (pb.x - pa.x), y1 = pa.y + from * (pb.y - pa.y);
        // The last piece ends exactly at pb, free of the rounding of the fraction.
        const double x2 = k + 1 == pieces ? pb.x : pa.x + to * (pb.x - pa.x);
        const double y2 = k + 1 == pieces ? pb.y : pa.y + to * (pb.y - pa.y);
        boxes.emplace_back(std::min(x1, x2) - tolerance, std::min(y1, y2) - tolerance, std::max(x1, x2) + tolerance,
                           std::max(y1, y2) + tolerance);
    }
    return boxes;
}

void KxDtmLineTouchingPoints::AppendLegPoints(KxDtmBase& model, std::int64_t a, std::int64_t b, double length,
                                              double tolerance, std::vector<std::int64_t>& completed)
{
    KxPointArray* store = model.GetPointArray();
    if (!store) return;
    KxPointDtmSubset& subset = store->DtmSubset();
    const KxPoint pa = model.GetPoint(a - 1), pb = model.GetPoint(b - 1);
    const double dx = (pb.x - pa.x) / length, dy = (pb.y - pa.y) / length;
    const std::vector<KxRect> boxes = PieceBoxes(pa, pb, length, tolerance);
    std::vector<std::pair<double, std::int64_t>> found;
    for (const std::int64_t index : subset.GetFinitePointsInRects(boxes.data(), int(boxes.size()))) {
        if (index + 1 == a || index + 1 == b) continue;
        const KxPoint p = model.GetPoint(index);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // Distances along and beside the leg: from (0, 0) to (10, 0), the point (4, 0.002) has
        // along 4 and offset 0.002.
        const double along = (p.x - pa.x) * dx + (p.y - pa.y) * dy;
        const double offset = (p.y - pa.y) * dx - (p.x - pa.x) * dy;
        if (std::abs(offset) >= tolerance || along <= tolerance || along >= length - tolerance) continue;
        found.emplace_back(along, index + 1);
    }
    // The candidates come in query order; ordering and thinning them is left to KxDtmSpacedAlong.
    for (const std::int64_t point : KxDtmSpacedAlong(found, tolerance))
        completed.push_back(point);
}
