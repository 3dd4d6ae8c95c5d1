#pragma once
// KxFrameGeometry: where the parts of a plan frame lie on the frame sheet, from a plan-frame parameter set (KxParams
// of kind 3): the clip rectangle of the map area, the polygons of the plan frame and of the inner frame with their
// trapezoid insets and the stamp cut-out, and the shift that places the map content behind the frame. The frame
// dialogs' statics and the network plots compute with these.
//
// Centimetres on the sheet; the sheet origin is the lower-left corner of the protective margin, x to the right, y up.
// The net map size is |R21| x |R22|; with a grid margin (HasGridMargin) the plan frame is larger by R28 + R29 and
// R26 + R27 and the inner frame is the map area, else both coincide. Stateless.

class KxParams;
class KxPolyVertexArray;
class KxRect;

class KxFrameGeometry
{
public:
    /// Which frame GetFrameVertices traces.
    enum Frame
    {
        kInnerFrame = 0,
        kPlanFrame = 1
    };

    /// 1 when R21 (R22) fixes the net width (height): below -0.1.
    static int IsFixedWidth(const KxParams& params);
    static int IsFixedHeight(const KxParams& params);
    /// 1 when R61 is not 1 and the inner frame's corner pen R31 or line pen R32 draws.
    static int HasGridMargin(const KxParams& params);
    /// 1 when grid crosses (R33 > 0.001 with pen R35) or grid numbers (R38 > 0.001 with pen R37) are drawn.
    static int HasGrid(const KxParams& params);
    /// The whole sheet (wholeSheet 1) or the map area (0) for a map of the rectangle's size; a fixed width or height
    /// takes |R21| or |R22| in place of the rectangle's.
    static KxRect GetClipRect(int wholeSheet, const KxRect& rect, const KxParams& params);
    /// Appends the vertices of the frame (clockwise from the lower left; with `closed` the first again at the end),
    /// with the trapezoid insets R46 to R49 and the stamp field R53 to R55 cut out where it fits. The caller frees
    /// them (KxDrawArcs::FreePolyVertices).
    static void GetFrameVertices(const KxParams& params, KxPolyVertexArray& vertices, int which, int closed);
    /// The inset at height d of a side that runs from inset a at height 0 to inset b at height c: a + (b - a) d / c
    /// (a for a side of no height).
    static double SlopeFrameWidth(double a, double b, double c, double d);
    /// The shift from the adapted rectangle's lower-left corner to the map area's. With `viewport` the shift of
    /// the plan turned by place[3] degrees about the placement rectangle's lower-left corner.
    static void GetPlanShift(double* dx, double* dy, const KxParams& params, const KxRect& adapted,
                             const KxRect& placement, const double* place, int viewport);
};
