// The list of the fore and back check through the program's standard templates, compared with golden text in
// tests/data/obsmodel/ worked by hand.
// Tachymetry: A -> B 100.00 and 100.02, B -> A 100.01 (A -> C once, not listed): running means 100.010 (sigma
// 0.01 / sqrt(1) = 0.0100) and 100.010 (residuals 0.01, -0.01, 0: sqrt(0.0002 / 6) = 0.0058).
// Levelling over 500 m: P0 -> P1 +1.0000, P1 -> P0 -1.0010 (mean of +1.0000 and +1.0010: 1.0005, sigma 0.00050);
// s0 = sqrt(0.0005^2 * 1e9 * 1 * 2 / 500 / (2 - 1)) / 1000 = 0.001 m/km, s of the double run sqrt(0.001^2 / 500 *
// 1000 / 2) = 0.001 m/km; P1 -> P2 measured once is listed as a single line.

#include "obsmodel/KxObsForeBackList.h"

#include "KxObsListFiles.h"
#include "KxObsModelFixtures.h"
#include "obsmodel/KxObsForeBackCheck.h"

namespace forebacklisttest
{
class KxObsForeBackListTest : public KxObsListFiles
{
protected:
    KxRecordingFeedback feedback;
};
} // namespace forebacklisttest

using forebacklisttest::KxObsForeBackListTest;

TEST_F(KxObsForeBackListTest, TachymetryBlockWithRunningMeans)
{
    using kxobsmodeltest::Station;
    using kxobsmodeltest::Target;
    const QList<KxObsStationRecord> stations{
        Station(QStringLiteral("A"),
                {Target(QStringLiteral("B"), kxObsDistance, 100.00), Target(QStringLiteral("C"), kxObsDistance, 30.0)}),
        Station(QStringLiteral("A"), {Target(QStringLiteral("B"), kxObsDistance, 100.02)}),
        Station(QStringLiteral("B"), {Target(QStringLiteral("A"), kxObsDistance, 100.01)}),
    };
    KxObsForeBackCheck check(stations, {true, false, 0, 0});
    ASSERT_TRUE(check.Check(true, feedback));
    ASSERT_EQ(Reports().OpenFiles(), 1);
    ASSERT_TRUE(KxObsForeBackList::List(check, Reports()));
    EXPECT_EQ(ListText().toStdString(), kxobsmodeltest::GoldenList("foreback-tachy.lst"));
}

TEST_F(KxObsForeBackListTest, LevellingBlockSummaryAndSingleLine)
{
    using kxobsmodeltest::Levelled;
    using kxobsmodeltest::Station;
    const QList<KxObsStationRecord> stations{
        Station(QStringLiteral("P0"), {Levelled(QStringLiteral("P1"), 1.0)}),
        Station(QStringLiteral("P1"), {Levelled(QStringLiteral("P0"), -1.001), Levelled(QStringLiteral("P2"), 0.3)}),
    };
    KxObsForeBackCheck check(stations, {true, true, 1, 1});
    ASSERT_TRUE(check.Check(true, feedback));
    ASSERT_EQ(Reports().OpenFiles(), 1);
    ASSERT_TRUE(KxObsForeBackList::List(check, Reports()));
    EXPECT_EQ(ListText().toStdString(), kxobsmodeltest::GoldenList("foreback-levelling.lst"));
}

TEST_F(KxObsForeBackListTest, NothingComparedListsNothing)
{
    const QList<KxObsStationRecord> stations{kxobsmodeltest::Station(
        QStringLiteral("A"), {kxobsmodeltest::Target(QStringLiteral("B"), kxObsDistance, 100.0)})};
    KxObsForeBackCheck check(stations, {});
    EXPECT_FALSE(check.Check(true, feedback));
    ASSERT_EQ(Reports().OpenFiles(), 1);
    EXPECT_FALSE(KxObsForeBackList::List(check, Reports()));
    EXPECT_EQ(ListText().toStdString(), "\n");
}

TEST(KxObsForeBackList, AMissingBlockTemplateEndsTheList)
{
    using kxobsmodeltest::Station;
    using kxobsmodeltest::Target;
    const QList<KxObsStationRecord> stations{
        Station(QStringLiteral("A"), {Target(QStringLiteral("B"), kxObsDistance, 100.0)}),
        Station(QStringLiteral("B"), {Target(QStringLiteral("A"), kxObsDistance, 100.01)})};
    KxObsForeBackCheck check(stations, {});
    KxRecordingFeedback feedback;
    ASSERT_TRUE(check.Check(true, feedback));
    kxobsmodeltest::RefusingReports reports;
    EXPECT_FALSE(KxObsForeBackList::List(check, reports));
    // the head is left out silently, the block ends the list
    EXPECT_EQ(reports.loaded,
              (QStringList{QStringLiteral("Obs.CheckForeBack1"), QStringLiteral("Obs.CheckForeBack2")}));
}
