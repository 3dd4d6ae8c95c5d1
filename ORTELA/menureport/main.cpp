// ORTELA_menu_report: what every command of the program's menus answers on the sample project (KxMenuReport).
// Usage:
//   ORTELA_menu_report walk <haupt|projekt|plan> <sample folder> <results file>
//   ORTELA_menu_report summary <results file>
// tools/menu-report builds it, walks the three windows (starting a walk again after a command that hung,
// crashed or closed the window) and prints the summary.

#include "KxMenuReport.h"
#include "OrtelaRegisterResources.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORTELA"));
    const QStringList arguments = QApplication::arguments();
    KxMenuReport::Window window = KxMenuReport::Window::Main;
    if (arguments.size() == 3 && arguments[1] == QStringLiteral("summary"))
        return KxMenuReport::PrintSummary(arguments[2]);
    if (arguments.size() != 5 || arguments[1] != QStringLiteral("walk") || !KxMenuReport::ParseWindow(arguments[2], window)) {
        std::fprintf(stderr, "usage: ORTELA_menu_report walk <haupt|projekt|plan> <sample folder> <results file>\n"
                             "       ORTELA_menu_report summary <results file>\n");
        return 2;
    }
    OrtelaRegisterResources();
    return KxMenuReport(window, arguments[3], arguments[4]).Run();
}
