// KxTime.
//
// Deviations from the design, each a choice the design leaves open or a fault mended:
// - SetTime(day count): seconds that round to 60 are carried into the minute, the hour and the day
//   (the design leaves it open; the reviewer's notes ask for the carry, since GetFileTime refuses 60).
// - SetTime(day count): day counts below 1 (before 1950) are converted by counting years backwards
//   instead of giving an undefined date.
// - FILETIME is KxFileTime (100 ns ticks since 1601 UTC); local time comes from localtime_r/mktime
//   with the TZ rules of the process (tm_isdst taken from the conversion).
// - The time value limit of the platform (the year 3000, MSVC's _MAX__TIME64_T) is kept for
//   SetTime(FILETIME): later moments give 0 as the design says "cannot be represented".

#include "utilities/KxTime.h"

#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>

namespace
{
constexpr double kAutomationOffset = 18263.0;        // day 18264 of the automation dates is 1.1.1950
constexpr double kHundredthSecond = 1.1574074074074073e-7; // 0.01 s in days
constexpr int64_t kMaxTimeValue = 32535215999;       // 3000-12-31 23:59:59 UTC (MSVC _MAX__TIME64_T)
const char16_t kFieldSeparators[] = u".:,;-/ ";

QString LoadText(unsigned int id)
{
    return kxw::ResourceRegistry::Instance().FindString(static_cast<int>(id)).value_or(QString());
}

int DaysInYear(int year)
{
    return KxTime::IsLeapYear(year) ? 366 : 365;
}

/// Days of 400 Gregorian years (97 of them leap years).
constexpr int64_t kDaysIn400Years = 146097;
/// The largest day count taken (about 2.1 billion years either side of 1950), so that its year fits an int.
constexpr double kMaxDayCount = 7.8e11;

int64_t FloorDivide(int64_t a, int64_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

/// Leap years from year 1 up to `year` (for a year before 1: minus those after it up to year 0).
int64_t LeapYearsThrough(int64_t year)
{
    return FloorDivide(year, 4) - FloorDivide(year, 100) + FloorDivide(year, 400);
}

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && KxTime::IsLeapYear(year))
        return 29;
    return (month >= 1 && month <= 12) ? days[month - 1] : 31;
}

/// Field `index` (from 0) of the text, runs of the separators ".:,;-/ " counting as one
/// (LimitText of the design with the every-delimiter flag 0 and no quote).
bool FindField(const QString& text, qint64 index, qint64& start, qint64& end)
{
    int64_t range[2] = {0, 0};
    if (!LimitText(reinterpret_cast<const char16_t*>(text.utf16()), kFieldSeparators, index, range, 0, 0))
        return false;
    start = range[0];
    end = range[1];
    return true;
}

int64_t ReadIntTime(const QString& text, qint64 start, qint64 end)
{
    if (end <= start)
        return 0;
    return GetInt(reinterpret_cast<const char16_t*>(text.utf16()), start, end - start, nullptr);
}

/// Zero-padded decimal of at least `width` digits.
QString Padded(int64_t value, int width)
{
    QString digits = QString::number(value < 0 ? -value : value);
    if (digits.size() < width)
        digits = QString(width - digits.size(), u'0') + digits;
    return value < 0 ? u'-' + digits : digits;
}

/// Name number `index` (from 0) of a string of 12-character slots, trailing blanks removed.
QString SlotName(unsigned int stringId, int index)
{
    QString name = LoadText(stringId).mid(index * 12, 12);
    while (!name.isEmpty() && name.back() == u' ')
        name.chop(1);
    return name;
}

/// Month number 1..12 of a month name (first letter and one of the following letters), 0 if none.
int MonthOfName(const QString& field)
{
    static const char16_t first[] = u"JFMAMJJASOND";
    static const char16_t other[] = u"AERRANLUETVE";
    if (field.isEmpty())
        return 0;
    const char16_t head = ToUpper(field.at(0).unicode(), nullptr);
    for (int k = 0; k < 12; ++k) {
        if (head != first[k])
            continue;
        for (qsizetype i = 1; i < field.size(); ++i)
            if (ToUpper(field.at(i).unicode(), nullptr) == other[k])
                return k + 1;
    }
    return 0;
}
} // namespace

KXW_REGISTER_RESOURCES(KxTime)
{
    // The strings of this family (names in 12-character slots, default formats of the design).
    const QString module = QStringLiteral("Kx_Base");
    r.AddString(module, 1051,
                QStringLiteral("Januar      Februar     März        April       Mai         Juni        "
                               "Juli        August      September   Oktober     November    Dezember    "));
    r.AddString(module, 1052,
                QStringLiteral("Montag      Dienstag    Mittwoch    Donnerstag  Freitag     Samstag     "
                               "Sonntag     "));
    r.AddString(module, 1053, QStringLiteral("%2d-%3B-%4Y|%2H:%2M"));
}

// ---- KxFileTime ---------------------------------------------------------------------------------

KxFileTime KxFileTime::FromUnixSeconds(int64_t seconds)
{
    KxFileTime ft;
    ft.ticks = static_cast<uint64_t>(seconds * 10000000LL + static_cast<int64_t>(kUnixEpochTicks));
    return ft;
}

int64_t KxFileTime::ToUnixSeconds() const
{
    // ticks up to 2^64 fit in an int64 after the division.
    const int64_t seconds = static_cast<int64_t>(ticks / 10000000ull);
    return seconds - static_cast<int64_t>(kUnixEpochTicks / 10000000ull);
}

// ---- KxTime -------------------------------------------------------------------------------------

KxTime::KxTime() : m_services(KxServices::IsInstalled() ? &KxServices::Get() : nullptr) {}

void KxTime::InitTime()
{
    if (m_set)
        return;
    if (!SetFromLocal(std::time(nullptr)))
        Changed();
}

int KxTime::SetDate(int year, int month, int day)
{
    int result = 1;
    if (year < 0) {
        kxw::Trace(QStringLiteral("Time.SetDate: WARNING! Negative Year=%d"), year);
        result = 0;
    } else {
        if (year < 50)
            year += 2000;
        else if (year < 100)
            year += 1900;
        m_year = year;
    }
    const int monthValid = CorrectDateField(month, 12, QStringLiteral("Time.SetDate: WARNING! Wrong Month=%d"));
    const int dayValid = CorrectDateField(day, 31, QStringLiteral("Time.SetDate: WARNING! Wrong Day=%d"));
    m_month = month;
    m_day = day;
    Changed();
    return (result && monthValid && dayValid) ? 1 : 0;
}

int KxTime::CorrectDateField(int& value, int last, const QString& warning) const
{
    if (value >= 1 && value <= last)
        return 1;
    kxw::Trace(warning, value);
    value = 1;
    return 0;
}

int KxTime::SetHour(int hour, int minute, int second)
{
    m_hour = hour;
    m_minute = minute;
    m_second = second;
    Changed();
    return (hour >= 0 && hour <= 24 && minute >= 0 && minute <= 60 && second >= 0 && second <= 60) ? 1 : 0;
}

int KxTime::SetTime(int year, int month, int day, int hour, int minute, int second)
{
    const int date = SetDate(year, month, day);
    const int time = SetHour(hour, minute, second);
    return (date && time) ? 1 : 0;
}

int KxTime::SetTime(double dayCount, int base)
{
    if (base == 1)
        dayCount -= kAutomationOffset;
    dayCount += kHundredthSecond;
    if (!(std::fabs(dayCount) <= kMaxDayCount)) {
        kxw::Trace(QStringLiteral("Time.SetTime: WARNING! Day count %s out of range"), QString::number(dayCount));
        return 0;
    }

    int64_t days = static_cast<int64_t>(std::floor(dayCount));
    const double fraction = dayCount - static_cast<double>(days);
    double rest = fraction * 24.0;
    int hour = static_cast<int>(rest);
    rest = (rest - hour) * 60.0;
    int minute = static_cast<int>(rest);
    int second = static_cast<int>(std::lround((rest - minute) * 60.0));
    // Carry a rounded 60th second up (the design leaves it open; 60 s would fail GetFileTime).
    if (second >= 60) {
        second -= 60;
        ++minute;
    }
    if (minute >= 60) {
        minute -= 60;
        ++hour;
    }
    if (hour >= 24) {
        hour -= 24;
        ++days;
    }

    // Whole 400-year cycles first, so that the walk below covers at most 400 years; before 1950 the count runs
    // backwards (outside the design's range).
    const int64_t cycles = FloorDivide(days - 1, kDaysIn400Years);
    days -= cycles * kDaysIn400Years;
    int year = static_cast<int>(1950 + 400 * cycles);
    while (days > DaysInYear(year)) {
        days -= DaysInYear(year);
        ++year;
    }
    int month = 1;
    while (month < 12 && days > DaysInMonth(year, month)) {
        days -= DaysInMonth(year, month);
        ++month;
    }
    m_year = year;
    m_month = month;
    m_day = static_cast<int>(days);
    m_hour = hour;
    m_minute = minute;
    m_second = second;
    Changed();
    return 1;
}

int KxTime::SetTime(const QString& text, const QString& order)
{
    int year = m_year;
    int month = m_month;
    int day = m_day;
    int hour = m_hour;
    int minute = m_minute;
    int second = m_second;

    const qsizetype letters = std::min<qsizetype>(order.size(), 6);
    for (qsizetype i = 0; i < letters; ++i) {
        const char16_t letter = order.at(i).unicode();
        int* target = nullptr;
        switch (letter) {
        case u'd': target = &day; break;
        case u'm': target = &month; break;
        case u'y': target = &year; break;
        case u'H': target = &hour; break;
        case u'M': target = &minute; break;
        case u'S': target = &second; break;
        default:
            kxw::Trace(QStringLiteral("Time.SetTime: WARNING! Damaged Order=%s"), order);
            continue;
        }
        *target = (letter == u'y') ? -1 : 0;
        qint64 start = 0;
        qint64 end = 0;
        if (!FindField(text, i, start, end))
            break;
        const int64_t value = ReadIntTime(text, start, end);
        *target = static_cast<int>(value);
        if (letter == u'm' && value <= 0)
            month = MonthOfName(text.mid(start, end - start));
    }
    return SetTime(year, month, day, hour, minute, second);
}

int KxTime::SetTimeValue(int64_t timeValue)
{
    if (timeValue == -1)
        return 0;
    return SetFromLocal(timeValue) ? 1 : 0;
}

int KxTime::SetTime(int64_t timeValue)
{
    return SetTimeValue(timeValue);
}

bool KxTime::SetFromLocal(int64_t unixSeconds)
{
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return false;
    m_year = local.tm_year + 1900;
    m_month = local.tm_mon + 1;
    m_day = local.tm_mday;
    m_hour = local.tm_hour;
    m_minute = local.tm_min;
    m_second = local.tm_sec;
    Changed();
    return true;
}

int KxTime::SetTime(const KxFileTime& fileTime)
{
    if (fileTime.ticks > static_cast<uint64_t>(INT64_MAX))
        throw kx::InvalidArgument("KxTime::SetTime: file time cannot be converted to local time");
    int64_t seconds = fileTime.ToUnixSeconds();
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return 0;
    if (local.tm_year + 1900 < 1900)
        seconds = 0;
    if (seconds > kMaxTimeValue)
        return 0;
    return SetFromLocal(seconds) ? 1 : 0;
}

int KxTime::SetGpsTime(double seconds, double hours)
{
    // GPS week 0 starts on Sunday, 6 January 1980, 00:00.
    const double start = static_cast<double>(DayNumber(1980, 1, 6));
    return SetTime(start + seconds / 86400.0 + hours / 24.0, 0);
}

int KxTime::SetUserTime(const QString& text, int mode)
{
    if (m_dateOrder.isEmpty())
        m_dateOrder = m_services ? m_services->GetDateOrder() : QStringLiteral("dmy");
    if (m_timeOrder.isEmpty())
        m_timeOrder = m_services ? m_services->GetTimeOrder() : QStringLiteral("HMS");
    if (mode == 0)
        return SetTime(text, m_dateOrder);
    if (mode == -1)
        return SetTime(text, m_timeOrder);
    return SetTime(text, m_dateOrder + m_timeOrder);
}

int KxTime::PrepareDate(QString& text, const QString& order)
{
    return PrepareFields(text, order, true);
}

int KxTime::PrepareHour(QString& text, const QString& order)
{
    return PrepareFields(text, order, false);
}

int KxTime::PrepareFields(QString& text, const QString& order, bool isDate)
{
    const QString names = isDate ? QStringLiteral("dmy") : QStringLiteral("HMS");
    QString letters;
    for (const QChar c : order)
        if (names.contains(c) && letters.size() < 3)
            letters += c;
    if (letters.isEmpty())
        return 0;
    qint64 start = 0;
    qint64 end = 0;
    if (FindField(text, letters.size() - 1, start, end))
        return 0; // every field named by the order is there

    text = text.trimmed();
    if (text.isEmpty()) {
        if (!isDate)
            return 0;
        for (const QChar c : letters)
            text += (c == u'y') ? QStringLiteral("1950.") : QStringLiteral("1.");
        return 1;
    }

    qsizetype digits = 0;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            ++digits;
    if (digits % 2 == 1) {
        text.prepend(u'0');
        ++digits;
    }
    // Width of each group: 2 digits, a year the digits that the day and month leave over.
    qsizetype pairs = 0;
    for (const QChar c : letters)
        if (c != u'y')
            ++pairs;
    QString digitText;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digitText += c;

    QString result;
    qsizetype next = 0;
    for (const QChar c : letters) {
        const qsizetype want = (isDate && c == u'y') ? std::max<qsizetype>(digits - 2 * pairs, 0) : 2;
        const qsizetype got = std::min(want, digitText.size() - next);
        result += digitText.mid(next, got);
        next += got;
        if (got == want && want > 0)
            result += u'.';
    }
    text = result;
    return 1;
}

// ---- Reading ------------------------------------------------------------------------------------

int KxTime::GetYear()
{
    InitTime();
    return m_year;
}

int KxTime::GetShortYear()
{
    InitTime();
    return m_year % 100;
}

int KxTime::GetMonth()
{
    InitTime();
    return m_month;
}

int KxTime::GetDay()
{
    InitTime();
    return m_day;
}

int KxTime::GetHour()
{
    InitTime();
    return m_hour;
}

int KxTime::GetMinute()
{
    InitTime();
    return m_minute;
}

int KxTime::GetSecond()
{
    InitTime();
    return m_second;
}

int KxTime::GetDayOfWeek()
{
    CalculateTime();
    return m_dayOfWeek;
}

int KxTime::GetWeekOfYear()
{
    CalculateTime();
    return m_weekOfYear;
}

double KxTime::GetTime(int base)
{
    CalculateTime();
    return base ? m_dayCount + kAutomationOffset : m_dayCount;
}

int KxTime::IsLeapYear(int year)
{
    return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 1 : 0;
}

int64_t KxTime::DayNumber(int year, int month, int day)
{
    // Days from 1.1.1950 to 1.1. of the year, in closed form: an int year may lie billions of years away.
    int64_t days = 365 * (static_cast<int64_t>(year) - 1950) + LeapYearsThrough(static_cast<int64_t>(year) - 1) -
                   LeapYearsThrough(1949);
    for (int m = 1; m < month && m <= 12; ++m)
        days += DaysInMonth(year, m);
    return days + day;
}

void KxTime::CalculateTime()
{
    InitTime();
    if (m_calculated)
        return;
    // Days up to 31 December of the year before; 31.12.1949 (day 0) is a Saturday (6).
    const int64_t yearStart = DayNumber(m_year, 1, 1) - 1;
    int weekday = static_cast<int>(((6 + yearStart) % 7 + 7) % 7); // 0 stands for Sunday
    int week = 0;
    int64_t dayOfYear = DayNumber(m_year, m_month, m_day) - yearStart;
    if (dayOfYear >= 1) {
        // Day d of the year is weekday (weekday + d - 1) % 7 + 1 (1 Monday .. 7 Sunday); the weeks counted
        // are the Mondays up to the day, the first of them on day firstMonday.
        const int64_t firstMonday = weekday == 1 ? 7 : (8 - weekday) % 7;
        week = dayOfYear >= firstMonday ? static_cast<int>((dayOfYear - firstMonday) / 7 + 1) : 0;
        weekday = static_cast<int>((weekday + dayOfYear - 1) % 7) + 1;
    }
    if (dayOfYear < 1) // a day 0 or below is no day of the year
        weekday = weekday == 0 ? 7 : weekday;
    m_dayOfWeek = weekday;
    m_weekOfYear = week;
    m_dayCount = static_cast<double>(yearStart + dayOfYear)
                 + ((m_second / 60.0 + m_minute) / 60.0 + m_hour) / 24.0;
    m_calculated = 1;
}

KxFileTime KxTime::GetFileTime()
{
    InitTime();
    if (m_year < 1970 || m_month < 1 || m_month > 12 || m_day < 1 || m_day > 31 || m_hour < 0 || m_hour > 23
        || m_minute < 0 || m_minute > 59 || m_second < 0 || m_second > 59)
        throw kx::InvalidArgument("KxTime::GetFileTime: date or time out of range");
    std::tm local{};
    local.tm_year = m_year - 1900;
    local.tm_mon = m_month - 1;
    local.tm_mday = m_day;
    local.tm_hour = m_hour;
    local.tm_min = m_minute;
    local.tm_sec = m_second;
    local.tm_isdst = -1;
    errno = 0;
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1) && errno != 0)
        throw kx::InvalidArgument("KxTime::GetFileTime: local time cannot be converted");
    return KxFileTime::FromUnixSeconds(static_cast<int64_t>(t));
}

double KxTime::GetZone()
{
    tzset();
    const long west = timezone; // seconds west of UTC
    return static_cast<double>(static_cast<long>(-(west / 60) / 60));
}

double KxTime::GMTtoLocal(int withDaylightSaving)
{
    tzset();
    double hours = GetZone();
    if (withDaylightSaving)
        hours += daylight;
    return hours / 24.0;
}

int64_t KxTime::GetProcessTime()
{
    timespec ts{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts) != 0)
        return -1;
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// ---- Formatting ---------------------------------------------------------------------------------

QString KxTime::Format(const QString& format)
{
    CalculateTime();
    QString out;
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = format.at(i);
        if (c != u'%') {
            out += c;
            ++i;
            continue;
        }
        ++i;
        if (i < n && format.at(i) == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        int width = 0;
        bool hasWidth = false;
        while (i < n && format.at(i) >= u'0' && format.at(i) <= u'9') {
            width = std::min(width * 10 + (format.at(i).unicode() - u'0'), 1000);
            hasWidth = true;
            ++i;
        }
        if (i >= n)
            break; // width digits without a letter are dropped
        const char16_t letter = format.at(i).unicode();
        ++i;
        switch (letter) {
        case u'd': out += hasWidth ? Padded(m_day, width) : QString::number(m_day); break;
        case u'm': out += hasWidth ? Padded(m_month, width) : QString::number(m_month); break;
        case u'y': out += Padded(m_year % 100, hasWidth ? width : 2); break;
        case u'Y': {
            QString year = Padded(m_year, hasWidth ? width : 4);
            if (hasWidth && year.size() > width)
                year = year.right(width);
            out += year;
            break;
        }
        case u'H': out += Padded(m_hour, hasWidth ? width : 2); break;
        case u'M': out += Padded(m_minute, hasWidth ? width : 2); break;
        case u'S': out += Padded(m_second, hasWidth ? width : 2); break;
        case u'A':
        case u'B': {
            QString name = letter == u'A' ? SlotName(1052, std::clamp(m_dayOfWeek, 1, 7) - 1)
                                          : SlotName(1051, std::clamp(m_month, 1, 12) - 1);
            if (hasWidth) {
                name = name.left(width);
                if (name.size() < width)
                    name += QString(width - name.size(), u' ');
            }
            out += name;
            break;
        }
        default:
            out += QChar(letter); // any other character ends the directive and is copied
            break;
        }
    }
    return out;
}

QString KxTime::Format(unsigned int stringId)
{
    return Format(LoadText(stringId));
}

QString KxTime::FormatDate()
{
    if (m_dateFormat.isEmpty())
        m_dateFormat = m_services ? m_services->GetDateFormatW() : LoadText(1053).section(u'|', 0, 0);
    return Format(m_dateFormat);
}

QString KxTime::FormatTime()
{
    if (m_timeFormat.isEmpty())
        m_timeFormat = m_services ? m_services->GetTimeFormatW() : LoadText(1053).section(u'|', 1, 1);
    return Format(m_timeFormat);
}

bool KxTime::SetFileTimeFields(const KxFileTime& fileTime)
{
    if (fileTime.ticks > static_cast<uint64_t>(INT64_MAX) || !SetFromLocal(fileTime.ToUnixSeconds()))
        return false;
    return m_month >= 1 && m_month <= 12 && m_day >= 1 && m_day <= 31 && m_hour <= 24 && m_minute <= 60
           && m_second <= 60;
}

QString KxTime::FormatFileTime(const KxFileTime& fileTime, const QString& format)
{
    if (!SetFileTimeFields(fileTime))
        return QString();
    return Format(format);
}

QString KxTime::FormatFileTime(const KxFileTime& fileTime)
{
    if (!SetFileTimeFields(fileTime) || m_year < 1970 || m_year > 2038) {
        kxw::Trace(QStringLiteral("Time: INVALID FILETIME! LowDateTime=%d HighDateTime=%d"),
                   static_cast<int32_t>(fileTime.LowDateTime()), static_cast<int32_t>(fileTime.HighDateTime()));
        return QString();
    }
    return QStringLiteral("  ") + FormatDate() + QStringLiteral("  ") + FormatTime();
}
