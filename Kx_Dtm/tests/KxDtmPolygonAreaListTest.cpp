// The area inside a polygon of model points through the program's templates: on the hill of the area lists (2 x 2
// cells of 10 m, the left column rising by 10 % in x and 1 % in y, the right one by 30 %), the left column as a
// single area and the whole grid without its hidden upper right cell as one area of a series. The totals are
// checked against the planes' areas and side lengths; the list file against golden text (tests/data/lists/).

#include "facade/KxDtmPolygonAreaList.h"

#include "api/KxDatum.h"
#include "app/KxReports.h"

#include "KxDtmDisplayFixture.h"
#include "KxDtmListFileFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kxdtmpolygonarealisttest
{
class KxDtmPolygonAreaListTest : public dtmlistfile::Fixture
{
protected:
    dtmdisplay::Model hill{dtmdisplay::GridPositions(0.0, 0.0, 3, 10.0), dtmdisplay::HillGround};
};

TEST_F(KxDtmPolygonAreaListTest, TheLeftColumnAsASingleArea)
{
    ASSERT_TRUE(hill.built);
    // the points run in x order: 1 to 3 at x = 0, 4 to 6 at x = 10 (y = 0, 10, 20)
    const std::int64_t ring[] = {1, 4, 5, 6, 3, 2, 1};
    double result[4] = {-1, -1, -1, -1};
    KxRecordingFeedback feedback;
    ASSERT_EQ(KxDtmPolygonAreaList::CalculateArea(app.GetReports(1), hill.model, ring, 7, QStringLiteral("Hang"), false,
                                                  QStringLiteral("Linke Spalte"), result, 1, feedback),
              1);
    const double alongX = std::hypot(10.0, 1.0); // rising 10 %
    const double alongY = std::hypot(10.0, 0.1); // rising 1 %
    EXPECT_NEAR(result[0], 60.0, 1e-9);
    EXPECT_NEAR(result[1], 200.0, 1e-9);
    EXPECT_NEAR(result[2], 2 * alongX + 4 * alongY, 1e-9);
    EXPECT_NEAR(result[3], 200.0 * std::sqrt(1.0 + 0.1 * 0.1 + 0.01 * 0.01), 1e-9);
    EXPECT_EQ(Written(QStringLiteral("polygon-area-single.lst")).toStdString(),
              Read(kxtest::DataPath(QStringLiteral("lists/polygon-area-single.lst"))).toStdString());
}

TEST_F(KxDtmPolygonAreaListTest, TheGridWithoutItsHiddenCellAsOneOfASeries)
{
    ASSERT_TRUE(hill.built);
    const std::int64_t line = hill.model.GetLineIndex(5, 9);
    ASSERT_NE(line, 0);
    hill.model.SetLineInfo(line, KxDtmCore::kInHole);
    const std::int64_t ring[] = {1, 4, 7, 8, 9, 6, 3, 2, 1};
    double result[4] = {-1, -1, -1, -1};
    KxRecordingFeedback feedback;
    KxDtmPolygonAreaList::CalculateArea(app.GetReports(1), hill.model, ring, 9, QStringLiteral("Hang"), true,
                                        QStringLiteral("Ohne Aussparung"), result, 2, feedback);
    EXPECT_NEAR(result[1], 300.0, 1e-9); // three of the four cells
    EXPECT_EQ(Written(QStringLiteral("polygon-area-series.lst")).toStdString(),
              Read(kxtest::DataPath(QStringLiteral("lists/polygon-area-series.lst"))).toStdString());
    // without excluding the hidden cell all four count, and nothing is listed
    KxDtmPolygonAreaList::CalculateArea(nullptr, hill.model, ring, 9, QString(), false, QString(), result, 0, feedback);
    EXPECT_NEAR(result[1], 400.0, 1e-9);
}
} // namespace kxdtmpolygonarealisttest

namespace kxdtmpolygonarealisttest
{
/// The reduced area of a flat model at 1000 m: without a reference system the grid has no scale, so the ellipsoid
/// (mode 1) keeps every plan distance and the terrain horizon scales it by 1 + (h - h0) / R, once.
TEST(KxDtmPolygonAreaReduc, AreasAndRingScaleByTheReductionOfTheirDistances)
{
    dtmdisplay::FacadeModel flat(dtmdisplay::GridPositions(0.0, 0.0, 3, 10.0), [](double, double) { return 1000.0; });
    ASSERT_TRUE(flat.built);
    const std::int64_t ring[] = {1, 4, 7, 8, 9, 6, 3, 2, 1};
    for (const int mode : {0, 1}) {
        KxDatum datum;
        double result[4] = {-1, -1, -1, -1};
        ASSERT_EQ(flat.facade.CalculateAreaReduc(ring, 9, 0, result, datum, mode, flat.feedback), 1);
        const double h = 1000.0 - datum.GetZeroLevel();
        const double r = datum.GetEarthRadius();
        ASSERT_GT(r, 6e6);
        const double f = mode == 1 ? 1.0 : 1.0 + h / r;
        EXPECT_NEAR(result[0], 80.0 * f, 1e-9) << mode;
        EXPECT_NEAR(result[1], 400.0 * f * f, 1e-8) << mode;
        EXPECT_NEAR(result[2], result[0], 1e-9) << mode; // flat: the surface length is the plan one
        EXPECT_NEAR(result[3], result[1], 1e-8) << mode;
    }
    // a point onto itself stays
    KxDatum datum;
    const double point[3] = {5.0, 5.0, 1000.0};
    double target[2] = {5.0, 5.0};
    KxDtmFacade::ReducePoint(point, target, 1000.0, datum, 0);
    EXPECT_EQ(target[0], 5.0);
    EXPECT_EQ(target[1], 5.0);
}
} // namespace kxdtmpolygonarealisttest
