// List undo: row descriptors replaced, inserted and deleted through KxListUndo, undone and redone by
// whole steps, with their ownership between the list and the history.

#include "KxListEditTestHelpers.h"

#include "testsupport/KxModalDriverGTest.h"

using namespace kxtest;

namespace
{
/// A list undo memory that notes the wait pane each undone record was given.
class PaneNotingUndo : public KxListUndo
{
public:
    using KxListUndo::KxListUndo;
    // The pane is noted before the base class does the work, null included, so panes gets one
    // entry for each record in the order of undoing.
    std::int64_t UndoRecord(tagUNDORECORD* record, KxFeedback* pane) override
    {
        panes << pane;
        return KxListUndo::UndoRecord(record, pane);
    }
    QList<KxFeedback*> panes;
};

// Five rows of three columns, with editing switched on so that the list has an undo memory. The
// tests count records from zero: filling the rows leaves nothing in the history.
class ListUndo : public EditFixture
{
protected:
    // The rows go in before editing is enabled, and the log is cleared last, so that a test finds
    // only its own changes and messages.
    void SetUp() override
    {
        EditFixture::SetUp();
        edit.SetListMode(2, 0);
        Fill(edit, {"1|a|x|", "2|b|y|", "3|c|z|", "4|d|w|", "5|e|v|"});
        EnableEditing();
        owner.log.clear();
    }
    // The item data of a row is the address of its descriptor. Comparing two results therefore
    // tests for the same object, not for equal texts.
    tagITEMDESC* DescAt(int row) { return reinterpret_cast<tagITEMDESC*>(edit.GetItemData(row)); }
};
} // namespace

TEST_F(ListUndo, UndoOfAnInsertionKeepsTheDescriptorThatRedoPutsBack)
{
    // Index 2 puts the new row between "2" and "3".
    edit.EditInsert(QStringLiteral("9|neu|t|"), 2);
    tagITEMDESC* inserted = DescAt(2);
    ASSERT_EQ(edit.GetItemCount(), 6);
    EXPECT_EQ(inserted->key, 0u);
    EXPECT_EQ(inserted->flags, KxListCore::kEnabledFlag) << "enabled, unchecked";

    edit.EditUndo();
    EXPECT_EQ(Column(edit), QStringList({"1", "2", "3", "4", "5"}));
    ASSERT_EQ(edit.Undo()->GetCount(), 1);
    // The descriptor has one holder at a time: the record while the insertion is undone, the list
    // while it is done. That is why pData is null again after the redo.
    EXPECT_EQ(edit.Undo()->GetRecord(0)->pData, inserted) << "the history holds the removed descriptor";

    edit.EditRedo();
    EXPECT_EQ(Column(edit), QStringList({"1", "2", "9", "3", "4", "5"}));
    EXPECT_EQ(DescAt(2), inserted) << "the same descriptor comes back at the same index";
    EXPECT_EQ(edit.Undo()->GetRecord(0)->pData, nullptr) << "an insertion's record holds nothing while done";
}

TEST_F(ListUndo, ADeletionOfSeveralRowsIsOneStepAndFocusesTheHighestRow)
{
    // The keys are read before the deletion, as the rows can't be asked for them afterwards.
    const std::uint64_t keys[] = {edit.GetKey(1), edit.GetKey(3), edit.GetKey(4)};
    EditFixture::Select(edit, {1, 3, 4});
    edit.EditDelete();
    ASSERT_EQ(Column(edit), QStringList({"1", "3"}));
    owner.log.clear();

    edit.EditUndo();
    EXPECT_EQ(Column(edit), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(edit.GetKey(1), keys[0]);
    EXPECT_EQ(edit.GetKey(3), keys[1]);
    EXPECT_EQ(edit.GetKey(4), keys[2]);
    // Undo puts the rows back from the lowest up, so row 4 comes last and gets the focus. The
    // logged 4003 carries this row in its thousands.
    EXPECT_EQ(edit.GetCurSel(), 4) << "the row deleted first (the highest) is current";
    EXPECT_EQ(ClicksAndChanges(owner.log), QStringList({"1030:4003", "1041:0"})) << "focus message, then content changed";
    EXPECT_EQ(edit.CanUndo(), 0);
    EXPECT_EQ(edit.CanRedo(), 1);

    edit.EditRedo();
    EXPECT_EQ(Column(edit), QStringList({"1", "3"}));
}

TEST_F(ListUndo, ANewChangeAfterAnUndoDropsTheRedoPart)
{
    // A replacement of row 0 is undone and leaves one record for redo. The change of row 1 must
    // push that record out: the count is then 1, not 2.
    ASSERT_EQ(edit.EditReplace(0, QStringLiteral("1|A|X|")), 1);
    edit.EditUndo();
    ASSERT_EQ(edit.CanRedo(), 1);
    EXPECT_EQ(edit.GetItemText(0, 1), QStringLiteral("a"));

    ASSERT_EQ(edit.EditReplace(1, QStringLiteral("2|B|Y|")), 1);
    EXPECT_EQ(edit.CanRedo(), 0);
    EXPECT_EQ(edit.Undo()->GetCount(), 1) << "the undone replacement and the descriptor it held are gone";
    // This undo reaches row 1 only. Row 0 already had its old text back from the first undo.
    edit.EditUndo();
    EXPECT_EQ(Rows(edit).mid(0, 2), QStringList({"1|a|x|", "2|b|y|"}));
}

TEST_F(ListUndo, ReplacementsSwapDescriptorsAndKeepKeyFlagsAndImage)
{
    tagITEMDESC* before = DescAt(3);
    // The replacement text has no place for an image, so the 4 can reach the new descriptor only
    // by being carried over from the old one.
    before->image = 4;
    ASSERT_EQ(edit.EditReplace(3, QStringLiteral("4|dd|ww|")), 1);
    tagITEMDESC* after = DescAt(3);
    EXPECT_NE(after, before) << "a descriptor is never changed in place";
    // The old descriptor can still be read here because the history holds it for the undo.
    EXPECT_EQ(after->key, before->key);
    EXPECT_EQ(after->flags, before->flags);
    EXPECT_EQ(after->image, 4);
    edit.EditUndo();
    EXPECT_EQ(DescAt(3), before);
    edit.EditRedo();
    EXPECT_EQ(DescAt(3), after);
}

TEST_F(ListUndo, ModifiedFollowsUndoBackToTheSavedState)
{
    // This marks the present state as saved. The flag must then follow the position in the
    // history: 1 after the insertion, 0 when undone, 1 when redone.
    edit.SetModified(0);
    EXPECT_EQ(edit.GetModified(), 0);
    edit.EditInsert(QStringLiteral("6|f|u|"), 5);
    EXPECT_EQ(edit.GetModified(), 1);
    edit.EditUndo();
    EXPECT_EQ(edit.GetModified(), 0);
    edit.EditRedo();
    EXPECT_EQ(edit.GetModified(), 1);
}

TEST_F(ListUndo, NothingToUndoStillFocusesAndNotifies)
{
    // Without a record the current row 2 stays and is announced, hence 2003 in the log.
    edit.SetCurSel(2);
    owner.log.clear();
    edit.EditUndo();
    EXPECT_EQ(Column(edit).size(), 5);
    EXPECT_EQ(ClicksAndChanges(owner.log), QStringList({"1030:2003", "1041:0"}));
}

TEST_F(ListUndo, KeysUndoAndRedoWhileTheMemoryExistsAlsoWithEditingSwitchedOff)
{
    edit.EditInsert(QStringLiteral("6|f|u|"), 0);
    // The second call switches editing off but leaves the memory and its one record, so the
    // commands still take the row out (6 to 5) and put it back.
    ASSERT_EQ(edit.EnableEdit(QStringLiteral("Nummer|Code|Text|"), nullptr, 0, 0, 0), 1);
    edit.SendMessage(kxm::WM_COMMAND, 2828, 0);
    EXPECT_EQ(edit.GetItemCount(), 5) << "Ctrl+Z";
    edit.SendMessage(kxm::WM_COMMAND, 2829, 0);
    EXPECT_EQ(edit.GetItemCount(), 6) << "Ctrl+Y";
}

TEST_F(EditFixture, AListWithoutEditingHasNothingToUndo)
{
    Fill(edit, {"1|a|", "2|b|"});
    edit.SetCurSel(1);
    EXPECT_EQ(edit.CanUndo(), 0);
    EXPECT_EQ(edit.CanRedo(), 0);
    owner.log.clear();
    edit.SendMessage(kxm::WM_COMMAND, 2828, 0);
    edit.SendMessage(kxm::WM_COMMAND, 2829, 0);
    EXPECT_EQ(Column(edit), QStringList({"1", "2"}));
    EXPECT_TRUE(ClicksAndChanges(owner.log).isEmpty()) << "no memory: the keys do nothing at all";
}

TEST_F(ListFixture, UndoOfLongStepsShowsTheWaitPane)
{
    struct Case
    {
        int rows;
        bool pane;
    };
    // The two cases lie on either side of the limit from which a pane is shown. They leave open
    // where between 99 and 150 rows it is.
    for (const Case c : {Case{150, true}, Case{99, false}}) {
        SCOPED_TRACE(c.rows);
        list.DeleteAllItems();
        for (int i = 0; i < c.rows; ++i)
            list.InsertItem(i, QStringLiteral("%1|").arg(i), std::uint64_t(i));
        // This memory works on the list directly, beside the list's own editing. It is made anew
        // for each case, so panes starts empty.
        PaneNotingUndo undo(&list);
        undo.StartGroup(0, 0);
        // Deleting from the last row up keeps the remaining indexes valid. Undo runs the other
        // way: row 0 returns first and the oldest record last, so for 150 rows the result is 149.
        for (int row = c.rows - 1; row >= 0; --row)
            undo.ChangeItem(std::uint64_t(row), 1, 0, nullptr, 1);
        undo.CloseGroup();
        ASSERT_EQ(list.GetItemCount(), 0);
        EXPECT_EQ(undo.Undo(), c.rows - 1) << "the oldest record's row: the rows were deleted from the last on";
        EXPECT_EQ(list.GetItemCount(), c.rows);
        EXPECT_EQ(list.GetItemText(c.rows - 1, 0), QString::number(c.rows - 1));
        // With 150 rows no record may come without a pane. With 99 rows the check asks for at
        // least one that did.
        EXPECT_EQ(undo.panes.count(nullptr) == 0, c.pane);
        EXPECT_EQ(undo.panes.size(), c.rows);
    }
}

TEST_F(ListFixture, ChangesTheControlRefusesAreNotRecorded)
{
    Fill(list, {"1|", "2|"});
    KxListUndo undo(&list);
    EXPECT_EQ(undo.ChangeItem(5, 1, 0, nullptr, 1), nullptr) << "no row 5 to delete";
    // The descriptor passes to the memory with the call, even when the insertion is refused, so
    // the test must not delete it.
    EXPECT_EQ(undo.ChangeItem(7, 0, 1, new tagITEMDESC{1, 8, -1, QStringLiteral("x|")}, 1), nullptr)
        << "an insertion beyond the end is refused and its descriptor freed";
    EXPECT_EQ(undo.GetCount(), 0);
    EXPECT_EQ(list.GetItemCount(), 2);
}
