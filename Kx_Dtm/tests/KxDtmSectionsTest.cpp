// Cross sections and long profiles of a tilted plane z = 100 + 0.1 x + 0.05 y over a 10 x 10 grid 1 m apart, along
// straight alignments. Expected values: the heights are the plane's at each point's position; the places where a
// cut crosses the model's lines are counted by an independent side test (the ends of a line on opposite sides of
// the cut's line); the ends of a cut are where its line leaves the square 0..9 x 0..9, solved with python3 (values
// pinned below).

#include "axis/KxAxis.h"
#include "model/KxDtmSections.h"

#include "KxDtmSmallGrid.h"
#include "api/KxProfile.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace
{
double SectionsGround(double x, double y)
{
    return 100.0 + 0.1 * x + 0.05 * y;
}

constexpr int kSectionsAllKinds[4] = {1, 1, 1, 1};

/// The model lines whose ends lie strictly on opposite sides of the line through (x, y) along (dx, dy).
int SectionsCrossingLines(KxDtmBase& model, double x, double y, double dx, double dy)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    int crossing = 0;
    for (std::int64_t row = 0; row < count; ++row) {
        const KxPoint a = model.GetPoint(table[5 * row] - 1), b = model.GetPoint(table[5 * row + 1] - 1);
        const double sideA = (a.x - x) * dy - (a.y - y) * dx, sideB = (b.x - x) * dy - (b.y - y) * dx;
        EXPECT_GT(std::fabs(sideA), 1e-6) << "the cut runs through a model point";
        if ((sideA < 0.0) != (sideB < 0.0))
            ++crossing;
    }
    return crossing;
}

/// Gives every model line the information word that word (of its two ends) returns; 0 leaves the line as it is.
void SectionsMarkLines(KxDtmBase& model, const std::function<std::int64_t(const KxPoint&, const KxPoint&)>& word)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    std::vector<std::array<std::int64_t, 3>> words;
    for (std::int64_t row = 0; row < count; ++row) {
        const KxPoint a = model.GetPoint(table[5 * row] - 1), b = model.GetPoint(table[5 * row + 1] - 1);
        if (const std::int64_t info = word(a, b); info != 0)
            words.push_back({table[5 * row], table[5 * row + 1], info});
    }
    for (const auto& change : words)
        model.SetLineInfoAt(change[0], change[1], change[2], nullptr);
}

class KxDtmSectionsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(grid.built); }

    /// The oblique alignment from (0.3, 0.2) to (8.9, 7.4), 11.216059914248 m long.
    KxAxis oblique{QStringLiteral("A1"), {KxPoint(0.3, 0.2), KxPoint(8.9, 7.4)}};
    const double sinB = 8.6 / 11.216059914247962, cosB = 7.2 / 11.216059914247962;
    KxDtmSmallGrid grid{10, 1.0, SectionsGround};
};

TEST_F(KxDtmSectionsTest, ACrossSectionCrossesEveryModelLineAndEndsAtTheHull)
{
    std::unique_ptr<KxProfile> section = grid.facade.InterpolateCrossSection(
        nullptr, oblique, 5.0, 5.0, {}, kSectionsAllKinds, 0, nullptr, 0.0, 0, grid.feedback, 0.0, 100.0);
    ASSERT_TRUE(section);
    EXPECT_EQ(section->GetType(), KxProfile::kCrossSection);
    EXPECT_EQ(section->GetAxisName(), QStringLiteral("A1"));
    EXPECT_EQ(section->GetAxisDist(), 5.0);
    EXPECT_EQ(section->GetAxis(), nullptr) << "a cross section without collection holds no alignment";
    // Station 5 lies at (4.133788364966, 3.409683282297); the cut runs along (cos b, -sin b).
    const double x0 = 0.3 + 5.0 * sinB, y0 = 0.2 + 5.0 * cosB;
    const std::int64_t n = section->GetPointCount();
    EXPECT_EQ(n, SectionsCrossingLines(*grid.facade.GetDtmBase(), x0, y0, cosB, -sinB));
    for (std::int64_t k = 0; k < n; ++k) {
        const PTPROF& point = section->GetPoint(k);
        EXPECT_NEAR(point.elevation, SectionsGround(x0 + point.offset * cosB, y0 - point.offset * sinB), 1e-9) << k;
        EXPECT_EQ(point.flags, 7u);
        EXPECT_EQ(point.name, QString(16, u' '));
        if (k > 0) {
            EXPECT_GT(point.offset, section->GetPoint(k - 1).offset);
        }
    }
    // python3: the cut leaves the square at the offsets -6.439558051983 (x = 0) and 4.446885114285 (y = 0).
    EXPECT_NEAR(section->GetPoint(0).offset, -6.439558051983, 1e-9);
    EXPECT_NEAR(section->GetPoint(0).elevation, 100.417363191467, 1e-9);
    EXPECT_NEAR(section->GetPoint(n - 1).offset, 4.446885114285, 1e-9);
    EXPECT_NEAR(section->GetPoint(n - 1).elevation, 100.698840692689, 1e-9);
}

TEST_F(KxDtmSectionsTest, GivenOffsetsLimitTheCrossSectionAndGetPointsOfTheirOwn)
{
    const std::vector<double> offsets{-2.0, 0.0, 1.5};
    std::unique_ptr<KxProfile> section = grid.facade.InterpolateCrossSection(
        nullptr, oblique, 5.0, 5.0, offsets, kSectionsAllKinds, 0, nullptr, 0.25, 0, grid.feedback, 0.0, 100.0);
    ASSERT_TRUE(section);
    const double x0 = 0.3 + 5.0 * sinB, y0 = 0.2 + 5.0 * cosB;
    for (const double offset : offsets)
        EXPECT_GE(section->GetPointAt(5.0, offset, 1e-9, 1e-9), 0) << offset;
    for (std::int64_t k = 0; k < section->GetPointCount(); ++k) {
        const PTPROF& point = section->GetPoint(k);
        EXPECT_GE(point.offset, -2.0);
        EXPECT_LE(point.offset, 1.5);
        EXPECT_NEAR(point.elevation, SectionsGround(x0 + point.offset * cosB, y0 - point.offset * sinB) + 0.25, 1e-9);
    }
}

TEST_F(KxDtmSectionsTest, ACutAlongAColumnOfModelPointsKeepsBothEnds)
{
    // An alignment running east along y = 2.5: its cross section at station 4 is the grid column x = 3, offsets
    // from -6.5 (north end) to 2.5 (south end) by hand.
    const KxAxis east(QStringLiteral("E"), {KxPoint(-1.0, 2.5), KxPoint(10.5, 2.5)});
    std::unique_ptr<KxProfile> section = grid.facade.InterpolateCrossSection(
        nullptr, east, 4.0, 4.0, {}, kSectionsAllKinds, 0, nullptr, 0.0, 0, grid.feedback, 0.0, 100.0);
    ASSERT_TRUE(section);
    const std::int64_t n = section->GetPointCount();
    ASSERT_GE(n, 10);
    EXPECT_NEAR(section->GetPoint(0).offset, -6.5, 1e-9);
    EXPECT_NEAR(section->GetPoint(n - 1).offset, 2.5, 1e-9);
    for (int j = 0; j <= 9; ++j)
        EXPECT_GE(section->GetPointAt(4.0, 2.5 - j, 1e-9, 1e-9), 0) << "grid point (3, " << j << ")";
}

TEST_F(KxDtmSectionsTest, TheHiddenSwitchLeavesHiddenLinesAndPositionsOut)
{
    // Lines inside the square 4..6 x 4..6 hidden as a hole; the cross section at station 4 of an alignment along
    // y = 5 runs down x = 4.8 through it (offsets -4..5; the hole between offsets -1 and 1).
    SectionsMarkLines(*grid.facade.GetDtmBase(), [](const KxPoint& a, const KxPoint& b) -> std::int64_t {
        const auto in = [](const KxPoint& p) { return p.x >= 4 && p.x <= 6 && p.y >= 4 && p.y <= 6; };
        return in(a) && in(b) ? KxDtmCore::kInHole : 0;
    });
    const KxAxis east(QStringLiteral("E"), {KxPoint(0.8, 5.0), KxPoint(9.0, 5.0)});
    const std::vector<double> offsets{-4.0, 0.3, 5.0};
    for (const int hidden : {0, 1}) {
        std::unique_ptr<KxProfile> section = grid.facade.InterpolateCrossSection(
            nullptr, east, 4.0, 4.0, offsets, kSectionsAllKinds, hidden, nullptr, 0.0, 0, grid.feedback, 0.0, 100.0);
        ASSERT_TRUE(section);
        int inHole = 0;
        for (std::int64_t k = 0; k < section->GetPointCount(); ++k)
            inHole += std::fabs(section->GetPoint(k).offset) < 1.0 - 1e-9 ? 1 : 0;
        if (hidden) {
            EXPECT_EQ(inHole, 0);
        }
        else
            EXPECT_GE(inHole, 2) << "the hidden lines and the offset 0.3 inside the hole";
        EXPECT_EQ(section->GetPointAt(4.0, 0.3, 1e-9, 1e-9) >= 0, hidden == 0);
    }
}

TEST_F(KxDtmSectionsTest, WithoutOffsetsAConcaveBorderLimitsTheSectionToThePartNearestTheAlignment)
{
    // The outer border runs round a U: the hull with the notch 3..6 x 3..9 cut out of its top (the notch's lines
    // hidden outside). An alignment north along x = 7.5 gets cross sections along rows of the grid.
    SectionsMarkLines(*grid.facade.GetDtmBase(), [](const KxPoint& a, const KxPoint& b) -> std::int64_t {
        const double mx = 0.5 * (a.x + b.x), my = 0.5 * (a.y + b.y);
        const bool notchSide = (a.x == b.x && (a.x == 3 || a.x == 6) && my > 3) ||
                               (a.y == b.y && a.y == 3 && mx > 3 && mx < 6);
        const bool inNotch = mx > 3 && mx < 6 && my > 3;
        const bool hullSide = (a.x == b.x && (a.x == 0 || a.x == 9)) || (a.y == b.y && (a.y == 0 || a.y == 9));
        if (notchSide || (hullSide && !inNotch))
            return KxDtmCore::kOuterBorder;
        return inNotch ? KxDtmCore::kOutside : 0;
    });
    const KxAxis north(QStringLiteral("N"), {KxPoint(7.5, 0.0), KxPoint(7.5, 9.0)});
    struct Case
    {
        const char* what;
        double station;
        int hidden;
        double first, last;
    };
    // By hand: the row y = 6.5 crosses the border at x = 0, 3, 6 and 9 (offsets -7.5, -4.5, -1.5, 1.5), the pair
    // -1.5, 1.5 lies round the alignment; the row y = 1.5 crosses it at x = 0 and 9 only.
    const Case cases[] = {
        {"four crossings, hidden switch on", 6.5, 1, -1.5, 1.5},
        {"four crossings, hidden switch off", 6.5, 0, -7.5, 1.5},
        {"two crossings, hidden switch on", 1.5, 1, -7.5, 1.5},
    };
    for (const Case& c : cases) {
        std::unique_ptr<KxProfile> section = grid.facade.InterpolateCrossSection(
            nullptr, north, c.station, c.station, {}, kSectionsAllKinds, c.hidden, nullptr, 0.0, 0, grid.feedback,
            0.0, 100.0);
        ASSERT_TRUE(section) << c.what;
        EXPECT_NEAR(section->GetPoint(0).offset, c.first, 1e-9) << c.what;
        EXPECT_NEAR(section->GetPoint(section->GetPointCount() - 1).offset, c.last, 1e-9) << c.what;
    }
}

TEST_F(KxDtmSectionsTest, AChosenKindOfLinesOnlyIsCut)
{
    // Only breaklines: one breakline (the grid row y = 4 from x = 2 to 3) crossed by the section along x = 2.4.
    KxDtmBase& model = *grid.facade.GetDtmBase();
    const std::int64_t a = model.GetNearestPoint(2.0, 4.0, 1e-6) + 1, b = model.GetNearestPoint(3.0, 4.0, 1e-6) + 1;
    ASSERT_EQ(model.SetLineInfoAt(a, b, KxDtmCore::kBreakLine, nullptr), 1);
    const KxAxis east(QStringLiteral("E"), {KxPoint(0.0, 7.0), KxPoint(9.0, 7.0)});
    const int breaklinesOnly[4] = {0, 0, 1, 0};
    // Station 2.4: the cut x = 2.4 meets the breakline at offset 3 (y = 7 - 3 = 4); the given offset 1 adds a point.
    std::unique_ptr<KxProfile> section = grid.facade.InterpolateCrossSection(
        nullptr, east, 2.4, 2.4, {-1.0, 1.0, 5.0}, breaklinesOnly, 0, nullptr, 0.0, 0, grid.feedback, 0.0, 100.0);
    ASSERT_TRUE(section);
    ASSERT_EQ(section->GetPointCount(), 4);
    EXPECT_GE(section->GetPointAt(2.4, 3.0, 1e-9, 1e-9), 0);
    EXPECT_NEAR(section->GetPoint(2).elevation, SectionsGround(2.4, 4.0), 1e-9);
}

TEST_F(KxDtmSectionsTest, NoCrossSectionWhereTheAlignmentOrTheModelGivesNone)
{
    // Before the alignment's start with mode 0; a cut far away from the model; a model that is not valid.
    EXPECT_FALSE(grid.facade.InterpolateCrossSection(nullptr, oblique, -1.0, -1.0, {}, kSectionsAllKinds, 0, nullptr,
                                                     0.0, 0, grid.feedback, 0.0, 100.0));
    EXPECT_TRUE(grid.facade.InterpolateCrossSection(nullptr, oblique, -0.1, -0.1, {}, kSectionsAllKinds, 0, nullptr,
                                                    0.0, 1, grid.feedback, 0.0, 100.0));
    const KxAxis far(QStringLiteral("F"), {KxPoint(100.0, 100.0), KxPoint(110.0, 100.0)});
    EXPECT_FALSE(grid.facade.InterpolateCrossSection(nullptr, far, 5.0, 5.0, {}, kSectionsAllKinds, 0, nullptr, 0.0,
                                                     0, grid.feedback, 0.0, 100.0));
    KxPointArray store(10, 0);
    KxDtmFacade empty(&store);
    EXPECT_FALSE(empty.InterpolateCrossSection(nullptr, oblique, 5.0, 5.0, {0.0, 1.0}, kSectionsAllKinds, 0, nullptr,
                                               0.0, 0, grid.feedback, 0.0, 100.0));
}

TEST_F(KxDtmSectionsTest, ProgressRunsInItsSpanAndAStopGivesNone)
{
    KxRecordingFeedback feedback;
    ASSERT_TRUE(grid.facade.InterpolateCrossSection(nullptr, oblique, 5.0, 5.0, {-1.0, 1.0}, kSectionsAllKinds, 0,
                                                    nullptr, 0.0, 0, feedback, 20.0, 40.0));
    ASSERT_FALSE(feedback.Percents().isEmpty());
    for (const double percent : feedback.Percents()) {
        EXPECT_GE(percent, 20.0);
        EXPECT_LE(percent, 60.0);
    }
    EXPECT_EQ(feedback.Percents().back(), 60.0);
    for (const int stopAt : {1, 2}) {
        KxRecordingFeedback stopping;
        stopping.StopAtProgress(stopAt);
        EXPECT_FALSE(grid.facade.InterpolateCrossSection(nullptr, oblique, 5.0, 5.0, {-1.0, 1.0}, kSectionsAllKinds,
                                                         0, nullptr, 0.0, 0, stopping, 20.0, 40.0));
        int success = -7;
        KxRecordingFeedback stoppingProfile;
        stoppingProfile.StopAtProgress(stopAt);
        EXPECT_FALSE(grid.facade.InterpolateProfile(nullptr, oblique, {}, 1.0, kSectionsAllKinds, 0, nullptr, 0.0, 0,
                                                    stoppingProfile, 0.0, 100.0, &success));
        EXPECT_EQ(success, 0);
    }
}

TEST_F(KxDtmSectionsTest, ALongProfileCrossesEveryModelLineAlongTheParallel)
{
    int success = -7;
    std::unique_ptr<KxProfile> profile = grid.facade.InterpolateProfile(
        nullptr, oblique, {}, 1.0, kSectionsAllKinds, 0, nullptr, 0.0, 0, grid.feedback, 0.0, 100.0, &success);
    ASSERT_TRUE(profile);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(profile->GetType(), KxProfile::kLongSection);
    EXPECT_EQ(profile->GetAxisDist(), 1.0);
    EXPECT_EQ(profile->GetAxis(), &oblique) << "a long profile without collection holds its alignment";
    // The parallel at offset 1 starts at (0.3 + cos b, 0.2 - sin b) and runs along (sin b, cos b).
    const double px = 0.3 + cosB, py = 0.2 - sinB;
    const std::int64_t n = profile->GetPointCount();
    EXPECT_EQ(n, SectionsCrossingLines(*grid.facade.GetDtmBase(), px, py, sinB, cosB));
    for (std::int64_t k = 0; k < n; ++k) {
        const PTPROF& point = profile->GetPoint(k);
        EXPECT_EQ(point.offset, 1.0);
        EXPECT_NEAR(point.elevation, SectionsGround(px + point.station * sinB, py + point.station * cosB), 1e-9) << k;
        if (k > 0) {
            EXPECT_GT(point.station, profile->GetPoint(k - 1).station);
        }
    }
    // python3: the parallel enters the square at station 0.882887224604 (y = 0) and leaves it at 10.509269913251
    // (x = 9).
    EXPECT_NEAR(profile->GetPoint(0).station, 0.882887224604, 1e-9);
    EXPECT_NEAR(profile->GetPoint(n - 1).station, 10.509269913251, 1e-9);
}

TEST_F(KxDtmSectionsTest, ALongProfileSkipsStationsOffTheAlignmentWithMode0AndExtrapolatesThemWithMode1)
{
    // An alignment inside the model from (2.1, 1.3) to (7.6, 5.9), 7.170076708 m long: stations -1 and 7.5 lie off
    // it, at (1.333, 0.658) and (7.853, 6.112) by hand, both over the model.
    const KxAxis inner(QStringLiteral("I"), {KxPoint(2.1, 1.3), KxPoint(7.6, 5.9)});
    const double length = std::hypot(5.5, 4.6), s = 5.5 / length, c = 4.6 / length;
    const std::vector<double> stations{-1.0, 2.0, 7.5};
    for (const int mode : {0, 1}) {
        int success = -7;
        std::unique_ptr<KxProfile> profile = grid.facade.InterpolateProfile(
            nullptr, inner, stations, 0.0, kSectionsAllKinds, 0, nullptr, 0.0, mode, grid.feedback, 0.0, 100.0,
            &success);
        ASSERT_TRUE(profile);
        EXPECT_EQ(success, 1);
        EXPECT_GE(profile->GetPointAt(2.0, 0.0, 1e-9, 1e-9), 0);
        for (const double off : {-1.0, 7.5}) {
            const std::int64_t at = profile->GetPointAt(off, 0.0, 1e-9, 1e-9);
            EXPECT_EQ(at >= 0, mode == 1) << "station " << off << " mode " << mode;
            if (at >= 0) {
                EXPECT_NEAR(profile->GetPoint(at).elevation, SectionsGround(2.1 + off * s, 1.3 + off * c), 1e-9);
            }
        }
        EXPECT_GT(profile->GetPointCount(), 5);
    }
}

TEST_F(KxDtmSectionsTest, AGivenStationOnACrossingAddsNoSecondPoint)
{
    // Along y = 2.5 eastwards from x = 0: the grid line x = 3 is crossed at station 3, which is also given.
    const KxAxis east(QStringLiteral("E"), {KxPoint(0.0, 2.5), KxPoint(9.0, 2.5)});
    int success = 0;
    std::unique_ptr<KxProfile> withStation = grid.facade.InterpolateProfile(
        nullptr, east, {0.0, 3.0, 9.0}, 0.0, kSectionsAllKinds, 0, nullptr, 0.0, 0, grid.feedback, 0.0, 100.0,
        &success);
    std::unique_ptr<KxProfile> without = grid.facade.InterpolateProfile(
        nullptr, east, {0.0, 9.0}, 0.0, kSectionsAllKinds, 0, nullptr, 0.0, 0, grid.feedback, 0.0, 100.0, &success);
    ASSERT_TRUE(withStation && without);
    EXPECT_EQ(withStation->GetPointCount(), without->GetPointCount());
    std::int64_t atThree = 0;
    for (std::int64_t k = 0; k < withStation->GetPointCount(); ++k)
        atThree += std::fabs(withStation->GetPoint(k).station - 3.0) < 1e-6 ? 1 : 0;
    EXPECT_EQ(atThree, 1);
}

TEST_F(KxDtmSectionsTest, ALongProfileMissingTheModelGivesNoneAndLeavesSuccessAlone)
{
    const KxAxis far(QStringLiteral("F"), {KxPoint(100.0, 100.0), KxPoint(110.0, 100.0)});
    int success = -7;
    EXPECT_FALSE(grid.facade.InterpolateProfile(nullptr, far, {}, 0.0, kSectionsAllKinds, 0, nullptr, 0.0, 0,
                                                grid.feedback, 0.0, 100.0, &success));
    EXPECT_EQ(success, -7);
}
} // namespace
