// Project database: the points that the many-point tasks hand over in one batch - stored as one by one, in the open
// undo group, and up to a refused point only.

#include "api/KxProject.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectTypes.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<KxProject::TaskPoint> ThreePoints()
{
    // A1 carries validity 7, which includes a height, while A2 and A3 carry 3, a position only, so
    // one validity applied to the whole batch would show up. x rises by 1 from 10, so a test can
    // expect 10 + i at index i.
    return {{QStringLiteral("A1"), KxPoint3D(10.0, 20.0, 5.0), 7, nullptr},
            {QStringLiteral("A2"), KxPoint3D(11.0, 21.0, 0.0), 3, nullptr},
            {QStringLiteral("A3"), KxPoint3D(12.0, 22.0, 0.0), 3, nullptr}};
}
} // namespace

TEST(KxCoorTaskPoints, BatchStoresThePointsInOrderInOneUndoGroup)
{
    KxCoorBase base;
    KxProject* project = &base;
    // The caller opens the group and the batch records into it, which is what lets a single undo
    // cover all the points.
    ASSERT_EQ(project->StartUndoGroup(0, 0), 1);
    int mode = 0;
    EXPECT_EQ(project->AddTaskPoints(ThreePoints(), &mode, KxFeedback::Silent()), 3u);
    project->CloseUndoGroup();
    ASSERT_EQ(project->GetPointCount(), 3);
    for (std::int64_t i = 0; i < 3; ++i) {
        // The index counts from 0 and the names from 1: index 2 must hold "A3" with x = 12.
        EXPECT_EQ(project->GetPointName(i, 0), QStringLiteral("A%1").arg(i + 1));
        EXPECT_DOUBLE_EQ(project->GetPoint3D(i).x, 10.0 + double(i));
    }
    // The mask compares the low three bits only, so other validity bits do not matter here.
    EXPECT_EQ(project->GetPointValidity(0) & 7u, 7u);
    EXPECT_EQ(project->GetPointValidity(1) & 7u, 3u);
    // One step must empty the project. With a group per point, two points would remain.
    base.Undo();
    EXPECT_EQ(project->GetPointCount(), 0);
}

TEST(KxCoorTaskPoints, BatchStopsAtARefusedPointAndItsGroupUndoesTheRest)
{
    KxCoorBase base;
    KxProject* project = &base;
    std::vector<KxProject::TaskPoint> points = ThreePoints();
    points[1].name = QStringLiteral("   "); // no name: refused, as AddTaskPoint refuses it
    ASSERT_EQ(project->StartUndoGroup(0, 0), 1);
    int mode = 0;
    // The result counts the points stored before the refusal. A3 would be acceptable by itself, so
    // its absence shows that the batch stops at A2 and does not skip it.
    EXPECT_EQ(project->AddTaskPoints(points, &mode, KxFeedback::Silent()), 1u);
    project->CloseUndoGroup();
    EXPECT_EQ(project->GetPointCount(), 1);
    EXPECT_LT(project->GetPointIndex(QStringLiteral("A3"), nullptr), 0);
    // A batch that ends early still leaves an undoable group, here with A1 alone.
    base.Undo();
    EXPECT_EQ(project->GetPointCount(), 0);
}

TEST(KxCoorTaskPoints, BatchGivesAnExistingNameTheProjectsSameNameRules)
{
    KxCoorBase base;
    KxProject* project = &base;
    int mode = 0;
    ASSERT_EQ(project->StartUndoGroup(0, 0), 1);
    // This A2 equals the one in the batch, so the batch meets an existing name at its second
    // point.
    ASSERT_GE(project->AddTaskPoint(QStringLiteral("A2"), KxPoint3D(11.0, 21.0, 0.0), 3, tag_OBJINFO(), &mode,
                                    KxFeedback::Silent()),
              0);
    project->CloseUndoGroup();
    // One by one and in one batch, the same points leave the same project.
    KxCoorBase singleBase;
    KxProject* single = &singleBase;
    ASSERT_EQ(single->StartUndoGroup(0, 0), 1);
    ASSERT_GE(single->AddTaskPoint(QStringLiteral("A2"), KxPoint3D(11.0, 21.0, 0.0), 3, tag_OBJINFO(), &mode,
                                   KxFeedback::Silent()),
              0);
    for (const KxProject::TaskPoint& p : ThreePoints())
        single->AddTaskPoint(p.name, p.point, p.validity, tag_OBJINFO(), &mode, KxFeedback::Silent());
    single->CloseUndoGroup();
    ASSERT_EQ(project->StartUndoGroup(0, 0), 1);
    EXPECT_EQ(project->AddTaskPoints(ThreePoints(), &mode, KxFeedback::Silent()), 3u);
    project->CloseUndoGroup();
    // The expected count comes from the project filled one by one. Equal counts also keep the
    // loop's indices valid in both.
    ASSERT_EQ(project->GetPointCount(), single->GetPointCount());
    for (std::int64_t i = 0; i < project->GetPointCount(); ++i) {
        EXPECT_EQ(project->GetPointName(i, 0), single->GetPointName(i, 0));
        EXPECT_EQ(project->GetPoint3D(i).x, single->GetPoint3D(i).x);
        EXPECT_EQ(project->GetPointValidity(i), single->GetPointValidity(i));
    }
}
