// Project database: a many-point take-over large enough that the project adds its points as one batch (one name
// look-up per name, the name order written once) against the same points added one by one with AddTaskPoint: the
// same points in storage and in name order, the same active point and mode, and one undo step that takes all of
// them back and a redo that brings them again - for new names, names held and met in place, held names moved,
// new names twice, names equal but for case, and new names in ascending order that are met again.

#include "api/KxProject.h"
#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kxcooraddpointsbatchtest
{
struct ProjectState
{
    std::vector<QString> names;
    std::vector<double> coordinates;
    std::vector<std::uint32_t> validities;
    std::vector<std::int64_t> nameOrder;
    std::int64_t active = -1;

    static ProjectState Of(KxCoorBase& base)
    {
        ProjectState s;
        for (std::int64_t i = 0; i < base.GetPointCount(); ++i) {
            s.names.push_back(base.GetPointName(i, 1));
            const KxPoint3D p = base.GetPoint3D(i);
            s.coordinates.insert(s.coordinates.end(), {p.x, p.y, p.z});
            s.validities.push_back(base.GetPointValidity(i));
        }
        for (std::int64_t k = 0; k < base.GetPointCount(); ++k)
            s.nameOrder.push_back(base.GetRealPointIndex(k, 0));
        s.active = base.GetActivePoint();
        return s;
    }
    bool operator==(const ProjectState&) const = default;
};

constexpr int kHeld = 300;

/// B0 .. B299 at (k, 2k, 100); every tenth name twice, the second 5 m away.
void FillStart(KxCoorBase& base)
{
    int mode = 0;
    base.StartUndoGroup(0, 0);
    for (int k = 0; k < kHeld; ++k) {
        const QString name = QStringLiteral("B%1").arg(k);
        base.AddTaskPoint(name, KxPoint3D(k, 2.0 * k, 100), 7, tag_OBJINFO(), &mode, KxFeedback::Silent());
        if (k % 10 == 0)
            base.AddTaskPoint(name, KxPoint3D(k + 5.0, 2.0 * k, 100), 7, tag_OBJINFO(), &mode, KxFeedback::Silent());
    }
    base.CloseUndoGroup();
}

struct BatchCase
{
    const char* title;
    std::vector<KxProject::TaskPoint> points;
    std::vector<bool> fresh;
};

KxProject::TaskPoint Point(const QString& name, double x, double y, double z, std::uint32_t v)
{
    return KxProject::TaskPoint{name, KxPoint3D(x, y, z), v, nullptr};
}

/// `count` points in turn: a new name, a held name in place, a held name moved, a new name again, a held name in
/// another case, a name without height whose umlaut comes in either case (a new name, then held).
BatchCase Mixed(const char* title, int count, int offset)
{
    BatchCase c{title, {}, {}};
    for (int i = 0; i < count; ++i) {
        const int k = (i * 7 + offset) % kHeld;
        switch (i % 6) {
        case 0:
            c.points.push_back(Point(QStringLiteral("N%1").arg(i), i, -i, 1, 7));
            c.fresh.push_back(true);
            break;
        case 1:
            c.points.push_back(Point(QStringLiteral("B%1").arg(k), k, 2.0 * k, 100, 7));
            c.fresh.push_back(false);
            break;
        case 2:
            c.points.push_back(Point(QStringLiteral("B%1").arg(k), k + 0.3, 2.0 * k, 100, 7));
            c.fresh.push_back(false);
            break;
        case 3:
            c.points.push_back(Point(QStringLiteral("N%1").arg(i - 3), i - 3, 3 - i, 1, 7));
            c.fresh.push_back(false);
            break;
        case 4:
            c.points.push_back(Point(QStringLiteral("b%1").arg(k), k, 2.0 * k, 100, 3));
            c.fresh.push_back(false);
            break;
        default: {
            // a blank inside, an umlaut in either case (equal without case): new on its first point only
            const QString name = (i % 4 == 1 ? QStringLiteral("H \u00e4%1") : QStringLiteral("H \u00c4%1")).arg(i / 12);
            c.points.push_back(Point(name, 10.0 + i, 20.0 + i, 0, 3));
            c.fresh.push_back(i % 12 == 5);
            break;
        }
        }
    }
    return c;
}

std::vector<BatchCase> Cases()
{
    std::vector<BatchCase> cases = {Mixed("new, held, moved, twice, other case", 600, 0),
                                    Mixed("the same from another start", 400, 123)};
    BatchCase fresh{"new names only", {}, {}};
    for (int i = 0; i < 500; ++i) {
        fresh.points.push_back(Point(QStringLiteral("F%1").arg(499 - i), i, i, i, 7));
        fresh.fresh.push_back(true);
    }
    cases.push_back(fresh);
    // Names that go on behind the held ones in ascending order, the batch's own names met again: the last one in
    // place, one in another case, and further back one in place and one moved, after which the names come on.
    BatchCase ascending{"ascending names behind the held ones, some met again", {}, {}};
    for (int i = 0; i < 500; ++i) {
        ascending.points.push_back(Point(QStringLiteral("Z%1").arg(i, 4, 10, QLatin1Char('0')), i, 3.0 * i, 5, 7));
        ascending.fresh.push_back(false);
        if (i % 50 == 49) {
            ascending.points.push_back(ascending.points.back());
            ascending.points.push_back(Point(QStringLiteral("z%1").arg(i, 4, 10, QLatin1Char('0')), i, 3.0 * i, 5, 3));
            ascending.points.push_back(Point(QStringLiteral("Z%1").arg(i - 30, 4, 10, QLatin1Char('0')), i - 30,
                                             3.0 * (i - 30), 5, 7));
            ascending.points.push_back(Point(QStringLiteral("Z%1").arg(i - 40, 4, 10, QLatin1Char('0')), i - 39.7,
                                             3.0 * (i - 40), 5, 7));
            ascending.fresh.insert(ascending.fresh.end(), 4, false);
        }
    }
    cases.push_back(ascending);
    BatchCase stop = Mixed("stops at a point out of range", 400, 7);
    stop.points[350].point = KxPoint3D(1e9, 0, 0);
    cases.push_back(stop);
    // A blank name ends the adds before its point, the names before it (some with blanks around) all taken.
    BatchCase blank = Mixed("stops at a blank name", 400, 11);
    for (int i = 0; i < 300; i += 37)
        blank.points[std::size_t(i)].name = QStringLiteral("  B%1 ").arg(i);
    blank.points[300].name = QStringLiteral("   ");
    cases.push_back(blank);
    return cases;
}
/// The batch's way of adding the case's points to the project: the count added.
using BatchAdd = std::size_t (*)(KxProject& project, const BatchCase& c, int* mode);

/// Each case added to one project by `add` and to another one by one with AddTaskPoint: the same count, mode and
/// points, and one undo step that takes the points back and a redo that brings them again.
void ExpectAsTheOneByOneAdds(BatchAdd add)
{
    for (const BatchCase& c : Cases()) {
        KxCoorBase single, batch;
        FillStart(single);
        FillStart(batch);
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
        const std::size_t batchAdded = add(batch, c, &batchMode);
        batch.CloseUndoGroup();

        EXPECT_EQ(batchAdded, singleAdded) << c.title;
        EXPECT_EQ(batchMode, singleMode) << c.title;
        const ProjectState after = ProjectState::Of(single);
        EXPECT_EQ(ProjectState::Of(batch), after) << c.title;
        EXPECT_NE(after, before) << c.title;

        batch.Undo();
        single.Undo();
        EXPECT_EQ(ProjectState::Of(batch), ProjectState::Of(single)) << c.title;
        ProjectState undone = ProjectState::Of(batch);
        undone.active = before.active;
        EXPECT_EQ(undone, before) << c.title;
        batch.Redo();
        single.Redo();
        EXPECT_EQ(ProjectState::Of(batch), ProjectState::Of(single)) << c.title;
        EXPECT_EQ(ProjectState::Of(batch).names, after.names) << c.title;
    }
}
} // namespace kxcooraddpointsbatchtest

TEST(KxCoorAddPointsBatch, ALargeBatchLeavesTheProjectAsTheOneByOneAddsWithOneUndoStep)
{
    kxcooraddpointsbatchtest::ExpectAsTheOneByOneAdds(
        [](KxProject& project, const kxcooraddpointsbatchtest::BatchCase& c, int* mode) {
            return project.AddLookedUpTaskPoints(c.points, c.fresh, mode, KxFeedback::Silent());
        });
}

TEST(KxCoorAddPointsBatch, ALargeRunOfTaskPointsWithoutLookUpsLeavesTheProjectAsTheOneByOneAdds)
{
    kxcooraddpointsbatchtest::ExpectAsTheOneByOneAdds(
        [](KxProject& project, const kxcooraddpointsbatchtest::BatchCase& c, int* mode) {
            return project.AddTaskPoints(c.points, mode, KxFeedback::Silent());
        });
}

TEST(KxCoorAddPointsBatch, TheAddedPointsAreFoundWhereTheStoreFindsThemAfterTheAdds)
{
    // The large cases go as one batch, the small one point by point: either way each point is found as the store's
    // look-up by name and place finds it once all are added, and the project is left as AddTaskPoints leaves it.
    using namespace kxcooraddpointsbatchtest;
    std::vector<BatchCase> cases = Cases();
    cases.push_back(Mixed("too few for a batch", 24, 5));
    for (const BatchCase& c : cases) {
        KxCoorBase finding, adding;
        FillStart(finding);
        FillStart(adding);
        int findingMode = 0, addingMode = 0;
        std::vector<std::int64_t> found = {42};
        ASSERT_EQ(finding.StartUndoGroup(0, 0), 1);
        const std::size_t added = finding.AddTaskPointsFound(c.points, &findingMode, KxFeedback::Silent(), found);
        finding.CloseUndoGroup();
        ASSERT_EQ(adding.StartUndoGroup(0, 0), 1);
        EXPECT_EQ(adding.AddTaskPoints(c.points, &addingMode, KxFeedback::Silent()), added) << c.title;
        adding.CloseUndoGroup();
        EXPECT_EQ(ProjectState::Of(finding), ProjectState::Of(adding)) << c.title;

        std::vector<std::int64_t> expected;
        for (std::size_t k = 0; k < added; ++k) {
            const KxProject::TaskPoint& p = c.points[k];
            expected.push_back(finding.GetPointArray()->GetIndex(reinterpret_cast<const char16_t*>(p.name.utf16()),
                                                                 p.point.x, p.point.y, p.point.z, p.validity));
        }
        EXPECT_EQ(found, expected) << c.title;
        const auto isNew = [](std::int64_t index) { return index >= kHeld + kHeld / 10; };
        EXPECT_GT(std::count_if(found.begin(), found.end(), isNew), 0) << c.title;
        finding.Undo();
        adding.Undo();
        EXPECT_EQ(ProjectState::Of(finding), ProjectState::Of(adding)) << c.title;
    }
}
