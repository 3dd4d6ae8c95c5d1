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

/// String `id`, else the system's own text for it (empty for an unknown id).
QString Text(unsigned id);
/// The status text of the scale: string 11457 with the formatted scale.
QString ScaleText(const QString& scale);
/// The decimals of positions whose pixel covers `pixel` metres: by the precision mode (0 or 1) from the default
/// decimals, which other modes and very small pixels keep.
int PositionDecimals(double pixel, int precision, int decimals);
/// The status text of a position: string 11460 with east and north.
QString PositionText(double x, double y, int decimals);
} // namespace kxcoorview
