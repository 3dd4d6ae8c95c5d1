#pragma once
// Strings of the project plan views: their ids in the string table and the system's own texts used while the table
// does not hold them.

#include <QString>

namespace kxcoorview
{
inline constexpr unsigned kScale = 11457;
inline constexpr unsigned kScaleTitle = 11458;
inline constexpr unsigned kScaleNotRecognized = 11459;
inline constexpr unsigned kPosition = 11460;
inline constexpr unsigned kGeoPosition = 11461;

/// String `id`, else the system's own text for it (empty for an unknown id).
QString Text(unsigned id);
/// The status text of the scale: string 11457 with the formatted scale.
QString ScaleText(const QString& scale);
/// The decimals of positions whose pixel covers `pixel` metres: by the precision mode (0 or 1) from the default
/// decimals, which other modes and very small pixels keep.
int PositionDecimals(double pixel, int precision, int decimals);
/// The status text of a position: string 11460 with east and north.
QString PositionText(double x, double y, int decimals);
/// The decimals of geographic positions whose pixel covers `pixel` metres: 4 from 100 m, 5 from 10 m, 6 from 1 m,
/// else 7.
int GeoPositionDecimals(double pixel);
/// The status text of a geographic position: string 11461 with the formatted longitude and latitude.
QString GeoPositionText(const QString& longitude, const QString& latitude);
/// What follows a position of a project with a reference system: "  (" info, a blank and the central meridian when
/// one is given, ")".
QString DatumSuffix(const QString& info, const QString& meridian);
} // namespace kxcoorview
