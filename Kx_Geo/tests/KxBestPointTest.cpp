// KxBestPoint: the scores of the described examples (distance and direction from an oriented known station, a
// station with distances to two known points), ties, the polar-point hold-back and the choice by height.

#include "obs/KxObsData.h"
#include "obsanalysis/KxBestPoint.h"
#include "obsanalysis/KxPointCategories.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"

#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
KxObsTarget BestTarget(const char* name, std::uint32_t flags)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = flags;
    t.e = 100;
    t.hz = 50;
    t.dH = flags & kxObsZenith ? 99.5 : 1.25;
    return t;
}

constexpr std::uint32_t kDistDir = kxObsDistance | kxObsDirection;

/// Known K and R (position and height), H with a position only. K is oriented by its direction to R and measures
/// P by distance and direction, H by a levelled height difference, Z by a zenith angle and N by a distance; Q
/// stands between K and R with distances and directions to both.
class KxBestPointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        int mode = 0;
        ASSERT_GE(working.AddPoint(u"K", 7, 0, 0, 10, nullptr, nullptr, -1, &mode, 1), 0);
        ASSERT_GE(working.AddPoint(u"R", 7, 100, 0, 12, nullptr, nullptr, -1, &mode, 1), 0);
        ASSERT_GE(working.AddPoint(u"H", 3, 50, 50, 1e100, nullptr, nullptr, -1, &mode, 1), 0);
        KxObsTarget h = BestTarget("H", kxObsDistance | kxObsHeight);
        h.sigmaE = -2;
        Add("K", {BestTarget("R", kxObsDirection), BestTarget("P", kDistDir), h, BestTarget("Z", kxObsZenith),
                  BestTarget("N", kxObsDistance)});
        Add("Q", {BestTarget("K", kDistDir), BestTarget("R", kDistDir)});
    }
    void Add(const char* station, QList<KxObsTarget> targets)
    {
        KxRecordingFeedback feedback;
        ASSERT_EQ(data.AddStation({QString::fromLatin1(station), QString(), std::move(targets)}, true, feedback), 1);
    }
    std::int64_t Choose(const QStringList& names, unsigned asked, const KxPointCategories* categories = nullptr)
    {
        return KxBestPoint::Choose(data, categories, working, names, asked, nullptr);
    }

    KxPointArray working{100, 0};
    KxObsData data;
};
} // namespace

TEST_F(KxBestPointTest, ChoiceByAskedPart)
{
    struct Case
    {
        QStringList names;
        unsigned asked;
        std::int64_t expected;
        const char* why;
    };
    const Case cases[] = {
        {{"X", "Y"}, 3, -1, "names without observations score nothing"},
        {{"P", "X"}, 3, 0, "distance +3 and direction +3 from the oriented station K"},
        {{"Q", "X"}, 3, 0, "a station with distances to two known points"},
        {{"P", "Q"}, 3, 0, "equal scores of 6: the earlier name"},
        {{"Q", "P"}, 3, 0, "equal scores of 6: the earlier name"},
        {{"N", "P"}, 3, 1, "a distance alone scores 3, below 6"},
        {{"K", "R"}, 3, -1, "known points do not compete"},
        {{"H", "N"}, 7, 1, "H has a position: not a candidate unless named"},
        {{"Z", "N"}, 4, -1, "a zenith angle to a candidate without a position adds nothing"},
        {{"P", "Q"}, 0, -1, "nothing asked"},
        {{"P", "Q"}, 8, -1, "no position or height bit asked"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Choose(c.names, c.asked), c.expected) << c.why;
}

// Named candidates compete with what they lack: H has a position and is chosen by its levelled height difference
// (6 against N's 3 for plan), never for plan alone.
TEST_F(KxBestPointTest, NamedCandidateWithAPositionIsChosenByHeight)
{
    KxIntArray both;
    both.Add(0);
    both.Add(1);
    EXPECT_EQ(KxBestPoint::Choose(data, nullptr, working, {"H", "N"}, 7, &both), 0);
    EXPECT_EQ(KxBestPoint::Choose(data, nullptr, working, {"H", "N"}, 4, &both), 0);
    EXPECT_EQ(KxBestPoint::Choose(data, nullptr, working, {"H", "N"}, 3, &both), 1);
    EXPECT_EQ(KxBestPoint::Choose(data, nullptr, working, {"K", "N"}, 7, &both), 1) << "K has both: never chosen";
}

// A zenith angle to a candidate without a position adds nothing to its height score.
TEST_F(KxBestPointTest, ZenithAngleNeedsTheCandidatesPosition)
{
    EXPECT_EQ(Choose({"Z"}, 4), -1);
    int mode = 0;
    ASSERT_GE(working.AddPoint(u"Z", 3, 10, 10, 1e100, nullptr, nullptr, -1, &mode, 1), 0);
    EXPECT_EQ(Choose({"Z"}, 4), 0);
}

// P is a polar point (seen from K only); Q a station. While Q competes, P is held back even when it comes first;
// alone, P competes normally.
TEST_F(KxBestPointTest, PolarPointsAreHeldBackWhileOthersCompete)
{
    KxPointCategories categories;
    ASSERT_GT(categories.Examine(data, nullptr, 0, kxObsPartAll, false), 0);
    ASSERT_EQ(categories.GetPointCategory(categories.GetPointIndex(QStringLiteral("P"))), KxPointCategories::kPolar);
    EXPECT_EQ(Choose({"P", "Q"}, 3, &categories), 1);
    EXPECT_EQ(Choose({"P", "N"}, 3, &categories), 0) << "both polar: they compete";
    EXPECT_EQ(Choose({"P"}, 3, &categories), 0);
}

// Given candidate indices compete even when known; indices outside the list are passed over. The short form runs
// over the category table's names.
TEST_F(KxBestPointTest, CandidateIndicesAndTheCategoryTable)
{
    KxIntArray candidates;
    candidates.Add(1);
    candidates.Add(7);
    EXPECT_EQ(KxBestPoint::Choose(data, nullptr, working, {"P", "N"}, 3, &candidates), 1);
    KxPointCategories categories;
    ASSERT_GT(categories.Examine(data, nullptr, 0, kxObsPartAll, false), 0);
    const std::int64_t chosen = KxBestPoint::Choose(data, categories, working, 3, nullptr);
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(categories.GetPointName(chosen), QStringLiteral("Q")) << "P is held back as a polar point";
}
