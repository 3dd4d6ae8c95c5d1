// KxO3DDtmCutStore's plan: a vertex takes a new point made before it in the run when the point lies within the
// position tolerance in plan (the tolerance itself included) and within the height tolerance, whichever side of
// the plan cells the two lie on; of two such points as near it takes the one made first. Positions are sums of
// powers of two, so that the distances are exact.

#include "objects3d/KxO3DDtmCutStore.h"

#include "api/KxProject.h"
#include "points/KxPointArray.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <QString>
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

TEST(KxO3DDtmCutStore, AVertexTakesANewPointAcrossTheSquaresOfCellsOnEitherSideOfZero)
{
    // Cells of 2^-5 m are kept in squares of 4 x 4 (2^-3 m); points near a corner of four squares, west and
    // south of zero and east and north of it, and across zero itself, are found whichever square they lie in.
    const struct
    {
        const char* name;
        KxPoint3D first;
        double dx, dy;
        bool shared;
    } cases[] = {
        {"south-west of zero, east across a square", {-1.0078125, -2.0, 1.0}, 0.015, 0.0, true},
        {"south-west of zero, north across a square", {-1.0, -2.0078125, 1.0}, 0.0, 0.015, true},
        {"south-west of zero, diagonal across four squares", {-1.00390625, -2.00390625, 1.0}, 0.0078125,
         0.0078125, true},
        {"across zero, diagonal", {-0.00390625, -0.00390625, 1.0}, 0.0078125, 0.0078125, true},
        {"across zero, beyond the tolerance", {-0.0078125, 0.0, 1.0}, 0.01611328125, 0.0, false},
        {"north-east, diagonal across four squares", {0.99609375, 1.99609375, 1.0}, 0.0078125, 0.0078125, true},
    };
    for (const auto& c : cases)
        for (const double sign : {1.0, -1.0}) {
            // Made first the point the case names, and then the other: the answer is the same either way round.
            const KxPoint3D other(c.first.x + c.dx, c.first.y + c.dy, c.first.z);
            const KxO3DDtmCutStore::Plan plan =
                sign > 0 ? PlanOfSingleVertices({c.first, other}) : PlanOfSingleVertices({other, c.first});
            EXPECT_EQ(plan.points.size(), c.shared ? 1u : 2u) << c.name << " " << sign;
        }
}

TEST(KxO3DDtmCutStore, NewPointsAreNamedAsThePatternNumbersThem)
{
    // The plan names its points in a buffer of their own; the names are those that NumberedName gives.
    const struct
    {
        const char* pattern;
        std::int64_t count;
    } cases[] = {
        {"N-***#", 12},        {"S-******#", 3},          {"#", 9},          {"*", 9},       {"##*", 120},
        {"A*B#C", 11},         {"Fest", 2},               {"ABCDEFGHIJKLMN**#", 3},        {"ABCDEFGHIJKLMNOPQ*", 2},
        {"  L**  ", 4},        {"**-**", 12},             {"*", 12},         {"A-#", 11},
    };
    for (const auto& c : cases) {
        KxPointArray points(1000, 0);
        KxO3DDtmCutStore store(points, kPosition, kHeight);
        KxO3DCutGroup group(1);
        group[0].name = QStringLiteral("L");
        group[0].pattern = QString::fromLatin1(c.pattern);
        for (std::int64_t k = 0; k < c.count; ++k)
            group[0].vertices.emplace_back(double(k), 0.0, 1.0);
        KxO3DDtmCutStore::Plan plan;
        store.MakePlan({group}, true, plan);
        ASSERT_EQ(plan.points.size(), std::size_t(c.count)) << c.pattern;
        for (std::int64_t k = 0; k < c.count; ++k) {
            bool fits = true;
            const QString expected = KxO3DDtmCutStore::NumberedName(group[0].pattern, k + 1, &fits);
            EXPECT_EQ(plan.points[std::size_t(k)].name, expected) << c.pattern << " " << k + 1;
            if (!fits) EXPECT_FALSE(plan.tooLong.isEmpty()) << c.pattern << " " << k + 1;
        }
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

TEST(KxO3DDtmCutStore, AVertexReusesTheSameProjectPointInSmallAndLargeRuns)
{
    // Project points on a lattice of the position tolerance, every fifth one twice and every seventh one too high;
    // vertices at the points and half-way between them (equal distances to two or four). A run of these vertices
    // alone (a few among many points) and one that goes on with many vertices elsewhere reuse the same points.
    KxPointArray points(1000, 0);
    int number = 0;
    const auto add = [&](double x, double y, double z) {
        const QString name = QString::number(++number).rightJustified(KxPointArray::kNameLength);
        points.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), x, y, z, 7u, nullptr, nullptr);
    };
    // Stored from east to west, so that of two points as near the one the search meets first stands further on.
    for (int i = 39; i >= 0; --i)
        for (int j = 0; j < 40; ++j) {
            const double x = 100.0 + kPosition * i, y = 200.0 + kPosition * j;
            add(x, y, (i * 40 + j) % 7 == 0 ? 1.25 : 1.0);
            if ((i * 40 + j) % 5 == 0) add(x, y, 1.0);
        }
    KxO3DCutGroup group;
    for (int k = 0; k < 80; ++k) {
        const double half = k % 2 == 0 ? 0.0 : 0.5 * kPosition;
        const KxPoint3D vertex(100.0 + kPosition * (k % 37) + half, 200.0 + kPosition * ((k * 7) % 37) + half, 1.0);
        group.push_back({QStringLiteral("L"), QStringLiteral("N-****#"), {vertex}});
    }
    KxO3DCutGroup larger = group;
    larger.push_back({QStringLiteral("F"), QStringLiteral("F-****#"), {}});
    for (int k = 0; k < 1000; ++k)
        larger.back().vertices.emplace_back(500.0 + k, 0.0, 1.0);

    KxO3DDtmCutStore store(points, kPosition, kHeight);
    KxO3DDtmCutStore::Plan few, many;
    ASSERT_TRUE(store.MakePlan({group}, true, few));
    ASSERT_TRUE(store.MakePlan({larger}, true, many));
    ASSERT_EQ(many.vertices.size(), few.vertices.size() + 1);
    int reused = 0;
    for (std::size_t k = 0; k < few.vertices.size(); ++k) {
        EXPECT_EQ(many.vertices[k], few.vertices[k]) << "vertex " << k;
        reused += few.vertices[k].front() >= 0;
    }
    EXPECT_GT(reused, 60);
}

TEST(KxO3DDtmCutStore, ARunAfterAStoreByTheSameStoreTakesThePointsItStored)
{
    // Two lines meeting at (2, 0): five points, the meeting one shared. Stored again by the same store, the lines
    // take the five points as project points and no point is added; a plan made then finds them too.
    KxTestProject project;
    KxO3DDtmCutStore store(*project->GetPointArray(), kPosition, kHeight);
    KxO3DCutGroup group(2);
    group[0] = {QStringLiteral("A"), QStringLiteral("N-**#"), {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}};
    group[1] = {QStringLiteral("B"), QStringLiteral("N-**#"), {{2, 0, 1}, {3, 0, 1}, {4, 0, 1}}};
    const std::vector<std::vector<QString>> expected{{"N-001", "N-002", "N-003"}, {"N-003", "N-004", "N-005"}};
    const auto names = [&](std::int64_t line) {
        std::vector<QString> vertices;
        for (std::int64_t n = 0; n < project->GetLineVertexCount(line); ++n)
            vertices.push_back(project->GetPointName(project->GetLineVertex(line, n), 0).trimmed());
        return vertices;
    };
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(store.Store(*project, {group}, tag_OBJINFO(), 0, KxFeedback::Silent()), 2) << "run " << run;
        EXPECT_EQ(project->GetPointCount(), 5) << "run " << run;
        ASSERT_EQ(project->GetLineCount(0), 2 * (run + 1)) << "run " << run;
        for (std::int64_t line = 0; line < 2; ++line)
            EXPECT_EQ(names(2 * run + line), expected[std::size_t(line)]) << "run " << run << ", line " << line;
    }
    KxO3DDtmCutStore::Plan plan;
    ASSERT_TRUE(store.MakePlan({group}, true, plan));
    EXPECT_TRUE(plan.points.empty());
    ASSERT_EQ(plan.vertices.size(), 2u);
    for (std::size_t line = 0; line < 2; ++line)
        for (std::size_t v = 0; v < 3; ++v)
            EXPECT_EQ(store.VertexName(plan, plan.vertices[line][v]), expected[line][v]) << line << " " << v;
}
} // namespace kxo3ddtmcutstoretest
