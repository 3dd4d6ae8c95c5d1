#pragma once
// Typed reads of a plan-frame parameter set (KxParams of kind 3) as the frame builder uses them: R(n) is the value
// at index n - 1; lengths in centimetres, type-8 heights read in centimetres, pens as pen words (0xFFFFFFFF not
// drawn). Shared by the sheet edge, the grid, the builder and the frame file.

#include "sheet/KxFrameGeometry.h"
#include "sheet/KxParams.h"

#include <cmath>
#include <cstdint>

namespace kxframevalues
{
inline constexpr std::uint32_t kNotDrawn = 0xFFFFFFFFu;

inline double R(const KxParams& params, int number)
{
    double value = 0.0;
    params.GetValue(number - 1, &value);
    return value;
}

inline std::uint32_t Pen(const KxParams& params, int number)
{
    std::uint32_t pen = kNotDrawn;
    params.GetValue(number - 1, &pen);
    return pen;
}

inline int Integer(const KxParams& params, int number)
{
    int value = 0;
    params.GetValue(number - 1, &value);
    return value;
}

/// The number of header (and footer) cells R60, within the table's bounds (a file may hold any number).
inline int CellCount(const KxParams& params)
{
    int low = 0, high = 0;
    params.GetMinMax(59, &low, &high);
    const int count = Integer(params, 60);
    return count < 0 ? 0 : count > high ? high : count;
}

/// The plan frame's size w x h: the net size plus, with a grid margin, the grid margins.
struct FrameSize
{
    double w;
    double h;
};

inline FrameSize Size(const KxParams& params)
{
    const int margin = KxFrameGeometry::HasGridMargin(params);
    return {std::fabs(R(params, 21)) + (margin ? R(params, 28) + R(params, 29) : 0.0),
            std::fabs(R(params, 22)) + (margin ? R(params, 26) + R(params, 27) : 0.0)};
}
} // namespace kxframevalues
