// Data type 066: the file check with its horizon codes, the import by chosen horizon (object type of the horizon,
// two points at one offset kept a millimetre apart within a horizon of a cross section, mirroring), lines that are
// no numbers, and WriteDa66Profile (horizons in ascending order, the default code for plain points, records
// numbered per horizon from 1, Elling points left out) against the golden file and through a second round.

#include "profile/formats/KxProfReb66File.h"

#include "KxProfRebTestFixture.h"
#include "api/KxProfile.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeImport.h"
#include "profile/formats/KxProfExchangeWriter.h"

using KxProfReb66FileTest = KxProfRebTest;

TEST_F(KxProfReb66FileTest, CheckFileListsTheHorizonCodesInOrderOfAppearance)
{
    KxProfReb66File file(m_feedback);
    std::vector<int> codes;
    EXPECT_TRUE(file.CheckFile(Fixture("import66.d66"), codes));
    EXPECT_EQ(codes, (std::vector<int>{0, 3, 7}));
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
    EXPECT_FALSE(file.CheckFile(Fixture("import54.d54"), codes));
    EXPECT_TRUE(codes.empty());
    ASSERT_EQ(Asked(), (std::vector<unsigned>{KxProfReb66File::kNoRecordsText}));
    EXPECT_EQ(m_feedback.Messages()[0],
              QStringLiteral("Die Datei %1 enthält keine Zeilen mit Datenart 66").arg(Fixture("import54.d54")));
}

TEST_F(KxProfReb66FileTest, ImportKeepsEqualOffsetsOfAHorizonAMillimetreApart)
{
    KxProfExchangeImport import(m_profiles, QStringLiteral("A1"), m_feedback);
    ASSERT_EQ(KxProfReb66File(m_feedback).Import(Fixture("import66.d66"), {0, 3, 7}, false, import),
              KxProfReb66File::kRead);
    const KxProfile* section = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 120.0, 0);
    ASSERT_NE(section, nullptr);
    EXPECT_OFFSETS(HorizonOffsets(*section, 0), -4.0, 0.0, 4.0);
    // 1250 and 1250 are 1.250 and 1.251; the 3000 of the next record follows the 3000 before it: 3.001.
    EXPECT_OFFSETS(HorizonOffsets(*section, 3), -2.0, 1.25, 1.251, 3.0, 3.001);
    EXPECT_OFFSETS(HorizonOffsets(*section, 7), -1.0, 1.0);
    EXPECT_EQ(section->GetPointCount(), 10);
    const std::int64_t moved = section->GetPointAt(120.0, 1.251, 1e-4, 1e-4);
    ASSERT_GE(moved, 0);
    EXPECT_DOUBLE_EQ(section->GetPoint(moved).elevation, 99.2);
    // Another cross section starts its horizons afresh: its 1000 after the 1000 of station 120 stays 1.000.
    const KxProfile* next = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 140.0, 0);
    ASSERT_NE(next, nullptr);
    EXPECT_OFFSETS(HorizonOffsets(*next, 7), 1.0);
    EXPECT_EQ(import.AddedPoints(), 11);
}

TEST_F(KxProfReb66FileTest, ImportTakesOnlyTheChosenHorizonsAndMirrors)
{
    struct Case
    {
        std::vector<int> codes;
        bool mirror;
        std::vector<double> offsets;
    } const cases[] = {
        {{7}, false, {-1.0, 1.0}},
        {{3}, true, {-3.001, -3.0, -1.251, -1.25, 2.0}},
        {{7}, true, {-1.0, 1.0}},
        {{5}, false, {}},
    };
    for (const Case& c : cases) {
        KxProfilesFacade profiles(nullptr);
        KxProfExchangeImport import(profiles, QStringLiteral("A1"), m_feedback);
        ASSERT_EQ(KxProfReb66File(m_feedback).Import(Fixture("import66.d66"), c.codes, c.mirror, import, true, 0.1),
                  KxProfReb66File::kRead);
        const KxProfile* section = profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 120.0, 0);
        if (c.offsets.empty()) {
            // Nothing read: no cross section and no empty longitudinal profile left behind.
            EXPECT_EQ(section, nullptr);
            EXPECT_EQ(profiles.GetCount(), 0);
            EXPECT_EQ(import.AddedPoints(), 0);
            continue;
        }
        ASSERT_NE(section, nullptr);
        const std::vector<double> offsets = Offsets(*section);
        ASSERT_EQ(offsets.size(), c.offsets.size());
        for (std::size_t k = 0; k < offsets.size(); ++k)
            EXPECT_NEAR(offsets[k], c.offsets[k], 1e-9);
    }
}

TEST_F(KxProfReb66FileTest, LineThatIsNoNumberStopsTheReadingWithFileLineAndReason)
{
    const QString path = Temp("bad.d66");
    WriteBytes(path, "66A1    0    10000 1    1000 100000\r\n66A1    x    20000 1    1000 100000\r\n"
                     "66A1    0    30000 1    1000 100000\r\n");
    KxProfExchangeImport import(m_profiles, QStringLiteral("A1"), m_feedback);
    EXPECT_EQ(KxProfReb66File(m_feedback).Import(path, {0}, false, import), KxProfReb66File::kStopped);
    EXPECT_NE(m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 10.0, 0), nullptr);
    EXPECT_EQ(m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 30.0, 0), nullptr);
    ASSERT_EQ(Asked(), (std::vector<unsigned>{KxProfExchange::kBadLineText}));
    EXPECT_TRUE(m_feedback.Messages()[0].contains(QStringLiteral("Zeile 2")));
}

TEST_F(KxProfReb66FileTest, WriteDa66ProfileWritesHorizonsInAscendingOrderAndEqualsTheGoldenFile)
{
    KxProfile* section = m_profiles.GetProfile(QStringLiteral("ROAD12"), KxProfile::kCrossSection, 1234.5, 1);
    const tag_OBJINFO h3 = Horizon(3);
    const tag_OBJINFO h7 = Horizon(7);
    const tag_OBJINFO elling = Elling(4, 1, 1);
    section->AddPoint(QStringLiteral("7"), -1.0, 1234.5, -0.5, &h7, 7);
    section->AddPoint(QStringLiteral("3a"), -2.0, 1234.5, 9.8, &h3, 7);
    section->AddPoint(QStringLiteral("3b"), 2.0, 1234.5, 9.8, &h3, 7);
    const double plain[][2] = {{-5.0, 10.0}, {0.0, 10.25}, {5.0, 10.0}, {6.0, 9.5}, {7.5, 9.0}};
    for (const auto& p : plain)
        section->AddPoint(QStringLiteral("0"), p[0], 1234.5, p[1], nullptr, 7);
    section->AddPoint(QStringLiteral("E"), 3.0, 1234.5, 9.0, &elling, 7); // an Elling point: never written
    section->AddPoint(QStringLiteral("N"), 4.0, 1234.5, 0.0, &h3, 3);     // incomplete: never written
    m_profiles.GetProfile(QStringLiteral("ROAD12"), KxProfile::kCrossSection, 1300.0, 1)
        ->AddPoint(QStringLiteral("E"), 1.0, 1300.0, 1.0, &elling, 7); // only an Elling point: nothing written

    const QString path = Temp("out.d66");
    ASSERT_TRUE(KxProfReb66File(m_feedback).Export(m_profiles, path, KxProfExchangeWriter::kOverwrite, 5, false, true));
    EXPECT_EQ(Bytes(path), Bytes(Fixture("export66.d66")));
    EXPECT_TRUE(m_feedback.Questions().isEmpty());

    QStringList mirrored;
    ASSERT_TRUE(KxProfReb66File::MakeDa66Records(*section, 0, 1, mirrored));
    ASSERT_EQ(mirrored.size(), 4);
    EXPECT_EQ(mirrored[3], QStringLiteral("66ROAD1 7  1234500 1    1000   -500"));
}

TEST_F(KxProfReb66FileTest, ExportImportExportGivesTheSameBytes)
{
    const tag_OBJINFO h2 = Horizon(2);
    for (double station : {10.0, 20.0, 35.25}) {
        KxProfile* section = m_profiles.GetProfile(QStringLiteral("A"), KxProfile::kCrossSection, station, 1);
        for (int k = -4; k <= 4; ++k)
            section->AddPoint(QStringLiteral("P"), k * 1.5, station, 100.0 + k * 0.013, k % 2 ? &h2 : nullptr, 7);
        // A wall on horizon 2, its foot a millimetre beside its top.
        section->AddPoint(QStringLiteral("W"), 4.501, station, 99.0, &h2, 7);
    }
    const QString first = Temp("first.d66");
    KxProfReb66File file(m_feedback);
    ASSERT_TRUE(file.Export(m_profiles, first, KxProfExchangeWriter::kOverwrite, 0, false, false));
    KxProfilesFacade again(nullptr);
    KxProfExchangeImport import(again, QStringLiteral("A"), m_feedback);
    ASSERT_EQ(file.Import(first, {0, 2}, false, import), KxProfReb66File::kRead);
    const QString second = Temp("second.d66");
    ASSERT_TRUE(file.Export(again, second, KxProfExchangeWriter::kOverwrite, 0, false, false));
    EXPECT_EQ(Bytes(second), Bytes(first));
    EXPECT_EQ(again.GetCount(), 3);
}

TEST_F(KxProfReb66FileTest, AnOffsetThatDoesNotFitItsReadColumnsEndsTheExportInsteadOfBeingWritten)
{
    // Offsets are written in 8 columns and read from the last 7: an offset of 8 characters in mm was written, and
    // read back as another number. One that fits its 7 columns is read back as written.
    const struct
    {
        double offset;
        bool fits;
    } cases[] = {{9999.999, true}, {-999.999, true}, {-1000.0, false}, {-9999.999, false}, {10000.0, false}};
    for (const auto& c : cases) {
        KxProfilesFacade profiles(nullptr);
        KxRecordingFeedback feedback;
        profiles.GetProfile(QStringLiteral("A"), KxProfile::kCrossSection, 10.0, 1)
            ->AddPoint(QStringLiteral("P"), c.offset, 10.0, 100.0, nullptr, 7);
        const QString path = Temp("wide.d66");
        KxProfReb66File file(feedback);
        ASSERT_EQ(file.Export(profiles, path, KxProfExchangeWriter::kOverwrite, 0, false, false), c.fits) << c.offset;
        if (!c.fits) {
            EXPECT_EQ(feedback.Questions().size(), 1) << c.offset;
            continue;
        }
        KxProfilesFacade again(nullptr);
        KxProfExchangeImport import(again, QStringLiteral("A"), feedback);
        ASSERT_EQ(file.Import(path, {0}, false, import), KxProfReb66File::kRead);
        const KxProfile* section = again.GetProfile(QStringLiteral("A"), KxProfile::kCrossSection, 10.0, 0);
        ASSERT_NE(section, nullptr);
        EXPECT_OFFSETS(Offsets(*section), c.offset);
    }
}

TEST_F(KxProfReb66FileTest, EmptyProjectWritesOnlyTheEndRecord)
{
    const QString path = Temp("empty.d66");
    ASSERT_TRUE(KxProfReb66File(m_feedback).Export(m_profiles, path, KxProfExchangeWriter::kOverwrite, 0, false, true));
    EXPECT_EQ(Bytes(path), QByteArray("99\r\n"));
}
