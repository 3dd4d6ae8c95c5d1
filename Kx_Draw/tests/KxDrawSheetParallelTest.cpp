// Parallels of polylines with arcs: exact small cases, reversed runs and ends cut out (values by hand), and
// open, closed and inward parallels checked against the distances GEOS gives through OGR
// (tests/data/parallel/parallel_oracle.py, python3 with python3-gdal).

#include "sheet/KxDrawSheet.h"

#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace
{
/// x, y, bulge of one vertex.
struct ParallelTestVertex
{
    double x, y, bulge;
};

std::vector<tagPOLYVERTEX> ParallelTestLine(const std::vector<ParallelTestVertex>& points)
{
    std::vector<tagPOLYVERTEX> line;
    for (const ParallelTestVertex& p : points) {
        tagPOLYVERTEX v{};
        v.x = p.x;
        v.y = p.y;
        v.bulge = p.bulge;
        line.push_back(v);
    }
    return line;
}

QString ParallelTestText(const std::vector<tagPOLYVERTEX>& line)
{
    QStringList numbers;
    for (const tagPOLYVERTEX& v : line)
        numbers << QString::number(v.x, 'g', 17) << QString::number(v.y, 'g', 17) << QString::number(v.bulge, 'g', 17);
    return numbers.join(u' ');
}

/// The oracle's rows for the parallel of the line: the distance from the input of each vertex ("V ...") and of
/// points along each segment; `missing` names what the oracle lacks, `error` what went wrong.
QStringList ParallelTestDistances(const std::vector<tagPOLYVERTEX>& line, const std::vector<tagPOLYVERTEX>& result,
                                  QString& missing, QString& error)
{
    return kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("parallel/parallel_oracle.py")),
                                   {QStringLiteral("distance"), ParallelTestText(line), ParallelTestText(result)},
                                   missing, error);
}

const double kParallelTestQuarter = std::tan(std::numbers::pi / 8.0); // bulge of a quarter circle

/// A rectangle 12 x 10 with corners rounded by radius 2, counter-clockwise (its right side is outside).
std::vector<tagPOLYVERTEX> ParallelTestRoundedRectangle()
{
    return ParallelTestLine({{2, 0, 0}, {10, 0, kParallelTestQuarter}, {12, 2, 0}, {12, 8, kParallelTestQuarter}, {10, 10, 0},
                             {2, 10, kParallelTestQuarter}, {0, 8, 0}, {0, 2, kParallelTestQuarter}, {2, 0, 0}});
}

using ParallelTestPointList = std::vector<std::pair<double, double>>;

/// A straight vertex list through the points.
std::vector<tagPOLYVERTEX> ParallelTestPoints(const ParallelTestPointList& points)
{
    std::vector<ParallelTestVertex> vertices;
    for (const auto& [x, y] : points) vertices.push_back({x, y, 0.0});
    return ParallelTestLine(vertices);
}

void ExpectParallelTestPoints(const std::vector<tagPOLYVERTEX>& result, const ParallelTestPointList& expected,
                              const char* what)
{
    ASSERT_EQ(result.size(), expected.size()) << what;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(result[k].x, expected[k].first, 1e-9) << what << " vertex " << k;
        EXPECT_NEAR(result[k].y, expected[k].second, 1e-9) << what << " vertex " << k;
    }
}
} // namespace

TEST(KxDrawSheetParallelTest, SmallCasesLandExactly)
{
    struct Case
    {
        const char* what;
        std::vector<ParallelTestVertex> line;
        double distance;
        std::vector<ParallelTestVertex> expected;
    };
    const Case cases[] = {
        {"two vertices right", {{0, 0, 0}, {10, 0, 0}}, 1.0, {{0, -1, 0}, {10, -1, 0}}},
        {"two vertices left", {{0, 0, 0}, {10, 0, 0}}, -1.0, {{0, 1, 0}, {10, 1, 0}}},
        {"right angle outwards on the intersection", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 1.0,
         {{0, -1, 0}, {11, -1, 0}, {11, 10, 0}}},
        {"arc with positive bulge grows by the distance", {{0, 0, 1}, {2, 0, 0}}, 1.0, {{-1, 0, 1}, {3, 0, 0}}},
        {"arc with negative bulge shrinks by the distance", {{0, 0, -1}, {4, 0, 0}}, 1.0, {{1, 0, -1}, {3, 0, 0}}},
        {"closed square inwards stays closed", {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {0, 0, 0}}, 1.0,
         {{1, 1, 0}, {1, 9, 0}, {9, 9, 0}, {9, 1, 0}, {1, 1, 0}}},
        {"below the tolerance unchanged", {{0, 0, 0.5}, {3, 4, 0}}, 1e-9, {{0, 0, 0.5}, {3, 4, 0}}},
        {"zero-length segment skipped", {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 1.0,
         {{0, -1, 0}, {11, -1, 0}, {11, 10, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<tagPOLYVERTEX> result;
        std::int64_t problem = 7;
        ASSERT_EQ(KxDrawSheet::CalcParallel(ParallelTestLine(c.line), c.distance, &result, nullptr, &problem), 1)
            << c.what;
        EXPECT_EQ(problem, -1) << c.what;
        ASSERT_EQ(result.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < result.size(); ++i) {
            EXPECT_NEAR(result[i].x, c.expected[i].x, 1e-9) << c.what << " vertex " << i;
            EXPECT_NEAR(result[i].y, c.expected[i].y, 1e-9) << c.what << " vertex " << i;
            EXPECT_NEAR(result[i].bulge, c.expected[i].bulge, 1e-9) << c.what << " vertex " << i;
        }
    }
}

TEST(KxDrawSheetParallelTest, ReversedShortLegIsCutOutByItsNeighbours)
{
    // A narrow V: offset 2 to the inside, the bottom leg of length 1 turns about and disappears; the two long
    // legs meet on x = 2.
    const std::vector<tagPOLYVERTEX> line = ParallelTestLine({{0, 10, 0}, {0, 0, 0}, {1, 0, 0}, {5, 10, 0}});
    std::vector<tagPOLYVERTEX> result;
    std::vector<std::int64_t> sources;
    std::int64_t problem = 7;
    ASSERT_EQ(KxDrawSheet::CalcParallel(line, -2.0, &result, nullptr, &problem, &sources), 1);
    EXPECT_EQ(problem, -1);
    ASSERT_EQ(result.size(), 3u);
    const double s = std::sqrt(116.0); // length of the last leg
    // Right leg moved 2 to its left: through (1 - 20 / s, 8 / s) in the direction (4, 10).
    const double t = (2.0 - (1.0 - 20.0 / s)) / 4.0;
    EXPECT_NEAR(result[1].x, 2.0, 1e-9);
    EXPECT_NEAR(result[1].y, 8.0 / s + 10.0 * t, 1e-9);
    EXPECT_EQ(sources.size(), result.size());
    EXPECT_EQ(sources.front(), 0);
    EXPECT_EQ(sources.back(), 3);
}

TEST(KxDrawSheetParallelTest, OffsetsThatCollapseOrTurnTheLineInsideOutFailWithAnEmptyResult)
{
    const std::vector<tagPOLYVERTEX> square =
        ParallelTestLine({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {0, 0, 0}}); // clockwise: inside right
    const double cases[] = {5.0, 6.0, 20.0};
    for (const double distance : cases) {
        std::vector<tagPOLYVERTEX> result;
        EXPECT_EQ(KxDrawSheet::CalcParallel(square, distance, &result, nullptr, nullptr), 0) << distance;
        EXPECT_TRUE(result.empty()) << distance;
    }
    std::vector<tagPOLYVERTEX> result;
    EXPECT_EQ(KxDrawSheet::CalcParallel(square, 4.0, &result, nullptr, nullptr), 1);
    EXPECT_EQ(result.size(), 5u);
}

TEST(KxDrawSheetParallelTest, ArcShrinkingToAPointFailsAtThatArc)
{
    std::vector<tagPOLYVERTEX> result;
    std::int64_t problem = 7;
    EXPECT_EQ(KxDrawSheet::CalcParallel(ParallelTestLine({{5, 0, 0}, {6, 0, -1}, {8, 0, 0}}), 1.0, &result,
                                        nullptr, &problem),
              0);
    EXPECT_EQ(problem, 1);
}

TEST(KxDrawSheetParallelTest, EveryPartOfTheParallelLiesAtTheDistanceFromTheInputAsGeosMeasuresIt)
{
    struct Case
    {
        const char* what;
        std::vector<tagPOLYVERTEX> line;
        double distance;
    };
    const std::vector<tagPOLYVERTEX> open = ParallelTestLine(
        {{0, 0, 0}, {10, 0, 0.5}, {15, 5, 0}, {15, 12, -0.4}, {10, 15, 0}, {3, 15, 0}});
    const std::vector<tagPOLYVERTEX> uTurn = ParallelTestLine(
        {{0, 0, 0}, {10, 0, kParallelTestQuarter}, {11, 1, 0}, {11, 4, kParallelTestQuarter}, {10, 5, 0}, {0, 5, 0}});
    const Case cases[] = {
        {"open with arcs, right", open, 0.7},
        {"open with arcs, left", open, -0.7},
        {"open, arcs turned over on their inner side", uTurn, -1.8},
        {"open, narrow V", ParallelTestLine({{0, 10, 0}, {0, 0, 0}, {1, 0, 0}, {5, 10, 0}}), -2.0},
        {"open, bump narrower than the distance",
         ParallelTestLine({{0, 0, 0}, {10, 0, 0}, {10, 1, 0}, {11, 1, 0}, {11, 0, 0}, {20, 0, 0}}), 2.0},
        {"closed with arcs, outwards", ParallelTestRoundedRectangle(), 1.5},
        {"closed with arcs, inwards", ParallelTestRoundedRectangle(), -1.0},
        {"closed, inwards beyond the corner radius", ParallelTestRoundedRectangle(), -3.0},
    };
    for (const Case& c : cases) {
        std::vector<tagPOLYVERTEX> result;
        std::int64_t problem = 7;
        ASSERT_EQ(KxDrawSheet::CalcParallel(c.line, c.distance, &result, nullptr, &problem), 1) << c.what;
        EXPECT_EQ(problem, -1) << c.what;
        QString missing, error;
        const QStringList rows = ParallelTestDistances(c.line, result, missing, error);
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_EQ(rows.size(), static_cast<qsizetype>(result.size() + 3 * (result.size() - 1))) << c.what;
        // Vertices never come closer than the distance (outer corners lie farther out); points along the
        // segments lie exactly at it. The oracle's chords of 1e-4 radians err by less than 1e-8 here.
        for (const QString& row : rows) {
            const double d = row.mid(2).toDouble();
            if (row.startsWith(u'V'))
                EXPECT_GT(d, std::fabs(c.distance) - 1e-6) << c.what << ": " << row.toStdString();
            else
                EXPECT_NEAR(d, std::fabs(c.distance), 1e-6) << c.what << ": " << row.toStdString();
        }
    }
}

TEST(KxDrawSheetParallelTest, ClosedInwardParallelIsTheBoundaryOfGeosNegativeBuffer)
{
    const double cases[] = {-0.5, -1.0, -2.5, -3.0, -4.5};
    for (const double distance : cases) {
        const std::vector<tagPOLYVERTEX> line = ParallelTestRoundedRectangle();
        std::vector<tagPOLYVERTEX> result;
        ASSERT_EQ(KxDrawSheet::CalcParallel(line, distance, &result, nullptr, nullptr), 1) << distance;
        EXPECT_NEAR(result.front().x, result.back().x, 1e-9) << distance;
        EXPECT_NEAR(result.front().y, result.back().y, 1e-9) << distance;
        QString missing, error;
        const QStringList rows = kxtest::RunPythonOracle(
            kxtest::DataPath(QStringLiteral("parallel/parallel_oracle.py")),
            {QStringLiteral("inward"), ParallelTestText(line), ParallelTestText(result), QString::number(-distance)},
            missing, error);
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_EQ(rows.size(), static_cast<qsizetype>(result.size() + 1)) << distance;
        const QStringList areas = rows.front().split(u' ');
        // GEOS thins the chords of the input (1e-4 radians) before it buffers, which moves its result by up to
        // 8e-5 here (our rings are the exact 7 x 5, 6 x 4 and 3 x 1 rectangles from 2.5 on): the tolerances
        // are 1e-4 for positions and relative for the area. The exact check is the distance test above.
        EXPECT_NEAR(areas[1].toDouble(), areas[2].toDouble(), 1e-4 * areas[2].toDouble()) << distance;
        for (qsizetype i = 1; i < rows.size(); ++i)
            EXPECT_NEAR(rows[i].mid(2).toDouble(), 0.0, 1e-4) << distance << ": " << rows[i].toStdString();
    }
}

TEST(KxDrawSheetParallelTest, InwardParallelOfADumbbellFallsApartIntoTwoLoopsClosedAtTheirCrossings)
{
    // Two 10 x 10 squares joined by a neck 2 wide with slanted ends, counter-clockwise: 1.5 inwards the neck
    // closes. The slanted edges' offsets cross on the axis of the neck, at x = 11.25 - 6.375 / sqrt(17) (by
    // hand: the edge from (10, 0) to (11, 4) moved 1.5 to its left, at y = 5) and mirrored at 24 - x.
    const std::vector<tagPOLYVERTEX> line = ParallelTestLine(
        {{0, 0, 0}, {10, 0, 0}, {11, 4, 0}, {13, 4, 0}, {14, 0, 0}, {24, 0, 0}, {24, 10, 0}, {14, 10, 0}, {13, 6, 0},
         {11, 6, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}});
    const double left = 11.25 - 6.375 / std::sqrt(17.0);
    std::vector<tagPOLYVERTEX> result;
    std::vector<std::int64_t> starts;
    ASSERT_EQ(KxDrawSheet::CalcParallel(line, -1.5, &result, &starts, nullptr), 1);
    ASSERT_EQ(starts.size(), 2u);
    std::vector<double> crossingsAt;
    for (std::size_t r = 0; r < starts.size(); ++r) {
        const auto from = static_cast<std::size_t>(starts[r]);
        const std::size_t to = r + 1 < starts.size() ? static_cast<std::size_t>(starts[r + 1]) : result.size();
        const std::vector<tagPOLYVERTEX> run(result.begin() + static_cast<std::ptrdiff_t>(from),
                                             result.begin() + static_cast<std::ptrdiff_t>(to));
        ASSERT_GE(run.size(), 4u) << r;
        EXPECT_NEAR(run.front().x, run.back().x, 1e-9) << r << ": each loop closes";
        EXPECT_NEAR(run.front().y, run.back().y, 1e-9) << r;
        EXPECT_NEAR(run.front().y, 5.0, 1e-9) << r << ": each loop starts at a crossing point";
        crossingsAt.push_back(run.front().x);
        QString missing, error;
        const QStringList rows = ParallelTestDistances(line, run, missing, error);
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        for (const QString& row : rows) {
            const double d = row.mid(2).toDouble();
            if (row.startsWith(u'V'))
                EXPECT_GT(d, 1.5 - 1e-6) << r << ": " << row.toStdString();
            else
                EXPECT_NEAR(d, 1.5, 1e-6) << r << ": " << row.toStdString();
        }
    }
    std::sort(crossingsAt.begin(), crossingsAt.end());
    EXPECT_NEAR(crossingsAt[0], left, 1e-9);
    EXPECT_NEAR(crossingsAt[1], 24.0 - left, 1e-9);

    std::vector<tagPOLYVERTEX> single;
    ASSERT_EQ(KxDrawSheet::CalcParallel(line, -1.5, &single, nullptr, nullptr), 1);
    EXPECT_EQ(single.size(), result.size() - static_cast<std::size_t>(starts[1])) << "without starts: one loop";
    EXPECT_NEAR(single.front().x, single.back().x, 1e-9);
}

TEST(KxDrawSheetParallelTest, DumbbellWhoseNeckStaysOpenKeepsOneRun)
{
    const std::vector<tagPOLYVERTEX> line = ParallelTestLine(
        {{0, 0, 0}, {10, 0, 0}, {11, 4, 0}, {13, 4, 0}, {14, 0, 0}, {24, 0, 0}, {24, 10, 0}, {14, 10, 0}, {13, 6, 0},
         {11, 6, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}});
    std::vector<tagPOLYVERTEX> result;
    std::vector<std::int64_t> starts;
    ASSERT_EQ(KxDrawSheet::CalcParallel(line, -0.5, &result, &starts, nullptr), 1);
    EXPECT_EQ(starts, std::vector<std::int64_t>{0});
    EXPECT_EQ(result.size(), line.size());
}

TEST(KxDrawSheetParallelTest, LongLinesShowTheCollectingOfCrossingsAndCanBeStopped)
{
    // A zigzag of 1201 vertices (over the 1000 from which progress shows) and one of 1000 vertices.
    const auto zigzag = [](int count) {
        std::vector<ParallelTestVertex> points;
        for (int i = 0; i < count; ++i) points.push_back({static_cast<double>(i), static_cast<double>(i % 2), 0.0});
        return ParallelTestLine(points);
    };
    const std::vector<tagPOLYVERTEX> longLine = zigzag(1201);
    std::vector<tagPOLYVERTEX> result;
    KxRecordingFeedback whole;
    ASSERT_EQ(KxDrawSheet::CalcParallel(longLine, 0.1, &result, nullptr, nullptr, nullptr, whole), 1);
    EXPECT_EQ(whole.Texts(), QStringList{QStringLiteral("Berechne Parallele")});
    ASSERT_FALSE(whole.Percents().isEmpty());
    EXPECT_TRUE(std::is_sorted(whole.Percents().begin(), whole.Percents().end()));
    EXPECT_LT(whole.Percents().back(), 100.0);
    EXPECT_EQ(whole.EndProgressCalls(), 1);

    KxRecordingFeedback stopped;
    stopped.StopAtProgress(3);
    std::vector<std::int64_t> map{7};
    EXPECT_EQ(KxDrawSheet::CalcParallel(longLine, 0.1, &result, nullptr, nullptr, &map, stopped), 0);
    EXPECT_TRUE(result.empty());
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(stopped.EndProgressCalls(), 1) << "the pane closes once";

    KxRecordingFeedback quiet;
    ASSERT_EQ(KxDrawSheet::CalcParallel(zigzag(1000), 0.1, &result, nullptr, nullptr, nullptr, quiet), 1);
    EXPECT_TRUE(quiet.Texts().isEmpty());
    EXPECT_TRUE(quiet.Percents().isEmpty());
    EXPECT_EQ(quiet.EndProgressCalls(), 0);
}

TEST(KxDrawSheetParallelTest, LineThatCrossesItselfStaysOneRunUnlessLoopsAreAskedFor)
{
    // By hand: 0.7 to the right of the legs east, north, west, south; the first and last offsets cross at
    // (2.3, -0.7).
    const std::vector<tagPOLYVERTEX> line =
        ParallelTestLine({{0, 0, 0}, {10, 0, 0}, {10, 6, 0}, {3, 6, 0}, {3, -4, 0}});
    const auto points = [](const std::vector<tagPOLYVERTEX>& vertices) {
        std::vector<std::pair<double, double>> xy;
        for (const tagPOLYVERTEX& v : vertices)
            xy.emplace_back(std::round(v.x * 1e9) / 1e9, std::round(v.y * 1e9) / 1e9);
        return xy;
    };
    using Points = std::vector<std::pair<double, double>>;
    std::vector<tagPOLYVERTEX> whole;
    ASSERT_EQ(KxDrawSheet::CalcParallel(line, 0.7, &whole, nullptr, nullptr), 1);
    EXPECT_EQ(points(whole),
              (Points{{0, -0.7}, {2.3, -0.7}, {10.7, -0.7}, {10.7, 6.7}, {2.3, 6.7}, {2.3, -0.7}, {2.3, -4}}));

    std::vector<tagPOLYVERTEX> split;
    std::vector<std::int64_t> starts;
    ASSERT_EQ(KxDrawSheet::CalcParallel(line, 0.7, &split, &starts, nullptr), 1);
    EXPECT_EQ(starts, (std::vector<std::int64_t>{0, 3}));
    EXPECT_EQ(points(split), (Points{{0, -0.7}, {2.3, -0.7}, {2.3, -4}, {2.3, -0.7}, {10.7, -0.7}, {10.7, 6.7},
                                     {2.3, 6.7}, {2.3, -0.7}}))
        << "the open run, then the loop that starts and ends at the crossing";
}

TEST(KxDrawSheetParallelTest, OutwardParallelPassesOverANotchNarrowerThanTwiceTheDistance)
{
    // A 10 x 10 square, counter-clockwise, with a notch from its top edge down to (5, 3), 1 wide at the top. At
    // 0.7 outwards the notch closes: the result is the square offset by 0.7 (area 11.4^2 = 129.96 by hand), its
    // top edge running straight over the notch. At 0.3 the notch's offset sides cross at x = 5 instead.
    const std::vector<tagPOLYVERTEX> line = ParallelTestLine(
        {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {5.5, 10, 0}, {5, 3, 0}, {4.5, 10, 0}, {0, 10, 0}, {0, 0, 0}});
    const auto area = [](const std::vector<tagPOLYVERTEX>& ring) {
        double twice = 0.0;
        for (std::size_t k = 0; k + 1 < ring.size(); ++k)
            twice += ring[k].x * ring[k + 1].y - ring[k + 1].x * ring[k].y;
        return twice / 2.0;
    };
    struct Case
    {
        double distance;
        double area; ///< negative: not checked
    };
    for (const Case c : {Case{0.7, 129.96}, Case{0.3, -1.0}}) {
        std::vector<tagPOLYVERTEX> result;
        std::vector<std::int64_t> starts;
        ASSERT_EQ(KxDrawSheet::CalcParallel(line, c.distance, &result, &starts, nullptr), 1) << c.distance;
        EXPECT_EQ(starts, std::vector<std::int64_t>{0}) << c.distance;
        EXPECT_NEAR(result.front().x, result.back().x, 1e-9) << c.distance;
        EXPECT_NEAR(result.front().y, result.back().y, 1e-9) << c.distance;
        if (c.area > 0.0) {
            EXPECT_NEAR(area(result), c.area, 1e-9) << "nothing of the notch is left";
        }
        QString missing, error;
        const QStringList rows = ParallelTestDistances(line, result, missing, error);
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        for (const QString& row : rows)
            EXPECT_GT(row.mid(2).toDouble(), c.distance - 1e-6) << c.distance << ": " << row.toStdString();
    }
}

TEST(KxDrawSheetParallelTest, InnerHairpinNarrowerThanTwiceTheDistanceHasNoParallelInside)
{
    // A hairpin 10 long and 1 wide: at 0.7 (or 1) on its inside every point of the raw parallel lies nearer to
    // the other leg than the distance, so there is no parallel (the raw one ran 0.3 from both legs); on its
    // outside, and where the line goes on beyond the hairpin, the parallel is whole.
    const std::vector<tagPOLYVERTEX> hairpin = ParallelTestLine({{0, 0, 0}, {10, 0, 0}, {10, 1, 0}, {0, 1, 0}});
    const std::vector<tagPOLYVERTEX> channel =
        ParallelTestLine({{0, 6, 0}, {0, 0, 0}, {10, 0, 0}, {10, 1, 0}, {1, 1, 0}, {1, 6, 0}});
    const std::vector<tagPOLYVERTEX> goingOn =
        ParallelTestLine({{-5, -5, 0}, {-5, 0, 0}, {10, 0, 0}, {10, 1, 0}, {0, 1, 0}, {0, 6, 0}});
    const std::vector<tagPOLYVERTEX> slit = ParallelTestLine({{0, 0, 0}, {10, 0, 0}, {10, 1, 0}, {0, 1, 0}, {0, 10, 0},
                                                              {20, 10, 0}, {20, -10, 0}, {0, -10, 0}, {0, 0, 0}});
    struct Refused
    {
        const char* what;
        const std::vector<tagPOLYVERTEX>& line;
        double distance;
    };
    for (const Refused& c : {Refused{"inside at 1", hairpin, -1.0}, Refused{"inside at 0.7", hairpin, -0.7},
                             Refused{"a channel 1 wide", channel, -0.7}}) {
        std::vector<tagPOLYVERTEX> result;
        std::vector<std::int64_t> map{7};
        std::int64_t problem = -1;
        EXPECT_EQ(KxDrawSheet::CalcParallel(c.line, c.distance, &result, nullptr, &problem, &map), 0) << c.what;
        EXPECT_TRUE(result.empty()) << c.what;
        EXPECT_TRUE(map.empty()) << c.what;
        EXPECT_GE(problem, 0) << c.what;
    }
    struct Whole
    {
        const char* what;
        const std::vector<tagPOLYVERTEX>& line;
        double distance;
        std::size_t vertices;
    };
    for (const Whole& c : {Whole{"outside", hairpin, 0.7, 4}, Whole{"the line going on, inside", goingOn, -0.7, 4},
                           Whole{"a closed line with a slit, inwards", slit, 0.7, 9},
                           Whole{"a closed line with a slit, outwards over it", slit, -0.7, 6}}) {
        std::vector<tagPOLYVERTEX> result;
        ASSERT_EQ(KxDrawSheet::CalcParallel(c.line, c.distance, &result, nullptr, nullptr), 1) << c.what;
        EXPECT_EQ(result.size(), c.vertices) << c.what;
        QString missing, error;
        const QStringList rows = ParallelTestDistances(c.line, result, missing, error);
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // Nothing nearer than the distance (past the hairpin's square outer corners farther, as at any corner).
        for (const QString& row : rows)
            EXPECT_GT(row.mid(2).toDouble(), std::fabs(c.distance) - 1e-6) << c.what << ": " << row.toStdString();
    }
}

TEST(KxDrawSheetParallelTest, TracesTheVerticesAndEachStageWhileTracingIsOn)
{
    // The narrow V: its bottom leg (new vertices 1 to 2) turns about and is cut out by legs 0 and 2.
    const std::vector<tagPOLYVERTEX> line = ParallelTestLine({{0, 10, 0}, {0, 0, 0}, {1, 0, 0}, {5, 10, 0}});
    std::vector<tagPOLYVERTEX> result;
    KxRecordingTrace trace;
    trace.SetOn(false);
    ASSERT_EQ(KxDrawSheet::CalcParallel(line, -2.0, &result, nullptr, nullptr), 1);
    EXPECT_TRUE(trace.Lines().isEmpty());
    trace.SetOn(true);
    ASSERT_EQ(KxDrawSheet::CalcParallel(line, -2.0, &result, nullptr, nullptr), 1);
    const QString prefix = QStringLiteral("DrawSheet.CalcParallel: ");
    const QStringList& lines = trace.Lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front(), prefix + QStringLiteral("Original vertices x = 0.0000, y = 10.0000"));
    EXPECT_EQ(lines.filter(QStringLiteral("Original vertices")).size(), 4);
    EXPECT_TRUE(lines.contains(prefix + QStringLiteral("PNr=  1 newX=2.0000 newY=2.0000 NIter=1")));
    EXPECT_TRUE(lines.contains(prefix + QStringLiteral("i =   1    VtxType =   1    Orig index =   1")))
        << "the reversed leg in the vertex table";
    QStringList headers;
    for (const QString& l : lines)
        if (!l.contains(QStringLiteral("Original vertices")) && !l.contains(QStringLiteral("PNr=")) &&
            !l.contains(QStringLiteral("VtxType")))
            headers << l.mid(prefix.size());
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Points with identical positions?"),
                                    QStringLiteral("Segment reverted to original?"),
                                    QStringLiteral("Collect intersection segments without extension:"),
                                    QStringLiteral("Try resolve single reverted segment at i =  1"),
                                    QStringLiteral("Final resolution: i =  0 j =  2"),
                                    QStringLiteral("IPsegments unsorted"), QStringLiteral("IPsegments sorted"),
                                    QStringLiteral("Intersect all segments with all segments"),
                                    QStringLiteral("Build Loops")}));
}

TEST(KxDrawSheetParallelTest, NotchWhoseLegsTurnAboutIsCutOutByExtendingItsSecondLeg)
{
    // East 1.8, a notch 0.22 and 0.5 long (down, then up), then up to the right. At 1.5 to the left both notch
    // legs turn about and the legs around them do not cross. The notch's second leg, extended beyond its end,
    // meets the first leg's offset y = 1.5: the first notch leg goes, the second runs forward again from there to
    // where it meets the last leg's offset (the mitred offset, as CGAL's straight skeleton gives it for the same
    // notch in a closed square). By hand: the second notch leg moved 1.5 to its left runs through (0.8, 0.8) in
    // the direction (0.6, 0.8); the last leg's through (2.3 - 1.05 / l, 0.3 + 5.55 / l) in the direction
    // (3.7, 0.7), l = |(3.7, 0.7)|.
    const std::vector<tagPOLYVERTEX> line =
        ParallelTestPoints({{0, 0}, {1.8, 0}, {2, -0.1}, {2.3, 0.3}, {6, 1}});
    const double l = std::hypot(3.7, 0.7);
    const double px = 2.3 - 1.05 / l, py = 0.3 + 5.55 / l;
    // (0.8, 0.8) + u (0.6, 0.8) = (px, py) + v (3.7, 0.7): u by Cramer's rule.
    const double u = ((px - 0.8) * 0.7 - (py - 0.8) * 3.7) / (0.6 * 0.7 - 0.8 * 3.7);
    KxRecordingTrace trace;
    trace.SetOn(true);
    std::vector<tagPOLYVERTEX> result;
    std::int64_t problem = 7;
    ASSERT_EQ(KxDrawSheet::CalcParallel(line, -1.5, &result, nullptr, &problem), 1);
    EXPECT_EQ(problem, -1);
    ExpectParallelTestPoints(result, {{0, 1.5}, {1.325, 1.5}, {0.8 + 0.6 * u, 0.8 + 0.8 * u}, {6 - 1.05 / l, 1 + 5.55 / l}},
                             "notch");
    EXPECT_TRUE(trace.Lines().contains(QStringLiteral("DrawSheet.CalcParallel: Final resolution: i =  2 j =  0")))
        << "the second notch leg, extended beyond its end, met the first leg";
}

TEST(KxDrawSheetParallelTest, OpenLineWhoseEndLegTurnsAboutLosesItAndKeepsEverythingElse)
{
    // A hook east 1, north 10, west 7, south 15 offset 2 to the left: the first leg's offset runs west from (0, 2)
    // to (-1, 2). It goes, and nothing is joined to its extension (which meets the last leg at (-4, 2) 3.2 from
    // the input); the same hook run backwards at 2 to the right; the hook going on east and north (a meeting
    // with the first leg's backward extension at (18, 2) would cut the whole hook off); a hook down to the right
    // whose sharp corner gives a mitre at (-1, 6.8 + 29.6 / sqrt(74)).
    const double root74 = std::sqrt(74.0);
    struct Case
    {
        const char* what;
        ParallelTestPointList line;
        double distance;
        ParallelTestPointList expected;
        bool exact; ///< every leg on its input's offset within the input's extent
    };
    const Case cases[] = {
        {"hook",
         {{0, 0}, {1, 0}, {1, 10}, {-6, 10}, {-6, -5}},
         -2.0,
         {{-1, 2}, {-1, 8}, {-4, 8}, {-4, -5}},
         true},
        {"hook backwards",
         {{-6, -5}, {-6, 10}, {1, 10}, {1, 0}, {0, 0}},
         2.0,
         {{-4, -5}, {-4, 8}, {-1, 8}, {-1, 2}},
         true},
        {"hook going on",
         {{0, 0}, {1, 0}, {1, 10}, {-6, 10}, {-6, -5}, {20, -5}, {20, 5}},
         -2.0,
         {{-1, 2}, {-1, 8}, {-4, 8}, {-4, -3}, {18, -3}, {18, 5}},
         true},
        {"hook down",
         {{0, 0}, {1, 0}, {1, 4}, {6, -3}},
         -2.0,
         {{-1, 2}, {-1, 6.8 + 29.6 / root74}, {6 + 14 / root74, -3 + 10 / root74}},
         false},
    };
    for (const Case& c : cases) {
        const std::vector<tagPOLYVERTEX> line = ParallelTestPoints(c.line);
        for (const bool loops : {false, true}) {
            std::vector<tagPOLYVERTEX> result;
            std::vector<std::int64_t> starts;
            std::int64_t problem = 7;
            ASSERT_EQ(KxDrawSheet::CalcParallel(line, c.distance, &result, loops ? &starts : nullptr, &problem), 1)
                << c.what;
            EXPECT_EQ(problem, -1) << c.what;
            if (loops) {
                EXPECT_EQ(starts, std::vector<std::int64_t>{0}) << c.what;
            }
            ExpectParallelTestPoints(result, c.expected, c.what);
        }
        if (!c.exact) continue;
        std::vector<tagPOLYVERTEX> result;
        ASSERT_EQ(KxDrawSheet::CalcParallel(line, c.distance, &result, nullptr, nullptr), 1) << c.what;
        QString missing, error;
        const QStringList rows = ParallelTestDistances(line, result, missing, error);
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        for (const QString& row : rows)
            EXPECT_NEAR(row.mid(2).toDouble(), std::fabs(c.distance), 1e-6) << c.what << ": " << row.toStdString();
    }
}

TEST(KxDrawSheetParallelTest, ClosedLineWhoseClosingLegCollapsesBelowTheToleranceStaysClosed)
{
    // A 10 x 10 square, counter-clockwise, with its corner at the origin cut by a chamfer from (0, 1) to (1, 0),
    // the closing leg. At 1.7071 inwards the chamfer's offset is only about 1e-5 long (it vanishes at
    // sqrt(2) / (2 tan(pi / 8)) = 1.70711), so its end vertex goes and the ring is closed by its first vertex
    // again (the first and last legs extended do not meet the line).
    const double d = 1.7071;
    const double a = 1.0 + d * (std::sqrt(2.0) - 1.0); // where the chamfer's offset meets the offset sides
    const std::vector<tagPOLYVERTEX> line =
        ParallelTestPoints({{1, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 1}, {1, 0}});
    std::vector<tagPOLYVERTEX> result;
    std::vector<std::int64_t> map;
    ASSERT_EQ(KxDrawSheet::CalcParallel(line, -d, &result, nullptr, nullptr, &map), 1);
    ExpectParallelTestPoints(result, {{a, d}, {10 - d, d}, {10 - d, 10 - d}, {d, 10 - d}, {d, a}, {a, d}}, "chamfer");
    EXPECT_EQ(map, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 0}));
}

TEST(KxDrawSheetParallelTest, LegCrossingAnArcTwiceSplitsTheParallelAtBothCrossings)
{
    // A clockwise half circle around (5, 0) of radius 5 from (0, 0) to (10, 0), north to (10, 2), west to (-1, 2)
    // through the circle twice. At 0.1 to the left the arc's offset (radius 5.1) and the last leg's (y = 1.9)
    // cross at x = 5 -+ sqrt(5.1^2 - 1.9^2) (by hand): the open run to the first crossing and on to the end, the
    // loop over the top and the small loop at the corner, each loop from a crossing to the same crossing.
    const std::vector<tagPOLYVERTEX> line =
        ParallelTestLine({{0, 0, -1}, {10, 0, 0}, {10, 2, 0}, {-1, 2, 0}});
    const double half = std::sqrt(5.1 * 5.1 - 1.9 * 1.9);
    std::vector<tagPOLYVERTEX> result;
    std::vector<std::int64_t> starts;
    ASSERT_EQ(KxDrawSheet::CalcParallel(line, -0.1, &result, &starts, nullptr), 1);
    ASSERT_EQ(starts, (std::vector<std::int64_t>{0, 3, 6}));
    ExpectParallelTestPoints(std::vector<tagPOLYVERTEX>(result.begin(), result.begin() + 3),
                             {{-0.1, 0}, {5 - half, 1.9}, {-1, 1.9}}, "open run");
    ExpectParallelTestPoints(std::vector<tagPOLYVERTEX>(result.begin() + 3, result.begin() + 6),
                             {{5 - half, 1.9}, {5 + half, 1.9}, {5 - half, 1.9}}, "loop over the top");
    ExpectParallelTestPoints(std::vector<tagPOLYVERTEX>(result.begin() + 6, result.end()),
                             {{5 + half, 1.9}, {9.9, std::sqrt(5.1 * 5.1 - 4.9 * 4.9)}, {9.9, 1.9}, {5 + half, 1.9}},
                             "loop at the corner");
    for (std::size_t r = 0; r < starts.size(); ++r) {
        const auto from = static_cast<std::ptrdiff_t>(starts[r]);
        const auto to = r + 1 < starts.size() ? static_cast<std::ptrdiff_t>(starts[r + 1])
                                              : static_cast<std::ptrdiff_t>(result.size());
        QString missing, error;
        const QStringList rows = ParallelTestDistances(
            line, std::vector<tagPOLYVERTEX>(result.begin() + from, result.begin() + to), missing, error);
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        for (const QString& row : rows) {
            const double d = row.mid(2).toDouble();
            if (row.startsWith(u'V'))
                EXPECT_GT(d, 0.1 - 1e-6) << r << ": " << row.toStdString();
            else
                EXPECT_NEAR(d, 0.1, 1e-6) << r << ": " << row.toStdString();
        }
    }
}

TEST(KxDrawSheetParallelTest, ParallelPassingAnEndOfTheLineIsCutWhereItComesNearerThanTheDistance)
{
    // A hook east 1, north 10, west 4.5, south 15, offset 2 to the left: the offset of the last leg, x = -1.5,
    // passes the line's start (0, 0) at 1.5. It is cut where it comes within 2 of it, at y = +-sqrt(1.75) (by
    // hand), into two runs; the same hook run backwards at 2 to the right passes the line's end.
    const double r = std::sqrt(1.75);
    struct Case
    {
        const char* what;
        ParallelTestPointList line;
        double distance;
        std::vector<ParallelTestPointList> runs;
    };
    const Case cases[] = {
        {"past the start",
         {{0, 0}, {1, 0}, {1, 10}, {-3.5, 10}, {-3.5, -5}},
         -2.0,
         {{{-1, 2}, {-1, 8}, {-1.5, 8}, {-1.5, r}}, {{-1.5, -r}, {-1.5, -5}}}},
        {"past the end",
         {{-3.5, -5}, {-3.5, 10}, {1, 10}, {1, 0}, {0, 0}},
         2.0,
         {{{-1.5, -5}, {-1.5, -r}}, {{-1.5, r}, {-1.5, 8}, {-1, 8}, {-1, 2}}}},
    };
    for (const Case& c : cases) {
        const std::vector<tagPOLYVERTEX> line = ParallelTestPoints(c.line);
        std::vector<tagPOLYVERTEX> result;
        std::vector<std::int64_t> starts;
        ASSERT_EQ(KxDrawSheet::CalcParallel(line, c.distance, &result, &starts, nullptr), 1) << c.what;
        ASSERT_EQ(starts.size(), c.runs.size()) << c.what;
        for (std::size_t k = 0; k < starts.size(); ++k) {
            const auto from = static_cast<std::ptrdiff_t>(starts[k]);
            const auto to = k + 1 < starts.size() ? static_cast<std::ptrdiff_t>(starts[k + 1])
                                                  : static_cast<std::ptrdiff_t>(result.size());
            const std::vector<tagPOLYVERTEX> run(result.begin() + from, result.begin() + to);
            ExpectParallelTestPoints(run, c.runs[k], c.what);
            QString missing, error;
            const QStringList rows = ParallelTestDistances(line, run, missing, error);
            if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
            for (const QString& row : rows)
                EXPECT_NEAR(row.mid(2).toDouble(), 2.0, 1e-6) << c.what << " run " << k << ": " << row.toStdString();
        }
        std::vector<tagPOLYVERTEX> first;
        ASSERT_EQ(KxDrawSheet::CalcParallel(line, c.distance, &first, nullptr, nullptr), 1) << c.what;
        ExpectParallelTestPoints(first, c.runs.front(), c.what);
    }
}
