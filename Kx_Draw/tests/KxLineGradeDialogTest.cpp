// The gradient labelling task on a plan view: a segment rising 1 m over 50 m reads 2.00000 % with the slope symbol
// turned by the segment direction + 180 degrees; the unit list follows the interpretation (eight grade and angle
// forms, seven length units for height differences, which switch the correction off) and a level segment reads
// "1 : unendlich"; two ticked plans get their labels in steps of one undo group, and one undo takes a plan's labels
// away; the property take-over sets the picked symbol, its size and rotation.
//
// Expected values: 10 plan centimetres on a 1 : 500 plan are 50 m (0.1 m x 500); rise 1 m over 50 m is
// 1 / 50 = 0.02, 2.00000 % with five decimals; 0.125 m over 50 m (python3): 1 / (0.125 / 50) = 400.0, 2.5 per
// mille, 125 mm.

#include "measure/ui/KxLineGradeDialog.h"

#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "KxSheetListTestSupport.h"
#include "document/KxDrawDocViewLink.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxSymbolElement.h"
#include "elements/KxTextElement.h"
#include "engine/KxImportedProperties.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxSymbols.h"
#include "platform/KxCtrl.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "sheet/KxDrawUndo.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "utilities/KxArrays.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <set>
#include <vector>

namespace kxlinegradedialogtest
{
using D = KxLineGradeDialog;

// GRADEC 5 gives the five decimals of "2.00000 %". GRADEEACH and GRADETOTAL are both on, so the
// tests also see when a total is left out, and the symbol is off until a test switches it on.
KxStoredSettings GradeSettings()
{
    return KxStoredSettings(QStringLiteral("DrawEditDialog"),
                            {{"TEXTSIZE", "2.0"},
                             {"OFFSETGR", "0.0"},
                             {"OFFSETGRLAT", "0.0"},
                             {"SYMBOLNO", "1"},
                             {"SYMBSIZE", "2.0"},
                             {"SYMBANGLE", "0.0"}},
                            {{"GRADEC", 5},
                             {"TASK", 0},
                             {"GRADE", 0},
                             {"DHEIGHT", 0},
                             {"GRADEEACH", 1},
                             {"GRADETOTAL", 1},
                             {"GRADEROTTEXT", 0},
                             {"DIVLINE", 0},
                             {"TRANSPAR", 0},
                             {"SYMBCHECKED", 0},
                             {"COLORBYPARENT", 0},
                             {"WEIGHTBYPARENT", 0},
                             {"STYLEBYPARENT", 0}});
}

using kxsheetlisttest::SheetList;

/// A red two-vertex polyline with heights on the view layer, appended without undo.
tagDRAWDESC* SlopedLine(KxDrawSheet* sheet, double x1, double y1, double z1, double x2, double y2, double z2)
{
    tagDRAWDESC* e = kxviewtest::RedLine(sheet, {{x1, y1}, {x2, y2}});
    // Each vertex takes four slots with the height in the third, so the heights of the two
    // vertices are d[2] and d[6].
    double* d = KxDrawDesc::Slots(e);
    d[2] = z1;
    d[6] = z2;
    return e;
}

class KxLineGradeDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        settings.Reset();
        a = AddSheet(QStringLiteral("A"));
        b = AddSheet(QStringLiteral("B"));
        empty = AddSheet(QStringLiteral("C"));
        // The line runs 10 plan centimetres to the right and rises from 0 to 1 m, which gives the
        // direction 0 and the 2 % of the tests below.
        for (KxDrawSheet* s : {a, b})
            s->SelectElement(SlopedLine(s, 0.0, 10.0, 0.0, 10.0, 10.0, 1.0));
    }
    void TearDown() override
    {
        // Released before the sheets are cleared, since the task works on the view and the plans.
        task.reset();
        // Lets the events left behind by the closing task run while the fixture is still complete.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        for (KxDrawSheet* s : {a, b, empty})
            s->ClearSelection();
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    D& Open(KxDrawSheet* start)
    {
        OpenView(start);
        task = D::Start(&view, start, feedback);
        return *task;
    }
    // For the elements BuildLabels returns, which are not in a sheet's chain; the overload below
    // reads what was written to a sheet.
    static std::vector<QString> Texts(const std::vector<tagDRAWDESC*>& elements)
    {
        std::vector<QString> texts;
        for (const tagDRAWDESC* e : elements)
            if (e->nType == kDrawText) texts.push_back(KxTextElement::ValuesOf(e).text);
        return texts;
    }
    static std::vector<QString> Texts(const KxDrawSheet* sheet)
    {
        std::vector<QString> texts;
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawText) texts.push_back(KxTextElement::ValuesOf(e).text);
        return texts;
    }
    // Copies the values out, so the result stays usable after the elements are freed.
    static std::vector<KxSymbolElement::Values> Symbols(const std::vector<tagDRAWDESC*>& elements)
    {
        std::vector<KxSymbolElement::Values> symbols;
        for (const tagDRAWDESC* e : elements)
            if (e->nType == kDrawSymbol) symbols.push_back(KxSymbolElement::ValuesOf(e));
        return symbols;
    }
    // The group id of the newest undo record, or 0 when the sheet has no record at all.
    static std::uint64_t LastGroupId(KxDrawSheet* sheet)
    {
        KxDrawUndo* undo = sheet->GetUndo(0);
        return undo && undo->GetCount() > 0 ? undo->GetRecord(undo->GetCount() - 1)->nUndoID : 0;
    }
    // Gives null when the control is missing or is no combo box; the helpers below use the result
    // without a check, so they need an id of an existing box.
    static kxw::ComboBox* Combo(D& t, int id) { return dynamic_cast<kxw::ComboBox*>(t.GetDlgItem(id)); }
    // Setting the selection from code does not inform the task, so its handler is called by hand.
    static void SelectUnit(D& t, int unit)
    {
        Combo(t, D::kUnitBox)->SetCurSel(unit);
        t.OnOptionsChanged();
    }
    // To be called before SelectUnit: a change of interpretation fills the unit list anew, and a
    // unit chosen earlier would belong to the old list.
    static void SelectInterpretation(D& t, int code)
    {
        Combo(t, D::kInterpretationBox)->SetCurSel(code);
        t.OnInterpretationChanged();
    }

    SheetList sheetList;
    KxStoredSettings settings = GradeSettings();
    KxRecordingFeedback feedback;
    KxDrawSheet* a = nullptr;
    KxDrawSheet* b = nullptr;
    KxDrawSheet* empty = nullptr;
    std::unique_ptr<D> task;
};

TEST_F(KxLineGradeDialogTest, TheStarterListsThePlansWithSelectedLines)
{
    D& t = Open(a);
    EXPECT_EQ(t.GetTaskID(), D::kTaskId);
    ASSERT_NE(t.GetPlanList(), nullptr);
    EXPECT_EQ(t.GetPlanCount(), 2);
    // Sheet C has no selected line.
    EXPECT_EQ(t.GetPlanIndex(empty), -1);
    EXPECT_EQ(t.GetLines().size(), 1u);
    ASSERT_NE(Combo(t, D::kUnitBox), nullptr);
    EXPECT_EQ(Combo(t, D::kUnitBox)->GetCount(), 8) << "three grade forms and five angle units";
    // Entry 2 is the height differences, the number the other tests pass to SelectInterpretation.
    EXPECT_EQ(Combo(t, D::kInterpretationBox)->GetLBText(2), QStringLiteral("Höhenunterschiede dH"));
}

TEST_F(KxLineGradeDialogTest, ARisingSegmentReadsItsPercentageWithTheSymbolTurnedBack)
{
    D& t = Open(a);
    t.CheckDlgButton(D::kSymbolOn, 1);
    // The entry is looked up by its text, because its place in the list need not be the symbol's
    // number. A miss gives -1, which would select nothing.
    ASSERT_GE(Combo(t, D::kSymbolBox)->FindStringExact(-1, QStringLiteral("1")), 0);
    Combo(t, D::kSymbolBox)->SetCurSel(Combo(t, D::kSymbolBox)->FindStringExact(-1, QStringLiteral("1")));
    t.OnOptionsChanged();
    EXPECT_TRUE(t.GetDlgItem(D::kSymbolBox)->IsWindowEnabled());
    // The built elements belong to the caller and are not in the sheet, hence the FreeElement loop
    // at the end.
    std::vector<tagDRAWDESC*> built = t.BuildLabels(a);
    // The total is switched on as well, but with a single segment it would repeat the same value
    // and is left out.
    EXPECT_EQ(Texts(built), std::vector<QString>{QStringLiteral("2.00000 %")}) << "one segment: no total";
    const std::vector<KxSymbolElement::Values> symbols = Symbols(built);
    ASSERT_EQ(symbols.size(), 1u);
    // The segment runs in the direction 0, so a rising one turns the symbol to 0 + 180.
    EXPECT_NEAR(symbols[0].rotation, 180.0, 1e-9);
    for (tagDRAWDESC* e : built)
        KxDrawBase::FreeElement(e);
}

TEST_F(KxLineGradeDialogTest, TheUnitsFollowTheInterpretation)
{
    struct Case
    {
        int interpretation;
        int unit;
        int decimals;
        std::vector<QString> texts;
    };
    // A level segment and one rising 0.125 m over 50 m: gradient 0.0025, 1 : 400, 2.5 per mille, 125 mm.
    const Case cases[] = {
        {0, 2, 0, {QStringLiteral("1 : unendlich"), QStringLiteral("1 : 400")}},
        {0, 1, 3, {QStringLiteral("0.000 ‰"), QStringLiteral("2.500 ‰")}},
        {2, 3, 0, {QStringLiteral("0 mm"), QStringLiteral("125 mm")}},
    };
    // Drops the line selected in SetUp, whose 2 % would add a third text to each case.
    a->ClearSelection();
    // Both ends lie at height 3, so the rise is 0 although the heights are not. The ratio 1 : n
    // would need a division by this rise and is written as "1 : unendlich" instead.
    a->SelectElement(SlopedLine(a, 0.0, 20.0, 3.0, 10.0, 20.0, 3.0));
    a->SelectElement(SlopedLine(a, 0.0, 30.0, 0.0, 10.0, 30.0, 0.125));
    D& t = Open(a);
    // The cases share one open task, so the last one also tests the change from the grade units to
    // the length units.
    for (const Case& c : cases) {
        // The interpretation comes first, as it decides which entries the unit number refers to.
        SelectInterpretation(t, c.interpretation);
        EXPECT_EQ(Combo(t, D::kUnitBox)->GetCount(), c.interpretation == 2 ? 7 : 8);
        SelectUnit(t, c.unit);
        // A text field set from code; OnOptionsChanged after it makes the task read the new number
        // of decimals.
        t.SetDlgItemText(D::kDecimals, QString::number(c.decimals));
        t.OnOptionsChanged();
        std::vector<tagDRAWDESC*> built = t.BuildLabels(a);
        // The selection's order is the sheet's business: compare the texts as a set.
        std::vector<QString> texts = Texts(built), expected = c.texts;
        std::sort(texts.begin(), texts.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(texts, expected) << c.interpretation << " " << c.unit;
        // Each case builds its own elements, so they are freed within the loop.
        for (tagDRAWDESC* e : built)
            KxDrawBase::FreeElement(e);
    }
}

TEST_F(KxLineGradeDialogTest, HeightDifferencesSwitchTheCorrectionOff)
{
    D& t = Open(a);
    SelectInterpretation(t, 2);
    EXPECT_FALSE(t.GetDlgItem(KxDrawDialog::kReduceCheck)->IsWindowEnabled());
    // The box is cleared as well as disabled; a tick left in a disabled box would keep the
    // correction on with no way to remove it.
    EXPECT_EQ(t.IsDlgButtonChecked(KxDrawDialog::kReduceCheck), 0);
}

TEST_F(KxLineGradeDialogTest, TwoPlansGetTheirLabelsInStepsOfOneGroup)
{
    D& t = Open(a);
    // Ticks plan B in addition to the start plan.
    t.GetPlanList()->SetCheck(1, 1);
    ASSERT_EQ(t.GetCheckedCount(), 2);
    t.OnOK();
    EXPECT_EQ(Texts(a), std::vector<QString>{QStringLiteral("2.00000 %")});
    EXPECT_EQ(Texts(b), std::vector<QString>{QStringLiteral("2.00000 %")});
    const std::uint64_t group = LastGroupId(a);
    EXPECT_NE(group, 0u);
    EXPECT_EQ(LastGroupId(b), group);
    // Undoing on A takes back A's step alone. The shared group id does not reach over to the other
    // sheet, so B still has its text.
    ASSERT_TRUE(kxsheettest::UndoStep(*a));
    EXPECT_TRUE(Texts(a).empty());
    EXPECT_EQ(Texts(b).size(), 1u);
}

TEST_F(KxLineGradeDialogTest, TheTakeOverSetsThePickedSymbolAndItsSize)
{
    D& t = Open(a);
    t.CheckDlgButton(D::kSymbolOn, 1);
    t.OnOptionsChanged();
    KxImportedProperties picked;
    // The symbol is taken from the sheet's own table, which keeps it; the picked properties just
    // point to it.
    picked.m_pSrcSymbol = a->GetSymbols()->GetSymbol(QStringLiteral("1"), 0);
    ASSERT_NE(picked.m_pSrcSymbol, nullptr);
    picked.m_dSrcSymbolSize = 4.0;
    picked.m_dSrcSymbolAngle = 15.0;
    // The three keys together bring over the symbol, its size and its rotation.
    for (int key : {7, 6, 5})
        t.TakeImportedValue(key, picked);
    kxw::ComboBox* box = Combo(t, D::kSymbolBox);
    // Compared by the entry's text, so the test does not depend on the order of the symbol list.
    EXPECT_EQ(box->GetLBText(box->GetCurSel()), QStringLiteral("1"));
    EXPECT_EQ(t.GetDlgItemText(D::kSymbolSize).toDouble(), 4.0);
    std::vector<tagDRAWDESC*> built = t.BuildLabels(a);
    const std::vector<KxSymbolElement::Values> symbols = Symbols(built);
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_NEAR(symbols[0].sizeMm, 4.0, 1e-9);
    // The picked 15 degrees are added to the turn of the rising segment: 0 + 15 + 180 = 195.
    EXPECT_NEAR(symbols[0].rotation, 15.0 + 180.0, 1e-9) << "rising: the picked rotation turned back";
    for (tagDRAWDESC* e : built)
        KxDrawBase::FreeElement(e);
}

TEST_F(KxLineGradeDialogTest, TheSymbolPreviewShowsTheSymbolInThePenColourOrGreyWhenOff)
{
    D& t = Open(a);
    // Shown first, because the test reads real pixels and needs the preview in its final place.
    t.ShowWindow(kxm::SW_SHOW);
    const int entry = Combo(t, D::kSymbolBox)->FindStringExact(-1, QStringLiteral("1"));
    ASSERT_GE(entry, 0);
    Combo(t, D::kSymbolBox)->SetCurSel(entry);
    kxw::Wnd* preview = t.GetDlgItem(D::kSymbolPreview);
    ASSERT_NE(preview, nullptr);
    // The window rectangle is in screen coordinates; the picture grabbed from the task starts at
    // its client corner, so the rectangle is converted to match.
    const QRect area = t.ScreenToClient(preview->GetWindowRect());
    // The count leaves out two pixels on each side, so a narrower box would have nothing left to
    // look at.
    ASSERT_GT(area.width(), 4);
    // Counts the pixels of the box that are neither the background nor the box's frame.
    const auto count = [&](QRgb wanted, int* others) {
        // Lets a pending repaint run, otherwise the picture could still show the state before the
        // last option change.
        QCoreApplication::processEvents();
        const QImage picture = t.GetWidget()->grab().toImage();
        // Taken just inside the frame in the upper left corner, which presumes that the symbol
        // does not reach that far.
        const QRgb background = picture.pixel(area.left() + 2, area.top() + 2);
        int n = 0;
        *others = 0;
        // QRect::bottom() is the last row inside the box, so this stops two rows short of the
        // edge, matching the two skipped at the top.
        for (int y = area.top() + 2; y < area.bottom() - 1; ++y)
            for (int x = area.left() + 2; x < area.right() - 1; ++x) {
                // The alpha is set to full here and in the wanted colour, so that the comparison
                // depends on red, green and blue alone.
                const QRgb p = picture.pixel(x, y) | 0xFF000000u;
                if (p == background) continue;
                (p == (wanted | 0xFF000000u) ? n : *others) += 1;
            }
        return n;
    };
    const QRgb grey = qRgb(190, 190, 190);
    int others = 0;
    // Starts with the symbol off, so the later check for no grey shows that the preview was really
    // painted anew.
    t.CheckDlgButton(D::kSymbolOn, 0);
    t.OnOptionsChanged();
    EXPECT_GT(count(grey, &others), 0) << "off: the symbol in grey";
    t.CheckDlgButton(D::kSymbolOn, 1);
    t.OnOptionsChanged();
    const QRgb pen = kxw::ColorFromRef(t.GetLayerColor()).rgb();
    // If the pen had this same grey, the two states could not be told apart.
    ASSERT_NE(pen | 0xFF000000u, grey);
    EXPECT_GT(count(pen, &others), 0) << "on: in the colour of the pen (by layer)";
    EXPECT_EQ(count(grey, &others), 0) << "no grey left once the symbol is on";
}

TEST_F(KxLineGradeDialogTest, WhileTheSymbolListIsOpenItsSelectionIsTakenLive)
{
    D& t = Open(a);
    t.CheckDlgButton(D::kSymbolOn, 1);
    kxw::ComboBox* box = Combo(t, D::kSymbolBox);
    const int first = box->FindStringExact(-1, QStringLiteral("1"));
    // A second symbol is needed to tell a live change from the old selection.
    const int second = box->FindStringExact(-1, QStringLiteral("2"));
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    box->SetCurSel(first);
    t.OnOptionsChanged();
    // Builds the labels afresh and returns the symbol of the first one, or null if there is none.
    // The pointer is read from copied values and refers to the sheet's symbol, so it can be
    // compared after the elements are freed.
    const auto builtSymbol = [&]() {
        std::vector<tagDRAWDESC*> built = t.BuildLabels(a);
        const std::vector<KxSymbolElement::Values> symbols = Symbols(built);
        for (tagDRAWDESC* e : built)
            KxDrawBase::FreeElement(e);
        return symbols.empty() ? nullptr : symbols.front().symbol;
    };
    KxSymbol* one = a->GetSymbols()->GetSymbol(QStringLiteral("1"), 0);
    KxSymbol* two = a->GetSymbols()->GetSymbol(QStringLiteral("2"), 0);
    // With equal pointers the checks below would pass whatever the task did.
    ASSERT_NE(one, two);
    EXPECT_EQ(builtSymbol(), one);
    // From here on the task reads the box at each timer tick instead of waiting for a selection
    // change.
    t.OnSymbolListOpened();
    box->SetCurSel(second); // moving through the open list sends no selection change
    EXPECT_EQ(builtSymbol(), one) << "not before the timer";
    // The tick is delivered by hand, so the test needs no waiting time.
    t.OnTimer(D::kSymbolListTimer);
    EXPECT_EQ(builtSymbol(), two) << "the open list's entry is shown";
    box->SetCurSel(first);
    // The entry was moved back with no tick in between, so closing has to read the box itself;
    // otherwise symbol 2 would remain.
    t.OnSymbolListClosed();
    EXPECT_EQ(builtSymbol(), one) << "closing takes the final entry";
}
} // namespace kxlinegradedialogtest
