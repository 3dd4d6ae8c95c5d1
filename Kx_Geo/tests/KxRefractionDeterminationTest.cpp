// The refraction determination from reciprocal zenith angles against an independent reference: a synthetic survey
// of point pairs 800 m to 3 km apart, each under its own k, observed from both ends within minutes, made from exact
// spherical geometry by data/refraction/make-refraction-fixture.py, whose scipy least_squares gives the k of each
// pair. Further pairs of the fixture are too short, observed too far apart in time or seen from one end only.

#include "KxTachyTestSupport.h"
#include "KxTestEnv.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"
#include "tachy/KxRefractionDetermination.h"
#include "tests/KxRecordingReports.h"

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace
{
struct ExpectedPair
{
    QString station;
    int minute = 0;
    double k = 0;
};

std::vector<ExpectedPair> ReadExpectedPairs()
{
    std::vector<ExpectedPair> rows;
    QFile file(kxtest::DataPath(QStringLiteral("refraction/refraction-expected.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (f.size() == 7 && !f[0].startsWith(u'#'))
            rows.push_back({f[0], f[2].toInt(), f[6].toDouble()});
    }
    return rows;
}

class KxRefractionDeterminationTest : public KxTachyFiles
{
protected:
    void SetUp() override
    {
        KxTachyFiles::SetUp();
        ASSERT_TRUE(kxtachytest::InstallTables(QStringLiteral("refraction"), folders.settings));
    }

    /// Pre-reads the fixture keeping the readings after a date record.
    void Preload(KxRawData& data)
    {
        int hasTime = 0;
        int hasBar = 0;
        ASSERT_EQ(data.Preload(kxtest::DataPath(QStringLiteral("refraction/refraction.z")), 1, &hasTime, &hasBar,
                               nullptr, 1),
                  1);
        EXPECT_EQ(hasTime, 1);
        ASSERT_EQ(data.GetStationCount(), 13);
    }

    /// The minutes after the first set-up (08:00) of the results.
    static std::set<int> Minutes(const KxRefractionDetermination& run, double start)
    {
        std::set<int> minutes;
        for (const KxRefractionResult& r : run.GetResults())
            minutes.insert(static_cast<int>(std::lround((r.time - start) * 1440)));
        return minutes;
    }

    /// The first pair of the fixture: its first nine lines (comment, A1 at 08:00, B1 at 08:06).
    static QStringList FirstPairLines()
    {
        QFile source(kxtest::DataPath(QStringLiteral("refraction/refraction.z")));
        if (!source.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(source.readAll()).split(QStringLiteral("\r\n")).mid(0, 9);
    }
    /// Writes a Z-file of these lines (CR LF) into the temporary folder and pre-reads it into `data`.
    bool PreloadLines(KxRawData& data, const QString& name, const QStringList& lines)
    {
        const QString path = temp.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        file.close();
        return data.Preload(path, 1, nullptr, nullptr, nullptr, 1) == 1;
    }

    static double StartTime(KxRawData& data) { return data.GetStation(0)->GetReadingPtr(0)->time; }

    KxRecordingReports reports;
};
} // namespace

TEST_F(KxRefractionDeterminationTest, ReciprocalPairsGiveTheScipyCoefficients)
{
    KxRawData data(feedback, &reports);
    Preload(data);
    KxRefractionDetermination run(data, &reports);
    ASSERT_EQ(run.Evaluate(0, 0), KxRefractionDetermination::kDone);
    const std::vector<ExpectedPair> expected = ReadExpectedPairs();
    ASSERT_EQ(expected.size(), 4u);
    ASSERT_EQ(run.GetResults().size(), expected.size());
    const double start = StartTime(data);
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].station.toStdString());
        const KxRefractionResult& r = run.GetResults()[i];
        EXPECT_NEAR((r.time - start) * 1440, expected[i].minute, 1e-6);
        // Asked for: within 0.01; the series of the observation equations agree with the exact model to 3e-6.
        EXPECT_NEAR(r.k, expected[i].k, 1e-4);
    }
}

TEST_F(KxRefractionDeterminationTest, TheCoefficientInForceDoesNotMatter)
{
    KxRawData plain(feedback, &reports);
    Preload(plain);
    KxRefractionDetermination first(plain, &reports);
    ASSERT_EQ(first.Evaluate(0, 0), KxRefractionDetermination::kDone);

    KxRawData strong(feedback, &reports);
    strong.SetProjectRefraction(0.6);
    Preload(strong);
    KxRefractionDetermination second(strong, &reports);
    ASSERT_EQ(second.Evaluate(0, 0), KxRefractionDetermination::kDone);
    ASSERT_EQ(second.GetResults().size(), first.GetResults().size());
    for (size_t i = 0; i < first.GetResults().size(); ++i)
        EXPECT_DOUBLE_EQ(second.GetResults()[i].k, first.GetResults()[i].k);
}

TEST_F(KxRefractionDeterminationTest, DistanceAndTimeLimitsChooseThePairs)
{
    // Set-ups of A at minutes 0, 30, 60, 120 (the reverse ones 6, 12, 15 and 7 minutes later), the short pair at
    // 150 (320 m, reverse 5 minutes later), the late pair at 180 (reverse 16 minutes later). The A1-B1 distances
    // are 812.4697 to 812.4708 m.
    struct Case
    {
        double minDistance;
        int span;
        std::set<int> minutes;
    };
    const Case cases[] = {
        {500.0, 15, {0, 30, 60, 120}},         // a reverse set-up exactly 15 minutes later is inside
        {500.0, 14, {0, 30, 120}},
        {500.0, 6, {0}},
        {500.0, 16, {0, 30, 60, 120, 180}},
        {300.0, 15, {0, 30, 60, 120, 150}},
        {812.4708, 15, {30, 60, 120}},         // a distance equal to the minimum is not taken
        {812.4707, 15, {0, 30, 60, 120}},
    };
    KxRawData data(feedback, &reports);
    Preload(data);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minDistance << " m, " << c.span << " min");
        KxRefractionDetermination run(data, &reports);
        run.SetMinDistance(c.minDistance);
        run.SetTimeSpan(c.span);
        ASSERT_EQ(run.Evaluate(0, 0), KxRefractionDetermination::kDone);
        EXPECT_EQ(Minutes(run, StartTime(data)), c.minutes);
    }
}

TEST_F(KxRefractionDeterminationTest, NoPairWithinTheWindowGivesNoResult)
{
    KxRawData data(feedback, &reports);
    Preload(data);
    KxRefractionDetermination run(data, &reports);
    run.SetTimeSpan(5);
    EXPECT_EQ(run.Evaluate(0, 0), KxRefractionDetermination::kNoResult);
    EXPECT_TRUE(run.GetResults().empty());
}

TEST_F(KxRefractionDeterminationTest, AZenithAngleServesOnePairOnly)
{
    KxRawData data(feedback, &reports);
    Preload(data);
    KxRefractionDetermination run(data, &reports);
    ASSERT_EQ(run.Evaluate(0, 0), KxRefractionDetermination::kDone);
    // Every zenith angle of the computed pairs is used; the forward-only target A7-B7 is marked as a candidate
    // but gives nothing.
    for (int64_t s = 0; s < data.GetStationCount(); ++s)
        for (int64_t i = 0; i < data.GetStation(s)->GetReadingCount(); ++i)
            EXPECT_TRUE(run.IsUsed(s, i)) << data.GetStation(s)->GetName().toStdString() << ' ' << i;

    // Gathering the first pair again: its reciprocal angles are used, so only the candidate's zenith angle and
    // the four distances (as slope distances alone) come in, and the pair cannot be computed.
    EXPECT_FALSE(run.GatherObs(0, 0));
    const KxTargetReadings& entries = run.GetEntries();
    ASSERT_EQ(entries.Size(), 5u);
    EXPECT_EQ(entries.codes[0], 20101);
    for (size_t i = 1; i < entries.Size(); ++i) {
        EXPECT_EQ(entries.codes[i], 30101) << i;
        EXPECT_GT(entries.dist[i], 812.4);
    }
}

TEST_F(KxRefractionDeterminationTest, AnOverfullPairIsToldOnceAndComputedFromTheFirstEntries)
{
    // The first pair of the fixture and a later set-up on A1 with 120 slope distances to B1: 5 + 120 entries of
    // which 100 are kept, the forward and reverse zenith angles among them.
    QStringList lines = FirstPairLines();
    ASSERT_EQ(lines.size(), 9);
    lines << QStringLiteral("  10 10 0101532               A1                                      |");
    for (int i = 0; i < 120; ++i)
        lines << QStringLiteral("  11 30 0101500               B1    812.4705           0           0  |");
    KxRawData data(feedback, &reports);
    ASSERT_TRUE(PreloadLines(data, QStringLiteral("full.z"), lines));
    KxRefractionDetermination run(data, &reports);
    ASSERT_EQ(run.Evaluate(0, 0), KxRefractionDetermination::kDone);
    ASSERT_EQ(run.GetResults().size(), 1u);
    EXPECT_EQ(run.GetEntries().Size(), static_cast<size_t>(KxRefractionDetermination::kMaxEntries));
    EXPECT_NEAR(run.GetResults()[0].k, ReadExpectedPairs().at(0).k, 1e-3);
    EXPECT_EQ(reports.log.filter(QStringLiteral("Error 2 Refract")).size(), 1) << reports.log.join(u'\n').toStdString();
}

TEST_F(KxRefractionDeterminationTest, ZenithAnglesOfTheWindowComeBeforeEarlierDistances)
{
    // The first pair observed at 08:00 with 120 more slope distances, and again at 12:00: the early distances
    // fill the entries, yet the reciprocal angles of 12:00 still make their pair.
    const QStringList first = FirstPairLines();
    ASSERT_EQ(first.size(), 9);
    QStringList lines = first;
    for (int i = 0; i < 120; ++i)
        lines.insert(5, QStringLiteral("   5 30 0101500               B1    812.4705           0           0  |"));
    QStringList later = first.mid(1);
    later[0].replace(QStringLiteral("0000800"), QStringLiteral("0001200"));
    later[4].replace(QStringLiteral("0000806"), QStringLiteral("0001205"));
    lines << later;
    KxRawData data(feedback, &reports);
    ASSERT_TRUE(PreloadLines(data, QStringLiteral("twice.z"), lines));
    KxRefractionDetermination run(data, &reports);
    ASSERT_EQ(run.Evaluate(0, 0), KxRefractionDetermination::kDone);
    EXPECT_EQ(Minutes(run, StartTime(data)), (std::set<int>{0, 240}));
    for (const KxRefractionResult& r : run.GetResults())
        EXPECT_NEAR(r.k, ReadExpectedPairs().at(0).k, 1e-3);
}
