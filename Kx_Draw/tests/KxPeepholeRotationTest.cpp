// Turning a plan-frame viewport about its centre: the centre stays on the frame and every other frame point turns
// about it by the change (hand calculation of the viewport mapping below); the same rotation again leaves the
// transformation as it was; the rotation that lays a child line horizontal; the direction seen from the centre; the
// preview copies turned about the child centre; and which child sheets offer a line to align.

#include "elements/KxPeepholeRotation.h"

#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kxpeepholerotationtest
{
using kxviewtest::KxPlanViewTest;

/// The frame point of a child point under (x0, y0, sx, sy, r): R(r) (sx x, sy y) + (x0, y0), written out.
KxPoint Mapped(const KxPeephole& viewport, double x, double y)
{
    double x0 = 0.0, y0 = 0.0, sx = 0.0, sy = 0.0, r = 0.0;
    viewport.GetTransParams(&x0, &y0, &sx, &sy, &r);
    const double a = r * std::numbers::pi / 180.0;
    return KxPoint(x0 + std::cos(a) * sx * x - std::sin(a) * sy * y, y0 + std::sin(a) * sx * x + std::cos(a) * sy * y);
}

class KxPeepholeRotationTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        child = AddSheet(QStringLiteral("Lageplan"));
        frame = AddSheet(QStringLiteral("Rahmen"));
        // The border spans (10, 10) - (30, 20) on the frame: its centre is (20, 15).
        viewport = AddPeephole(frame, child, 10.0, 10.0, 30.0, 20.0);
        viewport->SetTransParams(3.0, 4.0, 0.5, 0.5, 30.0);
    }
    KxDrawSheet* child = nullptr;
    KxDrawSheet* frame = nullptr;
    KxPeephole* viewport = nullptr;
};

TEST_F(KxPeepholeRotationTest, TheCentreStaysOnTheFrameAndTheRestTurnsAboutIt)
{
    const KxPeepholeRotation rotation(*viewport);
    const KxPoint centre = rotation.FrameCentre();
    ASSERT_NEAR(centre.x, 20.0, 1e-12);
    ASSERT_NEAR(centre.y, 15.0, 1e-12);
    const KxPoint c = rotation.ChildCentre();
    const KxPoint back = Mapped(*viewport, c.x, c.y);
    ASSERT_NEAR(back.x, 20.0, 1e-9);
    ASSERT_NEAR(back.y, 15.0, 1e-9);
    // A child point some way off the centre, and where it lies on the frame before the turn.
    const KxPoint p(c.x + 7.0, c.y - 3.0);
    const KxPoint before = Mapped(*viewport, p.x, p.y);
    for (const double turn : {90.0, -45.0, 180.0, 0.0}) {
        SCOPED_TRACE(turn);
        viewport->SetTransParams(3.0, 4.0, 0.5, 0.5, 30.0);
        rotation.Apply(*viewport, 30.0 + turn);
        const KxPoint kept = Mapped(*viewport, c.x, c.y);
        EXPECT_NEAR(kept.x, 20.0, 1e-9);
        EXPECT_NEAR(kept.y, 15.0, 1e-9);
        const double a = turn * std::numbers::pi / 180.0;
        const KxPoint after = Mapped(*viewport, p.x, p.y);
        EXPECT_NEAR(after.x, 20.0 + std::cos(a) * (before.x - 20.0) - std::sin(a) * (before.y - 15.0), 1e-9);
        EXPECT_NEAR(after.y, 15.0 + std::sin(a) * (before.x - 20.0) + std::cos(a) * (before.y - 15.0), 1e-9);
        double x0 = 0.0, y0 = 0.0, sx = 0.0, sy = 0.0, r = 0.0;
        viewport->GetTransParams(&x0, &y0, &sx, &sy, &r);
        EXPECT_DOUBLE_EQ(r, 30.0 + turn);
        EXPECT_DOUBLE_EQ(sx, 0.5);
        EXPECT_DOUBLE_EQ(sy, 0.5);
    }
}

TEST_F(KxPeepholeRotationTest, TheSameRotationAgainLeavesTheTransformation)
{
    const KxPeepholeRotation rotation(*viewport);
    rotation.Apply(*viewport, 30.0);
    double x0 = 0.0, y0 = 0.0, sx = 0.0, sy = 0.0, r = 0.0;
    viewport->GetTransParams(&x0, &y0, &sx, &sy, &r);
    EXPECT_NEAR(x0, 3.0, 1e-12);
    EXPECT_NEAR(y0, 4.0, 1e-12);
    EXPECT_EQ(r, 30.0);
}

TEST_F(KxPeepholeRotationTest, ALineIsLaidHorizontalByTheSmallestTurn)
{
    const auto at = [](double degrees) {
        const double a = degrees * std::numbers::pi / 180.0;
        return KxPoint(5.0 + 10.0 * std::cos(a), 2.0 + 10.0 * std::sin(a));
    };
    const struct
    {
        double line, expected;
    } cases[] = {{20.0, -20.0}, {170.0, 10.0}, {200.0, -20.0}, {-30.0, 30.0}, {0.0, 0.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(KxPeepholeRotation::HorizontalRotation(KxPoint(5.0, 2.0), at(c.line)), c.expected, 1e-9) << c.line;
    // With 90 degrees added the line at 20 degrees ends up vertical: 20 - 20 + 90.
    EXPECT_NEAR(20.0 + KxPeepholeRotation::HorizontalRotation(KxPoint(5.0, 2.0), at(20.0)) + 90.0, 90.0, 1e-9);
}

TEST_F(KxPeepholeRotationTest, TheDirectionIsSeenFromTheFrameCentre)
{
    const KxPeepholeRotation rotation(*viewport);
    EXPECT_NEAR(rotation.DirectionTo(KxPoint(30.0, 15.0)), 0.0, 1e-12);
    EXPECT_NEAR(rotation.DirectionTo(KxPoint(20.0, 25.0)), 90.0, 1e-12);
    EXPECT_NEAR(rotation.DirectionTo(KxPoint(10.0, 5.0)), 225.0, 1e-12);
    EXPECT_NEAR(rotation.DirectionTo(KxPoint(20.0, 15.0)), 30.0, 1e-12) << "the centre itself keeps the rotation";
}

TEST_F(KxPeepholeRotationTest, ThePreviewTurnsTheChildElementsAboutTheChildCentre)
{
    const KxPeepholeRotation rotation(*viewport);
    const KxPoint c = rotation.ChildCentre();
    tagDRAWDESC* symbol = kxsheettest::Symbol(c.x + 4.0, c.y + 1.0);
    symbol->pLayer = kxviewtest::ViewLayer(child);
    child->AddElement(symbol, 0);
    std::vector<tagDRAWDESC*> copies = rotation.RotatedCopies(*child, 120.0);
    ASSERT_EQ(copies.size(), static_cast<std::size_t>(child->GetElementCount(nullptr, 1)));
    const tagDRAWDESC* turned = copies.back();
    ASSERT_EQ(turned->nType, unsigned(kDrawSymbol));
    // Turned by 120 - 30 = 90 degrees: (4, 1) from the centre becomes (-1, 4).
    EXPECT_NEAR(KxDrawDesc::Slots(turned)[0], c.x - 1.0, 1e-8);
    EXPECT_NEAR(KxDrawDesc::Slots(turned)[1], c.y + 4.0, 1e-8);
    EXPECT_NEAR(KxDrawDesc::Slots(turned)[4], 90.0, 1e-9);
    EXPECT_EQ(KxDrawDesc::Slots(symbol)[0], c.x + 4.0) << "the child sheet itself is untouched";
    for (tagDRAWDESC* e : copies)
        KxDrawBase::FreeElement(e);
}

TEST_F(KxPeepholeRotationTest, OnlyLinesAreasAndImagesOfferALineToAlign)
{
    KxDrawSheet* plain = AddSheet(QStringLiteral("Texte"));
    // AddSheet leaves a dot of a line in every sheet: take it away for a sheet of symbols and texts only.
    plain->Clear(1);
    tagDRAWDESC* symbol = kxsheettest::Symbol(1.0, 1.0);
    symbol->pLayer = kxviewtest::ViewLayer(plain);
    plain->AddElement(symbol, 0);
    EXPECT_FALSE(KxPeepholeRotation::HasEdges(*plain));
    kxviewtest::RedLine(plain, {{0.0, 0.0}, {5.0, 5.0}});
    EXPECT_TRUE(KxPeepholeRotation::HasEdges(*plain));
}
} // namespace kxpeepholerotationtest
