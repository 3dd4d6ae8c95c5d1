// The Zeiss conversions: hand-written REC 500 and R5 files converted byte for byte into their expected Z-files
// with their notes; block values and their units; the detector.
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "rawconv/KxRawReformatDriver.h"
#include "rawconv/KxRawZeissOptions.h"
#include "rawconv/KxZeissValue.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <cstring>

namespace
{
// Runs small hand-made Zeiss files through KxRawReformatDriver and checks the Z-file it writes
// byte for byte, by line prefixes, or by reading its records back. The option builder here tells a
// conversion where names stand and which mark separates stations from targets; both kinds share
// the name columns, so the two conditions alone tell them apart. Value parsing and format
// detection are tested by direct calls. The fixture's feedback and reports collect over a whole
// test, so checks for "no message" depend on where they stand.
KxRawZeissOptions ZeissOptions(int nameFirst, int nameLast, const char* station, const char* target)
{
    KxRawZeissOptions o;
    // The column range is packed as first * 1000 + last, counted from 1: names in columns 10 to 20
    // give 10020, columns 1 to 16 give 1016. Slot 7 serves the station, slot 11 the target.
    o.columns[7] = nameFirst * 1000 + nameLast;
    o.conditions[7] = QLatin1String(station);
    o.columns[11] = nameFirst * 1000 + nameLast;
    o.conditions[11] = QLatin1String(target);
    return o;
}

class KxRawZeissConverterTest : public KxRawFileTest
{
protected:
    // Returns the path of the copied source, because the converter's note quotes it. The checks
    // are EXPECT_ ones since a fatal ASSERT_ cannot be used in a function that returns a value; a
    // failed copy therefore still runs on into the conversion.
    QString Convert(const char* fixture, const char* expected, const KxRawZeissOptions& options)
    {
        const QString source = dir.filePath(QLatin1String(fixture));
        EXPECT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/zeiss/") + QLatin1String(fixture)), source));
        QStringList files{source};
        KxRawReformatDriver driver(feedback, &reports);
        EXPECT_EQ(driver.ReformatZeiss(files, options, {dir.filePath(QStringLiteral("OUT.Z")), 4, 0, 0}), 1);
        EXPECT_EQ(kxrawtest::Bytes(dir.filePath(QStringLiteral("OUT.Z"))),
                  kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/zeiss/") + QLatin1String(expected))))
            << kxrawtest::Lines(dir.filePath(QStringLiteral("OUT.Z"))).join(u'\n').toStdString();
        return source;
    }

    KxRecordingFeedback feedback;
};

TEST_F(KxRawZeissConverterTest, HandWrittenRec500FileGivesItsZFileAndNote)
{
    const QString source = Convert("REC500.DAT", "REC500.Z", ZeissOptions(10, 20, "[9]='S'", "[9]='P'"));
    // Comparing the whole list also proves that the note comes once and nothing else is reported.
    EXPECT_EQ(reports.log, QStringList{QStringLiteral("Error 1 RawFile: Messwertdatei %1: In den Zeiss-Messdaten wurden "
                                                      "Orientierungswinkel (Om) gefunden. Der Winkel wird "
                                                      "standpunktweise bei den nachfolgenden Richtungen angebracht.")
                                           .arg(source)});
}

TEST_F(KxRawZeissConverterTest, HandWrittenR5FileGivesItsZFile)
{
    Convert("R5.DAT", "R5.Z", ZeissOptions(1, 16, "[18-19]='ST'", "[18-19]='ZP'"));
    EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'\n').toStdString();
}

TEST_F(KxRawZeissConverterTest, Rec500EccentricityLineHandsItsBlocksToTheNextLine)
{
    // Builds a target line by 0-based offsets, so offset 8 is column 9, where the conditions look
    // for 'S' or 'P', and the name starts at offset 9, column 10. A name such as "1001" gets 'P'.
    const auto line = [](const char* name, const char* marker, bool blocks) {
        QString text(90, u' ');
        text[8] = name[0] == 'S' ? u'S' : u'P';
        text.replace(9, static_cast<int>(strlen(name)), QLatin1String(name));
        text.replace(23, 3, QLatin1String(marker));
        if (marker[0] != ' ' || marker[1] != ' ')
            text.replace(27, 5, QStringLiteral("0.100"));
        // Blocks go in from left to right. The Hz text has 14 characters but replaces 15, which
        // pulls the rest of the line one place left; V1 is written afterwards and so still starts
        // at offset 67.
        if (blocks) {
            text.replace(36, 10, QStringLiteral("D 12.345 m"));
            text.replace(51, 15, QStringLiteral("Hz100.0000 gon"));
            text.replace(67, 9, QStringLiteral("V195.0000"));
        }
        return text;
    };
    QString station(90, u' ');
    station.replace(8, 3, QStringLiteral("SS1"));
    station.replace(36, 12, QStringLiteral("Y 1000.000 m"));
    const QString source = kxrawtest::WriteText(dir, QStringLiteral("E.DAT"),
                                                {QStringLiteral("REC500"), station, line("1001", " T1", true),
                                                 line("1001", "   ", false)});
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);
    ASSERT_EQ(driver.ReformatZeiss(files, ZeissOptions(10, 20, "[9]='S'", "[9]='P'"),
                                   {dir.filePath(QStringLiteral("E.Z")), 4, 0, 0}),
              1);
    const QStringList lines = kxrawtest::Lines(dir.filePath(QStringLiteral("E.Z")));
    ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
    // The 0.100 beside the T1 mark comes out as 0000100, in millimetres, on a line of its own.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("   4 11 0000100             1001")));
    // The distance, direction and zenith angle were given on the T1 line, yet appear here on the
    // following line, which had no blocks itself.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("   4 20 0000000             1001     12.3450   100.00000    95.00000")));
}

TEST_F(KxRawZeissConverterTest, R4LinesHaveTheirLabelsNineColumnsFurtherLeft)
{
    // Lines behind "For R4": names in columns 8-11, "ST" or "ZP" in 13-14, labels at 19, 39 and 59, values from 21.
    const auto line = [](const char* name, const char* kind, const QStringList& blocks) {
        // "For R4 " is seven characters long, so the name starts in column 8 as the options say;
        // four characters fill the range up to column 11.
        QString text = QStringLiteral("For R4 ") + QLatin1String(name);
        text = text.leftJustified(87);
        text.replace(12, 2, QLatin1String(kind));
        // Offsets 18, 38 and 58 are columns 19, 39 and 59. Each text replaces just its own length,
        // so the later blocks keep their columns.
        for (qsizetype b = 0; b < blocks.size(); ++b)
            text.replace(18 + 20 * b, blocks[b].size(), blocks[b]);
        return text;
    };
    const QString source = kxrawtest::WriteText(
        dir, QStringLiteral("R4.DAT"),
        {line("S1", "ST", {QStringLiteral("ih  1.550")}),
         line("1001", "ZP", {QStringLiteral("SD  12.345"), QStringLiteral("Hz  100.0000"), QStringLiteral("V1  95.0000")})});
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);
    ASSERT_EQ(driver.ReformatZeiss(files, ZeissOptions(8, 11, "[13-14]='ST'", "[13-14]='ZP'"),
                                   {dir.filePath(QStringLiteral("R4.Z")), 4, 0, 0}),
              1);
    const auto records = kxrawtest::ReadRecords(dir.filePath(QStringLiteral("R4.Z")), feedback, reports);
    ASSERT_EQ(records.size(), 2u) << kxrawtest::Lines(dir.filePath(QStringLiteral("R4.Z"))).join(u'\n').toStdString();
    // The instrument height 1.550 m as seven digits of millimetres.
    EXPECT_EQ(records[0].codeField, QStringLiteral("0001550"));
    EXPECT_EQ(records[1].name.trimmed(), QStringLiteral("1001"));
    EXPECT_NEAR(records[1].values[0], 12.345, 1e-9);
    EXPECT_NEAR(records[1].values[1], 100.0, 1e-9);
    EXPECT_NEAR(records[1].values[2], 95.0, 1e-9);
}

TEST_F(KxRawZeissConverterTest, BlockValuesFollowTheirUnitText)
{
    struct Case
    {
        const char* line;
        // Expected result in gon or metres: 90 deg * 400 / 360 = 100 gon; 10 ft * 0.3048 = 3.048
        // m; 10.3000 DMS is 10 degrees 30 minutes, so 10.5 / 0.9 gon. A number without a unit
        // stays as it is, and a line that ends before the field gives 0.
        double value;
    };
    // The field is "  90.0000" from column 3 (0-based 2), the unit one blank after the number.
    const Case cases[] = {{"xx  90.0000 deg", 100.0}, {"xx  10.0000 ft", 3.048}, {"xx  12.3000 m", 12.3},
                          {"xx  10.3000 DMS", 10.5 / 0.9}, {"xx  12.3000", 12.3}, {"xx", 0.0}};
    for (const Case& c : cases)
        EXPECT_NEAR(GetZeissValue(QLatin1String(c.line), 2, 9), c.value, 1e-9) << c.line;
}

TEST_F(KxRawZeissConverterTest, DetectorTellsTheFourFormats)
{
    const QString rec = kxtest::DataPath(QStringLiteral("rawconv/zeiss/REC500.DAT"));
    const QString r5 = kxtest::DataPath(QStringLiteral("rawconv/zeiss/R5.DAT"));
    const QString m5 = kxrawtest::WriteText(dir, QStringLiteral("M5.DAT"), {QStringLiteral("For M5|Adr 00001|")});
    const QString r4 = kxrawtest::WriteText(dir, QStringLiteral("R4.DAT"), {QStringLiteral("For R4  1 ")});
    const QString none = kxrawtest::WriteText(dir, QStringLiteral("X.DAT"), {QStringLiteral("Text")});
    EXPECT_EQ(DetectZeissType(rec, 1, feedback), 8);
    EXPECT_EQ(DetectZeissType(m5, 1, feedback), 9);
    EXPECT_EQ(DetectZeissType(r4, 1, feedback), 10);
    EXPECT_EQ(DetectZeissType(r5, 1, feedback), 11);
    // Has to stand before the unknown file is tried, since that call adds the one question counted
    // below.
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(DetectZeissType(none, 1, feedback), 0);
    EXPECT_EQ(feedback.Questions().size(), 1);
}
// The first marked line decides wherever it stands; where the observation labels stand counts only for a file
// without marks.
TEST_F(KxRawZeissConverterTest, TheFirstMarkedLineTellsTheFormat)
{
    const auto at = [](int column, const char* text) {
        return QString(column - 1, u' ') + QString::fromLatin1(text);
    };
    // Columns 28 and 52 compete in the "mark before a label column" case: a label at 28 alone
    // means type 11, as the SD case shows, but the Hz at 52 is a mark and gives 8 although it
    // comes a line later.
    const struct
    {
        const char* what;
        QStringList lines;
        int type;
    } cases[] = {
        {"Lr at 37-38", {QStringLiteral("Kopf"), at(37, "Lr 1.500 m")}, 8},
        {"Hz at 52-53", {at(52, "Hz 100.0000 gon")}, 8},
        {"For R5", {QStringLiteral("For R5|Adr 00001|")}, 11},
        {"For M5 after a line", {QStringLiteral("Kopf"), QStringLiteral("For M5|Adr 00001|")}, 9},
        {"a mark before a label column", {at(28, "Hz 1"), at(52, "Hz 2")}, 8},
        {"a label column without marks", {QStringLiteral("Kopf"), at(28, "SD 12.345")}, 11},
        {"a mark not at the start of its line", {QStringLiteral("Text For R4")}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = kxrawtest::WriteText(dir, QStringLiteral("MARK.DAT"), c.lines);
        // With 0 as second argument an unknown format gives 0 without a question, which the last
        // check of this test relies on; with 1 the same result asks one.
        EXPECT_EQ(DetectZeissType(path, 0, feedback), c.type);
    }
    EXPECT_EQ(DetectZeissType(dir.filePath(QStringLiteral("none.DAT")), 1, feedback), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "no message for a file that is not there";
}
} // namespace
