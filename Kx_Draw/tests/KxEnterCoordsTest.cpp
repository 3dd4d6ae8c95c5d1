// KxEnterCoords: rectangular values give the polar ones and the target, polar values the rectangular ones, in the
// grid and along the last segment (DQ to the right); the cursor gives all four values; without a segment the entry
// stays in the grid; in world coordinates the values are world offsets of the sheet at 1 : 500.

#include "elements/KxEnterCoords.h"

#include "KxDrawViewTestSupport.h"

#include <gtest/gtest.h>

namespace kxentercoordstest
{
using E = KxEnterCoords;
constexpr double kTol = 1e-9;

struct Case
{
    const char* name;
    int mode;
    double segment; ///< plan direction of the last segment, or none
    int relative;
    E::Values typed;
    double targetX, targetY; ///< offset of the target from the base (plan)
    E::Values shown;         ///< all four values afterwards
};

TEST(KxEnterCoordsTest, TypedValuesGiveTheTargetAndTheOtherPair)
{
    const double none = E::kNoDirection;
    const Case cases[] = {
        {"rectangular grid", E::kRectangular, none, 0, {3, 4, 0, 0}, 3, 4, {3, 4, 53.13010235415598, 5}},
        {"rectangular along a segment", E::kRectangular, 90, 1, {10, 0, 0, 0}, 0, 10, {10, 0, 0, 10}},
        {"across to the right", E::kRectangular, 90, 1, {0, 2, 0, 0}, 2, 0, {0, 2, 270, 2}},
        {"polar grid",
         E::kPolar,
         none,
         0,
         {0, 0, 135, 2},
         -std::sqrt(2.0),
         std::sqrt(2.0),
         {-std::sqrt(2.0), std::sqrt(2.0), 135, 2}},
        {"polar along a segment", E::kPolar, 30, 1, {0, 0, 90, 4}, -2, 2 * std::sqrt(3.0), {0, -4, 90, 4}},
        {"no segment stays in the grid", E::kRectangular, none, 1, {1, 1, 0, 0}, 1, 1, {1, 1, 45, std::sqrt(2.0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxEnterCoords entry;
        entry.SetBase(KxPoint(100, 200), 0.0, c.segment);
        entry.SetMode(c.mode);
        entry.SetRelative(c.relative);
        E::Values values = c.typed;
        const KxPoint target = entry.UpdateTarget(&values);
        ASSERT_TRUE(target.Valid());
        EXPECT_NEAR(target.x - 100, c.targetX, kTol);
        EXPECT_NEAR(target.y - 200, c.targetY, kTol);
        EXPECT_NEAR(values.first, c.shown.first, kTol);
        EXPECT_NEAR(values.second, c.shown.second, kTol);
        EXPECT_NEAR(values.angle, c.shown.angle, 1e-9);
        EXPECT_NEAR(values.distance, c.shown.distance, kTol);
        EXPECT_EQ(entry.GetTarget().x, target.x);
        // The cursor at the target shows the same values.
        const E::Values followed = entry.ValuesOf(target);
        EXPECT_NEAR(followed.first, c.shown.first, kTol);
        EXPECT_NEAR(followed.second, c.shown.second, kTol);
        EXPECT_NEAR(followed.distance, c.shown.distance, kTol);
    }
}

TEST(KxEnterCoordsTest, TargetOnTheBaseKeepsThePolarValues)
{
    KxEnterCoords entry;
    entry.SetBase(KxPoint(0, 0), 0.0, E::kNoDirection);
    entry.SetMode(E::kRectangular);
    E::Values values{0, 0, 33, 7};
    entry.UpdateTarget(&values);
    EXPECT_EQ(values.angle, 33.0);
    EXPECT_EQ(values.distance, 7.0);
    KxEnterCoords unset;
    EXPECT_FALSE(unset.UpdateTarget(&values).Valid());
}

class KxEnterCoordsWorldTest : public kxviewtest::KxPlanViewTest
{
};

TEST_F(KxEnterCoordsWorldTest, WorldOffsetsOnASheetAtOneToFiveHundred)
{
    KxDrawSheet* sheet = AddSheet(QStringLiteral("Lageplan"));
    KxEnterCoords entry;
    entry.SetFrame(sheet, 0);
    entry.SetBase(KxPoint(10, 10), 0.0, E::kNoDirection);
    entry.SetMode(E::kRectangular);
    E::Values values{3, 4, 0, 0};
    const KxPoint target = entry.UpdateTarget(&values);
    // 5 m in the world are 1 cm on the sheet at 1 : 500.
    EXPECT_NEAR(target.x, 10.6, 1e-9);
    EXPECT_NEAR(target.y, 10.8, 1e-9);
    EXPECT_NEAR(values.distance, 5.0, 1e-9);
    const E::Values followed = entry.ValuesOf(KxPoint(11, 10));
    EXPECT_NEAR(followed.first, 5.0, 1e-9);
    EXPECT_NEAR(followed.angle, 0.0, 1e-9);
}
} // namespace kxentercoordstest
