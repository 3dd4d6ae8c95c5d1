// Data type 054: the file check, the position table (053 descriptions, proposed Elling position codes, the check of
// the code column), the import (empty pairs split Elling lines, open lines closed and counted, the "ZERO" point of a
// position without points, positions not chosen, near-axis points on the horizon of the position), lines that are
// no numbers, and WriteDa54Profile against the golden file and through a second round.

#include "profile/formats/KxProfReb54File.h"

#include "KxProfRebTestFixture.h"
#include "api/KxProfile.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeImport.h"
#include "profile/formats/KxProfExchangeWriter.h"
#include "profile/formats/KxProfRebFile.h"

namespace kxprofreb54filetest
{
struct EllingPoint
{
    double offset;
    double elevation;
    int position;
    int line;
    int sequence;
    QString name;
};

std::vector<EllingPoint> EllingPoints(const KxProfile& profile)
{
    std::vector<EllingPoint> points;
    for (std::int64_t k = 0; k < profile.GetPointCount(); ++k) {
        int line = 0;
        int sequence = 0;
        const int position = profile.GetPointEllingPos(k, &line, &sequence);
        const PTPROF& point = profile.GetPoint(k);
        points.push_back({point.offset, point.elevation, position, line, sequence, point.name.trimmed()});
    }
    return points;
}

/// The points of the position and line as (offset, elevation) in sequence order.
std::vector<std::pair<double, double>> Line(const KxProfile& profile, int position, int line)
{
    std::vector<EllingPoint> points = EllingPoints(profile);
    std::stable_sort(points.begin(), points.end(),
                     [](const EllingPoint& a, const EllingPoint& b) { return a.sequence < b.sequence; });
    std::vector<std::pair<double, double>> result;
    for (const EllingPoint& p : points)
        if (p.position == position && p.line == line) result.emplace_back(p.offset, p.elevation);
    return result;
}

using Pairs = std::vector<std::pair<double, double>>;
using KxProfReb54FileTest = KxProfRebTest;

TEST_F(KxProfReb54FileTest, FileCheckAndPositionTable)
{
    KxProfReb54File file(m_feedback);
    EXPECT_TRUE(file.CheckFile(Fixture("import54.d54")));
    EXPECT_FALSE(file.CheckFile(Fixture("import66.d66")));
    ASSERT_EQ(Asked(), (std::vector<unsigned>{KxProfReb54File::kNoRecordsText}));
    EXPECT_EQ(m_feedback.Messages()[0],
              QStringLiteral("Die Datei %1 enthält keine Zeilen mit Datenart 54").arg(Fixture("import66.d66")));

    ASSERT_TRUE(file.ReadPositions(Fixture("import54.d54")));
    ASSERT_EQ(file.Positions().size(), 2u);
    EXPECT_EQ(file.Positions()[0].text, QStringLiteral("BOE"));
    EXPECT_EQ(file.Positions()[0].description, QStringLiteral("Boeschung links"));
    EXPECT_EQ(file.Positions()[0].code, 1);
    EXPECT_EQ(file.Positions()[1].text, QStringLiteral("12"));
    EXPECT_EQ(file.Positions()[1].code, 12);
    bool chosen = false;
    QString description;
    EXPECT_EQ(file.FindPosition(QStringLiteral("boe"), &chosen, &description), 1);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(description, QStringLiteral("Boeschung links"));
    EXPECT_EQ(file.FindPosition(QStringLiteral("XY")), -1);
    EXPECT_EQ(file.AddPosition(QStringLiteral("Boe"), QStringLiteral("other")), 0);
    EXPECT_EQ(file.Positions()[0].description, QStringLiteral("Boeschung links"));
}

TEST_F(KxProfReb54FileTest, ProposedCodesAndTheCheckOfTheCodeColumn)
{
    const std::pair<const char*, int> proposals[] = {{"BOE", 1}, {"12", 12}, {"205", 5}, {"200", 1},
                                                     {"100", 1}, {"7", 7},   {"-3", 1}};
    for (const auto& [text, code] : proposals)
        EXPECT_EQ(KxProfReb54File::ProposedCode(QString::fromLatin1(text)), code) << text;
    const std::pair<const char*, const char*> entries[] = {{"112", "12"}, {"5", "5"}, {"100", ""},
                                                           {"abc", ""},   {"", ""},   {" 99", "99"}};
    for (const auto& [text, shown] : entries)
        EXPECT_EQ(KxProfReb54File::CheckEllingPosText(QString::fromLatin1(text)), QString::fromLatin1(shown)) << text;
}

TEST_F(KxProfReb54FileTest, EmptyPairsSplitEllingLinesAndOpenLinesAreClosed)
{
    KxProfReb54File file(m_feedback);
    ASSERT_TRUE(file.ReadPositions(Fixture("import54.d54")));
    KxProfExchangeImport import(m_profiles, QStringLiteral("A1"), m_feedback);
    ASSERT_EQ(file.Import(Fixture("import54.d54"), import, true, true, 0.1), KxProfReb54File::kRead);
    const KxProfile* section = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 120.0, 0);
    ASSERT_NE(section, nullptr);
    // Pairs 1-2, an empty pair, pair 4 and the next record: two lines of position BOE (code 1), each closed by its
    // first point again.
    EXPECT_EQ(Line(*section, 1, 1), (Pairs{{-6.0, 99.0}, {-4.0, 100.0}, {-6.0, 99.0}}));
    EXPECT_EQ(Line(*section, 1, 2), (Pairs{{2.0, 100.0}, {4.0, 99.5}, {6.0, 98.0}, {2.0, 100.0}}));
    EXPECT_EQ(Line(*section, 12, 1), (Pairs{{-1.0, 99.0}, {1.0, 99.0}, {1.0, 98.0}, {-1.0, 98.0}, {-1.0, 99.0}}));
    EXPECT_EQ(section->GetPointCount(), 12);
    // Points are named by their place in the cross section; the closing point two numbers above the line's last.
    for (const EllingPoint& p : EllingPoints(*section)) {
        if (p.position == 1 && p.line == 2 && p.sequence == 1) {
            EXPECT_EQ(p.name, QStringLiteral("4"));
        }
        if (p.position == 1 && p.line == 1 && p.sequence != 1 && p.sequence != 2) {
            EXPECT_EQ(p.sequence, 4);
            EXPECT_EQ(p.name, QStringLiteral("3"));
        }
    }
    const KxProfile* next = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 140.0, 0);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Line(*next, 1, 1), (Pairs{{-5.0, 99.0}, {0.05, 99.5}, {-5.0, 99.0}}));
    // The near-axis point went into the longitudinal profile on the horizon of the position's code.
    const KxProfile* longSection = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kLongSection, 0.0, 0);
    ASSERT_NE(longSection, nullptr);
    ASSERT_EQ(longSection->GetPointCount(), 1);
    EXPECT_EQ(longSection->GetPointHorizon(0), 1);
    EXPECT_DOUBLE_EQ(longSection->GetPoint(0).station, 140.0);
    // The object type of the position carries the position text and its description.
    tag_OBJINFO info = Elling(1, 1, 1);
    ASSERT_NE(info.pObjType, nullptr);
    EXPECT_EQ(info.pObjType->GetDescription(), KxObjectType::ConvertName(QStringLiteral("Boeschung links")));

    EXPECT_EQ(file.ClosedLines(), 4);
    ASSERT_EQ(Asked(), (std::vector<unsigned>{KxProfRebFile::kClosedLinesText}));
    EXPECT_EQ(m_feedback.Messages()[0], QStringLiteral("4 offene Elling-Linien wurden automatisch geschlossen."));
}

TEST_F(KxProfReb54FileTest, WithoutClosingAndWithAPositionNotChosen)
{
    KxProfReb54File file(m_feedback);
    ASSERT_TRUE(file.ReadPositions(Fixture("import54.d54")));
    file.SetPositionCode(QStringLiteral("12"), 12, false);
    KxProfExchangeImport import(m_profiles, QStringLiteral("A1"), m_feedback);
    ASSERT_EQ(file.Import(Fixture("import54.d54"), import, false, true, 0.01), KxProfReb54File::kRead);
    const KxProfile* section = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 120.0, 0);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(Line(*section, 1, 1), (Pairs{{-6.0, 99.0}, {-4.0, 100.0}}));
    EXPECT_EQ(Line(*section, 1, 2), (Pairs{{2.0, 100.0}, {4.0, 99.5}, {6.0, 98.0}}));
    EXPECT_EQ(section->GetPointCount(), 5);
    EXPECT_EQ(file.ClosedLines(), 0);
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
    // No point within 0.01 of the alignment: no longitudinal profile is left behind.
    EXPECT_EQ(m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kLongSection, 0.0, 0), nullptr);
}

TEST_F(KxProfReb54FileTest, PositionWithoutPointsGetsItsZeroPoint)
{
    const QString path = Temp("zero.d54");
    WriteBytes(path, "54     4     80000 1   -3000 100000   -2000 101000\r\n54    12     80000 1\r\n");
    KxProfReb54File file(m_feedback);
    ASSERT_TRUE(file.ReadPositions(path));
    KxProfExchangeImport import(m_profiles, QStringLiteral("A"), m_feedback);
    ASSERT_EQ(file.Import(path, import, false, false, 0.0), KxProfReb54File::kRead);
    const KxProfile* section = m_profiles.GetProfile(QStringLiteral("A"), KxProfile::kCrossSection, 80.0, 0);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(Line(*section, 12, 1), (Pairs{{0.0, 0.0}}));
    std::int64_t zero = section->GetPointAt(80.0, 0.0, 1e-6, 1e-6);
    ASSERT_GE(zero, 0);
    EXPECT_EQ(section->GetPoint(zero).name, QStringLiteral("ZERO").rightJustified(KxProfile::kNameLength));
}

TEST_F(KxProfReb54FileTest, LineThatIsNoNumberStopsTheReadingWithFileLineAndReason)
{
    const QString path = Temp("bad.d54");
    WriteBytes(path, "54     4     80000 1   -3000 100000\r\n54     4     9x000 1   -3000 100000\r\n");
    KxProfReb54File file(m_feedback);
    ASSERT_TRUE(file.ReadPositions(path));
    KxProfExchangeImport import(m_profiles, QStringLiteral("A"), m_feedback);
    EXPECT_EQ(file.Import(path, import, false, false, 0.0), KxProfReb54File::kStopped);
    ASSERT_EQ(Asked(), (std::vector<unsigned>{KxProfExchange::kBadLineText}));
    EXPECT_TRUE(m_feedback.Messages()[0].contains(QStringLiteral("Zeile 2")));
    EXPECT_NE(m_profiles.GetProfile(QStringLiteral("A"), KxProfile::kCrossSection, 80.0, 0), nullptr);
}

TEST_F(KxProfReb54FileTest, WriteDa54ProfileSplitsLinesByEmptyPairsAndEqualsTheGoldenFile)
{
    KxProfile* section = m_profiles.GetProfile(QStringLiteral("A"), KxProfile::kCrossSection, 80.0, 1);
    struct Point
    {
        double offset, elevation;
        int position, line, sequence;
    } const points[] = {
        {2.0, 101.0, 4, 2, 2},  {-1.0, 100.0, 4, 1, 3}, {-3.0, 100.0, 4, 1, 1}, {1.0, 100.0, 4, 2, 1},
        {-2.0, 101.0, 4, 1, 2}, {0.0, 0.0, 12, 1, 1},   {0.5, 99.0, 12, 1, 2},
    };
    for (const Point& p : points) {
        const tag_OBJINFO info = Elling(p.position, p.line, p.sequence);
        section->AddPoint(QStringLiteral("P"), p.offset, 80.0, p.elevation, &info, 7);
    }
    const tag_OBJINFO horizon = Horizon(2);
    section->AddPoint(QStringLiteral("H"), 5.0, 80.0, 1.0, &horizon, 7); // no Elling code: never written
    const QString path = Temp("out.d54");
    ASSERT_TRUE(KxProfReb54File(m_feedback)
                    .Export(m_profiles, path, KxProfExchangeWriter::kOverwrite, QStringLiteral("0"), true));
    EXPECT_EQ(Bytes(path), Bytes(Fixture("export54.d54")));
}

TEST_F(KxProfReb54FileTest, ExportImportExportGivesTheSameBytesAndTheSameLineSplit)
{
    for (double station : {80.0, 100.0}) {
        KxProfile* section = m_profiles.GetProfile(QStringLiteral("A"), KxProfile::kCrossSection, station, 1);
        int sequence = 0;
        for (int k = 0; k < 4; ++k) { // a line of exactly four points, then the next line
            const tag_OBJINFO info = Elling(4, 1, ++sequence);
            section->AddPoint(QStringLiteral("P"), -8.0 + k, station, 100.0 + k * 0.25, &info, 7);
        }
        for (int k = 0; k < 3; ++k) {
            const tag_OBJINFO info = Elling(4, 2, k + 1);
            section->AddPoint(QStringLiteral("Q"), 1.0 + k, station, 99.0 - k * 0.125, &info, 7);
        }
        const tag_OBJINFO zero = Elling(30, 1, 1);
        section->AddPoint(QStringLiteral("ZERO"), 0.0, station, 0.0, &zero, 7);
    }
    KxProfReb54File file(m_feedback);
    const QString first = Temp("first.d54");
    ASSERT_TRUE(file.Export(m_profiles, first, KxProfExchangeWriter::kOverwrite, QStringLiteral("0"), false));
    KxProfilesFacade again(nullptr);
    ASSERT_TRUE(file.ReadPositions(first));
    KxProfExchangeImport import(again, QStringLiteral("A"), m_feedback);
    ASSERT_EQ(file.Import(first, import, false, false, 0.0), KxProfReb54File::kRead);
    const KxProfile* section = again.GetProfile(QStringLiteral("A"), KxProfile::kCrossSection, 80.0, 0);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(Line(*section, 4, 1).size(), 4u);
    EXPECT_EQ(Line(*section, 4, 2).size(), 3u);
    EXPECT_EQ(Line(*section, 30, 1), (Pairs{{0.0, 0.0}}));
    const QString second = Temp("second.d54");
    ASSERT_TRUE(file.Export(again, second, KxProfExchangeWriter::kOverwrite, QStringLiteral("0"), false));
    EXPECT_EQ(Bytes(second), Bytes(first));
}
} // namespace kxprofreb54filetest
