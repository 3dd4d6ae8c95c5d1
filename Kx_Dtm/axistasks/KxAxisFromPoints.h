#pragma once
// KxAxisFromPoints: a new alignment from a sequence of project points, as the point-sequence tasks build it: the
// bending-beam curve through the points (KxAxis::CreateSpline; optionally with given start and end bearings and a
// gradient through the points' heights), or the straights and arcs of the tangent polygon with a radius at each
// vertex (KxAxis::CreateTangentLine; a closed polygon, its first point repeated at the end, rounds its start with
// the radius of the last vertex). Store appends the alignment to the project's collection in one undo step and
// makes it the active one.
//
// Messages go to the feedback handed in under the module "AxisDlg" and the task's help id; the beam's own messages
// (module "Axis") reach it too, and only while the report flag is set. UI thread only.

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxesFacade;
class KxAxis;
class KxFeedback;
class KxProject;

class KxAxisFromPoints
{
public:
    /// The messages of the tasks (their string ids).
    enum Message : unsigned
    {
        kTooFewPoints = 16801,
        kNoPosition = 16813,
        kRadiusTooLarge = 16824,
    };
    /// A direction that is not given.
    static constexpr double kNoBearing = -999.999;
    /// The validity bits of a point with a position and with a height.
    static constexpr std::uint32_t kPositionBits = 0x03;
    static constexpr std::uint32_t kHeightBit = 0x04;

    /// One vertex of the sequence: its project point, position, height (when it has one) and radius (tangent
    /// polygon).
    struct Vertex
    {
        std::int64_t point = -1;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        bool hasHeight = false;
        double radius = 0.0;
    };

    /// Asks and tells through the feedback (not owned) with the task's help id.
    KxAxisFromPoints(KxFeedback& feedback, unsigned helpId);

    static const QString& Module();

    /// True when every point has a position; else message 16813.
    bool CheckPositions(const KxProject& project, const std::vector<std::int64_t>& points) const;
    /// The vertices of the points in order, up to the first negative index (radii 0).
    static std::vector<Vertex> Vertices(const KxProject& project, const std::vector<std::int64_t>& points);
    /// True when the name is a valid alignment name; else the alignment model's message.
    bool CheckName(const QString& name) const;

    /// The beam through the vertices from the start station; bearings in gon or kNoBearing. With report the beam's
    /// messages are shown. Null when it cannot be built.
    std::unique_ptr<KxAxis> Spline(const QString& name, const std::vector<Vertex>& vertices, double startStation,
                                   double startBearing, double endBearing, int report) const;
    /// The tangent polygon through the vertices with their radii; null after message 16824 (the radius of the
    /// vertex whose tangents are too short) or 16801.
    std::unique_ptr<KxAxis> Tangent(const QString& name, const std::vector<Vertex>& vertices,
                                    double startStation) const;
    /// The radii the tangent polygon is built with: the vertices' radii, and in a closed polygon of more than two
    /// vertices (first and last the same point) the last one's at both ends.
    static std::vector<double> TangentRadii(const std::vector<Vertex>& vertices);

    /// A gradient element per horizontal element i from the height of vertex i to that of vertex i + 1, without
    /// vertical curves; nothing (false) unless every vertex has a height and there is one element fewer than
    /// vertices.
    static bool AddGradient(KxAxis& axis, const std::vector<Vertex>& vertices);

    /// Appends the alignment to the collection with undo and activates it; its index, -1 when refused.
    std::int64_t Store(KxProject& project, KxAxesFacade& axes, std::unique_ptr<KxAxis> axis) const;

private:
    KxFeedback& m_feedback;
    unsigned m_helpId = 0;
};
