#pragma once
// KxDxfHatch: the boundaries and pattern of a DXF HATCH as the import draws them. Each boundary loop becomes a
// closed chain of points with bulges (line and circular-arc edges; a full circle as two half circles); a loop with
// an elliptic-arc or spline edge, with fewer edges than it claims, or with too few points (at most three without an
// arc) cannot be drawn. A loop of one edge is drawable when that edge is an arc (a circle). A loop
// whose first point lies inside another drawable loop of the same hatch is an island (a recess of the area) and is
// not drawn as an area of its own; the outermost loop (boundary flag 16) is drawn like any other. The pattern
// factor is the scale (25.4 times in metric drawings), doubled until it is at least 0.5.
// Object coordinates of the hatch's extrusion are turned into world coordinates; exactly (0, 0, -1) negates the
// bulges. Angles in degrees counter-clockwise. Pure; any thread.

#include "dxf/KxDxfGeometry.h"

#include <QString>

#include <vector>

struct DL_HatchEdgeData;

/// One boundary edge: 1 line (x1, y1)-(x2, y2), 2 circular arc (cx, cy, r, a1 to a2 in degrees, ccw), 3 elliptic
/// arc, 4 spline.
struct KxDxfHatchEdge
{
    int type = 1;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    double cx = 0.0, cy = 0.0, r = 0.0, a1 = 0.0, a2 = 0.0;
    bool ccw = true;
};

/// One loop as the import sees it.
struct KxDxfHatchBoundary
{
    KxDxfPath path;        ///< closed, world coordinates, z the hatch's elevation
    unsigned message = 0;  ///< 0 drawable; 5301 too few edges or points, 5303 elliptic arc, 5304 spline
    bool island = false;   ///< lies inside another drawable loop of the hatch (message 5302 where it is skipped)
};

class KxDxfHatch
{
public:
    /// The loops of a hatch: `edgeCounts[i]` edges of loop i, taken one after the other from `edges` (a loop
    /// claiming more edges than are left cannot be drawn and takes the rest).
    static std::vector<KxDxfHatchBoundary> Boundaries(const std::vector<int>& edgeCounts,
                                                      const std::vector<KxDxfHatchEdge>& edges, double elevation,
                                                      const KxDxfExtrusion& n);
    /// The edge of the reading library's record (whose arc angles are in radians).
    static KxDxfHatchEdge EdgeOfRecord(const DL_HatchEdgeData& d);
    /// The pattern name: "SOLID" for a solid fill, "STANDARD" for an empty name, else the name trimmed.
    static QString PatternName(bool solid, const QString& name);
    /// The pattern factor (1 for a solid fill; the scale, 1 below 1e-8, times 25.4 in a metric drawing) doubled
    /// until it is at least 0.5; `doublings` (may be null) gets how often.
    static double PatternFactor(bool solid, double scale, bool metric, int* doublings);
};
