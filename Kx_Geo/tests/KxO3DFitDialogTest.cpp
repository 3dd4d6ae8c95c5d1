// The best-fit dialogs of planes and spheres offscreen: which points they list, the residual column against
// scipy's least_squares (tests/data/objects3d/offset_fits_reference.py), the messages of too few and too many
// points, Ctrl and a click toggling a tick, a change of the list discarding the result, and OK storing the object
// (and the sphere's centre point) as one undo step.

#include "objects3d/ui/KxBestFitCylindDialog.h"
#include "objects3d/ui/KxBestFitLineDialog.h"
#include "objects3d/ui/KxBestFitPlaneDialog.h"
#include "objects3d/ui/KxBestFitSphereDialog.h"
#include "objects3d/ui/KxSpatialCircleDialog.h"

#include "KxO3DDialogFixture.h"
#include "KxO3DOracle.h"
#include "tests/KxRecordingReports.h"
#include "api/KxProject.h"
#include "facade/KxObjects3DFacade.h"
#include "list/ui/KxListCtrl.h"
#include "api/KxGeoO3Dline.h"
#include "objects3d/KxO3DCylinderStart.h"
#include "objects3d/KxO3Dcircle.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/KxO3Dsphere.h"
#include "objects3d/ui/KxO3DTaskDialogs.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxNumbers.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace kxo3dfitdialogtest
{
// Handed to kxo3dtest::Oracle as its third argument, so that points, residuals, normal, centre and
// radius are read from the same set of reference numbers.
const QString kFile = QStringLiteral("objects3d/offset_fits_reference.txt");

/// The residual formatting of the frame, reachable from the test.
class PlaneDialog : public KxBestFitPlaneDialog
{
public:
    using KxBestFitPlaneDialog::KxBestFitPlaneDialog;
    // Calling the formatting directly lets a test choose values just inside, on and beyond the
    // tolerance, which a real fit would not deliver on demand.
    QString Shown(double value) const { return FormatResidual(value); }
};

// Drives one fit dialog at a time. The usual path is AddFixture, Open, TypeFixture, a click on
// kCompute, a look at GetResult and the list, then a click on IDOK. The project, the host, the
// recorded feedback and the object list come from the base fixture, so whatever a test stores or
// selects is still there when it opens a second dialog.
class KxO3DFitDialogTest : public KxO3DDialogFixture
{
protected:
    // The key state is a singleton that outlives the test. Without the reset a test that ends
    // early with Ctrl held down would hand the pressed key to the next one.
    void TearDown() override
    {
        m_dialog.reset();
        kxw::KeyState::Instance().Reset();
        QCoreApplication::processEvents();
    }
    /// The fixture's points as "P1", "P2", ... with their offsets and weights kept for the list.
    void AddFixture(const QString& label)
    {
        // The reference numbers come as one flat list, five to a point: three coordinates, the
        // offset and the weight.
        const std::vector<double> flat = kxo3dtest::Oracle(label + QStringLiteral(" points"), 0, kFile);
        // Comparing i + 4 with the size, instead of subtracting from an unsigned size, copes with
        // an empty list and drops an incomplete last group. The index also gives the name: i = 0
        // makes P1, i = 5 makes P2, i = 125 makes P26.
        for (std::size_t i = 0; i + 4 < flat.size(); i += 5) {
            AddPoint(QStringLiteral("P%1").arg(i / 5 + 1), flat[i], flat[i + 1], flat[i + 2]);
            m_offsets.push_back(flat[i + 3]);
            m_weights.push_back(flat[i + 4]);
        }
        m_project.CountStorePoints();
    }
    // The default validity 7 is a point with all three coordinates. The tests pass 3, which lacks
    // the bit of value 4, for a point without height.
    void AddPoint(const QString& name, double x, double y, double z, unsigned validity = 7)
    {
        int mode = 0;
        // utf16() points into the string's own buffer, so name has to stay alive and unchanged
        // during the call; the cast only changes the character type of the pointer.
        m_project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), validity, x, y, z,
                                             nullptr, nullptr, -1, &mode, 1);
    }
    template <class D> D* Open()
    {
        // The old dialog has to go before the new one is built. Leaving this to the reset further
        // down would have two dialogs on the same host and project for a while.
        m_dialog.reset();
        auto* dialog = new D(&m_host, m_project.base());
        // The feedback is set before the events run, so a message raised while the dialog handles
        // them is recorded in m_feedback.
        dialog->SetFeedback(m_feedback);
        dialog->GetWidget()->activateWindow();
        QCoreApplication::processEvents();
        // From here on m_dialog owns the dialog. The returned pointer is only borrowed and ends
        // with the next Open or reset.
        m_dialog.reset(dialog);
        return dialog;
    }
    // Dereferences without a check, as List does, so a test has to open a dialog first.
    KxO3DFitDialog& Dialog() const { return *m_dialog; }
    KxListCtrl& List() const { return *m_dialog->GetList(); }
    /// The row of the point named so.
    int Row(const QString& name) const
    {
        // Looks the row up anew on each call because sorting, deleting and new points move the
        // rows. Of two points with the same name the upper row is found.
        for (int row = 0; row < List().GetItemCount(); ++row)
            if (List().GetItemText(row, 0).trimmed() == name) return row;
        return -1;
    }
    /// The fixture's offsets typed into the list and its weights as ticks.
    void TypeFixture()
    {
        // Goes by name and not by row number, so it also works on a list sorted another way. It
        // needs AddFixture before it: without stored offsets the loop does nothing.
        for (std::size_t i = 0; i < m_offsets.size(); ++i) {
            const int row = Row(QStringLiteral("P%1").arg(i + 1));
            // A failed ASSERT leaves only this helper; the calling test carries on with a partly
            // filled list.
            ASSERT_GE(row, 0);
            List().SetItemText(row, 1, QString::number(m_offsets[i], 'f', 4));
            // The weight serves only as a switch: above zero ticks the row, zero unticks it. In
            // the plane fixture this leaves 25 of 26 points ticked, with P26 out.
            List().SetCheck(row, m_weights[i] > 0.0 ? 1 : 0);
        }
        // Told once after the last row, so the dialog takes in the offsets and ticks together.
        Dialog().OnListChanged();
    }
    // The text ids in the order in which they were put to the user, so a test can compare the
    // whole sequence at once.
    std::vector<unsigned> Messages() const
    {
        std::vector<unsigned> ids;
        for (const auto& asked : m_feedback.Questions()) ids.push_back(asked.question.textId);
        return ids;
    }

    // Being a member of the derived class, it is destroyed before the host and project of the base
    // fixture that the dialog was given.
    std::unique_ptr<KxO3DFitDialog> m_dialog;
    // Parallel lists: entry i of both belongs to the point P(i + 1).
    std::vector<double> m_offsets, m_weights;
};

TEST_F(KxO3DFitDialogTest, ThePlaneListsEveryFullPointAndShowsTheResidualsOfLeastSquares)
{
    AddFixture(QStringLiteral("plane"));
    AddPoint(QStringLiteral("FLAT"), 1250.0, 870.0, 0.0, 3);
    Open<KxBestFitPlaneDialog>();
    // 26 fixture points plus FLAT make 27 in the project, of which the one with validity 3 is left
    // out.
    ASSERT_EQ(List().GetItemCount(), 26) << "the point without height is not listed";
    // Sorted as plain text, P10 would follow P1; the second row being P2 shows that the number in
    // the name counts.
    EXPECT_EQ(List().GetItemText(1, 0).trimmed(), QStringLiteral("P2")) << "name order, not text order";
    EXPECT_EQ(Dialog().GetCheckedCount(), 26);
    TypeFixture();
    EXPECT_EQ(Dialog().GetCheckedCount(), 25);
    Click(Dialog(), KxO3DFitDialog::kCompute);
    ASSERT_NE(Dialog().GetResult(), nullptr);
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
    const std::vector<double> residuals = kxo3dtest::Oracle(QStringLiteral("plane residuals"), 0, kFile);
    ASSERT_EQ(residuals.size(), 26u);
    for (int i = 0; i < 25; ++i) {
        const QString shown = List().GetItemText(Row(QStringLiteral("P%1").arg(i + 1)), 2);
        // The residual is read back from the shown text, which is rounded, so the bound has to
        // leave room for the rounding of the display and not just for a difference between the two
        // fits.
        EXPECT_NEAR(GetDouble(shown, 0, 0, 1), residuals[i], 0.0006) << shown.toStdString();
    }
    // The unticked point took no part in the fit and gets a question mark instead of a number,
    // which is why the loop above stops at P25.
    EXPECT_EQ(List().GetItemText(Row(QStringLiteral("P26")), 2), QStringLiteral("?"));
    EXPECT_FALSE(Dialog().GetDlgItemText(KxBestFitPlaneDialog::kBearing).isEmpty());
    // The project stays locked while the dialog is open, even after a computation. The check after
    // OK shows that closing releases it.
    EXPECT_EQ(ProjectLocked(), 1);
    Dialog().SetDlgItemText(KxBestFitPlaneDialog::kName, QStringLiteral("WAND"));
    Click(Dialog(), IDOK);
    ASSERT_EQ(m_objects->GetCount(), 1);
    EXPECT_EQ(m_objects->GetName(0), QStringLiteral("WAND"));
    EXPECT_EQ(m_objects->GetType(0), KxObject3D::kPlane);
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_EQ(ProjectLocked(), 0);
    m_project.Undo();
    EXPECT_EQ(m_objects->GetCount(), 0) << "one undo step";
}

/// The fixture's residuals by point name against scipy's, "?" on P26 (not ticked) and on OFF when it is listed.
void ExpectFixtureResiduals(const std::function<int(const QString&)>& row, KxListCtrl& list, const char* route)
{
    // Shared by the routes of the next test. The row lookup comes in as a function because each
    // call must see the order the list has at that moment; route only labels a failure.
    const std::vector<double> residuals = kxo3dtest::Oracle(QStringLiteral("plane residuals"), 0, kFile);
    ASSERT_EQ(residuals.size(), 26u);
    for (int i = 0; i < 25; ++i) {
        const QString shown = list.GetItemText(row(QStringLiteral("P%1").arg(i + 1)), 2);
        EXPECT_NEAR(GetDouble(shown, 0, 0, 1), residuals[std::size_t(i)], 0.0006)
            << route << ": P" << i + 1 << " shows " << shown.toStdString();
    }
    EXPECT_EQ(list.GetItemText(row(QStringLiteral("P26")), 2), QStringLiteral("?")) << route;
    // The route that deletes OFF leaves no such row and the lookup gives -1, so the check applies
    // only where the point is still listed.
    const int off = row(QStringLiteral("OFF"));
    if (off >= 0) EXPECT_EQ(list.GetItemText(off, 2), QStringLiteral("?")) << route;
}

// Each route ends in the same state, the fixture's offsets and ticks without OFF, and must
// therefore give the same plane. The routes call no OnListChanged after their last change, so the
// computation has to read ticks, offsets and row order from the list itself and not from something
// kept from the earlier run.
TEST_F(KxO3DFitDialogTest, TheComputationTakesTheListAsItStandsAfterEveryChangeOfIt)
{
    // A point 5 m off the fixture's plane: taken along by mistake it turns the plane away from scipy's.
    AddFixture(QStringLiteral("plane"));
    AddPoint(QStringLiteral("OFF"), 1250.0, 870.0, 40.0);
    m_project.CountStorePoints();
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("PointOffset.LDX"));
    Open<KxBestFitPlaneDialog>();
    TypeFixture();
    List().SetCheck(Row(QStringLiteral("OFF")), 0);
    // Written after OFF was unticked, so the file carries the offsets as well as the ticks that
    // the loading route needs.
    List().ExportList(file);
    struct Case
    {
        const char* route;
        std::function<void()> change;
    };
    const auto compute = [this] { Click(Dialog(), KxO3DFitDialog::kCompute); };
    const Case cases[] = {
        {"OFF unticked after a computation",
         [&] {
             TypeFixture();
             compute();
             List().SetCheck(Row(QStringLiteral("OFF")), 0);
         }},
        {"OFF deleted after a computation",
         [&] {
             TypeFixture();
             compute();
             ASSERT_EQ(List().DeleteItem(Row(QStringLiteral("OFF"))), 1);
         }},
        {"offsets and ticks loaded from the list data file after a computation",
         [&] {
             // Nothing is typed on this route. The first computation runs with the list as it was
             // opened, OFF included, and every offset and tick of the second one has to come from
             // the file.
             compute();
             List().ImportList(file);
         }},
        {"offsets typed, then the rows sorted by them",
         [&] {
             TypeFixture();
             List().SetCheck(Row(QStringLiteral("OFF")), 0);
             List().Sort(1);
         }},
        {"rows sorted against the name order, then offsets typed",
         [&] {
             List().Sort(0);
             List().Sort(0);
             // Typing after the sorting shows that an offset goes with the point of its row and
             // not with the row's place in the list.
             TypeFixture();
             List().SetCheck(Row(QStringLiteral("OFF")), 0);
         }},
    };
    for (const Case& c : cases) {
        // A new dialog for each route, so no ticks, offsets or sorting carry over from the one
        // before.
        Open<KxBestFitPlaneDialog>();
        c.change();
        // 27 rows less OFF and P26 make 25. Where OFF was deleted, it is 26 rows less P26, which
        // gives the same count.
        EXPECT_EQ(Dialog().GetCheckedCount(), 25) << c.route;
        compute();
        ASSERT_NE(Dialog().GetResult(), nullptr) << c.route;
        const auto* plane = dynamic_cast<const KxO3Dplane*>(Dialog().GetResult());
        ASSERT_NE(plane, nullptr);
        const std::vector<double> normal = kxo3dtest::Oracle(QStringLiteral("plane normal"), 0, kFile);
        double shown[3];
        plane->GetMainVector(shown);
        // Compared component by component and with sign: a normal pointing the opposite way would
        // fail just as a tilted one would.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(shown[k], normal[std::size_t(k)], 1e-8) << c.route;
        ExpectFixtureResiduals([this](const QString& name) { return Row(name); }, List(), c.route);
        // Sorted after the computation, every row keeps its own residual.
        List().Sort(2);
        ExpectFixtureResiduals([this](const QString& name) { return Row(name); }, List(), c.route);
    }
}

TEST_F(KxO3DFitDialogTest, ChangingTheListDiscardsTheResultAndOKWithoutOneBeeps)
{
    AddFixture(QStringLiteral("plane"));
    Open<KxBestFitPlaneDialog>();
    Click(Dialog(), KxO3DFitDialog::kCompute);
    ASSERT_NE(Dialog().GetResult(), nullptr);
    // Read before the tick changes, to prove later that the old residual text is still standing
    // although the result is gone.
    const QString before = List().GetItemText(0, 2);
    List().SetCheck(0, 0);
    Dialog().OnListChanged();
    EXPECT_EQ(Dialog().GetResult(), nullptr);
    EXPECT_EQ(List().GetItemText(0, 2), before) << "the residuals stay until the next computation";
    EXPECT_FALSE(Dialog().GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_TRUE(Dialog().GetDlgItem(KxO3DFitDialog::kCompute)->IsWindowEnabled());
    // Created just before the click, so it counts only the beep of this OK.
    kxw::RecordingBeep beep;
    // The click reaches the dialog although the button is shown as disabled. Without a result OK
    // must only beep: nothing stored and the task not ended.
    Click(Dialog(), IDOK);
    EXPECT_EQ(beep.Count(), 1);
    EXPECT_EQ(m_objects->GetCount(), 0);
    EXPECT_EQ(m_host.ended, 0);
}

TEST_F(KxO3DFitDialogTest, CtrlAndAClickToggleATickAndAPointNotListedChangesNothing)
{
    AddFixture(QStringLiteral("plane"));
    AddPoint(QStringLiteral("FLAT"), 1250.0, 870.0, 0.0, 3);
    Open<KxBestFitPlaneDialog>();
    // CatchPoint takes the index of the point in the project, while the tick is read by the row in
    // the list. The two numbers need not agree.
    const std::int64_t p3 = m_project->GetPointIndex(QStringLiteral("P3"), nullptr);
    const int row = Row(QStringLiteral("P3"));
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    // The count goes from 26 to 25 with the first click and back to 26 with the second. The return
    // value is 1 for a listed point and, as checked below with FLAT, for an unlisted one too.
    EXPECT_EQ(Dialog().CatchPoint(p3), 1);
    EXPECT_EQ(List().GetCheck(row), 0);
    EXPECT_EQ(Dialog().GetCheckedCount(), 25);
    Dialog().CatchPoint(p3);
    EXPECT_EQ(List().GetCheck(row), 1);
    EXPECT_EQ(Dialog().CatchPoint(m_project->GetPointIndex(QStringLiteral("FLAT"), nullptr)), 1);
    EXPECT_EQ(Dialog().GetCheckedCount(), 26);
    // With Ctrl released the same call must leave the tick alone and only move the current row.
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);
    Dialog().CatchPoint(p3);
    EXPECT_EQ(List().GetCheck(row), 1) << "a click alone only makes the row current";
    EXPECT_EQ(List().GetCurSel(), row);
}

TEST_F(KxO3DFitDialogTest, TooFewTickedPointsAreToldWithTheKindsMinimum)
{
    AddFixture(QStringLiteral("plane"));
    Open<KxBestFitPlaneDialog>();
    // Rows 0 and 1 stay ticked, which is one point fewer than a plane needs.
    for (int row = 2; row < List().GetItemCount(); ++row) List().SetCheck(row, 0);
    Dialog().OnListChanged();
    Click(Dialog(), KxO3DFitDialog::kCompute);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, 24658u);
    EXPECT_NE(m_feedback.Messages()[0].indexOf(QStringLiteral("mindesten 3 Punkte")), -1);
    EXPECT_EQ(Dialog().GetResult(), nullptr);
}

TEST_F(KxO3DFitDialogTest, TwoSelectedPointsMakeThePlaneListAllItsPoints)
{
    AddFixture(QStringLiteral("plane"));
    // Two selected points cannot make a plane, so the selection is passed over and all 26 are
    // listed. With the third one the selection is enough and replaces the full list.
    m_project->SetPointSel(0, 1);
    m_project->SetPointSel(1, 1);
    Open<KxBestFitPlaneDialog>();
    EXPECT_EQ(List().GetItemCount(), 26);
    m_project->SetPointSel(2, 1);
    Open<KxBestFitPlaneDialog>();
    EXPECT_EQ(List().GetItemCount(), 3) << "three selected points are the plane's";
}

TEST_F(KxO3DFitDialogTest, AProjectOfMoreThan5000PointsWithoutSelectionIsToldOnceAndCloses)
{
    struct Case
    {
        int points;
        int listed;
        std::vector<unsigned> messages;
        int ended;
    };
    // The limit lies between the first two cases: 5000 points are listed without a word, 5001 give
    // an empty list, one message and the end of the task. With two points the rows are filled, but
    // the message of too few follows and the task ends as well.
    const Case cases[] = {{5000, 5000, {}, 0}, {5001, 0, {24675u}, 1}, {2, 2, {24657u}, 1}};
    for (const Case& c : cases) {
        // Each case has its own project, host and feedback, so point counts, messages and the
        // ended counter start from nothing.
        KxTestProject project;
        for (int i = 0; i < c.points; ++i) {
            int mode = 0;
            const QString name = QStringLiteral("N%1").arg(i);
            project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 7, i, 2.0 * i,
                                               std::sin(i), nullptr, nullptr, -1, &mode, 1);
        }
        project.CountStorePoints();
        KxTaskEndHost host;
        host.Create(new QWidget);
        KxRecordingFeedback feedback;
        auto dialog = std::make_unique<KxBestFitPlaneDialog>(&host, project.base());
        dialog->SetFeedback(feedback);
        // The list, the messages and the end of the task are looked at only after the pending
        // events have run.
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog->GetList()->GetItemCount(), c.listed) << c.points;
        std::vector<unsigned> told;
        for (const auto& asked : feedback.Questions()) told.push_back(asked.question.textId);
        EXPECT_EQ(told, c.messages) << c.points;
        EXPECT_EQ(host.ended, c.ended) << c.points;
        if (c.points == 5001) EXPECT_NE(feedback.Messages()[0].indexOf(QStringLiteral("5001 Punkte")), -1);
        // The dialog goes first and the remaining events are handled while its host and project
        // still exist; both leave scope at the end of the loop body.
        dialog.reset();
        QCoreApplication::processEvents();
    }
}

TEST_F(KxO3DFitDialogTest, ResidualsWithinTheToleranceBelowZeroShowAsZero)
{
    AddFixture(QStringLiteral("plane"));
    PlaneDialog* dialog = Open<PlaneDialog>();
    const KxO3DPrecision precision = m_objects->GetPrecision();
    // Asserted first because the values below are chosen around this tolerance and would prove
    // nothing with another one.
    ASSERT_DOUBLE_EQ(precision.tolerances[2], 5e-5);
    const QString zero = FormatDouble(0.0, precision.decimals[2] - 1);
    // Without the rule a small negative residual could be shown as a zero with a minus sign.
    // -0.00003 lies inside the tolerance and -0.00005 on its edge, and both must read as plain
    // zero; -0.0006 is beyond it and keeps its sign.
    EXPECT_EQ(dialog->Shown(-0.00003), zero);
    EXPECT_EQ(dialog->Shown(-0.00005), zero);
    EXPECT_EQ(dialog->Shown(-0.0006), FormatDouble(-0.0006, precision.decimals[2] - 1));
    EXPECT_EQ(dialog->Shown(0.00003), zero);
}

TEST_F(KxO3DFitDialogTest, TheSphereAndItsCentrePointAreOneUndoStep)
{
    AddFixture(QStringLiteral("sphere"));
    Open<KxBestFitSphereDialog>();
    TypeFixture();
    Click(Dialog(), KxO3DFitDialog::kCompute);
    const auto* sphere = dynamic_cast<const KxO3Dsphere*>(Dialog().GetResult());
    ASSERT_NE(sphere, nullptr);
    const std::vector<double> centre = kxo3dtest::Oracle(QStringLiteral("sphere centre"), 0, kFile);
    // Copied out of the result before OK, so the later comparison with the stored point does not
    // depend on what becomes of the dialog's object.
    double fitted[3];
    sphere->GetCenter(fitted);
    // The dialog's iteration ends at the suite's distance tolerance.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(fitted[c], centre[c], 1e-4);
    // CheckDlgButton sets the box and the click lets the dialog react to it. The name of the
    // centre point is entered only after that.
    Dialog().CheckDlgButton(KxBestFitSphereDialog::kCentre, 1);
    Click(Dialog(), KxBestFitSphereDialog::kCentre);
    Dialog().SetDlgItemText(KxBestFitSphereDialog::kCentreName, QStringLiteral("KM1"));
    const std::int64_t before = m_project->GetPointCount();
    Click(Dialog(), IDOK);
    ASSERT_EQ(m_objects->GetCount(), 1);
    ASSERT_EQ(m_project->GetPointCount(), before + 1);
    const std::int64_t added = m_project->GetPointIndex(QStringLiteral("KM1"), nullptr);
    ASSERT_GE(added, 0);
    EXPECT_NEAR(m_project->GetPoint3D(added).x, fitted[0], 1e-9);
    EXPECT_NEAR(m_project->GetPoint3D(added).z, fitted[2], 1e-9);
    // A single Undo has to take back both the sphere and its centre point; two separate steps
    // would leave one of them behind.
    m_project.Undo();
    EXPECT_EQ(m_objects->GetCount(), 0);
    EXPECT_EQ(m_project->GetPointCount(), before);
}

TEST_F(KxO3DFitDialogTest, AGivenSphereRadiusMustExceedZeroAndTypingItDiscardsTheResult)
{
    AddFixture(QStringLiteral("sphere"));
    Open<KxBestFitSphereDialog>();
    Dialog().CheckDlgButton(KxBestFitSphereDialog::kFixed, 1);
    Click(Dialog(), KxBestFitSphereDialog::kFixed);
    // Zero is the edge of what is refused: the message comes, there is no result, and the dialog
    // stays usable for the next value.
    Dialog().SetDlgItemText(KxBestFitSphereDialog::kFixedValue, QStringLiteral("0"));
    Click(Dialog(), KxO3DFitDialog::kCompute);
    EXPECT_EQ(Messages(), std::vector<unsigned>{24663u});
    EXPECT_EQ(Dialog().GetResult(), nullptr);
    Dialog().SetDlgItemText(KxBestFitSphereDialog::kFixedValue, QStringLiteral("0.8"));
    Click(Dialog(), KxO3DFitDialog::kCompute);
    const auto* sphere = dynamic_cast<const KxO3Dsphere*>(Dialog().GetResult());
    ASSERT_NE(sphere, nullptr);
    // A given radius is held and not estimated, so it must come back as typed and not merely close
    // to it.
    EXPECT_DOUBLE_EQ(sphere->GetRadius(), 0.8);
    // Setting the text is enough to discard the result; no click and no OnListChanged is involved.
    Dialog().SetDlgItemText(KxBestFitSphereDialog::kFixedValue, QStringLiteral("0.85"));
    EXPECT_EQ(Dialog().GetResult(), nullptr);
    EXPECT_TRUE(Dialog().GetDlgItem(IDOK)->IsWindowEnabled()) << "the sphere's OK stays enabled and beeps";
}

TEST_F(KxO3DFitDialogTest, TheStartersOfPlaneAndSphereOpenTheirDialogs)
{
    AddFixture(QStringLiteral("sphere"));
    for (const char* function : {"RunBestFitPlaneDialog", "RunBestFitSphereDialog"}) {
        m_dialog.reset();
        KxTaskDialog* dialog = kxo3ddialogs::RunBestFitDialog(QString::fromLatin1(function), &m_host, m_project.base());
        ASSERT_NE(dialog, nullptr) << function;
        // The starter hands back the general dialog type. Ownership passes to m_dialog through the
        // cast, and a dialog of another kind would turn up as null in the following check.
        m_dialog.reset(dynamic_cast<KxO3DFitDialog*>(dialog));
        ASSERT_TRUE(m_dialog) << function;
        EXPECT_EQ(List().GetItemCount(), 21) << function;
    }
}
} // namespace kxo3dfitdialogtest

namespace kxo3dfitdialogtest
{
/// Twelve points on the vertical cylinder of radius 0.5 about (100, 200), from height 10 to 12.
void AddCylinderPoints(const std::function<void(const QString&, double, double, double)>& add)
{
    for (int i = 0; i < 12; ++i) {
        // The sine goes to the first and the cosine to the second coordinate, so the angle runs
        // from the second axis towards the first. i = 0 gives (100, 200.5, 10); i = 4 gives the
        // angle 2.1 and again height 10. The last angle is 5.7, short of a full turn, so no two
        // points share a direction.
        const double angle = 0.5 * i + 0.1 * (i % 3);
        add(QStringLiteral("Z%1").arg(i + 1), 100.0 + 0.5 * std::sin(angle), 200.0 + 0.5 * std::cos(angle),
            10.0 + (i % 4) * 0.6);
    }
}

class KxO3DFitDialogKindsTest : public KxO3DFitDialogTest
{
protected:
    // Adds points only and stores no offsets or weights, so the tests with these points compute
    // with the list as it was opened.
    void AddCylinder()
    {
        AddCylinderPoints([this](const QString& name, double x, double y, double z) { AddPoint(name, x, y, z); });
        m_project.CountStorePoints();
    }
};

TEST_F(KxO3DFitDialogKindsTest, ACancelledCylinderStartIsAFailedFitAndAConfirmedOneFindsTheCylinder)
{
    AddCylinder();
    Open<KxBestFitCylindDialog>();
    // The dialog puts the start values of the cylinder to the feedback as a decision. Marking them
    // cancelled and answering false stands for a user who breaks off, which must end in a message
    // and no result.
    m_feedback.DecideWith([](KxDecision& decision) {
        if (auto* start = dynamic_cast<KxO3DCylinderStart*>(&decision)) start->cancelled = true;
        return false;
    });
    Click(Dialog(), KxO3DFitDialog::kCompute);
    EXPECT_EQ(Messages(), std::vector<unsigned>{24761u});
    EXPECT_EQ(Dialog().GetResult(), nullptr);
    kxw::RecordingBeep beep;
    Click(Dialog(), IDOK);
    EXPECT_EQ(beep.Count(), 0) << "the cylinder's OK without result does nothing";
    EXPECT_EQ(m_host.ended, 0);
    // From now on each decision is confirmed, so the second computation runs on the proposed start
    // values.
    m_feedback.DecideWith([](KxDecision&) { return true; });
    Click(Dialog(), KxO3DFitDialog::kCompute);
    const auto* cylinder = dynamic_cast<const KxO3Dcylinder*>(Dialog().GetResult());
    ASSERT_NE(cylinder, nullptr);
    EXPECT_NEAR(cylinder->GetRadius(), 0.5, 1e-6);
    double params[5];
    cylinder->GetBaseParameters(params);
    // Kept as the value before any turning, since the same cylinder object is read again after
    // each click on kReverse.
    const double zenith = params[4];
    for (int row = 0; row < List().GetItemCount(); ++row)
        EXPECT_NEAR(GetDouble(List().GetItemText(row, 2), 0, 0, 1), 0.0, 1e-3);
    // Turning the axis twice gives the first direction back.
    Dialog().CheckDlgButton(KxO3DFitDialog::kReverse, 1);
    Click(Dialog(), KxO3DFitDialog::kReverse);
    cylinder->GetBaseParameters(params);
    // Angles are in gon, where a half turn is 200: an axis with zenith angle 0 comes out at 200
    // when it is reversed.
    EXPECT_NEAR(params[4], 200.0 - zenith, 1e-9);
    Click(Dialog(), KxO3DFitDialog::kReverse);
    cylinder->GetBaseParameters(params);
    EXPECT_NEAR(params[4], zenith, 1e-9);
    Click(Dialog(), IDOK);
    ASSERT_EQ(m_objects->GetCount(), 1);
    EXPECT_EQ(m_objects->GetType(0), KxObject3D::kCylinder);
}

TEST_F(KxO3DFitDialogKindsTest, TwoSelectedPointsMakeTheLineAndItsListNeedsNoStoring)
{
    AddPoint(QStringLiteral("A"), 10.0, 20.0, 5.0);
    AddPoint(QStringLiteral("B"), 13.0, 24.0, 6.0);
    AddPoint(QStringLiteral("C"), 50.0, 20.0, 5.0);
    m_project.CountStorePoints();
    // Only A and B are selected. C lies far off and would show up in the row count and the length
    // if it were taken along.
    m_project->SetPointSel(0, 1);
    m_project->SetPointSel(1, 1);
    Open<KxBestFitLineDialog>();
    ASSERT_EQ(List().GetItemCount(), 2);
    Click(Dialog(), KxO3DFitDialog::kCompute);
    const auto* line = dynamic_cast<const KxO3Dline*>(Dialog().GetResult());
    ASSERT_NE(line, nullptr);
    // From A to B the differences are 3, 4 and 1, so the length is the root of 9 + 16 + 1 = 26.
    EXPECT_NEAR(line->GetLength(), std::sqrt(26.0), 1e-9);
    EXPECT_EQ(List().GetItemText(0, 1), FormatDouble(0.0, m_objects->GetPrecision().decimals[2] - 1));
    // With storing switched off OK still ends the task, but the object list stays empty.
    Dialog().CheckDlgButton(KxBestFitLineDialog::kStore, 0);
    Click(Dialog(), IDOK);
    EXPECT_EQ(m_objects->GetCount(), 0);
    EXPECT_EQ(m_host.ended, 1);
}

TEST_F(KxO3DFitDialogKindsTest, TheFittedLineShowsItsWayByAnArrowheadThatTurnsWithIt)
{
    AddPoint(QStringLiteral("A"), 10.0, 20.0, 5.0);
    AddPoint(QStringLiteral("B"), 13.0, 24.0, 6.0);
    m_project.CountStorePoints();
    m_project->SetPointSel(0, 1);
    m_project->SetPointSel(1, 1);
    Open<KxBestFitLineDialog>();
    Click(Dialog(), KxO3DFitDialog::kCompute);
    ASSERT_NE(Dialog().GetResult(), nullptr);
    // 10 pixels a metre, north up from 100 m: A at (100, 800), B at (130, 760), 50 pixels apart; the head of a size
    // unit 2 is 10 pixels long, its tip the drawn end.
    const auto headOf = [this] {
        // Draws the dialog afresh on each call. Anything but exactly one polygon gives an empty
        // one, so the size check in the test catches a missing head as well as a second one.
        kxw::RecordingDC dc;
        Dialog().Draw(&dc, 10.0, 0.0, 10.0, 100.0, 0x0000FF, 2.0);
        const auto heads = dc.OpsOf(kxw::RecordingDC::Op::Polygon);
        return heads.size() == 1 ? heads.front().points : QPolygon();
    };
    const QPolygon forward = headOf();
    ASSERT_EQ(forward.size(), 3);
    EXPECT_EQ(forward[0], QPoint(130, 760));
    // Point 0 is the tip. Half the summed differences of the other two corners is the vector from
    // the tip to the middle of the base, and its length is the length of the head. One pixel of
    // slack covers the rounding to whole pixels.
    EXPECT_NEAR(std::hypot(forward[1].x() - 130.0 + forward[2].x() - 130.0,
                           forward[1].y() - 760.0 + forward[2].y() - 760.0) / 2.0,
                10.0, 1.0);
    // The turn acts on the fitted line at once, without another computation, so the next drawing
    // must already have its tip at the other end.
    Click(Dialog(), KxO3DFitDialog::kReverse);
    const QPolygon back = headOf();
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(back[0], QPoint(100, 800)) << "turned round, the line ends at A";
}

TEST_F(KxO3DFitDialogKindsTest, ACircleMeasuredWithASphereTargetStoresPlaneCentreAndCircleAsOneStep)
{
    AddFixture(QStringLiteral("circle"));
    Open<KxSpatialCircleDialog>();
    ASSERT_EQ(List().GetItemCount(), 16);
    Dialog().SetDlgItemText(KxSpatialCircleDialog::kSphereRadius, QStringLiteral("0.05"));
    Click(Dialog(), KxO3DFitDialog::kCompute);
    const auto* circle = dynamic_cast<const KxO3Dcircle*>(Dialog().GetResult());
    ASSERT_NE(circle, nullptr);
    const double radius = kxo3dtest::Oracle(QStringLiteral("radius"), 2, kFile)[0];
    // The points are centres of a target that touches the circle from inside, so their own radius
    // is smaller by the target's 0.05 and the result has to add it again.
    EXPECT_NEAR(circle->GetRadius(), radius + 0.05, 1e-6);
    // dR of each point: the target-centre radius less its distance from the centre, as scipy's residual reversed.
    for (int row = 0; row < List().GetItemCount(); ++row) {
        // The key of a row is the index of its point in the project, so each residual is compared
        // with the right point in whatever order the rows stand.
        const KxPoint3D p = m_project->GetPoint3D(std::int64_t(List().GetKey(row)));
        double u, v, w;
        circle->GlobalToLocal(p.x, p.y, p.z, &u, &v, &w);
        // Column 2 is the difference within the plane of the circle and column 3 the distance from
        // that plane. A target 0.01 farther out than the fitted target radius reads -0.01.
        EXPECT_NEAR(GetDouble(List().GetItemText(row, 2), 0, 0, 1), radius - std::hypot(u, v), 6e-4);
        EXPECT_NEAR(GetDouble(List().GetItemText(row, 3), 0, 0, 1), w, 6e-4);
    }
    for (const unsigned box : {KxSpatialCircleDialog::kPlane, KxSpatialCircleDialog::kCentre}) {
        Dialog().CheckDlgButton(box, 1);
        Click(Dialog(), box);
    }
    Dialog().SetDlgItemText(KxSpatialCircleDialog::kCentreName, QStringLiteral("M1"));
    const std::int64_t before = m_project->GetPointCount();
    Click(Dialog(), IDOK);
    // Plane and circle are the two objects and the centre is the one new point; the single Undo
    // below has to remove all three.
    ASSERT_EQ(m_objects->GetCount(), 2);
    EXPECT_EQ(m_project->GetPointCount(), before + 1);
    m_project.Undo();
    EXPECT_EQ(m_objects->GetCount(), 0);
    EXPECT_EQ(m_project->GetPointCount(), before);
}

TEST_F(KxO3DFitDialogKindsTest, ACentreNameWithAForbiddenCharacterIsRefusedAndNothingIsStored)
{
    AddFixture(QStringLiteral("circle"));
    Open<KxSpatialCircleDialog>();
    Click(Dialog(), KxO3DFitDialog::kCompute);
    // A result must exist here, otherwise OK could fail for want of one and the name would not be
    // tested at all.
    ASSERT_NE(Dialog().GetResult(), nullptr);
    Dialog().CheckDlgButton(KxSpatialCircleDialog::kCentre, 1);
    Click(Dialog(), KxSpatialCircleDialog::kCentre);
    Dialog().SetDlgItemText(KxSpatialCircleDialog::kCentreName, QStringLiteral("M?1"));
    Click(Dialog(), IDOK);
    // The refusal leaves the dialog open and stores neither circle nor centre, so the user can
    // correct the name and press OK again.
    EXPECT_EQ(m_host.ended, 0);
    EXPECT_EQ(m_objects->GetCount(), 0);
    EXPECT_FALSE(m_feedback.Questions().isEmpty());
}

TEST_F(KxO3DFitDialogKindsTest, EveryFitStarterOpensItsDialog)
{
    AddCylinder();
    const char* const functions[] = {"RunBestFitLineDialog", "RunBestFitCylindDialog", "RunSpatialCircleDialog"};
    for (const char* function : functions) {
        // The argument of the next reset is evaluated before the old dialog is released. This line
        // makes sure the old one is gone before the starter builds another.
        m_dialog.reset();
        m_dialog.reset(dynamic_cast<KxO3DFitDialog*>(
            kxo3ddialogs::RunBestFitDialog(QString::fromLatin1(function), &m_host, m_project.base())));
        ASSERT_TRUE(m_dialog) << function;
        EXPECT_EQ(List().GetItemCount(), 12) << function;
    }
    // A function name that belongs to no fit dialog yields null instead of some default dialog.
    EXPECT_EQ(kxo3ddialogs::RunBestFitDialog(QStringLiteral("RunEditDialog"), &m_host, m_project.base()), nullptr);
}
} // namespace kxo3dfitdialogtest

namespace kxo3dfitdialogtest
{
TEST_F(KxO3DFitDialogTest, ThePlaneListSetsItsKeysInOrderAndEachIsAFieldOfItsTemplate)
{
    AddFixture(QStringLiteral("plane"));
    Open<KxBestFitPlaneDialog>();
    KxRecordingReports reports;
    Dialog().SetReports(reports);
    // Leaves three rows ticked, the fewest a plane can be fitted to. The report is expected to
    // hold these three points and not the 26 listed.
    for (int row = 3; row < List().GetItemCount(); ++row) List().SetCheck(row, 0);
    Dialog().OnListChanged();
    Click(Dialog(), KxO3DFitDialog::kCompute);
    Dialog().SetDlgItemText(KxBestFitPlaneDialog::kName, QStringLiteral("E1"));
    Click(Dialog(), IDOK);
    const QStringList keys = [&] {
        QStringList k;
        // Fields are logged as key=value, of which only the key is kept; loading and output
        // entries have no equals sign and are kept whole.
        for (const QString& entry : reports.log) k << (entry.contains(u'=') ? entry.section(u'=', 0, 0) : entry);
        return k;
    }();
    const QStringList head = {"Load O3D.BestFitPlane1 1", "Output 1", "Load O3D.BestFitPlane2 0", "XNORM", "YNORM",
                              "ZNORM", "DNORM", "SIGMA", "HSIGMA", "VSIGMA", "HZBEAR", "ZENITH", "AZIMUTH", "$PNAME",
                              "PTCOUNT"};
    EXPECT_EQ(keys.mid(0, head.size()), head);
    const QStringList row = {"$NAME", "EAST", "NORTH", "HEIGHT", "OFFSET", "EASTP", "NORTHP", "LATERAL", "HEIGHTP"};
    for (int point = 0; point < 3; ++point)
        EXPECT_EQ(keys.mid(head.size() + point * row.size(), row.size()), row) << point;
    // The head has 15 entries and each point 9, so the points start at 15, 24 and 33 and the rest
    // at 42. Taking everything from there to the end makes an unexpected further entry fail too.
    EXPECT_EQ(keys.mid(head.size() + 3 * row.size()), QStringList({"MIN", "MAX", "Output 1"}));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("$PNAME=E1")));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("PTCOUNT=3")));
    ExpectKeysInTemplates(reports.log);
}

TEST_F(KxO3DFitDialogTest, TheSphereAndLineListsSetTheirKeysInOrder)
{
    AddFixture(QStringLiteral("sphere"));
    struct Case
    {
        std::function<KxO3DFitDialog*()> open;
        QStringList head, row;
    };
    // The line takes four selected points near a line of its own.
    const auto openLine = [this] {
        // Taken before the points are added, so first + i is the index of the new point L(i + 1)
        // when they are selected.
        const std::int64_t first = m_project->GetPointCount();
        for (int i = 0; i < 4; ++i)
            AddPoint(QStringLiteral("L%1").arg(i + 1), 100.0 + 3.0 * i, 200.0 + 4.0 * i, 30.0 + 0.01 * (i % 2));
        m_project.CountStorePoints();
        for (int i = 0; i < 4; ++i) m_project->SetPointSel(first + i, 1);
        return Open<KxBestFitLineDialog>();
    };
    // The line's points are added only when its open function runs, after the sphere case is
    // finished. Built earlier, they would be listed with the sphere's points.
    const Case cases[] = {
        {[this] { return Open<KxBestFitSphereDialog>(); },
         {"Load O3D.BestFitSphere 1", "$SNAME", "PTCOUNT", "EASTCP", "NORTHCP", "HEIGHTCP", "RADIUS", "$RADIUS",
          "$RADAST", "SIGMA", "XSIGMA", "YSIGMA", "ZSIGMA", "RSIGMA"},
         {"$NAME", "EAST", "NORTH", "HEIGHT", "OFFSET", "LATERAL", "DELTAR"}},
        {openLine,
         {"Load O3D.BestFitLine1 1", "Output 1", "Load O3D.BestFitLine2 0", "EAST1", "NORTH1", "HEIGHT1", "EAST2",
          "NORTH2", "HEIGHT2", "BEARING", "ZENITH", "HSIGMA", "VSIGMA", "LENGTH", "SIGMA"},
         {"$NAME", "EAST", "NORTH", "HEIGHT", "UVAL", "VVAL", "WVAL", "RESID"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head.front().toStdString());
        KxO3DFitDialog* dialog = c.open();
        KxRecordingReports reports;
        dialog->SetReports(reports);
        const int points = dialog->GetList()->GetItemCount();
        ASSERT_GE(points, 4);
        Click(*dialog, KxO3DFitDialog::kCompute);
        ASSERT_NE(dialog->GetResult(), nullptr);
        Click(*dialog, IDOK);
        QStringList keys;
        for (const QString& entry : reports.log) keys << (entry.contains(u'=') ? entry.section(u'=', 0, 0) : entry);
        EXPECT_EQ(keys.mid(0, c.head.size()), c.head);
        for (int point = 0; point < points; ++point)
            EXPECT_EQ(keys.mid(c.head.size() + point * c.row.size(), c.row.size()), c.row) << point;
        // For the sphere with 21 points the tail begins at 14 + 21 * 7 = 161, for the line with 4
        // points at 15 + 4 * 8 = 47.
        EXPECT_EQ(keys.mid(c.head.size() + points * c.row.size()), QStringList({"MIN", "MAX", "Output 1"}));
    }
}

TEST_F(KxO3DFitDialogTest, TicksAndOffsetsAreKeptPerPointNameInTheListDataFile)
{
    AddFixture(QStringLiteral("plane"));
    Open<KxBestFitPlaneDialog>();
    ASSERT_EQ(List().GetExchangeType(), int(KxListCore::ExchangeFile));
    List().SetItemText(Row(QStringLiteral("P3")), 1, QStringLiteral("0.0420"));
    List().SetCheck(Row(QStringLiteral("P5")), 0);
    // The folder is deleted together with this object, so it has to live until the import further
    // down.
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("PointOffset.LDX"));
    List().ExportList(file);
    // A point named before all others moves every row down: the file's values follow the names.
    AddPoint(QStringLiteral("A0"), 1250.0, 870.0, 35.0);
    m_project.CountStorePoints();
    Open<KxBestFitPlaneDialog>();
    ASSERT_EQ(Row(QStringLiteral("A0")), 0);
    List().ImportList(file);
    EXPECT_EQ(List().GetItemText(Row(QStringLiteral("P3")), 1), QStringLiteral("0.0420"));
    EXPECT_EQ(List().GetCheck(Row(QStringLiteral("P5"))), 0);
    EXPECT_EQ(List().GetCheck(Row(QStringLiteral("P4"))), 1);
    EXPECT_EQ(List().GetCheck(Row(QStringLiteral("A0"))), 1) << "a name the file lacks keeps its row";
    // 26 fixture points and A0 make 27 rows, and only P5 was unticked by the file.
    EXPECT_EQ(Dialog().GetCheckedCount(), 26);
    // Two points of one name could not be told apart in the file: no exchange then, and none for the line.
    AddPoint(QStringLiteral("P3"), 1251.0, 871.0, 35.0);
    m_project.CountStorePoints();
    Open<KxBestFitSphereDialog>();
    EXPECT_EQ(List().GetExchangeType(), int(KxListCore::ExchangeNone));
    Open<KxBestFitLineDialog>();
    EXPECT_EQ(List().GetExchangeType(), int(KxListCore::ExchangeNone));
    // A selection is told apart by its own names: the second P3 left out, the list keeps its exchange; taken in,
    // the two P3 follow each other in the list and it has none.
    const std::int64_t second = m_project->GetPointCount() - 1;
    for (const char* name : {"P1", "P2", "P3", "P4"})
        m_project->SetPointSel(m_project->GetPointIndex(QString::fromLatin1(name), nullptr), 1);
    // The second P3 is the point added last. Clearing it explicitly settles that just one of the
    // two is selected, whichever index the lookup by name gave.
    m_project->SetPointSel(second, 0);
    Open<KxBestFitPlaneDialog>();
    ASSERT_EQ(List().GetItemCount(), 4);
    EXPECT_EQ(List().GetExchangeType(), int(KxListCore::ExchangeFile));
    m_project->SetPointSel(second, 1);
    Open<KxBestFitPlaneDialog>();
    ASSERT_EQ(List().GetItemCount(), 5);
    EXPECT_EQ(List().GetExchangeType(), int(KxListCore::ExchangeNone));
}

TEST_F(KxO3DFitDialogTest, EveryFitListSetsOnlyFieldsOfItsTemplates)
{
    AddFixture(QStringLiteral("circle"));
    struct Member
    {
        std::function<KxO3DFitDialog*()> open;
        const char* first;
    };
    // The cylinder fit asks for its start values; confirming each decision lets it go on without a
    // user.
    m_feedback.DecideWith([](KxDecision&) { return true; });
    const Member members[] = {
        {[this] { return Open<KxBestFitLineDialog>(); }, "Load O3D.BestFitLine1 1"},
        {[this] { return Open<KxBestFitSphereDialog>(); }, "Load O3D.BestFitSphere 1"},
        {[this] { return Open<KxSpatialCircleDialog>(); }, "Load Geo.SpatialCircle1 1"},
        {[this] { return Open<KxBestFitCylindDialog>(); }, "Load O3D.BestFitCylinder1 1"},
    };
    int listed = 0;
    for (const Member& member : members) {
        KxO3DFitDialog* dialog = member.open();
        KxRecordingReports reports;
        dialog->SetReports(reports);
        Click(*dialog, KxO3DFitDialog::kCompute);
        // The same circle points are offered to every kind, and one that finds no fit for them is
        // passed over. The count after the loop keeps the test from succeeding with hardly
        // anything compared.
        if (!dialog->GetResult()) continue;
        Click(*dialog, IDOK);
        // Asserted because the next line reads the first entry of the log.
        ASSERT_FALSE(reports.log.isEmpty()) << member.first;
        EXPECT_EQ(reports.log[0], QString::fromLatin1(member.first));
        ExpectKeysInTemplates(reports.log);
        ++listed;
    }
    EXPECT_GE(listed, 2) << "the points of a circle fit a line and a circle at least";
}
} // namespace kxo3dfitdialogtest
