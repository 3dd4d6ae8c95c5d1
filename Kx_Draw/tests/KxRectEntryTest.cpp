// The click states of the rectangle tasks against hand calculations: the locked drag, the three free clicks (a
// line at 50 gon through (0, 0) and (10, 10) is 14.142 m long, and a point 5 m to its left is
// (5, 5) + 5 (-sin 50 gon, cos 50 gon)), the release nearer than half the pick distance, the field drags with and
// without the grab offset, turning, the lock, and the cursor table.

#include "clicktools/KxRectEntry.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kxrectentrytest
{
constexpr unsigned kDown = KxRectEntry::kButtonDown;
constexpr unsigned kUp = KxRectEntry::kButtonUp;
constexpr unsigned kMove = KxRectEntry::kMove;

void ExpectRect(const KxRectEntry& e, double x, double y, double w, double h, double r)
{
    EXPECT_NEAR(e.rect.x, x, 1e-7);
    EXPECT_NEAR(e.rect.y, y, 1e-7);
    EXPECT_NEAR(e.rect.width, w, 1e-7);
    EXPECT_NEAR(e.rect.height, h, 1e-7);
    // Rotations go through the suite's gon factor 63.66197723 (relative error 1e-10).
    EXPECT_NEAR(e.rect.rotation, r, 1e-7);
}

TEST(RectEntry, ALockedDragGivesTheBoxOfPressAndRelease)
{
    KxRectEntry e;
    EXPECT_FALSE(e.Catch({100, 200}, 1.0, kDown).update);
    EXPECT_TRUE(e.Catch({130, 180}, 1.0, kMove).update);
    const KxRectEntry::Answer a = e.Catch({130, 180}, 1.0, kUp);
    EXPECT_TRUE(a.update && a.done);
    EXPECT_EQ(e.state, KxRectEntry::kIdle);
    ExpectRect(e, 100, 180, 30, 20, 0);
}

TEST(RectEntry, AReleaseNearerThanHalfThePickDistanceKeepsTheDragUntilTheNextPress)
{
    KxRectEntry e;
    e.Catch({0, 0}, 2.0, kDown);
    EXPECT_FALSE(e.Catch({0.5, 0.5}, 2.0, kUp).done);
    EXPECT_EQ(e.state, KxRectEntry::kAnchorSet);
    e.Catch({40, 30}, 2.0, kMove);
    EXPECT_TRUE(e.Catch({40, 30}, 2.0, kDown).done);
    ExpectRect(e, 0, 0, 40, 30, 0);
}

TEST(RectEntry, ThreeFreeClicksGiveDirectionWidthAndHeight)
{
    KxRectEntry e;
    e.locked = false;
    e.Catch({0, 0}, 1.0, kDown);
    const KxRectEntry::Answer second = e.Catch({10, 10}, 1.0, kDown);
    EXPECT_TRUE(second.update && !second.done);
    EXPECT_EQ(e.state, KxRectEntry::kDirectionSet);
    const double s = std::sqrt(0.5);
    const KxPoint left(5.0 - 5.0 * s, 5.0 + 5.0 * s);
    // The press itself places the height, with or without a move before it.
    EXPECT_TRUE(e.Catch(left, 1.0, kDown).done);
    ExpectRect(e, 0, 0, std::sqrt(200.0), 5.0, 50.0);
    // A point on the other side of the line gives height 0.
    KxRectEntry right;
    right.locked = false;
    right.Catch({0, 0}, 1.0, kDown);
    right.Catch({10, 10}, 1.0, kDown);
    right.Catch({10, 0}, 1.0, kMove);
    EXPECT_NEAR(right.rect.height, 0.0, 1e-12);
    // Clockwise from east the direction is negative (the dialog shows -50 gon as 350.0000).
    KxRectEntry clockwise;
    clockwise.locked = false;
    clockwise.Catch({0, 0}, 1.0, kDown);
    clockwise.Catch({10, -10}, 1.0, kDown);
    EXPECT_NEAR(clockwise.rect.rotation, -50.0, 1e-7);
}

TEST(RectEntry, APressOnTheAnchorDoesNotAdvance)
{
    KxRectEntry e;
    e.rect = {1, 2, 3, 4, 0};
    e.Catch({5, 5}, 1.0, kDown);
    EXPECT_FALSE(e.Catch({5, 5}, 1.0, kDown).done);
    EXPECT_EQ(e.state, KxRectEntry::kAnchorSet);
    ExpectRect(e, 1, 2, 3, 4, 0);
}

TEST(RectEntry, FieldDragsMoveStretchAndTurn)
{
    // Move: the grab offset keeps the corner under the same place of the rectangle.
    KxRectEntry e;
    e.rect = {10, 20, 30, 40, 0};
    e.state = KxRectEntry::StateForField(KxRectEntry::Field::kX, true);
    e.Catch({15, 25}, 1.0, kDown);
    e.Catch({115, 225}, 1.0, kMove);
    EXPECT_TRUE(e.Catch({115, 225}, 1.0, kUp).done);
    ExpectRect(e, 110, 220, 30, 40, 0);
    // With the anchor out of sight the corner jumps under the pointer.
    e.state = KxRectEntry::kMoveFocus;
    e.Catch({0, 0}, 1.0, kDown, false);
    ExpectRect(e, 0, 0, 30, 40, 0);
    // Width: the distance from the left edge, never below 0; the press is already a move.
    e.state = KxRectEntry::StateForField(KxRectEntry::Field::kWidth, true);
    e.Catch({12, 99}, 1.0, kDown);
    EXPECT_EQ(e.state, KxRectEntry::kWidthDrag);
    ExpectRect(e, 0, 0, 12, 40, 0);
    e.Catch({-5, 0}, 1.0, kMove);
    ExpectRect(e, 0, 0, 0, 40, 0);
    EXPECT_TRUE(e.Catch({-5, 0}, 1.0, kDown).done);
    // Height, on a rectangle turned by 100 gon: its height runs towards west.
    e.rect = {0, 0, 10, 10, 100};
    e.state = KxRectEntry::StateForField(KxRectEntry::Field::kHeight, true);
    e.Catch({-7, 3}, 1.0, kDown);
    EXPECT_NEAR(e.rect.height, 7.0, 1e-9);
    EXPECT_NEAR(e.rect.width, 10.0, 1e-9);
    // A release on the press point keeps the drag; one beyond half the pick distance ends it.
    EXPECT_FALSE(e.Catch({-7, 3}, 1.0, kUp).done);
    EXPECT_TRUE(e.Catch({-7, 4}, 1.0, kUp).done);
}

TEST(RectEntry, TurningFollowsThePointerOnlyWhileTheRotationIsFree)
{
    KxRectEntry e;
    e.rect = {0, 0, 10, 5, 0};
    EXPECT_EQ(KxRectEntry::StateForField(KxRectEntry::Field::kRotation, true), KxRectEntry::kMoveFocus);
    EXPECT_EQ(KxRectEntry::StateForField(KxRectEntry::Field::kOther, false), KxRectEntry::kIdle);
    e.locked = false;
    e.state = KxRectEntry::StateForField(KxRectEntry::Field::kRotation, false);
    e.Catch({0, 10}, 1.0, kDown);
    ExpectRect(e, 0, 0, 10, 5, 100);
    e.Catch({-10, 0}, 1.0, kMove);
    ExpectRect(e, 0, 0, 10, 5, 200);
    // Locked in the middle of the turn: the moves no longer turn it, a press still ends the drag.
    e.locked = true;
    e.Catch({10, 0}, 1.0, kMove);
    EXPECT_NEAR(e.rect.rotation, 200.0, 1e-7);
    EXPECT_TRUE(e.Catch({10, 0}, 1.0, kDown).done);
    // With the lock set, a press in the rotation state does nothing.
    e.state = KxRectEntry::kRotationFocus;
    EXPECT_FALSE(e.Catch({0, 10}, 1.0, kDown).update);
    EXPECT_EQ(e.state, KxRectEntry::kRotationFocus);
}

TEST(RectEntry, CursorsFollowStateAndRotation)
{
    struct Case
    {
        int state;
        double rotation;
        int cursor;
    };
    const Case cases[] = {
        {0, 0, KxRectEntry::kViewCursor},       {1, 0, KxRectEntry::kKeepCursor},
        {20, 0, KxRectEntry::kPosition},        {21, 0, KxRectEntry::kPosition},
        {711, 0, KxRectEntry::kRotation},       {110, 25, KxRectEntry::kHorizontal},
        {110, 25.5, KxRectEntry::kDiagonalUp},  {111, 100, KxRectEntry::kVertical},
        {110, 150, KxRectEntry::kDiagonalDown}, {110, 200, KxRectEntry::kHorizontal},
        {110, 376, KxRectEntry::kHorizontal},   {110, -50, KxRectEntry::kDiagonalDown},
        {210, 0, KxRectEntry::kVertical},       {211, 50, KxRectEntry::kDiagonalDown},
        {210, 300, KxRectEntry::kHorizontal},   {210, 350, KxRectEntry::kDiagonalUp},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxRectEntry::CursorFor(c.state, c.rotation), c.cursor) << c.state << " " << c.rotation;
}

TEST(RectEntry, CornersFollowTheRotation)
{
    std::array<KxPoint, 4> c;
    ASSERT_TRUE(KxRectEntry::Corners({100, 200, 30, 20, 100}, c));
    const double expected[4][2] = {{100, 200}, {100, 230}, {80, 230}, {80, 200}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(c[i].x, expected[i][0], 1e-6) << i;
        EXPECT_NEAR(c[i].y, expected[i][1], 1e-6) << i;
    }
    EXPECT_FALSE(KxRectEntry::Corners({0, 0, 0, 0, 0}, c));
}
} // namespace kxrectentrytest
