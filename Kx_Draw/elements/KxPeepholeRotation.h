#pragma once
// KxPeepholeRotation: turning a plan-frame viewport about its centre. A viewport maps a child point p to the frame
// point R(r) (sx p.x, sy p.y) + (x0, y0); a new rotation r keeps the centre of the viewport's extent where it is on
// the frame by turning the shift about that centre by r - r0: (x0', y0') = c + R(r - r0) ((x0, y0) - c). Also: the
// rotation that lays a child line horizontal on the frame, the direction of a frame point seen from the centre,
// and copies of the child's elements turned as the change would turn them (the preview).
//
// Angles in degrees counter-clockwise from the x axis; frame and child plan coordinates as named. Plain
// computation, no window.

#include "geometry/KxPoint.h"

#include <vector>

class KxDrawBase;
class KxPeephole;
struct tagDRAWDESC;

class KxPeepholeRotation
{
public:
    /// The viewport's centre and transformation as found now.
    explicit KxPeepholeRotation(const KxPeephole& viewport);

    KxPoint FrameCentre() const { return m_frameCentre; }
    KxPoint ChildCentre() const { return m_childCentre; }
    /// The rotation found at the start (degrees).
    double StartRotation() const { return m_r0; }

    /// The shift (frame coordinates) under which the viewport with the rotation keeps its centre on the frame.
    KxPoint ShiftFor(double rotation) const;
    /// Writes the transformation with the rotation and the shift for it (scales kept) into the viewport.
    void Apply(KxPeephole& viewport, double rotation) const;
    /// The direction from the frame centre to the frame point, in [0, 360); the start rotation for the centre.
    double DirectionTo(const KxPoint& framePoint) const;
    /// Copies (without picture data) of every element of the child sheet in list order, turned about the child
    /// centre by rotation - start rotation with their own angles and fixed images; the caller frees them.
    std::vector<tagDRAWDESC*> RotatedCopies(const KxDrawBase& child, double rotation) const;

    /// The rotation in [-90, 90) under which the child line from `start` to `end` runs horizontally.
    static double HorizontalRotation(const KxPoint& start, const KxPoint& end);
    /// Whether the child sheet holds a polyline, an area or an image (a line to lay horizontal).
    static bool HasEdges(const KxDrawBase& child);

private:
    KxPoint m_frameCentre{0.0, 0.0};
    KxPoint m_childCentre{0.0, 0.0};
    double m_x0 = 0.0;
    double m_y0 = 0.0;
    double m_sx = 1.0;
    double m_sy = 1.0;
    double m_r0 = 0.0;
};
