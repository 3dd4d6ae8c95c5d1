#pragma once
// KxFacadeAxes: what the facade tasks ask of the project's alignments - the alignment nearest to a click, the
// stations at which the control plan of an alignment facade gets its ticks (the start of every horizontal element and
// the last station) and the lowest elevation of its gradient.
//
// No UI; the project's thread.

#include <cstdint>
#include <optional>
#include <vector>

class KxAxes;
class KxLineAxis;

class KxFacadeAxes
{
public:
    /// The alignment whose foot of (x, y) lies on it (not on a prolongation) with the smallest offset not above the
    /// tolerance (m); -1 when there is none.
    static std::int64_t Nearest(const KxAxes& axes, double x, double y, double tolerance);
    /// The start station of every horizontal element, then the last station; empty without elements.
    static std::vector<double> Ticks(const KxLineAxis& axis);
    /// The lowest elevation of the gradient; none when the alignment has no vertical elements.
    static std::optional<double> Lowest(const KxLineAxis& axis);
};
