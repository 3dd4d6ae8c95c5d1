#pragma once
// KxAxisCopies: whole-alignment changes of a KxAxis: copies (optionally lengthened by straights), parallels at a
// distance with their gradient carried over, reversal, a rigid move and rotation, a height shift of the gradient and
// the elements of DXF polyline segments.
//
// Units and conventions: metres, x east, y north; bearings in gon clockwise from north; offsets positive to the
// right of the direction of stationing; a curvature is positive for a right turn.
//
// Failures: a copy or a parallel is never handed back half-built; CreateParallel names where it failed (the element
// number, 1-based, or 100000 times the gradient element's number). Reversal swaps the two halves of the S-shaped
// transition (types 3 and 4), which are each other's reverse, so that the reversed alignment runs along the same
// line; the other curvature laws keep their type. UI thread only.

#include <cstdint>
#include <memory>

class KxAxis;

class KxAxisCopies
{
public:
    /// Below this size a parallel's distance gives a plain copy (m).
    static constexpr double kSmallestDistance = 5e-4;
    /// The error position of a gradient element: this factor times its number.
    static constexpr std::int64_t kGradientErrorFactor = 100000;

    /// A copy of the alignment (same name and description) with its gradient when asked; with an extension above
    /// 0.001 m lengthened at both ends by straights of that length along its end tangents, the stations of the
    /// copied part unchanged. Null when an element or the gradient cannot be copied.
    static std::unique_ptr<KxAxis> CopyAxis(const KxAxis& axis, int withGradient, double extension);
    /// The parallel at the distance (m, right positive): element by element between the parallel points, arcs
    /// with the parallel curvature, transitions of the source's law (with approximate chained per chord piece).
    /// Null when the distance reaches beyond an element's centre of curvature, an element or a gradient element
    /// cannot be made; errorPosition (may be null) then tells which.
    static std::unique_ptr<KxAxis> CreateParallel(const KxAxis& axis, double distance, int approximate,
                                                  int withGradient, std::int64_t* errorPosition);

    /// The operations that change the alignment in place (not owned).
    explicit KxAxisCopies(KxAxis& axis) : m_axis(axis) {}
    /// Reverses the stationing direction (the station range stays); the gradient too with withGradient.
    void Reverse(int withGradient);
    /// Rotates the elements from firstElement on by the angle (gon, clockwise) about the from point, moves the from
    /// point onto the to point and adds the station shift (m); the gradient stays.
    void Transform(double fromX, double fromY, double toX, double toY, double rotation, double stationShift,
                   std::int64_t firstElement);
    /// Raises every gradient elevation by micrometres · 1e-6 m.
    void ShiftLevel(std::int64_t micrometres);
    /// Appends the element of a DXF polyline segment from vertex 1 to vertex 2 with the bulge of vertex 1: a
    /// straight, or an arc of included angle 4·atan(bulge) (counter-clockwise for a positive bulge) that starts
    /// tangentially to the chord's bearing turned by half that angle. direction and station receive the segment's
    /// end bearing (gon) and end station; 1 when the element was added, else 0 with both outputs 0.
    static int AddDxfElement(double x1, double y1, double bulge, double x2, double y2, double nextBulge,
                             double& direction, double& station, KxAxis& axis);

private:
    void ReverseHz();
    void ReverseVt();

    KxAxis& m_axis;
};
