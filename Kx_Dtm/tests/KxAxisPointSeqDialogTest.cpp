// The two tasks that build an alignment from collected points, offscreen on a small project: "Biegestab" with
// clicked points, given and picked bearings, the gradient through the heights and the report flag; "Achse durch
// Tangentenpolygon" with radii in the list, the closed polygon and the refusal of a radius too large; for both OK in
// one undo step, the refusals that keep the dialog open and OK while a sub-dialog is open.

#include "axistasks/ui/KxAxisSplineDialog.h"
#include "axistasks/ui/KxAxisTangentDialog.h"

#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace kxaxispointseqdialogtest
{
constexpr double kNoHeight = 1e100;
/// The beam of data/axistasks/pointseq/oracle.py with heights, and its start bearing with free ends.
const std::vector<std::array<double, 3>> kBeam = {
    {0.0, 0.0, 100.0}, {40.0, 10.0, 101.5}, {80.0, 5.0, 101.0}, {120.0, 30.0, 103.2}, {150.0, 70.0, 102.0}};
constexpr double kFreeStartBearing = 75.60536955;

// Bearings are in gon, with 400 to the full circle. The remainder lies between -200 and 200, so
// 399.9 and 0.1 differ by -0.2 and not by 399.8, and a bearing near north can be compared with a
// small tolerance.
double GonDifference(double a, double b)
{
    return std::remainder(a - b, 400.0);
}

// Gives each test an empty project, a host window for the task and known stored settings. Tests
// add points, create a dialog with Start and feed it the points with Click. The dialog is a raw
// pointer in host.task, which TearDown deletes; a test that starts a second dialog has to delete
// the first itself.
class KxAxisPointSeqDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // Reset before a dialog exists, so that the start station and the gradient's check box do
        // not depend on what an earlier run stored.
        splineSettings.Reset();
        tangentSettings.Reset();
    }
    void TearDown() override
    {
        splineSettings.Restore();
        tangentSettings.Restore();
        // mainWindow is declared after app and is destroyed before it, so app must let go of the
        // pointer here.
        app.SetMainWnd(nullptr);
        // Deleted while the project, the feedback and the host it was built with still exist. For
        // tests that have already deleted their dialog the pointer is null and this does nothing.
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Asks the project at each call instead of holding the facade, so the counts read after Undo
    // and Redo come from the project as it is then.
    KxAxesFacade& Axes() { return *dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes)); }
    // Adds a named point and returns its index, which the tests pass on to CatchPoint and
    // AddPolyline. A z of kNoHeight gives a point without height.
    std::int64_t AddPoint(double x, double y, double z)
    {
        // Names are filled with blanks on the left to 16 characters; the dialog's list shows them
        // without the blanks, as "P1".
        const std::u16string name = QStringLiteral("P%1").arg(++points).rightJustified(16, u' ').toStdU16String();
        // The value 4 is added when there is a height: 7 for a point with one, 3 for a point
        // without. The gradient depends on this, not on the stored z, which is 0.0 in the second
        // case.
        const std::uint32_t validity = 3u | (z < kNoHeight ? 4u : 0u);
        const std::int64_t index = project->GetPointArray()->AddPoint(
            name.c_str(), validity, x, y, z < kNoHeight ? z : 0.0, nullptr, nullptr, -1, nullptr, 1);
        project->LockView(0);
        return index;
    }
    std::vector<std::int64_t> AddPoints(const std::vector<std::array<double, 3>>& plan)
    {
        std::vector<std::int64_t> indices;
        for (const auto& p : plan)
            indices.push_back(AddPoint(p[0], p[1], p[2]));
        return indices;
    }
    /// The task as the alignments' dialog family makes it.
    template <class D> D* Start()
    {
        // Ownership passes to host.task below. A dialog already held there is not deleted, so it
        // would be lost if a test called Start twice without clearing it.
        auto* dialog = new D(project.base(), Axes(), &host);
        dialog->SetFeedback(feedback);
        host.task = dialog;
        // The host keeps the flag from an earlier dialog, so it is cleared to let the tests see
        // whether this one has ended.
        host.ended = false;
        return dialog;
    }
    // Hands over the points in order, as clicks in the view would; a return value of 1 means the
    // dialog took the point. A failing ASSERT leaves this helper but not the calling test, which
    // goes on with fewer points.
    static void Click(KxAxisPointSeqDialog* dialog, const std::vector<std::int64_t>& points)
    {
        for (const std::int64_t point : points)
            ASSERT_EQ(dialog->CatchPoint(point), 1) << point;
    }

    KxWinApp app;
    kxw::Wnd mainWindow;
    KxDtmTaskHost host;
    KxRecordingFeedback feedback;
    KxTestProject project;
    int points = 0;
    // The gradient's flag starts at 0, so the first click on kWithGradient switches it on.
    KxStoredSettings splineSettings{QStringLiteral("AxisSplineDialog"), {{"STAT", "0+000.000"}}, {{"GRADI", 0}}};
    KxStoredSettings tangentSettings{QStringLiteral("AxisTangentDialog"), {{"STAT", "0+000.000"}}, {}};
};

// Follows the spline dialog from the clicks to the stored alignment: Compute gives a result
// without gradient, OK adds the gradient and stores, and one Undo takes both away. Five points
// give four horizontal elements and, with a height at every point, four gradient elements.
TEST_F(KxAxisPointSeqDialogTest, TheBeamThroughClickedPointsIsStoredWithItsGradientInOneUndoStep)
{
    const std::vector<std::int64_t> beam = AddPoints(kBeam);
    auto* dialog = Start<KxAxisSplineDialog>();
    kxw::test::UiProbe ui(dialog);
    EXPECT_EQ(ui.caption(), QStringLiteral("Biegestab"));
    EXPECT_EQ(dialog->Wanted(), unsigned(KxTaskDialog::kWantPoint | KxTaskDialog::kWantLine | KxTaskDialog::kWantAxis));
    EXPECT_FALSE(ui.enabled(KxAxisSplineDialog::kStartBearing)) << "enabled by its check box";
    Click(dialog, beam);
    EXPECT_EQ(dialog->GetPointList()->GetItemCount(), 6) << "a row a point and the entry row";
    EXPECT_EQ(dialog->GetPointList()->GetItemText(0, 0), QStringLiteral("P1"));
    // "1+000" is station 1000 m, which the first element must start at.
    ui.type(KxAxisSplineDialog::kStart, QStringLiteral("1+000"));
    ui.click(KxAxisSplineDialog::kCompute);
    const KxAxis* result = dialog->GetResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(dialog->GetReportFlag(), 0);
    ASSERT_EQ(result->GetHzElementCount(), 4);
    // Compared through GonDifference and to 1e-3 gon, against a bearing computed elsewhere for a
    // beam with free ends.
    EXPECT_NEAR(GonDifference(result->GetHzElement(std::int64_t{0})->GetStart(nullptr), kFreeStartBearing), 0.0, 1e-3);
    EXPECT_NEAR(result->GetHzElement(std::int64_t{0})->GetStartStation(), 1000.0, 1e-9);
    EXPECT_EQ(result->GetVtElementCount(), 0) << "the gradient is added on OK";

    ui.click(KxAxisSplineDialog::kWithGradient);
    ui.click(IDOK);
    ASSERT_TRUE(host.ended) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_EQ(Axes().GetCount(), 1);
    const KxAxis* stored = Axes().GetAxis(std::int64_t{0});
    EXPECT_EQ(stored->GetName(), dialog->GetName());
    EXPECT_EQ(project->GetActiveAxis(), 0);
    ASSERT_EQ(stored->GetVtElementCount(), 4);
    double elevation = 0.0;
    // Element 2, counted from 0, starts at the third point, whose height in kBeam is 101.0. Asking
    // by station shows that the gradient follows the beam's stations, which begin at 1000 here.
    ASSERT_EQ(stored->GetElevation(stored->GetHzElement(std::int64_t{2})->GetStartStation(), &elevation), 1);
    EXPECT_NEAR(elevation, 101.0, 1e-9) << "the gradient passes the third point's height";
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(splineSettings.StoredFlag(QStringLiteral("GRADI")), 1);

    // A single Undo has to bring the count back to 0; if alignment and gradient were stored in
    // separate steps, the alignment would still be there.
    project.Undo();
    EXPECT_EQ(Axes().GetCount(), 0);
    project.Redo();
    EXPECT_EQ(Axes().GetCount(), 1);
}

TEST_F(KxAxisPointSeqDialogTest, GivenBearingsAreMetAndTheirBoxesDropTheResult)
{
    const std::vector<std::int64_t> beam = AddPoints(kBeam);
    auto* dialog = Start<KxAxisSplineDialog>();
    kxw::test::UiProbe ui(dialog);
    Click(dialog, beam);
    ui.click(KxAxisSplineDialog::kStartGiven);
    EXPECT_TRUE(ui.enabled(KxAxisSplineDialog::kStartBearing));
    EXPECT_EQ(ui.focusId(), KxAxisSplineDialog::kStartBearing) << "a ticked box moves the focus into its edit";
    ui.click(KxAxisSplineDialog::kEndGiven);
    // The angles are set on the edits directly, after the boxes are ticked, because an edit counts
    // only while its box is on.
    dialog->StartBearingEdit().SetAngle(QStringLiteral("80.0000"));
    dialog->EndBearingEdit().SetAngle(QStringLiteral("10.0000"));
    ui.click(KxAxisSplineDialog::kCompute);
    const KxAxis* result = dialog->GetResult();
    ASSERT_NE(result, nullptr) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_NEAR(GonDifference(result->GetHzElement(std::int64_t{0})->GetStart(nullptr), 80.0), 0.0, 1e-4);
    EXPECT_NEAR(GonDifference(result->GetHzElement(std::int64_t{3})->GetEnd(nullptr), 10.0), 0.0, 1e-4);

    // Clearing a ticked box drops the result; changing the text of a cleared one does not.
    ui.click(KxAxisSplineDialog::kEndGiven);
    EXPECT_EQ(dialog->GetResult(), nullptr);
    // Dropping the result sets the report flag to 1 again, so that the next computation may ask
    // its questions; a successful one sets it to 0.
    EXPECT_EQ(dialog->GetReportFlag(), 1);
    // The edit still holds 10.0000, but with its box cleared the dialog passes on kNoBearing.
    EXPECT_DOUBLE_EQ(dialog->GivenEndBearing(), KxAxisFromPoints::kNoBearing);
    ui.click(KxAxisSplineDialog::kCompute);
    ASSERT_NE(dialog->GetResult(), nullptr);
    dialog->EndBearingEdit().SetAngle(QStringLiteral("50.0000"));
    // Sends the change notice by hand, the code in the high word and the control's id in the low
    // word, as a real edit does. The box is off, so the result must survive.
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM((kxm::EN_CHANGE << 16) | KxAxisSplineDialog::kEndBearing), 0);
    EXPECT_NE(dialog->GetResult(), nullptr);
    ui.focus(KxAxisSplineDialog::kStartBearing);
    // The typed 8 and 1 replace the old 80.0000 and make 81 gon. This edit's box is ticked, so
    // here the change has to drop the result.
    ui.pressKey(Qt::Key_8);
    ui.pressKey(Qt::Key_1);
    EXPECT_NEAR(dialog->StartBearingEdit().GetAngle(2), 81.0, 1e-9);
    EXPECT_EQ(dialog->GetResult(), nullptr) << "a ticked direction changed";
}

TEST_F(KxAxisPointSeqDialogTest, ABearingIsPickedFromTheNearerEndOfAnAlignmentOrAPolyline)
{
    const std::vector<std::int64_t> beam = AddPoints(kBeam);
    // The alignment ends 14 m from the first point, heading north-east; the polyline starts beside the last point,
    // heading east.
    Axes().AddAxis(std::make_unique<KxAxis>(QStringLiteral("R"),
                                            std::vector<KxPoint>{KxPoint(-100.0, -100.0), KxPoint(-10.0, -10.0)}),
                   0);
    const std::vector<std::int64_t> ends = AddPoints({{160.0, 80.0, kNoHeight}, {260.0, 80.0, kNoHeight}});
    const std::int64_t line = project->AddPolyline(QStringLiteral("L"), ends.data(), 2);
    ASSERT_GE(line, 0);
    auto* dialog = Start<KxAxisSplineDialog>();
    kxw::test::UiProbe ui(dialog);
    Click(dialog, beam);
    // A picked alignment needs an edit to write to. Before one has had the focus the dialog
    // refuses the pick with 0.
    EXPECT_EQ(dialog->CatchAxis(0), 0) << "no bearing edit has had the focus";
    ui.click(KxAxisSplineDialog::kStartGiven);
    ui.focus(KxAxisSplineDialog::kStartBearing);
    EXPECT_EQ(dialog->CatchAxis(0), 1);
    // North-east is 50 gon, reckoned clockwise from north. Read against its direction the
    // alignment would give 250.
    EXPECT_NEAR(dialog->StartBearingEdit().GetAngle(2), 50.0, 1e-6);
    ui.click(KxAxisSplineDialog::kEndGiven);
    ui.focus(KxAxisSplineDialog::kEndBearing);
    EXPECT_EQ(dialog->CatchLine(line), 1);
    // The polyline runs east, which is 100 gon. Its start at (160, 80) lies about 14 m from the
    // beam's last point (150, 70), its other end over 100 m away.
    EXPECT_NEAR(dialog->EndBearingEdit().GetAngle(2), 100.0, 1e-6);
    EXPECT_NEAR(dialog->GivenStartBearing(), 50.0, 1e-6);
}

TEST_F(KxAxisPointSeqDialogTest, ASecondComputationWithoutChangesAsksNothing)
{
    // The kink of 120 gon at the second point makes the beam ask whether to go on.
    const double rho = 220.0 * M_PI / 200.0;
    const std::vector<std::int64_t> kinked =
        AddPoints({{0.0, 0.0, kNoHeight},
                   {100.0, 0.0, kNoHeight},
                   {100.0 + 100.0 * std::sin(rho), 100.0 * std::cos(rho), kNoHeight}});
    auto* dialog = Start<KxAxisSplineDialog>();
    kxw::test::UiProbe ui(dialog);
    Click(dialog, kinked);
    // The answer is queued before the click, since the question comes up during the computation.
    // The 1 lets it go on.
    feedback.AnswerNext(1);
    ui.click(KxAxisSplineDialog::kCompute);
    ASSERT_NE(dialog->GetResult(), nullptr) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Der Knick im Linienpunkt 2")));
    ui.click(KxAxisSplineDialog::kCompute);
    EXPECT_NE(dialog->GetResult(), nullptr);
    EXPECT_EQ(feedback.Questions().size(), 1) << "the report flag is 0 after a success";
}

TEST_F(KxAxisPointSeqDialogTest, WithoutAHeightAtEveryPointOkStoresTheBeamWithoutGradient)
{
    std::vector<std::array<double, 3>> plan = kBeam;
    // One point of five without a height is enough to leave out the gradient, even with the box
    // ticked.
    plan[3][2] = kNoHeight;
    const std::vector<std::int64_t> beam = AddPoints(plan);
    auto* dialog = Start<KxAxisSplineDialog>();
    kxw::test::UiProbe ui(dialog);
    Click(dialog, beam);
    ui.click(KxAxisSplineDialog::kWithGradient);
    // Compute has not been clicked here: OK computes the beam itself before it stores it.
    ui.click(IDOK);
    ASSERT_TRUE(host.ended);
    ASSERT_EQ(Axes().GetCount(), 1);
    EXPECT_EQ(Axes().GetAxis(std::int64_t{0})->GetVtElementCount(), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxAxisPointSeqDialogTest, OkWhileASubDialogIsOpenBeepsAndStoresNothing)
{
    const std::vector<std::int64_t> beam = AddPoints(kBeam);
    auto* dialog = Start<KxAxisSplineDialog>();
    kxw::test::UiProbe ui(dialog);
    Click(dialog, beam);
    ui.click(KxAxisSplineDialog::kCompute);
    ASSERT_NE(dialog->GetResult(), nullptr);
    // Opens the point entry as a sub-dialog, which stays open while OK is clicked.
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxPolyDialog::kInsertCommand), 0);
    ASSERT_NE(dialog->GetPointEntryDialog(), nullptr);
    // Created just before the click, so that the one beep counted belongs to OK.
    kxw::RecordingBeep beep;
    ui.click(IDOK);
    EXPECT_EQ(beep.Count(), 1);
    EXPECT_FALSE(host.ended);
    EXPECT_EQ(Axes().GetCount(), 0);
    EXPECT_NE(dialog->GetResult(), nullptr) << "the result and the list stay";
    EXPECT_EQ(dialog->GetPointList()->GetItemCount(), 6);
}

// The radius stands in column 1 of the corner's row. First a radius too large for its legs must be
// refused with the dialog still open, then the corrected list is computed, stored and undone.
TEST_F(KxAxisPointSeqDialogTest, TheTangentPolygonTakesTheRadiiOfItsRowsAndRefusesOneTooLarge)
{
    const std::vector<std::int64_t> corners =
        AddPoints({{0, 0, kNoHeight}, {100, 0, kNoHeight}, {150, 80, kNoHeight}, {250, 60, kNoHeight}});
    auto* dialog = Start<KxAxisTangentDialog>();
    kxw::test::UiProbe ui(dialog);
    EXPECT_EQ(ui.caption(), QStringLiteral("Achse durch Tangentenpolygon"));
    EXPECT_EQ(dialog->Wanted(), unsigned(KxTaskDialog::kWantPoint));
    Click(dialog, corners);
    KxListCtrl* list = dialog->GetPointList();
    ASSERT_EQ(list->GetItemCount(), 5);
    EXPECT_EQ(list->GetItemText(1, 1), QString()) << "a clicked point has no radius";

    // A radius of 500 m needs tangents of 277 m on legs of 100 m.
    list->SetItemText(1, 1, QStringLiteral("500"));
    list->SetItemText(2, 1, QStringLiteral("80"));
    ui.click(IDOK);
    EXPECT_FALSE(host.ended);
    EXPECT_EQ(Axes().GetCount(), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0],
              QString::fromUtf8("Der Radius 500.000 zur Ausrundung des Tangentenpolygons ist zu groß."));

    // The oracle's fillets of 50 m and 80 m.
    list->SetItemText(1, 1, QStringLiteral("50"));
    ui.click(KxAxisTangentDialog::kCompute);
    const KxAxis* result = dialog->GetResult();
    ASSERT_NE(result, nullptr);
    // Four corners give three straights, with an arc at each of the two inner corners: five
    // elements, of which 1 and 3 are the arcs.
    ASSERT_EQ(result->GetHzElementCount(), 5);
    // An arc's length is its radius times the change of direction. At (100, 0) the polygon turns
    // by 57.995 degrees or 1.0122 rad, times 50 gives 50.61; at (150, 80) it turns by 1.2096 rad,
    // times 80 gives 96.77.
    EXPECT_NEAR(result->GetHzElement(std::int64_t{1})->GetLength(), 50.6098505726, 1e-6);
    EXPECT_NEAR(result->GetHzElement(std::int64_t{3})->GetLength(), 96.7674057041, 1e-6);
    ui.click(IDOK);
    ASSERT_TRUE(host.ended);
    ASSERT_EQ(Axes().GetCount(), 1);
    EXPECT_EQ(Axes().GetAxis(std::int64_t{0})->GetHzElementCount(), 5);
    project.Undo();
    EXPECT_EQ(Axes().GetCount(), 0);
}

TEST_F(KxAxisPointSeqDialogTest, AClosedTangentPolygonRoundsItsStartWithTheLastRowsRadius)
{
    std::vector<std::int64_t> ring =
        AddPoints({{0, 0, kNoHeight}, {100, 0, kNoHeight}, {100, 100, kNoHeight}, {0, 100, kNoHeight}});
    // The first point is clicked again to close the polygon. That makes five points and, with the
    // entry row, six rows.
    ring.push_back(ring.front());
    auto* dialog = Start<KxAxisTangentDialog>();
    kxw::test::UiProbe ui(dialog);
    Click(dialog, ring);
    KxListCtrl* list = dialog->GetPointList();
    ASSERT_EQ(list->GetItemCount(), 6);
    // Row 0 gets no radius. The start corner appears a second time as row 4, and the radius given
    // there rounds it.
    for (int row = 1; row < 5; ++row)
        list->SetItemText(row, 1, QStringLiteral("20"));
    ui.click(KxAxisTangentDialog::kCompute);
    const KxAxis* result = dialog->GetResult();
    ASSERT_NE(result, nullptr) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_EQ(result->GetHzElementCount(), 8) << "four straights and four arcs, the start corner rounded too";
    KxPoint start;
    result->GetElementStart(0, &start, nullptr, nullptr);
    // At a right angle the tangent is as long as the radius, so the alignment begins 20 m along
    // the first leg, where the arc of the start corner ends.
    EXPECT_NEAR(start.DistTo(KxPoint(20.0, 0.0)), 0.0, 1e-6);
}

TEST_F(KxAxisPointSeqDialogTest, RefusalsKeepTheDialogOpenWithTheirMessages)
{
    const std::vector<std::int64_t> corners = AddPoints({{0, 0, kNoHeight}, {100, 0, kNoHeight}});
    // An asterisk is not allowed in a name, and a name of blanks is trimmed before it is checked,
    // as the empty quotes in its message show.
    const struct
    {
        QString name;
        QString message;
    } cases[] = {
        {QStringLiteral("A*"), QStringLiteral("Der Achsname 'A*' ist ungültig.")},
        {QStringLiteral("  "), QStringLiteral("Der Achsname '' ist ungültig.")},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that exactly one message is expected every time.
        feedback = KxRecordingFeedback();
        auto* dialog = Start<KxAxisTangentDialog>();
        kxw::test::UiProbe ui(dialog);
        Click(dialog, corners);
        ui.type(KxAxisTangentDialog::kName, c.name);
        ui.click(IDOK);
        EXPECT_FALSE(host.ended) << c.name.toStdString();
        EXPECT_EQ(Axes().GetCount(), 0);
        ASSERT_EQ(feedback.Messages().size(), 1) << c.name.toStdString();
        EXPECT_TRUE(feedback.Messages()[0].startsWith(c.message)) << feedback.Messages()[0].toStdString();
        // The refused dialog is still open. It is deleted here because the next Start would
        // overwrite the pointer.
        delete host.task;
        host.task = nullptr;
    }
}

TEST_F(KxAxisPointSeqDialogTest, AnImportedLinePartGivesRowsWithoutRadiusAndClearsTheMarks)
{
    const std::vector<std::int64_t> corners = AddPoints({{0, 0, kNoHeight}, {100, 0, kNoHeight}, {150, 80, kNoHeight}});
    auto* dialog = Start<KxAxisTangentDialog>();
    Click(dialog, corners);
    KxListCtrl* list = dialog->GetPointList();
    list->SetItemText(1, 1, QStringLiteral("50"));
    // The marked part of the working line, reversed, goes before the entry row.
    KxPointArray* store = project->GetPointArray();
    // Marks P1 and P2 as the part to import. The same marks are read back as 0 at the end, since
    // the import has to clear them.
    store->SetUserData(corners[0], 1, 2);
    store->SetUserData(corners[1], 1, 2);
    EXPECT_EQ(dialog->LoadLinePart(dialog->GetLine(), 1), 1);
    // Three rows from the clicks, two imported ones and the entry row. The imported rows take the
    // places 3 and 4, in reverse order, and push the entry row to 5.
    ASSERT_EQ(list->GetItemCount(), 6);
    EXPECT_EQ(list->GetItemText(3, 0), QStringLiteral("P2"));
    EXPECT_EQ(list->GetItemText(4, 0), QStringLiteral("P1"));
    EXPECT_EQ(list->GetItemText(3, 1), QString()) << "an imported point has no radius";
    EXPECT_EQ(list->GetItemText(1, 1), QStringLiteral("50")) << "the rows before stay";
    // A row's key is the point's index plus one, so the point of index 0 has the key 1.
    EXPECT_EQ(list->GetKey(4), std::uint64_t(corners[0] + 1));
    for (const std::int64_t point : corners)
        EXPECT_EQ(store->GetUserData(point, 2), 0u) << point;
}

TEST_F(KxAxisPointSeqDialogTest, ThePreviewShowsTheResultInsteadOfThePolylineAndTheGivenBearings)
{
    const std::vector<std::int64_t> beam = AddPoints(kBeam);
    auto* dialog = Start<KxAxisSplineDialog>();
    kxw::test::UiProbe ui(dialog);
    Click(dialog, beam);
    double length = 0.0;
    // The legs of 41.23, 40.31, 47.17 and 50 m add up to 178.71 m. A bearing's stroke is 0.3 times
    // that, 53.6 m, and ends near pixel x = 63.6 on the first point's line y = 100.
    for (std::size_t i = 1; i < kBeam.size(); ++i)
        length += std::hypot(kBeam[i][0] - kBeam[i - 1][0], kBeam[i][1] - kBeam[i - 1][1]);
    // The view maps (x, y) to the pixel (x + 10, 100 - y): the first point is (10, 100).
    struct Drawn
    {
        qsizetype lines = 0;
        int strokes = 0;
    };
    // Draws the preview into a recording device and counts its lines and, among them, the strokes
    // that start at the first point and run level to the expected end. One pixel is allowed for
    // rounding. The first leg is not taken for a stroke, as it ends at y = 90.
    const auto draw = [dialog, length]() {
        kxw::RecordingDC dc;
        dialog->Draw(&dc, 1.0, -10.0, 1.0, 100.0, 0x0000ff, 1.0);
        Drawn drawn;
        const QList<kxw::RecordingDC::Op> lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
        drawn.lines = lines.size();
        for (const auto& op : lines)
            if (op.from == QPoint(10, 100) && op.to.y() == 100 && std::fabs(op.to.x() - (10.0 + 0.3 * length)) <= 1.0)
                ++drawn.strokes;
        return drawn;
    };
    const Drawn polyline = draw();
    EXPECT_GE(polyline.lines, 4) << "the legs of the working polyline";
    EXPECT_EQ(polyline.strokes, 0) << "no bearing given";

    // The start bearing east: a stroke of 0.3 times the polyline's length from the first point.
    ui.click(KxAxisSplineDialog::kStartGiven);
    dialog->StartBearingEdit().SetAngle(QStringLiteral("100.0000"));
    // The stroke is shown as soon as the bearing is given, before anything is computed.
    EXPECT_EQ(draw().strokes, 1);
    ui.click(KxAxisSplineDialog::kCompute);
    ASSERT_NE(dialog->GetResult(), nullptr);
    const Drawn result = draw();
    // The margin of 4 lines makes sure that the curve's many chords are counted and not just the
    // polyline with a few strokes added.
    EXPECT_GT(result.lines, polyline.lines + 4) << "the beam's curve in short chords instead of the four legs";
    // The stroke of the given bearing has to stay when the result takes the place of the polyline.
    EXPECT_EQ(result.strokes, 1);
}

TEST_F(KxAxisPointSeqDialogTest, TheNameIsTheActivePolylinesOrTheNextFreeOne)
{
    const std::vector<std::int64_t> ends = AddPoints({{0, 0, kNoHeight}, {10, 0, kNoHeight}});
    // No polyline is active yet, so the dialog proposes the next free alignment name, without the
    // blanks around it.
    auto* fresh = Start<KxAxisTangentDialog>();
    const QString proposed = fresh->GetName();
    EXPECT_FALSE(proposed.isEmpty());
    EXPECT_EQ(proposed, Axes().GetNextAxisName().trimmed());
    delete host.task;
    host.task = nullptr;
    // The blanks around the name are deliberate: the dialog must show "Trasse" without them.
    const std::int64_t line = project->AddPolyline(QStringLiteral(" Trasse "), ends.data(), 2);
    // Activated before the next dialog is created, because that dialog is asked for its name
    // straight after its construction. It is the spline dialog this time, so both kinds are seen
    // to propose a name.
    project->ActivateLineAt(line);
    EXPECT_EQ(Start<KxAxisSplineDialog>()->GetName(), QStringLiteral("Trasse"));
}
} // namespace kxaxispointseqdialogtest
