// Editing a plan-frame viewport through its task: the chooser offers the sheets a viewport may show with the child
// chosen, the list shows the viewport's own layer display; OK without a change ends as Cancel without an undo
// record; the border flag alone rebuilds with the transformation kept; a border moved by a click carries the shift
// with it, one drawn anew in the line child keeps the shift; a child sheet elsewhere gets the default placement and
// the lost grid is told through the feedback the view hands on; a fit by two clicks equals one by a drag; one undo
// brings the old viewport back; the view's command 33081 opens the task.

#include "elements/ui/KxPeepEditDialog.h"

#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawArcs.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxPeepholeEdit.h"
#include "elements/ui/KxLineEditDialog.h"
#include "elements/ui/KxPeepholeChooser.h"
#include "engine/ui/KxSheetTasks.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <vector>

namespace kxpeepeditdialogtest
{
using D = KxPeepEditDialog;
using C = KxPeepholeChooser;

// Each test starts from a plan frame, open in the view, that holds one viewport onto a child
// sheet. The task is driven by direct calls: buttons through their handlers, the mouse through
// CatchCoords with flag 0 for a move, 1 for a press and 2 for a release. Results are read from the
// frame once the task has ended, because the view owns the task and drops it then; a D* from
// StartTask must not be used after that.
class KxPeepEditDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        // The tests of OK compare the stored PLANCOR flag with 0 or 1, so the store needs a known
        // state before a dialog can write to it.
        settings.Reset();
        child = AddSheet(QStringLiteral("Lageplan"));
        frame = AddSheet(QStringLiteral("Rahmen"), kSheetPlanFrame);
        // The border spans (10, 10) - (30, 20) on the frame: its box centre is (20, 15).
        viewport = AddPeephole(frame, child, 10.0, 10.0, 30.0, 20.0);
        // Shift, scale and angle all differ from a default placement (scale 1, angle 0), so a kept
        // transformation can be told from a newly computed one.
        viewport->SetTransParams(3.0, 4.0, 0.5, 0.5, 30.0);
        viewport->RememberTrans();
        viewport->SetFixed(0, feedback);
        OpenView(frame);
    }
    void TearDown() override
    {
        // The task goes first, while the view, document, frame and viewport whose pointers it was
        // started with still exist.
        view.m_pTaskDialog.reset();
        Settle();
        // The viewport in focus gives the layer table its display back: the sheets go before the application
        // that owns the table.
        doc.DeleteContents();
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    // Runs several rounds because an event handled in one round may post another. Tests call it
    // before they look at m_pTaskDialog or at the rebuilt viewport.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Starts the edit task on the fixture's viewport and hands it to the view, as the view's own
    // command does. The returned pointer does not own the task; it is null if Start refuses.
    D* StartTask()
    {
        std::unique_ptr<D> task = D::Start(&view, &doc, frame, viewport, feedback);
        // Taken before the move below, which leaves the unique_ptr empty.
        D* raw = task.get();
        if (task) view.m_pTaskDialog = std::move(task);
        Settle();
        return raw;
    }
    /// A sheet whose only line lies far away from everything the others hold.
    KxDrawSheet* AddFarSheet(const QString& name)
    {
        // The last two values, 100 and 50, are the sheet's area in cm; the expected default
        // placement is worked out from them.
        const double params[8] = {0.0, 0.0, 100.0 / 500, 0.0, 0.0, 100.0 / 500, 100.0, 50.0};
        KxDrawSheet* sheet = doc.StartSheet(params, 0, kSheetSitePlan, name, -1);
        kxviewtest::RedLine(sheet, {{900.0, 900.0}, {950.0, 940.0}});
        doc.EndSheet();
        // Looks the sheet up as the last one of the document, which relies on new sheets being
        // appended.
        return doc.GetSheet(doc.GetSheetCount(-1) - 1);
    }
    static kxw::ComboBox* SheetBox(D* t) { return t->GetDlgItemAs<kxw::ComboBox>(C::kSheetBox); }
    // Keeps the order of the box, so a comparison with a list of names checks the order as well.
    static QStringList Entries(D* t)
    {
        QStringList names;
        for (int i = 0; i < SheetBox(t)->GetCount(); ++i)
            names << SheetBox(t)->GetLBText(i);
        return names;
    }
    // A closed rectangle gives five vertices, because the first is repeated at the end.
    static std::vector<tagPOLYVERTEX> Vertices(const tagDRAWDESC* e)
    {
        std::vector<tagPOLYVERTEX> v;
        KxDrawArcs::GetVerticesOfPolyline(e, v, 1);
        return v;
    }
    // Null unless the frame holds exactly one viewport, so a rebuild that left the old one beside
    // the new one fails the null check of the test.
    KxPeephole* Current() const { return frame->GetPeepholeCount() == 1 ? frame->GetPeephole(0) : nullptr; }
    static KxPeepholeEdit::Trans Trans(const KxPeephole* p) { return KxPeepholeEdit::TransOf(*p); }

    KxStoredSettings settings{QStringLiteral("PeepEditDialog"), {{"EXCHANGENAME", ""}}, {{"PLANCOR", 0}}};
    KxProjectTestApp app;
    // Stands still until a test advances it.
    kxw::ManualClock clock;
    kxw::test::ModalDriver modal;
    KxDrawSheet* child = nullptr;
    KxDrawSheet* frame = nullptr;
    KxPeephole* viewport = nullptr;
    // The task and, in one test, the view report to it, so it has to outlive the task; TearDown
    // ends the task before the members are destroyed.
    KxRecordingFeedback feedback;
};

TEST_F(KxPeepEditDialogTest, TheChooserOffersTheSheetsAViewportMayShowWithItsChildChosen)
{
    // Holding a viewport is what keeps this sheet out of the chooser.
    KxDrawSheet* other = AddSheet(QStringLiteral("Rahmen 2"), kSheetPlanFrame);
    AddPeephole(other, child, 0.0, 0.0, 5.0, 5.0);
    AddSheet(QStringLiteral("Zeichnung"), kSheetDrawing);
    KxUIntArray display;
    viewport->GetLayerDisplay(&display);
    // This local hides the fixture's view member for the rest of the test; StartTask still uses
    // the member.
    const int view = frame->GetLayers()->GetLayerIndex(kxviewtest::ViewLayer(frame));
    ASSERT_GE(view, 0);
    ASSERT_LT(view, display.GetSize());
    // The first argument is the visibility, the second the colour. It is set before the task
    // starts, so the list must show the viewport's value and not the layer's own.
    display[view] = KxPeephole::ComposeLayerDisplay(0, 0x00FF00u);
    viewport->SetLayerDisplay(display);

    D* t = StartTask();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetWindowText(), QStringLiteral("Durchblick bearbeiten"));
    EXPECT_EQ(Entries(t), (QStringList{QStringLiteral("Lageplan"), QStringLiteral("Zeichnung")}))
        << "neither the frame nor a sheet holding viewports";
    EXPECT_EQ(SheetBox(t)->GetCurSel(), 0);
    EXPECT_EQ(C::ChosenSheet(*t), child);
    KxListCtrl* list = t->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), frame->GetLayers()->GetLayerCount(0));
    // Without this flag the loop would pass even if no row for the view's layer existed.
    bool found = false;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (!list->GetItemText(row, 0).startsWith(QStringLiteral("ANSICHT"))) continue;
        found = true;
        // The colour cell holds the value as decimal text, here 65280.
        EXPECT_EQ(list->GetItemText(row, 1), QString::number(0x00FF00)) << "the viewport's colour";
        EXPECT_EQ(list->GetCheck(row), 0) << "hidden in the viewport";
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(t->IsDlgButtonChecked(C::kBorderCheck), 1);
    // Resetting changes the open list: colour and check mark of the row now have to come from the
    // frame's layer instead of the viewport.
    t->OnResetLayers();
    KxLayer* own = kxviewtest::ViewLayer(frame);
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (!list->GetItemText(row, 0).startsWith(QStringLiteral("ANSICHT"))) continue;
        EXPECT_EQ(list->GetItemText(row, 1), QString::number(own->GetColor())) << "the layer's own colour again";
        EXPECT_EQ(list->GetCheck(row), own->GetVisible() ? 1 : 0);
    }

    // The picture beside the chooser shows the chosen sheet's type: a site plan, then a drawing.
    const auto picture = [t] {
        // A widget of another kind or a label without a pixmap gives a null image, which the
        // ASSERTs on isNull catch before any images are compared.
        auto* label = qobject_cast<QLabel*>(t->GetDlgItem(C::kSheetPicture)->GetWidget());
        return label ? label->pixmap().toImage() : QImage();
    };
    const QImage sitePlan = picture();
    ASSERT_FALSE(sitePlan.isNull());
    EXPECT_EQ(sitePlan.size(), QSize(C::kPictureWidth, C::kPictureHeight));
    kxw::test::UiProbe ui(t);
    // Entry 1 is the drawing. The picture has to follow the selection while the task stays open,
    // without an OK.
    ui.select(C::kSheetBox, 1);
    EXPECT_EQ(C::ChosenSheet(*t)->GetType(), unsigned(kSheetDrawing));
    const QImage drawing = picture();
    ASSERT_FALSE(drawing.isNull());
    EXPECT_NE(drawing, sitePlan);
}

TEST_F(KxPeepEditDialogTest, OkWithoutAChangeEndsAsCancelAndLeavesNoUndoRecord)
{
    // Counted before the task starts, so a record made by merely opening it would show too.
    const std::int64_t events = frame->GetUndoEventCount();
    D* t = StartTask();
    ASSERT_NE(t, nullptr);
    // The sheet data now hold 1 while the store holds 0, so a write of the settings by this OK
    // would show as a stored 1.
    frame->GetData()->SetPlanCoor(1);
    t->OnOK();
    Settle();
    EXPECT_EQ(view.m_pTaskDialog, nullptr) << "the task ended";
    EXPECT_EQ(frame->GetUndoEventCount(), events);
    // The same pointer means that the viewport was not even replaced by an equal one.
    EXPECT_EQ(Current(), viewport);
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("PLANCOR")), 0) << "settings are written on a committed OK only";
}

TEST_F(KxPeepEditDialogTest, TheBorderFlagAloneRebuildsWithTheTransformationKept)
{
    const std::int64_t events = frame->GetUndoEventCount();
    D* t = StartTask();
    ASSERT_NE(t, nullptr);
    t->CheckDlgButton(C::kBorderCheck, 0);
    // The counterpart to the test without a change: this 1 has to reach the store, because the OK
    // below commits.
    frame->GetData()->SetPlanCoor(1);
    t->OnOK();
    Settle();
    KxPeephole* rebuilt = Current();
    ASSERT_NE(rebuilt, nullptr);
    // Even a change of the flag alone makes a new viewport object instead of altering the old one.
    EXPECT_NE(rebuilt, viewport);
    EXPECT_EQ(rebuilt->HasBorder(), 0);
    const KxPeepholeEdit::Trans tr = Trans(rebuilt);
    // Exact comparison is possible because the border's centre stays at (20, 15), so nothing is
    // added to the shift.
    EXPECT_EQ(tr.x0, 3.0);
    EXPECT_EQ(tr.y0, 4.0);
    EXPECT_EQ(tr.sx, 0.5);
    EXPECT_EQ(tr.sy, 0.5);
    EXPECT_EQ(tr.angle, 30.0);
    EXPECT_EQ(frame->GetUndoEventCount(), events + 1);
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("PLANCOR")), 1) << "a committed OK writes the settings";
}

TEST_F(KxPeepEditDialogTest, AMovedBorderCarriesTheShiftAndOneUndoBringsTheOldViewportBack)
{
    D* t = StartTask();
    ASSERT_NE(t, nullptr);
    t->OnFit();
    // The second press ends the fit begun by the first, so the move below starts from an idle
    // task.
    t->OnFit();
    t->OnMove();
    EXPECT_TRUE(t->IsMoving());
    EXPECT_EQ(t->GetDlgItemText(D::kMovePrompt), QStringLiteral("Klicken Sie die Ecke links unten"));
    EXPECT_FALSE(t->GetDlgItem(D::kMoveButton)->IsWindowEnabled());
    t->OnFit();
    EXPECT_FALSE(t->IsFitting()) << "no fit while moving";
    // Flag 0 at the later target point: the working border must stay at its old corner until a
    // press.
    t->CatchCoords(45.0, 30.0, 0.5, 0, nullptr, 0.0, nullptr);
    EXPECT_EQ(Vertices(t->GetWorkingBorder())[0].x, 10.0) << "a move of the mouse only shows";
    // The press puts the lower-left corner (10, 10) on (45, 30) and ends the move, which also
    // clears the prompt and enables the button again.
    t->CatchCoords(45.0, 30.0, 0.5, 1, nullptr, 0.0, nullptr);
    EXPECT_FALSE(t->IsMoving());
    EXPECT_EQ(t->GetDlgItemText(D::kMovePrompt), QString());
    EXPECT_TRUE(t->GetDlgItem(D::kMoveButton)->IsWindowEnabled());
    const KxRect box = KxPeepholeEdit::VertexBox(t->GetWorkingBorder());
    EXPECT_EQ(box.left, 45.0);
    EXPECT_EQ(box.bottom, 30.0);
    // Up to here just the task's working border has moved; the viewport on the frame is replaced
    // by OnOK.
    EXPECT_EQ(Current(), viewport) << "nothing changes before OK";
    t->OnOK();
    Settle();
    KxPeephole* moved = Current();
    ASSERT_NE(moved, nullptr);
    ASSERT_NE(moved, viewport);
    // The border moved by (35, 20): so does the shift.
    EXPECT_NEAR(Trans(moved).x0, 3.0 + 35.0, 1e-12);
    EXPECT_NEAR(Trans(moved).y0, 4.0 + 20.0, 1e-12);
    EXPECT_EQ(Trans(moved).angle, 30.0);

    double x = 0.0;
    double y = 0.0;
    frame->EditUndo(&x, &y);
    // The very same object comes back, so a rebuild has to keep the old viewport alive for the
    // undo record instead of deleting it.
    ASSERT_EQ(Current(), viewport);
    EXPECT_EQ(Trans(viewport).x0, 3.0);
    EXPECT_EQ(Trans(viewport).y0, 4.0);
    EXPECT_EQ(KxPeepholeEdit::VertexBox(viewport->GetBorder(0)).left, 10.0);
}

TEST_F(KxPeepEditDialogTest, ABorderDrawnAnewInTheLineChildKeepsTheShift)
{
    D* t = StartTask();
    ASSERT_NE(t, nullptr);
    t->OnRedrawBorder();
    KxLineEditDialog* line = t->GetBorderDialog();
    ASSERT_NE(line, nullptr);
    // The clock does not run by itself, so without this step the clicks below would still fall
    // within the line child's opening guard.
    clock.Advance(KxDrawLineDialog::kOpeningGuard);
    EXPECT_EQ(line->GetWindowText(), QStringLiteral("Umgrenzungslinie"));
    EXPECT_FALSE(t->GetDlgItem(D::kBorderButton)->IsWindowEnabled());
    t->OnMove();
    EXPECT_FALSE(t->IsMoving()) << "no move while the border is drawn";
    // While the child is open the border is unfinished, so OnOK leaves both the task and the
    // viewport as they are.
    t->OnOK();
    EXPECT_EQ(Current(), viewport) << "OK waits for the line child";
    // One more vertex at (5, 5): the border's box becomes (5, 5) - (30, 20), its centre moves.
    t->CatchCoords(5.0, 5.0, 0.5, 1, nullptr, 0.0, nullptr);
    // Press and release at one point make one click. The coordinates go to the task, which passes
    // them on to the open line child.
    t->CatchCoords(5.0, 5.0, 0.5, 2, nullptr, 0.0, nullptr);
    // Closing the child hands the new border to the task; before that the working border is
    // unchanged.
    line->OnOK();
    Settle();
    ASSERT_EQ(t->GetBorderDialog(), nullptr);
    // The centre moves from (20, 15) to (17.5, 12.5). If the shift followed it, the rebuilt
    // viewport would have (0.5, 1.5) instead of (3, 4).
    EXPECT_FALSE(t->FollowsBorder());
    EXPECT_TRUE(t->GetDlgItem(D::kBorderButton)->IsWindowEnabled());
    EXPECT_EQ(KxPeepholeEdit::VertexBox(t->GetWorkingBorder()).left, 5.0);
    t->OnOK();
    Settle();
    KxPeephole* rebuilt = Current();
    ASSERT_NE(rebuilt, nullptr);
    ASSERT_NE(rebuilt, viewport);
    EXPECT_EQ(Trans(rebuilt).x0, 3.0);
    EXPECT_EQ(Trans(rebuilt).y0, 4.0);
    EXPECT_EQ(KxPeepholeEdit::VertexBox(rebuilt->GetBorder(0)).bottom, 5.0);
}

TEST_F(KxPeepEditDialogTest, TheViewsCommandOpensTheTaskAndTheLostGridIsTold)
{
    KxDrawSheet* far = AddFarSheet(QStringLiteral("Fern"));
    // Has to come before EditPeephole, since the view passes its feedback on to the task it
    // creates.
    view.SetElementFeedback(&feedback);
    view.EditPeephole();
    Settle();
    // The view holds its task by a base type; the cast gives null both for no task and for a task
    // of another kind.
    auto* t = dynamic_cast<D*>(view.m_pTaskDialog.get());
    ASSERT_NE(t, nullptr) << "command 33081 opens the task";
    EXPECT_EQ(t->GetTaskID(), D::kTaskId);
    // The view asked about the grid before; the task meets it tied to one.
    viewport->SetGridFlag(1);
    const int index = SheetBox(t)->FindStringExact(-1, QStringLiteral("Fern"));
    ASSERT_GE(index, 0);
    // OnOK reads the chosen sheet from the box, so setting the selection is enough here.
    SheetBox(t)->SetCurSel(index);
    t->OnOK();
    Settle();
    KxPeephole* rebuilt = Current();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->GetChildSheet(), far);
    // The far sheet's area (100 x 50 cm) centred on the border centre (20, 15), scales 1, no rotation.
    EXPECT_NEAR(Trans(rebuilt).x0, 20.0 - 50.0, 1e-4);
    EXPECT_NEAR(Trans(rebuilt).y0, 15.0 - 25.0, 1e-4);
    EXPECT_EQ(Trans(rebuilt).sx, 1.0);
    EXPECT_EQ(Trans(rebuilt).angle, 0.0);
    ASSERT_FALSE(feedback.Questions().isEmpty());
    const KxQuestion& told = feedback.Questions().back().question;
    EXPECT_EQ(told.Message(), D::kGridLostText);
    EXPECT_EQ(told.module, QStringLiteral("FrameDlg"));
    EXPECT_EQ(told.helpId, D::kTemplateId);
}

TEST_F(KxPeepEditDialogTest, AFitByTwoClicksEqualsOneByADrag)
{
    struct Step
    {
        double x;
        double y;
        int flags;
    };
    // With two clicks, the release at the first corner leaves the fit waiting and a second press
    // ends it. With a drag, the release away from the first corner ends it.
    const std::vector<std::pair<const char*, std::vector<Step>>> ways = {
        {"two clicks", {{60.0, 25.0, 1}, {60.0, 25.0, 2}, {50.0, 10.0, 0}, {40.0, 5.0, 1}}},
        {"one drag", {{60.0, 25.0, 1}, {52.0, 18.0, 0}, {40.0, 5.0, 2}}},
    };
    // Each way starts a new task. The Cancel at the end leaves the viewport unchanged, so both
    // begin with the same border.
    for (const auto& [what, steps] : ways) {
        D* t = StartTask();
        ASSERT_NE(t, nullptr);
        t->OnFit();
        EXPECT_EQ(t->GetDlgItemText(D::kFitPrompt), QStringLiteral("Klicken Sie die Diagonale")) << what;
        // A second corner within the pick radius of the first fits nothing.
        t->CatchCoords(60.0, 25.0, 0.5, 1, nullptr, 0.0, nullptr);
        // The two points are about 0.28 apart, less than the radius 0.5, so the fit stays at stage
        // 1: the first corner is set and the second still awaited.
        t->CatchCoords(60.2, 25.2, 0.5, 1, nullptr, 0.0, nullptr);
        EXPECT_EQ(t->GetFitStage(), 1) << what;
        // The first press drops the fit that is under way, the second starts a new one at stage 0.
        t->OnFit();
        t->OnFit();
        for (const Step& s : steps)
            t->CatchCoords(s.x, s.y, 0.5, s.flags, nullptr, 0.0, nullptr);
        EXPECT_FALSE(t->IsFitting()) << what;
        EXPECT_EQ(t->GetFitStage(), 0) << what;
        EXPECT_TRUE(t->GetDlgItem(D::kFitButton)->IsWindowEnabled()) << what;
        // The box (10, 10) - (30, 20) scaled by (1, 2) and laid onto (40, 5) - (60, 25).
        const std::vector<tagPOLYVERTEX> v = Vertices(t->GetWorkingBorder());
        const std::vector<std::pair<double, double>> expected = {
            {40.0, 5.0}, {60.0, 5.0}, {60.0, 25.0}, {40.0, 25.0}, {40.0, 5.0}};
        // Stops before the loop below could index past the end of the expected list.
        ASSERT_EQ(v.size(), expected.size()) << what;
        for (std::size_t i = 0; i < v.size(); ++i) {
            EXPECT_NEAR(v[i].x, expected[i].first, 1e-9) << what << " vertex " << i;
            EXPECT_NEAR(v[i].y, expected[i].second, 1e-9) << what << " vertex " << i;
        }
        t->OnCancel();
        Settle();
        EXPECT_EQ(Current(), viewport) << "Cancel leaves the viewport";
    }
}
} // namespace kxpeepeditdialogtest
