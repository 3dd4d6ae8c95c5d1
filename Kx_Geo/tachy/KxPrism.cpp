/*
 * Converts one prism record between its text line and memory, and compares, copies and reports it.
 * Lengths are divided by 1000 on reading and multiplied by 1000 on writing and reporting, so the
 * members hold metres throughout. A prism count below 2 stands for a single prism.
 */
#include "tachy/KxPrism.h"

#include "app/KxReports.h"
#include "files/KxData.h"
#include "tachy/KxTachyTexts.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

namespace
{
/// A fixed-column field, read only as far as the line goes.
QString PrismField(const QString& line, int start, int width)
{
    return start >= line.size() ? QString() : line.mid(start, width);
}

// Only 2 to 9 make a rod; 0, 1 or 12 all give 1. The test runs on the 64-bit value, before
// narrowing.
int RodCount(int64_t value)
{
    return value >= 2 && value <= 9 ? static_cast<int>(value) : 1;
}
} // namespace

void KxPrism::SetName(const QString& name)
{
    m_name = name;
    m_name.replace(u'|', u'!');
}

int KxPrism::GetValues(std::array<double, 4>& out) const
{
    out = m_values;
    return m_prismCount;
}

void KxPrism::ParseRecord(const QString& line)
{
    // Clears what an earlier line may have left, since a short line may set no name.
    m_values = {};
    m_name.clear();
    if (line.contains(u'|')) {
        m_number = static_cast<int>(GetInt(StrPart(line, 0, u'|')));
        // Fields 1 to 4 are the lengths: "25.0" becomes 0.025. Field 5 is the count and field 6
        // the name.
        for (int i = 0; i < 4; ++i)
            m_values[i] = GetDouble(StrPart(line, i + 1, u'|'), 0, 0, 1) / 1000;
        m_prismCount = RodCount(GetInt(StrPart(line, 5, u'|')));
        m_name = StrPart(line, 6, u'|');
        return;
    }
    const bool plus = line.startsWith(u'+');
    // Four values of equal width follow the number: with a plus sign at 3, 8, 13 and 18, otherwise
    // at 2, 5, 8 and 11. The count starts right behind them, at 23 or 14.
    const int first = plus ? 3 : 2;
    const int width = plus ? 5 : 3;
    m_number = static_cast<int>(GetInt(PrismField(line, plus ? 1 : 0, 2)));
    for (int i = 0; i < 4; ++i)
        m_values[i] = GetDouble(PrismField(line, first + i * width, width), 0, 0, 1) / 1000;
    m_prismCount = 1;
    const int countAt = plus ? 23 : 14;
    // A line too short for a count keeps the 1 set above.
    if (line.size() >= (plus ? 23 : 17))
        m_prismCount = RodCount(GetInt(PrismField(line, countAt, width)));
    const int nameAt = plus ? 29 : 18;
    if (line.size() >= nameAt + 1)
        m_name = line.mid(nameAt);
}

QString KxPrism::FormatRecord() const
{
    QString line = QString::number(m_number);
    // One decimal of a millimetre is kept: 0.0345 m is written as 34.5.
    for (double value : m_values)
        line += u'|' + QString::number(value * 1000, 'f', 1);
    return line + u'|' + QString::number(m_prismCount) + u'|' + m_name;
}

void KxPrism::Report(KxReports& reports, int number) const
{
    reports.SetListValue(QStringLiteral("$NAME"), m_name);
    reports.SetListValue(QStringLiteral("ADD"), m_values[kAddConst] * 1000);
    reports.SetListValue(QStringLiteral("T1"), m_values[kT1] * 1000);
    reports.SetListValue(QStringLiteral("T2"), m_values[kT2] * 1000);
    reports.SetListValue(QStringLiteral("T3"), m_values[kT3] * 1000);
    // A new record has count 0, which is reported like 1, as a single prism.
    reports.SetListValue(QStringLiteral("$TYPE"), kxtachy::Text(m_prismCount >= 2 ? 21852 : 21851));
    reports.SetListValue(QStringLiteral("PRISM"), static_cast<std::int64_t>(number < 0 ? m_number : number));
    reports.SetListValue(QStringLiteral("COUNT"), static_cast<std::int64_t>(m_prismCount >= 2 ? m_prismCount : 1));
}

void KxPrism::Copy(const KxPrism& other)
{
    m_number = other.m_number;
    m_name = other.m_name;
    m_values = other.m_values;
    m_prismCount = other.m_prismCount;
}

int KxPrism::Compare(const KxPrism& other, int ignoreCase) const
{
    if (m_number != other.m_number)
        return m_number < other.m_number ? -1 : 1;
    // Whatever sign or size CompareKeys returns is reduced to -1 or 1.
    if (const int names = KxData::CompareKeys(m_name, other.m_name, ignoreCase); names != 0)
        return names < 0 ? -1 : 1;
    for (int i = 0; i < 4; ++i)
        if (m_values[i] != other.m_values[i])
            return m_values[i] > other.m_values[i] ? 1 : -1;
    return 0;
}
