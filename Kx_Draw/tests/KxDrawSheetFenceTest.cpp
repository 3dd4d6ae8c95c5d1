// KxDrawSheet fence selection: rectangle drags in both directions, the selection mode, points level with fence
// vertices, batches against one batch over 2e5 points, and the inside and crossing classes against OGR Within and
// Intersects (tests/data/fence/fence_oracle.py, python3 with python3-gdal).

#include "sheet/KxDrawSheet.h"

#include "KxDrawSheetSelectionTestSupport.h"
#include "KxDrawSheetTestSupport.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "testsupport/KxRecordingTrace.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

using kxseltest::LayerTable;
using kxseltest::Line;
using kxseltest::Put;
using kxseltest::Selected;
using kxseltest::Text;
using kxsheettest::Symbol;

namespace
{
// An aggregate without constructors, so point lists in the tests can be written as nested braces
// such as {{0, 0}, {10, 0}}.
struct FenceTestXY
{
    double x;
    double y;
};

/// A fence polyline through the points, closed by repeating the first one unless `open`.
struct FenceTestFence
{
    explicit FenceTestFence(const std::vector<FenceTestXY>& points, bool open = false)
    {
        // Four points give five vertices when closed; the index modulo the point count then makes
        // vertex 4 a copy of point 0. With `open` the index never wraps. The list must not be
        // empty, or the modulo would divide by zero.
        const std::size_t count = points.size() + (open ? 0 : 1);
        element = KxDrawBase::AllocElement(kDrawPolyline, static_cast<std::int64_t>(count), 0, 0);
        KxDrawBase::SetVertexCount(element, static_cast<int>(count));
        double* d = KxDrawDesc::Slots(element);
        // A polyline vertex takes four slots, with x at 4 * i and y at 4 * i + 1; the other two
        // are not written here.
        for (std::size_t i = 0; i < count; ++i) {
            d[4 * i] = points[i % points.size()].x;
            d[4 * i + 1] = points[i % points.size()].y;
        }
    }
    ~FenceTestFence() { KxDrawBase::FreeElement(element); }
    // The destructor frees the element, so a copy would free it a second time. The tests pass only
    // the raw `element` to the sheet and keep the fence alive around the call.
    FenceTestFence(const FenceTestFence&) = delete;
    FenceTestFence& operator=(const FenceTestFence&) = delete;

    tagDRAWDESC* element = nullptr;
};

/// A polyline element through the points.
tagDRAWDESC* FenceTestLine(const std::vector<FenceTestXY>& points)
{
    // Nothing here frees the element: the caller takes it over, and the tests hand it straight to
    // Put. The vertex layout is the same as in FenceTestFence, but no point is added to close the
    // line.
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, static_cast<std::int64_t>(points.size()), 0, 0);
    KxDrawBase::SetVertexCount(e, static_cast<int>(points.size()));
    double* d = KxDrawDesc::Slots(e);
    for (std::size_t i = 0; i < points.size(); ++i) {
        d[4 * i] = points[i].x;
        d[4 * i + 1] = points[i].y;
    }
    return e;
}

/// A slope of two two-vertex border lines and one hatch stroke.
tagDRAWDESC* FenceTestSlope(FenceTestXY a1, FenceTestXY a2, FenceTestXY b1, FenceTestXY b2, FenceTestXY h1,
                            FenceTestXY h2)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSlope, 2, 0, 2, 0, 1);
    double* d = KxDrawDesc::Slots(e);
    // The positions of the second border line and of the hatch stroke are stored in the element
    // itself, as doubles, so they can be read only after the allocation and are converted to
    // integers for indexing.
    const auto i2 = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeI2Slot]);
    const auto ih = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeIHSlot]);
    const FenceTestXY line1[] = {a1, a2};
    const FenceTestXY line2[] = {b1, b2};
    for (int i = 0; i < 2; ++i) {
        // Slope points are three slots apart, not four as in a polyline. The first border line
        // starts right at kSlopeLine1, while the second starts one slot after i2: its points lie
        // at i2 + 1 and i2 + 4. The hatch stroke below follows the same pattern from ih.
        d[KxDrawDesc::kSlopeLine1 + 3 * i] = line1[i].x;
        d[KxDrawDesc::kSlopeLine1 + 3 * i + 1] = line1[i].y;
        d[i2 + 1 + 3 * i] = line2[i].x;
        d[i2 + 2 + 3 * i] = line2[i].y;
    }
    d[ih + 1] = h1.x;
    d[ih + 2] = h1.y;
    d[ih + 4] = h2.x;
    d[ih + 5] = h2.y;
    return e;
}

/// A star of `count` outer vertices around (cx, cy) with radii alternating between outer and inner.
std::vector<FenceTestXY> FenceTestStar(double cx, double cy, int count, double outer, double inner, double turn)
{
    std::vector<FenceTestXY> points;
    for (int i = 0; i < 2 * count; ++i) {
        // The step is half the angle between two outer vertices: with count 9 there are 18 points,
        // 20 degrees apart, even ones on the outer radius and odd ones on the inner. The first
        // point is not repeated at the end; FenceTestFence closes the outline.
        const double angle = turn + i * std::numbers::pi / count;
        const double r = i % 2 ? inner : outer;
        points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return points;
}

// Writes the points as "x y x y ..." with 17 significant digits, enough for a double to survive
// the way through text unchanged. The script therefore judges the very coordinates the sheet gets,
// which matters for points exactly level with a fence vertex.
QString FenceTestCoordinates(const std::vector<FenceTestXY>& points)
{
    QStringList numbers;
    for (const FenceTestXY& p : points)
        numbers << QString::number(p.x, 'g', 17) << QString::number(p.y, 'g', 17);
    return numbers.join(u' ');
}

/// Output lines of the OGR oracle; see kxtest::RunPythonOracle.
QStringList FenceTestRunOgr(const QStringList& arguments, QString& missing, QString& error)
{
    return kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("fence/fence_oracle.py")), arguments, missing, error);
}
} // namespace

// Puts one element of each case on a sheet and selects with the same square from (0, 0) to (10,
// 10), once in each mode.
TEST(KxDrawSheetFenceTest, RectangleDraggedRightSelectsInsideOnlyAndDraggedLeftAlsoWhatItReachesOrCrosses)
{
    struct Case
    {
        const char* what;
        // A function instead of a finished element, because each of the two passes fills a sheet
        // of its own and needs new elements. Lambdas without captures convert to this pointer
        // type.
        tagDRAWDESC* (*make)();
        int inside;   // selected by a drag from left to right
        int crossing; // selected by a drag from right to left
    };
    const Case cases[] = {
        {"line inside",
         [] {
             return Line({{2, 2}, {4, 4}});
         },
         1, 1},
        {"line reaching in",
         [] {
             return Line({{5, 5}, {15, 5}});
         },
         0, 1},
        {"line passing through",
         [] {
             // Neither end lies in the square, so only a test of the segment itself can find this
             // line.
             return Line({{-5, 5}, {15, 6}});
         },
         0, 1},
        {"line around the corner",
         [] {
             // The bounding box of this line covers the corner (10, 10) of the square, but no
             // vertex is inside and no segment meets an edge. Comparing boxes alone would select
             // it wrongly.
             return Line({{-2, 12}, {12, 12}, {12, -2}});
         },
         0, 0},
        {"line far off",
         [] {
             return Line({{20, 20}, {30, 30}});
         },
         0, 0},
        {"area inside",
         [] {
             return Line({{1, 1}, {3, 1}, {3, 3}, {1, 1}}, kDrawArea);
         },
         1, 1},
        {"symbol inside", [] { return Symbol(5.0, 5.0); }, 1, 1},
        {"symbol outside", [] { return Symbol(10.5, 5.0); }, 0, 0},
        {"text inside", [] { return Text(1.0, 1.0, 10); }, 1, 1},
        {"text straddling with no corner inside", [] { return Text(-3.0, 4.0, 30); }, 0, 1},
        {"image without corners", [] { return kxseltest::Bare(kDrawImage); }, 0, 0},
        {"slope inside",
         [] {
             return FenceTestSlope({2, 2}, {4, 2}, {2, 3}, {4, 3}, {3, 2}, {3, 3});
         },
         1, 1},
        {"slope outside with a hatch stroke across",
         [] {
             // Both border lines stay left of x = -4; only the hatch stroke at y = 5 runs through
             // the square. Crossing mode therefore has to look at the strokes as well as the
             // borders.
             return FenceTestSlope({-5, 4}, {-4, 4}, {-5, 6}, {-4, 6}, {-4.5, 5}, {15, 5});
         },
         0, 1},
        {"slope outside with a border line across",
         [] {
             return FenceTestSlope({-5, 4}, {15, 4}, {-5, -6}, {-4, -6}, {-4.5, -5}, {-4.5, -6});
         },
         0, 1},
    };
    const FenceTestFence rectangle({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    for (int crossing = 0; crossing < 2; ++crossing) {
        KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Blatt"));
        std::vector<tagDRAWDESC*> elements;
        int expected = 0;
        for (const Case& c : cases) {
            elements.push_back(Put(sheet, c.make()));
            expected += crossing ? c.crossing : c.inside;
        }
        // The sums are 5 for the inside pass and 10 for the crossing pass. The loop below checks
        // each element too, since one wrongly selected and one wrongly missed would leave the sum
        // unchanged.
        EXPECT_EQ(sheet.SelectElements(rectangle.element, crossing), expected);
        for (std::size_t i = 0; i < elements.size(); ++i)
            EXPECT_EQ(sheet.IsSelectedElement(elements[i]), crossing ? cases[i].crossing : cases[i].inside)
                << cases[i].what << ", crossing " << crossing;
    }
}

// Starts with one element selected inside the fence and one outside, then runs the same fence in
// the adding and in the removing mode. The return value counts the elements whose state changed,
// not those the fence contains.
TEST(KxDrawSheetFenceTest, SelectionModeAddsOnVisibleLayersOrRemoves)
{
    LayerTable layers;
    KxLayer* shown = layers.Add(QStringLiteral("SICHTBAR"), 1, 0);
    KxLayer* hidden = layers.Add(QStringLiteral("VERSTECKT"), 0, 0);
    KxDrawData data{KxCoreServices::Get()};
    KxDrawSheet sheet(60.0, 40.0, &data, kSheetDrawing, QStringLiteral("Blatt"));
    sheet.SetLayers(layers.Get());
    tagDRAWDESC* selectedInside = Put(sheet, Symbol(2.0, 2.0), shown);
    tagDRAWDESC* plainInside = Put(sheet, Symbol(3.0, 3.0), shown);
    tagDRAWDESC* hiddenInside = Put(sheet, Symbol(4.0, 4.0), hidden);
    tagDRAWDESC* selectedOutside = Put(sheet, Symbol(20.0, 20.0), shown);
    sheet.SelectElement(selectedInside);
    sheet.SelectElement(selectedOutside);
    const FenceTestFence rectangle({{0, 0}, {10, 0}, {10, 10}, {0, 10}});

    // Three elements lie inside, but `selectedInside` is selected already and `hiddenInside` is on
    // a hidden layer, which leaves one to add. `selectedOutside` keeps its selection: a fence adds
    // to what is there and does not replace it.
    EXPECT_EQ(sheet.SelectElements(rectangle.element, 1), 1) << "adds only the plain element inside";
    EXPECT_EQ(Selected(sheet), (std::set<tagDRAWDESC*>{selectedInside, plainInside, selectedOutside}));
    EXPECT_EQ(sheet.IsSelectedElement(hiddenInside), 0);

    data.SetSelectMode(0);
    // In mode 0 this call takes `plainInside` out of the selection, so `selectedInside` is the one
    // element left for the fence to remove, hence the 1 below.
    sheet.SelectElement(plainInside);
    EXPECT_EQ(sheet.SelectElements(rectangle.element, 1), 1);
    EXPECT_EQ(Selected(sheet), (std::set<tagDRAWDESC*>{selectedOutside}));
}

TEST(KxDrawSheetFenceTest, PointsLevelWithFenceVerticesAndAnOpenFence)
{
    // The same pentagon from two starting vertices: (5, -2) is passed through going right, (3, 8) going left,
    // (10, 0) is the rightmost vertex where the fence turns back. Points at those x values must be counted once
    // for a vertex passed through and twice for a vertex turned at - also at the closing vertex.
    const std::vector<FenceTestXY> fromCorner = {{0, 0}, {5, -2}, {10, 0}, {7, 8}, {3, 8}};
    // Here the closing vertex is (5, -2), which the outline passes through; in `fromCorner` it is
    // (0, 0), the leftmost vertex, where the outline turns back. Both kinds of closing vertex are
    // covered that way.
    const std::vector<FenceTestXY> fromMiddle = {{5, -2}, {10, 0}, {7, 8}, {3, 8}, {0, 0}};
    struct Case
    {
        FenceTestXY point;
        int inside;
    };
    // Counting what lies above a point: (5, -5) has the vertex (5, -2) and the top edge, two
    // crossings, so it is outside; (5, 3) has only the top edge at y = 8, one crossing, so it is
    // inside. (10, -3) has the turning vertex (10, 0), which counts twice, so it is outside.
    const Case cases[] = {
        {{5, -5}, 0}, {{5, 3}, 1},  {{5, 9}, 0}, {{10, -3}, 0}, {{10, 5}, 0},  {{3, 4}, 1},   {{3, 9}, 0},
        {{3, -3}, 0}, {{0, -1}, 0}, {{0, 1}, 0}, {{7, 7.9}, 1}, {{7, 8.1}, 0}, {{2, 0.1}, 1}, {{9.7, 0.5}, 1},
    };
    // The third fence lacks the side from (0, 0) to (5, -2) but has the same expected results:
    // SelectElements must treat an open fence as closed.
    const std::vector<std::pair<std::vector<FenceTestXY>, bool>> fences = {
        {fromCorner, false}, {fromMiddle, false}, {fromMiddle, true}};
    for (const auto& [points, open] : fences) {
        KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Blatt"));
        std::vector<tagDRAWDESC*> symbols;
        for (const Case& c : cases)
            symbols.push_back(Put(sheet, Symbol(c.point.x, c.point.y)));
        const FenceTestFence fence(points, open);
        sheet.SelectElements(fence.element, 0);
        for (std::size_t i = 0; i < symbols.size(); ++i)
            EXPECT_EQ(sheet.IsSelectedElement(symbols[i]), cases[i].inside)
                << "(" << cases[i].point.x << ", " << cases[i].point.y << ") from (" << points[0].x << ", "
                << points[0].y << ")" << (open ? " open" : "");
    }
}

TEST(KxDrawSheetFenceTest, SegmentCrossingTestCountsTouchingButNotParallelSegments)
{
    // Left open on purpose for the cases below: a closing side from (10, 10) to (0, 0) would be
    // met by the segment from (0, 1) to (9, 1), which has to give 0. Unlike a fence selection,
    // IsCrossedLine takes just the segments that are there.
    const FenceTestFence corner({{0, 0}, {10, 0}, {10, 10}}, true);
    struct Case
    {
        double x1, y1, x2, y2;
        int crossed;
    };
    const Case cases[] = {
        {5, -5, 5, 5, 1},    // across the first segment
        {5, 0, 5, 5, 1},     // touching with its end
        {10, 10, 12, 12, 1}, // touching the polyline's last vertex
        {12, -1, 12, 5, 0},  // beside it
        {2, 0, 8, 0, 0},     // along it: parallel
        {0, 1, 9, 1, 0},     // parallel and apart, short of the second segment
        {0, 1, 11, 1, 1},    // parallel to the first, across the second
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxDrawSheet::IsCrossedLine(corner.element, c.x1, c.y1, c.x2, c.y2), c.crossed)
            << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2;
    // Without a polyline the answer is 0, not a crash.
    EXPECT_EQ(KxDrawSheet::IsCrossedLine(nullptr, 5, -5, 5, 5), 0);
}

TEST(KxDrawSheetFenceTest, TraceWritesOneLinePerPoint)
{
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Blatt"));
    Put(sheet, Symbol(5.0, 5.0));
    Put(sheet, Line({{2, 2}, {4, 4}}));
    const FenceTestFence rectangle({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // Created after the elements are put on the sheet and before the selection, so the count below
    // covers the selection alone.
    KxRecordingTrace trace;
    sheet.SelectElements(rectangle.element, 0);
    // One line for the symbol and two for the vertices of the polyline. The index i runs on across
    // the elements, so the second vertex of the second element has i=2. The assertion also guards
    // the indexing that follows.
    ASSERT_EQ(trace.Lines().size(), 3);
    EXPECT_EQ(trace.Lines()[0], QStringLiteral("DrawSheet.SelectElements: i=0 x=5.000 y=5.000 type=2 res=1"));
    EXPECT_EQ(trace.Lines()[2], QStringLiteral("DrawSheet.SelectElements: i=2 x=4.000 y=4.000 type=1 res=1"));
}

TEST(KxDrawSheetFenceTest, BatchesOf20000PointsSelectLikeOneBatchOver2e5Points)
{
    // 50000 lines of four vertices each in a square of 100 around a star fence of radius 40; lines and points
    // reach every side of the fence.
    std::mt19937 random(20261217);
    // The fixed seed makes runs repeatable, but the standard leaves the algorithm of the
    // distributions to the library, so other platforms may get other lines. That is why the test
    // compares two runs and checks the count only against wide bounds.
    std::uniform_real_distribution<double> place(0.0, 100.0);
    std::uniform_real_distribution<double> step(-3.0, 3.0);
    KxDrawSheet sheet(100.0, 100.0, nullptr, kSheetDrawing, QStringLiteral("Blatt"));
    std::vector<tagDRAWDESC*> lines;
    for (int i = 0; i < 50000; ++i) {
        std::vector<FenceTestXY> points{{place(random), place(random)}};
        for (int k = 1; k < 4; ++k)
            points.push_back({points.back().x + step(random), points.back().y + step(random)});
        lines.push_back(Put(sheet, FenceTestLine(points)));
    }
    const FenceTestFence star(FenceTestStar(50.0, 50.0, 9, 40.0, 18.0, 0.1));
    for (int crossing = 0; crossing < 2; ++crossing) {
        sheet.ClearSelection();
        // 50000 lines with four vertices are 200000 points: ten batches at this size, and a single
        // one with the limit of 1000000 below. The selection is cleared before each run because
        // elements already selected would not be counted again.
        const std::int64_t inBatches = sheet.SelectElements(star.element, crossing, 20000);
        const std::set<tagDRAWDESC*> batched = Selected(sheet);
        sheet.ClearSelection();
        const std::int64_t inOne = sheet.SelectElements(star.element, crossing, 1000000);
        EXPECT_EQ(inBatches, inOne);
        // Keeps the comparison meaningful: two runs that both select nothing, or everything, would
        // agree as well.
        EXPECT_GT(inOne, 5000);
        EXPECT_LT(inOne, 45000);
        EXPECT_TRUE(Selected(sheet) == batched) << "crossing " << crossing;
    }
}

// Builds random shapes for each fence, has the script classify them all in one call, and then
// compares both selection modes with its answers.
TEST(KxDrawSheetFenceTest, InsideAndCrossingClassesAgreeWithOgr)
{
    std::mt19937 random(35);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::vector<std::vector<FenceTestXY>> fences = {
        FenceTestStar(50.0, 50.0, 7, 45.0, 15.0, 0.3),
        FenceTestStar(50.0, 50.0, 12, 40.0, 30.0, 0.0),
        {{10, 10}, {90, 10}, {88, 90}, {72, 90}, {69, 30}, {51, 30}, {48, 90}, {32, 90}, {29, 30}, {12, 90}}, // a comb
        {{50, 5}, {95, 50}, {50, 95}, {5, 50}}, // turned square
    };
    for (std::size_t f = 0; f < fences.size(); ++f) {
        const std::vector<FenceTestXY>& fencePoints = fences[f];
        std::vector<std::vector<FenceTestXY>> shapes;
        // Points level with every fence vertex, the rest spread over the fence and its surroundings.
        for (const FenceTestXY& v : fencePoints) {
            // Three symbols for each fence vertex share its exact x, at heights from -10 to 110,
            // so they hit the vertex counting that random coordinates would practically never
            // reach.
            for (int k = 0; k < 3; ++k)
                shapes.push_back({{v.x, -10.0 + 120.0 * unit(random)}});
        }
        for (int i = 0; i < 300; ++i) {
            // Gives 1 to 5 vertices; a shape with a single one becomes a symbol below.
            const int count = 1 + static_cast<int>(unit(random) * 5);
            std::vector<FenceTestXY> points{{-10.0 + 120.0 * unit(random), -10.0 + 120.0 * unit(random)}};
            // About half the lines move by at most 4 per axis and tend to stay on one side of the
            // fence; the others move by up to 30 and often cross it.
            const double reach = unit(random) < 0.5 ? 8.0 : 60.0;
            for (int k = 1; k < count; ++k)
                points.push_back(
                    {points.back().x + reach * (unit(random) - 0.5), points.back().y + reach * (unit(random) - 0.5)});
            shapes.push_back(points);
        }
        // The fence comes first and the shapes follow in order, one argument each; row i of the
        // output belongs to shape i. The fence is passed without repeating its first point.
        QStringList arguments{FenceTestCoordinates(fencePoints)};
        for (const auto& shape : shapes)
            arguments << FenceTestCoordinates(shape);
        QString missing;
        QString error;
        const QStringList rows = FenceTestRunOgr(arguments, missing, error);
        // A missing prerequisite skips the test, while an error of the script fails it in the next
        // line.
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_EQ(rows.size(), static_cast<qsizetype>(shapes.size()));

        const FenceTestFence fence(fencePoints);
        for (int crossing = 0; crossing < 2; ++crossing) {
            KxDrawSheet sheet(100.0, 100.0, nullptr, kSheetDrawing, QStringLiteral("Blatt"));
            std::vector<tagDRAWDESC*> elements;
            for (const auto& shape : shapes)
                elements.push_back(
                    Put(sheet, shape.size() == 1 ? Symbol(shape[0].x, shape[0].y) : FenceTestLine(shape)));
            sheet.SelectElements(fence.element, crossing);
            int selected = 0;
            for (std::size_t i = 0; i < shapes.size(); ++i) {
                // Each row holds two flags, 0 or 1: first whether the shape is within the fence,
                // then whether it intersects it.
                const QStringList classes = rows[static_cast<qsizetype>(i)].split(u' ');
                ASSERT_EQ(classes.size(), 2);
                // Symbols count by their point alone; lines in crossing mode by their whole outline.
                const int expected = crossing && shapes[i].size() > 1 ? classes[1].toInt() : classes[0].toInt();
                EXPECT_EQ(sheet.IsSelectedElement(elements[i]), expected)
                    << "fence " << f << ", element " << i << ", crossing " << crossing << ": "
                    << FenceTestCoordinates(shapes[i]).toStdString();
                selected += expected;
            }
            // The sum is taken from the expected flags, so this makes sure that the random shapes
            // give each fence enough elements to select in both modes.
            EXPECT_GT(selected, 10) << "fence " << f;
        }
    }
}
