// KxGridShape: the layout of a uniform grid over an extent.

#include "points/KxGridShape.h"

#include <algorithm>
#include <cmath>

// Divides an extent into columns and rows in proportion to its sides, then limits each axis, so
// the product may differ from the requested cells. For 100 cells over 200 x 50, sqrt(400) gives 20
// columns and 100 / 20 gives 5 rows.
KxGridShape KxGridShape::Of(double cells, double width, double height, double maxPerAxis)
{
    cells = std::max(1.0, cells);
    const bool spread = std::isfinite(width) && std::isfinite(height) && (width > 0.0 || height > 0.0);
    double columns = 1.0, rows = 1.0;
    if (spread) {
        if (width <= 0.0) {
            rows = cells;
        } else if (height <= 0.0) {
            columns = cells;
        } else {
            columns = std::ceil(std::sqrt(cells * width / height));
            rows = std::ceil(cells / std::min(columns, cells));
        }
    }
    return {static_cast<int>(std::clamp(columns, 1.0, maxPerAxis)),
            static_cast<int>(std::clamp(rows, 1.0, maxPerAxis))};
}
