/*
 * Writes and reads the fixed-column lines of GNSS data files, for reference stations and for
 * rovers. The Format functions start from a blank line, put in the fields whose flags are set and
 * append the object info after a bar. Both Parse overloads end in one ParseLine template for
 * UTF-16 or bytes, which tells the line kind by column 16 and the layout by the place of the bar.
 * Rover details pass through FormatText and ParseText, which must agree on every column.
 */
#include "fieldrep/KxGpsDataFile.h"

#include "utilities/KxCodePages.h"
#include "utilities/KxNumbers.h"

#include <QStringBuilder>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace kxgpsfile
{
// 0-based starts of the value fields and their decimal points (relative to the start).
constexpr int kX = 19, kXLen = 13, kXPoint = 8;
// A point at 8 of 13 columns leaves 8 for sign and integer digits and 4 for decimals, for x as for
// y.
constexpr int kY = 33, kYLen = 13, kYPoint = 8;
constexpr int kZ = 47, kZLen = 12, kZPoint = 7;
constexpr int kText = 59; ///< the rover text
constexpr int kOldText = 64;
constexpr int kStationInfo = 60; ///< "|" of reference lines
constexpr int kRoverInfo = 120;  ///< "|" of rover lines
constexpr int kTextLength = KxGpsDataFile::kTextLength;

void PutNumber(char16_t* line, int start, int length, int point, double value)
{
    SetDoubleFixed(value, line + start, length, point);
}

// Names are right-aligned, so "P1" lands in columns 14 and 15. Of a longer name the last 16
// characters survive, which keeps column 16 free for the station mark.
void PutName(char16_t* line, const QString& name)
{
    const QString trimmed = name.trimmed().right(16);
    const int pad = 16 - static_cast<int>(trimmed.size());
    for (int i = 0; i < trimmed.size(); ++i)
        line[pad + i] = trimmed.at(i).unicode();
}

/// The line up to the last column written, "|" and the info at `bar`; cut at 1024 characters.
QString Finish(const char16_t* line, int bar, const QString& info, bool* cut)
{
    // Exactly `bar` characters are taken, so the buffer needs no terminating zero, but it must be
    // filled that far.
    QString text = QString::fromUtf16(line, bar) % QLatin1Char('|') % info;
    const bool tooLong = text.size() > KxGpsDataFile::kLineLength;
    if (tooLong) text.truncate(KxGpsDataFile::kLineLength);
    // `cut` is optional and is set in both cases, so the caller need not initialise it.
    if (cut) *cut = tooLong;
    return text;
}

/// Days from 1 March of year 0 of the proleptic Gregorian calendar to the date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // January and February belong to the year before, which puts a leap day at the very end of the
    // shifted year. 1 March 2000 thus gives era 5, day 0 in it, and 5 * 146097 = 730485.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe);
}

/// The suite's day count of 31 December 1949 (day 0).
const std::int64_t kDayZero = DaysFromCivil(1949, 12, 31);

/// The day count (1 January 1950 00:00 = 1.0) of a date and time, as KxTime gives it.
double DayCount(int year, int month, int day, int hour, int minute)
{
    // 2 January 1950 06:00 gives 2 + 360 / 1440 = 2.25.
    return static_cast<double>(DaysFromCivil(year, month, day) - kDayZero) + (hour * 60 + minute) / 1440.0;
}

/// The date of a day number counted like DaysFromCivil.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The three corrections take out the leap days, so that the division by 365 gives the year 0
    // to 399 within the era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March = 0, so 10 and 11 are January and February and belong to the next
    // civil year, which is why the year is raised below.
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

// Zero-padded, with anything above the tens dropped; `value` must not be negative.
void PutTwo(char16_t* at, int value)
{
    at[0] = static_cast<char16_t>(u'0' + value / 10 % 10);
    at[1] = static_cast<char16_t>(u'0' + value % 10);
}

/// Writes a day count as " %2d%2m%2y %2H%2M" (the time to the nearest minute).
void PutStart(char16_t* text, double start)
{
    // Rounding to whole minutes before splitting lets the carry reach the date: 2.9999 is 4319.856
    // minutes, becomes 4320 and gives day 3 at 00:00, not day 2 at 24:00.
    const std::int64_t minutes = std::llround(start * 1440.0);
    // Rounds down for negative counts too, so -1 minute is day -1 with minute 1439, and `ofDay`
    // stays within 0 to 1439.
    const std::int64_t days = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
    const int ofDay = static_cast<int>(minutes - days * 1440);
    int year = 0, month = 0, day = 0;
    CivilFromDays(days + kDayZero, year, month, day);
    text[0] = u' ';
    PutTwo(text + 1, day);
    PutTwo(text + 3, month);
    // Only two digits are kept. ParseText reads 50 to 99 as 19xx and 00 to 49 as 20xx, so the
    // years 1950 to 2049 come back unchanged.
    PutTwo(text + 5, ((year % 100) + 100) % 100);
    text[7] = u' ';
    PutTwo(text + 8, ofDay / 60);
    PutTwo(text + 10, ofDay % 60);
}

/// hours × 100 + minutes through " #***#".
void PutDuration(char16_t* text, double days)
{
    const std::int64_t minutes = std::llround(days * 1440.0);
    // 0.0625 days are 90 minutes and give 130. ParseText takes the last two of the six columns as
    // minutes and the four before them as hours.
    std::int64_t value = minutes / 60 * 100 + minutes % 60;
    char16_t field[6] = {u' ', u'#', u'*', u'*', u'*', u'#'};
    SetInt(value, field, 0, 6);
    std::copy_n(field, 6, text);
}

/// The column range [start, start + length) of the line, blank beyond its end.
template <class C> std::basic_string_view<C> Field(std::basic_string_view<C> line, int start, int length)
{
    if (start >= static_cast<int>(line.size())) return {};
    return line.substr(start, std::min<std::size_t>(length, line.size() - start));
}

template <class C> std::basic_string_view<C> Trimmed(std::basic_string_view<C> text)
{
    while (!text.empty() && (text.front() == C(' ') || text.front() == C('\t')))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == C(' ') || text.back() == C('\t')))
        text.remove_suffix(1);
    return text;
}

/// Plain decimals "-ddd.dddd" of at most 15 digits: the mantissa and the power of ten are exact, so one division
/// gives the correctly rounded value, the same as strtod's. False for anything else.
template <class C> bool ReadPlainDecimal(std::basic_string_view<C> text, double& value)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    // The text must not be empty; ReadNumber returns on a blank field before it calls this.
    const bool negative = text[0] == C('-');
    if (negative || text[0] == C('+')) ++i;
    std::uint64_t mantissa = 0;
    int digits = 0, decimals = -1;
    for (; i < text.size(); ++i) {
        const C c = text[i];
        if (c == C('.') && decimals < 0) {
            decimals = 0;
            continue;
        }
        // A second point ends up here as well and is refused. Leading zeros count towards the 15
        // digits.
        if (c < C('0') || c > C('9') || ++digits > 15) return false;
        mantissa = mantissa * 10 + static_cast<unsigned>(c - C('0'));
        if (decimals >= 0) ++decimals;
    }
    if (digits == 0) return false;
    // "-12.50" has mantissa 1250 and 2 decimals, hence 1250 / 100 = 12.5, negated below. `value`
    // is not touched when the function returns false.
    value = static_cast<double>(mantissa) / kPowers[decimals < 0 ? 0 : decimals];
    if (negative) value = -value;
    return true;
}

/// The number in the field: true when it reads (a blank field is 0).
template <class C> bool ReadNumber(std::basic_string_view<C> field, double& value)
{
    value = 0;
    const std::basic_string_view<C> trimmed = Trimmed(field);
    if (trimmed.empty()) return true;
    if (ReadPlainDecimal(trimmed, value)) return true;
    char buffer[40];
    if (trimmed.size() >= sizeof buffer) return false;
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        const auto c = static_cast<char16_t>(trimmed[i]);
        // Letting only these characters through keeps strtod from accepting "inf", "nan" or
        // hexadecimal numbers.
        if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E')) return false;
        buffer[i] = static_cast<char>(c);
    }
    buffer[trimmed.size()] = 0;
    char* end = nullptr;
    value = std::strtod(buffer, &end);
    // The end check refuses text read only in part, such as "1-2", and the finite check refuses an
    // overflow such as 1e999.
    return end == buffer + trimmed.size() && std::isfinite(value);
}

/// The 1-based position of the last non-blank character of the field, 0 when blank.
template <class C> int LastUsed(std::basic_string_view<C> field)
{
    // Callers use this as a test of whether a field is filled far enough to the right: "  2.5 "
    // gives 5.
    for (std::size_t i = field.size(); i > 0; --i)
        if (field[i - 1] != C(' ')) return static_cast<int>(i);
    return 0;
}

/// An integer of the digits in the field (blanks ignored); -1 when no digit or a non-digit stands there.
template <class C> int ReadDigits(std::basic_string_view<C> field)
{
    // -1 keeps a blank field apart from a written 0; the range tests on date and time in ParseText
    // rely on that.
    int value = 0;
    bool any = false;
    for (C c : field) {
        if (c == C(' ')) continue;
        if (c < C('0') || c > C('9')) return -1;
        value = value * 10 + static_cast<int>(c - C('0'));
        any = true;
    }
    return any ? value : -1;
}

/// The rover text's fields into the target (only for a validity other than 0).
template <class C> void ParseText(std::basic_string_view<C> text, KxGpsTarget& t)
{
    const auto field = [&](int start, int length) { return Field(text, start, length); };
    double s[3];
    bool sigmas = true;
    // Read into a local array first, so a triple with one blank or bad value leaves the target's
    // sigmas alone.
    for (int c = 0; c < 3; ++c)
        sigmas = sigmas && LastUsed(field(8 * c, 8)) > 0 && ReadNumber(field(8 * c, 8), s[c]);
    if (sigmas) {
        std::copy_n(s, 3, t.s);
        t.flags |= kxGpsSigmas;
    }
    if (LastUsed(field(24, 6)) >= 4 && ReadNumber(field(24, 6), t.ratio))
        t.flags |= kxGpsRatio;
    else
        t.ratio = 0;
    const auto date = field(30, 7), hour = field(37, 5);
    if (LastUsed(date) >= 6 && LastUsed(hour) >= 3) {
        // Index 0 of both fields is the blank that PutStart writes as separator, so the digits
        // begin at 1.
        const int day = ReadDigits(Field(date, 1, 2)), month = ReadDigits(Field(date, 3, 2)),
                  year = ReadDigits(Field(date, 5, 2));
        const int h = ReadDigits(Field(hour, 1, 2)), m = ReadDigits(Field(hour, 3, 2));
        // Two-digit years below 50 are 20xx, the others 19xx; times of day up to 24:00 as KxTime takes them.
        if (day >= 1 && day <= 31 && month >= 1 && month <= 12 && year >= 0 && year <= 99 && h >= 0 && h <= 24 &&
            m >= 0 && m <= 60) {
            t.start = DayCount(year < 50 ? 2000 + year : 1900 + year, month, day, h, m);
            t.flags |= kxGpsStart;
        }
    }
    const auto duration = field(42, 6);
    if (LastUsed(duration) >= 5) {
        const int hours = ReadDigits(Field(duration, 0, 4)), minutes = ReadDigits(Field(duration, 4, 2));
        // A blank half counts as 0, while the test below still wants at least one half to be
        // there. The limit of 5e-4 days is 0.72 minutes, so a duration of one minute passes and
        // zero does not.
        const double days = (std::max(hours, 0) + std::max(minutes, 0) / 60.0) / 24.0;
        if ((hours >= 0 || minutes >= 0) && days > 5e-4) {
            t.duration = days;
            t.flags |= kxGpsDuration;
        }
    }
    const auto h0 = field(48, 6), h1 = field(54, 6);
    // The heights count only as a pair. Both are reset otherwise, because the first may already
    // have been stored when the second fails.
    if (LastUsed(h0) > 0 && LastUsed(h1) > 0 && ReadNumber(h0, t.heights[0]) && ReadNumber(h1, t.heights[1]))
        t.flags |= kxGpsHeights;
    else
        t.heights[0] = t.heights[1] = 0;
}

/// The text of characters as a string: UTF-16 as it is, bytes in the ANSI code page or as UTF-8.
QString Decode(std::u16string_view text, bool)
{
    // The flag has no meaning for UTF-16; it is there so that ParseLine can call either overload
    // in the same way.
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString Decode(std::string_view text, bool utf8)
{
    if (text.empty()) return QString();
    if (utf8) return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Sized at one character per byte and left unfilled, because the conversion writes straight
    // into it.
    QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    CodePage2Unicode(text.data(), reinterpret_cast<char16_t*>(out.data()), kCodePageAnsi,
                     static_cast<int>(text.size()));
    return out;
}

template <class C> KxGpsDataFile::Line ParseLine(std::basic_string_view<C> text, bool utf8)
{
    KxGpsDataFile::Line line;
    if (text.size() > static_cast<std::size_t>(KxGpsDataFile::kLineLength))
        text = text.substr(0, KxGpsDataFile::kLineLength);
    // Empty lines, blank lines and those starting with "!" return the Line as constructed, without
    // kind or data set here.
    if (text.empty() || text.front() == C('!') || Trimmed(text).empty()) return line;
    const bool station = text.size() > 16 && text[16] == C('-');
    line.kind = station ? KxGpsDataFile::Kind::Station : KxGpsDataFile::Kind::Rover;
    const QString name = Decode(Trimmed(Field(text, 0, 16)), utf8);
    const int validity = text.size() > 17 ? KxGpsDataFile::ReadValidity(QChar(static_cast<char16_t>(text[17]))) : 0;
    double v[3];
    // The single & makes all three reads run. With && a bad x would leave the later values unset,
    // and they are copied into the record whatever `ok` says.
    const bool ok = ReadNumber(Field(text, 18, 14), v[0]) & ReadNumber(Field(text, 32, 14), v[1]) &
                    ReadNumber(Field(text, 46, 13), v[2]);
    // A bad number does not drop the line: kind, name and info are still delivered, and the caller
    // has to look at this flag.
    line.numberError = !ok;
    const int bar = station ? kStationInfo : kRoverInfo;
    // The bar decides the layout. Without it the info is the four columns from 60, and a rover's
    // text starts at 64 instead of 59.
    const bool newLayout = static_cast<int>(text.size()) > bar && text[bar] == C('|');
    const QString info =
        newLayout ? Decode(text.substr(bar + 1), utf8) : Decode(Trimmed(Field(text, kStationInfo, 4)), utf8);
    if (station) {
        line.station = KxGpsStationRecord{name, info, static_cast<std::uint32_t>(validity), v[0], v[1], v[2]};
        return line;
    }
    KxGpsTarget& t = line.target;
    t.name = name;
    t.flags = validity;
    std::copy_n(v, 3, t.d);
    t.objInfo = info;
    // Flags must be set before this call, since ParseText only adds bits to them.
    if (validity != 0) ParseText(Field(text, newLayout ? kText : kOldText, kTextLength), t);
    return line;
}
} // namespace kxgpsfile

// Any other character gives 0, which makes ParseLine skip the rover text. The digit 0 gives 1, so
// a line marked that way still has its text read.
int KxGpsDataFile::ReadValidity(QChar digit)
{
    switch (digit.unicode()) {
    case u'0':
        return 1;
    case u'3':
        return 3;
    case u'4':
        return 4;
    case u'7':
        return 7;
    default:
        return 0;
    }
}

QString KxGpsDataFile::FormatStation(const KxGpsStationRecord& station, bool* cut)
{
    using namespace kxgpsfile;
    char16_t line[kStationInfo];
    std::fill(line, line + kStationInfo, u' ');
    PutName(line, station.name);
    // Every bit of the vector mask must be set. Otherwise the height column stays blank, which
    // reads back as 0 without a number error.
    const bool known = (station.flags & kxGpsVector) == kxGpsVector;
    line[16] = u'-';
    line[17] = known ? u'7' : u'0';
    PutNumber(line, kX, kXLen, kXPoint, station.x);
    PutNumber(line, kY, kYLen, kYPoint, station.y);
    if (known) PutNumber(line, kZ, kZLen, kZPoint, station.z);
    return Finish(line, kStationInfo, station.objInfo, cut);
}

QString KxGpsDataFile::FormatTarget(const KxGpsTarget& t, bool* cut)
{
    using namespace kxgpsfile;
    char16_t line[kRoverInfo];
    // Column 16 stays blank from this fill, and that is what makes ParseLine take the line for a
    // rover.
    std::fill(line, line + kRoverInfo, u' ');
    PutName(line, t.name);
    line[17] = static_cast<char16_t>(u'0' + (t.flags & 7));
    PutNumber(line, kX, kXLen, kXPoint, t.d[0]);
    PutNumber(line, kY, kYLen, kYPoint, t.d[1]);
    if (t.flags & kxGpsZ) PutNumber(line, kZ, kZLen, kZPoint, t.d[2]);
    // The text fills columns 59 to 118, so column 119 stays blank in front of the bar at 120.
    FormatText(t, line + kText);
    return Finish(line, kRoverInfo, t.objInfo, cut);
}

// `text` needs room for 60 characters and must be blank beforehand: only flagged fields are
// written, and no terminator is added.
void KxGpsDataFile::FormatText(const KxGpsTarget& t, char16_t* text)
{
    using namespace kxgpsfile;
    if (t.flags & kxGpsSigmas)
        for (int c = 0; c < 3; ++c)
            PutNumber(text, 8 * c, 8, 2, t.s[c]);
    if (t.flags & kxGpsRatio) PutNumber(text, 24, 6, 3, t.ratio);
    if (t.flags & kxGpsStart) PutStart(text + 30, t.start);
    if (t.flags & kxGpsDuration) PutDuration(text + 42, t.duration);
    if (t.flags & kxGpsHeights) {
        PutNumber(text, 48, 6, 2, t.heights[0]);
        PutNumber(text, 54, 6, 2, t.heights[1]);
    }
}

// Adds flags for the fields found and clears none, so the caller sets up the target's flags first.
void KxGpsDataFile::ParseText(QStringView text, KxGpsTarget& target)
{
    kxgpsfile::ParseText(std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())), target);
}

KxGpsDataFile::Line KxGpsDataFile::Parse(QStringView text)
{
    return kxgpsfile::ParseLine(std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())), false);
}

KxGpsDataFile::Line KxGpsDataFile::Parse(std::string_view bytes, bool utf8)
{
    // Columns count characters: a UTF-8 line with other than ASCII before its object info is decoded first.
    const std::size_t head = std::min<std::size_t>(bytes.size(), kxgpsfile::kRoverInfo + 1);
    // In UTF-8 an "ö" takes two bytes and would push every later column one place on. The bytes
    // tested reach up to column 120, so other characters in a rover's object info alone do not
    // force this detour.
    if (utf8 && std::any_of(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head),
                            [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return Parse(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return kxgpsfile::ParseLine(bytes, utf8);
}
