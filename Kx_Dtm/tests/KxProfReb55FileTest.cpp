// Data type 055: the file check, the import of left (negative record numbers) and right records with the pair
// rule (a pair whose elevation ends in a blank is no point), the near-axis copy, lines that are no numbers, and
// the export (sides outward from the alignment, a point on it on both sides, five points a record) against the
// golden file and through a second round.

#include "profile/formats/KxProfReb55File.h"

#include "KxProfRebTestFixture.h"
#include "api/KxProfile.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeImport.h"
#include "profile/formats/KxProfExchangeWriter.h"

using KxProfReb55FileTest = KxProfRebTest;

TEST_F(KxProfReb55FileTest, FileWithoutRecordsIsReportedWithItsPath)
{
    const QString path = Temp("other.reb");
    WriteBytes(path, "66A1    0   120000 1   -4000 100000\r\n99\r\n");
    KxProfReb55File file(m_feedback);
    EXPECT_TRUE(file.CheckFile(Fixture("import55.d55")));
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
    EXPECT_FALSE(file.CheckFile(path));
    EXPECT_FALSE(file.CheckFile(Temp("missing.d55")));
    ASSERT_EQ(m_feedback.Messages().size(), 2);
    EXPECT_EQ(m_feedback.Messages()[0], QStringLiteral("Die Datei %1 enthält keine Zeilen mit Datenart 055").arg(path));
}

TEST_F(KxProfReb55FileTest, ImportReadsLeftRecordsNegatedAndSkipsPairsWithoutElevation)
{
    KxProfExchangeImport import(m_profiles, QStringLiteral("A1"), m_feedback);
    KxProfReb55File file(m_feedback);
    ASSERT_EQ(file.Import(Fixture("import55.d55"), import, true, 0.1), KxProfReb55File::kRead);

    const KxProfile* section = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 120.0, 0);
    ASSERT_NE(section, nullptr);
    // Record -2 gives five points left, -1 three (0 among them), record 1 the point at 0 again (one point) and 5:
    // its second pair (3.00 / "99.9 ") is no point.
    EXPECT_OFFSETS(Offsets(*section), -12.5, -11.0, -9.5, -8.0, -6.5, -4.0, -2.0, 0.0, 5.0);
    EXPECT_DOUBLE_EQ(section->GetPoint(0).elevation, 101.25);
    EXPECT_EQ(section->GetPoint(0).flags, 7u);
    EXPECT_EQ(section->GetPoint(0).name.size(), KxProfile::kNameLength);
    const KxProfile* next = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 140.0, 0);
    ASSERT_NE(next, nullptr);
    EXPECT_OFFSETS(Offsets(*next), 1.5);
    // The point on the alignment also went into the longitudinal profile.
    const KxProfile* longSection = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kLongSection, 0.0, 0);
    ASSERT_NE(longSection, nullptr);
    ASSERT_EQ(longSection->GetPointCount(), 1);
    EXPECT_DOUBLE_EQ(longSection->GetPoint(0).station, 120.0);
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
}

TEST_F(KxProfReb55FileTest, LineThatIsNoNumberStopsTheReadingWithFileLineAndReason)
{
    struct Case
    {
        const char* line;
        const char* reason;
    } const cases[] = {
        {"055x1    10.000  1.00 100.00", "Satznummer"},
        {"055 1    10.0x0  1.00 100.00", "Station"},
        {"055 1    10.000  1.00 1x0.00", "1. Punktes"},
    };
    for (const Case& c : cases) {
        KxRecordingFeedback feedback;
        KxProfilesFacade profiles(nullptr);
        const QString path = Temp("bad.d55");
        WriteBytes(path,
                   QByteArray("055 1     5.000  2.00  90.00\r\n") + c.line + "\r\n055 1    20.000  1.00 100.00\r\n");
        KxProfExchangeImport import(profiles, QStringLiteral("A"), feedback);
        EXPECT_EQ(KxProfReb55File(feedback).Import(path, import), KxProfReb55File::kStopped) << c.line;
        // What came before stays; nothing after the bad line is read.
        EXPECT_NE(profiles.GetProfile(QStringLiteral("A"), KxProfile::kCrossSection, 5.0, 0), nullptr);
        EXPECT_EQ(profiles.GetProfile(QStringLiteral("A"), KxProfile::kCrossSection, 20.0, 0), nullptr);
        ASSERT_EQ(feedback.Questions().size(), 1) << c.line;
        EXPECT_EQ(feedback.Questions()[0].question.textId, KxProfExchange::kBadLineText);
        const QString message = feedback.Messages()[0];
        EXPECT_TRUE(message.contains(path) && message.contains(QStringLiteral("Zeile 2")) &&
                    message.contains(QLatin1String(c.reason)))
            << message.toStdString();
    }
}

TEST_F(KxProfReb55FileTest, ExportWritesTheSidesOutwardAndEqualsTheGoldenFile)
{
    KxProfile* section = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 10.5, 1);
    for (double offset : {-3.0, 0.0, 2.0})
        section->AddPoint(QStringLiteral("P"), offset, 10.5, 100.0 + offset / 10.0, nullptr, 7);
    section->AddPoint(QStringLiteral("NOZ"), 4.0, 10.5, 0.0, nullptr, 3); // no elevation: not written
    KxProfile* right = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 20.0, 1);
    for (int k = 1; k <= 6; ++k)
        right->AddPoint(QStringLiteral("R"), k, 20.0, 50.0, nullptr, 7);
    KxProfile* onlyRight = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 30.0, 1);
    onlyRight->AddPoint(QStringLiteral("0"), 0.0, 30.0, 7.0, nullptr, 7);
    onlyRight->AddPoint(QStringLiteral("2"), 2.0, 30.0, 7.5, nullptr, 7);
    m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kLongSection, 0.0, 1)
        ->AddPoint(QStringLiteral("L"), 0.0, 5.0, 1.0, nullptr, 7);
    m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 40.0, 1); // no points: skipped

    const QString path = Temp("out.d55");
    KxProfReb55File file(m_feedback);
    ASSERT_TRUE(file.Export(m_profiles, path, KxProfExchangeWriter::kOverwrite));
    QByteArray expected = Bytes(Fixture("export55.d55"));
    // At 30: points only at 0 and 2 give no left record.
    expected += "055 1    30.000  0.00   7.00  2.00   7.50\r\n";
    EXPECT_EQ(Bytes(path), expected);
    for (const QByteArray& line : Bytes(path).split('\n'))
        EXPECT_LE(line.size(), 81);

    // Export -> import -> export gives the same bytes.
    KxProfilesFacade again(nullptr);
    KxProfExchangeImport import(again, QStringLiteral("A1"), m_feedback);
    ASSERT_EQ(file.Import(path, import), KxProfReb55File::kRead);
    const QString second = Temp("second.d55");
    ASSERT_TRUE(file.Export(again, second, KxProfExchangeWriter::kOverwrite));
    EXPECT_EQ(Bytes(second), Bytes(path));
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
}

TEST_F(KxProfReb55FileTest, SectionThatDoesNotFitEndsTheExportAndKeepsTheOldFile)
{
    KxProfile* section = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 10.0, 1);
    section->AddPoint(QStringLiteral("P"), 2.0, 10.0, 100.0, nullptr, 7);
    KxProfile* wide = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 20.0, 1);
    for (int k = 1; k <= 50; ++k) // ten records left: the record number -10 does not fit
        wide->AddPoint(QStringLiteral("P"), -k, 20.0, 100.0, nullptr, 7);
    const QString path = Temp("old.d55");
    WriteBytes(path, "old\r\n");
    EXPECT_FALSE(KxProfReb55File(m_feedback).Export(m_profiles, path, KxProfExchangeWriter::kOverwrite));
    EXPECT_EQ(Bytes(path), QByteArray("old\r\n"));
    ASSERT_FALSE(m_feedback.Messages().isEmpty());
    EXPECT_TRUE(m_feedback.Messages()[0].contains(QStringLiteral("20.000"))) << m_feedback.Messages()[0].toStdString();
}

TEST_F(KxProfReb55FileTest, NumberingACrossSectionOnceGivesTheNamesOfNumberingAfterEachPoint)
{
    // A point that was there before the import is numbered with the others.
    m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 120.0, 1)
        ->AddPoint(QStringLiteral("OLD"), 20.0, 120.0, 90.0, nullptr, 7);
    KxProfExchangeImport import(m_profiles, QStringLiteral("A1"), m_feedback);
    ASSERT_EQ(KxProfReb55File(m_feedback).Import(Fixture("import55.d55"), import, true, 0.1), KxProfReb55File::kRead);

    // The same points of the file, filed one by one with the shared import.
    KxProfilesFacade expected(nullptr);
    expected.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 120.0, 1)
        ->AddPoint(QStringLiteral("OLD"), 20.0, 120.0, 90.0, nullptr, 7);
    KxProfExchangeImport oneByOne(expected, QStringLiteral("A1"), m_feedback);
    oneByOne.SetNearAxis(true, 0.1);
    ASSERT_TRUE(oneByOne.Begin());
    const double points[][3] = {{120.0, -12.5, 101.25}, {120.0, -11.0, 101.0}, {120.0, -9.5, 100.75},
                                {120.0, -8.0, 100.5},   {120.0, -6.5, 100.25}, {120.0, -0.0, 100.0},
                                {120.0, -2.0, 100.1},   {120.0, -4.0, 100.2},  {120.0, 0.0, 100.0},
                                {120.0, 5.0, 99.8},     {140.0, 1.5, 98.25}};
    for (const auto& p : points)
        oneByOne.AddPoint(*oneByOne.CrossSection(p[0]), QString(), p[1], p[2]);
    oneByOne.Finish();

    ASSERT_EQ(m_profiles.GetCount(), expected.GetCount());
    for (std::int64_t k = 0; k < expected.GetCount(); ++k) {
        const KxProfile& a = *m_profiles.GetProfile(k);
        const KxProfile& b = *expected.GetProfile(k);
        ASSERT_EQ(a.GetPointCount(), b.GetPointCount()) << k;
        for (std::int64_t i = 0; i < b.GetPointCount(); ++i) {
            EXPECT_EQ(a.GetPoint(i).name, b.GetPoint(i).name) << k << " " << i;
            EXPECT_DOUBLE_EQ(a.GetPoint(i).offset, b.GetPoint(i).offset);
        }
    }
    EXPECT_EQ(import.AddedPoints(), oneByOne.AddedPoints());
}
