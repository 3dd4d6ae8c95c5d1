#pragma once
// KxAreaOutlines: polylines made from the outlines of area elements. The polyline keeps the area's vertices with
// their heights, its arcs and its attached text (object information), its layer, pen and line factor; replacing
// puts it at the area's place in the drawing order, adding appends it after the sheet's last element. A locked area
// always stays and gets its polyline appended. All polylines of one run are one undo step.

#include <cstdint>
#include <functional>
#include <vector>

class KxDrawSheet;
class KxFeedback;
struct tagDRAWDESC;

class KxAreaOutlines
{
public:
    /// Puts the task's attributes on the polyline made from the area.
    using Attributes = std::function<void(tagDRAWDESC* line, const tagDRAWDESC* area)>;

    /// The polyline of the area's outline (the caller's); null for other elements or when the allocator fails.
    static tagDRAWDESC* MakeLine(const tagDRAWDESC* area);
    /// A new element of `type` (polyline or area) with the vertices, arcs, line factor and text of `source`, the
    /// other of the two kinds, and its resource, layer, pen and info; null when it cannot be made.
    static tagDRAWDESC* CopyOutline(const tagDRAWDESC* source, unsigned type);
    /// Makes the polylines of the areas in one undo group (refused undo: -1, nothing written) and writes them,
    /// replacing the areas or in addition; the number written. The sheet's edit lock stays released.
    static std::int64_t Run(KxDrawSheet& sheet, const std::vector<tagDRAWDESC*>& areas, bool replace,
                            const Attributes& attributes, KxFeedback& feedback);
};
