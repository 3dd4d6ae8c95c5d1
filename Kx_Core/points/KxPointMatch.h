#pragma once
// KxPointMatch: the operations of a point store with a second store or on the store as a whole: merging
// same-named points into a new store, merging a second store in by position, pairing points by name (control
// points, mean offset) and attaching the points of a second store through a user slot. It holds only the store
// it works on; tolerances in metres.
//
// The working mark (validity 0x2000) marks points already used by one operation; it is cleared before and after
// each operation that sets it.
//
// Attaching by position searches the partners of all points of the other store together (KxPointNearestBatch),
// each as the store's nearest-point search finds it, and then links them in the other store's order as a search
// point by point would.

#include "points/KxPointArray.h"
#include "points/KxPointNearestBatch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxFeedback;
class KxIntArray;

class KxPointMatch
{
public:
    explicit KxPointMatch(KxPointArray& points) : m_points(points) {}

    /// The members of KxPointArray of the same names.
    std::unique_ptr<KxPointArray> CopyAndMerge(double hzTolerance, double vtTolerance);
    int MergeArray(KxPointArray* other, KxFeedback& feedback, double progressStart, double progressRange);
    std::int64_t FindControlPoints(KxPointArray* other, KxIntArray* thisIndices, KxIntArray* otherIndices,
                                   unsigned kind);
    std::int64_t DetectOffset(KxPointArray* other, double* meanX, double* meanY, double* offsetX, double* offsetY);
    int AttachPoints(KxPointArray* other, int slot, int mode, double hzTolerance, double vtTolerance,
                     KxFeedback& feedback, double progressStart, double progressRange);

private:
    using Point = KxPointArray::Point;
    static constexpr std::uint32_t kPosition = KxPointArray::kPosition;
    static constexpr std::uint32_t kHeight = KxPointArray::kHeight;
    static constexpr std::uint32_t kDtmPoint = KxPointArray::kDtmPoint;
    static constexpr std::uint32_t kNetPoint = KxPointArray::kNetPoint;
    static constexpr std::uint32_t kWorkMark = KxPointArray::kWorkMark;
    static constexpr int kNameLength = KxPointArray::kNameLength;

    /// The points of one run of equal names (name-order positions firstPos to lastPos) that agree within the
    /// tolerances, each set at its mean, into target; 0 when adding fails.
    int MergeAndAddTo(KxPointArray* target, std::int64_t firstPos, std::int64_t lastPos, double hzTolerance,
                      double vtTolerance);
    /// Completes p from q of the other store (height, subset flags, object information, empty user slots); p keeps
    /// its position.
    void CompleteFrom(Point& p, const KxPointArray& other, const Point& q);
    std::int64_t FindPositionPartner(const Point& q, double hzTolerance, double vtTolerance);
    void Relink(KxPointArray* other, std::int64_t firstAdded, double hzTolerance, double vtTolerance);
    /// Calls visit(this index, other index) for the same-named points of both stores in name order,
    /// pairing equal names one to one, until visit answers false.
    void ForEachNamePair(KxPointArray* other, const std::function<bool(std::int64_t, std::int64_t)>& visit);
    /// The partner by name of a point of the other store (mode 0 the first of the name, 1 the nearest).
    std::int64_t AttachPartner(KxPointArray* other, std::int64_t otherIndex, int mode);
    int AttachByName(KxPointArray* other, int slot, int mode, KxFeedback& feedback, double progressStart,
                     double progressRange);
    int AttachByPosition(KxPointArray* other, int slot, double hzTolerance, double vtTolerance, KxFeedback& feedback,
                         double progressStart, double progressRange);
    /// Per point of the other store (real index) the partner the store's nearest-point search gives it (real index
    /// here, -1 none) and the distance in plan to it, all searched together.
    std::vector<KxPointNearestBatch::Found> FindPositionPartners(KxPointArray* other, double hzTolerance,
                                                                 double vtTolerance);
    /// The points of this store at their x-order ranks; false when the x-order is not a permutation of them.
    bool GatherXOrder(std::vector<KxPointNearestBatch::Site>& sites) const;
    /// The links into the user slot: winner[here] the partner there (-1 none), linked[there] whether it has one.
    void WriteLinks(KxPointArray* other, int slot, const std::vector<std::int64_t>& winner,
                    const std::vector<std::uint8_t>& linked);

    KxPointArray& m_points;
};
