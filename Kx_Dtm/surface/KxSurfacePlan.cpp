/*
 * Presents a pavement book through the plan interfaces by forwarding calls, making widths absolute
 * and turning rounding radii into curvatures on the way. KxSurfacePlan::GetLane checks that a lane
 * number exists, then hands out a KxLanePlan holding just the book reference and that number.
 * Neither class owns book data, so the book must outlive the plan, and the plan must outlive the
 * lanes it returned.
 */
#include "surface/KxSurfacePlan.h"

#include "surface/KxLane.h"
#include "surface/KxSurface.h"

#include <cmath>

namespace kxsurfaceplan
{
/// The surface reaches this far beyond an edge, so that an edge itself always lies on it.
constexpr double kEdgeReach = 0.001;
/// A rounding radius up to this counts as none.
constexpr double kNoRadius = 0.001;

// The third value is the curvature: radius 200 gives 0.005. Radii up to kNoRadius give 0, which
// also avoids dividing by zero.
KxPlanLane::Transition Rounding(double station, double tangent, double radius)
{
    return {station, tangent, radius > kNoRadius ? 1.0 / radius : 0.0};
}
} // namespace kxsurfaceplan

KxLanePlan::KxLanePlan(const KxSurface& book, int number) : m_book(book), m_number(number) {}

// Dereferences without a check, so the number must still exist in the book at each call.
const KxLane& KxLanePlan::Lane() const
{
    return *m_book.GetLane(m_number);
}

int KxLanePlan::GetType() const
{
    return Lane().GetType();
}

QString KxLanePlan::GetTypeUnit() const
{
    return Lane().GetTypeUnit();
}

int KxLanePlan::GetPointCount() const
{
    return Lane().GetPointCount();
}

double KxLanePlan::GetPointStation(int point) const
{
    return Lane().GetPoint(point).station;
}

double KxLanePlan::GetPointWidth(int point) const
{
    return std::fabs(Lane().GetPoint(point).width);
}

KxPlanLane::Transition KxLanePlan::GetStart(int point) const
{
    double tangent = 0.0;
    double radius = 0.0;
    const double station = Lane().GetStart(point, point + 1, nullptr, &tangent, &radius, 0);
    return kxsurfaceplan::Rounding(station, tangent, radius);
}

KxPlanLane::Transition KxLanePlan::GetEnd(int point) const
{
    double tangent = 0.0;
    double radius = 0.0;
    const double station = Lane().GetEnd(point, point + 1, nullptr, &tangent, &radius, 0);
    // Moves from the point back to where its rounding begins: station 120 with tangent 15 gives
    // 105.
    return kxsurfaceplan::Rounding(station - tangent, tangent, radius);
}

double KxLanePlan::GetWidth(double station) const
{
    return std::fabs(Lane().GetWidth(station, 0, 0));
}

double KxLanePlan::GetOffset(double station, int exact) const
{
    return m_book.GetOffset(station, m_number, exact);
}

double KxLanePlan::GetRise(double station) const
{
    double rise = 0.0;
    // The offset is this lane's own edge, where a tiny numeric difference could fall off the
    // surface; the reach absorbs it. The call's result is not used, so rise starts at 0.
    m_book.GetRise(station, m_book.GetOffset(station, m_number, 0), rise, kxsurfaceplan::kEdgeReach, 0, 0);
    return rise;
}

double KxLanePlan::GetCrossfall(double station) const
{
    return Lane().GetCrossfall(station, 1, 1);
}

KxSurfacePlan::KxSurfacePlan(KxSurface& book) : m_book(book) {}

KxSurfacePlan::~KxSurfacePlan() = default;

QString KxSurfacePlan::GetAxisName() const
{
    return m_book.GetAxisName();
}

int KxSurfacePlan::IsSelected() const
{
    return m_book.IsSelected();
}

void KxSurfacePlan::Select(int mark)
{
    m_book.Select(mark);
}

QString KxSurfacePlan::GetDrawInfo(const double* defaults)
{
    return m_book.GetDrawInfo(0, defaults);
}

void KxSurfacePlan::SetMainDrawInfo(const QString& text)
{
    m_book.SetMainDrawInfo(text);
}

int KxSurfacePlan::GetLlaneCount() const
{
    return m_book.GetLlaneCount();
}

int KxSurfacePlan::GetRlaneCount() const
{
    return m_book.GetRlaneCount();
}

// The book is asked first, so an unknown number gives null and leaves no map entry. Later calls
// for a number return the same object.
const KxPlanLane* KxSurfacePlan::GetLane(int number) const
{
    if (!m_book.GetLane(number)) return nullptr;
    std::unique_ptr<KxLanePlan>& lane = m_lanes[number];
    if (!lane) lane = std::make_unique<KxLanePlan>(m_book, number);
    return lane.get();
}

double KxSurfacePlan::GetRise(double station, double offset) const
{
    double rise = 0.0;
    m_book.GetRise(station, offset, rise, kxsurfaceplan::kEdgeReach, 0, 0);
    return rise;
}
