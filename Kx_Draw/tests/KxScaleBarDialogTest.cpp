// The scale bar task on a plan view at 1 : 500: the scale field shows the sheet's scale and the units are chosen
// for about six segments (10 m: 2 cm on the plan, eight segments in 150 mm); without an insertion point there is no
// preview and OK writes nothing; with one, OK appends the bar as one undo step; a drag in the view sets the point
// and the size; a typed scale chooses the units anew.

#include "measure/ui/KxScaleBarDialog.h"

#include "KxDrawRegisterResources.h"
#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxTextElement.h"
#include "engine/ui/KxImportPropertiesDialog.h"
#include "list/ui/KxListCtrl.h"
#include "geometry/KxPoint.h"
#include "platform/KxCtrl.h"
#include "platform/KxMessages.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxNumbers.h"

#include <QCoreApplication>
#include <QWidget>
#include <memory>
#include <gtest/gtest.h>

namespace kxscalebardialogtest
{
using D = KxScaleBarDialog;

// The dialog runs as a task over the view, without a modal loop, so the tests call it directly:
// Type stands for the keyboard and CatchCoords for the mouse. Results are read from the fields,
// GetParams, GetPreview and the sheet.
class KxScaleBarDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        KxDrawRegisterResources();
        // Has to come before Start, so that the dialog opens with the known sizes and not with
        // those of an earlier run.
        barSettings.Reset();

        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
        std::unique_ptr<KxDrawDialog> started = D::Start(&view, sheet, nullptr);
        // Ownership passes from the base-class pointer to the typed one; the assertion below stops
        // the test if the cast gave null.
        task.reset(dynamic_cast<D*>(started.release()));
        ASSERT_NE(task, nullptr);
    }
    void TearDown() override
    {
        // The task can be null here, because TearDown also runs after a failed assertion in SetUp.
        if (task) task->OnCancel();
        task.reset();
        QCoreApplication::processEvents();
        // Comes after the task is gone, so that anything the dialog may store while closing is
        // replaced as well.
        barSettings.Restore();
        KxPlanViewTest::TearDown();
    }
    // Sets the text and then sends the message an edit field sends on a change, with EN_CHANGE in
    // the high word and the control's id in the low word. The handler therefore runs even if the
    // new text equals the old one.
    void Type(unsigned id, const QString& text)
    {
        task->SetDlgItemText(int(id), text);
        task->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(kxm::EN_CHANGE) << 16 | kxw::WPARAM(id), 0);
    }
    // Ticking the box from code does not notify the dialog, so its handler is called as well. From
    // then on the X and Y fields are in centimetres on the plan.
    void PlanCoordinates()
    {
        task->CheckDlgButton(D::kPlanCheck, 1);
        task->OnPlanCoordinates();
    }
    // Walks the sheet's linked elements and keeps the strings of its text elements; a sheet
    // without elements gives an empty list.
    QStringList SheetTexts() const
    {
        QStringList texts;
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawText) texts << KxTextElement::ValuesOf(e).text;
        return texts;
    }

    // The expected sizes in the tests rest on these values: the 150 mm length leads to the 16 cm
    // bar and the 3 mm height to its 0.3 cm.
    KxStoredSettings barSettings{QStringLiteral("ScaleBarDialog"),
                                 {{QStringLiteral("LENGTH"), QStringLiteral("150.0")},
                                  {QStringLiteral("HEIGHT"), QStringLiteral("3.0")},
                                  {QStringLiteral("TXSIZE"), QStringLiteral("3.5")}},
                                 {{QStringLiteral("LABEL"), 0},
                                  {QStringLiteral("UNIT"), 0},
                                  {QStringLiteral("TRANSPAR"), 0},
                                  {QStringLiteral("PLANCOR"), 0}}};
    KxDrawSheet* sheet = nullptr;
    std::unique_ptr<D> task;
};

TEST_F(KxScaleBarDialogTest, TheSheetsScaleChoosesTheUnitsAndOkAppendsTheBarAsOneUndoStep)
{
    EXPECT_EQ(task->GetDlgItemText(D::kScaleField), QStringLiteral("500"));
    EXPECT_EQ(task->GetParams().segmentItem, 2) << "10 m";
    EXPECT_EQ(task->GetParams().labelUnit, 0);
    EXPECT_TRUE(task->GetPreview().empty()) << "no insertion point yet";
    // Counted once before the first OK and used for both checks: unchanged without a point, larger
    // by the preview's elements with one.
    const std::int64_t before = sheet->GetElementCount(nullptr, 1);
    task->OnOK();
    EXPECT_EQ(sheet->GetElementCount(nullptr, 1), before) << "OK does nothing without an insertion point";

    // The box is ticked before the numbers are typed, so that 10 and 20 are read as plan
    // centimetres.
    PlanCoordinates();
    Type(D::kXField, QStringLiteral("10"));
    Type(D::kYField, QStringLiteral("20"));
    ASSERT_FALSE(task->GetPreview().empty());
    std::vector<tagPOLYVERTEX> frame;
    // The first preview element is the frame, a closed rectangle of five vertices. Vertex 0 is the
    // insertion point and vertex 2 the corner opposite to it.
    KxDrawBase::GetVerticesOfPolyline(task->GetPreview().front(), frame, 1);
    ASSERT_EQ(frame.size(), 5u);
    // 150 mm hold 7.5 segments of 2 cm, which becomes eight, so the right edge lies at 10 + 8 * 2
    // = 26. The top edge is 3 mm above the point, at 20.3.
    EXPECT_DOUBLE_EQ(frame[2].x, 26.0) << "eight segments of 2 cm";
    EXPECT_DOUBLE_EQ(frame[2].y, 20.3);
    const std::size_t count = task->GetPreview().size();
    const std::int64_t events = sheet->GetUndoEventCount();
    task->OnOK();
    EXPECT_EQ(sheet->GetElementCount(nullptr, 1), before + std::int64_t(count));
    // The bar consists of several elements, yet one undo must remove it as a whole.
    EXPECT_EQ(sheet->GetUndoEventCount(), events + 1);
    const QStringList texts = SheetTexts();
    // The last label is 8 segments * 10 m = 80, the first is 0, and the unit stands in a text of
    // its own.
    EXPECT_TRUE(texts.contains(QStringLiteral("80")) && texts.contains(QStringLiteral("m")) &&
                texts.contains(QStringLiteral("0")))
        << texts.join(QLatin1Char(' ')).toStdString();
}

TEST_F(KxScaleBarDialogTest, ADragSetsPointAndSizeAndATypedScaleChoosesTheUnitsAnew)
{
    ASSERT_EQ(task->GetPickMode(), D::kNoPick);
    PlanCoordinates();
    // The fourth argument tells the mouse event: 1 is the press, 0 a move and 2 the release. The
    // press sets the insertion point and the release fixes the size.
    task->CatchCoords(10.0, 20.0, 0.05, 1, nullptr, 0.0, nullptr);
    task->CatchCoords(26.0, 20.5, 0.05, 0, nullptr, 0.0, nullptr);
    task->CatchCoords(26.0, 20.5, 0.05, 2, nullptr, 0.0, nullptr);
    EXPECT_EQ(task->GetDlgItemText(D::kXField), QStringLiteral("10.000"));
    // The fields are in millimetres while the mouse is in centimetres: 26 - 10 = 16 cm gives
    // 160.0, and 20.5 - 20 = 0.5 cm gives a height of 5.0.
    EXPECT_EQ(task->GetDlgItemText(D::kWidthField), QStringLiteral("160.0"));
    EXPECT_EQ(task->GetDlgItemText(D::kHeightField), QStringLiteral("5.0"));
    task->CatchCoords(8.0, 19.0, 0.05, 1, nullptr, 0.0, nullptr);
    // This drag runs to the left and down, so the plain differences would be negative; the width
    // is held at its lower limit instead.
    task->CatchCoords(7.0, 18.0, 0.05, 2, nullptr, 0.0, nullptr);
    EXPECT_EQ(task->GetDlgItemText(D::kWidthField), QStringLiteral("0.1")) << "at least 0.1 mm";

    Type(D::kScaleField, QStringLiteral("1000"));
    EXPECT_EQ(task->GetParams().segmentItem, 2) << "10 m for a bar of 0.1 mm: no item is shorter, the item stays";
    Type(D::kWidthField, QStringLiteral("150"));
    // The same scale is entered again because it is the entry of a scale that chooses the units,
    // now for the bar of 150 mm.
    Type(D::kScaleField, QStringLiteral("1000"));
    // At 1 : 1000 a segment of 50 m is 5 cm, and 150 mm / 50 mm = 3; segments of 10 m would have
    // given fifteen.
    EXPECT_EQ(task->GetParams().segmentItem, 3) << "50 m: three segments of 5 cm";
    EXPECT_EQ(task->GetDlgItemAs<kxw::ComboBox>(D::kSegmentBox)->GetCurSel(), 3);
}

TEST_F(KxScaleBarDialogTest, ADragWiderThanHalfASegmentShowsItsRectangleAndTheSizePicksTheirLineAcrossTheBar)
{
    const double transform[5] = {0.0, 0.0, 10.0, 10.0, 0.0}; // 10 pixels per plan centimetre
    // Looks for a recorded dotted line whose end points match to the pixel. The direction counts
    // too, so a side must be asked for from the corner where its drawing starts.
    const auto dotted = [&](const kxw::RecordingDC& dc, double x1, double y1, double x2, double y2) {
        const QPoint a = KxDrawDialog::GetDrawPoint(x1, y1, transform);
        const QPoint b = KxDrawDialog::GetDrawPoint(x2, y2, transform);
        for (const auto& op : dc.OpsOf(kxw::RecordingDC::Op::Line))
            if (op.from == a && op.to == b && op.penStyle == Qt::DotLine) return true;
        return false;
    };
    // Every call draws into a new recorder, so lines of an earlier state cannot satisfy a later
    // check.
    const auto drawn = [&]() {
        auto dc = std::make_unique<kxw::RecordingDC>();
        task->Draw(dc.get(), transform, QPoint(), 0x0000FF, nullptr);
        return dc;
    };
    PlanCoordinates();
    // Segments of 10 m are 2 cm at 1 : 500: a drag of 0.8 cm shows no rectangle, one of 16 cm does.
    task->CatchCoords(10.0, 20.0, 0.05, 1, nullptr, 0.0, nullptr);
    // Half a segment is 1 cm, so 0.8 cm stays below the limit and 16 cm lies well above it.
    task->CatchCoords(10.8, 20.5, 0.05, 0, nullptr, 0.0, nullptr);
    EXPECT_FALSE(dotted(*drawn(), 10.0, 20.0, 10.8, 20.0));
    task->CatchCoords(26.0, 20.5, 0.05, 0, nullptr, 0.0, nullptr);
    // Kept in a variable because all four sides must be found in one and the same drawing.
    const auto dragging = drawn();
    EXPECT_TRUE(dotted(*dragging, 10.0, 20.0, 26.0, 20.0));
    EXPECT_TRUE(dotted(*dragging, 26.0, 20.0, 26.0, 20.5));
    EXPECT_TRUE(dotted(*dragging, 26.0, 20.5, 10.0, 20.5));
    EXPECT_TRUE(dotted(*dragging, 10.0, 20.5, 10.0, 20.0));
    task->CatchCoords(26.0, 20.5, 0.05, 2, nullptr, 0.0, nullptr);
    EXPECT_FALSE(dotted(*drawn(), 10.0, 20.0, 26.0, 20.0)) << "the release ends the drag";

    // Following the mouse for the width: a line across the bar (5 mm high) at the mouse's x; for the height one
    // along the bar (16 cm wide) at the mouse's y.
    task->GetWidget()->show();
    // A widget gets the keyboard focus only in a shown and active window, and the activation takes
    // effect while events are processed.
    task->GetWidget()->activateWindow();
    QCoreApplication::processEvents();
    kxw::test::UiProbe(task.get()).focus(int(D::kWidthField));
    // Called explicitly after the focus has moved, so that the pick mode is taken from the field
    // now focused.
    task->OnFieldFocus();
    task->CatchCoords(30.0, 21.0, 0.05, 1, nullptr, 0.0, nullptr);
    // The first press in a field's mode raises the mode by one, which means that the line now
    // follows the mouse.
    ASSERT_EQ(task->GetPickMode(), D::kWidthPick + 1);
    // The line stands at the mouse's x and spans the bar from the insertion point's y of 20.0 to
    // 20.5, the 5 mm set by the drag.
    EXPECT_TRUE(dotted(*drawn(), 30.0, 20.0, 30.0, 20.5));
    // A second press ends the following for the width before the height field gets its turn.
    task->CatchCoords(30.0, 21.0, 0.05, 1, nullptr, 0.0, nullptr);
    kxw::test::UiProbe(task.get()).focus(int(D::kHeightField));
    task->OnFieldFocus();
    task->CatchCoords(12.0, 21.0, 0.05, 1, nullptr, 0.0, nullptr);
    ASSERT_EQ(task->GetPickMode(), D::kHeightPick + 1);
    // Read back from the field, since the width pick has just been at work on it, and turned from
    // millimetres into centimetres for the comparison.
    const double width = task->GetDlgItemText(D::kWidthField).toDouble() * 0.1;
    EXPECT_TRUE(dotted(*drawn(), 10.0, 21.0, 10.0 + width, 21.0));
}

TEST_F(KxScaleBarDialogTest, ThePlanCoordinateCheckBoxConvertsTheInsertionPoint)
{
    // The settings start with the box off, so the fields first take map coordinates; the point at
    // 10, 20 on the plan is therefore converted before it is typed.
    ASSERT_EQ(task->IsDlgButtonChecked(int(D::kPlanCheck)), 0);
    const KxPoint world = sheet->PlanToUtm(10.0, 20.0);
    Type(D::kXField, FormatDouble(world.x, 3));
    Type(D::kYField, FormatDouble(world.y, 3));
    ASSERT_FALSE(task->GetPreview().empty());
    // Only the numbers in the fields may change here: they now name the same point in plan
    // centimetres, and the bar must not move.
    PlanCoordinates();
    EXPECT_EQ(task->GetDlgItemText(D::kXField), QStringLiteral("10.000"));
    EXPECT_EQ(task->GetDlgItemText(D::kYField), QStringLiteral("20.000"));
    std::vector<tagPOLYVERTEX> frame;
    KxDrawBase::GetVerticesOfPolyline(task->GetPreview().front(), frame, 1);
    EXPECT_NEAR(frame[0].x, 10.0, 1e-9) << "the bar stays where it was";
}

TEST_F(KxScaleBarDialogTest, TheFocusedFieldChoosesThePickModeAndItsCursorOverTheView)
{
    QWidget* pane = view.GetWidget();
    ASSERT_NE(pane, nullptr);
    task->GetWidget()->show();
    task->GetWidget()->activateWindow();
    QCoreApplication::processEvents();
    struct Case
    {
        unsigned field;
        int mode;
        Qt::CursorShape cursor;
    };
    for (const Case& c : {Case{D::kXField, D::kPointPick, Qt::SizeAllCursor},
                          Case{D::kYField, D::kPointPick, Qt::SizeAllCursor},
                          Case{D::kWidthField, D::kWidthPick, Qt::SizeHorCursor},
                          Case{D::kHeightField, D::kHeightPick, Qt::SizeVerCursor}}) {
        // Set back before every case. X and Y expect the same cursor, so without this the second
        // could pass with the one left by the first.
        pane->setCursor(Qt::CrossCursor);
        kxw::test::UiProbe(task.get()).focus(int(c.field));
        task->OnFieldFocus();
        ASSERT_EQ(task->GetPickMode(), c.mode) << c.field;
        // 1 means that the task has set the cursor itself; 0, as for the text field below, leaves
        // the view's own in place.
        EXPECT_EQ(task->ShowCursor(10.0, 20.0, 0.05), 1);
        EXPECT_EQ(pane->cursor().shape(), c.cursor) << c.field;
    }
    // A press starts following the mouse (mode 31) with the same cursor.
    task->CatchCoords(10.0, 20.0, 0.05, 1, nullptr, 0.0, nullptr);
    // The loop ended with the height field focused, so the press continues from that field's mode.
    EXPECT_EQ(task->GetPickMode(), D::kHeightPick + 1);
    EXPECT_EQ(task->ShowCursor(10.0, 20.0, 0.05), 1);
    EXPECT_EQ(pane->cursor().shape(), Qt::SizeVerCursor);

    // Another shape is set first, so that the last check can tell an untouched cursor from the one
    // of the height pick.
    pane->setCursor(Qt::CrossCursor);
    kxw::test::UiProbe(task.get()).focus(int(D::kTextField));
    task->OnFieldFocus();
    EXPECT_EQ(task->GetPickMode(), D::kNoPick);
    EXPECT_EQ(task->ShowCursor(10.0, 20.0, 0.05), 0) << "the view's cursor";
    EXPECT_EQ(pane->cursor().shape(), Qt::CrossCursor);
}

TEST_F(KxScaleBarDialogTest, TakingPropertiesOverFromATextSetsTheTextHeightAndTransparencyOfTheBar)
{
    // The source text is 5.0 mm high, unlike the 3.5 stored for the bar, so a take-over shows in
    // the result.
    tagDRAWDESC* text = kxviewtest::ViewText(sheet, 40.0, 30.0, 5.0, QStringLiteral("Maßstab"));
    ASSERT_NE(text, nullptr);
    PlanCoordinates();
    // The insertion point is needed because without one the preview is empty and there would be no
    // labels to check at the end.
    Type(D::kXField, QStringLiteral("10"));
    Type(D::kYField, QStringLiteral("20"));

    task->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxDrawDialog::kImportPropsCommand), 0);
    KxImportPropertiesDialog* child = task->GetImportDialog();
    ASSERT_NE(child, nullptr) << "the layer bar's take-over";
    // The click hands over the text as its last argument. While the child dialog is open the click
    // belongs to it, so the insertion point stays where it is.
    task->CatchCoords(40.0, 30.0, 0.05, 1, nullptr, 0.0, text);
    ASSERT_EQ(child->GetPicked(), text);
    EXPECT_EQ(task->GetDlgItemText(D::kXField), QStringLiteral("10")) << "the pick's click moves nothing";
    for (std::uint64_t key : {100u, 104u}) {
        // Rows are found by their key and not by position; a negative index means that the list
        // does not offer this property.
        const int row = child->GetList()->SeekIndexOfKey(key);
        ASSERT_GE(row, 0) << key;
        child->GetList()->SetCheck(row, 1);
    }
    child->OnOK();
    // Pending events are processed before the child dialog is expected to be gone.
    QCoreApplication::processEvents();
    EXPECT_EQ(task->GetImportDialog(), nullptr);
    EXPECT_EQ(task->GetDlgItemText(D::kTextField), QStringLiteral("5.000"));
    // Guards the loop below: a preview without any text would otherwise pass, since no height
    // would be compared at all.
    bool labelled = false;
    for (const tagDRAWDESC* e : task->GetPreview()) {
        if (e->nType != kDrawText) continue;
        EXPECT_DOUBLE_EQ(KxTextElement::ValuesOf(e).heightMm, 5.0) << "the bar is rebuilt with the new height";
        labelled = true;
    }
    EXPECT_TRUE(labelled);
}
} // namespace kxscalebardialogtest
