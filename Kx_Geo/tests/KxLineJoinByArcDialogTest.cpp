// KxLineJoinByArcDialog offscreen, built as the geodetic facade's starter builds it (view, project, the active
// polyline), with its centre definition KxCenterDefDialog: line 2 defined in the line definition that opens at once,
// the first guess (data/linecons/joinarc/joinarc_oracle.py, case guess-extension: centre (100, 50), radius -50),
// "&Umkehren", a typed radius keeping the shown sign, the messages 22552 and 22554 with the centre definition that
// follows them, clicks in the centre definition, and OK: one undo group and the end of the task, or a failure that
// keeps the dialog open.

#include "linecons/ui/KxLineJoinByArcDialog.h"

#include "KxLineJoinTestTarget.h"
#include "api/KxProject.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxWinApp.h"
#include "linecons/ui/KxCenterDefDialog.h"
#include "linecons/ui/KxLineDefDialog.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

namespace kxlinejoinbyarcdialogtest
{
using D = KxLineJoinByArcDialog;

class KxLineJoinByArcDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.Reset();
        Add("P0", -100, 0);
        Add("P1", 0, 0);
        Add("P2", 100, 0);
        Add("Q1", 150, -50);
        Add("Q2", 150, 100);
        std::vector<std::int64_t> points = {Point("P0"), Point("P1"), Point("P2")};
        line1 = project->AddPolyline(QStringLiteral("L1"), points.data(), 3);
        ASSERT_EQ(line1, 0);
        project.SetUndoFeedback(&feedback);
        view.Create(new QWidget);
        // As the starter makes it: the view as parent, the project, the active polyline.
        dialog = new KxLineJoinByArcDialog(&view, project.base(), line1);
        dialog->SetFeedback(feedback);
        dialog->SetTarget(&target);
    }
    void TearDown() override
    {
        // The dialog is created with a bare new and has to be deleted here. Restoring the settings
        // comes last, so whatever the dialog may store while closing does not outlast the test.
        delete dialog;
        QCoreApplication::processEvents();
        settings.Restore();
    }
    void Add(const char* name, double x, double y)
    {
        int mode = 0;
        ASSERT_GE(project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, y, 0.0), 3, tag_OBJINFO(), &mode,
                                        KxFeedback::Silent()),
                  0);
    }
    std::int64_t Point(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    // Null when no sub-dialog is open or when the open one is the centre definition, because the
    // cast then fails.
    KxLineDefDialog* LineSub() const { return dynamic_cast<KxLineDefDialog*>(dialog->GetSubDialog()); }
    KxCenterDefDialog* CentreSub() const { return dynamic_cast<KxCenterDefDialog*>(dialog->GetSubDialog()); }
    /// Line 2 as the straight Q1-Q2 in the open line definition.
    void DefineLine2()
    {
        ASSERT_TRUE(LineSub());
        LineSub()->SetDlgItemText(KxLineDefDialog::kStart, QStringLiteral("Q1"));
        LineSub()->SetDlgItemText(KxLineDefDialog::kEnd, QStringLiteral("Q2"));
        LineSub()->OnOK();
        ASSERT_EQ(dialog->GetSubKind(), D::Sub::None);
    }
    QString Text(unsigned id) const { return dialog->GetDlgItemText(int(id)); }
    std::vector<unsigned> TextIds() const
    {
        std::vector<unsigned> ids;
        for (const KxRecordingFeedback::Asked& asked : feedback.Questions())
            ids.push_back(asked.question.textId);
        return ids;
    }

    /// The application gives the dialog its settings store.
    KxWinApp app;
    KxStoredSettings settings{
        QStringLiteral("LineJoinByArcDialog"), {}, {{"METHOD", 0}, {"START", 0}, {"XPOS", 0}, {"YPOS", 0}}};
    KxTestProject project;
    KxLineJoinTestTarget target{project};
    KxRecordingFeedback feedback;
    KxTaskEndHost view;
    KxLineJoinByArcDialog* dialog = nullptr;
    std::int64_t line1 = -1;
};

TEST_F(KxLineJoinByArcDialogTest, line2DefinedAtOnceGivesTheFirstGuess)
{
    ASSERT_EQ(dialog->GetSubKind(), D::Sub::Line);
    EXPECT_EQ(LineSub()->GetWindowText(), QStringLiteral("Linie 2"));
    EXPECT_EQ(Text(D::kLine1Name), QStringLiteral("L1"));
    EXPECT_EQ(Text(D::kStartName), QStringLiteral("BA"));
    EXPECT_EQ(Text(D::kEndName), QStringLiteral("BE"));
    EXPECT_FALSE(dialog->GetDlgItem(D::kRadius)->IsWindowEnabled());
    DefineLine2();
    EXPECT_EQ(dialog->GetLine2Index(), KxLineDefDialog::kStraightIndex);
    EXPECT_EQ(Text(D::kRadiusText), QStringLiteral("-50.000"));
    EXPECT_TRUE(dialog->GetDlgItem(D::kRadius)->IsWindowEnabled());
    EXPECT_NEAR(GetDouble(Text(D::kCentreX)), 100.0, 1e-3);
    EXPECT_NEAR(GetDouble(Text(D::kCentreY)), 50.0, 1e-3);
    ASSERT_TRUE(dialog->GetArc());
    EXPECT_NEAR(dialog->GetArc()->start.x, 100.0, 1e-6);
    EXPECT_NEAR(dialog->GetArc()->end.y, 50.0, 1e-6);
    EXPECT_DOUBLE_EQ(dialog->GetArc()->radius, -50.0);
    EXPECT_FALSE(dialog->GetArc()->longArc);
}

// The sign and the long flag change together: about the same centre, the quarter circle turning
// left becomes the remaining three quarters turning right. A second click restores the first arc.
TEST_F(KxLineJoinByArcDialogTest, reverseFlipsTheRadiusAndTakesTheOtherArc)
{
    DefineLine2();
    kxw::test::UiProbe ui(dialog);
    ui.click(D::kReverse);
    ASSERT_TRUE(dialog->GetArc());
    EXPECT_DOUBLE_EQ(dialog->GetArc()->radius, 50.0);
    EXPECT_TRUE(dialog->GetArc()->longArc);
    // The centre stays.
    EXPECT_NEAR(dialog->Solver().Centre().x, 100.0, 1e-6);
    ui.click(D::kReverse);
    EXPECT_DOUBLE_EQ(dialog->GetArc()->radius, -50.0);
    EXPECT_FALSE(dialog->GetArc()->longArc);
}

// The box offers and takes the radius without a sign, and the shown minus is put back: 40 becomes
// -40. The centre must then lie 40 from both lines, at (150 - 40, 40) = (110, 40).
TEST_F(KxLineJoinByArcDialogTest, typedRadiusKeepsTheShownSign)
{
    DefineLine2();
    kxw::test::ModalDriver modal;
    modal.onModal(KxMiniDialog::kTemplateId, [](kxw::test::UiProbe& box) {
        // Offered without its sign.
        EXPECT_EQ(box.text(KxMiniDialog::kEditId), QStringLiteral("50.000"));
        box.type(KxMiniDialog::kEditId, QStringLiteral("40"));
        box.pressKey(Qt::Key_Return);
    });
    dialog->OnRadius();
    EXPECT_NEAR(dialog->Solver().CentreRadius(), -40.0, 0.001);
    EXPECT_EQ(Text(D::kRadiusText), QStringLiteral("-40.000"));
    // joinarc_oracle.out, radius-40: centre (110, 40).
    EXPECT_NEAR(dialog->Solver().Centre().x, 110.0, 0.005);
    EXPECT_NEAR(dialog->Solver().Centre().y, 40.0, 0.005);
    ASSERT_TRUE(dialog->GetArc());
    EXPECT_DOUBLE_EQ(dialog->GetArc()->radius, -40.0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// 50.0009 differs from the shown 50.000 by 0.9 mm. The centre is compared for exact equality,
// since even a recalculation to nearly the same place would count as a change.
TEST_F(KxLineJoinByArcDialogTest, radiusWithinAMillimetreOfTheShownOneChangesNothing)
{
    DefineLine2();
    const KxPoint centre = dialog->Solver().Centre();
    kxw::test::ModalDriver modal;
    modal.onModal(KxMiniDialog::kTemplateId, [](kxw::test::UiProbe& box) {
        box.type(KxMiniDialog::kEditId, QStringLiteral("50.0009"));
        box.pressKey(Qt::Key_Return);
    });
    dialog->OnRadius();
    EXPECT_EQ(dialog->Solver().Centre().x, centre.x);
    EXPECT_EQ(dialog->Solver().Centre().y, centre.y);
    EXPECT_EQ(Text(D::kRadiusText), QStringLiteral("-50.000"));
}

TEST_F(KxLineJoinByArcDialogTest, withoutACentreRadiusAndOkAskForTheCentreFirst)
{
    LineSub()->OnCancel();
    ASSERT_EQ(dialog->GetSubKind(), D::Sub::None);
    dialog->OnRadius();
    EXPECT_EQ(dialog->GetSubKind(), D::Sub::Centre);
    // OK is refused while a sub-dialog is open, so the centre definition that OnRadius opened has
    // to go before OnOK can report the missing arc.
    CentreSub()->OnCancel();
    dialog->OnOK();
    EXPECT_EQ(TextIds(), std::vector<unsigned>({D::kNoCentre, D::kNoArc}));
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("LineDlg"));
    EXPECT_TRUE(feedback.Messages().back().startsWith(QStringLiteral("Es wurde noch kein verbindender Bogen")));
    EXPECT_EQ(dialog->GetSubKind(), D::Sub::Centre);
    EXPECT_EQ(view.ended, 0);
}

// A click is applied to the solver at once, so the radius in both dialogs and the arc follow
// before any OK, and cancelling closes the centre definition without taking the click back.
TEST_F(KxLineJoinByArcDialogTest, clicksInTheCentreDefinitionMoveTheCentreAndCancelKeepsIt)
{
    DefineLine2();
    dialog->OpenCentreDefinition();
    ASSERT_TRUE(CentreSub());
    EXPECT_NEAR(GetDouble(CentreSub()->GetDlgItemText(KxCenterDefDialog::kEast)), 100.0, 1e-3);
    // A click at (60, 20): offsets 20 and 90 from the lines, so the centre of radius 55 at (95, 55).
    EXPECT_EQ(dialog->CatchCoords(60, 20, 1.0, 1), 1);
    EXPECT_EQ(CentreSub()->GetDlgItemText(KxCenterDefDialog::kRadiusText), QStringLiteral("-55.000"));
    EXPECT_EQ(Text(D::kRadiusText), QStringLiteral("-55.000"));
    EXPECT_NEAR(dialog->Solver().Centre().x, 95.0, 1e-9);
    EXPECT_NEAR(dialog->Solver().Centre().y, 55.0, 1e-9);
    ASSERT_TRUE(dialog->GetArc());
    EXPECT_NEAR(dialog->GetArc()->start.x, 95.0, 1e-9);
    // Only a left button press is taken.
    EXPECT_EQ(dialog->CatchCoords(20, 20, 1.0, 0), 0);
    CentreSub()->OnCancel();
    EXPECT_EQ(dialog->GetSubKind(), D::Sub::None);
    EXPECT_NEAR(dialog->Solver().Centre().x, 95.0, 1e-9);
    EXPECT_EQ(Text(D::kRadiusText), QStringLiteral("-55.000"));
}

TEST_F(KxLineJoinByArcDialogTest, typedCentreIsAcceptedOnlyWhenItGivesOne)
{
    DefineLine2();
    dialog->OpenCentreDefinition();
    ASSERT_TRUE(CentreSub());
    // Farther than 1000 m from its equidistant point: no centre, the dialog stays.
    CentreSub()->SetDlgItemText(KxCenterDefDialog::kEast, QStringLiteral("149"));
    CentreSub()->SetDlgItemText(KxCenterDefDialog::kNorth, QStringLiteral("2000"));
    CentreSub()->OnOK();
    ASSERT_EQ(dialog->GetSubKind(), D::Sub::Centre);
    EXPECT_EQ(CentreSub()->GetDlgItemText(KxCenterDefDialog::kRadiusText), QString());
    CentreSub()->SetDlgItemText(KxCenterDefDialog::kEast, QStringLiteral("60"));
    CentreSub()->SetDlgItemText(KxCenterDefDialog::kNorth, QStringLiteral("20"));
    CentreSub()->OnOK();
    EXPECT_EQ(dialog->GetSubKind(), D::Sub::None);
    EXPECT_EQ(Text(D::kRadiusText), QStringLiteral("-55.000"));
    EXPECT_NEAR(GetDouble(Text(D::kCentreX)), 95.0, 1e-3);
}

TEST_F(KxLineJoinByArcDialogTest, okJoinsInOneUndoGroupAndEndsTheTask)
{
    DefineLine2();
    dialog->CheckDlgButton(D::kDelete, 1);
    const std::int64_t points = project->GetPointCount();
    dialog->OnOK();
    EXPECT_EQ(view.ended, 1);
    EXPECT_EQ(target.groups, 1);
    EXPECT_EQ(target.deleted, std::vector<std::int64_t>({0}));
    ASSERT_EQ(project->GetLineCount(0), 1);
    // The vertices are P0, P1, P2, the arc end and Q2. The arc start coincides with P2 and adds no
    // point, so the arc end at (150, 50) is the single new one; Q1 lies on the other side of it
    // from Q2 and drops out.
    EXPECT_EQ(project->GetLineVertexCount(0), 5);
    EXPECT_EQ(project->GetPointCount(), points + 1);
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("METHOD")), 1);
    project.Undo();
    EXPECT_EQ(project->GetLineCount(0), 1);
    EXPECT_EQ(project->GetLineVertexCount(0), 3);
    EXPECT_EQ(project->GetPointCount(), points);
}

TEST_F(KxLineJoinByArcDialogTest, failurePartWayKeepsTheDialogOpenAndTheProjectUnchanged)
{
    DefineLine2();
    // The project refuses the joined polyline.
    target.failAdd = true;
    const std::int64_t points = project->GetPointCount();
    dialog->OnOK();
    EXPECT_EQ(view.ended, 0);
    EXPECT_EQ(TextIds(), std::vector<unsigned>({1004u}));
    // The point for the arc end may already be written when the polyline is refused; the unchanged
    // count shows that it does not stay behind.
    EXPECT_EQ(project->GetPointCount(), points);
    EXPECT_EQ(project->GetLineCount(0), 1);
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("METHOD")), 0);
    // Through the project's own face the same dialog joins.
    dialog->SetTarget(nullptr);
    dialog->OnOK();
    EXPECT_EQ(view.ended, 1);
    EXPECT_EQ(project->GetLineCount(0), 2);
}

// Names are checked before the first write: the star is not accepted in a point name, so no undo
// group is opened, one message appears and the focus goes to the field to correct.
TEST_F(KxLineJoinByArcDialogTest, invalidPointNameWritesNothing)
{
    DefineLine2();
    dialog->SetDlgItemText(D::kEndName, QStringLiteral("B*E"));
    const std::int64_t points = project->GetPointCount();
    dialog->OnOK();
    EXPECT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(project->GetPointCount(), points);
    EXPECT_EQ(target.groups, 0);
    EXPECT_EQ(view.ended, 0);
    kxw::test::UiProbe ui(dialog);
    EXPECT_EQ(ui.focusId(), int(D::kEndName));
}

TEST_F(KxLineJoinByArcDialogTest, viewClicksGoToTheOpenSubDialogAndOkIsRefusedMeanwhile)
{
    EXPECT_EQ(dialog->Wanted(), LineSub()->Wanted());
    // A pick of the polyline goes to the line definition.
    EXPECT_EQ(dialog->CatchLine(line1), LineSub()->CatchLine(line1));
    dialog->OnOK();
    EXPECT_EQ(dialog->GetSubKind(), D::Sub::Line);
    EXPECT_EQ(view.ended, 0);
    EXPECT_EQ(target.groups, 0);
    LineSub()->OnCancel();
    EXPECT_EQ(dialog->Wanted(), unsigned(KxTaskDialog::kWantPoint));
    EXPECT_EQ(dialog->CatchCoords(0, 0, 1.0, 1), 0);
}

TEST_F(KxLineJoinByArcDialogTest, withoutALineIndexTheActivePolylineIsLine1)
{
    const std::vector<std::int64_t> points = {Point("Q1"), Point("Q2")};
    const std::int64_t other = project->AddPolyline(QStringLiteral("L9"), points.data(), 2);
    project->ActivateLineAt(other);
    KxLineJoinByArcDialog started(&view, project.base(), -1);
    EXPECT_EQ(started.GetDlgItemText(D::kLine1Name), QStringLiteral("L9"));
    ASSERT_TRUE(started.Solver().Line1());
    EXPECT_DOUBLE_EQ(started.Solver().Line1()->Vertices().back().y, 100.0);
}

TEST_F(KxLineJoinByArcDialogTest, previewDrawsTheArcAboutTheCentreWithItsMarkers)
{
    DefineLine2();
    kxw::RecordingDC dc;
    // 1 pixel per metre, the plan's top left corner at (0, 100): the centre (100, 50) at pixel (100, 50).
    dialog->Draw(&dc, 1.0, 0.0, 1.0, 100.0, 0x0000FF, 1.0);
    const QList<kxw::RecordingDC::Op> arcs = dc.OpsOf(kxw::RecordingDC::Op::Polyline);
    ASSERT_EQ(arcs.size(), 1);
    const QPolygon& points = arcs.front().points;
    ASSERT_GE(points.size(), 3);
    // Pixel y is 100 minus plan y, so the arc start (100, 0) appears at (100, 100), while y = 50
    // stays 50 for the centre and the arc end.
    EXPECT_EQ(points.front(), QPoint(100, 100));
    EXPECT_EQ(points.back(), QPoint(150, 50));
    for (const QPoint& p : points)
        EXPECT_NEAR(std::hypot(p.x() - 100.0, p.y() - 50.0), 50.0, 1.0);
    // A quarter circle: its middle lies towards the corner (135.4, 85.4) of the two lines.
    const QPoint middle = points.at(points.size() / 2);
    // The middle is 50 times cos 45 degrees, or 35.4, from the centre in each direction: (100 +
    // 35.4, 50 + 35.4). The long arc would have its middle at (64.6, 14.6), so this also tells
    // which of the two is drawn.
    EXPECT_NEAR(middle.x(), 135.4, 1.5);
    EXPECT_NEAR(middle.y(), 85.4, 1.5);
    // Markers at the centre and both arc ends.
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Ellipse).size(), 3);
}
} // namespace kxlinejoinbyarcdialogtest
