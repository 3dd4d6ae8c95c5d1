// The polyline dimensioning task on a plan view: the plans with selected lines are listed; OK over two ticked plans
// writes each plan's labels in one undo step, the steps sharing one group id, and an undo on each plan takes its
// labels away; OK with no labelling option switches "each side" on and writes nothing; the view's starter makes the
// task with its id.

#include "measure/ui/KxLineDimensionDialog.h"

#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "KxSheetListTestSupport.h"
#include "document/KxDrawDocViewLink.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxTextElement.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "sheet/KxDrawUndo.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "utilities/KxArrays.h"

#include <QCoreApplication>
#include <set>
#include <vector>

namespace kxlinelengthdialogtest
{
using D = KxLineDimensionDialog;

// The expected texts rest on these values: DECIMAL 3 gives the three decimals of "100.000", and
// EACH as the one labelling switched on gives a single text for a two-point line.
KxStoredSettings LengthSettings()
{
    return KxStoredSettings(QStringLiteral("DrawEditDialog"),
                            {{"TEXTSIZE", "2.0"}, {"OFFSETL", "0.0"}, {"OFFSETLAT", "0.0"}, {"START", "0.0"}},
                            {{"DECIMAL", 3},
                             {"HYPHEN", 0},
                             {"METER", 0},
                             {"EACH", 1},
                             {"STATION", 0},
                             {"TOTAL", 0},
                             {"RADIUS", 0},
                             {"ROTTEXT", 0},
                             {"DIVLINE", 0},
                             {"DIM3D", 0},
                             {"TRANSPAR", 0},
                             {"COLORBYPARENT", 0},
                             {"WEIGHTBYPARENT", 0},
                             {"STYLEBYPARENT", 0}});
}

using kxsheetlisttest::SheetList;

class KxLineDimensionDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        // Done before a task is opened, so that its fields start from the values of
        // LengthSettings.
        settings.Reset();
        a = AddSheet(QStringLiteral("A"));
        b = AddSheet(QStringLiteral("B"));
        empty = AddSheet(QStringLiteral("C"));
        // 20 cm at 1 : 500: 100 m.
        for (KxDrawSheet* s : {a, b})
            s->SelectElement(kxviewtest::RedLine(s, {{0.0, 10.0}, {20.0, 10.0}}));
    }
    void TearDown() override
    {
        // The task goes first, while the view, the sheets and the feedback it was started with
        // still exist.
        task.reset();
        // Several rounds, because handling one event can post another; what closing the task left
        // in the queue runs before the sheets are cleared.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        for (KxDrawSheet* s : {a, b, empty})
            s->ClearSelection();
        // Put back after the task is gone, so that nothing the task stores on its way out can
        // outlast the test.
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    // The fixture owns the task; the returned reference holds until the next Open or TearDown.
    D& Open(KxDrawSheet* start)
    {
        OpenView(start);
        task = D::Start(&view, start, feedback);
        return *task;
    }
    // Walks the sheet's element chain and takes the text elements in chain order, so the red
    // source line does not appear in the result.
    static std::vector<QString> Texts(const KxDrawSheet* sheet)
    {
        std::vector<QString> texts;
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawText) texts.push_back(KxTextElement::ValuesOf(e).text);
        return texts;
    }
    // Reads the group id of the newest undo record. 0 means either no record or a record without a
    // group, so a test expecting 0 has to check the written texts as well.
    static std::uint64_t LastGroupId(KxDrawSheet* sheet)
    {
        KxDrawUndo* undo = sheet->GetUndo(0);
        return undo && undo->GetCount() > 0 ? undo->GetRecord(undo->GetCount() - 1)->nUndoID : 0;
    }

    SheetList sheetList;
    KxStoredSettings settings = LengthSettings();
    KxRecordingFeedback feedback;
    KxDrawSheet* a = nullptr;
    KxDrawSheet* b = nullptr;
    // Gets no selected line in SetUp and must therefore be missing from the plan list.
    KxDrawSheet* empty = nullptr;
    std::unique_ptr<D> task;
};

TEST_F(KxLineDimensionDialogTest, TheStarterListsThePlansWithSelectedLines)
{
    D& t = Open(a);
    EXPECT_EQ(t.GetTaskID(), D::kTaskId);
    ASSERT_NE(t.GetPlanList(), nullptr);
    EXPECT_EQ(t.GetPlanCount(), 2);
    EXPECT_EQ(t.GetPlanIndex(empty), -1);
    // Two plans are listed with one line each, yet the count is 1: it covers one plan, not the
    // sum.
    EXPECT_EQ(t.GetLines().size(), 1u);
    EXPECT_EQ(t.GetDlgItemText(D::kSelectionText), QStringLiteral("1 Polylinien"));
}

TEST_F(KxLineDimensionDialogTest, TwoPlansGetTheirLabelsInStepsOfOneGroup)
{
    D& t = Open(a);
    // Row 1 is the second plan. The start plan is ticked from the beginning, hence the count of 2
    // after a single tick here.
    t.GetPlanList()->SetCheck(1, 1);
    ASSERT_EQ(t.GetCheckedCount(), 2);
    t.OnOK();
    EXPECT_EQ(Texts(a), std::vector<QString>{QStringLiteral("100.000")});
    EXPECT_EQ(Texts(b), std::vector<QString>{QStringLiteral("100.000")});
    // Read before the undo steps below, which may change what the newest record is.
    const std::uint64_t group = LastGroupId(a);
    EXPECT_NE(group, 0u);
    EXPECT_EQ(LastGroupId(b), group);
    ASSERT_TRUE(kxsheettest::UndoStep(*a));
    ASSERT_TRUE(kxsheettest::UndoStep(*b));
    EXPECT_TRUE(Texts(a).empty());
    EXPECT_TRUE(Texts(b).empty());
}

TEST_F(KxLineDimensionDialogTest, OneTickedPlanWritesUnderGroupZero)
{
    D& t = Open(a);
    t.OnOK();
    EXPECT_EQ(Texts(a).size(), 1u);
    EXPECT_EQ(LastGroupId(a), 0u);
    EXPECT_TRUE(Texts(b).empty());
}

TEST_F(KxLineDimensionDialogTest, OkWithoutAnyLabellingSwitchesEachSideOnAndWritesNothing)
{
    D& t = Open(a);
    // EACH is the one labelling option on in the stored values, so clearing it leaves none.
    t.CheckDlgButton(D::kEachSide, 0);
    // Called by hand so that the task takes in the cleared box before OK.
    t.OnOptionsChanged();
    t.OnOK();
    EXPECT_TRUE(Texts(a).empty());
    EXPECT_EQ(t.IsDlgButtonChecked(D::kEachSide), 1);
    EXPECT_TRUE(t.GetSafeHwnd() != kxw::Handle()) << "the task stays open";
}
} // namespace kxlinelengthdialogtest
