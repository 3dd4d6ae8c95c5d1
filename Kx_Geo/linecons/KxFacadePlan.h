#pragma once
// KxFacadePlan: the layout of the facade elevation control plan. Sheet coordinates are metres of the facade:
// sheet x = station - X0, sheet y = height - Y0. The height band of the facade points is raised by 1.15 m at the top
// and widened to at least 10 m; its bottom becomes a whole metre 1.5 m lower (rounded, halves away from zero, a
// positive odd value lowered by one). The sheet holds a 7.5 m margin left of the first station and a 3 m base band
// below the bottom; ticks stand at the facade's vertices (or elements), grid crosses every 5 m inside the ranges.
//
// No UI; any thread.

#include "linecons/KxLineDefLine.h"

#include <optional>
#include <vector>

class KxFacadePlan
{
public:
    struct Layout
    {
        double left = 0.0;          ///< first station
        double right = 0.0;         ///< last station
        double widenedBottom = 0.0; ///< the bottom of the height band widened to 10 m
        double bottom = 0.0;        ///< the reference height of the base band
        double top = 0.0;
        double x0 = 0.0; ///< sheet origin
        double y0 = 0.0;
        double width = 0.0;
        double height = 0.0;
        std::vector<double> ticks;
        std::vector<double> gridStations;
        std::vector<double> gridHeights;
    };
    /// A facade point of the plan: its station and height.
    struct Point
    {
        double station = 0.0;
        double height = 0.0;
    };

    /// The ticks of a polyline facade: 0 at its first vertex, then the running plane length at every vertex.
    static std::vector<double> PolylineTicks(const KxLineDefLine& facade);
    /// The layout of the points over the facade's station range with its ticks (in order); none without points or
    /// ticks.
    static std::optional<Layout> Lay(const std::vector<Point>& points, double facadeFrom, double facadeTo,
                                     std::vector<double> ticks);
    /// The reference height of the base band under the bottom height of the widened band.
    static double BandBottom(double bottom);
    /// The multiples of 5 from (1 - trunc((from + 0.25) / -5)) * 5 while below trunc((to - 0.25) / 5) * 5 + 0.1.
    static std::vector<double> GridValues(double from, double to);
};
