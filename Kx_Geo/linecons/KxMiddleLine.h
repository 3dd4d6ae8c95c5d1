#pragma once
// KxMiddleLine: the geometry of the line halfway between two polylines. The vertices of both lines are paired in
// order after the user's unchecked vertices are left out: the i-th middle vertex is the midpoint of the i-th
// vertices, with a height by the height rule, and the segment after it is an arc of the mean radius where both
// lines have arcs there that turn the same way and are of the same kind (short or long), else straight. Line 2 is
// reversed first when it runs against line 1 (its vertex nearest to line 1's start comes after the one nearest to
// line 1's end).
//
// Conventions: metres, x east, y north; a height of 1e100 is not set. A bulge is tan(sweep / 4) of the arc from a
// vertex to the next one, positive counter-clockwise (KxDrawArcs); a signed radius is positive clockwise.
//
// No UI; any thread.

#include <QString>
#include <cstdint>
#include <vector>

class KxProject;

class KxMiddleLine
{
public:
    static constexpr double kNoHeight = 1e100;

    /// The height rule (the setting ZMODE).
    enum HeightRule
    {
        kMeanHeight = 0,
        kLowerHeight = 1,
        kHigherHeight = 2,
        kHeightOfLine1 = 3,
        kHeightOfLine2 = 4,
    };

    struct Vertex
    {
        double x = 0.0;
        double y = 0.0;
        double z = kNoHeight;
        double bulge = 0.0;      ///< of the arc to the next vertex; 0 straight
        std::int64_t point = -1; ///< the project point of the vertex, -1 for an entry without a point
        QString name;            ///< the point's name, trimmed

        bool HasHeight() const { return z < 1e99; }
    };

    /// One pair of vertices and its middle vertex (whose point and name are not set yet).
    struct Pair
    {
        Vertex first;
        Vertex second;
        Vertex middle;
    };

    /// An arc of a segment as a polyline stores it: signed radius (m, positive clockwise; 0 straight) and the
    /// long-arc mark (180 degrees or more).
    struct Arc
    {
        double radius = 0.0;
        bool longArc = false;
    };

    /// The vertices of the project's polyline with their arcs as bulges; empty when a vertex has no position.
    static std::vector<Vertex> FromProject(const KxProject& project, std::int64_t line);
    /// 1 when every vertex of the polyline has a position (and it has two vertices at least).
    static bool IsFull2D(const KxProject& project, std::int64_t line);

    /// The index of the vertex nearest to (x, y); the first of equally near ones; -1 for no vertex.
    static int NearestVertex(const std::vector<Vertex>& line, double x, double y);
    /// True when line 2 runs against line 1 and is to be reversed.
    static bool RunsAgainst(const std::vector<Vertex>& line1, const std::vector<Vertex>& line2);
    /// The line in the other direction, every arc turning the other way.
    static std::vector<Vertex> Reversed(const std::vector<Vertex>& line);
    /// The vertices whose mark is set (a vertex without a mark counts as kept); an arc that ended at a vertex left
    /// out becomes a straight segment.
    static std::vector<Vertex> Kept(const std::vector<Vertex>& line, const std::vector<bool>& keep);

    /// The pairs of the two lines (the shorter count; the rest of the longer line stays unpaired) with their middle
    /// vertices.
    static std::vector<Pair> PairUp(const std::vector<Vertex>& line1, const std::vector<Vertex>& line2, int heightRule);
    /// The height of a middle vertex by the rule; kNoHeight when the rule's vertices have none.
    static double MiddleHeight(const Vertex& a, const Vertex& b, int heightRule);

    /// The arc of the segment from a to b with a's bulge.
    static Arc ArcOf(const Vertex& a, const Vertex& b);
    /// The arcs of the segments of the middle line, one per pair but the last.
    static std::vector<Arc> MiddleArcs(const std::vector<Pair>& pairs);
};
