#pragma once
// KxHelp: the program's help and its news.
//
// The help is the program's own HTML file, <program title>".HTML" in the program folder ("ORTELA.HTML"; the
// stand-in of the compiled help), shown by the desktop's browser; a missing file is named in message 1021. A help id is a topic: the page's element whose id
// is the number in decimal ("#1234"); an unknown topic opens the page at its start. When the program
// folder lies on a network drive the file is used from a copy in the temporary folder, refreshed when
// the program folder's file is newer.
//
// The news are the text file <program folder><program title>".NEW", shown in a text view.
//
// UI thread only.

#include <QString>
#include <QUrl>
#include <functional>

class KxHelp
{
public:
    /// Opens a URL in the desktop's browser; true when it was handed over.
    using Opener = std::function<bool(const QUrl&)>;

    /// Shows the help at topic `helpId` (0, or Ctrl held: the start page). Messages 1021 (no help file)
    /// and 1020 (the browser could not be started).
    static void ShowHelp(unsigned helpId);
    /// Shows the news file in a modal text view (empty when the file is missing, without a message).
    static void ShowNews();

    /// The name of the program's help file: its title (KxWinApp::GetAppName) + ".HTML".
    static QString HelpName();
    /// The help file the help opens (after the copy from a network drive), empty without folders.
    static QString HelpFile();
    /// Opens a URL in the browser (the one set by SetOpener, else the desktop's); true when handed over.
    static bool OpenUrl(const QUrl& url);
    /// Replaces the browser (null: the desktop's again); the previous one.
    static Opener SetOpener(Opener opener);
};
