#pragma once
// KxCoorFrame: the window of one open project inside the main frame's MDI area.
//
// Its client area holds three panes: the point list (KxCoorList) at the top left, the overview (KxOverView)
// below it and the main plan view (KxMainView) on the right; the pane sizes follow KxCoorFrameLayout. The window
// has six tool bars ("Bearbeiten", "Ansichtssteuerung", "Punktauswahl", "Berechnen", "DGM", "Messwerte") and a
// status bar of its own with five panes (message, active item, last result, cursor position, scale); their
// layout is kept under the profile "CoorFrame". When the window becomes active it hands the project's precision
// to the application, switches the main frame's task bar to the project tasks and shows its floating tool bars;
// when it loses the activation it takes the precision back and hides them. It translates its own accelerator
// table 10010 and routes commands to the main view first, then to itself (saving and closing the project
// document), then to the document when it takes commands.
//
// UI thread only.

#include "framework/ui/KxMDIChildWnd.h"

#include <QString>
#include <array>
#include <memory>

class KxCoorBase;
class KxCoorDocLink;
class KxCoorList;
class KxMainView;
class KxOverFrame;
class KxOverView;
class KxStatusBar;
class KxToolBar;
class QToolBar;
class KxViewBar;
class QMainWindow;
class QSplitter;

namespace kxw
{
class AccelTable;
class CmdUI;
class Menu;
} // namespace kxw

class KxCoorFrame : public KxMDIChildWnd
{
public:
    static constexpr unsigned kResourceId = 10010;
    static constexpr int kToolBarCount = 6;
    static constexpr int kStatusPaneCount = 5;
    static constexpr unsigned kMessagePane = 10018;
    static constexpr unsigned kActiveTextPane = 33880;
    static constexpr unsigned kResultTextPane = 33881;
    static constexpr unsigned kPositionPane = 33882;
    static constexpr unsigned kScalePane = 33883;

    KxCoorFrame();
    ~KxCoorFrame() override;

    /// Creates the window of the project in the main frame's MDI area (tool bars, status bar, panes) and
    /// activates it maximized. False when a part cannot be created (the trace names it).
    bool LoadFrame(KxOverFrame* mainFrame, KxCoorBase* base);
    /// A window made on the heap by the document's frame maker deletes itself when it is destroyed.
    void SetAutoDelete() { m_bAutoDelete = true; }

    KxCoorBase* GetBase() const { return m_pBase; }
    /// The project's document, or null.
    KxCoorDocLink* GetDocument() const;
    /// The document's title and path (empty without a document).
    QString GetTitle() const;
    QString GetPathName() const;
    /// Shows the document's title as the window's title.
    void UpdateTitle();

    KxMainView* GetMainView() const { return m_pMainView.get(); }
    KxCoorList* GetPointList() const { return m_pCoorList.get(); }
    KxOverView* GetOverView() const { return m_pOverView.get(); }
    /// Makes the main view the active pane with the keyboard focus.
    void ActivateMainView();
    void RefreshMainView(long hint, int flag);
    /// Whether a command may change the project: it first ends the main view's running task; a locked project
    /// refuses with the warning beep.
    bool CanEdit();

    /// The tool bars in creation order, and the status bar.
    KxToolBar* GetToolBar(int index) const;
    KxStatusBar* GetStatusBar() const { return m_pStatusBar.get(); }
    QMainWindow* GetInnerWindow() const { return m_pInner; }
    /// The current widths of the two columns and heights of the two left rows.
    int GetLeftWidth() const { return m_nLeftWidth; }
    int GetLeftBottom() const { return m_nLeftBottom; }

    /// The first call shows the window maximized and sizes the left column; later calls show it as asked.
    void ActivateFrame(int cmdShow);
    /// Called when the window gains (1) or loses (0) the activation in the MDI area.
    void OnMDIActivate(int activate);
    /// Update handlers of the status panes of the active item (33880) and the last result (33881).
    void OnUpdateActivePane(kxw::CmdUI* ui);
    void OnUpdateResultPane(kxw::CmdUI* ui);

    // View commands of the view bar

    static constexpr unsigned kZoomAllCommand = 34029;
    static constexpr unsigned kZoomInCommand = 34107;
    static constexpr unsigned kRedrawCommand = 34076;
    /// "&Alles": the main view fits the project (hint 4), then becomes the active view.
    void OnZoomAll();
    void OnUpdateZoomAll(kxw::CmdUI* ui);
    /// "&Hinein-Zoomen": the main view's zoom-rectangle mode.
    void OnZoomIn();
    void OnUpdateZoomIn(kxw::CmdUI* ui);
    /// "&Neu zeichnen": refresh 6 with the overview, then the main view becomes active.
    void OnRedraw();
    static constexpr unsigned kColorCommand = 34009;
    /// The colour button: the colours or view settings of the view item chosen in the view bar.
    void OnItemColor();
    static constexpr unsigned kBiggerCommand = 34005;
    static constexpr unsigned kSmallerCommand = 34097;
    /// "Größer" / "Kleiner": the size of the view item chosen in the view bar, in the main view.
    void OnShowBigger();
    void OnUpdateShowBigger(kxw::CmdUI* ui);
    void OnShowSmaller();
    void OnUpdateShowSmaller(kxw::CmdUI* ui);

    bool PreTranslateMessage(kxw::Msg& msg) override;
    bool OnCmdMsg(uint id, int code, kxw::CmdUI* ui = nullptr, kxw::CmdHandlerInfo* info = nullptr) override;

    KXW_DECLARE_MAP();

    // User tasks

    /// Position of the user-task popup in the window's menu: after "&Plan", before "&Liste".
    static constexpr int kUserMenuPosition = 11;
    /// The popup of the project's user tasks ("&Eigene"), one item per task; null when the project has no user
    /// extension or it offers no tasks.
    const kxw::Menu* GetUserMenu() const { return m_pUserMenu.get(); }
    /// The window's menu, which the main frame shows while the window is active: the project menu 10010 as
    /// registered (empty when it is not) with the user-task popup, when there is one, inserted at
    /// kUserMenuPosition (appended when the menu is shorter).
    const kxw::Menu* GetFrameMenu() const override { return m_pFrameMenu.get(); }

    // View bar

    /// The place of the view bar among the tool bars.
    static constexpr int kViewBarIndex = 1;
    /// The tool bar "Ansichtssteuerung" (null before the window is created).
    KxViewBar* GetViewBar() const;

    // Overview

    /// Command "&Fixiere Übersicht": the overview keeps its extent; the setting is stored with the project.
    static constexpr unsigned kFixOverviewCommand = 34069;

    // Printing

    /// "&Drucken..." (and the direct print): the main view prints, shown as task 57607; false without a main view.
    bool OnFilePrint();
    /// "Druck&vorschau...": the main view's preview, shown as task 57609; false without a main view.
    bool OnFilePrintPreview();
    /// Print and preview as the main view enables them.
    void OnUpdateFilePrint(kxw::CmdUI* ui);

    // Title

    /// "Ansicht > &Ganzer Pfad": the window's title shows the project's whole path or its name alone; ticked while
    /// it shows the path.
    static constexpr unsigned kFullPathCommand = 34108;
    void OnToggleFullPath();
    void OnUpdateFullPath(kxw::CmdUI* ui);

    // Tool bars

    /// "Ansicht > Symbolleisten": the command of a tool bar (its id) shows it when hidden and hides it when shown;
    /// its item is ticked while the bar is shown.
    void OnToggleToolBar(uint id);
    void OnUpdateToolBar(kxw::CmdUI* ui);

protected:
    int OnCreate() override;
    void OnDestroy() override;
    /// Keeps the overview's height by the layout rule when the window is resized.
    void OnSize();
    /// The project document's Save, Save As and Close commands; not handled without a project document. A closed
    /// document takes the window with it.
    bool OnFileSave();
    bool OnFileSaveAs();
    bool OnFileClose();
    /// Closing the window closes the project document (which asks about changes first).
    void OnClose();
    /// Deletes the object when it was made to delete itself.
    void PostNcDestroy() override;

private:
    bool CreateToolBars();
    /// The tool bar with this id as a widget; null for another id or before the window is created.
    QToolBar* FindToolBarWidget(uint id) const;
    bool CreateOneBar(int index);
    bool CreateStatusBar();
    bool OnCreateClient();
    void RecalculateSplitter();
    /// Sizes the overview rows by the layout rule; `traceTag` names the caller in the trace.
    void ApplyOverviewRule(const char* traceTag);
    void ShowFloatingBars(bool show);
    template <class... A> void Trace(const QString& format, const A&... args) const;

    KxOverFrame* m_pMainFrame = nullptr;
    KxCoorBase* m_pBase = nullptr;
    QMainWindow* m_pInner = nullptr;
    QSplitter* m_pMainSplitter = nullptr;
    QSplitter* m_pLeftSplitter = nullptr;
    int m_nPaneHeight = 0;
    int m_nLeftWidth = 0;
    int m_nRightWidth = 0;
    int m_nLeftBottom = 0;
    bool m_bFirstActivation = true;
    int m_nDefaultLeftWidth = 0;
    bool m_bClientCreated = false;
    bool m_bActive = false;
    bool m_bAutoDelete = false;
    std::array<std::unique_ptr<KxToolBar>, kToolBarCount> m_bars;
    std::unique_ptr<KxStatusBar> m_pStatusBar;
    std::unique_ptr<KxMainView> m_pMainView;
    std::unique_ptr<KxCoorList> m_pCoorList;
    std::unique_ptr<KxOverView> m_pOverView;
    const kxw::AccelTable* m_pAccel = nullptr;

    // Commands of the command table

    /// The commands of the project menu that the table routes (KxCommandTable, KxTaskDispatch): an update
    /// request sets the item by the row's rule, a command runs the row; false for an id without a row or
    /// without a project.
    bool OnTaskCommand(uint id, int code, kxw::CmdUI* ui);

    // User tasks
private:
    /// Builds the window's menu and the user-task popup from the project's user extension (made on first use).
    void LoadUserMenu();
    /// Lets the project's user extension set the state of a user task's item; false without one.
    bool UpdateUserTask(uint id, kxw::CmdUI* ui);

    std::unique_ptr<kxw::Menu> m_pUserMenu;
    std::unique_ptr<kxw::Menu> m_pFrameMenu;

    // Overview
private:
    /// Makes the main view and the overview each other's peer and gives the overview its initial update.
    void LinkOverView();
    /// Fixes or releases the overview; releasing it repaints the views and redraws the overview (hint 4).
    bool OnFixOverview();
    /// Always enabled, checked while the overview is fixed.
    void OnUpdateFixOverview(kxw::CmdUI* ui);
};
