#pragma once
// KxOverFrame: the multi-document main window of the suite (trace tag "OverFrm").
//
// The main program derives its frame from it, creates it (CreateFrame), calls CreateTaskBar after creating its
// own tool bar and status bar, and lets it handle closing. The frame owns the task bar "Meine Aufgaben", on
// which every command records itself while it runs (StartTask/CloseTask, also reached by the project database
// through KxOverFrameLink, installed while the frame lives); it saves or closes all projects, asks once about
// several changed projects before the program ends, writes project collections, and opens the paths that another
// instance hands over.
//
// The projects are the project windows (KxCoorFrame) in the frame's MDI area, in their order there.
//
// Tasks over several projects (control-point transformations, ellipsoid positioning, replacement of control points,
// volumes from cross sections, comparisons) are the frame's commands (KxCrossTasks): their dialogs have the frame
// as owner, and the frame passes their messages on to the views that hold them: 1036 a point name, 1044 a redraw
// request, 1045 the end, 34256 the replacement of control points after a transformation.
//
// Menus: the frame shows the menu of its current child window (KxMDIChildWnd::GetFrameMenu: the project menu 10010,
// the plan window's 10000) and its own default menu while no child window with a menu is open. The current child
// stays current while another program or a dialog has the focus, so its menu stays too. The items are enabled by
// the update handlers along the command routing when their popup opens; a chosen item is sent to the frame as
// WM_COMMAND. A command may replace the menu (it activates another window) and then run a nested event loop (a
// modal dialog, a progress pump); the popup it was chosen from is still inside its signal then, so the popups
// replaced while a menu command runs are kept until the outermost one has returned.
//
// UI thread only.

#include "data/KxOverFrameLink.h"
#include "framework/ui/KxPersMDIFrame.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class KxCoorFrame;
class KxMDIChildWnd;
class KxCrossTasks;
class KxOverFrameCrossHost;
class KxTaskBar;
class KxToolBar;
class QMenu;
class QMenuBar;

namespace kxw
{
class AccelTable;
class Menu;
} // namespace kxw

class KxOverFrame : public KxPersMDIFrame, public KxOverFrameLink
{
public:
    static constexpr int kTaskBarTitle = 10910;
    static constexpr int kSaveAllProgress = 10911;
    static constexpr int kReadOnlyQuestion = 10912;
    static constexpr int kChangedProjects = 10913;
    static constexpr int kChangedButtons = 10914;
    static constexpr unsigned kAccelTable = 10900;
    static constexpr unsigned kSaveAll = 34023;
    static constexpr unsigned kCloseAll = 34008;
    static constexpr unsigned kSaveCollection = 34025;

    KxOverFrame();
    ~KxOverFrame() override;

    // ---- Task bar ---------------------------------------------------------------------------------------------

    /// Creates the task bar docked beside `beside` (may be null); 0 when it cannot be created.
    int CreateTaskBar(KxToolBar* beside);
    KxTaskBar* GetTaskBar() const { return m_pTaskBar.get(); }
    void StartTask(unsigned commandId) override;
    void CloseTask(unsigned commandId) override;
    void ExecuteTask() override;
    void SwitchTaskBar(int drawing);
    void LockTaskBar(int lock) override;
    QString GetIdleMessage() const;
    /// Project frames call it with 1, drawing frames with 0 when they become active; the program's frame adapts
    /// its tool bar.
    virtual void ModifyToolBar(int project);

    // ---- Projects ---------------------------------------------------------------------------------------------

    /// The open project windows in the order of the MDI area.
    std::vector<KxCoorFrame*> GetProjectFrames() const;
    /// Saves every project (asks once before clearing read-only attributes).
    void OnAllSave();
    /// Sends every project its close command; each asks before discarding changes.
    void OnAllClose();
    /// Asks for a collection file and writes the open projects into it.
    void OnSaveCollection();
    /// Writes the open projects into the collection at `path`, after offering to save the projects with changes or
    /// without a file first. 1 when the file was written.
    int SaveCollection(const QString& path);
    /// With two or more changed projects asks once whether to save them all, discard or cancel; then closes every
    /// project window (each project asks about its changes) and, when none refused, the frame.
    void OnClose();
    /// The text of a hand-over block: up to its first zero character, never beyond its end.
    static QString CopyDataText(const QByteArray& block);
    /// Opens the path handed over by another instance (restoring a minimised frame first); 1.
    int OnCopyData(const QByteArray& block);

    bool PreTranslateMessage(kxw::Msg& msg) override;
    /// After the routing to the active window, the frame's own map and the application: the tasks over several
    /// projects.
    bool OnCmdMsg(uint id, int code, kxw::CmdUI* ui = nullptr, kxw::CmdHandlerInfo* info = nullptr) override;
    /// The tasks over several projects and the slots of the running one.
    KxCrossTasks& GetCrossTasks() { return *m_pCrossTasks; }

    // ---- Menus ------------------------------------------------------------------------------------------------

    /// Loads the frame's own menu from its resource and shows it; false when the resource is missing.
    bool LoadDefaultMenu(unsigned menuId);
    /// The frame's own menu (null before LoadDefaultMenu).
    const kxw::Menu* GetDefaultMenu() const { return m_pDefaultMenu.get(); }
    /// The menu the menu bar shows now.
    const kxw::Menu* GetShownMenu() const { return m_pShownMenu; }
    QMenuBar* GetMenuBar() const;
    /// Shows the menu of the active child window, or the frame's own.
    void UpdateFrameMenu();

    KXW_DECLARE_MAP();

protected:
    void OnDestroy() override;
    void OnUpdateMoreThanOneProject(kxw::CmdUI* cmdUI);
    void OnTaskBack();
    void OnTaskFore();
    void OnTaskAdd();
    void OnTaskDelete();
    void OnUpdateTaskAdd(kxw::CmdUI* ui);
    void OnUpdateTaskDelete(kxw::CmdUI* ui);
    void OnUpdateTaskBack(kxw::CmdUI* ui);
    void OnUpdateTaskFore(kxw::CmdUI* ui);
    /// Execute: greyed while a task runs; else as the chosen command's own item.
    void OnUpdateTaskExecute(kxw::CmdUI* ui);
    /// Message 1036: the point name (a const QString* in wParam) for the running task over several projects; 0.
    long OnCatchPoint(kxw::WPARAM name);
    /// Message 1044: the redraw mode for the views of the running task; 0.
    long OnPrepareTaskDraw(unsigned mode);
    /// Message 1045: the task over several projects ended; 0.
    long OnEndTaskDialog();
    /// Message 34256: a transformation goes on with the replacement of control points; wParam a KxIntArray* of
    /// point indices made with new, which the frame takes over, lParam the target's KxPointArray*; 0.
    long OnReplPoints(kxw::WPARAM indices, kxw::LPARAM target);

private:
    /// The child window whose menu the bar shows: the area's current one, unless it is on its way out.
    const KxMDIChildWnd* GetMenuChild() const;
    void ShowMenu(const kxw::Menu* menu);
    /// Whether a popup of the menu shown is open now.
    bool ShownPopupOpen() const;
    /// Sends the command of a chosen menu item; releases the replaced popups when no other menu command runs.
    void RunMenuCommand(uint id);
    /// The popups no longer shown go once no menu command runs (deleted when the event loop gets back to them).
    void ReleaseRetiredPopups();

    std::unique_ptr<KxTaskBar> m_pTaskBar;
    std::unique_ptr<kxw::Menu> m_pDefaultMenu;
    const kxw::Menu* m_pShownMenu = nullptr;
    QList<QPointer<QMenu>> m_shownPopups;
    /// Popups replaced while a menu command ran.
    QList<QPointer<QMenu>> m_retiredPopups;
    /// The menu commands running now (nested ones counted).
    int m_nMenuCommands = 0;
    const kxw::AccelTable* m_pAccel = nullptr;
    KxOverFrameLink* m_pPreviousLink = nullptr;
    std::unique_ptr<KxOverFrameCrossHost> m_pCrossHost;
    std::unique_ptr<KxCrossTasks> m_pCrossTasks;
};
