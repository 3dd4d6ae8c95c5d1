// KxPeepholeRotation: the transformation of a viewport turned about its centre, and its preview.

#include "elements/KxPeepholeRotation.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "elements/KxSelectionRotation.h"

#include <cmath>
#include <numbers>

namespace kxpeepholerotation
{
// Turns a viewport about its centre by calculating a new shift for the wanted rotation. The
// constructor takes a snapshot of the transformation and of the centre in frame and child
// coordinates, and the other calculations start from it. Applying several rotations in turn
// therefore does not add them up. RotatedCopies shows the same turn on copies of the child's
// elements.
constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kSamePoint = 1e-12;
} // namespace kxpeepholerotation

KxPeepholeRotation::KxPeepholeRotation(const KxPeephole& viewport)
{
    viewport.GetTransParams(&m_x0, &m_y0, &m_sx, &m_sy, &m_r0);
    m_frameCentre = viewport.GetCenterPoint(1);
    double x = 0.0;
    double y = 0.0;
    // Gives the child point that lies under the frame centre, about which the preview turns its
    // copies.
    viewport.FrameToPlan(m_frameCentre.x, m_frameCentre.y, &x, &y);
    m_childCentre = KxPoint(x, y);
}

KxPoint KxPeepholeRotation::ShiftFor(double rotation) const
{
    // Only the difference to the start rotation turns the shift. With centre (10, 10), shift (12,
    // 10) and a turn of 90 degrees the new shift is (10, 12).
    const double d = (rotation - m_r0) * kxpeepholerotation::kDegree;
    const double dx = m_x0 - m_frameCentre.x;
    const double dy = m_y0 - m_frameCentre.y;
    return KxPoint(m_frameCentre.x + std::cos(d) * dx - std::sin(d) * dy,
                   m_frameCentre.y + std::sin(d) * dx + std::cos(d) * dy);
}

void KxPeepholeRotation::Apply(KxPeephole& viewport, double rotation) const
{
    const KxPoint shift = ShiftFor(rotation);
    viewport.SetTransParams(shift.x, shift.y, m_sx, m_sy, rotation);
}

double KxPeepholeRotation::DirectionTo(const KxPoint& framePoint) const
{
    const double dx = framePoint.x - m_frameCentre.x;
    const double dy = framePoint.y - m_frameCentre.y;
    // The centre itself has no direction; returning the start rotation means no turn.
    if (std::hypot(dx, dy) < kxpeepholerotation::kSamePoint) return m_r0;
    return KxSelectionRotation::Normalized(std::atan2(dy, dx) / kxpeepholerotation::kDegree);
}

std::vector<tagDRAWDESC*> KxPeepholeRotation::RotatedCopies(const KxDrawBase& child, double rotation) const
{
    std::vector<tagDRAWDESC*> copies;
    const double turn = rotation - m_r0;
    for (const tagDRAWDESC* e = child.GetElements(); e; e = e->pNext) {
        tagDRAWDESC* copy = KxDrawBase::CopyElement(e, 0);
        // A failed copy ends the loop, and the copies made so far are returned.
        if (!copy) break;
        copy->pNext = copy->pPrev = nullptr;
        KxDrawBase::RotateBaseElement(copy, m_childCentre.x, m_childCentre.y, turn, 1, 1);
        copies.push_back(copy);
    }
    return copies;
}

double KxPeepholeRotation::HorizontalRotation(const KxPoint& start, const KxPoint& end)
{
    // The first two points form a unit line along the x axis, the direction the child line is to
    // take.
    return KxSelectionRotation::AlignAngle(KxPoint(0.0, 0.0), KxPoint(1.0, 0.0), start, end);
}

bool KxPeepholeRotation::HasEdges(const KxDrawBase& child)
{
    // The counts are kept per type from the polyline on (index type - 1).
    std::int64_t counts[7] = {0, 0, 0, 0, 0, 0, 0};
    child.GetElementCount(counts, 1);
    return counts[kDrawPolyline - 1] + counts[kDrawArea - 1] + counts[kDrawImage - 1] > 0;
}
