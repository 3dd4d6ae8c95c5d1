// The joining of the difference model's points: two terrain-model points are joined when they lie closer than 1 mm
// less the position tolerance handed in, so a coarser precision level joins fewer of them; the form without a
// tolerance takes the one of the program's precision level.

#include "model/KxDtmDifference.h"

#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxdtmdifferencemergetest
{
/// A store with two terrain-model points the gap (m) apart on the easting.
struct MergePair
{
    explicit MergePair(double gap)
    {
        store.AddPoint(u"A", 0x7 | KxPointArray::kDtmPoint, 100.0, 200.0, 10.0, nullptr, nullptr, -1, nullptr, 1);
        store.AddPoint(u"B", 0x7 | KxPointArray::kDtmPoint, 100.0 + gap, 200.0, 10.0, nullptr, nullptr, -1, nullptr,
                       1);
    }
    /// The points left with a terrain-model flag.
    std::int64_t DtmPoints() const
    {
        std::int64_t count = 0;
        for (std::int64_t i = 0; i < store.GetCount(); ++i)
            if (store.GetValidity(i) & KxPointArray::kDtmPoint) ++count;
        return count;
    }

    KxPointArray store{1000, 0};
    KxRecordingFeedback feedback;
};

struct MergeCase
{
    double gap;       ///< m
    double tolerance; ///< m
    std::int64_t left;
};

class KxDtmDifferenceMergeTest : public ::testing::TestWithParam<MergeCase>
{
};

TEST_P(KxDtmDifferenceMergeTest, PointsCloserThanAMillimetreLessTheToleranceAreJoined)
{
    const MergeCase& c = GetParam();
    MergePair pair(c.gap);
    KxDtmDifference::MergePoints(pair.store, c.tolerance, pair.feedback);
    EXPECT_EQ(pair.DtmPoints(), c.left) << "gap " << c.gap << " tolerance " << c.tolerance;
}

INSTANTIATE_TEST_SUITE_P(Gaps, KxDtmDifferenceMergeTest,
                         ::testing::Values(MergeCase{0.0004, 0.0, 1}, MergeCase{0.0007, 0.0, 1},
                                           MergeCase{0.0004, 0.0005, 1}, MergeCase{0.0007, 0.0005, 2},
                                           MergeCase{0.0015, 0.0, 2}));

TEST(KxDtmDifferenceMerge, WithoutAToleranceThePrecisionLevelsPositionToleranceIsTaken)
{
    KxCoreServices& services = KxCoreServices::Get();
    const double tolerance = services.GetTolerance(0, 0);
    ASSERT_GT(tolerance, 0.0);
    ASSERT_LT(tolerance, 0.001);
    // Just inside and just outside the joining distance of the level.
    MergePair inside(0.9 * (0.001 - tolerance));
    KxDtmDifference::MergePoints(inside.store, tolerance, inside.feedback);
    EXPECT_EQ(inside.DtmPoints(), 1);
    MergePair outside(1.1 * (0.001 - tolerance));
    KxDtmDifference::MergePoints(outside.store, tolerance, outside.feedback);
    EXPECT_EQ(outside.DtmPoints(), 2);
}
} // namespace kxdtmdifferencemergetest
