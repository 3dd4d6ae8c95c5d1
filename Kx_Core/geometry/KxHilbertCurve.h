#pragma once
// KxHilbertCurve: the order of the cells of a square grid along a Hilbert curve, so that cells close on the curve
// are close in the plane (the picker's boxes and the terrain core's insertion rounds are sorted by it).

#include <cstdint>

class KxHilbertCurve
{
public:
    /// The distance of the cell (x, y) along the curve over a grid of `side` cells a side (a power of two).
    static std::uint64_t Index(std::uint32_t side, std::uint32_t x, std::uint32_t y);
};
