// The Topcon conversions: a hand-written GTS7 file with resection targets before their station, an eccentric
// target and the height reduction, and a RAW file with offsets, converted byte for byte into their expected Z-files;
// units, the field settings of point types and attributes, repeated RAW items.
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "rawconv/KxRawReformatDriver.h"

#include "objects/KxObjectType.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>

namespace
{
// The tests share one path: a source file is placed in the temporary folder, the driver converts
// it into a Z-file there, and the result is compared as bytes or read back as records. The driver
// and the read-back write to the same reports object, so a test that compares the log does so
// without reading records first.
class KxRawTopconConverterTest : public KxRawFileTest
{
protected:
    KxRecordingFeedback feedback;
};

TEST_F(KxRawTopconConverterTest, HandWrittenGts7FileGivesItsZFileAndWarning)
{
    const QString source = dir.filePath(QStringLiteral("RESECTION.GT7"));
    // The copy has a path known to the test, which the expected message below repeats in full.
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/topcon/RESECTION.GT7")), source));
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);

    ASSERT_EQ(driver.ReformatTopcon(files, {}, {dir.filePath(QStringLiteral("OUT.Z")), 4, 0, 0}), 1);

    // The comparison covers the whole file including line ends. On a difference the lines actually
    // written are printed.
    EXPECT_EQ(kxrawtest::Bytes(dir.filePath(QStringLiteral("OUT.Z"))),
              kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/topcon/RESECTION.Z"))))
        << kxrawtest::Lines(dir.filePath(QStringLiteral("OUT.Z"))).join(u'\n').toStdString();
    // The whole log is compared, so this message of type 2 must come once and nothing else may be
    // reported. The return value of 1 above shows that a warning does not make the conversion
    // fail.
    EXPECT_EQ(reports.log, QStringList{QStringLiteral("Error 2 RawFile: Messwertdatei %1, Zeile 9: Exzentrizität entweder "
                                                      "in Richtung oder quer dazu (quer -> 0).").arg(source)});
}

TEST_F(KxRawTopconConverterTest, HandWrittenRawFileGivesItsZFile)
{
    const QString source = dir.filePath(QStringLiteral("OFFSETS.RAW"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/topcon/OFFSETS.RAW")), source));
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);

    ASSERT_EQ(driver.ReformatTopcon(files, {}, {dir.filePath(QStringLiteral("OUT.Z")), 4, 0, 0}), 1);

    EXPECT_EQ(kxrawtest::Bytes(dir.filePath(QStringLiteral("OUT.Z"))),
              kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/topcon/OFFSETS.Z"))))
        << kxrawtest::Lines(dir.filePath(QStringLiteral("OUT.Z"))).join(u'\n').toStdString();
    // The offsets in this file are converted without a single message, unlike the contradictory
    // ones of the GTS7 file.
    EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'\n').toStdString();
}

TEST_F(KxRawTopconConverterTest, HandWrittenFc2FileGivesItsZFileAndNote)
{
    const QString source = dir.filePath(QStringLiteral("UNITS.DAT"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/topcon/UNITS.DAT")), source));
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);

    ASSERT_EQ(driver.ReformatTopcon(files, {}, {dir.filePath(QStringLiteral("OUT.Z")), 4, 0, 0}), 1);

    EXPECT_EQ(kxrawtest::Bytes(dir.filePath(QStringLiteral("OUT.Z"))),
              kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/topcon/UNITS.Z"))))
        << kxrawtest::Lines(dir.filePath(QStringLiteral("OUT.Z"))).join(u'\n').toStdString();
    // The message counts elements where the GTS7 one counts lines. An unknown measurement is
    // reported with type 1, and the conversion still returns 1.
    EXPECT_EQ(reports.log, QStringList{QStringLiteral("Error 1 RawFile: Messwertdatei %1, Element 8: Messung _X nicht "
                                                      "erkannt.").arg(source)});
}

TEST_F(KxRawTopconConverterTest, Fc2BackquoteRestartsTheUnit)
{
    // The station unit "ST1`ST2" names the station ST2.
    const QString source = dir.filePath(QStringLiteral("Q.DAT"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text is written without a line end. The digits 000001000 before the m come back as a
    // distance of 1.0, so the last three of them are thousandths.
    file.write("x_'ST1`ST2_+P1_ ?000001000m100000001000000g");
    // Closing writes out the buffered text before the driver opens the file by its path.
    file.close();
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);
    ASSERT_EQ(driver.ReformatTopcon(files, {}, {dir.filePath(QStringLiteral("Q.Z")), 4, 0, 0}), 1);
    const auto records = kxrawtest::ReadRecords(dir.filePath(QStringLiteral("Q.Z")), feedback, reports);
    // The default lowest code of 1 keeps the station record as well, so the station is record 0
    // and its target record 1. The ASSERT guards the indexing that follows.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name.trimmed(), QStringLiteral("ST2"));
    EXPECT_NEAR(records[1].values[0], 1.0, 1e-9);
}

TEST_F(KxRawTopconConverterTest, RawItemOfAKindMetAgainStartsANewTarget)
{
    // AR occurs twice in one SS line, and the second one opens another target. The angles are
    // degrees and the Z-file holds gon: 9 / 0.9 = 10 and 18 / 0.9 = 20.
    const QString source = kxrawtest::WriteText(dir, QStringLiteral("A.RAW"),
                                                {QStringLiteral("OC,OPS1"), QStringLiteral("SS,FPP1,AR9,AR18,SD5")});
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);
    ASSERT_EQ(driver.ReformatTopcon(files, {}, {dir.filePath(QStringLiteral("A.Z")), 4, 0, 0}), 1);
    // A lowest code of 20 leaves out the station record, so both records counted here are targets.
    const auto records = kxrawtest::ReadRecords(dir.filePath(QStringLiteral("A.Z")), feedback, reports, 20);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NEAR(records[0].values[1], 10.0, 1e-9);
    EXPECT_NEAR(records[1].values[1], 20.0, 1e-9);
}

TEST_F(KxRawTopconConverterTest, FeetAndSexagesimalDegreesAreConverted)
{
    // The SD line gives direction, zenith angle and distance, while the record holds the distance
    // first. 123.3000 means 123 degrees 30 minutes, thus 123.5 / 0.9 = 137.2222 gon, and 100 ft
    // are 30.48 m. The height of 5 ft is 1.524 m, written as 1524 mm with leading zeros to seven
    // digits.
    const QString source = kxrawtest::WriteText(
        dir, QStringLiteral("A.GT7"),
        {QStringLiteral("UNITS F D"), QStringLiteral("STN S1,5"), QStringLiteral("FS P1,0"), QStringLiteral("SD 123.3000 90.0000 100")});
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);
    ASSERT_EQ(driver.ReformatTopcon(files, {}, {dir.filePath(QStringLiteral("A.Z")), 4, 0, 0}), 1);
    const auto records = kxrawtest::ReadRecords(dir.filePath(QStringLiteral("A.Z")), feedback, reports);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].codeField, QStringLiteral("0001524")) << "an instrument height of 5 ft";
    EXPECT_NEAR(records[1].values[0], 30.48, 1e-9);
    // The expected value is cut after five decimals, about 0.000002 below the exact quotient, so
    // the tolerance is wider than for the other values.
    EXPECT_NEAR(records[1].values[1], 137.22222, 1e-5);
    EXPECT_NEAR(records[1].values[2], 100.0, 1e-9);
}

TEST_F(KxRawTopconConverterTest, SettingsTakeFieldsAndNotesIntoTheTargetsInformation)
{
    // Point type from field 3 of the target record, attribute 1 from the next NOTE.
    const QString source = kxrawtest::WriteText(dir, QStringLiteral("A.GT7"),
                                                {QStringLiteral("STN S1,1"), QStringLiteral("FS P1,0,BAUM"),
                                                 QStringLiteral("NOTE Eiche"), QStringLiteral("HV 10 100")});
    // All nine settings start at 0 and two are set. Fields count from 1 after the record's
    // keyword: P1 is field 1, the height 0 is field 2 and BAUM is field 3.
    std::array<int, 9> settings{};
    settings[0] = 3;
    settings[1] = 1;
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);
    ASSERT_EQ(driver.ReformatTopcon(files, settings, {dir.filePath(QStringLiteral("A.Z")), 4, 0, 0}), 1);
    const auto records = kxrawtest::ReadRecords(dir.filePath(QStringLiteral("A.Z")), feedback, reports, 20);
    ASSERT_EQ(records.size(), 1u);
    // This has to be an ASSERT because the next line dereferences the pointer.
    ASSERT_NE(records[0].info.pObjType, nullptr);
    EXPECT_EQ(records[0].info.pObjType->GetCode(), QStringLiteral("BAUM"));
    EXPECT_EQ(records[0].info.attributes, QStringLiteral("Eiche"));
}
} // namespace
