// The symbol element task on a plan view: opening on a symbol fills name, code and attributes; OK without a change
// leaves the sheet and its undo memory alone; a new symbol is appended in one undo step with its name alone, its
// size in centimetres and its rotation referred to the plan; rotations are shown against the world on a turned
// plan; a take-over changes only the rows ticked; a locked symbol is refused with its message; the attributes typed
// on the second tab go into the text; the preview follows the entry highlighted in the open symbol list.

#include "elements/ui/KxEditSymbolDialog.h"

#include "KxDrawViewTestSupport.h"
#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxSymbolElement.h"
#include "engine/KxImportedProperties.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxPointInfosDecision.h"
#include "objects/KxSymbols.h"
#include "objects/ui/KxObjectAttributesPage.h"
#include "platform/KxCtrl.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <cmath>
#include <numbers>

namespace kxsymboldialogtest
{
using D = KxEditSymbolDialog;

class KxSymbolDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        view.SetElementFeedback(&feedback);
    }
    void TearDown() override
    {
        EndTask();
        view.SetElementFeedback(nullptr);
        if (sheet) sheet->ClearSelection();
        KxPlanViewTest::TearDown();
    }

    /// A sheet of 100 x 50 cm at 1 : 500 whose x axis points `turn` degrees counter-clockwise from east, shown in
    /// the view, with a visible layer "SYMBOLE" as the current item.
    void OpenSheet(double turn)
    {
        const double s = 100.0 / 500;
        const double a = turn * std::numbers::pi / 180.0;
        const double params[8] = {0.0,   0.0, s * std::cos(a), -s * std::sin(a), s * std::sin(a), s * std::cos(a),
                                  100.0, 50.0};
        KxDrawSheet* made = doc.StartSheet(params, 0, kSheetSitePlan, QStringLiteral("A"), -1);
        kxviewtest::RedLine(made, {{0.1, 0.1}, {0.1, 0.1}});
        doc.EndSheet();
        sheet = doc.GetSheet(doc.GetSheetCount(-1) - 1);
        OpenView(sheet);
        auto own = std::make_unique<KxLayer>(QStringLiteral("SYMBOLE"), 0);
        own->SetVisible(1);
        KxLayers* layers = sheet->GetLayers();
        layer = layers->GetLayer(layers->AddLayer(std::move(own), -1), 0);
        KxDrawData* data = sheet->GetData();
        data->SortItems(1);
        data->SetCurrentItem(data->GetItemOfLayer(layer), 0, KxFeedback::Silent());
    }
    /// A symbol on the layer, in the sheet without undo.
    tagDRAWDESC* PlaceSymbol(const QString& text, double rotation)
    {
        KxSymbolElement::Values values;
        values.x = 40.0;
        values.y = 20.0;
        values.sizeMm = 3.0;
        values.rotation = rotation;
        values.symbol = sheet->GetSymbols()->GetSymbol(QStringLiteral("1"), 0);
        tagDRAWDESC* e = KxSymbolElement::Build(nullptr, values, &text);
        e->pLayer = layer;
        e->dwPen = KxLayer::kPenInfo;
        sheet->AddElement(e, 0);
        return e;
    }
    D* Task() const { return dynamic_cast<D*>(view.GetTaskDialog()); }
    /// Cancels the running task and lets the view delete it.
    void EndTask()
    {
        if (auto* task = dynamic_cast<KxDrawDialog*>(view.GetTaskDialog())) task->OnCancel();
        Settle();
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
    KxLayer* layer = nullptr;
};

TEST_F(KxSymbolDialogTest, EditingFillsNameCodeAndAttributesAndAnUnchangedOkWritesNothing)
{
    OpenSheet(0.0);
    tagDRAWDESC* symbol = PlaceSymbol(QStringLiteral("P1|C|a|b|c"), 10.0);
    const std::uint64_t changes = sheet->GetChangeCount();
    const std::int64_t undo = sheet->GetUndoEventCount();
    ASSERT_EQ(view.EditElement(symbol, 0.0, 0.0, 0), 1);
    D* task = Task();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskID(), D::kTaskId);
    EXPECT_EQ(task->GetTextParts().name, QStringLiteral("P1"));
    EXPECT_EQ(task->GetTextParts().code, QStringLiteral("C"));
    EXPECT_EQ(task->GetTextParts().attributes, QStringLiteral("a|b|c"));
    EXPECT_EQ(task->GetDlgItemText(D::kPointName), QStringLiteral("P1"));
    EXPECT_EQ(task->GetDlgItemText(D::kSize), QStringLiteral("3.000"));

    task->OnOK();
    Settle();
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    EXPECT_EQ(sheet->GetChangeCount(), changes);
    EXPECT_EQ(sheet->GetUndoEventCount(), undo);
    EXPECT_EQ(sheet->GetLastElement(), symbol);
    EXPECT_EQ(KxSymbolElement::TextOf(symbol), QStringLiteral("P1|C|a|b|c"));
}

// A new symbol named only: the name alone, 2 mm as 0.2 cm, appended after the last element as one undo step that
// takes it out again.
TEST_F(KxSymbolDialogTest, NewSymbolWithANameOnlyIsAppendedInOneUndoStep)
{
    OpenSheet(0.0);
    tagDRAWDESC* last = sheet->GetLastElement();
    const std::int64_t undo = sheet->GetUndoEventCount();
    ASSERT_EQ(view.NewSymbol(nullptr, 30.0, 15.0, 1), 1);
    D* task = Task();
    ASSERT_NE(task, nullptr);
    task->SetDlgItemText(D::kPointName, QStringLiteral("P1"));
    task->SetDlgItemText(D::kSize, QStringLiteral("2"));
    task->OnOK();
    Settle();
    tagDRAWDESC* made = sheet->GetLastElement();
    ASSERT_NE(made, last);
    EXPECT_EQ(sheet->GetPrevOfElement(made), last);
    EXPECT_EQ(made->nType, unsigned(kDrawSymbol));
    EXPECT_EQ(KxSymbolElement::TextOf(made), QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(made)[3], 0.2);
    EXPECT_NEAR(KxDrawDesc::Slots(made)[0], 30.0, 1e-4);
    EXPECT_NEAR(KxDrawDesc::Slots(made)[1], 15.0, 1e-4);
    EXPECT_EQ(made->pLayer, layer);
    EXPECT_EQ(sheet->GetUndoEventCount(), undo + 1);
    EXPECT_EQ(sheet->IsLocked(), 0);
    sheet->EditUndo(nullptr, nullptr);
    EXPECT_EQ(sheet->GetLastElement(), last);
}

// On a plan turned by 30 degrees a stored 10 shows 340.000; typing 360 stores 30, and with plan coordinates 0.
TEST_F(KxSymbolDialogTest, RotationIsShownAgainstTheWorldOnATurnedPlan)
{
    OpenSheet(30.0);
    ASSERT_NEAR(sheet->GetPlanAngle(100.0), 30.0, 1e-6);
    const struct
    {
        int planCoordinates;
        double stored;
    } cases[] = {{0, 30.0}, {1, 0.0}};
    for (const auto& c : cases) {
        tagDRAWDESC* symbol = PlaceSymbol(QStringLiteral("P7"), 10.0);
        ASSERT_EQ(view.EditElement(symbol, 0.0, 0.0, 0), 1);
        D* task = Task();
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->GetDlgItemText(D::kRotation), QStringLiteral("340.000"));
        if (c.planCoordinates) {
            task->CheckDlgButton(KxDrawDialog::kPlanCorCheck, 1);
            task->OnPlanCoordinates();
            EXPECT_EQ(task->GetDlgItemText(D::kRotation), QStringLiteral("10.000"));
        }
        task->SetDlgItemText(D::kRotation, QStringLiteral("360"));
        task->OnOK();
        Settle();
        tagDRAWDESC* stored = sheet->GetLastElement();
        EXPECT_NEAR(KxDrawDesc::Slots(stored)[4], c.stored, 1e-6) << c.planCoordinates;
        if (KxDrawData* data = sheet->GetData()) data->SetPlanCoor(0);
    }
}

// Each row taken over changes its own value and nothing else.
TEST_F(KxSymbolDialogTest, TakeOverChangesOnlyTheRowTaken)
{
    OpenSheet(0.0);
    KxImportedProperties source;
    source.m_dSrcSymbolAngle = 45.0;
    source.m_dSrcSymbolSize = 7.5;
    const struct
    {
        int key;
        double size;
        double rotation;
    } cases[] = {{6, 7.5, 10.0}, {5, 3.0, 45.0}, {99, 3.0, 10.0}};
    for (const auto& c : cases) {
        tagDRAWDESC* symbol = PlaceSymbol(QStringLiteral("P2"), 10.0);
        ASSERT_EQ(view.EditElement(symbol, 0.0, 0.0, 0), 1);
        D* task = Task();
        ASSERT_NE(task, nullptr);
        task->TakeImportedValue(c.key, source);
        EXPECT_DOUBLE_EQ(task->GetSize(), c.size) << c.key;
        EXPECT_NEAR(task->GetRotation(), c.rotation, 1e-6) << c.key;
        EXPECT_EQ(task->GetDlgItemText(D::kSize), QString::number(c.size, 'f', 3)) << c.key;
        const double* d = KxDrawDesc::Slots(task->GetWorkingElement());
        EXPECT_DOUBLE_EQ(d[3], c.size / 10.0) << c.key;
        EXPECT_NEAR(d[4], c.rotation, 1e-6) << c.key;
        EndTask();
    }
}

// A click with the size field focused sizes the symbol: 1 cm from the insertion point gives 20 mm.
TEST_F(KxSymbolDialogTest, SizeClickGivesTwentyTimesTheDistance)
{
    OpenSheet(0.0);
    ASSERT_EQ(view.NewSymbol(nullptr, 30.0, 15.0, 1), 1);
    D* task = Task();
    ASSERT_NE(task, nullptr);
    task->CatchCoords(30.0, 15.0, 0.1, 1, nullptr, 0.0, nullptr);
    task->CatchCoords(30.0, 15.0, 0.1, 2, nullptr, 0.0, nullptr);
    task->ShowWindow(kxm::SW_SHOW);
    task->GetWidget()->activateWindow();
    QCoreApplication::processEvents();
    task->GetDlgItem(D::kSize)->SetFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(task->GetClickMode(), 20);
    task->CatchCoords(30.6, 15.8, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_NEAR(task->GetSize(), 20.0, 1e-9);
    EXPECT_EQ(task->GetDlgItemText(D::kSize), QStringLiteral("20.000"));
}

// "Objektart...": the type chosen for the point gives the code written between name and attributes and the
// description shown; a choice that is cancelled changes nothing.
TEST_F(KxSymbolDialogTest, ObjectTypeChosenGoesIntoTheText)
{
    OpenSheet(0.0);
    KxObjectType* type = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("SCHACHT"), 1, 1);
    ASSERT_NE(type, nullptr);
    type->SetDescription(QStringLiteral("Schachtdeckel"));
    tagDRAWDESC* symbol = PlaceSymbol(QStringLiteral("P4||DN 600"), 0.0);
    ASSERT_EQ(view.EditElement(symbol, 0.0, 0.0, 0), 1);
    D* task = Task();
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(task->GetDescription().isEmpty());

    feedback.DecideWith([](KxDecision&) { return false; });
    task->OnObjectType();
    EXPECT_TRUE(task->GetTextParts().code.isEmpty());

    QString asked;
    feedback.DecideWith([type, &asked](KxDecision& decision) {
        auto& infos = static_cast<KxPointInfosDecision&>(decision);
        asked = infos.GetText();
        infos.type = type;
        return true;
    });
    task->OnObjectType();
    EXPECT_EQ(asked, QStringLiteral("P4"));
    EXPECT_EQ(task->GetDlgItemText(D::kDescription), type->GetDescription());
    EXPECT_FALSE(type->GetDescription().isEmpty());
    task->OnOK();
    Settle();
    EXPECT_EQ(KxSymbolElement::TextOf(sheet->GetLastElement()), QStringLiteral("P4|SCHACHT|DN 600"));
}

// The frame beside the symbol box shows the chosen symbol on the layers' background.
TEST_F(KxSymbolDialogTest, PreviewFrameShowsTheChosenSymbol)
{
    OpenSheet(0.0);
    tagDRAWDESC* symbol = PlaceSymbol(QStringLiteral("P5"), 0.0);
    ASSERT_EQ(view.EditElement(symbol, 0.0, 0.0, 0), 1);
    D* task = Task();
    ASSERT_NE(task, nullptr);
    task->ShowWindow(kxm::SW_SHOW);
    QCoreApplication::processEvents();
    const QImage face = task->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const kxw::Wnd* frame = task->GetDlgItem(D::kPreview);
    ASSERT_NE(frame, nullptr);
    const QRect area = task->ScreenToClient(frame->GetWindowRect());
    ASSERT_FALSE(area.isEmpty());
    const QRgb background = kxw::ColorFromRef(sheet->GetLayers()->GetBkColor()).rgb();
    int backgroundPixels = 0;
    int symbolPixels = 0;
    for (int y = area.top() + 2; y < area.bottom() - 1; ++y)
        for (int x = area.left() + 2; x < area.right() - 1; ++x)
            (face.pixel(x, y) == background ? backgroundPixels : symbolPixels)++;
    EXPECT_GT(backgroundPixels, 0);
    EXPECT_GT(symbolPixels, 0);
}

// The second tab holds the point's attributes, one row a slot; a value typed there goes into the text on OK (without
// an object code as two separators), and a click in the view shows the first tab again.
TEST_F(KxSymbolDialogTest, AttributesTypedOnTheSecondTabGoIntoTheText)
{
    OpenSheet(0.0);
    const struct
    {
        const char* text;
        int slot;
        const char* value;
        const char* written;
    } cases[] = {{"P1|C|a|b|c", 1, "x", "P1|C|a|x|c"}, {"P9", 0, "v", "P9||v"}};
    for (const auto& c : cases) {
        tagDRAWDESC* symbol = PlaceSymbol(QString::fromUtf8(c.text), 0.0);
        ASSERT_EQ(view.EditElement(symbol, 0.0, 0.0, 0), 1);
        D* task = Task();
        ASSERT_NE(task, nullptr);
        auto* tabs = task->GetDlgItemAs<kxw::TabCtrl>(KxDialog::kTabCtrlId);
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->GetItemCount(), 2);
        EXPECT_EQ(tabs->GetItemText(0), QStringLiteral("Darstellung"));
        KxObjectAttributesPage* page = task->GetAttributesPage();
        ASSERT_NE(page, nullptr);
        KxListCtrl& list = *page->GetList();
        const QStringList parts = QString::fromUtf8(c.text).split(u'|');
        for (int slot = 0; slot + 2 < parts.size(); ++slot)
            EXPECT_EQ(list.GetItemText(slot, 1), parts[slot + 2]) << c.text;

        task->ShowWindow(kxm::SW_SHOW);
        QCoreApplication::processEvents();
        tabs->UserSelect(1);
        EXPECT_EQ(tabs->GetCurSel(), 1);
        EXPECT_TRUE(page->IsWindowVisible());
        list.SetCurSel(c.slot);
        list.SetItemText(c.slot, 1, QString::fromUtf8(c.value));
        page->SendMessage(kxm::ListChanged, kxw::ListChange{kxw::ListChange::Changed}.encode(), 0);
        task->CatchCoords(40.0, 20.0, 0.1, 1, nullptr, 0.0, nullptr);
        EXPECT_EQ(tabs->GetCurSel(), 0) << c.text;
        EXPECT_FALSE(page->IsWindowVisible()) << c.text;

        task->OnOK();
        Settle();
        EXPECT_EQ(KxSymbolElement::TextOf(sheet->GetLastElement()), QString::fromUtf8(c.written)) << c.text;
    }
}

// While the symbol list is open the preview follows the highlighted entry at the timer's beat, not before; closing
// the list without a pick takes the chosen entry again and stops the timer.
TEST_F(KxSymbolDialogTest, PreviewFollowsTheHighlightedEntryWhileTheListIsOpen)
{
    kxw::ManualClock clock;
    OpenSheet(0.0);
    tagDRAWDESC* symbol = PlaceSymbol(QStringLiteral("P6"), 0.0);
    ASSERT_EQ(view.EditElement(symbol, 0.0, 0.0, 0), 1);
    D* task = Task();
    ASSERT_NE(task, nullptr);
    task->ShowWindow(kxm::SW_SHOW);
    QCoreApplication::processEvents();
    auto* box = task->GetDlgItemAs<kxw::ComboBox>(D::kSymbolBox);
    ASSERT_NE(box, nullptr);
    ASSERT_GE(box->GetCount(), 2);
    const QString chosen = task->GetSymbolName();
    ASSERT_EQ(box->GetLBText(box->GetCurSel()), chosen);
    const int chosenEntry = box->GetCurSel();
    const int other = chosenEntry == 0 ? 1 : 0;
    const QString highlighted = box->GetLBText(other);
    KxSymbols* symbols = sheet->GetSymbols();
    const KxSymbol* symbolOf[] = {symbols->GetSymbol(chosen, 0), symbols->GetSymbol(highlighted, 0)};
    ASSERT_NE(symbolOf[0], symbolOf[1]);

    auto* combo = qobject_cast<QComboBox*>(box->GetWidget());
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    ASSERT_TRUE(box->GetDroppedState());
    combo->view()->setCurrentIndex(combo->model()->index(other, 0));
    EXPECT_EQ(task->GetSymbolName(), chosen);
    clock.Advance(D::kListTimerMs);
    EXPECT_EQ(task->GetSymbolName(), highlighted);
    EXPECT_EQ(KxSymbolElement::ValuesOf(task->GetWorkingElement()).symbol, symbolOf[1]);
    EXPECT_EQ(box->GetCurSel(), chosenEntry) << "highlighting picks nothing";

    combo->hidePopup();
    Settle();
    EXPECT_FALSE(box->GetDroppedState());
    EXPECT_EQ(task->GetSymbolName(), chosen);
    EXPECT_EQ(KxSymbolElement::ValuesOf(task->GetWorkingElement()).symbol, symbolOf[0]);
    EXPECT_EQ(clock.ActiveTimers(), 0);
}

TEST_F(KxSymbolDialogTest, LockedSymbolIsRefusedWithItsMessage)
{
    OpenSheet(0.0);
    tagDRAWDESC* symbol = PlaceSymbol(QStringLiteral("P3"), 0.0);
    layer->SetLock(1);
    EXPECT_EQ(view.NewSymbol(symbol, 0.0, 0.0, 0), 0);
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0], KxSymbolElement::LockedText());
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("DrawEdit"));
    layer->SetLock(0);
}
} // namespace kxsymboldialogtest
