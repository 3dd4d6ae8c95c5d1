#pragma once
// NkApp: the application object of the file manager NK. It reads the command line ("T" tracing, "L=" and "R="
// with the start of the left and the right pane: a folder, or a file whose folder is shown with the file
// selected; flags also with "/" or "-" before them; a path without a flag starts the left pane, a second one the
// right, where "L=" or "R=" leaves them free; relative paths below the folder the program starts in) and names
// the settings keys under which the suite's file dialogs and the favourites bar keep this program's favourite and
// last-used folders.

#include "framework/ui/KxWinApp.h"

#include <QString>
#include <QStringList>

class NkApp : public KxWinApp
{
public:
    NkApp() = default;

    /// Reads the program's arguments (without the program name).
    void ParseCommandLine(const QStringList& arguments);
    /// Pane 1 is the left, any other the right: sets folder and file to that pane's start, each only when set.
    void GetStartFolder(int pane, QString& folder, QString& file) const;
    /// 1 when the pane's start folder or start file is set.
    int HasStartFolder(int pane) const;

    QString GetFavouritesKey() const override { return QStringLiteral("FAVNK"); }
    QString GetLastFoldersKey() const override { return QStringLiteral("LASTNK"); }

    static NkApp* Current() { return static_cast<NkApp*>(KxWinApp::Current()); }

private:
    static void SplitStart(const QString& path, QString& folder, QString& file);

    QString m_LeftFolder;
    QString m_LeftFile;
    QString m_RightFolder;
    QString m_RightFile;
};
