// The terrain model's edits in a real project record into the project's undo memory: one undo step takes the model
// back to the table it had (and the store's terrain-model flags), redo to the table after the edit, and the line
// table keeps its invariants after the edit, the undo and the redo. The model's modified state follows its records.

#include "facade/KxDtmFacade.h"

#include "KxDtmGridProject.h"
#include "KxDtmRegisterComputationResources.h"
#include "coorbase/KxCoorUndo.h"
#include "geometry/KxRect.h"
#include "testsupport/KxRecordingBeep.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kxdtmfacadeundotest
{
// The modified-state test passes this array with a literal count of 7, so a kind added or dropped
// here needs that count changed as well.
constexpr int kUndoTestKinds[] = {18, 19, 20, 21, 22, 23, 24};
using UndoProject = kxdtmgridproject::DtmGridProject;

/// The first inner row whose diagonal the model exchanges (with undo); -1 when none.
std::int64_t ExchangeSomeDiagonal(UndoProject& p)
{
    for (std::int64_t r = 0; r < p.Base().GetLineCount(); ++r) {
        // The table is a flat array of five values per line, hence the stride of 5. It is fetched
        // anew in each round, so no pointer is held across an exchange attempt.
        const std::int64_t* row = p.Base().GetLineTable(nullptr) + 5 * r;
        // A zero in slot 2 or 3 marks a hull line, which has no second triangle and so no diagonal
        // to exchange. Rows with a nonzero fifth value are passed over too.
        if (row[2] == 0 || row[3] == 0 || row[4] != 0) continue;
        KxRect changed;
        // A refused row just moves the search on. Returning at the first success keeps the edit to
        // a single exchange, and so to a single undo step.
        if (p.dtm->ExchangeDiagonale(r, &changed, 1) == 1) return r;
    }
    return -1;
}

struct UndoCase
{
    const char* name;
    // Must return exactly 1 and record one undo step; the test asserts both.
    std::function<int(UndoProject&)> edit;
    /// Run before the state is taken (may be empty).
    std::function<void(UndoProject&)> setup = nullptr;
};

// Every case runs on its own new project, so the indices and numbers below refer to the untouched
// fixture and the order of the cases does not matter.
const UndoCase kUndoCases[] = {
    {"join inside", [](UndoProject& p) { return p.dtm->ConnectPoint(p.inner, 1, false, p.feedback); }},
    {"join outside the hull", [](UndoProject& p) { return p.dtm->ConnectPoint(p.east, 1, false, p.feedback); }},
    {"leave inside", [](UndoProject& p) { return p.dtm->RemovePoint(5, 1, p.feedback); }},
    {"leave a hull corner", [](UndoProject& p) { return p.dtm->RemovePoint(0, 1, p.feedback); }},
    {"leave a hull side", [](UndoProject& p) { return p.dtm->RemovePoint(2, 1, p.feedback); }},
    {"one info word", [](UndoProject& p) { return p.dtm->SetLineInfo(p.Row(5, 6), KxDtmCore::kBreakLine, 1); }},
    {"breakline along points",
     [](UndoProject& p) {
         const std::int64_t points[] = {p.Number(4), p.Number(5), p.Number(6), p.Number(7)};
         return p.dtm->SetPolylineInfo(points, 4, 2, p.feedback, 1);
     }},
    {"borders kept as breaklines", [](UndoProject& p) { return p.dtm->RemoveAllBorders(1, 1); }},
    {"breakline removed", [](UndoProject& p) { return p.dtm->RemoveRidge(p.Row(4, 5), 1, nullptr); },
     [](UndoProject& p) {
         // The last argument 0 keeps this breakline out of the undo memory. If it were recorded,
         // one undo would still leave a step behind and the check for a single step would fail.
         const std::int64_t points[] = {p.Number(4), p.Number(5), p.Number(6)};
         p.dtm->SetPolylineInfo(points, 3, 2, p.feedback, 0);
     }},
    {"segment forced in",
     [](UndoProject& p) {
         const std::int64_t points[] = {p.Number(4), p.Number(11)};
         return p.dtm->TriangulatePolyline(points, 2, p.feedback, 0.0, 100.0, 1);
     }},
    {"diagonal exchanged", [](UndoProject& p) { return ExchangeSomeDiagonal(p) >= 0 ? 1 : 0; }},
    {"hidden area",
     [](UndoProject& p) {
         // The ring is closed by repeating its first point, so four corners are passed as five
         // entries.
         const std::int64_t ring[] = {p.Number(5), p.Number(6), p.Number(10), p.Number(9), p.Number(5)};
         return p.dtm->HideAreaOfPolyline(ring, 5, 1, 0, p.feedback, 1);
     }},
};

TEST(KxDtmFacadeUndoTest, EveryEditIsOneStepThatUndoAndRedoReplayExactly)
{
    for (const UndoCase& c : kUndoCases) {
        SCOPED_TRACE(c.name);
        UndoProject p;
        ASSERT_NE(p.dtm, nullptr);
        // Runs before the state is taken, so the undo has to come back to the prepared model and
        // not to the bare fixture.
        if (c.setup) c.setup(p);
        const std::vector<std::int64_t> before = p.State();
        ASSERT_EQ(c.edit(p), 1);
        const std::vector<std::int64_t> after = p.State();
        // Without this check, an edit that reports success but changes nothing could pass the
        // state comparisons after undo and redo.
        EXPECT_NE(after, before);
        EXPECT_EQ(p.Defects(), QStringList());
        EXPECT_EQ(p.project.CanUndo(), 1);

        p.project.Undo();
        EXPECT_EQ(p.State(), before);
        EXPECT_EQ(p.Defects(), QStringList());
        // An edit recorded as two steps would still have one left here.
        EXPECT_EQ(p.project.CanUndo(), 0) << "one step";

        p.project.Redo();
        EXPECT_EQ(p.State(), after);
        EXPECT_EQ(p.Defects(), QStringList());
    }
}

TEST(KxDtmFacadeUndoTest, EditsWithoutUndoRecordNothing)
{
    UndoProject p;
    ASSERT_EQ(p.dtm->ConnectPoint(p.inner, 0, false, p.feedback), 1);
    ASSERT_EQ(p.dtm->SetLineInfo(0, KxDtmCore::kBreakLine, 0), 1);
    EXPECT_EQ(p.project.CanUndo(), 0);
    // The model has to read as modified even though no record stands behind the change.
    EXPECT_EQ(p.dtm->GetModified(), 1);
}

TEST(KxDtmFacadeUndoTest, TheModifiedStateFollowsTheRecordsThroughUndoAndRedo)
{
    UndoProject p;
    p.dtm->SetModified(0);
    ASSERT_EQ(p.dtm->GetModified(), 0);
    ASSERT_EQ(p.dtm->ConnectPoint(p.inner, 1, false, p.feedback), 1);
    EXPECT_EQ(p.dtm->GetModified(), 1);
    EXPECT_EQ(p.project.GetModified(kUndoTestKinds, 7), 1);
    p.project.Undo();
    EXPECT_EQ(p.dtm->GetModified(), 0) << "back at the saved state";
    p.project.Redo();
    EXPECT_EQ(p.dtm->GetModified(), 1);
    // Moves the saved state to after the join. The same undo that led back to 0 above now leads
    // away from the saved state and must give 1.
    p.dtm->SetModified(0);
    p.project.Undo();
    EXPECT_EQ(p.dtm->GetModified(), 1) << "away from the saved state again";
}

TEST(KxDtmFacadeUndoTest, UndoRestoresAModelThatARemovalLeftEmpty)
{
    KxDtmRegisterComputationResources();
    KxCoorBase project;
    // The points lie at (0, 0), (10, 7) and (20, 0): one triangle with three lines, the smallest
    // model there can be.
    for (int i = 0; i < 3; ++i)
        project.GetPointArray()->AddPoint(QString::number(i + 1).toStdU16String().c_str(), 0x87, 10.0 * i,
                                          7.0 * (i % 2), 5.0, nullptr, nullptr, -1, nullptr, 1);
    auto* dtm = dynamic_cast<KxDtmFacade*>(project.GetDtm(1));
    ASSERT_NE(dtm, nullptr);
    ASSERT_EQ(dtm->GetDtmBase()->TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    KxRecordingFeedback feedback;
    // Two points are left, which span no triangle, so the model becomes invalid. The undo has to
    // rebuild all three lines from the records alone.
    ASSERT_EQ(dtm->RemovePoint(1, 1, feedback), 1);
    EXPECT_EQ(dtm->IsValid(), 0);
    project.Undo();
    ASSERT_EQ(dtm->IsValid(), 1);
    EXPECT_EQ(dtm->GetDtmBase()->GetLineCount(), 3);
    EXPECT_EQ(dtm->GetPointCount(), 3);
    project.Redo();
    EXPECT_EQ(dtm->IsValid(), 0);
}

TEST(KxDtmFacadeUndoTest, ATriangulationRecordIsUndoneByEmptyingAndRedoneByBuilding)
{
    UndoProject p;
    const std::vector<std::int64_t> built = p.State();
    // The new-model task records the points it triangulated.
    auto* indices = static_cast<std::int64_t*>(::operator new(16 * sizeof(std::int64_t)));
    for (std::int64_t k = 0; k < 16; ++k)
        indices[k] = k;
    // The fixture's model is already built, so its triangulation record is added by hand: 16
    // indices, 0 to 15, under kind 18. Undo must then empty the model, and redo must build the
    // identical table from these indices.
    p.project.GetUndo()->SaveRecord(16, 0, 0, indices, 18);
    p.project.Undo();
    EXPECT_EQ(p.dtm->IsValid(), 0);
    // The points' membership in the store has to be cleared along with the line table.
    EXPECT_EQ(p.project.GetPointArray()->DtmSubset().GetCount(), 0);
    p.project.Redo();
    EXPECT_EQ(p.State(), built);
}

TEST(KxDtmFacadeUndoTest, EmptyingTheModelForgetsItsRecordsButTheReplayOfATriangulationKeepsThem)
{
    UndoProject p;
    ASSERT_EQ(p.dtm->ConnectPoint(p.inner, 1, false, p.feedback), 1);
    p.dtm->SetModified(0);
    // With -1 the records survive the emptying; with 0, as for the second project below, they are
    // dropped. Undoing a triangulation empties the model too, and its redo still needs the record.
    ASSERT_EQ(p.dtm->DeleteContents(-1, p.feedback), 1);
    EXPECT_EQ(p.project.CanUndo(), 1);

    UndoProject q;
    ASSERT_EQ(q.dtm->ConnectPoint(q.inner, 1, false, q.feedback), 1);
    q.dtm->SetModified(0);
    ASSERT_EQ(q.dtm->DeleteContents(0, q.feedback), 1);
    EXPECT_EQ(q.project.CanUndo(), 0) << "its records do not fit an empty model";
    EXPECT_TRUE(q.feedback.Questions().isEmpty());
}

TEST(KxDtmFacadeUndoTest, ARemovalOfManyPointsForgetsTheRecordsBeforeIt)
{
    UndoProject p;
    ASSERT_EQ(p.dtm->ConnectPoint(p.inner, 1, false, p.feedback), 1);
    // Makes sure there is a record to lose, as otherwise the 0 after the removal would prove
    // nothing.
    ASSERT_EQ(p.project.CanUndo(), 1);
    const std::int64_t leaving[] = {5, 6};
    KxRecordingFeedback confirm;
    // Any question the removal asks is answered with 1, so it goes ahead.
    confirm.SetDefaultAnswer(1);
    ASSERT_EQ(p.dtm->RemoveSelPoints(leaving, 2, confirm), 1);
    EXPECT_EQ(p.project.CanUndo(), 0) << "the join's records would replay on a renumbered model";
    EXPECT_EQ(p.Defects(), QStringList());
    EXPECT_EQ(p.dtm->GetModified(), 1);
}

TEST(KxDtmFacadeUndoTest, ARefusedExchangeBeepsAndChangesNothing)
{
    UndoProject p;
    kxw::RecordingBeep beep;
    std::int64_t hull = 0;
    // Looks for the first hull line, the opposite of the filter in ExchangeSomeDiagonal. The loop
    // needs no bound because a triangulation always has an outer edge.
    while (p.Base().GetLineTable(nullptr)[5 * hull + 3] != 0 && p.Base().GetLineTable(nullptr)[5 * hull + 2] != 0)
        ++hull;
    const std::vector<std::int64_t> before = p.State();
    EXPECT_EQ(p.dtm->ExchangeDiagonale(hull, nullptr, 1), 0);
    EXPECT_EQ(beep.Count(), 1);
    EXPECT_EQ(p.State(), before);
    EXPECT_EQ(p.project.CanUndo(), 0);
    // The indices just outside the table on both sides, -1 and the line count itself, are refused
    // as well. The beep count is checked before these calls, so it covers the hull line only.
    EXPECT_EQ(p.dtm->ExchangeDiagonale(-1, nullptr, 1), 0);
    EXPECT_EQ(p.dtm->ExchangeDiagonale(p.Base().GetLineCount(), nullptr, 1), 0);
}
} // namespace kxdtmfacadeundotest
