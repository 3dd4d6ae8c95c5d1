// The editing dialogs of the 3D objects offscreen on a project with three points: a line entered by its points
// shows numpy's direction and length, by its direction its end point; swapping turns it end for end; OK stores the
// object as one undo step and frees the project; a line without length and an object without a name are refused
// with their messages; clicks fill the field with the focus (a point, open ground with and without a terrain model);
// a stored sphere edited through the container's starter; a child of the overview stores nothing. Expected numbers
// from data/objects3d/o3d_entry_reference.py.

#include "objects3d/ui/KxEdit3DcircleDialog.h"
#include "objects3d/ui/KxEdit3DcylinderDialog.h"
#include "objects3d/ui/KxEdit3DlineDialog.h"
#include "objects3d/ui/KxEdit3DplaneDialog.h"
#include "objects3d/ui/KxEdit3DsphereDialog.h"
#include "objects3d/ui/KxFromO3DDialog.h"
#include "objects3d/ui/KxO3DTaskDialogs.h"

#include "KxTestEnv.h"
#include "api/KxDtm.h"
#include "api/KxGeoO3Dline.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/ui/KxCoreApp.h"
#include "facade/KxObjects3DFacade.h"
#include "files/KxPersistence.h"
#include "framework/KxUndoMemory.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/KxO3Dsphere.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kxedit3ddialogtest
{
/// The dialogs with the focus placed as a click into a field places it, and the field the dialog remembers.
template <class D> class Focused : public D
{
public:
    using D::D;
    // The events are processed at once, so the dialog has noted the change of focus before the
    // test sends its click.
    void Focus(unsigned id)
    {
        D::GetDlgItem(int(id))->SetFocus();
        QCoreApplication::processEvents();
    }
    int Has(unsigned id) const { return D::HasFocus(id); }
};
using Line = Focused<KxEdit3DlineDialog>;
using Sphere = Focused<KxEdit3DsphereDialog>;

/// A terrain model that is level at one height everywhere.
class LevelDtm : public KxDtm
{
public:
    int IsValid() const override { return 1; }
    // 123.25 has an exact binary form and differs from the point heights, so its origin is plain
    // when it appears in a field.
    int GetElevation(double, double, double* z) const override
    {
        *z = 123.25;
        return 1;
    }
};

class KxEdit3DDialogTest : public ::testing::Test
{
protected:
    // Point A has a height and B has none, which is what the tests of the clicks need. The dialogs
    // lie on a host window that counts how often a dialog ended.
    void SetUp() override
    {
        AddPoint(QStringLiteral("A"), 1000.0, 2000.0, 100.0);
        AddPoint(QStringLiteral("B"), 1030.0, 2040.0, 1e100);
        m_project.CountStorePoints();
        m_host.Create(new QWidget);
        // A plain pointer into the project's container; it is not deleted here.
        m_objects = KxO3Ddialog::GetObjects3D(m_project.get());
        ASSERT_NE(m_objects, nullptr);
        m_precision = m_objects->GetPrecision();
    }
    // The dialog goes while project and host still exist, and the events it leaves behind are
    // processed before they are gone.
    void TearDown() override
    {
        m_dialog.reset();
        QCoreApplication::processEvents();
    }
    void AddPoint(const QString& name, double x, double y, double z)
    {
        int mode = 0;
        // 1e100 stands for a missing height. The flag word is then 3 instead of 7, so only
        // position is marked as given.
        m_project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), z == 1e100 ? 3 : 7, x, y,
                                             z, nullptr, nullptr, -1, &mode, 1);
    }
    // Creates a dialog, makes it ready for input and returns it with its own type. m_dialog owns
    // it, so the pointer is valid until the next Open or reset.
    template <class D, class... A> D* Open(A&&... args)
    {
        // The dialog before goes first: it releases the settings section that the next one takes.
        m_dialog.reset();
        auto* dialog = new D(&m_host, m_project.base(), std::forward<A>(args)...);
        // From here on the questions are recorded and answered by the feedback, so no message box
        // blocks the test.
        dialog->SetFeedback(m_feedback);
        // The active window, as on the screen, so that the focus moves between its fields.
        dialog->GetWidget()->activateWindow();
        QCoreApplication::processEvents();
        m_dialog.reset(dialog);
        return dialog;
    }
    QString Text(unsigned id) const { return m_dialog->GetDlgItemText(int(id)); }
    // Reads the number from the text shown, so the results carry the rounding of the display;
    // Shown() gives the tolerance for it.
    double Value(unsigned id) const { return GetDouble(Text(id), 0, 0, 1); }
    /// Half a unit of the last decimal shown for the precision class.
    double Shown(int quantity) const { return 0.5000001 * std::pow(10.0, -m_precision.decimals[quantity]); }
    void Type(unsigned id, const QString& text) { m_dialog->SetDlgItemText(int(id), text); }
    // LockEdit returns the state before the call, so it is read by setting 0 and then put back by
    // the second call.
    int ProjectLocked() const
    {
        const int locked = m_project->LockEdit(0);
        m_project->LockEdit(locked);
        return locked;
    }

    KxTestProject m_project;
    KxTaskEndHost m_host;
    KxRecordingFeedback m_feedback;
    KxObjects3DFacade* m_objects = nullptr;
    KxO3DPrecision m_precision;
    // The last member and so the first to be destroyed, before the feedback, host and project that
    // the dialog uses.
    std::unique_ptr<KxTaskDialog> m_dialog;
};

using L = KxEdit3DlineDialog;

TEST_F(KxEdit3DDialogTest, TwoPointsOfANewLineShowNumpysDirectionAndOKStoresItAsOneUndoStep)
{
    // The index -1 stands for a new object; an index from 0 on opens a stored one.
    Open<Line>(-1);
    // An open dialog holds the edit lock of the project; OK has to give it back, as checked below.
    EXPECT_EQ(ProjectLocked(), 1);
    Type(L::kEast, QStringLiteral("1000"));
    Type(L::kNorth, QStringLiteral("2000"));
    Type(L::kHeight, QStringLiteral("100"));
    Type(L::kEndEast, QStringLiteral("1030"));
    Type(L::kEndNorth, QStringLiteral("2040"));
    Type(L::kEndHeight, QStringLiteral("110"));
    // The bar separates the fields in the text form of an object, so the name must not contain it
    // and is stored as "K!1".
    Type(L::kName, QStringLiteral("K|1"));
    // o3d_entry_reference.py, direction case 1.
    EXPECT_NEAR(Value(L::kBearing), 40.966552939827, Shown(3));
    // The angles are in gon. The step (30, 40, 10) has the length sqrt(2600) = 50.990 m, and the
    // zenith angle is acos(10 / 50.990) = 87.433 gon.
    EXPECT_NEAR(Value(L::kZenith), 87.433408362200, Shown(3));
    EXPECT_NEAR(Value(L::kLength), 50.990195135928, Shown(2));

    m_dialog->OnOK();
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_EQ(ProjectLocked(), 0);
    ASSERT_EQ(m_objects->GetCount(), 1);
    const auto* line = dynamic_cast<const KxO3Dline*>(m_objects->GetObject3D(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetName(), QStringLiteral("K!1"));
    double end[3];
    line->GetEndPoint(end);
    EXPECT_NEAR(end[0], 1030.0, 1e-3);
    EXPECT_NEAR(end[2], 110.0, 1e-3);
    // A single undo must remove the new line completely.
    m_project.Undo();
    EXPECT_EQ(m_objects->GetCount(), 0);
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
}

TEST_F(KxEdit3DDialogTest, DirectionAndLengthGiveNumpysEndPoint)
{
    Open<Line>(-1);
    Type(L::kEast, QStringLiteral("1000"));
    Type(L::kNorth, QStringLiteral("2000"));
    Type(L::kHeight, QStringLiteral("100"));
    // Bearing, zenith angle and length now drive the end point. By hand: the horizontal part is
    // 52.25 * sin(87.5 gon) = 51.246 m, of which 30.769 m go east and 40.981 m north.
    Type(L::kBearing, QStringLiteral("41"));
    Type(L::kZenith, QStringLiteral("87.5"));
    Type(L::kLength, QStringLiteral("52.25"));
    // o3d_entry_reference.py, end case 2.
    EXPECT_NEAR(Value(L::kEndEast), 1030.769153420677, Shown(0));
    EXPECT_NEAR(Value(L::kEndNorth), 2040.980664719940, Shown(0));
    EXPECT_NEAR(Value(L::kEndHeight), 110.193469325343, Shown(1));
    // The texts typed stay as typed.
    EXPECT_EQ(Text(L::kBearing), QStringLiteral("41"));
}

TEST_F(KxEdit3DDialogTest, SwappingAVerticalLineTurnsItDownAndItsBearingBy200)
{
    auto* dialog = Open<Line>(-1);
    Type(L::kEast, QStringLiteral("500"));
    Type(L::kNorth, QStringLiteral("500"));
    Type(L::kHeight, QStringLiteral("50"));
    Type(L::kEndEast, QStringLiteral("500"));
    Type(L::kEndNorth, QStringLiteral("500"));
    Type(L::kEndHeight, QStringLiteral("80"));
    // The test goes on only with a line that points straight up; otherwise the values after the
    // swap would prove nothing.
    ASSERT_NEAR(Value(L::kZenith), 0.0, Shown(3));
    dialog->SwapPoints();
    EXPECT_NEAR(Value(L::kZenith), 200.0, Shown(3));
    // A vertical line has no horizontal direction to compute a bearing from, so the swap has to
    // turn the bearing field itself by half a circle.
    EXPECT_NEAR(Value(L::kBearing), 200.0, Shown(3));
    EXPECT_NEAR(Value(L::kHeight), 80.0, Shown(1));
    EXPECT_NEAR(Value(L::kEndHeight), 50.0, Shown(1));
    EXPECT_NEAR(Value(L::kLength), 30.0, Shown(2));
}

TEST_F(KxEdit3DDialogTest, ALineShorterThanAMillimetreIsRefusedWith24572AndTheFocusOnItsLength)
{
    auto* dialog = Open<Line>(-1);
    Type(L::kEast, QStringLiteral("10"));
    // 0.4 mm from the start, below the smallest length accepted.
    Type(L::kEndEast, QStringLiteral("10.0004"));
    Type(L::kNorth, QStringLiteral("20"));
    Type(L::kEndNorth, QStringLiteral("20"));
    Type(L::kHeight, QStringLiteral("5"));
    Type(L::kEndHeight, QStringLiteral("5"));
    m_dialog->OnOK();
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions().front().question.textId, 24572u);
    EXPECT_EQ(m_feedback.Questions().front().question.module, QStringLiteral("O3Ddlgs"));
    EXPECT_EQ(m_feedback.Questions().front().question.picture, 1090u);
    EXPECT_TRUE(dialog->Has(L::kLength));
    // The refusal leaves the dialog open and stores nothing, so the entry can be corrected.
    EXPECT_EQ(m_host.ended, 0);
    EXPECT_EQ(m_objects->GetCount(), 0);
}

TEST_F(KxEdit3DDialogTest, AnObjectWithoutANameIsRefusedWithTheModelsMessage)
{
    auto* dialog = Open<Sphere>(-1);
    // A name of blanks counts as no name.
    Type(KxEdit3DsphereDialog::kName, QStringLiteral("   "));
    m_dialog->OnOK();
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions().front().question.textId, 24562u);
    EXPECT_TRUE(dialog->Has(KxEdit3DsphereDialog::kName));
    EXPECT_EQ(m_objects->GetCount(), 0);
}

TEST_F(KxEdit3DDialogTest, ClicksFillTheFieldWithTheFocusAndMoveItOn)
{
    auto* dialog = Open<Line>(-1);
    dialog->Focus(L::kName);
    // With the focus on the name the click is not taken, and 0 tells the caller so.
    EXPECT_EQ(dialog->CatchCoords(1000.1, 2000.1, 0.1, 1), 0);
    dialog->Focus(L::kEast);
    EXPECT_EQ(dialog->CatchCoords(1000.0, 2000.2, 0.1, 2), 0); // a release is no pick
    // Within three tolerances of point A: its coordinates, then on to the end point.
    EXPECT_EQ(dialog->CatchCoords(1000.1, 2000.2, 0.1, 1), 1);
    EXPECT_EQ(Text(L::kEast), QStringLiteral("1000.000"));
    EXPECT_EQ(Text(L::kNorth), QStringLiteral("2000.000"));
    EXPECT_EQ(Text(L::kHeight), QStringLiteral("100.0000"));
    EXPECT_TRUE(dialog->Has(L::kEndEast));
    // Point B has no height: the end height stays.
    const QString endHeight = Text(L::kEndHeight);
    // A point can also be picked by its index; 1 is B, the second point added.
    EXPECT_EQ(dialog->CatchPoint(1), 1);
    EXPECT_EQ(Text(L::kEndEast), QStringLiteral("1030.000"));
    EXPECT_EQ(Text(L::kEndHeight), endHeight);
    // After the end point the line is complete, so the focus goes on to the OK button.
    EXPECT_TRUE(dialog->Has(IDOK));
    // The bearing from the start to the click.
    dialog->Focus(L::kBearing);
    // From the start (1000, 2000) the click lies due west, which is 300 gon.
    EXPECT_EQ(dialog->CatchCoords(900.0, 2000.0, 0.1, 1), 1);
    EXPECT_NEAR(Value(L::kBearing), 300.0, Shown(3));
}

TEST_F(KxEdit3DDialogTest, AClickOnOpenGroundTakesTheHeightOnlyFromAValidTerrainModel)
{
    auto* dialog = Open<Sphere>(-1);
    dialog->Focus(KxEdit3DsphereDialog::kNorth);
    // Kept to show that without a terrain model a click changes the position and leaves the height
    // alone.
    const QString height = Text(KxEdit3DsphereDialog::kHeight);
    EXPECT_EQ(dialog->CatchCoords(1500.25, 2500.5, 0.1, 1), 1);
    EXPECT_EQ(Text(KxEdit3DsphereDialog::kEast), QStringLiteral("1500.250"));
    EXPECT_EQ(Text(KxEdit3DsphereDialog::kNorth), QStringLiteral("2500.500"));
    EXPECT_EQ(Text(KxEdit3DsphereDialog::kHeight), height);
    // The project takes over the model while the dialog is open. The next click must find it, so
    // the dialog cannot rely on what it saw when it was opened.
    m_project.SetFacade(KxCoorFacadeKind::Dtm, std::make_unique<LevelDtm>());
    EXPECT_EQ(dialog->CatchCoords(1600.0, 2600.0, 0.1, 1), 1);
    EXPECT_EQ(Text(KxEdit3DsphereDialog::kHeight), QStringLiteral("123.2500"));
    // The focus stays on the centre: a further click moves it again.
    EXPECT_TRUE(dialog->Has(KxEdit3DsphereDialog::kNorth));
}

TEST_F(KxEdit3DDialogTest, AStoredSphereEditedThroughTheStarterIsReplacedAsOneUndoStep)
{
    // Index -1 adds the sphere to the container; it gets index 0, which the call below edits.
    m_objects->ReplaceObject3D(-1, std::make_unique<KxO3Dsphere>(10.0, 20.0, 30.0, 2.5), -1, 0);
    KxTaskCall call;
    call.function = QStringLiteral("RunEditDialog");
    // With arg 0 the kind of the dialog follows from the stored object at the index; the values
    // from 1 on, tested below, ask for a new object of a fixed kind.
    call.arg = 0;
    call.index = 0;
    call.project = m_project.base();
    call.view = &m_host;
    KxTaskDialog* started = m_objects->RunTask(call);
    ASSERT_NE(dynamic_cast<KxEdit3DsphereDialog*>(started), nullptr);
    // The starter returns a plain pointer and the test has to take the dialog over, as Open does
    // for its own.
    m_dialog.reset(started);
    EXPECT_NEAR(Value(KxEdit3DsphereDialog::kRadius), 2.5, Shown(2));
    Type(KxEdit3DsphereDialog::kName, QStringLiteral("ZIEL"));
    Type(KxEdit3DsphereDialog::kRadius, QStringLiteral("0.75"));
    m_dialog->OnOK();
    ASSERT_EQ(m_objects->GetCount(), 1);
    const auto* sphere = dynamic_cast<const KxO3Dsphere*>(m_objects->GetObject3D(0));
    ASSERT_NE(sphere, nullptr);
    EXPECT_DOUBLE_EQ(sphere->GetRadius(), 0.75);
    EXPECT_EQ(sphere->GetName(), QStringLiteral("ZIEL"));
    // After one undo the sphere is still there with its old radius: replacing counts as one step,
    // not as a removal and an insertion.
    m_project.Undo();
    ASSERT_EQ(m_objects->GetCount(), 1);
    EXPECT_DOUBLE_EQ(dynamic_cast<const KxO3Dsphere*>(m_objects->GetObject3D(0))->GetRadius(), 2.5);
}

TEST_F(KxEdit3DDialogTest, TheStarterOpensTheDialogOfEachKindItHas)
{
    struct Case
    {
        int arg;
        bool opens;
    };
    // Five kinds have a dialog. For 6 there is none: the starter returns null and marks the call
    // as not available.
    for (const Case c : {Case{1, true}, Case{2, true}, Case{3, true}, Case{4, true}, Case{5, true}, Case{6, false}}) {
        KxTaskCall call;
        call.function = QStringLiteral("RunEditDialog");
        call.arg = c.arg;
        call.project = m_project.base();
        call.view = &m_host;
        m_dialog.reset(m_objects->RunTask(call));
        EXPECT_EQ(m_dialog != nullptr, c.opens) << c.arg;
        EXPECT_EQ(call.available, c.opens) << c.arg;
    }
    m_dialog.reset();
    // The dialogs were deleted without OK or Cancel, so the lock must also be freed when a dialog
    // is merely destroyed.
    EXPECT_EQ(ProjectLocked(), 0);
}

TEST_F(KxEdit3DDialogTest, AChildOfTheOverviewStoresNothingAndHandsItsCopyToItsOwner)
{
    // The point (0, 0, 0) and two angles of 100 gon: a horizontal line towards the east, 10 m
    // long.
    const double base[5] = {0.0, 0.0, 0.0, 100.0, 100.0};
    const QString name = QStringLiteral("ACHSE");
    const KxO3Dline original(base, 10.0, &name, 0, nullptr);
    KxTaskEndHost overview;
    overview.Create(new QWidget);
    // Built from an object instead of an index, so the dialog has no place in the container to
    // store to.
    auto* dialog = Open<Line>(original);
    // With an owner set, the end of the dialog is reported to the overview and no longer to the
    // host.
    dialog->SetOwner(&overview);
    Type(L::kLength, QStringLiteral("12.5"));
    m_dialog->OnOK();
    EXPECT_EQ(overview.ended, 1);
    EXPECT_EQ(m_host.ended, 0);
    EXPECT_EQ(m_objects->GetCount(), 0);
    // Read while the dialog still exists, since the edited copy belongs to it.
    const auto* edited = dynamic_cast<const KxO3Dline*>(dialog->GetObject3D());
    ASSERT_NE(edited, nullptr);
    EXPECT_DOUBLE_EQ(edited->GetLength(), 12.5);
    EXPECT_EQ(edited->GetName(), name);
}

using P = KxEdit3DplaneDialog;

TEST_F(KxEdit3DDialogTest, TheHorizontalTraceTakesAHeightAsItsVCoordinateOnTheTiltedPlaneOnly)
{
    // The trace is asked at height 110 with the origin at 100. On a horizontal plane no line is
    // singled out by a height, so the number is kept as v = 110. At 50 gon, which is 45 degrees,
    // it becomes 10 / sin 45 = 14.142.
    struct Case
    {
        const char* zenith; // of the normal, gon
        double v;           // of the trace at 10 m above the origin: 10 / sin(zenith) (hand calculation)
    };
    for (const Case c : {Case{"0", 110.0}, Case{"50", 14.142135623731}}) {
        Open<P>(-1);
        Type(P::kHeight, QStringLiteral("100"));
        Type(P::kZenith, QString::fromLatin1(c.zenith));
        m_dialog->CheckDlgButton(P::kTrace, 1);
        // The box was checked from code, so the handler that a click would call is called here; it
        // enables the field for the trace value.
        static_cast<P*>(m_dialog.get())->OnTraceSwitch();
        EXPECT_TRUE(m_dialog->GetDlgItem(int(P::kTraceValue))->IsWindowEnabled());
        // The second entry of the list is the horizontal trace.
        m_dialog->GetDlgItemAs<kxw::ComboBox>(P::kTraceMode)->SetCurSel(1);
        Type(P::kTraceValue, QStringLiteral("110"));
        m_dialog->OnOK();
        ASSERT_EQ(m_objects->GetCount(), 1) << c.zenith;
        const auto* plane = dynamic_cast<const KxO3Dplane*>(m_objects->GetObject3D(0));
        ASSERT_NE(plane, nullptr);
        // Receives the corner values of the outline and, in the last place, the trace.
        double values[9];
        EXPECT_EQ(plane->GetCorners(values), 1);
        // The model's frame turns gon into radians with a ten-digit pi: 1e-9 of the 14 m is beyond it.
        EXPECT_NEAR(values[8], c.v, 1e-8) << c.zenith;
        // The outline of a new plane: the square of 10 m about the origin.
        EXPECT_DOUBLE_EQ(values[0], -10.0);
        EXPECT_DOUBLE_EQ(values[5], 10.0);
        // Empties the container, so that the next case again finds one object at index 0.
        m_objects->DeleteObject3D(0, 0);
    }
}

TEST_F(KxEdit3DDialogTest, ACylinderTakesItsAxisLikeALineAndItsRadius)
{
    using C = KxEdit3DcylinderDialog;
    Open<Focused<C>>(-1);
    // The axis runs opposite to the line of the first test, by (-30, -40, -10): the bearing is 200
    // gon larger, 240.967, and the zenith angle is 200 - 87.433 = 112.567 gon.
    Type(C::kEast, QStringLiteral("1000"));
    Type(C::kNorth, QStringLiteral("2000"));
    Type(C::kHeight, QStringLiteral("100"));
    Type(C::kEndEast, QStringLiteral("970"));
    Type(C::kEndNorth, QStringLiteral("1960"));
    Type(C::kEndHeight, QStringLiteral("90"));
    Type(C::kRadius, QStringLiteral("2.5"));
    // o3d_entry_reference.py, direction case 2.
    EXPECT_NEAR(Value(C::kBearing), 240.966552939827, Shown(3));
    EXPECT_NEAR(Value(C::kZenith), 112.566591637800, Shown(3));
    m_dialog->OnOK();
    ASSERT_EQ(m_objects->GetCount(), 1);
    const auto* cylinder = dynamic_cast<const KxO3Dcylinder*>(m_objects->GetObject3D(0));
    ASSERT_NE(cylinder, nullptr);
    EXPECT_DOUBLE_EQ(cylinder->GetRadius(), 2.5);
    EXPECT_NEAR(cylinder->GetLength(), 50.990195135928, Shown(2));
    // No name was typed, so the object gets the default name of its kind.
    EXPECT_EQ(cylinder->GetName(), QStringLiteral("Namenloser Zylinder"));
}

/// A project with a vertical pillar (a cylinder of radius 0.4 m and length 3 m standing at (10, 20, 0)) and a
/// line, the editing dialog of the kind and its open sub-dialog.
class KxFromO3DDialogTest : public KxEdit3DDialogTest
{
protected:
    void SetUp() override
    {
        // The base creates the project and sets m_objects, which the next lines need.
        KxEdit3DDialogTest::SetUp();
        // The pillar is written in the text form of the objects: kind, name, base point, further
        // axis values, radius and length.
        m_objects->ReplaceObject3D(
            -1, std::make_unique<KxO3Dcylinder>(QStringLiteral("4|PFEILER|10|20|0|0|0|0|0.4|3|"), nullptr), -1, 0);
        m_objects->ReplaceObject3D(
            -1, std::make_unique<KxO3Dline>(QStringLiteral("1|ACHSE|0|0|0|100|100|0|5|"), nullptr), -1, 0);
    }
    // Presses the button of the editing dialog and returns the sub-dialog it opened, or null if
    // there is none.
    KxFromO3DDialog* OpenFrom(KxO3Ddialog* dialog)
    {
        dialog->OnFromObject();
        return dialog->GetFromObjectDialog();
    }
    QString SubText(KxFromO3DDialog* sub, unsigned id) const { return sub->GetDlgItemText(int(id)); }
};

using F = KxFromO3DDialog;

TEST_F(KxFromO3DDialogTest, ALineFromACylinderTakesItsAxisWithBothShiftsAndItsLength)
{
    auto* line = Open<Line>(-1);
    KxFromO3DDialog* sub = OpenFrom(line);
    ASSERT_NE(sub, nullptr);
    // A line comes from planes, circles and cylinders: the other line is not offered.
    EXPECT_EQ(sub->GetDlgItemAs<kxw::ComboBox>(F::kChoice)->GetCount(), 1);
    EXPECT_EQ(SubText(sub, F::kSizeLabel), QStringLiteral("Länge:"));
    EXPECT_TRUE(sub->GetDlgItem(int(F::kEndShift))->IsWindowEnabled());
    sub->SetDlgItemText(F::kOriginShift, QStringLiteral("0.5"));
    sub->SetDlgItemText(F::kEndShift, QStringLiteral("0.25"));
    // The origin 0.5 m up the axis, the end 0.25 m beyond the pillar's top: 3 - 0.5 + 0.25 long.
    EXPECT_NEAR(GetDouble(SubText(sub, F::kSize), 0, 0, 1), 2.75, 1e-9);
    EXPECT_NEAR(GetDouble(SubText(sub, F::kHeight), 0, 0, 1), 0.5, 1e-9);
    EXPECT_NEAR(GetDouble(SubText(sub, F::kEndHeight), 0, 0, 1), 3.25, 1e-9);
    // OK and Cancel of the line wait for the sub-dialog.
    m_dialog->OnOK();
    m_dialog->OnCancel();
    EXPECT_EQ(m_host.ended, 0);
    // This closes the sub-dialog, so sub must not be used after it; the line reports null from
    // here on.
    sub->OnOK();
    EXPECT_EQ(line->GetFromObjectDialog(), nullptr);
    EXPECT_TRUE(line->Has(IDOK));
    EXPECT_NEAR(Value(L::kEast), 10.0, 1e-9);
    EXPECT_NEAR(Value(L::kHeight), 0.5, 1e-9);
    // The end height passed through the rounded fields of the line, so it is compared to the
    // decimals shown.
    EXPECT_NEAR(Value(L::kEndHeight), 3.25, Shown(1));
    EXPECT_NEAR(Value(L::kZenith), 0.0, 1e-9);
    m_dialog->OnOK();
    EXPECT_EQ(m_host.ended, 1);
    // The pillar, the axis and the new line.
    ASSERT_EQ(m_objects->GetCount(), 3);
    const KxObject3D* stored = nullptr;
    // Searched by its default name, so the test does not depend on the place the container gives a
    // new object.
    for (std::int64_t i = 0; i < m_objects->GetCount(); ++i)
        if (m_objects->GetName(i) == QStringLiteral("Namenlose Linie")) stored = m_objects->GetObject3D(i);
    const auto* made = dynamic_cast<const KxO3Dline*>(stored);
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->GetLength(), 2.75, 1e-9);
}

TEST_F(KxFromO3DDialogTest, APlaneFromACylinderIsASquareOfItsRadiusAboutTheOrigin)
{
    auto* plane = Open<Focused<KxEdit3DplaneDialog>>(-1);
    KxFromO3DDialog* sub = OpenFrom(plane);
    ASSERT_NE(sub, nullptr);
    // Planes come from lines, circles and cylinders: the line first, then the pillar.
    auto* choice = sub->GetDlgItemAs<kxw::ComboBox>(F::kChoice);
    ASSERT_EQ(choice->GetCount(), 2);
    choice->SetCurSel(1);
    // The selection was changed from code, so the handler is called here to load the values of the
    // pillar.
    sub->OnChoice();
    EXPECT_EQ(SubText(sub, F::kSizeLabel), QStringLiteral("Radius:"));
    EXPECT_NEAR(GetDouble(SubText(sub, F::kSize), 0, 0, 1), 0.4, 1e-9);
    sub->OnOK();
    // The corner fields are numbered in sequence. With the radius 0.4 the first one must read
    // "-0.4" and the third and eighth "0.4" in the same format, so the last two checks compare
    // texts.
    const QString r = Text(KxEdit3DplaneDialog::kFirstCorner + 2);
    EXPECT_NEAR(GetDouble(r, 0, 0, 1), 0.4, 1e-9);
    EXPECT_EQ(Text(KxEdit3DplaneDialog::kFirstCorner), u'-' + r);
    EXPECT_EQ(Text(KxEdit3DplaneDialog::kFirstCorner + 7), r);
    EXPECT_TRUE(plane->Has(IDOK));
}

TEST_F(KxFromO3DDialogTest, WithoutASuitableObjectItSays24843WithTheKindTwiceAndCloses)
{
    // Only the other line remains, and a line cannot be derived from a line.
    m_objects->DeleteObject3D(m_objects->GetObject3DIndex(QStringLiteral("PFEILER")), 0);
    auto* line = Open<Line>(-1);
    ASSERT_NE(OpenFrom(line), nullptr);
    // The sub-dialog exists at first; its message and its closing come with the events processed
    // here.
    QCoreApplication::processEvents();
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    const KxQuestion& asked = m_feedback.Questions().front().question;
    EXPECT_EQ(asked.textId, 24843u);
    EXPECT_EQ(asked.helpId, 24840u);
    EXPECT_EQ(asked.picture, 1085u);
    EXPECT_EQ(asked.Message().count(QStringLiteral("Raumgeraden")), 2);
    EXPECT_EQ(line->GetFromObjectDialog(), nullptr);
    // The fields of the line keep what they had when no object could be taken.
    EXPECT_EQ(Value(L::kEast), 1000.0);
}

TEST_F(KxFromO3DDialogTest, AnEndShiftedBeforeTheStartIsRefusedWith24842)
{
    auto* line = Open<Line>(-1);
    KxFromO3DDialog* sub = OpenFrom(line);
    ASSERT_NE(sub, nullptr);
    // The pillar is 3 m long: 3 - 2 - 1.5 = -0.5 m, so the end would lie before the start.
    sub->SetDlgItemText(F::kOriginShift, QStringLiteral("2"));
    sub->SetDlgItemText(F::kEndShift, QStringLiteral("-1.5"));
    sub->OnOK();
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions().front().question.textId, 24842u);
    // The sub-dialog stays open for a correction and, as the last check shows, hands out no values
    // while the shifts are impossible.
    EXPECT_EQ(line->GetFromObjectDialog(), sub);
    QString texts[5];
    EXPECT_EQ(sub->GetBaseTexts(texts), 0);
}

TEST_F(KxEdit3DDialogTest, EachObjectOfTheSampleJobComesBackUnchangedThroughItsDialog)
{
    const QString sample = kxtest::DataPath(QStringLiteral("../../../data/samples/Musterhausen/Musterhausen.O"));
    ASSERT_EQ(m_objects->LoadFile(sample, m_feedback), 1);
    // The wall, the yard and its shaft, the pillar, the target sphere and the axis.
    const std::int64_t sampleObjects = 6;
    ASSERT_EQ(m_objects->GetCount(), sampleObjects);
    const KxO3DPrecision precision = m_objects->GetPrecision();
    for (std::int64_t i = 0; i < sampleObjects; ++i) {
        // A copy from before the dialog, because OK may replace the stored object.
        const std::unique_ptr<KxObject3D> before = m_objects->CopyObject3D(i);
        // Arg 0 with an index opens the dialog that fits the object, so the loop covers the
        // different kinds of the sample.
        m_dialog.reset(kxo3ddialogs::RunEditDialog(&m_host, m_project.base(), *m_objects, 0, i));
        ASSERT_NE(m_dialog, nullptr) << i;
        m_dialog->OnOK();
        // The host counts on over the loop: one end for each object confirmed.
        EXPECT_EQ(m_host.ended, int(i) + 1);
        ASSERT_EQ(m_objects->GetCount(), sampleObjects);
        // Shown to the decimals of their classes and taken back, the values stay within the tolerances: no change.
        EXPECT_EQ(m_objects->GetObject3D(i)->IsEqual(*before, precision), 1) << before->GetName().toStdString();
        // An object confirmed without a change must not leave an undo step; otherwise just looking
        // at it would alter the undo history.
        EXPECT_EQ(m_project->GetUndoMemory()->CanUndo(), 0) << before->GetName().toStdString();
    }
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
}

TEST_F(KxEdit3DDialogTest, ANewObjectSavesItsSettingsOnOKAndAnEditedOneOrACancelledOneDoesNot)
{
    // A program with its settings in a temporary folder.
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    KxCoreApp app;
    kxw::Wnd mainWindow;
    mainWindow.Create(new QWidget);
    app.SetMainWnd(&mainWindow);
    // Sets up the services on the temporary folder. Without them there is no store to read the
    // settings from, so the test stops here if this fails.
    ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
    KxPersistence* persist = KxServices::Get().GetPersist();
    ASSERT_NE(persist, nullptr);
    KxStoredSettings settings(QStringLiteral("Edit3DlineDialog"), {{QStringLiteral("NAME"), QStringLiteral("")}}, {});
    // Starts from an empty stored name, so a value left by an earlier run cannot pass for one
    // saved here.
    settings.Reset();
    // Reads the name straight from the store, independent of what a dialog shows.
    const auto stored = [persist] {
        QString name;
        persist->LoadKey(1, QStringLiteral("Edit3DlineDialog"), QStringLiteral("NAME"), &name);
        return name;
    };
    Open<Line>(-1);
    Type(L::kName, QStringLiteral("ABGEBROCHEN"));
    m_dialog->OnCancel();
    // Cancel throws away the name typed and leaves the stored one empty.
    EXPECT_EQ(stored(), QString());
    Open<Line>(-1);
    Type(L::kName, QStringLiteral("KANTE"));
    m_dialog->OnOK();
    EXPECT_EQ(stored(), QStringLiteral("KANTE"));
    ASSERT_EQ(m_objects->GetCount(), 1);
    Open<Line>(std::int64_t(0));
    EXPECT_EQ(Text(L::kName), QStringLiteral("KANTE"));
    Type(L::kName, QStringLiteral("KANTE-2"));
    m_dialog->OnOK();
    EXPECT_EQ(m_objects->GetName(0), QStringLiteral("KANTE-2"));
    // The object has its new name, but the stored default stays "KANTE": settings are saved for
    // new objects and not when a stored one is edited.
    EXPECT_EQ(stored(), QStringLiteral("KANTE"));
    // The dialog must release its settings section before the old settings are put back.
    m_dialog.reset();
    settings.Restore();
    // mainWindow is destroyed before app, so the application must drop its pointer to it first.
    app.SetMainWnd(nullptr);
}
} // namespace kxedit3ddialogtest
