#pragma once
// KxCutLines: the intersections of two plane lines. An open line counts as extended beyond both of its ends (along
// its first and last segment), a closed line does not; parallel segments give no point. Each intersection keeps
// its station on both lines (negative before a line's start, beyond its length after its end), in the order of
// their stations on line 1. Heights interpolate linearly between the vertices of the segment a station lies on,
// and extrapolate along the first or last segment beyond the ends.
//
// No UI; any thread.

#include "linecons/KxLineDefLine.h"

#include <optional>
#include <vector>

class KxCutLines
{
public:
    /// One intersection.
    struct Cut
    {
        double x = 0.0;
        double y = 0.0;
        double station1 = 0.0; ///< on line 1
        double station2 = 0.0; ///< on line 2
    };

    /// The intersections of the two lines; points closer than the tolerance (m) to one found before are one.
    static std::vector<Cut> Intersect(const KxLineDefLine& line1, const KxLineDefLine& line2, double tolerance);
    /// The height at the station of the line; none when a vertex of its segment has no height.
    static std::optional<double> InterpolateHeight(const KxLineDefLine& line, double station);
};
