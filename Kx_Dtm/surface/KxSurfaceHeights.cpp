// The design heights of a pavement book at project points: the station and offset of a point on the book's
// alignment, and there the gradient's height plus the surface's rise against the lane that carries the gradient.

#include "surface/KxSurface.h"

#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint3D.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxsurfaceheights
{
/// How far (m) before the book's first and beyond its last station a point is still looked for.
constexpr double kStationMargin = 0.1;
/// The validity bit of a height.
constexpr std::uint32_t kHeightBit = 4;
} // namespace kxsurfaceheights

bool KxSurface::DesignHeight(const KxAxis& axis, double x, double y, double extension, int horizontal, double shift,
                             double result[2], double& height) const
{
    using namespace kxsurfaceheights;
    double first = 0.0, last = 0.0;
    if (!GetMinMaxStation(first, last) || first > last) return false;
    const double right = GetMaxRwidth() + extension;
    const double left = GetMaxLwidth() + extension;
    if (axis.GetStation(x, y, first - kStationMargin, last + kStationMargin, -left, right, result, nullptr) == 0)
        return false;
    const double offset = result[0];
    const double station = result[1];
    if (offset >= 0.0 ? offset > GetRwidth(station) + extension : -offset > GetLwidth(station) + extension)
        return false;
    double elevation = 0.0;
    if (axis.GetElevation(station, &elevation) != 1) return false;
    double rise = 0.0;
    GetRise(station, offset, rise, extension, 1, horizontal);
    height = elevation + shift + rise;
    return true;
}

std::int64_t KxSurface::InterpolateElevations(PointChoice choice, double extension, double shift,
                                              double heightTolerance, KxFeedback& feedback)
{
    using namespace kxsurfaceheights;
    KxProject* project = GetBase();
    const KxAxis* axis = GetAxis();
    if (!project || !axis) return 0;
    const std::int64_t count = project->GetPointCount();
    std::int64_t changed = 0;
    const bool group = project->StartUndoGroup(count, 0) != 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const bool hasHeight = (project->GetPointValidity(i) & kHeightBit) != 0;
        if (choice == PointChoice::Selected && !project->IsSelPoint(i)) continue;
        if (choice == PointChoice::WithoutHeight && hasHeight) continue;
        const KxPoint3D point = project->GetPoint3D(i);
        double result[2] = {0.0, 0.0};
        double height = 0.0;
        if (!DesignHeight(*axis, point.x, point.y, extension, 0, shift, result, height)) continue;
        if (hasHeight && !(std::fabs(height - point.z) > heightTolerance)) continue;
        if (project->SetTaskPointHeight(i, height, feedback)) ++changed;
    }
    if (group) project->CloseUndoGroup();
    return changed;
}
