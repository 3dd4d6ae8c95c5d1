// Turning the selection about a centre: the turn between two directions, the turn that aligns a line with a
// reference, the nearest edge of lines, areas and images, the "parallel" sign, and the turn on the sheet with its
// undo step.

#include "elements/KxSelectionRotation.h"

#include "KxDrawSheetTestSupport.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace kxselectionrotationtest
{

// Checks the geometry behind turning a selection, first as pure calculations and then on a sheet.
// Angles are in degrees and positive counterclockwise, and Polar turns them into direction points
// for the alignment test. The edge tests build loose elements, ask for the edge nearest to a click
// and free the elements themselves. The sheet test adds its elements to the fixture's sheet
// instead and follows one turn through lock, result and undo.
KxPoint Polar(double degrees, double length = 1.0)
{
    const double r = degrees * std::numbers::pi / 180.0;
    return KxPoint(length * std::cos(r), length * std::sin(r));
}

void ExpectPoint(const KxPoint& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

class KxSelectionRotationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sheet.SetLayers(&layers);
        const double params[8] = {0.0, 0.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
        sheet.Start(params, 0, 1, 1);
        layer = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("DREH"), 1), 0);
    }

    // Each vertex takes four slots, of which x and y go into the first two. The element belongs to
    // no sheet, so the caller has to release it with FreeElement.
    static tagDRAWDESC* Line(const std::vector<KxPoint>& points, unsigned type = kDrawPolyline)
    {
        const auto n = static_cast<std::int64_t>(points.size());
        tagDRAWDESC* e = KxDrawBase::AllocElement(type, n, 0, 0);
        KxDrawBase::SetVertexCount(e, n);
        double* d = KxDrawDesc::Slots(e);
        for (std::int64_t i = 0; i < n; ++i) {
            d[4 * i] = points[static_cast<std::size_t>(i)].x;
            d[4 * i + 1] = points[static_cast<std::size_t>(i)].y;
        }
        return e;
    }

    KxLayers layers{1};
    KxLayer* layer = nullptr;
    KxDrawSheet sheet{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    KxRecordingFeedback feedback;
};

TEST_F(KxSelectionRotationTest, TheTurnRunsFromTheZeroToTheTargetDirection)
{
    const struct
    {
        // The turn is target minus zero, brought into the range from 0 up to but not including
        // 360: 10 - 350 = -340 becomes 20, and 5 - 725 = -720 becomes 0. A target just short of
        // the zero direction stays 359.99999 and is not rounded to 0.
        double zero, target, turn;
    } cases[] = {{350, 10, 20}, {10, 350, 340}, {0, 0, 0}, {-90, 90, 180}, {725, 5, 0}, {45, 44.99999, 359.99999}};
    for (const auto& c : cases)
        EXPECT_NEAR(KxSelectionRotation::TurnBetween(c.zero, c.target), c.turn, 1e-9) << c.zero << " " << c.target;
}

TEST_F(KxSelectionRotationTest, AlignAngleIsTheSmallestTurnToParallel)
{
    const struct
    {
        // Lines count as parallel whichever way they run, so the turn is taken modulo 180: a line
        // at 200 needs 10 to reach 210, which is parallel to 30. The range includes -90 but not
        // 90, so a perpendicular line gives -90.
        double reference, line, turn;
    } cases[] = {{30, 200, 10}, {0, 100, 80}, {0, 90, -90}, {0, 80, -80}, {10, 10, 0}, {10, 190, 0}, {135, -45, 0}};
    for (const auto& c : cases) {
        // The line starts at (5, 5) and the reference at the origin, so the result can depend on
        // directions alone, not on where the lines lie.
        const double turn = KxSelectionRotation::AlignAngle({0, 0}, Polar(c.reference), {5, 5},
                                                            KxPoint(5 + Polar(c.line).x, 5 + Polar(c.line).y));
        EXPECT_NEAR(turn, c.turn, 1e-9) << c.reference << " " << c.line;
        EXPECT_GE(turn, -90.0);
        EXPECT_LT(turn, 90.0);
    }
}

TEST_F(KxSelectionRotationTest, TheNearestEdgeOfLinesAndAreas)
{
    const std::vector<KxPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    for (unsigned type : {unsigned(kDrawPolyline), unsigned(kDrawArea)}) {
        SCOPED_TRACE(type);
        tagDRAWDESC* e = Line(square, type);
        const struct
        {
            KxPoint click;
            // Index of the edge's first vertex; the square repeats its first point, so five points
            // make four edges and first + 1 stays in range. The click (5, 5) is 5 away from all
            // four edges, and the first one wins.
            int first;
        } cases[] = {{{5, 1}, 0}, {{9, 5}, 1}, {{5, 9}, 2}, {{1, 5}, 3}, {{5, 5}, 0}};
        for (const auto& c : cases) {
            const auto edge = KxSelectionRotation::NearestEdge(e, c.click);
            ASSERT_TRUE(edge);
            ExpectPoint(edge->first, square[c.first].x, square[c.first].y);
            ExpectPoint(edge->second, square[c.first + 1].x, square[c.first + 1].y);
        }
        KxDrawBase::FreeElement(e);
    }
    // A single vertex makes no edge, so the result is empty.
    tagDRAWDESC* dot = Line({{1, 1}});
    EXPECT_FALSE(KxSelectionRotation::NearestEdge(dot, {0, 0}));
    KxDrawBase::FreeElement(dot);
}

TEST_F(KxSelectionRotationTest, TheNearestEdgeOfAnImageIsOneOfItsRectangle)
{
    // 20 x 10 pixels of 0.5 turned by 90 degrees: the top edge runs up from (2, 3), the rows to its right.
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawImage, 1);
    // Slots 0 and 1 hold the corner, 2 the pixel size, 3 the angle, 6 and 7 the pixel counts. The
    // sides are therefore 20 x 0.5 = 10 and 10 x 0.5 = 5, which gives corners at x 2 and 7 and y 3
    // and 13.
    double* d = KxDrawDesc::Slots(e);
    d[0] = 2.0;
    d[1] = 3.0;
    d[2] = 0.5;
    d[3] = 90.0;
    d[6] = 20.0;
    d[7] = 10.0;
    const struct
    {
        KxPoint click;
        KxPoint a, b;
    } cases[] = {
        {{2.5, 8.0}, {2, 3}, {2, 13}},
        {{4.0, 12.5}, {2, 13}, {7, 13}},
        {{6.5, 8.0}, {7, 13}, {7, 3}},
        {{4.0, 3.5}, {7, 3}, {2, 3}},
    };
    for (const auto& c : cases) {
        const auto edge = KxSelectionRotation::NearestEdge(e, c.click);
        ASSERT_TRUE(edge);
        ExpectPoint(edge->first, c.a.x, c.a.y);
        ExpectPoint(edge->second, c.b.x, c.b.y);
    }
    KxDrawBase::FreeElement(e);
    tagDRAWDESC* symbol = kxsheettest::Symbol(1.0);
    EXPECT_FALSE(KxSelectionRotation::NearestEdge(symbol, {0, 0}));
    KxDrawBase::FreeElement(symbol);
}

TEST_F(KxSelectionRotationTest, TheParallelSignCrossesTheMiddle)
{
    // The strokes are centred at x 4 and 6, half the size to either side of the middle at 5. Each
    // reaches 2 across the line both ways and leans 1 along it.
    const auto strokes = KxSelectionRotation::ParallelMark({0, 0}, {10, 0}, 2.0);
    ExpectPoint(strokes[0].first, 3, -2);
    ExpectPoint(strokes[0].second, 5, 2);
    ExpectPoint(strokes[1].first, 5, -2);
    ExpectPoint(strokes[1].second, 7, 2);
}

TEST_F(KxSelectionRotationTest, TheSelectionTurnsAboutTheCentreInOneUndoStep)
{
    tagDRAWDESC* turned = kxsheettest::Symbol(3.0, 1.0);
    turned->pLayer = layer;
    sheet.AddElement(turned, 0);
    sheet.SelectElement(turned);
    tagDRAWDESC* kept = kxsheettest::Symbol(7.0, 1.0);
    kept->pLayer = layer;
    sheet.AddElement(kept, 0);
    sheet.LockEdit(1);

    // A full turn changes nothing, so it returns 0 and must not leave an empty undo step.
    EXPECT_EQ(KxSelectionRotation::Apply(sheet, {1.0, 1.0}, 360.0, 1, 0, feedback), 0);
    EXPECT_FALSE(sheet.CanUndo());
    ASSERT_EQ(KxSelectionRotation::Apply(sheet, {1.0, 1.0}, 90.0, 1, 0, feedback), 1);
    ExpectPoint(KxPoint(KxDrawDesc::Slots(turned)[0], KxDrawDesc::Slots(turned)[1]), 1.0, 3.0);
    // The symbol's own angle in slot 4 turns along with its position.
    EXPECT_NEAR(KxDrawDesc::Slots(turned)[4], 90.0, 1e-9);
    EXPECT_EQ(KxDrawDesc::Slots(kept)[0], 7.0);
    EXPECT_EQ(sheet.IsLocked(), 1);

    sheet.LockEdit(0);
    ASSERT_TRUE(kxsheettest::UndoStep(sheet));
    EXPECT_EQ(kxsheettest::ListXs(sheet), (std::vector<double>{3.0, 7.0}));
    EXPECT_FALSE(sheet.CanUndo());
}
} // namespace kxselectionrotationtest
