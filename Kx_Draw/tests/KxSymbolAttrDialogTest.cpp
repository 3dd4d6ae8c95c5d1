// The symbol attribute labels task over several plans: it starts only on a plan with symbols, lists the plans with
// symbols and marks those with a selected symbol, shows the default rows with their label forms and ticks, counts
// the symbols of the current plan and ticks "only selected" itself when the plan has a selected symbol; a dragged
// row changes the stacking of the labels that OK writes into both plans under one undo id and is saved in that
// order; the right click on a row offers its two label forms; a plan that refuses its undo group (the question
// reaches the user) leaves both plans unwritten and the dialog open; Cancel writes and saves nothing.

#include "selection/ui/KxSymbolAttrDialog.h"

#include "KxDrawViewTestSupport.h"
#include "app/KxCoreServices.h"
#include "app/ui/KxCoreApp.h"
#include "drawing/KxDrawDesc.h"
#include "engine/ui/KxSheetView.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "platform/KxCmdTarget.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "selection/KxMultiPlanUndo.h"
#include "selection/ui/KxAttrParList.h"
#include "sheet/KxDrawUndo.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriver.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QWidget>
#include <cstring>
#include <memory>

namespace kxsymbolattrdialogtest
{
using D = KxSymbolAttrDialog;
using L = KxSymbolAttrLabels;

// The number of attribute rows is a setting of the installation, so the tests compute the row
// count from it instead of fixing a number.
int MaxAttributes()
{
    return KxCoreServices::Get().GetSetting(KxCoreServices::kMaxAtt);
}

// The value starts as "-", which stays when the key was never written or no persistence is
// installed. This lets the tests tell "not saved" from an empty text.
QString StoredText(const QString& key)
{
    QString value = QStringLiteral("-");
    if (KxPersistence* persist = KxServices::Get().GetPersist()) persist->LoadKey(1, D::Section(), key, &value);
    return value;
}

/// The texts of the sheet's text elements in drawing order.
QStringList Texts(KxDrawSheet* sheet)
{
    QStringList texts;
    for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
        if (e->nType == kDrawText) texts << QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots));
    return texts;
}

// Plans A and B carry two symbols and one, plan C none, and all three share one layer table. Open
// starts the task on A and ticks B too, so that OK works on both; the tests then read the plans'
// text elements, the undo records and the saved settings.
class KxSymbolAttrDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        // A fresh installation with its own settings file, so that the task's settings are loaded and saved.
        ASSERT_TRUE(temp.isValid());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // The installation supplies the persistence in the temporary folder. An empty work folder
        // in the answer means that it failed.
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        a = AddSheet(QStringLiteral("A"));
        b = AddSheet(QStringLiteral("B"));
        noSymbol = AddSheet(QStringLiteral("C"));
        for (KxDrawSheet* sheet : {a, b, noSymbol})
            sheet->SetLayers(&layers);
        auto survey = std::make_unique<KxLayer>(QStringLiteral("VERM"), 0);
        survey->SetColor(0x0000FFu);
        // The table takes ownership of the layer, so the pointer for later comparisons is fetched
        // back by the index that AddLayer returns.
        surveyLayer = layers.GetLayer(layers.AddLayer(std::move(survey), -1), 0);
        // The text holds the name and the code, parted by a bar: "1001|123" later gives the labels
        // 1001 and 123. The third number is the height, here 45.678.
        selectedSymbol = AddSymbol(a, 10.0, 20.0, 45.678, QStringLiteral("1001|123"));
        AddSymbol(a, 30.0, 20.0, 12.5, QStringLiteral("1002|123"));
        AddSymbol(b, 10.0, 20.0, 7.25, QStringLiteral("2001|123"));
        ASSERT_TRUE(listParent.Create(new QWidget));
        ASSERT_TRUE(sheetList.CreateView(&listParent, 1));
        doc.AddView(&sheetList);
        sheetList.OnInitialUpdate();
    }
    void TearDown() override
    {
        // The task refers to the view, the sheets and the feedback, so it has to go before any of
        // them is emptied or removed.
        task.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        for (KxDrawSheet* s : {a, b, noSymbol}) {
            // The selection is cleared before the elements it refers to are deleted.
            s->ClearSelection();
            s->DeleteContents(1);
            // The layer table is a member of this class and is destroyed before the base class
            // part, so the sheets let go of it here.
            s->SetLayers(nullptr);
        }
        doc.RemoveView(&sheetList);
        KxPlanViewTest::TearDown();
    }
    // The sheet takes the element over; the returned pointer only serves to select or compare it
    // and is valid until the contents are deleted.
    tagDRAWDESC* AddSymbol(KxDrawSheet* sheet, double x, double y, double z, const QString& text)
    {
        // One character more than the text is reserved for the closing zero. "1001|123" has 8
        // characters, so room for 9 is needed, and the copy below takes the zero along.
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, text.size() + 1);
        double* d = KxDrawDesc::Slots(e);
        d[0] = x;
        d[1] = y;
        d[2] = z;
        d[3] = 1.0;
        std::memcpy(KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots), text.utf16(),
                    sizeof(char16_t) * std::size_t(text.size() + 1));
        e->pLayer = surveyLayer;
        sheet->AddElement(e, 0);
        return e;
    }
    /// The task on A with B ticked as well.
    D& Open()
    {
        // The task is started with the view as its host, so the view has to be open on A first.
        OpenView(a);
        task = D::Start(&view, a, feedback);
        D& t = *task;
        // Without a window there is no list to tick. Each test therefore asserts the window handle
        // before it goes on.
        if (!t.GetSafeHwnd()) return t;
        t.GetPlanList()->SetCheck(t.GetPlanIndex(b), 1);
        return t;
    }
    /// Drags list row `from` onto row `onto` as the mouse does.
    static bool DragRow(KxListCtrl& list, int from, int onto)
    {
        list.SetCurSel(from);
        std::unique_ptr<QMimeData> data(list.MakeRowDragData(from));
        QRect rect;
        if (!list.GetItemRect(onto, &rect, kxw::LVIR_BOUNDS)) return false;
        // The centre of the target row is the drop position, and 1 means that the list carried out
        // the move.
        return list.EndDragDrop(data.get(), KxListCoreDrop::kDropMove, rect.center()) == 1;
    }

    // Declared before the application, so the folder is removed only after the application that
    // uses it is gone.
    QTemporaryDir temp;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    KxLayers layers{0};
    KxLayer* surveyLayer = nullptr;
    KxDrawSheet* a = nullptr;
    KxDrawSheet* b = nullptr;
    KxDrawSheet* noSymbol = nullptr;
    // The first symbol of A. Despite the name it is not selected until a test selects it.
    tagDRAWDESC* selectedSymbol = nullptr;
    kxw::Wnd listParent;
    KxSheetView sheetList;
    KxRecordingFeedback feedback;
    // The last member, and so the first to be destroyed should a task still be there.
    std::unique_ptr<D> task;
};

TEST_F(KxSymbolAttrDialogTest, StartsOnlyOnAPlanWithSymbolsAndShowsTheDefaultRows)
{
    D& t = Open();
    ASSERT_TRUE(t.GetSafeHwnd());
    // A plan without symbols and a null plan are both turned down, while the task already running
    // on A stays as it is.
    EXPECT_EQ(D::Start(&view, noSymbol, feedback), nullptr);
    EXPECT_EQ(D::Start(&view, nullptr, feedback), nullptr);
    EXPECT_EQ(t.GetTaskID(), D::kTaskId);
    EXPECT_EQ(t.GetWindowText(), QStringLiteral("Symbolattribute beschriften"));
    // C is missing from the list because it has no symbols.
    ASSERT_EQ(t.GetPlanCount(), 2);
    EXPECT_EQ(t.GetPlanAt(0), a);
    EXPECT_EQ(t.GetPlanAt(1), b);
    EXPECT_EQ(t.GetDlgItemText(int(D::kSymbolCount)), QStringLiteral("2 Symbole im aktuellen Plan"));
    EXPECT_FALSE(t.IsDlgButtonChecked(int(KxDrawMultiDialog::kOnlySelected)));

    KxListCtrl& list = *t.GetParamList();
    // Seven fixed rows, from the name to the short text, come before the attribute rows, so
    // attribute 1 stands in row 7.
    ASSERT_EQ(list.GetItemCount(), MaxAttributes() + 7);
    EXPECT_EQ(list.GetColumnCount(), 6);
    const char16_t* labels[] = {u"Name", u"Rechtswert", u"Hochwert", u"Höhe",
                                u"Code", u"Bedeutung",  u"Kurztext", u"Attributwert 1"};
    const int ticks[] = {1, 0, 0, 1, 1, 0, 0, 0};
    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(list.GetItemText(row, 0), QString::fromUtf16(labels[row]));
        EXPECT_EQ(list.GetCheck(row), ticks[row]);
    }
    // Column 1 holds the decimals, which only mean something for numbers: 3 for the height, empty
    // for the code.
    EXPECT_EQ(list.GetItemText(3, 1), QStringLiteral("3"));
    EXPECT_EQ(list.GetItemText(4, 1), QString());
    EXPECT_EQ(list.GetItemText(0, 2), QStringLiteral("1.80"));
    EXPECT_EQ(list.GetItemText(0, 5), QStringLiteral("P_*"));
    // Nothing was edited since the rows were filled, so there is no change to report.
    EXPECT_EQ(t.ReadParams(), 0);
    // The last valid index is MaxAttributes() + 6.
    EXPECT_THROW(t.GetParam(MaxAttributes() + 7), kx::InvalidArgument);

    // The height row unticked: "heights not zero" goes grey.
    EXPECT_TRUE(t.GetDlgItem(int(D::kHeightsNotZero))->IsWindowEnabled());
    list.SetCheck(3, 0);
    EXPECT_FALSE(t.GetDlgItem(int(D::kHeightsNotZero))->IsWindowEnabled());
}

TEST_F(KxSymbolAttrDialogTest, ASelectedSymbolTicksOnlySelectedAndMarksItsPlan)
{
    a->SelectElement(selectedSymbol);
    // B has just the one symbol, so its last element is that symbol.
    b->SelectElement(b->GetLastElement());
    D& t = Open();
    ASSERT_TRUE(t.GetSafeHwnd());
    EXPECT_EQ(t.GetPlanList()->GetItemText(0, 1), QStringLiteral("+"));
    EXPECT_TRUE(t.IsDlgButtonChecked(int(KxDrawMultiDialog::kOnlySelected)));
    EXPECT_EQ(t.GetDlgItemText(int(D::kSymbolCount)), QStringLiteral("1 Symbole im aktuellen Plan"));
    t.OnOK();
    // Only the selected symbol of A and the one of B are labelled.
    EXPECT_EQ(Texts(a), (QStringList{QStringLiteral("123"), QStringLiteral("45.678"), QStringLiteral("1001")}));
    // The height row asks for three decimals, which turns 7.25 into 7.250. The rows name, height
    // and code appear from back to front in the drawing order.
    EXPECT_EQ(Texts(b), (QStringList{QStringLiteral("123"), QStringLiteral("7.250"), QStringLiteral("2001")}));
}

TEST_F(KxSymbolAttrDialogTest, ADraggedRowChangesTheStackingAndIsSavedInThatOrder)
{
    D& t = Open();
    ASSERT_TRUE(t.GetSafeHwnd());
    KxListCtrl& list = *t.GetParamList();
    // The code row in front of the name row.
    ASSERT_TRUE(DragRow(list, 4, 0));
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("Code"));
    EXPECT_EQ(list.GetCheck(0), 1);
    // The parameters follow the order of the rows, so the item number and not the index tells what
    // a row labels.
    EXPECT_EQ(t.GetParam(0).nItem, L::kCode);
    EXPECT_EQ(t.GetParam(1).nItem, L::kName);
    EXPECT_EQ(t.IsPreviewDirty(), 1);

    t.OnOK();
    // The texts of a symbol stand in reverse order behind the element before them: height, name, code.
    EXPECT_EQ(Texts(a), (QStringList{QStringLiteral("45.678"), QStringLiteral("1001"), QStringLiteral("123"),
                                     QStringLiteral("12.500"), QStringLiteral("1002"), QStringLiteral("123")}));
    EXPECT_EQ(Texts(b), (QStringList{QStringLiteral("7.250"), QStringLiteral("2001"), QStringLiteral("123")}));
    // The newest undo records of both plans carry the same id, which ties them together as one
    // step. Zero would mean no id, so it is excluded first.
    const std::uint64_t id = KxMultiPlanUndo::GetUndoRecordID(a, 1);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(KxMultiPlanUndo::GetUndoRecordID(b, 1), id);
    // The keys belong to the row positions and the first number in the value names the item. After
    // the drag the code (4) is in the first row, under ATTPAR_N, and the name (0) in the second,
    // under ATTPAR_X. The height (3) moved from row 3 to row 4, whose key is ATTPAR_C.
    EXPECT_EQ(StoredText(QStringLiteral("ATTPAR_N")), QStringLiteral("4|1|0|0|1.80|0|0|C_*"));
    EXPECT_EQ(StoredText(QStringLiteral("ATTPAR_X")), QStringLiteral("0|1|0|0|1.80|0|0|P_*"));
    EXPECT_EQ(StoredText(QStringLiteral("ATTPAR_C")), QStringLiteral("3|1|0|3|1.80|0|0|H_*"));
    // The next start shows the rows in the saved order.
    task.reset();
    // The former task was destroyed first, so the order can only come from the saved settings.
    task = D::Start(&view, a, feedback);
    ASSERT_TRUE(task && task->GetSafeHwnd());
    EXPECT_EQ(task->GetParamList()->GetItemText(0, 0), QStringLiteral("Code"));
    EXPECT_EQ(task->GetParamList()->GetItemText(1, 0), QStringLiteral("Name"));
}

TEST_F(KxSymbolAttrDialogTest, TheRightClickOffersTheTwoLabelFormsOfTheRow)
{
    D& t = Open();
    ASSERT_TRUE(t.GetSafeHwnd());
    KxAttrParList& list = *t.GetParamList();
    kxw::test::ModalDriver modal;
    // The answer must be in place before the menu opens, because a menu otherwise waits for a
    // user.
    modal.onMenu([](const kxw::PopupMenuRecord&) { return int(KxAttrParList::kPrefixAndValue); });
    EXPECT_EQ(list.ShowFormMenu(0), KxAttrParList::kPrefixAndValue);
    ASSERT_EQ(modal.menus().size(), 1);
    // The reference is read before the second menu is recorded, since a growing container may move
    // its entries.
    const kxw::PopupMenuRecord& menu = modal.menus().front();
    ASSERT_GE(menu.texts.size(), 2);
    EXPECT_EQ(menu.texts[0], QStringLiteral("Name"));
    EXPECT_EQ(menu.texts[1], QStringLiteral("Name = Text"));
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("Name = Text"));
    EXPECT_EQ(t.GetParam(0).bPrefix, 1);
    EXPECT_EQ(t.GetRowForms(7),
              (QStringList{QStringLiteral("Attributwert 1"), QStringLiteral("Attributname 1 = Wert")}));

    // The right mouse button on the first column of attribute row 7 offers that row's forms.
    QRect rect;
    ASSERT_TRUE(list.GetItemRect(7, &rect, kxw::LVIR_BOUNDS));
    // A point 30 pixels from the left edge lies in the first column, the one that offers the label
    // forms.
    const QPoint at(rect.left() + 30, rect.center().y());
    modal.onMenu([](const kxw::PopupMenuRecord&) { return int(KxAttrParList::kPrefixAndValue); });
    // The position is packed as a mouse message carries it, y in the high word and x in the low
    // one: x = 30 and y = 100 give 100 * 65536 + 30 = 6553630.
    list.SendMessage(kxm::WM_RBUTTONDOWN, 0, kxw::LPARAM((at.y() << 16) | (at.x() & 0xFFFF)));
    ASSERT_EQ(modal.menus().size(), 2);
    EXPECT_EQ(modal.menus().back().texts.value(1), QStringLiteral("Attributname 1 = Wert"));
    EXPECT_EQ(list.GetItemText(7, 0), QStringLiteral("Attributname 1 = Wert"));
    EXPECT_EQ(t.GetParam(7).bPrefix, 1);
    // The right click also makes its row the current one.
    EXPECT_EQ(list.GetCurSel(), 7);

    t.OnOK();
    // Row 7 has the long form too but is not ticked, so only the name label changes. The third
    // field of the saved value below is this choice of form.
    EXPECT_EQ(Texts(b), (QStringList{QStringLiteral("123"), QStringLiteral("7.250"), QStringLiteral("Name = 2001")}));
    EXPECT_EQ(StoredText(QStringLiteral("ATTPAR_N")), QStringLiteral("0|1|1|0|1.80|0|0|P_*"));
}

TEST_F(KxSymbolAttrDialogTest, APlanThatRefusesItsUndoGroupKeepsBothPlansAndTheDialog)
{
    D& t = Open();
    ASSERT_TRUE(t.GetSafeHwnd());
    // A's two symbols exceed its group size; the user cancels the question.
    a->GetUndo(1)->SetGroupSize(1);
    // 2 is the answer of the Cancel button and 1, further down, that of OK.
    feedback.AnswerNext(2);
    t.OnOK();
    EXPECT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(Texts(a).isEmpty());
    // B's single symbol raised no question, yet B stays empty as well: the plans are labelled
    // together or not at all.
    EXPECT_TRUE(Texts(b).isEmpty());
    // Asked again and confirmed, both plans are labelled.
    feedback.AnswerNext(1);
    t.OnOK();
    // Two symbols with three ticked rows give 6 texts in A, and the one symbol of B gives 3.
    EXPECT_EQ(Texts(a).size(), 6);
    EXPECT_EQ(Texts(b).size(), 3);
}

TEST_F(KxSymbolAttrDialogTest, CancelWritesAndSavesNothing)
{
    D& t = Open();
    ASSERT_TRUE(t.GetSafeHwnd());
    // The order is changed first, so that there is something Cancel could wrongly save.
    ASSERT_TRUE(DragRow(*t.GetParamList(), 4, 0));
    t.OnCancel();
    EXPECT_TRUE(Texts(a).isEmpty());
    EXPECT_TRUE(Texts(b).isEmpty());
    // Nothing stored: the next start shows the former rows.
    EXPECT_EQ(StoredText(QStringLiteral("ATTPAR_N")), QStringLiteral("-"));
    EXPECT_EQ(StoredText(QStringLiteral("CLOSE")), QStringLiteral("-"));
}
TEST_F(KxSymbolAttrDialogTest, AnEditedCellIsReadBackAndALayerRowShowsItsLayerColour)
{
    D& t = Open();
    ASSERT_TRUE(t.GetSafeHwnd());
    KxListCtrl& list = *t.GetParamList();
    // The name 2.5 mm high on the symbol's own layer.
    list.SetItemText(0, 2, QStringLiteral("2.50"));
    list.SetItemText(0, 5, QStringLiteral("VERM"));
    // The notification is passed on by hand, with the list's handle as its parameter, after the
    // cells were set from code.
    t.OnListChanged(0, list.GetSafeHwnd().toLParam());
    EXPECT_NEAR(t.GetParam(0).dSize, 2.5, 1e-12);
    EXPECT_EQ(t.GetParam(0).strLayer, QStringLiteral("VERM"));
    // Column 4 shows the layer's colour as a decimal number, here 255. Row 3 still names H_*
    // instead of an existing layer and shows 0.
    EXPECT_EQ(list.GetItemText(0, 4), QString::number(0x0000FFu));
    EXPECT_EQ(list.GetItemText(3, 4), QStringLiteral("0"));
    // An edit is reported once: the first call gives 1, and the second finds nothing new.
    EXPECT_EQ(t.ReadParams(), 1);
    EXPECT_EQ(t.ReadParams(), 0);
    t.OnOK();
    // The name is the first row, and the texts stand in reverse order, so its text is the last
    // element of the plan.
    const tagDRAWDESC* name = b->GetLastElement();
    ASSERT_EQ(name->nType, kDrawText);
    EXPECT_EQ(QString::fromUtf16(KxDrawDesc::TextAt(name, KxDrawDesc::kTextSlots)), QStringLiteral("2001"));
    // The element stores a tenth of the millimetre value: 2.5 becomes 0.25.
    EXPECT_NEAR(KxDrawDesc::Slots(name)[KxDrawDesc::kTextHeight], 0.25, 1e-12);
    EXPECT_EQ(name->pLayer, surveyLayer);
}

TEST_F(KxSymbolAttrDialogTest, ThePreviewDrawsTheLabelsOfTheCurrentPlanAndLeavesItUntouched)
{
    D& t = Open();
    ASSERT_TRUE(t.GetSafeHwnd());
    EXPECT_EQ(t.IsPreviewDirty(), 1);
    const double viewParams[5] = {0.0, 0.0, 100.0, -100.0, 0.0};
    const auto drawn = [&] {
        // A new recording context for each call keeps the texts of an earlier drawing out of the
        // result.
        kxw::RecordingDC dc;
        t.Draw(&dc, viewParams, QPoint(0, 0), 0x00FF00u, nullptr);
        QStringList texts;
        for (const kxw::RecordingDC::Op& op : dc.OpsOf(kxw::RecordingDC::Op::Text))
            texts << op.text;
        return texts;
    };
    // The preview draws the labels in row order, name, height, code, while the elements written by
    // OK stand the other way round.
    EXPECT_EQ(drawn(), (QStringList{QStringLiteral("1001"), QStringLiteral("45.678"), QStringLiteral("123"),
                                    QStringLiteral("1002"), QStringLiteral("12.500"), QStringLiteral("123")}));
    // Drawing brings the preview up to date and clears the mark that was set at the start.
    EXPECT_EQ(t.IsPreviewDirty(), 0);
    // Only the selected symbol once the box is ticked; the plan itself is untouched.
    a->SelectElement(selectedSymbol);
    t.CheckDlgButton(int(KxDrawMultiDialog::kOnlySelected), 1);
    // The box was ticked from code, so its handler is called here to count the symbols and renew
    // the preview.
    t.OnOnlySelected();
    EXPECT_EQ(t.GetDlgItemText(int(D::kSymbolCount)), QStringLiteral("1 Symbole im aktuellen Plan"));
    EXPECT_EQ(drawn(), (QStringList{QStringLiteral("1001"), QStringLiteral("45.678"), QStringLiteral("123")}));
    EXPECT_TRUE(Texts(a).isEmpty());
}

TEST_F(KxSymbolAttrDialogTest, ResizingGrowsOnlyThePlanListAndTheParameterList)
{
    D& t = Open();
    ASSERT_TRUE(t.GetSafeHwnd());
    const auto rectOf = [&t](int id) { return t.GetDlgItem(id)->GetWindowRect(); };
    const QRect plans = rectOf(int(KxDrawMultiDialog::kPlanList));
    const QRect params = rectOf(int(D::kParamList));
    const QRect centre = rectOf(int(D::kCentre));
    const QRect ok = rectOf(int(IDOK));
    const QRect client = t.GetClientRect();
    QRect window = t.GetWindowRect();
    window.setHeight(window.height() + 100);
    t.MoveWindow(window);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // Asserted first because the checks below expect the full 100 pixels to arrive inside the
    // frame.
    ASSERT_EQ(t.GetClientRect().height(), client.height() + 100);
    EXPECT_EQ(rectOf(int(KxDrawMultiDialog::kPlanList)).height(), plans.height() + 100);
    EXPECT_EQ(rectOf(int(D::kParamList)).height(), params.height() + 100);
    EXPECT_EQ(rectOf(int(D::kCentre)).height(), centre.height());
    // Positions are taken relative to the parameter list, so a shift of the whole window on the
    // screen does not matter. The controls below the list move down by the 100 pixels it gained
    // and keep their own size.
    EXPECT_EQ(rectOf(int(D::kCentre)).top() - rectOf(int(D::kParamList)).top(), centre.top() - params.top() + 100);
    EXPECT_EQ(rectOf(int(IDOK)).top() - rectOf(int(D::kParamList)).top(), ok.top() - params.top() + 100);
}

TEST_F(KxSymbolAttrDialogTest, ThePlanViewCommandStartsTheTaskOnlyOnAPlanWithSymbols)
{
    OpenView(noSymbol);
    view.SetElementFeedback(&feedback);
    const auto run = [this] {
        // The task id doubles as the command id. The event loop runs afterwards because the start
        // or the closing may be finished by queued events.
        view.OnCmdMsg(D::kTaskId, kxw::CN_COMMAND);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    run();
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    // The same view and command are used again, so only the change of plan can explain the
    // different outcome.
    view.SetSheet(a);
    run();
    ASSERT_NE(view.GetTaskDialog(), nullptr);
    EXPECT_EQ(view.GetTaskDialog()->GetTaskID(), D::kTaskId);
    auto* started = dynamic_cast<D*>(view.GetTaskDialog());
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->GetDlgItemText(int(D::kSymbolCount)), QStringLiteral("2 Symbole im aktuellen Plan"));
    // This task belongs to the view and not to the fixture, so it is closed through its own
    // Cancel. The pointer must not be used once the events have run.
    started->OnCancel();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    EXPECT_TRUE(Texts(a).isEmpty());
    // The view is part of the base fixture and outlives the feedback declared in this class, so it
    // must not keep the pointer.
    view.SetElementFeedback(nullptr);
}
} // namespace kxsymbolattrdialogtest
