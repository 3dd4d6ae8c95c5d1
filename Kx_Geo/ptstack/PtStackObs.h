#pragma once
// PtStackObs: the small reads the stages of the point stack engine share - an observation's known end and sign,
// the known points' coordinates, bearings and the tolerance pair.

#include "api/KxNetObs.h"
#include "points/KxPointArray.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <cstdint>

class PtStackObs
{
public:
    static constexpr double kPositionTolerance = 0.3;
    static constexpr double kHeightTolerance = 0.5;

    /// The given tolerance pair, or the defaults.
    static double PositionTolerance(const double* tolerances) { return tolerances ? tolerances[0] : kPositionTolerance; }
    static double HeightTolerance(const double* tolerances) { return tolerances ? tolerances[1] : kHeightTolerance; }

    static bool IsActive(const KxNetObs& o) { return o.group >= 0; }
    static void SwitchOff(KxNetObs& o) { o.group = -1; }
    /// The point number (index + 1) of the known end: from when it is a point, else to.
    static std::int64_t KnownEnd(const KxNetObs& o) { return o.from > 0 ? o.from : o.to; }
    /// +1 when the known point is the from end, -1 when it is the to end.
    static double Sign(const KxNetObs& o) { return o.from > 0 ? 1.0 : -1.0; }

    /// The known point of number `number` (index + 1): its validity (0 outside the array) and coordinates.
    struct Known
    {
        std::uint32_t validity = 0;
        double x = 0;
        double y = 0;
        double z = 0;

        bool HasPosition() const { return (validity & KxPointArray::kPosition) == KxPointArray::kPosition; }
        bool HasHeight() const { return (validity & KxPointArray::kHeight) != 0; }
    };
    static Known Point(KxPointArray& points, std::int64_t number)
    {
        Known k;
        if (number <= 0)
            return k;
        k.validity = points.GetPoint(number - 1, &k.x, &k.y, &k.z);
        return k;
    }

    /// The bearing (gon, 0..400) of the vector (dx east, dy north).
    static double Bearing(double dx, double dy) { return ArcTan(dx, dy, KxAngleGon, 1); }
    /// The angle difference brought into -200..200 gon.
    static double Centered(double difference)
    {
        AdaptCyclically(0, &difference, 400, 200);
        return difference;
    }
};
