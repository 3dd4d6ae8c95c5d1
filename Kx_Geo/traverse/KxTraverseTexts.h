#pragma once
// The strings of the traverse computations, registered in the string table of the geodetic library, and the small
// helpers every traverse computation shares: the truncated ρ, bringing angles into their range, comparing names and
// the signed correction texts of the lists.

#include <QString>

namespace kxtraverse
{
/// ρ: gon per radian, in the truncated form the traverse computations use.
constexpr double kRho = 63.66197723;

/// Part `part` (0-based) of string `id`, whose parts are separated by "|"; empty when there is no such part.
QString TextPart(unsigned id, int part);
/// The module tag of the traverse messages.
const QString& TraverseModule();

/// The angle (gon) moved by whole circles as near to 200 as it gets: [0, 400].
double IntoCircle(double gon);
/// The angle (gon) moved by whole circles as near to 0 as it gets: [-200, 200].
double IntoHalfCircle(double gon);
/// The bearing (gon, [0, 400)) from (e1, n1) to (e2, n2) with the truncated ρ; 0 for coincident points.
double Bearing(double e1, double n1, double e2, double n2);
/// Whether two point names are the same over their first 16 characters, under the program's name rule.
bool SameName(const QString& a, const QString& b);

/// A correction as a whole number right-aligned in a field of `width` characters (at most 9): for connection case
/// 3 a blank just before the number becomes "+"; for any other case a field holding a blank or a minus sign comes
/// back all blank. A value that does not fit leaves the field "#".
QString FormatCorrection(double value, int connectionCase, int width);
} // namespace kxtraverse
