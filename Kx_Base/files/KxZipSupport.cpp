// The messages, traces and password question of KxZip.

#include "files/KxZipSupport.h"

#include "framework/KxQueryBox.h"
#include "framework/KxWinApp.h"
#include "platform/KxFormat.h"
#include "platform/KxWnd.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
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

bool AskPassword(const QString& archivePath, QString& password)
{
    if (Provider())
        return Provider()(archivePath, password);
    QWidget* parent = MainWindow();
    if (!parent)
        return false; // like QueryBox without a main window: counts as cancelled
    bool ok = false;
    password = QInputDialog::getText(parent, QStringLiteral("Passwort"),
                                     QStringLiteral("Passwort für %1:").arg(archivePath), QLineEdit::Password,
                                     QString(), &ok);
    return ok;
}

void SetPasswordProvider(std::function<bool(const QString&, QString&)> provider)
{
    Provider() = std::move(provider);
}
} // namespace kxzip
