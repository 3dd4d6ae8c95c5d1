// The editor's tool bars: their buttons in order with the menu texts as tool tips, a button that runs its command,
// buttons that follow the state of their commands, a hidden bar that stays hidden at the next start, and top bars that
// continue in a new row when they do not fit.

#include "TaveroTestSupport.h"

#include "TaveroMacroCommands.h"
#include "TaveroView.h"
#include "platform/KxMessages.h"

#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using taverotest::ReadBytes;
using taverotest::Root;
using taverotest::TestTavero;

namespace
{
using MC = tavero::TaveroMacroCommands;

/// The command ids of a bar's buttons, 0 for a separator and the label's id for the recorder's name pane.
std::vector<unsigned> ButtonIds(QToolBar* bar)
{
    // A separator's widget is no QLabel, so it falls through to the second branch and gives 0. An
    // action without an id would give 0 as well, because toUInt() of an empty QVariant is 0.
    std::vector<unsigned> ids;
    for (QAction* action : bar->actions()) {
        if (qobject_cast<QLabel*>(bar->widgetForAction(action)))
            ids.push_back(tavero::kCmdMacroName);
        else
            ids.push_back(action->isSeparator() ? 0 : action->data().toUInt());
    }
    return ids;
}

// The lookup works because a bar's button belongs to the same QAction that the frame finds for the
// id. The result is null when the frame has no such bar, when the bar does not hold the action, or
// when its widget is no tool button, so callers check it before use.
QToolButton* Button(tavero::CMainFrame& frame, unsigned bar, unsigned id)
{
    QToolBar* toolBar = frame.FindBar(bar);
    return toolBar ? qobject_cast<QToolButton*>(toolBar->widgetForAction(frame.FindAction(id))) : nullptr;
}
} // namespace

// Compares whole id lists, so a missing, added or moved button fails the test just as a wrong
// separator does. A new button in a bar needs its id at the same position in this table.
TEST(CMainFrameBarsTest, EveryBarHoldsItsButtonsInOrderWithTheMenuTextsAsTips)
{
    // Declared before the application, so it is destroyed after it, and the work folder is there
    // for as long as the application lives.
    Root root;
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({}));
    tavero::CMainFrame* frame = app.GetMainFrameWnd();
    const struct
    {
        unsigned bar;
        const char* title;
        std::vector<unsigned> buttons;
    } cases[] = {
        {tavero::kBarMainTools, "Main Tools", {57600, 57601, 57603, 30009, 0,     57635, 57634, 57637, 0,     57643,
                                               57644, 0,     57636, 57641, 30040, 0,     57607, 0,     30130, 30143}},
        {tavero::kBarClipboard, "Clipboard+", {30037, 30038, 30036, 0, 30204}},
        {tavero::kBarHelp, "Help", {57664}},
        {tavero::kBarLineTools, "Line Tools", {30066, 30064, 30070, 30071, 30072, 0, 30055, 30056, 30060, 0, 30074}},
        {tavero::kBarColumnTools, "Columns Tools", {30084, 0, 30088, 30081, 30082, 30077, 30078}},
        {tavero::kBarBookmarks, "Bookmarks", {30053, 30052, 30054, 30051}},
        {tavero::kBarRecorder,
         "Macro Recorder",
         {MC::kStart, MC::kContinue, MC::kStop, MC::kExecuteOnce, MC::kExecuteRepeatedly, MC::kExecuteUntilEnd,
          tavero::kCmdMacroName, tavero::kCmdMacroLoad, tavero::kCmdMacroSave, tavero::kCmdMacroEdit}},
    };
    for (const auto& c : cases) {
        QToolBar* bar = frame->FindBar(c.bar);
        // The fatal form is needed here, as the next line dereferences the bar.
        ASSERT_NE(bar, nullptr) << c.title;
        EXPECT_EQ(bar->windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(ButtonIds(bar), c.buttons) << c.title;
    }
    const QMainWindow* window = frame->GetMainWindow();
    EXPECT_EQ(window->toolBarArea(frame->FindBar(tavero::kBarLineTools)), Qt::LeftToolBarArea);
    EXPECT_EQ(window->toolBarArea(frame->FindBar(tavero::kBarRecorder)), Qt::TopToolBarArea);
    // The find bar may dock at the top or the bottom only, so neither side area may be among its
    // allowed areas.
    EXPECT_EQ(frame->FindBar(tavero::kBarFind)->allowedAreas(), Qt::TopToolBarArea | Qt::BottomToolBarArea);
    const std::pair<unsigned, const char*> tips[] = {
        {30009, "Save All"}, {MC::kExecuteOnce, "Execute Once"}, {30088, "Write"}, {30053, "Set / Remove Bookmark"}};
    // The table does not say which bar holds an id. The inner loop asks the four bars in turn and
    // keeps the first button found; 30053, for example, comes from the last one, after three null
    // results.
    for (const auto& [id, tip] : tips) {
        QToolButton* button = nullptr;
        for (unsigned bar :
             {tavero::kBarMainTools, tavero::kBarRecorder, tavero::kBarColumnTools, tavero::kBarBookmarks})
            if (!button) button = Button(*frame, bar, id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(tip));
    }
}

TEST(CMainFrameBarsTest, TheSaveAllButtonSavesEveryDocument)
{
    Root root;
    const QStringList files = {root.WriteWork(QStringLiteral("a.txt"), "alpha\r\n"),
                               root.WriteWork(QStringLiteral("b.txt"), "beta\r\n")};
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance(files));
    // Each document must differ from its file, or an unchanged file would not show whether the
    // button saved anything.
    for (int i = 0; i < 2; ++i)
        taverotest::TypeAtStart(*app.GetTextDoc(i), QStringLiteral("x"));
    tavero::CMainFrame* frame = app.GetMainFrameWnd();
    // A click on a disabled QToolButton does nothing, so the button must have taken the state for
    // two open documents before it is clicked.
    frame->UpdateCommands();
    QToolButton* button = Button(*frame, tavero::kBarMainTools, tavero::kCmdSaveAll);
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(ReadBytes(files[0]), QByteArray("xalpha\r\n"));
    EXPECT_EQ(ReadBytes(files[1]), QByteArray("xbeta\r\n"));
}

TEST(CMainFrameBarsTest, TheButtonsFollowTheStateOfTheirCommands)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "alpha\r\n");
    const QString b = root.WriteWork(QStringLiteral("b.txt"), "beta\r\n");
    TestTavero app(root);
    // Starts with a single document, the state in which saving all is disabled, so that opening
    // the second one later makes a visible change.
    ASSERT_TRUE(app.InitInstance({a}));
    tavero::CMainFrame* frame = app.GetMainFrameWnd();
    frame->UpdateCommands();
    QToolButton* saveAll = Button(*frame, tavero::kBarMainTools, tavero::kCmdSaveAll);
    QToolButton* saveMacro = Button(*frame, tavero::kBarRecorder, tavero::kCmdMacroSave);
    QToolButton* columnMode = Button(*frame, tavero::kBarColumnTools, 30084);
    ASSERT_TRUE(saveAll && saveMacro && columnMode);
    EXPECT_FALSE(saveAll->isEnabled()) << "one document";
    EXPECT_FALSE(saveMacro->isEnabled()) << "the macro holds no step";
    EXPECT_FALSE(columnMode->isChecked());
    app.OpenTextFile(b);
    // The command goes straight to the view of the second document, past the frame. The column
    // mode button therefore has to pick up the change from the view's state.
    app.GetTextDoc(1)->GetFirstEditView()->RunCommand(30084);
    // Without a menu being opened, the buttons take the new state by themselves.
    QTRY_VERIFY(saveAll->isEnabled());
    // QTRY_VERIFY runs the event loop until the condition holds or its time is up, which gives the
    // delayed update of the buttons a chance to happen.
    QTRY_VERIFY(columnMode->isChecked());
    // Comes after the two waits on purpose: by now an update has reached the buttons, so a
    // disabled button shows that the update left it so.
    EXPECT_FALSE(saveMacro->isEnabled());
}

TEST(CMainFrameBarsTest, AHiddenBarStaysHiddenAtTheNextStart)
{
    Root root;
    {
        // The inner block destroys the first application before the second one starts. Both get
        // the same root, which is what carries the hidden bar from one run to the next.
        TestTavero app(root);
        ASSERT_TRUE(app.InitInstance({}));
        tavero::CMainFrame* frame = app.GetMainFrameWnd();
        ASSERT_TRUE(frame->FindAction(tavero::kBarBookmarks)->isChecked());
        // The id of a bar is also the id of the command that shows or hides it, so running it once
        // on a checked entry hides the bar.
        ASSERT_TRUE(frame->RunCommand(tavero::kBarBookmarks));
        // isVisibleTo() asks whether the bar would show if the main window did, so the answer does
        // not depend on the window being on the screen.
        EXPECT_FALSE(frame->FindBar(tavero::kBarBookmarks)->isVisibleTo(frame->GetMainWindow()));
        EXPECT_FALSE(frame->FindAction(tavero::kBarBookmarks)->isChecked());
        // Ends the run in the order of a real one: first the frame is closed, then the application
        // leaves.
        frame->SendMessage(kxm::WM_CLOSE);
        app.ExitInstance(0);
    }
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({}));
    tavero::CMainFrame* frame = app.GetMainFrameWnd();
    const QMainWindow* window = frame->GetMainWindow();
    EXPECT_FALSE(frame->FindBar(tavero::kBarBookmarks)->isVisibleTo(window));
    EXPECT_FALSE(frame->FindAction(tavero::kBarBookmarks)->isChecked());
    // The counter-check: a bar that was not touched must come back visible and checked, or a start
    // that hides every bar would pass too.
    EXPECT_TRUE(frame->FindBar(tavero::kBarLineTools)->isVisibleTo(window));
    EXPECT_TRUE(frame->FindAction(tavero::kBarLineTools)->isChecked());
}

TEST(CMainFrameBarsTest, TopBarsThatDoNotFitBesideOneAnotherContinueInANewRowWithAllTheirButtonsShown)
{
    Root root;
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({}));
    tavero::CMainFrame* frame = app.GetMainFrameWnd();
    QMainWindow* window = frame->GetMainWindow();
    // Bar positions are valid only after the layout has run and its pending events are handled;
    // without these two lines the geometry read below could be out of date.
    window->layout()->activate();
    QApplication::processEvents();
    QToolBar* main = frame->FindBar(tavero::kBarMainTools);
    QToolBar* recorder = frame->FindBar(tavero::kBarRecorder);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(recorder, nullptr);
    int rowWidth = 0;
    for (QToolBar* bar : window->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        if (window->toolBarArea(bar) == Qt::TopToolBarArea) rowWidth += bar->sizeHint().width();
    // The precondition of the test. If the summed size hints fitted into the window's width, one
    // row would be right and the checks below would prove nothing.
    ASSERT_GT(rowWidth, window->width()) << "the bars of the top make more than one row at this width";
    // Both bars are direct children of the window, so their geometries share one coordinate system
    // and their top edges can be compared.
    EXPECT_GT(recorder->geometry().top(), main->geometry().top()) << "the recorder continues in a row below";
    for (QToolBar* bar : window->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        if (window->toolBarArea(bar) != Qt::TopToolBarArea) continue;
        // QToolBar hides the buttons it has no room for and offers them in its extension popup. A
        // visible widget for each action therefore means that nothing was cut off; separators are
        // left out.
        for (QAction* action : bar->actions())
            if (QWidget* widget = bar->widgetForAction(action); widget && !action->isSeparator())
                EXPECT_TRUE(widget->isVisible()) << bar->objectName().toStdString() << " " << action->data().toUInt();
    }
}
