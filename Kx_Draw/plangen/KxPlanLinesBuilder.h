#pragma once
// KxPlanLinesBuilder: the lines kind of a site plan. It draws every polyline of a switched-on object type that has
// a vertex inside the plan rectangle (and is visible unless all lines are asked for): open lines as lines, closed
// lines of a type with a fill pattern as areas (with a border line of their own unless AREAONLY), with splines,
// names and gaps around the point symbols as the line options say. Lines go to the object type's layer or the one
// layer, through the line mask; areas through the area mask.

#include "plangen/KxPlanLinesParams.h"

#include <cstdint>
#include <vector>

struct KxPlanBuild;

class KxPlanLinesBuilder
{
public:
    KxPlanLinesBuilder(KxPlanBuild& build, const KxPlanLinesParams& params);

    /// Draws the lines; progress only at the end (start + share). 1 to go on, 0 when the user stopped or the sheet
    /// refused an element.
    int Draw(double start, double share);

private:
    /// 1 when a vertex of the line lies in the plan rectangle.
    bool Reaches(std::int64_t line) const;
    int DrawLine(std::int64_t line, const std::vector<double>& symbolSizes, double nameHeight);

    KxPlanBuild& m_build;
    KxPlanLinesParams m_params;
};
