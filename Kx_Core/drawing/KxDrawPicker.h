#pragma once
// KxDrawPicker: picks the element under a click among many (10^5 per click) with the pick distances of
// KxDrawBase. The boxes of the elements are gathered once into a contiguous array; a click measures the
// exact distance only to the elements whose box, widened by the pick radius, holds the point. An element
// outside that box lies farther than the radius, so the answer is the one of a plain scan over all
// elements.
//
// Hits: lines, areas, symbols, images and slopes within the radius (borders included), texts only with
// the point inside their box (distance 0). The nearest hit wins, the earlier one on equal distances.
// The picker keeps pointers into the list: build it again when the list or the view scale changes.

#include <cstdint>
#include <vector>

struct tagDRAWDESC;

class KxDrawPicker
{
public:
    /// Gathers the boxes of the list from `head` at the view scale (device units per plan unit; symbols of
    /// fixed size depend on it). Elements without a box (images not loaded, unknown types) are left out.
    void Build(const tagDRAWDESC* head, double viewScale);
    /// The element hit nearest to (x, y) within the radius (plan units), or null; its distance into
    /// `distance` (may be null). `exact` makes a click on a symbol's insertion point distance 0.
    const tagDRAWDESC* Pick(double x, double y, double radius, int exact, double* distance) const;
    /// The same answer without boxes: every element of the list measured.
    static const tagDRAWDESC* PickPlain(const tagDRAWDESC* head, double x, double y, double radius, double viewScale,
                                        int exact, double* distance);
    std::int64_t GetCount() const { return static_cast<std::int64_t>(m_elements.size()); }

private:
    struct Box
    {
        double left;
        double bottom;
        double right;
        double top;
    };
    std::vector<Box> m_boxes;
    std::vector<const tagDRAWDESC*> m_elements;
    double m_dViewScale = 0.0;
};
