#pragma once
// KxDtmSimple: the triangulation of one area rather than a terrain model, over the terrain-model
// points of a point store that the caller fills (interpolation of transformation residuals, filling
// of enclosed areas, splitting of hatched areas). The store is not owned.
//
// The caller triangulates the area's corner points (TriangulateAll) and then sets the area's boundary
// (SetBoundary): its segments are forced into the net and marked as outer border (0x08), and every
// line outside it is hidden (0x10), so that the visible triangles are exactly those of the area.

#include "dtm/KxDtmCore.h"

#include <cstdint>
#include <utility>
#include <vector>

class KxRingTree;

class KxDtmSimple : public KxDtmCore
{
public:
    explicit KxDtmSimple(KxPointArray* store);
    ~KxDtmSimple() override;

    /// Forces the closed boundary (point numbers, the first repeated at the end) into the net, marks
    /// its lines as outer border and hides the lines outside it. 1 on success; 0 when a segment could
    /// not be forced (the net partly changed), when the model has at most two points, and with the net
    /// unchanged when the boundary has fewer than four entries or one that is no point number of the
    /// model, or when it crosses itself (then with a message). Messages go through the feedback.
    int SetBoundary(const std::int64_t* boundary, std::int64_t count, KxFeedback& feedback);
    /// SetBoundary for a caller that has found with IsPolySelfIntersecting that the boundary's points do not cross
    /// themselves: the same without that test again (on an outline of many close segments it costs as much as the
    /// rest).
    int SetCheckedBoundary(const std::int64_t* boundary, std::int64_t count, KxFeedback& feedback);

    /// 1 when the polygon through the store points of the given real indices crosses itself;
    /// neighbouring segments and the closing point of a closed polygon do not count.
    int IsPolySelfIntersecting(const std::int64_t* indices, std::int64_t count) const;

private:
    /// Whether the boundary has at least four entries, each a point number of the model.
    bool IsBoundaryOfPoints(const std::int64_t* boundary, std::int64_t count) const;
    /// SetBoundary once the boundary is known not to cross itself.
    int ForceBoundary(const std::int64_t* boundary, std::int64_t count, KxFeedback& feedback);
    /// Exchanges the information words of count pairs (0-based line position, word) with the table;
    /// 0 and nothing changed when the net has fewer than 3 lines.
    int SetLineInfos(std::int64_t* pairs, std::int64_t count);
    /// The boundary's segments and the points that end them, found by search.
    struct BoundarySides
    {
        BoundarySides(const std::int64_t* boundary, std::int64_t count);
        bool IsSegment(std::int64_t a, std::int64_t b) const;
        bool HasPoint(std::int64_t point) const;
        std::vector<std::pair<std::int64_t, std::int64_t>> segments;
        std::vector<std::int64_t> points;
    };
    /// 1 when the line between two boundary points lies outside the boundary: classed against the ring in its tree,
    /// a line along it decided by the boundary's segments.
    int IsOutsideAlong(const KxRingTree& ring, const BoundarySides& sides, std::int64_t a, std::int64_t b) const;
};
