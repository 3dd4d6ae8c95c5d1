// ORTELA, the main program: for now an application object and its empty main window.

#include "KxBaseRegisterResources.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORTELA"));
    KxBaseRegisterResources();
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("ORTELA"));
    frame.resize(1024, 700);
    frame.show();
    return app.exec();
}
