// The messages, traces and password question of KxZip.

#include "files/KxZipSupport.h"

#include "framework/KxFrameworkText.h"
#include "framework/ui/KxMiniPasswordDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxWnd.h"

#include <QApplication>
#include <QList>
#include <QWidget>

namespace kxzip
{
namespace
{
std::function<bool(const QString&, QString&)>& Provider()
{
    static std::function<bool(const QString&, QString&)> provider;
    return provider;
}

/// The window a question may be shown over: the application's main window (as QueryBox needs one).
QWidget* MainWindow()
{
    KxWinApp* app = KxWinApp::Current();
    if (!app || !app->GetMainWnd() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    return app->GetMainWnd()->GetWidget();
}
} // namespace

std::int64_t Ask(unsigned helpId, unsigned picture, unsigned flags, const QString& format, const QStringList& args,
                 const QString& tag)
{
    QList<kxw::FormatArg> formatArgs;
    for (const QString& a : args)
        formatArgs.append(kxw::FormatArg(a));
    return QueryBoxV(tag, helpId, picture, flags, format, formatArgs);
}

void Trace(const QString& line)
{
    KxWinApp* app = KxWinApp::Current();
    if (app && IsKxWinApp() && app->GetTraceMode())
        app->Trace(QStringLiteral("%s"), line);
}

bool AskPassword(const QString& archivePath, QString& password, const QRect& progressWindow)
{
    if (Provider())
        return Provider()(archivePath, password);
    QWidget* main = MainWindow();
    if (!main)
        return false; // like QueryBox without a main window: counts as cancelled
    const QRect anchor = progressWindow.isValid() ? progressWindow : kxw::ScreenInfo::Current().PrimaryGeometry();
    KxMiniPasswordDialog box(anchor.center() - QPoint(100, 25),
                             kxframework::Text(2032, QStringLiteral("Passwort")), QString(),
                             kxw::Wnd::FromWidgetOrAncestor(main));
    box.SetHelpID(1265);
    if (box.DoModal() != IDOK)
        return false;
    password = box.GetText();
    return true;
}

void SetPasswordProvider(std::function<bool(const QString&, QString&)> provider)
{
    Provider() = std::move(provider);
}
} // namespace kxzip
