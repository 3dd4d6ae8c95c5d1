// The lists of the main frame's menus and the plan window's menu: the window menu lists the open projects and the
// plan window and activates the chosen one; the recent-file list in the main menu fills with the projects opened
// and opens them again; the plan window offers the program's exit, its window menu and its help menu.

#include "CMainFrame.h"

#include "OrtelaTestSupport.h"
#include "OrtelaTexts.h"
#include "document/ui/KxDrawFrame.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorFrame.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace
{
using ortelatest::TestOrtela;

/// The popup of the menu bar with the title, opened (its lists filled, its update handlers run); null when none.
QMenu* OpenedListsPopup(CMainFrame& frame, const QString& title)
{
    // Titles are compared with their mnemonic, so a caller passes "&Datei" and not "Datei". An
    // action with the right text but without a popup is passed over.
    for (QAction* action : frame.GetMenuBar()->actions())
        if (action->text() == title && action->menu()) {
            // Emitting the signal by hand replaces the click on the title: no popup appears on the
            // screen, yet whatever is connected to the signal has run before the caller reads the
            // entries.
            emit action->menu()->aboutToShow();
            return action->menu();
        }
    return nullptr;
}

// Searches the popup's own entries and does not descend into submenus. Null is a valid answer: the
// recent-file test uses it to prove that a second entry is absent.
QAction* ListsPopupAction(const QMenu* menu, unsigned id)
{
    // A separator carries no id and its data would convert to 0, so separators are skipped before
    // ids are compared.
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->data().toUInt() == id)
            return action;
    return nullptr;
}

/// The entries of the window list: their texts, "*" in front of the checked one.
QStringList WindowListEntries(const QMenu* menu)
{
    QStringList entries;
    // An entry belongs to the list by its id alone, from AFX_IDM_FIRST_MDICHILD upwards; the
    // menu's fixed commands have to stay below that for the exact comparisons in the tests to
    // hold.
    for (const QAction* action : menu->actions())
        if (!action->isSeparator() && action->data().toUInt() >= unsigned(AFX_IDM_FIRST_MDICHILD))
            entries.append((action->isChecked() ? QStringLiteral("*") : QString()) + action->text());
    return entries;
}

// A program started without files. The constructor stores the result in `started`, because
// GoogleTest's ASSERT macros cannot be used in a constructor; each test asserts it first.
struct ListsOrtela
{
    ListsOrtela()
    {
        // Written before InitInstance, so that the start already finds the value 0.
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        started = app.InitInstance({});
    }
    CMainFrame& Frame() { return *app.GetMainFrameWnd(); }
    // Sends the command as a WM_COMMAND message to the frame, the way a menu choice arrives, so
    // that the routing is tested along with the handler. The tests read the outcome directly after
    // the call.
    void Command(unsigned id) { Frame().SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0); }

    // The order of the members matters: the data home is built before the application and
    // destroyed after it.
    ortelatest::TempDataHome data;
    TestOrtela app;
    bool started = false;
};
} // namespace

TEST(CMainFrameListsTest, WindowMenuListsTheProjectsAndThePlanAndActivatesTheChosenOne)
{
    // Declared before the program, so that the folder with the project copies is removed after the
    // program has ended.
    QTemporaryDir dir;
    const QString first = ortelatest::CopyProject(dir.path(), QStringLiteral("first"));
    const QString second = ortelatest::CopyProject(dir.path(), QStringLiteral("second"));
    ListsOrtela program;
    ASSERT_TRUE(program.started);
    ASSERT_NE(program.app.OpenDocumentFile(first), nullptr);
    ASSERT_NE(program.app.OpenDocumentFile(second), nullptr);
    ASSERT_EQ(program.app.GetCoorDocCount(), 2);
    const QString firstTitle = program.app.GetCoorDoc(0)->GetFrame()->GetWidget()->windowTitle();
    const QString secondTitle = program.app.GetCoorDoc(1)->GetFrame()->GetWidget()->windowTitle();

    QMenu* window = OpenedListsPopup(program.Frame(), QStringLiteral("&Fenster"));
    ASSERT_NE(window, nullptr);
    // Numbers follow the order of opening, and the project opened last is the active one, hence
    // "&1" for the first and "*&2" for the second.
    EXPECT_EQ(WindowListEntries(window), (QStringList{"&1 " + firstTitle, "*&2 " + secondTitle}));
    EXPECT_TRUE(ListsPopupAction(window, AFX_IDM_FIRST_MDICHILD)->isEnabled());

    program.Command(kxortela::kPlanWindow);
    // The popup is fetched anew after each change of the active window, since the menu bar changes
    // with it.
    window = OpenedListsPopup(program.Frame(), QStringLiteral("&Fenster"));
    ASSERT_NE(window, nullptr) << "the plan window has a window menu";
    const QStringList withPlan = WindowListEntries(window);
    ASSERT_EQ(withPlan.size(), 3) << withPlan.join(u'|').toStdString();
    EXPECT_TRUE(withPlan[2].startsWith(QStringLiteral("*&3 "))) << "the active plan window";
    // If filling appended to the old entries without removing them, this second signal would give
    // six entries instead of three.
    emit window->aboutToShow();
    EXPECT_EQ(WindowListEntries(window).size(), 3) << "opening again lists every window once";

    // The first id of the range stands for entry "&1", so project 0 must come to the front
    // although the plan window was active.
    program.Command(AFX_IDM_FIRST_MDICHILD);
    EXPECT_EQ(program.app.GetActiveFrame(), program.app.GetCoorDoc(0)->GetFrame());
    window = OpenedListsPopup(program.Frame(), QStringLiteral("&Fenster"));
    EXPECT_TRUE(WindowListEntries(window).value(0).startsWith(QStringLiteral("*&1 ")));
}

TEST(CMainFrameListsTest, PlanWindowMenuEndsTheProgramAndOffersWindowsAndHelp)
{
    ListsOrtela program;
    ASSERT_TRUE(program.started);
    // No project is opened here; the plan window alone decides which menu bar the loop examines.
    program.Command(kxortela::kPlanWindow);
    ASSERT_TRUE(KxDrawApp::IsDrawFrame(program.app.GetActiveFrame()));
    const struct
    {
        const char* popup;
        unsigned id;
    } items[] = {{"&Datei", kxortela::kExit},          {"&Fenster", kxortela::kProjectWindow},
                 {"&Fenster", kxortela::kPlanWindow}, {"&Fenster", 57650},
                 {"&Hilfe", kxortela::kAbout},        {"&Hilfe", 32804}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.id);
        QMenu* popup = OpenedListsPopup(program.Frame(), QString::fromUtf8(item.popup));
        ASSERT_NE(popup, nullptr);
        QAction* action = ListsPopupAction(popup, item.id);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
    }
    QMenu* file = OpenedListsPopup(program.Frame(), QStringLiteral("&Datei"));
    // The text has no shortcut part, unlike "&Beenden\tAlt+F4" on the start screen, so this is the
    // plan window's own entry.
    EXPECT_EQ(ListsPopupAction(file, kxortela::kExit)->text(), QStringLiteral("&Beenden"));
}

TEST(CMainFrameListsTest, RecentFileListFillsWithTheOpenedProjectsAndOpensThem)
{
    QTemporaryDir dir;
    const QString project = ortelatest::CopyProject(dir.path(), QStringLiteral("recent"));
    ListsOrtela program;
    ASSERT_TRUE(program.started);
    QMenu* file = OpenedListsPopup(program.Frame(), QStringLiteral("&Datei"));
    ASSERT_NE(file, nullptr);
    // The greyed placeholder uses the id of the first file, the same id that carries the project's
    // path later on.
    QAction* empty = ListsPopupAction(file, ID_FILE_MRU_FILE1);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->isEnabled()) << "an empty list shows one greyed item";

    ASSERT_NE(program.app.OpenDocumentFile(project), nullptr);
    QMenu* projectFile = OpenedListsPopup(program.Frame(), QStringLiteral("&Datei"));
    ASSERT_NE(projectFile, nullptr) << "the project window's menu";
    ASSERT_NE(ListsPopupAction(projectFile, ID_FILE_MRU_FILE1), nullptr);
    EXPECT_EQ(ListsPopupAction(projectFile, ID_FILE_MRU_FILE1)->text(), "&1 " + QDir::toNativeSeparators(project));
    program.Command(57602); // closes the project: the main menu shows again
    ASSERT_EQ(program.app.GetCoorDocCount(), 0);
    file = OpenedListsPopup(program.Frame(), QStringLiteral("&Datei"));
    ASSERT_NE(file, nullptr);
    QAction* entry = ListsPopupAction(file, ID_FILE_MRU_FILE1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "&1 " + QDir::toNativeSeparators(project));
    EXPECT_TRUE(entry->isEnabled());
    // One opened project must give one entry; a duplicate would appear under the next id.
    EXPECT_EQ(ListsPopupAction(file, ID_FILE_MRU_FILE1 + 1), nullptr);

    program.Command(ID_FILE_MRU_FILE1);
    ASSERT_EQ(program.app.GetCoorDocCount(), 1);
    // Comparing the file name alone keeps the check independent of how the temporary folder's path
    // is spelled.
    EXPECT_EQ(QFileInfo(program.app.GetCoorDoc(0)->GetPathName()).fileName(), QStringLiteral("recent.KX"));
}

TEST(CMainFrameListsTest, FileDialogStartsInTheFolderOfTheActiveProject)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("job")));
    // The project lies in a subfolder of its own, so the expected folder differs from the
    // temporary directory itself.
    const QString project = ortelatest::CopyProject(dir.path() + QStringLiteral("/job"), QStringLiteral("job"));
    ListsOrtela program;
    ASSERT_TRUE(program.started);
    ASSERT_NE(program.app.OpenDocumentFile(project), nullptr);
    kxw::test::ModalDriver modal;
    QString shown;
    // Registered before the command is sent, because the dialog runs inside that call. The handler
    // notes the text and cancels, so that the command returns without opening a file.
    modal.onModal(1130, [&](kxw::test::UiProbe& d) {
        shown = d.text(1144);
        d.click(IDCANCEL);
    });
    program.Command(kxortela::kFileOpen);
    // Canonical paths resolve symbolic links in the temporary folder's path. If the dialog never
    // came up, `shown` is empty and QDir takes it as the current directory, so the comparison
    // fails.
    EXPECT_EQ(QDir(shown).canonicalPath(), QFileInfo(project).canonicalPath()) << shown.toStdString();
}
