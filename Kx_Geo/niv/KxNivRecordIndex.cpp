/*
 * Keeps levelling records in two parallel vectors, line numbers and fixed-width entries, where one
 * position means the same record in both. Add appends to both, Find and LowerBound bisect the line
 * numbers, and GetRecord rebuilds a record from its entry. The bisection relies on ascending line
 * numbers, so records have to be added in that order.
 */
#include "niv/KxNivRecordIndex.h"

#include <algorithm>

namespace kxnivrecordindex
{
template <std::size_t N> void CopyField(std::array<char16_t, N>& field, const QString& text)
{
    // Blanks go in first, so a short text is padded and a long one is cut at N: with N = 7, "abc"
    // becomes "abc" and four blanks.
    field.fill(u' ');
    std::copy_n(reinterpret_cast<const char16_t*>(text.constData()), std::min<std::size_t>(N, text.size()),
                field.begin());
}

/// A text that already holds the field stays as it is, shared with whoever holds it too (the names of change
/// points repeat all the time).
template <std::size_t N> void SetText(QString& text, const std::array<char16_t, N>& field)
{
    if (text.size() == qsizetype(N) &&
        std::equal(field.begin(), field.end(), reinterpret_cast<const char16_t*>(text.constData())))
        return;
    text.resize(qsizetype(N));
    std::copy(field.begin(), field.end(), reinterpret_cast<char16_t*>(text.data()));
}
} // namespace kxnivrecordindex

void KxNivRecordIndex::Add(std::int64_t line, const KxNivRecord& record)
{
    m_lines.push_back(line);
    Entry& entry = m_entries.emplace_back();
    entry.code = record.code;
    kxnivrecordindex::CopyField(entry.text, record.text);
    kxnivrecordindex::CopyField(entry.name, record.name);
    entry.values = record.values;
    entry.info = record.info;
}

std::size_t KxNivRecordIndex::LowerBound(std::int64_t line) const
{
    return std::size_t(std::lower_bound(m_lines.begin(), m_lines.end(), line) - m_lines.begin());
}

bool KxNivRecordIndex::Find(std::int64_t line, KxNivRecord& record) const
{
    const std::size_t at = LowerBound(line);
    // The bisection stops at the next greater line when `line` is absent: with 3 and 7 kept, 5
    // lands on 7 and is refused, leaving `record` untouched.
    if (at >= m_lines.size() || m_lines[at] != line) return false;
    GetRecord(at, record);
    return true;
}

void KxNivRecordIndex::GetRecord(std::size_t position, KxNivRecord& record) const
{
    const Entry& entry = m_entries[position];
    record.code = entry.code;
    // An entry holds no such flag; it is reset because a reused record may still carry it from an
    // earlier read.
    record.damaged = false;
    kxnivrecordindex::SetText(record.text, entry.text);
    kxnivrecordindex::SetText(record.name, entry.name);
    record.values = entry.values;
    record.info = entry.info;
}

void KxNivRecordIndex::Clear()
{
    m_lines.clear();
    m_entries.clear();
}

void KxNivRecordIndex::Reserve(std::size_t count)
{
    m_lines.reserve(count);
    m_entries.reserve(count);
}
