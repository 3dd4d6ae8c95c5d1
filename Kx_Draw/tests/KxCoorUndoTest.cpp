// The project undo memory: the results of replayed records and steps, "minus before", the release rules per
// record kind, the model kinds through their handler, the observations' kinds through the geodetic part, a long
// step that cannot be stopped halfway, clearing with its question, and the modified state of the points and
// polylines with the document's title.

#include "KxCoorEditTestSupport.h"

#include "api/KxCoorUndoData.h"
#include "api/KxDtm.h"
#include "api/KxGeo.h"
#include "api/KxNetObs.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorDocLink.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <functional>
#include <initializer_list>
#include <vector>

namespace
{
/// Records which model records were replayed and which objects released.
class KxRecordingModelUndo : public KxCoorModelUndo
{
public:
    void Replay(KxCoorBase&, tagUNDORECORD& record, bool undo) override
    {
        // The sign carries the direction: undoing a record of kind 25 adds -25, redoing it adds
        // 25. One list therefore shows both the kinds and the order in which the records came
        // back.
        replayed.push_back(undo ? -static_cast<int>(record.nType) : static_cast<int>(record.nType));
    }
    bool FreeData(tagUNDORECORD& record) override
    {
        // Notes the kind and leaves the data pointer untouched, so a test can hand in records that
        // point at an object nobody allocated.
        freed.push_back(static_cast<int>(record.nType));
        return true;
    }
    std::vector<int> replayed;
    std::vector<int> freed;
};

// Stands in for the document: it has a fixed title and an empty path, ignores new titles and view
// updates, and counts how often the title is asked to follow the modified state.
class KxTitleCountingDoc : public KxCoorDocLink
{
public:
    QString GetTitle() const override { return QStringLiteral("P"); }
    void SetTitle(const QString&, int) override {}
    QString GetPathName() const override { return QString(); }
    void UpdateAllViews(long) override {}
    void UpdateTitleModified() override { ++titleUpdates; }
    int titleUpdates = 0;
};

/// A marker object that records are never allowed to release (it lives on the stack of the test).
int g_coorUndoMarker = 0;
} // namespace

TEST(KxCoorUndoTest, MinusNegatesTheLowThirtyTwoBits)
{
    // The upper half of the field is dropped before the sign changes: 0x100000003 keeps 3 and
    // gives -3, and 0xFFFFFFFF is read as -1 and gives 1. The negation itself needs 64 bits,
    // because 0x80000000 is -2147483648 and its opposite does not fit into 32 bits.
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {5, -5}, {-7, 7}, {0, 0}, {0x100000003LL, -3}, {0xFFFFFFFFLL, 1}, {0x80000000LL, 2147483648LL}};
    for (const auto& [field, expected] : cases)
        EXPECT_EQ(KxCoorUndo::Minus(field), expected) << field;
}

TEST(KxCoorUndoTest, ResultOfEachKindInBothDirections)
{
    struct Case
    {
        unsigned kind;
        std::int64_t before;
        std::int64_t after;
        std::int64_t undo;
        std::int64_t redo;
    };
    // Kind 1 answers with the field of its direction plus 2: before -1 and after 12 give 1 for
    // undo and 14 for redo. Kinds 7, 8 and 9 give 1 both ways, while 2, 25 and 29 give 0. The last
    // row holds kinds without a result of their own, which give -1, including the unknown 99.
    const Case cases[] = {
        {1, -1, 12, 1, 14}, {1, 3, 3, 5, 5},   {1, 17, -1, 19, 1}, {2, 0, 0, 0, 0},   {7, 0, 0, 1, 1},
        {8, 0, 0, 1, 1},    {9, 0, 0, 1, 1},   {25, 0, 0, 0, 0},   {29, 0, 0, 0, 0},  {42, 0, 0, 9, -1},
        {3, 0, 0, -1, -1},  {17, 0, 0, -1, -1}, {37, 0, 0, -1, -1}, {46, 0, 0, -1, -1}, {99, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        // The leading 9 is the record's position. Among these kinds it shows up just in the undo
        // result of kind 42, whose redo gives -1.
        const tagUNDORECORD record{9, c.before, c.after, nullptr, c.kind};
        EXPECT_EQ(KxCoorUndo::KindResult(record, true), c.undo) << "kind " << c.kind;
        EXPECT_EQ(KxCoorUndo::KindResult(record, false), c.redo) << "kind " << c.kind;
    }
}

TEST(KxCoorUndoTest, StepResultIsTheLargestOfItsRecords)
{
    KxCoorBase base;
    KxRecordingModelUndo models;
    KxCoorUndo* memory = base.GetUndo();
    memory->SetModelHandler(&models);
    // The group makes one step of the three records, so a single Undo or Redo replays them
    // together and returns one result.
    memory->StartGroup(3, 0);
    memory->SaveRecord(9, 0, 0, nullptr, kCoorUndoNetIndices);
    memory->SaveRecord(0, 0, 0, nullptr, kCoorUndoAxis);
    memory->SaveRecord(0, 0, 0, nullptr, 37);
    memory->CloseGroup();
    // The records give 9, 0 and -1 on undo, so the step gives 9. On redo kind 42 gives -1 as well,
    // which leaves the 0 of the axis record as the largest.
    EXPECT_EQ(base.Undo(), 9);
    EXPECT_EQ(base.Redo(), 0);
    // Undo runs through the step from its last record to its first, redo from first to last. Later
    // records may build on earlier ones, so the directions must mirror each other.
    EXPECT_EQ((models.replayed), (std::vector<int>{-25, -42, 42, 25})) << "kind 37 reaches no model";
    EXPECT_EQ(memory->GetCount(), 3) << "kind 37 stays in the memory";
    memory->StartGroup(1, 0);
    memory->SaveRecord(0, 0, 0, nullptr, 37);
    memory->CloseGroup();
    // A step whose sole record has no effect still moves from the undo side to the redo side; the
    // -1 reports the result and does not mean that the step stayed where it was.
    EXPECT_EQ(base.Undo(), -1);
    EXPECT_EQ(base.CanRedo(), 1);
}

TEST(KxCoorUndoTest, ModelKindsReplayThroughTheHandlerOthersAreIgnored)
{
    KxCoorBase base;
    KxRecordingModelUndo models;
    base.GetUndo()->SetModelHandler(&models);
    // A record saved outside a group is a step of its own, so each Undo here replays exactly the
    // record just saved. Kinds 37, 39, 48 and 1000 are saved and undone like the others but must
    // leave no trace in the handler's list.
    for (const unsigned kind : {18u, 24u, 30u, 36u, 37u, 39u, 40u, 45u, 47u, 48u, 1000u}) {
        base.GetUndo()->SaveRecord(0, 0, 0, nullptr, kind);
        base.Undo();
    }
    EXPECT_EQ((models.replayed), (std::vector<int>{-18, -24, -30, -36, -40, -45, -47}));
}

/// A part of the project (terrain model, geodetic part) that records the records handed back to it.
template <class Face>
class KxReplayedFacade : public Face
{
public:
    // The project takes ownership of the part through a unique_ptr, so the list belongs to the
    // test and is reached by pointer. It has to outlive the last replay.
    explicit KxReplayedFacade(std::vector<int>* replayed) : m_replayed(replayed) {}
    int ReplayUndo(tagUNDORECORD& record, bool undo) override
    {
        m_replayed->push_back(undo ? -static_cast<int>(record.nType) : static_cast<int>(record.nType));
        return 1;
    }

private:
    std::vector<int>* m_replayed;
};
using KxReplayedDtm = KxReplayedFacade<KxDtm>;

TEST(KxCoorUndoTest, TheTerrainModelsKindsGoBackToTheProjectsTerrainModel)
{
    KxCoorBase base;
    KxRecordingModelUndo models;
    base.GetUndo()->SetModelHandler(&models);
    std::vector<int> dtm;
    base.SetFacade(KxCoorFacadeKind::Dtm, std::make_unique<KxReplayedDtm>(&dtm));
    // Kinds 18 and 24 reach the model handler when the project has no terrain model. With one set
    // they must go there instead and not to both; 25 lies just past the range and shows where it
    // ends.
    for (const unsigned kind : {18u, 20u, 24u, 25u}) {
        base.GetUndo()->SaveRecord(0, 0, 0, nullptr, kind);
        base.Undo();
        base.Redo();
    }
    EXPECT_EQ(dtm, (std::vector<int>{-18, 18, -20, 20, -24, 24}));
    EXPECT_EQ(models.replayed, (std::vector<int>{-25, 25})) << "the other models' kinds stay with the handler";
}


TEST(KxCoorUndoTest, TheObservationKindsGoBackToTheProjectsGeodeticPart)
{
    KxCoorBase base;
    KxRecordingModelUndo models;
    base.GetUndo()->SetModelHandler(&models);
    std::vector<int> geo;
    base.SetFacade(KxCoorFacadeKind::Geo, std::make_unique<KxReplayedFacade<KxGeo>>(&geo));
    // 30 and 36 are the outermost kinds handed to the geodetic part; 29 and 40 lie outside and
    // must still reach the handler, even though a geodetic part is set.
    for (const unsigned kind : {29u, 30u, 33u, 36u, 40u}) {
        base.GetUndo()->SaveRecord(0, 0, 0, nullptr, kind);
        base.Undo();
        base.Redo();
    }
    EXPECT_EQ(geo, (std::vector<int>{-30, 30, -33, 33, -36, 36}));
    EXPECT_EQ(models.replayed, (std::vector<int>{-29, 29, -40, 40})) << "the other models' kinds stay with the handler";
}

/// Counts its releases.
class KxCountedUndoData : public KxCoorUndoData
{
public:
    explicit KxCountedUndoData(int* released) : m_released(released) {}
    ~KxCountedUndoData() override { ++*m_released; }

private:
    int* m_released;
};

TEST(KxCoorUndoTest, TheObservationsDataGoesWithTheProject)
{
    int released = 0;
    {
        KxCoorBase base;
        // The record stores an untyped pointer, so the object is converted to KxCoorUndoData
        // before it is passed. The release goes through that base and its virtual destructor, and
        // the address must be that of the base part.
        for (unsigned kind = kCoorUndoGeoFirst; kind <= kCoorUndoGeoLast; ++kind)
            base.GetUndo()->SaveRecord(0, 0, 0, static_cast<KxCoorUndoData*>(new KxCountedUndoData(&released)), kind);
        base.Undo();
        EXPECT_EQ(released, 0) << "an undone record keeps its data for redo";
    }
    // Both the records still waiting for undo and the one already undone are released when the
    // project is destroyed, exactly once each: a leak would give a smaller count, a double release
    // a larger one.
    EXPECT_EQ(released, kCoorUndoGeoLast - kCoorUndoGeoFirst + 1);
}

TEST(KxCoorUndoTest, ReleasesTheDataOfEachKindAsItsOwnerMadeIt)
{
    // Declared outside the block because the handler is called while the project is being
    // destroyed, and its list is read after that.
    KxRecordingModelUndo models;
    {
        KxCoorBase base;
        KxCoorUndo* memory = base.GetUndo();
        memory->SetModelHandler(&models);
        // From here on each record gets data allocated the way its kind expects: single objects,
        // an array, cell blocks or raw memory. The release must match the allocation, so moving a
        // kind to another group here means changing the memory's release rule for it too.
        memory->SaveRecord(0, 0, 0, kxcooredittest::MakeItem(QStringLiteral("1"), 1, 2, 3).release(), 1);
        memory->SaveRecord(0, 0, 0, new KxCoorLine(-1, QStringLiteral("L"), nullptr, nullptr, 0, KxCoreServices::Get()),
                           2);
        memory->SaveRecord(0, 0, 0, new tag_OBJINFO[3], 10);
        memory->SaveRecord(0, 0, 0, new QString(QStringLiteral("alt")), 46);
        memory->SaveRecord(0, 0, 0, new KxNetObs{kxNetDistance, 0, 1, 2, 100.0, 0.002}, 41);
        // Kind 45 is replayed by the model handler, yet its block is released by the memory
        // itself: it is missing from the list of freed kinds below.
        for (const unsigned kind : {3u, 4u, 12u, 17u, 45u})
            memory->SaveRecord(0, 0, 0, KxCoorUndo::NewBlock(4), kind);
        // Raw memory without a constructed object, so it has to go back through the plain operator
        // delete and not through a typed or array delete.
        for (const unsigned kind : {18u, 19u, 21u, 22u})
            memory->SaveRecord(0, 0, 0, ::operator new(4 * sizeof(std::int64_t)), kind);
        // The marker is a global integer, so any attempt to release it would corrupt the heap.
        // Kind 42 belongs here although the handler replays it: its data is neither released nor
        // offered to FreeData.
        for (const unsigned kind : {20u, 23u, 24u, 28u, 37u, 38u, 39u, 42u, 43u, 44u, 47u, 60u})
            memory->SaveRecord(0, 0, 0, &g_coorUndoMarker, kind);
        for (const unsigned kind : {25u, 26u, 27u, 29u, 30u, 32u, 34u, 36u})
            memory->SaveRecord(0, 0, 0, &g_coorUndoMarker, kind);
    }
    // The handler is asked once per record, in the order in which the records were saved.
    EXPECT_EQ((models.freed), (std::vector<int>{25, 26, 27, 29, 30, 32, 34, 36}));
}

TEST(KxCoorUndoTest, ALargeRenamingsBlockServesTheNextBlockOfItsSizeCleared)
{
    // A renaming of n points holds 2 * 4n + n cells; from 2^20 cells on its block is kept when released.
    const std::int64_t n = 200000;
    // A name takes 16 characters of 2 bytes, which is 4 cells; old and new name plus the index
    // make 9 cells per point. That gives 1,800,000 cells here, above the limit of 1,048,576.
    const std::size_t cells = 9 * static_cast<std::size_t>(n);
    std::uint64_t* first = KxCoorUndo::NewBlock(cells);
    {
        KxCoorBase base;
        // Filled with ones so that a kept block handed out again without clearing is noticed by
        // the check for zeros.
        std::fill_n(first, cells, ~std::uint64_t{0});
        base.GetUndo()->SaveRecord(0, n, 0, first, kCoorUndoNames);
    }
    const struct
    {
        std::size_t cells;
        bool kept;
    } cases[] = {
        {cells / 4, false}, // far smaller: a block of its own
        {cells - 5, true},  // about its size: the kept block, cleared
        {cells, false},     // handed out already
    };
    // Holds all blocks until the end. If one were freed between the cases, the allocator could
    // return the same address and the comparison with the first block would prove nothing.
    std::vector<std::unique_ptr<std::uint64_t[]>> blocks;
    for (const auto& c : cases) {
        blocks.emplace_back(KxCoorUndo::NewBlock(c.cells));
        EXPECT_EQ(blocks.back().get() == first, c.kept) << c.cells;
        EXPECT_TRUE(std::all_of(blocks.back().get(), blocks.back().get() + c.cells, [](std::uint64_t v) { return v == 0; }))
            << c.cells << " cells must come cleared";
    }
}

TEST(KxCoorUndoTest, LongStepIsReplayedWholeEvenWhenProgressAsksToStop)
{
    KxCoorBase base;
    kxcooredittest::FillProject(base, 0);
    KxRecordingFeedback feedback;
    // The request to stop comes early in the replay. Obeying it would leave the project between
    // two states, with part of the 150 records undone and no step that describes the rest.
    feedback.StopAtProgress(2);
    base.GetUndo()->SetProjectFeedback(&feedback);
    const kxcooredittest::Snapshot empty = kxcooredittest::Take(base);
    base.GetUndo()->StartGroup(150, 0);
    for (int i = 0; i < 150; ++i)
        base.ReplacePoint(-1, kxcooredittest::FixturePoint(i), -1, 1, nullptr, nullptr, nullptr, feedback);
    base.GetUndo()->CloseGroup();
    const kxcooredittest::Snapshot full = kxcooredittest::Take(base);

    base.Undo();
    EXPECT_EQ(kxcooredittest::Take(base), empty);
    EXPECT_EQ(base.CanUndo(), 0);
    EXPECT_GE(feedback.Percents().size(), 100);
    base.Redo();
    EXPECT_EQ(kxcooredittest::Take(base), full);
    EXPECT_EQ(base.CanRedo(), 0);
    EXPECT_EQ(feedback.Texts(), (QStringList{QStringLiteral("Rückgängig machen"), QStringLiteral("Wiederherstellen")}));
    // One call for undo and one for redo: the progress display is closed both times, despite the
    // request to stop.
    EXPECT_EQ(feedback.EndProgressCalls(), 2);
}

TEST(KxCoorUndoTest, ClearUndoAsksOnlyWithChangesAndKeepsTheRecordsUnlessAllowed)
{
    struct Case
    {
        const char* name;
        std::vector<std::int64_t> answers;
        int result;
        int kept;
    };
    // The answers are consumed in order, one per question. Only the first case allows clearing; in
    // the last one -2 chooses saving, but -3 cancels the question that follows, so the deletion
    // must remain undoable.
    const Case cases[] = {
        {"&Weiter", {1}, 1, 0},
        {"&Abbrechen", {-3}, 0, 1},
        {"box closed", {2}, 0, 1},
        {"&Speichern, then the save question cancelled", {-2, -3}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxCoorBase base;
        kxcooredittest::FillProject(base);
        KxRecordingFeedback feedback;
        // No answer is queued at this point: without an undo memory the call succeeds without
        // needing one.
        EXPECT_EQ(base.ClearUndo(feedback), 1) << "no undo memory yet";
        base.DeletePoint(0, 0, feedback);
        for (const std::int64_t answer : c.answers)
            feedback.AnswerNext(answer);
        EXPECT_EQ(base.ClearUndo(feedback), c.result);
        EXPECT_EQ(base.CanUndo(), c.kept);
        // Stops the test before the first question is read by index from an empty list.
        ASSERT_GE(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("CoorBase"));
        EXPECT_EQ(feedback.Questions()[0].question.picture, 1050u);
    }
}

TEST(KxCoorUndoTest, ModifiedStateOfPointsAndLinesFollowsUndoAndRedo)
{
    KxCoorBase base;
    KxTitleCountingDoc doc;
    base.SetDoc(&doc);
    kxcooredittest::FillProject(base);
    KxRecordingFeedback feedback;
    EXPECT_EQ(base.GetModified(nullptr, 0), 0) << "no undo memory";
    base.DeletePoint(2, 0, feedback);
    EXPECT_GE(doc.titleUpdates, 1);
    int n = 0;
    const int* kinds = KxCoorUndo::PointKinds(&n);
    ASSERT_EQ(n, 18);
    EXPECT_EQ(kinds[n - 1], 46);
    EXPECT_EQ(base.GetModified(kinds, n), 1);
    // Marks the present state as unmodified, with the deletion already done. From here undo leads
    // away from the marked state and redo back to it, so the results are 1 and then 0.
    base.SetModifiedL(0);
    EXPECT_EQ(base.GetModified(kinds, n), 0);
    const int updates = doc.titleUpdates;
    base.Undo();
    EXPECT_EQ(base.GetModified(kinds, n), 1);
    EXPECT_GT(doc.titleUpdates, updates);
    base.Redo();
    EXPECT_EQ(base.GetModified(kinds, n), 0);
    // The query looks just at the kinds it is given; no polyline was changed, so this one finds
    // nothing.
    const int lineKind = kCoorUndoLine;
    EXPECT_EQ(base.GetModified(&lineKind, 1), 0);
    base.SetModifiedL(1);
    EXPECT_EQ(base.GetModified(kinds, n), 1);
    // The document is declared after the project and is therefore destroyed first; the link is cut
    // so that the project keeps no pointer to it.
    base.SetDoc(nullptr);
}

namespace
{
/// A record block being filled cell by cell: point indices, values and 16-character names.
struct KxCoorUndoBlockWriter
{
    // The writer never frees the block: it passes to the undo record, which releases it. Nothing
    // checks the bounds, so the cells written must add up to the number given here, with an index
    // or value taking one and a name four.
    explicit KxCoorUndoBlockWriter(std::size_t cells) : block(KxCoorUndo::NewBlock(cells)) {}
    KxCoorUndoBlockWriter& Indices(std::initializer_list<std::int64_t> values)
    {
        for (const std::int64_t value : values)
            std::memcpy(block + next++, &value, 8);
        return *this;
    }
    KxCoorUndoBlockWriter& Values(std::initializer_list<double> values)
    {
        for (const double value : values)
            std::memcpy(block + next++, &value, 8);
        return *this;
    }
    KxCoorUndoBlockWriter& Names(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            char16_t stored[17];
            kxcooredittest::StoredName(QString::fromLatin1(name), stored);
            // Copies 32 bytes, the 16 characters of the stored name; the seventeenth element of
            // the buffer does not belong to the block.
            std::memcpy(block + next, stored, 32);
            next += 4;
        }
        return *this;
    }
    std::uint64_t* block;
    std::size_t next = 0;
};

struct KxBulkKindCase
{
    const char* name;
    unsigned kind;
    // The meaning of these fields depends on the kind. Mostly `before` is the number of points,
    // but shifted names keep that number in `pos` and the shift, 100, in `after`.
    std::int64_t before;
    std::int64_t after;
    std::uint64_t pos;
    /// Applies the change to the store and builds the block that describes it.
    std::function<std::uint64_t*(KxPointArray&)> apply;
};
} // namespace

TEST(KxCoorUndoTest, BulkPointKindsUndoAndRedoTheirBlocks)
{
    const std::int64_t two[] = {1, 2};
    const KxBulkKindCase cases[] = {
        {"x corrections", kCoorUndoCorrectX, 2, 0, 0,
         [&](KxPointArray& store) {
             const double deltas[] = {0.5, -0.25};
             store.CorrectXvalues(two, deltas, 2, 1.0);
             KxCoorUndoBlockWriter w(4);
             // Corrections store indices and differences, not old values: point 1 was moved by
             // 0.5, so undo must take 0.5 away and redo must add it again.
             w.Indices({1, 2}).Values({0.5, -0.25});
             return w.block;
         }},
        {"z corrections", kCoorUndoCorrectZ, 2, 0, 0,
         [&](KxPointArray& store) {
             const double deltas[] = {1.0, 2.0};
             store.CorrectZvalues(two, deltas, 2, 1.0);
             KxCoorUndoBlockWriter w(4);
             w.Indices({1, 2}).Values({1.0, 2.0});
             return w.block;
         }},
        {"axis exchange", kCoorUndoExchangeCoords, 2, 0, 0,
         [&](KxPointArray& store) {
             store.ExchangeCoords(0, two, 2, KxFeedback::Default());
             KxCoorUndoBlockWriter w(2);
             // Indices suffice, since exchanging the axes a second time restores the coordinates.
             w.Indices({1, 2});
             return w.block;
         }},
        {"new names", kCoorUndoNames, 2, 0, 0,
         [&](KxPointArray& store) {
             KxCoorUndoBlockWriter w(18);
             // New names come first, then the old ones, then the indices. SetNames reads from the
             // start of the block and so takes A and B; with the two groups swapped it would set
             // the old names again.
             w.Names({"A", "B", "2", "3"}).Indices({1, 2});
             store.SetNames(reinterpret_cast<const char16_t*>(w.block), two, 2);
             return w.block;
         }},
        {"shifted names", kCoorUndoShiftNames, 0, 100, 2,
         [&](KxPointArray& store) {
             KxCoorUndoBlockWriter w(10);
             // Holds just the old names; the new ones follow from the shift in the record.
             w.Names({"2", "3"}).Indices({1, 2});
             store.ShiftNames(100.0, two, 2, 0);
             return w.block;
         }},
        {"positions removed", kCoorUndoPositions, 2, 1, 0,
         [&](KxPointArray& store) {
             KxCoorUndoBlockWriter w(6);
             // The removed coordinates are grouped by axis, not by point: 1010 and 2005 belong to
             // point 1, 1020 and 2010 to point 2.
             w.Indices({1, 2}).Values({1010.0, 1020.0, 2005.0, 2010.0});
             store.RemovePosition(two, nullptr, nullptr, 2, 1);
             return w.block;
         }},
        {"heights removed", kCoorUndoHeights, 2, 1, 0,
         [&](KxPointArray& store) {
             KxCoorUndoBlockWriter w(4);
             w.Indices({1, 2}).Values({101.0, 102.0});
             store.RemoveElevation(two, nullptr, 2, 1);
             return w.block;
         }},
        {"height set", kCoorUndoSetHeight, 2, 0, 0,
         [&](KxPointArray& store) {
             KxCoorUndoBlockWriter w(5);
             // Two old heights for undo and one common new height for redo, hence 5 cells for two
             // points.
             w.Indices({1, 2}).Values({101.0, 102.0, 7.5});
             const double height = 7.5;
             store.SetElevation(two, &height, 2, 1);
             return w.block;
         }},
    };
    for (const KxBulkKindCase& c : cases) {
        SCOPED_TRACE(c.name);
        KxCoorBase base;
        kxcooredittest::FillProject(base);
        const kxcooredittest::Snapshot before = kxcooredittest::Take(base);
        std::uint64_t* block = c.apply(*base.GetPointArray());
        const kxcooredittest::Snapshot after = kxcooredittest::Take(base);
        // A case whose change had no effect would pass the comparisons below without testing
        // anything.
        ASSERT_NE(before, after);
        // The change has already been applied when its record is saved, so the first replay must
        // be an undo. From here on the memory owns the block.
        base.GetUndo()->SaveRecord(c.pos, c.before, c.after, block, c.kind);
        base.Undo();
        EXPECT_EQ(kxcooredittest::Take(base), before) << kxcooredittest::Diff(kxcooredittest::Take(base), before);
        base.Redo();
        EXPECT_EQ(kxcooredittest::Take(base), after) << kxcooredittest::Diff(kxcooredittest::Take(base), after);
    }
}
