#pragma once
// KxTime: the date-and-time value of the suite. It holds a calendar date and a time of
// day, converts them to and from a day count (days since 31 December 1949, 1 January 1950 00:00 is
// 1.0), file times, time values (seconds since 1970 UTC) and GPS seconds, parses texts in the user's
// date and time order and formats them with the suite's small format language ("%2d-%3B-%4Y").
//
// Calendar arithmetic is our own (proleptic Gregorian, counted from 1950) and independent of the C
// runtime; only the conversions between UTC and local time use the platform (localtime_r/mktime).

#include <QString>
#include <cstdint>

class KxServices;

namespace kxw
{
class Wnd;
}

/// A Windows FILETIME: 100-nanosecond ticks since 1 January 1601, 00:00 UTC.
struct KxFileTime
{
    uint64_t ticks = 0;

    /// The two 32-bit halves as FILETIME keeps them (dwLowDateTime, dwHighDateTime).
    uint32_t LowDateTime() const { return static_cast<uint32_t>(ticks & 0xFFFFFFFFu); }
    uint32_t HighDateTime() const { return static_cast<uint32_t>(ticks >> 32); }

    /// Ticks between 1601-01-01 and 1970-01-01 (both UTC).
    static constexpr uint64_t kUnixEpochTicks = 116444736000000000ull;

    /// The file time of a moment given in seconds since 1970 UTC (negative: before 1970).
    static KxFileTime FromUnixSeconds(int64_t seconds);
    /// Whole seconds since 1970 UTC (the sub-second part is dropped toward the past).
    int64_t ToUnixSeconds() const;
    bool operator==(const KxFileTime& other) const = default;
};

class KxTime
{
public:
    /// 1 January 1950, 00:00:00, not set, not calculated; keeps the installed services (may be none),
    /// whose date and time formats and orders it uses.
    KxTime();

    // ---- Setting -------------------------------------------------------------------------------

    /// Date; year 0..49 means 2000..2049, 50..99 means 1950..1999. A negative year, a month outside
    /// 1..12 or a day outside 1..31 is traced and corrected (year unchanged, month/day 1); result 0.
    int SetDate(int year, int month, int day);
    /// Time of day, stored unchanged; 1 when hour 0..24 and minute, second 0..60.
    int SetHour(int hour, int minute, int second);
    /// SetDate and SetHour; 1 only when both succeed.
    int SetTime(int year, int month, int day, int hour, int minute, int second);
    /// From a day count (base 0: days since 31.12.1949; base 1: automation date, 18263 more).
    /// 1; 0 (traced, the time unchanged) for a count that is not finite or lies beyond 7.8e11 days. Seconds that
    /// round to 60 are carried into the minute (and further up).
    int SetTime(double dayCount, int base);
    /// Parses the text in the field order given by letters d m y H M S (see the format of KxTime::Format).
    int SetTime(const QString& text, const QString& order);
    /// From a time value (seconds since 1970 UTC) as local time; -1 or an unconvertible value gives 0.
    int SetTime(int64_t timeValue);
    /// The same as SetTime(int64_t), named for callers that pass other integer types.
    int SetTimeValue(int64_t timeValue);
    /// From a file time (UTC) as local time. A file time above 2^63 ticks throws
    /// kx::InvalidArgument; a local year before 1900 takes the time value 0 instead;
    /// a moment past the year 3000 (not representable as a time value) gives 0.
    int SetTime(const KxFileTime& fileTime);
    /// The moment 6 January 1980, 00:00 (the start of GPS week 0) plus the seconds plus the hours.
    /// Always 1.
    int SetGpsTime(double seconds, double hours);
    /// User input: mode 0 a date (date order), -1 a time (time order), else date followed by time.
    int SetUserTime(const QString& text, int mode);
    /// Completes a date typed without separators (order letters d, m, y); 1 when the text changed.
    static int PrepareDate(QString& text, const QString& order);
    /// Completes a time typed without separators (order letters H, M, S), 2 digits each.
    static int PrepareHour(QString& text, const QString& order);

    // ---- Reading -------------------------------------------------------------------------------

    int GetYear();
    int GetShortYear();
    int GetMonth();
    int GetDay();
    int GetHour();
    int GetMinute();
    int GetSecond();
    /// 1 Monday .. 7 Sunday.
    int GetDayOfWeek();
    /// Number of Mondays from 1 January up to the date, both included (0 before the first Monday).
    int GetWeekOfYear();
    /// The day count (base nonzero: automation date, 18263 added).
    double GetTime(int base);
    static int IsLeapYear(int year);
    /// The date and time taken as local time, converted to UTC. Requires year >= 1970, month 1..12,
    /// day 1..31, hour 0..23, minute and second 0..59; otherwise throws kx::InvalidArgument.
    KxFileTime GetFileTime();
    /// Whole hours east of UTC of the local zone, without daylight saving (5.5 h gives 5).
    static double GetZone();
    /// Local time minus UTC in days: (zone hours + the runtime's daylight flag when asked) / 24.
    static double GMTtoLocal(int withDaylightSaving);
    /// Processor time of the process in milliseconds.
    static int64_t GetProcessTime();

    // ---- Formatting ----------------------------------------------------------------------------

    /// Writes the value by the format language of the design (%d %m %y %Y %H %M %S %A %B, widths).
    QString Format(const QString& format);
    /// Format with the text of a string resource.
    QString Format(unsigned int stringId);
    QString FormatDate();
    QString FormatTime();
    /// Local time of the file time formatted by the format; empty when a field is out of range.
    QString FormatFileTime(const KxFileTime& fileTime, const QString& format);
    /// Two blanks, FormatDate, two blanks, FormatTime; empty (and traced) outside 1970..2038.
    QString FormatFileTime(const KxFileTime& fileTime);

    /// Shows the date and time format dialog (1050 "Format von Datum und Zeit") on the four texts, which
    /// it does not save in the settings. On OK the texts become the dialog's and the result is 1;
    /// otherwise they stay and the result is 0. Defined in utilities/ui, apart from the computations.
    int QueryFormat(QString& dateFormat, QString& timeFormat, QString& dateOrder, QString& timeOrder,
                    kxw::Wnd* parent);

    /// Explicit format and order texts (normally fetched once from the application).
    void SetDateFormat(const QString& format) { m_dateFormat = format; }
    void SetTimeFormat(const QString& format) { m_timeFormat = format; }
    void SetDateOrder(const QString& order) { m_dateOrder = order; }
    void SetTimeOrder(const QString& order) { m_timeOrder = order; }

    /// True once a date or time was given (or the current time was taken).
    bool IsSet() const { return m_set != 0; }

    /// Day count of a date (days since 31.12.1949, 1.1.1950 is 1), no time of day.
    static int64_t DayNumber(int year, int month, int day);

private:
    void InitTime();
    void CalculateTime();
    void Changed()
    {
        m_set = 1;
        m_calculated = 0;
    }
    bool SetFromLocal(int64_t unixSeconds);
    /// Sets the local time of the file time; true when that worked and every field lies in its range
    /// (month 1..12, day 1..31, hour up to 24, minute and second up to 60).
    bool SetFileTimeFields(const KxFileTime& fileTime);
    /// 1 when the month or day lies in 1..last; otherwise traces the warning with it, sets it to 1, 0.
    int CorrectDateField(int& value, int last, const QString& warning) const;
    static int PrepareFields(QString& text, const QString& order, bool isDate);

    QString m_dateFormat;
    QString m_timeFormat;
    QString m_dateOrder;
    QString m_timeOrder;
    int m_set = 0;
    int m_calculated = 0;
    int m_year = 1950;
    int m_month = 1;
    int m_day = 1;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
    double m_dayCount = 0.0;
    int m_dayOfWeek = 0;
    int m_weekOfYear = 0;
    KxServices* m_services = nullptr;
};
