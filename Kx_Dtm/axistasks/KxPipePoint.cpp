/*
 * Places a surveyed point on the pipe's alignment, compares its height with the gradient and finds
 * terrain heights beside it for the cover. KxPipeTerrain::Prepare leaves alignments with extents
 * plus the vertices that fall in the band, and the points then only read them. For a point, Locate
 * comes first, as it stores the alignment, band and station that the terrain methods build on.
 * TerrainFromLines tries crossings and then vertices, TerrainFromDtm reads the model instead, and
 * GetCover works from the two sides they leave.
 */
#include "axistasks/KxPipePoint.h"

#include "api/KxDtm.h"
#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint3D.h"
#include "geometry/KxRect.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <cmath>

namespace kxpipepoint
{
constexpr double kUnset = 1e100;
constexpr double kUnlimited = 1e100;
constexpr std::uint32_t kHeightBit = 4;
/// The slack of the extent test between a terrain line and the perpendicular (m).
constexpr double kExtentSlack = 0.001;

/// The station range of the pipe's horizontal elements.
bool StationRange(const KxAxis& pipe, double* first, double* last)
{
    return pipe.GetMinMaxStation(first, last, 1) != 0;
}

/// The station and offset of (x, y) on the pipe within its range and the band; false when there is none (a result of
/// 0 or -1).
bool StationOf(const KxAxis& pipe, double x, double y, double left, double right, double* station, double* offset)
{
    double first = 0.0, last = 0.0;
    if (!StationRange(pipe, &first, &last)) return false;
    double result[2] = {};
    const int found = pipe.GetStation(x, y, first, last, left, right, result, nullptr);
    if (found == 0 || found == -1) return false;
    *offset = result[0];
    *station = result[1];
    return true;
}
} // namespace kxpipepoint

// ---- The prepared terrain lines -------------------------------------------------------------------------------

KxPipeTerrain::KxPipeTerrain() = default;
// Defined here, where KxAxis is complete: the header only declares it, and destroying the
// unique_ptr members needs the full type.
KxPipeTerrain::~KxPipeTerrain() = default;
KxPipeTerrain::KxPipeTerrain(KxPipeTerrain&&) noexcept = default;
KxPipeTerrain& KxPipeTerrain::operator=(KxPipeTerrain&&) noexcept = default;

void KxPipeTerrain::Prepare(const KxProject& project, const std::vector<std::int64_t>& lines, const KxAxis& pipe,
                            double left, double right)
{
    using namespace kxpipepoint;
    m_lines.clear();
    m_vertices.clear();
    for (const std::int64_t line : lines) {
        auto axis = std::make_unique<KxAxis>(QStringLiteral("AxisLine"));
        if (axis->CreateFromLine(project, line, 1, 0.0, 0.0)) {
            KxRect extent;
            axis->GetMinMaxBox(extent, 0.0, 0.0, -kUnlimited, kUnlimited);
            if (!extent.IsRectEmpty())
                m_lines.push_back({std::move(axis), extent.left, extent.bottom, extent.right, extent.top});
        }
        // Vertices are gathered even when no alignment came out of the line, but
        // TerrainFromVertices does nothing unless at least one line was prepared.
        const std::int64_t n = project.GetLineVertexCount(line);
        for (std::int64_t k = 0; k < n; ++k) {
            const std::int64_t point = project.GetLineVertex(line, k);
            if (point < 0 || (project.GetPointValidity(point) & kHeightBit) == 0) continue;
            const KxPoint3D p = project.GetPoint3D(point);
            Vertex vertex{p.x, p.y, p.z, 0.0};
            double station = 0.0;
            if (StationOf(pipe, p.x, p.y, left, right, &station, &vertex.offset)) m_vertices.push_back(vertex);
        }
    }
}

// ---- One point ------------------------------------------------------------------------------------------------

bool KxPipePoint::Locate(const KxAxis& axis, double bandLeft, double bandRight)
{
    pipe = &axis;
    left = bandLeft;
    right = bandRight;
    // A point outside the band fails here with pipe, left and right already set; when only the
    // gradient fails, station and offset are set as well and heightDifference keeps its old value.
    if (!kxpipepoint::StationOf(axis, x, y, left, right, &station, &offset)) return false;
    double elevation = 0.0;
    if (axis.GetVtElementCount() == 0 || !axis.GetElevation(station, &elevation)) return false;
    heightDifference = z - elevation;
    return true;
}

bool KxPipePoint::TerrainFromLines(const KxPipeTerrain& terrain)
{
    if (!pipe) return false;
    TerrainFromCrossings(terrain);
    if (!leftTerrain.IsSet() || !rightTerrain.IsSet()) TerrainFromVertices(terrain);
    return leftTerrain.IsSet() || rightTerrain.IsSet();
}

void KxPipePoint::TerrainFromCrossings(const KxPipeTerrain& terrain)
{
    using namespace kxpipepoint;
    double at[2] = {}, direction[4] = {};
    pipe->GetPosition(station, 0.0, at, direction, 1);
    // The perpendicular from offset left to right; its stations are the offsets.
    const double sine = direction[0], cosine = direction[1];
    // Offset o lies at (x + o · cosine, y − o · sine). With sine 0, cosine 1, foot (50, 20) and a
    // band of −5 to 5 the perpendicular runs from (45, 20) to (55, 20).
    const double startX = at[0] + left * cosine, startY = at[1] - left * sine;
    const double endX = at[0] + right * cosine, endY = at[1] - right * sine;
    KxAxis cross(QStringLiteral("Profile"));
    if (!cross.AddHzElement(startX, startY, direction[2] + 100.0, left, right, 0.0, 0.0, 1)) return;
    const double minX = std::min(startX, endX) - kExtentSlack, maxX = std::max(startX, endX) + kExtentSlack;
    const double minY = std::min(startY, endY) - kExtentSlack, maxY = std::max(startY, endY) + kExtentSlack;
    std::vector<KxPipeTerrainPoint> profile;
    KxDoubleArray lineStations, crossStations;
    for (const KxPipeTerrain::Line& line : terrain.Lines()) {
        if (line.right < minX || line.left > maxX || line.top < minY || line.bottom > maxY) continue;
        lineStations.RemoveAll();
        crossStations.RemoveAll();
        if (line.axis->IntersectAxis(cross, lineStations, crossStations, 0.0, 0.0, 0, 0) <= 0) continue;
        for (std::int64_t k = 0; k < lineStations.GetSize() && k < crossStations.GetSize(); ++k) {
            double height = 0.0;
            if (line.axis->GetVtElementCount() == 0 || !line.axis->GetElevation(lineStations[k], &height)) continue;
            profile.push_back({crossStations[k], height});
        }
    }
    std::stable_sort(profile.begin(), profile.end(),
                     [](const KxPipeTerrainPoint& a, const KxPipeTerrainPoint& b) { return a.offset < b.offset; });
    // In ascending order each negative offset overwrites the one before, so the nearest remains,
    // while the right side keeps its first. Offsets −3, −1, 0.5 and 2 give −1 on the left and 0.5
    // on the right.
    for (const KxPipeTerrainPoint& p : profile) {
        if (p.offset < 0.0)
            leftTerrain = p;
        else if (!rightTerrain.IsSet())
            rightTerrain = p;
    }
}

void KxPipePoint::TerrainFromVertices(const KxPipeTerrain& terrain)
{
    using namespace kxpipepoint;
    if (terrain.IsEmpty()) return;
    const bool haveLeft = leftTerrain.IsSet(), haveRight = rightTerrain.IsSet();
    double bestLeft = kUnset, bestRight = kUnset;
    KxPipeTerrainPoint leftCandidate, rightCandidate;
    double lastOffset = kUnset;
    for (const KxPipeTerrain::Vertex& v : terrain.Vertices()) {
        const double o = v.offset;
        // The distance is measured from the surveyed point, whereas the side comes from the
        // vertex's offset to the pipe.
        const double d = std::hypot(v.x - x, v.y - y);
        if (o >= 0.0 && !haveRight && d < bestRight) {
            bestRight = d;
            rightCandidate = {d, v.z};
            lastOffset = o;
        } else if (o < 0.0 && !haveLeft && d < bestLeft) {
            bestLeft = d;
            leftCandidate = {-d, v.z};
            lastOffset = o;
        }
    }
    if (lastOffset >= kUnset) return;
    // Only the side of the last improvement is filled. Vertices at offset 2 (d = 3), −1 (d = 2)
    // and 4 (d = 5) leave lastOffset at −1, since 5 does not beat 3, so the left side gets offset
    // −2 if the band reaches that far.
    if (lastOffset < 0.0) {
        if (leftCandidate.offset >= left) leftTerrain = leftCandidate;
    } else if (rightCandidate.offset <= right) {
        rightTerrain = rightCandidate;
    }
}

bool KxPipePoint::TerrainFromDtm(const KxDtm& dtm)
{
    if (!pipe) return false;
    double at[2] = {}, direction[4] = {};
    pipe->GetPosition(station, 0.0, at, direction, 1);
    double height = 0.0;
    // Takes the model height at the pipe's foot point, not at the surveyed x and y; on failure
    // both sides keep their values.
    if (!dtm.GetElevation(at[0], at[1], &height)) return false;
    leftTerrain = {0.0, height};
    rightTerrain = {0.0, height};
    return true;
}

double KxPipePoint::GetCover() const
{
    // Terrain at 102 and 104 over a point at z 100.5 gives 103 − 100.5 = 2.5 m of cover; a point
    // above the terrain gives a negative value.
    if (leftTerrain.IsSet() && rightTerrain.IsSet()) return (leftTerrain.height + rightTerrain.height) / 2.0 - z;
    if (leftTerrain.IsSet()) return leftTerrain.height - z;
    if (rightTerrain.IsSet()) return rightTerrain.height - z;
    return kxpipepoint::kUnset;
}
