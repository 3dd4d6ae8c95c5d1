// KxDrawSheet splines: the smoothed vertices against scipy's chord-length cubic spline (natural ends, periodic
// for closed lines; data/spline/make_spline_cases.py), repeated vertices, lines with an arc, and the selection
// form with its undo step and the note about locked lines.

#include "sheet/KxDrawSheet.h"

#include "KxDrawSheetTestSupport.h"
#include "KxTestEnv.h"
#include "drawing/KxPolyVertex.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>
#include <array>
#include <map>
#include <vector>

namespace
{
using SplinePoints = std::vector<std::array<double, 3>>;

// One reference case: the vertices that go into the spline and the points expected back, both in
// drawing order because the tests compare them index by index.
struct SplineCase
{
    SplinePoints in;
    SplinePoints out;
};

// A "case <name>" line opens a case, and the four-field lines after it (a tag and x, y, z) belong
// to that case until the next one. Tag "in" marks an input vertex; any other tag is taken as an
// expected point.
std::map<QString, SplineCase> SplineCases()
{
    std::map<QString, SplineCase> cases;
    QFile file(kxtest::DataPath(QStringLiteral("spline/spline_cases.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    // Stays valid while further cases are inserted, because std::map does not move its entries. It
    // is null until the first case line, so points before that are skipped.
    SplineCase* current = nullptr;
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (f.size() == 2 && f[0] == QStringLiteral("case")) current = &cases[f[1]];
        // Also drops the case line itself, which has two fields, and blank lines, which have none.
        if (f.size() != 4 || !current) continue;
        const std::array<double, 3> p = {f[1].toDouble(), f[2].toDouble(), f[3].toDouble()};
        (f[0] == QStringLiteral("in") ? current->in : current->out).push_back(p);
    }
    return cases;
}

/// A polyline of the points (x, y, z) with an optional arc (bulge) on the segment that starts at `arcAt`.
tagDRAWDESC* SplineLine(const SplinePoints& points, int arcAt = -1, double bulge = 0.0)
{
    std::vector<tagPOLYVERTEX> list;
    for (std::size_t i = 0; i < points.size(); ++i) {
        tagPOLYVERTEX v;
        v.x = points[i][0];
        v.y = points[i][1];
        v.z = points[i][2];
        // The default arcAt of -1 matches no index, so a call without an arc gives a line of
        // straight segments only.
        v.bulge = static_cast<int>(i) == arcAt ? bulge : 0.0;
        list.push_back(v);
    }
    tagDRAWDESC* line = KxDrawBase::CreateItemFromVertices(list, kDrawPolyline, 0);
    if (arcAt < 0) return line;
    // The approximated element is a separate one, so the raw line is freed here and the caller has
    // to free only what is returned.
    tagDRAWDESC* drawn = KxDrawBase::ApproxItem(line, 0.01);
    KxDrawBase::FreeElement(line);
    return drawn;
}

// Reads the vertices with last argument 0. The arc tests pass 1 instead, which gives an arc as its
// start vertex with the bulge, followed directly by its end vertex.
std::vector<tagPOLYVERTEX> SplineStored(const tagDRAWDESC* e)
{
    std::vector<tagPOLYVERTEX> list;
    KxDrawBase::GetVerticesOfPolyline(e, list, 0);
    return list;
}
} // namespace

TEST(KxDrawSheetSplines, SmoothedVerticesMatchTheChordLengthCubicSpline)
{
    const std::map<QString, SplineCase> cases = SplineCases();
    // Without this check an empty or unreadable data file would leave the loop below with nothing
    // to compare.
    ASSERT_EQ(cases.size(), 4u);
    for (const auto& [name, c] : cases) {
        tagDRAWDESC* line = SplineLine(c.in);
        tagDRAWDESC* spline = KxDrawSheet::CalculateSpline(line, 0.001);
        ASSERT_NE(spline, nullptr) << name.toStdString();
        const std::vector<tagPOLYVERTEX> v = SplineStored(spline);
        // Has to stop the test on a mismatch, since the loop indexes c.out with the positions of
        // v.
        ASSERT_EQ(v.size(), c.out.size()) << name.toStdString();
        for (std::size_t i = 0; i < v.size(); ++i) {
            EXPECT_NEAR(v[i].x, c.out[i][0], 1e-9) << name.toStdString() << " " << i;
            EXPECT_NEAR(v[i].y, c.out[i][1], 1e-9) << name.toStdString() << " " << i;
            EXPECT_NEAR(v[i].z, c.out[i][2], 1e-12) << name.toStdString() << " " << i;
        }
        KxDrawBase::FreeElement(line);
        KxDrawBase::FreeElement(spline);
    }
    // Each straight segment is cut into four parts, so n segments give 4n + 1 points: 9 for two
    // segments, and 17 for the four sides of the closed square, whose start point is repeated at
    // the end.
    EXPECT_EQ(cases.at(QStringLiteral("collinear")).out.size(), 9u);
    EXPECT_EQ(cases.at(QStringLiteral("closed_square")).out.size(), 17u);
}

TEST(KxDrawSheetSplines, RepeatedVerticesAreDroppedFirst)
{
    // The third point lies only 0.00005 from the second in x and in y. Kept, it would make five
    // segments and 4 * 5 + 1 = 21 points; dropped, four segments and 17 points remain. The drop is
    // expected even with 0.0 as the second argument of CalculateSpline.
    const SplinePoints doubled = {{0, 0, 0}, {3, 1, 1}, {3.00005, 1.00005, 1}, {5, 4, 2}, {9, 4.5, 3}, {12, 0, 4}};
    tagDRAWDESC* line = SplineLine(doubled);
    tagDRAWDESC* spline = KxDrawSheet::CalculateSpline(line, 0.0);
    const SplineCase open = SplineCases().at(QStringLiteral("open"));
    const std::vector<tagPOLYVERTEX> v = SplineStored(spline);
    ASSERT_EQ(v.size(), open.out.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        EXPECT_NEAR(v[i].x, open.out[i][0], 1e-9) << i;
    KxDrawBase::FreeElement(line);
    KxDrawBase::FreeElement(spline);
}

TEST(KxDrawSheetSplines, AnArcStaysAndOnlyStraightSegmentsGetPoints)
{
    // The second segment is a half circle (bulge 1) from (10, 0) to (20, 0).
    tagDRAWDESC* line = SplineLine({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 5, 0}}, 1, 1.0);
    tagDRAWDESC* spline = KxDrawSheet::CalculateSpline(line, 0.0);
    ASSERT_NE(spline, nullptr);
    std::vector<tagPOLYVERTEX> real;
    KxDrawBase::GetVerticesOfPolyline(spline, real, 1);
    ASSERT_EQ(real.size(), 4u + 3u + 3u) << "three points in each straight segment, none in the arc";
    EXPECT_EQ(KxDrawBase::GetBulgeCount(spline), 1);
    // The arc is looked up by its bulge, and the vertex after it must be the arc's own end at (20,
    // 0). A spline point put inside the arc would show up there.
    const auto arc = std::find_if(real.begin(), real.end(), [](const tagPOLYVERTEX& v) { return v.bulge != 0.0; });
    ASSERT_NE(arc, real.end());
    EXPECT_DOUBLE_EQ(arc->x, 10.0);
    EXPECT_DOUBLE_EQ(arc->bulge, 1.0);
    EXPECT_DOUBLE_EQ((arc + 1)->x, 20.0);
    KxDrawBase::FreeElement(line);
    KxDrawBase::FreeElement(spline);
}

TEST(KxDrawSheetSplines, SelectedLinesBecomeSplinesInOneUndoStep)
{
    KxLayers layers(1);
    KxDrawSheet sheet(42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan"));
    sheet.SetLayers(&layers);
    KxLayer* locked = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("FEST"), 1), 0);
    locked->SetLock(1);
    tagDRAWDESC* open = SplineLine({{0, 0, 0}, {3, 1, 0}, {5, 4, 0}});
    tagDRAWDESC* fixed = SplineLine({{0, 9, 0}, {3, 8, 0}, {5, 6, 0}});
    tagDRAWDESC* two = SplineLine({{0, 5, 0}, {3, 5, 0}});
    // Only this line is on the locked layer. It has three vertices like the first one, so the lock
    // alone keeps it from being smoothed.
    fixed->pLayer = locked;
    // The order matters: the checks below expect the list to run open, fixed, two, with the spline
    // standing where the first line stood.
    for (tagDRAWDESC* e : {open, fixed, two}) {
        sheet.AddElement(e, 0);
        sheet.SelectElement(e);
    }
    KxRecordingFeedback feedback;
    ASSERT_EQ(sheet.GenerateSplines(feedback), 1);
    EXPECT_EQ(feedback.Messages().size(), 1) << "the locked line is noted";
    // Three vertices make two segments, so the spline at the head of the list has 2 * 4 + 1 = 9
    // vertices.
    EXPECT_EQ(KxDrawDesc::VertexCount(sheet.GetElements()), 9);
    EXPECT_EQ(sheet.GetElements()->pNext, fixed);
    EXPECT_EQ(sheet.GetLastElement(), two) << "a line of two vertices stays";
    EXPECT_EQ(sheet.GetSelectedCount(nullptr, 0, 0), 1);
    ASSERT_TRUE(kxsheettest::UndoStep(sheet));
    // Compares pointers, not shapes: undo must bring back the very element that was replaced, so
    // the sheet has to keep it alive after the exchange. For that reason the test frees none of
    // the lines it added.
    EXPECT_EQ(sheet.GetElements(), open);
}

TEST(KxDrawSheetSplines, PendingPolylineIsSmoothedOnceWhileCreateSplineIsOn)
{
    KxLayers layers(1);
    KxDrawSheet sheet(42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan"));
    sheet.SetLayers(&layers);
    // Set once, before any vertex is added; the second line below is drawn without setting it
    // again.
    sheet.SetCreateSpline(1);
    // Three collinear vertices with heights 0, 4, 8: nine vertices, each segment in four equal parts.
    ASSERT_EQ(sheet.AddToLine(0, 0, 0, 0.0), 1);
    // The third argument tells a move (0), which starts a line, from a draw (1), which extends it;
    // the fourth is the height.
    ASSERT_EQ(sheet.AddToLine(4, 0, 1, 4.0), 1);
    ASSERT_EQ(sheet.AddToLine(8, 0, 1, 8.0), 1);
    ASSERT_EQ(sheet.AddToLine(0, 5, 0, 0.0), 1) << "a move finishes the pending line";
    ASSERT_EQ(sheet.AddToLine(4, 6, 1, 0.0), 1);
    ASSERT_EQ(sheet.AddToLine(8, 5, 1, 0.0), 1);
    // No further move follows the second line, so closing the sheet is what finishes it and puts
    // it in the list.
    sheet.Close();
    const tagDRAWDESC* smooth = sheet.GetElements();
    ASSERT_NE(smooth, nullptr);
    ASSERT_EQ(KxDrawDesc::VertexCount(smooth), 9);
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(smooth, vertices, 0);
    ASSERT_EQ(vertices.size(), 9u);
    // The line is 8 long and rises by 8 over eight equal parts, so vertex i lies at x = i with
    // height i.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        EXPECT_NEAR(vertices[i].x, i, 1e-9) << i;
        EXPECT_NEAR(vertices[i].y, 0.0, 1e-9) << i;
        EXPECT_NEAR(vertices[i].z, i, 1e-9) << i;
    }
    ASSERT_NE(smooth->pNext, nullptr);
    // Smoothing would have given this line nine vertices as well, so three shows that it was
    // stored as drawn.
    EXPECT_EQ(KxDrawDesc::VertexCount(smooth->pNext), 3) << "create-spline went off after one line";
}

TEST(KxDrawSheetSplines, PendingPolylineWithAnArcKeepsTheArcAndSmoothsOnlyItsStraightSegments)
{
    KxLayers layers(1);
    KxDrawSheet sheet(42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan"));
    sheet.SetLayers(&layers);
    sheet.SetCreateSpline(1);
    // The second segment is a half circle (bulge 1) from (10, 0) to (20, 0).
    ASSERT_EQ(sheet.AddToLine(0, 0, 0), 1);
    // The bulge is passed with the vertex where the arc starts; the next call supplies its end.
    ASSERT_EQ(sheet.AddToLine(10, 0, 1, 0.0, 0.0, 1.0), 1);
    ASSERT_EQ(sheet.AddToLine(20, 0, 1), 1);
    ASSERT_EQ(sheet.AddToLine(30, 5, 1), 1);
    sheet.Close();
    const tagDRAWDESC* smooth = sheet.GetElements();
    ASSERT_NE(smooth, nullptr);
    // The line must stay one element and not be split at the arc.
    EXPECT_EQ(smooth->pNext, nullptr);
    std::vector<tagPOLYVERTEX> real;
    KxDrawBase::GetVerticesOfPolyline(smooth, real, 1);
    ASSERT_EQ(real.size(), 4u + 3u + 3u) << "three points in each straight segment, none in the arc";
    EXPECT_EQ(KxDrawBase::GetBulgeCount(smooth), 1);
    // Index 0 is the start and 1 to 3 are the points added in the first segment, so the arc runs
    // from index 4 to 5. The points of the last segment follow at 6 to 8, and its end is at 9.
    EXPECT_DOUBLE_EQ(real[4].x, 10.0);
    EXPECT_DOUBLE_EQ(real[4].bulge, 1.0);
    EXPECT_DOUBLE_EQ(real[5].x, 20.0);
}
