#pragma once
// KxGeoidGridCell: the grid cell around a point as a geoid grid file gives it: the point and the four nodes of the
// cell, each with its position and undulation (m). Positions are whole seconds of arc for the GCG and EGG97 grids
// and degrees for CHGEO04. InterpolateCell combines the four values into the undulation at the point by their
// inverse distances; a node within 1 unit of the point's metric distance gives its own value unchanged.

struct KxGeoidGridCell
{
    struct Node
    {
        double longitude = 0.0; ///< seconds of arc (GCG, EGG97) or degrees (CHGEO04)
        double latitude = 0.0;  ///< same unit
        double value = 0.0;     ///< undulation (m)
    };
    enum Corner
    {
        kSouthWest = 0,
        kSouthEast = 1,
        kNorthWest = 2,
        kNorthEast = 3,
    };
    Node point;       ///< the point (its value unused)
    Node corners[4];  ///< in the order of Corner

    /// The undulation (m) at the point: the value of the first corner (south-west, south-east, north-west,
    /// north-east) that lies less than 1 "metre" away, else Σ(vᵢ/dᵢ) / Σ(1/dᵢ). Distances are taken with
    /// ρ = earthRadius / 57.2957795 / 3600 metres per unit of the positions and the meridian convergence of
    /// `latitude` (degrees); so for cells in degrees they come out 3600 times too small, and a node within about
    /// 3.6 km gives its value (the grids' own convention).
    static double InterpolateCell(const KxGeoidGridCell& cell, double latitude, double earthRadius);
};
