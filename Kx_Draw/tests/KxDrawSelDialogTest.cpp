// The selection by properties as the user meets it: a click on a text with its own colour fills type "Textelemente",
// colour "Individuell" and the eleven ticked text rows, and OK selects exactly the texts that
// tests/data/byprops/byprops_oracle.py finds (the records of layer A of texts.txt) and ends the task; the same
// element clicked again changes nothing; OK that changes nothing says so ("DrawSel", 11315) and stays; an anchor of
// 20 answers 11324 and keeps the last allowed one; removing also takes elements on hidden layers; a plan ticked with
// a new element type adds the type to 11312, and unticking the only plan with a selection falls back to adding.

#include "selection/ui/KxDrawSelDialog.h"

#include "KxDrawViewTestSupport.h"
#include "KxTestEnv.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxAreaElement.h"
#include "engine/KxDrawDialogLink.h"
#include "engine/ui/KxSheetTasks.h"
#include "engine/ui/KxSheetView.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxCtrl.h"
#include "platform/KxFormat.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QWidget>
#include <map>

namespace kxdrawseldialogtest
{
using D = KxDrawSelDialog;

// The tests drive the dialog by calling its handlers (CatchCoords, OnListClick, OnOK) and read
// back its controls, its criteria and the plans' selection. Plan A starts with the loaded texts;
// plan B gets its elements from the tests that need them.
class KxDrawSelDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        a = AddSheet(QStringLiteral("A"));
        b = AddSheet(QStringLiteral("B"));
        layer = kxviewtest::ViewLayer(a);
        ASSERT_NE(layer, nullptr);
        // A failed ASSERT in LoadTexts leaves only LoadTexts, so SetUp still runs on. GoogleTest
        // then skips the test body but calls TearDown all the same.
        LoadTexts();
        ASSERT_TRUE(listParent.Create(new QWidget));
        ASSERT_TRUE(sheetList.CreateView(&listParent, 1));
        doc.AddView(&sheetList);
        sheetList.OnInitialUpdate();
        if (KxDrawData* data = a->GetData()) {
            // Kept so that TearDown can put it back. Mode 1 opens the dialog for adding and 0 for
            // removing, whereas the dialog's own GetMode counts the other way round: 0 is adding,
            // 1 removing.
            selectMode = data->GetSelectMode();
            data->SetSelectMode(1);
        }
    }
    void TearDown() override
    {
        // The dialog goes first, and queued events are then handled while the view, the plans and
        // the layer it worked on still exist.
        task.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // A test may have hidden the layer, so it is made visible again before the selection is
        // cleared.
        layer->SetVisible(1);
        for (KxDrawSheet* s : {a, b})
            s->ClearSelection();
        if (KxDrawData* data = a->GetData()) data->SetSelectMode(selectMode);
        // The list view is a member of this class and is destroyed before the members of the base
        // class, so the document has to let go of it here.
        doc.RemoveView(&sheetList);
        KxPlanViewTest::TearDown();
    }

    /// The texts of layer A of texts.txt on plan A (the view layer), by name.
    void LoadTexts()
    {
        QFile file(kxtest::DataPath(QStringLiteral("byprops/texts.txt")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            // Blank lines and lines that start with # carry no record.
            if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
            const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
            // A record has 15 fields: name, layer, pen, two coordinates, then the ten text
            // properties in the order in which they are read below. A new column in the data file
            // has to change this number and the indices together.
            ASSERT_EQ(f.size(), 15);
            // Texts of other layers are dropped here and get neither an element nor an entry in
            // the map, so the expected names must come from layer A only.
            if (f[1] != u"A") continue;
            tagDRAWDESC* e = kxseltest::Text(f[3].toDouble(), f[4].toDouble(), 2);
            double* d = KxDrawDesc::Slots(e);
            // The pen is the one field written in hexadecimal; the other numbers are decimal.
            e->dwPen = f[2].toUInt(nullptr, 16);
            d[KxDrawDesc::kTextAngle] = f[5].toDouble();
            d[KxDrawDesc::kTextHeight] = f[6].toDouble();
            e->nInfo = f[7].toUInt();
            KxDrawDesc::SetFontCode(e, f[8].toUInt());
            d[KxDrawDesc::kTextSlant] = f[9].toDouble();
            d[KxDrawDesc::kTextWidth] = f[10].toDouble();
            d[KxDrawDesc::kTextBackMode] = f[11].toDouble();
            d[KxDrawDesc::kTextBackColor] = f[12].toDouble();
            d[KxDrawDesc::kTextRefFlag] = f[13].toDouble();
            d[KxDrawDesc::kTextRefGap] = f[14].toDouble();
            e->pLayer = layer;
            a->AddElement(e, 0);
            // The name must be unique in the file: a second text of the same name would replace
            // the first in the map while both stayed on the plan, and SelectedTexts would then see
            // only the later one.
            texts[f[0]] = e;
        }
    }

    static QStringList Expected()
    {
        QFile file(kxtest::DataPath(QStringLiteral("byprops/texts_expected.txt")));
        // EXPECT instead of ASSERT, because a fatal assertion returns without a value and so works
        // only in void functions. If the file can't be opened, the test fails and goes on with an
        // empty list.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        // simplified() turns line breaks and runs of blanks into single blanks, so the names may
        // stand on one line or on several. Sorting is by string, T10 before T2, and SelectedTexts
        // sorts the same way, so that the two lists can be compared directly.
        QStringList names = QString::fromUtf8(file.readAll()).simplified().split(u' ', Qt::SkipEmptyParts);
        names.sort();
        return names;
    }

    // Asks plan A about the loaded texts only. A selected polyline, symbol or image doesn't show
    // up here, which is why tests also compare GetSelectedCount.
    QStringList SelectedTexts() const
    {
        QStringList names;
        for (const auto& [name, e] : texts)
            if (a->IsSelectedElement(e)) names << name;
        names.sort();
        return names;
    }

    // Shows the plan in the view before the task starts on it. The reference stays valid until
    // task is reset or replaced by a second Open; callers check GetSafeHwnd before they use the
    // dialog.
    D& Open(KxDrawSheet* start)
    {
        OpenView(start);
        task = D::Start(&view, start, feedback);
        return *task;
    }

    // The text of the chosen entry. A missing box and a box without a choice both give an empty
    // string, so comparing with a real entry fails in either case instead of reading index -1.
    QString ComboText(unsigned id) const
    {
        auto* box = task->GetDlgItemAs<kxw::ComboBox>(id);
        return box && box->GetCurSel() >= 0 ? box->GetLBText(box->GetCurSel()) : QString();
    }

    // Hands over the element that was hit, so the coordinates don't matter here. The 1 is the
    // event the dialog takes as a click; the test with events 3 and 0 shows that those are passed
    // over.
    void Click(tagDRAWDESC* e) { task->CatchCoords(0.0, 0.0, 0.1, 1, nullptr, 0.0, e); }

    KxDrawSheet* a = nullptr;
    KxDrawSheet* b = nullptr;
    KxLayer* layer = nullptr;
    std::map<QString, tagDRAWDESC*> texts;
    int selectMode = 1;
    kxw::Wnd listParent;
    KxSheetView sheetList;
    KxRecordingFeedback feedback;
    kxw::RecordingBeep beep;
    // Declared last and therefore destroyed first, before the feedback object that was handed to
    // the dialog.
    std::unique_ptr<D> task;
};

TEST_F(KxDrawSelDialogTest, AClickOnATextFillsTheCriteriaAndOkSelectsWhatTheOracleFinds)
{
    D& t = Open(a);
    ASSERT_TRUE(t.GetSafeHwnd());
    EXPECT_EQ(t.GetTaskID(), D::kTaskId);
    EXPECT_EQ(t.GetWindowText(), QStringLiteral("Auswahl nach Eigenschaften"));
    EXPECT_EQ(ComboText(D::kTypeBox), QStringLiteral("Alle"));

    Click(texts[QStringLiteral("T1")]);
    EXPECT_EQ(t.GetClickedElement(), texts[QStringLiteral("T1")]);
    EXPECT_EQ(ComboText(D::kTypeBox), QStringLiteral("Textelemente"));
    EXPECT_EQ(ComboText(D::kColourBox), QStringLiteral("Individuell"));
    EXPECT_EQ(ComboText(D::kWeightBox), QStringLiteral("Alle"));
    KxListCtrl& rows = *t.GetPropertyList();
    // The list shows the properties of the chosen type, and its row numbers are used as fixed
    // indices in the other tests: 0 is the rotation, 2 the anchor, 7 the background and 8 its
    // colour.
    ASSERT_EQ(rows.GetItemCount(), 11);
    const QStringList labels{"Drehung (°)",
                             "Texthöhe (mm)",
                             "Ankerposition",
                             "Zusatz",
                             "Schrift",
                             "Neigung (°)",
                             "Dehnungsfaktor",
                             "Hintergrund transparent",
                             "Hintergrundfarbe",
                             "Zuordnungslinie zeichnen",
                             "Symbole freistellen"};
    for (int row = 0; row < 11; ++row) {
        EXPECT_EQ(rows.GetItemText(row, 0), labels[row]);
        EXPECT_EQ(rows.GetCheck(row), 1) << row;
    }
    // Values taken from an element are shown with three decimals. A value typed by the user
    // appears in the row as it was typed, as the next test shows with "45".
    EXPECT_EQ(rows.GetItemText(0, 1), QStringLiteral("30.000"));
    EXPECT_EQ(rows.GetItemText(1, 1), QStringLiteral("2.500"));
    EXPECT_EQ(rows.GetItemText(8, 1), QStringLiteral("RGB(255,255,255)"));
    // The click also makes the first row current, so the edit box and its label already show the
    // rotation without a click into the list.
    EXPECT_EQ(t.GetDlgItemText(int(D::kAngleEdit)), QStringLiteral("30.000"));
    EXPECT_EQ(t.GetDlgItemText(int(D::kPropertyLabel)), QStringLiteral("Drehung (°)"));
    int ticked = 0;
    // GetCheck gives 1 for a ticked layer, so the sum is the number of ticked layers. It has to be
    // 1, since the click narrows the layers to the one that T1 lies on.
    for (int i = 0; i < t.LayerBox().GetCount(); ++i)
        ticked += t.LayerBox().GetCheck(i);
    EXPECT_EQ(ticked, 1);

    t.OnOK();
    EXPECT_EQ(SelectedTexts(), Expected());
    // Compares the whole count as well, because a wrongly selected element that isn't in the texts
    // map would go unnoticed in the name list.
    EXPECT_EQ(a->GetSelectedCount(nullptr, 0, 0), Expected().size());
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(a->GetData()->GetSelectMode(), 1);
}

TEST_F(KxDrawSelDialogTest, TheSameElementClickedAgainKeepsTheEditedCriteria)
{
    D& t = Open(a);
    ASSERT_TRUE(t.GetSafeHwnd());
    Click(texts[QStringLiteral("T1")]);
    t.SetDlgItemText(int(D::kAngleEdit), QStringLiteral("45"));
    // Numeric criteria are addressed by a property key, not by the row: the rotation is key 8 but
    // stands in row 0.
    EXPECT_EQ(t.Criteria().GetNumber(8), 45.0);
    EXPECT_EQ(t.GetPropertyList()->GetItemText(0, 1), QStringLiteral("45"));
    // The second click on T1 must not read the element again, or the typed 45 would fall back to
    // T1's own 30.
    Click(texts[QStringLiteral("T1")]);
    EXPECT_EQ(t.Criteria().GetNumber(8), 45.0);
    // A different element does refill the criteria. T2 is also rotated by about 30, so the value
    // moves from 45 back to 30 and shows that the edit was replaced.
    Click(texts[QStringLiteral("T2")]);
    EXPECT_NEAR(t.Criteria().GetNumber(8), 30.0, 1e-7);
}

TEST_F(KxDrawSelDialogTest, OkThatChangesNothingSaysSoAndStays)
{
    D& t = Open(a);
    ASSERT_TRUE(t.GetSafeHwnd());
    Click(texts[QStringLiteral("T1")]);
    // Relies on no text of the data file being rotated by 77, so that the criteria match nothing
    // and the selection stays as it is.
    t.SetDlgItemText(int(D::kAngleEdit), QStringLiteral("77"));
    t.OnOK();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("DrawSel"));
    EXPECT_EQ(feedback.Questions()[0].question.textId, D::kNothingChangedText);
    EXPECT_TRUE(t.GetSafeHwnd());
    // The mode buttons are back and the progress bar is hidden, so the dialog can be used again
    // after the run without effect.
    EXPECT_TRUE(t.GetDlgItem(int(D::kAddMode))->IsWindowVisible());
    EXPECT_FALSE(t.GetDlgItem(int(D::kProgress))->IsWindowVisible());
    EXPECT_EQ(a->GetSelectedCount(nullptr, 0, 0), 0);
}

TEST_F(KxDrawSelDialogTest, AnAnchorOf20AnswersTheMessageAndKeepsTheLastAllowedAnchor)
{
    D& t = Open(a);
    ASSERT_TRUE(t.GetSafeHwnd());
    Click(texts[QStringLiteral("T1")]);
    KxListCtrl& rows = *t.GetPropertyList();
    // Choosing the row doesn't bring up its edit fields here; the test calls the click handler
    // itself, with the handle of the list as the sender.
    rows.SetCurSel(2);
    t.OnListClick(0, rows.GetSafeHwnd().toLParam());
    ASSERT_EQ(t.GetCurrentKey(), 10u);
    EXPECT_TRUE(t.GetDlgItem(int(D::kAnchorTens))->IsWindowVisible());
    EXPECT_FALSE(t.GetDlgItem(int(D::kAngleEdit))->IsWindowVisible());
    // The anchor is edited as two digits that together give one number, tens times 10 plus units:
    // T1's 11 appears as 1 and 1.
    EXPECT_EQ(t.GetDlgItemText(int(D::kAnchorTens)), QStringLiteral("1"));
    EXPECT_EQ(t.GetDlgItemText(int(D::kAnchorUnits)), QStringLiteral("1"));

    // The order of the edits matters. Units 0 turns 11 into 10, which is allowed; tens 2 would
    // then make 20, which is refused, so criterion and row keep 10 although the fields read 2 and
    // 0.
    t.SetDlgItemText(int(D::kAnchorUnits), QStringLiteral("0"));
    EXPECT_EQ(t.Criteria().GetNumber(10), 10.0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    t.SetDlgItemText(int(D::kAnchorTens), QStringLiteral("2"));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, D::kAnchorText);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("DrawSel"));
    EXPECT_EQ(t.Criteria().GetNumber(10), 10.0);
    EXPECT_EQ(rows.GetItemText(2, 1), QStringLiteral("10"));
    // The fields still hold the refused tens digit, so units 3 gives 23 at once. That is allowed
    // and adds no second message.
    t.SetDlgItemText(int(D::kAnchorUnits), QStringLiteral("3"));
    EXPECT_EQ(t.Criteria().GetNumber(10), 23.0);
    EXPECT_EQ(feedback.Questions().size(), 1);
}

TEST_F(KxDrawSelDialogTest, RemovingAlsoTakesSelectedElementsOnHiddenLayers)
{
    // The texts are selected before the dialog opens, since removing is offered only when a ticked
    // plan has a selection.
    for (const auto& [name, e] : texts)
        a->SelectElement(e);
    a->GetData()->SetSelectMode(0);
    D& t = Open(a);
    ASSERT_TRUE(t.GetSafeHwnd());
    EXPECT_EQ(t.GetMode(), 1);
    // Hidden only after the dialog was opened, so the layer was still visible when the dialog was
    // filled. Nothing was clicked either, so the type is still "Alle" and the texts go whatever
    // their properties are.
    layer->SetVisible(0);
    t.OnOK();
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(SelectedTexts(), QStringList());
    EXPECT_EQ(a->GetData()->GetSelectMode(), 0);
}

TEST_F(KxDrawSelDialogTest, APlanTickedWithANewTypeAddsItAndUntickingTheSelectionFallsBackToAdding)
{
    tagDRAWDESC* symbol = KxDrawBase::AllocElement(kDrawSymbol, 0);
    KxDrawDesc::Slots(symbol)[3] = 0.18;
    symbol->pLayer = layer;
    b->AddElement(symbol, 0);
    // This is the only selection on the two plans, so whether removing is possible depends on plan
    // B being ticked.
    b->SelectElement(symbol);
    D& t = Open(a);
    ASSERT_TRUE(t.GetSafeHwnd());
    auto* types = t.GetDlgItemAs<kxw::ComboBox>(D::kTypeBox);
    // "Alle" and one entry for each type that occurs on the ticked plan. This file puts only texts
    // on plan A here; the polylines come with the plan.
    ASSERT_EQ(types->GetCount(), 3);
    EXPECT_EQ(types->GetLBText(1), QStringLiteral("Polylinien"));
    EXPECT_EQ(types->GetLBText(2), QStringLiteral("Textelemente"));
    EXPECT_FALSE(t.GetDlgItem(int(D::kRemoveMode))->IsWindowEnabled());

    KxListCtrl& plans = *t.GetPlanList();
    ASSERT_EQ(plans.GetItemText(t.GetPlanIndex(b), 1), QStringLiteral("+"));
    plans.SetCheck(t.GetPlanIndex(b), 1);
    ASSERT_EQ(types->GetCount(), 4);
    // The new type is inserted between the others and moves "Textelemente" from index 2 to 3. Code
    // that looks for a type should therefore go by the item data and not by the position.
    EXPECT_EQ(types->GetLBText(2), QStringLiteral("Symbole (Punkte)"));
    EXPECT_EQ(types->GetItemData(2), kDrawSymbol);
    EXPECT_TRUE(t.GetDlgItem(int(D::kRemoveMode))->IsWindowEnabled());

    // Removing has to be chosen before plan B is unticked, otherwise there would be nothing to
    // fall back from and no beep.
    t.CheckRadioButton(int(D::kAddMode), int(D::kRemoveMode), int(D::kRemoveMode));
    plans.SetCheck(t.GetPlanIndex(b), 0);
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONEXCLAMATION});
    EXPECT_EQ(t.GetMode(), 0);
    EXPECT_EQ(t.IsDlgButtonChecked(int(D::kAddMode)), 1);
    EXPECT_FALSE(t.GetDlgItem(int(D::kRemoveMode))->IsWindowEnabled());
    EXPECT_EQ(types->GetCount(), 3);
}
} // namespace kxdrawseldialogtest

namespace kxdrawseldialogtest
{
TEST_F(KxDrawSelDialogTest, ThePlanViewsCommandStartsTheTask)
{
    OpenView(a);
    KxSheetTaskCall call;
    call.view = &view;
    call.sheet = a;
    call.feedback = &feedback;
    std::unique_ptr<KxDrawDialogLink> started = KxSheetTasks::Start(D::kTaskId, call);
    // The registry returns the general link type; the cast proves that this task id leads to the
    // selection dialog.
    auto* dialog = dynamic_cast<D*>(started.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTaskID(), D::kTaskId);
    EXPECT_FALSE(KxSheetTasks::EndsItsOwnTask(D::kTaskId));
    // This dialog isn't held in the fixture's task, so TearDown can't close it. It is closed here
    // and its queued events are handled while the view is still open.
    started.reset();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

TEST_F(KxDrawSelDialogTest, TheTransparencyRowOffersTheOccurringValuesAndSelectsByIt)
{
    // Two images on plan A: one drawn at 40 % opacity, one opaque.
    tagDRAWDESC* images[2] = {};
    // The two images differ only in slot 0 and in the opacity in slot 8, so the criterion that
    // tells them apart below is the transparency.
    for (int i = 0; i < 2; ++i) {
        tagDRAWDESC* image = kxseltest::Bare(kDrawImage);
        double* d = KxDrawDesc::Slots(image);
        d[0] = 5.0 + i;
        d[2] = 1.0;
        d[4] = d[5] = -1.0;
        d[8] = i == 0 ? 0.4 : 1.0;
        image->pLayer = layer;
        a->AddElement(image, 0);
        images[i] = image;
    }
    D& t = Open(a);
    ASSERT_TRUE(t.GetSafeHwnd());
    Click(images[0]);
    EXPECT_EQ(ComboText(D::kTypeBox), QStringLiteral("Bilder"));
    KxListCtrl& rows = *t.GetPropertyList();
    ASSERT_EQ(rows.GetItemCount(), 5);
    EXPECT_EQ(rows.GetItemText(4, 0), QStringLiteral("Transparenz"));
    EXPECT_EQ(rows.GetItemText(4, 1), QStringLiteral("Ja"));
    rows.SetCurSel(4);
    t.OnListClick(0, rows.GetSafeHwnd().toLParam());
    // The transparency has a flag box of its own, separate from the one for the fixed position, so
    // both rows can keep their values side by side. It offers two entries because one image is
    // transparent and the other is not.
    ASSERT_EQ(t.GetCurrentKey(), 34u);
    auto* flags = t.GetDlgItemAs<kxw::ComboBox>(D::kFlagBox2);
    ASSERT_TRUE(flags->IsWindowVisible());
    ASSERT_EQ(flags->GetCount(), 2);
    EXPECT_EQ(ComboText(D::kFlagBox2), QStringLiteral("Ja"));
    // The fixed-position row keeps its own box with the one value that occurs.
    EXPECT_EQ(t.GetDlgItemAs<kxw::ComboBox>(D::kFlagBox)->GetCount(), 1);

    // SetCurSel is followed by an explicit call of the handler, which carries the choice into the
    // criterion and the row.
    flags->SetCurSel(0);
    t.OnFlag2Chosen();
    EXPECT_EQ(rows.GetItemText(4, 1), QStringLiteral("Nein"));
    t.OnOK();
    // The clicked image only supplied the criteria. After the change to "Nein" it no longer meets
    // them itself, and the opaque one is selected instead.
    EXPECT_FALSE(a->IsSelectedElement(images[0]));
    EXPECT_TRUE(a->IsSelectedElement(images[1]));
    EXPECT_EQ(a->GetSelectedCount(nullptr, 0, 0), 1);
}

TEST_F(KxDrawSelDialogTest, TheValueBoxesOfferOnlyTheValuesThatOccur)
{
    // Backgrounds on plan A: colour (0), transparent (T11) and, here, the layer table's background (T2).
    KxDrawDesc::Slots(texts[QStringLiteral("T2")])[KxDrawDesc::kTextBackMode] = 2.0;
    D& t = Open(a);
    ASSERT_TRUE(t.GetSafeHwnd());
    auto* types = t.GetDlgItemAs<kxw::ComboBox>(D::kTypeBox);
    // No polyline has gaps: the gaps box offers "Nein" alone, and it became the criterion.
    types->SetCurSel(1);
    t.OnTypeChanged();
    ASSERT_EQ(t.GetPropertyList()->GetItemCount(), 3);
    auto* flags = t.GetDlgItemAs<kxw::ComboBox>(D::kFlagBox);
    ASSERT_EQ(flags->GetCount(), 1);
    EXPECT_EQ(flags->GetLBText(0), QStringLiteral("Nein"));
    EXPECT_TRUE(t.GetDlgItem(int(D::kLineTypeBox))->IsWindowVisible());
    // The line weight can be chosen for polylines but not for texts, which is checked again after
    // the click on T1.
    EXPECT_TRUE(t.GetDlgItem(int(D::kWeightBox))->IsWindowEnabled());

    Click(texts[QStringLiteral("T1")]);
    auto* backgrounds = t.GetDlgItemAs<kxw::ComboBox>(D::kBackgroundBox);
    ASSERT_EQ(backgrounds->GetCount(), 3);
    EXPECT_EQ(backgrounds->GetLBText(2), QStringLiteral("Hintergrund"));
    EXPECT_FALSE(t.GetDlgItem(int(D::kWeightBox))->IsWindowEnabled());

    KxListCtrl& rows = *t.GetPropertyList();
    // Makes a row current and runs its click handler, so that the controls for this property are
    // shown or updated.
    const auto choose = [&](int row) {
        rows.SetCurSel(row);
        t.OnListClick(0, rows.GetSafeHwnd().toLParam());
    };
    choose(7);
    ASSERT_EQ(t.GetCurrentKey(), 31u);
    EXPECT_TRUE(backgrounds->IsWindowVisible());
    backgrounds->SetCurSel(2);
    t.OnBackgroundChosen();
    EXPECT_EQ(rows.GetItemText(7, 1), QStringLiteral("Hintergrund"));
    // With the layer table's background chosen, the colour row shows that colour instead of the
    // text's own. The lowest byte is red, then green, then blue.
    const std::uint32_t bk = a->GetLayers()->GetBkColor();
    EXPECT_EQ(rows.GetItemText(8, 1), kxw::Format(QStringLiteral("RGB(%d,%d,%d)"), int(bk & 0xFF),
                                                  int((bk >> 8) & 0xFF), int((bk >> 16) & 0xFF)));
    choose(8);
    kxw::Wnd* swatch = t.GetDlgItem(int(D::kBackColourSwatch));
    EXPECT_TRUE(swatch->IsWindowVisible());
    // The colour is now given by the layer table, so the swatch shows it but can't be used to
    // choose another.
    EXPECT_FALSE(swatch->IsWindowEnabled());

    choose(7);
    // Entry 1 is the transparent background. It has no colour, so the swatch disappears from row
    // 8.
    backgrounds->SetCurSel(1);
    t.OnBackgroundChosen();
    choose(8);
    EXPECT_FALSE(swatch->IsWindowVisible());
    // Once the kind of background is no longer a criterion it doesn't restrict the colour row
    // either, and the swatch is back and can be used.
    rows.SetCheck(7, 0);
    choose(8);
    EXPECT_TRUE(swatch->IsWindowVisible());
    EXPECT_TRUE(swatch->IsWindowEnabled());
}
} // namespace kxdrawseldialogtest

namespace kxdrawseldialogtest
{
TEST_F(KxDrawSelDialogTest, AClickWithoutElementFindsTheNearestOneAndOtherEventsArePassedOver)
{
    tagDRAWDESC* symbol = KxDrawBase::AllocElement(kDrawSymbol, 0);
    double* d = KxDrawDesc::Slots(symbol);
    d[0] = 50.0;
    d[1] = 40.0;
    d[3] = 0.18;
    d[4] = 45.0;
    symbol->pLayer = layer;
    // With this pen the symbol has neither a colour nor a weight of its own, so both boxes read
    // "Von Layer" after the click.
    symbol->dwPen = 0x20000000u;
    a->AddElement(symbol, 0);
    D& t = Open(a);
    ASSERT_TRUE(t.GetSafeHwnd());
    // Near enough to the symbol to hit it, so only the event numbers 3 and 0 can be the reason
    // that nothing is taken.
    t.CatchCoords(50.05, 40.0, 0.5, 3, nullptr, 0.0, nullptr);
    t.CatchCoords(50.05, 40.0, 0.5, 0, nullptr, 0.0, nullptr);
    EXPECT_EQ(t.GetClickedElement(), nullptr);
    // A real click, but with no element within the catch distance of 0.5. Element and criteria
    // stay as they were.
    t.CatchCoords(90.0, 45.0, 0.5, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(t.GetClickedElement(), nullptr);
    EXPECT_EQ(ComboText(D::kTypeBox), QStringLiteral("Alle"));

    // The click lies 0.05 beside the symbol at (50, 40), within the distance of 0.5, so the dialog
    // finds the element by itself.
    t.CatchCoords(50.05, 40.0, 0.5, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(t.GetClickedElement(), symbol);
    EXPECT_EQ(ComboText(D::kTypeBox), QStringLiteral("Symbole (Punkte)"));
    EXPECT_EQ(ComboText(D::kColourBox), QStringLiteral("Von Layer"));
    EXPECT_EQ(ComboText(D::kWeightBox), QStringLiteral("Von Layer"));
    ASSERT_EQ(t.GetPropertyList()->GetItemCount(), 3);
    // The 0.18 of slot 3 is shown multiplied by ten.
    EXPECT_EQ(t.GetPropertyList()->GetItemText(1, 1), QStringLiteral("1.800"));
    t.OnOK();
    EXPECT_TRUE(a->IsSelectedElement(symbol));
    EXPECT_EQ(a->GetSelectedCount(nullptr, 0, 0), 1);
}
} // namespace kxdrawseldialogtest

namespace kxdrawseldialogtest
{
TEST_F(KxDrawSelDialogTest, TheColourSwatchShowsTheClickedOwnColourAgainstTheBackground)
{
    D& t = Open(a);
    ASSERT_TRUE(t.GetSafeHwnd());
    // There is no own colour to show before the click, so the swatch is still hidden.
    EXPECT_FALSE(t.GetDlgItem(int(D::kColourSwatch))->IsWindowVisible());
    Click(texts[QStringLiteral("T1")]);
    kxw::Wnd* swatch = t.GetDlgItem(int(D::kColourSwatch));
    ASSERT_TRUE(swatch->IsWindowVisible());
    const QImage image = t.GetWidget()->grab().toImage();
    // The grabbed image starts at the dialog's upper left corner, so the swatch's screen rectangle
    // has to be converted into dialog coordinates before pixels are read.
    const QRect area = t.ScreenToClient(swatch->GetWindowRect());
    const std::uint32_t background = a->GetLayers()->GetBkColor();
    // Own red (COLORREF 0x0000FF) in the contrast colour inside, the background at the rim.
    const std::uint32_t inner = KxLayer::GetContrast(0x0000FFu, background);
    const QRgb centre = image.pixel(area.center());
    EXPECT_EQ(qRed(centre), int(inner & 0xFF));
    EXPECT_EQ(qGreen(centre), int((inner >> 8) & 0xFF));
    EXPECT_EQ(qBlue(centre), int((inner >> 16) & 0xFF));
    const QRgb rim = image.pixel(area.left() + 1, area.center().y());
    EXPECT_EQ(qRed(rim), int(background & 0xFF));
    EXPECT_EQ(qBlue(rim), int((background >> 16) & 0xFF));
}
} // namespace kxdrawseldialogtest

namespace kxdrawseldialogtest
{
TEST_F(KxDrawSelDialogTest, SwitchingTypesKeepsTheCriteriaAndTickingAPlanTakesTheFirstValuesAgain)
{
    tagDRAWDESC* area = kxseltest::Line({{0, 0}, {2, 0}, {2, 5}, {0, 5}, {0, 0}}, kDrawArea);
    KxAreaRecord record;
    record.patternAngle = -250.0;
    KxAreaElement::Write(area, record);
    area->pLayer = layer;
    a->AddElement(area, 0);
    tagDRAWDESC* gapped = kxseltest::Line({{1, 1}, {3, 1}});
    // Slot 3 gives this polyline gaps. It lies on plan B, so "Ja" can't occur among the polylines
    // until B is ticked.
    KxDrawDesc::Slots(gapped)[3] = 0.5;
    gapped->pLayer = layer;
    b->AddElement(gapped, 0);

    D& t = Open(a);
    ASSERT_TRUE(t.GetSafeHwnd());
    auto* types = t.GetDlgItemAs<kxw::ComboBox>(D::kTypeBox);
    auto* flags = t.GetDlgItemAs<kxw::ComboBox>(D::kFlagBox);
    // Looks the type up by its item data because positions shift with the types that occur. If the
    // type isn't there, the choice stays as it was and the handler still runs.
    const auto showType = [&](std::int64_t type) {
        for (int i = 0; i < types->GetCount(); ++i)
            if (types->GetItemData(i) == type) types->SetCurSel(i);
        t.OnTypeChanged();
    };
    showType(kDrawPolyline);
    KxListCtrl& rows = *t.GetPropertyList();
    rows.SetCurSel(1);
    t.OnListClick(0, rows.GetSafeHwnd().toLParam());
    ASSERT_EQ(t.GetCurrentKey(), 17u);
    t.SetDlgItemText(int(D::kDecimalEdit), QStringLiteral("2.5"));
    EXPECT_EQ(t.Criteria().GetNumber(17), 2.5);

    // The areas' pattern rotation is referred to the longest side everywhere: "Ja" alone.
    showType(kDrawArea);
    ASSERT_EQ(flags->GetCount(), 1);
    EXPECT_EQ(flags->GetLBText(0), QStringLiteral("Ja"));
    EXPECT_EQ(t.Criteria().GetNumber(25), 1.0);
    showType(kDrawPolyline);
    EXPECT_EQ(t.Criteria().GetNumber(17), 2.5);
    // The row is built anew from the stored number when the type comes back, hence "2.500" where
    // "2.5" was typed.
    EXPECT_EQ(rows.GetItemText(1, 1), QStringLiteral("2.500"));
    ASSERT_EQ(flags->GetCount(), 1);
    EXPECT_EQ(flags->GetLBText(0), QStringLiteral("Nein"));

    // Sets the gaps criterion to "Ja" behind the box's back, so that the reset to the first value
    // can be seen: ticking plan B refills the box with "Nein" and "Ja", and the criterion becomes
    // 0. The typed 2.5 isn't bound to a list of occurring values and stays.
    t.Criteria().SetNumber(18, 1.0);
    t.GetPlanList()->SetCheck(t.GetPlanIndex(b), 1);
    EXPECT_EQ(ComboText(D::kTypeBox), QStringLiteral("Polylinien"));
    ASSERT_EQ(flags->GetCount(), 2);
    EXPECT_EQ(t.Criteria().GetNumber(18), 0.0);
    EXPECT_EQ(t.Criteria().GetNumber(17), 2.5);
}
} // namespace kxdrawseldialogtest

namespace kxdrawseldialogtest
{
TEST_F(KxDrawSelDialogTest, AClickIntoASwatchChoosesTheOwnOrTheBackgroundColour)
{
    kxw::test::ModalDriver modal;
    QList<std::uint32_t> offered;
    // Answers exactly two colour dialogs, the first with 0x123456 and the second with 0x00AA00,
    // and notes the colour each one was opened with.
    modal.onFileDialog(
        [&](kxw::FileDialogRecord& record) {
            EXPECT_EQ(record.kind, kxw::FileDialogRecord::Kind::Colour);
            offered << record.colour;
            record.colour = offered.size() == 1 ? 0x123456u : 0x00AA00u;
            record.accepted = true;
            return true;
        },
        2);
    D& t = Open(a);
    ASSERT_TRUE(t.GetSafeHwnd());
    Click(texts[QStringLiteral("T1")]);
    const auto clickInto = [&](unsigned id) {
        // The button message goes to the dialog itself, at the centre of the swatch in dialog
        // coordinates, since it is the dialog that works out which swatch was hit.
        const QPoint at = t.ScreenToClient(t.GetDlgItem(int(id))->GetWindowRect()).center();
        t.SendMessage(kxm::WM_LBUTTONDOWN, 0, kxw::MakeLParam(at.x(), at.y()));
    };
    clickInto(D::kColourSwatch);
    EXPECT_EQ(t.Criteria().m_nColor, 0x123456u);

    KxListCtrl& rows = *t.GetPropertyList();
    rows.SetCurSel(8);
    t.OnListClick(0, rows.GetSafeHwnd().toLParam());
    ASSERT_EQ(t.GetCurrentKey(), 35u);
    clickInto(D::kBackColourSwatch);
    EXPECT_EQ(t.Criteria().GetNumber(35), double(0x00AA00u));
    // In 0x00AA00 the low byte is red (0), the middle one green (0xAA = 170) and the high one blue
    // (0).
    EXPECT_EQ(rows.GetItemText(8, 1), QStringLiteral("RGB(0,170,0)"));
    // Each dialog started with the current criterion: T1's own red, then its white background.
    EXPECT_EQ(offered, (QList<std::uint32_t>{0x0000FFu, 0xFFFFFFu}));
}
} // namespace kxdrawseldialogtest

namespace kxdrawseldialogtest
{
TEST_F(KxDrawSelDialogTest, TheSymbolCriterionFollowsTheItemHighlightedInTheOpenList)
{
    // Created before the dialog, so that the dialog's list timer runs on this clock and moves only
    // with Advance.
    kxw::ManualClock clock;
    KxSymbols* symbols = a->GetSymbols();
    ASSERT_NE(symbols, nullptr);
    KxSymbol* first = symbols->GetSymbol(1);
    KxSymbol* second = symbols->GetSymbol(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    for (KxSymbol* symbol : {first, second}) {
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, 0);
        KxDrawDesc::Slots(e)[3] = 0.18;
        e->pResource = symbol;
        e->pLayer = layer;
        a->AddElement(e, 0);
    }
    D& t = Open(a);
    ASSERT_TRUE(t.GetSafeHwnd());
    t.ShowWindow(kxm::SW_SHOW);
    QCoreApplication::processEvents();
    auto* types = t.GetDlgItemAs<kxw::ComboBox>(D::kTypeBox);
    for (int i = 0; i < types->GetCount(); ++i)
        if (types->GetItemData(i) == kDrawSymbol) types->SetCurSel(i);
    t.OnTypeChanged();
    KxListCtrl& rows = *t.GetPropertyList();
    rows.SetCurSel(2);
    t.OnListClick(0, rows.GetSafeHwnd().toLParam());
    ASSERT_EQ(t.GetCurrentKey(), 7u);
    auto* box = t.GetDlgItemAs<kxw::ComboBox>(D::kSymbolBox);
    ASSERT_EQ(box->GetCount(), 2);
    const int chosen = box->GetCurSel();
    ASSERT_GE(chosen, 0);
    void* chosenSymbol = t.Criteria().GetPointer(7);
    // The item data carries the symbol's address as an integer, and the criterion with key 7 holds
    // the same address.
    EXPECT_EQ(chosenSymbol, reinterpret_cast<void*>(static_cast<std::intptr_t>(box->GetItemData(chosen))));

    auto* combo = qobject_cast<QComboBox*>(box->GetWidget());
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    ASSERT_TRUE(box->GetDroppedState());
    const int other = chosen == 0 ? 1 : 0;
    // Only moves the highlight within the open list; the combo box's own current entry remains the
    // chosen one.
    combo->view()->setCurrentIndex(combo->model()->index(other, 0));
    // The highlight alone changes nothing yet. The dialog looks at the open list when its timer
    // fires, so the criterion follows after one interval.
    EXPECT_EQ(t.Criteria().GetPointer(7), chosenSymbol);
    clock.Advance(D::kListTimerMs);
    EXPECT_EQ(t.Criteria().GetPointer(7), reinterpret_cast<void*>(static_cast<std::intptr_t>(box->GetItemData(other))));
    EXPECT_EQ(rows.GetItemText(2, 1), box->GetLBText(other));

    combo->hidePopup();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(box->GetDroppedState());
    // The list was closed without a choice, so the criterion returns from the highlighted symbol
    // to the one still chosen in the box, and the timer has stopped.
    EXPECT_EQ(t.Criteria().GetPointer(7), chosenSymbol);
    EXPECT_EQ(clock.ActiveTimers(), 0);
}
} // namespace kxdrawseldialogtest

namespace kxdrawseldialogtest
{
TEST_F(KxDrawSelDialogTest, OkSelectsOnEveryTickedPlanAndLeavesTheOthers)
{
    KxDrawSheet* c = AddSheet(QStringLiteral("C"));
    const auto copyOfT1 = [&](KxDrawSheet* sheet) {
        tagDRAWDESC* copy = KxDrawBase::CopyElement(texts[QStringLiteral("T1")], 0);
        sheet->AddElement(copy, 0);
        return copy;
    };
    // Plans B and C get the same copy of T1, so only the tick in the plan list can make the
    // difference between them.
    tagDRAWDESC* onB = copyOfT1(b);
    tagDRAWDESC* onC = copyOfT1(c);
    D& t = Open(a);
    ASSERT_TRUE(t.GetSafeHwnd());
    t.GetPlanList()->SetCheck(t.GetPlanIndex(b), 1);
    Click(texts[QStringLiteral("T1")]);
    t.OnOK();
    EXPECT_EQ(SelectedTexts(), Expected());
    EXPECT_TRUE(b->IsSelectedElement(onB));
    EXPECT_EQ(b->GetSelectedCount(nullptr, 0, 0), 1);
    EXPECT_FALSE(c->IsSelectedElement(onC));
    // TearDown clears the selection of plans A and B only, so this test looks after its third plan
    // itself.
    c->ClearSelection();
}
} // namespace kxdrawseldialogtest
