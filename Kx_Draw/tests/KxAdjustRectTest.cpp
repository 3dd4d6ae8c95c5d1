// The rectangle through three points outside its dialog: the solution labels name the points by their numbers
// (worked out by hand from the side lengths below), the nearest corner is the first on equal distances, the
// residual is point minus corner, the polyline is the closed ring of the corners at height 0, and unset or equal
// points give no rectangle.

#include "measure/KxAdjustRect.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxadjustrecttest
{
using R = KxAdjustRect;
const QString kParts = QStringLiteral("L%d|LM|L%d|K%d|KM|K%d|A");

TEST(KxAdjustRect, SolutionLabelsNameTheCornerAndTheFarPointOfEachSide)
{
    const struct
    {
        const char* what;
        std::array<KxPoint, 3> points;
        QStringList labels;
    } cases[] = {
        // Corner at point 2: long side 2-1 (40), short side 2-3 (30), diagonal 1-3.
        {"corner 2", {KxPoint(0, 0), KxPoint(40, 0), KxPoint(40, 30)}, {"L2", "LM", "L3", "K2", "KM", "K1", "A"}},
        // Corner at point 1: long side 1-3 (50), short side 1-2 (20), diagonal 2-3.
        {"corner 1", {KxPoint(0, 0), KxPoint(0, 20), KxPoint(50, 0)}, {"L1", "LM", "L2", "K1", "KM", "K3", "A"}},
        // Corner at point 3: long side 3-2, short side 3-1.
        {"corner 3", {KxPoint(0, 10), KxPoint(60, 0), KxPoint(0, 0)}, {"L3", "LM", "L1", "K3", "KM", "K2", "A"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::SolutionLabels(kParts, c.points), c.labels) << c.what;
    EXPECT_TRUE(R::SolutionLabels(kParts, {KxPoint(0, 0), KxPoint(), KxPoint(1, 1)}).isEmpty()) << "unset point";
}

TEST(KxAdjustRect, UnsetOrEqualPointsGiveNoRectangle)
{
    KxRecordingFeedback feedback;
    EXPECT_FALSE(R::Compute(0, {KxPoint(0, 0), KxPoint(), KxPoint(1, 1)}, feedback));
    EXPECT_FALSE(R::Compute(0, {KxPoint(0, 0), KxPoint(0, 0), KxPoint(1, 1)}, feedback));
    EXPECT_FALSE(R::Compute(7, {KxPoint(0, 0), KxPoint(4, 0), KxPoint(4, 3)}, feedback)) << "no solution 7";
    EXPECT_TRUE(feedback.Messages().isEmpty());
}

TEST(KxAdjustRect, ResidualsRunFromTheNearestCornerAndTheRingIsClosed)
{
    R::Result r;
    r.corners = {KxPoint(0, 0), KxPoint(4, 0), KxPoint(4, 3), KxPoint(0, 3)};
    EXPECT_EQ(R::NearestCorner(r, KxPoint(2, 0)), 0) << "halfway between 0 and 1: the first";
    EXPECT_EQ(R::NearestCorner(r, KxPoint(3.9, 2.8)), 2);
    const KxPoint residual = R::Residual(r, KxPoint(3.9, 3.2));
    EXPECT_NEAR(residual.x, -0.1, 1e-12);
    EXPECT_NEAR(residual.y, 0.2, 1e-12);

    tagDRAWDESC* e = R::CreateElement(r);
    ASSERT_NE(e, nullptr);
    std::vector<tagPOLYVERTEX> v;
    KxDrawBase::GetVerticesOfPolyline(e, v, 1);
    KxDrawBase::FreeElement(e);
    ASSERT_EQ(v.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(v[i].x, r.corners[i % 4].x) << i;
        EXPECT_EQ(v[i].y, r.corners[i % 4].y) << i;
        EXPECT_EQ(v[i].z, 0.0) << i;
        EXPECT_EQ(v[i].bulge, 0.0) << i;
    }
}
} // namespace kxadjustrecttest
