#pragma once
// KxPointGridAxis: one axis of the uniform grids of the point searches - the first coordinate, the cells per metre
// and the cell count - with the cell of a coordinate and the cells of a search interval, and the layout of both
// axes over an extent.

#include <cstddef>

struct KxPointGridAxis
{
    double minimum = 0.0;
    double cellsPerMetre = 0.0;
    int cells = 1;

    /// The cell of a coordinate: monotone in it, clamped to the grid.
    int Cell(double value) const;
    /// The cells of [value - radius, value + radius] with a margin above the rounding of the bounds.
    void Range(double value, double radius, int* first, int* last) const;

    /// The axes of a grid of about `finite` / `pointsPerCell` cells, as square as the extent allows, over
    /// [minX, maxX] x [minY, maxY]; false when the extent is not finite.
    static bool Lay(double minX, double maxX, double minY, double maxY, std::size_t finite, double pointsPerCell,
                    KxPointGridAxis& columns, KxPointGridAxis& rows);
};
