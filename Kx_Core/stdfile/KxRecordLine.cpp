#include "stdfile/KxRecordLine.h"

#include <algorithm>

KxRecordLine::KxRecordLine(const char16_t* chars, int count, int shift)
    : m_chars(chars), m_shift(shift), m_end(shift + std::max(count, 0))
{
}

KxRecordLine KxRecordLine::UpToZero() const
{
    const char16_t* begin = m_chars;
    const char16_t* end = m_chars + (m_end - m_shift);
    return KxRecordLine(m_chars, static_cast<int>(std::find(begin, end, u'\0') - begin), m_shift);
}

bool KxRecordLine::IsBlank(int from, int to) const
{
    for (int column = std::max(from, m_shift); column < std::min(to, m_end); ++column) {
        if (m_chars[column - m_shift] != u' ')
            return false;
    }
    return true;
}

const char16_t* KxRecordLine::Columns(int from, int count, char16_t* scratch) const
{
    if (from >= m_shift && from + count <= m_end)
        return m_chars + (from - m_shift);
    for (int k = 0; k < count; ++k)
        scratch[k] = At(from + k);
    return scratch;
}

QString KxRecordLine::Text(int from, int count) const
{
    QString text(std::max(count, 0), u' ');
    const int first = std::max(from, m_shift);
    const int last = std::min(from + count, m_end);
    if (first < last)
        std::copy(m_chars + (first - m_shift), m_chars + (last - m_shift),
                  reinterpret_cast<char16_t*>(text.data()) + (first - from));
    return text;
}

QString KxRecordLine::TrimmedText(int from, int count) const
{
    // Past the line's end every column is blank.
    int end = std::min(from + count, m_end);
    while (end > from && At(end - 1) == u' ')
        --end;
    return Text(from, std::max(end - from, 0));
}
