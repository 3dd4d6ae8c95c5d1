// Sizing selected symbols and texts: the anchor code rule, the factor check, texts growing about their own anchor
// point or a chosen point of their box, locked elements left alone, and two ticked plans scaled in steps of one
// shared undo id that undo takes back on each plan, for a factor and for the object type's size alike; a plan
// refusing its undo step leaves every plan unscaled.

#include "elements/ui/KxScaleSelDialog.h"

#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "KxSheetListTestSupport.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDocViewLink.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxSymbolTextScaling.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "sheet/KxDrawUndo.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "utilities/KxArrays.h"

#include <QCoreApplication>
#include <cstring>
#include <memory>
#include <set>

namespace kxscaleseldialogtest
{
using D = KxScaleSelDialog;

using kxsheetlisttest::SheetList;

// Slot 3 holds the size of symbols and of texts alike, so the tests read both kinds through this
// one helper. BoundSymbol writes the same slot.
double Size(const tagDRAWDESC* e)
{
    return KxDrawDesc::Slots(e)[3];
}

// The code is vertical times ten plus horizontal, so 2 and 3 give 23. With chosen at 0 the fields
// are not examined: 7 and 0 still give code 0 and no wrong field. Where both are out of range, as
// with 4 and 0, the horizontal field is the one reported.
TEST(KxSymbolTextScalingTest, AnchorCodeExaminesTheHorizontalFieldFirst)
{
    using S = KxSymbolTextScaling;
    struct Case
    {
        int chosen, vertical, horizontal, code;
        S::WrongField wrong;
    };
    const Case cases[] = {
        {0, 7, 0, 0, S::kNoWrongField},   {1, 2, 3, 23, S::kNoWrongField},    {1, 1, 1, 11, S::kNoWrongField},
        {1, 4, 2, -1, S::kVerticalField}, {1, 1, 0, -1, S::kHorizontalField}, {1, 4, 0, -1, S::kHorizontalField},
    };
    for (const Case& c : cases) {
        S::WrongField wrong = S::kNoWrongField;
        EXPECT_EQ(S::AnchorCode(c.chosen, c.vertical, c.horizontal, &wrong), c.code) << c.vertical << c.horizontal;
        EXPECT_EQ(wrong, c.wrong) << c.vertical << c.horizontal;
    }
}

// Plans A and B start with one selected symbol of size 1 and plan C with one selected text. The
// dialog finds its plans through these selections, so a test that needs other elements changes the
// selection before it calls Open.
class KxScaleSelDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        symbolSettings.Reset();
        textSettings.Reset();
        a = AddSheet(QStringLiteral("A"));
        b = AddSheet(QStringLiteral("B"));
        c = AddSheet(QStringLiteral("C"));
        for (KxDrawSheet* s : {a, b})
            symbols.push_back(AddSelected(s, kxsheettest::Symbol(10.0, 10.0)));
        text = AddSelected(c, kxsheettest::Text(u"ABCD", 20.0, 20.0, 11));
    }
    void TearDown() override
    {
        // The task goes first, while the view and the sheets it works on still exist. Events still
        // queued are then delivered before the base fixture is torn down.
        task.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        for (KxDrawSheet* s : {a, b, c})
            s->ClearSelection();
        textSettings.Restore();
        symbolSettings.Restore();
        KxPlanViewTest::TearDown();
    }
    tagDRAWDESC* AddSelected(KxDrawSheet* sheet, tagDRAWDESC* e, KxLayer* layer = nullptr)
    {
        // The layer is set before the element joins the sheet. Without an explicit layer the
        // element goes on the sheet's view layer. The new element joins an existing selection
        // rather than replacing it, so tests that want it alone call ClearSelection first.
        e->pLayer = layer ? layer : kxviewtest::ViewLayer(sheet);
        sheet->AddElement(e, 0);
        sheet->SelectElement(e);
        return e;
    }
    KxLayer* LockedLayer(KxDrawSheet* sheet)
    {
        auto layer = std::make_unique<KxLayer>(QStringLiteral("GESPERRT"), 0);
        layer->SetVisible(1);
        layer->SetLock(1);
        KxLayers* layers = sheet->GetLayers();
        // Ownership has moved into the layer list, so the pointer is fetched back through the
        // index that AddLayer returns.
        return layers->GetLayer(layers->AddLayer(std::move(layer), -1), 0);
    }
    D& Open(KxDrawSheet* start, bool symbolMode)
    {
        // The view is opened once per test, although loops call Open for every round. Those loops
        // reset the task beforehand, because the assignment below would start the new dialog
        // before destroying the old one.
        if (!opened) OpenView(start);
        opened = true;
        task = D::Start(&view, start, symbolMode, feedback);
        EXPECT_NE(task, nullptr);
        return *task;
    }
    static std::uint64_t LastUndoId(KxDrawSheet* sheet)
    {
        KxDrawUndo* undo = sheet->GetUndo(0);
        // 0 means no undo object, no record, or a last record whose id is 0. Tests on a shared id
        // therefore check that it is not 0 before comparing plans; otherwise two plans without any
        // record would count as equal.
        return undo && undo->GetCount() > 0 ? undo->GetRecord(undo->GetCount() - 1)->nUndoID : 0;
    }

    bool opened = false;
    SheetList sheetList;
    KxStoredSettings symbolSettings{
        QStringLiteral("ScaleSelDialog-Symb"), {{"FACTOR", "1.0"}}, {{"SCALEMODE", 1}, {"REGENGAPS", 0}}};
    KxStoredSettings textSettings{
        QStringLiteral("ScaleSelDialog-Text"), {{"FACTOR", "1.0"}}, {{"ALIGN", 0}, {"VTALIGN", 1}, {"HZALIGN", 1}}};
    KxRecordingFeedback feedback;
    KxDrawSheet* a = nullptr;
    KxDrawSheet* b = nullptr;
    KxDrawSheet* c = nullptr;
    // Index 0 is the symbol on plan A and index 1 the one on plan B, in the order SetUp adds them.
    std::vector<tagDRAWDESC*> symbols;
    tagDRAWDESC* text = nullptr;
    // Declared last, so it is destroyed before the feedback and the settings declared above it.
    std::unique_ptr<D> task;
};

TEST_F(KxScaleSelDialogTest, TheStarterNeedsSelectedElementsOfItsKind)
{
    OpenView(c);
    // This test opens the view itself, so it sets the flag that keeps Open from doing so again.
    opened = true;
    EXPECT_EQ(D::Start(&view, c, true, feedback), nullptr) << "plan C holds a text only";
    auto texts = D::Start(&view, c, false, feedback);
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->GetTaskID(), D::kTextTaskId);
    EXPECT_EQ(texts->GetDlgItemText(D::kInfoLine), QStringLiteral("1 ausgewählte Textelemente im Plan"));
    texts.reset();
    auto symbolTask = D::Start(&view, a, true, feedback);
    ASSERT_NE(symbolTask, nullptr);
    EXPECT_EQ(symbolTask->GetTaskID(), D::kSymbolTaskId);
    EXPECT_EQ(symbolTask->GetPlanCount(), 2) << "plans A and B have selected symbols";
    EXPECT_EQ(symbolTask->GetPlanIndex(c), -1);
}

TEST_F(KxScaleSelDialogTest, TwoTickedPlansScaleInStepsOfOneUndoId)
{
    D& t = Open(a, true);
    // Only the second row is ticked by hand; the count of 2 shows that the starting plan was
    // ticked already.
    t.GetPlanList()->SetCheck(1, 1);
    ASSERT_EQ(t.GetCheckedCount(), 2);
    t.SetDlgItemText(D::kFactorEdit, QStringLiteral("2.5"));
    t.OnOK();
    EXPECT_DOUBLE_EQ(Size(symbols[0]), 2.5);
    EXPECT_DOUBLE_EQ(Size(symbols[1]), 2.5);
    const std::uint64_t id = LastUndoId(a);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(LastUndoId(b), id);
    ASSERT_TRUE(kxsheettest::UndoStep(*a));
    ASSERT_TRUE(kxsheettest::UndoStep(*b));
    // The sizes are read from the sheet's own list, so the check does not depend on the old
    // element pointers surviving the undo.
    for (KxDrawSheet* s : {a, b})
        for (const tagDRAWDESC* e = s->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawSymbol) EXPECT_DOUBLE_EQ(Size(e), 1.0);
}

TEST_F(KxScaleSelDialogTest, OnePlanScalesUnderUndoIdZero)
{
    D& t = Open(a, true);
    t.SetDlgItemText(D::kFactorEdit, QStringLiteral("3"));
    t.OnOK();
    EXPECT_DOUBLE_EQ(Size(symbols[0]), 3.0);
    EXPECT_DOUBLE_EQ(Size(symbols[1]), 1.0) << "plan B was not ticked";
    // A single plan has no other plan to share an id with, so its step carries 0. LastUndoId also
    // gives 0 without a record, so it is the size check above that shows the scaling took place.
    EXPECT_EQ(LastUndoId(a), 0u);
}

TEST_F(KxScaleSelDialogTest, FactorsBelowTheLimitAreRefused)
{
    struct Case
    {
        const char* factor;
        bool refused;
    };
    // The limit itself is accepted: 0.0001 passes and 0.00009 does not. The accepted factor has to
    // come last, because it changes the symbol for good and the refused cases expect size 1.
    for (const Case& c : {Case{"0.00009", true}, Case{"0", true}, Case{"-2", true}, Case{"0.0001", false}}) {
        D& t = Open(a, true);
        // The feedback collects over all rounds, so only growth since this point shows a question
        // from the current round.
        const auto questions = feedback.Questions().size();
        t.SetDlgItemText(D::kFactorEdit, QString::fromLatin1(c.factor));
        t.OnOK();
        const bool asked = feedback.Questions().size() > questions;
        EXPECT_EQ(asked, c.refused) << c.factor;
        if (asked)
            EXPECT_EQ(feedback.Messages().back(), QStringLiteral("Der Vergrößerungsfaktor muss größer als Null sein."));
        EXPECT_EQ(Size(symbols[0]) != 1.0, !c.refused) << c.factor;
        task.reset();
        QCoreApplication::processEvents();
    }
}

TEST_F(KxScaleSelDialogTest, TextsGrowAboutTheirAnchorOrTheChosenPointAndKeepTheirCode)
{
    struct Case
    {
        bool chosen;
        int vertical, horizontal;
        // The point of the text box that must stay in place, as vertical times ten plus
        // horizontal. Without a chosen point it is the text's own anchor, 11, while GetAnchor
        // reports 0 for that case.
        int fixedCode;
    };
    for (const Case& k : {Case{false, 1, 1, 11}, Case{true, 2, 2, 22}, Case{true, 1, 3, 13}}) {
        tagDRAWDESC* e = c->GetSelectedElement(0);
        // The rounds build on each other: the text starts at size 1 and doubles to 2, 4 and 8.
        // Each round therefore compares with the height just read, not with a fixed number.
        const double height = Size(e);
        D& t = Open(c, false);
        t.CheckRadioButton(D::kOwnAnchorRadio, D::kChosenAnchorRadio,
                           k.chosen ? D::kChosenAnchorRadio : D::kOwnAnchorRadio);
        t.SetDlgItemText(D::kVerticalEdit, QString::number(k.vertical));
        t.SetDlgItemText(D::kHorizontalEdit, QString::number(k.horizontal));
        t.SetDlgItemText(D::kFactorEdit, QStringLiteral("2"));
        EXPECT_EQ(t.GetAnchor(false), k.chosen ? k.fixedCode : 0);
        // The box from the text's own measures, not from an outline the view's paint left behind.
        KxDrawDesc::Slots(e)[KxDrawDesc::kTextOutline] = KxDrawDesc::kNotComputed;
        const KxPoint before = kxsheettest::TextAnchor(e, k.fixedCode);
        t.OnOK();
        // The element is fetched again through the selection, so the test does not rely on the old
        // pointer after scaling and also requires the text to stay selected.
        e = c->GetSelectedElement(0);
        ASSERT_NE(e, nullptr);
        EXPECT_DOUBLE_EQ(Size(e), 2.0 * height);
        EXPECT_EQ(e->nInfo, 11u) << "the text keeps its own anchor code";
        // The outline is marked as not computed again, so that the point is measured from the
        // scaled text and not from an outline stored earlier.
        KxDrawDesc::Slots(e)[KxDrawDesc::kTextOutline] = KxDrawDesc::kNotComputed;
        const KxPoint after = kxsheettest::TextAnchor(e, k.fixedCode);
        EXPECT_NEAR(after.x, before.x, 1e-9) << k.fixedCode;
        EXPECT_NEAR(after.y, before.y, 1e-9) << k.fixedCode;
        task.reset();
        QCoreApplication::processEvents();
    }
}

TEST_F(KxScaleSelDialogTest, AnAnchorOutOfRangeKeepsTheDialogAndMovesTheFocus)
{
    D& t = Open(c, false);
    t.CheckRadioButton(D::kOwnAnchorRadio, D::kChosenAnchorRadio, D::kChosenAnchorRadio);
    t.SetDlgItemText(D::kVerticalEdit, QStringLiteral("4"));
    t.SetDlgItemText(D::kHorizontalEdit, QStringLiteral("2"));
    // -1 marks an invalid choice, whereas 0 is a valid answer meaning the text's own anchor;
    // callers must keep the two apart.
    EXPECT_EQ(t.GetAnchor(true), -1);
    t.SetDlgItemText(D::kFactorEdit, QStringLiteral("2"));
    t.OnOK();
    EXPECT_DOUBLE_EQ(Size(text), 1.0);
    EXPECT_TRUE(t.GetSafeHwnd() != kxw::Handle());
    EXPECT_TRUE(feedback.Questions().empty()) << "no message, only the focus moves";
}

TEST_F(KxScaleSelDialogTest, LockedSymbolsStayAndTheSheetSaysSo)
{
    // Plan A's ordinary symbol is deselected, which leaves the locked one as the only candidate.
    // The dialog still opens, since a locked symbol counts as selected; the lock takes effect only
    // when scaling.
    a->ClearSelection();
    tagDRAWDESC* locked = AddSelected(a, kxsheettest::Symbol(30.0, 10.0), LockedLayer(a));
    D& t = Open(a, true);
    t.SetDlgItemText(D::kFactorEdit, QStringLiteral("2"));
    t.OnOK();
    EXPECT_DOUBLE_EQ(Size(locked), 1.0);
    ASSERT_FALSE(feedback.Messages().isEmpty());
    EXPECT_TRUE(feedback.Messages().back().startsWith(QStringLiteral("Gesperrte Zeichenelemente")));
}

TEST_F(KxScaleSelDialogTest, ThePreviewShowsTheScaledSelection)
{
    D& t = Open(a, true);
    t.SetDlgItemText(D::kFactorEdit, QStringLiteral("4"));
    const auto copies = KxSymbolTextScaling(true, KxCoreServices::Get()).PreviewCopies(*a, 4.0, 0);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_DOUBLE_EQ(Size(copies[0]), 4.0);
    EXPECT_DOUBLE_EQ(Size(symbols[0]), 1.0) << "the preview leaves the sheet alone";
    // The copies belong to the caller and are not part of the sheet, so they are freed here.
    for (tagDRAWDESC* copy : copies)
        KxDrawBase::FreeElement(copy);
    // A factor below the limit of 0.0001 gives no copies at all, in line with the check in OnOK.
    EXPECT_TRUE(KxSymbolTextScaling(true, KxCoreServices::Get()).PreviewCopies(*a, 0.00009, 0).empty());
    // Typing into the edit field alone does not change this text; it still shows the stored factor
    // although the field says 4.
    EXPECT_EQ(t.GetFactorText(), QStringLiteral("1.0"));
}
} // namespace kxscaleseldialogtest

namespace kxscaleseldialogtest
{
TEST_F(KxScaleSelDialogTest, ResettingKeepsSymbolsWithoutObjectType)
{
    D& t = Open(a, true);
    t.CheckRadioButton(D::kResetRadio, D::kFactorRadio, D::kResetRadio);
    // Setting the radio button from code does not run the click handler, so the test calls it to
    // bring the factor field in line with the mode.
    t.OnScaleModeClicked();
    EXPECT_FALSE(t.GetDlgItem(D::kFactorEdit)->IsWindowEnabled());
    t.OnOK();
    EXPECT_DOUBLE_EQ(Size(symbols[0]), 1.0) << "no object type names the symbol";
    ASSERT_FALSE(feedback.Messages().isEmpty()) << "the sheet says that nothing changed";
}

TEST_F(KxScaleSelDialogTest, GapsAreRenewedOnlyWhenAsked)
{
    // Both rounds scale the same symbol, and only the first may add a progress text. The count is
    // taken anew per round because the first round's text remains in the feedback.
    for (int regen : {1, 0}) {
        D& t = Open(a, true);
        t.CheckDlgButton(D::kRegenCheck, regen);
        t.SetDlgItemText(D::kFactorEdit, QStringLiteral("2"));
        const auto texts = feedback.Texts().size();
        t.OnOK();
        EXPECT_EQ(feedback.Texts().size() > texts, regen == 1) << regen;
        if (regen) EXPECT_EQ(feedback.Texts().back(), QStringLiteral("Regeneriere Freistellung"));
        task.reset();
        QCoreApplication::processEvents();
    }
}
} // namespace kxscaleseldialogtest

namespace kxscaleseldialogtest
{
/// A selected symbol of size 1 whose text binds it to the object type `code` ("name|code").
tagDRAWDESC* BoundSymbol(double x, const QString& code)
{
    const QString text = QStringLiteral("P1|") + code;
    // The length includes the terminating zero: "P1|SKALIERT" has 11 characters, so 12 are
    // reserved and the copy below moves 12 UTF-16 units.
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, text.size() + 1);
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[3] = 1.0;
    std::memcpy(KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots), text.utf16(),
                sizeof(char16_t) * std::size_t(text.size() + 1));
    return e;
}

TEST_F(KxScaleSelDialogTest, ResettingOnTwoTickedPlansIsOneStepUnderOneUndoId)
{
    KxObjectTypes& types = *KxCoreServices::Get().GetObjectTypes();
    std::unique_ptr<KxObjectType> type = types.CreateNewObjectType(QStringLiteral("SKALIERT"));
    type->SetSymbol(QStringLiteral("GS"), 0.4, 0.0);
    // The type must be registered before the reset runs, because its symbol size of 0.4 is looked
    // up through the code in the symbol's text.
    ASSERT_TRUE(types.AddObjectType(std::move(type), 3));
    std::vector<tagDRAWDESC*> bound;
    for (KxDrawSheet* s : {a, b}) {
        // The fixture's symbol names no object type, so it is deselected and the bound symbol
        // becomes the only one to reset.
        s->ClearSelection();
        bound.push_back(AddSelected(s, BoundSymbol(40.0, QStringLiteral("SKALIERT"))));
    }
    D& t = Open(a, true);
    t.GetPlanList()->SetCheck(1, 1);
    t.CheckRadioButton(D::kResetRadio, D::kFactorRadio, D::kResetRadio);
    t.OnScaleModeClicked();
    t.OnOK();
    for (KxDrawSheet* s : {a, b}) {
        ASSERT_EQ(s->GetSelectedCount(kDrawSymbol), 1);
        EXPECT_DOUBLE_EQ(Size(s->GetSelectedElement(0)), 0.4) << "the object type's size";
    }
    const std::uint64_t id = LastUndoId(a);
    EXPECT_NE(id, 0u) << "the reset shares the action's id";
    EXPECT_EQ(LastUndoId(b), id);
    for (KxDrawSheet* s : {a, b}) {
        ASSERT_TRUE(kxsheettest::UndoStep(*s));
        // Nothing is left after one undo, so the reset made a single step. This also depends on
        // AddSelected adding its elements without an undo step.
        EXPECT_FALSE(s->CanUndo()) << "one step per plan";
        for (const tagDRAWDESC* e = s->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawSymbol) EXPECT_DOUBLE_EQ(Size(e), 1.0);
    }
}

TEST_F(KxScaleSelDialogTest, APlanRefusingItsUndoStepLeavesEveryPlanUnscaled)
{
    tagDRAWDESC* second = AddSelected(b, kxsheettest::Symbol(20.0, 10.0));
    KxDrawUndo* undo = b->GetUndo(1);
    undo->NotifyUser(1);
    // Plan B now has two selected symbols against a group size of 1, which triggers the question.
    // The answer has to be queued before OnOK, since the question comes up inside that call.
    undo->SetGroupSize(1);
    feedback.AnswerNext(-3);
    D& t = Open(a, true);
    t.GetPlanList()->SetCheck(1, 1);
    t.SetDlgItemText(D::kFactorEdit, QStringLiteral("2"));
    t.OnOK();
    undo->SetGroupSize(5000);
    EXPECT_EQ(feedback.Questions().size(), 1) << "plan B's question on its two symbols";
    for (const tagDRAWDESC* e : {symbols[0], symbols[1], second})
        EXPECT_DOUBLE_EQ(Size(e), 1.0);
    // Plan A's step was already open when plan B refused, so it has to be withdrawn as well. Undo
    // steps for all ticked plans must therefore be secured before the first element is scaled.
    EXPECT_FALSE(a->CanUndo()) << "plan A, opened first, keeps no step";
    EXPECT_FALSE(b->CanUndo());
    EXPECT_TRUE(t.GetSafeHwnd()) << "the task stays open";
}
} // namespace kxscaleseldialogtest
