#pragma once
// CMainFrame: the main window of ORTELA, the MDI frame of the project windows and the plan window. On top of the
// suite's main frame (KxOverFrame) it adds the menu 128 (shown while no document window is active) with its
// accelerators, the main tool bar 31320, the status
// bar, the commands that switch between the project and the plan window, the closing of report views before the
// program ends, and the autosave timer, whose tick hands over to the application (ORTELA::TryAutoSave).
//
// Calling order: construct, CreateFrame (creates the bars), ShowWindow. UI thread only.

#include "project/ui/KxOverFrame.h"

#include <memory>

class KxToolBar;

class CMainFrame : public KxOverFrame
{
public:
    static constexpr unsigned kAutoSaveTimer = kBackupTimer;

    CMainFrame();
    ~CMainFrame() override;

    KxToolBar* GetToolBar() const { return m_pToolBar.get(); }

    /// Shows the buttons "Save As" and "Save All" for a project window (non-zero), hides them otherwise.
    void ModifyToolBar(int project) override;

    // ---- Autosave ---------------------------------------------------------------------------------------------

    /// The timer interval in milliseconds for a period in minutes: 0 (no timer) for 0 or less, at most the
    /// largest interval a timer takes.
    static int AutoSaveInterval(int minutes);
    /// Arms the autosave timer with the period in minutes, or stops it for 0 or less.
    void SetAutoSavePeriod(int minutes);
    /// The interval the timer runs with; 0 when it is stopped.
    int GetAutoSaveInterval() const { return m_nAutoSaveMs; }

    // ---- Project and plan window ------------------------------------------------------------------------------

    void OnProjectWindow();
    void OnPlanWindow();
    void OnSwitchWindow();

    bool PreTranslateMessage(kxw::Msg& msg) override;
    bool OnCommand(kxw::WPARAM wParam, kxw::LPARAM lParam) override;

    KXW_DECLARE_MAP();

protected:
    int OnCreate() override;
    void OnDestroy() override;
    /// The window is gone: the application's event loop ends.
    void PostNcDestroy() override;

private:
    bool CreateToolBar();
    bool CreateMainStatusBar();
    void OnClose();
    int OnQueryEndSession();
    void OnTimer(unsigned id);
    void OnUpdateProjectWindow(kxw::CmdUI* ui);
    void OnUpdatePlanWindow(kxw::CmdUI* ui);
    void OnToggleTaskBar();
    void OnUpdateTaskBar(kxw::CmdUI* ui);
    void OnToggleToolBar();
    void OnUpdateToolBar(kxw::CmdUI* ui);
    void OnToggleStatusBar();
    void OnUpdateStatusBar(kxw::CmdUI* ui);
    void OnCascade();
    void OnTile();
    void OnExit();
    int OnCloseReportView(kxw::WPARAM wParam, kxw::LPARAM view);

    std::unique_ptr<KxToolBar> m_pToolBar;
    const kxw::AccelTable* m_pMainAccel = nullptr;
    int m_nAutoSaveMs = 0;
};
