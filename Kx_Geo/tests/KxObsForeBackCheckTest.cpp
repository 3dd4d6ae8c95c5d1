// KxObsForeBackCheck: groups of fore and back measurements between pairs of points with running means, the 0.1 m
// outlier notes, the levelling summary and the two-way check of single levelling lines.

#include "obsmodel/KxObsForeBackCheck.h"

#include "KxObsModelFixtures.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace forebacktest {
using kxobsmodeltest::Target;

using kxobsmodeltest::Levelled;
using kxobsmodeltest::Station;

/// Ten levelling set-ups: five lines measured both ways (fore 1.0000, back -1.0010) and P9 -> P0 only once.
QList<KxObsStationRecord> Levelling()
{
    QList<KxObsStationRecord> stations;
    // Steps by two so that the pairs do not overlap: P0-P1, P2-P3, up to P8-P9. Each pass adds one
    // set-up at either end, and each end sights the other.
    for (int i = 0; i < 10; i += 2) {
        const QString a = QStringLiteral("P%1").arg(i);
        const QString b = QStringLiteral("P%1").arg(i + 1);
        stations.append(Station(a, {Levelled(b, 1.0)}));
        // Seen from the other end the sign turns; against the fore value of 1.000 the double run
        // leaves a difference of 1 mm.
        stations.append(Station(b, {Levelled(a, -1.001)}));
    }
    // The last set-up is the one on P9, so it gets a second target and the number of set-ups stays
    // ten. That makes 11 measurements, of which 10 belong to lines run both ways.
    stations.last().targets.append(Levelled(QStringLiteral("P0"), 0.5));
    return stations;
}
} // namespace forebacktest

TEST(KxObsForeBackCheck, ForeRowsComeFirstWithRunningMeans)
{
    using forebacktest::Target;
    const QList<KxObsStationRecord> stations{
        forebacktest::Station(QStringLiteral("A"), {Target(QStringLiteral("B"), kxObsDistance, 100.00),
                                                    Target(QStringLiteral("C"), kxObsDistance, 30.0)}),
        forebacktest::Station(QStringLiteral("A"), {Target(QStringLiteral("B"), kxObsDistance, 100.02)}),
        forebacktest::Station(QStringLiteral("B"), {Target(QStringLiteral("A"), kxObsDistance, 100.01)}),
    };
    KxObsForeBackCheck check(stations, {});
    KxRecordingFeedback feedback;
    // The blocks are read only after Check has succeeded, hence the assertion before front() is
    // used.
    ASSERT_TRUE(check.Check(true, feedback));
    ASSERT_EQ(check.Blocks().size(), 1); // A-C was measured once; B-A is evaluated from A's side
    const QList<KxObsForeBackCheck::Row>& rows = check.Blocks().front().rows;
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].station, QStringLiteral("A"));
    EXPECT_EQ(rows[0].partner, QStringLiteral("B"));
    // The partner's name stands only in the first row of the fore group; the second row leaves it
    // blank.
    EXPECT_TRUE(rows[1].partner.isEmpty());
    EXPECT_FALSE(rows[0].back);
    EXPECT_FALSE(rows[1].back);
    EXPECT_TRUE(rows[2].back);
    // A mean needs at least two values, so the first row has none.
    EXPECT_FALSE(rows[0].hasDistanceMean);
    EXPECT_NEAR(rows[1].distanceMean, 100.01, 1e-12);
    // This is the sigma of the mean, not of one measurement: deviations of 0.01 each give 0.0141
    // for a single value, divided by the root of 2.
    EXPECT_NEAR(rows[1].distanceSigma, 0.01, 1e-12);
    EXPECT_NEAR(rows[2].distanceMean, 100.01, 1e-12);
    EXPECT_TRUE(feedback.Notes().isEmpty());
}

TEST(KxObsForeBackCheck, ValuesOffTheMeanByMoreThanTenCentimetresAreNoted)
{
    using forebacktest::Target;
    // The distances average 300.25 / 3 = 100.083. The back value is off by 0.167 and exceeds the
    // limit, the two fore values are off by 0.083 and stay below it.
    const QList<KxObsStationRecord> stations{
        forebacktest::Station(QStringLiteral("A"), {Target(QStringLiteral("B"), kxObsDistance | kxObsHeight, 100.0, 0, 1.002),
                                                    Target(QStringLiteral("B"), kxObsDistance | kxObsHeight, 100.0, 0, 1.001)}),
        forebacktest::Station(QStringLiteral("B"), {Target(QStringLiteral("A"), kxObsDistance | kxObsHeight, 100.25, 0, -1.000)}),
    };
    KxObsForeBackCheck check(stations, {});
    KxRecordingFeedback feedback;
    ASSERT_TRUE(check.Check(true, feedback));
    // the back height difference enters the mean negated: no note for it, one for the distance
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_EQ(feedback.Notes().front(),
              QStringLiteral("ObsDlgs: Die Strecke 100.250 von A nach B weicht starkt vom Mittelwert 100.083 ab."));
    // The mean of 1.002, 1.001 and the negated 1.000; without the sign change it would be 0.334
    // and the heights would be noted too.
    EXPECT_NEAR(check.Blocks().front().rows[2].heightMean, 1.001, 1e-12);

    // The same stations with levelling options: their heights carry the plain height flag, which
    // does not count as levelled.
    KxObsForeBackCheck levelled(stations, {true, true, 1, 0});
    KxRecordingFeedback none;
    EXPECT_FALSE(levelled.Check(true, none)); // no levelled height differences
}

TEST(KxObsForeBackCheck, LevellingSummaryAndSingleLines)
{
    const QList<KxObsStationRecord> stations = forebacktest::Levelling();
    struct Case
    {
        int twoWay;
        int asked; ///< the percentage measured twice in the question, 0 none
        bool listed;
    } cases[] = {{80, 90, true}, {1, 0, true}, {95, 0, false}, {0, 0, false}};
    // The last option acts as a threshold in percent. With 90 % measured twice, 80 is reached and
    // the question comes up before the listing, while 95 is not reached and nothing is listed. A
    // value of 1 lists without asking, and 0 yields neither question nor list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twoWay);
        // A new object for each case, so no summary or list carries over from the case before.
        KxObsForeBackCheck check(stations, {true, true, 1, c.twoWay});
        KxRecordingFeedback feedback;
        ASSERT_TRUE(check.Check(true, feedback));
        EXPECT_EQ(check.Blocks().size(), 5);
        const KxObsForeBackCheck::Summary& s = check.GetSummary();
        // The total counts single measurements and the count counts lines; P9 to P0 enters
        // neither, having no back measurement.
        EXPECT_EQ(s.total, 10);
        EXPECT_EQ(s.count, 5);
        // per line: sigma of the mean 0.0005 m over 0.5 km; the double run differs by 1 mm
        EXPECT_NEAR(s.sigma0, 0.001, 1e-12);
        EXPECT_NEAR(s.sigmaDiff, 0.001, 1e-12);
        EXPECT_EQ(feedback.Questions().size(), c.asked > 0 ? 1 : 0);
        if (c.asked > 0) {
            // 10 of 11 measurements are 90.9 %, which appears as 90.
            EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("%1 % der Messungen").arg(c.asked)));
        }
        using Lines = QList<std::pair<QString, QString>>;
        const Lines single{{QStringLiteral("P9"), QStringLiteral("P0")}};
        EXPECT_EQ(check.SingleLines(), c.listed ? single : Lines{});
        EXPECT_EQ(feedback.Notes().size(), c.listed ? 1 : 0);
    }
    KxObsForeBackCheck check(stations, {true, true, 1, 0});
    // The share of single measurements is available without a preceding Check; it complements the
    // 90 above to 100.
    EXPECT_EQ(check.SingleLinePercentage(false, nullptr), 10);
}

TEST(KxObsForeBackCheck, HeightsStayOutWithoutTheHeightsFlag)
{
    KxObsForeBackCheck check(forebacktest::Levelling(), {true, true, 1, 0});
    KxRecordingFeedback feedback;
    // With the heights left out the check still succeeds, because the levelled targets also carry
    // distances that form the blocks.
    ASSERT_TRUE(check.Check(false, feedback));
    for (const KxObsForeBackCheck::Block& b : check.Blocks()) {
        for (const KxObsForeBackCheck::Row& r : b.rows) {
            EXPECT_FALSE(r.hasHeight);
            EXPECT_TRUE(r.hasDistance);
        }
    }
    EXPECT_EQ(check.GetSummary().total, 0);
    // With no line in the summary, sigma stays at 0 rather than becoming the result of a division
    // by zero.
    EXPECT_EQ(check.GetSummary().sigma0, 0);
}
