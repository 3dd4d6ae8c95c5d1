// The value fields of a native record line: ScanLine reads x (columns 18-31), y (32-45) and z (46-58)
// exactly as GetDouble reads each field on its own, bit for bit (a negative zero included), and reports a
// number-format error exactly when GetDouble reports one for a field. The fields are a table of shapes
// met in files (right-aligned numbers, signs, blanks, several points, commas, letters, characters beyond
// Latin-1) and seeded random fields built from the characters a number may hold and a few it may not.

#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>

namespace
{
struct FieldColumns
{
    int start, length;
};
constexpr FieldColumns kValueFields[] = {{18, 14}, {32, 14}, {46, 13}};

/// A point record line with the three fields; the name "P", digit 7.
std::u16string RecordLineWithFields(const std::u16string fields[3])
{
    std::u16string line(KxStdFile::kLineLength - 1, u' ');
    line[15] = u'P';
    line[17] = u'7';
    for (int f = 0; f < 3; ++f)
        std::copy_n(fields[f].begin(), std::min<std::size_t>(fields[f].size(), kValueFields[f].length),
                    line.begin() + kValueFields[f].start);
    return line;
}

/// A field right-aligned in its columns (the text cut to the field's length from the left).
std::u16string RightAligned(const std::u16string& text, int length)
{
    if (static_cast<int>(text.size()) >= length)
        return text.substr(text.size() - length);
    return std::u16string(length - text.size(), u' ') + text;
}

void ExpectFieldsReadAsGetDouble(const std::u16string fields[3], const std::string& what)
{
    const std::u16string line = RecordLineWithFields(fields);
    double values[3] = {-7, -7, -7};
    std::uint32_t validity = 0;
    const bool error =
        KxStdFile::ScanLine(line.c_str(), &validity, &values[0], &values[1], &values[2], nullptr, nullptr, 0);
    bool expectedError = false;
    for (int f = 0; f < 3; ++f) {
        int code = 0;
        const double expected = GetDouble(line.c_str() + kValueFields[f].start, 0, kValueFields[f].length, 0, &code);
        expectedError = expectedError || code == 2;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(values[f]), std::bit_cast<std::uint64_t>(expected))
            << what << ", field " << f << ": " << values[f] << " against " << expected;
    }
    EXPECT_EQ(error, expectedError) << what;
}
} // namespace

TEST(KxStdFileValueFieldsTest, FieldShapesReadAsGetDoubleReadsThem)
{
    const char16_t* const shapes[] = {
        u"3504123.1234", u"-3504123.1234", u"0.00000", u"-0.00000", u"-", u".", u"-.", u"", u"45.", u".5",
        u"123456789012345", u"1234567890123456", u"12345678.9012345", u"1234567.89012345", u"999999999999999",
        u"0000000000007.5", u"1.2.3", u"--5", u"+5", u"5-", u"- 5", u"5 0", u"1,5", u"12a.5", u"1e5",
        u"\u00a05", u"5\u0130", u"\u80305", u"7", u"  -0.5", u"4.123450",
    };
    for (const char16_t* shape : shapes) {
        const std::u16string text(shape);
        const std::u16string fields[3] = {RightAligned(text, 14), RightAligned(text, 14), RightAligned(text, 13)};
        ExpectFieldsReadAsGetDouble(fields, QString::fromStdU16String(text).toStdString());
        // The same text left-aligned: the blanks stand behind the number.
        const std::u16string left[3] = {text, text, text};
        ExpectFieldsReadAsGetDouble(left, "left-aligned " + QString::fromStdU16String(text).toStdString());
    }
}

TEST(KxStdFileValueFieldsTest, SeededRandomFieldsReadAsGetDoubleReadsThem)
{
    // Mostly number-like fields (blanks, a sign, digits, a point) with now and then one character replaced by
    // any of the alphabet, so that every rule of the shape is met on both sides.
    const std::u16string alphabet = u" 0123456789.-+,x\u00e9\u8030";
    std::mt19937 random(4712);
    std::uniform_int_distribution<int> digitsBefore(0, 15), digitsAfter(-1, 9), coin(0, 9);
    std::uniform_int_distribution<int> anyDigit(0, 9), anyCharacter(0, static_cast<int>(alphabet.size()) - 1);
    for (int round = 0; round < 20000; ++round) {
        std::u16string fields[3];
        for (int f = 0; f < 3; ++f) {
            std::u16string text;
            if (coin(random) < 3)
                text += u'-';
            for (int k = digitsBefore(random); k > 0; --k)
                text += static_cast<char16_t>(u'0' + anyDigit(random));
            if (const int after = digitsAfter(random); after >= 0) {
                text += u'.';
                for (int k = after; k > 0; --k)
                    text += static_cast<char16_t>(u'0' + anyDigit(random));
            }
            if (!text.empty() && coin(random) == 0)
                text[std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random)] =
                    alphabet[static_cast<std::size_t>(anyCharacter(random))];
            fields[f] = coin(random) == 0 ? text : RightAligned(text, kValueFields[f].length);
        }
        ExpectFieldsReadAsGetDouble(fields, "round " + std::to_string(round));
        if (HasFailure())
            return;
    }
}
