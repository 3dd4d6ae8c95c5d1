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
// Commands reach the active MDI child first (which routes them to its view and document), then the frame's own
// map, then the application, as the document/view framework routes them; the menus and tool bars of the frame
// are therefore enabled by the handlers of the active window.
//
// Long computations call StartProcess, then ShowProcess regularly (each call dispatches at most one
// waiting message, so handlers run nested inside the computation) and stop when it answers 0, then
// EndProcess. Closing the frame while a computation runs, once confirmed, breaks the computation and
// closes the frame only after EndProcess, so that no window goes while the computation still uses it.
//
// Calling order of a derived frame: construct; CreateFrame; create a KxStatusBar and hand it over
// (SetStatusBar); ShowWindow. UI thread only.

#include "framework/ui/KxPersFrameBase.h"

#include <QList>
#include <QString>

class KxMDIChildWnd;
class KxStatusBar;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

class KxPersMDIFrame : public KxPersFrameBase
{
public:
    static constexpr uint kBackupTimer = 10007;

    KxPersMDIFrame();
    ~KxPersMDIFrame() override;

    /// Creates the frame window: a main window whose central widget is the MDI area.
    bool CreateFrame(const QString& title = QString());
    QMdiArea* GetMdiArea() const;
    /// The active child window of the MDI area; null without one (or while the active one is being destroyed).
    KxMDIChildWnd* GetActiveChild() const;
    /// Takes the status bar (owned from now on; it is deleted with the frame).
    void SetStatusBar(KxStatusBar* statusBar);
    KxStatusBar* GetStatusBar() const { return m_pStatusBar; }

    /// Loads the placement and shows the frame; the stored maximized state decides, not `cmdShow`.
    int ShowWindow(int cmdShow);

    // ---- Progress of long computations -------------------------------------------------------------

    /// Shows the progress with the text of string `textId` (0: none) in status-bar pane `pane`, or in
    /// a wait pane. 1 when a display exists (also when one existed already), else 0.
    int StartProcess(unsigned textId, int pane);
    /// Arms a progress display that appears only after `seconds`.
    void StartProcessDelayed(double seconds);
    /// One step of a loop with delayed progress: 0 when it is to stop.
    int ShowProcessDelayed();

    /// The number of open documents of the application's first document template (0 without one).
    int GetDocCount() const;

    /// Arms the autosave timer 10007 with `minutes` (0 or less stops it).
    void SetBackupTimer(int minutes);

    /// Fills the lists of a popup of the menu bar before it opens, as the framework does: the recent-file list in
    /// place of the items ID_FILE_MRU_FILE1 ... (one greyed item with the template's text while the list is
    /// empty), and in a window menu (a popup with the command 57650, "cascade") the open child windows after a
    /// separator, "&1 title" ..., the active one checked. The commands AFX_IDM_FIRST_MDICHILD + i activate them.
    void InitMenuPopup(QMenu* popup);

    /// F1 is left to the focused window; everything else goes to the platform.
    bool PreTranslateMessage(kxw::Msg& msg) override;
    /// The active child, then the frame's own map, then the application.
    bool OnCmdMsg(uint id, int code, kxw::CmdUI* ui = nullptr, kxw::CmdHandlerInfo* info = nullptr) override;

    KXW_DECLARE_MAP();

protected:
    /// The active child's help topic first, else the frame's.
    unsigned HelpTopic() const override;
    /// Unlocks pane 0 and posts the idle prompt.
    void ShowIdlePrompt() override;
    /// The find settings may have changed in another window: reloaded (KxFindData::LoadINI).
    void OnSetFocus();
    /// The find windows are forgotten.
    void OnDestroy() override;
    /// The framework's status prompt (string id) into pane 0 of the status bar.
    void OnSetMessageString(kxw::WPARAM stringId);
    int OnCreate() override;

private:
    /// The child windows that the window menu lists, in the order in which they were opened.
    QList<QMdiSubWindow*> ListedWindows() const;
    void FillRecentFileList(QMenu* popup);
    void FillWindowList(QMenu* popup);
    void OnOpenRecentFile(uint id);
    void OnUpdateRecentFile(kxw::CmdUI* ui);
    void OnActivateListedWindow(uint id);
    void OnUpdateListedWindow(kxw::CmdUI* ui);
    int ContinueProcessDelayed();
    void LoadPlacement();

    KxStatusBar* m_pStatusBar = nullptr;
    int m_DelayedPos = 0;
    int m_DelayedTicks = 0;
    double m_DelayMs = 0;
    double m_StartClock = 0;
    QMdiArea* m_mdiArea = nullptr;
};
