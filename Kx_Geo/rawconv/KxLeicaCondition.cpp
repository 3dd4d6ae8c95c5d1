/*
 * Translates a condition over GSI words into one over numbered fields. SetTerm replaces each word
 * reference by a column range and remembers where its text lies; Check cuts these texts from a
 * parsed line in the same order and lets the logical term decide.
 */
#include "rawconv/KxLeicaCondition.h"

#include "rawconv/KxGsiLine.h"

#include "utilities/KxLogiTerm.h"

#include <QRegularExpression>
#include <QStringList>

KxLeicaCondition::KxLeicaCondition() = default;
// Defined here, where KxLogiTerm is a complete type, as the unique_ptr needs it for deletion.
KxLeicaCondition::~KxLeicaCondition() = default;

bool KxLeicaCondition::SetTerm(const QString& condition)
{
    m_refs.clear();
    m_term.reset();
    // Each word reference becomes a reference of its own, whose field Check cuts out of the word.
    static const QRegularExpression reference(QStringLiteral("\\[\\s*(\\d{1,2})\\.(\\d{1,2})(?:\\s*-\\s*(\\d{1,2}))?\\s*\\]"));
    QString term;
    qsizetype last = 0;
    for (auto it = reference.globalMatch(condition); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int first = match.captured(2).toInt();
        // A reference without a second column means a single character: first and last are equal.
        const int lastColumn = match.capturedLength(3) > 0 ? match.captured(3).toInt() : first;
        m_refs.push_back({match.captured(1).toInt(), first, lastColumn});
        term += condition.mid(last, match.capturedStart() - last);
        // The first reference becomes "[100-199]", the second "[200-299]", and so on.
        const int column = static_cast<int>(m_refs.size()) * 100;
        term += QStringLiteral("[%1-%2]").arg(column).arg(column + 99);
        last = match.capturedEnd();
    }
    term += condition.mid(last);
    if (m_refs.empty())
        return false;
    auto logical = std::make_unique<KxLogiTerm>();
    if (!logical->SetTerm(term, 0))
        return false;
    // Taken over only when valid; after a failure m_term stays null and Check returns 0.
    m_term = std::move(logical);
    return true;
}

int KxLeicaCondition::Check(const KxGsiLine& line) const
{
    if (!m_term)
        return 0;
    QStringList fields;
    for (const Reference& ref : m_refs) {
        const int k = line.Find(ref.word);
        if (k < 0)
            return 0;
        // For columns 8 to 15 of a word starting at 16, the range is [23, 31), which is 8
        // characters.
        const int start = line.Start(k) + ref.first - 1;
        fields.append(line.Columns(start, line.Start(k) + ref.last));
    }
    return m_term->CalculateResult(fields) ? 1 : 0;
}
