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

#include "files/KxPersistence.h"
#include "framework/KxWinApp.h"
#include "platform/KxWnd.h"

#include <QRect>
#include <QString>
#include <memory>

class KxPersistence;
class KxStatusBar;
class KxWaitPane;
class QMainWindow;

namespace kxw
{
class ProgressCtrl;
}

class KxPersistFrame : public kxw::Wnd
{
public:
    static constexpr uint kExitCommand = 57665;

    KxPersistFrame();
    ~KxPersistFrame() override;

    /// Creates the frame window: a main window with `central` (taken over; null: an empty widget) and
    /// with or without the maximize box.
    bool CreateFrame(const QString& title = QString(), QWidget* central = nullptr, bool maximizeBox = true);
    QMainWindow* GetMainWindow() const;

    /// The first call loads and applies the placement, shows the frame and loads the bar state; later
    /// calls do nothing. `cmdShow` plays no part.
    virtual void ActivateFrame(int cmdShow);
    /// The placement used until the settings hold one (left, top, right, bottom from the rectangle).
    void SetInitRect(const QRect& rect);
    void LoadBarState();
    void SaveBarState();
    /// Stores the placement and the bar state in the user's settings.
    void SaveState();
    void SetToPreview(int preview) { m_bPreview = preview; }

    // ---- Progress of long computations (as KxPersMDIFrame) -----------------------------------------

    int StartProcess(unsigned textId, int pane);
    int ShowProcess(double percent);
    void EndProcess();
    int IsProcessRunning() const { return m_bProcessRunning; }

    void SetHelpID(unsigned helpId) { m_HelpID = helpId; }
    unsigned GetHelpID() const { return m_HelpID; }

    /// Escape opens the main menu at Exit; everything else goes to the platform.
    bool PreTranslateMessage(kxw::Msg& msg) override;

    KXW_DECLARE_MAP();

protected:
    void OnClose();
    void OnHelp();
    void OnHelpTotal();
    int OnQueryEndSession();
    void OnDestroy() override;
    int OnCreate() override;

private:
    int ContinueProcess();
    void ConfirmAbort();
    void DestroyDisplay();
    /// The status bar of the progress: the main window's descendant with the status-bar id.
    KxStatusBar* FindStatusBar() const;
    /// Opens the menu of the frame's menu bar that holds the command, with the command highlighted.
    bool DisplayMenuID(uint command);
    template <class... A>
    void Trace(const QString& format, const A&... args) const
    {
        if (m_pApp && IsKxWinApp() && m_pApp->GetTraceMode())
            m_pApp->Trace(format, args...);
    }

    KxPersistence* m_pPersist = nullptr;
    int m_bPreview = 0;
    int m_bFirstActivate = 1;
    int m_bStateSaved = 0;
    int m_Left = 10;
    int m_Top = 10;
    int m_Right = 600;
    int m_Bottom = 500;
    int m_Maximized = 0;
    QString m_Section;
    KxPersistBinding m_placementBinding;  ///< releases the placement keys with the frame
    std::unique_ptr<kxw::ProgressCtrl> m_pProgressCtrl;
    std::unique_ptr<KxWaitPane> m_pWaitPane;
    int m_bProcessRunning = 0;
    int m_bContinue = 0;
    int m_bCloseAfterProcess = 0;  ///< a confirmed close waits for EndProcess
    unsigned m_HelpID = 0;
    KxWinApp* m_pApp = nullptr;
};
