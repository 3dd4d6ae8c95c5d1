/*
 * Converts between world metres and paper centimetres for a shifted, rotated and scaled plan.
 * WorldFromPlan and PlanFromWorld undo each other while the scale is not 0; the area and rectangle
 * methods build on Corners. SheetParams packs the geometry into the eight numbers of a sheet, and
 * FromSheetParams recovers it from them.
 */
#include "plangen/KxPlanGeometry.h"

#include "drawing/KxDrawBase.h"
#include "platform/KxFormat.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxplangeometry
{
double Radians(double gon)
{
    return gon / KxPlanGeometry::kGonPerRadian;
}
} // namespace kxplangeometry

KxPoint KxPlanGeometry::WorldFromPlan(double u, double v) const
{
    const double a = kxplangeometry::Radians(rotation);
    // Metres of terrain per centimetre of paper: 5 at 1 : 500. The scale must not be 0 here.
    const double f = 0.01 / scale;
    return KxPoint(x0 + (std::cos(a) * u - std::sin(a) * v) * f, y0 + (std::sin(a) * u + std::cos(a) * v) * f);
}

KxPoint KxPlanGeometry::PlanFromWorld(double x, double y) const
{
    const double a = kxplangeometry::Radians(rotation);
    const double f = 100.0 * scale;
    const double dx = x - x0;
    const double dy = y - y0;
    // The origin is subtracted before the rotation is undone, the reverse of the order in
    // WorldFromPlan.
    return KxPoint((std::cos(a) * dx + std::sin(a) * dy) * f, (-std::sin(a) * dx + std::cos(a) * dy) * f);
}

std::array<KxPoint, 4> KxPlanGeometry::Corners() const
{
    const double a = kxplangeometry::Radians(rotation);
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {KxPoint(x0, y0), KxPoint(x0 - height * s, y0 + height * c),
            KxPoint(x0 + width * c - height * s, y0 + width * s + height * c), KxPoint(x0 + width * c, y0 + width * s)};
}

KxRect KxPlanGeometry::PlanArea() const
{
    KxRect area;
    int first = 1;
    for (const KxPoint& corner : Corners()) {
        // The flag is 1 for the first corner alone, which starts the box; the others extend it.
        area.AddPoint(corner, first);
        first = 0;
    }
    return area;
}

KxRect KxPlanGeometry::PlanRect() const
{
    KxRect rect;
    int first = 1;
    for (const KxPoint& corner : Corners()) {
        rect.AddPoint(PlanFromWorld(corner.x, corner.y), first);
        first = 0;
    }
    return rect;
}

std::array<double, 6> KxPlanGeometry::Transformation() const
{
    const double a = kxplangeometry::Radians(rotation);
    const double f = 0.01 / scale;
    // The matrix goes out column by column: the world step of one plan centimetre along u, then
    // the one along v.
    return {x0, y0, std::cos(a) * f, std::sin(a) * f, -std::sin(a) * f, std::cos(a) * f};
}

std::array<double, 8> KxPlanGeometry::SheetParams() const
{
    const double a = kxplangeometry::Radians(rotation);
    const double f = 100.0 * scale;
    return {x0, y0, f * std::cos(a), f * std::sin(a), -f * std::sin(a), f * std::cos(a), width * f, height * f};
}

KxPlanGeometry KxPlanGeometry::FromSheetParams(const double params[8])
{
    KxPlanGeometry geometry;
    geometry.x0 = params[0];
    geometry.y0 = params[1];
    // Each row of the matrix has the length 100 times scale, so this is the mean of both: (0.2 +
    // 0.2) / 200 = 0.002.
    geometry.scale = (std::hypot(params[2], params[3]) + std::hypot(params[4], params[5])) / 200.0;
    // A full circle is added in gon through the same constant, so that the rotation comes back as it was given.
    geometry.rotation = ArcTan(params[3], params[2], KxAngleRadian, 0) * kGonPerRadian;
    // Brings the angle into the full circle from 0: -100 gon becomes 300.
    if (geometry.rotation < 0.0) geometry.rotation += 2.0 * M_PI * kGonPerRadian;
    // Without a scale the divisions below are impossible, so width and height keep their 0.
    if (geometry.scale <= 0.0) return geometry;
    geometry.width = params[6] / (100.0 * geometry.scale);
    geometry.height = params[7] / (100.0 * geometry.scale);
    return geometry;
}

double KxPlanGeometry::ProposeScale(double width, double height)
{
    // A rectangle of 200 by 100 m gives 200; the absolute value admits negative extents.
    const double size = std::sqrt(2.0 * std::fabs(width * height));
    const double number = KxDrawBase::AdaptScaleNo(size, 0);
    return number >= 1.0 ? 1.0 / number : 0.001;
}

QString KxPlanGeometry::ScaleText() const
{
    return KxDrawBase::FormatScale(scale, 1) +
           kxw::Format(QStringLiteral(", B x H = %.2f x %.2f cm"), width * 100.0 * scale, height * 100.0 * scale);
}

QString KxPlanGeometry::NameProposal() const
{
    return kxw::Format(QStringLiteral("Plan (%s)"), KxDrawBase::FormatScale(scale, 1));
}
