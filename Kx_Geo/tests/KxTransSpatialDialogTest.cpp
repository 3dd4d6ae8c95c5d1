// KxTransSpatialDialog offscreen on a small project: the rotation view (100 gon about Z gives M11 = 0, M12 = -1),
// the split of the identity and the refused split of a mirrored matrix, the single-rotation dialog, the 3D check of
// a coupled matrix (23062, 23063), the plane-and-height path of a matrix without coupling, the refusal of a singular
// matrix (23003), and a set stored as type 4 and loaded back into the whole-matrix view.

#include "partrans/ui/KxTransSpatialDialog.h"
#include "partrans/ui/KxRotMatrixDialog.h"

#include "KxParamTransFixture.h"
#include "files/KxFolders.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "transform/KxTransParamFile.h"
#include "utilities/KxNumbers.h"

#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace kxtransspatialdialogtest
{
class Host : public kxw::Wnd
{
public:
    kxw::LRESULT OnTaskEnded()
    {
        ++ended;
        return 0;
    }
    kxw::LRESULT OnTaskDraw() { return 0; }
    int ended = 0;
    KXW_DECLARE_MAP();
};
KXW_MAP(Host, kxw::Wnd).on(kxm::TaskEnded, &Host::OnTaskEnded).on(kxm::TaskDraw, &Host::OnTaskDraw);

using S = KxTransSpatialDialog;

/// Writes the angle (gon) into the angle edit of the single-rotation dialog as its text; the change arrives as the
/// user's would.
void SetAngle(kxw::test::UiProbe& d, const QString& gon)
{
    auto* edit = dynamic_cast<KxHexEdit*>(d.ctrl(KxRotMatrixDialog::kAngle));
    ASSERT_NE(edit, nullptr);
    edit->SetAngle(gon);
}
constexpr int kSaveDialog = 6250;
constexpr int kLoadDialog = 6240;
constexpr int kTitles = 6243;
} // namespace kxtransspatialdialogtest

using kxtransspatialdialogtest::S;

class KxTransSpatialDialogTest : public KxParamTransFixture
{
protected:
    void SetUp() override
    {
        KxParamTransFixture::SetUp();
        m_host.Create(new QWidget);
        AddPoint("1", 7, 0.0, 1.0, 10.0);
        AddPoint("2", 7, 10.0, 20.0, 30.0);
        AddPoint("3", 3, -5.0, 4.0);
    }
    void TearDown() override
    {
        m_ui.reset();
        delete m_dialog;
        KxParamTransFixture::TearDown();
    }
    void Open()
    {
        delete m_dialog;
        m_ui.reset();
        m_dialog = new KxTransSpatialDialog(&m_host, m_project.base());
        m_dialog->SetFeedback(m_feedback);
        m_ui = std::make_unique<kxw::test::UiProbe>(m_dialog);
    }
    double Param(int index) const { return m_dialog->Transformation().GetParam(index); }
    /// Sets rotation i (0..2) to the angle (gon) about the axis radio through the single-rotation dialog.
    void EditRotation(int i, const QString& angle, int axisRadio)
    {
        const unsigned buttons[3] = {S::kRotation1, S::kRotation2, S::kRotation3};
        kxw::test::ModalDriver modal;
        modal.onModal(KxRotMatrixDialog::kTemplate, [&](kxw::test::UiProbe& d) {
            d.click(axisRadio);
            kxtransspatialdialogtest::SetAngle(d, angle);
            d.click(IDOK);
        });
        m_ui->click(int(buttons[i]));
    }
    QString ParamFile() const
    {
        return KxWinApp::Current()->GetFolders()->GetCurFolder(1, 1) + QStringLiteral("PARAM.DAT");
    }

    kxtransspatialdialogtest::Host m_host;
    KxTransSpatialDialog* m_dialog = nullptr;
    std::unique_ptr<kxw::test::UiProbe> m_ui;
};

TEST_F(KxTransSpatialDialogTest, OpensWithTheWholeMatrixAndSplitsTheIdentity)
{
    Open();
    EXPECT_EQ(m_ui->check(S::kWholeMatrix), 1);
    EXPECT_TRUE(m_ui->visible(S::kMatrix13));
    EXPECT_FALSE(m_ui->visible(S::kScale));
    EXPECT_FALSE(m_ui->visible(S::kRotation1));
    EXPECT_EQ(m_ui->text(S::kMatrix11), QStringLiteral("1.0000000000000"));
    EXPECT_EQ(m_ui->text(S::kAllPoints), QStringLiteral("&Alle 3D-Punkte"));
    m_ui->click(S::kWholeMatrix);
    EXPECT_FALSE(m_dialog->ShowsWholeMatrix());
    EXPECT_FALSE(m_ui->visible(S::kMatrix11));
    EXPECT_TRUE(m_ui->visible(S::kScale));
    EXPECT_EQ(m_ui->text(S::kScale), QStringLiteral("1.000000000000"));
    EXPECT_EQ(m_ui->text(S::kRotation1), QStringLiteral("R&Z..."));
    EXPECT_EQ(m_ui->text(S::kRotation2), QStringLiteral("R&Y..."));
    EXPECT_EQ(m_ui->text(S::kRotation3), QStringLiteral("R&X..."));
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(m_dialog->Rotation(i).angle, 0.0, 1e-12);
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
}

TEST_F(KxTransSpatialDialogTest, QuarterTurnAboutZInTheRotationView)
{
    Open();
    m_ui->click(S::kWholeMatrix);
    EditRotation(0, QStringLiteral("100"), KxRotMatrixDialog::kAxisZ);
    EXPECT_EQ(m_ui->text(S::kRotation1), QStringLiteral("R&Z..."));
    using T = KxTransformation;
    // 63.66197723 gon per radian leaves cos(100 gon) at about 1.7e-10.
    EXPECT_NEAR(Param(T::kA11), 0.0, 1e-9);
    EXPECT_NEAR(Param(T::kA12), -1.0, 1e-15);
    EXPECT_NEAR(Param(T::kA21), 1.0, 1e-15);
    EXPECT_NEAR(Param(T::kA22), 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(Param(T::kA33), 1.0);
    // Point 1 (0, 1, 10) is the reference: it goes to (-1, 0, 10).
    EXPECT_NEAR(GetDouble(m_ui->text(S::kNewX)), -1.0, 1e-9);
    EXPECT_NEAR(GetDouble(m_ui->text(S::kNewY)), 0.0, 1e-9);
    EXPECT_NEAR(GetDouble(m_ui->text(S::kNewZ)), 10.0, 1e-9);
    // Back to the whole matrix: the fields show the matrix of the rotations.
    m_ui->click(S::kWholeMatrix);
    EXPECT_TRUE(m_dialog->ShowsWholeMatrix());
    EXPECT_EQ(m_ui->text(S::kMatrix12), QStringLiteral("-1.0000000000000"));
    EXPECT_EQ(m_ui->text(S::kMatrix21), QStringLiteral("1.0000000000000"));
    EXPECT_EQ(m_ui->text(S::kMatrix11), QStringLiteral("-0.0000000001668"));
    m_ui->click(IDOK);
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_NEAR(At("2").x, -20.0, 1e-8);
    EXPECT_NEAR(At("2").y, 10.0, 1e-8);
    EXPECT_NEAR(At("2").z, 30.0, 1e-8);
    // Point 3 has no height; the matrix does not couple plane and height, so it turns as well.
    EXPECT_NEAR(At("3").x, -4.0, 1e-8);
    EXPECT_NEAR(At("3").y, -5.0, 1e-8);
}

TEST_F(KxTransSpatialDialogTest, TheRotationDialogShowsTheMatrixOfItsAxisAndAngle)
{
    Open();
    m_ui->click(S::kWholeMatrix);
    kxw::test::ModalDriver modal;
    QStringList shown;
    int axisChecked = 0;
    QPoint placed;
    modal.onModal(KxRotMatrixDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        placed = d.window()->GetWindowRect().topLeft();
        axisChecked = d.check(KxRotMatrixDialog::kAxisZ);
        d.click(KxRotMatrixDialog::kAxisX);
        kxtransspatialdialogtest::SetAngle(d, QStringLiteral("50"));
        for (unsigned id : KxRotMatrixDialog::kMatrixIds)
            shown << d.text(int(id));
        d.click(IDOK);
    });
    m_ui->click(S::kRotation1);
    EXPECT_EQ(axisChecked, 1);
    // The dialog opens 3 pixels right of and 1 below the button's top-left corner.
    EXPECT_EQ(placed, m_ui->ctrl(S::kRotation1)->GetWindowRect().topLeft() + QPoint(3, 1));
    // B(50 gon, X): (1, 0, 0), (0, c, -s), (0, s, c) with c = s = sqrt(1/2), written "%.13f".
    const double h = std::sqrt(0.5);
    const double expected[9] = {1, 0, 0, 0, h, -h, 0, h, h};
    ASSERT_EQ(shown.size(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(shown[i].size() - shown[i].indexOf(u'.') - 1, 13) << i;
        EXPECT_NEAR(GetDouble(shown[i]), expected[i], 1e-9) << i << " " << shown[i].toStdString();
    }
    EXPECT_EQ(m_ui->text(S::kRotation1), QStringLiteral("R&X..."));
    EXPECT_EQ(m_dialog->Rotation(0).axis, 1);
    EXPECT_NEAR(m_dialog->Rotation(0).angle, 50.0, 1e-9);
    EXPECT_EQ(m_dialog->Transformation().IsType3D(), 1);
}

TEST_F(KxTransSpatialDialogTest, AMirroredMatrixCannotBeShownAsRotations)
{
    Open();
    m_ui->type(S::kMatrix11, QStringLiteral("-1"));
    m_ui->click(S::kWholeMatrix);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_TRUE(m_feedback.Messages()[0].contains(QStringLiteral("keine oder negative Determinante")));
    // The matrix stays shown and the box ticked, so the next change still reads the matrix fields.
    EXPECT_TRUE(m_dialog->ShowsWholeMatrix());
    EXPECT_EQ(m_ui->check(S::kWholeMatrix), 1);
    EXPECT_TRUE(m_ui->visible(S::kMatrix11));
    EXPECT_FALSE(m_ui->visible(S::kRotation1));
    m_ui->type(S::kMoveX, QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(Param(KxTransformation::kA11), -1.0);
    EXPECT_DOUBLE_EQ(Param(KxTransformation::kTx), 5.0);
}

TEST_F(KxTransSpatialDialogTest, ASingularMatrixIsRefused)
{
    Open();
    m_ui->type(S::kMatrix33, QStringLiteral("0"));
    m_ui->click(IDOK);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Messages()[0],
              QStringLiteral("Ein Faktor von 0.0 ist nicht zulässig. Bitte korrigieren Sie Ihren Eintrag."));
    EXPECT_EQ(m_host.ended, 0);
    EXPECT_DOUBLE_EQ(At("2").z, 30.0);
}

// M32 = 0.5 couples height to north: the point without height is counted for the question, and only the points
// with position and height change.
TEST_F(KxTransSpatialDialogTest, ACoupledMatrixAsksAboutPointsWithoutHeight)
{
    Open();
    m_ui->type(S::kMatrix32, QStringLiteral("0.5"));
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(S::kNewZ)), 10.5);
    m_feedback.AnswerNext(-2);
    m_ui->click(IDOK);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Messages()[0],
              QStringLiteral("Von den 3 ausgewählten Punkten haben nur 2 3D-Koordinaten, die transformiert werden "
                             "können.\n\nWollen Sie die Transformation trotzdem durchführen?"));
    EXPECT_EQ(m_host.ended, 0);
    EXPECT_DOUBLE_EQ(At("2").z, 30.0);
    m_feedback.AnswerNext(1);
    m_ui->click(IDOK);
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_DOUBLE_EQ(At("1").z, 10.5);
    EXPECT_DOUBLE_EQ(At("2").z, 40.0);
    EXPECT_DOUBLE_EQ(At("2").x, 10.0);
    EXPECT_EQ(m_project->GetPointValidity(Find("3")) & KxPointArray::kHeight, 0u);
    EXPECT_DOUBLE_EQ(At("3").x, -5.0);
    m_project.Undo();
    EXPECT_DOUBLE_EQ(At("2").z, 30.0);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Transformation mit gegebenen Parametern"))) << list.toStdString();
}

TEST_F(KxTransSpatialDialogTest, ACoupledMatrixWithoutAny3DPointIsRefused)
{
    m_project->SetPointSel(Find("3"), 1);
    Open();
    EXPECT_EQ(m_dialog->GetScope(), 1);
    m_ui->type(S::kMatrix13, QStringLiteral("0.25"));
    m_ui->click(IDOK);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Messages()[0], QStringLiteral("Es wurden keine Punkte mit 3D-Koordinaten gefunden."));
    EXPECT_EQ(m_host.ended, 0);
    EXPECT_DOUBLE_EQ(At("3").x, -5.0);
}

TEST_F(KxTransSpatialDialogTest, ASetIsStoredAsType4AndLoadsIntoTheWholeMatrixView)
{
    Open();
    m_ui->type(S::kMoveZ, QStringLiteral("2.5"));
    m_ui->type(S::kMatrix23, QStringLiteral("0.125"));
    {
        kxw::test::ModalDriver modal;
        modal.onModal(kxtransspatialdialogtest::kSaveDialog, [](kxw::test::UiProbe& d) {
            d.type(kxtransspatialdialogtest::kTitles, QStringLiteral("Raum"));
            d.click(IDOK);
        });
        m_ui->click(S::kSave);
    }
    const auto records = KxTransParam::ScanRecords(ParamFile());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].type, 4u);
    Open();
    // Loading from the rotation view: the loaded set must not be replaced by the rotations shown so far.
    m_ui->click(S::kWholeMatrix);
    ASSERT_FALSE(m_dialog->ShowsWholeMatrix());
    {
        kxw::test::ModalDriver modal;
        modal.onModal(kxtransspatialdialogtest::kLoadDialog, [](kxw::test::UiProbe& d) { d.click(IDOK); });
        m_ui->click(S::kLoad);
    }
    EXPECT_TRUE(m_dialog->ShowsWholeMatrix());
    EXPECT_EQ(m_ui->check(S::kWholeMatrix), 1);
    EXPECT_TRUE(m_ui->visible(S::kMatrix23));
    EXPECT_EQ(m_ui->text(S::kMatrix23), QStringLiteral("0.1250000000000"));
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(S::kMoveZ)), 2.5);
    EXPECT_DOUBLE_EQ(Param(KxTransformation::kA23), 0.125);
    EXPECT_DOUBLE_EQ(Param(KxTransformation::kTz), 2.5);
    // Point 1 (0, 1, 10): north 1 + 0.125 * 10.
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(S::kNewY)), 2.25);
}
