// ORTELA, the main program: the application object over the drawing library, its main frame and the files of the
// command line.

#include "ORTELA.h"
#include "OrtelaRegisterResources.h"
#include "platform/KxHeapSettings.h"

#include <QApplication>

int main(int argc, char** argv)
{
    kxw::HeapSettings::Apply();
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORTELA"));
    OrtelaRegisterResources();
    ORTELA app;
    // Files that name their writer (LandXML's Application element, ...) take the version from the application.
    QApplication::setApplicationVersion(app.GetAppVersion());
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!app.InitInstance(arguments))
        return app.ExitInstance(0);
    return app.Run();
}
