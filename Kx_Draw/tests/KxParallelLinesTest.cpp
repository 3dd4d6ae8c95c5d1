// Parallels of sheet polylines: straight sources give shapely's mitred offset in grid coordinates, on both sides;
// an inner loop splits the parallel into stretches that all go into the sheet as one undo step; the five height
// modes derive the missing value and give the vertex heights (5 % with a difference of 1 gives 20, -20 left).
//
// The sheet maps grid metres to plan centimetres by 0.2 (grid = plan x 5).
// Oracle (/usr/bin/python3, shapely 1.8.5):
//   ls = LineString([(10,10),(60,10),(60,50),(100,70)])
//   ls.parallel_offset(10, 'right', join_style=2, mitre_limit=10).coords =
//     (10,0) (70,0) (70,43.819660112501055) (104.47213595499957,61.05572809000084)
//   ls.parallel_offset(10, 'left', join_style=2, mitre_limit=10).coords =
//     (10,20) (50,20) (50,56.18033988749895) (95.52786404500043,78.94427190999916)
//   the midpoint of every offset segment has ls.distance = 10.0
//   Polygon([(0,0),(40,0),(40,15),(60,15),(60,0),(100,0),(100,40),(60,40),(60,25),(40,25),(40,40),(0,40)])
//     .buffer(-6, join_style=2) = two squares (6,6)-(34,34) and (66,6)-(94,34)

#include "elements/KxParallelLines.h"
#include "KxDrawSheetSelectionTestSupport.h"
#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxHeightSection.h"
#include "utilities/KxFeedback.h"

#include <QString>
#include <cmath>
#include <vector>

namespace kxparallellinestest
{
using kxviewtest::KxPlanViewTest;

// Checks the height rules on their own and then the parallels built with them. The first tests
// fill a KxHeightSection with texts, call Update and read back the derived text, the difference
// and the height of a vertex. The fixture's tests write a polyline in grid metres into the sheet,
// let Compute make detached stretches and read these back in grid metres, so that they compare
// directly with the oracle values. Commit then hands the stretches to the sheet. This factor links
// both directions: 10 m in the grid are 2 units in the plan.
constexpr double kGridPerPlan = 5.0;

// A row holds the typed texts first and then what Update has to make of them. A "?" stands for a
// value that is not known or cannot be derived.
struct HeightCase
{
    int mode;
    const char* distance;
    const char* slope;
    const char* height;
    // Matters where the distance is derived: a computed amount has no typed sign, so the side has
    // to come from here.
    bool left;
    const char* expectedDistance;
    const char* expectedSlope;
    // Zero where nothing can be derived, so that the source height passes through unchanged.
    double expectedDifference;
    double sourceZ;
    double expectedZ;
};

TEST(KxHeightSectionTest, EachModeDerivesItsMissingValueAndTheVertexHeight)
{
    // The derivations by mode: mode 2 gives 2 / |-8| = 25 %, mode 3 gives 20 x 5 % = 1, and mode 4
    // gives 1 / 5 % = 20. Modes 0 and 1 derive nothing: the first ignores the typed 7, the second
    // puts 7.25 in place of the source's 100. A distance or slope of zero makes the quotient "?",
    // and the stale 12 in the last row is overwritten as well.
    const HeightCase cases[] = {
        {0, "10", "0%", "7", false, "10", "0%", 0.0, 100.0, 100.0},
        {1, "10", "0%", "7.25", false, "10", "0%", 0.0, 100.0, 7.25},
        {2, "-8", "0%", "2", false, "-8", "25%", 2.0, 100.0, 102.0},
        {2, "0", "0%", "2", false, "0", "?", 0.0, 100.0, 100.0},
        {3, "20", "5%", "", false, "20", "5%", 1.0, 100.0, 101.0},
        {4, "?", "5%", "1", false, "20", "5%", 1.0, 100.0, 101.0},
        {4, "?", "5%", "1", true, "-20", "5%", 1.0, 100.0, 101.0},
        {4, "12", "0%", "1", false, "?", "0%", 0.0, 100.0, 100.0},
    };
    for (const HeightCase& c : cases) {
        KxHeightSection section;
        section.mode = c.mode;
        section.distance = QString::fromUtf8(c.distance);
        section.slope = QString::fromUtf8(c.slope);
        section.height = QString::fromUtf8(c.height);
        section.left = c.left;
        // Update works on the texts set above, so it has to run after the last of them and before
        // the difference or ApplyHeight is used.
        section.Update();
        EXPECT_EQ(section.distance, QString::fromUtf8(c.expectedDistance)) << c.mode << " " << c.distance;
        EXPECT_EQ(section.slope, QString::fromUtf8(c.expectedSlope)) << c.mode << " " << c.distance;
        EXPECT_NEAR(section.difference, c.expectedDifference, 1e-12) << c.mode << " " << c.distance;
        EXPECT_NEAR(section.ApplyHeight(c.sourceZ), c.expectedZ, 1e-12) << c.mode << " " << c.distance;
    }
}

TEST(KxHeightSectionTest, AnEmptyFixedHeightAndAnUnsetSourceHeightStayUnset)
{
    KxHeightSection fixed;
    fixed.mode = KxHeightSection::kFixedHeight;
    // Blanks count as an empty text. The vertices then get the mark for no height instead of 0,
    // which would be a real height.
    fixed.height = QStringLiteral("  ");
    fixed.Update();
    EXPECT_GE(fixed.ApplyHeight(100.0), KxHeightSection::kNoHeight);
    KxHeightSection shifted;
    shifted.mode = KxHeightSection::kDistanceAndSlope;
    shifted.slope = QStringLiteral("10%");
    shifted.Update();
    // The mark must come through unchanged. Adding the difference to it would turn it into a
    // number that no longer equals the mark.
    EXPECT_EQ(shifted.ApplyHeight(KxHeightSection::kNoHeight), KxHeightSection::kNoHeight);
    // The distance is not set here, so the section's starting distance supplies the difference: 10
    // x 10 % = 1, and 5 + 1 = 6.
    EXPECT_EQ(shifted.ApplyHeight(5.0), 6.0);
}

TEST(KxHeightSectionTest, TheSignRuleTurnsTheOtherValueAndMinusZeroIsLeft)
{
    KxHeightSection section;
    section.mode = KxHeightSection::kSlopeAndDifference;
    section.slope = QStringLiteral("5%");
    section.height = QStringLiteral("1");
    section.Update();
    section.slope = QStringLiteral("-5%");
    // The argument tells which value was just edited: true for the slope, false for the height.
    // The edited one keeps its sign and the other one is turned to match.
    section.UpdateSign(true);
    EXPECT_EQ(section.height, QStringLiteral("-1.000"));
    // Both signs changed, so the quotient -1 / -5 % is still 20 and the side does not flip.
    EXPECT_EQ(section.distance, QStringLiteral("20"));
    section.height = QStringLiteral("2");
    section.UpdateSign(false);
    EXPECT_EQ(section.slope, QStringLiteral("5%"));

    // The row "-0" shows that the minus in the text decides. As a number, minus zero is not less
    // than zero, so a plain comparison would lose the side.
    for (const char* text : {"-0", "-3", "0", "4"}) {
        KxHeightSection side;
        side.distance = QString::fromUtf8(text);
        EXPECT_EQ(side.IsLeft(), text[0] == '-') << text;
    }
    EXPECT_FALSE(KxHeightSection().IsLeft());
}

TEST(KxHeightSectionTest, PercentAndDistanceTextsLoseTrailingZeros)
{
    EXPECT_EQ(KxHeightSection::FormatPercent(0.0), QStringLiteral("0%"));
    // The argument is a fraction and the text a percentage: 0.025 becomes 2.5%.
    EXPECT_EQ(KxHeightSection::FormatPercent(0.025), QStringLiteral("2.5%"));
    EXPECT_EQ(KxHeightSection::FormatPercent(0.1), QStringLiteral("10%"));
    EXPECT_EQ(KxHeightSection::FormatPercent(-0.03), QStringLiteral("-3%"));
    KxHeightSection section;
    section.SetDistance(12.5);
    EXPECT_EQ(section.distance, QStringLiteral("12.5"));
    section.SetDistance(3.0);
    EXPECT_EQ(section.distance, QStringLiteral("3"));
    EXPECT_TRUE(section.IsDistanceValid());
    section.distance = QStringLiteral("?");
    EXPECT_FALSE(section.IsDistanceValid());
    // A number that can be read is not enough: a distance this close to zero is refused just like
    // "?".
    section.distance = QStringLiteral("0.00001");
    EXPECT_FALSE(section.IsDistanceValid());
}

// Works on the sheet alone, with no view opened and nothing selected, because Compute gets its
// source lines as an argument.
class KxParallelLinesTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        sheet = AddSheet(QStringLiteral("Lageplan"));
    }
    /// A polyline through grid points, placed on the sheet with height z at every vertex.
    tagDRAWDESC* GridLine(const std::vector<std::pair<double, double>>& grid, double z)
    {
        // The element is allocated with room for the vertices, but their count is set by a
        // separate call before the coordinates are filled in.
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, std::int64_t(grid.size()), 0, 0);
        KxDrawBase::SetVertexCount(e, int(grid.size()));
        double* d = KxDrawDesc::Slots(e);
        for (std::size_t i = 0; i < grid.size(); ++i) {
            // A vertex takes four doubles: x, y, the height and one that is left alone here. Only
            // x and y are scaled, as the height is in metres already.
            d[4 * i] = grid[i].first / kGridPerPlan;
            d[4 * i + 1] = grid[i].second / kGridPerPlan;
            d[4 * i + 2] = z;
        }
        // A value the tests can recognise, so that they see whether a parallel takes over the
        // properties of its source.
        KxDrawBase::SetLineFactor(e, 1.5);
        // The sheet holds the element from here on. The returned pointer serves as a source for
        // Compute and for comparing identity after an undo.
        sheet->AddElement(e, 0);
        return e;
    }
    // The reverse of GridLine: x and y are scaled back by the same factor and the height is taken
    // as it is.
    static std::vector<std::vector<double>> GridVertices(const tagDRAWDESC* e)
    {
        std::vector<std::vector<double>> vertices;
        const double* d = KxDrawDesc::Slots(e);
        for (std::int64_t i = 0; i < KxDrawDesc::VertexCount(e); ++i)
            vertices.push_back({d[4 * i] * kGridPerPlan, d[4 * i + 1] * kGridPerPlan, d[4 * i + 2]});
        return vertices;
    }

    KxDrawSheet* sheet = nullptr;
};

TEST_F(KxParallelLinesTest, StraightSourcesGiveTheMitredOffsetOnBothSidesWithTheirHeights)
{
    tagDRAWDESC* line = GridLine({{10, 10}, {60, 10}, {60, 50}, {100, 70}}, 100.0);
    KxHeightSection heights;
    // In this mode the height text is a difference, so -0.5 turns the source's 100 into 99.5. The
    // offset itself is passed to Compute separately, and both sides share this one section.
    heights.mode = KxHeightSection::kDistanceAndDifference;
    heights.distance = QStringLiteral("10");
    heights.height = QStringLiteral("-0.5");
    heights.Update();
    struct Side
    {
        double distance;
        std::vector<std::pair<double, double>> expected;
    };
    // The third right-hand vertex by hand: the last segment has the direction (40, 20), so 10 m to
    // its right is (4.472, -8.944). The shifted line starts at (64.472, 41.056) with a slope of
    // 0.5 and meets x = 70 at 43.82.
    const Side sides[] = {
        {10.0, {{10, 0}, {70, 0}, {70, 43.819660112501055}, {104.47213595499957, 61.05572809000084}}},
        {-10.0, {{10, 20}, {50, 20}, {50, 56.18033988749895}, {95.52786404500043, 78.94427190999916}}},
    };
    for (const Side& side : sides) {
        KxParallelLines::Result result =
            KxParallelLines::Compute(*sheet, {line}, side.distance, heights, nullptr, nullptr, KxFeedback::Silent());
        EXPECT_EQ(result.failures, 0);
        // Fatal, because front() below needs a stretch. The vertex count is checked in the same
        // way before the expected points are indexed.
        ASSERT_EQ(result.stretches.size(), 1u) << side.distance;
        const std::vector<std::vector<double>> vertices = GridVertices(result.stretches.front());
        ASSERT_EQ(vertices.size(), side.expected.size()) << side.distance;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            EXPECT_NEAR(vertices[i][0], side.expected[i].first, 1e-6) << side.distance << " " << i;
            EXPECT_NEAR(vertices[i][1], side.expected[i].second, 1e-6) << side.distance << " " << i;
            EXPECT_DOUBLE_EQ(vertices[i][2], 99.5) << "source height plus the difference";
        }
        EXPECT_EQ(KxDrawBase::GetLineFactor(result.stretches.front()), 1.5);
        EXPECT_EQ(result.StatusText(), QStringLiteral("1 Parallele(n)"));
    }
}

TEST_F(KxParallelLinesTest, AnInnerLoopSplitsTheParallelAndAllStretchesAreOneUndoStep)
{
    // Two chambers of 40 x 40 joined by a neck from y = 15 to y = 25. The first point is repeated
    // to close the ring, which runs counterclockwise, so a negative distance goes inwards.
    tagDRAWDESC* ring = GridLine({{0, 0},
                                  {40, 0},
                                  {40, 15},
                                  {60, 15},
                                  {60, 0},
                                  {100, 0},
                                  {100, 40},
                                  {60, 40},
                                  {60, 25},
                                  {40, 25},
                                  {40, 40},
                                  {0, 40},
                                  {0, 0}},
                                 0.0);
    KxHeightSection heights;
    heights.mode = KxHeightSection::kOriginalHeight;
    KxParallelLines::Result result =
        KxParallelLines::Compute(*sheet, {ring}, -6.0, heights, nullptr, nullptr, KxFeedback::Silent());
    // The neck is 10 wide and an offset of 6 from both walls needs 12, so no parallel fits through
    // it. More than two stretches are accepted, as a square may come in pieces.
    ASSERT_GE(result.stretches.size(), 2u) << "the neck is narrower than twice the distance";
    for (const tagDRAWDESC* stretch : result.stretches)
        for (const std::vector<double>& v : GridVertices(stretch)) {
            // Every vertex has to lie in one of the two inner squares, x from 6 to 34 or from 66
            // to 94 and y from 6 to 34. A point in the neck, at x = 50 for instance, would fail.
            const bool leftSquare = v[0] > 6.0 - 1e-6 && v[0] < 34.0 + 1e-6;
            const bool rightSquare = v[0] > 66.0 - 1e-6 && v[0] < 94.0 + 1e-6;
            EXPECT_TRUE(leftSquare || rightSquare) << v[0] << " " << v[1];
            EXPECT_GT(v[1], 6.0 - 1e-6) << v[0] << " " << v[1];
            EXPECT_LT(v[1], 34.0 + 1e-6) << v[0] << " " << v[1];
        }
    // Kept beforehand, since Commit empties the list when it hands the stretches over.
    const std::size_t count = result.stretches.size();
    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    EXPECT_EQ(KxParallelLines::Commit(*sheet, result, KxFeedback::Silent()), std::int64_t(count));
    EXPECT_TRUE(result.stretches.empty()) << "the sheet owns them";
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore + 1);
    ASSERT_TRUE(kxsheettest::UndoStep(*sheet));
    // With the ring as the last element again, a single undo has removed all the stretches.
    EXPECT_EQ(sheet->GetLastElement(), ring);
}
} // namespace kxparallellinestest
