// KxUndoMemory: steps and groups, the redo part, the question before very large operations, the change
// counts per record type, stamps, undo ids, the wait pane of long steps (stopped by the user through its
// Cancel question) and the undo trace "Undo.REC" in a temporary user folder. Messages are answered by a
// ModalDriver; the application has a main window so that they can be shown. Without an application the
// memory asks and reports progress through recording feedbacks.

#include "files/KxFolders.h"
#include "framework/KxUndoMemory.h"
#include "framework/ui/KxWaitPane.h"
#include "framework/ui/KxWaitPaneFeedback.h"
#include "framework/ui/KxWinApp.h"
#include "KxTestInstallation.h"
#include "platform/KxWnd.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxInvalidArgument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <new>

namespace
{
/// A memory that logs what it is asked to apply and release. Long steps show the wait pane, unless
/// `makeStep` makes their feedback.
class LoggingMemory : public KxUndoMemory
{
public:
    // The long-step tests pass 100 as the threshold: there a step of 150 records gets a step
    // feedback and one of 99 gets none.
    explicit LoggingMemory(int waitThreshold = 0) : KxUndoMemory(waitThreshold) {}
    // The release is called from here because virtual calls made in a base class destructor no
    // longer reach the overrides of this class, and the lists that FreeRecord writes to are gone
    // by then.
    ~LoggingMemory() { Free(); }

    std::int64_t UndoRecord(tagUNDORECORD* record, KxFeedback* pane) override
    {
        undone.append(record->nPos);
        panes.append(pane);
        // The record is already in `undone` at this point, so stopAt = 40 cancels while the
        // fortieth record is being applied and that record still counts as undone. The cast holds
        // only for the pane that MakeStepFeedback makes by default; a test that sets `makeStep`
        // must leave stopAt at 0.
        if (stopAt > 0 && undone.size() == stopAt && pane)
            static_cast<KxWaitPaneFeedback*>(pane)->GetPane()->OnCancel();  // the user presses Cancel and confirms
        // Returning the position lets a test read from the result of Undo or Redo which record was
        // applied last.
        return static_cast<std::int64_t>(record->nPos);
    }
    std::int64_t RedoRecord(tagUNDORECORD* record, KxFeedback* pane) override
    {
        redone.append(record->nPos);
        panes.append(pane);
        return static_cast<std::int64_t>(record->nPos);
    }
    std::unique_ptr<KxFeedback> MakeStepFeedback(unsigned titleId) override
    {
        titles.append(titleId);
        if (makeStep)
            return makeStep();
        return std::make_unique<KxWaitPaneFeedback>(titleId);
    }
    void FreeRecord(tagUNDORECORD* record) override
    {
        // The position is noted before the base class releases the record. Records without data
        // are not logged, so a test that checks `freed` has to save its records with Block().
        if (record && record->pData)
            freed.append(record->nPos);
        KxUndoMemory::FreeRecord(record);
    }

    // Positions in the order of the calls, so the lists show the direction of a step as well as
    // its extent.
    QList<std::uint64_t> undone, redone, freed;
    // One entry per applied record, undo and redo alike; a null entry means that the step ran
    // without a feedback.
    QList<KxFeedback*> panes;
    QList<unsigned> titles;
    std::function<std::unique_ptr<KxFeedback>()> makeStep;
    // 0 lets steps run to their end; a positive value is compared with the whole length of
    // `undone`, which keeps growing over several steps.
    int stopAt = 0;
};

/// Hands everything to a feedback that the test keeps (the memory owns the step feedback).
class ForwardingFeedback : public KxFeedback
{
public:
    explicit ForwardingFeedback(KxFeedback& target) : m_target(target) {}
    bool Progress(double percent) override { return m_target.Progress(percent); }
    bool Progress(const QString& text) override { return m_target.Progress(text); }
    // Overriding one Ask hides any other overloads of the base class, which is why the
    // using-declaration below is needed.
    std::int64_t Ask(const KxQuestion& question) override { return m_target.Ask(question); }
    void Note(const QString& module, const QString& text) override { m_target.Note(module, text); }
    using KxFeedback::Ask;

private:
    // The target must outlive the memory's steps; the test declares it before the memory, so it is
    // destroyed after it.
    KxFeedback& m_target;
};

// The contents of the block don't matter, only that the record has data. Each record needs a block
// of its own, and the tests don't free it themselves after handing it to SaveRecord.
void* Block()
{
    return ::operator new(16);
}

class UndoMemoryTest : public ::testing::Test
{
protected:
    UndoMemoryTest()
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    /// Saves records with positions first .. last as one group with the undo id.
    void SaveGroup(LoggingMemory& memory, std::uint64_t first, std::uint64_t last, std::uint64_t id)
    {
        // ASSERT_EQ needs a function returning void, and when it fails it leaves this helper, not
        // the test that called it.
        ASSERT_EQ(memory.StartGroup(0, id), 1);
        for (std::uint64_t pos = first; pos <= last; ++pos)
            memory.SaveRecord(pos, 0, 1, Block(), 0);
        memory.CloseGroup();
    }

    // Members are built in this order and destroyed in reverse, so the clock exists before the
    // application and outlasts it, and the modal driver goes first.
    kxw::ManualClock clock;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
};

// Only the beginning of the question, so it is matched with "contains" or "startsWith" and not
// compared as a whole.
const QString kLargeQuestion = QStringLiteral("Ihre Operation umfasst sehr viele Einzelschritte");
} // namespace

TEST_F(UndoMemoryTest, GroupIsUndoneNewestFirstAndRedoneOldestFirst)
{
    LoggingMemory memory;
    ASSERT_EQ(memory.StartGroup(0, 7), 1);
    memory.SaveRecord(1, 0, 1, nullptr, 0);
    memory.SaveRecord(2, 0, 1, nullptr, 0);
    memory.SaveRecord(3, 0, 1, nullptr, 0);
    EXPECT_EQ(memory.CloseGroup(), 1);
    EXPECT_EQ(memory.GetCount(), 3);

    EXPECT_EQ(memory.Undo(), 1);  // the last non-negative result: the oldest record's position
    EXPECT_EQ(memory.undone, (QList<std::uint64_t>{3, 2, 1}));
    EXPECT_EQ(memory.GetPos(), 0);
    EXPECT_EQ(memory.CanUndo(), 0);
    // -1 says that there was no step left; it can't be confused with a record's result, since
    // those are positions.
    EXPECT_EQ(memory.Undo(), -1);

    // Redo runs oldest first, so the last result is that of record 3.
    EXPECT_EQ(memory.Redo(), 3);
    EXPECT_EQ(memory.redone, (QList<std::uint64_t>{1, 2, 3}));
    EXPECT_EQ(memory.GetPos(), 3);
    EXPECT_EQ(memory.CanRedo(), 0);
    EXPECT_EQ(memory.Redo(), -1);
}

TEST_F(UndoMemoryTest, SavingAfterUndoReleasesTheRedoPart)
{
    LoggingMemory memory;
    memory.SaveRecord(1, 0, 1, Block(), 0);
    SaveGroup(memory, 2, 4, 5);
    memory.Undo();
    EXPECT_EQ(memory.CanRedo(), 1);
    memory.SaveRecord(9, 0, 1, Block(), 0);
    // The undo leaves position 1 with records 2 to 4 as the redo part. Saving record 9 releases
    // these newest first and puts 9 at index 1, which makes the count 1 + 1 = 2.
    EXPECT_EQ(memory.freed, (QList<std::uint64_t>{4, 3, 2}));
    EXPECT_EQ(memory.GetCount(), 2);
    EXPECT_EQ(memory.CanRedo(), 0);
    EXPECT_EQ(memory.GetRecord(1)->nPos, 9u);
}

TEST_F(UndoMemoryTest, VeryLargeGroupAsksFirst)
{
    struct Case
    {
        std::int64_t button;  // 1, -2, -3, or 2 for a closed box
        int answer;
        int exception;
    };
    // Button 1 goes on with undo, -2 goes on without it (exception 1), and both -3 and the closed
    // box refuse the operation, so StartGroup answers 0.
    const Case cases[] = {{1, 1, 0}, {-2, 1, 1}, {-3, 0, 0}, {2, 0, 0}};
    for (const Case& c : cases) {
        // A driver per case keeps the count of boxes at one for each pass of the loop.
        kxw::test::ModalDriver driver;
        driver.onBoxContaining(kLargeQuestion, c.button);
        LoggingMemory memory;
        memory.SetFeedback(&KxFeedback::Default());
        memory.SaveRecord(1, 0, 1, Block(), 3);
        EXPECT_EQ(memory.StartGroup(3000, 42), c.answer) << "button " << c.button;
        EXPECT_EQ(memory.GetException(), c.exception);
        ASSERT_EQ(driver.boxes().size(), 1);
        const kxw::MessageBoxRecord& box = driver.boxes().front();
        EXPECT_EQ(box.tag, QStringLiteral("UndoMem"));
        EXPECT_EQ(box.helpId, 2640u);
        EXPECT_EQ(box.picture, 1100u);
        if (c.answer == 0) {
            // The group is closed again: the next two records are two steps of their own.
            memory.SaveRecord(2, 0, 1, nullptr, 3);
            memory.SaveRecord(3, 0, 1, nullptr, 3);
            memory.Undo();
            // Three records are stored and one undo takes back just the last, 3 - 1 = 2. Had the
            // refused group stayed open, records 2 and 3 would form one step and the position
            // would be 1.
            EXPECT_EQ(memory.GetPos(), 2);
        }
    }
}

TEST_F(UndoMemoryTest, GoingOnWithoutUndoKeepsNothingAndDropsTheHistory)
{
    modal.onBoxContaining(kLargeQuestion, -2);
    LoggingMemory memory;
    memory.SetFeedback(&KxFeedback::Default());
    memory.SaveRecord(1, 0, 1, Block(), 3);
    const int types[] = {3};
    // Marks type 3 as unmodified after the first record, so that the modified state checked at the
    // end can come only from the operation whose records were not kept.
    memory.SetModified(0, types, 1);
    ASSERT_EQ(memory.StartGroup(3000, 42), 1);
    memory.SaveRecord(2, 0, 1, Block(), 3);
    memory.SaveRecord(3, 0, 1, Block(), 3);
    EXPECT_EQ(memory.freed, (QList<std::uint64_t>{2, 3}));  // released at once
    // The older record is still there while the group is open; the history is dropped by the
    // closing of the group, not by its start.
    EXPECT_EQ(memory.GetCount(), 1);
    // 0 because no record of the group was kept.
    EXPECT_EQ(memory.CloseGroup(), 0);
    EXPECT_EQ(memory.GetCount(), 0);
    EXPECT_EQ(memory.GetException(), 0);
    EXPECT_EQ(memory.GetModified(types, 1), 1);
}

TEST_F(UndoMemoryTest, GroupWithinTheGroupSizeDoesNotAsk)
{
    LoggingMemory memory;
    // The limit is inclusive: with the default group size, 2048 steps pass without a question,
    // while the other tests get one with 3000.
    EXPECT_EQ(memory.StartGroup(2048, 1), 1);
    memory.CloseGroup();
    // A group size of 0 switches the question off, even for a million steps.
    memory.SetGroupSize(0);
    EXPECT_EQ(memory.StartGroup(1000000, 1), 1);
    memory.CloseGroup();
    // 101 is one above the new limit, so it is the switched-off notification that keeps the
    // question away here.
    memory.SetGroupSize(100);
    memory.NotifyUser(0);
    EXPECT_EQ(memory.StartGroup(101, 1), 1);  // nobody to ask: with undo
    EXPECT_EQ(memory.GetException(), 0);
    memory.CloseGroup();
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(UndoMemoryTest, ModifiedStateFollowsUndoAndRedo)
{
    LoggingMemory memory;
    // Sets the mark before anything is saved. The count of type 5 is then 1 after saving, 0 after
    // the undo (equal to the mark, so unmodified) and 1 again after the redo.
    memory.SetModified(0, nullptr, 0);
    memory.SaveRecord(1, 0, 1, nullptr, 5);
    const int five[] = {5};
    const int six[] = {6};
    EXPECT_EQ(memory.GetModified(five, 1), 1);
    EXPECT_EQ(memory.GetModified(six, 1), 0);
    memory.Undo();
    EXPECT_EQ(memory.GetModified(five, 1), 0);
    memory.Redo();
    EXPECT_EQ(memory.GetModified(five, 1), 1);
    // Moves the mark to the count 1. The undo below brings the count to 0, which differs from the
    // mark again and so reads as modified.
    memory.SetModified(0, five, 1);
    // Without a type list the question covers the types together; type 5 is the only one with
    // changes here.
    EXPECT_EQ(memory.GetModified(nullptr, 0), 0);
    memory.Undo();
    EXPECT_EQ(memory.GetModified(nullptr, 0), 1);  // undoing past the mark is a change too

    memory.SetModified(1, six, 1);  // no track of type 6 yet: made and marked
    EXPECT_EQ(memory.GetModified(six, 1), 1);
}

TEST_F(UndoMemoryTest, EmptyOutermostGroupAnswersZeroAndStillAdvancesTheStamp)
{
    LoggingMemory memory;
    memory.SaveRecord(1, 0, 1, nullptr, 0);
    EXPECT_EQ(memory.GetRecord(0)->iStamp, 1);
    ASSERT_EQ(memory.StartGroup(0, 0), 1);
    EXPECT_EQ(memory.CloseGroup(), 0);
    memory.SaveRecord(2, 0, 1, nullptr, 0);
    // The first record used stamp 1 and the empty group stamp 2, so this record gets 3. The
    // surplus CloseGroup below uses up no stamp, and the next record gets 4.
    EXPECT_EQ(memory.GetRecord(1)->iStamp, 3);
    EXPECT_EQ(memory.CloseGroup(), 0);  // no group open: nothing changes
    memory.SaveRecord(3, 0, 1, nullptr, 0);
    EXPECT_EQ(memory.GetRecord(2)->iStamp, 4);
}

TEST_F(UndoMemoryTest, NestedGroupsFormOneStepUnderTheOperationsId)
{
    LoggingMemory memory;
    ASSERT_EQ(memory.StartGroup(0, 77), 1);
    memory.SaveRecord(1, 0, 1, nullptr, 0);
    ASSERT_EQ(memory.StartGroup(0, 0), 1);  // no id of its own: keeps the operation's
    memory.SaveRecord(2, 0, 1, nullptr, 0);
    EXPECT_EQ(memory.CloseGroup(), 0);  // inner
    memory.SaveRecord(3, 0, 1, nullptr, 0);
    EXPECT_EQ(memory.CloseGroup(), 1);
    for (std::int64_t index = 0; index < 3; ++index)
        EXPECT_EQ(memory.GetID(index), 77u) << "record " << index;
    // The result counts steps back from the position, not records: the group's three records are
    // one step, and 0 means that it is the next to be undone.
    EXPECT_EQ(memory.GetUndoPos(77), 0);

    ASSERT_EQ(memory.StartGroup(0, 0), 1);  // the next operation starts without an id
    memory.SaveRecord(4, 0, 1, nullptr, 0);
    memory.CloseGroup();
    EXPECT_EQ(memory.GetID(3), 0u);
    memory.Undo();
    memory.Undo();
    // Two undos suffice for four records, which shows that the inner group did not split the outer
    // one.
    EXPECT_EQ(memory.GetPos(), 0);
}

TEST_F(UndoMemoryTest, AnOperationGoingOnWithoutUndoIsAskedOnceAndStaysSoThroughItsInnerGroups)
{
    modal.onBoxContaining(kLargeQuestion, -2);
    LoggingMemory memory;
    memory.SetFeedback(&KxFeedback::Default());
    memory.SaveRecord(1, 0, 1, Block(), 3);
    ASSERT_EQ(memory.StartGroup(3000, 42), 1);
    // The inner group is just as large, but the answer given for the outermost group still holds,
    // so the number of boxes stays at one.
    ASSERT_EQ(memory.StartGroup(3000, 0), 1);
    EXPECT_EQ(modal.boxes().size(), 1);
    memory.SaveRecord(2, 0, 1, Block(), 3);
    memory.CloseGroup();
    // Closing the inner group must not end the state without undo, or record 3 would be kept as a
    // fragment of an operation that can't be undone. Only the closing of the outermost group
    // resets it.
    EXPECT_EQ(memory.GetException(), 1);
    memory.SaveRecord(3, 0, 1, Block(), 3);
    EXPECT_EQ(memory.freed, (QList<std::uint64_t>{2, 3}));  // nothing of the operation kept
    memory.CloseGroup();
    EXPECT_EQ(memory.GetCount(), 0);  // the history before the operation is dropped
    EXPECT_EQ(memory.GetException(), 0);

    modal.onBoxContaining(kLargeQuestion, 1);
    ASSERT_EQ(memory.StartGroup(3000, 0), 1);  // the next operation is asked again
    EXPECT_EQ(modal.boxes().size(), 2);
    memory.CloseGroup();
}

TEST_F(UndoMemoryTest, AnInnerGroupAsksWhenTheOperationWasNotAsked)
{
    modal.onBoxContaining(kLargeQuestion, 1);
    LoggingMemory memory;
    memory.SetFeedback(&KxFeedback::Default());
    // The announced size 0 raises no question, so the operation is still unanswered when the inner
    // group announces 3000.
    ASSERT_EQ(memory.StartGroup(0, 5), 1);
    ASSERT_EQ(memory.StartGroup(3000, 0), 1);
    EXPECT_EQ(modal.boxes().size(), 1);
    ASSERT_EQ(memory.StartGroup(3000, 0), 1);  // answered for the operation
    EXPECT_EQ(modal.boxes().size(), 1);
    memory.SaveRecord(1, 0, 1, Block(), 3);
    memory.CloseGroup();
    memory.CloseGroup();
    // Three groups were opened, so this third call closes the outermost one, and it is the one
    // that answers 1 for a stored step.
    EXPECT_EQ(memory.CloseGroup(), 1);
    EXPECT_EQ(memory.GetCount(), 1);
    // The inner groups were started with id 0 and leave the operation's id 5 in place.
    EXPECT_EQ(memory.GetID(0), 5u);
}

TEST_F(UndoMemoryTest, UndoAndRedoPositionsOfUndoIds)
{
    LoggingMemory memory;
    SaveGroup(memory, 1, 1, 11);
    SaveGroup(memory, 2, 3, 22);
    // The newest group is 0 steps away and the one before it 1 step, although group 22 holds two
    // records.
    EXPECT_EQ(memory.GetUndoPos(22), 0);
    EXPECT_EQ(memory.GetUndoPos(11), 1);
    // Id 0 stands for "no id" and is not found, the same answer as for an unknown id.
    EXPECT_EQ(memory.GetUndoPos(0), -1);
    EXPECT_EQ(memory.GetUndoPos(99), -1);
    EXPECT_EQ(memory.GetRedoPos(22), -1);
    memory.Undo();
    EXPECT_EQ(memory.GetUndoPos(11), 0);
    EXPECT_EQ(memory.GetRedoPos(22), 0);
    // After the undo the position is 1, so index -1 reads the record at index 1, the first of
    // group 22.
    EXPECT_EQ(memory.GetID(-1), 22u);  // the record at the position: the next to redo
    EXPECT_EQ(memory.GetID(0), 11u);
}

TEST_F(UndoMemoryTest, IndexOutsideTheHistoryRaisesInvalidArgument)
{
    LoggingMemory memory;
    memory.SaveRecord(1, 0, 1, nullptr, 0);
    // With one record, 0 is the only valid index. GetRecord refuses -1 outright, while GetID takes
    // it as the current position.
    EXPECT_THROW(memory.GetRecord(1), kx::InvalidArgument);
    EXPECT_THROW(memory.GetRecord(-1), kx::InvalidArgument);
    EXPECT_THROW(memory.GetID(1), kx::InvalidArgument);
    EXPECT_THROW(memory.GetID(-1), kx::InvalidArgument);  // position 1 is beyond the only record
    EXPECT_NO_THROW(memory.GetRecord(0));
}

TEST_F(UndoMemoryTest, ClearTellsTheUserOnlyWhenAsked)
{
    modal.onBoxContaining(QStringLiteral("Es ist ein Fehler aufgetreten"), 1);
    LoggingMemory memory;
    memory.SetFeedback(&KxFeedback::Default());
    memory.SaveRecord(1, 0, 1, Block(), 4);
    // The argument asks for the notice; clearing itself does not depend on it.
    memory.Clear(1);
    EXPECT_EQ(memory.GetCount(), 0);
    EXPECT_EQ(memory.freed, (QList<std::uint64_t>{1}));
    const int four[] = {4};
    EXPECT_EQ(memory.GetModified(four, 1), 1);  // the type counts stay
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes().front().flags, 0u);
    EXPECT_EQ(modal.boxes().front().picture, 1095u);
    // Switching the notification off wins over the argument of Clear, so no second box appears.
    memory.NotifyUser(0);
    memory.Clear(1);
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(UndoMemoryTest, LongStepShowsThePaneAndStopsWhereTheUserStopped)
{
    // Answers the question that OnCancel raises; 1 confirms the stop.
    modal.onBox(QStringLiteral("Soll der Prozess abgebrochen werden?"), 1);
    LoggingMemory memory(100);
    SaveGroup(memory, 1, 150, 1);
    memory.stopAt = 40;
    // Undo starts at record 150, so the fortieth record is 150 - 39 = 111, and the position is
    // left at 150 - 40 = 110.
    EXPECT_EQ(memory.Undo(), 111);
    EXPECT_EQ(memory.undone.size(), 40);
    EXPECT_EQ(memory.GetPos(), 110);
    EXPECT_NE(memory.panes.front(), nullptr);
    EXPECT_EQ(memory.WasChanged(), 1);
    EXPECT_EQ(modal.boxes().size(), 1);

    memory.stopAt = 0;
    memory.Undo();  // the rest of the step
    EXPECT_EQ(memory.GetPos(), 0);
    // The interrupted step is still one step for redo: a single call brings back all 150 records.
    memory.Redo();
    EXPECT_EQ(memory.GetPos(), 150);
}

TEST_F(UndoMemoryTest, ShortStepShowsNoPane)
{
    LoggingMemory memory(100);
    // 99 records are one below the threshold of 100.
    SaveGroup(memory, 1, 99, 1);
    memory.Undo();
    EXPECT_EQ(memory.undone.size(), 99);
    EXPECT_EQ(memory.panes.count(nullptr), 99);
}

TEST_F(UndoMemoryTest, TraceIndentsNestedGroups)
{
    // The trace stays on for the rest of the process: its folder lives as long.
    static QTemporaryDir temp;
    const QString root = temp.path() + QLatin1Char('/');
    kxtest::InstallUnder(app, root);

    // The installation has to be set up first, because the trace file is made in its user folder.
    ASSERT_TRUE(KxUndoMemory::TraceInit());
    clock.AdvanceSeconds(65);
    LoggingMemory memory;
    memory.StartGroup(0, 9);
    memory.StartGroup(0, 9);
    memory.SaveRecord(1, 0, 1, nullptr, 12);
    memory.CloseGroup();
    memory.CloseGroup();

    QFile trace(root + QStringLiteral("usr/Undo.REC"));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    // Lines end in "\r\n"; splitting at '\n' leaves the '\r' at the end of each expected line.
    const QList<QByteArray> lines = trace.readAll().split('\n');
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], QByteArray("00:00:00  Trace initialized\r"));
    // The trace writes the address of the memory as 16 uppercase hex digits with leading zeros, so
    // the expected text has to be built at run time.
    const QByteArray address = QByteArray::number(reinterpret_cast<quintptr>(&memory), 16).toUpper().rightJustified(16, '0');
    // The indent before "Level" grows with the depth: two blanks at level 1, three at level 2, and
    // one more for a record within the group. The padding behind the word shrinks by as much, so
    // the "=" signs stay in one column. A CloseGroup line is indented like the StartGroup line it
    // belongs to.
    EXPECT_EQ(lines[1], "00:01:05  KxUndoMemory.StartGroup: 0x" + address +
                            "  Level          =  1 iStep=  0 iStamp=       1 Size=       0 UndoID=       9\r");
    EXPECT_EQ(lines[2], "00:01:05  KxUndoMemory.StartGroup: 0x" + address +
                            "   Level         =  2 iStep=  0 iStamp=       1 Size=       0 UndoID=       9\r");
    EXPECT_EQ(lines[3], "00:01:05  KxUndoMemory.SaveRecord: 0x" + address +
                            "    Level        =  2 iStep=  0 iStamp=       1 Type=      12\r");
    EXPECT_EQ(lines[4], "00:01:05  KxUndoMemory.CloseGroup: 0x" + address +
                            "   Level         =  2 iStep=  0 iStamp=       1\r");
}

TEST(UndoMemoryWithoutApplication, QuestionsGoToTheMemorysFeedback)
{
    struct Case
    {
        std::int64_t button;
        int answer;
        int exception;
    };
    // The same buttons and results as in VeryLargeGroupAsksFirst, here answered by the feedback
    // instead of a message box.
    for (const Case& c : {Case{1, 1, 0}, Case{-2, 1, 1}, Case{-3, 0, 0}, Case{2, 0, 0}}) {
        SCOPED_TRACE(c.button);
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.button);
        LoggingMemory memory;
        memory.SetFeedback(&feedback);
        EXPECT_EQ(memory.StartGroup(3000, 42), c.answer);
        EXPECT_EQ(memory.GetException(), c.exception);
        ASSERT_EQ(feedback.Questions().size(), 1);
        const KxQuestion& question = feedback.Questions().front().question;
        EXPECT_EQ(question.module, QStringLiteral("UndoMem"));
        EXPECT_EQ(question.helpId, 2640u);
        EXPECT_EQ(question.picture, 1100u);
        EXPECT_EQ(question.flags, 1u);
        EXPECT_TRUE(question.Message().startsWith(kLargeQuestion));
        // The button captions are part of the formatted text, behind the message.
        EXPECT_TRUE(question.Formatted().endsWith(QStringLiteral("|&Abbrechen"))) << "the buttons stay";
    }
}

TEST(UndoMemoryWithoutApplication, NoticesOfOverflowAndClearGoToTheMemorysFeedback)
{
    KxRecordingFeedback feedback;
    LoggingMemory memory;
    memory.SetFeedback(&feedback);
    memory.NotifyOverflow();
    memory.SaveRecord(1, 0, 1, Block(), 0);
    memory.Clear(1);
    // Clear(0) gives no notice, so two entries are expected from three calls.
    memory.Clear(0);
    ASSERT_EQ(feedback.Questions().size(), 2);
    // The flags tell the two notices apart: 1 for the overflow, 0 for the clearing; module and
    // picture are the same.
    EXPECT_EQ(feedback.Questions()[0].question.flags, 1u);
    EXPECT_EQ(feedback.Questions()[1].question.flags, 0u);
    for (const KxRecordingFeedback::Asked& asked : feedback.Questions()) {
        EXPECT_EQ(asked.question.module, QStringLiteral("UndoMem"));
        EXPECT_EQ(asked.question.picture, 1095u);
    }
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("es wurden zu viele")));
    EXPECT_TRUE(feedback.Messages()[1].contains(QStringLiteral("Es ist ein Fehler aufgetreten")));
}

TEST(UndoMemoryWithoutApplication, LongStepReportsProgressAndStopsWhereTheFeedbackStops)
{
    KxRecordingFeedback progress;
    // The fortieth progress report answers with a stop, which has the same effect as the Cancel in
    // the pane: 40 records undone, position 110.
    progress.StopAtProgress(40);
    LoggingMemory memory(100);
    memory.makeStep = [&progress] { return std::make_unique<ForwardingFeedback>(progress); };
    memory.StartGroup(0, 1);
    for (std::uint64_t pos = 1; pos <= 150; ++pos)
        memory.SaveRecord(pos, 0, 1, nullptr, 0);
    memory.CloseGroup();

    EXPECT_EQ(memory.Undo(), 111);
    EXPECT_EQ(memory.undone.size(), 40);
    EXPECT_EQ(memory.GetPos(), 110);
    // Progress is reported once per record, including the one at which the step stops. The
    // percentage counts from 1, so the first report is 1/150 and not 0.
    ASSERT_EQ(progress.Percents().size(), 40);
    EXPECT_DOUBLE_EQ(progress.Percents().front(), 100.0 / 150.0);
    EXPECT_DOUBLE_EQ(progress.Percents().back(), 100.0 * 40 / 150.0);
    EXPECT_EQ(memory.panes.count(nullptr), 0);

    // 0 switches the stop off, so that the next steps can run through.
    progress.StopAtProgress(0);
    memory.Undo();  // the rest of the step: 110 records
    EXPECT_EQ(memory.GetPos(), 0);
    memory.Redo();
    EXPECT_EQ(memory.GetPos(), 150);
    // The reports of all three steps add up in the one recording feedback: 40 + 110 + 150 = 300.
    EXPECT_EQ(progress.Percents().size(), 40 + 110 + 150);
    EXPECT_DOUBLE_EQ(progress.Percents().back(), 100.0);
    // A step feedback is made anew for each step; the remaining 110 records are still above the
    // threshold of 100, so the second undo gets one too.
    EXPECT_EQ(memory.titles, (QList<unsigned>{2640u, 2640u, 2641u})) << "undo and redo titles";
}
