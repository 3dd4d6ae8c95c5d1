// The given-parameter tasks offscreen on a small project: the scope radios, the conformal matrix and preview (100
// gon carries (0, 1) to (1, 0)), the refusals of singular parameters (23003) and of a missing selection (23051), the
// application in one undo group with report rows only for changed points, PARAM.DAT sets stored by the 2D+H task as
// type 8 and loaded by the height task, a conformal set loaded into the linear task, and the shift-and-scale task's
// solved constants, reset, red fields and nothing-done notice; the arc question before the report.

#include "partrans/ui/KxMoveCoordsDialog.h"
#include "partrans/ui/KxTransConformDialog.h"
#include "partrans/ui/KxTransHeightDialog.h"
#include "partrans/ui/KxTransLin2DhDialog.h"
#include "partrans/ui/KxTransLinearDialog.h"

#include "KxParamTransFixture.h"
#include "files/KxFolders.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxUiProbe.h"
#include "transform/KxTransParamFile.h"
#include "utilities/KxNumbers.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace kxparamdialogtest
{
// Parent window of the dialog under test. It counts the end messages and deletes nothing, so after
// a successful OK the dialog is still alive and its fields can still be read.
class Host : public kxw::Wnd
{
public:
    kxw::LRESULT OnTaskEnded()
    {
        ++ended;
        return 0;
    }
    // Draw requests from the task are accepted without effect; the arrow test calls Draw directly
    // with its own recording device.
    kxw::LRESULT OnTaskDraw() { return 0; }
    int ended = 0;
    KXW_DECLARE_MAP();
};
KXW_MAP(Host, kxw::Wnd).on(kxm::TaskEnded, &Host::OnTaskEnded).on(kxm::TaskDraw, &Host::OnTaskDraw);

using D = KxParamDialog;
// Ids for the modal drivers: the two chooser windows, and the title control, which has the same id
// in both of them.
constexpr int kSaveDialog = 6250;
constexpr int kLoadDialog = 6240;
constexpr int kTitles = 6243;
} // namespace kxparamdialogtest

using kxparamdialogtest::D;

class KxParamDialogTest : public KxParamTransFixture
{
protected:
    void SetUp() override
    {
        KxParamTransFixture::SetUp();
        m_host.Create(new QWidget);
        // Point "1" is added first and so gets index 0; tests without an active point rely on it
        // as the reference. Point "3" has no height (validity 3), which lets the height tests
        // check that none appears.
        AddPoint("1", 7, 0.0, 1.0, 10.0);
        AddPoint("2", 7, 10.0, 20.0, 30.0);
        AddPoint("3", 3, -5.0, 4.0);
    }
    void TearDown() override
    {
        // The probe goes before the dialog it was built on, and the dialog goes while its parent
        // m_host still exists. Deleting a null m_dialog does nothing, so a test that closed its
        // own dialog must have set the pointer to null.
        m_ui.reset();
        delete m_dialog;
        KxParamTransFixture::TearDown();
    }
    // Creates the dialog on the heap and keeps it in m_dialog, whose deletion is left to the
    // fixture. A dialog already open is not deleted here: a test that opens a second one first
    // resets m_ui, deletes m_dialog and sets it to null, or the first one leaks.
    template <class Dialog> Dialog* Open()
    {
        auto* dialog = new Dialog(&m_host, m_project.base());
        // Set before the test touches a control, so that refusals and questions are recorded in
        // m_feedback, where the tests count and read them.
        dialog->SetFeedback(m_feedback);
        m_dialog = dialog;
        m_ui = std::make_unique<kxw::test::UiProbe>(dialog);
        return dialog;
    }
    QStringList Messages() const { return m_feedback.Messages(); }
    /// The angle edit takes its parts from key strokes; the test hands it the text as a paste does.
    void TypeAngle(const QString& gon)
    {
        auto* angle = dynamic_cast<KxHexEdit*>(m_ui->ctrl(KxTransConformDialog::kAngle));
        // A failed ASSERT leaves just this helper and not the test, which then goes on with the
        // angle unchanged.
        ASSERT_NE(angle, nullptr);
        angle->SetAngle(gon);
    }
    /// The task window becomes the active one, so that the focus moves between its fields as the user moves it.
    void Activate()
    {
        QWidget* window = m_dialog->GetWidget();
        window->show();
        QApplication::setActiveWindow(window);
        window->activateWindow();
        // The activation arrives through the event queue; it is drained here so that a focus call
        // made next meets an active window.
        QCoreApplication::processEvents();
    }
    QString ParamFile() const
    {
        // The file name is appended without a separator, so the folder path has to end in one.
        return KxWinApp::Current()->GetFolders()->GetCurFolder(1, 1) + QStringLiteral("PARAM.DAT");
    }
    /// Saves the open task's set under a new title through the save chooser.
    void SaveAs(const QString& title)
    {
        kxw::test::ModalDriver modal;
        // The handler is registered before the click, because the click opens the chooser and the
        // handler has to type the title and confirm while it is up.
        modal.onModal(kxparamdialogtest::kSaveDialog, [&title](kxw::test::UiProbe& d) {
            d.type(kxparamdialogtest::kTitles, title);
            d.click(IDOK);
        });
        m_ui->click(D::kSave);
    }
    /// Loads the first offered set through the load chooser; the titles offered.
    QStringList LoadFirst()
    {
        QStringList offered;
        kxw::test::ModalDriver modal;
        modal.onModal(kxparamdialogtest::kLoadDialog, [&offered](kxw::test::UiProbe& d) {
            // The titles are read while the chooser is open. OK is then pressed without picking an
            // entry, so the set loaded is the one the chooser preselects.
            offered = d.comboItems(kxparamdialogtest::kTitles);
            d.click(IDOK);
        });
        m_ui->click(D::kLoad);
        return offered;
    }

    kxparamdialogtest::Host m_host;
    // Owned by the fixture. It is null before Open and after a test has deleted the dialog itself.
    KxParamDialog* m_dialog = nullptr;
    std::unique_ptr<kxw::test::UiProbe> m_ui;
};

TEST_F(KxParamDialogTest, WithoutSelectionAndActivePointAllPointsAreChosen)
{
    Open<KxTransLinearDialog>();
    // Scope 2 stands for all points, as the checked radio in the next line shows; scope 1 stands
    // for the selected points.
    EXPECT_EQ(m_dialog->GetScope(), 2);
    EXPECT_EQ(m_ui->check(D::kAllPoints), 1);
    EXPECT_FALSE(m_ui->enabled(D::kSelectedPoints));
    EXPECT_FALSE(m_ui->enabled(D::kActivePoint));
    EXPECT_EQ(m_ui->text(D::kActivePoint), QStringLiteral("Aktiver &Punkt "));
    // Without an active point the reference is point 0.
    EXPECT_EQ(m_ui->text(D::kReferenceName), QStringLiteral("1"));
    // Catching a point while the dialog is open gives it an active point: that radio becomes
    // available and the reference moves from "1" to "2". The selection is still empty, so its
    // radio stays disabled.
    m_dialog->CatchPoint(Find("2"));
    EXPECT_TRUE(m_ui->enabled(D::kActivePoint));
    EXPECT_FALSE(m_ui->enabled(D::kSelectedPoints));
    EXPECT_EQ(m_ui->text(D::kReferenceName), QStringLiteral("2"));
}

TEST_F(KxParamDialogTest, WithSelectionTheSelectedPointsAreChosen)
{
    // Both a selection and an active point exist here. The selection decides the scope, while the
    // active point "3" supplies the reference for the preview.
    m_project->SetPointSel(Find("2"), 1);
    m_project.ActivateItem(0, Find("3"));
    Open<KxTransLinearDialog>();
    EXPECT_EQ(m_dialog->GetScope(), 1);
    EXPECT_TRUE(m_ui->enabled(D::kSelectedPoints));
    EXPECT_TRUE(m_ui->enabled(D::kActivePoint));
    EXPECT_EQ(m_ui->text(D::kReferenceName), QStringLiteral("3"));
    m_ui->type(D::kMoveX, QStringLiteral("5"));
    m_ui->click(IDOK);
    // Only the selected point moves, 10 + 5 = 15. Point "3" keeps its -5 although it is the
    // reference, so being previewed does not make a point part of the change.
    EXPECT_DOUBLE_EQ(At("2").x, 15.0);
    EXPECT_DOUBLE_EQ(At("1").x, 0.0);
    EXPECT_DOUBLE_EQ(At("3").x, -5.0);
    EXPECT_EQ(m_host.ended, 1);
}

TEST_F(KxParamDialogTest, ConformalHundredGonCarriesNorthToEast)
{
    Open<KxTransConformDialog>();
    TypeAngle(QStringLiteral("100"));
    // The quarter turn gives x' = M11*x + M12*y = y and y' = M21*x + M22*y = -x. Point "2" at (10,
    // 20) therefore has to arrive at (20, -10).
    EXPECT_EQ(m_ui->text(KxTransConformDialog::kMatrix11), QStringLiteral("0.0000000000000"));
    EXPECT_EQ(m_ui->text(KxTransConformDialog::kMatrix12), QStringLiteral("1.0000000000000"));
    EXPECT_EQ(m_ui->text(KxTransConformDialog::kMatrix21), QStringLiteral("-1.0000000000000"));
    EXPECT_EQ(m_ui->text(KxTransConformDialog::kMatrix22), QStringLiteral("0.0000000000000"));
    // Point 1 at (0, 1) is the reference.
    EXPECT_EQ(GetDouble(m_ui->text(D::kNewX)), 1.0);
    EXPECT_EQ(GetDouble(m_ui->text(D::kNewY)), 0.0);
    m_ui->click(IDOK);
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_NEAR(At("1").x, 1.0, 1e-12);
    EXPECT_NEAR(At("1").y, 0.0, 1e-12);
    EXPECT_NEAR(At("2").x, 20.0, 1e-12);
    EXPECT_NEAR(At("2").y, -10.0, 1e-12);
    // A plane transformation leaves the height alone, also for a point that has one.
    EXPECT_DOUBLE_EQ(At("2").z, 30.0);
    // A single undo brings back both points, which shows that they were changed in one group. The
    // report is read after it and still holds its title, so undoing the change does not take back
    // the list.
    m_project.Undo();
    EXPECT_DOUBLE_EQ(At("1").x, 0.0);
    EXPECT_DOUBLE_EQ(At("2").y, 20.0);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Transformation mit gegebenen Parametern"))) << list.toStdString();
}

// Each singular parameter set is refused with 23003 on OK: no change, the task stays open.
TEST_F(KxParamDialogTest, SingularParametersAreRefused)
{
    // One way to a singular set: open brings up the task and types the offending value, and label
    // names the case in a failure message.
    struct Case
    {
        const char* label;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"conformal scale 0",
         [this] {
             Open<KxTransConformDialog>();
             m_ui->type(KxTransConformDialog::kScale, QStringLiteral("0"));
         }},
        {"linear M11*M22 = M21*M12",
         [this] {
             Open<KxTransLinearDialog>();
             // M11 keeps its initial 1, so the products are 1*4 and 2*2 and the determinant is 0,
             // although none of the four elements is 0.
             m_ui->type(KxTransLinearDialog::kMatrix12, QStringLiteral("2"));
             m_ui->type(KxTransLinearDialog::kMatrix21, QStringLiteral("2"));
             m_ui->type(KxTransLinearDialog::kMatrix22, QStringLiteral("4"));
         }},
        {"2D+H M33 = 0",
         [this] {
             Open<KxTransLin2DhDialog>();
             // The plane part stays the identity here and could be inverted; the zero height
             // factor alone has to cause the refusal.
             m_ui->type(KxTransLinearDialog::kMatrix33, QStringLiteral("0"));
         }},
        {"height M33 = 0",
         [this] {
             Open<KxTransHeightDialog>();
             m_ui->type(KxTransHeightDialog::kScale, QStringLiteral("0"));
         }},
    };
    for (const Case& c : cases) {
        // The feedback collects over all cases, so the count taken before the click is also the
        // index of the question this case raises.
        const qsizetype before = m_feedback.Questions().size();
        c.open();
        // A shift is typed as well, so that a set applied by mistake would show in the coordinates
        // of point "2". The height task has no east field, hence the check with has().
        for (unsigned id : {D::kMoveX, D::kMoveZ})
            if (m_ui->has(int(id))) m_ui->type(int(id), QStringLiteral("7"));
        // The refusal must come before anything is written: one question, no end message, and x =
        // 10 and z = 30 as before.
        m_ui->click(IDOK);
        ASSERT_EQ(m_feedback.Questions().size(), before + 1) << c.label;
        EXPECT_EQ(m_feedback.Questions()[before].question.picture, 1085u) << c.label;
        EXPECT_EQ(Messages()[before],
                  QStringLiteral("Ein Faktor von 0.0 ist nicht zulässig. Bitte korrigieren Sie Ihren Eintrag."))
            << c.label;
        EXPECT_EQ(m_host.ended, 0) << c.label;
        EXPECT_DOUBLE_EQ(At("2").x, 10.0) << c.label;
        EXPECT_DOUBLE_EQ(At("2").z, 30.0) << c.label;
        // The next case opens another dialog, so this one is closed completely; the null pointer
        // keeps TearDown from deleting it again if a later case fails before its Open.
        m_ui.reset();
        delete m_dialog;
        m_dialog = nullptr;
    }
}

TEST_F(KxParamDialogTest, SelectedScopeWithoutSelectionIsRefused)
{
    m_project->SetPointSel(Find("2"), 1);
    Open<KxTransLinearDialog>();
    // The dialog took the selected scope at its start, and the selection is removed behind its
    // back. This is how the scope can be chosen and empty at once, so the selection has to be
    // looked at again on OK.
    m_project->SetPointSel(Find("2"), 0);
    m_ui->type(D::kMoveX, QStringLiteral("5"));
    m_ui->click(IDOK);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    // The picture number tells the notices apart: 1095 for the missing selection, 1085 for a zero
    // factor and 1050 for nothing done.
    EXPECT_EQ(m_feedback.Questions()[0].question.picture, 1095u);
    EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("Momentan sind keine Punkte ausgewählt.")));
    EXPECT_EQ(m_host.ended, 0);
    EXPECT_DOUBLE_EQ(At("2").x, 10.0);
}

// An affine map cannot keep arcs: the question about them comes before the report, so that declining it leaves the
// project, the list and the open task as they were; going on writes the list and drops the arcs.
TEST_F(KxParamDialogTest, ArcQuestionComesBeforeTheReport)
{
    // Point "1" is the middle vertex. Rounding the line there makes two arcs, one towards each
    // neighbour, which is the count the question has to name.
    const std::int64_t line[3] = {Find("3"), Find("1"), Find("2")};
    ASSERT_EQ(m_project->AddPolyline(QStringLiteral("L1"), line, 3), 0);
    ASSERT_EQ(m_project.SetLineArc(0, 1), 1);
    Open<KxTransLinearDialog>();
    ASSERT_EQ(m_dialog->GetScope(), 2);
    // Doubling x while y keeps its factor 1 turns a circle into an ellipse, so no radius can
    // describe the result.
    m_ui->type(KxTransLinearDialog::kMatrix11, QStringLiteral("2.0"));
    // Answer 2 declines the question and answer 1 goes on. The answer is queued before the click,
    // because the question comes up during it.
    m_feedback.AnswerNext(2);
    m_ui->click(IDOK);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_TRUE(Messages()[0].contains(QStringLiteral("insgesamt 2 Bögen in 1 Linien"))) << Messages()[0].toStdString();
    EXPECT_EQ(m_host.ended, 0);
    EXPECT_DOUBLE_EQ(At("2").x, 10.0);
    EXPECT_EQ(m_project->GetLineArcCount(0), 2);
    // The missing title proves the order: had the report been written before the question,
    // declining would leave it in the list.
    EXPECT_FALSE(ListText().contains(QStringLiteral("Transformation mit gegebenen Parametern")));

    m_feedback.AnswerNext(1);
    m_ui->click(IDOK);
    // Two questions for two presses of OK: the application that follows an accepted question does
    // not ask about the same arcs again. Point "2" then goes from 10 to 2*10 = 20 and the line has
    // no arc left.
    EXPECT_EQ(m_feedback.Questions().size(), 2) << "asked once";
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_DOUBLE_EQ(At("2").x, 20.0);
    EXPECT_EQ(m_project->GetLineArcCount(0), 0);
    EXPECT_TRUE(ListText().contains(QStringLiteral("Transformation mit gegebenen Parametern")));
}

TEST_F(KxParamDialogTest, IdentityLinearReportsNoRow)
{
    Open<KxTransLinearDialog>();
    // The fields still hold the initial identity. This task accepts that and ends, unlike the
    // shift-and-scale task, which reports that nothing was done and stays open.
    m_ui->click(IDOK);
    EXPECT_EQ(m_host.ended, 1);
    // A list without rows is not written at all.
    const QString list = ListText();
    EXPECT_FALSE(list.contains(QStringLiteral("Transformation mit gegebenen Parametern"))) << list.toStdString();
    // Report rows start with two blanks and the point name; the blank after the name keeps "1"
    // from matching a longer name that begins with it.
    for (const char* name : {"1", "2", "3"})
        EXPECT_FALSE(list.contains(QStringLiteral("\n  ") + QString::fromLatin1(name) + u' ')) << list.toStdString();
}

TEST_F(KxParamDialogTest, TwoDhPreviewsAndChangesHeights)
{
    m_project.ActivateItem(0, Find("2"));
    Open<KxTransLin2DhDialog>();
    m_ui->type(D::kMoveZ, QStringLiteral("1.5"));
    m_ui->type(KxTransLinearDialog::kMatrix33, QStringLiteral("2"));
    // The factor acts before the shift: 30*2 + 1.5 = 61.5 for the reference "2", and 10*2 + 1.5 =
    // 21.5 for "1" when applied. The plane part is still the identity, so the previewed east stays
    // 10.
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(D::kNewZ)), 61.5);
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(D::kNewX)), 10.0);
    m_ui->click(IDOK);
    EXPECT_DOUBLE_EQ(At("2").z, 61.5);
    EXPECT_DOUBLE_EQ(At("1").z, 21.5);
    // Point "3" lies in the chosen scope but has no height; applying a height part must not give
    // it one.
    EXPECT_EQ(m_project->GetPointValidity(Find("3")) & KxPointArray::kHeight, 0u);
}

TEST_F(KxParamDialogTest, HeightTaskChangesHeightsOnly)
{
    Open<KxTransHeightDialog>();
    EXPECT_EQ(m_ui->text(D::kReferenceName), QStringLiteral("1"));
    m_ui->type(D::kMoveZ, QStringLiteral("-2"));
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(D::kNewZ)), 8.0);
    // An unknown reference name empties the preview but does not block OK. The reference serves
    // the preview alone; the shift of -2 still reaches all heights, 10 to 8 and 30 to 28.
    m_ui->type(D::kReferenceName, QStringLiteral("nix"));
    EXPECT_EQ(m_ui->text(D::kNewZ), QString());
    m_ui->click(IDOK);
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_DOUBLE_EQ(At("1").z, 8.0);
    EXPECT_DOUBLE_EQ(At("2").z, 28.0);
    EXPECT_DOUBLE_EQ(At("2").x, 10.0);
}

// The 2D+H task stores its set as type 8; the height task is offered it and takes its height part.
TEST_F(KxParamDialogTest, TwoDhSetIsStoredAsType8AndLoadsIntoTheHeightTask)
{
    Open<KxTransLin2DhDialog>();
    m_ui->type(D::kMoveX, QStringLiteral("100"));
    m_ui->type(D::kMoveZ, QStringLiteral("2.5"));
    m_ui->type(KxTransLinearDialog::kMatrix33, QStringLiteral("1.25"));
    // Taken before saving: type 8 belongs to the stored record, and the transformation the dialog
    // works with must have the same type afterwards.
    const unsigned ownType = m_dialog->Transformation().GetType();
    SaveAs(QStringLiteral("Hoehensatz"));
    EXPECT_EQ(m_dialog->Transformation().GetType(), ownType);
    const auto records = KxTransParam::ScanRecords(ParamFile());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].title, QStringLiteral("Hoehensatz"));
    EXPECT_EQ(records[0].type, 8u);
    // The first task is closed without OK, so what the next one shows after loading comes from
    // PARAM.DAT.
    m_ui.reset();
    delete m_dialog;
    m_dialog = nullptr;

    Open<KxTransHeightDialog>();
    EXPECT_EQ(LoadFirst(), QStringList{QStringLiteral("Hoehensatz")});
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(D::kMoveZ)), 2.5);
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(KxTransHeightDialog::kScale)), 1.25);
    // Reference "1" has height 10: 10*1.25 + 2.5 = 15. On OK point "2" follows with 30*1.25 + 2.5
    // = 40, while the stored east shift of 100 must not show.
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(D::kNewZ)), 15.0);
    m_ui->click(IDOK);
    EXPECT_DOUBLE_EQ(At("2").z, 40.0);
    // The plane part of the stored set stays out of the height task.
    EXPECT_DOUBLE_EQ(At("2").x, 10.0);
}

TEST_F(KxParamDialogTest, ConformalSetLoadsIntoTheLinearTask)
{
    Open<KxTransConformDialog>();
    TypeAngle(QStringLiteral("100"));
    m_ui->type(KxTransConformDialog::kScale, QStringLiteral("2"));
    SaveAs(QStringLiteral("Drehung"));
    ASSERT_EQ(KxTransParam::ScanRecords(ParamFile()).size(), 1u);
    EXPECT_EQ(KxTransParam::ScanRecords(ParamFile())[0].type, 2u);
    m_ui.reset();
    delete m_dialog;
    m_dialog = nullptr;

    Open<KxTransLinearDialog>();
    EXPECT_EQ(LoadFirst(), QStringList{QStringLiteral("Drehung")});
    // Scale 2 with a quarter turn gives the rows (0, 2) and (-2, 0). The linear task takes them as
    // they are, and reference "1" at (0, 1) previews at (2, 0).
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(KxTransLinearDialog::kMatrix11)), 0.0);
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(KxTransLinearDialog::kMatrix12)), 2.0);
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(KxTransLinearDialog::kMatrix21)), -2.0);
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(KxTransLinearDialog::kMatrix22)), 0.0);
    EXPECT_NEAR(GetDouble(m_ui->text(D::kNewX)), 2.0, 1e-9);
    EXPECT_NEAR(GetDouble(m_ui->text(D::kNewY)), 0.0, 1e-9);
    // And back: the conformal task reads angle and scale from the stored matrix.
    m_ui.reset();
    delete m_dialog;
    m_dialog = nullptr;
    Open<KxTransConformDialog>();
    LoadFirst();
    EXPECT_NEAR(GetDouble(m_ui->text(KxTransConformDialog::kScale)), 2.0, 1e-12);
    // This element also proves the angle: with scale 2 but no turn it would be 0.
    EXPECT_EQ(m_ui->text(KxTransConformDialog::kMatrix12), QStringLiteral("2.0000000000000"));
}

// ---- Shift and scale -------------------------------------------------------------------------------------

TEST_F(KxParamDialogTest, MoveSolvesTheConstantFromATypedNewEast)
{
    AddPoint("9", 7, 10.0, 5.0, 1.0);
    m_project.ActivateItem(0, Find("9"));
    Open<KxMoveCoordsDialog>();
    Activate();
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(D::kOldX)), 10.0);
    m_ui->type(D::kFactorX, QStringLiteral("2"));
    // Forward direction first: old 10 times factor 2 gives 20 with the constant still 0.
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(D::kNewX)), 20.0);
    m_ui->focus(D::kNewX);
    m_ui->type(D::kNewX, QStringLiteral("100.0"));
    // Backward direction: the typed new east fixes the constant, 100 - 2*10 = 80, and the factor
    // stays as it was.
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(D::kMoveX)), 80.0);
    EXPECT_EQ(m_ui->text(D::kMoveX), KxPointArray::FormatX(80.0, 3, 0, u'.', 0));
}

TEST_F(KxParamDialogTest, MoveTakesAClickedTargetWhileAConstantHasTheFocus)
{
    AddPoint("P", 3, 55.5, 66.25);
    m_project.ActivateItem(0, Find("2"));
    Open<KxMoveCoordsDialog>();
    Activate();
    m_ui->type(D::kMoveZ, QStringLiteral("0.5"));
    m_ui->focus(D::kMoveX);
    // ShowCursor tells whether a click in the drawing is taken as a target: 1 with the focus in a
    // constant, 0 with it in a factor.
    EXPECT_EQ(m_dialog->ShowCursor(0, 0, 0), 1);
    m_dialog->CatchPoint(Find("P"));
    // The click solves the constants for reference "2" at (10, 20): 55.5 - 10 = 45.5 and 66.25 -
    // 20 = 46.25. The old position shown must remain that of "2".
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(D::kNewX)), 55.5);
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(D::kNewY)), 66.25);
    // P has no height: the height constant stays.
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(D::kMoveZ)), 0.5);
    EXPECT_EQ(m_ui->text(D::kOldX), KxPointArray::FormatX(10.0, 7, 0, u'.', 0));
    // Without the focus in a pick field the clicked point becomes the reference.
    m_ui->focus(D::kFactorX);
    EXPECT_EQ(m_dialog->ShowCursor(0, 0, 0), 0);
    m_dialog->CatchPoint(Find("1"));
    // Only the reference changes to "1" now. The constants solved from P stay, as the applied
    // coordinates of "2" show below.
    EXPECT_DOUBLE_EQ(GetDouble(m_ui->text(D::kOldY)), 1.0);
    // The scope is set explicitly, so that point "2" is changed although "1" has become the
    // reference.
    m_ui->click(D::kAllPoints);
    m_ui->click(IDOK);
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_DOUBLE_EQ(At("2").x, 55.5);
    EXPECT_DOUBLE_EQ(At("2").y, 66.25);
    EXPECT_DOUBLE_EQ(At("2").z, 30.5);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Verschiebe Koordinaten"))) << list.toStdString();
}

TEST_F(KxParamDialogTest, MoveResetRestoresTheIdentityAndColoursFollowTheValues)
{
    Open<KxMoveCoordsDialog>();
    auto* move = static_cast<KxMoveCoordsDialog*>(m_dialog);
    // The field is compared by value and not by text, so "1.0000" still counts as the neutral
    // factor and is not marked.
    m_ui->type(D::kFactorX, QStringLiteral("1.0000"));
    EXPECT_FALSE(move->IsMarked(D::kFactorX));
    m_ui->type(D::kFactorX, QStringLiteral("1.01"));
    EXPECT_TRUE(move->IsMarked(D::kFactorX));
    EXPECT_EQ(m_ui->ctrl(D::kFactorX)->GetWidget()->palette().color(QPalette::Text), QColor(255, 0, 0));
    m_ui->type(D::kMoveY, QStringLiteral("0.01"));
    // Marking goes by field: the typed 0.01 differs from the neutral 0 and is marked, while the
    // untouched east constant is not.
    EXPECT_TRUE(move->IsMarked(D::kMoveY));
    EXPECT_FALSE(move->IsMarked(D::kMoveX));
    m_ui->click(KxMoveCoordsDialog::kReset);
    EXPECT_EQ(m_ui->text(D::kFactorX), QStringLiteral("1.0"));
    EXPECT_EQ(m_ui->text(D::kMoveY), QStringLiteral("0.0"));
    EXPECT_FALSE(move->IsMarked(D::kFactorX));
    EXPECT_NE(m_ui->ctrl(D::kFactorX)->GetWidget()->palette().color(QPalette::Text), QColor(255, 0, 0));
    // With factors 1 and constants 0 new and old must agree on all three axes, even as text, so
    // the reset has to refresh the preview too.
    for (auto [oldId, newId] : {std::pair{D::kOldX, D::kNewX}, {D::kOldY, D::kNewY}, {D::kOldZ, D::kNewZ}})
        EXPECT_EQ(m_ui->text(newId), m_ui->text(oldId));
}

TEST_F(KxParamDialogTest, MoveWithoutEffectIsNothingDone)
{
    Open<KxMoveCoordsDialog>();
    m_ui->click(IDOK);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    // An identity is refused as nothing done before the report is written, so neither the project
    // nor the list changes and the task stays open for another entry.
    EXPECT_EQ(m_feedback.Questions()[0].question.picture, 1050u);
    EXPECT_EQ(m_host.ended, 0);
    EXPECT_DOUBLE_EQ(At("2").x, 10.0);
    const QString list = ListText();
    EXPECT_FALSE(list.contains(QStringLiteral("Verschiebe Koordinaten"))) << list.toStdString();
}

TEST_F(KxParamDialogTest, MoveZeroFactorIsRefused)
{
    Open<KxMoveCoordsDialog>();
    m_ui->type(D::kFactorY, QStringLiteral("0"));
    m_ui->click(IDOK);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    // A zero factor in one axis gets the same notice as the singular matrices of the other tasks.
    EXPECT_EQ(m_feedback.Questions()[0].question.picture, 1085u);
    EXPECT_EQ(m_host.ended, 0);
}

// The shift of the reference point is drawn as a line with a filled head at the new position, and only while the new
// position lies inside the project's extent.
TEST_F(KxParamDialogTest, MoveDrawsTheShiftAsAnArrowInsideTheExtent)
{
    AddPoint("M", 3, 5.0, 10.0);
    m_project.ActivateItem(0, Find("M"));
    Open<KxMoveCoordsDialog>();
    // The east of M goes from 5 to -3, still inside the points' range of -5 to 10, so the arrow
    // has to appear.
    m_ui->type(D::kMoveX, QStringLiteral("-8"));
    kxw::RecordingDC dc;
    // 20 pixels per metre: the 8 m shift is 160 pixels long, its head 6 pixels wide and 30 long.
    m_dialog->Draw(&dc, 20.0, -10.0, 20.0, 30.0, 0x0000ff, 1.0);
    const auto lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
    const auto heads = dc.OpsOf(kxw::RecordingDC::Op::Polygon);
    ASSERT_EQ(lines.size(), 1);
    // With the left edge at -10 and the top at 30, M at (5, 10) falls on ((5 + 10)*20, (30 -
    // 10)*20) = (300, 400), and its new place on ((-3 + 10)*20, 400) = (140, 400).
    EXPECT_EQ(lines[0].from, QPoint(300, 400));
    EXPECT_EQ(lines[0].to, QPoint(140, 400));
    // The colour value has red in its low byte, so 0x0000ff draws in pure red.
    EXPECT_EQ(lines[0].color, QColor(255, 0, 0));
    ASSERT_EQ(heads.size(), 1);
    // The tip lies on the new position; the base is 30 pixels back towards the old one, at 170,
    // with corners 6 pixels above and below the shaft.
    EXPECT_EQ(heads[0].points, QPolygon({QPoint(140, 400), QPoint(170, 394), QPoint(170, 406)}));
    EXPECT_EQ(heads[0].brushColor, QColor(255, 0, 0));
    // The recorder accumulates, so it is emptied before the second drawing. That one moves M to 5
    // - 100 = -95, outside the extent, and must record neither shaft nor head.
    dc.Clear();
    m_ui->type(D::kMoveX, QStringLiteral("-100"));
    m_dialog->Draw(&dc, 20.0, -10.0, 20.0, 30.0, 0x0000ff, 1.0);
    EXPECT_TRUE(dc.Ops().isEmpty());
}

// The typed parameters are kept for the next start of the task once it ended with OK; the scope is not.
TEST_F(KxParamDialogTest, TypedParametersAreKeptForTheNextStart)
{
    Open<KxTransLin2DhDialog>();
    m_ui->type(D::kMoveX, QStringLiteral("5"));
    m_ui->type(KxTransLinearDialog::kMatrix33, QStringLiteral("1.5"));
    m_ui->click(IDOK);
    ASSERT_EQ(m_host.ended, 1);
    // The first dialog is destroyed before the second is opened, so the values have to be kept
    // outside the dialog object.
    m_ui.reset();
    delete m_dialog;
    m_dialog = nullptr;
    Open<KxTransLin2DhDialog>();
    // The text comes back as it was typed, "5" and not "5.0"; a field that was not touched shows
    // its default "1.0".
    EXPECT_EQ(m_ui->text(D::kMoveX), QStringLiteral("5"));
    EXPECT_EQ(m_ui->text(KxTransLinearDialog::kMatrix33), QStringLiteral("1.5"));
    EXPECT_EQ(m_ui->text(KxTransLinearDialog::kMatrix11), QStringLiteral("1.0"));
}
