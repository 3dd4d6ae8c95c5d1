// kxw::Format: identical to the C library's snprintf for matching types (the expected texts come
// from std::snprintf in the same run), and the documented rules for everything else.

#include "platform/KxFormat.h"

#include <QLocale>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Passes the same arguments to snprintf and to Format. The types must fit the conversions, because
// a mismatch is undefined behaviour in snprintf; such cases go through F with the expected text
// written out.
template <class... A>
void expectLikePrintf(const char* fmt, A... args)
{
    char buffer[1024];
    const int n = std::snprintf(buffer, sizeof buffer, fmt, args...);
    ASSERT_GE(n, 0) << fmt;
    // snprintf returns the length the full text needs, even when it had to cut it, so a result of
    // 1024 or more means that the buffer holds only a part.
    ASSERT_LT(n, static_cast<int>(sizeof buffer)) << fmt;
    EXPECT_EQ(kxw::Format(QString::fromUtf8(fmt), args...), QString::fromUtf8(buffer, n)) << "format: " << fmt;
}

QString F(const char* fmt)
{
    return kxw::Format(QString::fromUtf8(fmt));
}

// Taking the arguments by reference keeps a literal such as "a" a char array on its way into
// Format, whereas expectLikePrintf takes them by value and passes on a plain pointer.
template <class... A>
QString F(const char* fmt, const A&... args)
{
    return kxw::Format(QString::fromUtf8(fmt), args...);
}

}  // namespace

TEST(KxFormat, IntegersLikePrintf)
{
    expectLikePrintf("%d", 0);
    expectLikePrintf("%d", 42);
    expectLikePrintf("%d", -42);
    // The magnitude of the smallest int does not fit an int, so negating the value in its own type
    // before printing the digits would overflow.
    expectLikePrintf("%i", std::numeric_limits<int>::min());
    expectLikePrintf("%d", std::numeric_limits<int>::max());
    expectLikePrintf("[%5d]", 42);
    expectLikePrintf("[%-5d]", 42);
    // The zeros go between sign and digits, and the sign counts toward the width: "[-0042]".
    expectLikePrintf("[%05d]", -42);
    expectLikePrintf("[%+d]", 42);
    expectLikePrintf("[% d]", 42);
    expectLikePrintf("[%+05d]", 7);
    expectLikePrintf("[%-+6d]", 7);
    expectLikePrintf("[%.3d]", 7);
    // Precision sets the least number of digits, then width pads with blanks: -7 becomes "-007"
    // and then "[    -007]".
    expectLikePrintf("[%8.3d]", -7);
    expectLikePrintf("[%08.3d]", 7);  // precision given: the 0 flag is ignored
    // Zero with precision 0 has no digits at all, which leaves "[]" here and five blanks in the
    // next case.
    expectLikePrintf("[%.0d]", 0);
    expectLikePrintf("[%5.0d]", 0);
    expectLikePrintf("%u", 4294967295u);
    expectLikePrintf("%u", 0u);
    expectLikePrintf("%x", 255u);
    expectLikePrintf("%X", 0xBEEFu);
    expectLikePrintf("%#x", 255u);
    expectLikePrintf("%#X", 255u);
    // Zero gets no "0x" prefix.
    expectLikePrintf("%#x", 0u);
    expectLikePrintf("%o", 8u);
    expectLikePrintf("%#o", 8u);
    expectLikePrintf("%#o", 0u);
    // For octal the # flag demands a leading zero, so a "0" appears although precision 0 alone
    // would print nothing.
    expectLikePrintf("%#.0o", 0u);
    expectLikePrintf("[%#10.4x]", 0x1Fu);
    expectLikePrintf("[%-#10x]", 0x1Fu);
    // The prefix counts toward the width and stands before the zeros: "0x0000001f", ten
    // characters.
    expectLikePrintf("[%#010x]", 0x1Fu);
    expectLikePrintf("%x", -1);  // int -1 taken as unsigned int
    // This and the next two literals need a long of 64 bits.
    expectLikePrintf("%ld", -1234567890123L);
    expectLikePrintf("%lu", 18446744073709551615UL);
    expectLikePrintf("%lx", 0x123456789abcdefUL);
    expectLikePrintf("%lld", std::numeric_limits<long long>::min());
    expectLikePrintf("%llu", std::numeric_limits<unsigned long long>::max());
    expectLikePrintf("%llX", 0xFEDCBA9876543210ULL);
    // In the call to snprintf a short is promoted to int and %hd narrows it again, while Format
    // receives the short itself.
    expectLikePrintf("%hd", static_cast<short>(-12345));
    expectLikePrintf("%hu", static_cast<unsigned short>(65535));
    expectLikePrintf("%hhd", static_cast<signed char>(-5));
    expectLikePrintf("%hhx", static_cast<unsigned char>(200));
    expectLikePrintf("%zu", static_cast<size_t>(123456789012345ULL));
    expectLikePrintf("%jd", static_cast<intmax_t>(-9));
    expectLikePrintf("%td", static_cast<ptrdiff_t>(-77));
    expectLikePrintf("%d%%", 50);
    expectLikePrintf("a%%b%%c");
}

TEST(KxFormat, MicrosoftLengthPrefixes)
{
    // %I64d, %I64u, %Id, %I32d: the Windows forms of ll, size_t and 32 bits.
    EXPECT_EQ(F("%I64d", qint64(-9223372036854775807LL - 1)), QStringLiteral("-9223372036854775808"));
    EXPECT_EQ(F("%I64u", quint64(18446744073709551615ULL)), QStringLiteral("18446744073709551615"));
    EXPECT_EQ(F("%I64x", qint64(-1)), QStringLiteral("ffffffffffffffff"));
    EXPECT_EQ(F("%I64d", 5), QStringLiteral("5"));
    EXPECT_EQ(F("%I64u", -1), QStringLiteral("18446744073709551615"));  // int -1 widened to 64 bits
    EXPECT_EQ(F("%Id", qsizetype(-3)), QStringLiteral("-3"));
    EXPECT_EQ(F("%Iu", size_t(3)), QStringLiteral("3"));
    // I32 cuts the value to its low 32 bits, 0x100000005 to 5. A plain %d prints a 64-bit value
    // whole, as TypeMismatchesConvertSensibly shows.
    EXPECT_EQ(F("%I32d", qint64(0x100000005LL)), QStringLiteral("5"));
    EXPECT_EQ(F("[%10I64d]", qint64(42)), QStringLiteral("[        42]"));
    // Neither the prefix nor the capital letter selects a character width; the type of the
    // argument decides how its text is read.
    EXPECT_EQ(F("%ws|%S|%ls|%hs", "a", "b", "c", "d"), QStringLiteral("a|b|c|d"));
    EXPECT_EQ(F("%C%lc%wc", 'x', QChar(u'y'), u'z'), QStringLiteral("xyz"));
}

TEST(KxFormat, FloatingLikePrintf)
{
    // Values at the edges of the rules: -0.0 keeps its sign, 0.5 and 2.5 are ties that %.0f rounds
    // to the even "0" and "2", and infinity and NaN are padded with blanks even under the 0 flag.
    const double values[] = {0.0, -0.0, 1.0, -1.5, 3.14159265358979, 1234567.891, 1e-7, 6.02214076e23, 0.5, 2.5,
                             1e100, -123.456, std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()};
    // "%#.0f" keeps the point without decimals ("1."), "%#g" keeps trailing zeros, and "%.0g"
    // counts as precision 1.
    const char* formats[] = {"%f",    "%F",    "%e",     "%E",     "%g",       "%G",     "%.0f",   "%.3f",
                             "%10.2f", "%-10.2f|", "%010.2f", "%+f",    "% f",      "%#.0f",  "%#g",    "%.10g",
                             "%.3e",  "%+.2E",  "%#.0e",  "%12.4g", "%-12.4g|", "%.0g",   "%a",     "%.2A",
                             "%08.3f", "%+08.3e", "%.20f",  "%.15g"};
    for (const char* f : formats) {
        for (double v : values)
            expectLikePrintf(f, v);
    }
    expectLikePrintf("%f", 1.5f);  // float promoted to double
    expectLikePrintf("%.2lf", 2.345);
    // 2.5 is exact in a double too, so the result is the same whether or not the value is narrowed
    // on the way.
    expectLikePrintf("%Lf", 2.5L);
}

TEST(KxFormat, StringsAndCharactersLikePrintf)
{
    expectLikePrintf("%s", "text");
    expectLikePrintf("[%10s]", "text");
    expectLikePrintf("[%-10s]", "text");
    expectLikePrintf("[%.2s]", "text");
    expectLikePrintf("[%.0s]", "text");
    expectLikePrintf("[%.10s]", "text");
    // The text is cut first and padded afterwards: "te" behind six blanks.
    expectLikePrintf("[%8.2s]", "text");
    expectLikePrintf("[%-8.2s]", "text");
    expectLikePrintf("[%s]", "");
    expectLikePrintf("[%5s]", "");
    expectLikePrintf("%c", 'A');
    expectLikePrintf("[%3c]", 'A');
    expectLikePrintf("[%-3c]", 'A');
    expectLikePrintf("%c%c%c", 'a', 'b', 'c');
    expectLikePrintf("Datei %s nicht gefunden (%d)", "C:/x.txt", 3);
    expectLikePrintf("%s=%d, %s=%.3f", "n", 7, "x", 2.0);
}

TEST(KxFormat, StarWidthAndPrecision)
{
    expectLikePrintf("[%*d]", 6, 42);
    expectLikePrintf("[%*d]", -6, 42);  // negative width: left-justified
    expectLikePrintf("[%-*d]", -6, 42);
    expectLikePrintf("[%.*f]", 2, 3.14159);
    expectLikePrintf("[%.*f]", -1, 3.14159);  // negative precision: as if none
    // Each star takes its argument before the value does, in the order width, precision, value.
    expectLikePrintf("[%*.*f]", 10, 3, 3.14159);
    expectLikePrintf("[%*.*f]", -10, 3, 3.14159);
    expectLikePrintf("[%*s]", 8, "ab");
    expectLikePrintf("[%*s]", -8, "ab");
    expectLikePrintf("[%.*s]", 1, "ab");
    expectLikePrintf("[%*c]", 4, 'z');
    // A "*" from another integer type or a double is taken as int.
    EXPECT_EQ(F("[%*d]", qint64(4), 1), QStringLiteral("[   1]"));
    EXPECT_EQ(F("[%*d]", 4.9, 1), QStringLiteral("[   1]"));
    // The width is limited to 1000000, and the two brackets make 1000002. The smallest int is the
    // hard case, since its negation does not fit an int.
    EXPECT_EQ(F("[%*d]", std::numeric_limits<int>::min(), 1).size(), 1000002);  // clamped, no crash
}

TEST(KxFormat, PointersLikeGlibc)
{
    int x = 0;
    void* p = &x;
    expectLikePrintf("%p", p);
    expectLikePrintf("[%20p]", p);
    expectLikePrintf("[%-20p]", p);
    expectLikePrintf("%p", static_cast<void*>(nullptr));
    // The width applies to "(nil)" as well: three blanks stand before it.
    expectLikePrintf("[%8p]", static_cast<void*>(nullptr));
    EXPECT_EQ(F("%p", nullptr), QStringLiteral("(nil)"));
    // F receives an int* as it is, while asprintf needs the cast to void*.
    EXPECT_EQ(F("%p", &x), QString::asprintf("%p", static_cast<void*>(&x)));
    EXPECT_EQ(F("%p", quint64(0x1234)), QStringLiteral("0x1234"));
}

TEST(KxFormat, NullStrings)
{
    const char* nullUtf8 = nullptr;
    const char16_t* nullUtf16 = nullptr;
    EXPECT_EQ(F("[%s]", nullUtf8), QStringLiteral("[(null)]"));
    EXPECT_EQ(F("[%s]", nullUtf16), QStringLiteral("[(null)]"));
    // "(null)" has six characters, and a precision too small for all of them prints none instead
    // of a part such as "(nu".
    EXPECT_EQ(F("[%.3s]", nullUtf8), QStringLiteral("[]"));  // glibc: nothing below precision 6
    EXPECT_EQ(F("[%.6s]", nullUtf8), QStringLiteral("[(null)]"));
    EXPECT_EQ(F("[%8s]", nullUtf8), QStringLiteral("[  (null)]"));
    // A null QString counts as an empty text; only null character pointers print "(null)".
    EXPECT_EQ(F("[%s]", QString()), QStringLiteral("[]"));
}

TEST(KxFormat, StringArgumentKinds)
{
    EXPECT_EQ(F("%s", QStringLiteral("Übergröße")), QStringLiteral("Übergröße"));
    EXPECT_EQ(F("%s", "Übergröße"), QStringLiteral("Übergröße"));  // const char* is UTF-8
    EXPECT_EQ(F("%s", u"Übergröße"), QStringLiteral("Übergröße"));
    EXPECT_EQ(F("%s", L"Übergröße"), QStringLiteral("Übergröße"));
    EXPECT_EQ(F("%s", std::string("std")), QStringLiteral("std"));
    EXPECT_EQ(F("%s", QByteArray("ba")), QStringLiteral("ba"));
    EXPECT_EQ(F("%s", QStringView(u"view")), QStringLiteral("view"));
    EXPECT_EQ(F("%s", QLatin1StringView("latin")), QStringLiteral("latin"));
    char buffer[] = "mutable";
    EXPECT_EQ(F("%s", buffer), QStringLiteral("mutable"));
    // Width and precision count UTF-16 code units; a surrogate pair is never split.
    EXPECT_EQ(F("[%6s]", QStringLiteral("äöü")), QStringLiteral("[   äöü]"));
    EXPECT_EQ(F("[%.2s]", QStringLiteral("äöü")), QStringLiteral("[äö]"));
    // Four code units: "a", the two halves of the clef, "b". A precision of 2 would end inside the
    // pair, so the clef is dropped whole; 3 takes in both halves.
    const QString clef = QString::fromUcs4(U"a\U0001D11Eb");
    EXPECT_EQ(F("[%.2s]", clef), QStringLiteral("[a]"));
    EXPECT_EQ(F("[%.3s]", clef), clef.left(3).prepend(u'[').append(u']'));
    // The 0 flag pads texts with blanks.
    EXPECT_EQ(F("[%05s]", "ab"), QStringLiteral("[   ab]"));
}

TEST(KxFormat, Characters)
{
    EXPECT_EQ(F("%c", QChar(u'ß')), QStringLiteral("ß"));
    EXPECT_EQ(F("%c", u'€'), QStringLiteral("€"));
    EXPECT_EQ(F("%c", U'\U0001D11E'), QString::fromUcs4(U"\U0001D11E"));
    EXPECT_EQ(F("%c", 0x20AC), QStringLiteral("€"));  // an int is a code point
    // The same byte inside a const char* text would be read as UTF-8; as a single char it stands
    // for its own code point.
    EXPECT_EQ(F("%c", static_cast<char>(0xE4)), QStringLiteral("ä"));  // char is Latin-1 for %c
    EXPECT_EQ(F("%d", static_cast<char>(0xE4)), QStringLiteral("-28"));  // and signed for %d, as in C
    EXPECT_EQ(F("%d", 'A'), QStringLiteral("65"));
    EXPECT_EQ(F("%d", QChar(u'A')), QStringLiteral("65"));
    // One past the last code point, 0x10FFFF. Values outside the range, negative ones included,
    // become the replacement character.
    EXPECT_EQ(F("%c", 0x110000), QString(QChar(QChar::ReplacementCharacter)));
    EXPECT_EQ(F("%c", -1000), QString(QChar(QChar::ReplacementCharacter)));
    // A zero yields a string of one NUL character and does not end the text.
    EXPECT_EQ(F("%c", 0), QString(QChar(u'\0')));
    // From a string %c takes the first character, and from an empty one nothing.
    EXPECT_EQ(F("%c", QStringLiteral("xyz")), QStringLiteral("x"));
    EXPECT_EQ(F("[%c]", QString()), QStringLiteral("[]"));
    EXPECT_EQ(F("%s", 'q'), QStringLiteral("q"));
}

TEST(KxFormat, PercentAndOddDirectives)
{
    EXPECT_EQ(F("100%%"), QStringLiteral("100%"));
    EXPECT_EQ(F("%5%"), QStringLiteral("%"));
    // A directive that the end of the format cuts off stays in the output as typed, with its flags
    // and width.
    EXPECT_EQ(F("%"), QStringLiteral("%"));
    EXPECT_EQ(F("abc%"), QStringLiteral("abc%"));
    EXPECT_EQ(F("abc%-5"), QStringLiteral("abc%-5"));
    EXPECT_EQ(F("%y%d", 3), QStringLiteral("%y3"));  // unknown conversion: literal, no argument taken
    EXPECT_EQ(F("%ä%d", 3), QStringLiteral("%ä3"));
    EXPECT_EQ(F("a%nb%d", 1, 2), QStringLiteral("ab2"));  // %n takes its argument and writes nothing
    EXPECT_EQ(F(""), QString());
    EXPECT_EQ(F("plain"), QStringLiteral("plain"));
}

TEST(KxFormat, MissingAndSurplusArguments)
{
    EXPECT_EQ(F("a=%d b=%d", 1), QStringLiteral("a=1 b="));
    EXPECT_EQ(F("[%5d]"), QStringLiteral("[]"));  // no padding either
    EXPECT_EQ(F("[%s|%c|%f|%p|%x]"), QStringLiteral("[||||]"));
    // The star uses up the 5, so no argument remains for %d and the directive prints nothing.
    EXPECT_EQ(F("[%*d]", 5), QStringLiteral("[]"));  // width taken, value missing
    EXPECT_EQ(F("[%.*f]"), QStringLiteral("[]"));
    EXPECT_EQ(F("%d", 1, 2, 3), QStringLiteral("1"));
    EXPECT_EQ(F("%d", kxw::FormatArg()), QString());  // an empty FormatArg counts as missing
    // A null argument array is treated as having no arguments, whatever the count says.
    EXPECT_EQ(kxw::FormatV(QStringLiteral("%d"), nullptr, 3), QString());
}

TEST(KxFormat, TypeMismatchesConvertSensibly)
{
    // Numbers for floating conversions become doubles.
    EXPECT_EQ(F("%f", 3), QStringLiteral("3.000000"));
    EXPECT_EQ(F("%.1f", -2), QStringLiteral("-2.0"));
    EXPECT_EQ(F("%.2f", 7u), QStringLiteral("7.00"));
    EXPECT_EQ(F("%g", qint64(1) << 40), QStringLiteral("1.09951e+12"));
    // Doubles for integer conversions are truncated toward zero.
    EXPECT_EQ(F("%d", 3.99), QStringLiteral("3"));
    EXPECT_EQ(F("%d", -3.99), QStringLiteral("-3"));
    // A double too large for 64 bits is held at the largest qint64, which %d then prints whole.
    EXPECT_EQ(F("%d", 1e30), QStringLiteral("9223372036854775807"));
    EXPECT_EQ(F("%d", std::numeric_limits<double>::quiet_NaN()), QStringLiteral("0"));
    // 64-bit values for %d print whole; unsigned for %d reinterprets as C does.
    EXPECT_EQ(F("%d", qint64(1) << 40), QStringLiteral("1099511627776"));
    EXPECT_EQ(F("%x", qint64(-1)), QStringLiteral("ffffffffffffffff"));
    // This value is only 32 bits wide, so it is reread as a signed int and gives -1.
    EXPECT_EQ(F("%d", 4294967295u), QStringLiteral("-1"));
    EXPECT_EQ(F("%u", -1), QStringLiteral("4294967295"));
    // The h and hh prefixes keep the low bits: 70000 - 65536 = 4464, and in the next case 300 -
    // 256 = 44.
    EXPECT_EQ(F("%hd", 70000), QStringLiteral("4464"));
    EXPECT_EQ(F("%hhu", 300), QStringLiteral("44"));
    EXPECT_EQ(F("%d", true), QStringLiteral("1"));
    enum Colour { Red = 3 };
    // A scoped enum has no implicit conversion to int, so the argument type must accept enums
    // itself.
    enum class Mode : unsigned short { A = 9 };
    EXPECT_EQ(F("%d %d", Red, Mode::A), QStringLiteral("3 9"));
    // Strings for numeric conversions print the string with width and "-".
    EXPECT_EQ(F("[%5d]", "ab"), QStringLiteral("[   ab]"));
    // The precision belongs to the number and does not cut the text, otherwise only "a" would
    // remain.
    EXPECT_EQ(F("[%-5.1f]", QStringLiteral("ab")), QStringLiteral("[ab   ]"));
    EXPECT_EQ(F("%x", "text"), QStringLiteral("text"));
    // Non-strings for %s print their usual text.
    EXPECT_EQ(F("%s", 42), QStringLiteral("42"));
    EXPECT_EQ(F("[%5s]", -7), QStringLiteral("[   -7]"));
    EXPECT_EQ(F("%s", 18446744073709551615ULL), QStringLiteral("18446744073709551615"));
    EXPECT_EQ(F("%s", 2.5), QStringLiteral("2.5"));
    // A bare nullptr is a pointer and not a string, hence "(nil)" and not "(null)".
    EXPECT_EQ(F("%s", nullptr), QStringLiteral("(nil)"));
    // Pointers for %d are addresses.
    EXPECT_EQ(F("%x", reinterpret_cast<void*>(0xABC)), QStringLiteral("abc"));
}

TEST(KxFormat, DecimalPointIsAlwaysAPoint)
{
    // With a null second argument setlocale only asks for the current name. Later calls may
    // overwrite the returned text, so it is copied before the locale changes.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    // snprintf would write "1,25" under this locale, so it cannot supply the expected text. EXPECT
    // lets the test run on after a failure to the line that restores the locale, which the whole
    // process shares.
    EXPECT_EQ(F("%.2f|%g|%s", 1.25, 0.5, 0.25), QStringLiteral("1.25|0.5|0.25"));
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(KxFormat, FormatVWithArgumentList)
{
    const QList<kxw::FormatArg> args{QStringLiteral("Datei"), 3, 2.5, 'x', qint64(-1)};
    EXPECT_EQ(kxw::FormatV(QStringLiteral("%s %d %.1f %c %I64d"), args), QStringLiteral("Datei 3 2.5 x -1"));
    // Both directives lack an argument and print nothing; the blank between them remains.
    EXPECT_EQ(kxw::FormatV(QStringLiteral("%s %s"), QList<kxw::FormatArg>{}), QStringLiteral(" "));
    // FormatArg values pass through Format unchanged.
    EXPECT_EQ(F("%d-%s", kxw::FormatArg(5), kxw::FormatArg("x")), QStringLiteral("5-x"));
}

TEST(KxFormat, LongOutput)
{
    const QString s = F("%5000d|%.3000f", 1, 1.0);
    // The padded number takes 5000 characters, the bar one, and "1." with 3000 decimals 3002. That
    // is more than the buffer of expectLikePrintf holds, so only the length and both ends are
    // checked.
    EXPECT_EQ(s.size(), 5000 + 1 + 3002);
    EXPECT_TRUE(s.startsWith(QStringLiteral("    ")));
    EXPECT_TRUE(s.endsWith(QStringLiteral("000")));
}
