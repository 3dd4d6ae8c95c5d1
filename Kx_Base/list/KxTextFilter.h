#pragma once
// KxTextFilter: a condition on a text column: a wildcard pattern (with case), a single value (equal
// without regard to case), or a range "von-bis". A range whose two values are numbers (digits, ".", "+",
// "-" and blanks; the comma is read as decimal mark) compares cells that are numbers by value; every
// other cell, and every cell of a text range, is compared as text without case.

#include "utilities/KxFeedback.h"

#include <QString>

class KxTextFilter
{
public:
    /// 1 when the part was accepted; 0 after its message (asked through `feedback`).
    int Parse(const QString& part, KxFeedback& feedback);
    /// 1 when the cell (trimmed) matches.
    int Match(const QString& cell) const;

    /// A text made of digits, ".", "+", "-" and blanks, with at least one digit.
    static bool IsNumberText(const QString& text);

private:
    int m_bWildcard = 0;
    QString m_strPattern;
    QString m_strLower;
    QString m_strUpper;
    int m_bNumeric = 0;
    double m_dLower = 0.0;
    double m_dUpper = 0.0;
};
