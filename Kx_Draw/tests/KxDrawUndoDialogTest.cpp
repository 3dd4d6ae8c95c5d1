// Undo, redo and delete over several plans: a delete over two plans gives both the same undo id, and one undo in
// either plan offers both and takes the delete back in both, so that both save as before; a plan with a later
// action is greyed with the number of those actions and left alone; an action only the start plan can replay goes
// without a dialog; single-plan actions and a delete with one selection take the view's ordinary way. A replace all
// over three plans is taken back in all three by one undo, to sheets that save as before; a profile action is read
// from the profile sets' undo memories and offered only in plans whose sets neighbour the start plan's.

#include "selection/ui/KxDrawUndoDialog.h"

#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "engine/ui/KxSheetView.h"
#include "files/KxFile.h"
#include "framework/KxUndoMemory.h"
#include "list/ui/KxListCtrl.h"
#include "selection/KxMultiPlanUndo.h"
#include "selection/ui/KxDrawDeleteDialog.h"
#include "selection/ui/KxMultiPlanEditTasks.h"
#include "selection/ui/KxTextReplaceDialog.h"
#include "sheet/KxDrawUndo.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

namespace kxdrawundodialogtest
{
class KxDrawUndoDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        a = AddSheet(QStringLiteral("A"));
        b = AddSheet(QStringLiteral("B"));
        c = AddSheet(QStringLiteral("C"));
        for (KxDrawSheet* s : {a, b, c}) {
            kxviewtest::RedLine(s, {{10.0, 10.0}, {20.0, 10.0}});
            kxviewtest::RedLine(s, {{10.0, 20.0}, {20.0, 25.0}});
        }
        ASSERT_TRUE(listParent.Create(new QWidget));
        ASSERT_TRUE(sheetList.CreateView(&listParent, 1));
        doc.AddView(&sheetList);
        sheetList.OnInitialUpdate();
        OpenView(a);
    }
    void TearDown() override
    {
        view.m_pTaskDialog.reset();
        Settle();
        for (KxDrawSheet* s : {a, b, c})
            s->ClearSelection();
        doc.RemoveView(&sheetList);
        KxPlanViewTest::TearDown();
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    /// The sheet's first line (behind the corner dot) selected.
    static void SelectLine(KxDrawSheet* s) { s->SelectElement(s->GetElements()->pNext); }
    static std::int64_t Count(const KxDrawSheet* s) { return s->GetElementCount(nullptr, 1); }
    /// The sheet as it is saved.
    QByteArray Saved(KxDrawSheet* s, const QString& name)
    {
        const QString path = dir.filePath(name);
        KxFile file;
        EXPECT_EQ(file.Open(path, 4), 1);
        std::int64_t viewports = 0;
        s->SaveMetaFile(&file, s->GetName(), &viewports, 0, 1, 1, 0, 0, feedback);
        file.Close();
        QFile read(path);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }
    template <class T> T* Task() { return dynamic_cast<T*>(view.m_pTaskDialog.get()); }
    /// Shows the sheet in the view, as a click into the sheet list does.
    void Show(KxDrawSheet* s) { view.SetSheet(s); }
    /// Ctrl+Z in the start plan with the other plans ticked in the sheet list: the undo task it opens (null when
    /// none).
    KxDrawUndoDialog* UndoFrom(KxDrawSheet* start, std::initializer_list<KxDrawSheet*> ticked)
    {
        for (KxDrawSheet* s : ticked)
            sheetList.SetSheetCheck(s, 1);
        Show(start);
        EXPECT_EQ(KxMultiPlanEditTasks::StartUndo(&view, 1, feedback), 1);
        return Task<KxDrawUndoDialog>();
    }
    /// Selects a line in A and B and deletes over both plans (B ticked in the dialog).
    void DeleteOverAAndB()
    {
        SelectLine(a);
        SelectLine(b);
        Show(a);
        ASSERT_EQ(KxMultiPlanEditTasks::StartDelete(&view, feedback), 1);
        KxDrawDeleteDialog* task = Task<KxDrawDeleteDialog>();
        ASSERT_NE(task, nullptr);
        task->GetPlanList()->SetCheck(task->GetPlanIndex(b), 1);
        task->OnOK();
        Settle();
        ASSERT_EQ(view.m_pTaskDialog, nullptr);
    }

    KxDrawSheet* a = nullptr;
    KxDrawSheet* b = nullptr;
    KxDrawSheet* c = nullptr;
    kxw::Wnd listParent;
    KxSheetView sheetList;
    KxRecordingFeedback feedback;
    QTemporaryDir dir;
};

TEST_F(KxDrawUndoDialogTest, DeleteOverTwoPlansSharesOneUndoIdAndOneUndoRevertsBoth)
{
    // Both plans shown and painted once, so that both save their view.
    Show(b);
    Picture();
    Show(a);
    Picture();
    const QByteArray savedA = Saved(a, QStringLiteral("a0.mf"));
    const QByteArray savedB = Saved(b, QStringLiteral("b0.mf"));
    SelectLine(a);
    SelectLine(b);
    EXPECT_EQ(KxMultiPlanUndo::GetSheetsWithSelection(doc), 2);
    ASSERT_EQ(KxMultiPlanEditTasks::StartDelete(&view, feedback), 1);
    KxDrawDeleteDialog* del = Task<KxDrawDeleteDialog>();
    ASSERT_NE(del, nullptr);
    EXPECT_EQ(del->GetTaskID(), 33016u);
    ASSERT_EQ(del->GetPlanCount(), 2);
    EXPECT_EQ(del->GetPlanAt(0), a);
    EXPECT_EQ(del->GetPlanAt(1), b);
    EXPECT_EQ(
        del->GetDlgItemText(int(KxDrawDeleteDialog::kExplanation)),
        QStringLiteral("Bitte markieren Sie alle Pläne, in denen Sie die ausgewählten Elemente löschen möchten."));
    del->GetPlanList()->SetCheck(1, 1);
    del->OnOK();
    Settle();
    EXPECT_EQ(view.m_pTaskDialog, nullptr);
    EXPECT_EQ(Count(a), 2);
    EXPECT_EQ(Count(b), 2);
    EXPECT_EQ(Count(c), 3);
    const std::uint64_t id = KxMultiPlanUndo::GetUndoRecordID(a, 1);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(KxMultiPlanUndo::GetUndoRecordID(b, 1), id);
    EXPECT_EQ(KxMultiPlanUndo::GetUndoRecordID(a, 0), 0u);

    // Ctrl+Z in B, with B and A ticked in the sheet list: both offered, both ticked, none greyed.
    sheetList.SetSheetCheck(a, 1);
    Show(b);
    ASSERT_EQ(KxMultiPlanEditTasks::StartUndo(&view, 1, feedback), 1);
    KxDrawUndoDialog* undo = Task<KxDrawUndoDialog>();
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->GetTaskID(), 33142u);
    EXPECT_EQ(undo->GetActionID(), id);
    EXPECT_EQ(undo->GetWindowText(), QStringLiteral("Aktion rückgängig machen"));
    EXPECT_EQ(undo->GetDlgItemText(int(KxDrawUndoDialog::kExplanation)),
              QStringLiteral("Bitte markieren Sie alle Pläne, in denen die letzte Aktion rückgängig gemacht werden "
                             "soll."));
    KxListCtrl& list = *undo->GetPlanList();
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(list.GetCheck(0), 1);
    EXPECT_EQ(list.GetCheck(1), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(undo->GetGreyedPlans(), 0);
    undo->OnOK();
    Settle();
    EXPECT_EQ(view.m_pTaskDialog, nullptr);
    EXPECT_EQ(Saved(a, QStringLiteral("a1.mf")), savedA);
    EXPECT_EQ(Saved(b, QStringLiteral("b1.mf")), savedB);
    EXPECT_TRUE(feedback.Questions().isEmpty());

    // Ctrl+Y in A redoes the delete in both.
    Show(a);
    ASSERT_EQ(KxMultiPlanEditTasks::StartUndo(&view, 0, feedback), 1);
    KxDrawUndoDialog* redo = Task<KxDrawUndoDialog>();
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(redo->GetTaskID(), 33100u);
    EXPECT_EQ(redo->GetWindowText(), QStringLiteral("Aktion wiederherstellen"));
    ASSERT_EQ(redo->GetPlanCount(), 2);
    EXPECT_EQ(redo->GetPlanList()->GetCheck(1), 0);
    redo->GetPlanList()->SetCheck(1, 1);
    redo->OnOK();
    Settle();
    EXPECT_EQ(Count(a), 2);
    EXPECT_EQ(Count(b), 2);
}

TEST_F(KxDrawUndoDialogTest, APlanRefusingItsUndoStepLeavesEveryPlanUndeleted)
{
    SelectLine(a);
    SelectLine(b);
    b->SelectElement(b->GetElements()->pNext->pNext);  // B's two lines: more than its group size of one
    KxDrawUndo* undo = b->GetUndo(1);
    undo->NotifyUser(1);
    undo->SetGroupSize(1);
    Show(a);
    ASSERT_EQ(KxMultiPlanEditTasks::StartDelete(&view, feedback), 1);
    KxDrawDeleteDialog* del = Task<KxDrawDeleteDialog>();
    ASSERT_NE(del, nullptr);
    del->GetPlanList()->SetCheck(del->GetPlanIndex(b), 1);
    feedback.AnswerNext(-3);
    del->OnOK();
    Settle();
    undo->SetGroupSize(5000);
    EXPECT_EQ(feedback.Questions().size(), 1) << "plan B's question on its two lines";
    EXPECT_EQ(Count(a), 3) << "plan A, ticked first, keeps its line";
    EXPECT_EQ(Count(b), 3);
    EXPECT_FALSE(a->CanUndo());
    EXPECT_FALSE(b->CanUndo());
    EXPECT_EQ(Task<KxDrawDeleteDialog>(), del) << "the task stays open";
}

TEST_F(KxDrawUndoDialogTest, ReplaceAllOverThreePlansIsTakenBackInAllThreeByOneUndo)
{
    for (KxDrawSheet* s : {a, b, c}) {
        kxseltest::Put(*s, kxseltest::Text(30.0, 10.0, 4), kxviewtest::ViewLayer(s));
        Show(s);
        Picture();
    }
    const QByteArray saved[3] = {Saved(a, QStringLiteral("a0.mf")), Saved(b, QStringLiteral("b0.mf")),
                                 Saved(c, QStringLiteral("c0.mf"))};
    Show(a);
    std::unique_ptr<KxTextReplaceDialog> replace = KxTextReplaceDialog::Start(&view, a, feedback);
    ASSERT_TRUE(replace && replace->GetSafeHwnd());
    for (KxDrawSheet* s : {b, c})
        replace->GetPlanList()->SetCheck(replace->GetPlanIndex(s), 1);
    replace->SetDlgItemText(int(KxTextReplaceDialog::kSearchBox), QStringLiteral("A"));
    replace->SetDlgItemText(int(KxTextReplaceDialog::kReplaceBox), QStringLiteral("B"));
    replace->OnReplaceAll();
    // python3: sum("AAAA".count("A") for plan in "ABC") == 12
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().back().question.textId, KxTextReplaceEngine::kTotalText);
    EXPECT_EQ(feedback.Questions().back().question.Message(),
              QStringLiteral("Insgesamt wurden 12 Textstellen in 3 Plänen ersetzt."));
    replace->OnOK();
    Settle();
    const std::uint64_t id = KxMultiPlanUndo::GetUndoRecordID(a, 1);
    EXPECT_NE(id, 0u);
    for (KxDrawSheet* s : {b, c}) {
        EXPECT_EQ(KxMultiPlanUndo::GetUndoRecordID(s, 1), id);
        EXPECT_NE(Saved(s, QStringLiteral("changed.mf")), saved[s == b ? 1 : 2]);
    }
    replace.reset();
    Settle();

    // One Ctrl+Z in C: all three offered and ticked; OK takes the replacement back in each.
    KxDrawUndoDialog* undo = UndoFrom(c, {a, b});
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->GetActionID(), id);
    KxListCtrl& list = *undo->GetPlanList();
    ASSERT_EQ(list.GetItemCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list.GetCheck(row), 1) << row;
    EXPECT_EQ(undo->GetGreyedPlans(), 0);
    undo->OnOK();
    Settle();
    EXPECT_EQ(view.m_pTaskDialog, nullptr);
    EXPECT_EQ(Saved(a, QStringLiteral("a1.mf")), saved[0]);
    EXPECT_EQ(Saved(b, QStringLiteral("b1.mf")), saved[1]);
    EXPECT_EQ(Saved(c, QStringLiteral("c1.mf")), saved[2]);
}

/// A profile plan that knows which other plan shows the neighbouring profiles of its run.
class NeighbourProfileSet : public kxsheettest::KxFakeProfileSet
{
public:
    int IsContiguous(const KxProfileSet* other) const override { return other == neighbour ? 1 : 0; }
    const KxProfileSet* neighbour = nullptr;
};

// A profile action lives in the undo memory of each plan's profile set: its id is read from there, and one undo
// offers the plans whose sets are the start plan's neighbours, not a set of another run.
TEST_F(KxDrawUndoDialogTest, AProfileActionIsTakenBackInThePlansOfNeighbouringProfileSets)
{
    NeighbourProfileSet sets[3];
    sets[0].neighbour = &sets[1];
    sets[1].neighbour = &sets[0];
    KxDrawSheet* sheets[3] = {a, b, c};
    constexpr std::uint64_t kAction = 777;
    for (int i = 0; i < 3; ++i) {
        sheets[i]->SetProfileSet(&sets[i]);
        KxUndoMemory& memory = *sets[i].GetUndo();
        ASSERT_TRUE(memory.StartGroup(1, kAction));
        memory.SaveRecord(0, 0, 0, nullptr, 1);
        memory.CloseGroup();
        sheets[i]->AddUndoEvent(kUndoEventProfile);
    }
    for (KxDrawSheet* s : sheets) {
        EXPECT_EQ(s->GetUndoType(1), kUndoEventProfile);
        EXPECT_EQ(KxMultiPlanUndo::GetUndoRecordID(s, 1), kAction);
        EXPECT_EQ(KxMultiPlanUndo::GetActionDistance(s, 1, kAction), 0);
    }
    // Nothing waits to be redone.
    EXPECT_EQ(KxMultiPlanUndo::GetUndoRecordID(a, 0), 0u);

    KxDrawUndoDialog* undo = UndoFrom(a, {b, c});
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->GetActionID(), kAction);
    ASSERT_EQ(undo->GetPlanCount(), 2);
    EXPECT_EQ(undo->GetPlanAt(0), a);
    EXPECT_EQ(undo->GetPlanAt(1), b);
    EXPECT_EQ(undo->GetPlanList()->GetCheck(1), 1);
    undo->OnOK();
    Settle();
    EXPECT_EQ(view.m_pTaskDialog, nullptr);
    EXPECT_EQ(sets[0].log, QStringList{QStringLiteral("undo")});
    EXPECT_EQ(sets[1].log, QStringList{QStringLiteral("undo")});
    EXPECT_TRUE(sets[2].log.isEmpty());
    for (KxDrawSheet* s : sheets)
        s->SetProfileSet(nullptr);
}

TEST_F(KxDrawUndoDialogTest, APlanWithALaterActionIsGreyedWithItsCountAndLeftAlone)
{
    DeleteOverAAndB();
    // A further action in B alone.
    Show(b);
    SelectLine(b);
    ASSERT_EQ(KxMultiPlanEditTasks::StartDelete(&view, feedback), 0);
    ASSERT_EQ(Count(b), 1);
    EXPECT_EQ(KxMultiPlanUndo::GetActionDistance(b, 1, KxMultiPlanUndo::GetUndoRecordID(a, 1)), 1);

    sheetList.SetSheetCheck(b, 1);
    Show(a);
    ASSERT_EQ(KxMultiPlanEditTasks::StartUndo(&view, 1, feedback), 1);
    KxDrawUndoDialog* undo = Task<KxDrawUndoDialog>();
    ASSERT_NE(undo, nullptr);
    KxListCtrl& list = *undo->GetPlanList();
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(0, 1), QString());
    EXPECT_EQ(list.GetEnabled(0), 1);
    EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("1"));
    EXPECT_EQ(list.GetEnabled(1), 0);
    EXPECT_EQ(undo->GetGreyedPlans(), 1);
    EXPECT_TRUE(undo->GetDlgItemText(int(KxDrawUndoDialog::kExplanation))
                    .endsWith(QStringLiteral("\n\nHinweis:\nIn den ausgegrauten Plänen wurde die aktuelle Aktion zwar "
                                             "ausgeführt. Die Aktion kann aber jetzt nicht rückgängig gemacht werden, "
                                             "weil anschließend weitere Aktionen ausgeführt wurden.\nIn der letzten "
                                             "Spalte ist die Anzahl der weiteren Aktionen in den einzelnen Plänen "
                                             "angegeben.")));
    undo->OnOK();
    Settle();
    EXPECT_EQ(Count(a), 3);
    EXPECT_EQ(Count(b), 1);
}

TEST_F(KxDrawUndoDialogTest, AnActionOnlyTheStartPlanCanReplayIsUndoneWithoutADialog)
{
    DeleteOverAAndB();
    // B takes the delete back alone (A unticked in its dialog is refused: B is the start plan, A is not ticked).
    Show(b);
    ASSERT_EQ(KxMultiPlanEditTasks::StartUndo(&view, 1, feedback), 1);
    KxDrawUndoDialog* first = Task<KxDrawUndoDialog>();
    ASSERT_NE(first, nullptr);
    first->GetPlanList()->SetCheck(first->GetPlanIndex(a), 0);
    first->OnOK();
    Settle();
    ASSERT_EQ(Count(b), 3);
    ASSERT_EQ(Count(a), 2);

    Show(a);
    ASSERT_EQ(KxMultiPlanEditTasks::StartUndo(&view, 1, feedback), 1);
    KxDrawUndoDialog* undo = Task<KxDrawUndoDialog>();
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->WasDoneAtOnce(), 1);
    EXPECT_FALSE(undo->IsWindow());
    EXPECT_EQ(Count(a), 3);
    // The posted end reaches the view after the start returned.
    Settle();
    EXPECT_EQ(view.m_pTaskDialog, nullptr);
    EXPECT_EQ(Count(b), 3);
}

TEST_F(KxDrawUndoDialogTest, SinglePlanActionsTakeTheOrdinaryWay)
{
    // One sheet with a selection: the view's own delete, without undo id.
    SelectLine(a);
    Show(a);
    EXPECT_EQ(KxMultiPlanUndo::GetSheetsWithSelection(doc), 1);
    EXPECT_EQ(KxMultiPlanEditTasks::StartDelete(&view, feedback), 0);
    EXPECT_EQ(view.m_pTaskDialog, nullptr);
    EXPECT_EQ(Count(a), 2);
    EXPECT_EQ(KxMultiPlanUndo::GetUndoRecordID(a, 1), 0u);
    // Its undo: the view's own, no dialog.
    EXPECT_EQ(KxMultiPlanEditTasks::StartUndo(&view, 1, feedback), 0);
    EXPECT_EQ(view.m_pTaskDialog, nullptr);
    EXPECT_EQ(Count(a), 3);
    EXPECT_EQ(KxMultiPlanEditTasks::StartUndo(&view, 0, feedback), 0);
    EXPECT_EQ(Count(a), 2);
    // A sheet without undo memory or records has no undo id.
    EXPECT_EQ(KxMultiPlanUndo::GetUndoRecordID(c, 1), 0u);
    EXPECT_EQ(KxMultiPlanUndo::GetUndoRecordID(c, 0), 0u);
    EXPECT_EQ(KxMultiPlanUndo::GetActionDistance(c, 1, 0), -1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxDrawUndoDialogTest, OkWithNothingTickedReportsNothingDoneAndTheDialogStays)
{
    // Started on C, which holds no selection: C is not listed and nothing is ticked.
    SelectLine(a);
    SelectLine(b);
    Show(c);
    ASSERT_EQ(KxMultiPlanEditTasks::StartDelete(&view, feedback), 1);
    KxDrawDeleteDialog* del = Task<KxDrawDeleteDialog>();
    ASSERT_NE(del, nullptr);
    EXPECT_EQ(del->GetPlanIndex(c), -1);
    EXPECT_EQ(del->GetCheckedCount(), 0);
    del->OnOK();
    Settle();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("DrawMult"));
    EXPECT_EQ(Task<KxDrawDeleteDialog>(), del);
    EXPECT_TRUE(del->IsWindow());
    EXPECT_EQ(Count(a), 3);
    EXPECT_EQ(Count(b), 3);
}
} // namespace kxdrawundodialogtest
