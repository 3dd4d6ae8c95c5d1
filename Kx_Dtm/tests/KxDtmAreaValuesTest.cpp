// The four area values of a ring of model points and their reduction into the reference system, against values
// computed independently, and the list of the areas task.
//
// The model: 11 x 11 points at 5 m from (650005, 5499995) with heights F(i) + G(j) at node (i, j), F(i) = 300 +
// 0.8 i + 0.15 i², G(j) = 0.5 j - 0.07 j², so every grid cell is plane and the surface does not depend on the
// diagonals the triangulation chose. The ring: an L through the nodes (1,1) (9,1) (9,4) (5,4) (5,9) (1,9), every
// node on its sides included. The expected values were computed in plain Python with math.fsum (numpy and ogr are
// not installed here): the shoelace area and perimeter of the L, the 3D lengths of its 32 unit sides and the 3D
// areas of the two triangles of each of its 44 cells.
//     RING2D 160.0, AREA2D 1100.0, RING3D 168.85241575727204, AREA3D 1196.0875690079104
// The point scale factor of ETRS89 / UTM zone 32 at the ring's centre (650030, 5500020), from PROJ 9.1.1:
//     echo 650030 5500020 | invproj -f %.12f +proj=utm +zone=32 +ellps=GRS80   -> 11.077775726867 49.634075949253
//     echo 11.077775726867 49.634075949253 | proj -V +proj=utm +zone=32 +ellps=GRS80   -> k 0.99987648

#include "linetasks/KxDtmAreaSeriesList.h"

#include "api/KxDatum.h"
#include "app/KxReports.h"

#include "KxDtmDisplayFixture.h"
#include "KxDtmListFileFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kxdtmareavaluestest
{
constexpr double kX0 = 650005.0;
constexpr double kY0 = 5499995.0;
constexpr double kSpacing = 5.0;
constexpr int kNodes = 11;
constexpr double kUtmScale = 0.99987648;

double CurvedGround(double x, double y)
{
    const double i = std::round((x - kX0) / kSpacing), j = std::round((y - kY0) / kSpacing);
    return 300.0 + 0.8 * i + 0.15 * i * i + 0.5 * j - 0.07 * j * j;
}

/// The model point numbers (from 1) of the L ring's nodes, every node on its sides, closed.
std::vector<std::int64_t> LRing(dtmdisplay::FacadeModel& model)
{
    const int corners[][2] = {{1, 1}, {9, 1}, {9, 4}, {5, 4}, {5, 9}, {1, 9}, {1, 1}};
    std::vector<std::pair<int, int>> nodes;
    for (int c = 0; c + 1 < 7; ++c) {
        const int di = (corners[c + 1][0] > corners[c][0]) - (corners[c + 1][0] < corners[c][0]);
        const int dj = (corners[c + 1][1] > corners[c][1]) - (corners[c + 1][1] < corners[c][1]);
        for (int i = corners[c][0], j = corners[c][1]; i != corners[c + 1][0] || j != corners[c + 1][1];
             i += di, j += dj)
            nodes.emplace_back(i, j);
    }
    nodes.emplace_back(1, 1);
    std::vector<std::int64_t> ring;
    for (const auto& [i, j] : nodes) {
        // the model numbers its points by x, then y
        const std::int64_t number = i * kNodes + j + 1;
        double x = 0, y = 0, z = 0;
        model.facade.GetPoint(number - 1, &x, &y, &z, nullptr, 0);
        EXPECT_EQ(x, kX0 + i * kSpacing);
        EXPECT_EQ(y, kY0 + j * kSpacing);
        ring.push_back(number);
    }
    return ring;
}

KxDatum Utm32()
{
    KxDatum datum;
    datum.SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    datum.SetUtmZone(32, 0);
    return datum;
}

void ExpectRelative(double actual, double expected, double relative, const char* what)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * relative) << what;
}

TEST(KxDtmAreaValues, PlaneAndSurfaceValuesOfAnLRingEqualTheIndependentSums)
{
    dtmdisplay::FacadeModel model(dtmdisplay::GridPositions(kX0, kY0, kNodes, kSpacing), CurvedGround);
    ASSERT_TRUE(model.built);
    const std::vector<std::int64_t> ring = LRing(model);
    ASSERT_EQ(ring.size(), 33u);
    double result[4] = {-1, -1, -1, -1};
    ASSERT_EQ(model.facade.CalculateArea(ring.data(), 33, 0, QString(), result, 0, nullptr, model.feedback), 1);
    ExpectRelative(result[0], 160.0, 1e-9, "RING2D");
    ExpectRelative(result[1], 1100.0, 1e-9, "AREA2D");
    ExpectRelative(result[2], 168.85241575727204, 1e-9, "RING3D");
    ExpectRelative(result[3], 1196.0875690079104, 1e-9, "AREA3D");
}

TEST(KxDtmAreaValues, TheEllipsoidHorizonTakesOffThePointScaleFactor)
{
    dtmdisplay::FacadeModel model(dtmdisplay::GridPositions(kX0, kY0, kNodes, kSpacing), CurvedGround);
    ASSERT_TRUE(model.built);
    const std::vector<std::int64_t> ring = LRing(model);
    KxDatum datum = Utm32();
    double reduced[4] = {-1, -1, -1, -1};
    ASSERT_EQ(model.facade.CalculateAreaReduc(ring.data(), 33, 0, reduced, datum, 1, model.feedback), 1);
    // the ring lies 300 m to 320 m high: the ellipsoid takes no height correction
    ExpectRelative(reduced[0], 160.0 / kUtmScale, 1e-5, "RING2D");
    ExpectRelative(reduced[1], 1100.0 / (kUtmScale * kUtmScale), 1e-5, "AREA2D");
}

TEST(KxDtmAreaValues, TheTerrainHorizonOfALevelRingScalesByItsHeightOnce)
{
    constexpr double kHeight = 400.0;
    dtmdisplay::FacadeModel model(dtmdisplay::GridPositions(kX0, kY0, kNodes, kSpacing),
                                  [](double, double) { return kHeight; });
    ASSERT_TRUE(model.built);
    const std::vector<std::int64_t> ring = LRing(model);
    for (const int level : {1, 2}) {
        KxDatum datum = Utm32();
        double reduced[4] = {-1, -1, -1, -1};
        ASSERT_EQ(model.facade.CalculateAreaReduc(ring.data(), 33, 0, reduced, datum, level, model.feedback), 1);
        const double r = datum.GetEarthRadius();
        ASSERT_GT(r, 6.3e6);
        const double f = (level == 2 ? (r + kHeight - datum.GetZeroLevel()) / r : 1.0) / kUtmScale;
        ExpectRelative(reduced[0], 160.0 * f, 1e-5, "RING2D");
        ExpectRelative(reduced[1], 1100.0 * f * f, 1e-5, "AREA2D");
        ExpectRelative(reduced[2], 160.0 * f, 1e-5, "RING3D");
        ExpectRelative(reduced[3], 1100.0 * f * f, 1e-5, "AREA3D");
    }
}

class KxDtmAreaSeriesListTest : public dtmlistfile::Fixture
{
};

TEST_F(KxDtmAreaSeriesListTest, ATinyAreaIsListedWithNumberAndTitleOnlyAndStillSummed)
{
    const double first[4] = {40.0, 100.0, 40.5, 101.25};
    const double firstReduced[4] = {40.005, 100.025, 40.505, 101.275};
    const double tiny[4] = {0.04, 0.0001, 0.04, 0.0001};
    const double third[4] = {20.0, 25.0, 20.1, 25.5};
    const double thirdReduced[4] = {20.002, 25.006, 20.102, 25.506};
    KxDtmAreaSeriesList list(app.GetReports(1), false, 1, QStringLiteral("ETRS89 / UTM Zone 32"));
    ASSERT_TRUE(list.Begin());
    EXPECT_TRUE(list.Reduces(first));
    EXPECT_FALSE(list.Reduces(tiny));
    list.Add(QStringLiteral("Grundstück 12"), first, firstReduced);
    list.Add(QStringLiteral("Spalt"), tiny, nullptr);
    list.Add(QStringLiteral("Hof"), third, thirdReduced);
    list.End();
    EXPECT_EQ(list.Count(), 3);
    EXPECT_DOUBLE_EQ(list.PlaneSums()[1], 125.0001);
    EXPECT_DOUBLE_EQ(list.ReducedSums()[1], 125.031);
    EXPECT_EQ(Written(QStringLiteral("area-series.lst")).toStdString(),
              Read(kxtest::DataPath(QStringLiteral("lists/area-series.lst"))).toStdString());
}

TEST_F(KxDtmAreaSeriesListTest, TheCoordinatePlaneListsNoReducedValues)
{
    const double area[4] = {40.0, 100.0, 40.5, 101.25};
    KxDtmAreaSeriesList list(app.GetReports(1), true, 0, QString());
    ASSERT_TRUE(list.Begin());
    EXPECT_FALSE(list.Reduces(area));
    list.Add(QStringLiteral("Grundstück 12"), area, nullptr);
    list.End();
    const QString written = Written(QStringLiteral("area-series-plane.lst"));
    EXPECT_TRUE(written.contains(QString::fromUtf8("DGM-Flächen berechnen (ausführlich)")));
    EXPECT_FALSE(written.contains(QStringLiteral("horizont")));
    EXPECT_TRUE(written.contains(QString::fromUtf8("Summe über    1 Flächen")));
}
} // namespace kxdtmareavaluestest
