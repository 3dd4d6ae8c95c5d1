// KxGpsSolutionReader: Leica SKI records and GeoNAP / GePoS network solutions read into the conversion table from
// the fixtures in data/gpsformats; the Leica antenna report on the recording report writer.

#include "gps/KxGpsSolutionReader.h"
#include "KxGpsReaderTestSupport.h"
#include "KxObsListFiles.h"
#include "tests/KxRecordingReports.h"

#include <QVariant>
#include <cmath>

namespace kxgpssolutiontest
{
using namespace kxgpsreadertest;

KxGpsFormatOptions LeicaOptions(int pointKind)
{
    KxGpsFormatOptions options;
    options.values.insert(KxGpsSolutionReader::PointKindKey(), pointKind);
    return options;
}

TEST(KxGpsSolutionReader, LeicaRecordsGiveBaselinesWithCodesHeightsAndOffsets)
{
    KxRecordingFeedback feedback;
    KxGPSfile table(nullptr, &feedback);
    ASSERT_TRUE(ReadInto(table, &KxGpsSolutionReader::ReadLeica, {Fixture("leica.asc")}, LeicaOptions(2)));
    // "@+", rover, "@#"; a rover without "@+" (logged); "@+", two rovers, "@+", rover to the end of the file.
    ASSERT_EQ(table.GetCount(), 4);
    const char* rovers[4] = {"P800", "P802", "P803", "P804"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(table.GetRow(i).roverName, QString::fromLatin1(rovers[i]));
    const KxGpsBaselineRow& row = table.GetRow(0);
    EXPECT_EQ(row.refName, QStringLiteral("REF1"));
    ExpectPosition(row, {4269477.4329, 638338.9308, 4680133.0860}, 1e-9);
    ExpectVector(row, 123.4567, -234.5678, 45.6789);
    ExpectSigmas(row, 0.0012, 0.0013, 0.0014, 1e-12); // m0 times the roots of qxx, qyy, qzz
    EXPECT_NEAR(row.heights[0], 1.850, 1e-12);        // 1.500 plus the offset 0.350
    EXPECT_NEAR(row.heights[1], 1.600, 1e-12);
    EXPECT_NEAR(row.start, Day(2024, 3, 15, 8, 15, 30), 1e-8);
    EXPECT_EQ(row.roverInfo, QStringLiteral("BLOCK-A")); // "@1" is not the chosen code line
    EXPECT_EQ(table.GetRow(1).roverInfo, QStringLiteral("BLOCK-B"));
    EXPECT_EQ(table.GetRow(3).roverInfo, QStringLiteral("BLOCK-B"));
    EXPECT_EQ(table.GetRow(3).refName, QStringLiteral("REF2"));
    ExpectVector(table.GetRow(1), 1.0, 2.0, 3.0);
    EXPECT_FALSE(KxGPSfile::IsGiven(table.GetRow(1).heights[0])); // no offset turns a missing height into one
    EXPECT_EQ(CountNotes(feedback, QStringLiteral("Zeile 10: Referenzpunkt (@+) fehlt")), 1);
}

TEST(KxGpsSolutionReader, LeicaAntennaReportListsHeightsAndOffsetsThenClearsThem)
{
    KxRecordingFeedback feedback;
    KxGPSfile table(nullptr, &feedback);
    KxGpsFormatOptions options = LeicaOptions(0);
    ASSERT_TRUE(ReadInto(table, &KxGpsSolutionReader::ReadLeica, {Fixture("leica.asc")}, options));
    EXPECT_TRUE(table.GetRow(0).roverInfo.isEmpty()); // no code line chosen
    options.report = true;
    options.leicaReport = 1;
    KxRecordingReports reports;
    KxGpsSolutionReader::ReportAntennas(table, options, &reports);
    EXPECT_EQ(reports.log.value(0), QStringLiteral("Load Gps.ReformatPlus 1"));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("HEIGHTA=1.5")));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("OFFSETA=0.35")));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("HEIGHT=1.6")));
    EXPECT_EQ(reports.log.count(QStringLiteral("Output 1")), 2); // one list per reference point
    for (std::int64_t i = 0; i < table.GetCount(); ++i) {
        EXPECT_FALSE(KxGPSfile::IsGiven(table.GetRow(i).ratio));
        EXPECT_EQ(table.GetRow(i).end, table.GetRow(i).start);
    }
    EXPECT_NEAR(table.GetRow(0).heights[0], 1.850, 1e-12);
}

class KxGpsLeicaReportList : public KxObsListFiles
{
};

// Through the program's template: the list shows the height 1.500 and the offset 0.350 that the 8-file adds to 1.850.
TEST_F(KxGpsLeicaReportList, TemplateShowsHeightAndOffsetApart)
{
    KxGPSfile table;
    KxGpsFormatOptions options = LeicaOptions(2);
    ASSERT_TRUE(ReadInto(table, &KxGpsSolutionReader::ReadLeica, {Fixture("leica.asc")}, options));
    options.report = true;
    options.leicaReport = 1;
    ASSERT_EQ(Reports().OpenFiles(), 1);
    KxGpsSolutionReader::ReportAntennas(table, options, &Reports());
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Referenzpunkt REF1"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Antennenhöhe  1.500  Offset  0.350"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("P800"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("BLOCK-B"))) << list.toStdString();
}

TEST(KxGpsSolutionReader, LeicaAntennaReportWithoutHeightsSaysSo)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "bare.asc", "@+A               1 2 3\n@-B               4 5 6\n@#\n");
    KxRecordingFeedback feedback;
    KxGPSfile table(nullptr, &feedback);
    KxGpsFormatOptions options;
    ASSERT_TRUE(ReadInto(table, &KxGpsSolutionReader::ReadLeica, {path}, options));
    options.report = true;
    options.leicaReport = 1;
    KxRecordingReports reports;
    KxGpsSolutionReader::ReportAntennas(table, options, &reports);
    EXPECT_TRUE(reports.log.isEmpty());
    EXPECT_EQ(CountNotes(feedback, QStringLiteral("Es wurden keine Antennenhöhen gefunden")), 1);
}

TEST(KxGpsSolutionReader, SolutionGivesEveryPairWithTheVarianceOfTheDifference)
{
    KxGPSfile table;
    ASSERT_TRUE(ReadInto(table, &KxGpsSolutionReader::ReadSol, {Fixture("geonap.sol"), Fixture("gepos.sol")}));
    ASSERT_EQ(table.GetCount(), 4); // three pairs, one pair
    struct Pair
    {
        const char* ref;
        const char* rover;
        double d[3];
        double variance[3];
    } const pairs[] = {
        {"000001", "P900", {123.4567, -234.5678, 45.6789}, {4e-6, 5e-6, 6e-6}},
        {"000001", "000901", {-500.1, 300.2, 100.3}, {-4e-6, 2e-6, 3e-6}},
        {"P900", "000901", {-623.5567, 534.7678, 54.6211}, {3e-6, 4e-6, 5e-6}},
        {"0REF1", "P950", {10.0, 20.0, 30.0}, {2e-6, 2e-6, 2e-6}},
    };
    for (int i = 0; i < 4; ++i) {
        const KxGpsBaselineRow& row = table.GetRow(i);
        EXPECT_EQ(row.refName, QString::fromLatin1(pairs[i].ref));
        EXPECT_EQ(row.roverName, QString::fromLatin1(pairs[i].rover));
        ExpectVector(row, pairs[i].d[0], pairs[i].d[1], pairs[i].d[2], 1e-6);
        for (int c = 0; c < 3; ++c) {
            const double v = pairs[i].variance[c];
            EXPECT_NEAR(row.s[c], v > 0 ? std::sqrt(v) : 0.0, 1e-12) << i << " " << c;
        }
        EXPECT_FALSE(KxGPSfile::IsGiven(row.ratio));
        EXPECT_FALSE(KxGPSfile::IsGiven(row.heights[0]));
        EXPECT_FALSE(KxGPSfile::IsGiven(row.start)); // no date for the file
    }
}

TEST(KxGpsSolutionReader, SolutionBoundsItsStationCountByTheFile)
{
    struct Case
    {
        const char* name;
        QByteArray text;
        bool read;
        const char* note; // a part of the error noted; none: the file is reported as without baselines
    } const cases[] = {
        {"one station", "HEADERXX\n     A      1.0 2.0 3.0\n v\n x\n", true, nullptr},
        {"count beyond the covariances", QByteArray("x\n").repeated(30), false, "Zeilen"},
        {"stations cut by an empty line",
         "HEADERXX\n\nnextXXXX\nnextXXXX\n     A      1 2 3\n v\n x\nK  1-  2: 1\n 1\n 1\n", false,
         "lesbar sind nur 0"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = WriteFile(dir, "case.sol", c.text);
        KxRecordingFeedback feedback;
        KxGPSfile table(nullptr, &feedback);
        EXPECT_EQ(ReadInto(table, &KxGpsSolutionReader::ReadSol, {path}), c.read) << c.name;
        EXPECT_EQ(table.GetCount(), 0) << c.name;
        if (c.note)
            EXPECT_EQ(CountNotes(feedback, QString::fromUtf8(c.note)), 1) << c.name;
        else
            EXPECT_EQ(CountAsked(feedback, 21400), 1) << c.name;
        if (!c.read) {
            ASSERT_EQ(table.GetErrors().size(), 1) << c.name;
            EXPECT_GT(table.GetErrors()[0].line, 0) << c.name;
        }
    }
}
} // namespace kxgpssolutiontest
