// The ring around a clicked point from the polylines and areas of a sheet: separate lines touching at their ends, a
// square cut by a diagonal, nested squares (also joined by a line), ends that meet only within the tolerance, an arc
// side (also cut by a line), open outlines; the network kept for later clicks until the tolerance changes, the progress
// that cancels the build and the question before a search over a large unselected sheet.
//
// Expected rings: Kx_Draw/tests/data/KxRingSearchOracle.py (shapely polygonize: the exterior of the face holding
// the click; numpy for the exact area of the arc side).

#include "elements/KxRingSearch.h"

#include "drawing/KxDrawArcs.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace kxringsearchtest
{
using Corners = std::vector<std::pair<double, double>>;

// GoogleTest builds a new fixture for each test, so sheet, feedback and search start fresh. A test
// fills the sheet with Add, calls Find and checks the ring with ExpectCorners and Area. The search
// keeps its network between calls: an element added after the first Find counts only after Clear
// or a new tolerance text.
class KxRingSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sheet.SetLayers(&layers);
        // 42.0 and 29.7 repeat the numbers given to the sheet's constructor, here and again in the
        // table test; keep them in step.
        const double params[8] = {0.0, 0.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
        sheet.Start(params, 0, 1, 1);
    }

    /// A polyline through the points, bulges of the segments that begin at them (missing: straight).
    tagDRAWDESC* Add(const Corners& points, const std::vector<double>& bulges = {})
    {
        // Nothing closes the line here: a closed outline has to repeat its first point at the end,
        // as kSquare does.
        std::vector<tagPOLYVERTEX> list;
        for (std::size_t i = 0; i < points.size(); ++i) {
            tagPOLYVERTEX v;
            v.x = points[i].first;
            v.y = points[i].second;
            v.bulge = i < bulges.size() ? bulges[i] : 0.0;
            list.push_back(v);
        }
        tagDRAWDESC* e = KxDrawBase::CreateItemFromVertices(list, kDrawPolyline, 0);
        sheet.AddElement(e, 0);
        return e;
    }

    /// Metres of a plan length on this sheet (the tolerance is typed in metres).
    QString Metres(double plan) const { return QString::number(plan * sheet.PlanToUtmLength(1.0), 'f', 6); }

    // The corners of a closed ring without the repeated last vertex, in order of x, then y, so
    // that a comparison depends on neither the start corner nor the direction of the ring. Writing
    // i + 1 < size instead of i < size - 1 keeps an empty ring from wrapping around; it gives an
    // empty list.
    static Corners Sorted(const std::vector<tagPOLYVERTEX>& ring)
    {
        Corners out;
        for (std::size_t i = 0; i + 1 < ring.size(); ++i)
            out.emplace_back(ring[i].x, ring[i].y);
        std::sort(out.begin(), out.end());
        return out;
    }

    // The expected corners must already be in order of x, then y, because only the found ones are
    // sorted. The sort compares exactly while the check allows 1e-9, so corners meant to share an
    // x need exactly the same x. Bulges are not compared. A wrong count ends only this helper; the
    // calling test runs on.
    static void ExpectCorners(const std::vector<tagPOLYVERTEX>& ring, const Corners& expected)
    {
        const Corners got = Sorted(ring);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, expected[i].first, 1e-9) << i;
            EXPECT_NEAR(got[i].second, expected[i].second, 1e-9) << i;
        }
    }

    // The order of the members matters: the search is constructed with the feedback and so comes
    // after it, and the sheet, which is given the address of the layers, is destroyed before them.
    KxLayers layers{1};
    KxDrawSheet sheet{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    KxRecordingFeedback feedback;
    KxRingSearch search{feedback};
    std::vector<tagPOLYVERTEX> ring;
};

// Counter-clockwise with area 100; segment 0 is the bottom side, so the first bulge passed to Add
// bends that one.
const Corners kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};

TEST_F(KxRingSearchTest, TheRingIsTheOutlineOfTheFaceHoldingTheClick)
{
    const struct
    {
        const char* name;
        std::vector<Corners> lines;
        KxPoint click;
        // Listed in order of x, then y, as ExpectCorners needs, not in the order along the ring.
        Corners corners;
        // The area within the outer ring alone: a click between the nested squares expects 400,
        // not 400 - 100 = 300.
        double area;
    } cases[] = {
        {"four separate lines",
         {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{10, 10}, {0, 10}}, {{0, 10}, {0, 0}}},
         {5, 5},
         {{0, 0}, {0, 10}, {10, 0}, {10, 10}},
         100.0},
        {"diagonal, lower half", {kSquare, {{0, 0}, {10, 10}}}, {7, 3}, {{0, 0}, {10, 0}, {10, 10}}, 50.0},
        {"diagonal, upper half", {kSquare, {{0, 0}, {10, 10}}}, {3, 7}, {{0, 0}, {0, 10}, {10, 10}}, 50.0},
        {"nested, beside the inner square",
         {{{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}}, {{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}}},
         {2, 10},
         {{0, 0}, {0, 20}, {20, 0}, {20, 20}},
         400.0},
        {"nested, below the inner square",
         {{{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}}, {{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}}},
         {10, 2},
         {{0, 0}, {0, 20}, {20, 0}, {20, 20}},
         400.0},
        {"nested, inside the inner square",
         {{{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}}, {{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}}},
         {10, 10},
         {{5, 5}, {5, 15}, {15, 5}, {15, 15}},
         100.0},
        {"nested and joined by a line, outside the inner square",
         {{{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}},
          {{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}},
          {{15, 10}, {20, 10}}},
         {17, 12},
         {{0, 0}, {0, 20}, {20, 0}, {20, 10}, {20, 20}},
         400.0},
        {"nested and joined by a line, inside the inner square",
         {{{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}},
          {{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}},
          {{15, 10}, {20, 10}}},
         {10, 10},
         {{5, 5}, {5, 15}, {15, 5}, {15, 10}, {15, 15}},
         100.0},
        {"a dangling line inside",
         {kSquare, {{10, 5}, {4, 5}}},
         {5, 2},
         {{0, 0}, {0, 10}, {10, 0}, {10, 5}, {10, 10}},
         100.0},
    };
    for (const auto& c : cases) {
        KxDrawSheet local{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Fall")};
        local.SetLayers(&layers);
        const double params[8] = {0.0, 0.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
        local.Start(params, 0, 1, 1);
        for (const Corners& line : c.lines) {
            std::vector<tagPOLYVERTEX> list;
            for (const auto& [x, y] : line) {
                tagPOLYVERTEX v;
                v.x = x;
                v.y = y;
                list.push_back(v);
            }
            local.AddElement(KxDrawBase::CreateItemFromVertices(list, kDrawPolyline, 0), 0);
        }
        // A search of its own for each case, since a shared one would answer from the network of
        // the first sheet.
        KxRingSearch own(feedback);
        ASSERT_EQ(own.Find(local, nullptr, c.click, ring), KxRingSearch::Outcome::Found) << c.name;
        ExpectCorners(ring, c.corners);
        EXPECT_NEAR(KxRingSearch::Area(ring), c.area, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(ring.front().x, ring.back().x) << c.name;
        EXPECT_DOUBLE_EQ(ring.front().y, ring.back().y) << c.name;
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxRingSearchTest, EndsWithinTheToleranceAreJoinedByConnectors)
{
    // Each corner has a gap of 0.05 between two line ends, too wide for the tolerance the search
    // starts with.
    Add({{0, 0}, {10, 0}});
    Add({{10, 0.05}, {10, 10}});
    Add({{9.95, 10}, {0, 10}});
    Add({{0, 9.95}, {0, 0.05}});

    ASSERT_EQ(search.Find(sheet, nullptr, {5, 5}, ring), KxRingSearch::Outcome::NoRing);
    EXPECT_EQ(search.BuildCount(), 1);

    // 0.1 in plan units spans the gaps of 0.05. The new text takes effect at the next Find, which
    // builds a second time.
    search.SetToleranceText(Metres(0.1));
    ASSERT_EQ(search.Find(sheet, nullptr, {5, 5}, ring), KxRingSearch::Outcome::Found);
    EXPECT_EQ(search.BuildCount(), 2);
    // Joined ends keep their own places, so four gaps give eight corners. The connectors lie along
    // the sides of the square, which is why the area is still exactly 100.
    ExpectCorners(ring, {{0, 0}, {0, 0.05}, {0, 9.95}, {0, 10}, {9.95, 10}, {10, 0}, {10, 0.05}, {10, 10}});
    EXPECT_NEAR(KxRingSearch::Area(ring), 100.0, 1e-9);
}

TEST_F(KxRingSearchTest, VerticesCloserThanATenthOfAMillimetreShareANode)
{
    // Half of 1e-4 m, in plan units of this sheet.
    const double near = 0.5e-4 / sheet.PlanToUtmLength(1.0);
    Add({{0, 0}, {10, 0}, {10, 10}});
    Add({{10, 10 + near}, {0, 10}, {0, near}});
    ASSERT_EQ(search.Find(sheet, nullptr, {5, 5}, ring), KxRingSearch::Outcome::Found);
    // Two corners are met by a pair of ends a tiny distance apart. Connectors would leave both
    // ends in the ring and give six corners; four show that each pair became one node. Which of
    // the two places the node takes is left open, hence the count and the wider area tolerance.
    EXPECT_EQ(Sorted(ring).size(), 4u);
    EXPECT_NEAR(KxRingSearch::Area(ring), 100.0, 1e-3);
}

TEST_F(KxRingSearchTest, AnArcSideStaysAnArcAndASplitArcKeepsItsRadiusAndSide)
{
    // Bulge 0.25 on the bottom side: a counter-clockwise arc below the chord, radius 10.625, sagitta 1.25.
    Add(kSquare, {0.25});
    // The click lies below the chord at y 0 but above the lowest point of the arc at y -1.25, so
    // it is inside only if the side is treated as an arc.
    ASSERT_EQ(search.Find(sheet, nullptr, {5, -1}, ring), KxRingSearch::Outcome::Found);
    ExpectCorners(ring, {{0, 0}, {0, 10}, {10, 0}, {10, 10}});
    EXPECT_NEAR(KxRingSearch::Area(ring), 108.4365887841123, 1e-9);

    // Without this the line added next would be missing from the kept network.
    search.Clear();
    // Crosses the arc at (5, -1.25) and the top side at (5, 10). The ends beyond these points
    // bound no face and stay out of the ring.
    Add({{5, -3}, {5, 12}});
    ASSERT_EQ(search.Find(sheet, nullptr, {2, 5}, ring), KxRingSearch::Outcome::Found);
    ExpectCorners(ring, {{0, 0}, {0, 10}, {5, -1.25}, {5, 10}});
    // The cut runs through the middle of the arc, so this is half of 108.4365887841123.
    EXPECT_NEAR(KxRingSearch::Area(ring), 54.21829439205615, 1e-9);
    const auto piece = std::find_if(ring.begin(), ring.end(), [](const tagPOLYVERTEX& v) { return v.bulge != 0; });
    ASSERT_NE(piece, ring.end());
    // A bulge is the tangent of a quarter of the arc's angle; for half the arc that is
    // tan(atan(0.25) / 2) = 0.1231. The positive sign also fixes the direction: a ring running
    // clockwise would carry the negative value.
    EXPECT_NEAR(piece->bulge, 0.12310562561766054, 1e-12);
    double radius = 0.0;
    unsigned large = 0;
    KxDrawBase::BulgeToRadius(piece->x, piece->y, (piece + 1)->x, (piece + 1)->y, piece->bulge, &radius, &large);
    EXPECT_NEAR(std::abs(radius), 10.625, 1e-9);
}

TEST_F(KxRingSearchTest, AClickOutsideEveryRingOrInAnOpenOutlineAsks11919)
{
    // The last point stops at (0, 1), one unit short of the start, so the first outline stays
    // open.
    Add({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 1}});
    Add({{30, 0}, {40, 0}, {40, 10}, {30, 10}, {30, 0}});
    const KxPoint clicks[] = {{5, 5}, {35, -5}, {60, 60}, {20, 5}};
    for (const KxPoint& click : clicks)
        EXPECT_EQ(search.Find(sheet, nullptr, click, ring), KxRingSearch::Outcome::NoRing) << click.x;
    EXPECT_TRUE(ring.empty());
    ASSERT_EQ(feedback.Questions().size(), 4);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxRingSearch::kNoRing);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Es konnte keine Polylinie bzw. kein geschlossener")));
    // A click without a result keeps the network, so four clicks need one build.
    EXPECT_EQ(search.BuildCount(), 1);
}

TEST_F(KxRingSearchTest, OnlyAChangedToleranceRebuildsTheNetwork)
{
    tagDRAWDESC* edited = Add(kSquare);
    ASSERT_EQ(search.Find(sheet, nullptr, {5, 5}, ring), KxRingSearch::Outcome::Found);
    const std::int64_t edges = search.EdgeCount();
    // The diagonal would cut the face at (7, 3) down to 50, but neither it nor the selection
    // reaches the network already built; the area stays 100.
    Add({{0, 0}, {10, 10}});
    sheet.SelectElement(edited);
    ASSERT_EQ(search.Find(sheet, nullptr, {7, 3}, ring), KxRingSearch::Outcome::Found);
    EXPECT_EQ(search.BuildCount(), 1);
    EXPECT_NEAR(KxRingSearch::Area(ring), 100.0, 1e-9);

    // A decimal comma is accepted. The rebuild now sees the selection and takes only the selected
    // square, hence the same number of edges as before the diagonal.
    search.SetToleranceText(QStringLiteral("0,0"));
    ASSERT_EQ(search.Find(sheet, nullptr, {7, 3}, ring), KxRingSearch::Outcome::Found);
    EXPECT_EQ(search.BuildCount(), 2);
    EXPECT_EQ(search.EdgeCount(), edges);
    sheet.ClearSelection();
    // The same value written with a point rebuilds again. With nothing selected the whole sheet
    // takes part, and the diagonal halves the square.
    search.SetToleranceText(QStringLiteral("0.0"));
    ASSERT_EQ(search.Find(sheet, nullptr, {7, 3}, ring), KxRingSearch::Outcome::Found);
    EXPECT_EQ(search.BuildCount(), 3);
    EXPECT_NEAR(KxRingSearch::Area(ring), 50.0, 1e-9);
}

TEST_F(KxRingSearchTest, TheExcludedElementTakesNoPart)
{
    Add(kSquare);
    tagDRAWDESC* diagonal = Add({{0, 0}, {10, 10}});
    ASSERT_EQ(search.Find(sheet, diagonal, {7, 3}, ring), KxRingSearch::Outcome::Found);
    EXPECT_NEAR(KxRingSearch::Area(ring), 100.0, 1e-9);
}

TEST_F(KxRingSearchTest, ACancelledProgressDiscardsTheNetworkAndShowsNoMessage)
{
    // Twelve separate triangles with gaps of 10 between them; the click at (7, 3) lies in the
    // first.
    for (int i = 0; i < 12; ++i)
        Add({{i * 20.0, 0}, {i * 20.0 + 10, 0}, {i * 20.0 + 10, 10}, {i * 20.0, 0}});
    feedback.StopAtProgress(2);
    EXPECT_EQ(search.Find(sheet, nullptr, {7, 3}, ring), KxRingSearch::Outcome::Cancelled);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // No partly built network may remain, or the next Find would search it as if it were complete.
    EXPECT_EQ(search.EdgeCount(), 0);
    feedback.StopAtProgress(0);
    EXPECT_EQ(search.Find(sheet, nullptr, {7, 3}, ring), KxRingSearch::Outcome::Found);
    // The cancelled build is counted too.
    EXPECT_EQ(search.BuildCount(), 2);
    EXPECT_FALSE(feedback.Percents().isEmpty());
}

TEST_F(KxRingSearchTest, ALargeUnselectedSheetAsksBeforeTheSearch)
{
    // The loop adds kAskAbove + 1 short lines and the square makes kAskAbove + 2 elements; with a
    // limit of 100 that is the 102 in the message. The lines lie at y 50 to 51, clear of the
    // square.
    for (int i = 0; i <= KxRingSearch::kAskAbove; ++i)
        Add({{i * 1.0, 50}, {i * 1.0, 51}});
    Add(kSquare);
    feedback.AnswerNext(-2);
    EXPECT_EQ(search.Find(sheet, nullptr, {5, 5}, ring), KxRingSearch::Outcome::Declined);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxRingSearch::kAskAllElements);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Möchten Sie den Umring wirklich aus allen 102")));
    // The question comes before any building, so a refusal leaves the count at 0.
    EXPECT_EQ(search.BuildCount(), 0);
    feedback.AnswerNext(1);
    EXPECT_EQ(search.Find(sheet, nullptr, {5, 5}, ring), KxRingSearch::Outcome::Found);
}
} // namespace kxringsearchtest
