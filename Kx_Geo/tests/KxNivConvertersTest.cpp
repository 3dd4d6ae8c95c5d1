// The levelling converters: a hand-written Leica Sprinter field-book report, a Leica GSI, a Sokkia SDR, a Geodimeter
// and a Zeiss REC 500 levelling file converted byte for byte into their expected levelling files; German reports with ";" and staves that do not
// stand upright; SDR files without header.
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "rawconv/KxNivGeodiConverter.h"
#include "rawconv/KxNivLeicaConverter.h"
#include "rawconv/KxNivZeissConverter.h"
#include "rawconv/KxRawReformatDriver.h"
#include "rawconv/KxRawSokkiaOptions.h"
#include "rawfile/KxNivFile.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <cstring>

namespace
{
// Each test gets a fixture of its own, so the message log starts empty and a file name such as
// OUT.Z can recur in several tests. The folder and the recording reports come in through
// KxRawFileTest.
class KxNivConvertersTest : public KxRawFileTest
{
protected:
    // Both the driver and the KxNivFile that reads a result back take this object by reference, so
    // it has to outlive them; as a member of the fixture it does.
    KxRecordingFeedback feedback;
};

TEST_F(KxNivConvertersTest, HandWrittenReportGivesItsLevellingFile)
{
    // The report is converted from a copy in the test's own folder, so the sheet among the test
    // data stays as it is and the output lands beside the copy.
    const QString source = dir.filePath(QStringLiteral("REPORT.CSV"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/sprinter/REPORT.CSV")), source));
    // The driver gets the list as a variable and may change it: a source it drops is missing
    // afterwards, as the SDR test without a header shows at the end.
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);

    // ASSERT rather than EXPECT, because after a failed conversion the byte comparison below would
    // have nothing meaningful to compare.
    ASSERT_EQ(driver.ReformatLeicaSprinter(files, KxNivOptions(), {dir.filePath(QStringLiteral("OUT.Z")), 4, 0, 0}), 1);

    // Comparing bytes also pins the column positions, the blanks and the line ends, which a
    // comparison of parsed records would let through. The lines are joined into the failure text
    // because a difference of raw bytes is hard to read.
    EXPECT_EQ(kxrawtest::Bytes(dir.filePath(QStringLiteral("OUT.Z"))),
              kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/sprinter/REPORT.Z"))))
        << kxrawtest::Lines(dir.filePath(QStringLiteral("OUT.Z"))).join(u'\n').toStdString();
    // The messages themselves are printed if there are any, so a failure shows what was reported
    // and not just that the log was filled.
    EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'\n').toStdString();
}

TEST_F(KxNivConvertersTest, GermanReportReadsSemicolonsAndNegativeStaves)
{
    // The heading decides what a number means: 1.5 stands under R and makes A a back sight, 0.5
    // stands under V and makes B a fore sight. The distance moves with it, in the eighth field for
    // A and in the tenth for B, and the last field tells how the staff stood.
    const QString source = kxrawtest::WriteText(
        dir, QStringLiteral("B.CSV"),
        {QStringLiteral("Sprinter Feldbuch Bericht;;;;;;;;;;"), QStringLiteral("Punkt-Nr.;R;Z;V;;;;;;;Latte"),
         QStringLiteral("A;1.5;;;;;;10;;;Aufrecht"), QStringLiteral("B;;;0.5;;;;;;10;Umgekehrt")});
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);
    ASSERT_EQ(driver.ReformatLeicaSprinter(files, KxNivOptions(), {dir.filePath(QStringLiteral("B.Z")), 4, 0, 0}), 1);
    KxNivFile file(feedback);
    ASSERT_EQ(file.Open(dir.filePath(QStringLiteral("B.Z")), 1), 1);
    // The output is read back through KxNivFile, so the signs are checked as numbers and do not
    // depend on the layout of the line.
    std::vector<KxNivRecord> readings;
    KxNivRecord record;
    // Lines count from 1. The loop has no end condition of its own: it relies on Read returning a
    // negative code once there is nothing more to read.
    for (uint64_t line = 1;; ++line) {
        const int code = file.Read(record, line);
        if (code < 0)
            break;
        // Records with a code below 25 are passed over, so a date or heading record in front of
        // the sights would not shift the two indexes used below.
        if (code >= 25)
            readings.push_back(record);
    }
    file.Close(0);
    ASSERT_EQ(readings.size(), 2u);
    // Just the last digit is compared: 5 marks the back sight and 6 the fore sight, as in the
    // codes 25 and 26, while the tens digit is left open.
    EXPECT_EQ(readings[0].code % 10, 5);
    EXPECT_EQ(readings[1].code % 10, 6);
    // The row of the fore sight does not stand upright: both its sights count negative.
    EXPECT_NEAR(readings[0].values[1], -1.5, 1e-9);
    // Back minus fore is now -1.5 - (-0.5) = -1.0, where two upright staves would give 1.5 - 0.5 =
    // +1.0. Turning one reading alone would give a wrong height difference, so the signs have to
    // change together.
    EXPECT_NEAR(readings[1].values[1], -0.5, 1e-9);
}
TEST_F(KxNivConvertersTest, HandWrittenSdrLevellingFileGivesItsLevellingFile)
{
    const QString source = dir.filePath(QStringLiteral("LINE.SDR"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/sdrniv/LINE.SDR")), source));
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);

    // Both option objects stay at their defaults, and LINE.Z was made for these. A changed default
    // in either class can therefore break the comparison although the converter itself is
    // unchanged.
    ASSERT_EQ(driver.ReformatNivSokkia(files, KxRawSokkiaOptions(), KxNivOptions(),
                                       {dir.filePath(QStringLiteral("OUT.Z")), 4, 0, 0}),
              1);

    EXPECT_EQ(kxrawtest::Bytes(dir.filePath(QStringLiteral("OUT.Z"))),
              kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/sdrniv/LINE.Z"))))
        << kxrawtest::Lines(dir.filePath(QStringLiteral("OUT.Z"))).join(u'\n').toStdString();
    EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'\n').toStdString();
}

TEST_F(KxNivConvertersTest, HandWrittenGeodimeterLevellingFileGivesItsLevellingFile)
{
    const QString source = dir.filePath(QStringLiteral("LINE.JOB"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/geodiniv/LINE.JOB")), source));
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);

    // The labels are an argument of their own; the converter's default set is the one that
    // LINE.JOB is read with, so a change to DefaultLabels shows up in this test.
    ASSERT_EQ(driver.ReformatNivGeodi(files, KxNivGeodiConverter::DefaultLabels(), KxNivOptions(),
                                      {dir.filePath(QStringLiteral("OUT.Z")), 4, 0, 0}),
              1);

    EXPECT_EQ(kxrawtest::Bytes(dir.filePath(QStringLiteral("OUT.Z"))),
              kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/geodiniv/LINE.Z"))))
        << kxrawtest::Lines(dir.filePath(QStringLiteral("OUT.Z"))).join(u'\n').toStdString();
    EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'\n').toStdString();
}

TEST_F(KxNivConvertersTest, SdrLevellingInFeetScalesDistancesAndReadings)
{
    // The header is filled up to 40 characters so that the digits "0200" start at offset 40. The
    // position matters as much as the digits, so the padding must stay if the name in front is
    // changed.
    const QString source = kxrawtest::WriteText(
        dir, QStringLiteral("F.SDR"),
        {QStringLiteral("00NMSDR33").leftJustified(40) + QStringLiteral("0200"), QStringLiteral("61KI0001"),
         QStringLiteral("63LVBM1     10.000    1.0000BS"), QStringLiteral("63LVBM2     20.000    2.0000FS")});
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);
    ASSERT_EQ(driver.ReformatNivSokkia(files, KxRawSokkiaOptions(), KxNivOptions(),
                                       {dir.filePath(QStringLiteral("F.Z")), 4, 0, 0}),
              1);
    const QStringList lines = kxrawtest::Lines(dir.filePath(QStringLiteral("F.Z")));
    // Four records go in and two lines come out: neither the header nor the 61 record leaves a
    // line of its own, so lines[0] is the back sight and lines[1] the fore sight.
    ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
    // One foot is 0.3048 m: the distance 10.000 becomes 3.0480 and the reading 1.0000 becomes
    // 0.30480. Distances are written with four decimals and readings with five, and the blanks
    // between them belong to the expected text.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("BM1      3.0480     0.30480"))) << lines[0].toStdString();
    // A second pair with other values, 20 * 0.3048 = 6.0960 and 2 * 0.3048 = 0.60960, shows that
    // the values are scaled and not merely replaced.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("BM2      6.0960     0.60960"))) << lines[1].toStdString();
}

TEST_F(KxNivConvertersTest, HandWrittenGsiLevellingFileGivesItsLevellingFile)
{
    const QString source = dir.filePath(QStringLiteral("LINE.GSI"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/gsiniv/LINE.GSI")), source));
    QStringList files{source};
    KxNivLeicaOptions words;
    // The setting has to be made before the conversion and suits the GSI-8 lines of this sheet;
    // the test with sixteen-digit words sets 3 and still expects the same output.
    words.SetFixedWords(4);
    KxRawReformatDriver driver(feedback, &reports);

    ASSERT_EQ(driver.ReformatNivLeica(files, words, KxNivOptions(), {dir.filePath(QStringLiteral("OUT.Z")), 4, 0, 0}),
              1);

    EXPECT_EQ(kxrawtest::Bytes(dir.filePath(QStringLiteral("OUT.Z"))),
              kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/gsiniv/LINE.Z"))))
        << kxrawtest::Lines(dir.filePath(QStringLiteral("OUT.Z"))).join(u'\n').toStdString();
    EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'\n').toStdString();
}

TEST_F(KxNivConvertersTest, ATruncatedGsiReadingIsReportedWithItsLine)
{
    // The fore reading of BM2 cut inside its digits: the line is named once in the error file and its cut
    // reading goes into no record.
    const QString source = kxrawtest::WriteText(
        dir, QStringLiteral("CUT.GSI"),
        {QStringLiteral("410000+?......1 420000+00000001 "), QStringLiteral("11...0+00000BM1 32...0+00025500 331..8+00123450 "),
         QStringLiteral("11...0+00000BM2 32...0+00024000 332..8+000987"),
         QStringLiteral("11...0+00000BM2 32...0+00030000 331..8+00111110 "),
         QStringLiteral("11...0+00000BM3 32...0+00020000 332..8+00140000 ")});
    QStringList files{source};
    KxNivLeicaOptions words;
    words.SetFixedWords(4);
    KxRawReformatDriver driver(feedback, &reports);
    // The result code is left open here; the log and the written file decide the test.
    driver.ReformatNivLeica(files, words, KxNivOptions(), {dir.filePath(QStringLiteral("CUT.Z")), 4, 0, 0});
    EXPECT_EQ(reports.log.filter(QStringLiteral("Kein Leica-Format")),
              QStringList{QStringLiteral("Error 2 NivFile: Messwertdatei %1, Zeile 3: Kein Leica-Format (Zeile leer "
                                         "oder fehlerhaft).").arg(source)})
        << reports.log.join(u'\n').toStdString();
    // A whole word would carry eight digits, 00098760, which reads 0.98760; the cut one ends after
    // 000987. No written line may therefore show 0.987.
    const QStringList written = kxrawtest::Lines(dir.filePath(QStringLiteral("CUT.Z")));
    EXPECT_TRUE(written.filter(QStringLiteral("0.987")).isEmpty()) << written.join(u'\n').toStdString();
}

TEST_F(KxNivConvertersTest, GsiSixteenLinesOfTwelveWordsKeepTheirLastWords)
{
    // The sights of LINE.GSI as GSI-16 lines of twelve words, 288 characters: the point name first, nine remark
    // words, then the distance and the reading as words 11 and 12. Nothing of a line is lost, so the levelling
    // file is the one of the GSI-8 sheet, LINE.Z.
    const auto word = [](const char* head, const QString& data) {
        // The number is filled with zeros on the left, so "25500" becomes 0000000000025500. With
        // six characters of head, the sign, sixteen digits and the closing blank, each word takes
        // 24 characters.
        return QString::fromLatin1(head) + u'+' + data.rightJustified(16, u'0') + u' ';
    };
    const auto sight = [&word](const char* name, const char* distance, const char* index, const char* reading) {
        // The leading asterisk marks a line with sixteen-digit words; without it the same
        // characters would have to be read as words of eight digits.
        QString line = u'*' + word("11...0", QString::fromLatin1(name));
        // Numbers 71 to 79 give nine words with nothing but zeros as data. They are there to push
        // the distance and the reading to the far end of the line.
        for (int remark = 71; remark <= 79; ++remark)
            line += word(QByteArray::number(remark).append("...0").constData(), QString());
        line += word("32...0", QString::fromLatin1(distance)) + word(index, QString::fromLatin1(reading));
        // The blank after the last word is cut off again: 1 + 12 * 24 - 1 = 288. The reading thus
        // ends exactly at the end of the line, where a loss would show first.
        return line.chopped(1);
    };
    const QStringList lines{QStringLiteral("*410000+........?......1 420000+0000000000000001 "),
                            sight("BM1", "25500", "331..8", "123450"), sight("BM2", "24000", "332..8", "98760"),
                            sight("BM2", "30000", "331..8", "111110"), sight("BM3", "20000", "332..8", "140000")};
    // This guards the test itself: with shorter lines the conversion could succeed without the
    // long case ever being tried.
    ASSERT_EQ(lines[1].size(), 288);
    QStringList files{kxrawtest::WriteText(dir, QStringLiteral("LONG.GSI"), lines)};
    KxNivLeicaOptions words;
    words.SetFixedWords(3);
    KxRawReformatDriver driver(feedback, &reports);

    ASSERT_EQ(driver.ReformatNivLeica(files, words, KxNivOptions(), {dir.filePath(QStringLiteral("LONG.Z")), 4, 0, 0}),
              1);

    // The expected file is shared with the GSI-8 test, so a deliberate change to LINE.Z has to
    // suit both word lengths.
    EXPECT_EQ(kxrawtest::Bytes(dir.filePath(QStringLiteral("LONG.Z"))),
              kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/gsiniv/LINE.Z"))))
        << kxrawtest::Lines(dir.filePath(QStringLiteral("LONG.Z"))).join(u'\n').toStdString();
    EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'\n').toStdString();
}

TEST_F(KxNivConvertersTest, GsiHeightWordWithoutItsStartCodeIsToldOnce)
{
    // Both lines carry the same height word 830002, so a check made for every line would report
    // twice. The first word and its blank fill 16 columns, which puts column 21 of the message
    // inside the height word.
    const QString source = kxrawtest::WriteText(
        dir, QStringLiteral("H.GSI"),
        {QStringLiteral("110001+00000BM1 830002+00001000 "), QStringLiteral("110001+00000BM2 830002+00001000 ")});
    QStringList files{source};
    KxNivLeicaOptions words;
    words.SetFixedWords(4);
    KxRawReformatDriver driver(feedback, &reports);
    driver.ReformatNivLeica(files, words, KxNivOptions(), {dir.filePath(QStringLiteral("H.Z")), 4, 0, 0});
    EXPECT_EQ(reports.log.filter(QStringLiteral("Spalte")),
              QStringList{QStringLiteral("Error 2 NivFile: Nivellementdatei %1, Zeile 1, Spalte 21: Beim Start einer "
                                         "Nivellementlinie muss die Höhe mit '1' codiert sein. Anderenfalls wird der "
                                         "Start und somit die WP-Folge 1-2-3 nicht richtig erkannt.").arg(source)})
        << reports.log.join(u'\n').toStdString();
}

TEST_F(KxNivConvertersTest, HandWrittenZeissLevellingFileGivesItsLevellingFile)
{
    const QString source = dir.filePath(QStringLiteral("LINE.DAT"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/zeissniv/LINE.DAT")), source));
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);

    ASSERT_EQ(driver.ReformatNivZeiss(files, false, KxNivZeissOptions(), KxNivOptions(),
                                      {dir.filePath(QStringLiteral("OUT.Z")), 4, 0, 0}),
              1);

    EXPECT_EQ(kxrawtest::Bytes(dir.filePath(QStringLiteral("OUT.Z"))),
              kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/zeissniv/LINE.Z"))))
        << kxrawtest::Lines(dir.filePath(QStringLiteral("OUT.Z"))).join(u'\n').toStdString();
    EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'\n').toStdString();
}

TEST_F(KxNivConvertersTest, ZeissEnglishLettersAndASightOutOfTheMethodsOrder)
{
    // Builds a 70-character line by overwriting fixed offsets. Each replacement takes out as many
    // characters as it puts in, so later offsets stay valid; that needs a two-letter sight, a name
    // of at most 23 characters and a reading of at most 13.
    const auto line = [](const char* name, const char* sight, const char* reading) {
        QString text(70, u' ');
        text.replace(8, static_cast<int>(strlen(name)), QLatin1String(name));
        text.replace(31, 4, QStringLiteral("0007"));
        text.replace(36, 2, QLatin1String(sight));
        text.replace(38, static_cast<int>(strlen(reading)), QLatin1String(reading));
        text.replace(51, 1, QStringLiteral("H"));
        text.replace(53, 8, QStringLiteral("10.000 m"));
        return text;
    };
    QString start(70, u' ');
    start.replace(6, 1, QStringLiteral("1"));
    // The method is set right-aligned in its four columns: back, then fore. The sight lines are
    // measured against this order, so it has to stand in the first line.
    start.replace(25, 4, QStringLiteral("  BF"));
    start.replace(31, 4, QStringLiteral("0007"));
    const QString source = kxrawtest::WriteText(dir, QStringLiteral("E.DAT"),
                                                {start, line("A", "RB", "1.0 m"), line("B", "RF", "2.0 m"),
                                                 line("B", "RF", "3.0 m")});
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);
    // A sight out of order is reported but does not stop the conversion, hence the result 1
    // together with a message.
    ASSERT_EQ(driver.ReformatNivZeiss(files, false, KxNivZeissOptions(), KxNivOptions(),
                                      {dir.filePath(QStringLiteral("E.Z")), 4, 0, 0}),
              1);
    EXPECT_EQ(reports.log.filter(QStringLiteral("Messfolge")),
              QStringList{QStringLiteral("Error 2 NivFile: Nivellementdatei, Zeile 4: Messfolge (Lr oder Lv) unterscheidet "
                                         "sich von der vorgegebenen Messmethode.")})
        << reports.log.join(u'\n').toStdString();
    // The English back letter with the distance behind "H"; the two fore sights in a row are the analysis' affair.
    const QStringList lines = kxrawtest::Lines(dir.filePath(QStringLiteral("E.Z")));
    // The record number 2 shows that one record is written ahead of the first sight. RB must end
    // up as code 25, with 10.000 m as 10.0000 and 1.0 m as 1.00000.
    EXPECT_EQ(lines.filter(QStringLiteral("   2 25 0000000                A     10.0000     1.00000")).size(), 1)
        << lines.join(u'\n').toStdString();
}

TEST_F(KxNivConvertersTest, SdrFileWithoutHeaderGivesNothing)
{
    // The sight record has the same form as those in the feet test; what differs is that no 00
    // record comes first.
    const QString source = kxrawtest::WriteText(dir, QStringLiteral("X.SDR"), {QStringLiteral("63LVBM1      25.500    1.2345BS")});
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);
    // A file that gives nothing is no failure of the run: the result is still 1.
    ASSERT_EQ(driver.ReformatNivSokkia(files, KxRawSokkiaOptions(), KxNivOptions(),
                                       {dir.filePath(QStringLiteral("X.Z")), 4, 0, 0}),
              1);
    // The driver takes the source out of the caller's list, and this is the only sign of the
    // skipped file, as the log stays empty.
    EXPECT_TRUE(files.isEmpty());
    EXPECT_TRUE(reports.log.isEmpty()) << "no message for a file without header";
}
} // namespace
