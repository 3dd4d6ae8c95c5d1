// The corridor selection along polylines and its dialog: stations, signed offsets and the points taken against shapely
// (tests/data/corridor/corridor_reference.py wrote corridor_points.txt), the windows, arcs, corners and ends of the
// foot search, the strict height band, hidden points, the input checks and their messages, the stop through the
// feedback and the box that keeps far points from any foot search.

#include "ptselect/KxCorridorSelection.h"
#include "KxCoorLineTableTestSupport.h"
#include "KxCoorTestSupport.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "ptselect/KxLineCorridorPath.h"
#include "ptselect/ui/KxSelCorrDialog.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
using kxlinetabletest::Project;
using Vertex = KxLineCorridorPath::Vertex;

// One point of the fixture with its expected answers. The two flags are separate because a point
// inside the corridor in plan may still fall outside the height band.
struct ReferencePoint
{
    QString name;
    double x, y, z;
    double station, offset;
    bool taken, takenWithHeights;
};

/// The fixture: the line's vertices (x y z each) and the points with shapely's answers.
bool ReadCorridorReference(std::vector<Vertex>& line, std::vector<ReferencePoint>& points)
{
    QFile file(kxtest::DataPath(QStringLiteral("corridor/corridor_points.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(u' ', Qt::SkipEmptyParts);
        // The line's vertices stand in a comment line beginning "# line", so this test has to come
        // before the one that passes over other lines with '#'.
        if (f.size() > 2 && f[0] == u"#" && f[1] == u"line") {
            for (qsizetype i = 2; i + 2 < f.size(); i += 3)
                line.push_back(Vertex{f[i].toDouble(), f[i + 1].toDouble(), f[i + 2].toDouble(), 0.0});
        } else if (f.size() == 8 && f[0] != u"#") {
            // The eight columns are name, x, y, z, station, offset and the two flags, where only
            // the text "1" means taken.
            points.push_back({f[0], f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble(),
                              f[6] == u"1", f[7] == u"1"});
        }
    }
    // Both parts are needed: without points the comparison would be empty, and without vertices
    // there would be no path to compare with.
    return !line.empty() && !points.empty();
}

/// The project of the fixture: the points, then one point per line vertex and the polyline through them.
struct CorridorProject
{
    Project project;
    // The number of reference points without the vertex points. Indices below it belong to the
    // reference, those from it on to the vertices of the line.
    std::int64_t pointCount = 0;
    KxCoorLine* line = nullptr;

    CorridorProject(const std::vector<Vertex>& vertices, const std::vector<ReferencePoint>& points)
    {
        // The reference points go in first, so that a point's index in the project equals its
        // index in the reference list. The test looks up selections by that shared index, and
        // adding the vertices earlier would shift them all.
        for (const ReferencePoint& p : points)
            project.Add(p.name, p.x, p.y, p.z);
        pointCount = static_cast<std::int64_t>(points.size());
        // The line refers to its vertices as points of the project, so each one is added to the
        // project first and its index passed to AddPoint. The line is ended before the base
        // receives it.
        line = new KxCoorLine(project.entry, QStringLiteral("ACHSE1"), project.base.GetPointArray(), &project.info, 0,
                              KxCoreServices::Get());
        for (std::size_t k = 0; k < vertices.size(); ++k)
            line->AddPoint(project.Add(QStringLiteral("V%1").arg(k + 1), vertices[k].x, vertices[k].y, vertices[k].z));
        line->EndLine(nullptr, 1, nullptr);
        project.base.ReplaceLine(-1, line, -1, 0);
    }
};

// Builds the row as the list of the dialog would describe it; the two texts reappear in the
// message about a bad station range as "Linie: ACHSE1". The row holds a plain pointer, so the path
// has to live until the selection has run.
KxCorridorSelection::Row LineRow(KxCorridorPath* path, double sMin, double sMax)
{
    return KxCorridorSelection::Row{path, sMin, sMax, QStringLiteral("Linie"), QStringLiteral("ACHSE1")};
}
} // namespace

TEST(KxCorridorSelectionTest, TakesExactlyThePointsThatShapelyPutsInTheCorridor)
{
    std::vector<Vertex> vertices;
    std::vector<ReferencePoint> reference;
    ASSERT_TRUE(ReadCorridorReference(vertices, reference));
    CorridorProject fixture(vertices, reference);
    std::unique_ptr<KxLineCorridorPath> path = KxLineCorridorPath::FromLine(*fixture.line);
    ASSERT_TRUE(path);
    double first = 0.0, last = 0.0;
    ASSERT_TRUE(path->GetStationRange(&first, &last));

    // Runs the same corridor twice. The first pass tests the plan alone, the second adds the
    // height band and is compared with the other flag of each point.
    for (const bool heights : {false, true}) {
        SCOPED_TRACE(heights ? "with the height band" : "plan only");
        // The selection is part of the project and survives the first pass. Without clearing it,
        // points outside the height band would still appear as taken in the second.
        fixture.project.base.ClearPointSel();
        KxRecordingFeedback feedback;
        KxCorridorSelection selection(fixture.project.base, feedback);
        KxCorridorSelection::Options options;
        options.heightTest = heights;
        selection.SetOptions(options);
        selection.AddRow(LineRow(path.get(), first, last));
        ASSERT_EQ(selection.CheckInput(), KxCorridorSelection::kInputOk);
        const KxCorridorSelection::Result result = selection.Run(1);
        std::int64_t expected = 0;
        // Goes over the reference points only. The vertex points behind them have no entry in the
        // list and enter through the count below.
        for (std::int64_t i = 0; i < fixture.pointCount; ++i) {
            const ReferencePoint& p = reference[static_cast<std::size_t>(i)];
            const bool taken = heights ? p.takenWithHeights : p.taken;
            // Counted from the fixture's flags and not from the project, so the number of matches
            // is checked independently of the selection marks.
            expected += taken ? 1 : 0;
            EXPECT_EQ(fixture.project.base.IsSelPoint(i) != 0, taken) << p.name.toStdString();
        }
        // The vertex points lie on the line (offset 0) at their own heights.
        EXPECT_EQ(result.matched, expected + static_cast<std::int64_t>(vertices.size()));
        EXPECT_TRUE(feedback.Questions().isEmpty());
    }

    // Station and signed offset of every point of the corridor whose foot lies on the line itself.
    ASSERT_TRUE(path->Prepare(first, last, -10.0, 10.0));
    int compared = 0;
    for (const ReferencePoint& p : reference) {
        double foot[2] = {0.0, 0.0};
        // Any result other than 0 means the point is in the corridor, and 1 that its foot lies on
        // the line itself. The function fills foot with the offset first and the station second.
        const int found = path->FindFoot(p.x, p.y, foot);
        EXPECT_EQ(found != 0, p.taken) << p.name.toStdString();
        // Points found in another way, such as at a corner, count as taken above but are left out
        // of the comparison of station and offset.
        if (found != 1) continue;
        EXPECT_NEAR(foot[1], p.station, 1e-9) << p.name.toStdString();
        EXPECT_NEAR(foot[0], p.offset, 1e-9) << p.name.toStdString();
        ++compared;
    }
    // Ensures that the loop has really compared numbers; if FindFoot reported other kinds of feet
    // throughout, the two checks inside would be skipped unnoticed.
    EXPECT_GT(compared, 250);
}

TEST(KxCorridorSelectionTest, FootSearchKeepsToTheWindowsArcsCornersAndEnds)
{
    // A bulge is the tangent of a quarter of the arc's angle: for 90 degrees tan(22.5°), about
    // 0.414. A positive value turns counter-clockwise.
    const double bulge = std::tan(std::numbers::pi / 8.0); // a quarter circle, counter-clockwise
    const std::vector<Vertex> straight = {{0, 0, 1e100, 0}, {100, 0, 1e100, 0}};
    // The quarter circle from (0, 0) to (10, 10) has its centre at (0, 10) and radius 10. Its
    // length is 5 * pi, about 15.7, so half way along it the station is 10 * pi / 4.
    const std::vector<Vertex> arc = {{0, 0, 1e100, bulge}, {10, 10, 1e100, 0}};
    // A left turn at station 50. Points to the right of it near the corner have no perpendicular
    // foot on either leg, which leaves the wedge that the corner itself has to cover.
    const std::vector<Vertex> corner = {{0, 0, 1e100, 0}, {50, 0, 1e100, 0}, {50, 50, 1e100, 0}};
    // The last vertex repeats the first, which closes the line at a length of 40. The same place
    // therefore has the stations 0 and 40.
    const std::vector<Vertex> square = {
        {0, 0, 1e100, 0}, {10, 0, 1e100, 0}, {10, 10, 1e100, 0}, {0, 10, 1e100, 0}, {0, 0, 1e100, 0}};
    const double c45 = std::cos(std::numbers::pi / 4.0);
    struct Case
    {
        // Serves as the trace text of a failure. A case with found set to false ends before
        // station and offset are compared, so their zeros there carry no meaning.
        const char* what;
        const std::vector<Vertex>* line;
        double sMin, sMax, dMin, dMax;
        double x, y;
        bool found;
        double station, offset;
    };
    // Offsets are positive on the right in the direction of the line. On the arc a point 12 from
    // the centre lies 2 outside and gets +2, one at 7 gets -3. At the corner (53, -4) is 3 and 4
    // away from (50, 0), so the offset is 5 at station 50; (47, 2) is 2 from the first leg and 3
    // from the second and takes the nearer. Half a millimetre of excess is accepted at the ends of
    // the line, not at a window bound inside it.
    const Case cases[] = {
        {"right of an eastward leg is south", &straight, 0, 100, -10, 10, 50, -5, true, 50, 5},
        {"left of it is north", &straight, 0, 100, -10, 10, 50, 5, true, 50, -5},
        {"offset window of the right side only", &straight, 0, 100, 0, 10, 50, 5, false, 0, 0},
        {"station window inside the line", &straight, 40, 60, -10, 10, 50, -5, true, 50, 5},
        {"station before the window", &straight, 60, 100, -10, 10, 50, -5, false, 0, 0},
        {"bounds of the windows belong to them", &straight, 50, 100, -10, 10, 50, 10, true, 50, -10},
        {"half a millimetre before an open start", &straight, 0, 100, -10, 10, -0.0005, -3, true, -0.0005, 3},
        {"half a metre before it", &straight, 0, 100, -10, 10, -0.5, -3, false, 0, 0},
        {"no widening inside the line", &straight, 50, 100, -10, 10, 49.9995, -3, false, 0, 0},
        {"half a millimetre beyond the end", &straight, 0, 100, -10, 10, 100.0005, 4, true, 100.0005, -4},
        {"outside a counter-clockwise arc", &arc, 0, 100, -10, 10, 12 * c45, 10 - 12 * c45, true,
         10 * std::numbers::pi / 4, 2},
        {"inside it", &arc, 0, 100, -10, 10, 7 * c45, 10 - 7 * c45, true, 10 * std::numbers::pi / 4, -3},
        {"wedge outside a left corner", &corner, 0, 100, -10, 10, 53, -4, true, 50, 5},
        {"inside the corner the nearer leg", &corner, 0, 100, -10, 10, 47, 2, true, 47, -2},
        {"wedge beyond the window", &corner, 0, 40, -10, 10, 53, -4, false, 0, 0},
        {"closed line: the wedge where it meets its start", &square, 0, 40, -10, 10, -0.0005, -0.0005, true, 0,
         0.0005 * std::sqrt(2.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new path for each case, so that no window prepared for an earlier case can influence
        // the next.
        KxLineCorridorPath path(*c.line);
        ASSERT_TRUE(path.Prepare(c.sMin, c.sMax, c.dMin, c.dMax));
        double foot[2] = {0.0, 0.0};
        const bool found = path.FindFoot(c.x, c.y, foot) != 0;
        ASSERT_EQ(found, c.found);
        if (!found) continue;
        EXPECT_NEAR(foot[1], c.station, 1e-9);
        EXPECT_NEAR(foot[0], c.offset, 1e-9);
    }
}

TEST(KxCorridorSelectionTest, HiddenPointsAndPointsWithoutHeightFollowTheRules)
{
    Project project;
    // Validity 3 lacks the height bit 4, so the z of 0.0 is no height. The point lies within the
    // corridor in plan, 2 m to the left of the line.
    const std::int64_t flat = project.Add(QStringLiteral("2D"), 50, 2, 0.0, 3);
    // The line runs level at height 100, so this point is 0.5 above it and stays within the
    // default height band.
    const std::int64_t high = project.Add(QStringLiteral("H"), 50, -2, 100.5);
    const std::int64_t a = project.Add(QStringLiteral("A"), 0, 0, 100);
    const std::int64_t b = project.Add(QStringLiteral("B"), 100, 0, 100);
    KxCoorLine* line = project.Line(QStringLiteral("L"), {a, b});
    std::unique_ptr<KxLineCorridorPath> path = KxLineCorridorPath::FromLine(*line);
    // The height band needs heights along the line; both vertices have one here, and without this
    // the second pass would not test the band.
    ASSERT_TRUE(path && path->HasGradient());

    for (const bool heights : {false, true}) {
        project.base.ClearPointSel();
        KxRecordingFeedback feedback;
        KxCorridorSelection selection(project.base, feedback);
        KxCorridorSelection::Options options;
        options.heightTest = heights;
        selection.SetOptions(options);
        selection.AddRow(LineRow(path.get(), 0, 100));
        selection.Run(1);
        // Without the band, the position alone decides and the point is taken; with it, a point
        // that has no height is left out.
        EXPECT_EQ(project.base.IsSelPoint(flat) != 0, !heights);
        EXPECT_TRUE(project.base.IsSelPoint(high));
    }

    // A hidden object type keeps its points as they are, selected or not.
    project.base.SetObjTypeVisibility(project.entry, 0);
    // Checks that hiding the type has really hidden the point, which is still selected from the
    // last pass of the loop. The checks after the run depend on both.
    ASSERT_FALSE(project.base.IsVisiblePoint(high));
    KxRecordingFeedback feedback;
    KxCorridorSelection selection(project.base, feedback);
    selection.AddRow(LineRow(path.get(), 0, 100));
    const KxCorridorSelection::Result result = selection.Run(0);
    EXPECT_EQ(result.matched, 0);
    EXPECT_TRUE(project.base.IsSelPoint(high));
    // When nothing matched, the run says so with one message, here although points do lie in the
    // corridor, because they are all hidden.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 1004u);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("CoorEdit"));
}

TEST(KxCorridorSelectionTest, InputChecksStopWithTheirMessages)
{
    Project project;
    project.Add(QStringLiteral("1"), 5, 1);
    // A path of length 10 that all cases share. The checks concern the entered bounds, so none of
    // the cases runs a search.
    KxLineCorridorPath path({{0, 0, 1e100, 0}, {10, 0, 1e100, 0}});
    struct Case
    {
        const char* what;
        bool withRow;
        double sMin, sMax, left, right;
        bool heightTest;
        double hMin, hMax;
        KxCorridorSelection::Check check;
        unsigned picture;
        const char* message;
    };
    // Station bounds fail when the start lies behind the end, as 8 and 2 do. Equal offsets of 5
    // and 5 already fail, whereas equal heights of 0.5 pass. The height bounds are looked at only
    // while the height test is on, so the same reversed pair 1 and -1 fails in one case and passes
    // in another.
    const Case cases[] = {
        {"no line ticked", false, 0, 10, -10, 10, false, -1, 1, KxCorridorSelection::kNoRow, 1095,
         "Bitte wählen Sie zumindest einen Eintrag in der Liste aus."},
        {"start behind the end", true, 8, 2, -10, 10, false, -1, 1, KxCorridorSelection::kBadStations, 1095,
         "Der vorgegebene Stationsbereich ist ungültig.\n\nLinie: ACHSE1"},
        {"left not smaller than right", true, 0, 10, 5, 5, false, -1, 1, KxCorridorSelection::kBadOffsets, 1095,
         "Der vorgegebene Lösungsbereich (Achsabstand, Delta-H) ist ungültig."},
        {"height band upside down", true, 0, 10, -10, 10, true, 1, -1, KxCorridorSelection::kBadHeights, 1055,
         "Der vorgegebene Lösungsbereich (Achsabstand, Delta-H) ist ungültig."},
        {"equal height bounds pass", true, 0, 10, -10, 10, true, 0.5, 0.5, KxCorridorSelection::kInputOk, 0, ""},
        {"height band ignored while off", true, 0, 10, -10, 10, false, 1, -1, KxCorridorSelection::kInputOk, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxRecordingFeedback feedback;
        // The last argument is the help topic; it has to come back in each message, which is
        // checked at the end of the loop.
        KxCorridorSelection selection(project.base, feedback, 11085);
        selection.SetOptions({c.left, c.right, c.heightTest, c.hMin, c.hMax});
        // Leaving the row out is how the case with no ticked line arises; its other bounds are
        // valid, so nothing else can cause the refusal.
        if (c.withRow) selection.AddRow(LineRow(&path, c.sMin, c.sMax));
        EXPECT_EQ(selection.CheckInput(), c.check);
        if (c.check == KxCorridorSelection::kInputOk) {
            EXPECT_TRUE(feedback.Questions().isEmpty());
            continue;
        }
        // A refused input gives exactly one message. Asserted, since the lines below read the
        // first entry of the list.
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Messages()[0], QString::fromUtf8(c.message));
        EXPECT_EQ(feedback.Questions()[0].question.picture, c.picture);
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("CoorEdit"));
        EXPECT_EQ(feedback.Questions()[0].question.helpId, 11085u);
    }
}

TEST(KxCorridorSelectionTest, FarPointsNeverReachAFootSearchAndAStopEndsTheLoop)
{
    Project project;
    // The far points come first and take the indices 0 to 1199. The near one follows at 1200,
    // behind the last progress report, so a run that is stopped at a report cannot have reached
    // it.
    for (int i = 0; i < 1200; ++i)
        project.Add(QStringLiteral("F%1").arg(i), 5000.0 + i, 5000.0);
    const std::int64_t near = project.Add(QStringLiteral("N"), 50, 3);
    KxLineCorridorPath path({{0, 0, 1e100, 0}, {100, 0, 1e100, 0}});
    {
        KxRecordingFeedback feedback;
        KxCorridorSelection selection(project.base, feedback);
        selection.AddRow(LineRow(&path, 0, 100));
        const KxCorridorSelection::Result result = selection.Run(1);
        // Of 1201 points a single one may cost a foot search. The selection alone would not show
        // the difference, since a search for a far point would merely fail.
        EXPECT_EQ(result.footSearches, 1);
        EXPECT_EQ(result.matched, 1);
        EXPECT_TRUE(project.base.IsSelPoint(near));
        // Progress every 500 points: at 0, 500 and 1000.
        EXPECT_EQ(feedback.Percents().size(), 3);
    }
    // The first run has selected the near point; it has to be cleared so that the check after the
    // stopped run means something.
    project.base.ClearPointSel();
    KxRecordingFeedback feedback;
    feedback.StopAtProgress(2);
    KxCorridorSelection selection(project.base, feedback);
    selection.AddRow(LineRow(&path, 0, 100));
    const KxCorridorSelection::Result result = selection.Run(1);
    EXPECT_TRUE(result.aborted);
    EXPECT_FALSE(project.base.IsSelPoint(near));
    // A run that was stopped ends silently: the message for a search without a match is not shown,
    // although nothing was selected.
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

namespace kxcorridorselectiontest
{
/// The view of the corridor dialog: it takes its redraw requests and counts its ends.
class CorridorView : public kxw::Wnd
{
public:
    // Counts instead of setting a flag, so that an end reported twice would be noticed.
    int ends = 0;
    kxw::LRESULT OnTaskDraw() { return 0; }
    kxw::LRESULT OnTaskEnded()
    {
        ++ends;
        return 0;
    }
    KXW_DECLARE_MAP();
};

// Without these entries the messages of the dialog would not reach the two handlers, and the count
// of ends would stay at 0.
KXW_MAP(CorridorView, kxw::Wnd)
    .on(kxm::TaskDraw, &CorridorView::OnTaskDraw)
    .on(kxm::TaskEnded, &CorridorView::OnTaskEnded);

class KxSelCorrDialogTest : public KxDataFoldersFixture
{
protected:
    // The folders of the base fixture are set up first. L4 is added as a line whose height column
    // in the list stays empty, the counterpart to L2, and the activation is cleared so that only a
    // line activated by the test itself starts ticked.
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        view.Create(new QWidget);
        kxcoortest::BuildSmallProject(project);
        kxcoortest::AddLine(project, QStringLiteral("L4"), QStringLiteral("ZAUN"),
                            {QStringLiteral("1"), QStringLiteral("A7")});
        project.ClearActivated();
    }
    void TearDown() override
    {
        // The dialog goes first, while the view and the project it was given still exist. The
        // rounds of event processing then deliver what is still queued. Deleting is harmless when
        // a test never opened the dialog.
        delete dialog;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    KxSelCorrDialog& Open()
    {
        // Lines have to be activated before this call, since the dialog takes its initial ticks
        // from the active lines. The recording feedback is set before any click, so that messages
        // are collected there.
        dialog = new KxSelCorrDialog(&project, &view);
        dialog->SetFeedback(feedback);
        return *dialog;
    }
    // Looks for the line's name in column 1 and returns -1 when it is not listed. It needs an open
    // dialog, and tests assert the result before using it as a row.
    int RowOf(const char* name) const
    {
        KxListCtrl* list = dialog->GetList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, 1) == QString::fromLatin1(name)) return row;
        return -1;
    }

    CorridorView view;
    KxCoorBase project;
    KxRecordingFeedback feedback;
    KxSelCorrDialog* dialog = nullptr;
    kxw::test::ModalDriver modal;
};
} // namespace kxcorridorselectiontest

using kxcorridorselectiontest::KxSelCorrDialogTest;

TEST_F(KxSelCorrDialogTest, OpensWithTheDefaultsAndOffersTheHeightBandOnlyForATicked3DLine)
{
    project.ActivateLine(project.GetLine(1)); // L2 over 1, 2, 4: every vertex has a height
    KxSelCorrDialog& d = Open();
    kxw::test::UiProbe ui(&d);
    // The texts are compared as typed in the fields, with a point and one decimal, and not as
    // numbers.
    EXPECT_EQ(ui.text(KxSelCorrDialog::kLeftEdit), QStringLiteral("-10.0"));
    EXPECT_EQ(ui.text(KxSelCorrDialog::kRightEdit), QStringLiteral("10.0"));
    EXPECT_EQ(ui.text(KxSelCorrDialog::kMinHeightEdit), QStringLiteral("-1.0"));
    EXPECT_EQ(ui.text(KxSelCorrDialog::kMaxHeightEdit), QStringLiteral("1.0"));
    ASSERT_TRUE(d.GetList());
    const int l2 = RowOf("L2");
    const int l4 = RowOf("L4");
    ASSERT_GE(l2, 0);
    ASSERT_GE(l4, 0);
    KxListCtrl* list = d.GetList();
    EXPECT_EQ(list->GetItemText(l2, 0), QStringLiteral("Linie"));
    // Columns 4 and 5 hold the first and last station, so the length of L2 is 20. Column 6 marks
    // lines with heights along them by an "x".
    EXPECT_EQ(list->GetItemText(l2, 4), QStringLiteral("0.0"));
    EXPECT_EQ(list->GetItemText(l2, 5), QStringLiteral("20.0"));
    EXPECT_EQ(list->GetItemText(l2, 6), QStringLiteral("x"));
    EXPECT_EQ(list->GetItemText(l4, 6), QString());
    EXPECT_EQ(list->GetCheck(l2), 1) << "the active line starts ticked";
    EXPECT_EQ(list->GetCheck(l4), 0);
    // Two stages: the ticked line with heights makes the check box available, and ticking that box
    // makes the height fields available.
    EXPECT_TRUE(ui.enabled(KxSelCorrDialog::kHeightCheck));
    EXPECT_FALSE(ui.enabled(KxSelCorrDialog::kMinHeightEdit));
    ui.click(KxSelCorrDialog::kHeightCheck);
    EXPECT_TRUE(ui.enabled(KxSelCorrDialog::kMinHeightEdit));

    // Only the 2D line ticked: the band is switched off and cannot be chosen.
    list->SetCheck(l4, 1);
    list->SetCheck(l2, 0);
    // Ticks set by code are followed by the list's message here, so that the dialog looks at the
    // ticked rows again. It is sent once after both changes, when only L4 is left ticked.
    d.SendMessage(kxm::ListCheck, kxw::WPARAM(-12), 0);
    // Disabling the box is not enough: it was ticked above, and a tick left behind would keep the
    // height test on for a line without heights.
    EXPECT_EQ(ui.check(KxSelCorrDialog::kHeightCheck), 0);
    EXPECT_FALSE(ui.enabled(KxSelCorrDialog::kHeightCheck));
    EXPECT_FALSE(ui.enabled(KxSelCorrDialog::kMinHeightEdit));
}

TEST_F(KxSelCorrDialogTest, ASearchThatTakesPointsEndsTheTaskAndABadRangeKeepsItOpen)
{
    project.ActivateLine(project.GetLine(1));
    KxSelCorrDialog& d = Open();
    kxw::test::UiProbe ui(&d);
    // Equal bounds leave no width and are refused. The focus goes to the left field, where the
    // correction starts, and the task does not end.
    ui.type(KxSelCorrDialog::kLeftEdit, QStringLiteral("3"));
    ui.type(KxSelCorrDialog::kRightEdit, QStringLiteral("3"));
    ui.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 11080u);
    EXPECT_EQ(ui.focusId(), int(KxSelCorrDialog::kLeftEdit));
    EXPECT_EQ(view.ends, 0);
    EXPECT_EQ(project.GetSelPointCount(), 0);

    // A corridor without points: "nothing done", the dialog stays open.
    ui.type(KxSelCorrDialog::kLeftEdit, QStringLiteral("20"));
    ui.type(KxSelCorrDialog::kRightEdit, QStringLiteral("30"));
    ui.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[1].question.textId, 1004u);
    EXPECT_EQ(view.ends, 0);
    EXPECT_EQ(project.GetSelPointCount(), 0);
    // After a search that found nothing the button shows its normal caption again and the progress
    // bar is hidden, so another search can start from the same dialog.
    EXPECT_EQ(ui.text(IDOK), QStringLiteral("&Auswahl"));
    EXPECT_FALSE(ui.visible(KxSelCorrDialog::kProgressId));

    // The comma is accepted as a decimal sign beside the point; the two fields use one each.
    ui.type(KxSelCorrDialog::kLeftEdit, QStringLiteral("-0,5"));
    ui.type(KxSelCorrDialog::kRightEdit, QStringLiteral("0.5"));
    ui.click(IDOK);
    // L2 runs 1 - 2 - 4; 3 lies 10 m off it, A7 far away.
    QStringList selected;
    // Collects the selected names in the order of the point store. The three vertices lie on the
    // line with offset 0 and so fall within half a metre to either side.
    for (std::int64_t i = 0; i < project.GetPointArray()->GetCount(); ++i)
        if (project.IsSelPoint(i)) selected << project.GetPointName(i, 0).trimmed();
    EXPECT_EQ(selected, (QStringList{"1", "2", "4"}));
    // Taking points ends the task with one message to the view, and the project is no longer
    // locked afterwards.
    EXPECT_EQ(view.ends, 1);
    EXPECT_FALSE(project.IsLocked());
}
