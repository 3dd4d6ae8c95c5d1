#pragma once
// KxUser: the interface of the outside user-extension library, which adds user tasks (command ids 15001 to 15099)
// to the project windows: the "&Eigene" menu of the project frame, the task bar and task dialogs of the main view.
// Made with a project it runs ExecuteTask and answers UpdateTaskUI; made without one (null) it answers the menu and
// help texts for the task bar.
//
// The library installs its maker (Install); the project database then makes the project's object on demand
// (KxCoorBase::GetUser(1)). This class itself is the extension without tasks, which Create makes while no library
// is installed; loading an outside library at run time is not done here.
//
// UI thread only.

#include "api/KxCoorFacade.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

class KxCoorBase;
class KxTaskDialog;
namespace kxw
{
class CmdUI;
class Wnd;
} // namespace kxw

class KxUser : public KxCoorFacade
{
public:
    using Maker = std::unique_ptr<KxUser> (*)(KxCoorBase* project);
    static constexpr unsigned kFirstTaskId = 15001;
    static constexpr unsigned kLastTaskId = 15099;

    /// project: the project the tasks work on; null for a temporary object of the task bar.
    explicit KxUser(KxCoorBase* project = nullptr) : m_pProject(project) {}
    KxCoorBase* GetProject() const { return m_pProject; }

    /// The number of user tasks.
    virtual int GetTaskCount() const { return 0; }
    /// The command id of the task with the index 0 .. count - 1.
    virtual unsigned GetTaskID(int /*index*/) const { return 0; }
    /// The menu text of the task.
    virtual QString GetTaskMenuText(unsigned /*id*/) const { return QString(); }
    /// The status-line help text of the task.
    virtual QString GetTaskHelpText(unsigned /*id*/) const { return QString(); }
    /// Sets the enabled state and the check mark of the task's menu item or button.
    virtual void UpdateTaskUI(unsigned /*id*/, kxw::CmdUI* /*ui*/) {}
    /// Starts the task on the project view; a returned dialog becomes the view's running task (the view deletes
    /// it); null starts nothing.
    virtual KxTaskDialog* ExecuteTask(unsigned /*id*/, kxw::Wnd* /*view*/) { return nullptr; }

    /// 1 for a command id of the user tasks (15001 to 15099).
    static int IsUserTask(unsigned id) { return id >= kFirstTaskId && id <= kLastTaskId ? 1 : 0; }
    /// The tasks as (command id, menu text) in index order, for the "&Eigene" menu; ids outside the user-task
    /// range are left out, since their commands would reach other handlers.
    std::vector<std::pair<unsigned, QString>> ListTasks() const;

    /// The extension object for the project (null: a temporary one) by the installed maker, else one without
    /// tasks.
    static std::unique_ptr<KxUser> Create(KxCoorBase* project);
    /// Installs the maker of the extension library (null: none) also as the project database's maker of the
    /// user part; the previous maker.
    static Maker Install(Maker maker);

private:
    KxCoorBase* m_pProject = nullptr; ///< not owned
};
