// The plan window: the pane size rules, its nine tool bars and four status panes, the pane sizes and the bar layout
// kept from one window to the next, the profile bars hidden at the first activation, and the routing of its
// commands to the plan view from whichever pane has the focus.

#include "document/ui/KxDrawFrame.h"

#include "KxDrawSheetSelectionTestSupport.h"
#include "document/KxDrawDoc.h"
#include "document/KxDrawFrameLayout.h"
#include "document/ui/KxDrawDocTemplate.h"
#include "data/KxDrawData.h"
#include "document/ui/KxDrawDocViews.h"
#include "engine/ui/KxFocusView.h"
#include "engine/KxDrawDialogLink.h"
#include "engine/ui/KxRightView.h"
#include "engine/ui/KxSheetView.h"
#include "app/KxCoreServices.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxDrawFont.h"
#include "objects/ui/KxDrawFontDialog.h"
#include "objects/ui/KxLayerEditDialog.h"
#include "objects/ui/KxLayerNewDialog.h"
#include "engine/ui/KxSnapSettingsDialog.h"
#include "engine/ui/KxViewSettingsDialog.h"
#include "platform/KxIds.h"
#include "framework/ui/KxStatusBar.h"
#include "framework/ui/KxToolBar.h"
#include "platform/KxCmdUI.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxOverFrame.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingCursor.h"
#include "tests/KxTestInstallation.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QSplitter>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <vector>

namespace
{
// Takes the position of a bar, not its command id. The result is null for an index without a bar
// and also when the bar's widget is no QToolBar, so a caller checks it before use unless an
// earlier step has already proved the bar.
QToolBar* DrawFrameTestBar(const KxDrawFrame& frame, int index)
{
    const KxToolBar* bar = frame.GetToolBar(index);
    return bar ? qobject_cast<QToolBar*>(bar->GetWidget()) : nullptr;
}

/// The drawing application with its settings in a temporary installation, its drawing template and a shown main
/// frame.
class KxDrawFrameTest : public ::testing::Test
{
protected:
    // The installation comes first, as the application's settings must lie in the temporary folder
    // before anything reads them. The main frame exists and is set before the template is added.
    // An ASSERT that fails here skips the body of the test. The frame has to be shown because the
    // tests ask for isVisible(), which Qt answers with false for a child of a hidden window.
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        mainFrame.CreateFrame(QStringLiteral("ORTELA"));
        app.SetMainWnd(&mainFrame);
        mainFrame.CreateTaskBar(nullptr);
        // Gives the panes a known, roomy area; the test of the kept pane sizes needs more than 500
        // pixels across both columns.
        mainFrame.GetMainWindow()->resize(1000, 700);
        mainFrame.GetMainWindow()->show();
        drawTemplate = dynamic_cast<KxDrawDocTemplate*>(app.AddDrawTemplate(1));
        ASSERT_NE(drawTemplate, nullptr);
    }
    // Also runs after tests that have already closed the document, so CloseDocument is then called
    // with nothing open. The main window is taken from the application last: mainFrame is declared
    // after app and therefore destroyed before it, and app would otherwise hold a pointer to a
    // dead frame.
    void TearDown() override
    {
        drawTemplate->CloseDocument();
        app.SetMainWnd(nullptr);
    }

    // The argument 1 makes the application open the document and its window when there is none;
    // with 0 it only looks them up. The pending events are run so that showing, activation and
    // layout are done before a test reads sizes or visibility.
    KxDrawFrame& Open()
    {
        KxDrawFrame* frame = app.GetDrawFrame(1);
        EXPECT_NE(frame, nullptr);
        QCoreApplication::processEvents();
        return *frame;
    }
    // The tests do not return to an event loop, so objects given to deleteLater would stay alive
    // after the close. Sending the deferred deletes explicitly removes the old window before the
    // next one is opened or looked up.
    void Close()
    {
        drawTemplate->CloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Reads a value from the "DrawFrame" section. It starts at -1, so a variable left untouched by
    // the load cannot pass for a pane size.
    int StoredSize(const char* key)
    {
        int value = -1;
        app.GetPersist()->LoadKey(1, QStringLiteral("DrawFrame"), QString::fromLatin1(key), &value);
        return value;
    }
    /// A sheet with one line, current after it was added; all its elements selected when asked.
    KxDrawSheet* AddSheet(const QString& name, bool selected)
    {
        // Entries 0 and 1 are the origin, 2 and 5 the scale in centimetres per metre, 6 and 7 the
        // width and height in centimetres: here a sheet of 42.0 x 29.7 cm with its origin at 0, 0.
        static const double params[8] = {0.0, 0.0, 0.2, 0.0, 0.0, 0.2, 42.0, 29.7};
        // The lookup with 0 does not open a document, so a test must call Open() before it adds a
        // sheet.
        KxDrawDoc* doc = app.GetDrawDoc(0);
        KxDrawSheet* sheet = doc->StartSheet(params, 1, 0, name, -1);
        sheet->SetOldPen(38);
        // The last argument is 0 for the point that starts a line and 1 for each point that
        // continues it.
        sheet->AddToLine(1.0, 1.0, 0);
        sheet->AddToLine(5.0, 1.0, 1);
        // The points belong between StartSheet and EndSheet. The returned pointer is used by the
        // tests only while the document is open.
        doc->EndSheet();
        if (selected) sheet->SelectAll();
        return sheet;
    }

    // Members are destroyed in reverse order, so the folder declared first outlives the
    // application and the frame that work with the files in it.
    QTemporaryDir temp;
    KxDrawApp app;
    KxOverFrame mainFrame;
    KxDrawDocTemplate* drawTemplate = nullptr;
};
} // namespace

// Checks the column rule as plain arithmetic, without a window.
TEST(KxDrawFrameLayoutTest, ColumnsFollowTheSavedWidthsWithTheLeftColumnAtLeastASixthOfTheRight)
{
    // A fifth of 1000 is 200 for the left column and the remaining 800 go to the plan view. The
    // overview's height equals the left width, which makes it square at first.
    const KxDrawFrameLayout::Panes defaults = KxDrawFrameLayout::Defaults(1000, 600);
    EXPECT_EQ(defaults.paneHeight, 600);
    EXPECT_EQ(defaults.leftWidth, 200);
    EXPECT_EQ(defaults.rightWidth, 800);
    EXPECT_EQ(defaults.leftBottom, 200);

    struct Case
    {
        int total, left, right;
        int expectLeft, expectRight;
    };
    // Traced: 200 and 800 were saved for a sum of 1000, so a total of 500 halves both to 100 and
    // 400. For 20 and 980 the left column is raised to 980 / 6 = 163 while the right one keeps
    // 980, so the two may add up to more than the total. A single negative width is enough to fall
    // back to the defaults.
    const Case cases[] = {
        {1000, 200, 800, 200, 800}, // first start: a fifth and four fifths
        {500, 200, 800, 100, 400},  // scaled to the columns' present sum
        {1000, 20, 980, 163, 980},  // far too narrow: a sixth of the plan view
        {1000, 0, 0, 200, 800},     // nothing sensible saved
        {1000, -5, 300, 200, 800},
    };
    for (const Case& c : cases) {
        const KxDrawFrameLayout::Split split = KxDrawFrameLayout::FitColumns(c.total, c.left, c.right);
        EXPECT_EQ(split.first, c.expectLeft) << c.total << " " << c.left << " " << c.right;
        EXPECT_EQ(split.second, c.expectRight) << c.total << " " << c.left << " " << c.right;
    }
}

TEST(KxDrawFrameLayoutTest, TheOverviewKeepsItsHeightUnlessTheSheetListOrItsWidthWouldBeTooSmall)
{
    struct Case
    {
        int total, bottom, leftWidth;
        int expectTop, expectBottom;
    };
    // Traced for a left width of 200: a height of 450 leaves 150 for the list, less than half of
    // 450, so the overview becomes 200 high. Two thirds of 200 are 133.3, which 100 misses and 134
    // just reaches. In the last case the square would need 400 of 150 rows, so the list gets 0.
    const Case cases[] = {
        {600, 200, 200, 400, 200}, // kept
        {600, 450, 200, 400, 200}, // the sheet list would be less than half of it: square
        {600, 100, 200, 400, 200}, // lower than two thirds of the width: square
        {600, 134, 200, 466, 134}, // just two thirds: kept
        {150, 100, 400, 0, 150},   // square does not fit: the overview fills the column
    };
    for (const Case& c : cases) {
        // The first part of the split is the sheet list on top, the second the overview below it.
        const KxDrawFrameLayout::Split split = KxDrawFrameLayout::OverviewRows(c.total, c.bottom, c.leftWidth);
        EXPECT_EQ(split.first, c.expectTop) << c.total << " " << c.bottom << " " << c.leftWidth;
        EXPECT_EQ(split.second, c.expectBottom) << c.total << " " << c.bottom << " " << c.leftWidth;
    }
}

TEST_F(KxDrawFrameTest, PlanWindowHasNineToolBarsFourStatusPanesAndItsMenu)
{
    KxDrawFrame& plan = Open();
    ASSERT_TRUE(plan.IsWindow());
    EXPECT_EQ(plan.GetHelpID(), 10000u);

    struct BarCase
    {
        int id;
        const char* title;
        Qt::ToolBarArea area;
        int buttons;
    };
    // The order is that of the bar indexes. Ids and indexes part company after the sixth bar:
    // index 6 has the id 10008 and index 7 the id 10007. The button numbers count all actions of a
    // bar, separators and embedded widgets included, and add up to 68.
    const BarCase bars[] = {
        {10000, "Bearbeiten", Qt::TopToolBarArea, 11},     {10001, "Ansichtssteuerung", Qt::TopToolBarArea, 12},
        {10002, "Elementauswahl", Qt::LeftToolBarArea, 7}, {10003, "Bemaßen", Qt::LeftToolBarArea, 9},
        {10004, "Zeichnen", Qt::LeftToolBarArea, 8},       {10005, "Pr. Allgemein", Qt::RightToolBarArea, 7},
        {10008, "Pr. Punkte", Qt::RightToolBarArea, 4},    {10007, "Pr. Linien", Qt::RightToolBarArea, 6},
        {10009, "Pr. Sonstiges", Qt::RightToolBarArea, 4},
    };
    // One past the last index gives null instead of reading beyond the bars.
    EXPECT_EQ(plan.GetToolBar(KxDrawFrame::kToolBarCount), nullptr);
    for (int i = 0; i < KxDrawFrame::kToolBarCount; ++i) {
        QToolBar* bar = DrawFrameTestBar(plan, i);
        ASSERT_NE(bar, nullptr) << i;
        EXPECT_EQ(plan.GetToolBar(i)->GetDlgCtrlID(), bars[i].id);
        // Lookup by id and by index must lead to the same object, since commands name a bar by its
        // id and the layout code by its position.
        EXPECT_EQ(plan.FindToolBar(bars[i].id), plan.GetToolBar(i));
        EXPECT_EQ(plan.GetToolBar(i)->GetWindowText(), QString::fromUtf8(bars[i].title));
        EXPECT_EQ(plan.GetInnerWindow()->toolBarArea(bar), bars[i].area) << bars[i].title;
        EXPECT_EQ(bar->actions().size(), bars[i].buttons) << bars[i].title;
        EXPECT_EQ(bar->isVisible(), i < KxDrawFrame::kFirstProfileBar) << "profile bars hidden at first";
    }
    EXPECT_FALSE(DrawFrameTestBar(plan, 1)->isAreaAllowed(Qt::LeftToolBarArea)) << "layer bar: top and bottom only";

    KxStatusBar* status = plan.GetStatusBar();
    ASSERT_NE(status, nullptr);
    // An empty rectangle is how the status bar reports a pane that does not exist, so the pair of
    // checks pins the number of panes from both sides.
    EXPECT_FALSE(status->GetItemRect(KxDrawFrame::kStatusPaneCount - 1).isNull());
    EXPECT_TRUE(status->GetItemRect(KxDrawFrame::kStatusPaneCount).isNull()) << "four panes, no more";
    EXPECT_EQ(status->GetPaneText(3), QStringLiteral(" "));

    const kxw::Menu* menu = plan.GetFrameMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->GetMenuItemCount(), 8);
    EXPECT_EQ(menu->GetMenuString(0, kxw::MF_BYPOSITION), QStringLiteral("&Datei"));
    EXPECT_EQ(menu->GetMenuString(34439, kxw::MF_BYCOMMAND), QStringLiteral("Au&fheben in allen Plänen"));

    // The profile bars are there from the start and only hidden; this call shows them without
    // building anything new.
    plan.ShowProfileBars(1);
    for (int i = KxDrawFrame::kFirstProfileBar; i < KxDrawFrame::kToolBarCount; ++i)
        EXPECT_TRUE(DrawFrameTestBar(plan, i)->isVisible()) << i;
}

// Changes one window, closes it, looks at the stored values and then at a second window, so that a
// failure tells whether saving or restoring went wrong.
TEST_F(KxDrawFrameTest, PaneSizesAndBarLayoutAreKeptForTheNextPlanWindow)
{
    KxDrawFrame& first = Open();
    QSplitter* outer = first.GetOuterSplitter();
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->count(), 2);
    const int total = outer->sizes().value(0) + outer->sizes().value(1);
    ASSERT_GT(total, 500);
    // A third instead of the default fifth: the restored share of about 0.33 cannot be mistaken
    // for the default 0.2.
    outer->setSizes({total / 3, total - total / 3});
    // addToolBar on a bar the window already has moves it, here from the left side to the bottom.
    first.GetInnerWindow()->addToolBar(Qt::BottomToolBarArea, DrawFrameTestBar(first, 2));
    // The sizes are read back because the splitter may adjust what it was given, for example to
    // the minimum sizes of the panes. They must be read before the close, which deletes the
    // splitters.
    const int left = outer->sizes().value(0);
    const int right = outer->sizes().value(1);
    const int bottom = first.GetInnerSplitter()->sizes().value(1);
    Close();

    EXPECT_EQ(StoredSize("LEFTWIDTH"), left);
    EXPECT_EQ(StoredSize("RIGHTWIDTH"), right);
    EXPECT_EQ(StoredSize("LEFTBOTTOM"), bottom);
    EXPECT_GT(StoredSize("PANEHEIGHT"), 0);

    KxDrawFrame& second = Open();
    const QList<int> columns = second.GetOuterSplitter()->sizes();
    // Compares the shares of the columns, not pixels, because stored widths are scaled to the
    // space the new window has.
    EXPECT_NEAR(double(columns.value(0)) / (columns.value(0) + columns.value(1)), double(left) / (left + right), 0.01);
    EXPECT_EQ(second.GetInnerWindow()->toolBarArea(DrawFrameTestBar(second, 2)), Qt::BottomToolBarArea);
}

// Follows the one document and its one window from the first opening to the close, with the
// lookups by 0 before and after showing that nothing is opened by asking.
TEST_F(KxDrawFrameTest, DrawingTemplateOpensOnePlanWindowWhosePanesAreTheDocumentsViews)
{
    EXPECT_EQ(app.GetDrawDoc(0), nullptr);
    EXPECT_EQ(app.GetDrawFrame(0), nullptr) << "no window without a document";
    KxDrawFrame& plan = Open();
    KxDrawDoc* doc = app.GetDrawDoc(0);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(plan.GetDrawDoc(), doc);
    EXPECT_EQ(plan.GetWidget()->windowTitle(), QStringLiteral("Planausgabe"));
    // The document finds its window and panes through KxDrawDocViews; these must be the very
    // objects the frame holds, or document updates would reach other views.
    EXPECT_EQ(KxDrawDocViews::Frame(*doc), &plan);
    EXPECT_EQ(KxDrawDocViews::RightView(*doc), plan.GetPlanView());
    EXPECT_EQ(KxDrawDocViews::SheetView(*doc), plan.GetSheetView());
    EXPECT_EQ(KxDrawDocViews::FocusView(*doc), plan.GetFocusView());
    EXPECT_TRUE(KxDrawApp::IsDrawFrame(&plan));
    EXPECT_EQ(plan.GetActiveView(), plan.GetPlanView()) << "the plan view is the active pane";

    QSplitter* outer = plan.GetOuterSplitter();
    ASSERT_EQ(outer->count(), 2);
    EXPECT_EQ(outer->orientation(), Qt::Horizontal);
    EXPECT_EQ(outer->widget(0), plan.GetInnerSplitter()) << "left column";
    EXPECT_EQ(outer->widget(1), plan.GetPlanView()->GetPaneWidget()) << "plan view on the right";
    QSplitter* inner = plan.GetInnerSplitter();
    ASSERT_EQ(inner->count(), 2);
    EXPECT_EQ(inner->orientation(), Qt::Vertical);
    EXPECT_EQ(inner->widget(0), plan.GetSheetView()->GetWidget()) << "sheet list top left";
    EXPECT_EQ(inner->widget(1), plan.GetFocusView()->GetWidget()) << "overview bottom left";

    // Opening the template again brings the same document and window.
    EXPECT_EQ(app.GetDrawFrame(1), &plan);
    // Without a path the template reports success but neither replaces the document nor adds a
    // second window.
    EXPECT_EQ(drawTemplate->OpenDocumentFile(QString()), 1);
    EXPECT_EQ(app.GetDrawDoc(0), doc);
    EXPECT_EQ(mainFrame.GetMdiArea()->subWindowList().size(), 1);

    Close();
    EXPECT_EQ(app.GetDrawDoc(0), nullptr);
    EXPECT_EQ(app.GetDrawFrame(0), nullptr);
}

// Makes each of the other panes active in turn, so a command can only be answered if the frame
// passes it on to the plan view.
TEST_F(KxDrawFrameTest, CommandsReachThePlanViewWhicheverPaneHasTheFocus)
{
    KxDrawFrame& plan = Open();
    KxDrawDoc* doc = app.GetDrawDoc(0);
    KxDrawSheet* child = AddSheet(QStringLiteral("Lageplan"), false);
    KxDrawSheet* frameSheet = AddSheet(QStringLiteral("Rahmen"), false);
    // A closed rectangle from 2, 2 to 20, 12, with the first point repeated at the end, through
    // which the second sheet shows the first.
    frameSheet->AddPeephole(child, kxseltest::Line({{2, 2}, {20, 2}, {20, 12}, {2, 12}, {2, 2}}), 1, 0.0, 0.0, 0.0);
    // Makes the sheet with the peephole current, at index 1 because it was added second; the
    // command acts on the current sheet.
    doc->SetSheetIndex(1, 1, nullptr, 0);
    ASSERT_EQ(frameSheet->GetPeepholeCount(), 1);

    struct Case
    {
        kxw::Wnd* focus;
        const char* pane;
    };
    for (const Case& c : {Case{plan.GetSheetView(), "sheet list"}, Case{plan.GetFocusView(), "overview"}}) {
        plan.SetActiveView(c.focus);
        ASSERT_EQ(plan.GetActiveView(), c.focus) << c.pane;
        kxw::TestCmdUI remove;
        // The return value says that the command was answered, the enabled flag how. Both are
        // needed, as an answered command may still be disabled.
        ASSERT_TRUE(plan.OnCmdMsg(33080, kxw::CN_UPDATE_COMMAND_UI, &remove));
        EXPECT_EQ(remove.enabled, frameSheet->GetPeepholeCount() == 1) << c.pane;
    }
    // The menu's "Entfernen" of the peepholes with the overview focused: the plan view removes the peephole and
    // becomes the active pane.
    plan.SendMessage(kxm::WM_COMMAND, 33080, 0);
    EXPECT_EQ(frameSheet->GetPeepholeCount(), 0);
    EXPECT_EQ(plan.GetActiveView(), plan.GetPlanView());
    // A new probe, so that the state left by the loop above cannot decide the result.
    kxw::TestCmdUI remove;
    plan.OnCmdMsg(33080, kxw::CN_UPDATE_COMMAND_UI, &remove);
    EXPECT_FALSE(remove.enabled) << "nothing left to remove";

    // A command whose handler the plan view lacks (ending the current mode) is disabled and not carried out.
    kxw::TestCmdUI missing;
    ASSERT_TRUE(plan.OnCmdMsg(33032, kxw::CN_UPDATE_COMMAND_UI, &missing));
    EXPECT_FALSE(missing.enabled);

    // A sheet task of the plan view (the circle) is enabled through the frame and starts there.
    kxw::TestCmdUI circle;
    ASSERT_TRUE(plan.OnCmdMsg(33059, kxw::CN_UPDATE_COMMAND_UI, &circle));
    EXPECT_TRUE(circle.enabled);
    // The removal above left the plan view active. Another pane is activated first, so that the
    // last check proves the command itself brings the plan view back.
    plan.SetActiveView(plan.GetSheetView());
    plan.SendMessage(kxm::WM_COMMAND, 33059, 0);
    ASSERT_NE(plan.GetPlanView()->GetTaskDialog(), nullptr);
    EXPECT_EQ(plan.GetPlanView()->GetTaskDialog()->GetTaskID(), 33059u);
    EXPECT_EQ(plan.GetActiveView(), plan.GetPlanView());
}

// Runs the same command once for each answer to the question and compares the sheet's frame
// afterwards.
TEST_F(KxDrawFrameTest, PrintPreviewFitsTheSheetToItsElementsOnlyWhenTheUserAgrees)
{
    // A site plan at 1 : 1000 whose frame line runs along its edges, like the sheets of the sample drawing: its
    // elements with the half centimetre a site plan's extent carries reach beyond the sheet on every side.
    KxDrawFrame& plan = Open();
    KxDrawDoc* doc = app.GetDrawDoc(0);
    // 0.1 cm per metre is 1 : 1000. Half a centimetre on each side widens 56 x 48 to 57 x 49 cm
    // and moves the origin by 0.5 / 0.1 = 5 m, from 385180 to 385175 and from 5712280 to 5712275.
    const double params[8] = {385180.0, 5712280.0, 0.1, 0.0, 0.0, 0.1, 56.0, 48.0};
    KxDrawSheet* sheet = doc->StartSheet(params, 0, kSheetSitePlan, QStringLiteral("Höhenplan"), -1);
    sheet->SetOldPen(38);
    const double corners[5][2] = {{0.0, 0.0}, {56.0, 0.0}, {56.0, 48.0}, {0.0, 48.0}, {0.0, 0.0}};
    for (int i = 0; i < 5; ++i)
        sheet->AddToLine(corners[i][0], corners[i][1], i == 0 ? 0 : 1);
    doc->EndSheet();
    doc->SetSheetIndex(0, 1, nullptr, 0);

    struct Case
    {
        const char* answer;
        std::int64_t result;
        /// x0, y0 (m), width, height (cm) of the sheet afterwards.
        double frame[4];
    };
    // "Ja" has to stay last: it changes the sheet, while the other rounds, and the old size in the
    // text of each question, rely on 56 x 48 cm and an unmodified sheet.
    const Case cases[] = {
        {"Nein", -2, {385180.0, 5712280.0, 56.0, 48.0}},
        {"Abbrechen", -3, {385180.0, 5712280.0, 56.0, 48.0}},
        {"Ja", 1, {385175.0, 5712275.0, 57.0, 49.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // A driver for each round, so that the number of boxes counts only this round's question.
        // It must be set up before the command is sent, because the box is answered while
        // SendMessage is still running.
        kxw::test::ModalDriver modal;
        modal.onBoxContaining(QStringLiteral("Soll die Planfläche angepasst werden"), c.result);
        plan.SendMessage(kxm::WM_COMMAND, 57609, 0);
        ASSERT_EQ(modal.boxes().size(), 1);
        EXPECT_TRUE(modal.boxes()[0].text.contains(u"(B x H alt = 56.0 x 48.0 cm)"));
        EXPECT_TRUE(modal.boxes()[0].text.contains(u"(B x H neu = 57.0 x 49.0 cm)"));
        double now[8] = {};
        doc->GetSheetTransParams(now, 0);
        EXPECT_NEAR(now[0], c.frame[0], 1e-9);
        EXPECT_NEAR(now[1], c.frame[1], 1e-9);
        EXPECT_NEAR(now[6], c.frame[2], 2e-5);
        EXPECT_NEAR(now[7], c.frame[3], 2e-5);
        EXPECT_EQ(sheet->GetModified(), c.result == 1 ? 1 : 0) << "only the fitted sheet is changed";
    }
}

TEST_F(KxDrawFrameTest, MenuStatesFollowTheDrawing)
{
    KxDrawFrame& plan = Open();
    KxDrawDoc* doc = app.GetDrawDoc(0);
    // Each query uses its own probe, so no state carries over from the one before, and fails if
    // nobody answers the command.
    const auto enabled = [&plan](unsigned id) {
        kxw::TestCmdUI ui;
        EXPECT_TRUE(plan.OnCmdMsg(id, kxw::CN_UPDATE_COMMAND_UI, &ui)) << id;
        return ui.enabled;
    };
    // No sheet: printing (the sheets rule), the sheet properties and clearing all selections are disabled.
    EXPECT_FALSE(enabled(57609));
    EXPECT_FALSE(enabled(33031));
    EXPECT_FALSE(enabled(34439));

    // The sheet with the selection is added first and so stops being current when the second is
    // added; the command must look at all sheets, not just the current one.
    KxDrawSheet* first = AddSheet(QStringLiteral("A"), true);
    KxDrawSheet* second = AddSheet(QStringLiteral("B"), false);
    EXPECT_TRUE(enabled(57609));
    EXPECT_TRUE(enabled(33031));
    EXPECT_TRUE(enabled(34439)) << "a sheet that is not current has a selection";

    // "Aufheben in allen Plänen" from the sheet list clears every sheet and activates the plan view.
    second->SelectAll();
    // With both sheets selected, clearing is checked for the current and for another sheet;
    // starting from the sheet list shows the change to the plan view.
    plan.SetActiveView(plan.GetSheetView());
    plan.SendMessage(kxm::WM_COMMAND, 34439, 0);
    EXPECT_EQ(first->GetSelectedCount(nullptr, 0, 0), 0);
    EXPECT_EQ(second->GetSelectedCount(nullptr, 0, 0), 0);
    EXPECT_EQ(plan.GetActiveView(), plan.GetPlanView());
    EXPECT_FALSE(enabled(34439));
    plan.SendMessage(kxm::WM_COMMAND, 34439, 0); // disabled: dropped

    // "Fixiere Übersicht" shows the drawing data's flag and toggles it.
    kxw::TestCmdUI fixed;
    plan.OnCmdMsg(33074, kxw::CN_UPDATE_COMMAND_UI, &fixed);
    EXPECT_EQ(fixed.check, 0);
    plan.SendMessage(kxm::WM_COMMAND, 33074, 0);
    EXPECT_EQ(doc->GetData()->IsOverviewFrozen(), 1);
    // The same probe may be reused here, because the query is expected to overwrite its check mark
    // from 0 to 1.
    plan.OnCmdMsg(33074, kxw::CN_UPDATE_COMMAND_UI, &fixed);
    EXPECT_EQ(fixed.check, 1);

    // The bars' commands show and hide them; the check follows.
    kxw::TestCmdUI bar;
    // The id of a tool bar is also the command that shows or hides it; 10002 is the bar at index
    // 2.
    plan.OnCmdMsg(10002, kxw::CN_UPDATE_COMMAND_UI, &bar);
    EXPECT_EQ(bar.check, 1);
    plan.SendMessage(kxm::WM_COMMAND, 10002, 0);
    EXPECT_FALSE(DrawFrameTestBar(plan, 2)->isVisible());
    plan.OnCmdMsg(10002, kxw::CN_UPDATE_COMMAND_UI, &bar);
    EXPECT_EQ(bar.check, 0);
}

TEST_F(KxDrawFrameTest, DrawingFilesOpenIntoTheOneDocumentAndItsWindow)
{
    Open();
    // The pointers are handed to the save only; they are not used after the close below.
    std::vector<KxDrawSheet*> sheets{AddSheet(QStringLiteral("A"), false), AddSheet(QStringLiteral("B"), false)};
    const QString path = temp.path() + QStringLiteral("/Plan.M");
    ASSERT_EQ(app.GetDrawDoc(0)->SaveMetaFile(path, 4, &sheets, 0, 1, 0, 0, KxFeedback::Default()), 1);
    // Closing first gives the two rounds different starts: the first opens the file with no
    // document, the second over the drawing just loaded. Both must end with 2 sheets, where adding
    // to the drawing would give 4 in the second.
    Close();

    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(drawTemplate->OpenDocumentFile(path), 1) << round;
        KxDrawDoc* doc = app.GetDrawDoc(0);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->GetSheetCount(), 2) << "the file replaces the drawing, round " << round;
        EXPECT_EQ(mainFrame.GetMdiArea()->subWindowList().size(), 1) << round;
        EXPECT_NE(app.GetDrawFrame(0), nullptr) << round;
    }
}

// Every button of the nine bars shows a picture and has a tool tip; "Alles zeigen" of the layer bar is enabled with
// a sheet to fit, and the status panes show the cursor's coordinates and the scale.
TEST_F(KxDrawFrameTest, ButtonsHavePicturesAndTipsAndFitAllAndTheStatusPanesWork)
{
    KxDrawFrame& plan = Open();
    AddSheet(QStringLiteral("A"), false);
    // Makes the sheet current, so that there is something to fit and a scale to show.
    app.GetDrawDoc(0)->SetSheetIndex(0, 1, nullptr, 0);
    QCoreApplication::processEvents();
    int buttons = 0;
    for (int i = 0; i < KxDrawFrame::kToolBarCount; ++i) {
        QToolBar* bar = DrawFrameTestBar(plan, i);
        ASSERT_NE(bar, nullptr);
        for (QAction* action : bar->actions()) {
            // Separators and embedded widgets that are no tool buttons need neither picture nor
            // tip. That leaves 52 of the 68 actions of all bars.
            if (action->isSeparator() || !qobject_cast<QToolButton*>(bar->widgetForAction(action))) continue;
            const uint id = action->data().toUInt();
            EXPECT_FALSE(action->icon().isNull()) << id;
            EXPECT_FALSE(action->toolTip().isEmpty()) << id;
            ++buttons;
        }
    }
    EXPECT_EQ(buttons, 52);

    KxRightView* view = plan.GetPlanView();
    const QPoint inside(40, 30);
    // Places the cursor over a known point of the plan view, in screen coordinates. It has to be
    // there before the update below, which fills the coordinates pane from the cursor's position.
    kxw::RecordingCursor cursor(view->ClientToScreen(inside));
    // Triggers by hand the update of buttons and panes that otherwise happens when the application
    // is idle; the states checked below come from it.
    plan.SendMessageToDescendants(kxm::WM_IDLEUPDATECMDUI, 1, 0, true);
    QAction* fitAll = plan.GetToolBar(KxDrawFrame::kLayerBarIndex)->FindButton(KxDrawCore::kZoomAllCommand);
    ASSERT_NE(fitAll, nullptr);
    EXPECT_TRUE(fitAll->isEnabled());
    EXPECT_EQ(fitAll->toolTip(), QStringLiteral("Alles zeigen"));

    KxStatusBar* status = plan.GetStatusBar();
    EXPECT_TRUE(status->GetPaneText(2).startsWith(QStringLiteral("Rechts "))) << status->GetPaneText(2).toStdString();
    // The pane must show the text the view gives for the same point in its own coordinates, so no
    // fixed coordinates are needed here.
    EXPECT_EQ(status->GetPaneText(2), view->GetCoordsPaneText(inside));
    EXPECT_TRUE(status->GetPaneText(3).startsWith(QStringLiteral("Maßstab 1 : "))) << status->GetPaneText(3).toStdString();
}

// "Schriften..." opens the assignment of the drawing fonts; a face typed for a slot reaches the application's fonts.
TEST_F(KxDrawFrameTest, FontsCommandAssignsTheApplicationsDrawingFonts)
{
    KxDrawFrame& plan = Open();
    kxw::TestCmdUI ui;
    ASSERT_TRUE(plan.OnCmdMsg(33120, kxw::CN_UPDATE_COMMAND_UI, &ui));
    EXPECT_TRUE(ui.enabled);
    kxw::test::ModalDriver modal;
    // The script is registered before the command, because the dialog runs inside SendMessage and
    // returns only when it is closed.
    modal.onModal(KxDrawFontDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        auto* dialog = static_cast<KxDrawFontDialog*>(d.dialog());
        // The slot is selected directly in the list, so the script refreshes the controls itself
        // before typing; the typed face then belongs to slot 9, which is read back below.
        dialog->GetList()->SetCurSel(9);
        dialog->UpdateControls();
        d.type(KxDrawFontDialog::kFontBox, QStringLiteral("Liberation Serif"));
        d.click(IDOK);
    });
    plan.SendMessage(kxm::WM_COMMAND, 33120, 0);
    // An unused script would mean that the dialog did not open, and the script's steps would have
    // gone unnoticed.
    EXPECT_TRUE(modal.unusedScripts().isEmpty());
    EXPECT_EQ(KxCoreServices::Get().GetDrawFonts()->GetName(9), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(plan.GetActiveView(), plan.GetPlanView());
}

// "Punkt&fang..." and "&Optionen..." edit the drawing data's snapping and view options.
TEST_F(KxDrawFrameTest, SnapAndOptionsCommandsEditTheDrawingData)
{
    KxDrawFrame& plan = Open();
    KxDrawData* data = app.GetDrawDoc(0)->GetData();
    ASSERT_NE(data, nullptr);
    // Starts without any snap kind, so the value checked after the dialog comes from the one kind
    // clicked there.
    data->SetSnapType(0);
    kxw::test::ModalDriver modal;
    modal.onModal(KxSnapSettingsDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        // A click toggles the box, so it is clicked only when off; the mode is then 1 whatever it
        // was before.
        if (!d.check(KxSnapSettingsDialog::kSnapCheck)) d.click(KxSnapSettingsDialog::kSnapCheck);
        d.click(KxSnapSettingsDialog::kFirstKind + 1);
        d.click(IDOK);
    });
    plan.SendMessage(kxm::WM_COMMAND, 33129, 0);
    EXPECT_EQ(data->GetSnapType(), 8u);
    EXPECT_EQ(data->GetSnapMode(), 1);

    // The starting value is not set by the test, so it is remembered and the single click must
    // turn it into its opposite.
    const int sheetArea = data->GetSheetArea();
    modal.onModal(KxViewSettingsDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.click(KxViewSettingsDialog::kSheetAreaCheck);
        d.click(IDOK);
    });
    plan.SendMessage(kxm::WM_COMMAND, 33122, 0);
    EXPECT_EQ(data->GetSheetArea(), sheetArea ? 0 : 1);
    EXPECT_TRUE(modal.unusedScripts().isEmpty());
}

// "&Neuer Zeichnungslayer..." makes the new layer current unless a selection shown in the layer box keeps its layer;
// cancelled, the current layer stays.
TEST_F(KxDrawFrameTest, NewDrawingLayerCommandMakesTheLayerCurrentUnlessTheSelectionKeepsIt)
{
    KxDrawFrame& plan = Open();
    KxDrawData* data = app.GetDrawDoc(0)->GetData();
    kxw::TestCmdUI ui;
    ASSERT_TRUE(plan.OnCmdMsg(33062, kxw::CN_UPDATE_COMMAND_UI, &ui));
    EXPECT_TRUE(ui.enabled);
    kxw::test::ModalDriver modal;
    // Registers the script for the next dialog. The name is captured by value because the script
    // runs only later, when the argument may be gone. An empty name stands for cancelling.
    const auto answer = [&modal](const QString& name) {
        modal.onModal(KxLayerNewDialog::kTemplateId, [name](kxw::test::UiProbe& d) {
            if (name.isEmpty()) return d.click(IDCANCEL);
            d.type(KxLayerNewDialog::kNameEdit, name);
            d.click(IDOK);
        });
    };
    answer(QStringLiteral("ERSTER"));
    plan.SendMessage(kxm::WM_COMMAND, 33062, 0);
    ASSERT_NE(data->GetItemLayer(-1), nullptr);
    EXPECT_EQ(data->GetItemLayer(-1)->GetName(), QStringLiteral("ERSTER")) << "no sheet: the new layer is current";

    KxDrawSheet* sheet = AddSheet(QStringLiteral("A"), true);
    // Two things must come together for the selection to keep its layer: a selected line, from
    // AddSheet, and this link to the layer box.
    sheet->ConnectSelLayer(1);
    // Taken after the sheet and the link are set up, so the comparisons below see only what the
    // command does.
    KxLayer* before = data->GetItemLayer(-1);
    answer(QStringLiteral("ZWEITER"));
    plan.SendMessage(kxm::WM_COMMAND, 33062, 0);
    EXPECT_EQ(data->GetItemLayer(-1), before) << "the selection keeps its layer";
    // The layer is created all the same; it is just not made current.
    EXPECT_GE(data->GetItemIndex(QStringLiteral("ZWEITER")), 1);

    // The line stays selected and only the link to the layer box is dropped, which is enough for
    // the next new layer to become current.
    sheet->ConnectSelLayer(0);
    answer(QString());
    plan.SendMessage(kxm::WM_COMMAND, 33062, 0);
    EXPECT_EQ(data->GetItemLayer(-1), before);
    answer(QStringLiteral("DRITTER"));
    plan.SendMessage(kxm::WM_COMMAND, 33062, 0);
    EXPECT_EQ(data->GetItemLayer(-1)->GetName(), QStringLiteral("DRITTER")) << "a selection not in the layer box";
    EXPECT_TRUE(modal.unusedScripts().isEmpty());
}

// The layer properties of the tool bar edit the current item's layer (a temporary one); confirmed, it stays current.
TEST_F(KxDrawFrameTest, LayerPropertiesCommandEditsTheCurrentLayer)
{
    KxDrawFrame& plan = Open();
    KxDrawData* data = app.GetDrawDoc(0)->GetData();
    // The argument -1 asks for the layer of the current item.
    KxLayer* layer = data->GetItemLayer(-1);
    ASSERT_NE(layer, nullptr);
    kxw::TestCmdUI ui;
    ASSERT_TRUE(plan.OnCmdMsg(33026, kxw::CN_UPDATE_COMMAND_UI, &ui));
    EXPECT_TRUE(ui.enabled);
    kxw::test::ModalDriver modal;
    // The script can hold the layer by reference, since it runs inside SendMessage while the
    // variable is alive. It checks first that the dialog shows this layer and then changes the
    // priority alone.
    modal.onModal(KxLayerEditDialog::kTemplateId, [&layer](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxLayerEditDialog::kNameEdit), layer->GetName());
        EXPECT_TRUE(d.visible(KxLayerEditDialog::kStorageLabel));
        d.type(KxLayerEditDialog::kPriorityEdit, QStringLiteral("8"));
        d.click(IDOK);
    });
    plan.SendMessage(kxm::WM_COMMAND, 33026, 0);
    EXPECT_TRUE(modal.unusedScripts().isEmpty());
    EXPECT_EQ(layer->GetPriority(), 8);
    // Compares pointers: the dialog's values go into the existing layer, and no new object takes
    // its place.
    EXPECT_EQ(data->GetItemLayer(-1), layer) << "the layer stays the current item";
}
