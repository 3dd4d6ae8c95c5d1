// The area and polygon-selection click tools: the area of clicked points against shapely (python3-shapely,
// tests/data/clicktools/polygon_oracle.py) and reduced through a UTM zone 32 system as the datum reduces it; the
// closing rules (four entries by click, three with ENTER), points clicked twice, degenerate and self-intersecting
// boundaries; the active polyline at the start; the points that the view selects inside a point polygon and a
// free polygon against shapely's contains or a boundary distance of at most 1 mm; right clicks.

#include "KxClickToolTestSupport.h"
#include "KxDatumTestSupport.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "clicktools/ui/KxAreaCalcDialog.h"
#include "clicktools/ui/KxAreaFreeDialog.h"
#include "clicktools/ui/KxAreaSelDialog.h"
#include "clicktools/ui/KxClickToolTexts.h"
#include "coorbase/KxCoorLine.h"
#include "platform/KxFormat.h"
#include "project/KxTaskPolygon.h"
#include "stdfile/KxStdFile.h"

#include <set>

namespace
{
using kxcoortest::PointSpec;

struct Corner
{
    double x, y;
};

/// The oracle's lines for the arguments; the test is skipped without shapely.
QStringList Oracle(const QStringList& arguments, bool* skip)
{
    // Two kinds of failure are kept apart: a missing prerequisite only sets skip, while an error
    // fails the test. Rows are returned in either case, so callers check their number before
    // indexing.
    QString missing, error;
    const QStringList rows = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("clicktools/polygon_oracle.py")),
                                                     arguments, missing, error);
    *skip = !missing.isEmpty();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return rows;
}

QString Coordinates(const std::vector<Corner>& corners)
{
    QStringList text;
    // 17 significant digits carry a double through text without loss, so the oracle computes with
    // exactly the coordinates that the project holds.
    for (const Corner& c : corners)
        text << QString::number(c.x, 'g', 17) << QString::number(c.y, 'g', 17);
    return text.join(u' ');
}

class KxAreaToolsTest : public kxclicktest::ClickToolTest
{
protected:
    /// Points "P1".. at the corners (height h when given, else none); their indices.
    std::vector<std::int64_t> AddCorners(const std::vector<Corner>& corners, double h = -1.0,
                                         const QString& prefix = QStringLiteral("P"))
    {
        // A negative h stands for "no height", so a real height below zero cannot be passed here.
        // The flags are 3 for a position alone and 7 for a position with height.
        std::vector<PointSpec> points;
        for (std::size_t i = 0; i < corners.size(); ++i)
            points.push_back({prefix + QString::number(i + 1), corners[i].x, corners[i].y, h < 0 ? 0.0 : h,
                              h < 0 ? 3u : 7u, QString(), QString()});
        return kxcoortest::AddPoints(project, points);
    }
    // The started tool is held in host.task. The area tool does not end after a result, so tests
    // that start several delete it and reset host.task between rounds.
    KxAreaCalcDialog* StartArea() { return Run(new KxAreaCalcDialog(&host, &project, feedback), 34307); }
    /// Clicks the points in order; the answers.
    static std::vector<int> Click(KxTaskDialog* tool, const std::vector<std::int64_t>& points)
    {
        // An answer of 1 means the click was taken, 0 that it was refused; refused clicks stay in
        // the list so that it lines up with the input.
        std::vector<int> answers;
        for (const std::int64_t p : points)
            answers.push_back(tool->CatchPoint(p));
        return answers;
    }
    static QString AreaText(double area, const QString& suffix = QString())
    {
        return kxw::Format(QStringLiteral("Fläche=%s qm%s"), KxStdFile::FormatDist(area, 2, u'.', 0), suffix);
    }
    std::set<std::int64_t> Selected() const
    {
        std::set<std::int64_t> selected;
        for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
            if (project.IsSelPoint(i)) selected.insert(i);
        return selected;
    }
};
} // namespace

TEST_F(KxAreaToolsTest, TheAreaOfClickedPointsIsShapelysArea)
{
    // The first polygon is concave: 30 x 20 less the notch of 30 x 15 / 2 gives 375. The second
    // has large coordinates, where differences lose digits. The third runs clockwise and must
    // still give a positive 1200.
    const std::vector<std::vector<Corner>> polygons = {
        {{0, 0}, {30, 0}, {30, 20}, {15, 5}, {0, 20}},
        {{385210.125, 5712310.5}, {385690.75, 5712330.25}, {385650.5, 5712740.125}, {385230.25, 5712700.0}},
        {{10, 10}, {10, 40}, {50, 40}, {50, 10}},
    };
    QStringList arguments{QStringLiteral("area")};
    for (const auto& p : polygons)
        arguments << Coordinates(p);
    bool skip = false;
    const QStringList rows = Oracle(arguments, &skip);
    if (skip) GTEST_SKIP() << "shapely is missing";
    ASSERT_EQ(rows.size(), qsizetype(polygons.size()));
    for (std::size_t k = 0; k < polygons.size(); ++k) {
        SCOPED_TRACE(k);
        const std::vector<std::int64_t> corners = AddCorners(polygons[k], -1.0, QStringLiteral("F%1-").arg(k));
        KxAreaCalcDialog* tool = StartArea();
        // Clicking the first corner again is what closes the polygon and triggers the calculation.
        std::vector<std::int64_t> clicks = corners;
        clicks.push_back(corners.front());
        EXPECT_EQ(Click(tool, clicks), std::vector<int>(clicks.size(), 1));
        const double area = rows[qsizetype(k)].split(u' ')[0].toDouble();
        ASSERT_NE(tool->GetAreaLine(), nullptr);
        // The tolerance grows with the area, from 1e-6 upwards: about 0.0004 for 375 and 0.0012
        // for 1200. A fixed limit would be too strict for the large polygon.
        EXPECT_NEAR(tool->GetArea(), area, 1e-6 * std::max(1.0, area));
        EXPECT_EQ(tool->GetResult(), AreaText(area));
        EXPECT_TRUE(tool->GetCentre().Valid());
        // The reports are not cleared between rounds, so the rows add up to k + 1.
        EXPECT_EQ(app.Reports().rows.filter(QStringLiteral("Line.CalculateArea4|")).size(), qsizetype(k + 1))
            << "the polyline writes its area list";
        delete host.task;
        host.task = nullptr;
    }
}

TEST_F(KxAreaToolsTest, AReducingSystemShowsTheDatumsNaturalAreaMarkedK)
{
    // The sides are 400 and 300. Without the zone prefix 32 the easting is 750000, which is 250 km
    // east of the central meridian at 500000, where the scale differs clearly from 1.
    const std::vector<Corner> square = {
        {32750000.0, 5300000.0}, {32750400.0, 5300000.0}, {32750400.0, 5300300.0}, {32750000.0, 5300300.0}};
    const std::vector<std::int64_t> corners = AddCorners(square, 420.0);
    ASSERT_EQ(project.GetDatum(1)->SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    ASSERT_EQ(project.CanReduceObs(), 1);
    KxCoreServices& services = KxCoreServices::Get();
    // The preset of the reduction (core setting 59) is given back however the test ends.
    const struct Preset
    {
        int value;
        // The destructor also runs when an ASSERT leaves the test early, so a changed setting
        // cannot leak into later tests.
        ~Preset() { KxCoreServices::Get().SetSetting(value, 59); }
    } preset{services.GetSetting(59)};
    for (const int reduce : {1, 0}) {
        SCOPED_TRACE(reduce);
        services.SetSetting(reduce, 59);
        KxAreaCalcDialog* tool = StartArea();
        Click(tool, {corners[0], corners[1], corners[2], corners[3], corners[0]});
        // The inputs are worked out by hand: the middle of the rectangle, 400 x 300 = 120000, the
        // perimeter 2 x 700 = 1400 and the common height 420 of the corners.
        double centre[2] = {32750200.0, 5300150.0};
        const double expected =
            reduce ? project.GetDatum()->ReduceArea(centre, 120000.0, 1400.0, 2, 420.0, nullptr) : 120000.0;
        EXPECT_NEAR(tool->GetArea(), expected, 1e-3);
        EXPECT_EQ(tool->GetResult(), AreaText(expected, reduce ? QStringLiteral(" (k)") : QString()));
        if (reduce) {
            EXPECT_GT(std::abs(expected - 120000.0), 1.0) << "the reduction is visible at the zone's edge";
        }
        delete host.task;
        host.task = nullptr;
    }
}

TEST_F(KxAreaToolsTest, ClosingNeedsFourEntriesByClickOrThreeWithEnter)
{
    const std::vector<std::int64_t> p = AddCorners({{0, 0}, {20, 0}, {20, 10}, {0, 10}});
    struct Case
    {
        const char* name;
        std::vector<std::int64_t> clicks;
        bool enter;
        std::vector<int> answers;
        std::int64_t entries;
        double area;
    };
    // The entries include the closing one: three clicks and ENTER give 4. The triangle P1 P2 P3
    // has 20 x 10 / 2 = 100. Going back to the first point after one other is taken as a third
    // entry but closes nothing, and a repeat of the last point is refused without an entry.
    const Case cases[] = {
        {"first point after one other", {p[0], p[1], p[0]}, false, {1, 1, 1}, 3, 0.0},
        {"first point after three others", {p[0], p[1], p[2], p[0]}, false, {1, 1, 1, 1}, 4, 100.0},
        {"ENTER after three points", {p[0], p[1], p[2]}, true, {1, 1, 1}, 4, 100.0},
        {"ENTER after two points", {p[0], p[1]}, true, {1, 1}, 2, 0.0},
        {"the last point again", {p[0], p[1], p[1]}, false, {1, 1, 0}, 2, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxAreaCalcDialog* tool = StartArea();
        EXPECT_EQ(Click(tool, c.clicks), c.answers);
        if (c.enter) tool->OnOK();
        EXPECT_EQ(tool->GetSize(), c.entries);
        // Exact comparison works here because the corners are small whole numbers, for which the
        // area has no rounding error.
        EXPECT_EQ(tool->GetArea(), c.area);
        EXPECT_EQ(tool->GetResult(), c.area > 0 ? AreaText(c.area) : kxclicktext::Text(kxclicktext::kClosePrompt));
        EXPECT_EQ(host.endMessages, 0) << "the area tool goes on";
        delete host.task;
        host.task = nullptr;
    }
}

TEST_F(KxAreaToolsTest, TheNextPointAfterAShownAreaBeginsANewPolygon)
{
    const std::vector<std::int64_t> p = AddCorners({{0, 0}, {20, 0}, {20, 10}, {0, 10}});
    KxAreaCalcDialog* tool = StartArea();
    Click(tool, {p[0], p[1], p[2], p[0]});
    ASSERT_EQ(tool->GetArea(), 100.0);
    EXPECT_EQ(tool->CatchPoint(p[3]), 1);
    // The finished polygon is dropped as a whole: P4 is the first entry of the new one, not a
    // fifth of the old one, and the area line is gone with it.
    EXPECT_EQ(tool->GetSize(), 1);
    EXPECT_EQ(tool->GetAreaLine(), nullptr);
    Click(tool, {p[0], p[1]});
    EXPECT_EQ(tool->GetResult(), kxclicktext::Text(kxclicktext::kClosePrompt));
    tool->OnOK();
    EXPECT_EQ(tool->GetSize(), 4);
    EXPECT_EQ(tool->GetArea(), 100.0) << "P4, P1, P2 closed with ENTER";
}

TEST_F(KxAreaToolsTest, NoAreaForDegenerateOrSelfIntersectingBoundariesAndTheUserHearsWhy)
{
    const std::vector<std::int64_t> p = AddCorners({{0, 0}, {10, 0}, {20, 0}, {10, 10}, {0, 10}, {10, -10}});
    KxAreaCalcDialog* tool = StartArea();
    // A valid triangle comes first, (0,0), (10,10), (0,10) with area 50, so that the failing
    // boundaries below have an earlier result they could wrongly overwrite.
    Click(tool, {p[0], p[3], p[4], p[0]});
    ASSERT_EQ(tool->GetArea(), 50.0);
    const KxPoint centre = tool->GetCentre();
    const QString prompt = kxclicktext::Text(kxclicktext::kClosePrompt);
    beep.Clear();
    Click(tool, {p[0], p[1], p[2], p[0]});
    EXPECT_TRUE(beep.Types().contains(kxw::MB_ICONEXCLAMATION)) << "collinear points enclose nothing";
    EXPECT_EQ(tool->GetResult(), prompt) << "the text of the click before stays, no area is shown";
    // The last good area and centre outlive a failed boundary, so GetArea alone does not tell
    // whether the current boundary has an area; the result text does.
    EXPECT_EQ(tool->GetArea(), 50.0);
    EXPECT_EQ(tool->GetCentre(), centre);
    beep.Clear();
    const qsizetype asked = feedback.Questions().size();
    // The sides (0,0)-(10,10) and (10,0)-(0,10) cross at (5,5). The two halves turn in opposite
    // directions and would cancel to 0 in a plain signed sum.
    Click(tool, {p[0], p[3], p[1], p[4], p[0]});
    EXPECT_GT(feedback.Questions().size(), asked) << "the crossing boundary is told through the tool's feedback";
    EXPECT_EQ(tool->GetResult(), prompt);
    EXPECT_EQ(tool->GetArea(), 50.0);
}

TEST_F(KxAreaToolsTest, TheActivePolylineIsShownAtOnceWhenAllItsVerticesHavePositions)
{
    kxcoortest::BuildSmallProject(project);
    // The line must be active before the tool starts, since it is picked up at the start. The
    // lookup needs the name padded with blanks on the left, while GetAreaName gives it without
    // them.
    project.ActivateLine(project.GetLine(project.GetLineIndex(QStringLiteral("              L1"))));
    ASSERT_NE(project.GetActiveLine(), nullptr);
    {
        KxAreaCalcDialog* tool = StartArea();
        EXPECT_EQ(tool->GetArea(), 100.0) << "3, 4, 5, 6 enclose 10 m x 10 m";
        EXPECT_EQ(tool->GetAreaName(), QStringLiteral("L1"));
        EXPECT_GT(host.drawRequests, 0);
        delete host.task;
        host.task = nullptr;
    }
    // Flag 4 gives H a height but no position, so L3 below has a vertex that cannot bound an area.
    kxcoortest::AddPoints(project, {{QStringLiteral("H"), 0, 0, 50.0, 4, QString(), QString()}});
    const std::int64_t line = kxcoortest::AddLine(project, QStringLiteral("L3"), QStringLiteral("ZAUN"),
                                                  {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("H")});
    ASSERT_GE(line, 0);
    project.ActivateLine(project.GetLine(line));
    KxAreaCalcDialog* tool = StartArea();
    // An unusable active polyline does not stop the tool; it starts empty with the boundary
    // prompt. The refusal below leaves it ready as well, and L1 is then accepted by the same tool.
    EXPECT_EQ(tool->GetAreaLine(), nullptr);
    EXPECT_EQ(tool->GetResult(), kxclicktext::Text(kxclicktext::kBoundaryPrompt));
    EXPECT_EQ(tool->CatchLine(line), 0) << "a polyline with a vertex without position is refused";
    EXPECT_EQ(tool->CatchLine(project.GetLineIndex(QStringLiteral("              L1"))), 1);
    EXPECT_EQ(tool->GetArea(), 100.0);
    EXPECT_EQ(tool->CatchPoint(Point("H")), 0) << "a point without position is refused";
}

TEST_F(KxAreaToolsTest, APointPolygonSelectsWhatShapelyContainsOrWithinAMillimetreOfItsBoundary)
{
    const std::vector<Corner> corners = {{0, 0}, {40, 0}, {40, 30}, {20, 10}, {0, 30}};
    const std::vector<std::int64_t> p = AddCorners(corners);
    // The candidates straddle the 1 mm limit: (40.0009, 15) is in and (40.0011, 15) out. At the
    // notch (20, 10) the sides rise at 45 degrees, so (20, 10.0009) is only 0.0009 x 0.707 =
    // 0.00064 away and in, while (20, 10.002) is 0.0014 away and out. (30, 20) and (35, 25) lie on
    // a side.
    std::vector<Corner> candidates = {{20, 5},       {20, 15},     {10, 0.0005}, {10, -0.0005}, {10, -0.002},
                                      {30, 20.0},    {5, 20},      {35, 25},     {40.0009, 15}, {40.0011, 15},
                                      {20, 10.0009}, {20, 10.002}, {-5, 5},      {39.99, 0.01}};
    std::vector<PointSpec> specs;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        specs.push_back({QStringLiteral("C%1").arg(i + 1), candidates[i].x, candidates[i].y, 0.0, 3, QString(), {}});
    kxcoortest::AddPoints(project, specs);
    // The oracle answers with positions in this list, and these are compared directly with point
    // indices. The order must therefore be the order of creation: corners first, then candidates.
    std::vector<Corner> all = corners;
    all.insert(all.end(), candidates.begin(), candidates.end());
    bool skip = false;
    const QStringList rows =
        Oracle({QStringLiteral("inside"), Coordinates(corners), Coordinates(all), QStringLiteral("0.001")}, &skip);
    if (skip) GTEST_SKIP() << "shapely is missing";
    ASSERT_EQ(rows.size(), 1);
    std::set<std::int64_t> expected;
    for (const QString& i : rows[0].split(u' ', Qt::SkipEmptyParts))
        expected.insert(i.toLongLong());

    auto* tool = Run(new KxAreaSelDialog(&host, &project, feedback), 34001);
    Click(tool, {p[0], p[1], p[2], p[3], p[4]});
    EXPECT_EQ(host.endMessages, 0);
    EXPECT_EQ(tool->CatchPoint(p[0]), 1);
    EXPECT_EQ(host.endMessages, 1) << "closing on the first point ends the tool";
    // The returned 5 is not the number of selected points: the five corners lie on the boundary
    // and are selected themselves, and (20, 5) lies inside as well.
    EXPECT_EQ(
        KxTaskPolygon::SelectInside(project, 34001, tool->GetPolygonPoints(), tool->GetPolygonVertices(), feedback), 5);
    EXPECT_EQ(Selected(), expected);
    std::vector<KxPoint> polygon;
    // Five corners and the first one repeated at the end make 6.
    EXPECT_EQ(tool->GetPolygon(polygon), 6);
    EXPECT_EQ(polygon.front().x, polygon.back().x);
}

TEST_F(KxAreaToolsTest, APointPolygonClosesWithEnterAfterThreePointsAndARightClickEmptiesIt)
{
    const std::vector<std::int64_t> p = AddCorners({{0, 0}, {20, 0}, {20, 10}, {0, 10}, {15, 5}});
    auto* tool = Run(new KxAreaSelDialog(&host, &project, feedback), 34001);
    Click(tool, {p[0], p[1]});
    tool->OnOK();
    EXPECT_EQ(host.endMessages, 0) << "two points are no polygon";
    EXPECT_EQ(tool->CatchCoords(3, 3, 0.5, 1), 1) << "a click beside the points is taken and ignored";
    EXPECT_EQ(tool->GetSize(), 2);
    EXPECT_EQ(tool->CatchCoords(3, 3, 0.5, 3), 0) << "the view closes the hidden tool on a right click";
    // The right click itself only answers 0; closing is the view's part, so the test calls Close
    // in its place. That empties the polygon, and the same tool then takes new points.
    tool->Close();
    EXPECT_EQ(tool->GetSize(), 0);
    EXPECT_EQ(host.task, tool) << "the tool keeps running";
    EXPECT_TRUE(tool->GetPolygonPoints().empty());
    Click(tool, {p[0], p[1], p[2]});
    tool->OnOK();
    EXPECT_EQ(host.endMessages, 1);
    KxTaskPolygon::SelectInside(project, 34001, tool->GetPolygonPoints(), {}, feedback);
    // The side from P1 to P3 is at height 7.5 for x = 15, so P5 at (15, 5) lies below it and
    // inside, while P4 at (0, 10) is outside.
    EXPECT_EQ(Selected(), (std::set<std::int64_t>{p[0], p[1], p[2], p[4]})) << "the triangle P1 P2 P3";
}

TEST_F(KxAreaToolsTest, AFreePolygonDropsNearClicksClosesNearItsStartAndSelectsInside)
{
    const std::vector<std::int64_t> p = AddCorners({{5, 5}, {15, 5}, {5, 15}, {30, 30}});
    auto* tool = Run(new KxAreaFreeDialog(&host, &project, feedback), 34000);
    EXPECT_EQ(tool->AcceptPointSnap(), 1);
    EXPECT_EQ(tool->Wanted(), 0u);
    const double tol = 0.9;
    // Within this test the struct hides the fixture's function Click.
    struct Click
    {
        double x, y;
        std::size_t vertices;
        int ended;
    };
    // Near clicks are measured from the last vertex kept, (20, 0): 0.29 away is dropped and 0.31
    // is taken. Had the dropped click become the reference, 20.31 would be just 0.02 away. The
    // last click is 0.71 from the start, within tol, and closes the polygon as the sixth entry.
    const Click clicks[] = {
        {0, 0, 1, 0},     {0.2, 0.1, 1, 0}, {20, 0, 2, 0}, {20.29, 0, 2, 0},
        {20.31, 0, 3, 0}, {20, 20, 4, 0},   {0, 20, 5, 0}, {0.5, 0.5, 6, 1},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.x).arg(c.y).toStdString());
        EXPECT_EQ(tool->CatchCoords(c.x, c.y, tol, 1), 1);
        EXPECT_EQ(tool->GetVertices().size(), c.vertices);
        EXPECT_EQ(host.endMessages, c.ended);
    }
    KxTaskPolygon::SelectInside(project, 34000, {}, tool->GetPolygonVertices(), feedback);
    EXPECT_EQ(Selected(), (std::set<std::int64_t>{p[0], p[1], p[2]}));
}

TEST_F(KxAreaToolsTest, AFreePolygonClosesWithEnterAndARightClickDiscardsItWithoutSelecting)
{
    // The point lies on the slanted side of the triangle clicked below, so it would be selected if
    // the discarded polygon were still used.
    AddCorners({{5, 5}});
    {
        auto* tool = Run(new KxAreaFreeDialog(&host, &project, feedback), 34000);
        tool->CatchCoords(0, 0, 1, 1);
        tool->CatchCoords(10, 0, 1, 1);
        tool->OnOK();
        EXPECT_EQ(host.endMessages, 0) << "two vertices are no polygon";
        tool->CatchCoords(10, 10, 1, 1);
        tool->OnOK();
        EXPECT_EQ(host.endMessages, 1);
        EXPECT_EQ(tool->GetPolygonVertices().size(), 4u) << "the first vertex closes the polygon";
        // The first tool is finished and gets deleted before the next one starts; its pointer ends
        // with this block. The host's count of end messages goes on, which is why 2 is expected
        // further down.
        host.DeleteEnded();
    }
    auto* tool = Run(new KxAreaFreeDialog(&host, &project, feedback), 34000);
    tool->CatchCoords(0, 0, 1, 1);
    tool->CatchCoords(10, 0, 1, 1);
    tool->CatchCoords(10, 10, 1, 1);
    EXPECT_EQ(tool->CatchCoords(4, 4, 1, 3), 0);
    // Unlike the point polygon, which stays open for new points, closing here ends the tool. The
    // vertices are emptied too, so the selection that follows finds no polygon and returns 0.
    tool->Close();
    EXPECT_EQ(host.endMessages, 2) << "a right click ends the free polygon";
    EXPECT_TRUE(tool->GetPolygonVertices().empty());
    EXPECT_EQ(KxTaskPolygon::SelectInside(project, 34000, {}, tool->GetPolygonVertices(), feedback), 0);
    EXPECT_TRUE(Selected().empty());
}
