#pragma once
// KxTaskBar: the task bar "Meine Aufgaben" of the main frame, as far as the frame and the task dialogs use it.
//
// It keeps two lists, one for project windows (mode 0) and one for drawing windows (mode 1). Each list has its
// chosen command and a history of ended tasks with a position in it. A started task becomes the running task
// (the list is disabled meanwhile); its end appends it to the history of the shown list, unless it is already
// the last entry. While the bar is locked, starts and ends are not recorded. Execute posts the chosen command
// to the frame as if it had come from the menu.
//
// Left out here: the combo boxes with the entry texts, the favourites and their settings.
//
// UI thread only.

#include "framework/ui/KxToolBar.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class KxTaskBar : public KxToolBar
{
public:
    static constexpr int kBarId = 10920;
    static constexpr unsigned kAddFavourite = 10921;
    static constexpr unsigned kRemoveFavourite = 10922;
    static constexpr unsigned kTaskBox = 10923;
    static constexpr unsigned kBack = 10924;
    static constexpr unsigned kForward = 10925;
    static constexpr unsigned kExecute = 10926;
    /// Button images, their mask and the disabled images.
    static constexpr unsigned kImages = 10929;
    static constexpr unsigned kImageMask = 10933;
    static constexpr unsigned kDisabledImages = 10937;
    /// The framework's help command, the entry "HTML Hilfe" of both lists.
    static constexpr unsigned kHelpCommand = 57670;

    KxTaskBar();
    ~KxTaskBar() override;

    /// Creates the bar as a tool bar of the frame with its five buttons.
    bool CreateTaskBar(kxw::Wnd* frame);

    /// Unless locked: the command becomes the chosen and the running task.
    void StartTask(unsigned id);
    /// Unless locked, id 0 or no task running: the task goes to the end of the history (once) and ends.
    void CloseTask(unsigned id);
    /// Shows the list of mode 0 (project tasks) or 1 (drawing tasks); a running task is closed first.
    void SwitchTaskBar(int mode);
    void LockTaskBar(int lock) { m_bLocked = lock; }
    /// Posts the chosen command to the frame (nothing while a task runs or without a choice).
    void ExecuteTask();
    /// One step back or forward in the history of the shown list.
    void OnTaskBack();
    void OnTaskFore();
    /// The chosen command's prompt (its string up to the first tab or line break) while the cursor is over the
    /// bar; empty while a task runs.
    QString GetIdleMessage() const;

    int IsLocked() const { return m_bLocked; }
    int GetMode() const { return m_nMode; }
    unsigned GetRunningTask() const { return m_nRunningTask; }
    unsigned GetCurrentCmd() const { return m_lists[m_nMode].current; }
    const std::vector<unsigned>& GetHistory() const { return m_lists[m_nMode].history; }
    std::int64_t GetHistoryPos() const { return m_lists[m_nMode].pos; }

private:
    struct TaskList
    {
        unsigned current = kHelpCommand;
        std::vector<unsigned> history;
        std::int64_t pos = -1;
    };
    void SelectTask(unsigned id);

    int m_nMode = 0;
    unsigned m_nRunningTask = 0;
    int m_bLocked = 0;
    std::array<TaskList, 2> m_lists;
};
