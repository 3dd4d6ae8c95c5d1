#pragma once
// KxAutoLineSearch: the automatic point chain of the polyline dialog. From a start point it walks from point to
// point: each next point is the nearest candidate within the plan radius r (and, with heights, the height
// difference dz; the distance is then the 3D distance, below sqrt(r² + dz²)) that lies strictly inside the
// opening angle ±halfAngle (gon) around the direction of travel (the bearing of the last step; at the start the
// given bearing, or any direction without one), and that is neither in the chain already nor a point of the
// line being edited.
//
// Candidates are the project's points with a position (with heights: and a valid height), all of them or only
// the selected ones. Of equally near candidates the first in the easting order (east, then point index) after
// the current point wins, then the last one before it, as a scan outward from the current point's place in that
// order meets them. The candidates of a step come from the point store's grid (GetPointsInRects) over the square
// of side 2r around the current point, so a step looks at the points near it only, however large the project.
//
// Distances and coordinates in metres, x east, y north; bearings in gon clockwise from north.

#include <cstdint>
#include <unordered_set>
#include <vector>

class KxPointArray;

class KxAutoLineSearch
{
public:
    struct Criteria
    {
        /// r: the largest plan distance to the next point (m).
        double maxDistance = 25.0;
        /// dz: the largest height difference to the next point (m), only with useHeight.
        double maxHeightDifference = 5.0;
        /// Half the opening angle around the direction of travel (gon).
        double halfAngle = 50.0;
        bool useHeight = false;
        /// Only the selected points are candidates.
        bool selectedOnly = false;
        /// Below these (m) a candidate is the start point itself (the project's position and height tolerances).
        double positionTolerance = 0.001;
        double heightTolerance = 0.001;
    };

    KxAutoLineSearch(KxPointArray& points, const Criteria& criteria);

    /// The chain from the start point (real index) with the start bearing (gon; -1 for none): the found points in
    /// chain order, the start not included. `excluded`: the points of the line being edited, never taken.
    /// *nearStart (when given) false when no candidate lies within sqrt(r² + dz²) (r with useHeight off) plus the
    /// tolerances of the start; the chain is empty then.
    std::vector<std::int64_t> Run(std::int64_t start, double bearing, const std::vector<std::int64_t>& excluded,
                                  bool* nearStart = nullptr);

    /// The bearing from (x1, y1) to (x2, y2) in gon, 0 to 400.
    static double Bearing(double x1, double y1, double x2, double y2);

private:
    /// A point of the store as the search sees it.
    struct Place
    {
        std::int64_t index = -1;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        bool hasHeight = false;
    };
    /// Where the scan of a step starts in the easting order: at `origin` (included or not).
    struct Step
    {
        Place current;
        Place origin;
        bool originIncluded = false;
        /// -1 when none.
        double direction = -1.0;
    };

    /// The place of a candidate point; false when the point is no candidate.
    bool Candidate(std::int64_t index, Place* place) const;
    /// The candidates whose position lies in the square of half side `reach` around (x, y).
    std::vector<Place> Near(double x, double y, double reach) const;
    /// The nearest candidate to the start by plan distance within the search radius plus the tolerances; false
    /// when none.
    bool NearestToStart(const Place& start, Place* nearest) const;
    /// The next point of the chain, false when none.
    bool Next(const Step& step, const std::unordered_set<std::int64_t>& taken, Place* next) const;
    /// Easting order: east, then the point index.
    static bool Before(const Place& a, const Place& b);

    KxPointArray& m_points;
    Criteria m_criteria;
    /// The search radius: sqrt(r² + dz²) with heights, else r.
    double m_radius = 0.0;
};
