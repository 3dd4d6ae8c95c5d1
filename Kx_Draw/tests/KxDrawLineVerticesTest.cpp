// The vertex list of the polyline element dialogs: rows into elements (text, arcs, bulges, the half-circle
// rule), elements back into rows, deleting and reversing, plan and world coordinates, clicks and bending.

#include "elements/KxDrawLineVertices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "sheet/KxDrawSheet.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kxdrawlineverticestest
{
using V = KxDrawLineVertices;

struct FreeElement
{
    void operator()(tagDRAWDESC* e) const { KxDrawBase::FreeElement(e); }
};
using Element = std::unique_ptr<tagDRAWDESC, FreeElement>;

/// A sheet whose plan origin lies at east 1000, north 2000 with 200 plan centimetres per metre (scale 2).
class KxDrawLineVerticesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const double params[8] = {1000.0, 2000.0, 200.0, 0.0, 0.0, 200.0, 30.0, 20.0};
        sheet.Start(params, 0, 0, 1);
    }

    /// Rows of (x, y, height, radius, type) in plan coordinates.
    void AddRows(V& list, const std::vector<QStringList>& rows)
    {
        for (const QStringList& r : rows)
            list.InsertRow(list.RowCount() - 1, QStringList{QString()} + r);
    }

    static std::vector<tagPOLYVERTEX> RealVertices(const tagDRAWDESC* e)
    {
        std::vector<tagPOLYVERTEX> vertices;
        KxDrawBase::GetVerticesOfPolyline(e, vertices, 1);
        return vertices;
    }

    static QString TextOf(tagDRAWDESC* e)
    {
        const char16_t* text = KxDrawBase::GetPointersOfElement(e, nullptr);
        return text ? QString::fromUtf16(text) : QString();
    }

    std::vector<QStringList> Rows(const V& list) const
    {
        std::vector<QStringList> rows;
        for (int i = 0; i < list.RowCount(); ++i)
            rows.push_back(list.Row(i));
        return rows;
    }

    KxDrawSheet sheet{30.0, 20.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
};

const std::vector<QStringList> kFiveRows{
    {"0", "0", "101.5", "", ""},  {"1000", "0", "", "800", ""},     {"1000", "1000", "102", "", ""},
    {"2000", "1000", "", "", ""}, {"2000", "2000", "0", "555", ""},
};

TEST_F(KxDrawLineVerticesTest, FiveRowsWithOneRadiusGiveAPolylineWithTextArcAndFactor)
{
    V list(&sheet, true);
    AddRows(list, kFiveRows);
    ASSERT_EQ(list.VertexRowCount(), 5);
    ASSERT_EQ(list.RowCount(), 6);

    int failed = 0;
    Element e(list.ToElement(
        kDrawPolyline, V::ComposeText(QStringLiteral(" Zaun "), QStringLiteral("1201"), QStringLiteral("Holz|1.2")),
        2.5, &failed));
    ASSERT_TRUE(e);
    EXPECT_EQ(failed, -1);
    EXPECT_EQ(e->nType, unsigned(kDrawPolyline));
    EXPECT_EQ(TextOf(e.get()), QStringLiteral("Zaun|1201|Holz|1.2"));
    EXPECT_DOUBLE_EQ(KxDrawBase::GetLineFactor(e.get()), 2.5);
    // the arc is stored once in the arc table (the radius of the last row is never used)
    EXPECT_EQ(KxDrawBase::GetBulgeCount(e.get()), 1);

    const std::vector<tagPOLYVERTEX> v = RealVertices(e.get());
    ASSERT_EQ(v.size(), 5u);
    const double expectedBulge[5] = {0.0, -0.35100040032032037, 0.0, 0.0, 0.0}; // bulges.out, case 1
    const double expectedZ[5] = {101.5, 0.0, 102.0, 0.0, 0.0};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(v[i].bulge, expectedBulge[i], 1e-12) << i;
        EXPECT_DOUBLE_EQ(v[i].z, expectedZ[i]) << i;
    }
    EXPECT_DOUBLE_EQ(v[4].x, 2000.0);
    EXPECT_DOUBLE_EQ(v[4].y, 2000.0);
    // the element holds chord points of the arc besides the real vertices
    EXPECT_GT(KxDrawBase::GetVertexCount(e.get()), 5);
}

TEST_F(KxDrawLineVerticesTest, BulgesAreTanOfAQuarterOfTheCentralAngle)
{
    // expected bulges from /usr/bin/python3 tests/data/drawline/bulges.py (numpy), file bulges.out
    struct Case
    {
        double x1, y1, x2, y2, radius;
        int large;
        double bulge;
    };
    const Case cases[] = {
        {1000.0, 0.0, 1000.0, 1000.0, 800.0, 0, -0.35100040032032037},
        {1000.0, 0.0, 1000.0, 1000.0, -800.0, 0, 0.35100040032032037},
        {1000.0, 0.0, 1000.0, 1000.0, 800.0, 1, -2.8489995996796784},
        {0.0, 0.0, 300.0, 400.0, -250.0, 0, 0.99999999999999989},
        {0.0, 0.0, 300.0, 400.0, 100.0, 0, -0.99999999999999989},
        {-50.0, 20.0, 10.0, -70.0, -1234.5, 1, 45.629910699915939},
    };
    for (const Case& c : cases) {
        V list(&sheet, true);
        AddRows(list,
                {{QString::number(c.x1), QString::number(c.y1), "", QString::number(c.radius), c.large ? "X" : ""},
                 {QString::number(c.x2), QString::number(c.y2), "", "", ""}});
        int failed = 0;
        Element e(list.ToElement(kDrawPolyline, QString(), 1.0, &failed));
        ASSERT_TRUE(e);
        EXPECT_EQ(failed, -1);
        const std::vector<tagPOLYVERTEX> v = RealVertices(e.get());
        ASSERT_EQ(v.size(), 2u);
        EXPECT_NEAR(v[0].bulge, c.bulge, 1e-12) << c.radius;
        EXPECT_EQ(TextOf(e.get()), QString());

        // read back: the radius as stored, half the chord with its sign when it was too small
        V back(&sheet, true);
        back.Fill(e.get());
        const double chord = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
        const double stored = std::abs(c.radius) < chord / 2 ? std::copysign(chord / 2, c.radius) : c.radius;
        EXPECT_NEAR(back.Cell(0, V::kRadius).toDouble(), stored, 1e-6) << c.radius;
        EXPECT_EQ(back.Cell(0, V::kType), c.large ? QStringLiteral("x") : QString());
    }
}

TEST(KxDrawLineVerticesRules, ClampRadiusKeepsSignAndLargerRadii)
{
    const double cases[][3] = {
        {100.0, 500.0, 250.0}, {-100.0, 500.0, -250.0}, {250.0, 500.0, 250.0},
        {300.0, 500.0, 300.0}, {-300.0, 500.0, -300.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(V::ClampRadius(c[0], c[1]), c[2]) << c[0];
}

TEST(KxDrawLineVerticesRules, ElementTextHasItsLaterPartsOnlyWhenPresent)
{
    const char* cases[][4] = {
        {"P1", "", "", "P1"},     {"P1", "C", "", "P1|C"}, {"P1", "C", "a|b|c", "P1|C|a|b|c"},
        {"P1", "", "a", "P1||a"}, {"", "", "", ""},        {"", "C", "", "|C"},
    };
    for (const auto& c : cases) {
        const QString text = V::ComposeText(QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), QString::fromUtf8(c[2]));
        EXPECT_EQ(text, QString::fromUtf8(c[3]));
        QString name, code, attributes;
        V::SplitText(text, &name, &code, &attributes);
        EXPECT_EQ(name, QString::fromUtf8(c[0]));
        EXPECT_EQ(code, QString::fromUtf8(c[1]));
        EXPECT_EQ(attributes, QString::fromUtf8(c[2]));
    }
}

TEST_F(KxDrawLineVerticesTest, NoVertexRowGivesTwoZeroVerticesAndOneRowTwoEqualOnes)
{
    V list(&sheet, true);
    Element none(list.ToElement(kDrawPolyline, QString(), 1.0, nullptr));
    ASSERT_TRUE(none);
    std::vector<tagPOLYVERTEX> v = RealVertices(none.get());
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].x, 0.0);
    EXPECT_EQ(v[1].y, 0.0);

    AddRows(list, {{"12.5", "-3", "7", "40", ""}});
    Element one(list.ToElement(kDrawArea, QStringLiteral("F"), 1.0, nullptr));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->nType, unsigned(kDrawArea));
    v = RealVertices(one.get());
    ASSERT_EQ(v.size(), 2u);
    for (const tagPOLYVERTEX& p : v) {
        EXPECT_DOUBLE_EQ(p.x, 12.5);
        EXPECT_DOUBLE_EQ(p.y, -3.0);
        EXPECT_DOUBLE_EQ(p.z, 7.0);
        EXPECT_EQ(p.bulge, 0.0);
    }
    EXPECT_EQ(TextOf(one.get()), QStringLiteral("F"));
}

TEST_F(KxDrawLineVerticesTest, DeletingAVertexStraightensTheSegmentBeforeIt)
{
    V list(&sheet, true);
    AddRows(list, kFiveRows);
    list.SetCell(2, V::kRadius, QStringLiteral("-900"));
    list.SetCell(2, V::kType, QStringLiteral("x"));
    EXPECT_EQ(list.DeleteRows({3}), 3);
    EXPECT_EQ(list.VertexRowCount(), 4);
    EXPECT_EQ(list.Cell(2, V::kRadius), QString());
    EXPECT_EQ(list.Cell(2, V::kType), QString());
    EXPECT_EQ(list.Cell(1, V::kRadius), QStringLiteral("800")); // untouched
    EXPECT_EQ(list.Cell(3, V::kX), QStringLiteral("2000"));

    // several rows at once, from the bottom up; rows that hold no vertex are passed over
    EXPECT_EQ(list.DeleteRows({2, 0, 4, 17}), 0);
    EXPECT_EQ(list.VertexRowCount(), 2);
    EXPECT_EQ(list.Cell(0, V::kX), QStringLiteral("1000"));
    EXPECT_EQ(list.Cell(0, V::kRadius), QString());
    EXPECT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.DeleteRows({2}), -1);
}

TEST_F(KxDrawLineVerticesTest, ReversingMirrorsTheCurrentRowAndTwiceRestoresTheList)
{
    V list(&sheet, true);
    AddRows(list, kFiveRows);
    list.SetCell(3, V::kRadius, QStringLiteral("-2000"));
    list.SetCell(3, V::kType, QStringLiteral("x"));
    Element work(list.ToElement(kDrawPolyline, QString(), 1.0, nullptr));
    list.Fill(work.get());
    const std::vector<QStringList> original = Rows(list);

    int current = 1;
    ASSERT_TRUE(list.Reverse(&current));
    EXPECT_EQ(current, 3);
    EXPECT_EQ(list.Cell(0, V::kX), QStringLiteral("2000.00000"));
    EXPECT_EQ(list.Cell(4, V::kHeight), QStringLiteral("101.50000"));
    // the arc from vertex 1 to 2 is now the segment from row 2 to row 3 and turns the other way
    EXPECT_EQ(list.Cell(2, V::kRadius), QStringLiteral("-800.000000"));
    EXPECT_EQ(list.Cell(0, V::kRadius), QStringLiteral("2000.000000"));
    EXPECT_EQ(list.Cell(0, V::kType), QStringLiteral("x"));
    EXPECT_EQ(list.Cell(1, V::kRadius), QString());
    EXPECT_EQ(list.Cell(4, V::kRadius), QString());

    // the reversed element is the original one drawn the other way: the same arcs
    Element reversed(list.ToElement(kDrawPolyline, QString(), 1.0, nullptr));
    const std::vector<tagPOLYVERTEX> a = RealVertices(work.get());
    const std::vector<tagPOLYVERTEX> b = RealVertices(reversed.get());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i + 1 < a.size(); ++i) {
        EXPECT_DOUBLE_EQ(b[a.size() - 1 - i].x, a[i].x);
        EXPECT_NEAR(b[a.size() - 2 - i].bulge, -a[i].bulge, 1e-12);
    }

    ASSERT_TRUE(list.Reverse(&current));
    EXPECT_EQ(current, 1);
    EXPECT_EQ(Rows(list), original);

    int trailing = list.RowCount() - 1;
    ASSERT_TRUE(list.Reverse(&trailing));
    EXPECT_EQ(trailing, list.RowCount() - 1);

    V single(&sheet, true);
    AddRows(single, {{"0", "0", "", "", ""}});
    int row = 0;
    EXPECT_FALSE(single.Reverse(&row));
    EXPECT_EQ(row, 0);
}

TEST_F(KxDrawLineVerticesTest, WorldAndPlanCoordinatesSwitchWithFourAndFiveDecimalsAndRadiiOnlyScaled)
{
    V list(&sheet, true);
    AddRows(list, {{"1000", "0", "5", "800", "x"}, {"1000", "1000", "", "", ""}});
    list.SetPlanCoordinates(false);
    EXPECT_FALSE(list.IsPlanCoordinates());
    // plan (1000, 0) lies 5 m east of the origin at east 1000, north 2000
    EXPECT_EQ(list.Cell(0, V::kX), QStringLiteral("1005.0000"));
    EXPECT_EQ(list.Cell(0, V::kY), QStringLiteral("2000.0000"));
    EXPECT_EQ(list.Cell(1, V::kY), QStringLiteral("2005.0000"));
    EXPECT_EQ(list.Cell(0, V::kRadius), QStringLiteral("4.0000"));
    EXPECT_EQ(list.Cell(0, V::kHeight), QStringLiteral("5"));
    EXPECT_EQ(list.Cell(1, V::kRadius), QString());
    EXPECT_EQ(list.FormatRadius(800.0), QStringLiteral("4.000000"));
    EXPECT_EQ(list.FormatCoords(100.0, 300.0, 1), QStringLiteral("2001.5000"));

    // the element is the same in both systems
    Element world(list.ToElement(kDrawPolyline, QString(), 1.0, nullptr));
    const std::vector<tagPOLYVERTEX> v = RealVertices(world.get());
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[0].x, 1000.0, 1e-9);
    EXPECT_NEAR(v[1].y, 1000.0, 1e-9);
    EXPECT_NEAR(v[0].bulge, -2.8489995996796784, 1e-12);

    list.SetPlanCoordinates(true);
    EXPECT_EQ(list.Cell(0, V::kX), QStringLiteral("1000.00000"));
    EXPECT_EQ(list.Cell(0, V::kY), QStringLiteral("0.00000"));
    EXPECT_EQ(list.Cell(0, V::kRadius), QStringLiteral("800.00000"));
    EXPECT_EQ(list.FormatRadius(800.0), QStringLiteral("800.000000"));
}

TEST_F(KxDrawLineVerticesTest, ClicksAppendInsertAndMoveVertices)
{
    V list(&sheet, true);
    EXPECT_EQ(list.AddClick(0, 0, QStringLiteral(" P1 "), QString(), 0, false), 1);
    EXPECT_EQ(list.Cell(0, V::kName), QStringLiteral("P1"));
    EXPECT_EQ(list.AddClick(100, 0, QString(), QStringLiteral("3.00000"), 1, false), 2);
    // the same spot again adds nothing
    EXPECT_EQ(list.AddClick(100.004, 0, QString(), QStringLiteral("3.00000"), 2, false), -1);
    EXPECT_EQ(list.VertexRowCount(), 2);
    // the same spot with another height is a new vertex
    EXPECT_EQ(list.AddClick(100, 0, QString(), QStringLiteral("4.00000"), 2, false), 3);
    list.RemoveRow(2);
    EXPECT_EQ(list.AddClick(100, 100, QString(), QString(), 2, false), 3);
    EXPECT_EQ(list.AddClick(0, 0.0005, QString(), QString(), 3, false), 4);
    ASSERT_EQ(list.FindClosingVertex(), 3);
    EXPECT_TRUE(list.CanClose() == false); // first and last coincide

    // inserting before row 2 makes the segment into the new vertex straight
    list.SetCell(1, V::kRadius, QStringLiteral("90"));
    EXPECT_EQ(list.AddClick(150, 50, QString(), QString(), 2, false), 3);
    EXPECT_EQ(list.Cell(1, V::kRadius), QString());
    EXPECT_EQ(list.Cell(2, V::kX), QStringLiteral("150.00000"));

    // moving the first vertex of the closed line moves the closing vertex with it
    list.SetCell(3, V::kRadius, QStringLiteral("70"));
    EXPECT_EQ(list.AddClick(-10, -10, QString(), QString(), 0, true), 0);
    EXPECT_EQ(list.Cell(0, V::kX), QStringLiteral("-10.00000"));
    EXPECT_EQ(list.Cell(4, V::kX), QStringLiteral("-10.00000"));
    EXPECT_EQ(list.Cell(4, V::kY), QStringLiteral("-10.00000"));
    EXPECT_EQ(list.Cell(3, V::kRadius), QString());
    EXPECT_EQ(list.VertexRowCount(), 5);
}

TEST_F(KxDrawLineVerticesTest, NearestVertexCountsTheHeight)
{
    V list(&sheet, true);
    AddRows(list, {{"0", "0", "10", "", ""}, {"50", "0", "", "", ""}});
    const double z10 = 10.0;
    const double z11 = 11.0;
    EXPECT_EQ(list.FindNearestVertex(0.1, 0.0, &z10), 0);
    EXPECT_EQ(list.FindNearestVertex(0.1, 0.0, &z11), -1);
    EXPECT_EQ(list.FindNearestVertex(0.1, 0.0), 0);
    EXPECT_EQ(list.FindNearestVertex(49.9, 0.1), 1);
    EXPECT_EQ(list.FindNearestVertex(25.0, 0.0), -1);
}

TEST(KxDrawLineVerticesRules, BendingASegmentGivesTheRadiusThroughThePointer)
{
    struct Case
    {
        double offset, half, tolerance, scale, radius;
        bool large;
    };
    const Case cases[] = {
        {0.05, 10.0, 1.0, 1.0, 0.0, false}, // within a tenth of the tolerance: straight
        {-0.1, 10.0, 1.0, 1.0, 0.0, false},
        {5.0, 10.0, 1.0, 1.0, -12.5, false}, // right of the chord: counter-clockwise
        {-5.0, 10.0, 1.0, 1.0, 12.5, false},
        {20.0, 10.0, 1.0, 1.0, -12.5, true},          // beyond half the chord: the large arc
        {10.0, 10.0, 1.0, 2.0, -(10.0 + 1e-5), true}, // a half circle is widened a little
    };
    for (const Case& c : cases) {
        bool large = !c.large;
        EXPECT_DOUBLE_EQ(V::BendRadius(c.offset, c.half, c.tolerance, c.scale, &large), c.radius) << c.offset;
        EXPECT_EQ(large, c.large) << c.offset;
    }
}

TEST_F(KxDrawLineVerticesTest, ARejectedRadiusNamesItsRowAndLeavesTheSegmentStraight)
{
    V list(&sheet, true);
    // a radius far below half the chord is widened to a half circle, so only a chord of no length fails
    AddRows(list, {{"0", "0", "", "", ""}, {"5", "5", "", "30", ""}, {"5", "5", "", "", ""}});
    int failed = 0;
    Element e(list.ToElement(kDrawPolyline, QString(), 1.0, &failed));
    ASSERT_TRUE(e);
    EXPECT_EQ(failed, 1);
    for (const tagPOLYVERTEX& v : RealVertices(e.get()))
        EXPECT_EQ(v.bulge, 0.0);
}
} // namespace kxdrawlineverticestest

namespace kxdrawlineverticestest
{
TEST_F(KxDrawLineVerticesTest, DraggingTheMiddleOfAStraightSegmentBendsIt)
{
    V list(&sheet, true);
    AddRows(
        list,
        {{"0", "0", "", "", ""}, {"100", "0", "", "", ""}, {"100", "100", "", "-40", ""}, {"200", "100", "", "", ""}});
    struct Hit
    {
        double x, y;
        int row;
    };
    // the middle half of straight segments only (not the arc from row 2), within the tolerance 1
    const Hit hits[] = {{50, 0.5, 0},  {30, -0.9, 0}, {20, 0, -1},    {80, 0, -1},
                        {50, 1.5, -1}, {100, 50, 1},  {150, 100, -1}, {-10, 0, -1}};
    for (const Hit& h : hits)
        EXPECT_EQ(list.HitSegment(h.x, h.y, 1.0), h.row) << h.x << " " << h.y;

    struct Bend
    {
        double y;
        const char* radius;
        const char* type;
    };
    // the chord from (0, 0) to (100, 0): a point below it lies to the right
    const Bend bends[] = {{0.05, "", ""},
                          {-25, "-62.500000", ""},
                          {25, "62.500000", ""},
                          {-60, "-50.833333", "x"},
                          {-50, "-50.000010", "x"}};
    for (const Bend& b : bends) {
        ASSERT_TRUE(list.BendSegment(0, 50, b.y, 1.0));
        EXPECT_EQ(list.Cell(0, V::kRadius), QString::fromLatin1(b.radius)) << b.y;
        EXPECT_EQ(list.Cell(0, V::kType), QString::fromLatin1(b.type)) << b.y;
    }
    EXPECT_FALSE(list.BendSegment(3, 0, 0, 1.0));
}
TEST_F(KxDrawLineVerticesTest, PlanPositionsFollowEveryEditOfTheRows)
{
    V list(&sheet, true);
    int current = 0;
    const std::vector<std::function<void()>> edits{
        [&] { AddRows(list, kFiveRows); },
        [&] { list.SetCell(2, V::kX, QStringLiteral("1500")); },
        [&] { list.SetCell(3, V::kY, QStringLiteral("1200.5")); },
        [&] {
            list.InsertRow(1, {QString(), QStringLiteral("300"), QStringLiteral("-40")});
        },
        [&] { list.RemoveRow(0); },
        [&] { list.AddClick(1700.0, 900.0, QString(), QString(), 2, true); },
        [&] { list.AddClick(2500.0, 2600.0, QString(), QString(), list.VertexRowCount(), false); },
        [&] { list.AddClick(50.0, 60.0, QString(), QString(), 1, false); },
        [&] {
            list.DeleteRows({1, 3});
        },
        [&] { list.Reverse(&current); },
        [&] { list.SetPlanCoordinates(false); },
        [&] { list.SetCell(1, V::kX, QStringLiteral("1012.3456")); },
        [&] { list.AddClick(2700.0, 2500.0, QString(), QString(), list.VertexRowCount(), false); },
        [&] { list.SetPlanCoordinates(true); },
        [&] {
            list.Clear();
            list.AddClick(10.0, 20.0, QString(), QString(), 0, false);
            list.AddClick(400.0, 20.0, QString(), QString(), 1, false);
        },
    };
    for (std::size_t e = 0; e < edits.size(); ++e) {
        edits[e]();
        // a list made from the same cells reads every position afresh
        V fresh(&sheet, list.IsPlanCoordinates());
        for (int r = 0; r < list.VertexRowCount(); ++r)
            fresh.InsertRow(r, list.Row(r));
        ASSERT_EQ(fresh.VertexRowCount(), list.VertexRowCount()) << e;
        for (int r = 0; r < list.RowCount(); ++r) {
            const KxPoint a = list.GetListVertex(r);
            const KxPoint b = fresh.GetListVertex(r);
            EXPECT_EQ(a.x, b.x) << e << ": " << r;
            EXPECT_EQ(a.y, b.y) << e << ": " << r;
        }
        for (int r = 0; r + 1 < list.VertexRowCount(); ++r) {
            const KxPoint a = fresh.GetListVertex(r);
            const KxPoint b = fresh.GetListVertex(r + 1);
            const double mx = (a.x + b.x) / 2.0;
            const double my = (a.y + b.y) / 2.0 + 0.1;
            EXPECT_EQ(list.HitSegment(mx, my, 0.5), fresh.HitSegment(mx, my, 0.5)) << e << ": " << r;
        }
    }
    EXPECT_EQ(list.VertexRowCount(), 2);
    EXPECT_EQ(list.HitSegment(205.0, 20.2, 0.5), 0);
}

/// One tangential click: the segment a -> b (radius of a -> b in the row, 0 straight), the click e and the arc
/// that numpy finds (tests/data/drawline/tangential.py): radius (positive clockwise), large flag and bulge.
struct TangentialCase
{
    double ax, ay, bx, by, previous, ex, ey, radius;
    int large;
    double bulge;
};

TEST_F(KxDrawLineVerticesTest, TangentialClicksContinueTheSegmentBeforeAsNumpyGives)
{
    const TangentialCase cases[] = {
        {0.0, 0.0, 1000.0, 0.0, 0, 2000.0, 1000.0, -1000, 0, 0.41421356237309503},
        {0.0, 0.0, 1000.0, 0.0, 0, 2000.0, -1000.0, 1000, 0, -0.41421356237309503},
        {0.0, 0.0, 1000.0, 0.0, 0, 500.0, 500.0, -500, 1, 2.4142135623730949},
        {1000.0, 0.0, 2000.0, 1000.0, -1000.0000000000001, 1000.0, 2000.0, -1000, 0, 0.41421356237309503},
        {0.0, 0.0, 300.0, 400.0, 454.16666666666663, 900.0, 350.0, 726.06578463800076, 0, -0.21707792923256192},
    };
    for (const TangentialCase& c : cases) {
        SCOPED_TRACE(c.ex);
        V list(&sheet, true);
        const QString previous = c.previous == 0.0 ? QString() : QString::number(c.previous, 'g', 17);
        AddRows(list, {{QString::number(c.ax), QString::number(c.ay), "", previous, ""},
                       {QString::number(c.bx), QString::number(c.by), "", "", ""}});
        KxPoint centre;
        double planRadius = 0.0;
        const V::ArcCells arc = list.TangentialArc(2, c.ex, c.ey, &centre, &planRadius);
        ASSERT_TRUE(arc.found);
        EXPECT_EQ(arc.radius, QString::number(c.radius, 'f', 5));
        EXPECT_EQ(arc.type, c.large ? QStringLiteral("x") : QString());
        EXPECT_NEAR(planRadius, c.radius, 1e-7);
        // the centre is as far from both ends of the new arc
        EXPECT_NEAR(centre.DistTo(c.bx, c.by), std::abs(c.radius), 1e-7);
        EXPECT_NEAR(centre.DistTo(c.ex, c.ey), std::abs(c.radius), 1e-7);

        EXPECT_EQ(list.AddClick(c.ex, c.ey, QString(), QString(), 2, false, &arc), 3);
        EXPECT_EQ(list.Cell(1, V::kRadius), arc.radius);
        EXPECT_EQ(list.Cell(1, V::kType), arc.type);
        Element e(list.ToElement(kDrawPolyline, QString(), 1.0, nullptr));
        const std::vector<tagPOLYVERTEX> v = RealVertices(e.get());
        ASSERT_EQ(v.size(), 3u);
        // the radius cell holds 5 decimals
        EXPECT_NEAR(v[1].bulge, c.bulge, 1e-8);
    }
}

TEST_F(KxDrawLineVerticesTest, TangentialModeFindsNoArcStraightAheadOrWithoutASegmentAndSkipsOnlyTheSameArc)
{
    V list(&sheet, true);
    AddRows(list, {{"0", "0", "", "", ""}, {"1000", "0", "", "", ""}});
    EXPECT_FALSE(list.TangentialArc(2, 3000.0, 0.0).found);
    EXPECT_FALSE(list.TangentialArc(2, -500.0, 0.0).found);
    EXPECT_FALSE(list.TangentialArc(1, 2000.0, 1000.0).found);

    // a straight click ahead in tangential mode: no arc, the segment stays straight
    V::ArcCells none = list.TangentialArc(2, 3000.0, 0.0);
    EXPECT_EQ(list.AddClick(3000.0, 0.0, QString(), QString(), 2, false, &none), 3);
    EXPECT_EQ(list.Cell(1, V::kRadius), QString());

    const V::ArcCells arc = list.TangentialArc(3, 4000.0, 1000.0);
    ASSERT_TRUE(arc.found);
    EXPECT_EQ(list.AddClick(4000.0, 1000.0, QString(), QString(), 3, false, &arc), 4);
    // the same spot again while appending: no arc to the end vertex itself, nothing added
    const V::ArcCells again = list.TangentialArc(4, 4000.0, 1000.0);
    EXPECT_FALSE(again.found);
    EXPECT_EQ(list.AddClick(4000.0, 1000.0, QString(), QString(), 4, false, &again), -1);
    // on the vertex of the current row with the arc the segment already has: nothing added
    const V::ArcCells same = list.TangentialArc(3, 4000.0, 1000.0);
    ASSERT_TRUE(same.found);
    EXPECT_EQ(list.AddClick(4000.0, 1000.0, QString(), QString(), 3, false, &same), -1);
    // with another arc at the same spot the click is taken
    V::ArcCells other = same;
    other.radius = QStringLiteral("-2000.00000");
    EXPECT_EQ(list.AddClick(4000.0, 1000.0, QString(), QString(), 3, false, &other), 4);
    EXPECT_EQ(list.VertexRowCount(), 5);
    // without tangential mode a repeated click is never taken
    EXPECT_EQ(list.AddClick(4000.0, 1000.0, QString(), QString(), 5, false), -1);
}

/// A reduction of 1 : 1.001 from the measuring horizon to the grid that records what it was given.
struct RecordingReduction
{
    struct Call
    {
        KxPoint a, b;
        double zA, zB, length;
        int direction;
    };
    std::vector<Call>* calls;
    double operator()(const KxPoint& a, double zA, const KxPoint& b, double zB, double length, int direction) const
    {
        calls->push_back({a, b, zA, zB, length, direction});
        return direction == 1 ? length * 1.001 : length / 1.001;
    }
};

TEST_F(KxDrawLineVerticesTest, ReducedRadiiAreShownInTheMeasuringHorizonAndGiveTheSameElement)
{
    std::vector<RecordingReduction::Call> calls;
    V list(&sheet, false);
    // world: plan (1000, 0) is east 1005, north 2000; plan radius 800 cm is 4 m
    AddRows(list, {{"1005", "2000", "5", "4", "x"}, {"1005", "2005", "", "3", ""}});
    Element grid(list.ToElement(kDrawPolyline, QString(), 1.0, nullptr));

    list.SetReduction(RecordingReduction{&calls}, true);
    EXPECT_TRUE(list.IsReducing());
    list.ReduceRadii(true);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].direction, 0);
    EXPECT_NEAR(calls[0].a.x, 1005.0, 1e-9);
    EXPECT_NEAR(calls[0].b.y, 2005.0, 1e-9);
    EXPECT_EQ(calls[0].zA, 5.0);
    EXPECT_EQ(calls[0].zB, 0.0);
    EXPECT_EQ(list.Cell(0, V::kRadius), QString::number(4.0 / 1.001, 'f', 6));
    // the radius of the last vertex row is emptied
    EXPECT_EQ(list.Cell(1, V::kRadius), QString());

    // the measuring-horizon radius turns into the grid radius: the same element within the 6 decimals
    Element reduced(list.ToElement(kDrawPolyline, QString(), 1.0, nullptr));
    EXPECT_NEAR(RealVertices(reduced.get())[0].bulge, RealVertices(grid.get())[0].bulge, 1e-6);

    // filled from the element, the radius shows reduced
    V filled(&sheet, false);
    filled.SetReduction(RecordingReduction{&calls}, true);
    filled.Fill(grid.get());
    EXPECT_NEAR(filled.Cell(0, V::kRadius).toDouble(), 4.0 / 1.001, 1e-6);

    // switched off: back to the grid
    list.ReduceRadii(false);
    EXPECT_EQ(list.Cell(0, V::kRadius), QStringLiteral("4.000000"));
    list.SetReduction(RecordingReduction{&calls}, false);
    EXPECT_FALSE(list.IsReducing());

    // in plan coordinates nothing is reduced
    V plan(&sheet, true);
    plan.SetReduction(RecordingReduction{&calls}, true);
    EXPECT_FALSE(plan.IsReducing());
}

/// The segment a press would bend, looked for along the whole line: the nearest straight segment whose middle half
/// has the point's foot within the tolerance, the later one of equally near ones.
int HitByScan(const V& list, double x, double y, double tolerance)
{
    int best = -1;
    double bestDistance = tolerance;
    for (int i = 0; i + 1 < list.VertexRowCount(); ++i) {
        if (!list.Cell(i, V::kRadius).isEmpty() && std::abs(list.Cell(i, V::kRadius).toDouble()) > 1e-6) continue;
        const KxPoint a = list.GetListVertex(i);
        const KxPoint b = list.GetListVertex(i + 1);
        const double length = a.DistTo(b);
        if (length < 1e-6) continue;
        const double along = ((x - a.x) * (b.x - a.x) + (y - a.y) * (b.y - a.y)) / length;
        if (along < length / 4.0 || along > 3.0 * length / 4.0) continue;
        const double distance = std::abs(((x - a.x) * (b.y - a.y) - (y - a.y) * (b.x - a.x)) / length);
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

TEST_F(KxDrawLineVerticesTest, TheSegmentUnderAPressIsTheOneAScanOfTheWholeLineFinds)
{
    // a random walk with long and short steps, a crossing and a segment of no length; then appended, moved, bent
    // and deleted vertices
    std::uint32_t seed = 12345u;
    const auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    };
    V list(&sheet, true);
    double x = 0.0;
    double y = 0.0;
    for (int i = 0; i < 300; ++i) {
        const double step = i % 50 == 0 ? 400.0 : 10.0;
        x += (next() - 0.3) * step;
        y += (next() - 0.5) * step;
        list.InsertRow(list.RowCount() - 1, list.MakeRow(QString(), KxPoint(x, y), QString()));
        if (i == 120) list.InsertRow(list.RowCount() - 1, list.MakeRow(QString(), KxPoint(x, y), QString()));
    }
    const auto compare = [&](const char* step) {
        int hits = 0;
        for (int q = 0; q < 400; ++q) {
            const int row = int(next() * (list.VertexRowCount() - 1));
            const KxPoint a = list.GetListVertex(row);
            const KxPoint b = list.GetListVertex(row + 1);
            const double t = next();
            const double px = a.x + t * (b.x - a.x) + (next() - 0.5) * 4.0;
            const double py = a.y + t * (b.y - a.y) + (next() - 0.5) * 4.0;
            const double tolerance = q % 3 == 0 ? 50.0 : 1.5;
            const int expected = HitByScan(list, px, py, tolerance);
            hits += expected >= 0;
            ASSERT_EQ(list.HitSegment(px, py, tolerance), expected) << step << " " << q;
        }
        EXPECT_GT(hits, 50) << step;
    };
    compare("opened");
    for (int i = 0; i < 40; ++i) {
        x += 15.0;
        y += (next() - 0.5) * 30.0;
        ASSERT_GE(list.AddClick(x, y, QString(), QString(), list.RowCount() - 1, false), 0);
    }
    compare("appended");
    list.AddClick(5.0, 5.0, QString(), QString(), 200, true);
    list.BendSegment(100, list.GetListVertex(100).x, list.GetListVertex(100).y + 3.0, 1.0);
    compare("moved and bent");
    list.DeleteRows({10, 11, 250});
    compare("deleted");
}

} // namespace kxdrawlineverticestest
