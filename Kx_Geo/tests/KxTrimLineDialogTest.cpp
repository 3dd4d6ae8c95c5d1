// KxTrimLineDialog offscreen, built as the geodetic facade's starter builds it, on the lines of
// data/linecons/trim/trim_oracle.py (values in trim_oracle.out): clicks that make, repeat or are refused as
// solutions, the rows named from CUTNAME on, removing solutions from the list, the height controls and the heights
// along the line, the extend mode's controls, and OK: one undo group in the project and the end of the task, or,
// when the project refuses a change, the group undone, a message and the dialog still open.

#include "linecons/ui/KxTrimLineDialog.h"

#include "KxObsListFiles.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "linecons/KxTrimProjectTarget.h"
#include "linecons/KxTrimRun.h"
#include "linecons/ui/KxTrimListCtrl.h"
#include "objects/KxObjectType.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace kxtrimlinedialogtest
{
/// The project's face, with the replacement of a polyline's vertices recorded (or refused) here.
class RecordingTarget : public KxTrimProjectTarget
{
public:
    using KxTrimProjectTarget::KxTrimProjectTarget;
    // Nothing is passed on to the base class, so the polyline keeps its vertices in the project,
    // while new points and new lines still get there through the inherited methods. A call is
    // recorded before `refuse` is looked at, so a refused one is in the list too; the radii are
    // not kept.
    int ReplaceLine(std::int64_t line, const std::vector<std::int64_t>& points, const std::vector<double>&) override
    {
        replaced.push_back({line, points});
        return refuse ? 0 : 1;
    }
    // One entry per call, in call order: the index of the line and its new vertices as point
    // indices.
    std::vector<std::pair<std::int64_t, std::vector<std::int64_t>>> replaced;
    // When set, ReplaceLine returns 0, which the run under the dialog takes as a change the
    // project would not make.
    bool refuse = false;
};

// L (A, B, C, D) crosses K twice, on A-B near (49.66, 1.49) and on C-D near (53.56, 22.90), so K
// divides it into three parts. The clicks of the tests choose among these parts: (102, 12) on B-C
// means the middle one, (10, 0.3) on A-B the first, (10, 24.55) on C-D the last.
class KxTrimLineDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        for (const auto& [name, x, y] : {std::tuple{"K1", 47.3, -12.1}, {"K2", 51.2, 10.4}, {"K3", 55.6, 33.7}})
            Add(name, x, y);
        // A to D get heights, K1 to K3 none. The height tests need this difference, since it
        // decides what the dialog offers as a source of heights.
        Add("A", 0, 0, 100.0);
        Add("B", 100, 3, 103.0);
        Add("C", 104, 21, 110.0);
        Add("D", -2, 25, 96.0);
        Add("G1", 60, 0);
        Add("G2", 90, 0);
        cut = Polyline("K", {"K1", "K2", "K3"});
        line = Polyline("L", {"A", "B", "C", "D"});
        // All of P lies at x >= 60 and K ends at x = 55.6, so P is a line that can be clicked but
        // has no crossing with K.
        plain = Polyline("P", {"G1", "G2", "C"});
        project.SetUndoFeedback(&feedback);
        view.Create(new QWidget);
    }
    // The dialog has to go before the project and the view it works on, which are members and
    // outlive this method. A test that deletes the dialog itself must set the pointer to null, or
    // it would be deleted twice here.
    void TearDown() override
    {
        delete dialog;
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    // A z of 1e100 stands for "no height": the point is then added with validity 3 (position only)
    // and z 0, otherwise with 7. A failing ASSERT leaves only this helper, so the test itself runs
    // on.
    void Add(const char* name, double x, double y, double z = 1e100)
    {
        int mode = 0;
        ASSERT_GE(project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, y, z == 1e100 ? 0.0 : z),
                                        z == 1e100 ? 3 : 7, tag_OBJINFO(), &mode, KxFeedback::Silent()),
                  0);
    }
    std::int64_t Point(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    // The names are looked up at once, so the points must have been added before. The order of the
    // names is the direction of the line, and with it which part is its start.
    std::int64_t Polyline(const char* name, std::initializer_list<const char*> names)
    {
        std::vector<std::int64_t> points;
        for (const char* n : names)
            points.push_back(Point(n));
        return project->AddPolyline(QString::fromLatin1(name), points.data(), std::int64_t(points.size()));
    }
    /// The dialog as the starter makes it for the command's argument (1 trim, 0 extend), the cutting line active.
    void Start(int mode)
    {
        // The dialog gets no line index, only the project, so the cutting line must be the active
        // one before the constructor runs. Start overwrites `dialog`; a second call in one test
        // needs the first dialog deleted.
        project->ActivateLineAt(cut);
        KxTaskCall call;
        call.function = QStringLiteral("RunLineTrimDialog");
        call.arg = mode;
        call.project = project.base();
        dialog = new KxTrimLineDialog(&view, call.project, call.arg);
        dialog->SetFeedback(feedback);
    }
    KxTrimListCtrl& List() const { return *dialog->GetList(); }
    // Trimmed, so that padding in a column does not matter to the comparisons.
    QString Cell(int row, int column) const { return List().GetItemText(row, column).trimmed(); }
    bool Enabled(unsigned id) const { return dialog->GetDlgItem(int(id))->IsWindowEnabled(); }
    // Sends the notification of a button click to the dialog and returns after it was handled. It
    // does not change the button's check mark; a test that needs the mark sets it first.
    void Click(unsigned id) { dialog->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(id, kxm::BN_CLICKED), 0); }

    KxTestProject project;
    KxRecordingFeedback feedback;
    KxTaskEndHost view;
    KxTrimLineDialog* dialog = nullptr;
    std::int64_t cut = -1, line = -1, plain = -1;
};

// One text serves two cases: a line without a crossing, and a click that would take the last part
// a line has left.
const QString kRefused = QStringLiteral("Stutzen ist nicht möglich. Mögliche Ursachen: \nDie ausgewählte Linie "
                                        "schneidet die Schnittkante nicht.\nEs können nicht alle Segmente einer "
                                        "Linie gestutzt werden.");
} // namespace kxtrimlinedialogtest

using namespace kxtrimlinedialogtest;

// The click at (102, 12) is the midpoint of B-C, so the middle part goes and needs a point at each
// of its ends, which gives two rows. The second click at (101, 8) is about 0.11 from B-C, within
// the catch distance of 0.5 and on the same part.
TEST_F(KxTrimLineDialogTest, AClickMakesASolutionWithRowsNamedFromTheCounterAndARepeatedClickOnlyFindsIt)
{
    Start(1);
    EXPECT_EQ(dialog->GetWindowText(), QStringLiteral("Linien stutzen"));
    EXPECT_EQ(dialog->GetDlgItemText(KxTrimLineDialog::kCutName), QStringLiteral("K"));
    EXPECT_FALSE(Enabled(IDOK));
    EXPECT_EQ(dialog->CatchCoords(102.0, 12.0, 0.5, 1), 1);
    ASSERT_EQ(dialog->Solutions().size(), 1u);
    ASSERT_EQ(List().GetItemCount(), 2);
    EXPECT_EQ(Cell(0, KxTrimLineDialog::kNameColumn), QStringLiteral("SP 1"));
    EXPECT_EQ(Cell(1, KxTrimLineDialog::kNameColumn), QStringLiteral("SP 2"));
    EXPECT_EQ(Cell(0, KxTrimLineDialog::kNumberColumn), QStringLiteral("1"));
    EXPECT_EQ(Cell(1, KxTrimLineDialog::kLineColumn), QStringLiteral("L"));
    EXPECT_EQ(List().GetCurSel(), 1);
    EXPECT_TRUE(Enabled(IDOK));
    EXPECT_EQ(dialog->CatchCoords(101.0, 8.0, 0.5, 1), 1) << "the same part again";
    EXPECT_EQ(dialog->Solutions().size(), 1u);
    EXPECT_EQ(List().GetItemCount(), 2);
    EXPECT_EQ(List().GetCurSel(), 0) << "the first row of the existing solution";
    EXPECT_TRUE(feedback.Messages().isEmpty());
}

// The middle part brings two rows and the first part one, since it has a crossing at one end only:
// three rows in all. Removing the last part too would leave nothing of L, hence the refusal.
TEST_F(KxTrimLineDialogTest, ALineCrossingTwiceLosesTwoPartsAtMostAndOtherClicksChangeNothing)
{
    Start(1);
    EXPECT_EQ(dialog->CatchCoords(102.0, 12.0, 0.5, 1), 1);
    EXPECT_EQ(dialog->CatchCoords(10.0, 0.3, 0.5, 1), 1);
    EXPECT_EQ(dialog->Solutions().size(), 2u);
    EXPECT_EQ(dialog->CatchCoords(10.0, 24.55, 0.5, 1), 1) << "the third part";
    EXPECT_EQ(dialog->Solutions().size(), 2u);
    EXPECT_EQ(feedback.Messages(), QStringList{kRefused});
    // The click is on G1-G2 of P. CatchCoords returns 1 for refused clicks as well, so the return
    // value does not tell whether a solution was made; the messages and the size of Solutions()
    // do.
    EXPECT_EQ(dialog->CatchCoords(75.0, 0.0, 0.5, 1), 1) << "a line that does not cross";
    EXPECT_EQ(feedback.Messages().size(), 2);
    EXPECT_EQ(dialog->CatchCoords(500.0, 500.0, 0.5, 1), 1) << "no line near: consumed";
    // CatchLine returns 0 here, unlike the clicks above: the cutting line is not taken as a line
    // to trim.
    EXPECT_EQ(dialog->CatchLine(cut), 0) << "the cutting line itself";
    EXPECT_EQ(dialog->Solutions().size(), 2u);
    EXPECT_EQ(List().GetItemCount(), 3);
}

TEST_F(KxTrimLineDialogTest, RemovingTheFirstSolutionLeavesNoRowCurrentAndOkDisabled)
{
    Start(1);
    dialog->CatchCoords(102.0, 12.0, 0.5, 1);
    dialog->CatchCoords(10.0, 0.3, 0.5, 1);
    ASSERT_EQ(List().GetItemCount(), 3);
    // Row 1 is the second row of the first solution. The command works on the solution that the
    // current row belongs to, so both of its rows go, not just the selected one.
    List().SetCurSel(1);
    List().PerformSelection(KxTrimListCtrl::kRemoveSolution);
    ASSERT_EQ(dialog->Solutions().size(), 1u);
    EXPECT_EQ(List().GetItemCount(), 1);
    // The remaining solution had row 2 as its first row. The index has to follow the list, because
    // the names and heights of a solution are found through it.
    EXPECT_EQ(dialog->Solutions()[0]->GetFirstRow(), 0) << "the later solution moved up";
    EXPECT_EQ(List().GetCurSel(), -1);
    // One solution is left, but no row is current, and OK stays off until a row is current again.
    // The next click selects a row and turns it on.
    EXPECT_FALSE(Enabled(IDOK));
    EXPECT_EQ(dialog->CatchCoords(102.0, 12.0, 0.5, 1), 1);
    EXPECT_TRUE(Enabled(IDOK));
    // SP 1 to SP 3 were given out before. The same part clicked again gets SP 4 and SP 5 in rows 1
    // and 2, so names of removed rows do not come back within a task.
    EXPECT_EQ(Cell(1, KxTrimLineDialog::kNameColumn), QStringLiteral("SP 4")) << "the counter goes on";
    List().PerformSelection(KxTrimListCtrl::kRemoveAll);
    EXPECT_TRUE(dialog->Solutions().empty());
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_FALSE(Enabled(IDOK));
}

TEST_F(KxTrimLineDialogTest, HeightControlsFollowTheHeightsOfTheLines)
{
    Start(1);
    EXPECT_FALSE(Enabled(KxTrimLineDialog::kElevation)) << "no solution yet";
    EXPECT_FALSE(Enabled(KxTrimLineDialog::kHeightSource));
    // L has heights, K none: only "Höhe von Linie".
    dialog->CatchCoords(102.0, 12.0, 0.5, 1);
    EXPECT_TRUE(Enabled(KxTrimLineDialog::kElevation));
    auto* box = dialog->GetDlgItemAs<kxw::ComboBox>(KxTrimLineDialog::kHeightSource);
    ASSERT_EQ(box->GetCount(), 1);
    EXPECT_EQ(box->GetLBText(0), QStringLiteral("Höhe von Linie"));
    EXPECT_EQ(Cell(0, KxTrimLineDialog::kHeightColumn), QString()) << "interpolation off";
    // Setting the mark alone sends no notification, so the click has to follow for the dialog to
    // fill the height column.
    dialog->CheckDlgButton(KxTrimLineDialog::kElevation, 1);
    Click(KxTrimLineDialog::kElevation);
    EXPECT_TRUE(Enabled(KxTrimLineDialog::kHeightSource));
    EXPECT_EQ(dialog->GetHeightMode(), KxTrimSolution::kLineHeight);
    // trim_oracle.out: 101.489666 and 103.338265 along L.
    EXPECT_EQ(Cell(0, KxTrimLineDialog::kHeightColumn), QStringLiteral("101.490"));
    // Interpolated along L's own legs and shown with three decimals: the first crossing is at
    // 0.496555 of A-B, so 100 + 3 * 0.496555 = 101.490. The second is at about 0.4759 of C-D, so
    // 110 - 14 * 0.4759 = 103.338.
    EXPECT_EQ(Cell(1, KxTrimLineDialog::kHeightColumn), QStringLiteral("103.338"));
    // Removing it leaves no heights at all: both controls off again.
    List().PerformSelection(KxTrimListCtrl::kRemoveAll);
    EXPECT_FALSE(Enabled(KxTrimLineDialog::kElevation));
    EXPECT_FALSE(Enabled(KxTrimLineDialog::kHeightSource));
    EXPECT_EQ(dialog->IsDlgButtonChecked(KxTrimLineDialog::kElevation), 0u);
}

TEST_F(KxTrimLineDialogTest, ExtendModeHasNoDeletion)
{
    Start(0);
    EXPECT_EQ(dialog->GetWindowText(), QStringLiteral("Linien verlängern"));
    EXPECT_FALSE(Enabled(KxTrimLineDialog::kDelete));
    EXPECT_EQ(dialog->IsDlgButtonChecked(KxTrimLineDialog::kDelete), 0u);
    // The same click that makes a solution in trim mode. In extend mode only a crossing beyond an
    // end of the line counts, and the refusal has a text of its own.
    EXPECT_EQ(dialog->CatchCoords(102.0, 12.0, 0.5, 1), 1);
    EXPECT_TRUE(dialog->Solutions().empty()) << "L crosses K only between its ends";
    EXPECT_EQ(feedback.Messages(), QStringList{QStringLiteral("Verlängern ist nicht möglich.")});
}

TEST_F(KxTrimLineDialogTest, OkAddsThePointsInOneUndoGroupAndEndsTheTask)
{
    Start(1);
    RecordingTarget target(*project);
    dialog->SetTarget(&target);
    dialog->CatchCoords(102.0, 12.0, 0.5, 1);
    // Counted after the click and before OK, so the differences below come from OK alone.
    const std::int64_t points = project->GetPointCount();
    const std::int64_t lines = project->GetLineCount(0);
    dialog->OnOK();
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(view.ended, 1);
    // The counter holds the last name used, not the next free one; the dialog started at the end
    // of this test therefore begins with SP 3.
    EXPECT_EQ(dialog->GetCutName(), QStringLiteral("SP 2"));
    EXPECT_EQ(project->GetPointCount(), points + 2);
    // The start part stays under the old index and the end part is appended, so the old line count
    // is the index of the new line, which takes over the name L.
    ASSERT_EQ(project->GetLineCount(0), lines + 1);
    EXPECT_EQ(project->GetLineName(lines), QStringLiteral("L"));
    ASSERT_EQ(target.replaced.size(), 1u);
    EXPECT_EQ(target.replaced[0].first, line);
    EXPECT_EQ(target.replaced[0].second, (std::vector<std::int64_t>{Point("A"), Point("SP 1")}));
    // A single Undo has to take back both points and the new line. Were they in separate groups,
    // some of them would still be counted below.
    project.Undo();
    EXPECT_EQ(project->GetPointCount(), points) << "one group";
    EXPECT_EQ(project->GetLineCount(0), lines);
    // The counter was saved with the settings: the next task goes on from it.
    delete dialog;
    dialog = nullptr;
    Start(1);
    dialog->CatchCoords(102.0, 12.0, 0.5, 1);
    // The points SP 1 and SP 2 are gone after the Undo, yet their names are not given again: the
    // saved counter is not part of the undo group.
    EXPECT_EQ(Cell(0, KxTrimLineDialog::kNameColumn), QStringLiteral("SP 3"));
}

TEST_F(KxTrimLineDialogTest, ThroughTheProjectsOwnFaceTheLineIsTrimmedAndOneUndoGivesItBack)
{
    Start(1);
    dialog->CatchCoords(102.0, 12.0, 0.5, 1);
    const std::int64_t points = project->GetPointCount();
    // Reads the vertices from the project each time, so the state after OK and after Undo is
    // compared with a copy taken before.
    const auto vertices = [&](std::int64_t l) {
        std::vector<std::int64_t> v;
        for (std::int64_t n = 0; n < project->GetLineVertexCount(l); ++n)
            v.push_back(project->GetLineVertex(l, n));
        return v;
    };
    const std::vector<std::int64_t> before = vertices(line);
    dialog->OnOK();
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(view.ended, 1);
    EXPECT_EQ(vertices(line), (std::vector<std::int64_t>{Point("A"), Point("SP 1")}));
    project.Undo();
    EXPECT_EQ(project->GetPointCount(), points);
    EXPECT_EQ(vertices(line), before);
}

TEST_F(KxTrimLineDialogTest, ALineWithAnArcIsTrimmedInsideTheArcAndOneUndoGivesItBack)
{
    // trim_arcs_oracle.py: M with a long clockwise arc of radius 12, cut by the straight line V at x = -11.5.
    for (const auto& [name, x, y] : {std::tuple{"V1", -11.5, -20.0},
                                     {"V2", -11.5, 30.0},
                                     {"M1", -30.0, 0.0},
                                     {"MA", -10.0, 0.0},
                                     {"MB", 10.0, 0.0},
                                     {"M2", 30.0, 0.0}})
        Add(name, x, y);
    // `cut` is replaced before Start, which makes V the active line and so the cutting line of
    // this dialog.
    cut = Polyline("V", {"V1", "V2"});
    // The entry -2 marks the leg that ends at the following point, MB, as a long arc; its radius
    // comes from the second list, which has one value per marker.
    const std::int64_t m = project->AddTaskPolylineEntries(
        QStringLiteral("M"), {Point("M1"), Point("MA"), -2, Point("MB"), Point("M2")}, {12.0}, tag_OBJINFO());
    ASSERT_GE(m, 0);
    Start(1);
    // V meets M three times: at y = 0 on the straight leg, then on the arc at y = 3.205 and
    // 10.061. The click is next to the arc's westernmost point (-12, 6.633), between the last two.
    EXPECT_EQ(dialog->CatchCoords(-12.0, 6.63, 0.5, 1), 1);
    ASSERT_EQ(dialog->Solutions().size(), 1u) << feedback.Messages().join(u'\n').toStdString();
    const std::int64_t lines = project->GetLineCount(0);
    const auto entries = [&](std::int64_t l) {
        std::vector<std::int64_t> e;
        std::vector<double> radii;
        project->GetLineEntries(l, e, radii);
        return std::pair{e, radii};
    };
    const auto before = entries(m);
    dialog->OnOK();
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_EQ(project->GetLineCount(0), lines + 1);
    // The short rest of the arc before the removed part, the long rest after it: radius 12 on both.
    EXPECT_EQ(entries(m), (std::pair{std::vector<std::int64_t>{Point("M1"), Point("MA"), -1, Point("SP 1")},
                                     std::vector<double>{12.0}}));
    EXPECT_EQ(entries(lines), (std::pair{std::vector<std::int64_t>{Point("SP 2"), -2, Point("MB"), Point("M2")},
                                         std::vector<double>{12.0}}));
    const KxPoint3D sp1 = project->GetPoint3D(Point("SP 1"));
    // The circle's centre is (0, sqrt(144 - 100)) = (0, 6.633). At x = -11.5 the half chord is
    // sqrt(144 - 132.25) = 3.428, so the lower crossing is at 6.633 - 3.428 = 3.205.
    EXPECT_NEAR(sp1.y, 3.205422280510, 1e-9);
    project.Undo();
    EXPECT_EQ(project->GetLineCount(0), lines);
    EXPECT_EQ(entries(m), before);
}

// The new points must be in the project before ReplaceLine can be given their indices, so the
// refusal comes after a first change. The equal point count shows that the Undo removed them, and
// the solution is still there for another try.
TEST_F(KxTrimLineDialogTest, ARefusedChangeUndoesTheGroupAndKeepsTheDialogOpen)
{
    Start(1);
    RecordingTarget target(*project);
    target.refuse = true;
    dialog->SetTarget(&target);
    dialog->CatchCoords(102.0, 12.0, 0.5, 1);
    const std::int64_t points = project->GetPointCount();
    dialog->OnOK();
    EXPECT_EQ(feedback.Messages(), QStringList{KxTrimRun::FailedText()});
    EXPECT_EQ(view.ended, 0);
    EXPECT_TRUE(dialog->IsWindow());
    EXPECT_EQ(project->GetPointCount(), points);
    EXPECT_EQ(dialog->Solutions().size(), 1u);
}

TEST_F(KxTrimLineDialogTest, ThePreviewShowsThePartToRemoveWithTheNumberAndTheNamesAsTheListHasThem)
{
    Start(1);
    dialog->CatchCoords(102.0, 12.0, 0.5, 1);
    // An edited name (the list's change message) redraws the preview with it.
    List().SetItemText(1, KxTrimLineDialog::kNameColumn, QStringLiteral("Ecke"));
    // Taken after the cell was changed, so the one further draw comes from the message.
    const int draws = view.draws;
    dialog->SendMessage(kxm::ListChanged, 0, 0);
    EXPECT_EQ(view.draws, draws + 1);
    kxw::RecordingDC dc;
    // 1 pixel per metre, the plan's top left corner at (-10, 40).
    dialog->Draw(&dc, 1.0, -10.0, 1.0, 40.0, 0x0000FF, 1.0);
    QStringList texts;
    for (const auto& op : dc.OpsOf(kxw::RecordingDC::Op::Text))
        texts.push_back(op.text);
    // The number of the solution comes first, then the names in the order of their rows.
    EXPECT_EQ(texts, (QStringList{"1", "SP 1", "Ecke"}));
    const auto lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
    const QPoint b(110, 37), c(114, 19);
    // Compares the ends in the direction of the line, from B to C; a leg drawn from C to B would
    // not be found.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& op) { return op.from == b && op.to == c; }))
        << "B-C lies in the removed part";
    const QPoint a(10, 40);
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [&](const auto& op) { return op.from == a; }))
        << "A-SP 1 stays";
}

TEST_F(KxTrimLineDialogTest, ClosingChangesNothingActivatesTheCuttingLineAndKeepsTheCounter)
{
    Start(1);
    // CatchLine is given only a line index, so the part to remove has to come from the hot place
    // set before it.
    dialog->SetHotPlace(102.0, 12.0, 1);
    EXPECT_EQ(dialog->CatchLine(line), 1) << "a picked line at the hot place";
    ASSERT_EQ(dialog->Solutions().size(), 1u);
    // Another line is made active, so that the check after OnCancel can tell an activated cutting
    // line from one that was never changed.
    project->ActivateLineAt(line);
    const std::int64_t points = project->GetPointCount();
    dialog->OnCancel();
    EXPECT_EQ(view.ended, 1);
    EXPECT_EQ(project->GetActiveLineIndex(), cut);
    EXPECT_EQ(project->GetPointCount(), points);
    delete dialog;
    dialog = nullptr;
    Start(1);
    dialog->CatchCoords(102.0, 12.0, 0.5, 1);
    EXPECT_EQ(Cell(0, KxTrimLineDialog::kNameColumn), QStringLiteral("SP 1")) << "only OK saves the counter";
}
