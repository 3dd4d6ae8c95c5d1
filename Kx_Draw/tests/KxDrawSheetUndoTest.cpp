// KxDrawSheet undo and edit lock: the replace primitive with its undo and redo, groups, the event list with a
// profile plan's steps, the edit lock, element locks, deleting all, the record kinds of KxDrawUndo. Element blocks
// outside the list belong to the records; the sanitizer run checks that each is freed exactly once.

#include "sheet/KxDrawUndo.h"

#include "KxDrawSheetTestSupport.h"
#include "geometry/KxPoint.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxTransformation.h"

#include <gtest/gtest.h>

#include <QString>
#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

using kxsheettest::Fill;
using kxsheettest::Find;
using kxsheettest::KxFakeProfileSet;
using kxsheettest::ListXs;
using kxsheettest::Symbol;

namespace
{
using Xs = std::vector<double>;

class KxDrawSheetUndoTest : public ::testing::Test
{
protected:
    int Undo()
    {
        // The coordinates are reset before each step, so a value left over from an earlier step
        // cannot pass for a new answer.
        x = y = -1.0;
        return sheet.EditUndo(&x, &y);
    }
    int Redo()
    {
        x = y = -1.0;
        return sheet.EditRedo(&x, &y);
    }

    /// A record block of parameter slots followed by element pointers, as the sheet operations write it.
    static void* Block(const std::vector<double>& params, const std::vector<tagDRAWDESC*>& elements)
    {
        // Parameters and pointers both take 8 bytes. Five parameters and one element give 48
        // bytes, with the pointer at byte 40.
        const std::size_t bytes = 8 * (params.size() + elements.size());
        // The record that receives the block releases it, so a test must not free it after
        // SaveRecord.
        auto* block = static_cast<unsigned char*>(::operator new(bytes));
        // An empty vector may hand out a null pointer, which memcpy must not get even for a length
        // of zero.
        if (!params.empty()) std::memcpy(block, params.data(), 8 * params.size());
        if (!elements.empty()) std::memcpy(block + 8 * params.size(), elements.data(), 8 * elements.size());
        return block;
    }

    /// A transformation record block: the transformation, the fixed-images and orientation flags, the elements.
    static void* TransformBlock(KxTransformation* t, std::int64_t fixedImages, std::int64_t orientation,
                                const std::vector<tagDRAWDESC*>& elements)
    {
        // Three slots lead the block, so the elements start at byte 24; two of them make 40 bytes
        // in all.
        auto* block = static_cast<unsigned char*>(::operator new(8 * (3 + elements.size())));
        // The address of the transformation is stored, not its content, and the object then
        // belongs to the record.
        std::memcpy(block, &t, 8);
        std::memcpy(block + 8, &fixedImages, 8);
        std::memcpy(block + 16, &orientation, 8);
        if (!elements.empty()) std::memcpy(block + 24, elements.data(), 8 * elements.size());
        return block;
    }

    KxDrawSheet sheet{60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Z")};
    double x = -1.0;
    double y = -1.0;
};
} // namespace

TEST_F(KxDrawSheetUndoTest, ReplaceUndoRedoRoundTrips)
{
    // The change is made on the list 1 2 3 at the element 2 (or after it for the insertion).
    const struct
    {
        const char* name;
        bool take;
        bool put;
        Xs after;
        int undoAnswer; ///< EditUndo: 1 with the element put back
    } cases[] = {
        {"exchange", true, true, {1, 9, 3}, 1},
        {"insertion", false, true, {1, 2, 9, 3}, 0},
        {"removal", true, false, {1, 3}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KxDrawSheet s(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Z"));
        Fill(s, {1, 2, 3});
        tagDRAWDESC* two = Find(s, 2);
        tagDRAWDESC* put = c.put ? Symbol(9, 5) : nullptr;
        // EditReplace takes the element before the place, the one to take out and the one to put
        // in. An exchange or removal therefore names the predecessor of 2, an insertion names 2
        // itself with nothing to take out.
        if (c.take)
            s.EditReplace(two->pPrev, two, put, 1);
        else
            s.EditReplace(two, nullptr, put, 1);
        EXPECT_EQ(ListXs(s), c.after);
        double ux = -1, uy = -1;
        EXPECT_EQ(s.EditUndo(&ux, &uy), c.undoAnswer);
        EXPECT_EQ(ListXs(s), (Xs{1, 2, 3}));
        if (c.undoAnswer) {
            EXPECT_EQ(ux, 2.0);
        }
        // Undo has to bring back the very same block and not a copy, because other records may
        // refer to it by address.
        EXPECT_EQ(Find(s, 2), two);
        // Redo answers 1 when it puts an element in, as for exchange and insertion, and 0 for the
        // removal.
        EXPECT_EQ(s.EditRedo(&ux, &uy), c.put ? 1 : 0);
        EXPECT_EQ(ListXs(s), c.after);
        if (c.put) {
            EXPECT_EQ(Find(s, 9), put);
            // The y value 5 can only come from the new element, since the others lie at y = 0.
            EXPECT_EQ(uy, 5.0);
        }
        // Undo again, then a new change drops the redo step and frees what it held.
        s.EditUndo(&ux, &uy);
        // A null predecessor means the head of the list, so 7 comes first.
        s.EditReplace(nullptr, nullptr, Symbol(7), 1);
        EXPECT_EQ(ListXs(s), (Xs{7, 1, 2, 3}));
        EXPECT_EQ(s.CanRedo(), 0);
        // Only the new record is left; the undone one is gone and no longer counted.
        EXPECT_EQ(s.GetUndo(0)->GetCount(), 1);
    }
}

TEST_F(KxDrawSheetUndoTest, ReplaceAtTheEndsKeepsHeadAndTail)
{
    Fill(sheet, {1, 2});
    sheet.EditReplace(sheet.GetElements(), sheet.GetElements()->pNext, Symbol(3), 1); // exchange the tail
    // The head has no predecessor, so the place is given as null and the list's start pointer
    // itself must change.
    sheet.EditReplace(nullptr, sheet.GetElements(), Symbol(0), 1);                    // exchange the head
    sheet.EditReplace(sheet.GetLastElement(), nullptr, Symbol(4), 1);                 // append
    EXPECT_EQ(ListXs(sheet), (Xs{0, 3, 4}));
    sheet.EditReplace(sheet.GetLastElement()->pPrev, sheet.GetLastElement(), nullptr, 1); // remove the tail
    EXPECT_EQ(ListXs(sheet), (Xs{0, 3}));
    // The list runs back through 0 3 4, 0 3, 1 3 and 1 2. ListXs then compares the backward links
    // and the tail as well, which a plain walk forward would not check.
    while (sheet.CanUndo())
        Undo();
    EXPECT_EQ(ListXs(sheet), (Xs{1, 2}));
    while (sheet.CanRedo())
        Redo();
    EXPECT_EQ(ListXs(sheet), (Xs{0, 3}));
}

TEST_F(KxDrawSheetUndoTest, GroupIsOneEventWithoutItTwo)
{
    for (bool grouped : {true, false}) {
        SCOPED_TRACE(grouped ? "grouped" : "single");
        KxDrawSheet s(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Z"));
        Fill(s, {1, 2});
        // Divide the line 1: exchange it for its first part, insert the second part after it.
        KxDrawUndo* undo = s.GetUndo(1);
        if (grouped) {
            ASSERT_EQ(undo->StartGroup(2, 0), 1);
        }
        tagDRAWDESC* first = Symbol(1.1);
        s.EditReplace(nullptr, Find(s, 1), first, 1);
        // The first part serves as the place for the second, so it has to be in the list before
        // this call.
        s.EditReplace(first, nullptr, Symbol(1.2), 1);
        if (grouped) undo->CloseGroup();
        EXPECT_EQ(ListXs(s), (Xs{1.1, 1.2, 2}));
        // A group turns its two records into one event, which the user undoes in one go. Without
        // it each replacement adds its own event.
        EXPECT_EQ(s.GetUndoEventCount(), grouped ? 1 : 2);
        double ux, uy;
        s.EditUndo(&ux, &uy);
        // One undo restores the divided line completely in the grouped case. In the single case it
        // only removes 1.2 and leaves 1.1 standing.
        EXPECT_EQ(ListXs(s), grouped ? (Xs{1, 2}) : (Xs{1.1, 2}));
        s.EditRedo(&ux, &uy);
        EXPECT_EQ(ListXs(s), (Xs{1.1, 1.2, 2}));
    }
}

TEST_F(KxDrawSheetUndoTest, NestedGroupsAddOneEvent)
{
    KxDrawUndo* undo = sheet.GetUndo(1);
    undo->StartGroup(1, 0);
    sheet.EditReplace(nullptr, nullptr, Symbol(1), 1);
    undo->StartGroup(1, 0);
    sheet.EditReplace(sheet.GetLastElement(), nullptr, Symbol(2), 1);
    // Closing the inner group must not end the outer one: the change of 3 below still belongs to
    // the same event.
    undo->CloseGroup();
    sheet.EditReplace(sheet.GetLastElement(), nullptr, Symbol(3), 1);
    undo->CloseGroup();
    sheet.EditReplace(sheet.GetLastElement(), nullptr, Symbol(4), 1);
    // The elements 1, 2 and 3 form the first event and 4 the second, so two undos empty the list.
    EXPECT_EQ(sheet.GetUndoEventCount(), 2);
    Undo();
    Undo();
    EXPECT_TRUE(ListXs(sheet).empty());
    // The sheet answers from its event list, the undo memory from its records. Both have to arrive
    // at the start together.
    EXPECT_EQ(sheet.CanUndo(), 0);
    EXPECT_EQ(sheet.GetUndo(0)->CanUndo(), 0);
}

TEST_F(KxDrawSheetUndoTest, ProfileStepsAndSheetStepsAreUndoneInTheirOrder)
{
    KxFakeProfileSet set;
    KxDrawSheet s(&set, nullptr);
    Fill(s, {1});
    s.EditReplace(s.GetLastElement(), nullptr, Symbol(2), 1);
    // This only notes that the next step in line belongs to the plan. The plan's own memory is not
    // touched, and undoing the event simply calls its Undo.
    s.AddUndoEvent(kUndoEventProfile);
    s.GetUndo(1)->StartGroup(2, 0);
    s.EditReplace(s.GetLastElement(), nullptr, Symbol(3), 1);
    s.EditReplace(s.GetLastElement(), nullptr, Symbol(4), 1);
    s.GetUndo(1)->CloseGroup();
    s.AddUndoEvent(kUndoEventProfile);
    // The events are, in order: element 2, the plan, the group of 3 and 4, the plan again.
    EXPECT_EQ(s.GetUndoEventCount(), 4);

    double ux, uy;
    EXPECT_EQ(s.GetUndoType(1), kUndoEventProfile);
    // A step of the plan puts no element back into the sheet, so the answer is 0 and the list
    // stays as it is.
    EXPECT_EQ(s.EditUndo(&ux, &uy), 0);
    EXPECT_EQ(set.log, QStringList{"undo"});
    EXPECT_EQ(ListXs(s), (Xs{1, 2, 3, 4}));
    // The group comes next, so 3 and 4 leave together while the log of the plan stays at one
    // entry.
    s.EditUndo(&ux, &uy);
    EXPECT_EQ(ListXs(s), (Xs{1, 2}));
    s.EditUndo(&ux, &uy);
    EXPECT_EQ(set.log, (QStringList{"undo", "undo"}));
    EXPECT_EQ(ListXs(s), (Xs{1, 2}));
    s.EditUndo(&ux, &uy);
    EXPECT_EQ(ListXs(s), (Xs{1}));
    EXPECT_EQ(s.CanUndo(), 0);

    // Redo goes through the events in the opposite direction: first element 2, then the plan, then
    // the group.
    s.EditRedo(&ux, &uy);
    s.EditRedo(&ux, &uy);
    EXPECT_EQ(set.log, (QStringList{"undo", "undo", "redo"}));
    EXPECT_EQ(ListXs(s), (Xs{1, 2}));
    s.EditRedo(&ux, &uy);
    EXPECT_EQ(ListXs(s), (Xs{1, 2, 3, 4}));
    // The profile plan cannot redo: the event stays where it is.
    set.undone = 0;
    // Three of the four events are done and the last one belongs to the plan. Because the plan
    // refuses, the position stays at index 2, so the order of the steps is not disturbed.
    EXPECT_EQ(s.EditRedo(&ux, &uy), 0);
    EXPECT_EQ(s.GetUndoEventPos(), 2);
}

TEST_F(KxDrawSheetUndoTest, RecordedReplaceOnAProfileSheetStoresThePlanPointers)
{
    KxFakeProfileSet set;
    KxDrawSheet s(&set, nullptr);
    set.ptrStatus = 1;
    // The plan reports pointers to be stored, but a replacement without a record does not ask for
    // it. Only the recorded one below calls PtrToMem, and just once.
    s.EditReplace(nullptr, nullptr, Symbol(1), 0);
    EXPECT_EQ(set.ptrToMem, 0);
    s.EditReplace(nullptr, nullptr, Symbol(2), 1);
    EXPECT_EQ(set.ptrToMem, 1);
}

TEST_F(KxDrawSheetUndoTest, NewEventDropsTheRedoEvents)
{
    // AddUndoEvent answers the index of the new event, starting at 0.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sheet.AddUndoEvent(i == 1 ? kUndoEventProfile : kUndoEventSheet), i);
    // With 1 the question is for the event that undo would take next, with 0 for the one that redo
    // would take. Nothing has been undone, so the second answer is 0.
    EXPECT_EQ(sheet.GetUndoType(1), kUndoEventSheet);
    EXPECT_EQ(sheet.GetUndoType(0), 0u);
    EXPECT_EQ(sheet.AddUndoEvent(kUndoEventProfile), 3);
    // Step back by hand as EditUndo does, then a new event replaces the three after the first.
    KxDrawSheet s(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Z"));
    s.EditReplace(nullptr, nullptr, Symbol(1), 1);
    s.EditReplace(nullptr, nullptr, Symbol(2), 1);
    s.EditReplace(nullptr, nullptr, Symbol(3), 1);
    double ux, uy;
    s.EditUndo(&ux, &uy);
    s.EditUndo(&ux, &uy);
    EXPECT_EQ(s.GetUndoType(0), kUndoEventSheet);
    // Index 0 is done while 1 and 2 wait for redo. The new event takes index 1 and both waiting
    // ones are dropped, which leaves two events.
    EXPECT_EQ(s.AddUndoEvent(kUndoEventProfile), 1);
    EXPECT_EQ(s.GetUndoEventCount(), 2);
    EXPECT_EQ(s.CanRedo(), 0);
    // The list holds sheet, plan, sheet, plan at position 3. Without the two sheet events the
    // position has to move down to 1 to stay on the last plan event, and to -1 once the list is
    // empty.
    sheet.RemoveUndoEvents(kUndoEventSheet);
    EXPECT_EQ(sheet.GetUndoEventCount(), 2);
    EXPECT_EQ(sheet.GetUndoEventPos(), 1);
    sheet.RemoveUndoEvents(kUndoEventProfile);
    EXPECT_EQ(sheet.GetUndoEventPos(), -1);
}

TEST_F(KxDrawSheetUndoTest, EditLockRefusesChangesUndoAndRedo)
{
    Fill(sheet, {1});
    sheet.EditReplace(sheet.GetLastElement(), nullptr, Symbol(2), 1);
    sheet.EditReplace(sheet.GetLastElement(), nullptr, Symbol(3), 1);
    // One step is now done and one is undone, so the lock can be tried against undo and redo
    // alike.
    Undo();
    // LockEdit answers the state before the call, hence 0 here and 1 when the lock is released.
    EXPECT_EQ(sheet.LockEdit(1), 0);
    EXPECT_EQ(sheet.IsLocked(), 1);
    tagDRAWDESC* refused = Symbol(4);
    // The locked sheet does not take the element over. It still belongs to the test, which deletes
    // it at the end.
    sheet.EditReplace(nullptr, nullptr, refused, 1);
    EXPECT_EQ(sheet.DeleteElement(sheet.GetElements()), 0);
    EXPECT_EQ(Undo(), 0);
    EXPECT_EQ(Redo(), 0);
    EXPECT_EQ(ListXs(sheet), (Xs{1, 2}));
    // The two positions count differently: the event position is the index of the last event done,
    // 0, while the undo memory gives the number of records done, 1.
    EXPECT_EQ(sheet.GetUndoEventPos(), 0);
    EXPECT_EQ(sheet.GetUndo(0)->GetPos(), 1);
    EXPECT_EQ(sheet.LockEdit(0), 1);
    // The refused calls have not damaged the history: the step that was undone before the lock can
    // still be redone.
    EXPECT_EQ(Redo(), 1);
    EXPECT_EQ(ListXs(sheet), (Xs{1, 2, 3}));
    KxDrawBase::DeleteDrawItems(refused, 0);
}

TEST_F(KxDrawSheetUndoTest, LockedItemsByLayerAndProfilePlan)
{
    KxLayers layers(1);
    sheet.SetLayers(&layers);
    KxLayer* open = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("OFFEN"), 1), 0);
    KxLayer* locked = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("FEST"), 1), 0);
    locked->SetLock(1);
    tagDRAWDESC* a = Symbol(1);
    tagDRAWDESC* b = Symbol(2);
    a->pLayer = open;
    b->pLayer = locked;
    sheet.AddElement(a, 0);
    sheet.AddElement(b, 0);
    EXPECT_EQ(sheet.IsLockedItem(a), 0);
    EXPECT_EQ(sheet.IsLockedItem(b), 1);
    // An element on a locked layer is refused even though the sheet itself is open for editing.
    EXPECT_EQ(sheet.DeleteElement(b), 0);
    EXPECT_EQ(sheet.DeleteElement(a), 1);
    EXPECT_EQ(ListXs(sheet), (Xs{2}));

    KxFakeProfileSet set;
    KxDrawSheet profile(&set, nullptr);
    // On a profile sheet only additional items may be changed. The plan of this test counts
    // elements with x from 0 upwards as additional, so -1 is locked and 1 is not.
    Fill(profile, {-1, 1});
    EXPECT_EQ(profile.IsLockedItem(Find(profile, -1)), 1);
    EXPECT_EQ(profile.IsLockedItem(Find(profile, 1)), 0);
}

TEST_F(KxDrawSheetUndoTest, DeleteAllKeepsLockedElementsAndIsOneStep)
{
    KxLayers layers(1);
    sheet.SetLayers(&layers);
    KxLayer* locked = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("FEST"), 1), 0);
    locked->SetLock(1);
    Fill(sheet, {1, 2, 3, 4});
    // The locked elements are the first and the third. The deletion must therefore step over kept
    // elements and link them to each other.
    Find(sheet, 1)->pLayer = locked;
    Find(sheet, 3)->pLayer = locked;
    KxRecordingFeedback feedback;
    EXPECT_EQ(sheet.DeleteAll(feedback), 1);
    EXPECT_EQ(ListXs(sheet), (Xs{1, 3}));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // Two elements were removed, yet they form one group and thus one event. Undo also has to put
    // each back in its old place between the locked ones.
    EXPECT_EQ(sheet.GetUndoEventCount(), 1);
    Undo();
    EXPECT_EQ(ListXs(sheet), (Xs{1, 2, 3, 4}));
    Redo();
    EXPECT_EQ(ListXs(sheet), (Xs{1, 3}));

    KxDrawSheet empty(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Z"));
    // Deleting nothing counts as success but must not add an empty event.
    EXPECT_EQ(empty.DeleteAll(feedback), 1);
    EXPECT_EQ(empty.GetUndoEventCount(), 0);
}

TEST_F(KxDrawSheetUndoTest, DeleteAllOfALargeSheetFollowsTheAnswer)
{
    // Above 5000 steps the user chooses: with undo (1), without undo (-2), cancel (2).
    const struct
    {
        std::int64_t answer;
        int result;
        std::size_t left;
        int canUndo;
    } cases[] = {{1, 1, 0, 1}, {-2, 1, 0, 0}, {2, 0, 5001, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        KxDrawSheet s(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Z"));
        // These 5000 elements and the one added below make 5001, so the deletion is just above the
        // limit and the question appears.
        std::vector<double> xs(5000);
        for (std::size_t i = 0; i < xs.size(); ++i)
            xs[i] = static_cast<double>(i);
        Fill(s, xs);
        // This step lets the test tell the answers apart: going on without undo drops it along
        // with the rest of the history, and cancelling keeps it.
        s.EditReplace(s.GetLastElement(), nullptr, Symbol(-1), 1); // an earlier step of the history
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.answer);
        EXPECT_EQ(s.DeleteAll(feedback), c.result);
        EXPECT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(ListXs(s).size(), c.left);
        // After the answer -2 nothing at all can be undone. Old records could not stay, as they
        // may refer to elements that no longer exist.
        EXPECT_EQ(s.CanUndo(), c.canUndo);
        EXPECT_EQ(s.GetUndo(0)->CanUndo(), c.canUndo);
        // The sheet's group nesting is closed again in every case: two changes are two events.
        const std::int64_t events = s.GetUndoEventCount();
        // If a group were still open, these two changes would not add two events.
        s.EditReplace(nullptr, nullptr, Symbol(-2), 1);
        s.EditReplace(nullptr, nullptr, Symbol(-3), 1);
        EXPECT_EQ(s.GetUndoEventCount(), events + 2);
        double ux, uy;
        s.EditUndo(&ux, &uy);
        s.EditUndo(&ux, &uy);
        // The two undos take back only -2 and -3, so the list returns to what the answer had left.
        EXPECT_EQ(ListXs(s).size(), c.left);
    }
}

TEST_F(KxDrawSheetUndoTest, ClearUndoAsksOnlyWithAHistory)
{
    KxRecordingFeedback feedback;
    // Nothing would be lost, so the request to ask is ignored and the answer is 1.
    EXPECT_EQ(sheet.ClearUndo(1, feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());

    KxFakeProfileSet set;
    KxDrawSheet s(&set, nullptr);
    s.EditReplace(nullptr, nullptr, Symbol(1), 1);
    // The plan gets a record of its own, so that clearing has to reach three places: the sheet's
    // records, its events and the plan's memory.
    set.memory.SaveRecord(0, 0, 0, nullptr, 1);
    s.AddUndoEvent(kUndoEventProfile);
    feedback.AnswerNext(-2);
    // The user declined, so the answer is 0 and the history stays whole.
    EXPECT_EQ(s.ClearUndo(1, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("DrwSheet"));
    EXPECT_EQ(s.CanUndo(), 1);
    feedback.AnswerNext(1);
    EXPECT_EQ(s.ClearUndo(1, feedback), 1);
    EXPECT_EQ(s.CanUndo(), 0);
    EXPECT_EQ(s.GetUndoEventCount(), 0);
    EXPECT_EQ(s.GetUndo(0)->GetCount(), 0);
    EXPECT_EQ(set.memory.GetCount(), 0);
    // Clearing the history leaves the drawing alone: the element put in by the dropped record
    // stays in the list.
    EXPECT_EQ(ListXs(s), (Xs{1}));
}

TEST_F(KxDrawSheetUndoTest, UpdatePointersRewritesThePlaceOfReplaceRecords)
{
    Fill(sheet, {1});
    tagDRAWDESC* one = sheet.GetElements();
    sheet.EditReplace(one, nullptr, Symbol(2), 1);
    // Both insertions name element 1 as their place, so two records hold its address. The list is
    // now 1 3 2.
    sheet.EditReplace(one, nullptr, Symbol(3), 1);
    // Another owner exchanges the block of 1 without undo (as profile plans do).
    tagDRAWDESC* copy = KxDrawBase::CopyElement(one, 0);
    sheet.EditReplace(nullptr, one, copy, 0);
    // A replacement without a record leaves the old block with the caller, who has to delete it.
    KxDrawBase::DeleteDrawItems(one, 0);
    // The two records still name the deleted block, so its address must be exchanged before the
    // next undo or redo uses it as a place. The answer is the number of records changed.
    EXPECT_EQ(sheet.UpdateUndoPointers(one, copy), 2);
    Undo();
    Undo();
    EXPECT_EQ(ListXs(sheet), (Xs{1}));
    // The insertion of 2 is repeated after the copy, which shows that the record now leads to the
    // new block.
    Redo();
    EXPECT_EQ(ListXs(sheet), (Xs{1, 2}));
}

TEST_F(KxDrawSheetUndoTest, MoveScaleLayerAndRotateRecords)
{
    Fill(sheet, {1, 2});
    tagDRAWDESC* one = Find(sheet, 1);
    tagDRAWDESC* two = Find(sheet, 2);
    KxLayer before(QStringLiteral("ALT"), 0);
    KxLayer after(QStringLiteral("NEU"), 0);
    one->pLayer = &before;
    two->pLayer = &before;
    KxDrawUndo* undo = sheet.GetUndo(1);
    // The operations have changed the elements already; the records describe what they did.
    KxDrawDesc::Slots(one)[0] += 10.0;
    KxDrawDesc::Slots(one)[1] += 20.0;
    // The block starts with the shift (10, 20). Undo subtracts it, which takes the element from
    // (11, 20) back to (1, 0).
    undo->SaveRecord(0, 1, 0, Block({10, 20, 0, 0, 0}, {one}), kUndoMove);
    sheet.AddUndoEvent(kUndoEventSheet);
    KxDrawDesc::Slots(two)[3] *= 2.0;
    // The block starts with the factor. Undo takes the size back from 2 to 1, redo doubles it
    // again.
    undo->SaveRecord(static_cast<std::uint64_t>(-1), 1, 0, Block({2.0, 0}, {two}), kUndoScale);
    sheet.AddUndoEvent(kUndoEventSheet);
    one->pLayer = &after;
    two->pLayer = &after;
    // The previous layers take the slots before the element pointers.
    auto* previous = reinterpret_cast<tagDRAWDESC*>(&before);
    // The first argument is the new layer for redo. The block has one old layer for each element
    // and then the elements, so two elements need four slots. The old layers pass as element
    // pointers only because Block takes nothing else; the bytes are the same.
    undo->SaveRecord(reinterpret_cast<std::uint64_t>(&after), 2, 0, Block({}, {previous, previous, one, two}),
                     kUndoLayer);
    sheet.AddUndoEvent(kUndoEventSheet);
    // Turned by 90 degrees about the origin: (2, 0) goes to (0, 2) (the store's degree constant has 9 digits).
    KxDrawBase::RotateBaseElement(two, 0.0, 0.0, 90.0, 0, 1);
    // The block holds the centre (0, 0) and the angle 90. Undo turns by the opposite angle, which
    // is why the coordinates below are compared with a tolerance.
    undo->SaveRecord(0, 1, 0, Block({0, 0, 90, 0}, {two}), kUndoRotateBase);
    sheet.AddUndoEvent(kUndoEventSheet);

    const double* d1 = KxDrawDesc::Slots(one);
    const double* d2 = KxDrawDesc::Slots(two);
    // The steps are undone in the reverse order: turn, layer, scaling, move. The second round
    // shows that undo and redo leave the records reusable.
    for (int round = 0; round < 2; ++round) {
        // These records change elements that stay in the list. No element is put back, so the
        // answer is 0.
        EXPECT_EQ(Undo(), 0);
        EXPECT_NEAR(d2[0], 2.0, 1e-8);
        EXPECT_NEAR(d2[1], 0.0, 1e-8);
        Undo();
        EXPECT_EQ(one->pLayer, &before);
        EXPECT_EQ(two->pLayer, &before);
        Undo();
        EXPECT_EQ(d2[3], 1.0);
        EXPECT_EQ(Undo(), 0);
        EXPECT_EQ(d1[0], 1.0);
        EXPECT_EQ(d1[1], 0.0);
        EXPECT_EQ(sheet.CanUndo(), 0);
        while (sheet.CanRedo())
            Redo();
        EXPECT_EQ(d1[0], 11.0);
        EXPECT_EQ(d1[1], 20.0);
        EXPECT_EQ(d2[3], 2.0);
        EXPECT_EQ(one->pLayer, &after);
        EXPECT_NEAR(d2[0], 0.0, 1e-8);
        EXPECT_NEAR(d2[1], 2.0, 1e-8);
    }
    // The two layers are local and disappear at the end of the test, before the sheet does.
    // Elements and records that point to them are therefore removed first.
    sheet.DeleteContents(1);
    sheet.GetUndo(0)->Clear(0);
}

TEST_F(KxDrawSheetUndoTest, RecordsReleaseWhatTheyHoldOnce)
{
    // Dropped with the history: the sanitizer run fails on a leak or a second release.
    KxDrawUndo* undo = sheet.GetUndo(1);
    auto* previous = static_cast<double*>(::operator new(6 * sizeof(double)));
    auto* next = static_cast<double*>(::operator new(6 * sizeof(double)));
    // The previous values are handed over twice, as second and as last argument, but the block may
    // be released only once.
    undo->SaveRecord(0, reinterpret_cast<std::int64_t>(previous), reinterpret_cast<std::int64_t>(next), previous,
                     kUndoTransParams);
    // Each of the four arguments carries a string of its own on the heap, and the record has to
    // delete all of them.
    undo->SaveRecord(reinterpret_cast<std::uint64_t>(new QString(QStringLiteral("ETRS89"))),
                     reinterpret_cast<std::int64_t>(new QString(QStringLiteral("GCG2016"))),
                     reinterpret_cast<std::int64_t>(new QString(QStringLiteral("DHDN"))),
                     new QString(QStringLiteral("DE_AdV")), kUndoDatum);
    KxDrawSheet child(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Lage"));
    // A viewport given as the data pointer is one that has left the sheet, so the record owns it.
    undo->SaveRecord(0, 0, 0, new KxPeephole(&sheet, &child), kUndoPeephole);
    undo->SaveRecord(0, 0, 0, Block({1, 2, 3, 4, 5, 6}, {}), kUndoTranslate);
    // The same kind without a viewport: there is nothing to delete, and dropping the record must
    // cope with the null pointer.
    undo->SaveRecord(0, 0, 0, nullptr, kUndoPeephole);
    // A block of zero bytes is still an allocation with its own address and has to be released
    // like the others.
    undo->SaveRecord(static_cast<std::uint64_t>(-1), 0, 0, Block({}, {}), kUndoRotate);
    // The saved record copies of a scaling and the transformation belong to their records.
    tagDRAWDESC* saved = Symbol(1);
    // The block holds pairs of element and saved copy. The element is null here, but the copy
    // belongs to the record and must be deleted all the same.
    undo->SaveRecord(0, 2, 0, Block({1, 1, 1, 0, 0, 0, 0, 0}, {nullptr, saved}), kUndoScaleBase);
    undo->SaveRecord(0, 0, 0, TransformBlock(new KxTransformation, 0, 0, {}), kUndoTransform);
    EXPECT_EQ(undo->GetCount(), 8);
    // The records were saved without events, so they are dropped through the undo memory directly.
    // This happens while the child sheet, which the viewport refers to, still exists.
    undo->Clear(0);
    EXPECT_EQ(undo->GetCount(), 0);
}

TEST_F(KxDrawSheetUndoTest, ViewportRecordTakesTheViewportOutAndBack)
{
    kxsheettest::KxViewportSheet frame(60.0, 40.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
    KxDrawSheet child(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Lage"));
    Fill(frame, {1, 2, 3});
    // The viewport was made from the border 2, which left the element list for it.
    tagDRAWDESC* one = Find(frame, 1);
    tagDRAWDESC* border = Find(frame, 2);
    // The removal is not recorded, since the viewport record below is to cover it. The block of
    // the border now belongs to no list.
    frame.EditReplace(one, border, nullptr, 0);
    auto* viewport = new KxPeephole(&frame, &child);
    viewport->SetBorder(border);
    // Another viewport comes first, so that the record has to find the right one by its index and
    // not simply take the first.
    frame.AddViewport(new KxPeephole(&frame, &child));
    frame.AddViewport(viewport);
    // The record names the element before the border, the border itself and the index 1 of the
    // viewport. The data pointer is null because the viewport is still with the sheet.
    frame.GetUndo(1)->SaveRecord(reinterpret_cast<std::uint64_t>(one), reinterpret_cast<std::int64_t>(border), 1,
                                 nullptr, kUndoPeephole);
    frame.AddUndoEvent(kUndoEventSheet);

    double ux, uy;
    EXPECT_EQ(frame.EditUndo(&ux, &uy), 0);
    EXPECT_EQ(frame.GetPeepholeCount(), 1);
    EXPECT_EQ(ListXs(frame), (Xs{1, 2, 3}));
    // The border is back in the element list, so the viewport must have let go of it. Otherwise
    // both would delete the same block.
    EXPECT_EQ(viewport->GetBorder(0), nullptr);
    frame.EditRedo(&ux, &uy);
    EXPECT_EQ(frame.GetPeepholeCount(), 2);
    // Redo puts the viewport back at its old index 1, behind the other one, and hands it the
    // border again.
    EXPECT_EQ(frame.GetPeephole(1), viewport);
    EXPECT_EQ(viewport->GetBorder(0), border);
    EXPECT_EQ(ListXs(frame), (Xs{1, 3}));
    // Undone again and dropped by a new change: the record deletes the viewport, the list keeps the border.
    frame.EditUndo(&ux, &uy);
    frame.EditReplace(nullptr, nullptr, Symbol(0), 1);
    EXPECT_EQ(ListXs(frame), (Xs{0, 1, 2, 3}));
    // Only the viewport held by the dropped record is deleted; the one that stayed in the sheet is
    // not affected.
    EXPECT_EQ(frame.GetPeepholeCount(), 1);
}

namespace
{
/// The bytes of an element's record from its type on (the links left out).
std::string UndoRecordBytes(const tagDRAWDESC* e)
{
    const auto* bytes = reinterpret_cast<const char*>(e);
    // The length is given explicitly because the record contains zero bytes, which would otherwise
    // end the string. Starting at nType leaves out the links, which differ as soon as the
    // neighbours do.
    return std::string(bytes + offsetof(tagDRAWDESC, nType),
                       KxDrawBase::GetElementSize(e) - offsetof(tagDRAWDESC, nType));
}
} // namespace

TEST_F(KxDrawSheetUndoTest, OwnAngleRecordTurnsSymbolsAndTextsBack)
{
    // The record turned each element by 30 degrees: undo turns it by -30, redo by 30 again.
    const struct
    {
        const char* name;
        // This is the record's first argument: -1 in the symbol case, for the texts the alignment
        // code of the point they turn about.
        int selector;
        bool text;
        int align;
        double angle;        ///< before undo
        // For the symbol 10 - 30 gives -20, which is stored as 340. For the texts 50 - 30 gives
        // 20.
        double undoneAngle;  ///< after undo, kept in 0 .. 360
        bool insertionStays; ///< the element turns about its insertion point
    } cases[] = {
        {"symbol", -1, false, 0, 10.0, 340.0, true},
        {"text about its own point", 22, true, 22, 50.0, 20.0, true},
        {"text about another corner", 11, true, 22, 50.0, 20.0, false},
        {"text aligned 10 keeps its point", 11, true, 10, 50.0, 20.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KxDrawSheet s(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Z"));
        tagDRAWDESC* e = c.text ? kxsheettest::Text(u"Grenze", 4.0, 2.0, c.align) : Symbol(4.0, 2.0);
        double* d = KxDrawDesc::Slots(e);
        // Symbols and texts keep their angle in different slots, so the slot is chosen once and
        // used for all the checks.
        const int angleSlot = c.text ? KxDrawDesc::kTextAngle : 4;
        d[angleSlot] = c.angle;
        s.AddElement(e, 0);
        // The corner depends on the angle set above, so it is measured after that and before the
        // undo.
        const KxPoint anchor = c.text ? kxsheettest::TextAnchor(e, c.selector) : KxPoint(4.0, 2.0);
        s.GetUndo(1)->SaveRecord(static_cast<std::uint64_t>(c.selector), 1, 0, Block({30.0}, {e}), kUndoRotate);
        s.AddUndoEvent(kUndoEventSheet);

        EXPECT_EQ(s.EditUndo(&x, &y), 0);
        EXPECT_NEAR(d[angleSlot], c.undoneAngle, 1e-9);
        if (c.insertionStays) {
            // The comparison is exact: an insertion point that serves as the centre must stay
            // untouched and not be recalculated.
            EXPECT_EQ(d[0], 4.0);
            EXPECT_EQ(d[1], 2.0);
        } else {
            // The text turns about another corner, so its insertion point moves while that corner
            // stays. Both are checked, since either alone would also hold for some wrong turns.
            EXPECT_GT(std::hypot(d[0] - 4.0, d[1] - 2.0), 0.1);
            const KxPoint turned = kxsheettest::TextAnchor(e, c.selector);
            EXPECT_NEAR(turned.x, anchor.x, 1e-9);
            EXPECT_NEAR(turned.y, anchor.y, 1e-9);
        }
        s.EditRedo(&x, &y);
        // Redo adds the 30 degrees again: the symbol passes from 340 to 370, which is stored as
        // 10.
        EXPECT_NEAR(d[angleSlot], c.angle, 1e-9);
        EXPECT_NEAR(d[0], 4.0, 1e-9);
        EXPECT_NEAR(d[1], 2.0, 1e-9);
        if (c.text) {
            // The text's reference point has to return together with its insertion point.
            EXPECT_NEAR(d[9], 4.0, 1e-12);
        }
    }
}

TEST_F(KxDrawSheetUndoTest, BasePointScalingRecordRestoresDroppedArcs)
{
    // A polyline with one arc and a text behind its arc table, scaled 2 : 1 about (1, 0): the arc is dropped.
    tagDRAWDESC* line = KxDrawBase::AllocElement(kDrawPolyline, 3, 1, 7);
    KxDrawBase::SetVertexCount(line, 3);
    double* d = KxDrawDesc::Slots(line);
    const double vertices[12] = {0, 0, 0, 0, 1, 1, 0, 0, 2, 0, 0, 0};
    std::memcpy(d, vertices, sizeof(vertices));
    d[12] = 1.0;
    const double arc[3] = {0, 2, 0.41};
    std::memcpy(d + KxDrawDesc::BulgeCountSlot(kDrawPolyline, 3) + 1, arc, sizeof(arc));
    // The name is six units or 12 bytes in an area made for seven. The seventh ends the string
    // when it is read back below.
    std::memcpy(KxDrawBase::GetPointersOfElement(line, nullptr), u"Zaun|7", 12);
    ASSERT_EQ(KxDrawBase::GetBulgeCount(line), 1);
    sheet.AddElement(line, 0);
    tagDRAWDESC* symbol = Symbol(3.0);
    sheet.AddElement(symbol, 0);
    // The bytes are kept before the scaling, as the measure for what undo has to restore.
    const std::string before = UndoRecordBytes(line);

    // What the operation did: a copy of the line's record kept, both scaled with their sizes.
    tagDRAWDESC* saved = KxDrawBase::CopyElement(line, 0);
    // The copy above has to be made before this loop, because scaling destroys the arc. About x =
    // 1 with factor 2 the line's first vertex goes from 0 to -1 and the symbol from 3 to 5; the
    // symbol's size doubles to 2.
    for (tagDRAWDESC* e : {line, symbol})
        KxDrawBase::ScaleElement(e, 2.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0, 1);
    ASSERT_EQ(KxDrawBase::GetBulgeCount(line), 0);
    const std::string scaled = UndoRecordBytes(line);
    // The symbol has no saved record: it is scaled back by the inverse factors.
    sheet.GetUndo(1)->SaveRecord(0, 4, 0, Block({2, 1, 1, 1, 0, 0, 0, 1}, {line, saved, symbol, nullptr}),
                                 kUndoScaleBase);
    // The count 4 in the record stands for two pairs of element and saved copy, with null for the
    // symbol, which lost nothing in the scaling.
    sheet.AddUndoEvent(kUndoEventSheet);

    const double* s = KxDrawDesc::Slots(symbol);
    // Both ways are taken twice, so the saved record must survive the first undo and still hold
    // the arc for the second.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Undo(), 0);
        // The whole record comes back bit for bit, arc and name included, while the element keeps
        // its address in the list.
        EXPECT_EQ(UndoRecordBytes(line), before);
        EXPECT_EQ(std::u16string(KxDrawBase::GetPointersOfElement(line, nullptr)), u"Zaun|7");
        // The symbol is calculated back: 1 + (5 - 1) / 2 = 3, and its size 2 / 2 = 1.
        EXPECT_DOUBLE_EQ(s[0], 3.0);
        EXPECT_DOUBLE_EQ(s[3], 1.0);
        Redo();
        EXPECT_EQ(UndoRecordBytes(line), scaled);
        EXPECT_DOUBLE_EQ(s[0], 5.0);
        EXPECT_DOUBLE_EQ(s[3], 2.0);
    }
    EXPECT_EQ(ListXs(sheet), (Xs{-1, 5}));
}

TEST_F(KxDrawSheetUndoTest, TransformationRecordMapsBackThroughTheInverse)
{
    KxLayers layers{0};
    sheet.SetLayers(&layers);
    double params[8] = {0.0, 0.0, 0.1, 0.0, 0.0, 0.1, 60.0, 40.0};
    sheet.Start(params, 0, 1, 1);
    sheet.SetLayer(QStringLiteral("LAYER0"), 0);
    tagDRAWDESC* symbol = Symbol(4.0, 2.0);
    sheet.AddElement(symbol, 0);
    tagDRAWDESC* text = kxsheettest::Text(u"Baum", 6.0, 1.0, 11);
    sheet.AddElement(text, 0);
    // A quarter turn with scale 2 and a shift in world coordinates.
    auto* t = new KxTransformation;
    // The matrix takes (x, y) to (100 - 2y, 50 + 2x): a counter-clockwise quarter turn, twice the
    // size, then the shift.
    const double tp[8] = {100.0, 50.0, 0.0, 0.0, -2.0, 2.0, 0.0, 1.0};
    t->SetParams(tp, 8);
    // The record takes over t, so the checks below use a copy of their own.
    const KxTransformation forward(*t);
    // The elements have not been transformed. The record treats their present state as the result,
    // so the test starts with the undo. The flags say that fixed images are not included and that
    // the orientation follows.
    sheet.GetUndo(1)->SaveRecord(0, 2, 0, TransformBlock(t, 0, 1, {symbol, text}), kUndoTransform);
    sheet.AddUndoEvent(kUndoEventSheet);

    const double* ds = KxDrawDesc::Slots(symbol);
    const double* dt = KxDrawDesc::Slots(text);
    for (int round = 0; round < 2; ++round) {
        // Undo maps by the inverse: mapping the result forward gives the points back; sizes halve.
        EXPECT_EQ(Undo(), 0);
        // Each row pairs a point as it is now with the place it had before the undo. The text
        // appears twice, because its reference point in slots 9 and 10 has to move along with the
        // insertion point.
        for (const auto& [px, py, wantX, wantY] :
             {std::array<double, 4>{ds[0], ds[1], 4.0, 2.0}, std::array<double, 4>{dt[0], dt[1], 6.0, 1.0},
              std::array<double, 4>{dt[9], dt[10], 6.0, 1.0}}) {
            // The transformation works in world coordinates, so the point is taken from the plan
            // to the world, mapped forward and brought back to the plan.
            const KxPoint world = forward.TransPoint(sheet.PlanToUtm(px, py));
            const KxPoint back = sheet.UtmToPlan(world.x, world.y);
            EXPECT_NEAR(back.x, wantX, 1e-9);
            EXPECT_NEAR(back.y, wantY, 1e-9);
        }
        EXPECT_NEAR(ds[3], 0.5, 1e-12);
        EXPECT_NEAR(dt[3], 0.5, 1e-12);
        // A quarter turn either way (the angle passes through a 9-digit degree constant).
        EXPECT_NEAR(std::fabs(ds[4] - 180.0), 90.0, 1e-6);
        Redo();
        EXPECT_NEAR(ds[0], 4.0, 1e-9);
        EXPECT_NEAR(ds[1], 2.0, 1e-9);
        EXPECT_NEAR(dt[0], 6.0, 1e-9);
        EXPECT_NEAR(dt[10], 1.0, 1e-9);
        EXPECT_NEAR(ds[3], 1.0, 1e-12);
        EXPECT_NEAR(dt[3], 1.0, 1e-12);
        // The angle is back at the start, but rounding may leave it just above 0 or just below
        // 360. Both are 180 away from 180, so the check accepts either.
        EXPECT_NEAR(std::fabs(ds[4] - 180.0), 180.0, 1e-6);
    }
}

TEST_F(KxDrawSheetUndoTest, SingularTransformationRecordLeavesTheElements)
{
    Fill(sheet, {4});
    tagDRAWDESC* symbol = sheet.GetElements();
    auto* t = new KxTransformation;
    // The matrix is all zero, so each point would end up at (5, 5). Such a mapping has no inverse.
    const double collapse[8] = {5.0, 5.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0};
    t->SetParams(collapse, 8);
    sheet.GetUndo(1)->SaveRecord(0, 1, 0, TransformBlock(t, 0, 1, {symbol}), kUndoTransform);
    sheet.AddUndoEvent(kUndoEventSheet);
    // Without an inverse there is no way back, so the undo has to leave position and size as they
    // are instead of writing useless numbers into the element.
    Undo();
    EXPECT_EQ(KxDrawDesc::Slots(symbol)[0], 4.0);
    EXPECT_EQ(KxDrawDesc::Slots(symbol)[3], 1.0);
}
