// Corrections of the deformation analysis' temporary changes: the network adds them to one axis of the project's
// points in one undo group, leaves out what is no point or lacks the component, discards its results and counts
// one temporary change; taking the changes back opens the project's edit lock meanwhile.

#include "KxNetOracleNetwork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxnetcorrectvaluestest
{
/// Records the points the network sets and the undo groups it opens and closes.
class CorrectingProject : public KxNetTestProject
{
public:
    struct Set
    {
        std::int64_t index;
        double x, y, z;
        std::uint32_t validity;
    };
    int SetTaskPointCoordinates(std::int64_t index, const KxPoint3D& point, std::uint32_t validity,
                                KxFeedback&) override
    {
        set.push_back({index, point.x, point.y, point.z, validity});
        return 1;
    }
    int StartUndoGroup(std::int64_t size, std::uint64_t id) override
    {
        ++opened;
        return KxNetTestProject::StartUndoGroup(size, id);
    }
    int CloseUndoGroup() override
    {
        ++closed;
        return KxNetTestProject::CloseUndoGroup();
    }
    int LockEdit(int lock) override
    {
        locks.push_back(lock);
        const int previous = locked;
        locked = lock;
        return previous;
    }
    std::vector<Set> set;
    int opened = 0;
    int closed = 0;
    int locked = 0;
    std::vector<int> locks;
};
} // namespace kxnetcorrectvaluestest

TEST(KxNetCorrectValues, EachAxisIsCorrectedInOneUndoGroupAndCountsOneTemporaryChange)
{
    using Net = kxnettest::OracleNetOf<kxnetcorrectvaluestest::CorrectingProject>;
    for (int axis = 0; axis < 3; ++axis) {
        Net net(QStringLiteral("plan.txt"));
        ASSERT_TRUE(net.AdjustTwice()) << axis;
        ASSERT_GE(net.network->GetState(), static_cast<int>(KxNetwork::kAdjusted));
        // A point with a height, one without, an index that is no point.
        const std::int64_t high = net.project.Add(QStringLiteral("H1"), 100, 200, 50);
        const std::int64_t flat = net.project.Add(QStringLiteral("F1"), 300, 400, 0, KxPointArray::kPosition);
        const double pairs[] = {static_cast<double>(high), static_cast<double>(flat), 99999, 0.012, -0.034, 1.0};
        const std::int64_t before = net.network->GetTemporaryCount();
        const std::int64_t changed = axis == 0   ? net.network->CorrectXValues(pairs, 3)
                                     : axis == 1 ? net.network->CorrectYValues(pairs, 3)
                                                 : net.network->CorrectZValues(pairs, 3);
        EXPECT_EQ(changed, axis == 2 ? 1 : 2) << axis;
        ASSERT_EQ(static_cast<std::int64_t>(net.project.set.size()), changed) << axis;
        EXPECT_EQ(net.project.opened, 1) << axis;
        EXPECT_EQ(net.project.closed, 1) << axis;
        const double expected[2][3] = {{100, 200, 50}, {300, 400, 0}};
        const double corrections[2] = {0.012, -0.034};
        for (std::size_t k = 0; k < net.project.set.size(); ++k) {
            const auto& s = net.project.set[k];
            const std::size_t p = s.index == high ? 0 : 1;
            const double got[3] = {s.x, s.y, s.z};
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(got[c], expected[p][c] + (c == axis ? corrections[p] : 0.0), 1e-12) << axis << ' ' << c;
            EXPECT_EQ(s.validity, p == 0 ? 7u : KxPointArray::kPosition) << axis;
        }
        EXPECT_EQ(net.network->GetTemporaryCount(), before + 1) << axis;
        EXPECT_LT(net.network->GetState(), static_cast<int>(KxNetwork::kAdjusted)) << "the results are discarded";
        EXPECT_TRUE(net.network->ProvisionalCoordinates().empty()) << axis;
    }
}

TEST(KxNetCorrectValues, TakingTheChangesBackOpensTheEditLockMeanwhile)
{
    kxnettest::OracleNetOf<kxnetcorrectvaluestest::CorrectingProject> net(QStringLiteral("plan.txt"));
    const double pairs[] = {0, 0.01};
    net.network->CorrectXValues(pairs, 1);
    net.project.locked = 1;
    net.network->UndoTemporaryChanges(false);
    EXPECT_EQ(net.project.locks, (std::vector<int>{0, 1}));
    EXPECT_EQ(net.network->GetTemporaryCount(), 0);
}

TEST(KxNetCorrectValues, NoCorrectionsChangeNothing)
{
    kxnettest::OracleNetOf<kxnetcorrectvaluestest::CorrectingProject> net(QStringLiteral("plan.txt"));
    EXPECT_EQ(net.network->CorrectXValues(nullptr, 2), 0);
    const double pairs[] = {0, 1};
    EXPECT_EQ(net.network->CorrectYValues(pairs, 0), 0);
    EXPECT_EQ(net.network->GetTemporaryCount(), 0);
    EXPECT_EQ(net.project.opened, 0);
}
