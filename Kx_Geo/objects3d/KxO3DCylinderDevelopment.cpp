/*
 * Unrolls points on or near a cylinder into plane coordinates and describes the unrolled rectangle
 * as text. Develop takes each point into the cylinder's own axes, turns its angle into an arc
 * length and adds repeats near the cut. PlaneDefinition uses the same circumference, so its
 * outline fits the points. Nothing is stored between calls.
 */
#include "objects3d/KxO3DCylinderDevelopment.h"

#include "objects3d/KxO3Dcylinder.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxo3dcylinderdevelopment
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kFullCircle = 400.0;
} // namespace kxo3dcylinderdevelopment

double KxO3DCylinderDevelopment::Circumference(const KxO3Dcylinder& cylinder)
{
    return 2.0 * kxo3dcylinderdevelopment::kPi * cylinder.GetRadius();
}

std::vector<KxO3DDevelopedPoint> KxO3DCylinderDevelopment::Develop(const KxO3Dcylinder& cylinder,
                                                                   const KxO3DDevelopmentSettings& settings,
                                                                   const double* x, const double* y, const double* z,
                                                                   std::int64_t count)
{
    using namespace kxo3dcylinderdevelopment;
    const double r = cylinder.GetRadius(), circumference = Circumference(cylinder);
    // Gon to arc length, with 200 gon for half a circle: 10 gon at radius 10 give a band of about
    // 1.571.
    const double band = settings.overlap * kPi / 200.0 * r;
    std::vector<KxO3DDevelopedPoint> points;
    for (std::int64_t i = 0; i < count; ++i) {
        double u, v, w;
        cylinder.GlobalToLocal(x[i], y[i], z[i], &u, &v, &w);
        // A point on the axis lies in the direction of the apex: the angle of two zeros is 0.
        double a = std::atan2(u, v) * 200.0 / kPi - settings.cutAngle;
        // fmod keeps the sign, so -30 stays -30 and the next line makes it 370. Mirrored, that
        // becomes 30. The range is 0 up to but not including 400 clockwise; mirroring turns 0 into
        // 400.
        a = std::fmod(a, kFullCircle);
        if (a < 0.0) a += kFullCircle;
        if (settings.counterClockwise) a = kFullCircle - a;
        KxO3DDevelopedPoint p;
        p.source = i;
        p.east = a * kPi / 200.0 * r;
        p.north = w;
        // At radius 5, a point 5.2 from the axis gets 0.2, or -0.2 with insidePositive.
        p.height = (std::hypot(u, v) - r) * (settings.insidePositive ? -1.0 : 1.0);
        points.push_back(p);
        // Kept apart because p.east is overwritten by the first repeat, while both tests need the
        // original position. With a band of 1.571 and a circumference of 62.832, east 0.5 is
        // repeated at 63.332 and east 62 at -0.832. A band wider than half the circumference can
        // give one point both repeats.
        const double east = p.east;
        if (band == 0.0) continue;
        if (band > east) {
            p.east = east + circumference;
            points.push_back(p);
        }
        if (band > circumference - east) {
            p.east = east - circumference;
            points.push_back(p);
        }
    }
    return points;
}

QString KxO3DCylinderDevelopment::PlaneDefinition(const KxO3Dcylinder& cylinder, int decimals)
{
    const double c = Circumference(cylinder), l = cylinder.GetLength();
    QString text = QStringLiteral("2|%1|0.0|0.0|0.0|200.0|0.0|1|").arg(cylinder.GetName());
    // Four corners as east and north pairs: (0, 0), (c, 0), (c, l), (0, l). Each value brings its
    // own closing bar, so the tail can follow directly.
    for (const double value : {0.0, 0.0, c, 0.0, c, l, 0.0, l}) text += FormatDouble(value, decimals) + u'|';
    return text + QStringLiteral("0|0.0|");
}
