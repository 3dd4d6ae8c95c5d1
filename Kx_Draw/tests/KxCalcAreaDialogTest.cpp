// The area labelling task on a plan view: a 10 m square at 1 : 500 is labelled at its centre in the chosen area
// unit, offsets move the text but not its anchor; polylines need three vertices; hatch on replaces the polyline by
// a patterned area (undo brings it back) whose rotation is referred to the longest side when asked; the proof adds
// the side labels and the drawn diagonal at the head of the list; a too small factor is refused with its message;
// two ticked plans share one undo group id; a solid pattern disables factor and rotation and clears the boundary;
// the property take-over sets both text heights and decimals and the picked pattern.
//
// Expected values: a square of 2 cm sides on a 1 : 500 plan has 10 m sides (0.02 m x 500); shapely 1.8.5
// (/usr/bin/python3): Polygon([(0,0),(10,0),(10,10),(0,10)]).area = 100.0 m² = 1.00 ar = 0.01 ha, centroid
// (5, 5) m = (1, 1) in plan units. The proof's sides of that square: four of 10.00 and the diagonal
// math.hypot(10, 10) = 14.142135623730951, written 14.14.

#include "measure/ui/KxCalcAreaDialog.h"

#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "KxSheetListTestSupport.h"
#include "document/KxDrawDocViewLink.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawResources.h"
#include "elements/KxAreaElement.h"
#include "elements/KxTextElement.h"
#include "engine/KxImportedProperties.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "sheet/KxDrawUndo.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "utilities/KxArrays.h"

#include <QCoreApplication>
#include <algorithm>
#include <set>
#include <vector>

namespace kxcalcareadialogtest
{
using D = KxCalcAreaDialog;

// The stored section of the task, text values first, whole numbers second. SetUp resets it before
// a task is started and TearDown restores it after the task is gone. Open still writes the
// starting values into the controls itself, so a test does not depend on what the task makes of
// these entries.
KxStoredSettings AreaSettings()
{
    return KxStoredSettings(QStringLiteral("CalcAreasDialog"),
                            {{"HATCH", "STANDARD"},
                             {"FACTOR", "0.2"},
                             {"ANGLE", "45.0"},
                             {"DEAST", "0.0"},
                             {"DNORTH", "0.0"},
                             {"TEXTSIZE", "2.0"},
                             {"TEXTSIZE2", "2.0"}},
                            {{"HATCHON", 0},
                             {"MAX", 0},
                             {"SHOW", 1},
                             {"DECIMAL", 2},
                             {"UNIT", 0},
                             {"TRANSPAR", 0},
                             {"PROOF", 0},
                             {"DECIMAL2", 2},
                             {"UNIT2", 0},
                             {"TRANSPAR2", 0},
                             {"COLORBYPARENT", 0},
                             {"WEIGHTBYPARENT", 0},
                             {"STYLEBYPARENT", 0}});
}

using kxsheetlisttest::SheetList;

// Every test gets three plans: A and B carry one selected square each, C stays without elements.
// The tests drive the task by setting its controls and then calling the matching handler by hand,
// and they read the outcome from the element list of the sheet or from Build.
class KxCalcAreaDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        settings.Reset();
        a = AddSheet(QStringLiteral("A"));
        b = AddSheet(QStringLiteral("B"));
        empty = AddSheet(QStringLiteral("C"));
        // The fifth point repeats the first and so closes the square. C is left out on purpose: a
        // plan without elements must not appear in the plan list.
        for (KxDrawSheet* s : {a, b}) {
            squares.push_back(kxviewtest::RedLine(s, {{0.0, 0.0}, {2.0, 0.0}, {2.0, 2.0}, {0.0, 2.0}, {0.0, 0.0}}));
            s->SelectElement(squares.back());
        }
    }
    void TearDown() override
    {
        // The task goes first, while the view and the sheets it was started on still exist.
        task.reset();
        // Handling one event can post another, so several passes are made before the selections
        // are touched.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        for (KxDrawSheet* s : {a, b, empty})
            s->ClearSelection();
        // Restoring comes after the end of the task, so that anything it might store while closing
        // is covered as well.
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    /// The task on the start sheet with the test's starting values in its controls (a section that was never
    /// saved starts from the task's own defaults, hatch on).
    D& Open(KxDrawSheet* start)
    {
        // The view has to show the sheet before the task starts, because Start is given that view.
        OpenView(start);
        task = D::Start(&view, start, feedback);
        D& t = *task;
        // Without a window there are no controls to fill, so the task is returned as it is.
        if (!t.GetSafeHwnd()) return t;
        for (const auto& [id, on] : {std::pair{D::kHatchOn, 0},
                                     {D::kProof, 0},
                                     {D::kLongestSide, 0},
                                     {D::kBoundaryVisible, 1},
                                     {D::kTransparent, 0}})
            t.CheckDlgButton(id, on);
        for (const auto& [id, text] : {std::pair{D::kFactor, "0.2"},
                                       {D::kRotation, "45.0"},
                                       {D::kOffsetRight, "0.0"},
                                       {D::kOffsetUp, "0.0"},
                                       {D::kDecimals, "2"},
                                       {D::kProofDecimals, "2"}})
            t.SetDlgItemText(id, QString::fromLatin1(text));
        // The casts to int give the list one element type. Index 0 is the entry that writes the
        // bare number without a unit sign.
        for (int id : {int(D::kUnitBox), int(D::kProofUnitBox)})
            dynamic_cast<kxw::ComboBox*>(t.GetDlgItem(id))->SetCurSel(0);
        SelectPattern(t, QStringLiteral("STANDARD"));
        // The handlers run last, when every field holds its starting value, so what they derive
        // from the check boxes rests on the complete set.
        t.OnHatchOn();
        t.OnProofOn();
        return t;
    }
    // Collects area labels and proof texts alike, from the head of the list to its tail. A test
    // that does not care about the order has to sort.
    static std::vector<KxTextElement::Values> Texts(const KxDrawSheet* sheet)
    {
        std::vector<KxTextElement::Values> texts;
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawText) texts.push_back(KxTextElement::ValuesOf(e));
        return texts;
    }
    static int CountOf(const KxDrawSheet* sheet, unsigned type)
    {
        int count = 0;
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            count += e->nType == type ? 1 : 0;
        return count;
    }
    // Reads the newest undo record. The result 0 has two meanings: there is no record at all, or
    // the record belongs to no group. A test for a shared group must therefore also demand a value
    // other than 0.
    static std::uint64_t LastGroupId(KxDrawSheet* sheet)
    {
        KxDrawUndo* undo = sheet->GetUndo(0);
        return undo && undo->GetCount() > 0 ? undo->GetRecord(undo->GetCount() - 1)->nUndoID : 0;
    }
    // Setting the selection from code does not replace the user's choice, so the handler is called
    // explicitly. A failed ASSERT leaves only this helper; the calling test runs on.
    static void Select(D& t, int comboId, int index)
    {
        auto* box = dynamic_cast<kxw::ComboBox*>(t.GetDlgItem(comboId));
        ASSERT_NE(box, nullptr);
        box->SetCurSel(index);
        t.OnOptionsChanged();
    }
    static void SelectPattern(D& t, const QString& name)
    {
        auto* box = dynamic_cast<kxw::ComboBox*>(t.GetDlgItem(D::kPatternBox));
        ASSERT_NE(box, nullptr);
        // The name must be found before it is selected: a result of -1 passed to SetCurSel would
        // clear the selection instead of choosing a pattern.
        ASSERT_GE(box->FindStringExact(-1, name), 0) << name.toStdString();
        box->SetCurSel(box->FindStringExact(-1, name));
        t.OnPatternChanged();
    }

    SheetList sheetList;
    KxStoredSettings settings = AreaSettings();
    KxRecordingFeedback feedback;
    KxDrawSheet* a = nullptr;
    KxDrawSheet* b = nullptr;
    KxDrawSheet* empty = nullptr;
    std::vector<tagDRAWDESC*> squares;
    // Declared after the feedback that Start hands to it, so that it is also destroyed before it
    // if TearDown has not reset it.
    std::unique_ptr<D> task;
};

TEST_F(KxCalcAreaDialogTest, TheStarterListsThePlansAndTakesFiguresOfThreeVertices)
{
    // Both extra lines are selected before Open, so that the task finds them when it starts. With
    // the square from SetUp three polylines are selected on A.
    a->SelectElement(kxviewtest::RedLine(a, {{5.0, 5.0}, {6.0, 5.0}}));
    a->SelectElement(kxviewtest::RedLine(a, {{5.0, 5.0}, {6.0, 5.0}, {6.0, 6.0}}));
    D& t = Open(a);
    EXPECT_EQ(t.GetTaskID(), D::kTaskId);
    ASSERT_NE(t.GetPlanList(), nullptr);
    EXPECT_EQ(t.GetPlanCount(), 2);
    EXPECT_EQ(t.GetPlanIndex(empty), -1);
    // Square and triangle count, the line with two vertices does not: 3 selected, 2 taken. The
    // selection text must give the same number.
    EXPECT_EQ(t.GetLines().size(), 2u) << "the two-vertex polyline is no figure";
    EXPECT_EQ(t.GetDlgItemText(D::kSelectionText), QStringLiteral("2 Polylinien"));
}

TEST_F(KxCalcAreaDialogTest, TheLabelReadsTheAreaInTheChosenUnitAtTheCentre)
{
    struct Case
    {
        int unit;
        const char* text;
    };
    // The indices are positions in the unit box, not an order by size. 100 m² are 0.0001 km²,
    // which two decimals round to 0.00.
    const Case cases[] = {{0, "100.00"}, {1, "100.00 m²"}, {5, "1.00 ar"}, {6, "0.01 ha"}, {3, "0.00 km²"}};
    D& t = Open(a);
    for (const Case& c : cases) {
        Select(t, D::kUnitBox, c.unit);
        D::Built built = t.Build(a, false);
        ASSERT_EQ(built.labels.size(), 1u);
        const KxTextElement::Values label = KxTextElement::ValuesOf(built.labels[0]);
        // The expected texts contain the sign ², which is not ASCII, hence fromUtf8.
        EXPECT_EQ(label.text, QString::fromUtf8(c.text)) << c.unit;
        EXPECT_NEAR(label.x, 1.0, 1e-9);
        EXPECT_NEAR(label.y, 1.0, 1e-9);
        EXPECT_EQ(label.anchor, 22);
        EXPECT_TRUE(built.proof.empty());
        // With hatch off the figure still has its entry in the list, as a null pointer.
        EXPECT_EQ(built.hatches[0], nullptr);
        // The elements of each pass are released here, after the last look at the label, before
        // the next unit builds new ones.
        built.Free();
    }
}

TEST_F(KxCalcAreaDialogTest, OffsetsMoveTheTextButNotItsAnchor)
{
    D& t = Open(a);
    t.SetDlgItemText(D::kOffsetRight, QStringLiteral("5.0"));
    t.SetDlgItemText(D::kOffsetUp, QStringLiteral("-3.0"));
    t.OnOK();
    const std::vector<KxTextElement::Values> texts = Texts(a);
    ASSERT_EQ(texts.size(), 1u);
    // Offsets are millimetres on paper, plan units are centimetres: 5.0 gives 1.0 + 0.5 = 1.5 and
    // -3.0 gives 1.0 - 0.3 = 0.7. The reference point keeps the centre.
    EXPECT_NEAR(texts[0].x, 1.5, 1e-9);
    EXPECT_NEAR(texts[0].y, 0.7, 1e-9);
    EXPECT_NEAR(texts[0].refX, 1.0, 1e-9);
    EXPECT_NEAR(texts[0].refY, 1.0, 1e-9);
    EXPECT_EQ(texts[0].text, QStringLiteral("100.00"));
    // A step on a single plan carries no group id; compare the test with two ticked plans.
    EXPECT_EQ(LastGroupId(a), 0u);
}

TEST_F(KxCalcAreaDialogTest, HatchReplacesThePolylineAndUndoBringsItBack)
{
    D& t = Open(a);
    t.CheckDlgButton(D::kHatchOn, 1);
    t.OnHatchOn();
    t.CheckDlgButton(D::kLongestSide, 1);
    t.SetDlgItemText(D::kRotation, QStringLiteral("30.0"));
    t.OnOptionsChanged();
    // Counted just before OK, so the checks below measure only what OK changes and need no
    // absolute number of polylines.
    const int linesBefore = CountOf(a, kDrawPolyline);
    t.OnOK();
    ASSERT_EQ(CountOf(a, kDrawArea), 1);
    EXPECT_EQ(CountOf(a, kDrawPolyline), linesBefore - 1);
    const tagDRAWDESC* area = nullptr;
    // The count above has shown that there is exactly one area, so the loop cannot pick a wrong
    // one.
    for (const tagDRAWDESC* e = a->GetElements(); e; e = e->pNext)
        if (e->nType == kDrawArea) area = e;
    ASSERT_NE(area, nullptr);
    ASSERT_NE(area->pNext, nullptr);
    EXPECT_EQ(area->pNext->nType, unsigned(kDrawText)) << "the label stands behind its hatch";
    const KxAreaRecord record = KxAreaElement::Read(area);
    EXPECT_EQ(KxDrawResources::PatternName(record.pattern), QStringLiteral("STANDARD"));
    EXPECT_NEAR(record.patternFactor, 0.2, 1e-12);
    EXPECT_EQ(record.visible, 1);
    // The longest side of the square is its first, direction 0: 30 marked as counted from it.
    EXPECT_NEAR(record.patternAngle, KxAreaElement::MarkedAngle(30.0, 0.0), 1e-9);
    // A single step has to take back hatch and label and return the polyline, so all three changes
    // must lie in one undo step.
    ASSERT_TRUE(kxsheettest::UndoStep(*a));
    EXPECT_EQ(CountOf(a, kDrawArea), 0);
    EXPECT_EQ(CountOf(a, kDrawPolyline), linesBefore);
    EXPECT_TRUE(Texts(a).empty());
}

TEST_F(KxCalcAreaDialogTest, TheProofLabelsTheSidesAndDrawsTheDiagonalAtTheHead)
{
    D& t = Open(a);
    t.CheckDlgButton(D::kProof, 1);
    t.OnProofOn();
    const int linesBefore = CountOf(a, kDrawPolyline);
    const tagDRAWDESC* headBefore = a->GetElements();
    t.OnOK();
    std::vector<QString> texts;
    for (const KxTextElement::Values& v : Texts(a))
        texts.push_back(v.text);
    // Sorting makes the comparison independent of the list order. As text "10.00" comes before
    // "100.00", because the point sorts before the digit 0, and "14.14" comes last.
    std::sort(texts.begin(), texts.end());
    const std::vector<QString> expected{QStringLiteral("10.00"), QStringLiteral("10.00"),  QStringLiteral("10.00"),
                                        QStringLiteral("10.00"), QStringLiteral("100.00"), QStringLiteral("14.14")};
    EXPECT_EQ(texts, expected);
    // Only one line is added: the four sides get texts but no lines of their own, and the square
    // stays because hatch is off.
    EXPECT_EQ(CountOf(a, kDrawPolyline), linesBefore + 1) << "the diagonal is drawn";
    EXPECT_NE(a->GetElements(), headBefore) << "the proof stands at the head";
}

TEST_F(KxCalcAreaDialogTest, ATooSmallFactorIsRefusedWithItsMessage)
{
    D& t = Open(a);
    // Hatch is off here, as Open leaves it, and the factor is checked all the same. The refusal
    // must come before anything is written to the sheet.
    t.SetDlgItemText(D::kFactor, QStringLiteral("0.0005"));
    t.OnOK();
    EXPECT_TRUE(Texts(a).empty());
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().back().question.textId, unsigned(D::kFactorTooSmall));
    EXPECT_TRUE(t.GetSafeHwnd() != kxw::Handle()) << "the task stays open";
}

TEST_F(KxCalcAreaDialogTest, TwoPlansGetTheirLabelsInStepsOfOneGroup)
{
    D& t = Open(a);
    // Open starts with only the plan of the start sheet ticked; row 1 is the other one, B.
    t.GetPlanList()->SetCheck(1, 1);
    ASSERT_EQ(t.GetCheckedCount(), 2);
    t.OnOK();
    ASSERT_EQ(Texts(a).size(), 1u);
    ASSERT_EQ(Texts(b).size(), 1u);
    const std::uint64_t group = LastGroupId(a);
    // Without this check two plans with no group would pass as well, since LastGroupId gives 0 for
    // both.
    EXPECT_NE(group, 0u);
    EXPECT_EQ(LastGroupId(b), group);
}

TEST_F(KxCalcAreaDialogTest, ASolidPatternDisablesFactorAndRotationAndHidesTheBoundary)
{
    D& t = Open(a);
    t.CheckDlgButton(D::kHatchOn, 1);
    t.OnHatchOn();
    // Shows that the field is enabled once hatch is on, so that the disabling below can only come
    // from the solid pattern.
    EXPECT_TRUE(t.GetDlgItem(D::kFactor)->IsWindowEnabled());
    SelectPattern(t, QStringLiteral("SOLID"));
    EXPECT_FALSE(t.GetDlgItem(D::kFactor)->IsWindowEnabled());
    EXPECT_FALSE(t.GetDlgItem(D::kRotation)->IsWindowEnabled());
    t.OnOK();
    const tagDRAWDESC* area = nullptr;
    for (const tagDRAWDESC* e = a->GetElements(); e; e = e->pNext)
        if (e->nType == kDrawArea) area = e;
    ASSERT_NE(area, nullptr);
    // Open ticked the visible boundary, yet the area is written with 0: the solid pattern
    // overrides the check box.
    EXPECT_EQ(KxAreaElement::Read(area).visible, 0);
}

TEST_F(KxCalcAreaDialogTest, WhileThePatternListIsOpenTheHighlightedPatternIsTakenLive)
{
    D& t = Open(a);
    t.CheckDlgButton(D::kHatchOn, 1);
    t.OnHatchOn();
    auto* box = dynamic_cast<kxw::ComboBox*>(t.GetDlgItem(D::kPatternBox));
    ASSERT_NE(box, nullptr);
    const int standard = box->FindStringExact(-1, QStringLiteral("STANDARD"));
    const int solid = box->FindStringExact(-1, QStringLiteral("SOLID"));
    ASSERT_GE(standard, 0);
    ASSERT_GE(solid, 0);
    EXPECT_EQ(KxDrawResources::PatternName(t.GetCurrentPattern()), QStringLiteral("STANDARD"));
    t.OnPatternListOpened();
    box->SetCurSel(solid); // moving through the open list sends no selection change
    EXPECT_EQ(KxDrawResources::PatternName(t.GetCurrentPattern()), QStringLiteral("STANDARD"))
        << "not before the timer";
    // The handler is called directly, so the test neither waits for a real timer nor depends on
    // its interval.
    t.OnTimer(D::kPatternListTimer);
    EXPECT_EQ(KxDrawResources::PatternName(t.GetCurrentPattern()), QStringLiteral("SOLID"));
    EXPECT_FALSE(t.GetDlgItem(D::kFactor)->IsWindowEnabled()) << "the highlighted solid pattern has no factor";
    box->SetCurSel(standard);
    // No timer call lies between the new selection and the closing, so closing must read the box
    // itself rather than rely on the last tick.
    t.OnPatternListClosed();
    EXPECT_EQ(KxDrawResources::PatternName(t.GetCurrentPattern()), QStringLiteral("STANDARD"))
        << "closing applies the choice";
    EXPECT_TRUE(t.GetDlgItem(D::kFactor)->IsWindowEnabled());
}

TEST_F(KxCalcAreaDialogTest, TheTakeOverSetsBothTextHeightsAndThePickedPattern)
{
    D& t = Open(a);
    t.CheckDlgButton(D::kHatchOn, 1);
    t.OnHatchOn();
    KxImportedProperties picked;
    picked.m_dSrcTextHeight = 3.5;
    picked.m_nSrcDecimals = 4;
    picked.m_pSrcPattern = KxDrawResources::GetPattern(QStringLiteral("SOLID"), -1);
    for (int key : {100, 105, 19})
        t.TakeImportedValue(key, picked);
    // Compared as a number, so the way the field writes its decimals does not matter; 3.5 is exact
    // in binary.
    EXPECT_EQ(t.GetDlgItemText(D::kTextHeight).toDouble(), 3.5);
    EXPECT_EQ(t.GetDlgItemText(D::kProofTextHeight).toDouble(), 3.5);
    EXPECT_EQ(t.GetDlgItemText(D::kProofDecimals), QStringLiteral("4"));
    // The pattern held by the task and the row shown in the box are checked separately, because
    // the two can differ, as they do while the list is open.
    EXPECT_EQ(KxDrawResources::PatternName(t.GetCurrentPattern()), QStringLiteral("SOLID"));
    auto* box = dynamic_cast<kxw::ComboBox*>(t.GetDlgItem(D::kPatternBox));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLBText(box->GetCurSel()), QStringLiteral("SOLID"));
    EXPECT_FALSE(t.GetDlgItem(D::kFactor)->IsWindowEnabled()) << "a solid pattern has no factor";
    D::Built built = t.Build(a, false);
    ASSERT_EQ(built.labels.size(), 1u);
    // The four decimals in the label show that the take-over reached the area text too, not just
    // the proof field read above.
    EXPECT_EQ(KxTextElement::ValuesOf(built.labels[0]).text, QStringLiteral("100.0000"));
    built.Free();
}
} // namespace kxcalcareadialogtest
