#pragma once
// KxFrameEdge: everything of a plan frame that does not depend on the map content - the cut edge with its corners,
// the binding-margin line, the punch mark, the fold marks for folding the plot to A4, the plan frame and the inner
// frame with their corners, the margin title and the protective margin (DrawFrame) - and the plan data at the lower
// left with its north symbol and the north arrow (DrawMargin, drawn after the grid).
//
// Centimetres on the frame sheet, origin at the lower left of the protective margin; the layout and the R parameters
// are those of KxFrameGeometry. W = R2 + w + R1 and H = R6 + h + R5 are the cut edge's width and height, its
// lower-left corner (R4, R7). Everything goes on the layer "RAHMEN" through the drawing primitives of the sheet.
// Stateless; UI thread only (the sheet's drawing state).

#include <QString>

class KxDrawBase;
class KxParams;
class KxRect;

class KxFrameEdge
{
public:
    /// The angle text of the plan data: a rotation in gon with decimals and unit in the user's angle unit.
    using AngleText = QString (*)(double gon, int decimals, int withUnit);

    /// Draws the sheet edge, the fold marks, the frames and the margin title (up to three parts separated by "|").
    /// 1 when drawn, 0 (nothing drawn) when the net width |R21| or height |R22| is below 0.1.
    static int DrawFrame(KxDrawBase& sheet, const QString& title, const KxParams& params);
    /// Draws the plan data (rotation, and the world coordinates of the placement rectangle's lower-left corner by
    /// the plan sheet) with the north symbol, and the north arrow R42; the clip window of the north arrow stays set.
    /// `trans` is the grid transformation ([2], [3] = k cos a, k sin a); `angleText` null writes gon. Always 1.
    static int DrawMargin(KxDrawBase& sheet, const KxParams& params, const double trans[6], const KxDrawBase& plan,
                          const KxRect& placement, AngleText angleText = nullptr);
};
