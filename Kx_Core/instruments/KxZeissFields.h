#pragma once
// The fields of Zeiss recorder files, shared by the coordinate file and the raw and levelling imports. A field is
// coded first column x 1000 + last column (1-based, inclusive; 0 or less: not given); a condition is a term of the
// term language over the record text ("[09-10] = 10"); a value may carry its unit text one blank after it.

#include <QString>
#include <QStringView>

class KxLogiTerm;

/// The number of the characters [start, start + length) of the line: from the first character that is not a blank
/// up to a blank or the end of the field, converted by the unit text that stands one blank after it.
double GetZeissValue(const QString& line, int start, int length);
/// Converts the value by its unit text: "DMS" sexagesimal degrees to gon, "deg" degrees to gon, a text starting with
/// "m" metres (unchanged), "ft" feet to metres. 1 when the unit was recognised, else 0 (value unchanged).
int ConvertZeissUnit(QStringView unit, double& value);
/// 0 for a code below 1 (start and end left alone); else the field's 0-based start and exclusive end, and 1 when
/// there is no term or the term holds for the whole line.
int GetZeissColumn(const QString& line, int code, KxLogiTerm* condition, int& start, int& end);
/// 1 for an empty condition text or a term with as many "[" as "]" (at least one) that the term language reads;
/// else 0.
int CheckZeissCondition(const QString& text);
/// The column code of a sheet's column text clipped to the text columns [lower, upper] of a record: the text's
/// first two numbers (split at any of " .,-_="; a missing second repeats the first), the last at most `upper`, the
/// first at least `lower`; a first behind the last gives the last for both. 0 for an empty text or one without a
/// first number; `clipped` (when given) tells whether the text was mended or refused.
int ParseZeissColumns(int lower, int upper, const QString& text, bool* clipped = nullptr);
