// KxO3DDtmCutStore's plan: a vertex takes a new point made before it in the run when the point lies within the
// position tolerance in plan (the tolerance itself included) and within the height tolerance, whichever side of
// the plan cells the two lie on; of two such points as near it takes the one made first. Positions are sums of
// powers of two, so that the distances are exact.

#include "objects3d/KxO3DDtmCutStore.h"

#include "points/KxPointArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace kxo3ddtmcutstoretest
{
constexpr double kPosition = 0.015625; // 2^-6 m
constexpr double kHeight = 0.0625;

/// The plan of lines of one vertex each, in order, in an empty project.
KxO3DDtmCutStore::Plan PlanOfSingleVertices(const std::vector<KxPoint3D>& vertices)
{
    KxPointArray points(1000, 0);
    KxO3DDtmCutStore store(points, kPosition, kHeight);
    KxO3DCutGroup group;
    for (const KxPoint3D& vertex : vertices)
        group.push_back({QStringLiteral("L"), QStringLiteral("N-***#"), {vertex}});
    KxO3DDtmCutStore::Plan plan;
    EXPECT_TRUE(store.MakePlan({group}, true, plan));
    return plan;
}

TEST(KxO3DDtmCutStore, AVertexTakesANewPointWithinTheTolerancesAcrossTheCellsOfThePlan)
{
    // The first point at x = 1 - 2^-6, between two cells of 2^-5 m, at a corner of four cells of 2^-6 m.
    const KxPoint3D first(0.984375, 2.0, 10.0);
    const struct
    {
        const char* name;
        double dx, dy, dz;
        bool shared;
    } cases[] = {
        {"east, just inside", 0.015, 0.0, 0.0, true},
        {"west, just inside", -0.015, 0.0, 0.0, true},
        {"north", 0.0, 0.015, 0.0, true},
        {"south", 0.0, -0.015, 0.0, true},
        {"south-west diagonal, 0.0148 m", -0.010498046875, -0.010498046875, 0.0, true},
        {"north-east diagonal, 0.0166 m", 0.01171875, 0.01171875, 0.0, false},
        {"east at the tolerance exactly", kPosition, 0.0, 0.0, true},
        {"east beyond the tolerance", 0.016, 0.0, 0.0, false},
        {"west beyond the tolerance", -0.016, 0.0, 0.0, false},
        {"near in plan, too high", 0.0078125, 0.0, 0.0625, false},
        {"near in plan, within the height", 0.0078125, 0.0, 0.0600, true},
    };
    for (const auto& c : cases) {
        const KxO3DDtmCutStore::Plan plan =
            PlanOfSingleVertices({first, KxPoint3D(first.x + c.dx, first.y + c.dy, first.z + c.dz)});
        ASSERT_EQ(plan.vertices.size(), 2u) << c.name;
        EXPECT_EQ(plan.points.size(), c.shared ? 1u : 2u) << c.name;
        EXPECT_EQ(plan.vertices[1], std::vector<std::int64_t>{c.shared ? -1 : -2}) << c.name;
    }
}

TEST(KxO3DDtmCutStore, OfTwoNewPointsAsNearTheVertexTakesTheOneMadeFirst)
{
    // Points 0.0098 m each side of the vertex, made east first and west first: the first made wins either way.
    for (const double east : {1.0, -1.0}) {
        const KxO3DDtmCutStore::Plan plan = PlanOfSingleVertices(
            {KxPoint3D(5.0 + east * 0.009765625, 7.0, 1.0), KxPoint3D(5.0 - east * 0.009765625, 7.0, 1.0),
             KxPoint3D(5.0, 7.0, 1.0)});
        ASSERT_EQ(plan.points.size(), 2u) << "the two points lie beyond the tolerance from each other";
        EXPECT_EQ(plan.vertices[2], std::vector<std::int64_t>{-1}) << east;
    }
}
} // namespace kxo3ddtmcutstoretest
