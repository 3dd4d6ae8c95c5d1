// Symbols along polylines through the task on the plan view: the starter and the polyline count; the method
// controls (the gap check box only at the vertices and without offsets, the part-length edit and its label in
// world-coordinate mode); OK by four parts on a 100 m line (stations 0, 25, 50, 75, 100) and at the side middles
// of a square as one undo step; a side distance too large for a parallel told once over repeated redraws; nothing
// to do told without closing; gaps cut into the selected polylines undone with the symbols; the side distance
// typed in metres in world-coordinate mode and the "(cm)" labels in plan-coordinate mode; the rotation, size and
// symbol taken over from another element.

#include "elements/ui/KxFillVerticesDialog.h"

#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxPlacementTexts.h"
#include "engine/KxImportedProperties.h"
#include "engine/ui/KxSheetTasks.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

namespace kxfillverticesdialogtest
{
using D = KxFillVerticesDialog;

// Runs the symbol task on a plan view and checks what it shows, tells and leaves on the sheet. A
// test draws selected polylines with PlanLine, hands the dialog to the view through StartTask and
// sets its controls. From there it either calls CalcSymbols and reads the dialog's own list, or
// calls OnOK and looks for the symbols on the sheet. Sheet, view and feedback are shared by all
// steps of a test, and the polylines have to be selected before the task starts.
class KxFillVerticesDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        // The tests count on the starting values listed at the settings member, such as method 0
        // and both offsets 0.0, so the reset has to come before a task is started.
        settings.Reset();
        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
    }
    void TearDown() override
    {
        // The task goes first and the event queue is worked off while view and sheet still exist.
        // The settings are restored after that, so a value stored during closing would not outlast
        // the test.
        view.m_pTaskDialog.reset();
        Settle();
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    static void Settle()
    {
        // An event handled in one round can post further ones, so the queue is worked through
        // three times.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    /// A selected polyline through plan points.
    tagDRAWDESC* PlanLine(const std::vector<KxPoint>& points)
    {
        const auto n = static_cast<std::int64_t>(points.size());
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, n, 0, 0);
        KxDrawBase::SetVertexCount(e, static_cast<int>(n));
        double* d = KxDrawDesc::Slots(e);
        // A vertex takes four doubles, so vertex i starts at slot 4 * i with x and y. The other
        // two stay as AllocElement left them; the last one, 4 * i + 3, is the gap, and the gap
        // test expects it to be 0.0 where nobody set it.
        for (std::int64_t i = 0; i < n; ++i) {
            d[4 * i] = points[std::size_t(i)].x;
            d[4 * i + 1] = points[std::size_t(i)].y;
        }
        KxDrawBase::SetLineFactor(e, 1.0);
        e->dwPen = kxviewtest::kRedPen;
        e->pLayer = kxviewtest::ViewLayer(sheet);
        sheet->AddElement(e, 0);
        // Start takes its polylines from the sheet's selection. Further calls add to that
        // selection: three calls give a task with three polylines.
        sheet->SelectElement(e);
        return e;
    }
    /// The task as the view runs it.
    D* StartTask()
    {
        std::unique_ptr<D> task = D::Start(&view, sheet, feedback);
        EXPECT_NE(task, nullptr);
        D* raw = task.get();
        // The view owns the task from here on. The raw pointer returned is valid only until the
        // view drops the task, which happens after a successful OnOK or when a test resets
        // m_pTaskDialog.
        view.m_pTaskDialog = std::move(task);
        Settle();
        return raw;
    }
    static void ChooseMethod(D* t, int method)
    {
        t->GetDlgItemAs<kxw::ComboBox>(D::kMethodBox)->SetCurSel(method);
        // The handler is called by hand so that the controls follow the new choice. The methods
        // are 0 for the vertices, 1 for parts of a given length, 2 for a number of parts and 3 for
        // the side middles.
        t->OnMethodChanged();
    }
    /// The symbols of the sheet, in list order.
    std::vector<const tagDRAWDESC*> SheetSymbols() const
    {
        // The pointers lead to elements the sheet owns. After an undo step the tests call this
        // again instead of using an older list.
        std::vector<const tagDRAWDESC*> symbols;
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawSymbol) symbols.push_back(e);
        return symbols;
    }
    /// World positions of the sheet's symbols.
    std::vector<KxPoint> WorldSymbols() const
    {
        std::vector<KxPoint> points;
        // A symbol keeps its plan position in slots 0 and 1, its size in slot 3 and its angle in
        // slot 4, so its slots must not be read with the four-per-vertex layout of a polyline.
        for (const tagDRAWDESC* e : SheetSymbols())
            points.push_back(sheet->PlanToUtm(KxDrawDesc::Slots(e)[0], KxDrawDesc::Slots(e)[1]));
        return points;
    }
    bool Visible(D* t, int id) const { return t->GetDlgItem(id)->IsWindowVisible(); }
    bool Enabled(D* t, int id) const { return t->GetDlgItem(id)->IsWindowEnabled(); }

    // Edit fields are stored as texts and choices as integers. METHOD 0 with DIST and OFFS at 0.0
    // is the state the control test starts from: the gap check box visible and enabled.
    KxStoredSettings settings{QStringLiteral("FillVerticesDialog"),
                              {{"LENGTH", "6.0"},
                               {"COUNT", "1"},
                               {"SYMBOLNO", "1"},
                               {"SIZE", "2.0"},
                               {"ANGLE", "0.0"},
                               {"DIST", "0.0"},
                               {"OFFS", "0.0"}},
                              {{"METHOD", 0},
                               {"ROTTYPE", 0},
                               {"COLORBYPARENT", 0},
                               {"WEIGHTBYPARENT", 0},
                               {"PEN", 0x20000000},
                               {"PLANCOR", 0}}};
    KxDrawSheet* sheet = nullptr;
    // Collects the messages of the task so that tests can count and compare them. The task works
    // with this object itself, not a copy, and TearDown ends the task before the fixture's members
    // are destroyed.
    KxRecordingFeedback feedback;
};

TEST_F(KxFillVerticesDialogTest, TheStarterNeedsASelectedPolylineAndCountsThem)
{
    EXPECT_EQ(D::Start(&view, sheet, feedback), nullptr) << "nothing selected";
    tagDRAWDESC* symbol = kxsheettest::Symbol(30.0, 30.0);
    symbol->pLayer = kxviewtest::ViewLayer(sheet);
    sheet->AddElement(symbol, 0);
    sheet->SelectElement(symbol);
    EXPECT_EQ(D::Start(&view, sheet, feedback), nullptr) << "a symbol is no polyline";
    // The symbol is still selected when the three lines join it, yet the count text must say 3 and
    // not 4.
    for (double y : {10.0, 20.0, 30.0})
        PlanLine({{10.0, y}, {40.0, y}});
    ASSERT_NE(KxSheetTasks::Find(D::kTaskId), nullptr) << "the plan view starts the task under 33154";
    D* t = StartTask();
    EXPECT_EQ(t->GetTaskID(), D::kTaskId);
    EXPECT_EQ(t->GetDlgItemText(D::kCountText), QStringLiteral("3 Polylinien"));
    EXPECT_EQ(t->GetWindowText(), QStringLiteral("Linienbegleitende Symbole"));
}

TEST_F(KxFillVerticesDialogTest, TheMethodShowsItsControlsAndTheGapCheckNeedsNoOffsets)
{
    PlanLine({{10.0, 10.0}, {40.0, 10.0}});
    D* t = StartTask();
    ASSERT_EQ(t->GetDlgItemAs<kxw::ComboBox>(D::kMethodBox)->GetCurSel(), 0);
    EXPECT_TRUE(Visible(t, D::kGapsCheck));
    EXPECT_FALSE(Visible(t, D::kLengthEdit));
    EXPECT_FALSE(Visible(t, D::kCountEdit));
    EXPECT_TRUE(Enabled(t, D::kGapsCheck)) << "side distance and offset 0";
    // One offset other than 0 is enough to disable the box. The side distance goes back to 0.0
    // before the lengthwise offset is set to 1.0, so the two fields are tested separately.
    t->SetDlgItemText(D::kSideEdit, QStringLiteral("0.5"));
    EXPECT_FALSE(Enabled(t, D::kGapsCheck));
    t->SetDlgItemText(D::kSideEdit, QStringLiteral("0.0"));
    EXPECT_TRUE(Enabled(t, D::kGapsCheck));
    t->SetDlgItemText(D::kOffsetEdit, QStringLiteral("1.0"));
    EXPECT_FALSE(Enabled(t, D::kGapsCheck));

    ChooseMethod(t, 1);
    EXPECT_FALSE(Visible(t, D::kGapsCheck));
    EXPECT_TRUE(Visible(t, D::kLengthEdit));
    EXPECT_FALSE(Visible(t, D::kCountEdit));
    EXPECT_EQ(t->GetDlgItemText(D::kPartsLabel), QStringLiteral("Länge der Teile (m)"));
    EXPECT_EQ(t->GetDlgItemText(D::kSideLabel), QStringLiteral("S&eitlicher Abstand (m)"));
    // One label serves both part controls: it names a length under method 1 and a number under
    // method 2, and it is hidden under method 3.
    ChooseMethod(t, 2);
    EXPECT_FALSE(Visible(t, D::kLengthEdit));
    EXPECT_TRUE(Visible(t, D::kCountEdit));
    EXPECT_TRUE(Visible(t, D::kCountSpin));
    EXPECT_EQ(t->GetDlgItemText(D::kPartsLabel), QStringLiteral("Anzahl der Teile"));
    ChooseMethod(t, 3);
    EXPECT_FALSE(Visible(t, D::kGapsCheck));
    EXPECT_FALSE(Visible(t, D::kPartsLabel));
    EXPECT_FALSE(Visible(t, D::kCountEdit));
}

TEST_F(KxFillVerticesDialogTest, FourPartsOfA100mLineStandEvery25mAndOneUndoTakesThemAway)
{
    // The ends are given in world metres and converted, so the line is 100 m long whatever the
    // scale of the sheet.
    const KxPoint a = sheet->UtmToPlan(100.0, 50.0);
    const KxPoint b = sheet->UtmToPlan(200.0, 50.0);
    PlanLine({a, b});
    D* t = StartTask();
    ChooseMethod(t, 2);
    t->SetDlgItemText(D::kCountEdit, QStringLiteral("4"));
    t->SetDlgItemText(D::kSizeEdit, QStringLiteral("3.0"));
    // Kept as an offset, because new symbols are expected behind those already in the list. Four
    // parts need 4 + 1 = 5 symbols, since both ends of the line carry one.
    const std::size_t before = SheetSymbols().size();
    // A successful OnOK makes the view drop the task, so t must not be used below this line.
    t->OnOK();
    Settle();
    EXPECT_EQ(view.GetTaskDialog(), nullptr) << "OK ends the task";
    const std::vector<KxPoint> placed = WorldSymbols();
    ASSERT_EQ(placed.size(), before + 5);
    // Stations 0, 25, 50, 75 and 100 of the line from (100, 50) to (200, 50).
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(placed[before + i].x, 100.0 + 25.0 * double(i), 1e-9) << i;
        EXPECT_NEAR(placed[before + i].y, 50.0, 1e-9) << i;
    }
    for (const tagDRAWDESC* e : SheetSymbols()) {
        EXPECT_NEAR(KxDrawDesc::Slots(e)[3], 0.3, 1e-12) << "a tenth of the size in millimetres";
        EXPECT_TRUE(sheet->IsSelectedElement(e)) << "the new symbols are the selection";
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
    sheet->LockEdit(0);
    ASSERT_TRUE(kxsheettest::UndoStep(*sheet));
    EXPECT_EQ(SheetSymbols().size(), before) << "one undo step takes every symbol back";
}

TEST_F(KxFillVerticesDialogTest, SegmentMiddlesOfASquareAreTheMiddlesOfItsSides)
{
    // The first point is repeated to close the square: five vertices, but four sides and so four
    // middles.
    PlanLine({{10.0, 10.0}, {30.0, 10.0}, {30.0, 30.0}, {10.0, 30.0}, {10.0, 10.0}});
    D* t = StartTask();
    ChooseMethod(t, 3);
    t->CalcSymbols();
    ASSERT_EQ(t->Symbols().size(), 4u);
    const double expected[4][2] = {{20.0, 10.0}, {30.0, 20.0}, {20.0, 30.0}, {10.0, 20.0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(KxDrawDesc::Slots(t->Symbols()[i])[0], expected[i][0], 1e-9) << i;
        EXPECT_NEAR(KxDrawDesc::Slots(t->Symbols()[i])[1], expected[i][1], 1e-9) << i;
    }
    // At right angles to the line: the direction of the side minus 90 degrees.
    t->GetDlgItemAs<kxw::ComboBox>(D::kRotationBox)->SetCurSel(1);
    t->OnRotTypeChanged();
    t->CalcSymbols();
    ASSERT_EQ(t->Symbols().size(), 4u);
    // The sides run east, north, west and south, at 0, 90, 180 and 270 degrees. Less 90 that gives
    // -90, 0, 90 and 180, and the first is expected as 270, within one full turn.
    const double angles[4] = {270.0, 0.0, 90.0, 180.0};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(KxDrawDesc::Slots(t->Symbols()[i])[4], angles[i], 1e-9) << i;
}

TEST_F(KxFillVerticesDialogTest, ATooLargeSideDistanceIsToldOnceOverRepeatedRedraws)
{
    // A small closed square: 10 m inside or outside of it there is no parallel for one of the two senses.
    PlanLine({{10.0, 10.0}, {10.4, 10.0}, {10.4, 10.4}, {10.0, 10.4}, {10.0, 10.0}});
    D* t = StartTask();
    t->SetDlgItemText(D::kSideEdit, QStringLiteral("10.0"));
    t->CalcSymbols();
    // One sign puts the parallel outside the square, where it exists, and the other inside, where
    // 10 m cannot fit between sides of 0.4 plan units or 2 m. If the first sign brings no message,
    // the other is tried, so the test does not depend on which side counts as positive.
    if (feedback.Questions().isEmpty()) {
        t->SetDlgItemText(D::kSideEdit, QStringLiteral("-10.0"));
        t->CalcSymbols();
    }
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, kxplacementtexts::kParallelsFailed);
    EXPECT_TRUE(feedback.Questions()[0].question.Formatted().startsWith(
        QStringLiteral("Der seitliche Abstand ist zu groß, so dass bei 1 Linien keine Parallele")));
    // The closing vertex repeats the first one, so five vertices carry four symbols.
    EXPECT_EQ(t->Symbols().size(), 4u) << "the polyline itself carries the symbols";
    // A round recalculates the symbols and then has the view painted, as grab renders the widget
    // into a pixmap; neither may add a second message.
    for (int i = 0; i < 3; ++i) {
        t->CalcSymbols();
        view.GetWidget()->grab();
    }
    EXPECT_EQ(feedback.Questions().size(), 1) << "not again while the preview is redrawn";
}

TEST_F(KxFillVerticesDialogTest, NothingToDoIsToldAndTheTaskStaysOpen)
{
    PlanLine({{10.0, 10.0}, {40.0, 10.0}});
    D* t = StartTask();
    ChooseMethod(t, 1);
    // With a part length of 0.0 no symbol is placed. OnOK tells this once and leaves the task with
    // the view, so t is still valid for the comparison below.
    t->SetDlgItemText(D::kLengthEdit, QStringLiteral("0.0"));
    t->OnOK();
    Settle();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 1004u);
    EXPECT_EQ(view.GetTaskDialog(), t);
    EXPECT_TRUE(SheetSymbols().empty());
}

TEST_F(KxFillVerticesDialogTest, GapsAreCutIntoTheSelectedPolylinesAndUndoneWithTheSymbols)
{
    tagDRAWDESC* line = PlanLine({{10.0, 10.0}, {40.0, 10.0}, {40.0, 30.0}});
    KxDrawDesc::Slots(line)[3] = 0.05; // a gap at the first vertex already
    // The gap has to be in the line before the task starts, because the check box is expected to
    // be ticked right after the start.
    D* t = StartTask();
    EXPECT_EQ(t->IsDlgButtonChecked(D::kGapsCheck), 1) << "the line has gaps";
    t->SetDlgItemText(D::kSizeEdit, QStringLiteral("4.0"));
    t->OnOK();
    Settle();
    ASSERT_EQ(SheetSymbols().size(), 3u);
    // The task may put a new element in place of the line, so it is looked up by type and vertex
    // count, not through the earlier pointer.
    const tagDRAWDESC* renewed = nullptr;
    for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
        if (e->nType == kDrawPolyline && KxDrawBase::GetVertexCount(e) == 3) renewed = e;
    ASSERT_NE(renewed, nullptr);
    // Slots 3, 7 and 11 hold the gaps. A size of 4.0 mm gives 0.4 at all three vertices, also at
    // the first, where 0.05 stood before.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(KxDrawDesc::Slots(renewed)[4 * i + 3], 0.4, 1e-12) << "the gap of the symbol's size at " << i;
    for (const tagDRAWDESC* e : SheetSymbols())
        EXPECT_TRUE(sheet->IsSelectedElement(e));
    EXPECT_FALSE(sheet->IsSelectedElement(renewed)) << "the selection holds the new symbols only";
    sheet->LockEdit(0);
    ASSERT_TRUE(kxsheettest::UndoStep(*sheet));
    EXPECT_TRUE(SheetSymbols().empty());
    const tagDRAWDESC* restored = nullptr;
    for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
        if (e->nType == kDrawPolyline && KxDrawBase::GetVertexCount(e) == 3) restored = e;
    ASSERT_NE(restored, nullptr);
    // Compared exactly, because the undo has to bring back the stored values, 0.05 and 0.0, and
    // not gaps worked out anew.
    EXPECT_EQ(KxDrawDesc::Slots(restored)[3], 0.05);
    EXPECT_EQ(KxDrawDesc::Slots(restored)[7], 0.0);
}

TEST_F(KxFillVerticesDialogTest, TheSideDistanceIsAWorldLengthInWorldCoordinateMode)
{
    PlanLine({{10.0, 10.0}, {40.0, 10.0}});
    D* t = StartTask();
    ChooseMethod(t, 2);
    t->SetDlgItemText(D::kCountEdit, QStringLiteral("2"));
    t->SetDlgItemText(D::kSideEdit, QStringLiteral("5.0"));
    t->OnOK();
    Settle();
    ASSERT_EQ(view.GetTaskDialog(), nullptr);
    // Two parts give three symbols. The distance from y 10 is taken without its sign, so the
    // checks are about the conversion from 5 m to 1 plan unit.
    const std::vector<const tagDRAWDESC*> symbols = SheetSymbols();
    ASSERT_EQ(symbols.size(), 3u);
    // 5 m on this sheet are 1 plan unit to the left of the line running east.
    for (const tagDRAWDESC* e : symbols)
        EXPECT_NEAR(std::fabs(KxDrawDesc::Slots(e)[1] - 10.0), 1.0, 1e-9);
}
TEST_F(KxFillVerticesDialogTest, PlanCoordinateModeLabelsTheLengthsInCentimetres)
{
    PlanLine({{10.0, 10.0}, {40.0, 10.0}});
    KxDrawData* data = sheet->GetData();
    const int planMode = data->GetPlanCoor();
    // The mode is set before the task starts, so the dialog is built with the centimetre labels.
    data->SetPlanCoor(1);
    D* t = StartTask();
    ChooseMethod(t, 1);
    EXPECT_EQ(t->GetDlgItemText(D::kPartsLabel), QStringLiteral("Länge der Teile (cm)"));
    EXPECT_EQ(t->GetDlgItemText(D::kSideLabel), QStringLiteral("S&eitlicher Abstand (cm)"));
    EXPECT_EQ(t->GetDlgItemText(D::kOffsetLabel), QStringLiteral("Längs&versatz (cm)"));
    // A plan length as typed: 15 plan units of spacing on the 30 units long line.
    t->SetDlgItemText(D::kLengthEdit, QStringLiteral("15.0"));
    t->CalcSymbols();
    // 30 units at a spacing of 15 make two parts and three symbols, at x 10, 25 and 40.
    ASSERT_EQ(t->Symbols().size(), 3u);
    EXPECT_NEAR(KxDrawDesc::Slots(t->Symbols()[1])[0], 25.0, 1e-9);
    // The task is closed before the former mode comes back, so no open dialog sees the mode
    // change.
    view.m_pTaskDialog.reset();
    Settle();
    data->SetPlanCoor(planMode);
}

TEST_F(KxFillVerticesDialogTest, TheTickedRotationSizeAndSymbolAreTakenOver)
{
    PlanLine({{10.0, 10.0}, {40.0, 10.0}});
    D* t = StartTask();
    auto* box = t->GetDlgItemAs<kxw::ComboBox>(D::kSymbolBox);
    ASSERT_GE(box->GetCount(), 2) << "the symbol table offers its symbols";
    const QString last = box->GetLBText(box->GetCount() - 1);
    KxImportedProperties source;
    source.m_dSrcSymbolAngle = 12.5;
    source.m_dSrcSymbolSize = 3.25;
    // The item data of an entry is the address of its symbol. The same address must come back as
    // pResource of the placed symbols at the end of the test.
    source.m_pSrcSymbol = reinterpret_cast<KxSymbol*>(box->GetItemData(box->GetCount() - 1));
    // The number picks what is taken from the source. The checks follow after all three calls and
    // so show their joint result.
    t->TakeImportedValue(5, source);
    t->TakeImportedValue(6, source);
    t->TakeImportedValue(7, source);
    EXPECT_EQ(t->GetDlgItemText(D::kAngleEdit), QStringLiteral("12.500"));
    EXPECT_EQ(t->GetDlgItemText(D::kSizeEdit), QStringLiteral("3.250"));
    EXPECT_EQ(box->GetLBText(box->GetCurSel()), last);
    t->CalcSymbols();
    // Method 0 puts one symbol on each of the two vertices; the size of 3.25 mm becomes 0.325 in
    // slot 3.
    ASSERT_EQ(t->Symbols().size(), 2u);
    EXPECT_NEAR(KxDrawDesc::Slots(t->Symbols()[0])[3], 0.325, 1e-12);
    EXPECT_EQ(t->Symbols()[0]->pResource, source.m_pSrcSymbol);
}
} // namespace kxfillverticesdialogtest
