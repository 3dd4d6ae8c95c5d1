#pragma once
// The numeric reading of the suite's text order (StrCompare with `numeric`, KxStrings.cpp) for texts compared with
// many others, such as the keys of a store: each text is read once, and the comparisons take what was read.

#include <QString>

/// What StrCompare with `numeric` reads of a text before it compares: true when the text reads as a number, with
/// its value.
bool StrReadsAsNumber(const QString& text, double& value);

/// StrCompare(a, b, caseSensitive, 1, 0) of two texts whose numbers were read before (StrReadsAsNumber).
int StrCompareNumbersRead(const QString& a, bool numberA, double valueA, const QString& b, bool numberB,
                          double valueB, int caseSensitive);
