#pragma once
// Definition texts of coordinate reference systems for the tests: complete one-line definitions in the current
// format, which a KxDatum reads without the geodetic library's table (the ellipsoid by its standard number).

#include <QString>

namespace kxdatumtest
{
/// ETRS89 (GRS 1980) with UTM zone 32 (zone number in the easting); tail: the EPSG and system-info fields.
inline QString Utm32Definition(const QString& name = QStringLiteral("ETRS89"), const QString& tail = QString())
{
    return name + QStringLiteral("|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|"
                                 "6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|") +
           tail;
}

/// DHDN (Bessel 1841) with Gauss-Krueger zone 3.
inline QString Gk3Definition()
{
    return QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|1.000000000|9.000000000|"
                          "3.000000000|3500000.000|0.000||0.000|0.000|6371000|0.13|");
}
} // namespace kxdatumtest
