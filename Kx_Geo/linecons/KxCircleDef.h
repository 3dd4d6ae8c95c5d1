#pragma once
// KxCircleDef: one circle of the line and circle constructions, computed from points of the project in one of six
// kinds: through three points in space, through three points, through two points with a signed radius, through two
// points with the tangent at the first, through a point with its tangent and a signed radius, and from its centre
// and a radius. A radius the user types is an observed value: with the reduction it goes into the plane of the
// coordinates (direction 1) at the mean height of the defining points before the circle is computed; a radius that
// comes from coordinates is corrected into the observation horizon (direction 0) for the report. A positive typed
// radius puts the centre right of the direction of travel, a negative one left.
//
// Metres, x east, y north; bearings and tangents in gon clockwise from north. Messages go to the feedback with the
// module tag "CutDlgs" (22615 a point is missing, 22616 a point of a circle in space has no height, 22617 the
// radius is missing or too small, 22618 the points coincide or lie in a line in space, 22573 no circle with these
// values).
//
// No UI; one thread at a time (the reduction keeps the reference system's cache).

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class KxFeedback;
class KxLineDefReduction;
class KxProject;

class KxCircleDef
{
public:
    static inline const char* const kModule = "CutDlgs";
    static constexpr unsigned kNotFound = 22615;
    static constexpr unsigned kNoHeight = 22616;
    static constexpr unsigned kNoRadius = 22617;
    static constexpr unsigned kCoincident = 22618;
    static constexpr unsigned kNoCircle = 22573;
    /// The picture of the messages.
    static constexpr unsigned kPicture = 1055;
    /// The full turn of the circle's length.
    static constexpr double kTwoPi = 6.283185306;

    enum class Kind
    {
        ThreeSpacePoints = 0,
        ThreePoints = 1,
        TwoPointsRadius = 2,
        TwoPointsTangent = 3,
        PointTangentRadius = 4,
        CentreRadius = 5,
    };
    /// The state of a circle; it doubles as the centre's validity bits (1 x, 2 y, 4 height).
    static constexpr int kNone = 0;
    static constexpr int kPlane = 3;
    static constexpr int kSpace = 7;

    /// A defining point as the project holds it.
    struct Point
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        std::uint32_t validity = 0; ///< 1 x, 2 y, 4 height
        std::int64_t index = -1;
        QString name;
        bool HasHeight() const { return (validity & 4u) != 0; }
    };
    /// What the user gave: per row a resolved point (none when the row's text names no point with a position), the
    /// typed signed radius and the tangent. Row 1 is the first point (the point, the centre); row 2 the second point
    /// (kinds 0 to 2); row 3 the third point (kinds 0, 1), the radius (kinds 2, 4) or the second point (kind 3).
    struct Input
    {
        Kind kind = Kind::ThreePoints;
        std::array<std::optional<Point>, 3> rows;
        double radius = 0.0;  ///< typed, signed (kinds 2, 4, 5)
        double tangent = 0.0; ///< gon (kinds 3, 4)
        bool reduce = false;
    };
    /// The circle computed.
    struct Circle
    {
        int state = kNone;
        double x = 0.0, y = 0.0, z = 0.0; ///< the centre; z only for a circle in space
        double radius = 0.0;              ///< in the plane of the coordinates, not negative
        double signedRadius = 0.0;        ///< kinds 2 and 4: the typed radius reduced (d'); kind 3: m (signed)
        double radiusObs = 0.0;           ///< the radius in the observation horizon, for the report
        double azimuth = 0.0;             ///< circle in space: bearing of the horizontal axis of its plane
        double zenith = 0.0;              ///< circle in space: elevation of the second axis of its plane
        double reductionHeight = 0.0;     ///< the height the last reduction or correction used
    };
    /// One horizontal element of the circle as an alignment: a full clockwise circle from its northernmost point.
    struct Alignment
    {
        double startX = 0.0, startY = 0.0;
        double startBearing = 100.0; ///< gon
        double startStation = 0.0, endStation = 0.0;
        double startCurvature = 0.0, endCurvature = 0.0;
        int elementType = 1;
    };

    /// reduction: the reference system's reductions (not owned); tolerance: the least distance of two defining
    /// points and the least typed radius (m); feedback: where the messages go (not owned).
    KxCircleDef(KxLineDefReduction& reduction, double tolerance, KxFeedback& feedback);

    /// Computes the circle of the input; the state 0 when the message of the failure was given, and then the row (1
    /// to 3) of the field that the message concerns in failedRow (0 none).
    Circle Compute(const Input& input);
    int FailedRow() const { return m_failedRow; }

    /// The bearing (gon, 0..400) of the circle's tangent at (x, y) in the clockwise sense: the radial bearing + 100.
    static double TangentBearing(const Circle& circle, double x, double y);
    /// The alignment of a plane circle (none for a circle in space, without a circle, or with radius 0).
    static std::optional<Alignment> AlignmentOf(const Circle& circle);
    /// The project point of the index when it has a position; none otherwise.
    static std::optional<Point> PointOf(const KxProject& project, std::int64_t index);

private:
    Circle TwoPointsRadius(const Input& input);
    Circle TwoPointsTangent(const Input& input);
    Circle PointTangentRadius(const Input& input);
    Circle CentreRadius(const Input& input);
    Circle ThreePoints(const Input& input);
    Circle ThreeSpacePoints(const Input& input);

    /// The points of the rows in order, or the message 22615 for the first one missing.
    bool Resolve(const Input& input, int count, std::array<Point, 3>& points);
    Circle Fail(unsigned textId, int row);
    /// The mean height of the points that have one, else the site level.
    double MeanHeight(const Point* points, int count) const;
    /// A typed signed distance reduced into the plane of the coordinates at the centre (sign kept).
    double ReduceTyped(double x, double y, double height, double distance) const;
    /// A distance from coordinates corrected into the observation horizon at the centre (sign kept).
    double CorrectFromCoords(double x, double y, double height, double distance) const;

    KxLineDefReduction& m_reduction;
    double m_tolerance;
    KxFeedback& m_feedback;
    int m_failedRow = 0;
};
