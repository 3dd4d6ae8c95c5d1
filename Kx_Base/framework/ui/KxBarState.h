#pragma once
// KxBarState: the docking state of a main frame's tool bars and dock windows from one program run to
// the next: QMainWindow::saveState as base64 under key "STATE" of section "<profile>-Bars" in the
// user's settings (the profile is the application name). Bars are matched by their object names, so a
// frame gives each tool bar a fixed name before it loads the state.
//
// UI thread only.

#include <QString>

class KxPersistence;
class QMainWindow;

class KxBarState
{
public:
    /// Stores the window's bar state. 1 when written.
    static int Save(QMainWindow* window, KxPersistence* persist, const QString& profile);
    /// Restores a stored bar state. 1 when one was stored and the window took it.
    static int Load(QMainWindow* window, KxPersistence* persist, const QString& profile);
    /// The settings section of a profile.
    static QString Section(const QString& profile);
};
