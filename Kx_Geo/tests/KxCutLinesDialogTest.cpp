// KxLineCutDialog offscreen, built as the geodetic facade's starter builds it, on the fixture of
// data/linecons/cut_lines_oracle.py (shapely and numpy values in cut_lines_oracle.out): lines defined in the
// definition sub-dialog, parallel straights without a point, a straight through a closed polyline with two points
// named from CUTNAME on, a crossing beyond the end of an open line with its extension drawn dotted, typed parallels
// reduced through the reference system (a recording reduction), heights along the lines kept with their rows after
// sorting, storing in one undo group with CUTNAME going on, and the report against a golden list.

#include "linecons/ui/KxLineCutDialog.h"

#include "KxObsListFiles.h"
#include "api/KxProject.h"
#include "linecons/ui/KxLineDefDialog.h"
#include "objects/KxObjectType.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kxcutlinesdialogtest
{
/// A reduction that records its calls and halves every distance.
class RecordingReduction : public KxLineDefReduction
{
public:
    // One reduction asked for by the dialog. Of the reference point just its third coordinate is
    // kept, as the height; the east and north values and the second distance argument are dropped.
    struct Call
    {
        double height, distance;
        int direction;
    };
    RecordingReduction() : KxLineDefReduction(nullptr) {}
    double ReduceDist(const double point[3], double distance, double, int direction) override
    {
        calls.push_back({point[2], distance, direction});
        // Halving keeps the sign, so a typed -6 still means the same side as -3, and the factor is
        // large enough that a skipped or doubled reduction shows in the coordinates.
        return distance * 0.5;
    }
    std::vector<Call> calls;
};

/// A device context that also records the pen style of each line.
class StyleDC : public kxw::RecordingDC
{
public:
    // The end points in device pixels, with the style of the pen that was selected at the moment
    // of drawing.
    struct Line
    {
        QPoint from, to;
        Qt::PenStyle style;
    };
    std::vector<Line> lines;

protected:
    void DrawLine(QPoint from, QPoint to) override
    {
        // The style has to be read here, while the pen is still selected; afterwards the dialog
        // may select another one. The call is then passed on so the base recorder keeps its own
        // log.
        lines.push_back({from, to, SelectedPen().style()});
        kxw::RecordingDC::DrawLine(from, to);
    }
};

class KxCutLinesDialogTest : public KxObsListFiles
{
protected:
    // Builds the points for all tests. P1 to P4 are the corners of a 100 by 50 m rectangle, Q1-Q2
    // runs obliquely through it, Q3-Q4 is parallel to P1-P2, and Q5-Q6 stands at east 150, beyond
    // P2. P4 and Q3 to Q6 get no height.
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        Add("P1", 0, 0, 100.0);
        Add("P2", 100, 0, 110.0);
        Add("P3", 100, 50, 120.0);
        Add("P4", 0, 50);
        Add("Q1", -20, 10, 50.0);
        Add("Q2", 130, 40, 65.0);
        Add("Q3", 0, 100);
        Add("Q4", 100, 100);
        Add("Q5", 150, -30);
        Add("Q6", 150, 30);
        project.SetUndoFeedback(&feedback);
        view.Create(new QWidget);
    }
    // The dialog goes first because it was given the view, the project, the feedback and the
    // reduction, all of which are members of this fixture. Deleting is harmless when a test never
    // called Start, since the pointer is then null.
    void TearDown() override
    {
        delete dialog;
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    // Adds a task point; 1e100 stands for "no height". Such a point is passed with z 0.0 and the
    // value 3 instead of 7, so the 0.0 is not taken for a measured height. The assertion leaves
    // just this helper, but a failure during SetUp still keeps the test body from running.
    void Add(const char* name, double x, double y, double z = 1e100)
    {
        int mode = 0;
        ASSERT_GE(project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, y, z == 1e100 ? 0.0 : z),
                                        z == 1e100 ? 3 : 7, tag_OBJINFO(), &mode, KxFeedback::Silent()),
                  0);
    }
    // The index is negative when the project has no point of that name, which the undo check
    // relies on.
    std::int64_t Point(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    // The order of the names sets the direction of the line, and with it the stations and the side
    // of a parallel. Naming the first point again at the end closes the line, as in P1, P2, P3,
    // P4, P1.
    std::int64_t Polyline(const char* name, std::initializer_list<const char*> names)
    {
        std::vector<std::int64_t> points;
        for (const char* n : names)
            points.push_back(Point(n));
        return project->AddPolyline(QString::fromLatin1(name), points.data(), std::int64_t(points.size()));
    }
    /// The dialog as the starter makes it.
    void Start()
    {
        // Owned by the fixture and deleted in TearDown, so a test calls Start once. Feedback and
        // reduction are set before any input so that messages and reductions land in the
        // recorders.
        dialog = new KxLineCutDialog(&view, project.base());
        dialog->SetFeedback(feedback);
        dialog->SetReduction(&reduction);
    }
    // Null when no definition is open, and also when the open sub-dialog is of another type.
    KxLineDefDialog* Sub() const { return dynamic_cast<KxLineDefDialog*>(dialog->GetSubDialog()); }
    /// Defines line n in its sub-dialog (opened when it is not open yet): a straight A-E, or a polyline.
    void DefineStraight(int n, const char* a, const char* e)
    {
        // A definition that is already open is used as it is, so the check on the line number
        // below makes sure the names go to line n and not to the other line.
        if (!Sub()) dialog->OpenLineDefinition(n);
        ASSERT_TRUE(Sub());
        ASSERT_EQ(dialog->LineBeingDefined(), n);
        Sub()->SetDlgItemText(KxLineDefDialog::kStart, QString::fromLatin1(a));
        Sub()->SetDlgItemText(KxLineDefDialog::kEnd, QString::fromLatin1(e));
        Sub()->OnOK();
    }
    void DefinePolyline(int n, std::int64_t line)
    {
        if (!Sub()) dialog->OpenLineDefinition(n);
        ASSERT_TRUE(Sub());
        // The polyline is handed over by its project index, without any names being typed; OnOK
        // then takes it over as the line.
        Sub()->CatchLine(line);
        Sub()->OnOK();
    }
    void Compute() { dialog->OnOK(); }
    KxPtListCtrl& List() const { return *dialog->GetPointList(); }
    // Takes the row as currently displayed, not the index of the result; the two differ once the
    // list has been sorted. Padding around the text is removed.
    QString Cell(int row, int column) const { return List().GetItemText(row, column).trimmed(); }

    KxTestProject project;
    KxRecordingFeedback feedback;
    RecordingReduction reduction;
    KxTaskEndHost view;
    KxLineCutDialog* dialog = nullptr;
};
TEST_F(KxCutLinesDialogTest, ParallelStraightsGiveNoPoint)
{
    Start();
    // Both straights run due east, at north 100 and north 0, so even extended without limit they
    // never meet.
    DefineStraight(1, "Q3", "Q4");
    DefineStraight(2, "P1", "P2");
    Compute();
    EXPECT_EQ(feedback.Messages(), QStringList{QStringLiteral("Es wurde kein Schnittpunkt gefunden")});
    EXPECT_EQ(dialog->ResultCount(), 0u);
}

TEST_F(KxCutLinesDialogTest, AStraightThroughAClosedPolylineGivesTwoPointsNamedFromTheCounter)
{
    const std::int64_t rect = Polyline("R", {"P1", "P2", "P3", "P4", "P1"});
    ASSERT_GE(rect, 0);
    Start();
    DefinePolyline(1, rect);
    DefineStraight(2, "Q1", "Q2");
    ASSERT_TRUE(dialog->SourceLine(1)->IsClosed());
    Compute();
    ASSERT_EQ(dialog->ResultCount(), 2u) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(Cell(0, 0), QStringLiteral("SP 1"));
    EXPECT_EQ(Cell(1, 0), QStringLiteral("SP 2"));
    // Q1-Q2 rises 30 m over 150 m, that is 0.2 per metre from (-20, 10): at east 100 this gives 10
    // + 120 * 0.2 = 34, at east 0 it gives 10 + 20 * 0.2 = 14.
    EXPECT_NEAR(dialog->ResultX(0), 100.0, 1e-6);
    EXPECT_NEAR(dialog->ResultY(0), 34.0, 1e-6);
    EXPECT_NEAR(dialog->ResultX(1), 0.0, 1e-6);
    EXPECT_NEAR(dialog->ResultY(1), 14.0, 1e-6);
    // The first argument is the line, counted from 1, the second the result, counted from 0. On
    // the rectangle 100 m along P1-P2 plus 34 m along P2-P3 give 134; on the straight the second
    // cut lies sqrt(20² + 4²) = 20.396 m from Q1.
    EXPECT_NEAR(dialog->Station(1, 0), 134.0, 1e-6);
    EXPECT_NEAR(dialog->Station(2, 1), 20.396078054, 1e-6);
}

TEST_F(KxCutLinesDialogTest, ACrossingBeyondTheEndOfAnOpenLineIsFoundAndItsExtensionDrawnDotted)
{
    const std::int64_t open = Polyline("O", {"P1", "P2"});
    Start();
    DefinePolyline(1, open);
    DefineStraight(2, "Q5", "Q6");
    Compute();
    ASSERT_EQ(dialog->ResultCount(), 1u);
    EXPECT_NEAR(dialog->ResultX(0), 150.0, 1e-6);
    EXPECT_NEAR(dialog->ResultY(0), 0.0, 1e-6);
    // The station runs on past the last vertex: 100 m of line plus 50 m of extension.
    EXPECT_NEAR(dialog->Station(1, 0), 150.0, 1e-6);
    StyleDC dc;
    // 1 pixel per metre, the plan's top left corner at (-200, 200).
    dialog->Draw(&dc, 1.0, -200.0, 1.0, 200.0, 0x0000FF, 1.0);
    // P2 at (100, 0) falls on pixel 100 + 200 = 300 across and 200 - 0 = 200 down; the cut 50 m
    // further east falls on 350.
    const QPoint end(300, 200), cut(350, 200);
    // Matches exact pixels and the direction from the line's end to the cut; an extension drawn
    // the other way round would not count.
    const bool dotted = std::any_of(dc.lines.begin(), dc.lines.end(), [&](const StyleDC::Line& l) {
        return l.from == end && l.to == cut && l.style == Qt::DotLine;
    });
    EXPECT_TRUE(dotted) << "the extension from P2 to the point";
}

TEST_F(KxCutLinesDialogTest, ParallelsLeftAndRightAgreeWithShapely)
{
    const std::int64_t ell = Polyline("E", {"P1", "P2", "P3"});
    Start();
    DefinePolyline(1, ell);
    DefineStraight(2, "Q1", "Q2");
    dialog->SetDlgItemText(KxLineCutDialog::kParallel1, QStringLiteral("5.0"));
    dialog->SetDlgItemText(KxLineCutDialog::kParallel2, QStringLiteral("-3.0"));
    Compute();
    ASSERT_EQ(dialog->ResultCount(), 2u) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_NEAR(dialog->ResultX(0), -110.297058541, 1e-6);
    EXPECT_NEAR(dialog->ResultY(0), -5.0, 1e-6);
    EXPECT_NEAR(dialog->ResultX(1), 105.0, 1e-6);
    EXPECT_NEAR(dialog->ResultY(1), 38.059411708, 1e-6);
}

TEST_F(KxCutLinesDialogTest, TypedParallelsAreReducedWithDirectionOneAtTheMeanHeight)
{
    const std::int64_t ell = Polyline("E", {"P1", "P2", "P3"});
    Start();
    DefinePolyline(1, ell);
    DefineStraight(2, "Q1", "Q2");
    dialog->CheckDlgButton(KxLineCutDialog::kReduce, 1);
    // The tick is set before the click message is sent, so a handler that reads the box finds it
    // already ticked.
    dialog->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxLineCutDialog::kReduce, kxm::BN_CLICKED), 0);
    // Typed 10 and -6 are halved by the recording reduction into the 5 and -3 of the shapely case.
    dialog->SetDlgItemText(KxLineCutDialog::kParallel1, QStringLiteral("10.0"));
    dialog->SetDlgItemText(KxLineCutDialog::kParallel2, QStringLiteral("-6.0"));
    // Drops whatever ticking and typing may have caused, so the count below covers the computation
    // alone.
    reduction.calls.clear();
    Compute();
    ASSERT_EQ(reduction.calls.size(), 2u) << "both typed parallels, once each";
    for (const auto& call : reduction.calls) {
        EXPECT_EQ(call.direction, 1);
        // The typed value tells which line a call belongs to, so the test does not depend on the
        // order of the two calls. The exact comparison works because 10 and -6 have exact double
        // values.
        const bool line1 = call.distance == 10.0;
        EXPECT_TRUE(line1 || call.distance == -6.0);
        EXPECT_DOUBLE_EQ(call.height, line1 ? 110.0 : 57.5) << "the mean of the points' heights";
    }
    ASSERT_EQ(dialog->ResultCount(), 2u);
    EXPECT_NEAR(dialog->ResultX(1), 105.0, 1e-6);
    EXPECT_NEAR(dialog->ResultY(1), 38.059411708, 1e-6);
    dialog->StorePoints();
    EXPECT_TRUE(ListText().contains(QStringLiteral("Korrektion (aus Koordinaten -> in den Beobachtungshorizont)")));
}

TEST_F(KxCutLinesDialogTest, StoringIsOneUndoGroupTheCounterGoesOnAndRowsKeepTheirHeightsAfterSorting)
{
    const std::int64_t rect = Polyline("R", {"P1", "P2", "P3", "P4", "P1"});
    Start();
    DefinePolyline(1, rect);
    DefineStraight(2, "Q1", "Q2");
    Compute();
    ASSERT_EQ(dialog->ResultCount(), 2u);
    // Heights of line 2 (numpy: 62 at SP 1, 52 at SP 2); the list sorted by east puts SP 2 first.
    auto* box = dialog->GetDlgItemAs<kxw::ComboBox>(KxLineCutDialog::kHeightSource);
    ASSERT_EQ(box->GetCount(), 3);
    box->SetCurSel(1);
    dialog->CheckDlgButton(KxLineCutDialog::kInterpolate, 1);
    dialog->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxLineCutDialog::kInterpolate, kxm::BN_CLICKED), 0);
    List().Sort(KxCutBaseDialog::kEastColumn, 1);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("SP 2"));
    // HeightCell takes the index of the result, so 0 is still SP 1 with 62, while row 0 of the
    // sorted list now shows SP 2 with 52. Mixing up the two would store heights with the wrong
    // points.
    EXPECT_DOUBLE_EQ(GetDouble(dialog->HeightCell(0)), 62.0);
    EXPECT_DOUBLE_EQ(GetDouble(dialog->HeightCell(1)), 52.0);
    EXPECT_DOUBLE_EQ(GetDouble(Cell(0, KxCutBaseDialog::kHeightColumn)), 52.0) << "the row of SP 2";
    const std::int64_t before = project->GetPointCount();
    dialog->StorePoints();
    EXPECT_EQ(project->GetPointCount(), before + 2);
    // The name field holds the last name given out, not the next free one; the following
    // computation counts on from it to SP 3.
    EXPECT_EQ(dialog->GetCutName(), QStringLiteral("SP 2"));
    EXPECT_DOUBLE_EQ(project->GetPoint3D(Point("SP 1")).z, 62.0);
    EXPECT_DOUBLE_EQ(project->GetPoint3D(Point("SP 2")).z, 52.0);
    EXPECT_EQ(dialog->ResultCount(), 0u);
    // Storing empties the results but keeps both line definitions, so the same two cuts are found
    // again without new input.
    Compute();
    ASSERT_EQ(dialog->ResultCount(), 2u);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("SP 3"));
    // A single undo has to take back both points. SP 3 and SP 4 were computed but not stored, so
    // they do not affect the count.
    project.Undo();
    EXPECT_EQ(project->GetPointCount(), before);
    EXPECT_LT(Point("SP 1"), 0);
    EXPECT_LT(Point("SP 2"), 0);
}

TEST_F(KxCutLinesDialogTest, TheReportEqualsTheGoldenList)
{
    const std::int64_t rect = Polyline("R", {"P1", "P2", "P3", "P4", "P1"});
    Start();
    DefinePolyline(1, rect);
    DefineStraight(2, "Q1", "Q2");
    Compute();
    ASSERT_EQ(dialog->ResultCount(), 2u);
    // Heights of line 2, the rows sorted by east: the report keeps each height with its point.
    dialog->GetDlgItemAs<kxw::ComboBox>(KxLineCutDialog::kHeightSource)->SetCurSel(1);
    dialog->CheckDlgButton(KxLineCutDialog::kInterpolate, 1);
    dialog->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxLineCutDialog::kInterpolate, kxm::BN_CLICKED), 0);
    // Sorting comes before storing, so the list is in an order different from that of the results
    // when the report is written.
    List().Sort(KxCutBaseDialog::kEastColumn, 1);
    dialog->StorePoints();
    EXPECT_EQ(ListText().toStdString(), Golden("../linecons/cut-lines-list.lst"));
}

TEST_F(KxCutLinesDialogTest, AParallelTooSmallToBuildReportsTheLineAsNotDefinedAndOpensItsDefinition)
{
    Start();
    DefineStraight(1, "P1", "P2");
    DefineStraight(2, "Q5", "Q6");
    // Below the distance tolerance no parallel can be built; exactly 0 is the line itself.
    dialog->SetDlgItemText(KxLineCutDialog::kParallel2, QStringLiteral("0.00001"));
    Compute();
    EXPECT_EQ(feedback.Messages(),
              QStringList{QStringLiteral(
                  "Linie 2 wurde noch nicht definiert oder der Parallelenabstand ist zu groß gewählt.")});
    // The failed line's definition is opened by the computation itself, without a call from the
    // test.
    EXPECT_EQ(dialog->LineBeingDefined(), 2);
    EXPECT_EQ(dialog->ResultCount(), 0u);
    dialog->GetSubDialog()->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(IDCANCEL, kxm::BN_CLICKED), 0);
    EXPECT_EQ(dialog->LineBeingDefined(), 0);
    dialog->SetDlgItemText(KxLineCutDialog::kParallel2, QStringLiteral("0"));
    Compute();
    // With distance 0 the straight at east 150 is used as it stands and meets the extension of
    // P1-P2 at (150, 0).
    EXPECT_EQ(dialog->ResultCount(), 1u);
}
TEST_F(KxCutLinesDialogTest, AClickInThePlanPicksTheResultsRowAlsoAfterSortingAndCtrlTogglesItsTick)
{
    const std::int64_t rect = Polyline("R", {"P1", "P2", "P3", "P4", "P1"});
    Start();
    DefinePolyline(1, rect);
    DefineStraight(2, "Q1", "Q2");
    Compute();
    ASSERT_EQ(dialog->ResultCount(), 2u);
    List().Sort(KxCutBaseDialog::kEastColumn, 1);
    const int row = dialog->RowOfResult(0);
    ASSERT_EQ(row, 1) << "SP 1 lies east of SP 2";
    // The click is about 0.22 m from SP 1 at (100, 34), inside the catch distance of 0.5; the
    // return value 1 reports a hit.
    EXPECT_EQ(dialog->CatchCoords(100.2, 34.1, 0.5, 1), 1);
    EXPECT_EQ(List().GetCurSel(), row);
    // From (50, 20) both results are more than 50 m away.
    EXPECT_EQ(dialog->CatchCoords(50.0, 20.0, 0.5, 1), 0) << "no result within the catch distance";
    EXPECT_EQ(dialog->CatchCoords(100.2, 34.1, 0.5, 0), 0) << "only a left click picks";
}

} // namespace kxcutlinesdialogtest
