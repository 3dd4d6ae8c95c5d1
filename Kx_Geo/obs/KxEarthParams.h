#pragma once
// KxEarthParams: plausibility of the earth radius and of the coefficient of terrestrial refraction that the
// reductions of observations use. A value outside its usual range is kept only when the user confirms it (a
// question through the feedback).

#include <QString>

class KxEllipsoid;
class KxFeedback;

class KxEarthParams
{
public:
    static constexpr double kDefaultRadius = 6371000.0; ///< m
    static constexpr double kMinRadius = 6350000.0;     ///< m, lower end of the usual range without an ellipsoid
    static constexpr double kMaxRadius = 6400000.0;     ///< m
    static constexpr double kEllipsoidMargin = 10000.0; ///< m beyond the semi-axes that a radius may lie
    static constexpr double kMaxRefraction = 2.0;       ///< magnitude of the usual range of the coefficient

    /// 1 when radius (m) lies in the usual range - with an ellipsoid from its minor axis minus 10 km to its major
    /// axis plus 10 km, else 6350 to 6400 km - or when the user confirms it; else 0.
    static int CheckEarthRadius(double radius, const KxEllipsoid* ellipsoid, KxFeedback& feedback);
    /// 1 when the coefficient lies in -2..2 or the user confirms it; else 0.
    static int CheckRefraction(double refraction, KxFeedback& feedback);
    /// The radius as text: in metres "%.0f", else in kilometres with 3 decimals.
    static QString FormatEarthRadius(double radius, bool inMetres);
};
