// KxAxis: the forwarding members of the intersections, areas, copies and parallels (KxAxisIntersections,
// KxAxisCopies).

#include "axis/KxAxis.h"
#include "axis/KxAxisCopies.h"
#include "axis/KxAxisIntersections.h"

// Works through a temporary KxAxisIntersections that refers to this alignment and is gone after
// the call, so no state is kept between calls. No reports are passed, since this operation writes
// no list.
int KxAxis::IntersectAxis(const KxAxis& other, KxDoubleArray& stations, KxDoubleArray& otherStations, double offset,
                          double otherOffset, int extend, int otherExtend) const
{
    return KxAxisIntersections(*this).IntersectAxis(other, stations, otherStations, offset, otherOffset, extend,
                                                    otherExtend);
}

int KxAxis::IntersectLine(double x1, double y1, double x2, double y2, KxDoubleArray& stations, KxDoubleArray* distances,
                          double offset, double from, double to) const
{
    return KxAxisIntersections(*this).IntersectLine(x1, y1, x2, y2, stations, distances, offset, from, to);
}

// The reports are left out here too: the calculation behind it sets no list values.
int KxAxis::IntersectOrthoSingle(const KxAxis& other, double station, double offsetA, double offsetB,
                                 KxDoubleArray& otherStations, KxPoint* point, KxPoint* tangent,
                                 double otherOffset) const
{
    return KxAxisIntersections(*this).IntersectOrthoSingle(other, station, offsetA, offsetB, otherStations, point,
                                                           tangent, otherOffset);
}

// Passes m_reports on, because this operation can write rows; a null pointer or a list flag of 0
// leaves just the points.
std::int64_t KxAxis::IntersectOrtho(const KxAxis& other, const KxDoubleArray& stations, double offsetA, double offsetB,
                                    std::vector<KxAxisCrossPoint>& points, std::vector<KxAxisCrossPoint>& otherPoints,
                                    KxDoubleArray& pointStations, int list, double distance, double otherDistance) const
{
    return KxAxisIntersections(*this, m_reports)
        .IntersectOrtho(other, stations, offsetA, offsetB, points, otherPoints, pointStations, list, distance,
                        otherDistance);
}

// Needs m_reports as well, for the list that a number of 1 or more requests.
double KxAxis::CalculateArea(double* east, double* north, double* perimeter, double offset, const QString* title,
                             int listNumber) const
{
    return KxAxisIntersections(*this, m_reports).CalculateArea(east, north, perimeter, offset, title, listNumber);
}

// The source is taken as const and the copy comes back in a unique_ptr, so the caller owns it.
std::unique_ptr<KxAxis> KxAxis::CopyAxis(const KxAxis& axis, int withGradient, double extension)
{
    return KxAxisCopies::CopyAxis(axis, withGradient, extension);
}

std::unique_ptr<KxAxis> KxAxis::CreateParallel(const KxAxis& axis, double distance, int approximate, int withGradient,
                                               std::int64_t* errorPosition)
{
    return KxAxisCopies::CreateParallel(axis, distance, approximate, withGradient, errorPosition);
}

// Binds the operations to this alignment itself, unlike the copying functions above, which return
// a new one.
void KxAxis::Reverse(int withGradient)
{
    KxAxisCopies(*this).Reverse(withGradient);
}

void KxAxis::Transform(double fromX, double fromY, double toX, double toY, double rotation, double stationShift,
                       std::int64_t firstElement)
{
    KxAxisCopies(*this).Transform(fromX, fromY, toX, toY, rotation, stationShift, firstElement);
}

// Takes whole micrometres and passes them on unconverted: 1500000 stands for 1.5 m.
void KxAxis::ShiftLevel(std::int64_t micrometres)
{
    KxAxisCopies(*this).ShiftLevel(micrometres);
}

// The direction and station go through as references, so values the callee writes to them reach
// the caller. The axis argument is handed on, not this object.
int KxAxis::AddDxfElement(double x1, double y1, double bulge, double x2, double y2, double nextBulge, double& direction,
                          double& station, KxAxis& axis)
{
    return KxAxisCopies::AddDxfElement(x1, y1, bulge, x2, y2, nextBulge, direction, station, axis);
}
