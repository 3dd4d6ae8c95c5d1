#pragma once
// The fields of Sokkia SDR records, shared by the coordinate file and the raw and levelling imports. A field is
// coded first column x 1000 + last column (1-based, inclusive; 0 or less: not given); a condition is a second
// such code and the integer that must stand there.

#include <QString>

/// 0 for a code below 1; else the field's 0-based start and exclusive end, and 1 when there is no condition
/// column or the integer in it equals `expected`.
int GetSokkiaColumn(const QString& line, int code, int conditionColumn, int expected, int& start, int& end);
/// 1 when the condition column is defined and holds the expected integer.
int CheckSokkiaColumn(const QString& line, int conditionColumn, int expected);
/// The column code of a sheet text "first-last": the first number and the one after a "-" (a missing second repeats
/// the first, so "5" gives 5005); 0 for an empty text or one without a number.
int ParseColumnCode(const QString& text);
/// The integer after the first "=" of a condition text, else after its first blank; 0 without either.
int GetConditionValue(const QString& text);
