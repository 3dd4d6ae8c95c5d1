// The Sokkia SDR conversion: a hand-written SDR 33 file with stations, a prism-constant note, a skipped
// observation kind, a free station and an unknown record converted byte for byte into its expected Z-file with
// its note; the header's units, the free-station warnings, "92RS" and the all-lines switch.
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "rawconv/KxRawReformatDriver.h"
#include "rawconv/KxRawSokkiaOptions.h"
#include "rawfile/KxRawFile.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <vector>

namespace
{
/// The columns of the fixture: station "02" name 5-20 and height 21-36, target height "03" 5-20, observation "09"
/// target 21-36, slope distance 37-52, zenith angle 53-68, direction 69-84.
KxRawSokkiaOptions SdrOptions()
{
    KxRawSokkiaOptions o;
    const auto set = [&o](int slot, int columns, int type) {
        o.fields[slot] = columns;
        o.conditionColumns[slot] = 1002;
        o.conditionValues[slot] = type;
    };
    set(7, 5020, 2);
    set(8, 21036, 2);
    set(12, 5020, 3);
    set(11, 21036, 9);
    set(30, 37052, 9);
    set(32, 53068, 9);
    set(31, 69084, 9);
    return o;
}

QString SdrRecord(const QString& kind, const QStringList& fields)
{
    QString line = kind;
    for (const QString& f : fields)
        line += f.rightJustified(16);
    return line;
}

QString SdrHeader(const char* units)
{
    return QStringLiteral("00NMSDR33 V04-04.02").leftJustified(40) + QLatin1String(units);
}

class KxRawSokkiaConverterTest : public KxRawFileTest
{
protected:
    /// Converts the lines (a header first) and reads the records back.
    std::vector<KxRawRecord> Convert(const QStringList& lines, const KxRawSokkiaOptions& options)
    {
        QStringList files{kxrawtest::WriteText(dir, QStringLiteral("T.SDR"), lines)};
        KxRawReformatDriver driver(feedback, &reports);
        EXPECT_EQ(driver.ReformatSokkia(files, options, {dir.filePath(QStringLiteral("T.Z")), 4, 0, 0, true}), 1);
        return kxrawtest::ReadRecords(dir.filePath(QStringLiteral("T.Z")), feedback, reports, 20);
    }

    KxRecordingFeedback feedback;
};

TEST_F(KxRawSokkiaConverterTest, HandWrittenSdr33FileGivesItsZFileAndNote)
{
    const QString source = dir.filePath(QStringLiteral("STATIONS.SDR"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/sdr/STATIONS.SDR")), source));
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);

    ASSERT_EQ(driver.ReformatSokkia(files, SdrOptions(), {dir.filePath(QStringLiteral("STATIONS.Z")), 4, 0, 0, true}), 1);

    EXPECT_EQ(kxrawtest::Bytes(dir.filePath(QStringLiteral("STATIONS.Z"))),
              kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/sdr/STATIONS.Z"))));
    EXPECT_EQ(reports.log,
              QStringList{QStringLiteral("Error 1 RawFile: Messdatei %1, Zeile 12: Code / Label unbekannt.").arg(source)});
    EXPECT_EQ(driver.GetWarningCount(), 0);
}

TEST_F(KxRawSokkiaConverterTest, HeaderUnitsScaleDistancesAndTurnAngles)
{
    struct Case
    {
        const char* units; // columns 41 to 46
        double slope;      // m
        double direction;  // gon
    };
    // Slope distance 100, direction 10: feet (column 42 "2"), degrees (column 41 "1"), the other sense (46 "2").
    const Case cases[] = {
        {"000000", 100.0, 10.0},
        {"020000", 30.48, 10.0},
        {"100000", 100.0, 100.0 / 9.0},
        {"000002", 100.0, 390.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        reports.log.clear();
        const auto records = Convert({SdrHeader(c.units), SdrRecord(QStringLiteral("02KI"), {"S1", "1.5"}),
                                      SdrRecord(QStringLiteral("09F1"), {"S1", "P1", "100", "100", "10"})},
                                     SdrOptions());
        ASSERT_EQ(records.size(), 1u);
        EXPECT_NEAR(records[0].values[0], c.slope, 1e-4);
        EXPECT_NEAR(records[0].values[1], c.direction, 1e-5);
    }
}

TEST_F(KxRawSokkiaConverterTest, FreeStationBlocksWithoutTheirPartnerAreReported)
{
    // A resection closed by "92RS" (read as "02RS"), a second one never closed, and a "02RS" without a block.
    Convert({SdrHeader("000000"), QStringLiteral("13NMResection"), SdrRecord(QStringLiteral("09F1"), {"S9", "P1", "10", "100", "10"}),
             SdrRecord(QStringLiteral("92RS"), {"S9", "1.5"}), SdrRecord(QStringLiteral("02RS"), {"S8", "1.5"}),
             QStringLiteral("13NMResection")},
            SdrOptions());
    const QString file = dir.filePath(QStringLiteral("T.SDR"));
    const QStringList expected{
        QStringLiteral("Error 2 RawFile: Messwertdatei %1: Zeile 5: Es wurde ein Standpunkt aus einer freien "
                       "Stationierung registriert (Code 02RS) ohne die vorhergehenden Stationierungsmessungen.").arg(file),
        QStringLiteral("Error 2 RawFile: Messwertdatei %1: Zeile 6: Es wurde eine freie Stationierung gemessen, ohne "
                       "dass dazu ein Standpunkt registriert wurde (Code 02RS).").arg(file)};
    EXPECT_EQ(reports.log.filter(QStringLiteral("Error 2")), expected);
    const QStringList lines = kxrawtest::Lines(dir.filePath(QStringLiteral("T.Z")));
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("   2 10 ")) && lines[0].contains(QStringLiteral("S9")))
        << lines.join(u'\n').toStdString();
}

TEST_F(KxRawSokkiaConverterTest, AllLinesSwitchTakesTheOtherObservationRecords)
{
    const QStringList lines{SdrHeader("000000"), SdrRecord(QStringLiteral("02KI"), {"S1", "1.5"}),
                            SdrRecord(QStringLiteral("09MC"), {"S1", "P1", "10", "100", "10"}),
                            SdrRecord(QStringLiteral("09F2"), {"S1", "P2", "10", "300", "210"})};
    for (int all : {0, 1}) {
        SCOPED_TRACE(all);
        KxRawSokkiaOptions options = SdrOptions();
        options.allLines = all;
        EXPECT_EQ(Convert(lines, options).size(), all ? 2u : 1u);
    }
}
} // namespace
