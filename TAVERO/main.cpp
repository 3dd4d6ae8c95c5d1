// TAVERO, the text and data-file editor: the application object, its main frame and the files of the command line.

#include "Tavero.h"
#include "TaveroInstanceChannel.h"
#include "TaveroRegisterResources.h"
#include "platform/KxHeapSettings.h"

#include <QApplication>

int main(int argc, char** argv)
{
    kxw::HeapSettings::Apply();
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TAVERO"));
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    // Files to open go to the editor that runs already, when there is one.
    const QStringList files = TaveroInstanceChannel::FilesToHandOver(arguments);
    if (!files.isEmpty() && TaveroInstanceChannel::HandOver(files, TaveroInstanceChannel::ServerName(), 3000))
        return 0;
    TaveroRegisterResources();
    Tavero app;
    if (!app.InitInstance(arguments))
        return app.ExitInstance(app.GetBatchExit());
    return app.Run();
}
