// The point-index list of the click tools and its undo: each change is one undo step, undo and redo of Add,
// SetAt, InsertAt, RemoveAt and RemoveAll give back the lists before and after, changes that change nothing save no
// record, and reads outside the list answer -1.

#include "KxClickToolTestSupport.h"

#include "clicktools/ui/KxArrayDialog.h"
#include "framework/KxUndoMemory.h"

#include <functional>
#include <vector>

// These tests call a KxArrayDialog directly through its methods and compare whole lists, record
// counts and the positions that undo and redo answer. The map first routes the two task messages
// to the handlers of the tool host, whose address is handed to each dialog. A fixture makes a
// fresh dialog for each test, and the list is read back through its size and its single entries,
// so a comparison covers both length and order. The undo memory may be asked for its count only
// after a first Add, because it does not exist before.
KXW_MAP(kxclicktest::ToolHost, kxw::Wnd)
    .on(kxm::TaskEnded, &kxclicktest::ToolHost::OnTaskEnded)
    .on(kxm::TaskDraw, &kxclicktest::ToolHost::OnTaskDraw);

namespace
{
using List = std::vector<std::int64_t>;

List ListOf(const KxArrayDialog& dialog)
{
    List values;
    for (std::int64_t i = 0; i < dialog.GetSize(); ++i)
        values.push_back(dialog.GetAt(i));
    return values;
}

class KxArrayDialogTest : public kxclicktest::ClickToolTest
{
protected:
    void SetUp() override
    {
        ClickToolTest::SetUp();
        dialog = std::make_unique<KxArrayDialog>(KxArrayDialog::kTemplateId, &host);
    }
    void TearDown() override
    {
        // The dialog holds on to nothing past this point: it was made after the base set-up with
        // the address of the host, so it goes before the base tears down.
        dialog.reset();
        ClickToolTest::TearDown();
    }
    std::unique_ptr<KxArrayDialog> dialog;
};
} // namespace

TEST_F(KxArrayDialogTest, AnEmptyToolHasNoListNoUndoAndAnswersMinusOne)
{
    EXPECT_EQ(dialog->GetSize(), 0);
    EXPECT_EQ(dialog->GetAt(0), -1);
    EXPECT_EQ(dialog->CanUndo(), 0);
    EXPECT_EQ(dialog->CanRedo(), 0);
    EXPECT_EQ(dialog->Undo(), -1);
    EXPECT_EQ(dialog->Redo(), -1);
    EXPECT_EQ(dialog->GetUndo(), nullptr) << "the memory comes only once the list exists";
    EXPECT_FALSE(dialog->GetCursor().Valid());
    // Both removals run while there is neither a list nor an undo memory, so they must leave
    // CanUndo at 0.
    dialog->RemoveAt(0);
    dialog->RemoveAll();
    EXPECT_EQ(dialog->GetSize(), 0);
    EXPECT_EQ(dialog->CanUndo(), 0) << "removing from an empty list saves no record";
}

// Each operation on the list 7, 8, 9: the list after it, after its undo (the list before) and after the redo.
TEST_F(KxArrayDialogTest, EveryChangeIsUndoneAndRedoneAsOneStep)
{
    struct Case
    {
        const char* name;
        std::function<void(KxArrayDialog&)> change;
        List after;
        // The index that both Undo and Redo answer for this change. Add on three values gives 3,
        // the index of the new one; InsertAt at 10 is pulled back to the end and also gives 3;
        // RemoveAll gives 0.
        std::int64_t position;
    };
    const Case cases[] = {
        {"Add", [](KxArrayDialog& d) { d.Add(5); }, {7, 8, 9, 5}, 3},
        {"SetAt", [](KxArrayDialog& d) { d.SetAt(1, 4); }, {7, 4, 9}, 1},
        {"InsertAt", [](KxArrayDialog& d) { d.InsertAt(1, 3); }, {7, 3, 8, 9}, 1},
        {"InsertAt beyond the end", [](KxArrayDialog& d) { d.InsertAt(10, 3); }, {7, 8, 9, 3}, 3},
        {"RemoveAt", [](KxArrayDialog& d) { d.RemoveAt(1); }, {7, 9}, 1},
        {"RemoveAll", [](KxArrayDialog& d) { d.RemoveAll(); }, {}, 0},
    };
    const List before{7, 8, 9};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case keeps the records of one case out of the next.
        KxArrayDialog d(KxArrayDialog::kTemplateId, &host);
        for (const std::int64_t v : before)
            d.Add(v);
        // The three Adds have saved records of their own, so the count is taken after them and
        // only the change under test may raise it.
        const std::int64_t records = d.GetUndo()->GetCount();
        c.change(d);
        EXPECT_EQ(ListOf(d), c.after);
        EXPECT_EQ(d.GetUndo()->GetCount(), records + 1) << "one record per change";
        EXPECT_EQ(d.Undo(), c.position);
        EXPECT_EQ(ListOf(d), before);
        EXPECT_EQ(d.CanRedo(), 1);
        EXPECT_EQ(d.Redo(), c.position);
        EXPECT_EQ(ListOf(d), c.after);
        EXPECT_EQ(d.Undo(), c.position);
        EXPECT_EQ(ListOf(d), before) << "a second undo after the redo";
    }
}

TEST_F(KxArrayDialogTest, SuccessiveChangesAreUndoneOneAtATimeBackToTheEmptyList)
{
    dialog->Add(4);
    dialog->Add(6);
    dialog->SetAt(0, 5);
    dialog->RemoveAll();
    // Starting from the empty list, the undos take back RemoveAll (5, 6), SetAt (4, 6), the second
    // Add (4) and the first Add (empty).
    const List steps[] = {{5, 6}, {4, 6}, {4}, {}};
    for (const List& expected : steps) {
        ASSERT_EQ(dialog->CanUndo(), 1);
        dialog->Undo();
        EXPECT_EQ(ListOf(*dialog), expected);
    }
    EXPECT_EQ(dialog->CanUndo(), 0);
    EXPECT_EQ(dialog->Undo(), -1);
    // The last redo repeats RemoveAll, so this sequence ends with an empty list too.
    const List redone[] = {{4}, {4, 6}, {5, 6}, {}};
    for (const List& expected : redone) {
        dialog->Redo();
        EXPECT_EQ(ListOf(*dialog), expected);
    }
    EXPECT_EQ(dialog->Redo(), -1) << "nothing left to redo";
}

TEST_F(KxArrayDialogTest, ChangesThatChangeNothingSaveNoRecord)
{
    dialog->Add(3);
    dialog->Add(3);
    const std::int64_t records = dialog->GetUndo()->GetCount();
    // Position 1 already holds 3, so this writes an equal value; the next three calls use
    // positions outside the list, 2 being the size.
    dialog->SetAt(1, 3);
    dialog->SetAt(2, 8);
    dialog->RemoveAt(2);
    dialog->RemoveAt(-1);
    EXPECT_EQ(dialog->GetUndo()->GetCount(), records);
    EXPECT_EQ(ListOf(*dialog), (List{3, 3}));
    EXPECT_EQ(dialog->GetAt(2), -1) << "a position equal to the size";
    EXPECT_EQ(dialog->GetAt(-1), -1);
}

TEST_F(KxArrayDialogTest, ANewChangeAfterAnUndoDropsTheRedo)
{
    dialog->Add(1);
    dialog->Add(2);
    dialog->Undo();
    // The list is 1 here and the Add of 2 waits for redo; adding 9 discards it.
    dialog->Add(9);
    EXPECT_EQ(dialog->CanRedo(), 0);
    EXPECT_EQ(ListOf(*dialog), (List{1, 9}));
    // Two undos reach the empty list because only the records of 1 and 9 remain.
    dialog->Undo();
    dialog->Undo();
    EXPECT_EQ(ListOf(*dialog), List{});
}
