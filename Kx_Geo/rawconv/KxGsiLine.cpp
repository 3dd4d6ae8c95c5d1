#include "rawconv/KxGsiLine.h"

#include "rawconv/KxLeicaCondition.h"

#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
/// Sexagesimal degrees written as ddd.mmss (seconds with their decimals) in gon.
double GsiSexagesimalToGon(double value)
{
    const double magnitude = std::fabs(value);
    const double degrees = std::floor(magnitude);
    const double minutesAndSeconds = (magnitude - degrees) * 100.0;
    const double minutes = std::floor(minutesAndSeconds + 1e-9);
    const double seconds = (minutesAndSeconds - minutes) * 100.0;
    const double gon = (degrees + minutes / 60.0 + seconds / 3600.0) / 0.9;
    return value < 0 ? -gon : gon;
}

bool GsiKeepsPlainNumber(int index)
{
    return index == 11 || (index >= 41 && index <= 49) || (index >= 71 && index <= 79);
}
} // namespace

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
    m_count = std::min(looked, words);
    bool anyIndex = false;
    for (int k = 0; k < m_count; ++k) {
        m_start[k] = m_prefix + k * m_wordLength;
        bool ok = false;
        int index = QStringView(line).mid(m_start[k], 2).toInt(&ok);
        if (ok && m_levelling && index == 33)
            index = QStringView(line).mid(m_start[k], 3).toInt(&ok);
        m_index[k] = ok && index >= 1 ? index : -99;
        anyIndex = anyIndex || m_index[k] > 0;
    }
    if (!anyIndex)
        return false;
    if (m_index[0] == 40)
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
        if (m_index[k] == wordIndex)
            return k;
    return -1;
}

double KxGsiLine::Value(int k, bool convert) const
{
    const int start = m_start[k];
    int error = 0;
    const double number = GetDouble(m_line, start + 6, DataLength(), 0, &error);
    bool ok = false;
    const int index = QStringView(m_line).mid(start, 2).toInt(&ok);
    if (!convert && GsiKeepsPlainNumber(index))
        return number;
    const char16_t unit = start + 5 < m_line.size() ? m_line.at(start + 5).unicode() : u'0';
    switch (unit) {
    case u'1':
        return number * 0.0003048006096;
    case u'2':
    case u'8':
        return number / 100000.0;
    case u'3':
        return number / 90000.0;
    case u'4':
        return GsiSexagesimalToGon(number / 100000.0);
    case u'5':
        return number * 0.00000625;
    case u'6':
        return number / 10000.0;
    case u'7':
        return number * 0.00003048006096;
    case u'9':
        return number / 78740.14;
    default:
        return number / 1000.0;
    }
}

QString KxGsiLine::Columns(int start, int end) const
{
    const int length = static_cast<int>(m_line.size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    return m_line.mid(start, end - start);
}

int KxGsiLine::FindWord(double code, KxLeicaCondition* condition, int& start, int& end) const
{
    if (code < 1.0)
        return -1;
    if (condition && !condition->Check(*this))
        return -1;
    const int k = Find(CodeWord(code));
    if (k < 0)
        return -1;
    int first = 0;
    int last = 0;
    CodeColumns(code, first, last);
    start = m_start[k] + std::max(first, 1) - 1;
    end = m_start[k] + std::min(std::max(last, first), m_wordLength);
    return k;
}

int KxGsiLine::CodeWord(double code)
{
    return static_cast<int>(IntOfDouble(code * 10000.0) / 10000);
}

void KxGsiLine::CodeColumns(double code, int& first, int& last)
{
    const int64_t digits = IntOfDouble(code * 10000.0) % 10000;
    first = static_cast<int>(digits / 100);
    last = static_cast<int>(digits % 100);
}
