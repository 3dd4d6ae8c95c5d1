/*
 * Descends from the largest quadrants to single cells, adding at each level the cells the curve
 * passes before the chosen quadrant.
 */
#include "geometry/KxHilbertCurve.h"

#include <utility>

std::uint64_t KxHilbertCurve::Index(std::uint32_t side, std::uint32_t x, std::uint32_t y)
{
    std::uint64_t index = 0;
    for (std::uint32_t s = side / 2; s > 0; s /= 2) {
        const std::uint32_t rx = (x & s) ? 1 : 0;
        const std::uint32_t ry = (y & s) ? 1 : 0;
        // Numbers the quadrants (0,0), (0,1), (1,1), (1,0) from 0 to 3.
        index += static_cast<std::uint64_t>(s) * s * ((3 * rx) ^ ry);
        if (ry == 0) {
            if (rx == 1) {
                x = side - 1 - x;
                y = side - 1 - y;
            }
            std::swap(x, y);
        }
    }
    return index;
}
