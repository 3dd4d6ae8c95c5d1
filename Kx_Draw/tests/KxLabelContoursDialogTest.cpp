// The task that labels heights along auxiliary lines, on a plan view: it opens the line entry at once, takes the
// auxiliary line when the entry ends and labels its crossings - contour labels with their foot downhill whichever
// way the auxiliary line and the contours run, heights with the chosen decimals ("DECIMAL" -2: 12.50 as 12.5, 12.00
// as 12); the crossed-line list names each crossed line once, a plain click selects its row and a Ctrl-click
// toggles it, unchecked lines get no labels; the kinds switched on decide which lines count; a line being edited
// shows no labels; deleting renames the following rows; OK writes every label in one undo step and does nothing
// while the line entry runs.

#include "measure/ui/KxLabelContoursDialog.h"

#include "KxDrawRegisterResources.h"
#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxTextElement.h"
#include "elements/ui/KxLineEditDialog.h"
#include "engine/ui/KxImportPropertiesDialog.h"
#include "engine/ui/KxSheetTasks.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace kxlabelcontoursdialogtest
{
using D = KxLabelContoursDialog;
using Points = std::vector<std::array<double, 3>>;

// A test usually adds lines to the sheet, calls Start, enters an auxiliary line with
// EnterAuxiliary and compares what Labels returns. The task belongs to the fixture, but tests that
// start it through the view or KxSheetTasks hold it elsewhere and must cancel it themselves.
class KxLabelContoursDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        KxDrawRegisterResources();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // The stored settings are reset before a dialog is created, so each test begins with the
        // values listed at `settings`, whatever an earlier test left behind.
        settings.Reset();
        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
    }
    void TearDown() override
    {
        // Cancelling comes before the release, and the event rounds then run what closing has
        // posted while the sheet and the view still exist. A task that a test has already reset is
        // skipped.
        if (task) task->OnCancel();
        task.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // These labels were built for the tests and never added to the sheet, so the fixture has
        // to free them itself.
        for (tagDRAWDESC* e : labels)
            KxDrawBase::FreeElement(e);
        settings.Restore();
        app.SetMainWnd(nullptr);
        KxPlanViewTest::TearDown();
    }
    /// A polyline through plan points with heights on the view layer.
    tagDRAWDESC* AddLine(const Points& points)
    {
        // The height belongs to each vertex, not to the line: equal heights make a contour,
        // different ones a line whose height changes along its run. Callers may keep the returned
        // pointer for DeleteElement or as a list key as long as the element is on the sheet.
        std::vector<tagPOLYVERTEX> list;
        for (const auto& p : points) {
            tagPOLYVERTEX v;
            v.x = p[0];
            v.y = p[1];
            v.z = p[2];
            list.push_back(v);
        }
        tagDRAWDESC* e = KxDrawBase::CreateItemFromVertices(list, kDrawPolyline, 0);
        e->pLayer = kxviewtest::ViewLayer(sheet);
        e->dwPen = kxviewtest::kRedPen;
        sheet->AddElement(e, 0);
        return e;
    }
    /// The task started on the sheet with its line entry open (the posted "Neu...").
    D* Start()
    {
        // Returns null when the task refuses to start. The line entry is opened by a posted
        // command, so it exists only after the events have been processed. `probe` is bound to the
        // dialog made here and may be used only while that dialog lives.
        task = D::Start(&view, sheet, feedback);
        if (!task) return nullptr;
        probe = std::make_unique<kxw::test::UiProbe>(task.get());
        QCoreApplication::processEvents();
        return task.get();
    }
    /// Clicks the plan points into the running line entry and confirms it.
    void EnterAuxiliary(const std::vector<KxPoint>& points)
    {
        // A failed ASSERT leaves only this helper, not the calling test. The entry must already be
        // open, either from Start or after OnNew or OnEdit.
        KxLineEditDialog* entry = task->GetLineEntry();
        ASSERT_NE(entry, nullptr);
        // Moves the test clock on by the opening guard of the line entry, so that the clicks come
        // after it.
        clock.Advance(KxDrawLineDialog::kOpeningGuard);
        // Entering a point takes two calls at the same place, first with 1 and then with 2.
        // Selecting a line in the lists takes the call with 1 alone.
        for (const KxPoint& p : points) {
            task->CatchCoords(p.x, p.y, 0.01, 1, nullptr, 0.0, nullptr);
            task->CatchCoords(p.x, p.y, 0.01, 2, nullptr, 0.0, nullptr);
        }
        entry->OnOK();
        QCoreApplication::processEvents();
        // The entry is gone once it has accepted the line. A test that expects a refusal can't use
        // this helper, because this check would fail.
        ASSERT_EQ(task->GetLineEntry(), nullptr);
    }
    // Rebuilds the labels from the current state of the dialog on each call. The elements of the
    // previous call are freed first, so pointers into `labels` don't outlive the next call; the
    // returned values are copies and stay valid.
    std::vector<KxTextElement::Values> Labels()
    {
        for (tagDRAWDESC* e : labels)
            KxDrawBase::FreeElement(e);
        labels = task->BuildLabels(false);
        std::vector<KxTextElement::Values> values;
        for (const tagDRAWDESC* e : labels)
            values.push_back(KxTextElement::ValuesOf(e));
        return values;
    }
    QStringList LabelTexts()
    {
        QStringList texts;
        for (const auto& v : Labels())
            texts << v.text;
        return texts;
    }
    // Counts text elements on the sheet itself. Labels that the task merely shows are not among
    // them until OK writes them, so tests compare this number before and after.
    std::int64_t TextCount() const
    {
        std::int64_t n = 0;
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            n += e->nType == kDrawText;
        return n;
    }

    // Tests rely on these start values: only contours are switched on, ROTATE 1 turns the foot
    // downhill, and no decimals turns a height of 100 into "100". Changing one shifts the expected
    // results of tests that never touch the matching control.
    KxStoredSettings settings{QStringLiteral("LabelContoursDialog"),
                              {{QStringLiteral("TEXTSIZE"), QStringLiteral("3.5")}},
                              {{QStringLiteral("SECTCONT"), 1},
                               {QStringLiteral("SECTZERO"), 0},
                               {QStringLiteral("SECT3D"), 0},
                               {QStringLiteral("DECIMAL"), 0},
                               {QStringLiteral("DECPTH"), 0},
                               {QStringLiteral("ROTATE"), 1},
                               {QStringLiteral("TRANSPAR"), 0},
                               {QStringLiteral("WIDTH"), 0},
                               {QStringLiteral("HEIGHT"), 0},
                               {QStringLiteral("PLANCOR"), 0}}};
    kxw::ManualClock clock;
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
    std::unique_ptr<D> task;
    std::unique_ptr<kxw::test::UiProbe> probe;
    // Result of the last BuildLabels call made by Labels(); owned here and freed by the next call
    // or by TearDown.
    std::vector<tagDRAWDESC*> labels;
};

TEST_F(KxLabelContoursDialogTest, ThePlanViewCommandStartsTheTaskOnlyOnASheetWithPolylines)
{
    KxSheetTaskCall call;
    call.view = &view;
    call.sheet = sheet;
    call.feedback = &feedback;
    // This start succeeds without a line added by the test, while the start on the emptied sheet
    // at the end is refused. A sheet from AddSheet is therefore not empty, which is why the
    // elements are deleted before the refusal is checked.
    std::unique_ptr<KxDrawDialogLink> started = KxSheetTasks::Start(D::kTaskId, call);
    ASSERT_NE(dynamic_cast<D*>(started.get()), nullptr);
    EXPECT_EQ(started->GetTaskID(), D::kTaskId);
    QCoreApplication::processEvents();
    EXPECT_NE(static_cast<D*>(started.get())->GetLineEntry(), nullptr) << "the first line entry starts at once";
    static_cast<D*>(started.get())->OnCancel();
    started.reset();
    QCoreApplication::processEvents();

    // Started by the view, the auxiliary line and its labels are part of the view's picture.
    AddLine({{20, 0, 100}, {20, 50, 100}});
    ASSERT_EQ(view.StartSheetTask(D::kTaskId), 1);
    auto* running = dynamic_cast<D*>(view.GetTaskDialog());
    ASSERT_NE(running, nullptr);
    QCoreApplication::processEvents();
    ASSERT_NE(running->GetLineEntry(), nullptr);
    // The entry opened at the start is cancelled so that `before` shows the running task without
    // an auxiliary line. OnNew then opens the entry again for the line to be compared.
    running->GetLineEntry()->OnCancel();
    QCoreApplication::processEvents();
    const QImage before = Picture();
    running->OnNew();
    clock.Advance(KxDrawLineDialog::kOpeningGuard);
    for (const KxPoint& p : {KxPoint(5.0, 25.0), KxPoint(80.0, 25.0)}) {
        running->CatchCoords(p.x, p.y, 0.01, 1, nullptr, 0.0, nullptr);
        running->CatchCoords(p.x, p.y, 0.01, 2, nullptr, 0.0, nullptr);
    }
    running->GetLineEntry()->OnOK();
    QCoreApplication::processEvents();
    // The line along y = 25 from x = 5 to 80 meets the contour at x = 20 once.
    ASSERT_EQ(running->GetCrossings().size(), 1u);
    const QImage shown = Picture();
    running->OnCancel();
    QCoreApplication::processEvents();
    EXPECT_NE(shown, Picture()) << "the auxiliary line and its label go with the task";
    EXPECT_NE(shown, before);

    // Takes the first element away until none is left. A failed deletion ends the test here;
    // otherwise the loop would meet the same element for ever.
    while (tagDRAWDESC* e = sheet->GetElements())
        ASSERT_EQ(sheet->DeleteElement(e), 1);
    EXPECT_EQ(KxSheetTasks::Start(D::kTaskId, call), nullptr) << "no polyline to label";
}

TEST_F(KxLabelContoursDialogTest, ContourLabelsTurnTheirFootDownhillWhicheverWayTheLinesRun)
{
    // Three contours across x = 20, 40, 60 (plan cm); the auxiliary line runs along y = 25. The foot of a text
    // turned by r points along r - 90 degrees; downhill is the direction in which the heights fall.
    const struct
    {
        const char* what;
        double z[3];
        bool contoursUp;
        bool auxiliaryEast;
        double downhill; ///< degrees
    } cases[] = {
        {"rising east, contours drawn north, auxiliary east", {100, 101, 102}, true, true, 180.0},
        {"rising east, contours drawn south, auxiliary west", {100, 101, 102}, false, false, 180.0},
        {"falling east, contours drawn north, auxiliary east", {102, 101, 100}, true, true, 0.0},
        {"falling east, contours drawn south, auxiliary west", {102, 101, 100}, false, false, 0.0},
    };
    for (const auto& c : cases) {
        std::vector<tagDRAWDESC*> contours;
        for (int i = 0; i < 3; ++i) {
            const double x = 20.0 + 20.0 * i;
            if (c.contoursUp)
                contours.push_back(AddLine({{x, 0, c.z[i]}, {x, 50, c.z[i]}}));
            else
                contours.push_back(AddLine({{x, 50, c.z[i]}, {x, 0, c.z[i]}}));
        }
        ASSERT_NE(Start(), nullptr) << c.what;
        if (c.auxiliaryEast)
            EnterAuxiliary({KxPoint(5.0, 25.0), KxPoint(80.0, 25.0)});
        else
            EnterAuxiliary({KxPoint(80.0, 25.0), KxPoint(5.0, 25.0)});
        const std::vector<KxTextElement::Values> values = Labels();
        ASSERT_EQ(values.size(), 3u) << c.what;
        for (const auto& v : values) {
            const double foot = (v.rotation - 90.0) * M_PI / 180.0;
            const double down = c.downhill * M_PI / 180.0;
            // The dot product of the two unit vectors is 1 only when they point the same way.
            // Comparing directions instead of angles keeps 270 and -90 degrees equal.
            EXPECT_NEAR(std::cos(foot) * std::cos(down) + std::sin(foot) * std::sin(down), 1.0, 1e-9)
                << c.what << ": the foot points downhill";
            // The label sits on the auxiliary line, at the crossing.
            EXPECT_NEAR(v.y, 25.0, 1e-9);
        }
        QStringList texts;
        for (const auto& v : values)
            texts << v.text;
        // Sorted along the auxiliary line.
        const QStringList east = {QString::number(c.z[0]), QString::number(c.z[1]), QString::number(c.z[2])};
        QStringList west = east;
        std::reverse(west.begin(), west.end());
        EXPECT_EQ(texts, c.auxiliaryEast ? east : west) << c.what;
        // Task and contours are removed after each case; contours left on the sheet would be
        // crossed again in the next one and give more than three labels.
        task->OnCancel();
        task.reset();
        QCoreApplication::processEvents();
        for (tagDRAWDESC* e : contours)
            sheet->DeleteElement(e);
    }
}

TEST_F(KxLabelContoursDialogTest, TheRotationChoiceTurnsTheLabelsAsAskedAndUprightTextsNeverStandOnTheirHead)
{
    // A contour running to the lower left (225 degrees), crossed by an auxiliary line running east.
    AddLine({{60, 40, 100}, {20, 0, 100}});
    AddLine({{70, 40, 101}, {30, 0, 101}});
    ASSERT_NE(Start(), nullptr);
    EnterAuxiliary({KxPoint(5.0, 20.0), KxPoint(80.0, 20.0)});
    // Read before a choice is made, so it is the result of the stored start value 1. The expected
    // rotations below are derived from it, and its absolute value is checked at the end.
    const double downhill = Labels()[0].rotation;
    const struct
    {
        int choice;
        double rotation;
    } cases[] = {{0, 0.0}, {1, downhill}, {2, std::fmod(downhill + 180.0, 360.0)}, {3, 45.0}};
    for (const auto& c : cases) {
        probe->select(D::kRotationBox, c.choice);
        const std::vector<KxTextElement::Values> values = Labels();
        ASSERT_EQ(values.size(), 2u);
        for (const auto& v : values)
            EXPECT_NEAR(v.rotation, c.rotation, 1e-9) << "choice " << c.choice;
    }
    // Heights rise to the south-east across the contours: a downhill foot points north-west (135 degrees), so the
    // text is turned by 225 degrees; upright, it is turned back by 180 degrees to read left to right.
    EXPECT_NEAR(downhill, 225.0, 1e-9);
}

TEST_F(KxLabelContoursDialogTest, NegativeDecimalsDropTrailingZerosAndTheCrossedListFollowsThem)
{
    AddLine({{20, 0, 12.5}, {20, 50, 12.5}});
    AddLine({{40, 0, 12.0}, {40, 50, 12.0}});
    ASSERT_NE(Start(), nullptr);
    EnterAuxiliary({KxPoint(5.0, 25.0), KxPoint(80.0, 25.0)});
    const struct
    {
        const char* decimals;
        QStringList texts;
    } cases[] = {{"-2", {QStringLiteral("12.5"), QStringLiteral("12")}},
                 {"2", {QStringLiteral("12.50"), QStringLiteral("12.00")}},
                 {"-1", {QStringLiteral("12.5"), QStringLiteral("12")}}};
    for (const auto& c : cases) {
        probe->type(D::kDecimalsField, QString::fromLatin1(c.decimals));
        EXPECT_EQ(LabelTexts(), c.texts) << c.decimals;
        QStringList listed;
        KxListCtrl* list = task->GetCrossedList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            listed << list->GetItemText(row, 1);
        // Both sides are sorted because the order of the rows is not what is compared here.
        listed.sort();
        QStringList want = c.texts;
        want.sort();
        EXPECT_EQ(listed, want) << c.decimals << ": the height column";
    }
    probe->type(D::kDecimalsField, QStringLiteral("7"));
    EXPECT_TRUE(LabelTexts().isEmpty()) << "decimals beyond 6";
    // Goes back to a valid number first, as 7 decimals suppress the labels altogether.
    probe->type(D::kDecimalsField, QStringLiteral("2"));
    probe->click(D::kDepthCheck);
    AddLine({{60, 0, -3.2}, {60, 50, -3.2}});
    // Two clicks leave the box as it was. They make the task look for crossings again, so that the
    // line added while the dialog is open is taken in.
    probe->click(D::kContourCheck);
    probe->click(D::kContourCheck);
    // With the depth option on, heights above zero carry a plus sign and -3.2 is written as 3.20
    // without its minus.
    EXPECT_EQ(LabelTexts(), (QStringList{QStringLiteral("+12.50"), QStringLiteral("+12.00"), QStringLiteral("3.20")}))
        << "depth lines";
}

TEST_F(KxLabelContoursDialogTest, TheCrossedListLeavesOutUncheckedLinesAndACtrlClickTogglesOne)
{
    tagDRAWDESC* a = AddLine({{20, 0, 100}, {20, 50, 100}});
    tagDRAWDESC* b = AddLine({{40, 0, 101}, {40, 50, 101}});
    ASSERT_NE(Start(), nullptr);
    EXPECT_TRUE(probe->visible(D::kHint)) << "no crossing yet";
    EnterAuxiliary({KxPoint(5.0, 10.0), KxPoint(80.0, 10.0)});
    task->OnNew();
    ASSERT_NE(task->GetLineEntry(), nullptr);
    task->GetLineEntry()->OnCancel();
    QCoreApplication::processEvents();
    ASSERT_EQ(task->GetAuxiliaryList()->GetItemCount(), 1) << "a cancelled entry adds no row";
    task->OnNew();
    EnterAuxiliary({KxPoint(5.0, 30.0), KxPoint(80.0, 30.0)});
    EXPECT_FALSE(probe->visible(D::kHint));
    KxListCtrl* list = task->GetCrossedList();
    // Two auxiliary lines cross two contours: four crossings and four labels, but only two rows in
    // this list.
    ASSERT_EQ(list->GetItemCount(), 2) << "each crossed line once";
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("Höhenlinie"));
    EXPECT_EQ(task->GetAuxiliaryList()->GetItemText(1, 0), QStringLiteral("Hilfslinie 2"));
    EXPECT_EQ(Labels().size(), 4u);

    // Rows are keyed by the address of the crossed element, so the row of b is found without
    // relying on the order of the list.
    const int rowB = list->SeekIndexOfKey(std::uint64_t(reinterpret_cast<std::uintptr_t>(b)));
    // The point (40, 40) lies on b and well away from the auxiliary lines at y = 10 and y = 30.
    task->CatchCoords(40.0, 40.0, 0.5, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(list->GetCurSel(), rowB);
    EXPECT_EQ(list->GetCheck(rowB), 1) << "a plain click only selects";
    // The key state is shared by the whole program. It is reset right after the click, or the
    // later clicks would count as Ctrl-clicks too.
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    task->CatchCoords(40.0, 40.0, 0.5, 1, nullptr, 0.0, nullptr);
    kxw::KeyState::Instance().Reset();
    EXPECT_EQ(list->GetCheck(rowB), 0) << "Ctrl toggles";
    const std::vector<KxTextElement::Values> values = Labels();
    ASSERT_EQ(values.size(), 2u);
    for (const auto& v : values)
        EXPECT_EQ(v.text, QStringLiteral("100")) << "only line a";
    EXPECT_NE(a, b);

    // A click on an auxiliary line selects its row.
    task->CatchCoords(70.0, 10.0, 0.5, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(task->GetAuxiliaryList()->GetCurSel(), 0);
    // Deleting it renames the rows that follow and drops its crossings.
    task->OnDelete();
    ASSERT_EQ(task->GetAuxiliaryList()->GetItemCount(), 1);
    EXPECT_EQ(task->GetAuxiliaryList()->GetItemText(0, 0), QStringLiteral("Hilfslinie 1"));
    // The remaining auxiliary line still crosses a and b. Taking the check off b removed its
    // labels, but the crossings are counted here without regard to labels.
    EXPECT_EQ(task->GetCrossings().size(), 2u);
}

TEST_F(KxLabelContoursDialogTest, TheKindsSwitchedOnDecideWhichLinesAreLabelled)
{
    // One line of each kind: constant height, a sloping line with one end at 0, and a sloping line
    // with both ends above 0. The auxiliary line meets them half-way, at 100, (0 + 8) / 2 = 4 and
    // (4 + 8) / 2 = 6.
    AddLine({{20, 0, 100}, {20, 50, 100}});
    AddLine({{40, 0, 0}, {40, 50, 8}});
    AddLine({{60, 0, 4}, {60, 50, 8}});
    ASSERT_NE(Start(), nullptr);
    EnterAuxiliary({KxPoint(5.0, 25.0), KxPoint(80.0, 25.0)});
    EXPECT_EQ(LabelTexts(), QStringList{QStringLiteral("100")});
    // Each click switches one kind on or off, starting from contours alone. The kinds add up,
    // until the last click takes the contours away and leaves 4 and 6.
    probe->click(D::kZeroCheck);
    EXPECT_EQ(LabelTexts(), (QStringList{QStringLiteral("100"), QStringLiteral("4")})) << "interpolated: 0 + 8 / 2";
    probe->click(D::k3DCheck);
    EXPECT_EQ(LabelTexts(), (QStringList{QStringLiteral("100"), QStringLiteral("4"), QStringLiteral("6")}));
    probe->click(D::kContourCheck);
    EXPECT_EQ(LabelTexts(), (QStringList{QStringLiteral("4"), QStringLiteral("6")}));
    QStringList kinds;
    KxListCtrl* list = task->GetCrossedList();
    for (int row = 0; row < list->GetItemCount(); ++row)
        kinds << list->GetItemText(row, 0);
    kinds.sort();
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("3D + 0.0"), QStringLiteral("nur 3D")}));
}

TEST_F(KxLabelContoursDialogTest, TheLineEntryTellsItsMessagesThroughTheFeedbackOfTheTask)
{
    AddLine({{20, 0, 100}, {20, 50, 100}});
    ASSERT_NE(Start(), nullptr);
    KxLineEditDialog* entry = task->GetLineEntry();
    ASSERT_NE(entry, nullptr);
    clock.Advance(KxDrawLineDialog::kOpeningGuard);
    // Only one point is entered. The steps are written out because EnterAuxiliary expects the
    // entry to be closed after its OK.
    task->CatchCoords(5.0, 25.0, 0.01, 1, nullptr, 0.0, nullptr);
    task->CatchCoords(5.0, 25.0, 0.01, 2, nullptr, 0.0, nullptr);
    entry->OnOK();
    // The whole list is compared, so the refusal must give exactly one message.
    EXPECT_EQ(feedback.Messages(),
              QStringList{QStringLiteral("Bitte geben Sie mindestens zwei Punkte für den Linienzug an.")});
    EXPECT_EQ(task->GetLineEntry(), entry) << "one point is no line: the entry stays";
    EXPECT_EQ(task->GetAuxiliaryList()->GetItemCount(), 0);
}

TEST_F(KxLabelContoursDialogTest, AnEditedLineShowsNoLabelsUntilItsEntryEnds)
{
    AddLine({{20, 0, 100}, {20, 50, 100}});
    AddLine({{40, 0, 101}, {40, 50, 101}});
    ASSERT_NE(Start(), nullptr);
    // The line ends at x = 30, short of the contour at x = 40, so at first there is one label.
    EnterAuxiliary({KxPoint(5.0, 25.0), KxPoint(30.0, 25.0)});
    ASSERT_EQ(LabelTexts(), QStringList{QStringLiteral("100")});
    // OnEdit works on the selected row, so the row has to be chosen first.
    task->GetAuxiliaryList()->SetCurSel(0);
    task->OnEdit();
    ASSERT_NE(task->GetLineEntry(), nullptr);
    EXPECT_TRUE(LabelTexts().isEmpty()) << "hidden while edited";
    // The entry still holds the two old points; this one extends the line to x = 80, across the
    // second contour.
    EnterAuxiliary({KxPoint(80.0, 25.0)});
    EXPECT_EQ(task->GetAuxiliaryList()->GetItemCount(), 1) << "the row keeps its place";
    QStringList texts = LabelTexts();
    // The texts are sorted, so the test does not depend on where along the line the labels come.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("100"), QStringLiteral("101")})) << "the lengthened line";
}

TEST_F(KxLabelContoursDialogTest, LabelsTakeTheDialogsLayerOrWithVariousLayersTheCrossedLinesOne)
{
    KxLayers* layers = sheet->GetLayers();
    ASSERT_NE(layers, nullptr);
    auto own = std::make_unique<KxLayer>(QStringLiteral("HOEHEN"), 0);
    own->SetVisible(1);
    // The list of layers takes over the new layer, so the pointer used from here on is fetched
    // back through the index that AddLayer returns.
    KxLayer* contours = layers->GetLayer(layers->AddLayer(std::move(own), -1), 0);
    tagDRAWDESC* a = AddLine({{20, 0, 100}, {20, 50, 100}});
    tagDRAWDESC* b = AddLine({{40, 0, 101}, {40, 50, 101}});
    // Only b moves to the second layer; a stays on the view layer. The two crossed lines must
    // differ here, or the choice of various layers could not be told from a fixed one.
    b->pLayer = contours;
    ASSERT_NE(Start(), nullptr);
    EnterAuxiliary({KxPoint(5.0, 25.0), KxPoint(80.0, 25.0)});
    const QStringList entries = probe->comboItems(KxDrawDialog::kLayerBox);
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries.back(), QStringLiteral("Verschiedene Layer"));

    probe->select(KxDrawDialog::kLayerBox, 0);
    ASSERT_NE(task->GetLayer(), nullptr);
    // Called directly and not through Labels(), so these elements are not in `labels`, and the
    // test frees them itself before it builds the next set.
    std::vector<tagDRAWDESC*> built = task->BuildLabels(true);
    ASSERT_EQ(built.size(), 2u);
    for (const tagDRAWDESC* label : built)
        EXPECT_EQ(label->pLayer, task->GetLayer()) << "the dialog's layer";
    for (tagDRAWDESC* e : built)
        KxDrawBase::FreeElement(e);

    // "Verschiedene Layer" is the last entry, so its index follows from the number of entries.
    probe->select(KxDrawDialog::kLayerBox, int(entries.size()) - 1);
    built = task->BuildLabels(true);
    ASSERT_EQ(built.size(), 2u);
    // The auxiliary line runs east and meets a (x = 20) before b (x = 40), so the labels come in
    // that order.
    EXPECT_EQ(built[0]->pLayer, a->pLayer);
    EXPECT_EQ(built[1]->pLayer, contours) << "the crossed line's layer";
    for (tagDRAWDESC* e : built)
        KxDrawBase::FreeElement(e);
}

TEST_F(KxLabelContoursDialogTest, TakingPropertiesOverFromATextSetsTheTextHeightAndDecimals)
{
    sheet->GetData()->SetSnapMode(0);
    // The text has a height of 5.0 and two decimals. Both differ from the start values 3.5 and 0,
    // so a takeover shows in the fields.
    tagDRAWDESC* text = kxviewtest::ViewText(sheet, 20.0, 30.0, 5.0, QStringLiteral("12.50"));
    ASSERT_NE(text, nullptr);
    AddLine({{40, 0, 100}, {40, 50, 100}});
    Picture();
    ASSERT_EQ(view.StartSheetTask(D::kTaskId), 1);
    auto* running = dynamic_cast<D*>(view.GetTaskDialog());
    ASSERT_NE(running, nullptr);
    QCoreApplication::processEvents();
    ASSERT_NE(running->GetLineEntry(), nullptr);
    // The line entry is still open, and the command must not open a second child beside it. The
    // same command works once the entry has been cancelled.
    running->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxDrawDialog::kImportPropsCommand), 0);
    EXPECT_EQ(running->GetImportDialog(), nullptr) << "one child at a time";
    running->GetLineEntry()->OnCancel();
    QCoreApplication::processEvents();

    running->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxDrawDialog::kImportPropsCommand), 0);
    KxImportPropertiesDialog* child = running->GetImportDialog();
    ASSERT_NE(child, nullptr);
    // The text handed over with the click, as the view hands over the element under the cursor.
    running->CatchCoords(20.0, 30.0, 0.05, 1, nullptr, 0.0, text);
    ASSERT_EQ(child->GetPicked(), text);
    // Rows are looked up by key and must exist before they are ticked; SeekIndexOfKey has to give
    // 0 or more.
    for (std::uint64_t key : {100u, 105u}) {
        const int row = child->GetList()->SeekIndexOfKey(key);
        ASSERT_GE(row, 0) << key;
        child->GetList()->SetCheck(row, 1);
    }
    child->OnOK();
    QCoreApplication::processEvents();
    // The task was started through the view, so the fixture's own `probe` was never made for it
    // and a local one reads the fields.
    kxw::test::UiProbe ui(running);
    EXPECT_EQ(ui.text(D::kTextSizeField), QStringLiteral("5.000"));
    EXPECT_EQ(ui.text(D::kDecimalsField), QStringLiteral("2"));
    // TearDown cancels only the fixture's `task`; this dialog belongs to the view and is closed
    // here.
    running->OnCancel();
    QCoreApplication::processEvents();
}

TEST_F(KxLabelContoursDialogTest, OkWritesEveryLabelInOneUndoStepAndWaitsForTheLineEntry)
{
    AddLine({{20, 0, 100}, {20, 50, 100}});
    AddLine({{40, 0, 101}, {40, 50, 101}});
    ASSERT_NE(Start(), nullptr);
    // The sheet may already hold texts, so later counts are compared with this one and not with
    // zero.
    const std::int64_t texts = TextCount();
    // While the line entry runs, OK must neither close the dialog nor end the entry. The auxiliary
    // line is then entered into that same entry.
    task->OnOK();
    EXPECT_TRUE(bool(task->GetSafeHwnd())) << "the line entry runs";
    EXPECT_NE(task->GetLineEntry(), nullptr);
    EnterAuxiliary({KxPoint(5.0, 25.0), KxPoint(80.0, 25.0)});
    task->OnOK();
    task.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(TextCount(), texts + 2);
    // An accepted OK also stores the choices of the dialog, here the unchanged rotation 1.
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("ROTATE")), 1);
    double x = 0.0;
    double y = 0.0;
    // The two labels were written together, so a single undo takes both away.
    sheet->EditUndo(&x, &y);
    EXPECT_EQ(TextCount(), texts) << "one undo step";

    ASSERT_NE(Start(), nullptr);
    // The contours end at y = 50, so a line along y = 60 crosses neither of them. OK then has
    // nothing to write, and the dialog stays open until TearDown cancels it.
    EnterAuxiliary({KxPoint(5.0, 60.0), KxPoint(80.0, 60.0)});
    task->OnOK();
    EXPECT_TRUE(bool(task->GetSafeHwnd())) << "no crossing: nothing to write, the dialog stays";
    EXPECT_EQ(TextCount(), texts);
}
} // namespace kxlabelcontoursdialogtest
