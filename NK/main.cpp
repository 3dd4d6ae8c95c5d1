// NK, the file manager: the left and the right directory pane side by side, each with its folder box and its
// list and the file commands on the list's keys (F5 copy, F6 move, F7 new folder, F8 delete, F2 rename, F3 view,
// F4 edit, Ctrl+F find, Ctrl+C, Ctrl+X, Ctrl+V, numeric + - * select); the file jobs are carried out by the
// program itself. The menus of the main window act on the pane whose list or folder box has the focus (else on
// the left one). The panes know each other, so that
// their display options go to both. "L=" and "R=" on the command line give the start folders (for a file path:
// the file to select); both start in the home folder otherwise.

#include "KxBaseRegisterResources.h"
#include "dirview/KxDirFileOps.h"
#include "dirview/KxDirSpace.h"
#include "dirview/ui/KxDirListCommands.h"
#include "dirview/ui/KxDirOptionsDialog.h"
#include "dirview/ui/KxDirPaneWidget.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxWnd.h"
#include "utilities/KxFeedback.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QTreeView>

namespace
{
/// Shows the start folder of a pane; a file path selects the file in its folder.
void ShowStart(KxDirSpace& pane, const QString& path)
{
    const QFileInfo info(path);
    if (!path.isEmpty() && info.isFile())
        pane.SetFolder(info.absolutePath(), info.fileName());
    else
        pane.SetFolder(path.isEmpty() ? QDir::homePath() : path);
}
struct Pane
{
    KxDirPaneWidget* widget;
    KxDirListCommands* commands;
};

/// The pane whose list or folder box has the focus, else the first.
const Pane& ActivePane(const std::vector<Pane>& panes)
{
    for (const Pane& pane : panes)
        if (pane.widget->isAncestorOf(QApplication::focusWidget())) return pane;
    return panes.front();
}

/// The main window's menus (their texts and keys as the file manager's menu 128; keys the lists handle
/// themselves are only shown).
void MakeMenus(QMainWindow& window, const std::vector<Pane>& panes)
{
    auto add = [&](QMenu* menu, const char* text, std::function<void(const Pane&)> run, const char* keys = nullptr) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        if (keys) action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        QObject::connect(action, &QAction::triggered, &window, [&panes, run] { run(ActivePane(panes)); });
    };
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    add(file, "&View\tF3", [](const Pane& p) { p.commands->OnView(); });
    add(file, "&Edit\tF4", [](const Pane& p) { p.commands->OnEdit(); });
    add(file, "&Change Attributes", [](const Pane& p) { p.commands->OnAttribut(); });
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("E&xit\tAlt+F4"));
    QObject::connect(exit, &QAction::triggered, &window, &QMainWindow::close);
    QMenu* folder = window.menuBar()->addMenu(QStringLiteral("&Directory"));
    add(folder, "&New...\tF7", [](const Pane& p) { p.commands->OnMkDir(); });
    add(folder, "&Change Folder", [](const Pane& p) { p.widget->OpenDirBox(); }, "Alt+F1");
    add(folder, "&Goto Folder Above\tCtrl+Page", [](const Pane& p) { p.commands->OnUpDir(); });
    add(folder, "Goto Previous", [](const Pane& p) { p.commands->OnGoBack(); });
    QMenu* edit = window.menuBar()->addMenu(QStringLiteral("&Edit"));
    add(edit, "Select &All\tCtrl+A", [](const Pane& p) { p.commands->RunCommand(2061); });
    add(edit, "&Select\t+", [](const Pane& p) { p.commands->OnSelect(); });
    add(edit, "&Deselect\t-", [](const Pane& p) { p.commands->OnUnselect(); });
    add(edit, "&Invert Selection\t*", [](const Pane& p) { p.commands->RunCommand(2070); });
    edit->addSeparator();
    add(edit, "&Find...\tCtrl+F", [](const Pane& p) { p.commands->OnFindFile(); });
    QMenu* options = window.menuBar()->addMenu(QStringLiteral("&Options"));
    add(options, "&File Filter", [](const Pane& p) { p.commands->OnFileFilter(); });
    add(options, "&Options...", [&panes](const Pane&) { panes.front().commands->OnOptions(); });
    add(options, "&Refresh\tCtrl+R", [&panes](const Pane&) {
        for (const Pane& p : panes) p.commands->RunCommand(2072);
    });
}
} // namespace

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NK"));
    KxBaseRegisterResources();
    KxWinApp app;
    QString left, right;
    for (const QString& argument : QApplication::arguments().mid(1)) {
        if (argument.startsWith(QLatin1String("L="), Qt::CaseInsensitive))
            left = argument.mid(2);
        else if (argument.startsWith(QLatin1String("R="), Qt::CaseInsensitive))
            right = argument.mid(2);
    }
    KxDirSpace leftPane, rightPane;
    leftPane.SetOtherDirSpace(&rightPane);
    rightPane.SetOtherDirSpace(&leftPane);
    KxDirOptionsDialog::SetOptions(leftPane, 0, 1);
    for (KxDirSpace* pane : {&leftPane, &rightPane})
        pane->CreateDirBox();
    ShowStart(leftPane, left);
    ShowStart(rightPane, right);

    // The questions of the file jobs and the keys are boxes above the program's main window, which the suite's
    // application object knows.
    auto* window = new QMainWindow;
    kxw::Wnd frame;
    frame.Create(window);
    app.SetMainWnd(&frame);
    window->setWindowTitle(QStringLiteral("NK"));
    auto* splitter = new QSplitter(window);
    KxDirListCommands::InstallJobRunner(KxFeedback::Default());
    int paneNumber = 0;
    std::vector<Pane> panes;
    for (KxDirSpace* pane : {&leftPane, &rightPane}) {
        auto* widget = new KxDirPaneWidget(*pane, splitter);
        panes.push_back({widget, new KxDirListCommands(*widget, *pane, paneNumber++, KxFeedback::Default())});
    }
    MakeMenus(*window, panes);
    window->setCentralWidget(splitter);
    window->resize(1000, 700);
    window->show();
    const int result = QApplication::exec();
    KxDirFileOps::EmptyTempFolder(); // archive entries extracted for viewing do not pile up
    delete window->takeCentralWidget();
    app.SetMainWnd(nullptr);
    return result;
}
