#include "list/KxTimeFilter.h"

#include "list/KxUniFilters.h"
#include "utilities/KxTime.h"

KxTimeFilter::KxTimeFilter(const QString& format) : m_strFormat(format.isEmpty() ? QStringLiteral("dmy") : format) {}

bool KxTimeFilter::DayCount(const QString& text, double& days) const
{
    KxTime time;
    if (!time.SetTime(text, m_strFormat))
        return false;
    days = time.GetTime(0);
    return true;
}

int KxTimeFilter::Parse(const QString& part, KxFeedback& feedback)
{
    QString lower;
    QString upper;
    const int taken = KxUniFilters::TakePart(part, lower, upper, m_bWildcard, m_strPattern, feedback);
    if (taken >= 0)
        return taken;
    DayCount(lower, m_dLower);
    DayCount(upper, m_dUpper);
    if (m_dLower > m_dUpper) {
        KxUniFilters::RefuseOrder(feedback);
        return 0;
    }
    return 1;
}

int KxTimeFilter::Match(const QString& cell) const
{
    const QString text = cell.trimmed();
    if (m_bWildcard)
        return KxUniFilters::MatchPattern(m_strPattern, text) ? 1 : 0;
    double days = 0.0;
    return DayCount(text, days) && m_dLower <= days && days <= m_dUpper ? 1 : 0;
}
