// SetDoubleFixed against SetDouble on the picture it stands for ("#" places, "." at the separator's place):
// the same characters and the same result for every field shape of up to 16 places, over a table of awkward
// values (negatives, rounding halves, values that give up decimals or do not fit, -0.0, NaN, infinities,
// values on both sides of the fixed writer's 0.01 margin) and over seeded random values. Where a value lies
// well away from a rounding half and fits its field, both must also agree with snprintf's "%*.*f".

#include "utilities/KxNumbers.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
/// The field SetDouble writes into the picture of `length` places with the separator at `point` (-1: none),
/// with its result; the field stands between other characters, which must stay.
std::pair<std::u16string, int> WritingByPicture(double value, int length, int point)
{
    std::u16string line(static_cast<std::size_t>(length) + 2, u'#');
    line.front() = u'[';
    line.back() = u']';
    if (point >= 0)
        line[static_cast<std::size_t>(point) + 1] = u'.';
    const int result = SetDouble(value, line.data(), 1, length, 0);
    return {line, result};
}

/// The same field written by SetDoubleFixed into a field that holds no picture.
std::pair<std::u16string, int> WritingFixed(double value, int length, int point)
{
    std::u16string line(static_cast<std::size_t>(length) + 2, u'?');
    line.front() = u'[';
    line.back() = u']';
    const int result = SetDoubleFixed(value, line.data() + 1, length, point);
    return {line, result};
}

std::string WritingText(const std::u16string& text)
{
    return QString::fromStdU16String(text).toStdString();
}

/// Compares both writers for the value in every field of 1 to 16 places and every separator place.
void ExpectSameWritingEverywhere(double value)
{
    for (int length = 1; length <= 16; ++length) {
        for (int point = -1; point < length; ++point) {
            const auto [byPicture, pictureResult] = WritingByPicture(value, length, point);
            const auto [fixed, fixedResult] = WritingFixed(value, length, point);
            ASSERT_EQ(WritingText(fixed), WritingText(byPicture))
                << "value " << value << " (" << std::hexfloat << value << std::defaultfloat << "), length " << length
                << ", point " << point;
            ASSERT_EQ(fixedResult, pictureResult) << "value " << value << ", length " << length << ", point " << point;
        }
    }
}

/// The values of the fields of a coordinate file: about 10^k with the given decimals.
double RandomWritingValue(std::mt19937_64& random)
{
    std::uniform_int_distribution<int> exponent(-6, 14);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> sign(0, 1);
    const double value = mantissa(random) * std::pow(10.0, exponent(random));
    return sign(random) ? -value : value;
}
} // namespace

TEST(KxNumberWriting, FixedWriterMatchesThePictureOnAwkwardValues)
{
    const double values[] = {
        0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 0.05, -0.05, 0.00005, -0.00005, 0.000049, -0.000049, 0.0049, -0.0049,
        // Rounding halves in binary and in decimal.
        0.125, -0.125, 2.5, -2.5, 1.23445, -1.23445, 1.00005, 1234.56785, -1234.56785, 0.1 + 0.2,
        // Near the 0.01 margin of the fixed writer at four decimals: 1.2345x with x near 5 +- 0.1.
        1.234549, 1.2345401, 1.2345399, 1.2345599, 1.2345601, 1.23449, 1.23451,
        // Coordinates and heights.
        3505123.1234, 5407469.6924, -3505123.1234, 188.044, 99.5, 104.125, 250.0, -180.5,
        // Values that give up decimals, that are one place too long, and that do not fit at all.
        99999.99995, 999999.5, 9999999.99995, 12345678.9, 123456789.0, -99999.99995, 1e13, 9999999999999.0, 1e15,
        -1e15, 1e16, 123456789012345.0, 1e20, 1e100, -1e100, 4503599627370496.5,
        // Tiny and subnormal values.
        1e-300, -1e-300, std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
        // Not finite.
        std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const double value : values)
        ExpectSameWritingEverywhere(value);
}

TEST(KxNumberWriting, FixedWriterMatchesThePictureOnRandomValues)
{
    std::mt19937_64 random(20261230);
    for (int i = 0; i < 5000; ++i)
        ExpectSameWritingEverywhere(RandomWritingValue(random));
}

TEST(KxNumberWriting, FixedWriterMatchesTheColumnsOfACoordinateFile)
{
    // The value columns of the native files: 13 places with 8, 10 or 12 integer places (x, y, arc radius) and
    // 12 places with 6 or 7 (heights), values on the grid of their decimals and beside it.
    struct Column
    {
        int length;
        int point;
    };
    const Column columns[] = {{13, 8}, {13, 10}, {13, 6}, {12, 6}, {12, 7}, {13, -1}, {12, 3}};
    std::mt19937_64 random(4711);
    std::uniform_real_distribution<double> coordinate(-10000000.0, 10000000.0);
    std::uniform_int_distribution<int> decimals(0, 8);
    for (int i = 0; i < 100000; ++i) {
        const double scale = std::pow(10.0, decimals(random));
        const double value = i % 2 ? std::round(coordinate(random) * scale) / scale : coordinate(random) / scale;
        for (const Column& column : columns) {
            const auto [byPicture, pictureResult] = WritingByPicture(value, column.length, column.point);
            const auto [fixed, fixedResult] = WritingFixed(value, column.length, column.point);
            ASSERT_EQ(WritingText(fixed), WritingText(byPicture)) << "value " << value << ", point " << column.point;
            ASSERT_EQ(fixedResult, pictureResult);
        }
    }
}

TEST(KxNumberWriting, FixedWriterAgreesWithPrintfAwayFromRoundingHalves)
{
    struct Case
    {
        double value;
        int length;
        int decimals;
    };
    const Case cases[] = {
        {3505123.1234, 13, 4}, {-3505123.1234, 13, 4}, {0.25, 13, 4},     {-0.25, 13, 4},  {188.044, 12, 5},
        {-0.0001, 12, 5},      {12.5, 13, 8},          {-30.25, 13, 8},   {1e11, 13, 0},   {-123456789012.0, 13, 0},
        {42.0, 5, 1},          {-4.2, 5, 1},           {999.94, 6, 1},    {0.0, 6, 2},     {7.0, 1, 0}};
    for (const Case& c : cases) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%*.*f", c.length, c.decimals, c.value);
        const int point = c.decimals > 0 ? c.length - c.decimals - 1 : -1;
        const auto [fixed, result] = WritingFixed(c.value, c.length, point);
        EXPECT_EQ(WritingText(fixed.substr(1, fixed.size() - 2)), std::string(expected)) << c.value;
        EXPECT_EQ(result, 1) << c.value;
    }
    // Seeded values with their digit behind the last decimal away from 5.
    std::mt19937_64 random(99);
    std::uniform_real_distribution<double> coordinate(-9999999.0, 9999999.0);
    for (int i = 0; i < 100000; ++i) {
        const double value = coordinate(random);
        const double behind = std::fabs(value) * 1e4 - std::floor(std::fabs(value) * 1e4);
        if (std::fabs(behind - 0.5) < 0.01)
            continue;
        char expected[64];
        std::snprintf(expected, sizeof expected, "%13.4f", value);
        const auto [fixed, result] = WritingFixed(value, 13, 8);
        ASSERT_EQ(WritingText(fixed.substr(1, 13)), std::string(expected)) << value;
    }
}
