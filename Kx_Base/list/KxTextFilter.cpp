#include "list/KxTextFilter.h"

#include "list/KxUniFilters.h"
#include "utilities/KxNumbers.h"

bool KxTextFilter::IsNumberText(const QString& text)
{
    bool digit = false;
    for (QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (c != u'.' && c != u'+' && c != u'-' && c != u' ')
            return false;
    }
    return digit;
}

int KxTextFilter::Parse(const QString& part, KxFeedback& feedback)
{
    QString lower;
    QString upper;
    const int taken = KxUniFilters::TakePart(part, lower, upper, m_bWildcard, m_strPattern, feedback);
    if (taken >= 0)
        return taken;
    m_strLower = lower.trimmed();
    m_strUpper = upper.trimmed();
    m_bNumeric = IsNumberText(m_strLower) && IsNumberText(m_strUpper) ? 1 : 0;
    if (m_bNumeric) {
        m_dLower = GetDouble(m_strLower, 0, 0, 1);
        m_dUpper = GetDouble(m_strUpper, 0, 0, 1);
    }
    const bool reversed = m_bNumeric ? m_dLower > m_dUpper
                                     : m_strLower.compare(m_strUpper, Qt::CaseInsensitive) > 0;
    if (reversed) {
        KxUniFilters::RefuseOrder(feedback);
        return 0;
    }
    return 1;
}

int KxTextFilter::Match(const QString& cell) const
{
    const QString text = cell.trimmed();
    if (m_bWildcard)
        return KxUniFilters::MatchPattern(m_strPattern, text) ? 1 : 0;
    if (m_bNumeric && IsNumberText(text)) {
        const double value = GetDouble(text, 0, 0, 1);
        return m_dLower <= value && value <= m_dUpper ? 1 : 0;
    }
    return text.compare(m_strLower, Qt::CaseInsensitive) >= 0 && text.compare(m_strUpper, Qt::CaseInsensitive) <= 0
               ? 1
               : 0;
}
