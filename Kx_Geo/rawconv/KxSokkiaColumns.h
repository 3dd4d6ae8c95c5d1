#pragma once
// The field look-up of the Sokkia SDR records and the format detector. Columns are coded start x 1000 + end
// (1-based, end included; 0 or less: not defined).

#include <QString>

#include <cstddef>

class KxFeedback;
struct KxRawSokkiaOptions;

/// 0 for a code below 1; else the field's 0-based start and exclusive end, and 1 when there is no condition
/// column or the integer in it equals `expected`.
int GetSokkiaColumn(const QString& line, int code, int conditionColumn, int expected, int& start, int& end);
/// 1 when the condition column is defined and holds the expected integer.
int CheckSokkiaColumn(const QString& line, int conditionColumn, int expected);
/// 5 for an SDR 2x file, 6 for an SDR 33 file (a header record "00" with "SDR2" or "SDR33" from column 5), else 0;
/// on 0 with `showMessage` message 5862 (module "Sokkia").
int DetectSokkiaType(const QString& path, int showMessage, KxFeedback& feedback);
/// The column code of a sheet text "first-last": the first number and the one after a "-" (a missing second repeats
/// the first, so "5" gives 5005); 0 for an empty text or one without a number.
int ParseColumnCode(const QString& text);
/// The integer after the first "=" of a condition text, else after its first blank; 0 without either.
int GetConditionValue(const QString& text);
/// A table of Sokkia columns in which no slot is given (-1 everywhere).
KxRawSokkiaOptions NoSokkiaColumns();
/// The slot's column code from a sheet's where text and its condition column and value from its condition text;
/// an empty text leaves its part.
void SetSokkiaColumns(KxRawSokkiaOptions& options, size_t slot, const QString& where, const QString& condition);
