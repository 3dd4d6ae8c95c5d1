#pragma once
// KxSheetFence: selecting the elements of a drawing sheet inside or crossing a fence polygon - the batches of
// element points tested against the fence and the outline crossings of lines, areas, slopes, texts and images.
// Plan units. A family layer of KxDrawSheet above KxSheetTransforms; it holds no state of its own.

#include "sheet/KxSheetTransforms.h"

#include <cstdint>
#include <vector>

class KxSheetFence : public KxSheetTransforms
{
public:
    // ---- Fence selection ----------------------------------------------------------------------------------
    // Selecting the elements inside or crossing a fence polygon.
    //
    // The fence is a polyline whose stored vertices form the polygon (closed by repeating the first vertex; an
    // open fence is closed here). Each element stands for its points: the vertices of lines and areas, the
    // insertion point of a symbol, the corners of a text box or an image, the vertices and hatch-stroke ends of a
    // slope. An element toggles its selection when all its points lie inside; in crossing mode also when some
    // lie inside or, with none inside, when its outline crosses the fence (not symbols and map-service images).
    // The drawing settings' selection mode decides the direction: add (1, elements on visible layers that are
    // not selected) or remove (0, selected elements).

    /// Points gathered per batch: an element's points never straddle two batches.
    static constexpr std::int64_t kFenceBatchPoints = 20000;
    /// The number of elements whose selection was toggled.
    std::int64_t SelectElements(tagDRAWDESC* fence, int crossing);
    /// The same with batches of about `batchPoints` points; the result does not depend on the batch size.
    std::int64_t SelectElements(tagDRAWDESC* fence, int crossing, std::int64_t batchPoints);
    /// 1 when the segment from (x1, y1) to (x2, y2) crosses or touches a segment of the polyline; parallel
    /// segments never cross.
    static int IsCrossedLine(const tagDRAWDESC* polyline, double x1, double y1, double x2, double y2);

private:
    /// Gathers the points of the elements from `first` on whose points' box overlaps the fence box, up to the
    /// element with which the batch reaches `limit` points; the element to go on with, null at the end.
    static tagDRAWDESC* LoadElemPoints(tagDRAWDESC* first, const KxRect& fenceBox, std::int64_t limit,
                                       std::vector<double>& xs, std::vector<double>& ys,
                                       std::vector<tagDRAWDESC*>& owners);
    /// Decides one element from the number of its points inside and outside the fence; 1 when toggled.
    int TryElementSelect(tagDRAWDESC* e, std::int64_t inside, std::int64_t outside, int crossing,
                         const tagDRAWDESC* fence, const KxRect& fenceBox);
    /// 1 when the element's outline crosses the fence: the segments of lines, areas and slopes (and slope hatch
    /// strokes), the sides of text boxes and raster images; 0 for other types.
    static int IsCrossedOutline(const tagDRAWDESC* e, const tagDRAWDESC* fence, const KxRect& fenceBox);
    static int IsCrossedLine(const tagDRAWDESC* e, const tagDRAWDESC* fence, const KxRect& fenceBox);
    static int IsCrossedText(const tagDRAWDESC* e, const tagDRAWDESC* fence);
    static int IsCrossedImage(const tagDRAWDESC* e, const tagDRAWDESC* fence);
    static int IsCrossedSlope(const tagDRAWDESC* e, const tagDRAWDESC* fence, const KxRect& fenceBox);
};
