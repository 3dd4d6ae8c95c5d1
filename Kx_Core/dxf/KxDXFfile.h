#pragma once
// KxDXFfile: helpers of the DXF format shared by the DXF readers and the pass-through transformer.

class KxDXFfile
{
public:
    /// Converts the point (x, y, z in/out) by the arbitrary-axis rule of the DXF format for the extrusion
    /// direction (ex, ey, ez): direction 0 object to world coordinates, 1 world to object coordinates. An
    /// extrusion of length 0 leaves the point as it is.
    static void CalcExtruTransform(double ex, double ey, double ez, double* x, double* y, double* z, int direction);
};
