// KxStdFile: the native record line (FormatLine, ScanLine), the static helpers, the comment block and
// the progress estimate.
//
// Expected lines are built column by column from the layout table of the native files (name 0-15,
// "-" at 16, digit 17, "." at 18, x 19-31, y 33-45, z 47-58, "|" at 60; decimal points at 31 - d0,
// 45 - d0, 58 - d1 for point files), with the numbers written by hand, so that they do not depend on
// the formatter under test.

#include "KxRecordingApp.h"
#include "app/ui/KxCoreApp.h"
#include "points/KxCoorRecord.h"
#include "points/KxPointArray.h"
#include "objects/KxObjectTypes.h"
#include "stdfile/KxObjInfoText.h"
#include "stdfile/KxProfileFile.h"
#include "stdfile/KxStdFile.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
/// A line of blanks with the texts placed at their columns, trailing blanks removed.
QString Cols(std::initializer_list<std::pair<int, const char*>> parts)
{
    // The line begins at full length, and each replace overwrites as many characters as it
    // inserts, so later columns do not shift. {12, "1002"} fills columns 12 to 15.
    QString line(KxStdFile::kLineLength, u' ');
    for (const auto& [at, text] : parts) {
        const QString t = QString::fromUtf8(text);
        line.replace(at, t.size(), t);
    }
    // Format cuts its result in the same way, so expected and formatted lines can be compared
    // directly. A line of blanks alone ends up empty.
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

/// A 16-character right-aligned name.
std::u16string NameStdFile(const char* name)
{
    // "1001" becomes twelve blanks and the four digits. rightJustified does not cut by default, so
    // a longer name would stay longer than the field.
    return QString::fromUtf8(name).rightJustified(KxStdFile::kNameLength, u' ').toStdU16String();
}

tag_OBJINFO Info(const char* text)
{
    // The code stands before the first bar and the attributes behind it, as in "GEB|A1".
    tag_OBJINFO info;
    KxObjInfoText::FromString(QString::fromUtf8(text), &info, 0);
    return info;
}

// One call of FormatLine and the line it must give. The cases share this struct with Format, which
// turns the plain C strings into the types FormatLine takes.
struct FormatCase
{
    const char* what;
    // Set on the application before the call; it is not an argument of FormatLine.
    int precision;
    int type;
    const char* name;
    double x, y, z;
    // For points, 1 alone is a provisional position, 3 a full one, and 4 adds the height: 7 prints
    // digit 7, while 1 prints digit 0. Bit 0x20 makes the line a header with "-" before the digit,
    // so 0x21 prints "-1".
    std::uint32_t validity;
    const char* info;
    const char* text;
    // Without trailing blanks, as Cols and Format give it.
    QString expected;
};

QString Format(const FormatCase& c, int* result = nullptr)
{
    // FormatLine fills the whole buffer with text and blanks. It is read back by its length, not
    // up to a terminating zero.
    char16_t buffer[KxStdFile::kLineLength];
    const std::u16string name = NameStdFile(c.name);
    const tag_OBJINFO info = Info(c.info);
    const QString text = QString::fromUtf8(c.text);
    const int ok = KxStdFile::FormatLine(name.c_str(), c.x, c.y, c.z, c.validity, &info, &text, buffer, c.type);
    // The result is optional because most callers only compare the line.
    if (result)
        *result = ok;
    QString line = QString::fromUtf16(buffer, KxStdFile::kLineLength);
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

class KxStdFileTest : public ::testing::Test
{
protected:
    // Created anew for each test, so precision, settings and the report log never carry over from
    // one test to another.
    KxRecordingApp app;
};
} // namespace

// Each case fixes one rule of the layout. In the first, 3512060.5 with 4 decimals takes 12
// characters and is right-aligned in columns 19 to 31, which puts its decimal point at 31 - 4 =
// 27.
TEST_F(KxStdFileTest, FormatLinePutsEveryValueIntoItsColumnByType)
{
    // Two cases involve more than columns. 32512060.123456 with 5 decimals needs 14 characters, so
    // it drops to 4 and fills 13 as "32512060.1235". The angle 10.5959999999996 holds degrees,
    // minutes and seconds; at 9 decimals its seconds round to 60, which carries through the
    // minutes and gives 11.000000000.
    const FormatCase cases[] = {
        {"point with position and height", 0, 0, "1001", 3512060.5, 5805930.25, 45.123, 7, "GEB|A1", "",
         QStringLiteral("            1001 7  3512060.5000  5805930.2500     45.12300 |GEB|A1")},
        {"position without height: no z", 0, 0, "1002", 3512070.0, 5805940.0, 99.0, 3, "", "",
         Cols({{12, "1002"}, {17, "3"}, {19, " 3512070.0000"}, {33, " 5805940.0000"}, {60, "|"}})},
        {"provisional position: digit 0", 0, 0, "A1", 12.34, 56.78, 0, 1, "MAST", "",
         Cols({{14, "A1"}, {17, "0"}, {19, "      12.3400"}, {33, "      56.7800"}, {60, "|MAST"}})},
        {"height only: digit 4", 0, 9, "H", -1.5, 2.25, -3.5, 4, "", "",
         Cols({{15, "H"}, {17, "4"}, {19, "      -1.5000"}, {33, "       2.2500"}, {47, "    -3.50000"}, {60, "|"}})},
        {"line header", 0, 6, "L1", 0, 0, 0, 0x21, "ZAUN|Holz", "",
         Cols({{14, "L1"}, {16, "-1"}, {60, "|ZAUN|Holz"}})},
        {"arc record: radius with d0 + 2 decimals, arc type with d0", 0, 6, "", 12.5, 1.0, 0, 1, "ZAUN", "",
         Cols({{17, "0"}, {19, "    12.500000"}, {33, "       1.0000"}, {60, "|ZAUN"}})},
        {"lab precision: an 8-digit easting gives up decimals to fit 13 characters", 1, 0, "P", 32512060.123456,
         5805930.5, 1.0, 7, "", "",
         Cols({{15, "P"}, {17, "7"}, {19, "32512060.1235"}, {33, "5805930.50000"}, {47, "    1.000000"}, {60, "|"}})},
        {"geographic point: 9 decimals, a 60 in the seconds is carried", 0, 1, "G1", 10.5959999999996,
         52.3012345, 123.456784, 7, "", "",
         Cols({{14, "G1"}, {17, "7"}, {19, " 11.000000000"}, {33, " 52.301234500"}, {47, "   123.45678"}, {60, "|"}})},
        {"geocentric point without height: digit 0", 0, 4, "S1", 3800000.12344, 600000.5678, 5000000.9, 3, "", "",
         Cols({{14, "S1"}, {17, "0"}, {19, " 3800000.1234"}, {33, "  600000.5678"}, {60, "|"}})},
        {"geocentric point complete: digit 7, z with 4 decimals", 0, 4, "S2", 1.0, 2.0, 5000000.9012, 7, "", "",
         Cols({{14, "S2"}, {17, "7"}, {19, "       1.0000"}, {33, "       2.0000"}, {47, "5000000.9012"}, {60, "|"}})},
        {"observation with bit 8 and a position bit: digit 9, text at 59, info at 96", 0, 3, "7", 123.4567, 98.76543,
         -0.12345, 10, "OB", "Messung",
         Cols({{15, "7"}, {17, "9"}, {19, "     123.4567"}, {33, "     98.76543"}, {47, "    -0.12345"}, {59, "Messung"},
               {96, "|OB"}})},
        {"observation header with bit 0x10: a point at 18", 0, 3, "ST1", 0, 0, 0, 0x20 | 0x10 | 2, "", "",
         Cols({{13, "ST1"}, {16, "-2."}, {60, "|"}})},
        {"GNSS reference header carries its values", 0, 5, "REF", 1.5, 2.5, 3.5, 0x20 | 7, "", "",
         Cols({{13, "REF"}, {16, "-7"}, {19, "       1.5000"}, {33, "       2.5000"}, {47, "      3.5000"}, {60, "|"}})},
        {"vertex record of a point: the name alone", 0, 7, "1001", 0, 0, 0, 4, "GEB", "", Cols({{12, "1001"}})},
        {"vertex radius of 0.000001 is not written", 0, 7, "", 0.000001, 1.0, 0, 1, "", "", QString()},
        {"vertex arc: radius and arc type", 0, 7, "", -25.0, 1.0, 0, 1, "", "",
         Cols({{17, "0"}, {19, "   -25.000000"}, {33, "       1.0000"}})},
        {"vertex arc without arc type", 0, 7, "", 25.0, 0.4, 0, 1, "", "", Cols({{17, "0"}, {19, "    25.000000"}})},
        {"vertex header", 0, 7, "L1", 0, 0, 0, 0x21, "ZAUN", "", Cols({{14, "L1"}, {16, "-1"}, {60, "|ZAUN"}})},
        {"profile header of kind 2 with an offset of 0.00005 carries no value", 0, 2, "A1", 0.00005, 0, 0, 0x22, "X",
         "", Cols({{14, "A1"}, {16, "-2"}})},
        {"profile header of kind 2", 0, 2, "A1", 12.5, 0, 0, 0x22, "X", "",
         Cols({{14, "A1"}, {16, "-2"}, {19, "      12.5000"}})},
        {"profile header of kind 4 carries offset and station", 0, 2, "A1", -3.5, 100.0, 0, 0x24, "", "",
         Cols({{14, "A1"}, {16, "-4"}, {19, "      -3.5000"}, {33, "     100.0000"}})},
        {"lane line: text at 17 and 64, offset in 21-31", 0, 2, "A1", 3.5, 100.0, 0.25, 0x20, "", "R001rechts",
         Cols({{14, "A1"}, {16, "-R001"}, {21, "     3.5000"}, {33, "     100.0000"}, {47, "     0.25000"},
               {64, "rechts"}})},
        {"profile point", 0, 2, "P1", -2.0, 100.0, 101.234, 7, "BOR", "",
         Cols({{14, "P1"}, {17, "7"}, {19, "      -2.0000"}, {33, "     100.0000"}, {47, "   101.23400"}, {60, "|BOR"}})},
        {"profile point with coordinates: digit 0, point file decimals, z always", 1, 2, "P2", 3512060.5, 5805930.25,
         45.0, 1, "", "",
         Cols({{14, "P2"}, {17, "0"}, {19, "3512060.50000"}, {33, "5805930.25000"}, {47, "   45.000000"}, {60, "|"}})},
    };
    for (const FormatCase& c : cases) {
        // The precision belongs to the application and would stay in force from the case before,
        // so it is set for every case, including those that use 0.
        app.SetPrecision(c.precision);
        EXPECT_EQ(Format(c), c.expected) << c.what;
    }
}

// 1e14 has 15 digits, and the point and 4 decimals bring it to 20 characters. Even without
// decimals it exceeds the 13 columns, so giving up decimals as for the 8-digit easting cannot
// help.
TEST_F(KxStdFileTest, ANumberTooLongForItsColumnIsReportedAsNotFitting)
{
    const FormatCase tooLong = {"", 0, 0, "X", 1e14, 0, 0, 3, "", "", QString()};
    int ok = 1;
    const QString line = Format(tooLong, &ok);
    EXPECT_EQ(ok, 0);
    // Columns 19 to 31 hold x. Asterisks mark the overflow there instead of a cut number that
    // would look valid.
    EXPECT_TRUE(line.mid(19, 13).contains(u'*')) << line.toStdString();
}

TEST_F(KxStdFileTest, AnObjectInfoLongerThanTheLineIsCutWithMessage5607)
{
    // 1100 characters are more than the 1024 named in the message, even before the columns in
    // front of the object info are counted.
    const std::string attributes(1100, 'a');
    char16_t buffer[KxStdFile::kLineLength];
    const std::u16string name = NameStdFile("K9");
    tag_OBJINFO info = Info("CODE");
    // The attributes are set directly, so the long text does not depend on the parsing done by
    // Info.
    info.attributes = QString::fromStdString(attributes);
    EXPECT_EQ(KxStdFile::FormatLine(name.c_str(), 1, 2, 3, 3, &info, nullptr, buffer, 0), 0);
    // The cut text runs up to the last character but one, and the last stays blank. The two checks
    // together fix the exact place of the cut.
    EXPECT_EQ(buffer[KxStdFile::kLineLength - 2], u'a');
    EXPECT_EQ(buffer[KxStdFile::kLineLength - 1], u' ');
    // The log is read through this pointer, so the test has to stop here if there is none. The
    // message gives the name without its padding.
    ASSERT_NE(app.reports, nullptr);
    EXPECT_TRUE(app.reports->log.contains(QString::fromUtf8(
        "Error 1 StdFile: Die Zeile für K9 ist länger als 1024 Zeichen und wird für die Ausgabe abgeschnitten.")));
}

namespace
{
// The expected result of reading one line: the decoded validity, the three values, and whether a
// number was malformed.
struct ScanCase
{
    const char* what;
    int type;
    QString line;
    std::uint32_t validity;
    double x, y, z;
    // True for a format error. ScanLine answers the opposite way round from FormatLine, which
    // returns 0 when something did not fit.
    bool error;
};
} // namespace

// The digit has a different meaning for each line type, and the table shows the same digit under
// several: 5 is no point digit and reads 0, but stays 5 in a profile. Digit 0 reads as 1 for a
// point, the reverse of what FormatLine writes.
TEST_F(KxStdFileTest, ScanLineReadsValuesAndDecodesTheDigitByType)
{
    const QString point = QStringLiteral("            1001 7  3512060.5000  5805930.2500     45.12300 |GEB|A1");
    // A malformed number still gives a value: the letter in "12a.5" is passed over and the result
    // is 12.5, with the error reported beside it. Type 9 gives the same 12.5 and reports no error
    // for x and y, but still reports one for z.
    const ScanCase cases[] = {
        {"point 7", 0, point, 7, 3512060.5, 5805930.25, 45.123, false},
        {"digit 0 reads as provisional position", 0, Cols({{15, "A"}, {17, "0"}, {19, "1.5"}, {33, "2.5"}}), 1, 1.5,
         2.5, 0, false},
        {"digit 5 is not a point digit", 0, Cols({{15, "A"}, {17, "5"}}), 0, 0, 0, 0, false},
        {"profile digit 1 to 7 as it stands", 2, Cols({{15, "A"}, {17, "5"}}), 5, 0, 0, 0, false},
        {"profile digit 0 reads 0", 2, Cols({{15, "A"}, {17, "0"}}), 0, 0, 0, 0, false},
        {"profile header digits 1 to 4", 2, Cols({{15, "A"}, {16, "-3"}}), 0x23, 0, 0, 0, false},
        {"profile header digit 5 reads 0", 2, Cols({{15, "A"}, {16, "-5"}}), 0x20, 0, 0, 0, false},
        {"observation digit 9 reads 10", 3, Cols({{15, "A"}, {17, "9"}}), 10, 0, 0, 0, false},
        {"observation digit 8", 3, Cols({{15, "A"}, {17, "8"}}), 8, 0, 0, 0, false},
        {"observation header with a point at 18", 3, Cols({{15, "A"}, {16, "-2."}}), 0x32, 0, 0, 0, false},
        {"vertex name alone reads 4", 7, Cols({{12, "1001"}}), 4, 0, 0, 0, false},
        {"vertex arc reads 1", 7, Cols({{17, "0"}, {19, "12.5"}}), 1, 12.5, 0, 0, false},
        {"vertex header keeps its digit", 7, Cols({{14, "L1"}, {16, "-1"}}), 0x21, 0, 0, 0, false},
        {"line header digit 0 reads 0", 6, Cols({{14, "L1"}, {16, "-0"}}), 0x20, 0, 0, 0, false},
        {"GNSS reference header digit 7", 5, Cols({{14, "R"}, {16, "-7"}}), 0x27, 0, 0, 0, false},
        {"comment reads 0", 0, Cols({{0, "!"}, {16, "-7"}}), 0, 0, 0, 0, false},
        {"a letter in x is a number-format error", 0, Cols({{15, "A"}, {17, "7"}, {19, "12a.5"}}), 7, 12.5, 0, 0,
         true},
        {"type 9 ignores errors in x and y", 9, Cols({{15, "A"}, {17, "7"}, {19, "12a.5"}, {33, "x"}}), 7, 12.5, 0, 0,
         false},
        {"type 9 still finds errors in z", 9, Cols({{15, "A"}, {17, "7"}, {47, "4x"}}), 7, 0, 0, 4, true},
    };
    for (const ScanCase& c : cases) {
        // None of these start values is expected by any case, so an output that ScanLine leaves
        // untouched fails the comparison.
        std::uint32_t validity = 99;
        double x = -1, y = -1, z = -1;
        // QString::utf16 returns a zero-terminated array of unsigned short; the cast gives it the
        // character type that ScanLine takes.
        const bool error = KxStdFile::ScanLine(reinterpret_cast<const char16_t*>(c.line.utf16()), &validity, &x, &y,
                                               &z, nullptr, nullptr, c.type);
        EXPECT_EQ(validity, c.validity) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_NEAR(x, c.x, 1e-9) << c.what;
        EXPECT_NEAR(y, c.y, 1e-9) << c.what;
        EXPECT_NEAR(z, c.z, 1e-9) << c.what;
    }
}

// Four lines go through one reader with different types, because the type decides where text and
// object info stand. Unwanted outputs are passed as null.
TEST_F(KxStdFileTest, ScanLineReadsTheObjectInfoAndExtraTexts)
{
    tag_OBJINFO info;
    QString text;
    const QString point = QStringLiteral("            1001 7  3512060.5000  5805930.2500     45.12300 |GEB|A1|");
    KxStdFile::ScanLine(reinterpret_cast<const char16_t*>(point.utf16()), nullptr, nullptr, nullptr, nullptr, &info,
                        &text, 0);
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QStringLiteral("GEB"));
    // The bar that closes the line is not part of the attributes.
    EXPECT_EQ(info.attributes, QStringLiteral("A1"));
    EXPECT_TRUE(text.isEmpty());

    // An older form of the object info: no bar at column 60, but a numeric code followed by its
    // text. The code loses its leading zeros, "0012" becoming "12", and the text comes back with a
    // bar behind it.
    const QString oldBlock = Cols({{15, "A"}, {17, "7"}, {60, "0012 Wert"}});
    KxStdFile::ScanLine(reinterpret_cast<const char16_t*>(oldBlock.utf16()), nullptr, nullptr, nullptr, nullptr, &info,
                        nullptr, 0);
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QStringLiteral("12"));
    EXPECT_EQ(info.attributes, QStringLiteral("Wert|"));

    // Observations (type 3) keep a free text from column 59 and have their object info behind the
    // bar at column 96, not at column 60.
    const QString observation = Cols({{15, "7"}, {17, "3"}, {59, "Messung"}, {96, "|OB"}});
    KxStdFile::ScanLine(reinterpret_cast<const char16_t*>(observation.utf16()), nullptr, nullptr, nullptr, nullptr,
                        &info, &text, 3);
    EXPECT_EQ(text, QStringLiteral("Messung"));
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QStringLiteral("OB"));

    // A lane line (type 2) stores its text in two places, "R001" from column 17 and "rechts" from
    // column 64. Reading joins them, which reverses the split made by FormatLine. Its offset is
    // taken from columns 21 to 31.
    const QString lane = Cols({{14, "A1"}, {16, "-R001"}, {21, "     3.5000"}, {64, "rechts"}});
    double x = 0;
    KxStdFile::ScanLine(reinterpret_cast<const char16_t*>(lane.utf16()), nullptr, &x, nullptr, nullptr, nullptr, &text,
                        2);
    EXPECT_EQ(text, QStringLiteral("R001rechts"));
    EXPECT_DOUBLE_EQ(x, 3.5);
}

// The literal has 18 characters and ends with the digit at column 17. The reader must stop at the
// terminating zero: the missing value columns count as blank, which gives 0 and no format error,
// and the object info has no type.
TEST_F(KxStdFileTest, ScanLineOfAShortLineReadsBlanksBeyondItsEnd)
{
    const char16_t line[] = u"            1001 7";
    std::uint32_t validity = 0;
    double x = -1, z = -1;
    tag_OBJINFO info;
    EXPECT_FALSE(KxStdFile::ScanLine(line, &validity, &x, nullptr, &z, &info, nullptr, 0));
    EXPECT_EQ(validity, 7u);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(z, 0.0);
    EXPECT_EQ(info.pObjType, nullptr);
}

// AdaptName works in place on a field of 16 characters. A forbidden character becomes a blank
// before the name is moved to the right: "x;y?z," turns into "x y z", since the blank left by the
// comma is at the end and drops out, while blanks inside the name stay.
TEST(KxPointArrayNames, AdaptNameRightJustifiesAndReplacesForbiddenCharacters)
{
    const struct
    {
        const char16_t* name;
        // With 0 a blank name is replaced by "NN", with 1 it stays blank. The last case shows that
        // a name made only of forbidden characters counts as blank as well.
        int keepEmpty;
        const char16_t* expected;
    } cases[] = {
        {u"A1              ", 0, u"              A1"},
        {u"A 1*            ", 0, u"             A 1"},
        {u"x;y?z,          ", 0, u"           x y z"},
        {u"            1001", 0, u"            1001"},
        {u"                ", 0, u"              NN"},
        {u"                ", 1, u"                "},
        {u"\t*\x01             ", 0, u"              NN"},
    };
    for (const auto& c : cases) {
        // The literals are constant, so the name is copied into a string that may be changed.
        std::u16string name(c.name);
        KxPointArray::AdaptName(name.data(), c.keepEmpty);
        EXPECT_EQ(QString::fromStdU16String(name), QString::fromUtf16(c.expected)) << QString::fromUtf16(c.name).toStdString();
    }
}

// Points need both position bits: 7 gives 3 and 4, but 5 gives only the height, because bit 1
// alone is no position. Observations keep the three bits apart, so there 5 gives 1, 0 and 4.
TEST(KxStdFileHelpers, ValidityDecodersSplitTheDigitIntoItsBits)
{
    const struct
    {
        char16_t digit;
        short position, height;
    } cor[] = {{u'7', 3, 4}, {u'3', 3, 0}, {u'4', 0, 4}, {u'1', 0, 0}, {u'5', 0, 4}, {u'9', 0, 0}, {u'x', 0, 0}};
    for (const auto& c : cor) {
        short position = -1, height = -1;
        KxStdFile::GetCorValidity(c.digit, &position, &height);
        EXPECT_EQ(position, c.position) << char(c.digit);
        EXPECT_EQ(height, c.height) << char(c.digit);
    }
    const struct
    {
        char16_t digit;
        // Digit 9 gives only the second value and digit 8 none. This agrees with ScanLine, which
        // reads 9 as 10, that is bit 8 together with bit 2.
        short first, second, third;
    } obs[] = {{u'7', 1, 2, 4}, {u'8', 0, 0, 0}, {u'9', 0, 2, 0}, {u'5', 1, 0, 4}, {u'-', 0, 0, 0}};
    for (const auto& c : obs) {
        // The start value -1 is no valid result, so the checks also show that each output is
        // written, even when it is 0.
        short a = -1, b = -1, d = -1;
        KxStdFile::GetObsValidity(c.digit, &a, &b, &d);
        EXPECT_EQ(a, c.first) << char(c.digit);
        EXPECT_EQ(b, c.second) << char(c.digit);
        EXPECT_EQ(d, c.third) << char(c.digit);
    }
}

// The text counts columns from 1 with both ends included; the result is an index from 0 and a
// length. "13-24" gives 13 - 1 = 12 and 24 - 13 + 1 = 12, and a single column such as "37" gives
// index 36 and length 1.
TEST(KxStdFileHelpers, GetPosLenParsesColumnRanges)
{
    const struct
    {
        const char* text;
        // The first column is -1 for any text that gives no range. The length tells the reasons
        // apart: 0 for an empty text, -1 for a reversed or too large range. 32767 is the last
        // column accepted, and 4294967297 is 2^32 + 1, which would turn into column 1 if it were
        // cut to 32 bits.
        int first, length;
    } cases[] = {{"13-24", 12, 12}, {"13,24", 12, 12}, {"13.24", 12, 12}, {"13/24", 12, 12}, {"37", 36, 1},
                 {"24-13", -1, -1}, {"", -1, 0},       {"5-5", 4, 1},
                 // Columns no line reaches are refused (templates are padded to the widest column;
                 // beyond the int range the column was cut).
                 {"0-2147483647", -1, -1}, {"4294967297", -1, -1}, {"1-4294967297", -1, -1},
                 {"32768", -1, -1}, {"1-32767", 0, 32767}, {"32767", 32766, 1}};
    for (const auto& c : cases) {
        int length = 99;
        EXPECT_EQ(KxStdFile::GetPosLen(QString::fromUtf8(c.text), &length), c.first) << c.text;
        EXPECT_EQ(length, c.length) << c.text;
    }
}

TEST_F(KxStdFileTest, NumberFormattersUseTheQuantitysDecimals)
{
    // With 1 as the second argument the value is put in brackets and keeps one decimal, with 3 it
    // has its full four. The brackets depend on the decimal sign: round ones with a point, square
    // ones with a comma.
    EXPECT_EQ(KxStdFile::FormatX(12.34, 1, 0, u'.', 0), QStringLiteral("(12.3)"));
    EXPECT_EQ(KxStdFile::FormatX(12.34, 1, 0, u',', 0), QStringLiteral("[12,3]"));
    EXPECT_EQ(KxStdFile::FormatY(12.34, 3, 0, u'.', 0), QStringLiteral("12.3400"));
    EXPECT_EQ(KxStdFile::FormatDist(12.5, 0, u',', 0), QStringLiteral("12,5000"));
    EXPECT_EQ(KxStdFile::FormatDist(12.5, 1, u'.', 2), QStringLiteral("12.5"));
    // The decimal point stays even when no decimal is left behind it.
    EXPECT_EQ(KxStdFile::FormatAngle(100.0, 0, u'.', 9), QStringLiteral("100."));
    EXPECT_EQ(KxStdFile::FormatDeltaH(-0.5, 7, u'.', 0), QStringLiteral("-0"));
    EXPECT_EQ(KxStdFile::FormatGPS(1.23456, 0, u'.', 0), QStringLiteral("1.2346"));
    // The number of decimals comes from the application's precision, so the same call now gives
    // six. This stands last because the setting stays in force for the rest of the test.
    app.SetPrecision(1);
    EXPECT_EQ(KxStdFile::FormatAngle(1.0, 0, u'.', 0), QStringLiteral("1.000000"));
}

namespace
{
/// A point file that exposes the progress operations and reports its progress to a recording feedback.
/// The feedback outlives the file: the file's destructor ends the progress it showed.
struct ProgressFeedbackHolder
{
    KxRecordingFeedback m_feedback;
};

// Bases are constructed in the order they are listed and destroyed in reverse. With the holder
// first, the feedback exists before KxStdFile and is still there when the KxStdFile destructor
// runs. As an ordinary member it would already be destroyed by then.
class ProgressFile : private ProgressFeedbackHolder, public KxStdFile
{
public:
    // The feedback is a finished object at this point, since its base was constructed first.
    ProgressFile() { SetFeedback(&m_feedback); }
    using KxStdFile::SetEstimatedSize;
    using KxStdFile::ShowProgress;
    // These accessors, like the using declarations above, open up parts of KxStdFile so that the
    // test can follow the estimate directly.
    double Estimate() const { return m_dEstimatedSize; }
    double Current() const { return m_dCurrentSize; }
    /// True once the progress is shown (reported to the feedback).
    bool HasPane() const { return !m_feedback.Percents().isEmpty(); }
};
} // namespace

TEST_F(KxStdFileTest, ProgressGrowsAnExceededEstimateByDoublingSteps)
{
    ProgressFile file;
    file.SetShowDialog(0);
    file.SetEstimatedSize(100);
    // 500 is far beyond the estimate of 100, yet in batch mode the call only answers 1, which
    // means go on.
    EXPECT_EQ(file.ShowProgress(500), 1);
    EXPECT_FALSE(file.HasPane()) << "batch mode shows no pane";

    file.SetShowDialog(1);
    // An unknown size of 0 is replaced by one million, so a percentage can always be formed.
    file.SetEstimatedSize(0);
    EXPECT_EQ(file.Estimate(), 1000000.0);
    file.SetEstimatedSize(100);
    EXPECT_EQ(file.ShowProgress(1), 1);
    EXPECT_FALSE(file.HasPane()) << "1 % of the estimate";
    // Together with the 1 from before, ten steps of 10 make 101. That passes the threshold for
    // showing the progress and, with the last step, the estimate of 100 itself.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(file.ShowProgress(10), 1);
    EXPECT_TRUE(file.HasPane());
    EXPECT_EQ(file.Estimate(), 1000100.0) << "passing 100 adds one million";
    // A new estimate also starts the growth steps afresh. 150 passes 100 and adds one million,
    // giving 1000100; a further million passes that and adds two, giving 3000100.
    file.SetEstimatedSize(100);
    file.ShowProgress(150);
    file.ShowProgress(1000000);
    EXPECT_EQ(file.Estimate(), 3000100.0) << "the second growth adds two million";
}

namespace
{
struct CommentCase
{
    // Selects the parts of the block: 0 writes a rule, the text, a rule, the column header and a
    // rule; 2 leaves out the first rule; 3 writes the text alone.
    int kind;
    // The line type decides on the column header: type 7 has none, and type 6 has a line for the
    // line name above the one for points.
    int type;
    QStringList lines;
};

QString Dash()
{
    // 86 characters in all, as long as the longest comment line, which is "! " and 84 characters
    // of text.
    return u'!' + QString(85, u'-');
}

const QString kPointHeader =
    QString::fromUtf8("!     Punkt-Name W    Rechtswert      Hochwert         Höhe |Objektart|Attribute...");
} // namespace

TEST_F(KxStdFileTest, SetCommentWritesTheBlockOfItsKind)
{
    // The value comes first and the number of the setting second. Setting 27 switches the comment
    // block on; with 0 nothing would be written.
    app.SetSetting(1, 27);
    const CommentCase cases[] = {
        {0, 0, {Dash(), QStringLiteral("! Zeile 1"), QStringLiteral("!"), QStringLiteral("! Zeile 3"), Dash(),
                kPointHeader, Dash()}},
        {2, 9, {QStringLiteral("! Zeile 1"), QStringLiteral("!"), QStringLiteral("! Zeile 3"), Dash(), kPointHeader,
                Dash()}},
        {3, 0, {QStringLiteral("! Zeile 1"), QStringLiteral("!"), QStringLiteral("! Zeile 3")}},
        {0, 7, {Dash(), QStringLiteral("! Zeile 1"), QStringLiteral("!"), QStringLiteral("! Zeile 3"), Dash()}},
        {2, 6, {QStringLiteral("! Zeile 1"), QStringLiteral("!"), QStringLiteral("! Zeile 3"), Dash(),
                QStringLiteral("!     Linienname-1                                          |Objektart|Attribute..."),
                kPointHeader, Dash()}},
    };
    QTemporaryDir dir;
    for (const CommentCase& c : cases) {
        const QString path = dir.filePath(QStringLiteral("c%1_%2.K").arg(c.kind).arg(c.type));
        KxStdFile file;
        // The type is set before SetComment is called, since the header lines depend on it.
        file.SetType(c.type);
        ASSERT_EQ(file.Open(path, 4), 1);
        // The text has an empty line in the middle. It is kept as a bare "!" with no blank behind
        // it, so the number of lines stays the same.
        EXPECT_EQ(file.SetComment(QStringLiteral("Zeile 1\r\n\r\nZeile 3"), c.kind, 0), 1);
        file.Close();
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(written.readAll());
        // The file is Latin-1, so the "ö" in the header is a single byte. The expected text goes
        // through the same encoding, and the last line ends with CR LF like the others.
        EXPECT_EQ(text, QString::fromLatin1(c.lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n"))
            << "kind " << c.kind << " type " << c.type;
    }
}

// Two conditions must both hold, the setting and a native type. Types 44 and 8 write nothing
// although comments are on, and type 7 writes its block.
TEST_F(KxStdFileTest, SetCommentWritesOnlyForNativeFilesWithCommentsOn)
{
    QTemporaryDir dir;
    const struct
    {
        int comment;
        int type;
        int lines;
    } cases[] = {{0, 0, 0}, {1, 44, 0}, {1, 8, 0}, {1, 7, 4}};
    for (const auto& c : cases) {
        app.SetSetting(c.comment, 27);
        const QString path = dir.filePath(QStringLiteral("n%1_%2.K").arg(c.comment).arg(c.type));
        KxStdFile file;
        file.SetType(c.type);
        ASSERT_EQ(file.Open(path, 4), 1);
        // The answer is 1 even when nothing is written, so a caller cannot learn from it whether
        // the block is in the file. The count of written lines shows the difference.
        EXPECT_EQ(file.SetComment(QStringLiteral("Text"), 1, 0), 1);
        EXPECT_EQ(file.WrittenLines(), c.lines) << c.type;
        file.Close();
    }
}

TEST_F(KxStdFileTest, TheGeneratorLineNamesProgramDateAndTime)
{
    // Date and time change with every run, so only the fixed words at the start, in the middle and
    // at the end are compared.
    const QString line = KxStdFile::GetCommentLine();
    EXPECT_TRUE(line.startsWith(QStringLiteral("Folgende Daten wurden von "))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral(" erzeugt."))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral(" am "))) << line.toStdString();
}

TEST_F(KxStdFileTest, LongCommentTextsAreWrappedAt84Characters)
{
    app.SetSetting(1, 27);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wrap.K"));
    KxStdFile file;
    ASSERT_EQ(file.Open(path, 4), 1);
    // Forty words of four letters with 39 blanks between them make 199 characters, which need at
    // least three lines of 84.
    const QString words = QStringLiteral("Wort ").repeated(40).trimmed();
    // Kind 3 writes the text without rules or header, so every line of the file belongs to the
    // wrapped text.
    EXPECT_EQ(file.SetComment(words, 3, 1), 1);
    file.Close();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(written.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    QString joined;
    for (const QString& line : lines) {
        EXPECT_LE(line.size(), 2 + 84) << line.toStdString();
        ASSERT_TRUE(line.startsWith(QStringLiteral("! ")));
        // Putting the lines together again with single blanks must give the original text; a word
        // lost, doubled or broken in two would show in the comparison below.
        joined += line.mid(2).trimmed() + u' ';
    }
    EXPECT_EQ(joined.trimmed(), words);
}

TEST_F(KxStdFileTest, AnAppendedCoordinateFileIsReplacedWholeAtClose)
{
    // The new records go behind a copy of the old ones: until Close the file holds exactly its old records.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alt.K"));
    {
        // The inner block closes the file, so the old record is on disk before it is opened for
        // appending.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt\r\n");
    }
    KxStdFile file;
    // Mode 5 appends, where 1 reads and 4 writes a new file.
    ASSERT_EQ(file.Open(path, 5), 1);
    // The qualified call takes the Write of the base class, which puts out a plain line of text.
    // The Write of KxStdFile takes a name and values and hides it.
    file.KxFile::Write(QStringLiteral("neu"), 0);
    QFile during(path);
    ASSERT_TRUE(during.open(QIODevice::ReadOnly));
    EXPECT_EQ(during.readAll(), QByteArray("alt\r\n"));
    // The handle is released before Close replaces the file; on Windows an open handle can prevent
    // that.
    during.close();
    EXPECT_EQ(file.Close(0), 1);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), QByteArray("alt\r\nneu\r\n"));
}

namespace
{
/// The records of a profile file's lines that are neither comment nor empty, read in batch mode.
std::vector<KxCoorRecord> StdFileTestRecords(const QString& path)
{
    std::vector<KxCoorRecord> records;
    KxProfileFile file;
    file.SetShowDialog(0);
    // A refused file gives an empty list, the same as a file without records. The tests use that
    // for the file that batch mode must refuse.
    if (!file.Open(path, 1))
        return records;
    for (std::int64_t line = 1;; ++line) {
        // A new record for each line keeps values of the line before from showing up in one that
        // sets only some of them.
        KxCoorRecord record;
        if (file.ReadRecord(line, record, 1) < 0)
            break;
        // The flags are asked for after the line was read, and lines marked as comment or empty
        // are passed over, so the result holds only true records.
        if (!(file.GetLineFlags(line) & (KxStdFile::kLineComment | KxStdFile::kLineEmpty)))
            records.push_back(record);
    }
    file.Close(1);
    return records;
}

/// The records of the bytes written as a profile file at `path`, and those of their copy written at `copy` (in
/// batch mode, as the records' own writer puts them).
std::pair<std::vector<KxCoorRecord>, std::vector<KxCoorRecord>> StdFileTestCopied(const QByteArray& bytes,
                                                                                 const QString& path,
                                                                                 const QString& copy)
{
    // The cases of a test share their paths. A copy left by the case before could otherwise be
    // read as the result of this one if writing fails.
    QFile::remove(copy);
    {
        QFile file(path);
        // If the source cannot be written in full, both lists come back empty.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return {};
    }
    const std::vector<KxCoorRecord> records = StdFileTestRecords(path);
    {
        KxProfileFile out;
        out.SetShowDialog(0);
        // The records already read are returned with an empty copy, so the comparison of the two
        // sizes fails unless there were no records to copy.
        if (out.Open(copy, 4) != 1)
            return {records, {}};
        for (const KxCoorRecord& r : records)
            out.Write(r.name, r.x, r.y, r.z, r.validity, &r.info, &r.text);
        // The copy is closed, and its object destroyed, before the file is read back below.
        out.Close(1);
    }
    return {records, StdFileTestRecords(copy)};
}
} // namespace

TEST_F(KxStdFileTest, ALineIsCheckedUpToItsFirstZeroCharacterAsItIsRead)
{
    // The reader takes a line's name and values up to its first zero character, the check took the whole line: a
    // line blank up to the zero became a record without name or values, which the writer gave back as a blank
    // line, and a header behind the zero a record the writer gave back as a point. The copy lost records.
    const QByteArray header("              A1-2       12.5000\r\n");
    // The columns count here as well: the name ends at column 15, the digit stands at 17 and the
    // value ends at 31.
    const QByteArray point("              P1 7       -2.0000\r\n");
    const struct
    {
        // The length 34 is given explicitly because the text contains a zero byte; without it
        // QByteArray would end the line there. In the first case the line is blank up to the zero,
        // so only the header and the point behind it remain as 2 records.
        QByteArray bytes;
        std::size_t records;
    } cases[] = {
        {QByteArray("       \0      A1-2       12.5000\r\n", 34) + header + point, 2},
        // The line holds no record of the layout up to its zero: batch mode refuses the file.
        {header + QByteArray("  A\0\x01         A1-2       12.5000\r\n", 34) + point, 0},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const auto [records, again] =
            StdFileTestCopied(c.bytes, dir.filePath(QStringLiteral("zero.6")), dir.filePath(QStringLiteral("copy.6")));
        // The bytes are shown as hex because a zero byte would cut off the failure message.
        EXPECT_EQ(records.size(), c.records) << c.bytes.toHex().constData();
        EXPECT_EQ(again.size(), records.size()) << c.bytes.toHex().constData();
    }
}

TEST_F(KxStdFileTest, ALoneCarriageReturnInAFileOfLfLinesEndsTheRecordAsItsCopyWould)
{
    // In a file of LF lines a lone CR is text; the CR LF copy the writer made ended the line there, so the copy
    // read a blank line as a record, or an attribute's tail as a line of its own, and lost or renamed records.
    const QByteArray header("              A1-2       12.5000\n");
    // This line ends with LF alone, which makes the files built from it files of LF lines.
    const struct
    {
        QByteArray bytes;
        // Header and point give 2. The first case has only a line end and a lone CR, so it holds
        // no record at all.
        std::size_t records;
        // The lone CR ends the record, so "|HZ01|a", CR, "b" keeps "HZ01|a", and the "b" is
        // neither part of the attribute nor a record of its own.
        QString info; // of the last record
    } cases[] = {
        {QByteArray("\n\r"), 0, QString()},
        {header + "              P1 7       -2.0000       10.0000      1.00000 |HZ01|a\rb\n", 2,
         QStringLiteral("HZ01|a")},
        {header + "              P2 3        1.0000        5.0000              |HZ01\r|c\n", 2,
         QStringLiteral("HZ01")},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const auto [records, again] =
            StdFileTestCopied(c.bytes, dir.filePath(QStringLiteral("lf.6")), dir.filePath(QStringLiteral("copy.6")));
        // An ASSERT, because the code below takes the last record and indexes both lists; with a
        // wrong count it would reach past their ends.
        ASSERT_EQ(records.size(), c.records) << c.bytes.toHex().constData();
        if (!records.empty()) {
            EXPECT_EQ(KxObjectTypes::ObjInfoToString(records.back().info), c.info) << c.bytes.toHex().constData();
        }
        ASSERT_EQ(again.size(), records.size()) << c.bytes.toHex().constData();
        for (std::size_t i = 0; i < records.size(); ++i) {
            // Names are compared over their full 16 characters, blanks included, so a name that
            // moved within its field would be found too.
            EXPECT_EQ(QString::fromUtf16(again[i].name, KxStdFile::kNameLength),
                      QString::fromUtf16(records[i].name, KxStdFile::kNameLength));
            EXPECT_EQ(KxObjectTypes::ObjInfoToString(again[i].info), KxObjectTypes::ObjInfoToString(records[i].info));
        }
    }
}
