#pragma once
// A temporary installation for tests of classes that need the application's folders: a program folder
// whose VALMOR.INI names the user folder, both below a root the test owns.

#include "files/KxFolders.h"
#include "framework/ui/KxWinApp.h"
#include "KxSettingsFileHelpers.h"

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
/// The folders of an installation with data folders, each ending with "/".
struct DataFolders
{
    QString program, dat, reg, work, settings;
};

/// Makes an installation below `root` (ending with "/") whose VALMOR.INI names a data folder "dat/", a
/// regional folder "reg/" and the user folder "usr/", and a working folder "work/" whose _Config.DIR
/// names "settings/"; points the application's folders at the program folder and makes "work/" the
/// current folder. The folders; empty ones when the working folder could not be made current.
inline DataFolders InstallWithDataFolders(KxWinApp& app, const QString& root)
{
    DataFolders folders{root + QStringLiteral("prog/"), root + QStringLiteral("dat/"), root + QStringLiteral("reg/"),
                        root + QStringLiteral("work/"), root + QStringLiteral("settings/")};
    for (const QString& folder : {folders.program, folders.dat, folders.reg, folders.work, folders.settings})
        QDir().mkpath(folder);
    QDir().mkpath(root + QStringLiteral("usr"));
    WriteFile(folders.program + QStringLiteral("VALMOR.INI"),
              ("DAT=" + folders.dat + "\r\nREG=" + folders.reg + "\r\nUSR=" + root + "usr/\r\n").toUtf8());
    WriteFile(folders.work + QStringLiteral("_Config.DIR"), folders.settings.toUtf8());
    app.GetFolders()->SetExeFolder(folders.program);
    if (app.GetFolders()->SetCurrentDir(folders.work, 0) != 1)
        return {};
    return folders;
}
} // namespace kxtest
