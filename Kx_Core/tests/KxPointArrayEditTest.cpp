// Point store: bulk coordinate edits (axis swaps, corrections, taking coordinates away and giving them
// back, setting heights, scaling), the caches they must refresh, and the signed radius through three points.

#include "app/ui/KxCoreApp.h"
#include "platform/KxWnd.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
// The modal driver is given this exact text, so both counts must fit the store of the test using
// it: three points, of which two carry the height bit 4 in their validity.
const QString kTooFewHeights = QString::fromUtf8(
    "Von den insgesamt 3 Punkten haben nur 2 eine Höhe.\n\nDie Aufgabe kann daher nicht ausgeführt werden.");

// Copy of the point fields that the tests compare. It is held by value, so it keeps its old
// numbers when the store is edited afterwards.
struct Coordinates
{
    double x, y, z;
    std::uint32_t validity;
};

// Members are destroyed in reverse order of declaration, so the store goes first and the
// application object last. Keep app and mainWindow declared ahead of the store.
class KxPointArrayEditTest : public ::testing::Test
{
protected:
    KxPointArrayEditTest()
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }

    // Position -1 appends, so points get the indices 0, 1, 2 in the order of the calls. The tests
    // address them by these numbers.
    std::int64_t Add(const char16_t* name, std::uint32_t validity, double x, double y, double z)
    {
        return store.AddPoint(name, validity, x, y, z, nullptr, nullptr, -1, nullptr, 1);
    }

    // The result of GetPoint is not checked here, so the index must be that of an existing point.
    Coordinates At(std::int64_t index) const
    {
        tagPTITEM item;
        store.GetPoint(index, &item);
        return {item.x, item.y, item.z, item.validity};
    }

    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxPointArray store{2, 0};
};
} // namespace

// ---- Axis swaps ----------------------------------------------------------------------------------------

TEST_F(KxPointArrayEditTest, SwappingTheHeightIsRefusedWhenAPointHasNoneAndChangesNothing)
{
    Add(u"A", 7, 1, 2, 3);
    Add(u"B", 3, 4, 5, 0);
    Add(u"C", 7, 7, 8, 9);
    for (int mode : {1, 2}) {
        // Registered anew in each pass, because each refused call asks once. The driver answers 1.
        modal.onBox(kTooFewHeights, 1);
        EXPECT_EQ(store.ExchangeCoords(mode, nullptr, 0, KxFeedback::Default()), 0) << "mode " << mode;
        EXPECT_EQ(At(0).x, 1.0);
        EXPECT_EQ(At(0).z, 3.0);
    }
    // With an index array only the given points count.
    const std::int64_t withHeights[] = {0, 2};
    // A and C both have heights, so B no longer blocks the swap. Mode 1 exchanges x and z: A goes
    // from (1, 2, 3) to (3, 2, 1), while B, not being listed, keeps x = 4.
    EXPECT_EQ(store.ExchangeCoords(1, withHeights, 2, KxFeedback::Default()), 1);
    EXPECT_EQ(At(0).x, 3.0);
    EXPECT_EQ(At(0).z, 1.0);
    EXPECT_EQ(At(1).x, 4.0);
    // Mode 0 swaps x and y of every point, whatever their heights.
    EXPECT_EQ(store.ExchangeCoords(0, nullptr, 0, KxFeedback::Default()), 1);
    EXPECT_EQ(At(1).x, 5.0);
    EXPECT_EQ(At(1).y, 4.0);
    EXPECT_EQ(store.ExchangeCoords(3, nullptr, 0, KxFeedback::Default()), 0) << "no such mode";
}

// Bit 4 marks a height, bit 2 a real position and bit 1 a provisional one. A height moved into the
// plan makes the position real, so 5 becomes 7. A point with only a height has no position to give
// back, so 4 becomes 3 and loses its height bit. Higher bits such as 0x80 and 0x100 stay.
TEST_F(KxPointArrayEditTest, SwappingZWithAPlanCoordinateSwapsPositionAndHeightBits)
{
    struct Case
    {
        std::uint32_t before, after;
    };
    // The validity words the edits are specified with, plus other bits that must stay.
    const Case cases[] = {{7, 7}, {5, 7}, {4, 3}, {0x87, 0x87}, {0x104, 0x103}};
    for (const Case& c : cases) {
        KxPointArray points(10, 0);
        points.AddPoint(u"P", c.before, 10.0, 20.0, 30.0, nullptr, nullptr, -1, nullptr, 1);
        const std::int64_t index = 0;
        ASSERT_EQ(points.ExchangeCoords(2, &index, 1, KxFeedback::Default()), 1) << c.before;
        EXPECT_EQ(points.GetValidity(index), c.after) << c.before;
        tagPTITEM item;
        points.GetPoint(0, &item);
        // Mode 2 exchanges y and z. The old height 30 must arrive in y for each validity word,
        // including those that end without a height bit.
        EXPECT_EQ(item.y, 30.0);
    }
}

TEST_F(KxPointArrayEditTest, AnAxisSwapRefreshesTheKeyOrderAndTheExtent)
{
    Add(u"A", 7, 100, 6, 1);
    Add(u"B", 7, 200, 5, 2);
    KxRect box;
    // This call and the search below make the store work out its extent and key order before the
    // swap. Without them both would first be computed afterwards, and a missing refresh would go
    // unnoticed.
    store.GetMinMaxBox(&box, 0);
    EXPECT_EQ(store.GetNearestPoint(200, 5, 0.01, false), 1);
    store.ExchangeCoords(0, nullptr, 0, KxFeedback::Default()); // B now lies west of A
    EXPECT_EQ(store.GetNearestPoint(5, 200, 0.01, false), 1);
    EXPECT_EQ(store.GetNearestPoint(200, 5, 0.01, false), -1);
    store.GetMinMaxBox(&box, 0);
    // The extent is widened by 0.001 on each side. After the swap A is (6, 100) and B is (5, 200),
    // which gives right 6.001 and top 200.001.
    EXPECT_NEAR(box.right, 6.001, 1e-9);
    EXPECT_NEAR(box.top, 200.001, 1e-9);
}

// ---- Corrections ---------------------------------------------------------------------------------------

TEST_F(KxPointArrayEditTest, CorrectionsAddTheScaledDeltasAndHeightsOnlyWhereThereIsOne)
{
    Add(u"A", 7, 10, 20, 30);
    Add(u"B", 3, 40, 50, 0);
    double lowest, highest;
    // Height range and key order are queried before the edits, so that stale values would show in
    // the checks at the end.
    store.GetMinMaxHeight(&lowest, &highest);
    EXPECT_EQ(store.GetNearestPoint(40, 50, 0.01, false), 1);
    // Deltas belong to the entry at the same place in this array, not to the point of that number.
    // The reversed order exposes a mix-up: the first delta is for B, the second for A.
    const std::int64_t indices[] = {1, 0};
    const double eastDeltas[] = {-100.0, 4.0};
    const double deltas[] = {2.0, -4.0};
    store.CorrectXvalues(indices, eastDeltas, 2, 1.0); // B moves west of A
    // The last argument is a factor on the deltas. With -1, B gets 50 - 2 = 48 and A gets 20 + 4 =
    // 24. With 0.5 below, A's height becomes 30 - 2 = 28.
    store.CorrectYvalues(indices, deltas, 2, -1.0);
    store.CorrectZvalues(indices, deltas, 2, 0.5);
    EXPECT_DOUBLE_EQ(At(0).x, 14.0);
    EXPECT_DOUBLE_EQ(At(0).y, 24.0);
    EXPECT_DOUBLE_EQ(At(0).z, 28.0);
    EXPECT_DOUBLE_EQ(At(1).x, -60.0);
    EXPECT_DOUBLE_EQ(At(1).y, 48.0);
    EXPECT_DOUBLE_EQ(At(1).z, 0.0) << "no height, no correction";
    // The caches follow.
    EXPECT_EQ(store.GetNearestPoint(-60, 48, 0.01, false), 1);
    EXPECT_EQ(store.GetMinMaxHeight(&lowest, &highest), 1);
    EXPECT_DOUBLE_EQ(highest, 28.0);
}

// ---- Taking coordinates away and giving them back ----------------------------------------------------

TEST_F(KxPointArrayEditTest, RemovedPositionsBecomeProvisionalAndComeBackFromTheKeptValues)
{
    Add(u"A", 7, 3512060.1234, 5805930.5678, 10);
    const std::int64_t index = 0;
    // The exact values must be saved first, since removing the position rounds the stored ones to
    // 0.1.
    double x = At(0).x, y = At(0).y;
    store.RemovePosition(&index, nullptr, nullptr, 1, 1);
    EXPECT_EQ(At(0).validity, 5u);
    EXPECT_DOUBLE_EQ(At(0).x, 3512060.1);
    EXPECT_DOUBLE_EQ(At(0).y, 5805930.6);
    // Rounding moved the point by about 0.04, which is outside the search radius of 0.01.
    EXPECT_EQ(store.GetNearestPoint(3512060.1234, 5805930.5678, 0.01, false), -1) << "the key order follows";
    // With 0 as last argument the same method restores: it writes the kept values back unrounded
    // and sets bit 2 again, so validity 5 returns to 7.
    store.RemovePosition(&index, &x, &y, 1, 0);
    EXPECT_EQ(At(0).validity, 7u);
    EXPECT_EQ(At(0).x, 3512060.1234);
    EXPECT_EQ(At(0).y, 5805930.5678);
    store.RemovePosition(&index, &x, &y, 0, 1);
    EXPECT_EQ(At(0).validity, 7u) << "count 0 does nothing";
}

TEST_F(KxPointArrayEditTest, RemovedHeightsLeaveAPointInTheStoreAndComeBack)
{
    Add(u"H", 4, 0, 0, 12.5);
    Add(u"F", 7, 1, 1, 20.0);
    const std::int64_t indices[] = {0, 1};
    const double kept[] = {12.5, 20.0};
    double lowest, highest;
    EXPECT_EQ(store.GetMinMaxHeight(&lowest, &highest), 2);
    store.RemoveElevation(indices, nullptr, 2, 1);
    // Clearing bit 4 alone would leave validity 0 for H, so it gets the provisional bit 1. That
    // bit remains when the height returns, hence 5 below and not the original 4.
    EXPECT_EQ(At(0).validity, 1u);
    EXPECT_EQ(At(0).z, 0.0);
    EXPECT_EQ(At(1).validity, 3u);
    EXPECT_EQ(store.GetMinMaxHeight(&lowest, &highest), 0);
    store.RemoveElevation(indices, kept, 2, 0);
    EXPECT_EQ(At(0).validity, 5u);
    EXPECT_EQ(At(0).z, 12.5);
    EXPECT_EQ(store.GetMinMaxHeight(&lowest, &highest), 2);
}

TEST_F(KxPointArrayEditTest, SetElevationSetsOrRemovesHeightsAndNeverLeavesADeletedPoint)
{
    Add(u"A", 7, 1, 1, 5);
    Add(u"H", 4, 0, 0, 6); // height only
    Add(u"B", 3, 2, 2, 0);
    const std::int64_t indices[] = {0, 1, 2};
    // The value -1e12 means "no height": it clears bit 4 and sets z to 0. An ordinary value sets
    // the bit, so B goes from 3 to 7.
    const double zs[] = {-1e12, -1e12, 8.0};
    double lowest, highest;
    EXPECT_EQ(store.GetMinMaxHeight(&lowest, &highest), 2);
    store.SetElevation(indices, zs, 3, 0);
    EXPECT_EQ(At(0).validity, 3u);
    EXPECT_EQ(At(0).z, 0.0);
    EXPECT_EQ(At(1).validity, 1u) << "a point that only had a height keeps a provisional position";
    EXPECT_EQ(At(2).validity, 7u);
    EXPECT_EQ(At(2).z, 8.0);
    EXPECT_EQ(store.GetMinMaxHeight(&lowest, &highest), 1);
    EXPECT_EQ(lowest, 8.0);

    // The point survives a later compression (deleting another point compresses the store).
    store.DeletePoint(2);
    store.DeletePoints(indices, 0);
    EXPECT_EQ(store.GetCount(), 2);
    EXPECT_EQ(store.GetIndex(u"H"), 1);

    const double one[] = {42.0};
    // With 1 as last argument the single value applies to all listed points, so the array needs
    // only one element although the count is 2.
    store.SetElevation(indices, one, 2, 1);
    EXPECT_EQ(At(0).validity, 7u);
    EXPECT_EQ(At(1).validity, 5u);
    EXPECT_EQ(At(1).z, 42.0);
    EXPECT_EQ(store.GetMinMaxHeight(&lowest, &highest), 2);
    EXPECT_EQ(highest, 42.0);
}

// ---- Scaling ---------------------------------------------------------------------------------------------

TEST_F(KxPointArrayEditTest, ScalingMovesPlanPositionsAndRefreshesExtentKeyOrderAndTerrainModelOrder)
{
    Add(u"A", 0x87, 1, 10, 5);
    Add(u"B", 0x87, 2, 20, 6);
    Add(u"C", 0x87, 3, 30, 7);
    // Terrain model order and extent are both read before scaling, so the later checks prove a
    // refresh. The subset runs from west to east, and the negative factor reverses it.
    EXPECT_EQ(store.DtmSubset().GetRealIndex(0), 0);
    KxRect box;
    store.GetMinMaxBox(&box, 0);
    store.Scale(-2.0);
    EXPECT_EQ(At(2).x, -6.0);
    EXPECT_EQ(At(2).y, -60.0);
    EXPECT_EQ(At(2).z, 7.0);
    EXPECT_EQ(store.GetNearestPoint(-4, -40, 0.01, false), 1);
    EXPECT_EQ(store.DtmSubset().GetRealIndex(0), 2) << "C is now furthest west";
    store.GetMinMaxBox(&box, 0);
    EXPECT_NEAR(box.left, -6.001, 1e-9);
    // The top edge now comes from A, whose y of 10 became -20, plus the margin of 0.001. Heights
    // are not scaled.
    EXPECT_NEAR(box.top, -19.999, 1e-9);

    double x = 3, y = -4;
    KxPointArray::Scale(&x, &y, 2.5);
    EXPECT_EQ(x, 7.5);
    EXPECT_EQ(y, -10.0);
}

// ---- Arc radius ----------------------------------------------------------------------------------------

TEST_F(KxPointArrayEditTest, RadiusIsSignedByTurnAndFlagsArcsLongerThanAHalfCircle)
{
    const double deg = std::numbers::pi / 180.0;
    struct Case
    {
        double ax, ay, cx, cy, bx, by; // first, middle, last
        // Positive for a clockwise turn, negative for a counter-clockwise one, and 0 when the
        // three points lie on a straight line.
        double radius;
        unsigned firstLarge, lastLarge;
    };
    // Hand computed: the arc over (1, 1) turns clockwise (centre (1, 0), r = 1), the one over (1, -1)
    // counter-clockwise; points at 100, 300 and 330 degrees on the unit circle about (1, 0) run
    // counter-clockwise with 200 degrees from the first to the middle point.
    const Case cases[] = {
        {0, 0, 1, 1, 2, 0, 1.0, 0, 0},
        {0, 0, 1, -1, 2, 0, -1.0, 0, 0},
        {0, 0, 1, 1, 2, 2, 0.0, 0, 0},
        {1 + std::cos(100 * deg), std::sin(100 * deg), 1 + std::cos(300 * deg), std::sin(300 * deg),
         1 + std::cos(330 * deg), std::sin(330 * deg), -1.0, 1, 0},
        // The same points the other way round: clockwise, and now the last arc is the long one.
        {1 + std::cos(330 * deg), std::sin(330 * deg), 1 + std::cos(300 * deg), std::sin(300 * deg),
         1 + std::cos(100 * deg), std::sin(100 * deg), 1.0, 0, 1},
    };
    for (const Case& c : cases) {
        KxPointArray points(10, 0);
        points.AddPoint(u"A", 3, c.ax, c.ay, 0, nullptr, nullptr, -1, nullptr, 1);
        points.AddPoint(u"C", 3, c.cx, c.cy, 0, nullptr, nullptr, -1, nullptr, 1);
        points.AddPoint(u"B", 3, c.bx, c.by, 0, nullptr, nullptr, -1, nullptr, 1);
        // Starting at 9, a value no case expects, shows whether the call writes both flags even
        // when they are 0.
        unsigned firstLarge = 9, lastLarge = 9;
        // The arguments are first, last, middle. The points were added as first, middle, last,
        // hence 0, 2, 1.
        EXPECT_NEAR(points.CalculateRadius(0, 2, 1, &firstLarge, &lastLarge), c.radius, 1e-12) << c.cx << c.cy;
        EXPECT_EQ(firstLarge, c.firstLarge) << c.cx << "," << c.cy;
        EXPECT_EQ(lastLarge, c.lastLarge) << c.cx << "," << c.cy;
    }
}
