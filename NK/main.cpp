// NK, the file manager: the left and the right directory pane side by side, each with its folder box and its
// list and the file commands on the list's keys (F5 copy, F6 move, F7 new folder, F8 delete, F2 rename, Ctrl+C,
// Ctrl+X, Ctrl+V); the file jobs are carried out by the program itself. The panes know each other, so that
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
#include <QMainWindow>
#include <QSplitter>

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
    for (KxDirSpace* pane : {&leftPane, &rightPane})
        new KxDirListCommands(*new KxDirPaneWidget(*pane, splitter), *pane, paneNumber++, KxFeedback::Default());
    window->setCentralWidget(splitter);
    window->resize(1000, 700);
    window->show();
    const int result = QApplication::exec();
    KxDirFileOps::EmptyTempFolder(); // archive entries extracted for viewing do not pile up
    delete window->takeCentralWidget();
    app.SetMainWnd(nullptr);
    return result;
}
