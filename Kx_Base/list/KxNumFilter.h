#pragma once
// KxNumFilter: a condition on a number column: a wildcard pattern, a number (the comma read as decimal
// mark) or a range "a,b" / "a-b"; bounds are widened by 1e-20 and both included. Negative numbers cannot
// be given ("-" separates the range).

#include "utilities/KxFeedback.h"

#include <QString>

class KxNumFilter
{
public:
    /// 1 when the part was accepted; 0 after its message (asked through `feedback`).
    int Parse(const QString& part, KxFeedback& feedback);
    /// 1 when the cell's number (or, for a pattern, its trimmed text) matches.
    int Match(const QString& cell) const;

private:
    double m_dLower = 1e20; ///< empty range until parsed
    double m_dUpper = -1e20;
    int m_bWildcard = 0;
    QString m_strPattern;
};
