// KxRotBaseCoordsDlg offscreen on a small project: rotation point, zero and target direction picked in turn (the
// Part's quarter turn: about (100, 100) from north to east carries (100, 150) to (150, 100)), typed directions
// reduced into one turn, a name that matches no point, the drawn rays, arc and arrow head, the list "Trans.Rotate"
// and the report switch kept in section "CoorRot" also after cancel, and OK while nothing is to be done.

#include "partrans/ui/KxRotBaseCoordsDlg.h"

#include "KxParamTransFixture.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxNumbers.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace kxrotbasecoordsdlgtest
{
using Host = KxTaskEndHost;

using R = KxRotBaseCoordsDlg;
} // namespace kxrotbasecoordsdlgtest

using kxrotbasecoordsdlgtest::R;

class KxRotBaseCoordsDlgTest : public KxParamTransFixture
{
protected:
    void SetUp() override
    {
        KxParamTransFixture::SetUp();
        m_host.Create(new QWidget);
        AddPoint("C", 7, 100.0, 100.0, 5.0);
        AddPoint("N", 3, 100.0, 200.0);
        AddPoint("E", 3, 200.0, 100.0);
        AddPoint("P", 7, 100.0, 150.0, 12.5);
    }
    void TearDown() override
    {
        m_ui.reset();
        delete m_dialog;
        KxParamTransFixture::TearDown();
    }
    void Open()
    {
        m_ui.reset();
        delete m_dialog;
        m_dialog = new KxRotBaseCoordsDlg(&m_host, m_project.base());
        m_dialog->SetFeedback(m_feedback);
        m_ui = std::make_unique<kxw::test::UiProbe>(m_dialog);
        // The task reacts to the focus of its fields, which an inactive window does not get.
        m_dialog->SetForegroundWindow();
        QCoreApplication::processEvents();
    }
    /// Picks C as the rotation point, N on the zero and E on the target direction.
    void PickQuarterTurn()
    {
        m_ui->focus(KxParamDialog::kReferenceName);
        EXPECT_EQ(m_ui->text(R::kPrompt), QStringLiteral("Drehpunkt setzen"));
        EXPECT_EQ(m_dialog->CatchPoint(Find("C")), 1);
        EXPECT_EQ(m_ui->text(KxParamDialog::kReferenceName), QStringLiteral("C"));
        EXPECT_EQ(m_ui->text(R::kPrompt), QStringLiteral("Nullrichtung festlegen"));
        EXPECT_EQ(m_dialog->CatchPoint(Find("N")), 1);
        EXPECT_EQ(m_ui->text(R::kPrompt), QStringLiteral("Zielrichtung festlegen"));
        EXPECT_EQ(m_dialog->CatchPoint(Find("E")), 1);
    }
    void SetDirection(unsigned id, const QString& gon)
    {
        m_ui->focus(int(id));
        auto* edit = dynamic_cast<KxHexEdit*>(m_ui->ctrl(int(id)));
        ASSERT_NE(edit, nullptr);
        edit->SetAngle(gon);
    }

    kxrotbasecoordsdlgtest::Host m_host;
    KxRotBaseCoordsDlg* m_dialog = nullptr;
    std::unique_ptr<kxw::test::UiProbe> m_ui;
};

TEST_F(KxRotBaseCoordsDlgTest, PickedQuarterTurnCarriesTheZeroDirectionOntoTheTarget)
{
    Open();
    PickQuarterTurn();
    EXPECT_NEAR(m_dialog->ZeroBearing(), 0.0, 1e-9);
    EXPECT_NEAR(m_dialog->TargetBearing(), 100.0, 1e-7);
    m_ui->click(IDOK);
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_NEAR(m_dialog->RotationAngle(), 100.0, 1e-7);
    EXPECT_NEAR(At("P").x, 150.0, 1e-6);
    EXPECT_NEAR(At("P").y, 100.0, 1e-6);
    EXPECT_DOUBLE_EQ(At("P").z, 12.5);
    EXPECT_NEAR(At("C").x, 100.0, 1e-9);
    EXPECT_NEAR(At("N").x, 200.0, 1e-6);
    EXPECT_NEAR(At("N").y, 100.0, 1e-6);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Drehen von Koordinaten"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Drehwinkel 100.00000 gon"))) << list.toStdString();
    m_project.Undo();
    EXPECT_DOUBLE_EQ(At("P").x, 100.0);
    EXPECT_DOUBLE_EQ(At("P").y, 150.0);
}

TEST_F(KxRotBaseCoordsDlgTest, TypedDirectionsAreReducedIntoOneTurn)
{
    Open();
    m_ui->type(KxParamDialog::kReferenceName, QStringLiteral("C"));
    ASSERT_TRUE(m_dialog->HasRotationPoint());
    SetDirection(R::kZeroDirection, QStringLiteral("350"));
    SetDirection(R::kTargetDirection, QStringLiteral("50"));
    kxw::RecordingDC dc;
    m_dialog->Draw(&dc, 1.0, 0.0, 1.0, 1000.0, 0, 1.0);
    EXPECT_NEAR(m_dialog->RotationAngle(), 100.0, 1e-9);
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(R::kAngle)), 100.0);
    m_ui->click(IDOK);
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_NEAR(At("P").x, 150.0, 1e-6);
    EXPECT_NEAR(At("P").y, 100.0, 1e-6);
}

TEST_F(KxRotBaseCoordsDlgTest, AnUnknownNameClearsTheRotationPointAndTheDirectionsRefuseTheFocus)
{
    Open();
    m_ui->type(KxParamDialog::kReferenceName, QStringLiteral("C"));
    EXPECT_TRUE(m_dialog->HasRotationPoint());
    m_ui->type(KxParamDialog::kReferenceName, QStringLiteral("nix"));
    EXPECT_FALSE(m_dialog->HasRotationPoint());
    m_ui->focus(R::kZeroDirection);
    EXPECT_EQ(m_ui->focusId(), int(KxParamDialog::kReferenceName));
    // Without a rotation point a pick outside the name field is ignored.
    m_ui->focus(R::kTargetDirection);
    EXPECT_EQ(m_ui->focusId(), int(KxParamDialog::kReferenceName));
    m_ui->click(IDOK);
    EXPECT_EQ(m_host.ended, 0);
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
}

TEST_F(KxRotBaseCoordsDlgTest, TheViewShowsBothRaysTheArcAndTheArrowHead)
{
    Open();
    PickQuarterTurn();
    kxw::RecordingDC dc;
    // 2 pixels per metre, the plan's top left corner at (0, 300).
    m_dialog->Draw(&dc, 2.0, 0.0, 2.0, 300.0, 0, 1.0);
    const auto lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].from, QPoint(200, 400));
    EXPECT_EQ(lines[0].to, QPoint(200, 200)); // 100 m to N
    EXPECT_EQ(lines[1].to, QPoint(400, 400)); // 100 m to E
    const auto arcs = dc.OpsOf(kxw::RecordingDC::Op::Arc);
    ASSERT_EQ(arcs.size(), 1);
    // Radius 100 / 3 m = 67 pixels; drawn from the target ray to the zero ray.
    EXPECT_EQ(arcs[0].rect, QRect(133, 333, 134, 134));
    EXPECT_EQ(arcs[0].from, QPoint(267, 400));
    EXPECT_EQ(arcs[0].to, QPoint(200, 333));
    const auto heads = dc.OpsOf(kxw::RecordingDC::Op::Polygon);
    ASSERT_EQ(heads.size(), 1);
    ASSERT_EQ(heads[0].points.size(), 3);
    EXPECT_EQ(heads[0].points[0], QPoint(267, 400));
}

TEST_F(KxRotBaseCoordsDlgTest, WithoutTheReportSwitchNothingIsListedAndTheSwitchIsKept)
{
    Open();
    EXPECT_EQ(m_ui->check(R::kReport), 1);
    m_ui->click(R::kReport);
    m_ui->click(IDCANCEL);
    EXPECT_EQ(m_host.ended, 1);
    Open();
    EXPECT_EQ(m_ui->check(R::kReport), 0);
    PickQuarterTurn();
    m_ui->click(IDOK);
    EXPECT_EQ(m_host.ended, 2);
    EXPECT_NEAR(At("P").x, 150.0, 1e-6);
    EXPECT_FALSE(ListText().contains(QStringLiteral("Drehen von Koordinaten")));
}

TEST_F(KxRotBaseCoordsDlgTest, OkDoesNothingWhileIncompleteAndReportsAZeroRotation)
{
    Open();
    m_ui->click(IDOK); // both directions zero
    EXPECT_EQ(m_host.ended, 0);
    m_ui->type(KxParamDialog::kReferenceName, QStringLiteral("C"));
    SetDirection(R::kZeroDirection, QStringLiteral("50"));
    // Following the cursor: OK waits until a point is caught.
    EXPECT_EQ(m_dialog->CatchCoords(100.0, 200.0, 1.0, 1), 1);
    EXPECT_TRUE(m_dialog->IsFollowing());
    EXPECT_NEAR(m_dialog->ZeroBearing(), 0.0, 1e-9);
    m_ui->click(IDOK);
    EXPECT_EQ(m_host.ended, 0);
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
    EXPECT_EQ(m_dialog->CatchPoint(Find("N")), 1);
    EXPECT_FALSE(m_dialog->IsFollowing());
    // Equal directions: a rotation by 0 gon, which changes nothing.
    SetDirection(R::kZeroDirection, QStringLiteral("50"));
    SetDirection(R::kTargetDirection, QStringLiteral("450"));
    m_ui->click(IDOK);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, 1004u);
    EXPECT_EQ(m_feedback.Questions()[0].question.module, QStringLiteral("ParamDlg"));
    EXPECT_EQ(m_host.ended, 0);
    EXPECT_DOUBLE_EQ(At("P").x, 100.0);
}
