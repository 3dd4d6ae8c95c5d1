// KxRotBaseCoords: the rotation about a point - parameters, bearings, preview figure and list.

#include "partrans/KxRotBaseCoords.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "transform/KxTransformation.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxrotbasecoords
{
// 200 / π: dividing gon by it gives radians, so 100 gon become about 1.5708.
constexpr double kGonPerRadian = 63.66197723;

// Adds one row and raises the caller's counter, or does neither when the point lacks one of its
// two plan coordinates or is not changed by the rotation.
void ListPoint(KxReports& reports, const KxProject& project, const KxTransformation& transformation, std::int64_t index,
               int* rows)
{
    const std::uint32_t validity = project.GetPointValidity(index);
    if ((validity & 3) != 3 || !transformation.HasEffect(validity & 7)) return;
    const KxPoint3D p = project.GetPoint3D(index);
    const KxPoint moved = transformation.TransPoint(p.x, p.y);
    reports.SetListValue(QStringLiteral("$NAME"), project.GetPointName(index, 0));
    reports.SetListValue(QStringLiteral("EAST1"), p.x);
    reports.SetListValue(QStringLiteral("NORTH1"), p.y);
    reports.SetListValue(QStringLiteral("EAST2"), moved.x);
    reports.SetListValue(QStringLiteral("NORTH2"), moved.y);
    ++*rows;
}
} // namespace kxrotbasecoords

double KxRotBaseCoords::ReduceGon(double gon)
{
    // 200 is the middle of the wanted range and 400 a full turn, so 450 becomes 50 and -100
    // becomes 300.
    AdaptCyclically(200.0, &gon, 400.0, 1e20);
    return gon;
}

double KxRotBaseCoords::RotationAngle(double zeroBearing, double targetBearing)
{
    // The difference of two reduced bearings can be negative and needs its own reduction: from 350
    // to 50 gives -300, which becomes 100 gon clockwise.
    return ReduceGon(ReduceGon(targetBearing) - ReduceGon(zeroBearing));
}

double KxRotBaseCoords::Bearing(const KxPoint& centre, const KxPoint& point)
{
    // The east difference comes first because bearings count clockwise from north, not from the x
    // axis.
    return ReduceGon(ArcTan(point.x - centre.x, point.y - centre.y, KxAngleGon));
}

KxPoint KxRotBaseCoords::PolarPoint(const KxPoint& centre, double bearing, double length)
{
    const double radians = bearing / kxrotbasecoords::kGonPerRadian;
    // For the same reason the sine belongs to east: bearing 100 moves the point by the full length
    // in x.
    return KxPoint(centre.x + length * std::sin(radians), centre.y + length * std::cos(radians));
}

void KxRotBaseCoords::Params(const KxPoint& centre, double angle, double params[8])
{
    const double c = std::cos(angle / kxrotbasecoords::kGonPerRadian);
    const double s = std::sin(angle / kxrotbasecoords::kGonPerRadian);
    // The shifts are chosen so that the rotation point maps onto itself. For centre (10, 20) and
    // 100 gon, c = 0 and s = 1 give tx = -10 and ty = 30; then x' = -10 + 20 = 10 and y' = 30 - 10
    // = 20.
    params[KxTransformation::kTx] = centre.x - (s * centre.y + c * centre.x);
    params[KxTransformation::kTy] = centre.y - (c * centre.y - s * centre.x);
    params[KxTransformation::kTz] = 0.0;
    params[KxTransformation::kA11] = c;
    params[KxTransformation::kA12] = s;
    params[KxTransformation::kA21] = -s;
    params[KxTransformation::kA22] = c;
    params[KxTransformation::kA33] = 1.0;
}

KxRotBaseCoords::Figure KxRotBaseCoords::MakeFigure(const KxPoint& centre, double zeroBearing, double zeroLength,
                                                    double targetBearing, double targetLength, double pixelsPerMetre)
{
    Figure figure;
    figure.centre = centre;
    figure.zeroEnd = PolarPoint(centre, zeroBearing, zeroLength);
    figure.targetEnd = PolarPoint(centre, targetBearing, targetLength);
    // A third of the shorter ray, so both ends of the arc lie on their rays.
    figure.arcRadius = std::min(zeroLength, targetLength) / 3.0;
    figure.arcZero = PolarPoint(centre, zeroBearing, figure.arcRadius);
    figure.arcTarget = PolarPoint(centre, targetBearing, figure.arcRadius);
    // The scale is tested first, which keeps a zero or NaN scale out of the divisions. At 2 pixels
    // per metre the radius must exceed 10 m, and the arrow sides are 3.75 m.
    if (!(pixelsPerMetre > 0.0) || figure.arcRadius <= 20.0 / pixelsPerMetre) return figure;
    const double beta = Bearing(centre, figure.targetEnd);
    const double side = 7.5 / pixelsPerMetre;
    figure.arrow = true;
    // The clockwise arc reaches the target ray heading for beta + 100. The corners lie 50 gon to
    // either side of the opposite direction, beta + 300.
    figure.arrowCorners[0] = PolarPoint(figure.arcTarget, beta + 250.0, side);
    figure.arrowCorners[1] = PolarPoint(figure.arcTarget, beta + 350.0, side);
    return figure;
}

int KxRotBaseCoords::WriteReport(KxReports& reports, const KxProject& project, const KxTransformation& transformation,
                                 const ReportHead& head, const std::vector<std::int64_t>& points)
{
    if (!reports.LoadTemplate(QStringLiteral("Trans.Rotate"), 1)) return 0;
    reports.SetListValue(QStringLiteral("$BASE"), head.project);
    reports.SetListValue(QStringLiteral("$NAME1"), head.name);
    reports.SetListValue(QStringLiteral("EAST"), head.centre.x);
    reports.SetListValue(QStringLiteral("NORTH"), head.centre.y);
    reports.SetListValue(QStringLiteral("ROTATEFROM"), head.zeroBearing);
    reports.SetListValue(QStringLiteral("ROTATETO"), head.targetBearing);
    reports.SetListValue(QStringLiteral("ANGLE"), head.angle);
    int rows = 0;
    for (std::int64_t index : points)
        kxrotbasecoords::ListPoint(reports, project, transformation, index, &rows);
    // The list is put out even without rows; the flag then is 0, but the method still returns 1.
    reports.OutputList(rows > 0 ? 1 : 0);
    return 1;
}
