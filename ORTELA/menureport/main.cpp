// ORTELA_menu_report: what every command of the program's menus answers on the sample project (KxMenuReport).
// Usage:
//   ORTELA_menu_report walk <haupt|projekt|plan|profilplan> <sample folder> <results file> [<limit s> [crash|hang <id>]]
//   ORTELA_menu_report summary <results file>
//   ORTELA_menu_report check <results file> <list of missing parts>
// tools/menu-report builds it, walks the four windows (starting a walk again after a command that hung,
// crashed or closed the window) and prints the summary; the check of ctest walks them and checks the results.
// The planted crash or hang of a command shows that the check finds them.

#include "KxMenuReport.h"
#include "OrtelaRegisterResources.h"

#include <QApplication>
#include <cstdio>

namespace
{
/// How long one command may take by default (seconds): a hang costs the limit and a new start of the program,
/// so that one of them does not take the time of the whole walk.
constexpr int kMenuReportLimit = 10;

int MenuReportUsage()
{
    std::fprintf(stderr, "usage: ORTELA_menu_report walk <haupt|projekt|plan|profilplan> <sample folder> <results file> "
                         "[<limit s> [crash|hang <id>]]\n"
                         "       ORTELA_menu_report summary <results file>\n"
                         "       ORTELA_menu_report check <results file> <list of missing parts>\n");
    return 2;
}

bool MenuReportParsePlant(const QStringList& words, KxMenuReport::Plant& plant)
{
    if (words.isEmpty()) return true;
    bool ok = false;
    plant.id = words.size() == 2 ? words[1].toUInt(&ok) : 0;
    if (words[0] == QStringLiteral("crash")) plant.kind = KxMenuReport::Plant::Kind::Crash;
    else if (words[0] == QStringLiteral("hang")) plant.kind = KxMenuReport::Plant::Kind::Hang;
    else return false;
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORTELA"));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QStringLiteral("summary"))
        return KxMenuReport::PrintSummary(arguments[2]);
    if (arguments.size() == 4 && arguments[1] == QStringLiteral("check"))
        return KxMenuReport::Check(arguments[2], arguments[3]);
    KxMenuReport::Window window = KxMenuReport::Window::Main;
    if (arguments.size() < 5 || arguments[1] != QStringLiteral("walk") || !KxMenuReport::ParseWindow(arguments[2], window))
        return MenuReportUsage();
    bool ok = true;
    const int limit = arguments.size() > 5 ? arguments[5].toInt(&ok) : kMenuReportLimit;
    KxMenuReport::Plant plant;
    if (!ok || limit <= 0 || !MenuReportParsePlant(arguments.mid(6), plant)) return MenuReportUsage();
    OrtelaRegisterResources();
    return KxMenuReport(window, arguments[3], arguments[4], limit, plant).Run();
}
