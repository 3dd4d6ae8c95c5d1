/*
 * Turns a double into decimal text by integer arithmetic on its bit pattern. Format checks the
 * range of decimals, lets Write fill a local buffer and widens the characters into a QString; a
 * length of 0 from Write sends the value to FormatDouble instead. Write indexes kPowers without a
 * check of its own, so it depends on that range test.
 */
#include "axis/KxFixedDecimals.h"

#include "utilities/KxNumbers.h"

#include <bit>
#include <cstdint>

namespace kxfixeddecimals
{
constexpr int kMostDecimals = 9;
/// The largest shift of the scaled mantissa: beyond it the value lies below 2^-70 and is left to FormatDouble.
constexpr int kMostShift = 122;

constexpr std::uint64_t kPowers[kMostDecimals + 1] = {1u,      10u,      100u,      1000u,      10000u,
                                                      100000u, 1000000u, 10000000u, 100000000u, 1000000000u};

/// Writes the digits of n (at least `least` of them, zeros in front) backwards from end; the first written.
char* WriteDigits(std::uint64_t n, int least, char* end)
{
    char* p = end;
    // Both conditions are needed: n = 5 with least = 3 gives 005, and n = 0 with least = 1 still
    // gives one 0.
    while (n != 0 || least > 0) {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
        --least;
    }
    return p;
}
} // namespace kxfixeddecimals

int KxFixedDecimals::Write(double value, int decimals, char* out)
{
    using namespace kxfixeddecimals;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int field = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0x7ff) return 0;
    // value = ±mantissa · 2^-shift.
    const std::uint64_t mantissa = field == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int shift = field == 0 ? 1074 : 1075 - field;
    // The upper limit also keeps one << shift inside 128 bits. Zero skips the test, since its
    // shift of 1074 is never used.
    if (mantissa != 0 && (shift <= 0 || shift > kMostShift)) return 0;
    std::uint64_t scaled = 0;
    if (mantissa != 0) {
        const unsigned __int128 product = static_cast<unsigned __int128>(mantissa) * kPowers[decimals];
        const unsigned __int128 one = 1;
        unsigned __int128 quotient = product >> shift;
        const unsigned __int128 rest = product & ((one << shift) - 1);
        const unsigned __int128 half = one << (shift - 1);
        // A tie goes to the even neighbour: 0.125 with 2 decimals is 12.5 and becomes 12, 0.375 is
        // 37.5 and becomes 38.
        if (rest > half || (rest == half && (quotient & 1) != 0)) ++quotient;
        if ((quotient >> 64) != 0) return 0;
        scaled = static_cast<std::uint64_t>(quotient);
    }
    char digits[48];
    char* const end = digits + sizeof(digits);
    char* first = end;
    if (decimals > 0) {
        first = WriteDigits(scaled % kPowers[decimals], decimals, end);
        *--first = '.';
    }
    first = WriteDigits(scaled / kPowers[decimals], 1, first);
    // The sign comes from the bit pattern, not from the rounded digits, so -0.001 with 2 decimals
    // gives -0.00.
    if (negative) *--first = '-';
    const int length = static_cast<int>(end - first);
    for (int i = 0; i < length; ++i)
        out[i] = first[i];
    return length;
}

QString KxFixedDecimals::Format(double value, int decimals)
{
    if (decimals < 0 || decimals > kxfixeddecimals::kMostDecimals) return FormatDouble(value, decimals);
    char digits[48];
    const int length = Write(value, decimals, digits);
    if (length == 0) return FormatDouble(value, decimals);
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    for (int i = 0; i < length; ++i)
        out[i] = QLatin1Char(digits[i]);
    return text;
}
