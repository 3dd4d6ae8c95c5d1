// KxTime: day numbers, weeks, parsing, completion of typed dates, the format language and
// the file-time conversions. Expected day counts come from Python's datetime (days since 1949-12-31;
// automation dates 18263 more); the other values are the design's own edge cases.

#include "framework/ui/KxTimeFormatDialog.h"
#include "framework/ui/KxWinApp.h"
#include "KxTestInstallation.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingTrace.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxServices.h"
#include "utilities/KxTime.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>

namespace
{
/// Runs a test under the time zone Europe/Berlin and restores the previous one afterwards.
class BerlinTime
{
public:
    // Keeps a copy of the old value, because the pointer from getenv may become invalid once
    // setenv changes the variable. The tzset call makes the C library take over the new zone
    // before the first conversion.
    BerlinTime()
    {
        const char* old = std::getenv("TZ");
        m_hadOld = old != nullptr;
        if (old)
            m_old = old;
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
    // A variable that did not exist before is removed again instead of being set to some text. The
    // zone belongs to the whole process, so later tests would otherwise run in Berlin time.
    ~BerlinTime()
    {
        if (m_hadOld)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Tells a variable that was not set from one that was set to an empty text.
    bool m_hadOld = false;
    std::string m_old;
};

// Builds a file time from a UTC date. The tm structure counts years from 1900 and months from 0,
// hence the subtractions. timegm ignores the local zone, so expected values stay the same while
// BerlinTime is active.
KxFileTime Utc(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return KxFileTime::FromUnixSeconds(timegm(&tm));
}
} // namespace

TEST(KxTime, ConstructedAsFirstOfJanuary1950NotSet)
{
    // A new object already holds 1 January 1950 but counts as not set until a time is given.
    KxTime t;
    EXPECT_FALSE(t.IsSet());
    t.SetTime(1950, 1, 1, 0, 0, 0);
    EXPECT_DOUBLE_EQ(t.GetTime(0), 1.0);
    // The base argument picks the numbering: 0 counts from 31 December 1949, and 1 gives
    // automation dates, which are 18263 higher, so 1 becomes 18264.
    EXPECT_DOUBLE_EQ(t.GetTime(1), 18264.0);
}

TEST(KxTime, NeverSetObjectTakesTheCurrentTime)
{
    KxTime t;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Reading a part of an object that was not set first loads the current local time and marks
    // the object as set, which the next line confirms.
    EXPECT_EQ(t.GetYear(), local.tm_year + 1900);
    EXPECT_TRUE(t.IsSet());
}

// The first three numbers go into SetDate, the next three are the date expected afterwards. The
// result is 0 as soon as one part had to be corrected.
struct DateCase
{
    int year, month, day;
    int expectYear, expectMonth, expectDay, result;
};

TEST(KxTime, SetDateYearsAndCorrections)
{
    // Each part is corrected on its own: with month 13 the year and the day are still taken. A day
    // is only held against 1 to 31, so 29 February 1850 is accepted although that year had none.
    const DateCase cases[] = {
        {24, 3, 15, 2024, 3, 15, 1},   // two-digit year 0..49 -> 2000..
        {49, 1, 1, 2049, 1, 1, 1},
        {50, 1, 1, 1950, 1, 1, 1},     // 50..99 -> 1900..
        {99, 12, 31, 1999, 12, 31, 1},
        {1850, 2, 29, 1850, 2, 29, 1}, // no check of the day against the month
        {2024, 13, 5, 2024, 1, 5, 0},  // wrong month -> 1
        {2024, 0, 5, 2024, 1, 5, 0},
        {2024, 5, 32, 2024, 5, 1, 0},  // wrong day -> 1
        {2024, 5, 0, 2024, 5, 1, 0},
    };
    for (const DateCase& c : cases) {
        KxTime t;
        EXPECT_EQ(t.SetDate(c.year, c.month, c.day), c.result) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(t.GetYear(), c.expectYear);
        EXPECT_EQ(t.GetMonth(), c.expectMonth);
        EXPECT_EQ(t.GetDay(), c.expectDay);
    }
    KxTime t;
    t.SetDate(2020, 6, 6);
    // Only the year is refused. Month and day of the same call are stored, so the object then
    // holds 8 July 2020.
    EXPECT_EQ(t.SetDate(-5, 7, 8), 0); // negative year: unchanged
    EXPECT_EQ(t.GetYear(), 2020);
    EXPECT_EQ(t.GetMonth(), 7);
}

TEST(KxTime, SetHourRanges)
{
    KxTime t;
    // The upper limits 24, 60 and 60 are themselves allowed. Unlike SetDate, SetHour does not
    // correct a value outside the range but stores it and reports 0.
    EXPECT_EQ(t.SetHour(24, 60, 60), 1);
    EXPECT_EQ(t.SetHour(25, 0, 0), 0);
    EXPECT_EQ(t.GetHour(), 25); // stored anyway
    EXPECT_EQ(t.SetHour(-1, 0, 0), 0);
    EXPECT_EQ(t.SetHour(1, 61, 0), 0);
}

// base0 is the day count in numbering 0, whose fraction is the time of day: 6 o'clock is 6/24, or
// 0.25.
struct DayCountCase
{
    int year, month, day, hour, minute, second;
    double base0;
};

TEST(KxTime, DayCountsAgainstPythonDatetime)
{
    // 15 March 2024 lies 31 + 29 + 14 = 74 days after 1 January, so 27029 becomes 27103, and noon
    // adds 0.5. For 1900 the count runs back over 50 years with 12 leap days: 1 - 18262 = -18261.
    const DayCountCase cases[] = {
        {1950, 1, 1, 0, 0, 0, 1.0},
        {2024, 3, 15, 12, 0, 0, 27103.5},
        {2024, 1, 1, 0, 0, 0, 27029.0},
        {2023, 1, 1, 6, 0, 0, 26664.25},
        {1980, 1, 13, 0, 0, 0, 10970.0},
        {1900, 1, 1, 0, 0, 0, -18261.0}, // before 1950: counted backwards
    };
    for (const DayCountCase& c : cases) {
        KxTime t;
        t.SetTime(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_DOUBLE_EQ(t.GetTime(0), c.base0) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_DOUBLE_EQ(t.GetTime(1), c.base0 + 18263.0);
    }
    KxTime t;
    t.SetTime(2024, 3, 15, 12, 0, 0);
    EXPECT_DOUBLE_EQ(t.GetTime(1), 45366.5); // the design's automation date
}

// Weekdays run from 1 for Monday to 7 for Sunday.
struct WeekCase
{
    int year, month, day;
    int dayOfWeek, week;
};

TEST(KxTime, WeekdayAndWeekOfYear)
{
    // Week 1 starts with the first Monday of the year, and the days before it are week 0. This
    // differs from ISO 8601, which puts 1 January 2023 into week 52 of 2022. Monday 11 March 2024
    // is day 71, the start of week 11, so the 15th falls into that week.
    const WeekCase cases[] = {
        {2024, 1, 1, 1, 1},  // a Monday: week 1
        {2024, 1, 7, 7, 1},
        {2024, 1, 8, 1, 2},
        {2023, 1, 1, 7, 0},  // a Sunday: week 0
        {2023, 1, 2, 1, 1},
        {1900, 1, 1, 1, 1},  // a Monday before 1950
        {1950, 1, 1, 7, 0},  // 31.12.1949 was a Saturday
        {2024, 3, 15, 5, 11},
    };
    for (const WeekCase& c : cases) {
        KxTime t;
        t.SetDate(c.year, c.month, c.day);
        EXPECT_EQ(t.GetDayOfWeek(), c.dayOfWeek) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(t.GetWeekOfYear(), c.week) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(KxTime, LeapYears)
{
    // A year divisible by 100 is a leap year only if 400 divides it as well, which separates 2000
    // from 1900.
    EXPECT_EQ(KxTime::IsLeapYear(2000), 1);
    EXPECT_EQ(KxTime::IsLeapYear(1900), 0);
    EXPECT_EQ(KxTime::IsLeapYear(2024), 1);
    EXPECT_EQ(KxTime::IsLeapYear(2023), 0);
}

// Day numbers in closed form for any int year, and their day counts read back: a file's date may name the year
// two billion, which a walk year by year took seconds for. The expected numbers are counted by hand: 50 years from
// 1950 with 12 leap days, 400 years of 146097 days.
TEST(KxTime, DayNumbersOfFarYearsRoundTrip)
{
    // The numbering has no gap at its origin: the day before number 1 is number 0, and earlier
    // days are negative.
    EXPECT_EQ(KxTime::DayNumber(1950, 1, 1), 1);
    EXPECT_EQ(KxTime::DayNumber(1949, 12, 31), 0);
    EXPECT_EQ(KxTime::DayNumber(2000, 1, 1), 18263);
    EXPECT_EQ(KxTime::DayNumber(2350, 1, 1), 1 + 146097);
    EXPECT_EQ(KxTime::DayNumber(1550, 1, 1), 1 - 146097);
    struct FarDate
    {
        int year, month, day;
    };
    // The years 1600, 2400, 0 and two billion are divisible by 400 and have a 29 February. Year 0
    // and negative years are valid here, whereas SetDate refuses negative ones.
    for (const FarDate d : {FarDate{2000000000, 2, 29}, FarDate{-1000000000, 12, 31}, FarDate{1600, 2, 29},
                            FarDate{2400, 3, 1}, FarDate{1, 1, 1}, FarDate{0, 2, 29}}) {
        KxTime t;
        // Two billion years are about 730 billion days, too many for a 32-bit integer but still
        // exact in a double together with the half day. That half must come back as 12 o'clock.
        ASSERT_EQ(t.SetTime(static_cast<double>(KxTime::DayNumber(d.year, d.month, d.day)) + 0.5, 0), 1) << d.year;
        EXPECT_EQ(t.GetYear(), d.year);
        EXPECT_EQ(t.GetMonth(), d.month) << d.year;
        EXPECT_EQ(t.GetDay(), d.day) << d.year;
        EXPECT_EQ(t.GetHour(), 12) << d.year;
    }
}

// A day count that is no number or whose year an int cannot hold leaves the time as it was.
TEST(KxTime, DayCountOutsideTheYearsIsRefused)
{
    KxTime t;
    ASSERT_EQ(t.SetTime(2024, 3, 15, 12, 0, 0), 1);
    // A count of -1e12 days is about 2.7 billion years back, below the smallest 32-bit int. NaN
    // needs care in any range check, because comparing it with a limit by less or greater is
    // always false.
    for (const double count : {1e300, -1e12, std::nan("")}) {
        EXPECT_EQ(t.SetTime(count, 0), 0) << count;
        EXPECT_EQ(t.GetYear(), 2024) << count;
        EXPECT_EQ(t.GetDay(), 15) << count;
    }
}

TEST(KxTime, SetTimeFromDayCount)
{
    KxTime t;
    // 45366.5 is an automation date; less 18263 it is day 27103.5, noon on 15 March 2024.
    EXPECT_EQ(t.SetTime(45366.5, 1), 1);
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 3);
    EXPECT_EQ(t.GetDay(), 15);
    EXPECT_EQ(t.GetHour(), 12);
    EXPECT_EQ(t.GetMinute(), 0);
    EXPECT_EQ(t.GetSecond(), 0);

    // 31 December of a leap year and 29 February.
    t.SetTime(static_cast<double>(KxTime::DayNumber(2024, 12, 31)), 0);
    // Day 366 of the year, where a calculation with 365 days would already have moved on to
    // January.
    EXPECT_EQ(t.GetMonth(), 12);
    EXPECT_EQ(t.GetDay(), 31);
    t.SetTime(static_cast<double>(KxTime::DayNumber(2024, 2, 29)) + 0.75, 0);
    // The leap day itself must not turn into 1 March; the fraction 0.75 is 18 o'clock.
    EXPECT_EQ(t.GetMonth(), 2);
    EXPECT_EQ(t.GetDay(), 29);
    EXPECT_EQ(t.GetHour(), 18);

    // A hair below a whole second is not cut to the second before.
    t.SetTime(1.0 + (10 * 3600 + 20 * 60 + 30) / 86400.0 - 1e-9, 0);
    // The count is about 0.00009 seconds short of 10:20:30. Seconds are rounded to the nearest
    // whole one; cutting them off would give 29.
    EXPECT_EQ(t.GetHour(), 10);
    EXPECT_EQ(t.GetMinute(), 20);
    EXPECT_EQ(t.GetSecond(), 30);
}

TEST(KxTime, SetTimeCarriesARoundedSixtiethSecond)
{
    // 23:59:59.6 on 31.12.2023 rounds to 60 s: carried up to 1.1.2024 00:00:00.
    KxTime t;
    // The last day of a year is used so that one rounding has to carry through minute, hour, day,
    // month and year.
    const double day = static_cast<double>(KxTime::DayNumber(2023, 12, 31));
    t.SetTime(day + (23 * 3600 + 59 * 60 + 59.6) / 86400.0, 0);
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 1);
    EXPECT_EQ(t.GetDay(), 1);
    EXPECT_EQ(t.GetHour(), 0);
    EXPECT_EQ(t.GetMinute(), 0);
    EXPECT_EQ(t.GetSecond(), 0);
    // 10:20:59.6 -> 10:21:00
    t.SetTime(day + (10 * 3600 + 20 * 60 + 59.6) / 86400.0, 0);
    // Here the carry ends at the minute, and the hour stays as it is.
    EXPECT_EQ(t.GetHour(), 10);
    EXPECT_EQ(t.GetMinute(), 21);
    EXPECT_EQ(t.GetSecond(), 0);
}

TEST(KxTime, DayCountRoundTripOverManyDays)
{
    // Runs from 1895 to 2059 in steps of 37 days, so the samples fall on changing days of the
    // month on both sides of 1950. A quarter day is exact in binary, which keeps the comparison
    // free of rounding noise.
    for (int64_t day = -20000; day <= 40000; day += 37) {
        KxTime t;
        t.SetTime(static_cast<double>(day) + 0.25, 0);
        KxTime u;
        // The way back goes through the separate parts, so both directions of the calculation are
        // checked against each other.
        u.SetTime(t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond());
        // An assertion rather than an expectation, so one wrong rule does not report hundreds of
        // days.
        ASSERT_DOUBLE_EQ(u.GetTime(0), static_cast<double>(day) + 0.25) << day;
    }
}

// Each letter of the order takes one field of the text: d, m and y for the date, H, M and S for
// the time. The six numbers are the complete state expected after parsing.
struct ParseCase
{
    const char16_t* text;
    const char16_t* order;
    int result;
    int year, month, day, hour, minute, second;
};

TEST(KxTime, ParseByOrder)
{
    // Month names match in German and English and regardless of case, umlauts included. Parts that
    // the order does not name keep the values of a new object, so "10::20" leaves 1 January 1950.
    // An unknown month name makes the result 0, but day and year are still stored.
    const ParseCase cases[] = {
        {u"15.3.2024 10:20:30", u"dmyHMS", 1, 2024, 3, 15, 10, 20, 30},
        {u"5 Mai 24", u"dmy", 1, 2024, 5, 5, 0, 0, 0},
        {u"5 MÄRZ 24", u"dmy", 1, 2024, 3, 5, 0, 0, 0},
        {u"1 mar 2024", u"dmy", 1, 2024, 3, 1, 0, 0, 0},
        {u"3 Okt 2024", u"dmy", 1, 2024, 10, 3, 0, 0, 0},
        {u"3 oct 2024", u"dmy", 1, 2024, 10, 3, 0, 0, 0},
        {u"2024-03-15", u"ymd", 1, 2024, 3, 15, 0, 0, 0},
        {u"3/15/24", u"mdy", 1, 2024, 3, 15, 0, 0, 0},
        {u"10::20", u"HMS", 1, 1950, 1, 1, 10, 20, 0}, // runs of separators count as one; S missing
        {u"3 Xyz 2024", u"dmy", 0, 2024, 1, 3, 0, 0, 0}, // no month name fits: month 1, result 0
    };
    for (const ParseCase& c : cases) {
        KxTime t;
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(t.SetTime(text, QString::fromUtf16(c.order)), c.result) << text.toStdString();
        EXPECT_EQ(t.GetYear(), c.year) << text.toStdString();
        EXPECT_EQ(t.GetMonth(), c.month) << text.toStdString();
        EXPECT_EQ(t.GetDay(), c.day) << text.toStdString();
        EXPECT_EQ(t.GetHour(), c.hour) << text.toStdString();
        EXPECT_EQ(t.GetMinute(), c.minute) << text.toStdString();
        EXPECT_EQ(t.GetSecond(), c.second) << text.toStdString();
    }
}

TEST(KxTime, ParseWithoutYearFailsAndKeepsTheYear)
{
    KxTime t;
    t.SetDate(2020, 1, 1);
    // Fields are stored as they are read, so day and month change even though the missing year
    // makes the result 0. Missing seconds, in contrast, do not count as a failure.
    EXPECT_EQ(t.SetTime(QStringLiteral("15.3"), QStringLiteral("dmy")), 0);
    EXPECT_EQ(t.GetYear(), 2020);
    EXPECT_EQ(t.GetMonth(), 3);
    EXPECT_EQ(t.GetDay(), 15);
}

TEST(KxTime, ParseSkipsAnUnknownOrderLetter)
{
    KxTime t;
    // "x" takes place 1 (and its field), so the year is field 2; the month keeps its value.
    EXPECT_EQ(t.SetTime(QStringLiteral("15.99.2024"), QStringLiteral("dxy")), 1);
    EXPECT_EQ(t.GetDay(), 15);
    // The 99 belongs to the unknown letter and is not tested as a month, which is why the call
    // still succeeds.
    EXPECT_EQ(t.GetMonth(), 1);
    EXPECT_EQ(t.GetYear(), 2024);
}

TEST(KxTime, SetUserTimeUsesTheOrders)
{
    KxTime t;
    // The orders are set once on the object, and SetUserTime uses them to read what the user
    // typed.
    t.SetDateOrder(QStringLiteral("dmy"));
    t.SetTimeOrder(QStringLiteral("HM"));
    // The second argument says what the text holds: 0 a date, -1 a time, 1 a date followed by a
    // time.
    EXPECT_EQ(t.SetUserTime(QStringLiteral("1.2.2003"), 0), 1);
    EXPECT_EQ(t.GetMonth(), 2);
    EXPECT_EQ(t.SetUserTime(QStringLiteral("7:45"), -1), 1);
    EXPECT_EQ(t.GetHour(), 7);
    EXPECT_EQ(t.GetMinute(), 45);
    EXPECT_EQ(t.SetUserTime(QStringLiteral("4.5.2006 8:09"), 1), 1);
    EXPECT_EQ(t.GetYear(), 2006);
    EXPECT_EQ(t.GetMinute(), 9);
}

// The text is completed in place. The result is 1 when it was changed and 0 when it was left
// alone.
struct PrepareCase
{
    const char16_t* text;
    const char16_t* order;
    const char16_t* expect;
    int result;
};

TEST(KxTime, PrepareDateAndHour)
{
    // Digits without separators are split into pairs by the order, and a year at the end takes
    // what remains: "15032024" gives 15, 03 and 2024. An odd count gets a zero in front first,
    // which shifts the pairs, so "1532024" is split as 01, 53, 2024. An empty text becomes 1
    // January 1950 in the given order.
    const PrepareCase dates[] = {
        {u"", u"ymd", u"1950.1.1.", 1},
        {u"", u"dmy", u"1.1.1950.", 1},
        {u"150324", u"dmy", u"15.03.24.", 1},
        {u"15032024", u"dmy", u"15.03.2024.", 1},
        {u"1532024", u"dmy", u"01.53.2024.", 1}, // odd count: "0" in front (the parser refuses month 53)
        {u"15.3.2024", u"dmy", u"15.3.2024", 0}, // every field present: unchanged
        {u"1503", u"dmy", u"15.03.", 1},         // no digits left for the year
        {u"abc", u"", u"abc", 0},                // empty order
    };
    for (const PrepareCase& c : dates) {
        QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(KxTime::PrepareDate(text, QString::fromUtf16(c.order)), c.result) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(text, QString::fromUtf16(c.expect));
    }
    // The same pairing turns "930" into 09 and 30. An empty time stays empty, however, where an
    // empty date is filled in. The parts are joined by dots here too, which the parser accepts
    // between hours and minutes.
    const PrepareCase hours[] = {
        {u"930", u"HM", u"09.30.", 1},
        {u"", u"HM", u"", 0},
        {u"093015", u"HMS", u"09.30.15.", 1},
        {u"9:30", u"HM", u"9:30", 0},
    };
    for (const PrepareCase& c : hours) {
        QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(KxTime::PrepareHour(text, QString::fromUtf16(c.order)), c.result) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(text, QString::fromUtf16(c.expect));
    }
    // A prepared date parses.
    QString typed = QStringLiteral("150324");
    KxTime::PrepareDate(typed, QStringLiteral("dmy"));
    KxTime t;
    // The dot that completion leaves at the end does not disturb the parser, and the two-digit
    // year 24 becomes 2024.
    EXPECT_EQ(t.SetTime(typed, QStringLiteral("dmy")), 1);
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 3);
}

struct FormatCase
{
    const char16_t* format;
    const char16_t* expect;
};

TEST(KxTime, FormatLanguage)
{
    KxTime t;
    t.SetTime(2024, 3, 15, 9, 7, 5);
    // A directive is a percent sign, optional width digits and a letter. Numbers are filled with
    // zeros up to the width, while names are cut or filled with blanks. Without a width, days and
    // months have no leading zero, but hours, minutes and seconds have two digits.
    const FormatCase cases[] = {
        {u"%A, %d. %B %Y", u"Freitag, 15. März 2024"},
        {u"%3A", u"Fre"},
        {u"%2m/%y", u"03/24"},
        {u"100%%", u"100%"},
        {u"%2d-%3B-%4Y", u"15-Mär-2024"},
        {u"%2H:%2M", u"09:07"},
        {u"%H:%M:%S", u"09:07:05"},
        {u"%1H", u"9"},
        {u"%d.%m.", u"15.3."},
        {u"%1d", u"15"},            // width 1 still gives 2 digits from 10 on
        {u"%2Y", u"24"},            // the last w digits
        {u"%6Y", u"002024"},
        {u"%3y", u"024"},
        {u"%12B|", u"März        |"}, // blank-padded to the width
        {u"%2x", u"x"},             // another letter ends the directive and is copied
        {u"ab%5", u"ab"},           // width digits without a letter are dropped
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(t.Format(QString::fromUtf16(c.format)), QString::fromUtf16(c.expect))
            << QString::fromUtf16(c.format).toStdString();

    KxTime d;
    d.SetTime(2024, 3, 5, 9, 7, 0);
    d.SetDateFormat(QString());
    EXPECT_EQ(d.Format(QStringLiteral("%2d-%3B-%4Y")), QStringLiteral("05-Mär-2024"));
    // The overload with a number uses a stored format text, whose date and time are parted by a
    // bar. The empty date format set above changes neither of the two results.
    EXPECT_EQ(d.Format(1053u), QStringLiteral("05-Mär-2024|09:07"));
}

TEST(KxTime, FormatDateAndTimeDefaults)
{
    KxTime t;
    t.SetTime(2024, 3, 5, 9, 7, 0);
    // Without formats of its own the object uses the default formats, and no application has to
    // exist for that.
    EXPECT_EQ(t.FormatDate(), QStringLiteral("05-Mär-2024"));
    EXPECT_EQ(t.FormatTime(), QStringLiteral("09:07"));
    KxTime u;
    u.SetTime(2024, 3, 5, 9, 7, 0);
    // Formats set on the object replace the defaults. They have no widths, so day and month appear
    // as 5 and 3, while the hour keeps its zero.
    u.SetDateFormat(QStringLiteral("%d.%m.%Y"));
    u.SetTimeFormat(QStringLiteral("%H.%M.%S"));
    EXPECT_EQ(u.FormatDate(), QStringLiteral("5.3.2024"));
    EXPECT_EQ(u.FormatTime(), QStringLiteral("09.07.00"));
}

TEST(KxTime, FileTimesInBerlin)
{
    BerlinTime berlin;
    KxTime t;
    // 15.3.2024 11:00 UTC is 12:00 in Berlin (CET, no daylight saving yet).
    ASSERT_EQ(t.SetTime(Utc(2024, 3, 15, 11, 0, 0)), 1);
    EXPECT_EQ(t.GetHour(), 12);
    EXPECT_EQ(t.GetDay(), 15);
    // 15.7.2024 10:00 UTC is 12:00 CEST.
    t.SetTime(Utc(2024, 7, 15, 10, 0, 0));
    EXPECT_EQ(t.GetHour(), 12);
    // Round trip local -> UTC.
    EXPECT_EQ(t.GetFileTime(), Utc(2024, 7, 15, 10, 0, 0));
    t.SetTime(2024, 1, 2, 3, 4, 5);
    EXPECT_EQ(t.GetFileTime(), Utc(2024, 1, 2, 2, 4, 5));

    // GetZone gives the standard offset in hours, without daylight saving. GMTtoLocal gives it as
    // a fraction of a day, with one hour more when its argument is 1.
    EXPECT_EQ(KxTime::GetZone(), 1.0);
    EXPECT_DOUBLE_EQ(KxTime::GMTtoLocal(0), 1.0 / 24.0);
    EXPECT_DOUBLE_EQ(KxTime::GMTtoLocal(1), 2.0 / 24.0);
}

TEST(KxTime, FileTimeLimits)
{
    BerlinTime berlin;
    KxTime t;
    KxFileTime huge;
    // Only the top bit is set, the smallest tick count that no longer fits a signed 64-bit number.
    huge.ticks = 0x8000000000000000ull;
    EXPECT_THROW(t.SetTime(huge), kx::InvalidArgument);
    // Before 1900 local: the time value 0 is taken (1.1.1970 01:00 in Berlin).
    EXPECT_EQ(t.SetTime(Utc(1800, 6, 1, 0, 0, 0)), 1);
    EXPECT_EQ(t.GetYear(), 1970);
    EXPECT_EQ(t.GetHour(), 1);
    // Past the year 3000: not a time value.
    EXPECT_EQ(t.SetTime(Utc(3001, 1, 1, 0, 0, 0)), 0);

    t.SetTime(1969, 12, 31, 23, 0, 0);
    // 23:00 in Berlin on that day is 22:00 UTC, still before 1970, so there is no time value to
    // convert.
    EXPECT_THROW(t.GetFileTime(), kx::InvalidArgument);
    t.SetTime(2024, 1, 1, 12, 0, 60);
    // SetHour accepts second 60 and hour 24 as its upper limits, but a file time cannot be made
    // from them, so the conversion throws.
    EXPECT_THROW(t.GetFileTime(), kx::InvalidArgument);
    t.SetTime(2024, 1, 1, 24, 0, 0);
    EXPECT_THROW(t.GetFileTime(), kx::InvalidArgument);
}

TEST(KxTime, TimeValues)
{
    BerlinTime berlin;
    KxTime t;
    // The casts select the overload for time values, since other overloads take a day count or a
    // file time. The value -1 is what the C library returns for a failed conversion, and it is
    // refused.
    EXPECT_EQ(t.SetTime(int64_t(-1)), 0);
    EXPECT_EQ(t.SetTime(int64_t(0)), 1);
    EXPECT_EQ(t.GetYear(), 1970);
    // Time value 0 is midnight UTC, which is 1 o'clock in Berlin.
    EXPECT_EQ(t.GetHour(), 1);
}

TEST(KxTime, FormatFileTime)
{
    BerlinTime berlin;
    KxTime t;
    // Without a format, date and time each get two leading blanks. 8:07 UTC is 9:07 in Berlin in
    // March.
    EXPECT_EQ(t.FormatFileTime(Utc(2024, 3, 5, 8, 7, 0)), QStringLiteral("  05-Mär-2024  09:07"));
    // 2040 is outside 1970..2038: empty; with an explicit format it is formatted.
    EXPECT_EQ(t.FormatFileTime(Utc(2040, 6, 1, 10, 0, 0)), QString());
    EXPECT_EQ(t.FormatFileTime(Utc(2040, 6, 1, 10, 0, 0), QStringLiteral("%4Y-%2m-%2d %2H")),
              QStringLiteral("2040-06-01 12"));
    KxFileTime huge;
    huge.ticks = ~0ull;
    // Where SetTime throws for such a tick count, FormatFileTime answers with an empty text.
    EXPECT_EQ(t.FormatFileTime(huge, QStringLiteral("%Y")), QString());
}

TEST(KxTime, GpsTimeCountsFromTheStartOfWeekZero)
{
    // GPS week 0 began on Sunday 6 January 1980; week 2000 on Sunday 6 May 2018 (published GPS calendar).
    struct Case
    {
        // Seconds since the start of week 0, and an offset in hours that is added to them.
        double seconds, hours;
        int year, month, day, hour;
    };
    // In the second row 90000 seconds are one day and one hour, and two more hours make 3 o'clock
    // on the 7th. Week 2000 begins 14000 days after the start. Leap seconds are not taken off, or
    // that row would end shortly before midnight on the day before.
    const Case cases[] = {
        {0.0, 0.0, 1980, 1, 6, 0},
        {86400.0 + 3600.0, 2.0, 1980, 1, 7, 3},
        {2000 * 604800.0, 0.0, 2018, 5, 6, 0},
    };
    for (const Case& c : cases) {
        KxTime t;
        EXPECT_EQ(t.SetGpsTime(c.seconds, c.hours), 1);
        EXPECT_EQ(t.GetYear(), c.year) << c.seconds;
        EXPECT_EQ(t.GetMonth(), c.month) << c.seconds;
        EXPECT_EQ(t.GetDay(), c.day) << c.seconds;
        EXPECT_EQ(t.GetHour(), c.hour) << c.seconds;
        // An offset could move the time into another day, so the weekday is checked only without
        // one.
        if (c.hours == 0.0) {
            EXPECT_EQ(t.GetDayOfWeek(), 7) << "a GPS week starts on a Sunday";
        }
    }
}

TEST(KxTime, ProcessTimeGrows)
{
    const int64_t before = KxTime::GetProcessTime();
    // The volatile variable keeps the compiler from removing the loop, whose only purpose is to
    // use processor time.
    volatile double x = 0;
    for (int i = 0; i < 3000000; ++i)
        x = x + std::sqrt(static_cast<double>(i));
    // Equality is allowed, because the process clock may advance in steps longer than the loop.
    EXPECT_GE(KxTime::GetProcessTime(), before);
}

TEST(KxTime, WarningsGoToTheTrace)
{
    KxWinApp app;
    // The process number in the name keeps test runs at the same time from writing to one file.
    const QString path = QDir::temp().filePath(QStringLiteral("kxtime_trace_%1.rec").arg(QCoreApplication::applicationPid()));
    app.StartTrace(path);
    KxTime t;
    // One call with three wrong parts must leave three warnings, so the first one may not end the
    // checks.
    t.SetDate(-5, 13, 40);
    t.SetTime(QStringLiteral("1.2.3"), QStringLiteral("dqy"));
    KxFileTime late = Utc(2040, 1, 1, 0, 0, 0);
    t.FormatFileTime(late);
    // Tracing ends before the file is read, so that its content is complete.
    app.StopTrace();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(file.readAll());
    file.close();
    // The file is removed before the checks, so a failing expectation leaves nothing behind in the
    // temporary folder.
    QFile::remove(path);
    EXPECT_TRUE(log.contains(QStringLiteral("Time.SetDate: WARNING! Negative Year=-5")));
    EXPECT_TRUE(log.contains(QStringLiteral("Time.SetDate: WARNING! Wrong Month=13")));
    EXPECT_TRUE(log.contains(QStringLiteral("Time.SetDate: WARNING! Wrong Day=40")));
    EXPECT_TRUE(log.contains(QStringLiteral("Time.SetTime: WARNING! Damaged Order=dqy")));
    EXPECT_TRUE(log.contains(QStringLiteral("Time: INVALID FILETIME! LowDateTime=")));
}

namespace
{
/// An application over a temporary installation, for the format question through the dialog.
class KxTimeQuery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    QString UserSettings() const { return QString::fromUtf8(kxtest::ReadAll(temp.path() + QStringLiteral("/usr/KxUser.INI"))); }

    QTemporaryDir temp;
    KxWinApp app;
    kxw::test::ModalDriver modal;
    QString dateFormat = QStringLiteral("%2m/%2d/%4Y");
    QString timeFormat = QStringLiteral("%2H:%2M");
    QString dateOrder = QStringLiteral("mdy");
    QString timeOrder = QStringLiteral("HM");
};
} // namespace

TEST_F(KxTimeQuery, OkReplacesTheFourTexts)
{
    modal.onModal(KxTimeFormatDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(1063), QStringLiteral("/")) << "the dialog shows the texts given";
        d.select(1055, 1); // JJ/TT/JJJJ: two years
        d.select(1057, 4); // JJ/TT/MM
        d.click(IDOK);
    });
    KxTime time;
    // The texts are passed by reference and overwritten on OK. Day and month trade places with the
    // year here, so format and order must both change, from "mdy" to "ydm".
    EXPECT_EQ(time.QueryFormat(dateFormat, timeFormat, dateOrder, timeOrder, nullptr), 1);
    EXPECT_EQ(dateFormat, QStringLiteral("%2y/%2d/%2m"));
    EXPECT_EQ(dateOrder, QStringLiteral("ydm"));
    EXPECT_EQ(timeFormat, QStringLiteral("%2H:%2M ")) << "as the dialog rebuilds it";
    EXPECT_EQ(timeOrder, QStringLiteral("HM"));
    EXPECT_FALSE(UserSettings().contains(QStringLiteral("DATEFMT"))) << "the question saves nothing";
}

TEST_F(KxTimeQuery, CancelKeepsTheTexts)
{
    modal.onModal(KxTimeFormatDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        // This leaves the month chosen twice. Closing the dialog works in spite of the conflict,
        // which would hold back OK.
        d.select(1057, 4);
        d.close();
    });
    KxTime time;
    EXPECT_EQ(time.QueryFormat(dateFormat, timeFormat, dateOrder, timeOrder, nullptr), 0);
    EXPECT_EQ(dateFormat, QStringLiteral("%2m/%2d/%4Y"));
    EXPECT_EQ(dateOrder, QStringLiteral("mdy"));
}

namespace
{
/// Services in place of an application, with their own date order.
class KxTimeDateOrderServices : public KxServices
{
public:
    explicit KxTimeDateOrderServices(const QString& order) : m_order(order), m_previous(Install(this)) {}
    ~KxTimeDateOrderServices() override { Install(m_previous); }
    QString GetDateOrder() override { return m_order; }

private:
    QString m_order;
    KxServices* m_previous;
};
} // namespace

TEST(KxTime, WarningsReachTheTraceSinkWithoutAnApplication)
{
    // With services left over from another test this would not show the case without an
    // application.
    ASSERT_FALSE(KxServices::IsInstalled());
    KxRecordingTrace trace;
    KxTime t;
    EXPECT_EQ(t.SetDate(-1, 13, 5), 0);
    // Day 5 is valid, so exactly two warnings are expected, in the order in which the parts are
    // checked.
    EXPECT_EQ(trace.Lines(), QStringList({QStringLiteral("Time.SetDate: WARNING! Negative Year=-1"),
                                          QStringLiteral("Time.SetDate: WARNING! Wrong Month=13")}));
    trace.SetOn(false);
    // Switching the trace off silences the warning only; the wrong year is still reported by the
    // result.
    EXPECT_EQ(t.SetDate(-1, 1, 1), 0);
    EXPECT_EQ(trace.Lines().size(), 2);
}

TEST(KxTime, UserTimeReadsInTheDateOrderOfTheInstalledServices)
{
    ASSERT_FALSE(KxServices::IsInstalled());
    struct Case
    {
        const char* order; ///< null: no services installed (day, month, year)
        int day;
        int month;
    };
    // The text 04.03. can be read both ways, so a wrong order shows up in the values and not as a
    // failed parse.
    const Case cases[] = {{nullptr, 4, 3}, {"dmy", 4, 3}, {"mdy", 3, 4}};
    for (const Case& c : cases) {
        const char* name = c.order ? c.order : "none";
        // The optional allows a round without services. It builds the object in place, which
        // matters because the object registers its own address, and ends it with each round, so
        // the next one starts with nothing installed.
        std::optional<KxTimeDateOrderServices> services;
        if (c.order)
            services.emplace(QString::fromLatin1(c.order));
        KxTime t;
        // No order is set on the object itself, so the one from the installed services applies, or
        // day, month and year without them.
        ASSERT_EQ(t.SetUserTime(QStringLiteral("04.03.2025"), 0), 1) << name;
        EXPECT_EQ(t.GetDay(), c.day) << name;
        EXPECT_EQ(t.GetMonth(), c.month) << name;
        EXPECT_EQ(t.GetYear(), 2025) << name;
    }
}
