#pragma once
// KxPlanGeometry: the geometry of a site plan - origin (world coordinates of the plan's lower-left corner, m),
// width and height of the plan area along the plan's own axes (m), rotation of the plan's x axis against the
// world's first axis (gon, counter-clockwise) and scale as a factor (0.002 for 1 : 500). Plan coordinates are
// centimetres on paper.
//
//     world from plan: x = x0 + (cos a u - sin a v) 0.01 / s,  y = y0 + (sin a u + cos a v) 0.01 / s
//     plan from world: u = (cos a dx + sin a dy) 100 s,         v = (-sin a dx + cos a dy) 100 s
//
// with a = rotation / 63.66197723. The sheet parameters are the eight doubles of KxDrawDoc::StartSheet: x0, y0,
// the rows (100 s cos a, 100 s sin a) and (-100 s sin a, 100 s cos a) of the world-to-plan matrix, then the paper
// width and height in cm.

#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"

#include <QString>
#include <array>

struct KxPlanGeometry
{
    /// Gon per radian as the plan dialog divides by it.
    static constexpr double kGonPerRadian = 63.66197723;

    double x0 = 0.0;
    double y0 = 0.0;
    double width = 0.0;
    double height = 0.0;
    double rotation = 0.0; ///< gon
    double scale = 0.001;  ///< paper per nature

    KxPoint WorldFromPlan(double u, double v) const;
    KxPoint PlanFromWorld(double x, double y) const;
    /// The four corners of the plan area in world coordinates: 0 the origin, 1 up the plan's y axis, 2 opposite,
    /// 3 along the plan's x axis.
    std::array<KxPoint, 4> Corners() const;
    /// The bounding box of the four corners (world).
    KxRect PlanArea() const;
    /// The bounding box of the four corners mapped into plan coordinates (cm).
    KxRect PlanRect() const;
    /// The six transformation parameters of the plan-to-world map: x0, y0, m11, m21, m12, m22.
    std::array<double, 6> Transformation() const;
    /// The eight sheet parameters of KxDrawDoc::StartSheet.
    std::array<double, 8> SheetParams() const;
    /// Origin, size, rotation and scale read back from the eight parameters of a sheet; a sheet without scale
    /// gives scale 0 and leaves width and height 0.
    static KxPlanGeometry FromSheetParams(const double params[8]);

    /// 1 / n with n the standard scale number (KxDrawBase::AdaptScaleNo) of sqrt(2 width height); 0.001 for an
    /// empty rectangle.
    static double ProposeScale(double width, double height);
    /// "1 : 500, B x H = 40.00 x 30.00 cm".
    QString ScaleText() const;
    /// "Plan (1 : 500)".
    QString NameProposal() const;
};
