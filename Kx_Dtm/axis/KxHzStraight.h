#pragma once
// KxHzStraight: a straight plan element reduced to what its point evaluation reads (start point, unit tangent,
// stations, end point and end tangent), evaluated by the very floating-point operations of
// KxHzElement::GetPosition, for callers that evaluate many short-lived straights a few times each (the crossings of
// a terrain model's lines with an alignment).
//
// On a straight the element's tangent series ends at its first term: a point on the element is start + u·T with
// u = s − s1, its tangent T and its curvature +0; before and after the element the point lies on the end tangents.
// Terms that the series adds besides are signed zeros, which change no sum that is not zero itself. A straight is
// therefore held only when that is so for every evaluation: curvatures +0, no coordinate of the start point zero
// or not finite, no tangent component −0 (a component +0 stays +0 whatever zero is added to it) or not finite, a
// tangent of length 1 within the series' own test, a length of at least 1 mm (shorter elements are refused by the
// series). An evaluation on the element whose point has a coordinate zero, or whose station is not finite, is not
// repeated: the straight then marks itself as left, and its caller asks the element itself instead.
//
// Stations and coordinates in metres, bearings in gon; offsets positive to the right, as in KxHzElement.

#include "axis/KxHzElement.h"
#include "geometry/KxPoint.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

class KxHzStraight
{
public:
    /// The tangents of segment directions set before, by the exact differences (Δx, Δy) they come from (the bearing
    /// and its tangent depend on nothing else): a terrain model from a grid has a handful of line directions, each
    /// of which then costs its trigonometry once. Direct-mapped, so a miss costs one comparison.
    class Directions
    {
    public:
        /// The tangent kept for (Δx, Δy), bit for bit; false when none is.
        bool Find(double dx, double dy, KxPoint& tangent) const;
        void Keep(double dx, double dy, const KxPoint& tangent);

    private:
        struct Entry
        {
            std::uint64_t dx = 0;
            std::uint64_t dy = 0;
            KxPoint tangent{0.0, 0.0};
            bool kept = false;
        };
        static std::size_t Slot(std::uint64_t dx, std::uint64_t dy);
        std::array<Entry, 16> m_entries{};
    };

    /// The straight of the element; false when the element is none of the form described above.
    bool SetFromElement(const KxHzElement& element);
    /// The straight from (x1, y1) to (x2, y2) from station 0, as the alignment makes it for the crossings of a
    /// segment: its length √(Δx² + Δy²), its bearing normalised to 0..400 gon and the tangent of that (from and
    /// into the directions when given); false when that element would be refused or is none of the form described
    /// above.
    bool SetFromSegment(double x1, double y1, double x2, double y2, Directions* directions = nullptr);

    /// KxHzElement::GetPosition of the straight: the point at station s (m) and offset d (m), the unit tangent and
    /// the curvature (+0); always 0 (on the element or extrapolated). Marks the straight as left where the
    /// element's own evaluation might differ.
    int GetPosition(double s, double d, KxPoint& point, KxPoint& tangent, double* curvature = nullptr) const
    {
        if (s < m_s1 - 0.001) {
            point = KxPoint(m_start.x - (m_s1 - s) * m_tangent.x, m_start.y - (m_s1 - s) * m_tangent.y);
            tangent = m_tangent;
        } else if (s > m_s2 + 0.001) {
            point = KxPoint(m_end.x + (s - m_s2) * m_endTangent.x, m_end.y + (s - m_s2) * m_endTangent.y);
            tangent = m_endTangent;
        } else {
            const double u = s - m_s1;
            point = KxPoint(m_start.x + m_tangent.x * u, m_start.y + m_tangent.y * u);
            tangent = m_tangent;
            if (!(std::fabs(u) <= 1e255) || point.x == 0.0 || point.y == 0.0) m_left = true;
        }
        if (curvature) *curvature = 0.0;
        point.x += d * tangent.y;
        point.y -= d * tangent.x;
        return kHzOnElement;
    }

    /// Whether an evaluation since the straight was set was one the element might give otherwise.
    bool Left() const { return m_left; }
    double GetStartStation() const { return m_s1; }
    double GetEndStation() const { return m_s2; }

private:
    /// Whether the straight as set is of the form described above.
    bool Holds() const;

    KxPoint m_start{0.0, 0.0};
    KxPoint m_tangent{0.0, 1.0};
    KxPoint m_end{0.0, 0.0};
    KxPoint m_endTangent{0.0, 1.0};
    double m_s1 = 0.0;
    double m_s2 = 0.0;
    mutable bool m_left = false;
};
