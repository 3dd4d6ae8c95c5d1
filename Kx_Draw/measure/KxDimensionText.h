#pragma once
// The texts of dimension labels: lengths in the eight length units of the dimensioning dialogs, gradients as
// percentage, per mille or ratio, and angles in the five angle units of the measuring tools.
//
// Length units (string 12200, the combo index is the unit code): 0 "(m)" metres without unit name, 1 "m",
// 2 "km", 3 "mm", 4 "cm", 5 "Fuß", 6 feet with the decimals after an apostrophe, 7 feet, apostrophe, two-digit
// inches, double quote, inch decimals. A negative code writes the unit of its absolute value without unit name.
// Angle units (string 12291): 0 gon as a number, 1 gon with " gon", 2 decimal degrees, 3 degrees and minutes,
// 4 degrees, minutes and seconds.

#include <QString>

/// String ids of the unit lists and marks.
namespace KxDimensionTextIds
{
/// "(m)|m|km|mm|cm|Fuß|#'##|#'##''##"
inline constexpr unsigned kLengthUnits = 12200;
/// "3D|k|dH|r = "
inline constexpr unsigned kMarks = 12201;
/// "(gon)|gon|Altgrad, dezimal|Altgrad, Min|Altgrad, Min, Sek"
inline constexpr unsigned kAngleUnits = 12291;
/// "unendlich"
inline constexpr unsigned kInfinite = 12312;
/// "Prozent|Promille|1 : n"
inline constexpr unsigned kGradeForms = 12241;
} // namespace KxDimensionTextIds

/// The part `index` of a "|"-separated unit or mark string (empty when it does not exist).
QString DimensionTextPart(unsigned stringId, int index);

/// Fills `result` with the label text of a length of `value` metres: converted to the unit, rounded to
/// `decimals` (0 to 6; more count as 6, fewer as 0), with the unit name for codes 1 to 5, the mark "(dH)",
/// "(3D)", "(3D/k)" or "(k)" when a mark flag is set, framed by "- " and " -" with `hyphens`. Returns `result`.
QString& FormatLength(QString& result, double value, int decimals, int hyphens, int unit, int mark3D, int markCorrected,
                      int markHeightDiff);

/// Fills `result` with the label text of a gradient (rise over run): form 0 percent " %", 1 per mille " ‰",
/// other forms "1 : n" ("1 : unendlich" for a level run), `decimals` up to 10, " (k)" when `corrected`.
QString& FormatGrade(QString& result, double gradient, int decimals, int form, int corrected);

/// The text of an angle given in degrees: `decimals` up to 8, in the angle unit (index into string 12291);
/// `mark` appends " (k)" in the gon units.
QString FormatAngleText(double degrees, int decimals, int unit, int mark);
