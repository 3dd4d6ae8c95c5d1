/*
 * Maps record columns onto the caller's characters, so that the shift before them and everything
 * past their end read as blanks. Requests are held to the columns from m_shift up to m_end, and a
 * column less m_shift indexes m_chars. Characters are copied only into a QString or the caller's
 * scratch.
 */
#include "stdfile/KxRecordLine.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

KxRecordLine::KxRecordLine(const char16_t* chars, int count, int shift)
    : m_chars(chars), m_shift(shift), m_end(shift + std::max(count, 0))
{
}

namespace
{
/// Whether a character ends a native record line: zero, CR or LF.
bool RecordLineIsEnd(char16_t c)
{
    return c == u'\0' || c == u'\r' || c == u'\n';
}

/// The first zero, CR or LF character in [begin, end), or end. Eight characters are compared at once where SSE2
/// is there; the rest one by one.
const char16_t* RecordLineFindEnd(const char16_t* begin, const char16_t* end)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    // A block holding an end character is left to the search below, which finds its exact place:
    // with a CR at 13, characters 0 to 7 pass and the search starts at 8.
    for (; end - begin >= 8; begin += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        const __m128i ends = _mm_or_si128(_mm_cmpeq_epi16(chars, zero),
                                          _mm_or_si128(_mm_cmpeq_epi16(chars, cr), _mm_cmpeq_epi16(chars, lf)));
        if (_mm_movemask_epi8(ends) != 0)
            break;
    }
#endif
    return std::find_if(begin, end, RecordLineIsEnd);
}
} // namespace

KxRecordLine KxRecordLine::UpToLineEnd() const
{
    const char16_t* begin = m_chars;
    const char16_t* end = m_chars + (m_end - m_shift);
    return KxRecordLine(m_chars, static_cast<int>(RecordLineFindEnd(begin, end) - begin), m_shift);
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
    // The result may point into the line, so a caller that needs its own copy must compare it with
    // scratch.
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
    // With shift 8 and a long enough line, Text(6, 4) fills places 2 and 3 from columns 8 and 9.
    if (first < last)
        std::copy(m_chars + (first - m_shift), m_chars + (last - m_shift),
                  reinterpret_cast<char16_t*>(text.data()) + (first - from));
    return text;
}

QString KxRecordLine::TrimmedText(int from, int count) const
{
    return Text(from, std::max(TrimmedEnd(from, count) - from, 0));
}

QStringView KxRecordLine::TrimmedView(int from, int count, QString& scratch) const
{
    // Shift blanks have no characters to point at, so the view needs scratch to stay alive and
    // unchanged.
    if (from < m_shift) {
        scratch = TrimmedText(from, count);
        return scratch;
    }
    const int end = TrimmedEnd(from, count);
    return end > from ? QStringView(m_chars + (from - m_shift), end - from) : QStringView(u"", 0);
}

int KxRecordLine::TrimmedEnd(int from, int count) const
{
    // Past the line's end every column is blank.
    int end = std::min(from + count, m_end);
    // A start past the line's end gives an end below it, which both callers take as empty.
    while (end > from && At(end - 1) == u' ')
        --end;
    return end;
}
