#pragma once
// KxSlopeElements: slope elements (type 7) as a whole - scaling them, computing their hatch lines again and walking
// their points. A slope keeps both edge lines, the hatch lines and the settings that made them: line-type factor,
// spacing in millimetres on the plan (0.01 or more fixed, less dynamic, -1 never scaled), ratio of a short line and
// the edge-drawing flag. Static functions only; KxDrawSheet offers them as its own.

#include "drawing/KxDrawBase.h"
#include "utilities/KxArrays.h"

#include <cstdint>
#include <functional>
#include <vector>

class KxSlopeElements
{
public:
    /// The stored vertices (x, y, z) of both polylines behind each other in arrays with room to close rings.
    struct EdgeArrays
    {
        std::vector<double> x, y, z;
        int n1 = 0;
        int n2 = 0;

        EdgeArrays(const tagDRAWDESC* line1, const tagDRAWDESC* line2);
        int Capacity() const { return static_cast<int>(x.size()); }
    };

    /// Scales the element in place about (cx, cy) along axes turned by `angle` (radians); unequal factors
    /// (by more than 1e-6) drop the arcs of the edges; elevations stay. With scaleStyle the style follows fx.
    static void ScaleSlope(tagDRAWDESC* e, double fx, double fy, double fz, double cx, double cy, double angle,
                           int scaleStyle);
    /// Multiplies the line-type factor by |factor| and the spacing too unless it is -1.
    static void ScaleSlope(tagDRAWDESC* e, double factor);
    /// A new slope element (the caller's) with the hatch lines computed again at the best reference position
    /// (the one of 0.5, 0.45 .. 0.05, 0.55 .. 0.95 with the most lines); null when memory is short.
    static tagDRAWDESC* ReCalcSlope(const tagDRAWDESC* e);
    /// The hatch lines of two edge polylines into the arrays (spacing in millimetres, minimum spacing 0.2
    /// sheet units, lower end not preferred); the number of x values.
    static std::int64_t GetSlopes(double position, KxDoubleArray* x, KxDoubleArray* y, KxDoubleArray* z,
                                  const tagDRAWDESC* line1, const tagDRAWDESC* line2, double spacing, double ratio);
    /// Calls f with every point (x, y, z places) of a slope: both edge lines and both ends of every hatch line.
    static void ForEachSlopePoint(tagDRAWDESC* e, const std::function<void(double*)>& f);
};
