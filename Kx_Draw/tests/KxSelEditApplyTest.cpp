// Applying selection properties: only values that differ are written (on a copy that replaces the element with
// undo), locked elements are counted and left alone, text weight bytes stay, slope hatchings are computed again, one
// undo group per plan under the caller's id, a refused group on one plan writes nothing on any plan, and the
// source page copies only its checked rows. Expected values are hand calculations.

#include "selection/KxSelEditApply.h"

#include "KxSelEditTestSupport.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kxseleditapplytest
{
using P = KxSelEditProperties;

// Fixture for running the apply step without a dialog: a test puts elements on plans, builds a
// request, changes single fields of it and calls Run. The helpers below find the results in the
// element lists.
class KxSelEditApplyTest : public kxseledittest::Fixture
{
protected:
    /// A manual request over the gathered values of the sheets with the rows.
    KxSelEditRequest Manual(const std::vector<KxDrawSheet*>& sheets, std::vector<int> rows)
    {
        KxSelEditRequest request;
        // Starting from the gathered values means that a field the test does not set still holds
        // what the elements have, so an unwanted write shows up as a change the test did not ask
        // for.
        request.manual = P::CollectProperties(sheets, false, nullptr);
        request.rows = std::move(rows);
        return request;
    }
    KxSelEditOutcome Run(const KxSelEditRequest& request, const std::vector<KxDrawSheet*>& sheets, std::uint64_t id = 0)
    {
        // The total is summed over all sheets of the run before it starts, because Run takes it as
        // a parameter next to the progress callback.
        std::int64_t total = 0;
        for (KxDrawSheet* s : sheets)
            total += s->GetSelectedCount(nullptr, 0, 0);
        // Emptied on each call, so that a test with several runs sees the percentages of the last
        // one alone.
        percents.clear();
        return KxSelEditApply(request).Run(sheets, id, total, feedback, nullptr,
                                           [this](int percent) { percents.push_back(percent); });
    }
    // Collects in list order. Call it again after a run instead of keeping the pointers: a changed
    // element is normally replaced by a copy at another address.
    static std::vector<tagDRAWDESC*> Selected(KxDrawSheet* sheet, unsigned type)
    {
        std::vector<tagDRAWDESC*> found;
        for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == type && sheet->IsSelectedElement(e)) found.push_back(e);
        return found;
    }
    // Like Selected but without the selection test, so the checks after an undo step do not depend
    // on whether the restored elements are selected.
    static std::vector<tagDRAWDESC*> All(KxDrawSheet* sheet, unsigned type)
    {
        std::vector<tagDRAWDESC*> found;
        for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == type) found.push_back(e);
        return found;
    }
    static std::int64_t Strokes(const tagDRAWDESC* slope)
    {
        // The slot at kSlopeIHSlot holds an index into the same array, and the stroke count stands
        // at that index. Both are stored as doubles, hence the casts. The argument must be a
        // slope.
        const double* d = KxDrawDesc::Slots(slope);
        const auto ih = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeIHSlot]);
        return static_cast<std::int64_t>(d[ih]);
    }

    KxRecordingFeedback feedback;
    std::vector<int> percents;
};

TEST_F(KxSelEditApplyTest, OnlyElementsWithADifferentValueAreReplaced)
{
    tagDRAWDESC* same = Put(a, Text(10.0, 0.25, 0.0, 90.0));
    // 0.3 is 3 mm and 0.25 above is 2.5 mm, so a wanted height of 2.5 mm differs from this text
    // alone.
    tagDRAWDESC* other = Put(a, Text(20.0, 0.3, 0.0, 80.0));
    KxSelEditRequest request = Manual({a}, {9});
    request.manual.textHeight = 25000; // "2.5" mm
    // Taken after the texts are put, so the later check measures what the run itself adds.
    const std::int64_t undoBefore = UndoCount(a);
    const KxSelEditOutcome outcome = Run(request, {a});
    EXPECT_EQ(outcome.changed, 1);
    EXPECT_EQ(outcome.locked, 0);
    EXPECT_EQ(outcome.visited, 2);
    const std::vector<tagDRAWDESC*> texts = Selected(a, kDrawText);
    ASSERT_EQ(texts.size(), 2u) << "the copy is selected in the original's place";
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), same) != texts.end()) << "the equal one stays as it is";
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), other) == texts.end()) << "the other one was replaced";
    for (const tagDRAWDESC* t : texts) {
        EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(t)[KxDrawDesc::kTextHeight], 0.25);
        // Slot 0 tells the two texts apart: the one at 10 was made with slant 90, the one at 20
        // with slant 80. Row 13, the slant, is not in the request.
        EXPECT_EQ(KxDrawDesc::Slots(t)[KxDrawDesc::kTextSlant], KxDrawDesc::Slots(t)[0] == 10.0 ? 90.0 : 80.0)
            << "the slant row was not applied";
    }
    EXPECT_EQ(UndoCount(a), undoBefore + 1);
    ASSERT_TRUE(kxsheettest::UndoStep(*a));
    ASSERT_NE(kxsheettest::Find(*a, 20.0), nullptr);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(kxsheettest::Find(*a, 20.0))[KxDrawDesc::kTextHeight], 0.3);
    EXPECT_EQ(percents.back(), 100);
}

TEST_F(KxSelEditApplyTest, NothingDifferentWritesNothingAndRecordsNoUndo)
{
    Put(a, Symbol(10.0, 0.2, 0.0, &tree));
    Put(a, Symbol(20.0, 0.2, 0.0, &tree));
    KxSelEditRequest request = Manual({a}, {5, 6, 7});
    // 20000 / 10000 = 2 mm, which is the 0.2 stored in the symbols. Rows 5 and 7 keep their
    // gathered values, so three rows are applied and none of them differs.
    request.manual.symbolSize = 20000; // "2.000" on symbols of 2 mm
    const std::int64_t undoBefore = UndoCount(a);
    // The address is remembered because a copy with equal values would pass a comparison of
    // values; the same pointer shows that nothing was replaced.
    const tagDRAWDESC* first = a->GetSelectedElement(0);
    const KxSelEditOutcome outcome = Run(request, {a});
    EXPECT_EQ(outcome.changed, 0);
    EXPECT_FALSE(outcome.refused);
    EXPECT_EQ(UndoCount(a), undoBefore);
    EXPECT_EQ(a->GetSelectedElement(0), first);
}

TEST_F(KxSelEditApplyTest, LockedElementsAreCountedAndLeftAlone)
{
    KxLayer* locked = LockedLayer(a);
    KxLayer* target = AddLayer(a, QStringLiteral("ZIEL"), 0);
    tagDRAWDESC* fixed = Put(a, Text(10.0, 0.25, 0.0, 90.0), locked);
    Put(a, Text(20.0, 0.25, 0.0, 90.0));
    Put(a, Text(30.0, 0.25, 0.0, 90.0));
    // The row list is empty on purpose: the layer is no property row and is applied without one.
    KxSelEditRequest request = Manual({a}, {});
    request.manual.layer = target;
    KxSelEditOutcome outcome = Run(request, {a});
    EXPECT_EQ(outcome.changed, 2);
    EXPECT_EQ(outcome.locked, 1);
    EXPECT_EQ(fixed->pLayer, locked);
    for (const tagDRAWDESC* t : Selected(a, kDrawText)) {
        if (t == fixed) continue;
        EXPECT_EQ(t->pLayer, target);
    }

    // With the locked text as the whole selection, the outcome is 0 changed and 1 locked. The
    // locked count is what tells this case from a run in which nothing differs.
    a->ClearSelection();
    a->SelectElement(fixed);
    outcome = Run(request, {a});
    EXPECT_EQ(outcome.changed, 0);
    EXPECT_EQ(outcome.locked, 1) << "all locked: the caller shows 11985";
}

TEST_F(KxSelEditApplyTest, ALongSelectionIsWrittenInPlaceOrderAndUndoneAsOneStep)
{
    // Over a hundred texts, every third locked and every fifth already of the wanted height: each of the others
    // is replaced in its own place of the list, whatever part of the walk it falls in.
    KxLayer* locked = LockedLayer(a);
    constexpr int kTexts = 101;
    std::vector<tagDRAWDESC*> before;
    // The index doubles as the x position, so the order can be read back from slot 0. Index 15 is
    // both locked and already at 0.25, index 3 is locked at 0.3, index 5 is unlocked at 0.25.
    for (int i = 0; i < kTexts; ++i)
        before.push_back(Put(a, Text(double(i), i % 5 == 0 ? 0.25 : 0.3, 0.0, 90.0), i % 3 == 0 ? locked : nullptr));
    KxSelEditRequest request = Manual({a}, {9});
    request.manual.textHeight = 25000;
    const KxSelEditOutcome outcome = Run(request, {a});
    // For 0 to 100 there are 34 multiples of 3, 21 of 5 and 7 of 15. That gives 34 locked and 101
    // - (34 + 21 - 7) = 53 changed; the remaining 14 are unlocked but already have the height.
    int lockedCount = 0;
    int changedCount = 0;
    for (int i = 0; i < kTexts; ++i) {
        lockedCount += i % 3 == 0;
        changedCount += i % 3 != 0 && i % 5 != 0;
    }
    EXPECT_EQ(outcome.visited, kTexts);
    EXPECT_EQ(outcome.locked, lockedCount);
    EXPECT_EQ(outcome.changed, changedCount);
    ASSERT_FALSE(percents.empty());
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), 100);

    const std::vector<tagDRAWDESC*> after = All(a, kDrawText);
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < kTexts; ++i) {
        const double* d = KxDrawDesc::Slots(after[i]);
        EXPECT_EQ(d[0], double(i)) << "the list keeps its order";
        const bool kept = i % 3 == 0 || i % 5 == 0;
        // Pointers are compared: a locked or equal text must be the same object as before, and a
        // changed one must be a different object.
        EXPECT_EQ(after[i] == before[i], kept) << i;
        // 0.3 survives just where a text was locked and did not start at 0.25, as at index 3.
        // Index 15 is locked too but had 0.25 from the start.
        EXPECT_DOUBLE_EQ(d[KxDrawDesc::kTextHeight], i % 3 == 0 && i % 5 != 0 ? 0.3 : 0.25) << i;
        EXPECT_TRUE(a->IsSelectedElement(after[i])) << i;
    }
    EXPECT_EQ(a->GetSelectedCount(nullptr, 0, 0), kTexts);

    ASSERT_TRUE(kxsheettest::UndoStep(*a));
    // Comparing the vectors compares addresses, so undo has to bring back the original objects in
    // their old order, not copies with the same values.
    EXPECT_EQ(All(a, kDrawText), before) << "one step gives every original back in its place";
}

TEST_F(KxSelEditApplyTest, PenWordsTakeColourAndWeightButTextsKeepTheirWeightByte)
{
    tagDRAWDESC* text = Put(a, Text(10.0, 0.25, 0.0, 90.0), nullptr, kxseledittest::kWeight3Pen);
    // The line goes on plan b, so one run covers both the text rule and the ordinary pen rule.
    Put(b, Polyline(1.0, &fence), nullptr, kxseledittest::kLayerPen);
    KxSelEditRequest request = Manual({a}, {});
    request.manual.colorMode = 2;
    request.manual.color = 0x0000FFu;
    request.manual.weightsOffered = 1;
    request.manual.weightIndex = 4; // own weight 2 ("0.18 mm")
    const KxSelEditOutcome outcome = Run(request, {a, b});
    EXPECT_EQ(outcome.changed, 2);
    const tagDRAWDESC* newText = Selected(a, kDrawText).front();
    EXPECT_NE(newText, text);
    // 0x40000000 with weight byte 0x33 and colour 0x0000FF gives 0x730000FF. The line below gets
    // byte 0x32 from the chosen weight and ends as 0x720000FF.
    EXPECT_EQ(newText->dwPen, 0x40000000u | 0x0000FFu | (0x33u << 24)) << "the text keeps weight byte 0x33";
    const tagDRAWDESC* line = Selected(b, kDrawPolyline).front();
    EXPECT_EQ(line->dwPen, 0x40000000u | 0x0000FFu | (0x32u << 24));

    // The line now carries a colour and a weight byte from the first run. The exact value expected
    // below shows that both are cleared and not merely covered by another mode bit.
    request.manual.colorMode = 1;
    request.manual.weightIndex = 1;
    Run(request, {b});
    EXPECT_EQ(Selected(b, kDrawPolyline).front()->dwPen, 0x20000000u) << "layer colour and layer weight";
}

TEST_F(KxSelEditApplyTest, ChangedSlopesGetTheirHatchingComputedAgain)
{
    Put(a, Slope(10.0, 2.0, 0.5, &hedge));
    const std::int64_t before = Strokes(Selected(a, kDrawSlope).front());
    KxSelEditRequest request = Manual({a}, {41});
    request.manual.slopeSpacing = 40000; // 4 mm
    ASSERT_EQ(Run(request, {a}).changed, 1);
    const tagDRAWDESC* slope = Selected(a, kDrawSlope).front();
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(slope)[1], 4.0);
    // An independent hatching of the same edges at 4 mm.
    tagDRAWDESC* upper = KxDrawBase::GetSlopeLine(const_cast<tagDRAWDESC*>(slope), 1);
    tagDRAWDESC* lower = KxDrawBase::GetSlopeLine(const_cast<tagDRAWDESC*>(slope), 2);
    KxSlopeStrokes::Params params;
    params.spacing = 4.0;
    params.dynamic = false;
    // The phase is searched first because Compute needs it. Spacing, dynamic flag and phase must
    // match what the apply step uses, or the two counts could not be compared.
    const double phase = KxSlopeStrokes::FindBestPhase(upper, lower, params, KxFeedback::Silent());
    const std::int64_t expected =
        KxSlopeStrokes::Compute(upper, lower, params, phase, KxFeedback::Silent()).Count() / 2;
    KxDrawBase::FreeElement(upper);
    KxDrawBase::FreeElement(lower);
    EXPECT_EQ(Strokes(slope), expected);
    EXPECT_LT(Strokes(slope), before) << "a wider spacing gives fewer strokes";
    ASSERT_TRUE(kxsheettest::UndoStep(*a));
    // Replacing the slope and computing its hatching both belong to the one group, so a single
    // step must restore spacing and stroke count and leave one slope.
    ASSERT_EQ(All(a, kDrawSlope).size(), 1u);
    EXPECT_EQ(Strokes(All(a, kDrawSlope).front()), before) << "one undo step takes both changes back";
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(All(a, kDrawSlope).front())[1], 2.0);
}

TEST_F(KxSelEditApplyTest, EveryPlanGetsOneUndoGroupUnderTheSharedId)
{
    KxDrawSheet* c = AddSheet(QStringLiteral("C"));
    for (KxDrawSheet* s : {a, b, c}) {
        Put(s, Symbol(10.0, 0.2, 0.0, &tree));
        Put(s, Symbol(20.0, 0.2, 0.0, &tree));
    }
    KxSelEditRequest request = Manual({a, b, c}, {6});
    request.manual.symbolSize = 50000;
    // Three plans with two symbols each make 6 changes. The id is passed in by the caller and must
    // arrive unchanged on each plan.
    const KxSelEditOutcome outcome = Run(request, {a, b, c}, 4711);
    EXPECT_EQ(outcome.changed, 6);
    for (KxDrawSheet* s : {a, b, c}) {
        EXPECT_EQ(LastUndoId(s), 4711u) << s->GetName().toStdString();
        ASSERT_TRUE(kxsheettest::UndoStep(*s));
        ASSERT_EQ(All(s, kDrawSymbol).size(), 2u);
        for (const tagDRAWDESC* e : All(s, kDrawSymbol))
            EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(e)[3], 0.2) << "one step gives both symbols back";
        // Nothing is left to undo after one step, so both symbols were in the same group and no
        // second group was opened.
        EXPECT_FALSE(s->CanUndo());
    }
}

TEST_F(KxSelEditApplyTest, AGroupRefusedOnOnePlanWritesOnNoPlan)
{
    Put(a, Symbol(10.0, 0.2, 0.0, &tree));
    Put(b, Symbol(10.0, 0.2, 0.0, &tree));
    Put(b, Symbol(20.0, 0.2, 0.0, &tree));
    // A group size of 1 makes the two symbols of plan b too many and brings up the question, while
    // the single symbol of plan a fits.
    KxDrawUndo* undo = b->GetUndo(1);
    undo->NotifyUser(1);
    undo->SetGroupSize(1);
    // Queued before the run, which asks while it works. Here -3 refuses the group; the answer -2
    // used in a later test goes on without undo.
    feedback.AnswerNext(-3);
    KxSelEditRequest request = Manual({a, b}, {6});
    request.manual.symbolSize = 50000;
    const KxSelEditOutcome outcome = Run(request, {a, b}, 99);
    undo->SetGroupSize(5000);
    EXPECT_TRUE(outcome.refused);
    EXPECT_EQ(outcome.changed, 0);
    EXPECT_EQ(feedback.Questions().size(), 1) << "the group-size question of plan B";
    // Plan a comes first in the run and its own group was acceptable. It must still be unchanged,
    // so groups have to be settled on all plans before the first element is written.
    for (KxDrawSheet* s : {a, b})
        for (const tagDRAWDESC* e : Selected(s, kDrawSymbol))
            EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(e)[3], 0.2);
    EXPECT_FALSE(a->CanUndo());
}

TEST_F(KxSelEditApplyTest, WithoutUndoTheElementsChangeInPlace)
{
    tagDRAWDESC* s1 = Put(a, Symbol(10.0, 0.2, 0.0, &tree));
    tagDRAWDESC* s2 = Put(a, Symbol(20.0, 0.2, 0.0, &tree));
    KxDrawUndo* undo = a->GetUndo(1);
    undo->NotifyUser(1);
    undo->SetGroupSize(1);
    feedback.AnswerNext(-2); // go on without undo
    KxSelEditRequest request = Manual({a}, {7});
    request.manual.symbol = &shaft;
    const KxSelEditOutcome outcome = Run(request, {a});
    undo->SetGroupSize(5000);
    EXPECT_EQ(outcome.changed, 2);
    // The old pointers can be read here because without undo nothing is replaced: the elements
    // themselves take the new symbol.
    EXPECT_EQ(s1->pResource, &shaft);
    EXPECT_EQ(s2->pResource, &shaft);
    EXPECT_FALSE(a->CanUndo());
}

TEST_F(KxSelEditApplyTest, RotationsAreWrittenRelativeToThePlanAngle)
{
    KxDrawSheet* turned = AddTurnedSheet(QStringLiteral("Gedreht"), 30.0);
    Put(turned, Symbol(10.0, 0.2, 0.0, &tree));
    KxSelEditRequest request = Manual({turned}, {5});
    request.manual.symbolRotation = 3500000; // 350 degrees in the world
    ASSERT_EQ(Run(request, {turned}).changed, 1);
    EXPECT_NEAR(KxDrawDesc::Slots(Selected(turned, kDrawSymbol).front())[4], 20.0, 1e-6) << "350 + 30 - 360";
}

TEST_F(KxSelEditApplyTest, SwitchingToTheLongestSideKeepsTheShownAngle)
{
    Put(a, Area(30.0, &grass));
    KxSelEditRequest request = Manual({a}, {24, 25});
    ASSERT_EQ(request.manual.patternRotation, 300000);
    request.manual.patternRelative = 1;
    ASSERT_EQ(Run(request, {a}).changed, 1);
    const tagDRAWDESC* area = Selected(a, kDrawArea).front();
    const double stored = KxAreaElement::Read(area).patternAngle;
    // A stored angle below 0 marks the relative form: 30 + 30 - 360 = -300. Reading takes the
    // side's 30 off again, and -330 + 360 gives the shown 30.
    EXPECT_NEAR(stored, 30.0 + 30.0 - 360.0, 1e-6) << "the shown 30 plus the longest side at 30, lowered below 0";
    EXPECT_EQ(P::CollectProperties({a}, false, nullptr).patternRotation, 300000);

    // Row 25 alone switches back. The shown 30 is kept, and it is now stored as it is, as an
    // absolute angle.
    request = Manual({a}, {25});
    request.manual.patternRelative = 0;
    ASSERT_EQ(Run(request, {a}).changed, 1);
    EXPECT_NEAR(KxAreaElement::Read(Selected(a, kDrawArea).front()).patternAngle, 30.0, 1e-6);
}

TEST_F(KxSelEditApplyTest, AnAngleOnTheLongestSideItselfStaysMarkedAsRelative)
{
    // Shown 330 from a longest side at 30: the stored angle would be 0, which reads as an absolute angle.
    Put(a, Area(-100.0, &grass));
    KxSelEditRequest request = Manual({a}, {24});
    request.manual.patternRotation = 3300000;
    ASSERT_EQ(Run(request, {a}).changed, 1);
    bool relative = false;
    // The result is judged by how it reads back, so the test does not fix which number near the
    // full turn is stored.
    const double shown = P::ShownPatternAngle(Selected(a, kDrawArea).front(), &relative);
    EXPECT_TRUE(relative);
    EXPECT_NEAR(shown, 330.0, 1e-6);
}

TEST_F(KxSelEditApplyTest, ImageColourModesRewriteGradientAndPen)
{
    Put(a, Image(1.0, 0.0, -1.0, -1.0), nullptr, kxseledittest::kLayerPen);
    KxSelEditRequest request = Manual({a}, {30});
    request.manual.imageColor = 1;
    // The two gradient colours travel in the request itself, not among the gathered manual values.
    request.gradient1 = 0x000080;
    request.gradient2 = 0x00FF00;
    ASSERT_EQ(Run(request, {a}).changed, 1);
    tagDRAWDESC* image = Selected(a, kDrawImage).front();
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(image)[4], double(0x000080));
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(image)[5], double(0x00FF00));
    EXPECT_EQ(image->dwPen, 0x60000000u) << "own colour black, layer weight";
    // The gradient colours are still set in the request. Mode 2 must ignore them, clear slot 4 and
    // give the pen back its layer form.
    request.manual.imageColor = 2;
    ASSERT_EQ(Run(request, {a}).changed, 1);
    image = Selected(a, kDrawImage).front();
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(image)[4], 0.0);
    EXPECT_EQ(image->dwPen, 0x20000000u);
}

TEST_F(KxSelEditApplyTest, TheSourcePageCopiesOnlyItsCheckedRows)
{
    tagDRAWDESC* source = Put(b, Slope(10.0, 3.0, 0.25, &fence));
    // Slot 0 is the line type factor. It gets a value of its own here, so that copying row 37 can
    // be told from leaving the slot alone.
    KxDrawDesc::Slots(source)[0] = 2.5;
    Put(a, Slope(10.0, 2.0, 0.5, &hedge));
    Put(a, Slope(30.0, 2.0, 0.5, &hedge));
    KxSelEditRequest request;
    request.page = 2;
    request.source = P::ReadSource(source, 0.0);
    // Switched off because it is on by default: a later test leaves it unset and expects the layer
    // to be copied.
    request.takeLayer = false;
    request.rows = {35, 37};
    const KxSelEditOutcome outcome = Run(request, {a});
    EXPECT_EQ(outcome.changed, 2);
    for (const tagDRAWDESC* slope : Selected(a, kDrawSlope)) {
        EXPECT_EQ(slope->pResource, &fence) << "the source's own line type";
        EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(slope)[0], 2.5);
        // The source has 3.0 and 0.25 in these two slots, so a row copied without its check would
        // show.
        EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(slope)[1], 2.0) << "spacing not checked";
        EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(slope)[2], 0.5) << "ratio not checked";
    }
}

TEST_F(KxSelEditApplyTest, ASourceOfAnotherKindGivesOnlyLayerColourAndWeight)
{
    KxLayer* roads = AddLayer(b, QStringLiteral("STRASSE"), 0);
    tagDRAWDESC* symbol = Put(b, Symbol(10.0, 0.5, 45.0, &shaft), roads, kxseledittest::kGreenPen);
    Put(a, Polyline(1.0, &fence), nullptr, kxseledittest::kWeight3Pen);
    KxSelEditRequest request;
    request.page = 2;
    request.source = P::ReadSource(symbol, 0.0);
    request.takeColor = true;
    // Rows 5 to 7 are symbol rows. They are requested although the target is a polyline, to show
    // that they are skipped and do not stop layer and colour.
    request.rows = {5, 6, 7};
    ASSERT_EQ(Run(request, {a}).changed, 1);
    const tagDRAWDESC* line = Selected(a, kDrawPolyline).front();
    EXPECT_EQ(line->pLayer, roads);
    EXPECT_EQ(line->dwPen, 0x40000000u | 0x00FF00u | (0x33u << 24)) << "colour taken, weight kept";
    EXPECT_EQ(line->pResource, &fence) << "symbol rows do not reach a polyline";

    KxSelEditRequest none;
    // Page 2 without ReadSource leaves the request with its default source, which must count as
    // nothing picked.
    none.page = 2;
    EXPECT_EQ(Run(none, {a}).changed, 0) << "nothing picked: nothing to copy";
}
} // namespace kxseleditapplytest
