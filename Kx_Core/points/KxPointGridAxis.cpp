// KxPointGridAxis: the cells of one axis of a point grid and the layout of both axes.

#include "points/KxPointGridAxis.h"

#include <algorithm>
#include <cmath>

namespace kxpointgridaxis
{
/// Relative margin of the bounds of a search interval.
constexpr double kMargin = 1e-12;
} // namespace kxpointgridaxis

// Values outside the axis fall into its end cells. With minimum 100, 0.5 cells per metre and 10
// cells, 107 lies in cell 3, 90 in cell 0 and 500 in cell 9.
int KxPointGridAxis::Cell(double value) const
{
    const double cell = std::floor((value - minimum) * cellsPerMetre);
    // Written as a negation so that a value that is not a number also gets cell 0.
    if (!(cell > 0.0)) return 0;
    // Compared as double before the cast, because converting a number too large for int is
    // undefined.
    return cell >= cells - 1 ? cells - 1 : static_cast<int>(cell);
}

void KxPointGridAxis::Range(double value, double radius, int* first, int* last) const
{
    // Grows with the coordinates, as rounding errors do: about 0.000005 at 5000000.
    const double margin = (std::fabs(value) + radius) * kxpointgridaxis::kMargin;
    *first = Cell(value - radius - margin);
    *last = Cell(value + radius + margin);
}

bool KxPointGridAxis::Lay(double minX, double maxX, double minY, double maxY, std::size_t finite, double pointsPerCell,
                          KxPointGridAxis& columns, KxPointGridAxis& rows)
{
    const double width = maxX - minX, height = maxY - minY;
    if (!std::isfinite(width) || !std::isfinite(height)) return false;
    const double cells = std::max(1.0, std::floor(static_cast<double>(finite) / pointsPerCell));
    double columnCount = 1.0, rowCount = 1.0;
    if (width > 0.0 && height > 0.0) {
        // Makes the cells roughly square: 200 cells over 200 by 100 metres give 20 columns and 10
        // rows. The clamp limits narrow strips to one row.
        columnCount = std::clamp(std::ceil(std::sqrt(cells * width / height)), 1.0, cells);
        rowCount = std::ceil(cells / columnCount);
    } else if (width > 0.0) {
        columnCount = cells;
    } else if (height > 0.0) {
        rowCount = cells;
    }
    const auto axis = [](double minimum, double extent, double count) {
        KxPointGridAxis result;
        result.minimum = minimum;
        const double perMetre = extent > 0.0 ? count / extent : 0.0;
        // Otherwise the axis keeps the defaults of its type, as for an extent of zero.
        if (std::isfinite(perMetre) && count > 1.0) {
            result.cellsPerMetre = perMetre;
            result.cells = static_cast<int>(count);
        }
        return result;
    };
    columns = axis(minX, width, columnCount);
    rows = axis(minY, height, rowCount);
    return true;
}
