// The polyline element task on a plan view: clicks after the opening guard become vertices, a radius typed into the
// list bends its segment, OK puts the line into the sheet as one undo step with the dialog's pen and the text
// "name|code|attrs"; an unchanged line is not written, a locked one is refused, too few points and a radius on a
// segment of no length keep the dialog open; deleting, reversing and switching coordinates through the dialog.

#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxDrawLineVertices.h"
#include "elements/ui/KxEditLineDialog.h"
#include "engine/KxImportedProperties.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "platform/KxIds.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QAction>
#include <QCoreApplication>
#include <memory>
#include <vector>

namespace kxpolylinedialogtest
{
using D = KxEditLineDialog;
using V = KxDrawLineVertices;
using kxviewtest::KxPlanViewTest;

// The locked-line test compares this with the whole message list, so it has to match the dialog's
// text character for character.
const QString kLocked = QStringLiteral("Gesperrte Zeichenelemente (auf gesperrten Layern oder aus Querprofilen) "
                                       "können nicht verändert werden.");

/// True when a pixel that is not white lies within one pixel of the point.
bool InkNear(const QImage& image, QPoint at)
{
    // The three by three neighbourhood absorbs rounding between plan coordinates and pixels; a
    // thin line may land one pixel beside the computed point.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            // The bounds check comes first because QImage::pixel must not be asked for a position
            // outside the image. Points beyond the edge therefore count as having no ink.
            if (image.rect().contains(p) && image.pixel(p) != qRgb(255, 255, 255)) return true;
        }
    return false;
}

// Holds one plan sheet, its view and the main window for each test. The view owns the dialog
// through m_pTaskDialog, and the tests work on the raw pointer that Start returns.
class KxPolylineDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        sheet = AddSheet(QStringLiteral("Lageplan"));
        OpenView(sheet);
    }
    void TearDown() override
    {
        // The dialog goes first, while the view, the sheet and the feedback object it was given
        // still exist.
        view.m_pTaskDialog.reset();
        Settle();
        // The app must drop the pointer here: mainWindow is declared after app and is therefore
        // destroyed before it.
        app.SetMainWnd(nullptr);
        KxPlanViewTest::TearDown();
    }
    static void Settle()
    {
        // Several rounds let events that one round posts still be handled in the next.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    /// The task on the view in plan coordinates, its opening guard passed unless `fresh`.
    D* Start(tagDRAWDESC* element = nullptr, bool fresh = false)
    {
        auto dialog = std::make_unique<D>(&view, sheet, 0.0, 0.0, element);
        D* raw = dialog.get();
        raw->SetFeedback(&feedback);
        // The view takes ownership here; raw was fetched before the move because the unique_ptr is
        // empty afterwards.
        view.m_pTaskDialog = std::move(dialog);
        // The check box toggles, so it is clicked only when the vertices are not yet in plan
        // coordinates. The click positions and the expected cell texts of the tests rely on this.
        if (!raw->GetVertices().IsPlanCoordinates()) kxw::test::UiProbe(raw).click(KxDrawDialog::kPlanCorCheck);
        // The full guard has to pass, since a click one tick earlier is still ignored. With
        // `fresh` the test advances the clock itself.
        if (!fresh) clock.Advance(D::kOpeningGuard);
        return raw;
    }
    // Sends a press (1) and a release (2) at the same point. A drag differs by the moves (0) sent
    // between the two. The optional name ends up in the first column of the new row.
    static void Click(D* dialog, double x, double y, const QString* name = nullptr)
    {
        dialog->CatchCoords(x, y, 0.5, 1, name, 0.0, nullptr);
        dialog->CatchCoords(x, y, 0.5, 2, name, 0.0, nullptr);
    }
    /// A line of the rows (plan x, y, height, radius, type) on the view layer with the text, in the sheet.
    tagDRAWDESC* PutLine(const std::vector<QStringList>& rows, const QString& text)
    {
        V list(sheet, true);
        // Inserting at RowCount() - 1 puts each row before the trailing empty one, so the rows
        // keep their given order. The empty string in front fills the name column, which the
        // callers leave out.
        for (const QStringList& r : rows)
            list.InsertRow(list.RowCount() - 1, QStringList{QString()} + r);
        // The 1.5 is the line factor, which the dialog later shows as "1.500".
        tagDRAWDESC* e = list.ToElement(kDrawPolyline, text, 1.5, nullptr);
        // A pen of its own lets the tests tell a line that kept its pen from one drawn with the
        // layer's.
        e->dwPen = kxviewtest::kRedPen;
        e->pLayer = kxviewtest::ViewLayer(sheet);
        sheet->AddElement(e, 0);
        return e;
    }
    // Walks the element chain of the sheet and collects its polylines in order.
    std::vector<tagDRAWDESC*> Lines() const
    {
        std::vector<tagDRAWDESC*> found;
        for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawPolyline && KxDrawBase::GetVertexCount(e) > 2) found.push_back(e);
        return found;
    }
    static QString TextOf(tagDRAWDESC* e)
    {
        // A null pointer stands for an element without text and becomes an empty string. Otherwise
        // fromUtf16 reads up to the terminating zero.
        const char16_t* text = KxDrawBase::GetPointersOfElement(e, nullptr);
        return text ? QString::fromUtf16(text) : QString();
    }
    // Gives the vertices as the tests count them: five clicked points come back as five entries,
    // each with the bulge of the segment that starts there.
    static std::vector<tagPOLYVERTEX> RealVertices(const tagDRAWDESC* e)
    {
        std::vector<tagPOLYVERTEX> vertices;
        KxDrawBase::GetVerticesOfPolyline(e, vertices, 1);
        return vertices;
    }

    kxw::ManualClock clock;
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    // The dialog keeps working with this object after Start hands it over, so it must outlive the
    // dialog; TearDown sees to that.
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
};

TEST_F(KxPolylineDialogTest, TheFirstClickWithinTheOpeningGuardIsNotTaken)
{
    D* dialog = Start(nullptr, true);
    // One tick short of the guard the click is dropped; the further tick below reaches the guard
    // exactly, and there the click counts.
    clock.Advance(D::kOpeningGuard - 1);
    Click(dialog, 10.0, 10.0);
    EXPECT_EQ(dialog->GetVertices().VertexRowCount(), 0);
    clock.Advance(1);
    Click(dialog, 10.0, 10.0);
    EXPECT_EQ(dialog->GetVertices().VertexRowCount(), 1);
    // One vertex and the trailing empty row make two items.
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 2);
}

TEST_F(KxPolylineDialogTest, FiveClickedVerticesWithOneRadiusAreCommittedAsOneUndoStep)
{
    D* dialog = Start();
    const QString snapped = QStringLiteral("P7");
    Click(dialog, 0.0, 0.0, &snapped);
    Click(dialog, 100.0, 0.0);
    Click(dialog, 100.0, 0.0); // a repeated click adds nothing
    Click(dialog, 100.0, 100.0);
    Click(dialog, 200.0, 100.0);
    Click(dialog, 200.0, 200.0);
    ASSERT_EQ(dialog->GetVertices().VertexRowCount(), 5);
    // Rows count from 0, so 5 is the trailing row after the vertices 0 to 4, and a further click
    // would append.
    EXPECT_EQ(dialog->GetCurrentRow(), 5);
    KxListCtrl* list = dialog->GetList();
    ASSERT_EQ(list->GetItemCount(), 6);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("P7"));
    // Row 3 is the fourth distinct point, (200, 100). Plan coordinates are shown with five
    // decimals.
    EXPECT_EQ(list->GetItemText(3, 1), QStringLiteral("200.00000"));

    // a radius typed into the list bends the segment from vertex 1 to vertex 2; 30 is below half the chord
    list->SetItemText(1, V::kRadius, QStringLiteral("30"));
    // Setting a cell from code is followed by a direct call of the handler, which takes the cells
    // and the selection over into the dialog.
    dialog->OnListItemChanged();
    dialog->SetDlgItemText(D::kNameEdit, QStringLiteral("Zaun"));

    // Read after the clicks, so the difference below measures what OK alone adds.
    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    dialog->OnOK();
    const std::vector<tagDRAWDESC*> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    tagDRAWDESC* line = lines[0];
    EXPECT_EQ(TextOf(line), QStringLiteral("Zaun"));
    EXPECT_EQ(line->dwPen, 0x20000000u) << "the layer's colour and weight";
    EXPECT_EQ(line->pLayer, dialog->GetLayer());
    const std::vector<tagPOLYVERTEX> v = RealVertices(line);
    ASSERT_EQ(v.size(), 5u);
    // half the chord (50) clockwise: a half circle, bulge -1 (tan of 180 degrees / 4)
    EXPECT_NEAR(v[1].bulge, -1.0, 1e-12);
    // A radius belongs to the segment that starts in its row, so row 1 bends only v[1] and the
    // other bulges stay exactly zero.
    for (std::size_t i : {0u, 2u, 3u, 4u})
        EXPECT_EQ(v[i].bulge, 0.0) << i;
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore + 1);
    EXPECT_EQ(view.IsTaskRunning(), 0);
    EXPECT_TRUE(feedback.Messages().isEmpty());
}

TEST_F(KxPolylineDialogTest, OkWithoutChangeLeavesTheSheetAndItsUndoUntouched)
{
    // 100.123456 and 100.000004 have more digits than the five decimals the list shows. Writing
    // the shown text back would move the vertices, for example to 100.12346, and the exact
    // comparison below would fail.
    tagDRAWDESC* line =
        PutLine({{"0", "0", "5", "", ""}, {"100.123456", "0", "", "-80", ""}, {"100", "100.000004", "", "", ""}},
                QStringLiteral("Zaun|1201|Holz|1.2"));
    const std::vector<tagPOLYVERTEX> before = RealVertices(line);
    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    D* dialog = Start(line);
    // The element text is split at the bars: "Zaun" goes to the name field and "1201" to the
    // object description.
    EXPECT_EQ(dialog->GetDlgItemText(D::kNameEdit), QStringLiteral("Zaun"));
    EXPECT_EQ(dialog->GetDlgItemText(D::kObjectDescription), QStringLiteral("1201"));
    EXPECT_EQ(dialog->GetDlgItemText(D::kFactorEdit), QStringLiteral("1.500"));
    EXPECT_EQ(dialog->GetVertices().Cell(1, V::kRadius), QStringLiteral("-80.000000"));
    dialog->OnOK();
    ASSERT_EQ(Lines().size(), 1u);
    // Compares addresses: the very same element has to stay, not an equal copy in its place.
    EXPECT_EQ(Lines()[0], line);
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore);
    EXPECT_EQ(RealVertices(line)[1].x, before[1].x);
    EXPECT_EQ(view.IsTaskRunning(), 0);
}

TEST_F(KxPolylineDialogTest, AnEditedNameKeepsCodeAndAttributesAndReplacesTheLine)
{
    tagDRAWDESC* line = PutLine({{"0", "0", "", "", ""}, {"50", "0", "", "", ""}, {"50", "50", "", "", ""}},
                                QStringLiteral("Zaun|1201|Holz|1.2"));
    D* dialog = Start(line);
    dialog->SetDlgItemText(D::kNameEdit, QStringLiteral("Hecke"));
    // The name is already edited here, yet the sheet gains its undo step only through OK.
    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    dialog->OnOK();
    ASSERT_EQ(Lines().size(), 1u);
    // Only the part before the first bar is replaced; code and attributes pass through the dialog
    // unchanged.
    EXPECT_EQ(TextOf(Lines()[0]), QStringLiteral("Hecke|1201|Holz|1.2"));
    // An edited line keeps its own pen, whereas a newly drawn one gets the layer's.
    EXPECT_EQ(Lines()[0]->dwPen, kxviewtest::kRedPen);
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore + 1);
}

TEST_F(KxPolylineDialogTest, ALockedLineIsRefusedAndTheDialogStays)
{
    tagDRAWDESC* line =
        PutLine({{"0", "0", "", "", ""}, {"50", "0", "", "", ""}, {"50", "50", "", "", ""}}, QStringLiteral("Zaun"));
    KxLayer* layer = line->pLayer;
    layer->SetLock(1);
    D* dialog = Start(line);
    dialog->GetList()->SetCurSel(1);
    // The deletion gives OK something to write. An unchanged line would end the task without
    // reaching the refusal, locked or not.
    dialog->OnDeletePoints();
    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    dialog->OnOK();
    // The lock is needed only up to the end of OnOK. The checks below read the messages and the
    // sheet as OK left them.
    layer->SetLock(0);
    EXPECT_EQ(feedback.Messages(), QStringList{kLocked});
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], line);
    // The point was removed from the dialog's list only; the element in the sheet still has its
    // three vertices.
    EXPECT_EQ(RealVertices(line).size(), 3u);
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore);
    EXPECT_NE(view.IsTaskRunning(), 0);
}

TEST_F(KxPolylineDialogTest, TooFewPointsAndARadiusWithoutChordKeepTheDialogOpen)
{
    D* dialog = Start();
    Click(dialog, 10.0, 10.0);
    dialog->OnOK();
    EXPECT_EQ(feedback.Messages(),
              QStringList{QStringLiteral("Bitte geben Sie mindestens zwei Punkte für den Linienzug an.")});

    Click(dialog, 10.0, 10.0); // a repetition: still one vertex
    EXPECT_EQ(dialog->GetVertices().VertexRowCount(), 1);
    KxListCtrl* list = dialog->GetList();
    // Row 1 is the trailing empty row, and filling in x and y turns it into a second vertex.
    // Typing is the way to get two equal points, because a repeated click is dropped.
    list->SetItemText(1, V::kX, QStringLiteral("10"));
    list->SetItemText(1, V::kY, QStringLiteral("10"));
    // The radius in row 0 applies to the segment from vertex 0 to vertex 1, whose chord has length
    // 0 here.
    list->SetItemText(0, V::kRadius, QStringLiteral("25"));
    dialog->OnListItemChanged();
    ASSERT_EQ(dialog->GetVertices().VertexRowCount(), 2);
    dialog->OnOK();
    // Fatal on purpose, since the next check reads the second message by index.
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_EQ(feedback.Messages()[1],
              QStringLiteral("Der Radius ist zu klein. Geben Sie bitte einen größeren Wert ein."));
    // The selection marks the row whose radius was refused.
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_TRUE(Lines().empty());
    EXPECT_NE(view.IsTaskRunning(), 0);
}

TEST_F(KxPolylineDialogTest, DeletingReversingAndSwitchingCoordinatesInTheDialog)
{
    D* dialog = Start();
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {100, 0}, {100, 100}, {200, 100}})
        Click(dialog, x, y);
    KxListCtrl* list = dialog->GetList();
    // The chord from (100, 0) to (100, 100) is 100 long, so 80 exceeds the half chord of 50 and
    // gives a valid arc.
    list->SetItemText(1, V::kRadius, QStringLiteral("80"));
    dialog->OnListItemChanged();

    // reversing twice restores the list and the flag
    QStringList original;
    // Runs over the item count, so the trailing row is compared as well.
    for (int i = 0; i < list->GetItemCount(); ++i)
        original << dialog->GetVertices().Row(i).join(u';');
    dialog->GetList()->SetCurSel(1);
    dialog->OnListItemChanged();
    dialog->OnReverseDirection();
    EXPECT_EQ(dialog->IsReversed(), 1);
    // Row i of n vertices moves to n - 1 - i, and the selection follows its vertex: of four
    // vertices, row 1 becomes row 2.
    EXPECT_EQ(dialog->GetCurrentRow(), 2);
    // The arc lay between the old rows 1 and 2, which are now 2 and 1, so its radius is again in
    // row 1. Travelled the other way, the same arc needs the opposite sign.
    EXPECT_EQ(list->GetItemText(1, V::kRadius), QStringLiteral("-80"));
    EXPECT_EQ(list->GetItemText(0, V::kX), QStringLiteral("200.00000"));
    dialog->OnReverseDirection();
    EXPECT_EQ(dialog->IsReversed(), 0);
    QStringList again;
    for (int i = 0; i < list->GetItemCount(); ++i)
        again << dialog->GetVertices().Row(i).join(u';');
    EXPECT_EQ(again, original);

    // world coordinates: 4 decimals, the radius only scaled (1 : 500, 0.2 plan centimetres a metre)
    kxw::test::UiProbe(dialog).click(KxDrawDialog::kPlanCorCheck);
    EXPECT_FALSE(dialog->GetVertices().IsPlanCoordinates());
    // 80 plan centimetres divided by 0.2 centimetres a metre give 400 metres.
    EXPECT_EQ(list->GetItemText(1, V::kRadius), QStringLiteral("400.0000"));
    // Counts the digits after the point and leaves the value itself open.
    EXPECT_EQ(list->GetItemText(1, V::kX).section(u'.', 1).size(), 4);
    kxw::test::UiProbe(dialog).click(KxDrawDialog::kPlanCorCheck);
    // The way back has to restore the numbers, not just the format.
    EXPECT_EQ(list->GetItemText(1, V::kRadius), QStringLiteral("80.00000"));
    EXPECT_EQ(list->GetItemText(1, V::kX), QStringLiteral("100.00000"));

    // deleting vertex 2 straightens the segment from vertex 1
    list->SetCurSel(2);
    // Row 2 is the vertex (100, 100). Its removal joins (100, 0) directly to (200, 100), a segment
    // the old radius was never meant for.
    dialog->OnDeletePoints();
    EXPECT_EQ(dialog->GetVertices().VertexRowCount(), 3);
    EXPECT_EQ(list->GetItemText(1, V::kRadius), QString());
    // The working element has to follow the list; clearing the cell alone would leave the arc in
    // the drawing.
    for (const tagPOLYVERTEX& v : RealVertices(dialog->GetWorkingElement()))
        EXPECT_EQ(v.bulge, 0.0);

    dialog->OnDeleteAll();
    EXPECT_EQ(dialog->GetVertices().VertexRowCount(), 0);
    EXPECT_EQ(list->GetItemCount(), 1);
}
TEST_F(KxPolylineDialogTest, DraggingASegmentBendsItIntoAnArcWithoutAddingAVertex)
{
    D* dialog = Start();
    Click(dialog, 0.0, 0.0);
    Click(dialog, 100.0, 0.0);
    // The press lies 0.2 beside the segment and far from both ends, so it grabs the segment
    // instead of setting a point.
    dialog->CatchCoords(50.0, 0.2, 0.5, 1, nullptr, 0.0, nullptr);
    // An intermediate position; the result below depends on the last one alone.
    dialog->CatchCoords(50.0, -10.0, 0.5, 0, nullptr, 0.0, nullptr);
    dialog->CatchCoords(50.0, -25.0, 0.5, 0, nullptr, 0.0, nullptr);
    dialog->CatchCoords(50.0, -25.0, 0.5, 2, nullptr, 0.0, nullptr);
    EXPECT_EQ(dialog->GetVertices().VertexRowCount(), 2);
    // With a rise of 25 over the half chord 50 the radius is (50 * 50 + 25 * 25) / (2 * 25) =
    // 62.5. The minus sign stands for counter-clockwise, the opposite of the bulge's sign.
    EXPECT_EQ(dialog->GetList()->GetItemText(0, V::kRadius), QStringLiteral("-62.500000"));
    const std::vector<tagPOLYVERTEX> v = RealVertices(dialog->GetWorkingElement());
    ASSERT_EQ(v.size(), 2u);
    // radius 62.5 over the chord 100: the arc rises 25 over the half chord 50, counter-clockwise
    EXPECT_NEAR(v[0].bulge, 0.5, 1e-12);

    // a click near a vertex is no drag but a new vertex
    Click(dialog, 100.0, 10.0);
    EXPECT_EQ(dialog->GetVertices().VertexRowCount(), 3);
}
TEST_F(KxPolylineDialogTest, ShiftHeldMovesTheCurrentVertex)
{
    D* dialog = Start();
    Click(dialog, 0.0, 0.0);
    Click(dialog, 100.0, 0.0);
    Click(dialog, 100.0, 100.0);
    kxw::Msg down{};
    down.message = kxm::WM_KEYDOWN;
    down.wParam = kxw::WPARAM(kxm::VK_SHIFT);
    dialog->PreTranslateMessage(down);
    // After three clicks the trailing row is current and there is no vertex in it to move, so
    // Shift has no effect.
    EXPECT_EQ(dialog->IsMoveVertex(), 0) << "the trailing row is current";

    dialog->GetList()->SetCurSel(1);
    dialog->OnListItemChanged();
    ASSERT_EQ(dialog->GetCurrentRow(), 1);
    dialog->PreTranslateMessage(down);
    EXPECT_EQ(dialog->IsMoveVertex(), 1);
    // With the move mode on, the click shifts vertex 1 from (100, 0) to (120, -20); the count of
    // three shows that nothing was appended.
    Click(dialog, 120.0, -20.0);
    EXPECT_EQ(dialog->GetVertices().VertexRowCount(), 3);
    EXPECT_EQ(dialog->GetList()->GetItemText(1, V::kX), QStringLiteral("120.00000"));
    // The copy keeps the Shift key in wParam, so only the kind of message differs.
    kxw::Msg up = down;
    up.message = kxm::WM_KEYUP;
    dialog->PreTranslateMessage(up);
    EXPECT_EQ(dialog->IsMoveVertex(), 0);
}
TEST_F(KxPolylineDialogTest, TheToolBarOffersTheListCommandsByTheListsState)
{
    D* dialog = Start();
    KxToolBarCtrl& bar = dialog->GetToolBar();
    QAction* insert = bar.FindButton(D::kInsertLineCommand);
    QAction* erase = bar.FindButton(D::kDeletePointsCommand);
    QAction* all = bar.FindButton(D::kDeleteAllCommand);
    QAction* close = bar.FindButton(D::kCloseLineCommand);
    // Fatal, because the checks below dereference the actions.
    ASSERT_TRUE(insert && erase && all && close && bar.FindButton(D::kRelativeCoordsCommand));
    EXPECT_EQ(erase->toolTip(), QStringLiteral("Lösche selektierte Punkte (Entf)"));
    EXPECT_TRUE(insert->isEnabled()) << "a line can be inserted into an empty list";
    EXPECT_FALSE(bar.FindButton(D::kRelativeCoordsCommand)->isEnabled());
    EXPECT_FALSE(erase->isEnabled());
    Click(dialog, 0.0, 0.0);
    Click(dialog, 100.0, 0.0);
    EXPECT_TRUE(erase->isEnabled());
    // Two vertices are too few to close a line; the third click enables the button.
    EXPECT_FALSE(close->isEnabled());
    Click(dialog, 100.0, 100.0);
    EXPECT_TRUE(close->isEnabled());
    // Triggering the action also tests its connection to the command, which a direct call of
    // OnDeleteAll would skip.
    all->trigger();
    EXPECT_EQ(dialog->GetVertices().VertexRowCount(), 0);
    EXPECT_FALSE(all->isEnabled());
}
TEST_F(KxPolylineDialogTest, AnEditedLineWithAnArcIsDrawnWhereTheViewTransformPutsIt)
{
    tagDRAWDESC* line = PutLine({{"20", "25", "", "", ""}, {"80", "25", "", "", ""}}, QStringLiteral("Graben"));
    D* dialog = Start(line);
    // pressed on the middle of the chord and pulled 15 cm below it: the arc passes through (50, 10)
    dialog->CatchCoords(50.0, 25.2, 0.5, 1, nullptr, 0.0, nullptr);
    dialog->CatchCoords(50.0, 10.0, 0.5, 0, nullptr, 0.0, nullptr);
    dialog->CatchCoords(50.0, 10.0, 0.5, 2, nullptr, 0.0, nullptr);
    dialog->OnOK();
    ASSERT_EQ(Lines().size(), 1u);
    const std::vector<tagPOLYVERTEX> v = RealVertices(Lines()[0]);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[0].bulge, 0.5, 1e-12); // rise 15 over the half chord 30
    EXPECT_EQ(Lines()[0]->dwPen, kxviewtest::kRedPen);

    // the committed line is selected and drawn in the selection colour
    Settle();
    const QImage picture = Picture();
    // The lowest point of the arc and both ends of the line.
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{50.0, 10.0}, {20.0, 25.0}, {80.0, 25.0}})
        EXPECT_TRUE(InkNear(picture, ClientOf(x, y))) << x << " " << y;
    EXPECT_FALSE(InkNear(picture, ClientOf(50.0, 25.0))) << "the straight line is gone";
    EXPECT_FALSE(InkNear(picture, ClientOf(50.0, 40.0))) << "the arc bends below the chord";
}
TEST_F(KxPolylineDialogTest, TheNameColumnShowsASymbolOnlyWhereItLiesAtTheVertexInThreeDimensions)
{
    // Puts a symbol with position, height and text on the view layer.
    const auto symbol = [this](double x, double y, double z, const QString& text) {
        // The extra unit leaves room for the terminating zero.
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, text.size() + 1);
        e->nInfo = std::uint32_t(text.size() + 1);
        double* d = KxDrawDesc::Slots(e);
        d[0] = x;
        d[1] = y;
        d[2] = z;
        d[3] = 2.0;
        std::copy(text.utf16(), text.utf16() + text.size(), KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots));
        e->pLayer = kxviewtest::ViewLayer(sheet);
        sheet->AddElement(e, 0);
    };
    tagDRAWDESC* line =
        PutLine({{"10", "10", "5", "", ""}, {"30", "10", "5", "", ""}, {"30", "30", "5", "", ""}}, QString());
    // Agrees with the first vertex in x, y and height. The name column shows just the part before
    // the first bar, "P12".
    symbol(10.0, 10.0, 5.0, QStringLiteral("P12|1201|a"));
    // Lies at the third vertex in plan but at height 6 instead of 5, so its name must not appear.
    symbol(30.0, 30.0, 6.0, QStringLiteral("P13"));
    D* dialog = Start(line);
    EXPECT_EQ(dialog->GetVertices().Cell(0, V::kName), QStringLiteral("P12"));
    EXPECT_EQ(dialog->GetVertices().Cell(1, V::kName), QString());
    EXPECT_EQ(dialog->GetVertices().Cell(2, V::kName), QString()) << "the symbol has another height";
    EXPECT_EQ(dialog->GetVertices().Cell(2, V::kHeight), QStringLiteral("5.00000"));

    // a click on a symbol takes its exact position and height
    dialog->OnDeleteAll();
    // P13 was the last element added to the sheet.
    tagDRAWDESC* p13 = sheet->GetLastElement();
    // The click is off by 0.2 and 0.1 and carries the symbol along. The vertex takes (30, 30) and
    // height 6 from the symbol, not the clicked position. The release alone is enough to set it.
    dialog->CatchCoords(30.2, 29.9, 0.5, 2, nullptr, 0.0, p13);
    EXPECT_EQ(dialog->GetVertices().Cell(0, V::kX), QStringLiteral("30.00000"));
    EXPECT_EQ(dialog->GetVertices().Cell(0, V::kHeight), QStringLiteral("6.00000"));
}
TEST_F(KxPolylineDialogTest, TakingOverOnlyTheLineFactorChangesThatAlone)
{
    tagDRAWDESC* line =
        PutLine({{"0", "0", "", "", ""}, {"50", "0", "", "", ""}, {"50", "50", "", "", ""}}, QStringLiteral("Zaun"));
    // Read before OK, which may replace the element the pointer came from.
    void* lineType = line->pResource;
    D* dialog = Start(line);
    const int gaps = dialog->HasGapsFlag();
    KxImportedProperties source;
    source.m_dSrcLineFactor = 2.25;
    // The source carries the opposite flag, so taking over more than the factor would show up.
    source.m_bSrcGaps = gaps ? 0 : 1;
    // The key selects which single value is taken from the source.
    dialog->TakeImportedValue(D::kLineFactorKey, source);
    EXPECT_EQ(dialog->GetDlgItemText(D::kFactorEdit), QStringLiteral("2.250"));
    EXPECT_EQ(dialog->HasGapsFlag(), gaps);
    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    dialog->OnOK();
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_DOUBLE_EQ(KxDrawBase::GetLineFactor(Lines()[0]), 2.25);
    EXPECT_EQ(TextOf(Lines()[0]), QStringLiteral("Zaun"));
    EXPECT_EQ(Lines()[0]->dwPen, kxviewtest::kRedPen);
    EXPECT_EQ(Lines()[0]->pResource, lineType);
    EXPECT_EQ(RealVertices(Lines()[0]).size(), 3u);
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore + 1);
}

TEST_F(KxPolylineDialogTest, ClosingTheLineAppendsItsFirstVertexAndCommits)
{
    D* dialog = Start();
    Click(dialog, 0.0, 0.0);
    Click(dialog, 100.0, 0.0);
    // With two vertices the call must neither append a point nor end the task.
    dialog->OnCloseLine();
    EXPECT_NE(view.IsTaskRunning(), 0) << "two vertices cannot be closed";
    Click(dialog, 100.0, 100.0);
    // Closing commits by itself, without a call of OnOK.
    dialog->OnCloseLine();
    ASSERT_EQ(Lines().size(), 1u);
    const std::vector<tagPOLYVERTEX> v = RealVertices(Lines()[0]);
    // Three clicked points and the repeated first one.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[3].x, 0.0);
    EXPECT_EQ(v[3].y, 0.0);
    EXPECT_EQ(view.IsTaskRunning(), 0);
}
} // namespace kxpolylinedialogtest
