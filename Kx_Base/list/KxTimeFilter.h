#pragma once
// KxTimeFilter: a condition on a date and time column: a wildcard pattern, one moment or a range of two,
// read with the column's date pattern (letters d m y H M S, "dmy" when none is given); both ends included.
// A cell that cannot be read as a date matches no range.

#include "utilities/KxFeedback.h"

#include <QString>

class KxTimeFilter
{
public:
    explicit KxTimeFilter(const QString& format = QString());

    /// 1 when the part was accepted; 0 after its message (asked through `feedback`).
    int Parse(const QString& part, KxFeedback& feedback);
    /// 1 when the cell matches.
    int Match(const QString& cell) const;

private:
    /// The day count of a text read with the format; false when it cannot be read.
    bool DayCount(const QString& text, double& days) const;

    QString m_strFormat;
    double m_dLower = 0.0; ///< day counts (KxTime::GetTime(0))
    double m_dUpper = -1.0;
    int m_bWildcard = 0;
    QString m_strPattern;
};
