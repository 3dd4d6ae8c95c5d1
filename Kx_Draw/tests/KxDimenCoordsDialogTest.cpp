// The coordinate labelling task on a plan view: clicked points become rows with their world coordinates (a point
// listed already is selected, not added again); OK writes a point symbol and a label for a free point and only the
// label for a listed point symbol, in one undo step; "Lage" and "Höhe" never both go off, and the height alone
// stands at the height of its base position; point snap is on while the task runs; the symbol follows the open list
// live, picked text and symbol properties are taken over, the symbol box shows the symbol in the pen's colour, and
// the list grows with the dialog while the rows below it move.
//
// Expected values: the test sheet maps plan centimetres to world metres by 0.01 m x 500 (origin 0 / 0), so plan
// (10, 4) is 50 / 20 m. Text height 1.8 mm is 0.18 plan units: two lines stand 0.18 higher, three 0.27; a 3 mm
// symbol puts the label 0.7 x 0.3 = 0.21 right of the point.

#include "measure/ui/KxDimenCoordsDialog.h"

#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxSymbolElement.h"
#include "elements/KxTextElement.h"
#include "engine/KxImportedProperties.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxSymbols.h"
#include "platform/KxCtrl.h"
#include "platform/KxImageStrip.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace kxdimencoordsdialogtest
{
using D = KxDimenCoordsDialog;

// Fixes every preset the expected numbers rest on, texts and integers in separate lists. Changing
// one shifts results far from here: with "DECIMAL" at 3, for instance, the label "50.00" would
// read "50.000".
KxStoredSettings CoordSettings()
{
    return KxStoredSettings(QStringLiteral("DimenCoorDialog"),
                            {{"TEXTSIZE", "1.8"},
                             {"DELTAX", "0.0"},
                             {"DELTAY", "0.0"},
                             {"SYMBOL", "1"},
                             {"SYMBSIZE", "3.0"},
                             {"SYMBROT", "0.0"}},
                            {{"DRAWXY", 1},
                             {"DRAWH", 0},
                             {"DECIMAL", 2},
                             {"HDECIMAL", 2},
                             {"METER", 0},
                             {"TRANSPAR", 0},
                             {"COLORBYPARENT", 0},
                             {"WEIGHTBYPARENT", 0}});
}

// Runs each test on a plan view with one sheet and at most one dialog task. The task is started
// with the view, the sheet and the feedback object, so it has to end before any of them goes.
class KxDimenCoordsDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        // Reset before a test can start the dialog, so that Open() begins from the presets of
        // CoordSettings().
        settings.Reset();
        sheet = AddSheet(QStringLiteral("A"));
    }
    void TearDown() override
    {
        // The task ends first, while the view and the sheet it was started with still exist.
        task.reset();
        // Events posted while the task ended run here, before the sheet is touched; the further
        // rounds take what handlers of an earlier round have posted in turn.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // One test leaves its point symbols selected, so the selection is dropped before the base
        // class takes down the view and sheet.
        sheet->ClearSelection();
        // Restored only after the task has ended, so that whatever it stores on closing does not
        // outlive the test.
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    // Symbols that are to be listed from the start must be selected before this call. The returned
    // reference is valid only while `task` owns the dialog; the snap test calls Start itself
    // because it ends and restarts the task.
    D& Open()
    {
        OpenView(sheet);
        task = D::Start(&view, sheet, feedback);
        return *task;
    }
    /// A point symbol "1" of 3 mm with its text on the view layer, appended without undo.
    tagDRAWDESC* PointSymbol(double x, double y, double z, const QString& text)
    {
        KxSymbolElement::Values values;
        values.x = x;
        values.y = y;
        values.z = z;
        values.sizeMm = 3.0;
        values.symbol = sheet->GetSymbols()->GetSymbol(QStringLiteral("1"), 0);
        tagDRAWDESC* e = KxSymbolElement::Build(nullptr, values, &text);
        // The layer is set before the element joins the sheet, so it is never listed there without
        // one.
        e->pLayer = kxviewtest::ViewLayer(sheet);
        // From here the element belongs to the sheet's list and the tests do not free it, unlike
        // the results of BuildElements(), which are never added.
        sheet->AddElement(e, 0);
        return e;
    }
    // Walks the sheet's linked list and keeps its order, which is why a test can take the last
    // entry as the newest element. The pointers are only borrowed: after an undo the list has to
    // be read again.
    static std::vector<const tagDRAWDESC*> OfKind(const KxDrawSheet* s, unsigned kind)
    {
        std::vector<const tagDRAWDESC*> found;
        for (const tagDRAWDESC* e = s->GetElements(); e; e = e->pNext)
            if (e->nType == kind) found.push_back(e);
        return found;
    }

    KxStoredSettings settings = CoordSettings();
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
    // Declared last and therefore destroyed first, ahead of the feedback object it was given,
    // should TearDown() not have released it already.
    std::unique_ptr<D> task;
};

TEST_F(KxDimenCoordsDialogTest, ClicksListTheWorldCoordinatesOncePerPoint)
{
    D& t = Open();
    EXPECT_EQ(t.GetTaskID(), D::kTaskId);
    EXPECT_EQ(&t.Feedback(), &feedback);
    ASSERT_NE(t.GetList(), nullptr);
    EXPECT_FALSE(t.GetList()->IsWindowVisible()) << "the hint stands in its place";
    const QString name = QStringLiteral("P1");
    t.CatchCoords(10.0, 4.0, 0.1, 2, &name, 12.5, nullptr);
    EXPECT_EQ(t.GetRowCount(), 0) << "only a left-button press is a click";
    t.CatchCoords(10.0, 4.0, 0.1, 1, &name, 12.5, nullptr);
    // 1e-5 plan units are 5e-5 m in the world (10.00001 x 5 = 50.00005), less than the 1e-4 m
    // within which two points count as one, so this click must not add a row.
    t.CatchCoords(10.00001, 4.00001, 0.1, 1, nullptr, 0.0, nullptr);
    t.CatchCoords(20.0, 4.0, 0.1, 1, nullptr, 0.0, nullptr);
    ASSERT_EQ(t.GetRowCount(), 2) << "a point within 1e-4 m of a row selects it";
    const QStringList first = {QStringLiteral("P1"), QStringLiteral("50.0000"), QStringLiteral("20.0000"),
                               QStringLiteral("12.5000")};
    // A click without a name leaves the first column empty, while a height of 0 is still written
    // out. The list shows four decimals whatever the label's setting of two.
    const QStringList second = {QString(), QStringLiteral("100.0000"), QStringLiteral("20.0000"),
                                QStringLiteral("0.0000")};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(t.GetList()->GetItemText(0, c), first[c]);
        EXPECT_EQ(t.GetList()->GetItemText(1, c), second[c]);
    }
    EXPECT_TRUE(t.GetList()->IsWindowVisible());
    // FindRow() takes world metres, whereas CatchCoords() takes plan centimetres. 0.00005 m beside
    // the second row still finds it; 0.0002 m is too far and gives -1.
    EXPECT_EQ(t.FindRow(100.00005, 20.0), 1);
    EXPECT_EQ(t.FindRow(100.0002, 20.0), -1);
}

TEST_F(KxDimenCoordsDialogTest, AFreePointGetsItsSymbolAndLabelInOneUndoStep)
{
    D& t = Open();
    t.CatchCoords(10.0, 4.0, 0.1, 1, nullptr, 0.0, nullptr);
    const std::size_t before = OfKind(sheet, kDrawSymbol).size();
    // Read after the click, so that the difference below counts only what OnOK() does.
    const std::int64_t events = sheet->GetUndoEventCount();
    t.OnOK();
    EXPECT_EQ(sheet->GetUndoEventCount(), events + 1) << "symbol and label in one undo group";
    const std::vector<const tagDRAWDESC*> symbols = OfKind(sheet, kDrawSymbol);
    const std::vector<const tagDRAWDESC*> texts = OfKind(sheet, kDrawText);
    ASSERT_EQ(symbols.size(), before + 1);
    ASSERT_EQ(texts.size(), 1u);
    // Relies on new elements standing at the end of the sheet's list: the last symbol is the one
    // OnOK() has just written.
    const KxSymbolElement::Values symbol = KxSymbolElement::ValuesOf(symbols.back());
    EXPECT_NEAR(symbol.x, 10.0, 1e-9);
    EXPECT_NEAR(symbol.y, 4.0, 1e-9);
    EXPECT_NEAR(symbol.sizeMm, 3.0, 1e-9);
    const KxTextElement::Values label = KxTextElement::ValuesOf(texts[0]);
    EXPECT_EQ(label.text, QStringLiteral("50.00\r\n20.00"));
    EXPECT_NEAR(label.x, 10.21, 1e-9);
    EXPECT_NEAR(label.y, 4.18, 1e-9);
    ASSERT_TRUE(kxsheettest::UndoStep(*sheet));
    // The sheet is searched anew, because the pointers collected above may no longer be valid once
    // the step is undone.
    EXPECT_TRUE(OfKind(sheet, kDrawText).empty());
    EXPECT_EQ(OfKind(sheet, kDrawSymbol).size(), before) << "one undo takes symbol and label away";
}

TEST_F(KxDimenCoordsDialogTest, SelectedSymbolsAreListedAndGetOnlyTheirLabels)
{
    // Both symbols are selected before the task starts, since it fills its first rows from the
    // selection.
    sheet->SelectElement(PointSymbol(10.0, 4.0, 101.25, QStringLiteral("A1|x")));
    sheet->SelectElement(PointSymbol(20.0, 8.0, 99.5, QStringLiteral("A2")));
    D& t = Open();
    ASSERT_EQ(t.GetRowCount(), 2);
    // The selection's order is the sheet's business: find the rows by name.
    const int a2 = t.GetList()->GetItemText(0, 0) == QStringLiteral("A2") ? 0 : 1;
    EXPECT_EQ(t.GetList()->GetItemText(1 - a2, 0), QStringLiteral("A1")) << "the name ends at the first bar";
    EXPECT_EQ(t.GetList()->GetItemText(a2, 2), QStringLiteral("40.0000"));
    // The box is set directly, and OnPartsChanged() is then called by hand to make the dialog take
    // the new state over.
    t.CheckDlgButton(D::kHeight, 1);
    t.OnPartsChanged();
    t.OnOK();
    EXPECT_EQ(OfKind(sheet, kDrawSymbol).size(), 2u) << "listed symbols get no second symbol";
    std::vector<QString> texts;
    for (const tagDRAWDESC* e : OfKind(sheet, kDrawText))
        texts.push_back(KxTextElement::ValuesOf(e).text);
    // Labels may come in either order, as the rows do. Sorting compares characters, so "100.00"
    // stands before "50.00" in the expected list.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("100.00\r\n40.00\r\n99.50"),
                                           QStringLiteral("50.00\r\n20.00\r\n101.25")}));
    for (const tagDRAWDESC* e : OfKind(sheet, kDrawText)) {
        const KxTextElement::Values label = KxTextElement::ValuesOf(e);
        // The first character tells the points apart: "50.00" belongs to the symbol at y 4,
        // "100.00" to the one at y 8. Three lines raise the label by 0.27, giving 4.27 and 8.27.
        EXPECT_NEAR(label.y, (label.text.startsWith(QLatin1Char('5')) ? 4.0 : 8.0) + 0.27, 1e-9);
    }
}

TEST_F(KxDimenCoordsDialogTest, AClickOnASymbolTheViewDidNotPassFindsIt)
{
    // The symbol is not selected, so the list starts empty and the click below, which passes no
    // element, is the only way to it.
    PointSymbol(10.0, 4.0, 7.0, QStringLiteral("S"));
    D& t = Open();
    t.CatchCoords(10.0, 4.0, 0.1, 1, nullptr, 0.0, nullptr);
    std::vector<tagDRAWDESC*> built = t.BuildElements();
    ASSERT_EQ(built.size(), 1u) << "the symbol found at the point gets its label, no second symbol";
    EXPECT_EQ(built[0]->nType, kDrawText);
    EXPECT_NEAR(KxTextElement::ValuesOf(built[0]).x, 10.21, 1e-9);
    // Built elements are not on any sheet, so the caller has to free them.
    for (tagDRAWDESC* e : built)
        KxDrawBase::FreeElement(e);
}

TEST_F(KxDimenCoordsDialogTest, PositionAndHeightNeverBothGoOff)
{
    struct Case
    {
        int position;
        int height;
        int shownPosition;
        QString text;
        double y;
    };
    // The first two columns are the boxes as set, the third is the position box after
    // OnPartsChanged(). With both off the position comes on again: 0, 0 becomes 1 and yields the
    // two coordinate lines. The height alone adds no offset, so y stays 4.0.
    const Case cases[] = {
        {0, 0, 1, QStringLiteral("50.00\r\n20.00"), 4.18},
        {0, 1, 0, QStringLiteral("12.50"), 4.0},
        {1, 1, 1, QStringLiteral("50.00\r\n20.00\r\n12.50"), 4.27},
    };
    D& t = Open();
    const QString name = QStringLiteral("P");
    t.CatchCoords(10.0, 4.0, 0.1, 1, &name, 12.5, nullptr);
    for (const Case& c : cases) {
        // Both boxes are set before the handler runs, so it judges the final pair. One task serves
        // all the cases, and setting both each time keeps a case independent of the one before.
        t.CheckDlgButton(D::kPosition, c.position);
        t.CheckDlgButton(D::kHeight, c.height);
        t.OnPartsChanged();
        EXPECT_EQ(t.IsDlgButtonChecked(D::kPosition), c.shownPosition);
        EXPECT_EQ(t.GetDlgItem(D::kHeightDecimals)->IsWindowEnabled(), c.height != 0);
        std::vector<tagDRAWDESC*> built = t.BuildElements();
        ASSERT_EQ(built.size(), 2u) << "the free point's symbol and its label";
        // The order within the result matters: a free point yields its symbol first and its label
        // second.
        const KxTextElement::Values label = KxTextElement::ValuesOf(built[1]);
        EXPECT_EQ(label.text, c.text) << c.position << c.height;
        EXPECT_NEAR(label.y, c.y, 1e-9);
        for (tagDRAWDESC* e : built)
            KxDrawBase::FreeElement(e);
    }
}

TEST_F(KxDimenCoordsDialogTest, PointSnapIsOnDuringTheTaskAndRestoredAfterIt)
{
    KxDrawData* data = sheet->GetData();
    ASSERT_NE(data, nullptr);
    const int original = data->GetSnapMode();
    OpenView(sheet);
    // Starting from 0 shows that the task turns the snap on; starting from 1 shows that it puts
    // the earlier mode back and does not simply turn the snap off.
    for (int before : {0, 1}) {
        data->SetSnapMode(before);
        task = D::Start(&view, sheet, feedback);
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(data->GetSnapMode(), 1) << before;
        task.reset();
        // Pending events run before the mode is compared, so that work posted on closing is
        // finished.
        QCoreApplication::processEvents();
        EXPECT_EQ(data->GetSnapMode(), before);
    }
    data->SetSnapMode(original);
}

TEST_F(KxDimenCoordsDialogTest, WhileTheSymbolListIsOpenItsEntryIsTakenLive)
{
    D& t = Open();
    auto* box = t.GetDlgItemAs<kxw::ComboBox>(D::kSymbolBox);
    ASSERT_NE(box, nullptr);
    const int first = box->FindStringExact(-1, QStringLiteral("1"));
    const int second = box->FindStringExact(-1, QStringLiteral("2"));
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_EQ(box->GetCurSel(), first);
    t.OnSymbolListOpened();
    box->SetCurSel(second); // moving through the open list sends no selection change
    EXPECT_EQ(t.GetSymbolName(), QStringLiteral("1")) << "not before the timer";
    // Called directly instead of waiting for the timer, which keeps the test independent of real
    // time.
    t.OnTimer(D::kSymbolListTimer);
    EXPECT_EQ(t.GetSymbolName(), QStringLiteral("2")) << "the open list's entry is shown";
    // No timer call follows this change, so the name can only be updated by the closing of the
    // list.
    box->SetCurSel(first);
    t.OnSymbolListClosed();
    EXPECT_EQ(t.GetSymbolName(), QStringLiteral("1")) << "closing takes the final entry";
}

TEST_F(KxDimenCoordsDialogTest, PickedTextAndSymbolPropertiesAreTakenOver)
{
    D& t = Open();
    const QString name = QStringLiteral("P1");
    // The point is clicked before the properties are picked, so the elements built at the end show
    // that the values apply to rows already listed.
    t.CatchCoords(10.0, 4.0, 0.1, 1, &name, 12.5, nullptr);
    KxImportedProperties picked;
    picked.m_dSrcTextHeight = 2.5;
    picked.m_bSrcTransparent = 1;
    picked.m_nSrcDecimals = 3;
    picked.m_pSrcSymbol = sheet->GetSymbols()->GetSymbol(QStringLiteral("2"), 0);
    ASSERT_NE(picked.m_pSrcSymbol, nullptr);
    picked.m_dSrcSymbolSize = 4.0;
    picked.m_dSrcSymbolAngle = 15.0;
    // Each call gets the same picked object; the key decides which of its values are taken. Every
    // picked value differs from its preset, so a key that had no effect would show in the fields.
    for (int key : {100, 104, 105, 7, 6, 5})
        t.TakeImportedValue(key, picked);
    EXPECT_EQ(t.GetDlgItemText(D::kTextHeight), QStringLiteral("2.500"));
    EXPECT_EQ(t.GetDlgItemText(D::kDecimals), QStringLiteral("3"));
    EXPECT_EQ(t.GetDlgItemText(D::kHeightDecimals), QStringLiteral("3")) << "the rounding sets both";
    EXPECT_EQ(t.GetDlgItemText(D::kSymbolSize), QStringLiteral("4.000"));
    EXPECT_EQ(t.GetDlgItemText(D::kSymbolRotation), QStringLiteral("15.000"));
    auto* box = t.GetDlgItemAs<kxw::ComboBox>(D::kSymbolBox);
    EXPECT_EQ(box->GetLBText(box->GetCurSel()), QStringLiteral("2"));
    std::vector<tagDRAWDESC*> built = t.BuildElements();
    ASSERT_EQ(built.size(), 2u);
    const KxSymbolElement::Values symbol = KxSymbolElement::ValuesOf(built[0]);
    EXPECT_EQ(symbol.symbol, picked.m_pSrcSymbol);
    EXPECT_NEAR(symbol.sizeMm, 4.0, 1e-9);
    EXPECT_NEAR(symbol.rotation, 15.0, 1e-9);
    const KxTextElement::Values label = KxTextElement::ValuesOf(built[1]);
    EXPECT_NEAR(label.heightMm, 2.5, 1e-9);
    EXPECT_EQ(label.backMode, KxTextElement::kTransparent);
    // The height 12.5 is missing from the label because taking over the decimals for heights does
    // not switch the height part on.
    EXPECT_EQ(label.text, QStringLiteral("50.000\r\n20.000")) << "three decimals";
    for (tagDRAWDESC* e : built)
        KxDrawBase::FreeElement(e);
}

TEST_F(KxDimenCoordsDialogTest, TheSymbolBoxShowsTheChosenSymbolInThePenColour)
{
    D& t = Open();
    t.ShowWindow(kxm::SW_SHOW);
    kxw::Wnd* preview = t.GetDlgItem(D::kSymbolPreview);
    ASSERT_NE(preview, nullptr);
    // The control's rectangle is moved from screen to dialog coordinates, the system of the
    // picture grabbed below.
    const QRect area = t.ScreenToClient(preview->GetWindowRect());
    // The scan leaves out a margin at each side. A width of 5 still leaves one column (left + 2),
    // a width of 4 none.
    ASSERT_GT(area.width(), 4);
    QCoreApplication::processEvents();
    const QImage picture = t.GetWidget()->grab().toImage();
    // The alpha bits are forced to opaque on both sides of each comparison, so that only red,
    // green and blue count.
    const QRgb pen = kxw::ColorFromRef(t.GetLayerColor()).rgb() | 0xFF000000u; // the pen by layer
    const QRgb background = picture.pixel(area.left() + 2, area.top() + 2) | 0xFF000000u;
    // If pen and background were equal, the count below would be above zero even for an empty box.
    ASSERT_NE(pen, background);
    int inPen = 0;
    // The margin keeps the control's frame out of the count, as a frame in the pen's colour would
    // pass for the symbol. QRect::bottom() is already the last row inside, so the scan ends at
    // bottom() - 2.
    for (int y = area.top() + 2; y < area.bottom() - 1; ++y)
        for (int x = area.left() + 2; x < area.right() - 1; ++x)
            inPen += (picture.pixel(x, y) | 0xFF000000u) == pen ? 1 : 0;
    EXPECT_GT(inPen, 0);
}

TEST_F(KxDimenCoordsDialogTest, TheListGrowsWithTheDialogAndTheRowsBelowItMove)
{
    D& t = Open();
    t.ShowWindow(kxm::SW_SHOW);
    QWidget* widget = t.GetWidget();
    ASSERT_NE(widget, nullptr);
    // The minimum size is given in dialog units and has to be converted to pixels before it is
    // compared with the widget's.
    const QSize least = t.MapDialogRect(QRect(0, 0, D::kMinWidth, D::kMinHeight)).size();
    EXPECT_GE(widget->minimumWidth(), least.width());
    EXPECT_GE(widget->minimumHeight(), least.height());
    const auto placeOf = [&](int id) {
        kxw::Wnd* control = t.GetDlgItem(id);
        // A missing control gives a null rectangle instead of a crash, which the check on the font
        // button relies on.
        return control ? t.ScreenToClient(control->GetWindowRect()) : QRect();
    };
    const QRect list = t.ScreenToClient(t.GetList()->GetWindowRect());
    const QRect label = placeOf(D::kFirstLabel);
    const QRect font = placeOf(int(KxDrawDialog::kFontButton));
    const QRect ok = placeOf(IDOK);
    ASSERT_FALSE(font.isNull());
    const QRect frame = t.GetWindowRect();
    // The top left corner stays, so the changes below come from the size alone: of the 60 pixels
    // in height the list takes all, and what stands below it moves by the same 60.
    t.MoveWindow(QRect(frame.topLeft(), frame.size() + QSize(40, 60)));
    QCoreApplication::processEvents();
    EXPECT_EQ(t.ScreenToClient(t.GetList()->GetWindowRect()).height(), list.height() + 60);
    EXPECT_EQ(placeOf(D::kFirstLabel).top(), label.top() + 60) << "the static texts move with their rows";
    EXPECT_EQ(placeOf(int(KxDrawDialog::kFontButton)).top(), font.top() + 60);
    // The button may only move; a changed height would mean it was stretched along with the list.
    EXPECT_EQ(placeOf(int(KxDrawDialog::kFontButton)).height(), font.height());
    EXPECT_EQ(placeOf(IDOK).top(), ok.top() + 60);
}
} // namespace kxdimencoordsdialogtest
