// Topcon levelling files: a hand-written file converts byte for byte into its expected levelling file; a file
// whose first line is no job record gives nothing and no message; job records give the option table's entries by
// position and condition; the record decoders by unit code, item and position.
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "rawconv/KxNivTopconConverter.h"
#include "rawconv/KxRawReformatDriver.h"
#include "rawconv/KxTopconNivRecords.h"
#include "rawfile/KxNivFile.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QRegularExpression>
#include <string>

namespace kxnivtopcontest
{
// The base class provides the directory for the files and the report log; the feedback is a member
// because the driver is built anew for each conversion.
class KxNivTopconTest : public KxRawFileTest
{
protected:
    // Converts one file and returns the driver's result. The driver changes the list it is given,
    // and that list is local here, so a test that wants to see which files remain has to call the
    // driver itself.
    int Convert(const QString& source, const KxNivTopconOptions& options, const QString& zFile)
    {
        QStringList files{source};
        KxRawReformatDriver driver(feedback, &reports);
        return driver.ReformatNivTopcon(files, options, KxNivOptions(), {zFile, 4, 0, 0});
    }

    KxRecordingFeedback feedback;
};

TEST_F(KxNivTopconTest, HandWrittenFileGivesItsLevellingFile)
{
    const QString source = dir.filePath(QStringLiteral("LINE.LEV"));
    // The conversion runs on a copy in the test's directory, so the data file stays as it is.
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/topconniv/LINE.LEV")), source));
    const QString zFile = dir.filePath(QStringLiteral("OUT.Z"));

    ASSERT_EQ(Convert(source, KxNivTopconOptions(), zFile), 1);

    // The comparison is by bytes, so line ends and padding count too; the lines are printed only
    // when it fails.
    EXPECT_EQ(kxrawtest::Bytes(zFile), kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/topconniv/LINE.Z"))))
        << kxrawtest::Lines(zFile).join(u'\n').toStdString();
    EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'\n').toStdString();
}

TEST_F(KxNivTopconTest, FileWithoutJobRecordFirstGivesNothingAndNoMessage)
{
    // The second record is a normal reading, so it is the missing job record in front that keeps
    // the file from giving anything.
    const QString source = kxrawtest::WriteText(
        dir, QStringLiteral("X.LEV"), {QStringLiteral("x,02"), QStringLiteral("g,02,12345,2550,0,,,BM1")});
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);
    // The result is 1 although nothing was written, so it doesn't tell whether there is output;
    // the emptied list does.
    ASSERT_EQ(driver.ReformatNivTopcon(files, KxNivTopconOptions(), KxNivOptions(),
                                       {dir.filePath(QStringLiteral("X.Z")), 4, 0, 0}),
              1);
    EXPECT_TRUE(files.isEmpty()) << "the file wrote nothing";
    EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'\n').toStdString();
}

TEST_F(KxNivTopconTest, AReadingOfAnUnknownUnitCodeIsToldAndNotTaken)
{
    // The record with unit 0X is the third line, which the message has to name. The next one
    // differs in unit and point name only and shows that the conversion goes on after the rejected
    // reading.
    const QString source = kxrawtest::WriteText(
        dir, QStringLiteral("U.LEV"),
        {QStringLiteral("b,02,PROJ,x,0,2612191530"), QStringLiteral("g,02,12345,2550,0,,,BM1"),
         QStringLiteral("i,0X,23456,2550,0,,,P1"), QStringLiteral("i,02,23456,2550,0,,,P2")});
    const QString zFile = dir.filePath(QStringLiteral("U.Z"));
    ASSERT_EQ(Convert(source, KxNivTopconOptions(), zFile), 1);
    // Only the messages about the unit are counted; others in the log don't disturb the test.
    const QStringList warnings = reports.log.filter(QStringLiteral("unbekannt"));
    ASSERT_EQ(warnings.size(), 1) << reports.log.join(u'\n').toStdString();
    EXPECT_EQ(warnings[0], QStringLiteral("Error 2 NivFile: Messwertdatei %1, Zeile 3: Die Einheit 0X ist unbekannt; "
                                          "die Ablesung wird nicht übernommen.")
                               .arg(source));
    const QStringList lines = kxrawtest::Lines(zFile);
    EXPECT_TRUE(lines.filter(QStringLiteral("P1")).isEmpty()) << lines.join(u'\n').toStdString();
    EXPECT_FALSE(lines.filter(QStringLiteral("P2")).isEmpty()) << lines.join(u'\n').toStdString();
}

// The line number at position 1.01.04 (field 6, columns 1-4) of the job records whose field 7 holds 5 at its
// columns 1-1: only the second "b" record qualifies.
TEST_F(KxNivTopconTest, JobRecordsGiveTheirEntriesByPositionAndCondition)
{
    const QString source = kxrawtest::WriteText(
        dir, QStringLiteral("J.LEV"),
        {QStringLiteral("b,02,PRJ,,0,,L001,4"), QStringLiteral("g,02,12345,2550,0,,,BM1"),
         QStringLiteral("i,02,9876,2400,0,,,BM2"), QStringLiteral("b,02,PRJ,,0,,L002,5"),
         QStringLiteral("g,02,11111,3000,0,,,BM2"), QStringLiteral("i,02,14000,2000,0,,,BM3")});
    // Each entry of the levelling file has three options under the same index: where its text
    // stands, where the condition is read and which value it must have there. Here the condition
    // column holds 4 in the first job record and 5 in the second.
    KxNivTopconOptions options;
    options.positions[KxNivFile::kLineNumber] = KxTopconNivRecords::ParsePosition(QStringLiteral("1.01.04"), nullptr);
    options.conditionPositions[KxNivFile::kLineNumber] =
        KxTopconNivRecords::ParsePosition(QStringLiteral("2.01.01"), nullptr);
    options.conditionValues[KxNivFile::kLineNumber] = 5;
    const QString zFile = dir.filePath(QStringLiteral("J.Z"));

    ASSERT_EQ(Convert(source, options, zFile), 1);

    const QStringList lines = kxrawtest::Lines(zFile);
    // The pattern skips four characters and a space and then matches the two-digit code of the
    // line, here 15. Both job records give a 04 line below, so the condition holds back the line
    // number only and not the rest of the record.
    const QStringList lineNumbers = lines.filter(QRegularExpression(QStringLiteral("^.... 15 ")));
    ASSERT_EQ(lineNumbers.size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lineNumbers[0].contains(QStringLiteral("L002"))) << lineNumbers[0].toStdString();
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^.... 04 "))).size(), 2)
        << "each start gives its project\n"
        << lines.join(u'\n').toStdString();
}

TEST_F(KxNivTopconTest, ReadingsAndDistancesFollowTheRecordsUnitCode)
{
    // Fields count from 0 at the record letter. In the g, h, i and k records kind 5 reads field 2,
    // kind 6 field 3 and kind 4 field 4. The unit code sets the divisor: with 01 the reading 1234
    // is divided by 1000 and the distance 2550 by 100, with 03 the reading 123456 by 100000. The
    // "c" record has its value in field 19.
    const struct
    {
        std::string record;
        int kind;
        double value;
    } cases[] = {
        {"g,01,1234,2550,0,,,A", 5, 1.234},         {"g,01,1234,2550,0,,,A", 6, 25.5},
        {"h,03,123456,25500,98765,,,A", 5, 1.23456}, {"h,03,123456,25500,98765,,,A", 4, 9.8765},
        {"i,04,4050,4101,0,,,A", 5, 4050 / 328.0839}, {"k,0A,4050,4101,0,,,A", 6, 4101 / 164.04195},
        {"b,08,P,,123456789,,,", 4, 1234.56789},     {"c,02" + std::string(18, ',') + "4321", 4, 4.321},
    };
    for (const auto& c : cases) {
        double value = -1.0;
        EXPECT_EQ(KxTopconNivRecords::Value(QString::fromStdString(c.record), c.kind, value), 1) << c.record;
        EXPECT_NEAR(value, c.value, 1e-9) << c.record;
    }
    double untouched = -1.0;
    // Records a and b hold no reading, so kind 5 finds nothing. A call that returns 0 must leave
    // the value alone, which the check for -1.0 at the end covers for all of these calls.
    EXPECT_EQ(KxTopconNivRecords::Value(QStringLiteral("a,02,1,2,3"), 5, untouched), 0);
    EXPECT_EQ(KxTopconNivRecords::Value(QStringLiteral("b,02,1,2,3"), 5, untouched), 0);
    // Unit codes without a scale give no value.
    for (const char* record : {"g,0B,1234,2550,0,,,A", "g,00,1234,2550,0,,,A", "g,0,1234,2550,0,,,A"})
        EXPECT_EQ(KxTopconNivRecords::Value(QString::fromLatin1(record), 5, untouched), 0) << record;
    EXPECT_EQ(untouched, -1.0);
}

TEST_F(KxNivTopconTest, TextItemsOfJobAndReadingRecords)
{
    // Field 5 holds date and time in one text: item 2 takes its first six digits, 261219, and item
    // 3 the last four, 1530. Items 7 and 9 come from fields 6 and 8.
    const QString b = QStringLiteral("b,02,PROJ,x,0,2612191530,SIX,SEVEN,EIGHT");
    // The 18 commas move the date and time to field 20 and the next text to field 21, which is
    // where a "c" record has items 2, 3 and 7.
    const QString c = QStringLiteral("c,02,CPROJ") + QString(18, u',') + QStringLiteral("2612190800,C21");
    const struct
    {
        QString record;
        int item;
        int found;
        const char* text;
    } cases[] = {
        {b, 0, 1, "PROJ"}, {b, 2, 1, "261219"}, {b, 3, 1, "1530"},  {b, 7, 1, "SIX"}, {b, 9, 1, "EIGHT"},
        {b, 1, 0, ""},     {c, 0, 1, "CPROJ"},  {c, 2, 1, "261219"}, {c, 3, 1, "0800"}, {c, 7, 1, "C21"},
        {QStringLiteral("j,02,1,2,3,,, BM7 "), 1, 1, "BM7"},         {QStringLiteral("j,02,1"), 0, 0, ""},
    };
    for (const auto& item : cases) {
        // The preset text shows that Text empties its result when it finds nothing, whereas Info,
        // tested below, leaves it unchanged. A text that is found loses its outer blanks: " BM7 "
        // gives "BM7".
        QString text = QStringLiteral("before");
        EXPECT_EQ(KxTopconNivRecords::Text(item.record, item.item, text), item.found)
            << item.record.toStdString() << " " << item.item;
        EXPECT_EQ(text, QString::fromLatin1(item.text)) << item.record.toStdString() << " " << item.item;
    }
}

TEST_F(KxNivTopconTest, PositionsAreClampedToTheirFieldsAndColumns)
{
    // A position is packed into one number: field, then two digits each for the first and last
    // column, so 2, 3, 8 becomes 2.0308. Field 7 falls back to 1, columns are held within 1 to 16,
    // and a first column beyond the last is lowered to it, 12 to 5. An incomplete text is marked
    // not valid, an empty one is not.
    const struct
    {
        const char* text;
        double position;
        bool notValid;
    } cases[] = {
        {"1.01.04", 1.0104, false}, {"2 3 8", 2.0308, false},   {"3-16_16", 3.1616, false},
        {"7.02.05", 1.0205, false}, {"1.12.05", 1.0505, false}, {"1.00.40", 1.0116, false},
        {"1.02", 1.02, true},       {"", 0.0, false},
    };
    for (const auto& c : cases) {
        // The flag starts with the opposite of the expected value, so the test fails if
        // ParsePosition doesn't set it.
        bool notValid = !c.notValid;
        EXPECT_NEAR(KxTopconNivRecords::ParsePosition(QString::fromLatin1(c.text), &notValid), c.position, 1e-9)
            << c.text;
        EXPECT_EQ(notValid, c.notValid) << c.text;
    }
}

TEST_F(KxNivTopconTest, PositionsAddressTheirFieldInEachRecordKind)
{
    // The field number depends on the record: 1 means field 6 in records a and b, but field 1 in a
    // "y" record. Columns past the end of the text are no error, so columns 1 to 4 of "02" give
    // "02". A "g" record has no such fields.
    const struct
    {
        const char* record;
        double position;
        int found;
        const char* text;
    } cases[] = {
        {"a,02,x,x,x,x,ABCDEF", 1.0203, 1, "BC"},
        {"b,02,x,x,x,x,x,x,LINE7", 3.0105, 1, "LINE7"},
        {"y,02", 1.0104, 1, "02"},
        {"y,02", 2.0104, 0, "before"},
        {"g,02,1,2,3,,,BM1", 1.0104, 0, "before"},
    };
    for (const auto& c : cases) {
        QString text = QStringLiteral("before");
        EXPECT_EQ(KxTopconNivRecords::Info(QString::fromLatin1(c.record), c.position, text), c.found) << c.record;
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.record;
    }
    int first = 0;
    int last = 0;
    // The columns come back as a half-open range counted from 0: columns 2 to 4 give first 1 and
    // last 4.
    EXPECT_EQ(KxTopconNivRecords::Column(QStringLiteral("b,02,x,x,x,x,L1,5"), 1.0204, 2.0101, 5, first, last), 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(KxTopconNivRecords::Column(QStringLiteral("b,02,x,x,x,x,L1,4"), 1.0204, 2.0101, 5, first, last), 0);
    // The empty field must not be read as the number 0, or it would meet the condition value 0.
    EXPECT_EQ(KxTopconNivRecords::Column(QStringLiteral("b,02,x,x,x,x,L1,"), 1.0204, 2.0101, 0, first, last), 0)
        << "an empty condition field";
    // A position of -1.0 stands for none, so no columns are given.
    EXPECT_EQ(KxTopconNivRecords::Column(QStringLiteral("b,02,x,x,x,x,L1"), -1.0, -1.0, -1, first, last), 0);
}
} // namespace kxnivtopcontest
