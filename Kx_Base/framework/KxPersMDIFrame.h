#pragma once
// KxPersMDIFrame: the base of the suite's multiple-document main frames (a QMainWindow with an MDI
// area).
//
// It remembers its window placement from one run to the next (section "<App>-MDI-Frame" of the
// user's settings, keys "LEFT", "TOP", "RIGHT", "BOTTOM", "MAXIMI"), kept on the virtual screen with
// at least 500 x 300 pixels; saves it once when the program closes or the session ends; warns before
// closing while a long computation runs; shows the progress of such computations in its status bar
// (or in a wait pane when the bar cannot take it); lets the user break them with Escape or Pause;
// and runs the autosave timer 10007, whose message the derived frame handles.
//
// Long computations call StartProcess, then ShowProcess regularly (each call dispatches at most one
// waiting message, so handlers run nested inside the computation) and stop when it answers 0, then
// EndProcess. Closing the frame while a computation runs, once confirmed, breaks the computation and
// closes the frame only after EndProcess, so that no window goes while the computation still uses it.
//
// Calling order of a derived frame: construct; CreateFrame; create a KxStatusBar and hand it over
// (SetStatusBar); ShowWindow. UI thread only.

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
class QMdiArea;

namespace kxw
{
class ProgressCtrl;
}

class KxPersMDIFrame : public kxw::Wnd
{
public:
    static constexpr uint kBackupTimer = 10007;
    static constexpr int kProgressId = 1362;
    static constexpr unsigned kIdlePromptId = 57345;
    static constexpr unsigned kAbortQuestionId = 2622;
    static constexpr unsigned kCloseWarningId = 2623;
    static constexpr uint kHelpCommand = 57669;       ///< the current help (F1)
    static constexpr uint kHelpTotalCommand = 57670;  ///< the whole help (Ctrl+F1)

    KxPersMDIFrame();
    ~KxPersMDIFrame() override;

    /// Creates the frame window: a main window whose central widget is the MDI area.
    bool CreateFrame(const QString& title = QString());
    QMainWindow* GetMainWindow() const;
    QMdiArea* GetMdiArea() const;
    /// Takes the status bar (owned from now on; it is deleted with the frame).
    void SetStatusBar(KxStatusBar* statusBar);
    KxStatusBar* GetStatusBar() const { return m_pStatusBar; }

    /// Loads the placement and shows the frame; the stored maximized state decides, not `cmdShow`.
    int ShowWindow(int cmdShow);
    /// Stores the placement and the bar state in the user's settings.
    void SaveState();
    /// Restores and stores the docking state of the tool bars (KxBarState, profile: the application
    /// name). The derived frame loads it after ShowWindow.
    void LoadBarState();
    void SaveBarState();
    void SetToPreview(int preview) { m_bPreview = preview; }

    /// The normal window rectangle for a stored one (left, top, right, bottom) on the virtual screen:
    /// a left edge more than 10 pixels left of the screen moves to it, the top edge stays on it, the
    /// window starts at most 100 pixels before the screen's right and bottom ends, and is at least
    /// 500 x 300 pixels.
    static QRect PlacementRect(int left, int top, int right, int bottom, const QRect& virtualScreen);
    /// The window's normal rectangle (left, top, right, bottom) and whether it is, or restores to,
    /// maximized.
    static void ReadPlacement(const QMainWindow* window, int* left, int* top, int* right, int* bottom,
                              int* maximized);
    /// Binds the placement keys LEFT, TOP, RIGHT, BOTTOM and MAXIMI and loads `section` in user scope;
    /// `binding` holds the keys (those of an earlier call are released first).
    static void LoadPlacementKeys(KxPersistence* persist, const QString& section, KxPersistBinding& binding, int* left,
                                  int* top, int* right, int* bottom, int* maximized);
    /// The main frames' question 2623 before closing while a computation runs: true for " &Ja doch".
    static bool ConfirmCloseWhileRunning();
    /// The question 2622 whether to break the computation: true for "&Ja".
    static bool ConfirmBreak();
    /// The progress bar of a computation in pane `pane` of a shown status bar, after the pane's text
    /// (string `textId`, 0: none; pane 0 keeps 9 pixels free), when more than 18 pixels are left; null
    /// otherwise. The text is set with the lock of pane 0 (`lockPane`) or as the bar's window text.
    static std::unique_ptr<kxw::ProgressCtrl> MakeProgressBar(KxStatusBar* bar, unsigned textId, int pane,
                                                              bool lockPane);
    /// The profile of the bar state: the application name.
    static QString ProfileName();

    // ---- Progress of long computations -------------------------------------------------------------

    /// Shows the progress with the text of string `textId` (0: none) in status-bar pane `pane`, or in
    /// a wait pane. 1 when a display exists (also when one existed already), else 0.
    int StartProcess(unsigned textId, int pane);
    /// Sets the percentage and lets the computation go on: 0 when it is to stop.
    int ShowProcess(double percent);
    /// Ends the display and shows the idle prompt again.
    void EndProcess();
    /// Arms a progress display that appears only after `seconds`.
    void StartProcessDelayed(double seconds);
    /// One step of a loop with delayed progress: 0 when it is to stop.
    int ShowProcessDelayed();
    int IsProcessRunning() const { return m_bProcessRunning; }

    /// The number of open documents of the application's first document template (0 without one).
    int GetDocCount() const;

    /// Arms the autosave timer 10007 with `minutes` (0 or less stops it).
    void SetBackupTimer(int minutes);

    void SetHelpID(unsigned helpId) { m_HelpID = helpId; }
    unsigned GetHelpID() const { return m_HelpID; }

    /// F1 is left to the focused window; everything else goes to the platform.
    bool PreTranslateMessage(kxw::Msg& msg) override;

    KXW_DECLARE_MAP();

protected:
    /// Close request: asks while a computation runs, saves the placement once, breaks the computation.
    void OnClose();
    /// Help at the frame's topic; the whole help.
    void OnHelp();
    void OnHelpTotal();
    /// The session ends: saves the placement once. 1.
    int OnQueryEndSession();
    /// The find settings may have changed in another window: reloaded (KxFindData::LoadINI).
    void OnSetFocus();
    /// The find windows are forgotten.
    void OnDestroy() override;
    /// The framework's status prompt (string id) into pane 0 of the status bar.
    void OnSetMessageString(kxw::WPARAM stringId);
    int OnCreate() override;

private:
    int ContinueProcess();
    void ConfirmAbort();
    int ContinueProcessDelayed();
    void DestroyDisplay();
    void LoadPlacement();
    /// Whether Pause or Escape is down (traced with `where`).
    bool BreakKeyDown(const char* where);
    template <class... A>
    void Trace(const QString& format, const A&... args) const
    {
        if (m_pApp && IsKxWinApp() && m_pApp->GetTraceMode())
            m_pApp->Trace(format, args...);
    }

    KxPersistence* m_pPersist = nullptr;
    int m_bPreview = 0;
    int m_bStateSaved = 0;
    int m_Left = 10;
    int m_Top = 10;
    int m_Right = 0;
    int m_Bottom = 0;
    int m_Maximized = 1;
    QString m_Section;
    KxPersistBinding m_placementBinding;  ///< releases the placement keys with the frame
    KxStatusBar* m_pStatusBar = nullptr;
    std::unique_ptr<kxw::ProgressCtrl> m_pProgressCtrl;
    std::unique_ptr<KxWaitPane> m_pWaitPane;
    int m_bProcessRunning = 0;
    int m_bContinue = 0;
    int m_bCloseAfterProcess = 0;  ///< a confirmed close waits for EndProcess
    int m_DelayedPos = 0;
    int m_DelayedTicks = 0;
    double m_DelayMs = 0;
    double m_StartClock = 0;
    unsigned m_HelpID = 0;
    KxWinApp* m_pApp = nullptr;
    QMdiArea* m_mdiArea = nullptr;
};
