#pragma once
// KxFramePlacement: where a plan frame lies on its plan sheet before the frame is built, as the frame tasks keep it -
// the placement array, the placement rectangle and the rectangle adapted to whole fold lengths - with the checks a
// frame must pass before its sheet is made and the corners of a sheet cut turned into a placement.
//
// Plan centimetres on the plan sheet. The placement array: [1], [2] the lower-left corner, [3] the rotation in
// degrees counter-clockwise from east, [4] width, [5] height, [6] to [9] the trapezoid insets LO, LU, RO, RU ([0] is
// not used). The placement rectangle is (x, y)-(x + width, y + height), the rotation not applied. The insets are
// mirrored in the parameters as R46 = LU, R47 = LO, R48 = RU, R49 = RO.
//
// Mended: a fold length R8 of 0.01 or less adapts nothing (the fold count would never reach the width), and the
// size checks take the net size the frame will have - |R21| or |R22| when fixed, else the adapted rectangle's - so
// that they do not depend on a preview having written the free size into the set first.

#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"

#include <QString>
#include <array>
#include <vector>

class KxParams;

class KxFramePlacement
{
public:
    enum Slot : int
    {
        kX = 1,
        kY = 2,
        kRotation = 3,
        kWidth = 4,
        kHeight = 5,
        kLO = 6,
        kLU = 7,
        kRO = 8,
        kRU = 9
    };
    /// What a frame fails before its sheet is made: the id of the message that says so.
    enum Fault : unsigned
    {
        kPasses = 0,
        kFrameLayer = 12519,    ///< the element layer is "RAHMEN" or "GITTER"
        kTooSmall = 12523,      ///< net width or height below 0.1
        kStampSize = 12656,     ///< a positioned stamp without width or height
        kCellMargins = 12659,   ///< header and footer cells without top or bottom margin
        kStampOnInsets = 12657, ///< the stamp on the side of a trapezoid inset
        kStampTooLarge = 12658  ///< the stamp does not fit into the map area
    };
    /// Smallest fold length that adapts a width (cm).
    static constexpr double kMinFoldLength = 0.01;

    /// The rectangle from the array.
    void UpdateRect();
    /// The adapted rectangle: the placement rectangle, with adaptToFolds widened or narrowed on both sides so that
    /// the sheet width (net width + R1 + R2, + R28 + R29 with a grid margin) folds into R11 plus whole fold lengths
    /// R8 (the folded width is the first one not below the sheet width less 1 cm).
    void AdaptRect(const KxParams& params, int adaptToFolds);
    /// The folded width of a sheet width d: R11, grown by R8 until at least d - 1; d itself for R8 <= 0.01.
    static double FoldedWidth(double d, double firstFold, double foldLength);
    /// The insets into R46 to R49.
    void InsetsToParams(KxParams& params) const;
    /// R46 to R49 into the insets.
    void InsetsFromParams(const KxParams& params);
    bool HasInsets() const;
    void ClearInsets();
    /// A fixed width (height) of the parameters into the placement's width (height).
    void TakeFixedSize(const KxParams& params);
    /// The corners of the rotated rectangle, counter-clockwise from the lower-left one.
    std::array<KxPoint, 4> Corners() const;
    /// Sets the placement from a sheet cut's 2 to 4 corners (plan cm): 2 their axis-parallel box, 3 or 4 the box in
    /// the frame turned by the direction from corner 1 to corner 2; insets 0. False (nothing changed) for another
    /// count or corners 1 and 2 closer than 0.001.
    bool SetFromCorners(const std::vector<KxPoint>& corners);

    /// The net size of the frame on the adapted rectangle: |R21| (|R22|) when fixed, else the rectangle's.
    static double NetWidth(const KxParams& params, const KxRect& adapted);
    static double NetHeight(const KxParams& params, const KxRect& adapted);
    /// Whether the layer name is one of the frame's own layers "RAHMEN" and "GITTER" (blanks and case aside).
    static bool IsFrameLayer(const QString& layer);
    /// The first check the frame fails, in the order the task tells them; kPasses when it passes all.
    static Fault Check(const KxParams& params, const QString& layer, const KxRect& adapted);

    double place[10] = {};
    KxRect rect{0.0, 0.0, 0.0, 0.0};
    KxRect adapted{0.0, 0.0, 0.0, 0.0};
};
