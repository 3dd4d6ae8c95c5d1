// TAVERO, the text and data-file editor: the application object, its main frame and the files of the command line.

#include "Tavero.h"
#include "TaveroRegisterResources.h"
#include "platform/KxHeapSettings.h"

#include <QApplication>

int main(int argc, char** argv)
{
    kxw::HeapSettings::Apply();
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TAVERO"));
    TaveroRegisterResources();
    Tavero app;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!app.InitInstance(arguments))
        return app.ExitInstance(app.GetBatchExit());
    return app.Run();
}
