// Tests of the number helpers. Expected values come from the design's own worked
// examples ("Edge cases worth testing", marked [P]), from hand walks of its algorithms ([H]) and, for
// the rounding modes, from decimal arithmetic on the exact decimal text ([D]: integer arithmetic here,
// the same as Python's decimal ROUND_HALF_UP / ROUND_HALF_EVEN).

#include "framework/ui/KxWinApp.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace
{
// Copies the terminated text into a QString of its own, so the writers under test can change the
// result without touching the literal in a table.
QString Q(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Field written by SetDouble/SetInt into a copy of a picture.
struct Written
{
    // The whole string after the call, not just the digits, so a write outside the field or a lost
    // fixed character shows up too.
    QString text;
    // What the writer returned: 1 when the value was written in full. It is 0 when digits or the
    // minus had to be dropped, when the value is not finite or when there is no field.
    int result;
};

// Passes 0 for start and length, so the extent of the field comes from the picture itself. The
// result is taken before the text is returned, because the writer changes that text in place.
Written WriteDouble(double value, const char16_t* picture, int mode = 0)
{
    QString text = Q(picture);
    const int result = SetDouble(value, text, 0, 0, mode);
    return {text, result};
}

// Counterpart of WriteDouble for integers. There is no rounding mode to pass, since no digit is
// ever rounded here.
Written WriteInt(int64_t value, const char16_t* picture)
{
    QString text = Q(picture);
    const int result = SetInt(value, text, 0, 0);
    return {text, result};
}
} // namespace

// ---------------------------------------------------------------------------------------------
// GetInt

TEST(KxNumbers, GetIntReadsLenientlyWithCodes)
{
    // Codes seen in these rows: 0 for a clean number, 1 for a foreign character, 2 for no digit or
    // a magnitude of 2^63 and more, 3 for a blank between digits. GetDouble numbers its codes
    // differently, so the two sets must not be mixed up.
    struct Row
    {
        const char16_t* text;
        // With code 2 the value is 0, also when digits were read: 20 digits give 0, not a clipped
        // maximum. With codes 1 and 3 the digits still count, so "12.5" gives 125.
        int64_t expected;
        int code;
        const char* source;
    } rows[] = {
        {u"12.5", 125, 1, "[P] other character, digits still count"},
        {u"", 0, 2, "[P] empty field"},
        {u"12345678901234567890", 0, 2, "[P] 20 digits: 2^63 or more"},
        {u"12 34", 1234, 3, "[P] digits separated by a blank"},
        {u"1 5", 15, 3, "[H]"},
        {u"  42  ", 42, 0, "[H] blanks before and after"},
        {u"-12", -12, 0, "[H]"},
        {u"12-", 12, 0, "[H] a minus after a digit does not negate"},
        {u"+-5", 5, 0, "[H] a minus after a sign does not negate"},
        {u"-", 0, 0, "[H] a sign alone counts, value 0"},
        {u"abc", 0, 2, "[H] no digit: code 2 decided after the scan"},
        {u"1\t2", 12, 1, "[H] a tab is no blank"},
        {u"9223372036854775807", std::numeric_limits<int64_t>::max(), 0, "mended: exact up to 2^63 - 1"},
        {u"9007199254740993", 9007199254740993LL, 0, "mended: 2^53 + 1 keeps its last digit"},
        {u"9223372036854775808", 0, 2, "[H] 2^63"},
        {u"-9223372036854775808", 0, 2, "[H] magnitude 2^63"},
    };
    for (const Row& row : rows) {
        // No expected code is -1, so a reader that forgets to set the code cannot pass by leaving
        // the old value. It is reset again before the QString overload, which must give the same
        // value and code as the pointer form.
        int code = -1;
        EXPECT_EQ(GetInt(row.text, 0, 0, &code), row.expected) << row.source;
        EXPECT_EQ(code, row.code) << row.source;
        code = -1;
        EXPECT_EQ(GetInt(Q(row.text), 0, 0, &code), row.expected) << row.source << " (QString)";
        EXPECT_EQ(code, row.code) << row.source << " (QString)";
    }
}

// Start and length cut the field out before anything is judged: in "ab123cd" the letters lie
// outside places 2 to 4, so the code stays 0 instead of becoming 1.
TEST(KxNumbers, GetIntFieldsAndTerminator)
{
    int code = -1;
    EXPECT_EQ(GetInt(u"ab123cd", 2, 3, &code), 123);
    EXPECT_EQ(code, 0);
    // The scan ends at a terminator, also inside a given length.
    const char16_t buffer[] = {u'1', u'2', 0, u'3', u'4', 0};
    // The given length of 5 reaches over the embedded terminator to the 3 and 4. Reading on would
    // give 1234, stopping there gives 12.
    EXPECT_EQ(GetInt(buffer, 0, 5, &code), 12);
    EXPECT_EQ(GetInt(buffer), 12);
    // A null error pointer is allowed; a start beyond a QString reads an empty field.
    EXPECT_EQ(GetInt(u"77"), 77);
    // The text has two characters and the start is 5. The QString form knows its size and can
    // treat this as empty, with the same code 2 as an empty string.
    EXPECT_EQ(GetInt(QStringLiteral("77"), 5, 0, &code), 0);
    EXPECT_EQ(code, 2);
}

// ---------------------------------------------------------------------------------------------
// GetDouble, GetDoubleExp

TEST(KxNumbers, GetDoubleReadsWithCodes)
{
    // Codes seen in these rows: 0 clean, 1 nothing but blanks, 2 a character or sign that is not
    // allowed, 3 a blank between digits. A code other than 0 does not void the value; "1 5" still
    // reads as 15.
    struct Row
    {
        const char16_t* text;
        // Nonzero lets a comma act as separator. "1.234,5" then gives the digits 12345 with one
        // behind the last separator, so 12345 / 10 = 1234.5. With 0 the comma in "1,5" is a
        // foreign character and the digits join to 15.
        int comma;
        double expected;
        int code;
        const char* source;
    } rows[] = {
        {u"", 0, 0.0, 1, "[P] empty field"},
        {u"   ", 0, 0.0, 1, "[P] blank field"},
        {u"1,5", 0, 15.0, 2, "[P] comma not allowed"},
        {u"1,5", 1, 1.5, 0, "[P] comma allowed"},
        {u"1.234,5", 1, 1234.5, 0, "[P] last separator is the decimal point"},
        {u"12-", 0, -12.0, 0, "[P] trailing minus"},
        {u"-12", 0, -12.0, 0, "[P]"},
        {u"+-5", 0, -5.0, 0, "[P] minus as second sign"},
        {u"-+5", 0, -5.0, 2, "[P] plus as second sign"},
        {u"1 5", 0, 15.0, 3, "[P] digits separated by a blank"},
        {u"1e+100", 0, 1100.0, 2, "[H] no exponent: the unset value never reads back from %g"},
        {u"--5", 0, -5.0, 0, "[H] two minus signs"},
        {u"---5", 0, -5.0, 2, "[H] third sign"},
        {u"abc", 0, 0.0, 2, "[H] code 2 stands, not 1"},
        {u" -3.25 ", 0, -3.25, 0, "[H]"},
        {u"1.2.3", 0, 12.3, 0, "[H] earlier separators only separate digits"},
        {u".5", 0, 0.5, 0, "[H]"},
        {u"5.", 0, 5.0, 0, "[H]"},
        {u".", 0, 0.0, 0, "[H] a separator is significant"},
        {u"0.1", 0, 0.1, 0, "[H] 1 / 10, correctly rounded"},
        {u"123.456", 0, 123.456, 0, "[H] 123456 / 1000"},
        {u"1.5E3", 0, 1.53, 2, "[H] the E is a character that is not allowed; every digit counts"},
    };
    for (const Row& row : rows) {
        int code = -1;
        // Compared exactly, without a tolerance: dividing the collected digits once by a power of
        // ten rounds just once, as in 123456 / 1000, and so meets the same double as the literal
        // 123.456.
        EXPECT_EQ(GetDouble(row.text, 0, 0, row.comma, &code), row.expected) << row.source;
        EXPECT_EQ(code, row.code) << row.source;
        code = -1;
        EXPECT_EQ(GetDouble(Q(row.text), 0, 0, row.comma, &code), row.expected) << row.source << " (QString)";
        EXPECT_EQ(code, row.code) << row.source << " (QString)";
    }
    // The field is places 2 to 5. If the x or y around it were read, the code would be 2.
    int code = -1;
    EXPECT_EQ(GetDouble(u"xx12.5yy", 2, 4, 0, &code), 12.5);
    EXPECT_EQ(code, 0);
    // Negative zero keeps its sign (ReformatHex relies on "-0").
    EXPECT_TRUE(std::signbit(GetDouble(u"-0")));
}

TEST(KxNumbers, GetDoubleExpReadsExponents)
{
    // The code joins both halves: ten times the code of the mantissa plus the code of the
    // exponent. "3e" gives 0 * 10 + 1 = 1, "E5" gives 1 * 10 + 0 = 10 and "1 0e1" gives 3 * 10 + 0
    // = 30.
    struct Row
    {
        const char16_t* text;
        double expected;
        int code;
        const char* source;
    } rows[] = {
        {u"1.5E3", 1500.0, 0, "[P]"},
        {u"2d-1", 0.2, 0, "[P]"},
        {u"1.5", 1.5, 0, "[H] no letter: GetDouble"},
        {u"4F2", 400.0, 0, "[H] F"},
        {u"3e", 3.0, 1, "[H] empty exponent reads 0 with code 1"},
        {u"E5", 0.0, 10, "[H] empty mantissa: code 1 x 10"},
        {u"  2E2   ", 200.0, 0, "[H] field up to the significant length"},
        {u"1 0e1", 100.0, 30, "[H] mantissa code 3"},
    };
    for (const Row& row : rows) {
        int code = -1;
        // Multiplying by a power of ten may round once more than the literal did, so a few units
        // in the last place are allowed here, unlike in the GetDouble test.
        EXPECT_DOUBLE_EQ(GetDoubleExp(row.text, 0, 0, 0, &code), row.expected) << row.source;
        EXPECT_EQ(code, row.code) << row.source;
        code = -1;
        EXPECT_DOUBLE_EQ(GetDoubleExp(Q(row.text), 0, 0, 0, &code), row.expected) << row.source << " (QString)";
        EXPECT_EQ(code, row.code) << row.source << " (QString)";
    }
    int code = -1;
    // The exponent is read as a decimal number too, not as an integer: 10^0.5 is the square root
    // of 10, about 3.162.
    EXPECT_NEAR(GetDoubleExp(u"1e0.5", 0, 0, 0, &code), std::sqrt(10.0), 1e-12);
    EXPECT_EQ(code, 0);
}

// Leading blanks and a "0x" are passed over, case does not matter, and reading ends at the first
// character that is no hex digit: "12G4" gives 0x12. Text without a hex digit gives 0, with no
// error reported.
TEST(KxNumbers, GetDWORDofHexString)
{
    EXPECT_EQ(GetDWORDofHexString(QStringLiteral("FF")), 255u);
    EXPECT_EQ(GetDWORDofHexString(QStringLiteral("0x1A")), 26u);
    EXPECT_EQ(GetDWORDofHexString(QStringLiteral("  ff")), 255u);
    EXPECT_EQ(GetDWORDofHexString(QStringLiteral("12G4")), 0x12u);
    EXPECT_EQ(GetDWORDofHexString(QStringLiteral("xyz")), 0u);
    EXPECT_EQ(GetDWORDofHexString(QStringLiteral("0x")), 0u);
    EXPECT_EQ(GetDWORDofHexString(QString()), 0u);
    // Sixteen digits fill the 64-bit result exactly. The next call has seventeen and must stop at
    // the maximum instead of dropping its leading 1.
    EXPECT_EQ(GetDWORDofHexString(QStringLiteral("FFFFFFFFFFFFFFFF")), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(GetDWORDofHexString(QStringLiteral("1FFFFFFFFFFFFFFFF")), std::numeric_limits<uint64_t>::max());
    // The minus is applied in unsigned arithmetic, so -1 wraps round to the largest value and
    // cannot be told apart from an overflow.
    EXPECT_EQ(GetDWORDofHexString(QStringLiteral("-1")), std::numeric_limits<uint64_t>::max());
}

TEST(KxNumbers, GetInclinationOfString)
{
    // A slope comes out as rise over run whatever its notation: "1:50" and "2%" both give 0.02,
    // angles go through the tangent. Vertical is the marker 1e20 with the sign of the input. The
    // word for infinite gives 999999 and keeps it, although a plain number from 10000 on becomes
    // 1e20.
    struct Row
    {
        const char16_t* text;
        double expected;
        // 0 asks for an exact match, which the markers 1e20 and 999999 need because callers can
        // only recognise them by comparison. The angle rows need room, as their divisors
        // 57.2957795 and 63.66197723 are rounded.
        double tolerance;
        const char* source;
    } rows[] = {
        {u"1:50", 0.02, 1e-15, "[P]"},
        {u"1/50", 0.02, 1e-15, "[H] slash as colon"},
        {u"2%", 0.02, 1e-15, "[P]"},
        {u"45°", 1.0, 1e-8, "[P] tan(45 / 57.2957795)"},
        {u"50g", 1.0, 1e-8, "[H] tan(50 / 63.66197723)"},
        {u"100g", 1e20, 0, "[P] vertical"},
        {u"90°", 1e20, 0, "[P] vertical"},
        {u"-90°", -1e20, 0, "[H] vertical downwards"},
        {u"5:0", 1e20, 0, "[P] run 0"},
        {u"-5:0", -1e20, 0, "[H]"},
        {u"0:0", 0.0, 0, "mended: no NaN"},
        {u"0.5", 0.5, 0, "[P]"},
        {u"0,5", 0.5, 0, "[H] comma allowed"},
        {u"unendlich", 999999.0, 0, "[P] string 2801"},
        {u"UNENDLICH", 999999.0, 0, "[H] ignoring case"},
        {u"", 0.0, 0, "[H] empty"},
        {u"20000", 1e20, 0, "[H] 10000 and more is vertical"},
        {u"-9999", -9999.0, 0, "[H] below the limit"},
    };
    for (const Row& row : rows) {
        const double value = GetInclinationOfString(Q(row.text), 0);
        if (row.tolerance > 0)
            EXPECT_NEAR(value, row.expected, row.tolerance) << row.source;
        else
            EXPECT_EQ(value, row.expected) << row.source;
    }
    // A second argument of 1 drops the sign: "-1:4" gives 0.25 where the table, called with 0,
    // would keep the minus. The vertical marker loses its sign in the same way.
    EXPECT_EQ(GetInclinationOfString(QStringLiteral("-1:4"), 1), 0.25);
    EXPECT_EQ(GetInclinationOfString(QStringLiteral("-90°"), 1), 1e20);
}

// ---------------------------------------------------------------------------------------------
// SeekStart, SetInt

TEST(KxNumbers, SeekStart)
{
    // The result is the zero-based place of the first "#" or "*", whichever comes first: in "ab*#"
    // that is the star at 2.
    EXPECT_EQ(SeekStart(u"Nr. ###", 32000), 4);
    EXPECT_EQ(SeekStart(u"ab*#", 32000), 2);
    // The limit counts the characters looked at. With 3 only "abc" is searched, so the field
    // beginning at place 3 is not found.
    EXPECT_EQ(SeekStart(u"abc###", 3), -1);
    EXPECT_EQ(SeekStart(u"abc", 32000), -1);
}

// The warning is the only sign of a failed search besides the -1, so its text and the limit in it
// are checked through a real trace file.
TEST(KxNumbers, SeekStartTracesItsWarning)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("trace.rec"));
    {
        // The application lives only inside this block. The search after the block therefore runs
        // without one and must still return -1.
        KxWinApp app;
        app.StartTrace(path);
        EXPECT_EQ(SeekStart(u"abc", 32000), -1);
        // Four characters long, which is where Max=4 in the second expected line comes from:
        // SetDouble passes on the length of its string instead of a fixed limit.
        QString none = QStringLiteral("none");
        EXPECT_EQ(SetDouble(1.0, none), 0); // searches within the string's length
        // Ends the recording before the file is opened for reading below.
        app.StopTrace();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Only parts of the text are searched for below, so whatever else the trace records around the
    // warnings does not matter.
    const QString written = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(written.contains(QStringLiteral("KxFuncs.SeekStart: WARNING! #* beyond Max=32000"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("KxFuncs.SeekStart: WARNING! #* beyond Max=4"))) << written.toStdString();
    // Without an application nothing is traced and nothing fails.
    EXPECT_EQ(SeekStart(u"abc", 32000), -1);
}

TEST(KxNumbers, ReadersOfStringResources)
{
    // Strings of a test module, removed again at the end.
    const QString module = QStringLiteral("KxNumbersTest");
    // The registry is one instance shared by the whole process, so strings added here would be
    // visible to later tests if they stayed.
    kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
    registry.AddString(module, 64990, QStringLiteral("Nr. 12 5"));
    registry.AddString(module, 64991, QStringLiteral("x 1.234,5"));
    registry.AddString(module, 64992, QStringLiteral("2.5e2"));
    int code = -1;
    // The unsigned number selects the overload that reads a string resource. Start 4 skips "Nr. "
    // and leaves "12 5", which reads as 125 with code 3 for the blank.
    EXPECT_EQ(GetInt(64990u, 4, 0, &code), 125);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(GetDouble(64991u, 2, 0, 1, &code), 1234.5);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(GetDoubleExp(64992u, 0, 0, 0, &code), 250.0);
    EXPECT_EQ(code, 0);
    // Has to come before the last check, which uses the same number again to see what a missing
    // string does. It also takes all three strings out at once.
    registry.RemoveModule(module);
    EXPECT_EQ(GetInt(64990u, 0, 0, &code), 0); // a missing string reads as an empty field
    EXPECT_EQ(code, 2);
}

TEST(KxNumbers, SetIntPictures)
{
    // A "#" in front of the number turns blank, a "*" turns into a zero. Digits are filled from
    // the right and other characters are skipped, so 42 in "#.##" becomes " .42". If the field is
    // too short the low digits stay: 1234 in "###" leaves 234, whereas SetDouble keeps the leading
    // digits.
    struct Row
    {
        // The last row takes the smallest 64-bit value. Its magnitude 2^63 has no positive
        // int64_t, so it cannot simply be negated; 19 digits and the minus fill the 20 places
        // exactly.
        int64_t value;
        const char16_t* picture;
        const char16_t* expected;
        int result;
        const char* source;
    } rows[] = {
        {5, u"***", u"005", 1, "[P]"},
        {0, u"###", u"  0", 1, "[P]"},
        {0, u"***", u"00 ", 1, "[P]"},
        {-5, u"***", u"-05", 1, "[P]"},
        {5, u"###", u"  5", 1, "[H]"},
        {-5, u"###", u" -5", 1, "[H] minus in the first blank place"},
        {-5, u"#", u"5", 0, "[H] the minus finds no place"},
        {1234, u"###", u"234", 0, "[H] digits remain"},
        {42, u"#.##", u" .42", 1, "[H] other characters stay"},
        {std::numeric_limits<int64_t>::min(), u"####################", u"-9223372036854775808", 1, "[H]"},
    };
    for (const Row& row : rows) {
        const Written w = WriteInt(row.value, row.picture);
        // The text is checked for failing rows as well, because a result of 0 does not mean the
        // field was left alone: -5 in "#" still writes the 5.
        EXPECT_EQ(w.text, Q(row.expected)) << row.source;
        EXPECT_EQ(w.result, row.result) << row.source;
    }
}

// Without a start the first field is used and only that one. It ends at the first character that
// cannot belong to it, here the semicolon or the closing bracket.
TEST(KxNumbers, SetIntFindsTheField)
{
    QString text = QStringLiteral("Nr: ####;Rest ##");
    // Four places for two digits: the field becomes "  42", and the "##" behind the semicolon
    // stays for a later call.
    EXPECT_EQ(SetInt(42, text), 1);
    EXPECT_EQ(text, QStringLiteral("Nr:   42;Rest ##"));

    // An array and not a pointer to the literal, because the digits are written into this memory.
    char16_t buffer[] = u"P=***)x";
    EXPECT_EQ(SetInt(7, buffer), 1);
    EXPECT_EQ(Q(buffer), QStringLiteral("P=007)x"));

    // With neither "#" nor "*" there is nowhere to write: the result is 0 and the text must come
    // back unchanged.
    QString none = QStringLiteral("no field");
    EXPECT_EQ(SetInt(1, none), 0);
    EXPECT_EQ(none, QStringLiteral("no field"));
}

// ---------------------------------------------------------------------------------------------
// SetDouble

TEST(KxNumbers, SetDoublePictures)
{
    // When the integer part needs more room, decimals are given up first: 123.45 in "##.##" shifts
    // the separator and gives "123.5", 12345 uses all five places. Only 123456 fails, and it
    // leaves its leading digits "12345" with result 0.
    struct Row
    {
        // A minus is written only above 0.49 units of the last decimal. In "##.##" that is 0.0049,
        // so -0.001 gives " 0.00" while -0.006 gives "-0.01".
        double value;
        const char16_t* picture;
        // 0 rounds in binary arithmetic, 1 rounds half up and 2 half to even, both on the decimal
        // digits. 2.675 is stored slightly below its text, so mode 0 gives 2.67 while modes 1 and
        // 2 give 2.68.
        int mode;
        // In a station picture the minus replaces the "+": -123 in "#####*+**#" becomes "0-123"
        // behind blanks. A value far too long overwrites the separator with a star as well, but
        // for a value that is not a number the separator stays.
        const char16_t* expected;
        int result;
        const char* source;
    } rows[] = {
        {12.345, u"##.##", 0, u"12.35", 1, "[P]"},
        {1.5, u"#.***", 0, u"1.5  ", 1, "[P] * decimals after the last digit are blank"},
        {0.5, u"##.##", 0, u" 0.50", 1, "[P]"},
        {-0.5, u"#.##", 0, u"-.50", 1, "[P] minus in the first place"},
        {-5, u"***.*", 0, u"-05. ", 1, "[P]"},
        {123.45, u"##.##", 0, u"123.5", 1, "[P] one decimal given up"},
        {12345, u"##.##", 0, u"12345", 1, "[P] decimals and separator given up"},
        {123456, u"##.##", 0, u"12345", 0, "[P] one place too long: leading digits"},
        {-123, u"#####*+**#", 0, u"     0-123", 1, "[P] negative station"},
        {123, u"#####*+**#", 0, u"     0+123", 1, "[H] positive station keeps its +"},
        {-1234, u"#####*+**#", 0, u"    -1-234", 1, "[H]"},
        {2.5, u"#", 2, u"2", 1, "[P] half to even"},
        {2.5, u"#", 1, u"3", 1, "[P] half up"},
        {2.5, u"#", 0, u"3", 1, "[H]"},
        {3.5, u"#", 2, u"4", 1, "[P]"},
        {-0.001, u"##.##", 0, u" 0.00", 1, "[P] no minus below 0.49 units"},
        {-0.006, u"##.##", 0, u"-0.01", 1, "[H] minus above 0.49 units"},
        {-12.34, u"###.##", 0, u"-12.34", 1, "[H]"},
        {0.0, u"##.##", 0, u" 0.00", 1, "[H]"},
        {0.25, u".##", 0, u".25", 1, "[H] no integer places"},
        {7, u"*.#", 0, u"7.0", 1, "[H] the * at L is a digit place for m >= 1"},
        {0.5, u"*.##", 0, u" .50", 1, "[H] the * at L is blank for m < 1"},
        {1.5, u"#,##", 0, u"1,50", 1, "[H] without a '.' the first ',' is the separator"},
        {1234.5, u"#,###.#", 0, u"1,234.5", 1, "[H] commas before a '.' stay"},
        {2.675, u"#.##", 0, u"2.67", 1, "[H] binary 2.67499..."},
        // [H] Mode 0 keeps the design's arithmetic: 1234.5 + 0.5 is exactly 1235, but 1235 / 10^4 is
        // a little below 0.1235 and the digit loop meets 4.99999... at the units place. Callers that
        // need half up on the decimal digits use mode 1.
        {1234.5, u"#####", 0, u" 1234", 1, "[H] exact half, several integer places"},
        {1234.5, u"#####", 1, u" 1235", 1, "[D]"},
        {1234.5, u"#####", 2, u" 1234", 1, "[D]"},
        {2.675, u"#.##", 1, u"2.68", 1, "[D] half up on the decimal text"},
        {2.675, u"#.##", 2, u"2.68", 1, "[D] half even: 7 is odd"},
        {2.665, u"#.##", 2, u"2.66", 1, "[D] half even: 6 is even"},
        {2.665, u"#.##", 1, u"2.67", 1, "[D]"},
        {1e100, u"###.##", 0, u"******", 0, "decided: far too long (after giving up the decimals)"},
        {std::nan(""), u"##.#", 0, u"**.*", 0, "decided: not a number"},
        {-std::numeric_limits<double>::infinity(), u"##", 0, u"**", 0, "decided"},
    };
    for (const Row& row : rows) {
        // Each row starts from a fresh copy of its picture, since the previous write has replaced
        // the places with digits.
        const Written w = WriteDouble(row.value, row.picture, row.mode);
        EXPECT_EQ(w.text, Q(row.expected)) << row.source << " value " << row.value;
        EXPECT_EQ(w.result, row.result) << row.source << " value " << row.value;
    }
}

// Takes each step up to 20000 and then strides that grow by about 1/64, which keeps the run short
// over the whole range. The largest value is 9999.895, which still rounds to 9999.90; a little
// more would reach 10000.00 and no longer fit four integer places.
TEST(KxNumbers, SetDoubleRoundingModesMatchDecimalArithmetic)
{
    // [D] Every value k / 1000 with a last digit 5 (an exact decimal half) written into "####.##":
    // mode 1 must round half up and mode 2 half to even on the decimal text, whatever the binary value.
    for (int64_t j = 0; j < 999990; j += j < 20000 ? 1 : 1 + j / 64) {
        // Appending a 5 makes the third decimal an exact half in the text. For j = 267, k is 2675
        // and the value 2.675, lying between 267 and 268 hundredths; the double itself may be
        // slightly above or below.
        const int64_t k = j * 10 + 5;
        const double value = double(k) / 1000.0;
        const int64_t down = k / 10; // hundredths, truncated
        const int64_t up = down + 1;
        // Picks the even neighbour: 267 is odd, so 2.675 goes up to 2.68, while 2.665 has 266 and
        // stays at 2.66.
        const int64_t even = (down % 2 == 0) ? down : up;
        for (int mode : {1, 2}) {
            const int64_t hundredths = mode == 1 ? up : even;
            // Built from integers alone, so no floating-point rounding can slip into the expected
            // text. The width of 4 pads with blanks as "#" does, and the two-digit remainder keeps
            // its zero, as in "   0.01".
            const QString expected = QString::asprintf("%4lld.%02lld", (long long)(hundredths / 100),
                                                       (long long)(hundredths % 100));
            const Written w = WriteDouble(value, u"####.##", mode);
            // Stops at the first mismatch; a broken rounding mode would otherwise report thousands
            // of values.
            ASSERT_EQ(w.text, expected) << "k=" << k << " mode " << mode;
            ASSERT_EQ(w.result, 1);
        }
    }
}

TEST(KxNumbers, SetDoubleFieldsInRecords)
{
    // The field begins at the first "#", so the digit in "P1" is not part of it. Seven digits'
    // room with three decimals turns 12.3456 into "  12.346", and the unit behind it keeps its
    // column.
    QString record = QStringLiteral("P1   ####.### m");
    EXPECT_EQ(SetDouble(12.3456, record), 1);
    EXPECT_EQ(record, QStringLiteral("P1     12.346 m"));

    // The field ends at ";" and the rest of the record is untouched.
    char16_t buffer[] = u"##.##;##";
    EXPECT_EQ(SetDouble(1.5, buffer), 1);
    EXPECT_EQ(Q(buffer), QStringLiteral(" 1.50;##"));

    // Explicit start and length.
    QString fixed = QStringLiteral("x#####y");
    // Start 1 and length 5 cover exactly the places between x and y, so both letters must survive.
    EXPECT_EQ(SetDouble(-42, fixed, 1, 5), 1);
    EXPECT_EQ(fixed, QStringLiteral("x  -42y"));

    // An explicit length beyond the string stays within it.
    QString shortText = QStringLiteral("##");
    // Of the 10 places asked for only two exist, and the 7 is set flush right within those two.
    EXPECT_EQ(SetDouble(7, shortText, 0, 10), 1);
    EXPECT_EQ(shortText, QStringLiteral(" 7"));

    QString none = QStringLiteral("no field");
    EXPECT_EQ(SetDouble(1.0, none), 0);
    EXPECT_EQ(none, QStringLiteral("no field"));
}

// ---------------------------------------------------------------------------------------------
// ReformatHex

TEST(KxNumbers, ReformatHexCarries)
{
    // A number such as 12.5960 holds degrees, minutes and seconds in its digits. Here 60 seconds
    // become a minute, 59 + 1 = 60 minutes become a degree, and the field reads 13.0000. The carry
    // goes away from zero, and a full circle is not wrapped.
    struct Row
    {
        const char16_t* field;
        // The limit for the first two decimals: 60 for minutes, 12 for inches, so 5.12 becomes
        // 6.00.
        int base;
        // The limit for the next two decimals. 0 means there is no such pair, and further digits
        // are decimals of the first one: 12.605 becomes 13.005.
        int carry;
        const char16_t* expected;
        // 1 when the field was rewritten, 0 when nothing had to be carried or when there are too
        // few decimals to form a pair.
        int result;
        const char* source;
    } rows[] = {
        {u"12.6000", 60, 60, u"13.0000", 1, "[P] 60 minutes"},
        {u"12.5960", 60, 60, u"13.0000", 1, "[P] 60 seconds carry twice"},
        {u"12.3030", 60, 60, u"12.3030", 0, "[P] nothing to carry"},
        {u"12.3060", 60, 60, u"12.3100", 1, "[H] 60 seconds"},
        {u"-12.5960", 60, 60, u"-13.0000", 1, "[H] away from zero"},
        {u"-0.6000", 60, 60, u"-1.0000", 1, "[H] minus zero counts as negative"},
        {u"12.60", 60, 0, u"13.00", 1, "[H] D.MM"},
        {u"12.605", 60, 0, u"13.005", 1, "[H] D.MM with decimals of the minutes"},
        {u"5.12", 12, 0, u"6.00", 1, "[H] F.II"},
        {u"12.6", 60, 60, u"12.6", 0, "[H] fewer than two digits"},
        {u"359.6000", 60, 60, u"360.0000", 1, "[H] no wrap here"},
    };
    for (const Row& row : rows) {
        QString text = Q(row.field);
        EXPECT_EQ(ReformatHex(text, row.base, row.carry), row.result) << row.source;
        EXPECT_EQ(text, Q(row.expected)) << row.source;
    }
    // Buffer form, length 0: the field runs up to the first blank after the value.
    char16_t buffer[] = u" 12.6000 rest";
    // Here the blank before the value is skipped and the one after it ends the field. The new
    // value has the same width, so " rest" does not move.
    EXPECT_EQ(ReformatHex(buffer, 60, 60, 0, 0), 1);
    EXPECT_EQ(Q(buffer), QStringLiteral(" 13.0000 rest"));
}

// ---------------------------------------------------------------------------------------------
// FormatDouble, Round, IntOfDouble

TEST(KxNumbers, FormatDouble)
{
    // The last digit follows printf, which rounds the exact binary value: 0.125 is a true tie and
    // goes to the even 0.12. Round and the half-up mode of SetDouble give other results for ties.
    struct Row
    {
        double value;
        // trim 0 keeps all decimals, 1 removes trailing zeros and a bare separator, 2 keeps the
        // separator, 3 keeps one zero behind it. Padding to width comes first, so "   1.500"
        // trimmed to "   1.5" ends up shorter than 8.
        int decimals, width, trim;
        const char* expected;
        const char* source;
    } rows[] = {
        {1.5, 3, 0, 0, "1.500", "[P]"},
        {1.5, 3, 0, 1, "1.5", "[P]"},
        {2.0, 2, 0, 1, "2", "[P]"},
        {2.0, 2, 0, 2, "2.", "[P]"},
        {2.0, 2, 0, 3, "2.0", "[P]"},
        {3.14159, 2, 8, 0, "    3.14", "[H] width"},
        {1.5, 3, 8, 1, "   1.5", "[H] padded before trimming"},
        {120.0, 0, 0, 1, "120", "[H] no decimals: nothing trimmed"},
        {0.125, 2, 0, 0, "0.12", "[H] %.2f of the exact binary tie: to even"},
        {2.675, 2, 0, 0, "2.67", "[H] binary 2.67499..."},
        {1234.5, 0, 0, 0, "1234", "[H] %.0f: tie to even"},
        {-0.0001, 3, 0, 0, "-0.000", "[H] as printf"},
        {-1.25, 1, 0, 0, "-1.2", "[H]"},
        {1.0 / 3.0, 10, 0, 0, "0.3333333333", "[H]"},
        {2.5, 10, 0, 0, "2.5000000000", "[H] KxMask's value format"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FormatDouble(row.value, row.decimals, row.width, row.trim), QString::fromLatin1(row.expected))
            << row.source;
    // 1e100 without decimals is a 1 and 100 more digits, so the output must not be cut to a short
    // fixed size.
    EXPECT_EQ(FormatDouble(1e100, 0).size(), 101);
    // A negative number of decimals acts as if none were given, which for printf means six.
    EXPECT_EQ(FormatDouble(1.5, -1), QStringLiteral("1.500000"));
}

TEST(KxNumbers, Round)
{
    // Scales, adds a half away from zero, cuts off and scales back. 1.005 * 100 is
    // 100.49999999999999 in binary, so adding 0.5 stays below 101 and the result is 1.0, not 1.01.
    struct Row
    {
        double value;
        int decimals;
        double expected;
        const char* source;
    } rows[] = {
        {-2.5, 0, -3.0, "[P] half away from zero"},
        {1.005, 2, 1.0, "[P] 100.49999999999999 before the half is added"},
        {2.5, 0, 3.0, "[H]"},
        {2.4, 0, 2.0, "[H]"},
        {1.25, 1, 1.3, "[H]"},
        {-1.25, 1, -1.3, "[H]"},
        {123.456, -2, 123.0, "[P] negative decimals act as 0"},
        {0.0, 3, 0.0, "[H]"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Round(row.value, row.decimals), row.expected) << row.source;
}

TEST(KxNumbers, IntOfDouble)
{
    EXPECT_EQ(IntOfDouble(2.5), 3);
    EXPECT_EQ(IntOfDouble(-2.5), -3);
    EXPECT_EQ(IntOfDouble(2.4), 2);
    EXPECT_EQ(IntOfDouble(-2.4), -2);
    EXPECT_EQ(IntOfDouble(0.0), 0);
    // Converting NaN or a value outside the 64-bit range to an integer is undefined in C++, so
    // these cases need an answer of their own: 0 for NaN, the nearest limit for values that are
    // too large.
    EXPECT_EQ(IntOfDouble(std::nan("")), 0);
    EXPECT_EQ(IntOfDouble(1e30), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(IntOfDouble(-1e30), std::numeric_limits<int64_t>::min());
}

TEST(KxNumbers, UnsetValue)
{
    // 1e100 marks a value that was never set. Validity only means being different from this
    // marker, so NaN counts as valid and callers have to test for it separately.
    EXPECT_EQ(InvalidDouble(), 1e100);
    EXPECT_EQ(IsValidDouble(1e100), 0);
    EXPECT_EQ(IsValidDouble(std::nan("")), 1);
    EXPECT_EQ(IsValidDouble(9.99e99), 1);
    EXPECT_EQ(IsValidDouble(0.0), 1);
    // Evaluated by the compiler, so it also holds IsValidDouble and kxUnset to being usable in
    // constant expressions.
    static_assert(IsValidDouble(kxUnset) == 0);
}

// ---------------------------------------------------------------------------------------------
// Angles and units

TEST(KxNumbers, AdaptCyclically)
{
    // Whole periods are added or taken away until the value lies closest to the target: 395 near 5
    // with period 400 becomes -5.
    struct Row
    {
        // The tolerance decides only the result, not the shift. -5 is 10 away from 5, so a
        // tolerance of 20 gives 0 and one of 5 gives 1, yet the value is changed in both cases.
        double target, value, period, tolerance;
        double expected;
        int result;
        const char* source;
    } rows[] = {
        {5, 395, 400, 20, -5, 0, "[P]"},
        {5, 395, 400, 5, -5, 1, "[H] farther than the tolerance"},
        {100, 100, 400, 0, 100, 0, "[H] already there"},
        {0, 790, 400, -1, -10, 1, "[H] two periods"},
        {350, 10, 360, 30, 370, 0, "[H] upwards"},
        {1, 7, 0, 10, 7, 0, "[H] period 0 changes nothing"},
        {0, 4e11 + 3, 400, 5, 3, 0, "far away: search starts near the target"},
    };
    for (const Row& row : rows) {
        // The function writes through its pointer, so it gets a copy and the row keeps the
        // original value.
        double value = row.value;
        EXPECT_EQ(AdaptCyclically(row.target, &value, row.period, row.tolerance), row.result) << row.source;
        EXPECT_NEAR(value, row.expected, 1e-9) << row.source;
    }
}

TEST(KxNumbers, AdaptCyclicallyOfAnAngleOfTrillionsOfTurnsEndsAtOnceOnItsExactRemainder)
{
    // Angles as a fuzzed alignment file gives them: the search used to start from a multiple of the
    // period rounded at the angle's magnitude, so it walked 400 gon at a time for 1e13 rounds (1.27e32)
    // or found no candidate at all and left the angle as it was (9e83). Expected values: Python's
    // decimal module, Decimal(value) % period brought into the half period around the target.
    struct Row
    {
        // The first two rows share one angle: around 0 it lands on -128, around 200 one period
        // higher on 272, each within 200 of its target.
        double target, value, period;
        double expected;
    } const rows[] = {
        {0, 9.0e83, 400, -128},
        {200, 9.0e83, 400, 272},
        {0, -3.3e25, 360, -168},
        {0, 126863431715857930000000000000000.0, 400, 160},
    };
    for (const Row& row : rows) {
        double value = row.value;
        // Half a period is the greatest distance that can remain after the shift, so with this
        // tolerance the result has to be 0.
        EXPECT_EQ(AdaptCyclically(row.target, &value, row.period, row.period / 2), 0) << row.value;
        // Exact on purpose. The remainder of two doubles can be computed without rounding, and a
        // tolerance would hide an approximate method.
        EXPECT_EQ(value, row.expected) << row.value;
    }
}

TEST(KxNumbers, DecToHexAndHexToDec)
{
    // [P] rounding carries into minutes and degrees.
    EXPECT_NEAR(DecToHex(12.999999, 2, 4, 360), 13.0, 1e-12);
    // The last argument is the full circle. Rounding carries 359°59'59.99..." up to 360, which
    // must then come back as 0.
    EXPECT_NEAR(DecToHex(359.9999999, 2, 4, 360), 0.0, 1e-12);
    // [H] 12° 30' 30" = 12.508333...
    EXPECT_NEAR(DecToHex(12.0 + 30.0 / 60 + 30.0 / 3600, 2, 4, 360), 12.3030, 1e-12);
    // Negative angles mirror the positive ones: the sign applies to the whole figure, and degrees,
    // minutes and seconds are split from the magnitude.
    EXPECT_NEAR(DecToHex(-(12.0 + 30.0 / 60 + 30.0 / 3600), 2, 4, 360), -12.3030, 1e-12);
    EXPECT_NEAR(DecToHex(12.5, 3, 2, 360), 12.30, 1e-12);
    EXPECT_NEAR(DecToHex(12.9999, 3, 2, 360), 13.00, 1e-12);
    EXPECT_NEAR(DecToHex(100.0, 1, 4, 360), 90.0, 1e-12); // gon to degrees
    EXPECT_NEAR(DecToHex(12.5 + 0.5 / 3600, 2, 5, 360), 12.30005, 1e-12);

    // Set by each call, also back to 0: the checks below alternate between 1 and 0 on the same
    // variable.
    int error = -1;
    EXPECT_NEAR(HexToDec(12.3030, 2, &error), 12.508333333333333, 1e-12); // [P]
    EXPECT_EQ(error, 0);
    HexToDec(12.6130, 2, &error); // [P] 61 minutes
    EXPECT_EQ(error, 1);
    HexToDec(12.3061, 2, &error); // [H] 61 seconds
    EXPECT_EQ(error, 1);
    HexToDec(12.3060, 2, &error); // [H] exactly 60 is no excess
    EXPECT_EQ(error, 0);
    // In this mode 12.3061 means 30.61 minutes, so the 61 that is too large as seconds is just a
    // pair of decimals.
    HexToDec(12.3061, 3, &error); // [H] D.MM has no seconds
    EXPECT_EQ(error, 0);
    // The error pointer may be null when the caller does not need the flag.
    EXPECT_NEAR(HexToDec(12.30, 3, nullptr), 12.5, 1e-12);
    EXPECT_NEAR(HexToDec(-12.3030, 2, nullptr), -12.508333333333333, 1e-12);
    EXPECT_NEAR(HexToDec(90.0, 1, nullptr), 100.0, 1e-12); // degrees to gon
    // Round trip over a grid of angles.
    for (double angle = 0.0; angle < 360.0; angle += 7.123) {
        // Eight decimals keep a ten-thousandth of a second, about 3e-8 degrees, which stays well
        // inside the 1e-6 allowed for the way back.
        const double hex = DecToHex(angle, 2, 8, 360);
        EXPECT_NEAR(HexToDec(hex, 2, nullptr), angle, 1e-6) << angle;
    }
}

TEST(KxNumbers, MeterToFeetAndCelsius)
{
    // Mode 2 writes the inches into the decimals: 1.1278 / 0.3048 is about 3.7001 feet, 0.7001 *
    // 12 is about 8.4 inches, and 8.4 / 100 behind the 3 gives 3.084. Mode 1 returns the decimal
    // feet as they are.
    EXPECT_NEAR(MeterToFeet(1.1278, 2), 3.084, 1e-4); // [P] 3 ft 8.4 in
    EXPECT_NEAR(MeterToFeet(1.1278, 1), 3.7001, 1e-4); // [P] about 3.7
    EXPECT_NEAR(MeterToFeet(-1.1278, 2), -3.084, 1e-4);
    EXPECT_EQ(MeterToFeet(0.3048, 0), 1.0);
    EXPECT_NEAR(GetCelsius(212.0), 100.0, 1e-4);
    EXPECT_NEAR(GetCelsius(32.0), 0.0, 1e-5);
    // The exact value would be -17.777..., so this pins the rounded constant in use; the two
    // checks above need a tolerance for the same reason.
    EXPECT_EQ(GetCelsius(0.0), -17.77778);
}

TEST(KxNumbers, ArcTanUnits)
{
    // A nonzero positive flag adds a full circle to a negative angle: -100 gon becomes 300. When
    // both arguments are tiny the answer is 0, although atan2 would give 135 degrees for 1e-19 and
    // -1e-19.
    struct Row
    {
        double y, x;
        // 0 is radians, 1 degrees, 2 gon.
        unsigned unit;
        int positive;
        double expected;
        double tolerance;
        const char* source;
    } rows[] = {
        {-1, 0, 2, 1, 300.0, 1e-6, "[P] gon, made positive"},
        {0, 0, 2, 1, 0.0, 0, "[P] both zero"},
        {1e-19, -1e-19, 1, 1, 0.0, 0, "[H] both tiny"},
        {1, 1, 1, 1, 45.0, 1e-6, "[H] degrees"},
        {1, 1, 2, 1, 50.0, 1e-6, "[H] gon"},
        {-1, -1, 2, 0, -150.0, 1e-6, "[H] not made positive"},
        {-1, -1, 2, 1, 250.0, 1e-6, "[H]"},
        {-1, 0, 1, 1, 270.0, 1e-6, "[H]"},
        {-1, 0, 0, 1, 4.71238898, 1e-8, "[H] radians + 6.283185306"},
        {-1, 0, 0, 0, -1.5707963267948966, 1e-15, "[H]"},
        {0, -1, 2, 1, 200.0, 1e-6, "[H]"},
    };
    for (const Row& row : rows) {
        const double angle = ArcTan(row.y, row.x, row.unit, row.positive);
        if (row.tolerance > 0)
            EXPECT_NEAR(angle, row.expected, row.tolerance) << row.source;
        else
            EXPECT_EQ(angle, row.expected) << row.source;
    }
    // The truncated constants are used, not exact pi: 100 gon comes out 6.8e-9 short.
    EXPECT_EQ(ArcTan(1, 0, 2, 0), std::atan2(1.0, 0.0) * 63.66197723);
    EXPECT_NE(ArcTan(1, 0, 2, 0), 100.0);
}

TEST(KxNumbers, GetAngleQuadrants)
{
    // Taken at full precision, while the expected values below mix it with 3.141592653 and
    // 6.283185306. The tolerance of 1e-12 is fine enough to tell which constant a quadrant uses,
    // as the short one is about 6e-10 off.
    const double pi = std::acos(-1.0);
    struct Row
    {
        double x2, y2;
        double expected;
    } rows[] = {
        {1, 0, 0.0},
        {1, 1, pi / 4},
        {0, 1, pi / 2},
        {-1, 1, 3.141592653 - pi / 4},
        {-1, 0, 3.141592653},
        {-1, -1, pi / 4 + 3.141592653},
        {0, -1, 6.283185306 - pi / 2},
        {1, -1, 6.283185306 - pi / 4},
    };
    // The angle runs counterclockwise from the positive x axis and stays between 0 and a full
    // circle. The first point is away from the origin, so a function that forgot to take the
    // difference would fail.
    for (const Row& row : rows)
        EXPECT_NEAR(GetAngle(10, 20, 10 + row.x2, 20 + row.y2), row.expected, 1e-12) << row.x2 << "," << row.y2;
    EXPECT_EQ(GetAngle(1, 1, 1 + 1e-9, 1), 0.0);
}

// ---------------------------------------------------------------------------------------------
// Locale independence: a German LC_NUMERIC (decimal comma) changes nothing.

namespace
{
// Switches LC_NUMERIC to German (decimal comma). When the system has no German locale, a minimal
// one (LC_NUMERIC only) is compiled into a private folder with glibc's localedef; nothing of the
// system changes. Returns false when neither is possible here.
bool SwitchToGermanNumeric(QTemporaryDir& folder)
{
    // A null result means the locale is not installed, and the current setting is then unchanged,
    // so the attempt below starts from the same state.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        return true;
    QFile source(folder.filePath(QStringLiteral("de_numeric.src")));
    if (!source.open(QIODevice::WriteOnly))
        return false;
    // Only the numeric category is defined, with a comma as decimal point, because no other
    // category is switched by this test.
    source.write("comment_char %\nescape_char /\nLC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\n"
                 "grouping 3;3\nEND LC_NUMERIC\n");
    // Closing writes out buffered data; localedef opens the file by name and must find it
    // complete.
    source.close();
    QProcess localedef;
    // The option -c makes localedef write its output despite warnings, which the categories absent
    // from this source would cause.
    localedef.start(QStringLiteral("localedef"), {QStringLiteral("-c"), QStringLiteral("-i"), source.fileName(),
                                                  QStringLiteral("-f"), QStringLiteral("ISO-8859-1"),
                                                  folder.filePath(QStringLiteral("de_DE"))});
    // Also false when the program cannot be started at all. Whether a usable locale came out of it
    // is settled by setlocale below.
    if (!localedef.waitForFinished(60000))
        return false;
    // glibc looks up locales in this folder while the variable is set, so the name de_DE finds the
    // one just compiled. It has to be set before setlocale and is taken away right after.
    setenv("LOCPATH", folder.path().toLocal8Bit().constData(), 1);
    const bool ok = std::setlocale(LC_NUMERIC, "de_DE") != nullptr;
    unsetenv("LOCPATH");
    return ok;
}
} // namespace

TEST(KxNumbers, ResultsDoNotDependOnTheLocale)
{
    // Declared in the test and not in the helper, so the compiled locale stays on disk while it is
    // in use.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const bool german = SwitchToGermanNumeric(folder);
    // Without such a locale the checks below would prove nothing, so the test is reported as
    // skipped and not as passed.
    if (!german)
        GTEST_SKIP() << "no German locale can be made here (localedef and /usr/share/i18n/locales/de_DE)";
    char check[16];
    // Shows that printf really writes a comma now. If the switch had no effect, everything below
    // would pass for the wrong reason.
    std::snprintf(check, sizeof check, "%.1f", 1.5);
    EXPECT_STREQ(check, "1,5") << "the German locale is active";

    int code = -1;
    EXPECT_EQ(GetDouble(u"1.5", 0, 0, 0, &code), 1.5);
    EXPECT_EQ(code, 0);
    // Under a decimal comma the text "1,5" must still read as 15 with code 2: whether a comma is
    // allowed depends on the argument alone.
    EXPECT_EQ(GetDouble(u"1,5", 0, 0, 0, &code), 15.0);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(GetDoubleExp(u"1.5E3", 0, 0, 0, &code), 1500.0);
    EXPECT_EQ(FormatDouble(1234.5, 2), QStringLiteral("1234.50"));
    EXPECT_EQ(FormatDouble(2.0, 2, 0, 3), QStringLiteral("2.0"));
    EXPECT_EQ(WriteDouble(12.345, u"##.##").text, QStringLiteral("12.35"));
    EXPECT_EQ(WriteDouble(2.5, u"#", 2).text, QStringLiteral("2"));
    EXPECT_EQ(GetInclinationOfString(QStringLiteral("1:50")), 0.02);

    // The locale belongs to the whole process, so tests that run later would otherwise print and
    // parse with a comma.
    std::setlocale(LC_NUMERIC, "C");
}
