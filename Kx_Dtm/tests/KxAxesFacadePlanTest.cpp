// The alignments as the plan generation sees them: a straight east from (0, 0) over 100 m and a right quarter arc of
// R = 100 give their kinds, stations and end curvatures, the arc's extent the box worked out by hand (centre
// (100, -100): x 100 .. 200, y -100 .. 0; at offset 10 to the right, inside the turn, x 100 .. 190, y -100 .. -10),
// positions with their tangents; the main description is made on first demand and replaced, parallels are added
// and removed, and the gradient texts are the profile library's.

#include "axis/KxAxesFacade.h"

#include "api/KxPlanAxis.h"
#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace kxaxesfacadeplantest
{
std::unique_ptr<KxPlanAxis> PlanAxis(KxTestProject& project)
{
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    EXPECT_NE(axes, nullptr);
    auto axis = std::make_unique<KxAxis>(QStringLiteral("BOGEN"));
    const double arc = std::numbers::pi * 50.0;
    EXPECT_EQ(axis->AddHzElement(0.0, 0.0, 100.0, 0.0, 100.0, 0.0, 0.0, kHzLinear), 1);
    EXPECT_EQ(axis->AddHzElement(100.0, 0.0, 100.0, 100.0, 100.0 + arc, 0.01, 0.01, kHzLinear), 1);
    axes->AddAxis(std::move(axis), 0);
    return axes->GetPlanAxis(0);
}

TEST(KxAxesFacadePlanTest, ElementsExtentsAndPositionsComeFromTheModel)
{
    KxTestProject project;
    std::unique_ptr<KxPlanAxis> axis = PlanAxis(project);
    ASSERT_TRUE(axis);
    ASSERT_EQ(axis->GetHzElementCount(), 2);
    KxPlanAxis::Element straight, arc;
    ASSERT_EQ(axis->GetHzElement(0, straight), 1);
    ASSERT_EQ(axis->GetHzElement(1, arc), 1);
    EXPECT_EQ(straight.kind, KxPlanAxis::kStraight);
    EXPECT_EQ(arc.kind, KxPlanAxis::kArc);
    EXPECT_NEAR(arc.s1, 100.0, 1e-9);
    EXPECT_NEAR(arc.s2, 100.0 + std::numbers::pi * 50.0, 1e-9);
    EXPECT_NEAR(arc.k1, 0.01, 1e-12);
    EXPECT_NEAR(arc.k2, 0.01, 1e-12);
    EXPECT_EQ(axis->GetHzElement(2, arc), 0);

    const struct
    {
        double offset;
        double box[4];
    } cases[] = {{0.0, {100.0, -100.0, 200.0, 0.0}}, {10.0, {100.0, -100.0, 190.0, -10.0}}};
    for (const auto& c : cases) {
        double box[4];
        ASSERT_EQ(axis->GetElementExtent(1, c.offset, box), 1);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(box[i], c.box[i], 0.01) << "offset " << c.offset << " side " << i;
    }

    double point[2], tangent[2];
    EXPECT_GE(axis->GetPosition(100.0 + std::numbers::pi * 25.0, 0.0, point, tangent), 0);
    EXPECT_NEAR(point[0], 100.0 + 100.0 * std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(point[1], -100.0 + 100.0 * std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(tangent[0], std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(tangent[1], -std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(axis->GetMeanCurvature(110.0, 150.0), 0.01, 1e-12);
}

TEST(KxAxesFacadePlanTest, DescriptionsAreMadeReplacedAndTheirParallelsReplaced)
{
    KxTestProject project;
    std::unique_ptr<KxPlanAxis> axis = PlanAxis(project);
    ASSERT_TRUE(axis);
    ASSERT_EQ(axis->GetDrawInfoCount(), 1);
    EXPECT_EQ(axis->GetDrawInfo(0), QStringLiteral("1|0.000|0.000|257.080|0|2||100|1||0|1"));
    axis->SetMainDrawInfo(QStringLiteral("0|0.000|10.000|200.000|1|3|+|x|1|+|1|1"), {20.0, 40.0});
    axis->AddDrawInfo(QStringLiteral("1|3.5|0|100|1|0|0|0"), {});
    auto* axes = dynamic_cast<KxAxesFacade*>(project->GetFacade(KxCoorFacadeKind::Axes));
    std::int64_t counters[2];
    EXPECT_EQ(axes->GetDrawInfoCount(counters), 2);
    EXPECT_EQ(counters[0], 0) << "the line itself is not drawn";
    EXPECT_EQ(counters[1], 1);
    std::unique_ptr<KxPlanAxis> again = axes->GetPlanAxis(0);
    EXPECT_EQ(again->GetDrawInfoStations(0), (std::vector<double>{20.0, 40.0}));
    EXPECT_EQ(again->GetDrawInfo(1), QStringLiteral("1|3.5|0|100|1|0|0|0"));
    EXPECT_EQ(again->GetDrawInfo(2), QString());
    again->RemoveAllDrawInfo();
    EXPECT_EQ(again->GetDrawInfoCount(), 0);
    EXPECT_EQ(axis->FormatGradient(100.0, 2.5, 3, 1), QStringLiteral("2.5 %"));
    EXPECT_EQ(axes->FormatRadius(0.01, 3, 0, 1), QStringLiteral("R = 100.000"));
}
} // namespace kxaxesfacadeplantest
