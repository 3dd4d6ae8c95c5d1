#include "stdfile/KxRecordLine.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

KxRecordLine::KxRecordLine(const char16_t* chars, int count, int shift)
    : m_chars(chars), m_shift(shift), m_end(shift + std::max(count, 0))
{
}

namespace
{
/// The first zero character in [begin, end), or end. Eight characters are compared at once where SSE2 is
/// there, else four: a zero one sets the high bit of its 16-bit lane in (v - 0x0001...) & ~v, and no lane's
/// bit is set without a zero lane in the word.
const char16_t* RecordLineFindZero(const char16_t* begin, const char16_t* end)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; end - begin >= 8; begin += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(chars, zero)) != 0)
            break;
    }
#endif
    constexpr std::uint64_t kOnes = 0x0001000100010001ull;
    constexpr std::uint64_t kHighBits = 0x8000800080008000ull;
    for (; end - begin >= 4; begin += 4) {
        std::uint64_t word;
        std::memcpy(&word, begin, sizeof word);
        if ((word - kOnes) & ~word & kHighBits)
            break;
    }
    return std::find(begin, end, u'\0');
}
} // namespace

KxRecordLine KxRecordLine::UpToZero() const
{
    const char16_t* begin = m_chars;
    const char16_t* end = m_chars + (m_end - m_shift);
    return KxRecordLine(m_chars, static_cast<int>(RecordLineFindZero(begin, end) - begin), m_shift);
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
    return Text(from, std::max(TrimmedEnd(from, count) - from, 0));
}

QStringView KxRecordLine::TrimmedView(int from, int count, QString& scratch) const
{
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
    while (end > from && At(end - 1) == u' ')
        --end;
    return end;
}
