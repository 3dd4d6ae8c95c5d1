/*
 * Cuts a GSI line into fixed-width words by arithmetic on its length and then answers lookups over
 * them. Parse has to succeed first: it keeps a copy of the text and fills the tables of word
 * indices and start columns that the other methods work on. Value, FindWord and ConditionHolds
 * pass that text, and the latter two also the tables, to the core library's GSI functions.
 */
#include "rawconv/KxGsiLine.h"

#include "instruments/KxLeicaWords.h"

#include <algorithm>

KxGsiLine::KxGsiLine(int rawType, bool levelling)
    : m_prefix(rawType == 3 ? 1 : 0), m_wordLength(rawType == 3 ? 24 : 16), m_levelling(levelling)
{
}

bool KxGsiLine::Parse(const QString& line)
{
    m_line = line;
    m_count = 0;
    m_truncated = false;
    const int length = static_cast<int>(line.size());
    if (length <= m_prefix)
        return false;
    // The separating blank of the last word may be missing at the end of the line.
    const int words = (length - m_prefix + 1) / m_wordLength;
    const int looked = m_levelling ? 12 : kMaxWords;
    // A GSI-8 line of 47 characters gives (47 + 1) / 16 = 3 words, the last one without its blank.
    m_count = std::min(looked, words);
    bool anyIndex = false;
    for (int k = 0; k < m_count; ++k) {
        m_start[k] = m_prefix + k * m_wordLength;
        bool ok = false;
        int index = QStringView(line).mid(m_start[k], 2).toInt(&ok);
        // The third character must be a digit too: "331" gives 331, while a failed conversion
        // marks the word -99 below.
        if (ok && m_levelling && index == 33)
            index = QStringView(line).mid(m_start[k], 3).toInt(&ok);
        m_index[k] = static_cast<std::uint32_t>(ok && index >= 1 ? index : -99);
        anyIndex = anyIndex || Index(k) > 0;
    }
    if (!anyIndex)
        return false;
    // A first word of index 40 skips both the separator test and the test for a cut word, so
    // Truncated stays false.
    if (Index(0) == 40)
        return true;
    // Characters after the last whole word, while words are still looked at, are a word cut short.
    m_truncated = words < looked && !QStringView(line).mid(m_prefix + words * m_wordLength).trimmed().isEmpty();
    for (int k = 0; k < m_count; ++k) {
        const int separator = m_start[k] + m_wordLength - 1;
        if (separator < length && line.at(separator) != u' ')
            return false;
    }
    return true;
}

int KxGsiLine::Find(int wordIndex) const
{
    for (int k = 0; k < m_count; ++k)
        if (Index(k) == wordIndex)
            return k;
    return -1;
}

double KxGsiLine::Value(int k, bool convert) const
{
    return GetLeicaWordValue(m_line, k, convert ? 1 : 0);
}

QString KxGsiLine::Columns(int start, int end) const
{
    const int length = static_cast<int>(m_line.size());
    start = std::clamp(start, 0, length);
    // Clamping the end against the clamped start turns a reversed range into an empty text.
    end = std::clamp(end, start, length);
    return m_line.mid(start, end - start);
}

int KxGsiLine::FindWord(double code, const KxLeicaTerm* condition, int& start, int& end) const
{
    std::int64_t from = 0;
    std::int64_t to = 0;
    if (!FindLeicaWord(m_line, code, condition, m_index.data(), m_count, m_start.data(), from, to))
        return -1;
    // The output columns are written only after a successful lookup; on failure the caller's
    // values stay as they were.
    start = static_cast<int>(from);
    end = static_cast<int>(to);
    int first = 0;
    int last = 0;
    return Find(DecodeLeicaWordCode(code, first, last));
}

bool KxGsiLine::ConditionHolds(const KxLeicaTerm* condition) const
{
    return CheckLeicaCondition(m_line, condition, m_index.data(), m_count, m_start.data()) == 1;
}
