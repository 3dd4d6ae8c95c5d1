#include "instruments/KxLeicaTerm.h"

#include "utilities/KxLogiTerm.h"

#include <QRegularExpression>

KxLeicaTerm::KxLeicaTerm() = default;
KxLeicaTerm::~KxLeicaTerm() = default;

bool KxLeicaTerm::SetTerm(const QString& condition)
{
    m_words.clear();
    m_firsts.clear();
    m_lasts.clear();
    m_term.reset();
    // Each word reference becomes a column reference of its own ([100-199] for the first, [200-299] for the
    // second, ...), so that the term reads reference k from the k-th text handed to it.
    static const QRegularExpression reference(
        QStringLiteral("\\[\\s*(?:(\\d{1,3})\\s*\\.\\s*)?(\\d{1,2})(?:\\s*[-,_= ]\\s*(\\d{1,2}))?\\s*\\]"));
    QString term;
    qsizetype last = 0;
    for (auto it = reference.globalMatch(condition); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int first = match.captured(2).toInt();
        m_words.push_back(match.capturedLength(1) > 0 ? match.captured(1).toInt() : 0);
        m_firsts.push_back(first);
        m_lasts.push_back(match.capturedLength(3) > 0 ? match.captured(3).toInt() : first);
        term += condition.mid(last, match.capturedStart() - last);
        const int column = static_cast<int>(m_words.size()) * 100;
        term += QStringLiteral("[%1-%2]").arg(column).arg(column + 99);
        last = match.capturedEnd();
    }
    term += condition.mid(last);
    if (m_words.empty())
        return false;
    auto logical = std::make_unique<KxLogiTerm>();
    if (!logical->SetTerm(term, 0))
        return false;
    m_term = std::move(logical);
    return true;
}

int KxLeicaTerm::CalculateResult(const QStringList& texts) const
{
    if (!m_term || texts.size() < ReferenceCount())
        return 0;
    return m_term->CalculateResult(texts) == 1 ? 1 : 0;
}
