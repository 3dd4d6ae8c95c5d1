#pragma once
// KxDrawPicker: picks the element under a click among many (10^5 per click) with the pick distances of
// KxDrawBase. The boxes of the elements are gathered once into a packed tree: the boxes sorted along a
// Hilbert curve through their centres, every 16 consecutive ones under the box of their node, up to a top
// of at most 16 nodes. A click descends only into the nodes whose box, widened by the pick radius, holds
// the point, and measures the exact distance only to the elements whose own widened box holds it. An
// element outside that box lies farther than the radius, so the answer is the one of a plain scan over all
// elements.
//
// Hits: lines, areas, symbols, images and slopes within the radius (borders included), texts only with
// the point inside their box (distance 0). The nearest hit wins, the earlier one in the list on equal
// distances, whatever order the tree visits them in.
// The picker keeps pointers into the list: build it again when the list or the view scale changes.

#include <cstddef>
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
    struct Click
    {
        double x;
        double y;
        double radius;
        int exact;
    };
    /// The best hit so far: the element, its distance and its place in the list.
    struct Hit
    {
        const tagDRAWDESC* element = nullptr;
        double distance = 0.0;
        std::size_t position = 0;
    };
    static constexpr std::size_t kNodeSize = 16;

    /// Puts the gathered boxes into Hilbert order and builds the node levels above them.
    void BuildTree(std::vector<Box>& boxes, std::vector<const tagDRAWDESC*>& elements);
    /// Visits the entries [first, last) of `level` (0: the elements' boxes) whose widened box holds the click.
    void Visit(std::size_t level, std::size_t first, std::size_t last, const Click& click, Hit& hit) const;
    void Measure(std::size_t k, const Click& click, Hit& hit) const;

    /// m_levels[0]: the elements' boxes in tree order; m_levels[l]: the boxes of the nodes over kNodeSize
    /// consecutive entries of level l - 1.
    std::vector<std::vector<Box>> m_levels;
    std::vector<const tagDRAWDESC*> m_elements; ///< in tree order
    std::vector<std::size_t> m_positions;       ///< the place in the list of each, in tree order
    double m_dViewScale = 0.0;
};
