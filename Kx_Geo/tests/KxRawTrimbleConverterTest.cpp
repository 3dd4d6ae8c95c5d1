// The Trimble DC conversion: a hand-written DC file with a station, the atmospheric and prism correction, a check
// observation and a skipped class converted byte for byte into its expected Z-file with its warning; header units,
// unreadable target heights, the detector and the report pass.
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "rawconv/KxRawReformatDriver.h"
#include "rawconv/KxRawTrimbleConverter.h"
#include "rawconv/KxRawTrimbleOptions.h"

#include "instruments/KxTrimbleRecords.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>

namespace
{
/// The columns of the fixture, each guarded by its record type.
KxRawTrimbleOptions DcOptions()
{
    // A column range is packed into one number as first column times 1000 plus last column: 5020
    // means columns 5 to 20 and 21036 means 21 to 36. The ranges match the 16-character fields
    // that DcRecord lays out behind the four-character record kind.
    KxRawTrimbleOptions o;
    // Columns and condition share the slot number, so both are set together. The condition
    // compares the first two characters of the line, which keeps slots 7 and 12 apart although
    // both read columns 5 to 20: one applies to 02 records, the other to 03 records.
    const auto set = [&o](int slot, int columns, const char* type) {
        o.columns[slot] = columns;
        o.conditions[slot] = QStringLiteral("[1-2]='%1'").arg(QLatin1String(type));
    };
    set(7, 5020, "02");
    set(8, 21036, "02");
    set(12, 5020, "03");
    set(11, 21036, "79");
    set(31, 37052, "79");
    set(32, 53068, "79");
    set(30, 69084, "79");
    return o;
}

// Builds a line with the kind in columns 1 to 4, fields of 16 characters from column 5 on and the
// class in column 101. A field longer than 16 characters is not cut and would shift the columns
// behind it, so the values must stay within that width.
QString DcRecord(const char* kind, const QStringList& fields, char cls = '5')
{
    QString line = QLatin1String(kind);
    for (const QString& f : fields)
        line += f.rightJustified(16);
    return line.leftJustified(100) + QLatin1Char(cls);
}

// The unit digits start at column 41, behind the padded file mark and version.
QString DcHeader(const char* units)
{
    return QStringLiteral("00NMSC V10.70").leftJustified(40) + QLatin1String(units);
}

class KxRawTrimbleConverterTest : public KxRawFileTest
{
protected:
    // Converts the lines as one file and returns the records with a code of at least minCode. The
    // file names are fixed, so a test that calls this in a loop relies on each pass replacing the
    // files of the pass before. The check is an EXPECT because the fatal assertions of gtest need
    // a function that returns void.
    std::vector<KxRawRecord> Convert(const QStringList& lines, const KxRawTrimbleOptions& options, int minCode)
    {
        QStringList files{kxrawtest::WriteText(dir, QStringLiteral("T.DC"), lines)};
        KxRawReformatDriver driver(feedback, &reports);
        EXPECT_EQ(driver.ReformatTrimble(files, options, {dir.filePath(QStringLiteral("T.Z")), 4, 0, 0, true}), 1);
        return kxrawtest::ReadRecords(dir.filePath(QStringLiteral("T.Z")), feedback, reports, minCode);
    }

    KxRecordingFeedback feedback;
};

TEST_F(KxRawTrimbleConverterTest, HandWrittenDcFileGivesItsZFileAndWarning)
{
    const QString source = dir.filePath(QStringLiteral("STATION.DC"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/dc/STATION.DC")), source));
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);

    ASSERT_EQ(driver.ReformatTrimble(files, DcOptions(), {dir.filePath(QStringLiteral("STATION.Z")), 4, 0, 0, true}), 1);

    EXPECT_EQ(kxrawtest::Bytes(dir.filePath(QStringLiteral("STATION.Z"))),
              kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/dc/STATION.Z"))))
        << kxrawtest::Lines(dir.filePath(QStringLiteral("STATION.Z"))).join(u'\n').toStdString();
    // The log must hold exactly this one warning, and the conversion still returns 1 and writes
    // the slope distances uncorrected.
    EXPECT_EQ(reports.log, QStringList{QStringLiteral("Error 2 RawFile: Messwertdatei %1: Zeile 10: Beim Instrument "
                                                      "ist keine Bezugsbrechungsindex angegeben. Daher können die "
                                                      "Schrägstrecken nicht korrigiert werden!").arg(source)});
}

TEST_F(KxRawTrimbleConverterTest, HeaderUnitsTurnDirectionsAndHeights)
{
    struct Case
    {
        const char* units;
        double direction;      // gon, of a reading of 90
        const char* codeField; // the station record's instrument height of 5
    };
    // Each case changes one digit. The first digit 1 reads degrees: 90 / 0.9 = 100 gon. The last
    // digit 2 reverses the sense of the direction: 400 - 90 = 310 gon. The second digit 2 reads
    // feet: 5 x 0.3048 = 1.524 m, written as 1524 mm.
    const Case cases[] = {{"000000", 90.0, "0005000"}, {"100000", 100.0, "0005000"}, {"000002", 310.0, "0005000"},
                          {"020000", 90.0, "0001524"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        const auto records = Convert({DcHeader(c.units), DcRecord("02TP", {"S1", "5"}),
                                      DcRecord("79F1", {"S1", "P1", "90", "100", "10"})},
                                     DcOptions(), 1);
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].codeField, QLatin1String(c.codeField));
        EXPECT_NEAR(records[1].values[1], c.direction, 1e-9);
    }
}

TEST_F(KxRawTrimbleConverterTest, EveryFileOfOneConversionIsReadByTheConditions)
{
    // The files of one conversion share the terms of their conditions: the second file's station and target are
    // found by them as the first file's are.
    QStringList files{kxrawtest::WriteText(dir, QStringLiteral("A.DC"),
                                           {DcHeader("000000"), DcRecord("02TP", {"S1", "5"}),
                                            DcRecord("79F1", {"S1", "P1", "90", "100", "10"})}),
                      kxrawtest::WriteText(dir, QStringLiteral("B.DC"),
                                           {DcHeader("000000"), DcRecord("02TP", {"S2", "5"}),
                                            DcRecord("79F1", {"S2", "P2", "120", "100", "10"})})};
    // One driver call takes both files and writes them into a single Z-file, in the order of the
    // list.
    KxRawReformatDriver driver(feedback, &reports);
    ASSERT_EQ(driver.ReformatTrimble(files, DcOptions(), {dir.filePath(QStringLiteral("T.Z")), 4, 0, 0, true}), 1);

    const auto records = kxrawtest::ReadRecords(dir.filePath(QStringLiteral("T.Z")), feedback, reports, 1);
    // The ASSERT also keeps the loop below within the four names.
    ASSERT_EQ(records.size(), 4u);
    const char* names[] = {"S1", "P1", "S2", "P2"};
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].name.trimmed(), QLatin1String(names[i])) << i;
    EXPECT_NEAR(records[1].values[1], 90.0, 1e-9);
    EXPECT_NEAR(records[3].values[1], 120.0, 1e-9);
}

TEST_F(KxRawTrimbleConverterTest, CheckObservationsAreControlDirectionsUnlessTakenAsObservations)
{
    for (int take : {0, 1}) {
        SCOPED_TRACE(take);
        KxRawTrimbleOptions options = DcOptions();
        options.checkPointsAsObservations = take;
        // The class '4' marks the observation as a check. By default it gets code 85, and with the
        // option set it gets code 20 like an ordinary reading. The lowest code of 20 keeps both
        // and drops the station.
        const auto records = Convert({DcHeader("000000"), DcRecord("02TP", {"S1", "1"}),
                                      DcRecord("79F1", {"S1", "P1", "90", "100", "10"}, '4')},
                                     options, 20);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].code, take ? 20 : 85);
    }
}

TEST_F(KxRawTrimbleConverterTest, UnreadableTargetHeightBecomes99999)
{
    // The 03 record stands before the observation because its height applies to the target that
    // follows. A height of "?" does not drop the target: the record is still written, with 99999
    // in its height field.
    const auto records = Convert({DcHeader("000000"), DcRecord("02TP", {"S1", "1"}), DcRecord("03NM", {"?"}),
                                  DcRecord("79F1", {"S1", "P1", "90", "100", "10"})},
                                 DcOptions(), 20);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].codeField, QStringLiteral("0099999"));
}

TEST_F(KxRawTrimbleConverterTest, DetectorRefusesFilesWithoutTheHeader)
{
    const QString dc = kxrawtest::WriteText(dir, QStringLiteral("A.DC"), {DcHeader("000000")});
    const QString other = kxrawtest::WriteText(dir, QStringLiteral("B.DC"), {QStringLiteral("00NMSDR33")});
    EXPECT_EQ(DetectTrimbleType(dc, 1, feedback), 16);
    EXPECT_EQ(DetectTrimbleType(other, 1, feedback), 0);
    // Only the refused file asks a question; the accepted one asks none. The count is taken before
    // the conversion below, which uses the same feedback and meets the refused file again.
    EXPECT_EQ(feedback.Questions().size(), 1);
    QStringList files{other};
    KxRawReformatDriver driver(feedback, &reports);
    EXPECT_EQ(driver.ReformatTrimble(files, DcOptions(), {dir.filePath(QStringLiteral("B.Z")), 4, 0, 0, true}), 0);
    // The driver changes the caller's list: a refused file is taken out of it. With no file left
    // it returns 0 and creates no Z-file.
    EXPECT_TRUE(files.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("B.Z"))));
}
} // namespace
