// The selection property editor offscreen: the header, the plan-check reset with message 12016, a plan of another
// kind emptying the property list, typed numbers on the manual page, picking and copying on the source page, and
// OK: nothing touched ends the task, nothing different or all locked keeps the dialog open with its message, three
// ticked plans share one undo id and a single plan uses 0.

#include "selection/ui/KxSelEditDialog.h"

#include "KxProjectTestSupport.h"
#include "KxSelEditTestSupport.h"
#include "KxSheetListTestSupport.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxMessages.h"
#include "selection/ui/KxSelEditPage1.h"
#include "selection/ui/KxSelEditPage2.h"
#include "selection/ui/KxSelEditSheet.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxTaskEndHost.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace kxseleditdialogtest
{
using D = KxSelEditDialog;
using P1 = KxSelEditPage1;

// Fixture for the dialog with a third plan. Tests set a control and then mostly call its handler
// themselves, as a click would; the host counts ended tasks and the feedback collects messages.
class KxSelEditDialogTest : public kxseledittest::Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // The stored values are reset before a dialog is opened, because the dialog reads its
        // starting page from them.
        settings.Reset();
        host.Create(new QWidget);
        c = AddSheet(QStringLiteral("C"));
    }
    void TearDown() override
    {
        // The dialog goes first, while the view and the plans it works on still exist. The event
        // rounds let work it has queued run before the settings and the base fixture are taken
        // down.
        task.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        settings.Restore();
        Fixture::TearDown();
    }
    D& Open(KxDrawSheet* start)
    {
        // The view is opened once per test, and a second call starts a new task on it. Reset the
        // old task before that: the assignment below would otherwise build the new dialog while
        // the old one still lives.
        if (!opened) OpenView(start);
        opened = true;
        task = D::Start(&view, start, feedback);
        EXPECT_NE(task, nullptr);
        // The host stands in as owner window, so the end of the task can be seen in host.ended.
        task->SetOwnerWnd(&host);
        return *task;
    }
    KxSelEditPage1& Manual() { return task->PropertySheet().Manual(); }
    KxSelEditPage2& Source() { return task->PropertySheet().Source(); }
    /// Ticks the plan's row as a click on its check box would.
    void Tick(KxDrawSheet* sheet)
    {
        const int row = task->GetPlanIndex(sheet);
        ASSERT_GE(row, 0);
        task->GetPlanList()->SetCheck(row, 1);
        // The tick set above does not run the handler, so it is called here with the row packed
        // into its first argument: row 2 gives 211.
        task->OnPlanCheckChanged(row * 100 + 10 + 1, task->GetPlanList()->GetSafeHwnd().toLParam());
    }
    /// Selects the list row of the code on the manual page.
    void SelectRow(int code)
    {
        KxListCtrl* list = Manual().GetList();
        ASSERT_NE(list, nullptr);
        // Rows are keyed by property code, so tests name a property and not its position. The
        // position depends on the kind of the elements.
        const int row = list->SeekIndexOfKey(std::uint64_t(code));
        ASSERT_GE(row, 0) << code;
        list->SetCurSel(row);
        // The click handler gets the row times 1000, so row 2 arrives as 2000.
        Manual().OnListClick(row * 1000, list->GetSafeHwnd().toLParam());
    }
    // Column 1 holds the value, column 0 the name. The code must be in the current list; a missing
    // one is not checked here.
    QString RowValue(int code)
    {
        KxListCtrl* list = Manual().GetList();
        return list->GetItemText(list->SeekIndexOfKey(std::uint64_t(code)), 1);
    }
    // Compares the beginning alone, so tests need not repeat whole message texts.
    int Messages(const QString& start) const
    {
        int n = 0;
        for (const QString& m : feedback.Messages())
            if (m.startsWith(start)) ++n;
        return n;
    }

    bool opened = false;
    KxDrawSheet* c = nullptr;
    kxsheetlisttest::SheetList sheetList;
    // Starting values for each test: manual page, layer ticked on the source page, colour and
    // weight not.
    KxStoredSettings settings{
        QStringLiteral("SelEditDialog"), {}, {{"PAGE", 1}, {"LAYER", 1}, {"COLOR", 0}, {"WEIGHT", 0}, {"PLANCOR", 0}}};
    KxRecordingFeedback feedback;
    KxTaskEndHost host;
    // Declared after the feedback and the host, so it would be destroyed before them even without
    // the reset in TearDown.
    std::unique_ptr<D> task;
};

TEST_F(KxSelEditDialogTest, TheHeaderCountsTheUnlockedElementsAndNamesTheKind)
{
    Put(a, Symbol(10.0, 0.2, 0.0, &tree));
    Put(a, Symbol(20.0, 0.2, 0.0, &tree));
    Put(a, Symbol(30.0, 0.2, 0.0, &tree), LockedLayer(a));
    // Four elements are selected, but the header counts 2: the locked symbol and the map image are
    // left out. The image does not turn the kind into a mixed one either.
    Put(a, kxseltest::Bare(kDrawWMS));
    D& t = Open(a);
    EXPECT_EQ(t.GetTaskID(), D::kTaskId);
    EXPECT_EQ(t.GetDlgItemText(D::kHeader), QStringLiteral("2 Zeichenelemente\nTyp 'Symbole (Punkte)'"));
    EXPECT_EQ(t.GetElementCount(), 4) << "the progress counts every selected element";
    EXPECT_EQ(Manual().GetList()->GetItemCount(), 3);
    EXPECT_EQ(Manual().GetList()->GetItemText(1, 0), QStringLiteral("Größe (mm)"));
    EXPECT_EQ(RowValue(6), QStringLiteral("2.000"));
    EXPECT_EQ(RowValue(7), QStringLiteral("Baum"));
    EXPECT_EQ(t.GetPlanCount(), 1) << "plans B and C have nothing selected";
}

TEST_F(KxSelEditDialogTest, TheViewsPropertyCommandStartsTheTaskOnItsSheet)
{
    Put(a, Symbol(10.0, 0.2, 0.0, &tree));
    Put(a, Symbol(20.0, 0.2, 0.0, &tree));
    OpenView(a);
    opened = true;
    // The command stores the dialog in the view and not in the fixture's task, so the type is
    // checked with a cast and the dialog has to be reset by hand at the end.
    view.ChangeProperties();
    ASSERT_NE(view.m_pTaskDialog, nullptr);
    EXPECT_EQ(view.m_pTaskDialog->GetTaskID(), D::kTaskId);
    auto* started = dynamic_cast<D*>(view.m_pTaskDialog.get());
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->GetSheet(), a);
    EXPECT_EQ(started->GetDetectedKind(), kDrawSymbol);
    view.m_pTaskDialog.reset();
}

TEST_F(KxSelEditDialogTest, WithNothingSelectedTheHeaderCountsZeroWithoutKind)
{
    D& t = Open(a);
    // An empty kind name means that nothing is selected; a mixed selection has a name of its own,
    // as a later test shows.
    EXPECT_EQ(t.GetDlgItemText(D::kHeader), QStringLiteral("0 Zeichenelemente\nTyp ''"));
    EXPECT_EQ(Manual().GetList()->GetItemCount(), 0);
}

TEST_F(KxSelEditDialogTest, AfterAnEditTickingAPlanWarnsAndRestoresTheGatheredValues)
{
    Put(a, Symbol(10.0, 0.2, 0.0, &tree));
    Put(b, Symbol(10.0, 0.2, 0.0, &tree));
    D& t = Open(a);
    SelectRow(6);
    // Cleared after the row is chosen, so the flag checked below can come from nothing but the
    // typed number.
    t.SetModified(0);
    // Setting the text is enough to run the edit handler: 4 mm becomes 4 * 10000 = 40000 without a
    // further call.
    Manual().SetDlgItemText(P1::kNumberEdit, QStringLiteral("4"));
    EXPECT_EQ(Manual().Values().symbolSize, 40000);
    EXPECT_EQ(t.IsModified(), 1);
    // Plan b holds the same size, so the gathered values do not change. The typed 40000 must be
    // dropped all the same, since the message announces the reset.
    Tick(b);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().back().startsWith(QStringLiteral("Durch Änderung der Planauswahl")));
    EXPECT_EQ(Manual().Values().symbolSize, 20000) << "the gathered size again, though plan B holds the same";
    EXPECT_EQ(RowValue(6), QStringLiteral("2.000"));
    EXPECT_EQ(t.IsModified(), 0);
    EXPECT_EQ(t.GetCheckedCount(), 2);
}

TEST_F(KxSelEditDialogTest, WithoutEditsTickingAnEqualPlanChangesNothing)
{
    Put(a, Symbol(10.0, 0.2, 0.0, &tree));
    Put(b, Symbol(10.0, 0.2, 0.0, &tree));
    D& t = Open(a);
    // The same tick as in the test before but without an edit: no question is asked and the header
    // count alone goes from 1 to 2.
    Tick(b);
    EXPECT_TRUE(feedback.Questions().empty());
    EXPECT_EQ(t.GetDlgItemText(D::kHeader), QStringLiteral("2 Zeichenelemente\nTyp 'Symbole (Punkte)'"));
}

TEST_F(KxSelEditDialogTest, APlanOfAnotherKindEmptiesTheListAndTheKindIsMixed)
{
    Put(a, Symbol(10.0, 0.2, 0.0, &tree));
    Put(c, Text(10.0, 0.25, 0.0, 90.0));
    D& t = Open(a);
    ASSERT_EQ(Manual().GetList()->GetItemCount(), 3);
    Tick(c);
    // Kind 0 stands for a mixed selection. Symbols and texts share no property rows, so the list
    // is emptied and hidden.
    EXPECT_EQ(t.GetDetectedKind(), 0);
    EXPECT_EQ(Manual().GetList()->GetItemCount(), 0);
    EXPECT_FALSE(Manual().GetList()->IsWindowVisible());
    EXPECT_EQ(t.GetDlgItemText(D::kHeader), QStringLiteral("2 Zeichenelemente\nTyp 'Verschieden'"));
    EXPECT_TRUE(feedback.Questions().empty()) << "no edits, no message";
}

TEST_F(KxSelEditDialogTest, TheTypedTextHeightIsStoredTimesTenThousandAndShownAsTyped)
{
    Put(a, Text(10.0, 0.25, 0.0, 80.0));
    // Height and slant both differ from the first text, so both rows start without a common value
    // and need a mode before they can be applied.
    Put(a, Text(20.0, 0.3, 0.0, 75.0));
    D& t = Open(a);
    EXPECT_EQ(RowValue(9), D::DiffersText());
    SelectRow(9);
    auto* mode = Manual().GetDlgItemAs<kxw::ComboBox>(P1::kModeBox);
    // Mode 1 gives the row a value. Setting the selection from code does not call the handler,
    // hence the call on the next line.
    mode->SetCurSel(1);
    Manual().OnModeSelected();
    EXPECT_EQ(Manual().GetDlgItemText(P1::kNumberEdit), QStringLiteral("2.000")) << "the default of a height";
    Manual().SetDlgItemText(P1::kNumberEdit, QStringLiteral("2.5"));
    EXPECT_EQ(Manual().Values().textHeight, 25000);
    // The row shows the text as typed, \"2.5\" and not \"2.500\"; the stored value is 2.5 * 10000.
    EXPECT_EQ(RowValue(9), QStringLiteral("2.5"));
    SelectRow(13);
    mode->SetCurSel(1);
    Manual().OnModeSelected();
    EXPECT_EQ(RowValue(13), QStringLiteral("90.000")) << "the default slant";
    t.OnOK();
    EXPECT_EQ(host.ended, 1);
    for (const tagDRAWDESC* e = a->GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawText) continue;
        EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(e)[KxDrawDesc::kTextHeight], 0.25);
        EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(e)[KxDrawDesc::kTextSlant], 90.0);
    }
}

TEST_F(KxSelEditDialogTest, AnchorDigitsOutsideTheAllowedSetAreRefused)
{
    Put(a, Text(10.0, 0.25, 0.0, 80.0));
    Open(a);
    SelectRow(10);
    // The vertical digit is the tens and the horizontal one the units. With the gathered anchor 11
    // the first edit gives 41, and typing 1 into the other field still gives 41, so there are two
    // refusals.
    Manual().SetDlgItemText(P1::kVerticalEdit, QStringLiteral("4"));
    Manual().SetDlgItemText(P1::kHorizontalEdit, QStringLiteral("1"));
    EXPECT_EQ(Messages(QStringLiteral("Nur die Ankerpositionen 11-13")), 2) << "41 is refused at each digit";
    EXPECT_EQ(Manual().Values().anchor, 11);
    // 21 is allowed, so the value leaves 11, which it had kept through both refusals.
    Manual().SetDlgItemText(P1::kVerticalEdit, QStringLiteral("2"));
    EXPECT_EQ(Manual().Values().anchor, 21);
    EXPECT_EQ(RowValue(10), QStringLiteral("21"));
}

TEST_F(KxSelEditDialogTest, OkWithoutAnyChangeEndsTheTaskAndWritesNothing)
{
    Put(a, Symbol(10.0, 0.2, 0.0, &tree));
    D& t = Open(a);
    t.OnOK();
    EXPECT_EQ(host.ended, 1);
    EXPECT_FALSE(a->CanUndo());
    EXPECT_TRUE(feedback.Questions().empty());
}

TEST_F(KxSelEditDialogTest, ValuesEqualToTheElementsGiveNothingDoneAndTheDialogStays)
{
    Put(a, Symbol(10.0, 0.2, 0.0, &tree));
    D& t = Open(a);
    SelectRow(6);
    // Typing the value already there still counts as an edit, so OK does not end at once as in the
    // test before. It applies, finds nothing to change and reports that.
    Manual().SetDlgItemText(P1::kNumberEdit, QStringLiteral("2.000"));
    t.OnOK();
    EXPECT_EQ(host.ended, 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().back().question.module, QStringLiteral("DrawEdit"));
    EXPECT_EQ(feedback.Questions().back().question.textId, 1004u);
    EXPECT_FALSE(a->CanUndo());
}

TEST_F(KxSelEditDialogTest, OnlyLockedElementsWithANewLayerGiveTheLockedMessage)
{
    Put(a, Symbol(10.0, 0.2, 0.0, &tree), LockedLayer(a));
    Put(a, Symbol(20.0, 0.2, 0.0, &tree));
    D& t = Open(a);
    // The dialog was opened with an unlocked symbol in the selection. Now the selection is
    // narrowed to the locked one, so that applying finds nothing it may write.
    a->ClearSelection();
    for (tagDRAWDESC* e = a->GetElements(); e; e = e->pNext)
        if (e->pLayer && e->pLayer->IsLocked()) a->SelectElement(e);
    auto* layers = Manual().GetDlgItemAs<kxw::ComboBox>(P1::kLayerBox);
    ASSERT_GT(layers->GetCount(), 1);
    layers->SetCurSel(0);
    // Choosing a layer marks the dialog as edited; without it OK would end the task before any
    // element was looked at.
    Manual().OnLayerSelected();
    t.OnOK();
    EXPECT_EQ(host.ended, 0);
    EXPECT_EQ(Messages(QStringLiteral("Gesperrte Zeichenelemente")), 1);
}

TEST_F(KxSelEditDialogTest, ThreeTickedPlansShareOneUndoIdAndOnePlanUsesZero)
{
    for (KxDrawSheet* s : {a, b, c})
        Put(s, Symbol(10.0, 0.2, 0.0, &tree));
    D& t = Open(a);
    Tick(b);
    Tick(c);
    SelectRow(6);
    Manual().SetDlgItemText(P1::kNumberEdit, QStringLiteral("3"));
    t.OnOK();
    EXPECT_EQ(host.ended, 1);
    // The id itself is chosen at run time, so the test asks that it is not 0 and that the other
    // two plans carry the same one.
    const std::uint64_t id = LastUndoId(a);
    EXPECT_NE(id, 0u);
    for (KxDrawSheet* s : {b, c})
        EXPECT_EQ(LastUndoId(s), id);
    for (KxDrawSheet* s : {a, b, c}) {
        for (const tagDRAWDESC* e = s->GetElements(); e; e = e->pNext) {
            if (e->nType != kDrawSymbol) continue;
            EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(e)[3], 0.3);
        }
    }

    // The second half needs a fresh task on the same view. It starts with plan a ticked alone,
    // although b and c still have selected symbols.
    task.reset();
    QCoreApplication::processEvents();
    host.ended = 0;
    D& single = Open(a);
    SelectRow(6);
    // The symbols now have 3 mm, so 5 makes a real change; otherwise no group would be recorded
    // and the id read below would be the old one.
    Manual().SetDlgItemText(P1::kNumberEdit, QStringLiteral("5"));
    single.OnOK();
    EXPECT_EQ(host.ended, 1);
    EXPECT_EQ(LastUndoId(a), 0u);
}

TEST_F(KxSelEditDialogTest, TheSourcePageIgnoresMapImagesAndCopiesOnlyTheCheckedRows)
{
    tagDRAWDESC* source = Put(b, Slope(10.0, 3.0, 0.25, &fence));
    KxDrawDesc::Slots(source)[0] = 2.5;
    tagDRAWDESC* wms = Put(b, kxseltest::Bare(kDrawWMS));
    // Source and map image must not be part of the selection to edit, so plan b is cleared and
    // plan a alone has something selected.
    b->ClearSelection();
    Put(a, Slope(10.0, 2.0, 0.5, &hedge));
    D& t = Open(a);
    t.PropertySheet().SetActivePageNo(KxSelEditSheet::kSource);
    ASSERT_EQ(t.PropertySheet().GetActivePageNo(), KxSelEditSheet::kSource);
    // Stands for a click in the drawing; the last argument is the element that was hit.
    t.CatchCoords(0.0, 0.0, 0.5, 1, nullptr, 0.0, wms);
    EXPECT_EQ(Source().Source().kind, -1) << "a map-service image is no source";
    EXPECT_TRUE(Source().GetDlgItem(KxSelEditPage2::kPrompt)->IsWindowVisible());
    t.CatchCoords(0.0, 0.0, 0.5, 1, nullptr, 0.0, source);
    ASSERT_EQ(Source().Source().kind, kDrawSlope);
    EXPECT_FALSE(Source().GetDlgItem(KxSelEditPage2::kPrompt)->IsWindowVisible());
    EXPECT_EQ(Source().GetDlgItemText(KxSelEditPage2::kKindText), QStringLiteral("Böschung"));
    KxListCtrl* list = Source().GetList();
    ASSERT_EQ(list->GetItemCount(), 5);
    EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("Zaun")) << "the slope's own line type";
    // Row 37 is the line type factor, 2.5 in the source. The other four rows stay unticked and
    // must leave the target as it is.
    list->SetCheck(list->SeekIndexOfKey(37), 1);
    // The layer is ticked by the stored setting, so it has to be switched off to copy the one row
    // alone.
    Source().CheckDlgButton(KxSelEditPage2::kLayerCheck, 0);
    t.OnOK();
    EXPECT_EQ(host.ended, 1);
    for (const tagDRAWDESC* e = a->GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawSlope) continue;
        EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(e)[0], 2.5) << "the checked line-type factor";
        EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(e)[1], 2.0) << "spacing not checked";
        EXPECT_EQ(e->pResource, &hedge) << "line type not checked";
    }
}

TEST_F(KxSelEditDialogTest, ATextSourceOffersNoWeight)
{
    tagDRAWDESC* text = Put(b, Text(10.0, 0.25, 0.0, 90.0));
    Put(a, Text(20.0, 0.25, 0.0, 90.0));
    D& t = Open(a);
    t.PropertySheet().SetActivePageNo(KxSelEditSheet::kSource);
    t.CatchCoords(0.0, 0.0, 0.5, 1, nullptr, 0.0, text);
    // Matches the apply step, where texts keep their weight byte: a text has no weight to give, so
    // the box cannot be ticked.
    EXPECT_EQ(Source().GetDlgItemText(KxSelEditPage2::kWeightText), QStringLiteral("Automatisch"));
    EXPECT_FALSE(Source().GetDlgItem(KxSelEditPage2::kWeightCheck)->IsWindowEnabled());
}

TEST_F(KxSelEditDialogTest, ARowSetBackToDifferingKeepsItsValueButIsNotApplied)
{
    Put(a, Symbol(10.0, 0.2, 0.0, &tree));
    D& t = Open(a);
    SelectRow(6);
    Manual().SetDlgItemText(P1::kNumberEdit, QStringLiteral("4"));
    auto* mode = Manual().GetDlgItemAs<kxw::ComboBox>(P1::kModeBox);
    // Mode 0 takes the row out of what OK applies but leaves the typed 40000 on the page. The
    // value alone therefore does not tell whether a row is applied; AppliedRows does.
    mode->SetCurSel(0);
    Manual().OnModeSelected();
    EXPECT_EQ(RowValue(6), D::DiffersText());
    EXPECT_EQ(Manual().Values().symbolSize, 40000) << "the typed value stays on the page";
    EXPECT_FALSE(Manual().GetDlgItem(P1::kNumberEdit)->IsWindowVisible());
    EXPECT_EQ(Manual().AppliedRows(), (std::vector<int>{5, 7}));
    // Rows 5 and 7 still hold the gathered values, so the run changes nothing and the dialog stays
    // open.
    t.OnOK();
    EXPECT_EQ(host.ended, 0) << "nothing else differs: the dialog stays";
    for (const tagDRAWDESC* e = a->GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawSymbol) continue;
        EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(e)[3], 0.2);
    }
}

TEST_F(KxSelEditDialogTest, ChoosingTheBackgroundColourModeFillsTheNextRow)
{
    Put(a, Text(10.0, 0.25, 0.0, 80.0));
    Open(a);
    SelectRow(31);
    auto* backgrounds = Manual().GetDlgItemAs<kxw::ComboBox>(P1::kBackgroundBox);
    ASSERT_TRUE(backgrounds->IsWindowVisible());
    // Choosing entry 2 in row 31 also fills row 39, which the test never edits itself.
    backgrounds->SetCurSel(2);
    Manual().OnBackgroundSelected();
    EXPECT_EQ(RowValue(31), QStringLiteral("Hintergrundfarbe"));
    EXPECT_EQ(RowValue(39), QStringLiteral("RGB(255,255,255)")) << "the white background of the drawings";
    SelectRow(39);
    kxw::Wnd* swatch = Manual().GetDlgItem(P1::kBackColorSwatch);
    EXPECT_TRUE(swatch->IsWindowVisible());
    EXPECT_FALSE(swatch->IsWindowEnabled()) << "the background colour comes from the drawing";
}

TEST_F(KxSelEditDialogTest, ImagesDisableTheColourModeAndMixedSelectionsHideTheList)
{
    Put(a, Image(0.5, 0.0, -1.0, -1.0));
    Put(b, Polyline(1.0, &fence));
    D& t = Open(a);
    EXPECT_FALSE(Manual().GetDlgItem(P1::kColorModeBox)->IsWindowEnabled());
    EXPECT_EQ(Manual().GetDlgItemAs<kxw::ComboBox>(P1::kWeightBox)->GetLBText(0), QStringLiteral("Automatisch"));
    EXPECT_TRUE(Manual().GetDlgItem(P1::kModeBox)->IsWindowVisible());
    // A polyline joins the image, so the kind is mixed: the row editor disappears and the colour
    // mode, blocked for images alone, can be used again.
    Tick(b);
    EXPECT_EQ(t.GetDetectedKind(), 0);
    EXPECT_FALSE(Manual().GetDlgItem(P1::kModeBox)->IsWindowVisible());
    EXPECT_TRUE(Manual().GetDlgItem(P1::kColorModeBox)->IsWindowEnabled());
}

TEST_F(KxSelEditDialogTest, APlanCheckThatChangesTheValuesForgetsThePickedSource)
{
    tagDRAWDESC* source = Put(c, Symbol(50.0, 0.5, 0.0, &shaft));
    c->ClearSelection();
    Put(a, Symbol(10.0, 0.2, 0.0, &tree));
    // The size differs from plan a's 0.2, so ticking this plan changes the gathered values. That
    // change is what makes the source page drop its pick.
    Put(b, Symbol(10.0, 0.3, 0.0, &tree));
    D& t = Open(a);
    t.PropertySheet().SetActivePageNo(KxSelEditSheet::kSource);
    t.CatchCoords(0.0, 0.0, 0.5, 1, nullptr, 0.0, source);
    ASSERT_EQ(Source().Source().kind, kDrawSymbol);
    t.CatchCoords(0.0, 0.0, 0.5, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(Source().Source().element, source) << "a click on empty space keeps the source";
    Tick(b);
    EXPECT_EQ(Source().Source().kind, -1);
    EXPECT_TRUE(Source().GetDlgItem(KxSelEditPage2::kPrompt)->IsWindowVisible());
}

TEST_F(KxSelEditDialogTest, AChosenLayerGoesOntoEverySelectedElement)
{
    KxLayer* target = AddLayer(a, QStringLiteral("ZIEL"), 0);
    Put(a, Polyline(1.0, &fence));
    Put(a, Polyline(2.0, &hedge), AddLayer(a, QStringLiteral("ALT"), 0));
    D& t = Open(a);
    auto* layers = Manual().GetDlgItemAs<kxw::ComboBox>(P1::kLayerBox);
    // The entry for differing layers stands at the end of the list, after the real layers.
    EXPECT_EQ(layers->GetCurSel(), layers->GetCount() - 1) << "two layers: \"Verschiedene Layer\"";
    EXPECT_EQ(layers->GetLBText(layers->GetCount() - 1), QStringLiteral("Verschiedene Layer"));
    // Looked up by name, so the test does not depend on the order of the layers in the box.
    const int ziel = layers->FindStringExact(-1, QStringLiteral("ZIEL"));
    ASSERT_GE(ziel, 0);
    layers->SetCurSel(ziel);
    Manual().OnLayerSelected();
    t.OnOK();
    EXPECT_EQ(host.ended, 1);
    int lines = 0;
    for (const tagDRAWDESC* e = a->GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawPolyline || KxDrawDesc::Slots(e)[0] != 10.0) continue;
        EXPECT_EQ(e->pLayer, target);
        ++lines;
    }
    // The loop above skips whatever does not match its filter, so the count makes sure that both
    // polylines were really checked.
    EXPECT_EQ(lines, 2);
}

TEST_F(KxSelEditDialogTest, TheLineTypeOfTheLayerIsPreviewedAsAHatch)
{
    // Without a line type of its own the polyline takes the one of its layer, and the row shows
    // that instead of a name.
    Put(a, Polyline(1.0, nullptr));
    D& t = Open(a);
    t.ShowWindow(kxm::SW_SHOW);
    QCoreApplication::processEvents();
    SelectRow(15);
    EXPECT_EQ(RowValue(15), QStringLiteral("Von Layer"));
    kxw::Wnd* preview = Manual().GetDlgItem(P1::kLineTypePreview);
    ASSERT_TRUE(preview->IsWindowVisible());
    // The picture is taken of the whole page, so the preview's screen rectangle has to be turned
    // into page coordinates before its pixels are read.
    const QRect area = Manual().ScreenToClient(preview->GetWindowRect());
    const QImage picture = Manual().GetWidget()->grab().toImage();
    int dark = 0;
    int light = 0;
    // Both loops leave out one pixel at each edge, so a frame is not counted as hatch lines.
    // QRect's bottom and right are the last pixels inside, hence the < in the tests.
    for (int y = area.top() + 1; y < area.bottom(); ++y)
        for (int x = area.left() + 1; x < area.right(); ++x)
            (qGray(picture.pixel(x, y)) < 128 ? dark : light) += 1;
    EXPECT_GT(dark, 0) << "hatch lines in the contrast colour";
    EXPECT_GT(light, dark) << "on the white background";
}

TEST_F(KxSelEditDialogTest, WhileTheLineTypeListIsOpenItsSelectionIsShownLive)
{
    Put(a, Polyline(1.0, &fence));
    Open(a);
    SelectRow(15);
    auto* box = Manual().GetDlgItemAs<kxw::ComboBox>(P1::kLineTypeBox);
    ASSERT_GE(box->GetCount(), 1);
    EXPECT_EQ(RowValue(15), QStringLiteral("Zaun"));
    Manual().OnStyleListOpened();
    // No selection handler is called here; the timer alone has to notice the new entry. Calling
    // OnTimer directly saves the test from waiting.
    box->SetCurSel(0);
    Manual().OnTimer(P1::kListTimer);
    EXPECT_EQ(RowValue(15), QStringLiteral("Von Layer")) << "the open list's selection is applied";
    EXPECT_EQ(Manual().Values().lineType, nullptr);
    EXPECT_EQ(task->IsModified(), 1);
    Manual().OnStyleListClosed();
    EXPECT_EQ(RowValue(15), QStringLiteral("Von Layer"));
}

TEST_F(KxSelEditDialogTest, TheLineTypeHighlightedInTheOpenListIsShownAndDroppedWhenClosedWithoutAPick)
{
    Put(a, Polyline(1.0, &fence));
    Open(a);
    SelectRow(15);
    auto* box = Manual().GetDlgItemAs<kxw::ComboBox>(P1::kLineTypeBox);
    ASSERT_GE(box->GetCount(), 2);
    const int chosen = box->GetCurSel();
    // Takes an entry other than the chosen one, so that showing the highlight and showing the
    // choice give different texts.
    const int other = chosen == 0 ? 1 : 0;
    // Entry 0 is "Von Layer", the others are the line types by name.
    const auto shown = [box](int entry) { return entry == 0 ? QStringLiteral("Von Layer") : box->GetLBText(entry); };
    auto* combo = qobject_cast<QComboBox*>(box->GetWidget());
    ASSERT_NE(combo, nullptr);
    Manual().OnStyleListOpened();
    combo->showPopup();
    ASSERT_TRUE(box->GetDroppedState());
    // Moving the current index of the popup's view highlights an entry without changing the combo
    // box's own index, as the arrow keys or the mouse do in an open list.
    combo->view()->setCurrentIndex(combo->model()->index(other, 0));  // highlighted, not chosen
    Manual().OnTimer(P1::kListTimer);
    EXPECT_EQ(RowValue(15), shown(other)) << "the highlighted line type is shown";
    EXPECT_EQ(box->GetCurSel(), chosen) << "highlighting picks nothing";
    combo->hidePopup();
    // Lets queued events run, so that the closing of the popup has been handled before the row is
    // read again.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(RowValue(15), shown(chosen)) << "closed without a pick: the chosen one again";
}

/// With an application, so that the settings are read and written (and given back after the test).
class KxSelEditDialogSettingsTest : public KxSelEditDialogTest
{
protected:
    void SetUp() override
    {
        // The application must exist before the base SetUp resets the settings, and TearDown keeps
        // it until the base class has restored them.
        app = std::make_unique<KxProjectTestApp>();
        KxSelEditDialogTest::SetUp();
    }
    void TearDown() override
    {
        KxSelEditDialogTest::TearDown();
        app.reset();
    }
    std::unique_ptr<KxProjectTestApp> app;
};

TEST_F(KxSelEditDialogSettingsTest, OkStoresThePageItAppliedAndTheNextTaskOpensOnIt)
{
    tagDRAWDESC* source = Put(b, Symbol(50.0, 0.5, 0.0, &shaft));
    b->ClearSelection();
    Put(a, Symbol(10.0, 0.2, 0.0, &tree));
    D& t = Open(a);
    EXPECT_EQ(t.PropertySheet().GetActivePageNo(), KxSelEditSheet::kManual);
    t.PropertySheet().SetActivePageNo(KxSelEditSheet::kSource);
    t.CatchCoords(0.0, 0.0, 0.5, 1, nullptr, 0.0, source);
    KxListCtrl* list = Source().GetList();
    // Row 7 is the symbol itself. The size row stays unticked, so the target must keep 0.2
    // although the source has 0.5.
    list->SetCheck(list->SeekIndexOfKey(7), 1);
    t.OnOK();
    ASSERT_EQ(host.ended, 1);
    for (const tagDRAWDESC* e = a->GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawSymbol) continue;
        EXPECT_EQ(e->pResource, &shaft);
        EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(e)[3], 0.2) << "the size row was not ticked";
    }
    // 2 is the source page, the one that was open at OK; the fixture had started with 1.
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("PAGE")), 2);
    task.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(Open(a).PropertySheet().GetActivePageNo(), KxSelEditSheet::kSource);
}

TEST_F(KxSelEditDialogTest, OkOnTheSourcePageBeforeAnyPick)
{
    Put(a, Symbol(10.0, 0.2, 0.0, &tree));
    D& t = Open(a);
    t.PropertySheet().SetActivePageNo(KxSelEditSheet::kSource);
    t.OnOK();
    EXPECT_EQ(host.ended, 1) << "nothing edited: ends as with cancel";
    EXPECT_TRUE(feedback.Questions().empty());

    task.reset();
    QCoreApplication::processEvents();
    host.ended = 0;
    D& edited = Open(a);
    SelectRow(6);
    Manual().SetDlgItemText(P1::kNumberEdit, QStringLiteral("4"));
    // The edit was made on the manual page, but OK applies the page that is open. The source page
    // has no pick, so nothing is written, and because of the edit the task does not simply end.
    edited.PropertySheet().SetActivePageNo(KxSelEditSheet::kSource);
    edited.OnOK();
    EXPECT_EQ(host.ended, 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().back().question.textId, 1004u);
}
} // namespace kxseleditdialogtest
