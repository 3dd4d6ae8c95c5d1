// Division points along project lines: the stations of parts of a length and of a number of parts (no point at the
// end), positions on arcs, names from the masks (per line, across lines, a plain name counted on), heights
// interpolated only on lines whose vertices all have heights, and the points inserted into the line as vertices.

#include "KxCoorLineTableTestSupport.h"
#include "points/KxPointArray.h"
#include "polytasks/KxLineDivision.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kxlinedivisiontest
{
/// A: (0,0,100)-(12,0,112) 12 m; B: (0,10,100)-(10,10,110) 10 m; C: (0,20)-(6,20)-(6,26) 12 m with a vertex
/// without height; R: a clockwise quarter arc of radius 10 from (0,50) to (10,60) (centre (10,50)).
struct DivisionProject : kxlinetabletest::Project
{
    DivisionProject()
    {
        // The points get the indices 0 to 8 in this order, and the lines below refer to them by
        // these numbers.
        Add(QStringLiteral("A1"), 0, 0, 100);
        Add(QStringLiteral("A2"), 12, 0, 112);
        Add(QStringLiteral("B1"), 0, 10, 100);
        Add(QStringLiteral("B2"), 10, 10, 110);
        Add(QStringLiteral("C1"), 0, 20, 100);
        // The last argument marks x and y as valid but not the height, so the 0 given for z is not
        // a height of 0 m.
        Add(QStringLiteral("C2"), 6, 20, 0, 3);
        Add(QStringLiteral("C3"), 6, 26, 100);
        Add(QStringLiteral("R1"), 0, 50, 0);
        Add(QStringLiteral("R2"), 10, 60, 0);
        Line(QStringLiteral("A"), {0, 1});
        Line(QStringLiteral("B"), {2, 3});
        Line(QStringLiteral("C"), {4, 5, 6});
        // The -2 between the two point indices marks an arc and is no point itself; 10.0 is its
        // radius.
        Line(QStringLiteral("R"), {7, -2, 8}, 10.0);
    }
    KxPoint3D At(std::int64_t index) { return base.GetPoint3D(index); }
    QString Name(std::int64_t index) { return base.GetPointName(index, 0); }
};

// Prepares the division into parts of a given length. Tests that want a number of parts change
// mode to 0 and set parts afterwards; the length then plays no role.
KxLineDivision::Options ByLength(double length, const QString& mask = QStringLiteral("*-#"))
{
    KxLineDivision::Options options;
    options.mode = 1;
    options.length = length;
    options.mask = mask;
    options.newInfo = false;
    return options;
}
} // namespace kxlinedivisiontest

using namespace kxlinedivisiontest;

TEST(KxLineDivisionTest, PartsOfALengthStopShortOfTheEndAndPartsOfANumberAreEqual)
{
    const struct
    {
        std::int64_t line;
        int mode;
        double length;
        std::int64_t parts;
        // The x values expected for the new points. A division into n parts gives n - 1 points: 12
        // m in 3 parts puts them at 4 and 8, and the end at 12 gets none.
        std::vector<double> xs;
    } cases[] = {
        {0, 1, 5.0, 0, {5.0, 10.0}},  // 12 m in 5 m parts
        {1, 1, 5.0, 0, {5.0}},        // 10 m: no point at the end
        {0, 0, 0.0, 3, {4.0, 8.0}},   // 12 m in 3 equal parts
        {1, 0, 0.0, 2, {5.0}},        // the middle
    };
    for (const auto& c : cases) {
        // A fresh project for each case, because Divide adds its points to the project.
        DivisionProject p;
        KxLineDivision::Options options = ByLength(c.length);
        options.mode = c.mode;
        options.parts = c.parts;
        KxLineDivision division(p.base, options);
        const std::vector<std::int64_t> added = division.Divide(c.line, KxFeedback::Silent());
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(added.size(), c.xs.size()) << "line " << c.line << " mode " << c.mode;
        for (size_t k = 0; k < added.size(); ++k) {
            EXPECT_NEAR(p.At(added[k]).x, c.xs[k], 1e-9);
            // A lies at y = 0 and B at y = 10, so the line index times 10 is the expected y. This
            // holds for these two lines and not for C or R.
            EXPECT_NEAR(p.At(added[k]).y, c.line * 10.0, 1e-9);
        }
    }
}

TEST(KxLineDivisionTest, APointOnAnArcLiesOnTheArcAtItsArcLength)
{
    DivisionProject p;
    KxLineDivision::Options options = ByLength(0.0);
    options.mode = 0;
    options.parts = 2;
    KxLineDivision division(p.base, options);
    // The quarter arc is 10 x pi / 2 = 15.708 m long, which puts the point at 7.854 m. Measured
    // along the chord it would be (5, 55), clearly off the arc.
    const std::vector<std::int64_t> added = division.Divide(3, KxFeedback::Silent());
    ASSERT_EQ(added.size(), 1u);
    // Halfway along the quarter arc about (10,50): at 135 degrees, 10 x (cos, sin) 135 deg = (-7.0710678, 7.0710678).
    EXPECT_NEAR(p.At(added[0]).x, 2.9289322, 1e-6);
    EXPECT_NEAR(p.At(added[0]).y, 57.0710678, 1e-6);
}

TEST(KxLineDivisionTest, MasksNumberPerLineAcrossLinesOrCountAPlainNameOn)
{
    const struct
    {
        QString mask;
        QStringList names;
        // The mask to offer after both lines are done. A mask with # comes back unchanged, while a
        // plain name has moved on to the next free number.
        QString next;
    } cases[] = {
        {QStringLiteral("*-#"), {QStringLiteral("A-1"), QStringLiteral("A-2"), QStringLiteral("B-1")},
         QStringLiteral("*-#")},
        {QStringLiteral("T#"), {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")}, QStringLiteral("T#")},
        {QStringLiteral("Q10"), {QStringLiteral("Q10"), QStringLiteral("Q11"), QStringLiteral("Q12")},
         QStringLiteral("Q13")},
    };
    for (const auto& c : cases) {
        DivisionProject p;
        // One division object serves both lines, since the running number has to survive from the
        // first Divide to the second.
        KxLineDivision division(p.base, ByLength(5.0, c.mask));
        std::vector<std::int64_t> added = division.Divide(0, KxFeedback::Silent());
        // A gives points at 5 and 10 m and B one at 5 m. With "*-#" the number starts again at
        // B-1, with "T#" it runs on to T3.
        const std::vector<std::int64_t> more = division.Divide(1, KxFeedback::Silent());
        added.insert(added.end(), more.begin(), more.end());
        QStringList names;
        for (const std::int64_t index : added) names << p.Name(index);
        EXPECT_EQ(names, c.names) << c.mask.toStdString();
        EXPECT_EQ(division.NextMask(), c.next);
    }
}

TEST(KxLineDivisionTest, HeightsOnlyAlongLinesWhoseVerticesAllHaveHeights)
{
    DivisionProject p;
    KxLineDivision::Options options = ByLength(5.0);
    options.heights = true;
    KxLineDivision division(p.base, options);
    const std::vector<std::int64_t> onA = division.Divide(0, KxFeedback::Silent());
    ASSERT_EQ(onA.size(), 2u);
    // The three low bits stand for x, y and z: 7 is a point with a height, 3 one without.
    EXPECT_EQ(p.base.GetPointValidity(onA[0]) & 7u, 7u);
    // A rises 12 m over 12 m, so 5 m along it the height is 100 + 5 = 105.
    EXPECT_NEAR(p.At(onA[0]).z, 105.0, 1e-9);
    EXPECT_NEAR(p.At(onA[1]).z, 110.0, 1e-9);

    // The vertices at both ends of C have heights; the one in the middle without is enough to
    // leave out the heights of the whole line.
    const std::vector<std::int64_t> onC = division.Divide(2, KxFeedback::Silent());
    ASSERT_EQ(onC.size(), 2u);
    EXPECT_EQ(p.base.GetPointValidity(onC[0]) & 7u, 3u) << "a vertex without height: no heights on this line";
    EXPECT_NEAR(p.At(onC[1]).x, 6.0, 1e-9) << "10 m along the bend";
    // 6 m lead to the bend at (6,20) and the remaining 4 m go up from there, to y = 24.
    EXPECT_NEAR(p.At(onC[1]).y, 24.0, 1e-9);
}

TEST(KxLineDivisionTest, InsertedPointsBecomeVerticesInTheirPlaces)
{
    DivisionProject p;
    KxLineDivision::Options options = ByLength(5.0);
    options.insert = true;
    KxLineDivision division(p.base, options);
    const std::vector<std::int64_t> added = division.Divide(0, KxFeedback::Silent());
    ASSERT_EQ(added.size(), 2u);
    const KxCoorLine* line = p.base.GetLine(0);
    ASSERT_EQ(line->GetVertexCount(), 4);
    // The new points have the highest indices in the project, yet they must stand between the old
    // ends in order of their station: 0, then 5 m, 10 m, then 1.
    EXPECT_EQ(line->GetIndexOfVertex(0), 0);
    EXPECT_EQ(line->GetIndexOfVertex(1), added[0]);
    EXPECT_EQ(line->GetIndexOfVertex(2), added[1]);
    EXPECT_EQ(line->GetIndexOfVertex(3), 1);
    EXPECT_EQ(line->GetName(0), QStringLiteral("A"));
}
