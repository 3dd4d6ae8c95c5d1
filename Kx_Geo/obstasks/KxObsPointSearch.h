#pragma once
// KxObsPointSearch: finds the points whose geometry matches one measured value, to find the points behind an
// observation whose point names are wrong - point pairs at a horizontal or slope distance, ordered pairs with a
// height difference or a GNSS baseline vector, and single points in a direction from a station.
//
// Units: metres and gon; x east, y north, bearings clockwise from north. Validity bits as the point store's: 1 and
// 2 the position, 4 the height. Searches without a reference point cover all pairs: the distance searches through
// a plan grid (KxPlanGrid), the height search on the height order and the vector search on a sliding window of the
// X order, so none is quadratic unless the matches are. Matches come in the order of the sweep that the search
// dialogs list: by easting (distances), height (height differences) or X (vectors) of the first point, then of the
// second. After kMatchLimit matches the feedback is asked once whether to go on ("SeekDlg", text 22433); any
// answer but the first button ends the search with the matches found so far.

#include <QList>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxPointArray;

class KxObsPointSearch
{
public:
    struct Point
    {
        double x = 0, y = 0, z = 0; ///< m (the vector search takes geocentric X, Y, Z)
        std::uint32_t validity = 0; ///< 1|2 position, 4 height
    };
    struct Match
    {
        std::int64_t first = -1;  ///< the reference, station or first point (index into the points)
        std::int64_t second = -1; ///< the second point of a pair; -1 in the direction search
        double value = 0;         ///< distance or rise (m); the distance along the sight in the direction search
        double deviation = 0;     ///< measured minus found (m); the vector's length of difference; the offset
                                  ///< across the sight (m, positive to the right) in the direction search
        double angle = 0;         ///< direction search: given direction minus the point's bearing (gon, -200..200]
    };
    static constexpr qsizetype kMatchLimit = 1000;

    explicit KxObsPointSearch(std::vector<Point> points) : m_points(std::move(points)) {}
    /// The points of a store in its order, plan coordinates and heights as stored.
    static std::vector<Point> FromPointArray(KxPointArray& points);

    /// Pairs at distance D within tolerance T (L = max(D - T, 0) <= d <= D + T): horizontal distances over points
    /// with a position, spatial ones (spatial) over points with position and height. With a reference point
    /// (>= 0) the pairs (reference, i), else every unordered pair once.
    QList<Match> SeekDistance(double distance, double tolerance, bool spatial, std::int64_t reference,
                              KxFeedback& feedback) const;
    /// Ordered pairs (a, b) with D - |T| <= height(b) - height(a) <= D + |T| over points with a height.
    QList<Match> SeekHeightDifference(double rise, double tolerance, std::int64_t reference,
                                      KxFeedback& feedback) const;
    /// Ordered pairs (a, b) whose vector b - a matches delta component by component within |tolerance| (m), over
    /// points with position and height; the points hold geocentric coordinates.
    QList<Match> SeekVector(const double delta[3], const double tolerance[3], std::int64_t reference,
                            KxFeedback& feedback) const;
    /// The points with a position ahead of the station (along >= 0) within |across| <= T of the sight in direction
    /// `bearing` (gon), in point order; none without a placed station.
    QList<Match> SeekDirection(std::int64_t station, double bearing, double tolerance, KxFeedback& feedback) const;

private:
    class Collector;
    bool Has(std::int64_t index, std::uint32_t validity) const;
    std::vector<std::int64_t> SortedBy(std::uint32_t validity, double Point::*key) const;
    bool SeekDistanceFrom(std::int64_t a, double lower, double upper, bool spatial, double distance,
                          Collector& out) const;
    void SweepDistances(double lower, double upper, bool spatial, double distance, Collector& out) const;

    std::vector<Point> m_points;
};
