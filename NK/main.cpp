// NK, the file manager: the application object reads the command line, the main frame shows the two file panes
// with their bars and menus; the file jobs of the panes are carried out by the program itself.

#include "CMainFrame.h"
#include "NkApp.h"
#include "NkRegisterResources.h"
#include "dirview/KxDirFileOps.h"
#include "dirview/ui/KxDirListCommands.h"
#include "platform/KxHeapSettings.h"
#include "platform/KxWnd.h"
#include "utilities/KxFeedback.h"

#include <QApplication>

int main(int argc, char** argv)
{
    kxw::HeapSettings::Apply();
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NK"));
    NkRegisterResources();
    NkApp app;
    app.ParseCommandLine(QApplication::arguments().mid(1));
    KxDirListCommands::InstallJobRunner(KxFeedback::Default());
    int result = 0;
    {
        // The window object owns the frame. The questions of the file jobs are boxes above the program's main
        // window, which the suite's application object knows.
        auto* frame = new CMainFrame(app);
        QObject::connect(frame, &QObject::destroyed, &qtApp, &QCoreApplication::quit); // the window is gone
        kxw::Wnd wnd;
        wnd.Create(frame);
        app.SetMainWnd(&wnd);
        frame->Create();
        frame->show();
        result = QApplication::exec();
        app.SetMainWnd(nullptr);
    }
    KxDirFileOps::EmptyTempFolder(); // archive entries extracted for viewing do not pile up
    return result;
}
