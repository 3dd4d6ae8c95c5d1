// Lifting polylines onto a planar model: z = 100 + 0.01 x + 0.02 y over an 11 x 11 grid 10 m apart (0..100 m), the
// grid edges along x = 50 and x = 60 marked as breaklines. Expected values: the crossings of A(44, 33) - B(66, 37)
// with the breaklines by GDAL/ogr Intersection and their heights by numpy (tests/data/lift/lift_oracle.py, run with
// /usr/bin/python3; values pinned below); every other height is the plane's, by hand.

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "tasks/KxDtmLiftLines.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxdtmliftlinestest
{
// The height is linear in x and y, so each triangle over the grid points reproduces it exactly,
// whichever diagonals the triangulation picks. At (44, 33) it is 100 + 0.44 + 0.66 = 101.10.
double Plane(double x, double y)
{
    return 100.0 + 0.01 * x + 0.02 * y;
}

// Each test starts from a project of its own with the triangulated grid and its breaklines. It
// then adds points and polylines, sets the options and runs the lift on them. The points added
// later are not part of the model, as the triangulation gets the grid indices alone.
class KxDtmLiftLinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<std::int64_t> grid;
        for (int j = 0; j <= 10; ++j)
            for (int i = 0; i <= 10; ++i) {
                // The count before the point is added is the index it is about to get. The name
                // uses the size after the push, so the names run from G1 to G121.
                grid.push_back(project->GetPointArray()->GetCount());
                AddPoint(QStringLiteral("G%1").arg(grid.size()), 10.0 * i, 10.0 * j, Plane(10.0 * i, 10.0 * j),
                         0x87);
            }
        dtm = dynamic_cast<KxDtmFacade*>(project->MakeFacade(KxCoorFacadeKind::Dtm));
        ASSERT_NE(dtm, nullptr);
        ASSERT_EQ(dtm->Triangulate(grid.data(), std::int64_t(grid.size()), 0, feedback), 1);
        MarkBreaklines();
        options.kinds[3] = 0;
    }
    void MarkBreaklines()
    {
        KxDtmBase& model = *dtm->GetDtmBase();
        std::int64_t count = 0;
        // The table has five entries per row, and the first two are the point numbers of the edge,
        // counted from 1. GetPoint counts from 0, hence the - 1 below.
        const std::int64_t* table = model.GetLineTable(&count);
        // The edges are collected first and marked afterwards, so the table is not read while
        // SetLineInfoAt changes the model.
        std::vector<std::pair<std::int64_t, std::int64_t>> ridges;
        for (std::int64_t row = 0; row < count; ++row) {
            const KxPoint a = model.GetPoint(table[5 * row] - 1), b = model.GetPoint(table[5 * row + 1] - 1);
            // Comparing doubles exactly works here because the coordinates are whole multiples of
            // 10. Equal x at both ends leaves only the edges that run along the two lines, not
            // those that merely touch them.
            if (a.x == b.x && (a.x == 50.0 || a.x == 60.0)) ridges.emplace_back(table[5 * row], table[5 * row + 1]);
        }
        for (const auto& [a, b] : ridges)
            model.SetLineInfoAt(a, b, KxDtmCore::kBreakLine, nullptr);
        ASSERT_TRUE(dtm->HasRidges());
    }
    // The defaults make a point with a position but no usable height. Tests that need the height
    // to count pass 7 as validity.
    std::int64_t AddPoint(const QString& name, double x, double y, double z = 0.0, std::uint32_t validity = 3)
    {
        // Names are stored right-aligned in 16 characters. The padded string is a local variable
        // so that its buffer lives through the AddPoint call.
        const std::u16string stored = name.rightJustified(16, u' ').toStdU16String();
        project->GetPointArray()->AddPoint(stored.c_str(), validity, x, y, z, nullptr, nullptr, -1, nullptr, 1);
        project.CountStorePoints();
        // The index is looked up by name, so a test must not use a name twice or one of the grid's
        // names.
        return project->GetPointIndex(name, nullptr);
    }
    std::int64_t AddLine(const QString& name, const std::vector<std::int64_t>& points)
    {
        return project->AddPolyline(name, points.data(), std::int64_t(points.size()));
    }
    /// The positions and heights of the vertices of the line.
    std::vector<KxPoint3D> Vertices(std::int64_t line) const
    {
        std::vector<KxPoint3D> vertices;
        for (std::int64_t n = 0; n < project->GetLineVertexCount(line); ++n)
            vertices.push_back(project->GetPoint3D(project->GetLineVertex(line, n)));
        return vertices;
    }
    std::vector<QString> VertexNames(std::int64_t line) const
    {
        std::vector<QString> names;
        for (std::int64_t n = 0; n < project->GetLineVertexCount(line); ++n)
            names.push_back(project->GetPointName(project->GetLineVertex(line, n), 0));
        return names;
    }

    KxTestProject project;
    KxDtmFacade* dtm = nullptr;
    KxRecordingFeedback feedback;
    // Shared by all lifts of a test: a loop over cases sets its option here before it makes the
    // next KxDtmLiftLines.
    KxDtmLiftOptions options;
};

TEST_F(KxDtmLiftLinesTest, ALineGetsAVertexAtEachBreaklineOnlyWhileBreaklinesAreChosen)
{
    const std::int64_t a = AddPoint(QStringLiteral("A"), 44.0, 33.0), b = AddPoint(QStringLiteral("B"), 66.0, 37.0);
    const std::int64_t line = AddLine(QStringLiteral("1"), {a, b});
    struct Case
    {
        int ridges;
        std::vector<KxPoint3D> expected;
    };
    // ogr: the crossings (50, 34.090909090909) and (60, 35.909090909091); numpy: their heights.
    const Case cases[] = {
        {1,
         {{44.0, 33.0, Plane(44.0, 33.0)},
          {50.0, 34.090909090909, 101.181818181818},
          {60.0, 35.909090909091, 101.318181818182},
          {66.0, 37.0, Plane(66.0, 37.0)}}},
        {0, {{44.0, 33.0, Plane(44.0, 33.0)}, {66.0, 37.0, Plane(66.0, 37.0)}}},
    };
    for (const Case& c : cases) {
        options.kinds[2] = c.ridges;
        KxDtmLiftLines lift(*project, *dtm, options, KxCoreServices::Get(), feedback);
        KxDtmLiftLines::Plan plan;
        // Only the plan is made, without Run, so both cases start from the same line and need no
        // undo between them.
        ASSERT_TRUE(lift.PlanLine(line, plan));
        ASSERT_EQ(plan.vertices.size(), c.expected.size()) << c.ridges;
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            // A point of -1 stands for a vertex that needs a new point. Otherwise the field holds
            // the index of the existing point that is kept.
            EXPECT_EQ(plan.vertices[k].point, -1) << "no point has the height there";
            EXPECT_NEAR(plan.vertices[k].position.x, c.expected[k].x, 1e-6) << k;
            EXPECT_NEAR(plan.vertices[k].position.y, c.expected[k].y, 1e-6) << k;
            EXPECT_NEAR(plan.vertices[k].position.z, c.expected[k].z, 1e-6) << k;
        }
    }
}

TEST_F(KxDtmLiftLinesTest, ThePatternsNameTheLinesAndNumberThePointsAcrossOrPerLine)
{
    const std::int64_t a = AddPoint(QStringLiteral("A"), 44.0, 33.0), b = AddPoint(QStringLiteral("B"), 66.0, 37.0);
    // C and D lie inside one grid cell. A - B does cross both breaklines, yet two names are
    // expected for it as well, so this test also relies on breaklines not being chosen by default.
    const std::int64_t c = AddPoint(QStringLiteral("C"), 21.0, 71.0), d = AddPoint(QStringLiteral("D"), 26.0, 74.0);
    const std::int64_t first = AddLine(QStringLiteral("12"), {a, b});
    const std::int64_t second = AddLine(QStringLiteral("13"), {c, d});
    struct Case
    {
        const char* pattern;
        std::vector<QString> first, second;
    };
    // With "P#" the number runs on from the first line to the second. With "*" the name of the old
    // line is put in and the number starts again for each line: point 2 of line "13" becomes P132.
    const Case cases[] = {
        {"P#", {"P1", "P2"}, {"P3", "P4"}},
        {"P*#", {"P121", "P122"}, {"P131", "P132"}},
    };
    for (const Case& k : cases) {
        options.pointPattern = QString::fromLatin1(k.pattern);
        const std::int64_t lines = project->GetLineCount(0);
        KxDtmLiftLines lift(*project, *dtm, options, KxCoreServices::Get(), feedback);
        ASSERT_EQ(lift.Run({first, second}), 2) << k.pattern;
        ASSERT_EQ(project->GetLineCount(0), lines + 2);
        // New lines are appended in the order given to Run, so the old line count is the index of
        // the first of them.
        EXPECT_EQ(project->GetLineName(lines).trimmed(), QStringLiteral("L12"));
        EXPECT_EQ(project->GetLineName(lines + 1).trimmed(), QStringLiteral("L13"));
        EXPECT_EQ(VertexNames(lines), k.first) << k.pattern;
        EXPECT_EQ(VertexNames(lines + 1), k.second) << k.pattern;
        // Without the undo, the next case would find the lifted lines and their points still in
        // the project.
        project.Undo();
        ASSERT_EQ(project->GetLineCount(0), lines) << "one undo takes the run back";
    }
    EXPECT_EQ(KxDtmLiftLines::MakeName(QStringLiteral("L*"), QStringLiteral("  12"), 1), QStringLiteral("L12"));
    // The count includes the name itself: the third of P100, P101, P102.
    EXPECT_EQ(KxDtmLiftLines::Advance(QStringLiteral("P100"), 3), QStringLiteral("P102"));
}

TEST_F(KxDtmLiftLinesTest, AVertexWhosePointHasTheModelsHeightKeepsIt)
{
    const std::int64_t a = AddPoint(QStringLiteral("A"), 44.0, 33.0, Plane(44.0, 33.0), 7);
    // The model has 101.40 at B, so this point at 101.90 cannot serve the lifted line, while A
    // matches the model and can.
    const std::int64_t b = AddPoint(QStringLiteral("B"), 66.0, 37.0, Plane(66.0, 37.0) + 0.5, 7);
    const std::int64_t line = AddLine(QStringLiteral("1"), {a, b});
    KxDtmLiftLines lift(*project, *dtm, options, KxCoreServices::Get(), feedback);
    KxDtmLiftLines::Plan plan;
    ASSERT_TRUE(lift.PlanLine(line, plan));
    ASSERT_EQ(plan.vertices.size(), 2u);
    EXPECT_EQ(plan.vertices[0].point, a);
    EXPECT_EQ(plan.vertices[1].point, -1) << "B lies 0.5 m above the model";
}

TEST_F(KxDtmLiftLinesTest, OnlyOnTheModelDropsTheOutsideVerticesElseTheyKeepTheirPoints)
{
    // The model starts at x = 0, so O is 20 m outside and the line enters the model on its way to
    // I1. The expected counts of 2 and 3 show that no vertex is added at the model's edge.
    const std::int64_t out = AddPoint(QStringLiteral("O"), -20.0, 55.0);
    const std::int64_t in1 = AddPoint(QStringLiteral("I1"), 30.0, 55.0), in2 = AddPoint(QStringLiteral("I2"), 44.0, 55.0);
    const std::int64_t line = AddLine(QStringLiteral("1"), {out, in1, in2});
    for (const bool dtmOnly : {true, false}) {
        options.dtmOnly = dtmOnly;
        KxDtmLiftLines lift(*project, *dtm, options, KxCoreServices::Get(), feedback);
        KxDtmLiftLines::Plan plan;
        ASSERT_TRUE(lift.PlanLine(line, plan));
        ASSERT_EQ(plan.vertices.size(), dtmOnly ? 2u : 3u);
        if (!dtmOnly) EXPECT_EQ(plan.vertices[0].point, out);
        EXPECT_NEAR(plan.vertices.back().position.z, Plane(44.0, 55.0), 1e-9);
    }
}

TEST_F(KxDtmLiftLinesTest, DeletingOldLinesKeepsThePointsOfOtherLinesAndUndoRestoresAll)
{
    const std::int64_t a = AddPoint(QStringLiteral("A"), 44.0, 33.0), b = AddPoint(QStringLiteral("B"), 66.0, 37.0);
    const std::int64_t d = AddPoint(QStringLiteral("D"), 70.0, 45.0);
    const std::int64_t lifted = AddLine(QStringLiteral("1"), {a, b});
    // Shares B with the line to be lifted, so deleting that line may take away A but not B.
    AddLine(QStringLiteral("2"), {b, d});
    const std::int64_t points = project->GetPointCount();
    options.deleteOld = true;
    // Remembered because Run must leave this program-wide setting as it found it.
    const int unique = KxCoreServices::Get().GetSetting(KxCoreServices::kUnique);
    KxDtmLiftLines lift(*project, *dtm, options, KxCoreServices::Get(), feedback);
    ASSERT_EQ(lift.Run({lifted}), 1);
    EXPECT_EQ(KxCoreServices::Get().GetSetting(KxCoreServices::kUnique), unique) << "setting 50 restored";
    ASSERT_EQ(project->GetLineCount(0), 2);
    EXPECT_EQ(project->GetLineName(0).trimmed(), QStringLiteral("2"));
    EXPECT_EQ(project->GetLineName(1).trimmed(), QStringLiteral("L1"));
    EXPECT_LT(project->GetPointIndex(QStringLiteral("A"), nullptr), 0) << "A served the old line only";
    EXPECT_GE(project->GetPointIndex(QStringLiteral("B"), nullptr), 0) << "B stays on line 2";
    // Two new points for the lifted line, less the deleted A.
    EXPECT_EQ(project->GetPointCount(), points + 2 - 1);
    // A single undo has to take back the new line, its points and the deletions together.
    project.Undo();
    EXPECT_EQ(project->GetPointCount(), points);
    ASSERT_EQ(project->GetLineCount(0), 2);
    EXPECT_EQ(project->GetLineName(0).trimmed(), QStringLiteral("1"));
    EXPECT_GE(project->GetPointIndex(QStringLiteral("A"), nullptr), 0);
}
} // namespace kxdtmliftlinestest
