#pragma once
// KxPersFrameBase: what the two persistent main frames (KxPersMDIFrame, KxPersistFrame) do alike.
//
// The window placement in a section of the user's settings (keys "LEFT", "TOP", "RIGHT", "BOTTOM",
// "MAXIMI"), kept on the virtual screen with at least 500 x 300 pixels, saved once with the bar state by
// the first of the close and the session end; the warning before closing while a long computation runs
// (the close then waits for EndProcess); the progress of such computations in a status bar or a wait pane
// with the break keys Escape and Pause; the two help commands; and the end of a modeless text view that
// the frame is the parent of (message 1037: the view is destroyed and deleted).
//
// The derived frame says where its progress appears (StartProcess), which help topic is current and how
// the status bar shows the idle prompt again. UI thread only.

#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxWnd.h"

#include <QRect>
#include <QString>
#include <memory>

class KxStatusBar;
class KxWaitPane;
class QMainWindow;

namespace kxw
{
class ProgressCtrl;
}

class KxPersFrameBase : public kxw::Wnd
{
public:
    static constexpr int kProgressId = 1362;
    static constexpr unsigned kIdlePromptId = 57345;
    static constexpr unsigned kAbortQuestionId = 2622;
    static constexpr unsigned kCloseWarningId = 2623;
    static constexpr uint kHelpCommand = 57669;       ///< the current help (F1)
    static constexpr uint kHelpTotalCommand = 57670;  ///< the whole help (Ctrl+F1)
    static constexpr uint kTextViewClosed = 1037;     ///< a modeless text view was closed; lParam the view

    ~KxPersFrameBase() override;

    QMainWindow* GetMainWindow() const;
    /// Restores and stores the docking state of the tool bars (KxBarState, profile: ProfileName); LoadBarState
    /// answers 1 when a stored state was taken.
    int LoadBarState();
    void SaveBarState();
    /// Stores the placement and the bar state in the user's settings (once the section is known).
    void SaveState();
    void SetToPreview(int preview) { m_bPreview = preview; }

    /// Sets the percentage and lets the computation go on: 0 when it is to stop.
    int ShowProcess(double percent);
    /// Ends the display and shows the idle prompt again; a close confirmed meanwhile follows.
    void EndProcess();
    int IsProcessRunning() const { return m_bProcessRunning; }

    void SetHelpID(unsigned helpId) { m_HelpID = helpId; }
    unsigned GetHelpID() const { return m_HelpID; }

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
    /// The profile of the bar state and the stem of the placement section: the application name.
    static QString ProfileName();

    KXW_DECLARE_MAP();

protected:
    /// `tag` begins the frame's trace lines ("PersMDIFrm"), `processTag` those of the break keys.
    KxPersFrameBase(const char* tag, const char* processTag);

    /// Close request: asks while a computation runs, saves the placement once, breaks the computation.
    void OnClose();
    /// The session ends: saves the placement once. 1.
    int OnQueryEndSession();
    /// Help at the current topic (HelpTopic); the whole help.
    void OnHelp();
    void OnHelpTotal();
    /// Message 1037: the closed text view is destroyed at once and deleted when the event loop next runs.
    /// 1 when the window named was a text view.
    int OnTextViewClosed(kxw::WPARAM, kxw::LPARAM view);
    /// Lets OnQueryEndSession answer the session manager's end of the session.
    void WatchSessionEnd();

    /// The topic of the current help command.
    virtual unsigned HelpTopic() const { return m_HelpID; }
    /// Shows the idle prompt in the status bar after a computation.
    virtual void ShowIdlePrompt() = 0;

    /// Makes the display of a computation in pane `pane` of `bar` (a wait pane when the bar cannot take
    /// it). 1 when a display exists.
    int MakeDisplay(KxStatusBar* bar, unsigned textId, int pane, bool lockPane);
    bool HasDisplay() const { return m_pProgressCtrl || m_pWaitPane; }
    kxw::ProgressCtrl* GetProgressCtrl() const { return m_pProgressCtrl.get(); }
    int ContinueProcess();
    void ConfirmAbort();
    void DestroyDisplay();
    /// Whether Pause or Escape is down (traced with `where`).
    bool BreakKeyDown(const char* where);

    template <class... A>
    void Trace(const QString& format, const A&... args) const
    {
        if (m_pApp && IsKxWinApp() && m_pApp->GetTraceMode())
            m_pApp->Trace(format, args...);
    }

    KxWinApp* m_pApp = nullptr;
    KxPersistence* m_pPersist = nullptr;
    int m_bPreview = 0;
    int m_bStateSaved = 0;
    int m_Left = 10;
    int m_Top = 10;
    int m_Right = 0;
    int m_Bottom = 0;
    int m_Maximized = 0;
    QString m_Section;
    KxPersistBinding m_placementBinding;  ///< releases the placement keys with the frame
    int m_bProcessRunning = 0;
    int m_bContinue = 0;
    int m_bCloseAfterProcess = 0;  ///< a confirmed close waits for EndProcess
    int m_bDelayArmed = 0;         ///< a delayed progress was armed and has not shown itself yet
    unsigned m_HelpID = 0;

private:
    void SaveStateOnce();

    const char* m_tag;
    const char* m_processTag;
    std::unique_ptr<kxw::ProgressCtrl> m_pProgressCtrl;
    std::unique_ptr<KxWaitPane> m_pWaitPane;
};
