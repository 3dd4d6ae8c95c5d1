// KxFacadeStore: the points of a project dropped onto a facade and stored into another project (station, height,
// offset as its x, y and height) in one undo group of that project, which its own undo takes back.

#include "linecons/KxFacadeStore.h"
#include "linecons/KxFacadeDrop.h"
#include "linecons/KxLineDefLine.h"

#include "api/KxProject.h"
#include "objects/KxObjectType.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

namespace kxfacadestoretest
{
// Adds a named point to a test project, the first step of the path in these tests: PointsOf lists
// the points, Drop turns them into facade points, and Store or StoreIntoNew writes those into a
// target. A validity of 7 includes the height, 3 does not.
void AddPoint(KxTestProject& project, const QString& name, double x, double y, double z, std::uint32_t validity)
{
    int mode = 0;
    // A fatal assertion in a void helper returns from the helper alone, so the calling test is
    // marked as failed but runs on.
    ASSERT_GE(project->AddTaskPoint(name, KxPoint3D(x, y, z), validity, tag_OBJINFO(), &mode, KxFeedback::Silent()), 0);
}

// The facade runs 30 m along x at y = 200, so a point's station is x - 100 and its offset is 200 -
// y, positive to the right.
KxLineDefLine Facade()
{
    std::vector<KxLineDefLine::Vertex> vertices(2);
    vertices[0].x = 100.0, vertices[0].y = 200.0;
    vertices[1].x = 130.0, vertices[1].y = 200.0;
    return *KxLineDefLine::FromVertices(std::move(vertices), false, KxLineDefLine::Kind::Polyline, "Haus");
}

TEST(KxFacadeStore, FacadePointsGoIntoTheTargetInOneUndoGroupOfItsOwn)
{
    KxTestProject source;
    AddPoint(source, QStringLiteral("F1"), 105.0, 199.2, 101.5, 7);
    AddPoint(source, QStringLiteral("F2"), 112.0, 200.4, 103.25, 7);
    AddPoint(source, QStringLiteral("F3"), 120.0, 200.1, 0.0, 3);   // no height: never dropped
    AddPoint(source, QStringLiteral("F4"), 150.0, 200.0, 101.0, 7); // beyond the facade's end
    const std::int64_t sourceCount = source->GetPointCount();

    KxRecordingFeedback feedback;
    KxFacadeDrop drop(Facade(), {0.0, 30.0, -2.0, 2.0}, 2.5e-4, feedback);
    const auto facadePoints = drop.Drop(KxFacadeStore::PointsOf(*source, false));
    // F4 would stand at station 50, past the end at 30, so F1 and F2 remain.
    ASSERT_EQ(facadePoints.size(), 2u);

    KxTestProject target;
    EXPECT_EQ(KxFacadeStore::Store(*source, *target, facadePoints, feedback), 2u);
    ASSERT_EQ(target->GetPointCount(), 2);
    const std::int64_t f1 = target->GetPointIndex(QStringLiteral("F1"), nullptr);
    const std::int64_t f2 = target->GetPointIndex(QStringLiteral("F2"), nullptr);
    ASSERT_GE(f1, 0);
    ASSERT_GE(f2, 0);
    // F1 at (105, 199.2, 101.5) becomes station 5, height 101.5 and offset 0.8.
    EXPECT_NEAR(target->GetPoint3D(f1).x, 5.0, 1e-9);
    EXPECT_NEAR(target->GetPoint3D(f1).y, 101.5, 1e-9);
    EXPECT_NEAR(target->GetPoint3D(f1).z, 0.8, 1e-9); // right of the facade
    EXPECT_NEAR(target->GetPoint3D(f2).x, 12.0, 1e-9);
    EXPECT_NEAR(target->GetPoint3D(f2).z, -0.4, 1e-9); // left
    EXPECT_EQ(target->GetPointValidity(f2) & 7u, 7u);

    // A single undo has to remove both points, which works if they were stored as one group; the
    // source must keep its four points.
    target.Undo();
    EXPECT_EQ(target->GetPointCount(), 0);
    EXPECT_EQ(source->GetPointCount(), sourceCount);
}

// MakeFacadeProject takes no arguments, so the test hands it the project through this pointer,
// which must be set before the maker is called.
KxTestProject* g_newFacadeProject = nullptr;
KxProject* MakeFacadeProject()
{
    return g_newFacadeProject->get();
}

TEST(KxFacadeStore, NewProjectFassadeKeepsTheUndoOfItsOwn)
{
    KxTestProject source;
    AddPoint(source, QStringLiteral("F1"), 105.0, 199.2, 101.5, 7);
    KxRecordingFeedback feedback;
    KxFacadeDrop drop(Facade(), {0.0, 30.0, -2.0, 2.0}, 2.5e-4, feedback);
    const auto facadePoints = drop.Drop(KxFacadeStore::PointsOf(*source, false));
    ASSERT_EQ(facadePoints.size(), 1u);

    KxTestProject fresh;
    g_newFacadeProject = &fresh;
    KxProject::SetEmptyProjectMaker(&MakeFacadeProject);
    KxProject* target = KxFacadeStore::StoreIntoNew(*source, facadePoints, feedback);
    // Both hooks are cleared before the next assertion, because a failing ASSERT leaves the test
    // at once and would keep a pointer to the destroyed local project.
    KxProject::SetEmptyProjectMaker(nullptr);
    g_newFacadeProject = nullptr;
    ASSERT_EQ(target, fresh.get());
    EXPECT_EQ(fresh->GetPointCount(), 1);
    fresh.Undo();
    EXPECT_EQ(fresh->GetPointCount(), 0);
    EXPECT_EQ(source->GetPointCount(), 1);
}

TEST(KxFacadeStore, NothingToStoreOpensNoGroup)
{
    KxTestProject source, target;
    KxRecordingFeedback feedback;
    EXPECT_EQ(KxFacadeStore::Store(*source, *target, {}, feedback), 0u);
    EXPECT_EQ(target->GetPointCount(), 0);
}
} // namespace kxfacadestoretest
