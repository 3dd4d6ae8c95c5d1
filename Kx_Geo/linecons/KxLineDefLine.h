#pragma once
// KxLineDefLine: a plane line of the line constructions, as the line definition hands it to its task: a copy of a
// project polyline, a straight from point A to point E (turned about A by a rotation: then a straight of the length
// A-E from A in the turned direction), or a straight through A with a bearing. Vertices keep their point index
// (-1 for a computed vertex) and their height when the point has one. An open line counts as extended beyond both
// ends wherever a construction asks for it; a closed line is not. Metres, x east, y north, bearings in gon clockwise
// from north, offsets and parallel distances positive to the right of the line's direction.
//
// No UI; any thread.

#include "geometry/KxPoint.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class KxProject;

class KxLineDefLine
{
public:
    /// How the line was defined.
    enum class Kind
    {
        Polyline,
        Straight, ///< from A to E, turned by a rotation when it carries a bearing
        Bearing,  ///< through A with a bearing
    };
    struct Vertex
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        bool hasHeight = false;
        std::int64_t point = -1; ///< the project point of the vertex, -1 for a computed one
    };
    /// A plan position referred to the line.
    struct Foot
    {
        int segment = 0;      ///< the segment of the foot: vertices segment and segment + 1 (closed: wrapping)
        double station = 0.0; ///< along the line from its start; negative before it, beyond Length() after the end
        double along = 0.0;   ///< from the segment's start vertex to the foot
        double offset = 0.0;  ///< right of the line's direction positive
        KxPoint foot;
    };
    /// The length a straight through A with a bearing gets: it has no end, its second vertex only gives the direction.
    static constexpr double kBearingLength = 100.0;

    /// The polyline of the project (its arcs taken as chords); none for fewer than two distinct vertices or a vertex
    /// without position.
    static std::optional<KxLineDefLine> FromPolyline(const KxProject& project, std::int64_t line);
    /// The straight from A to E; with a rotation other than 0 (gon) the straight of the length A-E from A, turned
    /// clockwise about A. None when A or E has no position or both coincide.
    static std::optional<KxLineDefLine> Straight(const KxProject& project, std::int64_t a, std::int64_t e,
                                                 double rotation);
    /// The straight through A with the bearing (gon); none when A has no position or the bearing is not finite.
    static std::optional<KxLineDefLine> ThroughBearing(const KxProject& project, std::int64_t a, double bearing);
    /// A line of the vertices as given (at least two distinct), for computed lines.
    static std::optional<KxLineDefLine> FromVertices(std::vector<Vertex> vertices, bool closed, Kind kind,
                                                     const QString& name);

    Kind GetKind() const { return m_kind; }
    const QString& GetName() const { return m_name; }
    bool IsClosed() const { return m_closed; }
    const std::vector<Vertex>& Vertices() const { return m_vertices; }
    /// The bearing (gon, 0..400) of a turned straight or of a straight with a bearing; none for other lines.
    std::optional<double> GetAzimuth() const { return m_azimuth; }
    /// The number of segments (a closed line has one more, back to its start).
    int SegmentCount() const;
    /// The start and end vertex of the segment.
    const Vertex& SegmentStart(int segment) const;
    const Vertex& SegmentEnd(int segment) const;
    /// The plane length along all segments.
    double Length() const;
    /// The station of the segment's start vertex.
    double StationOfSegment(int segment) const;
    /// The plan position at the station; before the start and after the end of an open line along its first and
    /// last segment (a closed line: clamped to its ends).
    KxPoint PositionAt(double station) const;
    /// The position referred to the line: the foot on the nearest segment (an open line: before its start and after
    /// its end along the first and last segment when that is nearer). None for an unset position.
    std::optional<Foot> Refer(double x, double y) const;
    /// The parallel at the distance d (right positive): every segment shifted, consecutive ones joined where their
    /// shifted lines meet. None when |d| is below the tolerance or a corner cannot be joined (a reversal). Heights and
    /// point indices stay with their vertices; a straight keeps its bearing.
    std::optional<KxLineDefLine> Parallel(double d, double tolerance) const;
    /// The mean height of the vertices of the line's points that have one; none without any.
    std::optional<double> MeanHeight() const;
    /// The number of vertices with a height.
    int HeightCount() const;

private:
    KxLineDefLine() = default;

    std::vector<Vertex> m_vertices;
    bool m_closed = false;
    Kind m_kind = Kind::Polyline;
    std::optional<double> m_azimuth;
    QString m_name;
};
