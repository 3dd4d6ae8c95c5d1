// KxStdFile: the fixed-column record line of the native point, line, vertex, profile, observation and
// GNSS files (FormatLine) and its reader (ScanLine).
//
// Layout (positions from 0): name 0-15 right-aligned, "-" at 16 in header lines, validity or header
// digit at 17, "." at 18 in observation headers, x 19-31, y 33-45, z 47-58, extra text from 59 (types
// 3 and 5), "|" and the object info at 60 (96 observation records, 120 GNSS records). Numbers are
// written through a "#" picture whose decimal point stands at a fixed position per type (SetDouble:
// decimals are given up when the integer part needs the room).

#include "stdfile/KxStdFile.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "platform/KxFormat.h"
#include "stdfile/KxObjInfoText.h"
#include "stdfile/KxRecordLine.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
constexpr int kL = KxStdFile::kLineLength;

// Columns of the value fields.
constexpr int kX = 19, kXLen = 13;
/// The offset of a profile header: column 20 before it stays blank.
constexpr int kHeaderX = 21, kHeaderXLen = 11;
constexpr int kY = 33, kYLen = 13;
constexpr int kZ = 47, kZLen = 12;
constexpr int kInfo = 60;

/// Decimal point positions of x, y and z.
struct Points
{
    int x, y, z;
};

Points PointsOfType(int type)
{
    switch (type) {
    case 1:
        return {22, 36, 53};
    case 2:
        return {27, 41, 53};
    case 3:
        return {31 - KxStdFile::GetDecimals(2), 45 - KxStdFile::GetDecimals(3), 58 - KxStdFile::GetDecimals(4)};
    case 4:
        return {27, 41, 54};
    case 5:
        return {31 - KxStdFile::GetDecimals(5), 45 - KxStdFile::GetDecimals(5), 58 - KxStdFile::GetDecimals(5)};
    default: {
        const int d0 = KxStdFile::GetDecimals(0);
        return {31 - d0, 45 - d0, 58 - KxStdFile::GetDecimals(1)};
    }
    }
}

/// Writes the value right-aligned into the field [start, start + length) with the decimal point at
/// `point` (no decimals when the point lies at or beyond the field's end). 1 when it fitted.
int PutNumber(double value, char16_t* line, int start, int length, int point)
{
    const bool separator = point > start && point < start + length - 1;
    return SetDoubleFixed(value, line + start, length, separator ? point - start : -1);
}

char16_t RecordDigit(std::uint32_t validity, int type)
{
    switch (type) {
    case 4:
        return (validity & 7) == 7 ? u'7' : u'0';
    case 2:
    case 5:
    case 8:
        return static_cast<char16_t>(u'0' + (validity & 7));
    case 3:
        if (validity & 8)
            return (validity & 3) ? u'9' : u'8';
        return static_cast<char16_t>(u'0' + (validity & 7));
    default:
        return static_cast<char16_t>(u'0' + ((validity & 3) == 3 ? 3 : 0) + ((validity & 4) ? 4 : 0));
    }
}

void PutText(char16_t* line, int start, int length, const QString* text)
{
    if (!text)
        return;
    const int n = std::min<int>(length, text->size());
    std::copy_n(reinterpret_cast<const char16_t*>(text->constData()), n, line + start);
}

bool IsBlankRange(const char16_t* line, int start, int end)
{
    return std::all_of(line + start, line + end, [](char16_t c) { return c == u' '; });
}

/// Copies what fits of the text to `*at` within `room` characters; both move on by the characters copied.
void PutPiece(char16_t*& at, int& room, QStringView text)
{
    const int n = std::min<int>(room, static_cast<int>(text.size()));
    std::copy_n(text.utf16(), n, at);
    at += n;
    room -= n;
}

/// Object info at `position`: "|" and its text (KxObjInfoText::ToString, put together in place), cut (message
/// 5607) when it does not fit the line. `*end` receives the column after the last one written.
int PutInfo(char16_t* line, int position, const tag_OBJINFO* info, int* end)
{
    line[position] = u'|';
    *end = position + 1;
    if (!info)
        return 1;
    const QString code = KxObjectTypes::CodeFromObjInfo(*info);
    const bool attributes = !info->attributes.isEmpty();
    const qsizetype size = code.size() + (attributes ? 1 + info->attributes.size() : 0);
    int room = kL - 2 - position;
    char16_t* at = line + position + 1;
    PutPiece(at, room, code);
    if (attributes) {
        PutPiece(at, room, u"|");
        PutPiece(at, room, info->attributes);
    }
    *end = static_cast<int>(at - line);
    if (size <= kL - 2 - position)
        return 1;
    if (KxReports* reports = KxCoreServices::Get().GetReports(1))
        reports->WriteError(1, QStringLiteral("StdFile"),
                            kxw::Format(QString::fromUtf8("Die Zeile für %s ist länger als %d Zeichen und wird für die "
                                                          "Ausgabe abgeschnitten."),
                                        QString::fromUtf16(line, KxStdFile::kNameLength).trimmed(), kL));
    return 0;
}

/// Profile header values by the header digit: 2 offset, 3 station, 4 both, lane lines "R"/"L" all three.
int PutProfileHeader(char16_t* line, double x, double y, double z, std::uint32_t validity, const QString* text)
{
    std::fill(line + kInfo, line + kL, u' ');
    const Points p = PointsOfType(2);
    const char16_t digit = static_cast<char16_t>(u'0' + (validity & 7));
    int ok = 1;
    // An axis distance is written when its four decimals keep it: from 0.0001 it would be written as "0.0001" and
    // then, read back as 0.0001, not written at all, and the profile would join the one at axis distance 0.
    // The column behind the kind digit stays blank, as it tells a header from a point: the offset takes the
    // eleven columns a lane line's offset has, and a long one gives up decimals to fit them.
    if (digit == u'2' && std::fabs(x) > 0.00005)
        return PutNumber(x, line, kHeaderX, kHeaderXLen, p.x);
    if (digit == u'3')
        return PutNumber(y, line, kY, kYLen, p.y);
    if (digit == u'4')
        return PutNumber(x, line, kHeaderX, kHeaderXLen, p.x) & PutNumber(y, line, kY, kYLen, p.y);
    const bool lane = text && text->size() >= 4 && (text->startsWith(u'R') || text->startsWith(u'L'));
    if (digit == u'2' || !lane)
        return 1;
    PutText(line, 17, 4, text);
    const QString rest = text->mid(4);
    PutText(line, 64, kL - 64, &rest);
    if (std::fabs(x) > 0.00001)
        ok &= PutNumber(x, line, kHeaderX, kHeaderXLen, p.x);
    if (std::fabs(y) > 0.00001)
        ok &= PutNumber(y, line, kY, kYLen, p.y);
    if (std::fabs(z) > 0.00001)
        ok &= PutNumber(z, line, kZ, kZLen, p.z);
    return ok;
}

/// x, y and (with a height or bit 8) z of a record or GNSS header.
int PutValues(char16_t* line, double x, double y, double z, std::uint32_t validity, int type, int formatType)
{
    const Points p = PointsOfType(formatType);
    const bool arc = validity == 1 && (type == 0 || type == 6 || type == 9) && IsBlankRange(line, 0, 16);
    int ok = PutNumber(x, line, kX, kXLen, arc ? p.x - 2 : p.x);
    ok &= PutNumber(y, line, kY, kYLen, p.y);
    if (validity & 0xC)
        ok &= PutNumber(z, line, kZ, kZLen, p.z);
    if (formatType == 1) {
        ReformatHex(line, 60, 60, kX, kXLen);
        ReformatHex(line, 60, 60, kY, kYLen);
    }
    return ok;
}

/// The vertex record: a bare name, or an arc with radius (d0 + 2 decimals) and arc type (d0).
int PutVertex(char16_t* line, double x, double y)
{
    if (!(std::fabs(x) > 0.00001))
        return 1;
    const int d0 = KxStdFile::GetDecimals(0);
    line[17] = u'0';
    line[18] = u' ';
    int ok = PutNumber(x, line, kX, kXLen, 31 - d0 - 2);
    if (std::fabs(y) > 0.5)
        ok &= PutNumber(y, line, kY, kYLen, 45 - d0);
    return ok;
}

/// A profile point with coordinates (validity 1): digit "0", east, north and height with the point
/// file's decimals.
int PutProfileCoordinates(char16_t* line, double x, double y, double z)
{
    const Points p = PointsOfType(0);
    line[17] = u'0';
    return PutNumber(x, line, kX, kXLen, p.x) & PutNumber(y, line, kY, kYLen, p.y) &
           PutNumber(z, line, kZ, kZLen, p.z);
}

/// The validity of a record's digit in the point, line, GNSS and reserved types: "0" a provisional
/// position, "3" a position, "4" a height, "7" both.
std::uint32_t PointDigitValidity(char16_t digit)
{
    switch (digit) {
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

/// The validity of a header line's digit. Headers are written with the digit "0" + validity & 7, so
/// they read back as that value (profile headers 1 to 4, observation headers by their own table).
std::uint32_t HeaderValidity(char16_t digit, int type)
{
    if (type == 2)
        return (digit >= u'1' && digit <= u'4') ? digit - u'0' : 0;
    if (type == 3)
        return (digit >= u'1' && digit <= u'8') ? digit - u'0' : (digit == u'9' ? 10 : 0);
    return (digit >= u'0' && digit <= u'7') ? digit - u'0' : 0;
}

std::uint32_t RecordValidity(const KxRecordLine& line, int type)
{
    const char16_t digit = line.At(17);
    if (type == 7)
        return line.IsBlank(17, 31) ? 4 : 1;
    if (type == 2)
        return (digit >= u'1' && digit <= u'7') ? digit - u'0' : 0;
    if (type == 3)
        return HeaderValidity(digit, type);
    return PointDigitValidity(digit);
}

#if defined(__SSE2__)
/// The 16 lanes of two 8-lane compares as bits, lane 0 in bit 0.
int FieldLaneBits(__m128i low, __m128i high)
{
    return _mm_movemask_epi8(_mm_packs_epi16(low, high));
}

/// Reads a value field of the usual shape without the general scanner: blanks, an optional minus, then
/// digits with at most one decimal point up to the field's end, at most 15 digits. The value is the one
/// GetDouble reads for such a field: the digits as an integer (exact, below 2^53) divided once by the
/// exact power of ten of the decimals, negated with the divisor. False for any other field.
///
/// `lanes` are the 16 columns that end with the field, the field's length at most 16; the columns before
/// the field count as blanks (leading blanks do not change what GetDouble reads). The lanes before the
/// decimal point move one lane right over it, and the 16 digit lanes are summed by pairwise multiply-adds
/// into two numbers of 8 digits.
bool ReadPlainRecordNumber(const char16_t* lanes, int length, double* value)
{
    const __m128i index = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    const __m128i eight = _mm_set1_epi16(8);
    const __m128i before = _mm_set1_epi16(static_cast<short>(16 - length));
    const __m128i outsideLow = _mm_cmpgt_epi16(before, index);
    const __m128i outsideHigh = _mm_cmpgt_epi16(before, _mm_add_epi16(index, eight));
    const __m128i blank = _mm_set1_epi16(' ');
    const __m128i low = _mm_or_si128(_mm_and_si128(outsideLow, blank),
                                     _mm_andnot_si128(outsideLow, _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes))));
    const __m128i high = _mm_or_si128(
        _mm_and_si128(outsideHigh, blank),
        _mm_andnot_si128(outsideHigh, _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + 8))));
    const __m128i zero = _mm_setzero_si128();
    const __m128i digitsLow = _mm_sub_epi16(low, _mm_set1_epi16('0'));
    const __m128i digitsHigh = _mm_sub_epi16(high, _mm_set1_epi16('0'));
    const __m128i isDigitLow = _mm_cmpeq_epi16(_mm_subs_epu16(digitsLow, _mm_set1_epi16(9)), zero);
    const __m128i isDigitHigh = _mm_cmpeq_epi16(_mm_subs_epu16(digitsHigh, _mm_set1_epi16(9)), zero);
    const unsigned digitBits = static_cast<unsigned>(FieldLaneBits(isDigitLow, isDigitHigh));
    const unsigned blankBits =
        static_cast<unsigned>(FieldLaneBits(_mm_cmpeq_epi16(low, blank), _mm_cmpeq_epi16(high, blank)));
    const unsigned pointBits = static_cast<unsigned>(FieldLaneBits(_mm_cmpeq_epi16(low, _mm_set1_epi16('.')),
                                                                   _mm_cmpeq_epi16(high, _mm_set1_epi16('.'))));
    const unsigned minusBits = static_cast<unsigned>(FieldLaneBits(_mm_cmpeq_epi16(low, _mm_set1_epi16('-')),
                                                                   _mm_cmpeq_epi16(high, _mm_set1_epi16('-'))));
    // Blanks only in front, a minus only right after them, one decimal point at most, nothing else, and not
    // 16 digits.
    const int blanks = std::countr_one(blankBits);
    if ((digitBits | blankBits | pointBits | minusBits) != 0xFFFFu || blankBits != (1u << blanks) - 1u ||
        (minusBits != 0 && minusBits != (1u << blanks)) || (pointBits & (pointBits - 1)) != 0 ||
        digitBits == 0xFFFFu)
        return false;
    // Every lane behind the point holds a digit.
    const int point = pointBits ? std::countr_zero(pointBits) : -1;
    const int decimals = pointBits ? 15 - point : 0;
    // Digit lanes (others 0), the lanes up to the point moved one lane right.
    const __m128i valueLow = _mm_and_si128(digitsLow, isDigitLow);
    const __m128i valueHigh = _mm_and_si128(digitsHigh, isDigitHigh);
    const __m128i movedLow = _mm_slli_si128(valueLow, 2);
    const __m128i movedHigh = _mm_or_si128(_mm_slli_si128(valueHigh, 2), _mm_srli_si128(valueLow, 14));
    const __m128i pointLane = _mm_set1_epi16(static_cast<short>(point));
    const __m128i keepLow = _mm_cmpgt_epi16(index, pointLane);
    const __m128i keepHigh = _mm_cmpgt_epi16(_mm_add_epi16(index, eight), pointLane);
    const __m128i closedLow = _mm_or_si128(_mm_and_si128(keepLow, valueLow), _mm_andnot_si128(keepLow, movedLow));
    const __m128i closedHigh = _mm_or_si128(_mm_and_si128(keepHigh, valueHigh), _mm_andnot_si128(keepHigh, movedHigh));
    const __m128i tens = _mm_set1_epi32(0x0001000A);
    const __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(closedLow, tens), _mm_madd_epi16(closedHigh, tens));
    const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));
    const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(0x00012710));
    const auto upper = static_cast<std::uint64_t>(_mm_cvtsi128_si32(eights));
    const auto lower = static_cast<std::uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(eights, 4)));
    static constexpr double kExactPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double divisor = kExactPowers[decimals];
    *value = static_cast<double>(upper * 100000000u + lower) / (minusBits ? -divisor : divisor);
    return true;
}
#endif

/// Reads a value field; true when it holds a character that does not belong to a number.
bool ReadRecordNumber(const KxRecordLine& line, int start, int length, double* value)
{
#if defined(__SSE2__)
    // The 16 columns that end with the field, read in place where the line holds them all.
    char16_t lanes[16];
    if (length <= 16 && ReadPlainRecordNumber(line.Columns(start + length - 16, 16, lanes), length, value))
        return false;
#endif
    char16_t scratch[16];
    const char16_t* field = line.Columns(start, length, scratch);
    int error = 0;
    *value = GetDouble(field, 0, length, 0, &error);
    return error == 2;
}

bool IsLaneLine(const KxRecordLine& line, int type)
{
    return type == 2 && line.At(16) == u'-' && (line.At(17) == u'R' || line.At(17) == u'L');
}

/// The extra text of observation (36 characters) and GNSS (60 characters) lines.
QString ExtraText(const KxRecordLine& line, int type, bool header)
{
    const int infoAt = type == 3 ? 96 : 120;
    const int length = type == 3 ? 36 : 60;
    const bool newForm = line.At(header ? kInfo : infoAt) == u'|';
    return line.TrimmedText(newForm ? 59 : (type == 3 ? 88 : 64), length);
}
} // namespace

int KxStdFile::FormatLine(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                          const tag_OBJINFO* info, const QString* text, char16_t* buffer, int type)
{
    std::fill(buffer, buffer + kL, u' ');
    int end = 0;
    return FormatColumns(name, x, y, z, validity, info, text, buffer, type, &end);
}

int KxStdFile::FormatColumns(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                             const tag_OBJINFO* info, const QString* text, char16_t* buffer, int type, int* end)
{
    const int formatType = (type == 6 || type == 9) ? 0 : type;
    const bool header = (validity & kHeaderRecord) != 0;
    // Every column a record writes lies before its info, or is the info itself; a profile header blanks the
    // line behind its values and may put text up to the line's end.
    const bool wholeLine = header && type == 2;
    int infoAt = kInfo;
    if (!header && type == 3)
        infoAt = 96;
    else if (!header && type == 5)
        infoAt = 120;
    std::fill(buffer, buffer + (wholeLine ? kL : infoAt + 1), u' ');
    *end = wholeLine ? kL : infoAt + 1;
    for (int i = 0; name && i < kNameLength && name[i]; ++i)
        buffer[i] = name[i];
    if (header) {
        buffer[16] = u'-';
        buffer[17] = static_cast<char16_t>(u'0' + (validity & 7));
        if (type == 3 && (validity & kObsHeader))
            buffer[18] = u'.';
    } else if (type == 7) {
        return PutVertex(buffer, x, y);
    } else {
        buffer[17] = RecordDigit(validity, formatType);
        if (type == 3)
            PutText(buffer, 59, 36, text);
        else if (type == 5)
            PutText(buffer, 59, 60, text);
    }
    int infoEnd = 0;
    int ok = PutInfo(buffer, infoAt, info, &infoEnd);
    if (wholeLine)
        return ok & PutProfileHeader(buffer, x, y, z, validity, text);
    *end = infoEnd;
    const bool values = header ? type == 5 : (formatType <= 6);
    if (values)
        ok &= PutValues(buffer, x, y, z, validity, type, formatType);
    if (!header && type == 2 && validity == 1)
        ok &= PutProfileCoordinates(buffer, x, y, z);
    return ok;
}

bool KxStdFile::ScanLine(const char16_t* line, std::uint32_t* validity, double* x, double* y, double* z,
                         tag_OBJINFO* info, QString* text, int type)
{
    int length = 0;
    while (length < kL && line[length])
        ++length;
    const KxRecordLine record(line, length);
    ScannedValues values;
    ScanValues(record, type, values);
    if (x)
        *x = values.x;
    if (y)
        *y = values.y;
    if (z)
        *z = values.z;
    ScanTexts(record, type, info, text);
    if (validity)
        *validity = values.validity;
    return IsNumberError(values, x != nullptr, y != nullptr, z != nullptr, type);
}

void KxStdFile::ScanValues(const KxRecordLine& line, int type, ScannedValues& values)
{
    const bool header = line.At(16) == u'-';
    values.errors = 0;
    const bool xError = IsLaneLine(line, type) ? ReadRecordNumber(line, 21, 11, &values.x)
                                               : ReadRecordNumber(line, 18, 14, &values.x);
    if (xError)
        values.errors |= 1;
    if (ReadRecordNumber(line, 32, 14, &values.y))
        values.errors |= 2;
    if (ReadRecordNumber(line, 46, 13, &values.z))
        values.errors |= 4;
    if (line.At(0) == u'!')
        values.validity = 0;
    else if (header)
        values.validity = HeaderValidity(line.At(17), type) | kHeaderRecord |
                          ((type == 3 && line.At(18) == u'.') ? kObsHeader : 0u);
    else
        values.validity = RecordValidity(line, type);
}

void KxStdFile::ScanTexts(const KxRecordLine& line, int type, tag_OBJINFO* info, QString* text)
{
    const bool header = line.At(16) == u'-';
    if (info) {
        int infoAt = kInfo;
        if (!header && type == 3)
            infoAt = 96;
        else if (!header && type == 5)
            infoAt = 120;
        QString scratch;
        if (line.At(infoAt) == u'|')
            KxObjInfoText::FromString(line.TrimmedView(infoAt + 1, kL - infoAt - 1, scratch), info, 0);
        else
            KxObjInfoText::FromString(line.Text(kInfo, type == 5 ? 4 : 28), info, 1);
    }
    if (text) {
        text->clear();
        if (type == 3 || type == 5)
            *text = ExtraText(line, type, header);
        else if (IsLaneLine(line, type))
            *text = line.Text(17, 4) + line.TrimmedText(64, kL - 64);
    }
}

bool KxStdFile::IsNumberError(const ScannedValues& values, bool x, bool y, bool z, int type)
{
    bool error = false;
    if (x)
        error |= (values.errors & 1) != 0;
    if (y)
        error |= (values.errors & 2) != 0;
    if (type == 9)
        error = false;
    if (z)
        error |= (values.errors & 4) != 0;
    return error;
}
