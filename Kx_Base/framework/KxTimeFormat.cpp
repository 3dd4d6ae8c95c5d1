// KxTimeFormat: parsing and rebuilding the user's date and time formats.

#include "framework/KxTimeFormat.h"

namespace
{
const char16_t* const kDateParts[KxTimeFormat::kDateKinds] = {u"%4Y", u"%2y", u"%B", u"%3B", u"%2m", u"%2d"};
const char16_t* const kDateLetters[KxTimeFormat::kDateKinds] = {u"y", u"y", u"m", u"m", u"m", u"d"};
const char16_t* const kTimeParts[KxTimeFormat::kTimeKinds] = {u"%2H", u"%2M", u"%2S", u""};
const char16_t* const kTimeLetters[KxTimeFormat::kTimeKinds] = {u"H", u"M", u"S", u""};

/// 0 year, 1 month, 2 day.
int DateClass(int index)
{
    if (index <= 1)
        return 0;
    return index <= 4 ? 1 : 2;
}

int DateIndex(QChar letter, QChar previous)
{
    switch (letter.unicode()) {
    case u'B':
        return previous == QLatin1Char('3') ? 3 : 2;
    case u'Y':
        return 0;
    case u'y':
        return 1;
    case u'm':
        return 4;
    case u'd':
        return 5;
    default:
        return -1;
    }
}

int TimeIndex(QChar letter)
{
    switch (letter.unicode()) {
    case u'H':
        return 0;
    case u'M':
        return 1;
    case u'S':
        return 2;
    default:
        return -1;
    }
}

QString Lookup(const char16_t* const* table, int size, int index)
{
    return index >= 0 && index < size ? QString::fromUtf16(table[index]) : QString();
}
} // namespace

QString KxTimeFormat::DatePart(int index)
{
    return Lookup(kDateParts, kDateKinds, index);
}

QString KxTimeFormat::DateLetter(int index)
{
    return Lookup(kDateLetters, kDateKinds, index);
}

QString KxTimeFormat::TimePart(int index)
{
    return Lookup(kTimeParts, kTimeKinds, index);
}

QString KxTimeFormat::TimeLetter(int index)
{
    return Lookup(kTimeLetters, kTimeKinds, index);
}

void KxTimeFormat::ParseDate()
{
    int found = 0;
    for (qsizetype i = 1; i < m_strDateFmt.size() && found < 3; ++i) {
        const int index = DateIndex(m_strDateFmt.at(i), m_strDateFmt.at(i - 1));
        if (index < 0)
            continue;
        m_nDate[found] = index;
        if (found < 2 && i + 1 < m_strDateFmt.size())
            m_strDateSep[found] = m_strDateFmt.at(i + 1);
        ++found;
    }
}

void KxTimeFormat::ParseTime()
{
    m_nTime[0] = m_nTime[1] = m_nTime[2] = kNoTime;
    int found = 0;
    for (qsizetype i = 0; i < m_strTimeFmt.size() && found < 3; ++i) {
        const int index = TimeIndex(m_strTimeFmt.at(i));
        if (index < 0)
            continue;
        m_nTime[found] = index;
        if (found < 2 && i + 1 < m_strTimeFmt.size())
            m_strTimeSep[found] = m_strTimeFmt.at(i + 1);
        ++found;
    }
}

void KxTimeFormat::Rebuild()
{
    m_strDateFmt = DatePart(m_nDate[0]) + m_strDateSep[0] + DatePart(m_nDate[1]) + m_strDateSep[1] +
                   DatePart(m_nDate[2]);
    QString first = m_strTimeSep[0];
    QString second = m_strTimeSep[1];
    if (m_nTime[0] == kNoTime || (m_nTime[1] == kNoTime && m_nTime[2] == kNoTime))
        first = QStringLiteral(" ");
    if (m_nTime[1] == kNoTime || m_nTime[2] == kNoTime)
        second = QStringLiteral(" ");
    m_strTimeFmt = TimePart(m_nTime[0]) + first + TimePart(m_nTime[1]) + second + TimePart(m_nTime[2]);
    m_strDateOrder = DateLetter(m_nDate[0]) + DateLetter(m_nDate[1]) + DateLetter(m_nDate[2]);
    m_strTimeOrder = TimeLetter(m_nTime[0]) + TimeLetter(m_nTime[1]) + TimeLetter(m_nTime[2]);
}

bool KxTimeFormat::DateConflict(const int components[3])
{
    const int a = DateClass(components[0]);
    const int b = DateClass(components[1]);
    const int c = DateClass(components[2]);
    return a == b || a == c || b == c;
}

bool KxTimeFormat::TimeConflict(const int components[3])
{
    const auto clash = [](int x, int y) { return x == y && x != kNoTime; };
    return clash(components[0], components[1]) || clash(components[0], components[2]) ||
           clash(components[1], components[2]);
}

QString KxTimeFormat::CutSeparator(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text.left(1);
}

QString KxTimeFormat::PickerLetters(QChar letter, QChar previous)
{
    switch (letter.unicode()) {
    case u'B':
        return previous == QLatin1Char('3') ? QStringLiteral("MMM") : QStringLiteral("MMMM");
    case u'Y':
        return QStringLiteral("yyyy");
    case u'y':
        return QStringLiteral("yy");
    case u'm':
        return QStringLiteral("MM");
    case u'd':
        return QStringLiteral("dd");
    case u'H':
        return QStringLiteral("HH");
    case u'M':
        return QStringLiteral("mm");
    case u'S':
        return QStringLiteral("ss");
    default:
        return QString();
    }
}

QString KxTimeFormat::PickerFormat(const QString& format, bool isDate)
{
    const QString letters = isDate ? QStringLiteral("BYdmy") : QStringLiteral("HMS");
    QString result;
    int found = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar letter = format.at(i);
        if (!letters.contains(letter))
            continue;
        const QChar previous = isDate && i > 0 ? format.at(i - 1) : QChar();
        result += PickerLetters(letter, previous);
        if (found < 2 && i + 1 < format.size())
            result += format.at(i + 1);
        ++found;
    }
    return result;
}
