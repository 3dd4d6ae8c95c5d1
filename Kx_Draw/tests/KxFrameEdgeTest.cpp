// The sheet edge of a plan frame against hand-calculated positions: fold marks for folding to A4 (odd panels from
// the binding line, the last one R8 wide, the remainder split in two), the horizontal and corner fold marks by the
// cut height, the frame corners with their own pen, the margin title in the binding margin, and the plan data of the
// margin. Layout of the fixture: R4 = R7 = 0.5, R2 = 2.5, R1 = 1.0, R5 = R6 = 0.5, R11 = 2.5, R9 = 0.5.

#include "KxFrameTestSupport.h"

#include "geometry/KxRect.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxFrameEdge.h"
#include "sheet/KxParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace kxframetest;

namespace kxframeedgetest
{
/// The x of every fold stroke that rises from the bottom cut edge (y = R7 = 0.5 up to R7 + R9 = 1.0).
std::vector<double> FoldXs(const KxDrawBase& sheet)
{
    std::vector<double> xs;
    for (const Polyline& line : WithPen(Polylines(sheet), kCutCorner)) {
        if (line.points.size() != 2) continue;
        const Pt a = line.points[0], b = line.points[1];
        if (std::fabs(a.x - b.x) < 1e-12 && std::fabs(a.y - 0.5) < 1e-12 && std::fabs(b.y - 1.0) < 1e-12)
            xs.push_back(a.x);
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

class KxFrameEdgeTest : public ::testing::Test
{
protected:
    void SetUp() override { InitFrame(params); }
    KxParams params{KxParams::kPlanFrame};
    KxDrawSheet sheet{60.0, 50.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen")};
};
} // namespace kxframeedgetest

using namespace kxframeedgetest;

TEST_F(KxFrameEdgeTest, VerticalFoldsLeaveOddPanelsAndSplitTheRemainder)
{
    // W = R2 + w + R1 = 3.5 + w; W - R11 = 36 (3.6 R8) and 46 (4.6 R8) with R8 = 10. Marks from the binding line
    // at x = R4 + R11 = 3: N = 3 gives R8, 2 R8 and the remainder 6 in two halves; N = 4 puts R8 + 6 in two halves.
    const struct
    {
        double w;
        std::vector<double> marks;
    } cases[] = {
        {35.0, {10.0, 20.0, 23.0, 26.0}}, {45.0, {10.0, 20.0, 28.0, 36.0, 46.0}}, {33.5, {10.0, 20.0, 22.25, 24.5}}};
    for (const auto& c : cases) {
        KxDrawSheet drawn{60.0, 50.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen")};
        InitFrame(params, c.w, 30.0);
        params.SetValue(7, 10.0);
        ASSERT_EQ(KxFrameEdge::DrawFrame(drawn, QString(), params), 1);
        const std::vector<double> xs = FoldXs(drawn);
        ASSERT_EQ(xs.size(), c.marks.size()) << "w = " << c.w;
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i] - 3.0, c.marks[i], 1e-9) << "w = " << c.w;
    }
}

TEST_F(KxFrameEdgeTest, HorizontalAndCornerFoldMarksFollowTheCutHeight)
{
    // H = h + 1, H - R7 = h + 0.5: up to 29.7 nothing, above it the corner mark at 11.5, from 59.4 at 10.5; the
    // horizontal marks at R7 + 29.7 k while below H - R7.
    const struct
    {
        double h;
        int horizontal;
        double corner; // 0: none
    } cases[] = {{29.2, 0, 0.0}, {40.0, 1, 11.5}, {58.9, 1, 10.5}, {60.0, 2, 10.5}};
    for (const auto& c : cases) {
        KxDrawSheet drawn{60.0, 70.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen")};
        InitFrame(params, 40.0, c.h);
        ASSERT_EQ(KxFrameEdge::DrawFrame(drawn, QString(), params), 1);
        const double top = 0.5 + c.h + 1.0;
        int horizontal = 0;
        std::vector<Pt> corners;
        for (const Polyline& line : WithPen(Polylines(drawn), kCutCorner)) {
            if (line.points.size() != 2) continue;
            const Pt a = line.points[0], b = line.points[1];
            if (std::fabs(a.x - 0.5) < 1e-12 && std::fabs(b.x - 1.0) < 1e-12 && std::fabs(a.y - b.y) < 1e-12) {
                EXPECT_NEAR(std::fmod(a.y - 0.5, 29.7), 0.0, 1e-9) << "h = " << c.h;
                ++horizontal;
            }
            if (std::fabs(a.y - top) < 1e-12 && std::fabs(b.y - (top - 0.5)) < 1e-12 &&
                std::fabs(b.x - (a.x - 0.5)) < 1e-12)
                corners.push_back(a);
        }
        EXPECT_EQ(horizontal, c.horizontal) << "h = " << c.h;
        ASSERT_EQ(corners.size(), c.corner > 0.0 ? 1u : 0u) << "h = " << c.h;
        if (c.corner > 0.0) {
            EXPECT_NEAR(corners[0].x, 0.5 + c.corner, 1e-12) << "h = " << c.h;
        }
    }
}

TEST_F(KxFrameEdgeTest, FrameCornersTakeTheirOwnPenAndTheEdgesRunBetweenThem)
{
    params.SetValue(16, 1.0); // R17 corner length
    ASSERT_EQ(KxFrameEdge::DrawFrame(sheet, QString(), params), 1);
    const std::vector<std::vector<Pt>> corners = {{{4, 1}, {3, 1}, {3, 2}},
                                                  {{3, 30}, {3, 31}, {4, 31}},
                                                  {{42, 31}, {43, 31}, {43, 30}},
                                                  {{43, 2}, {43, 1}, {42, 1}}};
    const std::vector<std::vector<Pt>> edges = {
        {{3, 2}, {3, 30}}, {{4, 31}, {42, 31}}, {{43, 30}, {43, 2}}, {{42, 1}, {4, 1}}};
    const auto expect = [](const std::vector<Polyline>& actual, const std::vector<std::vector<Pt>>& expected,
                           const char* what) {
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (size_t i = 0; i < actual.size(); ++i) {
            ASSERT_EQ(actual[i].points.size(), expected[i].size()) << what << " " << i;
            for (size_t k = 0; k < expected[i].size(); ++k) {
                EXPECT_NEAR(actual[i].points[k].x, expected[i][k].x, 1e-12) << what << " " << i << "/" << k;
                EXPECT_NEAR(actual[i].points[k].y, expected[i][k].y, 1e-12) << what << " " << i << "/" << k;
            }
        }
    };
    const std::vector<Polyline> lines = Polylines(sheet);
    expect(WithPen(lines, kCorner), corners, "corners");
    expect(WithPen(lines, kEdge), edges, "edges");

    KxDrawSheet plain{60.0, 50.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen")};
    params.SetValue(17, kOff); // a corner pen of -1 makes the corner length 0
    ASSERT_EQ(KxFrameEdge::DrawFrame(plain, QString(), params), 1);
    double length = 0.0;
    for (const Polyline& line : WithPen(Polylines(plain), kEdge))
        length += line.Length();
    EXPECT_NEAR(length, 2.0 * (40.0 + 30.0), 1e-9);
}

TEST_F(KxFrameEdgeTest, CutEdgeRunsRoundTheSheetWithCornerAndSidePens)
{
    ASSERT_EQ(KxFrameEdge::DrawFrame(sheet, QString(), params), 1);
    // W = 43.5, H = 31 from (0.5, 0.5); R10 = 2 of each corner with R12, the sides between with R13.
    double corner = 0.0, side = 0.0;
    for (const Polyline& line : WithPen(Polylines(sheet), kCutCorner))
        if (line.points.size() == 3) corner += line.Length();
    for (const Polyline& line : WithPen(Polylines(sheet), kCutSide))
        side += line.Length();
    EXPECT_NEAR(corner, 8 * 2.0, 1e-9);
    EXPECT_NEAR(side, 2.0 * (43.5 + 31.0) - 16.0, 1e-9);
    const std::vector<Polyline> binding = WithPen(Polylines(sheet), kBinding);
    ASSERT_EQ(binding.size(), 1u);
    EXPECT_NEAR(binding[0].points[0].x, 3.0, 1e-12);
    EXPECT_NEAR(binding[0].points[0].y, 31.5, 1e-12);
    EXPECT_NEAR(binding[0].points[1].y, 0.5, 1e-12);
}

TEST_F(KxFrameEdgeTest, WithoutCutPensThereIsNoEdgeNoBindingLineAndNoFoldMark)
{
    params.SetValue(11, kOff);
    params.SetValue(12, kOff);
    ASSERT_EQ(KxFrameEdge::DrawFrame(sheet, QString(), params), 1);
    const std::vector<Polyline> lines = Polylines(sheet);
    EXPECT_TRUE(WithPen(lines, kBinding).empty());
    EXPECT_TRUE(WithPen(lines, kCutSide).empty());
    EXPECT_TRUE(FoldXs(sheet).empty());
    EXPECT_EQ(WithPen(lines, kEdge).size(), 4u) << "the plan frame stays";
}

TEST_F(KxFrameEdgeTest, TooSmallANetSizeDrawsNothing)
{
    params.SetValue(20, -0.05);
    EXPECT_EQ(KxFrameEdge::DrawFrame(sheet, QStringLiteral("A|B|C"), params), 0);
    EXPECT_EQ(sheet.GetElements(), nullptr);
}

TEST_F(KxFrameEdgeTest, MarginTitleStandsInTheBindingMarginWhenItFits)
{
    // R23 = 3.5 mm: the lines at R4 + R11 - 1.7 R23 k (k = 1, 2, 3), the third one only when R11 > 3.4 R23.
    const struct
    {
        double r11;
        std::vector<double> xs;
    } cases[] = {{2.5, {2.405, 1.81, 1.215}}, {1.0, {0.905, 0.31}}, {0.5, {}}};
    for (const auto& c : cases) {
        KxDrawSheet drawn{60.0, 50.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen")};
        params.SetValue(10, c.r11);
        ASSERT_EQ(KxFrameEdge::DrawFrame(drawn, QStringLiteral("Nord|Rahmen für: Plan|Parameter"), params), 1);
        const std::vector<Text> texts = Texts(drawn);
        ASSERT_EQ(texts.size(), c.xs.size()) << "R11 = " << c.r11;
        const char* parts[] = {"Nord", "Rahmen für: Plan", "Parameter"};
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, QString::fromUtf8(parts[i]));
            EXPECT_NEAR(texts[i].x, c.xs[i], 1e-12);
            EXPECT_NEAR(texts[i].y, 31.0, 1e-12);
            EXPECT_NEAR(texts[i].angle, -90.0, 1e-12);
            EXPECT_NEAR(texts[i].height, 0.35, 1e-12);
            EXPECT_EQ(Colour(texts[i].pen), Colour(kTitle));
        }
    }
}

TEST_F(KxFrameEdgeTest, PlanDataGiveRotationAndTheWorldCornerOfThePlacement)
{
    KxDrawSheet plan{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    const double start[8] = {1000.0, 5000.0, 0.2, 0.0, 0.0, 0.2, 42.0, 29.7};
    plan.Start(start, 0, 0, 1);
    // 30 degrees are 33.3333 gon; (10, 20) cm on the plan at 1:500 lie 50 m east and 100 m north of its origin.
    const double trans[6] = {0.0, 0.0, 0.2 * std::cos(M_PI / 6), 0.2 * std::sin(M_PI / 6), 0.0, 0.0};
    ASSERT_EQ(KxFrameEdge::DrawMargin(sheet, params, trans, plan, KxRect(10.0, 20.0, 30.0, 40.0)), 1);
    const std::vector<Text> texts = Texts(sheet);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, QStringLiteral("D=33.3333 gon"));
    EXPECT_EQ(texts[1].text, QStringLiteral("H=5100.000"));
    EXPECT_EQ(texts[2].text, QStringLiteral("R=1050.000"));
    // x = R4 + 0.1, y from R7 + 0.4 R25 in steps of 1.4 R25 (R25 = 1.8 mm).
    const double ys[] = {0.572, 0.824, 1.076};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(texts[i].x, 0.6, 1e-12);
        EXPECT_NEAR(texts[i].y, ys[i], 1e-12);
        EXPECT_NEAR(texts[i].height, 0.18, 1e-12);
    }
}
