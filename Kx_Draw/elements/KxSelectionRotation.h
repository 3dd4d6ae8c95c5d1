#pragma once
// KxSelectionRotation: turning the selected elements of a sheet about a centre - the turn between a zero and a
// target direction, the turn that makes a line parallel to a reference line, the edge of a line or image nearest to
// a click (the line such a turn aligns), the "parallel" sign drawn across a picked line, and the turn of the
// selection on the sheet.
//
// Plan coordinates; angles in degrees counter-clockwise from the plan x axis. Plain computation, no window.

#include "geometry/KxPoint.h"

#include <array>
#include <optional>
#include <utility>

class KxDrawSheet;
class KxFeedback;
struct tagDRAWDESC;

class KxSelectionRotation
{
public:
    using Edge = std::pair<KxPoint, KxPoint>;

    /// The angle brought into [0, 360).
    static double Normalized(double degrees);
    /// Target minus zero direction (both brought into [0, 360) first), in [0, 360): 350 and 10 give 20.
    static double TurnBetween(double zero, double target);
    /// The smallest counter-clockwise turn, in [-90, 90), that makes the line parallel to the reference, whichever
    /// way each runs: a reference at 30 and a line at 200 degrees give 10.
    static double AlignAngle(const KxPoint& referenceStart, const KxPoint& referenceEnd, const KxPoint& lineStart,
                             const KxPoint& lineEnd);
    /// The edge nearest to the point: of a polyline or area the consecutive vertex pair whose infinite line lies
    /// nearest (arcs by their chords, the first on equal distances); of an image the nearest of the four edges of
    /// its rectangle. Nothing for other elements and for lines of fewer than two vertices.
    static std::optional<Edge> NearestEdge(const tagDRAWDESC* e, const KxPoint& point);
    /// The two strokes of the "parallel" sign across the middle of the line, of size s.
    static std::array<Edge, 2> ParallelMark(const KxPoint& start, const KxPoint& end, double s);
    /// Turns the selected elements about the centre by the angle (symbol and text angles with `orientation`, fixed
    /// images with `fixedImages`) with the sheet's own undo record, the edit lock released meanwhile. A turn
    /// within 1e-6 of 0 changes nothing. 1 when turned.
    static int Apply(KxDrawSheet& sheet, const KxPoint& centre, double angle, int orientation, int fixedImages,
                     KxFeedback& feedback);
};
