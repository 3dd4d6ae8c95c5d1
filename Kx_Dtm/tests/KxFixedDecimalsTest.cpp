// KxFixedDecimals against std::to_chars in fixed form with the same decimals (the exact binary value rounded half
// to even): ties that are exact in binary, signs of zero and of values that round to zero, the ends of the range
// the integer steps cover and the values beyond it, and a sweep of random values of a list's magnitudes.

#include "axis/KxFixedDecimals.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace
{
std::string FixedByToChars(double value, int decimals)
{
    char text[400];
    const auto converted = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, decimals);
    return std::string(text, converted.ptr);
}

TEST(KxFixedDecimals, TiesSignsAndRangeEndsAreWrittenAsTheExactValueRounded)
{
    const struct
    {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {0.125, 2, "0.12"},   {0.375, 2, "0.38"},      {2.5, 0, "2"},          {3.5, 0, "4"},
        {-2.5, 0, "-2"},      {0.0, 6, "0.000000"},    {-0.0, 6, "-0.000000"}, {-1e-9, 6, "-0.000000"},
        {1e-300, 6, "0.000000"}, {101.0, 6, "101.000000"}, {-0.001, 3, "-0.001"}, {9.9999995, 6, "9.999999"},
        {4503599627370495.5, 0, "4503599627370496"},   {1e20, 3, "100000000000000000000.000"},
        {123.456, 9, "123.456000000"}, {0.1, 8, "0.10000000"}, {-123456789.125, 2, "-123456789.12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KxFixedDecimals::Format(c.value, c.decimals).toStdString(), c.expected) << c.value;
        EXPECT_EQ(FixedByToChars(c.value, c.decimals), c.expected) << c.value;
    }
    for (const double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::max(), 0x1p-70, 0x1p53, -0x1p52})
        for (const int decimals : {0, 6, 9})
            EXPECT_EQ(KxFixedDecimals::Format(value, decimals).toStdString(), FixedByToChars(value, decimals))
                << value << " " << decimals;
}

TEST(KxFixedDecimals, RandomValuesOfEveryMagnitudeMatchToChars)
{
    std::mt19937_64 random(31);
    std::uniform_int_distribution<std::uint64_t> patterns;
    std::uniform_real_distribution<double> listValues(-5000.0, 5000.0);
    std::uniform_int_distribution<int> exponents(-80, 70), decimals(0, 9), thousandths(-200000, 200000);
    int mismatches = 0;
    for (int n = 0; n < 300000; ++n) {
        const int d = decimals(random);
        double value = 0.0;
        switch (n % 4) {
        case 0: // any bit pattern of a magnitude around the covered range
            value = std::ldexp(1.0 + static_cast<double>(patterns(random) >> 12) * 0x1p-52, exponents(random));
            value = patterns(random) & 1 ? -value : value;
            break;
        case 1: // elevations, differences and grades of a list
            value = listValues(random);
            break;
        case 2: // decimal values near the ties of their last place
            value = thousandths(random) / 1000.0 + 5e-7 * (patterns(random) % 3);
            break;
        default: // any double at all
            value = std::bit_cast<double>(patterns(random));
            break;
        }
        const std::string expected = FixedByToChars(value, d);
        if (KxFixedDecimals::Format(value, d).toStdString() != expected && ++mismatches <= 5)
            ADD_FAILURE() << std::hexfloat << value << " " << d << " " << expected;
    }
    EXPECT_EQ(mismatches, 0);
}
} // namespace
