// KxAreaProof: the triangles of a concave figure lie inside it and sum to its area by shapely
// (tests/data/measure/area_proof_oracle.py); a rectangle gets four side labels and one drawn diagonal, all 1 mm to
// the left of their direction; an open triangle draws its closing side; an arc side is proven by its chord; a
// figure of eight gets no proof.

#include "measure/KxAreaProof.h"

#include "KxDrawRegisterResources.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxTextElement.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kxareaprooftest
{
using Points = std::vector<std::pair<double, double>>;

// Turns plan points into vertex records in the same order, so position i in the result is position
// i in the points. It needs at least one point, because the bulge is set through front().
std::vector<tagPOLYVERTEX> Vertices(const Points& points, bool closed, double firstBulge = 0.0)
{
    std::vector<tagPOLYVERTEX> list;
    for (const auto& [x, y] : points) {
        tagPOLYVERTEX v;
        v.x = x, v.y = y;
        list.push_back(v);
    }
    list.front().bulge = firstBulge;
    // Both expressions belong to the if. The repeated first vertex closes the ring, so a closed
    // rectangle has five records; the copy would carry firstBulge along, hence the reset to 0.
    if (closed) list.push_back(list.front()), list.back().bulge = 0.0;
    return list;
}

/// Winding test of a point against the outline (the check that a triangle lies inside).
bool Inside(const Points& ring, double x, double y)
{
    bool in = false;
    // j trails i and starts at the last point, so the closing edge is tested too and the ring must
    // come without a repeated first point.
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const auto [xi, yi] = ring[i];
        const auto [xj, yj] = ring[j];
        // Each edge crossed by the ray towards +x flips the parity. A horizontal edge fails the
        // first condition, so yj - yi is never zero in the division.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

// Owns the drawn elements in built and releases them before each new Build and after each test,
// also when an ASSERT has left the test body early.
class KxAreaProofTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDrawRegisterResources();
        // The factor 0.2 is plan units per metre: a side of 10 is labelled 50.00 and a side of 6
        // is labelled 30.00.
        const double params[8] = {0.0, 0.0, 100.0 / 500, 0.0, 0.0, 100.0 / 500, 100.0, 50.0};
        sheet = doc.StartSheet(params, 0, kSheetSitePlan, QStringLiteral("A"), -1);
        sheet->AddToLine(0.1, 0.1, 0);
        sheet->AddToLine(0.2, 0.1, 1);
        doc.EndSheet();
    }
    void TearDown() override { Free(); }
    void Free()
    {
        for (tagDRAWDESC* e : built)
            KxDrawBase::FreeElement(e);
        // Free runs again from TearDown after a Build, so stale pointers left here would be
        // released twice.
        built.clear();
    }
    KxAreaProof Proof() const
    {
        KxAreaProof::Options options;
        options.decimals = 2;
        options.unit = 0;
        return KxAreaProof(sheet, options, KxDimensionLabel::Style());
    }
    void Build(const std::vector<tagPOLYVERTEX>& vertices, int closed)
    {
        Free();
        Proof().Build(vertices, closed, built, KxFeedback::Silent());
    }
    // The pointers are borrowed from built and end with the next Build or Free.
    std::vector<const tagDRAWDESC*> OfType(unsigned type) const
    {
        std::vector<const tagDRAWDESC*> found;
        for (const tagDRAWDESC* e : built)
            if (e->nType == type) found.push_back(e);
        return found;
    }
    std::vector<QString> Texts() const
    {
        std::vector<QString> texts;
        for (const tagDRAWDESC* e : OfType(kDrawText))
            texts.push_back(KxTextElement::ValuesOf(e).text);
        // Sorting makes the comparison independent of the drawing order. It goes by text, not by
        // number, so expected lists must be in text order.
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    KxDrawDoc doc{KxCoreServices::Get()};
    KxDrawSheet* sheet = nullptr;
    std::vector<tagDRAWDESC*> built;
};

TEST_F(KxAreaProofTest, TrianglesOfAConcaveFigureLieInsideAndSumToItsArea)
{
    // Eleven corners, three of them reflex: (9,3), (6,3) and (3,3). The shoelace sum is 156, which
    // gives the area 78.
    const Points comb = {{0, 0}, {12, 0}, {12, 9}, {9, 9}, {9, 3}, {6, 3}, {6, 9}, {3, 9}, {3, 3}, {1.5, 7}, {0, 3}};
    const std::vector<tagPOLYVERTEX> vertices = Vertices(comb, true);
    const auto triangles = Proof().Triangles(vertices, 1, KxFeedback::Silent());
    // A simple polygon of n corners splits into n - 2 triangles, here 9; the repeated closing
    // vertex does not count as a corner.
    ASSERT_EQ(triangles.size(), comb.size() - 2);
    double sum = 0.0;
    for (const auto& t : triangles) {
        const auto& a = comb[std::size_t(t[0])];
        const auto& b = comb[std::size_t(t[1])];
        const auto& c = comb[std::size_t(t[2])];
        // Half the absolute cross product, so the turning sense of a triangle does not matter. The
        // sum alone could hide a misplaced triangle, which is why the centroid is tested as well.
        sum += std::fabs((b.first - a.first) * (c.second - a.second) - (c.first - a.first) * (b.second - a.second)) / 2;
        EXPECT_TRUE(Inside(comb, (a.first + b.first + c.first) / 3, (a.second + b.second + c.second) / 3))
            << t[0] << " " << t[1] << " " << t[2];
    }
    EXPECT_NEAR(sum, 78.0, 78.0 * 1e-9) << "shapely Polygon.area";
}

TEST_F(KxAreaProofTest, RectangleGetsFourSideLabelsAndOneDrawnDiagonal)
{
    Build(Vertices({{0, 0}, {10, 0}, {10, 6}, {0, 6}}, true), 1);
    EXPECT_EQ(OfType(kDrawPolyline).size(), 1u);
    // The diagonal is sqrt(100 + 36) = 11.662 plan units, and divided by 0.2 that is 58.31.
    EXPECT_EQ(Texts(), (std::vector<QString>{"30.00", "30.00", "50.00", "50.00", "58.31"}));
    for (const tagDRAWDESC* e : OfType(kDrawText)) {
        const KxTextElement::Values v = KxTextElement::ValuesOf(e);
        EXPECT_EQ(v.anchor, KxDimensionLabel::kBottomCentre);
        EXPECT_NEAR(v.heightMm, 2.0, 1e-12);
        // 1 mm to the left of the side's direction: the label point minus 0.1 along the left normal lies on a
        // side or the diagonal of the rectangle.
        const double a = v.rotation * M_PI / 180.0;
        // The left normal is (-sin a, cos a). At rotation 0 a label at y = 0.1 comes back to y =
        // 0, while one on the wrong side at y = -0.1 lands on -0.2 and fails.
        const double x = v.x + 0.1 * std::sin(a), y = v.y - 0.1 * std::cos(a);
        const bool onSide = std::fabs(x) < 1e-6 || std::fabs(x - 10) < 1e-6 || std::fabs(y) < 1e-6 ||
                            std::fabs(y - 6) < 1e-6 || std::fabs(y - 0.6 * x) < 1e-6;
        EXPECT_TRUE(onSide) << v.text.toStdString() << " at " << v.x << " " << v.y;
    }
}

TEST_F(KxAreaProofTest, OpenTriangleDrawsItsClosingSide)
{
    // Neither the vertices nor the flag close the figure. Three corners need no diagonal, so the
    // one polyline must be the side from (10,6) back to (0,0).
    Build(Vertices({{0, 0}, {10, 0}, {10, 6}}, false), 0);
    ASSERT_EQ(OfType(kDrawPolyline).size(), 1u);
    const tagDRAWDESC* line = OfType(kDrawPolyline).front();
    std::vector<tagPOLYVERTEX> ends;
    KxDrawBase::GetVerticesOfPolyline(line, ends, 1);
    ASSERT_EQ(ends.size(), 2u);
    // Comparing the length leaves open which end the side is drawn from.
    EXPECT_NEAR(std::hypot(ends[1].x - ends[0].x, ends[1].y - ends[0].y), std::hypot(10.0, 6.0), 1e-9);
    EXPECT_EQ(Texts().size(), 3u);
}

TEST_F(KxAreaProofTest, ArcSideIsProvenByItsDrawnChord)
{
    // The first side (0,0)-(10,0) is an arc; its chord is drawn and labelled 50.00 m.
    Build(Vertices({{0, 0}, {10, 0}, {10, 6}, {0, 6}}, true, -0.3), 1);
    EXPECT_EQ(OfType(kDrawPolyline).size(), 2u) << "the diagonal and the chord";
    // The same texts as for the straight rectangle: the arc side is measured by its chord of 10
    // units, not by its longer arc.
    EXPECT_EQ(Texts(), (std::vector<QString>{"30.00", "30.00", "50.00", "50.00", "58.31"}));
}

TEST_F(KxAreaProofTest, FigureOfEightAndTwoPointFiguresGetNoProof)
{
    // The sides (0,0)-(10,10) and (10,0)-(0,10) cross at (5,5).
    Build(Vertices({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true), 1);
    EXPECT_TRUE(built.empty());
    EXPECT_TRUE(
        Proof().Triangles(Vertices({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true), 1, KxFeedback::Silent()).empty());
    Build(Vertices({{0, 0}, {10, 0}}, false), 0);
    EXPECT_TRUE(built.empty());
}
} // namespace kxareaprooftest
