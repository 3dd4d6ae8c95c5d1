#pragma once
// KxFrameGrid: the coordinate grid of a plan frame - grid crosses (or full grid lines, when the arm is at least half
// the interval) inside the map area at whole multiples of the grid interval in world coordinates, a tick across the
// grid margin where each grid line leaves the map area, and the grid number (the coordinate shortened to its last
// digit groups) at each tick. After both families of lines the plan data and the north arrow follow (KxFrameEdge).
//
// Sheet coordinates are centimetres on the frame sheet, world coordinates metres (x east, y north). The grid
// transformation is six values as the static KxDrawBase::UtmToPlan takes them: [0], [1] the world coordinates of the
// frame sheet's origin, [2] = 100 k cos a, [3] = 100 k sin a, [4] = -[3], [5] = [2], k the plan sheet's horizontal
// scale and a the plan's rotation plus the placement rotation (degrees). At most 1000 lines per family; the crosses
// of a line are found by stepping along it. Stateless; UI thread only (the sheet's drawing state).

#include "sheet/KxFrameEdge.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxDrawBase;
class KxDrawSheet;
class KxParams;
class KxPolyVertexArray;
class KxRect;
class KxDoubleArray;
class KxIntArray;

class KxFrameGrid
{
public:
    /// Draws both families of grid lines on the layer "GITTER", clipped to the sheet up to the plan frame's upper
    /// right corner, then the margin data (KxFrameEdge::DrawMargin). `place` is the placement array ([1], [2] the
    /// placement point on the plan, [3] its rotation in degrees); `adaptToFolds` counts the placement rectangle's
    /// offset in the adapted one. 1 drawn, 0 when the interval is 0 or a text or line could not be added.
    static int DrawGrid(KxDrawBase& sheet, const KxParams& params, const KxDrawSheet& plan, const double place[10],
                        int asViewport, const KxRect& adapted, const KxRect& placement, int adaptToFolds,
                        KxFrameEdge::AngleText angleText = nullptr);
    /// One family of grid lines for the values first, first + C, ... up to last (C the interval R33 in world
    /// metres, |[2], [3]| the sheet centimetres per metre): constant northing running from `runStart` to `runEnd`
    /// in easting, or, when runStart > runEnd, constant easting running in northing. 1 drawn, 0 when a text or a
    /// line could not be added.
    static int DrawGridLine(KxDrawBase& sheet, const KxParams& params, const double trans[6], double interval,
                            double armLength, double first, double last, double runStart, double runEnd);
    /// The crossings of the line with the polygon (KxDrawBase::CalcIntersection with the polygon first), all lists
    /// sorted together by the position along the line; edges receives the polygon's edge index of each crossing
    /// and lineSegments the line's (either may be null). Their count.
    static std::int64_t IntersectLineRect(const KxPolyVertexArray& polygon, const KxPolyVertexArray& line,
                                          KxDoubleArray& xs, KxDoubleArray& ys, KxDoubleArray& polygonStations,
                                          KxDoubleArray& lineStations, KxIntArray* edges, KxIntArray* lineSegments);
    /// The grid number of a coordinate by the digit format R39 = g.d: the digits of g give the widths of the digit
    /// groups from the right (a 0 passed over), one blank between groups, digits left of them dropped; d decimals.
    /// R39 below 1 writes the integer part ungrouped. "12 350" for 5712350 with R39 = 23.
    static QString SetGridNumber(const KxParams& params, double value);
};
