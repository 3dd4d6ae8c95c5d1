/*
 * Holds a date as three integers, stored as given, and formats them as zero-padded text.
 */
#pragma once
// Oklabi::Datum: a calendar date of an OKSTRA property; its text is day.month.year ("24.12.2019").

#include "okstra/OklabiText.h"

namespace Oklabi
{
class Datum
{
public:
    Datum() = default;
    Datum(int year, int month, int day) : m_year(year), m_month(month), m_day(day) {}
    static Datum Erzeuge(int year, int month, int day) { return Datum(year, month, day); }

    int GibJahr() const { return m_year; }
    int GibMonat() const { return m_month; }
    int GibTag() const { return m_day; }
    Text GibText() const
    {
        // Day and month are padded to two digits and the year to four: 2020, 3, 5 gives
        // "05.03.2020".
        return QStringLiteral("%1.%2.%3")
            .arg(m_day, 2, 10, QLatin1Char('0'))
            .arg(m_month, 2, 10, QLatin1Char('0'))
            .arg(m_year, 4, 10, QLatin1Char('0'));
    }
    bool operator==(const Datum& other) const = default;

private:
    // A default-made date stays all zeros and reads "00.00.0000".
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
};
} // namespace Oklabi
