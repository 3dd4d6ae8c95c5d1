#pragma once
// The two reference systems of the tests of a change of a project's system, and the command lines of PROJ's cs2cs
// (positions) and cct (ellipsoidal heights along the same pipeline) that give the oracle's values of the change.

#include "api/KxDatum.h"
#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

namespace kxdatumfixture
{
/// UTM zone 32 on GRS80, without a shift to WGS84; a point without height is converted at the site level 0 (the
/// oracles' height).
inline std::unique_ptr<KxDatum> Utm32()
{
    auto datum = std::make_unique<KxDatum>();
    datum->SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    datum->SetUtmZone(32, 0);
    datum->SetSiteLevel(0.0);
    return datum;
}

/// Gauss-Krüger, third zone, on Bessel with seven parameters towards WGS84 (position vector).
inline std::unique_ptr<KxDatum> Gk3()
{
    auto datum = std::make_unique<KxDatum>();
    datum->SetEllipsoid({6377397.155, 1.0 / 299.1528128});
    datum->SetTransverseMercator(9.0, 1.0, 3500000.0, 0.0, 0);
    datum->SetToWgs({598.1, 73.7, 418.2, 0.202, 0.045, -2.455, 6.7});
    return datum;
}

inline const QString kSource = QStringLiteral("+proj=utm +zone=32 +ellps=GRS80");
inline const QString kTarget = QStringLiteral("+proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000 +y_0=0 +ellps=bessel");
inline const QString kShift = QStringLiteral("598.1,73.7,418.2,0.202,0.045,-2.455,6.7");

/// cs2cs from Utm32 into Gk3.
inline QStringList Cs2cs()
{
    return QStringLiteral("-f %.6f %1 +towgs84=0,0,0 +to %2 +towgs84=%3").arg(kSource, kTarget, kShift).split(u' ');
}

/// The same change as one cct pipeline, whose ellipsoidal heights follow the change of ellipsoid.
inline QStringList Cct()
{
    return QStringLiteral("-d 6 +proj=pipeline +step +inv %1 +step +proj=cart +ellps=GRS80 +step +inv +proj=helmert "
                          "+x=598.1 +y=73.7 +z=418.2 +rx=0.202 +ry=0.045 +rz=-2.455 +s=6.7 "
                          "+convention=position_vector +step +inv +proj=cart +ellps=bessel +step %2")
        .arg(kSource, kTarget)
        .split(u' ');
}
/// The positions and heights of the project's points in store order.
inline std::vector<std::array<double, 3>> Points(KxCoorBase& base)
{
    std::vector<std::array<double, 3>> points;
    for (std::int64_t i = 0; i < base.GetPointArray()->GetCount(); ++i) {
        char16_t name[17] = {};
        double x = 0, y = 0, z = 0;
        base.GetPoint(i, name, &x, &y, &z, nullptr);
        points.push_back({x, y, z});
    }
    return points;
}
} // namespace kxdatumfixture
