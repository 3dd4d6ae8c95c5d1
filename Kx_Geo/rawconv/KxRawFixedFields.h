#pragma once
// The fixed-column fields of the device formats without an option table (columns from 0, last included).

#include <QString>

/// The text of columns first to last (shorter at the end of the line).
QString RawFixedText(const QString& line, int first, int last);
/// The number in columns first to last (GetDouble, a comma allowed); 0 for an empty field.
double RawFixedNumber(const QString& line, int first, int last);
