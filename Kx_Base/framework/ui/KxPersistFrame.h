#pragma once
// KxPersistFrame: the base of the suite's single-document main frames (a QMainWindow), the twin of
// KxPersMDIFrame.
//
// It remembers its window placement (section "<App>-Frame" of the user's settings, keys "LEFT",
// "TOP", "RIGHT", "BOTTOM", "MAXIMI"; defaults 10, 10, 600, 500, not maximized), applied at its
// first activation and kept on the virtual screen with at least 500 x 300 pixels; a maximized start
// needs the maximize box. It loads the bar state at that first activation, saves placement and bar
// state once when the program closes or the session ends, warns before closing while a long
// computation runs (and then closes only after EndProcess), shows the progress in the status bar
// (the main window's descendant with id 59393, a KxStatusBar) or in a wait pane, lets the user break
// with Escape or Pause, and opens the main menu at Exit (57665) when Escape is pressed in the frame.
// No delayed progress and no autosave timer.
//
// Calling order of a derived frame: construct; CreateFrame; SetInitRect when wanted; ActivateFrame.
// UI thread only.

#include "framework/ui/KxPersFrameBase.h"

#include <QRect>
#include <QString>

class KxStatusBar;

class KxPersistFrame : public KxPersFrameBase
{
public:
    static constexpr uint kExitCommand = 57665;

    KxPersistFrame();
    ~KxPersistFrame() override;

    /// Creates the frame window: a main window with `central` (taken over; null: an empty widget) and
    /// with or without the maximize box.
    bool CreateFrame(const QString& title = QString(), QWidget* central = nullptr, bool maximizeBox = true);

    /// The first call loads and applies the placement, shows the frame and loads the bar state; later
    /// calls do nothing. `cmdShow` plays no part.
    virtual void ActivateFrame(int cmdShow);
    /// The placement used until the settings hold one (left, top, right, bottom from the rectangle).
    void SetInitRect(const QRect& rect);

    /// Shows the progress as KxPersMDIFrame does, in the status bar below the main window.
    int StartProcess(unsigned textId, int pane);

    /// Escape opens the main menu at Exit; everything else goes to the platform.
    bool PreTranslateMessage(kxw::Msg& msg) override;

protected:
    /// The idle prompt "Bereit" as the status bar's text.
    void ShowIdlePrompt() override;
    void OnDestroy() override;
    int OnCreate() override;

private:
    /// The status bar of the progress: the main window's descendant with the status-bar id.
    KxStatusBar* FindStatusBar() const;
    /// Opens the menu of the frame's menu bar that holds the command, with the command highlighted.
    bool DisplayMenuID(uint command);

    int m_bFirstActivate = 1;
};
