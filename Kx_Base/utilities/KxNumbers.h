#pragma once
// The suite's number helpers: the lenient readers GetInt and GetDouble (with
// the error codes that callers test), the exponent and inclination readers, the picture writers
// SetInt/SetDouble that fill a field of "#" and "*" places inside a record, FormatDouble, rounding,
// sexagesimal angles (D.MMSS, D.MM), feet and inches, and the angle helpers ArcTan and GetAngle.
//
// This is the "numbers" half of the family header "strings and numbers" (the string helpers live in
// utilities/KxStrings.h). Text is UTF-16: a raw buffer is char16_t* (never wchar_t), a QString stands
// for the design's CString; positions and lengths count UTF-16 code units from 0.
//
// Everything here is independent of the process locale: numbers are read and written with "." as
// the decimal point whatever LC_NUMERIC says (no strtod, no printf).
//
// Reader error codes (GetInt / GetDouble):
//   0  digits read, nothing irregular
//   1  GetInt: a character other than blank, digit, "+" or "-" (digits still count)
//      GetDouble: no digit, sign or separator at all (empty or blank field); the value is 0
//   2  GetInt: no digit or sign at all, or a magnitude of 2^63 or more; the value is 0
//      GetDouble: a character that is not allowed (also "E"), a comma when commas are not allowed,
//      a "+" as second sign or any third sign; the value still counts
//   3  a digit after a blank that follows the start of the number (all digits still count)
// When several irregularities occur the last one met stands; GetInt's 2 and GetDouble's 1 are
// decided after the scan.
//
// A picture field (SetInt, SetDouble): "#" is a digit place shown as a blank when it would be a
// leading zero, "*" a digit place written with leading zeros; the first "." (else the first ",") is
// the decimal separator; a "+" becomes "-" for a negative value; other characters stay. A field
// given without length runs from its first place up to the first character that is U+0020 or below
// or one of ) / ; = \ ] | }.

#include "utilities/KxAngles.h"

#include <QString>
#include <cstdint>

// ---------------------------------------------------------------------------------------------
// The value "not set".

/// 1e100: a number (coordinate, height, value) that is not set, throughout the suite.
inline constexpr double kxUnset = 1e100;

/// Returns 1e100, the value that marks a number as not set.
constexpr double InvalidDouble()
{
    return kxUnset;
}

/// 0 when x is exactly 1e100, else 1 (a NaN counts as valid). Never infer "not set" from x > 1e99.
constexpr int IsValidDouble(double x)
{
    return x != kxUnset ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Readers. A buffer is read from `start` for `length` characters, or up to its terminator (U+0000)
// when length is 0 or less; the scan also ends at a terminator inside the range. The QString forms
// stay within the string. `error` may be null.

/// Integer reader: blanks are passed over, "+" and "-" count as signs ("-" makes the value negative
/// only as the first digit or sign), other characters give code 1 and are skipped. "12.5" gives 125
/// with code 1, "1 5" gives 15 with code 3, an empty field 0 with code 2.
int64_t GetInt(const char16_t* text, int64_t start = 0, int64_t length = 0, int* error = nullptr);
int64_t GetInt(const QString& text, int64_t start = 0, int64_t length = 0, int* error = nullptr);
/// The same on the string resource `stringId` (empty when it does not exist).
int64_t GetInt(unsigned stringId, int start, int length, int* error);

/// Decimal reader. Every digit of the field counts; the last separator ("." or, with
/// `commaAllowed`, ",") is the decimal point, earlier ones only separate digits ("1.234,5" with
/// commas allowed is 1234.5). A "-" anywhere makes the value negative ("12-" is -12). There is no
/// exponent: "1e+100" reads 1100 with code 2.
double GetDouble(const char16_t* text, int64_t start = 0, int64_t length = 0, int commaAllowed = 0,
                 int* error = nullptr);
double GetDouble(const QString& text, int64_t start = 0, int64_t length = 0, int commaAllowed = 0,
                 int* error = nullptr);
double GetDouble(unsigned stringId, int start, int length, int commaAllowed, int* error);

/// Decimal reader with an optional exponent after the last of the letters D E F d e f: mantissa ×
/// 10^exponent (a fractional exponent is allowed); the code is mantissa code × 10 + exponent code
/// (an empty mantissa or exponent reads 0 with code 1). A length of 0 or less takes the field up to
/// the significant length (StrLen) of the whole text.
double GetDoubleExp(const char16_t* text, int64_t start = 0, int64_t length = 0, int commaAllowed = 0,
                    int* error = nullptr);
double GetDoubleExp(const QString& text, int64_t start = 0, int64_t length = 0, int commaAllowed = 0,
                    int* error = nullptr);
double GetDoubleExp(unsigned stringId, int start, int length, int commaAllowed, int* error);

/// The text read as hexadecimal like the C runtime's unsigned 64-bit conversion: leading white space,
/// an optional sign and "0x" accepted, reading stops at the first other character; 0 when there is
/// no digit, 2^64 - 1 on overflow.
uint64_t GetDWORDofHexString(const QString& text);

/// An inclination (rise over run) from user text: "1:50" or "1/50" (0.02), "2%" (0.02), "45°"
/// (tan 45°), "50g" (tan 50 gon), a plain ratio, or string 2801 "unendlich" (999999). Magnitudes of
/// 10000 and more, a run of 0 ("5:0") and 90° / 100g give ±1e20 (vertical). With `absolute` the
/// magnitude is returned. An empty text gives 0.
double GetInclinationOfString(const QString& text, int absolute = 0);

// ---------------------------------------------------------------------------------------------
// Picture writers. `start` < 0 means: find the first "#" or "*" (SeekStart, within 32000 characters
// of a buffer or within the string); `length` <= 0 means: take the field from the text. Result 1
// when the value fitted, 0 when it did not or no field was found. Nothing is written outside the
// field.

/// Position of the first "#" or "*" within the first `maximum` characters (the search stops at the
/// terminator), or -1 (with a trace warning when the application traces).
int64_t SeekStart(const char16_t* text, int64_t maximum);

/// Writes the integer right-aligned into the field's places ("#": leading blanks, "*": leading
/// zeros); a negative value takes a "-" in the first place left of its digits.
int SetInt(int64_t value, char16_t* text, int64_t start = -1, int64_t length = 0);
int SetInt(int64_t value, QString& text, int64_t start = -1, int64_t length = 0);

/// Writes the number into the field, rounded to its decimal places. Rounding mode 0 rounds half up
/// on the binary value; 1 half up and 2 half to even on the decimal digits (tolerating one unit in
/// the 16th significant digit of binary representation error). A value with too many integer digits
/// takes decimal places (and finally the separator) of the field, one for each missing place
/// ("##.##" holds 123.5, then 12345); when even that fails the result is 0 and the field shows the
/// value's leading digits (one place too long) or "*" in every place (longer, or not finite).
/// A negative value gets a "-" before its first digit; a "+" in the field becomes the "-" instead
/// ("#####*+**#" writes -123 as "     0-123").
int SetDouble(double value, char16_t* text, int64_t start = -1, int64_t length = 0, int mode = 0);
int SetDouble(double value, QString& text, int64_t start = -1, int64_t length = 0, int mode = 0);
/// SetDouble with rounding mode 0 into a field of `length` "#" places whose decimal separator "." stands at
/// `point` (from the field's start; no separator when `point` lies outside the field): the characters and the
/// result are those of SetDouble on that picture, which need not stand in the field beforehand. The record
/// writers of the coordinate files use it for their value columns.
int SetDoubleFixed(double value, char16_t* field, int64_t length, int64_t point);

/// Repairs a D.MMSS, D.MM or F.II field written by SetDouble in which rounding produced 60 minutes,
/// 60 seconds or 12 inches: `base` 60 (or 12) for the minutes (inches), `carry` 60 for the seconds
/// (0: no seconds). Rewrites the field with the carried value and returns 1; returns 0 and leaves
/// the field when nothing needed carrying. Buffer form: a length of 0 runs up to the first blank
/// after the value (or the terminator).
int ReformatHex(char16_t* text, int base, int carry, int64_t start, int64_t length);
/// The same on a string; a length of 0 means to the end of the string.
int ReformatHex(QString& text, int base, int carry, int start = 0, int length = 0);

/// The C runtime's "%.*f" with `decimals` digits (locale-free, exact), blanks in front up to
/// `width`. With `trim` non-zero and decimals > 0 trailing "0"s are removed; a "." left at the end
/// is removed (trim 1), completed to ".0" (trim 3) or kept (other modes).
QString FormatDouble(double value, int decimals, int width = 0, int trim = 0);

// ---------------------------------------------------------------------------------------------
// Numbers and angles.

/// Rounds half away from zero to `decimals` places (0 or less: to an integer) by repeated
/// multiplication by 10, as the suite always did: Round(1.005, 2) is 1.0.
double Round(double value, int decimals);

/// value + 0.5 (value - 0.5 when negative), truncated; saturates at the 64-bit range, NaN gives 0.
int64_t IntOfDouble(double value);

/// Moves *value by whole periods as near to `target` as it gets (1 × period first, then -1, 2, -2,
/// ...). Returns 1 when even the best value is farther than `tolerance` from the target, else 0.
/// AdaptCyclically(5, &v = 395, 400, 20) sets v to -5 and returns 0.
int AdaptCyclically(double target, double* value, double period, double tolerance);

/// Decimal degrees (type 1: gon, converted × 0.9) to D.MMSS (type 2 and others) or D.MM (type 3),
/// the seconds (minutes) rounded so that `decimals` decimals of the result are exact, carrying 60
/// into the next unit; degrees equal to `wrap` after a carry become 0 (callers pass 360).
double DecToHex(double value, int type, int decimals, double wrap);

/// D.MMSS (or D.MM for type 3) to decimal degrees (type 1: to gon, / 0.9). `error` (may be null)
/// receives 1 when the minutes or the seconds exceed 60, else 0.
double HexToDec(double value, int type, int* error = nullptr);

/// Metres to feet (/ 0.3048); mode 2 gives F.II (feet, then inches as hundredths).
double MeterToFeet(double metres, int mode);

/// Degrees Fahrenheit to Celsius as the suite computes it: value × 0.5555556 - 17.77778.
double GetCelsius(double fahrenheit);

/// atan2(y, x) in the unit (0 radians, 1 degrees with 57.2957795, 2 gon with 63.66197723); with
/// `positive` a negative angle gets a full circle added (6.283185306, 360 or 400). 0 when both |y|
/// and |x| are 1e-18 or less.
double ArcTan(double y, double x, unsigned unit = KxAngleRadian, int positive = 1);

/// Direction from point 1 to point 2 counter-clockwise from the x axis, in radians in [0, 2π)
/// (computed with asin and the design's truncated π); 0 for points closer than 1e-8.
double GetAngle(double x1, double y1, double x2, double y2);
