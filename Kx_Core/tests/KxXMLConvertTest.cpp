// XML text conversions: character references both ways (the entity names checked against Python's
// html.entities), element texts as bool, int and double with their error codes, the text checks, and
// the stream writers (expected texts from Python's printf-style formatting, '%.2f' % value and so on).

#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "stdfile/KxXMLConvert.h"
#include "stdfile/KxXMLError.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <locale.h>
#include <functional>
#include <sstream>
#include <string>

namespace
{
/// The int code a conversion throws; 0 when it throws nothing.
int XmlConvTestCode(const std::function<void()>& conversion)
{
    // The conversions throw a plain int. An exception of another type is not caught here and fails
    // the test that called.
    try {
        conversion();
    } catch (int code) {
        return code;
    }
    return 0;
}

/// The path of an oracle script of testing/oracles in the source tree of the running tests.
QString XmlConvTestOracle(const QString& script)
{
    QDir root(kxtest::DataFolder());
    // Climbs from the data folder until the oracles are found. At the root of the file system cdUp
    // returns false, which ends the loop.
    while (!root.exists(QStringLiteral("testing/oracles")) && root.cdUp()) {
    }
    return root.filePath(QStringLiteral("testing/oracles/") + script);
}

/// Output lines of the entity-name oracle, split into their two fields; skips the test when python3 is
/// missing.
std::vector<std::pair<std::string, std::string>> XmlConvTestEntityOracle(const QStringList& arguments)
{
    QString missing, error;
    const QStringList lines =
        kxtest::RunPythonOracle(XmlConvTestOracle(QStringLiteral("xml_entity_names.py")), arguments, missing, error);
    // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in a
    // function with a result. The callers therefore assert the number of rows, or a failed oracle
    // would leave them an empty loop that passes.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(missing.isEmpty()) << missing.toStdString();
    std::vector<std::pair<std::string, std::string>> rows;
    for (const QString& line : lines) {
        const QStringList fields = line.split(u' ');
        // A line without exactly two fields is dropped here and shows up as a wrong row count in
        // the caller.
        if (fields.size() == 2) rows.emplace_back(fields[0].toStdString(), fields[1].toStdString());
    }
    return rows;
}

// Gives one raw byte also for 128 to 255, where a character typed into the UTF-8 source would
// become two bytes or more.
std::string XmlConvTestByte(int byte)
{
    return std::string(1, static_cast<char>(byte));
}

// The expected text is a std::string because some rows join it from literals and raw bytes.
struct XmlConvTextCase
{
    const char* input;
    std::string expected;
};
} // namespace

TEST(KxXMLConvertTest, DecodesNumericAndNamedReferences)
{
    // Decimal and hexadecimal numbers decode from 1 to 255, with leading zeros and either case of
    // the x. 0, 256 and a number too long for any integer stay as they are, as do malformed ones.
    // Names are case-sensitive: Zcaron gives byte 142, ZCARON is unknown and remains in the text.
    const XmlConvTextCase cases[] = {
        {"&#65;", "A"},
        {"&#x41;", "A"},
        {"&#X41;", "A"},
        {"&#00065;", "A"},
        {"&#255;", XmlConvTestByte(255)},
        {"&#256;", "&#256;"},
        {"&#0;", "&#0;"},
        {"&#99999999999999999999;", "&#99999999999999999999;"},
        {"&#65x;", "&#65x;"},
        {"&#x4G;", "&#x4G;"},
        {"&#;", "&#;"},
        {"&#x;", "&#x;"},
        {"&euro;", XmlConvTestByte(128)},
        {"&Zcaron;", XmlConvTestByte(142)},
        {"&ZCARON;", "&ZCARON;"},
        {"&acute;", XmlConvTestByte(180)},
        {"&NonBreakingSpace;", XmlConvTestByte(160)},
        {"&OverBar;", XmlConvTestByte(175)},
        {"&Tab;&NewLine;", "\t\n"},
        {"a & b", "a & b"},
        {"x&", "x&"},
        {"&;", "&;"},
        {"&lt;&gt;", "<>"},
        {"&&lt;", "&<"},
        {"&amp x;&lt;", "&amp x;<"},
        {"&amp;lt;", "&lt;"},
        {"Stra&szlig;e &uuml;ber &#8364;", "Stra" + XmlConvTestByte(223) + "e " + XmlConvTestByte(252) + "ber &#8364;"},
        {"ohne Verweis", "ohne Verweis"},
    };
    // A reference that cannot be decoded does not stop the rest: in "&amp x;&lt;" only the second
    // part changes. The result is not decoded again, so "&amp;lt;" becomes "&lt;" and not "<".
    for (const auto& c : cases)
        EXPECT_EQ(XmlDecodeEntities(c.input), c.expected) << c.input;
}

TEST(KxXMLConvertTest, EncodesTheTableBytesOnly)
{
    // The line feed turns into the tag <br>, not into a reference. Bytes outside the table pass
    // unchanged, such as 0xE9 and 0x80, although the decoder knows names for both.
    const XmlConvTextCase cases[] = {
        {"a\nb", "a<br>b"},
        {"a&b<c>d", "a&amp;b&lt;c&gt;d"},
        {"'\"", "&apos;&quot;"},
        {"\xE4\xF6\xFC\xC4\xD6\xDC\xDF", "&auml;&ouml;&uuml;&Auml;&Ouml;&Uuml;&szlig;"},
        {"\xB1\xF7\xA7", "&plusmn;&divide;&sect;"},
        {"\xE9\x80", "\xE9\x80"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlEncodeEntities(c.input), c.expected) << c.input;
}

TEST(KxXMLConvertTest, DecodingUndoesEncodingForEveryByteButTheLineFeed)
{
    // The bytes stand in one string, so the test also covers neighbours, such as an ampersand
    // followed by an apostrophe. The line feed is left out because its <br> is no reference and
    // the decoder does not turn it back.
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        if (byte != '\n') all += XmlConvTestByte(byte);
    EXPECT_EQ(XmlDecodeEntities(XmlEncodeEntities(all)), all);
    EXPECT_EQ(XmlDecodeEntities(XmlEncodeEntities("\n")), "<br>");
}

TEST(KxXMLConvertTest, Latin1EntityNamesMatchPythonHtmlEntities)
{
    const auto rows = XmlConvTestEntityOracle({QStringLiteral("latin1")});
    // The 96 rows are the bytes 160 to 255. Here the name comes first and the code second; the
    // cp1252 rows below have them the other way round.
    ASSERT_EQ(rows.size(), 96u);
    for (const auto& [name, code] : rows)
        EXPECT_EQ(XmlDecodeEntities("&" + name + ";"), XmlConvTestByte(std::stoi(code))) << name;
}

TEST(KxXMLConvertTest, Windows1252EntityNamesMatchPythonCodePageAndNames)
{
    const auto rows = XmlConvTestEntityOracle({QStringLiteral("cp1252")});
    // 27 of the 32 bytes are characters with a name; 129, 141, 143, 144 and 157 have none.
    ASSERT_EQ(rows.size(), 27u);
    // The expected byte is the Windows-1252 position, not the Unicode number: euro is 128,
    // although its character is U+20AC.
    for (const auto& [byte, name] : rows)
        EXPECT_EQ(XmlDecodeEntities("&" + name + ";"), XmlConvTestByte(std::stoi(byte))) << name;
}

TEST(KxXMLConvertTest, FurtherEntityNamesMatchHtml5)
{
    // Several names mean the same character, for example lbrack and lsqb, so the list is longer
    // than the set of bytes it reaches.
    const char* const names[] = {
        "Tab",    "NewLine", "excl",     "quot",     "num",          "dollar",           "percnt", "amp",
        "apos",   "lpar",    "rpar",     "ast",      "midast",       "plus",             "comma",  "period",
        "sol",    "colon",   "semi",     "lt",       "equals",       "gt",               "quest",  "commat",
        "lbrack", "lsqb",    "bsol",     "rbrack",   "rsqb",         "Hat",              "lowbar", "grave",
        "DiacriticalGrave",  "lbrace",   "lcub",     "VerticalLine", "verbar",           "vert",   "rbrace",
        "rcub",   "NonBreakingSpace",    "DoubleDot", "die",         "circledR",         "OverBar", "strns",
        "PlusMinus", "pm",   "acute",    "centerdot", "Cedilla",     "half",
    };
    // The number is tested on the list and again on the oracle's rows. A name added above needs
    // both numbers raised, and a name the oracle gives no row for is noticed.
    ASSERT_EQ(std::size(names), 52u);
    QStringList arguments{QStringLiteral("html5")};
    for (const char* name : names)
        arguments << QString::fromLatin1(name);
    const auto rows = XmlConvTestEntityOracle(arguments);
    ASSERT_EQ(rows.size(), 52u);
    for (const auto& [name, code] : rows) {
        // HTML5 gives OverBar the overline U+203E, which Windows-1252 lacks; the table takes the macron.
        const int expected = name == "OverBar" ? 175 : std::stoi(code);
        EXPECT_EQ(XmlDecodeEntities("&" + name + ";"), XmlConvTestByte(expected)) << name;
    }
}

TEST(KxXMLConvertTest, TrimsSpacesAndTabsOnly)
{
    // Carriage return and line feed are not trimmed and also protect the blanks behind them: "\r\n
    // x" keeps its space, because trimming stops at the first character. A text of blanks and tabs
    // alone becomes empty.
    EXPECT_EQ(XmlTrimLeft(" \ta b\t "), "a b\t ");
    EXPECT_EQ(XmlTrimRight(" \ta b\t "), " \ta b");
    EXPECT_EQ(XmlTrimLeft("\r\n x"), "\r\n x");
    EXPECT_EQ(XmlTrimRight("x \r\n"), "x \r\n");
    EXPECT_EQ(XmlTrimLeft(" \t "), "");
    EXPECT_EQ(XmlTrimRight(" \t "), "");
}

TEST(KxXMLConvertTest, BoolFromWordsOrZeroAndOne)
{
    // The two words must match exactly, in lower case and without a trailing blank. Other texts
    // are read as an integer, which allows the leading blank of " 1". A number other than 0 and 1
    // gives 7353, a text that is no number 7354 and an empty one 7359.
    const struct
    {
        const char* text;
        bool value;
        int code;
    } cases[] = {
        {"true", true, 0},   {"false", false, 0}, {"1", true, 0},  {"0", false, 0},  {" 1", true, 0},
        {"2", false, 7353},  {"-1", false, 7353}, {"yes", false, 7354}, {"TRUE", false, 7354},
        {"true ", false, 7354}, {"", false, 7359},
    };
    for (const auto& c : cases) {
        // Starts with the opposite of the expected value, so a conversion that returned nothing
        // useful could not pass by chance.
        bool value = !c.value;
        EXPECT_EQ(XmlConvTestCode([&] { value = XmlToBool(c.text); }), c.code) << c.text;
        if (c.code == 0) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(KxXMLConvertTest, IntAndHexTextsWithTheirErrors)
{
    // The largest int and its counterparts at the lower end mark the limits: 2147483646 and
    // -2147483647 are accepted, 2147483647 and -2147483648 give 7357. The hexadecimal rows meet
    // the same upper limit at 7fffffff. Leading blanks and one sign are allowed, trailing blanks
    // are not. The prefix 0x is accepted only by the hexadecimal conversion and needs at least one
    // digit after it.
    const struct
    {
        const char* text;
        bool hex;
        int value;
        int code;
    } cases[] = {
        {" 42", false, 42, 0},
        {"\t+7", false, 7, 0},
        {"-7", false, -7, 0},
        {"2147483646", false, 2147483646, 0},
        {"-2147483647", false, -2147483647, 0},
        {"42 ", false, 0, 7354},
        {"4x", false, 0, 7354},
        {"x", false, 0, 7354},
        {"-", false, 0, 7354},
        {"+-3", false, 0, 7354},
        {"0x10", false, 0, 7354},
        {"2147483647", false, 0, 7357},
        {"-2147483648", false, 0, 7357},
        {"99999999999", false, 0, 7357},
        {"-99999999999", false, 0, 7357},
        {"  ", false, 0, 7359},
        {"", false, 0, 7359},
        {"ff", true, 255, 0},
        {"0xFF", true, 255, 0},
        {"0X1a", true, 26, 0},
        {"-ff", true, -255, 0},
        {"7ffffffe", true, 2147483646, 0},
        {"0x", true, 0, 7354},
        {"g", true, 0, 7354},
        {"ff ", true, 0, 7354},
        {"7fffffff", true, 0, 7357},
        {"80000000", true, 0, 7357},
        {"", true, 0, 7359},
    };
    for (const auto& c : cases) {
        int value = -1;
        EXPECT_EQ(XmlConvTestCode([&] { value = c.hex ? XmlHexToInt(c.text) : XmlToInt(c.text); }), c.code) << c.text;
        // The value is compared only when no error is expected, because a throwing conversion
        // leaves the -1 in place.
        if (c.code == 0) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(KxXMLConvertTest, IntInRangeTestsTheBoundsAndTheEmptyZero)
{
    // Both bounds belong to the range.
    EXPECT_EQ(XmlToIntInRange("1", false, 1, 5), 1);
    EXPECT_EQ(XmlToIntInRange("5", false, 1, 5), 5);
    EXPECT_EQ(XmlConvTestCode([] { XmlToIntInRange("6", false, 1, 5); }), 7356);
    EXPECT_EQ(XmlConvTestCode([] { XmlToIntInRange("0", false, 1, 5); }), 7356);
    // With the flag set, a blank text counts as 0, and this 0 must still lie in the range: it
    // passes for -1 to 1 and gives 7356 for 1 to 5. The flag does not excuse a text that is no
    // number.
    EXPECT_EQ(XmlToIntInRange(" ", true, -1, 1), 0);
    EXPECT_EQ(XmlConvTestCode([] { XmlToIntInRange("", true, 1, 5); }), 7356);
    EXPECT_EQ(XmlConvTestCode([] { XmlToIntInRange("", false, 1, 5); }), 7359);
    EXPECT_EQ(XmlConvTestCode([] { XmlToIntInRange("a", true, 1, 5); }), 7354);
}

TEST(KxXMLConvertTest, DoubleTextsWithDecimalCommaAndLimits)
{
    // Comma and point both serve as the decimal sign, but only one may occur, so "1.234,5" with a
    // thousands point is refused. An empty text and 1e100 both return 1e100, the mark for no
    // value; -1e100 is no such mark and exceeds the limit. 1e25 is still accepted, 3e25 gives
    // 7358. inf, nan and hexadecimal floats are refused, although strtod would read them. A number
    // too small for a double becomes 0 without an error.
    const struct
    {
        const char* text;
        double value;
        int code;
    } cases[] = {
        {"1,5", 1.5, 0},
        {" 2.5", 2.5, 0},
        {"-1.5e-3", -0.0015, 0},
        {".5", 0.5, 0},
        {"5.", 5.0, 0},
        {"+4E2", 400.0, 0},
        {"1e25", 1e25, 0},
        {"-1e25", -1e25, 0},
        {"1e-999", 0.0, 0},
        {"", 1e100, 0},
        {" \t", 1e100, 0},
        {"1e100", 1e100, 0},
        {"1.234,5", 0, 7355},
        {"1,2,3", 0, 7355},
        {"2.5 ", 0, 7355},
        {"abc", 0, 7355},
        {"1e", 0, 7355},
        {"+", 0, 7355},
        {".", 0, 7355},
        {"inf", 0, 7355},
        {"nan", 0, 7355},
        {"0x1p3", 0, 7355},
        {"3e25", 0, 7358},
        {"-3e25", 0, 7358},
        {"1e999", 0, 7358},
        {"-1e100", 0, 7358},
    };
    for (const auto& c : cases) {
        double value = -1;
        EXPECT_EQ(XmlConvTestCode([&] { value = XmlToDouble(c.text); }), c.code) << c.text;
        if (c.code == 0) {
            // Compared without a tolerance: the literal and the text must name the same double.
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(KxXMLConvertTest, DecimalsComeOutBitForBitAsTheCLibraryReadsThem)
{
    // Rounding ties, the last digit of a long mantissa, subnormals and signed zero: the value must be the one
    // strtod gives in the C locale, to the last bit.
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    ASSERT_NE(c, locale_t(nullptr));
    // 9007199254740993 lies exactly between two doubles and goes to the even one,
    // 9007199254740992; 9007199254740995 goes up to 9007199254740996. The two long texts differ in
    // the last digit only: the one ending in 5 is a tie and gives 1.0, the one ending in 6 gives
    // the next double above 1.0. 2.4703282292062327e-324 is just below half the smallest subnormal
    // and gives 0.
    for (const char* text : {"0.1", "4058.0283", "-4912.6221", "0.30000000000000004", "9007199254740993",
                             "9007199254740995", "123456789012345678901234",
                             "1.00000000000000011102230246251565404236316680908203125",
                             "1.00000000000000011102230246251565404236316680908203126", "2.2250738585072011e-308",
                             "4.9e-324", "2.4703282292062327e-324", "-0", " +7.5e-1", "\t-.125E+2"}) {
        const double expected = strtod_l(text, nullptr, c);
        const double value = XmlToDouble(text);
        // The bytes are compared because == treats -0.0 and 0.0 as equal and would miss a lost
        // sign.
        EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text;
    }
    freelocale(c);
}

TEST(KxXMLConvertTest, NumbersIgnoreTheProcessLocale)
{
    // Under a locale with a decimal comma, strtod would stop "2.5" at the '.'; the conversions must not
    // care. Without an installed German locale one is built with localedef into a folder of its own.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // A null array means the variable was not set, an empty one that it was set to nothing. The
    // restore below needs this difference.
    const QByteArray savedPath = qgetenv("LOCPATH");
    QTemporaryDir folder;
    bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    if (!german && !localedef.isEmpty() && folder.isValid()) {
        // The compiled locale is a subfolder named like the locale. LOCPATH names the folder above
        // it, which is where setlocale then looks for that name.
        QProcess::execute(localedef, {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                      QStringLiteral("UTF-8"), folder.filePath(QStringLiteral("de_DE.UTF-8"))});
        qputenv("LOCPATH", folder.path().toLocal8Bit());
        german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    // Checks the decimal sign really in force. With a point the conversions below would pass
    // without proving anything.
    const bool comma = german && std::localeconv()->decimal_point[0] == ',';
    double value = 0;
    // The helper catches the error code, and the results are only collected here. All expectations
    // wait until the locale is restored, so a failure or the skip cannot leave the comma set for
    // later tests.
    const int code = XmlConvTestCode([&] { value = XmlToDouble("2.5"); });
    std::ostringstream out;
    XmlPutDouble(out, 2.5, 0, 1);
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (savedPath.isNull())
        qunsetenv("LOCPATH");
    else
        qputenv("LOCPATH", savedPath);
    if (!comma) GTEST_SKIP() << "no German locale, and localedef could not build one";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(value, 2.5);
    EXPECT_EQ(out.str(), "2.5");
}

TEST(KxXMLConvertTest, DoubleInRangeRefusesNoValueUnlessAllowed)
{
    // An empty text and a written 1e100 are the same case, no value, and both give 7360.
    EXPECT_EQ(XmlConvTestCode([] { XmlToDoubleInRange("", false, 0.0, 1.0); }), 7360);
    EXPECT_EQ(XmlConvTestCode([] { XmlToDoubleInRange("1e100", false, 0.0, 1.0); }), 7360);
    // An allowed missing value comes back as 1e100 without a range test, unlike in
    // XmlToIntInRange, where it counts as 0 and is tested.
    EXPECT_EQ(XmlToDoubleInRange("", true, 0.0, 1.0), 1e100);
    EXPECT_EQ(XmlToDoubleInRange("0", false, 0.0, 1.0), 0.0);
    EXPECT_EQ(XmlToDoubleInRange("1,0", false, 0.0, 1.0), 1.0);
    EXPECT_EQ(XmlConvTestCode([] { XmlToDoubleInRange("1.0001", false, 0.0, 1.0); }), 7356);
    EXPECT_EQ(XmlConvTestCode([] { XmlToDoubleInRange("-0.5", true, 0.0, 1.0); }), 7356);
    EXPECT_EQ(XmlConvTestCode([] { XmlToDoubleInRange("x", true, 0.0, 1.0); }), 7355);
}

TEST(KxXMLConvertTest, TextChecksOfLengthCharactersAndLists)
{
    // The two numbers are the smallest and largest permitted length, both included. The last
    // argument turns the meaning of the set, range or list round: false permits only what it
    // names, true forbids it. This is why the same "m" passes in one row and gives 7363 in
    // another.
    const struct
    {
        std::function<void()> check;
        int code;
        // Names the row in a failure message, as a std::function has no readable text of its own.
        const char* what;
    } cases[] = {
        {[] { XmlReadCheckedString("abc", "abc", 3, 3, false); }, 0, "allowed bytes, exact length"},
        {[] { XmlReadCheckedString("ab", "abc", 3, 5, false); }, 7361, "too short"},
        {[] { XmlReadCheckedString("abcabc", "abc", 3, 5, false); }, 7362, "too long"},
        {[] { XmlReadCheckedString("abd", "abc", 0, 5, false); }, 7352, "byte not allowed"},
        {[] { XmlReadCheckedString("a/b", "/\\", 0, 5, true); }, 7352, "forbidden byte"},
        {[] { XmlReadCheckedString("ab", "/\\", 0, 5, true); }, 0, "no forbidden byte"},
        {[] { XmlReadCheckedString("", "", 0, 0, false); }, 0, "empty text"},
        {[] { XmlCheckCharRange("AZ", 'A', 'Z', 1, 2, false); }, 0, "inside the range"},
        {[] { XmlCheckCharRange("A[", 'A', 'Z', 1, 2, false); }, 7352, "byte above the range"},
        {[] { XmlCheckCharRange("\xE4", 0x20, 0x7E, 1, 2, false); }, 7352, "high byte outside"},
        {[] { XmlCheckCharRange("\xE4", 0x80, 0xFF, 1, 2, false); }, 0, "high byte inside"},
        {[] { XmlCheckCharRange("ab", 'a', 'a', 1, 2, true); }, 7352, "byte inside a forbidden range"},
        {[] { XmlCheckCharRange("bc", 'a', 'a', 1, 2, true); }, 0, "bytes outside a forbidden range"},
        {[] { XmlCheckCharRange("", 'a', 'z', 1, 2, false); }, 7361, "range: too short"},
        {[] { XmlCheckCharRange("abc", 'a', 'z', 1, 2, false); }, 7362, "range: too long"},
        {[] { XmlCheckInList("m", {"m", "ft"}, false); }, 0, "in the list"},
        {[] { XmlCheckInList("km", {"m", "ft"}, false); }, 7364, "not in the list"},
        {[] { XmlCheckInList("m", {"m", "ft"}, true); }, 7363, "in the forbidden list"},
        {[] { XmlCheckInList("km", {"m", "ft"}, true); }, 0, "not in the forbidden list"},
    };
    // The rows with the byte 0xE4 require an unsigned comparison. As a signed char it would be -28
    // and lie below 0x80, so the range 0x80 to 0xFF would refuse it.
    for (const auto& c : cases)
        EXPECT_EQ(XmlConvTestCode(c.check), c.code) << c.what;
}

TEST(KxXMLConvertTest, StreamWritersFormatLikePrintf)
{
    // Expected texts: Python's '%*.*f' % (width, precision, value), '%.*e', '%*d'.
    const struct
    {
        std::function<void(std::ostream&)> put;
        const char* expected;
    } cases[] = {
        {[](std::ostream& o) { XmlPutDouble(o, 1234.5, 10, 3); }, "  1234.500"},
        {[](std::ostream& o) { XmlPutDouble(o, 2e25, 0, 2); }, "2.00e+25"},
        {[](std::ostream& o) { XmlPutDouble(o, -2e25, 12, 2); }, "   -2.00e+25"},
        {[](std::ostream& o) { XmlPutDouble(o, 1e25, 0, 0); }, "10000000000000000905969664"},
        {[](std::ostream& o) { XmlPutDouble(o, 0.125, 0, 2); }, "0.12"},
        {[](std::ostream& o) { XmlPutDouble(o, 2.675, 0, 2); }, "2.67"},
        {[](std::ostream& o) { XmlPutDouble(o, -0.5, 0, 0); }, "-0"},
        {[](std::ostream& o) { XmlPutDouble(o, 123456.789, 3, 1); }, "123456.8"},
        {[](std::ostream& o) { XmlPutDoubleOrText(o, 1e100, 5, 3, "-"); }, "    -"},
        {[](std::ostream& o) { XmlPutDoubleOrText(o, 1.5, 5, 1, "-"); }, "  1.5"},
        {[](std::ostream& o) { XmlPutDoubleOrDefault(o, 1e100, 0, 1, 0.0); }, "0.0"},
        {[](std::ostream& o) { XmlPutDoubleOrDefault(o, 2.25, 0, 1, 0.0); }, "2.2"},
        {[](std::ostream& o) { XmlPutExp(o, 1234.5, 0, 2); }, "1.23e+03"},
        {[](std::ostream& o) { XmlPutExp(o, 0.0, 10, 1); }, "   0.0e+00"},
        {[](std::ostream& o) { XmlPutExp(o, 1e-300, 0, 0); }, "1e-300"},
        {[](std::ostream& o) { XmlPutInt(o, -42, 5); }, "  -42"},
        {[](std::ostream& o) { XmlPutInt(o, 123456, 3); }, "123456"},
        {[](std::ostream& o) { XmlPutInt64(o, 9007199254740993, 0); }, "9007199254740993"},
        {[](std::ostream& o) { XmlPutBool(o, true, 3); }, "  1"},
        {[](std::ostream& o) { XmlPutBool(o, false, 0); }, "0"},
    };
    for (const auto& c : cases) {
        // A new stream per row, because the writers leave their number format on the stream and
        // would influence the next row.
        std::ostringstream out;
        c.put(out);
        EXPECT_EQ(out.str(), c.expected);
    }
}

TEST(KxXMLConvertTest, DoubleNotationStaysSetOnTheStream)
{
    std::ostringstream out;
    // This call leaves exponent form and two decimals behind, so the plain 1.5 comes out as
    // 1.50e+00. The next XmlPutDouble switches to fixed form with one decimal, and 2.25 follows as
    // 2.2. Code that mixes the writers with << must therefore set its own format.
    XmlPutDouble(out, 2e25, 0, 2);
    out << ' ' << 1.5 << ' ';
    XmlPutDouble(out, 1.0, 0, 1);
    out << ' ' << 2.25;
    EXPECT_EQ(out.str(), "2.00e+25 1.50e+00 1.0 2.2");
}

TEST(KxXMLConvertTest, ErrorTextsOfTheConversionCodes)
{
    // A sample of the codes the conversions throw, plus 7391. The numbers tie these texts to the
    // codes in the tests above, so renumbering a message must change both.
    const struct
    {
        int code;
        const char* text;
    } cases[] = {
        {7353, "Ungültiger Bool-Wert"},
        {7357, "Der zugewiesene Wertebereich für Ganzzahl wurde überschritten"},
        {7360, "Leere Zeichenkette oder Standardwert für Gleitkommazahl nicht erlaubt"},
        {7364, "Zeichenkette nicht in der Liste der erlaubten Zeichenketten enthalten"},
        {7391, "Keine Angaben zur XML-Version."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(KxXMLError(c.code, KxXMLPos(1, 2, 30, 5), "").what()),
                  std::string("Fehler in Zeile 1, Spalte 2: ") + c.text);
}

TEST(KxXMLConvertTest, ErrorTextAsQStringEndsWhereTheCStringEnds)
{
    // The report takes the text as a QString: it must read as the C string of what() does, also when the
    // detail (a name from the document) holds a NUL byte or bytes beyond ASCII.
    const struct
    {
        std::string detail;
        const char* expected;
    } cases[] = {
        {"pt", "Fehler in Zeile 3, Spalte 0: Falsches Anfangsetikett 'pt'"},
        {"Entit\xE4t\x80", "Fehler in Zeile 3, Spalte 0: Falsches Anfangsetikett 'Entität€'"},
        {std::string("a\0b", 3), "Fehler in Zeile 3, Spalte 0: Falsches Anfangsetikett 'a"},
    };
    for (const auto& c : cases) {
        const KxXMLError error(KxXMLError::kWrongStartTag, KxXMLPos(3, 0, 40, 12), c.detail);
        EXPECT_EQ(error.Text().toStdString(), c.expected);
        // The literal above fixes the text; this line fixes that Text and what agree, so a change
        // to one of them alone is noticed.
        EXPECT_EQ(error.Text(), QString::fromUtf8(error.what())) << c.expected;
    }
}

TEST(KxXMLConvertTest, ErrorDetailIsDecodedFromWindows1252)
{
    // The detail "Entität" in Windows-1252 (ä = 0xE4) and "€" (0x80) come out as UTF-8.
    const KxXMLError error(7368, KxXMLPos(4, 9, 80, 20), "Entit\xE4t\x80");
    EXPECT_STREQ(error.what(),
                 "Fehler in Zeile 4, Spalte 9: Die Entität 'Entität€' der Dokumenttypdeklaration wird nicht aufgelöst");
}
