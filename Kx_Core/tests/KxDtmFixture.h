#pragma once
// KxDtmFixture: the common ground of the triangulation tests: an application with a main window (so
// that message boxes are asked through the modal driver), a point store with a KxTestDtm over it,
// grids of points, the line table as values, and the checks every planar triangulation passes.

#include "KxTestDtm.h"

#include "app/ui/KxCoreApp.h"
#include "platform/KxWnd.h"
#include "testsupport/KxModalDriverGTest.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// Checks what holds for every triangulation of n points in general position with h hull points:
// 3n - 3 - h lines, 2n - 2 - h triangles, a convex clockwise hull whose area the triangles fill,
// positive triangles, and third points that agree with the lines they name. covered receives the
// triangles' area sum. Without hullTurns the hull's turns are not checked: a hull of runs of points in line (densified
// sides) turns there only by the rounding of the areas.
inline void ExpectPlanarNetOf(KxTestDtm& model, std::int64_t joined, double* covered = nullptr, bool hullTurns = true)
{
    KxIntArray hull;
    ASSERT_EQ(model.GetHull(&hull, 1, 1, 0), 1);
    const std::int64_t h = hull.GetSize() - 1;
    std::int64_t stats[5];
    EXPECT_EQ(model.GetLineCount(stats), 3 * joined - 3 - h);
    EXPECT_EQ(stats[4], 2 * joined - 2 - h);
    for (std::int64_t k = 1; hullTurns && k + 1 < hull.GetSize(); ++k)
        EXPECT_GE(model.GetTriangleArea(hull[k - 1], hull[k], hull[k + 1]), 0.0) << "hull turns left at " << hull[k];
    double sum = 0.0;
    std::int64_t a, b, c;
    for (std::int64_t run = model.GetNextTriangle(&a, &b, &c, 1, nullptr); run;
         run = model.GetNextTriangle(&a, &b, &c, 0, nullptr)) {
        const double area = std::fabs(model.GetTriangleArea(a + 1, b + 1, c + 1));
        EXPECT_GT(area, 0.0) << a << " " << b << " " << c;
        sum += area;
    }
    const double hullArea = model.AreaOfPolygon(&hull);
    EXPECT_NEAR(sum, hullArea, 1e-9 * std::max(1.0, hullArea));
    if (covered)
        *covered = sum;
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t* line = table + 5 * k;
        if (k > 0) {
            const std::int64_t* prev = line - 5;
            EXPECT_TRUE(prev[0] < line[0] || (prev[0] == line[0] && prev[1] < line[1])) << "unsorted at " << k;
        }
        ASSERT_LT(line[0], line[1]);
        if (line[2] > 0 && line[3] > 0) {
            const double s1 = model.GetTriangleArea(line[0], line[1], line[2]);
            const double s2 = model.GetTriangleArea(line[0], line[1], line[3]);
            EXPECT_LT(s1 * s2, 0.0) << "third points on one side of " << line[0] << "-" << line[1];
        }
        for (int slot = 2; slot <= 3; ++slot) {
            const std::int64_t t = line[slot];
            if (t <= 0)
                continue;
            for (const auto& [end, other] : {std::pair{line[0], line[1]}, std::pair{line[1], line[0]}}) {
                const std::int64_t side = model.GetLineIndex(end, t);
                ASSERT_GT(side, 0) << "missing line " << end << "-" << t;
                const std::int64_t* s = table + 5 * (side - 1);
                EXPECT_TRUE(s[2] == other || s[3] == other) << end << "-" << t << " lacks " << other;
            }
        }
    }
}

class KxDtmFixture : public ::testing::Test
{
protected:
    using Lines = std::vector<std::array<std::int64_t, 5>>;

    void SetUp() override
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }

    /// The line table as values.
    Lines TableOf() { return TableOf(model); }
    static Lines TableOf(KxDtmCore& net)
    {
        std::int64_t count = 0;
        const std::int64_t* table = net.GetLineTable(&count);
        Lines lines;
        for (std::int64_t k = 0; k < count; ++k)
            lines.push_back({table[5 * k], table[5 * k + 1], table[5 * k + 2], table[5 * k + 3], table[5 * k + 4]});
        return lines;
    }

    /// A triangulated grid of columns x rows points 10 m apart; (10 i, 10 j) has the number P(i, j).
    void MakeGrid(int columns, int rows)
    {
        m_rows = rows;
        int number = 0;
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j)
                AddDtmPoint(store, ++number, 10.0 * i, 10.0 * j);
        ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    }
    std::int64_t P(int i, int j) const { return m_rows * i + j + 1; }

    /// Two triangles on the diagonal 2-3 of the quadrilateral 1 (0, 0), 2 (0, 10), 4 (10.5, 10.5), 3 (10, 0).
    void MakeQuadrilateral()
    {
        AddDtmPoint(store, 1, 0, 0);
        AddDtmPoint(store, 2, 0, 10);
        AddDtmPoint(store, 3, 10, 0);
        AddDtmPoint(store, 4, 10.5, 10.5);
        ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
        ASSERT_GT(model.GetLineIndex(2, 3), 0);
    }

    /// The number of lines that carry one of the bits.
    std::int64_t CountWith(std::int64_t bits)
    {
        std::int64_t n = 0;
        for (const auto& line : TableOf())
            n += (line[4] & bits) ? 1 : 0;
        return n;
    }

    void ExpectPlanarNet(std::int64_t joined) { ExpectPlanarNetOf(model, joined); }

    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxPointArray store{1000, 0};
    KxTestDtm model{&store};
    int m_rows = 0;
};
