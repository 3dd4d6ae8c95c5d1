// The task "Querprofil aus Aufnahmepunkten": with fewer than two selected points only the two-points method, filled
// by picks; with more the best-fit method over the fitted ends (values of data/profbypts/fit_oracle.py), the swap
// kept across a method switch, the names of the auxiliary alignment following prefix and station, the messages of
// a missing coordinate, a name in use and an empty search area, and OK as one undo group.

#include "profile/ui/KxProfByPointsDialog.h"

#include "KxAxisListFixture.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "profile/KxProfByPoints.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxprofbypointsdialogtest
{
using D = KxProfByPointsDialog;

// x is the easting, y the northing and z the height, all in metres. The name is given without
// padding; Add puts it into the form the point store holds.
struct SurveyPoint
{
    const char* name;
    double x;
    double y;
    double z;
};

// Holds one fresh project, task host and set of recorders per test. The usual course is Add, then
// Start, then a UiProbe on the dialog. The host holds the running dialog in host.task, and
// host.ended tells whether OK closed the task.
class KxProfByPointsDialogTest : public ::testing::Test
{
protected:
    // Resetting the settings comes before any dialog exists, because the expected start values
    // (station 0+000, prefix A) are the stored defaults a new dialog shows.
    void SetUp() override
    {
        KxDtmRegisterResources();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        settings.Reset();
    }
    // The dialog is deleted here and not left to the members' destructors: it works on project,
    // feedback and reports, which are declared after host and so are destroyed before it.
    void TearDown() override
    {
        // A successful OK writes the dialog's values into the stored settings, so the values from
        // before the test are put back even when the test ended early on an ASSERT.
        settings.Restore();
        // The main window is a member declared after app and dies first; app must not be left
        // pointing at it.
        app.SetMainWnd(nullptr);
        delete host.task;
        host.task = nullptr;
        // Several rounds, because handling one posted event can post another.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // In the empty project the indices follow the order of adding, from 0. The tests rely on this
    // when they select point 0 or pass index 1 to CatchPoint.
    void Add(const std::vector<SurveyPoint>& points, bool select)
    {
        for (const SurveyPoint& point : points) {
            // Names are stored right-aligned in 16 characters: "P1" becomes fourteen blanks
            // followed by P1.
            const std::u16string name = QString::fromLatin1(point.name).rightJustified(16, u' ').toStdU16String();
            // Validity 7 marks position and height as valid, so no point of these tests is left
            // out for a missing value.
            const std::int64_t index = project->GetPointArray()->AddPoint(name.c_str(), 7, point.x, point.y, point.z,
                                                                          nullptr, nullptr, -1, nullptr, 1);
            // Comes before the selection, so that the project already counts the point whose index
            // is selected.
            project->LockView(0);
            if (select) project->SetPointSel(index, 1);
        }
    }

    // Call it after the points are added and selected: the methods on offer and the fitted ends
    // follow from the selection. The dialog belongs to the host slot from here on, and TearDown
    // deletes it. Messages and report fields go to the recorders, where the tests read them.
    D* Start()
    {
        auto* dialog = new D(project.base(), &host);
        host.task = dialog;
        dialog->SetFeedback(feedback);
        dialog->SetReports(&reports);
        return dialog;
    }

    // Asks the project anew on each call, so a count read after Undo does not come from a pointer
    // fetched before it.
    KxAxesFacade* Axes() { return dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes)); }
    KxProfilesFacade* Profiles()
    {
        return dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    }

    KxWinApp app;
    kxw::Wnd mainWindow;
    KxDtmTaskHost host;
    kxw::test::ModalDriver modal;
    // Questions and messages pile up over a test, so a test with several refusals expects sizes 1,
    // 2, 3 and so on.
    KxRecordingFeedback feedback;
    axislists::RecordingReports reports;
    KxTestProject project;
    /// The task's settings: every test starts from the defaults, the stored values come back afterwards.
    KxStoredSettings settings{
        QStringLiteral("ProfByPointsDialog"),
        {{"LEFT", "0.5"}, {"RIGHT", "0.5"}, {"FWBACK", "0.5"}, {"STATION", "0+000"}, {"AXPREFIX", "A"}},
        {{"LIST", 1}, {"ONLY3D", 1}, {"ONLYVIS", 0}, {"INFO", 0}}};
};

/// The points of fit_oracle.py.
const std::vector<SurveyPoint> kSurvey = {
    {"P1", 100.000, 200.000, 50.10}, {"P2", 110.200, 205.100, 50.32}, {"P3", 119.700, 209.600, 50.71},
    {"P4", 130.400, 215.300, 50.95}, {"P5", 139.800, 219.700, 51.20}, {"P6", 150.100, 225.200, 51.44},
};

// The focus decides what a pick fills. It moves from the start to the end and on to the distance
// as the values come in, so the order of the picks below matters.
TEST_F(KxProfByPointsDialogTest, WithOneSelectedPointPicksFillTheStartAndTheEndPoint)
{
    // The line from S to E runs due north and is 10.5 m long. M lies 1 m to its right, outside the
    // default reach of 0.5 m.
    Add({{"S", 10.0, 20.0, 5.0}, {"E", 10.0, 30.5, 6.0}, {"M", 11.0, 24.0, 5.5}}, false);
    project->SetPointSel(0, 1);
    D* dialog = Start();
    kxw::test::UiProbe d(dialog);
    EXPECT_EQ(d.caption(), QStringLiteral("Querprofil aus Aufnahmepunkten"));
    EXPECT_EQ(d.comboItems(D::kMethod), QStringList{"Durch 2 freie Punkte"});
    EXPECT_EQ(d.focusId(), D::kStartEast);
    EXPECT_EQ(dialog->Wanted(), 1u) << "the task takes points";
    EXPECT_EQ(d.text(D::kAxisName), QStringLiteral("A0+000"));

    EXPECT_EQ(dialog->CatchCoords(10.1, 20.1, 0.5, 0), 0) << "only a left press counts";
    // The press is about 0.14 m away from S. The fields then show the coordinates of S, 10 and 20,
    // and not those of the press.
    EXPECT_EQ(dialog->CatchCoords(10.1, 20.1, 0.5, 1), 1) << "the nearest point S";
    EXPECT_EQ(d.text(D::kStartEast), QStringLiteral("10."));
    EXPECT_EQ(d.text(D::kStartNorth), QStringLiteral("20."));
    EXPECT_EQ(d.focusId(), D::kEndEast);
    // Index 1 is E, the second point added.
    EXPECT_EQ(dialog->CatchPoint(std::int64_t(1)), 1);
    EXPECT_EQ(d.text(D::kEndNorth), QStringLiteral("30.5"));
    EXPECT_EQ(d.text(D::kDistance), QStringLiteral("5.250")) << "half the line";
    EXPECT_EQ(d.text(D::kLength), QStringLiteral("(L=10.500 m)"));
    EXPECT_EQ(d.focusId(), D::kDistance);
    ASSERT_TRUE(dialog->AuxAxis());
    // The line keeps x = 10, so (13, 27) projects to (10, 27), which is 27 - 20 = 7 m from the
    // start.
    EXPECT_EQ(dialog->CatchCoords(13.0, 27.0, 0.5, 1), 1) << "with the focus on the distance: its projection";
    EXPECT_EQ(d.text(D::kDistance), QStringLiteral("7.000"));

    // The name follows at once: prefix A and the new station give A0+100.
    d.type(D::kStation, QStringLiteral("0+100"));
    EXPECT_EQ(d.text(D::kAxisName), QStringLiteral("A0+100"));
    d.click(IDOK);
    EXPECT_TRUE(host.ended);
    ASSERT_EQ(Profiles()->GetCount(), 1);
    const KxProfile* profile = Profiles()->GetProfile(0);
    EXPECT_EQ(profile->GetAxisName(), QStringLiteral("A0+100"));
    EXPECT_EQ(profile->GetPointCount(), 2) << "S and E lie on the line, M 1 m beside it";
    QString station;
    // The value is read back within the test, since TearDown replaces it with the one stored
    // before.
    ASSERT_NE(KxServices::Get().GetPersist(), nullptr);
    KxServices::Get().GetPersist()->LoadKey(1, QStringLiteral("ProfByPointsDialog"), QStringLiteral("STATION"),
                                            &station);
    EXPECT_EQ(station, QStringLiteral("0+100")) << "the settings are kept after OK";
}

// The fields show the ends rounded to millimetres, and the section is computed from those shown
// values. The offsets therefore differ slightly from a computation with the unrounded fit.
TEST_F(KxProfByPointsDialogTest, TheBestFitShowsTheFittedEndsAndOkIsOneUndoGroup)
{
    Add(kSurvey, true);
    D* dialog = Start();
    kxw::test::UiProbe d(dialog);
    EXPECT_EQ(d.comboItems(D::kMethod), (QStringList{"Ausgleichende Gerade", "Durch 2 freie Punkte"}));
    EXPECT_EQ(d.comboSel(D::kMethod), 0);
    EXPECT_TRUE(dialog->IsBestFit());
    // fit_oracle.py: the fitted ends 100.028984838 199.942210359 150.157822649 225.084713859, length 56.080708
    EXPECT_EQ(d.text(D::kStartEast), QStringLiteral("100.029"));
    EXPECT_EQ(d.text(D::kStartNorth), QStringLiteral("199.942"));
    EXPECT_EQ(d.text(D::kEndEast), QStringLiteral("150.158"));
    EXPECT_EQ(d.text(D::kEndNorth), QStringLiteral("225.085"));
    // Half of the unrounded 56.080708 is 28.040354 and shows as 28.040. Half the distance between
    // the rounded ends would be 28.040538 and show as 28.041.
    EXPECT_EQ(d.text(D::kDistance), QStringLiteral("28.040")) << "half the fitted length";
    EXPECT_EQ(d.focusId(), D::kDistance);
    EXPECT_FALSE(d.enabled(D::kStationDiff)) << "the search area does not apply";

    d.type(D::kStation, QStringLiteral("0+100"));
    // Raises each height in the section: P1 goes from 50.10 to 50.35.
    d.type(D::kHeightShift, QStringLiteral("0.25"));
    d.click(IDOK);
    EXPECT_TRUE(host.ended);
    ASSERT_EQ(Axes()->GetCount(), 1);
    EXPECT_EQ(Axes()->GetName(0), QStringLiteral("A0+100"));
    ASSERT_EQ(Profiles()->GetCount(), 1);
    const KxProfile* profile = Profiles()->GetProfile(0);
    ASSERT_EQ(profile->GetPointCount(), 6);
    // fit_oracle.py with d = 28.041: P1 offset -28.040918814; the task's d is 28.040.
    EXPECT_NEAR(profile->GetPoint(0).offset, -28.039918814, 1e-6);
    // Stations grow to the left of the line, so P1 lies 0.065 m left of it.
    EXPECT_NEAR(profile->GetPoint(0).station, 100.064845921, 1e-6);
    EXPECT_NEAR(profile->GetPoint(0).elevation, 50.35, 1e-9);
    // P3 sets this value: its station 99.813804 is 0.186196 away from the nominal 100.
    EXPECT_EQ(reports.Field("STTOL"), QStringList{"0.186196"}) << "the largest distance of a used point";
    EXPECT_EQ(reports.Field("MINDIST"), QStringList{"-28.040000"});
    // A single Undo has to remove both the alignment and the cross section; with two groups one of
    // them would remain.
    project.Undo();
    EXPECT_EQ(Axes()->GetCount(), 0);
    EXPECT_EQ(Profiles()->GetCount(), 0);
}

// Each method keeps its own coordinates. The fitted ends remember the swap, and the free points
// remember what was typed.
TEST_F(KxProfByPointsDialogTest, ASwapInTheBestFitComesBackAfterTheTwoPointsMethod)
{
    Add(kSurvey, true);
    D* dialog = Start();
    kxw::test::UiProbe d(dialog);
    d.click(D::kSwap);
    EXPECT_EQ(d.text(D::kStartEast), QStringLiteral("150.158"));
    EXPECT_EQ(d.text(D::kEndEast), QStringLiteral("100.029"));
    // The distance counts from the start, and the start is now the other end: 56.081 - 28.040 =
    // 28.041.
    EXPECT_EQ(d.text(D::kDistance), QString::asprintf("%.3f", std::hypot(50.129, 25.143) - 28.040))
        << "the auxiliary alignment stays in its place";
    // Entry 0 is the best fit and entry 1 the two free points. This numbering holds only with
    // enough selected points; otherwise the two-points method is the sole entry.
    d.select(D::kMethod, 1);
    EXPECT_FALSE(dialog->IsBestFit());
    EXPECT_TRUE(d.enabled(D::kStationDiff));
    EXPECT_EQ(d.focusId(), D::kStartEast);
    d.type(D::kStartEast, QStringLiteral("1.5"));
    d.select(D::kMethod, 0);
    EXPECT_EQ(d.text(D::kStartEast), QStringLiteral("150.158")) << "the fitted ends in the swapped order";
    EXPECT_EQ(d.text(D::kEndNorth), QStringLiteral("199.942"));
    d.select(D::kMethod, 1);
    EXPECT_EQ(d.text(D::kStartEast), QStringLiteral("1.5")) << "the typed coordinate comes back";
}

TEST_F(KxProfByPointsDialogTest, ATypedNameGivesThePrefixOfTheNextStation)
{
    D* dialog = Start();
    kxw::test::UiProbe d(dialog);
    d.type(D::kStation, QStringLiteral("0+100"));
    EXPECT_EQ(d.text(D::kAxisName), QStringLiteral("A0+100"));
    // The part before the trailing station, QP, becomes the prefix that later stations are
    // appended to.
    d.type(D::kAxisName, QStringLiteral("QP12+300"));
    // The name carries whole metres only, so 0+250.4 gives 0+250.
    d.type(D::kStation, QStringLiteral("0+250.4"));
    EXPECT_EQ(d.text(D::kAxisName), QStringLiteral("QP0+250"));
    EXPECT_NE(dialog, nullptr);
}

// Each OK fails on one cause, which is then cured so that the next OK reaches the following check:
// coordinates, then the name, then the points in the area.
TEST_F(KxProfByPointsDialogTest, AMissingCoordinateAnInvalidOrTakenNameAndAnEmptyAreaAreTold)
{
    // Unselected and far from the line near the origin, so the dialog uses the two-points method
    // and its search finds nothing.
    Add({{"FAR", 500.0, 500.0, 1.0}}, false);
    // Occupies the name that the default prefix A and station 0+100 will produce.
    Axes()->AddAxis(
        std::make_unique<KxAxis>(QStringLiteral("A0+100"), std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(1.0, 0.0)}),
        0);
    D* dialog = Start();
    kxw::test::UiProbe d(dialog);
    // A typed 0 counts as a given coordinate. Only the end's northing is left empty, and the focus
    // is expected there after the refusal.
    d.type(D::kStartEast, QStringLiteral("0"));
    d.type(D::kStartNorth, QStringLiteral("0"));
    d.type(D::kEndEast, QStringLiteral("0"));
    d.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().last().question.textId, D::kMissingText);
    EXPECT_TRUE(feedback.Messages().last().contains(QStringLiteral("fehlenden Koordinaten")));
    EXPECT_EQ(d.focusId(), D::kEndNorth);

    d.type(D::kEndNorth, QStringLiteral("10"));
    d.type(D::kDistance, QStringLiteral("5"));
    d.type(D::kStation, QStringLiteral("0+100"));
    d.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions().last().question.textId, D::kNameTakenText);
    EXPECT_TRUE(feedback.Messages().last().contains(QStringLiteral("Eine Achse mit dem Namen A0+100 existiert")));
    EXPECT_EQ(d.focusId(), D::kAxisName);

    d.type(D::kAxisName, QStringLiteral("Q;1"));
    d.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 3);
    EXPECT_TRUE(feedback.Messages().last().contains(QString::fromUtf8("'Q;1' ist ungültig"))) << "no alignment name";
    EXPECT_EQ(d.focusId(), D::kAxisName);

    // A name without a trailing station is a prefix as a whole, so the next station gives A0+200,
    // which is free.
    d.type(D::kAxisName, QStringLiteral("A"));
    d.type(D::kStation, QStringLiteral("0+200"));
    EXPECT_EQ(d.text(D::kAxisName), QStringLiteral("A0+200"));
    d.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 4);
    EXPECT_EQ(feedback.Questions().last().question.textId, 1004u) << "nothing done";
    EXPECT_FALSE(host.ended) << "the task goes on";
    EXPECT_EQ(Axes()->GetCount(), 1) << "only the alignment that was there";
    EXPECT_EQ(Profiles()->GetCount(), 0);
    // The failed OK must leave the dialog ready for another try, with an auxiliary alignment to
    // work on.
    ASSERT_TRUE(dialog->AuxAxis()) << "a fresh auxiliary alignment";
}

TEST_F(KxProfByPointsDialogTest, ThePreviewMarksTheDirectionAndOutlinesTheSearchArea)
{
    D* dialog = Start();
    kxw::test::UiProbe d(dialog);
    // The line north from (0, 0) to (0, 20) at 10 pixels per metre, the plan's top left corner at (-50, 50).
    kxw::RecordingDC empty;
    // The same scale and origin are used for each drawing of this test; only the typed fields
    // change.
    dialog->Draw(&empty, 10.0, -50.0, 10.0, 50.0, 0x0000FF, 1.0);
    EXPECT_TRUE(empty.Ops().isEmpty()) << "nothing without the coordinates";
    d.type(D::kStartEast, QStringLiteral("0"));
    d.type(D::kStartNorth, QStringLiteral("0"));
    d.type(D::kEndEast, QStringLiteral("0"));
    d.type(D::kEndNorth, QStringLiteral("20"));
    d.type(D::kDistance, QStringLiteral("5"));
    d.type(D::kBefore, QStringLiteral("1"));
    d.type(D::kAfter, QStringLiteral("2"));
    // Negative on purpose: the outline must still reach 3 m to both sides.
    d.type(D::kStationDiff, QStringLiteral("-3"));
    kxw::RecordingDC dc;
    dialog->Draw(&dc, 10.0, -50.0, 10.0, 50.0, 0x0000FF, 1.0);
    // Device y grows downwards, so north is up: (0, 20) becomes pixel (500, 300) and (-3, -1)
    // becomes (470, 510).
    const auto device = [](double x, double y) { return QPoint(int((x + 50.0) * 10.0), int((50.0 - y) * 10.0)); };
    const QList<kxw::RecordingDC::Op> marks = dc.OpsOf(kxw::RecordingDC::Op::Polygon);
    ASSERT_EQ(marks.size(), 1) << "the line is 200 pixels long";
    const QPoint tip = device(0.0, 20.0);
    // The tip is at (500, 300) and the base 10 pixels below it, towards the start, at x = 505 and
    // x = 495.
    EXPECT_EQ(marks[0].points, (QPolygon{tip, tip + QPoint(5, 10), tip + QPoint(-5, 10)})) << "pointing up, north";
    // The colour passed in is 0x0000FF with red in the low byte, as in a Windows COLORREF, hence
    // pure red.
    EXPECT_EQ(marks[0].brushColor, QColor(255, 0, 0)) << "filled in the task colour";
    // Pairs keep the drawing direction, so a line drawn from its other end would not be found by
    // contains.
    QList<QPair<QPoint, QPoint>> lines;
    for (const kxw::RecordingDC::Op& op : dc.OpsOf(kxw::RecordingDC::Op::Line))
        lines << qMakePair(op.from, op.to);
    EXPECT_TRUE(lines.contains(qMakePair(device(0.0, 0.0), device(0.0, 20.0)))) << "the profile line";
    // The area: across +-3 m (the station difference taken by its size), from 1 m before the start to 2 m after the
    // end.
    EXPECT_TRUE(lines.contains(qMakePair(device(-3.0, -1.0), device(3.0, -1.0))));
    // The far corners lie at y = 22, the end at 20 plus the 2 m behind it.
    EXPECT_TRUE(lines.contains(qMakePair(device(3.0, -1.0), device(3.0, 22.0))));
    EXPECT_TRUE(lines.contains(qMakePair(device(3.0, 22.0), device(-3.0, 22.0))));
    EXPECT_TRUE(lines.contains(qMakePair(device(-3.0, 22.0), device(-3.0, -1.0))));
    // It crosses 5 m from the start, 1 m to each side, and runs from right to left, the way its
    // stations grow.
    EXPECT_TRUE(lines.contains(qMakePair(device(1.0, 5.0), device(-1.0, 5.0)))) << "the auxiliary alignment";

    // Only two lengths are tested: 200 pixels get the mark and 40 do not. The limit between them
    // is not fixed here.
    d.type(D::kEndNorth, QStringLiteral("4"));
    kxw::RecordingDC shortLine;
    dialog->Draw(&shortLine, 10.0, -50.0, 10.0, 50.0, 0x0000FF, 1.0);
    EXPECT_TRUE(shortLine.OpsOf(kxw::RecordingDC::Op::Polygon).isEmpty()) << "40 pixels: no direction mark";
}

TEST_F(KxProfByPointsDialogTest, TheOwnPointTypeCheckEnablesItsChoice)
{
    D* dialog = Start();
    kxw::test::UiProbe d(dialog);
    EXPECT_EQ(d.check(D::kOwnType), 0);
    EXPECT_FALSE(d.enabled(D::kPointType));
    d.click(D::kOwnType);
    EXPECT_TRUE(d.enabled(D::kPointType));
    EXPECT_TRUE(d.enabled(D::kTypePreview));
    EXPECT_EQ(d.text(D::kPointType), QStringLiteral("P&unktart..."));
    EXPECT_NE(dialog, nullptr);
}

// Takes the way through the starter and not through Start, so this dialog gets neither the
// recording feedback nor the recording reports.
TEST_F(KxProfByPointsDialogTest, TheInstalledStarterOpensTheTaskOnTheProject)
{
    ASSERT_NE(KxProfByPoints::GetStarter(), nullptr);
    KxTaskCall call;
    call.function = QStringLiteral("RunByPointsDialog");
    call.project = project.base();
    call.view = &host;
    KxTaskDialog* dialog = KxProfByPoints::GetStarter()(call);
    ASSERT_NE(dialog, nullptr);
    // Hands the new dialog to TearDown, which deletes it. This comes after the null check and
    // before the type check, so a wrong type is still cleaned up.
    host.task = dialog;
    EXPECT_NE(dynamic_cast<KxProfByPointsDialog*>(dialog), nullptr);
}
} // namespace kxprofbypointsdialogtest
