#pragma once
// The reference system of the observation tests: ETRS89 with UTM zone 32 (central meridian 9 degrees, scale
// 0.9996, false easting 32 500 000 m with the zone), earth radius 6 371 000 m, refraction 0.13.

#include "api/KxDatum.h"

inline int SetUtmTestDatum(KxDatum& datum)
{
    return datum.SetDefinition(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|"
                                              "0.999600000|9.000000000|6.000000000|32500000.000|0.000||0.000|"
                                              "0.000|6371000|0.13|"),
                               QString());
}
