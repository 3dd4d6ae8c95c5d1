#pragma once
// KxSheetTextGrid: a uniform grid over the anchor points of a sheet's texts, with the farthest that a text's box has
// reached from its anchor in each direction, so that a clipped paint finds the texts whose box may overlap its
// rectangle without reading every text. A text's box follows its measured outline: whoever measures or resets an
// outline after the grid was built notes the new box, and the reach grows to hold it. Plan units.

#include "geometry/KxRect.h"

#include <cstdint>
#include <vector>

class KxSheetTextGrid
{
public:
    /// A text: its box cache position, anchor point and box.
    struct Entry
    {
        std::int32_t position;
        double x;
        double y;
        KxRect box;
    };

    /// Builds the grid over the texts (in ascending order of position).
    void Build(const std::vector<Entry>& texts);
    /// Widens the reach for the box of the text anchored at (x, y), measured or reset after the build.
    void Note(double x, double y, const KxRect& box);
    /// Appends the positions of the texts whose box may overlap the rectangle (ascending within each cell); all
    /// texts for an empty rectangle.
    void Find(const KxRect& rect, std::vector<std::int32_t>& positions) const;
    /// The largest width plus height of a text box built or noted.
    double Spread() const { return m_spread; }

private:
    /// Keeps the reach and spread of a box; false for a box that is not finite (then every text is a candidate).
    bool Reach(double x, double y, const KxRect& box);

    double m_x0 = 0.0;
    double m_y0 = 0.0;
    double m_cell = 1.0;
    std::int64_t m_nx = 0;
    std::int64_t m_ny = 0;
    std::vector<std::int64_t> m_start; ///< m_nx * m_ny + 1 offsets into m_items
    std::vector<std::int32_t> m_items;
    /// Texts whose anchor is not finite: candidates always.
    std::vector<std::int32_t> m_always;
    /// Every position, for an empty rectangle or a box that is not finite.
    std::vector<std::int32_t> m_all;
    bool m_unbounded = false;
    double m_left = 0.0; ///< the farthest a box reached left of its anchor
    double m_right = 0.0;
    double m_down = 0.0;
    double m_up = 0.0;
    double m_spread = 0.0;
};
