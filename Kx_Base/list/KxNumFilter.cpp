#include "list/KxNumFilter.h"

#include "list/KxUniFilters.h"
#include "utilities/KxNumbers.h"

namespace
{
/// Bounds are widened by this much so that a value equal to a bound matches.
constexpr double kWidening = 1e-20;
} // namespace

int KxNumFilter::Parse(const QString& part, KxFeedback& feedback)
{
    QString lower;
    QString upper;
    const int taken = KxUniFilters::TakePart(part, lower, upper, m_bWildcard, m_strPattern, feedback);
    if (taken >= 0)
        return taken;
    m_dLower = GetDouble(lower, 0, 0, 1) - kWidening;
    m_dUpper = GetDouble(upper, 0, 0, 1) + kWidening;
    if (m_dUpper < m_dLower) {
        KxUniFilters::RefuseOrder(feedback);
        return 0;
    }
    return 1;
}

int KxNumFilter::Match(const QString& cell) const
{
    const QString text = cell.trimmed();
    if (m_bWildcard)
        return KxUniFilters::MatchPattern(m_strPattern, text) ? 1 : 0;
    const double value = GetDouble(text, 0, 0, 1);
    return m_dLower <= value && value <= m_dUpper ? 1 : 0;
}
