#pragma once
// KxPipePoint: one surveyed point of a laid pipe, checked against the pipe's design alignment: its station and offset
// within the offset band, its height difference from the gradient, and for a seam point ("Nahtpunkt") the terrain
// to the left and right of the pipe from which its cover follows.
//
// Terrain from polylines: the terrain lines cross the pipe's perpendicular at the point's station from offset `left`
// to `right`; the nearest crossing with a height on each side gives that side's terrain (left: the last with a
// negative offset, right: the first with offset 0 or more). When a side is missing, the nearest vertex of the
// terrain lines within the band stands in for one side: the side of the last nearer vertex met, within the band.
// The terrain lines are prepared once per computation (KxPipeTerrain): their alignments, extents and the vertices'
// stations on the pipe. Terrain from the model: its height at the pipe's point, on both sides.
//
// Units: metres, offsets positive to the right of the direction of stationing; 1e100 = not set. UI thread only.

#include "objects/KxObjectType.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxis;
class KxDtm;
class KxProject;

/// A terrain height beside the pipe: its offset (or signed distance) and height (m); not set at start.
struct KxPipeTerrainPoint
{
    double offset = 1e100;
    double height = 1e100;
    bool IsSet() const { return height < 1e99; }
};

/// The terrain polylines of one computation, prepared against the pipe alignment.
class KxPipeTerrain
{
public:
    /// One terrain line as an alignment with the gradient through its vertex heights, and its extent (m).
    struct Line
    {
        std::unique_ptr<KxAxis> axis;
        double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
    };
    /// A vertex with a height whose foot on the pipe lies within the station range and the band.
    struct Vertex
    {
        double x = 0.0, y = 0.0, z = 0.0;
        double offset = 0.0;
    };

    KxPipeTerrain();
    ~KxPipeTerrain();
    KxPipeTerrain(KxPipeTerrain&&) noexcept;
    KxPipeTerrain& operator=(KxPipeTerrain&&) noexcept;

    /// The polylines of the project (indices) against the pipe and its band left..right.
    void Prepare(const KxProject& project, const std::vector<std::int64_t>& lines, const KxAxis& pipe, double left,
                 double right);
    const std::vector<Line>& Lines() const { return m_lines; }
    const std::vector<Vertex>& Vertices() const { return m_vertices; }
    bool IsEmpty() const { return m_lines.empty(); }

private:
    std::vector<Line> m_lines;
    std::vector<Vertex> m_vertices;
};

class KxPipePoint
{
public:
    KxPipePoint() = default;

    /// Seeks the station within the pipe's station range and the band left..right and the gradient height there;
    /// false when either fails (the point is then left out).
    bool Locate(const KxAxis& pipe, double left, double right);
    /// The terrain beside the pipe from the prepared terrain lines; true when a side was found.
    bool TerrainFromLines(const KxPipeTerrain& terrain);
    /// The model's height at the pipe's point on both sides; true when the model has one.
    bool TerrainFromDtm(const KxDtm& dtm);
    /// The mean terrain height minus z (one side: its height minus z); 1e100 without terrain.
    double GetCover() const;

    QString name;
    std::uint32_t validity = 0;
    double x = 0.0, y = 0.0, z = 0.0;
    tag_OBJINFO info;
    double station = 1e100;
    double offset = 1e100;
    /// z minus the gradient height.
    double heightDifference = 1e100;
    /// The distance in space to the previous point in station order.
    double length3D = 1e100;
    double left = 0.0, right = 0.0;
    KxPipeTerrainPoint leftTerrain;
    KxPipeTerrainPoint rightTerrain;
    bool seam = false;
    const KxAxis* pipe = nullptr;

private:
    void TerrainFromCrossings(const KxPipeTerrain& terrain);
    void TerrainFromVertices(const KxPipeTerrain& terrain);
};
