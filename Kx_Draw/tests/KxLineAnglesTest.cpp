// KxLineAngles: the five angle kinds at a right corner, the bend angle of a straight continuation, legs along arc
// tangents, and the arc and text placed inside (small) or outside (large) the corner. Worked out by hand: at the
// corner (10, 0) of (0, 0) -> (10, 0) -> (10, 10) the incoming leg points west (270 degrees) and the outgoing one
// north (0 degrees), so the clockwise turn from the incoming to the outgoing leg is 90 degrees.

#include "measure/KxLineAngles.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxTextElement.h"

#include <gtest/gtest.h>

#include <array>

#include <cmath>
#include <numbers>

namespace kxlineanglestest
{
struct AngleLine
{
    tagDRAWDESC* e = nullptr;
    explicit AngleLine(const std::vector<std::array<double, 3>>& points)
    {
        std::vector<tagPOLYVERTEX> list;
        for (const auto& p : points) {
            tagPOLYVERTEX v;
            v.x = p[0];
            v.y = p[1];
            v.bulge = p[2];
            list.push_back(v);
        }
        tagDRAWDESC* made = KxDrawBase::CreateItemFromVertices(list, kDrawPolyline, 0);
        e = KxDrawBase::ApproxItem(made, 0.001);
        KxDrawBase::FreeElement(made);
    }
    ~AngleLine() { KxDrawBase::FreeElement(e); }
};

struct Built
{
    std::vector<tagDRAWDESC*> all;
    ~Built()
    {
        for (tagDRAWDESC* e : all)
            KxDrawBase::FreeElement(e);
    }
};

TEST(KxLineAnglesTest, ARightCornerInEveryKind)
{
    const AngleLine line({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    const KxLineAngles angles(line.e, nullptr);
    ASSERT_EQ(angles.GetRowCount(), 1);
    const struct
    {
        int kind;
        double angle;
        int side;
        const char* text;
    } cases[] = {
        {KxLineAngles::kBend, 90.0, -1, "100.0000"},
        {KxLineAngles::kSmall, 90.0, 1, "100.0000"},
        {KxLineAngles::kLarge, 270.0, -1, "300.0000"},
        {KxLineAngles::kClockwise, 90.0, 1, "100.0000"},
        {KxLineAngles::kCounterClockwise, 270.0, -1, "300.0000"},
    };
    KxLineAngles::Options options;
    for (const auto& c : cases) {
        const KxLineAngles::Angle a = angles.AngleOf(0, c.kind);
        EXPECT_NEAR(a.angle, c.angle, 1e-9) << c.kind;
        EXPECT_EQ(a.side, c.side) << c.kind;
        EXPECT_EQ(KxLineAngles::AngleText(a, options), QString::fromLatin1(c.text)) << c.kind;
        EXPECT_EQ(a.inFlagged, c.kind == KxLineAngles::kBend) << "only the bend angle shows the prolongation";
    }
}

TEST(KxLineAnglesTest, TheSmallArcLiesInsideTheCornerTheLargeOneOutside)
{
    const AngleLine line({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    const KxLineAngles angles(line.e, nullptr);
    const struct
    {
        int kind;
        double middleBearing; // of the arc's middle and the text, degrees clockwise from north
        double textDistance;  // r (0.5 + 0.4 (180 - angle) / 360), r = 1 cm
    } cases[] = {{KxLineAngles::kSmall, 315.0, 0.6}, {KxLineAngles::kLarge, 135.0, 0.4}};
    for (const auto& c : cases) {
        KxLineAngles::Options options;
        options.kind = c.kind;
        options.radiusMm = 10.0;
        Built built{angles.Build(0, options)};
        ASSERT_EQ(built.all.size(), 2u) << "arc and text";
        std::vector<tagPOLYVERTEX> arc;
        KxDrawBase::GetVerticesOfPolyline(built.all[0], arc, 0);
        ASSERT_GT(arc.size(), 2u);
        EXPECT_NEAR(arc.front().x, 9.0, 1e-9);
        EXPECT_NEAR(arc.front().y, 0.0, 1e-9);
        EXPECT_NEAR(arc.back().x, 10.0, 1e-9);
        EXPECT_NEAR(arc.back().y, 1.0, 1e-9);
        const double a = c.middleBearing * std::numbers::pi / 180.0;
        double nearest = 1e9;
        for (const tagPOLYVERTEX& v : arc) {
            EXPECT_NEAR(std::hypot(v.x - 10.0, v.y), 1.0, 1e-6) << "on the circle of the radius";
            nearest = std::min(nearest, std::hypot(v.x - (10.0 + std::sin(a)), v.y - std::cos(a)));
        }
        EXPECT_LT(nearest, 0.05) << "the arc passes its middle at bearing " << c.middleBearing;
        const KxTextElement::Values text = KxTextElement::ValuesOf(built.all[1]);
        EXPECT_NEAR(text.x, 10.0 + c.textDistance * std::sin(a), 1e-9);
        EXPECT_NEAR(text.y, c.textDistance * std::cos(a), 1e-9);
        EXPECT_EQ(text.anchor, 22);
    }
}

TEST(KxLineAnglesTest, AStraightContinuationHasABendOfZeroWithoutArcButWithItsProlongation)
{
    const AngleLine line({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    const KxLineAngles angles(line.e, nullptr);
    KxLineAngles::Options options;
    Built built{angles.Build(0, options)};
    ASSERT_EQ(built.all.size(), 2u) << "the prolongation leg and the text";
    std::vector<tagPOLYVERTEX> leg;
    KxDrawBase::GetVerticesOfPolyline(built.all[0], leg, 1);
    ASSERT_EQ(leg.size(), 2u);
    EXPECT_NEAR(leg[1].x, 11.3, 1e-9) << "1.3 radii forward";
    EXPECT_EQ(KxTextElement::ValuesOf(built.all[1]).text, QStringLiteral("0.0000"));
}

TEST(KxLineAnglesTest, LegsFollowArcTangentsAndRowsNextToArcsStartUnticked)
{
    // A quarter arc counter-clockwise from (10, 0) to (20, 10) about (10, 10): its tangent at (10, 0) points east,
    // straight on from the first segment; at (20, 10) it points north, straight on into the last segment.
    const double quarter = std::tan(std::numbers::pi / 8.0);
    const AngleLine line({{0, 0, 0}, {10, 0, quarter}, {20, 10, 0}, {20, 20, 0}});
    const KxLineAngles angles(line.e, nullptr);
    ASSERT_GT(angles.GetRowCount(), 2);
    EXPECT_FALSE(angles.IsTickedAtStart(0)) << "an arc starts at the vertex";
    EXPECT_FALSE(angles.IsTickedAtStart(angles.GetRowCount() - 1)) << "an arc ends at the vertex";
    const KxLineAngles::Angle a = angles.AngleOf(0, KxLineAngles::kBend);
    EXPECT_NEAR(a.outBearing, 90.0, 1e-9);
    EXPECT_TRUE(a.outFlagged);
    EXPECT_NEAR(a.angle, 0.0, 1e-9);
    const KxLineAngles::Angle last = angles.AngleOf(angles.GetRowCount() - 1, KxLineAngles::kBend);
    EXPECT_NEAR(last.angle, 0.0, 1e-6) << "the arc ends tangent to the last segment";
    EXPECT_TRUE(last.inFlagged);
}
} // namespace kxlineanglestest
