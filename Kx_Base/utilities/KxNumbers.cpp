// Number parsing and formatting:.
//
// Implements the design's algorithms step by step; the arithmetic (a running double value, the
// divisor built by repeated multiplication, the normalised value of SetDouble and its digit loop) is
// kept as specified, because files written by the suite and the tests of later libraries depend on the
// exact doubles it produces. Build with -ffp-contract=off (cmake/KxOptions.cmake) so that no
// multiply-add is fused differently from the design's compiler.
//
// Deviations from the design, each a mended fault or an open point decided here:
//   * GetInt accumulates its digits as an exact 64-bit integer instead of a double, so values
//     between 2^53 and 2^63 keep every digit (the double lost the last ones and took 2^63 - 1 as
//     2^63, i.e. as an overflow). Magnitudes of 2^63 and more still give code 2 and 0.
//   * GetDoubleExp reads an empty mantissa or exponent as "empty field" (0, code 1). Passed on as a
//     length of 0, GetDouble would have read up to the terminator instead.
//   * GetInclinationOfString: "0:0" (a zero rise over a zero run) gives 0 instead of 0 × 1e20 / 0
//     (NaN). An empty text before ":" reads as 0 (same reason as GetDoubleExp).
//   * SetDouble of a value that is more than one place too long, or of a NaN or an infinity, writes
//     "*" into every digit place and returns 0 (design: "characters that are not meaningful", left to
//     the implementer). GetDouble reads such a field with code 2, so it cannot pass for a number.
//   * IntOfDouble saturates at the 64-bit range and gives 0 for a NaN (the cast was undefined).
//   * AdaptCyclically starts its search near the target when the value lies more than a million
//     periods away (the literal search would run that many rounds): from the exact remainder of the
//     value in one period, moved by whole periods towards the target. The result is the candidate the
//     literal search finds; the nearest multiple of the period, rounded at the value's magnitude, was
//     off by up to half a unit in its last place (1e16 at 1e32 gon, a walk of 1e13 rounds).
//   * ReformatHex, buffer form with length 0: the field runs up to the first blank that follows a
//     non-blank character, so the leading blanks that a "#" picture writes are part of it.

#include "utilities/KxNumbers.h"

#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace
{
// A resolved reading range: n characters from p, none of them U+0000.
struct Span
{
    const char16_t* p;
    int64_t n;
};

constexpr char16_t kEmpty[1] = {0};

Span BufferSpan(const char16_t* text, int64_t start, int64_t length)
{
    if (!text)
        return {kEmpty, 0};
    const char16_t* p = text + (start > 0 ? start : 0);
    int64_t n = 0;
    if (length > 0) {
        while (n < length && p[n])
            ++n;
    } else {
        while (p[n])
            ++n;
    }
    return {p, n};
}

Span StringSpan(const QString& text, int64_t start, int64_t length)
{
    const int64_t size = text.size();
    if (start < 0)
        start = 0;
    if (start >= size)
        return {kEmpty, 0};
    const int64_t available = size - start;
    const int64_t limit = length > 0 && length < available ? length : available;
    const char16_t* p = KxBuffer(text) + start;
    int64_t n = 0;
    while (n < limit && p[n])
        ++n;
    return {p, n};
}

inline bool IsDigitNumbers(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// 10^k as the correctly rounded double (exact for 0 <= k <= 22).
double Pow10(int k)
{
    static constexpr double kPositive[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    static constexpr double kNegative[] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                           1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                           1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
    if (k >= 0 && k <= 22)
        return kPositive[k];
    if (k < 0 && k >= -22)
        return kNegative[-k];
    return std::pow(10.0, k);
}

// ---------------------------------------------------------------------------------------------
// Readers

int64_t ReadInt(Span s, int* error)
{
    constexpr uint64_t kLimit = uint64_t(1) << 63;
    int code = 0;
    int64_t digitsOrSigns = 0;
    int64_t blanks = 0;
    bool negative = false;
    bool overflow = false;
    uint64_t value = 0;
    for (int64_t i = 0; i < s.n; ++i) {
        const char16_t c = s.p[i];
        if (c == u' ') {
            if (digitsOrSigns)
                ++blanks;
        } else if (IsDigitNumbers(c)) {
            if (blanks)
                code = 3;
            const unsigned digit = c - u'0';
            if (!overflow) {
                if (value > (kLimit - digit) / 10)
                    overflow = true;
                else
                    value = value * 10 + digit;
            }
            ++digitsOrSigns;
        } else if (c == u'+') {
            ++digitsOrSigns;
        } else if (c == u'-') {
            if (!digitsOrSigns)
                negative = true;
            ++digitsOrSigns;
        } else {
            code = 1;
        }
    }
    int64_t result = 0;
    if (digitsOrSigns && !overflow && value < kLimit)
        result = negative ? -int64_t(value) : int64_t(value);
    else
        code = 2;
    if (error)
        *error = code;
    return result;
}

// The running divisor of the reader: 1.0 multiplied by 10.0 k times. Exact up to 10^22, rounded at
// every step beyond, infinite from 10^309 on. Tabled so that a field needs one division only.
constexpr int kFiniteDivisors = 309;

struct DivisorTable
{
    double power[kFiniteDivisors];

    constexpr DivisorTable() : power()
    {
        power[0] = 1.0;
        for (int k = 1; k < kFiniteDivisors; ++k)
            power[k] = power[k - 1] * 10.0;
    }
};

constexpr DivisorTable kDivisorTable;

inline double RunningDivisor(int64_t fractionDigits)
{
    if (fractionDigits < kFiniteDivisors)
        return kDivisorTable.power[fractionDigits];
    return std::numeric_limits<double>::infinity();
}

// The digits of p[0, n) accumulated as the reader always did: value × 10 + digit in doubles, rounded
// at every step once the value passes 2^53.
double AccumulateDigitsInDouble(const char16_t* p, int64_t n)
{
    double value = 0.0;
    for (int64_t i = 0; i < n; ++i) {
        const unsigned digit = unsigned(p[i]) - u'0';
        if (digit <= 9)
            value = value * 10.0 + double(digit);
    }
    return value;
}

// Reads up to `limit` characters from p; with kEndsAtTerminator the field ends early at a U+0000,
// else that is a character like any other that is not allowed. One pass classifies the characters
// and accumulates the digits in a 64-bit integer; while that integer stays within 2^53 it equals the
// double the digit loop builds (every step exact), so the value is that integer divided once by the
// running divisor. Longer mantissas take the digit loop in doubles again.
template <bool kEndsAtTerminator>
double ScanDouble(const char16_t* p, int64_t limit, int commaAllowed, int* error)
{
    constexpr uint64_t kExactLimit = uint64_t(1) << 53;
    constexpr int64_t kDigitsWithoutWrap = 19;
    int code = 0;
    bool significant = false;
    bool blankAfterSignificant = false;
    bool separator = false;
    bool negative = false;
    int64_t signs = 0;
    int64_t digits = 0;
    int64_t digitsAtSeparator = 0;
    uint64_t mantissa = 0;
    int64_t i = 0;
    for (; i < limit; ++i) {
        const char16_t c = p[i];
        const unsigned digit = unsigned(c) - u'0';
        if (digit <= 9) {
            mantissa = mantissa * 10 + digit;
            ++digits;
            significant = true;
            if (blankAfterSignificant)
                code = 3;
        } else if (c == u' ') {
            blankAfterSignificant = blankAfterSignificant || significant;
        } else if (c == u'.' || (c == u',' && commaAllowed)) {
            separator = true;
            significant = true;
            digitsAtSeparator = digits;
        } else if (c == u'-') {
            negative = true;
            significant = true;
            if (++signs > 2)
                code = 2;
        } else if (c == u'+') {
            significant = true;
            if (++signs > 1)
                code = 2;
        } else if (kEndsAtTerminator && c == 0) {
            break;
        } else {
            code = 2;
        }
    }
    if (!significant && code == 0)
        code = 1;
    if (error)
        *error = code;
    const double value = digits <= kDigitsWithoutWrap && mantissa <= kExactLimit ? double(mantissa)
                                                                                  : AccumulateDigitsInDouble(p, i);
    const double divisor = RunningDivisor(separator ? digits - digitsAtSeparator : 0);
    return value / (negative ? -divisor : divisor);
}

double ReadDouble(Span s, int commaAllowed, int* error)
{
    return ScanDouble<false>(s.p, s.n, commaAllowed, error);
}

double ReadDoubleExp(Span s, int commaAllowed, int* error)
{
    int64_t letter = -1;
    for (int64_t i = s.n - 1; i >= 0; --i) {
        const char16_t c = s.p[i];
        if (c == u'D' || c == u'E' || c == u'F' || c == u'd' || c == u'e' || c == u'f') {
            letter = i;
            break;
        }
    }
    if (letter < 0)
        return ReadDouble(s, commaAllowed, error);
    int mantissaCode = 0;
    int exponentCode = 0;
    const double mantissa = ReadDouble({s.p, letter}, commaAllowed, &mantissaCode);
    const double exponent = ReadDouble({s.p + letter + 1, s.n - letter - 1}, commaAllowed, &exponentCode);
    if (error)
        *error = mantissaCode * 10 + exponentCode;
    return mantissa * std::pow(10.0, exponent);
}

// ---------------------------------------------------------------------------------------------
// Picture fields

inline bool IsPlace(char16_t c)
{
    return c == u'#' || c == u'*';
}

// Length of a field that starts at p: up to the first character <= U+0020 or one of ")/;=\]|}".
int64_t FieldLength(const char16_t* p, int64_t limit)
{
    int64_t n = 0;
    while (n < limit) {
        const char16_t c = p[n];
        if (c <= 0x20 || c == u')' || c == u'/' || c == u';' || c == u'=' || c == u'\\' || c == u']' || c == u'|'
            || c == u'}')
            break;
        ++n;
    }
    return n;
}

constexpr int64_t kBufferSeekMax = 32000;

// Resolves start (SeekStart when negative) and length of a field in a buffer of at most `limit`
// characters from its beginning (-1: zero-terminated, no limit). False when no field is found.
bool ResolveField(const char16_t* text, int64_t& start, int64_t& length, int64_t seekMax, int64_t limit)
{
    if (!text)
        return false;
    if (start < 0) {
        start = SeekStart(text, seekMax);
        if (start < 0)
            return false;
    }
    const int64_t room = limit >= 0 ? limit - start : std::numeric_limits<int64_t>::max();
    if (room <= 0)
        return false;
    if (length <= 0)
        length = FieldLength(text + start, room);
    else if (length > room)
        length = room;
    return true;
}

int WriteInt(int64_t value, char16_t* f, int64_t n)
{
    char16_t digits[20];
    int count = 0;
    uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    while (magnitude) {
        digits[count++] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    }
    int used = 0;
    bool first = true;
    bool minusPlaced = value >= 0;
    int64_t leftmostFill = -1;
    for (int64_t k = n - 1; k >= 0; --k) {
        const char16_t c = f[k];
        if (!IsPlace(c))
            continue;
        if (used < count) {
            f[k] = digits[used++];
        } else {
            // The first place visited takes "0" ("#") or a blank ("*"), every later one the reverse.
            const bool blank = (c == u'#') ? !first : first;
            if (blank) {
                if (!minusPlaced) {
                    f[k] = u'-';
                    minusPlaced = true;
                } else {
                    f[k] = u' ';
                }
            } else {
                f[k] = u'0';
                leftmostFill = k;
            }
        }
        first = false;
    }
    if (!minusPlaced && leftmostFill >= 0) {
        f[leftmostFill] = u'-';
        minusPlaced = true;
    }
    return (used < count || !minusPlaced) ? 0 : 1;
}

struct Picture
{
    int64_t separator = -1; // position of the decimal separator, -1 when none
    int integerPlaces = 0;  // I
    int decimalPlaces = 0;  // D
    int64_t lastInteger = -1; // L, -1 when there are no integer places
    int places = 0;
};

Picture Analyse(const char16_t* f, int64_t n)
{
    Picture a;
    for (int64_t k = 0; k < n; ++k) {
        if (f[k] == u'.') {
            a.separator = k;
            break;
        }
    }
    if (a.separator < 0) {
        for (int64_t k = 0; k < n; ++k) {
            if (f[k] == u',') {
                a.separator = k;
                break;
            }
        }
    }
    for (int64_t k = 0; k < n; ++k) {
        if (!IsPlace(f[k]))
            continue;
        ++a.places;
        if (a.separator < 0 || k < a.separator) {
            ++a.integerPlaces;
            a.lastInteger = k;
        } else {
            ++a.decimalPlaces;
        }
    }
    return a;
}

void FillStars(char16_t* f, int64_t n)
{
    for (int64_t k = 0; k < n; ++k)
        if (IsPlace(f[k]))
            f[k] = u'*';
}

int WriteDouble(double x, char16_t* f, int64_t n, int mode);

// Step 2 of SetDouble: the rounding increment in units of the last decimal place.
double RoundingIncrement(double magnitude, int decimals, int mode)
{
    if (mode != 1 && mode != 2)
        return 0.5;
    // 32 integer places, the separator and 3 decimal places.
    char16_t scratch[37];
    for (int k = 0; k < 32; ++k)
        scratch[k] = u'#';
    scratch[32] = u'.';
    scratch[33] = scratch[34] = scratch[35] = u'#';
    scratch[36] = 0;
    WriteDouble(magnitude * Pow10(decimals), scratch, 36, 0);
    const char16_t parityChar = scratch[31];
    // Left-aligned text: from the first non-blank to the last non-blank.
    int first = 0;
    while (first < 36 && scratch[first] == u' ')
        ++first;
    int end = 36;
    while (end > first && scratch[end - 1] == u' ')
        --end;
    if (end - first > 17)
        return 0.5;
    // One unit in the 16th character of the text: 10^(g - 15) for g integer digits. g is 1 at least
    // (the units place of a "#" picture always shows its digit) and 13 at most here.
    const int integerDigits = 32 - first;
    double divisor = 1.0;
    for (int k = integerDigits; k < 15; ++k)
        divisor *= 10.0;
    const double e = 1.0 / divisor;
    const int parity = IsDigitNumbers(parityChar) ? parityChar - u'0' : 0;
    return (mode == 2 && parity % 2 == 0) ? 0.5 - e : 0.5 + e;
}

int WriteDouble(double x, char16_t* f, int64_t n, int mode)
{
    if (n <= 0)
        return 0;
    if (!std::isfinite(x)) {
        FillStars(f, n);
        return 0;
    }
    const double magnitude = std::fabs(x);
    int result = 1;
    Picture a;
    double v = 0.0;
    double m = 0.0;
    for (;;) {
        a = Analyse(f, n);
        const double r = RoundingIncrement(magnitude, a.decimalPlaces, mode);
        v = (magnitude + r / Pow10(a.decimalPlaces)) / Pow10(a.integerPlaces - 1);
        m = v;
        const bool fits = x >= 0 ? v < 10.0 : v < 1.0;
        if (fits)
            break;
        if (a.places > 0 && a.separator >= 0) {
            // Give up one decimal place (finally the separator): shift the significant part right.
            int64_t significant = n;
            while (significant > 0 && f[significant - 1] <= 0x20)
                --significant;
            for (int64_t k = significant - 1; k >= 1; --k)
                f[k] = f[k - 1];
            f[0] = u'#';
            continue;
        }
        result = 0;
        v /= 10.0;
        if (v >= 10.0) {
            FillStars(f, n);
            return 0;
        }
        break;
    }

    // Step 5: the digits from the left.
    double z = 0.6 / Pow10(a.decimalPlaces) / Pow10(a.integerPlaces - 1);
    bool minusPending = x < 0 && magnitude > 0.49 / Pow10(a.decimalPlaces);
    int64_t previousPlace = -1;
    for (int64_t k = 0; k < n; ++k) {
        const char16_t c = f[k];
        if (!IsPlace(c))
            continue;
        const bool blank = (c == u'#' && k < a.lastInteger && m < 1.0) || (c == u'*' && k == a.lastInteger && m < 1.0)
            || (c == u'*' && k > a.lastInteger && z > v);
        int digit = int(v);
        if (digit < 0)
            digit = 0;
        else if (digit > 9)
            digit = 9;
        m *= 10.0;
        z *= 10.0;
        v = 10.0 * (v - digit);
        if (blank) {
            f[k] = u' ';
        } else {
            f[k] = char16_t(u'0' + digit);
            if (minusPending) {
                f[previousPlace >= 0 ? previousPlace : k] = u'-';
                minusPending = false;
            }
        }
        previousPlace = k;
    }

    // Step 6: the signs of a negative value.
    if (x < 0) {
        bool hadPlus = false;
        for (int64_t k = 0; k < n; ++k) {
            if (f[k] == u'+') {
                f[k] = u'-';
                hadPlus = true;
            }
        }
        if (hadPlus && n >= 2) {
            if (f[0] == u'-' && f[1] == u'0') {
                f[0] = u' ';
            } else if (f[0] == u'-' && f[1] == u'-') {
                f[0] = u'0';
            } else {
                for (int64_t k = 1; k + 1 < n; ++k) {
                    if (f[k] == u'-' && f[k + 1] == u'0' && (k == 1 || f[k - 1] == u' ')) {
                        f[k] = u' ';
                        break;
                    }
                }
            }
        }
    }
    return result;
}

/// The places of a plain picture ("#" places with at most one "." among them) that the fixed writer takes from
/// one product: up to 13 places, at least one of them before the separator.
constexpr int kFixedMaxPlaces = 13;

/// The rounding increment of step 2 for 0 to 12 decimals, 0.5 / 10^D as the division gives it.
constexpr double kFixedHalfUnits[kFixedMaxPlaces] = {0.5 / 1e0, 0.5 / 1e1, 0.5 / 1e2,  0.5 / 1e3,  0.5 / 1e4,
                                                     0.5 / 1e5, 0.5 / 1e6, 0.5 / 1e7,  0.5 / 1e8,  0.5 / 1e9,
                                                     0.5 / 1e10, 0.5 / 1e11, 0.5 / 1e12};

/// Writes the 8 decimal digits of a value below 10^8, leading zeros included, into out[0..8).
void PutEightDigits(uint32_t value, char16_t* out)
{
    static constexpr char16_t kPairs[] = u"00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                         u"40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                         u"8081828384858687888990919293949596979899";
    const uint32_t high = value / 10000u;
    const uint32_t low = value % 10000u;
    std::memcpy(out, kPairs + 2 * (high / 100u), 2 * sizeof(char16_t));
    std::memcpy(out + 2, kPairs + 2 * (high % 100u), 2 * sizeof(char16_t));
    std::memcpy(out + 4, kPairs + 2 * (low / 100u), 2 * sizeof(char16_t));
    std::memcpy(out + 6, kPairs + 2 * (low % 100u), 2 * sizeof(char16_t));
}

/// The number of decimal digits of a value below 10^13 (1 for 0).
int64_t FixedDigitCount(uint64_t value)
{
    static constexpr uint64_t kTens[] = {10u,          100u,          1000u,          10000u,
                                         100000u,      1000000u,      10000000u,      100000000u,
                                         1000000000u,  10000000000u,  100000000000u,  1000000000000u};
    int64_t count = 1;
    for (const uint64_t ten : kTens)
        count += value >= ten ? 1 : 0;
    return count;
}

/// WriteDouble (mode 0) of a plain picture of n places with the separator at `point` (-1: none), without the
/// digit loop, where the loop is known to give the exact decimal digits of its starting value v: the loop's
/// error after k digits stays below 1.2e-16 * 10^k, and the digits of v * 10^(places - 1) are taken only when
/// that product lies at least 0.01 away from an integer, which keeps every digit of the loop and every "leading
/// zero" test 9e-15 away from its boundary. False (the field untouched) for every other value.
bool WritePlainFixed(double x, char16_t* f, int64_t n, int64_t point)
{
    const int64_t places = point >= 0 ? n - 1 : n;
    const int64_t integerPlaces = point >= 0 ? point : n;
    const int64_t decimalPlaces = places - integerPlaces;
    if (!std::isfinite(x) || places > kFixedMaxPlaces || integerPlaces < 1)
        return false;
    const double magnitude = std::fabs(x);
    const int decimals = static_cast<int>(decimalPlaces);
    // Steps 2 to 4 of WriteDouble: the value with the rounding increment, scaled below 10 (below 1 when negative).
    const double v = (magnitude + kFixedHalfUnits[decimals]) / Pow10(static_cast<int>(integerPlaces) - 1);
    if (!(x >= 0 ? v < 10.0 : v < 1.0))
        return false;
    const double scaled = v * Pow10(static_cast<int>(places) - 1);
    const auto whole = static_cast<uint64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    if (fraction < 0.01 || fraction > 0.99)
        return false;
    // The 16 digits of the product (below 10^13), of which the last `places` are the field's.
    char16_t all[16];
    PutEightDigits(static_cast<uint32_t>(whole / 100000000u), all);
    PutEightDigits(static_cast<uint32_t>(whole % 100000000u), all + 8);
    const char16_t* digits = all + 16 - places;
    // Leading zeros of the integer places are blanks, the units place always shows its digit.
    const int64_t first = std::min(places - FixedDigitCount(whole), integerPlaces - 1);
    for (int64_t k = 0; k < integerPlaces; ++k)
        f[k] = k < first ? u' ' : digits[k];
    if (point >= 0) {
        f[integerPlaces] = u'.';
        for (int64_t k = integerPlaces; k < places; ++k)
            f[k + 1] = digits[k];
    }
    // The minus of step 5: in the place before the first digit, or over the first digit when it has none.
    if (x < 0 && magnitude > 0.49 / Pow10(decimals))
        f[first > 0 ? first - 1 : 0] = u'-';
    return true;
}

// ReformatHex on a resolved field f[0..n).
int RepairSexagesimal(char16_t* f, int64_t n, int base, int carry)
{
    int64_t separator = -1;
    for (int64_t k = 0; k < n; ++k) {
        if (f[k] == u'.' || f[k] == u',') {
            separator = k;
            break;
        }
    }
    if (separator < 0)
        return 0;
    int digits[64];
    int count = 0;
    for (int64_t k = separator + 1; k < n && count < 64; ++k)
        if (IsDigitNumbers(f[k]))
            digits[count++] = f[k] - u'0';
    if (count < 2)
        return 0;

    double degrees = std::fabs(ReadDouble({f, separator}, 1, nullptr));
    bool negative = false;
    for (int64_t k = 0; k < separator; ++k)
        if (f[k] == u'-')
            negative = true;

    double minutes = digits[0] * 10 + digits[1];
    double seconds = 0.0;
    bool carried = false;
    if (carry != 0 && count >= 4) {
        seconds = digits[2] * 10 + digits[3];
        double scale = 0.1;
        for (int k = 4; k < count; ++k, scale *= 0.1)
            seconds += digits[k] * scale;
        if (seconds >= carry) {
            minutes += 1;
            seconds -= carry;
            carried = true;
        }
    } else if (carry == 0 && count > 2) {
        double scale = 0.1;
        for (int k = 2; k < count; ++k, scale *= 0.1)
            minutes += digits[k] * scale;
    }
    if (minutes >= base) {
        minutes -= base;
        degrees += 1;
    } else if (!carried) {
        return 0;
    }

    for (int64_t k = 0; k < n; ++k) {
        const char16_t c = f[k];
        if (k > separator) {
            if (IsDigitNumbers(c) || IsPlace(c))
                f[k] = u'#';
        } else if (k < separator && (IsDigitNumbers(c) || c == u' ' || c == u'-')) {
            f[k] = u'#';
        }
    }
    double value = degrees + minutes / 100.0 + seconds / 10000.0;
    if (negative)
        value = -value;
    WriteDouble(value, f, n, 0);
    return 1;
}

void TraceSeekStartWarning(int64_t maximum)
{
    kxw::Trace(QStringLiteral("KxFuncs.SeekStart: WARNING! #* beyond Max=%Id"), maximum);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Readers

int64_t GetInt(const char16_t* text, int64_t start, int64_t length, int* error)
{
    return ReadInt(BufferSpan(text, start, length), error);
}

int64_t GetInt(const QString& text, int64_t start, int64_t length, int* error)
{
    return ReadInt(StringSpan(text, start, length), error);
}

int64_t GetInt(unsigned stringId, int start, int length, int* error)
{
    return GetInt(kxw::LoadString(stringId), start, length, error);
}

double GetDouble(const char16_t* text, int64_t start, int64_t length, int commaAllowed, int* error)
{
    // The scan ends at the terminator itself, so the field is not measured first.
    if (!text)
        return ScanDouble<true>(kEmpty, 0, commaAllowed, error);
    const int64_t limit = length > 0 ? length : std::numeric_limits<int64_t>::max();
    return ScanDouble<true>(text + (start > 0 ? start : 0), limit, commaAllowed, error);
}

double GetDouble(const QString& text, int64_t start, int64_t length, int commaAllowed, int* error)
{
    if (start < 0)
        start = 0;
    const int64_t available = text.size() - start;
    if (available <= 0)
        return ScanDouble<true>(kEmpty, 0, commaAllowed, error);
    const int64_t limit = length > 0 && length < available ? length : available;
    return ScanDouble<true>(KxBuffer(text) + start, limit, commaAllowed, error);
}

double GetDouble(unsigned stringId, int start, int length, int commaAllowed, int* error)
{
    return GetDouble(kxw::LoadString(stringId), start, length, commaAllowed, error);
}

double GetDoubleExp(const char16_t* text, int64_t start, int64_t length, int commaAllowed, int* error)
{
    if (!text)
        return ReadDoubleExp({kEmpty, 0}, commaAllowed, error);
    if (length <= 0) {
        // The field ends at the significant length of the whole text.
        const int64_t end = StrLen(text, 0);
        return ReadDoubleExp({text + start, end > start ? end - start : 0}, commaAllowed, error);
    }
    return ReadDoubleExp(BufferSpan(text, start, length), commaAllowed, error);
}

double GetDoubleExp(const QString& text, int64_t start, int64_t length, int commaAllowed, int* error)
{
    if (length <= 0) {
        const int64_t end = StrLen(KxBuffer(text), text.size());
        if (start < 0)
            start = 0;
        if (end <= start)
            return ReadDoubleExp({kEmpty, 0}, commaAllowed, error);
        return ReadDoubleExp(StringSpan(text, start, end - start), commaAllowed, error);
    }
    return ReadDoubleExp(StringSpan(text, start, length), commaAllowed, error);
}

double GetDoubleExp(unsigned stringId, int start, int length, int commaAllowed, int* error)
{
    return GetDoubleExp(kxw::LoadString(stringId), start, length, commaAllowed, error);
}

uint64_t GetDWORDofHexString(const QString& text)
{
    // As _wcstoui64(text, nullptr, 16) in the "C" locale.
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        const char16_t c = text[i].unicode();
        if (c == u' ' || (c >= 0x09 && c <= 0x0D))
            ++i;
        else
            break;
    }
    bool negative = false;
    if (i < size && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    auto hexValue = [&](qsizetype k) -> int {
        if (k >= size)
            return -1;
        const char16_t c = text[k].unicode();
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        if (c >= u'a' && c <= u'f')
            return c - u'a' + 10;
        if (c >= u'A' && c <= u'F')
            return c - u'A' + 10;
        return -1;
    };
    if (i + 1 < size && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') && hexValue(i + 2) >= 0)
        i += 2;
    uint64_t value = 0;
    bool overflow = false;
    bool any = false;
    for (int h; (h = hexValue(i)) >= 0; ++i) {
        any = true;
        if (value > (std::numeric_limits<uint64_t>::max() >> 4))
            overflow = true;
        value = (value << 4) | uint64_t(h);
    }
    if (!any)
        return 0;
    if (overflow)
        return std::numeric_limits<uint64_t>::max();
    return negative ? uint64_t(0) - value : value;
}

double GetInclinationOfString(const QString& text, int absolute)
{
    if (text.isEmpty())
        return 0.0;
    // String 2801 of the base library's table; the design's text while the table does not hold it.
    QString infinite;
    if (!kxw::StringTable::Load(2801, infinite))
        infinite = QStringLiteral("unendlich");
    if (!infinite.isEmpty() && infinite.size() == text.size()) {
        bool equal = true;
        for (qsizetype k = 0; k < text.size() && equal; ++k)
            equal = ToUpper(text[k].unicode()) == ToUpper(infinite[k].unicode());
        if (equal)
            return 999999.0;
    }

    const double v = GetDouble(text, 0, 0, 1, nullptr);
    double result = v;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u':' || c == u'/') {
            const double a = ReadDouble(i > 0 ? StringSpan(text, 0, i) : Span{kEmpty, 0}, 1, nullptr);
            const double b = GetDouble(text, i, 0, 1, nullptr);
            if (std::fabs(b) > 0.000001)
                result = a / b;
            else
                result = a != 0.0 ? a * 1e20 / std::fabs(a) : 0.0;
            break;
        }
        if (c == u'%') {
            result = v * 0.01;
            break;
        }
        if (c == 0x00B0) {
            result = std::fabs(std::fabs(v) - 90.0) <= 0.001 ? v * 1e20 / std::fabs(v) : std::tan(v / kRhoDeg);
            break;
        }
        if (c == u'g') {
            result = std::fabs(std::fabs(v) - 100.0) <= 0.001 ? v * 1e20 / std::fabs(v) : std::tan(v / kRhoGon);
            break;
        }
    }
    if (std::fabs(result) >= 10000.0)
        result = result < 0 ? -1e20 : 1e20;
    return absolute ? std::fabs(result) : result;
}

// ---------------------------------------------------------------------------------------------
// Writers

int64_t SeekStart(const char16_t* text, int64_t maximum)
{
    if (text) {
        for (int64_t k = 0; k < maximum && text[k]; ++k)
            if (IsPlace(text[k]))
                return k;
    }
    TraceSeekStartWarning(maximum);
    return -1;
}

int SetInt(int64_t value, char16_t* text, int64_t start, int64_t length)
{
    if (!ResolveField(text, start, length, kBufferSeekMax, -1))
        return 0;
    return WriteInt(value, text + start, length);
}

int SetInt(int64_t value, QString& text, int64_t start, int64_t length)
{
    char16_t* buffer = KxBuffer(text);
    if (!ResolveField(buffer, start, length, text.size(), text.size()))
        return 0;
    return WriteInt(value, buffer + start, length);
}

int SetDouble(double value, char16_t* text, int64_t start, int64_t length, int mode)
{
    if (!ResolveField(text, start, length, kBufferSeekMax, -1))
        return 0;
    return WriteDouble(value, text + start, length, mode);
}

int SetDouble(double value, QString& text, int64_t start, int64_t length, int mode)
{
    char16_t* buffer = KxBuffer(text);
    if (!ResolveField(buffer, start, length, text.size(), text.size()))
        return 0;
    return WriteDouble(value, buffer + start, length, mode);
}

int SetDoubleFixed(double value, char16_t* field, int64_t length, int64_t point)
{
    if (!field || length <= 0)
        return 0;
    const int64_t separator = point >= 0 && point < length ? point : -1;
    if (WritePlainFixed(value, field, length, separator))
        return 1;
    std::fill(field, field + length, u'#');
    if (separator >= 0)
        field[separator] = u'.';
    return WriteDouble(value, field, length, 0);
}

int ReformatHex(char16_t* text, int base, int carry, int64_t start, int64_t length)
{
    if (!text || start < 0)
        return 0;
    char16_t* f = text + start;
    if (length <= 0) {
        int64_t k = 0;
        while (f[k] == u' ')
            ++k;
        while (f[k] && f[k] != u' ')
            ++k;
        length = k;
    } else {
        int64_t k = 0;
        while (k < length && f[k])
            ++k;
        length = k;
    }
    return RepairSexagesimal(f, length, base, carry);
}

int ReformatHex(QString& text, int base, int carry, int start, int length)
{
    const qsizetype size = text.size();
    if (start < 0 || start >= size)
        return 0;
    const qsizetype room = size - start;
    const qsizetype n = (length <= 0 || length > room) ? room : length;
    return RepairSexagesimal(KxBuffer(text) + start, n, base, carry);
}

QString FormatDouble(double value, int decimals, int width, int trim)
{
    const int precision = decimals < 0 ? 6 : decimals;
    // Room for the longest fixed form of a double (309 digits before the point) with its decimals: on the stack for
    // the usual decimals, as a list formats several numbers a row.
    constexpr size_t kStackRoom = 400;
    const size_t room = size_t(340) + size_t(precision);
    std::array<char, kStackRoom> stack;
    std::string large;
    if (room > kStackRoom)
        large.assign(room, '\0');
    char* const buffer = room > kStackRoom ? large.data() : stack.data();
    const auto converted = std::to_chars(buffer, buffer + room, value, std::chars_format::fixed, precision);
    QString text = QString::fromLatin1(buffer, converted.ptr - buffer);
    if (text.size() < width)
        text.prepend(QString(width - text.size(), u' '));
    if (trim != 0 && decimals > 0 && text.contains(u'.')) {
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == u'0')
            --end;
        text.truncate(end);
        if (text.endsWith(u'.')) {
            if (trim == 1)
                text.chop(1);
            else if (trim == 3)
                text += u'0';
        }
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// Numbers and angles

double Round(double value, int decimals)
{
    double a = std::fabs(value);
    for (int k = 0; k < decimals; ++k)
        a *= 10.0;
    a = std::floor(a + 0.5);
    for (int k = 0; k < decimals; ++k)
        a /= 10.0;
    return value < 0 ? -a : a;
}

int64_t IntOfDouble(double value)
{
    const double shifted = value < 0 ? value - 0.5 : value + 0.5;
    if (std::isnan(shifted))
        return 0;
    if (shifted >= 9223372036854775808.0)
        return std::numeric_limits<int64_t>::max();
    if (shifted <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return int64_t(shifted);
}

int AdaptCyclically(double target, double* value, double period, double tolerance)
{
    if (!value)
        return 1;
    const double original = *value;
    double base = original;
    // Far away: start from the value's remainder in one period (std::fmod is exact), moved to the
    // multiple of the period nearest to the target.
    if (period != 0.0 && std::isfinite(period) && std::isfinite(original) && std::isfinite(target)) {
        if (std::fabs((target - original) / period) > 1e6) {
            const double remainder = std::fmod(original, period);
            base = remainder + std::nearbyint((target - remainder) / period) * period;
        }
    }
    double best = 1e20;
    auto consider = [&](double candidate) {
        const double distance = std::fabs(candidate - target);
        if (distance < best) {
            best = distance;
            *value = candidate;
            return true;
        }
        return false;
    };
    consider(base);
    for (int64_t k = 1;; ++k) {
        const bool up = consider(base + double(k) * period);
        const bool down = consider(base - double(k) * period);
        if (!up && !down)
            break;
    }
    return best > tolerance ? 1 : 0;
}

double DecToHex(double value, int type, int decimals, double wrap)
{
    const bool negative = value < 0;
    double a = std::fabs(value);
    if (type == 1)
        a *= 0.9;
    double result;
    if (type == 3) {
        double degrees = std::trunc(a);
        double minutes = (a - degrees) * 60.0;
        const double whole = std::trunc(minutes);
        minutes = whole + Round(minutes - whole, decimals - 2);
        if (minutes == 60.0) {
            minutes = 0.0;
            degrees += 1.0;
            if (degrees == wrap)
                degrees = 0.0;
        }
        result = minutes * 0.01 + degrees;
    } else {
        double degrees = std::trunc(a);
        const double fraction = (a - degrees) * 60.0;
        double minutes = std::trunc(fraction);
        double seconds = (fraction - minutes) * 60.0;
        const double whole = std::trunc(seconds);
        seconds = whole + Round(seconds - whole, decimals - 4);
        if (seconds == 60.0) {
            seconds = 0.0;
            minutes += 1.0;
            if (minutes == 60.0) {
                minutes = 0.0;
                degrees += 1.0;
                if (degrees == wrap)
                    degrees = 0.0;
            }
        }
        result = (seconds * 0.01 + minutes) * 0.01 + degrees;
    }
    return negative ? -result : result;
}

double HexToDec(double value, int type, int* error)
{
    const double a = std::fabs(value);
    const double degrees = std::trunc(a + 0.1);
    const double minutes = type == 3 ? (a - degrees) * 100.0 : std::trunc((a - degrees) * 100.0 + 0.1);
    double result = (a * 250.0 - degrees * 160.0 - minutes) / 90.0;
    if (type == 1)
        result /= 0.9;
    if (error) {
        // Minutes: the first two decimals; seconds: the next two (D.MMSS only). A tolerance of a
        // millionth of a unit keeps binary noise of an exact 60 from counting as more.
        const double minutesRead = (a - degrees) * 100.0;
        int code = minutesRead > 60.0 + 1e-6 ? 1 : 0;
        if (type != 3) {
            const double seconds = (minutesRead - std::trunc(minutesRead + 1e-9)) * 100.0;
            if (seconds > 60.0 + 1e-6)
                code = 1;
        }
        *error = code;
    }
    return value < 0 ? -result : result;
}

double MeterToFeet(double metres, int mode)
{
    const double feet = metres / 0.3048;
    if (mode != 2)
        return feet;
    const double f = std::fabs(feet);
    const double whole = std::trunc(f);
    const double result = whole + (f - whole) * 0.12;
    return feet < 0 ? -result : result;
}

double GetCelsius(double fahrenheit)
{
    return fahrenheit * 0.5555556 - 17.77778;
}

double ArcTan(double y, double x, unsigned unit, int positive)
{
    if (std::fabs(y) <= 1e-18 && std::fabs(x) <= 1e-18)
        return 0.0;
    double angle = std::atan2(y, x);
    if (unit == KxAngleDegree) {
        angle *= kRhoDeg;
        if (positive && angle < 0)
            angle += 360.0;
    } else if (unit == KxAngleGon) {
        angle *= kRhoGon;
        if (positive && angle < 0)
            angle += 400.0;
    } else if (positive && angle < 0) {
        angle += kTwoPiSpec;
    }
    return angle;
}

double GetAngle(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d < 1e-8)
        return 0.0;
    double ratio = std::fabs(dy) / d;
    if (ratio > 1.0)
        ratio = 1.0;
    const double s = std::asin(ratio);
    if (x1 <= x2 && y1 <= y2)
        return s;
    if (x1 > x2 && y1 <= y2)
        return kPiSpec - s;
    if (x1 > x2 && y1 > y2)
        return s + kPiSpec;
    return kTwoPiSpec - s;
}
