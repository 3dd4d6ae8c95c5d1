#pragma once
// A temporary installation for tests of classes that need the application's folders: a program folder
// whose VALMOR.INI names the user folder, both below a root the test owns.

#include "KxSettingsFileHelpers.h"
#include "files/KxFolders.h"
#include "framework/KxWinApp.h"

#include <QDir>
#include <QString>

namespace kxtest
{
/// Makes "<root>usr/" and "<root>prog/VALMOR.INI" naming it as the user folder, and points the
/// application's folders at "<root>prog/". `root` ends with "/".
inline void InstallUnder(KxWinApp& app, const QString& root)
{
    QDir().mkpath(root + QStringLiteral("usr"));
    WriteFile(root + QStringLiteral("prog/VALMOR.INI"), "USR=" + (root + QStringLiteral("usr/")).toUtf8() + "\r\n");
    app.GetFolders()->SetExeFolder(root + QStringLiteral("prog/"));
}
} // namespace kxtest
