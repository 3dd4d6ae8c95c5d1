#pragma once
// KxPointsBesideLine: the project points that lie beside a line within a lateral band (left of the line
// negative, right positive, in metres) and within the line's length, in their order along the line, as the task
// "Punkte hinzufügen" takes them into the line. A point counts by its nearest place on the line (on a straight
// leg or an arc); a point whose nearest place is an end of an open line lies outside its length. The candidates
// come from the store's rectangle grid along each leg, so that a line meets only the points near it.
//
// UI thread only.

#include <cstdint>
#include <vector>

class KxCoorBase;
class KxCoorLine;

class KxPointsBesideLine
{
public:
    /// One point found: its store index, station along the line and signed offset (m).
    struct Found
    {
        std::int64_t point = -1;
        double station = 0.0;
        double offset = 0.0;
    };

    /// The band [left, right]; with selectedOnly only the project's selected points are candidates.
    KxPointsBesideLine(double left, double right, bool selectedOnly);

    /// The points beside the line (its own vertex points left out), ascending by station.
    std::vector<Found> Find(KxCoorBase& project, KxCoorLine& line) const;
    /// Their store indices in the same order.
    std::vector<std::int64_t> FindIndices(KxCoorBase& project, KxCoorLine& line) const;

private:
    double m_left;
    double m_right;
    bool m_selectedOnly;
};
