// KxTrimCut: crossings of a line with a cutting edge prolonged along its end tangents, the span a click chooses
// and the parts that remain with their cut heights, and the crossing an extension ends at. Expected crossings,
// stations and heights come from shapely and numpy: tests/data/measure/trim_oracle.py (its printed rows are the
// tables below).

#include "measure/KxTrimCut.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace kxtrimcuttest
{
struct TrimCutCrossing
{
    double x, y, lineStation, edgeStation, lineHeight, edgeHeight;
};

// trim_oracle.py, "trim": the line crossed twice by the edge and once by its prolongation after the end.
const TrimCutCrossing kTrimCrossings[] = {
    {2.29787234042553, 0.574468085106383, 2.36859259344055, 3.58685795964084, 2.14893617021307, 11.1914893617023},
    {3.70909090909091, 0.927272727272727, 3.82324339829938, 8.42040125121093, 2.85454545454515, 12.6909090909093},
    {11.5555555555556, 0.333333333333333, 12.392576578537, 19.4458547228387, 5.5555555555564, 21.4074074074082},
};
// trim_oracle.py, "extend of the short line": the middle crossing lies on the line itself.
const TrimCutCrossing kExtendCrossings[] = {
    {2.23728813559322, -0.152542372881356, -0.777816535972306, 2.85732752717195, 4.23728813559271, 10.9491525423732},
    {15.0000000000009, 2.40000000000009, 12.237646832622, 23.462732694843, 16.9999999999993, 26.0000000000005},
};
constexpr double kOracle = 1e-9;

using TrimCutPoints = std::vector<std::array<double, 3>>;

TrimCutPoints TrimCutVertices(const tagDRAWDESC* e)
{
    std::vector<tagPOLYVERTEX> list;
    KxDrawBase::GetVerticesOfPolyline(e, list, 1);
    TrimCutPoints points;
    for (const tagPOLYVERTEX& v : list)
        points.push_back({v.x, v.y, v.z});
    return points;
}

void ExpectAt(const std::array<double, 3>& v, double x, double y, const char* what)
{
    EXPECT_NEAR(v[0], x, kOracle) << what;
    EXPECT_NEAR(v[1], y, kOracle) << what;
}

class KxTrimCutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sheet.SetLayers(&layers);
        const double params[8] = {0.0, 0.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
        sheet.Start(params, 0, 1, 1);
        layer = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("GRENZE"), 1), 0);
    }
    void TearDown() override
    {
        for (tagDRAWDESC* e : made)
            KxDrawBase::FreeElement(e);
    }

    tagDRAWDESC* Line(const TrimCutPoints& points)
    {
        std::vector<tagPOLYVERTEX> list;
        for (const auto& p : points) {
            tagPOLYVERTEX v;
            v.x = p[0];
            v.y = p[1];
            v.z = p[2];
            list.push_back(v);
        }
        tagDRAWDESC* e = KxDrawBase::CreateItemFromVertices(list, kDrawPolyline, 0);
        e->pLayer = layer;
        e->dwPen = kPenInfo | 0x00123456u;
        made.push_back(e);
        return e;
    }
    tagDRAWDESC* TrimLine() { return Line({{0, 0, 1}, {4, 1, 3}, {8, -1, 2}, {12, 0.5, 6}}); }
    tagDRAWDESC* Edge() { return Line({{2, -3, 10}, {2.5, 3, 12}, {6, -3, 14}, {9, -1.2, 18}}); }

    KxLayers layers{1};
    KxLayer* layer = nullptr;
    KxDrawSheet sheet{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    std::vector<tagDRAWDESC*> made;
};

TEST_F(KxTrimCutTest, CrossingsWithTheProlongedEdgeEqualTheOracleInLineOrder)
{
    tagDRAWDESC* edge = Edge();
    KxTrimCut cut(&sheet, TrimLine(), edge, 1.0, 0.25, 1, 1, KxTrimCut::kHeightOfLine, 0);
    ASSERT_EQ(cut.Calculate(), 3);
    for (std::size_t i = 0; i < 3; ++i) {
        const TrimCutCrossing& c = kTrimCrossings[i];
        const auto k = static_cast<std::int64_t>(i);
        EXPECT_NEAR(cut.GetX()[i], c.x, kOracle) << i;
        EXPECT_NEAR(cut.GetY()[i], c.y, kOracle) << i;
        EXPECT_NEAR(cut.GetLineStations()[i], c.lineStation, kOracle) << i;
        EXPECT_NEAR(cut.GetEdgeStations()[i], c.edgeStation, kOracle) << i;
        EXPECT_NEAR(cut.GetHeightAt(KxTrimCut::kLine, k), c.lineHeight, kOracle) << i;
        EXPECT_NEAR(cut.GetHeightAt(KxTrimCut::kEdge, k), c.edgeHeight, kOracle) << i << " continued past the edge";
    }
    EXPECT_EQ(cut.GetSegmentAfter(KxTrimCut::kEdge, 0), 1);
    EXPECT_EQ(cut.GetSegmentAfter(KxTrimCut::kEdge, 2), -2) << "on the prolongation after the edge's end";
    EXPECT_EQ(cut.GetSegmentAfter(KxTrimCut::kLine, 1), 1);
    EXPECT_EQ(cut.GetSegmentAfter(KxTrimCut::kLine, 2), 3);
}

TEST_F(KxTrimCutTest, TheClickChoosesTheSpanAndThePartsThatRemain)
{
    const auto& c = kTrimCrossings;
    const struct
    {
        double clickX, clickY;
        std::int64_t span;
        TrimCutPoints before;  // (x, y) of the kept-before part's vertices; empty: none
        TrimCutPoints removed; // of the removed span
        TrimCutPoints after;   // of the kept-after part; empty: none
    } cases[] = {
        {1.0, 0.2, 0, {}, {{0, 0, 0}, {c[0].x, c[0].y, 0}}, {{c[0].x, c[0].y, 0}, {4, 1, 0}, {8, -1, 0}, {12, 0.5, 0}}},
        {3.0,
         0.8,
         1,
         {{0, 0, 0}, {c[0].x, c[0].y, 0}},
         {{c[0].x, c[0].y, 0}, {c[1].x, c[1].y, 0}},
         {{c[1].x, c[1].y, 0}, {4, 1, 0}, {8, -1, 0}, {12, 0.5, 0}}},
        // Between the second and third crossing: the two stretches before the second stay one element.
        {8.0,
         -0.9,
         2,
         {{0, 0, 0}, {c[0].x, c[0].y, 0}, {c[1].x, c[1].y, 0}},
         {{c[1].x, c[1].y, 0}, {4, 1, 0}, {8, -1, 0}, {c[2].x, c[2].y, 0}},
         {{c[2].x, c[2].y, 0}, {12, 0.5, 0}}},
        {11.9,
         0.5,
         3,
         {{0, 0, 0}, {c[0].x, c[0].y, 0}, {c[1].x, c[1].y, 0}, {4, 1, 0}, {8, -1, 0}, {c[2].x, c[2].y, 0}},
         {{c[2].x, c[2].y, 0}, {12, 0.5, 0}},
         {}},
    };
    tagDRAWDESC* edge = Edge();
    tagDRAWDESC* line = TrimLine();
    for (const auto& t : cases) {
        KxTrimCut cut(&sheet, line, edge, t.clickX, t.clickY, 1, 1, KxTrimCut::kHeightOfLine, 0);
        ASSERT_EQ(cut.Calculate(), 3) << t.span;
        EXPECT_EQ(cut.GetSpan(), t.span);
        const std::pair<const TrimCutPoints*, const tagDRAWDESC*> parts[] = {
            {&t.before, cut.GetKeptBefore()}, {&t.removed, cut.GetRemovedSpan()}, {&t.after, cut.GetKeptAfter()}};
        for (const auto& [want, got] : parts) {
            if (want->empty()) {
                EXPECT_EQ(got, nullptr) << t.span;
                continue;
            }
            ASSERT_NE(got, nullptr) << t.span;
            const TrimCutPoints v = TrimCutVertices(got);
            ASSERT_EQ(v.size(), want->size()) << t.span;
            for (std::size_t i = 0; i < v.size(); ++i)
                ExpectAt(v[i], (*want)[i][0], (*want)[i][1], "vertex");
        }
        EXPECT_EQ(cut.GetRebuiltAfter() != nullptr, !t.after.empty());
        if (cut.GetKeptBefore()) {
            const TrimCutPoints v = TrimCutVertices(cut.GetKeptBefore());
            EXPECT_DOUBLE_EQ(v.front()[2], 1.0) << "the line's first height";
            EXPECT_NEAR(v.back()[2], c[t.span - 1].lineHeight, kOracle) << "cut height at the crossing before";
            EXPECT_EQ(cut.GetKeptBefore()->pLayer, layer);
            EXPECT_EQ(cut.GetKeptBefore()->dwPen, line->dwPen);
        }
        if (cut.GetRebuiltAfter()) {
            const TrimCutPoints v = TrimCutVertices(cut.GetRebuiltAfter());
            EXPECT_NEAR(v.front()[2], c[t.span].lineHeight, kOracle) << "cut height at the crossing after";
            EXPECT_DOUBLE_EQ(v.back()[2], 6.0);
            EXPECT_EQ(cut.GetRebuiltAfter()->pLayer, layer);
        }
    }
}

TEST_F(KxTrimCutTest, CutHeightsFollowTheChosenSource)
{
    const struct
    {
        int interpolate, source;
        double expected;
    } cases[] = {
        {0, KxTrimCut::kHeightOfLine, 0.0},
        {0, KxTrimCut::kMeanHeight, 0.0},
        {1, KxTrimCut::kHeightOfLine, kTrimCrossings[1].lineHeight},
        {1, KxTrimCut::kHeightOfEdge, kTrimCrossings[1].edgeHeight},
        {1, KxTrimCut::kMeanHeight, (kTrimCrossings[1].lineHeight + kTrimCrossings[1].edgeHeight) / 2},
    };
    tagDRAWDESC* edge = Edge();
    tagDRAWDESC* line = TrimLine();
    for (const auto& t : cases) {
        KxTrimCut cut(&sheet, line, edge, 3.0, 0.8, 1, t.interpolate, t.source, 0);
        ASSERT_EQ(cut.Calculate(), 3);
        ASSERT_EQ(cut.GetSpan(), 1);
        EXPECT_NEAR(cut.GetCutHeight(1), t.expected, kOracle) << t.interpolate << " " << t.source;
        EXPECT_NEAR(TrimCutVertices(cut.GetRebuiltAfter()).front()[2], t.expected, kOracle);
    }
}

TEST_F(KxTrimCutTest, ALineTouchingTheEdgeOnlyAtAnEndVertexCannotBeTrimmed)
{
    // (4.25, 0) lies on the edge's second segment; the rest of the line keeps clear of the edge.
    KxTrimCut cut(&sheet, Line({{4.25, 0, 0}, {7, 1, 0}}), Edge(), 6.0, 0.7, 1, 0, 0, 0);
    EXPECT_EQ(cut.Calculate(), 0);
    EXPECT_EQ(cut.GetRemovedSpan(), nullptr);
    EXPECT_EQ(cut.GetKeptAfter(), nullptr);
}

TEST_F(KxTrimCutTest, AResetLineFindsItsRemainingCrossingsOnTheNewElement)
{
    tagDRAWDESC* edge = Edge();
    tagDRAWDESC* line = TrimLine();
    KxTrimCut first(&sheet, line, edge, 3.0, 0.8, 1, 1, KxTrimCut::kHeightOfLine, 0);
    KxTrimCut second(&sheet, line, edge, 8.0, -0.9, 1, 1, KxTrimCut::kHeightOfLine, 1);
    ASSERT_EQ(first.Calculate(), 3);
    ASSERT_EQ(second.Calculate(), 3);
    EXPECT_EQ(second.GetSpan(), 2);
    // The first trim leaves the part after its span as a new element; the second now works on that one.
    EXPECT_EQ(second.Reset(first.GetRebuiltAfter(), first.GetKeptAfter()), 1);
    EXPECT_EQ(second.GetLine(), first.GetRebuiltAfter());
    EXPECT_EQ(second.GetHeightLine(), first.GetKeptAfter());
    EXPECT_EQ(second.GetSpan(), 0);
    const TrimCutPoints removed = TrimCutVertices(second.GetRemovedSpan());
    ASSERT_EQ(removed.size(), 4u);
    ExpectAt(removed.front(), kTrimCrossings[1].x, kTrimCrossings[1].y, "start of the removed span");
    ExpectAt(removed.back(), kTrimCrossings[2].x, kTrimCrossings[2].y, "end of the removed span");
    EXPECT_NEAR(TrimCutVertices(second.GetRebuiltAfter()).front()[2], kTrimCrossings[2].lineHeight, kOracle)
        << "heights from the height line";
}

TEST_F(KxTrimCutTest, ExtendingChoosesTheCrossingOnTheProlongationAtTheNearerEnd)
{
    tagDRAWDESC* edge = Edge();
    tagDRAWDESC* line = Line({{3, 0, 5}, {5, 0.4, 7}});
    const struct
    {
        double clickX, clickY;
        std::int64_t span;
        std::int64_t lineSegment, edgeSegment;
    } cases[] = {
        {4.8, 0.4, 1, -2, -2},
        {3.1, 0.0, 0, -1, 1},
    };
    for (const auto& t : cases) {
        KxTrimCut cut(&sheet, line, edge, t.clickX, t.clickY, 0, 1, KxTrimCut::kMeanHeight, 0);
        ASSERT_EQ(cut.Calculate(), 2) << "the crossing on the line itself is not an extension";
        EXPECT_EQ(cut.GetSpan(), t.span);
        for (std::int64_t i = 0; i < 2; ++i) {
            const TrimCutCrossing& c = kExtendCrossings[i];
            EXPECT_NEAR(cut.GetX()[std::size_t(i)], c.x, kOracle);
            EXPECT_NEAR(cut.GetY()[std::size_t(i)], c.y, kOracle);
            EXPECT_NEAR(cut.GetCutHeight(i), (c.lineHeight + c.edgeHeight) / 2, kOracle) << "continued heights";
        }
        EXPECT_EQ(cut.GetSegmentAfter(KxTrimCut::kLine, t.span), t.lineSegment);
        EXPECT_EQ(cut.GetSegmentAfter(KxTrimCut::kEdge, t.span), t.edgeSegment);
        EXPECT_EQ(cut.GetRemovedSpan(), nullptr);
    }
}

TEST_F(KxTrimCutTest, ExtendingNearTheStartWithAllCrossingsBeyondTheEndTakesTheFirst)
{
    // A line along y = 2 left of the edge's first segment: its prolongation meets the edge only beyond its end.
    KxTrimCut cut(&sheet, Line({{-3, 2, 0}, {-2, 2, 0}}), Edge(), -3.0, 2.0, 0, 0, 0, 0);
    ASSERT_GE(cut.Calculate(), 2);
    for (double s : cut.GetLineStations())
        EXPECT_GT(s, 1.0);
    EXPECT_EQ(cut.GetSpan(), 0);
}
} // namespace kxtrimcuttest
