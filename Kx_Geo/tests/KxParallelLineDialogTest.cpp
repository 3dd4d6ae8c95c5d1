// KxParallelLineDialog offscreen, built as the geodetic facade's starter builds it, on two open lines of three
// vertices and a line that turns at a right angle: the summary and OK follow the distance (0 disables OK), the side
// radios follow its sign, the slope mode derives the distance (and shows "?" without a slope) and makes the height
// difference take the slope's sign, a point click takes its offset as the distance (one ticked line only; the dead
// angle of a corner is told), OK builds all ticked lines in one undo group with the masks going on, and a refusal
// part-way undoes the run and keeps the dialog open.

#include "linecons/ui/KxParallelLineDialog.h"

#include "KxObsListFiles.h"
#include "api/KxProject.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLineInfosDecision.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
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

#include <cmath>
#include <map>

namespace kxparallellinedialogtest
{
using ParDlg = KxParallelLineDialog;

// Fixture that builds the drawing in SetUp but leaves the dialog to Start, so that a test can add
// lines, points or object types first. The lines get the indices 0 (A), 1 (B) and 2 (C); the first
// line a test adds is 3. In these tests the list row equals the line index where Tick is called
// with plain numbers.
class KxParallelLineDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        project.SetUndoFeedback(&feedback);
        // The dialog gets this view in its constructor, so the view has to be created before Start
        // runs.
        view.Create(new QWidget);
        // A runs east then north, B the same 50 m further north; C turns right by 100 gon at C2.
        Line("A", "A", {{0, 0}, {20, 0}, {20, 20}});
        Line("B", "B", {{0, 50}, {20, 50}, {20, 70}});
        Line("C", "C", {{100, 0}, {120, 0}, {120, -20}});
        Add("X", 10, 5);   // 5 m left of A's first leg
        Add("Y", 130, 10); // beyond C's corner, in its dead angle
    }
    void TearDown() override
    {
        // The dialog refers to the view and the project, so it goes while both members still
        // exist. Deleting is harmless when no dialog was started, as the pointer is then null.
        // Pending events are handled before the base class tears down.
        delete dialog;
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    // Adds a point at height 0 without any message and returns its index, which Line collects for
    // the polyline.
    std::int64_t Add(const char* name, double x, double y)
    {
        int mode = 0;
        return project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, y, 0.0), 3u, tag_OBJINFO(), &mode,
                                     KxFeedback::Silent());
    }
    // Makes the vertices first, named by the prefix and a number from 1 (A1, A2, A3), then joins
    // them in the given order. The order matters: it fixes the direction of the line and thereby
    // which side counts as left and right.
    void Line(const char* name, const char* prefix, std::initializer_list<std::pair<double, double>> xy)
    {
        std::vector<std::int64_t> points;
        int k = 0;
        for (const auto& [x, y] : xy)
            points.push_back(
                Add(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(++k).toLatin1().constData(), x, y));
        // A negative index means that the line was refused. The assertion leaves only this helper,
        // which is why the helper must return void; in SetUp a failure also keeps the test body
        // from running.
        ASSERT_GE(project->AddPolyline(QString::fromLatin1(name), points.data(), std::int64_t(points.size())), 0);
    }
    /// The dialog as the starter makes it.
    void Start()
    {
        dialog = new KxParallelLineDialog(&view, project.base());
        dialog->SetFeedback(feedback);
        ASSERT_NE(dialog->GetList(), nullptr);
    }
    /// The notification of the control, as the control sends it.
    void Command(int id, unsigned code)
    {
        // The message is sent, not posted, so the dialog has handled it when this returns and the
        // caller can check the result at once.
        dialog->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(id, code),
                            dialog->GetDlgItem(id)->GetSafeHwnd().toLParam());
    }
    // Sets the text without a Command of its own. The tests read derived fields straight
    // afterwards, so they rely on the dialog reacting to the changed text alone.
    void Type(int id, const char* text) { dialog->SetDlgItemText(id, QString::fromUtf8(text)); }
    QString Text(int id) const { return dialog->GetDlgItemText(id).trimmed(); }
    bool Enabled(int id) const { return dialog->GetDlgItem(id)->IsWindowEnabled(); }
    // Selects the entry and then sends the notification for it, since the dialog switches its
    // fields on the notification.
    void Mode(int mode)
    {
        dialog->GetDlgItemAs<kxw::ComboBox>(ParDlg::kMode)->SetCurSel(mode);
        Command(ParDlg::kMode, kxm::CBN_SELENDOK);
    }
    // Leaves exactly the given rows ticked: all ticks are cleared first, including the one the
    // dialog sets on opening. The dialog is told once at the end, so it sees the finished
    // selection and no state in between.
    void Tick(std::initializer_list<int> rows)
    {
        KxListCtrl* list = dialog->GetList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            list->SetCheck(row, 0);
        for (const int row : rows)
            list->SetCheck(row, 1);
        dialog->SendMessage(kxm::ListCheck, 0, 0);
    }
    QStringList VertexNames(std::int64_t line) const
    {
        QStringList names;
        for (std::int64_t n = 0; n < project->GetLineVertexCount(line); ++n)
            names << project->GetPointName(project->GetLineVertex(line, n), 0);
        return names;
    }

    KxTestProject project;
    KxRecordingFeedback feedback;
    KxTaskEndHost view;
    // Owned by the fixture. A test that deletes the dialog itself has to reset this to null, or
    // TearDown would delete it a second time.
    KxParallelLineDialog* dialog = nullptr;
};
} // namespace kxparallellinedialogtest

using namespace kxparallellinedialogtest;

// Goes from the state on opening (one ticked line, distance 10) to distance 0, then over the signs
// and last to two ticked lines. The summary has a short form when each ticked line gets a
// parallel, and a long form naming the number of lines when some do not.
TEST_F(KxParallelLineDialogTest, TheSummaryAndOkFollowTheDistance)
{
    Start();
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 3);
    EXPECT_EQ(dialog->GetList()->GetItemText(0, 2), QStringLiteral("A1")) << "the start point's name";
    EXPECT_EQ(dialog->GetList()->GetCheck(0), 1) << "the first line became active and is ticked";
    EXPECT_EQ(Text(ParDlg::kDistance), QStringLiteral("10"));
    EXPECT_EQ(Text(ParDlg::kSummary), QStringLiteral("1 Parallele(n)"));
    EXPECT_TRUE(Enabled(IDOK));

    Type(ParDlg::kDistance, "0");
    EXPECT_EQ(dialog->Constructible(), 0);
    EXPECT_EQ(Text(ParDlg::kSummary), QStringLiteral("0 Parallele(n) - zu 1 Linie(n)"));
    EXPECT_FALSE(Enabled(IDOK)) << "distance 0: nothing to build";
    // Drawing with distance 0 must get by without a parallel and must leave the count at 0.
    kxw::RecordingDC dc;
    dialog->Draw(&dc, 1.0, 0.0, 1.0, 100.0, 0xff, 1.0);
    EXPECT_EQ(dialog->Constructible(), 0) << "nothing is drawn as a parallel";

    struct Case
    {
        const char* distance;
        int radio;
    };
    // The 0 comes right after a negative distance on purpose: the radio stands on left by then and
    // has to move back, which shows that 0 counts as right. The last case leaves distance 3 in the
    // field for the two lines ticked below.
    for (const Case& c : {Case{"-2.5", ParDlg::kLeft}, Case{"0", ParDlg::kRight}, Case{"3", ParDlg::kRight}}) {
        Type(ParDlg::kDistance, c.distance);
        EXPECT_EQ(dialog->IsDlgButtonChecked(c.radio), 1) << c.distance;
    }
    Tick({0, 1});
    EXPECT_EQ(Text(ParDlg::kSummary), QStringLiteral("2 Parallele(n)"));
}

// In the slope mode the distance is a result: height difference divided by slope, with the sign
// given by the side radios. In the mode used at the end the distance is typed and the slope
// becomes the result.
TEST_F(KxParallelLineDialogTest, TheSlopeModeDerivesTheDistanceAndTheDifferenceTakesTheSlopesSign)
{
    Start();
    Mode(KxParallelBuilder::kSlopeDelta);
    EXPECT_FALSE(Enabled(ParDlg::kDistance));
    EXPECT_EQ(Text(ParDlg::kHeightLabel), QStringLiteral("&Delta-H (m)"));
    Type(ParDlg::kSlope, "0");
    EXPECT_EQ(Text(ParDlg::kDistance), QStringLiteral("?")) << "no slope, no distance";
    EXPECT_FALSE(Enabled(IDOK));

    // With a slope of 2% and a difference of 1 m the distance is 1 / 0.02 = 50 m. The typed -1
    // turns into 1 because the slope is positive.
    Type(ParDlg::kSlope, "2%");
    Type(ParDlg::kHeight, "-1");
    EXPECT_EQ(Text(ParDlg::kHeight), QStringLiteral("1")) << "the typed difference takes the slope's sign";
    EXPECT_EQ(Text(ParDlg::kDistance), QStringLiteral("50"));
    // Checking the button only changes its state; the click notification after it makes the dialog
    // turn 50 into -50.
    dialog->CheckRadioButton(ParDlg::kRight, ParDlg::kLeft, ParDlg::kLeft);
    Command(ParDlg::kLeft, kxm::BN_CLICKED);
    EXPECT_EQ(Text(ParDlg::kDistance), QStringLiteral("-50"));

    Mode(KxParallelBuilder::kDelta);
    EXPECT_TRUE(Enabled(ParDlg::kDistance));
    EXPECT_FALSE(Enabled(ParDlg::kSlope));
    // The distance 4 replaces the derived -50. The slope then follows as 0.2 / 4 = 0.05, shown as
    // 5%.
    Type(ParDlg::kDistance, "4");
    Type(ParDlg::kHeight, "0.2");
    EXPECT_EQ(Text(ParDlg::kSlope), QStringLiteral("5%")) << "0.2 over 4 m";
}

// CatchPoint returns 1 when it has used the point and 0 when it has not. A click that is not used
// must leave the distance as it was, whether or not a message is given.
TEST_F(KxParallelLineDialogTest, APointClickTakesItsOffsetOnlyWithOneTickedLine)
{
    Start();
    ASSERT_EQ(dialog->Wanted(), 1u) << "points wanted with one ticked line";
    // X at (10, 5) has its foot at (10, 0) on the leg from A1 to A2, 5 m away. The second leg at x
    // = 20 is 10 m away, so the nearer leg decides. A runs east there, so north of it is left and
    // the distance becomes -5.
    ASSERT_EQ(dialog->CatchPoint(project->GetPointIndex(QStringLiteral("X"), nullptr)), 1);
    EXPECT_NEAR(dialog->GetDlgItemText(ParDlg::kDistance).toDouble(), -5.0, 1e-9) << "left of the line";
    EXPECT_EQ(dialog->IsDlgButtonChecked(ParDlg::kLeft), 1);

    // C runs east to (120, 0) and then south. The foot of Y at (130, 10) would lie at x = 130 on
    // the first leg, past its end, and at y = 10 on the second, before its start. Neither leg has
    // a perpendicular to the point, so there is no offset to take.
    Tick({2});
    const std::int64_t y = project->GetPointIndex(QStringLiteral("Y"), nullptr);
    EXPECT_EQ(dialog->CatchPoint(y), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Der Punkt 'Y' liegt in einem Toten Winkel der Linie 'C'.\n\n"
                                                     "Daher kann kein Parallelenabstand ermittelt werden."));
    EXPECT_NEAR(dialog->GetDlgItemText(ParDlg::kDistance).toDouble(), -5.0, 1e-9) << "the distance stays";

    // With two lines ticked it would be open which one the offset refers to. The dialog wants no
    // points then, and the click is dropped without a further message, so the count stays at 1.
    Tick({0, 1});
    EXPECT_EQ(dialog->Wanted(), 0u);
    EXPECT_EQ(dialog->CatchPoint(project->GetPointIndex(QStringLiteral("X"), nullptr)), 0) << "two lines ticked";
    EXPECT_EQ(feedback.Messages().size(), 1);
}

// Covers the run from OK to the settings: the numbering goes on from line to line, one undo
// removes the whole run, and a dialog opened afterwards starts with the values the last one left.
TEST_F(KxParallelLineDialogTest, OkBuildsTheTickedLinesInOneUndoGroupAndTheMaskGoesOn)
{
    Start();
    Tick({0, 1});
    Type(ParDlg::kDistance, "2");
    Type(ParDlg::kPointMask, "N1");
    // Taken before OK as the state that the single undo has to bring back.
    const std::int64_t points = project->GetPointCount();
    Command(IDOK, kxm::BN_CLICKED);
    EXPECT_EQ(view.ended, 1) << "the task ended";
    ASSERT_EQ(project->GetLineCount(0), 5);
    // New lines are appended behind A, B and C, so the parallel of A has the index 3 and that of B
    // the index 4.
    EXPECT_EQ(project->GetLineName(3), QStringLiteral("Al"));
    EXPECT_EQ(VertexNames(3), QStringList({QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3")}));
    // The mask is not started again for the second line: three vertices of A use N1 to N3, so B
    // begins at N4. Names used twice would clash within the run.
    EXPECT_EQ(VertexNames(4), QStringList({QStringLiteral("N4"), QStringLiteral("N5"), QStringLiteral("N6")}));
    project.Undo();
    EXPECT_EQ(project->GetPointCount(), points) << "one undo takes both lines";
    EXPECT_EQ(project->GetLineCount(0), 3);

    // The settings keep the mask where the run left it.
    delete dialog;
    // Start only overwrites the pointer, so the old dialog has to be deleted before. Null keeps
    // TearDown right if the test ends in between.
    dialog = nullptr;
    QCoreApplication::processEvents();
    Start();
    // Six points were named, so N7 is next. The undo above has removed N1 to N6 from the project,
    // but it does not set the mask back.
    EXPECT_EQ(Text(ParDlg::kPointMask), QStringLiteral("N7"));
    EXPECT_EQ(Text(ParDlg::kDistance), QStringLiteral("2"));
}

// Checks first which side fails for which line, then mixes lines that work with lines that do not,
// so that OK has to ask before it builds.
TEST_F(KxParallelLineDialogTest, LinesThatCannotBeBuiltAreAskedAboutFirst)
{
    Start();
    Tick({0, 1});
    // 30 m to the left the inner corner of each 20 m leg leaves no parallel.
    Type(ParDlg::kDistance, "-30");
    ASSERT_EQ(dialog->Constructible(), 0);
    // To the right the corner lies on the outside and the legs grow: A becomes (0, -30), (50,
    // -30), (50, 20). The same distance that fails on the left therefore works here for both
    // lines.
    Type(ParDlg::kDistance, "30");
    ASSERT_EQ(dialog->Constructible(), 2);
    // C turns the other way, so 30 m to the left is its outer side and it keeps a parallel, (100,
    // 30), (150, 30), (150, -20), while A and B have none. One of three remains, which satisfies
    // both bounds below.
    Tick({0, 1, 2});
    Type(ParDlg::kDistance, "-30");
    ASSERT_EQ(dialog->Ticked(), 3);
    ASSERT_GT(dialog->Constructible(), 0);
    ASSERT_LT(dialog->Constructible(), 3);
    int marked = 0;
    for (int row = 0; row < 3; ++row)
        marked += dialog->GetList()->GetItemText(row, 3) == QStringLiteral("x") ? 1 : 0;
    EXPECT_EQ(marked, 3 - dialog->Constructible()) << "the status column marks the lines without a parallel";
    // The answer has to be set before OK is sent, because the question is asked while the message
    // is being handled. It stands for going back, so nothing may be built, not even the parallel
    // of C that would be possible.
    feedback.AnswerNext(-2);
    const std::int64_t lines = project->GetLineCount(0);
    Command(IDOK, kxm::BN_CLICKED);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("Parallele(n) nicht konstruierbar!")));
    EXPECT_EQ(view.ended, 0) << "\"Zurück\" returns to the dialog";
    EXPECT_EQ(project->GetLineCount(0), lines);
}

// The failing line must come second. Only then does the run already hold new points and a new line
// when the refusal comes, and the undo has something to take back.
TEST_F(KxParallelLineDialogTest, ARefusalPartWayUndoesTheRunAndKeepsTheDialogOpen)
{
    // A second line whose name point names must not hold: its first new point is refused after A was built.
    int mode = 0;
    std::vector<std::int64_t> points;
    for (int k = 0; k < 2; ++k)
        points.push_back(project->AddTaskPoint(QStringLiteral("D%1").arg(k + 1), KxPoint3D(0, 100 + 20 * k, 0), 3u,
                                               tag_OBJINFO(), &mode, KxFeedback::Silent()));
    // The index 3 is checked because Tick uses it as a row below.
    ASSERT_EQ(project->AddPolyline(QStringLiteral("D;1"), points.data(), 2), 3);
    Start();
    Tick({0, 3});
    // The question mark stands for the name of the source line and the number counts on. For A
    // this gives valid names such as A-1, for the other line D;1-1, which is the name quoted in
    // the message.
    Type(ParDlg::kPointMask, "?-1");
    const std::int64_t before = project->GetPointCount();
    Command(IDOK, kxm::BN_CLICKED);
    EXPECT_EQ(view.ended, 0) << "the dialog stays open";
    EXPECT_EQ(project->GetPointCount(), before) << "A's new points are undone";
    // Four are the lines from before OK: A, B, C and D;1. The parallel of A has gone with its
    // points.
    EXPECT_EQ(project->GetLineCount(0), 4);
    ASSERT_FALSE(feedback.Messages().isEmpty());
    // The last message is compared, so others given earlier in the run do not disturb the check.
    EXPECT_EQ(feedback.Messages().back(), QStringLiteral("Die Parallelen konnten nicht gebildet werden: 'D;1-1' "
                                                         "wurde nicht angenommen.\n\nEs wurde nichts geändert."));
}

// Large coordinates and small turns together: a vertex must neither be dropped as nearly straight
// nor be doubled, and the mitred corners must match an independent calculation.
TEST_F(KxParallelLineDialogTest, AGentleCurveAtProjectCoordinatesIsBuiltWithItsMitredVertices)
{
    // The road edge BORD-N of the sample project: 21 vertices 20 m apart, turning by 0.2 to 1.5 degrees at each.
    Line("BORD-N", "R", {{385219.9989, 5712503.2516}, {385240.0032, 5712505.2310}, {385259.9966, 5712507.0782},
                         {385279.9910, 5712508.6959}, {385299.9907, 5712509.9910}, {385319.9903, 5712510.8350},
                         {385340.0025, 5712511.2377}, {385359.9915, 5712511.1151}, {385380.0062, 5712510.5148},
                         {385400.0032, 5712509.4810}, {385419.9959, 5712508.0409}, {385440.0000, 5712506.3072},
                         {385459.9906, 5712504.3778}, {385480.0018, 5712502.3775}, {385500.0098, 5712500.4493},
                         {385520.0018, 5712498.6679}, {385540.0055, 5712497.1924}, {385559.9901, 5712496.0945},
                         {385580.0078, 5712495.4305}, {385600.0060, 5712495.2538}, {385619.9919, 5712495.5783}});
    Start();
    // The row is looked up by the line's index, 3, since it comes after A, B and C.
    const int row = dialog->GetList()->SeekIndexOfKey(3);
    ASSERT_GE(row, 0);
    Tick({row});
    // Both sides must work at each distance. A mitre moves a leg's end by distance times tan(half
    // the turn): at 50 m and 1.5 degrees about 0.65 m, so a 20 m leg loses at most some 1.3 m and
    // never turns round.
    for (const char* distance : {"2", "-2", "10", "-10", "50", "-50"}) {
        Type(ParDlg::kDistance, distance);
        EXPECT_EQ(dialog->Constructible(), 1) << distance;
        EXPECT_EQ(dialog->GetList()->GetItemText(row, 3).trimmed(), QString()) << distance << ": not marked";
        EXPECT_EQ(Text(ParDlg::kSummary), QStringLiteral("1 Parallele(n)")) << distance;
    }
    // 2 m to the right: shapely's mitred offset curve (Kx_Draw/tests/data/parallel/bord_n_offset.py).
    const double expected[21][2] = {
        {385220.195835716, 5712501.261319537}, {385240.193668536, 5712503.240079617},
        {385260.169248379, 5712505.085633204}, {385280.136274159, 5712506.701118420},
        {385300.097497457, 5712507.993726824}, {385320.052589527, 5712508.835848552},
        {385340.016487795, 5712509.237576590}, {385359.955382153, 5712509.115283906},
        {385379.924582128, 5712508.516348586}, {385399.879713380, 5712507.484713106},
        {385419.837702902, 5712506.047113348}, {385439.817583136, 5712504.315512407},
        {385459.795067114, 5712502.387378305}, {385479.806408890, 5712500.387064134},
        {385499.825116686, 5712498.457832208}, {385519.839475064, 5712496.674439949},
        {385539.877072585, 5712495.196439623}, {385559.902082635, 5712494.096319603},
        {385579.965805944, 5712493.430792981}, {385600.013400010, 5712493.253656545},
        {385620.024368614, 5712493.578563570},
    };
    // The loop ends with -50, so the distance for the comparison has to be typed again. Positive
    // is right, which for this line running east means about 2 m less in y.
    Type(ParDlg::kDistance, "2");
    // The count before OK is also the index of the new line, because lines are appended.
    const std::int64_t lines = project->GetLineCount(0);
    Command(IDOK, kxm::BN_CLICKED);
    EXPECT_EQ(view.ended, 1);
    ASSERT_EQ(project->GetLineCount(0), lines + 1);
    ASSERT_EQ(project->GetLineVertexCount(lines), 21) << "a new point at each vertex, none more";
    for (std::int64_t k = 0; k < 21; ++k) {
        const KxPoint3D p = project->GetPoint3D(project->GetLineVertex(lines, k));
        EXPECT_NEAR(p.x, expected[k][0], 1e-6) << k;
        EXPECT_NEAR(p.y, expected[k][1], 1e-6) << k;
    }
}

// The button shows the chosen type's description, a cancelled choice changes nothing, and a type
// without a preview brings back the neutral caption.
TEST_F(KxParallelLineDialogTest, TheChosenLineTypeIsPreviewedOnItsButton)
{
    KxObjectType* wall = app.GetObjectTypes()->GetObjectType(QStringLiteral("MAUER"), 1, 0);
    KxObjectType* fence = app.GetObjectTypes()->GetObjectType(QStringLiteral("ZAUN"), 1, 0);
    ASSERT_TRUE(wall && fence);
    wall->SetDescriptions(QStringLiteral("Mauer aus Stein"), QStringLiteral("Mr"));
    fence->SetDescriptions(QStringLiteral("Zaun"), QString());
    Start();
    EXPECT_EQ(dialog->GetDlgItemText(KxParallelLineDialog::kLineType), QStringLiteral("Objektart..."));
    KxObjectType* answer = nullptr;
    // Answers the dialog's question in place of a user. The variable is captured by reference, so
    // each round of the loop sets the next answer before the click. Returning false means
    // cancelled, which is also the reply to a decision of another kind.
    feedback.DecideWith([&answer](KxDecision& decision) {
        auto* choice = dynamic_cast<KxLineInfosDecision*>(&decision);
        if (!choice || !answer) return false;
        choice->type = answer;
        return true;
    });
    const struct
    {
        KxObjectType* type;
        const char* shown;
    } cases[] = {
        {wall, "Mauer aus Stein"}, {nullptr, "Mauer aus Stein"}, {fence, "Objektart..."}, {wall, "Mauer aus Stein"}};
    // The order carries the test: the cancelled round follows the wall to show that its text
    // stays, and the wall comes again after the fence to show that the neutral caption is not
    // final.
    for (const auto& c : cases) {
        answer = c.type;
        dialog->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxParallelLineDialog::kLineType, kxm::BN_CLICKED), 0);
        EXPECT_EQ(dialog->GetDlgItemText(KxParallelLineDialog::kLineType), QString::fromUtf8(c.shown))
            << (c.type ? c.type->GetCode().toStdString() : "cancelled: the preview stays");
    }
}

// Compares positions before and after growing the window by 120 x 90. The two amounts differ, so
// width and height mixed up in the layout would be noticed.
TEST_F(KxParallelLineDialogTest, TheListTakesTheGrowthAndTheRowsBelowMoveDownWithoutOverlapping)
{
    Start();
    QWidget* window = dialog->GetWidget();
    const QSize initial = window->size();
    // Gives an empty rectangle for a missing control; the validity check in the loop below then
    // stops the test with the control's id.
    const auto geometry = [this](int id) {
        kxw::Wnd* ctrl = dialog->GetDlgItem(id);
        return ctrl && ctrl->GetWidget() ? ctrl->GetWidget()->geometry() : QRect();
    };
    const int ids[] = {ParDlg::kList,
                       ParDlg::kModeGroup,
                       ParDlg::kMode,
                       ParDlg::kDistance,
                       ParDlg::kDefinition,
                       ParDlg::kObjectsGroup,
                       ParDlg::kLineMaskLabel,
                       ParDlg::kLineMask,
                       ParDlg::kPointType,
                       ParDlg::kSummary,
                       IDOK};
    std::map<int, QRect> before;
    for (const int id : ids) {
        before[id] = geometry(id);
        ASSERT_TRUE(before[id].isValid()) << id;
    }
    const QSize growth(120, 90);
    window->resize(initial + growth);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->size(), initial + growth);
    EXPECT_EQ(geometry(ParDlg::kList).size(), before[ParDlg::kList].size() + growth);
    // What is expected for each control: the list takes all 90 in height, so the rows below move
    // down by 90 and keep their height. Group boxes and summary also widen by 120, the fields stay
    // as wide as they were, and OK keeps its distance to the lower right corner.
    const struct
    {
        int id;
        QPoint moved;
        QSize grown;
    } cases[] = {
        {ParDlg::kModeGroup, {0, 90}, {120, 0}},    {ParDlg::kMode, {0, 90}, {0, 0}},
        {ParDlg::kDistance, {0, 90}, {0, 0}},       {ParDlg::kDefinition, {0, 90}, {0, 0}},
        {ParDlg::kObjectsGroup, {0, 90}, {120, 0}}, {ParDlg::kLineMaskLabel, {0, 90}, {0, 0}},
        {ParDlg::kLineMask, {0, 90}, {0, 0}},       {ParDlg::kPointType, {0, 90}, {0, 0}},
        {ParDlg::kSummary, {0, 90}, {120, 0}},      {IDOK, {120, 90}, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(geometry(c.id).topLeft(), before[c.id].topLeft() + c.moved) << c.id;
        EXPECT_EQ(geometry(c.id).size(), before[c.id].size() + c.grown) << c.id;
    }
    EXPECT_LT(geometry(ParDlg::kList).bottom(), geometry(ParDlg::kModeGroup).top()) << "the list ends above the groups";
    // Asking for 40 less than the first size in both directions must end at the first size, also
    // when the window was larger just before.
    window->resize(initial - QSize(40, 40));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->size(), initial) << "never smaller than the template";
}
