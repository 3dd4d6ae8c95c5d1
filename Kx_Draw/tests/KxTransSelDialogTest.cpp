// The control-point fit task on a plan view: pairs typed and added, the estimate of Ist (0, 0), (10, 0) onto Soll
// (100, 100), (100, 110) (numpy lstsq, tests/data/selectionfit/fit_oracle.py: scale 1, rotation 90, residuals 0) with
// an unchecked pair that only checks and an incomplete row left out, too few pairs refused, a fixed scale kept, clicks
// filling Ist then Soll, a changed pair asking for a new estimate (also when edited in the list, which is exchanged
// with files), and OK fitting the selection in one undo step.

#include "elements/ui/KxTransSelDialog.h"

#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxPlacementTexts.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace kxtransseldialogtest
{
using D = KxTransSelDialog;
using kxviewtest::KxPlanViewTest;

struct Pair
{
    const char* actualEast;
    const char* actualNorth;
    const char* targetEast;
    const char* targetNorth;
};

class KxTransSelDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
        line = kxviewtest::RedLine(sheet, {{40.0, 20.0}, {60.0, 20.0}});
        sheet->SelectElement(line);
    }
    void TearDown() override
    {
        view.m_pTaskDialog.reset();
        Settle();
        KxPlanViewTest::TearDown();
    }

    D* StartTask()
    {
        std::unique_ptr<D> task = D::Start(&view, sheet, feedback);
        D* raw = task.get();
        view.m_pTaskDialog = std::move(task);
        Settle();
        if (raw->IsDlgButtonChecked(D::kFixScale)) {
            raw->CheckDlgButton(D::kFixScale, 0);
            raw->OnFixScale();
        }
        return raw;
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    static void Type(D* task, const Pair& pair)
    {
        task->SetDlgItemText(D::kActualEast, QString::fromLatin1(pair.actualEast));
        task->SetDlgItemText(D::kActualNorth, QString::fromLatin1(pair.actualNorth));
        task->SetDlgItemText(D::kTargetEast, QString::fromLatin1(pair.targetEast));
        task->SetDlgItemText(D::kTargetNorth, QString::fromLatin1(pair.targetNorth));
    }
    /// Types the pairs, each followed by "&>>".
    static void TypePairs(D* task, std::initializer_list<Pair> pairs)
    {
        for (const Pair& pair : pairs) {
            Type(task, pair);
            task->OnAddPair();
        }
    }
    static bool Enabled(D* task, int id) { return task->GetDlgItem(id)->IsWindowEnabled(); }
    static QString Cell(D* task, int row, int column) { return task->GetList()->GetItemText(row, column); }

    KxDrawSheet* sheet = nullptr;
    tagDRAWDESC* line = nullptr;
    KxRecordingFeedback feedback;
};

TEST_F(KxTransSelDialogTest, TheEstimateOfTwoPairsIsAQuarterTurnWithResidualsForTheCheckPairToo)
{
    D* task = StartTask();
    TypePairs(task, {{"0", "0", "100", "100"}, {"10", "0", "100", "110"}});
    ASSERT_TRUE(Enabled(task, D::kCompute));
    EXPECT_FALSE(Enabled(task, IDOK));
    // A third pair that only checks (unchecked): the transformation puts (0, 10) at (90, 100).
    TypePairs(task, {{"0", "10", "91", "100"}});
    // A row with the Ist point only is incomplete.
    task->SetDlgItemText(D::kActualEast, QStringLiteral("5"));
    task->SetDlgItemText(D::kActualNorth, QStringLiteral("5"));
    task->GetList()->SetCheck(2, 0);
    ASSERT_EQ(task->GetList()->GetItemCount(), 4);
    task->OnCompute();
    ASSERT_TRUE(task->IsComputed());
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(task->GetDlgItemText(D::kResult), QStringLiteral("Maßstab = 1.000000\nDrehung = 90.0000 (°)"));
    EXPECT_EQ(task->GetDlgItemText(D::kScaleField), QStringLiteral("1.000000"));
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(Cell(task, row, 4), QStringLiteral("0.000")) << row;
        EXPECT_EQ(Cell(task, row, 5), QStringLiteral("0.000")) << row;
    }
    EXPECT_EQ(Cell(task, 2, 4), QStringLiteral("1.000"));
    EXPECT_EQ(Cell(task, 2, 5), QStringLiteral("0.000"));
    EXPECT_EQ(Cell(task, 3, 4), QStringLiteral("?"));
    EXPECT_TRUE(Enabled(task, IDOK));
    EXPECT_FALSE(Enabled(task, D::kCompute));
    // The preview holds the transformed copy of the selected line.
    task->CheckDlgButton(D::kPreview, 1);
    task->OnPreview();
    EXPECT_EQ(task->PreviewCount(), 1u);
    // Changing a used pair asks for a new estimate.
    task->GetList()->SetCurSel(0);
    task->OnListClick(0 * 1000 + 0 * 10 + 0, 0);
    task->SetDlgItemText(D::kTargetEast, QStringLiteral("101"));
    EXPECT_FALSE(task->IsComputed());
    EXPECT_FALSE(Enabled(task, IDOK));
    EXPECT_TRUE(Cell(task, 1, 4).isEmpty());
    EXPECT_EQ(task->PreviewCount(), 0u);
}

TEST_F(KxTransSelDialogTest, OkFitsTheSelectionInOneUndoStep)
{
    D* task = StartTask();
    TypePairs(task, {{"0", "0", "100", "100"}, {"10", "0", "100", "110"}});
    task->OnCompute();
    ASSERT_TRUE(task->IsComputed());
    const KxPoint start = sheet->PlanToUtm(40.0, 20.0);
    task->OnOK();
    Settle();
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    const double* d = KxDrawDesc::Slots(line);
    const KxPoint moved = sheet->PlanToUtm(d[0], d[1]);
    // east' = 100 - north, north' = 100 + east.
    EXPECT_NEAR(moved.x, 100.0 - start.y, 1e-9);
    EXPECT_NEAR(moved.y, 100.0 + start.x, 1e-9);
    sheet->LockEdit(0);
    double x = 0.0;
    double y = 0.0;
    ASSERT_TRUE(sheet->CanUndo());
    sheet->EditUndo(&x, &y);
    EXPECT_NEAR(KxDrawDesc::Slots(line)[0], 40.0, 1e-12);
}

TEST_F(KxTransSelDialogTest, TheTaskStartsOnlyOnASheetWithASelection)
{
    EXPECT_EQ(D::Start(&view, nullptr, feedback), nullptr);
    sheet->ClearSelection();
    EXPECT_EQ(D::Start(&view, sheet, feedback), nullptr);
    sheet->SelectElement(line);
    std::unique_ptr<D> task = D::Start(&view, sheet, feedback);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskID(), D::kTaskId);
}

TEST_F(KxTransSelDialogTest, TooFewPairsAreRefusedAndOkWithoutEstimateStays)
{
    D* task = StartTask();
    TypePairs(task, {{"0", "0", "100", "100"}});
    EXPECT_FALSE(Enabled(task, D::kCompute));
    task->OnCompute();
    task->OnOK();
    Settle();
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[0].question.textId, kxplacementtexts::kTooFewPairs);
    EXPECT_EQ(feedback.Questions()[1].question.textId, kxplacementtexts::kFitFailed);
    EXPECT_EQ(view.GetTaskDialog(), task);
}

TEST_F(KxTransSelDialogTest, AFixedScaleIsKept)
{
    D* task = StartTask();
    TypePairs(task, {{"0", "0", "100", "100"}, {"10", "0", "100", "110"}});
    task->CheckDlgButton(D::kFixScale, 1);
    task->OnFixScale();
    ASSERT_TRUE(Enabled(task, D::kScaleField));
    task->SetDlgItemText(D::kScaleField, QStringLiteral("2.0"));
    task->OnCompute();
    ASSERT_TRUE(task->IsComputed());
    EXPECT_NEAR(task->Fit().Scale(), 2.0, 1e-12);
    EXPECT_EQ(task->GetDlgItemText(D::kScaleField), QStringLiteral("2.0"));
    // The fixed scale changed: a new estimate is needed.
    task->SetDlgItemText(D::kScaleField, QStringLiteral("3.0"));
    EXPECT_FALSE(task->IsComputed());
    task->CheckDlgButton(D::kFixScale, 0);
    task->OnFixScale();
}

TEST_F(KxTransSelDialogTest, AClickSetsIstThenSollAndMovesOnToTheNextPairButton)
{
    D* task = StartTask();
    task->GetDlgItem(D::kActualEast)->SetFocus();
    Settle();
    ASSERT_EQ(task->GetTarget(), D::kActualTarget);
    // Plan (2, 4) is world (10, 20) on this sheet.
    task->CatchCoords(2.0, 4.0, 0.1, 1, nullptr, 0.0, nullptr);
    task->CatchCoords(2.0, 4.0, 0.1, 2, nullptr, 0.0, nullptr);
    EXPECT_EQ(task->GetDlgItemText(D::kActualEast), QStringLiteral("10.000"));
    EXPECT_EQ(task->GetDlgItemText(D::kActualNorth), QStringLiteral("20.000"));
    EXPECT_EQ(task->GetTarget(), D::kTargetTarget);
    task->CatchCoords(4.0, 6.0, 0.1, 1, nullptr, 0.0, nullptr);
    task->CatchCoords(4.0, 6.0, 0.1, 2, nullptr, 0.0, nullptr);
    EXPECT_EQ(task->GetDlgItemText(D::kTargetEast), QStringLiteral("20.000"));
    EXPECT_EQ(task->GetDlgItemText(D::kTargetNorth), QStringLiteral("30.000"));
    EXPECT_EQ(task->GetTarget(), D::kNoTarget);
    EXPECT_EQ(Cell(task, 0, 0), QStringLiteral("10.000"));
    EXPECT_EQ(Cell(task, 0, 3), QStringLiteral("30.000"));
    EXPECT_EQ(task->GetList()->GetCheck(0), 1);
    // A release without a press changes nothing.
    task->CatchCoords(8.0, 8.0, 0.1, 2, nullptr, 0.0, nullptr);
    EXPECT_EQ(task->GetDlgItemText(D::kTargetEast), QStringLiteral("20.000"));
}
TEST_F(KxTransSelDialogTest, APairEditedInTheListIsShownInTheEditsAndAsksForANewEstimate)
{
    D* task = StartTask();
    // The pair list is exchanged with files under its own name, both ways.
    EXPECT_EQ(task->GetList()->GetImExFlags(), 3u);
    TypePairs(task, {{"0", "0", "100", "100"}, {"10", "0", "100", "110"}});
    task->OnCompute();
    ASSERT_TRUE(task->IsComputed());
    task->OnListClick(0, 0);
    // The list reports a cell of the first pair edited in place.
    task->GetList()->SetItemText(0, 2, QStringLiteral("101"));
    task->SendMessage(kxm::ListChanged, kxw::ListChange{}.encode(), task->GetList()->GetSafeHwnd().toLParam());
    EXPECT_EQ(task->GetDlgItemText(D::kTargetEast), QStringLiteral("101"));
    EXPECT_FALSE(task->IsComputed());
    EXPECT_FALSE(Enabled(task, IDOK));
    EXPECT_TRUE(Enabled(task, D::kCompute));
    EXPECT_TRUE(Cell(task, 1, 4).isEmpty());
    task->OnCompute();
    ASSERT_TRUE(task->IsComputed());
    EXPECT_EQ(Cell(task, 0, 2), QStringLiteral("101"));
    // Every row deleted in the list: a fresh empty row takes the pairs.
    task->GetList()->DeleteAllItems();
    task->SendMessage(kxm::ListChanged, kxw::ListChange{kxw::ListChange::Deleted}.encode(),
                      task->GetList()->GetSafeHwnd().toLParam());
    EXPECT_EQ(task->GetList()->GetItemCount(), 1);
    EXPECT_TRUE(task->GetDlgItemText(D::kActualEast).isEmpty());
    EXPECT_FALSE(task->IsComputed());
}
} // namespace kxtransseldialogtest
