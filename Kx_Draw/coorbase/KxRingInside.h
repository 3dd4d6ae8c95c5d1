#pragma once
// KxRingInside: whether a position lies inside a closed ring of corners in plan (even-odd rule, the last corner
// joined back to the first); a position within 1 mm of an edge counts as inside or outside as the caller says. The
// corners come from an accessor, so that a polyline's resolved coordinates and the vertices of a project's polyline
// share one test.

#include <algorithm>
#include <cmath>
#include <cstdint>

class KxRingInside
{
public:
    /// How near an edge a position lies on the border (m).
    static constexpr double kBorder = 0.001;

    /// corner(i), for i from 0 to n - 1, gives a corner with members x and y. borderInside 1: a position on the
    /// border is inside (else outside).
    template <class Corner>
    static int Test(std::int64_t n, const Corner& corner, double x, double y, int borderInside)
    {
        bool inside = false;
        for (std::int64_t i = 0; i < n; ++i) {
            const auto a = corner(i);
            const auto b = corner(i + 1 < n ? i + 1 : 0);
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double length2 = dx * dx + dy * dy;
            const double f =
                length2 > 0.0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
            if (std::hypot(x - (a.x + f * dx), y - (a.y + f * dy)) < kBorder) return borderInside == 1 ? 1 : 0;
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * dx / dy) inside = !inside;
        }
        return inside ? 1 : 0;
    }
};
