// Project database: the points of a many-point take-over whose names the task looked up before - a point marked
// fresh (its name held by nobody) is appended without further look-ups, every other one as AddTaskPoint adds it.
// Either way the project ends as the one-by-one adds leave it: the same points in the same order, the same active
// point, and one undo step that takes all of them back and a redo that brings them again.

#include "api/KxProject.h"
#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

#include <vector>

namespace kxcooraddpointstest
{
/// What the project holds: every point in storage order, with the active point.
struct ProjectState
{
    std::vector<QString> names;
    std::vector<double> coordinates;
    std::vector<std::uint32_t> validities;
    std::int64_t active = -1;

    static ProjectState Of(KxCoorBase& base)
    {
        ProjectState s;
        for (std::int64_t i = 0; i < base.GetPointCount(); ++i) {
            s.names.push_back(base.GetPointName(i, 0));
            const KxPoint3D p = base.GetPoint3D(i);
            s.coordinates.insert(s.coordinates.end(), {p.x, p.y, p.z});
            s.validities.push_back(base.GetPointValidity(i));
        }
        s.active = base.GetActivePoint();
        return s;
    }
    bool operator==(const ProjectState&) const = default;
};

/// A project with the points B1 (10, 20, 5) and B2 (30, 40).
void FillStart(KxCoorBase& base)
{
    int mode = 0;
    base.StartUndoGroup(0, 0);
    base.AddTaskPoint(QStringLiteral("B1"), KxPoint3D(10.0, 20.0, 5.0), 7, tag_OBJINFO(), &mode, KxFeedback::Silent());
    base.AddTaskPoint(QStringLiteral("B2"), KxPoint3D(30.0, 40.0, 0.0), 3, tag_OBJINFO(), &mode, KxFeedback::Silent());
    base.CloseUndoGroup();
}

struct BatchCase
{
    const char* title;
    std::vector<KxProject::TaskPoint> points;
    std::vector<bool> fresh;
    std::size_t added;
};

std::vector<BatchCase> Cases()
{
    const auto point = [](const char* name, double x, double y, double z, std::uint32_t v) {
        return KxProject::TaskPoint{QString::fromLatin1(name), KxPoint3D(x, y, z), v, nullptr};
    };
    return {
        {"fresh names only",
         {point("N1", 1, 2, 3, 7), point("N2", 4, 5, 0, 3), point("N3", 0, 0, 9, 4)},
         {true, true, true},
         3},
        {"a held name moved, a held name in place, a fresh name twice",
         {point("N1", 1, 2, 3, 7), point("B2", 31, 41, 0, 3), point("B1", 10, 20, 5, 7), point("N1", 1, 2, 3.5, 7),
          point("N2", 6, 7, 0, 3)},
         {true, false, false, false, true},
         5},
        {"marks missing for the later points", {point("N1", 1, 2, 3, 7), point("N2", 4, 5, 0, 3)}, {true}, 2},
        {"stops at a fresh point out of range",
         {point("N1", 1, 2, 3, 7), point("N2", 1e9, 5, 0, 3), point("N3", 7, 8, 0, 3)},
         {true, true, true},
         1},
        {"stops at a name that is blank", {point("N1", 1, 2, 3, 7), point("  ", 4, 5, 0, 3)}, {true, true}, 1},
    };
}
} // namespace kxcooraddpointstest

TEST(KxCoorAddPoints, LookedUpBatchLeavesTheProjectAsTheOneByOneAddsWithOneUndoStep)
{
    using kxcooraddpointstest::ProjectState;
    for (const kxcooraddpointstest::BatchCase& c : kxcooraddpointstest::Cases()) {
        KxCoorBase single, batch;
        kxcooraddpointstest::FillStart(single);
        kxcooraddpointstest::FillStart(batch);
        const ProjectState before = ProjectState::Of(batch);

        int singleMode = 0;
        ASSERT_EQ(single.StartUndoGroup(0, 0), 1);
        std::size_t singleAdded = 0;
        while (singleAdded < c.points.size()) {
            const KxProject::TaskPoint& p = c.points[singleAdded];
            if (single.AddTaskPoint(p.name, p.point, p.validity, tag_OBJINFO(), &singleMode, KxFeedback::Silent()) < 0)
                break;
            ++singleAdded;
        }
        single.CloseUndoGroup();

        int batchMode = 0;
        ASSERT_EQ(batch.StartUndoGroup(0, 0), 1);
        const std::size_t batchAdded =
            static_cast<KxProject&>(batch).AddLookedUpTaskPoints(c.points, c.fresh, &batchMode, KxFeedback::Silent());
        batch.CloseUndoGroup();

        EXPECT_EQ(singleAdded, c.added) << c.title;
        EXPECT_EQ(batchAdded, c.added) << c.title;
        EXPECT_EQ(batchMode, singleMode) << c.title;
        const ProjectState after = ProjectState::Of(single);
        EXPECT_EQ(ProjectState::Of(batch), after) << c.title;
        EXPECT_NE(after, before) << c.title;

        batch.Undo();
        ProjectState undone = ProjectState::Of(batch);
        undone.active = before.active;
        EXPECT_EQ(undone, before) << c.title;
        batch.Redo();
        ProjectState redone = ProjectState::Of(batch);
        redone.active = after.active;
        EXPECT_EQ(redone, after) << c.title;
    }
}
