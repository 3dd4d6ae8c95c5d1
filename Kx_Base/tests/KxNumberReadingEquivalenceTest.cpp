// GetDouble and StrCompare against the two-pass reader they replaced, kept here as the reference
// (the classifying pass, then every digit accumulated in a double with the divisor built by
// repeated multiplication). On seeded random texts with the awkward cases of number fields, both
// must give the same doubles bit for bit, the same codes and the same order (GetDoubleExp, which
// reads its mantissa and exponent with the same reader, as well).

#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
// ---------------------------------------------------------------------------------------------
// The reference reader.

struct ReferenceReadingSpan
{
    const char16_t* p;
    int64_t n;
};

constexpr char16_t kReferenceReadingEmpty[1] = {0};

ReferenceReadingSpan ReferenceReadingBufferSpan(const char16_t* text, int64_t start, int64_t length)
{
    if (!text)
        return {kReferenceReadingEmpty, 0};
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

ReferenceReadingSpan ReferenceReadingStringSpan(const QString& text, int64_t start, int64_t length)
{
    const int64_t size = text.size();
    if (start < 0)
        start = 0;
    if (start >= size)
        return {kReferenceReadingEmpty, 0};
    const int64_t available = size - start;
    const int64_t limit = length > 0 && length < available ? length : available;
    const char16_t* p = KxBuffer(text) + start;
    int64_t n = 0;
    while (n < limit && p[n])
        ++n;
    return {p, n};
}

double ReferenceReadDouble(ReferenceReadingSpan s, int commaAllowed, int* error)
{
    int code = 0;
    int64_t significant = 0;
    int64_t blanks = 0;
    int signs = 0;
    int64_t separators = 0;
    int64_t decimalPoint = -1;
    bool negative = false;
    for (int64_t i = 0; i < s.n; ++i) {
        const char16_t c = s.p[i];
        if (c == u' ') {
            if (significant)
                ++blanks;
        } else if (c >= u'0' && c <= u'9') {
            ++significant;
            if (blanks)
                code = 3;
        } else if (c == u'+') {
            ++signs;
            ++significant;
            if (signs > 1)
                code = 2;
        } else if (c == u'-') {
            ++signs;
            ++significant;
            negative = true;
            if (signs > 2)
                code = 2;
        } else if (c == u'.' || (c == u',' && commaAllowed)) {
            ++separators;
            ++significant;
            decimalPoint = i;
        } else {
            code = 2;
        }
    }
    double value = 0.0;
    double divisor = 1.0;
    if (!separators)
        decimalPoint = s.n;
    for (int64_t i = 0; i < s.n; ++i) {
        const char16_t c = s.p[i];
        if (c >= u'0' && c <= u'9') {
            value = value * 10.0 + double(c - u'0');
            if (i > decimalPoint)
                divisor *= 10.0;
        }
    }
    if (!significant && code == 0)
        code = 1;
    if (error)
        *error = code;
    return value / (negative ? -divisor : divisor);
}

double ReferenceReadDoubleExp(ReferenceReadingSpan s, int commaAllowed, int* error)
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
        return ReferenceReadDouble(s, commaAllowed, error);
    int mantissaCode = 0;
    int exponentCode = 0;
    const double mantissa = ReferenceReadDouble({s.p, letter}, commaAllowed, &mantissaCode);
    const double exponent = ReferenceReadDouble({s.p + letter + 1, s.n - letter - 1}, commaAllowed, &exponentCode);
    if (error)
        *error = mantissaCode * 10 + exponentCode;
    return mantissa * std::pow(10.0, exponent);
}

double ReferenceGetDouble(const char16_t* text, int64_t start, int64_t length, int commaAllowed, int* error)
{
    return ReferenceReadDouble(ReferenceReadingBufferSpan(text, start, length), commaAllowed, error);
}

double ReferenceGetDouble(const QString& text, int64_t start, int64_t length, int commaAllowed, int* error)
{
    return ReferenceReadDouble(ReferenceReadingStringSpan(text, start, length), commaAllowed, error);
}

// ---------------------------------------------------------------------------------------------
// The reference text order (numbers read with the reference reader).

class ReferenceCollationReader
{
public:
    ReferenceCollationReader(const char16_t* text, int64_t length) : m_text(text), m_length(length) {}

    int64_t OwnLeft() const { return m_length - m_position; }
    bool HasMore() const { return m_pending != 0 || m_position < m_length; }

    char16_t Next(bool& fromText, char16_t& textCharacter)
    {
        if (m_pending) {
            const char16_t c = m_pending;
            m_pending = 0;
            fromText = false;
            textCharacter = 0;
            return c;
        }
        const char16_t c = m_text[m_position++];
        fromText = true;
        textCharacter = c;
        switch (c) {
        case u'\u00C4': m_pending = u'E'; return u'A';
        case u'\u00E4': m_pending = u'e'; return u'a';
        case u'\u00D6': m_pending = u'E'; return u'O';
        case u'\u00F6': m_pending = u'e'; return u'o';
        case u'\u00DC': m_pending = u'E'; return u'U';
        case u'\u00FC': m_pending = u'e'; return u'u';
        case u'\u00DF': m_pending = u'z'; return u's';
        case u'_': return u' ';
        default: return c;
        }
    }

private:
    const char16_t* m_text;
    int64_t m_length;
    int64_t m_position = 0;
    char16_t m_pending = 0;
};

int ReferenceCompareSign(int difference)
{
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

bool ReferenceReadsAsNumber(const char16_t* text, int64_t length, double& value)
{
    if (length <= 0) {
        value = 0.0;
        return true;
    }
    int code = 0;
    value = ReferenceGetDouble(text, 0, length, 1, &code);
    return code == 0 || code == 1;
}

int ReferenceStrCompare(const char16_t* a, int64_t lengthA, const char16_t* b, int64_t lengthB, int caseSensitive,
                        int numeric, int skipLeadingBlanks)
{
    if (lengthA < 0 || !a)
        lengthA = 0;
    if (lengthB < 0 || !b)
        lengthB = 0;
    if (lengthA == 0 && lengthB == 0)
        return 0;
    if (numeric) {
        double va = 0.0;
        double vb = 0.0;
        const bool numberA = ReferenceReadsAsNumber(a, lengthA, va);
        const bool numberB = ReferenceReadsAsNumber(b, lengthB, vb);
        if (numberA != numberB)
            return numberA ? -1 : 1;
        if (numberA) {
            if (va < vb - 0.0000001)
                return -1;
            if (va > vb + 0.0000001)
                return 1;
        }
    }
    if (skipLeadingBlanks) {
        while (lengthA > 0 && *a == u' ')
            ++a, --lengthA;
        while (lengthB > 0 && *b == u' ')
            ++b, --lengthB;
    }
    ReferenceCollationReader ra(a, lengthA);
    ReferenceCollationReader rb(b, lengthB);
    int secondary = 0;
    while (ra.HasMore() && rb.HasMore()) {
        bool fromTextA = false;
        bool fromTextB = false;
        char16_t textA = 0;
        char16_t textB = 0;
        const char16_t ca = ra.Next(fromTextA, textA);
        const char16_t cb = rb.Next(fromTextB, textB);
        const int primary = ReferenceCompareSign(int(ToUpper(ca)) - int(ToUpper(cb)));
        if (primary)
            return primary;
        if (secondary)
            continue;
        if (fromTextA && fromTextB)
            secondary = caseSensitive ? ReferenceCompareSign(int(textA) - int(textB))
                                      : ReferenceCompareSign(int(ToUpper(textA)) - int(ToUpper(textB)));
        if (!secondary && caseSensitive)
            secondary = ReferenceCompareSign(int(ca) - int(cb));
    }
    const int64_t leftA = ra.OwnLeft();
    const int64_t leftB = rb.OwnLeft();
    if (leftA != leftB)
        return leftA < leftB ? -1 : 1;
    return secondary;
}

// ---------------------------------------------------------------------------------------------
// Random number texts.

uint64_t ReadingBitsOf(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

class NumberTextMaker
{
public:
    explicit NumberTextMaker(uint64_t seed) : m_random(seed) {}

    int Below(int n) { return int(m_random() % uint64_t(n)); }
    bool OneIn(int n) { return Below(n) == 0; }

    std::u16string Digits(int count)
    {
        std::u16string digits;
        for (int i = 0; i < count; ++i)
            digits += char16_t(u'0' + Below(10));
        return digits;
    }

    // Mostly 1 to 17 significant digits, sometimes up to 25 or hundreds (beyond 2^53, beyond the
    // double range), with leading zeros, a point or a comma anywhere (also several), signs before or
    // after, blanks around or inside, an exponent or other characters after it.
    // A 16 to 19 digit integer and a neighbour of it: near 2^53 and beyond, where rounding the digits
    // step by step and rounding the whole integer once differ.
    std::pair<std::u16string, std::u16string> LongIntegerNeighbours()
    {
        const int digits = 16 + Below(4);
        const std::u16string a = char16_t(u'1' + Below(9)) + Digits(digits - 1);
        uint64_t value = 0;
        for (const char16_t c : a)
            value = value * 10 + uint64_t(c - u'0');
        const uint64_t neighbour = value + uint64_t(Below(81)) - 40;
        const std::string b = std::to_string(neighbour);
        return {a, std::u16string(b.begin(), b.end())};
    }

    std::u16string Make()
    {
        std::u16string text(Below(4) == 0 ? Below(4) : 0, u' ');
        AddSigns(text);
        if (OneIn(5))
            text += std::u16string(1 + Below(6), u'0');
        const int digits = DigitCount();
        const int separatorAt = OneIn(6) ? -1 : Below(digits + 1);
        for (int i = 0; i < digits; ++i) {
            if (i == separatorAt)
                text += Separator();
            text += char16_t(u'0' + Below(10));
            if (OneIn(200))
                text += Separator();
        }
        if (separatorAt == digits)
            text += Separator();
        if (OneIn(4))
            text += LongFraction();
        if (OneIn(8))
            AddSigns(text);
        AddTail(text);
        return text;
    }

private:
    int DigitCount()
    {
        switch (Below(10)) {
        case 0: return 15;
        case 1: return 16;
        case 2: return 17;
        case 3: return 18 + Below(8);
        case 4: return OneIn(10) ? 300 + Below(40) : Below(3);
        default: return 1 + Below(14);
        }
    }

    char16_t Separator() { return OneIn(3) ? u',' : u'.'; }

    // Zeros and digits far after the point: tiny values, denormals, a divisor that is infinite.
    std::u16string LongFraction()
    {
        const int zeros = OneIn(2) ? Below(30) : 280 + Below(60);
        return (OneIn(2) ? u"." : u"") + std::u16string(zeros, u'0') + Digits(Below(18));
    }

    void AddSigns(std::u16string& text)
    {
        static const char16_t* const kSigns[] = {u"", u"", u"", u"-", u"+", u"+-", u"-+", u"--", u"---", u"- "};
        text += kSigns[Below(10)];
    }

    void AddTail(std::u16string& text)
    {
        static const char16_t* const kTails[] = {u"E5",   u"e-300", u"d+12", u"abc", u"x",  u" 7", u"\u00C4",
                                                 u"  ",   u" ",     u"_",    u"/",   u"1",  u"*", u"12 "};
        if (OneIn(4))
            text += kTails[Below(int(std::size(kTails)))];
    }

    std::mt19937_64 m_random;
};

// One text read every way GetDouble allows, each against the reference, and by GetDoubleExp.
void ExpectSameReading(const std::u16string& text, int commaAllowed, int64_t start)
{
    const char16_t* buffer = text.c_str();
    const int64_t size = int64_t(text.size());
    const QString string = QString::fromStdU16String(text);
    if (size > start) {
        int code = -1;
        int expectedCode = -2;
        const double value = GetDoubleExp(buffer, start, size - start, commaAllowed, &code);
        const double expected = ReferenceReadDoubleExp(ReferenceReadingBufferSpan(buffer, start, size - start),
                                                       commaAllowed, &expectedCode);
        ASSERT_EQ(ReadingBitsOf(value), ReadingBitsOf(expected)) << "exponent \"" << string.toStdString() << "\"";
        ASSERT_EQ(code, expectedCode) << "exponent \"" << string.toStdString() << "\"";
    }
    for (const int64_t length : {int64_t(0), size, size - 1 - start, int64_t(3)}) {
        int code = -1;
        int expectedCode = -2;
        const double value = GetDouble(buffer, start, length, commaAllowed, &code);
        const double expected = ReferenceGetDouble(buffer, start, length, commaAllowed, &expectedCode);
        ASSERT_EQ(ReadingBitsOf(value), ReadingBitsOf(expected))
            << "buffer \"" << string.toStdString() << "\" start " << start << " length " << length;
        ASSERT_EQ(code, expectedCode) << "buffer \"" << string.toStdString() << "\" length " << length;

        code = -1;
        expectedCode = -2;
        const double fromString = GetDouble(string, start, length, commaAllowed, &code);
        const double expectedFromString = ReferenceGetDouble(string, start, length, commaAllowed, &expectedCode);
        ASSERT_EQ(ReadingBitsOf(fromString), ReadingBitsOf(expectedFromString))
            << "string \"" << string.toStdString() << "\" start " << start << " length " << length;
        ASSERT_EQ(code, expectedCode) << "string \"" << string.toStdString() << "\" length " << length;
    }
}
} // namespace

TEST(KxNumberReadingEquivalence, GetDoubleEqualsTheTwoPassReaderOnRandomTexts)
{
    NumberTextMaker maker(20261217);
    for (int i = 0; i < 300000; ++i) {
        const std::u16string text = maker.Make();
        const int64_t start = maker.OneIn(8) ? maker.Below(3) : 0;
        ExpectSameReading(text, maker.Below(2), start);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(KxNumberReadingEquivalence, GetDoubleEqualsTheTwoPassReaderOnSweeps)
{
    // Every count of decimals up to past the double range, with mantissas below, at and above 2^53.
    const std::u16string mantissas[] = {u"7",
                                        u"1",
                                        u"0",
                                        u"123456789012345",
                                        u"999999999999999",
                                        u"9007199254740992",
                                        u"9007199254740993",
                                        u"9999999999999999",
                                        u"12345678901234567",
                                        u"18446744073709551615",
                                        u"18446744073709551616",
                                        u"000000000000000000000000000042"};
    for (const std::u16string& mantissa : mantissas) {
        for (size_t point = 0; point <= mantissa.size(); ++point) {
            for (int zeros = 0; zeros <= 420; zeros += point == 0 ? 1 : 37) {
                std::u16string text = mantissa;
                text.insert(point, u"." + std::u16string(zeros, u'0'));
                ExpectSameReading(text, 0, 0);
                ExpectSameReading(u" -" + text + u" ", 1, 0);
                if (::testing::Test::HasFatalFailure())
                    return;
            }
        }
    }
    // Integers of every length up to an infinite value, and a terminator inside the given length.
    for (int digits = 1; digits <= 330; ++digits) {
        ExpectSameReading(std::u16string(digits, u'9'), 0, 0);
        ExpectSameReading(u"1" + std::u16string(digits, u'0') + u".5", 0, 0);
    }
    ExpectSameReading(std::u16string(u"12\0" u"34", 5), 0, 0);
    ExpectSameReading(std::u16string(u"-.\0" u"x", 4), 0, 0);
    ExpectSameReading(u"", 0, 0);
}

TEST(KxNumberReadingEquivalence, GetDoubleWithoutTextOrBeyondTheString)
{
    int code = -1;
    EXPECT_EQ(ReadingBitsOf(GetDouble(static_cast<const char16_t*>(nullptr), 0, 5, 0, &code)), ReadingBitsOf(0.0));
    EXPECT_EQ(code, 1);
    code = -1;
    EXPECT_EQ(GetDouble(QStringLiteral("12.5"), 4, 0, 0, &code), 0.0);
    EXPECT_EQ(code, 1);
    code = -1;
    EXPECT_EQ(GetDouble(QStringLiteral("12.5"), -3, 2, 0, &code), 12.0);
    EXPECT_EQ(code, 0);
}

TEST(KxNumberReadingEquivalence, StrCompareEqualsTheReferenceOnRandomNames)
{
    NumberTextMaker maker(4711);
    static const char16_t* const kNames[] = {
        u"",        u" ",         u"1001",      u"  1001",   u"1001  ",    u"  1001  ",   u"1 001",  u"01001",
        u"1001.0",  u"1001,0",    u"1001.00000005", u"1000.9999999", u"-1001", u"1001-",  u"+1001", u"P1001",
        u"1001A",   u"1001a",     u"\u00C4rger", u"Aerger",   u"aerger",    u"Stra\u00DFe", u"Strasse", u"Strasze",
        u"a_b",     u"a b",       u"A B",       u"999999999999999", u"9999999999999999", u"10000000000000000",
        u"9007199254740993",      u"abc",       u"ABC",      u"1e5",       u"1.2.3",      u"..",     u"+",
        u"-",       u" - 5",      u"12 ",       u"0",        u"000",       u"0.0",        u".5",     u",5"};
    const int names = int(std::size(kNames));
    for (int i = 0; i < 200000; ++i) {
        std::u16string a = maker.OneIn(2) ? std::u16string(kNames[maker.Below(names)]) : maker.Make();
        std::u16string b = maker.OneIn(2) ? std::u16string(kNames[maker.Below(names)]) : maker.Make();
        if (maker.OneIn(5))
            std::tie(a, b) = maker.LongIntegerNeighbours();
        if (maker.OneIn(50))
            a.insert(size_t(maker.Below(int(a.size()) + 1)), 1, u'\0');
        // Fixed-width fields as the point store compares them: padded with blanks to one length.
        if (maker.OneIn(3)) {
            const size_t width = std::max(a.size(), b.size()) + size_t(maker.Below(3));
            a.resize(width, u' ');
            b.resize(width, u' ');
        }
        const int caseSensitive = maker.Below(2);
        const int numeric = maker.Below(4) ? 1 : 0;
        const int skip = maker.Below(2);
        const int64_t lengthA = maker.OneIn(20) ? -1 : int64_t(a.size());
        const int64_t lengthB = int64_t(b.size());
        const int expected = ReferenceStrCompare(a.c_str(), lengthA, b.c_str(), lengthB, caseSensitive, numeric, skip);
        ASSERT_EQ(StrCompare(a.c_str(), lengthA, b.c_str(), lengthB, caseSensitive, numeric, skip), expected)
            << QString::fromStdU16String(a).toStdString() << " | " << QString::fromStdU16String(b).toStdString()
            << " case " << caseSensitive << " numeric " << numeric << " skip " << skip;
        const QString stringA = QString::fromStdU16String(a);
        const QString stringB = QString::fromStdU16String(b);
        ASSERT_EQ(StrCompare(stringB, stringA, caseSensitive, numeric, skip),
                  ReferenceStrCompare(b.c_str(), int64_t(b.size()), a.c_str(), int64_t(a.size()), caseSensitive,
                                      numeric, skip))
            << "strings " << stringB.toStdString() << " | " << stringA.toStdString();
    }
}

TEST(KxNumberReadingEquivalence, StrCompareNumbersBeforeNamesAndByValue)
{
    struct Row
    {
        const char16_t* a;
        const char16_t* b;
        int expected;
        const char* why;
    } rows[] = {
        {u"  10", u"9  ", 1, "padded integers by value"},
        {u"999999999999999", u"1000000000000000", -1, "15 against 16 digits"},
        {u"9007199254740993", u"9007199254740992", 1, "equal doubles: the texts decide"},
        {u"12", u"12.00000005", -1, "within the tolerance: the texts decide, the shorter first"},
        {u"12", u"12.0000002", -1, "beyond the tolerance"},
        {u"12 3", u"5", 1, "a blank inside: no number, after every number"},
        {u"P1", u"2", 1, "a name after a number"},
        {u"", u"0", -1, "the empty text reads 0 and is shorter"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(StrCompare(QString::fromUtf16(row.a), QString::fromUtf16(row.b), 1, 1, 0), row.expected) << row.why;
        EXPECT_EQ(StrCompare(QString::fromUtf16(row.b), QString::fromUtf16(row.a), 1, 1, 0), -row.expected) << row.why;
    }
    // A terminator ends the number: "12" then a terminator and "x" reads as 12.
    const char16_t withTerminator[] = {u'1', u'2', 0, u'x'};
    EXPECT_EQ(StrCompare(withTerminator, 4, u"13", 2, 1, 1, 0), -1);
}

TEST(KxNumberReadingEquivalence, FieldReadersCountDigitsAfterATerminatorInsideTheField)
{
    // ReformatHex of a string reads the degrees over the whole field: a U+0000 inside it is a character
    // that is not allowed, like "x", and the digits after it still count (12 degrees and 60 minutes
    // carry to 13, written into the digit places).
    QString withTerminator(QStringLiteral("1x2.60"));
    withTerminator[1] = QChar(0);
    QString withLetter(QStringLiteral("1x2.60"));
    EXPECT_EQ(ReformatHex(withTerminator, 60, 0), 1);
    EXPECT_EQ(ReformatHex(withLetter, 60, 0), 1);
    EXPECT_EQ(withLetter, QStringLiteral("1x3.00"));
    ASSERT_EQ(withTerminator.size(), 6);
    EXPECT_EQ(withTerminator[1], QChar(0));
    withTerminator[1] = u'x';
    EXPECT_EQ(withTerminator, withLetter);
}
