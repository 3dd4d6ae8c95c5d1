/*
 * Builds the logical terms of a column table once and then answers, for a given line, whether a
 * slot applies and which characters it covers. The slots point into a list of owned terms, so
 * slots with equal texts share a term. Until SetTerms has run no slot has a term, which GetColumn
 * takes as no restriction but Check as not holding.
 */
#include "rawconv/KxLineConditions.h"

#include "rawconv/KxRawInfoField.h"

#include "objects/KxObjectTypes.h"
#include "utilities/KxLogiTerm.h"

#include <algorithm>

KxLineConditions::KxLineConditions() = default;
KxLineConditions::~KxLineConditions() = default;

void KxLineConditions::SetTerms(const std::array<QString, kCount>& conditions)
{
    // Before the first call the optional is empty and equals no array, so even a table of empty
    // texts passes on to the set-up.
    if (m_conditions == conditions)
        return;
    m_conditions = conditions;
    m_terms.fill(nullptr);
    m_owned.clear();
    for (int slot = 0; slot < kCount; ++slot) {
        if (conditions[slot].trimmed().isEmpty())
            continue;
        // If the earlier text could not be read its null is copied, and the text is not parsed
        // again.
        const int earlier = EarlierSlot(conditions, slot);
        if (earlier >= 0) {
            m_terms[slot] = m_terms[earlier];
            continue;
        }
        auto term = std::make_unique<KxLogiTerm>();
        if (!term->SetTerm(conditions[slot], 0))
            continue;
        m_terms[slot] = term.get();
        m_owned.push_back(std::move(term));
    }
}

int KxLineConditions::EarlierSlot(const std::array<QString, kCount>& conditions, int slot)
{
    for (int earlier = 0; earlier < slot; ++earlier)
        if (conditions[earlier] == conditions[slot])
            return earlier;
    return -1;
}

int KxLineConditions::Check(int slot, const QString& line) const
{
    return m_terms[slot] && m_terms[slot]->CalculateResult(line) ? 1 : 0;
}

int KxLineConditions::GetColumn(int slot, const QString& line, int code, int& start, int& end) const
{
    if (code < 1)
        return 0;
    // 27028 gives start 26 and end 28; 5000 gives 4 and 5, a single character, because the end is
    // kept past the start.
    start = std::max(code / 1000, 1) - 1;
    end = std::max(code % 1000, start + 1);
    if (start >= line.size())
        return 0;
    end = std::min(end, static_cast<int>(line.size()));
    return !m_terms[slot] || Check(slot, line) ? 1 : 0;
}

void KxLineConditions::ReadTargetInfo(const QString& line, const std::array<int, kCount>& columns,
                                      tag_LINEINFO& info, KxObjectTypes* types) const
{
    int start = 0;
    int end = 0;
    for (int slot = 21; slot <= 29; ++slot)
        if (GetColumn(slot, line, columns[slot], start, end))
            SetRawInfoField(info, slot - 21, line.mid(start, end - start), false, types);
    if (types && types->GetLinkMethod(nullptr, nullptr, nullptr) != 0 && GetColumn(6, line, columns[6], start, end))
        GetRecordField(info, line.mid(start, end - start));
}
