#pragma once
// CMainFrame: the main window of the file manager NK. The left file pane stands beside the right column, a
// locked splitter with the exchangeable view above the tab strip: the right file pane (tab 0, kept while
// hidden), the calculator (tab 2) or the program launcher (tab 3), each of the two made anew when its tab is
// chosen; printing is not part of this program yet, so its tab and command stay disabled. Around them: the
// tool bar, the two directory bars, the favourites bar and a status bar with one pane per column. The widths of the columns and the view of the right column persist in section
// "Kx_Splitter" (PANEHEIGHT, LEFTWIDTH, RIGHTWIDTH, RATIO, CREATEFIRST, AUTOREFRESH, VIEWTYPE): resizing keeps
// the share of the left column, each column keeps at least 50 pixels.
//
// The frame starts programs (ExecuteCommand with an argument list, never through a shell command line), opens
// documents with the desktop (ExecuteShell) and keeps the repeat guard (a second start within 3 seconds is
// dropped). Every two seconds it compares the mounted volumes; a change rebuilds the folder boxes and lists of
// both panes (at once while the window is active, else at its next activation). The menu commands act on the active file pane: the right one while it has (or last had) the focus,
// else the left one.

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

#include "KxDirDoc.h"

class KxBottomTabView;
class KxCalcView;
class KxDirBar;
class KxDirSpace;
class KxFileView;
class KxPrintView;
class KxMruBar;
class KxPersistBinding;
class KxSplitterWnd;
class KxTaskView;
class NkApp;
class NkStatusBar;
class QAction;
class QMenu;
class QSplitter;
class QTimer;
class QToolBar;

class CMainFrame : public QMainWindow
{
public:
    /// The repeat interval of program starts in days (3 seconds).
    static constexpr double kRepeatInterval = 3.472222222222222e-5;

    explicit CMainFrame(NkApp& app);
    ~CMainFrame() override;

    /// Builds the bars, the panes and the menus, loads "Kx_Splitter" and shows the start folders.
    void Create();

    KxDirDoc& GetDocument() { return m_Doc; }
    KxFileView* GetFileView1() const;
    KxFileView* GetFileView2() const;
    KxBottomTabView* GetBottomTabView() const { return m_pTabs; }
    /// The launcher and the calculator while their tab is shown; null otherwise.
    KxTaskView* GetTaskView() const;
    KxCalcView* GetCalcView() const;
    NkStatusBar* GetStatusBar() const { return m_pStatusBar; }
    KxMruBar* GetMruBar() const { return m_pMruBar; }
    QSplitter* GetOuterSplitter() const { return m_pOuter; }
    KxSplitterWnd* GetRightSplitter() const { return m_pRightColumn; }
    /// The action of a command id of the menu or the bars; null for an unknown id.
    QAction* GetAction(int id) const;
    /// Updates the enabled and checked states of every command.
    void UpdateCommandStates();

    /// The right pane when it is the active view, else the left one (activated).
    KxFileView* GetActivePane();
    /// 1 while the right file pane is the active view.
    int IsRightActive() const;
    KxFileView* ActivateLeftView();
    KxFileView* ActivateRightView();

    int SetCurrentFolder(const QString& folder);
    int GetViewType() const { return m_ViewType; }
    void SetViewType(int type);
    void ShowViewType();
    void TabChanged();
    void UpdateTabView();
    /// The print view of the right column while the view type is 1, else none.
    KxPrintView* GetPrintView() const;
    void RefreshPanes();
    /// Selects in the pane every item whose name is one of the names (paths count by their file name).
    void SelectNamesInPane(KxDirSpace& space, const QStringList& names);
    int GetAutoRefresh() const { return m_AutoRefresh; }
    /// The panes follow the changes of their folders by themselves while Auto-Refresh is on.
    void ApplyAutoRefresh();

    // ---- program starts ----------------------------------------------------------------------------------
    /// Starts a program with its arguments; with guard, not within 3 seconds after the last start.
    void ExecuteCommand(const QString& program, const QStringList& arguments, int guard);
    /// Opens a document with the desktop's program for it: above 32 when it was handed over (34 for a second
    /// start within 3 seconds, which counts as done), 2 when it could not be opened.
    int ExecuteShell(const QString& path);
    /// 1 when the last start lies no more than 3 seconds back; the window then goes behind the others.
    int ExecuteTwice();
    /// The time in days used by the repeat guard (tests give their own clock).
    using Clock = std::function<double()>;
    static void SetClock(Clock clock);
    /// The desktop's opening of a document (tests replace it; null restores the desktop's).
    using ShellOpener = std::function<bool(const QString& path)>;
    static void SetShellOpener(ShellOpener opener);

    // ---- outside notifications ----------------------------------------------------------------------------
    /// The mounted volumes changed: both panes rebuild their folder box and list, at once while the window is
    /// active, else when it is activated next.
    void OnDeviceChange();
    void RefreshAfterDeviceChange();
    /// The mounted volumes as the poll compares them.
    static QStringList MountedVolumes();

    // ---- commands ----------------------------------------------------------------------------------------
    /// Ctrl+F4: the two files to compare (one selected in each pane, or two in the active pane); empty when
    /// there are none.
    QStringList FilesToCompare(int* fromBothPanes = nullptr);
    void OnCompareFile();
    void OnCommandPrompt();
    void OnSwapDirectories();
    void OnRightEqualsLeft();
    void OnSwapFocus();
    /// Whether both panes show different file-system folders and neither an archive.
    int CanCompareDirectories();
    void OnCompareDirectories();
    void OnLaunchWith();
    void OnAddFavourite();
    void OnChangeFolder();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Command
    {
        QAction* action = nullptr;
        std::function<bool()> enabled;
        std::function<bool()> checked;
    };

    /// Saves the column widths, the panes' settings and the favourites.
    void SaveState();
    /// Puts the launcher or the calculator above the tab strip (anew), or removes it for another view type.
    void SwitchTheView();
    void LoadSplitterSettings();
    void SaveSplitterSettings();
    /// The window placement of the last run (section "<program>-Frame"), kept on the screen; the frame has no
    /// maximise box, so it always opens in its normal size.
    void LoadPlacement();
    void SavePlacement();
    void CreatePanes();
    void CreateBars();
    void CreateMenus();
    void FillBars();
    void CreateFileMenu();
    void CreateDirectoryMenu();
    void CreateEditMenu();
    void CreateOptionsMenu();
    void CreateWindowMenu();
    void CreateHelpMenu();
    QAction* AddCommand(QMenu* menu, int id, const QString& text, std::function<void()> run,
                        std::function<bool()> enabled = {}, std::function<bool()> checked = {});
    void AddPaneCommand(QMenu* menu, int id, const QString& text, std::function<void(KxFileView&)> run,
                        std::function<bool(KxFileView&)> enabled = {});
    void SetShortcut(int id, const QString& keys);
    void ApplyRatio();
    void OnSplitterTimer();
    void OnFocusChanged(QWidget* now);
    bool PaneSelectionCounts(KxFileView& view, int& files, int& dirs) const;

    NkApp& m_App;
    KxDirDoc m_Doc;
    QSplitter* m_pOuter = nullptr;
    KxSplitterWnd* m_pRightColumn = nullptr;
    KxBottomTabView* m_pTabs = nullptr;
    QPointer<KxFileView> m_pView1;
    QPointer<KxFileView> m_pView2;
    QPointer<KxTaskView> m_pTaskView;
    QPointer<KxCalcView> m_pCalcView;
    QPointer<QWidget> m_pRightView; ///< the launcher's scroll area or the calculator
    QToolBar* m_pToolBar = nullptr;
    KxDirBar* m_pDirBar = nullptr;
    KxDirBar* m_pDirBar2 = nullptr;
    KxMruBar* m_pMruBar = nullptr;
    NkStatusBar* m_pStatusBar = nullptr;
    QTimer* m_pTimer = nullptr;
    QTimer* m_pStateTimer = nullptr;
    std::unique_ptr<KxPersistBinding> m_pBinding;
    std::unique_ptr<KxPersistBinding> m_pPlacementBinding;
    int m_Left = 10, m_Top = 10, m_Right = 10, m_Bottom = 10, m_Maximized = 0;
    std::map<int, Command> m_Commands;
    int m_PaneHeight = 0;
    int m_LeftWidth = 0;
    int m_RightWidth = 0;
    double m_Ratio = 0.48;
    int m_FirstStart = 1;
    int m_AutoRefresh = 1;
    int m_ViewType = 3;
    int m_ActiveSide = 1;
    double m_LastStart = 0.0;
    int m_DevicePending[2] = {0, 0};
    QStringList m_Volumes;
    QTimer* m_pDeviceTimer = nullptr;
    QPointer<KxPrintView> m_pPrintView;
};
