/*
 * Weights the four node values of a grid cell by inverse distance, or returns a node's own value
 * when the point practically coincides with it.
 */
#include "geoid/KxGeoidGridCell.h"

#include <cmath>

namespace
{
constexpr double kGridCellDegreesPerRadian = 57.2957795;
/// A node nearer than this (in the cell's metric) gives its own value.
constexpr double kGridCellExactHit = 1.0;
} // namespace

double KxGeoidGridCell::InterpolateCell(const KxGeoidGridCell& cell, double latitude, double earthRadius)
{
    // With a radius of 6378137 this is about 30.92, so a difference of 10 seconds in latitude
    // counts as about 309 m.
    const double rho = earthRadius / kGridCellDegreesPerRadian / 3600.0;
    const double convergence = std::cos(latitude / kGridCellDegreesPerRadian);
    double distances[4];
    for (int i = 0; i < 4; ++i) {
        const Node& corner = cell.corners[i];
        const double dy = (cell.point.latitude - corner.latitude) * rho;
        const double dx = (cell.point.longitude - corner.longitude) * rho * convergence;
        distances[i] = std::sqrt(dx * dx + dy * dy);
        // Besides choosing the near node, this keeps a zero distance out of the divisions below.
        if (distances[i] < kGridCellExactHit)
            return corner.value;
    }
    double weighted = 0.0;
    double weights = 0.0;
    for (int i = 0; i < 4; ++i) {
        weighted += cell.corners[i].value / distances[i];
        weights += 1.0 / distances[i];
    }
    return weighted / weights;
}
