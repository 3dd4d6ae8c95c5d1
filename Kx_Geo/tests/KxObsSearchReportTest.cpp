// The reports of the searches for points matching an observation, through the program's real templates: the values
// searched for in the head and one row per match with the points' names, coordinates and what was found, for every
// kind of search, against golden text whose values are worked out by hand beside the points below.

#include "obstasks/KxObsSearchReport.h"

#include "KxObsListFiles.h"

namespace obssearchreporttest
{
using Place = KxObsSearchReport::Place;
using Match = KxObsPointSearch::Match;

/// P1 at (1000, 2000, 100), P2 30 m east and 40 m north of it and 5 m higher (plan 50 m, bearing 40.9666 gon,
/// slope 50.2494 m, gradient 10 %), P3 60 m east of P1 without a height; geocentric coordinates made up.
Place SearchPlace(std::int64_t index)
{
    const Place places[] = {
        {QStringLiteral("P1"), {1000, 2000, 100}, 7, {4000000.0, 600000.0, 4900000.0}},
        {QStringLiteral("P2"), {1030, 2040, 105}, 7, {4000010.0, 600030.0, 4900020.0}},
        {QStringLiteral("P3"), {1060, 2000, 0}, 3, {}},
    };
    return places[index];
}

class KxObsSearchReportTest : public KxObsListFiles
{
protected:
    bool Write(const KxObsSearchReport::Search& search, const QList<Match>& matches)
    {
        return KxObsSearchReport::Write(Reports(), search, matches, &SearchPlace);
    }
};

TEST_F(KxObsSearchReportTest, EveryKindAsTheGoldenText)
{
    KxObsSearchReport::Search distance;
    distance.value = 50.01;
    distance.tolerance = 0.02;
    ASSERT_TRUE(Write(distance, {Match{0, 1, 50, 0.01, 0}}));

    KxObsSearchReport::Search slope = distance;
    slope.kind = KxObsSearchReport::kSlopeDistance;
    slope.value = 50.25;
    ASSERT_TRUE(Write(slope, {Match{0, 1, 50.2494, 0.0006, 0}}));

    KxObsSearchReport::Search height;
    height.kind = KxObsSearchReport::kHeight;
    height.value = 5.002;
    height.tolerance = -0.005;
    ASSERT_TRUE(Write(height, {Match{0, 1, 5, 0.002, 0}, Match{1, 0, -5, 10.002, 0}}));

    KxObsSearchReport::Search vector;
    vector.kind = KxObsSearchReport::kVector;
    vector.delta[0] = 10.01;
    vector.delta[1] = 30;
    vector.delta[2] = 19.98;
    vector.tolerances[0] = 0.03;
    vector.tolerances[1] = -0.04;
    vector.tolerances[2] = 0.12;
    ASSERT_TRUE(Write(vector, {Match{0, 1, 0, std::sqrt(0.0005), 0}}));

    KxObsSearchReport::Search direction;
    direction.kind = KxObsSearchReport::kDirection;
    direction.value = 100;
    direction.tolerance = 0.5;
    direction.station = QStringLiteral("P1");
    direction.stationIndex = 0;
    ASSERT_TRUE(Write(direction, {Match{2, -1, 60, 0, 0}}));

    EXPECT_EQ(ListText().toStdString(), Golden("../obstasks/search-reports.lst"));
}

// A search that found nothing discards its list: the list file holds only the reports that found something.
TEST_F(KxObsSearchReportTest, SearchWithoutMatchesIsDiscarded)
{
    KxObsSearchReport::Search distance;
    distance.value = 12.5;
    distance.tolerance = 0.05;
    ASSERT_TRUE(Write(distance, {}));
    KxObsSearchReport::Search height;
    height.kind = KxObsSearchReport::kHeight;
    height.value = 5;
    height.tolerance = 0.01;
    ASSERT_TRUE(Write(height, {Match{0, 1, 5, 0, 0}}));
    const QString text = ListText();
    EXPECT_FALSE(text.contains(QStringLiteral("12.5000"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Höhenunterschied"))) << text.toStdString();
}

} // namespace obssearchreporttest
